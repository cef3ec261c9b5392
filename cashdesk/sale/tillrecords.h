#pragma once
// The till's sale records of Dati\DbContabilita: the receipt rows (Scontrini) and the sale lines
// (Movimenti), written and read here only, so that every writer and reader agrees on their forms:
//
// - Data is the date text dd/mm/yyyy (tillDateText), Ora the time "HH:mm:ss";
// - Valore and Totale are amounts to the cent with their sign: a discount, a return or a refund is
//   negative, and a receipt's total is the sum of its lines;
// - CodAffiliato is the payment form's number (1 cash, 2 debit card, 3 credit card, 4.. the
//   causals, 11.. the rows of ModPagamenti), never a name;
// - Chiusura is the fiscal day: the daily closures taken before the receipt. A closure restarts
//   the numbers, so a receipt is the date, the fiscal day and the number together; the writers
//   stamp the current fiscal day (Contatori.chiusure) in the unit that writes the row.
//
//   UnitOfWork uow(DbContabilitaCassa);
//   writeTillSaleLine(uow, QString(), line);
//   for (const TillSaleLine& l : tillSaleLinesOfReceipt(day, 57)) ...
#include "platform/currency.h"
#include "platform/database.h"
#include "platform/unitofwork.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

// The date text of the till's rows (and of the journal): dd/mm/yyyy.
QString tillDateText(const QDate& date);
// The day of a stored date text; an invalid date when the text is none.
QDate tillDateOf(const QString& text);

struct TillSaleLine {
    QDate day;
    qint32 receipt = 0;         // NroScontrino: 0 for a line of no receipt (a return, a float movement)
    qint32 shift = 0;           // Turno: the operator's code
    qint32 article = 0;         // CodArticolo: 0 for the discount and the payment-share rows
    double quantity = 0;        // Qta
    qint16 department = 0;      // CodReparto
    platform::Currency value;   // Valore, signed
    qint16 paymentForm = 1;     // CodAffiliato
    bool saleLine = true;       // TipoMovimento
    QString document;           // NumRicevuta: the commercial receipt the line records; empty for the till's own
    qint32 closure = 0;         // Chiusura, read back: the fiscal day
};

struct TillReceiptRow {
    QDate day;
    QString time;               // Ora, "HH:mm:ss"
    qint32 number = 0;          // NroScontrino
    platform::Currency total;   // Totale, signed
    QString document;           // NumRicevuta, as in TillSaleLine
    qint32 closure = 0;         // Chiusura, read back: the fiscal day
    qint64 row = 0;             // its place in the file, read back
};

// Writes one row; alias is the attached name of Dati\DbContabilita in the unit (empty: its main file).
void writeTillSaleLine(platform::UnitOfWork& uow, const QString& alias, const TillSaleLine& line);
void writeTillReceipt(platform::UnitOfWork& uow, const QString& alias, const TillReceiptRow& receipt);

// Counts a daily closure taken: the receipts from now on are of the next fiscal day.
void countTillClosure(platform::UnitOfWork& uow, const QString& alias);

// The lines of a receipt of a day and fiscal day, in the order written; without a fiscal day, of
// the day's last receipt of that number.
std::vector<TillSaleLine> tillSaleLinesOfReceipt(const QDate& day, qint32 receipt, std::optional<qint32> closure = std::nullopt);
// The lines of a day booked by a shift (operator).
std::vector<TillSaleLine> tillSaleLinesOfShift(const QDate& day, qint32 shift);
// Every line of the days, in the order written.
std::vector<TillSaleLine> tillSaleLinesOfDays(const QList<QDate>& days);
// The receipts of the days, in the order written; a row whose date is no date text is left out.
std::vector<TillReceiptRow> tillReceiptsOfDays(const QList<QDate>& days);
// The same handed on one by one as read (a year holds a hundred thousand), in no set order; row
// gives each its place in the file. Read through apart when given (a connection of its own to
// the till's file), else through the till's handle.
void eachTillReceiptOfDays(const QList<QDate>& days, const std::function<void(TillReceiptRow&&)>& receipt,
                           platform::ReadConnection* apart = nullptr);
// The fiscal day of the day's receipt of a number printed at a time ("HH:mm" or "HH:mm:ss"): the
// last of that number printed by the end of that minute; the day's last of the number when none was.
qint32 tillReceiptClosureAt(const QDate& day, qint32 number, const QString& time);
// The condition on Movimenti, and its values, that picks the lines of the till's own receipt of a
// number on a day (its stored date text): of the fiscal day of the one printed at time when a time
// is given (a daily closure gives a number again the same day), else of every fiscal day.
struct TillLinesCondition {
    QString sql;
    QVariantList values;
};
TillLinesCondition tillReceiptLinesCondition(const QString& dateText, qint32 number, const QString& time);
// The same for the receipt of a number on a day and a fiscal day known.
TillLinesCondition tillReceiptLinesOfClosure(const QString& dateText, qint32 number, qint32 closure);
// The receipts of some days with their sale lines, read in one statement each (a chunk of days at
// a time): for a report that looks up each receipt of a period by its day, number and time, with
// the answers of tillReceiptClosureAt and of the first of tillSaleLinesOfReceipt.
class TillReceiptsOfDays {
public:
    explicit TillReceiptsOfDays(const QList<QDate>& days);
    // As tillReceiptClosureAt, for one of the days.
    qint32 closureAt(const QDate& day, qint32 number, const QString& time) const;
    // The payment form (CodAffiliato) of the first line written of the receipt of that fiscal day;
    // none when it has no line.
    std::optional<qint16> firstPaymentForm(const QDate& day, qint32 number, qint32 closure) const;

    struct Printed {
        bool timed = false;  // Ora is not NULL
        QByteArray time;     // its first 8 characters
        qint32 closure = 0;
        qint64 row = 0;
    };

private:
    std::map<std::pair<qint64, qint32>, std::vector<Printed>> printed_;  // by day and number, in the order written
    std::map<std::tuple<qint64, qint32, qint32>, qint16> firstForm_;     // by day, number and fiscal day
};

// The receipt of a number on a day and fiscal day; without a fiscal day, the day's last of that number.
std::optional<TillReceiptRow> tillReceipt(const QDate& day, qint32 number, std::optional<qint32> closure = std::nullopt);
// The department of the first line of no article (a discount, a typed amount) of each receipt of
// some days, read a chunk of days at a time: the answer of the first such line of
// tillSaleLinesOfReceipt for a report that looks up many receipts of a period. The receipt of a
// number printed at a time: its fiscal day asked of the till (tillReceiptClosureAt) only where
// two receipts of that number on the day have such a line.
class TillArticleLessDepartments {
public:
    explicit TillArticleLessDepartments(const QList<QDate>& days);
    std::optional<qint16> of(const QDate& day, qint32 number, const QString& time) const;

private:
    std::map<std::tuple<qint64, qint32, qint32>, qint16> department_;  // by day, number and fiscal day
};

// Whether a line is a receipt's discount or a share of a sale paid in several forms: no article, no
// quantity, department 0 (the discount taken off on the sale's form; each share moved off that
// form and onto its own, so the pair cancels out).
bool tillDiscountOrShareLine(const TillSaleLine& line);

// The lines of the receipts of some days that carry a discount, read a chunk of days at a time, for
// a report that spreads each receipt's discount over what its lines sell. The receipt of a number
// printed at a time: its fiscal day as TillArticleLessDepartments finds it.
class TillDiscountedReceipts {
public:
    explicit TillDiscountedReceipts(const QList<QDate>& days);
    // Its lines in the order written; none when the receipt has no discount.
    std::vector<TillSaleLine> of(const QDate& day, qint32 number, const QString& time) const;

private:
    std::map<std::tuple<qint64, qint32, qint32>, std::vector<TillSaleLine>> lines_;  // by day, number and fiscal day
};

// A share of a till receipt paid in several forms: what another form took of it, moved off the form
// its lines are booked in (the form of its first line).
struct TillPaymentShare {
    QDate day;
    QString time;  // the receipt's Ora
    qint16 from = 1, to = 1;
    platform::Currency amount;
};
// The shares of the receipts of some days, in the order written.
std::vector<TillPaymentShare> tillPaymentSharesOfDays(const QList<QDate>& days);

// The till's print of a commercial or room receipt on a day, by that receipt's number; the first.
std::optional<TillReceiptRow> tillReceiptOfDocument(const QDate& day, const QString& document);
