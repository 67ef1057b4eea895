#pragma once

#include <QImage>
#include <QPoint>
#include <vector>

#include "circle_rows.h"

// Paints the bubbles of one picture front to back into a 32-bit image. Each bubble takes only the
// pixels no earlier bubble took, so a series is painted from its last bubble to its first, every
// pixel is written once and a hidden row costs one lookup. Pixels outside the image are clipped.
class BubbleRaster {
public:
    static constexpr QRgb OutlineColour = qRgb(0, 0, 0);

    // Starts a picture on `image` (32 bits per pixel, already holding the background), which must
    // stay alive and unshared until the picture is done.
    void begin(QImage& image);
    // A circle of `radius` pixels around `centre` (see CircleRows), filled with `fill` inside a
    // one-pixel outline, behind everything painted since begin().
    void paintBehind(QPoint centre, int radius, QRgb fill);

private:
    // The pixels begin .. end - 1 of a row, already taken.
    struct Span {
        int begin;
        int end;
    };

    const std::vector<CircleRow>& rowsFor(int radius);
    void paintRow(int y, int centreX, CircleRow row, QRgb fill);

    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
    // Per image row: sorted, disjoint and never touching.
    std::vector<std::vector<Span>> taken_;
    int rowsRadius_ = -1;
    std::vector<CircleRow> rows_;
};
