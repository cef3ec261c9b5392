#include "service/repairs/salesclearing.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <vector>

namespace {

const QString kName = QStringLiteral("FrmAssistenza");
constexpr qint32 kSupplier = 898;

// A stored sale date read as day/month/year (a two-digit year through the century window);
// invalid when the text is no date.
QDate saleDate(const QString& text) {
    try {
        return readRegionalDate(text);
    } catch (const AppError&) {
        return QDate();
    }
}

// A line's day as year-month-day text when Data holds one of the two forms the program writes,
// dd/mm/yyyy (the till's) or yyyy-mm-dd (a date bound as such), alone or followed by a time after
// a blank or a "T", and names a day of the calendar; Null for any other text.
const QString kIsoOfData = QStringLiteral(
    "CASE WHEN Data GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*' THEN substr(Data, 7, 4) || '-' || substr(Data, 4, 2) || '-' || substr(Data, 1, 2) "
    "WHEN Data GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(Data, 1, 10) END");
const QString kKnownDay = QStringLiteral("CASE WHEN length(Data) = 10 OR substr(Data, 11, 1) IN (' ', 'T') THEN %1 END").arg(kIsoOfData);
const QString kKnownForm = QStringLiteral("COALESCE(date(%1, '+0 days') = %1 AND substr(%1, 1, 4) <> '0000', 0)").arg(kKnownDay);

// The barcodes of the supplier's products by product code (the first product of each code).
QHash<qint32, QString> supplierProducts() {
    QHash<qint32, QString> out;
    const auto& rows = ProdottiRam().rows();
    for (int i = 1; i < ProdottiRam().ubound(); ++i)
        if (rows[size_t(i)].CodFornitore == kSupplier && !out.contains(rows[size_t(i)].Cod)) out.insert(rows[size_t(i)].Cod, rows[size_t(i)].BarCode);
    return out;
}

}  // namespace

OldSalesClearing clearOldSales(const QDate& cutoff) {
    OldSalesClearing result;
    platform::UnitOfWork uow(DbContabilitaCassa, {{&DbPuntoCassa, QStringLiteral("pc")}});
    struct Line {
        QDate date;
        qint32 code;
        QVariant value;
    };
    std::vector<Line> lines;
    // The lines hold their day as the till writes it, dd/mm/yyyy, or year first: those SQL
    // compares itself. Any other text (a two-digit year, a day without its zero) is read here as
    // the regional dates are, and its old lines go by their row numbers in the same statement.
    QJsonArray others;
    const QString cut = cutoff.toString(Qt::ISODate);
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, Data, CodArticolo, Valore, %1, %2 FROM Movimenti WHERE NOT (%2) OR (%1) < ? "
                                               "ORDER BY rowid")
                                    .arg(kKnownDay, kKnownForm),
                                {cut});
        while (q.next()) {
            const bool known = q.value(5).toInt() != 0;
            const QDate d = known ? QDate::fromString(q.value(4).toString(), Qt::ISODate) : saleDate(q.value(1).toString());
            if (!d.isValid() || d >= cutoff) continue;
            lines.push_back({d, q.value(2).toInt(), q.value(3)});
            if (!known) others.append(q.value(0).toLongLong());
        }
    }
    const QDate today = platform::now().date();
    const QHash<qint32, QString> products = supplierProducts();
    for (const Line& l : lines) {
        const QString barcode = products.value(l.code);
        if (barcode.isEmpty()) continue;
        uow.exec(QString::fromUtf8("INSERT INTO pc.MovimentiScarico (NumOrdineFornitore, NumOrdineCliente, DataCarico, OraCarico, "
                                   "Causale, CodBarre, NumColli, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, "
                                   "TipoImballaggio, CodFornitore, CodCliente, DataScadenza, NumLotto, Note, Stato, IdOrdine) "
                                   "VALUES (0, 0, ?, '01:00', 'Vendita', ?, 1, 1, 'Pz', 0, 0, ?, 'Sciolto', ?, 0, ?, '-', '', "
                                   "'Vendita', 0)"),
                 {l.date, barcode, QVariant::fromValue(platform::Currency::fromVariant(l.value)), kSupplier, today});
        ++result.booked;
    }
    result.deleted = uow.exec(QStringLiteral("DELETE FROM Movimenti WHERE ((%1) AND (%2) < ?) OR rowid IN (SELECT value FROM json_each(?))")
                                  .arg(kKnownForm, kKnownDay),
                              {cut, QString::fromUtf8(QJsonDocument(others).toJson(QJsonDocument::Compact))});
    uow.commit();
    return result;
}

bool storicoVendite() {
    const bool done = runStep(kName, QStringLiteral("CmdStorico_Click"), [] { clearOldSales(); });
    if (!done) NewMsgBox(translatePiece(QStringLiteral("Operazione non completata: vedere il registro errori.")), 0);
    return done;
}
