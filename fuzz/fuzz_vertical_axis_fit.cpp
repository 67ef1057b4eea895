// Fits of the vertical axis to bubbles decoded from the input, one after another as frames would
// ask for them. Each range holds every bubble from bottom to top and the first fit's heights,
// ends exactly on one of those, and is finite for finite bubbles.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "charts/axis/vertical_axis_fit.h"
#include "check.h"

namespace {

// Small enough that height + radius cannot overflow: a fit of finite bubbles is finite.
constexpr double Largest = 1e300;

double value(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return input.ConsumeIntegralInRange(-100, 100100);
        case 1:
            return input.ConsumeFloatingPointInRange(-1e6, 1e6);
        default:
            return input.ConsumeFloatingPointInRange(-Largest, Largest);
    }
}

void checkFit(AxisRange range, AxisRange first, const std::vector<double>& heights,
              const std::vector<double>& radii) {
    require(std::isfinite(range.minimum) && std::isfinite(range.maximum), "the fit is finite");
    require(range.minimum <= first.minimum && first.maximum <= range.maximum,
            "the fit holds the first fit's heights");
    bool minimumIsAnEnd = range.minimum == first.minimum;
    bool maximumIsAnEnd = range.maximum == first.maximum;
    for (std::size_t i = 0; i < std::min(heights.size(), radii.size()); ++i) {
        // The chart draws a negative radius as none.
        const double drawn = std::max(radii[i], 0.0);
        require(range.minimum <= heights[i] - drawn, "a bubble's bottom is shown");
        require(heights[i] + drawn <= range.maximum, "a bubble's top is shown");
        minimumIsAnEnd = minimumIsAnEnd || range.minimum == heights[i] - drawn;
        maximumIsAnEnd = maximumIsAnEnd || range.maximum == heights[i] + drawn;
    }
    require(minimumIsAnEnd && maximumIsAnEnd, "the fit's ends are exact");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    VerticalAxisFit fit;
    std::optional<AxisRange> first;  // the heights of the first fit with bubbles
    while (input.remaining_bytes() > 0) {
        // Heights and radii may differ in number: the fit takes the pairs.
        std::vector<double> heights(input.ConsumeIntegralInRange(0, 40));
        std::vector<double> radii(input.ConsumeBool()
                                      ? heights.size()
                                      : input.ConsumeIntegralInRange<std::size_t>(0, 40));
        std::generate(heights.begin(), heights.end(), [&input] { return value(input); });
        // A radius is never negative, but a chart may be handed anything.
        std::generate(radii.begin(), radii.end(), [&input] {
            return input.ConsumeBool() ? std::abs(value(input)) : value(input);
        });
        Trace("fit of %zu heights and %zu radii\n", heights.size(), radii.size());
        for (std::size_t i = 0; i < std::max(heights.size(), radii.size()); ++i) {
            Trace("  %.17g, %.17g\n", i < heights.size() ? heights[i] : std::nan(""),
                  i < radii.size() ? radii[i] : std::nan(""));
        }
        const AxisRange range = fit.fit(heights, radii);
        Trace("  -> {%.17g, %.17g}\n", range.minimum, range.maximum);
        const std::size_t pairs = std::min(heights.size(), radii.size());
        if (!first && pairs > 0) {
            // The fit must remember these heights from now on; the target keeps them to check.
            const auto [lowest, highest] =
                std::minmax_element(heights.begin(), heights.begin() + std::ptrdiff_t(pairs));
            first = AxisRange{*lowest, *highest};
        }
        if (pairs == 0) {
            require(range == first.value_or(AxisRange{}), "no bubbles, the first heights");
        } else {
            checkFit(range, *first, heights, radii);
        }
    }
    return 0;
}
