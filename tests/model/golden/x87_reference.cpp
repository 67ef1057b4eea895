/*
 * Counts the agents in each band with x87 long double products, whose rounding to 64 bits before
 * llrint can itself decide a tie.
 */
#include "x87_reference.h"

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>

namespace wealth {

bool hasX87Extended() {
    return LDBL_MANT_DIG == 64 && std::fegetround() == FE_TONEAREST;
}

std::int64_t x87RoundedProduct(std::int32_t offset, double scale) {
    return std::llrint(static_cast<long double>(offset) * scale);
}

BandCounts x87Bands(const Holdings& wealth) {
    const auto [lowest, highest] = std::minmax_element(wealth.begin(), wealth.end());
    // With span 18 the scale is 0.5, so offset 1 ties and goes to band 0.
    const double scale = 9.0 / (*highest - *lowest);
    BandCounts counts{};
    for (const std::int32_t holding : wealth) {
        ++counts.at(x87RoundedProduct(holding - *lowest, scale));
    }
    return counts;
}

}  // namespace wealth
