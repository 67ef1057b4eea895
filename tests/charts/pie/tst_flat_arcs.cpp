#include <QPainterPath>
#include <QTest>
#include <cmath>
#include <random>

#include "charts/pie/flat_arcs.h"

namespace {

using Fixed = FlatArcs::Fixed;

const QRectF Ellipse(10.25, 20.5, 300.3, 212.34);

struct Sweep {
    double start;
    double sweep;
};

// Arcs on and near the quarters' ends, within one quarter, across several, both ways round.
const std::vector<Sweep> EdgeArcs = {
    {10, 20},           {90, 45},   {30, 60},          {30, 300},          {0.36, 359.28},
    {0, 360},           {200, 160}, {90 - 1e-13, 30},  {90 + 1e-13, 30},   {45, 1e-9},
    {10, 80 - 1e-13},   {0, 90},    {180, 180},        {360, -180},        {300, -120},
    {200, -20},         {270, -90}, {359.64, -179.64}, {270 + 1e-13, -60}, {180, -1e-9},
    {360, -180 + 1e-13}};

// The arc's points as Qt flattens it after a point off the ellipse, in 1/64 device pixel.
std::vector<Fixed> qtPoints(const QRectF& ellipse, Sweep arc, qreal scale, QPointF origin) {
    QPainterPath path(ellipse.center());
    path.arcTo(ellipse, arc.start, arc.sweep);
    const QPolygonF polygon =
        path.toSubpathPolygons(QTransform::fromScale(2 * scale, 2 * scale)).value(0);
    std::vector<Fixed> points;
    for (qsizetype index = 1; index < polygon.size(); ++index) {
        const QPointF at = polygon[index] / 2 + origin;
        points.push_back({std::llround(at.x() * 64), std::llround(at.y() * 64)});
    }
    return points;
}

bool samePoints(const std::vector<Fixed>& one, const std::vector<Fixed>& other) {
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [](Fixed a, Fixed b) { return a.x == b.x && a.y == b.y; });
}

QString described(Sweep arc) {
    return QStringLiteral("arc from %1 sweeping %2")
        .arg(arc.start, 0, 'g', 17)
        .arg(arc.sweep, 0, 'g', 17);
}

// Checks the arc against Qt's own path: its points, where its line goes and where it ends.
void compareWithQt(FlatArcs& arcs, const QRectF& ellipse, Sweep sweep, qreal scale,
                   QPointF origin) {
    const std::optional<FlatArcs::Arc> arc = arcs.arc(sweep.start, sweep.sweep);
    QVERIFY2(arc, qPrintable(described(sweep)));
    QPainterPath path(ellipse.center());
    path.arcTo(ellipse, sweep.start, sweep.sweep);
    QPainterPath moved;
    moved.arcMoveTo(ellipse, sweep.start);
    QCOMPARE(arc->first, QPointF(path.elementAt(1)));
    QCOMPARE(arc->last, QPointF(path.elementAt(path.elementCount() - 1)));
    QCOMPARE(arc->start, QPointF(moved.elementAt(0)));
    std::vector<Fixed> points;
    for (std::size_t index = 0; index < arc->count; ++index) {
        const std::vector<Fixed>& piece = arc->pieces[index]->points;
        points.insert(points.end(), piece.begin(), piece.end());
    }
    QVERIFY2(samePoints(points, qtPoints(ellipse, sweep, scale, origin)),
             qPrintable(described(sweep)));
}

// Arcs between boundaries after whole counts of 1000, as a pie's slices have them, each way round.
std::vector<Sweep> boundaryArcs(int count) {
    std::mt19937 generator(13);
    std::uniform_int_distribution<int> boundary(0, 1000);
    std::vector<Sweep> arcs;
    for (int index = 0; index < count; ++index) {
        int from = boundary(generator);
        int to = boundary(generator);
        if (from == to) {
            continue;
        }
        const double start = from * 360.0 / 1000;
        const double end = to * 360.0 / 1000;
        arcs.push_back({start, end - start});
    }
    return arcs;
}

}  // namespace

// The kept pieces make up the points Qt's own flattening gives each arc, however they were
// gathered, and no piece outlives the ellipse, scale or origin it was made for.
class FlatArcsTest : public QObject {
    Q_OBJECT

private slots:
    void flattensAsQtDoes_data();
    void flattensAsQtDoes();
    void forgetsPiecesMadeForOthers_data();
    void forgetsPiecesMadeForOthers();
};

void FlatArcsTest::flattensAsQtDoes_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("ratio 1") << 1.0 << QPointF();
    QTest::newRow("ratio 2, moved") << 2.0 << QPointF(6, 14);
    QTest::newRow("ratio 1/2") << 0.5 << QPointF(3, 0);
}

void FlatArcsTest::flattensAsQtDoes() {
    QFETCH(qreal, scale);
    QFETCH(QPointF, origin);
    FlatArcs arcs;
    arcs.use(Ellipse, scale, origin);
    // Each arc twice: the second time from the pieces kept, among those of all the arcs before.
    for (int round = 0; round < 2; ++round) {
        for (const Sweep arc : EdgeArcs) {
            compareWithQt(arcs, Ellipse, arc, scale, origin);
        }
        for (const Sweep arc : boundaryArcs(400)) {
            compareWithQt(arcs, Ellipse, arc, scale, origin);
        }
    }
}

void FlatArcsTest::forgetsPiecesMadeForOthers_data() {
    QTest::addColumn<QRectF>("ellipse");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("moved by a part of a pixel") << Ellipse.translated(0.25, 0) << 1.0 << QPointF();
    QTest::newRow("larger") << Ellipse.adjusted(0, 0, 40, 28) << 1.0 << QPointF();
    QTest::newRow("another scale") << Ellipse << 2.0 << QPointF();
    QTest::newRow("another origin") << Ellipse << 1.0 << QPointF(3, 7);
}

void FlatArcsTest::forgetsPiecesMadeForOthers() {
    QFETCH(QRectF, ellipse);
    QFETCH(qreal, scale);
    QFETCH(QPointF, origin);
    FlatArcs arcs;
    arcs.use(Ellipse, 1, QPointF());
    for (const Sweep arc : EdgeArcs) {
        arcs.arc(arc.start, arc.sweep);
    }
    arcs.use(ellipse, scale, origin);
    for (const Sweep arc : EdgeArcs) {
        compareWithQt(arcs, ellipse, arc, scale, origin);
    }
}

QTEST_MAIN(FlatArcsTest)
#include "tst_flat_arcs.moc"
