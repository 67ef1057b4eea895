#pragma once

#include <QString>

// A text seven pixels a character wide, as a small font might draw it.
inline int sevenPixelsPerCharacter(const QString& text) {
    return 7 * int(text.size());
}
