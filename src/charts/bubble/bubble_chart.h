#pragma once

#include <QImage>
#include <cstdint>
#include <optional>

#include "charts/axis/vertical_axis_fit.h"
#include "charts/axis/viewport.h"
#include "charts/bubble/bubble_layout.h"
#include "charts/bubble/bubble_series.h"
#include "charts/common/chart.h"
#include "charts/pixels/bubble_raster.h"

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
    void prepare() override;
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
    // What the bubbles' circles in the raster were worked out from.
    struct CirclesKey {
        std::uint64_t revision;
        PixelMapping mapping;
        QSize pixels;
        qreal ratio;
        bool operator==(const CirclesKey&) const = default;
    };

    // The axes fitted to the series from `viewport`, and the layout for them.
    Viewport fitted(Viewport viewport);
    LayoutKey layoutKeyFor(const Viewport& viewport) const;
    BubbleLayout layOut(const LayoutKey& key);
    void fitAxes();
    void layOut();
    void takePrepared();

    void paintFrame(QPainter& painter);
    void paintPlot(QPainter& painter);
    void renderPlot(QImage& image);
    CirclesKey circlesKey(QSize pixels, qreal ratio) const;
    void addCircles(const CirclesKey& key);
    void paintRubberBand(QPainter& painter) const;

    BubbleSeries series_;
    VerticalAxisFit verticalFit_;
    Viewport viewport_;
    std::optional<std::uint64_t> fittedRevision_;

    std::optional<LayoutKey> layoutKey_;
    BubbleLayout layout_;

    // The next frame's axes and layout, worked out ahead of its paint (see prepare()).
    struct Prepared {
        Viewport from;  // the viewport shown when it was worked out
        Viewport viewport;
        std::uint64_t revision;
        LayoutKey layoutKey;
        std::optional<BubbleLayout> layout;  // none where the layout stays
    };
    std::optional<Prepared> prepared_;

    BubbleRaster raster_;
    // Set while the raster holds circles added ahead of the paint.
    std::optional<CirclesKey> addedCircles_;

    Drag drag_ = Drag::None;
    QPoint dragStart_;
    QPoint dragAt_;
};
