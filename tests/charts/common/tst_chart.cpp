#include <QPainter>
#include <QTest>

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
    void titleHasThePixelsOfCentredText();
    void everyPixelIsPainted();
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

// Rendered where a tab page puts a chart in its window, below the tabs; compared right of the
// bubbles' vertical axis, where its top label may reach into the title band.
void ChartTest::titleHasThePixelsOfCentredText() {
    const QList<QStringList> titles = {{"Step 7"}, {"Distribution", "Step 1100"}};
    const QPoint offset(3, 23);
    BubbleChart bubbles;
    PieChart pie;
    for (int i = 0; i < 1000; ++i) {
        bubbles.series().addBubble(i, 100 + i % 200, 2, Qt::red);
    }
    for (int band = 0; band < 10; ++band) {
        pie.series().addSlice(100, QStringLiteral("%1 - %2").arg(band * 10).arg(band * 10 + 100));
    }
    for (Chart* chart : std::initializer_list<Chart*>{&bubbles, &pie}) {
        chart->resize(725, 470);
        // The title is in the button face's text colour, told apart here from the window's.
        QPalette palette = chart->palette();
        palette.setColor(QPalette::ButtonText, QColor(128, 0, 0));
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
        chart->setPalette(palette);
        for (const QStringList& title : titles) {
            chart->setTitle(title);
            for (const qreal ratio : {1.0, 2.0, 1.5}) {
                QImage image((chart->size() + QSize(offset.x(), offset.y())) * ratio,
                             QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                chart->render(&image, offset);
                const QRect band(
                    offset,
                    QSize(chart->width(), chart->fontMetrics().height() * int(title.size()) + 8));
                QImage expected = image.copy();
                QPainter painter(&expected);
                painter.fillRect(band, chart->palette().color(QPalette::Button));
                painter.setFont(chart->font());
                painter.setPen(chart->palette().color(QPalette::ButtonText));
                painter.drawText(band, Qt::AlignCenter, title.join(QLatin1Char('\n')));
                painter.end();
                const int left = offset.x() + (chart == &bubbles ? bubbles.plotArea().left() : 0);
                int differing = 0;
                for (int y = int(band.top() * ratio); y < band.bottom() * ratio; ++y) {
                    for (int x = int(left * ratio); x < image.width(); ++x) {
                        differing += image.pixel(x, y) != expected.pixel(x, y);
                    }
                }
                QVERIFY2(differing == 0,
                         qPrintable(QStringLiteral("%1, \"%2\" at ratio %3: %4")
                                        .arg(chart->metaObject()->className(), title.join('|'))
                                        .arg(ratio)
                                        .arg(differing)));
            }
        }
    }
}

// Both charts paint opaquely and leave Qt nothing to clear, so whatever a paint misses would show
// what the window held before: rendered over two different grounds, the pictures must be alike.
void ChartTest::everyPixelIsPainted() {
    BubbleChart bubbles;
    PieChart pie;
    for (int i = 0; i < 1000; ++i) {
        bubbles.series().addBubble(i, 100 + (i * 37) % 200, 2, Qt::red);
    }
    for (int band = 0; band < 10; ++band) {
        pie.series().addSlice(band + 1,
                              QStringLiteral("%1 - %2").arg(band * 10).arg(band * 10 + 100));
    }
    // The smallest is too small for a plot or a pie.
    for (const QSize size : {QSize(725, 470), QSize(321, 245), QSize(40, 30)}) {
        for (Chart* chart : std::initializer_list<Chart*>{&bubbles, &pie}) {
            chart->resize(size);
            chart->setTitle({QStringLiteral("Step 11")});
            for (const qreal ratio : {1.0, 2.0, 1.5}) {
                const auto renderOver = [&](const QColor& ground) {
                    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(ground);
                    chart->render(&image, {}, {}, QWidget::DrawChildren);
                    return image;
                };
                QVERIFY2(renderOver(Qt::magenta) == renderOver(Qt::cyan),
                         qPrintable(QStringLiteral("%1 of %2 x %3 at ratio %4")
                                        .arg(chart->metaObject()->className())
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(ratio)));
            }
        }
    }
}

QTEST_MAIN(ChartTest)
#include "tst_chart.moc"
