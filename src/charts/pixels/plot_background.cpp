/*
 * Builds one row holding the background and every full-height line, copies it to each scanline,
 * then fills the remaining line rectangles over the result. Those fills must come last, since the
 * copy overwrites whole rows.
 */
#include "charts/pixels/plot_background.h"

#include <algorithm>

#include "charts/common/rect_between.h"

namespace {

// Does no clipping: `area` must already lie inside the image.
void fill(QImage& image, const QRect& area, QRgb colour) {
    uchar* bits = image.bits();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * image.bytesPerLine());
        std::fill(row + area.left(), row + area.right() + 1, colour);
    }
}

// At ratio 2, a logical rectangle at (3, 0) sized 1 x 50 becomes (6, 0) sized 2 x 100.
QRect devicePixels(const QLine& line, qreal ratio) {
    const QRect logical = rectBetween(line.p1(), line.p2());
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toRect();
}

}  // namespace

void paintPlotBackground(QImage& image, QRgb background, const std::vector<QLine>& lines,
                         QRgb lineColour) {
    Q_ASSERT(image.depth() == 32);
    if (image.isNull()) {
        return;
    }
    // Lines from top to bottom go into one row that is copied down the image; the rest, mostly
    // whole rows, are filled afterwards.
    std::vector<QRgb> row(std::size_t(image.width()), background);
    std::vector<QRect> others;
    for (const QLine& line : lines) {
        const QRect pixels = devicePixels(line, image.devicePixelRatio()) & image.rect();
        // A line wholly outside the image intersects to an empty rectangle with bottom -1, so it
        // fails both tests and is dropped.
        if (pixels.top() == 0 && pixels.bottom() == image.height() - 1) {
            std::fill(row.begin() + pixels.left(), row.begin() + pixels.right() + 1, lineColour);
        } else if (!pixels.isEmpty()) {
            others.push_back(pixels);
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        std::copy(row.begin(), row.end(), reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    for (const QRect& pixels : others) {
        fill(image, pixels, lineColour);
    }
}
