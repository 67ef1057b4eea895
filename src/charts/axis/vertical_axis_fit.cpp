/*
 * Widens the remembered first heights to hold the current bubbles, so a result with bubbles always
 * contains that first range.
 */
#include "charts/axis/vertical_axis_fit.h"

#include <algorithm>

AxisRange VerticalAxisFit::fit(std::span<const double> heights, std::span<const double> radii) {
    const std::size_t count = std::min(heights.size(), radii.size());
    if (count == 0) {
        return firstHeights_.value_or(AxisRange{});
    }
    if (!firstHeights_) {
        firstHeights_ = rangeOf(heights.first(count));
    }
    // Working on a copy leaves firstHeights_ alone: from 2 .. 5, a bubble at 9 of radius 1 gives 2
    // .. 10 for this call only.
    AxisRange range = *firstHeights_;
    for (std::size_t i = 0; i < count; ++i) {
        // The chart draws a negative radius as none.
        const double radius = std::max(0.0, radii[i]);
        range.minimum = std::min(range.minimum, heights[i] - radius);
        range.maximum = std::max(range.maximum, heights[i] + radius);
    }
    return range;
}
