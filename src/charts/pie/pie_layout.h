#pragma once

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "charts/common/text_width.h"
#include "charts/pie/legend_layout.h"
#include "charts/pie/pie_slice.h"

// Angles are in degrees, counter-clockwise from three o'clock, as QPainterPath takes them.
struct PieSliceGeometry {
    double startAngle = 0;
    double spanAngle = 0;
    QColor colour;
    QColor rimShade;
    QPointF markAnchor;  // where the connector leaves the pie's outline
    QRect markBox;
    QString markText;
    QPoint markTextPosition;  // top left of the text inside markBox
    QLineF connector;

    double middleAngle() const { return startAngle + spanAngle / 2; }
};

// A pie tilted back 45 degrees and seen without perspective: the face is an ellipse whose
// vertical semi-axis is the horizontal one times cos 45 degrees, and the front half of its rim
// shows a band of thickness depth below it.
struct PieLayout {
    QPointF centre;
    double radiusX = 0;
    double radiusY = 0;
    double depth = 0;
    std::vector<PieSliceGeometry> slices;
    // The solid's visible edges but for the cuts: the rim, the band's lower edge and its two ends,
    // the same for any values; empty when no slice has a span.
    QPainterPath outline;
    // The cuts between slices, across the face and down the band; empty unless two slices have a
    // span.
    QPainterPath cuts;
    LegendLayout legend;

    QRectF faceRect() const;
    // The point of the face's rim at the angle.
    QPointF rimPoint(double degrees) const;
    // The face of the slice from start to start + span, empty without span, the whole face for a
    // full turn; and its share of the front rim band, empty when it has none.
    QPainterPath facePath(double start, double span) const;
    QPainterPath bandPath(double start, double span) const;
};

// Where everything of the pie chart goes inside area, the part of the widget below its title: the
// legend on the right, the pie centred in the rest with room for the marks around it. The pie's
// size depends only on the area and the texts, so it stands still while the values change. Values
// that are negative or not finite count as 0. A pie that stands as `previous` did takes over its
// outline, the same for any values, rather than build it again, and a slice of the colour it had
// there its rim shade.
PieLayout layOutPie(const QRect& area, int lineHeight, const TextWidth& textWidth,
                    const std::vector<PieSlice>& slices, const PieLayout* previous = nullptr);

// The smallest area in which layOutPie keeps every promise for any values of these slices: every
// mark and legend row whole, clear of one another, and a pie of a useful size.
QSize smallestPieArea(int lineHeight, const TextWidth& textWidth,
                      const std::vector<PieSlice>& slices);
