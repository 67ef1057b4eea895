#include "charts/pixels/rect_fills.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "charts/pixels/direct_pixels.h"

RectFills::RectFills(QPainter& painter, const QRect& area)
    : painter_(painter), transform_(painter.deviceTransform()) {
    if (painter.opacity() == 1 &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
        !painter.testRenderHint(QPainter::Antialiasing)) {
        pixels_ = DirectPixels(painter, area);
    }
    areaOrigin_ = transform_.mapRect(QRectF(area)).toRect().topLeft();
}

void RectFills::fill(const QRect& rect, const QColor& colour) {
    if (pixels_.isNull() || colour.alpha() != 255) {
        painter_.fillRect(rect, colour);
        return;
    }
    // The painter fills a rectangle of negative size as the one its corners span.
    const QRectF device = transform_.mapRect(QRectF(rect)).normalized().translated(-areaOrigin_);
    const int left = std::max(qRound(device.left()), 0);
    const int top = std::max(qRound(device.top()), 0);
    const int right = std::min(qRound(device.right()), pixels_.width());
    const int bottom = std::min(qRound(device.bottom()), pixels_.height());
    if (left >= right || top >= bottom) {
        return;
    }
    // One row filled and copied down: the library's copy is a good deal faster than a loop of
    // stores the compiler leaves unvectorised.
    const qsizetype stride = pixels_.bytesPerLine();
    uchar* const first = pixels_.bits() + qsizetype(top) * stride + qsizetype(left) * 4;
    auto* const firstRow = reinterpret_cast<QRgb*>(first);
    std::fill(firstRow, firstRow + (right - left), colour.rgba());
    const std::size_t bytes = std::size_t(right - left) * 4;
    for (uchar* line = first + stride; line < first + qsizetype(bottom - top) * stride;
         line += stride) {
        std::memcpy(line, first, bytes);
    }
}
