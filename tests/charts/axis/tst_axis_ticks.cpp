/*
 * Checks how an axis chooses its step, which multiples of it become ticks, and how label widths
 * push ticks apart. Each test slot runs once per row of the table built by the _data slot of the
 * same name. Expected values were chosen so that they can be worked out by hand from the range,
 * the scale and the label lengths.
 */
#include <QTest>

#include "charts/axis/axis_ticks.h"
#include "charts/common/value_format.h"
#include "support/text_widths.h"

// Lets an AxisRange travel in a QVariant, which the table columns of that type rely on.
Q_DECLARE_METATYPE(AxisRange)

using Ticks = QList<double>;

namespace {

Ticks toList(const std::vector<double>& ticks) {
    return Ticks(ticks.begin(), ticks.end());
}

double labelWidth(double value) {
    return sevenPixelsPerCharacter(formatValue(value));
}

}  // namespace

class AxisTicksTest : public QObject {
    Q_OBJECT

private slots:
    void stepIsTheSmallestNiceOneThatFits_data();
    void stepIsTheSmallestNiceOneThatFits();
    void ticksAreTheMultiplesInsideTheRange_data();
    void ticksAreTheMultiplesInsideTheRange();
    void spacingGrowsToTheWidestLabel_data();
    void spacingGrowsToTheWidestLabel();
};

void AxisTicksTest::stepIsTheSmallestNiceOneThatFits_data() {
    QTest::addColumn<double>("pixelsPerUnit");
    QTest::addColumn<double>("minSpacing");
    QTest::addColumn<double>("step");
    QTest::newRow("exactly one") << 10.0 << 10.0 << 1.0;
    // At least 11 / 10 = 1.1 units must lie between ticks, and the next value in the series 1, 2,
    // 5, 10 is 2.
    QTest::newRow("up to two") << 10.0 << 11.0 << 2.0;
    QTest::newRow("up to five") << 10.0 << 21.0 << 5.0;
    QTest::newRow("up to ten") << 10.0 << 51.0 << 10.0;
    QTest::newRow("fractions") << 100.0 << 30.0 << 0.5;
    // 26 / 102.25 is about 0.254 units, so 0.2 is too close and 0.5 is taken.
    QTest::newRow("start state, 98 .. 102 on 410 rows") << 102.25 << 26.0 << 0.5;
    QTest::newRow("horizontal 0 .. 999 on 674 columns") << 0.674 << 40.0 << 100.0;
    QTest::newRow("thousands") << 0.001 << 30.0 << 50000.0;
    // With no scale or no spacing the answer is step 0, for which tickValues gives an empty list,
    // as the "no step" row below expects.
    QTest::newRow("no extent") << 0.0 << 30.0 << 0.0;
    QTest::newRow("no spacing") << 10.0 << 0.0 << 0.0;
}

void AxisTicksTest::stepIsTheSmallestNiceOneThatFits() {
    QFETCH(double, pixelsPerUnit);
    QFETCH(double, minSpacing);
    QFETCH(double, step);
    QCOMPARE(niceStep(pixelsPerUnit, minSpacing), step);
}

void AxisTicksTest::ticksAreTheMultiplesInsideTheRange_data() {
    QTest::addColumn<AxisRange>("range");
    QTest::addColumn<double>("step");
    QTest::addColumn<Ticks>("ticks");
    QTest::newRow("ends on multiples") << AxisRange{98, 102} << 1.0 << Ticks{98, 99, 100, 101, 102};
    QTest::newRow("ends between multiples")
        << AxisRange{-2, 562} << 100.0 << Ticks{0, 100, 200, 300, 400, 500};
    QTest::newRow("tenths around zero")
        << AxisRange{-0.25, 0.25} << 0.1 << Ticks{-0.2, -0.1, 0, 0.1, 0.2};
    QTest::newRow("no multiple inside") << AxisRange{1.2, 1.8} << 1.0 << Ticks{};
    QTest::newRow("reversed range") << AxisRange{5, 1} << 1.0 << Ticks{};
    QTest::newRow("no step") << AxisRange{0, 10} << 0.0 << Ticks{};
    // Two million and one multiples would fit; the result must be empty, not a huge list.
    QTest::newRow("absurdly many") << AxisRange{0, 1e6} << 0.5 << Ticks{};
    QTest::newRow("far out, tiny step")
        << AxisRange{1e14, 1e14 + 4} << 1.0 << Ticks{1e14, 1e14 + 1, 1e14 + 2, 1e14 + 3, 1e14 + 4};
}

void AxisTicksTest::ticksAreTheMultiplesInsideTheRange() {
    QFETCH(AxisRange, range);
    QFETCH(double, step);
    QFETCH(Ticks, ticks);
    const Ticks actual = toList(tickValues(range, step));
    // Sizes are compared first so that the indexing below stays in bounds.
    QCOMPARE(actual.size(), ticks.size());
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        QCOMPARE(actual[i], ticks[i]);
        // -0.0 compares equal to 0, so the sign bit is tested to catch a zero tick that came out
        // negative.
        QVERIFY(!std::signbit(actual[i]) || actual[i] < 0);
    }
}

void AxisTicksTest::spacingGrowsToTheWidestLabel_data() {
    QTest::addColumn<AxisRange>("range");
    QTest::addColumn<double>("pixelsPerUnit");
    QTest::addColumn<Ticks>("ticks");
    Ticks fifties;
    for (double tick = 0; tick < 999; tick += 50) {
        fifties.append(tick);
    }
    // Steps of 20 are 13.48 pixels apart, too few for "950" at 21 pixels plus the gap of 5; steps
    // of 50 give 33.7.
    QTest::newRow("end labels are the widest") << AxisRange{0, 999} << 0.674 << fifties;
    // "0" and "10" would allow halves, but "0.5" needs more room than "10".
    QTest::newRow("inner labels are wider")
        << AxisRange{0, 10} << 50.0 << Ticks{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

void AxisTicksTest::spacingGrowsToTheWidestLabel() {
    QFETCH(AxisRange, range);
    QFETCH(double, pixelsPerUnit);
    QFETCH(Ticks, ticks);
    const Ticks actual = toList(axisTicks(range, pixelsPerUnit, 5, labelWidth));
    QCOMPARE(actual, ticks);
    for (qsizetype i = 1; i < actual.size(); ++i) {
        // Halves would stand 25 pixels apart in the second row, one short of the 21 + 5 that "0.5"
        // needs, which is why whole numbers are expected there.
        const double apart = (actual[i] - actual[i - 1]) * pixelsPerUnit;
        QVERIFY(apart >= labelWidth(actual[i]) + 5);
    }
}

QTEST_APPLESS_MAIN(AxisTicksTest)
#include "tst_axis_ticks.moc"
