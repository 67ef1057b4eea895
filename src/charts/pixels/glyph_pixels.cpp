/*
 * Draws glyph runs by copying pixels kept from earlier draws, and hands a run to QPainter whenever
 * a copy might not match. A Pass takes the direct image of an area once; draw() then finds an
 * entry for each glyph, joins glyphs that change the same pixels into pieces, checks the
 * background and copies. Missing entries are captured on scratch images. Entries, styles and the
 * last run belong to the GlyphPixels a Pass refers to, so later passes reuse them. Nothing is
 * written to the image until the last check has passed, so each fallback finds the pixels
 * untouched.
 */
#include "charts/pixels/glyph_pixels.h"

#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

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

// Whether two rectangles have a pixel in common; most glyphs lie apart, and QRect's own
// intersection is a call into the library.
inline bool meet(const QRect& left, const QRect& right) {
    // QRect's right and bottom are the last pixels inside, hence <=: columns 0 to 4 and 4 to 9
    // meet, 0 to 4 and 5 to 9 do not. An empty rectangle ends before it starts and meets nothing.
    return std::max(left.top(), right.top()) <= std::min(left.bottom(), right.bottom()) &&
           std::max(left.left(), right.left()) <= std::min(left.right(), right.right());
}

}  // namespace

size_t GlyphPixels::KeyHash::operator()(const GlyphKey& key) const {
    return qHashMulti(0, key.style, key.glyph, std::bit_cast<quint64>(key.fraction.x()),
                      std::bit_cast<quint64>(key.fraction.y()), key.background);
}

size_t GlyphPixels::KeyHash::operator()(const PieceKey& key) const {
    size_t seed = qHashMulti(0, key.style, key.background, key.glyphs);
    for (const QPointF& position : key.positions) {
        // Each step takes the hash so far as its seed, so the order of the positions counts.
        seed = qHashMulti(seed, position.x(), position.y());
    }
    return seed;
}

// The transform is read once, so the painter's must not change while the pass is in use. The
// area's corner is rounded just as DirectPixels rounds it, which makes it pixel (0, 0) of the
// image.
GlyphPixels::Pass::Pass(GlyphPixels& pixels, QPainter& painter, const QRect& area)
    : owner_(pixels), painter_(painter), transform_(painter.deviceTransform()) {
    image_ = textPixels(painter, area);
    areaOrigin_ = transform_.mapRect(QRectF(area)).toRect().topLeft();
}

void GlyphPixels::Pass::draw(const QPointF& origin, const QGlyphRun& run) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = glyphs.size();
    // Glyphs and positions are paired by index, so their counts must agree, and front() below
    // needs at least one glyph.
    if (image_.isNull() || count == 0 || positions.size() != count) {
        painter_.drawGlyphRun(origin, run);
        return;
    }
    // Each glyph's place in `image_`, split into a whole pixel and the rest.
    QVarLengthArray<QPointF, 32> device;
    QVarLengthArray<QPoint, 32> whole;
    for (qsizetype index = 0; index < count; ++index) {
        device.append(transform_.map(origin + positions[index]) - areaOrigin_);
        // Rounding down keeps the rest in 0 to 1 for negative places too: 12.75 splits into 12 and
        // 0.75, and -0.25 into -1 and 0.75.
        whole.append(
            QPoint(int(std::floor(device.back().x())), int(std::floor(device.back().y()))));
    }
    if (!image_.rect().contains(whole.front())) {
        painter_.drawGlyphRun(origin, run);
        return;
    }
    // One pixel stands for the background of the whole run here; the check before writing compares
    // the rest of the covered area with it.
    const QRgb background =
        reinterpret_cast<const QRgb*>(image_.constScanLine(whole.front().y()))[whole.front().x()];
    // The style gathers what the pixels depend on besides glyph, place and background; keys hold
    // only its index.
    const int style =
        owner_.styleOf({run.rawFont(), run.flags(), painter_.pen().color().rgba(),
                        image_.devicePixelRatio(), image_.format(), painter_.renderHints()});
    // lastRun_ points into glyphs_, so it must be emptied with it. This happens before the run's
    // first lookup because the placed pieces hold entry addresses until they are written. A run
    // may therefore end past the limit: 4095 entries and 20 new glyphs make 4115.
    if (owner_.glyphs_.size() + owner_.pieces_.size() >= EntryLimit) {
        owner_.glyphs_.clear();
        owner_.pieces_.clear();
        owner_.lastRun_.clear();
    }
    const auto entryOf = [&](auto& entries, auto&& key, qsizetype first,
                             qsizetype last) -> const Entry& {
        // An entry that could not be kept is stored as well, so its glyphs are not captured again
        // at the next draw. Callers hold on to the entry's address, so later insertions must not
        // move it.
        auto found = entries.find(key);
        if (found == entries.end()) {
            found = entries
                        .emplace(std::move(key),
                                 owner_.capture(painter_, origin, run, first, last,
                                                whole[first] + areaOrigin_,
                                                owner_.styles_[std::size_t(style)], background))
                        .first;
        }
        return found->second;
    };
    const auto place = [&](const Entry& entry, qsizetype first) {
        // The entry's rectangle is relative to its first glyph's whole pixel: a left of -1 with
        // that pixel at 40 lands at 39.
        return Placed{&entry, entry.rect.translated(whole[first])};
    };

    // A title is mostly the glyphs of the one before, where they were: those need no lookup.
    auto& lastRun = owner_.lastRun_;
    // The list only grows here, so a short run leaves the slots past its end for the next long
    // one.
    lastRun.resize(std::size_t(std::max(qsizetype(lastRun.size()), count)));
    QVarLengthArray<Placed, 32> alone;
    for (qsizetype index = 0; index < count; ++index) {
        GlyphKey key{style, glyphs[index], device[index] - whole[index], background};
        auto& [lastKey, lastEntry] = lastRun[std::size_t(index)];
        if (lastEntry == nullptr || !(lastKey == key)) {
            // Copied first, since entryOf may move the key into the map.
            lastKey = key;
            lastEntry = &entryOf(owner_.glyphs_, std::move(key), index, index);
        }
        if (!lastEntry->kept) {
            painter_.drawGlyphRun(origin, run);
            return;
        }
        alone.append(place(*lastEntry, index));
    }
    // Glyphs that change a pixel in common, and every glyph between them, make one piece.
    QVarLengthArray<qsizetype, 32> reach;
    bool joined = false;
    for (qsizetype first = 0; first < count; ++first) {
        reach.append(first);
        for (qsizetype second = first + 1; second < count; ++second) {
            if (!meet(alone[first].rect, alone[second].rect)) {
                continue;
            }
            if (share(alone[first], alone[second])) {
                // `second` only rises, so this ends as the furthest glyph that `first` shares a
                // pixel with; without one, reach stays at `first` itself.
                reach.back() = second;
                joined = true;
            }
            // Rectangles can meet with no pixel shared. Copying whole rows would then put
            // background over the neighbour's strokes, so both are written span by span.
            alone[first].apart = alone[second].apart = false;
        }
    }
    if (joined) {
        QVarLengthArray<Placed, 32> pieces;
        for (qsizetype first = 0; first < count;) {
            qsizetype last = reach[first];
            // The bound moves while the loop runs, which follows chains: with reaches 2, 1, 3, 3
            // the first glyph leads to 2, glyph 2 leads to 3, and all four make one piece.
            for (qsizetype index = first; index <= last; ++index) {
                last = std::max(last, reach[index]);
            }
            if (first == last) {
                pieces.append(alone[first]);
            } else {
                PieceKey key{style, glyphs.sliced(first, last - first + 1), {}, background};
                for (qsizetype index = first; index <= last; ++index) {
                    // Measured from the first glyph's whole pixel, so the same group moved by
                    // whole pixels finds the same entry. Places 40.25 and 47.5 become 0.25 and
                    // 7.5.
                    key.positions.append(device[index] - whole[first]);
                }
                const Entry& entry = entryOf(owner_.pieces_, std::move(key), first, last);
                if (!entry.kept) {
                    painter_.drawGlyphRun(origin, run);
                    return;
                }
                pieces.append(place(entry, first));
            }
            first = last + 1;
        }
        // Pieces drawn together may still reach each other's pixels; then the engine must blend.
        for (qsizetype first = 0; first < pieces.size(); ++first) {
            for (qsizetype second = first + 1; second < pieces.size(); ++second) {
                if (meet(pieces[first].rect, pieces[second].rect)) {
                    if (share(pieces[first], pieces[second])) {
                        painter_.drawGlyphRun(origin, run);
                        return;
                    }
                    pieces[first].apart = pieces[second].apart = false;
                }
            }
        }
        alone = pieces;
    }
    QRect covered;
    for (const Placed& piece : alone) {
        // Blank glyphs have a null rectangle and add nothing. For a run of blanks alone the union
        // stays null, contains() refuses it, and the painter gets the run.
        covered |= piece.rect;
    }
    // The kept pixels are already blended with `background`, so they are right only over that
    // colour. The bounds come first because the colour check reads the pixels.
    if (!image_.rect().contains(covered) ||
        !isUniform(image_.constBits(), image_.bytesPerLine(), covered, background)) {
        painter_.drawGlyphRun(origin, run);
        return;
    }
    // image_ must be the only holder of its data here, or bits() would detach it and the copies
    // would miss the frame.
    uchar* const bits = image_.bits();
    // Pieces share no changed pixel by now, so their order does not matter.
    for (const Placed& piece : alone) {
        write(bits, image_.bytesPerLine(), piece);
    }
    ++owner_.keptRuns_;
}

// A new style goes at the end and the others stay put, so indexes inside kept keys go on naming
// the same style.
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
    // The area is worked out in 64 bits, so a huge outline cannot overflow. The limit equals 256
    // by 256 pixels, margin included.
    if (qint64(scratchRect.width()) * scratchRect.height() > ScratchPixelLimit) {
        return {};
    }
    const auto drawOn = [&](QRgb colour) {
        QImage scratch(scratchRect.size(), style.format);
        scratch.fill(colour);
        QPainter scratchPainter(&scratch);
        scratchPainter.setRenderHints(style.hints);
        scratchPainter.setPen(QColor::fromRgba(style.pen));
        // The painter's transform already holds the device scale, so the scratch image keeps a
        // pixel ratio of 1. The shift is by whole pixels, which leaves the glyphs' fractions as
        // they were.
        scratchPainter.setTransform(
            transform * QTransform::fromTranslate(-scratchRect.left(), -scratchRect.top()));
        scratchPainter.drawGlyphRun(origin, piece);
        return scratch;
    };
    const QImage onBackground = drawOn(background);
    const QRgb contrast = contrastTo(style.pen);
    // A pen of the background's own colour changes nothing in the first drawing; only this one
    // shows where its glyphs reach.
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
    // A change in the outermost ring may mean the scratch image cut the glyphs off, so they are
    // not kept. In a width of 20, changes must stay within columns 1 to 18. contains() is false
    // for a null rectangle, hence the separate test that lets blanks through.
    if (!QRect(QPoint(), scratchRect.size()).adjusted(1, 1, -1, -1).contains(changed) &&
        !changed.isEmpty()) {
        return {};
    }
    entry.kept = true;
    // Blanks such as a space are kept with no pixels and no spans, so they do not send the run to
    // the painter.
    if (changed.isEmpty()) {
        return entry;
    }
    entry.rect = changed.translated(scratchRect.topLeft() - whole);
    entry.pixels = onBackground.copy(changed);
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        // Row y's spans run from rowStarts[y] up to rowStarts[y + 1]. Rows with 2, 0 and 1 spans
        // give 0, 2, 2, 3.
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
            // `right` is one past the last changed pixel: changes in columns 3 to 5 give 3 and 6.
            // Both count from the left of `changed`, as the copied pixels do.
            entry.spans.push_back({y - changed.top(), left - changed.left(), x - changed.left()});
        }
    }
    // Closes the last row, so share() can read the start after it.
    entry.rowStarts.push_back(int(entry.spans.size()));
    return entry;
}

bool GlyphPixels::share(const Placed& left, const Placed& right) {
    const QRect& leftRect = left.rect;
    const QRect& rightRect = right.rect;
    const int bottom = std::min(leftRect.bottom(), rightRect.bottom());
    // Only rows common to both are compared. With tops at 10 and 12, y = 12 is row 2 of the left
    // piece and row 0 of the right.
    for (int y = std::max(leftRect.top(), rightRect.top()); y <= bottom; ++y) {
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
                // Spans that merely touch share nothing: 3 to 6 and 6 to 9 compare 6 < 6, which is
                // false.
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

// The pixels under a piece are all the background, so where no other piece's rectangle meets
// its own, whole rows of it go in one copy each.
void GlyphPixels::write(uchar* bits, qsizetype stride, const Placed& placed) {
    const Entry& entry = *placed.entry;
    // Four bytes a pixel holds on both sides: DirectPixels admits only 32-bit formats, and the
    // kept pixels were drawn in the image's own format.
    uchar* const corner = bits + placed.rect.top() * stride + placed.rect.left() * 4;
    const uchar* const from = entry.pixels.constBits();
    const qsizetype fromStride = entry.pixels.bytesPerLine();
    if (placed.apart) {
        const std::size_t row = std::size_t(placed.rect.width()) * 4;
        for (int y = 0; y < placed.rect.height(); ++y) {
            std::memcpy(corner + y * stride, from + y * fromStride, row);
        }
        return;
    }
    // Only changed pixels are copied, so a neighbour's strokes inside this rectangle survive.
    for (const Span& span : entry.spans) {
        std::memcpy(corner + span.y * stride + span.left * 4,
                    from + span.y * fromStride + span.left * 4,
                    std::size_t(span.right - span.left) * 4);
    }
}
