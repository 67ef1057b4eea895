#include <QTest>
#include <memory>
#include <optional>

#include "charts/common/palette.h"
#include "support/bubble_radius.h"
#include "support/mouse.h"
#include "support/pie_points.h"
#include "support/shown_form.h"

// The window at a device pixel ratio of 2: every size stays in logical pixels, and both charts
// are drawn at the resolution of the device, one logical pixel being two device pixels across.
class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowKeepsItsLogicalSize();
    void bubblesAreDrawnAtDeviceResolution();
    void pieIsDrawnAtDeviceResolution();
    void zoomNeedsMoreThanEightLogicalPixels_data();
    void zoomNeedsMoreThanEightLogicalPixels();

private:
    const TForm1Probe& probe() const { return window_.probe(); }
    TForm1& form() const { return window_.form(); }

    ShownForm window_;
};

namespace {

constexpr qreal Ratio = 2;
constexpr int LoneAgent = 500;
const QColor Black = Qt::black;

// White, or the light grey of a grid line.
bool isPlotBackground(const QColor& colour) {
    return colour == Qt::white || colour == QColor(220, 220, 220);
}

QImage grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint device(QPointF logical) {
    return (logical * Ratio).toPoint();
}

// How many pixels from `from` on, one `step` apart, have the colour of the first.
int runLength(const QImage& image, QPoint from, QPoint step) {
    const QRgb colour = image.pixel(from);
    int length = 0;
    for (QPoint at = from; image.valid(at) && image.pixel(at) == colour; at += step) {
        ++length;
    }
    return length;
}

// A picture scaled up from logical pixels would have every 2 x 2 block of one colour.
bool hasDetailFinerThanLogicalPixels(const QImage& image, const QRect& logical) {
    for (int y = logical.top(); y <= logical.bottom(); ++y) {
        for (int x = logical.left(); x <= logical.right(); ++x) {
            const QRgb corner = image.pixel(2 * x, 2 * y);
            if (image.pixel(2 * x + 1, 2 * y) != corner ||
                image.pixel(2 * x, 2 * y + 1) != corner ||
                image.pixel(2 * x + 1, 2 * y + 1) != corner) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void HighDpiTest::init() {
    QVERIFY(window_.open());
    QCOMPARE(form().devicePixelRatio(), Ratio);
}

void HighDpiTest::cleanup() {
    window_.close();
}

void HighDpiTest::windowKeepsItsLogicalSize() {
    QCOMPARE(form().centralWidget()->size(), QSize(725, 499));
    QCOMPARE(grab(form().centralWidget()).size(), QSize(1450, 998));
    QCOMPARE(grab(probe().pie()).size(), probe().pie()->size() * Ratio);
}

void HighDpiTest::bubblesAreDrawnAtDeviceResolution() {
    // One agent far above the rest, so that its bubble stands alone on white.
    probe().wealth().fill(wealth::InitialWealth);
    probe().wealth()[LoneAgent] = 300;
    probe().refresh();
    probe().pages()->setCurrentIndex(0);
    BubbleChart* chart = probe().bubbles();
    const QImage image = grab(chart);
    QCOMPARE(image.size(), chart->size() * Ratio);

    const QRect plot = chart->plotArea();
    const AxisRange vertical = chart->verticalAxis();
    QCOMPARE(vertical, (AxisRange{98, 302}));
    const QPointF centre(plot.left() + LoneAgent * (plot.width() - 1) / 999.0,
                         plot.top() + (vertical.maximum - 300) * (plot.height() - 1) /
                                          (vertical.maximum - vertical.minimum));
    const int radius = bubbleRadiusPixels(*chart);
    QVERIFY(radius >= 3);

    // The radius of r logical pixels is 2r device pixels, 2r - 2 of them fill and two outline.
    const QColor fill = chart->series().colour(LoneAgent);
    const QPoint middle = device(centre);
    QCOMPARE(image.pixelColor(middle), fill);
    const QPoint left = middle - QPoint(runLength(image, middle, {-1, 0}), 0);
    const QPoint right = middle + QPoint(runLength(image, middle, {1, 0}), 0);
    const QPoint below = middle + QPoint(0, runLength(image, middle, {0, 1}));
    QCOMPARE(right.x() - left.x() - 1, 2 * (2 * radius - 2) + 1);
    for (const auto& [edge, outwards] :
         {std::pair(left, QPoint(-1, 0)), {right, QPoint(1, 0)}, {below, QPoint(0, 1)}}) {
        QCOMPARE(image.pixelColor(edge), Black);
        QCOMPARE(runLength(image, edge, outwards), 2);
        QVERIFY(isPlotBackground(image.pixelColor(edge + 2 * outwards)));
    }
    QCOMPARE(below.y() - middle.y(), 2 * radius - 1);

    // The vertical axis is a line one logical pixel wide, beside white plot half way up.
    const int y = device(QPointF(0, plot.center().y())).y();
    QCOMPARE(image.pixelColor(2 * (plot.left() - 1), y), Black);
    QCOMPARE(image.pixelColor(2 * (plot.left() - 1) + 1, y), Black);
    QVERIFY(isPlotBackground(image.pixelColor(2 * plot.left(), y)));
}

void HighDpiTest::pieIsDrawnAtDeviceResolution() {
    PieChart* chart = probe().pie();
    const QImage image = grab(chart);
    const PieLayout layout = chart->layout();
    for (int band = 0; band < wealth::BandCount; ++band) {
        QCOMPARE(image.pixelColor(device(facePoint(layout, 36 * band + 18))), paletteColour(band));
    }

    // Straight up from a point of the face just right of the top, clear of the mark's connector:
    // the rim's outline is one logical pixel, two device pixels, thick.
    const QPoint face = device(layout.centre + QPointF(3, -layout.radiusY / 2));
    const QPoint rim = face - QPoint(0, runLength(image, face, {0, -1}));
    QCOMPARE(image.pixelColor(rim), Black);
    QCOMPARE(runLength(image, rim, {0, -1}), 2);

    // Its slanted edges are drawn at device resolution, not scaled up from logical pixels.
    const QRectF solid(layout.centre - QPointF(layout.radiusX, layout.radiusY),
                       QSizeF(2 * layout.radiusX, 2 * layout.radiusY + layout.depth));
    QVERIFY(hasDetailFinerThanLogicalPixels(image, solid.toRect()));
}

void HighDpiTest::zoomNeedsMoreThanEightLogicalPixels_data() {
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("9 across, 9 down") << QPoint(9, 9) << true;
    QTest::newRow("8 across, 40 down") << QPoint(8, 40) << false;
}

void HighDpiTest::zoomNeedsMoreThanEightLogicalPixels() {
    QFETCH(QPoint, offset);
    QFETCH(bool, zooms);
    probe().pages()->setCurrentIndex(0);
    BubbleChart* chart = probe().bubbles();
    chart->grab();
    const QPoint start = chart->plotArea().center();
    drag(chart, Qt::LeftButton, start, start + offset);
    QCOMPARE(chart->isUserRange(), zooms);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", "2");
    }
    QApplication application(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_high_dpi.moc"
