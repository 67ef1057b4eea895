/*
 * Writes a number as text with comma-grouped thousands and up to three decimals, rounding to whole
 * thousandths before splitting so that a carry reaches the whole part: 999.9996 gives 1,000.
 */
#include "charts/axis/value_format.h"

#include <cmath>

QString formatValue(double value) {
    // Counts and most tick labels: nothing to group or round.
    if (std::abs(value) < 1000 && value == std::trunc(value)) {
        return QString::number(int(value));
    }
    const double thousandths = std::round(std::abs(value) * 1000.0);
    // Tested after rounding, so -0.0004 gives 0, not -0.
    const bool negative = value < 0 && thousandths != 0;
    auto whole = QString::number(std::floor(thousandths / 1000.0), 'f', 0);
    for (auto at = whole.size() - 3; at > 0; at -= 3) {
        whole.insert(at, QLatin1Char(','));
    }
    // Padding keeps the leading zeros: 1.05 leaves 50, padded to 050, then trimmed to 05.
    auto decimals = QString::number(std::fmod(thousandths, 1000.0), 'f', 0).rightJustified(3, '0');
    while (decimals.endsWith(QLatin1Char('0'))) {
        decimals.chop(1);
    }
    QString text = negative ? QStringLiteral("-") + whole : whole;
    if (!decimals.isEmpty()) {
        text += QLatin1Char('.') + decimals;
    }
    return text;
}
