#include <QTest>
#include <array>
#include <numeric>
#include <vector>

#include "charts/common/fill_pixels.h"

namespace {

constexpr QRgb Colour = qRgb(10, 20, 30);
constexpr QRgb Canary = qRgb(1, 2, 3);
constexpr int Room = 2080;

}  // namespace

// Every pixel of the run is written and none beside it, whatever its length and alignment.
class FillPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheRunAlone();
};

void FillPixelsTest::writesTheRunAlone() {
    // Alignas so that the starts below fall on each pixel of a 32-byte block.
    alignas(32) std::array<QRgb, Room> pixels;
    for (int start = 8; start < 16; ++start) {
        // Every short length, and long ones that the C library writes another way.
        std::vector<int> lengths(151);
        std::iota(lengths.begin(), lengths.end(), 0);
        lengths.insert(lengths.end(), {600, 2049});
        for (const int length : lengths) {
            pixels.fill(Canary);
            fillPixels(pixels.data() + start, pixels.data() + start + length, Colour);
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
