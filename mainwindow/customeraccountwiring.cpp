// Off the master, leaving the customer account ends the program through the main window: "Esci"
// asks as the main window's exit does, the close box ends it at once.
#include "cashdesk/customeraccount/cassacliente.h"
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

}  // namespace
