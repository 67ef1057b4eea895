/*
 * Paints the same outline into two equal images, once through a KeptStroke and once through
 * QPainter::strokePath, and requires the pixels to be identical. Within a data row one KeptStroke
 * serves three paths in turn, so a later call meets whatever an earlier one left in it. The rows
 * combine a pixel ratio, a painter offset and a pen.
 */
#include <QPainter>
#include <QTest>

#include "charts/pie/kept_stroke.h"

namespace {

// A tilted pie's rim, the band's lower edge and its two ends.
QPainterPath outline(QPointF centre) {
    const QRectF face(centre - QPointF(90, 64), QSizeF(180, 128));
    const QPointF down(0, 13);
    QPainterPath path;
    path.addEllipse(face);
    // arcMoveTo opens a new subpath, so no line joins the ellipse to the lower edge. Qt's angles
    // run counter-clockwise: from 180, a sweep of 180 passes the bottom and ends at the right.
    path.arcMoveTo(face.translated(down), 180);
    path.arcTo(face.translated(down), 180, 180);
    for (const double x : {face.left(), face.right()}) {
        path.moveTo(x, centre.y());
        path.lineTo(QPointF(x, centre.y()) + down);
    }
    return path;
}

}  // namespace

class KeptStrokeTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAsStrokePath_data();
    void paintsAsStrokePath();
};

void KeptStrokeTest::paintsAsStrokePath_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPen>("pen");
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        const QByteArray at = " at ratio " + QByteArray::number(ratio);
        QTest::newRow("one pixel wide" + at) << ratio << QPointF() << QPen(Qt::black, 1);
        QTest::newRow("three pixels wide" + at) << ratio << QPointF() << QPen(Qt::blue, 3);
        QTest::newRow("moved by whole pixels" + at) << ratio << QPointF(3, 5) << QPen(Qt::black, 1);
        QTest::newRow("moved by part of a pixel" + at)
            << ratio << QPointF(0.25, 0.5) << QPen(Qt::black, 1);
        // A pixel covered twice by a half transparent pen comes out darker than one covered once,
        // which the opaque pens cannot show.
        QTest::newRow("translucent" + at) << ratio << QPointF() << QPen(QColor(0, 0, 0, 128), 1);
    }
}

// Over a picture with something under the path, the first time, from what was kept, and for the
// path moved, the pixels are those of QPainter::strokePath.
void KeptStrokeTest::paintsAsStrokePath() {
    QFETCH(qreal, ratio);
    QFETCH(QPointF, offset);
    QFETCH(QPen, pen);
    KeptStroke kept;
    const auto picture = [&](const QPainterPath& path, bool throughKept) {
        QImage image(QSize(240, 200) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(QRect(60, 40, 100, 90), Qt::yellow);
        painter.translate(offset);
        if (throughKept) {
            kept.stroke(painter, path, pen);
        } else {
            painter.strokePath(path, pen);
        }
        return image;
    };
    // The second path is built anew and equals the first in value; the third lies 11.5 across and
    // 7.25 down from it, not a whole number of pixels.
    for (const QPointF centre : {QPointF(110, 90), QPointF(110, 90), QPointF(121.5, 97.25)}) {
        QCOMPARE(picture(outline(centre), true), picture(outline(centre), false));
    }
}

QTEST_MAIN(KeptStrokeTest)
#include "tst_kept_stroke.moc"
