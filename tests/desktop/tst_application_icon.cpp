/*
 * Inspects the icon returned by applicationIcon() in two ways: its list of sizes is compared with
 * a fixed one, and each size is rendered to an image whose fully clear and fully opaque pixels are
 * counted.
 */
#include <QTest>
#include <algorithm>

#include "app/application_icon.h"

class ApplicationIconTest : public QObject {
    Q_OBJECT

private slots:
    void carriesEveryThemeSize();
    void everySizeIsADrawingOnATransparentGround();
};

namespace {

// Width is enough as a key because the expected sizes all differ in it; a wrong height still fails
// the comparison.
bool bySize(const QSize& a, const QSize& b) {
    return a.width() < b.width();
}

}  // namespace

void ApplicationIconTest::carriesEveryThemeSize() {
    QList<QSize> sizes = applicationIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), bySize);
    const QList<QSize> expected{{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(sizes, expected);
}

void ApplicationIconTest::everySizeIsADrawingOnATransparentGround() {
    const QIcon icon = applicationIcon();
    for (const QSize& size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), size);
        // Each count must exceed one row of pixels: at 16 px, at least 17 of the 256.
        int clear = 0;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                // Adds 0 or 1. Pixels with alpha 1 to 254, such as smoothed edges, enter neither
                // count.
                clear += alpha == 0;
                opaque += alpha == 255;
            }
        }
        // Both a real picture and a see-through background, at every size.
        QVERIFY2(clear > image.width() && opaque > image.width(),
                 qPrintable(QStringLiteral("%1 px: %2 clear, %3 opaque pixels")
                                .arg(size.width())
                                .arg(clear)
                                .arg(opaque)));
    }
}

QTEST_MAIN(ApplicationIconTest)
#include "tst_application_icon.moc"
