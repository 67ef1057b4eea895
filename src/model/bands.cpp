#include "bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "checked.h"
#include "extended_product.h"

namespace wealth {

BandCounts countBands(const Holdings& wealth) {
    // Without a branch the compiler takes several agents at once.
    std::int32_t lowest = wealth[0];
    std::int32_t highest = wealth[0];
    for (const std::int32_t holding : wealth) {
        lowest = std::min(lowest, holding);
        highest = std::max(highest, holding);
    }

    const std::int32_t span = checkedSubtract(highest, lowest);
    if (span == 0) {
        throw DivisionByZero();
    }
    // The product grows with the offset and stays within 0 .. 9 over the span (9 / span, rounded,
    // times span rounds back to 9), so each band starts at the least offset the product puts in
    // it. That lies within an offset of (band - 1/2) * span / 9, as worked out in doubles, so it
    // is a step or two up from the offset below.
    const ExtendedMultiplier scale(double(BandCount - 1) / span);
    std::array<std::int32_t, BandCount> starts{};
    for (int band = 1; band < BandCount; ++band) {
        const double near = (band - 0.5) * span / (BandCount - 1);
        auto start = std::max(std::int32_t(std::floor(near)) - 1, std::int32_t(0));
        while (scale.roundedProduct(start) < band) {
            ++start;
        }
        starts[std::size_t(band)] = start;
    }
    // How many agents hold at least each band's start: a sum across all agents for each band,
    // which the compiler does for several agents at once.
    std::array<std::int32_t, BandCount + 1> atLeast{};
    atLeast[0] = AgentCount;
    for (int band = 1; band < BandCount; ++band) {
        const std::int32_t least = lowest + starts[std::size_t(band)];
        std::int32_t holders = 0;
        for (const std::int32_t holding : wealth) {
            holders += holding >= least ? 1 : 0;
        }
        atLeast[std::size_t(band)] = holders;
    }
    BandCounts counts{};
    for (std::size_t band = 0; band < BandCount; ++band) {
        counts[band] = atLeast[band] - atLeast[band + 1];
    }
    return counts;
}

std::string bandLabel(int band) {
    char text[32];
    std::snprintf(text, sizeof text, "%d - %d", band * 10, (band + 10) * 10);
    return text;
}

}  // namespace wealth
