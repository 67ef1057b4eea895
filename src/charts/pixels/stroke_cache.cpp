#include "charts/pixels/stroke_cache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "charts/pixels/direct_pixels.h"

void StrokeCache::stroke(QPainter& painter, const QRect& area, const QPainterPath& path,
                         const QPen& pen) {
    QImage pixels = pen.color().alpha() == 255 && !painter.testRenderHint(QPainter::Antialiasing)
                        ? DirectPixels(painter, area)
                        : QImage();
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
    const QRgb colour = pen.color().rgb();
    const int dx = origin->x();
    const int dy = origin->y();
    for (const Run& run : runs_) {
        const int y = run.y + dy;
        const int left = std::max(run.left + dx, 0);
        const int right = std::min(run.right + dx, pixels.width() - 1);
        if (y >= 0 && y < pixels.height() && left <= right) {
            auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            std::fill(line + left, line + right + 1, colour);
        }
    }
}

// Strokes the path into an image of its own, shifted by whole device pixels, which leaves the
// pixels the same, and keeps the runs of the pen's colour.
bool StrokeCache::capture(const QPainterPath& path, const QPen& pen, qreal scale) {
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
    image.fill(colour == qRgb(255, 255, 255) ? Qt::black : Qt::white);
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        painter.translate(-bounds.left() / scale, -bounds.top() / scale);
        painter.strokePath(path, pen);
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (line[x] != colour) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < image.width() && line[x] == colour) {
                ++x;
            }
            runs_.push_back({y + bounds.top(), left + bounds.left(), x - 1 + bounds.left()});
        }
    }
    path_ = path;
    pen_ = pen;
    scale_ = scale;
    return true;
}
