/*
 * Pins roundedProduct, which multiplies an offset by a double scale and rounds twice, as x87
 * extended precision does: first to a 64-bit significand, then to a whole number with ties going
 * to even. Fixed cases with known answers run on every CPU. Two broader tests, one exhaustive over
 * small spans and one random over wide ones, compare against x87RoundedProduct through MismatchLog
 * and are skipped where hasX87Extended() is false.
 */
#include "model/extended_product.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

#include "golden/x87_reference.h"

namespace wealth {
namespace {

struct ProductCase {
    std::string name;
    double scale;
    std::int32_t offset;
    // Needs 64 bits: ScaleAboveTwoToThe52 expects 1000 * 2^52.
    std::int64_t expected;
};

void PrintTo(const ProductCase& row, std::ostream* out) {
    *out << row.name;
}

class FixedProduct : public testing::TestWithParam<ProductCase> {};

// The double nearest to 9.0 / 90 is slightly above a tenth, so times 5 it stays just above 0.5 in
// extended precision and rounds to 1. Plain double arithmetic would lose that excess, get exactly
// 0.5 and round to 0.
TEST_P(FixedProduct, RoundsAsExtendedPrecision) {
    const ProductCase& row = GetParam();
    EXPECT_EQ(ExtendedMultiplier(row.scale).roundedProduct(row.offset), row.expected)
        << std::hexfloat << row.scale << " * " << row.offset;
}

// The tie rows multiply to (2k+1) * 2^59 +- 1 times 2^-60: 65 significant bits that lie exactly
// halfway between two 64-bit values, so the first rounding lands on k + 0.5 and the second one
// goes to the even neighbour, where rounding the exact product once would not.
INSTANTIATE_TEST_SUITE_P(
    EveryCpu, FixedProduct,
    testing::Values(ProductCase{"HalfScaleTieDown", 0.5, 1, 0},
                    ProductCase{"HalfScaleTieUp", 0.5, 3, 2},
                    ProductCase{"HalfScaleTieDownAboveOne", 0.5, 5, 2},
                    ProductCase{"HalfScaleWholeProduct", 0.5, 18, 9},
                    ProductCase{"TenthJustAboveHalf", 9.0 / 90, 5, 1},
                    ProductCase{"TenthJustAboveTwoAndHalf", 9.0 / 90, 25, 3},
                    ProductCase{"SixthJustBelowOneAndHalf", 9.0 / 54, 9, 1},
                    ProductCase{"SixthJustBelowThreeAndHalf", 9.0 / 54, 21, 3},
                    ProductCase{"ZeroOffset", 9.0 / 54, 0, 0},
                    ProductCase{"TieBothStepsRoundsUp", 0x1.9c577545faed9p-8, 3735, 24},
                    ProductCase{"TieBothStepsRoundsDown", 0x1.c0125d149a065p-8, 4461, 30},
                    ProductCase{"TieBothStepsAlreadyEven", 0x1.3268189f38d5fp-8, 3743, 18},
                    ProductCase{"WideProductJustBelowOneAndHalf", 9.0 / 2147483646, 357913941, 1},
                    ProductCase{"WideProductJustAboveFourAndHalf", 9.0 / 2147483626, 1073741813, 5},
                    ProductCase{"WideProductWholeSpan", 9.0 / 2147483647, 2147483647, 9},
                    ProductCase{"ScaleAboveTwoToThe52", 0x1p52, 1000, std::int64_t{1000} << 52},
                    ProductCase{"SubnormalScale", std::numeric_limits<double>::denorm_min(),
                                2147483647, 0}),
    [](const testing::TestParamInfo<ProductCase>& info) { return info.param.name; });

// Reports at most a handful of mismatches, so a broken build does not print millions of lines.
class MismatchLog {
public:
    // The multiplier must have been built from this same scale, because the reference works from
    // the raw double.
    void check(const ExtendedMultiplier& multiplier, double scale, std::int32_t offset) {
        const std::int64_t expected = x87RoundedProduct(offset, scale);
        const std::int64_t actual = multiplier.roundedProduct(offset);
        // Equal results leave the count alone. Mismatches past the tenth go unprinted, but the
        // test has failed by then.
        if (actual != expected && ++mismatches_ <= 10) {
            ADD_FAILURE() << std::hexfloat << scale << " * " << std::dec << offset << ": got "
                          << actual << ", x87 gives " << expected;
        }
    }

private:
    int mismatches_ = 0;
};

TEST(ExtendedMultiplier, MatchesX87ForEverySmallSpanAndOffset) {
    if (!hasX87Extended()) {
        GTEST_SKIP() << "long double is not the x87 80-bit format rounding to nearest";
    }
    // Span s has s + 1 offsets, both ends included, so this limit makes 50,015,000 comparisons.
    constexpr std::int32_t widestSpan = 10000;
    MismatchLog log;
    for (std::int32_t span = 1; span <= widestSpan; ++span) {
        // Maps offset 0 to 0 and the full span to about 9. It is the same for all offsets of a
        // span, so one multiplier serves the inner loop.
        const double scale = 9.0 / span;
        const ExtendedMultiplier multiplier(scale);
        for (std::int32_t offset = 0; offset <= span; ++offset) {
            log.check(multiplier, scale, offset);
        }
    }
}

TEST(ExtendedMultiplier, MatchesX87ForRandomWidePairs) {
    if (!hasX87Extended()) {
        GTEST_SKIP() << "long double is not the x87 80-bit format rounding to nearest";
    }
    constexpr int pairs = 200'000;
    std::mt19937_64 generator(20240611);
    // Starts at 1 because the span is used as a divisor.
    std::uniform_int_distribution<std::int32_t> anySpan(1,
                                                        std::numeric_limits<std::int32_t>::max());
    // All 52 stored fraction bits of a double, so each significand can come up.
    std::uniform_int_distribution<std::uint64_t> fractionBits(0, (std::uint64_t{1} << 52) - 1);
    // Offsets below 2^31 times scales below 2^30 keep every product below 2^61.
    std::uniform_int_distribution<int> exponent(-40, 29);
    MismatchLog log;
    // Each round makes two checks: one with a scale derived from a span, one with an unrelated
    // scale whose significand is random.
    for (int pair = 0; pair < pairs; ++pair) {
        const std::int32_t span = anySpan(generator);
        // Built anew each time because its upper limit is the span just drawn.
        const std::int32_t offset = std::uniform_int_distribution<std::int32_t>(0, span)(generator);
        const double bandScale = 9.0 / span;
        log.check(ExtendedMultiplier(bandScale), bandScale, offset);

        // Dividing by 2^52 gives a fraction below 1, and adding 1.0 is exact, so no drawn bit is
        // lost.
        const double fraction = 1.0 + std::ldexp(double(fractionBits(generator)), -52);
        const double anyScale = std::ldexp(fraction, exponent(generator));
        // Here anySpan supplies the offset, from 1 up to the largest 32-bit value.
        log.check(ExtendedMultiplier(anyScale), anyScale, anySpan(generator));
    }
}

}  // namespace
}  // namespace wealth
