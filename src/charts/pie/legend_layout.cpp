#include "charts/pie/legend_layout.h"

#include <algorithm>

#include "charts/axis/value_format.h"
#include "charts/common/text_cache.h"
#include "charts/pie/pie_series.h"

namespace {
constexpr int Margin = 8;
constexpr int Padding = 4;
constexpr int ColumnGap = 6;
constexpr int SmallestBox = 3;
}  // namespace

LegendLayout LayoutLegend(const PieSeries& series, const QRect& area, TextCache& texts) {
    LegendLayout legend;
    if (series.count() == 0) {
        return legend;
    }
    std::vector<QString> values;
    std::vector<int> valueWidths;
    values.reserve(std::size_t(series.count()));
    valueWidths.reserve(std::size_t(series.count()));
    int labelWidth = 0;
    for (int index = 0; index < series.count(); ++index) {
        values.push_back(formatValue(series.value(index)));
        valueWidths.push_back(texts.width(values.back()));
        labelWidth = std::max(labelWidth, texts.width(series.label(index)));
    }
    const int valueWidth = *std::max_element(valueWidths.begin(), valueWidths.end());

    const int rowHeight = texts.lineHeight();
    const int boxSide = std::max(SmallestBox, rowHeight - 4);
    const int width = 2 * Padding + boxSide + ColumnGap + valueWidth + ColumnGap + labelWidth;
    const int height = 2 * Padding + rowHeight * series.count();
    const int top = std::max(area.top(), area.top() + (area.height() - height) / 2);
    legend.frame = QRect(area.right() + 1 - Margin - width, top, width, height);

    const int boxLeft = legend.frame.left() + Padding;
    const int valueRight = boxLeft + boxSide + ColumnGap + valueWidth;
    const int labelLeft = valueRight + ColumnGap;
    legend.rows.reserve(values.size());
    for (int index = 0; index < series.count(); ++index) {
        const int rowTop = legend.frame.top() + Padding + rowHeight * index;
        const int textWidth = valueWidths[std::size_t(index)];
        legend.rows.push_back({
            QRect(boxLeft, rowTop + (rowHeight - boxSide) / 2, boxSide, boxSide),
            series.colour(index),
            values[std::size_t(index)],
            QRect(valueRight - textWidth, rowTop, textWidth, rowHeight),
            series.label(index),
            QPoint(labelLeft, rowTop),
        });
    }
    return legend;
}
