#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTransform>

class QPainter;

// Fills rectangles in opaque colours as QPainter::fillRect(rect, colour) does, straight into the
// painter's image (see DirectPixels): a chart's boxes hold a few hundred pixels each, which cost
// less than the painter's call for them.
//
// Relies on the raster engine filling an aliased rectangle under a translation and uniform scale
// as the device pixels between its mapped corners, each coordinate rounded to the nearest pixel.
// Gains some 3 us a pie frame at 725 x 515: a framed box of a mark or legend row in 0.18 to
// 0.33 us against 0.36 to 0.49 us, the legend's frame of some 20 000 pixels in about the same
// time either way (frames alternating between the two, offscreen).
// Fallback: fillRect, wherever the pixels cannot be written straight, the colour is not opaque or
// the painter blends or antialiases.
class RectFills {
public:
    // The fills of one painter inside `area` (in the painter's logical coordinates), which this
    // paint event must repaint wholly; the painter's clip, transform and blending stay as they
    // are while this lasts.
    RectFills(QPainter& painter, const QRect& area);

    void fill(const QRect& rect, const QColor& colour);

private:
    QPainter& painter_;
    QImage pixels_;  // null where the fills go through fillRect
    QTransform transform_;
    QPoint areaOrigin_;  // of `pixels_`, in the painter's device pixels
};
