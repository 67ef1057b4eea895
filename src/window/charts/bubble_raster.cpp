/*
 * Queues the circles of a picture, then paints them in one sweep down the image rows, front circle
 * first, so that a covered pixel is not written again. begin() must come first, as it takes the
 * image's memory and size; add() then queues circles from back to front, and paint() sweeps and
 * empties the queue. The sweep carries a list of the circles that cross the current row, and each
 * of them fills the gaps that the spans already taken have left.
 */
#include "bubble_raster.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <numeric>

void BubbleRaster::begin(QImage& image) {
    Q_ASSERT(image.depth() == 32);
    bits_ = image.bits();
    bytesPerLine_ = image.bytesPerLine();
    width_ = image.width();
    height_ = image.height();
    circles_.clear();
    rowsByRadius_.clear();
}

void BubbleRaster::add(QPoint centre, int radius, QRgb fill) {
    auto found = rowsByRadius_.find(radius);
    if (found == rowsByRadius_.end()) {
        found = rowsByRadius_.emplace(radius, CircleRows(radius)).first;
    }
    // Taken from the table rather than from radius, because CircleRows clamps the radius.
    const int reach = int(found->second.size()) - 1;
    const int top = std::max(centre.y() - reach, 0);
    const int bottom = std::min(centre.y() + reach, height_ - 1);
    // Circles wholly outside the image are dropped, which leaves 0 <= top <= bottom < height_ for
    // the stored ones; sortByTopRow() indexes by top without a check.
    if (top > bottom || centre.x() + reach < 0 || centre.x() - reach >= width_) {
        return;
    }
    // A circle just like the one before hides it wholly, as happens all along a row of bubbles
    // that stand closer than a pixel apart.
    if (!circles_.empty() && circles_.back().x == centre.x() && circles_.back().y == centre.y() &&
        circles_.back().rows == found->second.data()) {
        circles_.pop_back();
    }
    circles_.push_back({centre.x(), centre.y(), top, bottom, fill, found->second.data()});
}

void BubbleRaster::paint() {
    sortByTopRow();
    crossing_.clear();
    for (int y = 0; y < height_; ++y) {
        std::erase_if(crossing_, [this, y](int i) { return circles_[std::size_t(i)].bottom < y; });
        const auto starting = byTop_.begin() + firstByTop_[std::size_t(y)];
        const auto startingEnd = byTop_.begin() + firstByTop_[std::size_t(y) + 1];
        // Both lists hold descending indices, and a higher index was added later, so the merge
        // keeps the front circle first.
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
    // Counts go in one slot late, so that after the running sum row y owns firstByTop_[y] up to
    // firstByTop_[y + 1]. Tops 0, 2, 2 in three rows give 0, 1, 1, 3.
    firstByTop_.assign(std::size_t(height_) + 1, 0);
    for (const Circle& circle : circles_) {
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
    taken_.clear();
    for (const int i : crossing_) {
        paintSpan(line, y, circles_[std::size_t(i)]);
        // The row is full, so no circle further back can show in it.
        if (taken_.size() == 1 && taken_.front().begin == 0 && taken_.front().end == width_) {
            return;
        }
    }
}

void BubbleRaster::paintSpan(QRgb* line, int y, const Circle& circle) {
    const CircleRow row = circle.rows[std::abs(y - circle.y)];
    const int begin = std::max(circle.x - row.outer, 0);
    const int end = std::min(circle.x + row.outer + 1, width_);
    if (begin >= end) {
        return;
    }
    // An inner of -1 means a row of outline only: fillBegin is then x + 1, and the max keeps
    // fillEnd from falling below it, so the fill is empty.
    const int fillBegin = circle.x - row.inner;
    const int fillEnd = std::max(fillBegin, circle.x + row.inner + 1);
    const auto paint = [&](int from, int to) {
        const auto put = [line](int a, int b, QRgb colour) {
            if (a < b) {
                std::fill(line + a, line + b, colour);
            }
        };
        put(from, std::min(to, fillBegin), OutlineColour);
        put(std::max(from, fillBegin), std::min(to, fillEnd), circle.fill);
        put(std::max(from, fillEnd), to, OutlineColour);
    };

    // The spans this one overlaps or touches run from `first` up to `last`: paint the gaps
    // between them, then merge them all into one.
    const auto first = std::lower_bound(taken_.begin(), taken_.end(), begin,
                                        [](const Span& span, int x) { return span.end < x; });
    // With 2 .. 5 and 8 .. 10 taken, ends excluded, a new span 4 .. 9 paints just 5 .. 8 and
    // leaves the single span 2 .. 10.
    auto last = first;
    int cursor = begin;
    for (; last != taken_.end() && last->begin <= end; ++last) {
        if (cursor < last->begin) {
            paint(cursor, last->begin);
        }
        cursor = std::max(cursor, last->end);
    }
    if (cursor < end) {
        paint(cursor, end);
    }
    if (first == last) {
        taken_.insert(first, {begin, end});
        return;
    }
    first->begin = std::min(first->begin, begin);
    first->end = std::max(std::prev(last)->end, end);
    taken_.erase(std::next(first), last);
}
