/*
 * Checks the way from a failing command to the error box: how the caption is made from the
 * executable's path and the text from the message, how reportErrors turns an exception into a box
 * and a false result, and what the real box looks like. The reportErrors test puts a recording
 * function in place of the box and takes it out again, because the replacement outlasts the test.
 * The last test opens the real box, which blocks, and answers it from a timer set beforehand.
 */
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <limits>

#include "charts/bubble/bubble_series.h"
#include "model/bands.h"
#include "model/errors.h"
#include "model/population.h"
#include "window/error_box.h"

// Lets a command be a column of test data and be fetched again by QFETCH.
Q_DECLARE_METATYPE(std::function<void()>)

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void captionIsTheExecutableNameUpToItsFirstDot_data();
    void captionIsTheExecutableNameUpToItsFirstDot();
    void textGetsAFullStopAfterCharactersAboveIt_data();
    void textGetsAFullStopAfterCharactersAboveIt();
    void reportErrorsShowsTheMessageAndSaysItFailed_data();
    void reportErrorsShowsTheMessageAndSaysItFailed();
    void realBoxIsAnApplicationModalStopBoxWithOneOkButton();
};

// The caption is the last part of the path, cut at its first dot, with the first letter as it
// stands and the rest in lower case: "WEALTH.EXE" is cut to "WEALTH" and becomes "Wealth".
void ErrorBoxTest::captionIsTheExecutableNameUpToItsFirstDot_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain") << "/usr/bin/wealthsim"
                           << "wealthsim";
    QTest::newRow("capitals after the first") << "/opt/WealthSim"
                                              << "Wealthsim";
    QTest::newRow("extension dropped") << "C:/Programs/WEALTH.EXE"
                                       << "Wealth";
    QTest::newRow("only up to the first dot") << "/tmp/sim.v2.run"
                                              << "sim";
    // The first dot is the first character, so nothing is left before it.
    QTest::newRow("dot first") << "/tmp/.hidden"
                               << "";
    // Lowering the case has to work beyond ASCII.
    QTest::newRow("cyrillic") << "/tmp/ЭКОНОМИКА"
                              << "Экономика";
}

void ErrorBoxTest::captionIsTheExecutableNameUpToItsFirstDot() {
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QCOMPARE(applicationTitle(path), caption);
}

// A full stop is added when the last character's code is above that of '.', which is 46. So '!'
// (33) and '-' (45) end the text as they are, while '/' (47), '?' (63), digits and letters get
// one. A text ending in '.' is not above it, and an empty one has no last character.
void ErrorBoxTest::textGetsAFullStopAfterCharactersAboveIt_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("overflow") << "Integer overflow"
                              << "Integer overflow.";
    QTest::newRow("range") << "Range check error"
                           << "Range check error.";
    QTest::newRow("division") << "Floating point division by zero"
                              << "Floating point division by zero.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("already a full stop") << "Done."
                                         << "Done.";
    QTest::newRow("exclamation is below the dot") << "Stop!"
                                                  << "Stop!";
    QTest::newRow("hyphen is below the dot") << "a -"
                                             << "a -";
    QTest::newRow("slash is above the dot") << "a/"
                                            << "a/.";
    QTest::newRow("question mark is above the dot") << "Why?"
                                                    << "Why?.";
    QTest::newRow("digit") << "Error 42"
                           << "Error 42.";
    QTest::newRow("cyrillic") << "Ошибка"
                              << "Ошибка.";
}

void ErrorBoxTest::textGetsAFullStopAfterCharactersAboveIt() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(errorBoxText(message), text);
}

// Each failure as the layer that finds it raises it.
void ErrorBoxTest::reportErrorsShowsTheMessageAndSaysItFailed_data() {
    QTest::addColumn<std::function<void()>>("command");
    QTest::addColumn<QString>("text");
    // The counter starts at 2147483647, the largest 32-bit value, so one more step cannot be
    // counted. The lambda is wrapped because a row's value must have exactly the column's type.
    QTest::newRow("step count overflow") << std::function<void()>([] {
        wealth::Holdings wealth{};
        std::int32_t step = std::numeric_limits<std::int32_t>::max();
        wealth::Random random;
        wealth::ExchangeStep(wealth, step, random);
    }) << "Integer overflow.";
    // Value-initialised holdings are all 0, so lowest and highest coincide and the bands have no
    // width to divide by.
    QTest::newRow("equal holdings") << std::function<void()>([] {
        wealth::Holdings wealth{};
        wealth::countBands(wealth);
    }) << "Floating point division by zero.";
    // A new series has no points, so even index 0 is outside it.
    QTest::newRow("bubble index outside the series")
        << std::function<void()>([] { BubbleSeries().setY(0, 1); }) << "Range check error.";
    // An int carries no message, so a fixed text stands in for it.
    QTest::newRow("not a std::exception")
        << std::function<void()>([] { throw 42; }) << "Unknown error.";
}

void ErrorBoxTest::reportErrorsShowsTheMessageAndSaysItFailed() {
    QFETCH(std::function<void()>, command);
    QFETCH(QString, text);
    QStringList shown;
    const auto previous = replaceErrorBox(
        [&](const QString& caption, const QString& text) { shown << caption + '|' + text; });
    const bool passed = reportErrors(nullptr, command);
    // A command that throws nothing must return true and open no box; the single entry expected in
    // the list below covers the latter.
    const bool quietPassed = reportErrors(nullptr, [] {});
    // Put back before the checks, because a failing QVERIFY leaves the function at once and the
    // replacement would then refer to a list that is gone.
    replaceErrorBox(previous);

    QVERIFY(!passed);
    QVERIFY(quietPassed);
    // The caption comes from the test's own executable, so renaming that breaks this check. The
    // text reaches the replacement with its full stop already added.
    QCOMPARE(shown, QStringList{QStringLiteral("tst_error_box|") + text});
}

void ErrorBoxTest::realBoxIsAnApplicationModalStopBoxWithOneOkButton() {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    int buttons = 0;
    // showErrorBox blocks until the box is answered, so the look at it is queued first and runs in
    // the box's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr && modal != nullptr) {
            modal->close();  // else it would wait for an answer
        }
        // Inside the lambda a failure returns from the lambda alone; the test goes on, and the
        // comparisons below fail as well.
        QVERIFY(box);
        // Everything is copied out before the click, which ends the box and lets showErrorBox
        // return.
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modality = box->windowModality();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    showErrorBox(nullptr, QStringLiteral("Range check error"));

    QCOMPARE(caption, QStringLiteral("tst_error_box"));
    QCOMPARE(text, QStringLiteral("Range check error."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(buttons, 1);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(ErrorBoxTest)
#include "tst_error_box.moc"
