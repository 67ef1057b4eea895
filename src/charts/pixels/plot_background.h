#pragma once

#include <QImage>
#include <QLine>
#include <vector>

// Fills the 32-bit `image` with `background` and draws `lines`, each horizontal or vertical and
// one logical pixel thick, in `lineColour`. Draws the lines pixel by pixel: the raster engine
// takes microseconds for each vertical line across a plot.
void PaintPlotBackground(QImage& image, QRgb background, const std::vector<QLine>& lines,
                         QRgb lineColour);
