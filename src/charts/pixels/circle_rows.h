#pragma once

#include <vector>

// Larger radii are drawn at this one: its circle already runs nearly straight across any screen.
inline constexpr int MaxCircleRadius = 1 << 18;

// One row of a circle around a centre pixel: it covers `outer` pixels either side of the centre
// column, of which `inner` either side are fill and the rest outline; `inner` is -1 when the
// whole row is outline.
struct CircleRow {
    int outer;
    int inner;
    bool operator==(const CircleRow&) const = default;
};

// Element k serves the rows k above and below the centre, k = 0 .. radius (clamped to
// 0 .. MaxCircleRadius). A pixel is in the circle when its centre lies closer than radius + 1/2 to
// the circle's centre, and is outline when a pixel at most `outline` steps away along its row or
// column is not in the circle: the outline is that many pixels thick (at least one).
std::vector<CircleRow> CircleRows(int radius, int outline = 1);
