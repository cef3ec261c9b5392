#include "warehouse/supplierorders/supplierorderstore.h"

#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <limits>

using platform::Currency;

namespace supplierorders {

namespace {

QString timeText(const QDateTime& now) { return now.time().toString(QStringLiteral("HH:mm:ss")); }

QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }

}  // namespace

double vatRateValue(const QString& rate) { return isRegionalNumber(rate.trimmed()) ? FormattaNumero(rate, false) : 0; }

Currency cutToCents(Currency value) { return Currency::fromRaw(value.raw() / 100 * 100); }

UnitCosts unitCosts(Currency typed, double rate, bool typedIsNet) {
    if (rate <= 0) return {typed, typed};
    const double factor = rate / 100 + 1;
    if (typedIsNet) return {typed, cutToCents(typed * factor)};
    return {cutToCents(typed / factor), typed};
}

Currency lineAmount(double quantity, Currency unitCost) { return cutToCents(unitCost * quantity); }

void recomputeRow(OrderRow& row) {
    const UnitCosts c = unitCosts(row.netUnitCost, vatRateValue(row.vatRate), true);
    row.netTotal = lineAmount(row.quantity, c.net);
    row.grossTotal = lineAmount(row.quantity, c.gross);
}

OrderTotals orderTotals(const std::vector<OrderRow>& rows) {
    OrderTotals t;
    const QString pz = parolaChiave(QStringLiteral("Pz")).toUpper(), kg = parolaChiave(QStringLiteral("KG")).toUpper(),
                  gr = parolaChiave(QStringLiteral("GR")).toUpper(), lt = parolaChiave(QStringLiteral("LT")).toUpper();
    for (const OrderRow& r : rows) {
        t.net += r.netTotal;
        t.gross += r.grossTotal;
        const QString unit = r.unit.toUpper();
        if (unit == pz) t.pieces += r.quantity;
        else if (unit == kg) t.kilograms += r.quantity;
        else if (unit == gr) t.kilograms += r.quantity / 1000;
        else if (unit == lt) t.litres += r.quantity;
        else t.pieces += r.quantity;
    }
    return t;
}

QString piecesCaption(double pieces) {
    return pieces > 0 ? Traduci(QStringLiteral("Totale Pezzi:")) + QLatin1Char(' ') + regionalNumberText(pieces) : QString();
}
QString kilogramsCaption(double kilograms) {
    return kilograms > 0 ? Traduci(QStringLiteral("Totale Kg")) + QStringLiteral(": ") + regionalNumberText(kilograms) : QString();
}
QString litresCaption(double litres) {
    return litres > 0 ? Traduci(QStringLiteral("Totale Lt")) + QStringLiteral(": ") + regionalNumberText(litres) : QString();
}

QStringList rowCells(const OrderRow& r) {
    return {r.description,
            amountText(r.netUnitCost, true),
            regionalNumberText(r.quantity),
            amountText(r.netTotal, true),
            r.vatRate,
            amountText(r.grossTotal, true),
            r.supplier,
            r.state,
            r.note,
            r.barcode,
            r.usualSupplierCode,
            QString::number(r.orderSupplierCode),
            r.unit,
            QString::number(r.savedRowId),
            QString::number(r.customerCode),
            r.customerName,
            r.serial};
}

qint32 proposedOrderNumber() {
    try {
        const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT ProgressivoOrdini FROM DatiProgramma ORDER BY rowid LIMIT 1"));
        return v.isValid() ? v.toInt() + 1 : 1;
    } catch (...) {
        return 1;
    }
}

QString proposedOrderName(const QString& customer, qint32 number, const QDate& day) {
    return QStringList{customer, QString::number(number), Traduci(QStringLiteral("Del:")), QString::number(day.day()),
                       QString::number(day.month()), QString::number(day.year())}
        .join(QLatin1Char('_'));
}

SaveOutcome saveOrder(const OrderHeader& h, std::vector<OrderRow>& rows) {
    SaveOutcome out;
    std::vector<qint64> ids(rows.size(), 0);
    {
        platform::UnitOfWork uow(DbPuntoCassa);
        const QDateTime now = platform::now();
        const QDateTime today = now.date().startOfDay();
        qint32 number = h.number;
        QVariant firstHeader, orderDate;
        if (number > 0) {
            QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, DataOrdine FROM ListaOrdini WHERE NumOrdine = ? ORDER BY rowid"), {number});
            if (q.next()) {
                firstHeader = q.value(0);
                orderDate = q.value(1);
            }
        }
        const QVariant counterRow = uow.scalar(QStringLiteral("SELECT MIN(rowid) FROM DatiProgramma"));
        const qint64 counter =
            counterRow.isNull() ? 0 : uow.scalar(QStringLiteral("SELECT ProgressivoOrdini FROM DatiProgramma WHERE rowid = ?"), {counterRow}).toLongLong();
        if (number <= 0) {
            const qint64 stored = uow.scalar(QStringLiteral("SELECT MAX(NumOrdine) FROM ListaOrdini")).toLongLong();
            const qint64 next = std::max(counter, stored) + 1;
            if (next > std::numeric_limits<qint32>::max()) throw AppError(6, QStringLiteral("Overflow"));
            number = static_cast<qint32>(next);
        }
        const bool created = firstHeader.isNull();
        const QString inOrder = parolaChiave(QStringLiteral("In Ordine"));
        const QVariant agent = h.agent ? QVariant(*h.agent) : QVariant();
        if (created) {
            uow.exec(QStringLiteral("INSERT INTO ListaOrdini (numordine, nomeordine, DataOrdine, DataConsegna, DataInvio, "
                                    "DataUltimaModifica, NumModifiche, CodCliente, Stato, NumColli, Ora, Note) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 1, ?, ?)"),
                     {number, h.name, today, dateValue(h.deliveryDate), dateValue(h.sendDate), today, h.customerCode, inOrder,
                      timeText(now), h.note});
        } else {
            uow.exec(QStringLiteral("UPDATE ListaOrdini SET nomeordine = ?, DataOrdine = ?, DataConsegna = ?, DataInvio = ?, "
                                    "DataUltimaModifica = ?, NumModifiche = 2, CodCliente = ?, Stato = ?, NumColli = 1, Ora = ?, "
                                    "Note = ? WHERE rowid = ?"),
                     {h.name, orderDate, dateValue(h.deliveryDate), dateValue(h.sendDate), today, h.customerCode, inOrder,
                      timeText(now), h.note, firstHeader});
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const OrderRow& r = rows[i];
            const qint32 supplier = h.supplierCode != 0 ? h.supplierCode : r.orderSupplierCode;
            const QVariantList values{number,
                                      r.barcode,
                                      QVariant::fromValue(r.grossTotal),
                                      QVariant::fromValue(r.netUnitCost),
                                      r.quantity,
                                      r.unit,
                                      supplier,
                                      r.usualSupplierCode,
                                      r.state,
                                      r.vatRate,
                                      r.note,
                                      h.customerCode,
                                      agent,
                                      today,
                                      timeText(now),
                                      r.serial};
            // A stored row keeps its purchase-order number: a row already sent stays sent.
            int updated = 0;
            if (r.savedRowId > 0) {
                QVariantList p = values;
                p << r.savedRowId;
                updated = uow.exec(QStringLiteral("UPDATE OrdiniInviati SET numordine = ?, BarCode = ?, "
                                                  "Prezzo = ?, Costo = ?, Qta = ?, um = ?, NumColli = 1, CodFornitore = ?, "
                                                  "CodProdFor = ?, Stato = ?, TipologiaImballo = ?, Note = ?, CodCliente = ?, "
                                                  "IdAgente = ?, DataMovimento = ?, OraMovimento = ?, Matricola = ? WHERE ID = ?"),
                                   p);
            }
            ids[i] = updated > 0 ? r.savedRowId
                                 : uow.insert(QStringLiteral("INSERT INTO OrdiniInviati (numordine, NumOrdineFornitore, BarCode, "
                                                             "Prezzo, Costo, Qta, um, NumColli, CodFornitore, CodProdFor, Stato, "
                                                             "TipologiaImballo, Note, CodCliente, IdAgente, DataMovimento, "
                                                             "OraMovimento, Matricola) "
                                                             "VALUES (?, 0, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                              values);
        }
        if (created && number > counter) {
            if (counterRow.isNull())
                uow.exec(QStringLiteral("INSERT INTO DatiProgramma (TotaleFondoCassa, ProgressivoOrdini) VALUES (0, ?)"), {number});
            else
                uow.exec(QStringLiteral("UPDATE DatiProgramma SET ProgressivoOrdini = ? WHERE rowid = ?"), {number, counterRow});
        }
        uow.commit();
        for (size_t i = 0; i < rows.size(); ++i) rows[i].savedRowId = ids[i];
        out.created = created;
        out.number = number;
    }
    return out;
}

namespace {

SavedOrder savedOrderOf(const QSqlQuery& q) {
    SavedOrder o;
    o.number = q.value(0).toInt();
    o.name = q.value(1).toString();
    o.orderDate = q.value(2).toDateTime();
    o.deliveryDate = q.value(3).toDateTime();
    o.sendDate = q.value(4).toDateTime();
    o.state = q.value(5).toString();
    o.note = q.value(6).toString();
    o.customerCode = q.value(7).toInt();
    return o;
}

const QString kHeaderColumns = QStringLiteral("NumOrdine, nomeordine, DataOrdine, DataConsegna, DataInvio, Stato, Note, CodCliente");

}  // namespace

std::vector<SavedOrder> savedOrders() {
    std::vector<SavedOrder> out;
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT %1 FROM ListaOrdini WHERE Stato <> ? ORDER BY NumOrdine DESC, rowid").arg(kHeaderColumns),
        {parolaChiave(QStringLiteral("Evaso"))});
    while (q.next()) out.push_back(savedOrderOf(q));
    return out;
}

std::optional<SavedOrder> savedOrder(qint32 number) {
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT %1 FROM ListaOrdini WHERE NumOrdine = ? ORDER BY rowid").arg(kHeaderColumns),
                                     {number});
    if (!q.next()) return std::nullopt;
    return savedOrderOf(q);
}

std::vector<OrderRow> orderRows(qint32 number) {
    std::vector<OrderRow> out;
    QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT ID, BarCode, Costo, Qta, TipologiaImballo, Prezzo, CodFornitore, Stato, "
                                                    "Note, CodProdFor, um, CodCliente, Matricola FROM OrdiniInviati "
                                                    "WHERE NumOrdine = ? ORDER BY rowid"),
                                     {number});
    while (q.next()) {
        OrderRow r;
        r.savedRowId = q.value(0).toLongLong();
        r.barcode = q.value(1).toString();
        r.netUnitCost = centsFromStored(q.value(2));
        r.quantity = q.value(3).toDouble();
        r.netTotal = cutToCents(r.netUnitCost * r.quantity);
        r.vatRate = q.value(4).toString();
        r.grossTotal = centsFromStored(q.value(5));
        r.orderSupplierCode = q.value(6).toInt();
        r.supplier = q.value(6).isNull() ? QStringLiteral("***") : QString();
        r.state = q.value(7).toString();
        r.note = q.value(8).toString();
        r.usualSupplierCode = q.value(9).toString();
        r.unit = q.value(10).toString();
        r.customerCode = q.value(11).toInt();
        r.serial = q.value(12).toString();
        out.push_back(std::move(r));
    }
    return out;
}

void deleteOrder(qint32 number) {
    platform::UnitOfWork uow(DbPuntoCassa);
    uow.exec(QStringLiteral("DELETE FROM ListaOrdini WHERE NumOrdine = ?"), {number});
    uow.exec(QStringLiteral("DELETE FROM OrdiniInviati WHERE NumOrdine = ?"), {number});
    uow.commit();
}

void deleteOrderRow(qint64 rowId) { DbPuntoCassa.exec(QStringLiteral("DELETE FROM OrdiniInviati WHERE ID = ?"), {rowId}); }

std::optional<qint32> customerByCompanyName(const QString& name) {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT codice FROM Clienti WHERE Ragione_Sociale = ? ORDER BY rowid LIMIT 1"), {name});
    if (!v.isValid()) return std::nullopt;
    return v.toInt();
}

qint32 customerAgent(const QString& companyName) {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT IdAgente FROM Clienti WHERE Ragione_Sociale = ? ORDER BY rowid LIMIT 1"),
                                           {companyName});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

DepartmentPage departmentPage(const QStringList& names, int page) {
    DepartmentPage p;
    const int first = (page - 1) * kDepartmentsPerPage;
    for (int i = 0; i < names.size(); ++i) {
        if (i >= first && i < first + kDepartmentsPerPage && !names[i].contains(QLatin1String("Reparto")) &&
            static_cast<int>(p.shown.size()) < kDepartmentsPerPage)
            p.shown.push_back(i);
        ++p.count;
    }
    return p;
}

int nextDepartmentPage(int page, int buttonsShown, int count) {
    if (buttonsShown < kDepartmentsPerPage) return page;
    return double(count) / kDepartmentsPerPage > page ? page + 1 : page;
}

int previousDepartmentPage(int page) { return page > 1 ? page - 1 : page; }

double tobaccoProposal(double sold) { return (std::floor((sold - 1) / 10) + 1) * 200 / 1000; }

std::optional<double> soldQuantity(const QString& barcode, const QDate& from, const QDate& to) {
    const QVariant v = DbPuntoCassa.scalar(QStringLiteral("SELECT SUM(Quantità) FROM MovimentiScarico WHERE CodBarre = ? "
                                                          "AND DataCarico >= ? AND DataCarico < ?"),
                                           {barcode, from.startOfDay(), to.addDays(1).startOfDay()});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

std::vector<SuggestedRow> suggestedOrderRows() {
    std::vector<SuggestedRow> out;
    QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Fornitore, CodProdotto, Descrizione, QuantitàSuggerita, Quantità, "
                                               "UnitaMisura, Costo FROM rptOrdinePerMagazzino ORDER BY Fornitore"));
    while (q.next()) {
        SuggestedRow r;
        r.supplier = q.value(0).toString();
        r.code = q.value(1).toString();
        r.description = q.value(2).toString();
        if (!q.value(3).isNull() && q.value(3).toString() != QLatin1String(" ")) r.suggested = q.value(3).toDouble();
        r.quantity = q.value(4).toDouble();
        r.unit = q.value(5).toString();
        r.cost = centsFromStored(q.value(6));
        out.push_back(std::move(r));
    }
    return out;
}

Currency suggestedOrderValue(const std::vector<SuggestedRow>& rows) {
    Currency sum;
    for (const SuggestedRow& r : rows)
        if (r.suggested) sum += r.cost * *r.suggested;
    return sum.rounded(2);
}

}  // namespace supplierorders
