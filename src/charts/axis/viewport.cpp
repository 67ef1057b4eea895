/*
 * Derives scales and mappings on each call from the ranges shown and the plot rectangle, so
 * neither can go stale. Zooming and panning replace the shown ranges only after a usability check,
 * and then set userRange_, which shields them from new automatic ranges until restore(). The plot
 * rectangle has to be set first: without extent there is no scale to zoom or pan by.
 */
#include "charts/axis/viewport.h"

#include <algorithm>
#include <cmath>

namespace {

// The centres of the first and last pixel lie pixels - 1 apart: 101 pixels over a span of 50 give
// 2 per unit.
double pixelsPerUnit(int pixels, AxisRange range) {
    const double span = range.span();
    if (pixels < 2 || !(span > 0) || !std::isfinite(span)) {
        return 0;
    }
    // A span of a few denormals has no usable scale either.
    const double perUnit = (pixels - 1) / span;
    return std::isfinite(perUnit) ? perUnit : 0;
}

// A span so small that `pixels` of it overflow the scale would map everything to the limits.
bool isUsable(AxisRange range, int pixels) {
    // A NaN end fails these comparisons too, so such a range is refused.
    return std::abs(range.minimum) < Viewport::ValueLimit &&
           std::abs(range.maximum) < Viewport::ValueLimit && range.span() > 0 &&
           std::isfinite(pixels / range.span());
}

AxisRange shifted(AxisRange range, double by) {
    return {range.minimum + by, range.maximum + by};
}

}  // namespace

void Viewport::setAutomaticRanges(AxisRange horizontal, AxisRange vertical) {
    automaticHorizontal_ = horizontal;
    automaticVertical_ = vertical;
    // While the user's ranges hold, the new ones are only stored, for restore() to show.
    if (!userRange_) {
        restore();
    }
}

double Viewport::horizontalPixelsPerUnit() const {
    return pixelsPerUnit(plot_.width(), horizontal_);
}

double Viewport::verticalPixelsPerUnit() const {
    return pixelsPerUnit(plot_.height(), vertical_);
}

PixelMapping Viewport::mapping() const {
    return {double(plot_.left()), double(plot_.top()),       horizontal_.minimum,
            vertical_.maximum,    horizontalPixelsPerUnit(), verticalPixelsPerUnit()};
}

QPointF Viewport::toData(QPointF pixel) const {
    const double perUnitX = horizontalPixelsPerUnit();
    const double perUnitY = verticalPixelsPerUnit();
    const double x = perUnitX > 0 ? horizontal_.minimum + (pixel.x() - plot_.left()) / perUnitX
                                  : horizontal_.minimum;
    const double y =
        perUnitY > 0 ? vertical_.maximum - (pixel.y() - plot_.top()) / perUnitY : vertical_.maximum;
    return {x, y};
}

bool Viewport::zoomTo(const QRect& pixels) {
    const QPointF topLeft = toData(pixels.topLeft());
    const QPointF bottomRight = toData(pixels.bottomRight());
    const AxisRange horizontal{topLeft.x(), bottomRight.x()};
    const AxisRange vertical{bottomRight.y(), topLeft.y()};
    // Both axes are checked before either is assigned, so a refused zoom changes nothing.
    if (!isUsable(horizontal, plot_.width()) || !isUsable(vertical, plot_.height())) {
        return false;
    }
    horizontal_ = horizontal;
    vertical_ = vertical;
    userRange_ = true;
    return true;
}

bool Viewport::panBy(int dx, int dy) {
    bool moved = false;
    const double perUnitX = horizontalPixelsPerUnit();
    if (dx != 0 && perUnitX > 0) {
        // The range moves against the drag: at 2 pixels per unit, dx = 10 shifts it by -5. The
        // vertical shift keeps the sign of dy, as pixel rows grow downwards.
        const AxisRange horizontal = shifted(horizontal_, -dx / perUnitX);
        if (isUsable(horizontal, plot_.width())) {
            horizontal_ = horizontal;
            moved = true;
        }
    }
    const double perUnitY = verticalPixelsPerUnit();
    if (dy != 0 && perUnitY > 0) {
        const AxisRange vertical = shifted(vertical_, dy / perUnitY);
        if (isUsable(vertical, plot_.height())) {
            vertical_ = vertical;
            moved = true;
        }
    }
    // A pan that moved nothing leaves an automatic view automatic.
    userRange_ = userRange_ || moved;
    return moved;
}

void Viewport::restore() {
    userRange_ = false;
    horizontal_ = automaticHorizontal_;
    vertical_ = automaticVertical_;
}
