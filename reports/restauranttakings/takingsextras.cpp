/*
 * Reads the records behind the takings window and folds them into totals by payment form, meal
 * band, waiter, category and dish. Readers of a single working day go through rowsOfBusinessDay,
 * which lets inBusinessDay decide which rows near midnight belong to it. Fiscal receipts take
 * another path: the period's receipts are fetched first, ReceiptWaiters then loads the till's
 * lines of the same days, and each receipt is added to the caller's DocumentTakings with the
 * waiter found there. Most reads run inside runStep, so results are gathered in variables declared
 * outside the step.
 */
#include "reports/restauranttakings/takingsextras.h"

#include "cashdesk/takings/operators.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/businessday.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "restaurant/bill/billclose.h"
#include "restaurant/bill/documentrecords.h"
#include "restaurant/bill/takingsimport.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <map>

namespace {

const QString kObject = QStringLiteral("RiepilogoSpese");

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The condition added to an invoice query: an invoice of a receipt took no money of its own.
QString ownSale() { return QStringLiteral(" AND ") + invoiceTookItsOwnSale(); }

// Accepts a column holding either a full date and time or just a time as text. What neither
// reading understands comes back as an invalid QTime, and the callers test for that instead of
// catching an error.
QTime timeOf(const QVariant& v) {
    const QDateTime stamp = platform::dateTimeValue(v);
    if (stamp.isValid()) return stamp.time();
    try {
        return readTimeOfDay(text(v));
    } catch (...) {
        return {};
    }
}

// The rows of a document table whose day and time place them in the business day of day.
template <typename Each>
void rowsOfBusinessDay(platform::Database& db, const QString& table, const QString& dateColumn, const QString& timeColumn,
                       const QString& columns, const QString& extra, const QVariantList& extraValues, const QDate& day, Each each) {
    // A business day runs into the next calendar date, so both dates are fetched and the exact cut
    // is made row by row below. Asking for day alone would lose the sales made after midnight.
    BoundConditions where;
    where.addDays(dateColumn, DayRange{day, day.addDays(1)});
    // The values must follow the order of the marks in the statement: the day bounds come first,
    // then those of extra, which is appended after the day condition.
    QVariantList values = where.values();
    values += extraValues;
    // Date and time are put ahead of the caller's columns, so inside each the first requested
    // column is q.value(2), and the time is still there as q.value(1).
    QSqlQuery q = db.query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5%6").arg(dateColumn, timeColumn, columns, table, where.sql(), extra),
                           values);
    while (q.next()) {
        const QTime time = timeOf(q.value(1));
        // A row whose time can't be read is left out, since it can't be placed on either side of
        // the day's start.
        if (time.isValid() && inBusinessDay(day, platform::dateTimeValue(q.value(0)).date(), time)) each(q);
    }
}

}  // namespace

// The start itself still belongs to the day before. With a start of 05:00, a record of the 11th at
// 02:30 or at exactly 05:00 counts for the 10th, and one at 05:00:01 counts for the 11th.
bool inBusinessDay(const QDate& day, const QDate& date, const QTime& time) {
    const QTime start = businessDayStart();
    return (date == day && time > start) || (date == day.addDays(1) && time <= start);
}

// Tests the word in order of cost: the literal "CARTA" in any case, then the stored form, and only
// then the CartaCredito flag of ModalitaPagamento, which covers payment names the first two tests
// don't recognise. A word absent from that table is not a card.
bool DeterminaSeCC(const QString& paymentWord) {
    if (paymentWord.toUpper() == QLatin1String("CARTA") || paymentFormOfStored(paymentWord) == kPaymentCreditCard) return true;
    bool card = false;
    runStep(kObject, QStringLiteral("DeterminaSeCC"), [&] {
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT CartaCredito FROM ModalitaPagamento WHERE Modalita = ?"), {paymentWord});
        card = q.next() && q.value(0).toBool();
    });
    return card;
}

// Lets the database sum per stored payment word, then folds those sums into four forms. The cash
// and bancomat sums stay empty until a row of their form turns up, so "no such payment" can be
// told from a sum of zero; cardSeen and otherSeen say the same for the other two, and any for the
// whole period.
PaymentTotals RecuperaDatiFat_Ric(bool invoices, const DayRange& days) {
    PaymentTotals t;
    runStep(kObject, QStringLiteral("RecuperaDatiFat_Ric"), [&] {
        const QString word = invoices ? QStringLiteral("ModPagamento") : QStringLiteral("Modalita");
        BoundConditions where;
        where.addDays(invoices ? QStringLiteral("DataFattura") : QStringLiteral("Data"), days);
        // Receipts count only with Saldata other than 0, while invoices are narrowed by ownSale,
        // so that a sale already counted through its receipt is not counted twice.
        QSqlQuery q = dbContabilita.query(QStringLiteral("SELECT %1, SUM(Totale), SUM(Coperti) FROM %2 WHERE %3%4 GROUP BY %1")
                                              .arg(word, invoices ? QStringLiteral("Fatture") : QStringLiteral("Ricevute"), where.sql(),
                                                   invoices ? ownSale() : QStringLiteral(" AND Saldata <> 0")),
                                          where.values());
        while (q.next()) {
            t.any = true;
            const QString payment = text(q.value(0));
            const Currency amount = storedAmount(q.value(1));
            const qint64 covers = storedWhole(q.value(2));
            const qint16 form = paymentFormOfStored(payment);
            // Rows of one form stored as the keyword and as an older station's text add up.
            const auto add = [](auto& sum, auto value) { sum = sum.value_or(decltype(value)()) + value; };
            // The order of these tests matters: cash and debit card are settled before
            // DeterminaSeCC is asked, so a CartaCredito flag set on one of their words can't move
            // it into the card sum.
            if (form == kPaymentCash) {
                add(t.cash, amount);
                add(t.cashCovers, covers);
            } else if (form == kPaymentDebitCard) {
                add(t.bancomat, amount);
                add(t.bancomatCovers, covers);
            } else if (DeterminaSeCC(payment)) {
                // Several words can end up here, one for each card name in use, so their sums are
                // added together. Two card names with 30.00 and 20.00 give a card total of 50.00.
                t.cardSeen = true;
                t.card += amount;
                t.cardCovers += covers;
            } else {
                t.otherSeen = true;
                t.other += amount;
                t.otherCovers += covers;
            }
            // Added for each row whichever branch took it, which keeps the total equal to cash,
            // bancomat, card and other together.
            t.total += amount;
            t.totalCovers += covers;
        }
    });
    return t;
}

// Builds the list shift by shift, and within a shift puts the AppoCont rows first, then invoices,
// then receipts. The day bounds the invoices and receipts through rowsOfBusinessDay. Each source
// runs in its own step, so the rows already pushed don't depend on a later source being readable.
std::vector<RecordVettoreDati> ValorizzaVettoreDati(const QDate& day) {
    std::vector<RecordVettoreDati> table;
    const QString procedure = QStringLiteral("ValorizzaVettoreDati");
    const QString notRecorded = QStringLiteral("N.R.");
    // A missing value and an empty one are both shown as "N.R.", so table, waiter and shift are
    // never blank in a filled record.
    const auto orNR = [&](const QVariant& v) { return text(v).isEmpty() ? notRecorded : text(v); };
    for (const QString& shift : {QStringLiteral("Colazione"), QStringLiteral("Pranzo"), QStringLiteral("Cena")}) {
        runStep(kObject, procedure, [&] {
            // The two marks take the words storedMealShiftWords returns for the shift, so that
            // function has to go on returning exactly two; the invoice and receipt query below
            // relies on the same.
            QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Nt, NCo, NCa, RA, Tno, Imp, CC FROM AppoCont WHERE Tno IN (?, ?)"), storedMealShiftWords(shift));
            while (q.next()) {
                RecordVettoreDati r;
                r.NumDocumento = QStringLiteral("Saldi");
                r.TipoDocumento = QStringLiteral("Non Fiscale");
                // The CC column serves twice: any text in it marks the row as a card payment and
                // is also the payment word. When it is empty the row is taken as cash.
                r.CartaCredito = !text(q.value(6)).isEmpty();
                r.ModPagamento = r.CartaCredito ? text(q.value(6)) : parolaChiave(QStringLiteral("Contante"));
                r.Tavolo = orNR(q.value(0));
                r.Coperti = storedWhole(q.value(1));
                r.Cameriere = orNR(q.value(2));
                const QTime time = timeOf(q.value(3));
                // A row without a readable time gets the current time, so OraEmissione always
                // holds a time here; for invoices and receipts the stored text is passed on
                // unchanged.
                r.OraEmissione = (time.isValid() ? time : platform::now().time()).toString(QStringLiteral("HH:mm:ss"));
                r.Turno = orNR(mealShiftKeyword(text(q.value(4))));
                r.Importo = storedAmount(q.value(5));
                table.push_back(std::move(r));
            }
        });
        for (const bool invoices : {true, false}) {
            runStep(kObject, procedure, [&] {
                // The column list is written in one order for both tables, only the names
                // differing, so a single reader fills the record. A column added in the middle
                // shifts the indexes used below.
                rowsOfBusinessDay(dbContabilita, invoices ? QStringLiteral("Fatture") : QStringLiteral("Ricevute"),
                                  invoices ? QStringLiteral("DataFattura") : QStringLiteral("Data"),
                                  invoices ? QStringLiteral("OrarioEmissione") : QStringLiteral("OraEmissione"),
                                  QStringLiteral("%1, %2, Tavolo, Coperti, Cameriere, Turno, Totale, Servizio, Saldata, Eccezioni")
                                      .arg(invoices ? QStringLiteral("NumFattura") : QStringLiteral("CodRicevuta"),
                                           invoices ? QStringLiteral("ModPagamento") : QStringLiteral("Modalita")),
                                  QStringLiteral(" AND Turno IN (?, ?) AND Saldata <> 0") + (invoices ? ownSale() : QString()),
                                  storedMealShiftWords(shift), day, [&](const QSqlQuery& q) {
                                      RecordVettoreDati r;
                                      // Index 1 is the time column that rowsOfBusinessDay selects
                                      // itself; the columns asked for here start at 2 with the
                                      // document number.
                                      r.OraEmissione = text(q.value(1));
                                      r.NumDocumento = text(q.value(2));
                                      r.ModPagamento = text(q.value(3));
                                      r.TipoDocumento = parolaChiave(invoices ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta"));
                                      r.CartaCredito = DeterminaSeCC(r.ModPagamento);
                                      r.Tavolo = orNR(q.value(4));
                                      r.Coperti = storedWhole(q.value(5));
                                      r.Cameriere = orNR(q.value(6));
                                      r.Turno = orNR(mealShiftKeyword(text(q.value(7))));
                                      r.Importo = storedAmount(q.value(8));
                                      r.Servizio = storedAmount(q.value(9));
                                      r.Saldata = q.value(10).toBool();
                                      r.Eccezioni = text(q.value(11));
                                      table.push_back(std::move(r));
                                  });
            });
        }
    }
    table.emplace_back();  // the table ends with an empty record, the one record of a day of no document
    return table;
}

// Adds up documents, covers and takings per staff code in a first step, then turns codes into
// names and lays out the lines in a second. AppoCont already stores the code, while invoices and
// receipts store a name that staffCode converts, so all the work of one person meets in one group.
QStringList STampaStatCamerieri(const QDate& first) {
    QStringList lines{QStringLiteral("***** Statistiche di Servizio *****"),
                      QStringLiteral("Dipendente ") + QString(7, ' ') + QStringLiteral("Com -") + " " + QStringLiteral("Cop -") + " " +
                          QStringLiteral("Importo ")};
    struct Group {
        QString key;
        qint64 documents = 0, covers = 0;
        Currency takings;
    };
    // A vector searched by key is used because the printout follows the order of first appearance,
    // which a sorted map would lose.
    std::vector<Group> groups;  // in the order their keys are first met
    StaffCodesByName staffCode([](const QString& name) { return CercaCollaboratore(name, false); });
    const auto add = [&](const QString& key, qint64 documents, qint64 covers, Currency takings) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
        // insert returns an iterator into the vector as it is after any reallocation, so it can be
        // used for the sums below whether the group was found or has just been made.
        if (it == groups.end()) it = groups.insert(groups.end(), Group{key, 0, 0, Currency()});
        it->documents += documents;
        it->covers += covers;
        it->takings += takings;
    };
    const bool done = runStep(kObject, QStringLiteral("STampaStatCamerieri"), [&] {
        rowsOfBusinessDay(dbZorid, QStringLiteral("AppoCont"), QStringLiteral("Dta"), QStringLiteral("RA"), QStringLiteral("NCa, Imp, NCo, Nt"),
                          QString(), {}, first, [&](const QSqlQuery& q) {
                              // The row counts as a document only when Nt is present, but its
                              // covers and amount are added either way. Comanda plays the same
                              // part for invoices and receipts.
                              add(text(q.value(2)), q.value(5).isNull() ? 0 : 1, storedWhole(q.value(4)), storedAmount(q.value(3)));
                          });
        for (const bool invoices : {true, false})
            rowsOfBusinessDay(dbContabilita, invoices ? QStringLiteral("Fatture") : QStringLiteral("Ricevute"),
                              invoices ? QStringLiteral("DataFattura") : QStringLiteral("Data"),
                              invoices ? QStringLiteral("OrarioEmissione") : QStringLiteral("OraEmissione"),
                              QStringLiteral("Cameriere, Totale, Coperti, Comanda"), invoices ? ownSale() : QString(), {}, first,
                              [&](const QSqlQuery& q) {
                                  add(staffCode(text(q.value(2))), q.value(5).isNull() ? 0 : 1, storedWhole(q.value(4)),
                                      storedAmount(q.value(3)));
                              });
    });
    // If any of the reads fails, just the two heading lines are returned, so figures from only
    // some of the sources are not printed as if complete.
    if (!done) return lines;
    runStep(kObject, QStringLiteral("STampaStatCamerieri"), [&] {
        // The name is cut or padded to 11 characters, so a name of 5 letters gets 6 blanks and one
        // of 14 loses 3. The counts are padded to 5 and 6 but not cut, so a longer number pushes
        // the rest of its line to the right.
        for (const Group& g : groups)
            lines << g.key + "=" + CercaCollaboratore(g.key, true, StaffNameWithout::NullOrEmptyPart).leftJustified(11, ' ', true) + QString(4, ' ') +
                         QString::number(g.documents).leftJustified(5) + " " + QString::number(g.covers).leftJustified(6) + " " +
                         g.takings.toText();
    });
    return lines;
}

// Gives the list that RecuperoStoricoNF fills in. That function only updates names it finds here,
// so a category missing from TipoPiatto gets no quantity. A database error passes to the caller,
// as no step catches it.
std::vector<NamedQuantity> categoryEntries() {
    std::vector<NamedQuantity> v;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Genere FROM TipoPiatto ORDER BY Genere"));
    while (q.next()) v.push_back({text(q.value(0))});
    return v;
}

// Plays the same part for dishes, with nomeitaliano as the name that has to match
// descrizionepiatto in the history.
std::vector<NamedQuantity> dishEntries() {
    std::vector<NamedQuantity> v;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT nomeitaliano FROM TabellaPiatti ORDER BY nomeitaliano"));
    while (q.next()) v.push_back({text(q.value(0))});
    return v;
}

// Sums the history once by category and once by dish, and writes the results into the entries
// given. Quantities are overwritten, not added to, and an entry with no sale in the period keeps
// the value it came with, so a fresh count needs entries that start at 0.
void RecuperoStoricoNF(const QDate& first, const QDate& last, std::vector<NamedQuantity>& categories, std::vector<NamedQuantity>& dishes) {
    const QString path = yearlyHistoryFile(first.year());
    // The history file is chosen by the year of first. When there is none, the entries are left as
    // they are and no message is shown.
    if (!QFile::exists(platform::databaseFilePath(path))) return;
    try {
        platform::Database file(QStringLiteral("StoricoNF"));
        file.open(path);
        // A last date equal to first or one day after it means one working day, so rows are cut at
        // the day's start: from the 10th to the 11th reads the business day of the 10th. Longer
        // periods go by calendar date alone.
        const bool oneDay = first.daysTo(last) <= 1;
        for (const auto& [column, entries] : {std::pair{QStringLiteral("Genere"), &categories},
                                              std::pair{QStringLiteral("descrizionepiatto"), &dishes}}) {
            std::map<QString, double> sums;
            std::vector<QString> order;
            // Shared by both ways of reading, which works because each puts two columns, date and
            // time, before the name at 2 and the quantity at 3.
            const auto add = [&](const QSqlQuery& q) {
                const QString name = text(q.value(2));
                // Must come before the sum is touched, because sums[name] creates the entry and
                // the name would then never be new.
                if (!sums.count(name)) order.push_back(name);
                sums[name] += q.value(3).toDouble();
            };
            const QString columns = column + QStringLiteral(", quantita");
            if (oneDay) {
                rowsOfBusinessDay(file, QStringLiteral("StoricoComande"), QStringLiteral("Data"), QStringLiteral("Ora"), columns, QString(), {},
                                  first, add);
            } else {
                BoundConditions where;
                where.addDays(QStringLiteral("Data"), DayRange{first, last});
                // Data and Ora are selected only to keep the column positions that add expects;
                // neither is looked at here.
                QSqlQuery q = file.query(QStringLiteral("SELECT Data, Ora, %1 FROM StoricoComande WHERE %2").arg(columns, where.sql()),
                                         where.values());
                while (q.next()) add(q);
            }
            for (const QString& name : order) {
                const double rounded = std::nearbyint(sums[name]);  // halves to the even number
                // The quantity is stored in 16 bits, so the range is tested after rounding:
                // 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is refused. The
                // error goes to the catch below; quantities already written stay, and the names
                // still to come are not processed.
                if (rounded > 32767 || rounded < -32768) throw AppError(6, QStringLiteral("Overflow"));
                auto it = std::find_if(entries->begin(), entries->end(), [&](const NamedQuantity& e) { return e.name == name; });
                // The comparison is exact, case included, and a name sold but no longer in the
                // list is skipped.
                if (it != entries->end()) it->quantity = qint16(rounded);
            }
        }
    } catch (...) {
        // The error ends here with a log entry and a message, so the caller gets no sign of it and
        // goes on with the entries as they stand.
        TracciaErrore(currentError(), kObject, QStringLiteral("RecuperoStoricoNF"));
        NewMsgBox(QStringLiteral("Errore in lettura!"), 0);
    }
}

namespace {

// The waiters of the restaurant's receipts of some days, read in one statement (a chunk of days at
// a time). The till stamps the sale's unload lines "dd/MM/yyyy*HH:mm:ss*-N" with the time of the
// sale; the receipt record is written after the print, so its sale is the day's last of that
// number up to the record's time (among lines of one time, the first written). The waiter is the
// sale's notes ("-": none).
class ReceiptWaiters {
public:
    // Loads the lines of all the days in advance, so that looking up a receipt later needs no
    // query. Splitting the days bounds the number of marks in a statement: 1000 days give three
    // reads of 400, 400 and 200, and an empty list gives none.
    explicit ReceiptWaiters(const QList<QDate>& days) {
        constexpr qsizetype kChunk = 400;
        for (qsizetype from = 0; from < days.size(); from += kChunk) {
            const QList<QDate> chunk = days.mid(from, kChunk);
            QStringList marks;
            QVariantList values;
            for (const QDate& d : chunk) {
                marks << QStringLiteral("?");
                values << d;
            }
            DbPuntoCassa.eachRow(QStringLiteral("SELECT DataDocumento, NumDocumento, OraCarico, Note, rowid FROM MovimentiScarico "
                                                "WHERE DataDocumento IN (%1) AND NumDocumento LIKE '%*-%'")
                                     .arg(marks.join(QLatin1Char(','))),
                                 values, [&](const platform::RawRow& q) {
                                     if (q.isNull(1)) return;
                                     QByteArray document = q.bytes(1).toByteArray();
                                     // The receipt number a line matches: its closing digits after "*-".
                                     qsizetype digits = document.size();
                                     while (digits > 0 && document[digits - 1] >= '0' && document[digits - 1] <= '9') --digits;
                                     // The LIKE in the query finds "*-" anywhere, while this
                                     // insists on it right before the closing digits.
                                     // "dd/MM/yyyy*HH:mm:ss*-27" gives the number 27; a text
                                     // ending in a letter, or with something else before its
                                     // digits, is dropped.
                                     if (digits == document.size() || digits < 2 || document[digits - 1] != '-' || document[digits - 2] != '*')
                                         return;
                                     const QDate day = platform::dateTimeValue(q.value(0)).date();
                                     Line l;
                                     l.timed = !q.isNull(2);
                                     l.time = q.bytes(2).toByteArray();
                                     l.note = text(q.value(3));
                                     l.row = q.integer(4);
                                     // Has to be cut out before the next statement moves document
                                     // away. It is kept as text, so "027" and "27" are different
                                     // keys, and the lookup searches for the form without leading
                                     // zeros.
                                     const QByteArray number = document.mid(digits);
                                     l.document = std::move(document).toLower();
                                     lines_[{day.toJulianDay(), number}].push_back(std::move(l));
                                 });
        }
    }

    // The waiter of the receipt of a number of day recorded at time; none without an unload line.
    std::optional<QString> of(const QDate& day, qint64 number, const QTime& time) const {
        const QByteArray digits = QByteArray::number(number);
        const auto it = lines_.find({day.toJulianDay(), digits});
        if (it == lines_.end()) return std::nullopt;
        // Put in lower case like the stored documents, so that the two can be compared byte by
        // byte.
        const QByteArray prefix = (ConvertData(day) + QStringLiteral("*")).toUtf8().toLower();
        // Times are compared as text, which gives the right order because hours, minutes and
        // seconds have two digits each.
        const QByteArray until = time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")).toUtf8() : QByteArray();
        const Line* best = nullptr;
        for (const Line& l : it->second) {
            // The 2 stands for the "*-" before the number. The length test keeps the star that
            // ends the date from also serving as the one before the number: with the number 27,
            // "dd/MM/yyyy*-27" has 14 characters where 15 are needed, and is passed over.
            if (l.document.size() < prefix.size() + digits.size() + 2 || !l.document.startsWith(prefix)) continue;
            // With lines at 12:10:00, 13:05:00 and 19:00:00 and a receipt recorded at 13:05:20,
            // the last is excluded and 13:05:00 wins. When the receipt's own time is unknown, only
            // lines without a time can match.
            if (l.timed && (!time.isValid() || l.time > until)) continue;
            if (!best || later(l, *best)) best = &l;
        }
        if (!best) return std::nullopt;
        const QString note = best->note.trimmed();
        // An empty note or a lone dash still means that the sale was found, so a name is returned
        // instead of nullopt. The trimmed text serves only for the test; a real note is returned
        // with its blanks.
        return note.isEmpty() || note == QLatin1String("-") ? QStringLiteral("Generico") : best->note;
    }

private:
    // Declared ahead because later names the type in its parameters before the definition below.
    struct Line;
    // Newest time first (no time: after every time); among lines of one time, the first written.
    static bool later(const Line& a, const Line& b) {
        // Exactly one of the two has a time here, and that one is preferred; a line without a time
        // is chosen only when no timed line qualifies.
        if (a.timed != b.timed) return a.timed;
        if (a.time != b.time) return a.time > b.time;
        return a.row < b.row;
    }
    struct Line {
        QByteArray document;  // NumDocumento in lower case, as LIKE compares
        bool timed = false;   // OraCarico is not NULL
        QByteArray time;
        QString note;
        qint64 row = 0;
    };
    std::map<std::pair<qint64, QByteArray>, std::vector<Line>> lines_;  // by day and number, in the order read
};

}  // namespace

// Spreads one receipt over the totals by kind, the columns of the figures, the meal band and its
// waiter. A receipt of kind 2 goes to byKind[2], to amount[7], to the overall amount[10], and to
// columns 2 and 5 of its band, 5 being the band's total.
void addFiscalReceipt(TicketTotals& t, DocumentTakings& figures, Currency amount, qint64 covers, std::optional<int> kind, const QString& time,
                      const QString& waiter) {
    // A receipt the till holds no line of is spread as cash but added to no payment sum.
    const int column = std::min(kind.value_or(1), 4);
    // Kinds above 4 share column 4 in the figures but keep their own place in byKind. As receipts
    // without a kind skip this block, the sums by kind can be lower than the totals: one of 20.00
    // raises amount[10] and its band by 20.00 but leaves amount[6] alone.
    if (kind) {
        t.byKind[size_t(*kind)] += amount;
        figures.amount[size_t(column + 5)] += amount;
        figures.covers[size_t(column + 5)] += covers;
    }
    t.total += amount;
    t.covers += covers;
    const int band = mealBand(mealShiftOf(time));
    figures.amount[10] += amount;
    figures.covers[10] += covers;
    figures.band[size_t(band)][size_t(column)] += amount;
    figures.band[size_t(band)][5] += amount;
    figures.bandCovers[size_t(band)] += covers;
    // The waiter's record gets the kind as read, not limited to 4, with 1 standing in for a
    // missing one.
    addWaiterTakings(figures.waiters, waiter, covers, amount, kind.value_or(1));
}

// Adds the period's fiscal receipts to figures, which keeps what it already holds, and returns
// their own totals separately. The receipts have to be read first, because their days tell
// ReceiptWaiters which lines to load.
TicketTotals CalcolaTotaliScontriniZorid(const QDate& first, const QDate& last, DocumentTakings& figures) {
    TicketTotals t;
    const QString label = QStringLiteral("St TRINO");
    // The receipts with the till's sale lines of their days, then the unload lines of those days, read once for all.
    const PeriodFiscalReceipts period = periodFiscalReceipts(first, last, true, label, QStringLiteral("load1"), QStringLiteral("load13"));
    // Optional so that the takings don't hang on the waiters: if loading the lines fails it stays
    // empty, and each receipt is still counted, under the general name.
    std::optional<ReceiptWaiters> waiters;
    runStep(label, QStringLiteral("load6"), [&] { waiters.emplace(period.days); });
    runStep(label, QStringLiteral("load1"), [&] {
        for (const PeriodFiscalReceipt& r : period.receipts) {
            QString waiter = Traduci(QStringLiteral("Generico"));
            if (waiters) {
                QTime at;
                try {
                    // A time that can't be read leaves at invalid, and the receipt is counted all
                    // the same; its waiter can then come only from a line without a time.
                    at = readTimeOfDay(r.time);
                } catch (...) {
                }
                // No matching line leaves the translated default in place.
                if (std::optional<QString> w = waiters->of(r.day, r.number, at)) waiter = *w;
            }
            addFiscalReceipt(t, figures, r.amount, r.covers, r.kind, r.time, waiter);
        }
    });
    return t;
}
