#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "charts/axis/axis_range.h"
#include "charts/common/text_width.h"

// A labelled tick: its label and where the label's top left corner goes, in widget pixels.
struct AxisLabel {
    QString text;
    QPoint topLeft;
};

// Where everything but the bubbles goes, in widget pixels; grid lines are relative to the plot
// area's top left corner, since they are drawn into the plot's own picture.
struct BubbleLayout {
    QRect plotArea;
    std::vector<QLine> axisLines;  // both axes and their ticks
    std::vector<QLine> gridLines;
    std::vector<AxisLabel> labels;
};

// Lays out a bubble chart inside `area` (the widget below its title): the plot area with room on
// the left and below for the tick labels of `vertical` and `horizontal`, which are `labelHeight`
// pixels high, the ticks at nice steps, and grid lines at the ticks. At the sides the plot keeps
// the room that the labels of `automaticHorizontal`'s ends take, whichever range is shown, and
// gives up more only to a label that is drawn: so it stays put while a zoom or pan moves the
// ranges' ends.
BubbleLayout layOutBubbleChart(const QRect& area, int labelHeight, const TextWidth& labelWidth,
                               AxisRange automaticHorizontal, AxisRange horizontal,
                               AxisRange vertical);
