// Circles decoded from the input painted into an image that sits inside a larger buffer whose
// border holds a canary colour. The raster must leave the border alone, and every pixel of the
// image must come out as a plain reference painter gives it: the colour of the last added circle
// that covers it, outline or fill, or the background where none does.
#include <fuzzer/FuzzedDataProvider.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "charts/bubble/bubble_raster.h"
#include "check.h"

namespace {

constexpr int Border = 8;
constexpr QRgb Canary = 0xdeadbeef;
constexpr QRgb Background = 0xff102030;
// What the image holds before the raster paints it, every pixel of which it must then write.
constexpr QRgb Unpainted = 0xff00ff01;

struct Circle {
    QPoint centre;
    int radius;
    QRgb fill;
};

// Whether the pixel dx, dy away from a circle's centre lies within radius + 1/2 of it.
bool inside(std::int64_t dx, std::int64_t dy, std::int64_t radius) {
    return dx * dx + dy * dy <= radius * radius + radius;
}

// The colour the reference gives pixel x, y, or none when no circle covers it.
std::optional<QRgb> reference(const std::vector<Circle>& circles, int outline, int x, int y) {
    for (auto circle = circles.rbegin(); circle != circles.rend(); ++circle) {
        const std::int64_t radius = std::max(circle->radius, 0);
        const std::int64_t dx = std::abs(std::int64_t(x) - circle->centre.x());
        const std::int64_t dy = std::abs(std::int64_t(y) - circle->centre.y());
        if (!inside(dx, dy, radius)) {
            continue;
        }
        // A pixel is outline when one `outline` steps further out along its row or column is not
        // in the circle; rows and columns narrow away from the centre, so that one decides.
        const bool isOutline =
            !inside(dx + outline, dy, radius) || !inside(dx, dy + outline, radius);
        return isOutline ? BubbleRaster::OutlineColour : circle->fill;
    }
    return std::nullopt;
}

int coordinate(FuzzedDataProvider& input, int extent) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return input.ConsumeIntegralInRange(-8, extent + 8);
        case 1:
            return input.ConsumeIntegralInRange(-4096, extent + 4096);
        default:
            // As far off as the chart's pixel limit at a device pixel ratio of 4.
            return input.ConsumeIntegralInRange(-(1 << 30), 1 << 30);
    }
}

// Huge radii now and then, up to where the reference's squares still fit in 64 bits: a circle far
// larger than the image must still cover exactly its pixels.
int radius(FuzzedDataProvider& input) {
    const int kind = input.ConsumeIntegralInRange(0, 31);
    if (kind == 0) {
        return input.ConsumeIntegralInRange(0, 1 << 30);
    }
    return kind < 8 ? input.ConsumeIntegralInRange(0, 5000) : input.ConsumeIntegralInRange(-2, 40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange(0, 48);
    const int height = input.ConsumeIntegralInRange(0, 48);
    const int outline = input.ConsumeIntegralInRange(-1, 6);
    const int paddedWidth = width + 2 * Border;
    std::vector<QRgb> buffer(std::size_t(paddedWidth) * std::size_t(height + 2 * Border), Canary);
    QImage image(reinterpret_cast<uchar*>(buffer.data() + Border * paddedWidth + Border), width,
                 height, paddedWidth * int(sizeof(QRgb)), QImage::Format_RGB32);
    image.fill(Unpainted);

    std::vector<Circle> circles;
    const int count = input.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
        circles.push_back({{coordinate(input, width), coordinate(input, height)},
                           radius(input),
                           0xff000000 | input.ConsumeIntegral<std::uint32_t>()});
    }
    Trace("%d x %d image, outline %d\n", width, height, outline);
    BubbleRaster raster;
    raster.begin(image.size(), outline);
    for (const Circle& circle : circles) {
        Trace("  add({%d, %d}, %d, %#x)\n", circle.centre.x(), circle.centre.y(), circle.radius,
              circle.fill);
        raster.add(circle.centre, circle.radius, circle.fill);
    }
    raster.paint(image, [](QRgb* line, int, int begin, int end) {
        std::fill(line + begin, line + end, Background);
    });

    const int thickness = std::max(outline, 1);
    for (int y = -Border; y < height + Border; ++y) {
        for (int x = -Border; x < width + Border; ++x) {
            const QRgb pixel = buffer[std::size_t((y + Border) * paddedWidth + x + Border)];
            if (x < 0 || y < 0 || x >= width || y >= height) {
                require(pixel == Canary, "the raster writes nothing outside its image");
                continue;
            }
            const QRgb expected = reference(circles, thickness, x, y).value_or(Background);
            if (pixel != expected) {
                Trace("pixel %d, %d is %#x, not %#x\n", x, y, pixel, expected);
            }
            require(pixel == expected, "each pixel as the reference paints it");
        }
    }
    return 0;
}
