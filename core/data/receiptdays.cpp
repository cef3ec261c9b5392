#include "core/data/receiptdays.h"

#include "platform/currency.h"
#include "platform/database.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

// A line as the invoice editor copies it from a receipt: the product, its quantity, its value.
using Line = std::tuple<QString, double, platform::Currency>;

platform::Currency cents(const QVariant& v) { return platform::Currency::fromVariant(v).rounded(2); }

struct Invoice {
    QString number, receipt;
    QDate day;
    std::vector<Line> rows;
};

}  // namespace

ReceiptDaysFilled fillInvoicedReceiptDays(platform::Database& pc, const QString& tillFile, const QString& stockFile) {
    ReceiptDaysFilled out;
    if (!pc.hasTable(QStringLiteral("ListaFatture")) || !pc.hasTable(QStringLiteral("MovimentiFattura"))) return out;
    std::vector<Invoice> invoices;
    {
        QSqlQuery q = pc.query(QStringLiteral("SELECT Num_Fattura, TRIM(NumOfferta), Data_Reg FROM ListaFatture "
                                              "WHERE DataScontrino IS NULL AND TRIM(COALESCE(NumOfferta, '')) NOT IN ('', '0')"));
        while (q.next()) invoices.push_back({q.value(0).toString(), q.value(1).toString(), platform::dateTimeValue(q.value(2)).date(), {}});
    }
    if (invoices.empty() || !QFile::exists(tillFile) || !QFile::exists(stockFile)) return out;
    QHash<QString, size_t> byNumber;
    QStringList numbers, receipts;
    for (size_t i = 0; i < invoices.size(); ++i) {
        byNumber.insert(invoices[i].number, i);
        numbers << invoices[i].number;
        receipts << invoices[i].receipt;
    }
    const auto jsonList = [](const QStringList& l) { return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(l)).toJson(QJsonDocument::Compact)); };
    {
        QSqlQuery q = pc.query(QStringLiteral("SELECT IdFattura, CodBarre, Quantità, Totale FROM MovimentiFattura "
                                              "WHERE IdFattura IN (SELECT value FROM json_each(?))"),
                               {jsonList(numbers)});
        while (q.next()) {
            const auto it = byNumber.constFind(q.value(0).toString());
            if (it != byNumber.constEnd()) invoices[*it].rows.emplace_back(q.value(1).toString(), q.value(2).toDouble(), cents(q.value(3)));
        }
    }
    // The till's lines of those receipt numbers, by number and day, each line under its product.
    std::map<std::pair<qint64, QString>, std::vector<Line>> receiptLines;
    {
        platform::Database stock(QStringLiteral("receiptDaysStock"));
        platform::Database till(QStringLiteral("receiptDaysTill"));
        stock.open(stockFile);
        till.open(tillFile);
        QHash<qint64, QString> barcodeOf;
        {
            QSqlQuery q = stock.query(QStringLiteral("SELECT cod, BarCodeField FROM Prodotti ORDER BY rowid"));
            while (q.next())
                if (!barcodeOf.contains(q.value(0).toLongLong())) barcodeOf.insert(q.value(0).toLongLong(), q.value(1).toString());
        }
        QSqlQuery q = till.query(QStringLiteral("SELECT NroScontrino, TRIM(Data), CodArticolo, Qta, Valore FROM Movimenti "
                                                "WHERE NroScontrino IN (SELECT CAST(value AS INTEGER) FROM json_each(?))"),
                                 {jsonList(receipts)});
        while (q.next()) {
            const auto product = barcodeOf.constFind(q.value(2).toLongLong());
            if (product == barcodeOf.constEnd()) continue;  // a direct keying: the editor leaves it out
            receiptLines[{q.value(0).toLongLong(), q.value(1).toString()}].emplace_back(*product, q.value(3).toDouble(), cents(q.value(4)));
        }
        q.finish();
        till.close();
        stock.close();
    }
    for (auto& [key, lines] : receiptLines) std::sort(lines.begin(), lines.end());
    for (Invoice& inv : invoices) {
        bool numeric = false;
        const qint64 receipt = inv.receipt.toLongLong(&numeric);
        std::sort(inv.rows.begin(), inv.rows.end());
        QStringList fits;
        if (numeric && !inv.rows.empty())
            for (auto it = receiptLines.lower_bound({receipt, QString()}); it != receiptLines.end() && it->first.first == receipt; ++it) {
                const QDate day = QDate::fromString(it->first.second, QStringLiteral("dd/MM/yyyy"));
                if (day.isValid() && inv.day.isValid() && day <= inv.day && it->second == inv.rows)
                    fits << it->first.second;
            }
        if (fits.size() == 1) {
            pc.exec(QStringLiteral("UPDATE ListaFatture SET DataScontrino = ? WHERE Num_Fattura = ? AND DataScontrino IS NULL"), {fits.first(), inv.number});
            ++out.filled;
        } else {
            ++out.unmatched;
        }
    }
    return out;
}
