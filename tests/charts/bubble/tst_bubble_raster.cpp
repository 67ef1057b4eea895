/*
 * Paints lists of circles with BubbleRaster and compares each pixel of the result. Small cases are
 * held against pictures written out by hand as rows of letters, larger and extreme ones against a
 * slow reference that decides pixel by pixel from the definition of a circle. Both paths drive the
 * raster alike: begin with the size and the outline thickness, add the circles from back to front,
 * then paint over an image prefilled with a colour that has no letter. A pixel left out therefore
 * reads as '?' and fails the comparison.
 */
#include <QTest>
#include <limits>
#include <random>

#include "charts/bubble/bubble_raster.h"

namespace {

// The letter has to be a key of `Colours`: looking up any other one in that const hash yields 0
// rather than an error.
struct Circle {
    QPoint centre;
    int radius;
    char colour;
};

using Circles = QList<Circle>;

// '.' is the white background, ',' grey background, '#' the outline, letters the fills.
const QHash<char, QRgb> Colours = {
    {'.', qRgb(255, 255, 255)}, {',', qRgb(220, 220, 220)}, {'#', BubbleRaster::OutlineColour},
    {'r', qRgb(255, 0, 0)},     {'g', qRgb(0, 128, 0)},     {'b', qRgb(0, 0, 255)}};

// Searches the table by value, so a colour has to match exactly: a grey of 221 instead of 220, or
// a pixel that was never painted, turns into '?'.
QStringList picture(const QImage& image) {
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

// A background that copies its rows from `image`.
BubbleRaster::RowBackground copiedFrom(const QImage& image) {
    // The lambda keeps a reference, so `image` must outlive its last call. `line` points at column
    // 0 of the row, hence the same `begin` offset on both sides; columns outside begin .. end - 1
    // are left untouched.
    return [&image](QRgb* line, int y, int begin, int end) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::copy(row + begin, row + end, line + begin);
    };
}

// Red where nothing was painted, which the pictures and colours below never show.
QImage unpainted(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 1));
    return image;
}

// Takes the raster from the caller, so that one object can paint several pictures in turn and show
// whether anything is left over from the one before.
QStringList paint(BubbleRaster& raster, QSize size, const Circles& circles) {
    QImage background(size, QImage::Format_RGB32);
    background.fill(Colours['.']);
    QImage image = unpainted(size);
    raster.begin(size, 1);
    // The order of adding is the stacking order: where circles overlap, the one added last is
    // seen.
    for (const Circle& circle : circles) {
        raster.add(circle.centre, circle.radius, Colours[circle.colour]);
    }
    raster.paint(image, copiedFrom(background));
    return picture(image);
}

QStringList paint(QSize size, const Circles& circles) {
    BubbleRaster raster;
    return paint(raster, size, circles);
}

// What a pixel of a circle is by definition, worked out for that pixel alone in 128-bit integers:
// inside when its centre lies closer than radius + 1/2, that is dx² + dy² <= r² + r, and outline
// when a pixel at most `outline` steps away along its row or column is not inside.
__extension__ typedef __int128 Wide;

// `dx` and `dy` move the tested pixel, which lets onOutline() ask about its neighbours. With
// radius 2 the limit is 2² + 2 = 6: a pixel 1 across and 2 down gives 5 and is inside, one 2
// across and 2 down gives 8 and is not.
bool inside(QPoint pixel, const Circle& circle, int dx = 0, int dy = 0) {
    // Widened before anything is added or subtracted: column 39 and a centre at -2147483622 are
    // 2147483661 apart, more than an int holds.
    const Wide x = Wide(pixel.x()) + dx - circle.centre.x();
    const Wide y = Wide(pixel.y()) + dy - circle.centre.y();
    // A negative radius counts as 0, whose limit of 0 leaves just the centre pixel inside.
    const Wide r = std::max(circle.radius, 0);
    return x * x + y * y <= r * r + r;
}

// Expects a pixel that is itself inside. Diagonal neighbours don't count: with radius 2 and
// outline 1, the pixel 1 across and 1 down is fill, since its neighbours at (2, 1) and (1, 2) give
// 5, within the limit of 6. The pixel at (2, 1) is outline, since (3, 1) gives 10.
bool onOutline(QPoint pixel, const Circle& circle, int outline) {
    for (int step = 1; step <= outline; ++step) {
        if (!inside(pixel, circle, step, 0) || !inside(pixel, circle, -step, 0) ||
            !inside(pixel, circle, 0, step) || !inside(pixel, circle, 0, -step)) {
            return true;
        }
    }
    return false;
}

// No two rows alike, as where grid lines cross the plot.
QImage background(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Grey falls on columns 0, 5, 10 of row 0 but on 3, 8, 13 of row 1, and the pattern
            // returns after five rows. A background row fetched for a neighbouring y therefore
            // shows up as a difference.
            image.setPixel(x, y, Colours[(3 * x + y) % 5 == 0 ? ',' : '.']);
        }
    }
    return image;
}

// The reference picture. It visits the whole image for each circle and simply overwrites, so later
// circles cover earlier ones without any bookkeeping about what is hidden.
QImage paintPixelByPixel(QSize size, const Circles& circles, int outline) {
    QImage image = background(size);
    for (const Circle& circle : circles) {
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (inside({x, y}, circle)) {
                    image.setPixel(
                        x, y,
                        onOutline({x, y}, circle, outline) ? Colours['#'] : Colours[circle.colour]);
                }
            }
        }
    }
    return image;
}

QImage paintWithRaster(QSize size, const Circles& circles, int outline) {
    // Has to live until paint() returns, because the background function refers to it.
    const QImage rows = background(size);
    QImage image = unpainted(size);
    BubbleRaster raster;
    raster.begin(size, outline);
    for (const Circle& circle : circles) {
        raster.add(circle.centre, circle.radius, Colours[circle.colour]);
    }
    raster.paint(image, copiedFrom(rows));
    return image;
}

// Circles of radius 0 .. largest at random places in and around `size`.
Circles scattered(QSize size, int count, int smallest, int largest, unsigned seed) {
    // A fixed seed gives the same sequence on each run, so a failing row can be run again.
    std::mt19937 random(seed);
    // Both ends are included. A centre at -largest just touches column 0 with the largest radius,
    // while one at width + largest stays a pixel short of the last column, so some circles miss
    // the image altogether.
    std::uniform_int_distribution<int> x(-largest, size.width() + largest);
    std::uniform_int_distribution<int> y(-largest, size.height() + largest);
    std::uniform_int_distribution<int> radius(smallest, largest);
    Circles circles;
    for (int i = 0; i < count; ++i) {
        // Braces evaluate their elements from left to right, which fixes the order of the draws as
        // x, y, radius. Function arguments in parentheses would not promise that.
        circles.append({{x(random), y(random)}, radius(random), "rgb"[i % 3]});
    }
    return circles;
}

// Bubbles of one radius on one row, closer than a pixel apart, as before the first step.
Circles oneRow(int count, int centreRow, int radius) {
    Circles circles;
    for (int i = 0; i < count; ++i) {
        // Whole-number division puts the centres at 0, 0, 1, 2, 2, 3, 4, 4, 5, 6 and so on, so
        // some circles lie exactly on top of the one before. Sixty of them reach column 41.
        circles.append({{i * 7 / 10, centreRow}, radius, "rgb"[i % 3]});
    }
    return circles;
}

// Bubbles of one radius on one row, `step` pixels apart from `left` on.
Circles spaced(int count, int left, int step, int centreRow, int radius) {
    Circles circles;
    for (int i = 0; i < count; ++i) {
        circles.append({{left + i * step, centreRow}, radius, "rgb"[i % 3]});
    }
    return circles;
}

}  // namespace

// Lets the test tables carry the list as a column. It has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Circles)

class BubbleRasterTest : public QObject {
    Q_OBJECT

private slots:
    void paintsCircles_data();
    void paintsCircles();
    void startsAfreshForEachPicture();
    void matchesThePixelDefinition_data();
    void matchesThePixelDefinition();
};

// Each row streams its values in the order and with the types of the columns declared here;
// paintsCircles() fetches them by name.
void BubbleRasterTest::paintsCircles_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Circles>("circles");
    QTest::addColumn<QStringList>("picture");

    QTest::newRow("radius 0 is one outline pixel")
        << QSize(3, 3) << Circles{{{1, 1}, 0, 'r'}} << QStringList{"...", ".#.", "..."};
    QTest::newRow("negative radius as 0")
        << QSize(3, 3) << Circles{{{1, 1}, -4, 'r'}} << QStringList{"...", ".#.", "..."};
    // The limit is 1 + 1 = 2, so the diagonal neighbours count as inside and the circle is a full
    // 3 x 3 square.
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
    QTest::newRow("earlier one starting lower")
        << QSize(5, 5) << Circles{{{2, 3}, 1, 'g'}, {{2, 2}, 2, 'r'}}
        << QStringList{".###.", "#rrr#", "#rrr#", "#rrr#", ".###."};
    // All three circles span the three rows. Red hides columns 0 to 2 and green 4 to 6, which
    // leaves a single column of the blue one behind them.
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
    QTest::newRow("centre left of the image")
        << QSize(3, 3) << Circles{{{-2, 1}, 2, 'r'}} << QStringList{"#..", "#..", "#.."};
    // The first circle ends at column -1 and the second begins at row 3, each one pixel outside
    // the image.
    QTest::newRow("just out of reach")
        << QSize(3, 3) << Circles{{{-3, 1}, 2, 'r'}, {{1, 5}, 2, 'g'}}
        << QStringList{"...", "...", "..."};
    QTest::newRow("far away") << QSize(3, 3)
                              << Circles{{{1 << 28, 1}, 2, 'r'}, {{1, -(1 << 28)}, 2, 'g'}}
                              << QStringList{"...", "...", "..."};
    QTest::newRow("larger than the image")
        << QSize(3, 3) << Circles{{{1, 1}, 50, 'r'}} << QStringList{"rrr", "rrr", "rrr"};
    // The centre plus this radius is already more than an int can hold, so the right edge cannot
    // be worked out in int.
    QTest::newRow("radius as large as an int holds")
        << QSize(3, 3) << Circles{{{1, 1}, std::numeric_limits<int>::max(), 'r'}}
        << QStringList{"rrr", "rrr", "rrr"};
}

void BubbleRasterTest::paintsCircles() {
    QFETCH(QSize, size);
    QFETCH(Circles, circles);
    QFETCH(QStringList, picture);
    QCOMPARE(paint(size, circles), picture);
}

void BubbleRasterTest::startsAfreshForEachPicture() {
    BubbleRaster raster;
    // The picture is dropped. The call is there to leave a larger image and a larger circle behind
    // in the raster, traces of which would show as 'g' or as misplaced pixels in the next one.
    paint(raster, {9, 9}, {{{4, 4}, 4, 'g'}});
    QCOMPARE(paint(raster, {5, 3}, {{{0, 1}, 1, 'r'}, {{4, 1}, 1, 'b'}}),
             (QStringList{"##.##", "r#.#b", "##.##"}));
    // A circle of the same radius as last time, in longer rows.
    paint(raster, {5, 3}, {{{2, 1}, 1, 'g'}});
    QCOMPARE(paint(raster, {7, 3}, {{{3, 1}, 1, 'r'}}),
             (QStringList{"..###..", "..#r#..", "..###.."}));
}

// Each row aims at one relation between neighbouring circles or at one extreme of the numbers. In
// the row with unequal fills, radius 13 has the limit 182, so rows 8 and 9 both reach 10 columns
// out (164 and 181). With a two-pixel outline the fill reaches 8 in row 8 but 7 in row 9, because
// row 11, two steps further, is just 7 wide.
void BubbleRasterTest::matchesThePixelDefinition_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Circles>("circles");
    QTest::addColumn<int>("outline");

    constexpr int Huge = 1 << 30;
    constexpr int Largest = std::numeric_limits<int>::max();
    QTest::newRow("small, overlapping") << QSize(40, 30) << scattered({40, 30}, 60, 0, 12, 1) << 1;
    QTest::newRow("small and large") << QSize(60, 50) << scattered({60, 50}, 40, 0, 40, 2) << 1;
    QTest::newRow("large, two pixel outline")
        << QSize(60, 50) << scattered({60, 50}, 30, 13, 45, 3) << 2;
    QTest::newRow("one row of one radius") << QSize(45, 50) << oneRow(60, 24, 20) << 1;
    // Radius 20 around row -6 reaches down to row 14, so only the lower part of each circle is in
    // the image.
    QTest::newRow("one row, centre above the image") << QSize(45, 30) << oneRow(60, -6, 20) << 2;
    QTest::newRow("one shape, overlapping, apart")
        << QSize(45, 30) << Circles{{{2, 10}, 14, 'r'}, {{10, 10}, 14, 'g'}, {{44, 10}, 14, 'b'}}
        << 1;
    // Rows 8 and 9 from the centre are equally wide, but the fill of one is narrower.
    QTest::newRow("one row, equal widths, unequal fills")
        << QSize(45, 30) << oneRow(60, 15, 13) << 2;
    // Steps as wide as some rows' fill and wider than others', and a front circle short of the
    // right edge.
    QTest::newRow("one row, 9 px apart") << QSize(45, 40) << spaced(6, 0, 9, 20, 14) << 1;
    QTest::newRow("one row, 11 px apart, thick outline")
        << QSize(45, 40) << spaced(5, 0, 11, 19, 16) << 2;
    // The centres run from -60 to 38. The first 23 circles, up to the centre at -16, end left of
    // column 0.
    QTest::newRow("one row, from far left") << QSize(45, 40) << spaced(50, -60, 2, 18, 15) << 1;
    // The last centre is 27 and the radius 13, so columns 41 to 44 stay background.
    QTest::newRow("one row, short of the right edge")
        << QSize(45, 40) << spaced(10, 0, 3, 20, 13) << 1;
    // The far corner pixel lies 11 columns and 11 rows from the centre, and four steps further
    // gives 15² + 11² = 346 against a limit of 1190. The whole image is fill.
    QTest::newRow("one large circle, centre off a corner")
        << QSize(6, 6) << Circles{{{-6, -6}, 34, 'r'}} << 4;
    // The brackets make the inner << append to the list. Without them the circle would be streamed
    // as the next column of the row.
    QTest::newRow("one row, then a circle of another radius")
        << QSize(45, 50) << (oneRow(60, 24, 20) << Circle{{30, 30}, 14, 'b'}) << 1;
    QTest::newRow("one row, then one of another centre row")
        << QSize(45, 50) << (oneRow(60, 24, 20) << Circle{{10, 10}, 20, 'b'}) << 1;
    // A circle whose radius runs to a thousand million pixels is all but straight across the
    // image, yet must cover exactly what it covers by definition.
    QTest::newRow("huge, edge down the image")
        << QSize(40, 30) << Circles{{{-Huge, 12}, Huge + 20, 'r'}} << 1;
    // The top edge lies at row 25 - 10 = 15: rows 15 and 16 are outline and everything below is
    // fill.
    QTest::newRow("huge, edge across the image")
        << QSize(40, 30) << Circles{{{17, Huge + 25}, Huge + 10, 'g'}} << 2;
    // The image's top left corner is 2^30 · √2, about 1518500250, from the centre. The radius
    // reaches some 20 pixels further, so the edge crosses the image diagonally, near x + y = 29.
    QTest::newRow("huge, edge through a corner")
        << QSize(40, 30) << Circles{{{-Huge, -Huge}, 1518500270, 'b'}} << 1;
    // The right edge falls on column 25, although centre and radius are both close to the limits
    // of int.
    QTest::newRow("largest radius, centre far off")
        << QSize(40, 30) << Circles{{{-Largest + 25, 3}, Largest, 'r'}} << 1;
    QTest::newRow("huge under small ones")
        << QSize(40, 30)
        << (Circles{{{-Huge, 12}, Huge + 20, 'r'}} << scattered({40, 30}, 20, 0, 12, 4)) << 1;
}

void BubbleRasterTest::matchesThePixelDefinition() {
    QFETCH(QSize, size);
    QFETCH(Circles, circles);
    QFETCH(int, outline);
    // The reference shares no circle arithmetic with the raster, only the background and the
    // colours.
    const QImage expected = paintPixelByPixel(size, circles, outline);
    const QImage painted = paintWithRaster(size, circles, outline);
    // Pictures of each, so that a difference shows where it lies.
    QCOMPARE(picture(painted), picture(expected));
}

QTEST_APPLESS_MAIN(BubbleRasterTest)
#include "tst_bubble_raster.moc"
