/*
 * Fills two charts with a starting population, then advances it on command and redraws. Commands
 * pass through connectCommand, which has errors reported and, when no run is going on, tells the
 * announcer the step reached. A run loops inside its own handler, alternating a pass of steps with
 * processEvents, so a stop, a further run or a close arrives as a nested call. Those calls steer
 * the loop through FRunning, runDepth_ and closeRequested_.
 */
#include "main.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QScopeGuard>

#include "charts/bubble/bubble_chart.h"
#include "charts/pie/pie_chart.h"
#include "window/accessibility/accessible_charts.h"
#include "error_box.h"
#include "form_font.h"

namespace {

constexpr double BubbleRadius = 2.0;
constexpr int InitialSliceValue = 100;
constexpr QSize ClientSize(725, 499);
// Each colour component is random(255), so 0 to 254.
constexpr int ColourDraw = 255;
constexpr int StepsOfStep10 = 10;

}  // namespace

TForm1::TForm1(RandomSource& random, QWidget* parent) : QMainWindow(parent), random_(random) {
    QAccessible::installFactory(&AccessibleChart::create);
    setupUi(this);
    setFont(formFont());
    setBackgroundRole(QPalette::Button);
    // The window's size includes its menu bar, so the bar's height is added to leave 725 x 499
    // below it.
    resize(ClientSize.width(), ClientSize.height() + MainMenu1->sizeHint().height());
    Series1 = &Chart1->series();
    Series2 = &Chart2->series();
    announcer_ = ChangeAnnouncer({Chart1, Chart2});

    connectCommand(Run1, &TForm1::Run1Click);
    connectCommand(Stop1, &TForm1::Stop1Click);
    connectCommand(Step1, &TForm1::Step1Click);
    connectCommand(Step201, &TForm1::Step201Click);
    reportErrors(this, [this] { FormCreate(this); });
}

void TForm1::connectCommand(QAction* item, void (TForm1::*handler)(QObject*)) {
    connect(item, &QAction::triggered, this,
            [this, item, handler] {
                reportErrors(this, [&] { (this->*handler)(item); });
                // A command handled during a run gets here with runDepth_ above 0 and stays quiet;
                // the run's own handler has reset it to 0 by now.
                if (runDepth_ == 0) {
                    announcer_.settled(FStep);
                }
            });
}

void TForm1::FormCreate(QObject*) {
    Series1->clear();
    Series2->clear();
    random_.seedFromClock();

    const auto random = [this](int n) { return int(random_.below(std::uint32_t(n))); };
    Series1->beginUpdate();
    for (int agent = 0; agent < wealth::AgentCount; ++agent) {
        FWealth[agent] = wealth::InitialWealth;
        // Three statements fix the order of the draws; as arguments of one call they could be
        // evaluated in any order.
        const int red = random(ColourDraw);
        const int green = random(ColourDraw);
        const int blue = random(ColourDraw);
        Series1->addBubble(agent, FWealth[agent], BubbleRadius, QColor(red, green, blue));
    }
    Series1->endUpdate();

    Series2->beginUpdate();
    for (int band = 0; band < wealth::BandCount; ++band) {
        FBandLabels[band] = QString::fromStdString(wealth::bandLabel(band));
        Series2->addSlice(InitialSliceValue, FBandLabels[band]);
    }
    Series2->endUpdate();
}

void TForm1::ExchangeStep() {
    random_.exchangeStep(FWealth, FStep);
}

void TForm1::UpdateCharts() {
    Chart1->setTitle({QStringLiteral("Step ") + QString::number(FStep)});
    Chart2->setTitle({Chart1->title().first()});

    {
        Series1->beginUpdate();
        // Ends the update when the block is left, by an exception too, so that begin and end stay
        // paired.
        const auto closeUpdate = qScopeGuard([this] { Series1->endUpdate(); });
        for (int agent = 0; agent < wealth::AgentCount; ++agent) {
            Series1->setY(agent, FWealth[agent]);
        }
    }
    Chart1->update();

    const wealth::BandCounts counts = wealth::countBands(FWealth);
    {
        Series2->beginUpdate();
        const auto closeUpdate = qScopeGuard([this] { Series2->endUpdate(); });
        Series2->clear();
        for (int band = 0; band < wealth::BandCount; ++band) {
            Series2->addSlice(counts[band], FBandLabels[band]);
        }
    }
    Chart2->update();
}

bool TForm1::runPass() {
    const bool passed = reportErrors(this, [this] {
        for (int step = 0; step < StepsPerFrame; ++step) {
            ExchangeStep();
        }
        UpdateCharts();
    });
    announcer_.duringRun(FStep);
    return passed;
}

void TForm1::Run1Click(QObject*) {
    // Set in a nested run too, so a run given after a stop in the same batch of events keeps the
    // outer loop going.
    FRunning = true;
    if (runDepth_ > 0) {
        // A run given during a run makes its first pass before the events after it are handled,
        // as a loop of its own would; then the loop below stands for it too. An error in that
        // pass ends only this run.
        if (runPass()) {
            ++runDepth_;
        }
        return;
    }
    runDepth_ = 1;
    while (FRunning) {
        // The count drops only when a pass fails: at depth 2 the first error leaves 1 and the loop
        // goes on, the next reaches 0 and ends it.
        if (!runPass() && --runDepth_ == 0) {
            break;
        }
        QCoreApplication::processEvents();
    }
    // After a stop the depth may still be 2 or more; all the runs end together here, and later
    // commands and closes must see 0.
    runDepth_ = 0;
    if (closeRequested_) {
        QCoreApplication::exit(0);
    }
}

void TForm1::Stop1Click(QObject*) {
    FRunning = false;
}

void TForm1::Step1Click(QObject*) {
    ExchangeStep();
    UpdateCharts();
}

void TForm1::Step201Click(QObject*) {
    for (int step = 0; step < StepsOfStep10; ++step) {
        Step1Click(nullptr);
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The window itself stays until the application has ended; a run defers the end until it stops.
    event->ignore();
    if (runDepth_ > 0) {
        closeRequested_ = true;
    } else {
        QCoreApplication::exit(0);
    }
}
