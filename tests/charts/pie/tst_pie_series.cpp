#include <QtTest>

#include "charts/common/palette.h"
#include "charts/pie/pie_series.h"

class PieSeriesTest : public QObject {
    Q_OBJECT

private slots:
    void keepsSlicesInInsertionOrderWithPaletteColours();
    void clearStartsTheColoursAgain();
    void revisionMoves_data();
    void revisionMoves();
    void indexOutsideTheSlicesIsARangeError_data();
    void indexOutsideTheSlicesIsARangeError();
};

void PieSeriesTest::keepsSlicesInInsertionOrderWithPaletteColours() {
    PieSeries series;
    const QList<double> values = {5, 1, 3, 0, 12, 7, 2, 9, 4, 8, 6};
    for (int index = 0; index < values.size(); ++index) {
        series.addSlice(values[index], QString::number(index));
    }
    QCOMPARE(PieSeries::valueListName(), QStringLiteral("Pie"));
    QCOMPARE(series.count(), int(values.size()));
    for (int index = 0; index < values.size(); ++index) {
        QCOMPARE(series.value(index), values[index]);
        QCOMPARE(series.label(index), QString::number(index));
        QCOMPARE(series.colour(index), PaletteColour(index));
    }
}

void PieSeriesTest::clearStartsTheColoursAgain() {
    PieSeries series;
    series.addSlice(1, "a");
    series.addSlice(2, "b");
    series.clear();
    QCOMPARE(series.count(), 0);
    series.addSlice(3, "c");
    QCOMPARE(series.count(), 1);
    QCOMPARE(series.value(0), 3.0);
    QCOMPARE(series.colour(0), QColor(Qt::red));
}

// Each row is a sequence of operations: b = beginUpdate, e = endUpdate, a = addSlice, c = clear.
void PieSeriesTest::revisionMoves_data() {
    QTest::addColumn<QString>("operations");
    QTest::addColumn<int>("moves");
    QTest::newRow("each change outside a bracket") << "aac" << 3;
    QTest::newRow("once for a whole rebuild") << "bcaaaae" << 1;
    QTest::newRow("once when the outermost nested bracket closes") << "bbaeaae" << 1;
    QTest::newRow("not while a bracket is open") << "bbaae" << 0;
    QTest::newRow("not for an empty bracket") << "be" << 0;
    QTest::newRow("stray close is harmless") << "eaba" << 1;
    QTest::newRow("two brackets") << "baebae" << 2;
}

void PieSeriesTest::revisionMoves() {
    QFETCH(QString, operations);
    QFETCH(int, moves);
    PieSeries series;
    const auto before = series.revision();
    for (const QChar operation : operations) {
        switch (operation.toLatin1()) {
            case 'b':
                series.beginUpdate();
                break;
            case 'e':
                series.endUpdate();
                break;
            case 'a':
                series.addSlice(1, "x");
                break;
            case 'c':
                series.clear();
                break;
        }
    }
    QCOMPARE(series.revision() - before, std::uint64_t(moves));
}

void PieSeriesTest::indexOutsideTheSlicesIsARangeError_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the end") << 2;
    QTest::newRow("far past the end") << 1000;
}

void PieSeriesTest::indexOutsideTheSlicesIsARangeError() {
    QFETCH(int, index);
    PieSeries series;
    series.addSlice(1, "a");
    series.addSlice(2, "b");
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, series.value(index));
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, series.label(index));
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, series.colour(index));
}

QTEST_APPLESS_MAIN(PieSeriesTest)
#include "tst_pie_series.moc"
