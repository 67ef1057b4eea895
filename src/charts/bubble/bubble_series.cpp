#include "charts/bubble/bubble_series.h"

BubbleSeries::BubbleSeries()
    : x_{QStringLiteral("X"), {}},
      y_{QStringLiteral("Y"), {}},
      radius_{QStringLiteral("Radius"), {}} {}

QColor BubbleSeries::colour(int index) const {
    return colours_[checkedIndex(index)];
}

const QString& BubbleSeries::label(int index) const {
    return labels_[checkedIndex(index)];
}

void BubbleSeries::clear() {
    x_.values.clear();
    y_.values.clear();
    radius_.values.clear();
    labels_.clear();
    colours_.clear();
    changed();
}

void BubbleSeries::addBubble(double x, double y, double radius, const QString& label,
                             QColor colour) {
    x_.values.push_back(x);
    y_.values.push_back(y);
    radius_.values.push_back(radius);
    labels_.push_back(label);
    colours_.push_back(colour);
    changed();
}

void BubbleSeries::setY(int index, double y) {
    y_.values[checkedIndex(index)] = y;
    changed();
}
