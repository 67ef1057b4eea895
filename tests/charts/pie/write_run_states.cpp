// Writes support/pie_run_states.h: the band counts a seeded run of the model shows, every 11
// steps, so that the pie's tests see the states of a real run without linking the model.
// Usage: write_pie_run_states > tests/support/pie_run_states.h
#include <cstdio>

#include "model/bands.h"
#include "model/population.h"
#include "model/random.h"

int main() {
    wealth::Random random;
    random.seed(20261222);
    wealth::Holdings holdings{};
    holdings.fill(wealth::InitialWealth);
    std::int32_t step = 0;
    std::printf(
        "#pragma once\n\n"
        "// Written by write_pie_run_states: the band counts of a run of the model seeded with\n"
        "// 20261222, after every 11 steps up to 6000.\n"
        "inline constexpr int PieRunStates[][11] = {\n");
    while (step < 6000) {
        for (int pass = 0; pass < 11; ++pass) {
            wealth::ExchangeStep(holdings, step, random);
        }
        std::printf("    {%d", int(step));
        for (const auto count : wealth::countBands(holdings)) {
            std::printf(", %d", int(count));
        }
        std::printf("},\n");
    }
    std::printf("};\n");
}
