#pragma once

#include <QHashFunctions>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QTransform>
#include <span>
#include <unordered_map>
#include <vector>

#include "charts/common/polylines.h"
#include "charts/pixels/pixel_runs.h"

class QPainter;

// Strokes open polylines that keep coming back from frame to frame, such as the cuts of
// a pie between slices whose counts are whole numbers of a fixed total, or the connectors of its
// marks. The first time a polyline is stroked at a device scale, the pixels the painter paints
// for it alone are kept as runs; later strokes write them straight into the painter's image (see
// DirectPixels). The raster engine takes some twenty nanoseconds for each pixel of a thin line.
//
// Relies on the raster engine's aliased strokes giving the same pixels when a path moves by whole
// device pixels, and its one-pixel lines (a pen at most one device pixel wide) drawing each
// polyline of a path by itself from its points cut to 1/64 pixel, as drawLine draws a line.
// Gains about 25 us a render of the pie chart at 725 x 470 and 70 us at 1600 x 1200 once a run's
// cuts have come round (in a seeded run 96 % of them from the 100th frame on); the first 100
// frames of a run are 3 % slower. The connectors and the hashed lookup of the runs take some 3 us
// more off a render at 725 x 470; taking the points as they are, rather than a QPainterPath built
// for them and taken apart again, some 14 000 instructions a pie frame. Fallback: strokePath,
// wherever the pixels cannot be written straight, the painter is offset by part of a pixel, the
// pen is wider (its strokes are filled as one outline, and the parts' pixels are not the whole's)
// or a polyline is a lone point.
class PolylineStrokes {
public:
    // Paints as painter.strokePath(polylines.path(), pen) would inside `area`, the whole of which
    // the painter must be painting for the runs to be written straight.
    void stroke(QPainter& painter, const QRect& area, const Polylines& polylines, const QPen& pen);

private:
    using Polyline = std::span<const QPointF>;
    // A polyline's points as the line drawer takes them, from where the logical origin lies.
    using Key = std::vector<int>;

    static bool hasLonePoint(const Polylines& polylines);
    static void keyOf(Polyline polyline, const QTransform& device, Key& key);
    PixelRuns* keep(Polyline polyline, const Key& key);

    QPen pen_;
    qreal scale_ = 0;
    // The key of the polyline being stroked, kept so that its room is reused.
    Key key_;
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return qHashRange(key.begin(), key.end()); }
    };
    // In device pixels, from where the painter maps the logical origin. Hashed: a tree of the few
    // thousand connectors' keys is a dozen nodes deep, scattered in memory.
    std::unordered_map<Key, PixelRuns, KeyHash> runs_;
    // Where polylines are stroked to be kept; only the strips near each are cleared.
    QImage scratch_;
};
