#include "charts/pixels/text_pixels.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "charts/pixels/direct_pixels.h"
#include "charts/pixels/pixel_checks.h"

namespace {

// Many more texts than a chart shows; past it the kept pixels start afresh rather than keep every
// value a long run ever showed.
constexpr qsizetype EntryLimit = 1024;

// Device pixels around a text's box where its glyphs may still reach; a text whose glyphs reach
// further is never kept.
constexpr int Margin = 4;

// A text larger than this many device pixels with its margin is drawn, not kept.
constexpr int ScratchPixelLimit = 1 << 16;

constexpr double InchesPerMeter = 1 / 0.0254;

// The smallest rectangle holding every pixel that is not `background`.
QRect changedPixels(const QImage& image, QRgb background) {
    QRect changed;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* end = line + image.width();
        const auto* left =
            std::find_if(line, end, [background](QRgb pixel) { return pixel != background; });
        if (left == end) {
            continue;
        }
        const auto right =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(left),
                         [background](QRgb pixel) { return pixel != background; });
        changed |= QRect(int(left - line), y, int(right.base() - left), 1);
    }
    return changed;
}

}  // namespace

size_t qHash(const TextPixels::Key& key, size_t seed) {
    return qHashMulti(seed, key.text, key.style, key.fraction.x(), key.fraction.y(),
                      key.background);
}

TextPixels::Pass::Pass(TextPixels& pixels, QPainter& painter, const QRect& area)
    : owner_(pixels), painter_(painter), transform_(painter.deviceTransform()) {
    QImage image = textPixels(painter, area);
    areaOrigin_ = transform_.mapRect(QRectF(area)).toRect().topLeft();
    if (!image.isNull()) {
        style_ = owner_.styleOf(painter, image);
        // Shares the painter's pixels, which outlast the pass.
        bits_ = image.bits();
        stride_ = image.bytesPerLine();
        bounds_ = image.rect();
    }
}

void TextPixels::Pass::draw(const QPoint& topLeft, const QStaticText& text) {
    // The text's top left corner in the pixels, split into a whole pixel and the rest.
    const QPointF device = transform_.map(QPointF(topLeft)) - areaOrigin_;
    const QPoint whole(int(std::floor(device.x())), int(std::floor(device.y())));
    if (bits_ == nullptr || !bounds_.contains(whole)) {
        painter_.drawStaticText(topLeft, text);
        return;
    }
    const QRgb background = reinterpret_cast<const QRgb*>(bits_ + whole.y() * stride_)[whole.x()];
    const Key key{text.text(), style_, device - whole, background};

    auto& entries = owner_.entries_;
    auto found = entries.find(key);
    if (found == entries.end()) {
        if (entries.size() >= EntryLimit) {
            entries.clear();
        }
        found =
            entries.insert(key, owner_.capture(painter_, topLeft, -areaOrigin_ - whole, text, key));
    }
    const Entry& entry = *found;
    const QRect target = entry.pixels.rect().translated(whole + entry.offset);
    if (entry.pixels.isNull() || !bounds_.contains(target) ||
        !isUniform(bits_, stride_, target, background)) {
        painter_.drawStaticText(topLeft, text);
        return;
    }
    const uchar* from = entry.pixels.constBits();
    const qsizetype fromStride = entry.pixels.bytesPerLine();
    uchar* line = bits_ + target.top() * stride_ + target.left() * 4;
    for (int y = 0; y < target.height(); ++y, line += stride_, from += fromStride) {
        std::memcpy(line, from, std::size_t(target.width()) * 4);
    }
}

int TextPixels::styleOf(const QPainter& painter, const QImage& image) {
    const Style style{painter.font(), painter.pen().color().rgba(), image.devicePixelRatio(),
                      image.format(), painter.renderHints()};
    const auto found = std::find(styles_.begin(), styles_.end(), style);
    if (found != styles_.end()) {
        return int(found - styles_.begin());
    }
    styles_.push_back(style);
    return int(styles_.size()) - 1;
}

// Draws the text into an image of its own, its top left corner `Margin` pixels in plus the same
// part of a pixel as in the frame (`toScratch` moves it there from the painter's device), once on
// the background and once on a colour far from the pen: what either changes is what the text
// may change anywhere.
TextPixels::Entry TextPixels::capture(QPainter& painter, const QPoint& topLeft,
                                      const QPoint& toScratch, const QStaticText& text,
                                      const Key& key) {
    ++captures_;
    const Style& style = styles_[std::size_t(key.style)];
    const QSizeF size = text.size() * style.scale;
    const QSize scratchSize(int(std::ceil(size.width())) + 2 * Margin + 1,
                            int(std::ceil(size.height())) + 2 * Margin + 1);
    if (qint64(scratchSize.width()) * scratchSize.height() > ScratchPixelLimit) {
        return {};
    }
    const QPaintDevice* device = painter.device();
    const QTransform transform =
        painter.deviceTransform() *
        QTransform::fromTranslate(toScratch.x() + Margin, toScratch.y() + Margin);
    const auto drawOn = [&](QRgb background) {
        QImage scratch(scratchSize, style.format);
        // The font's size in points turns into pixels at the frame's resolution, not an image's.
        scratch.setDotsPerMeterX(qRound(device->logicalDpiX() * InchesPerMeter));
        scratch.setDotsPerMeterY(qRound(device->logicalDpiY() * InchesPerMeter));
        scratch.fill(background);
        QPainter scratchPainter(&scratch);
        scratchPainter.setRenderHints(style.hints);
        scratchPainter.setFont(style.font);
        scratchPainter.setPen(painter.pen());
        scratchPainter.setTransform(transform);
        scratchPainter.drawStaticText(topLeft, text);
        return scratch;
    };
    const QImage onBackground = drawOn(key.background);
    const QRgb contrast = contrastTo(style.pen);
    const QRect changed =
        changedPixels(onBackground, key.background) | changedPixels(drawOn(contrast), contrast);
    // Nothing to copy for a blank text, and nothing safe for one reaching beyond the margin.
    if (changed.isEmpty() ||
        !QRect(QPoint(), scratchSize).adjusted(1, 1, -1, -1).contains(changed)) {
        return {};
    }
    return {changed.topLeft() - QPoint(Margin, Margin), onBackground.copy(changed)};
}
