#include "charts/pie/pie_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "charts/common/palette.h"
#include "charts/pie/mark_layout.h"

namespace {
const double Tilt = std::cos(std::numbers::pi / 4);
constexpr double DepthRatio = 0.15;
constexpr double FullTurn = 360;
constexpr double FrontHalfStart = 180;
constexpr int Margin = 6;
constexpr int LegendGap = 4;
// The smallest pie worth drawing, in lines of text across its horizontal radius.
constexpr int SmallestRadiusInLines = 4;

// Each slice's share as a weight below 2, so that even huge values cannot overflow their sum.
// Scaling by a power of two keeps whole counts exact, so a boundary after the same count gets the
// same angle whatever the other counts are.
std::vector<double> weights(const std::vector<PieSlice>& slices) {
    std::vector<double> weights;
    weights.reserve(slices.size());
    for (const PieSlice& slice : slices) {
        weights.push_back(std::isfinite(slice.value) && slice.value > 0 ? slice.value : 0);
    }
    const double largest = weights.empty() ? 0 : *std::max_element(weights.begin(), weights.end());
    if (largest > 0) {
        const int exponent = std::ilogb(largest);
        for (double& weight : weights) {
            weight = std::scalbn(weight, -exponent);
        }
    }
    return weights;
}

// Where the slices that have a span start.
std::vector<double> cutAngles(const PieLayout& pie) {
    std::vector<double> angles;
    for (const auto& slice : pie.slices) {
        if (slice.spanAngle > 0) {
            angles.push_back(slice.startAngle);
        }
    }
    return angles;
}

QPainterPath outlinePath(const PieLayout& pie) {
    QPainterPath outline;
    const QRectF face = pie.faceRect();
    const QPointF down(0, pie.depth);
    outline.addEllipse(face);
    outline.arcMoveTo(face.translated(down), FrontHalfStart);
    outline.arcTo(face.translated(down), FrontHalfStart, FrontHalfStart);
    for (const double side : {FrontHalfStart, FullTurn}) {
        outline.moveTo(pie.rimPoint(side));
        outline.lineTo(pie.rimPoint(side) + down);
    }
    return outline;
}

bool standsAlike(const PieLayout& pie, const PieLayout& other) {
    return pie.centre.x() == other.centre.x() && pie.centre.y() == other.centre.y() &&
           pie.radiusX == other.radiusX && pie.radiusY == other.radiusY && pie.depth == other.depth;
}

QPainterPath cutsOf(const PieLayout& pie, const std::vector<double>& angles) {
    QPainterPath cuts;
    // A single slice that takes the whole turn has no cut.
    if (angles.size() < 2) {
        return cuts;
    }
    const QPointF down(0, pie.depth);
    for (const double angle : angles) {
        cuts.moveTo(pie.centre);
        cuts.lineTo(pie.rimPoint(angle));
        if (angle > FrontHalfStart && angle < FullTurn) {
            cuts.lineTo(pie.rimPoint(angle) + down);
        }
    }
    return cuts;
}

// Measured once for the marks, their reach and the legend: the layout asks for no text's width
// twice.
std::vector<int> labelWidths(const TextWidth& textWidth, const std::vector<PieSlice>& slices) {
    std::vector<int> widths;
    widths.reserve(slices.size());
    for (const PieSlice& slice : slices) {
        widths.push_back(textWidth(slice.label));
    }
    return widths;
}

int widestLabel(const std::vector<int>& labelWidths) {
    const auto widest = std::max_element(labelWidths.begin(), labelWidths.end());
    return widest == labelWidths.end() ? 0 : *widest;
}

// The largest horizontal radius that leaves room for the marks on every side of the pie.
double radiusFor(const QRect& pieArea, QSizeF reach) {
    const double across = pieArea.width() / 2.0 - Margin - reach.width();
    const double down = pieArea.height() / 2.0 - Margin - reach.height();
    return std::max(0.0, std::min(across, down / (Tilt + DepthRatio / 2)));
}
}  // namespace

QRectF PieLayout::faceRect() const {
    return {centre.x() - radiusX, centre.y() - radiusY, 2 * radiusX, 2 * radiusY};
}

QPointF PieLayout::rimPoint(double degrees) const {
    const double angle = degrees * std::numbers::pi / 180;
    return {centre.x() + radiusX * std::cos(angle), centre.y() - radiusY * std::sin(angle)};
}

QPainterPath PieLayout::facePath(double start, double span) const {
    QPainterPath path;
    if (span >= FullTurn) {
        path.addEllipse(faceRect());
    } else if (span > 0) {
        path.moveTo(centre);
        path.arcTo(faceRect(), start, span);
        path.closeSubpath();
    }
    return path;
}

// Only the front half of the rim faces the viewer.
QPainterPath PieLayout::bandPath(double start, double span) const {
    const double from = std::max(start, FrontHalfStart);
    const double to = std::min(start + span, FullTurn);
    QPainterPath path;
    if (to <= from) {
        return path;
    }
    const QRectF top = faceRect();
    const QRectF bottom = top.translated(0, depth);
    path.arcMoveTo(top, from);
    path.arcTo(top, from, to - from);
    path.arcTo(bottom, to, from - to);
    path.closeSubpath();
    return path;
}

PieLayout layOutPie(const QRect& area, int lineHeight, const TextWidth& textWidth,
                    const std::vector<PieSlice>& slices, const PieLayout* previous) {
    PieLayout pie;
    const std::vector<int> labels = labelWidths(textWidth, slices);
    const int widest = widestLabel(labels);
    pie.legend = layOutLegend(area, lineHeight, textWidth, slices, widest);
    QRect pieArea = area;
    if (!pie.legend.frame.isEmpty()) {
        pieArea.setRight(std::min(area.right(), pie.legend.frame.left() - LegendGap));
    }

    pie.radiusX = radiusFor(pieArea, markReach(lineHeight, widest));
    pie.radiusY = pie.radiusX * Tilt;
    pie.depth = pie.radiusX * DepthRatio;
    // The band hangs below the face, so the face sits half a depth above the middle.
    pie.centre = QPointF(pieArea.left() + pieArea.width() / 2.0,
                         pieArea.top() + pieArea.height() / 2.0 - pie.depth / 2);

    const std::vector<double> shares = weights(slices);
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    double before = 0;
    double start = 0;
    pie.slices.resize(slices.size());
    for (std::size_t index = 0; index < slices.size(); ++index) {
        before += shares[index];
        const double end =
            total <= 0 ? 0 : (before >= total ? FullTurn : before * FullTurn / total);
        PieSliceGeometry& slice = pie.slices[index];
        slice.startAngle = start;
        slice.spanAngle = end - start;
        slice.colour = slices[index].colour;
        // The colours stay from frame to frame: a shade the previous pie worked out is taken over.
        const bool shadedBefore = previous != nullptr && index < previous->slices.size() &&
                                  previous->slices[index].colour == slice.colour;
        slice.rimShade = shadedBefore ? previous->slices[index].rimShade : rimShade(slice.colour);
        slice.markText = slices[index].label;
        start = end;
    }
    const std::vector<double> cuts = cutAngles(pie);
    if (!cuts.empty()) {
        const bool keepOutline =
            previous != nullptr && !previous->outline.isEmpty() && standsAlike(pie, *previous);
        pie.outline = keepOutline ? previous->outline : outlinePath(pie);
        pie.cuts = cutsOf(pie, cuts);
    }
    layOutMarks(pie, pieArea, lineHeight, labels);
    return pie;
}

QSize smallestPieArea(int lineHeight, const TextWidth& textWidth,
                      const std::vector<PieSlice>& slices) {
    const int widest = widestLabel(labelWidths(textWidth, slices));
    const QSizeF reach = markReach(lineHeight, widest);
    const double radius = SmallestRadiusInLines * lineHeight;
    const double pieWidth = 2 * (Margin + reach.width() + radius);
    const double pieHeight = 2 * (Margin + reach.height()) + radius * (2 * Tilt + DepthRatio);
    // When every slice is empty, all marks point to three o'clock and stand in one column.
    const int column = markColumnHeight(lineHeight, int(slices.size()));
    const QSize legend = legendRoom(lineHeight, textWidth, slices, widest);
    return {int(std::ceil(pieWidth)) + (legend.isEmpty() ? 0 : LegendGap + legend.width()),
            std::max({int(std::ceil(pieHeight)), column, legend.height()})};
}
