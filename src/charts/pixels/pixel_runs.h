#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <vector>

// Pixels of one colour kept as runs of a row, such as a stroke's, to be written again elsewhere.
class PixelRuns {
public:
    void clear();

    // Appends the runs of `colour` in row y of `image` between columns left and right, moved by
    // `offset`.
    void appendRow(const QImage& image, int y, int left, int right, QRgb colour, QPoint offset);

    // Writes the runs, moved by `offset`, in `colour` into the 32-bit `pixels`, clipped to them.
    void write(QImage& pixels, QPoint offset, QRgb colour);

private:
    // From left to right inclusive.
    struct Run {
        int y;
        int left;
        int right;
    };
    // A run's first and last pixel, counted from the bounds' top left corner along rows
    // `stride_` pixels long.
    struct Span {
        int first;
        int last;
    };

    // Keeps the runs as spans along rows `stride` pixels long, or back as runs.
    void span(qsizetype stride);
    void unspan();

    // The runs one way or the other: as found, or as spans for the rows they were last written
    // to unclipped, which most writes write to again.
    std::vector<Run> runs_;
    std::vector<Span> spans_;
    qsizetype stride_ = 0;
    // Of all the runs, so that runs lying wholly inside the pixels are written unclipped.
    QRect bounds_;
};
