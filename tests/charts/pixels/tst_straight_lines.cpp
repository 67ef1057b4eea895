/*
 * Compares fillStraightLines with one fillRect for each line, pixel for pixel. Every row gives a
 * ratio, a painter set-up, a colour, the lines and their area. The test calls picture twice with
 * the same set-up, on a fresh image each time, and only the function that does the filling
 * differs.
 */
#include <QPainter>
#include <QTest>
#include <functional>

#include "charts/common/rect_between.h"
#include "charts/pixels/straight_lines.h"

namespace {

using Lines = QList<QLine>;
using SetUp = std::function<void(QPainter&)>;

constexpr QSize LogicalSize(23, 17);
constexpr QRgb Under = qRgb(40, 90, 200);

// A picture of LogicalSize logical pixels at `ratio`, painted after `setUp` by `paint`.
QImage picture(qreal ratio, const SetUp& setUp, const std::function<void(QPainter&)>& paint) {
    // At ratio 1.5 the size of 34.5 by 25.5 rounds up to 35 by 26.
    QImage image((QSizeF(LogicalSize) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Under);
    QPainter painter(&image);
    setUp(painter);
    paint(painter);
    return image;
}

}  // namespace

// Lets a test row carry a function; the macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(SetUp)

class StraightLinesTest : public QObject {
    Q_OBJECT

private slots:
    void paintsAsFillRectOfEachLine_data();
    void paintsAsFillRectOfEachLine();
};

void StraightLinesTest::paintsAsFillRectOfEachLine_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<SetUp>("setUp");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QRect>("area");

    // picture calls `setUp` unchecked and an empty std::function would throw, so having no set-up
    // means a function that does nothing.
    const SetUp plain = [](QPainter&) {};
    const QRect whole(QPoint(), LogicalSize);
    const Lines axes{{2, 15, 21, 15}, {2, 1, 2, 15}, {5, 15, 5, 16}, {0, 8, 2, 8}};
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        QTest::addRow("axes and ticks at %g", ratio) << ratio << plain << QColor(Qt::black) << axes << whole;
        QTest::addRow("ends either way round at %g", ratio)
            << ratio << plain << QColor(Qt::red) << Lines{{21, 3, 4, 3}, {9, 16, 9, 0}} << whole;
        QTest::addRow("one pixel at %g", ratio)
            << ratio << plain << QColor(Qt::green) << Lines{{7, 7, 7, 7}} << whole;
        // Row 2 and column 22, the last one, overrun the picture; the lines at x = -9 and x = 30
        // miss it altogether.
        QTest::addRow("beyond the picture at %g", ratio)
            << ratio << plain << QColor(Qt::black)
            << Lines{{-5, 2, 40, 2}, {22, -3, 22, 30}, {-9, -9, -9, 4}, {30, 5, 30, 9}} << whole;
        // As a child widget's lines are, within its own rectangle.
        QTest::addRow("moved by whole pixels at %g", ratio)
            << ratio << SetUp([](QPainter& painter) { painter.translate(3, 2); })
            << QColor(Qt::black) << Lines{{3, 11, 15, 11}, {3, 1, 3, 11}, {14, 4, 15, 4}}
            << QRect(2, 1, 14, 11);
    }
    // Where the fills are left to the painter.
    QTest::newRow("a ratio of 1.5") << 1.5 << plain << QColor(Qt::black) << axes << whole;
    QTest::newRow("moved by part of a pixel")
        << 1.0 << SetUp([](QPainter& painter) { painter.translate(0.5, 0.25); })
        << QColor(Qt::black) << axes << whole;
    // The clip spans columns and rows 3 to 11, while the axes keep to columns 0 to 2 or rows 15
    // and 16, so any black pixel would show that the clip was ignored.
    QTest::newRow("clipped") << 2.0
                             << SetUp([](QPainter& painter) { painter.setClipRect(3, 3, 9, 9); })
                             << QColor(Qt::black) << axes << whole;
    // Crossings matter here: (2, 15), (5, 15) and (2, 8) lie on two lines each and are blended
    // twice.
    QTest::newRow("translucent") << 1.0 << plain << QColor(255, 0, 0, 128) << axes << whole;
}

void StraightLinesTest::paintsAsFillRectOfEachLine() {
    QFETCH(qreal, ratio);
    QFETCH(SetUp, setUp);
    QFETCH(QColor, colour);
    QFETCH(Lines, lines);
    QFETCH(QRect, area);
    const QImage painted = picture(ratio, setUp, [&](QPainter& painter) {
        fillStraightLines(painter, area, lines, colour);
    });
    const QImage expected = picture(ratio, setUp, [&](QPainter& painter) {
        for (const QLine& line : lines) {
            painter.fillRect(rectBetween(line.p1(), line.p2()), colour);
        }
    });
    QCOMPARE(painted, expected);
}

QTEST_MAIN(StraightLinesTest)
#include "tst_straight_lines.moc"
