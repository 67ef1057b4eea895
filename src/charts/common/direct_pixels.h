#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

class QPainter;

// The device pixels under `rect` (in the painter's logical coordinates) as an image that shares
// them, so a picture can be written there without a copy: the painter must paint a plain 32-bit
// image, the window's backing store or a grab, through a translation and uniform scale, and the
// paint event must cover all of `rect`. The image's device pixel ratio is that scale. Otherwise
// returns a null image, and the caller paints through the painter. Valid while the painter is
// active; pixels written there are opaque.
//
// Relies on the raster paint engine painting straight into the QImage it names as its device,
// the device transform mapping logical pixels onto it. It saves the bubble plot a picture of its
// own and the copy of that picture into the frame.
QImage DirectPixels(QPainter& painter, const QRect& rect);

// Where the painter maps the logical origin, in device pixels from the top left pixel of `rect`,
// when that is a whole number of pixels.
std::optional<QPoint> wholeDeviceOrigin(const QPainter& painter, const QRect& rect);

// The device pixel ratio at which `rect` falls on whole device pixels under the painter, or 0: a
// picture painted there at that ratio lines up with what the painter would paint.
qreal wholePixelRatio(const QPainter& painter, const QRect& rect);

// Whether the painter lays what it paints over the pixels below as a copy of it painted elsewhere
// would: a solid pen, full opacity, plain blending.
bool paintsPlainly(const QPainter& painter);
