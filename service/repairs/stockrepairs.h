#pragma once
// One-shot repairs of the cash desk's stock data, run by the service toolbox. Each changes every
// row its condition selects, in one unit of work, and reports whether it ran; the ones that
// change stored data ask first and do nothing on any answer but yes.
#include <QDate>
#include <QString>

// Links every bill-of-materials header and component again to a product barcode by description,
// adding the products that are missing ("Recupero bill of material").
bool recuperoDistintaBase();
// Replays every goods load, then every receipt sale, into the stock quantities and average
// costs ("Scarica venduto a Stock").
bool scaricaVendutoAStock();
// Every stock item's quantity to zero ("Azzera Quantità Prodotti").
bool azzeraQuantitaProdotti();

// The repair runs on top of a stored inventory: its number, the first day and the number of days,
// fixed in each command (by default those of the realignment).
struct InventoryReplay {
    int inventory = 8;
    QDate first = QDate(2017, 1, 2);
    int days = 32;
};
// "Allineamento prezzo Medio": every stock item to its quantity and cost in the inventory, then
// the movements of the days replayed (loads first each day), each non-load movement getting the
// average cost reached as its price. Refused when the inventory has no rows.
bool allineaPrezzoMedio(const InventoryReplay& run);
// "costo medio rigenera": the inventory rebuilt with the movements of one day, with weighted
// average costs (defaults inventory 2, 29 November 2016, one day).
bool rigeneraCostoMedio(const InventoryReplay& run);

// "Allineamento cod barre": the warehouse number in front of the barcode of the central
// warehouse's requisition return rows ("RETURN-31" in the document number); not idempotent.
int allineamentoCodiciBarre();
// Each article's VAT rate into the packaging column of the invoice loads.
int ivaInImballaggio();
// "scrivi differenze": the load and requisition headers a reference copy of DbStoricoCassa lacks,
// appended to prova.txt in the program folder. The copy: SetUp.ini [Assistenza]
// ArchivioRiferimento. The number of lines written.
int scriviDifferenze(const QString& referencePath);
QString referenceHistoryPath();
// "Prezzo 2 con ricarico": Prezzo2 = Prezzo1 × (1 + markup / 100) for every article.
bool prezzo2ConRicarico();
