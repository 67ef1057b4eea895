#include <climits>

#include <QtTest>

#include "support/form_probe.h"
#include "support/scripted_user.h"

namespace {

// "Run" commands given during the first run, posted a batch at a time between its passes.
constexpr int NestedRuns = 10'000;
constexpr int RunsPerBatch = 100;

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

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TForm1Probe> probe_;
    int runsHandled_ = 0;
};

void NestedRunsTest::init() {
    form_ = std::make_unique<TForm1>();
    probe_ = std::make_unique<TForm1Probe>(TForm1Probe{*form_});
    runsHandled_ = 0;
    connect(probe_->action("Run1"), &QAction::triggered, form_.get(), [this] { ++runsHandled_; });
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void NestedRunsTest::cleanup() {
    probe_.reset();
    form_.reset();
}

void NestedRunsTest::runNested(std::function<void()> whenAllGiven, std::function<void()> afterRun) {
    QAction* run = probe_->action("Run1");
    auto* user = new QTimer(form_.get());
    int posted = 0;
    user->callOnTimeout([=, this]() mutable {
        if (posted < NestedRuns) {
            for (int batch = 0; batch < RunsPerBatch; ++batch, ++posted) {
                QMetaObject::invokeMethod(run, &QAction::trigger, Qt::QueuedConnection);
            }
        } else if (runsHandled_ == NestedRuns) {  // the first is counted when it returns
            user->stop();
            whenAllGiven();
        }
    });
    After(form_.get(), 0, [=] {
        user->start(0);
        run->trigger();
        user->stop();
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
            stepsAtStop = probe_->step();
            probe_->action("Stop1")->trigger();
        },
        [&] {
            stepsAfterRun = probe_->step();
            runningAfterRun = probe_->running();
            probe_->action("Step1")->trigger();
            stepsAfterStep = probe_->step();
            form_->close();
        });
    QCOMPARE(RunEventLoop(std::chrono::minutes(2)), 0);

    QCOMPARE(runsHandled_, NestedRuns + 1);
    QVERIFY(stepsAtStop > 0);
    QCOMPARE(stepsAfterRun, stepsAtStop);
    QCOMPARE(stepsAfterRun % TForm1::StepsPerFrame, 0);
    QVERIFY(!runningAfterRun);
    QCOMPARE(stepsAfterStep, stepsAfterRun + 1);
}

void NestedRunsTest::everyNestedRunEndsWithAnErrorOfItsOwn() {
    ErrorBoxSpy errors;
    wealth::Holdings holdingsAtFirstError{};
    errors.onShow = [&] {
        if (errors.texts.size() == 1) {
            holdingsAtFirstError = probe_->wealth();
        }
    };
    bool runningAfterRun = false;
    bool holdingsKept = false;
    runNested([&] { probe_->step() = INT_MAX; },
              [&] {
                  runningAfterRun = probe_->running();
                  holdingsKept = probe_->wealth() == holdingsAtFirstError;
                  probe_->action("Stop1")->trigger();
                  probe_->step() = 0;
                  form_->close();
              });
    QCOMPARE(RunEventLoop(std::chrono::minutes(2)), 0);

    QCOMPARE(errors.texts.size(), NestedRuns + 1);
    QCOMPARE(errors.texts.first(), QStringLiteral("Integer overflow."));
    QCOMPARE(errors.texts.count(errors.texts.first()), errors.texts.size());
    QVERIFY(runningAfterRun);
    QVERIFY(holdingsKept);
    QVERIFY(!probe_->running());
}

QTEST_MAIN(NestedRunsTest)
#include "tst_nested_runs.moc"
