#include "charts/pixels/pie_spans.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "charts/pixels/direct_pixels.h"

namespace {

constexpr double FrontHalfStart = 180;
constexpr qint64 HalfPixel = 1 << 15;  // in the scan converter's 1/65536 pixel
constexpr qint64 Outside = qint64(1) << 46;

// The last slice that starts at or before the angle.
std::size_t lastStartingBy(const std::vector<PieSpans::Slice>& slices, double angle) {
    std::size_t last = 0;
    while (last + 1 < slices.size() && slices[last + 1].startAngle <= angle) {
        ++last;
    }
    return last;
}

// std::fill compiles to one store a pixel at -O2; blocks of eight make the long runs of a face
// several times faster.
void fillPixels(QRgb* from, QRgb* to, QRgb colour) {
    std::array<QRgb, 8> block;
    block.fill(colour);
    for (; to - from >= qsizetype(block.size()); from += block.size()) {
        std::memcpy(from, block.data(), sizeof block);
    }
    std::fill(from, to, colour);
}

// The column of the first pixel at or right of a crossing.
int columnOf(qint64 crossing) {
    return int(std::clamp<qint64>(crossing >> 16, INT_MIN / 2, INT_MAX / 2));
}

}  // namespace

PieSpans::Edge PieSpans::edgeBetween(Fixed from, Fixed to, bool& fits) {
    if (from.y > to.y) {
        std::swap(from, to);
    }
    Edge edge{from, to, 0};
    if (from.y != to.y && from.x != to.x) {
        const double slope = double(to.x - from.x) / double(to.y - from.y) * 65536;
        fits = fits && std::abs(slope) < INT_MAX;
        edge.slope = fits ? qint64(int(slope)) : 0;
    }
    return edge;
}

qint64 PieSpans::crossing(const Edge& edge, int row) {
    const qint64 top = HalfPixel + edge.top.x * 1024;
    if (edge.top.x == edge.bottom.x) {
        return top;
    }
    return top + ((edge.slope * (qint64(row) * 65536 + HalfPixel - edge.top.y * 1024)) >> 16);
}

bool PieSpans::fill(QPainter& painter, const QRect& area, const std::vector<Slice>& slices) {
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    if (slices.empty() || slices.front().startAngle != 0 ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        std::ldexp(1.0, std::ilogb(scale)) != scale) {
        return false;
    }
    QImage pixels = DirectPixels(painter, area);
    if (pixels.isNull() || !wholeDeviceOrigin(painter, area)) {
        return false;
    }
    // At twice the scale toFillPolygon cuts curves as finely as the raster engine's fill does,
    // and halving its points is exact.
    flattening_ = QTransform::fromScale(2 * scale, 2 * scale);
    offset_ = QPointF(device.dx(), device.dy());
    corner_ = device.mapRect(QRectF(area)).toRect().topLeft();
    faceRows_.assign(std::size_t(pixels.height()), {Outside, -Outside});
    bandRows_.assign(std::size_t(pixels.height()), {Outside, -Outside});
    // With more than one slice each face is a sector whose polygon starts at the centre and goes
    // out to the start of its arc: the edge it shares with the slice before.
    const bool sectors = slices.size() > 1;
    rays_.clear();
    bandStarts_.clear();
    bool fits = true;
    for (const Slice& slice : slices) {
        flatten(slice.facePath);
        // A pie too small to have an arc.
        if (points_.size() < 2) {
            return false;
        }
        if (sectors) {
            centre_ = points_[0];
            rays_.push_back(edgeBetween(points_[0], points_[1], fits));
        }
        addEdges(faceRows_, sectors, fits);
        flatten(slice.bandPath);
        bandStarts_.push_back(points_.empty() ? 0 : points_[0].x);
        addEdges(bandRows_, false, fits);
    }
    if (!fits) {
        return false;
    }

    bandChanges(slices);
    const int lastColumn = pixels.width() - 1;
    uchar* const bits = pixels.bits();
    for (int y = 0; y < pixels.height(); ++y) {
        const Reach face = faceRows_[std::size_t(y)];
        const Reach band = bandRows_[std::size_t(y)];
        const int faceLeft = std::max(columnOf(face.left), 0);
        const int faceRight = std::min(columnOf(face.right) - 1, lastColumn);
        const int bandLeft = std::max(columnOf(band.left), 0);
        const int bandRight = std::min(columnOf(band.right) - 1, lastColumn);
        auto* line = reinterpret_cast<QRgb*>(bits + y * pixels.bytesPerLine());
        // The faces are painted over the bands, so a band shows only beside the face.
        if (faceLeft > faceRight) {
            fillRun(line, bandLeft, bandRight, bandChanges_);
        } else {
            fillRun(line, bandLeft, std::min(bandRight, faceLeft - 1), bandChanges_);
            fillRun(line, std::max(bandLeft, faceRight + 1), bandRight, bandChanges_);
            faceChanges(y, slices);
            fillRun(line, faceLeft, faceRight, faceChanges_);
        }
    }
    return true;
}

// The path's polygon as the raster engine's scan converter takes it: in the device pixels being
// painted, to 1/64 pixel.
void PieSpans::flatten(const QPainterPath& path) {
    points_.clear();
    for (const QPointF& point : path.toFillPolygon(flattening_)) {
        const QPointF at = point / 2 + offset_;
        points_.push_back({std::llround(at.x() * 64) - corner_.x() * 64,
                           std::llround(at.y() * 64) - corner_.y() * 64});
    }
}

// Widens each row's reach to where the polygon's edges cross the row as the scan converter steps
// them: the pixels filled in a row lie between the leftmost and rightmost crossing of any slice.
// A sector's two edges from the centre lie inside the whole face and are left out.
void PieSpans::addEdges(std::vector<Reach>& rows, bool sector, bool& fits) {
    const auto lastRow = qint64(rows.size()) - 1;
    const Fixed centre = points_.empty() ? Fixed{} : points_.front();
    const auto isCentre = [&](Fixed point) {
        return sector && point.x == centre.x && point.y == centre.y;
    };
    for (std::size_t index = 0; index < points_.size(); ++index) {
        const Fixed from = points_[index];
        const Fixed to = points_[(index + 1) % points_.size()];
        if (from.y == to.y || isCentre(from) || isCentre(to)) {
            continue;
        }
        const Edge edge = edgeBetween(from, to, fits);
        const qint64 top = std::max<qint64>((edge.top.y + 32) >> 6, 0);
        const qint64 bottom = std::min<qint64>((edge.bottom.y - 32) >> 6, lastRow);
        if (top > bottom) {
            continue;
        }
        // The scan converter steps the same way, one slope a row.
        qint64 x = crossing(edge, int(top));
        for (qint64 row = top; row <= bottom; ++row, x += edge.slope) {
            Reach& reach = rows[std::size_t(row)];
            reach.left = std::min(reach.left, x);
            reach.right = std::max(reach.right, x);
        }
    }
}

// In the band a slice starts at the vertical edge below the start of its arc: the band's left end,
// at 180 degrees, belongs to the last slice starting by then, and the slices starting later follow.
void PieSpans::bandChanges(const std::vector<Slice>& slices) {
    bandChanges_.clear();
    std::size_t index = lastStartingBy(slices, FrontHalfStart);
    bandChanges_.push_back({INT_MIN, slices[index].band});
    int column = INT_MIN;
    for (++index; index < slices.size(); ++index) {
        column = std::max(column, columnOf(HalfPixel + bandStarts_[index] * 1024));
        bandChanges_.push_back({column, slices[index].band});
    }
}

// On the face a slice starts at its edge from the centre. The rows the scan converter counts as
// above the centre meet the edges going up from it: along such a row the angle falls from 180 to
// 0 degrees, so the slices come last first. Along the rows below, it rises from 180 to 360.
void PieSpans::faceChanges(int row, const std::vector<Slice>& slices) {
    faceChanges_.clear();
    // Where the edge's line crosses the row, beyond its ends too: those pixels lie on the same
    // side of the edge as the slices' own edges put them.
    const auto column = [&](std::size_t index) {
        const Edge& ray = rays_[index];
        if (ray.top.y == ray.bottom.y) {
            return ray.top.x + ray.bottom.x < 2 * centre_.x ? INT_MIN / 2 : INT_MAX / 2;
        }
        return columnOf(crossing(ray, row));
    };
    int from = INT_MIN;
    if (row <= (centre_.y - 32) >> 6) {
        std::size_t index = 0;
        while (index + 1 < slices.size() && slices[index + 1].startAngle < FrontHalfStart) {
            ++index;
        }
        faceChanges_.push_back({INT_MIN, slices[index].face});
        for (; index > 0; --index) {
            from = std::max(from, column(index));
            faceChanges_.push_back({from, slices[index - 1].face});
        }
    } else {
        std::size_t index = lastStartingBy(slices, FrontHalfStart);
        faceChanges_.push_back({INT_MIN, slices[index].face});
        for (++index; index < slices.size(); ++index) {
            from = std::max(from, column(index));
            faceChanges_.push_back({from, slices[index].face});
        }
    }
}

void PieSpans::fillRun(QRgb* line, int left, int right, const std::vector<Change>& changes) {
    // The first change is at INT_MIN, so there is always one at or before `left`.
    auto next = std::upper_bound(changes.begin(), changes.end(), left,
                                 [](int x, const Change& change) { return x < change.column; });
    QRgb colour = std::prev(next)->colour;
    int x = left;
    while (x <= right) {
        const int end = next == changes.end() ? right + 1 : std::min(next->column, right + 1);
        fillPixels(line + x, line + std::max(x, end), colour);
        x = std::max(x, end);
        if (next == changes.end()) {
            break;
        }
        colour = next->colour;
        ++next;
    }
}
