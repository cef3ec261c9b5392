/*
 * Fills the in-memory lists and the test databases with matching records, so that a test starts
 * from one known state. Building the site does the seeding in order: products go into the shared
 * list first, and the stock rows are then copied from it. The static helpers write to or read from
 * the same global lists and databases, so they need a live site. The free functions build a load's
 * header and find a row in a list.
 */
#pragma once
// The site of the goods-receipt tests: four products (one in warehouse 5), two departments, the
// supplier L'Orto (4), the customer Rossi (9), the central and bar warehouses, stock items for
// A1, V1 and P1 and two VAT rates, on 1 March 2024 at 9:15.
#include "restaurantsite.h"
#include "uifixture.h"

#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "trade/goodsreceipt/loadstore.h"

#include "platform/scanner.h"

#include <QDateTime>
#include <QDir>

using namespace goodsreceipt;
using platform::Currency;

namespace receipttest {

struct ReceiptSiteBase : UiFixture {
    // The archive's scanner: the given device, reading on its own, the archive's folder made.
    void scanWith(platform::FakeScanner& scanner) {
        // The address is kept, not a copy, so the caller's scanner has to outlive its use.
        platform::setScanner(&scanner);
        QDir().mkpath(path("Files"));
        setIni("SetUp.ini", "Scanner", "LetturaAutomatica", "Vero");
        setIni("SetUp.ini", "Scanner", "SelezionaScanner", "Falso");
    }
    ReceiptSiteBase() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        clock().set(QDateTime(QDate(2024, 3, 1), QTime(9, 15, 0)));
        ProdottiRam().clear();
        product("A1", "ACQUA", "Bevande", 0, "2", 22, "Pz", 10);
        // The lower-case department gives the same code as "Bevande", because depCode lowers the
        // name first; NomeReparto keeps the spelling given here.
        product("V1", "VINO", "bevande", 0, "5", 10, "LT", -2);
        product("05A1", "5-ACQUA", "Bevande", 5, "2", 22, "Pz", 3);
        product("P1", "PANE", "Forno", 0, "1", 4, "KG", 0);
        RepartiRam() = {dep("Bevande"), dep("Forno"), RecordRepartoRam{}};
        RecordFornitoreRam acme;
        acme.Codice = 4;
        acme.Descrizione = "L'Orto";
        // The supplier sits at index 1 between two blank records, as the customer does below; the
        // departments have a blank only at the end.
        VettoreFornitori() = {RecordFornitoreRam{}, acme, RecordFornitoreRam{}};
        RecordClienteRam rossi;
        rossi.CodiceCliente = 9;
        rossi.Ragione_Sociale = "Rossi";
        ClientiRam() = {RecordClienteRam{}, rossi, RecordClienteRam{}};
        DbPuntoCassa.exec("DELETE FROM UbicazioneMagazzini");
        DbPuntoCassa.exec("INSERT INTO UbicazioneMagazzini (IdMagazzino, NomeMagazzino) VALUES (0, 'Centrale'), (5, 'Bar')");
        // Quantity and cost come from the product list, so this has to follow the product() calls:
        // V1 enters stock at -2. 05A1 gets no stock row.
        for (const char* bc : {"A1", "V1", "P1"})
            DbBar.exec("INSERT INTO Magazzino (BarCode, IdMagazzino, Quantità, Costo) VALUES (?, 0, ?, ?)",
                       {bc, ProdottiRam()[ProdottiRam().findBarcode(bc)].Quantita, ProdottiRam()[ProdottiRam().findBarcode(bc)].Costo.toDouble()});
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Costo) VALUES ('A1', 2)");
        DbStoricoCassa.exec("DELETE FROM TabellaCodiciIva");
        // P1's rate of 4 has no row here.
        DbStoricoCassa.exec("INSERT INTO TabellaCodiciIva (AliquotaIVA, RepartoMisuratore) VALUES (10, 2), (22, 1)");
        station().layout1024 = true;
    }
    // A department's code follows from its name (in any case), so that a product names its department.
    static qint16 depCode(const QString& name) { return static_cast<qint16>(qHash(name.toLower()) % 30000 + 1); }
    static RecordRepartoRam dep(const QString& name) {
        RecordRepartoRam d;
        d.Cod = depCode(name);
        d.Descrizione = name;
        return d;
    }
    static void product(const QString& bc, const QString& d, const QString& depName, int wh, const char* cost, double vat, const QString& um,
                        double qty) {
        RecordProdottoRam p;
        p.BarCode = bc;
        p.Descrizione = d;
        p.CodReparto = depCode(depName);
        p.NomeReparto = depName;
        p.InVendita = true;
        p.IdMagazzino = wh;
        p.Costo = Currency::fromText(cost);
        p.Prezzo1 = Currency::fromText("3");
        p.AliquotaIva = vat;
        p.UnitaMisura = um;
        p.Quantita = qty;
        p.Fornitore = "Vecchio";
        // Taken before the append, so the code depends on how many products are already listed.
        p.Cod = 100 + ProdottiRam().ubound();
        ProdottiRam().append(p);
    }
    // Doesn't filter by warehouse or add rows up, so it suits barcodes with a single stock row.
    static double stock(const QString& bc) {
        return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {bc}).toDouble();
    }
    static int count(platform::Database& db, const QString& table) {
        // A table name can't be a bound parameter, so it is spliced into the text: pass only fixed
        // names.
        return db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
};

// The header of a load of the supplier L'Orto into the central warehouse on 1 March 2024.
inline LoadHeader header(int kind, const QString& number, const QString& supplier = "L'Orto") {
    LoadHeader h;
    h.kind = kind;
    h.number = number;
    h.date = QDate(2024, 3, 1);
    h.supplierText = supplier;
    // Has to match a name the site puts in UbicazioneMagazzini.
    h.warehouseName = "Centrale";
    return h;
}

// Rows and columns count from 1 but cells from 0, so column 2 reads cell(1). The first match wins,
// and 0 means no row has the text.
inline int listRowOf(const ListModel& m, const QString& text, int column) {
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).cell(column - 1) == text) return i;
    return 0;
}

}  // namespace receipttest

using receipttest::ReceiptSiteBase;
using receipttest::header;
using receipttest::listRowOf;
