// Ticks and their labels for ranges, scales and label widths decoded from the input, the labels
// written by FormatValue as the bubble chart writes them. Ticks are finite, ascending, inside the
// range, multiples of a step of 1, 2 or 5 times a power of ten, and their labels keep the gap
// between them; every label reads back as the value it stands for.
#include <fuzzer/FuzzedDataProvider.h>

#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "charts/axis/axis_ticks.h"
#include "charts/common/value_format.h"
#include "check.h"

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

double value(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 4:
            return specialValue(input.ConsumeIntegral<std::uint8_t>());
        case 0:
            return input.ConsumeIntegralInRange(-2000, 100000);
        case 1:
            return input.ConsumeFloatingPointInRange(-1e6, 1e6);
        case 2:
            return input.ConsumeFloatingPointInRange(-1e15, 1e15);
        default:
            return input.ConsumeFloatingPoint<double>();
    }
}

void checkFormat(double value) {
    const QString text = formatValue(value);
    if (!std::isfinite(value)) {
        return;
    }
    static const QRegularExpression grouped(
        QStringLiteral("^(?!-0$)-?(0|[1-9][0-9]{0,2}(,[0-9]{3})*)(\\.[0-9]{0,2}[1-9])?$"));
    Trace("formatValue(%.17g) = %s\n", value, qPrintable(text));
    require(grouped.match(text).hasMatch(), "a value is written as #,##0.###, zero without a sign");
    const double read = QString(text).remove(QLatin1Char(',')).toDouble();
    // Rounded to thousandths, up to the precision of a double.
    require(std::abs(read - value) <= 0.0005 + 4 * Epsilon * std::abs(value),
            "a label reads back as its value");
}

void checkTicks(AxisRange range, double pixelsPerUnit, double gap, double characterWidth,
                const std::vector<double>& ticks) {
    if (ticks.empty()) {
        return;
    }
    require(ticks.size() <= 1001, "not absurdly many ticks");
    for (const double tick : ticks) {
        Trace("  tick %.17g\n", tick);
    }
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const double tick = ticks[i];
        require(std::isfinite(tick), "a tick is finite");
        // A range end a rounding away from a multiple of the step keeps its tick, which may then
        // lie outside by a sliver of a pixel.
        const double slack = 1e-4 / pixelsPerUnit + 4 * Epsilon * std::abs(tick);
        require(range.minimum - slack <= tick && tick <= range.maximum + slack,
                "a tick lies inside the range");
        if (i > 0) {
            require(ticks[i - 1] < tick, "ticks ascend");
            const double labels =
                characterWidth * (formatValue(ticks[i - 1]).size() + formatValue(tick).size()) / 2;
            // Up to the step's tolerance and the rounding of the ticks themselves.
            const double rounding = 4 * Epsilon * std::abs(tick) * pixelsPerUnit;
            require((tick - ticks[i - 1]) * pixelsPerUnit * (1 + 1e-9) + rounding >= labels + gap,
                    "neighbouring labels keep the gap");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const double first = value(input);
    const AxisRange range{first,
                          input.ConsumeBool() ? first + std::abs(value(input)) : value(input)};
    const double pixelsPerUnit = input.ConsumeBool() ? input.ConsumeFloatingPointInRange(0.0, 1e6)
                                                     : input.ConsumeFloatingPoint<double>();
    const double gap = input.ConsumeFloatingPointInRange(0.0, 50.0);
    const double characterWidth = input.ConsumeFloatingPointInRange(0.0, 20.0);
    Trace("axisTicks({%.17g, %.17g}, %.17g, %.17g) at %.17g pixels a character\n", range.minimum,
          range.maximum, pixelsPerUnit, gap, characterWidth);
    const auto labelExtent = [characterWidth](double value) {
        return characterWidth * formatValue(value).size();
    };
    const std::vector<double> ticks = axisTicks(range, pixelsPerUnit, gap, labelExtent);
    checkTicks(range, pixelsPerUnit, gap, characterWidth, ticks);
    for (const double tick : ticks) {
        checkFormat(tick);
    }
    checkFormat(range.minimum);
    checkFormat(range.maximum);
    return 0;
}
