/*
 * Checks that BubbleSeries keeps the values of each bubble at the index it was added under, that
 * clear empties them all together, and that setY touches one height.
 */
#include <QTest>

#include "charts/bubble/bubble_series.h"

class BubbleSeriesTest : public QObject {
    Q_OBJECT

private slots:
    void keepsBubblesInInsertionOrder();
    void setYChangesOnlyTheHeight();
};

void BubbleSeriesTest::keepsBubblesInInsertionOrder() {
    BubbleSeries series;
    series.addBubble(3, 100, 2, QColor(1, 2, 3));
    series.addBubble(1, 50, 4, QColor(254, 0, 7));
    QCOMPARE(series.count(), 2);
    // The smaller x was added second and stays second: the series does not sort.
    QCOMPARE(series.xValues(), (std::vector<double>{3, 1}));
    QCOMPARE(series.yValues(), (std::vector<double>{100, 50}));
    QCOMPARE(series.radiusValues(), (std::vector<double>{2, 4}));
    QCOMPARE(series.colour(0), QColor(1, 2, 3));
    QCOMPARE(series.colour(1), QColor(254, 0, 7));

    series.clear();
    QCOMPARE(series.count(), 0);
    QVERIFY(series.xValues().empty());
    QVERIFY(series.yValues().empty());
    QVERIFY(series.radiusValues().empty());
    // No index is valid in an empty series, not even 0, and the lookup throws.
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, series.colour(0));
}

void BubbleSeriesTest::setYChangesOnlyTheHeight() {
    BubbleSeries series;
    series.addBubble(0, 100, 2, Qt::red);
    series.addBubble(1, 100, 2, Qt::blue);
    // Both bubbles start at height 100, so the 100 left at index 0 shows that one alone moved.
    series.setY(1, 37);
    QCOMPARE(series.yValues(), (std::vector<double>{100, 37}));
    QCOMPARE(series.xValues(), (std::vector<double>{0, 1}));
    QCOMPARE(series.radiusValues(), (std::vector<double>{2, 2}));
    QCOMPARE(series.colour(1), QColor(Qt::blue));
}

QTEST_APPLESS_MAIN(BubbleSeriesTest)
#include "tst_bubble_series.moc"
