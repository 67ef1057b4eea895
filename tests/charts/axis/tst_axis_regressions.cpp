// Inputs that once broke an axis unit (found by the fuzz targets, or while writing them), each kept
// as a row with what it must give now.
#include <QTest>
#include <cmath>

#include "charts/axis/axis_ticks.h"
#include "charts/common/value_format.h"
#include "charts/axis/vertical_axis_fit.h"
#include "charts/axis/viewport.h"

Q_DECLARE_METATYPE(AxisRange)

using Values = QList<double>;

class AxisRegressionsTest : public QObject {
    Q_OBJECT

private slots:
    void repeatedZoomsKeepAFiniteScale_data();
    void repeatedZoomsKeepAFiniteScale();
    void automaticRangesKeepAFiniteScale_data();
    void automaticRangesKeepAFiniteScale();
    void labelsReadAsTheirValue_data();
    void labelsReadAsTheirValue();
    void laterFitsShowEveryBubble_data();
    void laterFitsShowEveryBubble();
    void ticksOfAnyRangeAreCounted_data();
    void ticksOfAnyRangeAreCounted();
};

void AxisRegressionsTest::repeatedZoomsKeepAFiniteScale_data() {
    QTest::addColumn<QRect>("plot");
    QTest::addColumn<AxisRange>("horizontal");
    QTest::addColumn<QRect>("drag");
    QTest::addColumn<int>("times");
    // Each zoom shows a thousandth of the last; after about a hundred the span is so small that
    // the pixels per unit overflowed, and every value but the left end went to the pixel limit.
    QTest::newRow("two columns at zero, full height, 150 times")
        << QRect(0, 0, 1001, 1001) << AxisRange{0, 1000} << QRect(QPoint(0, 0), QPoint(1, 1000))
        << 150;
}

void AxisRegressionsTest::repeatedZoomsKeepAFiniteScale() {
    QFETCH(QRect, plot);
    QFETCH(AxisRange, horizontal);
    QFETCH(QRect, drag);
    QFETCH(int, times);
    Viewport viewport;
    viewport.setPlotRect(plot);
    viewport.setAutomaticRanges(horizontal, {98, 102});
    for (int time = 0; time < times; ++time) {
        viewport.zoomTo(drag);
    }
    QVERIFY(viewport.isUserRange());
    const double perUnit = viewport.horizontalPixelsPerUnit();
    QVERIFY2(std::isfinite(perUnit) && perUnit > 0, qPrintable(QString::number(perUnit)));
    // The range's ends still fall on the first and last column.
    const AxisRange shown = viewport.horizontal();
    QCOMPARE(viewport.toPixel({shown.minimum, 100}).x(), double(plot.left()));
    QCOMPARE(viewport.toPixel({shown.maximum, 100}).x(), double(plot.right()));
}

void AxisRegressionsTest::automaticRangesKeepAFiniteScale_data() {
    QTest::addColumn<AxisRange>("horizontal");
    QTest::addColumn<AxisRange>("vertical");
    // The span was positive, but 673 pixels across it were more than a double holds.
    QTest::newRow("a denormal's span")
        << AxisRange{-0.0, 4.9406564584124654e-324} << AxisRange{-1.7976931348623157e+308, -1000};
}

void AxisRegressionsTest::automaticRangesKeepAFiniteScale() {
    QFETCH(AxisRange, horizontal);
    QFETCH(AxisRange, vertical);
    Viewport viewport;
    viewport.setPlotRect(QRect(52, 15, 674, 410));
    viewport.setAutomaticRanges(horizontal, vertical);
    QCOMPARE(viewport.horizontalPixelsPerUnit(), 0.0);
    QVERIFY(std::isfinite(viewport.verticalPixelsPerUnit()));
    const QPointF pixel = viewport.toPixel({horizontal.maximum, vertical.maximum});
    QCOMPARE(pixel.x(), 52.0);
}

void AxisRegressionsTest::labelsReadAsTheirValue_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("leading");
    QTest::addColumn<int>("length");
    // A thousand times the value was no longer finite: "-inf.nan".
    QTest::newRow("near the largest double")
        << -1.7976931348623137e+308 << "-179,769,313,486,231,3" << 1 + 309 + 102;
    // A thousand times the value had lost its units' digits: "-999,999,999,999,561.96".
    QTest::newRow("whole number near the value limit")
        << -999999999999561.0 << "-999,999,999,999,561" << 20;
}

void AxisRegressionsTest::labelsReadAsTheirValue() {
    QFETCH(double, value);
    QFETCH(QString, leading);
    QFETCH(int, length);
    const QString text = formatValue(value);
    QVERIFY2(text.startsWith(leading), qPrintable(text));
    QCOMPARE(text.size(), length);
}

void AxisRegressionsTest::laterFitsShowEveryBubble_data() {
    QTest::addColumn<Values>("firstHeights");
    QTest::addColumn<Values>("firstRadii");
    QTest::addColumn<Values>("heights");
    QTest::addColumn<Values>("radii");
    QTest::addColumn<AxisRange>("range");
    // A negative radius, drawn as none, turned the bubble's bottom above its top, and a bubble
    // that had moved below the first heights fell off the axis.
    QTest::newRow("negative radius below the first heights")
        << Values{64282} << Values{70313} << Values{-100} << Values{-100} << AxisRange{-100, 64282};
}

void AxisRegressionsTest::laterFitsShowEveryBubble() {
    QFETCH(Values, firstHeights);
    QFETCH(Values, firstRadii);
    QFETCH(Values, heights);
    QFETCH(Values, radii);
    QFETCH(AxisRange, range);
    VerticalAxisFit fit;
    fit.fit(firstHeights, firstRadii);
    const AxisRange fitted = fit.fit(heights, radii);
    QCOMPARE(fitted.minimum, range.minimum);
    QCOMPARE(fitted.maximum, range.maximum);
}

void AxisRegressionsTest::ticksOfAnyRangeAreCounted_data() {
    QTest::addColumn<AxisRange>("range");
    QTest::addColumn<double>("step");
    QTest::addColumn<Values>("ticks");
    // The count of multiples, far below the smallest int, was converted to int: undefined
    // behaviour that the sanitizers report.
    QTest::newRow("reversed range, tiny step") << AxisRange{85213, 78196} << 1e-20 << Values{};
    // The one multiple of the step at the largest double was rounded to infinity.
    QTest::newRow("at the largest double")
        << AxisRange{1.7976931348623157e+308, 1.7976931348623157e+308} << 5e5 << Values{};
    // Some 5e17 steps from 0, the 500 multiples all came out as one value.
    QTest::newRow("multiples past what doubles tell apart")
        << AxisRange{505882352941176.5, 505882352941177} << 1e-3 << Values{};
}

void AxisRegressionsTest::ticksOfAnyRangeAreCounted() {
    QFETCH(AxisRange, range);
    QFETCH(double, step);
    QFETCH(Values, ticks);
    const std::vector<double> actual = tickValues(range, step);
    QCOMPARE(Values(actual.begin(), actual.end()), ticks);
}

QTEST_APPLESS_MAIN(AxisRegressionsTest)
#include "tst_axis_regressions.moc"
