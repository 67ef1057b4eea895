#pragma once

#include <QIcon>

// The program's icon at every size compiled into it; the window system picks the one it needs.
QIcon applicationIcon();
