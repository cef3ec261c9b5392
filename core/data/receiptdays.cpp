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
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// A line as the invoice editor copies it from a receipt: the product, its quantity, its value.
using Line = std::tuple<QString, double, platform::Currency>;

platform::Currency cents(const QVariant& v) { return platform::Currency::fromVariant(v).rounded(2); }

struct Invoice {
    QString number, receipt;
    QDate day;
    QString receiptDay;  // as kept; empty when not
    std::vector<Line> rows;
};

// A receipt of the till: its number, day text and fiscal day.
using ReceiptKey = std::tuple<qint64, QString, qint32>;

}  // namespace

ReceiptDaysFilled fillInvoicedReceiptDays(platform::Database& pc, const QString& tillFile, const QString& stockFile) {
    ReceiptDaysFilled out;
    if (!pc.hasTable(QStringLiteral("ListaFatture")) || !pc.hasTable(QStringLiteral("MovimentiFattura"))) return out;
    std::vector<Invoice> invoices;
    {
        QSqlQuery q = pc.query(QStringLiteral("SELECT Num_Fattura, TRIM(NumOfferta), Data_Reg, TRIM(COALESCE(DataScontrino, '')) FROM ListaFatture "
                                              "WHERE TRIM(COALESCE(NumOfferta, '')) NOT IN ('', '0') "
                                              "AND (TRIM(COALESCE(DataScontrino, '')) = '' OR ChiusuraScontrino IS NULL)"));
        while (q.next())
            invoices.push_back({q.value(0).toString(), q.value(1).toString(), platform::dateTimeValue(q.value(2)).date(), q.value(3).toString(), {}});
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
    // The till's lines of those receipt numbers, by number, day and fiscal day, each line under
    // its product (a line of no product is left out, as the editor leaves a direct keying out).
    std::map<ReceiptKey, std::vector<Line>> receiptLines;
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
        // A till file the upgrade has not reached yet keeps no fiscal day: all its receipts are of the first.
        const bool closures = till.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Movimenti') WHERE name = 'Chiusura'")).toInt() > 0;
        QSqlQuery q = till.query(QStringLiteral("SELECT NroScontrino, TRIM(Data), %1, CodArticolo, Qta, Valore FROM Movimenti "
                                                "WHERE NroScontrino IN (SELECT CAST(value AS INTEGER) FROM json_each(?))")
                                     .arg(closures ? QStringLiteral("COALESCE(Chiusura, 0)") : QStringLiteral("0")),
                                 {jsonList(receipts)});
        while (q.next()) {
            std::vector<Line>& lines = receiptLines[{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt()}];
            const auto product = barcodeOf.constFind(q.value(3).toLongLong());
            if (product != barcodeOf.constEnd()) lines.emplace_back(*product, q.value(4).toDouble(), cents(q.value(5)));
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
        // The receipts of the number the invoice may be of (of its kept day, else of a day up to
        // its own), and among them those whose product lines are the invoice's rows.
        std::vector<ReceiptKey> candidates, fits;
        if (numeric)
            for (auto it = receiptLines.lower_bound({receipt, QString(), std::numeric_limits<qint32>::min()});
                 it != receiptLines.end() && std::get<0>(it->first) == receipt; ++it) {
                const QString& dayText = std::get<1>(it->first);
                const QDate day = QDate::fromString(dayText, QStringLiteral("dd/MM/yyyy"));
                if (inv.receiptDay.isEmpty() ? !(day.isValid() && inv.day.isValid() && day <= inv.day) : dayText != inv.receiptDay) continue;
                candidates.push_back(it->first);
                if (!inv.rows.empty() && it->second == inv.rows) fits.push_back(it->first);
            }
        // A kept day with one fiscal day of that number is its receipt, whatever its rows became.
        if (!inv.receiptDay.isEmpty() && candidates.size() == 1) fits = candidates;
        std::set<QString> days;
        for (const ReceiptKey& k : fits) days.insert(std::get<1>(k));
        if (days.size() == 1) {
            const QVariant closure = fits.size() == 1 ? QVariant(std::get<2>(fits.front())) : QVariant(QMetaType(QMetaType::Int));
            pc.exec(QStringLiteral("UPDATE ListaFatture SET DataScontrino = ?, ChiusuraScontrino = ? WHERE Num_Fattura = ?"),
                    {*days.begin(), closure, inv.number});
            ++out.filled;
        } else {
            ++out.unmatched;
        }
    }
    return out;
}
