/*
 * Checks the window as it stands before any command is given: its layout and captions, the random
 * draws made while it is built, and what both charts first show. Each test builds a form of its
 * own and reads its inner parts through a probe, without stepping the model. Scripted or
 * separately owned random sources are passed in where the colours matter. A watcher for unexpected
 * error boxes is set up before each test and questioned after it.
 */
#include <optional>

#include <QFontDatabase>
#include <QMenuBar>
#include <QTest>

#include "support/form_probe.h"
#include "support/pie_points.h"
#include "support/scripted_draws.h"
#include "support/scripted_user.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutMatchesTheFormDescription();
    void menuBarHasFourPlainCommands();
    void creationDrawsThreeColoursPerAgentAndNothingElse();
    void twoStartsDrawDifferentColours();
    void opensOnTheTenEqualSlicesOfThePie();
    void bubbleTabBeforeAnyStepShowsOneRowAtOneHundred();

private:
    // Holds a value only between init() and cleanup(), so one test's error boxes are not charged
    // to the next.
    std::optional<UnexpectedErrorBoxes> unexpectedErrors_;
};

namespace {

// False when the window is not exposed within Qt Test's time limit. Visibility and grabbed
// pictures are checked only after this.
bool show(TForm1& form) {
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

// The label of band b runs from 10b to 10b + 100: band 3 reads "30 - 130".
const QStringList StartLabels = {"0 - 100",  "10 - 110", "20 - 120", "30 - 130", "40 - 140",
                                 "50 - 150", "60 - 160", "70 - 170", "80 - 180", "90 - 190"};

}  // namespace

void MainWindowTest::init() {
    unexpectedErrors_.emplace();
}

void MainWindowTest::cleanup() {
    // The text is taken out before the watcher is destroyed, and the check comes last because a
    // failing QVERIFY2 returns at once and would skip the reset.
    const QString unexpected = unexpectedErrors_->problem();
    unexpectedErrors_.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
}

void MainWindowTest::layoutMatchesTheFormDescription() {
    TForm1 form;
    TForm1Probe probe{form};
    QVERIFY(show(form));

    QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form.centralWidget()->size(), QSize(725, 499));
    QCOMPARE(probe.pages()->geometry(), form.centralWidget()->rect());
    QCOMPARE(form.font().pointSize(), 8);
    // Where Tahoma is not installed, Qt substitutes another family and QFontInfo reports that one,
    // so the name is compared only where the font exists.
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        QCOMPARE(QFontInfo(form.font()).family(), QStringLiteral("Tahoma"));
    }

    QTabWidget* pages = probe.pages();
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QStringLiteral("Индивидуумы"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Распределение"));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(probe.bubbles()->parentWidget(), pages->widget(0));
    QCOMPARE(probe.pie()->parentWidget(), pages->widget(1));
    QCOMPARE(probe.bubbles()->size(), pages->widget(0)->size());

    // Both titles are the bare word until a step has been made; no number follows it yet.
    QCOMPARE(probe.bubbles()->title(), QStringList{QStringLiteral("step")});
    QCOMPARE(probe.pie()->title(), QStringList{QStringLiteral("step")});
}

void MainWindowTest::menuBarHasFourPlainCommands() {
    TForm1 form;
    const QList<QAction*> items = form.menuBar()->actions();
    QStringList captions;
    for (const QAction* item : items) {
        captions << item->text();
        // A plain command opens no submenu, has no shortcut, and has no ampersand, which Qt would
        // turn into an Alt mnemonic.
        QVERIFY(!item->menu());
        QVERIFY(item->isEnabled());
        QVERIFY(item->shortcut().isEmpty());
        QVERIFY(!item->text().contains(QLatin1Char('&')));
    }
    QCOMPARE(captions, (QStringList{"Run", "Stop", "Step", "Step+10"}));
}

void MainWindowTest::creationDrawsThreeColoursPerAgentAndNothingElse() {
    std::vector<std::uint32_t> sequence(3 * wealth::AgentCount);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        // The values go up by 7 and wrap at 255, so neighbouring draws differ and a skipped or
        // swapped draw shows as a wrong colour. Agent 1 takes draws 3, 4 and 5, which are 21, 28
        // and 35.
        sequence[i] = std::uint32_t((i * 7) % 255);
    }
    ScriptedDraws draws(sequence);
    // Declared before the form, so that the generator and its wrapper are destroyed after it.
    RandomSourceFor<ScriptedDraws> random(draws);
    TForm1 form(random);
    TForm1Probe probe{form};

    QCOMPARE(draws.clockSeeds(), 1);
    // Three draws for each of the 1000 agents. One draw more, for anything else, would break the
    // count.
    QCOMPARE(draws.draws(), std::uint64_t(3000));
    const auto& bounds = draws.bounds();
    QVERIFY(std::all_of(bounds.begin(), bounds.end(), [](auto bound) { return bound == 255; }));
    const BubbleSeries& bubbles = probe.bubbles()->series();
    QCOMPARE(bubbles.count(), 1000);
    for (int agent = 0; agent < wealth::AgentCount; ++agent) {
        QCOMPARE(probe.wealth()[agent], 100);
        QCOMPARE(bubbles.xValues()[agent], double(agent));
        QCOMPARE(bubbles.yValues()[agent], 100.0);
        QCOMPARE(bubbles.radiusValues()[agent], 2.0);
        // Evaluated from the script in the order red, green, blue, so the order of the draws
        // within an agent is checked too.
        const QColor expected(int(sequence[3 * agent]), int(sequence[3 * agent + 1]),
                              int(sequence[3 * agent + 2]));
        QCOMPARE(bubbles.colour(agent), expected);
    }
    QCOMPARE(probe.step(), 0);
}

void MainWindowTest::twoStartsDrawDifferentColours() {
    // Each start with a generator of its own, as two runs of the program have: only the clock
    // can tell them apart.
    wealth::Random firstGenerator;
    wealth::Random secondGenerator;
    RandomSourceFor<wealth::Random> firstSource(firstGenerator);
    RandomSourceFor<wealth::Random> secondSource(secondGenerator);
    TForm1 first(firstSource);
    TForm1 second(secondSource);

    int differing = 0;
    for (int agent = 0; agent < wealth::AgentCount; ++agent) {
        differing += TForm1Probe{first}.bubbles()->series().colour(agent) !=
                     TForm1Probe{second}.bubbles()->series().colour(agent);
    }
    // Leaves room for up to 99 agents that get the same colour in both forms by chance.
    QVERIFY2(differing > 900, qPrintable(QString::number(differing)));
}

// All agents hold 100 at this point, yet the pie opens with ten slices of 100 each, not with one
// band holding everybody. Each slice spans 36 degrees, and its colour is sampled 18 degrees in, at
// the middle of its face.
void MainWindowTest::opensOnTheTenEqualSlicesOfThePie() {
    const QList<QColor> colours = {{255, 0, 0},     {0, 128, 0},     {255, 255, 0}, {0, 0, 255},
                                   {255, 255, 255}, {128, 128, 128}, {255, 0, 255}, {0, 128, 128},
                                   {0, 0, 128},     {128, 0, 0}};
    TForm1 form;
    TForm1Probe probe{form};
    QVERIFY(show(form));
    PieChart* pie = probe.pie();
    QVERIFY(pie->isVisible());
    QVERIFY(!probe.bubbles()->isVisible());

    const QImage picture = pie->grab().toImage();
    const PieLayout& layout = pie->layout();
    QCOMPARE(int(layout.slices.size()), 10);
    for (int band = 0; band < 10; ++band) {
        const PieSliceGeometry& slice = layout.slices[band];
        QCOMPARE(slice.startAngle, 36.0 * band);
        QCOMPARE(slice.spanAngle, 36.0);
        QCOMPARE(picture.pixelColor(facePoint(layout, slice.startAngle + 18.0)), colours[band]);
        QCOMPARE(slice.markText, StartLabels[band]);
        QCOMPARE(layout.legend.rows[band].valueText, QStringLiteral("100"));
        QCOMPARE(layout.legend.rows[band].labelText, StartLabels[band]);
        QCOMPARE(picture.pixelColor(layout.legend.rows[band].box.center()), colours[band]);
    }
}

void MainWindowTest::bubbleTabBeforeAnyStepShowsOneRowAtOneHundred() {
    TForm1 form;
    TForm1Probe probe{form};
    QVERIFY(show(form));
    probe.pages()->setCurrentIndex(0);
    BubbleChart* chart = probe.bubbles();
    // Grabbing paints the chart at once, so the axes read below belong to a finished drawing,
    // whenever the window system would have asked for one.
    chart->grab();

    // How the chart draws such a row is its own test's business; here, that the window shows one.
    QCOMPARE(chart->verticalAxis(), (AxisRange{98, 102}));
    // One place on the axis for each agent, numbered from 0 to 999.
    QCOMPARE(chart->horizontalAxis(), (AxisRange{0, 999}));
    const auto& heights = chart->series().yValues();
    QVERIFY(std::all_of(heights.begin(), heights.end(), [](double y) { return y == 100.0; }));
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
