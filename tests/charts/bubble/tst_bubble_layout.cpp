/*
 * Checks where layOutBubbleChart puts the plot, the labels and the grid lines in a given area,
 * with no widget or real font: text widths come from a function that the tests pass in. labelRect
 * turns a label back into the rectangle it covers, and the tests measure those rectangles against
 * the area and the plot. The layout takes the automatic horizontal range besides the shown one, so
 * that the plot can keep its place while the user pans.
 */
#include <QTest>

#include "charts/bubble/bubble_layout.h"
#include "support/text_widths.h"

Q_DECLARE_METATYPE(AxisRange)

namespace {

constexpr int LabelHeight = 13;

// Needs the same width function and height that went into the layout, or the rectangle is not the
// one the label was placed by. "102" covers 21 by 13 pixels.
QRect labelRect(const AxisLabel& label) {
    return {label.topLeft, QSize(sevenPixelsPerCharacter(label.text), LabelHeight)};
}

}  // namespace

class BubbleLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void labelsFitAroundThePlot_data();
    void labelsFitAroundThePlot();
    void rangeEndsSitOnThePlotEdges();
    void plotMovesOnlyForLabelsThatAreDrawn_data();
    void plotMovesOnlyForLabelsThatAreDrawn();
    void tinyAreaLeavesAnEmptyPlot();
};

void BubbleLayoutTest::labelsFitAroundThePlot_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<AxisRange>("horizontal");
    QTest::addColumn<AxisRange>("vertical");
    QTest::newRow("start state") << QRect(0, 20, 725, 450) << AxisRange{0, 999}
                                 << AxisRange{98, 102};
    QTest::newRow("equilibrium") << QRect(0, 20, 725, 450) << AxisRange{0, 999}
                                 << AxisRange{-2, 562};
    QTest::newRow("zoomed into fractions")
        << QRect(0, 20, 725, 450) << AxisRange{10.25, 10.5} << AxisRange{99.001, 99.002};
    QTest::newRow("wide labels") << QRect(0, 20, 725, 450) << AxisRange{-1e9, 1e9}
                                 << AxisRange{-1e9, 1e9};
    QTest::newRow("small window") << QRect(0, 20, 160, 120) << AxisRange{0, 999}
                                  << AxisRange{-2, 562};
}

void BubbleLayoutTest::labelsFitAroundThePlot() {
    QFETCH(QRect, area);
    QFETCH(AxisRange, horizontal);
    QFETCH(AxisRange, vertical);
    // The horizontal range is passed twice: as the automatic one and as the one shown.
    const BubbleLayout layout = layOutBubbleChart(area, LabelHeight, sevenPixelsPerCharacter,
                                                  horizontal, horizontal, vertical);
    const QRect plot = layout.plotArea;
    QVERIFY(area.contains(plot));
    QVERIFY(layout.labels.size() >= 4);

    std::vector<QRect> left;
    std::vector<QRect> below;
    for (const AxisLabel& label : layout.labels) {
        const QRect rect = labelRect(label);
        QVERIFY2(area.contains(rect), qPrintable(label.text));
        QVERIFY2(!rect.intersects(plot), qPrintable(label.text));
        (rect.right() < plot.left() ? left : below).push_back(rect);
    }
    // Labels beside the plot and labels below it form separate rows, so each label is held against
    // the one before it on its own side.
    for (const auto* side : {&left, &below}) {
        for (std::size_t i = 1; i < side->size(); ++i) {
            QVERIFY(!(*side)[i].intersects((*side)[i - 1]));
        }
    }
    // Grid lines count from the plot's top left corner, not the chart's, so their bounds start at
    // 0, 0.
    const QRect gridBounds(QPoint(0, 0), plot.size());
    for (const QLine& line : layout.gridLines) {
        QVERIFY(gridBounds.contains(line.p1()) && gridBounds.contains(line.p2()));
    }
}

void BubbleLayoutTest::rangeEndsSitOnThePlotEdges() {
    const BubbleLayout layout =
        layOutBubbleChart(QRect(0, 20, 725, 450), LabelHeight, sevenPixelsPerCharacter, {0, 999},
                          {0, 999}, {98, 102});
    const QRect plot = layout.plotArea;
    QHash<QString, QPoint> centres;
    for (const AxisLabel& label : layout.labels) {
        // The vertical labels run from 98 to 102, so the text "0" can come from the horizontal
        // axis alone and no entry used below overwrites another.
        centres[label.text] = labelRect(label).center();
    }
    QVERIFY(centres.contains("98") && centres.contains("102") && centres.contains("0"));
    // One pixel off is allowed, since a rectangle of even width or height has no middle pixel.
    QVERIFY(qAbs(centres["102"].y() - plot.top()) <= 1);
    QVERIFY(qAbs(centres["98"].y() - plot.bottom()) <= 1);
    QVERIFY(qAbs(centres["0"].x() - plot.left()) <= 1);
    QVERIFY(layout.gridLines.size() == layout.labels.size());
}

void BubbleLayoutTest::plotMovesOnlyForLabelsThatAreDrawn_data() {
    QTest::addColumn<AxisRange>("automatic");
    QTest::addColumn<AxisRange>("horizontal");
    QTest::addColumn<AxisRange>("vertical");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // In a 725-pixel area the plot keeps on the right half the automatic end's label ("999" is 21
    // pixels) and one: 11 pixels; on the left the room of the vertical labels ("500"), their gap
    // and the tick: 8 + 21 + 3 + 4 + 1 = 37.
    const AxisRange agents{0, 999};
    QTest::newRow("automatic") << agents << agents << AxisRange{0, 500} << 37 << 713;
    // The ends fall between ticks, so no label is centred on an edge. The room for half of "999"
    // is kept all the same, and the plot stays put.
    QTest::newRow("panned: the range ends are never labelled")
        << agents << AxisRange{-30.5, 968.5} << AxisRange{0.25, 500.25} << 37 << 713;
    // A label "1,000", 35 pixels wide, would stand near x = 699 and end near 716, inside the
    // area's last pixel 724, so it asks for no more room than the usual 11 pixels.
    QTest::newRow("zoomed near the end")
        << agents << AxisRange{972.35, 1000.6} << AxisRange{0, 500} << 37 << 713;
    // A tick on the range's end: its label, centred on the plot's edge, needs half its width
    // ("1,000,000" is 63 pixels, "-1,000,000,000" 98).
    QTest::newRow("a drawn label at the right end")
        << agents << AxisRange{0, 1e6} << AxisRange{0, 500} << 37 << 724 - 31;
    // Half of 98 is 49, more than the usual 37, and moves the left edge; "0" at the right end
    // needs 3 pixels, less than the 11 kept there.
    QTest::newRow("a drawn label at the left end")
        << agents << AxisRange{-1e9, 0} << AxisRange{0, 500} << 49 << 713;
}

void BubbleLayoutTest::plotMovesOnlyForLabelsThatAreDrawn() {
    QFETCH(AxisRange, automatic);
    QFETCH(AxisRange, horizontal);
    QFETCH(AxisRange, vertical);
    QFETCH(int, left);
    QFETCH(int, right);
    const QRect area(0, 20, 725, 450);
    const BubbleLayout layout = layOutBubbleChart(area, LabelHeight, sevenPixelsPerCharacter,
                                                  automatic, horizontal, vertical);
    QCOMPARE(layout.plotArea.left(), left);
    QCOMPARE(layout.plotArea.right(), right);
    for (const AxisLabel& label : layout.labels) {
        QVERIFY2(area.contains(labelRect(label)), qPrintable(label.text));
    }
}

void BubbleLayoutTest::tinyAreaLeavesAnEmptyPlot() {
    // Vertical labels such as "102" need 37 pixels on the left, more than the 30 there are, so no
    // plot is left and nothing is laid out around it.
    const BubbleLayout layout = layOutBubbleChart(
        QRect(0, 20, 30, 20), LabelHeight, sevenPixelsPerCharacter, {0, 999}, {0, 999}, {98, 102});
    QVERIFY(layout.plotArea.isEmpty());
    QVERIFY(layout.labels.empty());
    QVERIFY(layout.gridLines.empty());
}

QTEST_APPLESS_MAIN(BubbleLayoutTest)
#include "tst_bubble_layout.moc"
