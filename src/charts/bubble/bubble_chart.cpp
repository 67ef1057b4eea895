#include "charts/bubble/bubble_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "charts/common/rect_between.h"
#include "charts/pixels/direct_pixels.h"
#include "charts/pixels/plot_background.h"
#include "charts/pixels/straight_lines.h"

namespace {

const QColor PlotBackgroundColour = Qt::white;
const QColor GridColour(220, 220, 220);
const QColor AxisColour = Qt::black;
const QColor RubberBandColour = Qt::black;

// A bubble's radius in whole pixels, on the vertical axis's scale.
int radiusPixels(double units, const PixelMapping& mapping) {
    const double pixels = units * mapping.perUnitY;
    return pixels > 0 ? qRound(std::min(pixels, Viewport::PixelLimit)) : 0;
}

}  // namespace

BubbleChart::BubbleChart(QWidget* parent) : Chart(parent) {
    // Every pixel is painted, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    series_.setRevisionListener([this] { prepareIfShown(); });
}

QSize BubbleChart::sizeHint() const {
    return {640, 400};
}

Viewport BubbleChart::fitted(Viewport viewport) {
    viewport.setAutomaticRanges(rangeOf(series_.xValues()),
                                verticalFit_.fit(series_.yValues(), series_.radiusValues()));
    return viewport;
}

BubbleChart::LayoutKey BubbleChart::layoutKeyFor(const Viewport& viewport) const {
    return {chartArea(), viewport.automaticHorizontal(), viewport.horizontal(), viewport.vertical(),
            fontGeneration()};
}

BubbleLayout BubbleChart::layOut(const LayoutKey& key) {
    const auto labelWidth = [this](const QString& text) { return texts().width(text); };
    return layOutBubbleChart(key.area, texts().lineHeight(), labelWidth, key.automaticHorizontal,
                             key.horizontal, key.vertical);
}

void BubbleChart::fitAxes() {
    if (fittedRevision_ != series_.revision()) {
        viewport_ = fitted(viewport_);
        fittedRevision_ = series_.revision();
    }
}

void BubbleChart::layOut() {
    const LayoutKey key = layoutKeyFor(viewport_);
    if (layoutKey_ != key) {
        layout_ = layOut(key);
        layoutKey_ = key;
        viewport_.setPlotRect(layout_.plotArea);
    }
}

// The axes, layout and circles the paint would work out, kept apart from those shown until then,
// which a zoom or pan in between starts from.
void BubbleChart::prepare() {
    // The first fit with bubbles sets how far the vertical axis reaches from then on: the paint's
    // to do.
    if (!verticalFit_.hasFirstHeights()) {
        return;
    }
    Prepared next{viewport_, fitted(viewport_), series_.revision(), {}, {}};
    next.layoutKey = layoutKeyFor(next.viewport);
    if (next.layoutKey != layoutKey_) {
        next.layout = layOut(next.layoutKey);
        next.viewport.setPlotRect(next.layout->plotArea);
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = QTransform::fromScale(ratio, ratio)
                             .mapRect(QRectF(next.viewport.plotRect()))
                             .toRect()
                             .size();
    if (!pixels.isEmpty()) {
        addCircles({next.revision, next.viewport.mapping(), pixels, ratio});
    }
    prepared_ = std::move(next);
}

void BubbleChart::takePrepared() {
    if (prepared_ && prepared_->from == viewport_) {
        viewport_ = prepared_->viewport;
        fittedRevision_ = prepared_->revision;
        if (prepared_->layout) {
            layout_ = std::move(*prepared_->layout);
            layoutKey_ = prepared_->layoutKey;
        }
    }
    prepared_.reset();
}

void BubbleChart::paintEvent(QPaintEvent*) {
    takePrepared();
    fitAxes();
    layOut();

    QPainter painter(this);
    paintFrame(painter);
    paintPlot(painter);
    paintRubberBand(painter);
}

void BubbleChart::paintFrame(QPainter& painter) {
    const QRect plot = viewport_.plotRect();
    const QColor face = palette().color(QPalette::Button);
    if (plot.isEmpty()) {
        painter.fillRect(rect(), face);
    } else {
        // Around the plot only: its picture covers the rest.
        painter.fillRect(0, 0, width(), plot.top(), face);
        painter.fillRect(0, plot.top(), plot.left(), plot.height(), face);
        painter.fillRect(plot.right() + 1, plot.top(), width() - plot.right() - 1, plot.height(),
                         face);
        painter.fillRect(0, plot.bottom() + 1, width(), height() - plot.bottom() - 1, face);
    }
    paintTitle(painter);

    fillStraightLines(painter, rect(), layout_.axisLines, AxisColour);
    TextPixels::Pass labels = textPass(painter);
    for (const AxisLabel& label : layout_.labels) {
        labels.draw(label.topLeft, texts().prepared(label.text));
    }
}

void BubbleChart::paintPlot(QPainter& painter) {
    const QRect plot = viewport_.plotRect();
    if (plot.isEmpty()) {
        return;
    }
    QImage pixels = DirectPixels(painter, plot);
    if (!pixels.isNull()) {
        renderPlot(pixels);
        return;
    }
    // Where the painter's pixels are out of reach, as on a printer, the plot goes through a
    // picture of its own, at the resolution of the device painted, which may not be the widget's.
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.type() <= QTransform::TxScale &&
                                toDevice.m11() == toDevice.m22() && toDevice.m11() > 0
                            ? toDevice.m11()
                            : devicePixelRatioF();
    QImage picture((QSizeF(plot.size()) * ratio).toSize(), QImage::Format_RGB32);
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(ratio);
        renderPlot(picture);
        painter.drawImage(plot.topLeft(), picture);
    }
}

// The plot's background, grid and bubbles, `image` covering the plot area. Radii and the outline
// are given in logical pixels and drawn at the image's resolution, so at a device pixel ratio of
// 2 a circle of radius r has a radius of 2r device pixels and an outline two of them thick.
void BubbleChart::renderPlot(QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    const CirclesKey key = circlesKey(image.size(), ratio);
    if (addedCircles_ != key) {
        addCircles(key);
    }
    const PlotBackground background(image.size(), ratio, PlotBackgroundColour.rgb(),
                                    layout_.gridLines, GridColour.rgb());
    raster_.paint(image, [&background](QRgb* line, int y, int begin, int end) {
        background.paintRow(line, y, begin, end);
    });
    addedCircles_.reset();
}

BubbleChart::CirclesKey BubbleChart::circlesKey(QSize pixels, qreal ratio) const {
    return {series_.revision(), viewport_.mapping(), pixels, ratio};
}

void BubbleChart::addCircles(const CirclesKey& key) {
    const QPointF origin(key.mapping.left, key.mapping.top);
    const auto& xs = series_.xValues();
    const auto& ys = series_.yValues();
    const auto& radii = series_.radiusValues();
    const auto& fills = series_.fills();
    raster_.begin(key.pixels, BubbleRaster::outlineFor(key.ratio));
    // Worked out again only where a bubble's radius differs from the one before: all share one.
    double lastRadius = qQNaN();
    int radius = 0;
    for (int i = 0; i < series_.count(); ++i) {
        const std::size_t point = std::size_t(i);
        if (radii[point] != lastRadius) {
            lastRadius = radii[point];
            radius = qRound(radiusPixels(lastRadius, key.mapping) * key.ratio);
        }
        const QPointF centre = (key.mapping.toPixel({xs[point], ys[point]}) - origin) * key.ratio;
        // Opaque, as every pixel of the plot is.
        raster_.add(centre.toPoint(), radius, fills[point] | 0xff000000);
    }
    addedCircles_ = key;
}

void BubbleChart::paintRubberBand(QPainter& painter) const {
    if (drag_ != Drag::Zoom) {
        return;
    }
    const QRect band = rectBetween(dragStart_, dragAt_);
    const QLine sides[] = {{band.topLeft(), band.topRight()},
                           {band.bottomLeft(), band.bottomRight()},
                           {band.topLeft(), band.bottomLeft()},
                           {band.topRight(), band.bottomRight()}};
    painter.save();
    painter.setClipRect(viewport_.plotRect());
    fillStraightLines(painter, rect(), sides, RubberBandColour);
    painter.restore();
}

void BubbleChart::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (drag_ != Drag::None || !viewport_.plotRect().contains(at)) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        drag_ = Drag::Zoom;
    } else if (event->button() == Qt::RightButton) {
        drag_ = Drag::Pan;
    }
    dragStart_ = at;
    dragAt_ = at;
}

void BubbleChart::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (drag_ == Drag::Zoom) {
        dragAt_ = at;
        update();
    } else if (drag_ == Drag::Pan) {
        const QPoint moved = at - dragAt_;
        dragAt_ = at;
        if (viewport_.panBy(moved.x(), moved.y())) {
            update();
        }
    }
}

void BubbleChart::mouseReleaseEvent(QMouseEvent* event) {
    const bool zoomEnds = drag_ == Drag::Zoom && event->button() == Qt::LeftButton;
    const bool panEnds = drag_ == Drag::Pan && event->button() == Qt::RightButton;
    if (!zoomEnds && !panEnds) {
        return;
    }
    drag_ = Drag::None;
    if (zoomEnds) {
        const QPoint end = event->position().toPoint();
        const QPoint moved = end - dragStart_;
        if (std::abs(moved.x()) > MinimumZoomPixels && std::abs(moved.y()) > MinimumZoomPixels) {
            if (moved.x() > 0) {
                // A drag that ends beyond the plot zooms to as much of it as is inside.
                viewport_.zoomTo(rectBetween(dragStart_, end) & viewport_.plotRect());
            } else {
                viewport_.restore();
            }
        }
        update();
    }
}
