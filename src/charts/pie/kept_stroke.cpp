/*
 * Paints a stroke by filling a remembered set of device pixels. stroke() checks the painter first:
 * where whole pixels cannot be relied on it strokes directly and leaves the kept region alone,
 * otherwise it calls keep() if scale, pen or path differ from the last ones, then fills. A change
 * of position alone reuses the region.
 */
#include "charts/pie/kept_stroke.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

bool isWhole(qreal value) {
    return value == std::floor(value);
}

// Whether the painter maps logical pixels onto device pixels by a scale and a move by whole device
// pixels, and strokes in whole pixels of the pen's colour.
bool keepsWholePixels(const QPainter& painter, const QPen& pen) {
    const QTransform& device = painter.deviceTransform();
    // One scale is all that is kept, so both axes must share it; a positive one rules out
    // mirroring.
    return device.type() <= QTransform::TxScale &&
           device.m11() == device.m22() && device.m11() > 0 && isWhole(device.dx()) &&
           isWhole(device.dy()) && pen.style() == Qt::SolidLine &&
           pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255 &&
           !painter.testRenderHint(QPainter::Antialiasing) && painter.opacity() == 1 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

}  // namespace

void KeptStroke::stroke(QPainter& painter, const QPainterPath& path, const QPen& pen) {
    if (!keepsWholePixels(painter, pen)) {
        painter.strokePath(path, pen);
        return;
    }
    const QTransform device = painter.deviceTransform();
    // scale_ starts at 0 and m11() is above 0 here, so the first call fills the region.
    if (device.m11() != scale_ || pen != pen_ || path != path_) {
        keep(painter, path, pen);
    }
    painter.save();
    // Logical pixels as device pixels, from the same origin.
    painter.setWorldTransform(QTransform::fromTranslate(device.dx(), device.dy()) *
                              device.inverted() * painter.worldTransform());
    // The device transform is now a bare move to the origin, which puts the region's coordinates
    // on device pixels; a clip already set still limits the fill.
    painter.setClipRegion(pixels_, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.fillRect(pixels_.boundingRect(), pen.color());
    painter.restore();
}

void KeptStroke::keep(const QPainter& painter, const QPainterPath& path, const QPen& pen) {
    const QTransform device = painter.deviceTransform();
    const QPoint origin(int(device.dx()), int(device.dy()));
    const qreal reach = std::max(pen.widthF(), 1.0) + 1;
    const QRect bounds =
        device.mapRect(path.controlPointRect().adjusted(-reach, -reach, reach, reach))
            .toAlignedRect();
    QImage stroked(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    stroked.fill(Qt::transparent);
    QPainter onImage(&stroked);
    onImage.setTransform(device * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
    onImage.strokePath(path, pen);
    onImage.end();
    pixels_ = QRegion(QBitmap::fromImage(stroked.createAlphaMask()));
    // With bounds starting at 40 and the origin at 30, image column 5 is device column 45 and is
    // kept as 15.
    pixels_.translate(bounds.topLeft() - origin);
    path_ = path;
    pen_ = pen;
    scale_ = device.m11();
}
