// Installs what the warehouse windows use of the areas above them: the in-memory product and
// customer tables, the item card, the list print through the preview, the A4 list print and the barcode filter.
#include "core/base/errorlog.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/inventoryatdate.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "masterdata/stockledger.h"
#include "platform/apperror.h"
#include "printing/a4page.h"
#include "printing/previewloader.h"
#include "printing/printarray.h"
#include "restaurant/orders/scannedcodes.h"
#include "warehouse/warehouseneighbours.h"

namespace {

// The view is a field-by-field copy, so a caller can keep it without holding a reference into the
// in-memory table. A field added to StockProductView stays at its default until it is also
// assigned here.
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
    v.CodProdottoFornitore = r.CodProdottoFornitore;
    v.NomeReparto = r.NomeReparto;
    v.Minimo = r.Minimo;
    v.Cod = r.Cod;
    v.AliquotaIva = r.AliquotaIva;
    v.CentroProduzione = r.CentroProduzione;
    v.QuantitaConOrdini = r.QuantitaConOrdini;
    return v;
}

// Works on the shared print array, which has to be filled in a fixed order: heading and column
// rows first, then the page defaults, the body rows one by one through row 2, and the footer last.
// newPrintArray() comes first so that the job starts from its own array.
void printA4(const A4ListPrint& p) {
    newPrintArray();
    std::vector<RigaStampa>& vet = VetStampa();
    vet[0].Testo[5] = p.title;
    vet[0].Testo[6] = p.selection;
    vet[0].Testo[7] = QStringLiteral("*");
    // Slot numbering starts at 1 and k ends one past the last column. With three columns, the
    // titles take slots 1 to 3 and the asterisk goes into slot 4.
    int k = 1;
    for (const A4ListPrint::Column& c : p.columns) {
        vet[1].Testo[k] = c.title;
        vet[1].Larghezza[k] = static_cast<qint16>(c.widthMm);
        vet[1].Allineamento[k] = static_cast<qint16>(c.alignment);
        ++k;
    }
    vet[1].Testo[k] = QStringLiteral("*");
    SetStampaDefault(2, false);  // the document page: 23 rows a page
    // An error number above zero at this point ends the job before any body row or footer is
    // produced.
    if (NumeroErrore > 0) return;
    for (const QStringList& row : p.rows) {
        // Cell c goes to slot c + 1, under the title of the same column: cell 0 lands in slot 1.
        // The second condition keeps the index below kSlots, so surplus cells of a long row are
        // dropped.
        for (int c = 0; c < row.size() && c + 1 < RigaStampa::kSlots; ++c) VetStampa()[2].Testo[c + 1] = row[c];
        StampaRigaCorpo(0);
    }
    // Row 3 is written after the body loop and must be in place before the closing call.
    VetStampa()[3].Testo[3] = QStringLiteral("*");
    StampaPiedeDocumento(true, 0);
}

// Fills the same shared array as printA4, but hands over the list itself instead of printing body
// rows.
void previewList(const ListModel& list, int columns, const QString& listName, const ListPreviewRecords& r) {
    newPrintArray();
    std::vector<RigaStampa>& vet = VetStampa();
    vet[0].Testo[5] = r.title;
    vet[0].Testo[6] = r.selection;
    vet[0].Testo[7] = r.notes;
    int k = 1;
    for (const ListPreviewRecords::Column& c : r.columns) {
        vet[1].Testo[k] = c.caption;
        vet[1].Larghezza[k] = static_cast<qint16>(c.width);
        vet[1].Allineamento[k] = static_cast<qint16>(c.alignment);
        ++k;
    }
    vet[1].Testo[k] = QStringLiteral("*");
    // k starts again because the totals have their own row. With no totals, the asterisk lands in
    // slot 1.
    k = 1;
    for (const ListPreviewRecords::Total& t : r.totals) {
        vet[3].Testo[k] = t.text;
        vet[3].Allineamento[k] = static_cast<qint16>(t.alignment);
        ++k;
    }
    vet[3].Testo[k] = QStringLiteral("*");
    // kind and name are locals, so nothing the preview does to them can reach the caller's
    // listName.
    qint16 kind = 0;
    QString name = listName;
    // The print job is taken from the shared array, so this has to stay after all the assignments
    // above.
    CaricaAnteprimaStampa(list, static_cast<qint16>(columns), kind, name, PreviewCaller{QStringLiteral("Magazzino"), {}, {}, {}}, QString(), QString(),
                          PrintJob::fromPrintArray());
}

// Initialising this constant performs the registration during static initialisation, so no
// start-up code has to call it. The table lookups sit inside the lambdas and run at each call,
// which makes the answers follow the current in-memory data.
const bool installed = installWarehouseNeighbours([](WarehouseNeighbours& n) {
    n.itemCard = [](const QString& barcode, const QString& caller) { InsModProdotti(barcode, caller); };
    n.itemSaved = [] { return ProdottoSalvato; };
    n.products = [] {
        std::vector<StockProductView> out;
        const ProductTable& t = ProdottiRam();
        // Rows 1 to ubound() - 1 are used: an ubound() of 4 gives rows 1, 2 and 3, and room for
        // three. The max keeps a negative count from turning into a huge size_t.
        out.reserve(size_t(std::max(0, t.ubound() - 1)));
        for (int i = 1; i < t.ubound(); ++i) out.push_back(view(t[i]));
        return out;
    };
    // The argument is matched against IdMagazzino, while the department code only has to be above
    // zero. Names come in table order and duplicates are kept.
    n.departmentProductNames = [](qint32 idMagazzino) {
        QStringList names;
        const ProductTable& t = ProdottiRam();
        for (int i = 1; i < t.ubound(); ++i)
            if (t[i].IdMagazzino == idMagazzino && t[i].CodReparto > 0) names << t[i].Descrizione;
        return names;
    };
    n.productByBarcode = [](const QString& barcode) -> std::optional<StockProductView> {
        const int i = cercacampoprodotti(barcode, 0);
        // Products start at row 1, so zero or a negative result counts as not found.
        if (i <= 0) return std::nullopt;
        return view(ProdottiRam()[i]);
    };
    n.customerNames = &customerNamesAsShown;
    n.shownCustomerName = &shownCustomerName;
    n.storedCustomerName = &storedCustomerName;
    n.printList = [](const ListModel& list, const QString& title, const QString& subtitle, int columns, int t1, int t2,
                     int t3) {
        // StampaLista gets local copies of the texts and a local code, and whatever it leaves in
        // them is dropped on return.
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
    // Accepts the same rows that products lists, so row 0 and row ubound() give no value.
    n.productAt = [](int i) -> std::optional<StockProductView> {
        const ProductTable& t = ProdottiRam();
        if (i < 1 || i >= t.ubound()) return std::nullopt;
        return view(t[i]);
    };
    // Gives the raw search result, so the caller has to test for a value above zero before using
    // it as a row.
    n.productIndex = [](const QString& barcode) { return cercacampoprodotti(barcode, 0); };
    n.inventoryTotal = [](int i) -> std::optional<StockInventoryTotal> {
        const std::vector<RecordTotaleProdotto>& v = VettoreTotaliProdotti();
        // Totals are accepted from index 0, unlike products, which begin at 1.
        if (i < 0 || i >= int(v.size())) return std::nullopt;
        const RecordTotaleProdotto& e = v[size_t(i)];
        return StockInventoryTotal{e.Quantita, e.Costo, e.PrezzoVendita, e.UnitaMisura, e.IdMagazzino};
    };
    n.departments = [] {
        std::vector<StockDepartment> out;
        // Every department is passed on, the first element included.
        for (const RecordRepartoRam& r : RepartiRam()) out.push_back({r.Cod, r.Descrizione, r.Iva});
        return out;
    };
    n.previewList = &previewList;
    n.reloadProducts = [] { CaricaMagazzinoRAM(); };
    n.computeStockAtDate = [](const QDate& date, bool forward) {
        if (forward) CaricaInventarioMagazzino(date);
        else CaricaInventarioMagazzinoDesc(date);
    };
    n.clearInventoryTotals = [] { AzzeraVettoreTotaliProdotti(); };
    // Writing outside the vector throws error 9, whereas inventoryTotal answers the same index
    // with no value. The vector is never grown here.
    n.setInventoryTotal = [](int i, const StockInventoryTotal& t) {
        std::vector<RecordTotaleProdotto>& v = VettoreTotaliProdotti();
        if (i < 0 || i >= int(v.size())) throw AppError(9, QStringLiteral("Subscript out of range"));
        RecordTotaleProdotto& e = v[size_t(i)];
        e.IdMagazzino = t.IdMagazzino;
        e.Quantita = t.Quantita;
        e.Costo = t.Costo;
        e.PrezzoVendita = t.PrezzoVendita;
        // An empty unit of measure leaves the stored one in place; the other fields are
        // overwritten even when they are zero.
        if (!t.UnitaMisura.isEmpty()) e.UnitaMisura = t.UnitaMisura;
    };
    n.setItemFilter = [](std::function<bool(int)> filter) { setStockFilter(std::move(filter)); };
    // The ledger lives for this one call and works in the caller's unit of work, which is not
    // committed here. Mind the argument order: CopiaProdottoMagazzino takes the target before the
    // cost and the source last.
    n.copyStockItem = [](platform::UnitOfWork& uow, int index, qint32 target, platform::Currency cost, qint32 source) {
        StockLedger ledger(uow);
        ledger.CopiaProdottoMagazzino(index, target, 0, cost, source);
    };
});

}  // namespace
