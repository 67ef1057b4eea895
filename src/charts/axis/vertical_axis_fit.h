#pragma once

#include <optional>
#include <span>

#include "charts/axis/axis_range.h"

// The automatic vertical range of a bubble chart: from the lowest bubble bottom (height - radius)
// to the highest bubble top, but never inside the lowest and highest heights that the bubbles had
// at the first fit, so the axis does not shrink once the bubbles have spread. Ends are exact.
class VerticalAxisFit {
public:
    // radii[i] belongs to heights[i]. The first call with any bubbles remembers their extremes.
    AxisRange fit(std::span<const double> heights, std::span<const double> radii);
    // Whether a fit has remembered those extremes, after which fit() changes nothing here.
    bool hasFirstHeights() const { return firstHeights_.has_value(); }

private:
    // The lowest and highest heights of the first fit with bubbles; none before it.
    std::optional<AxisRange> firstHeights_;
};
