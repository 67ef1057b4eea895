#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>
#include <vector>

class QPainter;

// Fills the faces and front rim bands of a tilted pie's slices as runs of device pixels, one run
// per row of the face and one or two of the band, each split where the slices meet: on the face
// at the ray from the centre through a slice's rim point, in the band at the vertical line below
// it, a pixel going to the side its centre lies on. The runs end where the painter's fills of the
// slices' own paths end: each path is flattened into the polygon the raster engine fills (curves
// cut into chords a quarter of a device pixel from the arc), and a run takes the pixels whose
// centres lie inside. Where that differs from the painter's own sampling (by a few thousandths of
// a pixel at an edge) or the cut from the slices' path edges (whose rim points come from the
// Bezier curves), the pixel lies on a cut or the rim, under the strokes of the outline and the
// cuts.
//
// Relies on the raster engine's aliased fill flattening curves as QPainterPath::toFillPolygon
// does at twice the device scale, rounding points to 1/64 pixel and sampling pixel centres.
// Gains some 60 to 70 us a pie frame at 725 x 515 against a path fill per face and band.
// Fallback: returns false wherever the pixels cannot be written straight, the painter is offset by
// part of a pixel or scales by other than a power of two; the caller fills the paths.
class PieSpans {
public:
    // A slice with a span. Slices come in the order of their start angles, the first at 0.
    struct Slice {
        double startAngle;  // degrees, counter-clockwise from three o'clock
        QRgb face;          // opaque
        QRgb band;
        QPainterPath facePath;
        QPainterPath bandPath;  // empty when the slice has no share of the band
    };

    // Paints as filling each slice's band path and then each face path would, inside `area`, the
    // whole of which the painter must be painting. Returns false, having painted nothing, where
    // it cannot (see above).
    bool fill(QPainter& painter, const QRect& area, const std::vector<Slice>& slices);

private:
    // A point as the raster engine's scan converter takes it, in 1/64 pixel.
    struct Fixed {
        qint64 x;
        qint64 y;
    };
    // An edge from its upper end, with its slope in the scan converter's 1/65536 pixel a row.
    struct Edge {
        Fixed top;
        Fixed bottom;
        qint64 slope;
    };
    // How far the filled pixels of a row reach: the leftmost and rightmost crossings of it, in
    // 1/65536 pixel with half a pixel added, so that the first pixel at or right of a crossing x
    // is x >> 16.
    struct Reach {
        qint64 left;
        qint64 right;
    };
    // From `column` on, a run takes `colour`.
    struct Change {
        int column;
        QRgb colour;
    };

    // `fits` turns false when the slope is too steep for the scan converter's 32 bits.
    static Edge edgeBetween(Fixed from, Fixed to, bool& fits);
    // Where the edge's line crosses the centre of the row.
    static qint64 crossing(const Edge& edge, int row);
    void flatten(const QPainterPath& path);
    void addEdges(std::vector<Reach>& rows, bool sector, bool& fits);
    void bandChanges(const std::vector<Slice>& slices);
    void faceChanges(int row, const std::vector<Slice>& slices);
    static void fillRun(QRgb* line, int left, int right, const std::vector<Change>& changes);

    // Per frame, in the pixels being painted.
    QTransform flattening_;
    QPointF offset_;  // where the painter maps the logical origin on its device
    QPoint corner_;   // the device pixel at the top left of the pixels being painted
    std::vector<Fixed> points_;
    std::vector<Reach> faceRows_;  // one for each row of the pixels
    std::vector<Reach> bandRows_;
    Fixed centre_{};
    // Each slice's edge from the centre, and the left end of its band.
    std::vector<Edge> rays_;
    std::vector<qint64> bandStarts_;
    std::vector<Change> bandChanges_;
    std::vector<Change> faceChanges_;
};
