#include "mainwindow/backup.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/backuproutines.h"
#include "core/dialogs/msgbox.h"
#include "mainwindow/mainwindowstate.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

namespace {

const QString kMain = QStringLiteral("frmPrincipale");
const QString kLocalPreBill = QStringLiteral("c:\\Vexano\\BckP");
const QString kSaldi = QStringLiteral("Saldi.ini");

// The files a restore cannot do without, relative to the database root, in the order a restore
// puts them back; a journal item is copied from the current year's journal (or DbStorico when that
// is missing) to the current year's journal name. A fiscal-only backup copies these alone (the
// order-terminal files neither); a full one copies every file of the site besides.
struct Item {
    const char* path;
    bool fiscal;    // also in a fiscal-only backup
    int restoreAt;  // place in the restore's order, 0: not required
    bool journal = false;
    bool whenPresent = false;  // copied when the site has it
};
const Item kItems[] = {
    {"StFisc.ini", true, 1},
    {"SetUp.ini", true, 2},
    {"Database\\DBContabilita.mdb", true, 3},
    {"Database\\DBRistorante.mdb", true, 4},
    {"Database\\Storico.mdb", true, 5},
    {"Database\\dbPrenotazioni.mdb", true, 0, false, true},  // a site without the hotel has none
    {"Morvik\\Morvik240.mdb", false, 7},
    {"Dati\\DbBar.mdb", true, 8},
    {"Dati\\DbContabilita.mdb", true, 9},
    {"Dati\\DbPuntoCassa.mdb", true, 10},
    {"Dati\\DbStoricoCassa.mdb", true, 12},
    {"Dati\\DbStorico.mdb", true, 11},
    {"", true, 0, true},
};

// Files that are no part of the site's data: locks (the program's, the order terminal's, the
// settings files' own), SQLite's side files and our own temporaries.
bool isTransient(const QString& name) {
    for (const char* end : {"-journal", "-wal", "-shm", ".ldb", ".lock", ".part", ".ripristino"})
        if (name.endsWith(QLatin1String(end), Qt::CaseInsensitive)) return true;
    return false;
}

// Every file below folder (a local path) as paths relative to it, with "/", exactly as named on
// disk; transient files and the folders of skipped (local paths) left out.
QStringList filesBelow(const QString& folder, const QStringList& skipped) {
    QStringList out;
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (isTransient(it.fileName())) continue;
        const QString clean = QDir::cleanPath(file);
        if (std::any_of(skipped.begin(), skipped.end(), [&](const QString& s) { return clean.startsWith(QDir::cleanPath(s) + u'/'); }))
            continue;
        out << base.relativeFilePath(file);
    }
    out.sort();
    return out;
}

QString journalName() { return QStringLiteral("Dati\\DbStorico") + QString::number(platform::now().date().year()) + QStringLiteral(".mdb"); }

// The files of a backup (relative, with "/") less the journals that are byte copies of its
// DbStorico: the stand-in a backup makes for the year's journal a site does not have yet.
QStringList withoutJournalStandIns(const QString& backup, QStringList files) {
    const auto storico = std::find_if(files.begin(), files.end(), [](const QString& f) {
        return f.compare(QLatin1String("Dati/DbStorico.sqlite"), Qt::CaseInsensitive) == 0;
    });
    if (storico == files.end()) return files;
    QFile base(backup + u'/' + *storico);
    if (!base.open(QIODevice::ReadOnly)) return files;
    const QByteArray bytes = base.readAll();
    static const QRegularExpression journal(QStringLiteral("^Dati/DbStorico\\d{4}\\.sqlite$"),
                                            QRegularExpression::CaseInsensitiveOption);
    files.removeIf([&](const QString& f) {
        if (!journal.match(f).hasMatch()) return false;
        QFile copy(backup + u'/' + f);
        return copy.size() == bytes.size() && copy.open(QIODevice::ReadOnly) && copy.readAll() == bytes;
    });
    return files;
}

bool isDatabase(const QString& path) { return path.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive); }

void check(bool ok, const QString& what) {
    if (!ok) throw AppError(ErrNo::PermissionDenied, what);
}

// A plain file copied to a temporary name beside the target, compared byte for byte, renamed.
void copyChecked(const QString& from, const QString& to) {
    const QString src = platform::localPath(from), dst = platform::localPath(to);
    if (!QFileInfo(src).isFile()) throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + src);
    QDir().mkpath(QFileInfo(dst).absolutePath());
    const QString part = dst + QStringLiteral(".part");
    QFile::remove(part);
    check(QFile::copy(src, part), QStringLiteral("Cannot copy ") + src);
    QFile a(src), b(part);
    const bool same = a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
    b.close();
    if (!same) {
        QFile::remove(part);
        throw AppError(ErrNo::PermissionDenied, QStringLiteral("The copy of ") + src + QStringLiteral(" differs"));
    }
    QFile::remove(dst);
    check(QFile::rename(part, dst), QStringLiteral("Cannot write ") + dst);
}

// Any file of the set: a database whole and consistent, any other byte for byte.
void copyItemFile(const QString& from, const QString& to) {
    if (isDatabase(from)) platform::copyDatabaseFile(from, to);
    else copyChecked(from, to);
}

// The folders that stand for drives (the backup units among them) and the backup itself: where
// they lie inside the site, they are no part of it.
QStringList unitFolders(const QString& backup) {
    QStringList out{backup};
    for (char c = 'a'; c <= 'z'; ++c) out << platform::localPath(QString(QLatin1Char(c)) + QStringLiteral(":"));
    return out;
}

// A file of the site's own name (relative, with "/") from one folder to the other (local paths).
void copySiteFile(const QString& fromFolder, const QString& toFolder, const QString& relative) {
    const QString from = fromFolder + u'/' + relative, to = toFolder + u'/' + relative;
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (relative.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive)) platform::copyDatabaseFile(from, to);
    else copyChecked(from, to);
}

bool copySet(const QString& root, const QString& folder, bool soloFiscale) {
    // Each step that fails is logged and the next one runs; the set is whole only when none failed.
    bool whole = true;
    const auto step = [&](const std::function<void()>& f) { whole = runStep(kMain, QStringLiteral("CopiaDiBackup"), f) && whole; };
    for (const char* sub : {"DataBase", "Morvik", "Dati"})
        step([&] { platform::makeFolders(folder + QLatin1Char('\\') + QLatin1String(sub)); });
    if (!soloFiscale) {
        // Every file of the site under its own name, so that a restore gives each one back as it was.
        const QString site = platform::localPath(root), target = platform::localPath(folder);
        QStringList files;
        step([&] { files = filesBelow(site, unitFolders(target)); });
        for (const QString& relative : std::as_const(files))
            step([&] { copySiteFile(site, target, relative); });
    }
    for (const Item& item : kItems) {
        if (!item.fiscal || (!soloFiscale && !item.journal)) continue;
        step([&] {
            const QString path = QString::fromLatin1(item.path);
            if (item.journal) {
                // The year's journal, or DbStorico under its name when the site has none yet. In a
                // full backup a journal the site has is among its files already; the stand-in is
                // a byte copy of the backup's own DbStorico, which a restore knows by that and leaves.
                const QString year = journalName();
                const bool present = platform::fileExists(root + QLatin1Char('\\') + year.left(year.size() - 4) + QStringLiteral(".sqlite"));
                if (!soloFiscale && present) return;
                if (!present && !soloFiscale)
                    return copyChecked(platform::databaseFilePath(folder + QStringLiteral("\\Dati\\DbStorico.mdb")),
                                       platform::databaseFilePath(folder + QLatin1Char('\\') + year));
                return copyItemFile(root + QLatin1Char('\\') + (present ? year : QStringLiteral("Dati\\DbStorico.mdb")),
                                    folder + QLatin1Char('\\') + year);
            }
            if (item.whenPresent && !QFileInfo(platform::databaseFilePath(root + QLatin1Char('\\') + path)).isFile()) return;
            copyItemFile(root + QLatin1Char('\\') + path, folder + QLatin1Char('\\') + path);
        });
    }
    return whole;
}

// The local pre-bill folder handed over to the unit's: the takings lines merged, every other file
// moved (deleted here once its copy there is checked), the current journal and its lock left.
bool handOver(const QString& unit) {
    bool whole = true;
    const auto step = [&](const std::function<void()>& f) { whole = runStep(kMain, QStringLiteral("CopiaDiBackup"), f) && whole; };
    const QString target = unit + QStringLiteral("\\Vexano\\BckP");
    const QString localSaldi = kLocalPreBill + QLatin1Char('\\') + kSaldi, unitSaldi = target + QLatin1Char('\\') + kSaldi;
    bool saldiSafe = false;
    step([&] {
        if (!platform::fileExists(localSaldi)) return;
        platform::makeFolders(target);
        const QStringList existing = platform::fileExists(unitSaldi) ? platform::readLines(unitSaldi) : QStringList();
        const QStringList local = platform::readLines(localSaldi);
        QStringList merged = existing;
        for (const QString& line : local)
            if (!existing.contains(line)) merged << line;  // a line repeated here is added each time
        if (merged.size() != existing.size()) platform::writeLines(unitSaldi, merged);
        // An empty local file adds no line: the unit may have none to read back.
        const QStringList written = platform::fileExists(unitSaldi) ? platform::readLines(unitSaldi) : QStringList();
        saldiSafe = std::all_of(local.begin(), local.end(), [&](const QString& l) { return written.contains(l); });
    });
    QStringList files;
    step([&] {
        if (platform::folderExists(kLocalPreBill)) files = QDir(platform::localPath(kLocalPreBill)).entryList(QDir::Files);
    });
    const QString year = QString::number(platform::now().date().year());
    const QString openJournal = QStringLiteral("Storico") + year;
    for (const QString& name : files) {
        const QString base = QFileInfo(name).completeBaseName();
        if (name.compare(kSaldi, Qt::CaseInsensitive) == 0 || name.endsWith(QLatin1String("-journal"), Qt::CaseInsensitive)) continue;
        // The current year's journal is in use: its lock stays, and so does the journal itself.
        if (base.compare(openJournal, Qt::CaseInsensitive) == 0 &&
            (name.endsWith(QLatin1String(".ldb"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive) ||
             name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))) {
            if (!name.endsWith(QLatin1String(".ldb"), Qt::CaseInsensitive))
                step([&] { platform::copyDatabaseFile(kLocalPreBill + QLatin1Char('\\') + name, target + QLatin1Char('\\') + name); });
            continue;
        }
        step([&] {
            const QString from = kLocalPreBill + QLatin1Char('\\') + name, to = target + QLatin1Char('\\') + name;
            if (name.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive)) platform::copyDatabaseFile(from, to);
            else copyChecked(from, to);
            check(QFile::remove(platform::localPath(from)), QStringLiteral("Cannot delete ") + from);
        });
    }
    if (saldiSafe)
        step([&] { check(QFile::remove(platform::localPath(localSaldi)), QStringLiteral("Cannot delete ") + localSaldi); });
    return whole;
}

void fallBackToC(QString& unit) {
    unit = QStringLiteral("c:");
    ScriviIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("Postazione"), QStringLiteral("UnitaRemovibile"), unit);
}

}  // namespace

bool CopiaDiBackUp(bool bSoloFiscale, QString& sUnitaSalvataggio) {
    const QString root = station().databaseRoot;
    QString folder = sUnitaSalvataggio + QStringLiteral("\\VexanoBck");
    bool reached = false;
    try {
        if (!platform::folderExists(sUnitaSalvataggio + QLatin1Char('\\')))
            throw AppError(ErrNo::DiskNotReady, QStringLiteral("Disk not ready: ") + sUnitaSalvataggio);
        platform::makeFolders(folder);
        reached = true;
    } catch (...) {
        // The unit cannot be reached: the copy goes to the local disk.
    }
    if (!reached) {
        runStep(kMain, QStringLiteral("CopiaDiBackup"), [] {
            NewMsgBox(translatePiece(QStringLiteral("Unità non trovata.  copia effettuata su Hd locale.")), 0);
        });
        sUnitaSalvataggio = QStringLiteral("c:");
        folder = QStringLiteral("c:\\VexanoBck");
        if (!runStep(kMain, QStringLiteral("CopiaDiBackup"), [&] { platform::makeFolders(folder); })) return false;
    }
    const bool copied = copySet(root, folder, bSoloFiscale);
    if (sUnitaSalvataggio.left(2).toUpper() == QLatin1String("C:") || bSoloFiscale) return copied;
    return handOver(sUnitaSalvataggio) && copied;
}

bool RecoveryDb() {
    const QString proc = QStringLiteral("RecoveryDb");
    VerificaPathUnitaRemovibile();
    const QString root = station().databaseRoot, folder = station().UnitaBackup + QStringLiteral("\\VexanoBck");
    // A unit that holds no backup at all (the copy went to the local disk while the unit stays
    // chosen) is said so, with the folder looked in: that is no incomplete backup.
    if (!QFileInfo(platform::localPath(folder)).isDir()) {
        runStep(kMain, proc, [&] {
            NewMsgBox(Traduci(QStringLiteral("Ripristino non eseguito: nessun backup in %1. Nessun archivio è stato modificato."))
                          .arg(QDir::toNativeSeparators(platform::localPath(folder))),
                      0);
        });
        return false;
    }
    // The files a restore cannot do without must all be there; then every file of the backup comes
    // back under its own name, each first copied beside its live one and checked: only a complete
    // set replaces them.
    QStringList missing;
    for (const Item& item : kItems)
        if (item.restoreAt > 0) {
            const QString path = folder + QLatin1Char('\\') + QString::fromLatin1(item.path);
            if (!(isDatabase(path) ? QFileInfo(platform::databaseFilePath(path)).isFile() : platform::fileExists(path)))
                missing << QString::fromLatin1(item.path);
        }
    if (!missing.isEmpty()) {
        runStep(kMain, proc, [&] {
            NewMsgBox(Traduci(QStringLiteral("Ripristino non eseguito: nel backup mancano %1. Nessun archivio è stato modificato."))
                          .arg(missing.join(QStringLiteral(", "))),
                      0);
        });
        return false;
    }
    bool complete = true;
    const QString backup = platform::localPath(folder), site = platform::localPath(root);
    QStringList files;
    runStep(kMain, proc, [&] { files = withoutJournalStandIns(backup, filesBelow(backup, {})); });
    std::vector<std::pair<QString, QString>> staged;  // local: temporary, live
    for (const QString& relative : std::as_const(files)) {
        if (!complete) break;
        const QString live = site + u'/' + relative, temporary = live + QStringLiteral(".ripristino");
        if (runStep(kMain, proc, [&] {
                QDir().mkpath(QFileInfo(live).absolutePath());
                if (relative.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive)) platform::copyDatabaseFile(backup + u'/' + relative, temporary);
                else copyChecked(backup + u'/' + relative, temporary);
            }))
            staged.emplace_back(temporary, live);
        else complete = false;
    }
    if (!complete || files.isEmpty()) {
        for (const auto& [temporary, live] : staged) QFile::remove(temporary);
        runStep(kMain, proc, [] {
            NewMsgBox(QStringLiteral("Ripristino non eseguito: il backup è incompleto. Nessun archivio è stato modificato."), 0);
        });
        return false;
    }
    for (const auto& [temporary, live] : staged)
        runStep(kMain, proc, [&] {
            QFile::remove(live);
            check(QFile::rename(temporary, live), QStringLiteral("Cannot write ") + live);
        });
    runStep(kMain, proc, [] {
        NewMsgBox(QStringLiteral("Aggiornamento eseguito!   Il Programma Viene chiuso per elaborare i nuovi archivi e Dovrà essere "
                                 "Riavviato."),
                  0);
    });
    return true;
}

void VerificaPathUnitaRemovibile() {
    QString unit = station().UnitaBackup;
    int stage = 0;
    const auto ensure = [&](const QString& folder) {
        if (!platform::folderExists(unit + QLatin1Char('\\')))
            throw AppError(ErrNo::PathNotFound, QStringLiteral("Path not found: ") + unit);
        if (!platform::folderExists(folder)) platform::makeFolders(folder);
    };
    for (const char* sub : {"\\Vexano", "\\Vexano\\BckP"}) {
        try {
            ensure(unit + QLatin1String(sub));
        } catch (...) {
            TracciaErrore(currentError(), kMain, QStringLiteral("Pathunità :") + unit + QStringLiteral("  errtrace:") + QString::number(stage));
            fallBackToC(unit);
            if (stage++ > 0) return;
            // The same folder again on drive C.
            try {
                ensure(unit + QLatin1String(sub));
            } catch (...) {
                TracciaErrore(currentError(), kMain, QStringLiteral("Pathunità :") + unit + QStringLiteral("  errtrace:") + QString::number(stage));
                fallBackToC(unit);
                return;
            }
        }
    }
}

void CreaBackupDBAutomatico() {
    const QString program = station().programFolder;
    const auto copy = [](const QString& from, const QString& to) {
        runStep(QStringLiteral("ModuloRistorante"), QStringLiteral("CreaBackupDBAutomatico"), [&] { copyItemFile(from, to); });
    };
    const struct {
        const char *folder, *spare;
        std::initializer_list<const char*> files;
    } sets[] = {
        {"DataBase", "Database\\CopiaBCK", {"DbRistorante.mdb", "DbContabilita.mdb", "Morvik.mdb", "Zorid.ini", "Card.ini", "CodTavoli.ini"}},
        {"Morvik", "Morvik\\CopiaBCK", {"Morvik240.mdb", "TipoStampa.txt", "Debug.txt", "Fiscale.ok"}},
    };
    for (const auto& set : sets) {
        const QString folder = program + QLatin1Char('\\') + QLatin1String(set.folder);
        const QString spare = program + QLatin1Char('\\') + QLatin1String(set.spare);
        runStep(QStringLiteral("ModuloRistorante"), QStringLiteral("CreaBackupDBAutomatico"), [&] {
            if (!platform::folderExists(spare)) platform::makeFolders(spare);
        });
        for (const char* file : set.files)
            copy(folder + QLatin1Char('\\') + QLatin1String(file), spare + QLatin1Char('\\') + QLatin1String(file));
    }
    for (const auto& [from, to] : {std::pair{"Morvik 1.0.exe", "Morvik 1.0BCK.exe"}, std::pair{"Ordalis.exe", "OrdalisBCK.exe"},
                                   std::pair{"StFisc.ini", "StFiscBCK.ini"}})
        copy(program + QLatin1Char('\\') + QLatin1String(from), program + QLatin1Char('\\') + QLatin1String(to));
}

void CopiaFile(const QString& DirFileNuovo, const QString& DirFileVecchio) {
    const QString object = QStringLiteral("ModFUNZIONI"), label = QStringLiteral("CopiaFile");
    QByteArray bytes;
    // The old file is read whole first: one that cannot be read leaves the new one as it was.
    if (!runStep(object, label, [&] {
            QFile old(platform::localPath(DirFileVecchio));
            if (!old.open(QIODevice::ReadOnly)) throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found: ") + DirFileVecchio);
            bytes = old.readAll();
        }))
        return;
    runStep(object, label, [&] {
        QFile target(platform::localPath(DirFileNuovo));
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(bytes) != bytes.size())
            throw AppError(ErrNo::PermissionDenied, QStringLiteral("Cannot write ") + DirFileNuovo);
    });
}

namespace {
const bool backupRoutinesInstalled = setDefaultBackupRoutines([](BackupRoutines& s) {
    s.copiaDiBackUp = &CopiaDiBackUp;
    s.recoveryDb = &RecoveryDb;
});
}  // namespace
