// The program's window, but for its first exchange step, which leaves every holding at 100, so
// that the refresh after it fails with the zero-span error: for driving an error box from outside
// the process.
#include <QApplication>

#include "support/evening_step.h"
#include "support/form_probe.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ScriptedDraws draws;
    RandomSourceFor<ScriptedDraws> random(draws);
    TForm1 form(random);
    prepareEveningStep(TForm1Probe{form}.wealth(), draws);
    form.show();
    return QApplication::exec();
}
