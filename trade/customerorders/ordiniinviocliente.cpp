/*
 * Shows the customer order desk: five tabbed lists of orders above the rows and totals of the
 * order clicked, with the prints and the van-sale registration started from it. build() makes the
 * controls once and Form_Load fills them; after that a click in a list loads ListOrdine through
 * loadOrderRows and CalcolaTotali sums it. Only a click on an open customer order also fills
 * ListOrdineAgenti, whose confirmation frame writes typed figures back into the selected rows for
 * the registration to read. The handlers share the current selection of ListClienti and
 * NumOrdineCorrente, so rows must be loaded before totals, and figures confirmed before they are
 * registered.
 */
#include "trade/customerorders/ordiniinviocliente.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/typedamounts.h"
#include "core/base/wincolor.h"
#include "core/dialogs/askingstep.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/framedrag.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/namedlistview.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/zoridini.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "trade/customerorders/vansale.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

using namespace customerorders;

namespace {

// Names the window object, stands as the source in the error log and identifies the caller to the
// print preview, so the three stay the same.
const QString kObj = QStringLiteral("OrdiniInvioCliente");
const QString kAskTitle = QStringLiteral("Stampa ordine aperto cliente");
// Shown when a registration stops for lack of an accepted document number or because a van-sale
// row holds no number in its quantity cell.
const QString kIncomplete = QStringLiteral("Documento impossibile da registrare. completare i dati!");

// The rows list alone, and split with the van-sale list below it (twips).
constexpr int kRowsTop = 5040, kRowsHeight = 2895, kAgentsTop = 6480, kAgentsHeight = 1455;

// What sets one tab apart from the others. The position in kPanels is the tab's index, and also
// the index of its search panel and of its list in panelList().
struct PanelDef {
    const char* caption;  // the tab's caption, the print's subtitle
    const char* frame;
    // The slot in FrOrdini, which does not follow the tab order: tab 2 has its frame in slot 4 and
    // tab 4 in slot 0. The five values must stay distinct and within 0 to 4, or two tabs would
    // write the same slot.
    int frameIndex;
    // The column count handed to the width loading and saving, to the search combo and to the list
    // print; it must match what the list's define function sets up.
    qint16 columns;
    // The settings section of the list's column widths. Form_Load reads it and CmdEsci_Click
    // writes it, so a changed name loses the widths a station has stored.
    const char* section;
};
// Ordered as the tabs are. A caption is passed to Traduci exactly as written here, the blank at
// the end of the third one included.
const PanelDef kPanels[5] = {
    {"Ordini Attivi Clienti", "Lista degli Ordini Attivi dei Clienti", 1, 10, "ListaProdOrdCli"},
    {"Ordini Fornitori da Inviare", "Lista degli Ordini Attivi dei Fornitori", 2, 5, "ListaProdOrdFor"},
    {"Ordini Fornitori Inviati ", "Lista degli Ordini Inviati ai Fornitori", 4, 6, "ListaOrdForInviati"},
    {"Storico Ordini Clienti", "Lista Storico degli Ordini Clienti", 3, 9, "ListaProdOrdSalvati"},
    {"Storico Ordini Fornitori", "Lista Storico degli Ordini Fornitori", 0, 5, "ListaStoricoFor"},
};

// The text is read as UTF-8 because captions such as "N°Documento:" and "Tot. Qtà:" hold letters
// outside ASCII; control names are plain Latin-1.
QLabel* label(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height) {
    return placedControl<QLabel>(parent, QString::fromLatin1(name), QString::fromUtf8(text), left, top, width, height);
}

// The confirmation frame's edit boxes share one size, so only name and position are given.
QLineEdit* box(QWidget* parent, const char* name, int left, int top) {
    return placedControl<QLineEdit>(parent, QString::fromLatin1(name), QString(), left, top, 1215, 400);
}

// The selected row of a list, nullptr when none (the click then ends without a word).
ListItem* selectedRow(ListView* list) {
    // Rows count from 1 and 0 or less means no selection. The pointer leads into the model itself,
    // so it must not be used once that same list has been loaded again; take out the values needed
    // first.
    const int row = list->model().selectedIndex();
    return row > 0 ? &list->model().item(row) : nullptr;
}

// The lenient reading of an order cell, with no failure reported. Clicks that must refuse a bad
// cell use toInt and its ok flag instead.
qint32 leadingOrder(const QString& cell) { return static_cast<qint32>(leadingNumber(cell)); }

// The constant exists for its side effect: initialising it at program start registers the factory,
// so the registry can open this window by its name.
const bool registered = [] {
    registerFormFactory(QStringLiteral("OrdiniInvioCliente"), [] { return new OrdiniInvioCliente; });
    return true;
}();

}  // namespace

OrdiniInvioCliente::OrdiniInvioCliente() { build(); }

// Makes and connects the controls but loads no data; Form_Load does that. Positions are given in
// twips, 1440 to the inch, and the whole form is fitted to the screen near the end, so a control
// added after that step would miss the scaling.
void OrdiniInvioCliente::build() {
    setObjectName(kObj);
    setCaption(QStringLiteral("Analisi Ordini "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15735, 10140);

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    setTwipsGeometry(SSTab1, 120, 120, 15255, 4575);
    // Addresses of the members, so that the loop can assign each list as it is created. This
    // order, the names below, kPanels and panelList() must agree, or a tab would show one list and
    // search, print or store the widths of another.
    ListView** lists[5] = {&ListClienti, &ListFornitori, &LstOrdForInv, &ListOrdiniSalvati, &ListStoricoFornitori};
    const char* listNames[5] = {"ListClienti", "ListFornitori", "LstOrdForInv", "ListOrdiniSalvati", "ListStoricoFornitori"};
    for (int p = 0; p < 5; ++p) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab1Tab%1").arg(p));
        SSTab1->addTab(page, QString::fromUtf8(kPanels[p].caption));
        SearchPanel& s = FrRicercaVeloce[p];
        s.frame = named(new QGroupBox(QStringLiteral("   Campo Ricerca        Testo Ricerca   "), page), QStringLiteral("FrRicercaVeloce"));
        setTwipsGeometry(s.frame, 120, 0, 6000, 700);
        s.combo = placedControl<QComboBox>(s.frame, QStringLiteral("CmbCampiRicerca"), QString(), 120, 240, 1850, 400);
        s.box = placedControl<QLineEdit>(s.frame, QStringLiteral("TextCerca"), QString(), 2040, 240, 1650, 400);
        s.search = placedControl<QPushButton>(s.frame, QStringLiteral("CmdCercaLista"), QStringLiteral("Cerca"), 3750, 220, 1050, 440);
        s.selectAll = placedControl<QPushButton>(s.frame, QStringLiteral("CmdSelTutti"), QStringLiteral("Tutti"), 4860, 220, 1050, 440);
        // Lies exactly where "Tutti" lies, which is why that button is hidden: only one of the two
        // can be on show.
        s.print = placedControl<QPushButton>(s.frame, QStringLiteral("CmdStampaLista"), QStringLiteral("Stampa"), 4860, 220, 1050, 440);
        s.selectAll->hide();
        // The tab's index is kept on each control of the panel, since the five panels reuse the
        // same object names.
        for (QWidget* w : std::initializer_list<QWidget*>{s.frame, s.combo, s.box, s.search, s.selectAll, s.print}) w->setProperty("Index", p);
        // A reference to the slot, so the assignment below fills FrOrdini itself. For tab 0 that
        // is slot 1, for tab 1 slot 2.
        QGroupBox*& frame = FrOrdini[kPanels[p].frameIndex];
        frame = named(new QGroupBox(QString::fromUtf8(kPanels[p].frame), page), QStringLiteral("FrOrdini"));
        frame->setProperty("Index", kPanels[p].frameIndex);
        setTwipsGeometry(frame, 120, 720, 15015, 3240);
        *lists[p] = namedListView(frame, QString::fromLatin1(listNames[p]));
        setTwipsGeometry(*lists[p], 120, 300, 14775, 2840);
    }
    defineActiveOrderColumns(ListClienti->model());
    defineSupplierOrderColumns(ListFornitori->model(), false);
    defineSupplierOrderColumns(LstOrdForInv->model(), true);
    defineSavedOrderColumns(ListOrdiniSalvati->model());
    // The supplier history shares the five columns of the orders to send; only the sent orders
    // have the sixth.
    defineSupplierOrderColumns(ListStoricoFornitori->model(), false);
    // The two dates sit on the customer history tab, yet both history loaders read them.
    QWidget* history = SSTab1->widget(3);
    Label18 = label(history, "Label18", "Dal", 6360, 200, 420, 400);
    MaskDal = placedControl<QDateEdit>(history, QStringLiteral("MaskDal"), QString(), 6840, 160, 1800, 440);
    Label1 = label(history, "Label1", "Al", 8880, 200, 420, 400);
    MaskAl = placedControl<QDateEdit>(history, QStringLiteral("MaskAl"), QString(), 9360, 160, 1800, 440);
    for (QDateEdit* d : {MaskDal, MaskAl}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    for (QLabel* l : {Label18, Label1}) setForeColor(l, 0x800000);

    LblListaOrd = label(this, "LblListaOrd", "Contenuto Ordine Selezionato", 120, 4740, 15255, 300);
    QFont title(QStringLiteral("Verdana"));
    title.setPointSizeF(12);
    LblListaOrd->setFont(title);
    Label10 = label(this, "Label10", " ", 360, 4680, 7335, 375);
    Label10->hide();
    ListOrdine = namedListView(this, QStringLiteral("ListOrdine"));
    defineOrderRowColumns(ListOrdine->model());
    // Full height to begin with: 5040 + 2895 ends at 7935, the same bottom edge as the van-sale
    // list's 6480 + 1455. The two overlap until showVanSale shortens this one.
    setTwipsGeometry(ListOrdine, 120, kRowsTop, 15255, kRowsHeight);
    ListOrdineAgenti = namedListView(this, QStringLiteral("ListOrdineAgenti"));
    defineVanSaleColumns(ListOrdineAgenti->model());
    setTwipsGeometry(ListOrdineAgenti, 120, kAgentsTop, 15255, kAgentsHeight);
    ListOrdineAgenti->hide();

    // Quantities stand in frame 0 and money in frame 1. They are separate because frame 0 changes
    // its width with the totals it has to show, while frame 1 keeps its own.
    FrTotali[0] = named(new QGroupBox(QStringLiteral("Totali"), this), QStringLiteral("FrTotali"));
    FrTotali[1] = named(new QGroupBox(QStringLiteral("Totali"), this), QStringLiteral("FrTotali"));
    FrTotali[0]->setProperty("Index", 0);
    FrTotali[1]->setProperty("Index", 1);
    setTwipsGeometry(FrTotali[0], 120, 8040, 8655, 1215);
    setTwipsGeometry(FrTotali[1], 10680, 8040, 4695, 1215);
    // Each total: its caption label over its value label, which reads "Totali" until filled.
    const struct {
        int frame;
        QLabel** caption;
        const char *captionName, *text;
        int captionLeft, captionWidth, captionHeight;
        QLabel** value;
        const char* valueName;
        int valueLeft, valueWidth;
    } totals[] = {
        {0, &Label15, "Label15", "Tot. Colli", 120, 1935, 495, &lblTotProdotti, "lblTotProdotti", 120, 1935},
        {0, &LblCapPz, "LblCapPz", "Tot. Pezzi", 2280, 1935, 495, &lblTotQtaPz, "lblTotQtaPz", 2280, 1935},
        {0, &LblCapKg, "LblCapKg", "Tot. Kg", 4440, 1935, 495, &LblTotQtaKg, "LblTotQtaKg", 4440, 1935},
        {0, &LblCapLt, "LblCapLt", "Tot. Lt", 6480, 1935, 495, &lblTotQtaLt, "lblTotQtaLt", 6600, 1935},
        {1, &Label13, "Label13", "Tot. Costo", 0, 1935, 495, &lblTotCosto, "lblTotCosto", 0, 1935},
        {1, &Label14, "Label14", "Atteso Vendita", 2400, 2295, 375, &lblTotVendita, "lblTotVendita", 2400, 2175},
    };
    // The table holds addresses of the label members, so each turn creates a pair and stores it in
    // the form. A new total needs its row there and its text set in CalcolaTotali.
    for (const auto& t : totals) {
        *t.caption = label(FrTotali[t.frame], t.captionName, t.text, t.captionLeft, 360, t.captionWidth, t.captionHeight);
        *t.value = label(FrTotali[t.frame], t.valueName, "Totali", t.valueLeft, 720, t.valueWidth, 495);
    }
    for (QLabel* l : {Label15, LblCapPz, LblCapKg, LblCapLt, Label13, Label14}) setForeColor(l, 0x000080);
    for (QLabel* l : {lblTotProdotti, lblTotQtaPz, LblTotQtaKg, lblTotQtaLt, lblTotCosto, lblTotVendita}) {
        setBackColor(l, 0xC0C0FF);
        setForeColor(l, 0x800000);
        l->setAutoFillBackground(true);
    }
    for (QLabel* l : {Label14, lblTotVendita}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    const auto command = [this](const char* name, const char* text, int left) {
        return placedControl<QPushButton>(this, QString::fromLatin1(name), QString::fromUtf8(text), left, 9360, 1400, 650);
    };
    CmdDocTentataVendita = command("CmdDocTentataVendita", "Tentata Vendita", 120);
    cmdRegistraTentataVendita = command("cmdRegistraTentataVendita", "Registra Tentata vendita", 3000);
    CmdCaricaOrdine = command("CmdCaricaOrdine", "Stampa", 7200);
    CmdEsci = command("CmdEsci", "&Esci", 13920);
    // Both van-sale keys start disabled, since no order has been chosen yet; showVanSale enables
    // them once an order brings van-sale rows.
    CmdDocTentataVendita->setEnabled(false);
    cmdRegistraTentataVendita->setEnabled(false);
    cmdRegistraTentataVendita->hide();
    ImgHelp = placedControl<QPushButton>(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 12960, 9450, 510, 510);

    // The order confirmation frame, over the lists while it is open.
    FrSalvaOrdine = named(new QGroupBox(QStringLiteral("Conferma dell'ordine"), this), QStringLiteral("FrSalvaOrdine"));
    setTwipsGeometry(FrSalvaOrdine, 3840, 2760, 7335, 3855);
    LblFrame = label(FrSalvaOrdine, "LblFrame", "Sospeso Attuale:", 120, 360, 7095, 375);
    LblFrame->setAlignment(Qt::AlignCenter);
    {
        QFont f(QStringLiteral("Verdana"));
        f.setPointSizeF(12);
        LblFrame->setFont(f);
    }
    setForeColor(LblFrame, 0x800000);
    // Captions are aligned right so that each ends next to its box.
    const auto caption = [this](const char* name, const char* text, int left, int top, int width) {
        QLabel* l = label(FrSalvaOrdine, name, text, left, top, width, 375);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    caption("Label8", "N°Documento:", 120, 1080, 2000);
    TxtNumDoc = box(FrSalvaOrdine, "TxtNumDoc", 2160, 1060);
    caption("Label2", "Sospeso Prec.:", 3840, 1080, 1905);
    TxtSospesoPrec = box(FrSalvaOrdine, "TxtSospesoPrec", 5880, 1060);
    caption("Label4", "Incasso Tot.:", 120, 1680, 2000);
    TxtIncassoTot = box(FrSalvaOrdine, "TxtIncassoTot", 2160, 1660);
    caption("Label3", "Sospeso Attuale:", 3840, 1680, 1905);
    TxtSospesoAttuale = box(FrSalvaOrdine, "TxtSospesoAttuale", 5880, 1660);
    caption("Label5", "Tot. Qtà:", 120, 2400, 2000);
    TxtTotQta = box(FrSalvaOrdine, "TxtTotQta", 2160, 2380);
    caption("Label6", "Reso Qtà:", 3840, 2400, 1905);
    TxtResoQta = box(FrSalvaOrdine, "TxtResoQta", 5880, 2380);
    CmdConfOrdine = placedControl<QPushButton>(FrSalvaOrdine, QStringLiteral("CmdConfOrdine"), QStringLiteral("Conferma"), 2880, 3120, 1575, 600);
    CmdannullaOrdine = placedControl<QPushButton>(FrSalvaOrdine, QStringLiteral("CmdannullaOrdine"), QStringLiteral("Annulla"), 5520, 3120, 1575, 600);
    for (QLineEdit* b : {TxtNumDoc, TxtSospesoPrec, TxtIncassoTot, TxtSospesoAttuale}) setBackColor(b, 0xFFFFC0);
    for (QLineEdit* b : {TxtTotQta, TxtResoQta}) setBackColor(b, 0xC0FFFF);
    // The filter is what lets Enter move from box to box; a box left out here would not pass the
    // focus on.
    for (QLineEdit* b : {TxtNumDoc, TxtSospesoPrec, TxtIncassoTot, TxtSospesoAttuale, TxtTotQta, TxtResoQta}) b->installEventFilter(this);
    // A touch station has no keyboard: the quantities and amounts by the keypad, the document number by the keyboard.
    for (QLineEdit* number : {TxtSospesoPrec, TxtIncassoTot, TxtSospesoAttuale, TxtTotQta, TxtResoQta}) setFieldKeyboardMode(number, 8);
    setFieldKeyboardMode(TxtNumDoc, 3);
    // The same filter, on the frame itself, makes it movable by dragging.
    FrSalvaOrdine->installEventFilter(this);
    FrSalvaOrdine->hide();

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), QStringLiteral("CaricamentoInCorso"));
    setTwipsGeometry(CaricamentoInCorso, 4560, 2760, 5415, 2415);
    label(CaricamentoInCorso, "Label16", "Caricamento in corso...", 360, 480, 2895, 975)->setWordWrap(true);
    label(CaricamentoInCorso, "Label17", "Attendere!", 360, 1320, 2535, 495);
    // The bar stays where it starts: nothing counts the loading.
    auto* bar = placedControl<QProgressBar>(CaricamentoInCorso, QStringLiteral("ProgressBar1"), QString(), 120, 2040, 5175, 255);
    bar->setTextVisible(false);
    bar->setValue(bar->minimum());
    CaricamentoInCorso->hide();

    connect(ListClienti, &ListView::ItemClick, this, [this](int) { ListClienti_Click(); });
    connect(ListOrdiniSalvati, &ListView::ItemClick, this, [this](int) { ListOrdiniSalvati_Click(); });
    connect(ListFornitori, &ListView::ItemClick, this, [this](int) { ListFornitori_Click(); });
    connect(LstOrdForInv, &ListView::ItemClick, this, [this](int) { LstOrdForInv_Click(); });
    connect(ListStoricoFornitori, &ListView::ItemClick, this, [this](int) { ListStoricoFornitori_Click(); });
    connect(ListOrdineAgenti, &ListView::ItemClick, this, [this](int) { ListOrdineAgenti_Click(); });
    // The lambdas copy the index and the list pointer because both are gone when the loop ends,
    // long before a button is pressed.
    for (int p = 0; p < 5; ++p) {
        SearchPanel& s = FrRicercaVeloce[p];
        ListView* list = panelList(p);
        // The search works on the model, so the view is given its own callback to redraw
        // afterwards.
        connectListSearch(s.combo, s.box, s.search, list->model(), [list] { list->refresh(); });
        connect(s.print, &QPushButton::clicked, this, [this, p] { CmdStampaLista_Click(p); });
        // The box follows the search text: a search that found nothing empties both.
        keepOnlyTypedSearch(s.box, list->model());
    }
    connect(CmdDocTentataVendita, &QPushButton::clicked, this, [this] { CmdDocTentataVendita_Click(); });
    connect(cmdRegistraTentataVendita, &QPushButton::clicked, this, [this] { cmdRegistraTentataVendita_Click(); });
    connect(CmdCaricaOrdine, &QPushButton::clicked, this, [this] { CmdCaricaOrdine_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdConfOrdine, &QPushButton::clicked, this, [this] { CmdConfOrdine_Click(); });
    connect(CmdannullaOrdine, &QPushButton::clicked, this, [this] { CmdannullaOrdine_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    fitFormToScreen(*this);
    // Taken after fitFormToScreen, so these are the places as scaled for this screen. showVanSale
    // goes back to them each time; taken earlier they would put the lists at their unscaled size.
    rowsPlace_ = ListOrdine->geometry();
    agentsPlace_ = ListOrdineAgenti->geometry();
}

// The list of a tab, nullptr for an index outside 0 to 4. The loops over the five tabs rely on the
// range and do not test the result; CmdStampaLista_Click does.
ListView* OrdiniInvioCliente::panelList(int index) const {
    ListView* const lists[5] = {ListClienti, ListFornitori, LstOrdForInv, ListOrdiniSalvati, ListStoricoFornitori};
    return index >= 0 && index < 5 ? lists[index] : nullptr;
}

// Each group of steps has a guard of its own, so one that fails is reported and the next still
// run: a skin that cannot be drawn does not keep the lists empty.
void OrdiniInvioCliente::Form_Load() {
    const QString load = QStringLiteral("Form_Load");
    guard(load, [&] {
        const QDate today = platform::now().date();
        // Must come before the history loaders below, which take their range from these two boxes.
        MaskDal->setDate(rangeStart(today));
        MaskAl->setDate(today);
    });
    guard(load, [&] {
        for (int p = 0; p < 5; ++p) SSTab1->setTabText(p, Traduci(QString::fromUtf8(kPanels[p].caption)));
    });
    CaricaOrdiniClientiAttivi();
    CaricaOrdiniFornitoriAttivi();
    CaricaOrdiniFornitoriInviati();
    CaricaStoricoOrdiniClienti();
    CaricaStoricoOrdiniFornitori();
    // ListOrdine has no rows yet, so this replaces the "Totali" placeholders: packages read 0 and
    // the pieces, kilograms and litres pairs are hidden.
    CalcolaTotali();
    for (int p = 0; p < 5; ++p)
        guard(load, [&] {
            QString section = QString::fromLatin1(kPanels[p].section);
            LeggiLarghezzaCampiLista(panelList(p)->model(), kPanels[p].columns, section, panelList(p)->model());
        });
    guard(load, [&] {
        // ListOrdine is no tab's list, so its widths have a section of their own; CmdEsci_Click
        // stores them under the same name with the same 20 columns.
        QString section = QStringLiteral("ListaOrdDaPrendere");
        LeggiLarghezzaCampiLista(ListOrdine->model(), 20, section, ListOrdine->model());
    });
    for (int p = 0; p < 5; ++p)
        guard(load, [&] {
            SearchPanel& s = FrRicercaVeloce[p];
            CaricaComboListe(s.combo, panelList(p)->model(), 2, kPanels[p].columns, 0, nullptr, s.box, s.search, false, s.selectAll, true,
                             s.print);
            // Hidden again because the call above was handed this button too, and "Stampa"
            // occupies the same place.
            s.selectAll->hide();
            s.frame->setTitle(quickSearchCaption());
        });
    NumCampiListaOrdine = 18;
    NumCampiListaAgenti = 19;
    guard(load, [&] {
        // Elements 0 to 2 and 4 carry the four keys.
        createSkinElements(*this, 1, 2);
        createSkinElements(*this, 4, 4);
        createSkinElements(*this, kSkinBackground, kSkinBackground);
    });
    guard(load, [&] {
        // The element numbers 1, 2, 3 and 5 are one higher than the indexes 0, 1, 2 and 4 that
        // EseguiPulsante receives for the same keys. The van-sale keys are drawn in state 3, the
        // one showVanSale uses while they are disabled, the other two in state 1.
        DisegnaTasto(CmdDocTentataVendita, 1, QStringLiteral("Verde"), 3, this, 0);
        DisegnaTasto(cmdRegistraTentataVendita, 2, QStringLiteral("Verde"), 3, this, 0);
        DisegnaTasto(CmdCaricaOrdine, 3, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdEsci, 5, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(load, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(ListOrdine, ui.ListBackColor1);
        setForeColor(ListOrdine, ui.ListForeColor1);
        setBackColor(ListClienti, ui.ListBackColor2);
        setForeColor(ListClienti, ui.ListForeColor2);
        setBackColor(ListOrdineAgenti, ui.ListBackColor3);
        setForeColor(ListOrdineAgenti, ui.ListForeColor3);
        // The van-sale list keeps its widths unstored, but takes the list font like the others.
        ListFont& font = ListOrdineAgenti->model().Font;
        font.Name = ui.FontLista.Font;
        font.Size = ui.FontLista.Grandezza;
        font.Bold = ui.FontLista.Grassetto;
        font.Italic = ui.FontLista.Corsivo;
        for (ListView* l : {ListFornitori, LstOrdForInv, ListOrdiniSalvati, ListStoricoFornitori}) setBackColor(l, 0xF7D9B5);
        setForeColor(LblListaOrd, ui.ListTitleColor1);
        setBackColor(this, ui.Sfondo1);
        // The frames shown over the lists hide what lies under them.
        setBackColor(FrSalvaOrdine, 0xFFC0C0);
        setForeColor(FrSalvaOrdine, 0x800000);
        setForeColor(LblFrame, 0x800000);  // the frame's own text colour is set after it
        setBackColor(CaricamentoInCorso, 0xFEF4D8);
        for (QWidget* f : std::initializer_list<QWidget*>{FrSalvaOrdine, CaricamentoInCorso}) f->setAutoFillBackground(true);
    });
    guard(load, [&] { CaricaSfondoForm(*this); });
    // Redrawn last, once columns, widths, fonts and colours are all set.
    for (ListView* l : {ListClienti, ListFornitori, LstOrdForInv, ListOrdiniSalvati, ListStoricoFornitori, ListOrdine, ListOrdineAgenti})
        l->refresh();
    // The window opens on the supplier history, the last tab.
    SSTab1->setCurrentIndex(4);
}

bool OrdiniInvioCliente::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on through the confirmation's boxes to "Conferma".
    if (event->type() == QEvent::KeyPress) {
        // Return is the main key and Enter the one of the number pad; both count.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Two chains that meet at "Conferma": one through the document number and the amounts,
            // one through the quantities. A click on a van-sale row puts the focus in TxtTotQta,
            // so Enter pressed twice from there reaches "Conferma" without passing the amounts.
            const std::pair<QObject*, QWidget*> chain[] = {{TxtNumDoc, TxtSospesoPrec},      {TxtSospesoPrec, TxtIncassoTot},
                                                           {TxtIncassoTot, TxtSospesoAttuale}, {TxtSospesoAttuale, CmdConfOrdine},
                                                           {TxtTotQta, TxtResoQta},          {TxtResoQta, CmdConfOrdine}};
            for (const auto& [from, to] : chain)
                if (watched == from) to->setFocus();
        }
    }
    // The confirmation frame follows the finger that holds it.
    if (watched == FrSalvaOrdine && dragFrameEvent(FrSalvaOrdine, event, TrascinaFrame, dragStart)) return true;
    // Enter is not swallowed: after moving the focus the event still goes on to the base class and
    // the box. Only a drag of the frame ends here.
    return Form::eventFilter(watched, event);
}

// ---- lists --------------------------------------------------------------------------------------

void OrdiniInvioCliente::CaricaOrdiniClientiAttivi() {
    guard(QStringLiteral("CaricaOrdiniClientiAttivi"), [&] { loadActiveCustomerOrders(ListClienti->model()); });
    // Outside the guard, here and in the four loaders below, so that the view is redrawn to match
    // its model even when the loading failed.
    ListClienti->refresh();
}

void OrdiniInvioCliente::CaricaOrdiniFornitoriAttivi() {
    guard(QStringLiteral("CaricaOrdiniFornitoriAttivi"), [&] { loadSuppliersToSend(ListFornitori->model()); });
    ListFornitori->refresh();
}

void OrdiniInvioCliente::CaricaOrdiniFornitoriInviati() {
    guard(QStringLiteral("CaricaOrdiniFornitoriInviati"), [&] { loadSentSupplierOrders(LstOrdForInv->model()); });
    LstOrdForInv->refresh();
}

void OrdiniInvioCliente::CaricaStoricoOrdiniClienti() {
    // The range is read from the boxes at the moment of the call, both days included.
    guard(QStringLiteral("CaricaStoricoOrdiniClienti"), [&] { loadCustomerHistory(ListOrdiniSalvati->model(), MaskDal->date(), MaskAl->date()); });
    ListOrdiniSalvati->refresh();
}

void OrdiniInvioCliente::CaricaStoricoOrdiniFornitori() {
    guard(QStringLiteral("CaricaStoricoOrdiniFornitori"),
          [&] { loadSupplierHistory(ListStoricoFornitori->model(), MaskDal->date(), MaskAl->date()); });
    ListStoricoFornitori->refresh();
}

// Runs after every change of the rows in ListOrdine, as the labels are not tied to the model and
// would go on showing the previous order's sums.
void OrdiniInvioCliente::CalcolaTotali() {
    guard(QStringLiteral("CalcolaTotali"), [&] {
        const DeskTotals t = deskTotals(ListOrdine->model());
        // Needed because deskTotals also edits the list: quantity, package, price or cost cells
        // without a number have just become "0".
        ListOrdine->refresh();
        lblTotProdotti->setText(regionalFixedText(t.packages, 0));
        const std::tuple<double, QLabel*, QLabel*, int> quantities[] = {
            {t.pieces, lblTotQtaPz, LblCapPz, 0}, {t.kilograms, LblTotQtaKg, LblCapKg, 3}, {t.litres, lblTotQtaLt, LblCapLt, 3}};
        for (const auto& [total, value, caption, decimals] : quantities) {
            // A zero total keeps its old text, which does no harm since the label is hidden with
            // its caption just below. With 12 pieces, 0 kilograms and 1.5 litres, pieces show
            // without decimals, litres with three, and the kilograms pair disappears.
            if (total != 0) value->setText(regionalFixedText(total, decimals));
            value->setVisible(total != 0);
            caption->setVisible(total != 0);
        }
        // Fits the quantities frame to the totals that are left visible.
        setTwipsWidth(FrTotali[0], quantityFrameWidth(t));
        lblTotCosto->setText(amountText(t.cost, false));
        lblTotVendita->setText(amountText(t.sale, false));
    });
}

// The common loader behind the clicks on open orders, suppliers and supplier orders. A customer
// order is chosen by numOrdine alone; the supplier lists pass 0 there and select by the last two
// arguments, such as (0, false, 12, -1) for the unsent rows of supplier 12.
void OrdiniInvioCliente::CaricaListaMovimentiOrdine(qint32 numOrdine, bool storico, qint32 codFornitore, qint32 numOrdineFornitore) {
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();
    // No other order can be clicked while this one loads. The tabs are enabled again after the
    // guard, so a failed loading does not leave them locked.
    SSTab1->setEnabled(false);
    // Becomes 0 when the rows belong to a supplier, since no single customer order is current
    // then.
    NumOrdineCorrente = numOrdine;
    guard(QStringLiteral("CaricaListaMovimentiOrdine"),
          [&] { loadOrderRows(ListOrdine->model(), RowSelection{numOrdine, storico, codFornitore, numOrdineFornitore}); });
    ListOrdine->refresh();
    CaricamentoInCorso->hide();
    SSTab1->setEnabled(true);
}

// The rows of an archived customer order. It differs from the loader above in asking for the saved
// form, where dates appear in the station's short form, and it shows no loading frame.
void OrdiniInvioCliente::CaricaOrdineSalvato(qint32 numOrdine) {
    NumOrdineCorrente = numOrdine;
    guard(QStringLiteral("CaricaOrdineSalvato"), [&] { loadOrderRows(ListOrdine->model(), RowSelection{numOrdine, true, 0, 0}, true); });
    ListOrdine->refresh();
}

// Switches between the rows list alone and the two lists one above the other, and keeps the
// van-sale keys in step with it. Hiding also closes the confirmation frame, whose figures would
// otherwise be confirmed for an order no longer shown.
void OrdiniInvioCliente::showVanSale(bool shown) {
    QRect rows = rowsPlace_;
    // Starts from the stored full place each time, so repeated calls do not shrink the list
    // further. Only the bottom edge moves, to 4 pixels above the van-sale list; the top stays.
    if (shown) rows.setBottom(agentsPlace_.top() - 4);
    ListOrdine->setGeometry(rows);
    ListOrdineAgenti->setVisible(shown);
    CmdDocTentataVendita->setEnabled(shown);
    cmdRegistraTentataVendita->setEnabled(shown);
    guard(QStringLiteral("showVanSale"), [&] {
        // Enabling a button does not redraw its skin, so the state is drawn as well: 1 for usable,
        // 3 for disabled.
        DisegnaTasto(CmdDocTentataVendita, 1, QStringLiteral("Verde"), shown ? 1 : 3, this, 0);
        DisegnaTasto(cmdRegistraTentataVendita, 2, QStringLiteral("Verde"), shown ? 1 : 3, this, 0);
    });
    if (!shown) FrSalvaOrdine->hide();
}

// The van-sale rows of the order selected in ListClienti; the order's click runs it.
void OrdiniInvioCliente::CaricaListaAgenti() {
    ListItem* line = selectedRow(ListClienti);
    if (!line) return;
    // In ListClienti the row's Text is the customer code, cell 1 the name and cell 5 the order
    // number; cells 6, 7 and 8 take the document number and the two balances typed in the
    // confirmation frame.
    const QString customer = line->Text;
    // Stored as the cell holds it, text or number; CmdDocTentataVendita_Click therefore turns it
    // to text and reads its leading number.
    NumOrdineCorrente = line->SubItems(5);
    // A failing step asks, and logs nothing: "4" runs it again, "5" goes on with the next, any
    // other answer ends the loading.
    const auto step = [](const std::function<void()>& body) {
        for (;;) {
            try {
                body();
                return true;
            } catch (...) {
                const QString answer = NewMsgBox(translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) +
                                                     currentError().description,
                                                 2, QStringLiteral("MESSAGGIO DI ERRORE"));
                if (answer == QLatin1String("4")) continue;
                return answer == QLatin1String("5");
            }
        }
    };
    guard(QStringLiteral("CaricaListaAgenti"), [&] { loadVanSaleRows(ListOrdineAgenti->model(), customer, leadingOrder(line->SubItems(5)), step); });
    ListOrdineAgenti->refresh();
}

// Logs the failure, then asks: "4" means run again and "5" go on without it. Call it from inside a
// catch block, as both users do, where currentError() still describes the failure being handled.
QString OrdiniInvioCliente::answerAfter(const QString& procedure) {
    const AppError error = currentError();
    TracciaErrore(error, kObj, procedure);
    return NewMsgBox(translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + error.description, 2,
                     QStringLiteral("MESSAGGIO DI ERRORE"));
}

// For work that has no next step to go on with: any answer but "4", "5" included, means stop.
bool OrdiniInvioCliente::retryAfter(const QString& procedure) { return answerAfter(procedure) == QLatin1String("4"); }

// ---- clicks -------------------------------------------------------------------------------------

void OrdiniInvioCliente::ListClienti_Click() {
    ListItem* line = selectedRow(ListClienti);
    if (!line) return;
    NumOrdineCorrente = line->SubItems(5);
    // The van-sale list of the order shown before goes away with its keys before anything else.
    showVanSale(false);
    bool ok = false;
    // Strict reading: " 12 " gives 12, while "12a" or an empty cell leaves ok false and enters the
    // loop below.
    qint32 order = line->SubItems(5).trimmed().toInt(&ok);
    while (!ok) {
        // "Riprova" reads the number again, "Ignora" goes on with the totals of the rows shown.
        const QString answer = NewMsgBox(QStringLiteral("Problemi nello svolgere correttamente la funzione! Type mismatch"), 2,
                                         QStringLiteral("MESSAGGIO DI ERRORE"));
        if (answer == QLatin1String("4")) {
            order = line->SubItems(5).trimmed().toInt(&ok);
            continue;
        }
        if (answer == QLatin1String("5")) CalcolaTotali();
        return;
    }
    // The order matters: totals need the new rows, and the van-sale list can only be shown or kept
    // hidden once its own rows are loaded and counted.
    CaricaListaMovimentiOrdine(order, false, 0, 0);
    CalcolaTotali();
    CaricaListaAgenti();
    showVanSale(ListOrdineAgenti->model().count() > 0);
}

void OrdiniInvioCliente::ListOrdiniSalvati_Click() {
    ListItem* line = selectedRow(ListOrdiniSalvati);
    if (!line) return;
    bool ok = false;
    const qint32 order = line->Text.trimmed().toInt(&ok);
    // A cell that is no number ends the click in silence, before the van-sale list is hidden or
    // the rows shown are replaced.
    if (!ok) return;
    showVanSale(false);
    CaricaOrdineSalvato(order);
    CalcolaTotali();
}

void OrdiniInvioCliente::ListFornitori_Click() {
    ListItem* line = selectedRow(ListFornitori);
    if (!line) return;
    bool ok = false;
    const qint32 supplier = line->Text.trimmed().toInt(&ok);
    if (!ok) {
        // Thrown inside the guard so that a bad supplier code is reported like any other failure;
        // the rows on show stay as they are.
        guard(QStringLiteral("ListFornitori_click"), [] { throw AppError(13, QStringLiteral("Type mismatch")); });
        return;
    }
    // -1 selects the rows of this supplier that have not been sent yet.
    CaricaListaMovimentiOrdine(0, false, supplier, -1);
    CalcolaTotali();
}

// Reads the supplier order number from the row's Text. A text that is no number is reported under
// the calling procedure's name and 0 comes back, which stands for no particular order, so the
// caller goes on without narrowing by order.
qint32 OrdiniInvioCliente::supplierOrderNumber(const ListItem& line, const QString& procedure) {
    bool ok = false;
    const qint32 number = line.Text.trimmed().toInt(&ok);
    if (!ok) guard(procedure, [] { throw AppError(13, QStringLiteral("Type mismatch")); });
    return ok ? number : 0;
}

void OrdiniInvioCliente::LstOrdForInv_Click() {
    ListItem* line = selectedRow(LstOrdForInv);
    if (!line) return;
    const qint32 number = supplierOrderNumber(*line, QStringLiteral("LstOrdForInv_Click"));
    // The list shows the supplier by name while the loader selects by code, so the code is looked
    // up first. A result of 0 would leave the rows not narrowed by supplier.
    const qint32 supplier = CercaNomeFornitore(line->SubItems(1));
    CaricaListaMovimentiOrdine(0, false, supplier, number);
    CalcolaTotali();
}

void OrdiniInvioCliente::ListStoricoFornitori_Click() {
    ListItem* line = selectedRow(ListStoricoFornitori);
    if (!line) return;
    // Reads the archive and gives no supplier: a supplier order number above 0 is enough to select
    // the rows.
    CaricaListaMovimentiOrdine(0, true, 0, supplierOrderNumber(*line, QStringLiteral("ListStoricoFornitori_Click")));
    CalcolaTotali();
}

// Opens the confirmation frame for the clicked row, with the row's cell 1 as heading and its cell
// 3 as proposed document number. Nothing is written to the lists until "Conferma".
void OrdiniInvioCliente::ListOrdineAgenti_Click() {
    ListItem* row = selectedRow(ListOrdineAgenti);
    if (!row) return;
    FrSalvaOrdine->show();
    FrSalvaOrdine->raise();
    LblFrame->setText(row->SubItems(1));
    TxtNumDoc->setText(row->SubItems(3));
    // The document number and the two balances stay typeable: no other step gives them, and the
    // registration refuses an order without a document number.
    TxtTotQta->setFocus();
}

// Brings the typed figures into number form, then stores them in the lists: document number and
// balances in the selected customer order, quantities in the selected van-sale row. Nothing is
// registered here; cmdRegistraTentataVendita_Click reads the stored values later.
void OrdiniInvioCliente::CmdConfOrdine_Click() {
    const QString proc = QStringLiteral("CmdConfOrdine_Click");
    FrSalvaOrdine->hide();
    // TxtNumDoc is left out on purpose of the number check: a document number is text and must not
    // turn into "0".
    for (QLineEdit* b : {TxtTotQta, TxtResoQta, TxtSospesoPrec, TxtSospesoAttuale, TxtIncassoTot}) {
        b->setText(typedInStationForm(b->text()));  // the keypad's other mark read as the decimal one
        if (!isRegionalNumber(b->text())) b->setText(QStringLiteral("0"));
    }
    // Figures with no order line or van-sale row to go to are said to be lost, not dropped quietly.
    const auto none = [] { throw AppError(91, QStringLiteral("Object variable or With block variable not set")); };
    if (!askingStep(kObj, proc, [&] {
            // The selection is read again inside the step, so a retry sees the row selected by
            // then.
            ListItem* line = selectedRow(ListClienti);
            if (!line) none();
            line->setSubItems(6, TxtNumDoc->text());
            line->setSubItems(7, TxtSospesoPrec->text());
            line->setSubItems(8, TxtSospesoAttuale->text());
            ListClienti->model().changed();
        }))
        return;
    // A second step of its own, reached only when the first one did not end the handler. A retry
    // here repeats the quantities without writing the order line again.
    askingStep(kObj, proc, [&] {
        ListItem* row = selectedRow(ListOrdineAgenti);
        if (!row) none();
        row->setSubItems(13, TxtTotQta->text());
        row->setSubItems(14, TxtResoQta->text());
        ListOrdineAgenti->model().changed();
    });
}

void OrdiniInvioCliente::CmdannullaOrdine_Click() { FrSalvaOrdine->hide(); }

// ---- prints -------------------------------------------------------------------------------------

void OrdiniInvioCliente::CmdStampaLista_Click(int index) {
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();
    // Draws the loading frame at once; the print below keeps the event loop busy, and without this
    // the frame might not appear until the work was over.
    paintNow();
    if (ListView* list = panelList(index)) {
        guard(QStringLiteral("CmdStampaLista_Click"), [&] {
            QString title = Traduci(QStringLiteral("Stampa del")) + u' ' + regionalShortDate(platform::now().date());
            // Taken from the tab rather than from kPanels, so the print carries the caption
            // already translated.
            QString subtitle = SSTab1->tabText(index);
            qint32 customer = 0;
            StampaLista(list->model(), title, subtitle, kPanels[index].columns, 0, 0, 0, QString(), customer);
        });
    }
    // Reached after a failed print too, since the guard holds the failure; the frame does not stay
    // over the lists.
    CaricamentoInCorso->hide();
}

// Prints the selected open order through the shared print array. It loads that order's rows, fills
// the array, opens the preview and then clears the desk; a refusal stops it halfway and restores
// the rows seen before.
void OrdiniInvioCliente::CmdCaricaOrdine_Click() {
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler stampare la lista corrente ?"), 4, kAskTitle) != QLatin1String("6")) return;
    ListItem* line = selectedRow(ListClienti);
    if (!line) return;
    // Copied out as a number here, because the reload of ListClienti further down replaces the row
    // that line points to.
    const qint32 order = leadingOrder(line->SubItems(5));
    NumOrdineCorrente = order;
    // The heading is the selected order's: its own rows go under it. A refused print puts back
    // the rows the list showed.
    std::vector<ListItem> shown = ListOrdine->model().items();
    CaricaListaMovimentiOrdine(order, false, 0, 0);
    CalcolaTotali();
    std::optional<QString> refused;
    bool built = guard(QStringLiteral("CmdCaricaOrdine_Click"), [&] {
        refused = openOrderPrintArray(order, deskTotals(ListOrdine->model()));
    });
    // Set when the order or its customer was not found. VetStampa has not been written then, so
    // there is nothing to preview.
    if (refused) {
        ListOrdine->model().setItems(std::move(shown));
        ListOrdine->refresh();
        // The totals still belong to the order that was refused and must follow the restored rows.
        CalcolaTotali();
        NewMsgBox(*refused, 0);
        return;
    }
    // False when filling the array failed with an error rather than a refusal: the preview is left
    // out, but the desk is still reloaded and cleared below.
    if (built)
        guard(QStringLiteral("CmdCaricaOrdine_Click"), [&] {
            qint16 kind = 0;
            QString listName = QStringLiteral("AnalisiListaOrdini");
            PreviewCaller caller{kObj};
            // The job takes its content from the array filled above, so openOrderPrintArray must
            // have succeeded first.
            CaricaAnteprimaStampa(ListOrdine->model(), 20, kind, listName, caller, QString(), QString(), PrintJob::fromPrintArray());
        });
    CaricaOrdiniClientiAttivi();
    ListOrdine->model().clear();
    ListOrdine->refresh();
    CalcolaTotali();  // the totals of the emptied list, not the printed order's
    showVanSale(false);
}

// Prints the van-sale document for the rows in ListOrdineAgenti. The rows are tested before all
// else because EseguiPulsante can call this while the button is disabled.
void OrdiniInvioCliente::CmdDocTentataVendita_Click() {
    ListModel& rows = ListOrdineAgenti->model();
    if (rows.count() == 0) {
        NewMsgBox(QStringLiteral("Nessun ordine Selezionato.    Stampa interrotta"), 0);
        return;
    }
    CmdDocTentataVendita->setEnabled(false);  // its skin stays as it is: a tap on it prints again
    // A failing step is logged and asked about: "Riprova" runs it again, "Ignora" goes on with the
    // next, any other answer ends the document.
    const LoaderStep step = [this](const std::function<void()>& body) {
        for (;;) {
            try {
                body();
                return true;
            } catch (...) {
                const QString answer = answerAfter(QStringLiteral("CmdDocTentataVendita_Click"));
                if (answer == QLatin1String("4")) continue;
                return answer == QLatin1String("5");
            }
        }
    };
    qint32 customer = 0;
    // A starting value for the case where no customer order is selected and the user answers
    // "Ignora": the document then goes on with customer 0 and the last order loaded. With a
    // selection the step below replaces both.
    qint32 order = leadingOrder(NumOrdineCorrente.toString());
    if (!step([&] {
            const ListItem* line = selectedRow(ListClienti);
            if (!line) throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
            customer = line->Text.trimmed().toInt();
            order = leadingOrder(line->SubItems(5));
            NumOrdineCorrente = line->SubItems(5);
        }))
        return;
    // Sorted in the list's own model before printing, so that the screen and the document show the
    // rows in the same order.
    sortVanSaleRows(rows);
    ListOrdineAgenti->refresh();
    // The whole document is one step and also receives step for its parts. A part that fails can
    // be repeated alone; "Riprova" on an error that gets out here starts the document again.
    step([&] {
        if (const auto refused = printVanSaleDocument(rows, customer, order, step)) NewMsgBox(*refused, 0);
    });
}

// Registers the van sale of the selected order. The checks run first and the data are gathered in
// a local record, so any early return leaves with registerVanSale not yet called.
void OrdiniInvioCliente::cmdRegistraTentataVendita_Click() {
    const ListModel& rows = ListOrdineAgenti->model();
    if (rows.count() == 0) return;
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler Registrare la lista corrente ?"), 4, kAskTitle) != QLatin1String("6")) return;
    ListItem* line = selectedRow(ListClienti);
    if (!line) return;
    // Cell 6 is filled by the confirmation frame, so an order whose document number was not
    // confirmed or accepted is turned away here.
    if (!documentNumberAccepted(line->SubItems(6))) {
        NewMsgBox(kIncomplete, 0);
        return;
    }
    // The two balances are optional: a cell without a number counts as 0, and the list shows it as
    // such.
    for (int k : {7, 8})
        if (!isRegionalNumber(line->SubItems(k))) line->setSubItems(k, QStringLiteral("0"));
    ListClienti->model().changed();
    VanSaleRegistration r;
    r.customerName = line->SubItems(1);
    r.customerCode = line->Text.trimmed().toInt();
    r.order = leadingOrder(line->SubItems(5));
    NumOrdineCorrente = r.order;
    r.documentNumber = line->SubItems(6);
    // The sum of the two balances, turned into its displayed text and read back, so the registered
    // amount has just the digits the user would see. Cells of 10 and 5 give 15.
    r.amount = readRegionalAmount(amountText(readRegionalAmount(line->SubItems(7)) + readRegionalAmount(line->SubItems(8)), false));
    for (const ListItem& row : rows.items()) {
        // One row without a number stops the whole registration; the rows already gathered are
        // dropped with the local record.
        if (!isRegionalNumber(row.SubItems(7))) {
            NewMsgBox(kIncomplete, 0);
            return;
        }
        r.rows.push_back({row.SubItems(2), readRegionalNumber(row.SubItems(7))});
    }
    // The balance comes from the confirmation frame's box, not from the list; a box that holds no
    // number counts as 0.
    if (!isRegionalNumber(TxtSospesoAttuale->text())) TxtSospesoAttuale->setText(QStringLiteral("0"));
    r.balance = readRegionalAmount(TxtSospesoAttuale->text());
    // Repeats with the same record for as long as the user answers "Riprova". A refusal is not an
    // error: its text is shown once and the loop ends.
    for (;;) {
        try {
            if (const auto refused = registerVanSale(r)) NewMsgBox(*refused, 0);
            return;
        } catch (...) {
            if (!retryAfter(QStringLiteral("cmdRegistraTentataVendita_Click"))) return;
        }
    }
}

// ---- leaving ------------------------------------------------------------------------------------

void OrdiniInvioCliente::CmdEsci_Click() {
    // Writes the widths with the same sections and column counts Form_Load reads. One guard covers
    // them all, so a failure skips the lists that remain.
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        for (int p = 0; p < 5; ++p) {
            QString section = QString::fromLatin1(kPanels[p].section);
            ScriviLarghezzaCampiLista(panelList(p)->model(), kPanels[p].columns, section);
        }
        QString section = QStringLiteral("ListaOrdDaPrendere");
        ScriviLarghezzaCampiLista(ListOrdine->model(), 20, section);
    });
    // Outside the guard: the window closes even when the widths could not be stored.
    Unload();
}

// Runs the action of a skinned key, its index counted from 0. It calls the handlers directly,
// without looking at whether the button is enabled, so each handler has to check its own rows and
// selection. Index 3 and any other number run no action.
void OrdiniInvioCliente::EseguiPulsante(int index) {
    runStep(name(), QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    switch (index) {
    case 0: CmdDocTentataVendita_Click(); break;
    case 1: cmdRegistraTentataVendita_Click(); break;
    case 2: CmdCaricaOrdine_Click(); break;
    case 4: CmdEsci_Click(); break;
    default: break;
    }
}
