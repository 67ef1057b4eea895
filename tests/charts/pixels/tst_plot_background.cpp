/*
 * Paints lines into a small image through PaintPlotBackground, turns each pixel into a character
 * and compares the rows with a picture written out in the test data. The data function and the
 * test function share columns by name and type, so a change to one needs the same change in the
 * other. Image sizes and pictures count device pixels, while line coordinates are logical.
 */
#include <QtTest>

#include "charts/pixels/plot_background.h"

namespace {

constexpr QRgb Background = qRgb(255, 255, 255);
constexpr QRgb Line = qRgb(220, 220, 220);

// '.' is the background, '#' a line.
QStringList Paint(QSize size, qreal ratio, const QList<QLine>& lines) {
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Red is neither expected colour, so a pixel left unpainted reads as '?', which no expected
    // picture contains.
    image.fill(Qt::red);
    PaintPlotBackground(image, Background, {lines.begin(), lines.end()}, Line);
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row += pixel == Background ? '.' : pixel == Line ? '#' : '?';
        }
        rows << row;
    }
    return rows;
}

}  // namespace

class PlotBackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void paintsLines_data();
    void paintsLines();
};

void PlotBackgroundTest::paintsLines_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QList<QLine>>("lines");
    QTest::addColumn<QStringList>("picture");

    QTest::newRow("no lines") << QSize(3, 2) << 1.0 << QList<QLine>{} << QStringList{"...", "..."};
    QTest::newRow("grid across the whole plot")
        << QSize(5, 4) << 1.0 << QList<QLine>{{1, 0, 1, 3}, {4, 0, 4, 3}, {0, 2, 4, 2}}
        << QStringList{".#..#", ".#..#", "#####", ".#..#"};
    QTest::newRow("given either way round")
        << QSize(4, 3) << 1.0 << QList<QLine>{{2, 2, 2, 0}, {3, 1, 0, 1}}
        << QStringList{"..#.", "####", "..#."};
    // Both end points belong to a line: {1, 1, 1, 2} marks rows 1 and 2 of column 1.
    QTest::newRow("short lines") << QSize(4, 4) << 1.0 << QList<QLine>{{1, 1, 1, 2}, {2, 3, 3, 3}}
                                 << QStringList{"....", ".#..", ".#..", "..##"};
    // The line at x = 8 lies wholly outside the three columns and must leave no mark.
    QTest::newRow("clipped to the image")
        << QSize(3, 3) << 1.0 << QList<QLine>{{-5, 1, 9, 1}, {2, -4, 2, 7}, {8, 0, 8, 2}}
        << QStringList{"..#", "###", "..#"};
    // The 6 by 4 image is 3 by 2 logical pixels: x = 1 covers device columns 2 and 3, and the
    // single point (0, 1) fills columns 0 and 1 of rows 2 and 3.
    QTest::newRow("one logical pixel is two at ratio 2")
        << QSize(6, 4) << 2.0 << QList<QLine>{{1, 0, 1, 1}, {0, 1, 0, 1}}
        << QStringList{"..##..", "..##..", "####..", "####.."};
}

void PlotBackgroundTest::paintsLines() {
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QList<QLine>, lines);
    QFETCH(QStringList, picture);
    QCOMPARE(Paint(size, ratio, lines), picture);
}

QTEST_APPLESS_MAIN(PlotBackgroundTest)
#include "tst_plot_background.moc"
