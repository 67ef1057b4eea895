/*
 * Checks the mapping between data and pixels, and the zooming and panning that change it. A
 * Viewport holds automatic ranges and, after a successful zoom or pan, a user range that is shown
 * in their place until restore. Most tests start from unitViewport, where one pixel is one unit,
 * so expected ranges can be worked out by adding and subtracting. Calls that change nothing must
 * return false and leave the automatic ranges showing.
 */
#include <QTest>
#include <cmath>

#include "charts/axis/viewport.h"

Q_DECLARE_METATYPE(AxisRange)

namespace {

// 101 columns and 51 rows: one pixel per unit on a 0 .. 100 by 0 .. 50 view.
Viewport unitViewport() {
    Viewport viewport;
    viewport.setPlotRect(QRect(10, 20, 101, 51));
    // The ends fall on the first and last pixel, so 101 columns hold 100 steps. A pixel's x is 10
    // plus the value and its y is 70 minus the value.
    viewport.setAutomaticRanges({0, 100}, {0, 50});
    return viewport;
}

bool isFinite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

}  // namespace

class ViewportTest : public QObject {
    Q_OBJECT

private slots:
    void mapsDataToPixelsAndBack_data();
    void mapsDataToPixelsAndBack();
    void degenerateGeometryStaysFinite_data();
    void degenerateGeometryStaysFinite();
    void zoomsToTheDraggedRectangle_data();
    void zoomsToTheDraggedRectangle();
    void pansWithTheMouse_data();
    void pansWithTheMouse();
    void userRangeHoldsUntilRestored();
};

void ViewportTest::mapsDataToPixelsAndBack_data() {
    QTest::addColumn<QPointF>("data");
    QTest::addColumn<QPointF>("pixel");
    QTest::newRow("lower ends on the first column and last row")
        << QPointF(0, 0) << QPointF(10, 70);
    QTest::newRow("upper ends on the last column and first row")
        << QPointF(100, 50) << QPointF(110, 20);
    // Row 70 - 40 = 30: larger values lie on smaller row numbers.
    QTest::newRow("vertical grows upwards") << QPointF(25, 40) << QPointF(35, 30);
    QTest::newRow("between pixels") << QPointF(0.5, 49.25) << QPointF(10.5, 20.75);
    // Points outside the view are mapped by the same rule, not clipped to the plot.
    QTest::newRow("outside the view") << QPointF(-20, 60) << QPointF(-10, 10);
}

void ViewportTest::mapsDataToPixelsAndBack() {
    QFETCH(QPointF, data);
    QFETCH(QPointF, pixel);
    const Viewport viewport = unitViewport();
    QCOMPARE(viewport.toPixel(data), pixel);
    // The reverse mapping must return the starting point, fractions included.
    QCOMPARE(viewport.toData(pixel), data);
}

void ViewportTest::degenerateGeometryStaysFinite_data() {
    QTest::addColumn<QRect>("plot");
    QTest::addColumn<AxisRange>("horizontal");
    QTest::addColumn<AxisRange>("vertical");
    QTest::addColumn<QPointF>("data");
    QTest::newRow("empty plot") << QRect() << AxisRange{0, 999} << AxisRange{98, 102}
                                << QPointF(500, 100);
    QTest::newRow("one pixel plot")
        << QRect(5, 5, 1, 1) << AxisRange{0, 999} << AxisRange{98, 102} << QPointF(500, 100);
    QTest::newRow("zero ranges") << QRect(0, 0, 100, 100) << AxisRange{7, 7} << AxisRange{3, 3}
                                 << QPointF(8, 2);
    QTest::newRow("reversed ranges")
        << QRect(0, 0, 100, 100) << AxisRange{10, 0} << AxisRange{5, 1} << QPointF(8, 2);
    // Mapped plainly, this point would lie far past the pixel limit, so the result has to be
    // capped.
    QTest::newRow("far-off data") << QRect(0, 0, 100, 100) << AxisRange{0, 999}
                                  << AxisRange{98, 102} << QPointF(1e300, -1e300);
    // Even this input must give a finite pixel within the limit.
    QTest::newRow("not a number") << QRect(0, 0, 100, 100) << AxisRange{0, 999}
                                  << AxisRange{98, 102} << QPointF(qQNaN(), qQNaN());
}

void ViewportTest::degenerateGeometryStaysFinite() {
    QFETCH(QRect, plot);
    QFETCH(AxisRange, horizontal);
    QFETCH(AxisRange, vertical);
    QFETCH(QPointF, data);
    Viewport viewport;
    viewport.setPlotRect(plot);
    viewport.setAutomaticRanges(horizontal, vertical);
    const QPointF pixel = viewport.toPixel(data);
    QVERIFY(isFinite(pixel));
    QVERIFY(std::abs(pixel.x()) <= Viewport::PixelLimit);
    QVERIFY(std::abs(pixel.y()) <= Viewport::PixelLimit);
    QVERIFY(isFinite(viewport.toData(QPointF(3, 4))));
    // The return values are ignored: whether a zoom or pan is accepted differs between rows, but
    // the mapping must stay finite either way.
    viewport.zoomTo(QRect(0, 0, 50, 50));
    // A drag of about a thousand million pixels, near the largest an int holds, tests that the
    // shift does not overflow.
    viewport.panBy(1 << 30, -(1 << 30));
    QVERIFY(isFinite(viewport.toPixel(data)));
    QVERIFY(std::isfinite(viewport.horizontal().span()));
    QVERIFY(std::isfinite(viewport.vertical().span()));
}

void ViewportTest::zoomsToTheDraggedRectangle_data() {
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<bool>("zooms");
    QTest::addColumn<AxisRange>("horizontal");
    QTest::addColumn<AxisRange>("vertical");
    // QRect built from two points includes both, so the new range runs from the value at the first
    // pixel to that at the last: columns 20 and 60 give 10 and 50, rows 50 and 30 give 20 and 40.
    QTest::newRow("dragged down to the right")
        << QRect(QPoint(20, 30), QPoint(60, 50)) << true << AxisRange{10, 50} << AxisRange{20, 40};
    // The rectangle is not cut to the plot, so zooming this way can widen the view: column 0 gives
    // -10 and column 120 gives 110.
    QTest::newRow("beyond the plot") << QRect(QPoint(0, 10), QPoint(120, 80)) << true
                                     << AxisRange{-10, 110} << AxisRange{-10, 60};
    QTest::newRow("one pixel") << QRect(40, 40, 1, 1) << false << AxisRange{0, 100}
                               << AxisRange{0, 50};
    // The corners are swapped, which makes width and height negative. Callers have to normalise a
    // drag made up or to the left before passing it.
    QTest::newRow("not normalised")
        << QRect(QPoint(60, 50), QPoint(20, 30)) << false << AxisRange{0, 100} << AxisRange{0, 50};
    // Twenty rows are not enough; a single column has the same value at both ends and would leave
    // no horizontal span.
    QTest::newRow("one pixel wide")
        << QRect(40, 30, 1, 20) << false << AxisRange{0, 100} << AxisRange{0, 50};
}

void ViewportTest::zoomsToTheDraggedRectangle() {
    QFETCH(QRect, pixels);
    QFETCH(bool, zooms);
    QFETCH(AxisRange, horizontal);
    QFETCH(AxisRange, vertical);
    Viewport viewport = unitViewport();
    QCOMPARE(viewport.zoomTo(pixels), zooms);
    QCOMPARE(viewport.isUserRange(), zooms);
    QCOMPARE(viewport.horizontal(), horizontal);
    QCOMPARE(viewport.vertical(), vertical);
}

void ViewportTest::pansWithTheMouse_data() {
    QTest::addColumn<AxisRange>("startHorizontal");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<AxisRange>("horizontal");
    QTest::addColumn<AxisRange>("vertical");
    // The content follows the mouse, so the range moves the other way: 30 pixels right takes 30
    // from both horizontal ends. Rows count downwards, so 20 pixels down adds 20 to the vertical
    // ends.
    QTest::newRow("right and down shows what lies left and above")
        << AxisRange{0, 100} << QPoint(30, 20) << true << AxisRange{-30, 70} << AxisRange{20, 70};
    QTest::newRow("left and up") << AxisRange{0, 100} << QPoint(-5, -10) << true
                                 << AxisRange{5, 105} << AxisRange{-10, 40};
    // 200 units over 100 pixel steps make 2 a pixel, so 10 pixels move the range by 20.
    QTest::newRow("at two units a pixel")
        << AxisRange{0, 200} << QPoint(10, 0) << true << AxisRange{-20, 180} << AxisRange{0, 50};
    QTest::newRow("no move is no pan")
        << AxisRange{0, 100} << QPoint(0, 0) << false << AxisRange{0, 100} << AxisRange{0, 50};
    // The axes are judged separately: the vertical one still moves, and that is enough for the pan
    // to count.
    QTest::newRow("a horizontal axis without extent stays")
        << AxisRange{4, 4} << QPoint(30, 20) << true << AxisRange{4, 4} << AxisRange{20, 70};
    // A pixel is 1e12 units here, so the move would shift the range by 1e15. It is refused as a
    // whole, not shortened to fit.
    QTest::newRow("beyond the value limit stays put")
        << AxisRange{0, 1e14} << QPoint(1000, 0) << false << AxisRange{0, 1e14} << AxisRange{0, 50};
}

void ViewportTest::pansWithTheMouse() {
    QFETCH(AxisRange, startHorizontal);
    QFETCH(QPoint, move);
    QFETCH(bool, moves);
    QFETCH(AxisRange, horizontal);
    QFETCH(AxisRange, vertical);
    Viewport viewport = unitViewport();
    // Takes effect at once, since no user range has been set yet.
    viewport.setAutomaticRanges(startHorizontal, {0, 50});
    QCOMPARE(viewport.panBy(move.x(), move.y()), moves);
    QCOMPARE(viewport.isUserRange(), moves);
    QCOMPARE(viewport.horizontal(), horizontal);
    QCOMPARE(viewport.vertical(), vertical);
}

void ViewportTest::userRangeHoldsUntilRestored() {
    Viewport viewport = unitViewport();
    QVERIFY(viewport.zoomTo(QRect(QPoint(20, 30), QPoint(60, 50))));
    // Stored but not shown while the zoom holds; the restore below brings exactly these values
    // back.
    viewport.setAutomaticRanges({0, 999}, {-2, 300});
    QCOMPARE(viewport.horizontal(), (AxisRange{10, 50}));
    QCOMPARE(viewport.vertical(), (AxisRange{20, 40}));

    QVERIFY(viewport.panBy(5, 0));
    // The pan starts from the zoomed range: 40 units over 100 pixel steps are 0.4 a pixel, so 5
    // pixels take 2 from both ends.
    QCOMPARE(viewport.horizontal(), (AxisRange{8, 48}));

    viewport.restore();
    QVERIFY(!viewport.isUserRange());
    QCOMPARE(viewport.horizontal(), (AxisRange{0, 999}));
    QCOMPARE(viewport.vertical(), (AxisRange{-2, 300}));
    viewport.setAutomaticRanges({0, 999}, {-2, 310});
    // After the restore, new automatic ranges are shown directly again.
    QCOMPARE(viewport.vertical(), (AxisRange{-2, 310}));
}

QTEST_APPLESS_MAIN(ViewportTest)
#include "tst_viewport.moc"
