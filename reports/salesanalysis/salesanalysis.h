#pragma once
// The sales analysis (AnalisiVendite) without a window: the waiters of the staff table, the
// restaurant's receipts or invoices of a period with their sums and number range, the period's
// general totals and opening days, and the five-year monthly takings of the sales chart.
#include "core/base/businessday.h"
#include "core/data/boundconditions.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

using platform::Currency;

// The staff as the waiter combo lists them: first name, a blank, the surname's initial and ".",
// ordered by surname; the administrator ("Admin", any case) and staff without a surname left out.
QStringList CaricaCamerieri();

// By code (perCodice): the staff member's "surname name". By name: the staff code whose name
// begins with the text; the text loses its full stops and outer blanks (in the caller's variable).
// A staff table that cannot be read gives an empty text (logged).
QString ConvertiCameriere(QString& testo, bool perCodice);

struct AnalysisRow {
    QString code;
    QDate date;
    QString time, table, waiter, order, room;
    qint64 covers = 0;
    Currency amount, discount;
    bool amountIsNumber = true;  // an invoice whose Totale is no number is listed but not summed
    QString amountAsRead;        // that Totale as it reads
    bool ofReceipt = false;      // an invoice of a listed receipt's sale: listed, not summed
};

struct AnalysisList {
    std::vector<AnalysisRow> rows;
    qint64 covers = 0;
    Currency amount, discount;
    QString lowest, highest = QStringLiteral("0");  // lowest empty when the amounts add up to 0
    QString table;                                  // the table read
};

// The receipts (Ricevute, or RicevuteStFiscale on a station whose receipt printer is the fiscal
// device) or the invoices (Fatture) of the days, ordered by date and time of issue. leaveOutTakeAway
// drops the take-away rows; a waiter (not blank) keeps only that waiter's rows (exact text).
// A missing discount counts 0. An invoice of a receipt's sale is listed and numbered but adds
// nothing to the covers, amount and discount: the receipt already counts them.
AnalysisList analysisList(bool invoices, const DayRange& days, bool leaveOutTakeAway, const QString& waiter);

// The opening days of the period, both ends counted: the days whose weekday (Monday 1 .. Sunday 7)
// is not Config.ini [AperturaEsercizio] GiornoChiusura (default "1"; "?" or no day number: none
// closed, and a value that is no number logs a failure for each day looked at). At least 1.
int CalcolaGiorniDiApertura(const QDate& first, const QDate& last);

struct PeriodTotals {
    Currency takings;
    qint64 covers = 0;
    int days = 1;
    Currency perDay() const;
    Currency perCover() const;  // 0 without covers
};

// Five years of takings by month: cell [y][m], y = 1 the current year .. 5 four years before,
// m = 1..12. Caller "Ristorante": the restaurant's receipts (the station's receipt table) and
// invoices; empty: the cash desk's receipts and the commercial invoices; any other: nothing.
// A row without a date or an amount is left out and logged.
using SalesMatrix = std::array<std::array<Currency, 13>, 6>;
SalesMatrix salesHistory(const QString& caller, int currentYear, const QString& object);
// Adds the amount to its cell when the date lies in the five years.
void Calcolamatgrafico(SalesMatrix& m, int currentYear, const QDate& date, Currency amount);
