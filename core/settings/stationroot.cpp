/*
 * Settles at start-up what kind of station this is and where the site's data lies, and keeps the
 * answers in the shared StationState. CheckRete turns the station type into a database root and
 * returns it, or returns empty when the start has to stop. PathProgramma then builds the folder
 * paths on that root, and loadStationProfile reads the station's name and options. RicavaPcNome
 * comes last because it uses the name and the cash-desk type that the other two leave behind.
 */
#include "core/settings/stationroot.h"

#include "core/base/translation.h"
#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>

namespace {

DatabaseFolderPrompt& folderPrompt() {
    static DatabaseFolderPrompt p;
    return p;
}

QString stationStFisc() { return settings::filePath(settings::File::StationStFisc); }
QString stationSetUp() { return settings::filePath(settings::File::StationSetUp); }

void logCheckRete(const AppError& e) { TracciaErrore(e, "check rete", e.description); }

// Only shows the message; the caller still has to return an empty root to stop the start.
void stopStart(const QString& text) { MsgBox(text, vb::OKOnly | vb::Critical, station().programTitle); }

// Frees the semaphore, whoever held it: a station that stopped holding it (killed, switched off)
// never gives it back, and starting a station is what the message of a refused confirm advises.
// A hold of a live station taken from it this way is not lost: its release leaves a later hold
// alone.
void resetSemaphore(const QString& root) {
    const QString held = platform::localPath(root + "\\DataBase\\Semaforo.NOk");
    const QString free = platform::localPath(root + "\\DataBase\\Semaforo.Ok");
    // The held file goes first. If it cannot be removed the exception leaves before the free file
    // is created, so this function never adds a free mark beside a held one.
    if (QFileInfo::exists(held) && !QFile::remove(held)) throw AppError(ErrNo::PermissionDenied, "Cannot remove " + held);
    if (!QFileInfo::exists(free)) platform::writeText(free, QString());
}

}  // namespace

QString roomStationRoot(const QString& dove) {
    // The folder keeps the case it was typed in: a share's name reads alike in any case, a local
    // folder does not.
    QString root = dove.trimmed();
    // Keeps the last character, so a path made only of separators shrinks to one and not to
    // nothing.
    const auto chopSeparators = [&root] {
        while (root.size() > 1 && (root.endsWith('\\') || root.endsWith('/'))) root.chop(1);
    };
    chopSeparators();
    const int sep = std::max(root.lastIndexOf('\\'), root.lastIndexOf('/'));
    // "D:\Sito\DataBase\" is first chopped to "D:\Sito\DataBase", then cut at the last separator
    // to "D:\Sito". A bare "DataBase" has no separator and stays whole. The second chop is for a
    // doubled separator before the last component.
    if (sep >= 0 && root.mid(sep + 1).compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0) {
        root.truncate(sep);
        chopSeparators();
    }
    return root;
}

void setDatabaseFolderPrompt(DatabaseFolderPrompt prompt) { folderPrompt() = std::move(prompt); }

QString RichiamaPathRete(const QString& subfolder) {
    try {
        // The dialog needs the ordinary pointer, so one override level, such as a wait cursor, is
        // taken off before it opens.
        if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        if (folderPrompt()) folderPrompt()("Inserire Path Programma Master con sottocartella :" + subfolder);
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, "RichiamaPathRete", e.description);
    }
    // Reached also when no dialog is installed or the dialog threw: the caller then gets
    // PathDataBase as it stood and has to check it for blank.
    return station().PathDataBase;
}

QString CheckRete() {
    StationState& st = station();
    QString root;
    // Every INI read or write in this block comes before root is assigned. If one throws, root is
    // still empty and the check after the block stops the start.
    try {
        st.UsoPuntoCassa = LeggiIni(stationStFisc(), "Postazione", "UsoPuntoCassa", "?");
        st.TipoPostazione = LeggiIni(stationStFisc(), "Postazione", "Tipo", "?");
        const QString tipo = st.TipoPostazione.toUpper();
        if (tipo == QLatin1String("?")) {
            // A station without a type becomes an administrator, and the type is stored so that
            // the next start finds it.
            st.TipoPostazione = QStringLiteral("Amministratore");
            ScriviIni(stationStFisc(), "Postazione", "Tipo", st.TipoPostazione);
            root = st.programFolder;
            st.PostazioneSala = false;
        } else if (tipo == QLatin1String("AMMINISTRATORE")) {
            root = st.programFolder;
            st.PostazioneSala = false;
        } else if (tipo == QLatin1String("SALA") || tipo == QLatin1String("AMMINISTRATORE_REMOTO")) {
            // A remote administrator works on the master's folder, as a room station does.
            st.PostazioneSala = true;
            QString dove = LeggiIni(stationStFisc(), "PercorsoDB", "Dove", "?");
            if (dove.trimmed().isEmpty() || dove == QLatin1String("?")) dove = RichiamaPathRete("\\DataBase");
            // The path is stored only when the database file is really there. A typed folder
            // without it still serves as a candidate for this start, but the folder check below
            // must accept it.
            if (!dove.trimmed().isEmpty() && platform::fileExists(dove + "\\dbristorante.sqlite"))
                ScriviIni(stationStFisc(), "PercorsoDB", "Dove", dove);
            root = roomStationRoot(dove);
        } else {
            stopStart(Traduci(QStringLiteral("Tipo postazione non valido in StFisc.ini [Postazione] Tipo: %1")).arg(st.TipoPostazione));
            return {};
        }
    } catch (...) {
        logCheckRete(currentError());
    }
    // Also decides who may write the [Sito] section, as siteregion.cpp settles it only on a
    // master.
    st.isMaster = !st.PostazioneSala;

    if (root.isEmpty()) {
        stopStart(QStringLiteral("Cartella del database del master non impostata: avvio interrotto"));
        return {};
    }
    // A room station whose share cannot be reached ends here; databaseRoot is left as it was.
    if (!platform::folderExists(root) || !platform::folderExists(root + "\\DataBase")) {
        MsgBox(QStringLiteral("Network Error"), vb::OKOnly, station().programTitle);
        return {};
    }

    NumeroErrore = 10;
    try {
        // A semaphore that cannot be freed is logged and the start goes on.
        resetSemaphore(root);
    } catch (...) {
        logCheckRete(currentError());
    }
    NumeroErrore = 0;
    st.databaseRoot = root;
    return root;
}

// Needs databaseRoot from CheckRete. Each step catches its own exception, so one that fails is
// logged and the later ones still run.
void PathProgramma() {
    StationState& st = station();
    const auto step = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            TracciaErrore(e, "path programma. errtrace: " + QString::number(PassoErrore), e.description);
        }
    };
    const QString root = st.databaseRoot;
    step([&] {
        VerificaUnitaRemovibile();  // sets UnitaBackup and PathBackup
    });
    step([&] { st.PathDataBaseAvvio = root + "\\DataBase"; });
    step([&] {
        st.TipoPostazioneCassa = LeggiIni(stationSetUp(), "UsoProgramma", "TipoPostazione", "?");
        const QString kind = st.TipoPostazioneCassa.toUpper();
        if (kind == QLatin1String("?")) {
            st.TipoPostazioneCassa = QStringLiteral("MASTER");
            ScriviIni(stationSetUp(), "UsoProgramma", "TipoPostazione", st.TipoPostazioneCassa);
        } else if (kind != QLatin1String("MASTER")) {
            // A station that is not MASTER gets PathDB only if it has none and the bar database
            // exists: with root "D:\Sito", the file D:\Sito\Dati\DbBar.sqlite leads to PathDB
            // "D:\Sito\Dati". A path already set is kept.
            const QString pathDb = LeggiIni(stationSetUp(), "UsoProgramma", "PathDB", "?");
            if ((pathDb.isEmpty() || pathDb == QLatin1String("?")) && platform::fileExists(root + "\\Dati\\DbBar.sqlite"))
                ScriviIni(stationSetUp(), "UsoProgramma", "PathDB", root + "\\Dati");
        }
    });
    step([&] {
        st.PathDataBase = root + "\\DataBase";
        st.PathFattureRicevute = root + "\\Fatture-Ricevute";
        st.PathStampe = root + "\\Stampe";
        st.PathMorvik = root + "\\Morvik";
        st.PathImmagini = root + "\\Images";
        st.PathHelp = root + "\\Images\\Help";
    });
    const QString program = st.programFolder;
    // Uses the paths set in the step above, so it has to follow it. Each folder is a step of its
    // own, so one that cannot be made does not hold back the rest.
    for (const QString& folder : {st.PathStampe, st.PathFattureRicevute, st.PathImmagini, st.PathHelp,
                                  program + "\\ZonaScontrini", program + "\\ErrorPrint", program + "\\DbNew"})
        step([&] {
            if (!platform::folderExists(folder)) platform::makeFolders(folder);
        });
}

// All the reads share one step: an exception in one skips those after it, which keep their earlier
// values.
void loadStationProfile() {
    StationState& st = station();
    runStep("ModuloRistorante", "profilo postazione", [&] {
        st.name = LeggiIni(stationStFisc(), "Postazione", "NomePostazione", QSysInfo::machineHostName());
        st.Lingua = LeggiIni(stationSetUp(), "UsoProgramma", "Lingua", "Italiano");
        st.workingMode = LeggiIni(stationSetUp(), "UsoProgramma", "ModalitaLavoro", "ZORID");
        // Only the exact text "800x600" selects the small layout; an absent key or another text
        // gives the large one.
        st.layout1024 = LeggiIni(stationSetUp(), "SchermoProdotti", "Grafica", "1024x768").trimmed() != QLatin1String("800x600");
        st.isLight = LeggiIni(stationSetUp(), "UsoProgramma", "Tablet", "Falso") == QLatin1String("Vero");
        st.distributorName = LeggiIni(st.programFolder + "\\Liste.ini", "DatiDistributore", "RagioneSociale", QString());
    });
}

void RicavaPcNome() {
    StationState& st = station();
    runStep("ModuloRistorante", "ricava pc nome", [&] {
        st.computerName = QSysInfo::machineHostName().left(144);
        // The station name serves as the section name in the site's file, so loadStationProfile
        // must have run, and stations that share a name share one PercInst entry.
        if (st.roomStation() || st.TipoPostazioneCassa.toUpper() == QLatin1String("SLAVE"))
            ScriviIni(settings::filePath(settings::File::RootStFisc), st.name, "PercInst", st.programFolder);
    });
}
