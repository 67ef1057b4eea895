#include <QApplication>

#include "window/main.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
