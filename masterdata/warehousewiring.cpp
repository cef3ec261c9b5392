// Installs what the warehouse windows use of the areas above them: the in-memory product and
// customer tables, the item card, the list print through the preview, the A4 list print and the barcode filter.
#include "core/base/errorlog.h"
#include "masterdata/customers.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "printing/a4page.h"
#include "printing/previewloader.h"
#include "printing/printarray.h"
#include "restaurant/orders/scannedcodes.h"
#include "warehouse/warehouseneighbours.h"

namespace {

StockProductView view(const RecordProdottoRam& r) {
    StockProductView v;
    v.IdMagazzino = r.IdMagazzino;
    v.CodMateriale = r.CodMateriale;
    v.BarCode = r.BarCode;
    v.Descrizione = r.Descrizione;
    v.Genere = r.Genere;
    v.Quantita = r.Quantita;
    v.Costo = r.Costo;
    v.Prezzo1 = r.Prezzo1;
    v.UnitaMisura = r.UnitaMisura;
    v.CodCliFor = r.CodCliFor;
    v.Fornitore = r.Fornitore;
    v.CodReparto = r.CodReparto;
    v.Taglia = r.Taglia;
    v.Colore = r.Colore;
    v.TipoMateriale = r.TipoMateriale;
    return v;
}

void printA4(const A4ListPrint& p) {
    newPrintArray();
    std::vector<RigaStampa>& vet = VetStampa();
    vet[0].Testo[5] = p.title;
    vet[0].Testo[6] = p.selection;
    vet[0].Testo[7] = QStringLiteral("*");
    int k = 1;
    for (const A4ListPrint::Column& c : p.columns) {
        vet[1].Testo[k] = c.title;
        vet[1].Larghezza[k] = static_cast<qint16>(c.widthMm);
        vet[1].Allineamento[k] = static_cast<qint16>(c.alignment);
        ++k;
    }
    vet[1].Testo[k] = QStringLiteral("*");
    SetStampaDefault(0, false, true);
    if (NumeroErrore > 0) return;
    for (const QStringList& row : p.rows) {
        for (int c = 0; c < row.size() && c + 1 < RigaStampa::kSlots; ++c) VetStampa()[2].Testo[c + 1] = row[c];
        StampaRigaCorpo(0);
    }
    VetStampa()[3].Testo[3] = QStringLiteral("*");
    StampaPiedeDocumento(true, 0);
}

const bool installed = installWarehouseNeighbours([](WarehouseNeighbours& n) {
    n.itemCard = [](const QString& barcode, const QString& caller) { InsModProdotti(barcode, caller); };
    n.products = [] {
        std::vector<StockProductView> out;
        const ProductTable& t = ProdottiRam();
        for (int i = 1; i < t.ubound(); ++i) out.push_back(view(t[i]));
        return out;
    };
    n.productByBarcode = [](const QString& barcode) -> std::optional<StockProductView> {
        const int i = cercacampoprodotti(barcode, 0);
        if (i <= 0) return std::nullopt;
        return view(ProdottiRam()[i]);
    };
    n.customerNames = &customerNamesInMemory;
    n.printList = [](const ListModel& list, const QString& title, const QString& subtitle, int columns, int t1, int t2,
                     int t3) {
        QString a = title, b = subtitle;
        qint32 code = 0;
        StampaLista(list, a, b, static_cast<qint16>(columns), static_cast<qint16>(t1), static_cast<qint16>(t2),
                    static_cast<qint16>(t3), QString(), code);
    };
    n.printA4 = &printA4;
    n.filterBarcode = [](const QString& scanned) {
        QString code = scanned;
        return FiltroBarCode(code);
    };
});

}  // namespace
