#include "charts/common/value_format.h"

#include <cmath>

QString formatValue(double value) {
    // Counts and most tick labels: nothing to group or round.
    if (std::abs(value) < 1000 && value == std::trunc(value)) {
        return QString::number(int(value));
    }
    // Units and fraction apart: a thousand times a large value would round off its last units, or
    // overflow.
    const double magnitude = std::abs(value);
    double units = std::floor(magnitude);
    double thousandths = std::round((magnitude - units) * 1000.0);
    if (thousandths == 1000) {
        units += 1;
        thousandths = 0;
    }
    const bool negative = value < 0 && (units != 0 || thousandths != 0);
    auto whole = QString::number(units, 'f', 0);
    for (auto at = whole.size() - 3; at > 0; at -= 3) {
        whole.insert(at, QLatin1Char(','));
    }
    auto decimals = QString::number(thousandths, 'f', 0).rightJustified(3, '0');
    while (decimals.endsWith(QLatin1Char('0'))) {
        decimals.chop(1);
    }
    QString text = negative ? QStringLiteral("-") + whole : whole;
    if (!decimals.isEmpty()) {
        text += QLatin1Char('.') + decimals;
    }
    return text;
}
