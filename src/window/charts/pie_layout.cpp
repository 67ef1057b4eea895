/*
 * Turns a series of values into the geometry of a tilted pie with a rim, marks and a legend.
 * LayoutPie() places the legend first, since the room it leaves decides the radius, and then cuts
 * the slices at running sums of the scaled weights. Marks come last: each is set beside its slice,
 * spread along its side of the pie and clamped into the area. Angles are degrees counterclockwise
 * from three o'clock, as QPainterPath takes them, while y grows downwards, hence the minus signs
 * on the sines.
 */
#include "pie_layout.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "palette.h"
#include "pie_series.h"

namespace {
// About 0.707, the face's vertical radius as a share of its horizontal one.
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
        // Negative, zero, infinite and NaN values weigh nothing but keep their place, so indices
        // still match the series. Values 2, -3, 4 become 0.5, 0, 1.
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

QPainterPath FacePath(const PieLayout& pie, double start, double span) {
    QPainterPath path;
    // A full turn is drawn as an ellipse, because a wedge would show a line from the centre to the
    // edge.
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
    // A slice from 120 to 240 degrees shows its rim from 180 to 240 only; one that ends by 180
    // shows none.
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
    // The near edge is applied last, so a box larger than the area lines up with its left and top.
    // In columns 0 .. 99, a box 30 wide gets a left of at most 70.
    box.moveLeft(std::max(area.left(), std::min(box.left(), area.right() + 1 - box.width())));
    box.moveTop(std::max(area.top(), std::min(box.top(), area.bottom() + 1 - box.height())));
    return box;
}

QPointF NearestPointOf(const QRect& box, const QPointF& point) {
    const QRectF edges(box);
    return {std::clamp(point.x(), edges.left(), edges.right()),
            std::clamp(point.y(), edges.top(), edges.bottom())};
}

void PlaceMark(const PieLayout& pie, PieSliceGeometry& slice, const QFontMetrics& metrics) {
    const double middle = Radians(slice.startAngle + slice.spanAngle / 2);
    const double across = std::cos(middle);
    const double up = std::sin(middle);
    const bool front = up < 0;
    // On the front half the connector starts at the lower edge of the band, so it does not run
    // across the rim.
    slice.markAnchor = {pie.centre.x() + pie.radiusX * across,
                        pie.centre.y() - pie.radiusY * up + (front ? pie.depth : 0)};
    const QPointF end = slice.markAnchor + ConnectorLength * QPointF(across, -up);
    const QSize size(metrics.horizontalAdvance(slice.markText) + 2 * MarkPadding,
                     metrics.height() + 2 * MarkPadding);
    // Slid outwards along the connector's direction so the box never covers the pie.
    const QPointF centre = end + QPointF(across * size.width(), -up * size.height()) / 2;
    slice.markBox = QRect(QPoint(int(std::lround(centre.x() - size.width() / 2.0)),
                                 int(std::lround(centre.y() - size.height() / 2.0))),
                          size);
}

// Expects boxes of equal height in sorted order. When upper has been pushed down past lower, lower
// still counts as overlapping, so it is moved below in its turn.
bool Overlap(const QRect& upper, const QRect& lower) {
    return upper.left() <= lower.right() && lower.left() <= upper.right() &&
           lower.top() <= upper.bottom();
}

// Marks of neighbouring thin slices land on one another; on each side of the pie, stack them
// downwards, then pull the stack back up if it ran out of the bottom of area.
void SpreadMarks(std::vector<PieSliceGeometry*>& side, const QRect& area) {
    std::stable_sort(side.begin(), side.end(), [](const auto* a, const auto* b) {
        return a->markBox.center().y() < b->markBox.center().y();
    });
    for (std::size_t index = 1; index < side.size(); ++index) {
        QRect& box = side[index]->markBox;
        const QRect& above = side[index - 1]->markBox;
        if (Overlap(above, box)) {
            box.moveTop(above.bottom() + 1);
        }
    }
    int floor = area.bottom();
    // Works from the lowest box up and ignores horizontal overlap, so the boxes of a side end in
    // separate rows. With an area bottom of 299 and boxes 20 high at tops 285 and 305, the lower
    // moves to 280 and the upper to 260.
    for (auto slice = side.rbegin(); slice != side.rend(); ++slice) {
        QRect& box = (*slice)->markBox;
        if (box.bottom() > floor) {
            box.moveBottom(floor);
        }
        floor = box.top() - 1;
    }
}

void PlaceMarks(PieLayout& pie, const QRect& area, const QFontMetrics& metrics) {
    // These point into pie.slices, which must not be resized while they are in use.
    std::vector<PieSliceGeometry*> left;
    std::vector<PieSliceGeometry*> right;
    for (auto& slice : pie.slices) {
        PlaceMark(pie, slice, metrics);
        (slice.markBox.center().x() < pie.centre.x() ? left : right).push_back(&slice);
    }
    SpreadMarks(left, area);
    SpreadMarks(right, area);
    for (auto& slice : pie.slices) {
        // Clamping comes before the text position and the connector, as both follow from the final
        // box.
        slice.markBox = ClampedInto(slice.markBox, area);
        slice.markTextPosition = slice.markBox.topLeft() + QPoint(MarkPadding, MarkPadding);
        slice.connector = {slice.markAnchor, NearestPointOf(slice.markBox, slice.markAnchor)};
    }
}

// The largest horizontal radius that leaves room for the marks on every side of the pie.
double RadiusFor(const PieSeries& series, const QRect& pieArea, const QFontMetrics& metrics) {
    int widestMark = 0;
    for (int index = 0; index < series.count(); ++index) {
        widestMark = std::max(widestMark, metrics.horizontalAdvance(series.label(index)));
    }
    const double markWidth = widestMark + 2 * MarkPadding;
    const double markHeight = metrics.height() + 2 * MarkPadding;
    const double across = pieArea.width() / 2.0 - Margin - ConnectorLength - markWidth;
    const double down = pieArea.height() / 2.0 - Margin - ConnectorLength - markHeight;
    // Face and band together are 2 * radius * (Tilt + DepthRatio / 2) high, and half of that must
    // fit into down: 114 pixels allow a radius of about 145.8. An area too small for the marks
    // gives 0, not a negative radius.
    return std::max(0.0, std::min(across, down / (Tilt + DepthRatio / 2)));
}
}  // namespace

PieLayout LayoutPie(const PieSeries& series, const QRect& area, const QFontMetrics& metrics) {
    PieLayout pie;
    pie.legend = LayoutLegend(series, area, metrics);
    QRect pieArea = area;
    if (!pie.legend.frame.isEmpty()) {
        pieArea.setRight(std::min(area.right(), pie.legend.frame.left() - LegendGap));
    }

    pie.radiusX = RadiusFor(series, pieArea, metrics);
    pie.radiusY = pie.radiusX * Tilt;
    pie.depth = pie.radiusX * DepthRatio;
    // The band hangs below the face, so the face sits half a depth above the middle.
    pie.centre = QPointF(pieArea.left() + pieArea.width() / 2.0,
                         pieArea.top() + pieArea.height() / 2.0 - pie.depth / 2);

    const std::vector<double> weights = Weights(series);
    double total = 0;
    for (double weight : weights) {
        total += weight;
    }
    double before = 0;
    double start = 0;
    pie.slices.resize(weights.size());
    for (int index = 0; index < series.count(); ++index) {
        before += weights[std::size_t(index)];
        // The weights are added in the same order as for total, so the last positive one brings
        // before up to total and the pie closes at exactly 360. Weights 0.5, 0, 1 end at 120, 120
        // and 360; without a positive weight every span is 0.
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
    PlaceMarks(pie, pieArea, metrics);
    return pie;
}
