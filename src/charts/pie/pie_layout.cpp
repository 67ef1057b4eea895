#include "charts/pie/pie_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "charts/common/palette.h"
#include "charts/common/text_cache.h"
#include "charts/pie/pie_series.h"

namespace {
const double Tilt = std::cos(std::numbers::pi / 4);
constexpr double DepthRatio = 0.15;
constexpr double FullTurn = 360;
constexpr double FrontHalfStart = 180;
constexpr double ConnectorLength = 10;
constexpr int Margin = 6;
constexpr int LegendGap = 4;
constexpr int MarkPadding = 2;

// Each slice's share as a weight in 0 .. 1, so that even huge values cannot overflow their sum.
std::vector<double> Weights(const PieSeries& series) {
    std::vector<double> weights;
    weights.reserve(std::size_t(series.count()));
    for (int index = 0; index < series.count(); ++index) {
        const double value = series.value(index);
        weights.push_back(std::isfinite(value) && value > 0 ? value : 0);
    }
    const double largest = weights.empty() ? 0 : *std::max_element(weights.begin(), weights.end());
    if (largest > 0) {
        for (double& weight : weights) {
            weight /= largest;
        }
    }
    return weights;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

QRectF FaceRect(const PieLayout& pie) {
    return {pie.centre.x() - pie.radiusX, pie.centre.y() - pie.radiusY, 2 * pie.radiusX,
            2 * pie.radiusY};
}

QPointF RimPoint(const PieLayout& pie, double degrees) {
    const double angle = Radians(degrees);
    return {pie.centre.x() + pie.radiusX * std::cos(angle),
            pie.centre.y() - pie.radiusY * std::sin(angle)};
}

QPainterPath FacePath(const PieLayout& pie, double start, double span) {
    QPainterPath path;
    if (span >= FullTurn) {
        path.addEllipse(FaceRect(pie));
    } else if (span > 0) {
        path.moveTo(pie.centre);
        path.arcTo(FaceRect(pie), start, span);
        path.closeSubpath();
    }
    return path;
}

// The part of the rim band under the arc from start to start + span that faces the viewer.
QPainterPath BandPath(const PieLayout& pie, double start, double span) {
    const double from = std::max(start, FrontHalfStart);
    const double to = std::min(start + span, FullTurn);
    QPainterPath path;
    if (to <= from) {
        return path;
    }
    const QRectF top = FaceRect(pie);
    const QRectF bottom = top.translated(0, pie.depth);
    path.arcMoveTo(top, from);
    path.arcTo(top, from, to - from);
    path.arcTo(bottom, to, from - to);
    path.closeSubpath();
    return path;
}

QRect ClampedInto(QRect box, const QRect& area) {
    box.moveLeft(std::max(area.left(), std::min(box.left(), area.right() + 1 - box.width())));
    box.moveTop(std::max(area.top(), std::min(box.top(), area.bottom() + 1 - box.height())));
    return box;
}

QPointF NearestPointOnEdge(const QRect& box, const QPointF& point) {
    const QRectF edges(box);
    QPointF nearest(std::clamp(point.x(), edges.left(), edges.right()),
                    std::clamp(point.y(), edges.top(), edges.bottom()));
    if (nearest != point) {
        return nearest;
    }
    const double toLeft = point.x() - edges.left();
    const double toRight = edges.right() - point.x();
    const double toTop = point.y() - edges.top();
    const double toBottom = edges.bottom() - point.y();
    const double shortest = std::min({toLeft, toRight, toTop, toBottom});
    if (shortest == toLeft) {
        nearest.setX(edges.left());
    } else if (shortest == toRight) {
        nearest.setX(edges.right());
    } else if (shortest == toTop) {
        nearest.setY(edges.top());
    } else {
        nearest.setY(edges.bottom());
    }
    return nearest;
}

// Returns whether the mark sits on the upper half of the pie.
bool PlaceMark(const PieLayout& pie, PieSliceGeometry& slice, TextCache& texts) {
    const double middle = slice.startAngle + slice.spanAngle / 2;
    const QPointF outwards(std::cos(Radians(middle)), -std::sin(Radians(middle)));
    const bool upper = outwards.y() < 0;
    slice.markAnchor = RimPoint(pie, middle) + QPointF(0, upper ? 0 : pie.depth);
    const QPointF end = slice.markAnchor + ConnectorLength * outwards;
    slice.connector = {slice.markAnchor, end};
    const QSizeF size(texts.width(slice.markText) + 2 * MarkPadding,
                      texts.lineHeight() + 2 * MarkPadding);
    // The box goes as far out along the connector's direction as puts the connector's end on its
    // edge, so it never reaches back over the pie.
    const double toSide = outwards.x() == 0 ? qInf() : size.width() / 2 / std::abs(outwards.x());
    const double toEnd = outwards.y() == 0 ? qInf() : size.height() / 2 / std::abs(outwards.y());
    const QPointF centre = end + std::min(toSide, toEnd) * outwards;
    QRectF box(centre - QPointF(size.width(), size.height()) / 2, size);
    // Beside the connector's end a wide box can still reach back over the curving rim.
    QPainterPath solid;
    solid.setFillRule(Qt::WindingFill);
    solid.addEllipse(FaceRect(pie));
    solid.addEllipse(FaceRect(pie).translated(0, pie.depth));
    solid.addRect(FaceRect(pie).adjusted(0, pie.radiusY, 0, pie.depth - pie.radiusY));
    for (double out = 0; out < pie.radiusX && solid.intersects(QRectF(box.toRect())); ++out) {
        box.translate(outwards);
    }
    slice.markBox = box.toRect();
    return upper;
}

bool SideBySide(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right();
}

QRect FlippedVertically(const QRect& box) {
    return {box.left(), -box.bottom(), box.width(), box.height()};
}

void MoveBelowAll(QRect& box, const std::vector<QRect>& others) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& other : others) {
            if (box.intersects(other)) {
                box.moveTop(other.bottom() + 1);
                moved = true;
            }
        }
    }
}

// Marks of neighbouring thin slices land on one another: stack each box, topmost first, below
// whatever it would cover, then pull the stack back up where it ran out of area.
void StackDownwards(const std::vector<QRect*>& boxes, std::vector<QRect> placed,
                    const QRect& area) {
    std::vector<QRect*> order = boxes;
    std::stable_sort(order.begin(), order.end(), [](const QRect* a, const QRect* b) {
        return a->center().y() < b->center().y();
    });
    for (QRect* box : order) {
        MoveBelowAll(*box, placed);
        placed.push_back(*box);
    }
    // Stacking can carry a box below one that came after it; pull up in the order they now stand.
    std::stable_sort(order.begin(), order.end(),
                     [](const QRect* a, const QRect* b) { return a->top() < b->top(); });
    for (auto box = order.rbegin(); box != order.rend(); ++box) {
        int floor = area.bottom();
        for (auto below = order.rbegin(); below != box; ++below) {
            if (SideBySide(**below, **box)) {
                floor = std::min(floor, (*below)->top() - 1);
            }
        }
        if ((*box)->bottom() > floor) {
            (*box)->moveBottom(floor);
        }
    }
}

void StackUpwards(const std::vector<QRect*>& boxes, const QRect& area) {
    for (QRect* box : boxes) {
        *box = FlippedVertically(*box);
    }
    StackDownwards(boxes, {}, FlippedVertically(area));
    for (QRect* box : boxes) {
        *box = FlippedVertically(*box);
    }
}

void PlaceMarks(PieLayout& pie, const QRect& area, TextCache& texts) {
    std::vector<QRect*> upper;
    std::vector<QRect*> lower;
    for (auto& slice : pie.slices) {
        (PlaceMark(pie, slice, texts) ? upper : lower).push_back(&slice.markBox);
    }
    // Pushed boxes move away from the pie: upwards above it, downwards below it.
    StackUpwards(upper, area);
    std::vector<QRect> placed;
    for (const QRect* box : upper) {
        placed.push_back(*box);
    }
    StackDownwards(lower, placed, area);
    for (auto& slice : pie.slices) {
        slice.markBox = ClampedInto(slice.markBox, area);
        slice.markTextPosition = slice.markBox.topLeft() + QPoint(MarkPadding, MarkPadding);
        // Wherever stacking moved the box, the connector runs to its edge nearest the natural end.
        slice.connector.setP2(NearestPointOnEdge(slice.markBox, slice.connector.p2()));
    }
}

// Where the slices that have a span start.
std::vector<double> CutAngles(const PieLayout& pie) {
    std::vector<double> angles;
    for (const auto& slice : pie.slices) {
        if (slice.spanAngle > 0) {
            angles.push_back(slice.startAngle);
        }
    }
    return angles;
}

QPainterPath Outline(const PieLayout& pie) {
    QPainterPath outline;
    const QRectF face = FaceRect(pie);
    const QPointF down(0, pie.depth);
    outline.addEllipse(face);
    outline.arcMoveTo(face.translated(down), FrontHalfStart);
    outline.arcTo(face.translated(down), FrontHalfStart, FrontHalfStart);
    for (const double side : {FrontHalfStart, FullTurn}) {
        outline.moveTo(RimPoint(pie, side));
        outline.lineTo(RimPoint(pie, side) + down);
    }
    return outline;
}

QPainterPath Cuts(const PieLayout& pie, const std::vector<double>& angles) {
    QPainterPath cuts;
    // A single slice that takes the whole turn has no cut.
    if (angles.size() < 2) {
        return cuts;
    }
    const QPointF down(0, pie.depth);
    for (const double angle : angles) {
        cuts.moveTo(pie.centre);
        cuts.lineTo(RimPoint(pie, angle));
        if (angle > FrontHalfStart && angle < FullTurn) {
            cuts.lineTo(RimPoint(pie, angle) + down);
        }
    }
    return cuts;
}

// The largest horizontal radius that leaves room for the marks on every side of the pie.
double RadiusFor(const PieSeries& series, const QRect& pieArea, TextCache& texts) {
    int widestMark = 0;
    for (int index = 0; index < series.count(); ++index) {
        widestMark = std::max(widestMark, texts.width(series.label(index)));
    }
    const double markWidth = widestMark + 2 * MarkPadding;
    const double markHeight = texts.lineHeight() + 2 * MarkPadding;
    const double across = pieArea.width() / 2.0 - Margin - ConnectorLength - markWidth;
    const double down = pieArea.height() / 2.0 - Margin - ConnectorLength - markHeight;
    return std::max(0.0, std::min(across, down / (Tilt + DepthRatio / 2)));
}
}  // namespace

PieLayout LayoutPie(const PieSeries& series, const QRect& area, TextCache& texts) {
    PieLayout pie;
    pie.legend = LayoutLegend(series, area, texts);
    QRect pieArea = area;
    if (!pie.legend.frame.isEmpty()) {
        pieArea.setRight(std::min(area.right(), pie.legend.frame.left() - LegendGap));
    }

    pie.radiusX = RadiusFor(series, pieArea, texts);
    pie.radiusY = pie.radiusX * Tilt;
    pie.depth = pie.radiusX * DepthRatio;
    // The band hangs below the face, so the face sits half a depth above the middle.
    pie.centre = QPointF(pieArea.left() + pieArea.width() / 2.0,
                         pieArea.top() + pieArea.height() / 2.0 - pie.depth / 2);

    const std::vector<double> weights = Weights(series);
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    double before = 0;
    double start = 0;
    pie.slices.resize(weights.size());
    for (int index = 0; index < series.count(); ++index) {
        before += weights[std::size_t(index)];
        const double end =
            total <= 0 ? 0 : (before >= total ? FullTurn : before * FullTurn / total);
        PieSliceGeometry& slice = pie.slices[std::size_t(index)];
        slice.startAngle = start;
        slice.spanAngle = end - start;
        slice.colour = series.colour(index);
        slice.rimShade = RimShade(slice.colour);
        slice.face = FacePath(pie, slice.startAngle, slice.spanAngle);
        slice.band = BandPath(pie, slice.startAngle, slice.spanAngle);
        slice.markText = series.label(index);
        start = end;
    }
    const std::vector<double> cutAngles = CutAngles(pie);
    if (!cutAngles.empty()) {
        pie.outline = Outline(pie);
        pie.cuts = Cuts(pie, cutAngles);
    }
    PlaceMarks(pie, pieArea, texts);
    return pie;
}
