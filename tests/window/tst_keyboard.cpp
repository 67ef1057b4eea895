/*
 * Works the menu bar with Alt, the arrow keys, Enter and Escape, and checks which command acts and
 * which item is highlighted. Keys go out through one helper that follows the focus, while posted
 * actions look at a run, or stop it, from inside the key press that started it. A guard on the
 * Stop action limits how long a run may last, and its firing fails the test.
 */
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include "support/scripted_user.h"
#include "support/shown_form.h"
#include "support/texts.h"

namespace {

// Far longer than the few passes a scripted run here takes, even under the sanitizers.
constexpr std::chrono::seconds RunLimit(3);

}  // namespace

// The menu bar driven by the keyboard alone, keys going where the window system sends them: to the
// focused widget.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void altAndArrowsChooseEachCommandInTurn_data();
    void altAndArrowsChooseEachCommandInTurn();
    void stopReachedOnTheFirstTryDuringARunStartedFromTheKeyboard();
    void chosenItemIsMarkedInKeyboardModeOnly();

private:
    const TForm1Probe& probe() const { return window_.probe(); }
    QMenuBar* bar() const { return window_.form().menuBar(); }
    void type(std::initializer_list<Qt::Key> keys);

    ShownForm window_;
};

void KeyboardTest::init() {
    QVERIFY(window_.open());
    // With no active window QApplication::focusWidget() is null, and type() would fall back to the
    // form.
    window_.form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_.form()));
}

void KeyboardTest::cleanup() {
    window_.close();
}

void KeyboardTest::type(std::initializer_list<Qt::Key> keys) {
    for (const Qt::Key key : keys) {
        // Read again for each key, because Alt moves the focus to the menu bar and the keys after
        // it must follow.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &window_.form(), key);
    }
}

// Alt marks "Run", so one Right reaches "Stop", three reach "Step+10", and the fourth comes back
// to "Run".
void KeyboardTest::altAndArrowsChooseEachCommandInTurn_data() {
    QTest::addColumn<int>("rights");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("running");
    QTest::newRow("Stop") << 1 << 0 << false;
    QTest::newRow("Step") << 2 << 1 << false;
    QTest::newRow("Step+10") << 3 << 10 << false;
    QTest::newRow("Run, wrapping round") << 4 << 0 << true;
}

void KeyboardTest::altAndArrowsChooseEachCommandInTurn() {
    QFETCH(int, rights);
    QFETCH(int, step);
    QFETCH(bool, running);

    type({Qt::Key_Alt});
    for (int right = 0; right < rights; ++right) {
        type({Qt::Key_Right});
    }
    bool ranOn = false;
    const RunGuard guard(probe().action("Stop1"), RunLimit);
    // Posted before Return, because a run holds that key press until it is stopped. For the other
    // commands the action waits for processEvents() below, where "Stop" has no run to end.
    post(&window_.form(), [this, &ranOn] {
        ranOn = probe().running();
        probe().action("Stop1")->trigger();
    });
    type({Qt::Key_Return});
    QCoreApplication::processEvents();

    QVERIFY(!guard.fired());
    QCOMPARE(ranOn, running);
    // A pass of a run adds 11 steps, so a run leaves remainder 0 after however many passes, while
    // "Step" and "Step+10" leave 1 and 10. "Stop" leaves 0 as well; ranOn tells those two apart.
    QCOMPARE(probe().step() % 11, running ? 0 : step);
    QCOMPARE(probe().pages()->currentIndex(), 1);
}

void KeyboardTest::stopReachedOnTheFirstTryDuringARunStartedFromTheKeyboard() {
    const RunGuard guard(probe().action("Stop1"), RunLimit);
    int stepAtStop = -1;
    // Acts after the first pass, at step 11. A count still at 11 in the end shows that no second
    // pass came before the stop.
    post(&window_.form(), [this, &stepAtStop] {
        stepAtStop = probe().step();
        type({Qt::Key_Alt, Qt::Key_Right, Qt::Key_Return});
    });
    type({Qt::Key_Alt, Qt::Key_Return});

    QVERIFY2(!guard.fired(), "Alt, Right, Enter did not stop the run");
    QCOMPARE(stepAtStop, 11);
    QCOMPARE(probe().step(), 11);
    QVERIFY(!probe().running());
    QCOMPARE(probe().pages()->currentIndex(), 1);
    QVERIFY(!bar()->hasFocus());
}

void KeyboardTest::chosenItemIsMarkedInKeyboardModeOnly() {
    // Where the chosen item's highlight would be: the item's middle, between its caption's
    // letters.
    const auto highlightAt = [this](const char* item) {
        const QImage picture = bar()->grab().toImage();
        const QRect place = bar()->actionGeometry(probe().action(item));
        const QColor highlight = bar()->palette().color(QPalette::Highlight);
        int highlighted = 0;
        // Scans a single row, two pixels below the item's top. Widget coordinates serve as pixel
        // coordinates, which holds at a device pixel ratio of 1.
        for (int x = place.left(); x <= place.right(); ++x) {
            highlighted += picture.pixelColor(x, place.top() + 2) == highlight;
        }
        return highlighted > place.width() / 2;
    };
    QVERIFY(!highlightAt("Run1"));

    type({Qt::Key_Alt});
    QVERIFY(highlightAt("Run1"));
    QVERIFY(!highlightAt("Stop1"));
    type({Qt::Key_Right});
    QVERIFY(!highlightAt("Run1"));
    QVERIFY(highlightAt("Stop1"));

    type({Qt::Key_Escape});
    QVERIFY(!highlightAt("Stop1"));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
