#pragma once
// One row of the order history (StoricoComande), written and read here for every file that holds
// the table: the restaurant accounting database (bills settled by a receipt or an invoice, and
// the riders' deliveries) and the yearly history files (orders closed without a fiscal document,
// room bills).
//
// CostoValore is the amount of the line: what the line charged, its quantity included (a dish at
// 3 x 4,50 is 13,50), as money. A discount row is a deduction: the accounting database stores it
// negative; the yearly files store it positive. Every reader takes the amount through
// HistoryAmounts, which gives a discount row negative whatever its stored sign, so that a sum of
// the lines of either file, of any age, is what the lines charged.
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {
class UnitOfWork;
}

// A row of the accounting database's history.
struct OrderHistoryLine {
    QVariant order;                          // numordine; null when the bill's number was no number
    QString description;                     // descrizionepiatto
    std::optional<platform::Currency> amount;  // CostoValore; nothing when the shown amount was no number
    std::optional<double> quantity;          // Quantita; nothing when the shown quantity was no number
    QString document;                        // cod_fattura_ricevuta
    bool invoice = false;                    // flag_fattura
};

// Appends the row to StoricoComande of the unit's main file, dated day.
void storeOrderHistoryLine(platform::UnitOfWork& uow, const OrderHistoryLine& line, const QDate& day);

// A row of a yearly file's history: an order closed without a fiscal document, a room bill.
struct YearlyHistoryLine {
    qint64 order = 0;                  // numordine
    QString description;               // descrizionepiatto
    platform::Currency amount;         // CostoValore; a discount row's positive
    double quantity = 0;               // Quantita
    QString genere = QStringLiteral(" ");  // Genere: the dish's type, " " for none
    QString codice = QStringLiteral(" ");  // CodicePiatto: the dish's code, " " for none
    QString ora;                       // Ora: the order's start time
};

// Appends the row, dated day, to the table given: "<alias>.StoricoComande" of a yearly file
// attached to the unit, or, with the year, the restaurant file's PendingHistoryRows, where
// rows wait until their yearly file can be written (flushHistoryRows, billclose.h).
void storeYearlyHistoryLine(platform::UnitOfWork& uow, const QString& table, const YearlyHistoryLine& line, const QDate& day,
                            std::optional<int> pendingYear = std::nullopt);

// The stored CostoValore as money, to the cent: a number, an invariant text, or the text with a
// decimal comma of the rows brought over from older sites ("4,50"); nothing for a null or empty
// cell. AppError 13 for any other text.
std::optional<platform::Currency> storedHistoryAmount(const QVariant& stored);

// The amounts of history rows as they add to a sum: the stored amount, a discount row's (its
// description holds "Sconto" or the station's word for it, case ignored) always negative; 0 for
// a null cell.
// For a list of rows, the keyword is looked up once.
class HistoryAmounts {
public:
    HistoryAmounts();
    bool isDiscount(const QString& description) const;
    platform::Currency operator()(const QString& description, const QVariant& stored) const;

private:
    QString discount_;  // the station's word, when it is not "Sconto"
};

// The same for one row.
platform::Currency historyLineAmount(const QString& description, const QVariant& stored);

// The description under which a document's discount row is stored: the keyword "Sconto", the same
// on every station.
QString historyDiscountKeyword();

// A row's description as a person reads it: the discount row's keyword in the station's word for
// it, any other description as stored.
QString shownHistoryDescription(const QString& description);
