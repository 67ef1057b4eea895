#include "charts/pixels/pixel_checks.h"

#include <algorithm>

bool isUniform(const QImage& image, const QRect& rect, QRgb colour) {
    const auto* first =
        reinterpret_cast<const QRgb*>(image.constScanLine(rect.top())) + rect.left();
    if (!std::all_of(first, first + rect.width(),
                     [colour](QRgb pixel) { return pixel == colour; })) {
        return false;
    }
    // The other rows against the first, which the standard library does as a memcmp.
    for (int y = rect.top() + 1; y <= rect.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + rect.left();
        if (!std::equal(line, line + rect.width(), first)) {
            return false;
        }
    }
    return true;
}

QRgb contrastTo(QRgb pen) {
    return qRgb(255 - qRed(pen), 255 - qGreen(pen), 255 - qBlue(pen));
}
