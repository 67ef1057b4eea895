/*
 * Drives the real window through its menu actions into errors and close requests, then checks the
 * state that is left. Scripted draws make a step or a refresh fail, and a step counter set near
 * INT_MAX makes a later step overflow. A triggered run does not return until it ends, so whatever
 * must happen during it is posted beforehand and handled between its passes. The Stop and close
 * tests work inside runEventLoop, and locals captured by reference carry what was seen there back
 * to the checks after it.
 */
#include <climits>

#include <QTest>

#include "support/scripted_user.h"
#include "support/shown_form.h"
#include "support/texts.h"

namespace {

constexpr int LastAgent = wealth::AgentCount - 1;
// Far longer than any scripted run here takes, even under the sanitizers: a wrong program that
// leaves a run going or the window open fails after this.
constexpr std::chrono::seconds RunLimit(5);

// Draws for one step in which every agent gives to itself.
void appendStandStillStep(std::vector<std::uint32_t>& draws) {
    // A step takes two draws per giver, in giver order: the partner, then one for the amount. One
    // call therefore appends 2 * AgentCount values, and scripts for several steps are simply
    // joined.
    for (int giver = 0; giver < wealth::AgentCount; ++giver) {
        draws.push_back(std::uint32_t(giver));
        draws.push_back(0);
    }
}

}  // namespace

class FaultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void errorInAPassKeepsTheWorkDoneBeforeIt();
    void step10StopsAtTheStepThatOverflows();
    void step10StopsAtTheRefreshThatFails();
    void stopWhileTheErrorBoxIsOpenEndsEveryRun();
    void closeWhileTheErrorBoxIsOpenInARunEndsTheProgramWithTheRun();
    void errorAfterACloseDuringARunStillWaitsForItsAnswer();
    void closeWhileTheErrorBoxIsOpenWithNoRunEndsTheProgramAtOnce();
    void closeRequestedManyTimesDuringARunTakesEffectAtStop();

private:
    const TForm1Probe& probe() const { return window_.probe(); }
    QAction* item(const char* name) const { return probe().action(name); }
    // The global function has to be qualified, because this member hides it.
    void post(std::function<void()> action) { ::post(&window_.form(), std::move(action)); }
    // Calls `action` after `rounds` more rounds of event handling.
    void afterRounds(int rounds, std::function<void()> action) {
        // Each round posts the next from inside its own event: with 3 rounds, the third posted
        // event calls the action. The lambda is mutable so that the captured action can be moved
        // on rather than copied.
        post([this, rounds, action = std::move(action)]() mutable {
            if (rounds <= 1) {
                action();
            } else {
                afterRounds(rounds - 1, std::move(action));
            }
        });
    }
    // Answers the box some rounds of its event handling after it opened, noting in `waited`
    // whether it was still open then: it must stay up until it is answered, whatever arrives.
    void answerLater(QMessageBox* box, bool& waited) {
        // The QPointer turns null if the box is destroyed in the meantime, so a box that went away
        // early leaves `waited` false. `waited` is held by reference and must outlive all 20
        // rounds.
        afterRounds(20, [box = QPointer<QMessageBox>(box), &waited] {
            waited = box && QApplication::activeModalWidget() == box;
            if (box) {
                answer(box);
            }
        });
    }

    ShownForm window_;
};

void FaultsTest::init() {
    QVERIFY(window_.open());
}

void FaultsTest::cleanup() {
    window_.close();
}

void FaultsTest::errorInAPassKeepsTheWorkDoneBeforeIt() {
    // The sixth step of a pass fails half way: its first 500 givers have each handed a unit to
    // the last agent when the next one draws a partner outside the population.
    constexpr int CompletedSteps = 5;
    constexpr int FailingGiver = 500;
    // The run is triggered directly here, not inside runEventLoop, so the time limit has to come
    // from this guard.
    const RunGuard guard(item("Stop1"), RunLimit);
    ErrorBoxSpy errors;
    int stepsAtInjection = -1;
    wealth::Holdings expected{};
    // Posted before the run starts, so it is handled after the first pass and the script applies
    // from the second pass on.
    post([&] {
        stepsAtInjection = probe().step();
        expected = probe().wealth();
        std::vector<std::uint32_t> draws;
        for (int step = 0; step < CompletedSteps; ++step) {
            appendStandStillStep(draws);
        }
        for (int giver = 0; giver < FailingGiver; ++giver) {
            draws.push_back(LastAgent);
            draws.push_back(0);
            // A giver who holds nothing gives nothing. The five steps before this one move
            // nothing, so the holdings copied above are still right when the sixth step starts.
            const int amount = std::min(1, expected[giver]);
            expected[giver] -= amount;
            expected[LastAgent] += amount;
        }
        // Agents are numbered 0 to LastAgent, so AgentCount is the first partner out of range.
        draws.push_back(wealth::AgentCount);
        draws.push_back(0);
        window_.draws().script(draws);
    });
    item("Run1")->trigger();

    QVERIFY(!guard.fired());
    QCOMPARE(errors.texts, QStringList{QStringLiteral("Range check error.")});
    QCOMPARE(stepsAtInjection, 11);
    // The failing step is counted too: 11 + 5 + 1 = 17. The pie's title still shows 11, because
    // the broken pass never got as far as its refresh.
    QCOMPARE(probe().step(), stepsAtInjection + CompletedSteps + 1);
    QVERIFY(probe().wealth() == expected);
    QCOMPARE(probe().pie()->title(), stepTitle(stepsAtInjection));
    // The error makes the "Run" command return but leaves the running state set; "Stop" is what
    // clears it.
    QVERIFY(probe().running());

    item("Stop1")->trigger();
    item("Step1")->trigger();
    QCOMPARE(probe().step(), stepsAtInjection + CompletedSteps + 2);
    QCOMPARE(probe().pie()->title(), stepTitle(probe().step()));
}

void FaultsTest::step10StopsAtTheStepThatOverflows() {
    ErrorBoxSpy errors;
    wealth::Holdings atError{};
    errors.onShow = [&] { atError = probe().wealth(); };
    // Four steps bring the counter to INT_MAX, and the fifth overflows.
    probe().step() = INT_MAX - 4;
    const wealth::Holdings before = probe().wealth();
    item("Step201")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Integer overflow.")});
    QCOMPARE(probe().step(), INT_MAX);
    QCOMPARE(probe().bubbles()->title(), stepTitle(INT_MAX));
    // The first check shows that the steps before the error moved wealth, the second that nothing
    // moved once the box had been shown.
    QVERIFY(atError != before);
    QVERIFY(probe().wealth() == atError);
}

void FaultsTest::step10StopsAtTheRefreshThatFails() {
    // Two steps that move nothing, then one that leaves every holding at 100: its refresh fails.
    ErrorBoxSpy errors;
    auto& wealth = probe().wealth();
    wealth.fill(wealth::InitialWealth);
    wealth[0] = wealth::InitialWealth + 1;
    wealth[1] = wealth::InitialWealth - 1;
    std::vector<std::uint32_t> draws;
    appendStandStillStep(draws);
    appendStandStillStep(draws);
    appendStandStillStep(draws);
    // Two steps of 2 * AgentCount draws come first, so this index is the partner of giver 0 in the
    // third step. Agent 0 hands one unit to agent 1, which turns 101 and 99 into 100 and 100.
    draws[2 * 2 * wealth::AgentCount] = 1;
    window_.draws().script(draws);
    item("Step201")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Floating point division by zero.")});
    QCOMPARE(probe().step(), 3);
    // The title already names step 3, so the refresh sets it before the division that fails.
    QCOMPARE(probe().bubbles()->title(), stepTitle(3));
    QVERIFY(std::all_of(wealth.begin(), wealth.end(),
                        [](int holding) { return holding == wealth::InitialWealth; }));
}

void FaultsTest::stopWhileTheErrorBoxIsOpenEndsEveryRun() {
    QString boxText;
    bool runningWhileOpen = false;
    bool runEnded = false;
    int stepsAfterRun = -1;
    int stepsAfterStep = -1;
    window_.answerErrorBoxes([&](QMessageBox* box) {
        boxText = box->text();
        runningWhileOpen = probe().running();
        // "Stop" comes before the answer, so the run is told to end while its error is still on
        // screen.
        item("Stop1")->trigger();
        answer(box);
    });
    post([&] {
        post([&] {
            // This second "Run" is given inside the first and has to return while the first goes
            // on, since the counter is set only afterwards. Three more steps then reach INT_MAX
            // and the fourth overflows.
            item("Run1")->trigger();
            probe().step() = INT_MAX - 3;
        });
        item("Run1")->trigger();
        runEnded = true;
        stepsAfterRun = probe().step();
        // Without this reset, the single step below would overflow again instead of showing that
        // the window still works.
        probe().step() = 0;
        item("Step1")->trigger();
        stepsAfterStep = probe().step();
        window_.form().close();
    });
    QCOMPARE(runEventLoop(item("Stop1"), RunLimit), 0);

    QCOMPARE(boxText, QStringLiteral("Integer overflow."));
    QVERIFY(runningWhileOpen);
    QVERIFY(runEnded);
    QCOMPARE(stepsAfterRun, INT_MAX);
    QCOMPARE(stepsAfterStep, 1);
    QVERIFY(!probe().running());
}

void FaultsTest::closeWhileTheErrorBoxIsOpenInARunEndsTheProgramWithTheRun() {
    bool visibleAfterClose = false;
    bool boxWaitedAfterClose = false;
    bool runEnded = false;
    window_.answerErrorBoxes([&](QMessageBox* box) {
        window_.form().close();
        // During a run the close request is only remembered: the form must stay visible, and the
        // box must stay up until it is answered 20 rounds later.
        visibleAfterClose = window_.form().isVisible();
        answerLater(box, boxWaitedAfterClose);
    });
    post([&] {
        // Sets up the overflow from within the run. No "Stop" is given, so the pending close alone
        // has to end the program once the error has ended the run.
        post([&] { probe().step() = INT_MAX - 3; });
        item("Run1")->trigger();
        runEnded = true;
    });
    QCOMPARE(runEventLoop(item("Stop1"), RunLimit), 0);

    QVERIFY(visibleAfterClose);
    QVERIFY(boxWaitedAfterClose);
    QVERIFY(runEnded);
    QCOMPARE(probe().step(), INT_MAX);
}

void FaultsTest::errorAfterACloseDuringARunStillWaitsForItsAnswer() {
    bool boxWaited = false;
    bool runEnded = false;
    window_.answerErrorBoxes([&](QMessageBox* box) { answerLater(box, boxWaited); });
    post([&] {
        post([&] {
            // Here the close request comes first and the error after it, so the box opens with a
            // close already pending.
            window_.form().close();
            probe().step() = INT_MAX - 3;
        });
        item("Run1")->trigger();
        runEnded = true;
    });
    QCOMPARE(runEventLoop(item("Stop1"), RunLimit), 0);

    QVERIFY(boxWaited);
    QVERIFY(runEnded);
}

void FaultsTest::closeWhileTheErrorBoxIsOpenWithNoRunEndsTheProgramAtOnce() {
    bool stepEnded = false;
    // The box is deliberately left unanswered: closing the form has to take it down, or the
    // "Step1" command below would never return.
    window_.answerErrorBoxes([&](QMessageBox*) { window_.form().close(); });
    post([&] {
        probe().step() = INT_MAX;
        item("Step1")->trigger();
        stepEnded = true;
    });
    QCOMPARE(runEventLoop(item("Stop1"), RunLimit), 0);

    QVERIFY(stepEnded);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(probe().step(), INT_MAX);
}

void FaultsTest::closeRequestedManyTimesDuringARunTakesEffectAtStop() {
    constexpr int CloseRequests = 1000;
    int requests = 0;
    int stepsAtFirst = -1;
    int stepsAtLast = -1;
    bool alwaysVisible = true;
    QTimer user;
    user.callOnTimeout([&] {
        window_.form().close();
        // Latches to false if the form is hidden after even one of the requests.
        alwaysVisible = alwaysVisible && window_.form().isVisible();
        if (++requests == 1) {
            stepsAtFirst = probe().step();
        } else if (requests == CloseRequests) {
            // The timer stops before "Stop" is given, so the count stays at exactly CloseRequests.
            user.stop();
            stepsAtLast = probe().step();
            item("Stop1")->trigger();
        }
    });
    post([&] {
        // Started before the run, because the trigger below returns only when the run is over. A
        // zero interval fires whenever the run handles events.
        user.start(0);
        item("Run1")->trigger();
    });
    QCOMPARE(runEventLoop(item("Stop1"), RunLimit), 0);

    QCOMPARE(requests, CloseRequests);
    QVERIFY(alwaysVisible);
    QVERIFY(stepsAtLast > stepsAtFirst);
    QVERIFY(!probe().running());
}

QTEST_MAIN(FaultsTest)
#include "tst_faults.moc"
