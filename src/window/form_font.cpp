/*
 * Builds the form's font, first handing Qt the Wine Tahoma files, once per process, if it knows no
 * such family.
 */
#include "form_font.h"

#include <mutex>

#include <QFile>
#include <QFontDatabase>

namespace {

constexpr int PointSize = 8;
const char* const WineFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

void loadWineTahoma() {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        return;
    }
    for (const char* file : WineFontFiles) {
        if (QFile::exists(QLatin1String(file))) {
            QFontDatabase::addApplicationFont(QLatin1String(file));
        }
    }
}

}  // namespace

QFont formFont() {
    static std::once_flag loaded;
    // Repeat calls skip the lookup, so a Wine font file installed later is loaded only after a
    // restart.
    std::call_once(loaded, loadWineTahoma);
    QFont font(QStringLiteral("Tahoma"), PointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
