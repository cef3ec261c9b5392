// The takings summary window: its controls and layout, load, activation, the search and the
// commands around it, tabs, chart, row clicks, quick-search panels and the exit. The list loaders
// are in takingslists.cpp, the totals in takingstotals.cpp.
#include "reports/takings/riepilogoincassi.h"
#include "core/forms/paintnow.h"
#include "reports/takings/takingsshared.h"

#include "cashdesk/takings/operators.h"
#include "cashdesk/takings/orderhistorylist.h"
#include "cashdesk/takings/takings.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/documentroles.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/namedlistview.h"
#include "core/forms/placeholder.h"
#include "core/forms/receipthistory.h"
#include "core/forms/twips.h"
#include "core/lists/columnmarks.h"
#include "core/lists/listchart.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/startup/captions.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "restaurant/orders/scannedcodes.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"

#include <QApplication>
#include <QScopeGuard>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

using platform::Currency;

// Ties each list to the section its column widths are kept under and to the column count handed
// over with it. Form_Load reads the widths by this table and Uscita_Click writes them back, so an
// entry serves both ways. The first string must equal the name the constructor gives the list,
// because both methods look the list up with findChild instead of using the member.
const TakingsListSection kTakingsListSections[10] = {
    {"ListaFatture", "IncassiFatture", 10},   {"LstScontrini", "IncassiScontrini", 5},
    {"ListaRicevute", "IncassiRicevute", 5},  {"ListaBolle", "IncassiBolle", 9},
    {"ListaScarico", "ProdottiVendutiRiep", 29}, {"ListaReparti", "IncassoReparti", 4},
    {"ListaTurni", "IncassoTurni", 5},        {"ListaformePagamento", "ListaformePagamento", 2},
    {"ListaIvaImporti", "ListaIvaImporti", 5}, {"ListMaxVendite", "MaxVendite", 6},
};

namespace {

// Serves as the window's object name, the form registry key and the module name in the error
// trace, so the three agree as long as they all take it from here.
const QString kName = QStringLiteral("RiepilogoIncassi");
const QString kSalesChart = QStringLiteral("frmGraficoVendite");
const QString kTitle = QStringLiteral("Zi Ruduv Orare");

QLabel* label(QWidget* parent, const char* name, const QString& caption = QString()) {
    return named(new QLabel(caption, parent), name);
}
QPushButton* key(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}
QComboBox* combo(QWidget* parent, const char* name) { return namedCombo(parent, QString::fromLatin1(name), true); }
QDateEdit* datePicker(QWidget* parent, const char* name) { return namedDatePicker(parent, QString::fromLatin1(name)); }

QString setupIni() { return settings::filePath(settings::File::StationSetUp); }

// A list cell read back as a date; nothing when it holds none.
std::optional<QDate> cellDate(const QString& text) {
    // Blank text, text the reader throws on and an invalid date all give nullopt. The exception
    // stops here, so a bad cell costs the caller just the day and not the rest of the request it
    // is building.
    if (text.trimmed().isEmpty()) return std::nullopt;
    try {
        const QDate d = readRegionalDate(text);
        if (d.isValid()) return d;
    } catch (...) {
    }
    return std::nullopt;
}

// What printing one quick-search panel's list needs. The entry is chosen by its index field, not
// by its position in the table. The total columns count from 1 and 0 fills a place with no total:
// for the invoices 5, 8 and 9 are Totale, Imponibile and Tot. Iva.
struct PanelPrint {
    int index;
    const char* title;
    int columns, total1, total2, total3;
};
// These numbers follow the column order of the lists built in the constructor. For the products 8
// is Qtà and 13 is Vendita, the same columns that code working on cells reads as cell(7) and
// cell(12), since cells count from 0. Moving a column means changing both.
constexpr PanelPrint kPanelPrints[] = {
    {0, "Stampa Lista dei Prodotti / Servizi", 29, 8, 13, 0}, {1, "Stampa Lista Fatture", 10, 5, 8, 9},
    {2, "Stampa Lista Ricevute", 4, 4, 0, 0},                 {4, "Stampa Lista Turni", 5, 3, 4, 5},
    {5, "Stampa Lista Reparti", 4, 3, 4, 0},                  {9, "Stampa Lista Bolle da Fatturare", 9, 4, 7, 8},
    {11, "Stampa Lista Prodotti per vendita", 6, 3, 6, 0},    {12, "Stampa Lista Scontrini", 5, 1, 0, 0},
};

}  // namespace

// Builds the controls first, then lays them out, and connects the signals last. layOut reads
// nearly every member, so it can't come earlier. The late connections also matter: QTabWidget
// emits currentChanged when its first page is added, and the tab handlers would otherwise run on a
// half-built window.
RiepilogoIncassi::RiepilogoIncassi()
    : LblLista(this, "LblLista"), FrRicercaVeloce(this, "FrRicercaVeloce"), CmbCampiRicerca(this, "CmbCampiRicerca"), TextCerca(this, "TextCerca"),
      CmdCercaLista(this, "CmdCercaLista"), CmdSelTutti(this, "CmdSelTutti"), CmdStampaLista(this, "CmdStampaLista") {
    setObjectName(kName);
    setCaption(QStringLiteral("Analisi Vendite - Incassi"));
    createSkinArrays();

    FrameRicerca = named(new QGroupBox(QStringLiteral("Sezione di Ricerca"), this), "FrameRicerca");
    QWidget* f = FrameRicerca;
    Label4 = label(f, "Label4", QStringLiteral("Dal"));
    Label5 = label(f, "Label5", QStringLiteral("Al"));
    MaskDal = datePicker(f, "MaskDal");
    MaskAl = datePicker(f, "MaskAl");
    ImgDataIndietro = key(f, "ImgDataIndietro", QStringLiteral("<"));
    ImgDataAvanti = key(f, "ImgDataAvanti", QStringLiteral(">"));
    ImgHelp = key(f, "ImgHelp", QStringLiteral("?"));
    CmdCerca = key(f, "CmdCerca", QStringLiteral("Cerca"));
    CmdClearRicerca = key(f, "CmdClearRicerca", QStringLiteral("Pulisci"));
    Descrizione = combo(f, "Descrizione");
    TxtCodiceBarre = named(new QLineEdit(f), "TxtCodiceBarre");
    Fornitore = combo(f, "Fornitore");
    Genere = combo(f, "Genere");
    CmbReparti = combo(f, "CmbReparti");
    CmbClienti = combo(f, "CmbClienti");
    CmbCausale = combo(f, "CmbCausale");
    CkDaUltimaChiusura = named(new QCheckBox(f), "CkDaUltimaChiusura");
    // The position in this array becomes the label's index property, by which layOut pairs a
    // caption with its input box. The null at 6 keeps that number without a label, so "Causale"
    // stays at 7. All these labels share the name "Label1", which leaves the property as the one
    // thing telling them apart.
    const char* captions[] = {"Prodotto", "Codice a barre", "Fornitore", "Genere", "Reparto", "Clienti", nullptr, "Causale"};
    for (int i = 0; i < 8; ++i)
        if (captions[i]) label(f, "Label1", QString::fromUtf8(captions[i]))->setProperty("index", i);

    SSTab2 = named(new QTabWidget(this), "SSTab2");
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    // Each column is given as caption, alignment and width. Column order is relied on elsewhere by
    // number: the print totals, the chart columns, the row clicks and the best-seller ranking all
    // pick cells by position. A column of width 0 takes no room, but its cell can still be read.
    ListaFatture = namedListView(this, "ListaFatture",
                        {{"Num.Fatt.", 0, 1000}, {"Data", 2, 1000}, {"Ragione Sociale", 1, 2200}, {"Mod.Pagamento", 2, 1150},
                         {"Totale", 0, 1200}, {"Note", 0, 700}, {"N.Bolla", 0, 1440}, {"Imponibile", 0, 1440},
                         {"Tot. Iva", 0, 1440}, {"Ora", 0, 1440}, {"N°Scontrino", 0, 1400}, {"Tipo Doc.", 0, 0}});
    ListaRicevute = namedListView(this, "ListaRicevute", {{"Ricevuta", 0, 1440}, {"Data", 0, 1440}, {"Ora", 0, 1440}, {"Totale", 2, 1440},
                                                 {"cliente", 0, 2000}, {"IdRicevuta", 0, 0}});
    ListaBolle = namedListView(this, "ListaBolle",
                      {{"N.Bolla", 0, 1000}, {"Data", 2, 1000}, {"Ragione Sociale", 0, 2200}, {"Totale", 2, 1150}, {"Note", 0, 1200},
                       {"Num.Fatt.", 0, 1440}, {"Imponibile", 0, 1440}, {"Iva", 0, 1440}, {"Ora", 0, 1440}});
    LstScontrini = namedListView(this, "LstScontrini", {{"Totale", 0, 1440}, {"Data", 0, 1440}, {"Ora", 0, 1440}, {"Numero", 2, 1440},
                                               {"Tipo Doc.", 0, 1440}});
    ListaScarico = namedListView(this, "ListaScarico",
                        {{"Id Movimento", 0, 0},  {"Data", 2, 1000},     {"Ora", 2, 700},          {"Prodotto", 0, 1750},
                         {"Causale", 0, 1000},    {"Cod.Cliente", 1, 0}, {"Conf.", 1, 0},          {"Qtà", 1, 600},
                         {"UM", 2, 500},          {"Imballo", 0, 0},     {"Giacenza", 1, 0},       {"Acquisto", 1, 0},
                         {"Vendita", 1, 1000},    {"Taglia", 0, 0},      {"Colore", 0, 0},         {"Materiale", 0, 0},
                         {"Cliente", 0, 1440},    {"Cod.Fornitore", 0, 0}, {"Cod.Cliente", 0, 1000}, {"Scad.", 0, 1100},
                         {"Matricola", 0, 900},   {"Note", 0, 800},      {"Id Ord.", 0, 800},      {"Stato", 0, 1440},
                         {"Id Magazzino", 0, 0},  {"BarCode", 0, 1440},  {"Tipo Doc.", 0, 1440},   {"Num. Doc.", 0, 1440},
                         {"Data Doc.", 0, 1440}});
    ListaScarico->setFilledAsScrolled(true);  // a year holds a million lines
    ListaReparti = namedListView(this, "ListaReparti", {{"Cod.Reparto", 0, 850}, {"Reparto", 0, 1900}, {"Qta", 1, 1100}, {"Incasso", 1, 1801}});
    // The ID column has width 0 because it is meant for the code: ListaTurni_Click passes it to
    // CaricaVendutoOperatori to say whose sales to load, while the user sees the name in the
    // second column.
    ListaTurni = namedListView(this, "ListaTurni", {{"ID", 0, 0}, {"Responsabile", 0, 1800}, {"Fatturato", 2, 1200}, {"Ore lavorate", 0, 1440},
                                           {"Totale", 0, 1440}});
    ListMaxVendite = namedListView(this, "ListMaxVendite", {{"-", 0, 0}, {"Descrizione", 0, 3000}, {"Qtà", 1, 900}, {"Costo", 1, 0},
                                                   {"-", 1, 0}, {"Totale", 1, 1600}, {"-", 0, 0}});
    // The second ranking: nothing fills it and "Classifica" empties it, so the window gives it no room.
    ListaClassifica.Name = QStringLiteral("ListaClassifica");
    for (const auto& [caption, width, alignment] : {std::tuple{"Data", 1440, 0}, {"Ora", 2500, 0}, {"Articolo", 1440, 0},
                                                     {"Quantità", 1440, 1}, {"Prezzo finale", 1440, 0}})
        ListaClassifica.addColumn(QString::fromUtf8(caption), width, alignment);
    // One tab: the box it goes in, its caption, the title of its frame, its list and the number of
    // its quick-search panel.
    struct Tab {
        QTabWidget* box;
        const char* caption;
        const char* frame;
        ListView* list;
        int panel;
    };
    // The order of the rows is the order of the tabs, and other methods count on it. SSTab2_Click
    // indexes its chart table by tab number, SSTab1_Click treats tab 3 as the ranking, and
    // Form_Load opens the second box on 3, the till receipts. The panel numbers must agree with
    // panelList.
    const Tab tabs[] = {
        {SSTab2, "Fatture", "Lista delle Fatture", ListaFatture, 1},
        {SSTab2, "Ricevute", "Lista delle Ricevute", ListaRicevute, 2},
        {SSTab2, " DDT da Fatturare", "Lista dei DDT ancora da Fatturare", ListaBolle, 9},
        {SSTab2, "Scontrini", "Lista degli Scontrini", LstScontrini, 12},
        {SSTab1, "Prodotti", "Elenco Prodotti Venduti", ListaScarico, 0},
        {SSTab1, "Reparti", "Elenco Vendita per Reparti", ListaReparti, 5},
        {SSTab1, "Operatori", "Elenco Vendite per Turni", ListaTurni, 4},
        {SSTab1, "Max Vendite", "Elenco Vendita per Reparti", ListMaxVendite, 11},
    };
    for (const Tab& t : tabs) {
        auto* page = named(new QGroupBox(QString::fromUtf8(t.frame)), "FrListeInserimento");
        t.box->addTab(page, QString::fromUtf8(t.caption));
        // The lists were created as children of the window and move to their page here. findChild
        // searches the whole tree, so looking them up by name from the window still works
        // afterwards.
        t.list->setParent(page);
        buildPanel(t.panel, page, t.list);
    }
    const std::pair<ListView*, const char*> titles[] = {{ListaTurni, "Elenco Vendita per Turno - Responsabile"},
                                                        {ListaReparti, "Elenco Vendita per Reparti"},
                                                        {ListaScarico, "Elenco Prodotti Venduti"}};
    // The positions in LblLista follow the titles table, and each title joins the page its list
    // already sits on. This must therefore come after the loop that moves the lists.
    for (int i = 0; i < 3; ++i) {
        auto* title = LblLista.place(i, new QLabel(QString::fromUtf8(titles[i].second)));
        title->setParent(titles[i].first->parentWidget());
        title->setAlignment(Qt::AlignCenter);
        title->setWordWrap(true);
    }

    FrFatture = named(new QGroupBox(QStringLiteral("Fatture"), this), "FrFatture");
    LblNumeroFatture = label(FrFatture, "LblNumeroFatture");
    LblTotFatture = label(FrFatture, "LblTotFatture");
    LblTotImp = label(FrFatture, "LblTotImp");
    LblIvaFat = label(FrFatture, "LblIvaFat");
    LblTotFattScontrino = label(FrFatture, "LblTotFattScontrino");
    FrRicevute = named(new QGroupBox(QStringLiteral("Ricevute"), this), "FrRicevute");
    LblNumeroRicevute = label(FrRicevute, "LblNumeroRicevute");
    LblTotRicevute = label(FrRicevute, "LblTotRicevute");
    FrScontrini = named(new QGroupBox(QStringLiteral("Scontrini"), this), "FrScontrini");
    LblNumeroScontrini = label(FrScontrini, "LblNumeroScontrini");
    LblTotScontrini = label(FrScontrini, "LblTotScontrini");
    LblTotImpScontrini = label(FrScontrini, "LblTotImpScontrini");
    LblIvaScontrini = label(FrScontrini, "LblIvaScontrini");
    FrDDT = named(new QGroupBox(QStringLiteral("DDT da Fatturare"), this), "FrDDT");
    LblTotDDT = label(FrDDT, "LblTotDDT");
    LblImponibileDDT = label(FrDDT, "LblImponibileDDT");
    LblIvaDDT = label(FrDDT, "LblIvaDDT");
    // The fixed captions carry the same names in each frame and no member holds them, so layOut
    // finds them by name inside their frame. It asks for just the ones made here: receipts have no
    // taxable caption, and only till receipts and delivery notes have a VAT caption.
    for (QGroupBox* fr : {FrFatture, FrRicevute, FrScontrini, FrDDT}) {
        label(fr, "LblTotale", QStringLiteral("Totale "));
        if (fr != FrRicevute) label(fr, "LblImponibile", QStringLiteral("Tot.Imponibile"));
        if (fr == FrScontrini || fr == FrDDT) label(fr, "LblIva", QStringLiteral("Tot.Iva"));
    }
    FrGrafico = named(new QGroupBox(QStringLiteral("Grafico"), this), "FrGrafico");
    MSChart1 = named(new QChartView(FrGrafico), "MSChart1");
    // Mouse events pass through the chart to the group box behind it, so the chart view itself
    // never reacts to a click or a drag.
    MSChart1->setAttribute(Qt::WA_TransparentForMouseEvents);
    FrTotali1 = named(new QGroupBox(QStringLiteral("Totali"), this), "FrTotali");
    // Both totals frames are named "FrTotali", so the index property tells them apart: 1 for the
    // payment totals shown in the band, 0 for the VAT totals that start hidden.
    FrTotali1->setProperty("index", 1);
    ListaformePagamento = namedListView(FrTotali1, "ListaformePagamento", {{"Tipo Pag.", 0, 4000}, {"Totale", 1, 1100}});
    LblTot = label(FrTotali1, "LblTot", QStringLiteral("Tot. Incasso:"));
    LblTotPeriodo = label(FrTotali1, "LblTotPeriodo");
    LblMediaGiorno = label(FrTotali1, "LblMediaGiorno", QStringLiteral("Media giorno:"));
    lblTotProdotti = label(FrTotali1, "lblTotProdotti");
    LblPrezzoMedio = label(FrTotali1, "LblPrezzoMedio", QStringLiteral("Tot. x prodotti"));
    FrTotali0 = named(new QGroupBox(QStringLiteral("Totali"), this), "FrTotali");
    FrTotali0->setProperty("index", 0);
    ListaIvaImporti = namedListView(FrTotali0, "ListaIvaImporti",
                           {{"-", 0, 0}, {"Totale", 2, 1350}, {"Imponibile", 2, 1350}, {"Iva", 2, 1350}, {"%", 2, 400}});
    LblTotIva = label(FrTotali0, "LblTotIva", QStringLiteral("Tot. Iva:"));
    LblTotImponibile = label(FrTotali0, "LblTotImponibile", QStringLiteral("Tot. Imponibile"));
    LblTotSconto = label(FrTotali0, "LblTotSconto", QStringLiteral("Sconto"));
    FrTotali0->hide();

    FrMovimentiOperatore = named(new QGroupBox(QStringLiteral("Movimenti Operatore"), this), "FrMovimentiOperatore");
    LstVendutoOp = namedListView(FrMovimentiOperatore, "LstVendutoOp", {{"Descrizione", 0, 6000}, {"Quantità", 2, 1500}, {"Totale", 1, 2000}});
    label(FrMovimentiOperatore, "LblTotIncasso", QStringLiteral("Tot. Incasso:"));
    LblTotIncassoOperatore = label(FrMovimentiOperatore, "LblTotIncassoOperatore");
    CmdChiudiOperatore = key(FrMovimentiOperatore, "CmdChiudiOperatore", QStringLiteral("Chiudi"));
    CmdStampaOperatore = key(FrMovimentiOperatore, "CmdStampaOperatore", QStringLiteral("Stampa"));
    FrMovimentiOperatore->hide();

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    // The bar moves dozens of times in a search, each a repaint at once: filled with its own
    // background it is painted alone, not the group box and the list's rows under it again.
    ProgressBar1->setAutoFillBackground(true);
    setTwipsGeometry(label(CaricamentoInCorso, "Label2", QStringLiteral("Attendere!")), 240, 300, 2400, 300);
    setTwipsGeometry(label(CaricamentoInCorso, "Label3", QStringLiteral("Caricamento in corso...")), 2760, 300, 3000, 300);
    setTwipsGeometry(ProgressBar1, 240, 720, 5520, 300);
    CaricamentoInCorso->hide();

    ProdottiVenduti = key(this, "ProdottiVenduti", QStringLiteral("Classifica"));
    cmdGrafico = key(this, "cmdGrafico", QStringLiteral("Grafico"));
    cmdAzzeraStorico = key(this, "cmdAzzeraStorico", QStringLiteral("Elimina"));
    CmdStampaTurno = key(this, "CmdStampaTurno", QStringLiteral("Turno"));
    Uscita = key(this, "Uscita", QStringLiteral("Esci"));

    layOut();

    connect(CmdCerca, &QPushButton::clicked, this, [this] { CmdCerca_Click(); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { CmdClearRicerca_Click(); });
    connect(ImgDataAvanti, &QPushButton::clicked, this, [this] { ImgDataAvanti_Click(); });
    connect(ImgDataIndietro, &QPushButton::clicked, this, [this] { ImgDataIndietro_Click(); });
    // This button has no handler method of its own: the manual is opened straight from the
    // connection, still inside guard and under the name the error would be logged with.
    connect(ImgHelp, &QPushButton::clicked, this, [this] { guard(QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    connect(CkDaUltimaChiusura, &QCheckBox::clicked, this, [this] { CkDaUltimaChiusura_Click(); });
    connect(CmdChiudiOperatore, &QPushButton::clicked, this, [this] { CmdChiudiOperatore_Click(); });
    connect(CmdStampaOperatore, &QPushButton::clicked, this, [this] { CmdStampaOperatore_Click(); });
    connect(ProdottiVenduti, &QPushButton::clicked, this, [this] { ProdottiVenduti_Click(); });
    connect(cmdGrafico, &QPushButton::clicked, this, [this] { cmdGrafico_Click(); });
    connect(cmdAzzeraStorico, &QPushButton::clicked, this, [this] { cmdAzzeraStorico_Click(); });
    connect(CmdStampaTurno, &QPushButton::clicked, this, [this] { CmdStampaTurno_Click(); });
    connect(Uscita, &QPushButton::clicked, this, [this] { Uscita_Click(); });
    // No loaded check is needed here as it is for the other box: SSTab1_Click acts on tabs 2 and 3
    // alone, and Form_Load selects tab 0.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) {
        // Form_Load itself selects a tab, and drawing a chart before the window is loaded would
        // chart lists not yet filled. CmdCerca_Click calls SSTab2_Click once the lists are in, so
        // the chart is drawn then.
        if (isLoaded()) SSTab2_Click();
    });
    // The row number sent with the click is dropped. The handlers ask the list's model for its
    // selected row instead, and do nothing when there is none.
    connect(ListaFatture, &ListView::ItemClick, this, [this](int) { ListaFatture_Click(); });
    connect(ListaRicevute, &ListView::ItemClick, this, [this](int) { ListaRicevute_Click(); });
    connect(LstScontrini, &ListView::ItemClick, this, [this](int) { LstScontrini_Click(); });
    connect(ListaBolle, &ListView::ItemClick, this, [this](int) { ListaBolle_Click(); });
    connect(ListaTurni, &ListView::ItemClick, this, [this](int) { ListaTurni_Click(); });
}

// Makes the quick-search controls of one list and files them under the same index in their control
// arrays. That shared number is what lets one handler serve all the panels: the connections
// capture it by value, and panelList turns it back into the list.
void RiepilogoIncassi::buildPanel(int index, QWidget* page, ListView* list) {
    auto* frame = FrRicercaVeloce.place(index, new QGroupBox);
    frame->setParent(page);
    auto* c = CmbCampiRicerca.place(index, new QComboBox);
    c->setParent(frame);
    auto* t = TextCerca.place(index, new QLineEdit);
    t->setParent(frame);
    auto* s = CmdCercaLista.place(index, new QPushButton(QStringLiteral("Cerca")));
    s->setParent(frame);
    auto* a = CmdSelTutti.place(index, new QPushButton(QStringLiteral("Seleziona")));
    a->setParent(frame);
    auto* p = CmdStampaLista.place(index, new QPushButton(QStringLiteral("Stampa")));
    p->setParent(frame);
    pictureQuickSearchKeys(s, a, p);
    // Qt runs the slots of a signal in the order they were connected, so TextCerca_Change sees new
    // text before anything connectListSearch attaches to the same signal. Swapping the two calls
    // would swap that order.
    connect(t, &QLineEdit::textChanged, this, [this, index] { TextCerca_Change(index); });
    connectListSearch(c, t, nullptr, list->model());
    connect(s, &QPushButton::clicked, this, [this, index] { CmdCercaLista_Click(index); });
    connect(p, &QPushButton::clicked, this, [this, index] { CmdStampaLista_Click(index); });
    // The activated signal comes from a choice made by the user, not from code that fills the box
    // or sets its index. Filling the combos in Form_Load therefore widens no column.
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, index](int) { CmbCampiRicerca_Click(index); });
    // The select key stays hidden and has no click handler here, but it must exist: its picture is
    // set above and Form_Load hands it to CaricaComboListe with the rest of the panel.
    a->hide();
}

// The inverse of the panel numbers in the constructor's tab table. The numbers have gaps, so 3, 6,
// 7, 8, 10 and anything above 12 give nullptr. The combo, search and text handlers test for that,
// while layOut and Form_Load use the result directly and so may pass only numbers listed here.
ListView* RiepilogoIncassi::panelList(int index) const {
    switch (index) {
    case 0: return ListaScarico;
    case 1: return ListaFatture;
    case 2: return ListaRicevute;
    case 4: return ListaTurni;
    case 5: return ListaReparti;
    case 9: return ListaBolle;
    case 11: return ListMaxVendite;
    case 12: return LstScontrini;
    default: return nullptr;
    }
}

// Twips on the 1024x768 screen (15360 x 11520): the search section across the top, the two tab
// boxes side by side, the totals band below them and the keys along the bottom.
void RiepilogoIncassi::layOut() {
    constexpr int W = 15360, H = 11520, m = 60, rowH = 480, keyH = 600;
    setClientTwips(this, W, H);
    // Search section: four rows.
    const int fw = W - 2 * m;
    setTwipsGeometry(FrameRicerca, m, 0, fw, 4 * (rowH + 60) + 300);
    // Top of a row inside the search frame: 240, 780, 1320 and 1860 for rows 0 to 3. The last row
    // ends at 1860 + 480 = 2340, inside the frame's height of 4 * 540 + 300 = 2460.
    auto row = [](int r) { return 240 + r * (rowH + 60); };
    setTwipsGeometry(Label4, 120, row(0) + 90, 450, 300);
    setTwipsGeometry(ImgDataIndietro, 600, row(0), 600, rowH);
    setTwipsGeometry(MaskDal, 1260, row(0), 1900, rowH);
    setTwipsGeometry(ImgDataAvanti, 3220, row(0), 600, rowH);
    setTwipsGeometry(Label5, 3960, row(0) + 90, 400, 300);
    setTwipsGeometry(MaskAl, 4400, row(0), 1900, rowH);
    setTwipsGeometry(CmdCerca, 6600, row(0), 1600, rowH);
    setTwipsGeometry(CmdClearRicerca, 8300, row(0), 1600, rowH);
    setTwipsGeometry(ImgHelp, fw - 120 - 600, row(0), 600, rowH);
    // Places a caption and its box as a pair: label is the caption's index property from the
    // constructor, r the row, x the left edge, and the box begins where labelW ends.
    struct Field {
        int label;
        QWidget* box;
        int r, x, labelW, boxW;
    };
    const Field fields[] = {
        {0, Descrizione, 1, 120, 1100, 3300},   {1, TxtCodiceBarre, 1, 4640, 1650, 2400},
        {2, Fornitore, 1, 8800, 1100, 2300},    {3, Genere, 2, 120, 1100, 3300},
        {4, CmbReparti, 2, 4640, 1650, 2400},   {7, CmbCausale, 2, 8800, 1100, 2300},
        {5, CmbClienti, 3, 120, 1100, 3300},
    };
    for (QLabel* l : FrameRicerca->findChildren<QLabel*>(QStringLiteral("Label1"), Qt::FindDirectChildrenOnly)) {
        const int idx = l->property("index").toInt();
        for (const Field& fd : fields)
            if (fd.label == idx) {
                setTwipsGeometry(l, fd.x, row(fd.r) + 90, fd.labelW - 60, 300);
                setTwipsGeometry(fd.box, fd.x + fd.labelW, row(fd.r), fd.boxW, rowH);
            }
    }
    setTwipsGeometry(CkDaUltimaChiusura, 4640, row(3), fw - 4640 - 120, rowH);

    // Tab boxes.
    const int tabTop = twipsGeometry(FrameRicerca).height + m;
    // The heights are worked out from both ends and the tab boxes take what is left. The keys
    // start at 11520 - 60 - 600 = 10860, the band at 10860 - 60 - 3000 = 7800, and with the tabs
    // starting at 2520 they get 7800 - 60 - 2520 = 5220. A taller band or search frame shortens
    // the lists.
    const int keysTop = H - m - keyH;
    const int bandH = 3000;
    const int bandTop = keysTop - m - bandH;
    const int tabH = bandTop - m - tabTop;
    // Three margins are taken off before halving: left, middle and right. That gives 7590 for each
    // box, so the second runs from 7710 to 15300 and leaves the right margin of 60.
    const int half = (W - 3 * m) / 2;
    setTwipsGeometry(SSTab2, m, tabTop, half, tabH);
    setTwipsGeometry(SSTab1, 2 * m + half, tabTop, half, tabH);
    const int pageW = half - 120, pageH = tabH - 480;
    for (QTabWidget* box : {SSTab1, SSTab2})
        for (int i = 0; i < box->count(); ++i) setTwipsGeometry(box->widget(i), 0, 0, pageW, pageH);
    for (int index : kTakingsPanels) {
        setTwipsGeometry(FrRicercaVeloce.at(index), 120, 240, 4640, 550);
        setTwipsGeometry(panelList(index), 120, 240 + 550 + m, pageW - 300, pageH - 240 - 550 - m - 360);
    }
    // The lists' titles beside their quick-search panels.
    for (int i = 0; i < 3; ++i) setTwipsGeometry(LblLista.at(i), 120 + 4640 + m, 240, pageW - 300 - 4640 - m, 550);

    // Totals band.
    int x = m;
    // Puts a frame at the running position x and moves x past it, so the order of the calls is the
    // order on the screen. The fixed widths bring x to 9500 for the chart and 12260 for the last
    // frame, which takes the remaining 15360 - 12260 - 60 = 3040.
    auto place = [&](QWidget* w, int width) {
        setTwipsGeometry(w, x, bandTop, width, bandH);
        x += width + m;
    };
    place(FrFatture, 2500);
    place(FrRicevute, 2000);
    place(FrScontrini, 2400);
    place(FrDDT, 2300);
    const int chartX = x;
    place(FrGrafico, 2700);
    place(FrTotali1, W - x - m);
    // The VAT totals lie in exactly the chart's place, which is why the constructor hides them:
    // the two frames are alternatives, not neighbours.
    setTwipsGeometry(FrTotali0, chartX, bandTop, 2700, bandH);
    setTwipsGeometry(MSChart1, 60, 240, 2700 - 120, bandH - 300);
    // Stacks labels one under another in the order given, 330 apart from 270 down. The longest
    // stack has seven lines: the last starts at 270 + 6 * 330 = 2250 and ends at 2550, inside the
    // band's 3000. A null entry is not allowed for.
    auto lines = [](QGroupBox* fr, std::initializer_list<QWidget*> ws) {
        const int w = twipsGeometry(fr).width - 240;
        int top = 270;
        for (QWidget* l : ws) {
            setTwipsGeometry(l, 120, top, w, 300);
            top += 330;
        }
    };
    auto fixed = [](QGroupBox* fr, const char* name) { return fr->findChild<QLabel*>(QString::fromLatin1(name)); };
    lines(FrFatture, {LblNumeroFatture, fixed(FrFatture, "LblTotale"), LblTotFatture, fixed(FrFatture, "LblImponibile"), LblTotImp,
                      LblIvaFat, LblTotFattScontrino});
    lines(FrRicevute, {LblNumeroRicevute, fixed(FrRicevute, "LblTotale"), LblTotRicevute});
    lines(FrScontrini, {LblNumeroScontrini, fixed(FrScontrini, "LblTotale"), LblTotScontrini, fixed(FrScontrini, "LblImponibile"),
                        LblTotImpScontrini, fixed(FrScontrini, "LblIva"), LblIvaScontrini});
    lines(FrDDT, {fixed(FrDDT, "LblTotale"), LblTotDDT, fixed(FrDDT, "LblImponibile"), LblImponibileDDT, fixed(FrDDT, "LblIva"),
                  LblIvaDDT});
    const int tw = twipsGeometry(FrTotali1).width;
    setTwipsGeometry(ListaformePagamento, 120, 270, tw - 240, bandH - 270 - 4 * 330 - 60);
    // The four text lines are measured up from the bottom of the frame: 3000 - 1320 - 30 = 1650.
    // The payment list above ends at 270 + 1350 = 1620, so adding a line means changing the factor
    // 4 both here and in the list's height.
    int top = bandH - 4 * 330 - 30;
    // The caption as wide as its text, so a year's takings in the tens of millions are read whole.
    setTwipsGeometry(LblTot, 120, top, 1200, 300);
    setTwipsGeometry(LblTotPeriodo, 1320, top, tw - 1440, 300);
    for (QLabel* l : {LblMediaGiorno, lblTotProdotti, LblPrezzoMedio}) {
        top += 330;
        setTwipsGeometry(l, 120, top, tw - 240, 300);
    }
    setTwipsGeometry(ListaIvaImporti, 120, 270, 2460, bandH - 270 - 3 * 330 - 60);
    top = bandH - 3 * 330 - 30;
    for (QLabel* l : {LblTotIva, LblTotImponibile, LblTotSconto}) {
        setTwipsGeometry(l, 120, top, 2460, 300);
        top += 330;
    }

    // Keys.
    int kx = m;
    for (QPushButton* b : {ProdottiVenduti, cmdGrafico, cmdAzzeraStorico, CmdStampaTurno}) {
        setTwipsGeometry(b, kx, keysTop, 1800, keyH);
        kx += 1800 + m;
    }
    setTwipsGeometry(Uscita, W - m - 1800, keysTop, 1800, keyH);

    // Operator panel (where the window puts it) and the loading panel.
    setTwipsGeometry(FrMovimentiOperatore, 960, 2640, 12615, 5535);
    setTwipsGeometry(LstVendutoOp, 120, 300, 12615 - 240, 5535 - 300 - 840);
    setTwipsGeometry(FrMovimentiOperatore->findChild<QLabel*>(QStringLiteral("LblTotIncasso")), 120, 5535 - 660, 1500, 300);
    setTwipsGeometry(LblTotIncassoOperatore, 1680, 5535 - 660, 3000, 300);
    setTwipsGeometry(CmdStampaOperatore, 12615 - 2 * 1600 - 240, 5535 - 720, 1600, 600);
    setTwipsGeometry(CmdChiudiOperatore, 12615 - 1600 - 120, 5535 - 720, 1600, 600);
    setTwipsGeometry(CaricamentoInCorso, (W - 6000) / 2, (H - 1300) / 2, 6000, 1300);

    // The designed columns in proportion, narrowed to the list's width so a finger reaches each
    // (the widths a user drags are kept in Liste.ini as before).
    for (ListView* v : {ListaformePagamento, ListaIvaImporti, LstVendutoOp}) {
        // Widths are reduced only when the columns exceed the room. The payment list has 4000 +
        // 1100 = 5100 for about 2400, so its columns become about 1882 and 517. The operator's
        // list needs 9500 of nearly 12000 and is left as designed. Form_Load reads the stored
        // widths later, so those have the last word.
        ListModel& lm = v->model();
        const int room = twipsGeometry(v).width - 400;
        int sum = 0;
        for (int k = 1; k <= lm.columnCount(); ++k) sum += lm.column(k).Width;
        // The test for zero guards the division below: if a very narrow list made room negative, a
        // sum of 0 would pass the first comparison.
        if (sum <= room || sum == 0) continue;
        // Multiplying before dividing matters: in whole numbers the quotient room / sum would be 0
        // here, as room is the smaller of the two.
        for (int k = 1; k <= lm.columnCount(); ++k) lm.column(k).Width = lm.column(k).Width * room / sum;
        lm.changed();
    }
}

// Prepares the window without searching; the first activation does that. Each part goes to guard
// as a step of its own, so a setting that can't be read or a combo that can't be filled does not
// take the remaining steps with it.
void RiepilogoIncassi::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    auto step = [&](const std::function<void()>& f) { guard(proc, f); };
    step([&] { firstActivation_ = true; });
    // The till receipt totals are shown only when the fiscal device's name is "FISCALE", in any
    // mix of case. The tab with the receipt list is not affected.
    step([&] { FrScontrini->setVisible(fiscalDevice().NameHD.toUpper() == QLatin1String("FISCALE")); });
    // The starting values are passed as the defaults of the reads below, and they also stand if
    // the reading step fails, so the caption always has a day and a time to show.
    QString day = QStringLiteral("01/01/2011"), time = QStringLiteral("00:00");
    step([&] {
        day = LeggiIni(setupIni(), QStringLiteral("RegCassa"), QStringLiteral("DataUltimaChiusura"), day);
        time = LeggiIni(setupIni(), QStringLiteral("RegCassa"), QStringLiteral("OraUltimaChiusura"), time);
    });
    step([&] {
        // The closure's day and time as stored, in the station's words.
        CkDaUltimaChiusura->setText(
            Traduci(QStringLiteral("Vedi chiusura fiscale dopo Mezzanotte.   (ultima chiusura: %1 alle ore %2)")).arg(day, time));
    });
    step([&] {
        for (int i = 0; i < 4; ++i) {
            SSTab2->setTabText(i, Traduci(SSTab2->tabText(i)));
            SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
        }
    });
    step([&] {
        SSTab1->setCurrentIndex(0);
        SSTab2->setCurrentIndex(3);
    });
    // The box shows the period the shared takings routines count (they read the stored value), so
    // the lists and the totals of one window never follow two periods.
    step([&] {
        // A missing entry counts as "Falso". The comparison ignores case and must match the words
        // CkDaUltimaChiusura_Click writes. setChecked does not emit clicked, so showing the stored
        // value does not write it back.
        const bool stored = LeggiIni(setupIni(), QStringLiteral("RegCassa"), QStringLiteral("ReportDaUltimaChiusura"),
                                     QStringLiteral("Falso"))
                                .toUpper() == QLatin1String("VERO");
        CkDaUltimaChiusura->setChecked(stored);
    });
    step([&] {
        const QDate today = platform::now().date();
        // The members and the pickers start on the same day. Later they can differ, since the
        // arrows and the user change only the pickers; setPeriodFromPickers brings them together
        // when a search starts.
        DataDal = DataAl = today;
        MaskDal->setDate(today);
        MaskAl->setDate(today);
    });
    step([&] { LeggiFileSaldi(10, *this); });
    step([&] {
        // The second argument matches the key's case number in ClickPulsante: 1, 3, 4, 5 and 10. A
        // key that gets another number here needs the same one there.
        DisegnaTasto(ProdottiVenduti, 1, QStringLiteral("Verde"), 3, this, 0);
        DisegnaTasto(cmdGrafico, 3, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdAzzeraStorico, 4, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(CmdStampaTurno, 5, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(Uscita, 10, QStringLiteral("Grigio"), 1, this, 0);
    });
    const InterfaceSettings& s = interfaceSettings();
    const auto c = [](qint32 v) { return static_cast<WinColor>(v); };
    step([&] {
        setBackColor(this, c(s.Sfondo1));
        for (QLabel* l : {LblMediaGiorno, LblTotSconto}) setBackColor(l, c(s.Sfondo1));
        for (QGroupBox* fr : {FrFatture, FrScontrini, FrDDT, FrMovimentiOperatore, FrGrafico, FrRicevute, FrTotali1, FrameRicerca, FrTotali0}) {
            setBackColor(fr, c(s.Sfondo2));
            setForeColor(fr, c(s.ListTitleColor2));
        }
        setBackColor(CkDaUltimaChiusura, c(s.Sfondo2));
        setForeColor(CkDaUltimaChiusura, c(s.ListTitleColor2));
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        for (ListView* v : {ListaFatture, LstScontrini, ListaRicevute, ListMaxVendite, ListaBolle, ListaScarico}) {
            setBackColor(v, c(s.ListBackColor1));
            setForeColor(v, c(s.ListForeColor1));
        }
        for (ListView* v : {ListaReparti, ListaTurni}) {
            setBackColor(v, c(s.ListBackColor2));
            setForeColor(v, c(s.ListForeColor2));
        }
        setBackColor(ListaformePagamento, c(s.Sfondo2));
        setForeColor(ListaformePagamento, c(s.ListTitleColor2));
        for (QLabel* l : {LblTot, LblTotPeriodo}) setBackColor(l, c(s.Sfondo2));
        for (QLabel* l : {LblTot, LblTotPeriodo, LblMediaGiorno, LblTotSconto, lblTotProdotti}) setForeColor(l, c(s.ListTitleColor2));
        for (int i = 0; i < 3; ++i) {
            setBackColor(LblLista.at(i), c(s.Sfondo1));
            setForeColor(LblLista.at(i), c(s.ListTitleColor1));
        }
        for (QLabel* l : FrameRicerca->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) setForeColor(l, c(s.ListTitleColor2));
    });
    for (const TakingsListSection& sec : kTakingsListSections)
        step([&] {
            // The constructor has already set the designed widths, and layOut has narrowed some of
            // them, so reading the stored ones belongs here, after both.
            ListView* v = findChild<ListView*>(QString::fromLatin1(sec.list));
            QString section = QString::fromLatin1(sec.section);
            LeggiLarghezzaCampiLista(v->model(), qint16(sec.columns), section, v->model());
        });
    struct PanelDef {
        // The numbers for filling one panel: its index, how many columns its list has to offer,
        // and one column counted from 1. Panel 0 gives 4, which is Prodotto, and panel 4 gives 2,
        // which is Responsabile.
        int index, columns, column;
    };
    for (const PanelDef& p : {PanelDef{1, 10, 3}, PanelDef{2, 5, 5}, PanelDef{12, 5, 5}, PanelDef{9, 9, 3}, PanelDef{4, 5, 2},
                              PanelDef{5, 4, 2}, PanelDef{0, 29, 4}, PanelDef{11, 6, 2}})
        step([&] {
            // CaricaComboListe takes the single column before the column count, the reverse of the
            // order in PanelDef. Both are plain numbers, so the compiler would not notice a swap.
            CaricaComboListe(CmbCampiRicerca.at(p.index), panelList(p.index)->model(), qint16(p.column), qint16(p.columns), 0,
                             FrRicercaVeloce.at(p.index), TextCerca.at(p.index), CmdCercaLista.at(p.index), false,
                             CmdSelTutti.at(p.index), true, CmdStampaLista.at(p.index));
            // Height and position are set again after the call above, with the same left and top
            // that layOut gave the panel.
            setTwipsHeight(CmbCampiRicerca.at(p.index), 315);
            setTwipsLeft(FrRicercaVeloce.at(p.index), 120);
            setTwipsTop(FrRicercaVeloce.at(p.index), 240);
        });
    step([&] { CaricaCboGeneri(); });
    step([&] { CaricaFornitori(); });
    step([&] { CaricaClienti(); });
    step([&] { CaricaProdotti(); });
    step([&] { CaricaCmbCausale(); });
    step([&] { CaricaCmbReparti(); });
    step([&] {
        // The sort states are cleared before the two starting ones are set, since the reverse
        // order would wipe them. Entry 0 is left alone because the columns count from 1.
        for (int k = 1; k < kMaxSortColumns; ++k) VetStatoColonne[k] = 0;
        VetStatoColonne[2] = 1;
        VetStatoColonne[5] = 3;
        SetColLista(ListaTurni->model(), 1, 5, 0);
    });
}

// Runs each time the window comes to the front, but searches only the first time after a load. The
// size check is done on each activation.
void RiepilogoIncassi::Form_Activate() {
    guard(QStringLiteral("Form_activate"), [&] { CheckDimensioniForm(this); });
    if (!firstActivation_) return;
    // The flag is cleared before the search, not after it. The search can show a message box or
    // repaint, and an activation arriving in the meantime must not start a second one.
    firstActivation_ = false;
    CmdCerca_Click();
}

// Stores the choice at once, because the shared takings routines read it from the file and not
// from the box. The lists on screen stay as they are until the next search.
void RiepilogoIncassi::CkDaUltimaChiusura_Click() {
    guard(QStringLiteral("CkDaUltimaChiusura_Click"), [&] {
        QString value = CkDaUltimaChiusura->isChecked() ? QStringLiteral("Vero") : QStringLiteral("Falso");
        ScriviIni(setupIni(), QStringLiteral("RegCassa"), QStringLiteral("ReportDaUltimaChiusura"), value);
    });
}

void RiepilogoIncassi::showLoading(bool shown) {
    CaricamentoInCorso->setVisible(shown);
    // The panel lies over the tab boxes, so it has to come to the front of its siblings whenever
    // it is shown.
    if (shown) CaricamentoInCorso->raise();
}

void RiepilogoIncassi::setPeriodFromPickers() {
    DataDal = MaskDal->date();
    DataAl = MaskAl->date();
}

// Checks the period, then fills all the lists, the totals and the chart. The order counts: the
// filter and the period members come before the loads, the totals after all the lists, and the
// chart last. Each load is a step of its own, so one that fails leaves the others to run.
void RiepilogoIncassi::CmdCerca_Click() {
    const QString proc = QStringLiteral("CmdCerca_Click");
    auto step = [&](const std::function<void()>& f) { guard(proc, f); };
    const QDate today = platform::now().date();
    const QDate from = MaskDal->date(), to = MaskAl->date();
    // With an invalid date both pickers go back to today and the user must press again. With the
    // dates reversed they are left as typed, so only one needs correcting. Equal dates pass and
    // mean a single day. Either refusal returns before anything on screen or in the members has
    // changed.
    if (!from.isValid() || !to.isValid()) {
        NewMsgBox(QStringLiteral("Data non Valida!"), 48, kTitle);
        MaskDal->setDate(today);
        MaskAl->setDate(today);
        MaskDal->setFocus();
        return;
    }
    if (to < from) {
        NewMsgBox(QStringLiteral("Data Inizio Ricerca PIU' RECENTE di quella di Fine Ricerca!Operazione non Valida"), 48, kTitle);
        MaskDal->setFocus();
        return;
    }
    ++searches_;
    // A description that names no product matches no movement.
    step([&] {
        FiltroScarico = saleLineConditions(TxtCodiceBarre, Descrizione->currentText(), CmbCausale->currentText(),
                                           Fornitore->currentText(), CmbClienti->currentText(), true);
    });
    step([&] {
        // When the search is started without the window showing, there is no panel to raise and no
        // box to give the focus to.
        if (!isVisible()) return;
        showLoading(true);
        TxtCodiceBarre->setFocus();
        // The loads that follow keep this thread busy, so without an immediate repaint the panel
        // would not appear until the work it announces was over.
        paintNow();
    });
    // The till receipts and the operators' sums are read on connections of their own, each a walk
    // over a table of the whole period, while this thread makes the unload list (whose lines are
    // read on the other core meanwhile): started after it, the operators' year was still being
    // summed when their list was made.
    std::future<OperatorsRead> operators;
    // Both futures are declared outside the steps because they are filled in one step and used in
    // later ones. If starting a read fails, its future simply stays invalid.
    std::future<ListedTillReceipts> receipts;
    step([&] {
        // This has to come before startOperatorsRead, which is given no dates, unlike
        // tillReceiptsApart, which receives the period as arguments.
        setPeriodFromPickers();  // the period the lists after the unload list read
        receipts = tillReceiptsApart(from, to);
        operators = startOperatorsRead();
    });
    // The lists in their order: the unload list, the operators, the till's receipts, the receipts,
    // the invoices, the delivery notes.
    step([&] { CaricaMovimentiScarico(from, to); });
    step([&] {
        // An invalid future means the separate read never started; the operators are then loaded
        // here directly, so the list is filled either way.
        if (operators.valid()) CaricaListaOperatori(operators);
        else CaricaListaOperatori();
    });
    // The receipts are kept as values besides being listed, so that SSTab2_Click can chart them
    // without reading the texts of the rows back.
    step([&] { tillReceipts_ = loadLISTA(from, to, LstScontrini->model(), ProgressBar1, &receipts); });
    step([&] { Caricaricevute(); });
    step([&] { CaricaFatture(); });
    step([&] { CaricaBolle(); });
    step([&] { CalcolaTotali(); });
    step([&] { SSTab2_Click(); });
    // Runs as a last step of its own, so the panel is taken away even after a failed load. The
    // pickers are set back to the dates read at the start, which are the ones the lists were
    // loaded for.
    step([&] {
        MaskDal->setDate(from);
        MaskAl->setDate(to);
        showLoading(false);
    });
}

// Resets the search fields and puts the period on today without searching, so the lists keep
// showing the previous result. The combos get a single space, not an empty text, and the box for
// the last closure is left as it is.
void RiepilogoIncassi::CmdClearRicerca_Click() {
    guard(QStringLiteral("CmdClearRicerca_Click"), [&] {
        for (QComboBox* c : {Descrizione, CmbClienti, Fornitore, CmbCausale, CmbReparti, Genere}) c->setEditText(QStringLiteral(" "));
        TxtCodiceBarre->clear();
        DataDal = DataAl = platform::now().date();
        MaskDal->setDate(DataDal);
        MaskAl->setDate(DataAl);
    });
}

void RiepilogoIncassi::CmdChiudiOperatore_Click() { FrMovimentiOperatore->hide(); }

void RiepilogoIncassi::CmdStampaOperatore_Click() {
    guard(QStringLiteral("CmdStampaOperatore_Click"), [&] {
        QString subtitle = translatePiece(QStringLiteral("Stampa dal ")) + regionalShortDate(MaskDal->date()) +
                           translatePiece(QStringLiteral(" Al ")) +
                           regionalShortDate(MaskAl->date());
        // The panel's title carries the operator's name, put there by ListaTurni_Click, so the
        // printed heading names the operator whose rows are listed.
        QString title = FrMovimentiOperatore->title();
        FrMovimentiOperatore->hide();
        qint32 customer = 0;
        StampaLista(LstVendutoOp->model(), subtitle, title, 3, 3, 0, 0, QString(), customer);
    });
}

// Closes the window only when the shift really changed. If the call throws, the error is traced,
// changed stays false and the window remains open.
void RiepilogoIncassi::CmdStampaTurno_Click() {
    bool changed = false;
    try {
        changed = CambioTurnoPersonale();
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("Ristampa turno"));
    }
    if (changed) Uscita_Click();
}

void RiepilogoIncassi::cmdGrafico_Click() {
    guard(QStringLiteral("cmdGrafico_Click"), [&] { showWindowOrFeatureToCome(kSalesChart, kSalesChart, vbModal); });
}

// Both ends move together, so the period keeps its length: from 1 to 7 it becomes 2 to 8. Nothing
// is loaded until the user searches.
void RiepilogoIncassi::ImgDataAvanti_Click() {
    MaskDal->setDate(MaskDal->date().addDays(1));
    MaskAl->setDate(MaskAl->date().addDays(1));
}

void RiepilogoIncassi::ImgDataIndietro_Click() {
    MaskDal->setDate(MaskDal->date().addDays(-1));
    MaskAl->setDate(MaskAl->date().addDays(-1));
}

// The index counts from 0 and the cases from 1, so index 0 is "Classifica" and index 9 the exit.
// Numbers 2, 6 and 7 have no command: they get the key effect and nothing more.
void RiepilogoIncassi::ClickPulsante(int index) {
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

void RiepilogoIncassi::Uscita_Click() {
    // The widths are saved while the lists still exist, before Unload. Each list has its own
    // guard, so one that can't be saved keeps neither the other lists from being saved nor the
    // window from closing. The exit after a shift change comes through here too.
    for (const TakingsListSection& sec : kTakingsListSections)
        guard(QStringLiteral("Uscita_Click"), [&] {
            ListView* v = findChild<ListView*>(QString::fromLatin1(sec.list));
            QString section = QString::fromLatin1(sec.section);
            ScriviLarghezzaCampiLista(v->model(), qint16(sec.columns), section);
        });
    Unload();
}

// Tab 3 builds the best-seller ranking each time it is opened, from the rows the sales list holds
// at that moment. It therefore needs no query of its own and follows the filter of the last
// search.
void RiepilogoIncassi::SSTab1_Click() {
    const int tab = SSTab1->currentIndex();
    if (tab == 2) {
        showLoading(true);
        paintNow();
        showLoading(false);
    } else if (tab == 3) {
        showLoading(true);
        paintNow();
        guard(QStringLiteral("SSTab1_Click"), [&] {
            ListModel& best = ListMaxVendite->model();
            const ListModel& unloads = ListaScarico->model();
            // The short way is taken only if the list makes its rows on demand and unloadListed_
            // has as many keys as the list has rows. If the counts differ, the kept data can't
            // stand for the list, and the rows themselves are read below.
            if (unloads.rowsOnDemand() && size_t(unloads.count()) == unloadListed_.keys().size()) {
                // The rows as the list would make them, merged without making them: a year's
                // million rows are never made or held at once.
                std::vector<ListItem> rows;
                for (const QStringList& r : bestSellerRows(unloadListed_)) {
                    ListItem& it = rows.emplace_back();
                    // Each row must bring at least seven cells, one for each column of
                    // ListMaxVendite, including those of width 0.
                    for (int k = 0; k <= 6; ++k) it.setCell(k, r[k]);
                }
                best.setItems(std::move(rows));
                // This leaves only the lambda, so the loading panel is still hidden at the end of
                // the branch.
                return;
            }
            // Filled in one go (one change notice), then merged by description.
            std::vector<ListItem> rows(static_cast<size_t>(unloads.count()));
            // Model rows count from 1 and the vector from 0, hence i - 1. An empty list gives an
            // empty vector and the loop does not run.
            for (int i = 1; i <= unloads.count(); ++i) {
                const ListItem& row = unloads.item(i);
                ListItem& it = rows[size_t(i - 1)];
                // Cells 3, 7 and 12 of a sale line, Prodotto, Qtà and Vendita, go to 1, 2 and 5 of
                // the ranking, Descrizione, Qtà and Totale. At this point there is still one row
                // per sale; CompattaVettore does the merging.
                it.setSubItems(2, row.cell(7));
                it.setSubItems(1, row.cell(3));
                it.setSubItems(5, row.cell(12));
            }
            best.setItems(std::move(rows));
            CompattaVettore(best);
            // The merge works on the model after setItems has given its notice, so the view needs
            // another one to show the merged rows.
            best.changed();
        });
        showLoading(false);
    }
}

namespace {

// The receipts as the chart reads their list's rows: a time that is none reads 00:00 when it is a
// date and otherwise leaves the row before's; the amount is that of the total's text.
std::vector<ChartRow> receiptChartRows(const std::vector<ListedTillReceipt>& receipts) {
    std::vector<ChartRow> rows;
    rows.reserve(receipts.size());
    // Turning a total into text and reading it back is the slow part, so each distinct total is
    // done once. Going through the text keeps the charted amount equal to the one the list shows.
    // A total that can't be read is not stored and is tried again at its next occurrence.
    QHash<qint64, double> amountOf;  // by the total's raw value: few distinct totals
    // Time and amount live outside the loop because a row without a usable value takes over the
    // previous row's. Receipts at 10:15, then with unreadable text, then with a plain date are
    // charted at 10:15, 10:15 and 00:00. Before any usable value they are 00:00 and 0.
    QTime time(0, 0);
    double amount = 0;
    for (const ListedTillReceipt& r : receipts) {
        if (r.at) {
            time = *r.at;
        } else {
            try {
                if (readRegionalDate(r.time).isValid()) time = QTime(0, 0);
            } catch (...) {
            }
        }
        auto a = amountOf.constFind(r.total.raw());
        if (a == amountOf.constEnd()) {
            const std::optional<double> read = chartAmount(amountText(r.total, false));
            if (read) a = amountOf.insert(r.total.raw(), *read);
        }
        // When the total could not be read, the iterator is still at the end and amount keeps the
        // value of the row before.
        if (a != amountOf.constEnd()) amount = *a;
        rows.push_back({r.day, time, amount});
    }
    return rows;
}

}  // namespace

// Draws the chart for the current tab of the documents box. It is called both when the tab changes
// and at the end of each search, and takes the date axis from the pickers.
void RiepilogoIncassi::SSTab2_Click() {
    // Where a list keeps what the chart needs, with columns counted from 1: for the invoices date
    // 2, time 10 and total 5, for the till receipts date 2, time 3 and total 1.
    struct Chart {
        ListView* list;
        const char* title;
        int date, time, value;
    };
    const Chart charts[] = {{ListaFatture, "Grafico Vendite Fatture", 2, 10, 5},
                            {ListaRicevute, "Grafico Vendite Ricevute", 2, 3, 4},
                            {ListaBolle, "Grafico DDT da Fatturare", 2, 9, 4},
                            {LstScontrini, "Grafico Vendite Scontrini", 2, 3, 1}};
    const int tab = SSTab2->currentIndex();
    // currentIndex is -1 when a tab box has no current page, and the table below has just four
    // rows.
    if (tab < 0 || tab > 3) return;
    const Chart& c = charts[tab];
    const ListModel& shown = c.list->model();
    // As with the ranking, the kept receipts replace the list only if they are present, the rows
    // are made on demand and the counts agree. Otherwise the chart reads the list's cells like
    // those of the other tabs.
    if (c.list == LstScontrini && tillReceipts_ && shown.rowsOnDemand() && size_t(shown.count()) == tillReceipts_->size()) {
        // The year's receipts as read, not their rows' texts read back.
        DisegnaGraficoLista(MSChart1, QString::fromUtf8(c.title), MaskDal->date().startOfDay(), MaskAl->date().startOfDay(),
                            receiptChartRows(*tillReceipts_), FrGrafico);
        return;
    }
    DisegnaGraficoLista(MSChart1, QString::fromUtf8(c.title), MaskDal->date().startOfDay(), MaskAl->date().startOfDay(),
                        c.list->model(), qint16(c.date), qint16(c.time), 0, qint16(c.value), true, this, FrGrafico);
}

void RiepilogoIncassi::ProdottiVenduti_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The override cursor is a stack in Qt, so each set needs its restore. The scope guard gives
    // it on the normal way out and also after an error.
    const auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        ListaClassifica.clear();
        ListModel& rows = ListaScarico->model();
        for (int i = 1; i < rows.count(); ++i)
            if (!isRegionalNumber(rows.item(i).cell(12))) rows.item(i).setCell(12, QStringLiteral("0"));
        rows.changed();
    } catch (...) {
        const AppError e = currentError();
        setPendingError(e.number, e.description);
        SegnalaErrore(name(), QStringLiteral("Prodotti + venduti"), e.description, QString::number(e.number));
    }
}

// Opens the receipt history for the selected row. numberColumn counts from 0 and tells where the
// document number stands; the day is taken from cell 1, which is Data in all three lists that come
// here. selectedIndex gives 0 when no row is selected.
void RiepilogoIncassi::openHistory(ListView* v, int numberColumn, int kind) {
    const ListModel& m = v->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    ReceiptHistoryRequest r;
    r.kind = static_cast<HistoryKind>(kind);
    r.modal = vbModal;
    guard(m.Name + QStringLiteral("_Click"), [&] {
        r.number = m.item(i).cell(numberColumn);
        // The number is set first and the day may stay empty, so a row with an unreadable date
        // still opens by its number.
        r.day = cellDate(m.item(i).cell(1));
    });
    receiptHistory().open(r);
}

void RiepilogoIncassi::ListaFatture_Click() { openHistory(ListaFatture, 0, int(HistoryKind::ShopInvoices)); }
void RiepilogoIncassi::ListaRicevute_Click() { openHistory(ListaRicevute, 0, int(HistoryKind::ShopReceipts)); }
// In this list the number is the fourth column, Numero; the first one holds the total.
void RiepilogoIncassi::LstScontrini_Click() { openHistory(LstScontrini, 3, int(HistoryKind::CashDesk)); }

void RiepilogoIncassi::ListaBolle_Click() {
    const ListModel& m = ListaBolle->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    // The viewer receives the number and the date as the list shows them, as text, whereas
    // openHistory turns the date into a QDate first.
    guard(QStringLiteral("ListaBolle_Click"),
          [&] { documentViewer().open({QStringLiteral("DDT"), m.item(i).cell(0), m.item(i).cell(1), QString()}); });
}

void RiepilogoIncassi::ListaTurni_Click() {
    const ListModel& m = ListaTurni->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    // A copy of the row, so the steps below don't depend on the list's model keeping it in place
    // while the panel is shown and filled.
    const ListItem row = m.item(i);
    guard(QStringLiteral("Listaturni_Click"), [&] { setTwipsGeometry(FrMovimentiOperatore, 960, 2640, 12615, 5535); });
    guard(QStringLiteral("Listaturni_Click"), [&] {
        FrMovimentiOperatore->setTitle(Traduci(QStringLiteral("Movimenti")) + QLatin1Char(' ') + row.SubItems(1));
    });
    guard(QStringLiteral("Listaturni_Click"), [&] {
        FrMovimentiOperatore->show();
        FrMovimentiOperatore->raise();
    });
    // The panel is already visible and titled when its rows are loaded. Text is the first cell,
    // the ID column of width 0.
    CaricaVendutoOperatori(row.Text);
}

void RiepilogoIncassi::CmbCampiRicerca_Click(int index) {
    ListView* v = panelList(index);
    if (!v) return;
    guard(QStringLiteral("CmbCampiRicerca_Click"),
          [&] { widenSearchColumn(v->model(), CmbCampiRicerca.at(index)->currentIndex() + 1); });
}

void RiepilogoIncassi::CmdCercaLista_Click(int index) {
    ListView* v = panelList(index);
    if (!v) return;
    CercaLista(CmbCampiRicerca.at(index), TextCerca.at(index), v->model(), 0);
}

void RiepilogoIncassi::TextCerca_Change(int index) {
    ListView* v = panelList(index);
    QLineEdit* box = TextCerca.find(index);
    // Text is wiped when the model holds no search text of its own. clear() emits textChanged
    // again and re-enters this method, but then the box is empty and the condition fails, so it
    // goes no further.
    if (v && box && v->model().search.TestoCerca.isEmpty() && !box->text().isEmpty()) box->clear();
}

void RiepilogoIncassi::CmdStampaLista_Click(int index) {
    const PanelPrint* p = nullptr;
    for (const PanelPrint& pp : kPanelPrints)
        if (pp.index == index) p = &pp;
    // Without an entry in the table there is no title and there are no total columns, so nothing
    // is printed and the loading panel does not appear.
    if (!p) return;
    showLoading(true);
    paintNow();
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        printTakingsList(panelList(index)->model(), QStringLiteral("Stampa del"), QString::fromUtf8(p->title), p->columns, p->total1,
                         p->total2, p->total3);
    });
    // Outside the guard, so the panel goes away whether or not the printing worked.
    showLoading(false);
}

namespace {
// Runs while the program's static objects are set up, before any window is asked for. It stores
// only the function: the window is made when the registry first calls it. kName must be defined
// above in this same file, since static objects of one file are initialised in order.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<RiepilogoIncassi>(); });
    return true;
}();
}  // namespace
