/*
 * Checks that StrokeCache gives the pixels of an ordinary stroke, on a first paint and when a path
 * is repeated or changed. One test drives a cached and a straight canvas through the same paints
 * at several ratios and offsets; the other paints images directly under a translated painter. In
 * both, the cached side lives through all the paints of a row, so later paints meet what earlier
 * ones left in it.
 */
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QTest>

#include "charts/pixels/stroke_cache.h"
#include "support/stroke_canvas.h"

namespace {

using Canvas = StrokeCanvas<StrokeCache>;
constexpr QSize CanvasSize(60, 40);

QPainterPath rim(QPointF centre) {
    QPainterPath path;
    const QRectF face(centre - QPointF(20, 12), QSizeF(40, 24));
    path.addEllipse(face);
    // arcTo would draw a line from the current point to the arc's start, so the path first moves
    // there, to the left end of the ellipse 6 lower. Sweeping 180 degrees anticlockwise from it
    // traces the lower half.
    path.arcMoveTo(face.translated(0, 6), 180);
    path.arcTo(face.translated(0, 6), 180, 180);
    path.moveTo(centre);
    path.lineTo(centre + QPointF(13.3, -7.1));
    return path;
}

}  // namespace

class StrokeCacheTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAsStrokingDoes_data();
    void paintsAsStrokingDoes();
    void followsThePaintersTranslation_data();
    void followsThePaintersTranslation();
};

void StrokeCacheTest::paintsAsStrokingDoes_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPainterPath>("later");
    QTest::addColumn<QPen>("pen");

    const QPen black(Qt::black, 1);
    // This is (1.5, -1.75) from the first centre, so the rim falls on other fractions of a pixel.
    const QPainterPath moved = rim({31.5, 18.25});
    QTest::newRow("same path again") << 1.0 << QPoint() << rim({30, 20}) << black;
    QTest::newRow("moved path") << 1.0 << QPoint() << moved << black;
    QTest::newRow("shifted in the target") << 1.0 << QPoint(7, 3) << moved << black;
    QTest::newRow("ratio 2") << 2.0 << QPoint(1, 2) << moved << black;
    QTest::newRow("ratio 1.5") << 1.5 << QPoint(1, 1) << moved << black;
    QTest::newRow("partly outside") << 1.0 << QPoint() << rim({5, 3}) << black;
    // The rim's pixels reach the canvas's first or last column and row, or one beyond them.
    QTest::newRow("at the top left edges") << 1.0 << QPoint(2, 2) << rim({20.5, 12.5}) << black;
    // The ellipse's left and top come to -0.5, where a pen one pixel wide covers column and row
    // -1; the row before has them at 0.5, in column and row 0.
    QTest::newRow("past the top left edges") << 1.0 << QPoint(2, 2) << rim({19.5, 11.5}) << black;
    // The right edge is 39.5 + 20 = 59.5 and the bottom, with the lower arc, 21.5 + 12 + 6 = 39.5,
    // so the pen covers column 59 and row 39, the last ones.
    QTest::newRow("at the bottom right edges") << 1.0 << QPoint(2, 2) << rim({39.5, 21.5}) << black;
    QTest::newRow("past the bottom right edges")
        << 1.0 << QPoint(2, 2) << rim({40.5, 22.5}) << black;
    QTest::newRow("another colour") << 2.0 << QPoint() << moved << QPen(Qt::blue, 1);
    QTest::newRow("translucent") << 1.0 << QPoint() << moved << QPen(QColor(0, 0, 0, 128), 1);
    QTest::newRow("thick") << 1.0 << QPoint() << moved << QPen(Qt::black, 3);
}

// The first paint strokes rim({30, 20}), the later ones `later`, each picture as the painter
// would have stroked it.
void StrokeCacheTest::paintsAsStrokingDoes() {
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(QPainterPath, later);
    QFETCH(QPen, pen);
    Canvas cached(true, CanvasSize);
    Canvas straight(false, CanvasSize);
    for (Canvas* canvas : {&cached, &straight}) {
        canvas->path = rim({30, 20});
        canvas->pen = pen;
    }
    QCOMPARE(renderAt(cached, ratio, offset), renderAt(straight, ratio, offset));
    for (Canvas* canvas : {&cached, &straight}) {
        canvas->path = later;
    }
    for (int paint = 0; paint < 2; ++paint) {
        QCOMPARE(renderAt(cached, ratio, offset), renderAt(straight, ratio, offset));
    }
}

void StrokeCacheTest::followsThePaintersTranslation_data() {
    QTest::addColumn<QPoint>("translation");
    QTest::newRow("right and up") << QPoint(7, -3);
    // The lower arc, which reaches y = 38 untranslated, ends at 42 here and is cut off by the
    // image's 40 rows.
    QTest::newRow("left and down") << QPoint(-6, 4);
}

// The runs are kept from where the painter maps the logical origin, so a painter translated by
// whole pixels strokes them moved with it, the first time and from the kept runs.
void StrokeCacheTest::followsThePaintersTranslation() {
    QFETCH(QPoint, translation);
    StrokeCache cache;
    const QPen pen(Qt::black, 1);
    const auto paint = [&](bool cached) {
        QImage image(CanvasSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(translation);
        // Undoes the translation so that the area maps to the whole image: for (7, -3) it starts
        // at (-7, 3), which the painter takes back to (0, 0).
        const QRect area = QRect(QPoint(), CanvasSize).translated(-translation);
        cached ? cache.stroke(painter, area, rim({30, 20}), pen)
               : painter.strokePath(rim({30, 20}), pen);
        return image;
    };
    const QImage straight = paint(false);
    QCOMPARE(paint(true), straight);
    QCOMPARE(paint(true), straight);
}

QTEST_MAIN(StrokeCacheTest)
#include "tst_stroke_cache.moc"
