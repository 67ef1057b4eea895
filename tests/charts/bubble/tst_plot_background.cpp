/*
 * Checks PlotBackground, which paints the plot's ground and its straight lines one image row at a
 * time, limited to a range of columns. Small cases are compared with hand-written pictures. A full
 * grid is compared with what QPainter makes of the same lines, including a range that starts or
 * ends in the middle of a line. Both tests paint over red, so columns that were skipped or wrongly
 * touched can be told from the ground.
 */
#include <QPainter>
#include <QTest>

#include "charts/bubble/plot_background.h"

namespace {

constexpr QRgb Background = qRgb(255, 255, 255);
constexpr QRgb Line = qRgb(220, 220, 220);

// Columns begin .. end - 1 of every row of `image`, over red.
void paintRows(QImage& image, const std::vector<QLine>& lines, int begin, int end) {
    image.fill(Qt::red);
    const PlotBackground background(image.size(), image.devicePixelRatio(), Background, lines,
                                    Line);
    for (int y = 0; y < image.height(); ++y) {
        background.paintRow(reinterpret_cast<QRgb*>(image.scanLine(y)), y, begin, end);
    }
}

// '.' is the background, '#' a line.
QStringList paint(QSize size, qreal ratio, const QList<QLine>& lines) {
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    paintRows(image, {lines.begin(), lines.end()}, 0, size.width());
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
    void paintsAsAPainterFillsTheLines_data();
    void paintsAsAPainterFillsTheLines();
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
    // A line may run up or to the left; both of its end points belong to it.
    QTest::newRow("given either way round")
        << QSize(4, 3) << 1.0 << QList<QLine>{{2, 2, 2, 0}, {3, 1, 0, 1}}
        << QStringList{"..#.", "####", "..#."};
    QTest::newRow("short lines") << QSize(4, 4) << 1.0 << QList<QLine>{{1, 1, 1, 2}, {2, 3, 3, 3}}
                                 << QStringList{"....", ".#..", ".#..", "..##"};
    // The line at column 8 lies wholly outside and leaves no trace, while the other two are cut at
    // the edges.
    QTest::newRow("clipped to the image")
        << QSize(3, 3) << 1.0 << QList<QLine>{{-5, 1, 9, 1}, {2, -4, 2, 7}, {8, 0, 8, 2}}
        << QStringList{"..#", "###", "..#"};
    // The line at x 1 from y 0 to 1 becomes columns 2 and 3 of rows 0 to 3. The one that is a
    // single point becomes a block of 2 x 2.
    QTest::newRow("one logical pixel is two at ratio 2")
        << QSize(6, 4) << 2.0 << QList<QLine>{{1, 0, 1, 1}, {0, 1, 0, 1}}
        << QStringList{"..##..", "..##..", "####..", "####.."};
}

void PlotBackgroundTest::paintsLines() {
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QList<QLine>, lines);
    QFETCH(QStringList, picture);
    QCOMPARE(paint(size, ratio, lines), picture);
}

void PlotBackgroundTest::paintsAsAPainterFillsTheLines_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::newRow("ratio 1, whole rows") << 1.0 << 0 << 97;
    QTest::newRow("ratio 2, whole rows") << 2.0 << 0 << 194;
    // From a vertical line into a short one across, and from inside that to a stray one.
    QTest::newRow("ratio 1, part of each row") << 1.0 << 36 << 38;
    // Both ends split a logical pixel: 75 is the right half of column 37, within the short line
    // from 33 to 40, and the last column painted, 100, is the left half of the stray line at 50.
    QTest::newRow("ratio 2, part of each row") << 2.0 << 75 << 101;
}

// A grid as the bubble chart lays it out, with a few short and stray lines, each line filled by
// QPainter as a rectangle one logical pixel thick; outside the columns painted, nothing.
void PlotBackgroundTest::paintsAsAPainterFillsTheLines() {
    QFETCH(qreal, ratio);
    QFETCH(int, begin);
    QFETCH(int, end);
    const QSize logical(97, 61);
    std::vector<QLine> lines;
    // Gives lines at 3, 14, 25 and so on up to 91. The end points are included, hence height - 1.
    for (int x = 3; x < logical.width(); x += 11) {
        lines.emplace_back(x, 0, x, logical.height() - 1);
    }
    for (int y = 5; y < logical.height(); y += 7) {
        lines.emplace_back(0, y, logical.width() - 1, y);
    }
    // Among these, one line runs from right to left, and one overshoots the image on both sides
    // along its last row.
    lines.insert(lines.end(),
                 {{10, 20, 10, 25}, {40, 30, 33, 30}, {50, 30, 50, 60}, {-5, 60, 200, 60}});

    QImage painted(logical * ratio, QImage::Format_RGB32);
    painted.setDevicePixelRatio(ratio);
    paintRows(painted, lines, begin, end);

    QImage expected(logical * ratio, QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    expected.fill(Background);
    QPainter painter(&expected);
    for (const QLine& line : lines) {
        // A QRect made from two corner points includes both, which matches the lines. The corners
        // are sorted first because a line may be given backwards, and the painter scales the
        // rectangle by the image's ratio.
        painter.fillRect(
            QRect(QPoint(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                  QPoint(std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2()))),
            QColor(Line));
    }
    // Painted after the lines, so that red covers them outside the range as well. Dividing by a
    // qreal keeps the half: 75 / 2 = 37.5, which the painter maps back to device column 75.
    painter.fillRect(QRectF(0, 0, begin / ratio, logical.height()), Qt::red);
    // Reaches past the right edge, where the painter clips it; when `end` is the full width it
    // paints nothing.
    painter.fillRect(QRectF(end / ratio, 0, logical.width(), logical.height()), Qt::red);
    painter.end();
    QCOMPARE(painted, expected);
}

QTEST_APPLESS_MAIN(PlotBackgroundTest)
#include "tst_plot_background.moc"
