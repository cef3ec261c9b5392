/*
 * Runs the order window for an 800x600 screen, from the choice of a customer to the saved and
 * printed order. A pick in the stock or sold list opens the quantity frame, whose confirmation
 * appends to rows; the sold list, the low-stock list, an offer or a saved order replace rows as a
 * whole. ListOrdine is only a picture of rows, so code that changes them goes on to
 * CalcolaTotaleOrdine, which redraws the list and works out the totals. StatoOrdine ("NEW" or
 * "MOD") with NumOrdineAperto decides whether a save makes a new order or overwrites an open one,
 * and how a row is deleted. Saving first sets the rows marked as notes aside and then writes them
 * as a second order through the same frame. Frames opened over the window lock the controls
 * beneath, and each way out of them has to unlock these again.
 */
#include "trade/supplierorders/gestioneordini800.h"

#include "trade/supplierorders/orderwindowparts.h"
#include "trade/supplierorders/pixelplacing.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/forms/twips.h"
#include "platform/apperror.h"
#include "core/data/databaseset.h"
#include "core/dialogs/askingstep.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/lists/listcolumns.h"
#include "core/lists/columnmarks.h"
#include "core/lists/listsearch.h"
#include "core/lists/listsort.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "printing/previewloader.h"
#include "printing/printarray.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "warehouse/orderarchive.h"
#include "warehouse/serialregister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

using platform::Currency;
using supplierorders::OrderRow;
using supplierorders::setIndex;
using Row = GestioneOrdini800x600::EntryRow;

namespace {

// One name serves as the key of the form factory, the object name, the source named in logged
// errors and the caller given to the print preview. It has to stand before registered, because the
// constants of one source file are initialised in the order they are written.
const QString kName = QStringLiteral("GestioneOrdini800x600");

// The value itself is of no interest: initialising it runs the lambda while the program starts, so
// the window can be opened by name without other code including this class.
const bool registered = [] {
    registerFormFactory(kName, [] { return new GestioneOrdini800x600(); });
    return true;
}();

// The window's client area and the tab strip, in twips: the stock list is 7335 wide beside the
// hidden supplier list, so the strip holds it and the order list stands to its right. The window
// covers the 800x600 screen; the lists, the totals and the keys stand at their designed heights.
constexpr int kClientWidth = 12000, kClientHeight = 9000;
// The order column takes what is left to the right of the tabs: 12000 - 120 - 7900 = 3980 twips,
// with a margin of 120 at the window's edge.
constexpr int kOrderLeft = 7900, kOrderWidth = kClientWidth - 120 - kOrderLeft;
// Both places of the product list end at the same right edge: 120 + 7335 = 7455 alone, and 2520 +
// 4935 = 7455 beside the supplier list. Change the four figures together, or the list will jump or
// run under its neighbour when the suppliers are shown.
constexpr int kListLeft = 120, kListWidth = 7335, kListLeftBeside = 2520, kListWidthBeside = 4935;
// The widest distance between two packaging columns of the quantity frame; CaricaFrameQuantita
// lowers it when the frame would not fit the window.
constexpr int kPackagingStep = 1600;

template <class T>
T* at(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption = QString()) {
    return placedControl<T>(parent, QString::fromLatin1(name), caption, left, top, width, height);
}
// Captions are read as UTF-8, not Latin-1 as the object names are, because they hold accented
// letters and signs such as "Quantità" and "N° Colli:".
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height, const char* caption) {
    return at<QLabel>(parent, name, left, top, width, height, QString::fromUtf8(caption));
}
// A list column: header, width in twips and alignment (0 left, 1 right, 2 centre).
struct Col {
    const char* text;
    int width;
    int alignment = 0;
};
// The first column is an item's Text and the following ones are SubItems counted from 1. In the
// product list, for instance, "BarCod Stecca" is the sixth column and is read as SubItems(5).
// Inserting a column therefore shifts each SubItems number after it, in the loaders and in the
// handlers alike.
ListView* list(QWidget* parent, const char* name, int left, int top, int width, int height, std::initializer_list<Col> cols) {
    auto* v = at<ListView>(parent, name, left, top, width, height);
    v->model().Name = QString::fromLatin1(name);
    for (const Col& c : cols) v->model().addColumn(QString::fromUtf8(c.text), c.width, c.alignment);
    v->refresh();
    return v;
}

QString plain(double v) { return regionalNumberText(v); }
// A caption of the order prints in the station's language, followed by one blank.
QString printLabel(const char* caption) { return Traduci(QString::fromUtf8(caption)) + QLatin1Char(' '); }
// A row cancelled before or after sending: printed as such, ordered and counted nowhere.
bool cancelledState(const QString& state) {
    return state == parolaChiave(QStringLiteral("Stornato")) || state == parolaChiave(QStringLiteral("Inviato Storno"));
}
// A typed number: the station's form, a "." read as the decimal mark.
// A typed quantity, either mark read as the site's decimal mark ("1.000" is one on an Italian
// station, "1,5" one and a half on an English one).
bool isTypedNumber(const QString& text) { return isRegionalNumber(supplierorders::withSiteDecimalMark(text)); }
// Text that is not a number counts as 0 and raises no error, so callers can test for "greater than
// zero" directly. Where a wrong entry must be told from a typed zero, isTypedNumber has to be
// asked first, as CmdConfermaQta_Click does.
double typedValue(const QString& text) {
    return isTypedNumber(text) ? FormattaNumero(supplierorders::withSiteDecimalMark(text), false) : 0;
}
QString caption40(const QString& second) {
    return Traduci(QStringLiteral("Gestione Ordini")) + QString(40, QLatin1Char(' ')) + second;
}
// A saved order may lack a date; an invalid one gives an empty cell.
QString shortDate(const QDateTime& d) { return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yy")) : QString(); }

// These texts are kept in the program's own words and go through parolaChiave or Traduci where
// they are used, so comparisons with stored states have to go through the same calls.
const QString kInOrder = QStringLiteral("In Ordine");
const QString kFromStock = QStringLiteral("Da Magazzino");
const QString kChooseCustomer = QStringLiteral("Seleziona Cliente con freccia -->");
// No customer chosen: the box empty or showing the prompt, in the program's words or the station's.
bool noCustomerChosen(const QString& text) {
    return text.isEmpty() || text.contains(QLatin1String("Seleziona Cliente")) || text == Traduci(kChooseCustomer);
}
// The question is asked with kDropTitle, and the answer "2" means that the order on screen is
// kept; callers treat any other answer as leave to go on.
const QString kDropOrder = QStringLiteral("Attenzione! Stai prendendo un ordine, vuoi cancellarlo?");
const QString kDropTitle = QStringLiteral("Inserimento / Mofica ordini");
const QString kSaveTitle = QStringLiteral("Salvataggio comanda");

// The skin elements of the eight commands.
enum Skin { SkinTabelle, SkinStampa, SkinSalva, SkinStoricizza, SkinElimina, SkinPulisci, SkinEsci, SkinNuovo };

// A quantity loaded into stock by the service account, in the product table too.
void addStockInMemory(const QString& barcode, double quantity) {
    // Keeps the product table held in memory in step with stock that the save has already written.
    // Both the plain quantity and the one that includes orders move by the same amount, while the
    // cost is handed back as it was. A barcode that is not found is passed over.
    ProductTable& t = ProdottiRam();
    const int i = cercacampoprodotti(barcode, 0);
    if (i <= 0) return;
    const RecordProdottoRam& p = t[i];
    t.setStock(i, p.Quantita + quantity, p.QuantitaConOrdini + quantity, p.Costo);
}

// The sort kinds of the lists' columns (1 text, 2 date, 3 number).
using supplierorders::ColumnKinds;
// Each pair is a column, counted from 1, and its kind. In kSavedKinds, {5, 2} and {6, 2} sort
// "Consegna" and "Invio" as dates, and {1, 3} sorts the order number by value, so that 9 comes
// before 10.
const ColumnKinds kProductKinds{10, {{2, 1}, {3, 3}, {7, 1}, {9, 3}, {10, 3}}};
const ColumnKinds kSoldKinds{11, {{2, 1}, {3, 3}, {4, 1}, {5, 3}, {9, 3}}};
const ColumnKinds kSavedKinds{9, {{1, 3}, {2, 1}, {7, 1}, {8, 1}, {9, 1}, {5, 2}, {6, 2}, {4, 3}}};
const ColumnKinds kOrderKinds{21, {{1, 1}, {4, 1}, {8, 1}, {9, 1}, {10, 1}, {20, 1}, {21, 1}, {2, 3}, {3, 3}, {15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 3}}};
// The header marks the start gives (4 the column the list is sorted by); the clicks sort by the
// kinds above.
const ColumnKinds kSoldStartKinds{8, {{2, 1}, {3, 3}, {4, 3}, {5, 3}}};
const ColumnKinds kProductStartKinds{10, {{2, 1}, {7, 1}, {1, 3}, {3, 3}, {9, 3}, {10, 3}}};
const ColumnKinds kOrderStartKinds{21, {{4, 1}, {8, 1}, {9, 1}, {10, 1}, {20, 1}, {21, 1}, {2, 3}, {3, 3}, {15, 3}, {16, 3}, {17, 3}, {18, 3}, {1, 4}}};
const ColumnKinds kSavedStartKinds{9, {{2, 1}, {7, 1}, {8, 1}, {9, 1}, {5, 2}, {6, 2}, {4, 3}}};

// The next multiple of step at or above q, at least one step.
double roundUpTo(double q, double step) {
    // Steps are taken off until r lies at or below one step, and the gap to a full step is then
    // added to q. For q = 450 and step = 200, r goes 450, 250, 50 and the result is 450 + 200 - 50
    // = 600. An exact multiple stays: 400 leaves r = 200 and gives 400. With q at zero or below
    // the loop does not run and the result is one step.
    double r = q;
    while (r > step) r -= step;
    return q + step - r;
}

}  // namespace

// Builds the controls once, with the overlay frames hidden, and connects the signals at the end.
// Signals given off while the window is being built, such as the tab change when the first page is
// added, therefore reach no handler before the controls they use exist.
GestioneOrdini800x600::GestioneOrdini800x600() {
    setObjectName(kName);
    setWindowFlags(Qt::Window);
    setCaption(QStringLiteral("Gestione Ordini"));
    setClientTwips(this, kClientWidth, kClientHeight);
    createSkinArrays();

    SSTab1 = at<QTabWidget>(this, "SSTab1", 120, 120, 7695, 6495);
    QWidget* pages[5];
    const char* tabs[] = {"Prodotti", "Ordini Attivi", "Offerte", "Venduto", "Sotto Scorta"};
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // and deletes them. Their order fixes the tab numbers used elsewhere: 1 is the saved orders
    // and 3 the sold products.
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget;
        SSTab1->addTab(pages[i], QString::fromLatin1(tabs[i]));
    }
    // The frame that fills each tab page, a little smaller than the strip so that the tab headers
    // and borders have room.
    constexpr int fw = 7600, fh = 5950;

    // Tab 0: the stock list and the supplier list.
    FrProdotti = at<QGroupBox>(pages[0], "FrProdotti", 0, 0, fw, fh, QStringLiteral("Prodotti da Inserire nell' Ordine"));
    CmdSelFornitore = at<QPushButton>(FrProdotti, "CmdSelFornitore", 120, 300, 2300, 550, QStringLiteral("Nascondi Fornitori"));
    setIndex(CmdSelFornitore, 0);
    LblProdottiMagazzino = label(FrProdotti, "LblProdottiMagazzino", 2600, 380, 4800, 375, "Lista dei prodotti");
    // A tick in the price column picks the product: the column holds the tick and a price beside
    // it, and the stock figure stands in view beside the description (the list's own width).
    ListProdotti = list(FrProdotti, "ListProdotti", kListLeft, 1700, kListWidth, 4100,
                        {{"Prezzo", 1150}, {"Descrizione", 4800}, {"Giac.", 1000}, {"UM", 1058}, {"Cod.Prod.", 0}, {"BarCod Stecca", 0},
                         {"Fornitore", 5292}, {"CodFornitore", 0}, {"Costo", 2117}, {"Genere", 2540}});
    // The ticks of this list act on the order: ListProdotti_ItemCheck compares them with rows.
    ListProdotti->model().Checkboxes = true;
    // Stands over the left part of the product list at the same height. Form_Load hides it, and
    // CmdSelFornitore_Click shows it after moving the product list aside. The code column has no
    // width because a supplier is picked by name.
    ListFornitori = list(FrProdotti, "ListFornitori", kListLeft, 1700, 2300, 4100, {{"Codice", 0}, {"Fornitore", 14111}, {"Preferito", 0}});

    // Tab 1: the saved orders, and an agent's customers.
    FrOrdini = at<QGroupBox>(pages[1], "FrOrdini", 0, 0, fw, fh, QStringLiteral("Lista Ordini Salvati"));
    LblListaGenerica = label(FrOrdini, "LblListaGenerica", 120, 1050, 7335, 375, "Lista Ordini Salvati");
    ListOrdiniSalvati = list(FrOrdini, "ListOrdiniSalvati", 120, 1450, 7335, 4350,
                             {{"Ord.", 1676}, {"Cliente", 3528, 2}, {"Nome Ordine", 0, 1}, {"Ordine", 2028, 2}, {"Consegna", 2558, 2},
                              {"Invio", 2028, 2}, {"Stato", 2293, 2}, {"Note", 2117}, {"CodCliente", 2540}});
    // Covers the lower part of the saved orders, both lists ending at 5800, so it has to be hidden
    // for the whole of ListOrdiniSalvati to be seen.
    ListClientiAgenti = list(FrOrdini, "ListClientiAgenti", 120, 3700, 7335, 2100,
                             {{"Cod.Cliente", 0}, {"Cliente", 3528, 2}, {"Indirizzo", 3528, 1}, {"Città", 3528, 2}});
    ListClientiAgenti->hide();

    // Tab 2: the saved offers.
    FrOfferte = at<QGroupBox>(pages[2], "FrListeInserimento", 0, 0, fw, fh, QStringLiteral("Lista delle Offerte"));
    setIndex(FrOfferte, 5);
    ListOfferteSalvate = list(FrOfferte, "ListOfferteSalvate", 120, 1100, 7335, 4700,
                              {{"Id Off.", 1411}, {"Data", 1940, 2}, {"Cliente", 3528}, {"CodCliente", 0, 2}, {"Imponibile", 1940, 2},
                               {"Sconto", 1411}, {"Iva", 1587, 2}, {"Totale", 1940, 2}, {"Note", 2117}, {"Agente", 2540},
                               {"CodAgente", 2540}});

    // Tab 3: sold in a period.
    Frame1 = at<QGroupBox>(pages[3], "Frame1", 0, 0, fw, fh, QStringLiteral("Lista Prodotti Venduti ultima settimana"));
    DataDalVenduto = namedDatePicker(Frame1, QStringLiteral("DataDalVenduto"));
    setTwipsGeometry(DataDalVenduto, 120, 300, 1900, 500);
    DataAlVenduto = namedDatePicker(Frame1, QStringLiteral("DataAlVenduto"));
    setTwipsGeometry(DataAlVenduto, 2100, 300, 1900, 500);
    CmdCercaVenduto = at<QPushButton>(Frame1, "CmdCercaVenduto", 4150, 250, 1500, 600, QStringLiteral("Cerca"));
    CmdInsProdVenduti = at<QPushButton>(Frame1, "CmdInsProdVenduti", 5800, 250, 1650, 600, QStringLiteral("Inserisci"));
    // Two neighbouring columns carry nearly the same heading: SubItems(9) is the supplier's
    // product code and SubItems(10) the supplier's own code. CmdInsProdVenduti_Click relies on
    // that order when it makes order rows.
    ListVenduto = list(Frame1, "ListVenduto", 120, 1700, 7335, 4100,
                       {{"Cod.", 882}, {"Descrizione", 3528, 2}, {"Qtà", 1587, 2}, {"Media", 1764}, {"Giac.", 1764, 1}, {"Min.", 1058, 1},
                        {"Costo", 1764, 1}, {"Vendita", 1764}, {"Gr.", 1764}, {"Cod.Forn.", 2540}, {"Cod. Forn.", 2540}});
    ListVenduto->model().Checkboxes = true;

    // Tab 4: below minimum.
    Frame2 = at<QGroupBox>(pages[4], "Frame2", 0, 0, fw, fh, QStringLiteral("Lista Prodotti Sotto scorta minima"));
    label(Frame2, "Label15", 120, 380, 3000, 375, "Quantità aggiunta al minimo");
    TxtMinimo = at<QLineEdit>(Frame2, "TxtMinimo", 3200, 300, 1100, 500);
    TxtMinimo->setText(QStringLiteral("0"));
    CmdInsSottoScorta = at<QPushButton>(Frame2, "CmdInsSottoScorta", 5800, 250, 1650, 600, QStringLiteral("Inserisci"));
    ListaSottoScorta = list(Frame2, "ListaSottoScorta", 120, 1000, 7335, 4800,
                            {{"Cod.", 1058}, {"Descrizione", 3528, 2}, {"Qtà", 1499, 2}, {"Cod.For.", 0}, {"Prezzo", 1676, 1}, {"Costo", 1676, 1},
                             {"Cod.Prod.", 1499}, {"Min.", 1235}});
    ListaSottoScorta->model().Checkboxes = true;

    // The quick-search panels of tabs 0 to 3.
    QGroupBox* owners[4] = {FrProdotti, FrOrdini, FrOfferte, Frame1};
    const int panelTop[4] = {900, 300, 300, 900};
    // The index k ties a panel to its list: 0 products, 1 saved orders, 2 offers, 3 sold products.
    // Form_Load and TextCerca_KeyUp hold arrays of the lists in this same order, so a change here
    // has to be made there too.
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        FrRicercaVeloce[k] = at<QGroupBox>(owners[i], "FrRicercaVeloce", 120, panelTop[i], 7335, 750,
                                           i == 3 ? QStringLiteral("   Campo Ricerca              Testo Ricerca   ")
                                                  : QStringLiteral(" Digita il Testo da Ricercare "));
        CmbCampiRicerca[k] = namedCombo(FrRicercaVeloce[k], QStringLiteral("CmbCampiRicerca"), false);
        setTwipsGeometry(CmbCampiRicerca[k], 120, 270, 2600, 420);
        TextCerca[k] = at<QLineEdit>(FrRicercaVeloce[k], "TextCerca", 2850, 270, 4350, 420);
        for (QWidget* w : std::initializer_list<QWidget*>{FrRicercaVeloce[k], CmbCampiRicerca[k], TextCerca[k]}) setIndex(w, i);
        setFieldKeyboardMode(TextCerca[k], 3);  // the search typed on the screen's keyboard
    }

    // The order.
    // The customer's caption and key over the customer box, which takes the column's width for
    // "Seleziona Cliente con freccia -->".
    label(this, "Label2", kOrderLeft, 280, 960, 375, "Cliente:");
    CmbClienti = namedCombo(this, QStringLiteral("CmbClienti"), true);
    setTwipsGeometry(CmbClienti, kOrderLeft, 720, kOrderWidth, 480);
    CmdCliente = at<QPushButton>(this, "CmdCliente", kOrderLeft + kOrderWidth - 600, 200, 600, 480, QStringLiteral("..."));
    LblProdottiOrdine = label(this, "LblProdottiOrdine", kOrderLeft, 1240, kOrderWidth, 360, "Lista dei prodotti in ordine");
    // showRows fills these columns by position, the description as the text and 21 cells after it.
    // A column added, removed or moved here needs the same change in the cells array there and in
    // the sort kinds of the order list.
    ListOrdine = list(this, "ListOrdine", kOrderLeft, 1620, kOrderWidth, 3195,
                      {{"Descrizione", 4057}, {"Colli", 1676, 2},      {"Qta", 1676, 1},      {"Tot.", 1764, 1},      {"UM", 882, 2},
                       {"Prezzo Un.", 0},     {"Cod.Barre", 0},        {"Imb.", 1940, 1},        {"stato", 1940},        {"Fornitore", 5292},
                       {"CodProdottoFor", 0}, {"Totale Euro", 0},      {"Cod.Fornitore", 0},  {"Note", 2540},         {"Costo", 2540},
                       {"Id Movimento", 2540}, {"Mov.Appunti", 2540},  {"Mov.Mod.", 2540},    {"Ord.For.", 1940},     {"Cod.Cli.Agent", 2540},
                       {"Cliente", 2540},     {"Matricola", 2540}});
    FrTotali = at<QGroupBox>(this, "FrTotali", kOrderLeft, 5040, kOrderWidth, 1335, QStringLiteral("Totali Ordine"));
    label(FrTotali, "Label8", 120, 300, 500, 330, "Tot.");
    LblTotOrdine = label(FrTotali, "LblTotOrdine", 650, 300, 1250, 330, "Totale ");
    LblCaptioColli = label(FrTotali, "LblCaptioColli", 1950, 300, 1000, 330, "Totale Colli:");
    LblColli = label(FrTotali, "LblColli", 2950, 300, 550, 330, "Totale");
    LblTotalePz = label(FrTotali, "LblTotalePz", 120, 650, 1650, 330, "Totali Pz:");
    LblTotaleKg = label(FrTotali, "LblTotaleKg", 1800, 650, 1700, 330, "Totali Kg:");
    LblTotaleLt = label(FrTotali, "LblTotaleLt", 120, 970, 1650, 330, "Totali Lt:");

    // The seven main keys share one line and one size; only the distance from the left edge
    // differs.
    const auto key = [this](const char* name, const char* caption, int left) {
        return at<QPushButton>(this, name, left, 6720, 1400, 700, QString::fromUtf8(caption));
    };
    CmdStoricizza = key("CmdStoricizza", "Storicizza", 120);
    CmdStampa = key("CmdStampa", "Stampa", 1560);
    CmdPulisciLista = key("CmdPulisciLista", "Pulisci", 3120);
    CmdNuovoOrdine = key("CmdNuovoOrdine", "Nuovo Ordine", 4680);
    CmdElimina = key("CmdElimina", "Elimina", 6240);
    CmdSalvaOrdine = key("CmdSalvaOrdine", "Salva", 7800);
    CmdEsci = key("CmdEsci", "&Esci", 9720);
    CmdTabelle = at<QPushButton>(this, "CmdTabelle", 8160, 7560, 1155, 700, QStringLiteral("Richiami"));
    CmdOrdiniMag = at<QPushButton>(this, "CmdOrdiniMag", 120, 7560, 1400, 700, QStringLiteral("&Ordini In Magaz."));
    CmdOrdiniMag->hide();  // the archive wipe has no way in from this window
    ImgHelp = at<QPushButton>(this, "ImgHelp", kClientWidth - 120 - 450, 7600, 450, 450, QStringLiteral("?"));

    // The quantity frame.
    FrQtaColli = at<QGroupBox>(this, "FrQtaColli", 2080, 800, 6735, 5535, QStringLiteral("Dati di Gestione"));
    LblDescrizione = label(FrQtaColli, "LblDescrizione", 120, 250, 6400, 375, "Descrizione Articolo");
    // Lies in the place of the description label, so no more than one of the two may be visible;
    // showQuantityFrame hides this one again at each opening.
    LblClienteAgente = label(FrQtaColli, "LblClienteAgente", 120, 250, 3000, 375, "Cliente Agente");
    LblClienteAgente->hide();
    label(FrQtaColli, "Label12", 120, 650, 3300, 330, "Modalità Evasione Prodotto");
    CkAppunti = at<QCheckBox>(FrQtaColli, "CkAppunti", 120, 1000, 3300, 420, QStringLiteral("Appunta in altro Ordine"));
    CkMagazzino = at<QCheckBox>(FrQtaColli, "CkMagazzino", 120, 1450, 3300, 420, QStringLiteral("Preleva da magazzino"));
    LblTotColli = label(FrQtaColli, "LblTotColli", 120, 2000, 1250, 375, "N° Colli:");
    TxtColliManuale = at<QLineEdit>(FrQtaColli, "TxtColliManuale", 1400, 1950, 1900, 450);
    LblTotQtaKg = label(FrQtaColli, "LblTotQtaKg", 120, 2520, 1250, 375, "Quantità:");
    TxtContenutoManuale = at<QLineEdit>(FrQtaColli, "TxtContenutoManuale", 1400, 2470, 1900, 450);
    for (QLineEdit* number : {TxtColliManuale, TxtContenutoManuale}) setFieldKeyboardMode(number, 8);  // a touch station has no keyboard
    auto* generic = label(FrQtaColli, "Label1", 120, 3020, 1250, 375, "Generico");
    setIndex(generic, 0);
    LblTotManuale = label(FrQtaColli, "LblTotManuale", 1400, 3020, 1900, 375, "Tot M");
    label(FrQtaColli, "Label11", 120, 3520, 700, 375, "Note:");
    TxtNoteProdotto = at<QLineEdit>(FrQtaColli, "TxtNoteProdotto", 850, 3470, 2450, 450);
    label(FrQtaColli, "Label9", 120, 4040, 1100, 375, "Matricola:");
    TxtMatricola = at<QLineEdit>(FrQtaColli, "TxtMatricola", 1250, 3990, 1450, 450);
    CmdMatricola = at<QPushButton>(FrQtaColli, "CmdMatricola", 2750, 3990, 550, 450, QStringLiteral("..."));
    CmdConfermaQta = at<QPushButton>(FrQtaColli, "CmdConfermaQta", 120, 4600, 1550, 700, QStringLiteral("Conferma"));
    cmdAnnulla = at<QPushButton>(FrQtaColli, "CmdAnnulla", 1750, 4600, 1550, 700, QStringLiteral("Annulla"));
    // The first packaging line is permanent. CaricaFrameQuantita adds further lines behind it for
    // products with more packaging types, and clearPackagingRows removes those but leaves this
    // one, so packagingRows[0] can be used without a check.
    packagingRows.push_back({label(FrQtaColli, "LblTipoImballo", 3480, 1700, 1500, 375, "Tipo Imb."),
                             at<QLineEdit>(FrQtaColli, "TxtNumColli", 3480, 2100, 1400, 450),
                             label(FrQtaColli, "LblDesTipo", 3480, 2700, 1500, 375, "x  Kg/Pz"),
                             label(FrQtaColli, "LblTotImballo", 3480, 3100, 1500, 375, "Tot")});
    for (QWidget* w : std::initializer_list<QWidget*>{packagingRows[0].LblTipoImballo, packagingRows[0].TxtNumColli,
                                                      packagingRows[0].LblDesTipo, packagingRows[0].LblTotImballo})
        setIndex(w, 0);
    // Only the permanent line is wired here; the lines added later get their own connection,
    // keypad mode and event filter when CaricaFrameQuantita makes them.
    connect(packagingRows[0].TxtNumColli, &QLineEdit::textEdited, this, [this] { TxtNumColli_Change(0); });
    FrQtaColli->hide();

    // The save frame.
    FrSalvaOrdine = at<QGroupBox>(this, "FrSalvaOrdine", 2280, 1580, 7935, 3615, QStringLiteral("Conferma dell'ordine"));
    label(FrSalvaOrdine, "Label5", 120, 380, 1500, 375, "Data Invio:");
    DataInvio = namedDatePicker(FrSalvaOrdine, QStringLiteral("DataInvio"));
    setTwipsGeometry(DataInvio, 1650, 300, 1850, 500);
    LblGgInvio = label(FrSalvaOrdine, "LblGgInvio", 3600, 380, 4200, 375, "");
    label(FrSalvaOrdine, "Label6", 120, 930, 1500, 375, "Data Consegna:");
    DataConsegna = namedDatePicker(FrSalvaOrdine, QStringLiteral("DataConsegna"));
    setTwipsGeometry(DataConsegna, 1650, 850, 1850, 500);
    LblGgConsegna = label(FrSalvaOrdine, "LblGgConsegna", 3600, 930, 4200, 375, "");
    label(FrSalvaOrdine, "Label7", 120, 1480, 1500, 375, "Causale:");
    OpCausaleOrdine[0] = at<QRadioButton>(FrSalvaOrdine, "OpCausaleOrdine", 1650, 1400, 2550, 480, QStringLiteral("Ordine Fornitori"));
    OpCausaleOrdine[1] = at<QRadioButton>(FrSalvaOrdine, "OpCausaleOrdine", 4300, 1400, 2800, 480, QStringLiteral("Conto Assistenza"));
    setIndex(OpCausaleOrdine[0], 0);
    setIndex(OpCausaleOrdine[1], 1);
    // The two buttons share a parent and so exclude each other. The second one makes SalvaOrdine
    // save for the service account, which also adds stock.
    OpCausaleOrdine[0]->setChecked(true);
    label(FrSalvaOrdine, "Label10", 120, 2030, 1500, 375, "Note Ordine:");
    TxtNote = at<QLineEdit>(FrSalvaOrdine, "TxtNote", 1650, 1950, 6150, 480);
    CmdConfOrdine = at<QPushButton>(FrSalvaOrdine, "CmdConfOrdine", 4300, 2700, 1700, 700, QStringLiteral("Conferma"));
    CmdannullaOrdine = at<QPushButton>(FrSalvaOrdine, "CmdannullaOrdine", 6100, 2700, 1700, 700, QStringLiteral("Annulla"));
    FrSalvaOrdine->hide();

    // The new-order frame.
    FrNuovoOrdine = at<QGroupBox>(this, "FrNuovoOrdine", 3240, 2160, 8175, 2775, QStringLiteral("Inserimento Nuovo Ordine"));
    auto* hint = label(FrNuovoOrdine, "Label13", 120, 300, 7900, 800,
                       "Scegli il Cliente per l'ordine, successivamente seleziona i prodotti da mettere in ordine.");
    hint->setWordWrap(true);
    CmbClientiNuovoOrdine = namedCombo(FrNuovoOrdine, QStringLiteral("CmbClientiNuovoOrdine"), true);
    setTwipsGeometry(CmbClientiNuovoOrdine, 120, 1200, 5000, 480);
    CmdClienti1 = at<QPushButton>(FrNuovoOrdine, "CmdClienti1", 5250, 1200, 700, 480, QStringLiteral("..."));
    CmdConfNuovo = at<QPushButton>(FrNuovoOrdine, "CmdConfNuovo", 4300, 1900, 1800, 700, QStringLiteral("Conferma"));
    CmdEsciNuovo = at<QPushButton>(FrNuovoOrdine, "CmdEsciNuovo", 6200, 1900, 1800, 700, QStringLiteral("Annulla"));
    FrNuovoOrdine->hide();

    // The archive frame.
    FrEliminazioneOrdini = at<QGroupBox>(this, "FrEliminazioneOrdini", 2520, 2160, 7575, 2535,
                                         QStringLiteral("Storicizzazione degli ordini precedenti alla data da confermare"));
    DataEliminazione = namedDatePicker(FrEliminazioneOrdini, QStringLiteral("DataEliminazione"));
    setTwipsGeometry(DataEliminazione, 120, 350, 1900, 500);
    LblGgSetEli = label(FrEliminazioneOrdini, "LblGgSetEli", 2150, 420, 5300, 375, "");
    label(FrEliminazioneOrdini, "Label16", 120, 1050, 3300, 375, "Digita il Numero Dell'Ordine:");
    TxtNumOrdineCliente = at<QLineEdit>(FrEliminazioneOrdini, "TxtNumOrdineCliente", 3500, 970, 1800, 480);
    CmdEliOrdData = at<QPushButton>(FrEliminazioneOrdini, "CmdEliOrdData", 3700, 1650, 1800, 700, QStringLiteral("Conferma"));
    CmdEsciEli = at<QPushButton>(FrEliminazioneOrdini, "CmdEsciEli", 5600, 1650, 1800, 700, QStringLiteral("Annulla"));
    FrEliminazioneOrdini->hide();

    // The row change frame.
    FrModifica = at<QGroupBox>(this, "FrModifica", 2520, 2160, 6735, 2535, QStringLiteral("Modifica quantità  Ordine"));
    label(FrModifica, "Label17", 120, 430, 2200, 375, "Quantità in ordine:");
    TxtQtaModifica = at<QLineEdit>(FrModifica, "TxtQtaModifica", 2400, 350, 1500, 480);
    label(FrModifica, "Label14", 120, 1030, 800, 375, "Note:");
    TxtNoteModifica = at<QLineEdit>(FrModifica, "TxtNoteModifica", 1000, 950, 5500, 480);
    // A touch station has no keyboard: the figures by the keypad, notes and serial numbers by the keyboard.
    for (QLineEdit* number : {TxtMinimo, TxtQtaModifica, TxtNumOrdineCliente, packagingRows[0].TxtNumColli}) setFieldKeyboardMode(number, 8);
    for (QLineEdit* text : {TxtNoteProdotto, TxtMatricola, TxtNote, TxtNoteModifica}) setFieldKeyboardMode(text, 3);
    CmdConfModifica = at<QPushButton>(FrModifica, "CmdConfModifica", 3000, 1650, 1700, 700, QStringLiteral("Conferma"));
    CmdAnnullaModifica = at<QPushButton>(FrModifica, "CmdAnnullaModifica", 4850, 1650, 1700, 700, QStringLiteral("Annulla"));
    FrModifica->hide();

    // The look-ups.
    FrTabelle = at<QGroupBox>(this, "FrTabelle", kOrderLeft, 1080, kOrderWidth, 5300,
                              QStringLiteral("Lista delle Funzioni Richiamabili"));
    // The second column has no width and holds the key that ListaTabelle_Click hands to
    // openLookupWindow; the first is just the wording shown to the user.
    ListaTabelle = list(FrTabelle, "ListaTabelle", 120, 300, kOrderWidth - 240, 4000, {{"Funzione", 7056}, {"NomeRealeTabella", 0}});
    CmdChiudiTabelle = at<QPushButton>(FrTabelle, "CmdChiudiTabelle", kOrderWidth - 120 - 1650, 4450, 1650, 700,
                                       QStringLiteral("Chiudi"));
    FrTabelle->hide();

    CaricamentoInCorso = at<QGroupBox>(this, "CaricamentoInCorso", 3000, 2500, 5000, 1800, QStringLiteral("Caricamento"));
    label(CaricamentoInCorso, "Label4", 120, 300, 4700, 375, "Attendere!");
    label(CaricamentoInCorso, "Label3", 120, 700, 4700, 375, "Caricamento in corso...");
    ProgressBar1 = at<QProgressBar>(CaricamentoInCorso, "ProgressBar1", 120, 1150, 4700, 450);
    CaricamentoInCorso->hide();

    // A list without a control on the window: CmdStampa_Click fills it and hands it to the print
    // preview.
    ListaStampaOrdine.Name = QStringLiteral("ListaStampaOrdine");
    for (const Col& c : {Col{"Id Mov.", 1411}, Col{"Descrizione", 2646, 2}, Col{"Colli", 1676, 1}, Col{"Qtà", 1499, 1},
                         Col{"Totale", 1940, 2}, Col{"U.M.", 1058, 1}, Col{"Tipo Imb.", 1764, 1}, Col{"Cli./For.", 1940, 1},
                         Col{"Note", 1940}, Col{"Matricola", 2540}})
        ListaStampaOrdine.addColumn(QString::fromUtf8(c.text), c.width, c.alignment);
    ListTotaliFor.Name = QStringLiteral("ListTotaliFor");
    ListTotaliFor.addColumn(QStringLiteral("Fornitore"), 3528);
    // Column 0 is the supplier, and each pair adds a packaging type and its total: pair 0 takes
    // columns 1 and 2, pair 1 takes 3 and 4. CalcolaTotaleOrdine writes by the same rule, 2p + 1
    // and 2p + 2.
    for (int p = 0; p < supplierorders::kPackagingPairs; ++p) {
        ListTotaliFor.addColumn(QStringLiteral("Imballo"), 1499);
        ListTotaliFor.addColumn(QStringLiteral("Tot."), 882, p < 5 ? 1 : 0);
    }
    // The lists the start gives no station font keep the design's.
    for (ListView* v : {ListaSottoScorta, ListClientiAgenti}) v->model().Font = ListFont{QStringLiteral("Arial"), 9, true, false};
    ListaTabelle->model().Font = ListFont{QStringLiteral("MS Sans Serif"), 8, false, false};

    // The filter gives these fields their behaviour on Enter, on Escape in the packaging box, and
    // the selection of their whole text when they get the focus.
    for (QWidget* e : std::initializer_list<QWidget*>{TxtColliManuale, TxtContenutoManuale, TxtNumOrdineCliente, TxtQtaModifica, TxtNote,
                                                      packagingRows[0].TxtNumColli, DataInvio, DataConsegna})
        e->installEventFilter(this);
    CmbClienti->installEventFilter(this);

    // Wiring.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(); });
    connect(CmdSelFornitore, &QPushButton::clicked, this, [this] { CmdSelFornitore_Click(); });
    connect(ListFornitori, &ListView::ItemClick, this, [this](int) { ListFornitori_Click(); });
    connect(ListProdotti, &ListView::ItemClick, this, [this](int) { ListProdotti_Click(); });
    // A tick given or taken away by the finger runs the tick handler.
    ticks_.watch(ListProdotti, [this] { return isLoaded(); }, [this] { ListProdotti_ItemCheck(); });
    // Sorting moves the ticks along with their lines. The watch has to take the new arrangement as
    // already seen, or moved ticks would look like ticks given and taken away by the user.
    supplierorders::sortOnHeaderClick(*this, ListProdotti, kProductKinds, [this] { ticks_.reset(ListProdotti->model()); });
    supplierorders::sortOnHeaderClick(*this, ListVenduto, kSoldKinds, {}, QStringLiteral("ListVenduto_ColumnClick"));
    supplierorders::sortOnHeaderClick(*this, ListOrdiniSalvati, kSavedKinds);
    // The handlers reach a row as rows[selected - 1], so rows must stand in the order of the
    // lines. Each line's Tag still holds the row's place before the sort: if the line with Tag "3"
    // comes first, rows[3] becomes rows[0], and showRows then numbers the tags afresh.
    supplierorders::sortOnHeaderClick(*this, ListOrdine, kOrderKinds, [this] {  // the rows follow their lines
        std::vector<Row> sorted;
        for (const ListItem& it : ListOrdine->model().items()) sorted.push_back(rows[static_cast<size_t>(it.Tag.toInt())]);
        rows = std::move(sorted);
        showRows();
    });
    connect(ListVenduto, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ListVenduto_DblClick(); });
    connect(CmdCercaVenduto, &QPushButton::clicked, this, [this] { CaricaVenduto(); });
    connect(CmdInsProdVenduti, &QPushButton::clicked, this, [this] { CmdInsProdVenduti_Click(); });
    connect(CmdInsSottoScorta, &QPushButton::clicked, this, [this] { CmdInsSottoScorta_Click(); });
    // A margin typed into the box lists the products below it at once; the same margin again
    // keeps the rows and their ticks.
    connect(TxtMinimo, &QLineEdit::editingFinished, this, [this] {
        // The box also reports the end of editing when it merely loses the focus. A reload on each
        // of these would tick all the rows again and throw away the user's choice.
        if (TxtMinimo->text() != listedMargin_) CaricaSottoScorta();
    });
    // The signal comes from a choice made by the user, not from text set in code.
    // CmdConfNuovo_Click, which sets the text itself, therefore calls CheckCliente on its own.
    connect(CmbClienti, &QComboBox::activated, this, [this](int) { guard(QStringLiteral("CheckCliente"), [&] { CheckCliente(); }); });
    connect(CmdCliente, &QPushButton::clicked, this, [this] { CmdCliente_Click(CmbClienti); });
    connect(CmdClienti1, &QPushButton::clicked, this, [this] { CmdCliente_Click(CmbClientiNuovoOrdine); });
    // textEdited reports typing but not setText, so the handlers can rewrite the boxes, for
    // example to put in the site's decimal mark, without calling themselves or each other again.
    connect(TxtColliManuale, &QLineEdit::textEdited, this, [this] { TxtColliManuale_Change(); });
    connect(TxtContenutoManuale, &QLineEdit::textEdited, this, [this] { TxtContenutoManuale_Change(); });
    connect(CmdMatricola, &QPushButton::clicked, this, [this] { CmdMatricola_Click(); });
    connect(CmdConfermaQta, &QPushButton::clicked, this, [this] { CmdConfermaQta_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdSalvaOrdine, &QPushButton::clicked, this, [this] { CmdSalvaOrdine_Click(); });
    connect(CmdConfOrdine, &QPushButton::clicked, this, [this] { CmdConfOrdine_Click(); });
    connect(CmdannullaOrdine, &QPushButton::clicked, this, [this] { CmdannullaOrdine_Click(); });
    // The signal is given only when the date really changes. Code that opens the frame writes the
    // day label itself as well, since setting the date already shown would leave it untouched.
    connect(DataInvio, &QDateEdit::dateChanged, this, [this](const QDate& d) { LblGgInvio->setText(DataInLettere(d)); });
    connect(DataConsegna, &QDateEdit::dateChanged, this, [this](const QDate& d) { LblGgConsegna->setText(DataInLettere(d)); });
    connect(CmdNuovoOrdine, &QPushButton::clicked, this, [this] { CmdNuovoOrdine_Click(); });
    connect(CmdConfNuovo, &QPushButton::clicked, this, [this] { CmdConfNuovo_Click(); });
    connect(CmdEsciNuovo, &QPushButton::clicked, this, [this] { FrNuovoOrdine->hide(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdStoricizza, &QPushButton::clicked, this, [this] { CmdStoricizza_Click(); });
    connect(CmdEliOrdData, &QPushButton::clicked, this, [this] { CmdEliOrdData_Click(); });
    connect(CmdEsciEli, &QPushButton::clicked, this, [this] { FrEliminazioneOrdini->hide(); });
    connect(DataEliminazione, &QDateEdit::dateChanged, this, [this](const QDate& d) { LblGgSetEli->setText(DataInLettere(d)); });
    connect(CmdPulisciLista, &QPushButton::clicked, this, [this] { CmdPulisciLista_Click(); });
    connect(CmdOrdiniMag, &QPushButton::clicked, this, [this] { CmdOrdiniMag_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
    connect(CmdChiudiTabelle, &QPushButton::clicked, this, [this] { FrTabelle->hide(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ImgHelp_Click(); });
    connect(ListOrdiniSalvati, &ListView::ItemClick, this, [this](int) { ListOrdiniSalvati_Click(); });
    connect(ListOrdiniSalvati, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ListOrdiniSalvati_DblClick(); });
    connect(ListClientiAgenti, &ListView::ItemClick, this, [this](int) {
        const int sel = ListClientiAgenti->model().selectedIndex();
        // A click here changes the customer of the rows still to be made, not that of the order;
        // rowFromPick uses this code when OrdineAgente is set.
        if (sel > 0) CodClienteRiga = ListClientiAgenti->model().item(sel).Text.toInt();
    });
    connect(ListOfferteSalvate, &ListView::ItemClick, this, [this](int) { ListOfferteSalvate_Click(); });
    connect(ListOrdine, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ListOrdine_DblClick(); });
    connect(CmdConfModifica, &QPushButton::clicked, this, [this] { CmdConfModifica_Click(); });
    connect(CmdAnnullaModifica, &QPushButton::clicked, this, [this] { FrModifica->hide(); });
}

GestioneOrdini800x600::~GestioneOrdini800x600() = default;

// --- Start, state and lists ------------------------------------------------------------------

void GestioneOrdini800x600::Form_Load() {
    const QString proc = QStringLiteral("Load");
    // A start step that fails (a loader among them) is logged under "Load" and asks: "Termina"
    // ends the start where it stands, "Riprova" runs the step again, "Ignora" goes on with the next.
    const auto step = [&](const std::function<void()>& work) {
        // The loaders catch their own errors and leave them in loadFailure_, so the error is
        // thrown again here for askingStep to put the question. It is cleared before each run;
        // otherwise a repeated step that succeeds would still fail on the error of the run before.
        // False means that the start ends, and the callers return at once.
        return askingStep(name(), proc, [&] {
            loadFailure_.reset();
            work();
            if (loadFailure_) throw *loadFailure_;
        });
    };
    if (!step([&] {
            // Where packs are not used the field is fixed at 1, so that packs times contents still
            // gives the contents.
            if (!stationSettings().UsoColli) {
                TxtColliManuale->setText(QStringLiteral("1"));
                TxtColliManuale->setEnabled(false);
                LblTotColli->setEnabled(false);
            }
            const char* tabs[] = {"Prodotti", "Ordini Attivi", "Offerte", "Venduto", "Sotto Scorta"};
            for (int i = 0; i < 5; ++i) SSTab1->setTabText(i, Traduci(QString::fromLatin1(tabs[i])));
        }))
        return;
    createSkinElements(*this, 1, kSkinBackground);
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();
    {
        // The tab is set without its signal and SSTab1_Click is called by hand, so the handler
        // runs exactly once, whether or not the tab was already the first one.
        const QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(0);
    }
    SSTab1_Click();
    const QDate today = platform::now().date();
    // With today included this makes seven days: if today is the 10th, the period starts on the
    // 4th.
    DataDalVenduto->setDate(today.addDays(-6));
    DataAlVenduto->setDate(today);
    // Each loader is a step of its own, so a failure can be repeated or passed over without
    // loading the earlier lists again. Ending the start leaves the remaining lists unloaded.
    for (const std::function<void()>& load : std::initializer_list<std::function<void()>>{
             [&] { CaricaFornitori(); }, [&] { CaricaClienti(); }, [&] { CaricaOrdini(); }, [&] { CaricaOfferte(); },
             [&] { CaricaMagazzino(QStringLiteral("Load")); }, [&] { CaricaSottoScorta(); }})
        if (!step(load)) return;
    if (!step([&] {
            // The widths read here go into the models, so the lists have to be refreshed
            // afterwards to show them.
            listWidths(false);
            for (ListView* v : {ListProdotti, ListOrdine, ListOrdiniSalvati, ListOfferteSalvate, ListVenduto}) v->refresh();
        }))
        return;
    if (!step([&] {
            ListView* lists[4] = {ListProdotti, ListOrdiniSalvati, ListOfferteSalvate, ListVenduto};
            const qint16 counts[4] = {10, 9, 11, 7}, defaults[4] = {2, 2, 3, 2};
            for (int i = 0; i < 4; ++i) {
                const auto k = static_cast<size_t>(i);
                CaricaComboListe(CmbCampiRicerca[k], lists[i]->model(), defaults[i], counts[i], static_cast<qint16>(i), nullptr, nullptr,
                                 nullptr, false, nullptr, false, nullptr);
                TextCerca[k]->installEventFilter(this);  // each key released searches (TextCerca_KeyUp)
            }
            // The sold-goods panel's design caption names its two fields; it reads as every quick search's.
            FrRicercaVeloce[3]->setTitle(quickSearchCaption());
        }))
        return;
    if (!step([&] {
            for (const auto& [v, kinds, sorted] : {std::tuple{ListVenduto, &kSoldStartKinds, 5}, std::tuple{ListProdotti, &kProductStartKinds, 2},
                                                   std::tuple{ListOrdine, &kOrderStartKinds, 1}, std::tuple{ListOrdiniSalvati, &kSavedStartKinds, 1}}) {
                supplierorders::markSortColumns(v->model(), *kinds, sorted);
                v->refresh();
            }
        }))
        return;
    // With no rows yet, this empties the order list and replaces the design captions of the total
    // labels with zero figures, hiding those that have nothing to show.
    if (!step([&] { CalcolaTotaleOrdine(); })) return;
    CaricamentoInCorso->hide();
    // The starting state of an order. "NEW" goes with number 0; ListOrdiniSalvati_Click changes to
    // "MOD" with the number of the saved order, and newOrderState comes back to this one.
    StatoOrdine = QStringLiteral("NEW");
    CmbClienti->setEnabled(true);
    ClienteOrdine = CmbClienti->currentText();
    OrdineModificato = false;
    NumOrdineAperto = 0;
    if (!step([&] {
            const InterfaceSettings& ui = interfaceSettings();
            supplierorders::colourOrderLists(ListOrdine, {ListProdotti, ListOrdiniSalvati, ListOfferteSalvate});
            setBackColor(ListFornitori, WinColor(ui.ListBackColor3));
            setForeColor(ListFornitori, WinColor(ui.ListForeColor3));
            for (ListView* v : {ListOrdine, ListProdotti, ListOrdiniSalvati, ListFornitori, ListOfferteSalvate}) v->model().Font = stationListFont();
            setBackColor(this, WinColor(ui.Sfondo1));
            for (QLabel* l : {LblProdottiMagazzino, LblProdottiOrdine, LblListaGenerica}) setForeColor(l, WinColor(ui.ListTitleColor1));
            ListFornitori->hide();
            // The product list takes the full width because the supplier list has just been
            // hidden. The key's caption has to agree with that, as CmdSelFornitore_Click goes by
            // whether the supplier list is visible.
            setTwipsGeometry(ListProdotti, kListLeft, twipsGeometry(ListProdotti).top, kListWidth, twipsGeometry(ListProdotti).height);
            CmdSelFornitore->setText(Traduci(QStringLiteral("Selez. Fornitore")));
            for (QWidget* f : std::initializer_list<QWidget*>{FrTotali, FrEliminazioneOrdini, FrQtaColli, FrSalvaOrdine, OpCausaleOrdine[0],
                                                              OpCausaleOrdine[1], FrProdotti, FrOrdini, FrNuovoOrdine,
                                                              FrModifica, CaricamentoInCorso}) {
                setBackColor(f, WinColor(ui.Sfondo2));
                setForeColor(f, WinColor(ui.ListTitleColor2));
            }
            for (QLabel* l : {LblTotOrdine, LblCaptioColli, LblColli, LblTotalePz, LblTotaleKg, LblTotaleLt}) setForeColor(l, WinColor(ui.ListTitleColor2));
            CaricaSfondoForm(*this);
        }))
        return;
    setCaption(caption40(Traduci(QStringLiteral("ORDINE NUOVO"))));  // after the background's captions
}

// The lists' own widths at 800x600 (the 1024x768 window's lists of the same names hide other
// columns: its product list's price column is 0 wide), read at the start and stored at the exit.
void GestioneOrdini800x600::listWidths(bool store) {
    // One table serves both reading and storing, so a list added here is covered in both
    // directions. The number beside each list is how many of its columns take part.
    const std::initializer_list<std::pair<ListModel*, int>> lists = {{&ListProdotti->model(), 10},     {&ListOrdine->model(), 21},
                                                                     {&ListOrdiniSalvati->model(), 9}, {&ListOfferteSalvate->model(), 11},
                                                                     {&ListaStampaOrdine, 9},          {&ListVenduto->model(), 11}};
    if (store) supplierorders::storeListWidths(lists, true);
    else supplierorders::readListWidths(lists, true);
}

// Logs a failing load and keeps its error in loadFailure_, but does not let it out. The steps of
// Form_Load read that field and ask the user; loads started later from other handlers end with the
// log entry.
bool GestioneOrdini800x600::trapLoad(const QString& procedure, const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (...) {
        const AppError e = currentError();
        TracciaErrore(e, name(), procedure);
        loadFailure_ = e;
        return false;
    }
}

// The list is emptied before the load and again after a failure, so it holds either the complete
// result or nothing, not a part that could be taken for the whole.
bool GestioneOrdini800x600::loadRows(const QString& procedure, ListModel& list, const std::function<void()>& load) {
    list.clear();
    if (trapLoad(procedure, load)) return true;
    list.clear();
    return false;
}

void GestioneOrdini800x600::Form_Activate() {
    // A window is activated each time it comes to the front, while the fitting must be done once.
    // The flag is set before the call, so an activation raised during the fitting does not start
    // it again.
    if (!fitted_) {
        fitted_ = true;
        fitFormToScreen(*this);
    }
}

void GestioneOrdini800x600::SSTab1_Click() {
    // The sold list is read again each time its tab is opened, which ticks all its rows afresh.
    if (SSTab1->currentIndex() == 3) CaricaVenduto();
    // The Skin values count from 0 and ClickPulsante uses them as they are, whereas DisegnaTasto
    // is given one more. The archive key is drawn in a different state on tab 1, the one tab where
    // its skin does anything.
    DisegnaTasto(CmdStoricizza, SkinStoricizza + 1, QStringLiteral("Blu"), SSTab1->currentIndex() == 1 ? 1 : 2, this, 0);
}

// A skin runs its command whatever the state of the button under it: a lock disables the buttons,
// not the skins. "Storicizza" is the only command skinned, usable on the saved orders' tab.
void GestioneOrdini800x600::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    using Command = void (GestioneOrdini800x600::*)();
    // The position in this array is the Skin value, so the commands must stand in the order of
    // that enum. The bounds check below keeps out numbers with no command.
    const Command commands[] = {&GestioneOrdini800x600::CmdTabelle_Click,      &GestioneOrdini800x600::CmdStampa_Click,
                                &GestioneOrdini800x600::CmdSalvaOrdine_Click,  &GestioneOrdini800x600::CmdStoricizza_Click,
                                &GestioneOrdini800x600::CmdElimina_Click,      &GestioneOrdini800x600::CmdPulisciLista_Click,
                                &GestioneOrdini800x600::CmdEsci_Click,         &GestioneOrdini800x600::CmdNuovoOrdine_Click};
    if (index < 0 || index > SkinNuovo) return;
    if (index == SkinStoricizza && SSTab1->currentIndex() != 1) return;
    (this->*commands[index])();
}

// Handles the search boxes, the customer box and the fields of the frames in one place. A key that
// moved the focus or reset a packaging box ends here with true; other events go on to the base
// form, so the fields keep their normal behaviour.
bool GestioneOrdini800x600::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        for (int i = 0; i < 4; ++i)
            if (watched == TextCerca[static_cast<size_t>(i)]) {
                // A negative value stands for a key with no character to search for, and is
                // ignored.
                const int ascii = keyPressAscii(*static_cast<QKeyEvent*>(event));
                if (ascii >= 0) TextCerca_KeyUp(i, ascii);
            }
    if (watched == CmbClienti && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) guard(QStringLiteral("CheckCliente"), [&] { CheckCliente(); });
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Escape or Backspace in a packaging line's box starts its packs again from nothing.
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Backspace)
            for (size_t i = 0; i < packagingRows.size() && i < TipiImballo.size(); ++i)
                if (watched == packagingRows[i].TxtNumColli) {
                    // clear() does not count as typing, so the handler is called by hand to bring
                    // the line's total back to zero. The loop stops at the shorter of
                    // packagingRows and TipiImballo, because the permanent first line exists even
                    // for a product without packaging types.
                    packagingRows[i].TxtNumColli->clear();
                    TxtNumColli_Change(static_cast<int>(i));
                    return true;
                }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter walks the frame: packs, contents, the packaging lines, "Conferma".
            QWidget* next = nullptr;
            // The target depends on the product: after the contents comes the first packaging box
            // if there are packaging types, otherwise "Conferma". With three types Enter goes
            // through boxes 0, 1 and 2 and then to the key.
            if (watched == TxtColliManuale) next = TxtContenutoManuale;
            else if (watched == TxtContenutoManuale)
                next = !TipiImballo.empty() ? static_cast<QWidget*>(packagingRows[0].TxtNumColli) : CmdConfermaQta;
            else if (watched == DataInvio) next = DataConsegna;
            else if (watched == DataConsegna) next = TxtNote;
            else if (watched == TxtNote) next = CmdConfOrdine;
            // The test on next stops the search as soon as a target is known, so a field found
            // above is not overridden.
            for (size_t i = 0; i < packagingRows.size() && !next; ++i)
                if (watched == packagingRows[i].TxtNumColli)
                    next = i + 1 < TipiImballo.size() ? static_cast<QWidget*>(packagingRows[i + 1].TxtNumColli) : CmdConfermaQta;
            if (next) {
                next->setFocus();
                return true;
            }
        }
    }
    // Leaving the delivery date goes on to the note, leaving the note to "Conferma".
    if (watched == DataConsegna && event->type() == QEvent::FocusOut) supplierorders::moveOnWhenLeft(event, TxtNote);
    if (watched == TxtNote && event->type() == QEvent::FocusOut) supplierorders::moveOnWhenLeft(event, CmdConfOrdine);
    // The selection waits until the event loop is free, because a mouse press that gives the focus
    // would then place the cursor and undo it. The box is also the timer's context, so nothing
    // runs if a packaging box has been deleted in the meantime.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, e, [e] { e->selectAll(); });
    return Form::eventFilter(watched, event);
}

// The quick search of a panel, key by key: the text typed so far is searched in the chosen column
// of the panel's list from the first key; a text that finds nothing, Backspace and Enter empty the
// box.
void GestioneOrdini800x600::TextCerca_KeyUp(int index, int keyAscii) {
    guard(QStringLiteral("TextCerca_KeyPress"), [&] {
        ListView* lists[4] = {ListProdotti, ListOrdiniSalvati, ListOfferteSalvate, ListVenduto};
        if (index < 0 || index > 3) return;
        ListView* v = lists[index];
        const auto k = static_cast<size_t>(index);
        if (keyAscii == 8 || keyAscii == 27) {
            // Backspace or Escape: the search ends and every row of the list is back (a search
            // looks only at the rows shown, so a narrowed list could not be widened again).
            restartQuickSearch(v->model(), TextCerca[k]);
            // With the saved copy marked as gone, the full list can be read back and a later
            // search starts from all the rows.
            v->model().search.ListaSalvata = false;
            LeggiListaSearch(v->model());
            v->refresh();
            return;
        }
        typeQuickSearchKey(CmbCampiRicerca[k], TextCerca[k], keyAscii,
                           [&](int field, const QString& text) { return CercaCampoLista(v->model(), qint16(field), text); });
        v->refresh();
    });
}

// Locks the lists and commands under an open frame or a running print. The tabs are not among
// them, so showQuantityFrame disables those separately. Each call needs a later SbloccaElementi on
// all ways out, cancelled and failed ones included, or the window stays dead.
void GestioneOrdini800x600::BloccaElementi() {
    for (QWidget* w : std::initializer_list<QWidget*>{ListProdotti, ListOrdine, CmdElimina, CmdPulisciLista, CmdStampa, CmdSalvaOrdine, CmdEsci,
                                                      CmdStoricizza})
        w->setEnabled(false);
}

// Has to name the same controls as BloccaElementi; one missing here would stay disabled after the
// first frame.
void GestioneOrdini800x600::SbloccaElementi() {
    for (QWidget* w : std::initializer_list<QWidget*>{ListProdotti, ListOrdine, CmdElimina, CmdPulisciLista, CmdStampa, CmdSalvaOrdine, CmdEsci,
                                                      CmdStoricizza})
        w->setEnabled(true);
}

// Lists the products of one supplier, matched by its exact name. An empty name, or the word "Load"
// given by the start, lists those of all suppliers.
void GestioneOrdini800x600::CaricaMagazzino(const QString& supplier) {
    ListModel& m = ListProdotti->model();
    endQuickSearch(m, TextCerca[0]);  // a search under way would put the rows of before back
    loadRows(QStringLiteral("CaricaMagazzino"), m, [&] {
        const bool all = supplier.trimmed().isEmpty() || supplier == QLatin1String("Load");
        const ProductTable& t = ProdottiRam();
        // Entry 0 is not a product: searches return 0 for "not found". The loop starts at 1 and
        // stops before ubound().
        for (int i = 1; i < t.ubound(); ++i) {
            const RecordProdottoRam& p = t[i];
            if (!all && supplier != p.Fornitore) continue;
            ListItem& it = m.add(plain(p.Prezzo1.toDouble()));
            it.setSubItems(1, p.Descrizione);
            it.setSubItems(2, plain(p.Quantita));
            it.setSubItems(3, p.UnitaMisura);
            it.setSubItems(4, p.CodProdottoFornitore);
            it.setSubItems(5, p.BarCode);
            it.setSubItems(6, p.Fornitore);
            it.setSubItems(7, QString::number(p.CodFornitore));
            it.setSubItems(8, plain(p.Costo.toDouble()));
            it.setSubItems(9, p.Genere);
            if (supplierorders::redMarked(p.Descrizione)) supplierorders::paintRowRed(it, 9);
        }
    });
    // The new lines come without ticks. Taking them as already seen keeps the reload from being
    // read as the user removing the ticks of before.
    ticks_.reset(m);
    ListProdotti->refresh();
}

// The list is emptied only once the suppliers are read: a failure leaves it as it stood.
void GestioneOrdini800x600::CaricaFornitori() {
    trapLoad(QStringLiteral("CaricaFornitori"), [&] { fillSuppliers(); });
}

// Lists the suppliers in two groups, the preferred ones first, each sorted by name, with a line to
// see all products on top and a line of stars between the groups. Both groups are complete before
// the list is cleared, so a failed query does not lose the old entries.
void GestioneOrdini800x600::fillSuppliers() {
    struct Entry {
        QString name;
        qint32 value = 0;
    };
    std::vector<Entry> preferred, others;
    {
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Codice, Descrizione, Preferiti FROM Fornitori ORDER BY Preferiti DESC, rowid"));
        while (q.next()) {
            // A missing value reads as 0 and so puts the supplier among the others; anything above
            // 0 makes it a preferred one.
            const qint32 pref = q.value(2).toInt();
            if (pref > 0) preferred.push_back({q.value(1).toString(), pref});
            else others.push_back({q.value(1).toString(), 0});
        }
    }
    const auto byCode = [](const Entry& a, const Entry& b) { return a.name < b.name; };  // character codes: capitals first
    std::stable_sort(preferred.begin(), preferred.end(), byCode);
    std::stable_sort(others.begin(), others.end(), byCode);
    ListModel& m = ListFornitori->model();
    m.clear();
    // ListFornitori_Click recognises this line by its text, so the two have to be changed
    // together.
    m.add(QStringLiteral("99999999")).setSubItems(1, QStringLiteral("*** VEDI TUTTI ***"));
    for (const Entry& e : preferred) m.add(QString::number(e.value)).setSubItems(1, e.name);
    ListItem& sep = m.add(QStringLiteral("0"));
    sep.setSubItems(1, QString(20, QLatin1Char('*')));
    sep.cellForeColor[0] = WinColor(RGB(0, 0, 255));
    for (const Entry& e : others) m.add(QStringLiteral("0")).setSubItems(1, e.name);
    ListFornitori->refresh();
}

void GestioneOrdini800x600::CaricaClienti() {
    const QString notes = Traduci(QStringLiteral("Appunti"));
    // The box starts with an empty entry and the notes customer. That customer is then left out of
    // the loop, compared without regard to capitals, so it does not appear twice when the register
    // holds it too.
    QStringList names{QString(), notes};
    const auto& t = ClientiRam();
    for (size_t i = 1; i + 1 < t.size(); ++i)
        if (t[i].Ragione_Sociale.toUpper() != notes.toUpper()) names << shownCustomerName(t[i].Ragione_Sociale);
    for (QComboBox* box : {CmbClienti, CmbClientiNuovoOrdine}) setComboEntries(box, names);  // each in one go
}

void GestioneOrdini800x600::CaricaOrdini() {
    // A search still open would later restore the rows it had saved, that is, the orders from
    // before this load.
    endQuickSearch(ListOrdiniSalvati->model(), TextCerca[1]);
    loadRows(QStringLiteral("CaricaOrdini"), ListOrdiniSalvati->model(), [&] { supplierorders::listSavedOrders(ListOrdiniSalvati->model(), shortDate); });
    ListOrdiniSalvati->refresh();
}

void GestioneOrdini800x600::CaricaOfferte() {
    endQuickSearch(ListOfferteSalvate->model(), TextCerca[2]);
    // An offer's date in the station's short date form (the saved orders keep their "dd/mm/yy").
    loadRows(QStringLiteral("CaricaOfferte"), ListOfferteSalvate->model(), [&] {
        supplierorders::listSavedOffers(ListOfferteSalvate->model(), [](const QDateTime& d) { return regionalShortDate(d.date()); });
    });
    ListOfferteSalvate->refresh();
}

// The items sold in the period, one checked row per product with its quantity and average per day.
void GestioneOrdini800x600::CaricaVenduto() {
    if (loadingSold_) return;  // the loading lets events run: a second press waits for the first
    loadingSold_ = true;
    ListModel& m = ListVenduto->model();
    endQuickSearch(m, TextCerca[3]);
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();
    loadList(QStringLiteral("CaricaVenduto"), m, [&] {
        const ProductTable& t = ProdottiRam();
        // The callback turns a sold code into the product's own barcode, so sales under a linked
        // code are counted with their product. An unknown code gives an empty text.
        const auto items = supplierorders::soldItems(DataDalVenduto->date(), DataAlVenduto->date(), [&](const QString& code) {
            const int i = cercacampoprodotti(code, 0);
            return i > 0 ? t[i].BarCode : QString();
        });
        ProgressBar1->setRange(0, static_cast<int>(items.size()) + 10);
        int step = 0;
        for (const supplierorders::SoldItem& s : items) {
            // Index 0 means that no product was found. The cells below are then filled from entry
            // 0 of the table, and the description becomes "***", which keeps the sale visible.
            const int idx = t.findBarcode(s.barcode);  // the loader resolved linked codes already
            const RecordProdottoRam& p = t[idx];
            ListItem& it = m.add(s.barcode);
            it.setSubItems(1, idx > 0 ? p.Descrizione : QStringLiteral("***"));  // no product: listed, never ordered
            it.setSubItems(2, plain(s.quantity));
            it.setSubItems(3, plain(s.average));
            it.setSubItems(4, plain(p.Quantita));
            it.setSubItems(5, plain(p.Minimo));
            it.setSubItems(6, amountText(p.Costo, false));
            it.setSubItems(7, amountText(s.firstPrice, false));
            it.setSubItems(8, p.TipoMateriale);
            it.setSubItems(9, p.CodProdottoFornitore);
            it.setSubItems(10, QString::number(p.CodFornitore));
            // Ticked from the start: the user takes away what should not be ordered, and
            // CmdInsProdVenduti_Click takes the rest.
            it.Checked = true;
            ProgressBar1->setValue(++step);
        }
    });
    ListVenduto->refresh();
    CaricamentoInCorso->hide();
    loadingSold_ = false;
}

void GestioneOrdini800x600::CaricaSottoScorta() {
    // Text that is not a number is replaced by "0" before listedMargin_ is noted. The noted text
    // is then the one in the box, and leaving the box unchanged does not load the list again.
    if (!isTypedNumber(TxtMinimo->text())) TxtMinimo->setText(QStringLiteral("0"));
    const double margin = typedValue(TxtMinimo->text());
    listedMargin_ = TxtMinimo->text();
    ListModel& m = ListaSottoScorta->model();
    loadRows(QStringLiteral("CaricaSottoScorta"), m, [&] {
        const ProductTable& t = ProdottiRam();
        for (int i = 1; i < t.ubound(); ++i) {
            const RecordProdottoRam& p = t[i];
            if (!supplierorders::belowMinimum(p.Quantita, p.Minimo, margin)) continue;
            // The column positions matter beyond the display: CmdInsSottoScorta_Click reads price,
            // supplier code, product code and cost from SubItems 4, 3, 6 and 5, the stock from 2
            // and the minimum from 7.
            ListItem& it = m.add(p.BarCode);
            it.setSubItems(1, p.Descrizione);
            it.setSubItems(2, plain(p.Quantita));
            it.setSubItems(3, QString::number(p.CodFornitore));
            it.setSubItems(4, plain(p.Prezzo1.toDouble()));
            it.setSubItems(5, plain(p.Costo.toDouble()));
            it.setSubItems(6, p.CodProdottoFornitore);
            it.setSubItems(7, plain(p.Minimo));
            it.Checked = true;
        }
    });
    ListaSottoScorta->refresh();
}

// Rebuilds the whole order list from rows, so that line n always shows rows[n - 1]. The handlers
// depend on this when they turn a selected line into a row.
void GestioneOrdini800x600::showRows() {
    std::vector<ListItem> items;
    for (const Row& r : rows) {
        ListItem it;
        it.Text = r.description;
        // A stored field that held no value leaves its cell empty.
        const auto unless = [](bool missing, const QString& text) { return missing ? QString() : text; };
        const Row::Missing& m = r.missing;
        const QString cells[] = {unless(m.packs, plain(r.packs)),
                                 unless(m.packs || m.quantity || r.packs == 0, plain(r.perPack)),  // no packs, no contents of one
                                 unless(m.quantity, plain(r.quantity)),
                                 r.unit,
                                 amountRegionalText(r.salePrice),
                                 r.barcode,
                                 r.packagingType,
                                 shownKind(r.state),  // the state in the station's words
                                 r.supplier,
                                 r.usualSupplierCode,
                                 unless(m.price, amountText(r.grossTotal, false)),
                                 r.storedSupplierCode.value_or(QString::number(r.orderSupplierCode)),
                                 r.note,
                                 unless(m.cost, amountRegionalText(r.netUnitCost)),
                                 QString::number(r.savedRowId),
                                 !r.notesMarked ? QString() : r.notes ? QStringLiteral("Vero") : QStringLiteral("Falso"),
                                 r.changed ? QStringLiteral("Si") : QString(),
                                 unless(m.supplierOrder, QString::number(r.supplierOrderNumber)),
                                 unless(m.customer, QString::number(r.customerCode)),
                                 r.customerName,
                                 r.serial};
        // The 21 cells go to SubItems 1 to 21, the description being the item's text; the order of
        // the array is the order of the columns.
        for (int k = 0; k < 21; ++k) it.setSubItems(k + 1, cells[k]);
        if (r.notes) it.ForeColor = WinColor(255);
        it.Tag = QString::number(items.size());  // the row's place in rows
        items.push_back(std::move(it));
    }
    // The selection is kept by position, not by row: after a deletion the same line number is
    // selected if it still exists, and it may hold another product.
    const int selected = ListOrdine->model().selectedIndex();
    const int count = static_cast<int>(items.size());
    ListOrdine->model().setItems(std::move(items));
    if (selected > 0 && selected <= count) ListOrdine->model().select(selected);
    ListOrdine->refresh();
}

void GestioneOrdini800x600::CalcolaTotaleOrdine() {
    guard(QStringLiteral("CalcolaTotaleOrdine"), [&] {
        // The list is redrawn first, which makes this the one call needed after a change to rows.
        showRows();
        std::vector<supplierorders::TotalsRow> in;
        for (const Row& r : rows) in.push_back({r.packs, r.quantity, r.unit, r.packagingType, r.state, r.supplier, r.grossTotal});
        // The result is kept in the window as well as shown, because SalvaOrdine passes
        // totals.packs on to the store.
        totals = supplierorders::customerOrderTotals(in);
        ListTotaliFor.clear();
        for (const supplierorders::SupplierPackaging& s : totals.perSupplier) {
            ListItem& it = ListTotaliFor.add(s.supplier);
            for (size_t p = 0; p < s.types.size(); ++p) {
                // Type p of a supplier fills the pair 2p + 1 and 2p + 2: the first type goes to
                // columns 1 and 2, the second to 3 and 4.
                it.setSubItems(static_cast<int>(2 * p + 1), s.types[p].first);
                it.setSubItems(static_cast<int>(2 * p + 2), plain(s.types[p].second));
            }
        }
        LblTotOrdine->setText(amountText(totals.amount, false));
        LblColli->setText(plain(totals.packs));
        // An order without packs hides both the figure and its caption.
        LblColli->setVisible(totals.packs > 0);
        LblCaptioColli->setVisible(totals.packs > 0);
        fitCaption(LblCaptioColli);  // its room was made for "Totale Colli:", not every language's words
        const std::tuple<QLabel*, const char*, double> labels[] = {
            {LblTotalePz, "Totale Pezzi: ", totals.pieces}, {LblTotaleKg, "Totale Kg: ", totals.kilograms}, {LblTotaleLt, "Totale Lt: ", totals.litres}};
        // A hidden total still reads this order's figure: the logistics print takes the pieces
        // from its label.
        for (const auto& [l, caption, value] : labels) {
            l->setText(Traduci(QString::fromUtf8(caption).trimmed()) + QLatin1Char(' ') + plain(value));
            l->setVisible(value > 0);
        }
        // Each row whose packaging type finds no room among its supplier's twenty is told.
        for (int k = 0; k < totals.overflowRows; ++k) NewMsgBox(QStringLiteral("Attenzione. calcolo totali non compiuto!"), 0);
    });
}

// --- Entry -----------------------------------------------------------------------------------

void GestioneOrdini800x600::CheckCliente() {
    const QString procedure = QStringLiteral("CheckCliente");
    const QString name = CmbClienti->currentText();
    // A customer file that cannot be read is logged and identifies no one.
    std::optional<qint32> code;
    // The box shows the customer's name in its display form, so it is turned back into the stored
    // form before the register is searched.
    guard(procedure, [&] { code = supplierorders::customerByCompanyName(storedCustomerName(name)); });
    if (!code) {
        NewMsgBox(QStringLiteral("Cliente non identificato!"), 0);
        return;
    }
    // Reached only with a customer that was found; an unknown name leaves the codes as they were.
    // The order and its rows start with the same customer, and a click on an agent's customer may
    // change the one for the rows later.
    CodClienteOrdine = *code;
    CodClienteRiga = *code;
    ClienteOrdine = name;
    guard(procedure, [&] { IdAgenteOrdine = supplierorders::customerAgent(storedCustomerName(name)); });
    LblListaGenerica->setText(Traduci(QStringLiteral("Lista Ordini Salvati")));
    ListClientiAgenti->hide();
}

// The register's pick lands in the box; a register closed without a pick leaves it as it was.
void GestioneOrdini800x600::CmdCliente_Click(QComboBox* box) {
    guard(QStringLiteral("CmdCliente_Click"), [&] {
        if (const std::optional<QString> picked = customerRegister().pick()) box->setCurrentText(*picked);
    });
}

// True (and the product list reloaded) when the order has no customer yet.
bool GestioneOrdini800x600::refuseWithoutCustomer() {
    // A code alone is not enough: it must also lead to a name in the register.
    if (CodClienteOrdine && !CercaCodCliente(*CodClienteOrdine).isEmpty()) return false;
    NewMsgBox(QStringLiteral("Nessun Cliente Selezionato! Impossibile prendere l'ordine."), 0, QStringLiteral("Inserimento Prodotto in Ordine"));
    Pausa(100);
    // The product list is loaded again in full, which also removes a tick given before the
    // customer was chosen.
    CaricaMagazzino(QString());
    return true;
}

// The product of the pick, by the picked row's barcode: its index in the product table, 0 when
// the product is not there.
int GestioneOrdini800x600::pickedProduct() const {
    // The two lists keep the barcode in different places: the sold list as the item's text, the
    // product list in SubItems(5). RigaProdotto counts from 1, and a position outside the list
    // gives 0 like an unknown barcode.
    const bool sold = ListaOrigine == QLatin1String("Venduto");
    const ListModel& m = sold ? ListVenduto->model() : ListProdotti->model();
    if (RigaProdotto < 1 || RigaProdotto > m.count()) return 0;
    return cercacampoprodotti(sold ? m.item(RigaProdotto).Text : m.item(RigaProdotto).SubItems(5), 0);
}

// The pick's common steps: the notes box, the customer in the register, the lock and the frame.
void GestioneOrdini800x600::openQuantityFrame(const QString& description, const QString& stock) {
    // For a new order the notes box follows the customer: the notes customer has it ticked and
    // fixed, any other has it free and unticked. On a reopened order it is off and fixed, since
    // reopened rows are not note rows.
    const bool notesCustomer = CmbClienti->currentText() == Traduci(QStringLiteral("Appunti"));
    if (StatoOrdine == QLatin1String("NEW")) {
        CkAppunti->setEnabled(!notesCustomer);
        CkAppunti->setChecked(notesCustomer);
    } else {
        CkAppunti->setEnabled(false);
        CkAppunti->setChecked(false);
    }
    // The name in the box is looked up again here, because it may have been altered since the
    // customer's code was noted.
    if (!supplierorders::customerByCompanyName(storedCustomerName(CmbClienti->currentText()))) {
        NewMsgBox(QStringLiteral("Il cliente non Selezionato o non trovato in archivio"), 0);
        if (ListaOrigine == QLatin1String("Prodotti")) {
            ListModel& m = ListProdotti->model();
            if (RigaProdotto >= 1 && RigaProdotto <= m.count() && m.item(RigaProdotto).Checked) {
                m.item(RigaProdotto).Checked = false;
                m.changed();
            }
        }
        return;
    }
    showQuantityFrame(description, stock);
}

// The window locked under the quantity frame of the picked row, the frame loaded for its product.
void GestioneOrdini800x600::showQuantityFrame(const QString& description, const QString& stock) {
    BloccaElementi();
    // The frame is shown before it is filled, since a hidden field cannot take the focus.
    FrQtaColli->show();
    FrQtaColli->raise();
    LblDescrizione->setText(description + QStringLiteral("  ") + Traduci(QStringLiteral("Giac.:")) + QLatin1Char(' ') + stock);
    LblClienteAgente->hide();
    CaricaFrameQuantita();
    // CaricaFrameQuantita has already put the focus on the contents. Where packs are used it is
    // moved to the packs box, the first of the frame, so this has to come after that call.
    if (stationSettings().UsoColli) TxtColliManuale->setFocus();
    else TxtContenutoManuale->setFocus();
    // RigaProdotto is a line number in one of the lists on the tabs; with the tabs closed the list
    // cannot be reloaded or sorted under the open frame.
    SSTab1->setEnabled(false);
}

void GestioneOrdini800x600::ListProdotti_Click() {
    guard(QStringLiteral("ListProdotti_DblClick"), [&] {
        ListaOrigine = QStringLiteral("Prodotti");
        // ListaOrigine is set before this check and RigaProdotto after it, and both are needed by
        // pickedProduct to find the product again when the frame is confirmed.
        if (refuseWithoutCustomer()) return;
        const int sel = ListProdotti->model().selectedIndex();
        if (sel == 0) return;
        RigaProdotto = sel;
        const ListItem& it = ListProdotti->model().item(sel);
        openQuantityFrame(it.SubItems(1), it.SubItems(2));
    });
}

// A tick on a product not yet in the order opens its quantity frame (the customer is asked for
// by the click, not by the tick); taking a tick away takes the first order row of that product out
// of the order.
void GestioneOrdini800x600::ListProdotti_ItemCheck() {
    guard(QStringLiteral("ListProdotti_ItemCheck"), [&] {
        ListModel& m = ListProdotti->model();
        int open = 0;
        bool removed = false;
        // The whole list is compared with rows, so one call settles whatever changed since the
        // last one. A removal affects the first row with that barcode; for several new ticks the
        // last line wins.
        for (int k = 1; k <= m.count(); ++k) {
            const ListItem& it = m.item(k);
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.barcode == it.SubItems(5); });
            if (it.Checked && found == rows.end()) open = k;  // each new tick in turn: the frame ends on the last
            if (!it.Checked && found != rows.end()) {
                rows.erase(found);
                removed = true;
            }
        }
        if (removed) CalcolaTotaleOrdine();
        // With a frame already open the pick under it must not change, so the new tick does not
        // open another one.
        if (open == 0 || FrQtaColli->isVisible()) return;
        m.select(open);
        ListaOrigine = QStringLiteral("Prodotti");
        RigaProdotto = open;
        showQuantityFrame(m.item(open).SubItems(1), m.item(open).SubItems(2));
    });
}

void GestioneOrdini800x600::ListVenduto_DblClick() {
    guard(QStringLiteral("ListVenduto_Click"), [&] {
        ListaOrigine = QStringLiteral("Venduto");
        if (refuseWithoutCustomer()) return;
        const int sel = ListVenduto->model().selectedIndex();
        if (sel == 0) return;
        RigaProdotto = sel;
        if (pickedProduct() == 0) return;  // "***": a code no product has cannot be ordered
        const ListItem& it = ListVenduto->model().item(sel);
        openQuantityFrame(it.SubItems(1), it.SubItems(4));
    });
}

void GestioneOrdini800x600::ListFornitori_Click() {
    const int sel = ListFornitori->model().selectedIndex();
    if (sel == 0) return;
    const QString name = ListFornitori->model().item(sel).SubItems(1);
    // The separator is a line of twenty stars and is ignored. "*** VEDI TUTTI ***" has just three
    // before its blank, so it passes this test and loads the whole stock.
    if (name.startsWith(QLatin1String("*****"))) return;
    CaricaMagazzino(name == QLatin1String("*** VEDI TUTTI ***") ? QString() : name);
}

void GestioneOrdini800x600::CmdSelFornitore_Click() {
    // The top and height are taken from the list as it stands, so the switch alters only its left
    // edge and width.
    const TwipsRect r = twipsGeometry(ListProdotti);
    if (ListFornitori->isVisible()) {
        ListFornitori->hide();
        setTwipsGeometry(ListProdotti, kListLeft, r.top, kListWidth, r.height);
        CmdSelFornitore->setText(Traduci(QStringLiteral("Selez. Fornitore")));
    } else {
        ListFornitori->show();
        setTwipsGeometry(ListProdotti, kListLeftBeside, r.top, kListWidthBeside, r.height);
        CmdSelFornitore->setText(Traduci(QStringLiteral("Nascondi Fornitori")));
    }
}

void GestioneOrdini800x600::clearPackagingRows() {
    // The controls are hidden at once and deleted later by the event loop, since this may run
    // while a signal or event of the frame is still being handled. The entry leaves the vector
    // first, so no other method can reach controls that are about to go.
    while (packagingRows.size() > 1) {
        const PackagingControls c = packagingRows.back();
        packagingRows.pop_back();
        for (QWidget* w : std::initializer_list<QWidget*>{c.LblDesTipo, c.LblTipoImballo, c.LblTotImballo, c.TxtNumColli}) w->deleteLater(), w->hide();
    }
}

// Fills the frame for the picked product: the manual line, and one packaging line per type
// (the dairy confections first), laid out six to a grid row inside the window.
void GestioneOrdini800x600::CaricaFrameQuantita() {
    guard(QStringLiteral("CaricaFrameQuantità"), [&] {
        // The product is found again through pickedProduct, so ListaOrigine and RigaProdotto must
        // already describe the pick when this method is called.
        const RecordProdottoRam& p = ProdottiRam()[pickedProduct()];
        FornitoreProdotto = p.Fornitore;
        CodFornitoreProdotto = QString::number(p.CodFornitore);
        if (stationSettings().UsoColli) {
            TxtColliManuale->clear();
            TxtColliManuale->setEnabled(true);
            LblTotColli->setEnabled(true);
        } else {
            TxtColliManuale->setEnabled(false);
            TxtColliManuale->setText(QStringLiteral("1"));
            LblTotColli->setEnabled(false);
        }
        TxtContenutoManuale->clear();
        LblTotQtaKg->setText(Traduci(QStringLiteral("Quantità")) + QLatin1Char(' ') + p.UnitaMisura + QLatin1Char(':'));
        LblTotManuale->clear();
        TxtNoteProdotto->clear();
        CkMagazzino->setChecked(false);
        clearPackagingRows();
        // TipiImballo and packagingRows belong together by index: line i of the frame stands for
        // TipiImballo[i]. The old extra lines are removed first so that the two start level.
        TipiImballo = supplierorders::packagingLines(p.Genere, p.UnitaMisura, p.Fornitore, p.CodFornitore);
        const int n = static_cast<int>(TipiImballo.size());
        supplierorders::TwipsBox box = supplierorders::quantityFrameBox(n, station().layout1024);
        // On the screen of the window: a frame wider than the window keeps its columns closer.
        int step = kPackagingStep;
        const int columns = std::min(n, supplierorders::kLinesPerGridRow);
        // A frame too wide for the window is set to 11880 twips and its columns share what remains
        // beside the manual line. For six columns that is (11880 - 3480 - 120) / 6 = 1380 instead
        // of 1600; for five it would be 1656, and the normal 1600 is kept.
        if (box.left < 0 || box.left + box.width > kClientWidth - 60) {
            box.left = 60;
            box.width = kClientWidth - 120;
            if (columns > 1) step = std::min(kPackagingStep, (box.width - 3480 - 120) / columns);
        }
        setTwipsGeometry(FrQtaColli, box.left, box.top, box.width, box.height);
        // Use this reference only before the loop below: appending to packagingRows may move its
        // elements and leave the reference pointing nowhere.
        PackagingControls& first = packagingRows[0];
        first.TxtNumColli->clear();
        first.LblTotImballo->clear();
        // A product without packaging types uses the manual line alone; the permanent packaging
        // controls are hidden, not deleted.
        if (n == 0) {
            for (QWidget* w : std::initializer_list<QWidget*>{first.LblTipoImballo, first.TxtNumColli, first.LblDesTipo, first.LblTotImballo})
                w->hide();
            TxtContenutoManuale->setFocus();
            return;
        }
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                PackagingControls c{namedControl<QLabel>(FrQtaColli, QStringLiteral("LblTipoImballo")),
                                    namedControl<QLineEdit>(FrQtaColli, QStringLiteral("TxtNumColli")),
                                    namedControl<QLabel>(FrQtaColli, QStringLiteral("LblDesTipo")),
                                    namedControl<QLabel>(FrQtaColli, QStringLiteral("LblTotImballo"))};
                for (QWidget* w : std::initializer_list<QWidget*>{c.LblTipoImballo, c.TxtNumColli, c.LblDesTipo, c.LblTotImballo}) setIndex(w, i);
                // The line number is captured by value, so each box keeps reporting its own line
                // after the loop has ended.
                connect(c.TxtNumColli, &QLineEdit::textEdited, this, [this, i] { TxtNumColli_Change(i); });
                setFieldKeyboardMode(c.TxtNumColli, 8);
                c.TxtNumColli->installEventFilter(this);
                packagingRows.push_back(c);
            }
            const PackagingControls& c = packagingRows[static_cast<size_t>(i)];
            const supplierorders::TwipsPoint at = supplierorders::packagingLinePlace(i);
            const int left = 3480 + (i % supplierorders::kLinesPerGridRow) * step, w = step - 100;
            setTwipsGeometry(c.LblTipoImballo, left, at.top, w, 375);
            setTwipsGeometry(c.TxtNumColli, left, at.top + 400, std::min(w, 1400), 450);
            setTwipsGeometry(c.LblDesTipo, left, at.top + 1000, w, 375);
            setTwipsGeometry(c.LblTotImballo, left, at.top + 1400, w, 375);
            c.LblTipoImballo->setText(TipiImballo[static_cast<size_t>(i)].type);
            c.LblDesTipo->setText(supplierorders::packagingDescription(TipiImballo[static_cast<size_t>(i)]));
            c.LblTotImballo->clear();
            c.TxtNumColli->clear();
            // Controls added to a frame already on screen stay invisible until they are shown, and
            // the first line may have been hidden by a product before this one.
            for (QWidget* w : std::initializer_list<QWidget*>{c.LblTipoImballo, c.TxtNumColli, c.LblDesTipo, c.LblTotImballo}) w->show();
        }
        TxtContenutoManuale->setFocus();
    });
}

void GestioneOrdini800x600::TxtColliManuale_Change() {
    guard(QStringLiteral("TxtColliManuale_Change"), [&] {
        const QString packs = TxtColliManuale->text();
        // Packs are whole numbers. A comma or a point is refused with a message, and the total
        // keeps its last figure until the entry is put right.
        if (packs.contains(QLatin1Char(',')) || packs.contains(QLatin1Char('.'))) {
            NewMsgBox(QStringLiteral("Non sono ammessi numeri frazionari"), 0);
            return;
        }
        TxtContenutoManuale->setText(supplierorders::withSiteDecimalMark(TxtContenutoManuale->text()));
        LblTotManuale->setText(plain(typedValue(packs) * typedValue(TxtContenutoManuale->text())));
    });
}

void GestioneOrdini800x600::TxtContenutoManuale_Change() {
    guard(QStringLiteral("TxtContenutoManuale_Change"), [&] {
        LblTotManuale->setText(plain(typedValue(TxtColliManuale->text()) * typedValue(TxtContenutoManuale->text())));
    });
}

// The line's total as packs are typed: its pack size, the size its rows will get.
void GestioneOrdini800x600::TxtNumColli_Change(int line) {
    guard(QStringLiteral("TxtNumColli_KeyPress"), [&] {
        // The permanent line's box can still send a change when the product has no packaging
        // types; there is then no pack size to multiply by.
        if (line < 0 || line >= static_cast<int>(TipiImballo.size())) return;
        const PackagingControls& c = packagingRows[static_cast<size_t>(line)];
        // A box that would not hold a number starts again from the key just typed.
        const QString typed = c.TxtNumColli->text();
        // For example "12x" is cut to "x", which counts as zero; typing 5 after it makes "x5",
        // which is cut to "5" and is a number again.
        if (!typed.isEmpty() && !isTypedNumber(typed)) c.TxtNumColli->setText(typed.right(1));
        const double packs = typedValue(c.TxtNumColli->text());
        c.LblTotImballo->setText(plain(TipiImballo[static_cast<size_t>(line)].packSize * packs));
    });
}

// An order row of the picked product.
Row GestioneOrdini800x600::rowFromPick(const QString& packagingType, double packs, double perPack) const {
    const RecordProdottoRam& p = ProdottiRam()[pickedProduct()];
    Row r;
    r.description = p.Descrizione;
    r.packs = packs;
    r.perPack = perPack;
    // Three packs of 10 give a quantity of 30; the manual line comes here the same way, with its
    // packs and contents.
    r.quantity = perPack * packs;
    r.unit = p.UnitaMisura;
    r.salePrice = p.Prezzo1;
    // A row from the sold list takes the price shown there, not the product's present first price.
    if (ListaOrigine == QLatin1String("Venduto")) {
        const ListItem& it = ListVenduto->model().item(RigaProdotto);
        r.salePrice = amountFromText(it.SubItems(7));
    }
    r.barcode = p.BarCode;
    r.packagingType = packagingType;
    // The tick decides whether the row is to be ordered from the supplier or taken from the
    // warehouse; the state is stored as a keyword in the form parolaChiave gives.
    r.state = parolaChiave(CkMagazzino->isChecked() ? kFromStock : kInOrder);
    r.supplier = ListaOrigine == QLatin1String("Venduto") ? CercaCodFornitore(p.CodFornitore) : p.Fornitore;
    r.usualSupplierCode = p.CodProdottoFornitore;
    // The total is cut to cents here, so the order's total is a sum of the figures shown on the
    // rows.
    r.grossTotal = cutToCents(r.salePrice * r.quantity);
    r.orderSupplierCode = p.CodFornitore;
    r.note = TxtNoteProdotto->text();
    r.netUnitCost = p.Costo;
    r.notes = CkAppunti->isChecked();
    // A row added to a reopened order counts as a change to it; rows of a new order need no such
    // mark.
    r.changed = StatoOrdine == QLatin1String("MOD");
    r.customerCode = OrdineAgente ? CodClienteRiga : CodClienteOrdine.value_or(0);
    r.customerName = shownCustomerName(CercaCodCliente(r.customerCode));
    r.serial = TxtMatricola->text();
    return r;
}

void GestioneOrdini800x600::CmdConfermaQta_Click() {
    const QString error = QStringLiteral("MESSAGGIO DI ERRORE");
    bool anything = false;
    // The contents are checked even when the packs are typed on the packaging lines below; a zero
    // is accepted there, text that is no number is not.
    if (!isTypedNumber(TxtContenutoManuale->text())) {
        NewMsgBox(QStringLiteral("Quantità inserita non Valida!"), 0, error);
        TxtContenutoManuale->setFocus();
        return;
    }
    if (typedValue(TxtContenutoManuale->text()) > 0) anything = true;
    else TxtContenutoManuale->setText(QStringLiteral("0"));
    TxtContenutoManuale->setText(supplierorders::withSiteDecimalMark(TxtContenutoManuale->text()));
    if (stationSettings().UsoColli && !isTypedNumber(TxtColliManuale->text())) {
        NewMsgBox(QStringLiteral("Quantità inserita non Valida!"), 0, error);
        TxtColliManuale->setFocus();
        return;
    }
    if (!stationSettings().UsoColli) TxtColliManuale->setText(QStringLiteral("1"));
    // Zero packs beside the contents are read as one, so a typed quantity is not multiplied away:
    // contents 5 with packs 0 gives 5.
    if (!(typedValue(TxtColliManuale->text()) > 0)) TxtColliManuale->setText(QStringLiteral("1"));
    OrdineModificato = true;
    // Rows carry the customer they were made for, so the customer can no longer be changed;
    // newOrderState opens the box again.
    CmbClienti->setEnabled(false);
    const int lines = static_cast<int>(TipiImballo.size());
    for (int i = 0; i < lines; ++i) {
        QLineEdit* box = packagingRows[static_cast<size_t>(i)].TxtNumColli;
        if (typedValue(box->text()) > 0) anything = true;
        else box->setText(QStringLiteral("0"));
        box->setText(supplierorders::withSiteDecimalMark(box->text()));
    }
    if (!anything) {
        NewMsgBox(QStringLiteral("Errore di inserimento"), 0);
        return;
    }
    // A row that cannot be made asks: Retry makes it again, Ignore goes on without it, Abort leaves
    // the frame open and adds none of this confirmation's rows (a second "Conferma" would add them twice).
    const QString proc = QStringLiteral("CmdConfermaQta_Click");
    std::vector<Row> added;
    const double content = typedValue(TxtContenutoManuale->text());
    // One confirmation can give several rows. Contents 5 with 2 packs and a packaging line of size
    // 10 with 3 packs make a "Generico" row of 10 and a row of 30 with that packaging type.
    if (content > 0 && !askingStep(kName, proc, [&] {
            added.push_back(rowFromPick(QStringLiteral("Generico"), typedValue(TxtColliManuale->text()), content));
        }))
        return;
    for (int i = 0; i < lines; ++i) {
        const double packs = typedValue(packagingRows[static_cast<size_t>(i)].TxtNumColli->text());
        if (packs > 0 && !askingStep(kName, proc, [&] {
                added.push_back(rowFromPick(TipiImballo[static_cast<size_t>(i)].type, packs, TipiImballo[static_cast<size_t>(i)].packSize));
            }))
            return;
    }
    rows.insert(rows.end(), added.begin(), added.end());
    FrQtaColli->hide();
    CalcolaTotaleOrdine();
    SSTab1->setEnabled(true);
    SbloccaElementi();
    // The extra lines go last, because the loops above still read their boxes.
    clearPackagingRows();
}

void GestioneOrdini800x600::cmdAnnulla_Click() {
    FrQtaColli->hide();
    guard(QStringLiteral("cmdAnnulla_Click"), [&] {
        ListModel& m = ListProdotti->model();
        if (ListaOrigine == QLatin1String("Prodotti") && RigaProdotto >= 1 && RigaProdotto <= m.count()) {
            m.item(RigaProdotto).Checked = false;
            // The watch takes the ticks as seen before the list reports its change, so the tick
            // removed here is not mistaken for one removed by the user, which would take a row out
            // of the order.
            ticks_.reset(m);
            m.changed();
        }
    });
    SbloccaElementi();
    clearPackagingRows();
    SSTab1->setEnabled(true);
}

void GestioneOrdini800x600::CmdMatricola_Click() {
    guard(QStringLiteral("CmdMatricola_Click"), [&] {
        // A choice closed without a serial number, or one that gives an empty text, leaves the
        // field as typed.
        if (const std::optional<QString> s = pickSerial(TxtMatricola->text(), LblDescrizione->text()); s && !s->isEmpty())
            TxtMatricola->setText(*s);
    });
}

bool GestioneOrdini800x600::askDropOrder() {
    // True means that the caller may go on and replace the order. With nothing changed no question
    // is asked.
    return !OrdineModificato || NewMsgBox(kDropOrder, 273, kDropTitle) != QLatin1String("2");
}

namespace {

// An order row from a reorder list's row: one pack of q, priced and costed from the row's columns.
struct ReorderColumns {
    // The places of the needed values in the list's SubItems, since the sold list and the
    // low-stock list arrange them differently.
    int price, supplierCode, productCode, cost;
};
Row reorderRow(const ListItem& it, double q, const QString& unit, Currency price, const ReorderColumns& c) {
    // The quantity goes in as one pack holding all of it, so packs times contents still equals the
    // quantity. Description and barcode are read from fixed places that both lists share; the rest
    // comes through c.
    Row r;
    r.description = it.SubItems(1);
    r.packs = 1;
    r.perPack = q;
    r.quantity = q;
    r.unit = unit;
    r.salePrice = price;
    r.barcode = it.Text;
    r.state = parolaChiave(kInOrder);
    // A supplier code that is no number gives code 0 and the name "***", while the text of the
    // list is kept in storedSupplierCode for display.
    const bool coded = isRegionalNumber(it.SubItems(c.supplierCode));
    r.orderSupplierCode = coded ? it.SubItems(c.supplierCode).toInt() : 0;
    r.supplier = coded ? CercaCodFornitore(r.orderSupplierCode) : QStringLiteral("***");
    r.storedSupplierCode = it.SubItems(c.supplierCode);  // shown as the list holds it, a code of no number too
    r.customerName = QStringLiteral("0");
    r.usualSupplierCode = it.SubItems(c.productCode);
    r.grossTotal = cutToCents(price * q);
    // The product's own cost, every digit of it: the list shows it cut to cents.
    const int product = ProdottiRam().findBarcode(it.Text);
    r.netUnitCost = product > 0 ? ProdottiRam()[product].Costo : amountFromText(it.SubItems(c.cost));
    return r;
}

}  // namespace

// The ticked rows of the sold list become the order: tobacco by 200 g, the rest as sold.
void GestioneOrdini800x600::CmdInsProdVenduti_Click() {
    if (!askDropOrder()) return;
    QStringList leftOut;  // ticked codes with no product behind them
    guard(QStringLiteral("CmdInsProdVenduti_Click"), [&] {
        OrdineModificato = true;
        rows.clear();
        const ProductTable& t = ProdottiRam();
        for (const ListItem& it : ListVenduto->model().items()) {
            double q = typedValue(it.SubItems(2));
            if (!it.Checked || !(q > 0)) continue;
            const int idx = t.findBarcode(it.Text);  // the list holds the products' own codes
            if (idx == 0) {  // sold once, no longer a product: its material type is unknown
                leftOut << it.Text;
                continue;
            }
            // Tobacco is the item whose material type is its pack of 20 or 10: its packs sold become
            // grams, ordered by 200. Any other item (no material type, as in a shop that sells no
            // tobacco) is ordered as sold.
            const QString type = t[idx].TipoMateriale.trimmed();
            // A pack type of "20" with 27 packs sold is 540 grams; roundUpTo takes 540 down to 340
            // and 140 and returns 540 + 200 - 140 = 600.
            if (type == QLatin1String("20") || type == QLatin1String("10")) q = roundUpTo(FormattaNumero(type, false) * q, 200);
            // A price cell that does not hold a number counts as one whole unit of currency.
            const Currency price = isRegionalNumber(it.SubItems(7)) ? amountFromText(it.SubItems(7)) : Currency::fromRaw(Currency::Scale);
            rows.push_back(reorderRow(it, q, QStringLiteral("Gr"), price, {7, 10, 9, 6}));
        }
    });
    CalcolaTotaleOrdine();
    // The rows now form a new order even if a saved one was open before; SalvaOrdine passes number
    // 0 for this state, so the saved order is not overwritten.
    StatoOrdine = QStringLiteral("NEW");
    if (!leftOut.isEmpty()) {
        // The first ten by name and the rest by number: a year of sales can leave out a hundred.
        constexpr qsizetype named = 10;
        QString codes = leftOut.mid(0, named).join(QStringLiteral(", "));
        // With 13 codes left out the message names ten and ends with "… (+3)".
        if (leftOut.size() > named) codes += QStringLiteral(" … (+%1)").arg(leftOut.size() - named);
        NewMsgBox(translatePiece(QStringLiteral("Righe non inserite, prodotto non più in archivio: ")) + codes, 0);
    }
}

// The ticked rows below their minimum become the order, each in cartons of ten.
void GestioneOrdini800x600::CmdInsSottoScorta_Click() {
    if (!askDropOrder()) return;
    guard(QStringLiteral("CmdInssottoscorta_Click"), [&] {
        OrdineModificato = true;
        rows.clear();
        for (const ListItem& it : ListaSottoScorta->model().items()) {
            if (!it.Checked) continue;
            // A minimum of 30 with 5 in stock lacks 25 and orders 30. The margin of the box only
            // helps decide which products are listed; a product whose stock is at or above its
            // minimum lacks nothing and still orders one carton of 10.
            const double q = roundUpTo(typedValue(it.SubItems(7)) - typedValue(it.SubItems(2)), 10);
            rows.push_back(reorderRow(it, q, QStringLiteral("Pz"), amountFromText(it.SubItems(4)), {4, 3, 6, 5}));  // stored as the products store it
        }
    });
    CalcolaTotaleOrdine();
    StatoOrdine = QStringLiteral("NEW");
}

void GestioneOrdini800x600::ListOrdine_DblClick() {
    if (rows.empty()) return;
    const int sel = ListOrdine->model().selectedIndex();
    if (sel == 0) return;
    // Lines count from 1 and rows from 0. The frame keeps no reference to the row;
    // CmdConfModifica_Click takes the selected line again.
    const Row& r = rows[static_cast<size_t>(sel - 1)];
    TxtQtaModifica->setText(plain(r.perPack));
    TxtNoteModifica->setText(r.note);
    FrModifica->show();
    FrModifica->raise();
    TxtQtaModifica->setFocus();
}

// The typed quantity, when it is a number, becomes the row's contents and total; the order
// then has changes to save, and a reopened order's row is marked changed.
void GestioneOrdini800x600::CmdConfModifica_Click() {
    if (rows.empty()) return;
    // The selection is read afresh and checked against rows, because it may have changed since the
    // frame was opened.
    const int sel = ListOrdine->model().selectedIndex();
    if (sel < 1 || sel > static_cast<int>(rows.size())) return;
    if (!isTypedNumber(TxtQtaModifica->text())) {
        NewMsgBox(QStringLiteral("Quantità inserita non Valida!"), 0, QStringLiteral("MESSAGGIO DI ERRORE"));
        TxtQtaModifica->setFocus();
        return;
    }
    FrModifica->hide();
    guard(QStringLiteral("CmdConfModifica_Click"), [&] {
        Row& r = rows[static_cast<size_t>(sel - 1)];
        r.perPack = typedValue(TxtQtaModifica->text());
        r.quantity = r.perPack;
        r.grossTotal = cutToCents(r.salePrice * r.quantity);
        r.missing.quantity = r.missing.price = false;  // typed now
        r.note = TxtNoteModifica->text();
        if (StatoOrdine == QLatin1String("MOD")) r.changed = true;
        OrdineModificato = true;
    });
    CalcolaTotaleOrdine();
}

void GestioneOrdini800x600::CmdElimina_Click() {
    const int sel = ListOrdine->model().selectedIndex();
    if (sel < 1 || sel > static_cast<int>(rows.size())) {
        NewMsgBox(QStringLiteral("Non è stata effettuata nessuna selezione"), 0);
        return;
    }
    const QString text = rows[static_cast<size_t>(sel - 1)].description;
    if (NewMsgBox(translatePiece(QStringLiteral("Sicuro di voler eliminare: ")) + text + QLatin1Char('?'), 4) !=
        QLatin1String("6"))
        return;
    OrdineModificato = true;
    // A new order is not stored anywhere yet, so one question is enough and the row can simply be
    // taken out. For a reopened order the row may be in the store and already with the supplier,
    // hence the second question and the steps below.
    if (StatoOrdine == QLatin1String("NEW")) {
        rows.erase(rows.begin() + (sel - 1));
        CalcolaTotaleOrdine();
        return;
    }
    if (NewMsgBox(
            translatePiece(QStringLiteral(
                "Attenzione. Ordine Già Salvato! Bisogna salvarlo di nuovo ed inviare al Fornitore la rettifica se si "
                "cancella il movimento!  Sicuro di voler eliminare: ")) +
                text + QLatin1Char('?'),
            4) != QLatin1String("6"))
        return;
    // A failing step asks: Retry runs it again, Ignore goes on with the next one (a stored row that
    // could not be deleted still leaves the list), Abort leaves the row as it is.
    const QString proc = QStringLiteral("CmdElimina_Click");
    Row& r = rows[static_cast<size_t>(sel - 1)];
    if (!askingStep(kName, proc, [&] {
            const QString sent = parolaChiave(QStringLiteral("Inviato"));
            // A row already sent is not simply dropped: its state becomes the cancelled one, with
            // its own wording for goods from the warehouse, and it is marked as changed for the
            // next save.
            if (r.state.contains(sent)) {
                r.state = parolaChiave(r.state.contains(QLatin1String("Magazzino")) ? QStringLiteral("Stornato Da Magazzino")
                                                                                      : QStringLiteral("Stornato"));
                r.changed = true;
            }
        }))
        return;
    // Without a supplier order the row is deleted from the store at once and leaves the list; a
    // savedRowId of 0 means it was never stored and there is nothing to delete. A row that belongs
    // to a supplier order stays in rows with its new state.
    if (r.supplierOrderNumber == 0) {
        if (!askingStep(kName, proc, [&] {
                if (r.savedRowId > 0) supplierorders::deleteOrderRow(r.savedRowId);
            }))
            return;
        rows.erase(rows.begin() + (sel - 1));
    }
    CalcolaTotaleOrdine();
}

// The offer's lines become the order's rows, after asking when the order on screen has rows.
void GestioneOrdini800x600::ListOfferteSalvate_Click() {
    const int sel = ListOfferteSalvate->model().selectedIndex();
    if (sel == 0) return;
    // This asks whenever there are rows, even unchanged ones, because they are all replaced.
    if (!rows.empty() && NewMsgBox(kDropOrder, 273, kDropTitle) == QLatin1String("2")) return;
    guard(QStringLiteral("ListOfferteSalvate_Click"), [&] {
        const qint32 id = ListOfferteSalvate->model().item(sel).Text.toInt();
        // The order keeps its own customer and agent: the offer gives its lines only.
        std::vector<Row> lines;
        // The offer is read into a list of its own and handed to rows only after the last line, so
        // a failing query leaves the order on screen as it was.
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT CodBarreProdotto, Quantità, TotaleProdotto, Note FROM ListaProdottiOfferta "
                                                          "WHERE IdOfferta = ? ORDER BY rowid"),
                                           {id});
        while (q.next()) {
            const RecordProdottoRam& p = ProdottiRam()[cercacampoprodotti(q.value(0).toString(), 0)];
            Row r;
            r.description = p.Descrizione;
            r.packs = 1;
            r.perPack = q.value(1).toDouble();
            r.quantity = r.perPack;
            r.unit = p.UnitaMisura;
            r.salePrice = p.Prezzo1;
            r.barcode = q.value(0).toString();
            r.packagingType = QStringLiteral("Generico");
            r.state = parolaChiave(kInOrder);
            r.supplier = p.Fornitore;
            r.usualSupplierCode = p.CodProdottoFornitore;
            // The line total is the one stored with the offer, while the unit price is the
            // product's present one, so the two need not agree.
            r.grossTotal = centsFromStored(q.value(2));
            r.orderSupplierCode = p.CodFornitore;
            r.note = q.value(3).toString();
            r.netUnitCost = p.Costo;
            r.customerName = QStringLiteral("0");
            lines.push_back(r);
        }
        rows = std::move(lines);
    });
    CalcolaTotaleOrdine();
}

void GestioneOrdini800x600::CmdNuovoOrdine_Click() {
    // Opening the frame changes nothing yet; the customer is taken over when it is confirmed, and
    // "Annulla" just hides it.
    FrNuovoOrdine->show();
    FrNuovoOrdine->raise();
}

void GestioneOrdini800x600::CmdConfNuovo_Click() {
    FrNuovoOrdine->hide();
    DisegnaTasto(CmdSalvaOrdine, SkinSalva + 1, QStringLiteral("Verde"), 1, this, 0);
    // The choice goes into the main customer box first, because CheckCliente reads the name from
    // there.
    CmbClienti->setCurrentText(CmbClientiNuovoOrdine->currentText());
    guard(QStringLiteral("CheckCliente"), [&] { CheckCliente(); });
}

void GestioneOrdini800x600::CmdStoricizza_Click() {
    // The proposed date is two days back, so orders of today and yesterday are not suggested for
    // the archive. The day label is written by hand in case the date was already this one and
    // gives no signal.
    DataEliminazione->setDate(platform::now().date().addDays(-2));
    LblGgSetEli->setText(DataInLettere(DataEliminazione->date()));
    FrEliminazioneOrdini->show();
    FrEliminazioneOrdini->raise();
}

void GestioneOrdini800x600::CmdEliOrdData_Click() {
    const std::optional<qint32> n =
        supplierorders::archiveNumber(TxtNumOrdineCliente, FrEliminazioneOrdini, QStringLiteral("Attenzione! Sei sicuro di voler STORICIZZARE gli ordine per data?"));
    // Without a number from the frame nothing is archived.
    if (!n) return;
    StoricizzaOrdineCliente(*n);
    CaricaOrdini();
    // The order open in the window may be one of those just archived, so the window goes back to
    // an empty new order.
    CmdPulisciLista_Click();
}

void GestioneOrdini800x600::ListOrdiniSalvati_DblClick() {
    const int sel = ListOrdiniSalvati->model().selectedIndex();
    if (sel == 0) return;
    const QString number = ListOrdiniSalvati->model().item(sel).Text;
    const QString title = QStringLiteral("Eliminazione dell 'ordine");
    // Two separate questions stand before the deletion, and the answer "2" to either one stops it.
    if (NewMsgBox(translatePiece(QStringLiteral("Vuoi eliminare l'ordine: ")) + number, 257, title) ==
        QLatin1String("2"))
        return;
    if (NewMsgBox(translatePiece(QStringLiteral("Sicuro di voler eliminare l'ordine: ")) + number, 257, title) ==
        QLatin1String("2"))
        return;
    // A deletion that fails is logged and asked about: again, leave, or go on with the lists.
    if (!askingStep(kName, QStringLiteral("ListOrdiniSalvati_DblClick"), [&] { supplierorders::deleteOrder(number.toInt()); })) return;
    // The list is read again, and the window is emptied because the order shown may be the deleted
    // one.
    CaricaOrdini();
    CmdPulisciLista_Click();
}

// The order manual is a fixed file of the program folder, whatever the station's language.
void GestioneOrdini800x600::ImgHelp_Click() {
    guard(QStringLiteral("ImgHelp_Click"), [&] {
        const QString local = platform::localPath(station().programFolder + QStringLiteral("\\Manuale\\GESTIONE_ORDINI.pdf"));
        if (local.isEmpty() || !QFileInfo(local).isFile()) NewMsgBox(QStringLiteral("Non trovato file help"), 0);
        else openDocument(local);
    });
}

void GestioneOrdini800x600::CmdTabelle_Click() {
    guard(QStringLiteral("CmdTabelle_Click"), [&] {
        // Each pair is the wording for the user and the key of the window to open;
        // ListaTabelle_Click compares the key, so the wording can change freely.
        supplierorders::toggleLookupPanel(FrTabelle, ListaTabelle, {{"Ordini a Fornitore", "StampaOrdiniFornitori"}, {"Lista dei Clienti", "ListaClienti"},
                                                               {"Lista Fornitori", "ListaFornitori"},         {"Lista Agenti", "ListaAgenti"},
                                                               {"Nuovo Prodotto", "ListaProdotti"},           {"Lista Offerte", "ListaOfferte"}});
    });
}

void GestioneOrdini800x600::ListaTabelle_Click() {
    const int sel = ListaTabelle->model().selectedIndex();
    if (sel == 0) return;
    const QString key = ListaTabelle->model().item(sel).SubItems(1);
    guard(QStringLiteral("ListaTabelle_Click"), [&] {
        supplierorders::openLookupWindow(key);
        // This entry also opens the product card, and the stock list is loaded again afterwards so
        // that a product just added can be picked.
        if (key == QLatin1String("ListaProdotti")) {
            InsModProdotti(QString(), QStringLiteral("Ordini"));
            CaricaMagazzino(QString());
        }
    });
    FrTabelle->hide();
}

void GestioneOrdini800x600::CmdEsci_Click() {
    // The column widths are stored before the question about leaving, so they are kept even if the
    // user then stays; a failure to store them does not stop the exit.
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        listWidths(true);
    });
    if (OrdineModificato && NewMsgBox(QStringLiteral("Sei sicuro di voler uscire e abbandonare l'ordine?"), 4, QStringLiteral("Uscita")) ==
                                QLatin1String("7"))
        return;
    Unload();
}

// --- Saving, reopening, print ----------------------------------------------------------------

void GestioneOrdini800x600::CmdSalvaOrdine_Click() {
    RigheAppuntate = false;
    SalvaAppunti = false;
    ListaAppunti.clear();
    std::vector<Row> kept;
    // The rows marked as notes go to ListaAppunti and the others stay in the order, both keeping
    // their sequence. RigheAppuntate then tells the later steps that a second order has to be
    // saved.
    for (const Row& r : rows) (r.notes ? ListaAppunti : kept).push_back(r);
    RigheAppuntate = !ListaAppunti.empty();
    // An order made of note rows alone is allowed: kept is then empty, and CmdConfOrdine_Click
    // saves the notes directly.
    if (!RigheAppuntate && rows.empty()) {
        NewMsgBox(QStringLiteral("Nessun ordine inserito.    Salvataggio interrotto"), 16, kSaveTitle);
        return;
    }
    const QString customer = CmbClienti->currentText();
    if (noCustomerChosen(customer)) {
        NewMsgBox(QStringLiteral("Inserire il nome Cliente.    Salvataggio interrotto"), 16, kSaveTitle);
        CmbClienti->setFocus();
        ListaAppunti.clear();  // the order keeps its note rows
        RigheAppuntate = false;
        return;
    }
    // From here until the save or the cancellation the note rows exist only in ListaAppunti;
    // CmdannullaOrdine_Click puts them back.
    rows = kept;
    showRows();
    BloccaElementi();
    FrSalvaOrdine->setTitle(Traduci(QStringLiteral("Conferma dell'ordine")));
    FrSalvaOrdine->show();
    FrSalvaOrdine->raise();
    const QDateTime now = platform::now();
    std::optional<supplierorders::SavedOrder> header;
    // If the saved header cannot be read, or is not there, the frame opens with the dates of a new
    // order.
    if (StatoOrdine != QLatin1String("NEW")) guard(QStringLiteral("CmdSalvaOrdine_Click"), [&] { header = supplierorders::savedOrder(NumOrdineAperto); });
    if (header) {
        // A reopened order keeps its own dates and note, whichever saved order is selected.
        DataInvio->setDate(header->sendDate.isValid() ? header->sendDate.date() : now.date());
        DataConsegna->setDate(header->deliveryDate.isValid() ? header->deliveryDate.date() : now.date().addDays(2));
        TxtNote->setText(header->note);
    } else {
        // The test is on the full hour: at 15:59 the order is still proposed for today, from 16:00
        // on for tomorrow.
        DataInvio->setDate(now.time().hour() > 15 ? now.date().addDays(1) : now.date());
        DataConsegna->setDate(now.date().addDays(2));
        TxtNote->clear();
    }
    LblGgInvio->setText(DataInLettere(DataInvio->date()));
    LblGgConsegna->setText(DataInLettere(DataConsegna->date()));
    DataInvio->setFocus();
}

void GestioneOrdini800x600::CmdannullaOrdine_Click() {
    FrSalvaOrdine->hide();
    SbloccaElementi();
    // The rows set aside for the notes order come back into the order.
    if (RigheAppuntate) {
        // The note rows return at the end of the order, not to the places they had before.
        rows.insert(rows.end(), ListaAppunti.begin(), ListaAppunti.end());
        ListaAppunti.clear();
        RigheAppuntate = false;
    }
    SalvaAppunti = false;
    CalcolaTotaleOrdine();
}

void GestioneOrdini800x600::CmdConfOrdine_Click() {
    FrSalvaOrdine->hide();
    // With nothing but note rows there is no ordinary order to write first, so they become the
    // order and this pass is already the notes pass.
    if (RigheAppuntate && rows.empty()) {
        SalvaAppunti = true;
        RigheAppuntate = false;
        rows = ListaAppunti;
        ListaAppunti.clear();
    }
    const QString customer = CmbClienti->currentText();
    if (noCustomerChosen(customer)) {
        SbloccaElementi();
        CmdannullaOrdine_Click();
        NewMsgBox(QStringLiteral("Inserire il nome Cliente.    Salvataggio interrotto"), 16, kSaveTitle);
        return;
    }
    const SaveResult result = SalvaOrdine();
    // SalvaOrdine returns Saved in both cases; the frame being visible again is the sign that note
    // rows wait for their own confirmation. The window therefore stays locked and OrdineModificato
    // stays set.
    if (result == SaveResult::Saved && FrSalvaOrdine->isVisible()) {  // the notes order is asked for next
        CalcolaTotaleOrdine();
        CaricaOrdini();
        return;
    }
    if (result != SaveResult::Saved) {
        // A refused or failed save takes the same way as "Annulla": the window is unlocked, the
        // note rows come back and the totals are worked out again.
        CmdannullaOrdine_Click();
        CaricaOrdini();
        return;
    }
    SbloccaElementi();
    OrdineModificato = false;
    CalcolaTotaleOrdine();
    CaricaOrdini();
}

// Resets the data and the caption but does not redraw the order list; the callers see to that with
// CalcolaTotaleOrdine.
void GestioneOrdini800x600::newOrderState() {
    rows.clear();
    CmbClienti->setEnabled(true);
    // The prompt stands in the box in place of a name; noCustomerChosen recognises it and stops a
    // save.
    CmbClienti->setCurrentText(Traduci(kChooseCustomer));
    StatoOrdine = QStringLiteral("NEW");
    setCaption(caption40(Traduci(QStringLiteral("ORDINE NUOVO"))));
    OrdineModificato = false;
    NumOrdineAperto = 0;
    NomeOrdine.clear();
}

// Writes the order (or, in the notes pass, the rows set aside) in one unit over the order file
// and, for the service account, the stock file. Nothing is written when it is refused or fails;
// the window keeps the order as it was then.
GestioneOrdini800x600::SaveResult GestioneOrdini800x600::SalvaOrdine() {
    const QString proc = QStringLiteral("SalvaOrdine");
    // The notes pass writes an order of its own, so it does not count as a change to an open
    // order.
    const bool reopened = StatoOrdine == QLatin1String("MOD") && !SalvaAppunti;
    if (reopened) {
        // An open order belongs to its customer: another name is refused, and the box gets the old
        // one back.
        if (CmbClienti->currentText() != ClienteOrdine) {
            NewMsgBox(QStringLiteral("In modifica non puoi cambiare il nome del Cliente.    Salvataggio interrotto"), 16, kSaveTitle);
            CmbClienti->setCurrentText(ClienteOrdine);
            return SaveResult::Refused;
        }
        if (NewMsgBox(QStringLiteral("Ordine già esistente, Vuoi sovrascrivere ?"), 4) == QLatin1String("7")) return SaveResult::Refused;
    }
    std::optional<qint32> found;
    // A register that cannot be read is a failure, while a name that is not in it is a refusal
    // with its own message; nothing has been written in either case.
    if (!guard(proc, [&] { found = supplierorders::customerByCompanyName(storedCustomerName(CmbClienti->currentText())); })) return SaveResult::Failed;
    if (!found) {
        NewMsgBox(QStringLiteral("Il cliente non Selezionato o non trovato in archivio"), 0);
        return SaveResult::Refused;
    }
    supplierorders::OrderHeader h;
    h.number = reopened ? NumOrdineAperto : 0;
    h.name = NomeOrdine;
    h.sendDate = DataInvio->date();
    h.deliveryDate = DataConsegna->date();
    h.note = TxtNote->text();
    h.customerCode = CodClienteOrdine.value_or(0);
    h.agent = IdAgenteOrdine;
    supplierorders::SaveOptions o;
    o.redate = true;
    o.revisionsByChanges = true;
    if (SalvaAppunti) o.state = QStringLiteral("Appunti");  // the keyword, the same in every language
    o.packs = totals.packs;
    const QString customer = CmbClienti->currentText();
    o.nameOf = [customer](qint32 n) {
        // The name joins customer, order number and today's date, without leading zeros: for
        // customer X, order 12 and the fifth of March it begins X_12_Del_5_3_ and ends with the
        // year and .txt.
        const QDate d = platform::now().date();
        return QStringLiteral("%1_%2_Del_%3_%4_%5.txt").arg(customer).arg(n).arg(d.day()).arg(d.month()).arg(d.year());
    };
    o.revertChangedSuppliers = true;
    o.serviceAccount = OpCausaleOrdine[1]->isChecked();
    // Copying into OrderRow keeps the part of a row that the store knows and drops what only this
    // window adds.
    std::vector<OrderRow> stored(rows.begin(), rows.end());
    supplierorders::SaveOutcome out;
    for (;;) {
        try {
            out = supplierorders::saveOrder(h, stored, o);
            break;
        } catch (...) {
            const AppError e = currentError();
            TracciaErrore(e, kName, proc);
            const QString a = NewMsgBox(
                translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + e.description,
                2, QStringLiteral("MESSAGGIO DI ERRORE"));
            // The answer "4" runs the save again; any other ends it, with the rows still in the
            // window.
            if (a != QLatin1String("4")) return SaveResult::Failed;
        }
    }
    // The table in memory is changed only after the save has succeeded, so repeated attempts do
    // not add the stock more than once.
    for (const auto& [barcode, quantity] : out.stockAdded) guard(proc, [&] { addStockInMemory(barcode, quantity); });
    NewMsgBox(QStringLiteral("Ordine Salvato correttamente!"), 0);
    CodClienteRiga = CodClienteOrdine.value_or(0);
    if (RigheAppuntate) {
        // The order is saved; its note rows wait to be saved as a notes order of their own.
        RigheAppuntate = false;
        SalvaAppunti = true;
        // Number 0 and "NEW" make the next confirmation store a separate order, and SalvaAppunti
        // gives it the notes state. The order just saved is not touched by it.
        StatoOrdine = QStringLiteral("NEW");
        NumOrdineAperto = 0;
        CmbClienti->setCurrentText(Traduci(QStringLiteral("Appunti")));
        FrSalvaOrdine->setTitle(Traduci(QStringLiteral("Conferma dell'ordine Appuntato")));
        FrSalvaOrdine->show();
        FrSalvaOrdine->raise();
        rows = ListaAppunti;
        ListaAppunti.clear();
    } else {
        SalvaAppunti = false;
        newOrderState();
    }
    ListClientiAgenti->hide();
    return SaveResult::Saved;
}

void GestioneOrdini800x600::CmdPulisciLista_Click() {
    if (!askDropOrder()) return;
    guard(QStringLiteral("CmdPulisciLista"), [&] {
        ListClientiAgenti->hide();
        rows.clear();
        // The totals are worked out on the empty rows, which also clears the list on screen,
        // before the customer box and the state go back to a new order.
        CalcolaTotaleOrdine();
        newOrderState();
        ClienteOrdine = CmbClienti->currentText();
    });
}

// Empties the order and movement archives after two questions, where the site allows it; the
// key stays hidden in this layout.
void GestioneOrdini800x600::CmdOrdiniMag_Click() {
    if (!supplierorders::askedArchiveWipe(name())) return;
    CmdPulisciLista_Click();
    CaricaOrdini();
}

// A saved order back in the window for changes.
void GestioneOrdini800x600::ListOrdiniSalvati_Click() {
    const int sel = ListOrdiniSalvati->model().selectedIndex();
    if (sel == 0) return;
    if (!askDropOrder()) return;
    // The user has agreed to drop the changes, or there were none, so the flag is cleared before
    // the rows are replaced.
    OrdineModificato = false;
    guard(QStringLiteral("file lista ord"), [&] {
        const ListItem& it = ListOrdiniSalvati->model().item(sel);
        const qint32 number = it.Text.toInt();
        rows.clear();
        TxtNote->setText(it.SubItems(7));
        CmbClienti->setCurrentText(it.SubItems(1));
        // SalvaOrdine refuses a changed customer on a reopened order, so the box is closed while
        // one is open.
        CmbClienti->setEnabled(false);
        ClienteOrdine = it.SubItems(1);
        CodClienteOrdine = it.SubItems(8).toInt();
        const ProductTable& t = ProdottiRam();
        for (const OrderRow& o : supplierorders::orderRows(number)) {
            Row r;
            // Takes over the stored part as a whole; the fields that only the window knows are
            // worked out below from the product table and the registers.
            static_cast<OrderRow&>(r) = o;
            const int idx = cercacampoprodotti(o.barcode, 0);
            // A product that has left the table still shows its row, named "***" and with a price
            // of zero; the stored total is not touched.
            r.description = idx > 0 ? t[idx].Descrizione : QStringLiteral("***");
            r.salePrice = idx > 0 ? t[idx].Prezzo1 : Currency();
            // The store holds packs and the whole quantity, not the contents of one pack: 30 in 3
            // packs gives 10. Zero packs give 0, which avoids a division by zero.
            r.perPack = o.packs != 0 ? o.quantity / o.packs : 0;
            r.packagingType = o.vatRate;  // the column holds the packaging type of these rows
            if (r.supplier.isEmpty()) r.supplier = CercaCodFornitore(o.orderSupplierCode);
            r.customerName = shownCustomerName(CercaCodCliente(o.customerCode));
            r.notes = false;
            r.notesMarked = false;  // no reopened row is a note row, nor marked as one
            // Each stored field without a value is a conversion that fails: logged, its cell empty.
            const Row::Missing& m = r.missing;
            for (bool missing : {m.packs, m.quantity, m.price, m.cost, m.supplierOrder, m.customer})
                if (missing) TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), name(), QStringLiteral("file lista ord"));
            rows.push_back(std::move(r));
        }
        CalcolaTotaleOrdine();
        // From here on new rows are marked as changed, deleting a row asks twice, printing is
        // allowed and a save overwrites the order with this number.
        StatoOrdine = QStringLiteral("MOD");
        NumOrdineAperto = number;
        NomeOrdine = it.SubItems(2);
        setCaption(caption40(translatePiece(QStringLiteral("MODIFICA ORDINE NUM.: ")) + QString::number(number)));
        IdAgenteOrdine = supplierorders::customerAgent(storedCustomerName(CmbClienti->currentText()));
        ListClientiAgenti->hide();
    });
}

namespace {

// The partial totals of one supplier group, as print lines.
struct GroupTotals {
    // Quantities and packs are kept apart by unit, since pieces, kilograms and litres cannot be
    // added up; packs also has the sum over all units.
    double pieces = 0, kilograms = 0, litres = 0, packsPz = 0, packsKg = 0, packsLt = 0, packs = 0;
};
void appendGroupTotals(ListModel& print, GroupTotals& g) {
    int units = 0;
    const std::tuple<const char*, double, double, const char*> lines[] = {{"------------    Totale Pz ", g.packsPz, g.pieces, "Pz"},
                                                                          {"------------    Totale Kg ", g.packsKg, g.kilograms, "Kg"},
                                                                          {"------------    Totale Lt ", g.packsLt, g.litres, "Lt"}};
    for (const auto& [text, packs, total, unit] : lines) {
        // A unit the group does not use gets no line.
        if (!(total > 0)) continue;
        ++units;
        ListItem& it = print.add();
        it.setSubItems(1, QString::fromLatin1(text));
        it.setSubItems(2, plain(packs));
        it.setSubItems(4, plain(total));
        it.setSubItems(5, QString::fromLatin1(unit));
    }
    // The sum of packs is printed only when it says more than the lines above. A group of 30 Pz in
    // 3 packs and 5 Kg in 1 gets two unit lines and then "Totale Colli" with 4; a group in pieces
    // alone gets one line.
    if (units > 1) {
        ListItem& it = print.add();
        it.setSubItems(1, QStringLiteral("------------    Totale Colli "));
        it.setSubItems(2, plain(g.packs));
    }
    // Emptied here, so the caller can go straight on with the next supplier.
    g = GroupTotals{};
}

}  // namespace

// The logistics print and then the customer order print, rows grouped by supplier. The window is
// locked while the rows are printed, and unlocked however the print ends.
void GestioneOrdini800x600::CmdStampa_Click() {
    const QString proc = QStringLiteral("CmdStampa_Click");
    // Only a reopened order can be printed, because the number, the dates and the customer on the
    // paper are read from the store.
    if (rows.empty() || StatoOrdine == QLatin1String("NEW")) {
        NewMsgBox(QStringLiteral("Nessun ordine Selezionato.    Stampa interrotta"), 0);
        return;
    }
    if (OrdineModificato && NewMsgBox(kDropOrder, 273, kDropTitle) == QLatin1String("2")) return;
    PreviewCaller caller{kName};
    guard(QStringLiteral("StampaLogista"), [&] {
        newPrintArray();
        // The print array is shared by the two prints and started anew for each. Row 0 holds the
        // head, row 1 the columns and row 3 the totals, and a "*" goes into the slot after the
        // last one used.
        auto& va = VetStampa();
        va[0].Testo[5] = Traduci(QStringLiteral("Ordine Logista"));
        va[0].Testo[6] = printLabel("Del:") + regionalShortDate(platform::now().date());
        va[0].Testo[7] = QStringLiteral("*");
        const std::tuple<const char*, int, int> heads[] = {{"Cod.Barre", 29, 1}, {"Descrizione", 60, 0}, {"Qtà", 18, 0},
                                                           {"Qtà", 14, 2},       {"Costo", 8, 1},        {"Cod.Fornitore", 10, 2}};
        int k = 1;
        // Text, width and alignment of a column share the slot k, which moves on only with the
        // last of the three assignments.
        for (const auto& [text, width, align] : heads) {
            va[1].Testo[k] = QString::fromUtf8(text);
            va[1].Larghezza[k] = static_cast<qint16>(width);
            va[1].Allineamento[k++] = static_cast<qint16>(align);
        }
        va[1].Testo[k] = QStringLiteral("*");
        va[3].Testo[1] = printLabel("Totale Ordine:") + LblTotOrdine->text();
        va[3].Allineamento[1] = 1;
        va[3].Testo[2] = printLabel("Qtà Totale:") + LblTotalePz->text();
        va[3].Allineamento[2] = 1;
        va[3].Testo[3] = QStringLiteral("*");
        // One line per row to order from its supplier: what the warehouse picks and what it costs.
        ListModel logistics;
        logistics.Name = ListaStampaOrdine.Name;
        for (const auto& [text, width] : std::initializer_list<std::pair<const char*, int>>{
                 {"Cod.Barre", 1940}, {"Descrizione", 2646}, {"Qtà", 1058}, {"Tot.", 1058}, {"Costo", 1058}, {"Cod.Fornitore", 1411}})
            logistics.addColumn(QString::fromUtf8(text), width);
        for (const Row& r : rows) {
            // A cancelled row is not to be supplied, so the warehouse does not get to see it.
            if (cancelledState(r.state)) continue;
            ListItem& it = logistics.add(r.barcode);
            it.setSubItems(1, r.description);
            it.setSubItems(2, plain(r.perPack));
            it.setSubItems(3, plain(r.quantity));
            it.setSubItems(4, amountText(r.netUnitCost, false));
            it.setSubItems(5, QString::number(r.orderSupplierCode));
        }
        // Its own print settings: a preview keeps a total it did not show switched off, and the
        // logistics print's two totals would switch off the customer order's unit totals.
        qint16 kind = 0;
        QString name = QStringLiteral("ListaStampaOrdineLogista");
        CaricaAnteprimaStampa(logistics, 6, kind, name, caller, QString(), QString(), PrintJob::fromPrintArray());
    });
    struct Customer {
        QString name, address, city, vat;
    };
    std::optional<Customer> customer;
    std::optional<supplierorders::SavedOrder> header;
    if (!askingStep(kName, proc, [&] {
            QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Ragione_Sociale, Indirizzo, Citta, P_IVA FROM Clienti "
                                                            "WHERE Ragione_Sociale = ? ORDER BY rowid LIMIT 1"),
                                             {storedCustomerName(CmbClienti->currentText())});
            if (q.next()) customer = Customer{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        }))
        return;
    if (!customer) {
        NewMsgBox(QStringLiteral("Il cliente non Selezionato o non trovato in archivio"), 0);
        return;
    }
    if (!askingStep(kName, proc, [&] { header = supplierorders::savedOrder(NumOrdineAperto); })) return;
    if (!header) {
        NewMsgBox(QStringLiteral("L'ordine cliente non è stato Selezionato o non trovato in archivio"), 0);
        return;
    }
    // The checks that can end the method stand before this lock, so they do not leave the window
    // closed. The result of the step below is not looked at: even when the user breaks the print
    // off, the unlocking after it is reached.
    BloccaElementi();
    askingStep(kName, proc, [&] {
        // Rows by supplier, each later row of a smaller supplier exchanged with the row in hand
        // (names compared by character code): the order the window and the paper show.
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            for (size_t j = i + 1; j < rows.size(); ++j)
                if (rows[j].supplier < rows[i].supplier) std::swap(rows[i], rows[j]);
        // rows themselves have been rearranged, so the list is redrawn to keep lines and rows in
        // step.
        showRows();
        const QDateTime now = platform::now();
        newPrintArray();
        auto& va = VetStampa();
        va[0].Testo[1] = customer->name;
        va[0].Testo[2] = customer->address;
        va[0].Testo[3] = customer->city;
        va[0].Testo[4] = customer->vat;
        // The first part is filled with blanks to 55 characters, so that the second one begins at
        // the same place whatever the length of the number.
        va[0].Testo[5] = (printLabel("Ordine Cliente N°:") + QString::number(NumOrdineAperto)).leftJustified(55) +
                         printLabel("Ordine di:") + DataInLettere(header->orderDate.date());
        va[0].Testo[6] = (printLabel("Stampa:") + DataInLettere(now.date()) + QLatin1Char(' ') + printLabel("Ora:") +
                          now.time().toString(QStringLiteral("HH:mm:ss")))
                             .leftJustified(53) +
                         printLabel("Consegna:") + DataInLettere(header->deliveryDate.date());
        va[0].Testo[7] = QStringLiteral("*");
        const std::tuple<const char*, int, int> heads[] = {{"Id Mov.", 11, 1},   {"Descrizione", 66, 0}, {"N.Colli", 11, 2}, {"Qtà", 10, 2},
                                                           {"Totale", 12, 2},    {"U.M.", 8, 1},         {"Tipo Imb.", 14, 0},
                                                           {"Fornitore", 30, 0}, {"Note", 30, 0},        {"Matricola", 30, 0}};
        int k = 1;
        for (const auto& [text, width, align] : heads) {
            va[1].Testo[k] = QString::fromUtf8(text);
            va[1].Larghezza[k] = static_cast<qint16>(width);
            va[1].Allineamento[k++] = static_cast<qint16>(align);
        }
        va[1].Testo[k] = QStringLiteral("*");
        ListaStampaOrdine.clear();
        const QString cancelled = parolaChiave(QStringLiteral("Stornato"));
        GroupTotals group, all;
        Currency euro;
        // The rows are sorted by supplier, so a group ends where the name changes. The totals of
        // the old group must be added before the first row of the new one.
        QString current = rows.empty() ? QString() : rows.front().supplier;
        bool pending = false;
        for (const Row& r : rows) {
            if (r.supplier != current) {
                appendGroupTotals(ListaStampaOrdine, group);
                current = r.supplier;
                pending = false;
            }
            const bool off = cancelledState(r.state);
            ListItem& it = ListaStampaOrdine.add(QString::number(r.savedRowId));
            it.setSubItems(1, r.description);
            it.setSubItems(2, plain(r.packs));
            it.setSubItems(3, plain(r.perPack));
            it.setSubItems(4, plain(r.quantity));
            it.setSubItems(5, r.unit);
            it.setSubItems(6, r.packagingType);
            it.setSubItems(7, r.supplier);
            // A cancelled row stays on the paper with the keyword in front of its note, but the
            // continue below keeps it out of the group's and the order's totals.
            it.setSubItems(8, off ? cancelled + QStringLiteral("  ") + r.note : r.note);
            it.setSubItems(9, r.serial);
            pending = true;
            if (off) continue;
            const QString unit = unitKeywordOf(r.unit);
            // Group and order are summed in one pass. A unit that is none of the three adds to the
            // packs alone.
            for (GroupTotals* g : {&group, &all}) {
                if (unit == QLatin1String("PZ")) g->pieces += r.quantity, g->packsPz += r.packs;
                else if (unit == QLatin1String("KG")) g->kilograms += r.quantity, g->packsKg += r.packs;
                else if (unit == QLatin1String("LT")) g->litres += r.quantity, g->packsLt += r.packs;
                g->packs += r.packs;
            }
            euro += r.grossTotal;
        }
        // The last supplier is followed by no other name, so its totals are added here.
        if (pending) appendGroupTotals(ListaStampaOrdine, group);
        int slot = 1;
        // Puts a text in the next free slot and moves on. The slots are filled without gaps,
        // whichever units the order uses, and slot ends up where the closing "*" belongs.
        const auto total = [&](const QString& text, qint16 code) {
            va[3].Testo[slot] = text;
            va[3].Allineamento[slot++] = code;
        };
        total(printLabel("Totale Euro:") + amountText(euro, false), 1);
        total(printLabel("Totale Colli:") + plain(all.packs), 1);
        // A unit's total and its packs are given the same code, and a unit without any quantity
        // takes no slot.
        if (all.kilograms > 0) total(printLabel("Totale Kg:") + plain(all.kilograms), 2), total(printLabel("Colli:") + plain(all.packsKg), 2);
        if (all.pieces > 0) total(printLabel("Totale Pz:") + plain(all.pieces), 3), total(printLabel("Colli:") + plain(all.packsPz), 3);
        if (all.litres > 0) total(printLabel("Totale Lt:") + plain(all.litres), 4), total(printLabel("Colli:") + plain(all.packsLt), 4);
        va[3].Testo[slot] = QStringLiteral("*");
        qint16 kind = 0;
        QString name = QStringLiteral("ListaStampaOrdineCliente");
        CaricaAnteprimaStampa(ListaStampaOrdine, 10, kind, name, caller, QString(), QString(), PrintJob::fromPrintArray());
    });
    SbloccaElementi();
}
