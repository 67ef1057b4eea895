#pragma once

#include <QString>
#include <QStringList>

// The one title line both charts show after `step` steps.
inline QStringList stepTitle(int step) {
    return {QStringLiteral("Step %1").arg(step)};
}

// The label the window gives the slice of `band`, as the user reads it: "0 - 100" for the first.
inline QString bandLabel(int band) {
    return QStringLiteral("%1 - %2").arg(band * 10).arg(band * 10 + 100);
}
