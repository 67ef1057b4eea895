/*
 * Checks over ten slices that the palette repeats with a period of ten and that the shade for the
 * rim is darker, opaque and of the same hue.
 */
#include <QSet>
#include <QTest>

#include "charts/common/palette.h"

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void tenDistinctColoursRepeatFromSliceTen();
    void rimShadeIsADarkerShadeOfTheSameHue_data();
    void rimShadeIsADarkerShadeOfTheSameHue();
};

// The colours themselves are checked where the user sees them, on the window's first pie.
void PaletteTest::tenDistinctColoursRepeatFromSliceTen() {
    QSet<QRgb> distinct;
    for (int slice = 0; slice < 10; ++slice) {
        distinct.insert(paletteColour(slice).rgb());
        QCOMPARE(paletteColour(slice + 10), paletteColour(slice));
        QCOMPARE(paletteColour(slice + 20), paletteColour(slice));
    }
    // Ten inserts leave ten entries only if no two colours share an RGB value; alpha plays no
    // part, as rgb() gives it as opaque.
    QCOMPARE(distinct.size(), 10);
}

void PaletteTest::rimShadeIsADarkerShadeOfTheSameHue_data() {
    QTest::addColumn<int>("slice");
    for (int slice = 0; slice < 10; ++slice) {
        QTest::addRow("%s", qPrintable(paletteColour(slice).name())) << slice;
    }
}

void PaletteTest::rimShadeIsADarkerShadeOfTheSameHue() {
    QFETCH(int, slice);
    const QColor face = paletteColour(slice);
    const QColor shade = rimShade(face);
    QVERIFY2(shade.value() < face.value(), qPrintable(shade.name()));
    QCOMPARE(shade.hsvHue(), face.hsvHue());
    QCOMPARE(shade.alpha(), 255);
}

QTEST_APPLESS_MAIN(PaletteTest)
#include "tst_palette.moc"
