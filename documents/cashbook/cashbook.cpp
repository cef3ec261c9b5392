/*
 * Reads and writes the cash movements of PrimaNota and the fund amount in DatiProgramma, both in
 * DbPuntoCassa. Before a save, four list texts are resolved into one name and its codes; the
 * entry's id then decides between insert and update. Reading runs the other way: a filter becomes
 * a parameterised query, and its records come back as twelve display texts, which the window lists
 * and later loads into its panel. Document kinds and customer names have a stored and a shown
 * form, so they are converted in both directions. Scanning goes through a replaceable function
 * that starts as a failing placeholder.
 */
#include "documents/cashbook/cashbook.h"

#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/suppliers.h"
#include "platform/apperror.h"
#include "platform/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

using platform::Currency;

namespace {

// Shared by the fund's read and write so that both reach the same record, the one with the lowest
// rowid. In an empty table MIN gives null and the condition matches nothing.
const QString kFirstProgramRow = QStringLiteral("rowid = (SELECT MIN(rowid) FROM DatiProgramma)");

QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A stored date as the short date, with the time of day when the value has one.
QString dateCell(const QVariant& v) {
    const QDateTime dt = platform::dateTimeValue(v);
    if (!dt.isValid()) return QString();
    QString text = regionalShortDate(dt.date());
    // Midnight counts as no time of day: 00:00:00 shows the date alone, while 14:30:05 is appended
    // after a space.
    if (dt.time() != QTime(0, 0)) text += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

// Money with its two decimals, as the totals under the list show it ("12,00"); the totals, the
// panel and the quick search read it back as an amount.
QString amountCell(const QVariant& v) { return v.isNull() ? QString() : amountText(centsFromStored(v), false); }

}  // namespace

void applyCounterpart(CashBookEntry& entry, const CashBookCounterparts& lists) {
    // Both codes are reset first, so an entry used again cannot keep the code of an earlier
    // counterpart.
    entry.CodCliente = 0;
    entry.CodFornitore = 0;
    entry.counterpartKnown = true;
    if (!lists.clienti.trimmed().isEmpty()) {
        entry.Ragione_Sociale = storedCustomerName(lists.clienti);
        // A negative lookup result is raised to 0, the value for no code, so it never reaches the
        // row.
        entry.CodCliente = std::max<qint32>(0, CercaNomeCliente(lists.clienti, QString(), QString()));
    } else if (!lists.fornitori.trimmed().isEmpty()) {
        entry.Ragione_Sociale = lists.fornitori;
        entry.CodFornitore = std::max<qint32>(0, CercaNomeFornitore(lists.fornitori));
    } else if (!lists.agenti.trimmed().isEmpty()) {
        entry.Ragione_Sociale = lists.agenti;
    } else if (!lists.personale.trimmed().isEmpty()) {
        entry.Ragione_Sociale = lists.personale;
    } else {
        entry.Ragione_Sociale.clear();
        entry.counterpartKnown = false;
    }
}

// The value list follows the column order of both statements. A column added or moved must change
// in the list, the INSERT and the UPDATE together; the UPDATE binds the same seventeen values and
// then the id for its WHERE.
qint32 saveCashBookEntry(const CashBookEntry& e) {
    // Without a counterpart the three codes are null; with one they are numbers, 0 where there is
    // no code. An agent is kept by name only, so CodAgente is 0 or null.
    const QVariant agente = e.counterpartKnown ? QVariant(0) : QVariant();
    const QVariant cliente = e.counterpartKnown ? QVariant(e.CodCliente) : QVariant();
    const QVariant fornitore = e.counterpartKnown ? QVariant(e.CodFornitore) : QVariant();
    // An operation naming a document kind ("Invoice" as the list shows it) keeps the kind keyword.
    const QVariantList values = {dateOrNull(e.DataMovimento), storedKind(e.TipoOperazione), e.Note, e.DocRiferimento,
                                 QVariant::fromValue(e.Entrate), QVariant::fromValue(e.Uscite), 0, 0, storedKind(e.Causale),
                                 dateOrNull(e.DataScadenza), e.Ragione_Sociale, cliente, fornitore, agente, 0, e.Pagato,
                                 e.ImgDocumento};
    if (e.IdPrimaNota == 0) {
        return static_cast<qint32>(DbPuntoCassa.insert(
            QStringLiteral("INSERT INTO PrimaNota (DataMovimento, TipoOperazione, Note, DocRiferimento, Entrate, Uscite, "
                           "IvaEntrate, IvaUscite, Causale, DataScadenza, Ragione_Sociale, CodCliente, CodFornitore, "
                           "CodAgente, CodPersonale, Pagato, ImgDocumento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values));
    }
    QVariantList params = values;
    params << e.IdPrimaNota;
    const int changed = DbPuntoCassa.exec(
        QStringLiteral("UPDATE PrimaNota SET DataMovimento = ?, TipoOperazione = ?, Note = ?, DocRiferimento = ?, Entrate = ?, "
                       "Uscite = ?, IvaEntrate = ?, IvaUscite = ?, Causale = ?, DataScadenza = ?, Ragione_Sociale = ?, "
                       "CodCliente = ?, CodFornitore = ?, CodAgente = ?, CodPersonale = ?, Pagato = ?, ImgDocumento = ? "
                       "WHERE IdPrimaNota = ?"),
        params);
    // Throwing here keeps the caller from reporting a save that changed no row.
    if (changed == 0) throw AppError(3021, QStringLiteral("Nessun movimento di prima nota con questo numero"));
    return e.IdPrimaNota;
}

bool deleteCashBookEntry(qint32 id) {
    return DbPuntoCassa.exec(QStringLiteral("DELETE FROM PrimaNota WHERE IdPrimaNota = ?"), {id}) > 0;
}

std::vector<QStringList> cashBookRows(const CashBookFilter& f, const std::function<void(int column)>& nullCell) {
    QStringList where = {QStringLiteral("DataMovimento >= ?")};
    // Marks are bound by position, so each condition must add its values to params in the same
    // order as its marks in where.
    QVariantList params = {QVariant(f.from)};
    if (f.search) {
        where << QStringLiteral("DataMovimento <= ?") << QStringLiteral("Pagato = ?");
        params << QVariant(f.to) << QVariant(f.paid);
        const auto equal = [&](const char* field, const QString& text) {
            // The window's lists use a single space for no choice, so a blank text must add no
            // condition.
            if (text.trimmed().isEmpty()) return;
            where << QString::fromLatin1(field) + QStringLiteral(" = ?");
            params << text;
        };
        if (!f.tipoOperazione.trimmed().isEmpty()) {
            // A kind's keyword, or an older row's station word.
            const QStringList kinds = kindSearchTexts(f.tipoOperazione);
            where << QStringLiteral("TipoOperazione IN (?, ?)");
            // Two marks need two values: when kindSearchTexts gives one text, first and last are
            // the same and the IN still fits.
            params << kinds.first() << kinds.last();
        }
        if (!f.causale.trimmed().isEmpty()) {
            const QStringList causals = kindSearchTexts(f.causale);
            where << QStringLiteral("Causale IN (?, ?)");
            params << causals.first() << causals.last();
        }
        // The customer's text is compared in its stored form, the form applyCounterpart saved; the
        // supplier's is compared as it stands.
        equal("Ragione_Sociale", storedCustomerName(f.cliente));
        equal("Ragione_Sociale", f.fornitore);
    }
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT IdPrimaNota, DataMovimento, TipoOperazione, Note, DocRiferimento, Entrate, Uscite, Causale, "
                       "DataScadenza, Ragione_Sociale, Pagato, ImgDocumento FROM PrimaNota WHERE ") +
            where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY DataMovimento, IdPrimaNota"),
        params);
    std::vector<QStringList> rows;
    while (q.next()) {
        // These numbers are positions in the SELECT above. An empty nullCell skips the check.
        if (nullCell)
            for (const int column : {1, 2, 5, 6, 8, 10})
                if (q.value(column).isNull()) nullCell(column);
        const QVariant paid = q.value(10);
        // The window reads these cells by position, for example 9 for the name and 10 for the paid
        // flag, so their order must not change alone.
        rows.push_back({q.value(0).toString(), dateCell(q.value(1)), shownKind(q.value(2).toString()), q.value(3).toString(),
                        q.value(4).toString(), amountCell(q.value(5)), amountCell(q.value(6)), shownKind(q.value(7).toString()),
                        dateCell(q.value(8)), shownCustomerName(q.value(9).toString()),
                        paid.isNull() ? QString() : paidCellText(paid.toBool()),
                        q.value(11).toString()});
    }
    return rows;
}

QString paidCellText(bool paid) { return paid ? QStringLiteral("True") : QStringLiteral("False"); }

std::optional<Currency> cashFund() {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT TotaleFondoCassa FROM DatiProgramma WHERE ") + kFirstProgramRow);
    // A null total means no fund was set, which is different from a fund of zero.
    if (v.isNull()) return std::nullopt;
    return centsFromStored(v);
}

void setCashFund(Currency amount) {
    if (DbPuntoCassa.exec(QStringLiteral("UPDATE DatiProgramma SET TotaleFondoCassa = ? WHERE ") + kFirstProgramRow,
                          {QVariant::fromValue(amount)}) == 0)
        throw AppError(3021, QStringLiteral("DatiProgramma"));
}

std::function<CashBookScanResult(const CashBookScanRequest&)>& cashBookScanner() {
    // Returned by reference, so assigning to cashBookScanner() replaces the placeholder for later
    // calls. As a local static it is built on first use, whatever the start-up order.
    static std::function<CashBookScanResult(const CashBookScanRequest&)> scanner =
        toComeFailing<CashBookScanResult(const CashBookScanRequest&)>(QStringLiteral("GestioneDocumenti"));
    return scanner;
}

namespace {
const bool listed = registerPlaceholderLister([] { return slotsToCome(cashBookScanner()); });
}  // namespace
