#include "extended_product.h"

#include <bit>
#include <cmath>

namespace wealth {
namespace {

constexpr int DoubleDigits = 53;
constexpr int ExtendedDigits = 64;

// An unsigned 128-bit value as two halves, enough for a 32-bit by 53-bit product.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;

    int BitLength() const {
        return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(low);
    }
};

Wide Multiply(std::uint32_t a, std::uint64_t b) {
    const std::uint64_t lowPart = a * (b & 0xFFFF'FFFFu);
    const std::uint64_t highPart = a * (b >> 32);
    const std::uint64_t low = lowPart + (highPart << 32);
    return {(highPart >> 32) + (low < lowPart ? 1u : 0u), low};
}

// value / 2^shift rounded to nearest, ties to even; shift in 1..127.
std::uint64_t ShiftRoundingToEven(Wide value, int shift, bool& carriedOut) {
    const auto bitAt = [&](int index) -> std::uint64_t {
        if (index >= 128) {
            return 0;
        }
        return index >= 64 ? (value.high >> (index - 64)) & 1u : (value.low >> index) & 1u;
    };
    const auto anyBelow = [&](int index) {
        if (index <= 0) {
            return false;
        }
        if (index >= 64) {
            const int highBits = index - 64;
            return value.low != 0 ||
                   (highBits > 0 && (value.high & ((std::uint64_t{1} << highBits) - 1)) != 0);
        }
        return (value.low & ((std::uint64_t{1} << index) - 1)) != 0;
    };
    std::uint64_t quotient = 0;
    if (shift >= 64) {
        quotient = shift >= 128 ? 0 : value.high >> (shift - 64);
    } else {
        quotient = (value.low >> shift) | (value.high << (64 - shift));
    }
    const bool halfBit = bitAt(shift - 1) != 0;
    const bool sticky = anyBelow(shift - 1);
    carriedOut = false;
    if (halfBit && (sticky || (quotient & 1u) != 0)) {
        ++quotient;
        carriedOut = quotient == 0;
    }
    return quotient;
}

}  // namespace

ExtendedMultiplier::ExtendedMultiplier(double scale) {
    int binaryExponent = 0;
    const double fraction = std::frexp(scale, &binaryExponent);
    significand_ = static_cast<std::uint64_t>(std::ldexp(fraction, DoubleDigits));
    exponent_ = binaryExponent - DoubleDigits;
}

std::int64_t ExtendedMultiplier::RoundedProduct(std::int32_t offset) const {
    const Wide exact = Multiply(static_cast<std::uint32_t>(offset), significand_);
    if (exact.high == 0 && exact.low == 0) {
        return 0;
    }

    // Round the exact product to 64 significant bits: product = significand * 2^exponent.
    std::uint64_t significand = exact.low;
    int exponent = exponent_;
    if (const int excess = exact.BitLength() - ExtendedDigits; excess > 0) {
        bool carriedOut = false;
        significand = ShiftRoundingToEven(exact, excess, carriedOut);
        exponent += excess;
        if (carriedOut) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }

    if (exponent >= 0) {
        return static_cast<std::int64_t>(significand << exponent);
    }
    bool carriedOut = false;
    const std::uint64_t rounded = ShiftRoundingToEven({0, significand}, -exponent, carriedOut);
    return static_cast<std::int64_t>(rounded);
}

}  // namespace wealth
