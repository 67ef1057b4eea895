#include "charts/pixels/pixel_runs.h"

#include <algorithm>

void writeRuns(QImage& pixels, QPoint offset, const std::vector<PixelRun>& runs, QRgb colour) {
    // Most runs of a thin line are a pixel or two: QImage's calls for each would cost more.
    uchar* const bits = pixels.bits();
    const qsizetype bytesPerLine = pixels.bytesPerLine();
    const int lastColumn = pixels.width() - 1;
    const int height = pixels.height();
    for (const PixelRun& run : runs) {
        const int y = run.y + offset.y();
        const int left = std::max(run.left + offset.x(), 0);
        const int right = std::min(run.right + offset.x(), lastColumn);
        if (y >= 0 && y < height && left <= right) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
            std::fill(line + left, line + right + 1, colour);
        }
    }
}

void appendRuns(const QImage& image, int y, int left, int right, QRgb colour, QPoint offset,
                std::vector<PixelRun>& runs) {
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
        runs.push_back({y + offset.y(), from + offset.x(), x - 1 + offset.x()});
    }
}
