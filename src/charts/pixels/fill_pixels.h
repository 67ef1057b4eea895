#pragma once

#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fill_detail {
using TwoPixels = std::uint32_t __attribute__((vector_size(8)));
using FourPixels = std::uint32_t __attribute__((vector_size(16)));
using EightPixels = std::uint32_t __attribute__((vector_size(32)));
static_assert(sizeof(EightPixels) == 8 * sizeof(QRgb));

template <typename Pixels>
void store(QRgb* at, QRgb colour) {
    const Pixels block = Pixels{} + colour;
    std::memcpy(at, &block, sizeof block);
}
}  // namespace fill_detail

// Writes `colour` to the pixels from `from` up to `to` in few stores and few branches: std::fill
// compiles to one four-byte store a pixel at -O2. Inlined into code compiled for AVX2
// (target_clones), it stores 32 bytes an instruction, as the raster engine's own fills do; a run
// of eight or more is written as its first eight, the aligned blocks after them and its last
// eight, a shorter one as two overlapping halves.
inline void fillPixels(QRgb* from, QRgb* to, QRgb colour) {
    using namespace fill_detail;
    const std::ptrdiff_t count = to - from;
    if (count >= 8) {
        store<EightPixels>(from, colour);
        auto* at = reinterpret_cast<QRgb*>((reinterpret_cast<std::uintptr_t>(from) + 32) &
                                           ~std::uintptr_t(31));
        for (; at < to - 8; at += 8) {
            store<EightPixels>(at, colour);
        }
        store<EightPixels>(to - 8, colour);
    } else if (count >= 4) {
        store<FourPixels>(from, colour);
        store<FourPixels>(to - 4, colour);
    } else if (count >= 2) {
        store<TwoPixels>(from, colour);
        store<TwoPixels>(to - 2, colour);
    } else if (count == 1) {
        *from = colour;
    }
}
