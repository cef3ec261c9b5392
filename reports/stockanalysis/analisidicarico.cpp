// The stock movement analysis window: controls and layout, load, search, tabs, lists, totals,
// covers, reconciliation, per-centre values, prints and exit.
#include "reports/stockanalysis/analisidicarico.h"
#include "core/forms/paintnow.h"

#include "cashdesk/takings/orderhistorylist.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/askingstep.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/comboentries.h"
#include "core/forms/documentroles.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/namedlistview.h"
#include "core/forms/receipthistory.h"
#include "core/forms/twips.h"
#include "core/lists/listchart.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "restaurant/orders/scannedcodes.h"
#include "warehouse/warehouses.h"

#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

using platform::Currency;

namespace {

// One name serves as the object name, the key of the form factory at the end, the module name for
// the error log and the caller name given to loads, reconciliation and preview. Changing it
// changes all of these at once.
const QString kName = QStringLiteral("AnalisiDiCarico");
// The two lists of the first tab side by side, or one of them over the whole width.
constexpr int kListHalf = 7380, kListWide = 14820, kRightLeft = 7500;

// The parent given owns the label. Several labels share one object name, as controls of an array
// do, so callers set an "index" property on them and layOut and Form_Load tell them apart by name
// and index together.
QLabel* label(QWidget* parent, const char* name, const QString& caption = QString()) {
    return named(new QLabel(caption, parent), name);
}
// Label1(11), the heading above the two lists of the first tab: a text whose words after its run
// of blanks can be drawn from a given left edge, so that each word stands over its list.
class ListsHeading : public QLabel {
public:
    explicit ListsHeading(QWidget* parent) : QLabel(parent) {}
    int secondLeft = -1;  // pixels from the left where the words after the blanks begin; -1: as typed

protected:
    // Draws the text in two pieces when it has a gap and a second edge is set. "Movimenti
    // Magazzino", fifty blanks and "Vendite" become the first piece at the left of the label and
    // "Vendite" at secondLeft, whatever width the font gives a blank.
    void paintEvent(QPaintEvent* event) override {
        // Two blanks or more make the gap, so the single blank inside "Movimenti Magazzino" does
        // not split it. Only the first such run counts: a translated first word with a double
        // blank in it would be cut there.
        static const QRegularExpression blanks(QStringLiteral(" {2,}"));
        const QString t = text();
        const QRegularExpressionMatch gap = blanks.match(t);
        // Both conditions are needed: showOneHeading sets secondLeft to -1 for a single word, and
        // a text without a run of blanks has no second piece to place. The plain label painting
        // then does the work.
        if (secondLeft < 0 || !gap.hasMatch()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        const QRect r = contentsRect();
        p.setPen(palette().color(foregroundRole()));
        p.setFont(font());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, t.left(gap.capturedStart()));
        // Adding secondLeft - r.left() to the left side of the rectangle puts it exactly at
        // secondLeft, so the edge is measured from the label itself and not from its contents
        // margin.
        p.drawText(r.adjusted(secondLeft - r.left(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, t.mid(gap.capturedEnd()));
    }
};
QPushButton* key(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}
QComboBox* combo(QWidget* parent, const char* name) { return namedCombo(parent, QString::fromLatin1(name), true); }
QDateEdit* datePicker(QWidget* parent, const char* name) { return namedDatePicker(parent, QString::fromLatin1(name)); }
// Works for editable boxes only, since setEditText has no effect on the others; CbMagazzino is
// therefore filled by hand in Form_Load. The text is emptied last, so that no entry just loaded
// stands as if it had been chosen.
void fill(QComboBox* c, const QStringList& items) {
    setComboEntries(c, items);
    c->setEditText(QString());
}
// The per-centre list's own 21 columns, without headers; a run captions and sizes the first ones.
void designCentreColumns(ListModel& m) {
    // Columns count from 1 and this array from 0, so column 5 takes widths[4], which is 2500. A
    // width of 0 keeps a column out of sight: column 17 has the caption "Data " but does not show
    // until a run gives it a width.
    static const int widths[] = {0, 950, 700, 0, 2500, 1500, 1000, 600, 800, 1100, 800, 1100, 1000, 0, 1000, 1440, 0, 0, 0, 0, 1440};
    m.clearColumns();
    for (int k = 1; k <= 21; ++k) m.addColumn(k == 17 ? QStringLiteral("Data ") : QString(), widths[k - 1], k == 1 || k == 21 ? 0 : 1);
}
QString count(double v) { return regionalFixedText(v, 0); }
QString fixed(double v, int decimals) { return regionalFixedText(v, decimals); }

}  // namespace

// Builds every control, places them and connects the signals; no data is read here, that is
// Form_Load's part. The order matters: arrays are named first, then their elements are placed,
// then layOut sets positions, and only then are handlers connected.
AnalisiDiCarico::AnalisiDiCarico()
    : FrRicercaVeloce(this, "FrRicercaVeloce"), CmbCampiRicerca(this, "CmbCampiRicerca"), TextCerca(this, "TextCerca"),
      CmdCercaLista(this, "CmdCercaLista"), CmdSelTutti(this, "CmdSelTutti"), CmdStampaLista(this, "CmdStampaLista"),
      FrTotali(this, "FrTotali"), LblTot(this, "LblTot"), lblTotProdotti(this, "lblTotProdotti"), lblTotQtaPz(this, "lblTotQtaPz"),
      lblTotQtaKg(this, "LblTotQtaKg"), lblTotQtaLt(this, "lblTotQtaLt"), lblTotCosto(this, "lblTotCosto"),
      LblMediaAcquisto(this, "LblMediaAcquisto"), lblTotVendita(this, "lblTotVendita"), LblTotColli(this, "LblTotColli"),
      LblMediaVendita(this, "LblMediaVendita") {
    setObjectName(kName);
    setCaption(QStringLiteral("Analisi Movimenti di Magazzino"));
    createSkinArrays();

    FrameRicerca = named(new QGroupBox(QStringLiteral(" Sezione di Ricerca"), this), "FrameRicerca");
    QWidget* f = FrameRicerca;
    Descrizione = combo(f, "Descrizione");
    TxtCodiceBarre = named(new QLineEdit(f), "TxtCodiceBarre");
    MaskDal = datePicker(f, "MaskDal");
    MaskAl = datePicker(f, "MaskAl");
    ImgDataIndietro = key(f, "ImgDataIndietro", QStringLiteral("<"));
    ImgDataAvanti = key(f, "ImgDataAvanti", QStringLiteral(">"));
    Genere = combo(f, "Genere");
    CmbReparti = combo(f, "CmbReparti");
    TxtNumDocumento = named(new QLineEdit(f), "TxtNumDocumento");
    Fornitore = combo(f, "Fornitore");
    CbMagazzino = combo(f, "CbMagazzino");
    // The name shown here must be one of the list. Only a pick from the list runs
    // CbMagazzino_Click, which sets the warehouse id, so a name typed in would be searched with
    // the id of the warehouse picked before.
    CbMagazzino->setEditable(false);
    CmbCliente = combo(f, "CmbCliente");
    CmbCausale = combo(f, "CmbCausale");
    CmbMisura = combo(f, "CmbMisura");
    CmbTipoDocumento = combo(f, "CmbTipoDocumento");
    CmdCercaMovimentiCarico = key(f, "CmdCercaMovimentiCarico", QStringLiteral("Cerca"));
    CmdClearRicerca = key(f, "CmdClearRicerca", QStringLiteral("Pulisci"));
    // Hidden holder of the warehouse id. It is "0" until CbMagazzino_Click stores a picked one,
    // and it is read as text by the movement search and as a number by CaricaListaProdotti.
    TxtIdMagazzino = named(new QLineEdit(QStringLiteral("0"), f), "TxtIdMagazzino");
    TxtIdMagazzino->hide();
    // The index is kept as a property because names repeat: "Label1" with 3 is "Data Dal" and
    // "Label1" with 4 is "Data Al". The fields table in layOut must hold the same name and index
    // for a caption, or the caption stays unplaced.
    struct Caption {
        const char* name;
        int index;
        const char* text;
    };
    for (const Caption& c : {Caption{"Label1", 1, "Prodotto"}, {"Label1", 6, "Codice a barre"}, {"Label1", 3, "Data Dal"},
                             {"Label1", 4, "Data Al"}, {"Label1", 2, "Genere"}, {"LblColore", 4, "Reparti"},
                             {"Label1", 7, "Num.Doc."}, {"Label1", 0, "Fornitore"}, {"Label1", 12, "Magazzino"},
                             {"Label1", 9, "Cliente"}, {"Label1", 10, "Causale"}, {"LblMateriale", 6, "Sotto categoria"},
                             {"Label1", 8, "Tipo Doc."}})
        label(f, c.name, QString::fromUtf8(c.text))->setProperty("index", c.index);
    ImgHelp = key(this, "ImgHelp", QStringLiteral("?"));
    // Must remain a ListsHeading: showBothHeadings and showOneHeading cast this pointer without a
    // check. Its index 11 also keeps it out of the recolouring of the search captions in
    // Form_Load, which stops at 10.
    TitoloListe = named(new ListsHeading(this), "Label1");
    TitoloListe->setProperty("index", 11);
    // The switch the search section's double-click turns on: never shown, and on until the window closes.
    CkVediNero = named(new QCheckBox(QStringLiteral("Vedi anche le vendite senza documento fiscale"), this), "CkVediNero");
    CkVediNero->hide();

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    // The order of these calls fixes the tab numbers 0 to 3 that SSTab1_Click compares with, so a
    // page put in between means changing the numbers there too.
    auto page = [&](const char* caption) {
        auto* p = new QWidget;
        SSTab1->addTab(p, QString::fromUtf8(caption));
        return p;
    };
    QWidget* p0 = page("Entrate-Uscite");
    QWidget* p1 = page("Per Prodotti");
    QWidget* p2 = page("Riconciliazione di magazzino");
    QWidget* p3 = page("Riconciliazione per reparti");
    // Handlers read these rows by position, where Text is the first column and SubItems(n) is
    // column n + 1. SubItems(2) is "Tipo Doc.", SubItems(3) "Num. Doc." and SubItems(13)
    // "Fornitore" in ListCarico_Click; the chart and the quick search count from 1. A column
    // inserted in the middle shifts all of them.
    ListCarico = namedListView(p0, "ListCarico",
                      {{"Data", 0, 1050},         {"Ora", 0, 1000},          {"Tipo Doc.", 2, 1000},       {"Num. Doc.", 2, 600},
                       {"Prodotto", 0, 2500},     {"Qtà", 1, 1000},          {"U.M.", 0, 1500},            {"Costo unitario", 1, 0},
                       {"Totale", 1, 1500},       {"Causale", 0, 1440},      {"Reparto", 0, 1000},         {"Genere", 0, 900},
                       {"Sotto categoria", 0, 1200}, {"Fornitore", 0, 1440}, {"Cliente", 0, 1440},         {"Note", 0, 1440},
                       {"Data Doc.", 0, 1440},    {"Num. lotto", 0, 0},      {"Giacenza vendita", 0, 1000}, {"Giacenza attuale", 0, 1000},
                       {"Scadenza", 0, 1440},     {"Stato", 0, 1440},        {"Centro", 0, 1440}});
    // Read by position as well: ListaScarico_Click takes SubItems(1) as "Data" and SubItems(27) as
    // "Num. Doc.", columns 2 and 28. The first column carries the movement's id at width 0, so
    // here the date is not the row's Text.
    ListaScarico = namedListView(p0, "ListaScarico",
                        {{"Id Movimento", 0, 0}, {"Data", 2, 1000},       {"Ora", 2, 700},           {"Prodotto", 0, 1750},
                         {"Causale", 0, 1000},   {"Cod.Cliente", 1, 0},   {"Confezioni", 1, 0},      {"Qtà", 1, 600},
                         {"UM", 2, 500},         {"Imballo", 0, 0},       {"Giacenza", 1, 0},        {"Acquisto", 1, 0},
                         {"Vendita", 1, 1000},   {"Taglia", 0, 0},        {"Colore", 0, 0},          {"Materiale", 0, 0},
                         {"Cliente", 0, 1440},   {"Cod.Fornitore", 0, 0}, {"Cod.Cliente", 0, 1000},  {"Scadenza", 0, 1100},
                         {"Matricola", 0, 900},  {"Note", 0, 800},        {"Id Ord.", 0, 800},       {"Stato", 0, 1440},
                         {"Id Magazzino", 0, 0}, {"Barcode", 0, 1440},    {"Tipo Doc.", 0, 1440},    {"Num. Doc.", 0, 1440},
                         {"Data Doc.", 0, 1440}});
    // The product stays in view (its designed width 0 would leave a list of figures without their
    // products); the supplier and the barcode are carried hidden.
    ListaProdotti = namedListView(p1, "ListaProdotti",
                         {{"Prodotto", 0, 4000}, {"Qtà acquisto", 1, 4000}, {"Tot.acquisto", 1, 1000}, {"Qtà Venduta", 1, 1400},
                          {"Tot. Venduto", 1, 1000}, {"Giacenza", 1, 1400}, {"Fornitore", 0, 0}, {"Barcode", 0, 0}});
    // Form_Load translates these eight captions by number and CmdStampaReparti_Click prints eight
    // columns, so a change in their count has to be made in three places.
    LstReconciliation = namedListView(p2, "LstReconciliation",
                             {{"Descrizione", 0, 4200}, {"Magazzino iniziale", 1, 2000}, {"Lordo acquisti", 1, 2000},
                              {"Acquisti", 1, 2000}, {"Magazzino finale", 1, 2000}, {"Consumi", 1, 2000},
                              {"Consumi/Persona", 1, 2000}, {"Nota di credito", 0, 1440}});
    // Starts with no columns and gets its own 21 from designCentreColumns. RiassuntoCentriReparti
    // calls the same function before each run, which brings the list back to this state.
    LstRecRep = namedListView(p3, "LstRecRep", {});
    designCentreColumns(LstRecRep->model());
    CmdStampaEntrate = key(p0, "CmdStampaEntrate", QStringLiteral("Stampa"));
    CmdStampaUscite = key(p0, "CmdStampaUscite", QStringLiteral("Stampa"));
    CmdAllargaEntrate = key(p0, "CmdAllargaEntrate", QStringLiteral("<->"));
    CmdAllargaUscite = key(p0, "CmdAllargaUscite", QStringLiteral("<->"));
    // The panels are numbered 3 for the incoming list, 0 for the outgoing one and 1 for the
    // products; there is no panel 2. panelList must give the same list for a number as the one
    // passed here.
    buildPanel(3, p0, ListCarico);
    buildPanel(0, p0, ListaScarico);
    CmdCercaProdotti = key(p1, "CmdCercaProdotti", QStringLiteral("Cerca"));
    CmdStampaProdotti = key(p1, "CmdStampaProdotti", QStringLiteral("Stampa"));
    buildPanel(1, p1, ListaProdotti);
    label(p2, "Label1", QStringLiteral("Data Dal"))->setProperty("index", 13);
    label(p2, "Label1", QStringLiteral("Data Al"))->setProperty("index", 14);
    label(p2, "LblCambiaParametri", QStringLiteral("Storico"))->setProperty("index", 7);
    DataIniInv = datePicker(p2, "DataIniInv");
    DataFinInv = datePicker(p2, "DataFinInv");
    CmbInventari = combo(p2, "CmbInventari");
    CmdCercaRiconciliazione = key(p2, "CmdCercaRiconciliazione", QStringLiteral("Cerca"));
    CmdPersone = key(p2, "CmdPersone", QStringLiteral("Pax"));
    CmdStampaReparti = key(p2, "CmdStampaReparti", QStringLiteral("Stampa"));
    label(p3, "Label1", QStringLiteral("Data Dal"))->setProperty("index", 15);
    label(p3, "Label1", QStringLiteral("Data Al"))->setProperty("index", 16);
    label(p3, "LblCambiaParametri", QStringLiteral("Storico"))->setProperty("index", 0);
    DataDalRecRep = datePicker(p3, "DataDalRecRep");
    DataAlRecRep = datePicker(p3, "DataAlRecRep");
    CmbInventariRep = combo(p3, "CmbInventariRep");
    CmdCercaRicRep = key(p3, "CmdCercaRicRep", QStringLiteral("Cerca"));
    Command1 = key(p3, "Command1", QStringLiteral("Stampa"));

    Frame2 = named(new QGroupBox(QStringLiteral("Grafico"), this), "Frame2");
    MSChart1 = named(new QChartView(Frame2), "MSChart1");
    // Mouse events pass through the chart to Frame2 behind it, so a click on the picture counts as
    // a click on the frame. MSChart2 does not have this attribute.
    MSChart1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Frame1 = named(new QGroupBox(QStringLiteral("Grafico"), this), "Frame1");
    MSChart2 = named(new QChartView(Frame1), "MSChart2");
    // Both chart frames get the same place in layOut. This one must stay hidden, or it would cover
    // the chart of the incoming movements.
    Frame1->hide();
    const char* frames[] = {"Totali Acquisti / Requisizioni", "Totali Vendite", "Totali Requisizioni Rientri/Spostamenti"};
    for (int i = 0; i < 3; ++i) FrTotali.place(i, new QGroupBox(QString::fromUtf8(frames[i])));
    // (caption index, caption, value array, value index, frame)
    struct Pair {
        int caption;
        const char* text;
        ControlArray<QLabel>* values;
        int value;
        int frame;
    };
    // Caption and value numbers do not run together: LblTot(29), "Tot. Lordo", stands over
    // lblTotCosto(4). In the count, pieces, kg and lt arrays 0 is purchases, 1 sales, 2
    // requisitions, 3 transfers and 4 returns, while in lblTotCosto 1 is requisitions, 2
    // transfers, 3 returns and 4 the gross. MostraTotaliCarico and MostraTotaliScarico use these
    // same numbers.
    const Pair pairs[] = {
        {0, "Tot. Articoli", &lblTotProdotti, 0, 0},  {1, "Tot. Pezzi", &lblTotQtaPz, 0, 0},       {10, "Tot. Kg", &lblTotQtaKg, 0, 0},
        {11, "Tot. Lt", &lblTotQtaLt, 0, 0},          {3, "Tot. Acquisto", &lblTotCosto, 0, 0},    {29, "Tot. Lordo", &lblTotCosto, 4, 0},
        {2, "Media Acquisto", &LblMediaAcquisto, 0, 0}, {17, "Tot. Articoli", &lblTotProdotti, 2, 0}, {4, "Tot. Pezzi", &lblTotQtaPz, 2, 0},
        {16, "Tot. Kg", &lblTotQtaKg, 2, 0},          {14, "Tot. Lt", &lblTotQtaLt, 2, 0},         {15, "Tot. Requisizione", &lblTotCosto, 1, 0},
        {7, "Tot. Articoli", &lblTotProdotti, 1, 1},  {6, "Tot. Pezzi", &lblTotQtaPz, 1, 1},       {12, "Tot. Kg", &lblTotQtaKg, 1, 1},
        {13, "Tot. Lt", &lblTotQtaLt, 1, 1},          {5, "Tot. Vendita", &lblTotVendita, 0, 1},   {8, "Confezioni", &LblTotColli, 1, 1},
        {9, "Media Vendita", &LblMediaVendita, 1, 1}, {27, "Tot. Articoli", &lblTotProdotti, 4, 2}, {26, "Tot. Pezzi", &lblTotQtaPz, 4, 2},
        {25, "Tot. Kg", &lblTotQtaKg, 4, 2},          {23, "Tot. Lt", &lblTotQtaLt, 4, 2},         {24, "Tot. rientri", &lblTotCosto, 3, 2},
        {28, "Media Acquisto", &LblMediaAcquisto, 1, 2}, {18, "Tot. Articoli", &lblTotProdotti, 3, 2}, {19, "Tot. Pezzi", &lblTotQtaPz, 3, 2},
        {20, "Tot. Kg", &lblTotQtaKg, 3, 2},          {22, "Tot. Lt", &lblTotQtaLt, 3, 2},         {21, "Tot. Spostamenti", &lblTotCosto, 2, 2},
    };
    // Three pairs a line, the caption over its value; a group starts a new line.
    std::map<int, int> rowOf, columnOf;
    for (int n = 0; n < int(std::size(pairs)); ++n) {
        const Pair& pr = pairs[n];
        QGroupBox* fr = FrTotali.at(pr.frame);
        QLabel* c = LblTot.place(pr.caption, new QLabel(QString::fromUtf8(pr.text)));
        QLabel* v = pr.values->place(pr.value, new QLabel(QStringLiteral("Totali")));
        c->setParent(fr);
        v->setParent(fr);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel* l : {c, v}) {
            QFont font = l->font();
            font.setPointSize(8);
            l->setFont(font);
        }
        // n is a position in the table, so a pair added or removed before one of these two entries
        // moves the break. The seven purchase pairs fill two lines and one place of a third;
        // without the break at 7 the requisitions would go on beside "Media Acquisto". At 25 the
        // line is also full, but the single condition still moves down only once.
        const bool groupStart = n == 7 || n == 25;  // the requisitions and the transfers begin a line
        if (groupStart || columnOf[pr.frame] == 3) {
            ++rowOf[pr.frame];
            columnOf[pr.frame] = 0;
        }
        const int top = 240 + rowOf[pr.frame] * 450, left = 90 + columnOf[pr.frame]++ * 1385;
        setTwipsGeometry(c, left, top, 1385, 225);
        setTwipsGeometry(v, left, top + 225, 1300, 225);
    }
    CmdUscita = key(this, "CmdUscita", QStringLiteral("Esci"));

    FrPersone = named(new QGroupBox(QStringLiteral("Persone mese"), this), "FrPersone");
    LstConsumiPersona = namedListView(FrPersone, "LstConsumiPersona", {{"Data", 0, 2000}, {"Pax", 1, 2000}});
    CmdSalvaPersone = key(FrPersone, "CmdSalvaPersone", QStringLiteral("Salva"));
    CmdClosePersone = key(FrPersone, "CmdClosePersone", QStringLiteral("Chiudi"));
    // A child of FrPersone, so it disappears with it, but it keeps its own shown state: if left
    // open, it would be there again at the next opening. CmdPersone_Click hides it for that
    // reason.
    FrInputPersone = named(new QGroupBox(QStringLiteral("Inserisci persone"), FrPersone), "FrInputPersone");
    TxtNumPersone = named(new QLineEdit(FrInputPersone), "TxtNumPersone");
    // Holds the number of the row being edited, set by LstConsumiPersona_Click. Rows count from 1,
    // so "0" means that no row was picked, and CmdInsPersone_Click refuses it.
    TxtIdList = named(new QLineEdit(QStringLiteral("0"), FrInputPersone), "TxtIdList");
    TxtIdList->hide();
    CmdInsPersone = key(FrInputPersone, "CmdInsPersone", QStringLiteral("Salva"));
    CmdCloseIns = key(FrInputPersone, "CmdCloseIns", QStringLiteral("Chiudi"));
    FrInputPersone->hide();
    FrPersone->hide();
    // A touch station has no keyboard: the searched barcode and document by the keyboard, the covers by the keypad.
    for (QLineEdit* text : {TxtCodiceBarre, TxtNumDocumento}) setFieldKeyboardMode(text, 3);
    setFieldKeyboardMode(TxtNumPersone, 8);

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    setTwipsGeometry(label(CaricamentoInCorso, "Label2", QStringLiteral("Attendere!")), 240, 300, 2400, 300);
    setTwipsGeometry(label(CaricamentoInCorso, "Label3", QStringLiteral("Caricamento in corso...")), 2760, 300, 3000, 300);
    setTwipsGeometry(ProgressBar1, 240, 720, 5520, 300);
    CaricamentoInCorso->hide();

    // Comes after the last control is made, because it reaches the controls through their pointers
    // and array elements, among them the quick search frames 3, 0 and 1 and the totals frames 0 to
    // 2.
    layOut();

    connect(CmdCercaMovimentiCarico, &QPushButton::clicked, this, [this] { CmdCercaMovimentiCarico_Click(); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { CmdClearRicerca_Click(); });
    // activated is sent for a choice by the user and not for setCurrentIndex, so the preselection
    // in Form_Load does not reload the products.
    connect(CbMagazzino, QOverload<int>::of(&QComboBox::activated), this, [this](int) { CbMagazzino_Click(); });
    connect(ImgDataAvanti, &QPushButton::clicked, this, [this] { ImgDataAvanti_Click(); });
    connect(ImgDataIndietro, &QPushButton::clicked, this, [this] { ImgDataIndietro_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { guard(QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    connect(CkVediNero, &QCheckBox::clicked, this, [this] { CmdCercaMovimentiCarico_Click(); });
    // The filter is on the frame itself. A double-click on one of its captions arrives here too,
    // since a plain label passes mouse events on to its parent; one on an input box is handled by
    // that box.
    FrameRicerca->installEventFilter(this);
    TxtNumPersone->installEventFilter(this);
    // Connected after the pages were added. A tab widget reports a change already when its first
    // page comes in, and a handler connected earlier would have run while the lists did not exist.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });
    connect(CmdStampaEntrate, &QPushButton::clicked, this, [this] { CmdStampaEntrate_Click(); });
    connect(CmdStampaUscite, &QPushButton::clicked, this, [this] { CmdStampaUscite_Click(); });
    connect(CmdAllargaEntrate, &QPushButton::clicked, this, [this] { CmdAllargaEntrate_Click(); });
    connect(CmdAllargaUscite, &QPushButton::clicked, this, [this] { CmdAllargaUscite_Click(); });
    connect(CmdCercaProdotti, &QPushButton::clicked, this, [this] { CmdCercaProdotti_Click(); });
    connect(CmdStampaProdotti, &QPushButton::clicked, this, [this] { CmdStampaProdotti_Click(); });
    // A description typed and confirmed is looked up like a picked one; it never joins the list,
    // which holds the stored inventories only.
    for (const auto& [c, picked] : {std::pair{CmbInventari, &AnalisiDiCarico::CmbInventari_Click},
                                    std::pair{CmbInventariRep, &AnalisiDiCarico::CmbInventariRep_Click}}) {
        // picked is captured by giving it a new name of its own, since a name from a structured
        // binding cannot be captured directly before C++20. The same goes for c in the connection
        // below.
        connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, picked = picked](int) { (this->*picked)(); });
        // A text the list holds (matched as the box matches it) is picked by the box itself.
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, [this, c = c, picked = picked] {
            const QCompleter* k = c->lineEdit()->completer();
            // Whole texts are compared, without regard to case unless the completer is
            // case-sensitive or missing. With "Marzo" in the list and "marzo" typed, the box finds
            // the entry and sends activated by itself; calling the handler here as well would show
            // the notice twice.
            Qt::MatchFlags match = Qt::MatchFixedString;
            if (!k || k->caseSensitivity() == Qt::CaseSensitive) match |= Qt::MatchCaseSensitive;
            if (c->findText(c->currentText(), match) < 0) (this->*picked)();
        });
    }
    connect(CmdCercaRiconciliazione, &QPushButton::clicked, this, [this] { CmdCercaRiconciliazione_Click(); });
    connect(CmdPersone, &QPushButton::clicked, this, [this] { CmdPersone_Click(); });
    connect(CmdStampaReparti, &QPushButton::clicked, this, [this] { CmdStampaReparti_Click(); });
    connect(CmdCercaRicRep, &QPushButton::clicked, this, [this] { CmdCercaRicRep_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(CmdSalvaPersone, &QPushButton::clicked, this, [this] { CmdSalvaPersone_Click(); });
    // Writes nothing. Figures changed in the list are dropped, because CmdPersone_Click fills it
    // again from coversOfMonth at the next opening.
    connect(CmdClosePersone, &QPushButton::clicked, this, [this] { FrPersone->hide(); });
    connect(CmdInsPersone, &QPushButton::clicked, this, [this] { CmdInsPersone_Click(); });
    connect(CmdCloseIns, &QPushButton::clicked, this, [this] { FrInputPersone->hide(); });
    connect(TxtNumPersone, &QLineEdit::returnPressed, this, [this] { CmdInsPersone_Click(); });
    connect(LstConsumiPersona, &ListView::ItemClick, this, [this](int) { LstConsumiPersona_Click(); });
    connect(ListCarico, &ListView::ItemClick, this, [this](int) { ListCarico_Click(); });
    connect(ListaScarico, &ListView::ItemClick, this, [this](int) { ListaScarico_Click(); });
}

// Makes one quick search panel: frame, column box, text and three keys, each placed at the same
// index in its own array. That shared index is the only link between them, and the handlers
// connected here carry it along to find the right list.
void AnalisiDiCarico::buildPanel(int index, QWidget* page, ListView* list) {
    auto* frame = FrRicercaVeloce.place(index, new QGroupBox);
    frame->setParent(page);
    auto* c = CmbCampiRicerca.place(index, new QComboBox);
    c->setParent(frame);
    auto* t = TextCerca.place(index, new QLineEdit);
    t->setParent(frame);
    setFieldKeyboardMode(t, 3);  // a touch station has no keyboard
    auto* s = CmdCercaLista.place(index, new QPushButton(QStringLiteral("Cerca")));
    s->setParent(frame);
    auto* a = CmdSelTutti.place(index, new QPushButton(QStringLiteral("Seleziona")));
    a->setParent(frame);
    auto* p = CmdStampaLista.place(index, new QPushButton(QStringLiteral("Stampa")));
    p->setParent(frame);
    pictureQuickSearchKeys(s, a, p);
    // A quick search that changed the incoming list recounts its totals.
    connectListSearch(c, t, nullptr, list->model(), [this, index] {
        if (index == 3) CalcolaTotali();
    });
    keepOnlyTypedSearch(t, list->model());
    connect(s, &QPushButton::clicked, this, [this, index] { CmdCercaLista_Click(index); });
    connect(p, &QPushButton::clicked, this, [this, index] { CmdStampaLista_Click(index); });
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, index](int) { CmbCampiRicerca_Click(index); });
    // No handler is connected to this key in the panel. It has to exist all the same, because
    // Form_Load passes the element of this index to CaricaComboListe.
    a->hide();
}

// The one place that turns a panel number into its list. Any number without a panel gives null,
// and the handlers that receive a number from outside return on it before touching the arrays.
ListView* AnalisiDiCarico::panelList(int index) const {
    switch (index) {
    case 0: return ListaScarico;
    case 1: return ListaProdotti;
    case 3: return ListCarico;
    default: return nullptr;
    }
}

// Twips on the 1024x768 screen (15360 x 11520), at the places the window has, kept inside the
// screen: the search section, the title of the lists, the tabs, and the chart and totals below.
void AnalisiDiCarico::layOut() {
    setClientTwips(this, 15360, 11520);
    setTwipsGeometry(FrameRicerca, 120, 60, 15120, 1800);
    struct Field {
        const char* label;
        int index;
        QWidget* box;
        int row, left, width;
    };
    const Field fields[] = {
        {"Label1", 1, Descrizione, 0, 120, 2640},     {"Label1", 6, TxtCodiceBarre, 0, 2820, 1800},
        {"Label1", 3, MaskDal, 0, 5160, 1560},        {"Label1", 4, MaskAl, 0, 6780, 1560},
        {"Label1", 2, Genere, 0, 8940, 1740},         {"LblColore", 4, CmbReparti, 0, 10740, 1740},
        {"Label1", 7, TxtNumDocumento, 0, 12540, 1080}, {"Label1", 0, Fornitore, 1, 120, 2640},
        // A warehouse's name reads whole ("Magazzino centrale"); the row has room to its right.
        {"Label1", 12, CbMagazzino, 1, 2820, 2300},   {"Label1", 9, CmbCliente, 1, 5180, 2100},
        {"Label1", 10, CmbCausale, 1, 7340, 2040},    {"LblMateriale", 6, CmbMisura, 1, 9440, 1740},
        {"Label1", 8, CmbTipoDocumento, 1, 11240, 1740},
    };
    // Looks the caption up by name and index, then puts the box right under it. A caption with no
    // match is passed over silently and keeps its default place, while the box is still set.
    for (const Field& fd : fields) {
        // The caption takes 270 twips and the box 420, so the first line's boxes go from 510 to
        // 930 and the second line can start at 990. The date arrows are set at 510 with a height
        // of 420 to stand level with the boxes.
        const int top = fd.row == 0 ? 240 : 990;
        for (QLabel* l : FrameRicerca->findChildren<QLabel*>(QString::fromLatin1(fd.label), Qt::FindDirectChildrenOnly))
            if (l->property("index").toInt() == fd.index) setTwipsGeometry(l, fd.left, top, fd.width, 270);
        setTwipsGeometry(fd.box, fd.left, top + 270, fd.width, 420);
    }
    setTwipsGeometry(ImgDataIndietro, 4680, 510, 420, 420);
    setTwipsGeometry(ImgDataAvanti, 8400, 510, 420, 420);
    setTwipsGeometry(CmdCercaMovimentiCarico, 13740, 270, 1260, 600);
    setTwipsGeometry(CmdClearRicerca, 13740, 1020, 1260, 600);
    setTwipsGeometry(ImgHelp, 14880, 1890, 360, 360);
    setTwipsGeometry(TitoloListe, 120, 1920, 14760, 330);
    setTwipsGeometry(CkVediNero, 8640, 1890, 6120, 390);

    setTwipsGeometry(SSTab1, 120, 2280, 15120, 5175);
    // The lists end at 60 + 3300 = 3360 and the panels start below, at 3480. Form_Load sets the
    // panels' top to 3480 once more with its own number, so the two must be changed together.
    const int listH = 3300, panelTop = 3480;
    setTwipsGeometry(ListCarico, 60, 60, kListHalf, listH);
    setTwipsGeometry(ListaScarico, kRightLeft, 60, kListHalf, listH);
    setTwipsGeometry(ListaProdotti, 60, 60, kListWide, listH);
    setTwipsGeometry(LstReconciliation, 60, 60, kListWide, listH);
    setTwipsGeometry(LstRecRep, 60, 60, kListWide, listH);
    for (int index : {3, 0, 1}) setTwipsGeometry(FrRicercaVeloce.at(index), index == 0 ? kRightLeft : 60, panelTop, 4640, 600);
    setTwipsGeometry(CmdAllargaEntrate, 4800, panelTop + 60, 1200, 540);
    setTwipsGeometry(CmdStampaEntrate, 6060, panelTop + 60, 1320, 540);
    setTwipsGeometry(CmdAllargaUscite, kRightLeft + 4740, panelTop + 60, 1200, 540);
    setTwipsGeometry(CmdStampaUscite, kRightLeft + 6000, panelTop + 60, 1320, 540);
    setTwipsGeometry(CmdCercaProdotti, 4800, panelTop + 60, 1320, 540);
    setTwipsGeometry(CmdStampaProdotti, 6180, panelTop + 60, 1320, 540);
    struct Bar {
        QWidget* page;
        QDateEdit *from, *to;
        QComboBox* inventory;
        std::initializer_list<QPushButton*> keys;
    };
    // Each bar is laid from left to right with a running x. On the reconciliation page the first
    // date takes 60 to 2700, the second starts at 2820, the inventory at 5580 and the keys at
    // 9600, 10980 and 12360.
    for (const Bar& b : {Bar{LstReconciliation->parentWidget(), DataIniInv, DataFinInv, CmbInventari,
                             {CmdCercaRiconciliazione, CmdPersone, CmdStampaReparti}},
                         Bar{LstRecRep->parentWidget(), DataDalRecRep, DataAlRecRep, CmbInventariRep, {CmdCercaRicRep, Command1}}}) {
        // Children come in the order in which they were created, so the bar reads "Data Dal",
        // "Data Al", "Storico" because the constructor makes them so. The search covers the whole
        // page: any label added there becomes part of this bar.
        const QList<QLabel*> labels = b.page->findChildren<QLabel*>();
        int x = 60;
        for (QLabel* l : labels) {
            const QString n = l->objectName();
            const int idx = l->property("index").toInt();
            // Only "LblCambiaParametri" and the indexes 13 and 15 are tested; whatever is left
            // counts as the caption of the end date. A further label on these pages would thus
            // pull the end date box to its own side.
            QWidget* box = n == QLatin1String("LblCambiaParametri") ? static_cast<QWidget*>(b.inventory)
                           : (idx == 13 || idx == 15)                ? static_cast<QWidget*>(b.from)
                                                                     : static_cast<QWidget*>(b.to);
            const int lw = n == QLatin1String("LblCambiaParametri") ? 900 : 1020;
            const int bw = box == b.inventory ? 3000 : 1620;
            setTwipsGeometry(l, x, panelTop + 150, lw, 300);
            setTwipsGeometry(box, x + lw, panelTop + 60, bw, 480);
            x += lw + bw + 120;
        }
        for (QPushButton* k : b.keys) {
            setTwipsGeometry(k, x, panelTop + 30, 1320, 540);
            x += 1380;
        }
    }

    setTwipsGeometry(Frame2, 120, 7560, 1935, 2535);
    setTwipsGeometry(MSChart1, 60, 240, 1815, 2235);
    setTwipsGeometry(Frame1, 120, 7560, 1935, 2535);
    setTwipsGeometry(MSChart2, 60, 240, 1815, 2235);
    setTwipsGeometry(FrTotali.at(0), 2160, 7560, 4335, 2535);
    setTwipsGeometry(FrTotali.at(2), 6600, 7560, 4335, 2535);
    setTwipsGeometry(FrTotali.at(1), 11040, 7560, 4320, 1740);
    // Fits in the room left by the shorter sales frame, which ends at 7560 + 1740 = 9300.
    setTwipsGeometry(CmdUscita, 13800, 9360, 1455, 615);

    // Covers part of the search section and of the tabs, so it has to be raised when shown;
    // CmdPersone_Click does that.
    setTwipsGeometry(FrPersone, 2040, 120, 5295, 7815);
    setTwipsGeometry(LstConsumiPersona, 120, 300, 5055, 6600);
    setTwipsGeometry(CmdSalvaPersone, 120, 7050, 1500, 600);
    setTwipsGeometry(CmdClosePersone, 3675, 7050, 1500, 600);
    setTwipsGeometry(FrInputPersone, 600, 2400, 4095, 1800);
    setTwipsGeometry(TxtNumPersone, 240, 420, 3615, 480);
    setTwipsGeometry(CmdInsPersone, 240, 1080, 1500, 600);
    setTwipsGeometry(CmdCloseIns, 2355, 1080, 1500, 600);
    setTwipsGeometry(CaricamentoInCorso, 5400, 3960, 6000, 1300);
}

// Fills the window in small guarded steps, so that a step that fails is logged and the following
// ones still run. Dates and filter boxes must be ready before the last line, which starts a search
// from what they hold.
void AnalisiDiCarico::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    auto step = [&](const std::function<void()>& f) { guard(proc, f); };
    // Read once, so that all date boxes agree even if the day changes while the window is loading.
    const QDate today = platform::now().date();
    step([&] { setCaption(Traduci(QStringLiteral("Analisi Movimenti di Magazzino"))); });
    step([&] {
        MaskDal->setDate(today);
        MaskAl->setDate(today);
    });
    step([&] {
        // Opened on the 17th, the two reconciliation pages propose the 1st to the 17th of that
        // month, while the movement search proposes the 17th alone.
        const QDate first = firstOfMonth(today);
        DataIniInv->setDate(first);
        DataDalRecRep->setDate(first);
        DataFinInv->setDate(today);
        DataAlRecRep->setDate(today);
    });
    step([&] {
        ListModel& m = LstReconciliation->model();
        for (int k = 1; k <= 8; ++k) {
            const QString h = m.column(k).Text;
            m.column(k).Text = (k == 6 || k == 8) ? parolaChiave(h) : Traduci(h);
        }
        // The captions were changed in place through column(), so the model is told afterwards,
        // once for all of them.
        m.changed();
        ListModel& c = LstConsumiPersona->model();
        for (int k = 1; k <= 2; ++k) c.column(k).Text = Traduci(c.column(k).Text);
        c.changed();
    });
    step([&] {
        fill(CmbTipoDocumento, {parolaChiave(QStringLiteral("DDT")), parolaChiave(QStringLiteral("Fattura")),
                                Traduci(QStringLiteral("Scontrino")), parolaChiave(QStringLiteral("Carico senza Documento")),
                                Traduci(QStringLiteral("Requisizione")), QStringLiteral("-")});
        CmbTipoDocumento->setEditText(QStringLiteral(" "));
    });
    // Each filter box logs under its own loader's name and keeps what was read before a failure;
    // a genre list whose query did not open leaves the box as it was.
    const auto load = [&](const char* loader, QComboBox* box, const std::function<void(QStringList&)>& read) {
        // Declared outside the guarded call: entries read before a failure are still there to be
        // put into the box and returned.
        QStringList entries;
        guard(QString::fromLatin1(loader), [&] { read(entries); });
        if (box != Genere || !entries.isEmpty()) fill(box, entries);
        return entries;
    };
    load("CaricaCboGeneri", Genere, readGenreEntries);
    load("CaricaFornitori", Fornitore, readSupplierEntries);
    load("CaricaClienti", CmbCliente, readCustomerEntries);
    load("CaricaCboCausali", CmbCausale, [](QStringList& out) { readCausalEntries(out); });
    step([&] {
        QStringList products;
        CaricaProdotti(products, true, 0);
        fill(Descrizione, products);
    });
    step([&] {
        ListModel names;
        const QString chosen = CaricaMagazzini(names, false);
        CbMagazzino->clear();
        for (const ListItem& it : names.items()) CbMagazzino->addItem(it.Text);
        // findText gives -1 for a name that is not in the list, and the box then shows no
        // warehouse instead of the first one.
        CbMagazzino->setCurrentIndex(CbMagazzino->findText(chosen));
        // The id is 0 after loading, whichever name stands in the box, and it changes only when
        // the user picks a warehouse. The products above were loaded with the same 0.
        TxtIdMagazzino->setText(QStringLiteral("0"));
    });
    load("CaricaReparti", CmbReparti, readDepartmentEntries);
    CmbReparti->setEditText(QStringLiteral(" "));
    load("carica materiale", CmbMisura, readMaterialEntries);
    // The stored inventories are read once: load fills the box of the first reconciliation page
    // and its result fills the box of the second.
    fill(CmbInventariRep, load("CaricaInventari", CmbInventari, readInventoryEntries));
    struct Section {
        ListView* list;
        const char* section;
        int columns;
    };
    // These counts must stay equal to the ones in CmdUscita_Click, which writes the widths read
    // here. 29 is the whole outgoing list; 7 leaves out the last column of the products and 21 the
    // last two of the incoming list.
    for (const Section& s : {Section{ListaProdotti, "", 7}, {ListaScarico, "ListaScaricoAnalisiCarico", 29}, {ListCarico, "", 21}})
        step([&] {
            QString section = QString::fromLatin1(s.section);
            LeggiLarghezzaCampiLista(s.list->model(), qint16(s.columns), section,
                                     s.list == ListaScarico ? s.list->model() : ListModel());
        });
    struct PanelDef {
        int index, columns, column;
    };
    // column is where the quick search starts: 5, 4 and 1 are the positions of "Prodotto" in the
    // incoming, outgoing and products list, so each panel opens on the product.
    for (const PanelDef& p : {PanelDef{3, 21, 5}, PanelDef{0, 29, 4}, PanelDef{1, 8, 1}})
        step([&] {
            CaricaComboListe(CmbCampiRicerca.at(p.index), panelList(p.index)->model(), qint16(p.column), qint16(p.columns), 0,
                             FrRicercaVeloce.at(p.index), TextCerca.at(p.index), CmdCercaLista.at(p.index), false,
                             CmdSelTutti.at(p.index), true, CmdStampaLista.at(p.index));
            // Height and place are set after CaricaComboListe, which was handed these same
            // controls, so the values given here are the ones that hold.
            setTwipsHeight(CmbCampiRicerca.at(p.index), 315);
            setTwipsLeft(FrRicercaVeloce.at(p.index), p.index == 0 ? kRightLeft : 60);
            setTwipsTop(FrRicercaVeloce.at(p.index), 3480);
        });
    step([&] {
        for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
        showBothHeadings();
    });
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] { DisegnaTasto(CmdUscita, 5, QStringLiteral("Grigio"), 1, this, 0); });
    const InterfaceSettings& s = interfaceSettings();
    const auto c = [](qint32 v) { return static_cast<WinColor>(v); };
    step([&] {
        for (ListView* v : {ListCarico, ListaScarico, ListaProdotti, LstReconciliation, LstRecRep}) {
            setBackColor(v, c(s.ListBackColor1));
            setForeColor(v, c(s.ListForeColor1));
            // Each list carries its font in the model, so the view has to be refreshed for it to
            // be seen.
            v->model().Font = stationListFont();
            v->refresh();
        }
        setBackColor(this, c(s.Sfondo1));
        for (QGroupBox* fr : {FrameRicerca, FrTotali.at(0), FrTotali.at(1)}) {
            setBackColor(fr, c(s.Sfondo2));
            setForeColor(fr, c(s.ListTitleColor2));
        }
        setForeColor(TitoloListe, c(s.ListTitleColor1));
        // The search section's captions, and the totals' captions and the figures read most.
        for (QLabel* l : findChildren<QLabel*>()) {
            const QString name = l->objectName();
            const QVariant index = l->property("index");
            // A label without the property must be left out here: toInt on an invalid value gives
            // 0, and a "Label1" without index would be taken for number 0.
            if (!index.isValid()) continue;
            const int i = index.toInt();
            if ((name == QLatin1String("Label1") && i <= 10) || (name == QLatin1String("LblColore") && i == 4) ||
                (name == QLatin1String("LblMateriale") && i == 6))
                setForeColor(l, c(s.ListTitleColor2));
        }
        for (int i = 0; i <= 27; ++i)
            if (LblTot.exists(i)) setForeColor(LblTot.at(i), c(s.ListTitleColor2));
        const std::pair<ControlArray<QLabel>*, std::vector<int>> figures[] = {
            {&lblTotProdotti, {0, 1}}, {&lblTotQtaPz, {0, 1, 2, 3}}, {&lblTotQtaKg, {0, 1, 2, 3}}, {&lblTotQtaLt, {0, 1, 2, 3}},
            {&lblTotVendita, {0}},     {&lblTotCosto, {0}},          {&LblMediaVendita, {1}},     {&LblTotColli, {1}},
            {&LblMediaAcquisto, {0}}};
        for (const auto& [array, indexes] : figures)
            for (int i : indexes)
                if (array->exists(i)) setForeColor(array->at(i), c(s.ListTitleColor2));
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        SSTab1->setCurrentIndex(0);
        // Called directly because tab 0 is normally current already, and setting the same index
        // again sends no signal. Without the call the visibility of the lists would not be set at
        // opening.
        SSTab1_Click();
    });
    // The window opens with today's movements already loaded. The handler guards its own steps, so
    // it needs no guard here.
    CmdCercaMovimentiCarico_Click();
}

// Shows or hides the waiting notice around a long load. The loads run in the window's own thread
// without returning to the event loop, so the notice would not appear in time without raising it
// and painting it at once. Each call with true needs its call with false.
void AnalisiDiCarico::showLoading(bool shown) {
    CaricamentoInCorso->setVisible(shown);
    if (shown) {
        CaricamentoInCorso->raise();
        paintNow();
    }
}

// Runs the whole search: gathers the filters, turns them into one condition, loads the incoming
// and then the outgoing list. Product, genre and department are not part of the condition; the two
// loads read those boxes themselves.
void AnalisiDiCarico::CmdCercaMovimentiCarico_Click() {
    const QString proc = QStringLiteral("CmdCercaMovimentiCarico_Click");
    ++searches_;
    // Declared outside the guard, so that fields filled before a failing lookup still reach
    // movementConditions.
    MovementSearch search;
    guard(proc, [&] {
        search.warehouseId = TxtIdMagazzino->text();
        search.warehouseName = storedWarehouseName(CbMagazzino->currentText());
        if (!TxtCodiceBarre->text().isEmpty()) {
            QString code = TxtCodiceBarre->text();
            // The filtered code goes into the box and is read back from there, so the search uses
            // exactly what the box accepted.
            TxtCodiceBarre->setText(FiltroBarCode(code));
            search.barcode = TxtCodiceBarre->text();
        }
        search.documentNumber = TxtNumDocumento->text();
        search.documentKind = CmbTipoDocumento->currentText();
        search.causal = CmbCausale->currentText();
        // Box texts are trimmed before the test because the cleared state of these boxes is a
        // single blank, not an empty text. Without it the blank would be looked up as a supplier's
        // name.
        if (!Fornitore->currentText().trimmed().isEmpty()) search.supplierCode = CercaNomeFornitore(Fornitore->currentText());
        if (!CmbCliente->currentText().trimmed().isEmpty()) search.customerCode = CercaNomeCliente(CmbCliente->currentText());
    });
    // Kept in a member because both loads below use it; the two lists therefore answer to the same
    // conditions.
    guard(proc, [&] { CondizioneRicerca = movementConditions(search); });
    // Leaves the box ready for the next scan. It may be cleared only here, after the condition has
    // been built from it; the next search runs without a barcode unless one is entered again.
    TxtCodiceBarre->clear();
    showLoading(true);
    const QDate from = MaskDal->date(), to = MaskAl->date();
    CaricaMovimentiCarico(from, to);
    // Brings the incoming list on the screen before the outgoing load begins, as no events are
    // handled in between.
    paintNow();
    CaricaMovimentiScarico(from, to);
    paintNow();
    showLoading(false);
}

void AnalisiDiCarico::CaricaMovimentiCarico(const QDate& from, const QDate& to) {
    const QString proc = QStringLiteral("CaricaMovimentiCarico");
    // Set to zero before loading: if the load fails, the labels show zeros and not the totals of
    // the previous search.
    TotaliCarico = IncomingTotals();
    ListModel& rows = ListCarico->model();
    loadList(proc, rows, [&] {
        ProgressBar1->setMinimum(0);
        const IncomingLoad load = loadIncoming(
            DayRange{from, to}, CondizioneRicerca,
            ProductFilter{Descrizione->currentText(), Genere->currentText(), CmbReparti->currentText()}, MovementWords::current(),
            kName, [&](int n, int of) {
                // The maximum must be set before the value, because a progress bar ignores a value
                // outside its range. The number of steps is known only inside the load, so each
                // report carries it.
                ProgressBar1->setMaximum(of);
                ProgressBar1->setValue(n);
            });
        // Rows and totals are taken over together, after the load has come back, so both describe
        // the same movements.
        rows.setItems(load.rows);
        TotaliCarico = load.totals;
    });
    // Totals and chart have a guard each: a chart that fails leaves the figures in place.
    guard(proc, [&] { MostraTotaliCarico(); });
    guard(proc, [&] {
        // The numbers match column positions counted from 1: "Data", "Ora" and "Qtà" are 1, 2 and
        // 6 here. The outgoing chart uses 2, 3 and 8 for the same three, since its list starts
        // with the id.
        DisegnaGraficoLista(MSChart1, QStringLiteral("Totali entrate"), MaskDal->date().startOfDay(), MaskAl->date().startOfDay(),
                            rows, 1, 2, 0, 6, true, this, Frame2);
    });
}

// Writes TotaliCarico into the labels, one pass for each of the four groups. It is called after a
// load and again by CalcolaTotali, so it must set both text and visibility each time.
void AnalisiDiCarico::MostraTotaliCarico() {
    struct Line {
        const GroupTotals& g;
        int rowsLabel, costLabel, kgCaption, ltCaption, decimals;
    };
    const IncomingTotals& t = TotaliCarico;
    // Each line gives the count label, the cost label, the kg and lt captions and the decimals.
    // Returns use count label 4 but cost label 3, with captions 25 and 23; purchases show two
    // decimals and the other groups three.
    for (const Line& l : {Line{t.purchases, 0, 0, 10, 11, 2}, Line{t.requisitions, 2, 1, 16, 14, 3},
                          Line{t.returns, 4, 3, 25, 23, 3}, Line{t.transfers, 3, 2, 20, 22, 3}}) {
        lblTotProdotti.at(l.rowsLabel)->setText(count(l.g.rows));
        lblTotQtaPz.at(l.rowsLabel)->setText(count(l.g.pieces));
        lblTotCosto.at(l.costLabel)->setText(amountDisplay(l.g.value));
        // Kilograms and litres are shown only when above zero. When hidden, the label keeps its
        // old text, so whoever reads it must check its visibility first, as CmdStampaEntrate_Click
        // does.
        const bool kg = l.g.kilograms > 0, lt = l.g.litres > 0;
        if (kg) lblTotQtaKg.at(l.rowsLabel)->setText(fixed(l.g.kilograms, l.decimals));
        if (lt) lblTotQtaLt.at(l.rowsLabel)->setText(fixed(l.g.litres, l.decimals));
        lblTotQtaKg.at(l.rowsLabel)->setVisible(kg);
        LblTot.at(l.kgCaption)->setVisible(kg);
        lblTotQtaLt.at(l.rowsLabel)->setVisible(lt);
        LblTot.at(l.ltCaption)->setVisible(lt);
    }
    lblTotCosto.at(4)->setText(amountDisplay(t.gross));
    LblMediaAcquisto.at(0)->setText(amountDisplay(t.averagePurchase));
}

// Works the totals out from the rows now in the list, without reading the movements again. It
// serves the quick search, which can leave fewer rows than were loaded. The chart is not drawn
// again.
void AnalisiDiCarico::CalcolaTotali() {
    guard(QStringLiteral("CalcolaTotali"), [&] {
        TotaliCarico = incomingTotalsOfRows(ListCarico->model(), MovementWords::current());
        MostraTotaliCarico();
    });
}

// The outgoing counterpart of CaricaMovimentiCarico, with two differences: archived dishes can be
// added to the movements, and the department box is not read, so the choice made there narrows the
// incoming list alone.
void AnalisiDiCarico::CaricaMovimentiScarico(const QDate& from, const QDate& to) {
    const QString proc = QStringLiteral("CaricaMovimentiScarico");
    ListModel& rows = ListaScarico->model();
    TotaliScarico = MovementTotals();
    loadList(proc, rows, [&] {
        std::vector<ArchiveDish> archive;
        if (CkVediNero->isChecked()) {
            // When archiveDishes is set, it supplies the dishes; otherwise they come from the
            // order history, read into a local list that no window shows.
            if (archiveDishes) {
                archive = archiveDishes(from, to);
            } else {
                ListModel dishes;
                CaricaStoricoComande(1, from, to, dishes, false, 0);
                // The order of the fields is not that of the columns: after the Text come
                // sub-items 1, 4, 2 and 5. A change of the history list's columns has to be
                // followed here.
                for (const ListItem& it : dishes.items())
                    archive.push_back({it.Text, it.SubItems(1), it.SubItems(4), it.SubItems(2), it.SubItems(5)});
            }
        }
        ProgressBar1->setMinimum(0);
        MovementListLoad load = loadOutgoing(DayRange{from, to}, CondizioneRicerca,
                                         ProductFilter{Descrizione->currentText(), Genere->currentText(), QString()}, archive, kName,
                                         [&](int n, int of) {
                                             ProgressBar1->setMaximum(of);
                                             ProgressBar1->setValue(n);
                                         });
        rows.setItems(load.rows);
        TotaliScarico = load.totals;
    });
    guard(proc, [&] { MostraTotaliScarico(); });
    guard(proc, [&] {
        DisegnaGraficoLista(MSChart2, QStringLiteral("Totali uscite"), MaskDal->date().startOfDay(), MaskAl->date().startOfDay(),
                            rows, 2, 3, 0, 8, true, this, Frame1);
        // Hidden again after drawing, since this frame lies exactly over the chart of the incoming
        // movements.
        Frame1->hide();
    });
}

// Index 1 is the sales group in these arrays, with captions 12 and 13 for kilograms and litres,
// but the sale amount is lblTotVendita(0). As with the incoming totals, a hidden quantity keeps
// its old text.
void AnalisiDiCarico::MostraTotaliScarico() {
    const MovementTotals& t = TotaliScarico;
    lblTotProdotti.at(1)->setText(count(t.articles));
    lblTotQtaPz.at(1)->setText(count(t.pieces));
    const bool kg = t.kilograms > 0, lt = t.litres > 0;
    if (kg) lblTotQtaKg.at(1)->setText(fixed(t.kilograms, 2));
    if (lt) lblTotQtaLt.at(1)->setText(fixed(t.litres, 2));
    lblTotQtaKg.at(1)->setVisible(kg);
    LblTot.at(12)->setVisible(kg);
    lblTotQtaLt.at(1)->setVisible(lt);
    LblTot.at(13)->setVisible(lt);
    LblTotColli.at(1)->setText(regionalNumberText(t.packages));
    lblTotVendita.at(0)->setText(amountText(t.sale, false));
    LblMediaVendita.at(1)->setText(amountText(t.averageSale, false));  // an amount, cut to the cent
}

// Empties the filters and nothing else: the dates, the warehouse and the switch for the sold
// dishes stay as they are, and the lists keep their rows until the next search.
void AnalisiDiCarico::CmdClearRicerca_Click() {
    guard(QStringLiteral("CmdClearRicerca_Click"), [&] {
        Descrizione->setEditText(QString());
        TxtCodiceBarre->clear();
        for (QComboBox* c : {Genere, Fornitore, CmbMisura, CmbCliente, CmbCausale, CmbTipoDocumento, CmbReparti})
            c->setEditText(QStringLiteral(" "));
        TxtNumDocumento->clear();
    });
}

// Stores the id of the picked warehouse and reloads the products for it. fill empties the product
// box on the way, so a product chosen before is lost. No search starts; the next one reads the new
// id.
void AnalisiDiCarico::CbMagazzino_Click() {
    const qint16 id = CercaNomeMagazzino(CbMagazzino->currentText());
    TxtIdMagazzino->setText(QString::number(id));
    guard(QStringLiteral("CbMagazzino_Click"), [&] {
        QStringList products;
        CaricaProdotti(products, true, id);
        fill(Descrizione, products);
    });
}

// The heading of the two lists: the incoming list's word, fifty blanks and the outgoing list's
// word, the second word drawn over the outgoing list (the blanks alone would leave it over the
// incoming one in most fonts).
void AnalisiDiCarico::showBothHeadings() {
    // The outgoing list's left edge, from the heading's: both stand on the tab strip's left, the
    // list inside the strip's frame.
    constexpr int kPageFrame = 4;
    auto* heading = static_cast<ListsHeading*>(TitoloListe);
    // With 15 twips to a pixel, 7500 twips are 500 pixels, and the word starts at 504.
    heading->secondLeft = twipsToPixels(kRightLeft) + kPageFrame;
    heading->setText(Traduci(QStringLiteral("Movimenti Magazzino")) + QString(50, QLatin1Char(' ')) + Traduci(QStringLiteral("Vendite")));
    // secondLeft is a plain field, and changing it repaints nothing. If the text is the same as
    // before, setText does nothing either, so the repaint is asked for here.
    heading->update();
}

// One list's heading alone, drawn as it reads.
void AnalisiDiCarico::showOneHeading(const QString& word) {
    auto* heading = static_cast<ListsHeading*>(TitoloListe);
    heading->secondLeft = -1;
    heading->setText(Traduci(word));
    heading->update();
}

// Switches the incoming list between half and whole width. No flag records the state: the width
// itself is the state, here and in SSTab1_Click. The widths must therefore be set only to
// kListHalf or kListWide, and must read back unchanged.
void AnalisiDiCarico::CmdAllargaEntrate_Click() {
    // If the outgoing list is the wide one, it is first brought back to half, which also shows
    // this list again; then this one is widened. The call does not come back here, because the
    // incoming list is at half width at that moment.
    if (twipsGeometry(ListaScarico).width == kListWide) CmdAllargaUscite_Click();
    if (twipsGeometry(ListCarico).width == kListHalf) {
        setTwipsLeft(ListCarico, 60);
        setTwipsWidth(ListCarico, kListWide);
        showOneHeading(QStringLiteral("Movimenti Magazzino"));
        ListaScarico->hide();
    } else {
        setTwipsLeft(ListCarico, 60);
        setTwipsWidth(ListCarico, kListHalf);
        showBothHeadings();
        ListaScarico->show();
    }
}

// Mirror of CmdAllargaEntrate_Click. This list also changes its left edge: to 60 when wide, so
// that it takes the place of the hidden one, and back to kRightLeft when half.
void AnalisiDiCarico::CmdAllargaUscite_Click() {
    if (twipsGeometry(ListCarico).width == kListWide) CmdAllargaEntrate_Click();
    if (twipsGeometry(ListaScarico).width == kListHalf) {
        setTwipsLeft(ListaScarico, 60);
        setTwipsWidth(ListaScarico, kListWide);
        showOneHeading(QStringLiteral("Vendite"));
        ListCarico->hide();
    } else {
        setTwipsLeft(ListaScarico, kRightLeft);
        setTwipsWidth(ListaScarico, kListHalf);
        showBothHeadings();
        ListCarico->show();
    }
}

void AnalisiDiCarico::CmbCampiRicerca_Click(int index) {
    ListView* v = panelList(index);
    if (!v) return;
    // Box entries count from 0 and columns from 1, so entry 4 stands for column 5.
    guard(QStringLiteral("CmbCampiRicerca_Click"),
          [&] { widenSearchColumn(v->model(), CmbCampiRicerca.at(index)->currentIndex() + 1); });
}

void AnalisiDiCarico::CmdCercaLista_Click(int index) {
    ListView* v = panelList(index);
    if (!v) return;
    // The totals are recounted only when the search reports true, and only for the incoming list.
    // The outgoing totals remain those of the last load.
    if (CercaLista(CmbCampiRicerca.at(index), TextCerca.at(index), v->model(), 0) && index == 3) CalcolaTotali();
}

// The key in a panel prints through the same handler as the page's own key, so the check for an
// empty list is made there and not repeated here.
void AnalisiDiCarico::CmdStampaLista_Click(int index) {
    switch (index) {
    case 0: CmdStampaUscite_Click(); break;
    case 1: CmdStampaProdotti_Click(); break;
    case 3: CmdStampaEntrate_Click(); break;
    default: break;
    }
}

// Common way to the preview for the three list prints. The callbacks let the preview use this
// window's waiting notice and progress bar, so the window must outlive the call. The job is moved
// on and cannot be used afterwards.
void AnalisiDiCarico::printJob(const ListModel& list, int columns, const QString& name, PrintJob job) {
    qint16 kind = 0;
    QString preview = name;
    PreviewCaller caller{kName, [this](bool shown) { showLoading(shown); },
                         [this](int lo, int hi) { ProgressBar1->setRange(lo, hi); }, [this](int v) { ProgressBar1->setValue(v); }};
    CaricaAnteprimaStampa(list, qint16(columns), kind, preview, caller, QString(), QString(), std::move(job));
}

// The totals are taken from the labels, so the print carries the figures on the screen, those of a
// narrowed list included.
void AnalisiDiCarico::CmdStampaEntrate_Click() {
    if (ListCarico->model().count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna Voce Selezionata.    Stampa interrotta"), 0);
        return;
    }
    guard(QStringLiteral("CmdStampaEntrate_Click"), [&] {
        // isVisibleTo tells whether the label itself was hidden by MostraTotaliCarico, without
        // regard to the window's own state. The kg and lt texts go along only when shown, because
        // a hidden label may hold the figure of an earlier search.
        const IncomingTotalTexts t{lblTotProdotti.at(0)->text(), lblTotQtaPz.at(0)->text(),
                                   lblTotQtaKg.at(0)->isVisibleTo(this) ? lblTotQtaKg.at(0)->text() : QString(),
                                   lblTotQtaLt.at(0)->isVisibleTo(this) ? lblTotQtaLt.at(0)->text() : QString(),
                                   lblTotCosto.at(0)->text(), LblMediaAcquisto.at(0)->text()};
        printJob(ListCarico->model(), 20, QStringLiteral("ListaCaricoProdotti"),
                 incomingPrintJob(platform::now().date(), QStringLiteral("     STAMPA Movimenti Magazzino"),
                                  Fornitore->currentText().trimmed(), TxtCodiceBarre->text(),
                                  Genere->currentText().trimmed(), t));
    });
}

void AnalisiDiCarico::CmdStampaUscite_Click() {
    if (ListaScarico->model().count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna Voce Selezionata.    Stampa interrotta"), 0);
        return;
    }
    const QString procedure = QStringLiteral("CmdStampaUscite_Click");
    // A quantity or sale cell that holds no number asks, as the print's own step would.
    if (!outgoingCellsAddUp(ListaScarico->model(), [&](const std::function<void()>& addition) { return askingStep(name(), procedure, addition); }))
        return;
    guard(procedure, [&] {
        printJob(ListaScarico->model(), 27, outgoingPrintSettings(),
                 outgoingPrintJob(platform::now().date(), QStringLiteral("     STAMPA Vendite"), MaskDal->date(), MaskAl->date(),
                                  Fornitore->currentText().trimmed(),
                                  TxtCodiceBarre->text(), Genere->currentText().trimmed(), ListaScarico->model(),
                                  lblTotQtaKg.at(1)->isVisibleTo(this) ? lblTotQtaKg.at(1)->text() : QString()));
    });
}

void AnalisiDiCarico::CmdStampaProdotti_Click() {
    if (ListaProdotti->model().count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna Voce Selezionata.    Stampa interrotta"), 0);
        return;
    }
    // The totals are added up from the rows at the moment of printing, because this list has no
    // total labels of its own.
    guard(QStringLiteral("CmdStampaProdotti_Click"), [&] {
        printJob(ListaProdotti->model(), 8, QStringLiteral("ListaVenProdotti"),
                 productsPrintJob(MaskDal->date(), MaskAl->date(), Fornitore->currentText().trimmed(), TxtCodiceBarre->text(),
                                  Genere->currentText().trimmed(), productTotalsOfRows(ListaProdotti->model())));
    });
}

void AnalisiDiCarico::CmdStampaReparti_Click() {
    guard(QStringLiteral("CmdStampaReparti_Click"), [&] {
        QString title1, title2 = QStringLiteral("Riconciliazione di magazzino");
        qint32 customer = 0;
        StampaLista(LstReconciliation->model(), title1, title2, 8, 0, 0, 0, QString(), customer);
    });
}

void AnalisiDiCarico::Command1_Click() {
    guard(QStringLiteral("Command1_Click"), [&] {
        QString title1, title2 = QStringLiteral("Riconciliazione per reparti");
        qint32 customer = 0;
        // The number of columns follows the department table: 5 entries give 4 + 3 = 7 columns,
        // and an empty table gives 3. The size is made an int before 1 is taken away; as an
        // unsigned number, 0 - 1 would become a huge value and max would not hold it back.
        const int departments = std::max<int>(0, int(RepartiRam().size()) - 1);
        StampaLista(LstRecRep->model(), title1, title2, qint16(departments + 3), 0, 0, 0, QString(), customer);
    });
}

void AnalisiDiCarico::CmdCercaProdotti_Click() {
    showLoading(true);
    guard(QStringLiteral("CaricaListaProdotti"), [&] { CaricaListaProdotti(); });
    showLoading(false);
}

// Adds up the rows of the two movement lists by product and reads no movements itself. What the
// first tab holds at this moment is the source, so the movement search must have run for the
// wanted period.
void AnalisiDiCarico::CaricaListaProdotti() {
    bool ok = false;
    // A text that is not a number leaves ok false, and the list is then emptied instead of being
    // filled for warehouse 0.
    const qint32 warehouse = TxtIdMagazzino->text().trimmed().toInt(&ok);
    ListModel& m = ListaProdotti->model();
    m.setItems(ok ? productSums(ListCarico->model(), ListaScarico->model(), warehouse, Genere->currentText())
                  : std::vector<ListItem>());
}

// Looks up the inventory named in the box and takes its date as the start of the period. The "not
// found" notice is the starting value and is replaced only on success, so a lookup that fails on
// the way shows it as well.
void AnalisiDiCarico::inventoryPicked(QComboBox* combo, QDateEdit* start, const QString& procedure) {
    QString notice = QStringLiteral("Inventario non trovato");
    guard(procedure, [&] {
        if (const auto d = inventoryDate(combo->currentText())) {
            // An inventory can be found without a valid date. The start date then stays as it was,
            // but the notice still shows the inventory's name.
            if (d->isValid()) start->setDate(*d);
            notice = combo->currentText();
        }
    });
    frmInfo& info = form<frmInfo>();
    info.lblMsg->setText(notice);
    info.Show(vbModal);
}

void AnalisiDiCarico::CmbInventari_Click() { inventoryPicked(CmbInventari, DataIniInv, QStringLiteral("CmbInventari_Click")); }
void AnalisiDiCarico::CmbInventariRep_Click() {
    inventoryPicked(CmbInventariRep, DataDalRecRep, QStringLiteral("CmbInventariRep_Click"));
}

void AnalisiDiCarico::CmdCercaRiconciliazione_Click() {
    showLoading(true);
    CalcolaRiconciliazione();
    showLoading(false);
}

// Compares the stock between the chosen inventory and the end date. When the inventory is not
// found, it returns before touching the list, so the rows of the previous run remain.
void AnalisiDiCarico::CalcolaRiconciliazione() {
    const Reconciliation r =
        reconcile(CmbInventari->currentText(), DataIniInv->date(), DataFinInv->date(), MovementWords::current(), kName);
    if (!r.found) {
        frmInfo& info = form<frmInfo>();
        info.lblMsg->setText(QStringLiteral("Inventario non trovato"));
        info.Show(vbModal);
        return;
    }
    std::vector<ListItem> rows;
    for (const ReconciliationLine& l : r.departments) rows.push_back(reconciliationRow(l, false));
    // The total row comes last, and true tells reconciliationRow that it is the total and not a
    // department.
    rows.push_back(reconciliationRow(r.total, true));
    LstReconciliation->model().setItems(rows);
}

void AnalisiDiCarico::CmdCercaRicRep_Click() {
    showLoading(true);
    RiassuntoCentriReparti();
    showLoading(false);
}

// Builds the table of centres by departments. Its number of columns depends on the data, so
// captions and widths are set anew on each run before the rows are added.
void AnalisiDiCarico::RiassuntoCentriReparti() {
    const CentreMatrix matrix =
        centreMatrix(DayRange{DataDalRecRep->date(), DataAlRecRep->date()}, MovementWords::current(), kName);
    ListModel& m = LstRecRep->model();
    // The description, the departments and the total over the list's own columns; the columns
    // after them stay as the list has them, more added only for more departments.
    designCentreColumns(m);
    // With four departments there are six headers: the first is 3000 wide, the next four 1450 and
    // the last 1500. k counts from 0 and the columns from 1, hence k + 1 below.
    for (int k = 0; k < matrix.headers.size(); ++k) {
        const bool first = k == 0, last = k + 1 == matrix.headers.size();
        const int width = first ? 3000 : last ? 1500 : 1450;
        // columnCount grows with each column added, so the test still holds for the next one: the
        // header at k = 21 is added as column 22, and k = 22 then finds 22 columns and adds the
        // next.
        if (k < m.columnCount()) {
            m.column(k + 1).Text = matrix.headers[k];
            m.column(k + 1).Width = width;
        } else {
            m.addColumn(matrix.headers[k], width, 1);
        }
    }
    // Row by row, each brought into view as it comes, while the caller's busy notice is up; the run
    // ends on the closing totals row.
    m.setItems({});
    for (const ListItem& row : matrix.rows) {
        m.add() = row;
        LstRecRep->refresh();
        // Rows count from 1, so count() is the row just added. Selecting it makes the list follow
        // its own end.
        m.select(m.count());
        QCoreApplication::processEvents();
    }
}

// Opens the covers of the month in which the start date of the reconciliation falls. The panel is
// shown outside the guard, so it opens even when the days could not be read.
void AnalisiDiCarico::CmdPersone_Click() {
    guard(QStringLiteral("CmdPersone_Click"), [&] {
        const std::vector<CoverDay> days = coversOfMonth(DataIniInv->date());
        std::vector<ListItem> rows;
        for (const CoverDay& d : days) {
            ListItem it;
            it.Text = regionalShortDate(d.day);
            it.setSubItems(1, d.covers);
            rows.push_back(it);
        }
        LstConsumiPersona->model().setItems(rows);
        FrPersone->setTitle(Traduci(QStringLiteral("Totale persone")) + QStringLiteral(": ") + QString::number(coversTotal(days)));
    });
    // The entry box may still be open from the last time, as closing the panel hides only the
    // outer frame.
    FrInputPersone->hide();
    FrPersone->show();
    FrPersone->raise();
}

// Opens the entry box for the selected row and notes the row number in TxtIdList. selectedIndex is
// 0 when nothing is selected, since rows count from 1.
void AnalisiDiCarico::LstConsumiPersona_Click() {
    const ListModel& m = LstConsumiPersona->model();
    const int i = m.selectedIndex();
    if (m.count() == 0 || i == 0) return;
    TxtIdList->setText(QString::number(i));
    TxtNumPersone->setText(m.item(i).SubItems(1));
    FrInputPersone->show();
    FrInputPersone->raise();
    TxtNumPersone->setFocus();
    TxtNumPersone->selectAll();
}

// Puts the typed number into the list only; the storing is done by CmdSalvaPersone_Click. A text
// that is not a number in the regional form leaves the box open, so that it can be corrected.
void AnalisiDiCarico::CmdInsPersone_Click() {
    if (!isRegionalNumber(TxtNumPersone->text())) return;
    ListModel& m = LstConsumiPersona->model();
    const int i = TxtIdList->text().toInt();
    // Checked before item(i) is reached: the number comes from a hidden text field and may be 0 or
    // beyond the rows now in the list.
    if (i < 1 || i > m.count()) return;
    FrInputPersone->hide();
    m.item(i).setSubItems(1, TxtNumPersone->text());
    m.changed();
}

// Stores the days as the list shows them. The date is read back from the row's regional text, so
// that column must keep the format written by CmdPersone_Click.
void AnalisiDiCarico::CmdSalvaPersone_Click() {
    FrPersone->hide();
    std::vector<CoverDay> days;
    for (const ListItem& it : LstConsumiPersona->model().items()) {
        // The try is inside the loop, so a row whose date cannot be read is logged and left out,
        // and the other days are still saved.
        try {
            days.push_back({readRegionalDate(it.Text), it.SubItems(1)});
        } catch (...) {
            TracciaErrore(currentError(), kName, QStringLiteral("CmdSalvaPersone_Click"));
        }
    }
    // With no usable row nothing is saved and no message appears. The message comes only when
    // saveCovers reports a failure.
    if (!days.empty() && !saveCovers(days, kName)) NewMsgBox(QStringLiteral("Operazione annullata"), 0);
}

void AnalisiDiCarico::ListCarico_Click() {
    const ListModel& m = ListCarico->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    // A copy, not a reference: the row stays whole while the viewer is open, whatever happens to
    // the list meanwhile.
    const ListItem row = m.item(i);
    guard(QStringLiteral("ListCarico_Click"), [&] {
        const qint32 supplier = CercaNomeFornitore(row.SubItems(13));
        // The document is identified by its kind after "Carico=", its number, the date of the row
        // and the supplier's code, which is looked up from the name because the list shows only
        // the name.
        documentViewer().open({QStringLiteral("Carico=") + row.SubItems(2), row.SubItems(3), row.Text, QString::number(supplier)});
    });
}

void AnalisiDiCarico::ListaScarico_Click() {
    const ListModel& m = ListaScarico->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    const ListItem row = m.item(i);
    guard(QStringLiteral("ListaScarico_Click"), [&] {
        ReceiptHistoryRequest r;
        r.number = row.SubItems(27);
        // Reading the date is inside the guard, so a cell without a valid date is logged and no
        // receipt window opens.
        r.day = readRegionalDate(row.SubItems(1));
        r.modal = vbModal;
        receiptHistory().open(r);
    });
}

// A double-click on the search section takes in the dishes sold as well, and searches.
bool AnalisiDiCarico::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FrameRicerca && event->type() == QEvent::MouseButtonDblClick) {
        CkVediNero->setChecked(true);
        // setChecked does not send clicked, so the connection on the box does not start the
        // search; it is started here.
        CmdCercaMovimentiCarico_Click();
        return true;
    }
    // Focusing the covers box selects its whole text, so that typing replaces it; after the
    // press of a tap has placed the cursor.
    if (watched == TxtNumPersone && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, TxtNumPersone, [box = TxtNumPersone] { box->setSelection(0, int(box->text().size())); });
    // Events not consumed above go on to the base class. That includes the focus event of the
    // covers box, which still needs it to take the focus in the normal way.
    return Form::eventFilter(watched, event);
}

// Moves both ends by a day, so the length of the period is kept: the 1st to the 7th becomes the
// 2nd to the 8th. The lists are not searched again until "Cerca" is pressed.
void AnalisiDiCarico::ImgDataAvanti_Click() {
    MaskDal->setDate(MaskDal->date().addDays(1));
    MaskAl->setDate(MaskAl->date().addDays(1));
}

void AnalisiDiCarico::ImgDataIndietro_Click() {
    MaskDal->setDate(MaskDal->date().addDays(-1));
    MaskAl->setDate(MaskAl->date().addDays(-1));
}

// Sets which lists are visible for the current tab. It is also called directly by Form_Load, so it
// reads the tab number itself and takes no argument.
void AnalisiDiCarico::SSTab1_Click() {
    const int tab = SSTab1->currentIndex();
    ListCarico->setVisible(tab == 0);
    ListaScarico->setVisible(tab == 0);
    ListaProdotti->setVisible(tab == 1);
    LstReconciliation->setVisible(tab == 2);
    LstRecRep->setVisible(tab == 3);
    if (tab == 0) {
        // The lines above show both lists of the first tab. If one had been widened before leaving
        // the tab, the other must be hidden again, or the two would overlap; the width of 14820
        // tells which one it was.
        if (twipsGeometry(ListCarico).width == kListWide) ListaScarico->hide();
        if (twipsGeometry(ListaScarico).width == kListWide) ListCarico->hide();
    }
    CaricamentoInCorso->hide();
}

// Runs the command of a drawn key. index counts from 0 and the cases from 1: index 0 prints the
// incoming list and index 4 leaves the window, in line with the number 5 given to CmdUscita in
// Form_Load. Other numbers only get the key's effect.
void AnalisiDiCarico::ClickPulsante(int index) {
    guard(QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    switch (index + 1) {
    case 1: CmdStampaEntrate_Click(); break;
    case 3: CmdStampaProdotti_Click(); break;
    case 4: CmdStampaUscite_Click(); break;
    case 5: CmdUscita_Click(); break;
    case 6: CmdCercaMovimentiCarico_Click(); break;
    case 7: CmdClearRicerca_Click(); break;
    default: break;
    }
}

// Stores the column widths of the three lists and closes the window. Each list has its own guard,
// so a failure in writing one does not keep the others from being stored or the window from
// closing.
void AnalisiDiCarico::CmdUscita_Click() {
    struct Section {
        ListView* list;
        const char* section;
        int columns;
    };
    for (const Section& s : {Section{ListaProdotti, "ListaProdotti", 7}, {ListaScarico, "ListaScaricoAnalisiCarico", 29},
                             {ListCarico, "ListCarico", 21}})
        guard(QStringLiteral("CmdUscita_Click"), [&] {
            QString section = QString::fromLatin1(s.section);
            ScriviLarghezzaCampiLista(s.list->model(), qint16(s.columns), section);
        });
    // Must stay the last statement, since the lists used above belong to the window being
    // unloaded.
    Unload();
}

namespace {
// Registers the window while the program's static objects are being set up, before main runs.
// kName is defined earlier in this same source, so it is ready by then. The window itself is not
// made here, only when the factory is called.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<AnalisiDiCarico>(); });
    return true;
}();
}  // namespace
