#pragma once

#include <QImage>
#include <QRect>

// What pixels kept from an earlier draw ask of the pixels they are copied onto.

// Whether every pixel of `rect` in 32-bit pixels of `stride` bytes a row from `bits` is `colour`.
bool isUniform(const uchar* bits, qsizetype stride, const QRect& rect, QRgb colour);

// A colour far from the pen in every channel, so that a glyph changes each pixel it covers at all.
QRgb contrastTo(QRgb pen);
