#include "charts/bubble/circle_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The largest x with x * x <= value, for 0 <= value < 2^63 - 2^32.
std::int64_t squareRootFloor(std::int64_t value) {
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

std::vector<CircleRow> circleRows(int radius, int outline, int first, int last) {
    const std::int64_t r = std::max(radius, 0);
    const std::int64_t from = std::clamp<std::int64_t>(first, 0, r);
    const std::int64_t to = std::clamp<std::int64_t>(last, from, r);
    const std::int64_t thickness = std::clamp<std::int64_t>(outline, 1, r + 1);
    // For whole numbers, dx² + dy² < (r + 1/2)² is dx² + dy² <= r² + r, below 2^62 for any int r.
    const std::int64_t reach = r * r + r;
    const auto outerAt = [&](std::int64_t k) {
        return k > r ? -1 : int(squareRootFloor(reach - k * k));
    };
    std::vector<CircleRow> rows(std::size_t(to - from + 1));
    for (std::int64_t k = from; k <= to; ++k) {
        // Rows towards the centre are never narrower, so the one `thickness` rows away from it
        // decides.
        const int outer = outerAt(k);
        const int inner = std::max<std::int64_t>(
            std::min<std::int64_t>(outer - thickness, outerAt(k + thickness)), -1);
        rows[std::size_t(k - from)] = {outer, int(inner)};
    }
    return rows;
}

std::vector<CircleRow> circleRows(int radius, int outline) {
    return circleRows(radius, outline, 0, radius);
}
