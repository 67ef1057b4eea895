#pragma once

#include <functional>
#include <vector>

#include "charts/axis/axis_range.h"

// The smallest step of 1, 2 or 5 times a power of ten that keeps ticks at least `minSpacing`
// pixels apart at `pixelsPerUnit`; 0 when there is none, as on an axis without extent.
double niceStep(double pixelsPerUnit, double minSpacing);

// The multiples of `step` inside `range`, ascending; none when there would be absurdly many, or
// when they lie so far from 0 that doubles cannot tell them apart.
std::vector<double> tickValues(AxisRange range, double step);

// Ticks spaced so that labels of `labelExtent(value)` pixels along the axis keep `gap` pixels
// between them: the spacing is guessed from the labels at the range ends, then widened to the
// widest label the guess produced.
std::vector<double> axisTicks(AxisRange range, double pixelsPerUnit, double gap,
                              const std::function<double(double)>& labelExtent);
