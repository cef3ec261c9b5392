/*
 * Makes sure at start-up that the rows later code looks up by fixed number or keyword are there,
 * and copies the company data into the station's ini file. The usual step is runStep around a unit
 * of work that counts, writes when nothing is found and commits last, so a step that throws is
 * reported under its names and the steps after it still run. Where a row may be stored under a
 * language's word, it is renamed to its keyword first, or in place of an insert. The registrations
 * at the end attach three checks to the start-up hooks; ControlliBasePrenotazioni runs as the last
 * part of ControlliDiBase.
 */
#include "masterdata/basechecks.h"
#include "core/startup/mainroutine.h"

#include "core/base/settingrules.h"
#include "core/settings/companydata.h"
#include "core/data/databaseset.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "masterdata/customers.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"
#include "warehouse/warehouselookups.h"
#include "core/base/translation.h"
#include "platform/unitofwork.h"
#include "warehouse/warehouses.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Expects a statement whose first value is a count; a null result converts to 0 and so reads as
// not found.
bool exists(platform::UnitOfWork& uow, const QString& sql, const QVariantList& params) {
    return uow.scalar(sql, params).toLongLong() > 0;
}

// A NULL column, or a name the record does not have, gives an empty string.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The centre that sends nowhere, stored by an earlier build as a station's word ("Not in use"),
// takes its keyword: the centre row (a second row of it, made when a station of another language
// found no row under its own word, goes), the dishes' centres and the course calls' centres.
void storeNotInUseCentreAsKeyword(platform::UnitOfWork& uow) {
    const QString key = notInUseCentre();
    const QString word = stationKindWord(key);
    // Matches a form that still needs changing: the keyword or this station's word after TRIM and
    // UPPER, but not the exact keyword. With keyword K, ' k ' matches and 'K' does not, so a
    // second run changes nothing. The one arg call fills both %1 places with the column name.
    const QString other = QStringLiteral("UPPER(TRIM(%1)) IN (UPPER(?), UPPER(?)) AND %1 <> ?");
    // In the order of the filter's three question marks; statements with SET values put those in
    // front.
    const QVariantList forms{key, word, key};
    // With the exact row already there, a rename would leave two rows of one centre, so the
    // variants are deleted. Without it they are renamed in place and keep their other columns.
    if (exists(uow, QStringLiteral("SELECT COUNT(*) FROM AreeProduzione WHERE CentroP = ?"), {key}))
        uow.exec(QStringLiteral("DELETE FROM AreeProduzione WHERE ") + other.arg(QStringLiteral("CentroP")), forms);
    else
        uow.exec(QStringLiteral("UPDATE AreeProduzione SET CentroP = ?, NameRpt = ? WHERE ") + other.arg(QStringLiteral("CentroP")),
                 QVariantList{key, key} + forms);
    // The dishes hold the centre by its name, so they are changed whichever branch ran above.
    uow.exec(QStringLiteral("UPDATE TabellaPiatti SET CentroProduzione = ? WHERE ") + other.arg(QStringLiteral("CentroProduzione")),
             QVariantList{key} + forms);
    const QString ini = settings::filePath(settings::File::RootStFisc);
    // The entries are numbered from 1 without gaps, and the default "?" marks the first missing
    // one. With entries 1 and 2 present, n = 3 reads "?" and the loop ends.
    for (int n = 1;; ++n) {
        const QString entry = QStringLiteral("DescrizioneSegue%1COM").arg(n);
        const QString centre = LeggiIni(ini, QStringLiteral("CodificaSegue"), entry, QStringLiteral("?"));
        if (centre == QLatin1String("?")) break;
        // The ini file is outside the unit of work, so a write here stays even when the unit is
        // not committed.
        if (centre != key && isNotInUseCentre(centre)) ScriviIni(ini, QStringLiteral("CodificaSegue"), entry, key);
    }
}

// Whether any row of the open databases carries the customer code in a customer-code column (rows
// of other registers' codes count too: a doubt keeps the customer).
bool customerCodeUsed(qint32 code) {
    // Clienti keeps its own code in Codice, a name not compared below, so the customer's own row
    // does not count as use. An IdentificazioneCliente row, with its CodiceCliente, does.
    platform::Database* const sets[] = {&DbPuntoCassa, &DbStoricoCassa, &DbContabilitaCassa, &DbBar,        &dbZorid,
                                        &dbContabilita, &dbStorico,     &dbPrenotazioni,     &DbTarvo};
    for (platform::Database* db : sets) {
        if (!db->isOpen()) continue;
        // The names are collected first, so that the listing query is finished before the tables
        // themselves are searched.
        QStringList tables;
        for (QSqlQuery t = db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")); t.next();)
            tables << t.value(0).toString();
        for (const QString& table : tables) {
            // A table name cannot be bound as a parameter. It goes into the statement between
            // double quotes, with a quote inside it doubled.
            QString quoted = table;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            QStringList columns;
            for (QSqlQuery c = db->query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted)); c.next();) {
                const QString column = c.value(1).toString();
                if (column.compare(QLatin1String("CodCliente"), Qt::CaseInsensitive) == 0 ||
                    column.compare(QLatin1String("CodiceCliente"), Qt::CaseInsensitive) == 0)
                    columns << column;
            }
            // No match gives an invalid value and the search moves on to the next column; the
            // first match ends the whole search.
            for (const QString& column : columns)
                if (db->scalar(QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\" = ? LIMIT 1").arg(quoted, column), {code}).isValid())
                    return true;
        }
    }
    return false;
}

}  // namespace

// The program-data row has a step of its own. Its count has no condition, so one existing row is
// enough and its total is left alone. The service articles are handled outside runStep, so an
// exception there would reach the caller.
void ControlliProdotti_CHIAVE() {
    const QString oggetto = QStringLiteral("checkbase"), procedura = QStringLiteral("ControlliProdotti_CHIAVE");
    runStep(oggetto, procedura, [] {
        platform::UnitOfWork uow(DbPuntoCassa);
        if (!exists(uow, QStringLiteral("SELECT COUNT(*) FROM DatiProgramma"), {}))
            uow.exec(QStringLiteral("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)"));
        uow.commit();
    });
    RestaurantState& rs = restaurantState();
    const QStringList& list = serviceArticleKeywords();
    // Runs parallel to list: codes[i] belongs to list[i]. The loop relies on one code for each
    // keyword, in the same order.
    const std::vector<qint32> codes = GeneraMovimentoStock(list, 0);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i] == QLatin1String("RESO")) rs.CodArticoloReso = codes[size_t(i)];
        if (list[i] == QLatin1String("AGGIUNTA FONDO")) rs.CodArticoloFondoCassa = codes[size_t(i)];
    }
}

void ControlliDiBase() {
    const QString oggetto = QStringLiteral("ModuloRISTORANTE"), procedura = QStringLiteral("Controllidi base");
    InizializzaFormePagamento();
    const QString centrale = parolaChiave(QStringLiteral("Magazzino centrale"));
    const QString nonInUso = parolaChiave(QStringLiteral("Non in uso"));
    const QString insertWarehouse = QStringLiteral(
        "INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino, Indirizzo, Cap, Città, TipoMagazzino, Telefono, "
        "Mail, Note) VALUES (?, ?, ?, '', ?, ?, ?, '', '')");
    runStep(oggetto, procedura, [] { storeCentralWarehouseAsKeyword(); });
    runStep(oggetto, procedura, [&] {
        platform::UnitOfWork uow(DbPuntoCassa);
        // Warehouse 0 is recognised by its number and not its name, so one with another name is
        // not added again.
        if (!exists(uow, QStringLiteral("SELECT COUNT(*) FROM UbicazioneMagazzini WHERE IdMagazzino = 0"), {})) {
            const CompanyData& c = companyData();
            // A null QString would be bound as NULL; this stores empty text instead.
            const auto textOf = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
            uow.exec(insertWarehouse, {0, centrale, textOf(c.Indirizzo), textOf(c.Città), centrale, textOf(c.Telefono)});
        }
        uow.commit();
    });
    runStep(oggetto, procedura, [&] {
        platform::UnitOfWork uow(dbZorid);
        // In the same unit as the count below, so the count sees the renamed rows and both changes
        // are committed together.
        storeNotInUseCentreAsKeyword(uow);
        if (!exists(uow, QStringLiteral("SELECT COUNT(*) FROM AreeProduzione WHERE CentroP = ?"), {nonInUso}))
            uow.exec(QStringLiteral("INSERT INTO AreeProduzione (CentroP, NameRpt, COM, Attiva, NameHd, VirtualCom, Ponte, "
                                    "SalaOperativa) VALUES (?, ?, ' ', 0, ' ', NULL, 0, ' ')"),
                     {nonInUso, nonInUso});
        uow.commit();
    });
    runStep(oggetto, procedura, [&] {
        platform::UnitOfWork uow(DbPuntoCassa);
        storeRestaurantMenuWarehouseAsKeyword(uow);
        uow.commit();
    });
    ControlliBasePrenotazioni();
}

// Department 1 is recognised by its number alone, so an existing one keeps its description and
// rate.
void ControlliBasePrenotazioni() {
    runStep(QStringLiteral("Mod. Rist"), QStringLiteral("ControlliBasePrenotazioni"), [] {
        platform::UnitOfWork uow(DbBar);
        if (!exists(uow, QStringLiteral("SELECT COUNT(*) FROM Reparti WHERE Cod = 1"), {}))
            uow.exec(QStringLiteral("INSERT INTO Reparti (Cod, Descrizione, Iva, PrezzoPrefissato, Sconto, NoFiscale) "
                                    "VALUES (1, ?, 22, 1, 0, 0)"),
                     {parolaChiave(QStringLiteral("Prenotazione"))});
        uow.commit();
    });
}

void ControlliUtente() {
    const QString oggetto = QStringLiteral("checkbase"), procedura = QStringLiteral("ControlliUtente");
    const QString setup = settings::filePath(settings::File::StationSetUp);
    QSqlRecord company;
    // Only the first row is used. The record is copied out because the query ends with the lambda.
    const bool found = runStep(oggetto, procedura, [&] {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT * FROM InformazioniUtente"));
        if (q.next()) company = q.record();
    });
    // A failed read or an empty table ends the whole check: the ini entries keep their values and
    // neither customer is looked at.
    if (!found || company.isEmpty()) return;
    const QString holder = text(company.value(QStringLiteral("NomeTitolare")));
    // Each name is both the column read and the ini key written. Some have accented letters, hence
    // fromUtf8 below.
    static const char* const kColumns[] = {"NomeTitolare", "Città",        "RagioneSociale", "Indirizzo", "PartitaIVA",
                                           "Telefono",     "FAX",          "CodiceFiscale",  "NumeroREA", "Cellulare",
                                           "IndirizzoMail", "IndLegale",   "IndOperativo",   "CittàOperativa"};
    for (const char* column : kColumns) {
        // One step for each entry, so an entry that fails does not keep the others from being
        // written.
        runStep(oggetto, procedura, [&] {
            const QString name = QString::fromUtf8(column);
            ScriviIni(setup, QStringLiteral("DatiUtente"), name, text(company.value(name)));
        });
    }
    // Takes seven values, in this order: Ragione_Sociale, Indirizzo, Citta, Telefono, Cod_Fisc,
    // P_IVA, FAX. Both inserts below use it.
    const QString insertCustomer = QStringLiteral(
        "INSERT INTO Clienti (Ragione_Sociale, Indirizzo, Citta, Cap, Telefono, Cod_Fisc, P_IVA, Descrizione2, "
        "Indirizzo2, Cap2, Città2, FAX) VALUES (?, ?, ?, '-', ?, ?, ?, '-', '-', '-', '-', ?)");
    const QString findCustomer = QStringLiteral("SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale = ?");
    runStep(oggetto, procedura, [&] {
        platform::UnitOfWork uow(DbPuntoCassa);
        // The holder is matched by exact name: an existing customer keeps its data, and a changed
        // holder name adds a customer beside the old one.
        if (!exists(uow, findCustomer, {holder})) {
            // Cuts to n characters: an address of 45 is stored as its first 40. The town goes in
            // whole, and FAX as the raw value, so a NULL stays NULL.
            const auto part = [&](const char* column, int n) { return text(company.value(QString::fromUtf8(column))).left(n); };
            uow.exec(insertCustomer, {holder, part("Indirizzo", 40), text(company.value(QStringLiteral("Città"))),
                                      part("Telefono", 20), part("CodiceFiscale", 16), part("PartitaIVA", 16),
                                      company.value(QStringLiteral("FAX"))});
        }
        uow.commit();
    });
    // The walk-in customer, under its keyword in every language. A site run before in another language
    // may hold it under that language's word: a lone such row takes the keyword; beside the keyword's
    // row it goes when nothing was ever booked to it, else both stay and no third is made.
    runStep(oggetto, procedura, [&] {
        const QString keyword = walkInCustomerKeyword(), word = walkInCustomerName();
        // MIN returns a row even without a match, so "none" arrives as NULL. Among several rows of
        // one name the lowest code counts.
        const QString lowest = QStringLiteral("SELECT MIN(Codice) FROM Clienti WHERE Ragione_Sociale = ?");
        platform::UnitOfWork uow(DbPuntoCassa);
        const QVariant stored = uow.scalar(lowest, {keyword});
        // When the station's word is the keyword itself, a second look-up would find the stored
        // row again, and the last branch would take it for a duplicate and could delete it.
        const QVariant other = word.compare(keyword, Qt::CaseInsensitive) == 0 ? QVariant() : uow.scalar(lowest, {word});
        // Say the keyword's row has code 12 and the word's row 40. With both, 40 is deleted unless
        // it is in use; with 40 alone, that row is renamed and keeps its code, so references to it
        // still hold; with 12 alone no branch applies.
        if (stored.isNull() && other.isNull()) {
            uow.exec(insertCustomer, {keyword, QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-")});
        } else if (stored.isNull()) {
            uow.exec(QStringLiteral("UPDATE Clienti SET Ragione_Sociale = ? WHERE Codice = ?"), {keyword, other});
        } else if (!other.isNull()) {
            if (customerCodeUsed(other.toInt()))
                TracciaErrore(AppError(0, QStringLiteral("Two walk-in customers kept: '%1' (code %2) has movements")
                                              .arg(word, other.toString())),
                              oggetto, procedura);
            else
                uow.exec(QStringLiteral("DELETE FROM Clienti WHERE Codice = ?"), {other});
        }
        uow.commit();
    });
}

namespace {
// These initialisers run during static initialisation and only attach the functions to their
// hooks; the order of the checks is not decided here.
[[maybe_unused]] const bool ControlliUtenteRegistered = registerStartupStep(&StartupHooks::ControlliUtente, &ControlliUtente);
[[maybe_unused]] const bool ControlliProdotti_CHIAVERegistered = registerStartupStep(&StartupHooks::ControlliProdotti_CHIAVE, &ControlliProdotti_CHIAVE);
[[maybe_unused]] const bool ControlliDiBaseRegistered = registerStartupStep(&StartupHooks::ControlliDiBase, &ControlliDiBase);
}  // namespace
