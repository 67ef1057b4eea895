#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <optional>
#include <unordered_map>
#include <vector>

#include "charts/pie/flat_arcs.h"

class QImage;
class QPainter;

// Paints the background of an area and a tilted pie's front rim band and face on it as runs of
// device pixels, each pixel once, in place of a fill of the whole area and a path fill for each
// slice's band and face. A row of the face is one run, a row of the band one or two beside it,
// each split where the slices meet: on the face at the ray from the centre through a slice's rim
// point, in the band at the vertical line below it, a pixel going to the side its centre lies on.
// The runs end where the painter's fills of the slices' own paths end: each path's polygon, as
// the raster engine fills it, is put together from the arcs FlatArcs keeps (no path is built),
// and its edges are stepped from row to row as the engine's scan converter steps them. The edges
// within a piece of an arc are stepped once, and the rows they reach kept while FlatArcs keeps
// the piece. Where the split differs from the painter's own fills (by a few thousandths of a
// pixel at a cut, or at a rim point taken from the Bezier curves), the pixel lies under the
// strokes of the outline or the cuts.
//
// Relies on the raster engine's aliased fill flattening curves as QPainterPath::toFillPolygon
// does at twice the device scale, rounding points to 1/64 pixel, stepping edges in 16.16 fixed
// point and filling the pixels whose centres lie inside; the pie's tests hold it to the
// painter's own fills. It is the one part of the pie below QPainter because the pie tab needs it
// to keep its frames within twice the least a frame costs (see docs/design.md). Returns false
// wherever the pixels cannot be written straight, the painter antialiases, is offset by part of
// a pixel or scales by other than a power of two, or a colour is translucent, where a pie of
// several slices is less than a device pixel across, and where an arc's ends lie only nearly on
// the points before them; the caller then fills the area and the paths.
class PieSpans {
public:
    // The pie's face, an ellipse around its centre, and the depth of the band below its front
    // half.
    struct Solid {
        QPointF centre;
        QRectF face;
        double depth;
    };
    // A slice with a span. Slices come in the order of their start angles, the first at 0.
    struct Slice {
        double startAngle;  // degrees, counter-clockwise from three o'clock
        double spanAngle;
        QRgb face;
        QRgb band;
        bool operator==(const Slice&) const = default;
    };

    // Paints as filling `area` with `background`, then each slice's band and then each face would,
    // as paths made the way PieLayout's bandPath and facePath make them. The painter must be
    // painting the whole of `area`. Returns false, having painted nothing, where it cannot (see
    // above).
    bool paint(QPainter& painter, const QRect& area, QRgb background, const Solid& solid,
               const std::vector<Slice>& slices);

private:
    // A point as the raster engine's scan converter takes it, in 1/64 pixel.
    using Fixed = FlatArcs::Fixed;
    // An edge from its upper end, with its slope in the scan converter's 1/65536 pixel a row.
    struct Edge {
        Fixed top;
        Fixed bottom;
        qint64 slope;
    };
    // A ray's line: it crosses the centre of row y at atRowZero + slope * y, in the units of
    // crossing().
    struct Line {
        qint64 atRowZero;
        qint64 slope;
    };
    // How far the filled pixels of a row reach: the leftmost and rightmost crossings of it, in
    // 1/65536 pixel with half a pixel added, so that the first pixel at or right of a crossing x
    // is x >> 16.
    struct Reach {
        qint64 left;
        qint64 right;
    };
    // The columns of a row's run, both included; empty when left > right.
    struct Run {
        int left;
        int right;
    };
    // Along a run, the colour that follows where the slice before ends: in the band at a column,
    // on the face at the ray from the centre that `ray` indexes.
    struct Split {
        int column;
        std::size_t ray;
        QRgb colour;
    };
    // The slices in the order a run meets them: the first one's colour, then the splits.
    struct Order {
        QRgb first = 0;
        std::vector<Split> splits;

        // Keeps the splits' room from paint to paint.
        void restart(QRgb colour) {
            first = colour;
            splits.clear();
        }
    };

    // Where a paint writes: the device scale and the device pixel of the logical origin, the
    // device pixel at the top left of the area, and how many rows it has.
    struct Target {
        qreal scale;
        QPointF origin;
        QPoint corner;
        int rows;
        bool operator==(const Target& other) const {
            // Exact: QPointF's own comparison is fuzzy.
            return scale == other.scale && origin.x() == other.origin.x() &&
                   origin.y() == other.origin.y() && corner == other.corner && rows == other.rows;
        }
    };
    // What the rows, rays and band starts were scanned for.
    struct Scanned {
        Target target;
        Solid solid;
        std::vector<Slice> slices;
    };

    // How far the edges of a piece's points reach in each row they cross, from the first, on the
    // device: the same in any pixels painted. Fits as for edgeBetween.
    struct PieceRows {
        qint64 firstRow;
        std::vector<Reach> rows;
        bool fits;
    };

    // Scans unless the rows hold the scan of these already; false where the scan fails.
    bool scan(const Target& target, const Solid& solid, const std::vector<Slice>& slices);
    static bool sameSolid(const Solid& one, const Solid& other);
    // `fits` turns false when the slope is too steep for the scan converter's 32 bits.
    static Edge edgeBetween(Fixed from, Fixed to, bool& fits);
    // Where the edge's line crosses the centre of the row.
    static qint64 crossing(const Edge& edge, int row);
    Line lineOf(const Edge& ray) const;
    static Run runOf(Reach reach, int width);
    // Each row's reach of the faces and of the bands, the rays and the bands' left ends; false
    // where an edge is too steep or the pie too small to have an arc.
    bool scanSlices(const Solid& solid, const std::vector<Slice>& slices);
    // Each widens the rows' reach by the polygon the engine fills for the slice's path; false
    // where the arcs do not come out as the path's would.
    bool scanFace(const Solid& solid, const Slice& slice, bool sector, bool& fits);
    bool scanBand(const Slice& slice, bool& fits);
    bool addArc(const FlatArcs::Arc& arc, QPointF before, bool edgeFromLast, Fixed& last,
                std::vector<Reach>& rows, bool& fits);
    static bool closes(QPointF first, QPointF last);
    // A point on the device in the pixels being painted.
    Fixed inPixels(Fixed point) const;
    static void addEdge(Fixed from, Fixed to, qint64 firstRow, std::vector<Reach>& rows,
                        bool& fits);
    const PieceRows& rowsOf(const FlatArcs::Piece& piece);
    // Widens the rows' reach by the piece's, moved into the pixels being painted.
    void addPieceRows(const PieceRows& piece, std::vector<Reach>& rows, bool& fits) const;
    void orderSlices(const std::vector<Slice>& slices);
    void paintRows(QImage& pixels);
    void paintRow(QRgb* line, int width, int row);
    // The face's splits fall where the row crosses the rays; the band's at fixed columns.
    int faceColumn(const Split& split, int row) const;
    template <typename ColumnOf>
    static void paintRun(QRgb* line, Run run, const Order& order, ColumnOf columnOf);

    std::optional<Scanned> scanned_;
    // Per paint, in the pixels being painted.
    QPoint corner_;  // the device pixel at the top left of the pixels being painted
    QRgb background_ = 0;
    // The arcs of the face and of the band's lower edge, kept from paint to paint, and the rows of
    // their pieces while they keep them.
    FlatArcs top_;
    FlatArcs bottom_;
    std::unordered_map<const FlatArcs::Piece*, PieceRows> pieceRows_;
    std::size_t keptRows_ = 0;
    std::vector<Reach> faceRows_;  // one for each row of the pixels
    std::vector<Reach> bandRows_;
    Fixed centre_{};
    // Each slice's edge from the centre, and the left end of its band.
    std::vector<Line> rays_;
    std::vector<qint64> bandStarts_;
    // Along the face's rows above the centre, below it, and along the band's rows.
    Order above_;
    Order below_;
    Order band_;
};
