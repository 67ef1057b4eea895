#pragma once

#include <QPoint>
#include <QRect>
#include <algorithm>

// The pixels from one corner to the opposite one, both included. (QRect::normalized() would leave
// out the far row and column of a rectangle whose corners are given the wrong way round.)
inline QRect rectBetween(QPoint corner, QPoint opposite) {
    return {QPoint(std::min(corner.x(), opposite.x()), std::min(corner.y(), opposite.y())),
            QPoint(std::max(corner.x(), opposite.x()), std::max(corner.y(), opposite.y()))};
}
