#include <climits>

#include <QTest>

#include "support/scripted_user.h"
#include "support/shown_form.h"

namespace {

// "Run" commands given during the first run, posted a batch at a time between its passes.
constexpr int NestedRuns = 10'000;
constexpr int RunsPerBatch = 100;
// Some ten times what the runs take under the sanitizers.
constexpr std::chrono::seconds RunLimit(15);

}  // namespace

class NestedRunsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tenThousandRunsDuringARunEndWithOneStop();
    void everyNestedRunEndsWithAnErrorOfItsOwn();

private:
    // Starts the first run from the application's event loop; while it runs, posts NestedRuns
    // more "Run" commands, then calls `whenAllGiven` once every one of them has been handled.
    // `afterRun` is called when the first "Run" command returns.
    void runNested(std::function<void()> whenAllGiven, std::function<void()> afterRun);
    // Posts the next batch of "Run" commands and itself again, until all are given; then waits,
    // posting itself, until all have been handled.
    void giveRuns(int posted, std::function<void()> whenAllGiven);

    const TForm1Probe& probe() const { return window_.probe(); }
    TForm1& form() const { return window_.form(); }

    ShownForm window_;
    int runsHandled_ = 0;
};

void NestedRunsTest::init() {
    QVERIFY(window_.open());
    runsHandled_ = 0;
    connect(probe().action("Run1"), &QAction::triggered, &form(), [this] { ++runsHandled_; });
}

void NestedRunsTest::cleanup() {
    window_.close();
}

void NestedRunsTest::giveRuns(int posted, std::function<void()> whenAllGiven) {
    if (posted < NestedRuns) {
        for (int batch = 0; batch < RunsPerBatch; ++batch) {
            post(probe().action("Run1"), [this] { probe().action("Run1")->trigger(); });
        }
        posted += RunsPerBatch;
    } else if (runsHandled_ == NestedRuns) {  // the first is counted when it returns
        whenAllGiven();
        return;
    }
    post(&form(), [=, this] { giveRuns(posted, whenAllGiven); });
}

void NestedRunsTest::runNested(std::function<void()> whenAllGiven, std::function<void()> afterRun) {
    post(&form(), [=, this] {
        giveRuns(0, whenAllGiven);
        probe().action("Run1")->trigger();
        afterRun();
    });
}

void NestedRunsTest::tenThousandRunsDuringARunEndWithOneStop() {
    int stepsAtStop = -1;
    int stepsAfterRun = -1;
    bool runningAfterRun = true;
    int stepsAfterStep = -1;
    runNested(
        [&] {
            stepsAtStop = probe().step();
            probe().action("Stop1")->trigger();
        },
        [&] {
            stepsAfterRun = probe().step();
            runningAfterRun = probe().running();
            probe().action("Step1")->trigger();
            stepsAfterStep = probe().step();
            form().close();
        });
    QCOMPARE(runEventLoop(probe().action("Stop1"), RunLimit), 0);

    QCOMPARE(runsHandled_, NestedRuns + 1);
    // The shared loop made one pass before each of the 100 rounds of event handling that gave or
    // handled the runs, and each nested run its own first pass, as a loop of its own would.
    QCOMPARE(stepsAtStop, 11 * (NestedRuns / RunsPerBatch + NestedRuns));
    QCOMPARE(stepsAfterRun, stepsAtStop);
    QVERIFY(!runningAfterRun);
    QCOMPARE(stepsAfterStep, stepsAfterRun + 1);
}

void NestedRunsTest::everyNestedRunEndsWithAnErrorOfItsOwn() {
    ErrorBoxSpy errors;
    wealth::Holdings holdingsAtFirstError{};
    errors.onShow = [&] {
        if (errors.texts.size() == 1) {
            holdingsAtFirstError = probe().wealth();
        }
    };
    bool runningAfterRun = false;
    bool holdingsKept = false;
    runNested([&] { probe().step() = INT_MAX; },
              [&] {
                  runningAfterRun = probe().running();
                  holdingsKept = probe().wealth() == holdingsAtFirstError;
                  probe().action("Stop1")->trigger();
                  probe().step() = 0;
                  form().close();
              });
    QCOMPARE(runEventLoop(probe().action("Stop1"), RunLimit), 0);

    QCOMPARE(errors.texts.size(), NestedRuns + 1);
    QCOMPARE(errors.texts.first(), QStringLiteral("Integer overflow."));
    QCOMPARE(errors.texts.count(errors.texts.first()), errors.texts.size());
    QVERIFY(runningAfterRun);
    QVERIFY(holdingsKept);
    QVERIFY(!probe().running());
}

QTEST_MAIN(NestedRunsTest)
#include "tst_nested_runs.moc"
