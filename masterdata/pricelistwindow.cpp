/*
 * Drives the price-list window: products on the left, the price list in view and the saved lists
 * on the right. A new list is made by ticking products, applying a price change and saving the
 * view; a click on a saved list loads it into the same view. Hidden fields carry the state between
 * clicks: TxtIdMagazzino the warehouse, TxtIdListino the list in view (0 for a new one), TxtIndice
 * and TxtBarCode the row in the price panel. After a list is saved, switched or deleted,
 * CaricaListini reloads the prices held in memory.
 */
#include "masterdata/pricelistwindow.h"

#include "core/forms/overpanel.h"
#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/form.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/pricelists.h"
#include "platform/apperror.h"
#include "printing/previewloader.h"
#include "warehouse/warehouses.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The names under which the column widths of the three lists are kept: Form_Load reads them and
// CmdUscita_Click writes them, so both must use the same ones.
const QString kListProd = QStringLiteral("ListPrezziProd");
const QString kListList = QStringLiteral("ListPrezziList");
const QString kListSave = QStringLiteral("ListPrezziSave");
// What NewMsgBox answers for No. The questions compare with this value alone, so every other
// answer goes ahead.
const QString kNo = QStringLiteral("7");

// The object name matters beyond the look: parts of the window are found again with findChild by
// that name.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return namedControl<QPushButton>(parent, QString::fromLatin1(name), caption);
}
QLineEdit* edit(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
QComboBox* combo(QWidget* parent, const char* name, bool editable) { return namedCombo(parent, QString::fromLatin1(name), editable); }
QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
// The model gets the control's name as well, so that list code working on the model alone can tell
// the lists apart.
ListView* listView(QWidget* parent, const char* name) {
    auto* v = new ListView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->model().Name = QString::fromLatin1(name);
    return v;
}

}  // namespace

Prodotti::Prodotti() {
    setCaption(QStringLiteral("Listini Prezzi"));
    ListProdotti = listView(this, "ListProdotti");
    // Columns are defined here, before Form_Load reads the saved widths into them.
    defineProductColumns(ListProdotti->model());
    Listino = listView(this, "Listino");
    defineListinoColumns(Listino->model());
    ListiniSalvati = listView(this, "ListiniSalvati");
    defineSavedListColumns(ListiniSalvati->model());
    LblListProd = label(this, "LblListProd", QStringLiteral("Prodotti"));
    LblContenutoListino = label(this, "LblContenutoListino", QStringLiteral("Contenuto Listino"));
    LblListiniSalvati = label(this, "LblListiniSalvati", QStringLiteral("Listini Salvati"));
    CbMagazzino = combo(this, "CbMagazzino", false);
    // The warehouse id as text. It stays 0, and the product list shows warehouse 0, until a
    // warehouse is picked in CbMagazzino.
    TxtIdMagazzino = edit(this, "TxtIdMagazzino", QStringLiteral("0"));
    TxtIdMagazzino->hide();
    auto* frRicerca = new QGroupBox(QStringLiteral("Ricerca per ..."), this);
    frRicerca->setObjectName(QStringLiteral("FrRicerca"));
    DescrizioneRicerca = edit(frRicerca, "DescrizioneRicerca");
    CmbReparto = combo(frRicerca, "CmbReparto", true);
    Genere = combo(frRicerca, "Genere", true);
    Fornitore = combo(frRicerca, "Fornitore", true);
    CmdCerca = button(frRicerca, "CmdCerca", QStringLiteral("Cerca"));
    CmdClearRicerca = button(frRicerca, "CmdClearRicerca", QStringLiteral("Pulisci"));
    auto* frVeloce = new QGroupBox(this);
    frVeloce->setObjectName(QStringLiteral("FrRicercaVeloce"));
    CmbCampiRicerca = combo(frVeloce, "CmbCampiRicerca", false);
    TextCerca = edit(frVeloce, "TextCerca");
    CmdCercaLista = button(frVeloce, "CmdCercaLista", QString());
    CmdSelTutti = button(frVeloce, "CmdSelTutti", QString());
    CmdStampaLista = button(frVeloce, "CmdStampaLista", QString());
    CmdGestioneReparti = button(this, "CmdGestioneReparti", QStringLiteral("Gest. Reparti"));
    CmdStampa = button(this, "CmdStampa", QStringLiteral("Stampa"));
    CmdUscita = button(this, "CmdUscita", QStringLiteral("&Esci"));
    CmdAggiungi = button(this, "CmdAggiungi", QStringLiteral("Nuovo Listino"));
    CmdPulisci = button(this, "CmdPulisci", QStringLiteral("Pulisci"));
    CmdSalvaListino = button(this, "CmdSalvaListino", QStringLiteral("Salva Listino"));
    CmdElimina = button(this, "CmdElimina", QStringLiteral("Elim. Listino"));
    CmdAttiva = button(this, "CmdAttiva", QStringLiteral("Attiva Listino"));
    // 0 stands for a list not saved yet, -1 for the products' own prices, other values for the
    // IdListino of a saved list. Saving, switching and deleting a row all read it.
    TxtIdListino = edit(this, "TxtIdListino", QStringLiteral("0"));
    TxtIdListino->hide();

    FrInputListini = new QGroupBox(QStringLiteral("Cambia Prezzo ai Prodotti Selezionati"), this);
    FrInputListini->setObjectName(QStringLiteral("FrInputListini"));
    const char* const options[] = {"Cambia Percentualmente (+/-) tutti gli Importi", "Cambia Manualmente tutti gli Importi",
                                   "Aggiungi Quota Fissa"};
    for (int i = 0; i < 3; ++i) {
        OptCambioImporti[i] = new QRadioButton(QString::fromLatin1(options[i]), FrInputListini);
        OptCambioImporti[i]->setObjectName(QStringLiteral("OptCambioImporti"));
        setTwipsGeometry(OptCambioImporti[i], 120, 240 + i * 360, 4800, 300);
        // The index is captured by value, so each button keeps its own: 0 percentage, 1 price by
        // price, 2 fixed amount.
        connect(OptCambioImporti[i], &QRadioButton::clicked, this, [this, i] { OptCambioImporti_Click(i); });
    }
    // setChecked does not emit clicked, so OptCambioImporti_Click does not run here; TxtQuotaFissa
    // is therefore disabled by hand below to match the percentage option.
    OptCambioImporti[0]->setChecked(true);
    TxtValore = edit(FrInputListini, "TxtValore", QStringLiteral("0"));
    TxtQuotaFissa = edit(FrInputListini, "TxtQuotaFissa");
    TxtQuotaFissa->setEnabled(false);
    // A touch station has no keyboard: the change (a percentage may be negative, so the minus key
    // is needed) and the fixed share open the station's keyboard.
    for (QLineEdit* change : {TxtValore, TxtQuotaFissa}) setFieldKeyboardMode(change, 3);
    cmdConferma = button(FrInputListini, "cmdConferma", QStringLiteral("&Conferma"));
    cmdAnnulla = button(FrInputListini, "cmdAnnulla", QStringLiteral("&Annulla"));
    FrInputListini->hide();

    FrCambiaPrezzo = new QGroupBox(QStringLiteral("Cambia Prezzo ai Prodotti Selezionati"), this);
    FrCambiaPrezzo->setObjectName(QStringLiteral("FrCambiaPrezzo"));
    LblProdListino = label(FrCambiaPrezzo, "LblProdListino", QString());
    TxtPrezzo = edit(FrCambiaPrezzo, "TxtPrezzo");
    setFieldKeyboardMode(TxtPrezzo, 8);
    // The change and the price take their whole text with the focus: a figure typed replaces the old one.
    for (QLineEdit* figure : {TxtValore, TxtQuotaFissa, TxtPrezzo}) figure->installEventFilter(this);
    // The barcode of the product in the price panel, needed when the panel adds a row or deletes a
    // stored one.
    TxtBarCode = edit(FrCambiaPrezzo, "TxtBarCode");
    TxtBarCode->hide();
    // The 1-based row of the price list being edited; 0 means the product came from the product
    // list and confirming adds a row.
    TxtIndice = edit(FrCambiaPrezzo, "TxtIndice", QStringLiteral("0"));
    TxtIndice->hide();
    TxtConfermaInput = button(FrCambiaPrezzo, "TxtConfermaInput", QStringLiteral("&Conferma"));
    CmdAnnullaInput = button(FrCambiaPrezzo, "CmdAnnullaInput", QStringLiteral("&Annulla"));
    CmdCancInput = button(FrCambiaPrezzo, "CmdCancInput", QStringLiteral("Elimina"));
    FrCambiaPrezzo->hide();

    CaricamentoInCorso = new QGroupBox(QStringLiteral("Caricamento"), this);
    CaricamentoInCorso->setObjectName(QStringLiteral("CaricamentoInCorso"));
    label(CaricamentoInCorso, "Label2", QStringLiteral("Caricamento in corso. Attendere..."));
    CaricamentoInCorso->hide();

    // Comes after the last control is built, since the layout places them all.
    layOut();

    // activated is emitted for the user's choice only, so filling the combo in Form_Load does not
    // start a search.
    connect(CbMagazzino, &QComboBox::activated, this, [this] { CbMagazzino_Click(); });
    connect(CmdCerca, &QPushButton::clicked, this, [this] { CmdCerca_Click(); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { CmdClearRicerca_Click(); });
    connect(CmdSelTutti, &QPushButton::clicked, this, [this] { CmdSelTutti_Click(); });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] { CmdStampaLista_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdGestioneReparti, &QPushButton::clicked, this, [this] { CmdGestioneReparti_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    makeHelpKey(this, 9760, 7010);
    connect(CmdAggiungi, &QPushButton::clicked, this, [this] { CmdAggiungi_Click(); });
    connect(CmdPulisci, &QPushButton::clicked, this, [this] { CmdPulisci_Click(); });
    connect(CmdSalvaListino, &QPushButton::clicked, this, [this] { CmdSalvaListino_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdAttiva, &QPushButton::clicked, this, [this] { CmdAttiva_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { CmdConferma_Click(); });
    // Cancelling only hides the panel: the ticks, the figures typed and the price list stay as
    // they are.
    connect(cmdAnnulla, &QPushButton::clicked, FrInputListini, &QWidget::hide);
    connect(TxtConfermaInput, &QPushButton::clicked, this, [this] { TxtConfermaInput_Click(); });
    connect(CmdAnnullaInput, &QPushButton::clicked, FrCambiaPrezzo, &QWidget::hide);
    connect(CmdCancInput, &QPushButton::clicked, this, [this] { CmdCancInput_Click(); });
    // The row passed by the signal is ignored; the handler asks the model for its selected row, so
    // it can also be called without a click.
    connect(ListProdotti, &ListView::ItemClick, this, [this](int) { ListProdotti_Click(); });
    connect(ListProdotti, &QAbstractItemView::doubleClicked, this, [this] { ListProdotti_DblClick(); });
    connect(Listino, &QAbstractItemView::doubleClicked, this, [this] { Listino_DblClick(); });
    connect(ListiniSalvati, &ListView::ItemClick, this, [this](int) { ListiniSalvati_Click(); });
    keepOnlyTypedSearch(TextCerca, ListProdotti->model());
    connect(CmbCampiRicerca, qOverload<int>(&QComboBox::activated), this, [this](int) { CmbCampiRicerca_Click(); });
}

// The warehouse and the quick search on top, the filters under them, the product list on the left
// and the price-list views on the right, the commands in two rows along the bottom; the two
// price panels open over the lists. One layout for both screens.
void Prodotti::layOut() {
    setClientTwips(this, 11880, 7680);
    // Creates the label as well as placing it, so the layout must run once: a second run would add
    // another set of titles.
    const auto title = [](QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
        setTwipsGeometry(label(parent, name, QString::fromUtf8(caption)), left, top, width, 400);
    };
    title(this, "LblCentroStampa", "Magazzino", 120, 120, 1200);
    setTwipsGeometry(CbMagazzino, 1380, 120, 3000, 400);
    // The group boxes are locals of the constructor, so they are looked up by object name here and
    // in Form_Load.
    auto* frVeloce = findChild<QGroupBox*>(QStringLiteral("FrRicercaVeloce"));
    setTwipsGeometry(frVeloce, 6720, 60, 5060, 550);  // the panel itself is laid out at load
    setTwipsHeight(CmbCampiRicerca, 315);
    pictureQuickSearchKeys(CmdCercaLista, CmdSelTutti, CmdStampaLista);

    auto* frRicerca = findChild<QGroupBox*>(QStringLiteral("FrRicerca"));
    setTwipsGeometry(frRicerca, 120, 660, 11640, 1380);
    // The four filter titles share the name Label1, which lets Form_Load colour them with a single
    // search.
    title(frRicerca, "Label1", "Descrizione", 120, 300, 1200);
    setTwipsGeometry(DescrizioneRicerca, 1380, 300, 3000, 400);
    title(frRicerca, "Label1", "Fornitore", 4500, 300, 1200);
    setTwipsGeometry(Fornitore, 5760, 300, 2700, 400);
    title(frRicerca, "Label1", "Genere", 120, 840, 1200);
    setTwipsGeometry(Genere, 1380, 840, 3000, 400);
    title(frRicerca, "Label1", "Reparto:", 4500, 840, 1200);
    setTwipsGeometry(CmbReparto, 5760, 840, 2700, 400);
    setTwipsGeometry(CmdCerca, 8640, 240, 1440, 480);
    setTwipsGeometry(CmdClearRicerca, 8640, 780, 1440, 480);

    setTwipsGeometry(LblListProd, 120, 2100, 7200, 300);
    setTwipsGeometry(ListProdotti, 120, 2400, 7200, 3600);
    setTwipsGeometry(LblContenutoListino, 7440, 2100, 4320, 300);
    setTwipsGeometry(Listino, 7440, 2400, 4320, 2040);
    setTwipsGeometry(LblListiniSalvati, 7440, 4500, 4320, 300);
    setTwipsGeometry(ListiniSalvati, 7440, 4800, 4320, 1200);

    placeInRow({CmdAggiungi, CmdPulisci, CmdSalvaListino, CmdElimina, CmdAttiva, CmdStampa}, 120, 6240, 1400, 600, 1500);
    setTwipsGeometry(CmdGestioneReparti, 120, 6960, 1560, 600);
    setTwipsGeometry(CmdUscita, 10360, 6960, 1400, 600);

    // This panel and FrCambiaPrezzo have the same corner and width; each is raised over the lists
    // when it is needed.
    setTwipsGeometry(FrInputListini, 3000, 2400, 5400, 2400);
    for (int i = 0; i < 3; ++i) setTwipsGeometry(OptCambioImporti[i], 120, 240 + i * 360, 5160, 300);
    setTwipsGeometry(TxtValore, 120, 1380, 1800, 400);
    setTwipsGeometry(TxtQuotaFissa, 2040, 1380, 1800, 400);
    setTwipsGeometry(cmdConferma, 120, 1860, 1800, 480);
    setTwipsGeometry(cmdAnnulla, 2040, 1860, 1800, 480);
    setTwipsGeometry(FrCambiaPrezzo, 3000, 2400, 5400, 2000);
    setTwipsGeometry(LblProdListino, 120, 300, 5160, 360);
    setTwipsGeometry(TxtPrezzo, 120, 780, 2400, 400);
    placeInRow({TxtConfermaInput, CmdAnnullaInput, CmdCancInput}, 120, 1320, 1600, 520, 1680);
    if (auto* busy = CaricamentoInCorso->findChild<QLabel*>(QStringLiteral("Label2"))) setTwipsGeometry(busy, 120, 360, 3760, 600);
    centerWindow(this);
}

// Shows or hides the busy panel. A caller that shows it has to hide it again when its work ends,
// as nothing else does. It is placed anew at each showing.
void Prodotti::loading(bool shown) {
    if (!shown) {
        CaricamentoInCorso->hide();
        return;
    }
    setTwipsGeometry(CaricamentoInCorso, 5160, 3240, 4000, 1200);
    showOver(CaricamentoInCorso);
}

// The index of the checked option, in the order used by CmdConferma_Click; percentage when none is
// checked.
int Prodotti::option() const {
    for (int i = 0; i < 3; ++i)
        if (OptCambioImporti[i]->isChecked()) return i;
    return 0;
}

// The order must follow the fields of ProductFilters: all four are texts, so a swap would compile
// and filter the wrong column. The combos can be typed in, so part of a name works too.
ProductFilters Prodotti::filters() const {
    return {DescrizioneRicerca->text(), CmbReparto->currentText(), Genere->currentText(), Fornitore->currentText()};
}

void Prodotti::Form_Load() {
    const QString proc = QStringLiteral("formload");
    guard(proc, [&] {
        // Plain copies of the constant names for the calls. The counts 12, 4 and 5 match the
        // columns defined in the constructor and the counts written back on leaving.
        QString s1 = kListProd, s2 = kListList, s3 = kListSave;
        LeggiLarghezzaCampiLista(ListProdotti->model(), 12, s1, ListProdotti->model());
        LeggiLarghezzaCampiLista(Listino->model(), 4, s2, Listino->model());
        LeggiLarghezzaCampiLista(ListiniSalvati->model(), 5, s3, ListiniSalvati->model());
    });
    CaricaListiniSalvati();
    guard(QStringLiteral("CaricaFornitori"), [&] {
        Fornitore->clear();
        Fornitore->addItems(supplierFilterEntries());
    });
    guard(QStringLiteral("CaricaCboGeneri"), [&] {
        Genere->clear();
        Genere->addItems(genreFilterEntries());
    });
    guard(proc, [&] {
        // The names pass through a temporary model, because the combo needs only their text. The
        // selection comes last, since setCurrentText can pick only an entry already in the list.
        ListModel names;
        const QString selected = CaricaMagazzini(names, false);
        CbMagazzino->clear();
        for (const ListItem& it : names.items()) CbMagazzino->addItem(it.Text);
        CbMagazzino->setCurrentText(selected);
    });
    guard(QStringLiteral("CaricaCboReparto"), [&] {
        CmbReparto->clear();
        CmbReparto->addItems(departmentFilterEntries());
    });
    // Runs after the filter combos are filled, because filters() reads their current text; their
    // empty first entries make the first load unfiltered.
    CaricaProdotti();
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard(proc, [&] {
        // The quick search works on the product list's own model, so it is set up after the list's
        // columns and rows are in place.
        CaricaComboListe(CmbCampiRicerca, ListProdotti->model(), 2, 12, 0, findChild<QGroupBox*>(QStringLiteral("FrRicercaVeloce")),
                         TextCerca, CmdCercaLista, true, CmdSelTutti, true, CmdStampaLista);
        connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, ListProdotti->model());
    });
    guard(proc, [&] {
        // The number after each key is the one ClickPulsante switches on: 3 is CmdAggiungi there
        // too, 11 CmdAttiva. Change both together, here and in BloccaSbloccaPul.
        DisegnaTasto(CmdAggiungi, 3, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdPulisci, 4, QStringLiteral("Viola"), 2, this, 0);
        DisegnaTasto(CmdElimina, 5, QStringLiteral("Viola"), 2, this, 0);
        DisegnaTasto(CmdStampa, 6, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdSalvaListino, 7, QStringLiteral("Verde"), 2, this, 0);
        DisegnaTasto(CmdUscita, 10, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdAttiva, 11, QStringLiteral("Verde"), 2, this, 0);
    });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo1);
        applyStationListLook(Listino, ui.ListBackColor1, ui.ListForeColor1);
        applyStationListLook(ListProdotti, ui.ListBackColor2, ui.ListForeColor2);
        applyStationListLook(ListiniSalvati, ui.ListBackColor3, ui.ListForeColor3);
        // The filter box has colours of its own, separate from the window's, and its titles have
        // to follow them.
        if (auto* filter = findChild<QGroupBox*>(QStringLiteral("FrRicerca"))) {
            setBackColor(filter, ui.Sfondo2);
            setForeColor(filter, ui.ListTitleColor2);
            for (QLabel* l : filter->findChildren<QLabel*>(QStringLiteral("Label1"))) setForeColor(l, ui.ListTitleColor2);
        }
        for (QLabel* l : {LblListProd, LblListiniSalvati, LblContenutoListino}) setForeColor(l, ui.ListTitleColor1);
        CaricaSfondoForm(*this);
    });
}

// Refills the product list from the memory table with the current warehouse and filters. The rows
// are built anew, so ticks set before are not carried over.
void Prodotti::CaricaProdotti() {
    guard(QStringLiteral("CaricaProdotti"), [&] {
        loading(true);
        ListProdotti->model().search.ListaSalvata = false;
        // A warehouse text that is no number becomes 0 through toInt.
        const int n = fillProductList(ListProdotti->model(), TxtIdMagazzino->text().trimmed().toInt(), filters());
        loading(false);
        LblListProd->setText(Traduci(QStringLiteral("N. Prodotti in lista:")) + u' ' + QString::number(n));
    });
}

// The name chosen is turned into its id first, because the search that follows reads the id from
// the hidden field.
void Prodotti::CbMagazzino_Click() {
    TxtIdMagazzino->setText(QString::number(CercaNomeMagazzino(CbMagazzino->currentText())));
    CmdCerca_Click();
}

void Prodotti::CmdCerca_Click() { CaricaProdotti(); }

// Empties the filters without searching: the list keeps its rows until the next search.
void Prodotti::CmdClearRicerca_Click() {
    DescrizioneRicerca->clear();
    for (QComboBox* c : {Fornitore, Genere, CmbReparto}) {
        // A combo with no entries takes index -1, no selection. The edit text is cleared as well,
        // since it may hold typed text that belongs to no entry.
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        c->setEditText(QString());
    }
}

void Prodotti::CmbCampiRicerca_Click() {
    ListModel& list = ListProdotti->model();
    // The combo counts its entries from 0 and the list its columns from 1, hence the + 1: entry 1
    // searches column 2.
    guard(QStringLiteral("CmbCampiRicerca_Click"), [&] { widenSearchColumn(list, CmbCampiRicerca->currentIndex() + 1); });
    restartQuickSearch(list, TextCerca);
}

void Prodotti::CmdSelTutti_Click() { SelezionaDeselezionaLista(ListProdotti->model()); }

void Prodotti::CmdStampaLista_Click() {
    QString t1, t2 = QStringLiteral("Stampa Lista Prodotti");
    qint32 customer = 0;
    StampaLista(ListProdotti->model(), t1, t2, 12, 0, 0, 0, QString(), customer);
}

void Prodotti::CmdStampa_Click() {
    // The view prints only its first three columns' worth of data as asked by the 3; IdListino is
    // the fourth.
    QString t1 = QStringLiteral("Stampa Listino Prezzi"), t2 = nomeListinoCorrente;
    qint32 customer = 0;
    StampaLista(Listino->model(), t1, t2, 3, 2, 0, 0, QString(), customer);
}

void Prodotti::CmdGestioneReparti_Click() {
    // When no form has this name the key does nothing. Being modal, the department form has to be
    // closed before work goes on here.
    if (Form* f = formByName(QStringLiteral("RepartiCassa"))) f->Show(vbModal);
}

// Saves the column widths of the three lists, then closes the window. The writes stand in a step
// of their own, before the window is unloaded, because they read the list models.
void Prodotti::CmdUscita_Click() {
    loading(true);
    QString s1 = kListProd, s2 = kListList, s3 = kListSave;
    runStep(name(), QStringLiteral("CmdUscita_Click"), [&] {
        ScriviLarghezzaCampiLista(ListProdotti->model(), 12, s1);
        ScriviLarghezzaCampiLista(Listino->model(), 4, s2);
        ScriviLarghezzaCampiLista(ListiniSalvati->model(), 5, s3);
    });
    loading(false);
    Unload();
}

void Prodotti::ListProdotti_Click() {
    guard(QStringLiteral("ListProdotti_Click"), [&] {
        // A selected index of 0 or less means no row. CmdAggiungi_Click calls this after a reload,
        // when there may be none.
        const int i = ListProdotti->model().selectedIndex();
        if (i > 0) ListProdotti->model().select(i);
    });
}

void Prodotti::ListProdotti_DblClick() {
    guard(QStringLiteral("Listino_DblClick"), [&] {
        const int i = ListProdotti->model().selectedIndex();
        if (i <= 0) return;
        const ListItem& row = ListProdotti->model().item(i);
        // Index 0 makes TxtConfermaInput_Click add a new row to the price list instead of changing
        // one; the product itself is not altered.
        TxtIndice->setText(QStringLiteral("0"));
        TxtBarCode->setText(row.Text);
        LblProdListino->setText(row.SubItems(1));
        // Sub-item 4 is the product's first price, filled from Prezzo1 by fillProductList.
        TxtPrezzo->setText(row.SubItems(4));
        showOver(FrCambiaPrezzo);
        TxtPrezzo->setFocus();
    });
}

bool Prodotti::eventFilter(QObject* watched, QEvent* event) {
    // After the press that gave the focus has placed the caret.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    return Form::eventFilter(watched, event);
}

// Runs the command of a drawn key. Keys are numbered from 1 in the drawing calls and arrive here
// from 0, so index 2 becomes case 3, CmdAggiungi_Click. Numbers without a case do nothing beyond
// the key effect.
void Prodotti::ClickPulsante(int index) {
    // From this index on the elements belong to the background and carry no command.
    if (index >= kSkinBackground) return;
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdSelTutti_Click(); break;
    case 2: CmdGestioneReparti_Click(); break;
    case 3: CmdAggiungi_Click(); break;
    case 4: CmdPulisci_Click(); break;
    case 5: CmdElimina_Click(); break;
    case 6: CmdStampa_Click(); break;
    case 7: CmdSalvaListino_Click(); break;
    case 8: CmdCerca_Click(); break;
    case 10: CmdUscita_Click(); break;
    case 11: CmdAttiva_Click(); break;
    default: break;
    }
}

// Redraws the command keys for one of two situations: non-zero once the view has been filled by a
// price change, 0 when that work ends by clearing or saving. The 0 branch also leaves the ticking
// mode.
void Prodotti::BloccaSbloccaPul(int flag) {
    guard(QStringLiteral("BloccaSbloccaPul"), [&] {
        if (flag != 0) {
            DisegnaTasto(CmdPulisci, 4, QStringLiteral("Viola"), 1, this, 0);
            DisegnaTasto(CmdElimina, 5, QStringLiteral("Viola"), 2, this, 0);
            DisegnaTasto(CmdStampa, 6, QStringLiteral("Blu"), 1, this, 0);
            DisegnaTasto(CmdSalvaListino, 7, QStringLiteral("Verde"), 1, this, 0);
            DisegnaTasto(CmdAttiva, 11, QStringLiteral("Verde"), 1, this, 0);
            return;
        }
        CmdAggiungi->setText(QStringLiteral("Nuovo"));  // the system's own caption, in every language
        // CmdAggiungi_Click decides by this flag which of its two steps to run, so clearing it
        // makes the next press start over. It is a plain field, hence the explicit changed() after
        // it.
        ListProdotti->model().Checkboxes = false;
        ListProdotti->model().changed();
        DisegnaTasto(CmdAggiungi, 3, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdPulisci, 4, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdElimina, 5, QStringLiteral("Viola"), 2, this, 0);
        DisegnaTasto(CmdStampa, 6, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdSalvaListino, 7, QStringLiteral("Verde"), 2, this, 0);
        DisegnaTasto(CmdAttiva, 11, QStringLiteral("Verde"), 2, this, 0);
    });
}

// ---- price changes ------------------------------------------------------------------------

void Prodotti::CmdAggiungi_Click() {
    // The key works in two steps. The first press turns the tick boxes on and asks for products;
    // once they are on, a press opens the price-change panel for the ticked ones.
    guard(QStringLiteral("CmdAggiungi_Click"), [&] {
        ListModel& products = ListProdotti->model();
        if (!products.Checkboxes) {
            CmdSelTutti->show();
            products.Checkboxes = true;
            // The boxes stand in the first column, which may have been saved very narrow: a width
            // of 300 becomes 1000, one of 700 stays.
            if (products.column(1).Width < 500) products.column(1).Width = 1000;
            CaricaProdotti();
            ListProdotti_Click();
            NewMsgBox(QStringLiteral("Spuntare i Prodotti per inserire nel listino"), 0);
            // The caption names the second step; BloccaSbloccaPul(0) puts the first one back.
            CmdAggiungi->setText(Traduci(QStringLiteral("Prod.->Listino")));
            DisegnaTasto(CmdAggiungi, 3, QStringLiteral("Viola"), 1, this, 0);
            return;
        }
        // Stopping here keeps the panel from opening with nothing to change.
        bool ticked = false;
        for (const ListItem& it : products.items()) ticked = ticked || it.Checked;
        if (!ticked) {
            NewMsgBox(QStringLiteral("Devi prima selezionare dei prodotti per inserirli nel listino"), 0);
            return;
        }
        LblContenutoListino->setText(Traduci(QStringLiteral("Nuovo")));
        // From here on the view counts as a new list: saving asks for a name and creates a header
        // instead of updating the list opened before.
        TxtIdListino->setText(QStringLiteral("0"));
        showOver(FrInputListini);
        // With another option chosen earlier the percentage field is disabled, and a disabled
        // field cannot take the focus.
        if (TxtValore->isEnabled()) TxtValore->setFocus();
    });
}

void Prodotti::OptCambioImporti_Click(int index) {
    OptCambioImporti[index]->setChecked(true);
    // Enabling comes before the focus below, since a disabled field would refuse it. Only option 0
    // reads TxtValore and only option 2 reads TxtQuotaFissa; option 1 asks for each price in a
    // dialog.
    TxtValore->setEnabled(index == 0);
    TxtQuotaFissa->setEnabled(index != 0);
    (index == 0 ? TxtValore : TxtQuotaFissa)->setFocus();
}

// Adds a ticked product to the price list at its new price. The id cell is 0 because the row comes
// from no stored list, so storePriceList inserts it.
void Prodotti::addChangedRow(int productRow, platform::Currency price) {
    const ListItem& p = ListProdotti->model().item(productRow);
    addListinoRow(Listino->model(), p.Text, p.SubItems(1), amountText(price, false), QStringLiteral("0"));
}

void Prodotti::CmdConferma_Click() {
    const QString proc = QStringLiteral("CmdConferma_Click");
    FrInputListini->hide();
    // Asked only when there are rows to lose; No keeps them and leaves without any change.
    if (Listino->model().count() > 0 &&
        NewMsgBox(QStringLiteral("Esiste già una Lista in Visione. Sovrascivere?"), 4, QStringLiteral("Cambio Prezzi")) == kNo)
        return;
    // Normalised before the options are looked at, so the number test and the reading below both
    // see the station's decimal mark.
    TxtQuotaFissa->setText(fixedAmountText(TxtQuotaFissa->text()));
    // The rows of the earlier list go before the new figures are read, so they are gone even when
    // an amount is refused below.
    Listino->model().clear();
    guard(proc, [&] { DisegnaTasto(CmdAttiva, 11, QStringLiteral("Verde"), 1, this, 0); });
    const ListModel& products = ListProdotti->model();
    // Each ticked product with its price as held in memory.
    auto eachTicked = [&](const std::function<bool(int, platform::Currency)>& f) {
        for (int i = 1; i <= products.count(); ++i) {
            const ListItem& it = products.item(i);
            // 0 serves both for a row not ticked and for a barcode no longer in memory; both are
            // passed over.
            const int at = it.Checked ? ProdottiRam().findBarcode(it.Text) : 0;
            if (at == 0) continue;
            // The price comes from memory, not from the cell's text, so there is no formatted
            // amount to parse back. The callback answers false to stop the round.
            if (!f(i, ProdottiRam()[at].Prezzo1)) return;
        }
    };
    guard(proc, [&] {
        switch (option()) {
        case 0:
            if (!isRegionalNumber(TxtValore->text())) break;
            eachTicked([&](int i, platform::Currency price) {
                // With 10 typed, a product at 2.50 enters the list at 2.75; with -20 at 2.00.
                addChangedRow(i, percentagePrice(readRegionalNumber(TxtValore->text()), price));
                return true;
            });
            break;
        case 1:
            eachTicked([&](int i, platform::Currency) {
                const ListItem& it = products.item(i);
                // The question shows at most 30 characters of the description and the price as
                // listed, so the user knows which product is being asked about.
                const QString answer = InserisciStringa(it.SubItems(1).left(30) + QStringLiteral(": ") + it.SubItems(4),
                                                        QStringLiteral("Inserisci il nuovo valore"), QString(), QString(), false);
                // An empty answer or one that is no number ends the round. Products answered
                // before it stay in the list, those after it are not asked.
                if (answer.trimmed().isEmpty() || !isRegionalNumber(answer)) {
                    NewMsgBox(QStringLiteral("Inserimento interrotto"), 0);
                    return false;
                }
                addChangedRow(i, centsHalfEven(amountFromText(FormattaEuro(answer, false))));
                return true;
            });
            break;
        default:
            if (!isRegionalNumber(TxtQuotaFissa->text())) {
                NewMsgBox(QStringLiteral("Errore nella digitazione dell'importo."), 0);
                showOver(FrInputListini);
                TxtQuotaFissa->setFocus();
                // Leaves the whole guarded step, so the keys are not redrawn: the panel is open
                // again and waits for a correct amount.
                return;
            }
            eachTicked([&](int i, platform::Currency price) {
                // With 0.50 typed, a product at 2.50 enters the list at 3.00.
                addChangedRow(i, fixedAmountPrice(amountFromText(TxtQuotaFissa->text()), price));
                return true;
            });
        }
        // Reached by the three options once their round ends, also when a manual round was broken
        // off.
        BloccaSbloccaPul(1);
    });
}

void Prodotti::Listino_DblClick() {
    guard(QStringLiteral("Listino_DblClick"), [&] {
        const int i = Listino->model().selectedIndex();
        if (i <= 0) return;
        const ListItem& row = Listino->model().item(i);
        // Unlike a double click in the product list, this passes the row's own position, so
        // confirming changes that row and adds none.
        TxtIndice->setText(QString::number(i));
        TxtBarCode->setText(row.Text);
        LblProdListino->setText(row.SubItems(1));
        TxtPrezzo->setText(row.SubItems(2));
        showOver(FrCambiaPrezzo);
        TxtPrezzo->setFocus();
        TxtPrezzo->selectAll();
    });
}

void Prodotti::TxtConfermaInput_Click() {
    guard(QStringLiteral("TxtConfermaInput_Click"), [&] {
        const int i = TxtIndice->text().toInt();
        if (i != 0) {
            // The price goes in as typed, with no test here; the save refuses texts that are not
            // numbers and names their rows.
            Listino->model().item(i).setSubItems(2, TxtPrezzo->text());
            Listino->model().changed();
        } else {
            // The panel holds only the barcode, so the description is looked up again; it stays
            // blank when the product is not found.
            const int p = cercacampoprodotti(TxtBarCode->text(), 0);
            addListinoRow(Listino->model(), TxtBarCode->text(), p > 0 ? ProdottiRam()[p].Descrizione : QString(),
                          TxtPrezzo->text(), QStringLiteral("0"));
        }
        FrCambiaPrezzo->hide();
    });
}

// Empties the price list in view after a confirmation. Nothing is deleted from the database: a
// saved list can be opened again from the list of saved ones.
void Prodotti::CmdPulisci_Click() {
    guard(QStringLiteral("CmdPulisci_Click"), [&] {
        if (Listino->model().count() == 0) return;
        if (NewMsgBox(translatePiece(QStringLiteral("Sicuro di voler pulire la lista? ")) + nomeListinoCorrente, 4,
                      QStringLiteral("Listino Prezzi")) == kNo)
            return;
        BloccaSbloccaPul(0);
        Listino->model().clear();
        showFlashNotice(QStringLiteral("Eliminazione Effettuata..."));
    });
}

// ---- saved lists ---------------------------------------------------------------------------

void Prodotti::CaricaListiniSalvati() {
    guard(QStringLiteral("CaricaListiniSalvati"), [&] {
        // loadSavedLists reports a failed read by its answer instead of an exception, so the user
        // gets this message.
        if (!loadSavedLists(ListiniSalvati->model()))
            NewMsgBox(QStringLiteral("Attenzione. La versione non è aggiornata per usare i Listini"), 0);
    });
}

void Prodotti::ListiniSalvati_Click() {
    const int i = ListiniSalvati->model().selectedIndex();
    if (i <= 0) return;
    guard(QStringLiteral("ListiniSalvati_Click"), [&] {
        const ListItem& row = ListiniSalvati->model().item(i);
        LblListiniSalvati->setText(row.SubItems(1));
        // The id must follow the list shown: saving, switching and deleting a row act on this
        // field, not on the selection.
        TxtIdListino->setText(row.SubItems(4));
        // The cells hold text, so the hidden id column is turned back into a number. Opening
        // replaces the rows in view.
        openSavedList(Listino->model(), row.SubItems(4).toLongLong());
        DisegnaTasto(CmdPulisci, 4, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdElimina, 5, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdStampa, 6, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdSalvaListino, 7, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdAttiva, 11, QStringLiteral("Verde"), 1, this, 0);
    });
}

// Saves the view under a new header or over its stored one. The order is: refuse an empty view or
// bad prices, find the header, ask for name and notes, store, then reload the prices in memory.
// Until the store, each way out leaves the database as it was.
void Prodotti::CmdSalvaListino_Click() {
    const QString proc = QStringLiteral("CmdSalvaListino_Click");
    const ListModel& view = Listino->model();
    if (view.count() == 0) {
        NewMsgBox(QStringLiteral("Impossibile salvare. Nessun prodotto è stato inserito."), 0);
        return;
    }
    // A price that is not a number would sell at 0: refuse the save and name the rows.
    const std::vector<int> invalid = rowsWithInvalidPrice(view);
    if (!invalid.empty()) {
        QStringList codes;
        for (int i : invalid) codes << view.item(i).Text;
        NewMsgBox(Traduci(QStringLiteral("Prezzo non valido:")) + u' ' + codes.join(QStringLiteral(", ")), 0);
        return;
    }
    const qint64 shownId = TxtIdListino->text().trimmed().toLongLong();
    std::optional<SavedListHeader> header;
    // A new list has id 0 and needs no query. For -1, the products' own prices, no header is
    // expected, and the save then asks for a new name.
    if (shownId != 0) guard(proc, [&] { header = savedListHeader(shownId); });
    // Stays false for a list already stored, in line with storePriceList, which rewrites such a
    // header as inactive.
    bool attivo = false;
    QString nome, note;
    auto cancelled = [&] {
        loading(false);
        NewMsgBox(QStringLiteral("Salvataggio Annullato!"), 0);
    };
    if (!header) {
        // A new list, or one deleted meanwhile (at another station): saved as a new list.
        nome = InserisciStringa(QStringLiteral("Digita il Nome del nuovo listino"), QString(), QString(), QString(), false);
        if (nome.trimmed().isEmpty()) return cancelled();
        note = InserisciStringa(QStringLiteral("Inserisci note del listino"), QString(), QString(), QString(), false);
        // Name and notes are tested differently: a name of spaces cancels the save, while for the
        // notes only an entirely empty text does, so a single space passes.
        if (note.isEmpty()) return cancelled();
        attivo = NewMsgBox(QStringLiteral("Vuoi Rendere Attivo il nuovo listino?"), 4, QStringLiteral("Listino Prezzi")) != kNo;
    } else {
        // The stored name and notes are offered as the starting text, so accepting both keeps
        // them.
        nome = InserisciStringa(QStringLiteral("Digita il Nome del listino"), QString(), header->nome, QString(), false);
        if (nome.trimmed().isEmpty()) return cancelled();
        note = InserisciStringa(QStringLiteral("Inserisci note del listino"), QString(), header->note, QString(), false);
        if (note.isEmpty()) return cancelled();
    }
    loading(true);
    // Ends the ticking mode, so the next press of CmdAggiungi begins a new selection.
    BloccaSbloccaPul(0);
    bool saved = false;
    guard(proc, [&] {
        idListinoCorrente = storePriceList(view, header ? header->id : 0, nome, note, attivo);
        nomeListinoCorrente = nome;
        TxtIdListino->setText(QString::number(idListinoCorrente));
        // The last act inside the guard: when the store throws, this is not reached and saved
        // stays false.
        saved = true;
    });
    Pausa(4000);
    // Needed after either kind of save: a new list may have been stored active, and an active one
    // that was rewritten is now inactive.
    CaricaListini();
    loading(false);
    // After a failed store the rows stay in view, so the work is not lost and can be saved again.
    if (!saved) return;
    NewMsgBox(QStringLiteral("Operazione terminata"), 0);
    CaricaListiniSalvati();
    Listino->model().clear();
}

void Prodotti::CmdAttiva_Click() {
    const QString proc = QStringLiteral("CmdAttiva_Click");
    // Switching works on a stored header, so a list not saved yet (id 0) is turned away like an
    // empty view.
    if (Listino->model().count() == 0 || TxtIdListino->text().trimmed() == QLatin1String("0")) {
        NewMsgBox(QStringLiteral("Nessun Prodotto in Lista."), 6, QStringLiteral("Cambio Prezzi"));
        return;
    }
    if (NewMsgBox(QStringLiteral("Sicuro di voler Attivare i Prezzi dei Prodotti in Lista?"), 4, QStringLiteral("Cambio Prezzi")) == kNo)
        return;
    loading(true);
    guard(proc, [&] {
        // The call inverts the flag: a list already active is switched off by the same key, and
        // the notice follows the new value. With no header for the id there is no notice.
        if (const std::optional<bool> now = toggleSavedList(TxtIdListino->text().trimmed().toLongLong()))
            showFlashNotice(*now ? QStringLiteral("Configurazione Attiva") : QStringLiteral("Salvataggio annullato"));
    });
    // The till follows the new flag at once.
    CaricaListini();
    Pausa(1500);
    // Refreshes the Attivo column, which still shows the flag from before the switch.
    CaricaListiniSalvati();
    loading(false);
    CmdCerca_Click();
    NewMsgBox(QStringLiteral("Aggiornamento dei Prezzi Concluso!"), 0);
}

void Prodotti::CmdElimina_Click() {
    // Deletes the list selected among the saved ones, whatever the price view shows; with no
    // selection the key does nothing.
    const int i = ListiniSalvati->model().selectedIndex();
    if (i <= 0) return;
    if (NewMsgBox(QStringLiteral("Sicuro di voler eliminare il listino?"), 4, QStringLiteral("Listino Prezzi")) == kNo) return;
    loading(true);
    // The id is read from the selected row before CaricaListiniSalvati refills that view below.
    guard(QStringLiteral("CmdElimina_Click"), [&] { deleteSavedList(ListiniSalvati->model().item(i).SubItems(4).toLongLong()); });
    Pausa(1000);
    showFlashNotice(QStringLiteral("Eliminazione in corso..."));
    Pausa(3000);
    // The loader starts from the headers, so once this one is gone the prices of the deleted list
    // are no longer loaded.
    CaricaListini();
    CaricaListiniSalvati();
    Listino->model().clear();
    loading(false);
}

// Removes the product of the price panel from the list in view. Stored rows are deleted at once,
// without waiting for a save; a row that was never stored matches nothing there and only leaves
// the view.
void Prodotti::CmdCancInput_Click() {
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler eliminare?"), 4) == kNo) return;
    FrCambiaPrezzo->hide();
    guard(QStringLiteral("CmdCancInput_Click"), [&] {
        deleteSavedListRow(TxtIdListino->text().trimmed().toLongLong(), TxtBarCode->text());
        showFlashNotice(QStringLiteral("Eliminazione in corso..."));
        const int i = TxtIndice->text().toInt();
        // Index 0 means the panel was opened from the product list, so there is no view row to
        // remove. The upper bound keeps the index within the rows now in view.
        if (i > 0 && i <= Listino->model().count()) Listino->model().remove(i);
    });
}

namespace {
// Runs during static initialisation, so the window can be opened by name without its class being
// known to the caller. The comma expression only gives the constant a value.
[[maybe_unused]] const bool registered =
    (registerFormFactory(QStringLiteral("Prodotti"), [] { return &form<Prodotti>(); }), true);
}  // namespace
