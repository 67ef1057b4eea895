/*
 * Drives a real BubbleChart with data and mouse input and checks both the axis ranges it reports
 * and the pixels it paints. Each test builds its own chart, so nothing carries over between them.
 * The usual order is to fill the series, paint, act, paint again and then compare, because the
 * plot and its ranges are read as they stand after a paint. Expected ranges come from dataAt,
 * which works from the axes and the plot rectangle, independently of the chart's own zoom and pan
 * code.
 */
#include <QTest>
#include <array>
#include <memory>

#include "charts/bubble/bubble_chart.h"
#include "support/bubble_radius.h"
#include "support/mouse.h"

Q_DECLARE_METATYPE(AxisRange)

namespace {

// The different moduli give every index below 1000 a colour of its own, and none is white. Index 0
// comes out black, the colour of the outlines, so tests that search for a fill by colour use index
// 1 or higher.
QColor bubbleColour(int index) {
    return QColor(index % 251, (index * 7) % 253, (index * 13) % 254);
}

// Agent i's bubble at height `heights(i)`, radius 2, as the window fills the chart.
std::unique_ptr<BubbleChart> makeChart(int count, const std::function<double(int)>& heights) {
    auto chart = std::make_unique<BubbleChart>();
    chart->resize(725, 470);
    chart->setTitle({"step"});
    BubbleSeries& series = chart->series();
    series.beginUpdate();
    for (int i = 0; i < count; ++i) {
        series.addBubble(i, heights(i), 2.0, bubbleColour(i));
    }
    series.endUpdate();
    return chart;
}

std::unique_ptr<BubbleChart> startChart() {
    // Every bubble stands at 100 with radius 2, which makes the automatic axes 0 to 999 across and
    // 98 to 102 up.
    return makeChart(1000, [](int) { return 100.0; });
}

// Heights spread evenly from `lowest` for the first bubble to `highest` for the last.
void setHeights(BubbleChart& chart, double lowest, double highest) {
    BubbleSeries& series = chart.series();
    series.beginUpdate();
    for (int i = 0; i < series.count(); ++i) {
        // Needs at least two bubbles, as the divisor is the count less one. With 1000 bubbles from
        // 0 to 300 the last gets 300 * 999 / 999, exactly the highest.
        series.setY(i, lowest + (highest - lowest) * i / (series.count() - 1));
    }
    series.endUpdate();
}

QImage paint(BubbleChart& chart) {
    // grab() renders the widget even while it is hidden. RGB32 pixels are opaque, so they can be
    // compared directly with qRgb() values.
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The data under a pixel, worked out from the axis ranges and the plot rectangle alone.
QPointF dataAt(const BubbleChart& chart, QPoint pixel) {
    const QRect plot = chart.plotArea();
    const AxisRange x = chart.horizontalAxis();
    const AxisRange y = chart.verticalAxis();
    // The first column stands for the minimum and the last for the maximum, hence the divisors of
    // width - 1 and height - 1; rows count downwards, so y starts from the maximum. A pixel
    // outside the plot is extrapolated rather than clamped.
    return {x.minimum + (pixel.x() - plot.left()) * x.span() / (plot.width() - 1),
            y.maximum - (pixel.y() - plot.top()) * y.span() / (plot.height() - 1)};
}

// White, or the light grey of a grid line.
bool isBackground(QRgb pixel) {
    // A bubble's black outline is neutral too, so the lower limit of 200 is what tells it from the
    // background.
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 200;
}

// Equal but for the rounding of two ways to work the same sum.
bool near(AxisRange actual, AxisRange expected) {
    // This lambda hides the outer function and compares single numbers. The tolerance is relative
    // with a floor of 1: about 1e-6 for 999, and 1e-9 for values near 0.
    const auto near = [](double a, double b) {
        return qAbs(a - b) <= 1e-9 * std::max({1.0, qAbs(a), qAbs(b)});
    };
    return near(actual.minimum, expected.minimum) && near(actual.maximum, expected.maximum);
}

// Seventeen significant digits tell any two doubles apart, so a failure just over the tolerance
// still shows in the message.
QByteArray text(AxisRange actual, AxisRange expected) {
    return QStringLiteral("%1 .. %2, expected %3 .. %4")
        .arg(actual.minimum, 0, 'g', 17)
        .arg(actual.maximum, 0, 'g', 17)
        .arg(expected.minimum, 0, 'g', 17)
        .arg(expected.maximum, 0, 'g', 17)
        .toUtf8();
}

// A macro, not a function, so that a failure returns from the test itself and is reported at the
// test's line.
#define VERIFY_NEAR(actual, expected) \
    QVERIFY2(near(actual, expected), text(actual, expected).constData())

// The drag tests start with this, so that the plot area and the axes are settled before they
// compute positions from them.
void showAndPaint(BubbleChart& chart) {
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    paint(chart);
}

}  // namespace

class BubbleChartTest : public QObject {
    Q_OBJECT

private slots:
    void startStateIsOneRowOfCirclesFillingThePlot();
    void bubblesShowOnWhiteWhereTheyAreSparse();
    void eachBubbleHasTheRadiusOfItsOwn();
    void verticalAxisKeepsTheExtremesOfTheFirstPaint_data();
    void verticalAxisKeepsTheExtremesOfTheFirstPaint();
    void leftDragZoomsBeyondEightPixels_data();
    void leftDragZoomsBeyondEightPixels();
    void zoomDragEndingOutsideZoomsToThePartInside_data();
    void zoomDragEndingOutsideZoomsToThePartInside();
    void leftwardDragRestores_data();
    void leftwardDragRestores();
    void rightDragPansAndHoldsTheRange();
    void rubberBandOutlinesTheDrag();
    void tooSmallForAPlotShowsItsFaceAlone();
};

void BubbleChartTest::startStateIsOneRowOfCirclesFillingThePlot() {
    auto chart = startChart();
    const QImage image = paint(*chart);
    const QRect plot = chart->plotArea();
    QCOMPARE(chart->horizontalAxis(), (AxisRange{0, 999}));
    QCOMPARE(chart->verticalAxis(), (AxisRange{98, 102}));
    QVERIFY(!chart->isUserRange());
    const int radius = bubbleRadiusPixels(*chart);
    // Radius 2 on a span of 4 is half the plot's height; the half pixel allows for rounding to a
    // whole radius.
    QVERIFY2(qAbs(radius - plot.height() / 2.0) <= 0.5, qPrintable(QString::number(radius)));

    // The last bubble is on top, centred on the right edge: its fill reaches `radius` pixels in,
    // then its outline.
    const QRgb last = bubbleColour(999).rgb();
    const int middle = plot.center().y();
    int filled = 0;
    // The count starts on the centre column itself, so offsets 0 to radius - 1 are fill and offset
    // radius is the outline.
    while (image.pixel(plot.right() - filled, middle) == last) {
        ++filled;
    }
    QCOMPARE(filled, radius);
    QCOMPARE(image.pixel(plot.right() - filled, middle), qRgb(0, 0, 0));
    // The same circle touches the plot's top edge in its centre column, where its outline shows.
    QCOMPARE(image.pixel(plot.right(), plot.top()), qRgb(0, 0, 0));

    // A thousand centres on fewer than 725 columns lie less than a pixel apart, and each circle is
    // as tall as the plot, so even the corners are covered.
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            QVERIFY2(image.pixel(x, y) != qRgb(255, 255, 255), "the row of circles fills the plot");
        }
    }
    // The column just left of the plot holds the black axis line, and a pixel in the outer margin
    // shows the widget's face.
    QCOMPARE(image.pixel(plot.left() - 1, middle), qRgb(0, 0, 0));
    QCOMPARE(QColor(image.pixel(2, 2)), chart->palette().color(QPalette::Button));
}

void BubbleChartTest::bubblesShowOnWhiteWhereTheyAreSparse() {
    auto chart = makeChart(3, [](int i) { return 20.0 + 30 * i; });
    const QImage image = paint(*chart);
    const QRect plot = chart->plotArea();
    QCOMPARE(chart->horizontalAxis(), (AxisRange{0, 2}));
    // The heights are 20, 50 and 80; the radius of 2 widens them to 18 and 82, a span of 64.
    QCOMPARE(chart->verticalAxis(), (AxisRange{18, 82}));
    // Two units of the 64, in pixels: a plot of 410 rows would give 2 * 409 / 64 = 12.8, rounded
    // to 13.
    const int radius = qRound(2 * (plot.height() - 1) / 64.0);

    // The middle bubble at (1, 50): a square of fill 2r - 1 wide around the plot's centre,
    // outlined in black.
    QRect fill;
    int white = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            white += pixel == qRgb(255, 255, 255);
            if (pixel == bubbleColour(1).rgb()) {
                // Uniting single pixels builds the bounding box of everything painted in this
                // colour.
                fill |= QRect(x, y, 1, 1);
            }
        }
    }
    // The outline lies r pixels from the centre on either side, leaving r - 1 pixels of fill each
    // way plus the centre: 25 for a radius of 13.
    QCOMPARE(fill.size(), QSize(2 * radius - 1, 2 * radius - 1));
    // A plot with an even number of columns or rows has no middle pixel, so the centre may be off
    // by one.
    QVERIFY(qAbs(fill.center().x() - (plot.left() + plot.right()) / 2.0) <= 1);
    QVERIFY(qAbs(fill.center().y() - (plot.top() + plot.bottom()) / 2.0) <= 1);
    QCOMPARE(image.pixel(fill.center().x(), fill.top() - 1), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(fill.left() - 1, fill.center().y()), qRgb(0, 0, 0));
    QVERIFY(white > plot.width() * plot.height() / 2);
}

void BubbleChartTest::eachBubbleHasTheRadiusOfItsOwn() {
    const std::array<double, 4> radii{2, 4, 1, 3};
    auto chart = std::make_unique<BubbleChart>();
    chart->resize(725, 470);
    BubbleSeries& series = chart->series();
    for (int i = 0; i < int(radii.size()); ++i) {
        // The colour index is shifted by one because index 0 would be as black as the outlines and
        // the fill could not be told from them.
        series.addBubble(i, 20.0 + 30 * i, radii[std::size_t(i)], bubbleColour(i + 1));
    }
    const QImage image = paint(*chart);
    const QRect plot = chart->plotArea();
    // Taken from the axis as painted. The bubbles reach from 20 - 2 = 18 to 110 + 3 = 113, so the
    // span is 95.
    const double pixelsPerUnit = (plot.height() - 1) / chart->verticalAxis().span();
    for (int i = 0; i < int(radii.size()); ++i) {
        QRect fill;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = plot.left(); x <= plot.right(); ++x) {
                if (image.pixel(x, y) == bubbleColour(i + 1).rgb()) {
                    fill |= QRect(x, y, 1, 1);
                }
            }
        }
        // The end bubbles stand on the plot's left and right edges, cut in half.
        const int radius = qRound(radii[std::size_t(i)] * pixelsPerUnit);
        // Only the height is compared: a bubble centred on an edge keeps its full height in the
        // edge column but loses half its width.
        QCOMPARE(fill.height(), 2 * radius - 1);
    }
}

void BubbleChartTest::verticalAxisKeepsTheExtremesOfTheFirstPaint_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<AxisRange>("unpainted");
    QTest::addColumn<AxisRange>("firstPainted");
    QTest::addColumn<AxisRange>("later");
    QTest::addColumn<AxisRange>("axis");
    // Shown, the chart works toward its next picture as soon as its heights change.
    for (const bool shown : {false, true}) {
        const char* where = shown ? "shown" : "hidden";
        // The 0 to 300 spread is replaced before any paint and must leave no trace: the axis is 90
        // - 2 to 110 + 2.
        QTest::addRow("%s: nothing is recorded before the first paint", where)
            << shown << AxisRange{0, 300} << AxisRange{100, 100} << AxisRange{90, 110}
            << AxisRange{88, 112};
        QTest::addRow("%s: first paint at 100s, then spread", where)
            << shown << AxisRange{100, 100} << AxisRange{100, 100} << AxisRange{3, 250}
            << AxisRange{1, 252};
        // The first paint's extremes are kept as bare heights, without the radius. The later
        // bubbles span 88 to 112, inside them, so the axis is 0 to 300 and not -2 to 302.
        QTest::addRow("%s: first paint after spread, never shrinking inside it", where)
            << shown << AxisRange{100, 100} << AxisRange{0, 300} << AxisRange{90, 110}
            << AxisRange{0, 300};
    }
}

void BubbleChartTest::verticalAxisKeepsTheExtremesOfTheFirstPaint() {
    QFETCH(bool, shown);
    QFETCH(AxisRange, unpainted);
    QFETCH(AxisRange, firstPainted);
    QFETCH(AxisRange, later);
    QFETCH(AxisRange, axis);
    auto chart = startChart();
    if (shown) {
        chart->show();
    }
    const auto changeHeights = [&chart](AxisRange heights) {
        setHeights(*chart, heights.minimum, heights.maximum);
        // Delivers the calls queued for the chart without running an event loop, so work a shown
        // chart has posted to itself on a change of heights happens before the next step.
        QCoreApplication::sendPostedEvents(chart.get(), QEvent::MetaCall);
    };
    changeHeights(unpainted);
    changeHeights(firstPainted);
    paint(*chart);
    changeHeights(later);
    paint(*chart);
    QCOMPARE(chart->verticalAxis(), axis);
    QCOMPARE(chart->horizontalAxis(), (AxisRange{0, 999}));
}

void BubbleChartTest::leftDragZoomsBeyondEightPixels_data() {
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("zooms");
    // A zoom needs more than 8 pixels in both directions. It must go to the right, but may go up
    // or down.
    QTest::newRow("9 down and right zooms") << QPoint(9, 9) << true;
    QTest::newRow("9 up and right zooms") << QPoint(9, -9) << true;
    QTest::newRow("a large drag zooms") << QPoint(200, 150) << true;
    QTest::newRow("8 across does nothing") << QPoint(8, 40) << false;
    QTest::newRow("8 down does nothing") << QPoint(40, 8) << false;
    QTest::newRow("8 up does nothing") << QPoint(40, -8) << false;
    QTest::newRow("a click does nothing") << QPoint(0, 0) << false;
}

void BubbleChartTest::leftDragZoomsBeyondEightPixels() {
    QFETCH(QPoint, move);
    QFETCH(bool, zooms);
    auto chart = makeChart(1000, [](int i) { return i % 300; });
    showAndPaint(*chart);
    const AxisRange horizontal = chart->horizontalAxis();
    const AxisRange vertical = chart->verticalAxis();
    // Starting 100 pixels up and left of the centre keeps even the 200 by 150 drag inside the
    // plot.
    const QPoint from = chart->plotArea().center() - QPoint(100, 100);
    // Both corners are turned into data before the drag, since a zoom changes the very ranges
    // dataAt works from.
    const QPointF start = dataAt(*chart, from);
    const QPointF end = dataAt(*chart, from + move);

    drag(chart.get(), Qt::LeftButton, from, from + move);
    paint(*chart);
    QCOMPARE(chart->isUserRange(), zooms);
    if (zooms) {
        VERIFY_NEAR(chart->horizontalAxis(), (AxisRange{start.x(), end.x()}));
        // An upward drag ends at a higher value than it began, so the two are put in order;
        // across, every zooming row moves right and needs no ordering.
        VERIFY_NEAR(chart->verticalAxis(),
                    (AxisRange{std::min(start.y(), end.y()), std::max(start.y(), end.y())}));
    } else {
        // Ranges that were not touched must match exactly, so no tolerance is given here.
        QCOMPARE(chart->horizontalAxis(), horizontal);
        QCOMPARE(chart->verticalAxis(), vertical);
    }
}

void BubbleChartTest::zoomDragEndingOutsideZoomsToThePartInside_data() {
    QTest::addColumn<QPoint>("beyond");
    QTest::newRow("below and right of the plot") << QPoint(150, 120);
    QTest::newRow("right of the plot") << QPoint(150, 0);
    QTest::newRow("below the plot") << QPoint(0, 120);
}

void BubbleChartTest::zoomDragEndingOutsideZoomsToThePartInside() {
    QFETCH(QPoint, beyond);
    auto chart = makeChart(1000, [](int i) { return i % 300; });
    showAndPaint(*chart);
    const QRect plot = chart->plotArea();
    const QPoint from = plot.center();
    // In a direction with an overshoot the drag ends that far past the plot's edge, otherwise 100
    // pixels past the centre. The row (150, 0) thus ends 150 columns right of the plot and 100
    // rows below its centre.
    const QPoint to = QPoint(beyond.x() > 0 ? plot.right() : plot.center().x() + 100,
                             beyond.y() > 0 ? plot.bottom() : plot.center().y() + 100) +
                      beyond;
    const QPointF start = dataAt(*chart, from);
    const QPointF end = dataAt(*chart, to);

    drag(chart.get(), Qt::LeftButton, from, to);
    paint(*chart);
    QVERIFY(chart->isUserRange());
    // The automatic axes run from 0 to 999 across and from -2 to 301 up; the zoom stops at the
    // plot's right and bottom edges.
    VERIFY_NEAR(chart->horizontalAxis(), (AxisRange{start.x(), beyond.x() > 0 ? 999 : end.x()}));
    // The drag goes downwards, so its start gives the upper end of the range, and the lower end is
    // either the axis minimum or the drag's last row.
    VERIFY_NEAR(chart->verticalAxis(), (AxisRange{beyond.y() > 0 ? -2 : end.y(), start.y()}));
}

void BubbleChartTest::leftwardDragRestores_data() {
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("restores");
    QTest::newRow("9 down and left restores") << QPoint(-9, 9) << true;
    QTest::newRow("9 up and left restores") << QPoint(-9, -9) << true;
    // The same limit as for zooming applies: here one direction is well past 8 pixels while the
    // other is exactly 8, so the drag has no effect.
    QTest::newRow("8 to the left keeps the zoom") << QPoint(-8, 30) << false;
    QTest::newRow("8 down keeps the zoom") << QPoint(-30, 8) << false;
}

void BubbleChartTest::leftwardDragRestores() {
    QFETCH(QPoint, move);
    QFETCH(bool, restores);
    auto chart = makeChart(1000, [](int i) { return i % 300; });
    showAndPaint(*chart);
    const AxisRange automatic = chart->verticalAxis();
    const QPoint centre = chart->plotArea().center();
    drag(chart.get(), Qt::LeftButton, centre - QPoint(50, 50), centre + QPoint(50, 50));
    paint(*chart);
    QVERIFY(chart->isUserRange());
    const AxisRange zoomed = chart->verticalAxis();

    // New heights under a zoom must not move the axis. They also make the restored range differ
    // from the one before the zoom.
    setHeights(*chart, 0, 400);
    paint(*chart);
    QCOMPARE(chart->verticalAxis(), zoomed);
    drag(chart.get(), Qt::LeftButton, centre, centre + move);
    paint(*chart);
    QCOMPARE(chart->isUserRange(), !restores);
    // Restoring fits the present heights of 0 to 400, widened by the radius, rather than going
    // back to the earlier -2 to 301.
    QCOMPARE(chart->verticalAxis(), (restores ? AxisRange{-2, 402} : zoomed));
    // Makes sure the zoom really changed the range, without which the comparisons above would show
    // little.
    QVERIFY(automatic != zoomed);
}

void BubbleChartTest::rightDragPansAndHoldsTheRange() {
    auto chart = startChart();
    showAndPaint(*chart);
    const QRect plot = chart->plotArea();
    const QPoint from = plot.center();
    // The data covered by one pixel of travel: 999 units over the columns and 4 over the rows,
    // each less one.
    const QPointF perPixel(999.0 / (plot.width() - 1), 4.0 / (plot.height() - 1));

    drag(chart.get(), Qt::RightButton, from, from + QPoint(30, 40));
    const QImage image = paint(*chart);
    QVERIFY(chart->isUserRange());
    // Dragging the picture right brings smaller values into view, and dragging it down brings
    // larger ones, so the signs differ. On 674 columns, 30 pixels would shift the range by 30 *
    // 999 / 673, about 44.5, with its span unchanged.
    const AxisRange horizontal{-30 * perPixel.x(), 999 - 30 * perPixel.x()};
    const AxisRange vertical{98 + 40 * perPixel.y(), 102 + 40 * perPixel.y()};
    VERIFY_NEAR(chart->horizontalAxis(), horizontal);
    VERIFY_NEAR(chart->verticalAxis(), vertical);
    // The row of circles moved down and right, baring the top left of the plot.
    QVERIFY(isBackground(image.pixel(plot.left() + 10, plot.top() + 10)));

    // A pan holds the range as a zoom does: the wider heights set next must not refit the axis.
    const AxisRange panned = chart->verticalAxis();
    setHeights(*chart, 0, 300);
    paint(*chart);
    QCOMPARE(chart->verticalAxis(), panned);
}

void BubbleChartTest::rubberBandOutlinesTheDrag() {
    auto chart = makeChart(3, [](int i) { return 20.0 + 30 * i; });
    showAndPaint(*chart);
    const QPoint from = chart->plotArea().topLeft() + QPoint(20, 20);
    const QPoint to = from + QPoint(60, 40);
    // Press and move without a release, so that the picture is taken while the drag is still going
    // on.
    QTest::mousePress(chart.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(chart.get(), to);
    const QImage dragging = paint(*chart);
    for (const QPoint& corner : {from, to, QPoint(from.x(), to.y()), QPoint(to.x(), from.y())}) {
        QCOMPARE(dragging.pixel(corner), qRgb(0, 0, 0));
    }
    // The band is an outline alone. This corner of the plot is clear of the three bubbles, so its
    // middle shows white or a grid line.
    QVERIFY(isBackground(dragging.pixel((from + to) / 2)));
    QTest::mouseRelease(chart.get(), Qt::LeftButton, {}, to);
    // The 60 by 40 drag is past the limit both ways, so letting go completes the zoom.
    QVERIFY(chart->isUserRange());
}

// Smaller than its axes' margins, the chart has no plot: its face, and no bubble on it.
void BubbleChartTest::tooSmallForAPlotShowsItsFaceAlone() {
    auto chart = startChart();
    chart->resize(24, 24);
    const QImage image = paint(*chart);
    QVERIFY(chart->plotArea().isEmpty());
    const QRgb face = chart->palette().color(QPalette::Button).rgb();
    const QRgb front = bubbleColour(999).rgb();
    int faces = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The last bubble is painted on top of the others, so its colour would be the
            // likeliest to show if bubbles were drawn without a plot.
            QVERIFY(image.pixel(x, y) != front);
            faces += image.pixel(x, y) == face;
        }
    }
    // A missing bubble colour alone would also fit a blank picture, so at least half of the pixels
    // must be the face.
    QVERIFY2(faces >= image.width() * image.height() / 2, qPrintable(QString::number(faces)));
}

// Widgets need an application object, which this macro creates before running the tests.
QTEST_MAIN(BubbleChartTest)
#include "tst_bubble_chart.moc"
