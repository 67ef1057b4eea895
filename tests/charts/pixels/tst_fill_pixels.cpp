#include <QtTest>
#include <array>

#include "charts/pixels/fill_pixels.h"

namespace {

constexpr QRgb Colour = qRgb(10, 20, 30);
constexpr QRgb Canary = qRgb(1, 2, 3);
constexpr int Room = 176;

using Fill = void (*)(QRgb*, QRgb*, QRgb);

// The same fill compiled both ways it can be on x86-64: with 32-byte stores and without.
#if defined(__x86_64__)
__attribute__((target("avx2"))) void fillWide(QRgb* from, QRgb* to, QRgb colour) {
    fillPixels(from, to, colour);
}
#endif

void fillNarrow(QRgb* from, QRgb* to, QRgb colour) {
    fillPixels(from, to, colour);
}

}  // namespace

// Every pixel of the run is written and none beside it, whatever its length and alignment.
class FillPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheRunAlone_data();
    void writesTheRunAlone();
};

void FillPixelsTest::writesTheRunAlone_data() {
    QTest::addColumn<Fill>("fill");
    QTest::newRow("without AVX2") << Fill(fillNarrow);
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) {
        QTest::newRow("with AVX2") << Fill(fillWide);
    }
#endif
}

void FillPixelsTest::writesTheRunAlone() {
    QFETCH(Fill, fill);
    // Alignas so that the starts below fall on each pixel of a 32-byte block.
    alignas(32) std::array<QRgb, Room> pixels;
    for (int start = 8; start < 16; ++start) {
        for (int length = 0; length <= 150; ++length) {
            pixels.fill(Canary);
            fill(pixels.data() + start, pixels.data() + start + length, Colour);
            for (int x = 0; x < Room; ++x) {
                const bool inside = x >= start && x < start + length;
                QVERIFY2(pixels[std::size_t(x)] == (inside ? Colour : Canary),
                         qPrintable(QStringLiteral("run of %1 from %2: pixel %3")
                                        .arg(length)
                                        .arg(start)
                                        .arg(x)));
            }
        }
    }
}

QTEST_MAIN(FillPixelsTest)
#include "tst_fill_pixels.moc"
