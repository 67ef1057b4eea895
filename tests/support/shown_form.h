#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "support/form_probe.h"
#include "support/scripted_draws.h"
#include "support/scripted_user.h"
#include "window/random_source.h"

// The window as the program shows it, drawing from scripted draws (a real generator while none
// are scripted): what a test fixture opens in init() and closes in cleanup().
//
// An error box the test does not expect would wait for an answer nobody gives; while the window
// is open, each one is noted instead, and close() fails the test. A test that expects one catches
// it with an ErrorBoxSpy of its own, or answers the real box (answerErrorBoxes).
class ShownForm {
public:
    // Returns whether the window came up on the screen.
    bool open() {
        unexpectedErrors_.emplace();
        form_ = std::make_unique<TForm1>(random_);
        probe_.emplace(TForm1Probe{*form_});
        form_->show();
        return QTest::qWaitForWindowExposed(form_.get());
    }
    void close() {
        probe_.reset();
        form_.reset();
        const QString unexpected = unexpectedErrors();
        unexpectedErrors_.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    // Empty while no error box has opened that the test did not expect; else what opened.
    QString unexpectedErrors() const {
        return unexpectedErrors_ ? unexpectedErrors_->problem() : QString();
    }

    // From now until the window closes, errors open the real box, and `action` is called with
    // each box once it is open. The box runs an event loop of its own, so a timer polling from
    // there is how a scripted user answers it.
    void answerErrorBoxes(std::function<void(QMessageBox*)> action) {
        unexpectedErrors_.reset();
        auto* poll = new QTimer(form_.get());
        poll->callOnTimeout([action = std::move(action)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible() && !box->property("answered").toBool()) {
                box->setProperty("answered", true);
                action(box);
            }
        });
        poll->start(10);
    }

    TForm1& form() const { return *form_; }
    const TForm1Probe& probe() const { return *probe_; }
    ScriptedDraws& draws() { return draws_; }

private:
    ScriptedDraws draws_;
    RandomSourceFor<ScriptedDraws> random_{draws_};
    std::optional<UnexpectedErrorBoxes> unexpectedErrors_;
    std::unique_ptr<TForm1> form_;
    std::optional<TForm1Probe> probe_;
};
