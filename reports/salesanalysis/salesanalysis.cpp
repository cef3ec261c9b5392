/*
 * Reads the restaurant's documents into rows with sums for the sales window, and adds up five
 * years of takings by month. The staff names, opening days and averages that go with them are
 * worked out here too. The functions keep nothing between calls. Both analysisList and
 * salesHistory depend on invoiceTookItsOwnSale to count a sale once when it has a receipt and an
 * invoice.
 */
#include "reports/salesanalysis/salesanalysis.h"

#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/takings/operators.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "platform/database.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/orders/orderrows.h"

#include <QSqlQuery>
#include <cmath>

namespace {

// The null test matters for numeric columns, where a null QVariant could otherwise read as "0".
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// Gives each name as first name, space, initial of the surname and a dot: Cognome "Rossi" with
// Nome "Mario" becomes "Mario R.". The waiter filter of analysisList compares this text exactly
// with the stored Cameriere, so the two forms have to agree.
QStringList CaricaCamerieri() {
    QStringList names;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Cognome, Nome FROM Collaboratori ORDER BY Cognome"));
    while (q.next()) {
        // Rows without a surname and the ADMIN entry, in any case, are left out.
        if (q.value(0).isNull() || q.value(0).toString().toUpper() == QLatin1String("ADMIN")) continue;
        names << text(q.value(1)) + QLatin1Char(' ') + q.value(0).toString().left(1) + QLatin1Char('.');
    }
    return names;
}

QString ConvertiCameriere(QString& testo, bool perCodice) {
    // Changes the caller's string too: "Mario R." becomes "Mario R" before the look-up by name. A
    // code is passed on as it is.
    if (!perCodice) testo = QString(testo).remove(QLatin1Char('.')).trimmed();
    // A staff table that cannot be read gives no name and no code; the statistics go on.
    QString found;
    runStep(QStringLiteral("AnalisiVendite"), QStringLiteral("converti cameriere"), [&] { found = CercaCollaboratore(testo, perCodice); });
    return found;
}

// Reads one kind of document for the period, in order of date and time. Take-away and waiter are
// filtered while reading, so a row left out reaches neither the sums nor the number range.
AnalysisList analysisList(bool invoices, const DayRange& days, bool leaveOutTakeAway, const QString& waiter) {
    AnalysisList list;
    list.table = invoices ? QStringLiteral("Fatture") : fiscalDevice().fiscalPrinter() ? QStringLiteral("RicevuteStFiscale") : QStringLiteral("Ricevute");
    const QString code = invoices ? QStringLiteral("NumFattura") : QStringLiteral("CodRicevuta");
    const QString date = invoices ? QStringLiteral("DataFattura") : QStringLiteral("Data");
    const QString time = invoices ? QStringLiteral("OrarioEmissione") : QStringLiteral("OraEmissione");
    BoundConditions where;
    where.addDays(date, days);
    // An invoice of a receipt's sale is listed with its number; its figures are the receipt's.
    const QString ownSale = invoices ? invoiceTookItsOwnSale() : QStringLiteral("1");
    // The values are read back by position, so the column order has to match the indexes below;
    // TotaleR, at 8, is read as the discount.
    QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT %1, %2, %3, Tavolo, Coperti, Totale, Cameriere, Comanda, TotaleR, Sala, %6 FROM %4 "
                                                     "WHERE %5 ORDER BY %2, %3")
                                          .arg(code, date, time, list.table, where.sql(), ownSale),
                                      where.values());
    // A filter of blanks alone counts as none; any other is compared untrimmed and with its case.
    const bool byWaiter = !waiter.trimmed().isEmpty();
    const QString marker = firstNumberMarker();
    QString lowest = marker;
    while (q.next()) {
        AnalysisRow r;
        r.room = text(q.value(9));
        r.waiter = text(q.value(6));
        if (leaveOutTakeAway && isTakeAwayRoom(r.room)) continue;
        if (byWaiter && r.waiter != waiter) continue;
        r.code = text(q.value(0));
        r.date = platform::dateTimeValue(q.value(1)).date();
        r.time = text(q.value(2));
        r.table = text(q.value(3));
        bool ok = false;
        // Covers that are null or no number become 0.
        r.covers = std::llround(q.value(4).toString().toDouble(&ok));
        // An amount that cannot be converted does not lose the row: it is listed with its original
        // text and left out of the sum.
        try {
            r.amount = Currency::fromVariant(q.value(5));
        } catch (...) {
            r.amountIsNumber = false;
            r.amountAsRead = text(q.value(5));
        }
        r.order = text(q.value(7));
        try {
            r.discount = Currency::fromVariant(q.value(8));
        } catch (...) {
        }
        r.ofReceipt = !q.value(10).toBool();
        // A receipt of 50 later invoiced appears in both lists, but its 50 and its covers count
        // only among the receipts.
        if (!r.ofReceipt) {
            list.covers += r.covers;
            if (r.amountIsNumber) list.amount += r.amount;
            list.discount += r.discount;
        }
        // The range takes in the invoices made for receipts too, although their amounts are not
        // added.
        if (r.code < lowest) lowest = r.code;
        if (r.code > list.highest) list.highest = r.code;
        list.rows.push_back(std::move(r));
    }
    // A zero sum, as with no rows at all, gives an empty lowest number, which keeps the starting
    // marker off the screen. The highest starts out empty and needs no such step.
    list.lowest = list.amount == Currency() ? QString() : lowest;
    return list;
}

// Counts the days of the period that do not fall on the weekly closing day. Qt numbers Monday 1 to
// Sunday 7, so with closing day 1 two full weeks give 14 - 2 = 12.
int CalcolaGiorniDiApertura(const QDate& first, const QDate& last) {
    QString closing = LeggiIni(station().programFolder + QStringLiteral("\\Config.ini"), QStringLiteral("AperturaEsercizio"),
                               QStringLiteral("GiornoChiusura"), QStringLiteral("1"))
                          .trimmed();
    // No weekday is 8, so the comparison below excludes no day.
    if (closing == QLatin1String("?")) closing = QStringLiteral("8");  // no closing day
    bool ok = false;
    const int closed = closing.toInt(&ok);
    int open = 0;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (ok && d.dayOfWeek() == closed) continue;
        // A closing day that is no number closes no day; each day looked at says so in the log.
        if (!ok)
            TracciaErrore(AppError(13, QStringLiteral("Type mismatch")), QStringLiteral("AnalisiVendite"),
                          QStringLiteral("Calcola giorni di apertura"));
        ++open;
    }
    // At least 1, even for a reversed period or a single closing day.
    return std::max(open, 1);
}

// Without a positive number of days the whole takings are returned, which avoids a division by
// zero.
Currency PeriodTotals::perDay() const { return days > 0 ? takings / days : takings; }

Currency PeriodTotals::perCover() const { return covers > 0 ? takings / std::int64_t(covers) : Currency(); }

// Row 1 is the current year and row 5 four years earlier; columns are months 1 to 12. With
// currentYear 2024, an amount of March 2021 goes to m[4][3]. Other years, and invalid dates, whose
// year is 0, are ignored.
void Calcolamatgrafico(SalesMatrix& m, int currentYear, const QDate& date, Currency amount) {
    const int y = currentYear - date.year() + 1;
    if (y >= 1 && y <= 5) m[size_t(y)][size_t(date.month())] += amount;
}

// An empty caller means the till and "Ristorante" the restaurant; any other gives a matrix of
// zeros.
SalesMatrix salesHistory(const QString& caller, int currentYear, const QString& object) {
    SalesMatrix m{};
    struct Source {
        platform::Database* db;
        QString table, date, amount;
        QString kind;  // the invoice list's kind column: a credit note subtracts
        QString also;  // a further condition on the rows
    };
    std::vector<Source> sources;
    // The same five years that Calcolamatgrafico accepts: 2024 gives 1 January 2020 to 31 December
    // 2024.
    const DayRange years{QDate(currentYear - 4, 1, 1), QDate(currentYear, 12, 31)};
    if (caller.isEmpty()) {
        // The till's receipts as the till's record reads them.
        runStep(object, QStringLiteral("DisegnaGraficoIncassi"), [&] {
            QList<QDate> days;
            for (QDate d = years.first; d <= years.last; d = d.addDays(1)) days << d;
            for (const TillReceiptRow& r : tillReceiptsOfDays(days)) Calcolamatgrafico(m, currentYear, r.day, r.total);
        });
        sources = {{&DbPuntoCassa, QStringLiteral("ListaFatture"), QStringLiteral("Data_reg"), QStringLiteral("TotaleFattura"),
                    QStringLiteral("TipoFat")}};
    } else if (caller == QLatin1String("Ristorante")) {
        const QString receipts = fiscalDevice().fiscalPrinter() ? QStringLiteral("RicevuteStFiscale") : QStringLiteral("Ricevute");
        // Fields left out stay empty, so these amounts are taken as stored. The condition on
        // Fatture keeps out invoices whose sale the receipts already carry.
        sources = {{&dbContabilita, receipts, QStringLiteral("Data"), QStringLiteral("Totale")},
                   {&dbContabilita, QStringLiteral("Fatture"), QStringLiteral("DataFattura"), QStringLiteral("Totale"), QString(),
                    invoiceTookItsOwnSale()}};
    }
    for (const Source& s : sources) {
        // One step per source: a table that cannot be read does not stop the next.
        runStep(object, QStringLiteral("DisegnaGraficoIncassi"), [&] {
            BoundConditions where;
            where.addDays(s.date, years);
            const QString also = s.also.isEmpty() ? QString() : QStringLiteral(" AND ") + s.also;
            // NULL keeps three columns in the query for sources without a kind.
            const QString kind = s.kind.isEmpty() ? QStringLiteral("NULL") : s.kind;
            QSqlQuery q = s.db->query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5%6").arg(s.date, s.amount, kind, s.table, where.sql(), also),
                                      where.values());
            while (q.next()) {
                // One step per row as well, so a row with a missing date or amount is passed over
                // and the reading goes on.
                runStep(object, QStringLiteral("Calcolamatgrafico"), [&] {
                    if (q.value(0).isNull() || q.value(1).isNull() || q.value(0).toString().trimmed().isEmpty())
                        throw AppError(94, QStringLiteral("Invalid use of Null"));
                    const Currency amount = s.kind.isEmpty() ? Currency::fromVariant(q.value(1))
                                                             : invoiceListTotal(q.value(1), q.value(2));
                    Calcolamatgrafico(m, currentYear, platform::dateTimeValue(q.value(0)).date(), amount);
                });
            }
        });
    }
    return m;
}
