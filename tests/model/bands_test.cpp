/*
 * Checks how countBands spreads a population over ten bands laid between its lowest and highest
 * holding, and the text of bandLabel. Populations are built with known extremes, because those two
 * values fix the span and so every band boundary. Single offsets are pinned through parameterized
 * cases, while the other tests vary the order, the contents and the number of exchange steps.
 * Equal holdings leave a span of zero and must throw.
 */
#include "model/bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <string>

#include "model/errors.h"
#include "model/population.h"
#include "model/random.h"

namespace wealth {
namespace {

// The expected band is offset * 9 / span rounded to the nearest whole number. Offset 55556 of span
// 100000 gives 5.00004, so band 5.
struct BandCase {
    std::int32_t lowest;
    std::int32_t span;
    std::int32_t offset;
    int expectedBand;
};

void PrintTo(const BandCase& row, std::ostream* out) {
    *out << "offset " << row.offset << " of span " << row.span << " -> band " << row.expectedBand;
}

class BandOfOffset : public testing::TestWithParam<BandCase> {};

// Everyone at the lowest holding but one agent at the highest and one at the offset under test, so
// the counts show exactly where that offset went.
TEST_P(BandOfOffset, LandsInExpectedBand) {
    const BandCase& row = GetParam();
    Holdings wealth;
    wealth.fill(row.lowest);
    // The two agents must differ, or the second assignment would erase the only highest holding
    // and shrink the span.
    wealth[400] = row.lowest + row.span;
    wealth[700] = row.lowest + row.offset;

    BandCounts expected{};
    expected[0] = AgentCount - 2;
    expected[BandCount - 1] = 1;
    // Incremented, not assigned, because the offset may share an end band: offset 18 of span 18
    // makes band 9 expect 2.
    ++expected[row.expectedBand];
    EXPECT_EQ(countBands(wealth), expected);
}

// Span 18 gives the exact scale 0.5, so ties go to the even band: offset 1 to band 0, offset 3 to
// band 2. The scales for spans 90 and 54 are inexact and tip apparent ties: 25 of 90 goes up to
// band 3, 21 of 54 down to band 3.
INSTANTIATE_TEST_SUITE_P(ExtendedRounding, BandOfOffset,
                         testing::Values(BandCase{90, 18, 1, 0}, BandCase{90, 18, 3, 2},
                                         BandCase{90, 18, 18, 9}, BandCase{90, 90, 5, 1},
                                         BandCase{90, 90, 25, 3}, BandCase{90, 54, 9, 1},
                                         BandCase{90, 54, 21, 3}, BandCase{0, 18, 0, 0},
                                         BandCase{0, 100000, 55556, 5}),
                         [](const testing::TestParamInfo<BandCase>& info) {
                             return "Lowest" + std::to_string(info.param.lowest) + "Span" +
                                    std::to_string(info.param.span) + "Offset" +
                                    std::to_string(info.param.offset);
                         });

// Holdings 0 .. 999 have span 999, so band k takes offsets within 55.5 of 111 k: no offset is a
// tie, and the counts are fixed whatever order the agents hold them in.
TEST(countBands, FindsExtremesWhateverTheOrder) {
    // Band 0 takes 0 to 55, which is 56 holdings; band 1 takes 56 to 166, which is 111; band 9
    // takes 944 to 999, again 56.
    constexpr BandCounts expected{56, 111, 111, 111, 111, 111, 111, 111, 111, 56};
    Holdings ascending;
    std::iota(ascending.begin(), ascending.end(), 0);

    Holdings descending = ascending;
    std::reverse(descending.begin(), descending.end());
    Holdings shuffled = ascending;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    Holdings middleFirst = ascending;
    // Puts 999 at index 499 and 0 at index 500, so neither extreme sits at an end of the array.
    std::rotate(middleFirst.begin(), middleFirst.begin() + 500, middleFirst.end());

    EXPECT_EQ(countBands(ascending), expected);
    EXPECT_EQ(countBands(descending), expected);
    EXPECT_EQ(countBands(shuffled), expected);
    EXPECT_EQ(countBands(middleFirst), expected);
}

TEST(countBands, CountsAddUpToThePopulation) {
    std::mt19937 generator(2024);
    for (const int widest : {1, 2, 10, 1000, 100000}) {
        std::uniform_int_distribution<std::int32_t> holding(0, widest);
        for (int population = 0; population < 50; ++population) {
            Holdings wealth;
            std::generate(wealth.begin(), wealth.end(), [&] { return holding(generator); });
            // Pins both extremes, so the span is exactly `widest` and cannot be zero.
            wealth[0] = 0;
            wealth[1] = widest;
            const BandCounts counts = countBands(wealth);
            EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), AgentCount)
                << "holdings up to " << widest;
            // The sum alone would not notice a negative count made up for by another band.
            EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](int n) { return n >= 0; }));
        }
    }
}

TEST(countBands, CountsAddUpAfterExchangeSteps) {
    Holdings wealth;
    wealth.fill(InitialWealth);
    std::int32_t step = 0;
    Random random;
    random.seed(11);
    for (int round = 0; round < 20; ++round) {
        // Steps come before the first count, since the starting population has everyone equal and
        // would throw.
        for (int i = 0; i < 50; ++i) {
            ExchangeStep(wealth, step, random);
        }
        const BandCounts counts = countBands(wealth);
        ASSERT_EQ(std::accumulate(counts.begin(), counts.end(), 0), AgentCount);
        // The poorest agent has offset 0 and the richest has the whole span, so neither end band
        // can be empty.
        EXPECT_GE(counts[0], 1);
        EXPECT_GE(counts[BandCount - 1], 1);
    }
}

TEST(countBands, EqualHoldingsThrowDivisionByZero) {
    for (const std::int32_t everyone : {0, InitialWealth, 100000}) {
        Holdings wealth;
        wealth.fill(everyone);
        try {
            countBands(wealth);
            ADD_FAILURE() << "no error for holdings all at " << everyone;
        } catch (const DivisionByZero& error) {
            EXPECT_STREQ(error.what(), "Floating point division by zero");
        }
    }
}

TEST(bandLabel, NamesEachSlice) {
    const char* const expected[BandCount] = {"0 - 100",  "10 - 110", "20 - 120", "30 - 130",
                                             "40 - 140", "50 - 150", "60 - 160", "70 - 170",
                                             "80 - 180", "90 - 190"};
    for (int band = 0; band < BandCount; ++band) {
        EXPECT_EQ(bandLabel(band), expected[band]) << "band " << band;
    }
}

}  // namespace
}  // namespace wealth
