#include "service/toolbox/repairkeys.h"

#include "core/data/databaseset.h"
#include "core/startup/mainroutine.h"
#include "service/repairs/archivereset.h"
#include "service/repairs/productalignment.h"
#include "service/repairs/registerconversion.h"
#include "service/repairs/salesclearing.h"
#include "service/repairs/warehousecentres.h"
#include "service/repairs/yearclearing.h"
#include "service/toolbox/filechecks.h"
#include "service/toolbox/frmassistenza.h"

#include <QPushButton>

void installRepairKeys(FrmAssistenza& w) {
    // Each routine asks, logs and tells by itself; the window's guard catches what escapes.
    const auto run = [&w](QPushButton* b, const char* procedure, std::function<void()> f) {
        QObject::connect(b, &QPushButton::clicked, &w,
                         [&w, p = QString::fromLatin1(procedure), f] { w.guard(p, f); });
    };
    run(w.CmdPrimoAvvioDb, "CmdPrimoAvvioDb_Click", [] { azzeraArchiviPrimoAvvio(); });
    run(w.CmdAzzeraAnnoContabile, "CmdAzzeraAnnoContabile_Click", [] { azzeraAnnoContabile(); });
    run(w.CmdTabCollegate, "CmdTabCollegate_Click", [] {
        GestioneTabelleCollegate();
        CaricaInRam();
    });
    run(w.CmdCliForNewTab, "CmdCliForNewTab_Click", [] { convertiClientiFornitori(); });
    run(w.CmdProdMag, "CmdProdMag_Click", [] { allineaProdottiMagazzino(); });
    run(w.CmdZoridCassa, "CmdZoridCassa_Click", [] { prodottiZoridInCassa(); });
    run(w.CmdGeneraStock, "CmdGeneraStock_Click", [] { generaCentri(); });
    run(w.CmdRicalcolaRequisition, "CmdRicalcolaRequisition_Click", [] { ricalcolaRequisition(); });
    run(w.CmdStorico, "CmdStorico_Click", [] { storicoVendite(); });
    run(w.CmdTaduzioni, "CmdTaduzioni_Click", [] { rebuildTranslationList(); });
    run(w.CMDFilesXml, "CMDFilesXml_Click", [] { checkClientExport(); });
    run(w.CmdIncludiDoc, "CmdIncludiDoc_Click", [] { checkDocumentList(); });
}
