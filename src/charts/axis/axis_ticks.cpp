#include "charts/axis/axis_ticks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr double MaxTicks = 1000;
// Lets a range end that is a multiple of the step up to rounding still carry its tick.
constexpr double StepTolerance = 1e-9;
// Up to this many steps from 0, successive multiples of a step stay at least half a step apart
// as doubles; beyond it they run together.
constexpr double MostSteps = 0x1p51;
}  // namespace

double niceStep(double pixelsPerUnit, double minSpacing) {
    const double minStep = minSpacing / pixelsPerUnit;
    if (!(minStep > 0) || !std::isfinite(minStep)) {
        return 0;
    }
    const double power = std::pow(10.0, std::floor(std::log10(minStep)));
    for (const double multiple : std::array{1.0, 2.0, 5.0}) {
        if (multiple * power >= minStep * (1 - StepTolerance)) {
            return multiple * power;
        }
    }
    return 10 * power;
}

std::vector<double> tickValues(AxisRange range, double step) {
    if (!(step > 0)) {
        return {};
    }
    const double first = std::ceil(range.minimum / step - StepTolerance);
    const double last = std::floor(range.maximum / step + StepTolerance);
    // Near the largest double the multiple nearest an end can round beyond it, to infinity.
    if (!std::isfinite(first * step) || !std::isfinite(last * step) || last < first ||
        last - first >= MaxTicks || std::abs(first) > MostSteps || std::abs(last) > MostSteps) {
        return {};
    }
    const int count = int(last - first) + 1;
    std::vector<double> ticks;
    ticks.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        ticks.push_back((first + i) * step + 0.0);  // + 0.0 turns a -0 into 0
    }
    return ticks;
}

std::vector<double> axisTicks(AxisRange range, double pixelsPerUnit, double gap,
                              const std::function<double(double)>& labelExtent) {
    const double guess = gap + std::max(labelExtent(range.minimum), labelExtent(range.maximum));
    std::vector<double> ticks = tickValues(range, niceStep(pixelsPerUnit, guess));
    double widest = 0;
    for (const double tick : ticks) {
        widest = std::max(widest, labelExtent(tick));
    }
    if (widest + gap > guess) {
        ticks = tickValues(range, niceStep(pixelsPerUnit, widest + gap));
    }
    return ticks;
}
