#include "charts/pixels/glyph_pixels.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "charts/pixels/direct_pixels.h"
#include "charts/pixels/pixel_checks.h"

namespace {

// Many more glyphs and places than a title shows; past it the kept pixels start afresh.
constexpr std::size_t EntryLimit = 4096;

// Device pixels around the glyphs' outlines where their pixels may still reach; glyphs reaching
// further are never kept.
constexpr int Margin = 4;

// Glyphs larger than this many device pixels with their margin are drawn, not kept.
constexpr int ScratchPixelLimit = 1 << 16;

}  // namespace

size_t GlyphPixels::KeyHash::operator()(const GlyphKey& key) const {
    return qHashMulti(0, key.style, key.glyph, key.fraction.x(), key.fraction.y(), key.background);
}

size_t GlyphPixels::KeyHash::operator()(const PieceKey& key) const {
    size_t seed = qHashMulti(0, key.style, key.background, key.glyphs);
    for (const QPointF& position : key.positions) {
        seed = qHashMulti(seed, position.x(), position.y());
    }
    return seed;
}

GlyphPixels::Pass::Pass(GlyphPixels& pixels, QPainter& painter, const QRect& area)
    : owner_(pixels), painter_(painter), transform_(painter.deviceTransform()) {
    image_ = textPixels(painter, area);
    areaOrigin_ = transform_.mapRect(QRectF(area)).toRect().topLeft();
}

void GlyphPixels::Pass::draw(const QPointF& origin, const QGlyphRun& run) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = glyphs.size();
    if (image_.isNull() || count == 0 || positions.size() != count) {
        painter_.drawGlyphRun(origin, run);
        return;
    }
    // Each glyph's place in `image_`, split into a whole pixel and the rest.
    QVarLengthArray<QPointF, 32> device;
    QVarLengthArray<QPoint, 32> whole;
    for (qsizetype index = 0; index < count; ++index) {
        device.append(transform_.map(origin + positions[index]) - areaOrigin_);
        whole.append(
            QPoint(int(std::floor(device.back().x())), int(std::floor(device.back().y()))));
    }
    if (!image_.rect().contains(whole.front())) {
        painter_.drawGlyphRun(origin, run);
        return;
    }
    const QRgb background =
        reinterpret_cast<const QRgb*>(image_.constScanLine(whole.front().y()))[whole.front().x()];
    const int style =
        owner_.styleOf({run.rawFont(), run.flags(), painter_.pen().color().rgba(),
                        image_.devicePixelRatio(), image_.format(), painter_.renderHints()});
    if (owner_.glyphs_.size() + owner_.pieces_.size() >= EntryLimit) {
        owner_.glyphs_.clear();
        owner_.pieces_.clear();
    }
    const auto kept = [&](auto& entries, auto&& key, qsizetype first,
                          qsizetype last) -> std::optional<Placed> {
        auto found = entries.find(key);
        if (found == entries.end()) {
            found = entries
                        .emplace(std::move(key),
                                 owner_.capture(painter_, origin, run, first, last,
                                                whole[first] + areaOrigin_,
                                                owner_.styles_[std::size_t(style)], background))
                        .first;
        }
        if (!found->second.kept) {
            return std::nullopt;
        }
        return Placed{&found->second, whole[first], found->second.rect.translated(whole[first])};
    };

    QVarLengthArray<Placed, 32> alone;
    for (qsizetype index = 0; index < count; ++index) {
        const auto placed = kept(
            owner_.glyphs_,
            GlyphKey{style, glyphs[index], device[index] - whole[index], background}, index, index);
        if (!placed) {
            painter_.drawGlyphRun(origin, run);
            return;
        }
        alone.append(*placed);
    }
    // Glyphs that change a pixel in common, and every glyph between them, make one piece.
    QVarLengthArray<qsizetype, 32> reach;
    for (qsizetype first = 0; first < count; ++first) {
        reach.append(first);
        for (qsizetype second = first + 1; second < count; ++second) {
            if (alone[first].rect.intersects(alone[second].rect) &&
                share(alone[first], alone[second])) {
                reach.back() = second;
            }
        }
    }
    QVarLengthArray<Placed, 32> pieces;
    for (qsizetype first = 0; first < count;) {
        qsizetype last = reach[first];
        for (qsizetype index = first; index <= last; ++index) {
            last = std::max(last, reach[index]);
        }
        if (first == last) {
            pieces.append(alone[first]);
        } else {
            PieceKey key{style, glyphs.sliced(first, last - first + 1), {}, background};
            for (qsizetype index = first; index <= last; ++index) {
                key.positions.append(device[index] - whole[first]);
            }
            const auto placed = kept(owner_.pieces_, std::move(key), first, last);
            if (!placed) {
                painter_.drawGlyphRun(origin, run);
                return;
            }
            pieces.append(*placed);
        }
        first = last + 1;
    }
    // Pieces drawn together may still reach each other's pixels; then the engine must blend.
    QRect covered;
    for (qsizetype first = 0; first < pieces.size(); ++first) {
        covered |= pieces[first].rect;
        for (qsizetype second = first + 1; second < pieces.size(); ++second) {
            if (pieces[first].rect.intersects(pieces[second].rect) &&
                share(pieces[first], pieces[second])) {
                painter_.drawGlyphRun(origin, run);
                return;
            }
        }
    }
    if (!image_.rect().contains(covered) || !isUniform(image_, covered, background)) {
        painter_.drawGlyphRun(origin, run);
        return;
    }
    for (const Placed& piece : pieces) {
        write(image_, piece);
    }
    ++owner_.keptRuns_;
}

int GlyphPixels::styleOf(const Style& style) {
    const auto found = std::find(styles_.begin(), styles_.end(), style);
    if (found != styles_.end()) {
        return int(found - styles_.begin());
    }
    styles_.push_back(style);
    return int(styles_.size()) - 1;
}

// Draws the glyphs into an image of their own, where they land at the same part of a device pixel
// as in the frame, once on the background and once on a colour far from the pen: what either
// changes is what the glyphs may change anywhere.
GlyphPixels::Entry GlyphPixels::capture(QPainter& painter, const QPointF& origin,
                                        const QGlyphRun& run, qsizetype first, qsizetype last,
                                        const QPoint& whole, const Style& style, QRgb background) {
    ++captures_;
    const QTransform transform = painter.deviceTransform();
    QGlyphRun piece = run;
    const QList<quint32> glyphs = run.glyphIndexes().sliced(first, last - first + 1);
    const QList<QPointF> positions = run.positions().sliced(first, last - first + 1);
    piece.setGlyphIndexes(glyphs);
    piece.setPositions(positions);
    QRectF outline;
    for (qsizetype index = 0; index < glyphs.size(); ++index) {
        outline |= style.font.boundingRect(glyphs[index]).translated(origin + positions[index]);
    }
    // The scratch image's top left corner in the painter's device pixels.
    const QRect scratchRect =
        transform.mapRect(outline).toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin);
    if (qint64(scratchRect.width()) * scratchRect.height() > ScratchPixelLimit) {
        return {};
    }
    const auto drawOn = [&](QRgb colour) {
        QImage scratch(scratchRect.size(), style.format);
        scratch.fill(colour);
        QPainter scratchPainter(&scratch);
        scratchPainter.setRenderHints(style.hints);
        scratchPainter.setPen(QColor::fromRgba(style.pen));
        scratchPainter.setTransform(
            transform * QTransform::fromTranslate(-scratchRect.left(), -scratchRect.top()));
        scratchPainter.drawGlyphRun(origin, piece);
        return scratch;
    };
    const QImage onBackground = drawOn(background);
    const QRgb contrast = contrastTo(style.pen);
    const QImage onContrast = drawOn(contrast);

    Entry entry;
    QRect changed;
    for (int y = 0; y < scratchRect.height(); ++y) {
        const auto* plain = reinterpret_cast<const QRgb*>(onBackground.constScanLine(y));
        const auto* far = reinterpret_cast<const QRgb*>(onContrast.constScanLine(y));
        for (int x = 0; x < scratchRect.width(); ++x) {
            if (plain[x] != background || far[x] != contrast) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    if (!QRect(QPoint(), scratchRect.size()).adjusted(1, 1, -1, -1).contains(changed) &&
        !changed.isEmpty()) {
        return {};
    }
    entry.kept = true;
    if (changed.isEmpty()) {
        return entry;
    }
    entry.rect = changed.translated(scratchRect.topLeft() - whole);
    entry.pixels = onBackground.copy(changed);
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        entry.rowStarts.push_back(int(entry.spans.size()));
        const auto* plain = reinterpret_cast<const QRgb*>(onBackground.constScanLine(y));
        const auto* far = reinterpret_cast<const QRgb*>(onContrast.constScanLine(y));
        for (int x = changed.left(); x <= changed.right();) {
            if (plain[x] == background && far[x] == contrast) {
                ++x;
                continue;
            }
            const int left = x;
            while (x <= changed.right() && (plain[x] != background || far[x] != contrast)) {
                ++x;
            }
            entry.spans.push_back({y - changed.top(), left - changed.left(), x - changed.left()});
        }
    }
    entry.rowStarts.push_back(int(entry.spans.size()));
    return entry;
}

bool GlyphPixels::share(const Placed& left, const Placed& right) {
    const QRect& leftRect = left.rect;
    const QRect& rightRect = right.rect;
    const QRect both = leftRect & rightRect;
    if (both.isEmpty()) {
        return false;
    }
    for (int y = both.top(); y <= both.bottom(); ++y) {
        const int leftRow = y - leftRect.top();
        const int rightRow = y - rightRect.top();
        const auto& leftStarts = left.entry->rowStarts;
        const auto& rightStarts = right.entry->rowStarts;
        for (int a = leftStarts[std::size_t(leftRow)]; a < leftStarts[std::size_t(leftRow) + 1];
             ++a) {
            const Span& leftSpan = left.entry->spans[std::size_t(a)];
            for (int b = rightStarts[std::size_t(rightRow)];
                 b < rightStarts[std::size_t(rightRow) + 1]; ++b) {
                const Span& rightSpan = right.entry->spans[std::size_t(b)];
                if (std::max(leftSpan.left + leftRect.left(), rightSpan.left + rightRect.left()) <
                    std::min(leftSpan.right + leftRect.left(),
                             rightSpan.right + rightRect.left())) {
                    return true;
                }
            }
        }
    }
    return false;
}

void GlyphPixels::write(QImage& image, const Placed& placed) {
    const Entry& entry = *placed.entry;
    const QPoint corner = entry.rect.topLeft() + placed.at;
    const qsizetype stride = image.bytesPerLine();
    uchar* const first = image.bits() + corner.y() * stride + corner.x() * 4;
    for (const Span& span : entry.spans) {
        std::memcpy(first + span.y * stride + span.left * 4,
                    entry.pixels.constScanLine(span.y) + span.left * 4,
                    std::size_t(span.right - span.left) * 4);
    }
}
