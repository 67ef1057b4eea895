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

// Ends a run that a broken script would leave going: "Stop" after `limit`, noted in fired().
class RunGuard {
public:
    RunGuard(QAction* stop, std::chrono::milliseconds limit) {
        timer_.callOnTimeout([this, stop] {
            fired_ = true;
            stop->trigger();
        });
        timer_.setSingleShot(true);
        timer_.start(limit);
    }
    bool fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

// Runs the application's event loop as the program's main does; gives 1 if it is still running
// after `limit`.
inline int runEventLoop(std::chrono::milliseconds limit) {
    QTimer watchdog;
    watchdog.callOnTimeout([] { QCoreApplication::exit(1); });
    watchdog.start(limit);
    return QCoreApplication::exec();
}

// Calls `action` with each real error box once it is open, until `context` goes. The box runs an
// event loop of its own, so a timer polling from there is how a scripted user answers it.
inline void whenErrorBoxOpens(QObject* context, std::function<void(QMessageBox*)> action) {
    auto* poll = new QTimer(context);
    poll->callOnTimeout([action = std::move(action)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->isVisible() && !box->property("answered").toBool()) {
            box->setProperty("answered", true);
            action(box);
        }
    });
    poll->start(10);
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
