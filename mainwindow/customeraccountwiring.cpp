// Off the master, leaving the customer account ends the program through the main window: "Esci"
// asks as the main window's exit does, the close box ends it at once. A request to end the
// program (requestExit) takes the same road.
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/base/programexit.h"
#include "core/forms/formregistry.h"
#include "mainwindow/frmprincipale.h"
#include "mainwindow/mainwindowstate.h"

namespace {

void quitProgram(bool ask) {
    auto* main = dynamic_cast<frmPrincipale*>(formByName(QStringLiteral("frmPrincipale")));
    if (!main) return;
    if (ask) return main->CmdEsciProgramma_Click();
    mainState().UscitaProgramma = true;
    int cancel = 0;
    main->Form_Unload(cancel);
}

const bool installed = setDefaultCustomerAccountServices([](CustomerAccountServices& s) { s.quitProgram = &quitProgram; });
// Commands that need a fresh start (the product archive update, the departments and the set-up
// after a change that needs a restart) end the program the same way; before the main window is
// loaded there is nothing of it to close, and the program just ends.
const bool exitInstalled = (setExitRequestHandler([] {
                                if (formregistry::find(QStringLiteral("frmPrincipale"))) quitProgram(false);
                                else endProgram(0);
                            }),
                            true);

}  // namespace
