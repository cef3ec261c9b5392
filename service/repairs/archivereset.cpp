#include "service/repairs/archivereset.h"

#include "cashdesk/takings/archiveclearing.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "warehouse/baseproducts.h"
#include "warehouse/warehouselookups.h"

namespace {
const QString kName = QStringLiteral("FrmAssistenza");
}

void reloadSharedTables() {
    const QString procedure = QStringLiteral("reloadSharedTables");
    runStep(kName, procedure, [] { CaricaMagazzinoRAM(); });
    runStep(kName, procedure, [] { CaricaRepartRAM(); });
    runStep(kName, procedure, [] { CaricaClientiRAM(); });
    runStep(kName, procedure, [] { CaricaFornitoriRAM(); });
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
    reloadSharedTables();
    NewMsgBox(done ? QStringLiteral("Operazione di azzeramento riuscita")
                   : QStringLiteral("Azzeramento non completato: vedere il registro errori."),
              0);
    return done;
}
