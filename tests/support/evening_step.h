#pragma once

#include <cstdint>
#include <vector>

#include "model/population.h"
#include "support/scripted_draws.h"

// Makes the next exchange step leave every holding at 100, so that the refresh after it fails
// with the zero-span error: every agent holds 100 but agent 0 one more and agent 1 one less, and
// the step's draws have agent 0 give its extra unit to agent 1 and everyone else give to itself.
inline void prepareEveningStep(wealth::Holdings& wealth, ScriptedDraws& draws) {
    wealth.fill(wealth::InitialWealth);
    wealth[0] = wealth::InitialWealth + 1;
    wealth[1] = wealth::InitialWealth - 1;
    std::vector<std::uint32_t> script;
    for (int giver = 0; giver < wealth::AgentCount; ++giver) {
        script.push_back(giver == 0 ? 1 : std::uint32_t(giver));  // the partner
        script.push_back(0);                                       // one unit
    }
    draws.script(std::move(script));
}
