#pragma once

#include <QPainterPath>
#include <QPointF>
#include <cstddef>
#include <vector>

// Open polylines of straight lines, such as a pie's cuts or its marks' connectors, kept as plain
// points: a frame's lines are neither built as a QPainterPath nor taken apart again to be
// stroked.
struct Polylines {
    std::vector<QPointF> points;
    // Where each polyline's points end, one after another.
    std::vector<std::size_t> ends;

    // Starts a polyline at the point.
    void moveTo(QPointF point) {
        points.push_back(point);
        ends.push_back(points.size());
    }
    // Goes on from the last polyline's last point; there must be one.
    void lineTo(QPointF point) {
        points.push_back(point);
        ends.back() = points.size();
    }
    // Keeps the room for the next lines.
    void clear() {
        points.clear();
        ends.clear();
    }
    // As moveTo and lineTo on a QPainterPath would have made it.
    QPainterPath path() const;
};
