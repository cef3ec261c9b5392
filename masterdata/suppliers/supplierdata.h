#pragma once
// The supplier register's data steps: list rows from the in-memory suppliers, the card's checks,
// its save over Fornitori and IdentificativoFornitore as one unit (the in-memory table brought up
// to date once it has committed), deletion by code as one unit, the packaging types of a supplier
// (TipologieImballo), the payment forms and the products that name a supplier.
#include "core/base/listmodel.h"
#include "masterdata/suppliers.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The supplier list LstForn: 14 columns, the row's text the supplier code; column 6 "Note" holds
// the supplier's notes.
void defineSupplierColumns(ListModel& list);
ListItem supplierRow(const RecordFornitoreRam& r);
// Every in-memory supplier from entry 1 to the one before the spare ("Multi fornitore" included);
// names receives " " then each name. Returns the suppliers listed (the several-suppliers entry
// not counted).
int fillSupplierList(ListModel& list, QStringList& names);
// The suppliers a list shows, the several-suppliers entry not counted.
int listedSuppliers(const ListModel& list);

// The card as the save reads it.
struct SupplierCard {
    QString codice = QStringLiteral("0");  // TxtCodFornitore
    QString descrizione, indirizzo, citta, cap, telefono, codFisc, pIva, desc2, ind2, cap2, citta2, fax, cellulare,
        modPagamento, mail, sito, referente, note;
    bool preferito = false;
};
SupplierCard cardOf(const RecordFornitoreRam& r);

// The checks before a save, in order: name, address, city, a double quote in the name. Empty
// message when the card may be saved; field is the box to focus.
struct SupplierCheck {
    QString message, title, field;
    int style = 48;
};
SupplierCheck checkSupplierCard(const SupplierCard& card, const QString& programTitle);

// The several-suppliers entry of the in-memory table (code -1) stands for no stored supplier: it
// is never saved nor deleted.
constexpr qint32 kMultiSupplierCode = -1;

struct SupplierSaveResult {
    bool isNew = false;
    qint32 code = 0;
};
// Writes the card in one unit: editing, the Fornitori row with the card's code and its first
// contact row (added when missing); otherwise a new Fornitori row whose code is taken from the
// program counter (never a code given before) and its contact row. Once committed, the record
// goes into the in-memory table (sorted by name). Throws AppError with nothing written and the
// memory unchanged; AppError 5 for the several-suppliers entry.
SupplierSaveResult saveSupplierCard(const SupplierCard& card, bool editing);

// Deletes the suppliers' Fornitori rows as one unit (their IdentificativoFornitore rows stay)
// and, once committed, their in-memory records; the several-suppliers entry is skipped. Returns how many
// suppliers were deleted. A failure throws and deletes none.
int deleteSuppliers(const std::vector<qint32>& codes);

// Key filters of the card's boxes: the character to let through, 0 to drop it.
int filterDigitKey(int key);  // txtPIVA, txtCap2: digits only, Backspace dropped too

// The payment forms by name, then " " for none.
QStringList supplierPaymentForms();

// ---- packaging types ------------------------------------------------------------------------

struct PackagingType {
    QString supplierName;  // TxtDescrizione
    QString supplierCode;  // TxtCodFornitore
    QString type, unit, baseQuantity, parcels, category;
    bool manualParcels = false;
};
// ListTipiImballo: 6 columns, the type name as the row's text.
void definePackagingColumns(ListModel& list);
void fillPackagingList(ListModel& list, const QString& supplierCode);
// The stored type of that supplier name and type name (case ignored); nothing when none.
std::optional<PackagingType> storedPackaging(const QString& supplierName, const QString& type);

struct PackagingSave {
    QString refusal;    // the message; empty when saved
    bool close = false; // the panel closes (saved, or no supplier)
    QString unit;       // the unit as stored ("Kg", "Pz", "Lt")
};
// The checks (supplier name, base quantity, unit; parcels not a number become 1) and the write:
// the first row with that supplier name and type name (case ignored) is updated, else one added.
PackagingSave savePackaging(const PackagingType& p);
// Deletes every row with that supplier name and type name (case ignored); returns the rows deleted.
int deletePackaging(const QString& supplierName, const QString& type);

// ---- products ---------------------------------------------------------------------------------

// ListProdotti: 7 columns; the in-memory products whose supplier name is the supplier's name,
// exactly (case counts), in table order.
void defineSupplierProductColumns(ListModel& list);
void fillSupplierProducts(ListModel& list, qint32 supplierCode);
