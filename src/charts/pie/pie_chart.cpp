#include "charts/pie/pie_chart.h"

#include <QPainter>
#include <algorithm>

#include "charts/common/direct_pixels.h"

namespace {
const QColor OutlineColour = Qt::black;
const QColor MarkFill(255, 255, 225);
const QColor LegendFill = Qt::white;

// Two plain fills: a pen-drawn rectangle costs a good deal more on the raster engine.
void fillFramed(QPainter& painter, const QRect& box, const QColor& fill) {
    painter.fillRect(box, OutlineColour);
    painter.fillRect(box.adjusted(1, 1, -1, -1), fill);
}

// Whether the two legends show the same frame, boxes and labels, whatever their values.
bool sameButForValues(const LegendLayout& one, const LegendLayout& other) {
    return one.frame == other.frame &&
           std::equal(one.rows.begin(), one.rows.end(), other.rows.begin(), other.rows.end(),
                      [](const LegendRow& a, const LegendRow& b) {
                          return a.box == b.box && a.colour == b.colour &&
                                 a.labelText == b.labelText && a.labelPosition == b.labelPosition;
                      });
}

// A value's text on the legend's fill, from its row's box to half way to the label.
QRect valueGround(const LegendRow& row) {
    const int between = (row.valueRect.right() + row.labelPosition.x()) / 2;
    return {QPoint(row.box.right() + 1, row.valueRect.top()),
            QPoint(between, row.valueRect.bottom())};
}

}  // namespace

PieChart::PieChart(QWidget* parent) : Chart(parent) {
    // paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PieChart::sizeHint() const {
    return {400, 300};
}

std::vector<PieSlice> PieChart::slices() const {
    std::vector<PieSlice> slices;
    slices.reserve(std::size_t(series_.count()));
    for (int index = 0; index < series_.count(); ++index) {
        slices.push_back({series_.value(index), series_.label(index), series_.colour(index)});
    }
    return slices;
}

// The labels are set once and the values' total stays, so the size asked for never changes
// after the series is first filled.
QSize PieChart::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const auto textWidth = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text);
    };
    return smallestPieArea(metrics.height(), textWidth, slices()) + QSize(0, titleRect().height());
}

PieChart::LayoutKey PieChart::layoutKey() const {
    return {series_.revision(), chartArea(), fontGeneration()};
}

void PieChart::layOut() {
    const LayoutKey key = layoutKey();
    if (layoutKey_ == key) {
        return;
    }
    const auto textWidth = [this](const QString& text) { return texts().width(text); };
    layout_ = layOutPie(key.area, texts().lineHeight(), textWidth, slices(), &layout_);
    layoutKey_ = key;
}

void PieChart::paintEvent(QPaintEvent*) {
    layOut();
    const PieLayout& pie = layout_;
    QPainter painter(this);
    // Each part sets the pen it draws with rather than save and restore the painter, which copies
    // its whole state.
    paintPie(painter, pie);
    paintTitle(painter);
    paintMarks(painter, pie);
    paintLegend(painter, pie.legend);
}

void PieChart::paintPie(QPainter& painter, const PieLayout& pie) {
    fillPie(painter, pie);
    // One logical pixel wide: the pixels of a cosmetic pen at ratio 1, two device pixels at 2.
    const QPen outlinePen(OutlineColour, 1);
    outline_.stroke(painter, pie.outline, outlinePen);
    painter.strokePath(pie.cuts, outlinePen);
}

// The background, each slice's band and then each face: as runs of pixels where PieSpans can
// write them, otherwise as the paths.
void PieChart::fillPie(QPainter& painter, const PieLayout& pie) {
    spanSlices_.clear();
    for (const auto& slice : pie.slices) {
        if (slice.spanAngle > 0) {
            spanSlices_.push_back(
                {slice.startAngle, slice.spanAngle, slice.colour.rgba(), slice.rimShade.rgba()});
        }
    }
    const QColor background = palette().color(QPalette::Button);
    if (!spanSlices_.empty() &&
        fills_.paint(painter, rect(), background.rgba(), {pie.centre, pie.faceRect(), pie.depth},
                     spanSlices_)) {
        return;
    }
    painter.fillRect(rect(), background);
    // Not antialiased: that would cost more than the rest of the frame together, and the outline
    // drawn over the fills keeps the edges crisp anyway.
    painter.setPen(Qt::NoPen);
    for (const auto& slice : pie.slices) {
        painter.setBrush(slice.rimShade);
        painter.drawPath(pie.bandPath(slice.startAngle, slice.spanAngle));
    }
    for (const auto& slice : pie.slices) {
        painter.setBrush(slice.colour);
        painter.drawPath(pie.facePath(slice.startAngle, slice.spanAngle));
    }
}

void PieChart::paintMarks(QPainter& painter, const PieLayout& pie) {
    // The connectors stand on the chart's face, so they take its text colour, as the title does;
    // the marks' frames and texts stand on the marks' own fill.
    painter.setPen(palette().color(QPalette::ButtonText));
    for (const auto& slice : pie.slices) {
        painter.drawLine(slice.connector);
    }
    painter.setPen(OutlineColour);
    for (const auto& slice : pie.slices) {
        fillFramed(painter, slice.markBox, MarkFill);
        texts().draw(painter, slice.markBox.adjusted(1, 1, -1, -1), MarkFill,
                     slice.markTextPosition, slice.markText);
    }
}

void PieChart::paintLegend(QPainter& painter, const LegendLayout& legend) {
    if (legend.rows.empty()) {
        return;
    }
    painter.setPen(OutlineColour);
    const qreal ratio = wholePixelRatio(painter, legend.frame);
    const bool labelsInside = std::all_of(legend.rows.begin(), legend.rows.end(), [&](const auto& row) {
        return texts().staysWithin(row.labelText, row.labelPosition, legend.frame);
    });
    if (ratio > 0 && paintsPlainly(painter) && labelsInside) {
        if (!keptLegend_ || keptLegend_->ratio != ratio ||
            keptLegend_->fontGeneration != fontGeneration() ||
            !sameButForValues(keptLegend_->legend, legend)) {
            keptLegend_ = KeptLegend{legend, ratio, fontGeneration(), legendPicture(painter, legend, ratio)};
        }
        painter.drawPixmap(legend.frame.topLeft(), keptLegend_->pixmap);
    } else {
        paintLegendButValues(painter, legend);
    }
    for (const auto& row : legend.rows) {
        texts().draw(painter, valueGround(row), LegendFill, row.valueRect.topLeft(), row.valueText);
    }
}

QPixmap PieChart::legendPicture(const QPainter& painter, const LegendLayout& legend, qreal ratio) {
    QPixmap pixmap(legend.frame.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    QPainter onPixmap(&pixmap);
    onPixmap.setRenderHints(painter.renderHints());
    onPixmap.setFont(painter.font());
    onPixmap.setPen(painter.pen());
    onPixmap.translate(-legend.frame.topLeft());
    paintLegendButValues(onPixmap, legend);
    return pixmap;
}

void PieChart::paintLegendButValues(QPainter& painter, const LegendLayout& legend) {
    fillFramed(painter, legend.frame, LegendFill);
    for (const auto& row : legend.rows) {
        fillFramed(painter, row.box, row.colour);
        // The label's ground runs from half way between the value and the label to the frame.
        const QRect labelGround(QPoint(valueGround(row).right() + 1, row.valueRect.top()),
                                QPoint(legend.frame.right() - 1, row.valueRect.bottom()));
        texts().draw(painter, labelGround, LegendFill, row.labelPosition, row.labelText);
    }
}
