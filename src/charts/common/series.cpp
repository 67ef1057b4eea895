#include "charts/common/series.h"

void Series::endUpdate() {
    if (updateDepth_ == 0) {
        return;
    }
    if (--updateDepth_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        ++revision_;
    }
}

void Series::changed() {
    if (updateDepth_ > 0) {
        changedInUpdate_ = true;
    } else {
        ++revision_;
    }
}

std::size_t Series::checkedIndex(int index, int count) {
    if (index < 0 || index >= count) {
        throw IndexOutOfRange();
    }
    return std::size_t(index);
}
