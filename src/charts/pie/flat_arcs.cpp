#include "charts/pie/flat_arcs.h"

#include <QPainterPath>
#include <QtMath>
#include <bit>
#include <cmath>

namespace {

constexpr double Quarter = 90;
constexpr double HalfTurn = 180;
constexpr double FullTurn = 360;
// In a long run at 725 x 515 some 10 000 pieces came up in 30 000 frames, most of them arcs within
// a quarter, about 12 points each; past this many they start afresh.
constexpr std::size_t MostPieces = 8192;

// The quarters arcTo cuts an arc's first and last piece from, as it counts them: a start on the
// far end of its quarter, or an end on the near end of its, belongs to the next quarter along.
int firstQuarter(double start, bool forward) {
    int quarter = int(qFloor(start / Quarter));
    double along = (start - quarter * Quarter) / Quarter;
    if (!forward) {
        along = 1 - along;
    }
    if (qFuzzyIsNull(along - 1)) {
        quarter += forward ? 1 : -1;
    }
    return quarter;
}

int lastQuarter(double end, bool forward) {
    int quarter = int(qFloor(end / Quarter));
    double along = (end - quarter * Quarter) / Quarter;
    if (!forward) {
        along = 1 - along;
    }
    if (qFuzzyIsNull(along)) {
        quarter -= forward ? 1 : -1;
    }
    return quarter;
}

QPointF pointAt(const QPainterPath& path, int index) {
    return path.elementAt(index);
}

// The elements at which the path's curves start.
std::vector<int> curvesOf(const QPainterPath& path) {
    std::vector<int> curves;
    for (int index = 0; index < path.elementCount(); ++index) {
        if (path.elementAt(index).isCurveTo()) {
            curves.push_back(index);
        }
    }
    return curves;
}

}  // namespace

std::size_t FlatArcs::KeyHash::operator()(const Key& key) const {
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    std::uint64_t hash = bits(key.angle) * 0x9E3779B97F4A7C15ULL;
    hash ^= bits(key.sweep) + 0x632BE59BD9B4E019ULL + (hash << 6) + (hash >> 2);
    return std::size_t(hash ^ (std::uint64_t(key.kind) << 1 | std::uint64_t(key.forward)));
}

bool FlatArcs::use(const QRectF& ellipse, qreal scale, QPointF origin) {
    const bool same = ellipse.x() == ellipse_.x() && ellipse.y() == ellipse_.y() &&
                      ellipse.width() == ellipse_.width() &&
                      ellipse.height() == ellipse_.height() && scale == scale_ &&
                      origin.x() == origin_.x() && origin.y() == origin_.y();
    if (same && pieces_.size() <= MostPieces) {
        return false;
    }
    pieces_.clear();
    ellipse_ = ellipse;
    scale_ = scale;
    origin_ = origin;
    flattening_ = QTransform::fromScale(2 * scale, 2 * scale);
    return true;
}

FlatArcs::Fixed FlatArcs::fixed(QPointF flattened) const {
    const QPointF at = flattened / 2 + origin_;
    return {std::llround(at.x() * 64), std::llround(at.y() * 64)};
}

std::vector<FlatArcs::Fixed> FlatArcs::fixed(const QPolygonF& polygon, qsizetype from) const {
    std::vector<Fixed> points;
    points.reserve(std::size_t(polygon.size() - from));
    for (qsizetype index = from; index < polygon.size(); ++index) {
        points.push_back(fixed(polygon[index]));
    }
    return points;
}

std::optional<FlatArcs::Arc> FlatArcs::arc(double start, double sweep) {
    const bool forward = sweep > 0;
    const int step = forward ? 1 : -1;
    const double end = start + sweep;
    const int first = firstQuarter(start, forward);
    const int last = lastQuarter(end, forward);
    if (std::abs(sweep) < FullTurn && (last - first) * step >= 1) {
        const Piece* head = piece({Kind::Start, forward, start, 0});
        const Piece* tail = piece({Kind::End, forward, end, 0});
        bool complete = head != nullptr && tail != nullptr;
        Arc arc{};
        if (complete) {
            arc = {head->start, head->first, tail->last, {head}, 1};
        }
        for (int quarter = first + step; complete && quarter != last; quarter += step) {
            const Piece* middle =
                piece({Kind::Quarter, forward, double(((quarter % 4) + 4) % 4), 0});
            // Short of a full turn an arc meets at most five quarters, so the tail has room.
            complete = middle != nullptr && arc.count + 1 < arc.pieces.size();
            arc.pieces[arc.count++] = middle;
        }
        if (complete) {
            arc.pieces[arc.count++] = tail;
            return arc;
        }
    }
    const Piece* whole = piece({Kind::Whole, forward, start, sweep});
    if (whole == nullptr) {
        return std::nullopt;
    }
    return Arc{whole->start, whole->first, whole->last, {whole}, 1};
}

const FlatArcs::Piece* FlatArcs::piece(const Key& key) {
    auto found = pieces_.find(key);
    if (found == pieces_.end()) {
        found = pieces_.emplace(key, made(key)).first;
    }
    return found->second ? &*found->second : nullptr;
}

std::optional<FlatArcs::Piece> FlatArcs::made(const Key& key) const {
    switch (key.kind) {
        case Kind::Start:
            return startPiece(key.angle, key.forward);
        case Kind::Quarter:
            return quarter(int(key.angle), key.forward);
        case Kind::End:
            return endPiece(key.angle, key.forward);
        case Kind::Whole:
            break;
    }
    return whole(key.angle, key.sweep);
}

// The first curve of an arc from `start` that reaches well into the quarter after.
std::optional<FlatArcs::Piece> FlatArcs::startPiece(double start, bool forward) const {
    QPainterPath path;
    path.arcMoveTo(ellipse_, start);
    path.arcTo(ellipse_, start, forward ? HalfTurn : -HalfTurn);
    const std::vector<int> curves = curvesOf(path);
    if (curves.size() < 2 || curves.front() != 1) {
        return std::nullopt;
    }
    const QPointF from = pointAt(path, 0);
    return Piece{from, from, pointAt(path, 3), flattened(path, 1, true)};
}

// The middle one of three curves: a whole quarter, from the exact end of the one before.
std::optional<FlatArcs::Piece> FlatArcs::quarter(int quadrant, bool forward) const {
    const double start = quadrant * Quarter + (forward ? -Quarter / 2 : Quarter * 3 / 2);
    QPainterPath path;
    path.arcMoveTo(ellipse_, start);
    path.arcTo(ellipse_, start, forward ? HalfTurn : -HalfTurn);
    const std::vector<int> curves = curvesOf(path);
    if (curves.size() != 3) {
        return std::nullopt;
    }
    return Piece{{},
                 pointAt(path, curves[1] - 1),
                 pointAt(path, curves[1] + 2),
                 flattened(path, curves[1], false)};
}

// The last curve of an arc over more than one quarter that ends at exactly `end`, as arcTo works
// out the end from the start and the sweep.
std::optional<FlatArcs::Piece> FlatArcs::endPiece(double end, bool forward) const {
    for (const double start : {forward ? end - HalfTurn : end + HalfTurn, forward ? 0 : FullTurn,
                               forward ? -Quarter : FullTurn + Quarter}) {
        const double sweep = end - start;
        if (start + sweep != end || std::abs(sweep) >= FullTurn) {
            continue;
        }
        QPainterPath path;
        path.arcMoveTo(ellipse_, start);
        path.arcTo(ellipse_, start, sweep);
        const std::vector<int> curves = curvesOf(path);
        if (curves.size() >= 2) {
            const int last = curves.back();
            return Piece{
                {}, pointAt(path, last - 1), pointAt(path, last + 2), flattened(path, last, false)};
        }
    }
    return std::nullopt;
}

std::optional<FlatArcs::Piece> FlatArcs::whole(double start, double sweep) const {
    // From a point off the ellipse, so that arcTo draws its line to the arc.
    const QPointF off = ellipse_.center();
    QPainterPath path(off);
    path.arcTo(ellipse_, start, sweep);
    if (path.elementCount() < 2 || !path.elementAt(1).isLineTo()) {
        return std::nullopt;
    }
    QPainterPath moved;
    moved.arcMoveTo(ellipse_, start);
    const QList<QPolygonF> polygons = path.toSubpathPolygons(flattening_);
    return Piece{pointAt(moved, 0), pointAt(path, 1), pointAt(path, path.elementCount() - 1),
                 fixed(polygons.front(), 1)};
}

std::vector<FlatArcs::Fixed> FlatArcs::flattened(const QPainterPath& path, int index,
                                                 bool withStart) const {
    QPainterPath curve(pointAt(path, index - 1));
    curve.cubicTo(pointAt(path, index), pointAt(path, index + 1), pointAt(path, index + 2));
    const QList<QPolygonF> polygons = curve.toSubpathPolygons(flattening_);
    if (polygons.isEmpty()) {
        // Qt leaves out a curve whose points all coincide.
        return withStart ? std::vector<Fixed>{fixed(pointAt(path, index - 1) * flattening_)}
                         : std::vector<Fixed>{};
    }
    return fixed(polygons.front(), withStart ? 0 : 1);
}
