#include "charts/pixels/text_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "charts/pixels/direct_pixels.h"

namespace {

// Many more texts than a chart shows; past it the kept pixels start afresh rather than keep every
// value a long run ever showed.
constexpr qsizetype EntryLimit = 1024;

// Device pixels around a text's box where its glyphs may still reach; what the first draw
// changes must stay inside, or the text is never kept.
constexpr int Margin = 4;

bool isUniform(const QImage& image, const QRect& rect, QRgb colour) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line + rect.left(), line + rect.right() + 1,
                         [colour](QRgb pixel) { return pixel == colour; })) {
            return false;
        }
    }
    return true;
}

// The smallest rectangle holding every pixel that differs between `before` and `after`.
QRect changedPixels(const QImage& before, const QImage& after) {
    QRect changed;
    for (int y = 0; y < before.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x) {
            if (was[x] != is[x]) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

}  // namespace

size_t qHash(const TextPixels::Key& key, size_t seed) {
    return qHashMulti(seed, key.text, key.font, key.pen, key.scale, key.fraction.x(),
                      key.fraction.y(), int(key.format), key.hints.toInt());
}

void TextPixels::draw(QPainter& painter, const QRect& area, const QPoint& topLeft,
                      const QStaticText& text) {
    const QPen& pen = painter.pen();
    QImage image = pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
                           pen.color().alpha() == 255 && painter.opacity() == 1 &&
                           painter.compositionMode() == QPainter::CompositionMode_SourceOver
                       ? DirectPixels(painter, area)
                       : QImage();
    if (image.isNull()) {
        painter.drawStaticText(topLeft, text);
        return;
    }
    const QTransform transform = painter.deviceTransform();
    // The text's top left corner in `image`, split into a whole pixel and the rest.
    const QPointF device =
        transform.map(QPointF(topLeft)) - transform.mapRect(QRectF(area)).toRect().topLeft();
    const QPoint whole(int(std::floor(device.x())), int(std::floor(device.y())));
    Key key{text.text(),    painter.font(), pen.color().rgba(),   transform.m11(),
            device - whole, image.format(), painter.renderHints()};

    auto found = entries_.find(key);
    if (found != entries_.end()) {
        for (const Entry& entry : *found) {
            const QRect target = entry.pixels.rect().translated(whole + entry.offset);
            if (image.rect().contains(target) && isUniform(image, target, entry.background)) {
                for (int y = 0; y < entry.pixels.height(); ++y) {
                    std::memcpy(image.scanLine(target.top() + y) + target.left() * 4,
                                entry.pixels.constScanLine(y), std::size_t(target.width()) * 4);
                }
                return;
            }
        }
    }

    // Drawn by the painter, and kept where it changed pixels of one colour well inside the room
    // looked at.
    const QSizeF size = text.size() * key.scale;
    const QRect room =
        QRect(whole, QSize(int(std::ceil(size.width())) + 1, int(std::ceil(size.height())) + 1))
            .adjusted(-Margin, -Margin, Margin, Margin) &
        image.rect();
    const QImage before = image.copy(room);
    painter.drawStaticText(topLeft, text);
    const QRect changed = changedPixels(before, image.copy(room));
    if (changed.isEmpty() ||
        !room.adjusted(1, 1, -1, -1).contains(changed.translated(room.topLeft()))) {
        return;
    }
    const QRgb background =
        reinterpret_cast<const QRgb*>(before.constScanLine(changed.top()))[changed.left()];
    if (!isUniform(before, changed, background)) {
        return;
    }
    if (entries_.size() >= EntryLimit) {
        entries_.clear();
    }
    entries_[key].push_back({background, changed.topLeft() + room.topLeft() - whole,
                             image.copy(changed.translated(room.topLeft()))});
}
