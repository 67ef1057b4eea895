#pragma once

#include <QString>
#include <QStringList>

#include "model/bands.h"

// The one title line both charts show after `step` steps.
inline QStringList stepTitle(int step) {
    return {QStringLiteral("Step %1").arg(step)};
}

// The label of `band` as the window gives it to its slice.
inline QString bandLabel(int band) {
    return QString::fromStdString(wealth::bandLabel(band));
}
