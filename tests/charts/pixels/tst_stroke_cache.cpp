#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QtTest>

#include "charts/pixels/stroke_cache.h"

namespace {

// Strokes its path on white, through one cache kept from paint to paint or straight.
class Canvas : public QWidget {
public:
    explicit Canvas(bool cached) : cached_(cached) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(60, 40);
    }

    QPainterPath path;
    QPen pen{Qt::black, 1};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (cached_) {
            cache_.stroke(painter, rect(), path, pen);
        } else {
            painter.strokePath(path, pen);
        }
    }

private:
    bool cached_;
    StrokeCache cache_;
};

QImage render(Canvas& canvas, qreal ratio, QPoint offset) {
    QImage image((canvas.size() + QSize(offset.x(), offset.y())) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    canvas.render(&image, offset);
    return image;
}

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
    Canvas cached(true);
    Canvas straight(false);
    for (Canvas* canvas : {&cached, &straight}) {
        canvas->path = rim({30, 20});
        canvas->pen = pen;
    }
    QCOMPARE(render(cached, ratio, offset), render(straight, ratio, offset));
    for (Canvas* canvas : {&cached, &straight}) {
        canvas->path = later;
    }
    for (int paint = 0; paint < 2; ++paint) {
        QCOMPARE(render(cached, ratio, offset), render(straight, ratio, offset));
    }
}

QTEST_MAIN(StrokeCacheTest)
#include "tst_stroke_cache.moc"
