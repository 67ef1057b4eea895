#pragma once

#include <QElapsedTimer>
#include <QList>
#include <chrono>
#include <cstdint>

class QWidget;

// Tells assistive technology, when there is any, that the charts show a new step: during a run
// at most once every Interval, so that a screen reader can keep up, and once more when the commands
// have ended. The charts' descriptions say what changed.
class ChangeAnnouncer {
public:
    static constexpr std::chrono::milliseconds Interval{250};

    ChangeAnnouncer() = default;
    explicit ChangeAnnouncer(QList<QWidget*> charts) : charts_(std::move(charts)) {}

    // After a pass of a run that brought the charts to `step`.
    void duringRun(std::int32_t step);
    // When no command is running any more and the charts show `step`.
    void settled(std::int32_t step);

private:
    void announce(std::int32_t step);

    QList<QWidget*> charts_;
    std::int32_t announcedStep_ = 0;
    QElapsedTimer sinceAnnouncement_;
};
