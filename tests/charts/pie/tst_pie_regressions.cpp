// Inputs that once broke the pie's layout (found by its fuzz target), each kept as a row.
#include <QtTest>

#include "charts/common/text_cache.h"
#include "charts/pie/pie_layout.h"
#include "charts/pie/pie_series.h"

class PieRegressionsTest : public QObject {
    Q_OBJECT

private slots:
    void marksKeepOffThePie_data();
    void marksKeepOffThePie();
};

void PieRegressionsTest::marksKeepOffThePie_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("labels");
    // The mark of the wide slice's label sat with the connector's end on its top edge, and its
    // right-hand part reached a pixel back over the curving band.
    QTest::newRow("wide label on the lower left")
        << QRect(-90, 14, 1439, 446) << QList<double>{280, 782, 0, 0, 0, 0, 0, 0, 0, 0}
        << QStringList{"", "0000000", "", "", "", "", "", "", "", ""};
}

void PieRegressionsTest::marksKeepOffThePie() {
    QFETCH(QRect, area);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, labels);
    PieSeries series;
    for (qsizetype index = 0; index < values.size(); ++index) {
        series.addSlice(values[index], labels[index]);
    }
    TextCache texts{QFont()};
    const PieLayout pie = LayoutPie(series, area, texts);
    for (const auto& mark : pie.slices) {
        const QRectF box(mark.markBox);
        QVERIFY(area.contains(mark.markBox));
        for (const auto& slice : pie.slices) {
            QVERIFY2(!slice.face.intersects(box) && !slice.band.intersects(box),
                     qPrintable(QStringLiteral("mark of \"%1\"").arg(mark.markText)));
        }
    }
}

QTEST_MAIN(PieRegressionsTest)
#include "tst_pie_regressions.moc"
