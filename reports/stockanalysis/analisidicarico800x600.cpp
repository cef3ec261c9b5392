// The stock movement analysis of the 800x600 layout: controls and layout, load, search, lists,
// totals, quick search, prints, row clicks and exit.
#include "reports/stockanalysis/analisidicarico800x600.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/dialogs/askingstep.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/comboentries.h"
#include "core/forms/documentroles.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/namedlistview.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "restaurant/orders/scannedcodes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

using platform::Currency;

namespace {

// One name serves as the window's object name, its key in the form registry and the caller name
// handed to the loaders, the print preview and the asking steps, so a change here reaches them
// all.
const QString kName = QStringLiteral("AnalisiDiCarico800x600");
const QString kEmptyList = QStringLiteral("Nessuna Voce Selezionata.    Stampa interrotta");
// The pages of the tabs begin below the tab bar: the window's places in a tab are moved up by it.
constexpr int kTabBar = 360;

// Several captions share the object name "Label1" and differ only in the "index" property stored
// here. layOut() finds them by name and then matches this number, so a label made without it could
// not be placed.
QLabel* label(QWidget* parent, const char* name, int index, const QString& caption) {
    auto* l = named(new QLabel(caption, parent), name);
    l->setProperty("index", index);
    return l;
}
QPushButton* key(QWidget* parent, const char* name, const QString& caption) {
    return named(new QPushButton(caption, parent), name);
}
QComboBox* combo(QWidget* parent, const char* name) { return namedCombo(parent, QString::fromLatin1(name), true); }
// The edit text is emptied after the entries are set, so that filling a filter box leaves no entry
// standing in it as a search condition.
void fill(QComboBox* c, const QStringList& items) {
    setComboEntries(c, items);
    c->setEditText(QString());
}

// The lists' widths kept in Liste.ini: list, section, columns. The sections are this layout's own
// (the 1024x768 window's lists of the same names are other designs: its product list starts with
// the product where this one starts with a hidden movement id).
struct StoredWidths {
    // A pointer to member, because the table is a constant that exists before any window does. The
    // loops resolve it with this->*s.list on the open window.
    ListView* AnalisiDiCarico800x600::*list;
    const char* section;
    // Must equal the number of columns the constructor gives the list: 9, 29 and 20. Adding a
    // column there means raising the count here, in the Panel rows of Form_Load and, where it is
    // to be printed, in the print call.
    int columns;
};
// Form_Load reads the widths of these lists and CmdUscita_Click writes them back, both through
// this table, so the two use the same section and column count. ListaUnica has no row, so its
// widths stay as designed.
constexpr StoredWidths kStoredWidths[] = {{&AnalisiDiCarico800x600::ListaProdotti, "ListaProdotti", 9},
                                          {&AnalisiDiCarico800x600::ListaScarico, "ListaScarico", 29},
                                          {&AnalisiDiCarico800x600::ListCarico, "ListCarico", 20}};

}  // namespace

// Builds and places the controls without reading any data; that waits for Form_Load. The order
// matters: pages before the lists and panels that sit on them, total frames before their labels,
// and layOut() after every control it moves exists.
AnalisiDiCarico800x600::AnalisiDiCarico800x600()
    : FrRicercaVeloce(this, "FrRicercaVeloce"), CmbCampiRicerca(this, "CmbCampiRicerca"), TextCerca(this, "TextCerca"),
      FrTotali(this, "FrTotali"), LblTot(this, "LblTot"), lblTotProdotti(this, "lblTotProdotti"), lblTotQtaPz(this, "lblTotQtaPz"),
      lblTotQtaKg(this, "lblTotQtaKg"), lblTotQtaLt(this, "lblTotQtaLt"), LblTotColli(this, "LblTotColli"),
      lblTotCosto(this, "lblTotCosto"), LblMediaAcquisto(this, "LblMediaAcquisto"), lblTotVendita(this, "lblTotVendita"),
      LblMediaVendita(this, "LblMediaVendita") {
    setObjectName(kName);
    setCaption(QStringLiteral("Analisi Movimenti di Magazzino"));
    createSkinArrays();

    FrameRicerca = named(new QGroupBox(QStringLiteral(" Sezione di Ricerca "), this), "FrameRicerca");
    QWidget* f = FrameRicerca;
    Descrizione = combo(f, "Descrizione");
    TxtCodiceBarre = named(new QLineEdit(f), "TxtCodiceBarre");
    MaskDal = namedDatePicker(f, QStringLiteral("MaskDal"));
    MaskAl = namedDatePicker(f, QStringLiteral("MaskAl"));
    Genere = combo(f, "Genere");
    Fornitore = combo(f, "Fornitore");
    CmbTipoDocumento = combo(f, "CmbTipoDocumento");
    CmbCliente = combo(f, "CmbCliente");
    CmbCausale = combo(f, "CmbCausale");
    // Hidden below in this layout, yet CmdCercaMovimentiCarico_Click still reads it and
    // TxtMatricola as conditions. Both therefore need clearing in CmdClearRicerca_Click like the
    // visible fields.
    TxtNumDocumento = named(new QLineEdit(f), "TxtNumDocumento");
    TxtMatricola = named(new QLineEdit(f), "TxtMatricola");
    // A touch station has no keyboard: the searched barcode, document and serial number by the keyboard.
    for (QLineEdit* text : {TxtCodiceBarre, TxtNumDocumento, TxtMatricola}) setFieldKeyboardMode(text, 3);
    CbTaglie = combo(f, "CbTaglie");
    Cmbcolore = combo(f, "Cmbcolore");
    CmbMisura = combo(f, "CmbMisura");
    label(f, "Label1", 1, QStringLiteral("Prodotto"));
    label(f, "Label1", 6, QStringLiteral("Codice a barre"));
    label(f, "Label1", 3, QStringLiteral("Data Dal"));
    label(f, "Label1", 4, QStringLiteral("Data Al"));
    label(f, "Label1", 2, QStringLiteral("Genere"));
    label(f, "Label1", 0, QStringLiteral("Fornitore"));
    label(f, "Label1", 8, QStringLiteral("Tipo Doc."));
    label(f, "Label1", 9, QStringLiteral("Cliente"));
    label(f, "Label1", 10, QStringLiteral("Causale"));
    // Out of sight in this layout: beyond the search section's right edge.
    for (QWidget* w : std::initializer_list<QWidget*>{
             TxtNumDocumento, TxtMatricola, CbTaglie, Cmbcolore, CmbMisura, label(f, "Label1", 7, QStringLiteral("Num.Doc.")),
             label(f, "Label1", 5, QStringLiteral("Matricola")), label(f, "LblTaglia", 3, QStringLiteral("Taglia")),
             label(f, "LblColore", 4, QStringLiteral("Colore")), label(f, "LblMateriale", 6, QStringLiteral("Mat."))})
        w->hide();
    CmdClearRicerca = key(this, "CmdClearRicerca", QStringLiteral("Pulisci"));
    CmdCercaMovimentiCarico = key(this, "CmdCercaMovimentiCarico", QStringLiteral("Cerca"));
    CmdUscita = key(this, "CmdUscita", QStringLiteral("&Esci"));
    // A child of the window, not of the search section, although it is a "Label1" too. layOut()
    // looks only through the section's direct children, so this one is placed by a line of its
    // own.
    TitoloListe = label(this, "Label1", 11, QString());

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
        // Made without a parent: addTab() hands the page to the tab widget, which owns it from
        // then on.
        pages[i] = new QWidget;
        SSTab1->addTab(pages[i], QString::fromUtf8(i == 0 ? "Movimenti" : i == 1 ? "Entrate-Uscite" : "Per Prodotti-Fornitore"));
    }
    ListaUnica = namedListView(pages[0], "ListaUnica", {{"Data", 0, 1200}, {"Prodotto", 0, 2500}, {"Qtà", 1, 1000}});
    // The column order is a contract: ListCarico_Click reads cell 14 as "Tipo Doc." and cell 15 as
    // "Num. Doc.", counting "Data" as 0. A column inserted before them shifts both numbers.
    ListCarico = namedListView(pages[1], "ListCarico",
                      {{"Data", 0, 1000},      {"Prodotto", 0, 1900}, {"Causale", 0, 1200},   {"Qtà", 1, 700},
                       {"UM", 2, 0},           {"Acquisto", 1, 1000}, {"Tg", 0, 0},           {"Col.", 0, 0},
                       {"Mat.", 0, 0},         {"Fornitore", 0, 1440}, {"Cliente", 0, 1440},  {"Matricola", 0, 1000},
                       {"Note", 0, 1000},      {"CodBarre", 0, 1440}, {"Tipo Doc.", 0, 1000}, {"Num. Doc.", 0, 900},
                       {"Data Doc.", 0, 1000}, {"Ora", 0, 700},       {"Giac.", 0, 700},      {"Magaz.", 0, 700}});
    // Here too cells are read by position: ListaScarico_Click takes 1 ("Data"), 26 ("Tipo Doc.")
    // and 27 ("Num. Doc."). The hidden movement id holds place 0, which pushes the date to 1,
    // unlike in the incoming list.
    ListaScarico = namedListView(pages[1], "ListaScarico",
                        {{"IdMovimento", 0, 0}, {"Data", 2, 900},      {"Ora", 2, 600},         {"Prodotto", 0, 2000},
                         {"Causale", 0, 1000},  {"N.Cli.", 1, 0},      {"Conf.", 1, 0},         {"Qtà", 1, 600},
                         {"UM", 2, 500},        {"Imballo", 0, 0},     {"Giac.", 1, 0},         {"Acquisto", 1, 0},
                         {"Vendita", 1, 1000},  {"Tg", 0, 0},          {"Col.", 0, 0},          {"Mat.", 0, 0},
                         {"Cliente", 0, 1440},  {"Cod.Fornitore", 0, 0}, {"Cod.Cliente", 0, 1000}, {"Scad.", 0, 1000},
                         {"Matricola", 0, 900}, {"Note", 0, 800},      {"Id Ord.", 0, 800},     {"Stato", 0, 1000},
                         {"IdMagazzino", 0, 0}, {"CodBarre", 0, 1440}, {"Tipo Doc.", 0, 1000},  {"Num. Doc.", 0, 1000},
                         {"Data Doc.", 0, 1000}});
    ListaProdotti = namedListView(pages[2], "ListaProdotti",
                         {{"IdMovimento", 0, 0}, {"Prodotto", 0, 3000}, {"Qtà Acq.", 1, 1200}, {"Tot.Acquisto", 1, 1300},
                          {"Qtà Ven.", 1, 1200}, {"Tot. Venduto", 1, 1300}, {"Fornitore", 0, 1800}, {"Cod.Fornitore", 0, 1000},
                          {"CodBarre", 0, 1440}});
    // (combo and box index, panel frame, page)
    buildPanel(3, 0, pages[1]);
    // The first two numbers are independent. The first picks combo, text box and, through
    // panelList(), the list: 0 outgoing, 1 products, 2 ListaUnica, 3 incoming. The second is only
    // the place of the group box in FrRicercaVeloce.
    buildPanel(0, 1, pages[1]);
    buildPanel(1, 2, pages[2]);
    buildPanel(2, 3, pages[0]);
    CmdStampaEntrate = key(pages[1], "CmdStampaEntrate", QStringLiteral("Stampa"));
    CmdStampaUscite = key(pages[1], "CmdStampaUscite", QStringLiteral("Stampa"));
    CmdStampaProdotti = key(pages[2], "CmdStampaProdotti", QStringLiteral("Stampa"));

    // Element 0 is the incoming side and element 1 the outgoing one. showTotals() counts the sides
    // the same way, and the frame number in the table below refers to these two.
    FrTotali.place(0, new QGroupBox(QStringLiteral("Totali Entrate")));
    FrTotali.place(1, new QGroupBox(QStringLiteral("Totali Uscite")));
    // (caption index, caption, value array, value index, frame, column, row)
    struct Pair {
        // The place in LblTot. These numbers follow no order across the frames, and showTotals()
        // hides captions by them: 10 and 11 for incoming kilograms and litres, 12 and 13 for
        // outgoing.
        int caption;
        const char* text;
        ControlArray<QLabel>* values;
        int value, frame, column, row;
    };
    // Value indexes are mostly the side, 0 or 1, but not for "Tot. Vendita": it is element 0 of
    // lblTotVendita though it stands in the outgoing frame, while its average is element 1 of
    // LblMediaVendita. showTotals() writes to exactly these places.
    const Pair pairs[] = {
        {0, "Tot. Articoli", &lblTotProdotti, 0, 0, 0, 0}, {1, "Tot. Pezzi", &lblTotQtaPz, 0, 0, 1, 0},
        {10, "Tot. Kg", &lblTotQtaKg, 0, 0, 2, 0},         {11, "Tot. Lt", &lblTotQtaLt, 0, 0, 3, 0},
        {4, "Confezioni", &LblTotColli, 0, 0, 0, 1},       {3, "Tot. Acquisto", &lblTotCosto, 0, 0, 1, 1},
        {2, "Media Acquisto", &LblMediaAcquisto, 0, 0, 2, 1},
        {7, "Tot. Articoli", &lblTotProdotti, 1, 1, 0, 0}, {6, "Tot. Pezzi", &lblTotQtaPz, 1, 1, 1, 0},
        {12, "Tot. Kg", &lblTotQtaKg, 1, 1, 2, 0},         {13, "Tot. Lt", &lblTotQtaLt, 1, 1, 0, 1},
        {8, "Confezioni", &LblTotColli, 1, 1, 1, 1},       {5, "Tot. Vendita", &lblTotVendita, 0, 1, 2, 1},
        {9, "Media Vendita", &LblMediaVendita, 1, 1, 0, 2},
    };
    for (const Pair& p : pairs) {
        QGroupBox* frame = FrTotali.at(p.frame);
        QLabel* c = LblTot.place(p.caption, new QLabel(QString::fromUtf8(p.text)));
        // "Totali" is a placeholder that stands until showTotals() writes the first figure.
        QLabel* v = p.values->place(p.value, new QLabel(QStringLiteral("Totali")));
        c->setParent(frame);
        v->setParent(frame);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel* l : {c, v}) {
            QFont font = l->font();
            font.setPointSize(8);
            l->setFont(font);
        }
        // Twips inside the frame, value under caption. Column 2, row 1 gives left 90 + 2800 = 2890
        // and top 210 + 450 = 660, with the value at 870. The outgoing frame is 4320 wide, so it
        // holds three columns and needs a third row, whose values end at 1545 of its 1575 height.
        const int left = 90 + p.column * 1400, top = 210 + p.row * 450;
        setTwipsGeometry(c, left, top, 1360, 210);
        setTwipsGeometry(v, left, top + 210, 1300, 225);
    }
    LblTot.at(2)->hide();  // the averages show without a caption
    LblTot.at(9)->hide();

    // A child of the window itself, so that showLoading() can raise it above the tabs and the
    // search section.
    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), "CaricamentoInCorso");
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    setTwipsGeometry(named(new QLabel(QStringLiteral("Caricamento in corso..."), CaricamentoInCorso), "Label9"), 240, 420, 4935, 300);
    setTwipsGeometry(named(new QLabel(QStringLiteral("Attendere!"), CaricamentoInCorso), "Label4"), 240, 840, 4935, 300);
    setTwipsGeometry(ProgressBar1, 240, 1440, 4935, 360);
    CaricamentoInCorso->hide();

    layOut();

    connect(CmdCercaMovimentiCarico, &QPushButton::clicked, this, [this] { CmdCercaMovimentiCarico_Click(); });
    connect(CmdClearRicerca, &QPushButton::clicked, this, [this] { CmdClearRicerca_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(CmdStampaEntrate, &QPushButton::clicked, this, [this] { CmdStampaEntrate_Click(); });
    connect(CmdStampaUscite, &QPushButton::clicked, this, [this] { CmdStampaUscite_Click(); });
    connect(CmdStampaProdotti, &QPushButton::clicked, this, [this] { CmdStampaProdotti_Click(); });
    // The row number sent with the signal is dropped: the handlers ask the model for its selected
    // row, so they can also be called without a click.
    connect(ListCarico, &ListView::ItemClick, this, [this](int) { ListCarico_Click(); });
    connect(ListaScarico, &ListView::ItemClick, this, [this](int) { ListaScarico_Click(); });
}

// Makes one quick search panel: a combo with the column to search and a box for the text. Choosing
// a column goes to CmbCampiRicerca_Click and typing reaches TextCerca_KeyPress by way of
// eventFilter(), both with the same index, which panelList() turns into the list.
void AnalisiDiCarico800x600::buildPanel(int index, int frame, QWidget* page) {
    auto* panel = FrRicercaVeloce.place(frame, new QGroupBox(QStringLiteral(" Digita il Testo da Ricercare ")));
    panel->setParent(page);
    auto* fields = CmbCampiRicerca.place(index, new QComboBox);
    fields->setParent(panel);
    auto* box = TextCerca.place(index, new QLineEdit);
    box->setParent(panel);
    box->installEventFilter(this);
    // Tells eventFilter() which panel a key press belongs to. An object without this property is
    // passed over there.
    box->setProperty("panel", index);
    setFieldKeyboardMode(box, 3);  // a touch station has no keyboard
    // The outgoing panel starts at 5880 like its list; the others start at 120. With a width of
    // 3650 they end at 9530 and 3770, just before the print keys at 9600 and 3840.
    setTwipsGeometry(panel, index == 0 ? 5880 : 120, 0, 3650, 600);
    setTwipsGeometry(fields, 60, 225, 1740, 330);
    setTwipsGeometry(box, 1860, 225, 1730, 330);
    // activated() is sent for a choice made by the user, not for changes made by code, so filling
    // the combos in Form_Load widens no column.
    connect(fields, QOverload<int>::of(&QComboBox::activated), this, [this, index](int) { CmbCampiRicerca_Click(index); });
}

bool AnalisiDiCarico800x600::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QVariant panel = watched->property("panel");
        const int ascii = keyPressAscii(*static_cast<QKeyEvent*>(event));
        // isValid() tells a missing property from panel 0, which toInt() alone could not. A
        // negative code is not passed on.
        if (panel.isValid() && ascii >= 0) TextCerca_KeyPress(panel.toInt(), ascii);
    }
    return Form::eventFilter(watched, event);  // the box still gets the key
}

// Turns a panel index into its list, in the numbering of CmbCampiRicerca and TextCerca. An unknown
// index gives nullptr, which the two quick search handlers check for; Form_Load dereferences the
// result directly and so must keep to known indexes.
ListView* AnalisiDiCarico800x600::panelList(int index) const {
    switch (index) {
    case 0: return ListaScarico;
    case 1: return ListaProdotti;
    case 2: return ListaUnica;
    case 3: return ListCarico;
    default: return nullptr;
    }
}

// Twips of the window's client area at the places the window has, kept inside it: the search keys
// end at the right edge, the lists' title above the tabs, and the outgoing totals before "Esci",
// which stands in their frame's corner. The window covers the 800x600 screen as the layout's other
// windows do: the tabs and their lists take the height beyond the first design, the right column
// the width.
void AnalisiDiCarico800x600::layOut() {
    // kWider goes to whatever reaches or stands at the right edge. kTaller goes to the tabs and
    // their lists and pushes down the totals and the exit key below them.
    constexpr int kWider = 120, kTaller = 735;  // 11880 x 8265 -> 12000 x 9000
    setClientTwips(this, 11880 + kWider, 8265 + kTaller);
    setTwipsGeometry(FrameRicerca, 120, 120, 10635 + kWider, 1695);
    struct Field {
        int label;
        QWidget* box;
        int row, left, width;
    };
    // Row 0 or 1, then left and width in twips. The last two fields start at 11640, past the
    // section's width of 10755, and are hidden as well.
    const Field fields[] = {{1, Descrizione, 0, 120, 3120},     {6, TxtCodiceBarre, 0, 3360, 1800}, {3, MaskDal, 0, 5280, 1560},
                            {4, MaskAl, 0, 6960, 1560},         {2, Genere, 0, 8640, 1875},         {0, Fornitore, 1, 120, 3120},
                            {8, CmbTipoDocumento, 1, 3360, 1800}, {9, CmbCliente, 1, 5280, 3240},    {10, CmbCausale, 1, 8640, 1875},
                            {7, TxtNumDocumento, 0, 11640, 1200}, {5, TxtMatricola, 1, 11640, 1200}};
    const QList<QLabel*> labels = FrameRicerca->findChildren<QLabel*>(QStringLiteral("Label1"), Qt::FindDirectChildrenOnly);
    for (const Field& fd : fields) {
        // Each row is a caption of 255 with a box of 420 beneath it: row 0 covers 225 to 900, row
        // 1 covers 945 to 1620, inside the section's height of 1695.
        const int top = fd.row == 0 ? 225 : 945;
        for (QLabel* l : labels)
            if (l->property("index").toInt() == fd.label) setTwipsGeometry(l, fd.left, top, fd.width, 255);
        setTwipsGeometry(fd.box, fd.left, top + 255, fd.width, 420);
    }
    setTwipsGeometry(CmdClearRicerca, 10740 + kWider, 120, 1095, 735);
    setTwipsGeometry(CmdCercaMovimentiCarico, 10740 + kWider, 960, 1095, 735);
    setTwipsGeometry(TitoloListe, 120, 1800, 11640 + kWider, 345);

    setTwipsGeometry(SSTab1, 120, 2160, 11655 + kWider, 4215 + kTaller);
    // 960 - 360 puts the lists at 600, right below the quick search panels, which are 600 high
    // from the top of the page. With the added height a list measures 3870 and ends at 4470.
    const int listTop = 960 - kTabBar, listHeight = 3135 + kTaller;
    setTwipsGeometry(ListaUnica, 120, listTop, 8535, listHeight);
    setTwipsGeometry(ListCarico, 120, listTop, 5655, listHeight);
    setTwipsGeometry(ListaScarico, 5880, listTop, 5700 + kWider, listHeight);
    setTwipsGeometry(ListaProdotti, 120, listTop, 11415 + kWider, listHeight);
    // 480 - 360 - 60 gives a top of 60; with a height of 540 the key ends at 600, where the list
    // begins. The other two print keys use the same sum.
    setTwipsGeometry(CmdStampaEntrate, 3840, 480 - kTabBar - 60, 1800, 540);
    setTwipsGeometry(CmdStampaUscite, 9600, 480 - kTabBar - 60, 1800, 540);
    setTwipsGeometry(CmdStampaProdotti, 3840, 480 - kTabBar - 60, 1800, 540);

    // 6600 + 735 = 7335, below the tabs, which end at 7110. The frames end at 8910 in a window
    // 9000 high.
    setTwipsGeometry(FrTotali.at(0), 120, 6600 + kTaller, 5775, 1575);
    setTwipsGeometry(FrTotali.at(1), 6000, 6600 + kTaller, 4320, 1575);
    setTwipsGeometry(CmdUscita, 10440 + kWider, 7560 + kTaller, 1215, 495);
    // Moved down by half the added height, 367 twips, so the notice keeps its place relative to
    // the middle of the window.
    setTwipsGeometry(CaricamentoInCorso, 2880, 2400 + kTaller / 2, 5415, 2415);
}

// Prepares dates, filter lists, column widths and quick search combos, then runs a first search,
// and only afterwards applies colours, keys and background. The work is cut into separately
// guarded steps, so a failure in one does not take the following ones with it.
void AnalisiDiCarico800x600::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    auto step = [&](const std::function<void()>& f) { guard(proc, f); };
    // Read once, so both ends of the period get the same day even if midnight passes while the
    // window loads.
    const QDate today = platform::now().date();
    step([&] { setCaption(Traduci(QStringLiteral("Analisi Movimenti di Magazzino"))); });
    step([&] {
        MaskDal->setDate(today);
        MaskAl->setDate(today);
    });
    step([&] {
        fill(CmbTipoDocumento, {QStringLiteral("DDT"), parolaChiave(QStringLiteral("Fattura")), QStringLiteral("Scontrino"),
                                QStringLiteral("Carico senza Documento"), QStringLiteral("-")});
        // fill() leaves the text empty; the single space is the same "nothing chosen" value that
        // CmdClearRicerca_Click sets.
        CmbTipoDocumento->setEditText(QStringLiteral(" "));
    });
    // Each filter list is logged under its own loader and keeps what it read before a failure; a
    // category list whose source cannot be opened leaves the box as it was.
    const auto load = [&](const char* loader, QComboBox* box, const std::function<void(QStringList&)>& read) {
        QStringList entries;
        guard(QString::fromLatin1(loader), [&] { read(entries); });
        if (!entries.isEmpty()) fill(box, entries);
    };
    load("CaricaCboGeneri", Genere, readGenreEntries);
    load("CaricaFornitori", Fornitore, readSupplierEntries);
    load("CaricaClienti", CmbCliente, readCustomerEntries);
    load("CaricaCboCausali", CmbCausale, [](QStringList& out) { readCausalEntries(out, false); });
    load("CaricaProdotti", Descrizione, [](QStringList& out) {
        // Added before the products are read, so the list is never empty and its first entry lets
        // the user take the product filter away again.
        out << QStringLiteral(" ");
        const ProductTable& table = ProdottiRam();
        // The product table counts from 1 and ubound() is its last valid row, hence the <=.
        for (int i = 1; i <= table.ubound(); ++i) out << table[i].Descrizione;
    });
    for (const StoredWidths& s : kStoredWidths)
        step([&] {
            QString section = smallLayoutSection(QString::fromLatin1(s.section));
            ListModel& m = (this->*s.list)->model();
            // The last argument is a copy of the list as the constructor designed it, made before
            // the call, so it keeps the designed widths whatever is then written into m.
            LeggiLarghezzaCampiLista(m, qint16(s.columns), section, ListModel(m));
        });
    struct Panel {
        int index, columns, column;
    };
    // Panel index, column count of its list, and the position of "Prodotto": 1 in the incoming and
    // product lists, 3 in the outgoing one, where movement id, date and time come first. The
    // counts must agree with kStoredWidths.
    for (const Panel& p : {Panel{3, 20, 1}, Panel{0, 29, 3}, Panel{1, 9, 1}})
        step([&] {
            CaricaComboListe(CmbCampiRicerca.at(p.index), panelList(p.index)->model(), qint16(p.column), qint16(p.columns), 0, nullptr,
                             nullptr, nullptr, false, nullptr, false, nullptr);
        });
    step([&] {
        // Hiding a tab does not renumber the others: "Entrate-Uscite" stays 1, which the last step
        // relies on.
        SSTab1->setTabVisible(0, false);
        for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
        // A single label carries both headings; the 50 spaces push the second one towards the
        // outgoing list on the right.
        TitoloListe->setText(Traduci(QStringLiteral("Entrate Magazzino")) + QString(50, QLatin1Char(' ')) +
                             Traduci(QStringLiteral("Uscite Magazzino")));
    });
    // The dates are today's and the filters blank at this point, so the window opens on the
    // movements of the day. It needs no step around it because the search guards its own parts.
    CmdCercaMovimentiCarico_Click();
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        // The numbers 5, 6 and 7 are those ClickPulsante() answers with exit, search and clear, so
        // both places must change together.
        DisegnaTasto(CmdUscita, 5, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdCercaMovimentiCarico, 6, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdClearRicerca, 7, QStringLiteral("Marrone"), 1, this, 0);
    });
    const InterfaceSettings& s = interfaceSettings();
    const auto c = [](qint32 v) { return static_cast<WinColor>(v); };
    step([&] {
        for (ListView* v : {ListCarico, ListaScarico, ListaProdotti, ListaUnica}) {
            setBackColor(v, c(s.ListBackColor1));
            setForeColor(v, c(s.ListForeColor1));
            // The font is written straight into the model, so the view is refreshed after it.
            v->model().Font = stationListFont();
            v->refresh();
        }
        setBackColor(this, c(s.Sfondo1));
        for (QGroupBox* fr : {FrameRicerca, FrTotali.at(0), FrTotali.at(1)}) {
            setBackColor(fr, c(s.Sfondo2));
            setForeColor(fr, c(s.ListTitleColor2));
        }
        for (QLabel* l : FrameRicerca->findChildren<QLabel*>()) setForeColor(l, c(s.ListTitleColor2));
        for (QGroupBox* fr : {FrTotali.at(0), FrTotali.at(1)})
            for (QLabel* l : fr->findChildren<QLabel*>()) setForeColor(l, c(s.ListTitleColor2));
        setForeColor(TitoloListe, c(s.ListTitleColor1));
    });
    step([&] { CaricaSfondoForm(*this); });
    // Index 1 is the "Entrate-Uscite" tab, the first one still visible.
    step([&] { SSTab1->setCurrentIndex(1); });
}

void AnalisiDiCarico800x600::showLoading(bool shown) {
    CaricamentoInCorso->setVisible(shown);
    // The search goes on in the same call without returning to the event loop, so the notice is
    // brought to the front and painted at once; otherwise it could appear only when the work is
    // over.
    if (shown) {
        CaricamentoInCorso->raise();
        paintNow();
    }
}

// Product and genre travel apart from the other conditions: both loaders get this filter beside
// FiltroRicerca. The supplier is not in it, because the search passes it as a code in
// MovementSearch.
ProductFilter AnalisiDiCarico800x600::productFilter() const {
    return ProductFilter{Descrizione->currentText(), Genere->currentText(), QString()};
}

// Turns the fields into FiltroRicerca, empties the lists, loads incoming and outgoing movements
// for the period, and last sums them per product. The sums must come last because they are made
// from the rows of the two loaded lists, not from a new query.
void AnalisiDiCarico800x600::CmdCercaMovimentiCarico_Click() {
    const QString proc = QStringLiteral("CmdCercaMovimentiCarico_Click");
    // Counted before anything can fail, and including the search that Form_Load starts.
    ++searches_;
    MovementSearch search;
    search.documentNumberPrefix = false;
    guard(proc, [&] {
        if (!TxtCodiceBarre->text().isEmpty()) {
            QString code = TxtCodiceBarre->text();
            // The filtered code is put back into the box and read from there, so the box and the
            // condition hold the same text.
            TxtCodiceBarre->setText(FiltroBarCode(code));
            search.barcode = TxtCodiceBarre->text();
        }
        search.documentNumber = TxtNumDocumento->text();
        search.documentKind = CmbTipoDocumento->currentText();
        search.causal = CmbCausale->currentText();
        // The box holds a name while the condition needs a code. The trimmed test matters because
        // a cleared box holds a space, not an empty text; such a box causes no lookup and sets no
        // supplier. The customer works the same way.
        if (!Fornitore->currentText().trimmed().isEmpty()) search.supplierCode = CercaNomeFornitore(Fornitore->currentText());
        if (!CmbCliente->currentText().trimmed().isEmpty()) search.customerCode = CercaNomeCliente(CmbCliente->currentText());
        search.batch = TxtMatricola->text();
    });
    guard(proc, [&] { FiltroRicerca = movementConditions(search); });
    // Emptied only now that the conditions are built, which leaves the box ready for the next
    // scan.
    TxtCodiceBarre->clear();
    // Done before loading, so that no rows of the previous search can stand beside the new ones or
    // enter the sums per product.
    for (ListView* v : {ListaUnica, ListCarico, ListaScarico, ListaProdotti}) v->model().setItems({});
    showLoading(true);
    CaricaMovimentiCarico(MaskDal->date(), MaskAl->date());
    CaricaMovimentiScarico(MaskDal->date(), MaskAl->date());
    guard(QStringLiteral("CaricaListaProdotti"), [&] { CaricaListaProdotti(); });
    showLoading(false);
}

void AnalisiDiCarico800x600::CaricaMovimentiCarico(const QDate& from, const QDate& to) {
    const QString proc = QStringLiteral("CaricaMovimentiCarico");
    // Declared outside the load so that showTotals() runs in any case: with the loaded figures, or
    // with those of a fresh MovementTotals when the load does not get as far as assigning them.
    MovementTotals totals;
    loadList(proc, ListCarico->model(), [&] {
        ProgressBar1->setMinimum(0);
        MovementListLoad load = loadIncomingMovements(DayRange{from, to}, FiltroRicerca, productFilter(),
                                                      cashDeskSettings().TaglieColori, kName, [&](int n, int of) {
                                                          // The maximum goes first because QProgressBar
                                                          // ignores a value outside its range: with a maximum
                                                          // of 100, step 150 of 200 would not show.
                                                          ProgressBar1->setMaximum(of);
                                                          ProgressBar1->setValue(n);
                                                      });
        ListCarico->model().setItems(load.rows);
        totals = load.totals;
    });
    guard(proc, [&] { showTotals(0, totals, true); });
}

void AnalisiDiCarico800x600::CaricaMovimentiScarico(const QDate& from, const QDate& to) {
    const QString proc = QStringLiteral("CaricaMovimentiScarico");
    MovementTotals totals;
    loadList(proc, ListaScarico->model(), [&] {
        // This loader is given no progress callback, so the bar stays where the incoming load left
        // it while these rows are read.
        MovementListLoad load = loadOutgoingMovements(DayRange{from, to}, FiltroRicerca, productFilter(), kName, true);
        ListaScarico->model().setItems(load.rows);
        totals = load.totals;
    });
    guard(proc, [&] { showTotals(1, totals, false); });
}

// The totals of one list in its frame: kilograms and litres only when above zero, each hidden
// value keeping its earlier text.
void AnalisiDiCarico800x600::showTotals(int element, const MovementTotals& t, bool incoming) {
    lblTotProdotti.at(element)->setText(regionalFixedText(t.articles, 0));
    lblTotQtaPz.at(element)->setText(regionalFixedText(t.pieces, 0));
    // With 0 kilograms, value and caption both disappear. The print handlers take the visibility
    // set here as the sign that there is a figure to print.
    const bool kg = t.kilograms > 0, lt = t.litres > 0;
    if (kg) lblTotQtaKg.at(element)->setText(regionalFixedText(t.kilograms, 2));
    if (lt) lblTotQtaLt.at(element)->setText(regionalFixedText(t.litres, 2));
    lblTotQtaKg.at(element)->setVisible(kg);
    lblTotQtaLt.at(element)->setVisible(lt);
    // The caption numbers of the constructor's table: 10 and 11 in the incoming frame, 12 and 13
    // in the outgoing one.
    LblTot.at(incoming ? 10 : 12)->setVisible(kg);
    LblTot.at(incoming ? 11 : 13)->setVisible(lt);
    LblTotColli.at(element)->setText(regionalNumberText(t.packages));
    if (incoming) {
        lblTotCosto.at(0)->setText(amountDisplay(t.purchase));
        LblMediaAcquisto.at(0)->setText(amountDisplay(t.averagePurchase));
    } else {
        // Element 0 for the total but 1 for the average, as the constructor placed them.
        lblTotVendita.at(0)->setText(amountDisplay(t.sale));
        LblMediaVendita.at(1)->setText(amountDisplay(t.averageSale));
    }
}

void AnalisiDiCarico800x600::CaricaListaProdotti() {
    // Works on the rows already in the two lists, so both must be loaded first. The supplier is
    // passed by the name in the box, not by the code used for the search.
    ListaProdotti->model().setItems(productSummary(ListCarico->model(), ListaScarico->model(), Fornitore->currentText()));
}

void AnalisiDiCarico800x600::CmdClearRicerca_Click() {
    // Clears the conditions only: the dates stay, and the lists and totals keep showing the last
    // search until a new one is run.
    guard(QStringLiteral("CmdClearRicerca_Click"), [&] {
        Descrizione->setEditText(QString());
        TxtCodiceBarre->clear();
        for (QComboBox* c : {Genere, Fornitore, CbTaglie, Cmbcolore, CmbMisura, CmbCliente, CmbCausale, CmbTipoDocumento})
            c->setEditText(QStringLiteral(" "));
        TxtMatricola->clear();
        TxtNumDocumento->clear();
    });
}

void AnalisiDiCarico800x600::CmbCampiRicerca_Click(int index) {
    ListView* v = panelList(index);
    if (!v) return;
    guard(QStringLiteral("CmbCampiRicerca_Click"),
          [&] { widenSearchColumn(v->model(), CmbCampiRicerca.at(index)->currentIndex() + 1); });
}

void AnalisiDiCarico800x600::TextCerca_KeyPress(int index, int keyAscii) {
    guard(QStringLiteral("TextCerca_KeyPress"), [&] {
        ListView* v = panelList(index);
        typeQuickSearchKey(CmbCampiRicerca.at(index), TextCerca.at(index), keyAscii, [&](int field, const QString& text) {
            // A panel without a list reports nothing found instead of reaching for a model. On a
            // known panel the search runs in the list's model for the chosen field.
            return v && CercaCampoLista(v->model(), qint16(field), text);
        });
    });
}

void AnalisiDiCarico800x600::print(ListView* list, int columns, const QString& settings, PrintJob job) {
    // Both are local variables handed to the preview, so the caller's settings name stays
    // untouched.
    qint16 kind = 0;
    QString name = settings;
    // Lets the preview use this window's loading notice and progress bar. The callbacks hold this,
    // so the window has to outlive them.
    PreviewCaller caller{kName, [this](bool shown) { showLoading(shown); },
                         [this](int lo, int hi) { ProgressBar1->setRange(lo, hi); }, [this](int v) { ProgressBar1->setValue(v); }};
    CaricaAnteprimaStampa(list->model(), qint16(columns), kind, name, caller, QString(), QString(), std::move(job));
}

// A hidden kilogram or litre total prints no line: its label keeps the figure of an earlier search.
// A failing step asks whether to run it again, go on or leave.
void AnalisiDiCarico800x600::CmdStampaEntrate_Click() {
    if (ListCarico->model().count() == 0) {
        NewMsgBox(kEmptyList, 0);
        return;
    }
    askingStep(kName, QStringLiteral("CmdStampaEntrate_Click"), [&] {
        // Read inside the step, so that a repeated run takes the labels afresh. isVisibleTo(this)
        // asks whether the label itself is hidden within the window, where isVisible() would also
        // say no whenever the window is not on screen. A hidden total goes on as an empty text.
        const IncomingTotalTexts t{lblTotProdotti.at(0)->text(), lblTotQtaPz.at(0)->text(),
                                   lblTotQtaKg.at(0)->isVisibleTo(this) ? lblTotQtaKg.at(0)->text() : QString(),
                                   lblTotQtaLt.at(0)->isVisibleTo(this) ? lblTotQtaLt.at(0)->text() : QString(),
                                   lblTotCosto.at(0)->text(), LblMediaAcquisto.at(0)->text()};
        print(ListCarico, 20, QStringLiteral("ListaCaricoProdotti"),
              incomingPrintJob(platform::now().date(), QStringLiteral("     STAMPA ENTRATE MAGAZZINO"), Fornitore->currentText(),
                               TxtCodiceBarre->text(), Genere->currentText(), t));
    });
}

void AnalisiDiCarico800x600::CmdStampaUscite_Click() {
    if (ListaScarico->model().count() == 0) {
        NewMsgBox(kEmptyList, 0);
        return;
    }
    const QString procedure = QStringLiteral("CmdStampaUscite_Click");
    // Runs before anything is printed. Each addition the check asks for becomes an asking step of
    // its own, and a false result ends the handler here.
    if (!outgoingCellsAddUp(ListaScarico->model(), [&](const std::function<void()>& addition) { return askingStep(kName, procedure, addition); }))
        return;
    guard(procedure, [&] {
        print(ListaScarico, 27, outgoingPrintSettings(),
              outgoingPrintJob(platform::now().date(), QStringLiteral("     STAMPA USCITE MAGAZZINO"), MaskDal->date(),
                               MaskAl->date(), Fornitore->currentText(), TxtCodiceBarre->text(), Genere->currentText(),
                               ListaScarico->model(), lblTotQtaKg.at(1)->isVisibleTo(this) ? lblTotQtaKg.at(1)->text() : QString()));
    });
}

void AnalisiDiCarico800x600::CmdStampaProdotti_Click() {
    if (ListaProdotti->model().count() == 0) {
        NewMsgBox(kEmptyList, 0);
        return;
    }
    // The totals are worked out from the rows of the list, since this tab has no total labels to
    // read them from.
    guard(QStringLiteral("CmdStampaProdotti_Click"), [&] {
        print(ListaProdotti, 9, QStringLiteral("ListaVenProdotti"),
              productsPrintJob(MaskDal->date(), MaskAl->date(), Fornitore->currentText(), TxtCodiceBarre->text(),
                               Genere->currentText(), productSummaryTotals(ListaProdotti->model())));
    });
}

// A load opens as "Carico=" and its kind, with the supplier code the row was stored with.
void AnalisiDiCarico800x600::ListCarico_Click() {
    const ListModel& m = ListCarico->model();
    // Rows count from 1, and 0 means that none is selected.
    const int i = m.selectedIndex();
    if (i == 0) return;
    // Held as an object of its own, so the row stays usable whatever happens to the list while the
    // document opens.
    const ListItem row = m.item(i);
    guard(QStringLiteral("ListCarico_Click"), [&] {
        // Kind, number, date and key, in that order. A row with "DDT" in cell 14 opens as
        // "Carico=DDT"; the date is the row's own text because "Data" is the first column.
        documentViewer().open({QStringLiteral("Carico=") + row.SubItems(14), row.SubItems(15), row.Text, row.Key});
    });
}

void AnalisiDiCarico800x600::ListaScarico_Click() {
    const ListModel& m = ListaScarico->model();
    const int i = m.selectedIndex();
    if (i == 0) return;
    const ListItem row = m.item(i);
    // The kind goes without a prefix here. The date comes from cell 1, as the row's text is the
    // hidden movement id, and the fourth value stays empty.
    guard(QStringLiteral("ListaScarico_Click"),
          [&] { documentViewer().open({row.SubItems(26), row.SubItems(27), row.SubItems(1), QString()}); });
}

void AnalisiDiCarico800x600::ClickPulsante(int index) {
    // Guarded on its own, so a failure while showing the key's effect does not keep the action
    // below from running.
    guard(QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    // The index counts from 0 and the cases from 1: index 4 is case 5, the exit. Number 2 has no
    // action and falls to the default.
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

void AnalisiDiCarico800x600::CmdUscita_Click() {
    // Takes the widths from the lists' models, so it has to come before Unload(). Each list has
    // its own guard: if one cannot be written, the others are still kept and the window still
    // closes.
    for (const StoredWidths& s : kStoredWidths)
        guard(QStringLiteral("CmdUscita_Click"), [&] {
            QString section = smallLayoutSection(QString::fromLatin1(s.section));
            ScriviLarghezzaCampiLista((this->*s.list)->model(), qint16(s.columns), section);
        });
    Unload();
}

namespace {
// The initialiser runs at program start and registers the factory, so the window can be opened by
// name. It must stay below kName, as objects of one source file are initialised from top to
// bottom.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<AnalisiDiCarico800x600>(); });
    return true;
}();
}  // namespace
