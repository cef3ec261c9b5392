#pragma once
// One row of the order history (StoricoComande), written and read here for every file that holds
// the table: the restaurant accounting database (bills settled by a receipt or an invoice, and
// the riders' deliveries) and the yearly history files (orders closed without a fiscal document,
// room bills).
//
// CostoValore is the amount of the line: what the line charged, its quantity included (a dish at
// 3 x 4,50 is 13,50), as money. A discount row is a deduction: the accounting database stores it
// negative; the yearly files store it positive. Every reader takes the amount through
// historyLineAmount, which gives a discount row negative whatever its stored sign, so that a
// sum of the lines of either file, of any age, is what the lines charged.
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

// The stored CostoValore as money, to the cent: a number, or a text in the invariant or the
// regional form (rows brought over from older sites); nothing for a null or empty cell.
// AppError 13 for any other text.
std::optional<platform::Currency> storedHistoryAmount(const QVariant& stored);

// True for a discount row: its description holds the discount keyword (case ignored).
bool isHistoryDiscount(const QString& description);

// The amount a row adds to a sum of history lines: the stored amount, a discount row's always
// negative; 0 for a null cell.
platform::Currency historyLineAmount(const QString& description, const QVariant& stored);
