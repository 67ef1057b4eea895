#include "charts/pie/legend_layout.h"

#include <algorithm>
#include <cmath>

#include "charts/axis/value_format.h"

namespace {
constexpr int Margin = 8;
constexpr int Padding = 4;
constexpr int ColumnGap = 6;
constexpr int SmallestBox = 3;

int boxSide(int lineHeight) {
    return std::max(SmallestBox, lineHeight - 4);
}

// No slice of non-negative values exceeds their total, so none shows more digits or more
// thousands separators than the total does: the total with every digit as wide as the widest
// digit is as wide as any value can be while the total stays.
int widestValueWidth(const std::vector<PieSlice>& slices, const TextWidth& textWidth) {
    double total = 0;
    int widest = 0;
    for (const PieSlice& slice : slices) {
        if (std::isfinite(slice.value) && slice.value > 0) {
            total += slice.value;
        }
        widest = std::max(widest, textWidth(formatValue(slice.value)));
    }
    if (!std::isfinite(total)) {
        return widest;
    }
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (textWidth(QString(QLatin1Char(digit))) > textWidth(QString(widestDigit))) {
            widestDigit = QLatin1Char(digit);
        }
    }
    QString longest = formatValue(std::floor(total));
    for (QChar& character : longest) {
        if (character.isDigit()) {
            character = widestDigit;
        }
    }
    return std::max(widest, textWidth(longest));
}

int widestLabelWidth(const std::vector<PieSlice>& slices, const TextWidth& textWidth) {
    int widest = 0;
    for (const PieSlice& slice : slices) {
        widest = std::max(widest, textWidth(slice.label));
    }
    return widest;
}

QSize frameSize(int lineHeight, int valueWidth, int labelWidth, int rows) {
    return {2 * Padding + boxSide(lineHeight) + ColumnGap + valueWidth + ColumnGap + labelWidth,
            2 * Padding + lineHeight * rows};
}
}  // namespace

LegendLayout layOutLegend(const QRect& area, int lineHeight, const TextWidth& textWidth,
                          const std::vector<PieSlice>& slices) {
    LegendLayout legend;
    if (slices.empty()) {
        return legend;
    }
    const int valueWidth = widestValueWidth(slices, textWidth);
    const QSize size =
        frameSize(lineHeight, valueWidth, widestLabelWidth(slices, textWidth), int(slices.size()));
    const int top = std::max(area.top(), area.top() + (area.height() - size.height()) / 2);
    legend.frame = QRect(QPoint(area.right() + 1 - Margin - size.width(), top), size);

    const int side = boxSide(lineHeight);
    const int boxLeft = legend.frame.left() + Padding;
    const int valueRight = boxLeft + side + ColumnGap + valueWidth;
    const int labelLeft = valueRight + ColumnGap;
    legend.rows.reserve(slices.size());
    int rowTop = legend.frame.top() + Padding;
    for (const PieSlice& slice : slices) {
        QString valueText = formatValue(slice.value);
        const int textWidthNow = textWidth(valueText);
        legend.rows.push_back({
            QRect(boxLeft, rowTop + (lineHeight - side) / 2, side, side),
            slice.colour,
            std::move(valueText),
            QRect(valueRight - textWidthNow, rowTop, textWidthNow, lineHeight),
            slice.label,
            QPoint(labelLeft, rowTop),
        });
        rowTop += lineHeight;
    }
    return legend;
}

QSize legendRoom(int lineHeight, const TextWidth& textWidth, const std::vector<PieSlice>& slices) {
    if (slices.empty()) {
        return {};
    }
    return frameSize(lineHeight, widestValueWidth(slices, textWidth),
                     widestLabelWidth(slices, textWidth), int(slices.size())) +
           QSize(Margin, 2 * Margin);
}
