#include "service/toolbox/barcodevariants.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "service/spreadsheetlists.h"
#include "warehouse/stockitems.h"

#include <QSqlQuery>

namespace {

constexpr int kReaderColumns = 15;  // the most the reader fills

bool barcodeTaken(platform::UnitOfWork& uow, const QString& barcode) {
    return uow.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Magazzino WHERE BarCode = ?) + "
                                     "(SELECT COUNT(*) FROM Prodotti WHERE BarCodeField = ?)"),
                      {barcode, barcode})
               .toLongLong() > 0;
}

}  // namespace

QString variantWorkbookFile() { return station().programFolder + QStringLiteral("\\files\\TArticoliCodBarre.xls"); }

VariantRun createBarcodeVariants(const QString& object) {
    VariantRun run;
    ListModel rows;
    for (int k = 0; k <= kReaderColumns; ++k) rows.addColumn(QString());
    if (!LeggiFileExcell(variantWorkbookFile(), rows)) return run;
    run.read = true;
    try {
        platform::UnitOfWork uow(DbBar);
        QString lastCode, description;
        int n = 0;
        const QDateTime today(platform::now().date(), QTime(0, 0));
        for (int i = 2; i <= rows.count(); ++i) {
            const ListItem& row = rows.item(i);
            const QString code = row.SubItems(1), barcode = row.SubItems(2), flag = row.SubItems(3);
            if (flag == QLatin1String("1")) continue;
            qint64 item = 0, product = 0;
            QString itemBarcode, itemDescription;
            {
                QSqlQuery q = uow.query(QStringLiteral("SELECT rowid, BarCode, Descrizione FROM Magazzino WHERE CodProdottoFornitore = ? "
                                                       "ORDER BY rowid LIMIT 1"),
                                        {code});
                if (!q.next()) continue;
                item = q.value(0).toLongLong();
                itemBarcode = q.value(1).toString();
                itemDescription = q.value(2).toString();
            }
            {
                QSqlQuery q = uow.query(QStringLiteral("SELECT rowid FROM Prodotti WHERE BarCodeField = ? ORDER BY rowid LIMIT 1"), {itemBarcode});
                if (!q.next()) continue;
                product = q.value(0).toLongLong();
            }
            if (code != lastCode) {
                lastCode = code;
                description = itemDescription;
                n = 0;
            } else {
                ++n;
            }
            // The row keeps its place in the numbering, so a later run adds the variants it lacks
            // under the numbers they would have had.
            if (barcode.trimmed().isEmpty() || barcodeTaken(uow, barcode)) {
                ++run.skipped;
                continue;
            }
            const QString newDescription = description.left(46) + QLatin1Char(' ') + QString::number(n);
            const qint64 cod = platform::nextKey(uow, QStringLiteral("Prodotti"), QStringLiteral("Cod"));
            uow.exec(QStringLiteral("INSERT INTO Prodotti (numordine, DataOrdine, Cod, BarCodeField, Descrizione, StampaBarCode, CodReparto, "
                                    "Costo, Prezzo1, Prezzo2, PrezzoAttivo, Icona) "
                                    "SELECT '0', ?, ?, ?, ?, StampaBarCode, CodReparto, Costo, Prezzo1, Prezzo2, PrezzoAttivo, Icona "
                                    "FROM Prodotti WHERE rowid = ?"),
                     {today, cod, barcode, newDescription, product});
            const QString material = nextMaterialCode(uow);
            uow.exec(QStringLiteral("INSERT INTO Magazzino (BarCode, Descrizione, Eliminato, CodMateriale, IdMagazzino, Costo, Quantità, "
                                    "UnitaMisura, Minimo, Genere, Fornitore, CodProdottoFornitore, Taglia, COLORE, TipoMateriale) "
                                    "SELECT ?, ?, 0, ?, IdMagazzino, Costo, Quantità, UnitaMisura, Minimo, Genere, Fornitore, "
                                    "CodProdottoFornitore, Taglia, COLORE, TipoMateriale FROM Magazzino WHERE rowid = ?"),
                     {barcode, newDescription, material, item});
            ++run.created;
        }
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), object, QStringLiteral("Command8_Click"));
        throw;
    }
    return run;
}

void aggiornaVariantiCodBarre(const QString& object) {
    VariantRun run;
    try {
        run = createBarcodeVariants(object);
    } catch (...) {
        MsgBox(translatePiece(QStringLiteral("Errore: nessun articolo creato. ")) + currentError().description);
        return;
    }
    // an unread workbook made nothing: the reader's message is all the user is told
    if (run.read) MsgBox(QStringLiteral("Ok"));
}
