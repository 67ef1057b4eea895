/*
 * Rebuilds a painter path from the flat point list.
 */
#include "charts/common/polylines.h"

QPainterPath Polylines::path() const {
    QPainterPath path;
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        path.moveTo(points[start]);
        for (std::size_t index = start + 1; index < end; ++index) {
            path.lineTo(points[index]);
        }
        // Ends 2 and 5 give points 0-1 and 2-4.
        start = end;
    }
    return path;
}
