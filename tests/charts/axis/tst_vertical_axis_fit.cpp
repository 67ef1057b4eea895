/*
 * Checks the automatic vertical range, which covers the current bubbles with their radii and also
 * the lowest and highest centres of the first fit that had bubbles. A VerticalAxisFit remembers
 * those first extremes, so the order of fits on one object matters and each test starts with a new
 * one. The last test passes the fitted ranges to a Viewport, where a range the user has chosen
 * takes precedence.
 */
#include <QTest>
#include <vector>

#include "charts/axis/vertical_axis_fit.h"
#include "charts/axis/viewport.h"

Q_DECLARE_METATYPE(AxisRange)

using Heights = QList<double>;

namespace {

AxisRange fitWithRadiusTwo(VerticalAxisFit& fit, const Heights& heights) {
    const std::vector<double> radii(std::size_t(heights.size()), 2.0);
    return fit.fit(std::span(heights.constData(), std::size_t(heights.size())), radii);
}

}  // namespace

class VerticalAxisFitTest : public QObject {
    Q_OBJECT

private slots:
    void fitsToTheBubblesWithinTheFirstExtremes_data();
    void fitsToTheBubblesWithinTheFirstExtremes();
    void eachBubbleReachesItsOwnRadius();
    void noBubblesRecordNothing();
    void userRangeHoldsAgainstNewFits();
};

// Each row fits the sets of heights in turn; the last fit gives the range.
void VerticalAxisFitTest::fitsToTheBubblesWithinTheFirstExtremes_data() {
    QTest::addColumn<QList<Heights>>("fits");
    QTest::addColumn<AxisRange>("range");
    QTest::newRow("first paint at 100s") << QList<Heights>{{100, 100, 100}} << AxisRange{98, 102};
    // The first fit keeps 100 .. 100, without radii. The second adds its bubbles, from 0 - 2 to
    // 160 + 2.
    QTest::newRow("spread after a first paint at 100s")
        << QList<Heights>{{100, 100, 100}, {0, 140, 160}} << AxisRange{-2, 162};
    QTest::newRow("first paint after spread")
        << QList<Heights>{{40, 300, 100}} << AxisRange{38, 302};
    // These bubbles reach only from 93 to 107, so the remembered 40 .. 300 decides both ends.
    QTest::newRow("never shrinks inside the first extremes")
        << QList<Heights>{{40, 300, 100}, {95, 105, 100}} << AxisRange{40, 300};
    QTest::newRow("one end beyond the first extremes")
        << QList<Heights>{{40, 300, 100}, {10, 120, 170}} << AxisRange{8, 300};
    // The wider middle fit leaves no trace: its 0 and 500 do not replace the remembered 40 and
    // 300.
    QTest::newRow("the first extremes stay those of the first fit")
        << QList<Heights>{{40, 300, 100}, {0, 500, 100}, {100, 100, 100}} << AxisRange{40, 300};
}

void VerticalAxisFitTest::fitsToTheBubblesWithinTheFirstExtremes() {
    QFETCH(QList<Heights>, fits);
    QFETCH(AxisRange, range);
    VerticalAxisFit fit;
    AxisRange last;
    for (const Heights& heights : fits) {
        last = fitWithRadiusTwo(fit, heights);
    }
    QCOMPARE(last, range);
}

void VerticalAxisFitTest::eachBubbleReachesItsOwnRadius() {
    VerticalAxisFit fit;
    const std::vector<double> heights{10, 20, 30};
    const std::vector<double> radii{1, 15, 4};
    // Both ends come from the middle bubble, 20 - 15 and 20 + 15; the outer ones reach only 9 and
    // 34. The extra parentheses keep the macro from splitting the braces at the comma.
    QCOMPARE(fit.fit(heights, radii), (AxisRange{5, 35}));
}

void VerticalAxisFitTest::noBubblesRecordNothing() {
    VerticalAxisFit fit;
    QCOMPARE(fitWithRadiusTwo(fit, {}), AxisRange{});
    // Had the empty fit kept 0 .. 0 as its extremes, the axis would now reach down to 0.
    QCOMPARE(fitWithRadiusTwo(fit, {50, 70}), (AxisRange{48, 72}));
    // Without bubbles the remembered centres alone give the range, so the radius of 2 no longer
    // shows.
    QCOMPARE(fitWithRadiusTwo(fit, {}), (AxisRange{50, 70}));
    QCOMPARE(fitWithRadiusTwo(fit, {60, 60}), (AxisRange{50, 70}));
}

void VerticalAxisFitTest::userRangeHoldsAgainstNewFits() {
    VerticalAxisFit fit;
    Viewport viewport;
    viewport.setPlotRect(QRect(0, 0, 101, 101));
    viewport.setAutomaticRanges({0, 999}, fitWithRadiusTwo(fit, {100, 100}));
    QVERIFY(viewport.panBy(0, 50));
    const AxisRange panned = viewport.vertical();
    // The 4 units of 98 .. 102 span 100 pixel steps, so 50 pixels down is 2 units up the axis.
    QCOMPARE(panned, (AxisRange{100, 104}));

    viewport.setAutomaticRanges({0, 999}, fitWithRadiusTwo(fit, {0, 250}));
    QCOMPARE(viewport.vertical(), panned);
    viewport.restore();
    // The fit made during the pan was kept, and restoring brings it into view.
    QCOMPARE(viewport.vertical(), (AxisRange{-2, 252}));
}

QTEST_APPLESS_MAIN(VerticalAxisFitTest)
#include "tst_vertical_axis_fit.moc"
