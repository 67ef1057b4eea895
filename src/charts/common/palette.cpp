#include "charts/common/palette.h"

#include <array>

namespace {
constexpr int RimShadeFactor = 150;
}

QColor paletteColour(int sliceIndex) {
    static const std::array<QColor, 10> colours = {
        QColor(255, 0, 0),     QColor(0, 128, 0),     QColor(255, 255, 0), QColor(0, 0, 255),
        QColor(255, 255, 255), QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128),
        QColor(0, 0, 128),     QColor(128, 0, 0),
    };
    const auto count = int(colours.size());
    return colours[std::size_t(((sliceIndex % count) + count) % count)];
}

QColor rimShade(const QColor& faceColour) {
    // Through 8-bit RGB, so the shade compares equal to the pixels it is painted as.
    return QColor(faceColour.darker(RimShadeFactor).rgb());
}
