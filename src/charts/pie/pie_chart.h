#pragma once

#include <cstdint>
#include <QPixmap>
#include <optional>

#include "charts/common/chart.h"
#include "charts/pie/kept_stroke.h"
#include "charts/pie/pie_layout.h"
#include "charts/pie/pie_series.h"
#include "charts/pie/pie_spans.h"

// A tilted 3D pie with a mark per slice and a legend on the right. Changing the series repaints
// nothing; the owner asks for a repaint with update() once it is done.
class PieChart : public Chart {
    Q_OBJECT

public:
    explicit PieChart(QWidget* parent = nullptr);

    PieSeries& series() { return series_; }
    const PieSeries& series() const { return series_; }
    // The geometry of the last paint.
    const PieLayout& layout() const { return layout_; }

    QSize sizeHint() const override;
    // Where every mark and legend row of the series fits for any values.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LayoutKey {
        std::uint64_t revision;
        QRect area;
        int fontGeneration;
        bool operator==(const LayoutKey&) const = default;
    };

    std::vector<PieSlice> slices() const;
    LayoutKey layoutKey() const;
    void layOut();

    void paintPie(QPainter& painter, const PieLayout& pie);
    void fillPie(QPainter& painter, const PieLayout& pie);
    void paintMarks(QPainter& painter, const PieLayout& pie);
    void paintLegend(QPainter& painter, const LegendLayout& legend);
    QPixmap legendPicture(const QPainter& painter, const LegendLayout& legend, qreal ratio);
    void paintLegendButValues(QPainter& painter, const LegendLayout& legend);

    // The legend but for its values, which stays while the values move.
    struct KeptLegend {
        LegendLayout legend;
        qreal ratio;
        int fontGeneration;
        QPixmap pixmap;
    };
    std::optional<KeptLegend> keptLegend_;
    PieSpans fills_;
    // The outline is the same for any values.
    KeptStroke outline_;
    // Kept between paints only so that its room is reused.
    std::vector<PieSpans::Slice> spanSlices_;
    PieSeries series_;
    std::optional<LayoutKey> layoutKey_;
    PieLayout layout_;
};
