/*
 * Sends each chart a description-changed event when the step differs from the last one announced;
 * settled() skips duringRun()'s time limit, so the final step gets through.
 */
#include "window/accessibility/change_announcer.h"

#include <QAccessible>
#include <QWidget>

void ChangeAnnouncer::duringRun(std::int32_t step) {
    // An invalid timer means nothing was announced yet, so no wait applies.
    if (QAccessible::isActive() && step != announcedStep_ &&
        (!sinceAnnouncement_.isValid() || sinceAnnouncement_.elapsed() >= Interval.count())) {
        announce(step);
    }
}

void ChangeAnnouncer::settled(std::int32_t step) {
    if (QAccessible::isActive() && step != announcedStep_) {
        announce(step);
    }
}

void ChangeAnnouncer::announce(std::int32_t step) {
    announcedStep_ = step;
    sinceAnnouncement_.start();
    for (QWidget* chart : charts_) {
        QAccessibleEvent changed(chart, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}
