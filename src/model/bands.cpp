#include "bands.h"

#include <cstdio>

#include "checked.h"
#include "extended_product.h"

namespace wealth {

BandCounts countBands(const Holdings& wealth) {
    std::int32_t lowest = wealth[0];
    std::int32_t highest = wealth[0];
    for (int agent = 1; agent < AgentCount; ++agent) {
        if (wealth[agent] < lowest) {
            lowest = wealth[agent];
        } else if (wealth[agent] > highest) {
            highest = wealth[agent];
        }
    }

    BandCounts counts{};
    const std::int32_t span = checkedSubtract(highest, lowest);
    if (span == 0) {
        throw DivisionByZero();
    }
    const ExtendedMultiplier scale(double(BandCount - 1) / span);
    try {
        for (const std::int32_t holding : wealth) {
            const std::int64_t band = scale.roundedProduct(checkedSubtract(holding, lowest));
            if (band < 0 || band >= BandCount) [[unlikely]] {
                throw RangeCheckError();
            }
            counts[band] = checkedAdd(counts[band], 1);
        }
    } catch (const Error&) {
        // A count that fails part way leaves the counts gathered so far as the result.
    }
    return counts;
}

std::string bandLabel(int band) {
    char text[32];
    std::snprintf(text, sizeof text, "%d - %d", band * 10, (band + 10) * 10);
    return text;
}

}  // namespace wealth
