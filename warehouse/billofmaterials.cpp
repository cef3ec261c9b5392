/*
 * Keeps bills of materials: a parent product with component lines, held in DistintaPadre and
 * DistintaFiglio of DbStoricoCassa. The free functions read and write the tables; the window holds
 * one bill in draft and redraws its component list from it. A bill is opened by double click or
 * started anew, a product clicked in the warehouse list opens the entry frame, and a confirmed
 * line is stored at once. Saving then writes header and lines together and gives lines stored
 * under bill 0 their real bill number. lineIndex says which line the frame edits, counted from 1,
 * with 0 for a new one.
 */
#include "warehouse/billofmaterials.h"

#include "core/base/errorlog.h"
#include "core/base/listmodel.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/comboentries.h"
#include "core/forms/formresize.h"
#include "core/forms/form.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/loadingpanel.h"
#include "core/startup/captions.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/lists/registerframe.h"
#include "core/settings/interfacesettings.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "warehouse/functionmenu.h"
#include "warehouse/warehouseneighbours.h"
#include "warehouse/warehouses.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kTitle = QStringLiteral("Distinta Base");

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// 0 detracts from the warehouse, any other value does not. The double-click handlers compare the
// cell with the same translated text to get the action back, so a change of wording here has to be
// made there too.
QString actionText(int a) {
    return Traduci(a == 0 ? QStringLiteral("Detrai da Magazzino") : QStringLiteral("NON Detrai da Magazzino"));
}

// Compares trimmed and without regard to case, so " vino " finds "VINO". The first match in list
// order wins; without a warehouse, the same description in several warehouses gives whichever
// comes first.
std::optional<StockProductView> productByDescription(const std::vector<StockProductView>& products, const QString& description,
                                                     std::optional<qint32> warehouse) {
    const QString wanted = description.trimmed().toUpper();
    for (const StockProductView& p : products)
        if (p.Descrizione.trimmed().toUpper() == wanted && (!warehouse || p.IdMagazzino == *warehouse)) return p;
    return std::nullopt;
}

// Fetches the whole product list at each call. Inside a loop use the overload above with a list
// fetched once, as showLines() does.
std::optional<StockProductView> productByDescription(const QString& description, std::optional<qint32> warehouse) {
    return productByDescription(warehouseProducts(), description, warehouse);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return namedControl<QPushButton>(parent, QString::fromLatin1(name), caption);
}

// Sets the object name and hands the same pointer back, so a control can be made, named and
// assigned in one expression. Form_Load() finds the two list titles by these names.
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// The inputs of an entry frame one under the other, each after its caption, its confirm and
// cancel buttons below them; the last caption stands beside the two options that close the list.
// The captions' column holds the longest translated caption ("Component Product:") whole.
void stackInFrame(std::initializer_list<QWidget*> inputs, QPushButton* confirm, QPushButton* cancel,
                  std::initializer_list<const char*> captions) {
    // All values are twips. Captions run from 120 to 2120, just short of the inputs at 2160. Five
    // inputs, 380 apart, start at 300 and end with the keys at 2200, whose height of 400 brings
    // them exactly to the 2600 of both entry frames.
    constexpr int kCaptionWidth = 2000, kInputLeft = 2160, kInputWidth = 3540;
    int top = 300;
    auto caption = captions.begin();
    for (QWidget* w : inputs) {
        setTwipsGeometry(w, kInputLeft, top, kInputWidth, 330);
        if (caption != captions.end()) {
            // The last caption belongs to two option buttons, so it wraps and spans both rows: 380
            // for the step plus 330 for the second input make 710. The second option then finds no
            // caption left and gets none.
            const bool options = std::next(caption) == captions.end();
            auto* l = new QLabel(QString::fromUtf8(*caption), w->parentWidget());
            l->setWordWrap(options);
            setTwipsGeometry(l, 120, top, kCaptionWidth, options ? 710 : 330);
            ++caption;
        }
        top += 380;
    }
    setTwipsGeometry(confirm, kInputLeft, top, 1500, 400);
    setTwipsGeometry(cancel, kInputLeft + 1700, top, 1500, 400);
}

// Selects the warehouse CaricaMagazzini() returns, or nothing when that is empty or not among the
// names. Setting the index from code does not emit activated, so the click handlers do not run and
// the hidden id boxes are left to the caller.
void fillWarehouses(QComboBox* combo) {
    ListModel names;
    const QString selected = CaricaMagazzini(names, false);
    combo->clear();
    for (const ListItem& it : names.items()) combo->addItem(it.Text);
    combo->setCurrentIndex(selected.isEmpty() ? -1 : combo->findText(selected));
}

// The given first entry stands for "no choice" and is added whatever the query returns. Null and
// empty names are skipped, so they do not add further blank entries.
void fillFromQuery(QComboBox* combo, platform::Database& db, const QString& sql, const QString& first) {
    combo->clear();
    combo->addItem(first);
    QSqlQuery q = db.query(sql);
    while (q.next())
        if (!q.value(0).isNull() && !q.value(0).toString().isEmpty()) combo->addItem(q.value(0).toString().trimmed());
}

}  // namespace

// Reads the headers alone; the lines vector of each bill stays empty until loadBillLines() is
// called for the bill opened. The rowid settles the order of bills with the same date, so the list
// does not shuffle between reloads.
std::vector<BomBill> loadBills() {
    std::vector<BomBill> out;
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT IdDistintaPadre, DescrizionePadre, NomeProdotto, CodBarrePadre, "
                                                      "IdAzioneMagPadre, DataDistinta FROM DistintaPadre "
                                                      "ORDER BY DataDistinta DESC, rowid"));
    while (q.next()) {
        BomBill b;
        b.IdDistintaPadre = q.value(0).toInt();
        b.Nome = text(q.value(1));
        b.NomeProdotto = text(q.value(2));
        b.CodBarrePadre = text(q.value(3));
        b.Azione = static_cast<qint16>(q.value(4).toInt());
        b.Data = platform::dateTimeValue(q.value(5)).date();
        out.push_back(std::move(b));
    }
    return out;
}

// The order by description, then rowid, is the order in which the lines enter the draft and so the
// order of the rows on screen.
std::vector<BomLine> loadBillLines(qint32 idDistintaPadre) {
    std::vector<BomLine> out;
    QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT IdDistintaFiglio, DescrizioneFiglio, CodBarreFiglio, Quantità, "
                                                      "IdAzioneMagFiglio, IdMagazzino FROM DistintaFiglio "
                                                      "WHERE IdDistintaPadre = ? ORDER BY DescrizioneFiglio, rowid"),
                                       {idDistintaPadre});
    while (q.next()) {
        BomLine l;
        l.IdDistintaFiglio = q.value(0).toInt();
        l.Descrizione = text(q.value(1));
        l.BarCode = text(q.value(2));
        l.Quantita = q.value(3).toDouble();
        l.Azione = static_cast<qint16>(q.value(4).toInt());
        // toInt() turns null into 0, so the null is noted separately; otherwise a line without a
        // warehouse would look like one in warehouse 0.
        l.hasWarehouse = !q.value(5).isNull();
        l.IdMagazzino = q.value(5).toInt();
        out.push_back(std::move(l));
    }
    return out;
}

// Works in three stages: find the parent and every component, write all rows in one unit of work,
// then bring the caller's bill up to date. A refusal comes in the first stage, before anything is
// written. An exception before the end of the commit leaves the caller's bill as it was, so the
// save can be tried again.
BomSaveResult saveBill(BomBill& bill, qint32 idMagazzinoPadre, const QString& prodottoPadre, QString* failedBarcode) {
    const std::optional<StockProductView> parent = productByDescription(prodottoPadre, idMagazzinoPadre);
    if (!parent) return BomSaveResult::NoParent;
    std::vector<StockProductView> components;
    for (const BomLine& l : bill.lines) {
        const std::optional<StockProductView> p = warehouseNeighbours().productByBarcode(l.BarCode);
        if (!p) {
            if (failedBarcode) *failedBarcode = l.BarCode;
            return BomSaveResult::UnknownComponent;
        }
        // Filled in step with bill.lines: components[i] is the product of bill.lines[i], which the
        // two loops below depend on.
        components.push_back(*p);
    }
    // Read once, so header, lines and the bill in memory carry one date even if midnight passes
    // during the save.
    const QDate today = platform::now().date();
    platform::UnitOfWork uow(DbStoricoCassa);
    qint32 id = bill.IdDistintaPadre;
    // A number in memory does not prove the row is still there. A bill deleted meanwhile is given
    // a fresh number and inserted again, instead of an UPDATE that would match no row.
    const bool exists =
        id != 0 && uow.scalar(QStringLiteral("SELECT 1 FROM DistintaPadre WHERE IdDistintaPadre = ?"), {id}).isValid();
    if (!exists) {
        // Only the key is inserted; the UPDATE that follows fills in the rest, so new and existing
        // bills share one statement for their columns.
        id = static_cast<qint32>(platform::nextKey(uow, QStringLiteral("DistintaPadre"), QStringLiteral("IdDistintaPadre")));
        uow.exec(QStringLiteral("INSERT INTO DistintaPadre (IdDistintaPadre) VALUES (?)"), {id});
    }
    uow.exec(QStringLiteral("UPDATE DistintaPadre SET DescrizionePadre = ?, CodBarrePadre = ?, IdAzioneMagPadre = ?, "
                            "DataDistinta = ?, NomeProdotto = ? WHERE IdDistintaPadre = ?"),
             {bill.Nome, parent->BarCode, bill.Azione, today, parent->Descrizione, id});
    for (qint32 gone : bill.removedLines)
        uow.exec(QStringLiteral("DELETE FROM DistintaFiglio WHERE IdDistintaFiglio = ?"), {gone});
    std::vector<qint32> ids;
    for (size_t i = 0; i < bill.lines.size(); ++i) {
        const BomLine& l = bill.lines[i];
        const StockProductView& p = components[i];
        qint32 lineId = l.IdDistintaFiglio;
        if (lineId == 0 ||
            !uow.scalar(QStringLiteral("SELECT 1 FROM DistintaFiglio WHERE IdDistintaFiglio = ?"), {lineId}).isValid()) {
            // The row is inserted right after its number is taken and before the next line asks
            // for one, so two new lines of the same bill do not receive the same number.
            lineId = static_cast<qint32>(
                platform::nextKey(uow, QStringLiteral("DistintaFiglio"), QStringLiteral("IdDistintaFiglio")));
            uow.exec(QStringLiteral("INSERT INTO DistintaFiglio (IdDistintaFiglio) VALUES (?)"), {lineId});
        }
        // Writing IdDistintaPadre here is what moves lines stored earlier under bill 0 to the
        // bill's real number. Description, barcode and warehouse come from the product found by
        // barcode, so a renamed product is brought up to date by a save.
        uow.exec(QStringLiteral("UPDATE DistintaFiglio SET IdDistintaPadre = ?, DescrizioneFiglio = ?, CodBarreFiglio = ?, "
                                "IdAzioneMagFiglio = ?, DataDistintaFiglio = ?, Quantità = ?, IdMagazzino = ? "
                                "WHERE IdDistintaFiglio = ?"),
                 {id, p.Descrizione, p.BarCode, l.Azione, today, l.Quantita, p.IdMagazzino, lineId});
        ids.push_back(lineId);
    }
    uow.commit();
    // From here the bill mirrors the tables. Without the new ids a second save would insert the
    // same bill and lines again.
    bill.IdDistintaPadre = id;
    bill.NomeProdotto = parent->Descrizione;
    bill.CodBarrePadre = parent->BarCode;
    bill.Data = today;
    bill.removedLines.clear();
    for (size_t i = 0; i < bill.lines.size(); ++i) {
        bill.lines[i].IdDistintaFiglio = ids[i];
        bill.lines[i].Descrizione = components[i].Descrizione;
        bill.lines[i].IdMagazzino = components[i].IdMagazzino;
        bill.lines[i].hasWarehouse = true;
    }
    return BomSaveResult::Saved;
}

// Stores a single line as soon as it is confirmed. The bill number is written only when the row is
// inserted, and may be 0 for a bill not saved yet. The warehouse is not written: a new row has
// none until saveBill() sets it.
void storeBillLine(BomLine& line, qint32 idDistintaPadre) {
    platform::UnitOfWork uow(DbStoricoCassa);
    qint32 lineId = line.IdDistintaFiglio;
    if (lineId == 0 || !uow.scalar(QStringLiteral("SELECT 1 FROM DistintaFiglio WHERE IdDistintaFiglio = ?"), {lineId}).isValid()) {
        lineId = static_cast<qint32>(platform::nextKey(uow, QStringLiteral("DistintaFiglio"), QStringLiteral("IdDistintaFiglio")));
        uow.exec(QStringLiteral("INSERT INTO DistintaFiglio (IdDistintaFiglio, IdDistintaPadre) VALUES (?, ?)"), {lineId, idDistintaPadre});
    }
    uow.exec(QStringLiteral("UPDATE DistintaFiglio SET DescrizioneFiglio = ?, CodBarreFiglio = ?, IdAzioneMagFiglio = ?, "
                            "DataDistintaFiglio = ?, Quantità = ? WHERE IdDistintaFiglio = ?"),
             {line.Descrizione, line.BarCode, line.Azione, platform::now().date(), line.Quantita, lineId});
    uow.commit();
    // Set after the commit, so a failed store leaves the id as it was and saveBill() still treats
    // a new line as new.
    line.IdDistintaFiglio = lineId;
}

void removeBillLine(qint32 idDistintaFiglio) {
    DbStoricoCassa.exec(QStringLiteral("DELETE FROM DistintaFiglio WHERE IdDistintaFiglio = ?"), {idDistintaFiglio});
}

// Header and lines go in one unit of work, so a header is not removed while its lines stay behind.
// With 0 it clears the lines waiting for a bill that was never saved.
void removeBill(qint32 idDistintaPadre) {
    platform::UnitOfWork uow(DbStoricoCassa);
    uow.exec(QStringLiteral("DELETE FROM DistintaPadre WHERE IdDistintaPadre = ?"), {idDistintaPadre});
    uow.exec(QStringLiteral("DELETE FROM DistintaFiglio WHERE IdDistintaPadre = ?"), {idDistintaPadre});
    uow.commit();
}

// A product passes when it meets every filter that is filled in; blank filters are skipped. The
// department code and material code are resolved by the caller once for the whole list, as looking
// them up for each product would repeat the same work.
bool productMatches(const StockProductView& p, const BomSearch& s, qint16 codReparto, const QString& codMateriale) {
    const QString description = s.descrizione.trimmed().toUpper();
    if (!description.isEmpty()) {
        const QString stored = p.Descrizione.toUpper();
        // Split at the first blank only. "vino rosso" needs VINO and ROSSO anywhere in the
        // description, in either order; "vino rosso doc" needs VINO and the unbroken piece "ROSSO
        // DOC".
        const qsizetype blank = description.indexOf(QLatin1Char(' '));
        if (blank < 0) {
            if (!stored.contains(description)) return false;
        } else if (!stored.contains(description.left(blank)) || !stored.contains(description.mid(blank + 1).trimmed())) {
            return false;
        }
    }
    if (!s.reparto.trimmed().isEmpty() && p.CodReparto != codReparto) return false;
    // Compares material codes, not barcodes, so all products sharing the scanned product's
    // material pass. A barcode that is not found arrives as an empty code, which matches only
    // products that have none.
    if (!s.barcode.isEmpty() && p.CodMateriale != codMateriale) return false;
    // These fields must match exactly, case and spaces included, because their values are picked
    // from lists. A lone blank counts as no filter, which is what CmdClearRicerca_Click() puts in
    // the boxes. The supplier below is compared more loosely, trimmed and ignoring case.
    auto same = [](const QString& field, const QString& wanted) { return wanted.trimmed().isEmpty() || field == wanted; };
    if (!same(p.Genere, s.genere) || !same(p.Taglia, s.taglia) || !same(p.Colore, s.colore) || !same(p.TipoMateriale, s.materiale))
        return false;
    if (!s.fornitore.trimmed().isEmpty() && p.Fornitore.trimmed().toUpper() != s.fornitore.trimmed().toUpper()) return false;
    return true;
}

DistintaBase::~DistintaBase() = default;

// Places every control in twips on a client area of 15120 by 8500, then connects the signals.
// Lists and boxes are made empty apart from their columns; Form_Load() brings in the data. The two
// entry frames lie at the same place and start hidden.
DistintaBase::DistintaBase() {
    setCaption(kTitle);
    auto* title = named(new QLabel(QStringLiteral("Lista Distinte Base"), this), "LblTitoloDistinte");
    setTwipsGeometry(title, 120, 60, 6000, 300);
    ListaDistintaPadre = named(new ListView(this), "ListaDistintaPadre");
    ListModel& bills = ListaDistintaPadre->model();
    bills.Name = QStringLiteral("ListaDistintaPadre");
    // Columns of width 0 hold values for the handlers, not for the eye. Text is the first column
    // and SubItems(n) the one n places after it, so "Id Distinta" is SubItems(4). Moving or
    // inserting a column means changing those indexes and the count of 10 used for the stored
    // widths.
    for (const auto& [h, w] : std::vector<std::pair<const char*, int>>{{"Data", 1100}, {"Nome Distinta", 3000},
                                                                       {"Nome Prodotto", 3000}, {"Cod.Barre", 1500},
                                                                       {"Id Distinta", 0}, {"Id Action", 0},
                                                                       {"Tipo di Azione", 2200}, {"Prodotto in vendita", 0},
                                                                       {"Azione", 0}, {"Qtà", 0}})
        bills.addColumn(QString::fromUtf8(h), w);
    search[0] = std::make_unique<QuickSearchPanel>(this, 0, bills, 120, 360);
    // Each list's "Elimina" stands under the right end of the list it removes from: the two keys
    // side by side in the bottom row read alike.
    setTwipsGeometry(ListaDistintaPadre, 120, 1320, 7500, 2100);
    LblTitoloFiglio = named(new QLabel(QStringLiteral("Prodotti della distinta base"), this), "LblTitoloFiglio");
    setTwipsGeometry(LblTitoloFiglio, 120, 3850, 5900, 300);
    ListaDistintaFiglio = named(new ListView(this), "ListaDistintaFiglio");
    ListModel& lines = ListaDistintaFiglio->model();
    lines.Name = QStringLiteral("ListaDistintaFiglio");
    // Here SubItems(2) is the product name, SubItems(4) the action and SubItems(5) the quantity,
    // which ListaDistintaFiglio_DblClick() reads back. The count of 8 is repeated where the widths
    // are read and stored.
    for (const auto& [h, w, a] : std::vector<std::tuple<const char*, int, int>>{
             {"Id Distinta Figlio", 0, 0}, {"Id Distinta Padre", 0, 0}, {"Nome Prodotto", 3000, 0}, {"Cod.Barre", 1500, 0},
             {"Tipo di Azione", 2000, 0}, {"Quantità", 1000, 1}, {"Costo", 1000, 1}, {"Magazzino", 1500, 0}})
        lines.addColumn(QString::fromUtf8(h), w, a);
    setTwipsGeometry(ListaDistintaFiglio, 120, 4200, 7500, 3400);
    ListaProdotti = named(new ListView(this), "ListaProdotti");
    ListModel& products = ListaProdotti->model();
    products.Name = QStringLiteral("ListaProdotti");
    products.addColumn(QStringLiteral("Cod"), 0);
    products.addColumn(QStringLiteral("Codice"), 1400);
    products.addColumn(QStringLiteral("Descrizione"), 3000);
    products.addColumn(QStringLiteral("Genere"), 1400);
    products.addColumn(QStringLiteral("Costo"), 1000, 1);
    products.addColumn(QStringLiteral("Prezzo vendita"), 1000, 1);
    search[1] = std::make_unique<QuickSearchPanel>(this, 1, products, 7680, 3850);
    setTwipsGeometry(ListaProdotti, 7800, 4800, 7000, 2800);

    CbMagazzino = named(new QComboBox(this), "CbMagazzino");
    setTwipsGeometry(CbMagazzino, 7800, 3400, 3000, 420);
    // Hidden box holding the id of the chosen warehouse as text. CaricaMagazzino() filters by it,
    // and CbMagazzino_Click() keeps it in step with the name shown. TxtIdMagPadre does the same
    // for the parent product's warehouse.
    TxtIdMagazzino = named(new QLineEdit(QStringLiteral("0"), this), "TxtIdMagazzino");
    TxtIdMagazzino->hide();
    CmdMultiMagazzino = button(this, "CmdMultiMagazzino", QStringLiteral("..."));
    setTwipsGeometry(CmdMultiMagazzino, 10900, 3400, 420, 420);

    FrInsDistinta = named(new QGroupBox(QStringLiteral("Crea Nuova Distinta"), this), "FrInsDistinta");
    setTwipsGeometry(FrInsDistinta, 2000, 1000, 6000, 2600);
    CbMagPadre = named(new QComboBox(FrInsDistinta), "CbMagPadre");
    TxtIdMagPadre = named(new QLineEdit(QStringLiteral("0"), FrInsDistinta), "TxtIdMagPadre");
    TxtIdMagPadre->hide();
    CmbProdotti = named(new QComboBox(FrInsDistinta), "CmbProdotti");
    // Editable, so a description can be typed as well as picked, and can be shown when it is not
    // among the entries. The text is matched to a product on confirmation, whichever way it got
    // there.
    CmbProdotti->setEditable(true);
    TxtNomeDistinta = named(new QLineEdit(FrInsDistinta), "TxtNomeDistinta");
    OptAzione0 = named(new QRadioButton(QStringLiteral("Detrai dal Magazzino"), FrInsDistinta), "OptAzione0");
    OptAzione1 = named(new QRadioButton(QStringLiteral("NON Detrai dal Magazzino"), FrInsDistinta), "OptAzione1");
    OptAzione0->setChecked(true);
    CmdConfermaDistintaPadre = button(FrInsDistinta, "CmdConfermaDistintaPadre", QStringLiteral("Conferma"));
    CmdEsciNote = button(FrInsDistinta, "CmdEsciNote", QStringLiteral("Annulla"));
    stackInFrame({CbMagPadre, CmbProdotti, TxtNomeDistinta, OptAzione0, OptAzione1}, CmdConfermaDistintaPadre, CmdEsciNote,
                 {"Magazzino:", "Prodotto Padre:", "Nome Distinta:", "Azione che compio quando vendo"});
    FrInsDistinta->hide();

    FrFiglio = named(new QGroupBox(QStringLiteral("Inserimento Prodotti in Distinta Base"), this), "FrFiglio");
    setTwipsGeometry(FrFiglio, 2000, 1000, 6000, 2600);
    TxtProdottoFiglio = named(new QLineEdit(FrFiglio), "TxtProdottoFiglio");
    TxtQuantita = named(new QLineEdit(FrFiglio), "TxtQuantità");
    TxtDistintaPadreFiglio = named(new QLineEdit(FrFiglio), "TxtDistintaPadreFiglio");
    // Qt makes radio buttons exclusive among those with the same parent. With each pair inside its
    // own frame, choosing an action for a line does not alter the one chosen for the bill.
    OptAzioneFiglio0 = named(new QRadioButton(QStringLiteral("Detrai dal Magazzino"), FrFiglio), "OptAzioneFiglio0");
    OptAzioneFiglio1 = named(new QRadioButton(QStringLiteral("NON Detrai dal Magazzino"), FrFiglio), "OptAzioneFiglio1");
    OptAzioneFiglio0->setChecked(true);
    CmdConfermaFrFiglio = button(FrFiglio, "CmdConfermaFrFiglio", QStringLiteral("Conferma"));
    CmdChiudiFrFiglio = button(FrFiglio, "CmdChiudiFrFiglio", QStringLiteral("Annulla"));
    stackInFrame({TxtProdottoFiglio, TxtQuantita, TxtDistintaPadreFiglio, OptAzioneFiglio0, OptAzioneFiglio1}, CmdConfermaFrFiglio,
                 CmdChiudiFrFiglio, {"Prodotto figlio:", "Quantità:", "Nome Distinta:", "Azione che compio quando vendo"});
    FrFiglio->hide();

    FrameRicerca = named(new QGroupBox(QStringLiteral(" Sezione di Ricerca Prodotti in Magazzino"), this), "FrameRicerca");
    setTwipsGeometry(FrameRicerca, 7800, 120, 7000, 3200);
    Descrizione = named(new QLineEdit(FrameRicerca), "Descrizione");
    CmbReparto = named(new QComboBox(FrameRicerca), "CmbReparto");
    TxtCodiceBarre = named(new QLineEdit(FrameRicerca), "TxtCodiceBarre");
    Genere = named(new QComboBox(FrameRicerca), "Genere");
    Fornitore = named(new QComboBox(FrameRicerca), "Fornitore");
    CbTaglie = named(new QComboBox(FrameRicerca), "CbTaglie");
    Cmbcolore = named(new QComboBox(FrameRicerca), "Cmbcolore");
    CmbMisura = named(new QComboBox(FrameRicerca), "CmbMisura");
    TxtCodProdFor = named(new QLineEdit(FrameRicerca), "TxtCodProdFor");
    // Being editable also lets setCurrentText() show a blank that is not an entry; on a fixed list
    // Qt would ignore a text it does not find.
    for (QComboBox* c : {CmbReparto, Genere, Fornitore, CbTaglie, Cmbcolore, CmbMisura}) c->setEditable(true);
    // Three fields a row, each under its caption.
    const std::pair<QWidget*, const char*> fields[] = {
        {Descrizione, "Descrizione"}, {CmbReparto, "Reparti"},  {TxtCodiceBarre, "Codice a barre"},
        {Genere, "Genere"},           {Fornitore, "Fornitore"}, {CbTaglie, "Taglia"},
        {Cmbcolore, "Colore"},        {CmbMisura, "Materiale"}, {TxtCodProdFor, "Cod.Prod.For."},
    };
    // Column is i % 3 and row i / 3. Fornitore, with i = 4, gets left 100 + 2300 = 2400 and top
    // 250 + 780 = 1030, its box 280 lower at 1310. The last row ends at 2450, above the keys at
    // 2700.
    for (int i = 0; i < 9; ++i) {
        const int left = 100 + (i % 3) * 2300, top = 250 + (i / 3) * 780;
        auto* caption = named(new QLabel(QString::fromUtf8(fields[i].second), FrameRicerca), "LblRicerca");
        caption->setProperty("Index", i);
        setTwipsGeometry(caption, left, top, 2200, 270);
        setTwipsGeometry(fields[i].first, left, top + 280, 2200, 360);
    }
    CmdCercaMagazzino = button(FrameRicerca, "CmdCercaMagazzino", QStringLiteral("Cerca"));
    CmdClearRicerca = button(FrameRicerca, "CmdClearRicerca", QStringLiteral("Pulisci"));
    setTwipsGeometry(CmdCercaMagazzino, 3500, 2700, 1500, 400);
    setTwipsGeometry(CmdClearRicerca, 5200, 2700, 1500, 400);

    CmdRimuovi = button(this, "CmdRimuovi", QStringLiteral("Elimina"));
    CmsStampa = button(this, "CmsStampa", QStringLiteral("Stampa"));
    CmdEsci = button(this, "CmdEsci", QStringLiteral("&Esci"));
    CmdRimuoviDistinta = button(this, "CmdRimuoviDistinta", QStringLiteral("Elimina"));
    CmdInsDistinta = button(this, "CmdInsDistinta", QStringLiteral("Nuovo"));
    CmdSalvaFiglio = button(this, "CmdSalvaFiglio", QStringLiteral("Salva"));
    setTwipsGeometry(CmdInsDistinta, 120, 7750, 1800, 600);
    setTwipsGeometry(CmdSalvaFiglio, 2020, 7750, 1800, 600);
    // The keys are drawn 1400 twips wide: flush with the lists' right edge.
    setTwipsGeometry(CmdRimuoviDistinta, 7620 - 1400, 3480, 1800, 600);
    // 7620 is the right edge of both lists, 120 + 7500.
    setTwipsGeometry(CmdRimuovi, 7620 - 1400, 7750, 1800, 600);
    setTwipsGeometry(CmsStampa, 7720, 7750, 1800, 600);
    setTwipsGeometry(CmdEsci, 9620, 7750, 1800, 600);
    // Shown while a quick search's print key prints.
    CaricamentoInCorso = makeLoadingPanel(this, (15120 - 5400) / 2, (8500 - 2400) / 2);
    ImgHelp = button(this, "ImgHelp", QStringLiteral("?"));
    setTwipsGeometry(ImgHelp, 14300, 7750, 500, 500);
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    setClientTwips(this, 15120, 8500);
    fitFormToScreen(*this);

    // activated is emitted for the user's choice and not for changes made in code, so filling the
    // boxes in Form_Load() does not reload the lists each time.
    connect(CbMagazzino, qOverload<int>(&QComboBox::activated), this, [this] { CbMagazzino_Click(); });
    connect(CbMagPadre, qOverload<int>(&QComboBox::activated), this, [this] { CbMagPadre_Click(); });
    connect(CmdMultiMagazzino, &QPushButton::clicked, this, [] {
        if (Form* f = formByName(QStringLiteral("FrmUbicazioneMagazzini"))) f->Show(vbModeless);
    });
    connect(CmdInsDistinta, &QPushButton::clicked, this, [this] { CmdInsDistinta_Click(); });
    connect(CmdConfermaDistintaPadre, &QPushButton::clicked, this, [this] { CmdConfermaDistintaPadre_Click(); });
    // Cancelling just hides the frame. The draft was already reset when the frame was opened for a
    // new bill, so the bill open before does not come back.
    connect(CmdEsciNote, &QPushButton::clicked, FrInsDistinta, &QWidget::hide);
    connect(CmdConfermaFrFiglio, &QPushButton::clicked, this, [this] { CmdConfermaFrFiglio_Click(); });
    connect(CmdChiudiFrFiglio, &QPushButton::clicked, FrFiglio, &QWidget::hide);
    connect(CmdSalvaFiglio, &QPushButton::clicked, this, [this] { CmdSalvaFiglio_Click(); });
    connect(CmdRimuovi, &QPushButton::clicked, this, [this] { CmdRimuovi_Click(); });
    connect(CmdRimuoviDistinta, &QPushButton::clicked, this, [this] { CmdRimuoviDistinta_Click(); });
    connect(CmdCercaMagazzino, &QPushButton::clicked, this, [this] { CmdCercaMagazzino_Click(); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { CmdClearRicerca_Click(); });
    connect(CmsStampa, &QPushButton::clicked, this, [this] { CmsStampa_Click(); });
    // The index is captured by value, since the handlers run long after the loop has ended. 0 is
    // the panel of the bills, 1 that of the warehouse products.
    for (int i = 0; i < 2; ++i) {
        connect(search[i]->CmdStampaLista, &QPushButton::clicked, this, [this] { CmdStampaLista_Click(); });
        connect(search[i]->CmbCampiRicerca, qOverload<int>(&QComboBox::activated), this,
                [this, i](int position) { CmbCampiRicerca_Click(i, position); });
    }
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(ListaProdotti, &ListView::ItemClick, this, [this](int) { ListaProdotti_Click(); });
    connect(ListaDistintaPadre, &QAbstractItemView::doubleClicked, this, [this] { ListaDistintaPadre_DblClick(); });
    connect(ListaDistintaFiglio, &QAbstractItemView::doubleClicked, this, [this] { ListaDistintaFiglio_DblClick(); });
}

// Each group of steps has its own guard(), so a failure in the widths, the colours or one set of
// boxes does not stop the window from filling the rest. The order matters at both ends: the
// warehouse ids are set before the product box is filled, and the lists are loaded last.
void DistintaBase::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] {
        fillWarehouses(CbMagazzino);
        fillWarehouses(CbMagPadre);
        TxtIdMagazzino->setText(QStringLiteral("0"));
        TxtIdMagPadre->setText(QStringLiteral("0"));
    });
    CaricaComboProdotti();
    guard(proc, [&] {
        QString s = QStringLiteral("ListaProdottiDistBase");
        // The name and the column count must be the same as in CmdEsci_Click(), which writes the
        // widths read here.
        LeggiLarghezzaCampiLista(ListaProdotti->model(), 6, s, ListaProdotti->model());
        s = QStringLiteral("ListaProdPadre");
        LeggiLarghezzaCampiLista(ListaDistintaPadre->model(), 10, s, ListaDistintaPadre->model());
        s = QStringLiteral("ListaDisFiglio");
        LeggiLarghezzaCampiLista(ListaDistintaFiglio->model(), 8, s, ListaDistintaFiglio->model());
    });
    guard(proc, [&] { createSkinElements(*this, 1, 41); });
    guard(proc, [&] {
        // The number given to each key is one more than its case in EseguiPulsante(): CmdRimuovi
        // has 1 and case 0, CmdSalvaFiglio has 10 and case 9. Change both together.
        DisegnaTasto(CmdRimuovi, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdEsci, 3, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmsStampa, 6, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(CmdRimuoviDistinta, 7, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdInsDistinta, 8, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdSalvaFiglio, 10, QStringLiteral("Verde"), 1, this, 0);
    });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(ui.Sfondo1));
        for (QGroupBox* f : {FrameRicerca, FrFiglio, FrInsDistinta}) {
            setBackColor(f, static_cast<WinColor>(ui.Sfondo2));
            setForeColor(f, static_cast<WinColor>(ui.ListTitleColor2));
            for (QLabel* l : f->findChildren<QLabel*>()) setForeColor(l, static_cast<WinColor>(ui.ListTitleColor2));
        }
        for (QRadioButton* o : {OptAzione0, OptAzione1, OptAzioneFiglio0, OptAzioneFiglio1}) {
            setBackColor(o, static_cast<WinColor>(ui.Sfondo2));
            setForeColor(o, static_cast<WinColor>(ui.ListTitleColor2));
        }
        for (const char* title : {"LblTitoloDistinte", "LblTitoloFiglio"})
            if (auto* l = findChild<QLabel*>(QLatin1String(title))) setForeColor(l, static_cast<WinColor>(ui.ListTitleColor1));
        applyStationListLook(ListaDistintaPadre, ui.ListBackColor1, ui.ListForeColor1);
        applyStationListLook(ListaDistintaFiglio, ui.ListBackColor2, ui.ListForeColor2);
        applyStationListLook(ListaProdotti, ui.ListBackColor3, ui.ListForeColor3);
    });
    guard(proc, [&] {
        // Departments whose name begins with "REPARTO", in any case, are not offered. The first
        // entry is a single blank, which productMatches() trims and takes as no filter.
        fillFromQuery(CmbReparto, DbBar, QStringLiteral("SELECT TRIM(Descrizione) FROM Reparti WHERE UPPER(Descrizione) NOT LIKE "
                                                        "'REPARTO%' ORDER BY TRIM(Descrizione)"),
                      QStringLiteral(" "));
        fillFromQuery(Fornitore, DbPuntoCassa, QStringLiteral("SELECT Descrizione FROM Fornitori ORDER BY Descrizione"), QString());
        fillFromQuery(CbTaglie, DbBar, QStringLiteral("SELECT NomeElemento FROM Taglie ORDER BY Pos"), QString());
        fillFromQuery(Cmbcolore, DbBar, QStringLiteral("SELECT NomeElemento FROM Colori ORDER BY Pos"), QString());
        fillFromQuery(CmbMisura, DbBar, QStringLiteral("SELECT NomeElemento FROM TipoMateriale ORDER BY Pos"), QString());
        // A kind with null in eliminato counts as not deleted; testing for 0 alone would drop it
        // from the box.
        fillFromQuery(Genere, DbBar, QStringLiteral("SELECT Descrizione FROM GeneriMagazzino WHERE eliminato = 0 OR eliminato IS NULL "
                                                    "ORDER BY TRIM(Descrizione)"),
                      QString());
    });
    guard(proc, [&] {
        search[0]->setUp(2, 10, false, true);
        search[1]->setUp(3, 4, false, true);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    // Comes after the boxes are filled, because the search reads its filters from them and
    // showLines(), reached through CaricaDistinte(), may show the name of the current warehouse.
    CmdCercaMagazzino_Click();
    CaricaDistinte();
}

void DistintaBase::Form_Activate() { CheckDimensioniForm(this); }

// Runs a drawn key by its number. These are the same handlers the buttons are connected to, so
// either way of pressing a key has the same effect.
void DistintaBase::EseguiPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index) {
    case 0: CmdRimuovi_Click(); break;
    case 2: CmdEsci_Click(); break;
    case 3: CmdCercaMagazzino_Click(); break;
    case 4: CmdClearRicerca_Click(); break;
    case 5: CmsStampa_Click(); break;
    case 6: CmdRimuoviDistinta_Click(); break;
    case 7: CmdInsDistinta_Click(); break;
    case 9: CmdSalvaFiglio_Click(); break;
    default: break;
    }
}

// Reloads the bills and closes the one on show: its lines leave the draft and the screen, not the
// tables. With the component list empty, opening or starting another bill asks no question.
void DistintaBase::CaricaDistinte() {
    guard(QStringLiteral("CaricaDistinte"), [&] {
        std::vector<ListItem> items;
        for (const BomBill& b : loadBills()) {
            ListItem it;
            // A bill without a valid date gets an empty cell.
            it.Text = b.Data.isValid() ? regionalShortDate(b.Data) : QString();
            it.setSubItems(1, b.Nome);
            it.setSubItems(2, b.NomeProdotto);
            it.setSubItems(3, b.CodBarrePadre);
            it.setSubItems(4, QString::number(b.IdDistintaPadre));
            it.setSubItems(5, QString::number(b.Azione));
            it.setSubItems(6, actionText(b.Azione));
            items.push_back(std::move(it));
        }
        ListaDistintaPadre->model().setItems(std::move(items));
        ListaDistintaPadre->model().search.ListaSalvata = false;
    });
    // The bill edited stays the one a line confirmed next is stored for (after a save, the saved bill).
    draft.lines.clear();
    draft.removedLines.clear();
    showLines();
    LblTitoloFiglio->setText(Traduci(QStringLiteral("Lista Prodotti della distinta base. Nessuna Lista Selezionata")));
}

// Redraws the component list from the draft. Row i shows draft.lines[i - 1], and both lineIndex
// and CmdRimuovi_Click() count on that, so whatever changes the lines must call this afterwards.
// The products are fetched once for all rows.
void DistintaBase::showLines() {
    guard(QStringLiteral("CaricaProdottiDistinta"), [&] {
        const std::vector<StockProductView> products = warehouseProducts();
        std::vector<ListItem> items;
        for (const BomLine& l : draft.lines) {
            ListItem it;
            it.Text = QString::number(l.IdDistintaFiglio);
            it.setSubItems(1, QString::number(draft.IdDistintaPadre));
            it.setSubItems(2, l.Descrizione);
            it.setSubItems(3, l.BarCode);
            it.setSubItems(4, actionText(l.Azione));
            // A line entered in this session keeps the text as typed; one loaded from the table
            // has no typed text and is formatted in the regional form.
            it.setSubItems(5, l.QuantitaDigitata.isEmpty() ? regionalNumberText(l.Quantita) : l.QuantitaDigitata);
            const std::optional<StockProductView> p = productByDescription(products, l.Descrizione, std::nullopt);
            // The cost is not stored with the line but taken from the product as it is now: 1.50
            // at quantity 3 shows 4.50. A product no longer found by its description counts as
            // zero.
            it.setSubItems(6, amountText((p ? p->Costo : platform::Currency()) * l.Quantita, false));
            // A line not yet written by saveBill() has no warehouse, so the one currently chosen
            // above the product list is shown in its place.
            it.setSubItems(7, l.hasWarehouse ? CercaIdMagazzino(static_cast<qint16>(l.IdMagazzino)) : CbMagazzino->currentText());
            items.push_back(std::move(it));
        }
        ListaDistintaFiglio->model().setItems(std::move(items));
    });
}

// The lines are replaced only if the whole read succeeds; when it fails the draft keeps those it
// had, and showLines() draws them.
void DistintaBase::CaricaProdottiDistinta(qint32 idDistintaPadre) {
    guard(QStringLiteral("CaricaProdottiDistinta"), [&] { draft.lines = loadBillLines(idDistintaPadre); });
    showLines();
}

void DistintaBase::CaricaMagazzino() {
    guard(QStringLiteral("CaricaMagazzino"), [&] {
        // The values are given by position, so they must follow the order of the fields in
        // BomSearch; as they are all texts, the compiler would not notice two swapped.
        BomSearch s{Descrizione->text(), CmbReparto->currentText(), TxtCodiceBarre->text(), Genere->currentText(),
                    Fornitore->currentText(), CbTaglie->currentText(), Cmbcolore->currentText(), CmbMisura->currentText()};
        const qint16 reparto = s.reparto.trimmed().isEmpty() ? 0 : warehouseNeighbours().departmentCode(s.reparto);
        QString material;
        if (!s.barcode.isEmpty())
            if (const std::optional<StockProductView> p = warehouseNeighbours().productByBarcode(s.barcode)) material = p->CodMateriale;
        const qint32 id = static_cast<qint32>(leadingNumber(TxtIdMagazzino->text()));
        std::vector<ListItem> items;
        for (const StockProductView& p : warehouseProducts()) {
            // Cheap tests come first, before the text comparisons. Products with no department,
            // that is a code of 0 or less, are not offered as components.
            if (p.IdMagazzino != id || p.CodReparto <= 0 || !productMatches(p, s, reparto, material)) continue;
            ListItem it;
            it.Text = p.CodMateriale;
            // ListaProdotti_Click() reads the barcode from SubItems(1) and the description from
            // SubItems(2).
            it.setSubItems(1, p.BarCode);
            it.setSubItems(2, p.Descrizione);
            it.setSubItems(3, p.Genere);
            items.push_back(std::move(it));
        }
        ListaProdotti->model().setItems(std::move(items));
        ListaProdotti->model().search.ListaSalvata = false;
    });
}

// Offers possible parent products under the same conditions as the component list, warehouse and
// department, but by the parent's own warehouse box. The id must therefore be set before the call.
void DistintaBase::CaricaComboProdotti() {
    guard(QStringLiteral("CaricaComboProdotti"), [&] {
        const qint32 id = static_cast<qint32>(leadingNumber(TxtIdMagPadre->text()));
        QStringList names;
        for (const StockProductView& p : warehouseProducts())
            if (p.IdMagazzino == id && p.CodReparto > 0) names << p.Descrizione;
        setComboEntries(CmbProdotti, names);  // in one go: 20,000 products
    });
}

// The id box is updated first, because CaricaMagazzino() reads the id from there and not from the
// name in the combo.
void DistintaBase::CbMagazzino_Click() {
    TxtIdMagazzino->setText(QString::number(CercaNomeMagazzino(CbMagazzino->currentText())));
    CaricaMagazzino();
}

void DistintaBase::CbMagPadre_Click() {
    TxtIdMagPadre->setText(QString::number(CercaNomeMagazzino(CbMagPadre->currentText())));
    CaricaComboProdotti();
}

// Components on screen mean a bill is open, and the answer "7" leaves it untouched. Any other
// answer goes on and drops it from the window; lines already stored stay in the table.
void DistintaBase::CmdInsDistinta_Click() {
    if (!ListaDistintaFiglio->model().items().empty() &&
        NewMsgBox(QStringLiteral("Distinta base aperta, vuoi proseguire lo stesso?"), 4) == QLatin1String("7"))
        return;
    // A fresh draft has bill number 0, which makes the next save insert a new bill instead of
    // overwriting the one shown before.
    draft = BomBill{};
    showLines();
    ListaProdotti->setEnabled(true);
    CmbProdotti->setEnabled(true);
    FrInsDistinta->setTitle(Traduci(QStringLiteral("Crea Nuova Distinta")));
    TxtNomeDistinta->clear();
    CmbProdotti->setCurrentText(QStringLiteral(" "));
    FrInsDistinta->show();
    FrInsDistinta->raise();  // over the lists and keys it is shown on
}

// Puts the header into the draft and into the bill list, but not into the table: that waits for
// CmdSalvaFiglio_Click(). Until then the new row carries 0 as its number.
void DistintaBase::CmdConfermaDistintaPadre_Click() {
    const QString proc = QStringLiteral("CmdConfermaDistintaPadre_Click");
    FrInsDistinta->hide();
    TxtNomeDistinta->setText(CmbProdotti->currentText());
    if (TxtNomeDistinta->text().trimmed().isEmpty()) {
        NewMsgBox(QStringLiteral("Inserire il Nome della Distinta."), 0, kTitle);
        return;
    }
    // The parent must exist in the warehouse chosen in the frame; the same description in another
    // warehouse does not count.
    const std::optional<StockProductView> parent =
        productByDescription(CmbProdotti->currentText(), static_cast<qint32>(leadingNumber(TxtIdMagPadre->text())));
    if (!parent) {
        NewMsgBox(QStringLiteral("Necessario specificare il prodotto padre."), 0, kTitle);
        return;
    }
    guard(proc, [&] {
        draft.Nome = TxtNomeDistinta->text();
        draft.NomeProdotto = parent->Descrizione;
        draft.CodBarrePadre = parent->BarCode;
        draft.Azione = OptAzione0->isChecked() ? 0 : 1;
        ListModel& bills = ListaDistintaPadre->model();
        // Points into the list's own rows, so no row may be added or removed between here and the
        // last setSubItems().
        ListItem* row = nullptr;
        if (draft.IdDistintaPadre == 0) {
            row = &bills.add(regionalShortDate(platform::now().date()));
        } else {
            // An existing bill is found by its number in the hidden column. If it is not listed,
            // row stays null and just the draft is changed.
            for (int i = 1; i <= bills.count(); ++i)
                if (bills.item(i).SubItems(4) == QString::number(draft.IdDistintaPadre)) row = &bills.item(i);
        }
        if (row) {
            row->setSubItems(1, draft.Nome);
            row->setSubItems(2, CmbProdotti->currentText());
            row->setSubItems(3, parent->BarCode);
            row->setSubItems(4, QString::number(draft.IdDistintaPadre));
            row->setSubItems(5, QString::number(draft.Azione));
            row->setSubItems(6, actionText(draft.Azione));
            row->setSubItems(7, parent->BarCode);
            row->setSubItems(8, QString::number(draft.IdDistintaPadre));
        }
        bills.changed();
        // A numbered bill gets its stored lines back, while one still at 0 starts empty.
        if (draft.IdDistintaPadre != 0) {
            CaricaProdottiDistinta(draft.IdDistintaPadre);
        } else {
            draft.lines.clear();
            showLines();
        }
        LblTitoloFiglio->setText(Traduci(QStringLiteral("Prodotti della distinta base")) + QStringLiteral(": ") + draft.Nome);
    });
    showFlashNotice(QStringLiteral("Fare Clik sul Prodotto Scelto per Inserire la Distinta"));
    ListaProdotti->setEnabled(true);
}

void DistintaBase::ListaProdotti_Click() {
    const ListModel& products = ListaProdotti->model();
    const int i = products.selectedIndex();
    // Rows are counted from 1, and 0 means none is selected.
    if (i == 0) return;
    guard(QStringLiteral("ListaProdotti_Click"), [&] {
        TxtQuantita->setText(QStringLiteral("1"));
        const ListItem& row = products.item(i);
        const QString barcode = row.SubItems(1);
        // A component may appear once in a bill. It is recognised by barcode, so a second click on
        // the same product is refused and its quantity has to be changed by double click in the
        // component list.
        for (const BomLine& l : draft.lines)
            if (l.BarCode == barcode) {
                NewMsgBox(QStringLiteral("Prodotto già Inserito!"), 0);
                return;
            }
        // Tells the confirm handler to append a line; a value left from an earlier double click
        // would overwrite that line instead.
        lineIndex = 0;
        TxtDistintaPadreFiglio->setText(TxtNomeDistinta->text());
        TxtProdottoFiglio->setText(row.SubItems(2));
        FrFiglio->show();
        FrFiglio->raise();
        TxtQuantita->setFocus();
    });
}

// Serves both a new line and a changed one. A quantity that is no number is refused while the
// frame is still open, so it can be corrected there.
void DistintaBase::CmdConfermaFrFiglio_Click() {
    if (!isRegionalNumber(TxtQuantita->text())) {
        NewMsgBox(QStringLiteral("Quantità inserita in modo non corretto"), 0);
        return;
    }
    // Looked up by description in any warehouse, so the first product with that name supplies the
    // barcode.
    const std::optional<StockProductView> p = productByDescription(TxtProdottoFiglio->text(), std::nullopt);
    if (!p) return;
    FrFiglio->hide();
    guard(QStringLiteral("CmdConfermaFrFiglio_Click"), [&] {
        BomLine line;
        // Starting from the existing line keeps its id and warehouse, so the store updates its row
        // instead of adding one. The upper bound matters because the draft can lose lines while
        // the frame is open.
        if (lineIndex > 0 && lineIndex <= static_cast<int>(draft.lines.size())) line = draft.lines[lineIndex - 1];
        line.Descrizione = p->Descrizione;
        line.BarCode = p->BarCode;
        line.Azione = OptAzioneFiglio0->isChecked() ? 0 : 1;
        line.Quantita = readRegionalNumber(TxtQuantita->text());
        // Kept beside the number so the list shows what was typed, for instance "1,50", and not a
        // reformatted value.
        line.QuantitaDigitata = TxtQuantita->text();
        // Stored at once, for a bill not saved yet under id 0; a line whose store failed is
        // written by the save.
        guard(QStringLiteral("CmdConfermaFrFiglio_Click"), [&] { storeBillLine(line, draft.IdDistintaPadre); });
        if (lineIndex > 0 && lineIndex <= static_cast<int>(draft.lines.size())) draft.lines[lineIndex - 1] = line;
        else draft.lines.push_back(line);
        showLines();
    });
}

// Fills the entry frame from the row as displayed. lineIndex is set to the row's number, so
// confirming replaces that line.
void DistintaBase::ListaDistintaFiglio_DblClick() {
    const ListModel& lines = ListaDistintaFiglio->model();
    const int i = lines.selectedIndex();
    if (i == 0) return;
    const ListItem& row = lines.item(i);
    lineIndex = i;
    TxtProdottoFiglio->setText(row.SubItems(2));
    TxtQuantita->setText(row.SubItems(5));
    const bool detract = row.SubItems(4) == Traduci(QStringLiteral("Detrai da Magazzino"));
    OptAzioneFiglio0->setChecked(detract);
    OptAzioneFiglio1->setChecked(!detract);
    FrFiglio->show();
    FrFiglio->raise();
    TxtQuantita->setFocus();
}

// Rebuilds the draft from the chosen row, its hidden number included, and then loads the lines. A
// bill confirmed but not saved yet has 0 there and gets the lines stored under 0.
void DistintaBase::ListaDistintaPadre_DblClick() {
    const ListModel& bills = ListaDistintaPadre->model();
    const int i = bills.selectedIndex();
    if (i == 0) return;
    if (!ListaDistintaFiglio->model().items().empty() &&
        NewMsgBox(QStringLiteral("Distinta base aperta, vuoi proseguire lo stesso?"), 4) == QLatin1String("7"))
        return;
    guard(QStringLiteral("ListaDistintaPadre_DblClick"), [&] {
        const ListItem& row = bills.item(i);
        draft = BomBill{};
        draft.IdDistintaPadre = static_cast<qint32>(leadingNumber(row.SubItems(4)));
        draft.Nome = row.SubItems(1);
        draft.NomeProdotto = row.SubItems(2);
        draft.CodBarrePadre = row.SubItems(3);
        draft.Azione = row.SubItems(6) == Traduci(QStringLiteral("Detrai da Magazzino")) ? 0 : 1;
        // The frame's controls are filled even though it is not shown here, because
        // CmdSalvaFiglio_Click() takes the name, action and parent product from them.
        TxtNomeDistinta->setText(draft.Nome);
        TxtDistintaPadreFiglio->setText(draft.Nome);
        CmbProdotti->setCurrentText(draft.NomeProdotto);
        OptAzione0->setChecked(draft.Azione == 0);
        OptAzione1->setChecked(draft.Azione != 0);
        FrInsDistinta->setTitle(Traduci(QStringLiteral("Modifica Distinta")));
        LblTitoloFiglio->setText(Traduci(QStringLiteral("Prodotti della distinta base:")) + QStringLiteral("  ") + draft.Nome);
        ListaProdotti->setEnabled(true);
    });
    CaricaProdottiDistinta(draft.IdDistintaPadre);
    showFlashNotice(QStringLiteral("Modifica Distinta"));
}

// Name, action and parent are read from the entry frame's controls, hidden or not, and override
// what the draft held. If saveBill() throws, done is false and no success notice appears.
void DistintaBase::CmdSalvaFiglio_Click() {
    BomSaveResult result = BomSaveResult::Saved;
    bool done = guard(QStringLiteral("CmdSalvaFiglio_Click"), [&] {
        draft.Nome = TxtNomeDistinta->text();
        draft.Azione = OptAzione0->isChecked() ? 0 : 1;
        result = saveBill(draft, static_cast<qint32>(leadingNumber(TxtIdMagPadre->text())), CmbProdotti->currentText());
    });
    if (!done) return;
    if (result != BomSaveResult::Saved) {
        NewMsgBox(QStringLiteral("Necessario specificare il prodotto padre."), 0, kTitle);
        return;
    }
    showFlashNotice(QStringLiteral("Distinta base salvata."));
    // Reads the bills again, so a bill listed with number 0 now shows its real one. The component
    // list is emptied by this as well.
    CaricaDistinte();
}

void DistintaBase::CmdRimuovi_Click() {
    const ListModel& lines = ListaDistintaFiglio->model();
    const int i = lines.selectedIndex();
    // The second test keeps the row number within the draft before it is used as an index.
    if (i == 0 || i > static_cast<int>(draft.lines.size())) return;
    if (NewMsgBox(Traduci(QStringLiteral("Sei Sicuro di eliminare")) + QStringLiteral(": ") + lines.item(i).SubItems(2), 1,
                  QStringLiteral("Eliminazione Distinta Base")) != QLatin1String("1"))
        return;
    const qint32 stored = draft.lines[i - 1].IdDistintaFiglio;
    // The stored row goes first: if that fails, the line stays on screen and in the draft, still
    // matching the table. A line whose store had failed has id 0 and is dropped from the draft
    // alone.
    if (stored != 0 && !guard(QStringLiteral("CmdRimuovi_Click"), [&] { removeBillLine(stored); })) return;
    draft.lines.erase(draft.lines.begin() + (i - 1));
    showLines();
}

void DistintaBase::CmdRimuoviDistinta_Click() {
    const ListModel& bills = ListaDistintaPadre->model();
    if (bills.count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna Distinta Base inserita"), 0);
        return;
    }
    const int i = bills.selectedIndex();
    if (i == 0) return;
    const ListItem& row = bills.item(i);
    if (NewMsgBox(Traduci(QStringLiteral("Sicuro di voler rimuovere la distinta:")) + QLatin1Char(' ') + row.SubItems(1), 1,
                  QStringLiteral("Eliminazione Distinta Base")) != QLatin1String("1"))
        return;
    // The number comes from the hidden column, so the bill removed is the one selected, which need
    // not be the one open in the draft.
    const qint32 id = static_cast<qint32>(leadingNumber(row.SubItems(4)));
    // A bill confirmed but never saved (id 0) has no bill row; its lines are stored under 0.
    guard(QStringLiteral("CmdRimuoviDistinta_Click"), [&] { removeBill(id); });
    // Lines confirmed later must not go to the removed bill's number, which a new bill may take.
    if (id == draft.IdDistintaPadre) draft = BomBill{};
    CaricaDistinte();
}

// The barcode is passed through filterBarcode() and written back to its box first, because
// CaricaMagazzino() reads the box. If that step fails the search still runs, with the text as it
// stands.
void DistintaBase::CmdCercaMagazzino_Click() {
    guard(QStringLiteral("CmdCercaMagazzino_Click"), [&] {
        if (!TxtCodiceBarre->text().isEmpty()) TxtCodiceBarre->setText(warehouseNeighbours().filterBarcode(TxtCodiceBarre->text()));
    });
    CaricaMagazzino();
}

// Clears the filters without searching, so the product list stays as it is until the next search.
void DistintaBase::CmdClearRicerca_Click() {
    Descrizione->clear();
    TxtCodiceBarre->clear();
    for (QComboBox* c : {Genere, Fornitore, CbTaglie, Cmbcolore, CmbMisura, CmbReparto}) c->setCurrentText(QStringLiteral(" "));
}

void DistintaBase::CmsStampa_Click() {
    if (ListaDistintaFiglio->model().count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna Distinta selezionata"), 0, kTitle);
        return;
    }
    // Headed by the bill shown and its parent product.
    guard(QStringLiteral("CmsStampa_Click"), [&] {
        warehouseNeighbours().printList(ListaDistintaFiglio->model(), draft.Nome, draft.NomeProdotto, 7, 6, 7, 0);
    });
}

// The loading panel, the print and the hiding are guarded separately, so a failure in one does not
// keep the next from running.
void DistintaBase::CmdStampaLista_Click() {
    const QString proc = QStringLiteral("CmdStampaLista_Click");
    guard(proc, [&] { FinestraCaricamento(*this, true); });
    guard(proc, [&] { CmsStampa_Click(); });
    // Hidden also after a failing print.
    guard(proc, [&] { FinestraCaricamento(*this, false); });
}

// A hidden column chosen for the search is widened, so the rows it narrows show what matched.
void DistintaBase::CmbCampiRicerca_Click(int index, int position) {
    if (index < 0 || index > 1) return;
    guard(QStringLiteral("CmbCampiRicerca_Click"), [&] {
        chooseSearchColumn(index == 0 ? ListaDistintaPadre->model() : ListaProdotti->model(), search[index]->TextCerca, position);
    });
}

// The widths are stored before Unload(), while the lists still hold them.
void DistintaBase::CmdEsci_Click() {
    QString s = QStringLiteral("ListaProdottiDistBase");
    ScriviLarghezzaCampiLista(ListaProdotti->model(), 6, s);
    s = QStringLiteral("ListaProdPadre");
    ScriviLarghezzaCampiLista(ListaDistintaPadre->model(), 10, s);
    s = QStringLiteral("ListaDisFiglio");
    ScriviLarghezzaCampiLista(ListaDistintaFiglio->model(), 8, s);
    Unload();
}

namespace {
// Initialising this constant registers the window under its name; the window itself is created
// when the factory is called.
const bool registered = [] {
    registerFormFactory(QStringLiteral("DistintaBase"), [] { return new DistintaBase(); });
    return true;
}();
}  // namespace
