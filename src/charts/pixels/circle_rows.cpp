#include "charts/pixels/circle_rows.h"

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

std::vector<CircleRow> CircleRows(int radius, int outline) {
    const std::int64_t r = std::clamp(radius, 0, MaxCircleRadius);
    const std::size_t thickness = std::size_t(std::clamp(outline, 1, MaxCircleRadius + 1));
    // For whole numbers, dx² + dy² < (r + 1/2)² is dx² + dy² <= r² + r.
    const std::int64_t reach = r * r + r;
    std::vector<CircleRow> rows(std::size_t(r) + 1);
    for (std::int64_t k = 0; k <= r; ++k) {
        rows[std::size_t(k)].outer = int(SquareRootFloor(reach - k * k));
    }
    // Rows towards the centre are never narrower, so the one `thickness` rows away from it decides.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int awayFromCentre = k + thickness < rows.size() ? rows[k + thickness].outer : -1;
        rows[k].inner = std::max(std::min(rows[k].outer - int(thickness), awayFromCentre), -1);
    }
    return rows;
}
