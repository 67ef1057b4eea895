#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/bands.h"
#include "model/population.h"
#include "model/random.h"

namespace wealth {
namespace {

constexpr int Repetitions = 15;

struct Economy {
    Holdings wealth;
    std::int32_t step = 0;
    Random random;
};

// Far enough from the start that the holdings have spread into their settled distribution.
Economy settledEconomy() {
    Economy economy;
    economy.wealth.fill(InitialWealth);
    economy.random.seed(20240611);
    for (int step = 0; step < 10'000; ++step) {
        ExchangeStep(economy.wealth, economy.step, economy.random);
    }
    return economy;
}

void BM_ExchangeStep(benchmark::State& state) {
    Economy economy = settledEconomy();
    for (auto _ : state) {
        ExchangeStep(economy.wealth, economy.step, economy.random);
        benchmark::DoNotOptimize(economy.wealth);
    }
}

// Keeps `value` as computed, like benchmark::DoNotOptimize but without its memory clobber, which
// would send the engine's state through memory at every draw, a cost the step itself never pays.
void consume(std::uint32_t value) {
    asm volatile("" : : "r"(value));
}

// The step's 2000 draws in its order, each one kept, so that none can be dropped or merged.
void BM_StepDrawsAlone(benchmark::State& state) {
    Random random = settledEconomy().random;
    for (auto _ : state) {
        for (int giver = 0; giver < AgentCount; ++giver) {
            consume(random.below(AgentCount));
            consume(random.below(MaxGift));
        }
    }
}

// The same step as most would first write it: the standard engine and distributions, no checks.
void BM_TextbookStep(benchmark::State& state) {
    Holdings wealth = settledEconomy().wealth;
    std::mt19937 engine(20240611);
    std::uniform_int_distribution<int> partnerOf(0, AgentCount - 1);
    std::uniform_int_distribution<int> offerOf(1, MaxGift);
    for (auto _ : state) {
        for (int giver = 0; giver < AgentCount; ++giver) {
            const int partner = partnerOf(engine);
            const int amount = std::min(offerOf(engine), wealth[giver]);
            wealth[partner] += amount;
            wealth[giver] -= amount;
        }
        benchmark::DoNotOptimize(wealth);
    }
}

void BM_CountBands(benchmark::State& state) {
    const Holdings wealth = settledEconomy().wealth;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countBands(wealth));
    }
}

BENCHMARK(BM_ExchangeStep)->Repetitions(Repetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_StepDrawsAlone)->Repetitions(Repetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_TextbookStep)->Repetitions(Repetitions)->DisplayAggregatesOnly();
BENCHMARK(BM_CountBands)->Repetitions(Repetitions)->DisplayAggregatesOnly();

// The console table, keeping every benchmark's median time for the ratios printed after it.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* title, const std::string& numerator, const std::string& denominator,
                    const char* target) const {
        const auto top = medians_.find(numerator);
        const auto bottom = medians_.find(denominator);
        if (top == medians_.end() || bottom == medians_.end()) {
            return;
        }
        std::printf("%s: %.2f (target %s)\n", title, top->second / bottom->second, target);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace wealth

int main(int argc, char** argv) {
    // Repetitions take turns in random order, so that a slow spell of the machine does not fall on
    // one side of a ratio. Flags given on the command line come later and win.
    std::vector<char*> arguments{argv[0]};
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(interleaving.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int argumentCount = int(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(argumentCount, arguments.data())) {
        return 1;
    }
    wealth::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::fflush(stdout);
    reporter.PrintRatio("ExchangeStep / draws alone", "BM_ExchangeStep", "BM_StepDrawsAlone",
                        "at most 1.3");
    reporter.PrintRatio("textbook / ExchangeStep", "BM_TextbookStep", "BM_ExchangeStep",
                        "at least 4");
    benchmark::Shutdown();
    return 0;
}
