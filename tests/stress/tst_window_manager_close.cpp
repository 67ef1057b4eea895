// Close requests as a window manager makes them, on a real X server (see on_x_server.sh): they
// reach the window through the window system, where Qt drops those aimed at a window that an
// application-modal box blocks.

#include <climits>

#include <QProcess>
#include <QTest>

#include "support/scripted_user.h"
#include "support/shown_form.h"

namespace {

// How long a loaded machine may take to pass requests through the window manager; the tests wait
// for the requests themselves, so this only bounds a broken run.
constexpr std::chrono::seconds ArrivalLimit(10);

// Whether a window manager lists `window` among those it manages: else no close request would
// reach it.
bool managed(const QWidget* window) {
    QProcess list;
    list.start(QStringLiteral("wmctrl"), {QStringLiteral("-l")});
    list.waitForFinished();
    for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
        bool isNumber = false;
        const qulonglong id = line.split(' ').first().toULongLong(&isNumber, 16);
        if (isNumber && id == window->winId()) {
            return true;
        }
    }
    return false;
}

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
    QVERIFY2(managed(&form()), "no window manager manages the window");
}

void WindowManagerCloseTest::cleanup() {
    window_.close();
}

void WindowManagerCloseTest::closeBehindTheErrorBoxIsDropped() {
    CloseEventCounter closes(&form());
    int closesWhileOpen = -1;
    bool formOpenAtAnswer = false;
    int closesAfterAnswer = -1;
    int stepsAfterStep = -1;
    window_.answerErrorBoxes([&](QMessageBox* box) {
        // The window manager passes requests on in the order they come, so by the time the box
        // takes its own, the two before it have reached the window it blocks.
        QObject::connect(box, &QDialog::finished, &form(), [&] {
            closesWhileOpen = closes.count;
            formOpenAtAnswer = form().isVisible();
        });
        closeFromWindowManager(&form());
        closeFromWindowManager(&form());
        closeFromWindowManager(box);
    });
    after(0, [&] {
        item("Run1")->trigger();  // ends with its error
        closesAfterAnswer = closes.count;
        probe().step() = 0;
        item("Step1")->trigger();
        stepsAfterStep = probe().step();
        closeFromWindowManager(&form());
    });
    after(30, [&] { probe().step() = INT_MAX - 3; });
    QCOMPARE(runEventLoop(item("Stop1"), ArrivalLimit), 0);

    QCOMPARE(closesWhileOpen, 0);
    QVERIFY(formOpenAtAnswer);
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
    QTimer stopOnceAllArrived;
    stopOnceAllArrived.callOnTimeout([&] {
        if (closes.count < CloseRequests) {
            return;
        }
        stopOnceAllArrived.stop();
        closesAtStop = closes.count;
        visibleAtStop = form().isVisible();
        stepsAtStop = probe().step();
        item("Stop1")->trigger();
    });
    after(0, [&] { item("Run1")->trigger(); });
    after(50, [&] {
        stepsAtCloses = probe().step();
        for (int request = 0; request < CloseRequests; ++request) {
            closeFromWindowManager(&form());
        }
        stopOnceAllArrived.start(10);
    });
    const int status = runEventLoop(item("Stop1"), ArrivalLimit);

    QVERIFY2(closesAtStop == CloseRequests,
             qPrintable(QStringLiteral("%1 of %2 close requests arrived")
                            .arg(closes.count)
                            .arg(CloseRequests)));
    QCOMPARE(status, 0);
    QVERIFY(visibleAtStop);
    QVERIFY(stepsAtStop > stepsAtCloses);
    QVERIFY(!probe().running());
}

QTEST_MAIN(WindowManagerCloseTest)
#include "tst_window_manager_close.moc"
