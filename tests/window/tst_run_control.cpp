/*
 * Drives the window's commands and checks what steps, runs, errors and closing do to the step
 * count, the holdings and both charts. An outermost "Run" does not return until it ends, so a test
 * posts its script first and triggers "Run" last; the posted actions are then carried out between
 * passes of 11 steps. Nested runs share one running flag, which a single "Stop" clears. Tests of
 * failing commands collect the texts of the error boxes, and a time limit ends a run that its
 * script did not stop.
 */
#include <climits>

#include <QTest>

#include "charts/common/palette.h"
#include "support/evening_step.h"
#include "support/paint_recorder.h"
#include "support/pie_points.h"
#include "support/scripted_user.h"
#include "support/shown_form.h"
#include "support/texts.h"

namespace {

int highest(const wealth::Holdings& wealth) {
    return *std::max_element(wealth.begin(), wealth.end());
}

int lowest(const wealth::Holdings& wealth) {
    return *std::min_element(wealth.begin(), wealth.end());
}

// Far longer than any scripted run here takes, even under the sanitizers: a wrong program that
// leaves a run going or the window open fails after this.
constexpr std::chrono::seconds RunLimit(5);
// A paint comes with the next round of event handling; Qt Test waits three times this before it
// reports a paint that did not come.
constexpr int PaintWaitMilliseconds = 1000;
// Some holding reaches 300 within 200 to 350 steps from the start.
constexpr int StepsAllowedToReachThreeHundred = 3000;

}  // namespace

// Scripted users act from posted events: each action posts the next, so one pass of the run goes
// by between two of them however fast or slow the machine is, and step counts are exact.
class RunControlTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void stepAndStep10SetBothTitles();
    void step10PaintsOnceShowingTheTenth();
    void runThenStopAdvancesByPassesPlusCommandsGivenDuringTheRun();
    void stopWithNoRunChangesNothing();
    void oneStopEndsNestedRuns();
    void nestedRunMakesItsPassBeforeAStopInTheSameBatch();
    void errorInANestedRunsFirstPassEndsOnlyThatRun();
    void errorInALaterPassEndsOnlyTheInnermostRun();
    void bubbleAxisFitsTheHoldingsWhenShownFromTheStart();
    void bubbleAxisNeverShrinksInsideTheExtremesOfItsFirstDrawing();
    void emptyBandKeepsItsLegendRowAndMark();
    void equalHoldingsFailTheRefreshAfterTheBubblesAreUpdated();
    void stepCountAtItsLimitFailsEveryCommandWithoutATransfer();
    void closeWithNoRunEndsTheApplicationAtOnce();
    void closeDuringARunWaitsForStop();

private:
    const TForm1Probe& probe() const { return window_.probe(); }
    QAction* item(const char* name) const { return probe().action(name); }
    // The leading colons reach the free function, which this member's own name would otherwise
    // hide.
    void post(std::function<void()> action) { ::post(&window_.form(), std::move(action)); }
    // Only the pointer is captured, so the name must live until the event is handled, as a string
    // literal does. The action is looked up then, not now.
    void postTrigger(const char* name) {
        post([this, name] { item(name)->trigger(); });
    }

    // Opened by init() and closed by cleanup(). Tests count on beginning at step 0 with the pie's
    // tab in front.
    ShownForm window_;
};

void RunControlTest::init() {
    QVERIFY(window_.open());
}

void RunControlTest::cleanup() {
    window_.close();
}

void RunControlTest::stepAndStep10SetBothTitles() {
    item("Step1")->trigger();
    QCOMPARE(probe().step(), 1);
    QCOMPARE(probe().bubbles()->title(), stepTitle(1));
    QCOMPARE(probe().pie()->title(), stepTitle(1));

    item("Step201")->trigger();
    QCOMPARE(probe().step(), 11);
    QCOMPARE(probe().bubbles()->title(), stepTitle(11));
    QCOMPARE(probe().pie()->title(), stepTitle(11));
}

void RunControlTest::step10PaintsOnceShowingTheTenth() {
    // Lets paints that are still due from opening the window happen first, so that the recorder
    // sees only those caused by the command.
    QCoreApplication::processEvents();
    PaintRecorder paints(probe().pie());

    item("Step201")->trigger();
    // The command returns before any paint. The ten steps then share one paint, and so one title;
    // a paint for each step would have left ten.
    QVERIFY(paints.titles.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(paints.titles, QStringList{QStringLiteral("Step 10")},
                              PaintWaitMilliseconds);
}

void RunControlTest::runThenStopAdvancesByPassesPlusCommandsGivenDuringTheRun() {
    const RunGuard guard(item("Stop1"), RunLimit);
    // Pass 1 (11), "Step" (12); pass 2 (23), "Step+10" (33); pass 3 (44), "Stop".
    post([this] {
        // Triggered directly, so its step counts before the next pass. The action posted after it
        // waits for that pass to go by.
        item("Step1")->trigger();
        post([this] {
            item("Step201")->trigger();
            postTrigger("Stop1");
        });
    });
    item("Run1")->trigger();

    QVERIFY(!guard.fired());
    QVERIFY(!probe().running());
    QCOMPARE(probe().step(), 3 * 11 + 1 + 10);
    QCOMPARE(probe().pie()->title(), stepTitle(44));
}

void RunControlTest::stopWithNoRunChangesNothing() {
    item("Step1")->trigger();
    // A copy, to be compared with the live holdings after the command.
    const wealth::Holdings before = probe().wealth();
    item("Stop1")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(probe().step(), 1);
    QVERIFY(probe().wealth() == before);
    QVERIFY(!probe().running());
    QCOMPARE(probe().bubbles()->title(), stepTitle(1));
}

void RunControlTest::oneStopEndsNestedRuns() {
    const RunGuard guard(item("Stop1"), RunLimit);
    // Pass 1 (11), the second "Run" with its first pass (22); pass 3 (33), "Stop".
    post([this] {
        // Queued before the second run begins, but handled only after one more pass. Both runs
        // must be over by then, since nothing posts a second "Stop".
        postTrigger("Stop1");
        item("Run1")->trigger();
    });
    item("Run1")->trigger();

    QVERIFY(!guard.fired());
    QVERIFY(!probe().running());
    QCOMPARE(probe().step(), 33);

    // Nothing is left running: commands act once again.
    item("Step1")->trigger();
    QCOMPARE(probe().step(), 34);
}

void RunControlTest::nestedRunMakesItsPassBeforeAStopInTheSameBatch() {
    const RunGuard guard(item("Stop1"), RunLimit);
    int stepsBeforeBatch = -1;
    post([this, &stepsBeforeBatch] {
        // These three are queued together and handled between the same two passes, after the pass
        // that reaches 22. The nested run makes its first pass as it starts, so the "Stop" right
        // behind it finds 33 steps and not 22.
        post([this, &stepsBeforeBatch] { stepsBeforeBatch = probe().step(); });
        postTrigger("Run1");
        postTrigger("Stop1");
    });
    item("Run1")->trigger();

    QVERIFY(!guard.fired());
    QCOMPARE(stepsBeforeBatch, 22);
    QCOMPARE(probe().step(), stepsBeforeBatch + 11);
    QCOMPARE(probe().pie()->title(), stepTitle(33));
    QVERIFY(!probe().running());
}

void RunControlTest::errorInANestedRunsFirstPassEndsOnlyThatRun() {
    const RunGuard guard(item("Stop1"), RunLimit);
    ErrorBoxSpy errors;
    int stepsAfterError = -1;
    bool runningAfterError = false;
    // The second run's first pass overflows at its fourth step; the first run goes on from 0.
    post([this, &stepsAfterError, &runningAfterError] {
        // Three steps still fit, to INT_MAX - 2, INT_MAX - 1 and INT_MAX; the fourth overflows.
        // The count therefore rests at INT_MAX after the error.
        post([this] { probe().step() = INT_MAX - 3; });
        postTrigger("Run1");
        post([this, &stepsAfterError, &runningAfterError] {
            stepsAfterError = probe().step();
            runningAfterError = probe().running();
            // Without this the outer run's next pass would overflow as well and end that run too.
            probe().step() = 0;
            // Posting from inside a posted action puts off "Stop" by one more pass, so the outer
            // run makes two passes from 0 and ends at 22.
            post([this] { postTrigger("Stop1"); });
        });
    });
    item("Run1")->trigger();

    QVERIFY(!guard.fired());
    QCOMPARE(errors.texts, QStringList{QStringLiteral("Integer overflow.")});
    QCOMPARE(stepsAfterError, INT_MAX);
    QVERIFY(runningAfterError);
    QCOMPARE(probe().step(), 2 * 11);
    QVERIFY(!probe().running());
}

void RunControlTest::errorInALaterPassEndsOnlyTheInnermostRun() {
    const RunGuard guard(item("Stop1"), RunLimit);
    ErrorBoxSpy errors;
    bool runningBeforeStop = false;
    // Pass 1 (11), the second run's first pass (22); pass 2 (33), then the step count is put 3
    // below its limit: the next pass fails and ends the second run. The count goes back to 0,
    // the first run makes one more pass (11), then "Stop".
    post([this, &runningBeforeStop] {
        // A nested "Run" returns after its first pass and leaves the further passes to the
        // outermost loop. The script depends on this: the post on the next line has to be made
        // while the second run is still going.
        item("Run1")->trigger();
        post([this, &runningBeforeStop] {
            probe().step() = INT_MAX - 3;
            post([this, &runningBeforeStop] {
                probe().step() = 0;
                post([this, &runningBeforeStop] {
                    // Still true here, although the second run has failed: its error must neither
                    // clear the shared flag nor end the first run.
                    runningBeforeStop = probe().running();
                    item("Stop1")->trigger();
                });
            });
        });
    });
    item("Run1")->trigger();

    QVERIFY(!guard.fired());
    QCOMPARE(errors.texts, QStringList{QStringLiteral("Integer overflow.")});
    QVERIFY(runningBeforeStop);
    QCOMPARE(probe().step(), 11);
    QVERIFY(!probe().running());

    // A lone run that fails ends, leaving the flag set until the next "Stop".
    probe().step() = INT_MAX - 3;
    // Returns by itself, because the failing pass ends the only run there is. No "Stop" is posted
    // for it.
    item("Run1")->trigger();
    QCOMPARE(errors.texts.size(), 2);
    QVERIFY(probe().running());
    item("Stop1")->trigger();
    QVERIFY(!probe().running());
}

void RunControlTest::bubbleAxisFitsTheHoldingsWhenShownFromTheStart() {
    probe().pages()->setCurrentIndex(0);
    BubbleChart* chart = probe().bubbles();
    // Waits for the first drawing, when everybody holds 100 and the axis ends 2 above that. The
    // extremes of this drawing are what the axis later keeps to.
    QTRY_COMPARE_WITH_TIMEOUT(chart->verticalAxis().maximum, 102.0, PaintWaitMilliseconds);

    item("Step1")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(chart->title(), stepTitle(1), PaintWaitMilliseconds);
    chart->grab();
    // The first drawing's extremes were both 100, so they do not hold the axis wider than the
    // present holdings need, and the margin of 2 shows on both sides.
    QCOMPARE(chart->verticalAxis().minimum, lowest(probe().wealth()) - 2.0);
    QCOMPARE(chart->verticalAxis().maximum, highest(probe().wealth()) + 2.0);
}

// The extremes of the first drawing are kept without their margin, and the present holdings count
// with a margin of 2; the axis ends at whichever lies further out. If the richest holds 300 at the
// first drawing, the axis ends at 302. With holdings back near 100 it ends at exactly 300, and
// with a richest of 310 it ends at 312.
void RunControlTest::bubbleAxisNeverShrinksInsideTheExtremesOfItsFirstDrawing() {
    // The pie's tab is in front during these steps, so the bubble chart is not drawn yet and its
    // first drawing already meets a wide spread.
    for (int steps = 0; highest(probe().wealth()) < 300; ++steps) {
        QVERIFY2(steps < StepsAllowedToReachThreeHundred,
                 qPrintable(QStringLiteral("the richest holds %1 after %2 times \"Step\"")
                                .arg(highest(probe().wealth()))
                                .arg(steps)));
        item("Step1")->trigger();
    }
    const int firstLowest = lowest(probe().wealth());
    const int firstHighest = highest(probe().wealth());
    probe().pages()->setCurrentIndex(0);
    BubbleChart* chart = probe().bubbles();
    chart->grab();
    QCOMPARE(chart->verticalAxis().minimum, firstLowest - 2.0);
    QCOMPARE(chart->verticalAxis().maximum, firstHighest + 2.0);

    // Holdings far inside the first extremes: the axis keeps them.
    probe().wealth().fill(wealth::InitialWealth);
    item("Step1")->trigger();
    chart->grab();
    QCOMPARE(chart->verticalAxis().minimum, double(firstLowest));
    QCOMPARE(chart->verticalAxis().maximum, double(firstHighest));
    QVERIFY(chart->verticalAxis().maximum >= 300);

    // A holding beyond them widens it again.
    const int richest = firstHighest + 10;
    probe().wealth().fill(wealth::InitialWealth);
    probe().wealth()[0] = richest;
    // Takes one unit from as many agents as the richest has units above the start, so the total
    // does not change. A richest of 310 takes from agents 1 to 210 and leaves them at 99. This
    // needs a richest of at most 1099, as there are 999 others to take from.
    for (int agent = 1; agent <= richest - wealth::InitialWealth; ++agent) {
        --probe().wealth()[agent];
    }
    probe().refresh();
    chart->grab();
    QCOMPARE(chart->verticalAxis().maximum, richest + 2.0);
    QCOMPARE(chart->verticalAxis().minimum, double(firstLowest));
}

void RunControlTest::emptyBandKeepsItsLegendRowAndMark() {
    item("Step1")->trigger();
    for (int agent = 0; agent < wealth::AgentCount; ++agent) {
        // Half of the agents sit at the lowest holding and half at the highest, so only the first
        // and the last band are filled, with 500 each.
        probe().wealth()[agent] = agent % 2 == 0 ? 0 : 200;
    }
    probe().refresh();
    PieChart* pie = probe().pie();
    const QImage picture = pie->grab().toImage();
    const PieLayout& layout = pie->layout();

    QStringList values;
    for (int band = 0; band < wealth::BandCount; ++band) {
        values << layout.legend.rows[band].valueText;
        QCOMPARE(layout.slices[band].markText, bandLabel(band));
    }
    QCOMPARE(values, (QStringList{"500", "0", "0", "0", "0", "0", "0", "0", "0", "500"}));
    // The two filled bands take half of the pie each, so 90 and 270 degrees are the middles of
    // their faces. The eight empty bands between them have no width.
    QCOMPARE(picture.pixelColor(facePoint(layout, 90.0)), QColor(255, 0, 0));
    QCOMPARE(picture.pixelColor(facePoint(layout, 270.0)), QColor(128, 0, 0));
}

void RunControlTest::equalHoldingsFailTheRefreshAfterTheBubblesAreUpdated() {
    ErrorBoxSpy errors;
    probe().pages()->setCurrentIndex(0);
    item("Step1")->trigger();
    // Paints the first step now, so that the recorder made further down holds "Step 2" alone.
    QCoreApplication::processEvents();
    const PieSeries& slices = probe().pie()->series();
    // The series is a reference to the chart's live data, so its values are copied before the
    // failing step.
    std::vector<double> slicesBefore;
    for (int band = 0; band < slices.count(); ++band) {
        slicesBefore.push_back(slices.value(band));
    }

    // Arranges the holdings and the coming draws so that the next step leaves everybody with 100.
    // With no spread between lowest and highest, the refresh then divides by zero.
    prepareEveningStep(probe().wealth(), window_.draws());
    PaintRecorder paints(probe().bubbles());
    item("Step1")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Floating point division by zero.")});
    QCOMPARE(probe().bubbles()->title(), stepTitle(2));
    QCOMPARE(probe().pie()->title(), stepTitle(2));
    const auto& heights = probe().bubbles()->series().yValues();
    QVERIFY(std::all_of(heights.begin(), heights.end(), [](double y) { return y == 100.0; }));
    // The error strikes after the titles and the bubbles are set but before the slices are, so the
    // pie carries the new title over the slices of step 1.
    for (int band = 0; band < slices.count(); ++band) {
        QCOMPARE(slices.value(band), slicesBefore[band]);
    }
    QTRY_COMPARE_WITH_TIMEOUT(paints.titles, QStringList{QStringLiteral("Step 2")},
                              PaintWaitMilliseconds);
}

void RunControlTest::stepCountAtItsLimitFailsEveryCommandWithoutATransfer() {
    ErrorBoxSpy errors;
    probe().step() = INT_MAX;
    const wealth::Holdings before = probe().wealth();
    // "Run" needs no posted "Stop" here: its first pass fails at once, and that ends it.
    for (const char* command : {"Step1", "Step201", "Run1"}) {
        item(command)->trigger();
    }
    QCOMPARE(errors.texts, QStringList(3, QStringLiteral("Integer overflow.")));
    // The count is checked before any wealth moves, so a refused step leaves the holdings as they
    // were. The titles are not touched either.
    QVERIFY(probe().wealth() == before);
    QCOMPARE(probe().step(), INT_MAX);
    QCOMPARE(probe().bubbles()->title(), QStringList{QStringLiteral("step")});

    // The program goes on.
    probe().step() = 0;
    // Works although the failed "Run" above has left the running flag set; a single step does not
    // depend on it.
    item("Step1")->trigger();
    QCOMPARE(probe().step(), 1);
}

void RunControlTest::closeWithNoRunEndsTheApplicationAtOnce() {
    post([this] { window_.form().close(); });
    QCOMPARE(runEventLoop(item("Stop1"), RunLimit), 0);
    // Closing ends the event loop without hiding the form, so the window still counts as visible
    // afterwards.
    QVERIFY(window_.form().isVisible());
    QCOMPARE(probe().step(), 0);
}

void RunControlTest::closeDuringARunWaitsForStop() {
    int stepsAtClose = -1;
    bool visibleAfterClose = false;
    bool visibleAfterSecondClose = false;
    // Pass 1 (11), close; pass 2 (22), close again; pass 3 (33), "Stop", and the program ends.
    post([&] {
        // Posted before "Run" is triggered, because that call holds this action until the run is
        // over. The locals are captured by reference, so the whole script has to be carried out
        // before runEventLoop() returns.
        post([&] {
            stepsAtClose = probe().step();
            window_.form().close();
            visibleAfterClose = window_.form().isVisible();
            post([&] {
                window_.form().close();
                visibleAfterSecondClose = window_.form().isVisible();
                postTrigger("Stop1");
            });
        });
        item("Run1")->trigger();
    });
    QCOMPARE(runEventLoop(item("Stop1"), RunLimit), 0);
    QCOMPARE(stepsAtClose, 11);
    // A close during a run neither hides the window nor ends the run, and a second one changes
    // nothing more. The loop returns 0 only once "Stop" has let the run finish, at 33 steps.
    QVERIFY(visibleAfterClose);
    QVERIFY(visibleAfterSecondClose);
    QCOMPARE(probe().step(), 33);
    QVERIFY(!probe().running());
}

QTEST_MAIN(RunControlTest)
#include "tst_run_control.moc"
