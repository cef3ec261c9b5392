/*
 * Runs the stock window: it builds the search section, the product list, the totals and the keys,
 * and turns the filter fields into the rows shown. Form_Load fills the combos and then runs the
 * first search; after that, the search key, a change of warehouse or a saved item card goes back
 * through CmdCercaMagazzino_Click. That method picks one of three sources: the inventory at a
 * date, a stored history, or the current stock. For the current stock the filter becomes query
 * conditions, keys and totals are read at once, and the list makes its rows when it shows them.
 * ModoInventario records which kind of list is on screen, and the hidden TxtIdMagazzino holds the
 * warehouse number that filter() uses. Steps run inside guard, so one that fails is logged and the
 * steps after it still run.
 */
#include "warehouse/stock/magazzino.h"
#include "core/forms/paintnow.h"

#include "warehouse/stock/stockcontrols.h"

#include "core/forms/comboentries.h"
#include "core/forms/overpanel.h"
#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/columnmarks.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "platform/clock.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/startup/modulepasswords.h"
#include "warehouse/functionmenu.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

using platform::Currency;

namespace {

// Serves as object name, as source name in the error log and as the key of the form factory at the
// end, so the three stay equal.
const QString kName = QStringLiteral("Magazzino");

// One column of the product list. The header is read as UTF-8 because "Qtà Attesa" holds an
// accented letter.
struct ColumnDef {
    const char* header;
    int width;
    int alignment;  // 0 left, 1 right, 2 centre
};
// The order is a contract. Columns count from 1, and the cell of column n is SubItems(n - 1), so
// the barcode in column 2 is read as SubItems(1). Moving an entry also means changing sortType,
// the header marks in Form_Load, the SubItems(1) reads and the 21 passed to the list calls. A
// width of 0 starts the column hidden.
const ColumnDef kColumns[21] = {
    {"Cod.Prodotto", 536, 0},  {"Cod.Barre", 2822, 0}, {"Descrizione", 6974, 0},   {"Genere", 2469, 0},
    {"Giac.", 1967, 1},        {"UM", 1788, 1},        {"Costo medio", 1411, 1},   {"Costo totale", 1058, 1},
    {"IVA", 2503, 1},          {"Costo totale lordo", 2503, 1}, {"Prezzo vendita", 2146, 1}, {"% Ricarico", 1431, 2},
    {"Minimo scorta", 0, 0},   {"Stampa", 1764, 1},    {"Taglia", 1058, 0},        {"Colore", 1058, 0},
    {"Misura", 1058, 0},       {"Cod.Produttore", 0, 0}, {"Fornitore", 2861, 0},   {"Reparto", 2540, 0},
    {"Qtà Attesa", 536, 0}};

// Sort types by header position (from 1): text 1, number 3, none 0.
int sortType(int column) {
    // Barcode, description, genre, supplier and department sort as text; stock (5) and VAT (9)
    // sort as numbers, so that 10 comes after 9 and not before 2. A click on a column of type 0,
    // such as "UM" in position 6, leaves the order alone.
    switch (column) {
    case 2: case 3: case 4: case 19: case 20: return 1;
    case 5: case 9: return 3;
    default: return 0;
    }
}

// Fills the combos from one query: first entry, then the field of every row. A Null value ends
// the loading when nullEnds, else it is skipped (or added empty when nullAsEmpty).
void fillCombos(std::initializer_list<QComboBox*> combos, std::initializer_list<QString> firsts, const QString& sql,
                platform::Database& db, bool nullEnds, bool nullAsEmpty, const QString& label) {
    // There may be fewer first entries than combos: the last one is then used again. With one
    // entry for two combos both get it; with " " and an empty text, as for the materials, each
    // gets its own.
    auto first = firsts.begin();
    for (QComboBox* c : combos) {
        c->clear();
        c->addItem(*first);
        if (first + 1 != firsts.end()) ++first;
    }
    // The combos are already cleared and hold their first entry here, so a query that fails leaves
    // them usable with that entry alone.
    try {
        QSqlQuery q = db.query(sql);
        while (q.next()) {
            const QVariant v = q.value(0);
            if (v.isNull()) {
                // The throw is caught below: the loop stops, the error is logged, and the values
                // added so far stay in the combos. This test comes first, so nullAsEmpty counts
                // only when nullEnds is false.
                if (nullEnds) throw AppError(94, QStringLiteral("Invalid use of Null"));
                if (!nullAsEmpty) continue;
            }
            for (QComboBox* c : combos) c->addItem(v.isNull() ? QString() : v.toString());
        }
    } catch (...) {
        // The error goes no further than this, so one unreadable table does not keep the caller
        // from loading the next. The label tells the loads apart in the log.
        TracciaErrore(currentError(), kName, label);
    }
}

}  // namespace

// Makes the controls in twips at the design size, fits the whole window to the screen, and only
// then connects signals. A control added after fitFormToScreen would miss the scaling.
Magazzino::Magazzino() {
    setObjectName(kName);
    setCaption(QStringLiteral("Magazzino          - Inserimento / Modifica dei Prodotti e Controllo Giacenze"));

    FrameRicerca = placedControl<QGroupBox>(this, QStringLiteral("FrameRicerca"), QStringLiteral("Sezione di Ricerca"), 120, 60,
                                            15000, 2460);
    Descrizione = stockCombo(FrameRicerca, "Descrizione");
    Fornitore = stockCombo(FrameRicerca, "Fornitore");
    CmbReparto = stockCombo(FrameRicerca, "CmbReparto");
    Genere = stockCombo(FrameRicerca, "Genere");
    CmbMisura = stockCombo(FrameRicerca, "CmbMisura");
    captioned(FrameRicerca, "Prodotto", Descrizione, 120, 280, 3700);
    captioned(FrameRicerca, "Fornitore", Fornitore, 3900, 280, 2400);
    captioned(FrameRicerca, "Reparti", CmbReparto, 6380, 280, 2200);
    captioned(FrameRicerca, "Genere", Genere, 8660, 280, 2200);
    captioned(FrameRicerca, "Sotto categoria", CmbMisura, 10940, 280, 2000);
    TxtCodiceBarre = namedControl<QLineEdit>(FrameRicerca, QStringLiteral("TxtCodiceBarre"));
    TxtCodProdFor = namedControl<QLineEdit>(FrameRicerca, QStringLiteral("TxtCodProdFor"));
    CmbInventari = stockCombo(FrameRicerca, "CmbInventari");
    captioned(FrameRicerca, "Codice a barre", TxtCodiceBarre, 120, 1100, 2600);
    captioned(FrameRicerca, "Cod.Prod.For.", TxtCodProdFor, 2800, 1100, 1800);
    captioned(FrameRicerca, "Storico", CmbInventari, 4680, 1100, 2200);
    FrQta = placedControl<QGroupBox>(FrameRicerca, QStringLiteral("FrQta"), QStringLiteral("Giacenza"), 6980, 1040, 5960, 1300);
    QGroupBox* frQta = FrQta;
    const char* opts[3] = {">", "=", "<"};
    // The buttons stand at 120, 880 and 1640. Their index is what filter() hands on: 0 for ">", 1
    // for "=", 2 for "<".
    for (int i = 0; i < 3; ++i) {
        OptQta[size_t(i)] = placedControl<QRadioButton>(frQta, QStringLiteral("OptQta_%1").arg(i), QString::fromLatin1(opts[i]),
                                                        120 + i * 760, 420, 700, 600);
        // Qt keeps one button of an exclusive group checked, so CmdClearRicerca_Click could not
        // clear all three. Without exclusivity two may be checked together; filter() then takes
        // the one with the lowest index.
        OptQta[size_t(i)]->setAutoExclusive(false);
    }
    auto* lQta = placedControl<QLabel>(frQta, QStringLiteral("LblQta"), QStringLiteral("Qtà"), 2360, 520, 500, 400);
    lQta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtQta = placedControl<QLineEdit>(frQta, QStringLiteral("TxtQta"), QString(), 2900, 450, 900, 520);
    // Room for the caption in either language at either screen size ("Below minimum").
    CkSottoScorta = placedControl<QCheckBox>(frQta, QStringLiteral("CkSottoScorta"), QStringLiteral("Sotto scorta"), 3880, 420,
                                             2020, 600);
    CmdCercaMagazzino = stockKey(FrameRicerca, "CmdCercaMagazzino", "Cerca");
    CmdClearRicerca = stockKey(FrameRicerca, "CmdClearRicerca", "Pulisci");
    setTwipsGeometry(CmdCercaMagazzino, 13100, 420, 1780, 800);
    setTwipsGeometry(CmdClearRicerca, 13100, 1400, 1780, 800);
    // These three are hidden below but remain part of the search: loadLookups fills them and
    // filter() reads their text.
    CbTaglie = stockCombo(FrameRicerca, "CbTaglie");
    Cmbcolore = stockCombo(FrameRicerca, "Cmbcolore");
    CmbProduttori = stockCombo(FrameRicerca, "CmbProduttori");
    for (QWidget* w : {static_cast<QWidget*>(CbTaglie), static_cast<QWidget*>(Cmbcolore), static_cast<QWidget*>(CmbProduttori)})
        w->hide();

    // Warehouse, date, list title.
    auto* lMag = placedControl<QLabel>(this, QStringLiteral("LblMagazzino"), QStringLiteral("Magazzino"), 120, 2600, 1300, 450);
    lMag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CbMagazzino = stockCombo(this, "CbMagazzino", false);
    setTwipsGeometry(CbMagazzino, 1500, 2600, 2800, 450);
    TxtIdMagazzino = namedControl<QLineEdit>(this, QStringLiteral("TxtIdMagazzino"));
    // Number of the chosen warehouse, kept as text beside the combo that shows its name. It is 0
    // until a warehouse is picked.
    TxtIdMagazzino->setText(QStringLiteral("0"));
    TxtIdMagazzino->hide();
    auto* lData = placedControl<QLabel>(this, QStringLiteral("LblDataInventario"), QStringLiteral("Data calcolo inventario"), 4400,
                                        2600, 2600, 450);
    lData->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MaskDataInventario = namedControl<QDateEdit>(this, QStringLiteral("MaskDataInventario"));
    setTwipsGeometry(MaskDataInventario, 7080, 2600, 1800, 450);
    LbltitleLista = placedControl<QLabel>(this, QStringLiteral("LbltitleLista"), QStringLiteral("Prodotti in Magazzino"), 9000,
                                          2600, 5100, 450);
    ImgHelp = stockKey(this, "ImgHelp", "?");
    setTwipsGeometry(ImgHelp, 14300, 2560, 700, 560);

    // Quick search over the list.
    CmbCampiRicerca0 = stockCombo(this, "CmbCampiRicerca_0", false);
    TextCerca0 = namedControl<QLineEdit>(this, QStringLiteral("TextCerca_0"));
    CmdCercaLista = stockKey(this, "CmdCercaLista", "Cerca");
    CmdSelTutti = stockKey(this, "CmdSelTutti", "Tutti");
    CmdStampaLista = stockKey(this, "CmdStampaLista", "Stampa");
    setTwipsGeometry(CmbCampiRicerca0, 120, 3160, 2800, 520);
    setTwipsGeometry(TextCerca0, 3000, 3160, 4000, 520);
    placeInRow({CmdCercaLista, CmdSelTutti, CmdStampaLista}, 7100, 3160, 1300, 520, 1400);

    ListMagazzino = new ListView(this);
    ListMagazzino->setObjectName(QStringLiteral("ListMagazzino"));
    ListModel& m = ListMagazzino->model();
    m.Name = QStringLiteral("ListMagazzino");
    // The ticks choose the products for the parameter change; CambioFornitore_Click looks for
    // them.
    m.Checkboxes = true;
    for (const ColumnDef& c : kColumns) m.addColumn(QString::fromUtf8(c.header), c.width, c.alignment);
    setTwipsGeometry(ListMagazzino, 120, 3760, 15000, 4200);

    // Totals.
    FrTotali[0] = placedControl<QGroupBox>(this, QStringLiteral("FrTotali_0"), QStringLiteral("Totali"), 120, 8040, 8775, 975);
    FrTotali[1] = placedControl<QGroupBox>(this, QStringLiteral("FrTotali_1"), QStringLiteral("Valorizzazioni Magazzino"), 10320,
                                           8040, 4800, 975);
    // Makes a caption with its figure below and returns the figure. The caption is handed out only
    // when cap is not null; showTotals needs the captions of kilograms and litres to hide them
    // with their figures.
    const auto pair = [](QGroupBox* f, const char* capName, const char* caption, const char* valueName, int left, int width,
                         QLabel** cap) {
        QLabel* c = placedControl<QLabel>(f, QString::fromLatin1(capName), QString::fromUtf8(caption), left, 240, width, 300);
        if (cap) *cap = c;
        return figureLabel(f, QString::fromLatin1(valueName), left, 560, width, 360);
    };
    lblTotProdotti = pair(FrTotali[0], "Label2", "Tot. Articoli", "lblTotProdotti", 120, 1935, nullptr);
    lblTotQtaPz = pair(FrTotali[0], "LblCapPz", "Tot. Pezzi", "lblTotQtaPz", 2280, 1935, &LblCapPz);
    LblTotQtaKg = pair(FrTotali[0], "LblCapKg", "Tot. Kg", "LblTotQtaKg", 4440, 1935, &LblCapKg);
    lblTotQtaLt = pair(FrTotali[0], "LblCapLt", "Tot. Lt", "lblTotQtaLt", 6600, 1935, &LblCapLt);
    lblTotCosto = pair(FrTotali[1], "Label6", "Tot. Costo", "lblTotCosto", 120, 2300, nullptr);
    lblTotVendita = pair(FrTotali[1], "Label7", "Atteso Vendita", "lblTotVendita", 2500, 2175, nullptr);

    // Skinned keys 1..12.
    CmdAggiungi = stockKey(this, "CmdAggiungi", "Nuovo");
    CmdModifica = stockKey(this, "CmdModifica", "Modifica");
    CmdElimina = stockKey(this, "CmdElimina", "Elimina");
    cmdStampaProd = stockKey(this, "cmdStampaProd", "Etichette");
    StampaMagazzino = stockKey(this, "StampaMagazzino", "Stampa");
    CambioFornitore = stockKey(this, "CambioFornitore", "Cambio Parametri");
    CmdTabelle = stockKey(this, "CmdTabelle", "Richiami");
    CmdUscita = stockKey(this, "CmdUscita", "&Esci");
    CmdAnalisi = stockKey(this, "CmdAnalisi", "Movimenti");
    CmdInventario = stockKey(this, "CmdInventario", "Inventario");
    // Eight keys 1760 wide, one every 1880 from 120: the last starts at 13280 and ends at 15040,
    // inside the client width of 15240 set below.
    placeInRow({CmdAggiungi, CmdModifica, CmdElimina, cmdStampaProd, CambioFornitore, CmdAnalisi, CmdInventario, CmdUscita}, 120,
               9180, 1760, 900, 1880);
    setTwipsGeometry(StampaMagazzino, 120, 10200, 1760, 700);
    setTwipsGeometry(CmdTabelle, 1980, 10200, 1760, 700);

    // The parameter change frame.
    FrCambioFornitore = placedControl<QGroupBox>(this, QStringLiteral("FrCambioFornitore"),
                                                 QStringLiteral("Cambia Parametri sui Prodotti selezionati"), 4024, 2763, 7708, 3441);
    // As with the list's own warehouse, the name is in a combo and the number in a hidden field
    // beside it; the two have to change together.
    CmbMagCambio = stockCombo(FrCambioFornitore, "CmbMagCambio", false);
    TxtIdMagCambio = namedControl<QLineEdit>(FrCambioFornitore, QStringLiteral("TxtIdMagCambio"));
    TxtIdMagCambio->setText(QStringLiteral("0"));
    TxtIdMagCambio->hide();
    CmdConfFornitore = stockKey(FrCambioFornitore, "CmdConfFornitore", "Conferma");
    CmdAnnullaFornitore = stockKey(FrCambioFornitore, "CmdAnnullaFornitore", "Annulla");
    FrCambioFornitore->hide();

    // Has to come before connectFrames and before the fit, since both the connections and the
    // geometry read below need frames such as FrInventario to exist.
    buildFrames();
    menu_ = new FunctionMenu(this, {}, QStringLiteral("Funzioni"));
    // The menu makes the frame and the list; the window keeps pointers to them so that its own
    // methods can hide, read and connect them.
    FrTabelle = menu_->FrTabelle;
    ListaTabelle = menu_->ListaTabelle;

    setClientTwips(this, 15240, 11040);
    fitFormToScreen(*this);
    // Taken after the fit, so these are places at the real screen size. The user can drag the
    // frames, and CambioFornitore_Click uses the stored place to open its frame where it belongs.
    inventoryPlace_ = FrInventario->geometry();
    parameterPlace_ = FrCambioFornitore->geometry();

    connect(CmdCercaMagazzino, &QPushButton::clicked, this, [this] { CmdCercaMagazzino_Click(); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { CmdClearRicerca_Click(); });
    // Qt sends activated only for a choice by the user, not for setCurrentText. Filling the combo
    // in loadLookups therefore starts no search.
    connect(CbMagazzino, qOverload<int>(&QComboBox::activated), this, [this](int) { CbMagazzino_Click(); });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] { StampaMagazzino_Click(); });
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] { SelezionaDeselezionaLista(ListMagazzino->model()); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
    connect(CmdAnnullaFornitore, &QPushButton::clicked, FrCambioFornitore, &QWidget::hide);
    connectFrames();
    // The position comes from the combo and counts from 0, unlike the columns of the list, which
    // count from 1.
    connect(CmbCampiRicerca0, qOverload<int>(&QComboBox::activated), this, [this](int pos) {
        guard(QStringLiteral("CmbCampiRicerca_Click"), [&] { chooseSearchColumn(ListMagazzino->model(), TextCerca0, pos); });
    });
    // The callback adds up the totals again from the rows in the list, because the totals read
    // with a search cover everything that search found.
    connectListSearch(CmbCampiRicerca0, TextCerca0, CmdCercaLista, ListMagazzino->model(), [this] { CalcolaTotali(); });
    keepOnlyTypedSearch(TextCerca0, ListMagazzino->model());
    // For these fields eventFilter turns Enter into a search; for the quantity it also opens the
    // on-screen keyboard.
    for (QWidget* w : {static_cast<QWidget*>(Descrizione), static_cast<QWidget*>(TxtCodiceBarre), static_cast<QWidget*>(TxtQta),
                       static_cast<QWidget*>(TxtCodProdFor)})
        w->installEventFilter(this);
    // A touch station has no keyboard: the product, barcode and supplier's-code filters and the
    // quick search open the station's keyboard when touched.
    for (QLineEdit* box : {Descrizione->lineEdit(), TxtCodiceBarre, TxtCodProdFor, TextCerca0}) setFieldKeyboardMode(box, 3);
}

// Gives other code the shared window with Load already called, so its controls can be used without
// showing it.
Magazzino& Magazzino::instance() {
    Magazzino& w = form<Magazzino>();
    w.Load();
    return w;
}

// The order of the tests matters: each special field returns from its own branch, and what is left
// at the end treats Enter as "run the search". A newly watched field with another use for Enter
// needs a branch above that point. Returning true swallows the event.
bool Magazzino::eventFilter(QObject* watched, QEvent* event) {
    // The movable frames: dragFrame says whether it used the event, and any it did not use takes
    // the normal way.
    if (watched == FrInventario || watched == FrCambiaGiacenza || watched == FrCambioFornitore || watched == FrameCambioCB)
        return dragFrame(static_cast<QWidget*>(watched), event) || Form::eventFilter(watched, event);
    if (watched == ImgKeyVirtual) {
        if (event->type() == QEvent::MouseButtonRelease) ImgKeyVirtual_Click(*this);
        return Form::eventFilter(watched, event);
    }
    if (watched == TxtNewCodBar && event->type() == QEvent::KeyPress) {
        // Every key lands at the end of the text; Enter confirms.
        auto* e = static_cast<QKeyEvent*>(event);
        // Enter is added to the text as a carriage return, so after "800" and Enter the field
        // holds "800" followed by "\r" when the confirmation runs.
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const QString typed = enter ? QStringLiteral("\r") : e->text();
        // Keys without text, such as the arrows, add nothing. Backspace is left out because it
        // does have a text, a control character; the next branch takes off the last character
        // instead, or none when the field is empty.
        if (!typed.isEmpty() && e->key() != Qt::Key_Backspace) TxtNewCodBar->setText(TxtNewCodBar->text() + typed);
        else if (e->key() == Qt::Key_Backspace) TxtNewCodBar->setText(TxtNewCodBar->text().chopped(TxtNewCodBar->text().isEmpty() ? 0 : 1));
        // Runs after the text is set, so that the confirmation sees the last key too. The event
        // ends here; passed on, the line edit would enter the character a second time.
        if (enter) CmdCBConferma_Click();
        return true;
    }
    // The quantity, the two mark-ups and the new barcode (typed by hand when no reader is at hand).
    const bool markUp = watched == TxtRicarico || watched == TxtRicaricoP2;
    // Only a press of the mouse or a touch opens the keyboard, and only when the station has it
    // switched on. It is modal, so the press reaches the field after the keyboard is closed.
    if ((watched == TxtQta || markUp || watched == TxtNewCodBar) && event->type() == QEvent::MouseButtonPress &&
        interfaceSettings().TastieraVirtualeAttiva) {
        auto& kb = form<frmTastiera>();
        // A variable and not a literal, as AbilitaDisabilita may take it by reference.
        int use = 3;
        kb.AbilitaDisabilita(use, this, watched->objectName(), false);
        kb.Show(vbModal);
        return Form::eventFilter(watched, event);
    }
    // With the whole figure selected, the first digit typed replaces the old value instead of
    // being added to it.
    if ((watched == TxtQtaFisica || markUp) && event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);  // after the click places the cursor
        return Form::eventFilter(watched, event);
    }
    if (watched == TxtQtaFisica && event->type() == QEvent::KeyPress) {
        // Enter stores the figure typed, as the entry's own "Salva" does: registering the whole count
        // from here would leave out the figure just typed. The key passes on.
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) CmdInsLstFisico_Click();
        return Form::eventFilter(watched, event);
    }
    // Leaves before the Enter test below; otherwise Enter in a mark-up field would search the
    // stock.
    if (markUp) return Form::eventFilter(watched, event);
    // Enter in the description, barcode, quantity or supplier's-code filter runs the search.
    if (event->type() == QEvent::KeyPress) {
        // Both Enter keys count: Key_Return is the main one, Key_Enter the one on the number pad.
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            CmdCercaMagazzino_Click();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Copies the search fields as they stand, without checking them. A quantity that is no number is
// dealt with later: stockConditions refuses it, while FiltraRichieste puts 0 in its place.
StockFilter Magazzino::filter() const {
    StockFilter f;
    f.Descrizione = Descrizione->currentText();
    f.Reparto = CmbReparto->currentText();
    f.CodiceBarre = TxtCodiceBarre->text();
    f.Qta = TxtQta->text();
    // The first checked button wins, because later ones find OptQta no longer negative: with ">"
    // and "<" both checked the result is 0. With none checked the default of StockFilter stays.
    for (int i = 0; i < 3; ++i)
        if (OptQta[size_t(i)]->isChecked() && f.OptQta < 0) f.OptQta = i;
    f.SottoScorta = CkSottoScorta->isChecked();
    f.Genere = Genere->currentText();
    f.Fornitore = Fornitore->currentText();
    f.CodProdFor = TxtCodProdFor->text();
    f.Produttore = CmbProduttori->currentText();
    f.Taglia = CbTaglie->currentText();
    f.Colore = Cmbcolore->currentText();
    f.Misura = CmbMisura->currentText();
    // Comes from the hidden number field and not from the name shown in the combo.
    f.IdMagazzino = warehouseId();
    return f;
}

// Reads the text that CbMagazzino_Click writes; this conversion is the one place where the number
// is taken from the field for a search.
qint32 Magazzino::warehouseId() const { return static_cast<qint32>(leadingNumber(TxtIdMagazzino->text())); }

// Each step has its own guard, so a missing background or an unreadable width does not stop the
// window from opening. The search comes last because it needs the combos filled and the columns
// set up.
void Magazzino::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    // Lets the first activation after this load make its short pause; later ones skip it.
    GiaAttivata = false;
    guard(proc, [&] { MaskDataInventario->setDate(platform::now().date()); });
    guard(proc, [&] { LeggiFileSaldi(13, *this); });
    guard(proc, [&] {
        // The second argument is the key's number from 1, while PremiPulsante gets an index from
        // 0: "Esci" is drawn as 10 and handled as case 9. Numbers 7 and 8 are not drawn here;
        // their indexes 6 and 7 run the search and the clearing of the filters.
        DisegnaTasto(CmdAggiungi, 1, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdModifica, 2, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdElimina, 3, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(cmdStampaProd, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(StampaMagazzino, 5, QStringLiteral("Marrone"), 3, this, 0);
        DisegnaTasto(CambioFornitore, 6, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 9, QStringLiteral("Viola"), 3, this, 0);
        DisegnaTasto(CmdUscita, 10, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdAnalisi, 11, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdInventario, 12, QStringLiteral("Blu"), 1, this, 0);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    guard(proc, [&] { stationColours(); });
    guard(proc, [&] {
        // Header marks at opening: the sortable text columns, "Descrizione" as the one sorted by.
        for (qint16& t : VetStatoColonne) t = 0;
        // The positions are those for which sortType gives 1, apart from 3, which gets the sorted
        // mark on the next line. The array is used from index 1, as the headers are.
        for (int c : {2, 4, 19, 20}) VetStatoColonne[c] = 1;
        VetStatoColonne[3] = kColumnStateSorted;
        SetColLista(ListMagazzino->model(), 3, 21, static_cast<qint16>(sortType(3)));
    });
    guard(proc, [&] {
        // Passed by name to each call and emptied in between, so that no list starts with the
        // section of the one before.
        QString section;
        LeggiLarghezzaCampiLista(ListMagazzino->model(), 21, section, ListMagazzino->model());
        // The first column carries the check boxes. A stored width of 0 would hide them, and no
        // product could be ticked for the parameter change.
        if (ListMagazzino->model().column(1).Width <= 0) ListMagazzino->model().column(1).Width = 300;
        section.clear();
        LeggiLarghezzaCampiLista(ListaTabelle->model(), 1, section, ListaTabelle->model());
        section.clear();
        LeggiLarghezzaCampiLista(LstInvFisico->model(), 4, section, LstInvFisico->model());
        // The widths were written straight into the models, so the views have to be told to take
        // them over.
        ListMagazzino->model().changed();
        LstInvFisico->model().changed();
    });
    guard(proc, [&] {
        CaricaComboListe(CmbCampiRicerca0, ListMagazzino->model(), 3, 21, 0, nullptr, TextCerca0, CmdCercaLista, true, CmdSelTutti,
                         true, CmdStampaLista);
    });
    guard(proc, [&] { loadLookups(); });
    loadChangeCombos();
    // The inventory calculation asks this window which products the filter lets through. The
    // function holds a pointer to the window, so it may be called only while the window exists.
    guard(proc, [&] { warehouseNeighbours().setItemFilter([this](int i) { return FiltraRichieste(i); }); });
    // Fills the list at opening. It goes through the same path as the search key, so the defaults
    // of the fields decide what is shown.
    CmdCercaMagazzino_Click();
}

// The station's colours: the window, the search section with its quantity filter, the captions,
// the totals panels and both lists.
void Magazzino::stationColours() {
    const InterfaceSettings& s = interfaceSettings();
    // Gives a section its background and title colour together, which keeps its captions readable
    // on it.
    const auto panel = [&](QWidget* w) {
        setBackColor(w, static_cast<WinColor>(s.Sfondo2));
        setForeColor(w, static_cast<WinColor>(s.ListTitleColor2));
    };
    setBackColor(this, static_cast<WinColor>(s.Sfondo1));
    panel(FrameRicerca);
    panel(FrQta);
    // FrQta lies inside FrameRicerca, so only direct children are taken and each frame colours its
    // own captions. The combos and line edits keep their colours, as only labels are looked for.
    for (QGroupBox* frame : {FrameRicerca, FrQta})
        for (QLabel* caption : frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            setForeColor(caption, static_cast<WinColor>(s.ListTitleColor2));
    panel(CkSottoScorta);
    for (QGroupBox* frame : FrTotali)
        for (QLabel* l : frame->findChildren<QLabel*>()) setForeColor(l, static_cast<WinColor>(s.ListTitleColor2));
    setForeColor(LbltitleLista, static_cast<WinColor>(s.ListTitleColor1));
    for (ListView* list : {LstInvFisico, ListMagazzino}) {
        setBackColor(list, static_cast<WinColor>(s.ListBackColor1));
        setForeColor(list, static_cast<WinColor>(s.ListForeColor1));
    }
    for (QGroupBox* frame : FrTotali) panel(frame);
    for (QRadioButton* o : OptQta) panel(o);
}

void Magazzino::loadLookups() {
    // Each table read once, into the filter's list and the parameter change's alike.
    // Departments: generic names ("Reparto 3", a number from the eighth character) left out.
    for (QComboBox* c : {CmbReparto, CmbCambioReparto}) {
        // Cleared before the query, so loading again does not double the entries. The single space
        // is the choice for no department.
        c->clear();
        c->addItem(QStringLiteral(" "));
    }
    try {
        QSqlQuery q = DbBar.query(QStringLiteral("SELECT Descrizione FROM Reparti ORDER BY TRIM(Descrizione) ASC"));
        while (q.next()) {
            // A department without a name is no entry, as a generic name is none.
            if (q.value(0).isNull()) continue;
            const QString d = q.value(0).toString();
            if (isGenericDepartmentName(d)) continue;
            // Trimmed here and ordered by TRIM in the query, so leading spaces in a name neither
            // show nor disturb the order.
            for (QComboBox* c : {CmbReparto, CmbCambioReparto}) c->addItem(d.trimmed());
        }
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("CaricaCboReparto"));
    }
    // A row whose Eliminato is Null counts as not deleted; in SQL "= 0" alone would leave it out.
    // What a Null name does differs by table: genres, sizes, colours and producers stop there,
    // suppliers skip it, and materials get an empty entry.
    fillCombos({Genere, CmbCambioGenere}, {QString()},
               QStringLiteral("SELECT Descrizione FROM GeneriMagazzino WHERE Eliminato = 0 OR Eliminato IS NULL "
                              "ORDER BY TRIM(Descrizione) ASC"),
               DbBar, true, false, QStringLiteral("CaricaCboGeneri"));
    fillCombos({Fornitore, CmbFornitoreCambio}, {QString()}, QStringLiteral("SELECT Descrizione FROM Fornitori ORDER BY Descrizione"),
               DbPuntoCassa, false, false, QStringLiteral("CaricaFornitori"));
    fillCombos({CbTaglie}, {QString()}, QStringLiteral("SELECT NomeElemento FROM Taglie ORDER BY Pos"), DbBar, true, false,
               QStringLiteral("CaricaTaglie"));
    fillCombos({Cmbcolore}, {QString()}, QStringLiteral("SELECT NomeElemento FROM Colori ORDER BY Pos"), DbBar, true, false,
               QStringLiteral("CaricaColori"));
    // One query for two combos: the material of the parameter change starts with a space, the
    // filter's sub-category with an empty entry.
    fillCombos({CmbTipoMateriale, CmbMisura}, {QStringLiteral(" "), QString()},
               QStringLiteral("SELECT NomeElemento FROM TipoMateriale ORDER BY Pos"), DbBar, false, true, QStringLiteral("carica materiale"));
    fillCombos({CmbProduttori}, {QString()}, QStringLiteral("SELECT NomeProduttore FROM Produttori ORDER BY NomeProduttore"),
               DbPuntoCassa, true, false, QStringLiteral("NomeProduttore"));
    guard(QStringLiteral("Form_Load"), [&] {
        for (QComboBox* c : {CbMagazzino, CmbMagCambio}) {
            // A new model for each combo, so the second does not get the names twice.
            ListModel names;
            const QString chosen = CaricaMagazzini(names, false);
            c->clear();
            for (const ListItem& it : names.items()) c->addItem(it.Text);
            // Set after the entries are in, because a combo that is not editable can only select
            // an entry it already has.
            c->setCurrentText(chosen);
        }
    });
    // Products of warehouse 0 with a department, after an empty entry, given as one list model
    // (a site's twenty thousand items added one by one were a quarter of the opening).
    QStringList names{QString()};
    guard(QStringLiteral("CaricaCbmbProdotti"), [&] { names << warehouseNeighbours().departmentProductNames(0); });
    setComboEntries(Descrizione, names);
}

void Magazzino::Form_Activate() {
    if (!GiaAttivata) {
        // Set before the pause, so an activation that arrives during it does not pause again.
        GiaAttivata = true;
        guard(QStringLiteral("Form_Activate"), [] { Pausa(10); });
    }
    // The barcode typed on the station's keyboard stays for the search it was typed for.
    if (!returningFromKeyboard()) TxtCodiceBarre->clear();
    // A hidden window takes no focus; this also covers an activation while the window is being
    // loaded.
    if (isVisible()) TextCerca0->setFocus();
}

// The one way into a new list. The cases are tested in order: an inventory at a date wins over a
// chosen history, and the current stock is shown when neither applies. Only the stock case empties
// the barcode field and gives it the focus.
void Magazzino::CmdCercaMagazzino_Click() {
    ++searches_;
    // A new list ends the barcode change mode, whichever of the three cases follows.
    barcodeChangeMode_ = false;
    const QString proc = QStringLiteral("CmdCercaMagazzino_Click");
    if (atDateMode()) {
        CalcolaInventarioMagazzino();
        // CalcolaTotali hands this to stockTotalsOfRows, so it has to match the kind of rows now
        // in the list.
        ModoInventario = true;
        LbltitleLista->setText(Traduci(QStringLiteral("Inventario")) + QLatin1Char(' ') + regionalShortDate(MaskDataInventario->date()));
        return;
    }
    // Trimmed, as a combo holding only spaces means that no history is chosen.
    if (!CmbInventari->currentText().trimmed().isEmpty()) {
        vedistorico();
        ModoInventario = true;
        LbltitleLista->setText(CmbInventari->currentText());
        return;
    }
    // Set before the load, so totals computed later read the rows as stock and not as an
    // inventory.
    ModoInventario = false;
    LbltitleLista->setText(Traduci(QStringLiteral("Prodotti in Magazzino")));
    guard(proc, [&] {
        // The code read is replaced in the field itself, and before filter() runs, because
        // filter() takes the barcode from there. If the conversion fails, the search goes on with
        // the text as typed.
        if (!TxtCodiceBarre->text().isEmpty()) TxtCodiceBarre->setText(warehouseNeighbours().filterBarcode(TxtCodiceBarre->text()));
    });
    BoundConditions where;
    // A statement that cannot be made (a quantity that is no number) leaves the list as it was.
    if (guard(proc, [&] { where = stockConditions(filter(), defaultStockLookups()); })) {
        // The notice stands over the search, unless a command that runs it already shows it.
        const bool shown = !CaricamentoInCorso->isHidden();
        if (!shown) busy(true);
        CaricaMagazzino(where);
        if (!shown) busy(false);
    }
    // Emptied after the search, so the next code scanned is not added to this one. The other
    // filters stay for the next search.
    TxtCodiceBarre->clear();
    if (isVisible()) TxtCodiceBarre->setFocus();
}

// Reads everything into locals first and changes the window only when both reads have succeeded.
// False therefore means that the old list and totals are still on screen.
bool Magazzino::CaricaMagazzino(const BoundConditions& where) {
    // The rows' keys and totals read now, each screen of rows read and made when the list shows it.
    StockListing listing;
    std::vector<StockDepartment> departments;
    const bool read = guard(QStringLiteral("CaricaMagazzino Err.T1"), [&] {
        listing = readStockListing(where);
        departments = warehouseNeighbours().departments();
    });
    if (!read) return false;  // the list and the totals stay as they were
    ListModel& list = ListMagazzino->model();
    // The flag belongs to the rows being replaced, so it is dropped before the new ones go in.
    list.search.ListaSalvata = false;
    listStockOnDemand(list, std::move(listing.keys), departments, kName);
    // Kept apart from the rows, so the barcodes of the whole list are at hand without making each
    // row.
    listedBarcodes_ = std::move(listing.barcodes);
    showTotals(listing.totals, true);
    // Rows count from 1. With the first one selected, "Modifica" has a product to open straight
    // after a search.
    if (list.count() > 0) list.select(1);
    return true;
}

// While rows are made on demand, the barcodes stored by CaricaMagazzino are returned, because
// reading the cells would mean making them all. For a list filled row by row, such as an
// inventory, they come from the second column.
QStringList Magazzino::listedBarcodes() const {
    const ListModel& list = ListMagazzino->model();
    if (list.rowsOnDemand()) return listedBarcodes_;
    QStringList out;
    out.reserve(list.count());
    for (const ListItem& row : list.items()) out << row.SubItems(1);
    return out;
}

// After a load the figures are formatted and the panel is laid out again: kilograms and litres
// disappear when they are 0. Otherwise only the texts change, and the panel keeps the layout of
// the last load.
void Magazzino::showTotals(const StockTotals& t, bool fromLoad) {
    lblTotProdotti->setText(regionalNumberText(t.items));
    lblTotCosto->setText(amountText(t.cost, true));
    lblTotVendita->setText(amountText(t.sale, true));
    if (!fromLoad) {
        lblTotQtaPz->setText(regionalNumberText(t.pieces));
        LblTotQtaKg->setText(regionalNumberText(t.kilograms));
        lblTotQtaLt->setText(regionalNumberText(t.litres));
        return;
    }
    lblTotQtaPz->setText(FormattaEuro(regionalNumberText(t.pieces), true));
    // The width follows the last visible pair. Pieces end at 2280 + 1935 = 4215, within 4276;
    // kilograms at 6375, within 6406; litres at 8535, within 8775. Litres are tested last, so they
    // get the full width even when kilograms are hidden, since their place does not move.
    int width = 4276;
    const bool kg = t.kilograms != 0, lt = t.litres != 0;
    // A hidden pair still holds this list's figure: the print reads the labels, and a list without
    // kilograms or litres prints none, whatever the list before held.
    LblTotQtaKg->setText(FormattaEuro(regionalNumberText(t.kilograms), true));
    if (kg) width = 6406;
    LblTotQtaKg->setVisible(kg);
    LblCapKg->setVisible(kg);
    lblTotQtaLt->setText(regionalNumberText(t.litres));
    if (lt) width = 8775;
    lblTotQtaLt->setVisible(lt);
    LblCapLt->setVisible(lt);
    totalsWidth_ = width;
    // Reads the current place back and changes only the width, so position and height stay as they
    // are.
    TwipsRect r = twipsGeometry(FrTotali[0]);
    r.width = width;
    setTwipsGeometry(FrTotali[0], r);
}

// Adds up the rows now in the list, not the whole search, for use after the quick search or a
// change to the rows. If it fails, the old figures stay.
void Magazzino::CalcolaTotali() {
    guard(QStringLiteral("CalcolaTotali Err.T"), [&] { showTotals(stockTotalsOfRows(ListMagazzino->model(), ModoInventario), false); });
}

// Shows figures worked out elsewhere; nothing is stored and the list is not touched. The item
// count loses its decimals without rounding, so 12.9 shows as 12.
void Magazzino::VediTotali(double items, Currency cost, Currency sale, double pieces, double kilograms, double litres) {
    StockTotals t;
    t.items = int(items);
    t.cost = cost;
    t.sale = sale;
    t.pieces = pieces;
    t.kilograms = kilograms;
    t.litres = litres;
    showTotals(t, false);
}

// Says whether the product at this index passes the filter fields. Form_Load hands it to the
// warehouse services as their item filter.
bool Magazzino::FiltraRichieste(int index) {
    WarehouseNeighbours& n = warehouseNeighbours();
    const std::optional<StockProductView> p = n.productAt(index);
    const std::optional<StockInventoryTotal> total = n.inventoryTotal(index);
    // An index without a product or without a total is an error and not a "no": returning false
    // would silently drop the product from the inventory.
    if (!p || !total) throw AppError(9, QStringLiteral("Subscript out of range"));
    // The 0 goes into the box itself and before filter() reads it, so the user also sees the value
    // that was used.
    if (!isRegionalNumber(TxtQta->text())) TxtQta->setText(QStringLiteral("0"));
    // The quantity compared is the one of the inventory being worked out, not the product's
    // present stock. The fields are read again for each product.
    return filterStockProduct(filter(), *p, total->Quantita);
}

// Sorts by the header clicked, counted from 1. The type table is written anew at each click, and
// the header mark is set before the rows are sorted.
void Magazzino::ListMagazzino_ColumnClick(int column) {
    guard(QStringLiteral("ListMagazzino_ColumnClick"), [&] {
        for (qint16& t : TipoColonnaLista) t = 0;
        for (int c = 1; c <= 21; ++c) TipoColonnaLista[c] = static_cast<qint16>(sortType(c));
        const int type = sortType(column);
        if (type == 0) return;
        ListModel& m = ListMagazzino->model();
        SetColLista(m, static_cast<qint16>(column), 21, static_cast<qint16>(type));
        OrdinaLista_Icona(kName, m, column, 21, type, m.SortDescending);
    });
}

// Empties the fields but starts no search, so the list keeps its rows until the next one.
void Magazzino::CmdClearRicerca_Click() {
    guard(QStringLiteral("CmdClearRicerca_Click"), [&] {
        Descrizione->setCurrentText(QString());
        for (QComboBox* c : {CmbReparto, Genere, Fornitore, CmbProduttori, CbTaglie, Cmbcolore, CmbMisura, CmbInventari})
            c->setCurrentText(QStringLiteral(" "));
        CmbInventari->setCurrentText(QString());
        TxtCodiceBarre->clear();
        TxtQta->clear();
        TxtCodProdFor->clear();
        for (QRadioButton* o : OptQta) o->setChecked(false);
        TextCerca0->clear();
        // The model keeps its own copy of the quick search text, so clearing the box alone would
        // leave the old text there.
        ListMagazzino->model().search.TestoCerca.clear();
    });
}

void Magazzino::CbMagazzino_Click() {
    // The number is written before the search, as filter() takes the warehouse from this field.
    TxtIdMagazzino->setText(QString::number(CercaNomeMagazzino(CbMagazzino->currentText())));
    CmdCercaMagazzino_Click();
}

void Magazzino::StampaMagazzino_Click() {
    const QString proc = QStringLiteral("StampaMagazzino_Click");
    // Tests the rows in the list, not the ticks: everything listed is printed.
    if (ListMagazzino->model().count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna Voce Selezionata.    Stampa interrotta"), 0, QString());
        return;
    }
    // Each step on its own: one that fails is logged and the print goes on without its part.
    QString title, selection;
    bool sizes = false;
    StockTotalLabels labels;
    ListPreviewRecords records;
    guard(proc, [&] {
        title = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::now().date()) + QStringLiteral("     ") +
                Traduci(QStringLiteral("STAMPA MAGAZZINO"));
    });
    guard(proc, [&] { selection = stockSelectionLine(filter(), Traduci(QStringLiteral("Selezioni:"))); });
    // Sizes and colours as the station works with them (read at start-up, changed by the set-up).
    guard(proc, [&] { sizes = cashDeskSettings().TaglieColori; });
    guard(proc, [&] {
        // Taken from the labels, so the paper shows the same totals, formatted in the same way, as
        // the screen.
        labels = {lblTotProdotti->text(), lblTotQtaPz->text(), LblTotQtaKg->text(), lblTotQtaLt->text(), lblTotCosto->text(), lblTotVendita->text()};
    });
    guard(proc, [&] { records = stockPrintRecords(title, selection, sizes, labels, &Traduci); });
    guard(proc, [&] {
        // Builds a separate model for the paper with the columns chosen by the records, which is
        // why the records are made first. The list on screen is not changed.
        const ListModel paper = stockPrintRows(ListMagazzino->model(), sizes, records.columns);
        warehouseNeighbours().previewList(paper, paper.columnCount(), QStringLiteral("ListaMagazzino"), records);
    });
}

void Magazzino::CmdTabelle_Click() {
    guard(QStringLiteral("CmdTabelle_Click"), [&] {
        // Each row is a caption and a key. The key is what ListaTabelle_Click compares, so the two
        // methods must change together; it may differ from the caption, as in "Carico Magazzino"
        // with the key "Carico Merce".
        FunctionMenu::Rows rows{{QStringLiteral("Reso Merce"), QStringLiteral("ResoMerce")}};
        if (!fiscalDevice().Modello.isEmpty() && station().workingMode == QLatin1String("ZORID"))
            rows.push_back({QStringLiteral("Reparti Magazzino"), QStringLiteral("Reparti")});
        rows.insert(rows.end(), {{QStringLiteral("Gestione Ordini"), QStringLiteral("GestioneOrdini")},
                                 {QStringLiteral("Carico Magazzino"), QStringLiteral("Carico Merce")},
                                 {QStringLiteral("Analisi Movimenti di Magazzino"), QStringLiteral("Analisi dei Movimenti")},
                                 {QStringLiteral("Distinta Base"), QStringLiteral("Distinta Base")},
                                 {QStringLiteral("Fornitori"), QStringLiteral("ListaFornitori")}});
        // The rows are set on every click, so the departments entry follows the device and the
        // working mode as they are now. toggle comes last and also closes a menu that was open,
        // hence the test for a hidden frame after it.
        menu_->setRows(std::move(rows));
        menu_->stationColours();
        menu_->toggle();
        // The departments entry keeps its Italian caption on every interface.
        if (FrTabelle->isHidden()) return;
        ListModel& m = ListaTabelle->model();
        for (int i = 1; i <= m.count(); ++i)
            if (m.item(i).SubItems(1) == QLatin1String("Reparti")) m.item(i).Text = QStringLiteral("Reparti Magazzino");
        m.changed();
    });
}

void Magazzino::ListaTabelle_Click() {
    const QString key = menu_->selectedKey();
    // No entry is selected, so the menu stays open.
    if (key.isEmpty()) return;
    guard(QStringLiteral("ListaTabelle_Click"), [&] {
        WarehouseNeighbours& n = warehouseNeighbours();
        if (key == QLatin1String("ResoMerce")) n.showWindow(QStringLiteral("FrmReso"));
        else if (key == QLatin1String("Reparti")) n.showWindow(QStringLiteral("RepartiCassa"));
        else if (key == QLatin1String("GestioneOrdini"))
            n.showWindow(layoutFormName(QStringLiteral("GestioneOrdini")));
        else if (key == QLatin1String("Carico Merce"))
            n.showWindow(layoutFormName(QStringLiteral("OrdiniCarico")));
        else if (key == QLatin1String("Analisi dei Movimenti")) n.showWindow(QStringLiteral("AnalisiDiCarico"));
        else if (key == QLatin1String("Distinta Base")) n.showWindow(QStringLiteral("DistintaBase"));
        else if (key == QLatin1String("ListaFornitori")) n.showWindow(QStringLiteral("frmFornitori"));
    });
    // Outside the guard, so the menu closes even when the window chosen could not be opened.
    FrTabelle->hide();
}

// Opens the parameter change over the list. The frame opens even when nothing is ticked: the
// message only reminds the user, who can still tick products.
void Magazzino::CambioFornitore_Click() {
    const QString proc = QStringLiteral("Cmdcambiofornitore_Click");
    guard(proc, [&] {
        ListModel& m = ListMagazzino->model();
        // Without a visible first column there would be no check boxes to tick, so a width the
        // user dragged to 0 is brought back to 300.
        if (m.column(1).Width <= 0) {
            m.column(1).Width = 300;
            m.changed();
        }
    });
    guard(proc, [&] {
        bool any = false;
        for (const ListItem& it : ListMagazzino->model().items()) any = any || it.Checked;
        if (!any) NewMsgBox(QStringLiteral("Spuntare i Prodotti per cambiare i parametri."), 0, QStringLiteral("Cambio Parametri"));
    });
    guard(proc, [&] {
        // Offers the warehouse of the list as the target. Name and number are copied together, so
        // the two fields agree.
        CmbMagCambio->setCurrentText(CbMagazzino->currentText());
        TxtIdMagCambio->setText(TxtIdMagazzino->text());
    });
    guard(proc, [&] {
        // Puts the frame back at its fitted place, wherever it was dragged the last time.
        FrCambioFornitore->setGeometry(parameterPlace_);
        showOver(FrCambioFornitore);
    });
}

// Saves the column widths and then closes. They are saved first because the list has to exist for
// them to be read.
void Magazzino::CmdUscita_Click() {
    guard(QStringLiteral("CmdUscita_Click"), [&] {
        QString section;
        ScriviLarghezzaCampiLista(ListMagazzino->model(), 21, section);
    });
    Unload();
}

void Magazzino::Form_QueryUnload(int& cancel, int unloadMode) {
    cancel = 0;
    // Saves the widths when the window is closed in another way than by code. With vbFormCode,
    // CmdUscita_Click has already written them. Closing is not refused, as cancel stays 0.
    if (unloadMode != vbFormCode) guard(QStringLiteral("CmdUscita_Click"), [&] {
            QString section;
            ScriviLarghezzaCampiLista(ListMagazzino->model(), 21, section);
        });
}

void Magazzino::CmdAggiungi_Click() {
    WarehouseNeighbours& n = warehouseNeighbours();
    // An empty barcode opens the card for a new product.
    guard(QStringLiteral("CmdAggiungi_Click"), [&] { n.itemCard(QString(), QStringLiteral("MagazzinoInserimento")); });
    // The notice goes up before the search, so CmdCercaMagazzino_Click finds it shown and leaves
    // it up; it comes down here when all is done.
    busy(true);
    if (n.itemSaved()) CmdCercaMagazzino_Click();
    busy(false);
    TxtCodiceBarre->clear();
    if (isVisible()) TxtCodiceBarre->setFocus();
}

void Magazzino::CmdModifica_Click() {
    const ListModel& m = ListMagazzino->model();
    if (m.count() == 0) {
        NewMsgBox(QStringLiteral("Nessun prodotto selezionato"), 0);
        return;
    }
    const int i = m.selectedIndex();
    // The list can have rows without a selection; the index is then not positive and there is
    // nothing to open.
    if (i <= 0) return;
    // Copied before the card opens, because the search below replaces the rows.
    const QString barcode = m.item(i).SubItems(1);
    // The password is asked before the card opens; if it is refused, the list is not searched
    // again either.
    if (!CheckPwModulo(QStringLiteral("MagazzinoSkProdotto"))) return;
    guard(QStringLiteral("CmdModifica_Click"),
          [&] { warehouseNeighbours().itemCard(barcode, QStringLiteral("MagazzinoModifica")); });
    busy(true);
    // Searched after each visit to the card, without asking itemSaved as "Nuovo" does, so the list
    // shows the product as it now is.
    CmdCercaMagazzino_Click();
    busy(false);
    TxtCodiceBarre->clear();
    TxtCodiceBarre->setVisible(true);
    TxtCodiceBarre->setEnabled(true);
    if (isVisible()) TxtCodiceBarre->setFocus();
}

// Runs the command of a skinned key by its index from 0, after the effect of the key press. An
// index without a command does nothing more.
void Magazzino::PremiPulsante(int index) {
    EffettoTasto(index, this, 1);
    WarehouseNeighbours& n = warehouseNeighbours();
    switch (index) {
    case 0: CmdAggiungi_Click(); break;
    case 1: CmdModifica_Click(); break;
    case 2: CmdElimina_Click(); break;
    // Guarded here because the call goes straight to the warehouse services, without a method of
    // this window in between.
    case 3: guard(QStringLiteral("cmdStampaProd_Click"), [&] { n.stockLabels(); }); break;
    case 4: StampaMagazzino_Click(); break;
    case 5: CambioFornitore_Click(); break;
    case 6: CmdCercaMagazzino_Click(); break;
    case 7: CmdClearRicerca_Click(); break;
    case 8: CmdTabelle_Click(); break;
    case 9: CmdUscita_Click(); break;
    case 10:  // the movements of years of data take a while to open
        busy(true);
        guard(QStringLiteral("CmdAnalisi_Click"), [&] { n.showWindow(QStringLiteral("AnalisiDiCarico")); });
        busy(false);
        break;
    case 11: CmdInventario_Click(); break;
    default: break;
    }
}

namespace {
// Initialised when the program starts, which registers the window under its name. The window
// itself is made only when the factory is called.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<Magazzino>(); });
    return true;
}();
}  // namespace
