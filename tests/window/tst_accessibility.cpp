/*
 * Checks what assistive technology gets from the window through Qt's accessible interfaces: the
 * names of menu items, tabs and charts, the charts' descriptions, presses sent as accessible
 * actions, and the events that tell of a changed description. The tests of text query an interface
 * directly and compare what it says. The two about events put a ChangesHeard in place of Qt's
 * update handler once the window is open, then trigger commands and examine what was recorded;
 * they are skipped without an accessibility bus.
 */
#include <QAccessible>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include "support/form_probe.h"
#include "support/scripted_user.h"
#include "support/shown_form.h"
#include "support/texts.h"

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void menuItemsAreAnnouncedByTheirCaptions();
    void tabsAreAnnouncedByTheirCaptions();
    void eachChartIsAnnouncedWithItsTabAndWhatItShows();
    void chartsDescribeTheirTitleAndWhatTheyShow_data();
    void chartsDescribeTheirTitleAndWhatTheyShow();
    void pressAnswersBeforeTheCommandRuns_data();
    void pressAnswersBeforeTheCommandRuns();
    void runTellsOfChangesAFewTimesASecondAndOnceMoreAtItsEnd();
    void commandsOutsideARunTellOfTheirLastChangeOnly();
};

namespace {

// The names a screen reader announces for the children of `widget` that have `role`.
QStringList childNames(QWidget* widget, QAccessible::Role role) {
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(widget);
    // The marker text makes the caller's list comparison fail with the reason in its message,
    // where an empty list would not tell why.
    if (!parent) {
        return {QStringLiteral("<no accessible interface>")};
    }
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QAccessibleInterface* child = parent->child(i);
        // A tab bar also lists its scroll buttons as children; the role keeps them out.
        if (child->role() == role) {
            names << child->text(QAccessible::Name);
        }
    }
    return names;
}

// Finds an item by its announced name, so that a press on it goes through the accessible interface
// and not through the QAction. Null when no item has that caption; the bar itself must have an
// interface.
QAccessibleInterface* menuItem(QMenuBar* bar, const QString& caption) {
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(bar);
    for (int i = 0; i < menu->childCount(); ++i) {
        if (menu->child(i)->text(QAccessible::Name) == caption) {
            return menu->child(i);
        }
    }
    return nullptr;
}

QString description(QWidget* chart) {
    return QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description);
}

// The kind of chart closes an expected description, after the title and whatever slices or axis
// the chart tells of.
const QString PieKind = QStringLiteral(
    "Tilted pie chart: how many agents fall into each of ten bands between the lowest and the "
    "highest holding");
const QString BubbleKind =
    QStringLiteral("Bubble chart: one bubble per agent, its number across and its holding upwards");

// Qt's accessibility is on only with an accessibility bus to talk to, as tests/e2e's
// on_accessibility_bus.sh gives it.
#define REQUIRE_ASSISTIVE_TECHNOLOGY()                                                         \
    do {                                                                                       \
        if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {                  \
            QSKIP("needs the accessibility bus: see tst_accessibility_on_the_bus");            \
        }                                                                                      \
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);                               \
    } while (false)

// The description changes told of while it lives, with the milliseconds since it began; they go
// nowhere else meanwhile.
class ChangesHeard {
public:
    // The update handler is a plain function pointer, so its lambda can capture nothing and finds
    // this object through current(). The clock and current() are therefore set before the handler
    // goes in. One object at a time: a second one's destructor would clear current() while the
    // first still listens.
    ChangesHeard() {
        clock_.start();
        current() = this;
        previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::DescriptionChanged) {
                // Times are kept per object, in the order told, so each chart's changes can be
                // judged apart from the other's.
                current()->heard[event->object()] << current()->clock_.elapsed();
            }
        });
    }
    // The earlier handler goes back first, so that no event can reach the lambda once current() is
    // null.
    ~ChangesHeard() {
        QAccessible::installUpdateHandler(previous_);
        current() = nullptr;
    }
    // A copy's destructor would put the earlier handler back and clear current() while the
    // original still lives.
    ChangesHeard(const ChangesHeard&) = delete;
    ChangesHeard& operator=(const ChangesHeard&) = delete;

    qint64 now() const { return clock_.elapsed(); }
    QHash<QObject*, QList<qint64>> heard;

private:
    static ChangesHeard*& current() {
        static ChangesHeard* heard = nullptr;
        return heard;
    }
    QElapsedTimer clock_;
    QAccessible::UpdateHandler previous_;
};

}  // namespace

void AccessibilityTest::menuItemsAreAnnouncedByTheirCaptions() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Comparing whole lists checks the order too, and that no further item is announced.
    QCOMPARE(childNames(form.menuBar(), QAccessible::MenuItem),
             QStringList({"Run", "Stop", "Step", "Step+10"}));
}

void AccessibilityTest::tabsAreAnnouncedByTheirCaptions() {
    TForm1 form;
    TForm1Probe probe{form};
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(childNames(probe.pages()->tabBar(), QAccessible::PageTab),
             QStringList({"Индивидуумы", "Распределение"}));
}

void AccessibilityTest::eachChartIsAnnouncedWithItsTabAndWhatItShows() {
    TForm1 form;
    TForm1Probe probe{form};
    // The order must match the tabs, since the index serves for both: bubbles on tab 0, pie on tab
    // 1. The form is not shown here, so names and descriptions have to be there before any paint.
    const QList<QWidget*> charts{probe.bubbles(), probe.pie()};
    for (int tab = 0; tab < int(charts.size()); ++tab) {
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(charts[tab]);
        QVERIFY(chart);
        QCOMPARE(chart->text(QAccessible::Name), probe.pages()->tabText(tab));
        QVERIFY2(!chart->text(QAccessible::Description).isEmpty(),
                 qPrintable(charts[tab]->objectName()));
    }
}

// Expected texts before the first step. All agents hold 100 then, so the axis runs from 100 - 2 =
// 98 to 100 + 2 = 102. The slices are the ten equal ones of the start, not a count: countBands
// fails on equal holdings.
void AccessibilityTest::chartsDescribeTheirTitleAndWhatTheyShow_data() {
    QTest::addColumn<int>("shownTab");
    QTest::addColumn<QString>("bubbles");
    QTest::addColumn<QString>("pie");
    const QString tenEqualSlices = QStringLiteral(
        "0 - 100: 100, 10 - 110: 100, 20 - 120: 100, 30 - 130: 100, 40 - 140: 100, 50 - 150: 100, "
        "60 - 160: 100, 70 - 170: 100, 80 - 180: 100, 90 - 190: 100");
    // The bubbles have no axis sentence here because they tell the axis of their last drawing, and
    // there has been none.
    QTest::newRow("pie shown, bubbles never drawn")
        << 1 << "step. " + BubbleKind << "step. " + tenEqualSlices + ". " + PieKind;
    QTest::newRow("bubbles shown")
        << 0 << "step. Vertical axis from 98 to 102. " + BubbleKind
        << "step. " + tenEqualSlices + ". " + PieKind;
}

void AccessibilityTest::chartsDescribeTheirTitleAndWhatTheyShow() {
    QFETCH(int, shownTab);
    QFETCH(QString, bubbles);
    QFETCH(QString, pie);
    ShownForm window;
    QVERIFY(window.open());
    const TForm1Probe& probe = window.probe();
    probe.pages()->setCurrentIndex(shownTab);
    QVERIFY(QTest::qWaitForWindowExposed(probe.pages()->currentWidget()));
    // The axis sentence appears with the first paint, which may come after the window is exposed,
    // hence the retry. The pie's counts need no paint and are compared at once.
    QTRY_COMPARE(description(probe.bubbles()), bubbles);
    QCOMPARE(description(probe.pie()), pie);

    // A step later, each reads what it now shows: the pie its counts, the bubbles the axis they
    // were drawn with.
    probe.action("Step1")->trigger();
    QCoreApplication::processEvents();
    // The draws are not scripted, so the expected counts are taken from the holdings the step
    // really left. Band 3 with 97 agents, for instance, reads "30 - 130: 97".
    const wealth::BandCounts counts = wealth::countBands(probe.wealth());
    QStringList slices;
    for (int band = 0; band < wealth::BandCount; ++band) {
        slices << bandLabel(band) + QStringLiteral(": ") + QString::number(counts[band]);
    }
    QCOMPARE(description(probe.pie()),
             QStringLiteral("Step 1. ") + slices.join(QStringLiteral(", ")) + ". " + PieKind);
    // With the pie's tab in front the bubbles are not repainted, so there is no new axis to
    // expect.
    if (shownTab == 0) {
        const auto [lowest, highest] =
            std::minmax_element(probe.wealth().begin(), probe.wealth().end());
        // The axis reaches 2 beyond the extremes, with its top at 102 or higher: holdings from 97
        // to 103 give "from 95 to 105".
        QTRY_COMPARE(description(probe.bubbles()),
                     QStringLiteral("Step 1. Vertical axis from %1 to %2. ")
                             .arg(*lowest - 2)
                             .arg(std::max(*highest + 2, 102)) +
                         BubbleKind);
    }
}

void AccessibilityTest::pressAnswersBeforeTheCommandRuns_data() {
    QTest::addColumn<QStringList>("pressed");
    QTest::addColumn<int>("stepsAfter");
    QTest::newRow("Step") << QStringList{"Step"} << 1;
    QTest::newRow("Step+10") << QStringList{"Step+10"} << 10;
    // The run's first pass, then the Stop pressed with it.
    QTest::newRow("Run and Stop at once") << QStringList{"Run", "Stop"} << 11;
}

// Presses through the accessible action must return before the command starts, so the step is
// still 0 after each press. Otherwise a pressed "Run" would hold the caller until the run ended.
// The commands are carried out later, when QTRY_COMPARE lets the event loop go round.
void AccessibilityTest::pressAnswersBeforeTheCommandRuns() {
    QFETCH(QStringList, pressed);
    QFETCH(int, stepsAfter);
    ShownForm window;
    QVERIFY(window.open());
    // Fires before the 5 seconds QTRY_COMPARE waits by default, so a run that misses its "Stop" is
    // ended and shows up in fired().
    const RunGuard guard(window.probe().action("Stop1"), std::chrono::seconds(3));
    for (const QString& caption : pressed) {
        QAccessibleInterface* item = menuItem(window.form().menuBar(), caption);
        QVERIFY(item);
        QCOMPARE(item->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window.probe().step(), 0);
    }
    QTRY_COMPARE(window.probe().step(), stepsAfter);
    QVERIFY(!guard.fired());
    QVERIFY(!window.probe().running());
}

void AccessibilityTest::runTellsOfChangesAFewTimesASecondAndOnceMoreAtItsEnd() {
    REQUIRE_ASSISTIVE_TECHNOLOGY();
    ShownForm window;
    QVERIFY(window.open());
    const TForm1Probe& probe = window.probe();
    ChangesHeard changes;
    qint64 stoppedAt = -1;
    // Goes off inside the run, which handles events as it goes. It is set before "Run" is
    // triggered because that call returns when the run is over.
    after(&window.form(), 1200, [&] {
        stoppedAt = changes.now();
        probe.action("Stop1")->trigger();
    });
    const RunGuard guard(probe.action("Stop1"), std::chrono::seconds(5));
    probe.action("Run1")->trigger();

    QVERIFY(!guard.fired());
    for (QObject* chart : QObjectList{probe.bubbles(), probe.pie()}) {
        const QList<qint64> told = changes.heard.value(chart);
        // Three are the least that can show a first change, one spaced after it and the closing
        // one.
        QVERIFY2(told.size() >= 3, qPrintable(QString::number(told.size())));
        // The last gap is left out, since the closing change is told however recent the one
        // before. With changes at 5, 310, 615 and 700 ms, the gaps 305 and 305 are checked and 85
        // is not.
        for (int i = 1; i + 1 < told.size(); ++i) {
            QVERIFY2(told[i] - told[i - 1] >= 250,
                     qPrintable(QStringLiteral("changes told at %1 and %2 ms")
                                    .arg(told[i - 1])
                                    .arg(told[i])));
        }
        // Together these two allow exactly one change from the stop onwards. Had the timer not
        // gone off, stoppedAt would still be -1 and the second check would fail.
        QVERIFY(told.back() >= stoppedAt);
        QVERIFY(told[told.size() - 2] < stoppedAt);
    }
}

void AccessibilityTest::commandsOutsideARunTellOfTheirLastChangeOnly() {
    REQUIRE_ASSISTIVE_TECHNOLOGY();
    ShownForm window;
    QVERIFY(window.open());
    const TForm1Probe& probe = window.probe();
    ChangesHeard changes;
    probe.action("Step201")->trigger();
    probe.action("Step1")->trigger();
    probe.action("Stop1")->trigger();
    // Three commands but two changes for each chart: one for each step command, none for a "Stop"
    // with nothing running. No events are handled in between, so a change must be told before
    // trigger() returns.
    QCOMPARE(changes.heard.value(probe.pie()).size(), 2);
    QCOMPARE(changes.heard.value(probe.bubbles()).size(), 2);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
