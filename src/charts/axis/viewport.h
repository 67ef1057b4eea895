#pragma once

#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>

#include "charts/axis/axis_range.h"

// The mapping from data to pixels as a viewport stands, its scales worked out once for the many
// points of a frame.
struct PixelMapping {
    double left = 0;  // the pixel of the horizontal range's minimum
    double top = 0;   // and of the vertical range's maximum
    double minimumX = 0;
    double maximumY = 0;
    double perUnitX = 0;
    double perUnitY = 0;

    // Inline, as a frame maps a thousand bubbles.
    QPointF toPixel(QPointF data) const;

    bool operator==(const PixelMapping&) const = default;
};

// Maps data to the pixels of a plot rectangle and back. The ends of each range fall on the centres
// of the first and last pixel column or row; the vertical axis grows upwards. The automatic ranges
// show until the user zooms or pans; the user's ranges then hold until restore().
class Viewport {
public:
    // Pixels are kept within this distance of the origin, so a far-off point stays a valid int.
    static constexpr double PixelLimit = 1 << 28;
    // Pans stop short of values this large, where a range of a few units loses its extent.
    static constexpr double ValueLimit = 1e15;

    void setPlotRect(const QRect& rect) { plot_ = rect; }
    const QRect& plotRect() const { return plot_; }

    void setAutomaticRanges(AxisRange horizontal, AxisRange vertical);
    AxisRange horizontal() const { return horizontal_; }
    AxisRange automaticHorizontal() const { return automaticHorizontal_; }
    AxisRange vertical() const { return vertical_; }
    bool isUserRange() const { return userRange_; }

    // Zero when the range or the plot rectangle has no extent, or the range is too small for a
    // finite scale: everything then maps to one pixel.
    double horizontalPixelsPerUnit() const;
    double verticalPixelsPerUnit() const;

    PixelMapping mapping() const;
    QPointF toPixel(QPointF data) const { return mapping().toPixel(data); }
    QPointF toData(QPointF pixel) const;

    // Shows the data under the pixels of `pixels`. Does nothing and returns false when that would
    // leave an axis without extent, as a rectangle one pixel wide (or not normalised) would, or
    // with more pixels per unit than a double holds, as a hundred zooms at zero would.
    bool zoomTo(const QRect& pixels);
    // Drags the view: the data under the mouse follows it by dx, dy pixels. An axis the move would
    // carry beyond ValueLimit, or that has no extent, stays put. Returns whether anything moved.
    bool panBy(int dx, int dy);
    void restore();

    bool operator==(const Viewport&) const = default;

private:
    QRect plot_;
    AxisRange automaticHorizontal_;
    AxisRange automaticVertical_;
    AxisRange horizontal_;
    AxisRange vertical_;
    bool userRange_ = false;
};

inline QPointF PixelMapping::toPixel(QPointF data) const {
    const auto clamped = [](double pixel) {
        return std::isnan(pixel) ? -Viewport::PixelLimit
                                 : std::clamp(pixel, -Viewport::PixelLimit, Viewport::PixelLimit);
    };
    return {clamped(left + (data.x() - minimumX) * perUnitX),
            clamped(top + (maximumY - data.y()) * perUnitY)};
}
