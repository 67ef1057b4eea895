#include <QtTest>

#include "charts/bubble/bubble_chart.h"
#include "charts/pie/pie_chart.h"

namespace {

// The same height as `font`, every text wider.
QFont widened(QFont font) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    return font;
}

}  // namespace

// What the chart base does for both charts.
class ChartTest : public QObject {
    Q_OBJECT

private slots:
    void fontChangeLaysOutBothChartsAgain();
};

void ChartTest::fontChangeLaysOutBothChartsAgain() {
    BubbleChart bubbles;
    PieChart pie;
    for (Chart* chart : std::initializer_list<Chart*>{&bubbles, &pie}) {
        chart->resize(725, 470);
        chart->setTitle({QStringLiteral("Step 1")});
    }
    for (int i = 0; i < 1000; ++i) {
        bubbles.series().addBubble(i, 100 + i % 200, 2, Qt::red);
    }
    for (int band = 0; band < 10; ++band) {
        pie.series().addSlice(100, QStringLiteral("%1 - %2").arg(band * 10).arg(band * 10 + 100));
    }
    bubbles.grab();
    pie.grab();
    const QRect plotBefore = bubbles.plotArea();
    const QRect legendBefore = pie.layout().legend.frame;

    const QFont wide = widened(bubbles.font());
    QCOMPARE(QFontMetrics(wide).height(), QFontMetrics(bubbles.font()).height());
    bubbles.setFont(wide);
    pie.setFont(wide);
    bubbles.grab();
    pie.grab();

    // Wider tick labels push the plot to the right; wider labels widen the legend.
    QVERIFY2(bubbles.plotArea().left() > plotBefore.left(),
             qPrintable(QStringLiteral("plot left %1").arg(bubbles.plotArea().left())));
    QVERIFY2(pie.layout().legend.frame.width() > legendBefore.width(),
             qPrintable(QStringLiteral("legend width %1").arg(pie.layout().legend.frame.width())));
}

QTEST_MAIN(ChartTest)
#include "tst_chart.moc"
