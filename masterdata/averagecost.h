#pragma once
// The moving average cost of stock and the value of the stock at a date.
#include "platform/currency.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <QString>
#include <functional>
#include <vector>

// The new average cost after a movement of quantity at price on a stock of q at average p. For a
// negative stock the stock weighs by its absolute value; when the denominator rounds to 0 at two
// decimals the numerator is the result; a negative result is returned positive. Money stays money:
// the value of each side is rounded to 4 decimals, then the quotient, so 1 at 1,00 and 2 at 0,10
// average exactly 0,40.
platform::Currency averageCost(double q, platform::Currency p, platform::Currency price, double quantity);

// The same on the in-memory product of the barcode (found as cercacampoprodotti mode 0 finds it);
// the price itself for a barcode not in memory.
platform::Currency CalcolaPrezzoMedio(const QString& barcode, platform::Currency price, double quantity);

// The totals of one product at a date (VettoreTotaliProdotti), at the indexes of the in-memory
// product table.
struct RecordTotaleProdotto {
    qint32 IdMagazzino = 0;
    double Quantita = 0;
    QString UnitaMisura;
    platform::Currency Costo;
    platform::Currency PrezzoVendita;
};
// The same on the totals; AppError 9 for a product beyond them (left to the caller).
platform::Currency CalcolaPrezzoMedioInventario(const QString& barcode, platform::Currency price, double quantity,
                                                const std::vector<RecordTotaleProdotto>& totals);

// What a goods movement (MovimentiCarico) did to the stock its writer booked: a transfer between
// warehouses ("Requisizione"), goods sent back to the supplier ("Nota di credito"), goods in (the
// purchase documents "Fattura" and "DDT", a load without document, a supplier order loaded into
// stock, "Ordine", and a customer's return at the till, its causal "Reso"), or nothing (a record
// only).
enum class LoadKind { Transfer, CreditNote, Purchase, Other };
LoadKind loadKind(const QString& tipoDocumento, const QString& causale);
// Where a transfer's goods arrived: the destination warehouse's copy of the item that left (the
// central barcode, the source's two-digit prefix taken off, under the destination's prefix);
// empty when the goods left every warehouse (a count's shortfall, "-->MISCELLANEA") or Stato names
// no warehouse. Each warehouse name is looked up once.
class TransferDestinations {
public:
    QString barcode(const QString& left, int sourceWarehouse, const QString& stato);

private:
    QHash<QString, int> ids_;
};

// The quantity a stock exit (MovimentiScarico) took out as its writer stored it: a credit note's
// goods came back.
double exitQuantity(double stored, const QString& tipoDocumento);
// The restaurant's dishes unloaded from stock in the period (their outgoing movements in DbBar
// that keep the item's barcode), each with the quantity it took out and the item's cost then.
// period: the condition on the movement's day "Data", with its bounds in order.
void eachDishExit(const QString& period, const QVariantList& bounds,
                  const std::function<void(const QString& barcode, double quantity, platform::Currency cost)>& exit);

// Value of the stock at a date: the last inventory before the date plus the loads since it, less
// what the exits since it took out at their stored cost, a transfer out where it left and in where
// it arrived, over the products the filter accepts (by index in the product
// table). 0, with the notice "Inventario non trovato", when no inventory precedes the date.
platform::Currency CalcolaFinalStock(const QDate& data, const std::function<bool(int indice)>& filtro);
