#include "charts/pixels/kept_picture.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "charts/pixels/direct_pixels.h"

namespace {

// Device pixels around the rectangle where a paint reaching out of it would show.
constexpr int Margin = 4;
// A picture larger than this many device pixels with its margin is painted, not kept.
constexpr qint64 ScratchPixelLimit = 1 << 22;

constexpr double InchesPerMeter = 1 / 0.0254;
constexpr QRgb FirstGround = qRgb(255, 0, 255);
constexpr QRgb SecondGround = qRgb(0, 255, 0);

const QRgb* row(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// The rectangle of pixels painted alike on both grounds, when everything else is left as it was
// and that rectangle is painted alike all through; otherwise an empty one.
QRect opaquelyCovered(const QImage& first, const QImage& second) {
    QRect covered;
    for (int y = 0; y < first.height(); ++y) {
        const QRgb* a = row(first, y);
        const QRgb* b = row(second, y);
        for (int x = 0; x < first.width(); ++x) {
            if (a[x] == b[x]) {
                covered |= QRect(x, y, 1, 1);
            } else if (a[x] != FirstGround || b[x] != SecondGround) {
                return {};
            }
        }
    }
    for (int y = covered.top(); y <= covered.bottom() && !covered.isEmpty(); ++y) {
        if (!std::equal(row(first, y) + covered.left(), row(first, y) + covered.right() + 1,
                        row(second, y) + covered.left())) {
            return {};
        }
    }
    return covered;
}

}  // namespace

KeptPicture::Frame::Frame(QPainter& painter, const QRect& area)
    : painter_(painter), transform_(painter.deviceTransform()) {
    if (painter.opacity() == 1 &&
        painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        image_ = DirectPixels(painter, area);
    }
    areaOrigin_ = transform_.mapRect(QRectF(area)).toRect().topLeft();
}

void KeptPicture::paint(Frame& frame, const QRect& rect, std::uint64_t content,
                        const Paint& paint) {
    QPainter& painter = frame.painter_;
    QImage& image = frame.image_;
    if (image.isNull()) {
        paint(painter);
        return;
    }
    const QPointF device = frame.transform_.map(QPointF(rect.topLeft())) - frame.areaOrigin_;
    const QPoint whole(int(std::floor(device.x())), int(std::floor(device.y())));
    const Key key{content,
                  painter.font(),
                  painter.pen(),
                  painter.renderHints(),
                  frame.transform_.m11(),
                  device - whole,
                  image.format()};
    if (key_ != key) {
        capture(painter, rect, -frame.areaOrigin_ - whole, image.format(), paint);
        key_ = key;
    }
    const QRect target = pixels_.rect().translated(whole + offset_);
    if (pixels_.isNull() || !image.rect().contains(target)) {
        paint(painter);
        return;
    }
    // Through raw rows: the images' own calls for each row cost more than copying a short one.
    const qsizetype stride = image.bytesPerLine();
    const qsizetype fromStride = pixels_.bytesPerLine();
    uchar* line = image.bits() + target.top() * stride + target.left() * 4;
    const uchar* from = pixels_.constBits();
    for (int y = 0; y < target.height(); ++y, line += stride, from += fromStride) {
        std::memcpy(line, from, std::size_t(target.width()) * 4);
    }
}

void KeptPicture::capture(const QPainter& painter, const QRect& rect, QPoint toScratch,
                          QImage::Format format, const Paint& paint) {
    pixels_ = QImage();
    const qreal scale = painter.deviceTransform().m11();
    const QSize size(int(std::ceil(rect.width() * scale)) + 2 * Margin + 1,
                     int(std::ceil(rect.height() * scale)) + 2 * Margin + 1);
    if (qint64(size.width()) * size.height() > ScratchPixelLimit) {
        return;
    }
    const QPaintDevice* device = painter.device();
    const QTransform transform =
        painter.deviceTransform() *
        QTransform::fromTranslate(toScratch.x() + Margin, toScratch.y() + Margin);
    const auto paintOn = [&](QRgb ground) {
        QImage scratch(size, format);
        // Fonts in points turn into pixels at the frame's resolution, not an image's.
        scratch.setDotsPerMeterX(qRound(device->logicalDpiX() * InchesPerMeter));
        scratch.setDotsPerMeterY(qRound(device->logicalDpiY() * InchesPerMeter));
        scratch.fill(ground);
        QPainter scratchPainter(&scratch);
        scratchPainter.setRenderHints(painter.renderHints());
        scratchPainter.setFont(painter.font());
        scratchPainter.setPen(painter.pen());
        scratchPainter.setTransform(transform);
        paint(scratchPainter);
        return scratch;
    };
    const QImage first = paintOn(FirstGround);
    const QRect covered = opaquelyCovered(first, paintOn(SecondGround));
    // Nothing to copy where the paint left its pixels showing through, or may reach further.
    if (covered.isEmpty() || !QRect(QPoint(), size).adjusted(1, 1, -1, -1).contains(covered)) {
        return;
    }
    offset_ = covered.topLeft() - QPoint(Margin, Margin);
    pixels_ = first.copy(covered);
}
