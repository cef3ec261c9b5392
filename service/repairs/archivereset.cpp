#include "service/repairs/archivereset.h"

#include "cashdesk/takings/archiveclearing.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/startup/mainroutine.h"
#include "warehouse/baseproducts.h"
#include "warehouse/warehouselookups.h"

namespace {
const QString kName = QStringLiteral("FrmAssistenza");
}

bool azzeraArchiviPrimoAvvio() {
    const auto ok = ConfermaAzzeramentoArchivi(QStringLiteral("Sicuro di voler azzerare gli archivi?"));
    if (!ok) return false;
    bool done = AzzeraDataBasePuntoCassa(*ok);
    done = AzzeraDataBaseRistorante(*ok) && done;
    if (station().bookingPart && PrenotazioniPresenti) done = AzzeraDataBasePrenotazioni(*ok) && done;
    const QString procedure = QStringLiteral("CmdPrimoAvvioDb_Click");
    done = runStep(kName, procedure, [] { CheckProdottiBaseCassa(); }) && done;
    done = runStep(kName, procedure, [] { AggiornaTabelleMagazzino(); }) && done;
    CaricaInRam();
    NewMsgBox(done ? QStringLiteral("Operazione di azzeramento riuscita")
                   : QStringLiteral("Azzeramento non completato: vedere il registro errori."),
              0);
    return done;
}
