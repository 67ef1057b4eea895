#pragma once

#include <QColor>
#include <QLine>
#include <QRect>
#include <span>

class QPainter;

// Horizontal and vertical lines one logical pixel thick, such as a chart's axes and ticks,
// painted as the rectangles between their ends: painter.fillRect(rectBetween(p1, p2), colour)
// for each. The raster engine fills those many times faster than it strokes lines, but still
// sets up each fill with about a thousand instructions, more than a tick has pixels; here they
// are written straight into the painter's pixels (see DirectPixels). The lines must lie inside
// `area`, which the paint event must repaint wholly.
//
// Relies on the raster engine filling a rectangle of logical pixels at a whole device pixel ratio
// r, from a whole device pixel, as the device pixels r times as far out and r times as large.
// Gains some 23 000 of 715 000 instructions a bubble frame at equilibrium at 725 x 515 (35 lines).
// Fallback: fillRect of each line, where the pixels are out of reach, the colour is not opaque
// or the scale or origin is not whole.
void fillStraightLines(QPainter& painter, const QRect& area, std::span<const QLine> lines,
                       const QColor& colour);
