/*
 * Closes nested updates, moving the revision once if anything changed.
 */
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
