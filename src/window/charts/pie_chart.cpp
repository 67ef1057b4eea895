/*
 * Paints a pie with its title, marks and legend, and works out the geometry again only when its
 * inputs have changed. A paint event first gets the layout from currentLayout(), then draws from
 * back to front: background, title, pie, marks, legend. Mark and legend texts come from a cache of
 * prepared texts that a font change empties.
 */
#include "pie_chart.h"

#include <QEvent>
#include <QPainter>

namespace {
const QColor OutlineColour = Qt::black;
const QColor MarkFill(255, 255, 225);
const QColor LegendFill = Qt::white;
// The legend's values change every frame while the labels never do, so the cache would only
// fill up with stale values; past this many texts it starts afresh.
constexpr qsizetype TextCacheLimit = 256;
}  // namespace

PieChart::PieChart(QWidget* parent) : Chart(parent) {
    // paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PieChart::sizeHint() const {
    return {400, 300};
}

void PieChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // Text sizes feed the layout, so the new generation makes its key differ; the cached texts
        // go because they were prepared with the old font.
        ++fontGeneration_;
        texts_.clear();
    }
    Chart::changeEvent(event);
}

QRect PieChart::chartArea() const {
    QRect area = rect();
    const QRect title = titleRect();
    if (!title.isEmpty()) {
        area.setTop(title.bottom() + 1);
    }
    return area;
}

const PieLayout& PieChart::currentLayout() const {
    // The key must cover whatever LayoutPie() depends on, or an outdated pie would stay on screen.
    const LayoutKey key{series_.revision(), chartArea(), fontGeneration_};
    if (layoutKey_ != key) {
        layout_ = LayoutPie(series_, key.area, fontMetrics());
        layoutKey_ = key;
    }
    return layout_;
}

// The reference points into the cache, and the next call may clear that, so draw with it at once.
const QStaticText& PieChart::staticText(const QString& text) const {
    auto found = texts_.constFind(text);
    if (found != texts_.constEnd()) {
        return *found;
    }
    if (texts_.size() >= TextCacheLimit) {
        texts_.clear();
    }
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.prepare(QTransform(), font());
    return *texts_.insert(text, prepared);
}

void PieChart::paintEvent(QPaintEvent*) {
    const PieLayout& pie = currentLayout();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    paintTitle(painter);
    paintPie(painter, pie);
    paintMarks(painter, pie);
    paintLegend(painter, pie.legend);
}

void PieChart::paintPie(QPainter& painter, const PieLayout& pie) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(OutlineColour, 0));
    // Bands go first so that the faces lie over their upper edges.
    for (const auto& slice : pie.slices) {
        if (!slice.band.isEmpty()) {
            painter.setBrush(slice.rimShade);
            painter.drawPath(slice.band);
        }
    }
    for (const auto& slice : pie.slices) {
        if (!slice.face.isEmpty()) {
            painter.setBrush(slice.colour);
            painter.drawPath(slice.face);
        }
    }
    painter.restore();
}

void PieChart::paintMarks(QPainter& painter, const PieLayout& pie) const {
    painter.save();
    painter.setPen(OutlineColour);
    // Connectors go first so that no line runs across a mark's box.
    for (const auto& slice : pie.slices) {
        painter.drawLine(slice.connector);
    }
    painter.setBrush(MarkFill);
    for (const auto& slice : pie.slices) {
        // With a one-pixel pen QPainter draws a rectangle one pixel wider and higher than its
        // size, so shrinking it by one keeps the outline inside the laid-out box.
        painter.drawRect(slice.markBox.adjusted(0, 0, -1, -1));
        painter.drawStaticText(slice.markTextPosition, staticText(slice.markText));
    }
    painter.restore();
}

void PieChart::paintLegend(QPainter& painter, const LegendLayout& legend) const {
    if (legend.rows.empty()) {
        return;
    }
    painter.save();
    painter.setPen(OutlineColour);
    painter.setBrush(LegendFill);
    painter.drawRect(legend.frame.adjusted(0, 0, -1, -1));
    for (const auto& row : legend.rows) {
        painter.setBrush(row.colour);
        painter.drawRect(row.box.adjusted(0, 0, -1, -1));
        painter.drawStaticText(row.valueRect.topLeft(), staticText(row.valueText));
        painter.drawStaticText(row.labelPosition, staticText(row.labelText));
    }
    painter.restore();
}
