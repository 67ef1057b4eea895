/*
 * Edits alter the slice list first and then call changed(); reads go through the index-checked
 * slice().
 */
#include "charts/pie/pie_series.h"

#include "charts/common/palette.h"

void PieSeries::clear() {
    slices_.clear();
    changed();
}

void PieSeries::addSlice(double value, const QString& label) {
    // count() is evaluated before the push, so the first slice gets paletteColour(0).
    slices_.push_back({value, label, paletteColour(count())});
    changed();
}

double PieSeries::value(int index) const {
    return slice(index).value;
}

const QString& PieSeries::label(int index) const {
    return slice(index).label;
}

QColor PieSeries::colour(int index) const {
    return slice(index).colour;
}
