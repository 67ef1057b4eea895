#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

#include "value_list.h"

// The bubbles of a bubble chart, each with a position, a radius in units of the vertical axis, a
// label and a fill colour. Holds data only: changing it repaints nothing, it only moves
// revision() on so a chart can tell its cached picture is stale.
class BubbleSeries {
public:
    BubbleSeries();

    const ValueList& xValues() const { return x_; }
    const ValueList& yValues() const { return y_; }
    const ValueList& radiusValues() const { return radius_; }
    // These throw wealth::RangeCheckError for an index outside 0 .. count() - 1.
    QColor colour(int index) const;
    const QString& label(int index) const;
    int count() const { return int(x_.values.size()); }

    void clear();
    // Brackets nest; the revision moves once when the outermost one closes, not per bubble.
    void beginUpdate();
    void endUpdate();
    void addBubble(double x, double y, double radius, const QString& label, QColor colour);
    // Throws wealth::RangeCheckError for an index outside 0 .. count() - 1.
    void setY(int index, double y);

    std::uint64_t revision() const { return revision_; }

private:
    std::size_t checkedIndex(int index) const;
    void changed();

    ValueList x_;
    ValueList y_;
    ValueList radius_;
    std::vector<QString> labels_;
    std::vector<QColor> colours_;
    std::uint64_t revision_ = 0;
    int updateDepth_ = 0;
    bool changedInUpdate_ = false;
};
