/*
 * Checks the behaviour that BubbleSeries and PieSeries have in common. The revision tests spell a
 * sequence of calls as a string of letters, which revisionMoves() plays on a new series of either
 * type, and compare how far the revision moved. The index tests call accessors of both series with
 * indexes outside two points and expect IndexOutOfRange, with the bubbles left as they were.
 */
#include <QTest>
#include <type_traits>

#include "charts/bubble/bubble_series.h"
#include "charts/pie/pie_series.h"

namespace {

// Applies each operation in turn and gives how far the revision moved: b = beginUpdate,
// e = endUpdate, a = add a point, c = clear, y = setY of the first bubble (bubbles only).
template <typename SeriesType>
std::uint64_t revisionMoves(const QString& operations) {
    SeriesType series;
    const auto before = series.revision();
    for (const QChar operation : operations) {
        switch (operation.toLatin1()) {
            case 'b':
                series.beginUpdate();
                break;
            case 'e':
                series.endUpdate();
                break;
            case 'a':
                // Has to be decided at compile time, since each series type lacks the other's
                // method for adding.
                if constexpr (std::is_same_v<SeriesType, BubbleSeries>) {
                    series.addBubble(series.count(), 100, 2, Qt::red);
                } else {
                    series.addSlice(1, QStringLiteral("x"));
                }
                break;
            case 'c':
                series.clear();
                break;
            case 'y':
                if constexpr (std::is_same_v<SeriesType, BubbleSeries>) {
                    // Needs a bubble at index 0, so a row that uses y must add one first.
                    series.setY(0, 42);
                }
                break;
        }
    }
    return series.revision() - before;
}

}  // namespace

// What both series share: the revision that tells a chart its picture is stale, and the index
// check of every accessor.
class SeriesTest : public QObject {
    Q_OBJECT

private slots:
    void revisionMovesOncePerChangeOrOutermostBracket_data();
    void revisionMovesOncePerChangeOrOutermostBracket();
    void indexOutsideThePointsIsARangeError_data();
    void indexOutsideThePointsIsARangeError();
};

void SeriesTest::revisionMovesOncePerChangeOrOutermostBracket_data() {
    QTest::addColumn<bool>("bubbles");
    QTest::addColumn<QString>("operations");
    QTest::addColumn<int>("moves");
    for (const bool bubbles : {true, false}) {
        const char* kind = bubbles ? "bubbles" : "slices";
        QTest::addRow("%s: each change outside a bracket", kind) << bubbles << "aac" << 3;
        QTest::addRow("%s: once for a whole rebuild", kind) << bubbles << "bcaaaae" << 1;
        // The first e only brings the depth from 2 to 1, so the two additions after it still
        // belong to the same bracket; the last e makes the single move.
        QTest::addRow("%s: once when the outermost bracket closes", kind)
            << bubbles << "bbaeaae" << 1;
        // One of the two brackets is still open at the end, so the additions have not been counted
        // yet.
        QTest::addRow("%s: not while a bracket is open", kind) << bubbles << "bbaae" << 0;
        QTest::addRow("%s: not for an empty bracket", kind) << bubbles << "be" << 0;
        // The e with nothing open must leave the depth at 0: the first a then counts as a change
        // of its own, and the b really opens a bracket that holds back the second.
        QTest::addRow("%s: a stray close is harmless", kind) << bubbles << "eaba" << 1;
        QTest::addRow("%s: two brackets", kind) << bubbles << "baebae" << 2;
    }
    // Both y set the same height, 42, and the second still moves the revision.
    QTest::newRow("bubbles: each height outside a bracket") << true << "ayy" << 3;
    // One move for the addition before the bracket and one for the four heights within it.
    QTest::newRow("bubbles: once for a whole refresh") << true << "abyyyye" << 2;
}

void SeriesTest::revisionMovesOncePerChangeOrOutermostBracket() {
    QFETCH(bool, bubbles);
    QFETCH(QString, operations);
    QFETCH(int, moves);
    const std::uint64_t moved =
        bubbles ? revisionMoves<BubbleSeries>(operations) : revisionMoves<PieSeries>(operations);
    QCOMPARE(moved, std::uint64_t(moves));
}

void SeriesTest::indexOutsideThePointsIsARangeError_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    // Two points are added, so the valid indexes are 0 and 1.
    QTest::newRow("one past the end") << 2;
    QTest::newRow("far past the end") << 1000;
}

void SeriesTest::indexOutsideThePointsIsARangeError() {
    QFETCH(int, index);
    BubbleSeries bubbles;
    PieSeries slices;
    for (int point = 0; point < 2; ++point) {
        bubbles.addBubble(point, 1, 2, Qt::red);
        slices.addSlice(1, QStringLiteral("a"));
    }
    const auto bubbleRevision = bubbles.revision();
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, bubbles.setY(index, 5));
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, bubbles.colour(index));
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, slices.value(index));
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, slices.label(index));
    QVERIFY_THROWS_EXCEPTION(IndexOutOfRange, slices.colour(index));
    // A refused setY must change neither the revision nor a height, or a chart would redraw for
    // nothing or show a wrong value.
    QCOMPARE(bubbles.revision(), bubbleRevision);
    QCOMPARE(bubbles.yValues(), (std::vector<double>{1, 1}));
    // That value() throws is already settled above; this looks at the message, caught through
    // std::exception.
    try {
        slices.value(index);
    } catch (const std::exception& error) {
        QCOMPARE(error.what(), "Range check error");
    }
}

QTEST_APPLESS_MAIN(SeriesTest)
#include "tst_series.moc"
