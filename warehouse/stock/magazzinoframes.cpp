// The stock window's working frames: deleting items, the mass parameter change, the inventory
// frame (stored inventories, stock at a date, physical counts, cost correction), the stored
// inventory view and the barcode change.
#include "warehouse/stock/magazzino.h"

#include "core/forms/loadingpanel.h"
#include "core/forms/paintnow.h"

#include "core/forms/overpanel.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/clock.h"
#include "platform/unitofwork.h"
#include "warehouse/inventory.h"
#include "warehouse/stock/stockcontrols.h"
#include "warehouse/stock/stockmaintenance.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHash>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

using platform::Currency;

namespace {

// The one value of atDateTag_ that atDateMode() takes as on; an empty tag and "OFF" both count as
// off.
const QString kOn = QStringLiteral("ON");

// Makes a field that is filled and read by code alone, never typed into: it carries a number as
// text from one handler to another, which reads it back with leadingNumber.
QLineEdit* hiddenBox(QWidget* parent, const char* name, const QString& text) {
    auto* t = namedControl<QLineEdit>(parent, QString::fromLatin1(name));
    t->setText(text);
    t->hide();
    return t;
}

// A number typed in the interface language's form; nothing when the text is none.
std::optional<double> typedNumber(const QString& text) {
    // An empty optional keeps "nothing usable typed" apart from a typed 0, which comes back as a
    // value of 0.0. The mass change passes this difference on in markUp1 and markUp2.
    if (!isRegionalNumber(text)) return std::nullopt;
    return readRegionalNumber(text);
}

// Short messages that need no answer go through here; questions and results the user must confirm
// use NewMsgBox.
void notice(const QString& text) { showFlashNotice(text); }

// A line of an inventory view in the totals: kilograms and litres by their keywords, every other
// unit (grams too) under pieces.
void addInventoryLine(StockTotals& t, const QString& unit, double quantity, Currency cost, Currency price) {
    // The unit is upper-cased before it is compared with the keywords, so a unit stored in small
    // letters is still recognised. Nothing is converted: 500 of a gram unit adds 500 to pieces,
    // not 0.5 to kilograms.
    const QString u = unit.toUpper();
    if (u == parolaChiave(QStringLiteral("KG"))) t.kilograms += quantity;
    else if (u == parolaChiave(QStringLiteral("LT"))) t.litres += quantity;
    else t.pieces += quantity;
    // Cost and sale grow by unit amount times quantity, while items counts lines: two lines of 3
    // and 5 pieces at cost 2 give items 2, pieces 8, cost 16.
    t.cost += cost * quantity;
    t.sale += price * quantity;
    ++t.items;
}

}  // namespace

// Creates the controls and places them in twips, but connects no buttons; connectFrames does that
// and needs every pointer set here. FrCambioFornitore, CmbMagCambio, LbltitleLista and the two
// keys of the parameter frame are only placed or used as parents, so they must exist before this
// runs.
void Magazzino::buildFrames() {
    CheckAsc = placedControl<QCheckBox>(this, QStringLiteral("CheckAsc"), QStringLiteral("Asc"), 8960, 2600, 820, 450);
    setTwipsGeometry(LbltitleLista, 9840, 2600, 3540, 450);
    ImgKeyVirtual = placedControl<QLabel>(this, QStringLiteral("ImgKeyVirtual"), QString(), 13480, 2560, 700, 560);
    ImgKeyVirtual->installEventFilter(this);
    CmdCambioCB = stockKey(this, "CmdCambioCB", "Cambia codice");
    setTwipsGeometry(CmdCambioCB, 3840, 10200, 1760, 700);

    // The parameter frame's fields around the warehouse field.
    QGroupBox* f = FrCambioFornitore;
    CmbFornitoreCambio = stockCombo(f, "CmbFornitoreCambio");
    CmbCambioGenere = stockCombo(f, "CmbCambioGenere");
    CmbTipoMateriale = stockCombo(f, "CmbTipoMateriale");
    CmbCambioReparto = stockCombo(f, "CmbCambioReparto");
    TxtRicarico = namedControl<QLineEdit>(f, QStringLiteral("TxtRicarico"));
    TxtRicaricoP2 = namedControl<QLineEdit>(f, QStringLiteral("TxtRicaricoP2"));
    // The window watches the events of both mark-up fields, so its eventFilter sees them before
    // the fields do.
    TxtRicarico->installEventFilter(this);
    TxtRicaricoP2->installEventFilter(this);
    captioned(f, "Fornitore", CmbFornitoreCambio, 240, 240, 3600);
    captioned(f, "Generi", CmbCambioGenere, 3960, 240, 3600);
    captioned(f, "Materiale", CmbTipoMateriale, 240, 1080, 2350);
    captioned(f, "Reparti", CmbCambioReparto, 2690, 1080, 2350);
    captioned(f, "Magazzino", CmbMagCambio, 5140, 1080, 2420);
    captioned(f, "Ricarico % costo-->prezzo1", TxtRicarico, 240, 1920, 3600);
    captioned(f, "Ricarico % Prezzo1-->prezzo2", TxtRicaricoP2, 3960, 1920, 3600);
    // The array index carries the meaning: CmdConfFornitore_Click reads button 1 as "move", so the
    // two must not change places. Copy is the preset, and items are moved only after the user
    // picks the second button.
    OptMagazzino[0] = placedControl<QRadioButton>(f, QStringLiteral("OptMagazzino_0"), QStringLiteral("Copia"), 240, 2820, 1300, 540);
    OptMagazzino[1] = placedControl<QRadioButton>(f, QStringLiteral("OptMagazzino_1"), QStringLiteral("Sposta"), 1640, 2820, 1300, 540);
    OptMagazzino[0]->setChecked(true);
    placeInRow({CmdConfFornitore, CmdAnnullaFornitore}, 3960, 2800, 1700, 580, 1900);

    // The inventory frame.
    FrInventario = placedControl<QGroupBox>(this, QStringLiteral("FrInventario"), QStringLiteral("Inventario di magazzino"), 1300,
                                            1900, 13272, 4436);
    QGroupBox* i = FrInventario;
    CbMagInv = stockCombo(i, "CbMagInv");
    // Holds the id of the warehouse being counted. It starts at 0, CbMagInv_Click writes the id of
    // the chosen name, and CaricaInventarioFisico lists the products with that id.
    TxtIdMagInv = hiddenBox(i, "TxtIdMagInv", QStringLiteral("0"));
    DtpDataRegInventario = namedControl<QDateEdit>(i, QStringLiteral("DtpDataRegInventario"));
    TxtNomeInventario = namedControl<QLineEdit>(i, QStringLiteral("TxtNomeInventario"));
    CmbStoricoInv = stockCombo(i, "CmbStoricoInv");
    captioned(i, "Magazzino", CbMagInv, 120, 240, 2300);
    captioned(i, "Data inventario", DtpDataRegInventario, 2540, 240, 1900);
    captioned(i, "Nome Inventario", TxtNomeInventario, 4560, 240, 3200);
    captioned(i, "Storico", CmbStoricoInv, 7880, 240, 3000);
    CmdCreaInventario = stockKey(i, "CmdCreaInventario", "Memorizza inventario");
    CmdCancInv = stockKey(i, "CmdCancInv", "Cancella inventario");
    CmdCalcolaInventario = stockKey(i, "CmdCalcolaInventario", "Calcola Inventario");
    TxtTotFinalStock = namedControl<QLineEdit>(i, QStringLiteral("TxtTotFinalStock"));
    CmdCorreggiCosto = stockKey(i, "CmdCorreggiCosto", "Correggi costo finale");
    CmdChiudiInventario = stockKey(i, "CmdChiudiInventario", "Chiudi");
    setTwipsGeometry(CmdCreaInventario, 120, 1140, 2500, 600);
    setTwipsGeometry(CmdCancInv, 2720, 1140, 2500, 600);
    setTwipsGeometry(CmdCalcolaInventario, 5320, 1140, 2300, 600);
    setTwipsGeometry(TxtTotFinalStock, 7720, 1140, 1500, 600);
    setTwipsGeometry(CmdCorreggiCosto, 9320, 1140, 2500, 600);
    setTwipsGeometry(CmdChiudiInventario, 11920, 1140, 1200, 600);
    CmbCampiRicerca1 = stockCombo(i, "CmbCampiRicerca_1", false);
    TextCerca1 = namedControl<QLineEdit>(i, QStringLiteral("TextCerca_1"));
    setFieldKeyboardMode(TextCerca1, 3);  // the keyboard types into the count's own search box
    CmdCercaListaInv = stockKey(i, "CmdCercaListaInv", "Cerca");
    CmdSelTuttiInv = stockKey(i, "CmdSelTuttiInv", "Tutti");
    CmdStampaListaInv = stockKey(i, "CmdStampaListaInv", "Stampa");
    CmdSalvaStockFisico = stockKey(i, "CmdSalvaStockFisico", "Salva");
    setTwipsGeometry(CmbCampiRicerca1, 120, 1840, 2500, 520);
    setTwipsGeometry(TextCerca1, 2720, 1840, 3000, 520);
    placeInRow({CmdCercaListaInv, CmdSelTuttiInv, CmdStampaListaInv}, 5820, 1840, 1300, 520, 1400);
    setTwipsGeometry(CmdSalvaStockFisico, 11920, 1840, 1200, 520);
    // Nothing can be saved until a count has been entered: CmdInsLstFisico_Click enables this key
    // and CmdSalvaStockFisico_Click disables it again.
    CmdSalvaStockFisico->setEnabled(false);
    LstInvFisico = new ListView(i);
    LstInvFisico->setObjectName(QStringLiteral("LstInvFisico"));
    // The order of the columns fixes the numbers used by the count's methods: the barcode is the
    // row's Text, then SubItems 1 is the description, 2 the program's stock and 3 the counted
    // quantity.
    ListModel& inv = LstInvFisico->model();
    inv.Name = QStringLiteral("LstInvFisico");
    inv.addColumn(QStringLiteral("Cod barre"), 2400);
    inv.addColumn(QStringLiteral("Descrizione"), 5200);
    inv.addColumn(QStringLiteral("Giacenza"), 2000, 1);
    inv.addColumn(QStringLiteral("Giac. Fisica"), 2000, 1);
    setTwipsGeometry(LstInvFisico, 120, 2460, 13000, 1860);
    FrInventario->hide();

    // The counted quantity of one row.
    FrCambiaGiacenza = placedControl<QGroupBox>(this, QStringLiteral("FrCambiaGiacenza"), QString(), 4600, 3600, 6000, 2500);
    LblQtaProgramma = placedControl<QLabel>(FrCambiaGiacenza, QStringLiteral("LblCambiaParametri_9"), QString(), 240, 360, 5500, 360);
    TxtQtaFisica = placedControl<QLineEdit>(FrCambiaGiacenza, QStringLiteral("TxtQtaFisica"), QString(), 240, 840, 3000, 560);
    TxtQtaFisica->installEventFilter(this);
    setFieldKeyboardMode(TxtQtaFisica, 8);  // the counted quantity on the keypad
    // Remembers which row the frame was opened for, as a position from 1, between
    // LstInvFisico_Click and CmdInsLstFisico_Click.
    TxtIndexLstInv = hiddenBox(FrCambiaGiacenza, "TxtIndexLstInv", QString());
    CmdInsLstFisico = stockKey(FrCambiaGiacenza, "CmdInsLstFisico", "Salva");
    CmdCloseFrameInv = stockKey(FrCambiaGiacenza, "CmdCloseFrameInv", "Chiudi");
    placeInRow({CmdInsLstFisico, CmdCloseFrameInv}, 240, 1640, 1800, 640, 2000);
    FrCambiaGiacenza->hide();

    // The barcode change.
    FrameCambioCB = placedControl<QGroupBox>(this, QStringLiteral("FrameCambioCB"),
                                             QStringLiteral("Cambia codice a barre del prodotto selezionato"), 3600, 3600, 7600, 2400);
    placedControl<QLabel>(FrameCambioCB, QStringLiteral("LblNewCodBar"), QStringLiteral("Inserire nuovo codice a barre"), 240, 360, 7000,
                          300);
    TxtNewCodBar = placedControl<QLineEdit>(FrameCambioCB, QStringLiteral("TxtNewCodBar"), QString(), 240, 720, 7000, 560);
    TxtNewCodBar->installEventFilter(this);
    CmdCBConferma = stockKey(FrameCambioCB, "CmdCBConferma", "Conferma");
    CmdCBAnnulla = stockKey(FrameCambioCB, "CmdCBAnnulla", "Annulla");
    placeInRow({CmdCBConferma, CmdCBAnnulla}, 240, 1500, 1800, 640, 2000);
    FrameCambioCB->hide();

    // The busy panel.
    CaricamentoInCorso = makeLoadingPanel(this, 5100, 3095);
    setTwipsGeometry(CaricamentoInCorso, 5100, 3095, 5340, 2224);
    // These four frames are the movable ones; the filter lets the window see their mouse events,
    // which is what dragFrame works on.
    for (QWidget* frame : {static_cast<QWidget*>(FrInventario), static_cast<QWidget*>(FrCambiaGiacenza),
                           static_cast<QWidget*>(FrCambioFornitore), static_cast<QWidget*>(FrameCambioCB)})
        frame->installEventFilter(this);
}

// Moves a frame with the mouse and tells the caller whether the event was used up (true) or should
// go on to the frame (false). The drag state is shared by the frames, so only one can be dragged
// at a time.
bool Magazzino::dragFrame(QWidget* frame, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && dragging_) return false;  // a drag under way keeps its grab point
        dragging_ = true;
        // The grab point is kept in the frame's own coordinates, the same system in which the
        // later move events report the pointer.
        grab_ = e->position().toPoint();
        return true;
    }
    case QEvent::MouseMove:
        // Moves without a pressed button reach the frame too when it tracks the mouse; they must
        // not shift it.
        if (!dragging_) return false;
        // The pointer is measured inside the frame, so the difference to the grab point is the
        // step still to make. A frame at (100, 50), grabbed at (10, 10), with the pointer now at
        // (25, 14) goes to (115, 54). The pointer is then over the grab point again, so steps do
        // not add up twice.
        frame->move(frame->pos() + static_cast<QMouseEvent*>(event)->position().toPoint() - grab_);
        return true;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
    default: return false;
    }
}

// Must run once and after buildFrames: connect needs the finished controls, and a second run would
// make every click act twice.
void Magazzino::connectFrames() {
    connect(CmdConfFornitore, &QPushButton::clicked, this, [this] { CmdConfFornitore_Click(); });
    connect(CmdChiudiInventario, &QPushButton::clicked, this, [this] { CmdChiudiInventario_Click(); });
    // The activated signal comes only from a choice by the user, so filling the combo in
    // loadChangeCombos does not reload the count. The overload is named because the signal may
    // also exist with a text argument.
    connect(CbMagInv, qOverload<int>(&QComboBox::activated), this, [this](int) { CbMagInv_Click(); });
    connect(CmdCreaInventario, &QPushButton::clicked, this, [this] { CmdCreaInventario_Click(); });
    connect(CmdCancInv, &QPushButton::clicked, this, [this] { CmdCancInv_Click(); });
    connect(CmdCalcolaInventario, &QPushButton::clicked, this, [this] { CmdCalcolaInventario_Click(); });
    // Two signals share the work: dateChanged only updates the mode tag while the date is being
    // edited, and editingFinished (Enter or loss of focus) runs the search. A search on each
    // dateChanged would start one for every step of the date.
    connect(MaskDataInventario, &QDateEdit::dateChanged, this, [this] { MaskDataInventario_Change(); });
    connect(MaskDataInventario, &QDateEdit::editingFinished, this, [this] { MaskDataInventario_Click(); });
    connect(CmdSalvaStockFisico, &QPushButton::clicked, this, [this] { CmdSalvaStockFisico_Click(); });
    connect(LstInvFisico, &ListView::ItemClick, this, [this](int) { LstInvFisico_Click(); });
    connect(CmdInsLstFisico, &QPushButton::clicked, this, [this] { CmdInsLstFisico_Click(); });
    // Closing only hides the frame. A quantity typed but not confirmed never reaches the list, and
    // the next row click overwrites the box.
    connect(CmdCloseFrameInv, &QPushButton::clicked, FrCambiaGiacenza, &QWidget::hide);
    connect(CmdCorreggiCosto, &QPushButton::clicked, this, [this] { CmdCorreggiCosto_Click(); });
    connect(CmdCambioCB, &QPushButton::clicked, this, [this] { CmdCambioCB_Click(); });
    connect(CmdCBConferma, &QPushButton::clicked, this, [this] { CmdCBConferma_Click(); });
    connect(CmdCBAnnulla, &QPushButton::clicked, FrameCambioCB, &QWidget::hide);
    connect(ListMagazzino, &QAbstractItemView::doubleClicked, this, [this] { ListMagazzino_DblClick(); });
    // The header reports sectionClicked only while its sections are clickable, so the sort by
    // column depends on this line.
    ListMagazzino->header()->setSectionsClickable(true);
    // Header sections count from 0 and the list's columns from 1: a click on the first header
    // arrives as column 1.
    connect(ListMagazzino->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ListMagazzino_ColumnClick(section + 1); });
    // Lets the user press the change key first and choose the item afterwards: with
    // barcodeChangeMode_ on, each click that selects a row opens the barcode frame. Without the
    // mode a click just selects.
    connect(ListMagazzino, &ListView::ItemClick, this, [this](int) {
        if (barcodeChangeMode_ && ListMagazzino->model().selectedIndex() > 0) {
            showOver(FrameCambioCB);
            TxtNewCodBar->setFocus();
        }
    });
    connect(CmdSelTuttiInv, &QPushButton::clicked, this, [this] { SelezionaDeselezionaLista(LstInvFisico->model()); });
    connect(CmdStampaListaInv, &QPushButton::clicked, this, [this] {
        guard(QStringLiteral("CmdStampaListaInv_Click"), [&] {
            warehouseNeighbours().printList(LstInvFisico->model(), QString(), QStringLiteral("Stampa inventario"), 4, 0, 0, 0);
        });
    });
    connectListSearch(CmbCampiRicerca1, TextCerca1, CmdCercaListaInv, LstInvFisico->model(), [] {});
    // Keeps the target id in step with the chosen name; CmdConfFornitore_Click reads the id from
    // this field and not from the combo.
    connect(CmbMagCambio, qOverload<int>(&QComboBox::activated), this,
            [this](int) { TxtIdMagCambio->setText(QString::number(CercaNomeMagazzino(CmbMagCambio->currentText()))); });
}

// The parameter change's lists are filled with the filters' (loadLookups); here they start blank.
void Magazzino::loadChangeCombos() {
    // Selecting entry 0 works only once the lists are filled, so the lookups have to be loaded
    // before this.
    for (QComboBox* c : {CmbFornitoreCambio, CmbCambioGenere, CmbCambioReparto, CmbTipoMateriale}) c->setCurrentIndex(0);
    // Each step of the load has its own guard, so an error in one of them does not keep the
    // following ones from running.
    guard(QStringLiteral("Form_Load"), [&] {
        ListModel names;
        // The call fills the names and also returns the one to preselect, which is set after the
        // loop because the combo must hold the entry first.
        const QString chosen = CaricaMagazzini(names, false);
        CbMagInv->clear();
        for (const ListItem& it : names.items()) CbMagInv->addItem(it.Text);
        CbMagInv->setCurrentText(chosen);
    });
    DtpDataRegInventario->setDate(platform::now().date());
    // Proposes a name made of the translated word and today's date in the regional short form; the
    // user can overwrite it before storing.
    TxtNomeInventario->setText(Traduci(QStringLiteral("Inventario")) + QLatin1Char(' ') + regionalShortDate(platform::now().date()));
    guard(QStringLiteral("Form_Load"), [&] {
        CaricaComboListe(CmbCampiRicerca1, LstInvFisico->model(), 2, 4, 1, nullptr, TextCerca1, CmdCercaListaInv, true, CmdSelTuttiInv,
                         true, CmdStampaListaInv);
    });
    guard(QStringLiteral("Form_Load"), [&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
    CaricaInventari();
}

// Shows or hides the loading panel and paints at once. The work that follows keeps the event loop
// busy, so without paintNow the panel would appear only when that work is over. Every call with
// true needs one with false on each way out.
void Magazzino::busy(bool on) {
    guard(QStringLiteral("FinestraCaricamento"), [&] { FinestraCaricamento(*this, on); });
    paintNow();
}

// Returns the barcodes in list order, empty when nothing is checked. It reads the rows the model
// holds now: while a quick search narrows the list, checked rows outside the result are not
// included.
QStringList Magazzino::checkedBarcodes() const {
    QStringList out;
    for (const ListItem& it : ListMagazzino->model().items())
        if (it.Checked) out << it.SubItems(1);
    return out;
}

// ---- Items ----

void Magazzino::CmdElimina_Click() {
    // Deleting takes two presses. The first, with nothing checked, explains what to do and turns
    // on deleteMode_; the second finds the checked rows, asks and deletes them. With rows already
    // checked, a single press is enough.
    const QString proc = QStringLiteral("CmdElimina_Click");
    const QString title = QStringLiteral("Eliminazione Prodotti");
    ListModel& m = ListMagazzino->model();
    // A first column closed to width 0 is opened to 300 before the user is asked to check items;
    // changed() makes the view take over the new width.
    if (m.column(1).Width <= 0) {
        m.column(1).Width = 300;
        m.changed();
    }
    const QStringList barcodes = checkedBarcodes();
    if (barcodes.isEmpty()) {
        NewMsgBox(QStringLiteral("Spuntare i Prodotti che si vogliono Eliminare e poi ripremere il tasto Elimina."), 0, title);
        deleteMode_ = true;
        return;
    }
    // Any answer but "1" leaves everything as it is, deleteMode_ included, so the user can change
    // the checks and press again.
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler eliminare i prodotti Selezionati?   - Proseguire ?"), 1, title) != QLatin1String("1"))
        return;
    busy(true);
    int deleted = 0;
    // The count is declared outside the lambda because the message below needs it. When the call
    // throws, guard returns false and the failure text is shown instead of a number.
    const bool done = guard(proc, [&] { deleted = deleteStockItems(barcodes); });
    Pausa(4000);
    // The program's product data is reloaded before the search, and also after a failure, so that
    // both the loaded products and the list are read anew.
    guard(proc, [&] { warehouseNeighbours().reloadProducts(); });
    CmdCercaMagazzino_Click();
    if (done)
        NewMsgBox(Traduci(QStringLiteral("Eliminazione Effettuata!  Eliminati")) + QLatin1Char(' ') + QString::number(deleted) +
                      QLatin1Char(' ') + Traduci(QStringLiteral("Prodotti")),
                  0);
    else
        NewMsgBox(QStringLiteral("Eliminazione non riuscita: nessun prodotto eliminato."), 0, title);
    // From here a double click opens the item's card again.
    deleteMode_ = false;
    busy(false);
}

void Magazzino::ListMagazzino_DblClick() {
    // The rows show the figures of an inventory and not the current stock, so their items cannot
    // be opened for changes from here.
    if (ModoInventario) {
        notice(QStringLiteral("Inventario. Impossibile modificare il prodotto"));
        return;
    }
    // In delete mode the clicks serve to check rows, and two quick ones must not open the card.
    if (!deleteMode_) CmdModifica_Click();
}

// ---- Mass change ----

void Magazzino::CmdConfFornitore_Click() {
    // Gathers the fields of the parameter frame into one request, applies it to the checked items
    // and reports after the list has been searched again. A refusal is an answer of
    // changeStockParameters with its own text; a failure is an exception caught by guard.
    const QString proc = QStringLiteral("CmdConfFornitore_Click");
    StockParameterChange c;
    c.supplier = CmbFornitoreCambio->currentText();
    c.genre = CmbCambioGenere->currentText();
    c.material = CmbTipoMateriale->currentText();
    c.department = CmbCambioReparto->currentText();
    c.markUp1 = typedNumber(TxtRicarico->text());
    c.markUp2 = typedNumber(TxtRicaricoP2->text());
    // The warehouse counts as changed when the name chosen here differs from the one in the search
    // filter. With the same name in both, the flag is false, though move and target are filled all
    // the same.
    c.changeWarehouse = CmbMagCambio->currentText() != CbMagazzino->currentText();
    c.move = OptMagazzino[1]->isChecked();
    c.target = static_cast<qint32>(leadingNumber(TxtIdMagCambio->text()));
    FrCambioFornitore->hide();
    busy(true);
    // Declared outside the guard so the refusal can be read at the end. If the call throws, the
    // assignment never happens and the refusal stays empty, which leads to the general failure
    // message.
    ParameterChangeOutcome out;
    const bool done = guard(proc, [&] { out = changeStockParameters(c, checkedBarcodes()); });
    Pausa(4000);
    // Products are reloaded only after a change that was carried out; the search below runs in
    // every case.
    if (done && out.refusal.isEmpty()) guard(proc, [&] { warehouseNeighbours().reloadProducts(); });
    CmdCercaMagazzino_Click();
    busy(false);
    if (!out.refusal.isEmpty()) NewMsgBox(out.refusal, 0, QStringLiteral("Cambio Parametri"));
    else if (!done) NewMsgBox(QStringLiteral("Cambio parametri non riuscito: nessun prodotto modificato."), 0, QStringLiteral("Cambio Parametri"));
}

// ---- Inventories ----

void Magazzino::CmdInventario_Click() {
    // The key works as a switch: pressed with the frame open, it just closes it.
    if (FrInventario->isVisible()) {
        FrInventario->hide();
        return;
    }
    // Puts the frame back at its fixed place, undoing an earlier drag.
    FrInventario->setGeometry(inventoryPlace_);
    showOver(FrInventario);
    // Opening reads the count list anew, so quantities entered earlier but not saved are gone.
    CaricaInventarioFisico();
}

void Magazzino::CmdChiudiInventario_Click() {
    FrInventario->hide();
    FrCambiaGiacenza->hide();
    // Releases the combo that CmdInsLstFisico_Click locks once a count has been entered.
    CbMagInv->setEnabled(true);
}

void Magazzino::CbMagInv_Click() {
    // The id has to be written first, because CaricaInventarioFisico takes the warehouse from this
    // field.
    TxtIdMagInv->setText(QString::number(CercaNomeMagazzino(CbMagInv->currentText())));
    CaricaInventarioFisico();
}

void Magazzino::CmdCreaInventario_Click() {
    const QDate date = DtpDataRegInventario->date();
    if (NewMsgBox(Traduci(QStringLiteral("Vuoi registrare l'inventario al")) + QLatin1Char(' ') + regionalShortDate(date) +
                      QLatin1Char('?'),
                  1) != QLatin1String("1"))
        return;
    busy(true);
    guard(QStringLiteral("CmdCreaInventario_Click"), [&] {
        // Stores the rows of the main list as they stand, so the search filters decide what the
        // inventory contains. The warehouse comes from the search section's field, not from the
        // combo of this frame, and the time is set to midnight of the chosen day.
        RegistraInventario(QDateTime(date, QTime(0, 0)), TxtNomeInventario->text(), ListMagazzino->model(), TxtIdMagazzino->text());
    });
    Pausa(3000);
    CaricaInventari();
    busy(false);
}

// Refills both combos with the same descriptions: CmbInventari chooses an inventory to view,
// CmbStoricoInv the one to delete. Runs at load and after each storing or deleting, so the two
// lists stay alike.
void Magazzino::CaricaInventari() {
    CmbInventari->clear();
    CmbStoricoInv->clear();
    guard(QStringLiteral("CaricaInventari"), [&] {
        for (const StoredInventory& s : storedInventories()) {
            CmbInventari->addItem(s.description);
            CmbStoricoInv->addItem(s.description);
        }
    });
    // A combo selects its first entry when it is filled. Clearing that keeps the search section
    // from showing a stored inventory nobody chose; CmbStoricoInv keeps its first entry selected.
    CmbInventari->setCurrentIndex(-1);
    CmbInventari->setCurrentText(QString());
}

void Magazzino::CmdCancInv_Click() {
    // The name is read once, so the inventory named in the question is the one deleted.
    const QString name = CmbStoricoInv->currentText();
    if (NewMsgBox(Traduci(QStringLiteral("Vuoi cancellare:")) + name, 4, QStringLiteral("Eliminazione Inventario")) == QLatin1String("7"))
        return;
    // Three outcomes are kept apart: an exception (the message says the inventory stays stored),
    // no inventory of that name (found is false), and a deletion, the only one that refills the
    // combos.
    bool found = false;
    if (!guard(QStringLiteral("Cmdcancinv_Click"), [&] { found = deleteInventory(name); })) {
        NewMsgBox(QStringLiteral("Cancellazione non riuscita: l'inventario resta memorizzato."), 0, QStringLiteral("Eliminazione Inventario"));
        return;
    }
    if (!found) {
        notice(QStringLiteral("Inventario non trovato"));
        return;
    }
    Pausa(4000);
    notice(QStringLiteral("Operazione conclusa"));
    CaricaInventari();
}

// ---- Stock at a date ----

bool Magazzino::atDateMode() const { return atDateTag_ == kOn; }

// Redraws the keys that act on items, with 2 when the stock-at-date mode starts and 1 when it
// ends.
void Magazzino::drawItemKeys(int mode) {
    DisegnaTasto(CmdAggiungi, 1, QStringLiteral("Marrone"), mode, this, 0);
    DisegnaTasto(CmdModifica, 2, QStringLiteral("Marrone"), mode, this, 0);
    DisegnaTasto(CmdElimina, 3, QStringLiteral("Marrone"), mode, this, 0);
    // In this working mode the print key is left as it is; the comparison ignores upper and lower
    // case.
    if (station().workingMode.toUpper() != QLatin1String("ZORID")) DisegnaTasto(cmdStampaProd, 4, QStringLiteral("Blu"), mode, this, 0);
    DisegnaTasto(CambioFornitore, 6, QStringLiteral("Blu"), mode, this, 0);
}

// One key both starts and ends the stock-at-date mode, and its caption changes with it. Which half
// runs depends on atDateTag_ alone, a tag that MaskDataInventario_Change sets as well. Today's
// date is turned down before either half.
void Magazzino::CmdCalcolaInventario_Click() {
    const QString proc = QStringLiteral("CmdCalcolaInventario_Click");
    if (MaskDataInventario->date() == platform::now().date()) {
        NewMsgBox(QStringLiteral("Calcolo per date antecedenti."), 0);
        return;
    }
    if (atDateTag_ != kOn) {
        if (NewMsgBox(QStringLiteral("Vuoi proseguire con il calcolo dell'inventario?"), 4) == QLatin1String("7")) return;
        CmdCalcolaInventario->setText(Traduci(QStringLiteral("Chiudi Inventario")));
        // The filters stay locked while the mode is on; the ending half unlocks them.
        FrameRicerca->setEnabled(false);
        guard(proc, [&] { drawItemKeys(2); });
        // The tag is set before the search, so atDateMode() already answers true while the search
        // runs.
        atDateTag_ = kOn;
        FrInventario->hide();
        busy(true);
        CmdCercaMagazzino_Click();
        busy(false);
        return;
    }
    // Cleared before the search below for the same reason: it has to run with the mode off.
    atDateTag_.clear();
    CmdCalcolaInventario->setText(Traduci(QStringLiteral("Calcola Inventario")));
    FrameRicerca->setEnabled(true);
    // Ends the inventory view, so a double click may open items again.
    ModoInventario = false;
    guard(proc, [&] { drawItemKeys(1); });
    busy(true);
    CmdCercaMagazzino_Click();
    busy(false);
}

void Magazzino::MaskDataInventario_Change() {
    // Every date other than today arms the mode, later ones too; going back to today turns it off.
    atDateTag_ = MaskDataInventario->date() == platform::now().date() ? QStringLiteral("OFF") : kOn;
}

void Magazzino::MaskDataInventario_Click() {
    // editingFinished also comes when the date was left unchanged, without a dateChanged before
    // it. Setting the tag again here makes it match the date shown, for instance after the closing
    // key emptied it.
    MaskDataInventario_Change();
    busy(true);
    CmdCercaMagazzino_Click();
    busy(false);
}

// Lists the stock as it was at the chosen date. The computation comes first and leaves one total
// per product; the loop then joins each product with its total by the common index, applies the
// filters and builds rows and sums together.
void Magazzino::CalcolaInventarioMagazzino() {
    const QString proc = QStringLiteral("CalcolaInventarioMagazzino");
    WarehouseNeighbours& n = warehouseNeighbours();
    guard(proc, [&] { n.computeStockAtDate(MaskDataInventario->date(), CheckAsc->isChecked()); });
    std::vector<ListItem> rows;
    StockTotals t;
    guard(proc, [&] {
        // Products are numbered from 1 without gaps, and the first index that gives no product
        // ends the loop.
        for (int i = 1;; ++i) {
            const std::optional<StockProductView> p = n.productAt(i);
            if (!p) break;
            if (!FiltraRichieste(i)) continue;
            // A product without a computed total is still listed, with the default values.
            const StockInventoryTotal e = n.inventoryTotal(i).value_or(StockInventoryTotal{});
            const Currency cost = e.Costo;
            addInventoryLine(t, e.UnitaMisura, e.Quantita, cost, e.PrezzoVendita);
            ListItem row;
            row.setSubItems(1, p->BarCode);
            row.setSubItems(2, p->Descrizione);
            row.setSubItems(3, p->Genere);
            // The list shows three decimals, so 1.23456 becomes 1.235. The totals above were given
            // the unrounded quantity.
            row.setSubItems(4, FormattaNumeroDouble(std::round(e.Quantita * 1000) / 1000));
            row.setSubItems(5, e.UnitaMisura);
            // The value uses the full cost, not the two decimals shown beside it: a cost of 0.333
            // shows as 0.33, yet 3 pieces are worth 0.999 and not 0.99.
            row.setSubItems(6, amountText(cost.rounded(2), true));
            row.setSubItems(7, amountText(cost * e.Quantita, true));
            row.setSubItems(8, regionalNumberText(p->AliquotaIva));
            row.setSubItems(10, amountText(e.PrezzoVendita, true));  // stored with the inventory
            row.setSubItems(16, p->TipoMateriale);
            row.setSubItems(18, p->Fornitore);
            row.setSubItems(19, p->NomeReparto);
            row.setSubItems(21, QString());
            rows.push_back(std::move(row));
        }
    });
    // The finished rows replace the list in one step. If the loop stopped on an error, these are
    // the rows built up to then.
    ListMagazzino->model().setItems(std::move(rows));
    VediTotali(t.items, t.cost, t.sale, t.pieces, t.kilograms, t.litres);
}

// ---- Stored inventory view ----

void Magazzino::vedistorico() {
    // Shows a stored inventory in the main list, joining its lines by barcode with the products
    // loaded now. Quantities and costs come from the inventory; description, unit, supplier and
    // the other details are the product's present ones.
    const QString proc = QStringLiteral("vedistorico");
    std::optional<qint32> id;
    guard(proc, [&] { id = inventoryIdByName(CmbInventari->currentText()); });
    // The id is also missing when the query failed, so both cases end with the same notice, before
    // the busy panel is shown.
    if (!id) {
        notice(QStringLiteral("Inventario non trovato"));
        return;
    }
    busy(true);
    FrInventario->hide();
    WarehouseNeighbours& n = warehouseNeighbours();
    std::vector<ListItem> rows;
    StockTotals t;
    guard(proc, [&] {
        // Empties the totals left by an earlier view, since a product that has no line in this
        // inventory would otherwise keep its old figures.
        n.clearInventoryTotals();
        for (const StoredInventoryLine& l : inventoryLines(*id)) {
            const int index = n.productIndex(l.barcode);
            // A line whose barcode no longer belongs to a product, or whose product the filters
            // exclude, is neither listed nor added to the totals.
            if (index <= 0 || !FiltraRichieste(index)) continue;
            const std::optional<StockProductView> p = n.productAt(index);
            if (!p) continue;
            const double quantity = std::round(l.quantity * 1000) / 1000;
            // Places the line's figures at the product's index, where the inventory totals of the
            // products are kept.
            n.setInventoryTotal(index, {quantity, l.cost, l.price, QString(), p->IdMagazzino});
            // The sums use the quantity as stored, while the row shows it rounded to three
            // decimals. The unit is taken from the product, because it decides which of the three
            // quantities grows.
            addInventoryLine(t, p->UnitaMisura, l.quantity, l.cost, l.price);
            ListItem row;
            row.Text = QString::number(p->Cod);
            row.setSubItems(1, p->BarCode);
            // The asterisks mark the rows as belonging to a stored inventory.
            row.setSubItems(2, QStringLiteral("** ") + p->Descrizione);
            row.setSubItems(3, p->Genere);
            row.setSubItems(4, FormattaNumeroDouble(quantity));
            row.setSubItems(5, p->UnitaMisura);
            row.setSubItems(6, amountText(l.cost.rounded(2), true));
            row.setSubItems(7, amountText(l.cost * quantity, true));
            row.setSubItems(8, regionalNumberText(p->AliquotaIva));
            // This column shows the product's present price; the sale total is built from the
            // price stored with the line.
            row.setSubItems(10, amountText(p->Prezzo1, true));
            row.setSubItems(12, regionalNumberText(p->Minimo));
            row.setSubItems(13, p->CentroProduzione);
            row.setSubItems(14, p->Taglia);
            row.setSubItems(15, p->Colore);
            row.setSubItems(16, p->TipoMateriale);
            row.setSubItems(17, p->CodCliFor);
            row.setSubItems(18, p->Fornitore);
            row.setSubItems(19, p->NomeReparto);
            row.setSubItems(20, regionalNumberText(p->QuantitaConOrdini));
            rows.push_back(std::move(row));
        }
    });
    ListMagazzino->model().setItems(std::move(rows));
    VediTotali(t.items, t.cost, t.sale, t.pieces, t.kilograms, t.litres);
    busy(false);
}

// ---- Physical counts ----

void Magazzino::CaricaInventarioFisico() {
    std::vector<ListItem> rows;
    guard(QStringLiteral("CaricaInventarioFisico"), [&] {
        const qint32 warehouse = static_cast<qint32>(leadingNumber(TxtIdMagInv->text()));
        for (const StockProductView& p : warehouseProducts()) {
            // Only products of the chosen warehouse that belong to a department can be counted.
            if (p.IdMagazzino != warehouse || p.CodReparto <= 0) continue;
            ListItem row;
            row.Text = p.BarCode;
            row.setSubItems(1, p.Descrizione);
            row.setSubItems(2, regionalNumberText(p.Quantita));
            // Blank means "not counted" and is skipped when saving, whereas an entered 0 is a
            // count and is saved.
            row.setSubItems(3, QString());
            rows.push_back(std::move(row));
        }
    });
    LstInvFisico->model().setItems(std::move(rows));
    // A search over the rows of before is over: the next one starts from these.
    LstInvFisico->model().search.ListaSalvata = false;
}

// The count's rows, all of them while a quick search shows only some.
const std::vector<ListItem>& Magazzino::countRows() const {
    // Returns a reference into the model, valid only until the rows are next replaced. Reading
    // m.items() directly during a quick search would miss the counts of the rows it hides.
    const ListModel& m = LstInvFisico->model();
    return m.search.ListaSalvata ? m.search.savedRows : m.items();
}

void Magazzino::LstInvFisico_Click() {
    const ListModel& m = LstInvFisico->model();
    const int i = m.selectedIndex();
    // Positions start at 1, so 0 or less means that no row is selected.
    if (i <= 0) return;
    const ListItem& row = m.item(i);
    FrCambiaGiacenza->setTitle(row.SubItems(1));
    LblQtaProgramma->setText(Traduci(QStringLiteral("Quantità programma")) + QStringLiteral(": ") + row.SubItems(2));
    // The position is stored because the selection may have changed by the time the quantity is
    // confirmed.
    TxtIndexLstInv->setText(QString::number(i));
    // Offers the count already entered, if there is one, selected below so that typing replaces
    // it.
    TxtQtaFisica->setText(row.SubItems(3));
    showOver(FrCambiaGiacenza);
    TxtQtaFisica->setFocus();
    TxtQtaFisica->selectAll();
}

void Magazzino::CmdInsLstFisico_Click() {
    // A text that is no number is refused before anything is locked or stored, and the frame stays
    // open for another try.
    if (!isRegionalNumber(TxtQtaFisica->text())) {
        notice(QStringLiteral("Errore Digitazione"));
        TxtQtaFisica->clear();
        TxtQtaFisica->setFocus();
        return;
    }
    FrCambiaGiacenza->hide();
    // From the first count on, storing and deleting inventories are blocked and saving is
    // possible, until CmdSalvaStockFisico_Click turns this round.
    CmdCreaInventario->setEnabled(false);
    CmdCancInv->setEnabled(false);
    CmdSalvaStockFisico->setEnabled(true);
    // Choosing another warehouse would reload the list and lose the counts entered so far.
    CbMagInv->setEnabled(false);
    ListModel& m = LstInvFisico->model();
    const int i = static_cast<int>(leadingNumber(TxtIndexLstInv->text()));
    // The stored position may no longer fit if the list became shorter in the meantime.
    if (i >= 1 && i <= m.count()) {
        // The text is kept as typed and turned into a number only when the counts are saved.
        m.item(i).setSubItems(3, TxtQtaFisica->text());
        // Narrowed by a quick search: the whole list keeps the count too, for when it comes back.
        if (m.search.ListaSalvata)
            for (ListItem& row : m.search.savedRows)
                if (row.Text == m.item(i).Text) row.setSubItems(3, TxtQtaFisica->text());
        // The row was changed directly in the model, so the view has to be told.
        m.changed();
    }
}

// Writes a header for the count and then each counted item on its own. If the header fails no item
// is touched; if an item fails the others are still saved, and the message names the barcodes left
// out.
void Magazzino::CmdSalvaStockFisico_Click() {
    const QString proc = QStringLiteral("CmdSalvaStockFisico_Click");
    const QDate date = DtpDataRegInventario->date();
    if (NewMsgBox(Traduci(QStringLiteral("Vuoi registrare l'inventario fisico del")) + QLatin1Char(' ') + regionalShortDate(date) +
                      QLatin1Char('?'),
                  1) != QLatin1String("1"))
        return;
    CbMagInv->setEnabled(true);
    busy(true);
    // Taken once, so the header and all items carry the same time however long the saving takes.
    const QTime time = platform::now().time();
    WarehouseNeighbours& n = warehouseNeighbours();
    QStringList failed;
    const bool header = guard(proc, [&] { writeCountHeader(date, time); });
    if (header) {
        // Goes through the whole count, including rows a quick search hides at the moment.
        for (const ListItem& row : countRows()) {
            if (!isRegionalNumber(row.SubItems(3))) continue;
            const double counted = FormattaNumero(row.SubItems(3), false);
            // One guard per item: with three counts and an unknown barcode in the second, the
            // first and third are saved and only the second lands in the failed list.
            const bool ok = guard(QStringLiteral("SalvaInventarioFisicoProdotto"), [&] {
                const std::optional<StockProductView> p = n.productByBarcode(row.Text);
                // Throwing sends an unknown barcode down the same way as an error while saving.
                if (!p) throw AppError(3021, QStringLiteral("Errore. barcode. non trovato ") + row.Text);
                saveCountedItem(*p, counted, date, time);
            });
            if (!ok) failed << row.Text;
        }
        // Runs even when some items failed, because the others have new quantities.
        guard(proc, [&] { n.reloadProducts(); });
    }
    if (!header) NewMsgBox(QStringLiteral("Registrazione non riuscita: nessuna giacenza modificata."), 0);
    else if (!failed.isEmpty())
        NewMsgBox(Traduci(QStringLiteral("Prodotti non registrati:")) + QLatin1Char(' ') + failed.join(QStringLiteral(", ")), 0);
    else NewMsgBox(QStringLiteral("Operazione conclusa"), 0);
    // Puts the keys back as they were before the first count.
    CmdSalvaStockFisico->setEnabled(false);
    CmdCreaInventario->setEnabled(true);
    CmdCancInv->setEnabled(true);
    FrInventario->hide();
    Pausa(4000);
    CmdCercaMagazzino_Click();
    busy(false);
}

// ---- Cost correction ----

void Magazzino::CmdCorreggiCosto_Click() {
    // Hands the listed items to correctStockCosts together with the wanted total cost, the present
    // total and the total quantity. The totals come from the rows of the list, while each item's
    // quantity and cost come from the loaded product.
    const QString proc = QStringLiteral("CmdCorreggiCosto_Click");
    if (!isRegionalNumber(TxtTotFinalStock->text())) {
        NewMsgBox(QStringLiteral("Importo non valido"), 0);
        TxtTotFinalStock->setFocus();
        return;
    }
    const Currency target = amountFromText(TxtTotFinalStock->text());
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 1) != QLatin1String("1")) return;
    busy(true);
    WarehouseNeighbours& n = warehouseNeighbours();
    QString refusal;
    QStringList missing;  // listed items that have no stock row any more
    QHash<QString, QString> names;
    const bool done = guard(proc, [&] {
        const StockTotals totals = stockTotalsOfRows(ListMagazzino->model(), ModoInventario);
        std::vector<CostCorrectionItem> items;
        for (const ListItem& row : ListMagazzino->model().items()) {
            const std::optional<StockProductView> p = n.productByBarcode(row.SubItems(1));
            // Descriptions are kept by barcode, since an item without a product can be named in
            // the message only from its row.
            names.insert(row.SubItems(1), row.SubItems(2));
            if (p) items.push_back({p->BarCode, p->Quantita, p->Costo});
            else missing << row.SubItems(1);
        }
        // The quantity is the plain sum of the three units: 10 pieces, 2.5 kilograms and 1 litre
        // give 13.5. The list of missing items is passed on so that the call can add to it.
        refusal = correctStockCosts(items, target, totals.cost, totals.pieces + totals.kilograms + totals.litres, &missing);
    });
    Pausa(4000);
    busy(false);
    // After a refusal or a failure the product data is left alone; only a completed correction
    // reloads it.
    if (done && refusal.isEmpty()) guard(proc, [&] { n.reloadProducts(); });
    CmdCercaMagazzino_Click();
    if (!refusal.isEmpty()) NewMsgBox(refusal, 0);
    else if (!done) NewMsgBox(QStringLiteral("Correzione non riuscita: nessun costo modificato."), 0);
    else {
        // One message for each missing item, then the closing one: items without a product do not
        // stop the correction of the others.
        for (const QString& barcode : missing)
            NewMsgBox(translatePiece(QStringLiteral("Errore. barcode. non trovato ")) + barcode + QLatin1Char('-') + names.value(barcode), 0);
        NewMsgBox(QStringLiteral("Operazione Conclusa"), 0);
    }
}

// ---- Barcode change ----

void Magazzino::CmdCambioCB_Click() {
    // The mode is set before looking at the selection. With a row selected the frame opens at
    // once; without one, the next click on a row opens it, through the handler in connectFrames.
    barcodeChangeMode_ = true;
    if (ListMagazzino->model().selectedIndex() > 0) {
        showOver(FrameCambioCB);
        TxtNewCodBar->setFocus();
    }
}

void Magazzino::CmdCBConferma_Click() {
    const QString proc = QStringLiteral("CmdCBConferma_Click");
    const ListModel& m = ListMagazzino->model();
    const int i = m.selectedIndex();
    const QString typed = TxtNewCodBar->text();
    // This start value also covers the cases where nothing is tried: no row selected, or a text
    // with nothing left after cleaning. The frame then closes without a change.
    BarcodeChange result = BarcodeChange::Empty;
    if (i > 0 && !cleanBarcode(typed).isEmpty()) {
        const QString old = m.item(i).SubItems(1);
        if (!guard(proc, [&] { result = changeStockBarcode(old, typed); })) {
            NewMsgBox(QStringLiteral("Cambio codice non riuscito: il codice a barre resta invariato."), 0);
            return;
        }
        // The frame stays open with the typed text, so the user can correct the code instead of
        // entering it again.
        if (result == BarcodeChange::Duplicate) {
            NewMsgBox(Traduci(QStringLiteral("Codice a barre già presente:")) + QLatin1Char(' ') + cleanBarcode(typed), 0);
            TxtNewCodBar->setFocus();
            return;
        }
        // Product data is reloaded only when the barcode really changed, before the search that
        // closes the method.
        if (result == BarcodeChange::Changed) guard(proc, [&] { warehouseNeighbours().reloadProducts(); });
    }
    FrameCambioCB->hide();
    TxtNewCodBar->clear();
    Descrizione->setCurrentText(QStringLiteral("999"));
    CmdCercaMagazzino_Click();
}
