/*
 * Decides whether a module may be opened, by asking for a password when the site guards it.
 * CaricaModiliPw fills six shared lists, one per password level, from the sections Set0 to Set5 of
 * the root set-up file. A check turns the levels that guard a module into a tag, hands it to the
 * modal password window and reads the outcome. A pass is remembered for one use, so the window
 * that opens next does not ask again. The lists must be filled before the first check, since an
 * empty list guards nothing.
 */
#include "core/startup/modulepasswords.h"

#include "core/dialogs/passworddialog.h"
#include "core/base/errorlog.h"
#include "core/forms/formregistry.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/inifile.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

#include <QLineEdit>
#include <array>

// The first text is the ini key and the row's name, the second the caption before translation.
// Changing a key cuts the module off from the setting a site has stored.
const ModuleEntry kModules[kModuleCount] = {
    {"Corrispettivi", "Corrispettivi"},
    {"AzzeraOrdine", "Annulla Ordini Tavolo"},
    {"EliminaPortata", "Elimina Portata"},
    {"frmGeneri", "Tabella Generi"},
    {"FrmArchivioPortate", "Portate Menù"},
    {"AnalisiVendite", "Storico Ricevute-Fatture"},
    {"AnalisiIncassiZorid", "Vendite Cassa"},
    {"GestioneOrdini", "Ordini Clienti/Fornitori"},
    {"StampaFornitori", "Ordini a Fornitori"},
    {"OrdiniInvioCliente", "Analisi Ordini"},
    {"OrdiniVendite", "Ordini-Vendite"},
    {"frmbollamag", "Fatture e DDT"},
    {"CassaCliente", "SCHEDA CLIENTI"},
    {"FrmMatricole", "Matricole"},
    {"ApriCassetto", "Cassetto Portasoldi"},
    {"Magazzino", "Magazzino"},
    {"MagazzinoQta", "Prezzo e quantità"},
    {"MagazzinoSkProdotto", "Scheda prodotto"},
    {"OrdiniCarico", "Carico Magazzino"},
    {"Prodotti", "Listino Prezzi"},
    {"DistintaBase", "Distinta Base"},
    {"RepartiCassa", "Gestione Reparti"},
    {"frmPrimaNota", "Prima Nota"},
    {"FrmOfferte", "Offerte"},
    {"RiepilogoIncassi", "Analisi Vendite"},
    {"AnalisiDiCarico", "Analisi Movimenti"},
    {"datiges", "Informazioni Utente"},
    {"SetUpPuntoCassa", "Impostazioni"},
    {"FrmSetUp", "Impostazioni Avanzate"},
    {"OnlineService", "Servizi"},
    {"frmClienti", "Clienti"},
    {"frmFornitori", "Fornitori"},
    {"frmCollaboratori", "Personale"},
    {"GestioneAgenti", "Agenti"},
    {"GestioneDocumenti", "Acquisizione Documenti"},
};

// The six lists are built together on the first call, with their columns, and callers share them
// by reference. An index outside 0 to 5 throws.
ListModel& LstModuliPw(int k) {
    static std::array<ListModel, 6> lists = [] {
        std::array<ListModel, 6> l;
        for (ListModel& m : l) {
            m.addColumn("Nome Modulo");
            m.addColumn("Descrizione");
            m.addColumn("Tipo Pw");
        }
        return l;
    }();
    if (k < 0 || k > 5) throw AppError(ctlerr::IndexOutOfBounds, "Control array element doesn't exist");
    return lists[static_cast<size_t>(k)];
}

void CaricaModiliPw() {
    const auto step = [](const std::function<void()>& f) { runStep("Global", "CaricaModiliPw", f); };
    QString file;
    // The path is worked out under its own guard: on failure it stays empty and the lists are
    // still filled.
    step([&] { file = settings::filePath(settings::File::RootSetUp); });
    // Names and captions once for the six lists; each list's section read in one go.
    QStringList names, captions;
    for (const ModuleEntry& m : kModules) {
        names << QString::fromUtf8(m.name);
        QString caption;
        // A failed translation still adds an empty caption, which keeps names and captions at
        // matching positions.
        step([&] { caption = Traduci(QString::fromUtf8(m.caption)); });
        captions << caption;
    }
    // A file that is there and cannot be read says nothing of the site's guards: rather than leave
    // every module open on the fault, each asks for the administrator's password until it reads.
    bool unreadable = false;
    step([&] {
        const QString local = platform::localPath(file);
        QFile f(local);
        unreadable = QFileInfo::exists(local) && !f.open(QIODevice::ReadOnly);
        // The flag is already set when this throws, so the guard logs the fault and the loop below
        // still sees it.
        if (unreadable) throw AppError(ErrNo::PermissionDenied, "Cannot read " + local + ": " + f.errorString());
    });
    for (int k = 0; k <= 5; ++k) {
        // Emptied first, so loading again replaces the rows instead of doubling them.
        step([&] { LstModuliPw(k).clear(); });
        QStringList values;
        if (unreadable)
            for (int i = 0; i < kModuleCount; ++i) values << (k == 5 ? QStringLiteral("1") : QStringLiteral("0"));
        else
            step([&] { values = platform::ini::readKeys(file, "Set" + QString::number(k), names, "0"); });
        for (int i = 0; i < kModuleCount; ++i)
            step([&] {
                // A row is added for every module even when the section gave no value; it then
                // carries "0", not guarded. For example, Magazzino=1 in Set2 puts "1" in the third
                // list.
                ListItem& row = LstModuliPw(k).add(names.at(i));
                row.setSubItems(1, captions.at(i));
                row.setSubItems(2, values.value(i, QStringLiteral("0")));
            });
        step([&] { LstModuliPw(k).changed(); });
    }
}

// Lists count from 0 but tags from 1: a module guarded in lists 0 and 2 gives "Pw1*Pw3", and with
// an unreadable file each module gives "Pw6". Case does not matter in the name. An empty result
// means no password is asked.
QString modulePasswordTag(const QString& nomeModulo) {
    QStringList items;
    const QString wanted = nomeModulo.toUpper();
    for (int k = 0; k <= 5; ++k) {
        const ListModel& list = LstModuliPw(k);
        for (int i = 1; i <= list.count(); ++i) {
            const ListItem& row = list.item(i);
            if (row.Text.toUpper() == wanted && row.SubItems(2) != "0") {
                items << "Pw" + QString::number(k + 1);
                break;
            }
        }
    }
    return items.join('*');
}

namespace {
// The guarded module whose password the last check passed; taken by the window's own check.
QString& passedModule() {
    static QString name;
    return name;
}
}  // namespace

bool CheckPwModulo(const QString& nomeModulo) {
    // An earlier pass ends here, whatever this check brings, so it cannot serve a later window.
    passedModule().clear();
    try {
        const QString tag = modulePasswordTag(nomeModulo);
        if (tag.isEmpty()) return true;
        frmCodice& dlg = form<frmCodice>();
        dlg.Tag = tag;
        dlg.TxtNomeModulo->setText(nomeModulo);
        dlg.setCaption(Traduci("PassWord di accesso al modulo") + " ");
        dlg.Show(vbModal);
        // Read after the modal window has closed, when its outcome is final. A module without a
        // guard leaves no pass, as it needs none.
        if (EsitoCodice != 0) passedModule() = nomeModulo;
        return EsitoCodice != 0;
    } catch (...) {
        const AppError e = currentError();
        setPendingError(e.number, e.description);
        SegnalaErrore("Global", "CheckPwModulo:" + nomeModulo, e.description, QString::number(e.number));
        // A check that breaks down refuses entry, and the error is reported.
        return false;
    }
}

bool CheckPwModuloOnOpen(const QString& nomeModulo) {
    // The menu checks "Magazzino", then the opening window checks it again: the second call finds
    // the pass, uses it up and shows no dialog. The name must match exactly here, case included.
    if (!passedModule().isEmpty() && passedModule() == nomeModulo) {
        passedModule().clear();
        return true;
    }
    const bool passed = CheckPwModulo(nomeModulo);
    // The window has just asked for itself, so the pass is dropped; otherwise the next opening
    // would go through unasked.
    passedModule().clear();
    return passed;
}
