#include <QPainter>
#include <QTest>
#include <functional>
#include <numeric>
#include <random>

#include "charts/pie/pie_chart.h"
#include "support/pie_states.h"
#include "support/texts.h"

namespace {

using State = QPair<QString, Counts>;

// Beside the crowded states: cuts on the axes, a slice far thinner than a pixel, and values that
// are not counts, so that the cuts fall anywhere.
QList<State> edgeStates() {
    QList<State> states = CrowdedPieStates;
    states += {
        {"thin bands at the bottom", {745, 1, 1, 1, 1, 1, 1, 1, 1, 247}},
        {"one slice far thinner than a pixel", {1e-9, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"quarters", {250, 0, 250, 0, 250, 0, 250, 0, 0, 0}},
        {"halves", {500, 0, 0, 0, 0, 500, 0, 0, 0, 0}},
    };
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> value(0, 1);
    for (int state = 0; state < 40; ++state) {
        Counts counts;
        for (int band = 0; band < 10; ++band) {
            counts.append(value(generator) < 0.2 ? 0 : value(generator));
        }
        states.append({QStringLiteral("random %1").arg(state), counts});
    }
    return states;
}

void show(PieChart& chart, const Counts& counts) {
    PieSeries& series = chart.series();
    series.beginUpdate();
    series.clear();
    for (int band = 0; band < counts.size(); ++band) {
        series.addSlice(counts[band], bandLabel(band));
    }
    series.endUpdate();
}

// The pictures of one state, kept from state to state: a 4K picture at ratio 2 takes 130 MB.
struct Pictures {
    explicit Pictures(QSize size, qreal ratio) {
        for (QImage* image : {&painted, &plain, &reference, &connectors}) {
            *image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
            image->setDevicePixelRatio(ratio);
        }
    }

    QImage painted;
    QImage plain;
    QImage reference;
    QImage connectors;
};

void render(PieChart& chart, const QRegion& region, QImage& image) {
    image.fill(Qt::red);
    chart.render(&image, QPoint(), region);
}

// The pie drawn over `image` by a painter from the last paint's geometry: each slice's band, then
// each face, then the outline and cuts. The connectors drawn after them are kept as they were.
void paintOver(const QImage& image, const PieLayout& pie, Pictures& pictures) {
    pictures.connectors.fill(Qt::transparent);
    QPainter lines(&pictures.connectors);
    lines.setPen(QPen(Qt::black, 1));
    for (const auto& slice : pie.slices) {
        lines.drawLine(slice.connector);
    }
    lines.end();

    QImage& painted = pictures.reference;
    std::copy_n(image.constBits(), image.sizeInBytes(), painted.bits());
    QPainter painter(&painted);
    painter.setPen(Qt::NoPen);
    for (const auto& slice : pie.slices) {
        painter.setBrush(slice.rimShade);
        painter.drawPath(pie.bandPath(slice.startAngle, slice.spanAngle));
    }
    for (const auto& slice : pie.slices) {
        painter.setBrush(slice.colour);
        painter.drawPath(pie.facePath(slice.startAngle, slice.spanAngle));
    }
    const QPen pen(Qt::black, 1);
    painter.strokePath(pie.outline, pen);
    painter.strokePath(pie.cuts.path(), pen);
    painter.end();
    for (int y = 0; y < painted.height(); ++y) {
        const auto* mask = reinterpret_cast<const QRgb*>(pictures.connectors.constScanLine(y));
        const auto* before = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(painted.scanLine(y));
        for (int x = 0; x < painted.width(); ++x) {
            if (qAlpha(mask[x]) != 0) {
                line[x] = before[x];
            }
        }
    }
}

int differingPixels(const QImage& one, const QImage& other) {
    int differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(one.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        differing +=
            int(std::inner_product(a, a + one.width(), b, 0, std::plus<>(), std::not_equal_to<>()));
    }
    return differing;
}

}  // namespace

// The pie chart, which keeps the pixels of its outline and cuts, paints what a plain painter paints
// for its paths, at every size from the window's smallest to a 4K screen, at device pixel ratios 1
// and 2, with the cuts of one state stroked from the pixels kept for another.
class PiePixelsTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAsAPlainPainterDoes_data();
    void paintsAsAPlainPainterDoes();
    void marksAndLegendShowNewLabels();
};

void PiePixelsTest::paintsAsAPlainPainterDoes_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QList<State>>("states");
    PieChart labelled;
    show(labelled, Counts(10, 100.0));
    const QSize smallest = labelled.minimumSizeHint();
    const QList<State> run = pieRunStates();
    const auto everyOf = [&run](qsizetype step) {
        QList<State> some;
        for (qsizetype index = 0; index < run.size(); index += step) {
            some.append(run[index]);
        }
        return some;
    };
    const QList<State> edges = edgeStates();
    const QList<State> many = everyOf(3) + edges;
    const QList<State> few = everyOf(60) + edges.mid(0, 13);
    for (const qreal ratio : {1.0, 2.0}) {
        const QByteArray at = " at ratio " + QByteArray::number(ratio);
        QTest::newRow("smallest" + at) << smallest << ratio << many;
        QTest::newRow("725 x 470" + at) << QSize(725, 470) << ratio << many;
        QTest::newRow("1600 x 1200" + at) << QSize(1600, 1200) << ratio << few;
        QTest::newRow("3840 x 2160" + at) << QSize(3840, 2160) << ratio << few;
    }
}

// Each state is painted three ways: by the chart, by the chart with the pixels not to be written
// straight (a repaint that leaves out one pixel), and by a painter filling and stroking the pie's
// paths over the chart's picture. The three pictures are the same.
void PiePixelsTest::paintsAsAPlainPainterDoes() {
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QList<State>, states);
    PieChart chart;
    chart.resize(size);
    chart.setTitle(stepTitle(0));
    const QRegion allButACorner = QRegion(chart.rect()).subtracted(QRect(0, 0, 1, 1));
    Pictures pictures(size, ratio);
    for (const State& state : states) {
        show(chart, state.second);
        render(chart, chart.rect(), pictures.painted);
        render(chart, allButACorner, pictures.plain);
        // The plain repaint left out the top left logical pixel.
        for (int y = 0; y < int(ratio); ++y) {
            for (int x = 0; x < int(ratio); ++x) {
                pictures.plain.setPixel(x, y, pictures.painted.pixel(x, y));
            }
        }
        paintOver(pictures.painted, chart.layout(), pictures);
        QVERIFY2(
            differingPixels(pictures.painted, pictures.plain) == 0,
            qPrintable(state.first + QStringLiteral(": %1 pixels differ from a plain painter")
                                         .arg(differingPixels(pictures.painted, pictures.plain))));
        QVERIFY2(differingPixels(pictures.painted, pictures.reference) == 0,
                 qPrintable(state.first +
                            QStringLiteral(": %1 pixels differ from the paths")
                                .arg(differingPixels(pictures.painted, pictures.reference))));
    }
}

// The marks and the legend's frame, boxes and labels stay from frame to frame, until the series
// shows other labels in the same places.
void PiePixelsTest::marksAndLegendShowNewLabels() {
    PieChart chart;
    chart.resize(725, 470);
    Pictures pictures(chart.size(), 1);
    const QRegion allButACorner = QRegion(chart.rect()).subtracted(QRect(0, 0, 1, 1));
    const Counts counts{412, 233, 150, 96, 51, 30, 17, 7, 3, 1};
    show(chart, counts);
    render(chart, chart.rect(), pictures.painted);
    PieSeries& series = chart.series();
    series.beginUpdate();
    series.clear();
    // The same labels in reverse: the legend keeps its size.
    for (int band = 0; band < counts.size(); ++band) {
        series.addSlice(counts[band], bandLabel(9 - band));
    }
    series.endUpdate();
    render(chart, chart.rect(), pictures.painted);
    render(chart, allButACorner, pictures.plain);
    pictures.plain.setPixel(0, 0, pictures.painted.pixel(0, 0));
    QCOMPARE(differingPixels(pictures.painted, pictures.plain), 0);
}

QTEST_MAIN(PiePixelsTest)
#include "tst_pie_pixels.moc"
