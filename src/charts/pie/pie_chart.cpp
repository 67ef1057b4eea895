#include "charts/pie/pie_chart.h"

#include <QPainter>
#include <algorithm>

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
}  // namespace

PieChart::PieChart(QWidget* parent) : Chart(parent) {
    // paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    series_.setRevisionListener([this] { prepareIfShown(); });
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

PieLayout PieChart::layOut(const LayoutKey& key) {
    const auto textWidth = [this](const QString& text) { return texts().width(text); };
    return layOutPie(key.area, texts().lineHeight(), textWidth, slices(), &layout_);
}

void PieChart::layOut() {
    const LayoutKey key = layoutKey();
    if (layoutKey_ == key) {
        return;
    }
    if (prepared_ && prepared_->key == key) {
        layout_ = std::move(prepared_->layout);
    } else {
        layout_ = layOut(key);
    }
    prepared_.reset();
    layoutKey_ = key;
}

// Kept apart from the layout shown until the paint takes it.
void PieChart::prepare() {
    const LayoutKey key = layoutKey();
    if (layoutKey_ == key) {
        return;
    }
    prepared_ = Prepared{key, layOut(key)};
    takeSpanSlices(prepared_->layout);
    if (!spanSlices_.empty()) {
        fills_.prepare(solidOf(prepared_->layout), spanSlices_);
    }
}

PieSpans::Solid PieChart::solidOf(const PieLayout& pie) {
    return {pie.centre, pie.faceRect(), pie.depth};
}

void PieChart::takeSpanSlices(const PieLayout& pie) {
    spanSlices_.clear();
    for (const auto& slice : pie.slices) {
        if (slice.spanAngle > 0) {
            spanSlices_.push_back(
                {slice.startAngle, slice.spanAngle, slice.colour.rgba(), slice.rimShade.rgba()});
        }
    }
}

void PieChart::paintEvent(QPaintEvent*) {
    layOut();
    const PieLayout& pie = layout_;
    QPainter painter(this);
    // The background comes with the pie's fills, so that the pie's pixels are written once. Each
    // part sets the pen it draws with rather than save and restore the painter, which copies its
    // whole state.
    paintPie(painter, pie);
    paintTitle(painter);
    paintMarks(painter, pie);
    paintLegend(painter, pie.legend);
}

void PieChart::paintPie(QPainter& painter, const PieLayout& pie) {
    const QColor background = palette().color(QPalette::Button);
    takeSpanSlices(pie);
    if (spanSlices_.empty() ||
        !fills_.paint(painter, rect(), background.rgba(), solidOf(pie), spanSlices_)) {
        painter.fillRect(rect(), background);
        fillSlicePaths(painter, pie);
    }
    // One logical pixel wide: the pixels of a cosmetic pen at ratio 1, two device pixels at 2.
    const QPen outlinePen(OutlineColour, 1);
    outline_.stroke(painter, rect(), pie.outline, outlinePen);
    cuts_.stroke(painter, rect(), pie.cuts, outlinePen);
}

void PieChart::fillSlicePaths(QPainter& painter, const PieLayout& pie) {
    painter.save();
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
    painter.restore();
}

void PieChart::paintMarks(QPainter& painter, const PieLayout& pie) {
    painter.setPen(OutlineColour);
    // Stroked as drawLine draws each, from the pixels kept for lines that came before.
    connectorLines_.clear();
    for (const auto& slice : pie.slices) {
        connectorLines_.moveTo(slice.connector.p1());
        connectorLines_.lineTo(slice.connector.p2());
    }
    connectors_.stroke(painter, rect(), connectorLines_, painter.pen());
    keptMarks_.resize(pie.slices.size());
    KeptPicture::Frame frame(painter, rect());
    for (std::size_t index = 0; index < pie.slices.size(); ++index) {
        const PieSliceGeometry& slice = pie.slices[index];
        KeptMark& kept = keptMarks_[index];
        const QPoint textOffset = slice.markTextPosition - slice.markBox.topLeft();
        if (kept.text != slice.markText || kept.size != slice.markBox.size() ||
            kept.textOffset != textOffset) {
            kept.text = slice.markText;
            kept.size = slice.markBox.size();
            kept.textOffset = textOffset;
            ++kept.content;
        }
        kept.picture.paint(frame, slice.markBox, kept.content, [&](QPainter& target) {
            fillFramed(target, slice.markBox, MarkFill);
            target.drawStaticText(slice.markTextPosition, texts().prepared(slice.markText));
        });
    }
}

void PieChart::paintLegend(QPainter& painter, const LegendLayout& legend) {
    if (legend.rows.empty()) {
        return;
    }
    painter.setPen(OutlineColour);
    if (!sameButForValues(legend, keptLegend_)) {
        keptLegend_ = legend;
        ++legendContent_;
    }
    KeptPicture::Frame frame(painter, rect());
    legendPicture_.paint(frame, legend.frame, legendContent_, [&](QPainter& target) {
        fillFramed(target, legend.frame, LegendFill);
        for (const auto& row : legend.rows) {
            fillFramed(target, row.box, row.colour);
            target.drawStaticText(row.labelPosition, texts().prepared(row.labelText));
        }
    });
    TextPixels::Pass values = textPass(painter);
    for (const auto& row : legend.rows) {
        values.draw(row.valueRect.topLeft(), texts().prepared(row.valueText));
    }
}
