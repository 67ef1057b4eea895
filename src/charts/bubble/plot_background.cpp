/*
 * Paints a stretch of a plot row by copying it from one prepared row, which holds the background
 * and the full-height lines, then filling in the other lines that cross it. The constructor sorts
 * the lines into these two kinds once.
 */
#include "charts/bubble/plot_background.h"

#include <algorithm>

#include "charts/common/rect_between.h"

namespace {

// Size scales too: x 10, width 1 becomes x 20, width 2 at ratio 2.
QRect devicePixels(const QLine& line, qreal ratio) {
    const QRect logical = rectBetween(line.p1(), line.p2());
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toRect();
}

}  // namespace

PlotBackground::PlotBackground(QSize size, qreal ratio, QRgb background,
                               const std::vector<QLine>& lines, QRgb lineColour)
    : row_(std::size_t(std::max(size.width(), 0)), background), lineColour_(lineColour) {
    const QRect plot(QPoint(), size);
    for (const QLine& line : lines) {
        // Clipped, since the edges index row_ and crossedByOthers_ below.
        const QRect pixels = devicePixels(line, ratio) & plot;
        if (pixels.top() == 0 && pixels.bottom() == plot.bottom()) {
            std::fill(row_.begin() + pixels.left(), row_.begin() + pixels.right() + 1, lineColour);
        } else if (!pixels.isEmpty()) {
            others_.push_back(pixels);
        }
    }
    crossedByOthers_.assign(std::size_t(std::max(size.height(), 0)), false);
    for (const QRect& pixels : others_) {
        std::fill(crossedByOthers_.begin() + pixels.top(),
                  crossedByOthers_.begin() + pixels.bottom() + 1, true);
    }
}

// `line` points at the row's pixel 0, not at `begin`; y must be below the constructor's height.
void PlotBackground::paintRow(QRgb* line, int y, int begin, int end) const {
    std::copy(row_.begin() + begin, row_.begin() + end, line + begin);
    if (!crossedByOthers_[std::size_t(y)]) {
        return;
    }
    for (const QRect& pixels : others_) {
        if (y >= pixels.top() && y <= pixels.bottom()) {
            const int from = std::max(begin, pixels.left());
            // QRect's right() is the last column inside, `end` one past it.
            const int to = std::min(end, pixels.right() + 1);
            if (from < to) {
                std::fill(line + from, line + to, lineColour_);
            }
        }
    }
}
