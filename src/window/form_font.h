#pragma once

#include <QFont>

// Tahoma at 8 points; loads the Tahoma-compatible font Wine ships where fontconfig does not see it,
// and falls back to a plain sans-serif face where neither exists.
QFont formFont();
