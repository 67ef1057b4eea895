#include "charts/pixels/polyline_strokes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "charts/pixels/direct_pixels.h"

namespace {

// A run's cuts come from at most 1001 counts; past this many polylines the runs start afresh.
constexpr std::size_t MostPolylines = 4096;
// Keeping a polyline costs more than stroking it: until a run's cuts have come round, most are
// stroked as they come.
constexpr int MostKeptAFrame = 2;

// The columns of each row of `bounds` near the polyline: where it passes within `margin` rows of
// the row, widened by `margin` columns. The pen paints nothing farther out.
std::vector<std::pair<int, int>> stripsAlong(const QPolygonF& polyline, const QRect& bounds,
                                             int margin) {
    std::vector<std::pair<int, int>> strips(std::size_t(bounds.height()), {INT_MAX, INT_MIN});
    for (qsizetype index = 0; index + 1 < polyline.size(); ++index) {
        const QPointF from = polyline[index];
        const QPointF to = polyline[index + 1];
        const double top = std::min(from.y(), to.y());
        const double bottom = std::max(from.y(), to.y());
        const auto xAt = [&](double y) {
            return from.y() == to.y()
                       ? from.x()
                       : from.x() + (y - from.y()) * (to.x() - from.x()) / (to.y() - from.y());
        };
        const int firstRow = std::max(int(std::floor(top)) - margin, bounds.top());
        const int lastRow = std::min(int(std::ceil(bottom)) + margin, bounds.bottom());
        for (int row = firstRow; row <= lastRow; ++row) {
            const double upper = std::max(top, double(row - margin));
            const double lower = std::min(bottom, double(row + 1 + margin));
            if (upper > lower) {
                continue;
            }
            const double a = from.y() == to.y() ? from.x() : xAt(upper);
            const double b = from.y() == to.y() ? to.x() : xAt(lower);
            auto& [left, right] = strips[std::size_t(row - bounds.top())];
            left = std::min(left, int(std::floor(std::min(a, b))) - margin);
            right = std::max(right, int(std::ceil(std::max(a, b))) + margin);
        }
    }
    return strips;
}

}  // namespace

void PolylineStrokes::stroke(QPainter& painter, const QRect& area, const Polylines& polylines,
                             const QPen& pen) {
    QImage pixels = strokePixels(painter, area, pen);
    const std::optional<QPoint> origin = wholeDeviceOrigin(painter, area);
    const qreal scale = painter.deviceTransform().m11();
    // A wider pen's strokes are filled as one outline, not line by line.
    if (pixels.isNull() || !origin || pen.widthF() * scale > 1 || hasLonePoint(polylines)) {
        painter.strokePath(polylines.path(), pen);
        return;
    }
    if (pen != pen_ || scale != scale_) {
        runs_.clear();
        pen_ = pen;
        scale_ = scale;
    }
    const QTransform device = painter.deviceTransform();
    QPainterPath rest;
    int kept = 0;
    std::size_t start = 0;
    for (const std::size_t end : polylines.ends) {
        const Polyline polyline(polylines.points.data() + start, end - start);
        start = end;
        keyOf(polyline, device, key_);
        const auto found = runs_.find(key_);
        PixelRuns* runs = found == runs_.end() ? nullptr : &found->second;
        if (runs == nullptr && kept < MostKeptAFrame) {
            runs = keep(polyline, key_);
            ++kept;
        }
        if (runs != nullptr) {
            runs->write(pixels, *origin, pen.color().rgb());
            continue;
        }
        rest.moveTo(polyline.front());
        for (std::size_t index = 1; index < polyline.size(); ++index) {
            rest.lineTo(polyline[index]);
        }
    }
    // Each one-pixel line is drawn by itself, so the rest can go together.
    if (!rest.isEmpty()) {
        painter.strokePath(rest, pen);
    }
}

// A lone point, as the cuts of a pie without size, is left to the painter.
bool PolylineStrokes::hasLonePoint(const Polylines& polylines) {
    std::size_t start = 0;
    return std::any_of(polylines.ends.begin(), polylines.ends.end(),
                       [&start](std::size_t end) { return end - std::exchange(start, end) < 2; });
}

// The one-pixel line drawer takes the device coordinates of the points cut to 1/64 pixel; a
// polyline's pixels are the same wherever those are, whatever the last bits of its angles.
void PolylineStrokes::keyOf(Polyline polyline, const QTransform& device, Key& key) {
    const auto fixed = [](qreal value) { return int(value * 64.); };
    key.clear();
    for (const QPointF& point : polyline) {
        const QPointF at = device.map(point);
        key.push_back(fixed(at.x()) - fixed(device.dx()));
        key.push_back(fixed(at.y()) - fixed(device.dy()));
    }
}

// Strokes the polyline alone into a picture, shifted by whole device pixels, which leaves the
// pixels the same, and keeps the runs of the pen's colour. Only the strips of the picture near
// the polyline are cleared and read. Returns null when the picture cannot be had.
PixelRuns* PolylineStrokes::keep(Polyline polyline, const Key& key) {
    if (runs_.size() >= MostPolylines) {
        runs_.clear();
    }
    QPolygonF scaled;
    for (const QPointF& point : polyline) {
        scaled << point * scale_;
    }
    const int margin = int(std::ceil(pen_.widthF() * scale_)) + 2;
    const QRect bounds =
        scaled.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    if (scratch_.width() < bounds.width() || scratch_.height() < bounds.height()) {
        scratch_ = QImage(bounds.size().expandedTo(scratch_.size()), QImage::Format_RGB32);
        if (scratch_.isNull()) {
            return nullptr;
        }
    }
    const QRgb colour = pen_.color().rgb();
    const QRgb background = colour == qRgb(255, 255, 255) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const auto strips = stripsAlong(scaled, bounds, margin);
    const auto clipped = [&](std::pair<int, int> strip) {
        if (strip.first > strip.second) {
            return std::pair(0, -1);
        }
        return std::pair(std::max(strip.first - bounds.left(), 0),
                         std::min(strip.second - bounds.left(), bounds.width() - 1));
    };
    for (int row = 0; row < bounds.height(); ++row) {
        const auto [left, right] = clipped(strips[std::size_t(row)]);
        auto* line = reinterpret_cast<QRgb*>(scratch_.scanLine(row));
        std::fill(line + left, line + std::max(left, right + 1), background);
    }
    scratch_.setDevicePixelRatio(scale_);
    {
        QPainter painter(&scratch_);
        painter.translate(-bounds.left() / scale_, -bounds.top() / scale_);
        QPainterPath path(polyline.front());
        for (std::size_t index = 1; index < polyline.size(); ++index) {
            path.lineTo(polyline[index]);
        }
        painter.strokePath(path, pen_);
    }
    PixelRuns& runs = runs_[key];
    for (int row = 0; row < bounds.height(); ++row) {
        const auto [left, right] = clipped(strips[std::size_t(row)]);
        runs.appendRow(scratch_, row, left, right, colour, bounds.topLeft());
    }
    return &runs;
}
