#include <climits>

#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "support/evening_step.h"
#include "support/paint_recorder.h"
#include "support/scripted_user.h"
#include "support/shown_form.h"
#include "support/texts.h"

// What the user sees when a command fails: where its error box opens, and the charts it leaves.
// Run here on the offscreen platform, and on an X server with and without a window manager.
class ErrorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shownPieReadsTheNewStepAfterTheZeroSpanError();
    void errorBoxOpensCentredOnTheWindow_data();
    void errorBoxOpensCentredOnTheWindow();

private:
    const TForm1Probe& probe() const { return window_.probe(); }
    QAction* item(const char* name) const { return probe().action(name); }

    ShownForm window_;
};

void ErrorDisplayTest::init() {
    QVERIFY(window_.open());
}

void ErrorDisplayTest::cleanup() {
    window_.close();
}

void ErrorDisplayTest::shownPieReadsTheNewStepAfterTheZeroSpanError() {
    ErrorBoxSpy errors;
    QCOMPARE(probe().pages()->currentIndex(), 1);
    item("Step1")->trigger();
    QTRY_COMPARE(probe().pie()->title(), stepTitle(1));

    prepareEveningStep(probe().wealth(), window_.draws());
    QCoreApplication::processEvents();
    PaintRecorder paints(probe().pie());
    item("Step1")->trigger();

    QCOMPARE(errors.texts, QStringList{QStringLiteral("Floating point division by zero.")});
    QTRY_COMPARE_WITH_TIMEOUT(paints.titles, QStringList{QStringLiteral("Step 2")}, 2000);
}

void ErrorDisplayTest::errorBoxOpensCentredOnTheWindow_data() {
    QTest::addColumn<int>("stepBefore");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("Step") << INT_MAX << QByteArray("Step1");
    QTest::newRow("Step+10, at its fourth step") << INT_MAX - 3 << QByteArray("Step201");
}

void ErrorDisplayTest::errorBoxOpensCentredOnTheWindow() {
    QFETCH(int, stepBefore);
    QFETCH(QByteArray, command);

    // Away from the middle of the screen, where a box without an owner would open.
    TForm1& form = window_.form();
    const QRect screen = form.screen()->availableGeometry();
    const QPoint corner = screen.topLeft() + QPoint(10, 10);
    form.move(corner);
    QTRY_COMPARE(form.pos(), corner);
    QVERIFY(form.frameGeometry().center() != screen.center());

    QString text;
    QRect box;
    window_.answerErrorBoxes([&](QMessageBox* shown) {
        // A window manager may still place the box once it shows.
        QTest::qWait(200);
        text = shown->text();
        box = shown->frameGeometry();
        answer(shown);
    });
    probe().step() = stepBefore;
    item(command.constData())->trigger();

    QCOMPARE(text, QStringLiteral("Integer overflow."));
    const QPoint offCentre = box.center() - form.frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("the box's centre is %1, %2 pixels from the window's")
                            .arg(offCentre.x())
                            .arg(offCentre.y())));
}

QTEST_MAIN(ErrorDisplayTest)
#include "tst_error_display.moc"
