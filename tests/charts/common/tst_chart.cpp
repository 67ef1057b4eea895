#include <QPainter>
#include <QTest>

#include <functional>

#include "charts/bubble/bubble_chart.h"
#include "charts/common/rect_between.h"
#include "charts/pie/pie_chart.h"

namespace {

// The same height as `font`, every text wider.
QFont widened(QFont font) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    return font;
}

QImage rendered(Chart& chart, int ratio) {
    QImage image(chart.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    chart.render(&image);
    return image;
}

// The device pixels that `draw` covers on an image of `size` at `ratio`, drawn alone.
QImage coveredBy(QSize size, int ratio, const std::function<void(QPainter&)>& draw) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    return image;
}

QRect inDevicePixels(const QRect& rect, int ratio) {
    return {rect.topLeft() * ratio, rect.size() * ratio};
}

// Whole ratios, where a logical pixel is whole device pixels.
void addRatios() {
    QTest::addColumn<int>("ratio");
    QTest::newRow("ratio 1") << 1;
    QTest::newRow("ratio 2") << 2;
}

// A dark button face, its text in a colour found nowhere else in the charts, and the window's text
// apart from both, so that a line in the wrong role shows.
QPalette darkPalette(QPalette palette) {
    palette.setColor(QPalette::Button, QColor(40, 40, 40));
    palette.setColor(QPalette::ButtonText, QColor(0, 200, 120));
    palette.setColor(QPalette::WindowText, QColor(200, 0, 200));
    return palette;
}

}  // namespace

// What the chart base does for both charts.
class ChartTest : public QObject {
    Q_OBJECT

private slots:
    void fontChangeLaysOutBothChartsAgain();
    void titleHasThePixelsOfCentredText();
    void everyPixelIsPainted();
    void bubbleAxesTakeTheFaceTextColour_data() { addRatios(); }
    void bubbleAxesTakeTheFaceTextColour();
    void pieConnectorsTakeTheFaceTextColour_data() { addRatios(); }
    void pieConnectorsTakeTheFaceTextColour();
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

// On a dark desktop the lines drawn on the face must stay visible, so they take its text colour;
// the lines on the plot, the slices, the marks and the legend stay black, and those parts look the
// same under any palette. Each chart is painted under Qt's palette first, so that whatever it
// keeps from that frame is in place when the palette changes.
void ChartTest::bubbleAxesTakeTheFaceTextColour() {
    QFETCH(int, ratio);
    BubbleChart bubbles;
    for (int i = 0; i < 1000; ++i) {
        bubbles.series().addBubble(i, 100 + (i * 37) % 200, 2, Qt::red);
    }
    bubbles.resize(725, 470);
    bubbles.setTitle({QStringLiteral("Step 11")});
    const QImage light = rendered(bubbles, ratio);
    bubbles.setPalette(darkPalette(bubbles.palette()));
    const QImage dark = rendered(bubbles, ratio);

    const QRgb text = bubbles.palette().color(QPalette::ButtonText).rgb();
    const QRgb face = bubbles.palette().color(QPalette::Button).rgb();
    const QRect plotArea = bubbles.plotArea();
    const QRect plot = inDevicePixels(plotArea, ratio);
    const QPoint corner(plotArea.left() - 1, plotArea.bottom() + 1);
    const QRect axes[] = {
        inDevicePixels(rectBetween({corner.x(), plotArea.top()}, corner), ratio),
        inDevicePixels(rectBetween(corner, {plotArea.right(), corner.y()}), ratio)};
    int unlikeInPlot = 0;
    int axesNotText = 0;
    int ticks = 0;
    int besideAxesNeither = 0;
    for (int y = 0; y < dark.height(); ++y) {
        for (int x = 0; x < dark.width(); ++x) {
            const QPoint at(x, y);
            const QRgb pixel = dark.pixel(at);
            if (plot.contains(at)) {
                unlikeInPlot += pixel != light.pixel(at);
            } else if (axes[0].contains(at) || axes[1].contains(at)) {
                axesNotText += pixel != text;
            } else if ((x == axes[0].left() - 1 && y >= plot.top() && y <= plot.bottom()) ||
                       (y == axes[1].bottom() + 1 && x >= plot.left() && x <= plot.right())) {
                // The ticks leave the axes across this column and row beside the plot; no label
                // reaches there, so all else is face.
                ticks += pixel == text;
                besideAxesNeither += pixel != text && pixel != face;
            }
        }
    }
    QVERIFY2(unlikeInPlot == 0,
             qPrintable(QStringLiteral("%1 plot pixels changed").arg(unlikeInPlot)));
    QVERIFY2(axesNotText == 0,
             qPrintable(QStringLiteral("%1 axis pixels not text").arg(axesNotText)));
    QVERIFY2(
        ticks >= 10 * ratio && besideAxesNeither == 0,
        qPrintable(QStringLiteral("%1 tick pixels, %2 others").arg(ticks).arg(besideAxesNeither)));
}

void ChartTest::pieConnectorsTakeTheFaceTextColour() {
    QFETCH(int, ratio);
    PieChart pie;
    for (int band = 0; band < 10; ++band) {
        pie.series().addSlice(band + 1,
                              QStringLiteral("%1 - %2").arg(band * 10).arg(band * 10 + 100));
    }
    pie.resize(725, 470);
    pie.setTitle({QStringLiteral("Step 11")});
    const QImage light = rendered(pie, ratio);
    pie.setPalette(darkPalette(pie.palette()));
    const QImage dark = rendered(pie, ratio);

    const QRgb text = pie.palette().color(QPalette::ButtonText).rgb();
    const PieLayout& layout = pie.layout();
    const QImage connectors = coveredBy(pie.size(), ratio, [&](QPainter& painter) {
        for (const auto& slice : layout.slices) {
            painter.drawLine(slice.connector);
        }
    });
    const QImage outline = coveredBy(pie.size(), ratio, [&](QPainter& painter) {
        const QPen pen(Qt::black, 1);
        painter.strokePath(layout.outline, pen);
        painter.strokePath(layout.cuts, pen);
    });
    // Drawn after the connectors, over their ends.
    QRegion boxes = inDevicePixels(layout.legend.frame, ratio);
    for (const auto& slice : layout.slices) {
        boxes += inDevicePixels(slice.markBox, ratio);
    }
    int unlikeInBoxes = 0;
    int connectorPixels = 0;
    int connectorsNotText = 0;
    int outlinePixels = 0;
    int outlineNotBlack = 0;
    for (int y = 0; y < dark.height(); ++y) {
        for (int x = 0; x < dark.width(); ++x) {
            const QPoint at(x, y);
            const QRgb pixel = dark.pixel(at);
            if (boxes.contains(at)) {
                unlikeInBoxes += pixel != light.pixel(at);
            } else if (qAlpha(connectors.pixel(at)) != 0) {
                ++connectorPixels;
                connectorsNotText += pixel != text;
            } else if (qAlpha(outline.pixel(at)) != 0) {
                ++outlinePixels;
                outlineNotBlack += pixel != qRgb(0, 0, 0);
            }
        }
    }
    QVERIFY2(
        unlikeInBoxes == 0,
        qPrintable(QStringLiteral("%1 pixels of marks and legend changed").arg(unlikeInBoxes)));
    QVERIFY2(connectorPixels >= 10 * ratio && connectorsNotText == 0,
             qPrintable(QStringLiteral("%1 of %2 connector pixels not text")
                            .arg(connectorsNotText)
                            .arg(connectorPixels)));
    QVERIFY2(outlinePixels >= 1000 * ratio && outlineNotBlack == 0,
             qPrintable(QStringLiteral("%1 of %2 outline pixels not black")
                            .arg(outlineNotBlack)
                            .arg(outlinePixels)));
}

QTEST_MAIN(ChartTest)
#include "tst_chart.moc"
