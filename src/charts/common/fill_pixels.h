#pragma once

#include <QRgb>
#include <cstddef>
#include <cwchar>

// Writes `colour` to the pixels from `from` up to `to`. std::fill compiles to one four-byte store
// a pixel at -O2; the C library's wmemset picks its stores for the processor it runs on and
// covers a run's ends with overlapping ones, faster at every length of run.
inline void fillPixels(QRgb* from, QRgb* to, QRgb colour) {
    static_assert(sizeof(wchar_t) == sizeof(QRgb), "a pixel is written as one wide character");
    std::wmemset(reinterpret_cast<wchar_t*>(from), static_cast<wchar_t>(colour),
                 std::size_t(to - from));
}
