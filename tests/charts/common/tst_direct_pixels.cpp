/*
 * Checks that DirectPixels gives the very pixels a QPainter is drawing on where it can, and a null
 * image where it cannot. A Probe widget asks for them in its paint event and fills what it gets
 * with Mark; render() sends the widget to an image filled with Blank, and markedPixels() finds
 * where the fill landed. A fill that went to a copy would leave no Mark in the image. The last
 * test compares the plot of a bubble chart rendered into two image formats.
 */
#include <QPainter>
#include <QPicture>
#include <QWidget>
#include <QTest>
#include <functional>

#include "charts/bubble/bubble_chart.h"
#include "charts/common/direct_pixels.h"

namespace {

// Alpha is 255 in both colours, so the raw value given to QImage::fill means the same colour in
// RGB32, ARGB32 and premultiplied ARGB32.
constexpr QRgb Mark = qRgb(255, 0, 0);
constexpr QRgb Blank = qRgb(0, 0, 255);

// Asks for the pixels under `target` in each paint event, after `setUp` has prepared the painter,
// and fills what it gets.
class Probe : public QWidget {
public:
    Probe(QRect target, std::function<void(QPainter&)> setUp = {})
        : target_(target), setUp_(std::move(setUp)) {
        // Keeps Qt from filling the background before the paint event.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The test rows count on this size: a target from x = 15 and 8 wide ends at column 22,
        // past the last column, 19.
        resize(20, 10);
    }

    // Replaced in each paint event, so it tells about the latest one only. After painting, the
    // tests read just whether it is null and its ratio, not its pixels.
    QImage lastPixels;
    // Tells a refusal from a paint event that never came, since lastPixels is null in both cases.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter painter(this);
        if (setUp_) {
            setUp_(painter);
        }
        lastPixels = DirectPixels(painter, target_);
        if (!lastPixels.isNull()) {
            lastPixels.fill(Mark);
        }
    }

private:
    QRect target_;
    std::function<void(QPainter&)> setUp_;
};

// The image is larger by the offset, so that the shifted widget still fits: an offset of 4, 1 at
// ratio 1 gives 24 by 11 pixels. The ratio must be set before rendering, as the painter takes its
// scale from the image.
QImage render(Probe& probe, QImage::Format format, qreal ratio = 1, QPoint offset = {}) {
    QImage image(probe.size() * ratio + QSize(offset.x(), offset.y()) * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(Blank);
    probe.render(&image, offset);
    return image;
}

// Gives the bounding rectangle of the marked pixels, in device pixels. It starts as a null QRect,
// which uniting ignores, so an image without Mark gives QRect().
QRect markedPixels(const QImage& image) {
    QRect marked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == Mark) {
                marked |= QRect(x, y, 1, 1);
            }
        }
    }
    return marked;
}

}  // namespace

class DirectPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void sharesTheImagesPixels_data();
    void sharesTheImagesPixels();
    void refusesWhatItCannotWriteStraight_data();
    void refusesWhatItCannotWriteStraight();
    void coversOnlyWholeRepaints_data();
    void coversOnlyWholeRepaints();
    void refusesAPicture();
    void bubblePlotWrittenStraightIsAsDrawnByThePainter_data();
    void bubblePlotWrittenStraightIsAsDrawnByThePainter();
};

void DirectPixelsTest::sharesTheImagesPixels_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QRect>("marked");

    QTest::newRow("RGB32") << QImage::Format_RGB32 << 1.0 << QPoint() << QRect(3, 2, 5, 4);
    QTest::newRow("ARGB32") << QImage::Format_ARGB32 << 1.0 << QPoint() << QRect(3, 2, 5, 4);
    QTest::newRow("premultiplied, shifted")
        << QImage::Format_ARGB32_Premultiplied << 1.0 << QPoint(4, 1) << QRect(7, 3, 5, 4);
    // Device pixels: the target's corner 3, 2 moves to 4, 2 and doubles to 8, 4, while its size of
    // 5 by 4 becomes 10 by 8.
    QTest::newRow("ratio 2") << QImage::Format_RGB32 << 2.0 << QPoint(1, 0) << QRect(8, 4, 10, 8);
}

void DirectPixelsTest::sharesTheImagesPixels() {
    QFETCH(QImage::Format, format);
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(QRect, marked);
    Probe probe(QRect(3, 2, 5, 4));
    const QImage image = render(probe, format, ratio, offset);
    QCOMPARE(markedPixels(image), marked);
    QCOMPARE(probe.lastPixels.devicePixelRatio(), ratio);
}

void DirectPixelsTest::refusesWhatItCannotWriteStraight_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QRect>("target");
    // The rows must spell out the std::function type, as QTest wants each value to have exactly
    // its column's type and a bare lambda does not.
    QTest::addColumn<std::function<void(QPainter&)>>("setUp");

    const QRect inside(3, 2, 5, 4);
    QTest::newRow("16-bit image") << QImage::Format_RGB16 << inside
                                  << std::function<void(QPainter&)>();
    QTest::newRow("beyond the widget")
        << QImage::Format_RGB32 << QRect(15, 2, 8, 4) << std::function<void(QPainter&)>();
    // Has no width but a height of 4, so this rectangle is empty without being null.
    QTest::newRow("empty") << QImage::Format_RGB32 << QRect(3, 2, 0, 4)
                           << std::function<void(QPainter&)>();
    // The clip leaves only column 3, rows 2 and 3, of the target.
    QTest::newRow("clipped") << QImage::Format_RGB32 << inside
                             << std::function<void(QPainter&)>(
                                    [](QPainter& painter) { painter.setClipRect(0, 0, 4, 4); });
    QTest::newRow("rotated") << QImage::Format_RGB32 << inside
                             << std::function<void(QPainter&)>(
                                    [](QPainter& painter) { painter.rotate(90); });
    QTest::newRow("stretched") << QImage::Format_RGB32 << inside
                               << std::function<void(QPainter&)>(
                                      [](QPainter& painter) { painter.scale(1, 2); });
}

void DirectPixelsTest::refusesWhatItCannotWriteStraight() {
    QFETCH(QImage::Format, format);
    QFETCH(QRect, target);
    QFETCH(std::function<void(QPainter&)>, setUp);
    Probe probe(target, setUp);
    const QImage image = render(probe, format);
    QCOMPARE(probe.paints, 1);
    QVERIFY(probe.lastPixels.isNull());
    QCOMPARE(markedPixels(image), QRect());
}

void DirectPixelsTest::coversOnlyWholeRepaints_data() {
    QTest::addColumn<QRegion>("repainted");
    QTest::addColumn<bool>("shared");

    // The target is 3, 2 to 7, 5.
    QTest::newRow("the whole widget") << QRegion(0, 0, 20, 10) << true;
    QTest::newRow("one rectangle holding the target") << QRegion(3, 2, 5, 4) << true;
    QTest::newRow("one rectangle a column short") << QRegion(3, 2, 4, 4) << false;
    // Overlaps the target in columns 3 and 4, rows 2 to 4; covering a part of it is not enough.
    QTest::newRow("one rectangle beside it") << QRegion(0, 0, 5, 5) << false;
    // Rows 0 to 3 come from the first rectangle and rows 4 to 9, columns 0 to 7, from the second.
    // Neither holds the target alone, so the region has to be judged as a whole.
    QTest::newRow("two rectangles holding it together")
        << (QRegion(0, 0, 20, 4) | QRegion(0, 4, 8, 6)) << true;
    // Column 7 is missing in rows 4 and 5, though the bounding rectangle is the same as in the row
    // above.
    QTest::newRow("two rectangles a pixel short")
        << (QRegion(0, 0, 20, 4) | QRegion(0, 4, 7, 6)) << false;
}

void DirectPixelsTest::coversOnlyWholeRepaints() {
    QFETCH(QRegion, repainted);
    QFETCH(bool, shared);
    Probe probe(QRect(3, 2, 5, 4));
    probe.show();
    // A widget that is not yet visible would ignore the repaint. The painting done on exposure
    // also sets lastPixels, but repaint() paints before it returns and so replaces that result.
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    probe.repaint(repainted);
    QCOMPARE(!probe.lastPixels.isNull(), shared);
}

void DirectPixelsTest::refusesAPicture() {
    // A QPicture records drawing commands and has no pixels to share.
    QPicture picture;
    QPainter painter(&picture);
    QVERIFY(DirectPixels(painter, QRect(0, 0, 2, 2)).isNull());
}

void DirectPixelsTest::bubblePlotWrittenStraightIsAsDrawnByThePainter_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 2") << 2.0;
}

// The bubble chart writes its plot straight into a 32-bit image; into a 24-bit one it cannot, and
// the painter draws the plot's picture instead. Both must give the same pixels.
void DirectPixelsTest::bubblePlotWrittenStraightIsAsDrawnByThePainter() {
    QFETCH(qreal, ratio);
    BubbleChart chart;
    chart.resize(300, 200);
    BubbleSeries& series = chart.series();
    series.beginUpdate();
    for (int i = 0; i < 40; ++i) {
        // Gives 40 bubbles with heights from 0 to 22 and hues from 0 to 351, within the 0 to 359
        // that fromHsv accepts.
        series.addBubble(i, (i * 37) % 23, 2, QColor::fromHsv(i * 9, 200, 220));
    }
    series.endUpdate();
    const auto render = [&](QImage::Format format) {
        QImage image(chart.size() * ratio, format);
        image.setDevicePixelRatio(ratio);
        image.fill(Blank);
        chart.render(&image);
        // Brings both images to one format, so that the comparison is of colours and not of
        // storage.
        return image.convertToFormat(QImage::Format_RGB32);
    };
    const QImage straight = render(QImage::Format_RGB32);
    const QImage drawn = render(QImage::Format_RGB888);
    // plotArea() is in logical coordinates while copy() counts device pixels, hence the ratio.
    const QRect plot(chart.plotArea().topLeft() * ratio, chart.plotArea().size() * ratio);
    // Copies of an empty plot could both be null images, which are equal and would prove nothing.
    QVERIFY(!plot.isEmpty());
    QCOMPARE(straight.copy(plot), drawn.copy(plot));
}

QTEST_MAIN(DirectPixelsTest)
#include "tst_direct_pixels.moc"
