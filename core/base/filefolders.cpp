#include "core/base/filefolders.h"

#include "core/base/settingrules.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

ShutdownWindows& shutdownWindows() {
    static ShutdownWindows w;
    return w;
}

QString stationIni() { return settings::filePath(settings::File::StationStFisc); }

void setUnit(const QString& unit) {
    station().UnitaBackup = unit;
    station().PathBackup = unit + "\\Vexano\\BckP";
}

void openWithDesktop(const QString& path, const QString& oggetto, const QString& procedura) {
    const QString local = platform::localPath(path);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(local)))
        TracciaErrore(AppError(ErrNo::FileNotFound, "Cannot open " + local), oggetto, procedura);
}

}  // namespace

bool EseguiCopiaFile(const QString& source, const QString& destination, bool& move) {
    const QString oggetto = QStringLiteral("Mod. Funz."), procedura = QStringLiteral("EseguiCopiaFile");
    bool exists = false;
    try {
        exists = platform::fileExists(destination);
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
    }
    if (exists) return true;  // nothing copied: a move keeps its source
    try {
        const QString from = platform::localPath(source), to = platform::localPath(destination);
        if (!QFileInfo(from).isFile()) throw AppError(ErrNo::FileNotFound, "File not found: " + from);
        if (!QFile::copy(from, to)) throw AppError(ErrNo::PermissionDenied, "Cannot copy " + from + " to " + to);
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
    }
    platform::pause(5);
    bool copied = false;
    try {
        copied = platform::fileExists(destination);
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
        return false;
    }
    if (copied && move) {
        try {
            const QString from = platform::localPath(source);
            if (QFileInfo::exists(from) && !QFile::remove(from))
                throw AppError(ErrNo::PermissionDenied, "Cannot delete " + from);
        } catch (...) {
            TracciaErrore(currentError(), oggetto, procedura);
        }
    }
    return copied;
}

void AnteprimaFileNotepad(const QString& file) { openWithDesktop(file, "Modulo_FUNZIONI", "AnteprimaFileNotepad"); }

void VediHelp(const QString& fileName) {
    openWithDesktop(station().programFolder + "\\Manuale\\" + fileName, "Funzioni", "VediHelp");
}

QString VerificaUnitaRemovibile() {
    const QString oggetto = QStringLiteral("Mod. Ristorante"), procedura = QStringLiteral("VerificaUnitaRemovibile");
    PassoErrore = 0;
    QString unit = QStringLiteral("c:");
    // The first failure moves everything to "c:" without a log line; later ones are logged.
    auto step = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            if (PassoErrore == 0) {
                PassoErrore = 1;
                unit = QStringLiteral("c:");
                setUnit(unit);
            } else {
                TracciaErrore(e, oggetto, procedura);
            }
        }
    };
    auto ensureFolder = [&](const QString& folder) {
        if (platform::folderExists(folder)) return;
        platform::makeFolders(folder);
        if (PassoErrore == 1 && !platform::folderExists(folder))
            throw AppError(ErrNo::PathNotFound, "Path not found: " + platform::localPath(folder));
    };
    step([&] {
        unit = LeggiIni(stationIni(), "Postazione", "UnitaRemovibile", "c:");
        setUnit(unit);
        // A unit whose folder is missing is a drive that is not ready (not mounted).
        if (!platform::folderExists(unit + "\\"))
            throw AppError(ErrNo::DiskNotReady, "Disk not ready: " + unit);
    });
    step([&] { ensureFolder(unit + "\\Vexano"); });
    step([&] { ensureFolder(unit + "\\Vexano\\BckP"); });
    return unit;
}

void CambiaUnitàPreconto() {
    const QString oggetto = QStringLiteral("ModuloFunzioni"), procedura = QStringLiteral("CambiaUnitàPreconto");
    runStep(oggetto, procedura, [] {
        ThemedNotice("Attenzione! L'unità di stampa preconto è stata cambiata per problemi di letture. "
                     "Contattare assistenza.",
                     vb::Critical, QStringLiteral("Stampa preconto"));
    });
    // This station and this run only: the site's StFisc.ini names the backup unit of every station
    // and, through it, where the master keeps Saldi.ini; the next start checks the unit again.
    runStep(oggetto, procedura, [] { station().UnitaBackup = "c:"; });
    runStep(oggetto, procedura, [] { station().PathBackup = QStringLiteral("c:\\Vexano\\BckP"); });
}

void SavePath_CheckDB() {
    const QString oggetto = QStringLiteral("Mod. Ristorante"), procedura = QStringLiteral("SavePath_CheckDB");
    PassoErrore = 1;
    const QString marker = QStringLiteral("C:\\DovePRG.ini");
    runStep(oggetto, procedura, [&] {
        const QString local = platform::localPath(marker);
        if (QFileInfo::exists(local) && !QFile::remove(local))
            throw AppError(ErrNo::PermissionDenied, "Cannot delete " + local);
    });
    runStep(oggetto, procedura, [&] {
        platform::makeFolders("C:\\");
        platform::writeLines(marker, {station().programFolder});
    });
    runStep(oggetto, procedura, [] {
        const QString bak = station().programFolder + "\\Bak";
        if (!platform::folderExists(bak)) platform::makeFolders(bak);
    });
    PassoErrore = 2;
}

void ArchiviaFileAnno(const QString& fileName) {
    const QString bills = station().databaseRoot + "\\Fatture-Ricevute";
    const QString history = bills + "\\Storico" + QString::number(platform::now().date().year());
    if (!platform::folderExists(history)) platform::makeFolders(history);
    const QString from = platform::localPath(bills + "\\" + fileName);
    const QString to = platform::joinPath(platform::localPath(history), fileName);
    // The copy is made aside first, so a failed copy leaves the earlier history copy in place.
    const QString part = to + ".part";
    QFile::remove(part);
    if (!QFile::copy(from, part)) throw AppError(ErrNo::FileNotFound, "Cannot copy " + from + " to " + to);
    if (QFileInfo::exists(to) && !QFile::remove(to)) {
        QFile::remove(part);
        throw AppError(ErrNo::PermissionDenied, "Cannot replace " + to);
    }
    if (!QFile::rename(part, to)) throw AppError(ErrNo::PermissionDenied, "Cannot replace " + to);
}

void EliminaFileScaduti(const QString& folder, bool archive, qint16 days, bool textOnly) {
    try {
        QDir dir(platform::localPath(folder));
        const QStringList names = dir.entryList(textOnly ? QStringList{"*.txt"} : QStringList{"*"},
                                                QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        const QDate today = platform::now().date();
        for (const QString& name : names) {
            const QString local = dir.filePath(name);
            // A read-only file (no owner write bit, whoever runs the program) or one that cannot
            // be opened for writing is skipped.
            if (!(QFileInfo(local).permissions() & QFileDevice::WriteOwner)) continue;
            QFile f(local);
            if (!f.open(QIODevice::ReadWrite)) continue;
            // Calendar date of the last write in local time, as the clock's today.
            const QDate written = QFileInfo(local).lastModified().date();
            f.close();
            if (written.daysTo(today) <= days) continue;
            if (archive) {
                // The history takes the root's bill of that name: a file of another folder is
                // not the one archived and must not go.
                const QString archived = platform::localPath(station().databaseRoot + "\\Fatture-Ricevute\\" + name);
                if (QFileInfo(archived).canonicalFilePath() != QFileInfo(local).canonicalFilePath())
                    throw AppError(ErrNo::FileNotFound, "Not the archived bill: " + local);
                ArchiviaFileAnno(name);
            }
            const QString systemPath = folder + "\\" + name;
            if (textOnly && systemPath.toUpper().contains(QLatin1String("TAV"))) continue;
            if (!QFile::remove(local)) throw AppError(ErrNo::PermissionDenied, "Cannot delete " + local);
        }
    } catch (...) {
        // the scan stops silently at its first error
    }
}

bool SpegniComputer() {
    const QString oggetto = QStringLiteral("Modulo_SpegniPC"), procedura = QStringLiteral("SpegniComputer");
    try {
        if (LeggiIni(stationIni(), "Postazione", "SpegniPC", "Falso").toUpper() != QLatin1String("VERO"))
            return false;
        const QString command = LeggiIni(stationIni(), "Postazione", "ComandoSpegniPC", "systemctl poweroff");
        QStringList args = QProcess::splitCommand(command);
        if (args.isEmpty()) throw AppError(ErrNo::FileNotFound, "No power-off command");
        const QString program = args.takeFirst();

        const ShutdownWindows& w = shutdownWindows();
        if (w.closeOrderAndTablePlan) w.closeOrderAndTablePlan();
        const bool started = QProcess::startDetached(program, args);
        if (!started)
            TracciaErrore(AppError(ErrNo::FileNotFound, "Cannot start the power-off command: " + program), oggetto,
                          procedura);
        // Unloaded whatever the answer: a refused power-off leaves the program at its start-up window.
        if (w.unloadMainWindow) w.unloadMainWindow();
        return started;
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
        return false;
    }
}

QString RisoluzioneVideo() { return {}; }

qint32 IndirizzoCallback(qint32 value) { return value; }

void setShutdownWindows(ShutdownWindows w) { shutdownWindows() = std::move(w); }

QString safeFileComponent(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c)) c = QLatin1Char('_');
    if (!text.isEmpty() && text.count(QLatin1Char('.')) == text.size()) text.fill(QLatin1Char('_'));
    return text;
}
