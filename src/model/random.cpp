/*
 * Seeds the generator, holds the redraw loop behind below() and owns the shared instance.
 */
#include "random.h"

#include <chrono>

namespace wealth {

void Random::seedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void Random::seed(std::uint64_t value) {
    engine_.seed(value);
}

// The threshold is smaller than n, so below() needs this division just for low words under n. For
// n = 5 it is 1: only a low word of 0 is redrawn.
std::uint64_t Random::rejectBiased(std::uint64_t product, std::uint32_t n) {
    const std::uint32_t threshold = (0u - n) % n;  // 2^32 mod n: the low words that would bias
    while (static_cast<std::uint32_t>(product) < threshold) {
        product = std::uint64_t{engine_()} * n;
    }
    return product;
}

Random& processRandom() {
    static Random random;
    return random;
}

}  // namespace wealth
