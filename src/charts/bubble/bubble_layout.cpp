#include "charts/bubble/bubble_layout.h"

#include <algorithm>

#include "charts/axis/axis_ticks.h"
#include "charts/axis/value_format.h"
#include "charts/axis/viewport.h"

namespace {

constexpr int Margin = 8;
constexpr int TickLength = 4;
constexpr int LabelGap = 3;

constexpr int HorizontalRounds = 4;

int plotLength(int from, int to) {
    return std::max(to - from + 1, 0);
}

// The columns the label of a horizontal tick takes, centred on it as the layout draws it.
std::pair<int, int> labelSpan(const Viewport& viewport, const TextWidth& labelWidth, double tick) {
    const int x = viewport.toPixel({tick, viewport.vertical().minimum}).toPoint().x();
    const int width = labelWidth(formatValue(tick));
    return {x - width / 2, x - width / 2 + width - 1};
}

}  // namespace

BubbleLayout layOutBubbleChart(const QRect& area, int labelHeight, const TextWidth& labelWidth,
                               AxisRange automaticHorizontal, AxisRange horizontal,
                               AxisRange vertical) {
    const auto valueWidth = [&labelWidth](double value) {
        return double(labelWidth(formatValue(value)));
    };
    const auto labelBandHeight = [labelHeight](double) { return double(labelHeight); };

    // The top and bottom labels are centred on the plot's edges: half of each sticks out.
    const int top = area.top() + std::max(Margin, labelHeight / 2 + 1);
    const int bottom = area.bottom() - Margin - labelHeight - LabelGap - TickLength - 1;
    const int height = plotLength(top, bottom);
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
    // Half the labels of the automatic range's ends would stick out at the sides.
    const int endLabelHalf = int(std::max(valueWidth(automaticHorizontal.minimum),
                                          valueWidth(automaticHorizontal.maximum)) /
                                 2) +
                             1;
    int left =
        area.left() + std::max(Margin + int(widestLabel) + LabelGap + TickLength + 1, endLabelHalf);
    int right = area.right() - std::max(Margin, endLabelHalf);
    BubbleLayout layout;
    std::vector<double> horizontalTicks;
    // The labels at the ends of the horizontal axis are centred on their ticks and may stick out
    // at the sides; the plot narrows for those, which may change the ticks, so it settles in a
    // few rounds.
    for (int round = 0; round < HorizontalRounds; ++round) {
        layout.plotArea = QRect(left, top, plotLength(left, right), height);
        if (layout.plotArea.isEmpty()) {
            return layout;
        }
        viewport.setPlotRect(layout.plotArea);
        horizontalTicks =
            axisTicks(horizontal, viewport.horizontalPixelsPerUnit(), labelHeight, valueWidth);
        if (horizontalTicks.empty()) {
            break;
        }
        const int firstLeft = labelSpan(viewport, labelWidth, horizontalTicks.front()).first;
        const int lastRight = labelSpan(viewport, labelWidth, horizontalTicks.back()).second;
        const int needLeft = left + std::max(0, area.left() - firstLeft);
        const int needRight = right - std::max(0, lastRight - area.right());
        if (needLeft == left && needRight == right) {
            break;
        }
        left = needLeft;
        right = needRight;
    }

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
