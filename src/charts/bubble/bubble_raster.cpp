#include "charts/bubble/bubble_raster.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>

#include "charts/common/fill_pixels.h"

namespace {

// Paints the pixels from .. to - 1 of a circle's row whose fill runs from fillBegin to fillEnd.
// Most parts painted are a pixel or two long, where one choice per pixel costs less than three
// fills; a longer one, such as the front circle's whole row at the start, goes as three fills,
// which the larger the window the more pay.
void paintPart(QRgb* line, int from, int to, int fillBegin, int fillEnd, QRgb fill) {
    constexpr int LongestChosen = 16;
    if (to - from > LongestChosen) {
        const int fillFrom = std::clamp(fillBegin, from, to);
        const int fillTo = std::clamp(fillEnd, fillFrom, to);
        fillPixels(line + from, line + fillFrom, BubbleRaster::OutlineColour);
        fillPixels(line + fillFrom, line + fillTo, fill);
        fillPixels(line + fillTo, line + to, BubbleRaster::OutlineColour);
        return;
    }
    for (int x = from; x < to; ++x) {
        line[x] = x >= fillBegin && x < fillEnd ? fill : BubbleRaster::OutlineColour;
    }
}

}  // namespace

void BubbleRaster::begin(QSize size, int outline) {
    width_ = std::max(size.width(), 0);
    height_ = std::max(size.height(), 0);
    outline_ = outline;
    largestRadius_ = 0;
    circles_.clear();
    rowsByRadius_.clear();
    rowsOfLarge_.clear();
    lastRadius_ = -1;
    // Its offsets hold the last image's row length, and its rows may be freed.
    stamp_.rows = nullptr;
}

// The rows of circles that fit in the image are shared by radius; those of larger ones are made
// for the rows that cross the image only, as there could be billions of the others.
const CircleRow* BubbleRaster::rowsFor(int radius, std::int64_t y, std::int64_t top,
                                       std::int64_t bottom, int& firstRow) {
    if (radius <= width_ + height_) {
        auto found = rowsByRadius_.find(radius);
        if (found == rowsByRadius_.end()) {
            found = rowsByRadius_.emplace(radius, circleRows(radius, outline_)).first;
        }
        lastRadius_ = radius;
        lastRows_ = found->second.data();
        return lastRows_;
    }
    const std::int64_t nearest = std::max<std::int64_t>({top - y, y - bottom, 0});
    const std::int64_t farthest = std::max(std::abs(y - top), std::abs(y - bottom));
    firstRow = int(nearest);
    rowsOfLarge_.push_back(circleRows(radius, outline_, int(nearest), int(farthest)));
    return rowsOfLarge_.back().data();
}

void BubbleRaster::paint(QImage& image, RowBackground background) {
    Q_ASSERT(image.size() == QSize(width_, height_) && image.depth() == 32);
    bits_ = image.bits();
    bytesPerLine_ = image.bytesPerLine();
    background_ = std::move(background);
    if (largestRadius_ <= LargestStampedRadius) {
        stampBackToFront();
    } else {
        paintFrontToBack();
    }
    circles_.clear();
}

void BubbleRaster::stampBackToFront() {
    for (int y = 0; y < height_; ++y) {
        background_(line(y), y, 0, width_);
    }
    for (const Circle& circle : circles_) {
        const std::int64_t x = circle.x;
        // Rows from the centre's on, of a circle within the image's columns.
        if (circle.firstRow == 0 && x - circle.rows[0].outer >= 0 &&
            x + circle.rows[0].outer < width_) {
            const int radius = circle.rows[0].outer;
            if (circle.top == circle.y - radius && circle.bottom == circle.y + radius) {
                if (stamp_.rows != circle.rows) {
                    makeStamp(circle);
                }
                stamp(circle);
            } else {
                stampWithin(circle);
            }
            continue;
        }
        for (int y = circle.top; y <= circle.bottom; ++y) {
            const CircleRow row = rowAt(circle, y);
            paintPart(line(y), clip(x - row.outer), clip(x + row.outer + 1), clip(x - row.inner),
                      clip(std::max(x - row.inner, x + row.inner + 1)), circle.fill);
        }
    }
}

// Most circles: no row needs clipping, and each is three runs at most.
void BubbleRaster::stampWithin(const Circle& circle) const {
    for (int y = circle.top; y <= circle.bottom; ++y) {
        const CircleRow row = rowAt(circle, y);
        QRgb* const centre = line(y) + circle.x;
        if (row.inner < 0) {
            std::fill(centre - row.outer, centre + row.outer + 1, OutlineColour);
            continue;
        }
        std::fill(centre - row.outer, centre - row.inner, OutlineColour);
        std::fill(centre - row.inner, centre + row.inner + 1, circle.fill);
        std::fill(centre + row.inner + 1, centre + row.outer + 1, OutlineColour);
    }
}

void BubbleRaster::makeStamp(const Circle& circle) {
    constexpr int LongestSinglePixels = 4;
    stamp_.rows = circle.rows;
    stamp_.outlinePixels.clear();
    stamp_.fillPixels.clear();
    stamp_.outlineRuns.clear();
    stamp_.fillRuns.clear();
    const auto addRun = [](std::vector<qsizetype>& pixels, std::vector<Stamp::Run>& runs,
                           qsizetype offset, int length) {
        if (length > LongestSinglePixels) {
            runs.push_back({offset, length});
            return;
        }
        for (int pixel = 0; pixel < length; ++pixel) {
            pixels.push_back(offset + pixel);
        }
    };
    const qsizetype stride = bytesPerLine_ / qsizetype(sizeof(QRgb));
    const int radius = circle.rows[0].outer;
    for (int dy = -radius; dy <= radius; ++dy) {
        const CircleRow row = circle.rows[std::abs(dy)];
        const qsizetype centre = dy * stride;
        auto& outlinePixels = stamp_.outlinePixels;
        auto& outlineRuns = stamp_.outlineRuns;
        if (row.inner < 0) {
            addRun(outlinePixels, outlineRuns, centre - row.outer, 2 * row.outer + 1);
            continue;
        }
        addRun(outlinePixels, outlineRuns, centre - row.outer, row.outer - row.inner);
        addRun(stamp_.fillPixels, stamp_.fillRuns, centre - row.inner, 2 * row.inner + 1);
        addRun(outlinePixels, outlineRuns, centre + row.inner + 1, row.outer - row.inner);
    }
}

void BubbleRaster::stamp(const Circle& circle) const {
    QRgb* const centre = line(circle.y) + circle.x;
    for (const qsizetype offset : stamp_.outlinePixels) {
        centre[offset] = OutlineColour;
    }
    for (const qsizetype offset : stamp_.fillPixels) {
        centre[offset] = circle.fill;
    }
    for (const Stamp::Run& run : stamp_.outlineRuns) {
        std::fill_n(centre + run.offset, run.length, OutlineColour);
    }
    for (const Stamp::Run& run : stamp_.fillRuns) {
        std::fill_n(centre + run.offset, run.length, circle.fill);
    }
}

void BubbleRaster::paintFrontToBack() {
    sortByTopRow();
    crossing_.clear();
    // The first row that some crossing circle no longer crosses.
    int firstEnded = std::numeric_limits<int>::max();
    bool oneShape = false;
    for (int y = 0; y < height_; ++y) {
        bool changed = false;
        if (y >= firstEnded) {
            std::erase_if(crossing_,
                          [this, y](int i) { return circles_[std::size_t(i)].bottom < y; });
            changed = true;
        }
        const auto starting = byTop_.begin() + firstByTop_[std::size_t(y)];
        const auto startingEnd = byTop_.begin() + firstByTop_[std::size_t(y) + 1];
        if (starting != startingEnd) {
            merged_.clear();
            std::merge(crossing_.begin(), crossing_.end(), starting, startingEnd,
                       std::back_inserter(merged_), std::greater<>());
            std::swap(crossing_, merged_);
            changed = true;
        }
        if (changed) {
            firstEnded = std::numeric_limits<int>::max();
            for (const int i : crossing_) {
                firstEnded = std::min(firstEnded, circles_[std::size_t(i)].bottom + 1);
            }
            oneShape = crossingShareOneShape();
            painted_.clear();
            chain_.reset();
            chainRows_.clear();
        }
        if (!oneShape) {
            paintRow(y);
            paintBackground(y, free_);
            continue;
        }
        const Circle& front = circles_[std::size_t(crossing_.front())];
        const CircleRow shape = rowAt(front, y);
        const auto found = painted_.find(shape);
        if (found != painted_.end()) {
            copyCovered(y, found->second);
            paintBackground(y, found->second.free);
        } else {
            if (!paintChain(y, shape)) {
                paintRow(y);
            }
            paintBackground(y, free_);
            painted_.emplace(shape, PaintedRow{y, free_});
        }
    }
}

// A counting sort on the top row that keeps the circles of one row front first.
void BubbleRaster::sortByTopRow() {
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

bool BubbleRaster::crossingShareOneShape() const {
    if (crossing_.empty()) {
        return false;
    }
    const Circle& front = circles_[std::size_t(crossing_.front())];
    return std::all_of(crossing_.begin(), crossing_.end(), [&](int i) {
        const Circle& circle = circles_[std::size_t(i)];
        return circle.y == front.y && circle.rows == front.rows;
    });
}

// Circles of one shape, each reaching over the left end of the one in front of it and none
// beyond the right end of the frontmost, as one row of bubbles closer than a circle apart: each
// takes what lies left of all in front of it. Returns false, having painted only pixels the row
// gets anyway, at the first circle that leaves a gap.
bool BubbleRaster::paintChain(int y, CircleRow shape) {
    if (copyShiftedChain(y, shape)) {
        return true;
    }
    QRgb* target = line(y);
    int free = width_;  // pixels 0 .. free - 1 are left
    for (const int i : crossing_) {
        const Circle& circle = circles_[std::size_t(i)];
        const std::int64_t x = circle.x;
        if (clip(x + shape.outer + 1) < free) {
            return false;
        }
        const int begin = clip(x - shape.outer);
        if (begin < free) {
            paintPart(target, begin, free, clip(x - shape.inner),
                      clip(std::max(x - shape.inner, x + shape.inner + 1)), circle.fill);
            free = begin;
        }
        if (free == 0) {
            break;
        }
    }
    free_.clear();
    if (free > 0) {
        free_.push_back({0, free});
    }
    return true;
}

void BubbleRaster::paintRow(int y) {
    free_.assign(1, {0, width_});
    for (const int i : crossing_) {
        paintSpan(line(y), y, circles_[std::size_t(i)]);
        if (free_.empty()) {
            return;
        }
    }
}

void BubbleRaster::paintSpan(QRgb* line, int y, const Circle& circle) {
    const CircleRow row = rowAt(circle, y);
    const std::int64_t x = circle.x;
    const int begin = clip(x - row.outer);
    const int end = clip(x + row.outer + 1);
    // Paint what is free of begin .. end - 1 and take it out of the free runs, which shrink,
    // split in two or go.
    auto run = free_.size() == 1
                   ? free_.begin()
                   : std::lower_bound(free_.begin(), free_.end(), begin,
                                      [](const Span& free, int at) { return free.end <= at; });
    if (run == free_.end() || run->begin >= end || run->end <= begin) {
        return;
    }
    const int fillBegin = clip(x - row.inner);
    const int fillEnd = clip(std::max(x - row.inner, x + row.inner + 1));
    while (run != free_.end() && run->begin < end) {
        const int from = std::max(run->begin, begin);
        const int to = std::min(run->end, end);
        paintPart(line, from, to, fillBegin, fillEnd, circle.fill);
        if (from == run->begin && to == run->end) {
            run = free_.erase(run);
        } else if (from == run->begin) {
            run->begin = to;
            return;
        } else if (to == run->end) {
            run->end = from;
            ++run;
        } else {
            const Span rest{to, run->end};
            run->end = from;
            free_.insert(run + 1, rest);
            return;
        }
    }
}

// Where every crossing circle behind the front one stands closer to the nearest one in front of it
// than its row's fill is wide, the part each shows starts with its row's outline and ends before
// its fill does. Measured from the circles' left ends, that part of a row depends only on how
// thick the row's outline is, so rows of equal outline are one picture shifted: it is made once
// and copied, and only the front circle is painted. Returns false where that does not hold.
bool BubbleRaster::copyShiftedChain(int y, CircleRow shape) {
    if (!chain_) {
        chain_ = chainOfCrossing();
    }
    const std::int64_t outline = std::int64_t(shape.outer) - shape.inner;
    const Chain& chain = *chain_;
    if (!chain.fits || chain.front + shape.outer + 1 < width_ ||
        chain.widestStep > std::int64_t(shape.outer) + shape.inner + 1) {
        return false;
    }
    auto found = chainRows_.find(outline);
    if (found == chainRows_.end()) {
        found = chainRows_.emplace(outline, chainRow(chain, outline)).first;
    }
    const std::vector<QRgb>& shifted = found->second;
    QRgb* target = line(y);
    const std::int64_t offset = shape.outer;
    const int begin = clip(chain.left - offset);
    const int end = clip(chain.front - offset);
    if (begin < end) {
        std::copy(shifted.begin() + (begin + offset - chain.left),
                  shifted.begin() + (end + offset - chain.left), target + begin);
    }
    const Circle& front = circles_[std::size_t(crossing_.front())];
    const std::int64_t x = front.x;
    paintPart(target, end, clip(x + shape.outer + 1), clip(x - shape.inner),
              clip(std::max(x - shape.inner, x + shape.inner + 1)), front.fill);
    free_.clear();
    if (begin > 0) {
        free_.push_back({0, begin});
    }
    return true;
}

// The crossing circles' columns: the front one's, the leftmost, and the widest step from a circle
// to the nearest one in front of it.
BubbleRaster::Chain BubbleRaster::chainOfCrossing() const {
    Chain chain;
    chain.front = circles_[std::size_t(crossing_.front())].x;
    chain.left = chain.front;
    for (auto i = crossing_.begin() + 1; i != crossing_.end(); ++i) {
        const std::int64_t x = circles_[std::size_t(*i)].x;
        chain.widestStep = std::max(chain.widestStep, chain.left - x);
        chain.left = std::min(chain.left, x);
    }
    // Beyond a few image widths the picture costs more than it saves.
    chain.fits = chain.front - chain.left <= 2 * std::int64_t(width_);
    return chain;
}

// What the circles behind the front one show, from the leftmost circle's column to the front
// one's, at rows whose outline is `outline` pixels thick.
std::vector<QRgb> BubbleRaster::chainRow(const Chain& chain, std::int64_t outline) const {
    std::vector<QRgb> row(std::size_t(chain.front - chain.left));
    std::int64_t shown = chain.front;
    for (auto i = crossing_.begin() + 1; i != crossing_.end(); ++i) {
        const Circle& circle = circles_[std::size_t(*i)];
        for (std::int64_t column = circle.x; column < shown; ++column) {
            row[std::size_t(column - chain.left)] =
                column - circle.x >= outline ? circle.fill : OutlineColour;
        }
        shown = std::min(shown, std::int64_t(circle.x));
    }
    return row;
}

void BubbleRaster::paintBackground(int y, const std::vector<Span>& free) const {
    for (const Span& span : free) {
        background_(line(y), y, span.begin, span.end);
    }
}

// Copies what the circles covered of row from.y into row y, leaving the rest.
void BubbleRaster::copyCovered(int y, const PaintedRow& from) const {
    const QRgb* source = line(from.y);
    QRgb* target = line(y);
    int covered = 0;
    for (const Span& free : from.free) {
        std::copy(source + covered, source + free.begin, target + covered);
        covered = free.end;
    }
    std::copy(source + covered, source + width_, target + covered);
}
