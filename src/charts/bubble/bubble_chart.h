#pragma once

#include <cstdint>
#include <optional>

#include "charts/axis/vertical_axis_fit.h"
#include "charts/axis/viewport.h"
#include "charts/bubble/bubble_layout.h"
#include "charts/bubble/bubble_raster.h"
#include "charts/bubble/bubble_series.h"
#include "charts/common/chart.h"

// A flat bubble chart without legend. The horizontal axis spans the bubbles' X values exactly;
// the vertical one follows VerticalAxisFit. A left drag zooms into its rectangle when it ends to
// the right of its start and restores the automatic axes when it ends to the left; a right drag
// pans. Changing the series repaints nothing; the owner asks for a repaint with update().
class BubbleChart : public Chart {
    Q_OBJECT

public:
    // A zoom or restore needs a drag of more than this many pixels both across and down.
    static constexpr int MinimumZoomPixels = 8;

    explicit BubbleChart(QWidget* parent = nullptr);

    BubbleSeries& series() { return series_; }
    const BubbleSeries& series() const { return series_; }

    // As of the last paint, and any zoom or pan since: the plot rectangle in widget pixels and the
    // axis ranges.
    QRect plotArea() const { return viewport_.plotRect(); }
    AxisRange horizontalAxis() const { return viewport_.horizontal(); }
    AxisRange verticalAxis() const { return viewport_.vertical(); }
    bool isUserRange() const { return viewport_.isUserRange(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Zoom, Pan };

    struct LayoutKey {
        QRect area;
        AxisRange automaticHorizontal;
        AxisRange horizontal;
        AxisRange vertical;
        int fontGeneration;
        bool operator==(const LayoutKey&) const = default;
    };

    void fitAxes();
    void layOut();

    void paintFrame(QPainter& painter);
    void paintPlot(QPainter& painter);
    void renderPlot(QImage& image);
    void addCircles(QSize pixels, qreal ratio);
    void paintRubberBand(QPainter& painter) const;

    BubbleSeries series_;
    VerticalAxisFit verticalFit_;
    Viewport viewport_;
    std::optional<std::uint64_t> fittedRevision_;

    std::optional<LayoutKey> layoutKey_;
    BubbleLayout layout_;

    BubbleRaster raster_;

    Drag drag_ = Drag::None;
    QPoint dragStart_;
    QPoint dragAt_;
};
