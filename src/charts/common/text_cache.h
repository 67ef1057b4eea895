#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <vector>

class QPainter;

// The widths, laid-out glyphs and pictures of the texts a chart draws in one font. Kept from frame
// to frame: a pie's labels never change and its values repeat, so each text is shaped only once.
class TextCache {
public:
    explicit TextCache(const QFont& font = QFont());

    // Forgets every text measured in the previous font.
    void setFont(const QFont& font);

    int lineHeight() const { return lineHeight_; }
    int width(const QString& text);
    // Drawn with its top left corner at the position given to QPainter::drawStaticText. Both
    // references stay valid until the next call.
    const QStaticText& prepared(const QString& text);
    // Whether every pixel the text's glyphs may touch, drawn from topLeft, lies inside rect.
    bool staysWithin(const QString& text, QPoint topLeft, const QRect& rect);

    // Paints as painter.drawStaticText(topLeft, prepared(text)) would, where every pixel of
    // `ground` is `groundColour`, in this cache's font and the painter's pen. Where the text lies
    // inside `ground` and `ground` falls on whole device pixels, that is a copy of a pixmap of
    // `ground` with the text on it, kept for later frames: the raster engine blends a glyph into
    // pixels moved by whole device pixels as the same pixels moved, and a copy costs a fraction
    // of blending the glyphs again.
    void draw(QPainter& painter, const QRect& ground, const QColor& groundColour, QPoint topLeft,
              const QString& text);

private:
    struct Picture {
        QSize size;
        QPoint textOffset;  // from the ground's top left corner
        QRgb ground;
        QRgb pen;
        qreal ratio;
        QPixmap pixmap;
    };
    struct Entry {
        int width = 0;
        QStaticText prepared;
        bool isPrepared = false;
        // The pixels the glyphs may touch, from the text's top left corner.
        QRect ink;
        std::vector<Picture> pictures;
    };

    Entry& entry(const QString& text);
    Entry& preparedEntry(const QString& text);
    const QPixmap& picture(QPainter& painter, Entry& entry, const QRect& ground,
                           const QColor& groundColour, QPoint topLeft, qreal ratio);

    QFont font_;
    QFontMetrics metrics_;
    // Kept: the metrics look their font up again each time they are asked.
    int lineHeight_;
    QHash<QString, Entry> entries_;
};
