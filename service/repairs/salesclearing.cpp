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
        qint64 rowid;
        QDate date;
        qint32 code;
        QVariant value;
    };
    std::vector<Line> lines;
    {
        QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, Data, CodArticolo, Valore FROM Movimenti ORDER BY rowid"));
        while (q.next()) {
            const QDate d = saleDate(q.value(1).toString());
            if (d.isValid() && d < cutoff) lines.push_back({q.value(0).toLongLong(), d, q.value(2).toInt(), q.value(3)});
        }
    }
    const QDate today = platform::now().date();
    const QHash<qint32, QString> products = supplierProducts();
    for (const Line& l : lines) {
        const QString barcode = products.value(l.code);
        if (!barcode.isEmpty()) {
            uow.exec(QString::fromUtf8("INSERT INTO pc.MovimentiScarico (NumOrdineFornitore, NumOrdineCliente, DataCarico, OraCarico, "
                                       "Causale, CodBarre, NumColli, Quantità, um, Giacenza, PrezzoAcquisto, PrezzoVendita, "
                                       "TipoImballaggio, CodFornitore, CodCliente, DataScadenza, NumLotto, Note, Stato, IdOrdine) "
                                       "VALUES (0, 0, ?, '01:00', 'Vendita', ?, 1, 1, 'Pz', 0, 0, ?, 'Sciolto', ?, 0, ?, '-', '', "
                                       "'Vendita', 0)"),
                     {l.date, barcode, QVariant::fromValue(platform::Currency::fromVariant(l.value)), kSupplier, today});
            ++result.booked;
        }
        result.deleted += uow.exec(QStringLiteral("DELETE FROM Movimenti WHERE rowid = ?"), {l.rowid});
    }
    uow.commit();
    return result;
}

bool storicoVendite() {
    const bool done = runStep(kName, QStringLiteral("CmdStorico_Click"), [] { clearOldSales(); });
    if (!done) NewMsgBox(translatePiece(QStringLiteral("Operazione non completata: vedere il registro errori.")), 0);
    return done;
}
