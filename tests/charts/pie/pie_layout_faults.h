#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "charts/pie/pie_layout.h"

// What a demanding user would see wrong with a laid-out pie, in words; empty when nothing is.
// Checked against the geometry alone, so it holds for any way of laying the marks out.
namespace pie_faults {

// Marks stacked above one another keep at least this many pixels of background between them.
constexpr int SmallestGap = 2;

// Whether the point is inside the tilted solid: the face, the band under its front half, or the
// band's lower rim.
inline bool insideSolid(const PieLayout& pie, QPointF point) {
    if (pie.radiusX <= 0 || pie.radiusY <= 0) {
        return false;
    }
    const double across = (point.x() - pie.centre.x()) / pie.radiusX;
    if (std::abs(across) >= 1) {
        return false;
    }
    const double halfHeight = pie.radiusY * std::sqrt(1 - across * across);
    return point.y() > pie.centre.y() - halfHeight &&
           point.y() < pie.centre.y() + pie.depth + halfHeight;
}

inline bool boxOnSolid(const PieLayout& pie, const QRect& box) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (insideSolid(pie, QPointF(x + 0.5, y + 0.5))) {
                return true;
            }
        }
    }
    return false;
}

inline double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

// Whether the two segments share a point other than a start they have in common.
inline bool segmentsMeet(const QLineF& first, const QLineF& second) {
    const QPointF r = first.p2() - first.p1();
    const QPointF s = second.p2() - second.p1();
    const double denominator = cross(r, s);
    const QPointF between = second.p1() - first.p1();
    if (std::abs(denominator) < 1e-12) {
        // Parallel: they meet only if collinear and overlapping beyond a shared start.
        if (std::abs(cross(between, r)) > 1e-9) {
            return false;
        }
        const double length = QPointF::dotProduct(r, r);
        if (length == 0) {
            return false;
        }
        const double t0 = QPointF::dotProduct(between, r) / length;
        const double t1 = t0 + QPointF::dotProduct(s, r) / length;
        return std::max(t0, t1) > 1e-6 && std::min(t0, t1) < 1;
    }
    const double t = cross(between, s) / denominator;
    const double u = cross(between, r) / denominator;
    if (t < -1e-9 || t > 1 + 1e-9 || u < -1e-9 || u > 1 + 1e-9) {
        return false;
    }
    const bool sharedStart = first.p1() == second.p1() && t < 1e-6 && u < 1e-6;
    return !sharedStart;
}

inline bool segmentCrossesBox(const QLineF& line, const QRect& box) {
    const QRectF area(box);
    if (area.contains(line.p1()) || area.contains(line.p2())) {
        return true;
    }
    const QPointF corners[] = {area.topLeft(), area.topRight(), area.bottomRight(),
                               area.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        if (segmentsMeet(line, QLineF(corners[i], corners[(i + 1) % 4]))) {
            return true;
        }
    }
    return false;
}

// Whether the connector runs over the pie, not counting the pixel it starts from.
inline bool connectorOverPie(const PieLayout& pie, const QLineF& connector) {
    const double length = connector.length();
    for (double along = 1.5; along < length; along += 0.5) {
        if (insideSolid(pie, connector.pointAt(along / length))) {
            return true;
        }
    }
    return false;
}

// Top to bottom on the side of the pie where the anchor is: clockwise on the right, counter-
// clockwise on the left. Clockwise from the top, the right side meets the angles from 90 down to
// 0, then those from 360 down, and slices of one angle in the reverse of their order.
inline bool comesFirst(const PieLayout& pie, std::size_t a, std::size_t b, bool right) {
    const double angleA = pie.slices[a].middleAngle();
    const double angleB = pie.slices[b].middleAngle();
    if (!right) {
        return angleA != angleB ? angleA < angleB : a < b;
    }
    const auto turn = [](double angle) { return angle > 180 ? 1 : 0; };
    const double keyA = angleA - 360 * turn(angleA);
    const double keyB = angleB - 360 * turn(angleB);
    if (keyA != keyB) {
        return keyA > keyB;
    }
    return turn(angleA) != turn(angleB) ? turn(angleA) < turn(angleB) : a > b;
}

// With connectors false, the connectors are not looked at.
inline QStringList faults(const PieLayout& pie, const QRect& area, const QFontMetrics& metrics,
                          bool connectors = true) {
    QStringList found;
    const auto name = [&pie](std::size_t index) { return pie.slices[index].markText; };
    const QRect& legend = pie.legend.frame;
    if (!area.contains(legend)) {
        found << QStringLiteral("legend frame outside the chart");
    }
    for (const LegendRow& row : pie.legend.rows) {
        const QRect label(row.labelPosition,
                          QSize(metrics.horizontalAdvance(row.labelText), metrics.height()));
        if (!legend.contains(row.box) || !legend.contains(row.valueRect) ||
            !legend.contains(label)) {
            found << QStringLiteral("legend row %1 not whole").arg(row.labelText);
        }
    }
    const std::size_t count = pie.slices.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PieSliceGeometry& slice = pie.slices[i];
        const QRect& box = slice.markBox;
        if (!area.contains(box)) {
            found << QStringLiteral("%1 outside the chart").arg(name(i));
        }
        if (box.intersects(legend)) {
            found << QStringLiteral("%1 on the legend").arg(name(i));
        }
        if (boxOnSolid(pie, box)) {
            found << QStringLiteral("%1 on the pie").arg(name(i));
        }
        if (!QRectF(box).adjusted(-0.5, -0.5, 0.5, 0.5).contains(slice.connector.p2())) {
            found << QStringLiteral("%1's connector misses its mark").arg(name(i));
        }
        if (QRectF(box).contains(slice.connector.p1())) {
            found << QStringLiteral("%1's connector starts inside its mark").arg(name(i));
        }
        if (connectors && connectorOverPie(pie, slice.connector)) {
            found << QStringLiteral("%1's connector runs over the pie").arg(name(i));
        }
        for (std::size_t j = 0; j < count; ++j) {
            if (j == i) {
                continue;
            }
            const PieSliceGeometry& other = pie.slices[j];
            if (j < i && box.adjusted(-SmallestGap, -SmallestGap, SmallestGap, SmallestGap)
                             .intersects(other.markBox)) {
                found << QStringLiteral("%1 and %2 touch").arg(name(i), name(j));
            }
            if (connectors && j < i && segmentsMeet(slice.connector, other.connector)) {
                found << QStringLiteral("connectors of %1 and %2 cross").arg(name(i), name(j));
            }
            if (connectors && segmentCrossesBox(slice.connector, other.markBox)) {
                found << QStringLiteral("%1's connector crosses %2").arg(name(i), name(j));
            }
        }
    }
    // Order on each side; a mark straight above or below the centre belongs to both.
    for (const bool right : {true, false}) {
        std::vector<std::size_t> side;
        for (std::size_t i = 0; i < count; ++i) {
            const double offset = pie.slices[i].markAnchor.x() - pie.centre.x();
            if (std::abs(offset) < 1e-6 || (offset > 0) == right) {
                side.push_back(i);
            }
        }
        std::sort(side.begin(), side.end(),
                  [&](std::size_t a, std::size_t b) { return comesFirst(pie, a, b, right); });
        for (std::size_t k = 1; k < side.size(); ++k) {
            if (pie.slices[side[k]].markBox.top() < pie.slices[side[k - 1]].markBox.top()) {
                found << QStringLiteral("%1 above %2").arg(name(side[k]), name(side[k - 1]));
            }
        }
    }
    return found;
}

}  // namespace pie_faults
