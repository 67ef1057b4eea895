/*
 * Renders the same laid-out pie twice, once through PieSpans::paint and once with plain QPainter
 * path fills, and compares the two images pixel by pixel. Counts become a PieLayout, which is then
 * turned into the solid and the slices that the spans take, while the path fills read the layout
 * directly. Both images start from the same canvas and get the same edge strokes on top, so a
 * difference can only come from the fills. Further tests check when paint must refuse, and that
 * one PieSpans can be reused for different pies, places and sizes.
 */
#include <QPainter>
#include <QTest>
#include <functional>
#include <optional>

#include "charts/common/palette.h"
#include "charts/pie/pie_layout.h"
#include "charts/pie/pie_spans.h"
#include "support/pie_states.h"
#include "support/text_widths.h"
#include "support/texts.h"

namespace {

constexpr QRgb Background = qRgb(212, 208, 200);
// Both images start filled with this, so a pixel written outside the area by only one of the two
// ways of painting counts as a difference.
constexpr QRgb Canary = qRgb(1, 2, 3);
const QSize Area(420, 300);

// Lays the pie out at the origin with a fixed line height and a width function in place of font
// metrics, so the geometry does not depend on the fonts installed.
PieLayout pieOf(const Counts& counts, QSize area = Area) {
    std::vector<PieSlice> slices;
    for (int band = 0; band < counts.size(); ++band) {
        slices.push_back({counts[band], bandLabel(band), paletteColour(band)});
    }
    return layOutPie(QRect(QPoint(), area), 13, sevenPixelsPerCharacter, slices);
}

// Slices with no span are dropped and the rest keep their order, so the result is empty when no
// slice has a positive span. The colours keep their alpha.
std::vector<PieSpans::Slice> spanSlices(const PieLayout& pie) {
    std::vector<PieSpans::Slice> slices;
    for (const auto& slice : pie.slices) {
        if (slice.spanAngle > 0) {
            slices.push_back(
                {slice.startAngle, slice.spanAngle, slice.colour.rgba(), slice.rimShade.rgba()});
        }
    }
    return slices;
}

PieSpans::Solid solidOf(const PieLayout& pie) {
    return {pie.centre, pie.faceRect(), pie.depth};
}

// Room for the area moved by `offset`, at the ratio, filled with a colour nothing paints.
QImage canvas(qreal ratio, QPointF offset, QImage::Format format = QImage::Format_RGB32,
              QSize area = Area) {
    // The extra row and column leave space for a fill that runs too far to show. With offset (2.5,
    // 0.5) the logical size 423.5 x 301.5 rounds to 424 x 302, which at ratio 2 gives 848 x 604
    // pixels.
    QImage image((QSizeF(area) + QSizeF(offset.x(), offset.y()) + QSizeF(1, 1)).toSize() * ratio,
                 format);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so without this fill two untouched regions could
    // differ.
    image.fill(Canary);
    return image;
}

// The outline and the cuts, which cover the pixels where spans and path fills may part.
void strokeEdges(QPainter& painter, const PieLayout& pie) {
    // The width is in logical units, so at ratio 2 the stroke covers two device pixels.
    const QPen pen(Qt::black, 1);
    painter.strokePath(pie.outline, pen);
    painter.strokePath(pie.cuts, pen);
}

QImage pathFills(const PieLayout& pie, qreal ratio, QPointF offset, QSize area = Area,
                 QRgb background = Background) {
    QImage image = canvas(ratio, offset, QImage::Format_RGB32, area);
    QPainter painter(&image);
    painter.translate(offset);
    painter.fillRect(QRect(QPoint(), area), QColor(background));
    // The painter's default pen would outline each path in black.
    painter.setPen(Qt::NoPen);
    // All the bands are painted before the first face, so where a band and a face share pixels the
    // face wins.
    for (const auto& slice : pie.slices) {
        painter.setBrush(slice.rimShade);
        painter.drawPath(pie.bandPath(slice.startAngle, slice.spanAngle));
    }
    for (const auto& slice : pie.slices) {
        painter.setBrush(slice.colour);
        painter.drawPath(pie.facePath(slice.startAngle, slice.spanAngle));
    }
    strokeEdges(painter, pie);
    return image;
}

// Both images must have the same size, as the loops run over the first one's only. Each comparison
// adds 0 or 1.
int differingPixels(const QImage& one, const QImage& other) {
    int differing = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            differing += one.pixel(x, y) != other.pixel(x, y);
        }
    }
    return differing;
}

// Paints the pie through `spans` at the ratio, moved by `offset`, with the outline and the cuts,
// and counts the pixels that differ from the path fills'; none where the spans painted nothing.
std::optional<int> differingFromPathFills(PieSpans& spans, const PieLayout& pie, QSize area,
                                          qreal ratio, QPointF offset,
                                          QRgb background = Background) {
    QImage image = canvas(ratio, offset, QImage::Format_RGB32, area);
    QPainter painter(&image);
    painter.translate(offset);
    // The caller owns `spans`, so whatever it keeps from an earlier paint is still there for this
    // one.
    if (!spans.paint(painter, QRect(QPoint(), area), background, solidOf(pie), spanSlices(pie))) {
        return std::nullopt;
    }
    strokeEdges(painter, pie);
    painter.end();
    return differingPixels(image, pathFills(pie, ratio, offset, area, background));
}

}  // namespace

// The spans paint the background, the bands and the faces as the painter's path fills do, and
// nothing at all where they cannot write the pixels straight.
class PieSpansTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a _data slot first and then runs the slot of the same name once for each row
    // it added.
    void paintsAsThePathFills_data();
    void paintsAsThePathFills();
    void leavesToThePainter_data();
    void leavesToThePainter();
    void paintsAnotherPlaceOrSizeAfterOne();
};

void PieSpansTest::paintsAsThePathFills_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("ratio 1") << 1.0 << QPointF();
    QTest::newRow("ratio 2") << 2.0 << QPointF();
    QTest::newRow("ratio 1, moved by whole pixels") << 1.0 << QPointF(3, 7);
    // Half a logical pixel is a whole device pixel at ratio 2: (2.5, 0.5) becomes (5, 1).
    QTest::newRow("ratio 2, moved by half pixels") << 2.0 << QPointF(2.5, 0.5);
}

void PieSpansTest::paintsAsThePathFills() {
    QFETCH(qreal, ratio);
    QFETCH(QPointF, offset);
    // One object serves all the states of a row, so each paint after the first also meets what the
    // previous pie left in it.
    PieSpans spans;
    for (const auto& [name, counts] : CrowdedPieStates + pieRunStates().mid(0, 200)) {
        const PieLayout pie = pieOf(counts);
        const std::vector<PieSpans::Slice> slices = spanSlices(pie);
        // A pie without slices has nothing to compare.
        if (slices.empty()) {
            continue;
        }
        QImage image = canvas(ratio, offset);
        QPainter painter(&image);
        painter.translate(offset);
        QVERIFY2(spans.paint(painter, QRect(QPoint(), Area), Background, solidOf(pie), slices),
                 qPrintable(name));
        strokeEdges(painter, pie);
        painter.end();
        const int differing = differingPixels(image, pathFills(pie, ratio, offset));
        QVERIFY2(differing == 0,
                 qPrintable(name + QStringLiteral(": %1 pixels differ").arg(differing)));
    }
}

// Each row departs in one respect from a plain case of ratio 1, no offset, RGB32, opaque colours
// and an untouched painter, so a failure names the condition that was missed.
void PieSpansTest::leavesToThePainter_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QRgb>("background");
    QTest::addColumn<int>("sliceAlpha");
    // The stream operator takes the type of its argument as it is and the column needs one exact
    // type, so the lambdas are wrapped explicitly in the rows.
    QTest::addColumn<std::function<void(QPainter&)>>("setUp");
    const auto nothing = [](QPainter&) {};
    const QImage::Format rgb32 = QImage::Format_RGB32;
    QTest::newRow("antialiased") << 1.0 << QPointF() << rgb32 << Background << 255
                                 << std::function<void(QPainter&)>([](QPainter& painter) {
                                        painter.setRenderHint(QPainter::Antialiasing);
                                    });
    // The clip covers the whole area and cuts nothing from it, yet having a clip set is enough for
    // paint to refuse.
    QTest::newRow("clipped") << 1.0 << QPointF() << rgb32 << Background << 255
                             << std::function<void(QPainter&)>([](QPainter& painter) {
                                    painter.setClipRect(QRect(QPoint(), Area));
                                });
    QTest::newRow("translucent background")
        << 1.0 << QPointF() << rgb32 << qRgba(212, 208, 200, 128) << 255
        << std::function<void(QPainter&)>(nothing);
    QTest::newRow("translucent slices") << 1.0 << QPointF() << rgb32 << Background << 254
                                        << std::function<void(QPainter&)>(nothing);
    QTest::newRow("ratio 1.5") << 1.5 << QPointF() << rgb32 << Background << 255
                               << std::function<void(QPainter&)>(nothing);
    // At ratio 1 this offset falls between device pixels, unlike the half-pixel offset at ratio 2
    // that paintsAsThePathFills accepts.
    QTest::newRow("moved by part of a pixel") << 1.0 << QPointF(0.5, 0) << rgb32 << Background
                                              << 255 << std::function<void(QPainter&)>(nothing);
    QTest::newRow("24-bit image") << 1.0 << QPointF() << QImage::Format_RGB888 << Background << 255
                                  << std::function<void(QPainter&)>(nothing);
}

void PieSpansTest::leavesToThePainter() {
    QFETCH(qreal, ratio);
    QFETCH(QPointF, offset);
    QFETCH(QImage::Format, format);
    QFETCH(QRgb, background);
    QFETCH(int, sliceAlpha);
    QFETCH(std::function<void(QPainter&)>, setUp);
    const PieLayout pie = pieOf(CrowdedPieStates[1].second);
    std::vector<PieSpans::Slice> slices = spanSlices(pie);
    for (PieSpans::Slice& slice : slices) {
        // Only the face's alpha changes, and the rim keeps its own. Translucency in the faces
        // alone must be enough for a refusal.
        slice.face = qRgba(qRed(slice.face), qGreen(slice.face), qBlue(slice.face), sliceAlpha);
    }
    QImage image = canvas(ratio, offset, format);
    // A deep copy has its own pixels, so even a direct write into the image's memory cannot change
    // it.
    const QImage before = image.copy();
    QPainter painter(&image);
    painter.translate(offset);
    setUp(painter);
    PieSpans spans;
    QVERIFY(!spans.paint(painter, QRect(QPoint(), Area), background, solidOf(pie), slices));
    painter.end();
    // Returning false is not enough: a paint that wrote some pixels before giving up would fail
    // here.
    QCOMPARE(differingPixels(image, before), 0);
}

// What the spans keep from one paint is of no use to another that is not painted alike.
void PieSpansTest::paintsAnotherPlaceOrSizeAfterOne() {
    struct Paint {
        QSize area;
        qreal ratio;
        QPointF offset;
    };
    // Neighbouring entries change the offset alone, the ratio alone or the size alone, except the
    // fifth, which changes all three. The last entry repeats the first, so the next state begins
    // at the same place and size with other counts.
    const std::vector<Paint> paints = {{Area, 1, QPointF()},     {Area, 1, QPointF(3, 7)},
                                       {Area, 2, QPointF(3, 7)}, {Area, 2, QPointF(2.5, 0.5)},
                                       {QSize(421, 300), 1, {}}, {QSize(640, 480), 1, {}},
                                       {Area, 1, QPointF()}};
    // Declared outside both loops so that it carries over from paint to paint, which is what this
    // test is about.
    PieSpans spans;
    for (const auto& [name, counts] : CrowdedPieStates.mid(0, 4)) {
        for (const Paint& paint : paints) {
            const PieLayout pie = pieOf(counts, paint.area);
            const auto differing =
                differingFromPathFills(spans, pie, paint.area, paint.ratio, paint.offset);
            // An empty result means paint refused. It is checked before the value is read.
            QVERIFY(differing.has_value());
            QVERIFY2(*differing == 0,
                     qPrintable(QStringLiteral("%1 at %2 x %3, ratio %4: %5 pixels differ")
                                    .arg(name)
                                    .arg(paint.area.width())
                                    .arg(paint.area.height())
                                    .arg(paint.ratio)
                                    .arg(*differing)));
        }
    }
}

// Supplies main(), which runs the private slots. The include after it brings in the meta-object
// code that a Q_OBJECT class declared in a .cpp file needs.
QTEST_MAIN(PieSpansTest)
#include "tst_pie_spans.moc"
