// Runs the real window for a while, as a user would leave it running: "Run", a tab switch every
// sample so both charts keep painting, then a close request and "Stop". Samples the resident set
// size throughout and fails when it still grows once the program has warmed up: the larger of
// the samples in the last half must lie within the tolerance of the largest before it.
//
// Usage: window_soak SECONDS [TOLERANCE_KIB]   (run with QT_QPA_PLATFORM=offscreen)
// Under AddressSanitizer the freed-memory quarantine makes the size meaningless; it is printed but
// not judged.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include <malloc.h>

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "support/form_probe.h"
#include "window/error_box.h"

namespace {

constexpr int SampleCount = 40;
constexpr int DefaultToleranceKiB = 1024;
constexpr int MmapThreshold = 128 * 1024;
// How long the window may take to end once the close request and "Stop" are given, under
// valgrind too.
constexpr int EndLimitMilliseconds = 10'000;

#ifdef __SANITIZE_ADDRESS__
constexpr bool SizeIsMeaningful = false;
#else
constexpr bool SizeIsMeaningful = true;
#endif

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The largest sample of the second half less the largest of the warm-up and first half.
long growthAfterWarmUp(const std::vector<long>& samples) {
    const auto middle = samples.begin() + static_cast<long>(samples.size() / 2);
    return *std::max_element(middle, samples.end()) - *std::max_element(samples.begin(), middle);
}

}  // namespace

int main(int argc, char* argv[]) {
    // glibc raises its mmap threshold the first time a large block is freed, which moves the
    // chart pictures onto the heap and adds a megabyte or two once, at a moment that varies from
    // run to run; a fixed threshold leaves the size a measure of what is in use.
    mallopt(M_MMAP_THRESHOLD, MmapThreshold);
    QApplication application(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s SECONDS [TOLERANCE_KIB]\n", argv[0]);
        return 2;
    }
    const int seconds = std::atoi(argv[1]);
    const long tolerance = argc == 3 ? std::atol(argv[2]) : DefaultToleranceKiB;

    // The real box would wait for an answer nobody gives.
    QStringList errors;
    replaceErrorBox([&errors](const QString&, const QString& text) { errors << text; });
    TForm1 form;
    const TForm1Probe probe{form};
    form.show();

    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.callOnTimeout([] {
        // A run that "Stop" does not end holds the event loop inside it, out of reach of exit().
        std::printf("FAIL: the program did not end after the close request and Stop\n");
        std::fflush(stdout);
        std::_Exit(3);
    });

    std::vector<long> samples;
    std::vector<int> stepsAtSamples;
    QTimer sampler;
    sampler.callOnTimeout([&] {
        samples.push_back(residentKiB());
        stepsAtSamples.push_back(probe.step());
        QTabWidget* pages = probe.pages();
        pages->setCurrentIndex(1 - pages->currentIndex());
        if (static_cast<int>(samples.size()) == SampleCount) {
            sampler.stop();
            form.close();
            probe.action("Stop1")->trigger();
            watchdog.start(EndLimitMilliseconds);
        }
    });
    sampler.start(seconds * 1000 / SampleCount);
    QTimer::singleShot(0, &form, [&] { probe.action("Run1")->trigger(); });

    const int status = QApplication::exec();
    if (status != 0) {
        return status;
    }
    if (!errors.isEmpty()) {
        std::printf("FAIL: %lld error boxes, the first \"%s\"\n", qlonglong(errors.size()),
                    qPrintable(errors.first()));
        return 1;
    }

    std::printf("%d steps in %d s; resident KiB:", probe.step(), seconds);
    for (long sample : samples) {
        std::printf(" %ld", sample);
    }
    std::printf("\n");
    const auto& wealth = probe.wealth();
    if (std::accumulate(wealth.begin(), wealth.end(), 0) !=
            wealth::AgentCount * wealth::InitialWealth ||
        *std::min_element(wealth.begin(), wealth.end()) < 0) {
        std::printf("FAIL: the holdings lost their total or went below 0\n");
        return 1;
    }
    // Samples are taken between passes, so each saw a whole number of passes of 11 steps.
    stepsAtSamples.push_back(probe.step());
    for (const int steps : stepsAtSamples) {
        if (steps % 11 != 0 || steps == 0) {
            std::printf("FAIL: %d steps is not a whole number of passes of 11\n", steps);
            return 1;
        }
    }
    if (!SizeIsMeaningful) {
        std::printf("PASS: sizes not judged under AddressSanitizer\n");
        return 0;
    }
    const long growth = growthAfterWarmUp(samples);
    if (growth > tolerance) {
        std::printf("FAIL: grew by %ld KiB after warming up (tolerance %ld KiB)\n", growth,
                    tolerance);
        return 1;
    }
    std::printf("PASS: grew by %ld KiB after warming up (tolerance %ld KiB)\n", growth, tolerance);
    return 0;
}
