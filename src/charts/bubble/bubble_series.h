#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "charts/common/series.h"
#include "charts/common/value_list.h"

// The bubbles of a bubble chart, each with a position, a radius in units of the vertical axis, a
// label and a fill colour.
class BubbleSeries : public Series {
public:
    BubbleSeries();

    const ValueList& xValues() const { return x_; }
    const ValueList& yValues() const { return y_; }
    const ValueList& radiusValues() const { return radius_; }
    // These throw IndexOutOfRange for an index outside 0 .. count() - 1.
    QColor colour(int index) const;
    const QString& label(int index) const;
    int count() const { return int(x_.values.size()); }

    void clear();
    void addBubble(double x, double y, double radius, const QString& label, QColor colour);
    // Throws IndexOutOfRange for an index outside 0 .. count() - 1.
    void setY(int index, double y);

private:
    std::size_t checkedIndex(int index) const { return Series::checkedIndex(index, count()); }

    ValueList x_;
    ValueList y_;
    ValueList radius_;
    std::vector<QString> labels_;
    std::vector<QColor> colours_;
};
