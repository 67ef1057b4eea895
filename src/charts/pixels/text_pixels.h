#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <vector>

// Draws texts that repeat from frame to frame, such as tick labels, pie marks and the legend, as
// pixels kept from an earlier draw. A text is captured once for each font, opaque pen, render
// hints, device scale, part of a device pixel it starts at and colour under its top left corner:
// drawn into a small image of its own filled with that colour, the pixels it changes are kept.
// Later draws copy them straight into the painter's image (see DirectPixels) where the pixels they
// cover are all that colour. A capture never reads more of the frame than that one pixel, so a
// text that cannot be copied costs one small capture, not one per frame.
//
// Relies on the raster engine drawing a glyph run moved by whole device pixels as the same pixels
// moved, and on a glyph leaving alone every pixel it does not cover whatever lies under it. Gains
// 10 to 25 us a frame at 725 x 515 offscreen (tick labels, pie marks, legend), less at the
// bubbles' start. Fallback: drawStaticText, wherever the pixels are out of reach, the pen is not
// opaque and solid, the painter blends otherwise, or the pixels under the text are not all the
// one colour.
class TextPixels {
public:
    // The texts drawn by one painter in one pen and font, inside `area` (in the painter's logical
    // coordinates), which this paint event must repaint wholly. The painter's pixels, transform and
    // pen are looked up once: its clip, transform, pen, font and blend must stay as they are while
    // the pass lasts.
    class Pass {
    public:
        Pass(TextPixels& pixels, QPainter& painter, const QRect& area);

        // Paints as painter.drawStaticText(topLeft, text) would.
        void draw(const QPoint& topLeft, const QStaticText& text);

    private:
        TextPixels& owner_;
        QPainter& painter_;
        // The rows of the painter's pixels under the area, looked up once a pass; null where the
        // texts go through drawStaticText.
        uchar* bits_ = nullptr;
        qsizetype stride_ = 0;
        QRect bounds_;  // of those pixels, from the area's top left
        QTransform transform_;
        QPoint areaOrigin_;  // of those pixels, in the painter's device pixels
        int style_ = 0;      // of the painter, in the owner's styles_
    };

    // How many times a text was drawn into an image of its own, since this object was made.
    int captures() const { return captures_; }

private:
    // What a text's pixels depend on besides the text and where it lands; the same for every
    // text of a pass, so it is looked up once a pass and a draw hashes no font.
    struct Style {
        QFont font;
        QRgb pen;
        qreal scale;
        QImage::Format format;
        QPainter::RenderHints hints;

        bool operator==(const Style&) const = default;
    };
    struct Key {
        QString text;
        int style;         // in styles_
        QPointF fraction;  // of the device position of the top left corner
        QRgb background;

        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    struct Entry {
        // From the whole device pixel of the top left corner; null where the text is not kept.
        QPoint offset;
        QImage pixels;
    };

    int styleOf(const QPainter& painter, const QImage& image);
    Entry capture(QPainter& painter, const QPoint& topLeft, const QPoint& toScratch,
                  const QStaticText& text, const Key& key);

    // One for each font, pen, scale, format and hints texts were drawn in: a handful, so they
    // are kept for good and each pass's entry stays valid while it lasts.
    std::vector<Style> styles_;
    QHash<Key, Entry> entries_;
    int captures_ = 0;
};
