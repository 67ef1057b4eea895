#pragma once

#include <cmath>

#include <QPoint>
#include <QtMath>

#include "charts/pie/pie_layout.h"

// The point of the pie's face at `angle` (degrees counter-clockwise from three o'clock), `share`
// of the way out to the rim; half way is well inside the wedge there.
inline QPoint facePoint(const PieLayout& pie, double angle, double share = 0.5) {
    const double radians = qDegreesToRadians(angle);
    return (pie.centre +
            share * QPointF(pie.radiusX * std::cos(radians), -pie.radiusY * std::sin(radians)))
        .toPoint();
}
