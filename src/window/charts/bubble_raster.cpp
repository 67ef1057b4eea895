#include "bubble_raster.h"

#include <algorithm>
#include <cstdlib>

void BubbleRaster::begin(QImage& image) {
    Q_ASSERT(image.depth() == 32);
    bits_ = image.bits();
    bytesPerLine_ = image.bytesPerLine();
    width_ = image.width();
    height_ = image.height();
    taken_.resize(std::size_t(height_));
    for (auto& spans : taken_) {
        spans.clear();
    }
}

void BubbleRaster::paintBehind(QPoint centre, int radius, QRgb fill) {
    const std::vector<CircleRow>& rows = rowsFor(radius);
    const int reach = int(rows.size()) - 1;
    if (centre.x() + reach < 0 || centre.x() - reach >= width_) {
        return;
    }
    const int top = std::max(centre.y() - reach, 0);
    const int bottom = std::min(centre.y() + reach, height_ - 1);
    for (int y = top; y <= bottom; ++y) {
        paintRow(y, centre.x(), rows[std::size_t(std::abs(y - centre.y()))], fill);
    }
}

const std::vector<CircleRow>& BubbleRaster::rowsFor(int radius) {
    if (radius != rowsRadius_) {
        rows_ = CircleRows(radius);
        rowsRadius_ = radius;
    }
    return rows_;
}

void BubbleRaster::paintRow(int y, int centreX, CircleRow row, QRgb fill) {
    const int begin = std::max(centreX - row.outer, 0);
    const int end = std::min(centreX + row.outer + 1, width_);
    if (begin >= end) {
        return;
    }
    auto* line = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
    const int fillBegin = centreX - row.inner;
    const int fillEnd = std::max(fillBegin, centreX + row.inner + 1);
    const auto paint = [&](int from, int to) {
        const auto put = [line](int a, int b, QRgb colour) {
            if (a < b) {
                std::fill(line + a, line + b, colour);
            }
        };
        put(from, std::min(to, fillBegin), OutlineColour);
        put(std::max(from, fillBegin), std::min(to, fillEnd), fill);
        put(std::max(from, fillEnd), to, OutlineColour);
    };

    // The spans this one overlaps or touches run from `first` up to `last`; paint the gaps between
    // them, then merge them all into one.
    auto& spans = taken_[std::size_t(y)];
    const auto first = std::lower_bound(spans.begin(), spans.end(), begin,
                                        [](const Span& span, int x) { return span.end < x; });
    auto last = first;
    int cursor = begin;
    for (; last != spans.end() && last->begin <= end; ++last) {
        if (cursor < last->begin) {
            paint(cursor, last->begin);
        }
        cursor = std::max(cursor, last->end);
    }
    if (cursor < end) {
        paint(cursor, end);
    }
    if (first == last) {
        spans.insert(first, {begin, end});
        return;
    }
    first->begin = std::min(first->begin, begin);
    first->end = std::max(std::prev(last)->end, end);
    spans.erase(std::next(first), last);
}
