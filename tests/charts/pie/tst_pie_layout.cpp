/*
 * Checks the numbers layOutPie and layOutLegend return, without painting anything. layoutOf turns
 * a list of values into slices labelled and coloured by position and lays them out in ChartArea
 * with the default font; tests that need widths they can add up by hand pass a width function of
 * their own. The expected results are either worked out in the data rows or taken from a second
 * layout made afresh, which is how the tests with a previous layout show that reuse changes
 * nothing. The tests share constants and helpers but no state, so their order does not matter.
 */
#include <QFontMetrics>
#include <QTest>
#include <cmath>
#include <numbers>

#include "charts/common/palette.h"
#include "charts/pie/pie_layout.h"
#include "support/texts.h"

namespace {
// The marks test arrives at this same rectangle from a chart of 725 by 470 with 20 pixels taken
// off the top.
const QRect ChartArea(0, 20, 725, 450);
const QList<double> TenEqual(10, 100.0);
const QList<double> TwoHalvesAmongZeros = {0, 500, 500, 0, 0, 0, 0, 0, 0, 0};
// Of the total of 1000, a value of 1 spans 0.36 degrees and the big one 356.76, so nine marks
// crowd around the last 3.24 degrees of the turn.
const QList<double> OneBigNineTiny = {991, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const QList<double> AllZero(10, 0.0);

std::vector<PieSlice> slicesOf(const QList<double>& values) {
    std::vector<PieSlice> slices;
    for (int index = 0; index < values.size(); ++index) {
        slices.push_back({values[index], bandLabel(index), paletteColour(index)});
    }
    return slices;
}

// With previous left null the pie is laid out afresh; given a layout, layOutPie may take parts
// over from it.
PieLayout layoutOf(const QList<double>& values, const QRect& area = ChartArea,
                   const PieLayout* previous = nullptr) {
    const QFontMetrics metrics{QFont()};
    // The function refers to the local metrics, so it may be used only during this call.
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    return layOutPie(area, metrics.height(), width, slicesOf(values), previous);
}

// A font whose 7 is twice as wide as any other digit, with narrow punctuation.
int wideSevens(const QString& text) {
    int width = 0;
    for (const QChar character : text) {
        // Anything neither digit nor letter, such as a comma or point, counts 3. So "7,777" is 4 *
        // 12 + 3 = 51 wide but "1,000" only 4 * 6 + 3 = 27.
        width += character == QLatin1Char('7') ? 12
                 : character.isDigit()         ? 6
                 : character.isLetter()        ? 5
                                               : 3;
    }
    return width;
}

// Where point lies against the face ellipse moved down by drop: below 1 inside, above 1 outside.
double ellipseMeasure(const PieLayout& pie, const QPointF& point, double drop = 0) {
    // Dividing by the radii makes the ellipse a unit circle, and the sum is the squared distance
    // from its centre. A point radiusX to the right and drop below the centre gives 1 + 0, exactly
    // on the moved rim. Both radii must be above zero.
    const double across = (point.x() - pie.centre.x()) / pie.radiusX;
    const double down = (point.y() - pie.centre.y() - drop) / pie.radiusY;
    return across * across + down * down;
}
}  // namespace

class PieLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void anglesFollowTheValuesInOrder_data();
    void anglesFollowTheValuesInOrder();
    void anglesCoverTheWholeTurn_data();
    void anglesCoverTheWholeTurn();
    void aBoundaryAfterTheSameCountKeepsItsAngle_data();
    void aBoundaryAfterTheSameCountKeepsItsAngle();
    void faceIsTiltedBackAndCentredLeftOfTheLegend();
    void zeroSlicesHaveNoWedgeButKeepTheirMark();
    void onlyTheFrontHalfHasARimBand();
    void marksStayInsideTheChartAndClearOfThePie_data();
    void marksStayInsideTheChartAndClearOfThePie();
    void connectorRunsFromTheOutlineToTheMarkBox();
    void eachMarkFitsItsOwnLabel_data();
    void eachMarkFitsItsOwnLabel();
    void stackedMarksStandInAColumn_data();
    void stackedMarksStandInAColumn();
    void legendListsEverySliceInOrder();
    void legendKeepsItsWidthWhileTheCountsMove();
    void legendValueColumnHoldsTheTotalInItsWidestDigit_data();
    void legendValueColumnHoldsTheTotalInItsWidestDigit();
    void outlineIsTakenOverOnlyFromAPieThatStandsAlike_data();
    void outlineIsTakenOverOnlyFromAPieThatStandsAlike();
    void rimShadeIsTakenOverOnlyForTheSameColour();
    void emptySeriesLeavesEverythingEmpty();
    void extremeAreasGiveFiniteGeometry_data();
    void extremeAreasGiveFiniteGeometry();
};

void PieLayoutTest::anglesFollowTheValuesInOrder_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("starts");
    QTest::addColumn<QList<double>>("spans");
    QTest::newRow("ten equal") << TenEqual
                               << QList<double>{0, 36, 72, 108, 144, 180, 216, 252, 288, 324}
                               << QList<double>(10, 36.0);
    // A slice starts at the sum of the spans before it, so the zero slices after the full one
    // start at 360, not back at 0.
    QTest::newRow("one full slice")
        << QList<double>{1000, 0, 0, 0} << QList<double>{0, 360, 360, 360}
        << QList<double>{360, 0, 0, 0};
    // 250 of 1000 is a quarter of the turn, so the last slice starts at 90.
    QTest::newRow("zero first") << QList<double>{0, 0, 250, 750} << QList<double>{0, 0, 0, 90}
                                << QList<double>{0, 0, 90, 270};
    QTest::newRow("unsorted kept in order")
        << QList<double>{3, 1, 2} << QList<double>{0, 180, 240} << QList<double>{180, 60, 120};
    // The total is zero here, and the angles must still come out as 0 rather than as the result of
    // 0 / 0.
    QTest::newRow("all zero") << QList<double>{0, 0, 0} << QList<double>{0, 0, 0}
                              << QList<double>{0, 0, 0};
    // Only the two values of 100 count. Their total is 200, so each spans 180, and the infinite
    // value between them gets a span of 0 at 180.
    QTest::newRow("negative and not finite count as zero")
        << QList<double>{-5, qQNaN(), 100, qInf(), 100} << QList<double>{0, 0, 0, 180, 180}
        << QList<double>{0, 0, 180, 0, 180};
    // A double ends near 1.8e308, so adding two of these already gives infinity. The quarters
    // expected here cannot come from dividing by a plain sum.
    QTest::newRow("huge values do not overflow")
        << QList<double>{1e308, 1e308, 1e308, 1e308} << QList<double>{0, 90, 180, 270}
        << QList<double>(4, 90.0);
    // 1e-300 of 4e-300 is a quarter: only the ratio of the values matters, not how small they are.
    QTest::newRow("tiny values") << QList<double>{1e-300, 3e-300} << QList<double>{0, 90}
                                 << QList<double>{90, 270};
}

void PieLayoutTest::anglesFollowTheValuesInOrder() {
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, starts);
    QFETCH(QList<double>, spans);
    const PieLayout pie = layoutOf(values);
    // The sizes are compared before the loop, which indexes the slices by the values' positions.
    QCOMPARE(int(pie.slices.size()), values.size());
    for (int index = 0; index < values.size(); ++index) {
        const auto& slice = pie.slices[std::size_t(index)];
        QVERIFY2(std::abs(slice.startAngle - starts[index]) < 1e-9, qPrintable(bandLabel(index)));
        QVERIFY2(std::abs(slice.spanAngle - spans[index]) < 1e-9, qPrintable(bandLabel(index)));
    }
}

void PieLayoutTest::anglesCoverTheWholeTurn_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("band counts") << QList<double>{412, 233, 150, 96, 51, 30, 17, 7, 3, 1};
    // A third has no exact binary form, so rounding could leave a gap at the end of the turn.
    QTest::newRow("thirds") << QList<double>{1, 1, 1};
    QTest::newRow("one big nine tiny") << OneBigNineTiny;
    QTest::newRow("two halves among zeros") << TwoHalvesAmongZeros;
    QTest::newRow("fractions") << QList<double>{0.1, 0.2, 0.3, 0.7, 1e-9};
}

void PieLayoutTest::anglesCoverTheWholeTurn() {
    QFETCH(QList<double>, values);
    const PieLayout pie = layoutOf(values);
    double end = 0;
    for (const auto& slice : pie.slices) {
        // Each slice has to begin where the one before it ended. QCOMPARE allows doubles a small
        // relative difference, but against zero that allowance vanishes, so the first slice must
        // start at exactly 0.
        QCOMPARE(slice.startAngle, end);
        QVERIFY(slice.spanAngle >= 0);
        end = slice.startAngle + slice.spanAngle;
    }
    // The last slice closes the turn, so the face has no sliver left open at 360.
    QCOMPARE(end, 360.0);
}

void PieLayoutTest::aBoundaryAfterTheSameCountKeepsItsAngle_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("others");
    // 412 + 233 and 380 + 265 are both 645, so only the boundary after the first slice differs
    // between the two lists.
    QTest::newRow("another largest count") << QList<double>{412, 233, 150, 96, 51, 30, 17, 7, 3, 1}
                                           << QList<double>{380, 265, 150, 96, 51, 30, 17, 7, 3, 1};
    // 278 + 226 and 300 + 204 are both 504. The boundaries part after the fifth slice, at 614 and
    // 636, and meet again after the sixth at 840.
    QTest::newRow("after 100 steps") << QList<double>{3, 21, 96, 216, 278, 226, 119, 33, 7, 1}
                                     << QList<double>{3, 21, 96, 216, 300, 204, 119, 33, 7, 1};
    // 600 and 500 lie on either side of 512, so a scale derived from the largest value's power of
    // two would differ between the lists. The boundary after 800, among others, must still get the
    // same angle.
    QTest::newRow("largest counts a power of two apart")
        << QList<double>{600, 200, 100, 50, 30, 10, 5, 3, 1, 1}
        << QList<double>{500, 300, 100, 50, 30, 10, 5, 3, 1, 1};
}

// Exactly, not nearly: the pie's fills keep the flattened arcs by their angles.
void PieLayoutTest::aBoundaryAfterTheSameCountKeepsItsAngle() {
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, others);
    const PieLayout pie = layoutOf(values);
    const PieLayout other = layoutOf(others);
    double before = 0;
    double otherBefore = 0;
    int alike = 0;
    for (int index = 0; index < values.size(); ++index) {
        // The counts are whole numbers, which doubles add up exactly at this size, so comparing
        // the sums with == is sound.
        if (before == otherBefore) {
            ++alike;
            // Compared with == because QCOMPARE would accept two angles that differ in the last
            // bits.
            QVERIFY2(pie.slices[std::size_t(index)].startAngle ==
                         other.slices[std::size_t(index)].startAngle,
                     qPrintable(bandLabel(index)));
        }
        before += values[index];
        otherBefore += others[index];
    }
    // Of ten starts, 0 included, the lists of each row disagree at one. The count proves that the
    // comparison above really ran for the other nine.
    QCOMPARE(alike, 9);
}

void PieLayoutTest::faceIsTiltedBackAndCentredLeftOfTheLegend() {
    const PieLayout pie = layoutOf(TenEqual);
    QVERIFY(pie.radiusX > 100);
    // A circle tilted back by 45 degrees keeps its width and loses height by the cosine, about
    // 0.7071: a radiusX of 200 goes with a radiusY of about 141.4.
    QVERIFY(qFuzzyCompare(pie.radiusY, pie.radiusX * std::cos(std::numbers::pi / 4)));
    QVERIFY(pie.depth > 0 && pie.depth < pie.radiusY);

    // The solid is the face with the band hanging below it, hence the depth added to the height
    // once. It, not the face alone, has to fit the area and stay clear of the legend.
    const QRectF solid(pie.centre.x() - pie.radiusX, pie.centre.y() - pie.radiusY, 2 * pie.radiusX,
                       2 * pie.radiusY + pie.depth);
    const QRect& legend = pie.legend.frame;
    QVERIFY(QRectF(ChartArea).contains(solid));
    QVERIFY(solid.right() < legend.left());
    // Centred in the room left of the legend, the band included.
    QVERIFY(std::abs(solid.center().y() - QRectF(ChartArea).center().y()) < 1e-9);
    QVERIFY(std::abs(solid.center().x() - (ChartArea.left() + legend.left()) / 2.0) < 4);
}

void PieLayoutTest::zeroSlicesHaveNoWedgeButKeepTheirMark() {
    // With no value above zero there is no face to draw round, so the pie has no outline at all.
    QVERIFY(layoutOf(AllZero).outline.isEmpty());
    const PieLayout pie = layoutOf(TwoHalvesAmongZeros);
    QVERIFY(!pie.outline.isEmpty());
    for (int index = 0; index < 10; ++index) {
        const auto& slice = pie.slices[std::size_t(index)];
        const bool zero = TwoHalvesAmongZeros[index] == 0;
        QCOMPARE(pie.facePath(slice.startAngle, slice.spanAngle).isEmpty(), zero);
        // The band is checked for zero slices only. The first 500 spans 0 to 180 degrees, the back
        // half, so its band is empty too although its value is not zero.
        if (zero) {
            QVERIFY(pie.bandPath(slice.startAngle, slice.spanAngle).isEmpty());
        }
        QCOMPARE(slice.markText, bandLabel(index));
        QVERIFY(slice.markBox.width() > 0 && slice.markBox.height() > 0);
        // The connector keeps some length even for a slice without a wedge, so its mark is still
        // tied to a place on the pie.
        QVERIFY(slice.connector.length() > 0);
    }
}

void PieLayoutTest::onlyTheFrontHalfHasARimBand() {
    // Four equal values make the slices the four quarters, starting at 0, 90, 180 and 270 degrees.
    const PieLayout pie = layoutOf(QList<double>{1, 1, 1, 1});
    const double outside = pie.radiusX + 1;
    // The quarters from 0 to 180 degrees face away from the viewer.
    for (int index : {0, 1}) {
        const auto& slice = pie.slices[std::size_t(index)];
        QVERIFY(pie.bandPath(slice.startAngle, slice.spanAngle).isEmpty());
    }
    for (int index : {2, 3}) {
        const auto& slice = pie.slices[std::size_t(index)];
        const QPainterPath band = pie.bandPath(slice.startAngle, slice.spanAngle);
        // The middle of each front quarter: 225 degrees for the one from 180 to 270, 315 for the
        // one from 270 to 360.
        const double middle = (index == 2 ? 225 : 315) * std::numbers::pi / 180;
        const QPointF rim(pie.centre.x() + pie.radiusX * std::cos(middle),
                          pie.centre.y() - pie.radiusY * std::sin(middle));
        // Four points fix the band's place. Half the depth below the rim is inside it; half the
        // depth above is on the face, 1.5 depths below is under the lower edge, and a point level
        // with the centre just beyond the right end is beside the pie.
        QVERIFY(band.contains(rim + QPointF(0, pie.depth / 2)));
        QVERIFY(!band.contains(rim - QPointF(0, pie.depth / 2)));
        QVERIFY(!band.contains(rim + QPointF(0, 1.5 * pie.depth)));
        QVERIFY(!band.contains(pie.centre + QPointF(outside, 0)));
    }
}

void PieLayoutTest::marksStayInsideTheChartAndClearOfThePie_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QSize>("size");
    const QList<QPair<const char*, QList<double>>> valueRows = {
        {"ten equal", TenEqual},
        {"two halves among zeros", TwoHalvesAmongZeros},
        {"one big nine tiny", OneBigNineTiny},
        {"all zero", AllZero},
        {"skewed counts", {412, 233, 150, 96, 51, 30, 17, 7, 3, 1}},
    };
    // Three sizes with five value lists each make 15 rows.
    for (const QSize size : {QSize(725, 470), QSize(400, 300), QSize(4000, 3000)}) {
        for (const auto& [name, values] : valueRows) {
            QTest::addRow("%s at %dx%d", name, size.width(), size.height()) << values << size;
        }
    }
}

void PieLayoutTest::marksStayInsideTheChartAndClearOfThePie() {
    QFETCH(QList<double>, values);
    QFETCH(QSize, size);
    const QRect area(QPoint(0, 20), size - QSize(0, 20));
    const PieLayout pie = layoutOf(values, area);
    for (std::size_t index = 0; index < pie.slices.size(); ++index) {
        const QRect& box = pie.slices[index].markBox;
        QVERIFY2(area.contains(box), qPrintable(pie.slices[index].markText));
        QVERIFY(!box.intersects(pie.legend.frame));
        // Each box is held against the face and band of all the slices, not just its own, since a
        // mark moved aside to make room could land on a neighbour.
        for (const auto& slice : pie.slices) {
            QVERIFY(!pie.facePath(slice.startAngle, slice.spanAngle).intersects(QRectF(box)));
            QVERIFY(!pie.bandPath(slice.startAngle, slice.spanAngle).intersects(QRectF(box)));
        }
        // Looking only at earlier marks compares each pair once: 45 pairs for ten marks.
        for (std::size_t other = 0; other < index; ++other) {
            QVERIFY2(!box.intersects(pie.slices[other].markBox),
                     qPrintable(pie.slices[index].markText + " on " + pie.slices[other].markText));
        }
    }
}

void PieLayoutTest::connectorRunsFromTheOutlineToTheMarkBox() {
    const PieLayout pie = layoutOf(QList<double>{412, 233, 150, 96, 51, 30, 17, 7, 3, 1});
    for (const auto& slice : pie.slices) {
        const QPointF anchor = slice.markAnchor;
        const bool onFace = std::abs(ellipseMeasure(pie, anchor) - 1) < 1e-6;
        // The lower edge is the rim moved down by the depth, but only its lower half can be seen;
        // the upper half runs behind the face. The height condition therefore keeps an anchor off
        // that hidden part.
        const bool onBandEdge = std::abs(ellipseMeasure(pie, anchor, pie.depth) - 1) < 1e-6 &&
                                anchor.y() >= pie.centre.y() + pie.depth;
        QVERIFY2(onFace || onBandEdge, qPrintable(slice.markText));
        QCOMPARE(slice.connector.p1(), anchor);

        // As a QRectF the box has its right edge at left plus width, one more than QRect::right()
        // gives, and its bottom likewise. The connector's end is compared with these edges, not
        // with the last pixels.
        const QRectF box(slice.markBox);
        const QPointF end = slice.connector.p2();
        QVERIFY(box.contains(end));
        // Being contained is not enough: the end has to lie on one of the four edges, so the line
        // stops at the box instead of running into its text.
        QVERIFY(end.x() == box.left() || end.x() == box.right() || end.y() == box.top() ||
                end.y() == box.bottom());
        // A minimum of 5 keeps the connector visible as a line between pie and mark.
        QVERIFY(slice.connector.length() >= 5);
    }
}

void PieLayoutTest::eachMarkFitsItsOwnLabel_data() {
    QTest::addColumn<int>("longest");
    QTest::newRow("longest label first") << 0;
    QTest::newRow("longest in the middle") << 4;
    QTest::newRow("longest last") << 9;
}

// Labels of ten widths, each character 7 pixels across: every box is its own label's width and
// 2 pixels either side, and the pie leaves room for the widest label wherever it stands, as it
// does when every label is that wide. The area is tall, so that the room across sets the pie's
// size.
void PieLayoutTest::eachMarkFitsItsOwnLabel() {
    QFETCH(int, longest);
    const auto sevenEach = [](const QString& text) { return 7 * int(text.size()); };
    const auto labelled = [](const QStringList& labels) {
        std::vector<PieSlice> slices;
        for (qsizetype index = 0; index < labels.size(); ++index) {
            slices.push_back({100, labels[index], paletteColour(int(index))});
        }
        return slices;
    };
    QStringList labels;
    for (int length = 1; length <= 10; ++length) {
        labels << QString(length, QLatin1Char('x'));
    }
    // The list grows from 1 to 10 characters, so the longest starts at index 9 and this puts it
    // where the row wants it. For the row with 9 the swap changes nothing.
    labels.swapItemsAt(longest, 9);
    const QRect tall(0, 20, 725, 950);
    const PieLayout pie = layOutPie(tall, 16, sevenEach, labelled(labels));
    for (std::size_t index = 0; index < 10; ++index) {
        const auto& slice = pie.slices[index];
        // One character gives a box 7 + 4 = 11 wide, ten characters 70 + 4 = 74. A box sized for
        // the widest label would fail for the other nine.
        QCOMPARE(slice.markBox.width(), 7 * int(labels[qsizetype(index)].size()) + 4);
        QCOMPARE(slice.markBox.height(), 16 + 4);
        QCOMPARE(slice.markTextPosition, slice.markBox.topLeft() + QPoint(2, 2));
    }
    // With all labels at the full 70 pixels, this is the size the pie must have wherever the one
    // long label stands.
    const PieLayout allLongest =
        layOutPie(tall, 16, sevenEach, labelled(QStringList(10, QStringLiteral("xxxxxxxxxx"))));
    QCOMPARE(pie.radiusX, allLongest.radiusX);
    QCOMPARE(pie.slices[std::size_t(longest)].markBox.width(), 74);
}

void PieLayoutTest::stackedMarksStandInAColumn_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("right");
    // Thin slices below the pie, their marks stacked down and, beside the pie, moved out of its
    // way.
    QTest::newRow("on the left") << QList<double>{100, 200, 300, 1, 1, 1, 1, 1, 1, 394} << 5 << 8
                                 << false;
    // 745 and five ones make 750, so slice 6 starts at exactly 270 degrees, straight down, and
    // slice 7 at 270.36. Both therefore belong to the right side.
    QTest::newRow("on the right") << QList<double>{745, 1, 1, 1, 1, 1, 1, 1, 1, 247} << 6 << 7
                                  << true;
}

// Marks stacked on one side share the outer edge of the one nearest the pie, so that no
// connector runs across another mark of the stack.
void PieLayoutTest::stackedMarksStandInAColumn() {
    QFETCH(QList<double>, values);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, right);
    const PieLayout pie = layoutOf(values);
    const auto outerEdge = [&](int index) {
        const QRect& box = pie.slices[std::size_t(index)].markBox;
        // The edge compared is the one facing the pie, left on the right side and right on the
        // left side, where labels of different widths line up.
        return right ? box.left() : box.right();
    };
    for (int index = first; index <= last; ++index) {
        QCOMPARE(outerEdge(index), outerEdge(first));
    }
}

void PieLayoutTest::legendListsEverySliceInOrder() {
    const QFontMetrics metrics{QFont()};
    const PieLayout pie = layoutOf({100, 0, 1000});
    const auto& rows = pie.legend.rows;
    QCOMPARE(int(rows.size()), 3);
    QCOMPARE(rows[0].valueText, QStringLiteral("100"));
    QCOMPARE(rows[1].valueText, QStringLiteral("0"));
    // The thousands separator makes this text wider than its digits alone, and the column's width
    // has to allow for it.
    QCOMPARE(rows[2].valueText, QStringLiteral("1,000"));

    const QRect& frame = pie.legend.frame;
    QVERIFY(ChartArea.contains(frame));
    QVERIFY(frame.right() > ChartArea.right() - 20);
    for (int index = 0; index < 3; ++index) {
        const LegendRow& row = rows[std::size_t(index)];
        QCOMPARE(row.colour, paletteColour(index));
        QCOMPARE(row.labelText, bandLabel(index));
        // A value's rectangle is just as wide as its text, and the rows share the right edge.
        // Shorter numbers therefore begin further right, which keeps the digits in columns.
        QCOMPARE(row.valueRect.width(), metrics.horizontalAdvance(row.valueText));
        QCOMPARE(row.valueRect.right(), rows[0].valueRect.right());
        QCOMPARE(row.labelPosition.x(), rows[0].labelPosition.x());
        // Rows follow one another by one text height, with no gap between them.
        QCOMPARE(row.valueRect.top(), rows[0].valueRect.top() + index * metrics.height());
        QCOMPARE(row.labelPosition.y(), row.valueRect.top());
        QVERIFY(row.box.right() < row.valueRect.left());
        QVERIFY(row.valueRect.right() < row.labelPosition.x());
        QVERIFY(row.box.top() >= row.valueRect.top() && row.box.bottom() <= row.valueRect.bottom());
        QVERIFY(frame.contains(row.box));
        QVERIFY(frame.contains(QRect(
            row.labelPosition, QSize(metrics.horizontalAdvance(row.labelText), metrics.height()))));
    }
}

void PieLayoutTest::legendKeepsItsWidthWhileTheCountsMove() {
    const QFontMetrics metrics{QFont()};
    const PieLayout start = layoutOf(TenEqual);
    // Counts of one, three and four digits, all adding up to 1000 as the bands always do.
    for (const QList<double>& counts :
         {OneBigNineTiny, QList<double>{1000, 0, 0, 0, 0, 0, 0, 0, 0, 0},
          QList<double>{412, 233, 150, 96, 51, 30, 17, 7, 3, 1}}) {
        const PieLayout pie = layoutOf(counts);
        QCOMPARE(pie.legend.frame, start.legend.frame);
        // The pie is placed in the room left of the legend, so a legend that changed width would
        // make the pie jump or resize between frames.
        QCOMPARE(pie.centre, start.centre);
        QCOMPARE(pie.radiusX, start.radiusX);
        for (const LegendRow& row : pie.legend.rows) {
            QCOMPARE(row.valueRect.right(), start.legend.rows[0].valueRect.right());
            // Even the widest value must end its run to the left before the colour box.
            QVERIFY(row.valueRect.left() > row.box.right());
            QCOMPARE(row.valueRect.width(), metrics.horizontalAdvance(row.valueText));
        }
    }
}

void PieLayoutTest::legendValueColumnHoldsTheTotalInItsWidestDigit_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("columnWidth");
    // "7,777" for a total of 1000; the values themselves are narrower.
    QTest::newRow("the total in sevens") << QList<double>{400, 600} << 4 * 12 + 3;
    // The total 0.625 rounds down to "0", narrower than "0.125".
    QTest::newRow("a fraction wider than its total") << QList<double>{0.125, 0.5} << 4 * 6 + 3;
    // Written with 0 the digit would take 6; the widest digit gives 12.
    QTest::newRow("all zero: one digit") << QList<double>{0, 0} << 12;
}

// The value column is as wide as the widest of the values and of the total's whole part written
// in the widest digit, so the legend keeps its width while the values move.
void PieLayoutTest::legendValueColumnHoldsTheTotalInItsWidestDigit() {
    QFETCH(QList<double>, values);
    QFETCH(int, columnWidth);
    std::vector<PieSlice> slices = slicesOf(values);
    // The labels are 10 and 5 wide by wideSevens, so the first gives widestLabel, which the caller
    // has to work out for layOutLegend.
    slices[0].label = QStringLiteral("ab");
    slices[1].label = QStringLiteral("c");
    const int widestLabel = wideSevens(slices[0].label);
    const LegendLayout legend =
        layOutLegend(QRect(0, 0, 400, 300), 16, wideSevens, slices, widestLabel);
    // Padding 4 each side, a box of 12, gaps of 6 either side of the values, labels up to 10.
    QCOMPARE(legend.frame.width(), 8 + 12 + 6 + columnWidth + 6 + 10);
    // QRect::right() is the last pixel inside, so 1 is added to get the column's edge. For the
    // total in sevens that edge lies 4 + 12 + 6 + 51 = 73 from the frame's left, and the frame is
    // 93 wide.
    for (const LegendRow& row : legend.rows) {
        QCOMPARE(row.valueRect.right() + 1, legend.frame.left() + 4 + 12 + 6 + columnWidth);
    }
}

void PieLayoutTest::outlineIsTakenOverOnlyFromAPieThatStandsAlike_data() {
    QTest::addColumn<QRect>("previousArea");
    QTest::addColumn<QList<double>>("previousValues");
    QTest::addColumn<bool>("previousOutlineEmptied");
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("same area, other counts") << ChartArea << OneBigNineTiny << false << TenEqual;
    QTest::newRow("wider, the pie larger")
        << ChartArea.adjusted(0, 0, 40, 0) << TenEqual << false << TenEqual;
    // Moved by one pixel, the pie keeps its size but not its place, so comparing radii alone would
    // not notice.
    QTest::newRow("a pixel to the right")
        << ChartArea.translated(1, 0) << TenEqual << false << TenEqual;
    QTest::newRow("a pixel lower") << ChartArea.translated(0, 1) << TenEqual << false << TenEqual;
    // All zero, the legend's value column is narrower, and the pie stands elsewhere.
    QTest::newRow("previous all zero") << ChartArea << AllZero << false << TenEqual;
    QTest::newRow("previous without an outline") << ChartArea << TenEqual << true << TenEqual;
    // The other way round: the previous pie has an outline, and this one, all zero, must not
    // inherit it.
    QTest::newRow("no outline now") << ChartArea << TenEqual << false << AllZero;
}

// Whatever the previous layout, the outline is the one this pie's own geometry gives.
void PieLayoutTest::outlineIsTakenOverOnlyFromAPieThatStandsAlike() {
    QFETCH(QRect, previousArea);
    QFETCH(QList<double>, previousValues);
    QFETCH(bool, previousOutlineEmptied);
    QFETCH(QList<double>, values);
    PieLayout previous = layoutOf(previousValues, previousArea);
    if (previousOutlineEmptied) {
        // The geometry still matches in this row, so taking the outline over on that ground alone
        // would leave the pie without one.
        previous.outline = QPainterPath();
    }
    const PieLayout fresh = layoutOf(values);
    const PieLayout pie = layoutOf(values, ChartArea, &previous);
    // Counts are compared first, as elementAt needs an index within both paths.
    QCOMPARE(pie.outline.elementCount(), fresh.outline.elementCount());
    for (int index = 0; index < fresh.outline.elementCount(); ++index) {
        const QPainterPath::Element element = pie.outline.elementAt(index);
        const QPainterPath::Element expected = fresh.outline.elementAt(index);
        QCOMPARE(element.type, expected.type);
        // Exactly: a kept stroke is matched to its path to the last bit.
        QVERIFY(element.x == expected.x && element.y == expected.y);
    }
    // The cuts follow the values, not only the pie's place, so with other counts in the same area
    // they must be this pie's own.
    QCOMPARE(pie.cuts, fresh.cuts);
}

// After a pie of the palette's colours, slices recoloured, added or dropped are shaded as a pie
// laid out afresh shades them.
void PieLayoutTest::rimShadeIsTakenOverOnlyForTheSameColour() {
    const PieLayout previous = layoutOf(TenEqual);
    // Three followers of the previous pie: ten slices with the colours at 0 and 7 changed and the
    // rest alike, twelve slices of which the last two had no counterpart, and three slices with
    // the last recoloured.
    const QList<std::vector<PieSlice>> nows = [] {
        std::vector<PieSlice> recoloured = slicesOf(TenEqual);
        recoloured[0].colour = Qt::red;
        recoloured[7].colour = QColor(10, 200, 30);
        std::vector<PieSlice> more = slicesOf(QList<double>(12, 100.0));
        more[11].colour = Qt::blue;
        std::vector<PieSlice> fewer = slicesOf({100, 100, 100});
        fewer[2].colour = Qt::yellow;
        return QList<std::vector<PieSlice>>{recoloured, more, fewer};
    }();
    const QFontMetrics metrics{QFont()};
    const auto width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text); };
    // layoutOf takes values and gives palette colours by position, so these slices go to layOutPie
    // directly, with the same font and area as the previous pie.
    for (const std::vector<PieSlice>& slices : nows) {
        const PieLayout pie = layOutPie(ChartArea, metrics.height(), width, slices, &previous);
        const PieLayout fresh = layOutPie(ChartArea, metrics.height(), width, slices);
        QCOMPARE(pie.slices.size(), slices.size());
        for (std::size_t index = 0; index < slices.size(); ++index) {
            QCOMPARE(pie.slices[index].rimShade, fresh.slices[index].rimShade);
            // Checked against rimShade() as well, so that two layouts wrong in the same way do not
            // pass for right.
            QCOMPARE(pie.slices[index].rimShade, rimShade(slices[index].colour));
        }
    }
}

void PieLayoutTest::emptySeriesLeavesEverythingEmpty() {
    const PieLayout pie = layoutOf({});
    QVERIFY(pie.slices.empty());
    QVERIFY(pie.legend.rows.empty());
    QVERIFY(pie.legend.frame.isEmpty());
    // The pie still gets a size without slices, as the room depends on the area; only what belongs
    // to slices is empty.
    QVERIFY(pie.radiusX > 0);
}

void PieLayoutTest::extremeAreasGiveFiniteGeometry_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QRect>("area");
    QTest::newRow("0x0") << TenEqual << QRect(0, 0, 0, 0);
    QTest::newRow("1x1") << TwoHalvesAmongZeros << QRect(0, 0, 1, 1);
    // A height of -5 stands for an area that ends above its own top, so sizes derived from it may
    // not simply be halved into radii.
    QTest::newRow("title taller than the widget") << TenEqual << QRect(0, 20, 100, -5);
    QTest::newRow("narrow") << OneBigNineTiny << QRect(0, 0, 10, 400);
    QTest::newRow("flat") << AllZero << QRect(0, 0, 400, 10);
    QTest::newRow("4000x3000") << TenEqual << QRect(0, 0, 4000, 3000);
}

void PieLayoutTest::extremeAreasGiveFiniteGeometry() {
    QFETCH(QList<double>, values);
    QFETCH(QRect, area);
    const PieLayout pie = layoutOf(values, area);
    // A radius may shrink to 0 but not below it, and a NaN fails both conditions.
    QVERIFY(std::isfinite(pie.radiusX) && pie.radiusX >= 0);
    QVERIFY(std::isfinite(pie.centre.x()) && std::isfinite(pie.centre.y()));
    for (const auto& slice : pie.slices) {
        QVERIFY(std::isfinite(slice.startAngle) && std::isfinite(slice.spanAngle));
        QVERIFY(std::isfinite(slice.markAnchor.x()) && std::isfinite(slice.markAnchor.y()));
        QVERIFY(std::isfinite(slice.connector.length()));
        // The paths are built on request from the angles, so finite fields alone do not show that
        // they are finite too; a tiny pie has to survive the arcs as well.
        for (const QPainterPath& path : {pie.facePath(slice.startAngle, slice.spanAngle),
                                         pie.bandPath(slice.startAngle, slice.spanAngle)}) {
            const QRectF bounds = path.boundingRect();
            QVERIFY(std::isfinite(bounds.width()) && std::isfinite(bounds.height()));
        }
    }
}

// QTEST_MAIN creates the application object that fonts need before any test runs. The constants at
// the top are built earlier still, so they must not measure text.
QTEST_MAIN(PieLayoutTest)
#include "tst_pie_layout.moc"
