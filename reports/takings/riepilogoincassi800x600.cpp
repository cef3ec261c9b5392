// The takings summary of the 800x600 layout: controls and layout, load and first activation, the
// search and its lists (sale lines with their departments, invoices and receipts; shifts,
// receipts, delivery notes), the totals, row clicks, quick search, prints, ranking and exit.
#include "reports/takings/riepilogoincassi800x600.h"
#include "core/forms/paintnow.h"

#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/takings/operators.h"
#include "cashdesk/takings/takings.h"
#include "core/forms/progresssteps.h"
#include "core/base/paymentkeywords.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/documentroles.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/namedlistview.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"
#include "core/lists/columnmarks.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/startup/captions.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/paths.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <cmath>
#include <cstring>
#include <QTabBar>
#include <QTabWidget>

using platform::Currency;

namespace {

// Three uses depend on this one text: the window's object name, the key its factory is registered
// under at the end, and the window named in the error trace of the shift key. Changing it changes
// the key other code must ask the form registry for.
const QString kName = QStringLiteral("RiepilogoIncassi800x600");
const QString kTitle = QStringLiteral("Zi Ruduv Orare");
// Compared with a sale line's document kind and, failing that, with its causal; translated, it is
// also the kind handed to the document viewer for a clicked receipt.
const QString kReceipt = QStringLiteral("Scontrino");
const QString kDocumentReceipt = QStringLiteral("Ricevuta");  // a receipt of the documents window or of a room's bill

QLabel* label(QWidget* parent, const char* name, const QString& caption = QString()) {
    return named(new QLabel(caption, parent), name);
}
QPushButton* key(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}
QComboBox* combo(QWidget* parent, const char* name) { return namedCombo(parent, QString::fromLatin1(name), true); }


// Two settings files take part here: the station's holds the last closure's day and time and
// receives the closure tick, while the tick shown at load is read from the root one.
QString stationSetUp() { return settings::filePath(settings::File::StationSetUp); }
QString rootSetUp() { return settings::filePath(settings::File::RootSetUp); }

// The six lists of the tabs: Liste.ini section, columns, quick-search panel and its default field.
struct TabList {
    // The object name given to the list in the constructor: load and exit find the list by it, so
    // the two spellings must stay equal.
    const char* list;
    const char* section;
    int columns, panel, field;
};
// The panel numbers have gaps (0, 1, 2, 4, 5, 9) and index the quick-search frames, combos and
// text boxes alike. They must agree with panelList() and with the numbers passed to buildTab():
// ListaBolle, for instance, has panel 9 in all three places. The column counts must match the
// columns the constructor gives each list, for example 10 for ListaFatture.
constexpr TabList kTabLists[] = {
    {"ListaFatture", "IncassiFatture", 10, 1, 3}, {"LstScontrini", "IncassiScontrini", 5, 2, 4},
    {"ListaBolle", "IncassiBolle", 9, 9, 3},      {"ListaScarico", "ProdottiVendutiRiep", 29, 0, 4},
    {"ListaReparti", "IncassoReparti", 4, 5, 2},  {"ListaTurni", "IncassoTurni", 3, 4, 2},
};

// The print keys: list, title, columns printed and the columns summed (from 1; 0 none).
struct ListPrint {
    const char* title;
    int columns, total1, total2, total3;
};
// Indexed by the number of the print key, so the order must stay that of printList(): 0 invoices,
// 1 receipts, 2 delivery notes, 3 sale lines, 4 departments, 5 shifts. Summed columns count from
// 1, so 5, 8 and 9 of the invoices are Totale, Imponibile and Tot Iva. The receipts print 4 of
// their 5 columns.
constexpr ListPrint kPrints[] = {
    {"Stampa Lista Fatture", 10, 5, 8, 9},          {"Stampa Lista Scontrini", 4, 1, 0, 0},
    {"Stampa Lista Bolle da Fatturare", 9, 4, 7, 8}, {"Stampa Lista dei Prodotti / Servizi", 29, 8, 13, 0},
    {"Stampa Lista Reparti", 4, 3, 4, 0},           {"Stampa Lista Turni", 3, 3, 0, 0},
};

// Keeps the rows whose cell holds the text (case ignored); false, the list untouched, when none.
bool narrowRows(ListModel& rows, int cell, const QString& what) {
    // The rows are copied first and swapped in only when something matched. Narrowing adds up: a
    // second text searches what the first one left, and nothing here brings the dropped rows back
    // or works the totals out again.
    std::vector<ListItem> kept;
    for (const ListItem& it : rows.items())
        if (it.cell(cell).contains(what, Qt::CaseInsensitive)) kept.push_back(it);
    if (kept.empty()) return false;
    rows.setItems(std::move(kept));
    rows.changed();
    return true;
}

}  // namespace

// Builds the controls, places them with layOut() and connects the signals last. Stored widths,
// colours, combos and dates wait for Form_Load. The lists must exist before buildTab() moves them
// into their pages, and all controls before layOut() measures them.
RiepilogoIncassi800x600::RiepilogoIncassi800x600()
    : FrListeInserimento(this, "FrListeInserimento"), FrRicercaVeloce(this, "FrRicercaVeloce"),
      CmbCampiRicerca(this, "CmbCampiRicerca"), TextCerca(this, "TextCerca"), CmdStampaLista(this, "CmdStampaLista") {
    setObjectName(kName);
    setCaption(QStringLiteral("Riepilogo Incassi"));
    createSkinArrays();
    // A line of no product (a discount, a typed amount) is split at the rate of the department
    // the till booked it in, as the other layout splits it.
    lookups = defaultTakingsLookups();

    FrameRicerca = named(new QGroupBox(QStringLiteral("Sezione di Ricerca"), this), "FrameRicerca");
    QWidget* f = FrameRicerca;
    Label4 = label(f, "Label4", QStringLiteral("Dal"));
    Label5 = label(f, "Label5", QStringLiteral("Al"));
    MaskDal = namedDatePicker(f, QStringLiteral("MaskDal"));
    MaskAl = namedDatePicker(f, QStringLiteral("MaskAl"));
    ImgDataIndietro = key(f, "ImgDataIndietro", QStringLiteral("<"));
    ImgDataAvanti = key(f, "ImgDataAvanti", QStringLiteral(">"));
    ImgHelp = key(f, "ImgHelp", QStringLiteral("?"));
    Descrizione = combo(f, "Descrizione");
    TxtCodiceBarre = named(new QLineEdit(f), "TxtCodiceBarre");
    Fornitore = combo(f, "Fornitore");
    Genere = combo(f, "Genere");
    CmbReparti = combo(f, "CmbReparti");
    CmbClienti = combo(f, "CmbClienti");
    CmbCausale = combo(f, "CmbCausale");
    CkDaUltimaChiusura = named(new QCheckBox(f), "CkDaUltimaChiusura");
    // A touch station has no keyboard: the barcode and the names of a product, supplier or customer
    // typed on the screen's.
    setFieldKeyboardMode(TxtCodiceBarre, 3);
    for (QComboBox* names : {Descrizione, Fornitore, CmbClienti})
        if (names->lineEdit()) setFieldKeyboardMode(names->lineEdit(), 3);
    // The position in this array becomes the label's "index" property, by which layOut() pairs it
    // with its box. The labels share the object name Label1, so the property is what tells them
    // apart; position 6 has no label and is skipped.
    const char* captions[] = {"Prodotto", "Codice a barre", "Fornitore", "Genere", "Reparto", "Clienti", nullptr, "Causale"};
    for (int i = 0; i < 8; ++i)
        if (captions[i]) label(f, "Label1", QString::fromUtf8(captions[i]))->setProperty("index", i);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab2 = named(new QTabWidget(this), "SSTab2");
    // Cells are addressed by position elsewhere, counted from 0: 1 and 2 day and time, 7 quantity,
    // 12 sale amount, 25 barcode, 26 and 27 the document's kind and number. A column inserted in
    // the middle would shift the ranking, the row click and the printed totals. Columns of width 0
    // still carry data.
    ListaScarico = namedListView(this, "ListaScarico",
                        {{"IdMovimento", 0, 0},  {"Data", 2, 1000},   {"Ora", 2, 700},       {"Prodotto", 0, 1750},
                         {"Causale", 0, 1000},   {"N.Cli.", 1, 0},    {"Conf.", 1, 0},       {"Qtà", 1, 600},
                         {"UM", 2, 500},         {"Imballo", 0, 0},   {"Giac.", 1, 0},       {"Acquisto", 1, 0},
                         {"Vendita", 1, 1000},   {"Tg", 0, 0},        {"Col.", 0, 0},        {"Mat.", 0, 0},
                         {"Cliente", 0, 1440},   {"Cod.Fornitore", 0, 0}, {"Cod.Cliente", 0, 1000}, {"Scad.", 0, 1100},
                         {"Matricola", 0, 900},  {"Note", 0, 800},    {"Id Ord.", 0, 800},   {"Stato", 0, 1440},
                         {"IdMagazzino", 0, 0},  {"CodBarre", 0, 1440}, {"Tipo Doc.", 0, 1440}, {"Num. Doc.", 0, 1440},
                         {"Data Doc.", 0, 1440}});
    ListaScarico->setFilledAsScrolled(true);  // a year holds a million lines
    ListaReparti = namedListView(this, "ListaReparti", {{"CodRep", 0, 850}, {"Reparto", 0, 1900}, {"Qta", 1, 1100}, {"Incasso", 1, 1801}});
    ListaTurni = namedListView(this, "ListaTurni", {{"Turno", 0, 0}, {"Responsabile", 0, 1800}, {"Totale", 2, 800}});
    // listNotedInvoices() fills these cells by number in this same order, from the invoice number
    // at 0 to the time at 9.
    ListaFatture = namedListView(this, "ListaFatture",
                        {{"N.Fatt.", 0, 1000}, {"Data", 2, 1000}, {"Ragione Sociale", 1, 2200}, {"Mod.Pagamento", 2, 1150},
                         {"Totale", 0, 1200}, {"Note", 0, 700}, {"Num.Bolla", 0, 1440}, {"Imponibile", 0, 1440},
                         {"Tot Iva", 0, 1440}, {"Ora Fatt.", 0, 1440}});
    LstScontrini = namedListView(this, "LstScontrini", {{"Totale", 0, 1440}, {"Data", 0, 1440}, {"Ora", 0, 1440}, {"N.ro", 2, 1440},
                                               {"Tipo Doc.", 0, 1440}});
    ListaBolle = namedListView(this, "ListaBolle",
                      {{"N.Bolla", 0, 1000}, {"Data", 2, 1000}, {"Ragione Sociale", 0, 2200}, {"Totale", 2, 1150}, {"Note", 0, 1200},
                       {"Num.Fatt.", 0, 1440}, {"Imponibile", 0, 1440}, {"Iva", 0, 1440}, {"OraBolla", 0, 1440}});
    ListaBolle->setProperty("index", 1);
    // The order of these calls fixes the tab numbers: shifts come third in SSTab1, hence the test
    // for index 2 in CmdCerca_Click and SSTab1_Click. The three numbers passed are the list's
    // frame, its quick-search panel and its print key, three numberings that differ from one
    // another: the shifts have frame 1, panel 4 and print key 5.
    buildTab(SSTab1, "Prodotti Venduti", 0, "Elenco Prodotti Venduti", ListaScarico, 0, 3);
    buildTab(SSTab1, "Incasso Reparti", 4, "Elenco Vendita per Reparti", ListaReparti, 5, 4);
    buildTab(SSTab1, "Incasso per Turni", 1, "Elenco Vendite per Turni", ListaTurni, 4, 5);
    buildTab(SSTab2, "Fatture Emesse", 2, "Lista delle Fatture", ListaFatture, 1, 0);
    buildTab(SSTab2, "Scontrini Emessi", 8, "Lista dei degli Scontrini", LstScontrini, 2, 1);
    buildTab(SSTab2, "DDT da Fatturare", 9, "Lista dei DDT ancora da Fatturare", ListaBolle, 9, 2);
    // The ranking beside the tabs is narrow: the product, its quantity and its amount fill it, the
    // day and time of its latest sale are there to be widened.
    ListaClassifica = namedListView(this, "ListaClassifica", {{"Data", 0, 0}, {"Ora", 0, 0}, {"Articolo", 0, 1800},
                                                     {"Quantità", 1, 700}, {"Prezzo finale", 1, 1000}});

    FrFatture = named(new QGroupBox(QStringLiteral("Fatture"), this), "FrFatture");
    FrScontrini = named(new QGroupBox(QStringLiteral("Scontrini"), this), "FrScontrini");
    FrDDT = named(new QGroupBox(QStringLiteral("DDT da Fatturare"), this), "FrDDT");
    LblTotFatture = label(FrFatture, "LblTotFatture");
    LblTotImp = label(FrFatture, "LblTotImp");
    LblIvaFat = label(FrFatture, "LblIvaFat");
    ListaformePagamento = namedListView(FrScontrini, "ListaformePagamento", {{"Pagamento", 0, 1440}, {"Totale", 1, 1440}});
    LblTotScontrini = label(FrScontrini, "LblTotScontrini");
    LblTotImpScontrini = label(FrScontrini, "LblTotImpScontrini");
    LblIvaScontrini = label(FrScontrini, "LblIvaScontrini");
    LblTotDDT = label(FrDDT, "LblTotDDT");
    LblImponibileDDT = label(FrDDT, "LblImponibileDDT");
    LblIvaDDT = label(FrDDT, "LblIvaDDT");
    // The captions have the same object names in all three frames, so they are told apart by
    // searching inside one frame, as layOut() and Form_Activate do.
    for (QGroupBox* fr : {FrFatture, FrScontrini, FrDDT}) {
        label(fr, "LblTotale", QStringLiteral("Totale"));
        label(fr, "LblImponibile", QStringLiteral("Imponibile"));
        label(fr, "LblIva", QStringLiteral("Iva"));
    }
    FrTotali = named(new QGroupBox(QStringLiteral("Totali"), this), "FrTotali");
    FrTotali->setProperty("index", 0);
    LblTot = label(FrTotali, "LblTot", QStringLiteral("TOTALE INCASSO:"));
    LblTotPeriodo = label(FrTotali, "LblTotPeriodo");
    label(FrTotali, "Label6", QStringLiteral("Totale Sconto:"))->setProperty("index", 0);
    LblTotSconto = label(FrTotali, "LblTotSconto");
    LblMediaGiorno = label(FrTotali, "LblMediaGiorno", QStringLiteral("Media giorno:"));
    lblTotProdotti = label(FrTotali, "lblTotProdotti", QStringLiteral("Tot. x prodotti"));
    LblTotImponibile = label(FrTotali, "LblTotImponibile", QStringLiteral("Tot. Imponibile"));
    LblTotIva = label(FrTotali, "LblTotIva", QStringLiteral("Tot. Iva:"));

    // A child of the window itself, like the tabs, so it has to be raised above them when shown;
    // showLoading() does both.
    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    // The bar moves dozens of times in a search, each a repaint at once: filled with its own
    // background it is painted alone, not the group box and the list's rows under it again.
    ProgressBar1->setAutoFillBackground(true);
    setTwipsGeometry(label(CaricamentoInCorso, "Label2", QStringLiteral("Attendere!")), 240, 300, 2000, 300);
    setTwipsGeometry(label(CaricamentoInCorso, "Label3", QStringLiteral("Caricamento in corso...")), 2300, 300, 3000, 300);
    setTwipsGeometry(ProgressBar1, 240, 720, 5520, 300);
    CaricamentoInCorso->hide();

    ProdottiVenduti = key(this, "ProdottiVenduti", QStringLiteral("Classifica"));
    cmdGrafico = key(this, "cmdGrafico", QStringLiteral("Grafico"));
    cmdAzzeraStorico = key(this, "cmdAzzeraStorico", QStringLiteral("Elimina"));
    CmdStampaTurno = key(this, "CmdStampaTurno", QStringLiteral("Turno"));
    CmdCerca = key(this, "CmdCerca", QStringLiteral("Cerca"));
    CmdClearRicerca = key(this, "CmdClearRicerca", QStringLiteral("Pulisci"));
    Uscita = key(this, "Uscita", QStringLiteral("Esci"));

    // After the last control and before the signals: it reads geometry, tab pages and list columns
    // that must all be there.
    layOut();

    connect(CmdCerca, &QPushButton::clicked, this, [this] { CmdCerca_Click(); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { CmdClearRicerca_Click(); });
    connect(ImgDataAvanti, &QPushButton::clicked, this, [this] { ImgDataAvanti_Click(); });
    connect(ImgDataIndietro, &QPushButton::clicked, this, [this] { ImgDataIndietro_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ImgHelp_Click(); });
    connect(CkDaUltimaChiusura, &QCheckBox::clicked, this, [this] { CkDaUltimaChiusura_Click(); });
    connect(ProdottiVenduti, &QPushButton::clicked, this, [this] { ProdottiVenduti_Click(); });
    connect(cmdGrafico, &QPushButton::clicked, this, [this] { cmdGrafico_Click(); });
    connect(cmdAzzeraStorico, &QPushButton::clicked, this, [this] { cmdAzzeraStorico_Click(); });
    connect(CmdStampaTurno, &QPushButton::clicked, this, [this] { CmdStampaTurno_Click(); });
    connect(Uscita, &QPushButton::clicked, this, [this] { Uscita_Click(); });
    // Form_Load selects a tab too. The isLoaded() test keeps a change of tab from working out the
    // shifts before the window counts as loaded.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        if (isLoaded()) SSTab1_Click();
    });
    connect(ListaBolle, &ListView::ItemClick, this, [this](int) { ListaBolle_Click(); });
    connect(ListaFatture, &ListView::ItemClick, this, [this](int) { ListaFatture_Click(); });
    connect(ListaScarico, &ListView::ItemClick, this, [this](int) { ListaScarico_Click(); });
    connect(LstScontrini, &ListView::ItemClick, this, [this](int) { LstScontrini_Click(); });
}

// Makes one tab page: the frame becomes the page, the list moves into it, and a quick-search panel
// with combo, text box and print key goes above the list. The frame, panel and print numbers are
// the indexes under which the control arrays give these controls back later.
void RiepilogoIncassi800x600::buildTab(QTabWidget* box, const char* caption, int frame, const char* title, ListView* list,
                                       int panel, int print) {
    auto* page = FrListeInserimento.place(frame, new QGroupBox(QString::fromUtf8(title)));
    box->addTab(page, QString::fromUtf8(caption));
    list->setParent(page);
    auto* search = FrRicercaVeloce.place(panel, new QGroupBox(QStringLiteral("   Campo Ricerca              Testo Ricerca   ")));
    search->setParent(page);
    CmbCampiRicerca.place(panel, new QComboBox)->setParent(search);
    QLineEdit* text = TextCerca.place(panel, new QLineEdit);
    text->setParent(search);
    // The filter and the "panel" property belong together: eventFilter() passes a key on to the
    // quick search only when the box it watches carries that property, and the property says which
    // list to narrow.
    text->installEventFilter(this);
    text->setProperty("panel", panel);
    setFieldKeyboardMode(text, 3);  // typed key by key on the screen's keyboard too
    auto* p = CmdStampaLista.place(print, new QPushButton(QStringLiteral("Stampa")));
    p->setParent(search);
    // The number is captured by value, as the key outlives this call; it picks both the list and
    // its row in kPrints.
    connect(p, &QPushButton::clicked, this, [this, print] { CmdStampaLista_Click(print); });
    // activated() comes from a choice by the user and not from a change made in code, so filling
    // the combos at load widens no column.
    connect(CmbCampiRicerca.at(panel), QOverload<int>::of(&QComboBox::activated), this,
            [this, panel](int) { CmbCampiRicerca_Click(panel); });
}

// Feeds the keys typed in a quick-search box to TextCerca_KeyPress before the box itself handles
// them. An object without the "panel" property, or a key whose code comes back negative, is passed
// over.
bool RiepilogoIncassi800x600::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QVariant panel = watched->property("panel");
        const int ascii = keyPressAscii(*static_cast<QKeyEvent*>(event));
        if (panel.isValid() && ascii >= 0) TextCerca_KeyPress(panel.toInt(), ascii);
    }
    return Form::eventFilter(watched, event);  // the box still gets the key
}

// The way from a quick-search panel to its list. Numbers without a panel, such as 3, give null,
// which TextCerca_KeyPress and CmbCampiRicerca_Click test for; a new tab needs its number here, in
// kTabLists and in its buildTab() call.
ListView* RiepilogoIncassi800x600::panelList(int index) const {
    switch (index) {
    case 0: return ListaScarico;
    case 1: return ListaFatture;
    case 2: return LstScontrini;
    case 4: return ListaTurni;
    case 5: return ListaReparti;
    case 9: return ListaBolle;
    default: return nullptr;
    }
}

// The way from a print key to its list. The numbers run from 0 to 5 without gaps because they also
// index kPrints; null for any other number stops CmdStampaLista_Click before it reads that table.
ListView* RiepilogoIncassi800x600::printList(int index) const {
    switch (index) {
    case 0: return ListaFatture;
    case 1: return LstScontrini;
    case 2: return ListaBolle;
    case 3: return ListaScarico;
    case 4: return ListaReparti;
    case 5: return ListaTurni;
    default: return nullptr;
    }
}

// Twips on the 800x600 screen (12000 x 9000): the search section across the top, the two tab
// boxes and the ranking side by side, the totals band below them and the keys along the bottom.
void RiepilogoIncassi800x600::layOut() {
    constexpr int W = 12000, H = 9000, m = 60, rowH = 420, keyH = 540;
    setClientTwips(this, W, H);
    const int fw = W - 2 * m;
    // Rows are 465 twips apart, so rows 0 to 3 start at 240, 705, 1170 and 1635. The frame is
    // row(4) + 30 = 2130 high, and the last row ends at 2055 inside it.
    auto row = [](int r) { return 240 + r * (rowH + 45); };
    setTwipsGeometry(FrameRicerca, m, 0, fw, row(4) + 30);
    setTwipsGeometry(Label4, 90, row(0) + 60, 450, 300);  // "From" whole
    setTwipsGeometry(ImgDataIndietro, 540, row(0), 480, rowH);
    setTwipsGeometry(MaskDal, 1080, row(0), 1800, rowH);
    setTwipsGeometry(ImgDataAvanti, 2940, row(0), 480, rowH);
    setTwipsGeometry(Label5, 3600, row(0) + 60, 360, 300);
    setTwipsGeometry(MaskAl, 4000, row(0), 1800, rowH);
    setTwipsGeometry(ImgHelp, fw - 120 - 480, row(0), 480, rowH);
    struct Field {
        int label;
        QWidget* box;
        int r, x, labelW, boxW;
    };
    // The first number is the "index" property of the field's label, not a position in this table;
    // the rest are the row, the left edge and the widths of label and box. Customers (5) stand
    // alone on row 3 and leave the space to their right to the closure box.
    const Field fields[] = {
        {0, Descrizione, 1, 120, 1000, 2700},   {1, TxtCodiceBarre, 1, 3880, 1500, 2200}, {2, Fornitore, 1, 7640, 1000, 3100},
        {3, Genere, 2, 120, 1000, 2700},        {4, CmbReparti, 2, 3880, 1500, 2200},     {7, CmbCausale, 2, 7640, 1000, 3100},
        {5, CmbClienti, 3, 120, 1100, 2000},
    };
    for (QLabel* l : FrameRicerca->findChildren<QLabel*>(QStringLiteral("Label1"), Qt::FindDirectChildrenOnly)) {
        const int idx = l->property("index").toInt();
        for (const Field& fd : fields)
            if (fd.label == idx) {
                setTwipsGeometry(l, fd.x, row(fd.r) + 60, fd.labelW - 60, 300);
                setTwipsGeometry(fd.box, fd.x + fd.labelW, row(fd.r), fd.boxW, rowH);
            }
    }
    setTwipsGeometry(CkDaUltimaChiusura, 3300, row(3), fw - 3300 - 60, rowH);

    // Worked out from the bottom up: the keys start at 8400 and the totals band at 6060. The tabs
    // take what is left under the search section, 3810 high from 2190. A taller band or search
    // section therefore shortens the lists.
    const int keysTop = H - m - keyH;
    const int bandH = 2280;
    const int bandTop = keysTop - m - bandH;
    const int tabTop = twipsGeometry(FrameRicerca).height + m;
    const int tabH = bandTop - m - tabTop;
    const int rankW = 3150;  // the ranking's three headings whole beside its scroll bar
    // The two tab boxes share equally what the ranking and four margins leave: (12000 - 240 -
    // 3150) / 2 = 4305.
    const int tabW = (W - 4 * m - rankW) / 2;
    setTwipsGeometry(SSTab1, m, tabTop, tabW, tabH);
    setTwipsGeometry(SSTab2, 2 * m + tabW, tabTop, tabW, tabH);
    // Starts 330 lower than the tab boxes and is 330 shorter, so that it ends level with them.
    setTwipsGeometry(ListaClassifica, 3 * m + 2 * tabW, tabTop + 330, rankW, tabH - 330);
    const int pageW = tabW - 90, pageH = tabH - 450;
    const int panelH = 720;
    for (QTabWidget* box : {SSTab1, SSTab2}) {
        // The three captions side by side, without scroll arrows.
        QFont small = box->tabBar()->font();
        small.setPointSize(8);
        box->tabBar()->setFont(small);
        box->setUsesScrollButtons(false);
    }
    for (QTabWidget* box : {SSTab1, SSTab2})
        for (int i = 0; i < box->count(); ++i) {
            QWidget* page = box->widget(i);
            setTwipsGeometry(page, 0, 0, pageW, pageH);
            ListView* v = nullptr;
            // The list of a page is recognised by its parent, which buildTab() set to the page. A
            // list moved elsewhere would leave its page's panel and list without a place.
            for (int p : {0, 1, 2, 4, 5, 9})
                if (panelList(p)->parentWidget() == page) {
                    v = panelList(p);
                    QGroupBox* panel = FrRicercaVeloce.at(p);
                    const int pw = pageW - 120;
                    setTwipsGeometry(panel, 60, 210, pw, panelH);
                    // Combo and text box share what the print key leaves. With a panel 4095 wide
                    // each gets 1507: combo from 60, text from 1627 to 3134, key from 3195 to
                    // 4035.
                    const int half = (pw - 1080) / 2;
                    setTwipsGeometry(CmbCampiRicerca.at(p), 60, 250, half, rowH);
                    setTwipsGeometry(TextCerca.at(p), 120 + half, 250, half, rowH);
                    for (QPushButton* b : panel->findChildren<QPushButton*>(QStringLiteral("CmdStampaLista")))
                        setTwipsGeometry(b, pw - 60 - 840, 250, 840, rowH);
                }
            // The list fills the page under the panel: it starts at 210 + 720 + 45 = 975 and stops
            // 60 short of the bottom.
            if (v) setTwipsGeometry(v, 60, 210 + panelH + 45, pageW - 120, pageH - 210 - panelH - 45 - 60);
        }

    // Totals band: invoices, receipts with the payment forms, delivery notes, the period.
    int x = m;
    // Each call moves x on past the frame just placed, so the calls must run from left to right.
    auto place = [&](QGroupBox* fr, int width) {
        setTwipsGeometry(fr, x, bandTop, width, bandH);
        x += width + m;
    };
    place(FrFatture, 2100);
    place(FrScontrini, 3720);
    place(FrDDT, 2100);
    // The period's frame takes the rest of the width: x has reached 8160 by now, which leaves
    // 3780. Widening one of the other frames narrows this one.
    place(FrTotali, W - x - m);
    auto fixed = [](QGroupBox* fr, const char* name) { return fr->findChild<QLabel*>(QString::fromLatin1(name)); };
    // Places three pairs of caption and value, 540 apart. The values must come as total, net and
    // VAT, because the captions are taken in that order, and a fourth value would run past the
    // names.
    auto lines = [&](QGroupBox* fr, int left, std::initializer_list<QLabel*> values) {
        const int w = twipsGeometry(fr).width - left - 120;
        const char* names[] = {"LblTotale", "LblImponibile", "LblIva"};
        int top = 300, k = 0;
        for (QLabel* v : values) {
            setTwipsGeometry(fixed(fr, names[k++]), left, top, 1000, 300);
            setTwipsGeometry(v, left + 1000, top, w - 1000, 300);
            top += 540;
        }
    };
    lines(FrFatture, 120, {LblTotFatture, LblTotImp, LblIvaFat});
    // The larger left edge leaves room for the list of payment forms, which ends at 1740 in the
    // same frame.
    lines(FrScontrini, 1800, {LblTotScontrini, LblTotImpScontrini, LblIvaScontrini});
    lines(FrDDT, 120, {LblTotDDT, LblImponibileDDT, LblIvaDDT});
    setTwipsGeometry(ListaformePagamento, 90, 270, 1650, bandH - 330);
    const int tw = twipsGeometry(FrTotali).width - 240;
    constexpr int lineH = 255, step = 270;
    setTwipsGeometry(LblTot, 120, 255, 1600, lineH);
    setTwipsGeometry(LblTotPeriodo, 1740, 255, tw - 1620, lineH);
    setTwipsGeometry(fixed(FrTotali, "Label6"), 120, 255 + step, 1600, lineH);
    setTwipsGeometry(LblTotSconto, 1740, 255 + step, tw - 1620, lineH);
    setTwipsGeometry(LblMediaGiorno, 120, 255 + 2 * step, tw, lineH);
    lblTotProdotti->setWordWrap(true);
    // Two lines high, for the wrapped text with pieces and average price. It covers steps 3 and 4,
    // which is why the next label stands at step 5.
    setTwipsGeometry(lblTotProdotti, 120, 255 + 3 * step, tw, step + lineH);
    setTwipsGeometry(LblTotImponibile, 120, 255 + 5 * step, tw, lineH);
    setTwipsGeometry(LblTotIva, 120, 255 + 6 * step, tw, lineH);

    // Keys.
    const QList<QPushButton*> keys{ProdottiVenduti, cmdGrafico, cmdAzzeraStorico, CmdStampaTurno, CmdCerca, CmdClearRicerca, Uscita};
    // Seven keys with eight margins around them: (12000 - 480) / 7 = 1645 each. A key added to the
    // list narrows the others by itself.
    const int kw = (W - m * (int(keys.size()) + 1)) / int(keys.size());
    int kx = m;
    for (QPushButton* b : keys) {
        setTwipsGeometry(b, kx, keysTop, kw, keyH);
        kx += kw + m;
    }
    setTwipsGeometry(CaricamentoInCorso, (W - 6000) / 2, (H - 1300) / 2, 6000, 1300);

    // The payment forms', the ranking's and the departments' designed columns narrowed to their
    // lists, so that each amount reads without scrolling.
    for (ListView* v : {ListaformePagamento, ListaClassifica, ListaReparti}) {
        ListModel& lm = v->model();
        const int room = twipsGeometry(v).width - 400;
        int sum = 0;
        for (int k = 1; k <= lm.columnCount(); ++k) sum += lm.column(k).Width;
        // Columns that already fit keep their widths, and a sum of 0 must not reach the division
        // below.
        if (sum <= room || sum == 0) continue;
        // Multiplied before dividing, as these are whole numbers: a ratio taken first would be cut
        // to 0. The payment forms, two columns of 1440 in a room of 1250, become 1440 * 1250 /
        // 2880 = 625 each.
        for (int k = 1; k <= lm.columnCount(); ++k) lm.column(k).Width = lm.column(k).Width * room / sum;
        lm.changed();
    }
}

// Prepares the window without searching: the first search waits for Form_Activate. Each piece of
// work goes through guard() on its own under the one procedure name, and the order matters in
// places, such as the stored column widths, which come after layOut() has set its own.
void RiepilogoIncassi800x600::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    auto step = [&](const std::function<void()>& f) { guard(proc, f); };
    // Set at each load, so that a window loaded again searches again at its next activation.
    step([&] { PrimaAttivazione = true; });
    step([&] {
        // With no closure stored, the caption shows 01/01/2011 at 00:00.
        const QString day = LeggiIni(stationSetUp(), QStringLiteral("RegCassa"), QStringLiteral("DataUltimaChiusura"),
                                     QStringLiteral("01/01/2011"));
        const QString time =
            LeggiIni(stationSetUp(), QStringLiteral("RegCassa"), QStringLiteral("OraUltimaChiusura"), QStringLiteral("00:00"));
        CkDaUltimaChiusura->setText(
            Traduci(QStringLiteral("Vedi chiusura fiscale dopo Mezzanotte.   (ultima chiusura: %1 alle ore %2)")).arg(day, time));
    });
    step([&] {
        // A warehouse station opens on the invoices, the others on the receipts. The mode is
        // compared in capitals, so its stored case does not matter.
        SSTab2->setCurrentIndex(station().workingMode.toUpper() == QLatin1String("MAGAZZINO") ? 0 : 1);
        SSTab1->setCurrentIndex(0);
    });
    step([&] {
        const QString stored = LeggiIni(rootSetUp(), QStringLiteral("RegCassa"), QStringLiteral("ReportDaUltimaChiusura"),
                                        QStringLiteral("Falso"));
        // Any stored text other than exactly "Falso" ticks the box. setChecked() sends no clicked
        // signal, so the handler that stores the tick has to be called by hand.
        CkDaUltimaChiusura->setChecked(stored != QLatin1String("Falso"));
        // Set at load, the box counts as changed: the station's own file follows it.
        if (CkDaUltimaChiusura->isChecked()) CkDaUltimaChiusura_Click();
    });
    step([&] {
        DataDal = DataAl = platform::now().date();
        MaskDal->setDate(DataDal);
        MaskAl->setDate(DataAl);
    });
    step([&] { LeggiFileSaldi(40, *this); });
    step([&] {
        // The key numbers 1, 3, 4, 5, 8, 9 and 10 are the cases ClickPulsante() switches on, so a
        // key renumbered here must be renumbered there.
        DisegnaTasto(ProdottiVenduti, 1, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdGrafico, 3, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdAzzeraStorico, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdStampaTurno, 5, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdCerca, 8, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdClearRicerca, 9, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(Uscita, 10, QStringLiteral("Grigio"), 1, this, 0);
    });
    const InterfaceSettings& s = interfaceSettings();
    const auto c = [](qint32 v) { return static_cast<WinColor>(v); };
    step([&] {
        setBackColor(this, c(s.Sfondo1));
        for (QLabel* l : {LblMediaGiorno, FrTotali->findChild<QLabel*>(QStringLiteral("Label6")), LblTotSconto}) {
            setBackColor(l, c(s.Sfondo1));
            setForeColor(l, c(s.ListTitleColor2));
        }
        for (QWidget* w : std::initializer_list<QWidget*>{CkDaUltimaChiusura, FrameRicerca, FrFatture, FrScontrini, FrDDT, FrTotali,
                                                          LblTot, LblTotPeriodo, ListaformePagamento}) {
            setBackColor(w, c(s.Sfondo2));
            setForeColor(w, c(s.ListTitleColor2));
        }
        setForeColor(lblTotProdotti, c(s.ListTitleColor2));
        for (QLabel* l : FrameRicerca->findChildren<QLabel*>()) setForeColor(l, c(s.ListTitleColor2));
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        for (ListView* v : {ListaFatture, LstScontrini, ListaBolle, ListaScarico}) {
            setBackColor(v, c(s.ListBackColor1));
            setForeColor(v, c(s.ListForeColor1));
        }
        for (ListView* v : {ListaReparti, ListaTurni}) {
            setBackColor(v, c(s.ListBackColor2));
            setForeColor(v, c(s.ListForeColor2));
        }
    });
    for (const TabList& t : kTabLists)
        step([&] {
            // Section and column count are the ones Uscita_Click writes the widths back with, so
            // that what the user widened returns at the next load.
            ListView* v = findChild<ListView*>(QString::fromLatin1(t.list));
            QString section = QString::fromLatin1(t.section);
            LeggiLarghezzaCampiLista(v->model(), qint16(t.columns), section, v->model());
        });
    for (const TabList& t : kTabLists)
        step([&] {
            CaricaComboListe(CmbCampiRicerca.at(t.panel), panelList(t.panel)->model(), qint16(t.field), qint16(t.columns), 0, nullptr,
                             nullptr, nullptr, false, nullptr, false, nullptr);
            // The frames keep their touch layout; their captions are the quick search's own.
            if (QGroupBox* frame = FrRicercaVeloce.at(t.panel)) frame->setTitle(quickSearchCaption());
        });
    // The small screen opens the table before emptying the combo: one that cannot be read leaves
    // the combo without entries, not even the blank one.
    step([&] {
        if (!fillGenreCombo(*this, Genere)) Genere->clear();
    });
    step([&] { fillSupplierCombo(*this, Fornitore); });
    step([&] { fillCustomerCombo(*this, CmbClienti); });
    step([&] { fillProductCombo(*this, Descrizione, true); });
    step([&] { fillCausalCombo(*this, CmbCausale); });
    step([&] {
        if (!fillDepartmentCombo(*this, CmbReparti)) CmbReparti->clear();
    });
    step([&] {
        // Entries count from 1, entry 0 is left alone. The two columns with a state of their own
        // are set after the loop, which would otherwise clear them.
        for (int k = 1; k < kMaxSortColumns; ++k) VetStatoColonne[k] = 0;
        VetStatoColonne[2] = 1;
        VetStatoColonne[5] = 3;
        SetColLista(ListaTurni->model(), 1, 3, 0);
    });
}

// Runs at each activation. Captions and fonts are fitted again each time; the search is made at
// the first one alone.
void RiepilogoIncassi800x600::Form_Activate() {
    guard(QStringLiteral("Form_activate"), [&] { CheckDimensioniForm(this); });
    // The totals' captions in the station's words ("Taxable amount") drawn smaller where their
    // room does not hold them.
    guard(QStringLiteral("Form_activate"), [&] {
        for (QGroupBox* fr : {FrFatture, FrScontrini, FrDDT})
            for (const char* caption : {"LblTotale", "LblImponibile", "LblIva"})
                if (QLabel* l = fr->findChild<QLabel*>(QString::fromLatin1(caption))) fitCaption(l);
        // The tabs' captions in the station's words ("Takings by Shift" read "Takings by S").
        for (QTabWidget* tabs : {SSTab1, SSTab2}) fitTabCaptions(tabs);
        // The payment forms beside the receipts' totals: a narrow list, in a smaller hand so that
        // an amount reads whole beside its form's name.
        QFont small = ListaformePagamento->font();
        // Tested first, so that later activations leave the font alone. A font sized in pixels
        // reports -1 here and keeps its size.
        if (small.pointSizeF() > 7) {
            small.setPointSizeF(7);
            ListaformePagamento->setFont(small);
        }
    });
    if (!PrimaAttivazione) return;
    // Cleared before the search and not after it: the search repaints and may open a message box,
    // and an activation arriving meanwhile would otherwise start a second search.
    PrimaAttivazione = false;
    CmdCerca_Click();
}

// Stores the tick as the words Vero or Falso in the station's file. It runs at a click and, for a
// box ticked at load, from Form_Load; it does not search again.
void RiepilogoIncassi800x600::CkDaUltimaChiusura_Click() {
    guard(QStringLiteral("CkDaUltimaChiusura_Click"), [&] {
        ScriviIni(stationSetUp(), QStringLiteral("RegCassa"), QStringLiteral("ReportDaUltimaChiusura"),
                  CkDaUltimaChiusura->isChecked() ? QStringLiteral("Vero") : QStringLiteral("Falso"));
    });
}

void RiepilogoIncassi800x600::showLoading(bool shown) {
    CaricamentoInCorso->setVisible(shown);
    if (shown) CaricamentoInCorso->raise();
}

// Checks the dates, turns the fields into conditions, fills the lists and works out the totals.
// The steps read the period from the two date fields rather than from variables, so the order
// counts: the end day is moved first, the lists are read, then the totals, and the entered dates
// are put back last.
void RiepilogoIncassi800x600::CmdCerca_Click() {
    const QString proc = QStringLiteral("CmdCerca_Click");
    auto step = [&](const std::function<void()>& f) { guard(proc, f); };
    const QDate from = MaskDal->date(), to = MaskAl->date();
    // Both dates go back to today and nothing is searched: the user sees the new dates and presses
    // the key again. The lists keep the rows of the previous search.
    if (!from.isValid() || !to.isValid()) {
        NewMsgBox(QStringLiteral("Data non Valida!"), 48, kTitle);
        const QDate today = platform::now().date();
        MaskDal->setDate(today);
        MaskAl->setDate(today);
        MaskDal->setFocus();
        return;
    }
    // Equal dates pass, as a search of one day. Here the dates are left as typed, for the user to
    // correct.
    if (to < from) {
        NewMsgBox(QStringLiteral("Data Inizio Ricerca PIU' RECENTE di quella di Fine Ricerca!Operazione non Valida"), 48, kTitle);
        MaskDal->setFocus();
        return;
    }
    ++searches_;
    // Kept apart because MaskAl may move on a day below, while the average per day is to count the
    // days the user entered.
    enteredFrom_ = from;
    enteredTo_ = to;
    step([&] {
        // Counting from closure to closure takes in sales after midnight, which carry the next
        // day's date: for 1 to 3 March the field holds 4 March while the lists are read.
        if (CkDaUltimaChiusura->isChecked()) MaskAl->setDate(to.addDays(1));
    });
    step([&] {
        FiltroMovimenti.clear();
        // Genre and department are not passed to saleLineConditions(), so they have to switch the
        // filter on by themselves. The texts are trimmed because CmdClearRicerca_Click leaves a
        // blank in these boxes.
        FiltroAttivo = !Genere->currentText().trimmed().isEmpty() || !CmbReparti->currentText().trimmed().isEmpty();
    });
    // A description that names no product sets no condition: the loader keeps the lines whose
    // product's description holds it.
    step([&] {
        FiltroMovimenti = saleLineConditions(TxtCodiceBarre, Descrizione->currentText(), CmbCausale->currentText(),
                                             Fornitore->currentText(), CmbClienti->currentText(), false);
    });
    step([&] {
        // With the window not shown there is nothing to paint and no field to take the focus, and
        // the search goes on without the loading box.
        if (!isVisible()) return;
        TxtCodiceBarre->setFocus();
        showLoading(true);
        paintNow();
    });
    step([&] {
        // Must come before the receipts are asked for: the flag decides whether they are read from
        // the till's records or gathered from the sale lines.
        if (!FiltroMovimenti.isEmpty()) FiltroAttivo = true;
    });
    // The till receipts are read on a connection of their own while this thread makes the
    // unload list.
    std::future<ListedTillReceipts> receipts;
    step([&] {
        // Started after the end day has moved, so the receipts cover the same days as the lines.
        // With a filter the future stays empty, since addReceipt() then builds the list from the
        // lines found.
        if (!FiltroAttivo) receipts = tillReceiptsApart(MaskDal->date(), MaskAl->date());
    });
    // Clears the invoice, receipt and department lists before it fills them, so loadLISTA() must
    // follow it: the other way round, its receipts would be wiped.
    step([&] { CaricaMovimentiScarico(MaskDal->date(), MaskAl->date()); });
    step([&] {
        // Shifts are worked out only while their tab is showing; SSTab1_Click does it when the
        // user turns to the tab later.
        if (SSTab1->currentIndex() != 2) return;
        paintNow();
        loadShifts(MaskDal->date(), MaskAl->date());
    });
    step([&] {
        if (!FiltroAttivo) loadLISTA(MaskDal->date(), MaskAl->date(), LstScontrini->model(), ProgressBar1, &receipts);
    });
    // Takes its period from the date fields as well, so it comes before the entered dates are put
    // back.
    step([&] { CaricaBolle(); });
    step([&] { CalcolaTotali(); });
    step([&] {
        MaskDal->setDate(from);
        MaskAl->setDate(to);
    });
    showLoading(false);
}

// Takes the end day as it is given: both callers have moved it on by a day when the closure box is
// ticked.
void RiepilogoIncassi800x600::loadShifts(const QDate& from, const QDate& to) {
    CalcolaTurniScontrini(ListaTurni->model(), from, to, ProgressBar1, CkDaUltimaChiusura->isChecked());
}

// Reads the sale lines of the period into ListaScarico and, in the same pass, sums the
// departments, keeps the lines for the totals and, under a filter, collects the invoices and
// receipts the lines belong to. Sums are gathered beside the lists and the final texts written
// after the pass.
void RiepilogoIncassi800x600::CaricaMovimentiScarico(const QDate& from, const QDate& to) {
    ListModel& departments = ListaReparti->model();
    for (ListModel* l : {&ListaFatture->model(), &LstScontrini->model(), &departments}) l->clear();
    // These sets and maps hold document numbers and row numbers of the lists just cleared. An
    // entry left from the last search would point at a row that is no longer there or hide an
    // invoice as already noted.
    listedInvoices_.clear();
    notedInvoices_.clear();
    listedReceipts_.clear();
    receiptOfDocument_.clear();
    receiptSums_.clear();
    receiptKinds_.clear();
    amountReadBack_.clear();
    // Asked once for the whole pass, so that all amounts of a search are added in the same way.
    exactAmounts_ = amountTextsReadBack();
    // The period as read, with the end moved on for a closure count. CalcolaTotali and
    // addReceiptNotesOutsideLines use it after this call, when the days entered are a different
    // pair.
    linesFrom_ = from;
    linesTo_ = to;
    // The row counts from 1, as the list does, and is kept as a number. The place of the entry in
    // sums, which departmentOf gives, counts from 0: the first department has place 0 and row 1.
    struct Department {
        int row;
        TextSum quantity, amount;
    };
    QHash<qint16, int> departmentOf;  // by code: its place in sums
    std::vector<Department> sums;
    SaleLineFilters filters;
    filters.conditions = FiltroMovimenti;
    filters.product = Descrizione->currentText();
    filters.genre = Genere->currentText();
    filters.department = CmbReparti->currentText();
    filters.businessDays = CkDaUltimaChiusura->isChecked();
    filters.productDetails = true;
    // True when no condition, product, genre or department narrows the lines, so that receipts are
    // present with all their lines. A barcode typed alone is enough to make it false.
    // CalcolaTotali passes it on when it prepares the look-ups.
    wholeReceipts_ = FiltroMovimenti.isEmpty() && filters.product.trimmed().isEmpty() && filters.genre.trimmed().isEmpty() &&
                     filters.department.trimmed().isEmpty();
    businessDays_ = filters.businessDays;
    const QStringList invoice = storedKeywordForms(QStringLiteral("Fattura"));  // the keyword, or an older row's word
    unloadLines_.clear();
    // Keeps each line for the totals, so that they need not make the list's rows. It works on
    // unloadLines_ and lookups, which the callback below leaves alone; with the two running side
    // by side, that separation has to stay.
    const auto keep = [this](const TakingsSaleLine& line, std::int64_t lines) { unloadLines_.add(line, lookups, lines); };
    // One run per line in the list's order: the departments' amounts are written and read back as
    // text at each line (worked out without the texts where they read back exactly), their
    // quantities counted in millionths, and with a
    // filter each line names its receipt or invoice (its causal and number read for it). Without a
    // filter the lines are handed on as the pass reads them, on the other core.
    const QString windowName = name(), proc = QStringLiteral("CaricaMovimentiScarico");  // made once, not per line
    loadSaleLines(*this, ListaScarico->model(), from, to, filters, ProgressBar1, [&](const ShownSaleLine& line) {
        runStep(windowName, proc, [&] {
            const qint16 code = departmentKey(line);
            const auto at = departmentOf.constFind(code);
            // A department's first line creates its row and starts its sums from the texts just
            // shown; later lines add to the sums and leave the row as it is until the pass is
            // over.
            if (at == departmentOf.constEnd()) {
                ListItem& d = departments.add(QString::number(code));
                departmentOf.insert(code, int(sums.size()));
                d.setSubItems(1, departmentLabel(line));
                d.setSubItems(2, line.quantity ? regionalNumberText(*line.quantity) : QString());
                d.setSubItems(3, line.sale ? amountDisplay(*line.sale) : QString());
                Department& sum = sums.emplace_back();
                // Read after the row was added, so the count is the number of that very row.
                sum.row = departments.count();
                sum.quantity.start(d.SubItems(2), false, line.quantity);
                sum.amount.start(d.SubItems(3), true);
                return;
            }
            Department& sum = sums[size_t(*at)];
            // One call may stand for several lines summed beforehand. Their quantity, in
            // millionths, and their sales are added at one stroke, each only if some of those
            // lines had one.
            if (line.summed) {
                if (line.summed->quantityLines > 0) sum.quantity.addMillionths(line.summed->millionths);
                if (line.summed->saleLines > 0) sum.amount.addAmount(line.summed->sale, exactAmounts_);
                return;
            }
            if (line.quantity) sum.quantity.addQuantity(*line.quantity);
            if (line.sale) sum.amount.addAmount(*line.sale, exactAmounts_);
        });
        // Without a filter the lines do not look for their documents; the receipts then come from
        // loadLISTA() in CmdCerca_Click.
        if (!FiltroAttivo) return;
        // Tested in this order, so a line goes to one list only. A till receipt is known by its
        // kind or, failing that, by its causal; a receipt made out as a document is flagged,
        // because its number is looked up in another way.
        if (invoice.contains(line.kind)) runStep(windowName, proc, [&] { addInvoice(line.documentNumber); });
        else if (isKind(line.kind, kReceipt) || isKind(line.causal, kReceipt)) runStep(windowName, proc, [&] { addReceipt(line); });
        else if (isKind(line.kind, kDocumentReceipt)) runStep(windowName, proc, [&] { addReceipt(line, true); });
    }, keep, &unloadListed_, FiltroAttivo, FiltroAttivo, KeptTakingsDays{&lookups, &unloadLines_});
    guard(QStringLiteral("CaricaMovimentiScarico"), [&] { listNotedInvoices(); });
    // Quantity and amount are written once per department, in the row noted at its first line.
    for (const Department& sum : sums)
        guard(QStringLiteral("CaricaMovimentiScarico"), [&] {
            ListItem& d = departments.item(sum.row);
            d.setSubItems(2, sum.quantity.quantityText());
            d.setSubItems(3, sum.amount.amountText(exactAmounts_));
        });
    // receiptSums_ runs beside the list, entry 0 for row 1. Where amounts are added exactly,
    // addReceipt() leaves the first line's amount in the cell, so the rows that took further lines
    // get their sum here; a receipt of one line keeps its text.
    ListModel& receipts = LstScontrini->model();
    for (size_t i = 0; i < receiptSums_.size(); ++i)
        if (receiptSums_[i].summed && exactAmounts_) receipts.item(int(i) + 1).Text = amountRegionalText(receiptSums_[i].amount);
    for (ListModel* l : {&ListaFatture->model(), &LstScontrini->model(), &departments}) l->changed();
}

// The set answers quickly whether a number is known, the list keeps the order of first appearance,
// which becomes the order of the rows. Headers are not read here, as that would mean a query per
// invoice during the pass.
void RiepilogoIncassi800x600::addInvoice(const QString& number) {
    if (listedInvoices_.contains(number)) return;  // noted at its first line
    listedInvoices_.insert(number);
    notedInvoices_ << number;
}

void RiepilogoIncassi800x600::listNotedInvoices() {
    // Taken and emptied in one go, so that a second call lists nothing twice.
    const QStringList noted = std::exchange(notedInvoices_, {});
    if (noted.isEmpty()) return;
    // The first header of each number, in one statement whatever the invoices.
    QHash<QString, QVariantList> found;
    bool read = false;
    try {
        // The numbers travel as one JSON array in a single parameter, for example ["12","13"],
        // which json_each() turns back into rows. The statement stays the same for two invoices or
        // two thousand and does not meet the limit on bound parameters.
        const QByteArray numbers = QJsonDocument(QJsonArray::fromStringList(noted)).toJson(QJsonDocument::Compact);
        QSqlQuery q = DbPuntoCassa.query(
            QStringLiteral("SELECT Num_Fattura, Data_Reg, Ragione_Sociale, ModPagamento, TotaleFattura, Note_Fattura, NumBolla, "
                           "TotaleImponibile, TotaleIva, OraFattura, TipoFat FROM ListaFatture "
                           "WHERE Num_Fattura IN (SELECT value FROM json_each(?)) ORDER BY rowid"),
            {QString::fromUtf8(numbers)});
        while (q.next()) {
            const QString number = q.value(0).toString();
            // Rows arrive by rowid, so the first one met is the oldest row of that number and
            // later ones are passed over.
            if (found.contains(number)) continue;
            QVariantList row;
            // Reads the eleven columns of the SELECT by position. The cells below use the same
            // positions, and the last, 10, is the invoice type that goes with each amount.
            for (int k = 0; k < 11; ++k) row << q.value(k);
            found.insert(number, row);
        }
        // Set after the last row, so a failure halfway leaves it false. Headers read until then
        // are still shown in full, and the remaining numbers are listed bare.
        read = true;
    } catch (...) {
        TracciaErrore(currentError(), name(), QStringLiteral("CaricaMovimentiScarico"));
    }
    ListModel& invoices = ListaFatture->model();
    PaymentFormTexts forms;
    for (const QString& number : noted) {
        const auto header = found.constFind(number);
        if (header == found.cend()) {
            if (!read) invoices.add(number);  // the look-up failed: the invoice by its number alone
            continue;                         // no header of that number: not listed
        }
        const QVariantList& f = *header;
        ListItem& it = invoices.add(number);
        // An amount missing in the header gives an empty cell, not a zero. The invoice type is
        // passed along with each amount.
        const auto plain = [&](const QVariant& v) { return v.isNull() ? QString() : amountRegionalText(invoiceListAmount(v, f[10])); };
        const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
        // A missing or unreadable date leaves the cell empty and the invoice listed.
        const QDateTime day = f[1].isNull() ? QDateTime() : platform::dateTimeValue(f[1]);
        it.setSubItems(1, day.isValid() ? day.date().toString(QStringLiteral("dd/MM/yy")) : QString());
        it.setSubItems(2, text(f[2]));
        it.setSubItems(3, forms.of(text(f[3])));
        it.setSubItems(4, plain(f[4]));
        it.setSubItems(5, text(f[5]));
        it.setSubItems(6, text(f[6]));
        it.setSubItems(7, plain(f[7]));
        it.setSubItems(8, plain(f[8]));
        QString time;
        // Caught here, so that a time which cannot be read costs its own cell and not the rest of
        // the list.
        try {
            if (!f[9].isNull()) {
                const QTime t = readTimeOfDay(f[9].toString());
                if (t.isValid()) time = t.toString(QStringLiteral("hh:mm:ss"));
            }
        } catch (...) {
        }
        it.setSubItems(9, time);
    }
}

// Gives each receipt one row and adds its further lines to it. A row is looked for first by
// document number, then by day, time and number as shown; only when both fail is one added.
// Clicks, prints and the final sums count on receiptSums_ getting one entry for each row added.
void RiepilogoIncassi800x600::addReceipt(const ShownSaleLine& line, bool documentReceipt) {
    ListModel& receipts = LstScontrini->model();
    // Whether lines of this kind share a document number is worked out once per kind and
    // remembered, as the question comes up at each line.
    auto kind = receiptKinds_.constFind(line.kind);
    if (kind == receiptKinds_.cend()) kind = receiptKinds_.insert(line.kind, documentReceipt || isKind(line.kind, kReceipt));
    const bool byDocument = *kind;
    // A document's receipt apart from the till's numbers that look alike.
    const QString documentKey = documentReceipt ? QStringLiteral("R") + QChar(0x1f) + line.documentNumber : line.documentNumber;
    // Rows count from 1, so the 0 of a missing entry means not listed yet.
    int row = byDocument ? receiptOfDocument_.value(documentKey) : 0;  // the lines of a receipt share its number
    QString number, day, time;
    if (row == 0) {
        if (documentReceipt) {
            // Listed as the till printed it, the row the search without a filter shows; by its own
            // number and its lines' day and time when the till holds no record of it.
            const std::optional<TillReceiptRow> printed =
                line.day.isValid() ? tillReceiptOfDocument(line.day, line.documentNumber) : std::nullopt;
            number = printed ? QString::number(printed->number) : line.documentNumber;
            day = printed ? tillDateText(printed->day) : line.day.isValid() ? line.day.toString(QStringLiteral("dd/MM/yy")) : QString();
            time = printed ? printed->time : line.time;
        } else if (byDocument) {
            // Takes number, day and time out of the text itself: the number after the first
            // hyphen, the day from the first ten characters, the time from the five after the
            // star. A text like 05/03/2024*12:40-17 would give 17, 05/03/2024 and 12:40. Without a
            // hyphen the whole text is the number; without a star the first five characters are
            // the time.
            const QString& doc = line.documentNumber;
            const qsizetype hyphen = doc.indexOf(QLatin1Char('-'));
            number = hyphen >= 0 ? doc.mid(hyphen + 1) : doc;
            day = doc.left(10);
            const qsizetype star = doc.indexOf(QLatin1Char('*'));
            time = star >= 0 ? doc.mid(star + 1, 5) : doc.left(5);
        } else {
            // Reached by lines known as receipts through their causal alone. They have no receipt
            // number to share, so those of the same day and time come together in one row marked
            // x.
            number = QStringLiteral("x");
            day = line.day.isValid() ? line.day.toString(QStringLiteral("dd/MM/yy")) : QString();
            time = line.time;
        }
        // The separator keeps the parts from running together: without it, time and number could
        // join into the same text for two different receipts.
        const QString key = day + QChar(0x1f) + time + QChar(0x1f) + number;
        row = listedReceipts_.value(key);
        // Remembered under the document as well, so the receipt's next lines find the row without
        // taking the text apart again.
        if (row > 0 && byDocument) receiptOfDocument_.insert(documentKey, row);
    }
    if (row > 0) {
        ListItem& r = receipts.item(row);
        // A line without an amount belongs to the receipt but changes nothing in it.
        if (!line.sale) return;
        ReceiptSum& sum = receiptSums_[size_t(row - 1)];
        sum.summed = true;
        // With exact amounts the sum is kept as a number and written after the pass. Otherwise the
        // cell itself is the sum, read back and rewritten at each line, so that its rounding
        // carries on from line to line.
        if (exactAmounts_) {
            sum.amount += *line.sale;
            return;
        }
        r.Text = amountRegionalText(cellAmount(r.Text) + *line.sale);
        return;
    }
    ListItem& r = receipts.add(line.sale ? amountDisplay(*line.sale) : QString());
    // The count is taken after the row was added and so names the new row. The key must be built
    // exactly as in the look-up above, or the next line would open a second row.
    listedReceipts_.insert(day + QChar(0x1f) + time + QChar(0x1f) + number, receipts.count());
    if (byDocument) receiptOfDocument_.insert(documentKey, receipts.count());
    Currency first;
    if (line.sale) {
        // The sum starts from what the displayed text reads back as, not from the stored amount,
        // so that it agrees with a sum made through the texts. Equal amounts are read back once
        // and remembered by their raw value.
        auto back = amountReadBack_.constFind(line.sale->raw());
        if (back == amountReadBack_.cend()) back = amountReadBack_.insert(line.sale->raw(), cellAmount(r.Text));
        first = *back;
    }
    // One entry per row, added in the same order; skipping it for a row would shift the sums of
    // all rows after it. The flag stays false until a second amount arrives.
    receiptSums_.push_back({first, false});
    r.setSubItems(1, day);
    r.setSubItems(2, time);
    r.setSubItems(3, number);
    r.setSubItems(4, line.documentNumber);
}

// The period comes from the date fields, so during a search it includes the day a closure count
// adds.
void RiepilogoIncassi800x600::CaricaBolle() {
    guard(QStringLiteral("CaricaBolle"), [&] {
        DataDal = MaskDal->date();
        DataAl = MaskAl->date();
    });
    loadOpenDeliveryNotes(*this, ListaBolle->model(), DayRange{DataDal, DataAl}, true);
}

// Works the totals out from the lines of the last search and shows them. It needs unloadLines_,
// the period read and the filter flag left by the steps before it, so it runs after the lists are
// loaded.
void RiepilogoIncassi800x600::CalcolaTotali() {
    guard(QStringLiteral("CalcolaTotali"), [&] {
        ProgressBar1->setMinimum(0);
        // An empty list leaves the old maximum: with minimum and maximum both 0 a QProgressBar
        // shows an endless busy bar instead.
        if (ListaScarico->model().count() > 0) ProgressBar1->setMaximum(ListaScarico->model().count());
        // The average per day counts the days as entered, not the end a closure count moves on.
        const DayRange days = enteredFrom_.isValid() ? DayRange{enteredFrom_, enteredTo_} : DayRange{MaskDal->date(), MaskAl->date()};
        // Held by a shared pointer, so that copies of this callback move the same counter.
        const auto steps = [steps = std::make_shared<ProgressSteps>(ProgressBar1)](int k) { steps->set(k); };
        ListModel& unloads = ListaScarico->model();
        // The takings as the other layout counts them: a delivery note not invoiced has taken
        // nothing, a document's or a room's receipt is among the receipts listed beside the frame.
        const TakingsLookups search = lookupsOfSearch(lookups, wholeReceipts_, businessDays_, DayRange{linesFrom_, linesTo_});
        // When the list makes its rows on demand, the totals run over the lines kept during the
        // load, which spares making a row for each; otherwise they are read from the rows.
        totals = unloads.rowsOnDemand() ? computeTakingsTotalsByLine(unloadLines_, days, search, steps, LineTotals::Takings)
                                        : computeTakingsTotalsByLine(unloads, days, search, steps, LineTotals::Takings);
        // Only for a search without a filter: these notes have no sale line that a product or
        // department condition could be checked against.
        if (!FiltroAttivo) addReceiptNotesOutsideLines();
    });
    showTotals();
}

// A credit or debit note of a till receipt's invoice whose rows stayed with the till's goods has
// no unload line of its own: its money counts from its header, once and with its sign (the
// invoice itself stands for the receipt the till already counted).
void RiepilogoIncassi800x600::addReceiptNotesOutsideLines() {
    // No period read yet, so there are no days to look in.
    if (!linesFrom_.isValid() || !linesTo_.isValid()) return;
    BoundConditions where;
    where.addDays(QStringLiteral("Data_Reg"), DayRange{linesFrom_, linesTo_});
    // Gives the keyword and the word of older rows. First and last fill the two places of the IN
    // list even if both are the same word, and they are bound after the days because the condition
    // on the days comes first in the statement.
    const QStringList exits = storedKeywordForms(QStringLiteral("Fattura"));
    QSqlQuery q = DbPuntoCassa.query(
        QStringLiteral("SELECT TotaleFattura, TotaleImponibile, TipoFat, NumOfferta FROM ListaFatture WHERE ") + where.sql() +
            QStringLiteral(" AND COALESCE(TRIM(DataScontrino), '') <> '' AND NOT EXISTS (SELECT 1 FROM MovimentiScarico m WHERE m.NumDocumento = ListaFatture.Num_Fattura "
                           "AND m.TipoDocumento IN (?, ?))"),
        QVariantList(where.values()) << exits.first() << exits.last());
    Currency total, net;
    while (q.next()) {
        const QString receipt = q.value(3).toString().trimmed();
        // Passed over are rows with a blank or 0 as receipt number and those that stand for the
        // till receipt itself, whose money would otherwise count twice.
        if (receipt.isEmpty() || receipt == QLatin1String("0") || standsForTillReceipt(q.value(2).toString(), receipt)) continue;
        total += invoiceListAmount(q.value(0), q.value(2));
        net += invoiceListAmount(q.value(1), q.value(2));
    }
    if (total == Currency() && net == Currency()) return;
    totals.invoiceTotal += total;
    totals.invoiceNet += net;
    // Worked out again as a difference, so that net and VAT still add up to the total. A note of
    // -12.20 with a net of -10.00 lowers the VAT by 2.20.
    totals.invoiceVat = totals.invoiceTotal - totals.invoiceNet;
    totals.period += total;
}

// Writes the totals already worked out into the labels and the payment list, without reading the
// lists again.
void RiepilogoIncassi800x600::showTotals() {
    const TakingsTotals& t = totals;
    guard(QStringLiteral("CalcolaTotali"), [&] {
        LblTotFatture->setText(amountDisplay(t.invoiceTotal));
        LblTotImp->setText(amountDisplay(t.invoiceNet));
        LblIvaFat->setText(amountDisplay(t.invoiceVat));
        LblTotDDT->setText(amountDisplay(t.ddtTotal));
        LblImponibileDDT->setText(amountDisplay(t.ddtNet));
        LblIvaDDT->setText(amountDisplay(t.ddtVat));
        LblTotScontrini->setText(amountDisplay(t.tillTotal));
        LblTotPeriodo->setText(amountDisplay(t.period));
        LblTotImpScontrini->setText(amountDisplay(t.tillNet));
        LblIvaScontrini->setText(amountDisplay(t.tillVat));
        // Net and VAT of the period join invoices and receipts; the delivery notes not yet
        // invoiced keep to their own frame.
        LblTotImponibile->setText(translatePiece(QStringLiteral("Totale Imponibile: ")) + amountDisplay(t.invoiceNet + t.tillNet));
        LblTotIva->setText(translatePiece(QStringLiteral("Totale Iva: ")) + amountDisplay(t.tillVat + t.invoiceVat));
        LblTotSconto->setText(amountDisplay(t.discounts));
        LblMediaGiorno->setText(
            Traduci(QStringLiteral("Media su %1 Giorni: %2")).arg(QString::number(t.days), amountDisplay(t.perDay)));
        lblTotProdotti->setText(Traduci(QStringLiteral("Totale Articoli: %1     Prezzo Medio: %2"))
                                    .arg(FormattaEuro(regionalNumberText(t.pieces), false), amountDisplay(t.averagePrice)));
    });
    // A year's amounts read whole in the documents' narrow frames: drawn smaller where their room
    // does not hold them, from the hand they were laid out with at each search.
    guard(QStringLiteral("CalcolaTotali"), [&] {
        for (QLabel* l : {LblTotFatture, LblTotImp, LblIvaFat, LblTotDDT, LblImponibileDDT, LblIvaDDT, LblTotScontrini,
                          LblTotImpScontrini, LblIvaScontrini}) {
            // The first call stores the font of the layout, later ones put it back before fitting.
            // Otherwise the font shrunk for a year's amounts would stay small for those of a
            // single day.
            const QVariant laid = l->property("laidOutFont");
            if (laid.isValid()) l->setFont(laid.value<QFont>());
            else l->setProperty("laidOutFont", l->font());
            fitCaption(l);
        }
    });
    guard(QStringLiteral("CalcolaTotali"), [&] {
        ListModel& pay = ListaformePagamento->model();
        pay.clear();
        for (const TakingsTotals::PaymentRow& r : t.paymentRows) pay.add(r.name).setSubItems(1, amountDisplay(r.amount));
        fitAmountColumn(*ListaformePagamento, 2);
        pay.changed();
    });
}

// Empties the conditions and sets both dates to today; the lists and totals of the last search
// stay until the next one. The combos get a blank, which the search trims away, and the closure
// box keeps its tick.
void RiepilogoIncassi800x600::CmdClearRicerca_Click() {
    guard(QStringLiteral("CmdClearRicerca_Click"), [&] {
        for (QComboBox* c : {Descrizione, CmbClienti, Fornitore, CmbCausale, CmbReparti, Genere}) c->setEditText(QStringLiteral(" "));
        TxtCodiceBarre->clear();
        DataDal = DataAl = platform::now().date();
        MaskDal->setDate(DataDal);
        MaskAl->setDate(DataAl);
    });
}

// The window closes only when the shift was changed, and through Uscita_Click, so that the column
// widths are saved. A failure is traced and leaves it open.
void RiepilogoIncassi800x600::CmdStampaTurno_Click() {
    bool changed = false;
    try {
        changed = CambioTurnoPersonale();
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("Ristampa turno"));
    }
    if (changed) Uscita_Click();
}

void RiepilogoIncassi800x600::cmdGrafico_Click() {
    guard(QStringLiteral("cmdGrafico_Click"), [&] {
        showWindowOrFeatureToCome(QStringLiteral("frmGraficoVendite"), QStringLiteral("frmGraficoVendite"), vbModeless);
    });
}

// Both ends move together, so the period keeps its length: 1 to 7 March becomes 2 to 8 March.
// Nothing is searched until the search key is pressed.
void RiepilogoIncassi800x600::ImgDataAvanti_Click() {
    MaskDal->setDate(MaskDal->date().addDays(1));
    MaskAl->setDate(MaskAl->date().addDays(1));
}

void RiepilogoIncassi800x600::ImgDataIndietro_Click() {
    MaskDal->setDate(MaskDal->date().addDays(-1));
    MaskAl->setDate(MaskAl->date().addDays(-1));
}

void RiepilogoIncassi800x600::ImgHelp_Click() {
    guard(QStringLiteral("ImgHelp_Click"), [&] {
        const QString local = platform::localPath(station().programFolder + QStringLiteral("\\Manuale\\RIEPILOGO_VENDITE.pdf"));
        // Without the manual on the disk the key does nothing.
        if (QFileInfo(local).isFile()) openDocument(local);
    });
}

// Runs a key by its number: the index counts from 0 and the cases from 1, so index 7 is case 8,
// the search. The numbers between that have no key here do nothing beyond the key effect.
void RiepilogoIncassi800x600::ClickPulsante(int index) {
    guard(QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    switch (index + 1) {
    case 1: ProdottiVenduti_Click(); break;
    case 3: cmdGrafico_Click(); break;
    case 4: cmdAzzeraStorico_Click(); break;
    case 5: CmdStampaTurno_Click(); break;
    case 8: CmdCerca_Click(); break;
    case 9: CmdClearRicerca_Click(); break;
    case 10: Uscita_Click(); break;
    default: break;
    }
}

// The widths are read from the lists, so they are saved before Unload(). Sections and column
// counts are those used at load.
void RiepilogoIncassi800x600::Uscita_Click() {
    for (const TabList& t : kTabLists)
        guard(QStringLiteral("Uscita_Click"), [&] {
            ListView* v = findChild<ListView*>(QString::fromLatin1(t.list));
            QString section = QString::fromLatin1(t.section);
            ScriviLarghezzaCampiLista(v->model(), qint16(t.columns), section);
        });
    Unload();
}

void RiepilogoIncassi800x600::SSTab1_Click() {
    if (SSTab1->currentIndex() != 2) return;
    showLoading(true);
    paintNow();
    const QDate to = MaskAl->date();
    // Outside a search MaskAl holds the day as entered, so the extra day of a closure count is
    // added here, as CmdCerca_Click does for its own call.
    loadShifts(MaskDal->date(), CkDaUltimaChiusura->isChecked() ? to.addDays(1) : to);
    showLoading(false);
}

// The ranking: the sale lines of the last search by barcode, quantities and amounts summed, the
// largest amount first; each product shows the date and time of its latest line and its name in
// the product table ("No Articolo" for a line of no product there, as a discount).
void RiepilogoIncassi800x600::ProdottiVenduti_Click() {
    setCursor(Qt::WaitCursor);
    guard(QStringLiteral("Prodotti + venduti"), [&] {
        ListModel& best = ListaClassifica->model();
        best.clear();
        ListModel& rows = ListaScarico->model();
        // Day and time are taken at the first line met for a barcode and not changed afterwards,
        // so they depend on the order of the list. Quantity and amount grow with each line.
        struct Sold {
            QString day, time;
            double quantity = 0;
            Currency amount;
        };
        // Keeps the barcodes as they were met. The map alone would give them in the order of their
        // text and lose that order for equal amounts.
        QList<QString> order;
        QMap<QString, Sold> sold;
        const auto add = [&](const QString& code, const QString& day, const QString& time, const QString& quantity, const QString& sale) {
            if (!sold.contains(code)) {
                order << code;
                sold.insert(code, {day, time, 0, Currency()});
            }
            Sold& s = sold[code];
            s.quantity += cellNumber(quantity);
            s.amount += cellAmount(sale);
        };
        // The keys describe the whole last search. Once the quick search has narrowed the list,
        // the counts differ and the rows themselves are read, so the ranking covers what is shown.
        if (rows.rowsOnDemand() && size_t(rows.count()) == unloadListed_.keys().size()) {
            // The rows' cells read a block at a time, without making the rows.
            eachSaleLineSummary(unloadListed_.keys(), [&](const SaleLineSummaryCells& c) {
                add(c.barcode, c.day, c.time, c.quantity, c.sale);
            });
        } else {
            for (int i = 1; i <= rows.count(); ++i) {
                ListItem& row = rows.item(i);
                // A sale cell that holds no number becomes 0 in the list itself, which is why the
                // list is told of a change after the loop.
                if (!isRegionalNumber(row.cell(12))) row.setCell(12, QStringLiteral("0"));
                add(row.cell(25), row.cell(1), row.cell(2), row.cell(7), row.cell(12));
            }
            rows.changed();
        }
        // Products of equal amount stay in the order they were met, as the sort is stable.
        std::stable_sort(order.begin(), order.end(), [&](const QString& a, const QString& b) { return sold[a].amount > sold[b].amount; });
        for (const QString& barcode : order) {
            const Sold& s = sold[barcode];
            const int p = cercacampoprodotti(barcode, 0);
            // A barcode not found leaves the code empty, and the name is then looked up with the
            // empty code.
            QString code = p > 0 ? QString::number(ProdottiRam()[p].Cod) : QString();
            ListItem& it = best.add(s.day);
            it.setSubItems(1, s.time);
            it.setSubItems(2, CercaNomeArticolo(code));
            it.setSubItems(3, regionalNumberText(s.quantity));
            it.setSubItems(4, amountDisplay(s.amount));
        }
        best.changed();
    });
    unsetCursor();
}

// Opens the document behind the selected row. Columns count from 0; a negative kind column means
// that the kind given applies to all rows, a negative date column that no date is passed on.
void RiepilogoIncassi800x600::viewDocument(ListView* v, const QString& kind, int numberColumn, int kindColumn, int dateColumn) {
    const ListModel& m = v->model();
    const int i = m.selectedIndex();
    // Rows count from 1, so 0 means that none is selected.
    if (i == 0) return;
    DocumentViewRequest r;
    guard(m.Name + QStringLiteral("_Click"), [&] {
        const ListItem& row = m.item(i);
        r.number = row.cell(numberColumn);
        r.kind = kindColumn >= 0 ? row.cell(kindColumn) : kind;
        if (dateColumn >= 0) r.date = row.cell(dateColumn);
    });
    guard(m.Name + QStringLiteral("_Click"), [&] { documentViewer().open(r); });
}

void RiepilogoIncassi800x600::ListaBolle_Click() { viewDocument(ListaBolle, QStringLiteral("DDT"), 0, -1, 1); }
void RiepilogoIncassi800x600::ListaFatture_Click() { viewDocument(ListaFatture, parolaChiave(QStringLiteral("Fattura")), 0, -1, -1); }
// This list mixes documents of several kinds, so the kind is read from each row, cell 26, with the
// number in 27 and the day in 1.
void RiepilogoIncassi800x600::ListaScarico_Click() { viewDocument(ListaScarico, QString(), 27, 26, 1); }
void RiepilogoIncassi800x600::LstScontrini_Click() { viewDocument(LstScontrini, Traduci(kReceipt), 3, -1, 1); }

// Sends a typed key to the quick search of one panel. The callback narrows that panel's list by
// the chosen field and reports whether a row matched; a panel without a list reports no match.
void RiepilogoIncassi800x600::TextCerca_KeyPress(int index, int keyAscii) {
    guard(QStringLiteral("TextCerca_KeyPress"), [&] {
        ListView* v = panelList(index);
        typeQuickSearchKey(CmbCampiRicerca.at(index), TextCerca.at(index), keyAscii,
                           [&](int field, const QString& text) { return v && narrowRows(v->model(), field, text); });
    });
}

void RiepilogoIncassi800x600::CmbCampiRicerca_Click(int index) {
    ListView* v = panelList(index);
    if (!v) return;
    // The combo counts its entries from 0 and the list its columns from 1, hence the 1 added.
    guard(QStringLiteral("CmbCampiRicerca_Click"),
          [&] { widenSearchColumn(v->model(), CmbCampiRicerca.at(index)->currentIndex() + 1); });
}

void RiepilogoIncassi800x600::CmdStampaLista_Click(int index) {
    // Looked up before kPrints is read: the null for an unknown number also keeps the index inside
    // that table.
    ListView* v = printList(index);
    if (!v) return;
    showLoading(true);
    paintNow();
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        const ListPrint& p = kPrints[index];
        printTakingsList(v->model(), QStringLiteral("Stampa del:"), QString::fromUtf8(p.title), p.columns, p.total1, p.total2, p.total3);
    });
    showLoading(false);
}

namespace {
// Runs while the program starts, before any window is asked for, and stores a function rather than
// a window: the form is obtained when the registry calls it. kName is defined earlier in this same
// file and is therefore ready by now.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<RiepilogoIncassi800x600>(); });
    return true;
}();
}  // namespace
