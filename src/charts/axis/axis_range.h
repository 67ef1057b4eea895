#pragma once

#include <span>

// The values an axis spans, from its lower to its upper end.
struct AxisRange {
    double minimum = 0;
    double maximum = 0;

    double span() const { return maximum - minimum; }
    bool operator==(const AxisRange&) const = default;
};

// From the smallest to the largest of `values`, exactly; 0 .. 0 when there are none.
AxisRange rangeOf(std::span<const double> values);
