#pragma once

#include <QColor>

// The default slice colours by slice number: red, green, yellow, blue, white, gray, fuchsia, teal,
// navy, maroon, then the same ten again.
QColor paletteColour(int sliceIndex);

// The colour a slice's rim band is drawn in, a darker shade of its face colour.
QColor rimShade(const QColor& faceColour);
