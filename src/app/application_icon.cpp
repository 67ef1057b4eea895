#include "application_icon.h"

#include <QDirIterator>

QIcon applicationIcon() {
    QIcon icon;
    // One PNG per size, each in a folder named after its size, as in an icon theme.
    QDirIterator png(QStringLiteral(":/icons"), {QStringLiteral("wealthsim.png")}, QDir::Files,
                     QDirIterator::Subdirectories);
    while (png.hasNext()) {
        icon.addFile(png.next());
    }
    return icon;
}
