#pragma once

#include <QRgb>
#include <cstddef>
#include <cwchar>

// Writes `colour` to the pixels from `from` up to `to`. std::fill compiles to one four-byte store
// a pixel at -O2. The C library's wmemset picks its stores for the processor it runs on, and
// covers a run's ends with overlapping ones: a pie's rows took 43 to 44 us at 725 x 515 on Xvfb
// where a 32-byte store loop of our own, compiled for AVX2, took 49 to 56, and every length of run
// we measured came out faster.
inline void fillPixels(QRgb* from, QRgb* to, QRgb colour) {
    static_assert(sizeof(wchar_t) == sizeof(QRgb), "a pixel is written as one wide character");
    std::wmemset(reinterpret_cast<wchar_t*>(from), static_cast<wchar_t>(colour),
                 std::size_t(to - from));
}
