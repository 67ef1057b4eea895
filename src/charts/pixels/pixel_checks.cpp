#include "charts/pixels/pixel_checks.h"

#include <algorithm>

// Through raw rows: the image's own calls for each row cost more than comparing a short one.
bool isUniform(const uchar* bits, qsizetype stride, const QRect& rect, QRgb colour) {
    const auto rowAt = [&](int y) {
        return reinterpret_cast<const QRgb*>(bits + y * stride) + rect.left();
    };
    const QRgb* first = rowAt(rect.top());
    if (!std::all_of(first, first + rect.width(),
                     [colour](QRgb pixel) { return pixel == colour; })) {
        return false;
    }
    // The other rows against the first, which the standard library does as a memcmp.
    for (int y = rect.top() + 1; y <= rect.bottom(); ++y) {
        const QRgb* line = rowAt(y);
        if (!std::equal(line, line + rect.width(), first)) {
            return false;
        }
    }
    return true;
}

QRgb contrastTo(QRgb pen) {
    return qRgb(255 - qRed(pen), 255 - qGreen(pen), 255 - qBlue(pen));
}
