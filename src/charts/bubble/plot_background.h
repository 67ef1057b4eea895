#pragma once

#include <QtGui/qrgb.h>
#include <QLine>
#include <QRect>
#include <QSize>
#include <vector>

// The plot's background and its grid lines, each horizontal or vertical and one logical pixel
// thick, painted a part of a row of device pixels at a time, so that the bubbles' raster can give
// each pixel the bubble or the background it shows and write it once. Draws the lines pixel by
// pixel: the raster engine takes microseconds for each vertical line across a plot.
//
// Relies on the raster engine filling a rectangle of logical pixels at a whole device pixel ratio
// r as the device pixels r times as far out and r times as large; what it stands for is
// QPainter::fillRect of each line. No fallback is needed, the image being always the plot's own.
class PlotBackground {
public:
    // For a plot of `size` device pixels, each `ratio` of them a logical pixel.
    PlotBackground(QSize size, qreal ratio, QRgb background, const std::vector<QLine>& lines,
                   QRgb lineColour);

    // Paints pixels begin .. end - 1 of row y, which must lie inside the plot.
    void paintRow(QRgb* line, int y, int begin, int end) const;

private:
    // A row with the lines that run from top to bottom.
    std::vector<QRgb> row_;
    // The rest of the lines in device pixels, mostly whole rows, and which rows they cross: few.
    std::vector<QRect> others_;
    std::vector<bool> crossedByOthers_;
    QRgb lineColour_;
};
