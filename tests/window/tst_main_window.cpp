#include <QFontDatabase>
#include <QMenuBar>
#include <QtTest>

#include "charts/common/palette.h"
#include "support/bubble_radius.h"
#include "support/form_probe.h"
#include "support/pie_points.h"
#include "support/scripted_draws.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void layoutMatchesTheFormDescription();
    void menuBarHasFourPlainCommands();
    void creationDrawsThreeColoursPerAgentAndNothingElse();
    void opensOnTheTenEqualSlicesOfThePie();
    void bubbleTabBeforeAnyStepShowsOneRowAtOneHundred();
    void leftDragsZoomOrRestoreOnlyBeyondEightPixels_data();
    void leftDragsZoomOrRestoreOnlyBeyondEightPixels();
    void rightDragPansBothAxes();
};

namespace {

QColor PixelAt(const QImage& image, QPoint point) {
    return image.pixelColor(point);
}

bool Show(TForm1& form) {
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

// Brings the bubble tab forward and draws the chart once, as showing it would.
BubbleChart* ShowBubbleTab(const TForm1Probe& probe) {
    probe.pages()->setCurrentIndex(0);
    probe.bubbles()->grab();
    return probe.bubbles();
}

void Drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint to) {
    QTest::mousePress(widget, button, Qt::NoModifier, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, button, Qt::NoModifier, to);
}

}  // namespace

void MainWindowTest::layoutMatchesTheFormDescription() {
    TForm1 form;
    TForm1Probe probe{form};
    QVERIFY(Show(form));

    QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form.centralWidget()->size(), QSize(725, 499));
    QCOMPARE(probe.pages()->geometry(), form.centralWidget()->rect());
    QCOMPARE(form.font().pointSize(), 8);
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        QCOMPARE(QFontInfo(form.font()).family(), QStringLiteral("Tahoma"));
    }

    QTabWidget* pages = probe.pages();
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QStringLiteral("Индивидуумы"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Распределение"));
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("TabSheet1"));
    QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("TabSheet2"));
    QCOMPARE(probe.bubbles()->parentWidget(), pages->widget(0));
    QCOMPARE(probe.pie()->parentWidget(), pages->widget(1));

    QCOMPARE(probe.bubbles()->title(), QStringList{QStringLiteral("step")});
    QCOMPARE(probe.pie()->title(), QStringList{QStringLiteral("step")});
    QCOMPARE(probe.bubbles()->series().count(), wealth::AgentCount);

    const PieSeries& slices = probe.pie()->series();
    QCOMPARE(slices.count(), wealth::BandCount);
    for (int band = 0; band < wealth::BandCount; ++band) {
        QCOMPARE(slices.value(band), 100.0);
        QCOMPARE(slices.label(band), QStringLiteral("%1 - %2").arg(band * 10).arg(band * 10 + 100));
        QCOMPARE(slices.colour(band), PaletteColour(band));
    }
}

void MainWindowTest::menuBarHasFourPlainCommands() {
    TForm1 form;
    const QList<QAction*> items = form.menuBar()->actions();
    QStringList captions;
    QStringList names;
    for (const QAction* item : items) {
        captions << item->text();
        names << item->objectName();
        QVERIFY(!item->menu());
        QVERIFY(item->isEnabled());
        QVERIFY(item->shortcut().isEmpty());
        QVERIFY(!item->text().contains(QLatin1Char('&')));
    }
    QCOMPARE(captions, (QStringList{"Run", "Stop", "Step", "Step+10"}));
    QCOMPARE(names, (QStringList{"Run1", "Stop1", "Step1", "Step201"}));
}

void MainWindowTest::creationDrawsThreeColoursPerAgentAndNothingElse() {
    std::vector<std::uint32_t> sequence(3 * wealth::AgentCount);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        sequence[i] = std::uint32_t((i * 7) % 255);
    }
    ScriptedDraws draws(sequence);
    RandomSourceFor<ScriptedDraws> random(draws);
    TForm1 form(random);
    TForm1Probe probe{form};

    QCOMPARE(draws.draws(), 3000u);
    const auto& bounds = draws.bounds();
    QVERIFY(std::all_of(bounds.begin(), bounds.end(), [](auto bound) { return bound == 255; }));
    const BubbleSeries& bubbles = probe.bubbles()->series();
    for (int agent = 0; agent < wealth::AgentCount; ++agent) {
        QCOMPARE(probe.wealth()[agent], wealth::InitialWealth);
        QCOMPARE(bubbles.xValues()[agent], double(agent));
        QCOMPARE(bubbles.yValues()[agent], 100.0);
        QCOMPARE(bubbles.radiusValues()[agent], 2.0);
        const QColor expected(int(sequence[3 * agent]), int(sequence[3 * agent + 1]),
                              int(sequence[3 * agent + 2]));
        QCOMPARE(bubbles.colour(agent), expected);
    }
    QCOMPARE(probe.step(), 0);
}

void MainWindowTest::opensOnTheTenEqualSlicesOfThePie() {
    TForm1 form;
    TForm1Probe probe{form};
    QVERIFY(Show(form));
    PieChart* pie = probe.pie();
    QVERIFY(pie->isVisible());
    QVERIFY(!probe.bubbles()->isVisible());

    const QImage picture = pie->grab().toImage();
    const PieLayout layout = pie->layout();
    QCOMPARE(int(layout.slices.size()), wealth::BandCount);
    for (int band = 0; band < wealth::BandCount; ++band) {
        const PieSliceGeometry& slice = layout.slices[band];
        QCOMPARE(slice.startAngle, 36.0 * band);
        QCOMPARE(slice.spanAngle, 36.0);
        QCOMPARE(PixelAt(picture, FacePoint(layout, slice.startAngle + 18.0)), PaletteColour(band));
        QCOMPARE(slice.markText, QStringLiteral("%1 - %2").arg(band * 10).arg(band * 10 + 100));
        QCOMPARE(layout.legend.rows[band].valueText, QStringLiteral("100"));
        QCOMPARE(layout.legend.rows[band].labelText, slice.markText);
    }
}

void MainWindowTest::bubbleTabBeforeAnyStepShowsOneRowAtOneHundred() {
    TForm1 form;
    TForm1Probe probe{form};
    QVERIFY(Show(form));
    probe.pages()->setCurrentIndex(0);
    BubbleChart* chart = probe.bubbles();

    const QImage picture = chart->grab().toImage();
    QCOMPARE(chart->verticalAxis().minimum, 98.0);
    QCOMPARE(chart->verticalAxis().maximum, 102.0);
    QCOMPARE(chart->horizontalAxis().minimum, 0.0);
    QCOMPARE(chart->horizontalAxis().maximum, 999.0);
    const QRect plot = chart->plotArea();
    const int radius = BubbleRadiusPixels(*chart);
    QVERIFY(qAbs(radius - plot.height() / 2.0) <= 1.0);

    // The last agent is drawn over every other: its left half fills the right end of the row,
    // edged in black where its circle begins.
    const int middle = plot.top() + plot.height() / 2;
    const QColor last = chart->series().colour(wealth::AgentCount - 1);
    QCOMPARE(PixelAt(picture, {plot.right() - radius / 2, middle}), last);
    QCOMPARE(PixelAt(picture, {plot.right() - radius / 2, plot.top() + plot.height() / 4}), last);
    QCOMPARE(PixelAt(picture, {plot.right() - radius, middle}), QColor(Qt::black));
    QVERIFY(PixelAt(picture, {plot.right() + 3, middle}) != last);
}

void MainWindowTest::leftDragsZoomOrRestoreOnlyBeyondEightPixels_data() {
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("9 across, 9 down") << QPoint(9, 9) << true;
    QTest::newRow("8 across, 40 down") << QPoint(8, 40) << false;
    QTest::newRow("40 across, 8 down") << QPoint(40, 8) << false;
    QTest::newRow("tiny") << QPoint(2, 2) << false;
    QTest::newRow("large") << QPoint(200, 150) << true;
}

void MainWindowTest::leftDragsZoomOrRestoreOnlyBeyondEightPixels() {
    QFETCH(QPoint, offset);
    QFETCH(bool, zooms);
    TForm1 form;
    TForm1Probe probe{form};
    QVERIFY(Show(form));
    BubbleChart* chart = ShowBubbleTab(probe);
    const QPoint start = chart->plotArea().center() - QPoint(100, 100);

    Drag(chart, Qt::LeftButton, start, start + offset);
    chart->grab();
    QCOMPARE(chart->isUserRange(), zooms);
    if (zooms) {
        QVERIFY(chart->verticalAxis().maximum - chart->verticalAxis().minimum < 4.0);
        QVERIFY(chart->horizontalAxis().maximum - chart->horizontalAxis().minimum < 999.0);
    }

    Drag(chart, Qt::LeftButton, start + QPoint(60, 60), start);
    chart->grab();
    QVERIFY(!chart->isUserRange());
    QCOMPARE(chart->verticalAxis().minimum, 98.0);
    QCOMPARE(chart->horizontalAxis().maximum, 999.0);
}

void MainWindowTest::rightDragPansBothAxes() {
    TForm1 form;
    TForm1Probe probe{form};
    QVERIFY(Show(form));
    BubbleChart* chart = ShowBubbleTab(probe);
    const QRect plot = chart->plotArea();
    const double unitsPerPixelX = 999.0 / (plot.width() - 1);

    Drag(chart, Qt::RightButton, plot.center(), plot.center() + QPoint(50, 0));
    chart->grab();
    QVERIFY(chart->isUserRange());
    QVERIFY(chart->horizontalAxis().minimum < 0.0);
    QVERIFY(qAbs(chart->horizontalAxis().minimum + 50 * unitsPerPixelX) < 2 * unitsPerPixelX);
    QCOMPARE(chart->verticalAxis().minimum, 98.0);
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
