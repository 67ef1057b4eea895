#pragma once

#include <QString>
#include <vector>

// One named column of a series' values, element i belonging to point i.
struct ValueList {
    QString name;
    std::vector<double> values;
};
