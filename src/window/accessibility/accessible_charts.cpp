/*
 * Builds the text that assistive technology reads for the pie and bubble charts. create() picks a
 * subclass by class name; text() then joins the chart's title, the sentences from that subclass's
 * shows() and the widget's own description. Nothing is cached here, so each request reflects the
 * chart at that moment.
 */
#include "window/accessibility/accessible_charts.h"

#include "charts/common/value_format.h"
#include "charts/bubble/bubble_chart.h"
#include "charts/pie/pie_chart.h"

namespace {

// Each slice's label and count, in slice order.
class AccessiblePie : public AccessibleChart {
public:
    explicit AccessiblePie(PieChart* pie) : AccessibleChart(pie) {}

protected:
    QStringList shows() const override {
        const PieSeries& slices = static_cast<const PieChart*>(widget())->series();
        QStringList counts;
        for (int slice = 0; slice < slices.count(); ++slice) {
            counts << slices.label(slice) + QStringLiteral(": ") + formatValue(slices.value(slice));
        }
        // One entry for the whole pie, so text() puts full stops around the list and only commas
        // separate the slices.
        return {counts.join(QStringLiteral(", "))};
    }
};

// The vertical axis's range as last drawn; nothing before the chart was first drawn.
class AccessibleBubbles : public AccessibleChart {
public:
    explicit AccessibleBubbles(BubbleChart* bubbles) : AccessibleChart(bubbles) {}

protected:
    QStringList shows() const override {
        const auto* bubbles = static_cast<const BubbleChart*>(widget());
        if (bubbles->plotArea().isEmpty()) {
            return {};
        }
        const AxisRange vertical = bubbles->verticalAxis();
        return {QStringLiteral("Vertical axis from %1 to %2")
                    .arg(formatValue(vertical.minimum), formatValue(vertical.maximum))};
    }
};

}  // namespace

AccessibleChart::AccessibleChart(Chart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}

QAccessibleInterface* AccessibleChart::create(const QString& className, QObject* object) {
    if (className == QLatin1String("PieChart")) {
        return new AccessiblePie(static_cast<PieChart*>(object));
    }
    if (className == QLatin1String("BubbleChart")) {
        return new AccessibleBubbles(static_cast<BubbleChart*>(object));
    }
    // Null tells Qt that this factory has no interface for the class name, so the search can go on
    // elsewhere.
    return nullptr;
}

QString AccessibleChart::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Description) {
        return QAccessibleWidget::text(kind);
    }
    const auto* chart = static_cast<const Chart*>(widget());
    QStringList sentences{chart->title().join(QLatin1Char(' '))};
    sentences << shows() << widget()->accessibleDescription();
    // An empty title or description would otherwise leave a stray ". " in the joined text.
    sentences.removeAll(QString());
    return sentences.join(QStringLiteral(". "));
}
