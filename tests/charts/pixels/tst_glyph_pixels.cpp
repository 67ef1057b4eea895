#include <QPainter>
#include <QTextLayout>
#include <QTest>
#include <functional>

#include "charts/pixels/glyph_pixels.h"
#include "window/form_font.h"

namespace {

const QColor Face(240, 240, 240);

QFont dejaVu(int pointSize) {
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The text's glyphs as a title shapes them, its left end at `left` in 64ths of a pixel.
struct Shaped {
    QList<QGlyphRun> runs;
    QPointF origin;
};

Shaped shape(const QFont& font, const QString& text, int sixtyFourths) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    return {line.glyphRuns(), QPointF(6 + sixtyFourths / 64.0, 4)};
}

// Paints `draw` in `font` with a black pen on the button face, or on what `under` paints first,
// at `ratio` device pixels a pixel.
QImage render(const QFont& font, qreal ratio, const std::function<void(QPainter&)>& draw,
              const std::function<void(QPainter&)>& under = {}) {
    QImage image(QSize(180, 24) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Face);
    QPainter painter(&image);
    if (under) {
        under(painter);
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

QImage plain(const QFont& font, qreal ratio, const Shaped& shaped,
             const std::function<void(QPainter&)>& under = {}) {
    return render(
        font, ratio,
        [&](QPainter& painter) {
            for (const QGlyphRun& run : shaped.runs) {
                painter.drawGlyphRun(shaped.origin, run);
            }
        },
        under);
}

QImage kept(GlyphPixels& pixels, const QFont& font, qreal ratio, const Shaped& shaped,
            const std::function<void(QPainter&)>& under = {}) {
    return render(
        font, ratio,
        [&](QPainter& painter) {
            GlyphPixels::Pass pass(pixels, painter, QRect(0, 0, 180, 24));
            for (const QGlyphRun& run : shaped.runs) {
                pass.draw(shaped.origin, run);
            }
        },
        under);
}

// Every number to a few thousand, then a spread to beyond a billion.
QList<qint64> stepNumbers() {
    QList<qint64> numbers;
    for (qint64 number = 0; number <= 3000; ++number) {
        numbers.append(number);
    }
    for (qint64 number = 3001; number < 10'000'000'000; number = number * 13 / 10 + 7) {
        numbers.append(number);
    }
    return numbers;
}

}  // namespace

class GlyphPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keptGlyphsDrawWhatTheEngineDraws_data();
    void keptGlyphsDrawWhatTheEngineDraws();
    void glyphsSharingPixelsAreDrawnTogether_data();
    void glyphsSharingPixelsAreDrawnTogether();
    void runsItCannotCopyGoToTheEngine_data();
    void runsItCannotCopyGoToTheEngine();
};

void GlyphPixelsTest::initTestCase() {
    QVERIFY(QFontInfo(dejaVu(8)).family().startsWith(QStringLiteral("DejaVu Sans")));
}

void GlyphPixelsTest::keptGlyphsDrawWhatTheEngineDraws_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<qreal>("ratio");
    QFont bold = formFont();
    bold.setBold(true);
    const QList<std::pair<const char*, QFont>> fonts{
        {"form font", formFont()}, {"bold form font", bold}, {"DejaVu Sans", dejaVu(8)}};
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const auto& [name, font] : fonts) {
            QTest::addRow("%s at ratio %g", name, ratio) << font << ratio;
        }
    }
}

// "Step N" for many N, each starting at another part of a pixel as a centred title does: the
// pixels are the engine's, and nearly every title is put together from kept glyphs.
void GlyphPixelsTest::keptGlyphsDrawWhatTheEngineDraws() {
    QFETCH(QFont, font);
    QFETCH(qreal, ratio);
    GlyphPixels pixels;
    const QList<qint64> numbers = stepNumbers();
    for (const qint64 number : numbers) {
        const QString text = QStringLiteral("Step %1").arg(number);
        const Shaped shaped = shape(font, text, int(number % 64));
        const QImage expected = plain(font, ratio, shaped);
        if (kept(pixels, font, ratio, shaped) != expected) {
            QFAIL(qPrintable(QStringLiteral("\"%1\" differs").arg(text)));
        }
    }
    QVERIFY2(
        pixels.keptRuns() >= numbers.size() * 9 / 10,
        qPrintable(QStringLiteral("%1 of %2 kept").arg(pixels.keptRuns()).arg(numbers.size())));
    // The titles show at all, so a picture without them cannot pass.
    QVERIFY(plain(font, ratio, shape(font, "Step 8", 0)) != render(font, ratio, [](QPainter&) {}));
}

void GlyphPixelsTest::glyphsSharingPixelsAreDrawnTogether_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("spacing");
    for (const qreal ratio : {1.0, 2.0}) {
        for (const qreal spacing : {-1.0, -2.5, -4.0}) {
            QTest::addRow("ratio %g, letters %g px apart", ratio, spacing) << ratio << spacing;
        }
    }
}

// Letters pushed into one another blend where they meet; their pixels there are the engine's.
void GlyphPixelsTest::glyphsSharingPixelsAreDrawnTogether() {
    QFETCH(qreal, ratio);
    QFETCH(qreal, spacing);
    QFont font = dejaVu(9);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    GlyphPixels pixels;
    for (const QString& text :
         {QStringLiteral("Step 1234567890"), QStringLiteral("Wavy mmm 808")}) {
        for (int sixtyFourths = 0; sixtyFourths < 64; sixtyFourths += 5) {
            const Shaped shaped = shape(font, text, sixtyFourths);
            QCOMPARE(kept(pixels, font, ratio, shaped), plain(font, ratio, shaped));
        }
    }
    QVERIFY(pixels.keptRuns() > 0);
}

void GlyphPixelsTest::runsItCannotCopyGoToTheEngine_data() {
    using Paint = std::function<void(QPainter&, const QRect&)>;
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<Paint>("under");
    const QList<std::pair<const char*, Paint>> unders{
        {"a line through the glyphs",
         [](QPainter& painter, const QRect& ink) {
             painter.fillRect(0, ink.center().y(), 180, 1, Qt::white);
         }},
        {"a dot at the top left corner of the ink",
         [](QPainter& painter, const QRect& ink) {
             painter.fillRect(QRect(ink.topLeft(), QSize(1, 1)), Qt::white);
         }},
        {"a column at the right end of the ink",
         [](QPainter& painter, const QRect& ink) {
             painter.fillRect(ink.right(), 0, 1, 24, Qt::darkRed);
         }},
        {"a translucent pen", [](QPainter& painter, const QRect&) { painter.setOpacity(0.5); }},
        {"another blend",
         [](QPainter& painter, const QRect&) {
             painter.setCompositionMode(QPainter::CompositionMode_Xor);
         }},
        {"a clip through the glyphs",
         [](QPainter& painter, const QRect&) { painter.setClipRect(0, 0, 20, 24); }},
    };
    for (const qreal ratio : {1.0, 2.0}) {
        for (const auto& [name, under] : unders) {
            QTest::addRow("ratio %g, %s", ratio, name) << ratio << under;
        }
    }
}

// Once the title's glyphs are kept on the plain face, the same title over other pixels where its
// glyphs go, or in a painter that blends otherwise, is drawn by the engine.
void GlyphPixelsTest::runsItCannotCopyGoToTheEngine() {
    using Paint = std::function<void(QPainter&, const QRect&)>;
    QFETCH(qreal, ratio);
    QFETCH(Paint, under);
    const QFont font = formFont();
    const Shaped shaped = shape(font, "Step 2048", 0);
    GlyphPixels pixels;
    const QImage alone = kept(pixels, font, ratio, shaped);
    QCOMPARE(alone, plain(font, ratio, shaped));
    QCOMPARE(pixels.keptRuns(), 1);
    // In logical pixels, the ones the glyphs change.
    QRect ink;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if (alone.pixel(x, y) != Face.rgb()) {
                ink |= QRect(int(x / ratio), int(y / ratio), 1, 1);
            }
        }
    }
    const auto paintUnder = [&](QPainter& painter) { under(painter, ink); };
    QCOMPARE(kept(pixels, font, ratio, shaped, paintUnder), plain(font, ratio, shaped, paintUnder));
    QCOMPARE(pixels.keptRuns(), 1);
}

QTEST_MAIN(GlyphPixelsTest)
#include "tst_glyph_pixels.moc"
