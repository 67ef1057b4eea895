#pragma once

#include <QColor>
#include <vector>

#include "charts/common/series.h"

// The bubbles of a bubble chart, each with a position, a radius in units of the vertical axis and
// a fill colour. Element i of each value list belongs to bubble i.
class BubbleSeries : public Series {
public:
    const std::vector<double>& xValues() const { return x_; }
    const std::vector<double>& yValues() const { return y_; }
    const std::vector<double>& radiusValues() const { return radius_; }
    // The bubbles' colours as pixels, 8 bits a channel: colour(i) is fills()[i] as a QColor.
    const std::vector<QRgb>& fills() const { return fills_; }
    // Throws IndexOutOfRange for an index outside 0 .. count() - 1.
    QColor colour(int index) const;
    int count() const { return int(x_.size()); }

    void clear();
    void addBubble(double x, double y, double radius, QColor colour);
    // Throws IndexOutOfRange for an index outside 0 .. count() - 1.
    void setY(int index, double y) {
        y_[checkedIndex(index)] = y;
        changed();
    }

private:
    std::size_t checkedIndex(int index) const { return Series::checkedIndex(index, count()); }

    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<double> radius_;
    std::vector<QRgb> fills_;
};
