#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "checked.h"
#include "errors.h"
#include "random.h"

namespace wealth {

inline constexpr int AgentCount = 1000;
inline constexpr int InitialWealth = 100;
inline constexpr int MaxGift = 5;

// Element i is the holding of agent i.
using Holdings = std::array<std::int32_t, AgentCount>;

// Advances `step` by one, then lets every agent in turn pass 1 .. MaxGift units (never more than
// it holds) to a random agent, itself included. Draws exactly 2 * AgentCount numbers, partner
// then offer for each giver. Throws IntegerOverflow, leaving everything untouched, when `step`
// is already at its maximum, and RangeCheckError if a drawn partner lies outside the population.
// A template, so the draws of the step's inner loop are inlined whatever their source.
template <UniformSource Source>
void ExchangeStep(Holdings& wealth, std::int32_t& step, Source& random) {
    step = checkedAdd(step, 1);
    for (int giver = 0; giver < AgentCount; ++giver) {
        const std::uint32_t partner = random.below(AgentCount);
        const auto offer = static_cast<std::int32_t>(random.below(MaxGift)) + 1;
        if (partner >= std::size(wealth)) [[unlikely]] {
            throw RangeCheckError();
        }
        const std::int32_t amount = std::min(offer, wealth[giver]);
        wealth[partner] = checkedAdd(wealth[partner], amount);
        wealth[giver] = checkedSubtract(wealth[giver], amount);
    }
}

}  // namespace wealth
