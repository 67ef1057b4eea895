/*
 * Reads a painter's transform, clip and pen to tell whether a picture can be written or copied to
 * whole device pixels. DirectPixels gives access to the image's own memory, while the other
 * functions check alignment and blending. None of them changes the painter, and a refusal comes
 * back as a null image, nullopt, 0 or false, which callers must test.
 */
#include "charts/common/direct_pixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

bool isOpaque32Bit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Whether the paint event repaints every pixel of `pixels`; an empty clip stands for all of them.
bool repaintsAll(const QRegion& clip, const QRect& pixels) {
    if (clip.isEmpty()) {
        return true;
    }
    // Most paint events clip to one rectangle, which needs no region to be built.
    if (clip.rectCount() == 1) {
        return clip.boundingRect().contains(pixels);
    }
    // Several rectangles can cover the pixels together though none does alone.
    return QRegion(pixels).subtracted(clip).isEmpty();
}

}  // namespace

QImage DirectPixels(QPainter& painter, const QRect& rect) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        engine->paintDevice()->devType() != QInternal::Image) {
        return {};
    }
    auto& image = *static_cast<QImage*>(engine->paintDevice());
    const QTransform transform = painter.deviceTransform();
    // bits() detaches an image that shares its data, which would give it new memory in the middle
    // of painting.
    if (!isOpaque32Bit(image.format()) || !image.isDetached() ||
        transform.type() > QTransform::TxScale || transform.m11() != transform.m22() ||
        transform.m11() <= 0) {
        return {};
    }
    const QRect pixels = transform.mapRect(QRectF(rect)).toRect();
    if (pixels.isEmpty() || !image.rect().contains(pixels) ||
        !repaintsAll(engine->systemClip(), pixels)) {
        return {};
    }
    // The full image's stride steps from row to row: at 400 bytes a line, pixels starting at (10,
    // 2) begin at byte 2 * 400 + 10 * 4 = 840. The returned image does not own this memory.
    QImage shared(image.bits() + pixels.top() * image.bytesPerLine() + pixels.left() * 4,
                  pixels.width(), pixels.height(), image.bytesPerLine(), image.format());
    shared.setDevicePixelRatio(transform.m11());
    return shared;
}

std::optional<QPoint> wholeDeviceOrigin(const QPainter& painter, const QRect& rect) {
    const QTransform transform = painter.deviceTransform();
    // The corner is rounded, so only a fractional translation makes the result fractional. Scale
    // 2, translation 10 and a rect at x = 3 give 10 - 16 = -6.
    const QPointF origin = QPointF(transform.dx(), transform.dy()) -
                           transform.mapRect(QRectF(rect)).toRect().topLeft();
    if (origin.x() != std::floor(origin.x()) || origin.y() != std::floor(origin.y())) {
        return std::nullopt;
    }
    return origin.toPoint();
}

qreal wholePixelRatio(const QPainter& painter, const QRect& rect) {
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22() ||
        device.m11() <= 0) {
        return 0;
    }
    const auto isWhole = [](QPointF point) {
        return point.x() == std::floor(point.x()) && point.y() == std::floor(point.y());
    };
    const QPointF corner = device.map(QPointF(rect.topLeft()));
    // QRect::bottomRight() lies one pixel inside the far edge, so the size is added instead. From
    // the origin at ratio 1.5, a width of 4 ends at 6 and passes; a width of 3 ends at 4.5 and
    // gives 0.
    const QPointF opposite = device.map(QPointF(rect.topLeft() + QPoint(rect.width(), rect.height())));
    return isWhole(corner) && isWhole(opposite) ? device.m11() : 0;
}

bool paintsPlainly(const QPainter& painter) {
    const QPen& pen = painter.pen();
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
           painter.opacity() == 1 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}
