#include "circle_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The largest x with x * x <= value, for value >= 0.
std::int64_t SquareRootFloor(std::int64_t value) {
    auto root = std::int64_t(std::sqrt(double(value)));
    while (root * root > value) {
        --root;
    }
    while ((root + 1) * (root + 1) <= value) {
        ++root;
    }
    return root;
}

}  // namespace

std::vector<CircleRow> CircleRows(int radius) {
    const std::int64_t r = std::clamp(radius, 0, MaxCircleRadius);
    // For whole numbers, dx² + dy² < (r + 1/2)² is dx² + dy² <= r² + r.
    const std::int64_t reach = r * r + r;
    std::vector<CircleRow> rows(std::size_t(r) + 1);
    for (std::int64_t k = 0; k <= r; ++k) {
        rows[std::size_t(k)].outer = int(SquareRootFloor(reach - k * k));
    }
    // A row's neighbour towards the centre is never narrower, so the one away from it decides.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int awayFromCentre = k + 1 < rows.size() ? rows[k + 1].outer : -1;
        rows[k].inner = std::min(rows[k].outer - 1, awayFromCentre);
    }
    return rows;
}
