#pragma once

#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Writes `colour` to the pixels from `from` up to `to` in few stores and few branches: std::fill
// compiles to one four-byte store a pixel at -O2. Inlined into code compiled for AVX2
// (target_clones), it stores 32 bytes an instruction, as the raster engine's own fills do. A run
// of eight or more is written as its first eight, the aligned blocks after them and its last
// eight, a shorter one as two overlapping halves. The blocks go four to a turn of the loop: with
// one, the pie's rows took some 5 us longer at 725 x 470 (the loop's own compare and branch a
// store).
inline void fillPixels(QRgb* from, QRgb* to, QRgb colour) {
    using EightPixels = std::uint32_t __attribute__((vector_size(32)));
    // Made once: `EightPixels{} + colour` was rebuilt lane by lane for every store.
    const EightPixels eight = {colour, colour, colour, colour, colour, colour, colour, colour};
    const auto store = [&eight](QRgb* at, std::size_t pixels) {
        std::memcpy(at, &eight, pixels * sizeof(QRgb));
    };
    const std::ptrdiff_t count = to - from;
    if (count >= 8) {
        store(from, 8);
        auto* at = reinterpret_cast<QRgb*>((reinterpret_cast<std::uintptr_t>(from) + 32) &
                                           ~std::uintptr_t(31));
        for (; at < to - 32; at += 32) {
            store(at, 8);
            store(at + 8, 8);
            store(at + 16, 8);
            store(at + 24, 8);
        }
        for (; at < to - 8; at += 8) {
            store(at, 8);
        }
        store(to - 8, 8);
    } else if (count >= 4) {
        store(from, 4);
        store(to - 4, 4);
    } else if (count >= 2) {
        store(from, 2);
        store(to - 2, 2);
    } else if (count == 1) {
        *from = colour;
    }
}
