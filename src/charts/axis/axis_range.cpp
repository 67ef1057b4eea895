/*
 * Reads both extremes in one pass; empty input returns early, having no element to dereference.
 */
#include "charts/axis/axis_range.h"

#include <algorithm>

AxisRange rangeOf(std::span<const double> values) {
    if (values.empty()) {
        return {};
    }
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    return {*lowest, *highest};
}
