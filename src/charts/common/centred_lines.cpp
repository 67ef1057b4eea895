#include "charts/common/centred_lines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace {

// Far more lines than a title shows; past it the kept lines start afresh.
constexpr qsizetype LineLimit = 256;
// Wide enough that no line breaks, as drawText lays out a line that must not wrap.
constexpr qreal UnwrappedWidth = 0x01000000;

// Text layout positions are in 64ths of a pixel; a position drawText is given is cut to them.
qreal toLayoutUnits(qreal position) {
    return std::trunc(position * 64) / 64;
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Breaks a line, or is laid out in ways of its own (tabs, mnemonics, length variants).
bool isControl(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

bool isRightToLeftOrEmbedding(QChar c) {
    switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            return false;
    }
}

// Every ordered pair of digits at least once: "a" and each "ab" with a < b, for a from 0 to 9,
// then "0" again for the pair that closes the cycle.
QString everyDigitPair() {
    QString digits;
    for (char first = '0'; first <= '9'; ++first) {
        digits += QLatin1Char(first);
        for (char second = first + 1; second <= '9'; ++second) {
            digits += QLatin1Char(first);
            digits += QLatin1Char(second);
        }
    }
    return digits + QLatin1Char('0');
}

bool sameRun(const QGlyphRun& left, const QGlyphRun& right) {
    return left.rawFont() == right.rawFont() && left.glyphIndexes() == right.glyphIndexes() &&
           left.positions() == right.positions() && left.flags() == right.flags();
}

}  // namespace

bool CentredLines::drawsGlyphs(const QPainter& painter, const QStringList& lines) {
    const QFont font = painter.font();
    // Lines without right-to-left text are laid out left to right where the direction is left to
    // the text, as it is on an image.
    if (painter.layoutDirection() == Qt::RightToLeft || font.underline() || font.overline() ||
        font.strikeOut()) {
        return false;
    }
    return std::none_of(lines.begin(), lines.end(), [](const QString& line) {
        return std::any_of(line.begin(), line.end(), [](QChar c) {
            // Printable ASCII, all a step counter holds, needs no look-up of its properties.
            if (c >= QLatin1Char(' ') && c <= QLatin1Char('~')) {
                return false;
            }
            return isControl(c) || isRightToLeftOrEmbedding(c);
        });
    });
}

void CentredLines::draw(QPainter& painter, const QRect& rect, const QStringList& lines) {
    if (!drawsGlyphs(painter, lines)) {
        painter.drawText(rect, Qt::AlignCenter, lines.join(QLatin1Char('\n')));
        return;
    }
    // drawText draws nothing at all for an empty text.
    if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty())) {
        return;
    }
    useFont(painter);

    // Lines start on whole pixels, a leading apart, until they fill the rectangle.
    const QRectF area(rect);
    QVarLengthArray<ShapedLine, 2> shaped;
    QVarLengthArray<qreal, 2> tops;
    qreal height = -leading_;
    qreal width = 0;
    for (const QString& text : lines) {
        // The break after a line changes how its trailing spaces count.
        shaped.append(line(&text == &lines.back() ? text : text + QChar::LineSeparator));
        height = std::ceil(height + leading_);
        tops.append(height);
        height += shaped.back().ascent + shaped.back().descent;
        width = std::max(width, shaped.back().naturalWidth);
        if (height >= area.height()) {
            break;
        }
    }

    const qreal top = area.y() + (area.height() - height) / 2;
    const QRectF bounds(area.x() + (area.width() - width) / 2, top, width, height);
    const bool clipped = !area.contains(bounds);
    const auto drawLines = [&](auto&& drawRun) {
        for (qsizetype index = 0; index < shaped.size(); ++index) {
            const ShapedLine& each = shaped[index];
            const QPointF origin(toLayoutUnits(area.x() + (area.width() - each.advance) / 2),
                                 toLayoutUnits(top) + tops[index]);
            for (const QGlyphRun& run : each.runs) {
                drawRun(origin, run);
            }
        }
    };
    if (clipped) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
        drawLines([&](const QPointF& origin, const QGlyphRun& run) {
            painter.drawGlyphRun(origin, run);
        });
        painter.restore();
        return;
    }
    GlyphPixels::Pass pass(glyphPixels_, painter, rect);
    drawLines([&](const QPointF& origin, const QGlyphRun& run) { pass.draw(origin, run); });
}

void CentredLines::useFont(const QPainter& painter) {
    const int dpi = painter.device()->logicalDpiY();
    if (painter.font() == font_ && dpi == dpi_) {
        return;
    }
    font_ = painter.font();
    dpi_ = dpi;
    leading_ = QFontMetricsF(font_).leading();
    lines_.clear();
    prefixes_.clear();
}

CentredLines::ShapedLine CentredLines::line(const QString& text) {
    if (const auto found = lines_.constFind(text); found != lines_.constEnd()) {
        return *found;
    }
    const qsizetype digitsStart =
        std::find_if_not(text.rbegin(), text.rend(), isDigit).base() - text.begin();
    if (digitsStart < text.size()) {
        if (auto put =
                composed(prefix(text.first(digitsStart)), QStringView(text).sliced(digitsStart))) {
            return *put;
        }
    }
    if (lines_.size() >= LineLimit) {
        lines_.clear();
    }
    return *lines_.insert(text, shape(text));
}

CentredLines::ShapedLine CentredLines::shape(const QString& text) {
    ++layouts_;
    QTextLayout layout(text, font_);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(UnwrappedWidth);
    line.setPosition({0, 0});
    layout.endLayout();
    return {line.glyphRuns(), line.ascent(), line.descent(), line.horizontalAdvance(),
            line.naturalTextWidth()};
}

const CentredLines::Prefix& CentredLines::prefix(const QString& text) {
    auto found = prefixes_.find(text);
    if (found == prefixes_.end()) {
        if (prefixes_.size() >= LineLimit) {
            prefixes_.clear();
        }
        found = prefixes_.insert(text, checkedPrefix(text));
    }
    return *found;
}

// The digits' cells come from the prefix followed by each digit alone. They are kept only if,
// for each digit after the prefix, that digit followed by every pair of digits, shaped whole, is
// what the cells put together give.
CentredLines::Prefix CentredLines::checkedPrefix(const QString& text) {
    Prefix prefix{shape(text), {}, {}};
    if (prefix.line.runs.size() > 1) {
        return prefix;
    }
    const qsizetype prefixGlyphs =
        prefix.line.runs.isEmpty() ? 0 : prefix.line.runs.first().glyphIndexes().size();
    QList<Digit> digits;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const ShapedLine alone = shape(text + QLatin1Char(digit));
        if (alone.runs.size() != 1 ||
            alone.runs.first().glyphIndexes().size() != prefixGlyphs + 1) {
            return prefix;
        }
        const QGlyphRun& run = alone.runs.first();
        prefix.digitRun = run;
        const QPointF cell(prefix.line.advance, 0);
        digits.append({run.glyphIndexes().back(), run.positions().back() - cell,
                       alone.advance - prefix.line.advance});
    }
    Prefix checked = prefix;
    checked.digits = digits;
    const QString pairs = everyDigitPair();
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString number = QLatin1Char(digit) + pairs;
        const std::optional<ShapedLine> put = composed(checked, number);
        const ShapedLine whole = shape(text + number);
        if (!put || whole.runs.size() != 1 || !sameRun(put->runs.first(), whole.runs.first()) ||
            put->advance != whole.advance || put->naturalWidth != whole.naturalWidth ||
            put->ascent != whole.ascent || put->descent != whole.descent) {
            return prefix;
        }
    }
    return checked;
}

std::optional<CentredLines::ShapedLine> CentredLines::composed(const Prefix& prefix,
                                                               QStringView digits) {
    if (prefix.digits.isEmpty()) {
        return std::nullopt;
    }
    QGlyphRun run = prefix.line.runs.isEmpty() ? prefix.digitRun : prefix.line.runs.first();
    if (run.rawFont() != prefix.digitRun.rawFont()) {
        return std::nullopt;
    }
    QList<quint32> glyphs;
    QList<QPointF> positions;
    if (!prefix.line.runs.isEmpty()) {
        glyphs = run.glyphIndexes();
        positions = run.positions();
    }
    glyphs.reserve(glyphs.size() + digits.size());
    positions.reserve(positions.size() + digits.size());
    qreal cell = prefix.line.advance;
    for (const QChar c : digits) {
        const Digit& digit = prefix.digits[c.unicode() - '0'];
        glyphs.append(digit.glyph);
        positions.append(QPointF(cell, 0) + digit.offset);
        cell += digit.advance;
    }
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return ShapedLine{{run}, prefix.line.ascent, prefix.line.descent, cell, cell};
}
