#include "charts/pixels/pixel_runs.h"

#include <algorithm>
#include <climits>

void PixelRuns::clear() {
    runs_.clear();
    spans_.clear();
    bounds_ = QRect();
}

void PixelRuns::appendRow(const QImage& image, int y, int left, int right, QRgb colour,
                          QPoint offset) {
    unspan();
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = left; x <= right;) {
        if (line[x] != colour) {
            ++x;
            continue;
        }
        const int from = x;
        while (x <= right && line[x] == colour) {
            ++x;
        }
        const Run run{y + offset.y(), from + offset.x(), x - 1 + offset.x()};
        runs_.push_back(run);
        bounds_ |= QRect(QPoint(run.left, run.y), QPoint(run.right, run.y));
    }
}

void PixelRuns::write(QImage& pixels, QPoint offset, QRgb colour) {
    // Most runs of a thin line are a pixel or two: QImage's calls for each would cost more.
    uchar* const bits = pixels.bits();
    const qsizetype bytesPerLine = pixels.bytesPerLine();
    const qsizetype stride = bytesPerLine / qsizetype(sizeof(QRgb));
    if (pixels.rect().contains(bounds_.translated(offset)) &&
        qsizetype(bounds_.height()) * stride <= INT_MAX) {
        // Without clipping each run, some 40 % fewer instructions for a pie's outline and cuts;
        // with its ends kept as offsets along rows of the pixels' length, fewer again.
        if (stride != stride_ || spans_.empty()) {
            span(stride);
        }
        QRgb* const origin = reinterpret_cast<QRgb*>(bits) + (bounds_.top() + offset.y()) * stride +
                             bounds_.left() + offset.x();
        for (const Span& span : spans_) {
            // No run is empty, so its first pixel goes without a test: a run of one, the most
            // common, costs a store and a compare.
            QRgb* pixel = origin + span.first;
            QRgb* const last = origin + span.last;
            do {
                *pixel = colour;
            } while (pixel++ != last);
        }
        return;
    }
    unspan();
    const int lastColumn = pixels.width() - 1;
    const int height = pixels.height();
    for (const Run& run : runs_) {
        const int y = run.y + offset.y();
        const int left = std::max(run.left + offset.x(), 0);
        const int right = std::min(run.right + offset.x(), lastColumn);
        if (y >= 0 && y < height && left <= right) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
            std::fill(line + left, line + right + 1, colour);
        }
    }
}

// From the bounds' top left corner each run's columns lie within a row of the pixels it is
// written into unclipped, so its offsets give its row and columns back whole.
void PixelRuns::span(qsizetype stride) {
    unspan();
    spans_.reserve(runs_.size());
    for (const Run& run : runs_) {
        const qsizetype row = qsizetype(run.y - bounds_.top()) * stride - bounds_.left();
        spans_.push_back({int(row + run.left), int(row + run.right)});
    }
    stride_ = stride;
    // Kept one way only: a stroke's runs are most of what the stroke caches hold.
    runs_.clear();
    runs_.shrink_to_fit();
}

void PixelRuns::unspan() {
    if (spans_.empty()) {
        return;
    }
    runs_.reserve(spans_.size());
    for (const Span& span : spans_) {
        const int y = bounds_.top() + int(span.first / stride_);
        const int left = bounds_.left() + int(span.first % stride_);
        runs_.push_back({y, left, left + (span.last - span.first)});
    }
    spans_.clear();
    spans_.shrink_to_fit();
}
