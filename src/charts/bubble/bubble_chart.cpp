#include "charts/bubble/bubble_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <span>

#include "charts/common/direct_pixels.h"
#include "charts/bubble/plot_background.h"
#include "charts/common/rect_between.h"

namespace {

const QColor PlotBackgroundColour = Qt::white;
const QColor GridColour(220, 220, 220);
const QColor RubberBandColour = Qt::black;

// Horizontal and vertical lines one logical pixel thick, as the rectangles between their ends:
// the raster engine fills those many times faster than it strokes lines.
void fillLines(QPainter& painter, std::span<const QLine> lines, const QColor& colour) {
    for (const QLine& line : lines) {
        painter.fillRect(rectBetween(line.p1(), line.p2()), colour);
    }
}

// A bubble's radius in whole pixels, on the vertical axis's scale.
int radiusPixels(double units, const PixelMapping& mapping) {
    const double pixels = units * mapping.perUnitY;
    return pixels > 0 ? qRound(std::min(pixels, Viewport::PixelLimit)) : 0;
}

}  // namespace

BubbleChart::BubbleChart(QWidget* parent) : Chart(parent) {
    // Every pixel is painted, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize BubbleChart::sizeHint() const {
    return {640, 400};
}

void BubbleChart::fitAxes() {
    if (fittedRevision_ != series_.revision()) {
        viewport_.setAutomaticRanges(rangeOf(series_.xValues()),
                                     verticalFit_.fit(series_.yValues(), series_.radiusValues()));
        fittedRevision_ = series_.revision();
    }
}

void BubbleChart::layOut() {
    const LayoutKey key{chartArea(), viewport_.automaticHorizontal(), viewport_.horizontal(),
                        viewport_.vertical(), fontGeneration()};
    if (layoutKey_ != key) {
        const auto labelWidth = [this](const QString& text) { return texts().width(text); };
        layout_ = layOutBubbleChart(key.area, texts().lineHeight(), labelWidth,
                                    key.automaticHorizontal, key.horizontal, key.vertical);
        layoutKey_ = key;
        viewport_.setPlotRect(layout_.plotArea);
    }
}

void BubbleChart::paintEvent(QPaintEvent*) {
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

    // On the face, in its text colour, as the title and the tick labels are.
    fillLines(painter, layout_.axisLines, palette().color(QPalette::ButtonText));
    for (const AxisLabel& label : layout_.labels) {
        painter.drawStaticText(label.topLeft, texts().prepared(label.text));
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
    addCircles(image.size(), ratio);
    const PlotBackground background(image.size(), ratio, PlotBackgroundColour.rgb(),
                                    layout_.gridLines, GridColour.rgb());
    raster_.paint(image, [&background](QRgb* line, int y, int begin, int end) {
        background.paintRow(line, y, begin, end);
    });
}

void BubbleChart::addCircles(QSize pixels, qreal ratio) {
    const PixelMapping mapping = viewport_.mapping();
    const QPointF origin(mapping.left, mapping.top);
    const auto& xs = series_.xValues();
    const auto& ys = series_.yValues();
    const auto& radii = series_.radiusValues();
    const auto& fills = series_.fills();
    raster_.begin(pixels, BubbleRaster::outlineFor(ratio));
    // Worked out again only where a bubble's radius differs from the one before: all share one.
    double lastRadius = qQNaN();
    int radius = 0;
    for (int i = 0; i < series_.count(); ++i) {
        const std::size_t point = std::size_t(i);
        if (radii[point] != lastRadius) {
            lastRadius = radii[point];
            radius = qRound(radiusPixels(lastRadius, mapping) * ratio);
        }
        const QPointF centre = (mapping.toPixel({xs[point], ys[point]}) - origin) * ratio;
        // Opaque, as every pixel of the plot is.
        raster_.add(centre.toPoint(), radius, fills[point] | 0xff000000);
    }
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
    fillLines(painter, sides, RubberBandColour);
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
