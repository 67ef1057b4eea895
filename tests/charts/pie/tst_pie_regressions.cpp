// Inputs that once broke the pie's layout (found by its fuzz target), each kept as a row: the
// marks must lie inside the area, off the pie and off one another.
#include <QTest>

#include "charts/common/palette.h"
#include "charts/pie/pie_layout.h"

class PieRegressionsTest : public QObject {
    Q_OBJECT

private slots:
    void marksKeepOffThePieAndEachOther_data();
    void marksKeepOffThePieAndEachOther();
};

void PieRegressionsTest::marksKeepOffThePieAndEachOther_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("labels");
    // The mark of the wide slice's label sat with the connector's end on its top edge, and its
    // right-hand part reached a pixel back over the curving band.
    QTest::newRow("wide label on the lower left")
        << QRect(-90, 14, 1439, 446) << QList<double>{280, 782, 0, 0, 0, 0, 0, 0, 0, 0}
        << QStringList{"", "0000000", "", "", "", "", "", "", "", ""};
    // The lower marks were pulled back up in the order they stood before stacking, though the
    // stack had carried one of them below a later one; the whole stack rose onto the upper mark.
    QTest::newRow("stack pulled up onto an upper mark")
        << QRect(-1, 12, 493, 1261) << QList<double>{160, 372, -0.0, 156, 0, 0, 0, 0, 0, 0}
        << QStringList{"33333333", "", ",10.1223,250", "3.100000", "", "", "", "", "", ""};
    // A stack with no room left between the pie and the area's bottom was pulled back up onto
    // the pie.
    QTest::newRow("stack without room below the pie")
        << QRect(-42, 57, 2761, 1180) << QList<double>{240, 688, 0, 0, 0, 0, 0, 0, 156, 52}
        << QStringList{"", "", "", "", "", "", "", "", "", "2900000000"};
}

void PieRegressionsTest::marksKeepOffThePieAndEachOther() {
    QFETCH(QRect, area);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, labels);
    std::vector<PieSlice> slices;
    for (qsizetype index = 0; index < values.size(); ++index) {
        slices.push_back({values[index], labels[index], paletteColour(int(index))});
    }
    const QFontMetrics metrics{QFont()};
    const auto textWidth = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text);
    };
    const PieLayout pie = layOutPie(area, metrics.height(), textWidth, slices);
    for (std::size_t index = 0; index < pie.slices.size(); ++index) {
        const QRect& box = pie.slices[index].markBox;
        const QString name = QStringLiteral("mark %1").arg(index);
        QVERIFY(area.contains(box));
        for (std::size_t other = 0; other < pie.slices.size(); ++other) {
            const PieSliceGeometry& slice = pie.slices[other];
            QVERIFY2(!pie.facePath(slice.startAngle, slice.spanAngle).intersects(QRectF(box)) &&
                         !pie.bandPath(slice.startAngle, slice.spanAngle).intersects(QRectF(box)),
                     qPrintable(name));
            QVERIFY2(other == index || !box.intersects(slice.markBox),
                     qPrintable(name + QStringLiteral(" on mark %1").arg(other)));
        }
    }
}

QTEST_MAIN(PieRegressionsTest)
#include "tst_pie_regressions.moc"
