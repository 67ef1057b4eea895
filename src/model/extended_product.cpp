#include "extended_product.h"

#include <bit>
#include <cmath>

namespace wealth {
namespace {

constexpr int DoubleDigits = 53;

// The exact product of a 31-bit offset and a 53-bit significand: below 2^84, so two words.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

Wide multiply(std::uint32_t a, std::uint64_t b) {
    const std::uint64_t lowPart = a * (b & 0xFFFF'FFFFu);
    const std::uint64_t highPart = a * (b >> 32);
    const std::uint64_t low = lowPart + (highPart << 32);
    return {(highPart >> 32) + (low < lowPart ? 1u : 0u), low};
}

// The quotient, moved on by one when the remainder passes half the divisor or meets it at an odd
// quotient.
std::uint64_t roundHalfToEven(std::uint64_t quotient, std::uint64_t remainder, std::uint64_t half) {
    const bool up = remainder > half || (remainder == half && (quotient & 1u) != 0);
    return quotient + (up ? 1u : 0u);
}

// value / 2^shift rounded to nearest, ties to even; shift at least 1.
std::uint64_t shiftRoundingToEven(std::uint64_t value, int shift) {
    if (shift > 64) {
        return 0;  // below one half
    }
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (shift == 64) {
        return roundHalfToEven(0, value, half);
    }
    const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    return roundHalfToEven(value >> shift, value & mask, half);
}

}  // namespace

ExtendedMultiplier::ExtendedMultiplier(double scale) {
    int binaryExponent = 0;
    const double fraction = std::frexp(scale, &binaryExponent);
    significand_ = static_cast<std::uint64_t>(std::ldexp(fraction, DoubleDigits));
    exponent_ = binaryExponent - DoubleDigits;
}

std::int64_t ExtendedMultiplier::roundedProduct(std::int32_t offset) const {
    const Wide exact = multiply(static_cast<std::uint32_t>(offset), significand_);

    // Round the exact product to 64 significant bits: product = significand * 2^exponent.
    std::uint64_t significand = exact.low;
    int exponent = exponent_;
    if (exact.high != 0) {
        const int excess = 64 - std::countl_zero(exact.high);  // at most 20
        const std::uint64_t mask = (std::uint64_t{1} << excess) - 1;
        significand = roundHalfToEven((exact.low >> excess) | (exact.high << (64 - excess)),
                                      exact.low & mask, std::uint64_t{1} << (excess - 1));
        exponent += excess;
        if (significand == 0) {  // rounded up past 64 bits
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }

    if (exponent >= 0) {
        return static_cast<std::int64_t>(significand << exponent);
    }
    return static_cast<std::int64_t>(shiftRoundingToEven(significand, -exponent));
}

}  // namespace wealth
