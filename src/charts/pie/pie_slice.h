#pragma once

#include <QColor>
#include <QString>

// A slice as the pie's layout takes it.
struct PieSlice {
    double value = 0;
    QString label;
    QColor colour;
};
