#pragma once

#include <cstdint>

#include "model/bands.h"
#include "model/population.h"

namespace wealth {

// True where long double is the x87 80-bit format and rounds to nearest, the arithmetic the band
// counts must reproduce; only there do the functions below give the reference answer.
bool hasX87Extended();

// offset * scale in long double, rounded to an integer as the current rounding mode says.
std::int64_t x87RoundedProduct(std::int32_t offset, double scale);

// The ten band counts worked out with x87 arithmetic, independently of countBands. The holdings
// must not all be equal.
BandCounts x87Bands(const Holdings& wealth);

}  // namespace wealth
