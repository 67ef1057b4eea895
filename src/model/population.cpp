/*
 * Runs one round of giving over the holdings, each giver working with what the givers before it
 * left behind.
 */
#include "population.h"

#include <algorithm>
#include <limits>

#include "checked.h"

namespace wealth {

void ExchangeStep(Holdings& wealth, std::int32_t& step, Random& random) {
    step = checkedAdd(step, 1);
    for (int giver = 0; giver < AgentCount; ++giver) {
        const std::uint32_t partner = random.below(AgentCount);
        const auto offer = static_cast<std::int32_t>(random.below(MaxGift)) + 1;
        if (partner >= std::size(wealth)) [[unlikely]] {
            throw RangeCheckError();
        }
        const std::int32_t amount = std::min(offer, wealth[giver]);
        wealth[partner] = checkedAdd(wealth[partner], amount);
        // Reads the holding again after the credit, so a gift to oneself cancels out: 3 units go
        // to 6 and back to 3.
        wealth[giver] = checkedSubtract(wealth[giver], amount);
    }
}

}  // namespace wealth
