#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "window/error_box.h"

// Calls `action` when the event loop next handles its posted events, forgotten with `context`.
// Events posted while that handling goes on wait for the following round, so an action that
// posts the next one during a run lets exactly one pass of the run go by between them.
inline void post(QObject* context, std::function<void()> action) {
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// Calls `action` once the event loop has run for `milliseconds`, forgotten with `context`: for
// what takes real time, as a window manager does.
inline void after(QObject* context, int milliseconds, std::function<void()> action) {
    QTimer::singleShot(milliseconds, context, std::move(action));
}

// Ends a run that a wrong program would leave going, so that the test fails instead of waiting:
// "Stop" after `limit`, noted in fired() and in the log. A run that even "Stop" does not end
// holds the test inside it, so the test program ends with a message a second later.
class RunGuard {
public:
    RunGuard(QAction* stop, std::chrono::milliseconds limit) {
        timer_.setSingleShot(true);
        timer_.callOnTimeout([this, stop, limit] {
            if (fired_) {
                qFatal("the run went on for a second after \"Stop\"");
            }
            fired_ = true;
            qWarning("still running after %lld ms: \"Stop\" given", qlonglong(limit.count()));
            stop->trigger();
            timer_.start(std::chrono::seconds(1));
        });
        timer_.start(limit);
    }
    bool fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

// Runs the application's event loop as the program's main does, until the program ends it.
// Returns its exit status, or 1 if it was still running after `limit`: then "Stop" has ended
// any run, and the loop is left.
inline int runEventLoop(QAction* stop, std::chrono::milliseconds limit) {
    const RunGuard guard(stop, limit);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.callOnTimeout([] { QCoreApplication::exit(1); });
    watchdog.start(limit);
    const int status = QCoreApplication::exec();
    // The run the guard stopped may have ended the program with 0 on its way out.
    return guard.fired() ? 1 : status;
}

inline void answer(QMessageBox* box) {
    box->button(QMessageBox::Ok)->click();
}

// Takes the place of the error box for its lifetime: records each text and calls onShow while
// the box would be open.
class ErrorBoxSpy {
public:
    ErrorBoxSpy()
        : previous_(replaceErrorBox([this](const QString&, const QString& text) {
              texts << text;
              if (onShow) {
                  onShow();
              }
          })) {}
    ~ErrorBoxSpy() { replaceErrorBox(previous_); }
    ErrorBoxSpy(const ErrorBoxSpy&) = delete;
    ErrorBoxSpy& operator=(const ErrorBoxSpy&) = delete;

    QStringList texts;
    std::function<void()> onShow;

private:
    ErrorBoxReplacement previous_;
};

// Stands in for the error box while a test expects none: the real box would wait for an answer
// nobody gives. Notes each text instead, for problem() to report.
class UnexpectedErrorBoxes {
public:
    // Empty while no box was asked for; else how many were, and the first text.
    QString problem() const {
        if (spy_.texts.isEmpty()) {
            return {};
        }
        return QStringLiteral("%1 unexpected error boxes, the first \"%2\"")
            .arg(spy_.texts.size())
            .arg(spy_.texts.first());
    }

private:
    ErrorBoxSpy spy_;
};
