#pragma once

#include <QColor>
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
// the pixels the painter drew for them the first time. The first draw of a text at a device
// scale and sub-pixel offset, with a font, an opaque pen and render hints, goes through the
// painter; where all the pixels it changed were of one colour before, they are kept. Later draws
// copy them straight into the painter's image (see DirectPixels) wherever the pixels they cover
// are all that colour again.
//
// Relies on the raster engine drawing a glyph run moved by whole device pixels as the same
// pixels moved, and on a drawn text changing no pixel that a plain blend would leave alone.
// Gains 5 to 25 us a frame at 725 x 515 after 100 steps and at equilibrium, 2 to 8 % of a
// frame (none seen at the start, within the noise). Fallback: drawStaticText, wherever the
// pixels are out of reach, the pen is not opaque and solid, the painter blends otherwise, or the
// pixels under the text are not the one colour seen before.
class TextPixels {
public:
    // Paints as painter.drawStaticText(topLeft, text) would; `area`, in the painter's logical
    // coordinates, must be wholly repainted by this paint event.
    void draw(QPainter& painter, const QRect& area, const QPoint& topLeft, const QStaticText& text);

private:
    struct Key {
        QString text;
        QFont font;
        QRgb pen;
        qreal scale;
        QPointF fraction;  // of the device position of the top left corner
        QImage::Format format;
        QPainter::RenderHints hints;

        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    struct Entry {
        QRgb background;
        QPoint offset;  // of the kept pixels from the whole device pixel of the top left corner
        QImage pixels;
    };

    QHash<Key, std::vector<Entry>> entries_;
};
