#include "charts/bubble/bubble_layout.h"

#include <algorithm>
#include <deque>

#include "charts/axis/axis_ticks.h"
#include "charts/common/value_format.h"
#include "charts/axis/viewport.h"

namespace {

constexpr int Margin = 8;
constexpr int TickLength = 4;
constexpr int LabelGap = 3;

constexpr int HorizontalRounds = 4;

int plotLength(int from, int to) {
    return std::max(to - from + 1, 0);
}

// Each value's label and its width, made once a layout: the fitting below asks for the same few
// values again and again.
class ValueLabels {
public:
    struct Label {
        double value;
        QString text;
        int width;
    };

    explicit ValueLabels(const TextWidth& width) : width_(width) {}

    const Label& of(double value) {
        const auto found =
            std::find_if(labels_.begin(), labels_.end(),
                         [value](const Label& label) { return label.value == value; });
        if (found != labels_.end()) {
            return *found;
        }
        QString text = formatValue(value);
        const int width = width_(text);
        return labels_.emplace_back(Label{value, std::move(text), width});
    }

private:
    const TextWidth& width_;
    std::deque<Label> labels_;  // which keeps each where it is
};

// The columns the label of a horizontal tick takes, centred on it as the layout draws it.
std::pair<int, int> labelSpan(const Viewport& viewport, ValueLabels& labels, double tick) {
    const int x = viewport.toPixel({tick, viewport.vertical().minimum}).toPoint().x();
    const int width = labels.of(tick).width;
    return {x - width / 2, x - width / 2 + width - 1};
}

}  // namespace

BubbleLayout layOutBubbleChart(const QRect& area, int labelHeight, const TextWidth& labelWidth,
                               AxisRange automaticHorizontal, AxisRange horizontal,
                               AxisRange vertical) {
    ValueLabels labels(labelWidth);
    const auto valueWidth = [&labels](double value) { return double(labels.of(value).width); };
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
        const int firstLeft = labelSpan(viewport, labels, horizontalTicks.front()).first;
        const int lastRight = labelSpan(viewport, labels, horizontalTicks.back()).second;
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
        const ValueLabels::Label& label = labels.of(tick);
        layout.axisLines.emplace_back(axisX - TickLength, y, axisX, y);
        layout.gridLines.emplace_back(0, y - plot.top(), plot.width() - 1, y - plot.top());
        const int textLeft = axisX - TickLength - LabelGap - label.width;
        layout.labels.push_back({label.text, {textLeft, y - labelHeight / 2}});
    }
    for (const double tick : horizontalTicks) {
        const int x = viewport.toPixel({tick, vertical.minimum}).toPoint().x();
        const ValueLabels::Label& label = labels.of(tick);
        layout.axisLines.emplace_back(x, axisY, x, axisY + TickLength);
        layout.gridLines.emplace_back(x - plot.left(), 0, x - plot.left(), plot.height() - 1);
        const int textLeft = x - label.width / 2;
        layout.labels.push_back({label.text, {textLeft, axisY + TickLength + LabelGap}});
    }
    return layout;
}
