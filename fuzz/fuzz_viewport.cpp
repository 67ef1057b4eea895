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
double Value(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 4:
            return SpecialValue(input.ConsumeIntegral<std::uint8_t>());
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

AxisRange Range(FuzzedDataProvider& input) {
    const double first = Value(input);
    return {first, input.ConsumeBool() ? first + Value(input) : Value(input)};
}

int Coordinate(FuzzedDataProvider& input) {
    return input.ConsumeIntegralInRange(-(1 << 20), 1 << 20);
}

QPoint Point(FuzzedDataProvider& input) {
    return {Coordinate(input), Coordinate(input)};
}

// Mostly near the plot, where the mouse is, often on its edges, where a zoom keeps an end.
int CoordinateOn(FuzzedDataProvider& input, int first, int last) {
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
            return Coordinate(input);
    }
}

QPoint PointOn(FuzzedDataProvider& input, const QRect& plot) {
    return {CoordinateOn(input, plot.left(), plot.right()),
            CoordinateOn(input, plot.top(), plot.bottom())};
}

bool IsFinite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Equal, or not a number in the same places: the automatic ranges are whatever the data gave.
bool Same(AxisRange a, AxisRange b) {
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    return same(a.minimum, b.minimum) && same(a.maximum, b.maximum);
}

bool SameView(const Viewport& a, const Viewport& b) {
    return Same(a.horizontal(), b.horizontal()) && Same(a.vertical(), b.vertical()) &&
           a.isUserRange() == b.isUserRange();
}

bool IsUsable(AxisRange range) {
    return std::abs(range.minimum) < Viewport::ValueLimit &&
           std::abs(range.maximum) < Viewport::ValueLimit && range.span() > 0;
}

// How far apart, in pixels, two values may lie that should be one: a few units in the last place
// of the range's ends, seen at the axis scale.
double PixelTolerance(AxisRange range, double pixelsPerUnit) {
    const double magnitude = std::max(std::abs(range.minimum), std::abs(range.maximum));
    return 1e-6 + 16 * Epsilon * magnitude * pixelsPerUnit;
}

void CheckRanges(const Viewport& viewport, AxisRange automaticHorizontal,
                 AxisRange automaticVertical) {
    if (!viewport.isUserRange()) {
        Require(Same(viewport.horizontal(), automaticHorizontal), "the automatic horizontal range");
        Require(Same(viewport.vertical(), automaticVertical), "the automatic vertical range");
    }
    const double perUnitX = viewport.horizontalPixelsPerUnit();
    const double perUnitY = viewport.verticalPixelsPerUnit();
    Require(std::isfinite(perUnitX) && perUnitX >= 0, "horizontal pixels per unit finite");
    Require(std::isfinite(perUnitY) && perUnitY >= 0, "vertical pixels per unit finite");
}

void CheckMapping(const Viewport& viewport, QPointF data, QPointF pixel) {
    const QPointF mapped = viewport.toPixel(data);
    Require(IsFinite(mapped), "toPixel is finite");
    Require(std::abs(mapped.x()) <= Viewport::PixelLimit &&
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
    Require(IsFinite(back), "toData is finite");
    // Back and forth lands where it started, unless clamping to the pixel limit moved it.
    const QPointF again = viewport.toPixel(back);
    const double perUnitX = viewport.horizontalPixelsPerUnit();
    const double perUnitY = viewport.verticalPixelsPerUnit();
    const QRect& plot = viewport.plotRect();
    if (perUnitX > 0 && std::abs(pixel.x()) < Viewport::PixelLimit / 2 &&
        std::abs(pixel.x() - plot.left()) < 4.0 * plot.width()) {
        Require(std::abs(again.x() - pixel.x()) <=
                    PixelTolerance(horizontal, perUnitX) + 1e-9 * std::abs(pixel.x()),
                "a column maps back to itself");
    }
    if (perUnitY > 0 && std::abs(pixel.y()) < Viewport::PixelLimit / 2 &&
        std::abs(pixel.y() - plot.top()) < 4.0 * plot.height()) {
        Require(std::abs(again.y() - pixel.y()) <=
                    PixelTolerance(vertical, perUnitY) + 1e-9 * std::abs(pixel.y()),
                "a row maps back to itself");
    }
}

void CheckZoom(const Viewport& before, const Viewport& after, const QRect& pixels, bool zoomed) {
    if (!zoomed) {
        Require(SameView(before, after), "a refused zoom changes nothing");
        return;
    }
    Require(after.isUserRange(), "a zoom switches to the user's range");
    Require(IsUsable(after.horizontal()) && IsUsable(after.vertical()),
            "a zoom leaves usable ranges");
    // What lay under the dragged rectangle's corners now lies on the plot's corners.
    const QRect& plot = after.plotRect();
    const QPointF topLeft = after.toPixel(before.toData(pixels.topLeft()));
    const QPointF bottomRight = after.toPixel(before.toData(pixels.bottomRight()));
    const double toleranceX = PixelTolerance(after.horizontal(), after.horizontalPixelsPerUnit());
    const double toleranceY = PixelTolerance(after.vertical(), after.verticalPixelsPerUnit());
    Require(std::abs(topLeft.x() - plot.left()) <= toleranceX &&
                std::abs(bottomRight.x() - plot.right()) <= toleranceX,
            "a zoom shows the columns dragged over");
    Require(std::abs(topLeft.y() - plot.top()) <= toleranceY &&
                std::abs(bottomRight.y() - plot.bottom()) <= toleranceY,
            "a zoom shows the rows dragged over");
}

void CheckPan(const Viewport& before, const Viewport& after, int dx, int dy, bool moved) {
    Require(moved || SameView(before, after), "a refused pan changes nothing");
    Require(!moved || after.isUserRange(), "a pan switches to the user's range");
    // An axis the pan could not move keeps what it had, the automatic range included.
    Require(Same(after.horizontal(), before.horizontal()) || IsUsable(after.horizontal()),
            "a pan leaves a usable horizontal range");
    Require(Same(after.vertical(), before.vertical()) || IsUsable(after.vertical()),
            "a pan leaves a usable vertical range");
    if (dx == 0) {
        Require(Same(after.horizontal(), before.horizontal()),
                "no horizontal move, no horizontal pan");
    }
    if (dy == 0) {
        Require(Same(after.vertical(), before.vertical()), "no vertical move, no vertical pan");
    }
    // A pan keeps the scale, up to the rounding of the shifted ends.
    for (const auto& [was, is] : {std::pair{before.horizontal(), after.horizontal()},
                                  std::pair{before.vertical(), after.vertical()}}) {
        if (!Same(was, is)) {
            const double magnitude = std::max({std::abs(was.minimum), std::abs(was.maximum),
                                               std::abs(is.minimum), std::abs(is.maximum)});
            Require(std::abs(is.span() - was.span()) <= 8 * Epsilon * magnitude,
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
                const QPoint topLeft = Point(input);
                const QRect plot(topLeft.x(), topLeft.y(), input.ConsumeIntegralInRange(-2, 4000),
                                 input.ConsumeIntegralInRange(-2, 4000));
                Trace("setPlotRect(QRect(%d, %d, %d, %d))\n", plot.x(), plot.y(), plot.width(),
                      plot.height());
                viewport.setPlotRect(plot);
                break;
            }
            case Operation::SetRanges:
                automaticHorizontal = Range(input);
                automaticVertical = Range(input);
                Trace("setAutomaticRanges({%.17g, %.17g}, {%.17g, %.17g})\n",
                      automaticHorizontal.minimum, automaticHorizontal.maximum,
                      automaticVertical.minimum, automaticVertical.maximum);
                viewport.setAutomaticRanges(automaticHorizontal, automaticVertical);
                break;
            case Operation::Zoom: {
                // The same drag again and again reaches the deepest zooms in a short input.
                const int times = input.ConsumeIntegralInRange(1, 200);
                const QPoint from = PointOn(input, viewport.plotRect());
                const QRect pixels(from, PointOn(input, viewport.plotRect()));
                Trace("%d x zoomTo(QRect(QPoint(%d, %d), QPoint(%d, %d)))\n", times, pixels.left(),
                      pixels.top(), pixels.right(), pixels.bottom());
                for (int time = 0; time < times; ++time) {
                    const Viewport previous = viewport;
                    CheckZoom(previous, viewport, pixels, viewport.zoomTo(pixels));
                    CheckRanges(viewport, automaticHorizontal, automaticVertical);
                }
                break;
            }
            case Operation::Pan: {
                const int dx = Coordinate(input);
                const int dy = Coordinate(input);
                Trace("panBy(%d, %d)\n", dx, dy);
                CheckPan(before, viewport, dx, dy, viewport.panBy(dx, dy));
                break;
            }
            case Operation::Restore:
                Trace("restore()\n");
                viewport.restore();
                Require(!viewport.isUserRange(), "restore goes back to the automatic ranges");
                break;
            case Operation::Map: {
                const QPointF data(Value(input), Value(input));
                const QPoint pixel = PointOn(input, viewport.plotRect());
                Trace("toPixel(%.17g, %.17g), toData(%d, %d)\n", data.x(), data.y(), pixel.x(),
                      pixel.y());
                CheckMapping(viewport, data, pixel);
                break;
            }
        }
        Trace("  -> horizontal {%.17g, %.17g}, vertical {%.17g, %.17g}%s\n",
              viewport.horizontal().minimum, viewport.horizontal().maximum,
              viewport.vertical().minimum, viewport.vertical().maximum,
              viewport.isUserRange() ? ", user's" : "");
        CheckRanges(viewport, automaticHorizontal, automaticVertical);
    }
    return 0;
}
