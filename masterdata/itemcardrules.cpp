/*
 * Checks a stock item card's values, stores them and finds the item next to it in a list.
 * checkItemCard corrects or refuses the values in place, and saveItemCard is then given the same
 * struct. The save settles department and VAT rate first, because the stored amounts depend on
 * them, writes both rows in one unit of work, and touches the shared product table and the
 * remembered entries only after the commit. Its exceptions end in its own catch, so a caller
 * learns of a failure from the result. The remaining functions are text and position rules that
 * keep no state.
 */
#include "masterdata/itemcardrules.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "masterdata/departments.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "warehouse/stockitems.h"
#include "warehouse/warehouses.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cmath>

namespace {

// The procedure name under which the save's errors are logged, for both layouts.
constexpr const char* kSave = "SalvaDatiMateriale";

QString cardName(bool layout1024) {
    return layout1024 ? QStringLiteral("AggiungiMateriale") : QStringLiteral("AggiungiMateriale800x600");
}

// Two decimals, halves to the even digit.

double plainNumber(const QString& text) {
    // A text that is no number counts as 0, so an empty minimum is stored as 0.
    return isRegionalNumber(text) ? readRegionalNumber(text) : 0;
}

// The zero fallback serves the 800x600 card.
platform::Currency cardAmountOrZero(const QString& text) { return isRegionalNumber(text) ? amountFromText(text) : platform::Currency(); }

// The amounts in their stored form: the cost without VAT, both prices with it.
struct Amounts {
    platform::Currency costo, prezzo1, prezzo2;
};

// The factor is 1 plus the rate over 100. At 22% it is 1.22: a cost of 12.20 typed with VAT is
// stored as 10.00, and a price of 10.00 typed net is stored as 12.20.
Amounts amountsOf(const ItemCardValues& v, double factor) {
    Amounts a;
    platform::Currency cost, p1, p2;
    if (v.layout1024) {
        // No fallback is needed on this layout: checkItemCard refuses the card when one of these
        // three texts is no number.
        cost = amountFromText(v.Costo);
        p1 = amountFromText(FormattaEuro(v.Prezzo1, false));
        p2 = amountFromText(FormattaEuro(v.Prezzo2, false));
    } else {
        cost = cardAmountOrZero(FormattaEuro(v.Costo, false));
        p1 = cardAmountOrZero(FormattaEuro(v.Prezzo1, false));
        p2 = cardAmountOrZero(FormattaEuro(v.Prezzo2, false));
    }
    // The cost is stored without VAT, the one form the goods receipt, the supplier orders and the
    // stock's value read: a cost typed with VAT has it taken out.
    a.costo = v.CostoConIva ? centsHalfEven(cost / factor) : cost;
    // Prices go the opposite way to the cost: VAT is added to a net price. One typed with VAT is
    // rounded to cents on the 1024x768 card and stored as read on the other.
    const auto price = [&](platform::Currency p, bool withVat) {
        if (!withVat) return centsHalfEven(p * factor);
        return v.layout1024 ? centsHalfEven(p) : p;
    };
    a.prezzo1 = price(p1, v.Prezzo1ConIva);
    a.prezzo2 = price(p2, v.Prezzo2ConIva);
    return a;
}

// The card leaves the item's rate as it is: the 800x600 card has no rate of its own, and the
// 1024x768 card's VAT field is as it was opened. An existing item then keeps its stored
// PrezzoAttivo (its own rate, or 1 for its department's); a new one takes 1.
bool keepsStoredRate(const ItemCardValues& v) { return !v.layout1024 || v.AliquotaIva == v.AliquotaIvaOld; }

// PrezzoAttivo the card sets: 1 while it keeps the stored rate, else the VAT field as a whole
// number; nothing when the field is no number (the stored value is kept).
std::optional<qint16> ownRate(const ItemCardValues& v) {
    // 1 is a marker meaning "the department's rate", not a percentage to work with.
    if (keepsStoredRate(v)) return qint16(1);
    // saveItemCard logs this case and goes on with the rate already stored.
    if (!isRegionalNumber(v.AliquotaIva)) return std::nullopt;
    // The rate is stored as a whole number, halves going to the even one in the default rounding
    // mode: 22.5 becomes 22.
    return static_cast<qint16>(std::nearbyint(readRegionalNumber(v.AliquotaIva)));
}

}  // namespace

// Returns a position in RepartiRam(), not the department's Cod, so use it before that table
// changes. The first match wins; the name given is trimmed, the table's names are not.
int departmentIndex(const QString& name) {
    const QString key = name.trimmed();
    // A blank name, such as the lists' first entry " ", is no department.
    if (key.isEmpty()) return -1;
    const auto& deps = RepartiRam();
    for (int i = 0; i < static_cast<int>(deps.size()); ++i)
        if (!deps[i].Descrizione.isEmpty() && deps[i].Descrizione.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The window turns this into the fraction its VAT boxes convert with. A VAT field changed from 22
// to 10 gives 10.
std::optional<double> effectiveVatRate(const ItemCardValues& v) {
    const int dep = departmentIndex(v.Reparto);
    if (dep < 0) return std::nullopt;
    const std::optional<qint16> own = ownRate(v);
    // Both the marker 1 and a field that is no number fall through to the department's rate.
    if (own && *own != 1) return *own;
    return RepartiRam()[static_cast<size_t>(dep)].Iva;
}

// The case typed is carried over: where "Pz" is shown as "Pcs", "Pcs" gives "Pz" and "PCS" gives
// "PZ".
QString unitKeyword(const QString& unit) {
    // The 1024x768 card's own units, listed (and remembered for the next card) in the station's language.
    for (const char* k : {"Pz", "Kg", "Gr", "Lt", "Cm"}) {
        const QString keyword = QString::fromLatin1(k), shown = Traduci(keyword);
        // Where the translation equals the keyword there is nothing to turn back, and the unit is
        // returned as typed.
        if (shown.compare(keyword, Qt::CaseInsensitive) != 0 && unit.compare(shown, Qt::CaseInsensitive) == 0)
            return unit == unit.toUpper() ? keyword.toUpper() : keyword;
    }
    return unit;
}

// Stops at the first field that fails. In both layouts the corrections come after the last
// refusal, so a refused card's values are returned as they came in.
ItemCardCheck checkItemCard(ItemCardValues& v) {
    ItemCardCheck r;
    // Leaves ok false and names the control the window should focus.
    const auto refuse = [&](const char* focus) {
        r.focus = QString::fromLatin1(focus);
        return r;
    };
    const auto numeric = [](const QString& t) { return isRegionalNumber(t); };
    if (v.Descrizione.trimmed().isEmpty()) return refuse("TxtDescrizione");
    if (v.layout1024) {
        if (v.Descrizione.contains('"')) {
            r.quoteRefused = true;
            return refuse("TxtDescrizione");
        }
        // These four must be numbers here, as the save reads this layout's amounts with no
        // fallback.
        if (!numeric(v.Qta)) return refuse("TxtQta");
        if (!numeric(v.Costo)) return refuse("TxtCosto");
        if (!numeric(v.Prezzo1)) return refuse("TxtPrezzo1");
        if (!numeric(v.Prezzo2)) return refuse("TxtPrezzo2");
        // The department supplies the code and the VAT rate that are stored; saveItemCard throws
        // without one.
        if (departmentIndex(v.Reparto) < 0) return refuse("CmbReparto");
        if (!numeric(v.Min)) v.Min = "0";
        // The default is the shown unit in capitals, which unitKeyword later turns into the stored
        // keyword in capitals.
        if (v.Um.trimmed().isEmpty()) v.Um = Traduci("Pz").toUpper();
    } else {
        // This layout insists only on description, department and first price; the other numbers
        // become "0".
        if (departmentIndex(v.Reparto) < 0) return refuse("CmbReparto");
        if (!numeric(v.Prezzo1)) return refuse("TxtPrezzo1");
        if (!numeric(v.Qta)) v.Qta = "0";
        if (!numeric(v.Min)) v.Min = "0";
        if (v.Um.trimmed().isEmpty()) v.Um = "Pz";
        if (!numeric(v.Costo)) v.Costo = "0";
        if (!numeric(v.Prezzo2)) v.Prezzo2 = "0";
    }
    r.ok = true;
    return r;
}

// Also writes back into v: the trimmed description and, once saved, the barcode actually stored.
ItemCardSaved saveItemCard(ItemCardValues& v) {
    ItemCardSaved out;
    const QString obj = cardName(v.layout1024);
    try {
        // Clean-up.
        QString bar = v.CodiceBarre;
        if (v.layout1024) bar.remove('\'').remove('"');
        bar = bar.trimmed();
        v.Descrizione = v.Descrizione.trimmed();
        const int dep = departmentIndex(v.Reparto);
        // Caught at the end of this function: the error is logged and nothing is written.
        if (dep < 0) throw AppError(3021, "No department named " + v.Reparto);
        // A copy, so the save works with one state of the department throughout.
        const RecordRepartoRam department = RepartiRam()[static_cast<size_t>(dep)];
        // Game items keep the first four characters of a barcode that begins with a number.
        if (v.Genere.left(5).toUpper() == QLatin1String("GIOCO") && leadingNumber(bar) > 0) {
            // "123456" becomes "1234". The cut comes before the lookup, so the short code is the
            // one searched and stored.
            bar = bar.left(4);
            out.gameItem = true;
        }
        const bool keepRate = keepsStoredRate(v);
        const std::optional<qint16> own = ownRate(v);
        // Only logged: the save goes on and keeps the stored PrezzoAttivo.
        if (!own) TracciaErrore(AppError(13, "Type mismatch: TxtAliquotaIva"), obj, kSave);
        Amounts amounts;
        std::optional<double> itemRate;  // the item's own rate as it is stored from now on; none: its department's
        const double quantity = v.layout1024 ? FormattaNumero(v.Qta, false) : plainNumber(v.Qta);
        const double minimum = plainNumber(v.Min);
        // Either card may hold a unit in the station's language: the 800x600 one is preset with the
        // unit the last save remembered, as shown.
        const QString unit = unitKeyword(v.Um.trimmed());

        // Warehouse and production centre, read before the unit takes its lock.
        qint16 idMagazzino = 0;
        // The 800x600 card has no warehouse; its 0 is not written to an existing row.
        if (v.layout1024) idMagazzino = CercaNomeMagazzino(v.Magazzino);
        const CentrePrinter printer = centrePrinter(v.CentroStampa);
        const qint16 codPv = printer.portaVirtuale;

        // Stays null for a new item or an empty column.
        QVariant storedOwnRate;
        qint32 cod = 0;
        QString codMateriale;
        {
            // Leaving this block by an exception skips the commit and the in-memory update that
            // follows it.
            platform::UnitOfWork uow(DbBar);
            bool exists = false;
            QVariant dataOrdine;
            // Without a barcode there is nothing to look up, and the item is new.
            if (!bar.isEmpty()) {
                QSqlQuery q = uow.query("SELECT Cod, DataOrdine, PrezzoAttivo FROM Prodotti WHERE BarCodeField = ?", {bar});
                if (q.next()) {
                    exists = true;
                    cod = q.value(0).toInt();
                    dataOrdine = q.value(1);
                    storedOwnRate = q.value(2);
                }
            }
            QVariant prezzoAttivo = own ? QVariant(*own) : storedOwnRate;
            // An existing item keeps its stored value; a new one, or one whose column is null,
            // gets the marker 1.
            if (keepRate) prezzoAttivo = exists && !storedOwnRate.isNull() ? storedOwnRate : QVariant(qint16(1));
            if (!prezzoAttivo.isNull() && prezzoAttivo.toDouble() != 1) itemRate = prezzoAttivo.toDouble();
            // Worked out only here because the rate may come from the row just read: an own rate
            // of 10 gives 1.10, else a department at 22 gives 1.22.
            amounts = amountsOf(v, 1 + itemRate.value_or(department.Iva) / 100);
            const QString today = platform::now().date().startOfDay().toString("yyyy-MM-dd HH:mm:ss");
            if (!exists) {
                cod = static_cast<qint32>(platform::nextKey(uow, QStringLiteral("Prodotti"), QStringLiteral("Cod")));
                // The key padded to eight digits: Cod 57 gives "00000057". It must exist before
                // the insert, since the later statements find the rows by barcode.
                if (bar.isEmpty()) bar = QStringLiteral("%1").arg(cod, 8, 10, QLatin1Char('0'));
                uow.exec("INSERT INTO Prodotti (Cod, BarCodeField, numordine, DataOrdine) VALUES (?, ?, ?, ?)",
                         {cod, bar, 0, today});
            } else if (dataOrdine.isNull() || dataOrdine.toString().trimmed().isEmpty()) {
                // Only a missing date is filled in; an existing one stays.
                uow.exec("UPDATE Prodotti SET DataOrdine = ?, numordine = ? WHERE BarCodeField = ?", {today, 0, bar});
            }
            // The insert wrote just the key fields, so this one statement fills new and existing
            // rows alike. StampaBarCode holds the opposite of InVendita.
            uow.exec("UPDATE Prodotti SET Descrizione = ?, CodReparto = ?, Costo = ?, Prezzo1 = ?, Prezzo2 = ?, "
                     "PrezzoAttivo = ?, Icona = ?, StampaBarCode = ? WHERE BarCodeField = ?",
                     {v.Descrizione, department.Cod, QVariant::fromValue(amounts.costo), QVariant::fromValue(amounts.prezzo1), QVariant::fromValue(amounts.prezzo2), prezzoAttivo,
                      v.NomeFile, !v.InVendita, bar});

            QSqlQuery m = uow.query("SELECT CodMateriale FROM Magazzino WHERE BarCode = ?", {bar});
            const bool stockExists = m.next();
            // An existing stock row keeps its material code.
            codMateriale = stockExists ? m.value(0).toString().trimmed() : nextMaterialCode(uow);
            // Lets go of the finished read before the writes to the same table.
            m = QSqlQuery();
            // A new stock row starts in the main warehouse (0), as its in-memory record does.
            if (!stockExists) uow.exec("INSERT INTO Magazzino (BarCode, CodMateriale, IdMagazzino) VALUES (?, ?, 0)", {bar, codMateriale});
            const bool sizes = v.layout1024 || v.TaglieColori;
            // Eliminato = 0 brings back a stock row that was marked as deleted.
            uow.exec("UPDATE Magazzino SET Descrizione = ?, Costo = ?, \"Quantità\" = ?, Eliminato = 0, CodMateriale = ?, "
                     "UnitaMisura = ?, Minimo = ?, Genere = ?, Fornitore = ?, CodProdottoFornitore = ?, TipoMateriale = ?, "
                     "CodPv = ? WHERE BarCode = ?",
                     {v.Descrizione, QVariant::fromValue(amounts.costo), quantity, codMateriale, unit,
                      minimum, v.Genere, v.Fornitore, v.CodProdottoFornitore, v.Materiale, codPv, bar});
            if (v.layout1024) uow.exec("UPDATE Magazzino SET IdMagazzino = ? WHERE BarCode = ?", {idMagazzino, bar});
            // With sizes and colours off, the 800x600 card leaves the stored ones alone.
            if (sizes) uow.exec("UPDATE Magazzino SET Taglia = ?, COLORE = ? WHERE BarCode = ?", {v.Taglia, v.Colore, bar});
            uow.commit();
        }

        // The in-memory record, after the commit: only the record whose own barcode it is.
        ProductTable& table = ProdottiRam();
        const int found = table.findBarcode(bar);
        // Starting from the existing record keeps the fields this card does not set.
        RecordProdottoRam r = found > 0 ? table[found] : RecordProdottoRam{};
        r.BarCode = bar;
        r.Descrizione = v.Descrizione;
        r.CodReparto = department.Cod;
        r.NomeReparto = v.Reparto;
        r.Costo = amounts.costo;
        r.Prezzo1 = amounts.prezzo1;
        r.Prezzo2 = amounts.prezzo2;
        r.Cod = cod;
        // When the VAT field was no number and no own rate is stored, neither branch runs and the
        // record's rate stays.
        if (itemRate) r.AliquotaIva = *itemRate;
        else if (own) r.AliquotaIva = department.Iva;
        r.Icona = v.NomeFile;
        r.InVendita = v.InVendita;
        r.Quantita = quantity;
        r.CodMateriale = codMateriale;
        r.UnitaMisura = unit;
        r.Minimo = minimum;
        r.Genere = v.Genere;
        r.Fornitore = v.Fornitore;
        r.CodFornitore = CercaNomeFornitore(v.Fornitore);
        r.CodProdottoFornitore = v.CodProdottoFornitore;
        // This and the next test repeat the conditions of the database writes, so row and record
        // agree.
        if (v.layout1024) r.IdMagazzino = idMagazzino;
        if (v.layout1024 || v.TaglieColori) {
            r.Taglia = v.Taglia;
            r.Colore = v.Colore;
        }
        r.TipoMateriale = v.Materiale;
        r.CentroProduzione = v.CentroStampa;
        r.CodPv = codPv;
        setCentrePrinter(r, printer);
        if (found > 0) {
            table.update(found, r);
            out.index = found;
        } else {
            out.index = table.append(r);
            // Sorting moves records, so the index is looked up again; without sorting, the one
            // append returned stands.
            if (!v.layout1024) {
                OrdinaProdRAM();
                out.index = table.findBarcode(bar);
            }
        }

        ItemCardMemory& memo = itemCardMemory();
        memo.RepartoMemo = v.Reparto;
        // The unit as shown, not as stored; unitKeyword converts it at the next save.
        memo.UnitaMemo = v.Um;
        memo.GenereMemo = v.Genere;
        memo.FornitoreMemo = v.Fornitore;
        memo.TagliaMemo = v.Taglia;
        memo.ColoreMemo = v.Colore;
        memo.MaterialeMemo = v.Materiale;

        v.CodiceBarre = bar;
        out.barcode = bar;
        out.idMagazzino = QString::number(idMagazzino);
        out.saved = true;
    } catch (...) {
        TracciaErrore(currentError(), obj, kSave);
        // Drops a gameItem flag or index set before the failure.
        out = ItemCardSaved{};
    }
    return out;
}

// The rate is a fraction: with 0.22, 10.00 becomes 12.20 with VAT, and 12.20 goes back to 10.00.
QString toggleVatAmount(const QString& amount, const QString& rateText, bool toVatIncluded, bool costOf1024) {
    const double rate = isRegionalNumber(rateText) ? readRegionalNumber(rateText) : 0;
    if (!isRegionalNumber(amount)) return QStringLiteral("0");
    const double value = costOf1024 ? FormattaNumero(amount, false) : readRegionalNumber(amount);
    // Tested after the amount, so a text that is no number gives "0" even without a rate.
    if (!(rate > 0)) return amount;
    // Worked in money as the save works it, so the figure shown is the one a save would store.
    try {
        const platform::Currency shown = platform::Currency::fromDouble(value);
        const double factor = 1 + rate;
        const platform::Currency converted = centsHalfEven(toVatIncluded ? shown * factor : shown / factor);
        return FormattaEuro(regionalNumberText(converted.toDouble()), false);
    } catch (...) {
        return amount;  // too large to convert: left as it stands
    }
}

std::optional<QChar> filterNumericKey(const QString& text, QChar key) {
    if (key == QChar(8) || (key >= '0' && key <= '9')) return key;
    // "12" takes a point as a comma; "12,5" or an empty field takes none.
    if ((key == ',' || key == '.') && !text.isEmpty() && !text.contains(',')) return QChar(',');
    return std::nullopt;
}

QString barcodeOnEnter(const QString& text) {
    // "0012345678905" becomes "012345678905", the 12-digit UPC-A form of an EAN-13 code. Just one
    // zero is dropped.
    if (text.size() == 13 && text.startsWith('0')) return text.mid(1);
    return text;
}

namespace {
constexpr int kWalkPositions = 32767;
}  // namespace

// The lists come in as functions; stockBarcodes is called only for the stock list's tag.
std::optional<QString> neighbourBarcode(const QString& barcode, const QString& tag, bool forward,
                                        const std::function<QStringList()>& stockBarcodes,
                                        const std::function<int(const QString&)>& find,
                                        const std::function<QString(int)>& barcodeAt, int ubound) {
    const int position = find(barcode);
    // An item missing from the product table has no neighbour, in the stock list either.
    if (position <= 0) return std::nullopt;
    if (tag == QLatin1String("MagazzinoModifica")) {
        // Positions are 16-bit: the walk reaches the first 32,767 rows of a longer list.
        const QStringList rows = stockBarcodes().mid(0, kWalkPositions);
        const int row = static_cast<int>(rows.indexOf(barcode));
        if (row < 0) return std::nullopt;
        const int next = forward ? row + 1 : row - 1;
        // The walk stops at either end and does not wrap round.
        if (next < 0 || next >= rows.size()) return std::nullopt;
        return rows[next];
    }
    if (position > kWalkPositions) return std::nullopt;
    // With an upper bound of 101, items stand at 1 to 100 and 101 is the spare.
    const int lastItem = ubound - 1;
    const int next = forward ? position + 1 : position - 1;
    if (next < 1 || next > lastItem) return std::nullopt;
    return barcodeAt(next);
}
