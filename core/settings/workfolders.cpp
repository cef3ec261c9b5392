#include "core/settings/workfolders.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

namespace {

// Deletes the files (not the subfolders) of a folder; throws on the first that cannot go.
void deleteFiles(const QString& folder) {
    const QDir dir(platform::localPath(folder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!QFile::remove(dir.filePath(name)))
            throw AppError(ErrNo::PermissionDenied, "Cannot delete " + dir.filePath(name));
}

void createOrEmpty(const QString& folder) {
    if (!platform::folderExists(folder)) platform::makeFolders(folder);
    else deleteFiles(folder);
}

// Payment codes 1 to 8; the names of 1, 2, 3, 5 and 6 are keywords.
QStringList defaultCausali(const TranslateFunction& traduci) {
    const auto name = [&](const QString& italian, bool keyword) {
        const QString k = keyword ? parolaChiave(italian) : QString();
        return k.isEmpty() ? translateWith(traduci, italian) : k;
    };
    return {
        "1=" + name("Contante", true), "2=" + name("Bancomat", true), "3=" + name("Carta credito", true),
        "4=" + name("Ticket", false),  "5=" + name("Assegno", true),  "6=" + name("Bonifico", true),
        "7=" + name("Vaglia", false),  "8=" + name("Altro", false),
    };
}

}  // namespace

void cartelle_file(const TranslateFunction& traduci) {
    const StationState& st = station();
    const QString program = st.programFolder;
    const auto step = [](const std::function<void()>& f) { runStep("checkbase", "cartelle_file", f); };
    for (const char* folder : {"\\Ordini", "\\ZonaScontrini", "\\Bilance", "\\Icone", "\\ImmaginiProdotti", "\\Stampe"})
        step([&] {
            if (!platform::folderExists(program + folder)) platform::makeFolders(program + folder);
        });
    step([&] { createOrEmpty(program + "\\InterScambio"); });
    step([&] { createOrEmpty(program + "\\InterScambioStampe"); });
    step([&] {
        const QString saldi = st.PathBackup + "\\Saldi.ini";
        if (!platform::fileExists(saldi)) platform::writeText(saldi, QString());
    });
    step([&] {
        const QString causali = st.PathDataBase + "\\TabellaCausali.ini";
        if (!platform::fileExists(causali)) platform::writeLines(causali, defaultCausali(traduci));
    });
    step([&] {
        const QString sconti = platform::localPath(program + "\\FileSconti.txt");
        if (QFile::exists(sconti) && !QFile::remove(sconti))
            throw AppError(ErrNo::PermissionDenied, "Cannot delete " + sconti);
    });
}

void EliminaFileInterscambio() {
    runStep("ModuloRistorante", "EliminaFileInterscambio",
            [] { deleteFiles(station().programFolder + "\\InterScambio"); });
}
