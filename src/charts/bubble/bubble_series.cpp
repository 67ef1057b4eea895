/*
 * Keeps four parallel lists equally long: clear() and addBubble() touch all of them before
 * changed(), so anything it triggers sees whole bubbles.
 */
#include "charts/bubble/bubble_series.h"

QColor BubbleSeries::colour(int index) const {
    return QColor::fromRgba(fills_[checkedIndex(index)]);
}

void BubbleSeries::clear() {
    x_.clear();
    y_.clear();
    radius_.clear();
    fills_.clear();
    changed();
}

void BubbleSeries::addBubble(double x, double y, double radius, QColor colour) {
    x_.push_back(x);
    y_.push_back(y);
    radius_.push_back(radius);
    fills_.push_back(colour.rgba());
    changed();
}
