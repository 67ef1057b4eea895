// Runs the exchange step many times from the initial population and checks after every step that
// no money was made or lost, no holding went below zero and the step count kept up; every 1000
// steps the band counts must still count every agent once.
//
// Usage: exchange_soak STEPS [SEED]   (the seed defaults to the clock and is printed either way)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>

#include "model/bands.h"
#include "model/population.h"
#include "model/random.h"

namespace {

constexpr std::int64_t Total = std::int64_t{wealth::AgentCount} * wealth::InitialWealth;
constexpr int BandCheckInterval = 1000;

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Empty when the holdings and the step count are as they must be after `steps` steps.
std::string findViolation(const wealth::Holdings& wealth, std::int32_t step, std::int64_t steps) {
    if (step != steps) {
        return "step count " + std::to_string(step);
    }
    const std::int64_t total = std::accumulate(wealth.begin(), wealth.end(), std::int64_t{0});
    if (total != Total) {
        return "total " + std::to_string(total);
    }
    const auto poorest = std::min_element(wealth.begin(), wealth.end());
    if (*poorest < 0) {
        return "agent " + std::to_string(poorest - wealth.begin()) + " holds " +
               std::to_string(*poorest);
    }
    return {};
}

std::string findBandViolation(const wealth::Holdings& wealth) {
    const wealth::BandCounts counts = wealth::countBands(wealth);
    const int counted = std::accumulate(counts.begin(), counts.end(), 0);
    if (counted != wealth::AgentCount) {
        return "band counts add up to " + std::to_string(counted);
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s STEPS [SEED]\n", argv[0]);
        return 2;
    }
    const std::int64_t steps = std::strtoll(argv[1], nullptr, 10);
    const std::uint64_t seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : clockSeed();
    std::printf("seed %llu, %lld steps\n", static_cast<unsigned long long>(seed),
                static_cast<long long>(steps));
    std::fflush(stdout);

    wealth::Holdings wealth;
    wealth.fill(wealth::InitialWealth);
    std::int32_t step = 0;
    wealth::Random random;
    random.seed(seed);

    std::int32_t richest = 0;
    for (std::int64_t done = 1; done <= steps; ++done) {
        wealth::ExchangeStep(wealth, step, random);
        std::string violation = findViolation(wealth, step, done);
        if (violation.empty() && done % BandCheckInterval == 0) {
            violation = findBandViolation(wealth);
        }
        if (!violation.empty()) {
            std::printf("FAIL after step %lld: %s\n", static_cast<long long>(done),
                        violation.c_str());
            return 1;
        }
        richest = std::max(richest, *std::max_element(wealth.begin(), wealth.end()));
    }
    std::printf("PASS: %lld steps, total %lld throughout, no holding below 0, richest ever %d\n",
                static_cast<long long>(steps), static_cast<long long>(Total), richest);
    return 0;
}
