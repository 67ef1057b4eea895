#include <QtTest>

#include "charts/bubble/bubble_series.h"

class BubbleSeriesTest : public QObject {
    Q_OBJECT

private slots:
    void keepsBubblesInInsertionOrder();
    void setYChangesOnlyTheHeight();
    void revisionMoves_data();
    void revisionMoves();
    void indexOutsideTheBubblesIsARangeError_data();
    void indexOutsideTheBubblesIsARangeError();
};

void BubbleSeriesTest::keepsBubblesInInsertionOrder() {
    BubbleSeries series;
    QCOMPARE(series.xValues().name, QStringLiteral("X"));
    QCOMPARE(series.yValues().name, QStringLiteral("Y"));
    QCOMPARE(series.radiusValues().name, QStringLiteral("Radius"));
    series.addBubble(3, 100, 2, "three", QColor(1, 2, 3));
    series.addBubble(1, 50, 4, QString(), QColor(254, 0, 7));
    QCOMPARE(series.count(), 2);
    QCOMPARE(series.xValues().values, (std::vector<double>{3, 1}));
    QCOMPARE(series.yValues().values, (std::vector<double>{100, 50}));
    QCOMPARE(series.radiusValues().values, (std::vector<double>{2, 4}));
    QCOMPARE(series.label(0), QStringLiteral("three"));
    QCOMPARE(series.label(1), QString());
    QCOMPARE(series.colour(0), QColor(1, 2, 3));
    QCOMPARE(series.colour(1), QColor(254, 0, 7));

    series.clear();
    QCOMPARE(series.count(), 0);
    QVERIFY(series.yValues().values.empty());
    QCOMPARE(series.yValues().name, QStringLiteral("Y"));
}

void BubbleSeriesTest::setYChangesOnlyTheHeight() {
    BubbleSeries series;
    series.addBubble(0, 100, 2, "a", Qt::red);
    series.addBubble(1, 100, 2, "b", Qt::blue);
    series.setY(1, 37);
    QCOMPARE(series.yValues().values, (std::vector<double>{100, 37}));
    QCOMPARE(series.xValues().values, (std::vector<double>{0, 1}));
    QCOMPARE(series.radiusValues().values, (std::vector<double>{2, 2}));
    QCOMPARE(series.colour(1), QColor(Qt::blue));
}

// Each row is a sequence of operations: b = beginUpdate, e = endUpdate, a = addBubble,
// y = setY of the first bubble, c = clear.
void BubbleSeriesTest::revisionMoves_data() {
    QTest::addColumn<QString>("operations");
    QTest::addColumn<int>("moves");
    QTest::newRow("each change outside a bracket") << "aayc" << 4;
    QTest::newRow("once for a whole refresh") << "abyyyye" << 2;
    QTest::newRow("once when the outermost nested bracket closes") << "abbyeyye" << 2;
    QTest::newRow("not while a bracket is open") << "abbyye" << 1;
    QTest::newRow("not for an empty bracket") << "abe" << 1;
    QTest::newRow("stray close is harmless") << "eaba" << 1;
    QTest::newRow("two brackets") << "abyebye" << 3;
}

void BubbleSeriesTest::revisionMoves() {
    QFETCH(QString, operations);
    QFETCH(int, moves);
    BubbleSeries series;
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
                series.addBubble(series.count(), 100, 2, QString(), Qt::red);
                break;
            case 'y':
                series.setY(0, 42);
                break;
            case 'c':
                series.clear();
                break;
        }
    }
    QCOMPARE(series.revision() - before, std::uint64_t(moves));
}

void BubbleSeriesTest::indexOutsideTheBubblesIsARangeError_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the end") << 2;
    QTest::newRow("far past the end") << 1000;
}

void BubbleSeriesTest::indexOutsideTheBubblesIsARangeError() {
    QFETCH(int, index);
    BubbleSeries series;
    series.addBubble(0, 1, 2, "a", Qt::red);
    series.addBubble(1, 1, 2, "b", Qt::red);
    const auto revision = series.revision();
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, series.setY(index, 5));
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, series.colour(index));
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, series.label(index));
    QCOMPARE(series.revision(), revision);
    QCOMPARE(series.yValues().values, (std::vector<double>{1, 1}));
}

QTEST_APPLESS_MAIN(BubbleSeriesTest)
#include "tst_bubble_series.moc"
