#include "charts/common/text_cache.h"

namespace {
// Far more texts than a chart shows at once; past it the cache starts afresh rather than keep
// every value a long run ever showed.
constexpr qsizetype EntryLimit = 4096;
}  // namespace

TextCache::TextCache(const QFont& font) : font_(font), metrics_(font) {}

void TextCache::setFont(const QFont& font) {
    font_ = font;
    metrics_ = QFontMetrics(font);
    entries_.clear();
}

int TextCache::width(const QString& text) {
    return entry(text).width;
}

const QStaticText& TextCache::prepared(const QString& text) {
    Entry& found = entry(text);
    if (!found.isPrepared) {
        found.prepared.setText(text);
        found.prepared.setTextFormat(Qt::PlainText);
        found.prepared.prepare(QTransform(), font_);
        found.isPrepared = true;
    }
    return found.prepared;
}

TextCache::Entry& TextCache::entry(const QString& text) {
    auto found = entries_.find(text);
    if (found == entries_.end()) {
        if (entries_.size() >= EntryLimit) {
            entries_.clear();
        }
        found = entries_.insert(text, {metrics_.horizontalAdvance(text), {}, false});
    }
    return *found;
}
