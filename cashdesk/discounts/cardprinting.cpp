/*
 * Builds and runs the dialog in which stock items or customers are ticked for printing on a label
 * sheet. The constructor lays out two tabs with one list each and wires the controls; Form_Load
 * then gives the lists rows on demand, taken from the in-memory customers and from the stock
 * window's barcodes. Printing works on the tab in front: it passes the sheet's rows, columns and
 * list name to the installed label-sheet window, and shows that window only if a row is ticked.
 * The window is reached through a shared pointer, which the state reset sets back to its default.
 * Column widths are read at load and written on print and on close.
 */
#include "cashdesk/discounts/cardprinting.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "masterdata/customers.h"
#include "masterdata/labelswindow.h"
#include "masterdata/products.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <vector>

namespace {

const QString kLabelSheet = QStringLiteral("ESF0BARC");
const QString kStockSection = QStringLiteral("LabelMagProd");
const QString kCustomerSection = QStringLiteral("LabelCli");

// Holds the installed window in a function-local static, so it exists from the first call on, even
// when another unit installs its window during static initialisation before this unit's own
// constants are built.
LabelSheetWindow*& defaultLabelSheet() {
    static LabelSheetWindow* window = nullptr;
    return window;
}

// Runs once during static initialisation. The factory only asks for the form when it is called, so
// no widget is created here; the reset copies the default pointer back over whatever
// labelSheetWindow() holds by then.
const bool registered = [] {
    registerFormFactory(QStringLiteral("FrmStampaTessere"), [] { return &form<FrmStampaTessere>(); });
    registerStateReset([] { labelSheetWindow() = defaultLabelSheet(); });
    return true;
}();

// An element of a control array: its name and index.
template <class T>
T* named(T* w, const QString& name, int index) {
    // The index goes into the "Index" property because all elements of one array share the same
    // object name.
    w->setProperty("Index", index);
    return named(w, name);
}

// Builds an empty list with tick boxes and one column per header, all of the same starting width.
// The rows and the stored widths come later, in Form_Load.
ListView* checkList(QWidget* parent, const QString& name, std::initializer_list<const char*> headers, int width) {
    auto* v = named(new ListView(parent), name);
    ListModel& m = v->model();
    m.Name = name;
    for (const char* h : headers) m.addColumn(QString::fromUtf8(h), width);
    m.Checkboxes = true;
    // Cells cannot be edited in place; the tick box is what the user changes in a row.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->refresh();
    return v;
}

// Stops at the first ticked row. An empty list gives false, so printing treats it just like a list
// in which nothing is ticked.
bool anyTicked(const ListModel& l) {
    for (const ListItem& r : l.items())
        if (r.Checked) return true;
    return false;
}

}  // namespace

// Five digits is the least width, not a limit: 123456 is not cut and gives 987123456, so a code's
// length can vary.
QString cardCode(qint32 codiceCliente) { return QStringLiteral("987") + QStringLiteral("%1").arg(codiceCliente, 5, 10, QLatin1Char('0')); }

LabelSheetWindow*& labelSheetWindow() {
    // The default is copied only on the first call. A window installed after that would not be
    // seen here, which is why setDefaultLabelSheetWindow writes both pointers.
    static LabelSheetWindow* window = defaultLabelSheet();
    return window;
}

// The result is always true, so that a call can initialise a namespace-scope constant and so run
// at load. The pointer is stored as it is and is never deleted here; the window must outlive its
// use.
bool setDefaultLabelSheetWindow(LabelSheetWindow* window) {
    defaultLabelSheet() = window;
    labelSheetWindow() = window;
    return true;
}

// Creates the controls first and connects them last, since the connections take the lists' models
// by reference. The lists have columns but no rows when the constructor ends.
FrmStampaTessere::FrmStampaTessere() {
    setObjectName(QStringLiteral("FrmStampaTessere"));
    setCaption(QStringLiteral("Stampa etichette"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 11700, 7800);

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    setTwipsGeometry(SSTab1, 60, 60, 11580, 6780);
    const char* tabs[] = {"Prodotti", "Clienti"};
    // The control arrays count from 1 and the tab pages from 0, so panel p sits on page p - 1:
    // panel 1 on "Prodotti", panel 2 on "Clienti".
    for (int p = 1; p <= 2; ++p) {
        auto* page = new QWidget;
        SSTab1->addTab(page, QString::fromLatin1(tabs[p - 1]));
        if (p == 1) {
            auto* lbl = named(new QLabel(QStringLiteral("Lista Prodotti"), page), QStringLiteral("Label"));
            setTwipsGeometry(lbl, 120, 60, 3000, 270);
        }
        QGroupBox* fr = FrRicercaVeloce[p] = named(new QGroupBox(QStringLiteral("Ricerca"), page), QStringLiteral("FrRicercaVeloce"), p);
        setTwipsGeometry(fr, 120, 360, 11220, 840);
        CmbCampiRicerca[p] = named(new QComboBox(fr), QStringLiteral("CmbCampiRicerca"), p);
        setTwipsGeometry(CmbCampiRicerca[p], 120, 300, 2400, 390);
        TextCerca[p] = named(new QLineEdit(fr), QStringLiteral("TextCerca"), p);
        setTwipsGeometry(TextCerca[p], 2640, 300, 3600, 390);
        CmdCercaLista[p] = named(new QPushButton(QStringLiteral("Cerca"), fr), QStringLiteral("CmdCercaLista"), p);
        setTwipsGeometry(CmdCercaLista[p], 6360, 240, 1400, 480);
        CmdSelTutti[p] = named(new QPushButton(QStringLiteral("Seleziona Tutti"), fr), QStringLiteral("CmdSelTutti"), p);
        setTwipsGeometry(CmdSelTutti[p], 7860, 240, 1800, 480);
        CmdStampaLista[p] = named(new QPushButton(QStringLiteral("Stampa"), fr), QStringLiteral("CmdStampaLista"), p);
        setTwipsGeometry(CmdStampaLista[p], 9780, 240, 1320, 480);
    }
    // Form_Load refers to these columns by number and by count: 6 here and 4 in the customers
    // list. A header added or removed must be followed there and in storeColumnWidths.
    ListaMagazzino = checkList(SSTab1->widget(0), QStringLiteral("ListaMagazzino"),
                               {"Bar code", "Descrizione", "Prezzo", "Taglia", "Colore", "Misura"}, 1700);
    setTwipsGeometry(ListaMagazzino, 120, 1320, 11220, 4860);
    LstClienti = checkList(SSTab1->widget(1), QStringLiteral("LstClienti"), {"Codebar", "Ragione sociale", "Cognome", "Nome"}, 2600);
    setTwipsGeometry(LstClienti, 120, 1320, 11220, 4860);

    auto* rows = named(new QLabel(QStringLiteral("N° righe Etichette"), this), QStringLiteral("Label"));
    setTwipsGeometry(rows, 120, 7050, 1860, 270);
    // The two sheet sizes stand outside the tabs and so serve both lists. They are handed on as
    // typed text, with no check of their content in this window.
    TxtNumEti_Ver = named(new QLineEdit(QStringLiteral("12"), this), QStringLiteral("TxtNumEti_Ver"));
    setTwipsGeometry(TxtNumEti_Ver, 2040, 7020, 720, 330);
    auto* cols = named(new QLabel(QStringLiteral("N° colonne Etichette"), this), QStringLiteral("Label"));
    setTwipsGeometry(cols, 2940, 7050, 2100, 270);
    TxtNumEti_Ori = named(new QLineEdit(QStringLiteral("2"), this), QStringLiteral("TxtNumEti_Ori"));
    setTwipsGeometry(TxtNumEti_Ori, 5100, 7020, 720, 330);
    TxtFormCall = named(new QLineEdit(QStringLiteral("Text1"), this), QStringLiteral("TxtFormCall"));
    setTwipsGeometry(TxtFormCall, 6000, 7020, 600, 330);
    TxtFormCall->hide();
    ImgHelp = named(new QPushButton(QStringLiteral("?"), this), QStringLiteral("ImgHelp"));
    setTwipsGeometry(ImgHelp, 6540, 6960, 600, 600);
    CmdStampa = named(new QPushButton(QStringLiteral("Stampa"), this), QStringLiteral("CmdStampa"));
    setTwipsGeometry(CmdStampa, 8460, 6960, 1400, 600);
    CmdClose = named(new QPushButton(QStringLiteral("Esci"), this), QStringLiteral("CmdClose"));
    setTwipsGeometry(CmdClose, 10080, 6960, 1400, 600);

    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Caricamento"), this), QStringLiteral("CaricamentoInCorso"));
    setTwipsGeometry(CaricamentoInCorso, 3750, 2700, 4200, 1500);
    auto* wait = named(new QLabel(QStringLiteral("Attendere!"), CaricamentoInCorso), QStringLiteral("Label"));
    setTwipsGeometry(wait, 120, 300, 3960, 270);
    auto* loading = named(new QLabel(QStringLiteral("Caricamento in corso..."), CaricamentoInCorso), QStringLiteral("Label"));
    setTwipsGeometry(loading, 120, 630, 3960, 270);
    ProgressBar1 = named(new QProgressBar(CaricamentoInCorso), QStringLiteral("ProgressBar1"));
    setTwipsGeometry(ProgressBar1, 120, 1020, 3960, 300);
    CaricamentoInCorso->hide();

    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    // The print button of each panel does the same as the one at the bottom, and the tab in front
    // decides what is printed. The other handlers capture p, by value, to know their panel.
    for (int p = 1; p <= 2; ++p) {
        connect(CmdStampaLista[p], &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
        connect(CmdSelTutti[p], &QPushButton::clicked, this, [this, p] { CmdSelTutti_Click(p); });
        connect(CmbCampiRicerca[p], &QComboBox::activated, this, [this, p] { CmbCampiRicerca_Click(p); });
        connectListSearch(CmbCampiRicerca[p], TextCerca[p], CmdCercaLista[p], panelList(p)->model());
        keepOnlyTypedSearch(TextCerca[p], panelList(p)->model());
    }
    createSkinArrays();
    centerWindow(this);
}

FrmStampaTessere::~FrmStampaTessere() = default;

// Any index other than 2 gives the stock list, so a caller that may receive another index has to
// check it first, as CmbCampiRicerca_Click does.
ListView* FrmStampaTessere::panelList(int index) const { return index == 2 ? LstClienti : ListaMagazzino; }

// Fills the window in separate guarded steps: captions, buttons, customer rows, stock rows, column
// widths, search boxes and background. The rows are snapshots, so a customer or product changed
// while the window is open keeps its old texts here.
void FrmStampaTessere::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    guard(proc, [&] {
        LeggiFileSaldi(2, *this);
    });
    guard(proc, [&] {
        SSTab1->setTabText(0, Traduci(QStringLiteral("Prodotti")));
        SSTab1->setTabText(1, Traduci(QStringLiteral("Clienti")));
    });
    guard(proc, [&] {
        DisegnaTasto(CmdStampa, 1, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdClose, 2, QStringLiteral("Blu"), 1, this, 0);
    });
    guard(proc, [&] {
        // A row for each customer with a name, made when the list shows it (50,000 of them): what the
        // rows show is taken from the in-memory table now, its texts shared.
        struct Card {
            qint32 code;
            QString company, surname, name;
        };
        // Shared ownership: the row callback below holds a copy of this pointer, so the cards live
        // as long as the list needs them and not just until this step ends.
        auto cards = std::make_shared<std::vector<Card>>();
        const auto& clienti = ClientiRam();
        cards->reserve(clienti.size());
        for (size_t i = 1; i + 1 < clienti.size(); ++i) {
            const RecordClienteRam& c = clienti[i];
            // Either name is enough for a row: a customer with only a company name, or only a
            // surname, is listed.
            if (c.Cognome.isEmpty() && c.Ragione_Sociale.isEmpty()) continue;
            cards->push_back({c.CodiceCliente, c.Ragione_Sociale, c.Cognome, c.Nome});
        }
        LstClienti->model().setRowsOnDemand(int(cards->size()), [cards](int first, int n) {
            std::vector<ListItem> rows(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                // The list asks for rows by a number that starts at 1, while the vector starts at
                // 0: with first 51 and n 20, elements 50 to 69 are used.
                const Card& c = (*cards)[size_t(first - 1 + k)];
                ListItem& it = rows[size_t(k)];
                it.Text = cardCode(c.code);
                it.setSubItems(1, c.company);
                it.setSubItems(2, c.surname);
                it.setSubItems(3, c.name);
            }
            return rows;
        });
    });
    guard(proc, [&] {
        // A row for each of the stock window's rows whose product is found, made when shown likewise.
        struct Label {
            QString barcode, description;
            platform::Currency price;
            QString size, colour, material;
        };
        StockWindow* stock = labelServices().stock;
        if (!stock) featureToCome(QStringLiteral("Magazzino"));
        // Without a stock window there are simply no barcodes to go through.
        const QStringList barcodes = stock ? stock->listedBarcodes() : QStringList();
        auto labels = std::make_shared<std::vector<Label>>();
        labels->reserve(size_t(barcodes.size()));
        // The order of the stock window is kept, and a barcode it lists twice gives two rows.
        for (const QString& barcode : barcodes) {
            const int at = cercacampoprodotti(barcode, 0);
            if (at <= 0) continue;  // a barcode without a product: nothing to label
            const RecordProdottoRam& p = ProdottiRam()[at];
            // The barcode shown and the other values come from the product's record, not from the
            // stock window's row. They are copied, so no reference into the product table is kept.
            labels->push_back({p.BarCode, p.Descrizione, p.Prezzo1, p.Taglia, p.Colore, p.TipoMateriale});
        }
        ListaMagazzino->model().setRowsOnDemand(int(labels->size()), [labels](int first, int n) {
            std::vector<ListItem> rows(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                const Label& l = (*labels)[size_t(first - 1 + k)];
                ListItem& it = rows[size_t(k)];
                it.Text = l.barcode;
                it.setSubItems(1, l.description);
                // The price is turned into text only when its row is made; until then it stays a
                // currency value.
                it.setSubItems(2, amountRegionalText(l.price));
                it.setSubItems(3, l.size);
                it.setSubItems(4, l.colour);
                it.setSubItems(5, l.material);
            }
            return rows;
        });
    });
    guard(proc, [&] {
        QString stock = kStockSection, customers = kCustomerSection;
        LeggiLarghezzaCampiLista(ListaMagazzino->model(), 6, stock, ListaMagazzino->model());
        LeggiLarghezzaCampiLista(LstClienti->model(), 4, customers, LstClienti->model());
    });
    guard(proc, [&] {
        CaricaComboListe(CmbCampiRicerca[1], ListaMagazzino->model(), 2, 6, 0, nullptr, TextCerca[1], CmdCercaLista[1], true,
                         CmdSelTutti[1], true, CmdStampaLista[1]);
        CaricaComboListe(CmbCampiRicerca[2], LstClienti->model(), 2, 4, 0, nullptr, TextCerca[2], CmdCercaLista[2], true,
                         CmdSelTutti[2], true, CmdStampaLista[2]);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
}

// The paint has to come between the two calls, so that the window is drawn in the state set by the
// first one before the second ends it.
void FrmStampaTessere::Form_Activate() {
    guard(QStringLiteral("Form_Activate"), [&] {
        FinestraCaricamento(*this, true);
        paintNow();
        FinestraCaricamento(*this, false);
    });
}

// Index 0 prints and index 1 closes; any other number is ignored before a button effect is run.
// The handlers called are the same ones the mouse clicks reach.
void FrmStampaTessere::ClickPulsante(int index) {
    if (index != 0 && index != 1) return;
    runStep(name(), QStringLiteral("PremiPulsante"), [&] { EffettoTasto(index, this, 1); });
    if (index == 0) CmdStampa_Click();
    else CmdClose_Click();
}

// Writes under the same section names and with the same column counts that Form_Load reads, so the
// two must be changed together.
void FrmStampaTessere::storeColumnWidths() {
    QString stock = kStockSection, customers = kCustomerSection;
    ScriviLarghezzaCampiLista(ListaMagazzino->model(), 6, stock);
    ScriviLarghezzaCampiLista(LstClienti->model(), 4, customers);
}

// The widths are stored before Unload, while the lists are still there to be read.
void FrmStampaTessere::CmdClose_Click() {
    guard(QStringLiteral("CmdClose_Click"), [&] { storeColumnWidths(); });
    Unload();
}

// Order matters here: the widths are stored and the sheet is set up before the tick test, so both
// happen even if the user is then told that the list is empty.
void FrmStampaTessere::CmdStampa_Click() {
    const QString proc = QStringLiteral("CmdStampa_Click");
    guard(proc, [&] { storeColumnWidths(); });
    const bool customers = SSTab1->currentIndex() == 1;
    // These words are the keys by which the label-sheet window knows the list. They are not the
    // tab captions, which Form_Load translates.
    const QString tipo = customers ? QStringLiteral("Clienti") : QStringLiteral("Magazzino");
    // Only the list in front counts: customers ticked on the other tab do not let an unticked
    // stock list through.
    const bool ticked = anyTicked((customers ? LstClienti : ListaMagazzino)->model());
    LabelSheetWindow* sheet = labelSheetWindow();
    if (sheet) guard(proc, [&] { sheet->setSheet(TxtNumEti_Ver->text(), TxtNumEti_Ori->text(), tipo); });
    if (!ticked) {
        NewMsgBox(QStringLiteral("Lista vuota..."), 0, QString());
        return;
    }
    // With no window installed there is nothing to set up or show directly, so the form is asked
    // for by its registered name.
    if (!sheet) {
        showWindowOrFeatureToCome(kLabelSheet, Traduci(QStringLiteral("Stampa etichette")), vbModal);
        return;
    }
    guard(proc, [&] { sheet->showModal(); });
}

void FrmStampaTessere::CmdSelTutti_Click(int index) {
    guard(QStringLiteral("CmdSelTutti_Click"), [&] { SelezionaDeselezionaLista(panelList(index)->model()); });
}

void FrmStampaTessere::CmbCampiRicerca_Click(int index) {
    const QString proc = QStringLiteral("CmbCampiRicerca_Click");
    if (index != 1 && index != 2) return;
    ListModel& l = panelList(index)->model();
    int column = 0;
    // The combo counts from 0 and the search columns from 1: the first entry gives column 1, and
    // no selection (-1) gives column 0.
    guard(proc, [&] { column = CmbCampiRicerca[static_cast<size_t>(index)]->currentIndex() + 1; });
    guard(proc, [&] {
        // A refused column is reported as an error of this step, in the same way as an index
        // outside a control array.
        if (!widenSearchColumn(l, column)) throw AppError(ctlerr::IndexOutOfBounds, QStringLiteral("Index out of bounds"));
    });
    guard(proc, [&] {
        // The text typed for the former column is dropped from the box and from the model's own
        // search state; clearing only one would leave the two in disagreement.
        TextCerca[static_cast<size_t>(index)]->clear();
        l.search.TestoCerca.clear();
    });
    guard(proc, [&] {
        QLineEdit* box = TextCerca[static_cast<size_t>(index)];
        // Focus is given only to a box that can take it, for instance not while its tab is hidden.
        if (box->isVisible() && box->isEnabled()) box->setFocus();
    });
}

void apriStampaTessere(const QString& chiamante) {
    FrmStampaTessere& w = form<FrmStampaTessere>();
    // The caller is written before the modal Show, so that it is in place while the window is
    // open. An empty caller leaves the field as it is, "Text1" on a newly built form.
    if (!chiamante.isEmpty()) w.TxtFormCall->setText(chiamante);
    w.Show(vbModal);
}
