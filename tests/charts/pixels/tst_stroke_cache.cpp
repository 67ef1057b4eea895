#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QtTest>

#include "charts/pixels/stroke_cache.h"
#include "support/stroke_canvas.h"

namespace {

using Canvas = StrokeCanvas<StrokeCache>;
constexpr QSize CanvasSize(60, 40);

QPainterPath rim(QPointF centre) {
    QPainterPath path;
    const QRectF face(centre - QPointF(20, 12), QSizeF(40, 24));
    path.addEllipse(face);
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
};

void StrokeCacheTest::paintsAsStrokingDoes_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPainterPath>("later");
    QTest::addColumn<QPen>("pen");

    const QPen black(Qt::black, 1);
    const QPainterPath moved = rim({31.5, 18.25});
    QTest::newRow("same path again") << 1.0 << QPoint() << rim({30, 20}) << black;
    QTest::newRow("moved path") << 1.0 << QPoint() << moved << black;
    QTest::newRow("shifted in the target") << 1.0 << QPoint(7, 3) << moved << black;
    QTest::newRow("ratio 2") << 2.0 << QPoint(1, 2) << moved << black;
    QTest::newRow("ratio 1.5") << 1.5 << QPoint(1, 1) << moved << black;
    QTest::newRow("partly outside") << 1.0 << QPoint() << rim({5, 3}) << black;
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

QTEST_MAIN(StrokeCacheTest)
#include "tst_stroke_cache.moc"
