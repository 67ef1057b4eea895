/*
 * Measures, shapes and paints texts in one font, doing each step when it is first needed. entry()
 * makes a text's record with its width, preparedEntry() adds the glyph layout and ink bounds, and
 * picture() adds pixmaps of the text on its ground. draw() copies such a pixmap where that gives
 * the same pixels and otherwise draws the glyphs. The records live in entries_, so a reference to
 * one must not be held while another text is looked up.
 */
#include "charts/common/text_cache.h"

#include <QPainter>

#include "charts/common/direct_pixels.h"

namespace {
// Far more texts than a chart shows at once; past it the cache starts afresh rather than keep
// every value a long run ever showed.
constexpr qsizetype EntryLimit = 4096;

}  // namespace

TextCache::TextCache(const QFont& font)
    : font_(font), metrics_(font), lineHeight_(metrics_.height()) {}

void TextCache::setFont(const QFont& font) {
    font_ = font;
    metrics_ = QFontMetrics(font);
    lineHeight_ = metrics_.height();
    entries_.clear();
}

int TextCache::width(const QString& text) {
    return entry(text).width;
}

const QStaticText& TextCache::prepared(const QString& text) {
    return preparedEntry(text).prepared;
}

bool TextCache::staysWithin(const QString& text, QPoint topLeft, const QRect& rect) {
    return rect.contains(preparedEntry(text).ink.translated(topLeft));
}

void TextCache::draw(QPainter& painter, const QRect& ground, const QColor& groundColour,
                     QPoint topLeft, const QString& text) {
    Entry& found = preparedEntry(text);
    const qreal ratio = wholePixelRatio(painter, ground);
    if (ratio == 0 || !paintsPlainly(painter) || !ground.contains(found.ink.translated(topLeft))) {
        painter.drawStaticText(topLeft, found.prepared);
        return;
    }
    painter.drawPixmap(ground.topLeft(),
                       picture(painter, found, ground, groundColour, topLeft, ratio));
}

const QPixmap& TextCache::picture(QPainter& painter, Entry& entry, const QRect& ground,
                                  const QColor& groundColour, QPoint topLeft, qreal ratio) {
    const QPoint textOffset = topLeft - ground.topLeft();
    const QRgb pen = painter.pen().color().rgba();
    // Whatever sets the pixels is compared, so the same text at another offset or in another pen
    // colour gets its own pixmap.
    for (const Picture& kept : entry.pictures) {
        if (kept.size == ground.size() && kept.textOffset == textOffset &&
            kept.ground == groundColour.rgba() && kept.pen == pen && kept.ratio == ratio) {
            return kept.pixmap;
        }
    }
    QPixmap pixmap(ground.size() * ratio);
    // Set before the painter opens, so that it works in logical pixels: a 40 by 20 ground at ratio
    // 1.5 is a pixmap of 60 by 30.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(groundColour);
    QPainter onPixmap(&pixmap);
    onPixmap.setRenderHints(painter.renderHints());
    onPixmap.setFont(painter.font());
    onPixmap.setPen(painter.pen());
    onPixmap.drawStaticText(textOffset, entry.prepared);
    // The painter must let go of the pixmap before it is moved into the list.
    onPixmap.end();
    entry.pictures.push_back(
        {ground.size(), textOffset, groundColour.rgba(), pen, ratio, std::move(pixmap)});
    return entry.pictures.back().pixmap;
}

// The tight bounds are measured from the baseline, so the ascent moves them to the text's top left
// corner: with an ascent of 12, ink starting at -9 lands at 3, then at 2 with the margin.
TextCache::Entry& TextCache::preparedEntry(const QString& text) {
    Entry& found = entry(text);
    if (!found.isPrepared) {
        found.prepared.setText(text);
        found.prepared.setTextFormat(Qt::PlainText);
        found.prepared.prepare(QTransform(), font_);
        // A pixel of room all round for the glyphs' smoothed edges.
        found.ink =
            metrics_.tightBoundingRect(text).translated(0, metrics_.ascent()).adjusted(-1, -1, 1, 1);
        found.isPrepared = true;
    }
    return found;
}

TextCache::Entry& TextCache::entry(const QString& text) {
    auto found = entries_.find(text);
    if (found == entries_.end()) {
        if (entries_.size() >= EntryLimit) {
            // Cleared before the insertion, so the record returned survives.
            entries_.clear();
        }
        found = entries_.insert(text, {metrics_.horizontalAdvance(text), {}, false, {}, {}});
    }
    return *found;
}
