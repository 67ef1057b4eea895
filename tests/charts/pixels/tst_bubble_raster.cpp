/*
 * Checks how BubbleRaster paints overlapping circles by comparing small images with pictures
 * written as text. Each data row gives a size, a list of circles and the expected rows; Paint runs
 * the raster over a white image, and Picture turns the resulting pixels back into characters
 * through the same table that supplied the fills. A last test reuses one raster for two images, to
 * show that nothing from the first reaches the second.
 */
#include <QtTest>

#include "charts/pixels/bubble_raster.h"

namespace {

// The radius may be negative or huge, as some rows test; the colour must be a key of Colours.
struct Circle {
    QPoint centre;
    int radius;
    char colour;
};

using Circles = QList<Circle>;

// '.' is the white background, '#' the outline, letters the fills.
const QHash<char, QRgb> Colours = {{'.', qRgb(255, 255, 255)},
                                   {'#', BubbleRaster::OutlineColour},
                                   {'r', qRgb(255, 0, 0)},
                                   {'g', qRgb(0, 128, 0)},
                                   {'b', qRgb(0, 0, 255)}};

// A reverse lookup gives each pixel its character. A colour outside the table becomes '?', which
// no expected picture contains, so a blended or wrong shade fails the comparison.
QStringList Picture(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            row += QLatin1Char(Colours.key(image.pixel(x, y), '?'));
        }
        rows << row;
    }
    return rows;
}

QStringList Paint(BubbleRaster& raster, QSize size, const Circles& circles) {
    QImage image(size, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so without this fill the places no
    // circle covers could not be compared.
    image.fill(Colours['.']);
    raster.begin(image);
    for (const Circle& circle : circles) {
        raster.add(circle.centre, circle.radius, Colours[circle.colour]);
    }
    raster.paint();
    return Picture(image);
}

QStringList Paint(QSize size, const Circles& circles) {
    BubbleRaster raster;
    return Paint(raster, size, circles);
}

}  // namespace

// Lets Qt Test hold a Circles value in a data column. It stands outside the namespace because the
// macro specialises a Qt template.
Q_DECLARE_METATYPE(Circles)

class BubbleRasterTest : public QObject {
    Q_OBJECT

private slots:
    void paintsCircles_data();
    void paintsCircles();
    void startsAfreshForEachPicture();
};

void BubbleRasterTest::paintsCircles_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Circles>("circles");
    QTest::addColumn<QStringList>("picture");

    // The outline lies within the radius: a circle covers 2 * radius + 1 pixels across, so radius
    // 0 leaves no room for the fill.
    QTest::newRow("radius 0 is one outline pixel")
        << QSize(3, 3) << Circles{{{1, 1}, 0, 'r'}} << QStringList{"...", ".#.", "..."};
    QTest::newRow("negative radius as 0")
        << QSize(3, 3) << Circles{{{1, 1}, -4, 'r'}} << QStringList{"...", ".#.", "..."};
    QTest::newRow("radius 1") << QSize(5, 5) << Circles{{{2, 2}, 1, 'r'}}
                              << QStringList{".....", ".###.", ".#r#.", ".###.", "....."};
    QTest::newRow("radius 2") << QSize(7, 7) << Circles{{{3, 3}, 2, 'r'}}
                              << QStringList{".......", "..###..", ".#rrr#.", ".#rrr#.",
                                             ".#rrr#.", "..###..", "......."};
    QTest::newRow("radius 5") << QSize(13, 13) << Circles{{{6, 6}, 5, 'r'}}
                              << QStringList{".............", "....#####....", "...#rrrrr#...",
                                             "..#rrrrrrr#..", ".#rrrrrrrrr#.", ".#rrrrrrrrr#.",
                                             ".#rrrrrrrrr#.", ".#rrrrrrrrr#.", ".#rrrrrrrrr#.",
                                             "..#rrrrrrr#..", "...#rrrrr#...", "....#####....",
                                             "............."};

    QTest::newRow("later over earlier")
        << QSize(7, 5) << Circles{{{2, 2}, 2, 'r'}, {{4, 2}, 2, 'g'}}
        << QStringList{".#####.", "#r#ggg#", "#r#ggg#", "#r#ggg#", ".#####."};
    QTest::newRow("hidden behind a later one")
        << QSize(5, 5) << Circles{{{2, 2}, 1, 'r'}, {{2, 2}, 2, 'g'}}
        << QStringList{".###.", "#ggg#", "#ggg#", "#ggg#", ".###."};
    QTest::newRow("later one starting lower")
        << QSize(5, 5) << Circles{{{2, 2}, 2, 'r'}, {{2, 3}, 1, 'g'}}
        << QStringList{".###.", "#rrr#", "#####", "##g##", ".###."};
    // Order of adding decides, not the top row: green begins at row 2, below red's row 0, yet
    // stays hidden because red was added later.
    QTest::newRow("earlier one starting lower")
        << QSize(5, 5) << Circles{{{2, 3}, 1, 'g'}, {{2, 2}, 2, 'r'}}
        << QStringList{".###.", "#rrr#", "#rrr#", "#rrr#", ".###."};
    // Red covers columns 0 to 2 and green 4 to 6, so of blue's seven columns only column 3 is
    // left.
    QTest::newRow("showing only between two later ones")
        << QSize(7, 3) << Circles{{{3, 1}, 3, 'b'}, {{1, 1}, 1, 'r'}, {{5, 1}, 1, 'g'}}
        << QStringList{"###b###", "#r#b#g#", "###b###"};
    QTest::newRow("same place, last one wins")
        << QSize(3, 3) << Circles{{{1, 1}, 1, 'r'}, {{1, 1}, 1, 'g'}, {{1, 1}, 1, 'b'}}
        << QStringList{"###", "#b#", "###"};

    QTest::newRow("centred on the top left corner")
        << QSize(4, 4) << Circles{{{0, 0}, 2, 'r'}} << QStringList{"rr#.", "rr#.", "##..", "...."};
    QTest::newRow("centred on the bottom right corner")
        << QSize(4, 4) << Circles{{{3, 3}, 2, 'r'}} << QStringList{"....", "..##", ".#rr", ".#rr"};
    // The right edge is at -2 + 2 = 0, so just the outline enters the image.
    QTest::newRow("centre left of the image")
        << QSize(3, 3) << Circles{{{-2, 1}, 2, 'r'}} << QStringList{"#..", "#..", "#.."};
    // One column or row further than that: the first circle ends at column -1, the second starts
    // at row 3, below the last row, 2.
    QTest::newRow("just out of reach")
        << QSize(3, 3) << Circles{{{-3, 1}, 2, 'r'}, {{1, 5}, 2, 'g'}}
        << QStringList{"...", "...", "..."};
    QTest::newRow("far away") << QSize(3, 3)
                              << Circles{{{1 << 28, 1}, 2, 'r'}, {{1, -(1 << 28)}, 2, 'g'}}
                              << QStringList{"...", "...", "..."};
    QTest::newRow("larger than the image")
        << QSize(3, 3) << Circles{{{1, 1}, 50, 'r'}} << QStringList{"rrr", "rrr", "rrr"};
    // Here 1 + 2147483647 does not fit in an int, so a plain sum of centre and radius would
    // overflow.
    QTest::newRow("radius beyond the largest drawn")
        << QSize(3, 3) << Circles{{{1, 1}, std::numeric_limits<int>::max(), 'r'}}
        << QStringList{"rrr", "rrr", "rrr"};
}

void BubbleRasterTest::paintsCircles() {
    QFETCH(QSize, size);
    QFETCH(Circles, circles);
    QFETCH(QStringList, picture);
    QCOMPARE(Paint(size, circles), picture);
}

// The first picture is larger, and its green circle spans columns 0 to 8. Anything left of it
// would show in the second picture's column 2, which neither new circle reaches.
void BubbleRasterTest::startsAfreshForEachPicture() {
    BubbleRaster raster;
    Paint(raster, {9, 9}, {{{4, 4}, 4, 'g'}});
    QCOMPARE(Paint(raster, {5, 3}, {{{0, 1}, 1, 'r'}, {{4, 1}, 1, 'b'}}),
             (QStringList{"##.##", "r#.#b", "##.##"}));
}

QTEST_APPLESS_MAIN(BubbleRasterTest)
#include "tst_bubble_raster.moc"
