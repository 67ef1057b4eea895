/*
 * Keeps the runs of a single stroke, replaced whenever the path, pen or scale differs from the
 * last captured. Moving the painter by whole device pixels needs no new capture, since the origin
 * is added only when the runs are written.
 */
#include "charts/pixels/stroke_cache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "charts/pixels/direct_pixels.h"

void StrokeCache::stroke(QPainter& painter, const QRect& area, const QPainterPath& path,
                         const QPen& pen) {
    QImage pixels = strokePixels(painter, area, pen);
    const std::optional<QPoint> origin = wholeDeviceOrigin(painter, area);
    if (pixels.isNull() || !origin) {
        painter.strokePath(path, pen);
        return;
    }
    const qreal scale = painter.deviceTransform().m11();
    if ((path != path_ || pen != pen_ || scale != scale_) && !capture(path, pen, scale)) {
        painter.strokePath(path, pen);
        return;
    }
    runs_.write(pixels, *origin, pen.color().rgb());
}

// Strokes the path into an image of its own, shifted by whole device pixels, which leaves the
// pixels the same, and keeps the runs of the pen's colour.
bool StrokeCache::capture(const QPainterPath& path, const QPen& pen, qreal scale) {
    // Emptied before anything can fail, so that the old path is not taken as still cached once its
    // runs are gone.
    path_.clear();
    runs_.clear();
    const int margin = int(std::ceil(pen.widthF() * scale)) + 2;
    const QRect bounds = QTransform::fromScale(scale, scale)
                             .mapRect(path.controlPointRect())
                             .toAlignedRect()
                             .adjusted(-margin, -margin, margin, margin);
    QImage image(bounds.size(), QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    const QRgb colour = pen.color().rgb();
    // The background must differ from the pen's colour, or whole rows would count as stroke.
    image.fill(colour == qRgb(255, 255, 255) ? Qt::black : Qt::white);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        // The image's pixel ratio multiplies this shift by the scale again: a left edge of -7 at
        // scale 2 moves 3.5 logical units, a whole 7 pixels.
        painter.translate(-bounds.left() / scale, -bounds.top() / scale);
        painter.strokePath(path, pen);
    }
    for (int y = 0; y < image.height(); ++y) {
        runs_.appendRow(image, y, 0, image.width() - 1, colour, bounds.topLeft());
    }
    path_ = path;
    pen_ = pen;
    scale_ = scale;
    return true;
}
