#pragma once

#include <vector>

// One row of a circle around a centre pixel: it covers `outer` pixels either side of the centre
// column, of which `inner` either side are fill and the rest outline; `inner` is -1 when the
// whole row is outline.
struct CircleRow {
    int outer;
    int inner;
    auto operator<=>(const CircleRow&) const = default;
};

// Element j serves the rows first + j above and below the centre, for first + j = first .. last
// within 0 .. radius (radius below 0 counts as 0). A pixel is in the circle when its centre lies
// closer than radius + 1/2 to the circle's centre, and is outline when a pixel at most `outline`
// steps away along its row or column is not in the circle: the outline is that many pixels thick
// (at least one).
std::vector<CircleRow> circleRows(int radius, int outline, int first, int last);

// All the rows of the circle, 0 .. radius.
std::vector<CircleRow> circleRows(int radius, int outline = 1);
