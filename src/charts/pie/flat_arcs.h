#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainterPath;

// The polygons QPainterPath::toFillPolygon gives for arcs of one ellipse, kept in pieces, so that
// arcs between angles that come back are neither built nor flattened again.
//
// Relies on how QPainterPath::arcTo cuts an arc: into the ellipse's four quarter Beziers, the
// first cut at the start angle, the last at the end angle (start plus sweep) and ended on the
// ellipse's point there, the whole quarters between them as they are; and on toFillPolygon
// flattening each curve on its own, from the point the curve before ends on. So an arc over
// several quarters is a start piece that depends on its start angle only, whole quarters, and an
// end piece that depends on its end angle only. Each piece is cut from a path Qt builds and
// flattened by Qt. Fallback: an arc within one quarter, or one Qt leaves empty or whose pieces
// cannot be cut so, is built and flattened whole, and kept by both of its angles. The gain is
// PieSpans' (see there): the pie's slice boundaries come back with their counts.
class FlatArcs {
public:
    // A point as the raster engine's scan converter takes it, in 1/64 device pixel.
    struct Fixed {
        qint64 x;
        qint64 y;
    };
    // A piece's points, and where an arc starting or ending with it starts, draws its line to
    // and ends, as for Arc.
    struct Piece {
        QPointF start;
        QPointF first;
        QPointF last;
        std::vector<Fixed> points;
    };
    // An arc as the pieces it is kept in. The first piece's points start at `first`; each other
    // piece's go on from the last point of the one before.
    struct Arc {
        QPointF start;  // where arcMoveTo would move to
        QPointF first;  // where arcTo draws its line to before the curves
        QPointF last;
        // A start piece, at most three whole quarters and an end piece, or one piece.
        std::array<const Piece*, 5> pieces;
        std::size_t count;
    };

    // Forgets every piece unless the ellipse, the device scale and the device position of the
    // logical origin are those it has them for. Returns whether it forgot them.
    bool use(const QRectF& ellipse, qreal scale, QPointF origin);

    // The arc QPainterPath::arcTo(ellipse, start, sweep) adds, as the engine's aliased fill
    // takes it; none where it adds nothing. Its pieces stay until use() forgets them.
    std::optional<Arc> arc(double start, double sweep);

    // Curves are flattened at twice the device scale: as finely as the engine's fill cuts them,
    // and halving the points is exact.
    const QTransform& flattening() const { return flattening_; }
    // A point of a polygon flattened so, on the device.
    Fixed fixed(QPointF flattened) const;

private:
    enum class Kind : std::uint8_t { Start, Quarter, End, Whole };
    // A start or end piece by its angle, a quarter by its number 0 to 3, an arc within one
    // quarter by its start and sweep.
    struct Key {
        Kind kind;
        bool forward;
        double angle;
        double sweep;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    const Piece* piece(const Key& key);
    std::optional<Piece> made(const Key& key) const;
    std::optional<Piece> startPiece(double start, bool forward) const;
    std::optional<Piece> quarter(int quadrant, bool forward) const;
    std::optional<Piece> endPiece(double end, bool forward) const;
    std::optional<Piece> whole(double start, double sweep) const;
    // The curve that starts at element `index`, flattened, with its start point when asked for.
    std::vector<Fixed> flattened(const QPainterPath& path, int index, bool withStart) const;
    std::vector<Fixed> fixed(const QPolygonF& polygon, qsizetype from) const;

    QRectF ellipse_;
    qreal scale_ = 0;
    QPointF origin_;
    QTransform flattening_;
    std::unordered_map<Key, std::optional<Piece>, KeyHash> pieces_;
};
