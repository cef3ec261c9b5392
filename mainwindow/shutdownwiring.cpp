// The window steps of the PC's power-off (asked from outside through InterScambio\Spegni.Ok): the
// order window and the table plan of both layouts go, then the main window runs its closing steps
// (databases closed, the station's markers removed). The end-of-program flag is left as it is, so
// when the power-off does not come the start-up window is shown again.
#include "core/base/filefolders.h"
#include "core/forms/formregistry.h"
#include "core/startup/mainroutine.h"
#include "mainwindow/frmprincipale.h"

namespace {

void closeOrderAndTablePlan() {
    for (const QString& name : {QStringLiteral("frmPortateComanda"), QStringLiteral("FrmPortateComanda800x600"),
                                startwin::PianoTavoli, startwin::PianoTavoli800})
        if (Form* w = formregistry::find(name)) w->Unload();
}

void unloadMainWindow() {
    auto* main = dynamic_cast<frmPrincipale*>(formregistry::find(startwin::Principale));
    if (!main) return;
    int cancel = 0;
    main->Form_Unload(cancel);
}

const bool installed = (setShutdownWindows({&closeOrderAndTablePlan, &unloadMainWindow}), true);

}  // namespace
