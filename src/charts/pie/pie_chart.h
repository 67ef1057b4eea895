#pragma once

#include <cstdint>
#include <optional>

#include "charts/common/chart.h"
#include "charts/pie/pie_layout.h"
#include "charts/pie/pie_series.h"
#include "charts/pixels/kept_picture.h"
#include "charts/pixels/pie_spans.h"
#include "charts/pixels/polyline_strokes.h"
#include "charts/pixels/stroke_cache.h"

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
    void prepare() override;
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
    PieLayout layOut(const LayoutKey& key);
    void layOut();

    static PieSpans::Solid solidOf(const PieLayout& pie);
    // Into spanSlices_: the slices with a span.
    void takeSpanSlices(const PieLayout& pie);
    void paintPie(QPainter& painter, const PieLayout& pie);
    void fillSlicePaths(QPainter& painter, const PieLayout& pie);
    void paintMarks(QPainter& painter, const PieLayout& pie);
    void paintLegend(QPainter& painter, const LegendLayout& legend);

    PieSeries series_;
    std::optional<LayoutKey> layoutKey_;
    PieLayout layout_;
    // The next frame's layout, worked out ahead of its paint (see prepare()).
    struct Prepared {
        LayoutKey key;
        PieLayout layout;
    };
    std::optional<Prepared> prepared_;
    // The outline is the same from frame to frame; the cuts come back at a few hundred angles, the
    // marks' connectors in a few thousand places.
    StrokeCache outline_;
    PolylineStrokes cuts_;
    PolylineStrokes connectors_;
    // The connectors as lines, kept between paints only so that their room is reused.
    Polylines connectorLines_;
    // The legend but for its values, which stays while the values move, and a number that moves
    // whenever it changes.
    KeptPicture legendPicture_;
    LegendLayout keptLegend_;
    std::uint64_t legendContent_ = 0;
    // Each slice's mark, a box with its text, kept while the text, the box's size and the text's
    // place in it stay.
    struct KeptMark {
        QString text;
        QSize size;
        QPoint textOffset;
        std::uint64_t content = 0;
        KeptPicture picture;
    };
    std::vector<KeptMark> keptMarks_;
    PieSpans fills_;
    // Kept between paints only so that its room is reused.
    std::vector<PieSpans::Slice> spanSlices_;
};
