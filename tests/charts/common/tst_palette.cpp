#include <QtTest>

#include "charts/common/palette.h"

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void coloursBySliceNumber_data();
    void coloursBySliceNumber();
    void rimShadeIsADarkerShadeOfTheSameHue_data();
    void rimShadeIsADarkerShadeOfTheSameHue();
};

void PaletteTest::coloursBySliceNumber_data() {
    QTest::addColumn<int>("slice");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0 red") << 0 << QColor(255, 0, 0);
    QTest::newRow("1 green") << 1 << QColor(0, 128, 0);
    QTest::newRow("2 yellow") << 2 << QColor(255, 255, 0);
    QTest::newRow("3 blue") << 3 << QColor(0, 0, 255);
    QTest::newRow("4 white") << 4 << QColor(255, 255, 255);
    QTest::newRow("5 gray") << 5 << QColor(128, 128, 128);
    QTest::newRow("6 fuchsia") << 6 << QColor(255, 0, 255);
    QTest::newRow("7 teal") << 7 << QColor(0, 128, 128);
    QTest::newRow("8 navy") << 8 << QColor(0, 0, 128);
    QTest::newRow("9 maroon") << 9 << QColor(128, 0, 0);
    QTest::newRow("10 starts again at red") << 10 << QColor(255, 0, 0);
    QTest::newRow("19 maroon again") << 19 << QColor(128, 0, 0);
    QTest::newRow("23 blue") << 23 << QColor(0, 0, 255);
}

void PaletteTest::coloursBySliceNumber() {
    QFETCH(int, slice);
    QFETCH(QColor, colour);
    QCOMPARE(PaletteColour(slice), colour);
}

void PaletteTest::rimShadeIsADarkerShadeOfTheSameHue_data() {
    QTest::addColumn<int>("slice");
    for (int slice = 0; slice < 10; ++slice) {
        QTest::addRow("%s", qPrintable(PaletteColour(slice).name())) << slice;
    }
}

void PaletteTest::rimShadeIsADarkerShadeOfTheSameHue() {
    QFETCH(int, slice);
    const QColor face = PaletteColour(slice);
    const QColor shade = RimShade(face);
    QVERIFY2(shade.value() < face.value(), qPrintable(shade.name()));
    QCOMPARE(shade.hsvHue(), face.hsvHue());
    QCOMPARE(shade.alpha(), 255);
}

QTEST_APPLESS_MAIN(PaletteTest)
#include "tst_palette.moc"
