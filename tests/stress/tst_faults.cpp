#include <climits>

#include <QtTest>

#include "support/form_probe.h"
#include "support/scripted_draws.h"
#include "support/scripted_user.h"

namespace {

constexpr int LastAgent = wealth::AgentCount - 1;

QStringList StepTitle(int step) {
    return {QStringLiteral("Step %1").arg(step)};
}

// Draws for one step in which every agent gives to itself.
void AppendStandStillStep(std::vector<std::uint32_t>& draws) {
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
    QAction* item(const char* name) const { return probe_->action(name); }
    void after(int milliseconds, std::function<void()> action) {
        After(form_.get(), milliseconds, std::move(action));
    }
    // Answers the box a while after it opened, noting in `waited` whether it was still open then:
    // its own event loop must keep it up until it is answered, whatever arrives meanwhile.
    void answerLater(QMessageBox* box, bool& waited) {
        after(100, [box = QPointer<QMessageBox>(box), &waited] {
            waited = box && QApplication::activeModalWidget() == box;
            if (box) {
                Answer(box);
            }
        });
    }

    ScriptedDraws draws_;
    RandomSourceFor<ScriptedDraws> random_{draws_};
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TForm1Probe> probe_;
};

void FaultsTest::init() {
    form_ = std::make_unique<TForm1>(random_);
    probe_ = std::make_unique<TForm1Probe>(TForm1Probe{*form_});
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void FaultsTest::cleanup() {
    probe_.reset();
    form_.reset();
}

void FaultsTest::errorInAPassKeepsTheWorkDoneBeforeIt() {
    // The sixth step of a pass fails half way: its first 500 givers have each handed a unit to
    // the last agent when the next one draws a partner outside the population.
    constexpr int CompletedSteps = 5;
    constexpr int FailingGiver = 500;
    ErrorBoxSpy errors;
    int stepsAtInjection = -1;
    wealth::Holdings expected{};
    after(30, [&] {
        stepsAtInjection = probe_->step();
        expected = probe_->wealth();
        std::vector<std::uint32_t> draws;
        for (int step = 0; step < CompletedSteps; ++step) {
            AppendStandStillStep(draws);
        }
        for (int giver = 0; giver < FailingGiver; ++giver) {
            draws.push_back(LastAgent);
            draws.push_back(0);
            const int amount = std::min(1, expected[giver]);
            expected[giver] -= amount;
            expected[LastAgent] += amount;
        }
        draws.push_back(wealth::AgentCount);
        draws.push_back(0);
        draws_.script(draws);
    });
    item("Run1")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Range check error.")});
    QVERIFY(stepsAtInjection > 0);
    QCOMPARE(probe_->step(), stepsAtInjection + CompletedSteps + 1);
    QVERIFY(probe_->wealth() == expected);
    QCOMPARE(probe_->pie()->title(), StepTitle(stepsAtInjection));
    QVERIFY(probe_->running());

    item("Stop1")->trigger();
    item("Step1")->trigger();
    QCOMPARE(probe_->step(), stepsAtInjection + CompletedSteps + 2);
    QCOMPARE(probe_->pie()->title(), StepTitle(probe_->step()));
}

void FaultsTest::step10StopsAtTheStepThatOverflows() {
    ErrorBoxSpy errors;
    wealth::Holdings atError{};
    errors.onShow = [&] { atError = probe_->wealth(); };
    probe_->step() = INT_MAX - 4;
    const wealth::Holdings before = probe_->wealth();
    item("Step201")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Integer overflow.")});
    QCOMPARE(probe_->step(), INT_MAX);
    QCOMPARE(probe_->bubbles()->title(), StepTitle(INT_MAX));
    QVERIFY(atError != before);
    QVERIFY(probe_->wealth() == atError);
}

void FaultsTest::step10StopsAtTheRefreshThatFails() {
    // Two steps that move nothing, then one that leaves every holding at 100: its refresh fails.
    ErrorBoxSpy errors;
    auto& wealth = probe_->wealth();
    wealth.fill(wealth::InitialWealth);
    wealth[0] = wealth::InitialWealth + 1;
    wealth[1] = wealth::InitialWealth - 1;
    std::vector<std::uint32_t> draws;
    AppendStandStillStep(draws);
    AppendStandStillStep(draws);
    AppendStandStillStep(draws);
    draws[2 * 2 * wealth::AgentCount] = 1;
    draws_.script(draws);
    item("Step201")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Floating point division by zero.")});
    QCOMPARE(probe_->step(), 3);
    QCOMPARE(probe_->bubbles()->title(), StepTitle(3));
    QVERIFY(std::all_of(wealth.begin(), wealth.end(),
                        [](int holding) { return holding == wealth::InitialWealth; }));
}

void FaultsTest::stopWhileTheErrorBoxIsOpenEndsEveryRun() {
    QString boxText;
    bool runningWhileOpen = false;
    bool runEnded = false;
    int stepsAfterRun = -1;
    int stepsAfterStep = -1;
    WhenErrorBoxOpens(form_.get(), [&](QMessageBox* box) {
        boxText = box->text();
        runningWhileOpen = probe_->running();
        item("Stop1")->trigger();
        Answer(box);
    });
    after(0, [&] {
        item("Run1")->trigger();
        runEnded = true;
        stepsAfterRun = probe_->step();
        probe_->step() = 0;
        item("Step1")->trigger();
        stepsAfterStep = probe_->step();
        form_->close();
    });
    after(30, [&] {
        item("Run1")->trigger();
        probe_->step() = INT_MAX - 3;
    });
    QCOMPARE(RunEventLoop(std::chrono::seconds(30)), 0);

    QCOMPARE(boxText, QStringLiteral("Integer overflow."));
    QVERIFY(runningWhileOpen);
    QVERIFY(runEnded);
    QCOMPARE(stepsAfterRun, INT_MAX);
    QCOMPARE(stepsAfterStep, 1);
    QVERIFY(!probe_->running());
}

void FaultsTest::closeWhileTheErrorBoxIsOpenInARunEndsTheProgramWithTheRun() {
    bool visibleAfterClose = false;
    bool boxWaitedAfterClose = false;
    bool runEnded = false;
    WhenErrorBoxOpens(form_.get(), [&](QMessageBox* box) {
        form_->close();
        visibleAfterClose = form_->isVisible();
        answerLater(box, boxWaitedAfterClose);
    });
    after(0, [&] {
        item("Run1")->trigger();
        runEnded = true;
    });
    after(30, [&] { probe_->step() = INT_MAX - 3; });
    QCOMPARE(RunEventLoop(std::chrono::seconds(30)), 0);

    QVERIFY(visibleAfterClose);
    QVERIFY(boxWaitedAfterClose);
    QVERIFY(runEnded);
    QCOMPARE(probe_->step(), INT_MAX);
}

void FaultsTest::errorAfterACloseDuringARunStillWaitsForItsAnswer() {
    bool boxWaited = false;
    bool runEnded = false;
    WhenErrorBoxOpens(form_.get(), [&](QMessageBox* box) { answerLater(box, boxWaited); });
    after(0, [&] {
        item("Run1")->trigger();
        runEnded = true;
    });
    after(30, [&] {
        form_->close();
        probe_->step() = INT_MAX - 3;
    });
    QCOMPARE(RunEventLoop(std::chrono::seconds(30)), 0);

    QVERIFY(boxWaited);
    QVERIFY(runEnded);
}

void FaultsTest::closeWhileTheErrorBoxIsOpenWithNoRunEndsTheProgramAtOnce() {
    bool stepEnded = false;
    WhenErrorBoxOpens(form_.get(), [&](QMessageBox*) { form_->close(); });
    after(0, [&] {
        probe_->step() = INT_MAX;
        item("Step1")->trigger();
        stepEnded = true;
    });
    QCOMPARE(RunEventLoop(std::chrono::seconds(30)), 0);

    QVERIFY(stepEnded);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(probe_->step(), INT_MAX);
}

void FaultsTest::closeRequestedManyTimesDuringARunTakesEffectAtStop() {
    constexpr int CloseRequests = 1000;
    int requests = 0;
    int stepsAtFirst = -1;
    int stepsAtLast = -1;
    bool alwaysVisible = true;
    QTimer user;
    user.callOnTimeout([&] {
        form_->close();
        alwaysVisible = alwaysVisible && form_->isVisible();
        if (++requests == 1) {
            stepsAtFirst = probe_->step();
        } else if (requests == CloseRequests) {
            user.stop();
            stepsAtLast = probe_->step();
            item("Stop1")->trigger();
        }
    });
    after(0, [&] {
        user.start(0);
        item("Run1")->trigger();
    });
    QCOMPARE(RunEventLoop(std::chrono::seconds(60)), 0);

    QCOMPARE(requests, CloseRequests);
    QVERIFY(alwaysVisible);
    QVERIFY(stepsAtLast > stepsAtFirst);
    QVERIFY(!probe_->running());
}

QTEST_MAIN(FaultsTest)
#include "tst_faults.moc"
