// Frames of a run in the real window, against the least a frame can cost and the same pictures
// drawn by Qt Charts. Not a test: run it by hand from an optimised build (RelWithDebInfo or
// Release), `--window=WIDTHxHEIGHT` for another window size than the program's own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QChartView>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/common/palette.h"
#include "model/bands.h"
#include "model/errors.h"
#include "model/population.h"
#include "model/random.h"
#include "support/bubble_radius.h"
#include "support/form_probe.h"

namespace {

constexpr int FramesPerState = 64;
constexpr int Repetitions = 9;
constexpr double BubbleRadius = 2.0;
constexpr int MaximumPasses = 10;
// Frames of a tab and of the limit in turn, this many of each. A switch raises the other window,
// and the frames after it run slower for a while (with 4 of 48 left out, the pie's median read
// some 10 us above that of a run of its own), so a third of each block is not counted.
constexpr int PairedBlock = 96;
constexpr int PairedSettling = 32;

struct Snapshot {
    wealth::Holdings wealth;
    std::int32_t step = 0;
};

// Successive refreshes of a run: the first one `fromStep` steps after the start, then one every
// StepsPerFrame steps. All holdings are still equal at the start, so that state has one frame.
struct RunState {
    std::string name;
    std::vector<Snapshot> frames;
    int bubbleRadius = 0;  // in pixels, as our chart draws these frames
};

RunState makeState(std::string name, int fromStep) {
    RunState state{std::move(name), {}};
    Snapshot now;
    now.wealth.fill(wealth::InitialWealth);
    wealth::Random random;
    random.seed(20240611);
    for (int step = 0; step < fromStep; ++step) {
        wealth::ExchangeStep(now.wealth, now.step, random);
    }
    state.frames.resize(fromStep == 0 ? 1 : FramesPerState);
    for (Snapshot& frame : state.frames) {
        frame = now;
        for (int step = 0; step < TForm1::StepsPerFrame; ++step) {
            wealth::ExchangeStep(now.wealth, now.step, random);
        }
    }
    return state;
}

QString title(const Snapshot& snapshot) {
    return QStringLiteral("Step ") + QString::number(snapshot.step);
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        counts_[widget] = 0;
    }
    int count(QWidget* widget) const { return counts_.at(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++counts_[watched];
        }
        return false;
    }

private:
    std::map<QObject*, int> counts_;
};

// Both pictures drawn by Qt Charts, each in a window the size of our chart area: one scatter
// series with a colour per point (QXYSeries::setPointConfiguration), and a pie with visible
// labels and a legend on the right whose slices take their new values in place, the cheaper way
// for Qt Charts.
struct QtChartsWindows {
    explicit QtChartsWindows(const BubbleSeries& bubbles) {
        scatter->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        scatter->setPen(QPen(Qt::black, 1));
        for (int agent = 0; agent < bubbles.count(); ++agent) {
            scatter->append(agent, wealth::InitialWealth);
            scatter->setPointConfiguration(agent, QXYSeries::PointConfiguration::Color,
                                           bubbles.colour(agent));
        }
        auto* chart = new QChart;
        chart->legend()->hide();
        chart->addSeries(scatter);
        chart->addAxis(horizontal, Qt::AlignBottom);
        chart->addAxis(vertical, Qt::AlignLeft);
        scatter->attachAxis(horizontal);
        scatter->attachAxis(vertical);
        horizontal->setRange(0, bubbles.count() - 1);
        bubbleView.setChart(chart);

        for (int band = 0; band < wealth::BandCount; ++band) {
            QPieSlice* slice = pie->append(QString::fromStdString(wealth::bandLabel(band)), 100);
            slice->setColor(paletteColour(band));
            slice->setLabelVisible(true);
        }
        auto* pieChart = new QChart;
        pieChart->addSeries(pie);
        pieChart->legend()->setAlignment(Qt::AlignRight);
        pieView.setChart(pieChart);
    }

    void show(QSize size) {
        for (QChartView* view : {&bubbleView, &pieView}) {
            view->setRenderHint(QPainter::Antialiasing, false);
            view->resize(size);
            view->show();
        }
    }

    void showBubbles(const Snapshot& snapshot) {
        QList<QPointF> points;
        points.reserve(wealth::AgentCount);
        for (int agent = 0; agent < wealth::AgentCount; ++agent) {
            points.append(QPointF(agent, snapshot.wealth[std::size_t(agent)]));
        }
        scatter->replace(points);
        const auto [lowest, highest] =
            std::minmax_element(snapshot.wealth.begin(), snapshot.wealth.end());
        vertical->setRange(*lowest - BubbleRadius, *highest + BubbleRadius);
        bubbleView.chart()->setTitle(title(snapshot));
    }

    void showPie(const Snapshot& snapshot) {
        pieView.chart()->setTitle(title(snapshot));
        try {
            const wealth::BandCounts counts = wealth::countBands(snapshot.wealth);
            for (int band = 0; band < wealth::BandCount; ++band) {
                pie->slices().at(band)->setValue(counts[std::size_t(band)]);
            }
        } catch (const wealth::DivisionByZero&) {
            // As in the window: the pie keeps its slices and is drawn again.
            pieView.viewport()->update();
        }
    }

    QScatterSeries* scatter = new QScatterSeries;
    QValueAxis* horizontal = new QValueAxis;
    QValueAxis* vertical = new QValueAxis;
    QPieSeries* pie = new QPieSeries;
    QChartView bubbleView;
    QChartView pieView;
};

// The least a frame can cost: a bare window the size of a tab page whose every pixel is written
// once into its backing store and flushed, in reply to the same kind of update request a widget
// posts for itself.
class LimitWindow : public QWindow {
public:
    explicit LimitWindow(QSize size) : store_(this) {
        setSurfaceType(QSurface::RasterSurface);
        resize(size);
    }

    int paints() const { return paints_; }
    void requestPaint() {
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) {
            paint();
            return true;
        }
        return QWindow::event(event);
    }
    void exposeEvent(QExposeEvent*) override {
        if (isExposed()) {
            paint();
        }
    }

private:
    void paint() {
        const QRect all(QPoint(), size());
        if (store_.size() != size()) {
            store_.resize(size());
        }
        store_.beginPaint(all);
        {
            QPainter painter(store_.paintDevice());
            // A colour of its own each time, so that no frame is the same as the one before.
            painter.fillRect(all, paints_ % 2 == 0 ? Qt::white : Qt::lightGray);
        }
        store_.endPaint();
        store_.flush(all);
        ++paints_;
    }

    QBackingStore store_;
    int paints_ = 0;
};

enum class Frame { StepsAlone, Limit, Bubbles, BubblesZoomBand, Pie, QtChartsBubbles, QtChartsPie };

const std::map<Frame, std::string> FrameNames{
    {Frame::StepsAlone, "steps alone"},
    {Frame::Limit, "limit"},
    {Frame::Bubbles, "bubble tab"},
    {Frame::BubblesZoomBand, "bubble tab, zoom band"},
    {Frame::Pie, "pie tab"},
    {Frame::QtChartsBubbles, "Qt Charts bubbles"},
    {Frame::QtChartsPie, "Qt Charts pie"},
};

// The window as a run shows it, and Qt Charts beside it. Each frame does StepsPerFrame exchange
// steps on a copy of the snapshot, then shows the snapshot itself, so every frame of a state
// draws that state (the start stays all at 100) at the cost of a real run's frame.
class Bench {
public:
    explicit Bench(std::optional<QSize> windowSize)
        : probe_{form_},
          qtCharts_(probe_.bubbles()->series()),
          painted_{{Frame::Bubbles, probe_.bubbles()},
                   {Frame::BubblesZoomBand, probe_.bubbles()},
                   {Frame::Pie, probe_.pie()},
                   {Frame::QtChartsBubbles, qtCharts_.bubbleView.viewport()},
                   {Frame::QtChartsPie, qtCharts_.pieView.viewport()}} {
        for (const auto& [frame, widget] : painted_) {
            if (frame != Frame::BubblesZoomBand) {
                paints_.watch(widget);
            }
        }
        if (windowSize) {
            form_.resize(*windowSize);
        }
        // The bubble chart is first drawn at the start, as when its tab is shown before any
        // step, so that its vertical axis follows the holdings exactly from then on.
        probe_.pages()->setCurrentIndex(0);
        form_.show();
        QCoreApplication::processEvents();
        const QSize page = probe_.bubbles()->size();
        qtCharts_.show(page);
        limit_.emplace(page);
        limit_->show();
        std::printf("window %d x %d, tab page %d x %d, device pixel ratio %.2f\n", form_.width(),
                    form_.height(), page.width(), page.height(), form_.devicePixelRatioF());
        states_.push_back(makeState("start", 0));
        states_.push_back(makeState("100 steps", 100));
        states_.push_back(makeState("equilibrium", 10'000));
        for (RunState& state : states_) {
            show(Frame::Bubbles, state.frames.front());
            QCoreApplication::processEvents();
            state.bubbleRadius = bubbleRadiusPixels(*probe_.bubbles());
        }
    }

    const std::vector<RunState>& states() const { return states_; }

    void run(benchmark::State& timer, const RunState& state, Frame frame) {
        prepare(state, frame);
        std::size_t next = 0;
        for (auto _ : timer) {
            runFrame(state, frame, next);
        }
        if (frame == Frame::BubblesZoomBand) {
            releaseZoomBand();
        }
    }

    // A frame of the tab and one of the limit in turn, in blocks, so that both meet the same
    // spells of a shared machine: the ratio of their medians is steadier than that of two runs
    // apart. Reports the medians of the frames and their ratio.
    void runPaired(benchmark::State& timer, const RunState& state, Frame frame) {
        std::vector<double> tab;
        std::vector<double> limit;
        std::size_t next = 0;
        for (auto _ : timer) {
            double measured = 0;
            for (const Frame shown : {Frame::Limit, frame}) {
                prepare(state, shown);
                std::vector<double>& times = shown == Frame::Limit ? limit : tab;
                for (int index = 0; index < PairedBlock; ++index) {
                    const auto start = std::chrono::steady_clock::now();
                    runFrame(state, shown, next);
                    const std::chrono::duration<double, std::micro> took =
                        std::chrono::steady_clock::now() - start;
                    if (index >= PairedSettling) {
                        times.push_back(took.count());
                        measured += took.count();
                    }
                }
            }
            timer.SetIterationTime(measured / 1e6);
        }
        const double tabMedian = median(tab);
        const double limitMedian = median(limit);
        timer.counters["frame"] = tabMedian;
        timer.counters["limit"] = limitMedian;
        timer.counters["ratio"] = tabMedian / limitMedian;
    }

    void idleEvents(benchmark::State& timer) {
        QCoreApplication::processEvents();
        for (auto _ : timer) {
            QCoreApplication::processEvents();
        }
    }

private:
    // Steps a copy of the state's next frame, then shows the frame and waits for its paint.
    void runFrame(const RunState& state, Frame frame, std::size_t& next) {
        const Snapshot& shown = state.frames[next++ % state.frames.size()];
        scratch_ = shown;
        for (int step = 0; step < TForm1::StepsPerFrame; ++step) {
            wealth::ExchangeStep(scratch_.wealth, scratch_.step, random_);
        }
        benchmark::DoNotOptimize(scratch_.wealth);
        if (frame == Frame::StepsAlone) {
            return;
        }
        const int paintsBefore = paintCount(frame);
        show(frame, shown);
        // Qt Charts may need a further pass of the event loop before it paints; a frame lasts
        // until the chart is painted.
        for (int pass = 0; paintCount(frame) == paintsBefore; ++pass) {
            if (pass == MaximumPasses) {
                qFatal("The %s frame was not painted.", FrameNames.at(frame).c_str());
            }
            QCoreApplication::processEvents();
        }
    }

    static double median(std::vector<double> values) {
        if (values.empty()) {
            return qQNaN();
        }
        const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    int paintCount(Frame frame) const {
        return frame == Frame::Limit ? limit_->paints() : paints_.count(painted_.at(frame));
    }

    void prepare(const RunState& state, Frame frame) {
        probe_.pages()->setCurrentIndex(frame == Frame::Pie ? 1 : 0);
        if (frame == Frame::BubblesZoomBand) {
            // The band starts amid the plot, and each frame its corner moves on over the labels.
            bandStart_ = probe_.bubbles()->plotArea().center();
            bandMoves_ = 0;
            sendMouse(QEvent::MouseButtonPress, Qt::LeftButton, bandStart_);
        }
        qtCharts_.scatter->setMarkerSize(2 * state.bubbleRadius);
        // On an X server without a window manager the windows overlap, and the server copies only
        // what shows: the window measured goes on top.
        const bool onScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
        if (onScreen && frame == Frame::Limit) {
            limit_->raise();
        } else if (onScreen && frame != Frame::StepsAlone) {
            painted_.at(frame)->window()->raise();
        }
        QCoreApplication::processEvents();
    }

    void show(Frame frame, const Snapshot& snapshot) {
        switch (frame) {
            case Frame::BubblesZoomBand:
                sendMouse(QEvent::MouseMove, Qt::NoButton, nextBandCorner());
                [[fallthrough]];
            case Frame::Bubbles:
            case Frame::Pie:
                probe_.wealth() = snapshot.wealth;
                probe_.step() = snapshot.step;
                try {
                    probe_.refresh();
                } catch (const wealth::DivisionByZero&) {
                    // All holdings equal: the pie keeps its ten equal slices and is drawn again.
                    probe_.pie()->update();
                }
                break;
            case Frame::QtChartsBubbles:
                qtCharts_.showBubbles(snapshot);
                break;
            case Frame::QtChartsPie:
                qtCharts_.showPie(snapshot);
                break;
            case Frame::Limit:
                limit_->requestPaint();
                break;
            case Frame::StepsAlone:
                break;
        }
    }

    void sendMouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
        BubbleChart* chart = probe_.bubbles();
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), chart->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    }

    // Down the vertical axis's labels, then along the horizontal axis's, and back.
    QPoint nextBandCorner() {
        const QRect plot = probe_.bubbles()->plotArea();
        constexpr int Stops = 32;
        const int stop = bandMoves_++ % (2 * Stops);
        if (stop < Stops) {
            return {plot.left() - 20, plot.top() + plot.height() * stop / Stops};
        }
        return {plot.left() + plot.width() * (stop - Stops) / Stops, plot.bottom() + 10};
    }

    // Where it started, so that the drag neither zooms nor restores.
    void releaseZoomBand() {
        sendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, bandStart_);
        QCoreApplication::processEvents();
    }

    TForm1 form_;
    TForm1Probe probe_;
    QtChartsWindows qtCharts_;
    // The widget each kind of frame paints.
    std::map<Frame, QWidget*> painted_;
    PaintCounter paints_;
    std::optional<LimitWindow> limit_;
    std::vector<RunState> states_;
    wealth::Random random_;
    Snapshot scratch_;
    QPoint bandStart_;
    int bandMoves_ = 0;
};

std::string benchName(Frame frame, const RunState& state) {
    return FrameNames.at(frame) + "/" + state.name;
}

std::string pairedName(Frame frame, const RunState& state) {
    return FrameNames.at(frame) + " with the limit/" + state.name;
}

// The console table of medians alone, keeping each for the summary printed after it.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> medians;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
                counters_[run.run_name.function_name] = run.counters;
                medians.push_back(run);
            }
        }
        ConsoleReporter::ReportRuns(medians);
    }

    double median(const std::string& name) const {
        const auto found = medians_.find(name);
        return found == medians_.end() ? qQNaN() : found->second;
    }

    double counter(const std::string& name, const std::string& counter) const {
        const auto found = counters_.find(name);
        if (found == counters_.end() || !found->second.contains(counter)) {
            return qQNaN();
        }
        return found->second.at(counter).value;
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, benchmark::UserCounters> counters_;
};

void printSummary(const MedianReporter& reporter, const std::vector<RunState>& states) {
    std::printf("\nMedians in microseconds; a frame is %d steps, the refresh and the paint.\n",
                TForm1::StepsPerFrame);
    std::printf("%-12s %7s %8s %8s %9s %10s %8s %11s %9s\n", "state", "radius", "steps", "limit",
                "bubbles", "zoom band", "pie", "Qt bubbles", "Qt pie");
    for (const RunState& state : states) {
        const auto time = [&](Frame frame) { return reporter.median(benchName(frame, state)); };
        std::printf("%-12s %7d %8.1f %8.1f %9.1f %10.1f %8.1f %11.1f %9.1f\n", state.name.c_str(),
                    state.bubbleRadius, time(Frame::StepsAlone), time(Frame::Limit),
                    time(Frame::Bubbles), time(Frame::BubblesZoomBand), time(Frame::Pie),
                    time(Frame::QtChartsBubbles), time(Frame::QtChartsPie));
    }
    std::printf("\nRatios of the medians.\n");
    std::printf("%-12s %14s %11s %10s %11s %8s %14s %10s\n", "state", "bubbles/limit", "band/limit",
                "pie/limit", "Qt/bubbles", "Qt/pie", "bubbles/steps", "pie/steps");
    for (const RunState& state : states) {
        const auto time = [&](Frame frame) { return reporter.median(benchName(frame, state)); };
        const double steps = time(Frame::StepsAlone);
        const double limit = time(Frame::Limit);
        const double bubbles = time(Frame::Bubbles);
        const double pie = time(Frame::Pie);
        std::printf("%-12s %14.2f %11.2f %10.2f %11.1f %8.1f %14.2f %10.2f\n", state.name.c_str(),
                    bubbles / limit, time(Frame::BubblesZoomBand) / limit, pie / limit,
                    time(Frame::QtChartsBubbles) / bubbles, time(Frame::QtChartsPie) / pie,
                    bubbles / steps, pie / steps);
    }
    std::printf(
        "\nEach tab paired with the limit, their frames taking turns in blocks of %d, the first "
        "%d after each switch left out: the ratio of the medians (and the medians in "
        "microseconds).\n",
        PairedBlock, PairedSettling);
    // On Xvfb the limit now and then runs at some 1.4 times its usual time for a whole pair while
    // the frames do not, which would read as a gain; such pairs are marked.
    constexpr double SlowLimit = 1.25;
    double fastestLimit = qInf();
    for (const RunState& state : states) {
        for (const Frame frame : {Frame::Bubbles, Frame::Pie}) {
            fastestLimit =
                std::min(fastestLimit, reporter.counter(pairedName(frame, state), "limit"));
        }
    }
    bool anySlow = false;
    std::printf("%-12s %27s %27s\n", "state", "bubbles/limit", "pie/limit");
    for (const RunState& state : states) {
        const auto paired = [&](Frame frame) {
            const std::string name = pairedName(frame, state);
            const double limit = reporter.counter(name, "limit");
            const bool slow = limit > SlowLimit * fastestLimit;
            anySlow = anySlow || slow;
            char text[64];
            std::snprintf(text, sizeof text, "%.2f (%.1f / %.1f)%s",
                          reporter.counter(name, "ratio"), reporter.counter(name, "frame"), limit,
                          slow ? "*" : " ");
            return std::string(text);
        };
        const std::string bubbles = paired(Frame::Bubbles);
        const std::string pie = paired(Frame::Pie);
        std::printf("%-12s %27s %27s\n", state.name.c_str(), bubbles.c_str(), pie.c_str());
    }
    if (anySlow) {
        std::printf("* the limit ran over %.2f times its fastest pair's: not a ratio to go by\n",
                    SlowLimit);
    }
    std::printf("idle event handling: %.2f us\n", reporter.median("idle event handling"));
    std::printf(
        "targets at 725 x 515: against the limit at most 2 at equilibrium and after 100 steps and 3 "
        "at the start, and at least 10 times as fast as Qt Charts after 100 steps and at "
        "equilibrium, on both tabs\n");
}

// `--window=WIDTHxHEIGHT`, taken out of the arguments.
std::optional<QSize> takeWindowSize(std::vector<char*>& arguments) {
    constexpr std::string_view Flag = "--window=";
    std::optional<QSize> size;
    std::erase_if(arguments, [&](const char* argument) {
        const std::string_view text(argument);
        if (!text.starts_with(Flag)) {
            return false;
        }
        int width = 0;
        int height = 0;
        if (std::sscanf(argument + Flag.size(), "%dx%d", &width, &height) != 2 || width <= 0 ||
            height <= 0) {
            qFatal("Give the window size as --window=WIDTHxHEIGHT.");
        }
        size = QSize(width, height);
        return true;
    });
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // Repetitions of all benchmarks take turns in random order, so a slow spell of the machine
    // hits ours and Qt Charts alike. Flags given on the command line come later and win.
    std::vector<char*> arguments{argv[0]};
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(interleaving.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    const std::optional<QSize> windowSize = takeWindowSize(arguments);
    int argumentCount = int(arguments.size());
    benchmark::Initialize(&argumentCount, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(argumentCount, arguments.data())) {
        return 1;
    }

    Bench bench(windowSize);
    for (const RunState& state : bench.states()) {
        for (const auto& [frame, name] : FrameNames) {
            benchmark::RegisterBenchmark(benchName(frame, state).c_str(),
                                         [&bench, &state, frame = frame](benchmark::State& timer) {
                                             bench.run(timer, state, frame);
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime()
                ->Repetitions(Repetitions)
                ->DisplayAggregatesOnly();
        }
    }
    for (const RunState& state : bench.states()) {
        for (const Frame frame : {Frame::Bubbles, Frame::Pie}) {
            benchmark::RegisterBenchmark(pairedName(frame, state).c_str(),
                                         [&bench, &state, frame](benchmark::State& timer) {
                                             bench.runPaired(timer, state, frame);
                                         })
                ->Unit(benchmark::kMicrosecond)
                ->UseManualTime()
                ->Repetitions(Repetitions)
                ->DisplayAggregatesOnly();
        }
    }
    benchmark::RegisterBenchmark("idle event handling",
                                 [&bench](benchmark::State& timer) { bench.idleEvents(timer); })
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->Repetitions(Repetitions)
        ->DisplayAggregatesOnly();

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter, bench.states());
    benchmark::Shutdown();
    return 0;
}
