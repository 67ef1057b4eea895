/*
 * Paints a PieChart into images and reads pixels back at places worked out from the chart's own
 * layout. A test starts from the ten equal slices init() sets up, may replace them through
 * rebuild(), paints, and then asks for layout(). That order matters, because the layout keeps
 * describing the last painted frame until the next paint. Colours are compared exactly, so sample
 * points are kept away from outlines and cuts unless these are what is being tested.
 */
#include <QPainter>
#include <QTest>
#include <cmath>
#include <numbers>

#include "charts/common/value_format.h"
#include "charts/common/palette.h"
#include "charts/pie/pie_chart.h"
#include "support/pie_points.h"
#include "support/texts.h"

namespace {
const QSize ChartSize(725, 470);

// Replaces the whole series inside one beginUpdate and endUpdate pair. Labels go by position, so
// the value at index n gets bandLabel(n) whatever its size.
void rebuild(PieSeries& series, const QList<double>& values) {
    series.beginUpdate();
    series.clear();
    for (int index = 0; index < values.size(); ++index) {
        series.addSlice(values[index], bandLabel(index));
    }
    series.endUpdate();
}

// A point on the face at the slice's mid angle, the given share of the way out to the rim.
QPoint facePoint(const PieLayout& pie, const PieSliceGeometry& slice, double share) {
    // A slice starting at 36 degrees and spanning 36 is sampled at 54, as far as possible from
    // both its cuts.
    return facePoint(pie, slice.startAngle + slice.spanAngle / 2, share);
}

// Counts the pixels of colour strictly inside the face ellipse, away from its outlines.
int pixelsOnFace(const QImage& image, const PieLayout& pie, const QColor& colour) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Dividing by the radii turns the rim into a circle of radius 1, so the limit of 0.9
            // on the squared distance is about 0.95 of the way out. With radiusX 200, a pixel 189
            // across on the middle row counts (0.893) and one 190 across does not (0.9025). Layout
            // coordinates serve directly as pixel indexes, so one layout unit has to be one image
            // pixel.
            const double across = (x - pie.centre.x()) / pie.radiusX;
            const double down = (y - pie.centre.y()) / pie.radiusY;
            if (across * across + down * down < 0.9 && image.pixelColor(x, y) == colour) {
                ++found;
            }
        }
    }
    return found;
}
}  // namespace

class PieChartTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void faceShowsEachSliceInItsColour_data();
    void faceShowsEachSliceInItsColour();
    void frontBandShowsTheDarkerShade_data();
    void frontBandShowsTheDarkerShade();
    void legendBoxesShowTheSliceColours();
    void rebuiltZeroSlicesLeaveTheFaceButKeepTheirLegendRow_data();
    void rebuiltZeroSlicesLeaveTheFaceButKeepTheirLegendRow();
    void cutsBetweenSlicesAreOutlined_data();
    void cutsBetweenSlicesAreOutlined();
    void connectorsRunFromTheRimToTheirMarks_data();
    void connectorsRunFromTheRimToTheirMarks();
    void legendAndMarksShowNewLabels_data();
    void legendAndMarksShowNewLabels();
    void changingTheSeriesWaitsForARepaintRequest();
    void anySizePaints_data();
    void anySizePaints();

private:
    // Made by init() and destroyed by cleanup(), which QTest runs around each data row, so no row
    // sees another's series or painted frame.
    std::unique_ptr<PieChart> chart_;
};

void PieChartTest::init() {
    chart_ = std::make_unique<PieChart>();
    chart_->resize(ChartSize);
    chart_->setTitle({QStringLiteral("step")});
    // Ten values of 100 give slices of 36 degrees, the first starting at 0; the tests that do not
    // rebuild the series rely on this.
    rebuild(chart_->series(), QList<double>(10, 100.0));
}

void PieChartTest::cleanup() {
    chart_.reset();
}

void PieChartTest::faceShowsEachSliceInItsColour_data() {
    QTest::addColumn<int>("slice");
    for (int slice = 0; slice < 10; ++slice) {
        QTest::addRow("%s", qPrintable(bandLabel(slice))) << slice;
    }
}

void PieChartTest::faceShowsEachSliceInItsColour() {
    QFETCH(int, slice);
    const QImage image = chart_->grab().toImage();
    const PieLayout pie = chart_->layout();
    const QPoint point = facePoint(pie, pie.slices[std::size_t(slice)], 0.5);
    QCOMPARE(image.pixelColor(point), paletteColour(slice));
}

void PieChartTest::frontBandShowsTheDarkerShade_data() {
    QTest::addColumn<int>("slice");
    // Slices 5 to 9 span 180 to 360 degrees, the front half.
    for (int slice = 5; slice < 10; ++slice) {
        QTest::addRow("%s", qPrintable(bandLabel(slice))) << slice;
    }
}

void PieChartTest::frontBandShowsTheDarkerShade() {
    QFETCH(int, slice);
    const QImage image = chart_->grab().toImage();
    const PieLayout pie = chart_->layout();
    const QPoint rim = facePoint(pie, pie.slices[std::size_t(slice)], 1);
    // Widget y grows downwards, so from a rim point in the front half half the depth down is the
    // middle of the band, while a few pixels up is the face again. Checking both shows that the
    // darker shade stays within the band.
    const QPoint inBand = rim + QPoint(0, int(std::lround(pie.depth / 2)));
    QCOMPARE(image.pixelColor(inBand), rimShade(paletteColour(slice)));
    QCOMPARE(image.pixelColor(rim - QPoint(0, 5)), paletteColour(slice));
}

void PieChartTest::legendBoxesShowTheSliceColours() {
    const QImage image = chart_->grab().toImage();
    const PieLayout pie = chart_->layout();
    // The row count is checked first, since the loop indexes ten rows.
    QCOMPARE(int(pie.legend.rows.size()), 10);
    for (int index = 0; index < 10; ++index) {
        const LegendRow& row = pie.legend.rows[std::size_t(index)];
        QCOMPARE(image.pixelColor(row.box.center()), paletteColour(index));
        // The box's corner pixel belongs to its black outline, its centre to the fill.
        QCOMPARE(image.pixelColor(row.box.topLeft()), QColor(Qt::black));
        QCOMPARE(row.valueText, QStringLiteral("100"));
        QCOMPARE(row.labelText, bandLabel(index));
    }
}

void PieChartTest::rebuiltZeroSlicesLeaveTheFaceButKeepTheirLegendRow_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("two halves among zeros") << QList<double>{0, 500, 500, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("all zero") << QList<double>(10, 0.0);
    QTest::newRow("only the last") << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1000};
}

void PieChartTest::rebuiltZeroSlicesLeaveTheFaceButKeepTheirLegendRow() {
    QFETCH(QList<double>, values);
    // This frame shows all ten colours. If the chart carried anything over from it, a slice that
    // is now zero would still have pixels on the face.
    chart_->grab();
    rebuild(chart_->series(), values);
    const QImage image = chart_->grab().toImage();
    const PieLayout pie = chart_->layout();
    for (int index = 0; index < 10; ++index) {
        const LegendRow& row = pie.legend.rows[std::size_t(index)];
        const bool zero = values[index] == 0;
        QCOMPARE(row.valueText, zero ? QStringLiteral("0") : formatValue(values[index]));
        QCOMPARE(image.pixelColor(row.box.center()), paletteColour(index));
        // A zero slice keeps its mark as well as its legend row; only its share of the face goes.
        QVERIFY(!pie.slices[std::size_t(index)].markBox.isEmpty());
        const int onFace = pixelsOnFace(image, pie, paletteColour(index));
        // A zero slice may not leave a single pixel. The others here take half the face or all of
        // it, so 1000 pixels is a low bar that stray matches would still not reach by chance at a
        // cut.
        QVERIFY2(zero ? onFace == 0 : onFace > 1000, qPrintable(bandLabel(index)));
    }
}

void PieChartTest::cutsBetweenSlicesAreOutlined_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("cut");
    // At 36 degrees a slice the cuts fall on multiples of 36: 144 is the fourth after 0, and 162
    // is the middle of the slice that begins there.
    QTest::newRow("ten equal, first cut") << QList<double>(10, 100.0) << 0.0 << true;
    QTest::newRow("ten equal, cut at 144") << QList<double>(10, 100.0) << 144.0 << true;
    QTest::newRow("ten equal, mid slice") << QList<double>(10, 100.0) << 162.0 << false;
    // A slice taking the whole turn begins and ends at the same angle, and no line is expected
    // there.
    QTest::newRow("one full slice has no cut") << QList<double>{1000, 0, 0} << 0.0 << false;
    // 300 of 1000 is 108 degrees; the two zero slices before it do not shift the cut.
    QTest::newRow("cut after zero slices") << QList<double>{0, 0, 300, 700} << 108.0 << true;
}

void PieChartTest::cutsBetweenSlicesAreOutlined() {
    QFETCH(QList<double>, values);
    QFETCH(double, angle);
    QFETCH(bool, cut);
    rebuild(chart_->series(), values);
    const QImage image = chart_->grab().toImage();
    const PieLayout pie = chart_->layout();
    const double radians = angle * std::numbers::pi / 180;
    // The sine is negated because angles run counter-clockwise while y grows downwards.
    const QPointF along(std::cos(radians) * pie.radiusX, -std::sin(radians) * pie.radiusY);
    int black = 0;
    // Several points along the radius, each with its neighbours, as the line is one pixel wide.
    for (const double share : {0.3, 0.5, 0.7}) {
        const QPoint point = (pie.centre + share * along).toPoint();
        bool found = false;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                found |= image.pixelColor(point + QPoint(dx, dy)) == QColor(Qt::black);
            }
        }
        black += found;
    }
    // Each of the three shares adds at most one, so a cut has to show at all of them and its
    // absence means no black in any of the 27 pixels looked at. A line broken part of the way
    // gives 1 or 2 and fails either way.
    QCOMPARE(black, cut ? 3 : 0);
}

void PieChartTest::connectorsRunFromTheRimToTheirMarks_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("ten equal") << QList<double>(10, 100.0);
    QTest::newRow("after 100 steps") << QList<double>{3, 21, 96, 216, 278, 226, 119, 33, 7, 1};
    QTest::newRow("equilibrium") << QList<double>{412, 233, 150, 96, 51, 30, 17, 7, 3, 1};
}

// Every pixel a one-pixel line between its ends covers is black, but where its mark's box
// covers the line.
void PieChartTest::connectorsRunFromTheRimToTheirMarks() {
    QFETCH(QList<double>, values);
    rebuild(chart_->series(), values);
    const QImage image = chart_->grab().toImage();
    for (const PieSliceGeometry& slice : chart_->layout().slices) {
        // QPainter draws the reference line on a transparent image, so the pixels with any alpha
        // are exactly those Qt's own line drawing covers, with no rounding rule repeated here.
        QImage line(image.size(), QImage::Format_ARGB32_Premultiplied);
        line.fill(Qt::transparent);
        QPainter painter(&line);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(slice.connector);
        painter.end();
        int covered = 0;
        for (int y = 0; y < line.height(); ++y) {
            for (int x = 0; x < line.width(); ++x) {
                if (qAlpha(line.pixel(x, y)) == 0 || slice.markBox.contains(x, y)) {
                    continue;
                }
                ++covered;
                QVERIFY2(image.pixelColor(x, y) == QColor(Qt::black),
                         qPrintable(slice.markText + QStringLiteral(" at %1, %2").arg(x).arg(y)));
            }
        }
        // Without this, a connector lying wholly under its mark's box would pass with nothing
        // compared.
        QVERIFY(covered >= 5);
    }
}

void PieChartTest::legendAndMarksShowNewLabels_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
    QTest::newRow("ratio 1.5") << 1.5;
}

// What the legend and the marks keep from one frame stays only while their labels do: the same
// counts under other labels, painted after the first ones, look as they do painted first.
void PieChartTest::legendAndMarksShowNewLabels() {
    QFETCH(qreal, ratio);
    const QList<double> counts{412, 233, 150, 96, 51, 30, 17, 7, 3, 1};
    // The same labels in reverse keep the legend's size.
    const auto relabel = [&counts](PieSeries& series, bool reversed) {
        series.beginUpdate();
        series.clear();
        for (int band = 0; band < counts.size(); ++band) {
            // With ten counts, reversing gives band 0 the label of band 9. Counts and angles stay
            // the same, so a label left over from the earlier frame is what would make the
            // pictures differ.
            series.addSlice(counts[band], bandLabel(reversed ? 9 - band : band));
        }
        series.endUpdate();
    };
    const auto picture = [ratio](PieChart& chart) {
        QImage image(chart.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        chart.render(&image);
        return image;
    };
    PieChart fresh;
    fresh.resize(ChartSize);
    fresh.setTitle(chart_->title());
    relabel(fresh.series(), true);
    relabel(chart_->series(), false);
    // This picture is thrown away: it is painted so that the chart has already shown the first
    // labels when the next ones arrive.
    picture(*chart_);
    relabel(chart_->series(), true);
    QCOMPARE(picture(*chart_), picture(fresh));
}

void PieChartTest::changingTheSeriesWaitsForARepaintRequest() {
    // Counts paint events on their way to the chart. Returning false lets each one through, so the
    // chart still paints and renews its layout.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    chart_->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
    // Paints caused by showing the window are worked off before the counter is installed, so it
    // starts from a quiet chart.
    QCoreApplication::processEvents();
    chart_->installEventFilter(&counter);

    rebuild(chart_->series(), {1, 2, 3});
    QCoreApplication::processEvents();
    // Events have been processed and still nothing was painted: a changed series does not ask for
    // a repaint by itself.
    QCOMPARE(counter.paints, 0);
    // The layout shown stays until the paint.
    QCOMPARE(int(chart_->layout().slices.size()), 10);

    chart_->update();
    // update() only schedules a paint, so the check waits for the event loop to deliver it.
    QTRY_COMPARE(counter.paints, 1);
    QCOMPARE(int(chart_->layout().slices.size()), 3);
}

void PieChartTest::anySizePaints_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("0x0") << QSize(0, 0);
    QTest::newRow("1x1") << QSize(1, 1);
    QTest::newRow("shorter than the title") << QSize(300, 8);
    QTest::newRow("narrower than the legend") << QSize(40, 300);
    QTest::newRow("4000x3000") << QSize(4000, 3000);
}

void PieChartTest::anySizePaints() {
    QFETCH(QSize, size);
    chart_->resize(size);
    const QImage image = chart_->grab().toImage();
    // For 0x0 the grab gives a null image, whose size is also 0x0, so the same comparison holds.
    QCOMPARE(image.size(), size);
    const PieLayout pie = chart_->layout();
    QVERIFY(std::isfinite(pie.radiusX) && pie.radiusX >= 0);
    // Only the 4000x3000 row is this wide; in the small ones the middle of a slice need not have a
    // pixel of its own.
    if (size.width() > 1000) {
        const QPoint point = facePoint(pie, pie.slices[0], 0.5);
        QCOMPARE(image.pixelColor(point), paletteColour(0));
    }
}

QTEST_MAIN(PieChartTest)
#include "tst_pie_chart.moc"
