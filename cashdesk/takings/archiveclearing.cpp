/*
 * Empties the till, restaurant and booking databases, and resets the daily working tables and the
 * receipt numbering. The three full clearings take a confirmation object and go through
 * clearGroup, which takes the locks, opens one unit of work over the files, copies each file to
 * the Bak folder, runs the deletions through a Clearing and commits. The paths of the copies
 * gather in one list shared by the process, which each full clearing empties first. AzzeraSistema
 * and AzzeraProgScontrino make no copies and ask for no confirmation; they are registered at
 * program start as callbacks for the system reset and the receipt counter reset.
 */
#include "cashdesk/takings/archiveclearing.h"
#include "fiscal/closuredialog.h"
#include "core/dialogs/passworddialog.h"

#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/base/errorlog.h"
#include "core/data/stationlocks.h"
#include "core/base/stationstate.h"
#include "cashdesk/takings/terminalexchange.h"
#include "cashdesk/base/tillneighbours.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/base/translation.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <functional>

using platform::Database;
using platform::UnitOfWork;

namespace {

// One list for the whole process, built on first use. clearGroup adds to it and does not empty it,
// so each public clearing calls clear() before it starts.
QStringList& backups() {
    static QStringList b;
    return b;
}

// The first row of a table as the engine returns it unsorted: the lowest rowid.
QString firstRow(const QString& table) {
    // The text begins with a blank and WHERE, so it can be appended straight to a SELECT or UPDATE
    // that has no condition yet.
    return QStringLiteral(" WHERE ") + platform::firstRowCondition(table);
}

// Copies a database file into the program's Bak folder under a name carrying the time.
QString backupCopy(const Database& db) {
    // Any failure here throws, and clearGroup calls this before the first deletion, so a file that
    // cannot be copied stops the clearing with the data untouched.
    const QString source = db.path();
    if (source.isEmpty()) throw AppError(platform::DbErr::NotOpen, QStringLiteral("Database not open: ") + db.name());
    const QString folder = platform::localPath(station().programFolder + QStringLiteral("\\Bak"));
    if (!QDir().mkpath(folder)) throw AppError(ErrNo::PathNotFound, QStringLiteral("Path not found: ") + folder);
    const QFileInfo fi(source);
    // The stamp goes down to the second only, so two copies of files with the same name can ask
    // for the same target; the loop below settles that.
    const QString stamp = platform::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = folder + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('_') + stamp + QLatin1Char('.') + fi.suffix();
    // Counting starts at 2: the first copy is name_stamp.ext, a second in the same second
    // name_stamp-2.ext, then -3. A free name is needed because QFile::copy does not overwrite and
    // returns false when the target exists.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('_') + stamp + QLatin1Char('-') +
                 QString::number(n) + QLatin1Char('.') + fi.suffix();
    if (!QFile::copy(source, target))
        throw AppError(ErrNo::PermissionDenied, QStringLiteral("Backup copy failed: ") + target);
    return target;
}

// Runs the statements of one clearing inside its unit and logs each failure under the procedure.
class Clearing {
public:
    Clearing(UnitOfWork& uow, QString procedure, bool stopOnFailure)
        : uow_(uow), procedure_(std::move(procedure)), stop_(stopOnFailure) {}

    void empty(const QString& table) { run(QStringLiteral("DELETE FROM ") + table, {}); }

    // Sets fields of the first row, one after the other; every step that fails is logged under
    // the statement that opened the table: a missing row fails its edit, each field and its save
    // (no row is added), a field the row lacks fails alone.
    void editFirstRow(const QString& table, const QStringList& fields, const QVariantList& values) {
        // Only used as text for the log. The part after the last point is kept, so
        // pc.DatiProgramma is logged as SELECT * FROM DatiProgramma, without the attached name.
        const QString opened = QStringLiteral("SELECT * FROM ") + table.section(QLatin1Char('.'), -1);
        QVariant row;
        try {
            // The rowid is looked up once and reused for each field, so that all the updates hit
            // the same row even though they are separate statements.
            row = uow_.scalar(QStringLiteral("SELECT rowid FROM ") + table + firstRow(table));
        } catch (...) {
            fail(opened, currentError());
            return;
        }
        if (!row.isValid()) {
            const AppError none(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
            // The two extra entries stand for the edit and the save: with two fields a missing row
            // is logged four times. With stop_ set, the first fail throws and the loop ends there.
            for (qsizetype step = 0; step < fields.size() + 2; ++step) fail(opened, none);
            return;
        }
        // Fields and values are paired by position, so values must hold at least as many entries
        // as fields.
        for (qsizetype i = 0; i < fields.size(); ++i) {
            try {
                uow_.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + fields[i] + QStringLiteral(" = ? WHERE rowid = ?"),
                          {values[i], row});
            } catch (...) {
                fail(opened, currentError());
            }
        }
    }

    // Gives the row count from exec, or -1 when the statement failed and the clearing goes on.
    // With stop_ set a failure leaves as an exception instead, so -1 is not returned.
    int run(const QString& sql, const QVariantList& params) {
        try {
            return uow_.exec(sql, params);
        } catch (...) {
            fail(sql, currentError());
            return -1;
        }
    }

private:
    // A clearing that goes on logs the statement; one that stops leaves the failure to its group,
    // which logs it once under the procedure and shows it.
    void fail(const QString& sql, const AppError& e) {
        if (stop_) throw e;
        TracciaErrore(e, QStringLiteral("Funzioni"), procedure_ + QStringLiteral(". Tabella: ") + sql);
    }

    // Held by reference: the unit must outlive the Clearing, as it does in clearGroup, where both
    // live in the same try block and the unit is declared first.
    UnitOfWork& uow_;
    QString procedure_;
    // Decides what one failed statement means. False: it is logged, the others still run and are
    // committed. True: the exception leaves the body, so clearGroup skips the commit for the whole
    // group.
    bool stop_;
};

// One group: locks, the unit, the backups, the statements, the commit. Nothing is changed when a
// lock, the unit or a backup cannot be had.
bool clearGroup(const QString& procedure, bool terminalFlag, const std::function<std::unique_ptr<UnitOfWork>()>& openUnit,
                const QList<Database*>& files, bool stopOnFailure, const std::function<void(Clearing&)>& body) {
    int limite = 0;
    if (!BloccaSemaforo(limite)) {  // the holder gives it back, not this station
        NewMsgBox(QStringLiteral("Archivi in uso da un'altra postazione: azzeramento non eseguito"), 0);
        return false;
    }
    // Taken inside the semaphore and given back before it. Just the restaurant group asks for it,
    // since it also empties the terminal file.
    if (terminalFlag) BloccaDb();
    bool done = false;
    // Everything that can fail between locking and unlocking sits in this block, so both locks are
    // given back whether the group commits or throws.
    try {
        // The unit belongs to the try block, so it is destroyed before the unlocking below, on
        // success and on failure alike.
        std::unique_ptr<UnitOfWork> uow = openUnit();
        // All the copies are made before the body runs its first statement, so they hold the
        // contents from before the clearing. When a later copy fails, the ones already made stay
        // in the list.
        for (Database* db : files) backups() << backupCopy(*db);
        Clearing clearing(*uow, procedure, stopOnFailure);
        body(clearing);
        uow->commit();
        // Set after the commit, so a commit that throws also makes the function return false.
        done = true;
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, QStringLiteral("Funzioni"), procedure);
        NewMsgBox(e.description, 0);
    }
    if (terminalFlag) SbloccaDb();
    SbloccaSemaforo();
    return done;
}

}  // namespace

std::optional<ArchiveClearingConfirmation> ConfermaAzzeramentoArchivi() {
    const QString answer = NewMsgBox(
        QStringLiteral("Tutti gli archivi verranno svuotati. Una copia di ogni file sara' salvata nella cartella Bak. Confermi?"),
        1, QStringLiteral("Azzeramento archivi"));
    // Any answer other than "1" gives no confirmation. The clearing functions take the object as
    // an argument, so a caller has to obtain one before it can call them.
    if (answer != QLatin1String("1")) return std::nullopt;
    return ArchiveClearingConfirmation();
}

std::optional<ArchiveClearingConfirmation> ConfermaAzzeramentoArchivi(const QString& domandaSiNo) {
    if (NewMsgBox(domandaSiNo, 4) != QLatin1String("6")) return std::nullopt;
    return ArchiveClearingConfirmation();
}

// Returns a copy of the list. It is empty when the last clearing found the semaphore taken, and
// can be filled although that clearing failed, because the copies come before the deletions.
QStringList lastClearingBackups() { return backups(); }

// DbBar is the unit's main file, so its tables are named without a prefix; the attached files are
// reached through pc, cc and sc. A failed table is logged and skipped, so true means that the unit
// was committed, not that each table was emptied.
bool AzzeraDataBasePuntoCassa(const ArchiveClearingConfirmation&) {
    backups().clear();
    return clearGroup(
        QStringLiteral("AzzeraDataBasePuntoCassa"), false,
        [] {
            return std::make_unique<UnitOfWork>(DbBar, std::initializer_list<UnitOfWork::Attach>{
                                                           {&DbPuntoCassa, QStringLiteral("pc")},
                                                           {&DbContabilitaCassa, QStringLiteral("cc")},
                                                           {&DbStoricoCassa, QStringLiteral("sc")}});
        },
        {&DbBar, &DbPuntoCassa, &DbContabilitaCassa, &DbStoricoCassa}, false, [](Clearing& c) {
            for (const char* t : {"Colori", "GeneriMagazzino", "Ingredienti", "Magazzino", "MagazzinoDescMovimenti",
                                  "MagazzinoDescMovimentiBAR", "MagazzinoMovimenti", "OrdiniBilance", "Prodotti",
                                  "ProdottiBilancia", "Reparti", "Ricette", "Ristorante", "rptMagazzino", "rptProdotti",
                                  "SubTurni", "TabellaCollaboratori", "Taglie", "TipoMateriale", "Turni"})
                c.empty(QLatin1String(t));
            // The row itself stays, and only its transaction counter goes back to 0.
            // pc.DatiProgramma further down is a separate table in another file and gets its own
            // edit.
            c.editFirstRow(QStringLiteral("DatiProgramma"), {QStringLiteral("ContatoreTransazioni")}, {0});

            c.empty(QStringLiteral("Reparti"));
            const QString reparto = Traduci(QStringLiteral("Reparto"));
            // The departments are not left empty: codes 1 to 40 are put back with numbered names,
            // Reparto1 to Reparto40 when the word is untranslated.
            for (int n = 1; n <= 40; ++n)
                c.run(QStringLiteral("INSERT INTO Reparti (Cod, Descrizione) VALUES (?, ?)"), {n, reparto + QString::number(n)});

            for (const char* t : {"agenti", "Clienti", "Distributori", "PrimaNota", "Etichette", "Fatture", "Fornitori",
                                  "ImballiProdotto", "LinkBarCode", "LinkProdFor", "ListaBolle", "ListaFatture",
                                  "ListaOrdini", "ListiniSalvati", "ListinoProdotti", "Modi_Pagamento", "MovimentiBolle",
                                  "MovimentiCarico", "MovimentiScarico", "OrdiniInviati", "OrdiniProduzione", "Produttori",
                                  "RiordinoProdotti", "ScontiCarte", "ScontiInfoCliente", "ScontiOfferte",
                                  "ScontiProdottiVenduti", "ScontiProdotto", "ScontiReparto", "ScontoClienti",
                                  "Storico_Movimenti", "StoricoListaOrdini", "StoricoOrdiniInviati",
                                  "StoricoOrdiniProduzione", "TabMatricole", "Tipo_Operazione", "Tipo_OperazionePN",
                                  "TipoDiSpesaFissa", "TipologieImballo", "UbicazioneMagazzini"})
                c.empty(QStringLiteral("pc.") + QLatin1String(t));
            c.editFirstRow(QStringLiteral("pc.DatiProgramma"),
                           {QStringLiteral("TotaleFondoCassa"), QStringLiteral("ProgressivoOrdini")}, {0, 0});

            const QString none = QStringLiteral("");  // empty text, not Null
            // The lists run in parallel, 17 names and 17 values, so a field added or moved in one
            // must be added or moved in the other. The twelfth value, distributorLine1, lands in
            // the twelfth field, IndirizzoSito.
            c.editFirstRow(QStringLiteral("pc.InformazioniUtente"),
                           {QStringLiteral("RagioneSociale"), QStringLiteral("Indirizzo"), QStringLiteral("Città"),
                            QStringLiteral("NomeTitolare"), QStringLiteral("PartitaIVA"), QStringLiteral("CodiceFiscale"),
                            QStringLiteral("NumeroREA"), QStringLiteral("Telefono"), QStringLiteral("FAX"),
                            QStringLiteral("Cellulare"), QStringLiteral("IndirizzoMail"), QStringLiteral("IndirizzoSito"),
                            QStringLiteral("IndLegale"), QStringLiteral("CittàLegale"), QStringLiteral("IndOperativo"),
                            QStringLiteral("CittàOperativa"), QStringLiteral("NomeLogoStampa")},
                           {Traduci(QStringLiteral("Ragione Sociale Utente")), none, none,
                            Traduci(QStringLiteral("Nome Utente")), none, none, none, none, none, none, none,
                            tillNeighbours().distributorLine1() + none, none, none, none, none, none});

            // AppoCont is a scratch table of the restaurant's file: this file holds none, and its
            // statement is logged as failed like any other missing table.
            for (const char* t : {"AppoCont", "Movimenti", "Scontrini"}) c.empty(QStringLiteral("cc.") + QLatin1String(t));
            // Only the receipt number restarts. The count of closures in the same table, which the
            // receipt rows carry as their fiscal day, is not written here.
            c.editFirstRow(QStringLiteral("cc.Contatori"), {QStringLiteral("scontrini")}, {0});

            for (const char* t : {"MovimentiCliente", "SchedaCliente", "DistintaFiglio", "DistintaPadre",
                                  "DocumentiPassivi", "IdentificativoFornitore", "IdentificazioneCliente", "ListaOfferte",
                                  "ListaOggetti", "ListaProdottiOfferta", "MailCancellate", "MailDaProcessare",
                                  "MailInviate", "MailRicevute", "SchedaClinica", "ScontriniAperti", "StoricoAccessi",
                                  "TabCausaliBolle", "TabCausaliCarico", "TabCausaliPN", "TabellaCodiciIva",
                                  "TabModi_Trasporto", "DatiAudiogramma"})
                c.empty(QStringLiteral("sc.") + QLatin1String(t));
        });
}

// The restaurant file and the terminal file are cleared in one unit under the terminal lock as
// well as the semaphore. Failed tables are logged and the rest is still committed.
bool AzzeraDataBaseRistorante(const ArchiveClearingConfirmation&) {
    backups().clear();
    return clearGroup(
        QStringLiteral("AzzeraDataBaseRistorante"), true,
        [] {
            return std::make_unique<UnitOfWork>(dbZorid,
                                                std::initializer_list<UnitOfWork::Attach>{{&DbTarvo, QStringLiteral("tr")}});
        },
        {&dbZorid, &DbTarvo}, false, [](Clearing& c) {
            for (const char* t : {"TabellaOrdiniCucina", "avvisocomanda", "TabellaTavoloCamerieri", "TabellaPrenotazioni",
                                  "Collaboratori", "CliFor", "AiutoConto", "CausaleEliminazione", "ElementiArredo",
                                  "MagazziniLavoro", "Magazzino", "MagazzinoDescMovimenti", "MagazzinoMovimenti",
                                  "MagazzinoOperativoQta", "Menu", "MenuCorrente", "Messaggi", "Mod_Comanda",
                                  "OrdiniAnnullati", "Pagina", "PortateEliminate", "PortateMenu", "PortateSelezionate",
                                  "Ricette", "RicezionePortate", "TabellaSale", "TabellaTavoli", "TabellaVarianti",
                                  "TipoPiatto", "TabellaPiatti", "TabellaMessaggiPiatto"})
                c.empty(QStringLiteral("main.") + QLatin1String(t));  // never the terminal file's table of a name
            // RicezionePortate stands in both lists; the prefixes main and tr make each statement
            // hit the table of its own file.
            for (const char* t : {"CodaComandi", "OrdineDallaTarvo", "TavoliAttivi", "Menudelgiorno", "RicezionePortate",
                                  "CodaComandiTR"})
                c.empty(QStringLiteral("tr.") + QLatin1String(t));
            // The name of the third field depends on the setup: erroreTR when the CodaComandiTR
            // queue is in use, Errore otherwise. The table keeps its row; its two flags and the
            // error value are reset.
            c.editFirstRow(QStringLiteral("tr.DatiMorvik240"),
                           {QStringLiteral("MenuNuovo"), QStringLiteral("PortateNuove"),
                            tillNeighbours().usaCodaComandiTR() ? QStringLiteral("erroreTR") : QStringLiteral("Errore")},
                           {false, false, 0});
        });
}

// Unlike the other two groups this one stops at the first failure: the commit is not reached and
// clearGroup logs the error once, under CmdAggTabelle_Click, and shows it. One table that cannot
// be emptied therefore fails the whole clearing.
bool AzzeraDataBasePrenotazioni(const ArchiveClearingConfirmation&) {
    backups().clear();
    return clearGroup(
        QStringLiteral("CmdAggTabelle_Click"), false, [] { return std::make_unique<UnitOfWork>(dbPrenotazioni); },
        {&dbPrenotazioni}, true, [](Clearing& c) {
            // The town and country lists, the document kinds and the payment modes go with the
            // rest; the two history tables of the stays go with the tables they keep the past of.
            for (const char* t : {"Alloggiati", "Comuni", "DatiSocieta", "Documenti", "ElencoAgenzie", "ElencoContatti",
                                  "ListaRicevute", "ModPagamenti", "MovimentiRicevuta", "Nazioni", "NoteArchivio",
                                  "PrenotazioneGruppi", "Servizi", "SituazioneServizi", "StatoServizio",
                                  "StoricoMovimenti", "TabServizi", "TipoDoc", "StoricoMovimentiHotel", "Trattamento",
                                  "Stanze", "StoricoSituazioneServizi", "StoricoAlloggiati"})
                c.empty(QLatin1String(t));
        });
}

// Does nothing unless mode is 1. No unit of work is opened here: each statement is a step of its
// own, so what earlier steps deleted is not taken back when a later one fails.
void AzzeraSistema(qint16 mode) {
    if (mode != 1) return;
    const QString obj = QStringLiteral("ModuloFUNZIONI"), proc = QStringLiteral("AzzeraSistema");
    // The cast gives null in a program without a graphical application object, where an override
    // cursor cannot be set. The same flag guards the restore at the end, so the two calls stay
    // paired.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui) QGuiApplication::setOverrideCursor(Qt::WaitCursor);

    runStep(obj, proc, [] { BloccaDb(); });
    runStep(obj, proc, [] { DbTarvo.exec(QStringLiteral("DELETE FROM CodaComandi")); });
    runStep(obj, proc, [] { DbTarvo.exec(QStringLiteral("DELETE FROM OrdineDallaTarvo")); });
    // The terminal lock covers just the two deletions above and is given back before the menu is
    // loaded. As a step of its own it runs even if one of them failed.
    runStep(obj, proc, [] { SbloccaDb(); });
    runStep(obj, proc, [] { CaricaMenuTarvo(); });

    // RicezionePortate above and TavoliAttivi here are the terminal file's tables: where the
    // restaurant file holds none, the statement is logged as failed and the rest go on.
    for (const char* t : {"AiutoConto", "Mod_Comanda", "avvisocomanda", "TabellaOrdiniCucina", "TabellaPrenotazioni",
                          "tabellaPronti", "TabellaTavoloCamerieri", "TavoliAttivi", "listaperpagine", "Messaggi",
                          "TabellaOrdinazioni"})
        runStep(obj, proc, [t] { dbZorid.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)); });

    // Members of a night that has ended: entered before today, or tonight from 00:01 to 06:00 once
    // the clock is past 06:00.
    if (restaurantSettings().soloCodice == QLatin1String("Vero")) {
        // The clock is read once, so date and time belong to the same moment even if midnight
        // passes while the steps run.
        const QDateTime now = platform::now();
        const QDate today = now.date();
        const QTime nightEnd(6, 0);
        runStep(obj, proc, [&] { dbZorid.exec(QStringLiteral("DELETE FROM TabellaClienti WHERE DataIns < ?"), {today}); });
        // At 07:30 an entry made today at 02:15 is deleted and one made at 06:30 stays; at 05:00
        // the 02:15 entry stays too, as its night is still running. At 06:00 exactly nothing of
        // today is deleted yet.
        if (now.time() > nightEnd)
            runStep(obj, proc, [&] {
                // The range from today up to but not including tomorrow also matches a DataIns
                // that carries a time of day, which a plain comparison with the date would miss.
                dbZorid.exec(QStringLiteral("DELETE FROM TabellaClienti WHERE DataIns >= ? AND DataIns < ? AND OraIns >= ? "
                                            "AND OraIns <= ?"),
                             {today, today.addDays(1), QTime(0, 1), nightEnd});
            });
    }
    // There is no condition, so the flag is cleared on each row of the table, and this is done
    // before caricaSale is called.
    runStep(obj, proc, [] { dbZorid.exec(QStringLiteral("UPDATE TabellaTavoli SET Unito = 0")); });
    runStep(obj, proc, [] { tillNeighbours().caricaSale(QString()); });
    if (gui) QGuiApplication::restoreOverrideCursor();
}

// The number held outside the file is reset first; if that throws, the file is not touched. The
// counter and the closure count then change in one unit, because a restart without a new fiscal
// day would give two receipts the same date, fiscal day and number. After closure 3, for example,
// the restarted numbers belong to fiscal day 4.
void AzzeraProgScontrino() {
    try {
        tillNeighbours().resetReceiptNumber();
        // The numbers start again: the receipts from now on are of the next fiscal day, which keeps
        // them apart from the earlier ones of the same numbers and date.
        platform::UnitOfWork uow(DbContabilitaCassa);
        // An UPDATE that matches no row is not an error to the database, so the count is checked:
        // without a counter row the exception skips both the closure count and the commit.
        if (uow.exec(QStringLiteral("UPDATE Contatori SET scontrini = 0") + firstRow(QStringLiteral("Contatori"))) == 0)
            throw AppError(platform::DbErr::NoCurrentRecord, QStringLiteral("No current record."));
        // The empty alias means the unit's main file, here DbContabilitaCassa itself.
        countTillClosure(uow, QString());
        uow.commit();
    } catch (...) {
        const AppError e = currentError();
        // The exception ends here and the function returns nothing, so the error is also left as
        // the pending one besides being reported.
        setPendingError(e.number, e.description);
        SegnalaErrore(QStringLiteral("Funzioni"), QStringLiteral("AzzeraProgScontrino"), e.description, QString::number(e.number));
    }
}

namespace {
// The variable exists for its initializer, which registers the function while the program's static
// objects are set up; nothing reads its value, hence maybe_unused.
[[maybe_unused]] const bool resetRegistered = registerSystemReset(&AzzeraSistema);
}  // namespace

namespace {
// The end-of-day closure restarts the receipt numbering through this.
const bool receiptCounterRegistered = registerReceiptCounterReset(&AzzeraProgScontrino);
}  // namespace
