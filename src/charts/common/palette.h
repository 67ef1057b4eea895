#pragma once

#include <QColor>

// The default slice colours by slice number: red, green, yellow, blue, white, gray, fuchsia, teal,
// navy, maroon, then the same ten again.
QColor PaletteColour(int sliceIndex);

// The colour a slice's rim band is drawn in, a darker shade of its face colour.
QColor RimShade(const QColor& faceColour);
