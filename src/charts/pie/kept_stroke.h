#pragma once

#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRegion>

class QPainter;

// Strokes a path that seldom changes, such as the pie's outline, with an opaque pen and without
// antialiasing. The device pixels the painter's own stroke covers are kept as a region, and a
// later stroke of the same path with the same pen at the same scale fills that region, which
// costs the raster engine a third of stroking the path again. It relies on the engine stroking a
// path moved by whole device pixels as the same pixels moved; elsewhere (a painter whose origin
// lies off a whole device pixel, a rotation, a translucent pen, antialiasing) it strokes.
class KeptStroke {
public:
    // Paints as painter.strokePath(path, pen) would.
    void stroke(QPainter& painter, const QPainterPath& path, const QPen& pen);

private:
    void keep(const QPainter& painter, const QPainterPath& path, const QPen& pen);

    QPainterPath path_;
    QPen pen_;
    qreal scale_ = 0;
    // In device pixels from where the painter maps the logical origin.
    QRegion pixels_;
};
