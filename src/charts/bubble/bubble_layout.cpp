#include "charts/bubble/bubble_layout.h"

#include <algorithm>

#include "charts/axis/axis_ticks.h"
#include "charts/axis/value_format.h"
#include "charts/axis/viewport.h"

namespace {

constexpr int Margin = 8;
constexpr int TickLength = 4;
constexpr int LabelGap = 3;

int PlotLength(int from, int to) {
    return std::max(to - from + 1, 0);
}

}  // namespace

BubbleLayout LayOutBubbleChart(const QRect& area, int labelHeight, const LabelWidth& labelWidth,
                               AxisRange horizontal, AxisRange vertical) {
    const auto valueWidth = [&labelWidth](double value) {
        return double(labelWidth(formatValue(value)));
    };
    const auto labelBandHeight = [labelHeight](double) { return double(labelHeight); };

    // The top and bottom labels are centred on the plot's edges: half of each sticks out.
    const int top = area.top() + std::max(Margin, labelHeight / 2 + 1);
    const int bottom = area.bottom() - Margin - labelHeight - LabelGap - TickLength - 1;
    const int height = PlotLength(top, bottom);
    // The vertical scale does not depend on the width, which waits for the vertical labels.
    Viewport viewport;
    viewport.setAutomaticRanges(horizontal, vertical);
    viewport.setPlotRect(QRect(area.left(), top, area.width(), height));
    const std::vector<double> verticalTicks =
        axisTicks(vertical, viewport.verticalPixelsPerUnit(), labelHeight, labelBandHeight);

    double widestLabel = 0;
    for (const double tick : verticalTicks) {
        widestLabel = std::max(widestLabel, valueWidth(tick));
    }
    // Half the labels at the ends of the horizontal axis stick out at the sides.
    const int endLabelHalf =
        int(std::max(valueWidth(horizontal.minimum), valueWidth(horizontal.maximum)) / 2) + 1;
    const int left =
        area.left() + std::max(Margin + int(widestLabel) + LabelGap + TickLength + 1, endLabelHalf);
    const int right = area.right() - std::max(Margin, endLabelHalf);

    BubbleLayout layout;
    layout.plotArea = QRect(left, top, PlotLength(left, right), height);
    if (layout.plotArea.isEmpty()) {
        return layout;
    }
    viewport.setPlotRect(layout.plotArea);
    const std::vector<double> horizontalTicks =
        axisTicks(horizontal, viewport.horizontalPixelsPerUnit(), labelHeight, valueWidth);

    const QRect& plot = layout.plotArea;
    const int axisX = plot.left() - 1;
    const int axisY = plot.bottom() + 1;
    layout.axisLines.emplace_back(axisX, plot.top(), axisX, axisY);
    layout.axisLines.emplace_back(axisX, axisY, plot.right(), axisY);
    for (const double tick : verticalTicks) {
        const int y = viewport.toPixel({horizontal.minimum, tick}).toPoint().y();
        const QString text = formatValue(tick);
        layout.axisLines.emplace_back(axisX - TickLength, y, axisX, y);
        layout.gridLines.emplace_back(0, y - plot.top(), plot.width() - 1, y - plot.top());
        const int textLeft = axisX - TickLength - LabelGap - labelWidth(text);
        layout.labels.push_back({text, {textLeft, y - labelHeight / 2}});
    }
    for (const double tick : horizontalTicks) {
        const int x = viewport.toPixel({tick, vertical.minimum}).toPoint().x();
        const QString text = formatValue(tick);
        layout.axisLines.emplace_back(x, axisY, x, axisY + TickLength);
        layout.gridLines.emplace_back(x - plot.left(), 0, x - plot.left(), plot.height() - 1);
        const int textLeft = x - labelWidth(text) / 2;
        layout.labels.push_back({text, {textLeft, axisY + TickLength + LabelGap}});
    }
    return layout;
}
