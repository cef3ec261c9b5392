#include "core/data/databaseset.h"
#include "core/base/translationpieces.h"
#include "core/data/sitemigration.h"
#include "core/data/receiptdays.h"

#include "core/base/settingrules.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "platform/schema.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <functional>
#include <map>
#include <memory>
#include <vector>

platform::Database dbZorid(QStringLiteral("dbZorid"));
platform::Database dbContabilita(QStringLiteral("dbContabilita"));
platform::Database dbStorico(QStringLiteral("dbStorico"));
platform::Database DbTarvo(QStringLiteral("DbTarvo"));
platform::Database DbTarvoLocale(QStringLiteral("DbTarvoLocale"));
platform::Database dbPrenotazioni(QStringLiteral("dbPrenotazioni"));
platform::Database DbBar(QStringLiteral("DbBar"));
platform::Database DbContabilitaCassa(QStringLiteral("DbContabilitaCassa"));
platform::Database DbPuntoCassa(QStringLiteral("DbPuntoCassa"));
platform::Database DbStoricoCassa(QStringLiteral("DbStoricoCassa"));
platform::Database cnZorid(QStringLiteral("cnZorid"));
platform::Database cnContabilita(QStringLiteral("cnContabilita"));
platform::Database cnPrenotazioni(QStringLiteral("cnPrenotazioni"));
platform::Database cnContabilitaCassa(QStringLiteral("cnContabilitaCassa"));
platform::Database cnBar(QStringLiteral("cnBar"));
platform::Database cnPuntoCassa(QStringLiteral("cnPuntoCassa"));
platform::Database cnStoricoCassa(QStringLiteral("cnStoricoCassa"));

bool PrenotazioniPresenti = false;

namespace {

QString& cashFolder() {
    static QString f;
    return f;
}

QString root() { return station().databaseRoot; }

bool databaseExists(const QString& path) { return QFileInfo(platform::databaseFilePath(path)).isFile(); }

QString ristoranteConnect() { return QStringLiteral(";DATABASE=") + root() + "\\DataBase" + "\\DBRistorante.mdb"; }

DatabaseOpenFailure& failure() {
    static DatabaseOpenFailure f;
    return f;
}

quint32 bigEndian(const QByteArray& b, int at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

// A file that opened but cannot serve the program: not a database, cut short, or empty (a file
// made anew in place of a lost one has no tables).
void checkUsable(platform::Database& db) {
    const QString file = db.path();
    QFile f(file);
    const QByteArray header = f.open(QIODevice::ReadOnly) ? f.read(100) : QByteArray();
    bool usable = header.size() == 100 && header.startsWith(QByteArrayLiteral("SQLite format 3\0"));
    if (usable) {
        quint32 pageSize = bigEndian(header, 16, 2);
        if (pageSize == 1) pageSize = 65536;
        const quint32 pages = bigEndian(header, 28, 4);
        // The page count in the header holds only while its change counter matches.
        if (pages > 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4))
            usable = f.size() >= qint64(pages) * pageSize;
    }
    if (usable) usable = db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'")).toInt() > 0;
    if (usable) return;
    db.close();
    throw AppError(platform::DbErr::NotADatabase,
                   QStringLiteral("Cannot open database '%1'. It may not be a database, or the file may be corrupt.").arg(file));
}

// Opens a file of the set and checks that it can serve.
void openUsable(platform::Database& db, const QString& path) {
    db.open(path);
    checkUsable(db);
}

}  // namespace

const DatabaseOpenFailure& apridbFailure() { return failure(); }

QString cashDeskFolder() { return cashFolder(); }

QString removableUnit() {
    return LeggiIni(settings::filePath(settings::File::StationStFisc), QStringLiteral("Postazione"), QStringLiteral("UnitaRemovibile"),
                    QStringLiteral("c:"));
}

bool apridb() {
    const QString r = root();
    int step = 0;
    QString file;
    auto at = [&step](int s) { step = PassoErrore = s; };
    failure() = {};
    try {
        at(9);
        file = r + "\\DataBase\\dbristorante.mdb";
        openUsable(dbZorid, file);
        at(12);
        file = r + "\\DataBase\\dbcontabilita.mdb";
        openUsable(dbContabilita, file);
        at(13);
        file = r + "\\DataBase\\Storico.mdb";
        openUsable(dbStorico, file);
        at(14);
        file = r + "\\Morvik\\Morvik240.mdb";
        openUsable(DbTarvo, file);
        at(15);
        file = station().programFolder + "\\Morvik\\Morvik240.mdb";
        if (!station().isMaster) openUsable(DbTarvoLocale, file);
        at(16);
        file = r + "\\DataBase" + "\\dbPrenotazioni.mdb";
        if (databaseExists(file)) {
            PrenotazioniPresenti = true;
            openUsable(cnPrenotazioni, file);
            dbPrenotazioni.open(r + "\\DataBase" + "\\dbPrenotazioni.mdb");
        } else {
            PrenotazioniPresenti = false;
        }
        at(151);
        cnZorid.open(r + "\\DataBase" + "\\dbristorante.mdb");
        at(161);
        cnContabilita.open(r + "\\DataBase" + "\\dbContabilita.mdb");
        return true;
    } catch (...) {
        failure() = {platform::databaseFilePath(file), currentError()};
        TracciaErrore(currentError(), QStringLiteral("Mod.Funz."), QStringLiteral("apridb errtrace:") + QString::number(step));
        return false;
    }
}

bool ApriDbPuntoCassa() {
    NumeroErrore = 0;
    bool all = true;
    int messageStep = 1;
    QString& folder = cashFolder();
    folder = root() + "\\Dati";

    auto openIfPresent = [&folder](platform::Database& db, const char* file) {
        if (databaseExists(folder + QLatin1String(file))) openUsable(db, folder + QLatin1String(file));
    };
    struct Statement {
        int step;  // 0: the message keeps the step of the statement before
        std::function<void()> run;
    };
    const Statement statements[] = {
        {0, [&] { openUsable(DbBar, folder + "\\DbBar.mdb"); }},
        {0, [&] { openUsable(DbContabilitaCassa, folder + "\\DbContabilita.mdb"); }},
        {0, [&] { openIfPresent(DbPuntoCassa, "\\DbPuntoCassa.mdb"); }},
        {0, [&] { openIfPresent(DbStoricoCassa, "\\DbStoricoCassa.mdb"); }},
        {2, [&] { cnContabilitaCassa.open(folder + "\\dbContabilita.mdb"); }},
        {4, [&] { cnBar.open(folder + "\\dbBar.mdb"); }},
        {45, [&] { cnPuntoCassa.open(folder + "\\DbPuntoCassa.mdb"); }},
        {0, [&] { cnStoricoCassa.open(folder + "\\DbStoricoCassa.mdb"); }},
    };
    for (const Statement& s : statements) {
        if (s.step) messageStep = s.step;
        for (;;) {
            try {
                s.run();
                break;
            } catch (...) {
                const AppError e = currentError();
                NumeroErrore = 1;
                const int answer =
                    MsgBox(translatePiece(QStringLiteral("Errore in apertura data base!  (")) + folder +
                               translatePiece(")  Cambiare il percorso di rete o contattare assistenza. Step Err: ") +
                               QString::number(messageStep) + translatePiece(" Err.Desc.:") + e.description,
                           vb::AbortRetryIgnore, station().programTitle);
                if (answer == vb::Abort) {
                    endProgram(1);
                    return false;
                }
                if (answer != vb::Retry) {  // Ignore: the handle stays as it was
                    all = false;
                    break;
                }
                // The station goes on with its own copy of the cash-desk files; nothing is logged.
                folder = station().programFolder + "\\Dati";
            }
        }
    }
    return all;
}

bool ApriDbTablet() {
    const QString r = root();
    int step = 0;
    auto at = [&step](int s) { step = PassoErrore = s; };
    try {
        at(9);
        dbZorid.open(r + "\\DataBase\\dbristorante.mdb");
        at(12);
        dbContabilita.open(r + "\\DataBase\\dbcontabilita.mdb");
        at(14);
        DbTarvo.open(r + "\\Morvik\\Morvik240.mdb");
        at(151);
        cnZorid.open(r + "\\DataBase" + "\\dbristorante.mdb");
        return true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funz."), QStringLiteral("ApriDbTablet errtrace:") + QString::number(step));
        return false;
    }
}

bool ApriMagazzinoTablet() {
    try {
        DbBar.open(root() + "\\Dati\\DbBar.mdb");
        return true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funz."), QStringLiteral("ApriMagazzinoTablet"));
        return false;
    }
}

bool ChiudiDbTablet() {
    int step = 0;
    auto at = [&step](int s) { step = PassoErrore = s; };
    try {
        at(9);
        dbZorid.close();
        at(12);
        dbContabilita.close();
        at(14);
        DbTarvo.close();
        at(151);
        cnZorid.close();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Mod.Funz."), QStringLiteral("ChiudiDbTablet errtrace:") + QString::number(step));
        return false;
    }
}

void ChiudiDB() {
    setPendingError(0, QString());
    try {
        for (platform::Database* db : {&dbZorid, &dbContabilita, &DbTarvo, &cnZorid, &cnContabilita, &cnContabilitaCassa, &cnBar,
                                       &cnPuntoCassa, &cnStoricoCassa, &cnPrenotazioni, &dbPrenotazioni, &DbBar, &DbContabilitaCassa,
                                       &DbPuntoCassa, &DbStoricoCassa})
            db->close();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("frmPrincipale"), QStringLiteral("Chiudi db"));
    }
}

void closeDatabaseSet() {
    releaseMigratedFiles();
    ChiudiDB();
    dbStorico.close();
    DbTarvoLocale.close();
}

void CollegaTabella(platform::Database& db, const QString& nomeTabella, const QString& connessione, const QString& tabellaOrigine) {
    db.linkTable(nomeTabella, connessione, tabellaOrigine);
}

namespace {

void linkAll() {
    const QString connect = ristoranteConnect();
    const QString entrateUscite = removableUnit() + "\\EntrateUscite.mdb";
    if (databaseExists(entrateUscite)) {
        platform::Database db(QStringLiteral("EntrateUscite"));
        db.open(entrateUscite);
        db.unlinkTable(QStringLiteral("Collaboratori"));
        CollegaTabella(db, QStringLiteral("Collaboratori"), connect, QStringLiteral("Collaboratori"));
        db.close();
    }
    platform::Database db(QStringLiteral("DBContabilita"));
    db.open(root() + "\\DataBase" + "\\DBContabilita.mdb");
    db.unlinkTable(QStringLiteral("TabellaPiatti"));
    db.unlinkTable(QStringLiteral("TipoPiatto"));
    CollegaTabella(db, QStringLiteral("TabellaPiatti"), connect, QStringLiteral("TabellaPiatti"));
    CollegaTabella(db, QStringLiteral("TipoPiatto"), connect, QStringLiteral("TipoPiatto"));
    db.close();
}

}  // namespace

void GestioneTabelleCollegate() {
    try {
        linkAll();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzione"), QStringLiteral("GestioneTabelleCollegate"));
    }
}

QString schemaText(const QString& name) {
    QFile f(QStringLiteral(":/schema/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly)) throw AppError(ErrNo::FileNotFound, QStringLiteral("Schema not found: ") + name);
    return QString::fromUtf8(f.readAll());
}

namespace {

struct SiteFile {
    const char* schema;
    QString path;          // system form
    bool ownCopy = false;  // the station's own copy, not shared with the site
};

QList<SiteFile> siteFiles(bool withBookings) {
    const QString r = root();
    QList<SiteFile> files{
        {"dbristorante", r + "\\DataBase\\dbristorante.mdb"},
        {"dbcontabilita", r + "\\DataBase\\dbcontabilita.mdb"},
        {"storico", r + "\\DataBase\\Storico.mdb"},
        {"morvik240", r + "\\Morvik\\Morvik240.mdb"},
        {"dbbar", r + "\\Dati\\DbBar.mdb"},
        {"dbcontabilitacassa", r + "\\Dati\\DbContabilita.mdb"},
        {"dbpuntocassa", r + "\\Dati\\DbPuntoCassa.mdb"},
        {"dbstoricocassa", r + "\\Dati\\DbStoricoCassa.mdb"},
        {"dbstorico", r + "\\Dati\\DbStorico.mdb"},
        {"entrateuscite", removableUnit() + "\\EntrateUscite.mdb"},
    };
    if (withBookings) files.append({"dbprenotazioni", r + "\\DataBase\\dbPrenotazioni.mdb"});
    if (!station().isMaster) files.append({"morvik240", station().programFolder + "\\Morvik\\Morvik240.mdb", true});
    return files;
}

QString migrationBackupFolder() { return platform::localPath(root() + "\\Bak\\Schema"); }

}  // namespace

namespace {

// The cash-desk file's invoices of till receipts take their receipt's day and fiscal day from the
// till's file and the stock file beside it.
void fillReceiptsOfInvoices(platform::Database& db, const QString& sql) {
    if (!db.hasTable(QStringLiteral("ListaFatture"))) return;
    platform::applySchemaInMigration(db, sql);
    const QFileInfo file(db.path());
    const QString suffix = QStringLiteral(".") + file.suffix();
    fillInvoicedReceiptDays(db, file.dir().filePath(QStringLiteral("DbContabilita") + suffix), file.dir().filePath(QStringLiteral("DbBar") + suffix));
}

// The load reasons' key is IdCausaliCarico; files written before carry it as ID. The column is
// renamed in place, so every reason keeps its number.
void renameLoadReasonKey(platform::Database& db) {
    if (!db.hasTable(QStringLiteral("TabCausaliCarico"))) return;
    QSqlQuery q = db.query(QStringLiteral("SELECT lower(name) FROM pragma_table_info('TabCausaliCarico')"));
    bool oldKey = false, newKey = false;
    while (q.next()) {
        oldKey = oldKey || q.value(0).toString() == QLatin1String("id");
        newKey = newKey || q.value(0).toString() == QLatin1String("idcausalicarico");
    }
    if (oldKey && !newKey) db.exec(QStringLiteral("ALTER TABLE TabCausaliCarico RENAME COLUMN ID TO IdCausaliCarico"));
}

}  // namespace

const QList<platform::Migration>& siteMigrations() {
    static const QList<platform::Migration> m{
        // Files made before versions: the shipped tables, with the tables whose new columns cannot
        // be added in place (Clienti.Codice, an AutoNumber) built again with their rows.
        {1, [](platform::Database& db, const QString& sql) {
             renameLoadReasonKey(db);
             platform::applySchemaInMigration(db, sql);
         }},
        // The indexes of the columns that the readers filter on and that nextKey takes the highest
        // of, on the tables that gain rows with every sale, charge and booking.
        {2, [](platform::Database& db, const QString& sql) { platform::applySchemaInMigration(db, sql); }},
        // The stock exits by document number, which a saved invoice or delivery note reads when it is
        // opened, saved again or deleted (a year of till sales puts a million rows in the table); the
        // fiscal receipts' numbers, which the restaurant's receipt checks before it gives one; a
        // warehouse's stock items in the order of their description, which the stock window lists;
        // the job cards by date, the order of the commercial documents window's card list.
        {3, [](platform::Database& db, const QString& sql) { platform::applySchemaInMigration(db, sql); }},
        // The invoices of till receipts saved before the receipt's day was kept with its number
        // take it again from the till's sale lines where one day fits, so that the check against
        // invoicing a receipt twice sees them too.
        {4, fillReceiptsOfInvoices},
        // The unload lines' index in the list's order holds the cells the unload list prints too: the
        // one it replaces goes, so a sale line writes no more indexes than before.
        {5, [](platform::Database& db, const QString& sql) {
             platform::applySchemaInMigration(db, sql);
             if (db.hasTable(QStringLiteral("MovimentiScarico")))
                 db.exec(QStringLiteral("DROP INDEX IF EXISTS "
                                        "MovimentiScarico_DataCarico_OraCarico_ID_CodBarre_Quantità_um_PrezzoAcquisto_PrezzoVendita_Stato_TipoDocumento"));
         }},
        // The invoices of till receipts take the receipt's fiscal day as well, found from the till's
        // sale lines, so that after a daily closure the receipt of the same number and day that
        // another fiscal day printed is not taken for one already invoiced.
        {6, fillReceiptsOfInvoices},
        // The takings summary's kept days and the triggers that void them as the unload lines are
        // written; a file written before them keeps no day. The lines by barcode in the list's
        // order take the place of the index by barcode alone, so a sale line writes no more
        // indexes than before.
        {7, [](platform::Database& db, const QString& sql) {
             platform::applySchemaInMigration(db, sql);
             if (!db.hasTable(QStringLiteral("MovimentiScarico"))) return;
             db.exec(QStringLiteral("DROP INDEX IF EXISTS MovimentiScarico_CodBarre"));
             db.exec(QStringLiteral("DELETE FROM IncassiGiorno"));
             db.exec(QStringLiteral("DELETE FROM IncassiGiornoReparti"));
             db.exec(QStringLiteral("DELETE FROM IncassiGiornoSomme"));
             db.exec(QStringLiteral("DELETE FROM IncassiGiornoDettagli"));
         }},
        // The terminal codes of the order-terminal file are text, so a code with leading zeros
        // ("0101") keeps them; a code stored as a number stays the number's digits.
        {8, [](platform::Database& db, const QString& sql) {
             for (const char* table : {"Tarvo240Attive", "CodaComandiTR", "OrdineDallaTarvo"})
                 platform::retypeTable(db, sql, QLatin1String(table));
             platform::applySchemaInMigration(db, sql);
         }},
        // The load reasons' key takes its own name, the reasons keeping their numbers.
        {9, [](platform::Database& db, const QString& sql) {
             renameLoadReasonKey(db);
             platform::applySchemaInMigration(db, sql);
         }},
    };
    return m;
}

int siteSchemaVersion() { return platform::latestVersion(siteMigrations()); }

void createSiteDatabases(bool withBookings) {
    for (const SiteFile& f : siteFiles(withBookings)) {
        const QString sql = schemaText(QLatin1String(f.schema));
        const QString local = platform::databaseFilePath(f.path);
        platform::makeFolders(QFileInfo(local).absolutePath());
        if (QFileInfo(local).isFile()) {
            platform::Database db(QStringLiteral("site"));
            db.open(f.path);
            platform::migrateDatabase(db, sql, siteMigrations(), migrationBackupFolder());
        } else {
            platform::createDatabaseFile(f.path, sql);
            platform::Database db(QStringLiteral("site"));
            db.open(f.path);
            platform::setSchemaVersion(db, siteSchemaVersion());
        }
    }
    linkAll();
}

namespace {

std::vector<std::unique_ptr<platform::Database>>& migratedFiles() {
    static std::vector<std::unique_ptr<platform::Database>> files;
    return files;
}

const bool migratedFilesReset = registerStateReset(&releaseMigratedFiles);

}  // namespace

void releaseMigratedFiles() { migratedFiles().clear(); }

SiteMigrationFailure migrateSiteDatabases() {
    releaseMigratedFiles();
    // Every file is looked at before any is changed: one newer file refuses the whole site.
    QList<SiteFile> present;
    std::map<QString, platform::Database*> opened;
    for (const SiteFile& f : siteFiles(true)) {
        const QString local = platform::databaseFilePath(f.path);
        if (!QFileInfo(local).isFile()) continue;  // the opening tells a missing file
        int version = 0;
        try {
            auto db = std::make_unique<platform::Database>(QStringLiteral("migration"));
            openUsable(*db, f.path);
            version = platform::schemaVersion(*db);
            opened[f.path] = db.get();
            migratedFiles().push_back(std::move(db));
        } catch (...) {
            continue;  // not a whole database: the opening tells it
        }
        if (version > siteSchemaVersion())
            return {local,
                    AppError(platform::kNewerSchema,
                             QStringLiteral("The database %1 has schema version %2, newer than this program knows (%3).")
                                 .arg(local)
                                 .arg(version)
                                 .arg(siteSchemaVersion())),
                    version};
        if (station().isMaster || f.ownCopy) present << f;  // the master brings the shared files
    }
    for (const SiteFile& f : present) {
        try {
            platform::migrateDatabase(*opened.at(f.path), schemaText(QLatin1String(f.schema)), siteMigrations(), migrationBackupFolder());
        } catch (...) {
            return {platform::databaseFilePath(f.path), currentError(), 0};
        }
    }
    return {};
}
