#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

#include "model/population.h"
#include "model/random.h"
#include "window/charts/bubble_chart.h"

namespace {

constexpr int StepsPerFrame = 11;
constexpr int FrameCount = 64;

using Frames = std::vector<wealth::Holdings>;

// `count` successive refreshes of a run, StepsPerFrame exchange steps apart, after `warmUp`
// steps from the start.
Frames RunFrames(int warmUp, int count) {
    wealth::Holdings holdings;
    holdings.fill(wealth::InitialWealth);
    std::int32_t step = 0;
    wealth::Random random;
    random.Seed(20240611);
    for (int i = 0; i < warmUp; ++i) {
        wealth::ExchangeStep(holdings, step, random);
    }
    Frames frames;
    for (int frame = 0; frame < count; ++frame) {
        frames.push_back(holdings);
        for (int i = 0; i < StepsPerFrame; ++i) {
            wealth::ExchangeStep(holdings, step, random);
        }
    }
    return frames;
}

// The chart as the window shows it: 725 x 470, 1000 bubbles of radius 2 in colours of their own.
struct Fixture {
    Fixture() {
        chart.resize(725, 470);
        chart.setTitle({QStringLiteral("step")});
        wealth::Random random;
        random.Seed(7);
        BubbleSeries& series = chart.series();
        series.beginUpdate();
        for (int agent = 0; agent < wealth::AgentCount; ++agent) {
            const auto red = int(random.Below(255));
            const auto green = int(random.Below(255));
            const auto blue = int(random.Below(255));
            series.addBubble(agent, wealth::InitialWealth, 2.0, QString(),
                             QColor(red, green, blue));
        }
        series.endUpdate();
    }

    void show(const wealth::Holdings& holdings) {
        BubbleSeries& series = chart.series();
        series.beginUpdate();
        for (int agent = 0; agent < wealth::AgentCount; ++agent) {
            series.setY(agent, holdings[std::size_t(agent)]);
        }
        series.endUpdate();
    }

    BubbleChart chart;
    QImage target{725, 470, QImage::Format_ARGB32_Premultiplied};
};

// Every iteration is a refresh: new heights, then a whole painted frame.
void PaintFrames(benchmark::State& state, const Frames& frames) {
    Fixture fixture;
    std::size_t frame = 0;
    for (auto _ : state) {
        fixture.show(frames[frame++ % frames.size()]);
        fixture.chart.render(&fixture.target);
        benchmark::DoNotOptimize(fixture.target.constBits());
    }
    state.counters["radius px"] = fixture.chart.bubbleRadiusPixels();
}

// All holdings still at 100: a thousand circles, each half the plot high, in one row.
void BM_PaintStartState(benchmark::State& state) {
    PaintFrames(state, RunFrames(0, 1));
}

void BM_PaintFirstSteps(benchmark::State& state) {
    PaintFrames(state, RunFrames(1, FrameCount));
}

void BM_PaintEquilibrium(benchmark::State& state) {
    PaintFrames(state, RunFrames(20'000, FrameCount));
}

// Nothing changed, as while the rubber band moves: the cached plot picture is drawn again.
void BM_RepaintUnchanged(benchmark::State& state) {
    Fixture fixture;
    fixture.show(RunFrames(20'000, 1).front());
    for (auto _ : state) {
        fixture.chart.render(&fixture.target);
        benchmark::DoNotOptimize(fixture.target.constBits());
    }
}

}  // namespace

BENCHMARK(BM_PaintStartState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFirstSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintEquilibrium)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintUnchanged)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
