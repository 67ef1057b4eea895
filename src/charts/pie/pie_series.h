#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "charts/common/series.h"

// The slices of a pie, in the order they were added, never sorted.
class PieSeries : public Series {
public:
    void clear();
    // The slice takes the palette colour of its slice number.
    void addSlice(double value, const QString& label);

    int count() const { return int(slices_.size()); }
    // These throw IndexOutOfRange for an index outside 0 .. count() - 1.
    double value(int index) const;
    const QString& label(int index) const;
    QColor colour(int index) const;

private:
    struct Slice {
        double value;
        QString label;
        QColor colour;
    };

    const Slice& slice(int index) const { return slices_[checkedIndex(index, count())]; }

    std::vector<Slice> slices_;
};
