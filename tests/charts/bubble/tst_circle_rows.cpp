/*
 * Checks circleRows(), which describes a circle by rows counted from its centre row: how far the
 * circle reaches to the side, and how far its fill does, with -1 where a row is all outline. One
 * test asks for whole circles with various outline thicknesses. The other asks for a range of rows
 * and expects the same values as in the whole circle.
 */
#include <QTest>

#include "charts/bubble/circle_rows.h"

using Rows = std::vector<CircleRow>;
Q_DECLARE_METATYPE(Rows)

namespace QTest {
// QCOMPARE prints both lists through this when they differ, as "2/1 2/1 1/-1 ". The result has to
// be a copy on the heap, since QTest deletes it and `text` ends with the function.
template <>
char* toString(const Rows& rows) {
    QByteArray text;
    for (const CircleRow& row : rows) {
        text += QByteArray::number(row.outer) + '/' + QByteArray::number(row.inner) + ' ';
    }
    return qstrdup(text.constData());
}
}  // namespace QTest

class CircleRowsTest : public QObject {
    Q_OBJECT

private slots:
    void outlineThickness_data();
    void outlineThickness();
    void someRowsAreThoseOfTheWholeCircle_data();
    void someRowsAreThoseOfTheWholeCircle();
};

void CircleRowsTest::outlineThickness_data() {
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("outline");
    QTest::addColumn<Rows>("rows");

    // The limit is 6, so row 2 reaches one column out (1 + 4 = 5). Nothing lies above it, so it
    // has no fill.
    QTest::newRow("radius 2, one pixel") << 2 << 1 << Rows{{2, 1}, {2, 1}, {1, -1}};
    QTest::newRow("outline below one is one") << 2 << 0 << Rows{{2, 1}, {2, 1}, {1, -1}};
    // The top of radius 5 with a two-pixel outline: every fill pixel lies two outline pixels in.
    //   ...#####...
    //   ..#######..
    //   .##rrrrr##.
    //   ##rrrrrrr##
    QTest::newRow("radius 5, two pixels")
        << 5 << 2 << Rows{{5, 3}, {5, 3}, {5, 3}, {4, 2}, {3, -1}, {2, -1}};
    // The list still has radius + 1 rows; the thickness changes the fill alone.
    QTest::newRow("outline thicker than the circle") << 1 << 3 << Rows{{1, -1}, {1, -1}};
    QTest::newRow("radius 0") << 0 << 2 << Rows{{0, -1}};
}

void CircleRowsTest::outlineThickness() {
    QFETCH(int, radius);
    QFETCH(int, outline);
    QFETCH(Rows, rows);
    QCOMPARE(circleRows(radius, outline), rows);
}

// `first` and `last` are both included. For radius 2^30, the last row but one has 3 · 2^30 - 1
// left for the column squared, which gives 56755. Its fill stops at 32768, the reach of the row
// above.
void CircleRowsTest::someRowsAreThoseOfTheWholeCircle_data() {
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("outline");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<Rows>("rows");

    // Rows 3 to 5 of the radius 5 above: the fill of the first still depends on row 5.
    QTest::newRow("to the top") << 5 << 2 << 3 << 5 << Rows{{4, 2}, {3, -1}, {2, -1}};
    QTest::newRow("one row") << 5 << 2 << 2 << 2 << Rows{{5, 3}};
    // Rows 1 to 9 are asked for, but radius 2 ends at row 2, so two come back.
    QTest::newRow("beyond the radius, as far as it goes")
        << 2 << 1 << 1 << 9 << Rows{{2, 1}, {1, -1}};
    // The bottom rows of a circle far larger than a screen.
    QTest::newRow("radius 2^30") << (1 << 30) << 1 << (1 << 30) - 1 << (1 << 30)
                                 << Rows{{56755, 32768}, {32768, -1}};
}

void CircleRowsTest::someRowsAreThoseOfTheWholeCircle() {
    QFETCH(int, radius);
    QFETCH(int, outline);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(Rows, rows);
    QCOMPARE(circleRows(radius, outline, first, last), rows);
}

QTEST_APPLESS_MAIN(CircleRowsTest)
#include "tst_circle_rows.moc"
