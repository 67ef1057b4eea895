#include <climits>

#include <QTimer>
#include <QtTest>

#include "charts/common/palette.h"
#include "support/form_probe.h"
#include "support/scripted_draws.h"
#include "support/scripted_user.h"

namespace {

// Counts the paints a widget receives and remembers the title each one showed.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(Chart* chart) : chart_(chart) { chart->installEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            titles << chart_->title().join('\n');
        }
        return false;
    }

private:
    Chart* chart_;
};

int Highest(const wealth::Holdings& wealth) {
    return *std::max_element(wealth.begin(), wealth.end());
}

int Lowest(const wealth::Holdings& wealth) {
    return *std::min_element(wealth.begin(), wealth.end());
}

QStringList StepTitle(int step) {
    return {QStringLiteral("Step %1").arg(step)};
}

}  // namespace

class RunControlTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void stepAndStep10SetBothTitles();
    void step10PaintsOnceShowingTheTenth();
    void runThenStopAdvancesByPassesPlusCommandsGivenDuringTheRun();
    void stopWithNoRunChangesNothing();
    void oneStopEndsNestedRuns();
    void bubbleAxisFitsTheHoldingsWhenShownFromTheStart();
    void bubbleAxisNeverShrinksInsideTheExtremesOfItsFirstDrawing();
    void emptyBandKeepsItsLegendRowAndMark();
    void equalHoldingsFailTheRefreshAfterTheBubblesAreUpdated();
    void stepCountAtItsLimitFailsEveryCommandWithoutATransfer();
    void errorEndsOnlyTheInnermostRun();
    void closeWithNoRunEndsTheApplicationAtOnce();
    void closeDuringARunWaitsForStop();

private:
    void After(int milliseconds, std::function<void()> action) {
        ::After(form_.get(), milliseconds, std::move(action));
    }

    ScriptedDraws draws_;
    RandomSourceFor<ScriptedDraws> random_{draws_};
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TForm1Probe> probe_;
    QAction* item(const char* name) const { return probe_->action(name); }
};

void RunControlTest::init() {
    form_ = std::make_unique<TForm1>(random_);
    probe_ = std::make_unique<TForm1Probe>(TForm1Probe{*form_});
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void RunControlTest::stepAndStep10SetBothTitles() {
    item("Step1")->trigger();
    QCOMPARE(probe_->step(), 1);
    QCOMPARE(probe_->bubbles()->title(), StepTitle(1));
    QCOMPARE(probe_->pie()->title(), StepTitle(1));

    item("Step201")->trigger();
    QCOMPARE(probe_->step(), 11);
    QCOMPARE(probe_->bubbles()->title(), StepTitle(11));
    QCOMPARE(probe_->pie()->title(), StepTitle(11));
}

void RunControlTest::step10PaintsOnceShowingTheTenth() {
    QCoreApplication::processEvents();
    PaintRecorder paints(probe_->pie());

    item("Step201")->trigger();
    QVERIFY(paints.titles.isEmpty());
    QTRY_COMPARE(paints.titles, QStringList{QStringLiteral("Step 10")});
}

void RunControlTest::runThenStopAdvancesByPassesPlusCommandsGivenDuringTheRun() {
    int stepsBeforeStop = 0;
    After(30, [&] { item("Step1")->trigger(); });
    After(60, [&] { item("Step201")->trigger(); });
    After(90, [&] {
        stepsBeforeStop = probe_->step();
        item("Stop1")->trigger();
    });
    item("Run1")->trigger();

    QVERIFY(!probe_->running());
    QCOMPARE(probe_->step(), stepsBeforeStop);
    QVERIFY(probe_->step() > 11);
    QCOMPARE((probe_->step() - 11) % TForm1::StepsPerFrame, 0);
    QCOMPARE(probe_->pie()->title(), StepTitle(probe_->step()));
}

void RunControlTest::stopWithNoRunChangesNothing() {
    item("Step1")->trigger();
    const wealth::Holdings before = probe_->wealth();
    item("Stop1")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(probe_->step(), 1);
    QVERIFY(probe_->wealth() == before);
    QVERIFY(!probe_->running());
    QCOMPARE(probe_->bubbles()->title(), StepTitle(1));
}

void RunControlTest::oneStopEndsNestedRuns() {
    int stepsAtSecondRun = 0;
    int stepsAtStop = 0;
    // Each action schedules the next, so at least one pass runs between them however slow the
    // machine is.
    After(30, [&] {
        stepsAtSecondRun = probe_->step();
        item("Run1")->trigger();
        After(50, [&] {
            stepsAtStop = probe_->step();
            item("Stop1")->trigger();
        });
    });
    item("Run1")->trigger();

    QVERIFY(!probe_->running());
    QVERIFY(stepsAtStop > stepsAtSecondRun);
    QCOMPARE(probe_->step(), stepsAtStop);
    QCOMPARE(probe_->step() % TForm1::StepsPerFrame, 0);

    // Nothing is left running: commands act once again.
    item("Step1")->trigger();
    QCOMPARE(probe_->step(), stepsAtStop + 1);
}

void RunControlTest::bubbleAxisFitsTheHoldingsWhenShownFromTheStart() {
    probe_->pages()->setCurrentIndex(0);
    BubbleChart* chart = probe_->bubbles();
    QTRY_COMPARE(chart->verticalAxis().maximum, 102.0);

    item("Step1")->trigger();
    QTRY_COMPARE(chart->title(), StepTitle(1));
    chart->grab();
    QCOMPARE(chart->verticalAxis().minimum, Lowest(probe_->wealth()) - 2.0);
    QCOMPARE(chart->verticalAxis().maximum, Highest(probe_->wealth()) + 2.0);
}

void RunControlTest::bubbleAxisNeverShrinksInsideTheExtremesOfItsFirstDrawing() {
    while (Highest(probe_->wealth()) < 300) {
        item("Step1")->trigger();
    }
    const int firstLowest = Lowest(probe_->wealth());
    const int firstHighest = Highest(probe_->wealth());
    probe_->pages()->setCurrentIndex(0);
    BubbleChart* chart = probe_->bubbles();
    chart->grab();
    QCOMPARE(chart->verticalAxis().minimum, firstLowest - 2.0);
    QCOMPARE(chart->verticalAxis().maximum, firstHighest + 2.0);

    // Holdings far inside the first extremes: the axis keeps them.
    probe_->wealth().fill(wealth::InitialWealth);
    item("Step1")->trigger();
    chart->grab();
    QCOMPARE(chart->verticalAxis().minimum, double(firstLowest));
    QCOMPARE(chart->verticalAxis().maximum, double(firstHighest));
    QVERIFY(chart->verticalAxis().maximum >= 300);

    // A holding beyond them widens it again.
    const int richest = firstHighest + 10;
    probe_->wealth().fill(wealth::InitialWealth);
    probe_->wealth()[0] = richest;
    for (int agent = 1; agent <= richest - wealth::InitialWealth; ++agent) {
        --probe_->wealth()[agent];
    }
    probe_->refresh();
    chart->grab();
    QCOMPARE(chart->verticalAxis().maximum, richest + 2.0);
    QCOMPARE(chart->verticalAxis().minimum, double(firstLowest));
}

void RunControlTest::emptyBandKeepsItsLegendRowAndMark() {
    item("Step1")->trigger();
    for (int agent = 0; agent < wealth::AgentCount; ++agent) {
        probe_->wealth()[agent] = agent % 2 == 0 ? 0 : 200;
    }
    probe_->refresh();
    PieChart* pie = probe_->pie();
    const QImage picture = pie->grab().toImage();
    const PieLayout layout = pie->layout();

    QStringList values;
    double total = 0;
    for (int band = 0; band < wealth::BandCount; ++band) {
        values << layout.legend.rows[band].valueText;
        total += pie->series().value(band);
        QCOMPARE(layout.slices[band].markText, pie->series().label(band));
    }
    QCOMPARE(values, (QStringList{"500", "0", "0", "0", "0", "0", "0", "0", "0", "500"}));
    QCOMPARE(total, 1000.0);
    QCOMPARE(picture.pixelColor(FacePoint(layout, 90.0)), PaletteColour(0));
    QCOMPARE(picture.pixelColor(FacePoint(layout, 270.0)), PaletteColour(9));
}

void RunControlTest::equalHoldingsFailTheRefreshAfterTheBubblesAreUpdated() {
    ErrorBoxSpy errors;
    probe_->pages()->setCurrentIndex(0);
    item("Step1")->trigger();
    QCoreApplication::processEvents();
    const PieSeries& slices = probe_->pie()->series();
    std::vector<double> slicesBefore;
    for (int band = 0; band < slices.count(); ++band) {
        slicesBefore.push_back(slices.value(band));
    }

    // One step that evens everything out: agent 0 gives its extra unit to agent 1, everyone
    // else gives to itself.
    auto& wealth = probe_->wealth();
    wealth.fill(wealth::InitialWealth);
    wealth[0] = 101;
    wealth[1] = 99;
    std::vector<std::uint32_t> draws;
    for (int giver = 0; giver < wealth::AgentCount; ++giver) {
        draws.push_back(giver == 0 ? 1 : std::uint32_t(giver));
        draws.push_back(0);
    }
    draws_.script(draws);
    PaintRecorder paints(probe_->bubbles());
    item("Step1")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Floating point division by zero.")});
    QCOMPARE(probe_->bubbles()->title(), StepTitle(2));
    QCOMPARE(probe_->pie()->title(), StepTitle(2));
    const auto& heights = probe_->bubbles()->series().yValues();
    QVERIFY(std::all_of(heights.begin(), heights.end(), [](double y) { return y == 100.0; }));
    for (int band = 0; band < slices.count(); ++band) {
        QCOMPARE(slices.value(band), slicesBefore[band]);
    }
    QTRY_COMPARE(paints.titles, QStringList{QStringLiteral("Step 2")});
}

void RunControlTest::stepCountAtItsLimitFailsEveryCommandWithoutATransfer() {
    ErrorBoxSpy errors;
    probe_->step() = INT_MAX;
    const wealth::Holdings before = probe_->wealth();
    for (const char* command : {"Step1", "Step201", "Run1"}) {
        item(command)->trigger();
    }
    QCOMPARE(errors.texts, QStringList(3, QStringLiteral("Integer overflow.")));
    QVERIFY(probe_->wealth() == before);
    QCOMPARE(probe_->step(), INT_MAX);
    QCOMPARE(probe_->bubbles()->title(), QStringList{QStringLiteral("step")});

    // The program goes on.
    probe_->step() = 0;
    item("Step1")->trigger();
    QCOMPARE(probe_->step(), 1);
}

void RunControlTest::errorEndsOnlyTheInnermostRun() {
    ErrorBoxSpy errors;
    int stepsAfterError = -1;
    bool runningBeforeStop = false;
    errors.onShow = [&] {
        probe_->step() = 0;
        stepsAfterError = 0;
        After(90, [&] {
            stepsAfterError = probe_->step();
            runningBeforeStop = probe_->running();
            item("Stop1")->trigger();
        });
    };
    After(30, [&] {
        probe_->step() = INT_MAX - 3;
        item("Run1")->trigger();
    });
    item("Run1")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Integer overflow.")});
    QVERIFY(stepsAfterError > 0);
    QVERIFY(runningBeforeStop);
    QVERIFY(!probe_->running());

    // A lone run that fails ends, leaving the flag set until the next "Stop".
    errors.onShow = nullptr;
    probe_->step() = INT_MAX - 3;
    item("Run1")->trigger();
    QCOMPARE(errors.texts.size(), 2);
    QVERIFY(probe_->running());
    item("Stop1")->trigger();
    QVERIFY(!probe_->running());
}

void RunControlTest::closeWithNoRunEndsTheApplicationAtOnce() {
    After(0, [&] { form_->close(); });
    QCOMPARE(RunEventLoop(std::chrono::seconds(5)), 0);
    QVERIFY(form_->isVisible());
}

void RunControlTest::closeDuringARunWaitsForStop() {
    int stepsAtClose = 0;
    bool visibleAfterClose = false;
    bool visibleAfterSecondClose = false;
    bool stillRunning = false;
    After(0, [&] { item("Run1")->trigger(); });
    After(40, [&] {
        stepsAtClose = probe_->step();
        form_->close();
        visibleAfterClose = form_->isVisible();
        After(40, [&] {
            form_->close();
            visibleAfterSecondClose = form_->isVisible();
            After(40, [&] {
                stillRunning = probe_->step() > stepsAtClose;
                item("Stop1")->trigger();
            });
        });
    });
    QCOMPARE(RunEventLoop(std::chrono::seconds(10)), 0);
    QVERIFY(visibleAfterClose);
    QVERIFY(visibleAfterSecondClose);
    QVERIFY(stillRunning);
    QVERIFY(!probe_->running());
}

QTEST_MAIN(RunControlTest)
#include "tst_run_control.moc"
