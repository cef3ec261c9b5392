/*
 * Copies the dish categories and dishes read from dbZorid into the departments, products and stock
 * items (Reparti, Prodotti, Magazzino) of the caller's unit of work. Departments come first,
 * because each dish then looks up its department by the category name. Product and stock item are
 * both found by the barcode made from the dish code: a missing row is inserted with fixed starting
 * values, then one conditional UPDATE brings new and old rows alike to the dish's values.
 * ProdottiZoridInStock wraps the run in its own unit at startup.
 */
#include "hotel/dishstock.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "platform/likepattern.h"
#include "warehouse/stockitems.h"
#include "warehouse/warehouselookups.h"
#include "core/settings/siteregion.h"

#include <QSqlQuery>

namespace {

// Numeric text is normalised before it is filled up, so "0057" and "57" both give "00000057" at
// width 8. Text that is no number keeps its characters, and a number already wider than the width
// comes back uncut.
QString padded(const QString& digits, int width) {
    const QString t = digits.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    const QString number = ok ? QString::number(n) : t;
    return number.size() >= width ? number : QString(width - number.size(), QLatin1Char('0')) + number;
}

// Department rows are written and looked up by this 16-character cut; a look-up by the full
// category name would miss longer ones. Categories with the same first 16 characters share one
// department.
QString departmentName(const QVariant& category) { return category.toString().left(16); }

}  // namespace

// Both forms are 11 characters long for codes that fit: 57 gives 10000000057 and P57 gives
// 10090000057. Prodotti and Magazzino are keyed by this text, so a change here would make the next
// run insert every dish again.
QString dishBarcode(const QString& codPiatto) {
    if (!codPiatto.contains(QLatin1Char('P'))) return QStringLiteral("100") + padded(codPiatto, 8);
    return QStringLiteral("1009") + padded(QString(codPiatto).remove(QLatin1Char('P')), 7);
}

void alignDishStock(platform::UnitOfWork& uow) {
    QStringList goodsCategories;
    {
        const QString reparto = Traduci(QStringLiteral("Reparto"));
        // likeLiteral with the ESCAPE clause keeps a percent sign or underscore in the translated
        // word from acting as a wildcard and deleting other departments.
        uow.exec(QStringLiteral("DELETE FROM Reparti WHERE Descrizione LIKE ? ESCAPE '\\'"),
                   {QLatin1Char('%') + platform::likeLiteral(reparto) + QLatin1Char('%')});

        QSqlQuery categories = dbZorid.query(
            QStringLiteral("SELECT Genere, PathIcon, NomeFileIcona FROM TipoPiatto ORDER BY Ordinale, CodTipoPiatto"));
        while (categories.next()) {
            const QString name = departmentName(categories.value(0));
            QVariant cod = uow.scalar(QStringLiteral("SELECT Cod FROM Reparti WHERE Descrizione = ? LIMIT 1"), {name});
            if (!cod.isValid()) {
                // COALESCE lets an empty table start at 1. Reading through the unit counts the
                // departments inserted earlier in this same run.
                cod = uow.scalar(QStringLiteral("SELECT COALESCE(MAX(Cod), 0) + 1 FROM Reparti"));
                uow.exec(QStringLiteral("INSERT INTO Reparti (Cod, Descrizione, PrezzoPrefissato, Sconto, Iva, NoFiscale) "
                                          "VALUES (?, ?, 0, 0, ?, 0)"),
                           {cod, name, siteFoodVatRate()});
            }
            // The file name counts only when the path is set as well; otherwise the department's
            // icon is emptied.
            const QString icon = !categories.value(1).isNull() && !categories.value(2).isNull() ? categories.value(2).toString() : QString();
            // Rows already as wanted are left alone: a start then writes (and syncs) nothing.
            uow.exec(QStringLiteral("UPDATE Reparti SET Icon = ? WHERE Cod = ? AND NOT (Icon IS ? COLLATE BINARY)"), {icon, cod, icon});
        }

        QSqlQuery dishes = dbZorid.query(QStringLiteral(
            "SELECT CodPiatto, NomeAbb, NomeEstero, TipoPiatto, alchilo, CostoReale, CostoMenu, CentroProduzione FROM TabellaPiatti"));
        while (dishes.next()) {
            // A dish without a category is passed over, and a product or stock item it already has
            // stays as it was.
            if (dishes.value(3).isNull()) continue;
            const QString barcode = dishBarcode(dishes.value(0).toString());
            const QString shortName = dishes.value(1).toString(), category = dishes.value(3).toString();
            const QString centre = dishes.value(7).toString();
            const double cost = dishes.value(5).toDouble(), price = dishes.value(6).toDouble();
            QVariant department = uow.scalar(QStringLiteral("SELECT Cod FROM Reparti WHERE Descrizione = ? LIMIT 1"),
                                               {departmentName(dishes.value(3))});
            // No department carries the category's name, so the product goes to department 41.
            if (!department.isValid()) department = 41;

            if (!uow.scalar(QStringLiteral("SELECT 1 FROM Prodotti WHERE BarCodeField = ? LIMIT 1"), {barcode}).isValid()) {
                const QVariant cod = uow.scalar(QStringLiteral("SELECT COALESCE(MAX(Cod), 0) + 1 FROM Prodotti"));
                uow.exec(QStringLiteral("INSERT INTO Prodotti (Cod, BarCodeField, Prezzo2, PrezzoAttivo, DataOrdine, numordine, "
                                          "Eliminato, StampaBarCode) VALUES (?, ?, 0, 1, ?, 0, 0, 0)"),
                           {cod, barcode, QDate(2001, 1, 1)});
            }
            const QVariantList product{cost, price, centre, shortName, department, dishes.value(2).toString()};
            // The six values are bound twice around the barcode, 13 in all, so their order must
            // follow both the SET list and the NOT list. IS also matches two nulls, and COLLATE
            // BINARY makes a change of letter case count as a change.
            uow.exec(QStringLiteral("UPDATE Prodotti SET Costo = ?, Prezzo1 = ?, CentroStampa = ?, Descrizione = ?, CodReparto = ?, "
                                      "Icona = ? WHERE BarCodeField = ? AND NOT (Costo IS ? AND Prezzo1 IS ? AND "
                                      "CentroStampa IS ? COLLATE BINARY AND Descrizione IS ? COLLATE BINARY AND CodReparto IS ? AND "
                                      "Icona IS ? COLLATE BINARY)"),
                       product + QVariantList{barcode} + product);

            // Quantity, minimum and supplier are set on insert and left out of the UPDATE below,
            // so a later run does not wipe the stock counts.
            if (!uow.scalar(QStringLiteral("SELECT 1 FROM Magazzino WHERE BarCode = ? LIMIT 1"), {barcode}).isValid()) {
                uow.exec(QStringLiteral("INSERT INTO Magazzino (CodMateriale, BarCode, IdMagazzino, Eliminato, Quantità, Minimo, "
                                          "Fornitore, CodProdottoFornitore) VALUES (?, ?, 100, 0, 0, 0, '', '')"),
                           {nextMaterialCode(uow).trimmed(), barcode});
            }
            // Starts at 0 for each dish, which is what a centre without a production area keeps;
            // otherwise the number is read from the fifth character of VirtualCom on.
            qint16 port = 0;
            {
                QSqlQuery q = dbZorid.query(QStringLiteral("SELECT VirtualCom FROM AreeProduzione WHERE CentroP = ? LIMIT 1"), {centre});
                if (q.next()) port = static_cast<qint16>(leadingNumber(q.value(0).toString().mid(4)));
            }
            // The unit's keyword, the same on a station of any language (an older build's station word is brought back to it).
            const QString unit = dishes.value(4).toInt() != 0 ? QStringLiteral("KG") : QStringLiteral("PZ");
            const QVariantList stock{shortName, cost, category, port, unit};
            uow.exec(QStringLiteral("UPDATE Magazzino SET Descrizione = ?, Costo = ?, Genere = ?, CodPv = ?, UnitaMisura = ? "
                                      "WHERE BarCode = ? AND NOT (Descrizione IS ? COLLATE BINARY AND Costo IS ? AND "
                                      "Genere IS ? COLLATE BINARY AND CodPv IS ? AND UnitaMisura IS ? COLLATE BINARY)"),
                       stock + QVariantList{barcode} + stock);
            if (!goodsCategories.contains(category)) goodsCategories << category;
        }
    }
    // The look-up list has units of its own: it grows once the unit's rows are in.
    uow.afterCommit([goodsCategories] {
        for (const QString& c : goodsCategories) InsModTabella(QStringLiteral("GENERIMAGAZZINO"), c);
    });
}

// An error skips the commit and is logged here, so it does not reach the startup sequence that
// calls this step.
void ProdottiZoridInStock() {
    try {
        platform::UnitOfWork uow(DbBar);
        alignDishStock(uow);
        uow.commit();
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global hotel"), QStringLiteral("ProdottiZoridInStock"));
    }
}

#include "core/startup/mainroutine.h"

namespace {
const bool startupRegistered = registerStartupStep(&StartupHooks::ProdottiZoridInStock, &ProdottiZoridInStock);
}
