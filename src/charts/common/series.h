#pragma once

#include <cstdint>

// What every series shares: data only, so changing it repaints nothing; it moves revision() on
// so a chart can tell its cached picture is stale.
class Series {
public:
    // Brackets nest; the revision moves once when the outermost one closes, not per point.
    void beginUpdate() { ++updateDepth_; }
    void endUpdate();

    std::uint64_t revision() const { return revision_; }

protected:
    void changed();
    // Throws wealth::RangeCheckError for an index outside 0 .. count - 1.
    static std::size_t checkedIndex(int index, int count);

private:
    std::uint64_t revision_ = 0;
    int updateDepth_ = 0;
    bool changedInUpdate_ = false;
};
