/*
 * Drives ExchangeStep with scripted draws to pin exact transfers, the order and bounds of the
 * draws and the state left by errors, then with the real Random engine to check how much of its
 * sequence a step uses and what holds over long runs. stepDraws expands a short list of transfers
 * into the draws for a whole step, and initialHoldingsExcept builds the populations before and
 * after it. Whole populations are compared, so an agent changed by mistake fails a test as surely
 * as a wrong amount does.
 */
#include "model/population.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/random.h"
#include "support/scripted_draws.h"

namespace wealth {
namespace {

// The offer is what the giver puts forward, not necessarily what moves: a giver holding less hands
// over all it has.
struct Transfer {
    int giver;
    // May lie outside the population, which the range check test relies on.
    std::uint32_t partner;
    int offer;  // 1 .. MaxGift; scripted as offer - 1
};

struct Holding {
    int agent;
    std::int32_t amount;
};

// One step's scripted draws, partner then offer per giver. Givers not named draw themselves as
// partner, which leaves their holdings as they are.
std::vector<std::uint32_t> stepDraws(const std::vector<Transfer>& transfers) {
    // Giver g owns entries 2g and 2g + 1, so Transfer{4, 9, 1} writes partner 9 at index 8 and
    // draw 0 at index 9. Offers left at zero mean an offer of 1.
    std::vector<std::uint32_t> draws(2 * AgentCount);
    for (int giver = 0; giver < AgentCount; ++giver) {
        draws[2 * giver] = static_cast<std::uint32_t>(giver);
    }
    // The order of the list has no effect, since each transfer is filed under its giver. A second
    // entry for the same giver would replace the first.
    for (const Transfer& transfer : transfers) {
        draws[2 * transfer.giver] = transfer.partner;
        draws[2 * transfer.giver + 1] = static_cast<std::uint32_t>(transfer.offer - 1);
    }
    return draws;
}

Holdings initialHoldingsExcept(const std::vector<Holding>& changes) {
    Holdings wealth;
    wealth.fill(InitialWealth);
    for (const Holding& change : changes) {
        wealth[change.agent] = change.amount;
    }
    return wealth;
}

// An agent set in `before` and left alone by the transfers must be listed again in `after`, as
// agent 7 is in SelfPartner; otherwise it would be expected at InitialWealth.
struct TransferCase {
    std::string name;
    std::vector<Holding> before;
    std::vector<Transfer> transfers;
    std::vector<Holding> after;  // agents not named hold InitialWealth
};

void PrintTo(const TransferCase& row, std::ostream* out) {
    *out << row.name;
}

class OneStep : public testing::TestWithParam<TransferCase> {};

TEST_P(OneStep, MovesMoneyGiverByGiver) {
    const TransferCase& row = GetParam();
    Holdings wealth = initialHoldingsExcept(row.before);
    std::int32_t step = 0;
    ScriptedDraws random(stepDraws(row.transfers));

    ExchangeStep(wealth, step, random);

    EXPECT_EQ(wealth, initialHoldingsExcept(row.after));
    EXPECT_EQ(step, 1);
}

// Transfers take effect at once, so the giver's index decides what it can pass on. In
// ReceivedEarlierIsPartlyPassedOn agent 5 starts at 0, gets 4 from agent 1, gives 2 to agent 6 and
// ends at 2. In ReceivedLaterIsKept its turn comes while it still has 0, so nothing reaches agent
// 6 and the 4 from agent 8 stays. OfferAboveHolding cuts an offer of 5 to the 3 held.
INSTANTIATE_TEST_SUITE_P(
    Scripted, OneStep,
    testing::Values(TransferCase{"FullOffer", {}, {{0, 1, 5}}, {{0, 95}, {1, 105}}},
                    TransferCase{"SmallestOffer", {}, {{4, 9, 1}}, {{4, 99}, {9, 101}}},
                    TransferCase{"OfferAboveHolding", {{0, 3}}, {{0, 1, 5}}, {{0, 0}, {1, 103}}},
                    TransferCase{"GiverAtZero", {{2, 0}}, {{2, 3, 5}}, {{2, 0}}},
                    TransferCase{"SelfPartner", {{7, 3}}, {{7, 7, 5}}, {{7, 3}}},
                    TransferCase{"LastGiverToFirstAgent", {}, {{999, 0, 3}}, {{999, 97}, {0, 103}}},
                    TransferCase{"ReceivedEarlierIsPassedOn",
                                 {{5, 0}},
                                 {{1, 5, 4}, {5, 6, 5}},
                                 {{1, 96}, {5, 0}, {6, 104}}},
                    TransferCase{"ReceivedEarlierIsPartlyPassedOn",
                                 {{5, 0}},
                                 {{1, 5, 4}, {5, 6, 2}},
                                 {{1, 96}, {5, 2}, {6, 102}}},
                    TransferCase{
                        "ReceivedLaterIsKept", {{5, 0}}, {{5, 6, 5}, {8, 5, 4}}, {{5, 4}, {8, 96}}},
                    TransferCase{"TravelsThroughSeveralAgents",
                                 {{1, 0}, {2, 0}},
                                 {{0, 1, 5}, {1, 2, 5}, {2, 3, 5}},
                                 {{0, 95}, {1, 0}, {2, 0}, {3, 105}}}),
    [](const testing::TestParamInfo<TransferCase>& info) { return info.param.name; });

TEST(ExchangeStep, DrawsPartnerThenOfferForEveryGiver) {
    // Holdings of nothing must not save any draws.
    const Holdings populations[] = {initialHoldingsExcept({}), [] {
                                        Holdings wealth{};
                                        // All the money sits with the last giver, so every earlier
                                        // giver has nothing when its turn comes.
                                        wealth[AgentCount - 1] = AgentCount * InitialWealth;
                                        return wealth;
                                    }()};
    for (Holdings wealth : populations) {
        std::vector<std::uint32_t> draws = stepDraws({{0, 1, 5}, {500, 2, 3}});
        // One extra entry behind the step's own 2000, used below to find where the script stands.
        draws.push_back(4242);
        std::int32_t step = 0;
        ScriptedDraws random(draws);

        ExchangeStep(wealth, step, random);

        const std::vector<std::uint32_t>& bounds = random.bounds();
        ASSERT_EQ(bounds.size(), 2u * AgentCount);
        for (std::size_t draw = 0; draw < bounds.size(); ++draw) {
            // Even draws choose among AgentCount partners, odd ones among MaxGift offers.
            ASSERT_EQ(bounds[draw], draw % 2 == 0 ? AgentCount : MaxGift) << "draw " << draw;
        }
        EXPECT_EQ(random.below(10), 4242u) << "the step read past its own draws";
    }
}

TEST(ExchangeStep, DrawsTwoThousandFromTheEngine) {
    Holdings wealth = initialHoldingsExcept({});
    std::int32_t step = 0;
    Random random;
    random.seed(99);
    // Copied after seeding and before the step, so both generators start in the same state.
    Random sameSeed = random;

    ExchangeStep(wealth, step, random);

    // Repeats the step's calls with the same bounds in the same order, since the bound may affect
    // how a draw is made.
    for (int giver = 0; giver < AgentCount; ++giver) {
        sameSeed.below(AgentCount);
        sameSeed.below(MaxGift);
    }
    // Twenty wide draws in a row would hardly agree by chance if one generator were ahead of the
    // other.
    for (int draw = 0; draw < 20; ++draw) {
        ASSERT_EQ(random.below(1u << 31), sameSeed.below(1u << 31));
    }
}

TEST(ExchangeStep, StepAtMaximumThrowsBeforeAnyDrawOrTransfer) {
    const Holdings before = initialHoldingsExcept({{0, 3}});
    Holdings wealth = before;
    std::int32_t step = std::numeric_limits<std::int32_t>::max();
    // These transfers would change holdings if they were made, so an unchanged population shows
    // that the step number is checked first.
    ScriptedDraws random(stepDraws({{0, 1, 5}, {2, 3, 5}}));

    try {
        ExchangeStep(wealth, step, random);
        ADD_FAILURE() << "no error at the last step number";
    } catch (const IntegerOverflow& error) {
        EXPECT_STREQ(error.what(), "Integer overflow");
    }
    EXPECT_EQ(wealth, before);
    EXPECT_EQ(random.draws(), 0u);
}

TEST(ExchangeStep, StepCanReachItsMaximum) {
    Holdings wealth = initialHoldingsExcept({});
    // The highest step number from which another step may still be made.
    std::int32_t step = std::numeric_limits<std::int32_t>::max() - 1;
    ScriptedDraws random(stepDraws({}));

    ExchangeStep(wealth, step, random);

    EXPECT_EQ(step, std::numeric_limits<std::int32_t>::max());
}

TEST(ExchangeStep, PartnerOutsidePopulationThrowsRangeCheckError) {
    // AgentCount is the first index past the end. 0xFFFFFFFF would turn into -1 as a signed 32-bit
    // value and slip past a check of the upper limit alone.
    for (const std::uint32_t partner : {std::uint32_t{AgentCount}, std::uint32_t{0xFFFF'FFFF}}) {
        Holdings wealth = initialHoldingsExcept({});
        std::int32_t step = 0;
        // Givers 1 and 2 draw themselves, giver 3 meets the bad partner, and giver 4's valid
        // transfer must then not happen.
        ScriptedDraws random(stepDraws({{0, 1, 5}, {3, partner, 5}, {4, 5, 5}}));

        try {
            ExchangeStep(wealth, step, random);
            ADD_FAILURE() << "no error for partner " << partner;
        } catch (const RangeCheckError& error) {
            EXPECT_STREQ(error.what(), "Range check error");
        }
        // Transfers made before the failing giver stand; none after it is made.
        EXPECT_EQ(wealth, initialHoldingsExcept({{0, 95}, {1, 105}})) << "partner " << partner;
    }
}

TEST(ExchangeStep, KeepsTotalAndNoHoldingBelowZero) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        Holdings wealth = initialHoldingsExcept({});
        std::int32_t step = 0;
        Random random;
        random.seed(seed);
        for (int n = 1; n <= 5000; ++n) {
            ExchangeStep(wealth, step, random);
            ASSERT_EQ(step, n);
            // Compared after every step, so a loss that a later step happens to cancel is still
            // caught. The total of 100000 fits easily in the int that accumulate sums in.
            ASSERT_EQ(std::accumulate(wealth.begin(), wealth.end(), 0), AgentCount * InitialWealth)
                << "seed " << seed << ", step " << n;
            ASSERT_GE(*std::min_element(wealth.begin(), wealth.end()), 0)
                << "seed " << seed << ", step " << n;
        }
        // The holdings must actually have spread apart, not merely stayed valid.
        EXPECT_LT(*std::min_element(wealth.begin(), wealth.end()), InitialWealth / 2);
        EXPECT_GT(*std::max_element(wealth.begin(), wealth.end()), InitialWealth * 2);
    }
}

}  // namespace
}  // namespace wealth
