// Pie layouts of slices, labels and areas decoded from the input. Whatever the values, every
// coordinate is finite and the pie lies inside the part of the area left of the legend. Where
// the chart has room (at least 400 x 300 pixels, at most ten slices of counts below a million, as
// the layout's own tests promise), the legend and every mark lie inside the area, and no mark
// covers another, the legend or the pie.
#include <fuzzer/FuzzedDataProvider.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QFontMetrics>

#include "charts/common/palette.h"
#include "charts/pie/pie_layout.h"
#include "check.h"

namespace {

struct Slice {
    double value;
    QString label;
};

// The one place that calls the layout, so that a change of its interface is mended here alone.
PieLayout layOut(const std::vector<Slice>& slices, const QRect& area) {
    static const QFontMetrics metrics{QFont()};
    std::vector<PieSlice> pieSlices;
    for (std::size_t index = 0; index < slices.size(); ++index) {
        pieSlices.push_back({slices[index].value, slices[index].label, paletteColour(int(index))});
    }
    const auto textWidth = [](const QString& text) { return metrics.horizontalAdvance(text); };
    return layOutPie(area, metrics.height(), textWidth, pieSlices);
}

double value(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 4:
            return specialValue(input.ConsumeIntegral<std::uint8_t>());
        case 0:
            return input.ConsumeIntegralInRange(0, 1000);
        case 1:
            return input.ConsumeIntegralInRange(0, 3);
        case 2:
            return input.ConsumeFloatingPointInRange(-1e6, 1e300);
        default:
            return input.ConsumeFloatingPoint<double>();
    }
}

QString label(FuzzedDataProvider& input) {
    static const QString characters = QStringLiteral("0123456789 -,.");
    QString label;
    const int length = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < length; ++i) {
        label += characters[input.ConsumeIntegralInRange(0, int(characters.size()) - 1)];
    }
    return label;
}

bool isFinite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFinite(const QRectF& rect) {
    return isFinite(rect.topLeft()) && isFinite(rect.bottomRight());
}

// The face and the band under it, as far as they reach.
QRectF solid(const PieLayout& pie) {
    return {pie.centre.x() - pie.radiusX, pie.centre.y() - pie.radiusY, 2 * pie.radiusX,
            2 * pie.radiusY + pie.depth};
}

void checkGeometry(const PieLayout& pie, const QRect& area, std::size_t count) {
    require(pie.slices.size() == count, "a slice's geometry for every slice");
    require(std::isfinite(pie.radiusX) && pie.radiusX >= 0, "the radius is finite");
    require(isFinite(pie.centre) && std::isfinite(pie.radiusY) && std::isfinite(pie.depth),
            "the pie is finite");
    for (const PieSliceGeometry& slice : pie.slices) {
        require(std::isfinite(slice.startAngle) && std::isfinite(slice.spanAngle) &&
                    slice.spanAngle >= 0,
                "a slice's angles are finite");
        require(isFinite(pie.facePath(slice.startAngle, slice.spanAngle).boundingRect()) &&
                    isFinite(pie.bandPath(slice.startAngle, slice.spanAngle).boundingRect()),
                "a slice's paths are finite");
        require(isFinite(slice.markAnchor) && isFinite(slice.connector.p2()),
                "a slice's connector is finite");
    }
    require(isFinite(pie.outline.boundingRect()) && isFinite(pie.cuts.boundingRect()),
            "the outline is finite");
    if (pie.radiusX > 0) {
        QRectF room(area);
        if (!pie.legend.frame.isEmpty()) {
            room.setRight(std::min(room.right(), double(pie.legend.frame.left())));
        }
        require(room.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(solid(pie)),
                "the pie lies inside its area");
    }
}

void checkRoomyLayout(const PieLayout& pie, const QRect& area) {
    const QRect& legend = pie.legend.frame;
    require(legend.isEmpty() || area.contains(legend), "the legend lies inside the area");
    for (std::size_t index = 0; index < pie.slices.size(); ++index) {
        const QRect& box = pie.slices[index].markBox;
        require(area.contains(box), "a mark lies inside the area");
        require(!box.intersects(legend), "a mark keeps off the legend");
        // Paths draw arcs as Bezier curves, which for a large pie differ by a fraction of a pixel.
        const QRectF inner = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
        for (const PieSliceGeometry& slice : pie.slices) {
            require(!pie.facePath(slice.startAngle, slice.spanAngle).intersects(inner) &&
                        !pie.bandPath(slice.startAngle, slice.spanAngle).intersects(inner),
                    "a mark keeps off the pie");
        }
        for (std::size_t other = 0; other < index; ++other) {
            require(!box.intersects(pie.slices[other].markBox), "no mark covers another");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The layout measures its texts, which takes a font database and so an application.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const QRect area(
        input.ConsumeIntegralInRange(-100, 100), input.ConsumeIntegralInRange(-100, 100),
        input.ConsumeIntegralInRange(-2, 4000), input.ConsumeIntegralInRange(-2, 3000));
    std::vector<Slice> slices(input.ConsumeIntegralInRange(0, 14));
    for (Slice& slice : slices) {
        slice.value = value(input);
        slice.label = label(input);
    }
    Trace("area %d, %d, %d x %d\n", area.x(), area.y(), area.width(), area.height());
    for (const Slice& slice : slices) {
        Trace("  %.17g \"%s\"\n", slice.value, qPrintable(slice.label));
    }
    const PieLayout pie = layOut(slices, area);
    Trace("centre %g, %g, radius %g x %g, depth %g, legend %d, %d, %d x %d\n", pie.centre.x(),
          pie.centre.y(), pie.radiusX, pie.radiusY, pie.depth, pie.legend.frame.x(),
          pie.legend.frame.y(), pie.legend.frame.width(), pie.legend.frame.height());
    for (const PieSliceGeometry& slice : pie.slices) {
        Trace("  %g + %g degrees, mark %d, %d, %d x %d\n", slice.startAngle, slice.spanAngle,
              slice.markBox.x(), slice.markBox.y(), slice.markBox.width(), slice.markBox.height());
    }
    checkGeometry(pie, area, slices.size());
    const bool countsOnly = std::all_of(slices.begin(), slices.end(), [](const Slice& slice) {
        return std::abs(slice.value) < 1e6;
    });
    if (area.width() >= 400 && area.height() >= 300 && slices.size() <= 10 && countsOnly) {
        checkRoomyLayout(pie, area);
    }
    return 0;
}
