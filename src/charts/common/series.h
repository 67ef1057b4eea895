#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// Thrown for an index outside a series' points, with the text the program shows for any index out
// of bounds.
class IndexOutOfRange : public std::out_of_range {
public:
    IndexOutOfRange() : std::out_of_range("Range check error") {}
};

// What every series shares: data only, so changing it repaints nothing; it moves revision() on
// so a chart can tell its cached picture is stale.
class Series {
public:
    // Brackets nest; the revision moves once when the outermost one closes, not per point.
    void beginUpdate() { ++updateDepth_; }
    void endUpdate();

    std::uint64_t revision() const { return revision_; }

protected:
    // Inline, as a refresh sets a thousand points one by one.
    void changed() {
        if (updateDepth_ > 0) {
            changedInUpdate_ = true;
        } else {
            ++revision_;
        }
    }
    // Throws IndexOutOfRange for an index outside 0 .. count - 1.
    static std::size_t checkedIndex(int index, int count) {
        if (index < 0 || index >= count) {
            throw IndexOutOfRange();
        }
        return std::size_t(index);
    }

private:
    std::uint64_t revision_ = 0;
    int updateDepth_ = 0;
    bool changedInUpdate_ = false;
};
