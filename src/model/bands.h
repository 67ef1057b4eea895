#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "population.h"

namespace wealth {

inline constexpr int BandCount = 10;

using BandCounts = std::array<std::int32_t, BandCount>;

// Counts the agents in ten bands spread between the lowest and highest holding: an agent goes to
// band round((holding - lowest) * 9 / span), the product formed as 80-bit extended precision
// would form it, so the two end bands are half as wide as the inner ones.
// Throws DivisionByZero when all holdings are equal.
BandCounts countBands(const Holdings& wealth);

// "k*10 - (k+10)*10": names the slice, not the band's bounds in money.
std::string bandLabel(int band);

}  // namespace wealth
