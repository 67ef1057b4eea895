#include "population.h"

#include <algorithm>
#include <limits>

#include "checked.h"

namespace wealth {

void ExchangeStep(Holdings& wealth, std::int32_t& step, Random& random) {
    step = CheckedAdd(step, 1);
    for (int giver = 0; giver < AgentCount; ++giver) {
        const std::uint32_t partner = random.Below(AgentCount);
        const auto offer = static_cast<std::int32_t>(random.Below(MaxGift)) + 1;
        if (partner >= std::size(wealth)) [[unlikely]] {
            throw RangeCheckError();
        }
        const std::int32_t amount = std::min(offer, wealth[giver]);
        wealth[partner] = CheckedAdd(wealth[partner], amount);
        wealth[giver] = CheckedSubtract(wealth[giver], amount);
    }
}

}  // namespace wealth
