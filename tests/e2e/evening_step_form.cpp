// The program's window, but for its first exchange step: every agent hands one unit to itself, so
// the holdings stay equal and the refresh after that step fails with the zero-span error. For
// driving an error box from outside the process.
#include <QApplication>

#include "support/scripted_draws.h"
#include "window/main.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ScriptedDraws draws;
    RandomSourceFor<ScriptedDraws> random(draws);
    TForm1 form(random);
    std::vector<std::uint32_t> selfGifts;
    for (std::uint32_t giver = 0; giver < wealth::AgentCount; ++giver) {
        selfGifts.push_back(giver);  // the partner
        selfGifts.push_back(0);      // one unit
    }
    draws.script(std::move(selfGifts));
    form.show();
    return QApplication::exec();
}
