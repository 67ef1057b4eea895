/*
 * Holds a text cache against new ones made for a single text: however many texts it has seen, and
 * after a change of font, it must give the width that a cache without a past would give, and the
 * prepared text asked for. Widths are compared with measured ones instead of fixed numbers, so the
 * tests do not depend on the fonts installed.
 */
#include <QTest>

#include "charts/common/text_cache.h"

namespace {

// What a cache that has seen nothing else gives for `text`.
int freshWidth(const QFont& font, const QString& text) {
    return TextCache(font).width(text);
}

QFont pixelFont(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

class TextCacheTest : public QObject {
    Q_OBJECT

private slots:
    void eachTextKeepsItsOwnWidthAndGlyphs();
    void newFontDropsOldMeasurements();
    void pastItsSizeLimitEveryTextIsStillMeasuredAndPreparedRight();
};

void TextCacheTest::eachTextKeepsItsOwnWidthAndGlyphs() {
    const QFont font = pixelFont(12);
    // Texts that come back later in the list are asked for once the cache holds others, so a
    // mix-up between entries would show.
    const QStringList texts = {"", "1", "1000", "90 - 190", "Распределение", "1", "", "1000"};
    TextCache cache(font);
    for (const QString& text : texts) {
        QCOMPARE(cache.prepared(text).text(), text);
        QCOMPARE(cache.width(text), freshWidth(font, text));
    }
    QCOMPARE(cache.width(QString()), 0);
    QVERIFY(cache.width(QStringLiteral("1000")) > cache.width(QStringLiteral("1")));
}

void TextCacheTest::newFontDropsOldMeasurements() {
    const QFont small = pixelFont(10);
    const QFont large = pixelFont(30);
    const QString text = QStringLiteral("40 - 140");
    TextCache cache(small);
    // Width, line height and glyphs are asked for before the font changes, so that there is
    // something old to drop.
    const int before = cache.width(text);
    const int lineBefore = cache.lineHeight();
    cache.prepared(text);
    cache.setFont(large);
    QCOMPARE(cache.width(text), freshWidth(large, text));
    QVERIFY(cache.width(text) > before);
    QCOMPARE(cache.lineHeight(), TextCache(large).lineHeight());
    QVERIFY(cache.lineHeight() > lineBefore);
}

// A long run shows ever new values; the cache starts afresh at a few thousand texts.
void TextCacheTest::pastItsSizeLimitEveryTextIsStillMeasuredAndPreparedRight() {
    const QFont font = pixelFont(12);
    TextCache cache(font);
    constexpr int Texts = 10'000;
    for (int n = 0; n < Texts; ++n) {
        // The factor makes the numbers longer while each n still gives its own text; the largest,
        // 9999 * 7919 = 79182081, fits an int.
        const QString text = QString::number(n * 7919);
        const QStaticText& prepared = cache.prepared(text);
        QCOMPARE(prepared.text(), text);
        QCOMPARE(cache.width(text), freshWidth(font, text));
    }
    // Those measured before the cache started afresh, and after.
    for (const int n : {0, 1, 4095, 4096, 4097, 8191, 8192, Texts - 1}) {
        const QString text = QString::number(n * 7919);
        QCOMPARE(cache.width(text), freshWidth(font, text));
        QCOMPARE(cache.prepared(text).text(), text);
    }
}

QTEST_MAIN(TextCacheTest)
#include "tst_text_cache.moc"
