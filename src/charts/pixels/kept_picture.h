#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

// Paints a part of a frame that seldom changes and hides what lies under it, such as a chart's
// legend but for its values or a mark of a pie, from the pixels kept from an earlier paint. The
// first time, the paint goes to a picture of its own, twice, on two grounds: the pixels it covers
// opaquely are those alike in both, and it is kept when they fill a rectangle and it changes
// nothing else. Later paints copy them straight into the painter's image (see DirectPixels).
//
// Relies on the raster engine painting fills and glyph runs moved by whole device pixels as the
// same pixels moved. Gains some 12 us a pie frame at 725 x 515 offscreen: the legend but for its
// values in 2.6 us against some 9 us for its frame, boxes and labels, the ten marks in 3.4 us
// against some 8 us for their boxes and texts. Fallback: the paint itself, wherever the pixels
// are out of reach, the paint leaves some of its pixels showing what lies under them, or reaches
// out of its rectangle.
class KeptPicture {
public:
    using Paint = std::function<void(QPainter&)>;

    // The pixels of one painter inside `area` (in its logical coordinates), which this paint
    // event must repaint wholly, looked up once for the pictures of a loop; the painter's clip,
    // transform, font, pen, render hints and blending stay as they are while this lasts.
    class Frame {
    public:
        Frame(QPainter& painter, const QRect& area);

    private:
        friend class KeptPicture;
        QPainter& painter_;
        QImage image_;  // null where the pictures are painted
        QTransform transform_;
        QPoint areaOrigin_;  // of `image_`, in the painter's device pixels
    };

    // Paints as `paint` would with the frame's painter. `paint` paints inside `rect` and paints
    // the same whenever `content` is the same, in the painter's font, pen and render hints, which
    // it keeps.
    void paint(Frame& frame, const QRect& rect, std::uint64_t content, const Paint& paint);

private:
    struct Key {
        std::uint64_t content;
        QFont font;
        QPen pen;
        QPainter::RenderHints hints;
        qreal scale;
        QPointF fraction;  // of the device position of the rectangle's top left corner
        QImage::Format format;

        bool operator==(const Key&) const = default;
    };

    // `toScratch` moves the painter's device pixels so that the whole device pixel of the
    // rectangle's top left corner comes to the origin; `format` is theirs.
    void capture(const QPainter& painter, const QRect& rect, QPoint toScratch,
                 QImage::Format format, const Paint& paint);

    std::optional<Key> key_;
    // From the whole device pixel of the rectangle's top left corner; null where not kept.
    QPoint offset_;
    QImage pixels_;
};
