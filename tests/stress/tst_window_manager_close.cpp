// Close requests as a window manager makes them, on a real X server (see on_x_server.sh): they
// reach the window through the window system, where Qt drops those aimed at a window that an
// application-modal box blocks.

#include <climits>

#include <QProcess>
#include <QTest>

#include "support/scripted_user.h"
#include "support/shown_form.h"

namespace {

// Long enough for a request to go through the window manager and come back as an event.
constexpr int RoundTripMilliseconds = 300;

// Asks the window manager to close `window`, as its close button does.
void closeFromWindowManager(QWidget* window) {
    const QString id = QStringLiteral("0x%1").arg(window->winId(), 0, 16);
    QCOMPARE(QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-c", id}), 0);
}

class CloseEventCounter : public QObject {
public:
    explicit CloseEventCounter(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Close;
        return false;
    }
};

}  // namespace

class WindowManagerCloseTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void closeBehindTheErrorBoxIsDropped();
    void closesRepeatedDuringARunTakeEffectAtStop();

private:
    QAction* item(const char* name) const { return probe().action(name); }
    void after(int milliseconds, std::function<void()> action) {
        ::after(&form(), milliseconds, std::move(action));
    }

    const TForm1Probe& probe() const { return window_.probe(); }
    TForm1& form() const { return window_.form(); }

    ShownForm window_;
};

void WindowManagerCloseTest::init() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(window_.open());
}

void WindowManagerCloseTest::cleanup() {
    window_.close();
}

void WindowManagerCloseTest::closeBehindTheErrorBoxIsDropped() {
    CloseEventCounter closes(&form());
    int closesWhileOpen = -1;
    bool boxOpenAfterCloses = false;
    int closesAfterAnswer = -1;
    int stepsAfterStep = -1;
    whenErrorBoxOpens(&form(), [&](QMessageBox* box) {
        closeFromWindowManager(&form());
        closeFromWindowManager(&form());
        QTest::qWait(RoundTripMilliseconds);
        closesWhileOpen = closes.count;
        boxOpenAfterCloses = box->isVisible() && form().isVisible();
        answer(box);
    });
    after(0, [&] {
        item("Run1")->trigger();  // ends with its error
        QTest::qWait(RoundTripMilliseconds);
        closesAfterAnswer = closes.count;
        probe().step() = 0;
        item("Step1")->trigger();
        stepsAfterStep = probe().step();
        closeFromWindowManager(&form());
    });
    after(30, [&] { probe().step() = INT_MAX - 3; });
    QCOMPARE(runEventLoop(std::chrono::seconds(30)), 0);

    QCOMPARE(closesWhileOpen, 0);
    QVERIFY(boxOpenAfterCloses);
    QCOMPARE(closesAfterAnswer, 0);
    QCOMPARE(stepsAfterStep, 1);
    QCOMPARE(closes.count, 1);
}

void WindowManagerCloseTest::closesRepeatedDuringARunTakeEffectAtStop() {
    constexpr int CloseRequests = 20;
    CloseEventCounter closes(&form());
    int closesAtStop = -1;
    bool visibleAtStop = false;
    int stepsAtCloses = -1;
    int stepsAtStop = -1;
    after(0, [&] { item("Run1")->trigger(); });
    after(50, [&] {
        stepsAtCloses = probe().step();
        for (int request = 0; request < CloseRequests; ++request) {
            closeFromWindowManager(&form());
        }
    });
    after(50 + 3 * RoundTripMilliseconds, [&] {
        closesAtStop = closes.count;
        visibleAtStop = form().isVisible();
        stepsAtStop = probe().step();
        item("Stop1")->trigger();
    });
    QCOMPARE(runEventLoop(std::chrono::seconds(30)), 0);

    QCOMPARE(closesAtStop, CloseRequests);
    QVERIFY(visibleAtStop);
    QVERIFY(stepsAtStop > stepsAtCloses);
    QVERIFY(!probe().running());
}

QTEST_MAIN(WindowManagerCloseTest)
#include "tst_window_manager_close.moc"
