/*
 * Turns a list of circles into pixels with a sweep down the image. The begin step takes the
 * image's memory and size, and each add records a circle with its clipped row range and a pointer
 * to a row table shared by its radius. Painting then groups the circles by top row, carries the
 * crossing ones from row to row, and hands each row's free runs to them from the front until none
 * are left.
 */
#include "charts/pixels/bubble_raster.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <numeric>

void BubbleRaster::begin(QImage& image, int outline) {
    Q_ASSERT(image.depth() == 32);
    bits_ = image.bits();
    bytesPerLine_ = image.bytesPerLine();
    width_ = image.width();
    height_ = image.height();
    outline_ = outline;
    circles_.clear();
    // The tables are built for one outline thickness, so they cannot outlive a change of it.
    rowsByRadius_.clear();
}

void BubbleRaster::add(QPoint centre, int radius, QRgb fill) {
    auto found = rowsByRadius_.find(radius);
    if (found == rowsByRadius_.end()) {
        found = rowsByRadius_.emplace(radius, CircleRows(radius, outline_)).first;
    }
    // Taken from the table, whose size reflects the clamped radius: a negative radius gives one
    // row and reach 0.
    const int reach = int(found->second.size()) - 1;
    const int top = std::max(centre.y() - reach, 0);
    const int bottom = std::min(centre.y() + reach, height_ - 1);
    if (top > bottom || centre.x() + reach < 0 || centre.x() - reach >= width_) {
        return;
    }
    // A circle just like the one before hides it wholly, as happens all along a row of bubbles
    // that stand closer than a pixel apart.
    if (!circles_.empty() && circles_.back().x == centre.x() && circles_.back().y == centre.y() &&
        circles_.back().rows == found->second.data()) {
        circles_.pop_back();
    }
    // The table pointer stays valid as other radii are added, because a map never moves its
    // elements.
    circles_.push_back({centre.x(), centre.y(), top, bottom, fill, found->second.data()});
}

void BubbleRaster::paint() {
    sortByTopRow();
    crossing_.clear();
    for (int y = 0; y < height_; ++y) {
        // Erasing keeps the order, so the list stays descending by index, as the merge below
        // needs.
        std::erase_if(crossing_, [this, y](int i) { return circles_[std::size_t(i)].bottom < y; });
        const auto starting = byTop_.begin() + firstByTop_[std::size_t(y)];
        const auto startingEnd = byTop_.begin() + firstByTop_[std::size_t(y) + 1];
        if (starting != startingEnd) {
            merged_.clear();
            std::merge(crossing_.begin(), crossing_.end(), starting, startingEnd,
                       std::back_inserter(merged_), std::greater<>());
            std::swap(crossing_, merged_);
        }
        paintRow(y);
    }
    circles_.clear();
}

// A counting sort on the top row that keeps the circles of one row front first.
void BubbleRaster::sortByTopRow() {
    firstByTop_.assign(std::size_t(height_) + 1, 0);
    for (const Circle& circle : circles_) {
        // Counting one place further on makes the sums start indices: tops 0, 2, 2 in three rows
        // give 0, 1, 1, 3.
        ++firstByTop_[std::size_t(circle.top) + 1];
    }
    std::partial_sum(firstByTop_.begin(), firstByTop_.end(), firstByTop_.begin());
    byTop_.resize(circles_.size());
    std::vector<int> next(firstByTop_.begin(), firstByTop_.end() - 1);
    for (int i = int(circles_.size()) - 1; i >= 0; --i) {
        byTop_[std::size_t(next[std::size_t(circles_[std::size_t(i)].top)]++)] = i;
    }
}

void BubbleRaster::paintRow(int y) {
    auto* line = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
    free_.assign(1, {0, width_});
    for (const int i : crossing_) {
        paintSpan(line, y, circles_[std::size_t(i)]);
        if (free_.empty()) {
            return;
        }
    }
}

void BubbleRaster::paintSpan(QRgb* line, int y, const Circle& circle) {
    const CircleRow row = circle.rows[std::abs(y - circle.y)];
    const int begin = circle.x - row.outer;
    const int end = circle.x + row.outer + 1;
    const int fillBegin = circle.x - row.inner;
    // With inner at -1 both bounds become x + 1, an empty fill, so the whole row is outline.
    const int fillEnd = std::max(fillBegin, circle.x + row.inner + 1);
    const auto paint = [&](int from, int to) {
        const int outlineEnd = std::clamp(fillBegin, from, to);
        const int outlineBegin = std::clamp(fillEnd, outlineEnd, to);
        std::fill(line + from, line + outlineEnd, OutlineColour);
        std::fill(line + outlineEnd, line + outlineBegin, circle.fill);
        std::fill(line + outlineBegin, line + to, OutlineColour);
    };

    // Paint what is free of begin .. end - 1 and take it out of the free runs, which shrink,
    // split in two or go.
    auto run = std::lower_bound(free_.begin(), free_.end(), begin,
                                [](const Span& span, int x) { return span.end <= x; });
    while (run != free_.end() && run->begin < end) {
        const int from = std::max(run->begin, begin);
        const int to = std::min(run->end, end);
        paint(from, to);
        if (from == run->begin && to == run->end) {
            run = free_.erase(run);
        } else if (from == run->begin) {
            run->begin = to;
            return;
        } else if (to == run->end) {
            run->end = from;
            ++run;
        } else {
            // Saved before the run is shortened: taking 3 .. 5 from 0 .. 9 leaves 0 .. 2 and 6 ..
            // 9.
            const Span rest{to, run->end};
            run->end = from;
            free_.insert(run + 1, rest);
            return;
        }
    }
}
