#pragma once
// The business steps of the stock item card, shared by both layouts (layout1024 false is the
// 800x600 card): the field checks, the save of the item's Prodotti and Magazzino rows with its
// in-memory record, the VAT toggles of the amounts, the key filter of the numeric fields, the
// barcode's Enter and the step to a neighbouring item. The windows read their fields into
// ItemCardValues, call these and write the results back.
#include <QString>
#include <functional>
#include <optional>

struct ItemCardValues {
    bool layout1024 = true;
    QString CodiceBarre, Descrizione, Reparto;
    QString AliquotaIva, AliquotaIvaOld;  // 1024x768: the VAT field and the rate at opening
    QString Qta, Costo, Prezzo1, Prezzo2, Min, Um;
    QString Genere, Fornitore, CodProdottoFornitore, Taglia, Colore, Materiale;
    QString CentroStampa, NomeFile, Magazzino;  // Magazzino: warehouse name (1024x768)
    bool InVendita = true;
    bool CostoConIva = true, Prezzo1ConIva = true, Prezzo2ConIva = true;  // the "Con IVA" boxes
    bool TaglieColori = true;  // 800x600: sizes and colours in use
};

struct ItemCardCheck {
    bool ok = false;
    QString focus;              // the control the check puts the focus on
    bool quoteRefused = false;  // "Carattere non ammesso" to be shown
};
// The stored form of a unit of the 1024x768 card's list typed or chosen in the station's language
// ("Pcs" is stored "Pz"); any other unit as it is.
QString unitKeyword(const QString& unit);
// ControlloCampi of the layout: may correct the minimum, the unit and (800x600) the quantity,
// cost and second price. A department name that matches no department is refused.
ItemCardCheck checkItemCard(ItemCardValues& v);

struct ItemCardSaved {
    bool saved = false;
    QString barcode;         // as written (cleaned, cut for a game item or generated)
    QString idMagazzino;     // 1024x768: the warehouse id written
    bool gameItem = false;   // a game product was stored: the game list is stale
    int index = 0;           // ProdottiRam index of the item
};
// SalvaDatiMateriale: writes both rows in one unit of work and, after the commit, the item's
// in-memory record (an existing record only when its own barcode matches; otherwise a new one)
// and the remembered entries. A failure is logged and changes nothing.
ItemCardSaved saveItemCard(ItemCardValues& v);

// The VAT rate the item is stored under: the VAT field's rate when the 1024x768 card stores one of
// its own, else the department's; nothing when the department is unknown.
std::optional<double> effectiveVatRate(const ItemCardValues& v);
// The department of that name (case ignored) in the in-memory table; -1 when none.
int departmentIndex(const QString& name);

// A click on a VAT box: the amount converted to the target side at the rate (a fraction, the text
// of TxtIva); a text that is no number becomes "0"; a rate of 0 or less leaves the amount.
// costOf1024: the cost of the 1024x768 card, read without thousands points.
QString toggleVatAmount(const QString& amount, const QString& rateText, bool toVatIncluded, bool costOf1024);

// The 800x600 key filter of TxtCosto, TxtMin, TxtQta: the key to insert (a point becomes a comma),
// nothing when discarded. Backspace is code 8.
std::optional<QChar> filterNumericKey(const QString& text, QChar key);

// Enter in the barcode field: a 13-character code that begins with "0" loses that zero.
QString barcodeOnEnter(const QString& text);

// The barcode of the item before or after the one shown, or nothing when the card stays. Walks
// the stock list (its barcodes in the order shown) when the tag is "MagazzinoModifica", the
// product table otherwise (find: index of a barcode, 0 none; barcodeAt: barcode of a record;
// ubound: the table's upper bound, whose last record is the spare).
std::optional<QString> neighbourBarcode(const QString& barcode, const QString& tag, bool forward,
                                        const std::function<QStringList()>& stockBarcodes,
                                        const std::function<int(const QString&)>& find,
                                        const std::function<QString(int)>& barcodeAt, int ubound);
