#pragma once

#include <QRect>
#include <QSizeF>
#include <vector>

struct PieLayout;

// How far beyond the pie's outline a mark reaches, across and down, connector included, when its
// text is textWidth pixels wide.
QSizeF markReach(int lineHeight, int textWidth);

// The height a column of this many marks needs, the gaps between them and at its ends included.
int markColumnHeight(int lineHeight, int marks);

// Gives every slice of pie a mark inside area: a box with the slice's text, outside the pie, and
// a connector from the pie's outline to the box. Each mark goes where its slice points; marks
// that would come too close to one another are stacked away from the pie, on each side of it in
// the order of their slices, and kept within area. Thin slices straight above or below the pie
// find no room for a stack there: theirs stands beside the pie, its connectors across the face.
// textWidths holds how wide each slice's mark text is, in the order of the slices.
void layOutMarks(PieLayout& pie, const QRect& area, int lineHeight,
                 const std::vector<int>& textWidths);
