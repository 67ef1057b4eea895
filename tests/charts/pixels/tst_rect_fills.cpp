#include <QPainter>
#include <QWidget>
#include <QtTest>
#include <functional>

#include "charts/pixels/rect_fills.h"

namespace {

struct Fill {
    QRect rect;
    QColor colour;
};
using Fills = QList<Fill>;

constexpr QSize CanvasSize(40, 30);

// Fills its rectangles in turn over a grey ground, through RectFills or with QPainter::fillRect,
// after `setUp` has prepared the painter.
class FillCanvas : public QWidget {
public:
    FillCanvas(bool direct, Fills fills, std::function<void(QPainter&)> setUp)
        : direct_(direct), fills_(std::move(fills)), setUp_(std::move(setUp)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(CanvasSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::gray);
        if (setUp_) {
            setUp_(painter);
        }
        RectFills fills(painter, rect());
        for (const Fill& fill : fills_) {
            if (direct_) {
                fills.fill(fill.rect, fill.colour);
            } else {
                painter.fillRect(fill.rect, fill.colour);
            }
        }
    }

private:
    bool direct_;
    Fills fills_;
    std::function<void(QPainter&)> setUp_;
};

// The widget rendered at `ratio` into red, with a border of `margin` logical pixels all round that
// no fill may reach.
QImage renderWithin(QWidget& widget, qreal ratio, QPoint margin) {
    QImage image((widget.size() + 2 * QSize(margin.x(), margin.y())) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    widget.render(&image, margin);
    return image;
}

// A framed box as the charts draw one, and its inside.
Fills framed(const QRect& box, const QColor& inside) {
    return {{box, Qt::black}, {box.adjusted(1, 1, -1, -1), inside}};
}

}  // namespace

Q_DECLARE_METATYPE(Fills)
Q_DECLARE_METATYPE(std::function<void(QPainter&)>)

class RectFillsTest : public QObject {
    Q_OBJECT

private slots:
    void fillsAsThePainterDoes_data();
    void fillsAsThePainterDoes();
};

void RectFillsTest::fillsAsThePainterDoes_data() {
    using SetUp = std::function<void(QPainter&)>;
    QTest::addColumn<Fills>("fills");
    QTest::addColumn<SetUp>("setUp");

    const Fills boxes = framed({3, 4, 12, 9}, QColor(255, 255, 225)) +
                        framed({14, 12, 20, 15}, Qt::white) + framed({5, 20, 5, 5}, Qt::red);
    QTest::newRow("framed boxes, one over another") << boxes << SetUp();
    QTest::newRow("beyond every edge")
        << (framed({-5, -3, 20, 10}, Qt::blue) + framed({30, 22, 20, 20}, Qt::green)) << SetUp();
    // A box one or two pixels across leaves an inside of no or negative size.
    QTest::newRow("boxes too small for an inside")
        << (framed({4, 4, 2, 2}, Qt::white) + framed({10, 4, 1, 6}, Qt::white) +
            framed({14, 4, 6, 1}, Qt::white) + framed({20, 4, 0, 0}, Qt::white))
        << SetUp();
    QTest::newRow("translucent colour")
        << Fills{{{2, 2, 20, 20}, QColor(0, 0, 255, 100)}, {{6, 6, 4, 4}, Qt::black}} << SetUp();
    QTest::newRow("translated") << boxes
                                << SetUp([](QPainter& painter) { painter.translate(3, -2); });
    QTest::newRow("half opaque") << boxes
                                 << SetUp([](QPainter& painter) { painter.setOpacity(0.5); });
    QTest::newRow("another blend") << boxes << SetUp([](QPainter& painter) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
    });
    QTest::newRow("clipped") << boxes << SetUp([](QPainter& painter) {
        painter.setClipRect(QRect(6, 6, 15, 10));
    });
}

// Each set of fills rendered at ratios 1, 2 and 1.5, alone and amid a larger picture, gives the
// pictures the painter's own fills give.
void RectFillsTest::fillsAsThePainterDoes() {
    QFETCH(Fills, fills);
    QFETCH(std::function<void(QPainter&)>, setUp);
    FillCanvas direct(true, fills, setUp);
    FillCanvas plain(false, fills, setUp);
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const QPoint margin : {QPoint(), QPoint(3, 1)}) {
            const QImage expected = renderWithin(plain, ratio, margin);
            QCOMPARE(renderWithin(direct, ratio, margin), expected);
        }
    }
}

QTEST_MAIN(RectFillsTest)
#include "tst_rect_fills.moc"
