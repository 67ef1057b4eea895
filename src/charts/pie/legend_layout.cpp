/*
 * Works out where a pie's legend goes and what its rows hold, without painting. Value texts are
 * formatted and measured first, the value column's width follows from them and the slices' total,
 * and frameSize turns that into the frame. layOutLegend and legendRoom share these steps, so for
 * the same arguments the room asked for fits the frame laid out.
 */
#include "charts/pie/legend_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "charts/common/value_format.h"

namespace {
constexpr int Margin = 8;
constexpr int Padding = 4;
constexpr int ColumnGap = 6;
constexpr int SmallestBox = 3;

// A line height of 16 gives a box of 12; one of 5 gives 3, not 1.
int boxSide(int lineHeight) {
    return std::max(SmallestBox, lineHeight - 4);
}

// Each slice's value as its row writes it, and how wide that is.
struct ValueText {
    QString text;
    int width;
};

std::vector<ValueText> valueTexts(const std::vector<PieSlice>& slices, const TextWidth& textWidth) {
    std::vector<ValueText> values;
    values.reserve(slices.size());
    for (const PieSlice& slice : slices) {
        QString text = formatValue(slice.value);
        // Measured before the text is moved into the list.
        const int width = textWidth(text);
        values.push_back({std::move(text), width});
    }
    return values;
}

// Digits may differ in width in a proportional font, so each is measured; on a tie the lower digit
// stays.
QChar widestDigit(const TextWidth& textWidth) {
    static const std::array<QString, 10> Digits{
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9")};
    std::size_t widest = 0;
    int widestWidth = textWidth(Digits[0]);
    for (std::size_t digit = 1; digit < Digits.size(); ++digit) {
        const int width = textWidth(Digits[digit]);
        if (width > widestWidth) {
            widest = digit;
            widestWidth = width;
        }
    }
    return Digits[widest].front();
}

// No slice of non-negative values exceeds their total, so none shows more digits or more
// thousands separators than the total does: the total with every digit as wide as the widest
// digit is as wide as any value can be while the total stays.
int widestValueWidth(const std::vector<PieSlice>& slices, const std::vector<ValueText>& values,
                     const TextWidth& textWidth) {
    double total = 0;
    for (const PieSlice& slice : slices) {
        if (std::isfinite(slice.value) && slice.value > 0) {
            total += slice.value;
        }
    }
    // The present texts count too, since the total below loses its fraction: 0.5 and 0.25 give
    // "0", narrower than "0.25".
    int widest = 0;
    for (const ValueText& value : values) {
        widest = std::max(widest, value.width);
    }
    // Finite values can still add up to infinity, which has no digits to widen.
    if (!std::isfinite(total)) {
        return widest;
    }
    const QChar digit = widestDigit(textWidth);
    // A total of 1234.5 becomes "1,234", and "8,888" if 8 is the widest digit.
    QString longest = formatValue(std::floor(total));
    for (QChar& character : longest) {
        if (character.isDigit()) {
            character = digit;
        }
    }
    return std::max(widest, textWidth(longest));
}

QSize frameSize(int lineHeight, int valueWidth, int labelWidth, int rows) {
    return {2 * Padding + boxSide(lineHeight) + ColumnGap + valueWidth + ColumnGap + labelWidth,
            2 * Padding + lineHeight * rows};
}
}  // namespace

LegendLayout layOutLegend(const QRect& area, int lineHeight, const TextWidth& textWidth,
                          const std::vector<PieSlice>& slices, int labelWidth) {
    LegendLayout legend;
    if (slices.empty()) {
        return legend;
    }
    std::vector<ValueText> values = valueTexts(slices, textWidth);
    const int valueWidth = widestValueWidth(slices, values, textWidth);
    const QSize size = frameSize(lineHeight, valueWidth, labelWidth, int(slices.size()));
    // A frame taller than the area starts at its top and runs over the bottom, so the first rows
    // stay in view.
    const int top = std::max(area.top(), area.top() + (area.height() - size.height()) / 2);
    // QRect::right() is the last column inside, hence the 1: an area of columns 0 to 199 and a
    // frame 112 wide give columns 80 to 191, with 8 free.
    legend.frame = QRect(QPoint(area.right() + 1 - Margin - size.width(), top), size);

    const int side = boxSide(lineHeight);
    const int boxLeft = legend.frame.left() + Padding;
    const int valueRight = boxLeft + side + ColumnGap + valueWidth;
    const int labelLeft = valueRight + ColumnGap;
    legend.rows.reserve(slices.size());
    int rowTop = legend.frame.top() + Padding;
    for (std::size_t index = 0; index < slices.size(); ++index) {
        // Not const, as the row takes the text over; the width is a separate number and stays
        // usable after that.
        ValueText& value = values[index];
        legend.rows.push_back({
            QRect(boxLeft, rowTop + (lineHeight - side) / 2, side, side),
            slices[index].colour,
            std::move(value.text),
            QRect(valueRight - value.width, rowTop, value.width, lineHeight),
            slices[index].label,
            QPoint(labelLeft, rowTop),
        });
        rowTop += lineHeight;
    }
    return legend;
}

QSize legendRoom(int lineHeight, const TextWidth& textWidth, const std::vector<PieSlice>& slices,
                 int labelWidth) {
    // A default QSize is -1 by -1, not 0 by 0, which matters to a caller that adds it up.
    if (slices.empty()) {
        return {};
    }
    // The margin counts once across, for the right edge only, and twice down: a frame of 112 by 40
    // needs 120 by 56.
    return frameSize(lineHeight, widestValueWidth(slices, valueTexts(slices, textWidth), textWidth),
                     labelWidth, int(slices.size())) +
           QSize(Margin, 2 * Margin);
}
