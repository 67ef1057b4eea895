#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "charts/bubble/circle_rows.h"

// Paints filled, outlined circles into a 32-bit image, each one over those added before it,
// clipped to the image, the same pixels for any size of circle however far its centre lies.
// Writes the image's bits and relies on no paint engine; its circles are its own (see CircleRows),
// not QPainter's ellipses, and its tests hold it to that definition pixel by pixel.
//
// Small circles (up to LargestStampedRadius) are stamped back to front, row by row of each: they
// overlap little, so few pixels are written twice, and nothing need be sorted. One clear of the
// image's edges is written from a stamp of its pixels (see Stamp). Larger ones go front to back,
// row by row of the image: within a row, a circle takes only the pixels no circle in front of it
// took, and the background only those no circle took, so every pixel is written once and a
// hidden part of a circle costs one lookup.
//
// Where every circle crossing a run of image rows has the same centre row and radius (all bubbles
// before the first step), two of those rows at which the circles are equally wide and equally
// filled are alike, and the later one is copied; when each of those circles also reaches over the
// left end of the one in front, a row is painted with one bound rather than a list of free runs.
// Where those circles also stand closer together than their fill is wide, rows of one outline
// thickness are one picture shifted, made once and copied (see copyShiftedChain).
class BubbleRaster {
public:
    static constexpr QRgb OutlineColour = qRgb(0, 0, 0);
    // Circles up to this radius are stamped back to front (see above).
    static constexpr int LargestStampedRadius = 12;

    // Paints the background into pixels begin .. end - 1 of image row y.
    using RowBackground = std::function<void(QRgb* line, int y, int begin, int end)>;

    // Starts a picture `size` pixels large with outlines `outline` pixels thick.
    void begin(QSize size, int outline);
    // A circle of `radius` pixels around `centre` (see CircleRows), filled with `fill` inside its
    // outline, over every circle added since begin().
    void add(QPoint centre, int radius, QRgb fill);
    // For an image of `ratio` device pixels to the logical pixel: an outline one logical pixel
    // thick.
    static int outlineFor(qreal ratio) { return std::max(1, qRound(ratio)); }
    // Paints the circles added since begin() into `image`, 32 bits per pixel and of the size
    // begin() was given, and forgets them. Writes every pixel of the image: a circle's or, where
    // none is, the background's.
    void paint(QImage& image, RowBackground background);

private:
    struct Circle {
        int x;
        int y;
        int top;  // the first and last image row it crosses
        int bottom;
        QRgb fill;
        // rows[k - firstRow] serves the image rows k above and below the centre.
        const CircleRow* rows;
        int firstRow;
    };
    // A circle clear of the image's edges as pixels from its centre pixel, outline and fill
    // apart: at equilibrium nearly every bubble has a radius of a pixel or two, and a loop over
    // its rows with their checks cost more than its pixels. Short runs are single pixels.
    struct Stamp {
        struct Run {
            qsizetype offset;
            int length;
        };
        const CircleRow* rows = nullptr;
        std::vector<qsizetype> outlinePixels;
        std::vector<qsizetype> fillPixels;
        std::vector<Run> outlineRuns;
        std::vector<Run> fillRuns;
    };
    // The pixels begin .. end - 1 of the current row.
    struct Span {
        int begin;
        int end;
    };
    // The columns of circles of one shape crossing a row (see copyShiftedChain).
    struct Chain {
        std::int64_t front = 0;
        std::int64_t left = 0;
        std::int64_t widestStep = 0;
        bool fits = false;
    };
    // A row painted front to back, with what it left free.
    struct PaintedRow {
        int y;
        std::vector<Span> free;
    };

    // The rows of a circle around row y that crosses image rows top .. bottom.
    const CircleRow* rowsFor(int radius, std::int64_t y, std::int64_t top, std::int64_t bottom,
                             int& firstRow);
    QRgb* line(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }
    static CircleRow rowAt(const Circle& circle, int y) {
        return circle.rows[std::size_t(std::abs(std::int64_t(y) - circle.y) - circle.firstRow)];
    }
    // Into 0 .. width.
    int clip(std::int64_t x) const { return int(std::clamp<std::int64_t>(x, 0, width_)); }

    void stampBackToFront();
    void stampWithin(const Circle& circle) const;
    void makeStamp(const Circle& circle);
    void stamp(const Circle& circle) const;
    void paintFrontToBack();
    void sortByTopRow();
    bool crossingShareOneShape() const;
    bool paintChain(int y, CircleRow shape);
    bool copyShiftedChain(int y, CircleRow shape);
    Chain chainOfCrossing() const;
    std::vector<QRgb> chainRow(const Chain& chain, std::int64_t outline) const;
    void paintRow(int y);
    void paintSpan(QRgb* line, int y, const Circle& circle);
    void copyCovered(int y, const PaintedRow& from) const;
    void paintBackground(int y, const std::vector<Span>& free) const;

    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    int width_ = 0;
    int height_ = 0;
    int outline_ = 1;
    RowBackground background_;
    int largestRadius_ = 0;
    std::map<int, std::vector<CircleRow>> rowsByRadius_;
    // The shared rows found last: bubbles mostly come with the radius of the one before.
    int lastRadius_ = -1;
    const CircleRow* lastRows_ = nullptr;
    // The rows of circles larger than the image, only those that cross it, one list per circle.
    std::vector<std::vector<CircleRow>> rowsOfLarge_;
    std::vector<Circle> circles_;
    // The stamp of the circles stamped last, rebuilt when their radius changes.
    Stamp stamp_;
    // Indices into circles_, front (last added) first, grouped by top row: the circles starting
    // at row y are byTop_[firstByTop_[y]] .. byTop_[firstByTop_[y + 1] - 1].
    std::vector<int> byTop_;
    std::vector<int> firstByTop_;
    // The circles crossing the current row, front first.
    std::vector<int> crossing_;
    std::vector<int> merged_;
    // What the current row has left free, sorted and disjoint; the row is done once it is empty.
    std::vector<Span> free_;
    // While the crossing circles share one shape: the rows painted so far, by the circles' row.
    std::map<CircleRow, PaintedRow> painted_;
    // While they share one shape: where the crossing circles stand, and what those behind the
    // front one show at rows of each outline thickness, from the leftmost one's column.
    std::optional<Chain> chain_;
    std::map<std::int64_t, std::vector<QRgb>> chainRows_;
};

// Inline, as a frame adds a thousand circles, mostly of one radius.
inline void BubbleRaster::add(QPoint centre, int radius, QRgb fill) {
    radius = std::max(radius, 0);
    const std::int64_t x = centre.x();
    const std::int64_t y = centre.y();
    const std::int64_t top = std::max<std::int64_t>(y - radius, 0);
    const std::int64_t bottom = std::min<std::int64_t>(y + radius, height_ - 1);
    if (top > bottom || x + radius < 0 || x - radius >= width_) {
        return;
    }
    int firstRow = 0;
    // Bubbles mostly come with the radius of the one before.
    const CircleRow* rows =
        radius == lastRadius_ ? lastRows_ : rowsFor(radius, y, top, bottom, firstRow);
    // A circle just like the one before hides it wholly, as happens all along a row of bubbles
    // that stand closer than a pixel apart.
    if (!circles_.empty() && circles_.back().x == centre.x() && circles_.back().y == centre.y() &&
        circles_.back().rows == rows) {
        circles_.pop_back();
    }
    circles_.push_back({centre.x(), centre.y(), int(top), int(bottom), fill, rows, firstRow});
    largestRadius_ = std::max(largestRadius_, radius);
}
