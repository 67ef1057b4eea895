#pragma once

#include <QImage>
#include <QPoint>
#include <map>
#include <vector>

#include "charts/pixels/circle_rows.h"

// Paints filled, outlined circles into a 32-bit image, each one over those added before it,
// clipped to the image. Works front to back, row by row: within a row, a circle takes only the
// pixels no circle in front of it took, so every pixel is written once and a hidden part of a
// circle costs one lookup.
class BubbleRaster {
public:
    static constexpr QRgb OutlineColour = qRgb(0, 0, 0);

    // Starts a picture on `image` (32 bits per pixel, already holding the background), which must
    // stay alive and unshared until paint(), with outlines `outline` pixels thick.
    void begin(QImage& image, int outline = 1);
    // A circle of `radius` pixels around `centre` (see CircleRows), filled with `fill` inside its
    // outline, over every circle added since begin().
    void add(QPoint centre, int radius, QRgb fill);
    // Paints the circles added since begin() and forgets them.
    void paint();

private:
    struct Circle {
        int x;
        int y;
        int top;  // the first and last image row it crosses
        int bottom;
        QRgb fill;
        const CircleRow* rows;
    };
    // The pixels begin .. end - 1 of the current row.
    struct Span {
        int begin;
        int end;
    };

    void sortByTopRow();
    void paintRow(int y);
    void paintSpan(QRgb* line, int y, const Circle& circle);

    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
    int outline_ = 1;
    std::map<int, std::vector<CircleRow>> rowsByRadius_;
    std::vector<Circle> circles_;
    // Indices into circles_, front (last added) first, grouped by top row: the circles starting
    // at row y are byTop_[firstByTop_[y]] .. byTop_[firstByTop_[y + 1] - 1].
    std::vector<int> byTop_;
    std::vector<int> firstByTop_;
    // The circles crossing the current row, front first.
    std::vector<int> crossing_;
    std::vector<int> merged_;
    // What the current row has left free, sorted and disjoint; the row is done once it is empty.
    std::vector<Span> free_;
};
