/*
 * Checks that TextCache gives the same results from what it has kept as from a first measurement.
 * Widths are compared with those of a new cache, which has nothing kept, and drawn text is
 * compared pixel by pixel with QPainter::drawStaticText. The tests cover repeated texts, a change
 * of font, more texts than the cache holds, and drawing at several device pixel ratios.
 */
#include <QPainter>
#include <QTest>

#include "charts/common/text_cache.h"

namespace {

// What a cache that has seen nothing else gives for `text`.
int freshWidth(const QFont& font, const QString& text) {
    return TextCache(font).width(text);
}

// A size in pixels does not depend on the screen's resolution, as one in points would.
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
    void drawnTextHasThePixelsOfAStaticText_data();
    void drawnTextHasThePixelsOfAStaticText();
};

void TextCacheTest::eachTextKeepsItsOwnWidthAndGlyphs() {
    const QFont font = pixelFont(12);
    // The empty text, "1" and "1000" come twice, so their second turn can be answered from the
    // cache, after other texts have been put in between.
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
    // Measures and prepares the text with the small font first, so that there is something old to
    // drop when the font changes.
    const int before = cache.width(text);
    const int lineBefore = cache.lineHeight();
    cache.prepared(text);
    cache.setFont(large);
    QCOMPARE(cache.width(text), freshWidth(large, text));
    // Shows that the two fonts differ in width for this text; were they equal, a width left over
    // from the old font would go unnoticed.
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
        // The products differ for every n, and the largest, 9999 * 7919 = 79,182,081, fits an int.
        const QString text = QString::number(n * 7919);
        // The reference is used at once, before a later call for another text could make the cache
        // start afresh.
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

void TextCacheTest::drawnTextHasThePixelsOfAStaticText_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("ground");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QColor>("groundColour");
    QTest::addColumn<QColor>("pen");
    const QRect ground(10, 6, 70, 20);
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        const QByteArray at = " at ratio " + QByteArray::number(ratio);
        QTest::newRow("inside the ground" + at)
            << ratio << ground << QPoint(13, 8) << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("on a coloured ground" + at)
            << ratio << ground << QPoint(12, 9) << QColor(255, 255, 225) << QColor(Qt::blue);
        // The ground ends at x = 80 and y = 26, so only 6 pixels of height are left below the
        // text's top, too few for a 13-pixel font.
        QTest::newRow("reaching out of the ground" + at)
            << ratio << ground << QPoint(60, 20) << QColor(Qt::white) << QColor(Qt::black);
        // At ratio 1.5 the corner 11, 7 falls on 16.5, 10.5, whereas 10, 6 falls on 15, 9. At
        // ratios 1 and 2 this ground is on whole pixels too.
        QTest::newRow("a ground off whole device pixels" + at)
            << ratio << QRect(11, 7, 69, 19) << QPoint(13, 8) << QColor(Qt::white)
            << QColor(Qt::black);
    }
}

// Over a picture with other colours around the ground, twice (drawn, then from what was kept),
// and once more with the ground moved, the pixels are those of QPainter::drawStaticText.
void TextCacheTest::drawnTextHasThePixelsOfAStaticText() {
    QFETCH(qreal, ratio);
    QFETCH(QRect, ground);
    QFETCH(QPoint, topLeft);
    QFETCH(QColor, groundColour);
    QFETCH(QColor, pen);
    const QFont font = pixelFont(13);
    const QString text = QStringLiteral("90 - 190");
    // One cache serves all the pictures below; a new one for each would never draw from what was
    // kept.
    TextCache cache(font);
    const auto picture = [&](QPoint moved, bool throughCache) {
        QImage image(QSize(120, 50) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // Differs from every ground colour used, so ground painted outside its rectangle would
        // show up in the comparison.
        image.fill(Qt::darkGreen);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(pen);
        // The ground is painted before either way of drawing, and draw() is told the same
        // rectangle and colour, so what it is told matches what is already in the picture.
        painter.fillRect(ground.translated(moved), groundColour);
        if (throughCache) {
            cache.draw(painter, ground.translated(moved), groundColour, topLeft + moved, text);
        } else {
            painter.drawStaticText(topLeft + moved, cache.prepared(text));
        }
        return image;
    };
    for (const QPoint moved : {QPoint(), QPoint(), QPoint(7, 3)}) {
        QCOMPARE(picture(moved, true), picture(moved, false));
    }
}

QTEST_MAIN(TextCacheTest)
#include "tst_text_cache.moc"
