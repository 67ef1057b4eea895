#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

class QPainter;
class QPen;

// The device pixels under `rect` (in the painter's logical coordinates) as an image that shares
// them, so a picture can be written there without a copy: the painter must paint a plain 32-bit
// image, the window's backing store or a grab, through a translation and uniform scale, and the
// paint event must cover all of `rect`. The image's device pixel ratio is that scale. Otherwise
// returns a null image, and the caller paints through the painter. Valid while the painter is
// active; pixels written there are opaque.
//
// Relies on the raster paint engine painting straight into the QImage it names as its device,
// the device transform mapping logical pixels onto it. Gains some 30 to 40 us a bubble frame at
// 725 x 515 (the plot picture's own fill and its copy by drawImage). Fallback: a picture of the
// plot drawn by the painter.
QImage DirectPixels(QPainter& painter, const QRect& rect);

// Where the painter maps the logical origin, in device pixels from the top left pixel of `rect`,
// when that is a whole number of pixels; pictures kept from an earlier paint line up there.
std::optional<QPoint> wholeDeviceOrigin(const QPainter& painter, const QRect& rect);

// DirectPixels for strokes that paint whole pixels in the pen's colour: an opaque pen, no
// antialiasing. Otherwise a null image.
QImage strokePixels(QPainter& painter, const QRect& rect, const QPen& pen);

// DirectPixels for text drawn in the painter's pen where its pixels depend on nothing but the
// pixels under them: an opaque solid pen, full opacity, plain blending. Otherwise a null image.
QImage textPixels(QPainter& painter, const QRect& rect);
