#pragma once

#include <QPainterPath>
#include <QPen>
#include <QRect>

#include "charts/pixels/pixel_runs.h"

class QPainter;

// Strokes a path that seldom changes, such as the rim of a pie, with an opaque pen and without
// antialiasing. The first time a path is stroked at a device scale, the pixels the painter paints
// for it are kept as runs; later strokes write them straight into the painter's image (see
// DirectPixels). The raster engine takes some twenty nanoseconds for each pixel of a thin line.
//
// Relies on the raster engine's aliased strokes giving the same pixels when the path moves by
// whole device pixels. Gains some 35 to 40 us a pie frame at 725 x 515. Fallback: strokePath,
// wherever the pixels cannot be written straight or the painter is offset by part of a pixel.
class StrokeCache {
public:
    // Paints as painter.strokePath(path, pen) would inside `area`, the whole of which the painter
    // must be painting for the runs to be written straight.
    void stroke(QPainter& painter, const QRect& area, const QPainterPath& path, const QPen& pen);

private:
    // Returns false when the path is too large for a picture of its own.
    bool capture(const QPainterPath& path, const QPen& pen, qreal scale);

    QPainterPath path_;
    QPen pen_;
    qreal scale_ = 0;
    // In device pixels, from where the painter maps the logical origin.
    PixelRuns runs_;
};
