#include "charts/pie/pie_spans.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

#include "charts/common/direct_pixels.h"
#include "charts/common/fill_pixels.h"

namespace {

constexpr double FrontHalfStart = 180;
constexpr double FullTurn = 360;
constexpr qint64 HalfPixel = 1 << 15;  // in the scan converter's 1/65536 pixel
constexpr qint64 Outside = qint64(1) << 46;
// A piece crosses at most a quarter of the face's rows, and some come up anew in most frames of a
// run; past this many rows kept (2 MiB) the pieces are stepped afresh.
constexpr std::size_t MostKeptRows = std::size_t(1) << 17;

// The last slice that starts at or before the angle.
std::size_t lastStartingBy(const std::vector<PieSpans::Slice>& slices, double angle) {
    std::size_t last = 0;
    while (last + 1 < slices.size() && slices[last + 1].startAngle <= angle) {
        ++last;
    }
    return last;
}

// The column of the first pixel at or right of a crossing.
int columnOf(qint64 crossing) {
    return int(std::clamp<qint64>(crossing >> 16, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

PieSpans::Edge PieSpans::edgeBetween(Fixed from, Fixed to, bool& fits) {
    if (from.y > to.y) {
        std::swap(from, to);
    }
    Edge edge{from, to, 0};
    if (from.y != to.y && from.x != to.x) {
        const double slope = double(to.x - from.x) / double(to.y - from.y) * 65536;
        fits = fits && std::abs(slope) < INT_MAX;
        edge.slope = fits ? qint64(int(slope)) : 0;
    }
    return edge;
}

inline qint64 PieSpans::crossing(const Edge& edge, int row) {
    const qint64 top = HalfPixel + edge.top.x * 1024;
    if (edge.top.x == edge.bottom.x) {
        return top;
    }
    return top + ((edge.slope * (qint64(row) * 65536 + HalfPixel - edge.top.y * 1024)) >> 16);
}

// The crossings of successive rows differ by exactly the slope: row * slope * 65536 shifts down
// to row * slope whole, whatever the rest. A level ray leaves each row wholly on one side.
PieSpans::Line PieSpans::lineOf(const Edge& ray) const {
    if (ray.top.y == ray.bottom.y) {
        const int side = ray.top.x + ray.bottom.x < 2 * centre_.x ? INT_MIN / 2 : INT_MAX / 2;
        return {qint64(side) * 65536, 0};
    }
    return {crossing(ray, 0), ray.slope};
}

inline PieSpans::Run PieSpans::runOf(Reach reach, int width) {
    return {std::max(columnOf(reach.left), 0), std::min(columnOf(reach.right) - 1, width - 1)};
}

bool PieSpans::paint(QPainter& painter, const QRect& area, QRgb background, const Solid& solid,
                     const std::vector<Slice>& slices) {
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    const auto opaque = [](const Slice& slice) {
        return qAlpha(slice.face) == 255 && qAlpha(slice.band) == 255;
    };
    if (slices.empty() || slices.front().startAngle != 0 || qAlpha(background) != 255 ||
        !std::all_of(slices.begin(), slices.end(), opaque) ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        std::ldexp(1.0, std::ilogb(scale)) != scale) {
        return false;
    }
    QImage pixels = DirectPixels(painter, area);
    if (pixels.isNull() || !wholeDeviceOrigin(painter, area)) {
        return false;
    }
    const Target target{scale, QPointF(device.dx(), device.dy()),
                        device.mapRect(QRectF(area)).toRect().topLeft(), pixels.height()};
    if (!scan(target, solid, slices)) {
        return false;
    }
    background_ = background;
    orderSlices(slices);
    paintRows(pixels);
    return true;
}

bool PieSpans::sameSolid(const Solid& one, const Solid& other) {
    return one.centre.x() == other.centre.x() && one.centre.y() == other.centre.y() &&
           one.face.x() == other.face.x() && one.face.y() == other.face.y() &&
           one.face.width() == other.face.width() && one.face.height() == other.face.height() &&
           one.depth == other.depth;
}

bool PieSpans::scan(const Target& target, const Solid& solid, const std::vector<Slice>& slices) {
    if (scanned_ && scanned_->target == target && sameSolid(scanned_->solid, solid) &&
        scanned_->slices == slices) {
        return true;
    }
    scanned_.reset();
    // Every point of a sector's arc then lies off its centre, as the scan takes it.
    const bool sectors = slices.size() > 1;
    if (sectors &&
        (solid.face.width() * target.scale < 1 || solid.face.height() * target.scale < 1)) {
        return false;
    }
    const bool forgotTop = top_.use(solid.face, target.scale, target.origin);
    const bool forgotBottom =
        bottom_.use(solid.face.translated(0, solid.depth), target.scale, target.origin);
    if (forgotTop || forgotBottom) {
        pieceRows_.clear();
        keptRows_ = 0;
    }
    corner_ = target.corner;
    faceRows_.assign(std::size_t(target.rows), {Outside, -Outside});
    bandRows_.assign(std::size_t(target.rows), {Outside, -Outside});
    if (!scanSlices(solid, slices)) {
        return false;
    }
    scanned_ = Scanned{target, solid, slices};
    return true;
}

bool PieSpans::scanSlices(const Solid& solid, const std::vector<Slice>& slices) {
    // With more than one slice each face is a sector whose polygon starts at the centre and goes
    // out to the start of its arc: the edge it shares with the slice before.
    const bool sectors = slices.size() > 1;
    rays_.clear();
    bandStarts_.clear();
    bool fits = true;
    for (const Slice& slice : slices) {
        if (!scanFace(solid, slice, sectors, fits) || !scanBand(slice, fits)) {
            return false;
        }
    }
    return fits;
}

// The polygon of the path moved to the centre, an arc of the face and closed. A sector's two
// edges from the centre lie inside the whole face and are left out.
bool PieSpans::scanFace(const Solid& solid, const Slice& slice, bool sector, bool& fits) {
    if (slice.spanAngle >= FullTurn) {
        if (sector) {
            return false;
        }
        QPainterPath ellipse;
        ellipse.addEllipse(solid.face);
        std::vector<Fixed> points;
        for (const QPointF& point : ellipse.toFillPolygon(top_.flattening())) {
            points.push_back(inPixels(top_.fixed(point)));
        }
        for (std::size_t index = 0; index < points.size(); ++index) {
            addEdge(points[index], points[(index + 1) % points.size()], 0, faceRows_, fits);
        }
        return points.size() >= 2;
    }
    const Fixed centre = inPixels(top_.fixed(solid.centre * top_.flattening()));
    const std::optional<FlatArcs::Arc> arc = top_.arc(slice.startAngle, slice.spanAngle);
    if (!arc || arc->pieces[0]->points.empty()) {
        return false;
    }
    if (sector) {
        centre_ = centre;
        rays_.push_back(
            lineOf(edgeBetween(centre, inPixels(arc->pieces[0]->points.front()), fits)));
    }
    Fixed last = centre;
    if (!addArc(*arc, solid.centre, !sector, last, faceRows_, fits) ||
        !closes(solid.centre, arc->last)) {
        return false;
    }
    if (!sector) {
        addEdge(last, centre, 0, faceRows_, fits);
    }
    return true;
}

// The polygon of the path moved to the band's left end on the face's rim, along the rim, back
// along the band's lower edge and closed; none where the slice has no share of the band.
bool PieSpans::scanBand(const Slice& slice, bool& fits) {
    const double from = std::max(slice.startAngle, FrontHalfStart);
    const double to = std::min(slice.startAngle + slice.spanAngle, FullTurn);
    if (to <= from) {
        bandStarts_.push_back(0);
        return true;
    }
    const std::optional<FlatArcs::Arc> rim = top_.arc(from, to - from);
    const std::optional<FlatArcs::Arc> lower = bottom_.arc(to, from - to);
    if (!rim || !lower) {
        return false;
    }
    const Fixed start = inPixels(top_.fixed(rim->start * top_.flattening()));
    bandStarts_.push_back(start.x);
    Fixed last = start;
    if (!addArc(*rim, rim->start, true, last, bandRows_, fits) ||
        !addArc(*lower, rim->last, true, last, bandRows_, fits) ||
        !closes(rim->start, lower->last)) {
        return false;
    }
    addEdge(last, start, 0, bandRows_, fits);
    return true;
}

// The path's point before the arc is `before`, the polygon's so far `last`: where arcTo's line
// would go nowhere, it leaves the line out, which the kept points can show only when the two
// are exactly alike and so is the point it leaves out to `last`. Without the edge from `last`,
// the left out point would take an edge along.
bool PieSpans::addArc(const FlatArcs::Arc& arc, QPointF before, bool edgeFromLast, Fixed& last,
                      std::vector<Reach>& rows, bool& fits) {
    const bool joined = arc.first == before;
    if (joined && (arc.first.x() != before.x() || arc.first.y() != before.y() || !edgeFromLast)) {
        return false;
    }
    bool first = true;
    for (std::size_t index = 0; index < arc.count; ++index) {
        const FlatArcs::Piece& piece = *arc.pieces[index];
        if (piece.points.empty()) {
            continue;
        }
        const Fixed next = inPixels(piece.points.front());
        if (joined && first && (next.x != last.x || next.y != last.y)) {
            return false;
        }
        if (edgeFromLast || !first) {
            addEdge(last, next, 0, rows, fits);
        }
        first = false;
        addPieceRows(rowsOf(piece), rows, fits);
        last = inPixels(piece.points.back());
    }
    return true;
}

// The scan converter closes the polygon itself, along the line closeSubpath adds; but an end
// that lies only nearly on the start is moved there first, which the kept points cannot show.
bool PieSpans::closes(QPointF first, QPointF last) {
    const bool exactly = first.x() == last.x() && first.y() == last.y();
    return exactly || !(qFuzzyCompare(first.x(), last.x()) && qFuzzyCompare(first.y(), last.y()));
}

PieSpans::Fixed PieSpans::inPixels(Fixed point) const {
    return {point.x - corner_.x() * 64, point.y - corner_.y() * 64};
}

// Widens the reach of the rows from firstRow on that the edge crosses to where it crosses them, as
// the scan converter steps it: the pixels filled in a row lie between the leftmost and rightmost
// crossing of any slice.
void PieSpans::addEdge(Fixed from, Fixed to, qint64 firstRow, std::vector<Reach>& rows,
                       bool& fits) {
    // The rows whose centres the edge crosses; most of a curve's short edges cross none.
    const qint64 top = std::max<qint64>((std::min(from.y, to.y) + 32) >> 6, firstRow);
    const qint64 bottom =
        std::min<qint64>((std::max(from.y, to.y) - 32) >> 6, firstRow + qint64(rows.size()) - 1);
    if (top > bottom) {
        return;
    }
    const Edge edge = edgeBetween(from, to, fits);
    // The scan converter steps the same way, one slope a row.
    qint64 x = crossing(edge, int(top));
    for (qint64 row = top; row <= bottom; ++row, x += edge.slope) {
        Reach& reach = rows[std::size_t(row - firstRow)];
        reach.left = std::min(reach.left, x);
        reach.right = std::max(reach.right, x);
    }
}

// Stepped once for each piece, on the device, and moved to the pixels painted for each paint.
const PieSpans::PieceRows& PieSpans::rowsOf(const FlatArcs::Piece& piece) {
    if (const auto found = pieceRows_.find(&piece); found != pieceRows_.end()) {
        return found->second;
    }
    if (keptRows_ > MostKeptRows) {
        pieceRows_.clear();
        keptRows_ = 0;
    }
    const auto [highest, lowest] = std::minmax_element(piece.points.begin(), piece.points.end(),
                                                       [](Fixed a, Fixed b) { return a.y < b.y; });
    PieceRows kept{(highest->y + 32) >> 6, {}, true};
    const qint64 lastRow = (lowest->y - 32) >> 6;
    kept.rows.assign(std::size_t(std::max<qint64>(lastRow - kept.firstRow + 1, 0)),
                     {Outside, -Outside});
    for (std::size_t index = 0; index + 1 < piece.points.size(); ++index) {
        addEdge(piece.points[index], piece.points[index + 1], kept.firstRow, kept.rows, kept.fits);
    }
    keptRows_ += kept.rows.size();
    return pieceRows_.emplace(&piece, std::move(kept)).first->second;
}

void PieSpans::addPieceRows(const PieceRows& piece, std::vector<Reach>& rows, bool& fits) const {
    fits = fits && piece.fits;
    const qint64 shift = qint64(corner_.x()) * 65536;
    const qint64 offset = piece.firstRow - corner_.y();
    const qint64 from = std::max<qint64>(offset, 0);
    const qint64 to = std::min<qint64>(offset + qint64(piece.rows.size()), qint64(rows.size()));
    for (qint64 row = from; row < to; ++row) {
        const Reach& crossed = piece.rows[std::size_t(row - offset)];
        Reach& reach = rows[std::size_t(row)];
        reach.left = std::min(reach.left, crossed.left - shift);
        reach.right = std::max(reach.right, crossed.right - shift);
    }
}

// In the band a slice starts at the vertical line below the start of its arc: the band's left
// end, at 180 degrees, belongs to the last slice starting by then, and the slices starting later
// follow. On the face a slice starts at its ray from the centre. The rows the scan converter
// counts as above the centre meet the rays going up from it: along such a row the angle falls
// from 180 to 0 degrees, so the slices come last first. Along the rows below, it rises from 180
// to 360.
void PieSpans::orderSlices(const std::vector<Slice>& slices) {
    const std::size_t frontStart = lastStartingBy(slices, FrontHalfStart);
    band_.restart(slices[frontStart].band);
    below_.restart(slices[frontStart].face);
    int column = INT_MIN;
    for (std::size_t index = frontStart + 1; index < slices.size(); ++index) {
        column = std::max(column, columnOf(HalfPixel + bandStarts_[index] * 1024));
        band_.splits.push_back({column, index, slices[index].band});
        below_.splits.push_back({0, index, slices[index].face});
    }
    std::size_t backEnd = 0;
    while (backEnd + 1 < slices.size() && slices[backEnd + 1].startAngle < FrontHalfStart) {
        ++backEnd;
    }
    above_.restart(slices[backEnd].face);
    for (std::size_t index = backEnd; index > 0; --index) {
        above_.splits.push_back({0, index, slices[index - 1].face});
    }
}

// Left to right: the face where it reaches, the band beside it, the background elsewhere.
inline void PieSpans::paintRow(QRgb* line, int width, int row) {
    const Run face = runOf(faceRows_[std::size_t(row)], width);
    const Run band = runOf(bandRows_[std::size_t(row)], width);
    const auto covers = [](Run run, int x) { return run.left <= x && x <= run.right; };
    // Where the run starts if it does right of x, else the row's end.
    const auto startAfter = [width](Run run, int x) {
        return run.left > x && run.left <= run.right ? run.left : width;
    };
    const Order& faceOrder = row <= (centre_.y - 32) >> 6 ? above_ : below_;
    const auto faceSplit = [this, row](const Split& split) { return faceColumn(split, row); };
    const auto bandSplit = [](const Split& split) { return split.column; };
    for (int x = 0; x < width;) {
        if (covers(face, x)) {
            paintRun(line, {x, face.right}, faceOrder, faceSplit);
            x = face.right + 1;
        } else if (covers(band, x)) {
            const int end = std::min(band.right + 1, startAfter(face, x));
            paintRun(line, {x, end - 1}, band_, bandSplit);
            x = end;
        } else {
            const int end = std::min(startAfter(face, x), startAfter(band, x));
            fillPixels(line + x, line + end, background_);
            x = end;
        }
    }
}

// Where the ray's line crosses the row, beyond its ends too: those pixels lie on the same side
// of the ray as the slices' own edges put them.
inline int PieSpans::faceColumn(const Split& split, int row) const {
    const Line& ray = rays_[split.ray];
    return columnOf(ray.atRowZero + ray.slope * row);
}

template <typename ColumnOf>
void PieSpans::paintRun(QRgb* line, Run run, const Order& order, ColumnOf columnOf) {
    QRgb colour = order.first;
    int from = run.left;
    // A split left of one before it falls where that one does.
    int split = INT_MIN;
    for (const Split& next : order.splits) {
        split = std::max(split, columnOf(next));
        if (split > run.right) {
            break;
        }
        if (split > from) {
            fillPixels(line + from, line + split, colour);
            from = split;
        }
        colour = next.colour;
    }
    fillPixels(line + from, line + run.right + 1, colour);
}

void PieSpans::paintRows(QImage& pixels) {
    const int width = pixels.width();
    const int height = pixels.height();
    const qsizetype stride = pixels.bytesPerLine();
    uchar* const bits = pixels.bits();
    for (int y = 0; y < height; ++y) {
        paintRow(reinterpret_cast<QRgb*>(bits + y * stride), width, y);
    }
}
