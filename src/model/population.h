#pragma once

#include <array>
#include <cstdint>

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
void ExchangeStep(Holdings& wealth, std::int32_t& step, Random& random);

}  // namespace wealth
