#pragma once

#include <QtGlobal>

#include "charts/bubble/bubble_chart.h"

// The radius in pixels of a bubble `units` high on the vertical axis as `chart` last drew it:
// that many times the axis's pixels per unit, rounded, 0 when the axis has no extent.
inline int bubbleRadiusPixels(const BubbleChart& chart, double units = 2.0) {
    const AxisRange vertical = chart.verticalAxis();
    const int rows = chart.plotArea().height();
    if (!(vertical.span() > 0) || rows < 2) {
        return 0;
    }
    return qRound(units * (rows - 1) / vertical.span());
}
