#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <unordered_map>
#include <utility>
#include <vector>

// Draws glyph runs whose glyphs repeat in new combinations, such as a step counter in a title, as
// pixels kept per glyph. A glyph is captured once for each font, opaque pen, render hints, device
// scale, part of a device pixel it lands at and colour under it: drawn alone into a small image
// filled with that colour, the pixels it changes are kept, row by row. A run is put together from
// its glyphs' kept pixels where no two of them change the same pixel; glyphs that do share a
// pixel are drawn together once into a piece of their own, kept like a glyph, so that their
// blending is the engine's, not a copy of the later one.
//
// Relies on the raster engine drawing a glyph run moved by whole device pixels as the same pixels
// moved, on a glyph leaving alone every pixel it does not cover whatever lies under it, and on a
// run's glyphs being drawn one after another. A title at equilibrium costs 15 k instructions a
// paint in place of 31 k (callgrind, 725 x 515 offscreen, one-time captures left out). Fallback:
// QPainter::drawGlyphRun, wherever the pixels are out of reach, the pen is not opaque and solid,
// the painter blends otherwise, or the pixels under the run are not all the one colour.
class GlyphPixels {
public:
    GlyphPixels() = default;
    // The last run's glyphs point into this object's own entries.
    GlyphPixels(const GlyphPixels&) = delete;
    GlyphPixels& operator=(const GlyphPixels&) = delete;

    // The runs drawn by one painter in one pen inside `area` (in the painter's logical
    // coordinates), which this paint event must repaint wholly. The painter's clip, transform, pen
    // and blend must stay as they are while the pass lasts.
    class Pass {
    public:
        Pass(GlyphPixels& pixels, QPainter& painter, const QRect& area);

        // Paints as painter.drawGlyphRun(origin, run) would.
        void draw(const QPointF& origin, const QGlyphRun& run);

    private:
        GlyphPixels& owner_;
        QPainter& painter_;
        QImage image_;  // null where the runs go through drawGlyphRun
        QTransform transform_;
        QPoint areaOrigin_;  // of `image_`, in the painter's device pixels
    };

    // How many times glyphs were drawn into an image of their own, and how many runs were put
    // together from kept pixels, since this object was made.
    int captures() const { return captures_; }
    int keptRuns() const { return keptRuns_; }

private:
    // What a glyph's pixels depend on besides the glyph and where it lands; the same for every
    // glyph of a run, so it is looked up once a run.
    struct Style {
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        QRgb pen;
        qreal scale;
        QImage::Format format;
        QPainter::RenderHints hints;

        bool operator==(const Style&) const = default;
    };
    // One glyph, and the part of a device pixel it lands at.
    struct GlyphKey {
        int style;  // in styles_
        quint32 glyph;
        QPointF fraction;
        QRgb background;

        // Exactly, as the kept pixels depend on every bit of the fraction; QPointF compares
        // fuzzily, and at a cost.
        bool operator==(const GlyphKey& other) const {
            return glyph == other.glyph && fraction.x() == other.fraction.x() &&
                   fraction.y() == other.fraction.y() && background == other.background &&
                   style == other.style;
        }
    };
    // Glyphs drawn together, their device positions from the whole device pixel of the first.
    struct PieceKey {
        int style;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        QRgb background;

        bool operator==(const PieceKey&) const = default;
    };
    struct KeyHash {
        size_t operator()(const GlyphKey& key) const;
        size_t operator()(const PieceKey& key) const;
    };

    // The pixels a capture changed, as runs of whole pixels in rows.
    struct Span {
        int y;
        int left;
        int right;  // one past the last
    };
    struct Entry {
        bool kept = false;  // whether the glyphs stayed well inside the capture
        QRect rect;         // from the whole device pixel of the first glyph; empty when blank
        QImage pixels;      // of `rect`
        std::vector<Span> spans;     // in `rect`'s coordinates, by row, then from left to right
        std::vector<int> rowStarts;  // where each row's spans start in `spans`, and the end
    };
    // A kept entry where it lands in the pass's image.
    struct Placed {
        const Entry* entry;
        QRect rect;         // the entry's, there
        bool apart = true;  // whether no other piece's rectangle meets it
    };

    int styleOf(const Style& style);
    // Draws the glyphs `first` to `last` (inclusive) of the run, the first landing on the
    // painter's device pixel `whole`, and keeps what they change.
    Entry capture(QPainter& painter, const QPointF& origin, const QGlyphRun& run, qsizetype first,
                  qsizetype last, const QPoint& whole, const Style& style, QRgb background);
    static bool share(const Placed& left, const Placed& right);
    static void write(uchar* bits, qsizetype stride, const Placed& placed);

    std::vector<Style> styles_;
    // Node-based, so that entries found for one run stay where they are while it adds others.
    std::unordered_map<GlyphKey, Entry, KeyHash> glyphs_;
    std::unordered_map<PieceKey, Entry, KeyHash> pieces_;
    // The glyphs of the last run drawn and what they found, by their place in it.
    std::vector<std::pair<GlyphKey, const Entry*>> lastRun_;
    int captures_ = 0;
    int keptRuns_ = 0;
};
