#pragma once
// The stock item card: the one way the program opens it (InsModProdotti), for a new item or with
// the data of an existing one, and the card's role. The windows AggiungiMateriale (1024x768) and
// AggiungiMateriale800x600 are in itemcardwindow.h; the products come from ProdottiRam through
// itemCardServices() (tests replace single services).
#include "core/base/listmodel.h"
#include "masterdata/products.h"

#include <QString>
#include <functional>

class Form;

// The card window of one layout: its controls by their names (TxtDescrizione, CmbReparto, ...)
// and its clearing.
class ItemCard {
public:
    virtual ~ItemCard() = default;
    virtual Form& window() = 0;
    // 0 nothing; 1 clears and presets the remembered entries; any other mode clears and blanks them.
    virtual void PulisciCampiProdotto(int mode) = 0;
};

// Entries remembered from the last item saved by a card of either layout (the main window's load
// sets them to " " and the unit to "PZ"); clear mode 1 presets them.
struct ItemCardMemory {
    QString RepartoMemo, UnitaMemo, GenereMemo, FornitoreMemo, TagliaMemo, ColoreMemo, MaterialeMemo;
};
ItemCardMemory& itemCardMemory();

// Program-wide flags of the card: unconfirmed changes on the open card; the 1024x768 card
// confirmed an item since it was loaded.
extern bool MaterialeModificato;
extern bool ProdottoSalvato;

// What the card shows of a product: its record of the in-memory product table.
using ItemCardProduct = RecordProdottoRam;

struct ItemCardServices {
    // The card of the layout, loaded; the real card windows by default.
    std::function<ItemCard&(bool layout1024)> card;
    // Index of the product of a barcode (case ignored, key untrimmed, then the linked barcodes);
    // 0 when none or the key is blank.
    std::function<int(const QString& barcode)> findBarcode;
    std::function<int()> productUbound;              // upper bound of the product table
    std::function<ItemCardProduct(int index)> product;  // entry 0 holds no product
    // The stock window's list ListMagazzino (sub-item 1 barcode, sub-item 2 description),
    // loading that window hidden when needed.
    std::function<const ListModel&()> stockList;
};
ItemCardServices& itemCardServices();
void resetItemCardServices();

// Opens the card for the barcode (a new item when it is unknown) for the calling module; returns
// when the modal card closes, at once when the card was already shown.
void InsModProdotti(const QString& CodBar, const QString& NomeModuloChiamante);
void InsModProdotti800x600(const QString& CodBar, const QString& NomeModuloChiamante);

// 1-based row of the stock list whose barcode is exactly barcode; 0 when none.
int CercaIndiceListaMagazzino(const QString& barcode);

// The card's control of that name; throws AppError (method or data member not found) when it
// has none.
QWidget* cardControl(const Form& card, const char* name);

// Sets the text of a list of the card. A list refuses a text that is not one of its entries: a
// blank text adds one " " entry and keeps the list's text; any other text is added, and selected
// while refusals (counted across the call) stay at most 5. Other lists throw on a refusal.
void setCardListText(QWidget* list, const QString& text, int& refusals, bool refusalHandled);
