#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

class PieSeries;
class TextCache;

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

// The legend of the series against the right edge of area, vertically centred, one row per slice
// spaced by the font height.
LegendLayout LayoutLegend(const PieSeries& series, const QRect& area, TextCache& texts);
