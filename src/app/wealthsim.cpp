/*
 * Builds the QApplication before any icon or window, then runs its event loop.
 */
#include <QApplication>

#include "app/application_icon.h"
#include "window/main.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
