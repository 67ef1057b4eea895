/*
 * Turns each line into the logical rectangle between its ends and sends the whole batch one way.
 * With direct pixels and a whole device origin, rectangles are scaled in integers, cut to the
 * image and written row by row; otherwise the painter fills them.
 */
#include "charts/pixels/straight_lines.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "charts/common/rect_between.h"
#include "charts/pixels/direct_pixels.h"
#include "charts/pixels/fill_pixels.h"

void fillStraightLines(QPainter& painter, const QRect& area, std::span<const QLine> lines,
                       const QColor& colour) {
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    QImage pixels;
    // A fractional scale leaves `pixels` null, as the integer ratio used further down would cut it
    // short.
    if (colour.alpha() == 255 && scale == std::floor(scale)) {
        pixels = DirectPixels(painter, area);
    }
    const std::optional<QPoint> origin =
        pixels.isNull() ? std::nullopt : wholeDeviceOrigin(painter, area);
    if (!origin) {
        for (const QLine& line : lines) {
            painter.fillRect(rectBetween(line.p1(), line.p2()), colour);
        }
        return;
    }
    const int ratio = int(scale);
    const QRgb rgb = colour.rgba();
    const qsizetype stride = pixels.bytesPerLine();
    uchar* const bits = pixels.bits();
    for (const QLine& line : lines) {
        const QRect logical = rectBetween(line.p1(), line.p2());
        // At ratio 2 and origin (10, 4), a 1 x 6 rectangle at (3, 5) becomes 2 x 12 at (16, 14).
        // The intersection keeps writes inside the image; a line wholly outside it gives an empty
        // rectangle, and no row runs.
        const QRect filled =
            QRect(logical.topLeft() * ratio + *origin, logical.size() * ratio) & pixels.rect();
        uchar* row = bits + filled.top() * stride + filled.left() * qsizetype(sizeof(QRgb));
        // Most are a pixel or two wide (ticks, the vertical axis): a call of the fill for each of
        // their rows would cost more than their pixels.
        if (filled.width() < 8) {
            for (int y = filled.top(); y <= filled.bottom(); ++y, row += stride) {
                std::fill_n(reinterpret_cast<QRgb*>(row), filled.width(), rgb);
            }
            continue;
        }
        for (int y = filled.top(); y <= filled.bottom(); ++y, row += stride) {
            auto* pixel = reinterpret_cast<QRgb*>(row);
            fillPixels(pixel, pixel + filled.width(), rgb);
        }
    }
}
