#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <vector>

// Pixels kept as runs of one row, from left to right inclusive.
struct PixelRun {
    int y;
    int left;
    int right;
};

// Writes the runs, moved by `offset`, in `colour` into the 32-bit `pixels`, clipped to them.
void writeRuns(QImage& pixels, QPoint offset, const std::vector<PixelRun>& runs, QRgb colour);

// Appends the runs of `colour` in row y of `image` between columns left and right, moved by
// `offset`.
void appendRuns(const QImage& image, int y, int left, int right, QRgb colour, QPoint offset,
                std::vector<PixelRun>& runs);
