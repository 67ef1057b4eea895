#include <QFontMetrics>
#include <QtTest>

#include "charts/common/text_cache.h"

class TextCacheTest : public QObject {
    Q_OBJECT

private slots:
    void measuresLikeTheFontMetrics_data();
    void measuresLikeTheFontMetrics();
    void newFontDropsOldMeasurements();
};

void TextCacheTest::measuresLikeTheFontMetrics_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("count") << QStringLiteral("1,000");
    QTest::newRow("band label") << QStringLiteral("90 - 190");
    QTest::newRow("cyrillic") << QStringLiteral("Распределение");
}

void TextCacheTest::measuresLikeTheFontMetrics() {
    QFETCH(QString, text);
    const QFont font;
    TextCache texts(font);
    const QFontMetrics metrics(font);
    QCOMPARE(texts.lineHeight(), metrics.height());
    QCOMPARE(texts.width(text), metrics.horizontalAdvance(text));
    QCOMPARE(texts.prepared(text).text(), text);
    QCOMPARE(texts.width(text), metrics.horizontalAdvance(text));
}

void TextCacheTest::newFontDropsOldMeasurements() {
    QFont small;
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(30);
    const QString text = QStringLiteral("40 - 140");
    TextCache texts(small);
    const int before = texts.width(text);
    texts.prepared(text);
    texts.setFont(large);
    QCOMPARE(texts.width(text), QFontMetrics(large).horizontalAdvance(text));
    QVERIFY(texts.width(text) > before);
    QCOMPARE(texts.lineHeight(), QFontMetrics(large).height());
}

QTEST_MAIN(TextCacheTest)
#include "tst_text_cache.moc"
