/*
 * Holds PolylineStrokes to the exact pixels the plain painter gives, both when the path changes
 * between paints and when it stays. One test takes a cached and a straight canvas through a first
 * paint and two later ones; the other strokes separate lines and compares them with drawLine. The
 * object under test has to outlive the single paint, since what it keeps from earlier paints is
 * what the later comparisons exercise.
 */
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QTest>

#include "charts/pixels/polyline_strokes.h"
#include "support/stroke_canvas.h"

namespace {

using Canvas = StrokeCanvas<PolylineStrokes, Polylines>;
constexpr QSize CanvasSize(80, 60);

// Cuts from a centre out to the rim of a tilted pie, those in the front half down its band.
Polylines cuts(QPointF centre, const QList<double>& degrees) {
    Polylines path;
    for (const double angle : degrees) {
        const double radians = qDegreesToRadians(angle);
        // Taking the sine negative, as y grows downwards, puts angles above 180 in front. At 190
        // degrees the rim is (-29.5, 3.6) from the centre, and the cut then drops 4.5 further.
        const QPointF rim = centre + QPointF(30 * std::cos(radians), -21 * std::sin(radians));
        path.moveTo(centre);
        path.lineTo(rim);
        if (angle > 180 && angle < 360) {
            path.lineTo(rim + QPointF(0, 4.5));
        }
    }
    return path;
}

}  // namespace

class PolylineStrokesTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAsStrokingDoes_data();
    void paintsAsStrokingDoes();
    void strokesLinesAsDrawLineDoes_data();
    void strokesLinesAsDrawLineDoes();
};

void PolylineStrokesTest::paintsAsStrokingDoes_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<Polylines>("later");
    QTest::addColumn<QPen>("pen");

    const QPen black(Qt::black, 1);
    // The first paint in paintsAsStrokingDoes repeats this list; if the two differ, the rows named
    // for kept cuts no longer keep them all.
    const QList<double> first{0, 36, 100.8, 190, 250.2, 300};
    // Shares 0, 36 and 250.2 degrees with the first cuts, adds 120 and 333 and drops the other
    // three.
    const Polylines some = cuts({40.5, 27.25}, {0, 36, 120, 250.2, 333});
    QTest::newRow("same cuts again") << 1.0 << QPoint() << cuts({40.5, 27.25}, first) << black;
    QTest::newRow("some cuts kept, some new") << 1.0 << QPoint() << some << black;
    // Moved by (3, -2), the cuts keep their fractions of a pixel, .5 and .25; the next row changes
    // them to .75 and .5.
    QTest::newRow("kept cuts moved by whole pixels")
        << 1.0 << QPoint() << cuts({43.5, 25.25}, first) << black;
    QTest::newRow("kept cuts moved by part of a pixel")
        << 1.0 << QPoint() << cuts({40.75, 27.5}, first) << black;
    QTest::newRow("kept cuts shifted in the target")
        << 1.0 << QPoint(7, 3) << cuts({40.5, 27.25}, first) << black;
    QTest::newRow("partly outside") << 1.0 << QPoint() << cuts({5, 3}, first) << black;
    QTest::newRow("another colour") << 1.0 << QPoint() << some << QPen(Qt::blue, 1);
    QTest::newRow("ratio 2") << 2.0 << QPoint(1, 2) << some << black;
    QTest::newRow("ratio 1.5") << 1.5 << QPoint(1, 1) << some << black;
    QTest::newRow("translucent") << 1.0 << QPoint() << some << QPen(QColor(0, 0, 0, 128), 1);
    QTest::newRow("thick") << 1.0 << QPoint() << some << QPen(Qt::black, 3);
    Polylines lonePoint = some;
    // A move with no line after it leaves a single point at the end of the path.
    lonePoint.moveTo({10, 10});
    QTest::newRow("a lone point") << 1.0 << QPoint() << lonePoint << black;
}

// The first paint strokes six cuts, the later ones `later` at `offset` in the target, each picture
// as the painter would have stroked it.
void PolylineStrokesTest::paintsAsStrokingDoes() {
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(Polylines, later);
    QFETCH(QPen, pen);
    Canvas cached(true, CanvasSize);
    Canvas straight(false, CanvasSize);
    for (Canvas* canvas : {&cached, &straight}) {
        canvas->path = cuts({40.5, 27.25}, {0, 36, 100.8, 190, 250.2, 300});
        // The pen is set once, so between paints a row varies only the path and the offset.
        canvas->pen = pen;
    }
    QCOMPARE(renderAt(cached, ratio, QPoint()), renderAt(straight, ratio, QPoint()));
    for (Canvas* canvas : {&cached, &straight}) {
        canvas->path = later;
    }
    // The first pass meets the new path, the second the same path again, when it may come from
    // what was kept.
    for (int paint = 0; paint < 2; ++paint) {
        QCOMPARE(renderAt(cached, ratio, offset), renderAt(straight, ratio, offset));
    }
}

void PolylineStrokesTest::strokesLinesAsDrawLineDoes_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
}

// Lines such as a pie's connectors, steep and flat, from points anywhere in a pixel, in a pen made
// from a colour: the kept pixels are those drawLine draws, while they are being kept (two a
// paint) and once all are.
void PolylineStrokesTest::strokesLinesAsDrawLineDoes() {
    QFETCH(qreal, ratio);
    const QList<QLineF> lines{{3.2, 4.7, 70.9, 9.1},    {40.5, 30.5, 44.25, 2.75},
                              {12.6, 55.1, 12.6, 41.3}, {77.4, 12.8, 51.05, 58.6},
                              {5.5, 20, 30.5, 20},      {66.1, 48.9, 20.3, 33.2}};
    Polylines path;
    for (const QLineF& line : lines) {
        path.moveTo(line.p1());
        path.lineTo(line.p2());
    }
    const auto canvas = [ratio] {
        QImage image(CanvasSize * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        return image;
    };
    QImage drawn = canvas();
    QPainter drawer(&drawn);
    drawer.setPen(QColor(Qt::black));
    for (const QLineF& line : lines) {
        drawer.drawLine(line);
    }
    drawer.end();
    PolylineStrokes strokes;
    // With two lines kept a paint, the six are complete after the third, so the fourth can use
    // kept pixels for all of them.
    for (int paint = 0; paint < 4; ++paint) {
        QImage stroked = canvas();
        QPainter painter(&stroked);
        painter.setPen(QColor(Qt::black));
        strokes.stroke(painter, QRect(QPoint(), CanvasSize), path, painter.pen());
        painter.end();
        QCOMPARE(stroked, drawn);
    }
}

QTEST_MAIN(PolylineStrokesTest)
#include "tst_polyline_strokes.moc"
