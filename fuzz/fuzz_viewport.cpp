// The viewport under a sequence of plot sizes, automatic ranges, zooms, pans, restores and
// mappings decoded from the input. Whatever the drags, a range the user made is finite, has
// extent and stays inside the value limit; mappings stay finite; a zoom shows the data that was
// under the dragged pixels. An axis a drag cannot move keeps its range, even an automatic one
// without extent.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "charts/axis/viewport.h"
#include "check.h"

namespace {

enum class Operation { SetPlot, SetRanges, Zoom, Pan, Restore, Map };

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

// Mostly the ranges a chart sees, sometimes anything a double can hold, infinities and NaN too.
double value(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 4:
            return specialValue(input.ConsumeIntegral<std::uint8_t>());
        case 0:
            return input.ConsumeIntegralInRange(-1000, 1000);
        case 1:
            return input.ConsumeFloatingPointInRange(-1e6, 1e6);
        case 2:
            return input.ConsumeFloatingPointInRange(-2 * Viewport::ValueLimit,
                                                     2 * Viewport::ValueLimit);
        default:
            return input.ConsumeFloatingPoint<double>();
    }
}

AxisRange range(FuzzedDataProvider& input) {
    const double first = value(input);
    return {first, input.ConsumeBool() ? first + value(input) : value(input)};
}

int coordinate(FuzzedDataProvider& input) {
    return input.ConsumeIntegralInRange(-(1 << 20), 1 << 20);
}

QPoint point(FuzzedDataProvider& input) {
    return {coordinate(input), coordinate(input)};
}

// Mostly near the plot, where the mouse is, often on its edges, where a zoom keeps an end.
int coordinateOn(FuzzedDataProvider& input, int first, int last) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return first;
        case 1:
            return last;
        case 2:
            return first + input.ConsumeIntegralInRange(-16, 16);
        case 3:
            return first + input.ConsumeIntegralInRange(-64, 4096);
        default:
            return coordinate(input);
    }
}

QPoint pointOn(FuzzedDataProvider& input, const QRect& plot) {
    return {coordinateOn(input, plot.left(), plot.right()),
            coordinateOn(input, plot.top(), plot.bottom())};
}

bool isFinite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Equal, or not a number in the same places: the automatic ranges are whatever the data gave.
bool same(AxisRange a, AxisRange b) {
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return same(a.minimum, b.minimum) && same(a.maximum, b.maximum);
}

bool sameView(const Viewport& a, const Viewport& b) {
    return same(a.horizontal(), b.horizontal()) && same(a.vertical(), b.vertical()) &&
           a.isUserRange() == b.isUserRange();
}

bool isUsable(AxisRange range) {
    return std::abs(range.minimum) < Viewport::ValueLimit &&
           std::abs(range.maximum) < Viewport::ValueLimit && range.span() > 0;
}

// How far apart, in pixels, two values may lie that should be one: a few units in the last place
// of the range's ends, seen at the axis scale.
double pixelTolerance(AxisRange range, double pixelsPerUnit) {
    const double magnitude = std::max(std::abs(range.minimum), std::abs(range.maximum));
    return 1e-6 + 16 * Epsilon * magnitude * pixelsPerUnit;
}

void checkRanges(const Viewport& viewport, AxisRange automaticHorizontal,
                 AxisRange automaticVertical) {
    if (!viewport.isUserRange()) {
        require(same(viewport.horizontal(), automaticHorizontal), "the automatic horizontal range");
        require(same(viewport.vertical(), automaticVertical), "the automatic vertical range");
    }
    const double perUnitX = viewport.horizontalPixelsPerUnit();
    const double perUnitY = viewport.verticalPixelsPerUnit();
    require(std::isfinite(perUnitX) && perUnitX >= 0, "horizontal pixels per unit finite");
    require(std::isfinite(perUnitY) && perUnitY >= 0, "vertical pixels per unit finite");
}

void checkMapping(const Viewport& viewport, QPointF data, QPointF pixel) {
    const QPointF mapped = viewport.toPixel(data);
    require(isFinite(mapped), "toPixel is finite");
    require(std::abs(mapped.x()) <= Viewport::PixelLimit &&
                std::abs(mapped.y()) <= Viewport::PixelLimit,
            "toPixel stays within the pixel limit");
    const AxisRange horizontal = viewport.horizontal();
    const AxisRange vertical = viewport.vertical();
    // Beyond the value limit a pixel far off the plot may stand for more than a double holds.
    const auto withinLimit = [](AxisRange range) {
        return std::abs(range.minimum) <= Viewport::ValueLimit &&
               std::abs(range.maximum) <= Viewport::ValueLimit;
    };
    if (!withinLimit(horizontal) || !withinLimit(vertical)) {
        return;
    }
    const QPointF back = viewport.toData(pixel);
    require(isFinite(back), "toData is finite");
    // Back and forth lands where it started, unless clamping to the pixel limit moved it.
    const QPointF again = viewport.toPixel(back);
    const double perUnitX = viewport.horizontalPixelsPerUnit();
    const double perUnitY = viewport.verticalPixelsPerUnit();
    const QRect& plot = viewport.plotRect();
    if (perUnitX > 0 && std::abs(pixel.x()) < Viewport::PixelLimit / 2 &&
        std::abs(pixel.x() - plot.left()) < 4.0 * plot.width()) {
        require(std::abs(again.x() - pixel.x()) <=
                    pixelTolerance(horizontal, perUnitX) + 1e-9 * std::abs(pixel.x()),
                "a column maps back to itself");
    }
    if (perUnitY > 0 && std::abs(pixel.y()) < Viewport::PixelLimit / 2 &&
        std::abs(pixel.y() - plot.top()) < 4.0 * plot.height()) {
        require(std::abs(again.y() - pixel.y()) <=
                    pixelTolerance(vertical, perUnitY) + 1e-9 * std::abs(pixel.y()),
                "a row maps back to itself");
    }
}

void checkZoom(const Viewport& before, const Viewport& after, const QRect& pixels, bool zoomed) {
    if (!zoomed) {
        require(sameView(before, after), "a refused zoom changes nothing");
        return;
    }
    require(after.isUserRange(), "a zoom switches to the user's range");
    require(isUsable(after.horizontal()) && isUsable(after.vertical()),
            "a zoom leaves usable ranges");
    // What lay under the dragged rectangle's corners now lies on the plot's corners.
    const QRect& plot = after.plotRect();
    const QPointF topLeft = after.toPixel(before.toData(pixels.topLeft()));
    const QPointF bottomRight = after.toPixel(before.toData(pixels.bottomRight()));
    const double toleranceX = pixelTolerance(after.horizontal(), after.horizontalPixelsPerUnit());
    const double toleranceY = pixelTolerance(after.vertical(), after.verticalPixelsPerUnit());
    require(std::abs(topLeft.x() - plot.left()) <= toleranceX &&
                std::abs(bottomRight.x() - plot.right()) <= toleranceX,
            "a zoom shows the columns dragged over");
    require(std::abs(topLeft.y() - plot.top()) <= toleranceY &&
                std::abs(bottomRight.y() - plot.bottom()) <= toleranceY,
            "a zoom shows the rows dragged over");
}

void checkPan(const Viewport& before, const Viewport& after, int dx, int dy, bool moved) {
    require(moved || sameView(before, after), "a refused pan changes nothing");
    require(!moved || after.isUserRange(), "a pan switches to the user's range");
    // An axis the pan could not move keeps what it had, the automatic range included.
    require(same(after.horizontal(), before.horizontal()) || isUsable(after.horizontal()),
            "a pan leaves a usable horizontal range");
    require(same(after.vertical(), before.vertical()) || isUsable(after.vertical()),
            "a pan leaves a usable vertical range");
    if (dx == 0) {
        require(same(after.horizontal(), before.horizontal()),
                "no horizontal move, no horizontal pan");
    }
    if (dy == 0) {
        require(same(after.vertical(), before.vertical()), "no vertical move, no vertical pan");
    }
    // A pan keeps the scale, up to the rounding of the shifted ends.
    for (const auto& [was, is] : {std::pair{before.horizontal(), after.horizontal()},
                                  std::pair{before.vertical(), after.vertical()}}) {
        if (!same(was, is)) {
            const double magnitude = std::max({std::abs(was.minimum), std::abs(was.maximum),
                                               std::abs(is.minimum), std::abs(is.maximum)});
            require(std::abs(is.span() - was.span()) <= 8 * Epsilon * magnitude,
                    "a pan keeps the span");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Starts as the window does: 1000 bubbles at 100 on a plot of 674 x 410 pixels.
    Viewport viewport;
    AxisRange automaticHorizontal{0, 999};
    AxisRange automaticVertical{98, 102};
    viewport.setPlotRect(QRect(52, 15, 674, 410));
    viewport.setAutomaticRanges(automaticHorizontal, automaticVertical);
    while (input.remaining_bytes() > 0) {
        const Viewport before = viewport;
        switch (Operation(input.ConsumeIntegralInRange(0, int(Operation::Map)))) {
            case Operation::SetPlot: {
                const QPoint topLeft = point(input);
                const QRect plot(topLeft.x(), topLeft.y(), input.ConsumeIntegralInRange(-2, 4000),
                                 input.ConsumeIntegralInRange(-2, 4000));
                Trace("setPlotRect(QRect(%d, %d, %d, %d))\n", plot.x(), plot.y(), plot.width(),
                      plot.height());
                viewport.setPlotRect(plot);
                break;
            }
            case Operation::SetRanges:
                automaticHorizontal = range(input);
                automaticVertical = range(input);
                Trace("setAutomaticRanges({%.17g, %.17g}, {%.17g, %.17g})\n",
                      automaticHorizontal.minimum, automaticHorizontal.maximum,
                      automaticVertical.minimum, automaticVertical.maximum);
                viewport.setAutomaticRanges(automaticHorizontal, automaticVertical);
                break;
            case Operation::Zoom: {
                // The same drag again and again reaches the deepest zooms in a short input.
                const int times = input.ConsumeIntegralInRange(1, 200);
                const QPoint from = pointOn(input, viewport.plotRect());
                const QRect pixels(from, pointOn(input, viewport.plotRect()));
                Trace("%d x zoomTo(QRect(QPoint(%d, %d), QPoint(%d, %d)))\n", times, pixels.left(),
                      pixels.top(), pixels.right(), pixels.bottom());
                for (int time = 0; time < times; ++time) {
                    const Viewport previous = viewport;
                    checkZoom(previous, viewport, pixels, viewport.zoomTo(pixels));
                    checkRanges(viewport, automaticHorizontal, automaticVertical);
                }
                break;
            }
            case Operation::Pan: {
                const int dx = coordinate(input);
                const int dy = coordinate(input);
                Trace("panBy(%d, %d)\n", dx, dy);
                checkPan(before, viewport, dx, dy, viewport.panBy(dx, dy));
                break;
            }
            case Operation::Restore:
                Trace("restore()\n");
                viewport.restore();
                require(!viewport.isUserRange(), "restore goes back to the automatic ranges");
                break;
            case Operation::Map: {
                const QPointF data(value(input), value(input));
                const QPoint pixel = pointOn(input, viewport.plotRect());
                Trace("toPixel(%.17g, %.17g), toData(%d, %d)\n", data.x(), data.y(), pixel.x(),
                      pixel.y());
                checkMapping(viewport, data, pixel);
                break;
            }
        }
        Trace("  -> horizontal {%.17g, %.17g}, vertical {%.17g, %.17g}%s\n",
              viewport.horizontal().minimum, viewport.horizontal().maximum,
              viewport.vertical().minimum, viewport.vertical().maximum,
              viewport.isUserRange() ? ", user's" : "");
        checkRanges(viewport, automaticHorizontal, automaticVertical);
    }
    return 0;
}
