/*
 * Stores the slices and sends changes through changed(), which moves the revision at once or,
 * inside a bracket, leaves a flag for the outermost endUpdate().
 */
#include "pie_series.h"

#include "model/errors.h"
#include "palette.h"

void PieSeries::clear() {
    slices_.clear();
    changed();
}

void PieSeries::beginUpdate() {
    ++updateDepth_;
}

void PieSeries::endUpdate() {
    // A close without an open is ignored, so the depth cannot go negative.
    if (updateDepth_ == 0) {
        return;
    }
    if (--updateDepth_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        ++revision_;
    }
}

void PieSeries::addSlice(double value, const QString& label) {
    // count() is read before the slice is stored, so numbering starts at 0, and does so again
    // after clear().
    slices_.push_back({value, label, PaletteColour(count())});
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

const PieSeries::Slice& PieSeries::slice(int index) const {
    if (index < 0 || index >= count()) {
        throw wealth::RangeCheckError();
    }
    return slices_[std::size_t(index)];
}

void PieSeries::changed() {
    if (updateDepth_ > 0) {
        changedInUpdate_ = true;
    } else {
        ++revision_;
    }
}
