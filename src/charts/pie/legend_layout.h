#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "charts/common/text_width.h"
#include "charts/pie/pie_slice.h"

// One legend row: the colour box, the value right-aligned in its column, then the label.
struct LegendRow {
    QRect box;
    QColor colour;
    QString valueText;
    QRect valueRect;  // as wide as the text; the rows share its right edge
    QString labelText;
    QPoint labelPosition;  // top left of the label text
};

struct LegendLayout {
    QRect frame;  // empty when there are no slices
    std::vector<LegendRow> rows;
};

// The legend against the right edge of area, vertically centred, one row per slice spaced by the
// line height. The value column is as wide as the widest value the slices can show while their
// total stays the same, so the legend keeps its width while the values move between them. The
// label column is `labelWidth` wide, the widest label's width, which the caller has measured.
LegendLayout layOutLegend(const QRect& area, int lineHeight, const TextWidth& textWidth,
                          const std::vector<PieSlice>& slices, int labelWidth);

// The legend's frame with the margin it keeps from the area's edge.
QSize legendRoom(int lineHeight, const TextWidth& textWidth, const std::vector<PieSlice>& slices,
                 int labelWidth);
