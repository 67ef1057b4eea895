#pragma once

#include <QImage>
#include <QLine>
#include <vector>

// Fills the 32-bit `image` with `background` and draws `lines`, each horizontal or vertical and
// one logical pixel thick, in `lineColour`. Draws the lines pixel by pixel: the raster engine
// takes microseconds for each vertical line across a plot.
//
// Relies on the raster engine filling a rectangle of logical pixels at a whole device pixel ratio
// r as the device pixels r times as far out and r times as large. Gains some 30 to 40 us a bubble
// frame at 725 x 515. Fallback: none needed, the image being always the plot's own; what it
// stands for is QPainter::fillRect of each line.
void paintPlotBackground(QImage& image, QRgb background, const std::vector<QLine>& lines,
                         QRgb lineColour);
