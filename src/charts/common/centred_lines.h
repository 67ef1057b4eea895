#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

#include "charts/pixels/glyph_pixels.h"

class QPainter;

// Lines of text centred in a rectangle, drawn with the pixels of
// painter.drawText(rect, Qt::AlignCenter, lines.join('\n')) but without laying the text out
// again on every paint. Each line is shaped once per font and kept as glyph runs, drawn from
// pixels kept per glyph (GlyphPixels) where the lines fit the rectangle. A line ending
// in a number, such as a step counter that is new every frame, is put together from its text
// before the digits and the digits' glyphs, where the font shapes each digit alike whatever
// stands beside it; that is checked once per font and text before the digits, against lines
// the font shaped whole.
class CentredLines {
public:
    // Lines that start a new line inside themselves, hold control characters or right-to-left
    // text, or a font that is underlined, overlined or struck out, or a painter laying text out
    // right to left, go to drawText.
    void draw(QPainter& painter, const QRect& rect, const QStringList& lines);

    // How many lines the text layout shaped since this object was made: each line once per font,
    // except that a text before digits costs 21 lines once, and the numbers after it nothing.
    int layouts() const { return layouts_; }
    // How many lines were put together from kept glyph pixels, and how many glyphs were captured
    // for them, since this object was made (see GlyphPixels).
    int keptLines() const { return glyphPixels_.keptRuns(); }
    int glyphCaptures() const { return glyphPixels_.captures(); }

private:
    // One line as the painter's text layout shapes it, with its top left corner at the origin.
    struct ShapedLine {
        QList<QGlyphRun> runs;
        qreal ascent = 0;
        qreal descent = 0;
        qreal advance = 0;
        qreal naturalWidth = 0;
    };
    // Where each digit's glyph goes within the cell of width `advance` it takes on the line.
    struct Digit {
        quint32 glyph = 0;
        QPointF offset;
        qreal advance = 0;
    };
    // The text before a line's digits, and the digits when they can follow it piece by piece.
    struct Prefix {
        ShapedLine line;
        QGlyphRun digitRun;   // the prefix and one digit, for the font and flags of both
        QList<Digit> digits;  // empty where the font does not shape the digits alike everywhere
    };

    // Whether draw() goes through kept glyphs for these lines, rather than drawText.
    static bool drawsGlyphs(const QPainter& painter, const QStringList& lines);
    void useFont(const QPainter& painter);
    ShapedLine line(const QString& text);
    ShapedLine shape(const QString& text);
    const Prefix& prefix(const QString& text);
    Prefix checkedPrefix(const QString& text);
    static std::optional<ShapedLine> composed(const Prefix& prefix, QStringView digits);

    QFont font_;
    int dpi_ = 0;
    qreal leading_ = 0;
    QHash<QString, ShapedLine> lines_;
    QHash<QString, Prefix> prefixes_;
    int layouts_ = 0;
    GlyphPixels glyphPixels_;
};
