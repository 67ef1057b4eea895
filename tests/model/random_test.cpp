#include "model/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace wealth {
namespace {

std::vector<std::uint32_t> draw(Random& random, std::uint32_t n, int count) {
    std::vector<std::uint32_t> values(count);
    std::generate(values.begin(), values.end(), [&] { return random.below(n); });
    return values;
}

TEST(Random, StaysBelowTheBoundAndReachesAcrossIt) {
    Random random;
    random.seed(5);
    for (const std::uint32_t n : {1u, 2u, 5u, 1000u, (1u << 31) + 1, 0xFFFF'FFFFu}) {
        const std::vector<std::uint32_t> values = draw(random, n, 20'000);
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        EXPECT_LT(*highest, n) << "n = " << n;
        if (n <= 1000) {
            // 20000 draws miss a value of 1000 with odds of about 1e-9: every value shows up.
            EXPECT_EQ(*lowest, 0u) << "n = " << n;
            EXPECT_EQ(*highest, n - 1) << "n = " << n;
        } else {
            EXPECT_LT(*lowest, n / 1000) << "n = " << n;
            EXPECT_GT(*highest, n - n / 1000) << "n = " << n;
        }
    }
}

TEST(Random, SameSeedSameSequence) {
    Random first;
    Random second;
    Random other;
    first.seed(123456789);
    second.seed(123456789);
    other.seed(123456790);
    const std::vector<std::uint32_t> sequence = draw(first, 1000, 100);
    EXPECT_EQ(draw(second, 1000, 100), sequence);
    EXPECT_NE(draw(other, 1000, 100), sequence);
}

// One fixed seed, so the outcome never changes; the bound is far above the 999 degrees of
// freedom's mean, to catch a badly skewed draw and nothing subtler.
TEST(Random, PartnerDrawsSpreadEvenly) {
    constexpr std::uint32_t n = 1000;
    constexpr int draws = 1'000'000;
    Random random;
    random.seed(31337);
    std::array<int, n> tally{};
    for (int draw = 0; draw < draws; ++draw) {
        ++tally[random.below(n)];
    }
    constexpr double expected = double(draws) / n;
    double chiSquare = 0;
    for (const int observed : tally) {
        chiSquare += (observed - expected) * (observed - expected) / expected;
    }
    EXPECT_LT(chiSquare, 1300.0);
}

}  // namespace
}  // namespace wealth
