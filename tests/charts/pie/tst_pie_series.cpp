/*
 * Checks that a PieSeries returns its slices in the order they were added, gives each the palette
 * colour of its index, and starts again at index 0 after clear().
 */
#include <QTest>

#include "charts/common/palette.h"
#include "charts/pie/pie_series.h"

class PieSeriesTest : public QObject {
    Q_OBJECT

private slots:
    void keepsSlicesInInsertionOrderWithPaletteColours();
    void clearStartsTheColoursAgain();
};

void PieSeriesTest::keepsSlicesInInsertionOrderWithPaletteColours() {
    PieSeries series;
    // The zero at index 3 must take a place and a colour like any other value, so that 12 stays at
    // index 4.
    const QList<double> values = {5, 1, 3, 0, 12, 7, 2, 9, 4, 8, 6};
    for (int index = 0; index < values.size(); ++index) {
        series.addSlice(values[index], QString::number(index));
    }
    QCOMPARE(series.count(), int(values.size()));
    for (int index = 0; index < values.size(); ++index) {
        QCOMPARE(series.value(index), values[index]);
        QCOMPARE(series.label(index), QString::number(index));
        QCOMPARE(series.colour(index), paletteColour(index));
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
    // The palette's first colour, although two slices were added before clear().
    QCOMPARE(series.colour(0), QColor(Qt::red));
}

QTEST_APPLESS_MAIN(PieSeriesTest)
#include "tst_pie_series.moc"
