#pragma once

#include <QString>
#include <functional>

// How many pixels across a text is in the font a chart draws it in. The layout functions take one
// so that they can be tested with any font, or with none.
using TextWidth = std::function<int(const QString&)>;
