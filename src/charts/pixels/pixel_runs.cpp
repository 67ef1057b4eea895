#include "charts/pixels/pixel_runs.h"

#include <algorithm>

void PixelRuns::clear() {
    runs_.clear();
    bounds_ = QRect();
}

void PixelRuns::appendRow(const QImage& image, int y, int left, int right, QRgb colour,
                          QPoint offset) {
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
        stride_ = 0;
        bounds_ |= QRect(QPoint(run.left, run.y), QPoint(run.right, run.y));
    }
}

void PixelRuns::write(QImage& pixels, QPoint offset, QRgb colour) {
    // Most runs of a thin line are a pixel or two: QImage's calls for each would cost more.
    uchar* const bits = pixels.bits();
    const qsizetype bytesPerLine = pixels.bytesPerLine();
    if (pixels.rect().contains(bounds_.translated(offset))) {
        // Without clipping each run, some 40 % fewer instructions for a pie's outline and cuts;
        // with its ends kept as offsets for the rows' length, fewer again.
        const qsizetype stride = bytesPerLine / qsizetype(sizeof(QRgb));
        if (stride != stride_) {
            spanRows(stride);
        }
        QRgb* const origin = reinterpret_cast<QRgb*>(bits) + offset.y() * stride + offset.x();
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

void PixelRuns::spanRows(qsizetype stride) {
    spans_.clear();
    spans_.reserve(runs_.size());
    for (const Run& run : runs_) {
        spans_.push_back({run.y * stride + run.left, run.y * stride + run.right});
    }
    stride_ = stride;
}
