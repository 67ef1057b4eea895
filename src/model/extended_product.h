#pragma once

#include <cstdint>

namespace wealth {

// Multiplies whole numbers by a fixed double and rounds the product the way the x87 unit does with
// 64-bit precision: the exact product rounded to 64 significant bits, ties to even, then to an
// integer, ties to even. Done in integers only, so every CPU gets the same answer.
class ExtendedMultiplier {
public:
    // `scale` must be finite and greater than 0.
    explicit ExtendedMultiplier(double scale);

    // `offset` must be at least 0.
    std::int64_t roundedProduct(std::int32_t offset) const;

private:
    std::uint64_t significand_;  // the scale is significand_ * 2^exponent_, exactly
    int exponent_;
};

}  // namespace wealth
