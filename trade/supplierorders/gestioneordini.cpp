/*
 * Builds an order from products, offer lines or tobacco and then saves, reopens, prints, archives
 * or deletes it. The order under way lives in rows; handlers change rows and call
 * CalcolaTotaleOrdine, which redraws ListOrdine and the totals from them. ModoOrdine and
 * openedNumber decide whether SalvaOrdine writes a new order or rewrites an opened one, and
 * OrdineModificato makes clearing, printing and leaving ask first. A product reaches the order
 * through the quantity frame, which locks the window until it is confirmed or cancelled. The
 * constructor builds and wires the controls; Form_Load fills them in an order later steps rely on.
 */
#include "trade/supplierorders/gestioneordini.h"

#include "trade/supplierorders/orderlists.h"
#include "trade/supplierorders/regoleriordino.h"
#include "trade/supplierorders/suggestedorderreport.h"
#include "trade/supplierorders/orderwindowparts.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/forms/formtranslation.h"
#include "core/forms/framedrag.h"
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/askingstep.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "trade/supplierorders/pixelplacing.h"
#include "core/forms/formresize.h"
#include "core/forms/listview.h"
#include "core/forms/loadingpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/touchkey.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/lists/listsort.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/departments.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/unitofwork.h"
#include "printing/previewloader.h"
#include "warehouse/orderarchive.h"
#include "warehouse/supplierorders/orderwipe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <tuple>

using platform::Currency;
using supplierorders::OrderRow;

namespace {

// One name serves as the window's object name, as its key in the form registry and as the source
// given with logged errors.
const QString kName = QStringLiteral("GestioneOrdini");

// Runs while the program's static objects are being set up, so the window can be created by name
// without other code mentioning the class. It reads kName, which therefore has to stay defined
// above it in the same file.
const bool registered = [] {
    registerFormFactory(kName, [] { return new GestioneOrdini(); });
    return true;
}();

using supplierorders::placeAt;
using supplierorders::kPx;
using supplierorders::setIndex;
constexpr auto label = supplierorders::pixelLabel;
constexpr auto list = supplierorders::pixelList;
constexpr auto columns = supplierorders::addColumns;

// Text in the regional form, used for list cells and fields. Some of it is read back later:
// CmdInsTabacchi_Click takes the proposed quantity out of its cell through numeric and
// FormattaNumero, so writing and reading have to keep to the same regional form.
QString plain(double v) { return regionalNumberText(v); }
// The window title is the translated window name, forty spaces and then the state of the order,
// such as a new order or the number being changed.
QString caption40(const QString& second) {
    return Traduci(QStringLiteral("Gestione Ordini")) + QString(40, QLatin1Char(' ')) + second;
}
bool numeric(const QString& text) { return isRegionalNumber(text.trimmed()); }
// A typed quantity, either mark read as the site's decimal mark (the keypad offers both): 0 when
// it is no number.
bool quantityTyped(const QString& text) { return numeric(supplierorders::withSiteDecimalMark(text)); }
// A result of 0 stands both for a typed 0 and for text that is no number. A caller that has to
// tell them apart asks quantityTyped first, as CmdConfermaQta_Click does before it builds a row.
double typedQuantity(const QString& text) {
    return quantityTyped(text) ? FormattaNumero(supplierorders::withSiteDecimalMark(text).trimmed(), false) : 0;
}

// The rows do not hold these words directly but what parolaChiave returns for them. Code that
// compares a row's state with one of them has to go through the same call.
const QString kInOrder = QStringLiteral("In Ordine");
const QString kFromStock = QStringLiteral("Da Magazzino");

}  // namespace

// Creates the controls first and connects them at the end, so the texts and choices set on the way
// run no handler. No records are read here; that is left to Form_Load.
GestioneOrdini::GestioneOrdini() {
    setObjectName(kName);
    setWindowFlags(Qt::Window);
    setCaption(QStringLiteral("Gestione Ordini Cliente"));
    setClientTwips(this, 1024 * kPx, 768 * kPx);
    createSkinArrays();

    // Tabs: products, saved orders, offers, tobacco.
    SSTab1 = placeAt<QTabWidget>(this, "SSTab1", 4, 4, 560, 600);
    // The four pages are created without a parent. addTab gives them one, and from then on the tab
    // widget owns and deletes them.
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    auto* page3 = new QWidget;
    // The order of the tabs is relied on by number: CmdConfOrdine_Click moves to tab 0 for
    // choosing products, CmdSalvaOrdine_Click to tab 1 to show the saved orders, and Form_Load
    // picks one of these two.
    SSTab1->addTab(page0, QStringLiteral("Prodotti"));
    SSTab1->addTab(page1, QStringLiteral("Ordini Attivi"));
    SSTab1->addTab(page2, QStringLiteral("Offerte"));
    SSTab1->addTab(page3, QStringLiteral("Tabacchi"));

    FrProdotti = placeAt<QGroupBox>(page0, "FrProdotti", 2, 2, 548, 560, QStringLiteral("Prodotti da Inserire nell' Ordine"));
    static const char* genreNames[] = {"cmdGenere_0", "cmdGenere_1", "cmdGenere_2", "cmdGenere_3", "cmdGenere_4", "cmdGenere_5"};
    for (int i = 0; i < 6; ++i) {
        cmdGenere[static_cast<size_t>(i)] = placeAt<QPushButton>(FrProdotti, genreNames[i], 6, 22 + i * 62, 100, 56, QStringLiteral("Genere"));
        // The name used for placing is replaced by one that the six keys share. They are told
        // apart by the index set below, and the same is done further on for the option buttons
        // that come in pairs.
        cmdGenere[static_cast<size_t>(i)]->setObjectName(QStringLiteral("cmdGenere"));
        makeTouchKey(cmdGenere[static_cast<size_t>(i)]);
        // Captioned with a department's own name, by which the key lists its products.
        markAsData(cmdGenere[static_cast<size_t>(i)]);
        setIndex(cmdGenere[static_cast<size_t>(i)], i);
        connect(cmdGenere[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdGenere_Click(i); });
    }
    CmdIndietro = placeAt<QPushButton>(FrProdotti, "CmdIndietro", 6, 400, 48, 48, QStringLiteral("<"));
    CmdAvanti = placeAt<QPushButton>(FrProdotti, "CmdAvanti", 58, 400, 48, 48, QStringLiteral(">"));
    LblProdottiMagazzino = label(FrProdotti, "LblProdottiMagazzino", 112, 20, 430, 20, QStringLiteral("Lista dei prodotti"));
    ListProdotti = list(FrProdotti, "ListProdotti", 112, 42, 430, 462);
    ListProdotti->model().Checkboxes = true;
    // Column 1 is the item's Text and SubItems(k) is column k + 1, so the barcode in the sixth
    // column is read as SubItems(5). Columns declared with width 0 still carry data: the barcode
    // ties a product line to its order row. Moving a column means changing the readers and
    // CaricaMagazzino too.
    columns(ListProdotti, {{"Prezzo", 0}, {"Descrizione", 6174}, {"Giac.", 2117}, {"UM", 1058}, {"Cod.Prod.", 0}, {"BarCod Stecca", 0},
                           {"Fornitore", 5292}, {"CodFornitore", 0}, {"Costo", 2117}, {"Lordo", 2540}, {"Genere", 2540}});

    FrOrdini = placeAt<QGroupBox>(page1, "FrOrdini", 2, 2, 548, 560, QStringLiteral("Lista Ordini Salvati"));
    LblListaGenerica = label(FrOrdini, "LblListaGenerica", 8, 20, 530, 20, QStringLiteral("Lista ordini salvati"));
    ListOrdiniSalvati = list(FrOrdini, "ListOrdiniSalvati", 8, 42, 532, 462);
    // ListOrdiniSalvati_Click reads this list by position: the order number from Text, the
    // customer from SubItems(1), the order's name from SubItems(2), the note from SubItems(7) and
    // the customer code from SubItems(8).
    columns(ListOrdiniSalvati, {{"Ord.", 700}, {"Cliente", 2000}, {"Nome Ordine", 2600}, {"Ordine", 1300}, {"Consegna", 1300},
                                {"Invio", 1300}, {"Stato", 1200}, {"Note", 1500}, {"CodCliente", 900}});
    ListClientiAgenti = list(FrOrdini, "ListClientiAgenti", 8, 42, 532, 200);
    columns(ListClientiAgenti, {{"Cod.Cliente", 900}, {"Cliente", 2500}, {"Indirizzo", 2500}, {"Città", 1500}});
    ListClientiAgenti->hide();

    FrOfferte = placeAt<QGroupBox>(page2, "FrListeInserimento_5", 2, 2, 548, 560, QStringLiteral("Offerte"));
    ListOfferteSalvate = list(FrOfferte, "ListOfferteSalvate", 8, 22, 532, 482);
    columns(ListOfferteSalvate, {{"Id Off.", 800}, {"Data", 1300}, {"Cliente", 2000}, {"Cod.Cliente", 900}, {"Imponibile", 1100},
                                 {"Sconto", 800}, {"Iva", 900}, {"Totale", 1100}, {"Note", 1500}, {"Agente", 1000}, {"CodAgente", 0}});

    FrTabacchi = placeAt<QGroupBox>(page3, "FrListeInserimento_0", 2, 2, 548, 560, QStringLiteral("Tabacchi"));
    OptDisplay[0] = placeAt<QRadioButton>(FrTabacchi, "OptDisplay_0", 8, 22, 150, 30, QStringLiteral("Sotto scorta"));
    OptDisplay[1] = placeAt<QRadioButton>(FrTabacchi, "OptDisplay_1", 166, 22, 150, 30, QStringLiteral("Venduto"));
    for (int i = 0; i < 2; ++i) {
        OptDisplay[static_cast<size_t>(i)]->setObjectName(QStringLiteral("OptDisplay"));
        setIndex(OptDisplay[static_cast<size_t>(i)], i);
        connect(OptDisplay[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this] { CaricaTabacchi(); });
    }
    // setChecked does not emit clicked, so the list of tobacco is not loaded here. Form_Load loads
    // it, with "Sotto scorta" already chosen.
    OptDisplay[0]->setChecked(true);
    CmdInsTabacchi = placeAt<QPushButton>(FrTabacchi, "CmdInsTabacchi", 420, 16, 120, 40, QStringLiteral("Inserisci"));
    // Stays off until CmdConfOrdine_Click has accepted the heading of a new order, since the rows
    // it adds take their supplier from that heading.
    CmdInsTabacchi->setEnabled(false);
    LstTabacchi = list(FrTabacchi, "LstTabacchi", 8, 62, 532, 442);
    // CmdInsTabacchi_Click builds its rows from two of these cells, the quantity to order in
    // SubItems(3) and the barcode in SubItems(7). The remaining cells are there for the operator
    // to read.
    columns(LstTabacchi, {{"Codice", 1100}, {"Descrizione", 2600}, {"Qtà Mag.", 1000}, {"KG Ordine", 1000}, {"Qtà Min", 900},
                          {"Qta Ven", 900}, {"Costo", 1000}, {"Barcode", 1400}});

    // The quick-search panels, one per list; laid out by CaricaComboListe at load.
    QGroupBox* owners[4] = {FrProdotti, FrOrdini, FrOfferte, FrTabacchi};
    // The number i means the same list wherever a quick-search array is used: 0 products, 1 saved
    // orders, 2 offers, 3 tobacco. Form_Load, CmdStampaLista_Click and the loading methods, with
    // TextCerca[0] to TextCerca[3], depend on this order.
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        supplierorders::makeQuickSearchBar(owners[i], i, FrRicercaVeloce, CmbCampiRicerca, TextCerca, CmdCercaLista, CmdSelTutti,
                                           CmdStampaLista);
        setTwipsGeometry(FrRicercaVeloce[k], 112 * kPx, 508 * kPx, 5060, 550);
        connect(CmdStampaLista[k], &QPushButton::clicked, this, [this, i] { CmdStampaLista_Click(i); });
    }
    // Only the product list has the department keys on its left, so its search panel starts at 112
    // pixels. The panels of the other three lists are moved back to the left edge of their lists.
    setTwipsLeft(FrRicercaVeloce[1], 8 * kPx);
    setTwipsLeft(FrRicercaVeloce[2], 8 * kPx);
    setTwipsLeft(FrRicercaVeloce[3], 8 * kPx);
    connect(CmdSelTutti[3], &QPushButton::clicked, this, [this] {
        SelezionaDeselezionaLista(LstTabacchi->model());
        LstTabacchi->refresh();
    });

    // The order area.
    label(this, "LblCliente", 570, 10, 64, 30, QStringLiteral("Cliente:"));
    CmbClienti = namedCombo(this, QStringLiteral("CmbClienti"), true);
    setTwipsGeometry(CmbClienti, 634 * kPx, 8 * kPx, 300 * kPx, 34 * kPx);
    CmdCliente = placeAt<QPushButton>(this, "CmdCliente", 940, 6, 78, 38, QStringLiteral("Clienti"));
    // A hidden store for the current customer's code, placed where the customer key is. Rows and
    // the order's heading read the code from here, and "0" stands for no customer, which stops
    // CmdSalvaOrdine_Click.
    TxtCodCliente = placeAt<QLineEdit>(this, "TxtCodCliente", 940, 6, 78, 38);
    TxtCodCliente->setText(QStringLiteral("0"));
    TxtCodCliente->hide();
    LblProdottiOrdine = label(this, "LblProdottiOrdine", 572, 50, 446, 22, QStringLiteral("Lista dei prodotti in ordine"));
    ListOrdine = list(this, "ListOrdine", 572, 74, 446, 420);
    // These seventeen columns follow the order of the cells that supplierorders::rowCells returns,
    // because showRows copies them by position. The number 17 is repeated where the widths are
    // read and stored and where the order goes to the preview, so a new column has to be counted
    // there too.
    columns(ListOrdine, {{"Descrizione", 2600}, {"Costo netto", 1000}, {"Qta", 700}, {"Tot. Netto", 1000}, {"IVA", 500},
                         {"Tot. Lordo", 1000}, {"Fornitore", 1600}, {"Stato", 1100}, {"Note", 1200}, {"Bar code", 1300},
                         {"Cod. prodotto fornitore", 900}, {"Cod fornitore", 900}, {"UM", 500}, {"Tipo", 0}, {"Id .Agent", 0},
                         {"Cliente", 1500}, {"Matricola", 1000}});

    FrTotali = placeAt<QGroupBox>(this, "FrTotali", 572, 500, 446, 104, QStringLiteral("Totali Ordine"));
    label(FrTotali, "Label8", 8, 22, 100, 24, QStringLiteral("Totale Netto:"));
    LblTotaleNetto = label(FrTotali, "LblTotaleNetto", 110, 22, 110, 24, QStringLiteral("Totale"));
    label(FrTotali, "Label9", 228, 22, 100, 24, QStringLiteral("Totale Euro"));
    LblTotOrdine = label(FrTotali, "LblTotOrdine", 330, 22, 108, 24, QStringLiteral("Totale "));
    LblTotalePz = label(FrTotali, "LblTotalePz", 8, 50, 210, 22, QStringLiteral("Totali Pz:"));
    LblTotaleKg = label(FrTotali, "LblTotaleKg", 228, 50, 210, 22, QStringLiteral("Totali Kg:"));
    LblTotaleLt = label(FrTotali, "LblTotaleLt", 8, 76, 210, 22, QStringLiteral("Totali Lt:"));

    // The command keys along the bottom.
    const auto key = [this](const char* name, const QString& caption, int x, int w = 118) {
        // The keys stand in one row at 640 pixels from the top. From "Nuovo ordine" to "Richiami"
        // the left edge grows by 124: 118 for the key and 6 for the gap.
        return placeAt<QPushButton>(this, name, x, 640, w, 64, caption);
    };
    CmdNuovoOrdine = key("CmdNuovoOrdine", QStringLiteral("Nuovo ordine"), 4);
    CmdSalvaOrdine = key("CmdSalvaOrdine", QStringLiteral("Salva"), 128);
    CmdStampa = key("CmdStampa", QStringLiteral("Stampa"), 252);
    CmdStoricizza = key("CmdStoricizza", QStringLiteral("Storicizza"), 376);
    CmdPulisciLista = key("CmdPulisciLista", QStringLiteral("Pulisci"), 500);
    CmdTabelle = key("CmdTabelle", QStringLiteral("Richiami"), 624);
    // The archive wipe's small service key, below the main keys.
    CmdOrdiniMag = placedControl<QPushButton>(this, QStringLiteral("CmdOrdiniMag"), QStringLiteral("&Ordini In Magaz."), 120, 10560, 255, 375);
    CmdEsci = key("CmdEsci", QStringLiteral("&Esci"), 896);
    ImgHelp = placeAt<QPushButton>(this, "ImgHelp", 960, 710, 56, 50, QStringLiteral("?"));
    // The key shows only where supplierorders::archiveWipeAllowed says so at the time the window
    // is built; it is not asked again while the window is open.
    CmdOrdiniMag->setVisible(supplierorders::archiveWipeAllowed());

    // The quantity frame.
    FrQtaColli = placeAt<QGroupBox>(this, "FrQtaColli", 168, 80, 673, 289, QStringLiteral("Dati di Gestione"));
    LblDescrizione = label(FrQtaColli, "LblDescrizione", 8, 20, 520, 22, QStringLiteral("Descrizione Articolo"));
    CmdVediProdotto = placeAt<QPushButton>(FrQtaColli, "CmdVediProdotto", 540, 14, 125, 30, QStringLiteral("Scheda"));
    label(FrQtaColli, "LblQta", 8, 50, 80, 22, QStringLiteral("Quantità:"));
    TxtQtaOrdine = placeAt<QLineEdit>(FrQtaColli, "TxtQtaOrdine", 90, 46, 90, 30);
    setFieldKeyboardMode(TxtQtaOrdine, 8);  // a touch station has no keyboard
    setBackColor(TxtQtaOrdine, RGB(255, 255, 192));
    LblDesTipo = label(FrQtaColli, "LblDesTipo", 184, 50, 60, 22, QStringLiteral("x  Kg/Pz"));
    setIndex(LblDesTipo, 0);
    label(FrQtaColli, "LblGiacenza", 250, 50, 70, 22, QStringLiteral("Giacenza"));
    TxtGiacenzaMag = placeAt<QLineEdit>(FrQtaColli, "TxtGiacenzaMag", 322, 46, 80, 30);
    TxtGiacenzaMag->setEnabled(false);
    OptNettoLordo[0] = placeAt<QRadioButton>(FrQtaColli, "OptNettoLordo_0", 8, 86, 22, 22);
    label(FrQtaColli, "LblPrezzo", 32, 86, 58, 22, QStringLiteral("Prezzo:"));
    TxtPrezzo = placeAt<QLineEdit>(FrQtaColli, "TxtPrezzo", 92, 82, 90, 30);
    OptNettoLordo[1] = placeAt<QRadioButton>(FrQtaColli, "OptNettoLordo_1", 190, 86, 22, 22);
    label(FrQtaColli, "LblCostoLordo", 214, 86, 90, 22, QStringLiteral("Costo lordo:"));
    TxtCostoLordo = placeAt<QLineEdit>(FrQtaColli, "TxtCostoLordo", 306, 82, 90, 30);
    for (QLineEdit* amount : {TxtPrezzo, TxtCostoLordo}) setFieldKeyboardMode(amount, 8);
    for (int i = 0; i < 2; ++i) {
        OptNettoLordo[static_cast<size_t>(i)]->setObjectName(QStringLiteral("OptNettoLordo"));
        setIndex(OptNettoLordo[static_cast<size_t>(i)], i);
        connect(OptNettoLordo[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this] { OptNettoLordo_Click(); });
    }
    // The net box open for typing, the gross box derived from it.
    OptNettoLordo[0]->setChecked(true);
    // Called directly because setChecked runs no clicked handler. Both cost fields have to exist
    // by now, since the call opens one of them and closes the other.
    OptNettoLordo_Click();
    label(FrQtaColli, "LblIva", 8, 122, 36, 22, QStringLiteral("IVA"));
    TxtIva = namedCombo(FrQtaColli, QStringLiteral("TxtIva"), true);
    setTwipsGeometry(TxtIva, 46 * kPx, 118 * kPx, 80 * kPx, 30 * kPx);
    label(FrQtaColli, "LblTotaleNettoRiga", 8, 158, 92, 22, QStringLiteral("Totale netto:"));
    LblTotNetto = label(FrQtaColli, "LblTotNetto", 100, 154, 90, 30, QStringLiteral("Tot M"));
    label(FrQtaColli, "LblTotaleLordoRiga", 200, 158, 92, 22, QStringLiteral("Totale lordo:"));
    LblTotLordo = label(FrQtaColli, "LblTotLordo", 294, 154, 100, 30, QStringLiteral("Tot gross"));
    label(FrQtaColli, "LblNote", 8, 194, 50, 22, QStringLiteral("Note:"));
    TxtNoteProdotto = placeAt<QLineEdit>(FrQtaColli, "TxtNoteProdotto", 60, 190, 336, 30);
    LblFornitori = label(FrQtaColli, "LblFornitori", 410, 46, 100, 20, QStringLiteral("Fornitori"));
    LstMultiFornitore = list(FrQtaColli, "LstMultiFornitore", 410, 68, 255, 120);
    // LstMultiFornitore_Click and CaricaFrameQuantita read the supplier from SubItems(1) and the
    // price from SubItems(2).
    columns(LstMultiFornitore, {{"Id", 0}, {"Fornitore", 2400}, {"Prezzo", 1300}});
    CmbFornitoreProdotto = namedCombo(FrQtaColli, QStringLiteral("CmbFornitoreProdotto"), true);
    setTwipsGeometry(CmbFornitoreProdotto, 410 * kPx, 194 * kPx, 255 * kPx, 30 * kPx);
    CmdConfermaQta = placeAt<QPushButton>(FrQtaColli, "CmdConfermaQta", 410, 236, 120, 44, QStringLiteral("Conferma"));
    cmdAnnulla = placeAt<QPushButton>(FrQtaColli, "cmdAnnulla", 540, 236, 125, 44, QStringLiteral("Annulla"));
    // Kept hidden: the barcode, packages, warehouse, notes-order and serial fields.
    TxtCodBar = placeAt<QLineEdit>(FrQtaColli, "TxtCodBar", 8, 236, 80, 30);
    LblTotColli = label(FrQtaColli, "LblTotColli", 8, 236, 80, 22, QStringLiteral("N° Colli:"));
    TxtColliManuale = placeAt<QLineEdit>(FrQtaColli, "TxtColliManuale", 90, 236, 60, 30);
    TxtColliManuale->setText(QStringLiteral("1"));
    CkMagazzino = placeAt<QCheckBox>(FrQtaColli, "CkMagazzino", 160, 236, 200, 30, QStringLiteral("Preleva da magazzino"));
    CkAppunti = placeAt<QCheckBox>(FrQtaColli, "CkAppunti", 160, 236, 200, 30, QStringLiteral("Appunta in altro Ordine"));
    TxtMatricola = placeAt<QLineEdit>(FrQtaColli, "TxtMatricola", 8, 236, 80, 30);
    LblClienteAgente = label(FrQtaColli, "LblClienteAgente", 8, 236, 80, 22, QString());
    // Hidden, yet still in use: CmdConfermaQta_Click takes the row's state from CkMagazzino and
    // its serial from TxtMatricola, and CmdVediProdotto_Click finds the product through TxtCodBar.
    // Removing one of them changes what goes into a row.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtCodBar, LblTotColli, TxtColliManuale, CkMagazzino, CkAppunti, TxtMatricola,
                                                      LblClienteAgente})
        w->hide();
    FrQtaColli->hide();

    // The new-order frame.
    FrSalvaOrdine = placeAt<QGroupBox>(this, "FrSalvaOrdine", 168, 120, 577, 241, QStringLiteral("Nuovo ordine"));
    label(FrSalvaOrdine, "LblNumero", 8, 24, 110, 22, QStringLiteral("Numero Ordine:"));
    TxtIdOrdine = placeAt<QLineEdit>(FrSalvaOrdine, "TxtIdOrdine", 120, 20, 70, 30);
    TxtIdOrdine->setReadOnly(true);
    label(FrSalvaOrdine, "LblFornitore", 198, 24, 72, 22, QStringLiteral("Fornitore:"));
    CmbFornitore = namedCombo(FrSalvaOrdine, QStringLiteral("CmbFornitore"), false);
    setTwipsGeometry(CmbFornitore, 272 * kPx, 20 * kPx, 230 * kPx, 30 * kPx);
    TxtCodFornitoreOrdine = placeAt<QLineEdit>(FrSalvaOrdine, "TxtCodFornitoreOrdine", 508, 20, 60, 30);
    // "0" stands for an order without a supplier of its own. CmdStampa_Click then takes the
    // addressee from the rows.
    TxtCodFornitoreOrdine->setText(QStringLiteral("0"));
    TxtCodFornitoreOrdine->setReadOnly(true);
    label(FrSalvaOrdine, "LblNomeOrdine", 8, 60, 110, 22, QStringLiteral("Nome Ordine:"));
    TxtNomeOrdine = placeAt<QLineEdit>(FrSalvaOrdine, "TxtNomeOrdine", 120, 56, 448, 30);
    label(FrSalvaOrdine, "LblInvio", 8, 96, 60, 22, QStringLiteral("Invio:"));
    DataInvio = namedDatePicker(FrSalvaOrdine, QStringLiteral("DataInvio"));
    setTwipsGeometry(DataInvio, 90 * kPx, 92 * kPx, 130 * kPx, 30 * kPx);
    LblGgInvio = label(FrSalvaOrdine, "LblGgInvio", 228, 96, 340, 22, QString());
    label(FrSalvaOrdine, "LblConsegna", 8, 132, 80, 22, QStringLiteral("Consegna:"));
    DataConsegna = namedDatePicker(FrSalvaOrdine, QStringLiteral("DataConsegna"));
    setTwipsGeometry(DataConsegna, 90 * kPx, 128 * kPx, 130 * kPx, 30 * kPx);
    LblGgConsegna = label(FrSalvaOrdine, "LblGgConsegna", 228, 132, 340, 22, QString());
    label(FrSalvaOrdine, "LblNoteOrdine", 8, 178, 90, 22, QStringLiteral("Note Ordine:"));
    TxtNote = placeAt<QLineEdit>(FrSalvaOrdine, "TxtNote", 100, 174, 240, 30);
    CmdConfOrdine = placeAt<QPushButton>(FrSalvaOrdine, "CmdConfOrdine", 350, 168, 104, 44, QStringLiteral("Conferma"));
    CmdannullaOrdine = placeAt<QPushButton>(FrSalvaOrdine, "CmdannullaOrdine", 462, 168, 104, 44, QStringLiteral("Annulla"));
    FrSalvaOrdine->hide();

    // The row-editing frame.
    FrModifica = placeAt<QGroupBox>(this, "FrModifica", 384, 96, 449, 169, QStringLiteral("Modifica quantità  Ordine"));
    label(FrModifica, "LblQtaModifica", 8, 24, 130, 22, QStringLiteral("Quantità in ordine:"));
    TxtQtaModifica = placeAt<QLineEdit>(FrModifica, "TxtQtaModifica", 140, 20, 90, 30);
    label(FrModifica, "LblPrezzoNetto", 238, 24, 100, 22, QStringLiteral("Prezzo netto:"));
    TxtPrezzoNetto = placeAt<QLineEdit>(FrModifica, "TxtPrezzoNetto", 340, 20, 100, 30);
    label(FrModifica, "LblIvaM", 8, 60, 40, 22, QStringLiteral("Iva:"));
    CmbIvaM = namedCombo(FrModifica, QStringLiteral("CmbIvaM"), false);
    setTwipsGeometry(CmbIvaM, 50 * kPx, 56 * kPx, 80 * kPx, 30 * kPx);
    label(FrModifica, "LblNoteModifica", 140, 60, 50, 22, QStringLiteral("Note:"));
    TxtNoteModifica = placeAt<QLineEdit>(FrModifica, "TxtNoteModifica", 192, 56, 248, 30);
    // Holds the place of the row being edited, counted from 1 as in ListOrdine.
    // ListOrdine_DblClick writes it, and CmdConfModifica_Click and CmdEliMov_Click read it back to
    // find the row.
    TxtIdLst = placeAt<QLineEdit>(FrModifica, "TxtIdLst", 8, 100, 40, 30);
    TxtIdLst->hide();
    CmdConfModifica = placeAt<QPushButton>(FrModifica, "CmdConfModifica", 8, 110, 140, 48, QStringLiteral("Conferma"));
    CmdAnnullaModifica = placeAt<QPushButton>(FrModifica, "CmdAnnullaModifica", 154, 110, 140, 48, QStringLiteral("Annulla"));
    CmdEliMov = placeAt<QPushButton>(FrModifica, "CmdEliMov", 300, 110, 140, 48, QStringLiteral("Elimina"));
    FrModifica->hide();

    // The archive frame.
    FrEliminazioneOrdini = placeAt<QGroupBox>(this, "FrEliminazioneOrdini", 168, 144, 505, 169, QStringLiteral("Storicizzazione degli ordini"));
    label(FrEliminazioneOrdini, "LblNumOrdine", 8, 26, 220, 22, QStringLiteral("Digita il Numero Dell'Ordine:"));
    TxtNumOrdineCliente = placeAt<QLineEdit>(FrEliminazioneOrdini, "TxtNumOrdineCliente", 230, 22, 100, 30);
    // A touch station has no keyboard: the figures by the keypad, names and notes by the keyboard.
    for (QLineEdit* number : {TxtColliManuale, TxtQtaModifica, TxtPrezzoNetto, TxtNumOrdineCliente}) setFieldKeyboardMode(number, 8);
    for (QLineEdit* text : {TxtNoteProdotto, TxtNomeOrdine, TxtNote, TxtNoteModifica}) setFieldKeyboardMode(text, 3);
    DataEliminazione = namedDatePicker(FrEliminazioneOrdini, QStringLiteral("DataEliminazione"));
    setTwipsGeometry(DataEliminazione, 8 * kPx, 60 * kPx, 130 * kPx, 30 * kPx);
    LblGgSetEli = label(FrEliminazioneOrdini, "LblGgSetEli", 146, 64, 350, 22, QStringLiteral("GG:"));
    CmdEliOrdData = placeAt<QPushButton>(FrEliminazioneOrdini, "CmdEliOrdData", 240, 110, 124, 48, QStringLiteral("Conferma"));
    CmdEsciEli = placeAt<QPushButton>(FrEliminazioneOrdini, "CmdEsciEli", 372, 110, 124, 48, QStringLiteral("Annulla"));
    FrEliminazioneOrdini->hide();

    // The look-up panel.
    FrTabelle = placeAt<QGroupBox>(this, "FrTabelle", 572, 230, 446, 340, QStringLiteral("Lista delle Funzioni Richiamabili"));
    ListaTabelle = list(FrTabelle, "ListaTabelle", 8, 22, 430, 250);
    // The second column holds the key by which ListaTabelle_Click decides what to open; the first
    // is the caption the operator sees.
    columns(ListaTabelle, {{"Funzione", 6000}, {"NomeRealeTabella", 0}});
    CmdChiudiTabelle = placeAt<QPushButton>(FrTabelle, "CmdChiudiTabelle", 318, 280, 120, 48, QStringLiteral("Chiudi"));
    FrTabelle->hide();

    CaricamentoInCorso = makeLoadingPanel(this, 4980, 4560);
    // The bar is found by its object name inside the panel. findChild gives null when no child has
    // that name, and CmdStampa_Click uses the pointer without a test, so the name has to agree
    // with makeLoadingPanel.
    ProgressBar1 = CaricamentoInCorso->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));

    // eventFilter hears only from the widgets listed here and just below: the frames so they can
    // be dragged, the fields for the Enter key and for selecting their text. A field added to the
    // Enter walk in eventFilter also needs its filter installed here.
    for (QWidget* f : std::initializer_list<QWidget*>{FrQtaColli, FrSalvaOrdine, FrEliminazioneOrdini}) f->installEventFilter(this);
    for (QLineEdit* e : {TxtColliManuale, TxtQtaOrdine, TxtPrezzo, TxtCostoLordo, TxtNomeOrdine, TxtNote, TxtQtaModifica, TxtPrezzoNetto})
        e->installEventFilter(this);
    CmbClienti->installEventFilter(this);
    DataInvio->installEventFilter(this);
    DataConsegna->installEventFilter(this);

    // A list without a view of its own. Its nine columns are there so that their widths can be
    // read in Form_Load and stored in CmdEsci_Click with those of the visible lists.
    ListaStampaOrdine.Name = QStringLiteral("ListaStampaOrdine");
    for (const char* c : {"Descrizione", "Qta", "UM", "Costo", "Totale", "Fornitore", "Stato", "Note", "Bar code"})
        ListaStampaOrdine.addColumn(QString::fromUtf8(c));

    // Wiring.
    connect(CmdAvanti, &QPushButton::clicked, this, [this] { CmdAvanti_Click(); });
    connect(CmdIndietro, &QPushButton::clicked, this, [this] { CmdIndietro_Click(); });
    connect(ListProdotti, &ListView::ItemClick, this, [this](int) { ListProdotti_Click(); });
    static const supplierorders::ColumnKinds productKinds{10, {{2, 1}, {3, 3}, {7, 1}, {9, 3}, {10, 3}}};
    static const supplierorders::ColumnKinds savedKinds{9, {{1, 3}, {2, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 1}, {8, 1}, {9, 1}}};
    // Sorting changes which product stands at which position, so the tick watcher is given the
    // model again, just as CaricaMagazzino does after filling the list.
    supplierorders::sortOnHeaderClick(*this, ListProdotti, productKinds, [this] { ticks_.reset(ListProdotti->model()); });
    supplierorders::sortOnHeaderClick(*this, ListOrdiniSalvati, savedKinds);
    // A tick given or taken away by the finger runs the tick handler.
    ticks_.watch(ListProdotti, [this] { return isLoaded(); }, [this] { ListProdotti_ItemCheck(); });
    connect(LstMultiFornitore, &ListView::ItemClick, this, [this](int) { LstMultiFornitore_Click(); });
    connect(CmdVediProdotto, &QPushButton::clicked, this, [this] { CmdVediProdotto_Click(); });
    // activated is emitted when the operator picks an entry, not when code sets one. Code that
    // changes this box or CmbClienti therefore has to set the matching code field itself, as
    // startState and CmdPulisciLista_Click do.
    connect(CmbFornitore, &QComboBox::activated, this, [this](int) { CmbFornitore_Click(); });
    connect(TxtPrezzo, &QLineEdit::textChanged, this, [this] { TxtPrezzo_Change(); });
    connect(TxtCostoLordo, &QLineEdit::textChanged, this, [this] { TxtCostoLordo_Change(); });
    connect(TxtQtaOrdine, &QLineEdit::textChanged, this, [this] { TxtQtaOrdine_Change(); });
    connect(TxtColliManuale, &QLineEdit::textChanged, this, [this] { TxtColliManuale_Change(); });
    // Unlike activated, this signal also follows changes made by code. The new rate is passed to
    // the handler of the cost open for typing, because the other one returns without
    // recalculating. While the frame is being filled, computing_ holds both back.
    connect(TxtIva, &QComboBox::currentTextChanged, this, [this] {
        if (OptNettoLordo[0]->isChecked()) TxtPrezzo_Change();
        else TxtCostoLordo_Change();
    });
    connect(CmdConfermaQta, &QPushButton::clicked, this, [this] { CmdConfermaQta_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdConfOrdine, &QPushButton::clicked, this, [this] { CmdConfOrdine_Click(); });
    connect(CmdannullaOrdine, &QPushButton::clicked, this, [this] { CmdannullaOrdine_Click(); });
    // The label beside each date shows it in words. dateChanged is silent when the date set equals
    // the one already there, so CmdNuovoOrdine_Click writes the two labels itself.
    connect(DataInvio, &QDateEdit::dateChanged, this, [this](const QDate& d) { LblGgInvio->setText(DataInLettere(d)); });
    connect(DataConsegna, &QDateEdit::dateChanged, this, [this](const QDate& d) { LblGgConsegna->setText(DataInLettere(d)); });
    connect(CmdNuovoOrdine, &QPushButton::clicked, this, [this] { CmdNuovoOrdine_Click(); });
    connect(CmdSalvaOrdine, &QPushButton::clicked, this, [this] { CmdSalvaOrdine_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdStoricizza, &QPushButton::clicked, this, [this] { CmdStoricizza_Click(); });
    connect(CmdPulisciLista, &QPushButton::clicked, this, [this] { CmdPulisciLista_Click(); });
    connect(CmdOrdiniMag, &QPushButton::clicked, this, [this] { CmdOrdiniMag_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    connect(ListOrdiniSalvati, &ListView::ItemClick, this, [this](int) { ListOrdiniSalvati_Click(); });
    connect(ListOrdiniSalvati, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ListOrdiniSalvati_DblClick(); });
    connect(CmdEliOrdData, &QPushButton::clicked, this, [this] { CmdEliOrdData_Click(); });
    connect(CmdEsciEli, &QPushButton::clicked, this, [this] { FrEliminazioneOrdini->hide(); });
    connect(ListOrdine, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ListOrdine_DblClick(); });
    connect(CmdConfModifica, &QPushButton::clicked, this, [this] { CmdConfModifica_Click(); });
    connect(CmdAnnullaModifica, &QPushButton::clicked, this, [this] { FrModifica->hide(); });
    connect(CmdEliMov, &QPushButton::clicked, this, [this] { CmdEliMov_Click(); });
    connect(CmbClienti, &QComboBox::activated, this, [this](int) { CmbClienti_Click(); });
    connect(CmdCliente, &QPushButton::clicked, this, [this] { CmdCliente_Click(); });
    connect(ListOfferteSalvate, &ListView::ItemClick, this, [this](int) { ListOfferteSalvate_Click(); });
    connect(CmdInsTabacchi, &QPushButton::clicked, this, [this] { CmdInsTabacchi_Click(); });
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
    connect(CmdChiudiTabelle, &QPushButton::clicked, this, [this] { FrTabelle->hide(); });
}

GestioneOrdini::~GestioneOrdini() = default;

// Places the quantity frame for the 1024 layout or for the 800x600 one. The controls missing from
// both branches keep the place the constructor gave them, so a control moved in one branch has to
// be moved in the other as well.
void GestioneOrdini::placeQuantityFrame(bool wide) {
    if (wide) {
        // The same place as in the constructor, given in twips: at 15 to the pixel, 10095 by 4335
        // is 673 by 289 pixels.
        setTwipsGeometry(FrQtaColli, 2520, 1200, 10095, 4335);
        setTwipsGeometry(LblFornitori, 410 * kPx, 46 * kPx, 100 * kPx, 20 * kPx);
        setTwipsGeometry(LstMultiFornitore, 410 * kPx, 68 * kPx, 255 * kPx, 120 * kPx);
        setTwipsGeometry(CmbFornitoreProdotto, 410 * kPx, 194 * kPx, 255 * kPx, 30 * kPx);
        setTwipsGeometry(CmdConfermaQta, 410 * kPx, 236 * kPx, 120 * kPx, 44 * kPx);
        setTwipsGeometry(cmdAnnulla, 540 * kPx, 236 * kPx, 125 * kPx, 44 * kPx);
        setTwipsGeometry(CmdVediProdotto, 540 * kPx, 14 * kPx, 125 * kPx, 30 * kPx);
        setTwipsGeometry(LblDescrizione, 8 * kPx, 20 * kPx, 520 * kPx, 22 * kPx);
    } else {
        // The 800x600 station's place: the suppliers under the amounts.
        setTwipsGeometry(FrQtaColli, 2080, 800, 6735, 5535);
        setTwipsGeometry(LblDescrizione, 8 * kPx, 20 * kPx, 300 * kPx, 22 * kPx);
        setTwipsGeometry(CmdVediProdotto, 316 * kPx, 14 * kPx, 125 * kPx, 30 * kPx);
        setTwipsGeometry(LblFornitori, 270 * kPx, 226 * kPx, 100 * kPx, 20 * kPx);
        setTwipsGeometry(LstMultiFornitore, 8 * kPx, 226 * kPx, 255 * kPx, 134 * kPx);
        setTwipsGeometry(CmbFornitoreProdotto, 270 * kPx, 250 * kPx, 170 * kPx, 30 * kPx);
        setTwipsGeometry(CmdConfermaQta, 270 * kPx, 300 * kPx, 80 * kPx, 44 * kPx);
        // The narrow frame is 6735 twips, or 449 pixels, wide. This key ends at 356 + 85 = 441,
        // and so does the key for the product card, so there is little room left to widen either.
        setTwipsGeometry(cmdAnnulla, 356 * kPx, 300 * kPx, 85 * kPx, 44 * kPx);
    }
}

// Each step has its own guard, which catches a failure and returns false, so a table that cannot
// be read does not keep the rest of the window from loading. The order matters: suppliers,
// customers and rates are in their boxes before the order area is cleared and its customer looked
// up.
void GestioneOrdini::Form_Load() {
    const QString proc = QStringLiteral("Load");
    guard(proc, [&] { CaricaFornitori(); });
    guard(proc, [&] { CaricaTabacchi(); });
    guard(proc, [&] {
        // Where the station does not work by packages the count is fixed at 1 and closed to
        // typing.
        if (!stationSettings().UsoColli) {
            TxtColliManuale->setText(QStringLiteral("1"));
            TxtColliManuale->setEnabled(false);
            LblTotColli->setEnabled(false);
        }
    });
    guard(proc, [&] {
        const char* tabs[] = {"Prodotti", "Ordini Attivi", "Offerte", "Tabacchi"};
        for (int i = 0; i < 4; ++i) SSTab1->setTabText(i, Traduci(QString::fromLatin1(tabs[i])));
    });
    guard(proc, [&] {
        // Model columns are counted from 1, so 2 and 3 are the supplier and the price. The change
        // is made in the model, and refresh brings it to the view.
        LstMultiFornitore->model().column(2).Text = Traduci(QStringLiteral("Fornitore"));
        LstMultiFornitore->model().column(3).Text = Traduci(QStringLiteral("Prezzo"));
        LstMultiFornitore->refresh();
    });
    guard(proc, [&] {
        setTwipsGeometry(FrEliminazioneOrdini, 2520, 2160, 7575, 2535);
        setTwipsGeometry(FrModifica, 5160, 2640, 5175, 2175);
        placeQuantityFrame(station().layout1024);
        if (station().layout1024) setTwipsGeometry(FrSalvaOrdine, 3480, 1680, 7935, 3015);
        else setTwipsGeometry(FrSalvaOrdine, 2280, 1580, 7935, 3615);
    });
    guard(proc, [&] { CaricaClienti(); });
    guard(proc, [&] { CaricaOrdini(); });
    guard(proc, [&] { CaricaOfferte(); });
    // Needs no guard, since it catches and logs its own errors.
    CaricaTabIva();
    guard(proc, [&] {
        genrePage_ = 1;
        // The department keys must have their captions before the first one is "pressed" below,
        // because cmdGenere_Click lists the products of whatever department the caption names.
        CaricaGeneri(1);
        cmdGenere_Click(0);
    });
    guard(proc, [&] {
        // Brings back the widths that CmdEsci_Click stored. The number beside a model says how
        // many of its columns take part. Only the models are changed here, so the views are
        // refreshed afterwards; ListaStampaOrdine has no view to refresh.
        supplierorders::readListWidths({{&ListProdotti->model(), 11},
                                        {&ListOrdine->model(), 17},
                                        {&ListOrdiniSalvati->model(), 9},
                                        {&ListOfferteSalvate->model(), 11},
                                        {&ListaTabelle->model(), 1},
                                        {&LstTabacchi->model(), 8},
                                        {&ListaStampaOrdine, 9}});
        for (ListView* v : {ListProdotti, ListOrdine, ListOrdiniSalvati, ListOfferteSalvate, ListaTabelle, LstTabacchi}) v->refresh();
    });
    guard(proc, [&] {
        ListView* lists[4] = {ListProdotti, ListOrdiniSalvati, ListOfferteSalvate, LstTabacchi};
        const qint16 counts[4] = {10, 9, 11, 8}, defaults[4] = {2, 2, 3, 2};
        for (int i = 0; i < 4; ++i) {
            const auto k = static_cast<size_t>(i);
            // The four arrays are read with the same i, so their entries must stay in step. The
            // comparison with 3 is true for tobacco alone, the one list whose CmdSelTutti key the
            // constructor connects.
            CaricaComboListe(CmbCampiRicerca[k], lists[i]->model(), defaults[i], counts[i], static_cast<qint16>(i), FrRicercaVeloce[k],
                             TextCerca[k], CmdCercaLista[k], i == 3, CmdSelTutti[k], true, CmdStampaLista[k]);
            connectListSearch(CmbCampiRicerca[k], TextCerca[k], CmdCercaLista[k], lists[i]->model(), [v = lists[i]] { v->refresh(); });
            keepOnlyTypedSearch(TextCerca[k], lists[i]->model());
            // The view is copied into the handler because the array lists ends with this step,
            // while the handler lives as long as the window. Combo entries count from 0 and
            // columns from 1, so entry 0 widens column 1; the tobacco list is left as it is.
            connect(CmbCampiRicerca[k], &QComboBox::activated, this, [this, i, v = lists[i]](int entry) {
                ListModel& m = v->model();
                if (i < 3) {
                    widenSearchColumn(m, entry + 1);
                    v->refresh();
                }
                TextCerca[static_cast<size_t>(i)]->clear();
                // The typed text and the text remembered by the model are emptied together, so the
                // search on the newly chosen column starts from nothing.
                m.search.TestoCerca.clear();
                if (TextCerca[static_cast<size_t>(i)]->isVisible() && TextCerca[static_cast<size_t>(i)]->isEnabled())
                    TextCerca[static_cast<size_t>(i)]->setFocus();
            });
        }
    });
    guard(proc, [&] { CalcolaTotaleOrdine(); });
    ModoOrdine = QStringLiteral("NEW");
    setCaption(caption40(Traduci(QStringLiteral("ORDINE NUOVO"))));
    // Has to be false before CmdPulisciLista_Click is called further down, or opening the window
    // would begin with the question about abandoning an order.
    OrdineModificato = false;
    TxtIdOrdine->setText(QStringLiteral("0"));
    guard(proc, [&] {
        // The skin's elements are created before DisegnaTasto and paintOrderButtons draw the keys.
        createSkinElements(*this, 1, 8);
        createSkinElements(*this, kSkinBackground, kSkinBackground);
        DisegnaTasto(CmdTabelle, 1, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdEsci, 7, QStringLiteral("Grigio"), 1, this, 0);
        paintOrderButtons(false);
    });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        supplierorders::colourOrderLists(ListOrdine, {ListProdotti, ListOrdiniSalvati, ListOfferteSalvate});
        for (ListView* v : {ListOrdine, ListProdotti, ListOrdiniSalvati, ListOfferteSalvate}) v->model().Font = stationListFont();
        setBackColor(this, WinColor(ui.Sfondo1));
        for (QLabel* l : {LblProdottiMagazzino, LblProdottiOrdine, LblListaGenerica}) setForeColor(l, WinColor(ui.ListTitleColor1));
        for (QWidget* f : std::initializer_list<QWidget*>{FrTotali, FrEliminazioneOrdini, FrQtaColli, FrSalvaOrdine, FrProdotti, FrOrdini}) {
            setBackColor(f, WinColor(ui.Sfondo2));
            setForeColor(f, WinColor(ui.ListTitleColor2));
        }
        CaricaSfondoForm(*this);
    });
    // Brings the order area to its starting state and makes the company's own name the customer;
    // CheckCliente then looks that name up and stores its code, so the two calls have to stay in
    // this order.
    guard(proc, [&] { CmdPulisciLista_Click(); });
    guard(proc, [&] { CheckCliente(); });
    // The window opens on the saved orders when there are some, otherwise on the products.
    SSTab1->setCurrentIndex(ListOrdiniSalvati->model().count() > 0 ? 1 : 0);
}

void GestioneOrdini::Form_Activate() {
    // A window can be activated many times while it is open. The flag lets it be fitted to the
    // screen the first time only, so sizes already adapted are not adapted again.
    if (!fitted_) {
        fitted_ = true;
        fitFormToScreen(*this);
    }
}

// The order keys as an order is taken or not.
void GestioneOrdini::paintOrderButtons(bool taking) {
    // The new-order key is drawn in the opposite state to the other four: it belongs to the time
    // before an order is taken, they belong to the order under way.
    DisegnaTasto(CmdNuovoOrdine, 8, QStringLiteral("Verde"), taking ? 2 : 1, this, 0);
    DisegnaTasto(CmdStampa, 2, QStringLiteral("Marrone"), taking ? 1 : 2, this, 0);
    DisegnaTasto(CmdSalvaOrdine, 3, QStringLiteral("Verde"), taking ? 1 : 2, this, 0);
    DisegnaTasto(CmdStoricizza, 4, QStringLiteral("Marrone"), taking ? 1 : 2, this, 0);
    DisegnaTasto(CmdPulisciLista, 6, QStringLiteral("Marrone"), taking ? 1 : 2, this, 0);
}

void GestioneOrdini::ClickPulsante(int index) {
    // Indexes from kSkinBackground up belong to the background and press nothing.
    if (index >= kSkinBackground) return;
    EffettoTasto(index, this, 1);
    // Each case is one less than the number the key was given in DisegnaTasto: CmdTabelle is drawn
    // as 1 and arrives as 0, CmdNuovoOrdine is drawn as 8 and arrives as 7. A key that changes its
    // number has to change in both places.
    switch (index) {
    case 0: CmdTabelle_Click(); break;
    case 1: CmdStampa_Click(); break;
    case 2: CmdSalvaOrdine_Click(); break;
    case 3: CmdStoricizza_Click(); break;
    case 5: CmdPulisciLista_Click(); break;
    case 6: CmdEsci_Click(); break;
    case 7: CmdNuovoOrdine_Click(); break;
    default: break;
    }
}

bool GestioneOrdini::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a typed customer name looks it up at once. The event is not consumed: the customer
    // box has no next field in the table below, so the key goes on to the usual handling.
    if (watched == CmbClienti && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) guard(QStringLiteral("CheckCliente"), [&] { CheckCliente(); });
    }
    // Enter walks the new-order frame (send, delivery, note, "Conferma") and the quantity frame
    // (packages, quantity, the cost open for typing, "Conferma").
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Just one of the two cost fields is enabled at a time, and a disabled field cannot take
        // the focus. Enter on the quantity therefore goes to the one that is open.
        QWidget* const typedCost = OptNettoLordo[0]->isChecked() ? TxtPrezzo : TxtCostoLordo;
        QWidget* next = watched == DataInvio ? static_cast<QWidget*>(DataConsegna)
                        : watched == DataConsegna ? static_cast<QWidget*>(TxtNote)
                        : watched == TxtNote     ? static_cast<QWidget*>(CmdConfOrdine)
                        : watched == TxtColliManuale ? static_cast<QWidget*>(TxtQtaOrdine)
                        : watched == TxtQtaOrdine    ? typedCost
                        : watched == TxtPrezzo || watched == TxtCostoLordo ? static_cast<QWidget*>(CmdConfermaQta)
                                                 : nullptr;
        // Returning true keeps Enter from the field it was pressed in. Fields that have the filter
        // but no successor, such as the order's name or the quantity in the row-editing frame,
        // keep their normal Enter.
        if (next && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            next->setFocus();
            return true;
        }
    }
    // Leaving the delivery date goes on to the note, leaving the note to "Conferma".
    if (event->type() == QEvent::FocusOut) {
        if (watched == DataConsegna) supplierorders::moveOnWhenLeft(event, TxtNote);
        else if (watched == TxtNote) supplierorders::moveOnWhenLeft(event, CmdConfOrdine);
    }
    // The selection is put off until the focus event and what follows directly on it are done,
    // since the click that gives the focus would otherwise set the cursor and drop the selection.
    // With the field as context, the call is cancelled if the field is destroyed first.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, e, [e] { e->selectAll(); });  // the first key replaces
    if (watched == FrQtaColli || watched == FrSalvaOrdine || watched == FrEliminazioneOrdini)
        if (handleFrameDrag(static_cast<QWidget*>(watched), event)) return true;
    return Form::eventFilter(watched, event);
}

// The three pop-up frames follow the pointer while a button is held on them, on one drag state.
bool GestioneOrdini::handleFrameDrag(QWidget* frame, QEvent* event) { return dragFrameEvent(frame, event, dragging_, dragAnchor_); }

// Locks the product list, the order list and the command keys while the quantity frame is open, so
// the product and the rows cannot change beneath it. The tabs are disabled separately by the
// callers. Each way out of the frame has to call SbloccaElementi and enable SSTab1 again.
void GestioneOrdini::BloccaElementi() {
    for (QWidget* w : std::initializer_list<QWidget*>{ListProdotti, ListOrdine, CmdPulisciLista, CmdStampa, CmdSalvaOrdine, CmdEsci, CmdStoricizza})
        w->setEnabled(false);
}

// Has to name the same widgets as BloccaElementi, or one of them would stay locked. It enables
// them whatever their state was before, including the product list that CmdSalvaOrdine_Click turns
// off after a save.
void GestioneOrdini::SbloccaElementi() {
    for (QWidget* w : std::initializer_list<QWidget*>{ListProdotti, ListOrdine, CmdPulisciLista, CmdStampa, CmdSalvaOrdine, CmdEsci, CmdStoricizza})
        w->setEnabled(true);
}

void GestioneOrdini::CaricaTabIva() {
    try {
        TxtIva->clear();
        CmbIvaM->clear();
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT AliquotaIVA FROM TabellaCodiciIva ORDER BY RepartoMisuratore, rowid"));
        while (q.next()) {
            const QString rate = q.value(0).toString();
            TxtIva->addItem(rate);
            // Each rate is chosen as it is added, so both boxes end on the last one read. That
            // choice is temporary: the quantity frame sets the product's own rate and the
            // row-editing frame that of the row.
            TxtIva->setCurrentText(rate);
            CmbIvaM->addItem(rate);
            CmbIvaM->setCurrentIndex(CmbIvaM->count() - 1);
        }
    } catch (...) {
        // Without the rates the window still opens. currentError is called inside the catch
        // because the exception is at hand only there.
        TracciaErrore(currentError(), kName, QStringLiteral("CaricaTabIva"));
    }
}

// Runs once, from Form_Load, since CmbFornitore is filled without being cleared first. Its empty
// first entry means no supplier, which is why the rest of the window goes back to index 0 to reset
// it.
void GestioneOrdini::CaricaFornitori() {
    CmbFornitore->addItem(QString());
    CmbFornitoreProdotto->clear();
    const auto& t = VettoreFornitori();
    for (size_t i = 1; i + 1 < t.size(); ++i) {  // the last record is the table's spare
        CmbFornitore->addItem(t[i].Descrizione);
        CmbFornitoreProdotto->addItem(t[i].Descrizione);
    }
    CmbFornitore->setCurrentIndex(0);
    // The blank entry comes last in this box and is chosen at the start, so no supplier is
    // suggested before a product has been loaded into the frame.
    CmbFornitoreProdotto->addItem(QStringLiteral(" "));
    CmbFornitoreProdotto->setCurrentText(QStringLiteral(" "));
}

void GestioneOrdini::CaricaClienti() {
    // The first entry is empty, so the box can stand for no customer.
    QStringList names{QString()};
    const QString notes = parolaChiave(QStringLiteral("Appunti"));
    const auto& t = ClientiRam();
    // The first and the last record are left out: a table of five gives the customers 1, 2 and 3.
    // The customer whose name is the keyword for notes is left out too. Names go in as
    // shownCustomerName gives them, so SalvaOrdine turns the chosen one back with
    // storedCustomerName before looking it up.
    for (size_t i = 1; i + 1 < t.size(); ++i)
        if (t[i].Ragione_Sociale.compare(notes, Qt::CaseInsensitive) != 0) names << shownCustomerName(t[i].Ragione_Sociale);
    setComboEntries(CmbClienti, names);  // in one go: a site's 50,000 customers one by one took half a second
}

void GestioneOrdini::CaricaOfferte() {
    endQuickSearch(ListOfferteSalvate->model(), TextCerca[2]);  // a search under way would put the rows of before back
    loadList(QStringLiteral("CaricaOfferte"), ListOfferteSalvate->model(),
             [&] { supplierorders::listSavedOffers(ListOfferteSalvate->model(), [](const QDateTime& d) { return regionalShortDate(d.date()); }); });
    ListOfferteSalvate->refresh();
}

// Reloads the saved orders; called after a save, a deletion, an archiving and a wipe, because the
// list does not follow the database by itself. A date that is missing or not valid gives an empty
// cell.
void GestioneOrdini::CaricaOrdini() {
    endQuickSearch(ListOrdiniSalvati->model(), TextCerca[1]);
    loadList(QStringLiteral("CaricaOrdini"), ListOrdiniSalvati->model(), [&] {
        supplierorders::listSavedOrders(ListOrdiniSalvati->model(),
                                        [](const QDateTime& d) { return d.isValid() ? regionalShortDate(d.date()) : QString(); });
    });
    ListOrdiniSalvati->refresh();
}

// Lists the tobacco articles to order again, in one of two ways. "Sotto scorta" takes those whose
// stock is down to the minimum and proposes no quantity; "Venduto" takes those sold in the last
// thirty days and proposes one. Changing the option reloads the whole list.
void GestioneOrdini::CaricaTabacchi() {
    ListModel& m = LstTabacchi->model();
    endQuickSearch(m, TextCerca[3]);
    loadList(QStringLiteral("CaricaTabacchi"), m, [&] {
        const QDate today = platform::now().date();
        const QString genre = parolaChiave(QStringLiteral("TABACCHERIA"));
        const ProductTable& t = ProdottiRam();
        const bool sold = OptDisplay[1]->isChecked();
        // The month's sales of every article at once, not a query per tobacco item.
        const QHash<QString, double> sales = sold ? supplierorders::soldQuantities(today.addDays(-30), today) : QHash<QString, double>();
        for (int i = 1; i < t.ubound(); ++i) {
            const RecordProdottoRam& p = t[i];
            // Only articles of the tobacco genre whose IdMagazzino is 0 are considered; the genre
            // is compared without regard to capitals.
            if (p.Genere.compare(genre, Qt::CaseInsensitive) != 0 || p.IdMagazzino != 0) continue;
            double quantitySold = 0, proposal = 0;
            if (!sold) {
                // Stock equal to the minimum counts as low: with a minimum of 10, an article with
                // 10 pieces is listed and one with 11 is not.
                if (!(p.Minimo >= p.Quantita)) continue;
            } else {
                if (const auto s = sales.constFind(p.BarCode); s != sales.cend()) {
                    quantitySold = *s;
                    proposal = supplierorders::tobaccoProposal(quantitySold);
                }
                // An article with no sales in the period, or with sales too small to give a
                // proposal, is left out.
                if (proposal == 0) continue;
            }
            ListItem& it = m.add(p.CodProdottoFornitore);
            it.setSubItems(1, p.Descrizione);
            it.setSubItems(2, plain(p.Quantita));
            // The cell is left empty in "Sotto scorta", not filled with 0. CmdInsTabacchi_Click
            // tells the two apart and marks a row from an empty cell as one whose quantity is
            // still to be given.
            it.setSubItems(3, sold ? plain(proposal) : QString());
            it.setSubItems(4, plain(p.Minimo));
            it.setSubItems(5, plain(quantitySold));
            it.setSubItems(6, amountText(p.Costo, true));
            it.setSubItems(7, p.BarCode);
        }
    });
    LstTabacchi->refresh();
}

void GestioneOrdini::CaricaGeneri(int page) {
    guard(QStringLiteral("CaricaGeneri"), [&] {
        // The keys are hidden first and then shown one by one, so a last page with two departments
        // leaves four of the six hidden. CmdAvanti_Click counts the keys that are not hidden to
        // learn whether the page is full.
        for (QPushButton* b : cmdGenere) b->hide();
        const auto& deps = RepartiRam();
        QStringList names;
        // Departments are taken from index 0, unlike suppliers and customers, which start at 1.
        // The last record is left out here as well.
        for (size_t i = 0; i + 1 < deps.size(); ++i) names << deps[i].Descrizione;
        const supplierorders::DepartmentPage p = supplierorders::departmentPage(names, page);
        departmentCount_ = p.count;
        for (size_t k = 0; k < p.shown.size(); ++k) {
            // p.shown holds positions in the department table, k the place of the key. The page
            // must not list more departments than there are keys, as cmdGenere[k] is not checked.
            const RecordRepartoRam& d = deps[static_cast<size_t>(p.shown[k])];
            QPushButton* b = cmdGenere[k];
            const QString icon = d.Icon.isEmpty() ? QString() : platform::localPath(station().programFolder + QStringLiteral("\\Icone\\") + d.Icon);
            // A department without an icon, or whose file is not found, gets an empty icon.
            // Without it the key would keep the icon of the department it showed on the page
            // before.
            b->setIcon(!icon.isEmpty() && QFileInfo::exists(icon) ? QIcon(icon) : QIcon());
            b->setText(d.Descrizione);
            b->show();
        }
    });
}

// The key's caption is the filter itself, so it has to stay the department's name exactly as the
// products carry it, untranslated and not shortened.
void GestioneOrdini::cmdGenere_Click(int index) {
    guard(QStringLiteral("cmdGenere_Click"), [&] { CaricaMagazzino(QString(), cmdGenere[static_cast<size_t>(index)]->text()); });
}

void GestioneOrdini::CmdAvanti_Click() {
    int shown = 0;
    // isHidden tells whether the key itself was hidden. isVisible would also be false for a key on
    // a tab that is not in front, and the count would come out wrong.
    for (QPushButton* b : cmdGenere) shown += b->isHidden() ? 0 : 1;
    // A page that is not full is the last one, so there is nothing to go forward to.
    if (shown < supplierorders::kDepartmentsPerPage) return;
    genrePage_ = supplierorders::nextDepartmentPage(genrePage_, shown, departmentCount_);
    CaricaGeneri(genrePage_);
}

void GestioneOrdini::CmdIndietro_Click() {
    genrePage_ = supplierorders::previousDepartmentPage(genrePage_);
    CaricaGeneri(genrePage_);
}

// Fills the product list for one supplier, one department, both or neither. An empty or blank
// argument sets no limit, so two empty strings list the whole stock, as ListaTabelle_Click asks
// after a new product. The supplier has to match exactly; the department is compared without
// regard to capitals.
void GestioneOrdini::CaricaMagazzino(const QString& supplier, const QString& department) {
    ListModel& m = ListProdotti->model();
    endQuickSearch(m, TextCerca[0]);
    loadList(QStringLiteral("CaricaMagazzino"), m, [&] {
        const ProductTable& t = ProdottiRam();
        const QString sup = supplier.trimmed(), dep = department.trimmed();
        for (int i = 1; i < t.ubound(); ++i) {
            const RecordProdottoRam& p = t[i];
            if (!sup.isEmpty() && supplier != p.Fornitore) continue;
            // Products without a department, and those with an IdMagazzino above 0, are not
            // offered for ordering.
            if (p.CodReparto < 1 || p.IdMagazzino > 0) continue;
            if (!dep.isEmpty() && department.compare(p.NomeReparto, Qt::CaseInsensitive) != 0) continue;
            ListItem& it = m.add(plain(p.Prezzo1.toDouble()));
            it.setSubItems(1, p.Descrizione);
            it.setSubItems(2, plain(p.Quantita));
            it.setSubItems(3, p.UnitaMisura);
            it.setSubItems(4, p.CodProdottoFornitore);
            it.setSubItems(5, p.BarCode);
            it.setSubItems(6, p.Fornitore);
            it.setSubItems(7, QString::number(p.CodFornitore));
            it.setSubItems(8, plain(p.Costo.toDouble()));
            // The gross cost is worked out here from cost and rate: a cost of 10.00 with a rate of
            // 22 shows 12.20.
            it.setSubItems(9, plain((p.Costo * (1 + p.AliquotaIva / 100)).toDouble()));
            it.setSubItems(10, p.Genere);
            if (supplierorders::redMarked(p.Descrizione)) supplierorders::paintRowRed(it, 9);
        }
    });
    // The list has new lines with no ticks, so the tick watcher starts again from this state and
    // does not compare them with the lines of before.
    ticks_.reset(m);
    ListProdotti->refresh();
}

// Draws ListOrdine anew from rows, so line p of the list is rows[p - 1]. The row-editing frame
// finds its row by that rule, which is why this list, unlike the products and the saved orders, is
// not given sorting on its headers.
void GestioneOrdini::showRows() {
    ListModel& m = ListOrdine->model();
    std::vector<ListItem> items;
    for (const OrderRow& r : rows) {
        ListItem it;
        const QStringList cells = supplierorders::rowCells(r);
        it.Text = cells[0];
        for (int k = 1; k < cells.size(); ++k) it.setSubItems(k, cells[k]);
        items.push_back(std::move(it));
    }
    m.setItems(std::move(items));
    ListOrdine->refresh();
}

// To be called after each change to rows: it redraws the list and then works out the totals from
// the rows themselves, not from the text in the cells.
void GestioneOrdini::CalcolaTotaleOrdine() {
    guard(QStringLiteral("CalcolaTotaleOrdine"), [&] {
        showRows();
        const supplierorders::OrderTotals t = supplierorders::orderTotals(rows);
        LblTotaleNetto->setText(amountText(t.net, false));
        LblTotOrdine->setText(amountText(t.gross, false));
        const std::pair<QLabel*, QString> labels[] = {{LblTotalePz, supplierorders::piecesCaption(t.pieces)},
                                                      {LblTotaleKg, supplierorders::kilogramsCaption(t.kilograms)},
                                                      {LblTotaleLt, supplierorders::litresCaption(t.litres)}};
        for (const auto& [l, text] : labels) {
            // An empty caption means there is nothing to show for that unit, so its label is
            // hidden; an order in pieces alone shows neither kilograms nor litres.
            if (!text.isEmpty()) l->setText(text);
            l->setVisible(!text.isEmpty());
        }
    });
}

// Turns the text in the customer box into a customer code. Index 0 means not found, since real
// customers start at 1. On failure the code becomes "0", so no earlier customer's code is left
// behind, and CmdSalvaOrdine_Click refuses to save.
void GestioneOrdini::CheckCliente() {
    QString text = CmbClienti->currentText();
    int idx = CercaNomeClienteRam(text, QString(), QString());
    if (idx == 0) {
        QString none;
        // The typed text did not match as the first search term, so the same text is tried as the
        // second, with the first left empty.
        idx = CercaNomeClienteRam(none, CmbClienti->currentText(), QString());
    }
    if (idx == 0) {
        NewMsgBox(QStringLiteral("Cliente non identificato!"), 0);
        TxtCodCliente->setText(QStringLiteral("0"));
        return;
    }
    TxtCodCliente->setText(QString::number(ClientiRam()[static_cast<size_t>(idx)].CodiceCliente));
    LblListaGenerica->setText(Traduci(QStringLiteral("Lista ordini salvati")));
    ListClientiAgenti->hide();
}

void GestioneOrdini::ListProdotti_Click() {
    const int sel = ListProdotti->model().selectedIndex();
    if (sel == 0) return;
    guard(QStringLiteral("ListProdotti_DblClick"), [&] {
        // Positions count from 1 and 0 means no choice. The position has to be stored before
        // CaricaFrameQuantita, which reads the product through it, as do CmdConfermaQta_Click and
        // cmdAnnulla_Click later.
        IndiceProdottoScelto = sel;
        CkAppunti->setEnabled(ModoOrdine == QLatin1String("NEW"));
        CkAppunti->setChecked(false);
        BloccaElementi();
        FrQtaColli->show();
        FrQtaColli->raise();
        const ListItem& it = ListProdotti->model().item(sel);
        LblDescrizione->setText(it.SubItems(1) + QStringLiteral("   ") + Traduci(QStringLiteral("Giacenza")) + QStringLiteral(": ") + it.SubItems(2));
        LblClienteAgente->hide();
        CaricaFrameQuantita();
        if (stationSettings().UsoColli) TxtColliManuale->setFocus();
        else TxtQtaOrdine->setFocus();
        // The product list stays behind the frame on a tab. With the tabs disabled, no other
        // product can be chosen and no department loaded, so the stored position keeps pointing to
        // the same product.
        SSTab1->setEnabled(false);
    });
}

// A tick opens the quantity frame, loaded, for a product not yet in the order; taking the tick
// away takes one of its rows out of the order.
void GestioneOrdini::ListProdotti_ItemCheck() {
    guard(QStringLiteral("ListProdotti_ItemCheck"), [&] {
        ListModel& m = ListProdotti->model();
        int open = 0;
        bool removed = false;
        for (int k = 1; k <= m.count(); ++k) {
            const ListItem& it = m.item(k);
            // Ticks and rows are matched by barcode, because a product's place in the list changes
            // with each reload and sort. The search starts afresh for each product, so the erase
            // below leaves no stale iterator in use.
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const OrderRow& r) { return r.barcode == it.SubItems(5); });
            // When several ticked products have no row yet, the last of them in the list is the
            // one opened.
            if (it.Checked && found == rows.end()) open = k;
            if (!it.Checked && found != rows.end()) {
                rows.erase(found);
                removed = true;
            }
        }
        // The totals are brought up to date here, before the way out below, since taking a tick
        // away usually opens no frame.
        if (removed) CalcolaTotaleOrdine();
        if (open == 0) return;
        IndiceProdottoScelto = open;
        const ListItem& it = m.item(open);
        BloccaElementi();
        FrQtaColli->show();
        FrQtaColli->raise();
        LblDescrizione->setText(it.SubItems(1) + QStringLiteral("  Giac.: ") + it.SubItems(2));
        CaricaFrameQuantita();
        SSTab1->setEnabled(false);
    });
}

void GestioneOrdini::CaricaFrameQuantita() {
    guard(QStringLiteral("CaricaFrameQuantità"), [&] {
        // Needs IndiceProdottoScelto to point to a line of the product list, which both callers
        // see to.
        const ListItem& it = ListProdotti->model().item(IndiceProdottoScelto);
        FornitoreProdotto = it.SubItems(6);
        const int idx = cercacampoprodotti(it.SubItems(5), 0);
        const RecordProdottoRam p = ProdottiRam()[idx];
        // Each field filled below would otherwise start its change handler and calculate with some
        // fields still from the last product. The flag holds the handlers back, and one call to
        // TxtQtaOrdine_Change at the end works out the totals.
        computing_ = true;
        TxtCodBar->setText(p.BarCode);
        CmbFornitoreProdotto->setCurrentText(CaricaListaMultiFornitore(LstMultiFornitore->model(), p.BarCode));
        LstMultiFornitore->refresh();
        TxtGiacenzaMag->setText(plain(p.Quantita));
        OptNettoLordo_Click();
        TxtQtaOrdine->setText(QStringLiteral("1"));
        const ListModel& sup = LstMultiFornitore->model();
        // The price comes from the first line of the supplier list when the product has one,
        // otherwise from the cost on its card.
        const QString price = sup.count() > 0 ? sup.item(1).SubItems(2) : amountText(p.Costo, true);
        TxtIva->setCurrentText(plain(p.AliquotaIva));
        TxtPrezzo->setText(price);
        LblDesTipo->setText(p.UnitaMisura);
        TxtNoteProdotto->clear();
        // The price is taken as a net cost here, whichever box is open for typing, and the gross
        // box is filled from it.
        const supplierorders::UnitCosts c =
            supplierorders::unitCosts(amountFromText(price), supplierorders::vatRateValue(TxtIva->currentText()), true);
        TxtCostoLordo->setText(amountText(c.gross, true));
        computing_ = false;
        TxtQtaOrdine_Change();
    });
}

namespace {
// A row's net and gross totals as the frame shows them and its confirmation stores them: with
// the net cost typed the gross comes from the net total (never from the gross unit cost cut to
// the cent), with the gross cost typed from that cost.
struct RowTotals {
    platform::Currency net, gross;
};
// With the net cost typed, 100 pieces at 0.10 and a rate of 22 give 10.00 net and 12.20 gross.
// Starting from the gross unit cost cut to the cent, 0.12, the same row would come to 12.00.
RowTotals rowTotals(double quantity, const supplierorders::UnitCosts& c, double rate, bool typedIsNet) {
    const platform::Currency net = supplierorders::lineAmount(quantity, c.net);
    return {net, typedIsNet ? supplierorders::lineGross(net, rate) : supplierorders::lineAmount(quantity, c.gross)};
}
}  // namespace

void GestioneOrdini::OptNettoLordo_Click() {
    // The box open for typing has the same background colour as the quantity, the derived one is
    // grey. Just one is enabled, so it is always clear which cost the other is worked out from.
    const bool net = OptNettoLordo[0]->isChecked();
    TxtPrezzo->setEnabled(net);
    TxtCostoLordo->setEnabled(!net);
    setBackColor(TxtPrezzo, net ? RGB(255, 255, 192) : RGB(224, 224, 224));
    setBackColor(TxtCostoLordo, net ? RGB(224, 224, 224) : RGB(255, 255, 192));
}

// The typed cost, the quantity and the rate give both unit costs and the row's two amounts.
void GestioneOrdini::TxtPrezzo_Change() {
    // The text was set by code that does its own calculation afterwards. Without this way out the
    // two cost boxes would go on rewriting each other.
    if (computing_) return;
    guard(QStringLiteral("TxtPrezzo_Change"), [&] {
        // With the gross cost open for typing, nothing is derived from the net box; only the state
        // of the two boxes is put right.
        if (!OptNettoLordo[0]->isChecked()) return OptNettoLordo_Click();
        const double rate = supplierorders::vatRateValue(TxtIva->currentText());
        const supplierorders::UnitCosts c = supplierorders::unitCosts(amountFromText(TxtPrezzo->text()), rate, true);
        computing_ = true;
        TxtCostoLordo->setText(amountText(c.gross, true));
        // The flag has to be lowered before the totals are worked out, as TxtQtaOrdine_Change also
        // returns at once while it is raised. Net 10.00 at a rate of 22 puts 12.20 in the gross
        // box, and a quantity of 3 then shows 30.00 and 36.60.
        computing_ = false;
        TxtQtaOrdine_Change();
    });
}

void GestioneOrdini::TxtCostoLordo_Change() {
    if (computing_) return;
    guard(QStringLiteral("TxtCostoLordo_Change"), [&] {
        // The counterpart of TxtPrezzo_Change: here the gross cost is the one typed, so 12.20 at a
        // rate of 22 puts 10.00 in the net box.
        if (OptNettoLordo[0]->isChecked()) return OptNettoLordo_Click();
        const double rate = supplierorders::vatRateValue(TxtIva->currentText());
        const supplierorders::UnitCosts c = supplierorders::unitCosts(amountFromText(TxtCostoLordo->text()), rate, false);
        computing_ = true;
        TxtPrezzo->setText(amountText(c.net, true));
        computing_ = false;
        TxtQtaOrdine_Change();
    });
}

// The last step of each recalculation in the frame. It writes labels only, so it starts no further
// handler. Unit costs are taken from the box open for typing, and a quantity that is no number
// gives totals of 0 while the operator is still typing.
void GestioneOrdini::TxtQtaOrdine_Change() {
    if (computing_) return;
    guard(QStringLiteral("TxtQtaOrdine_Change"), [&] {
        const double q = typedQuantity(TxtQtaOrdine->text());
        const double rate = supplierorders::vatRateValue(TxtIva->currentText());
        const bool net = OptNettoLordo[0]->isChecked();
        const supplierorders::UnitCosts c =
            supplierorders::unitCosts(amountFromText(net ? TxtPrezzo->text() : TxtCostoLordo->text()), rate, net);
        const RowTotals t = rowTotals(q, c, rate, net);
        LblTotNetto->setText(amountText(t.net, true));
        LblTotLordo->setText(amountText(t.gross, true));
    });
}

void GestioneOrdini::TxtColliManuale_Change() {
    guard(QStringLiteral("TxtColliManuale_Change"), [&] {
        const QString packs = TxtColliManuale->text();
        // Packages are whole. Both marks are refused, whichever one the site uses, because the
        // keypad offers both.
        if (packs.contains(QLatin1Char(',')) || packs.contains(QLatin1Char('.'))) {
            NewMsgBox(QStringLiteral("Non sono ammessi numeri frazionari"), 0);
            return;
        }
        // The quantity is rewritten with the site's own mark. When that changes the text,
        // TxtQtaOrdine_Change runs before the lines below.
        TxtQtaOrdine->setText(supplierorders::withSiteDecimalMark(TxtQtaOrdine->text()));
        const double n = numeric(packs) ? FormattaNumero(packs, false) : 0;
        const double q = typedQuantity(TxtQtaOrdine->text());
        LblTotNetto->setText(plain(n * q));
    });
}

void GestioneOrdini::LstMultiFornitore_Click() {
    const int sel = LstMultiFornitore->model().selectedIndex();
    if (sel == 0) return;
    guard(QStringLiteral("LstMultiFornitore_Click"), [&] {
        const ListItem& it = LstMultiFornitore->model().item(sel);
        // Setting the price starts TxtPrezzo_Change, which brings the gross cost and the totals in
        // line when the net cost is the one open for typing.
        TxtPrezzo->setText(it.SubItems(2));
        CmbFornitoreProdotto->setCurrentText(it.SubItems(1));
    });
}

void GestioneOrdini::CmdVediProdotto_Click() {
    guard(QStringLiteral("CmdVediProdotto_Click"), [&] {
        InsModProdotti(TxtCodBar->text(), QStringLiteral("Carico"));
        // The product is looked up again after its card has been shown, since its rate may have
        // been changed there. A new rate in the box recalculates the amounts.
        const int idx = cercacampoprodotti(TxtCodBar->text(), 0);
        TxtIva->setCurrentText(plain(ProdottiRam()[idx].AliquotaIva));
    });
}

void GestioneOrdini::CmbFornitore_Click() {
    TxtCodFornitoreOrdine->setText(QString::number(CercaNomeFornitore(CmbFornitore->currentText())));
}

// Turns the frame into a row of the order. Quantity and costs are checked before anything changes,
// and a refused value leaves the frame open with the focus in a field.
void GestioneOrdini::CmdConfermaQta_Click() {
    const QString proc = QStringLiteral("CmdConfermaQta_Click");
    if (!quantityTyped(TxtQtaOrdine->text())) {
        NewMsgBox(QStringLiteral("Quantità inserita non valida!"), 0, QStringLiteral("MESSAGGIO DI ERRORE"));
        TxtQtaOrdine->setFocus();
        return;
    }
    // Both costs have to be numbers, the derived one as well as the typed one.
    if (!numeric(TxtPrezzo->text()) || !numeric(TxtCostoLordo->text())) {
        NewMsgBox(QStringLiteral("Prezzo inserito non valido!"), 0, QStringLiteral("MESSAGGIO DI ERRORE"));
        TxtPrezzo->setFocus();
        return;
    }
    guard(proc, [&] {
        // From now on there is work that could be lost, so clearing the order, printing and
        // closing the window ask first.
        OrdineModificato = true;
        TxtColliManuale->setText(QStringLiteral("1"));
        const ListItem& it = ListProdotti->model().item(IndiceProdottoScelto);
        const bool net = OptNettoLordo[0]->isChecked();
        const double rate = supplierorders::vatRateValue(TxtIva->currentText());
        // The same calculation as in TxtQtaOrdine_Change, so the row stores the amounts the
        // operator has just seen. A change to one has to be made in the other.
        const supplierorders::UnitCosts c =
            supplierorders::unitCosts(amountFromText(net ? TxtPrezzo->text() : TxtCostoLordo->text()), rate, net);
        OrderRow r;
        r.description = it.SubItems(1);
        r.unit = it.SubItems(3);
        r.state = parolaChiave(CkMagazzino->isChecked() ? kFromStock : kInOrder);
        // The row keeps two suppliers: the product's usual one from the list, and below it the one
        // chosen in the frame, from whom this order is made. They differ when the operator picks
        // another supplier.
        r.usualSupplierCode = QString::number(CercaNomeFornitore(it.SubItems(6)));
        r.barcode = it.SubItems(5);
        r.supplier = CmbFornitoreProdotto->currentText();
        r.orderSupplierCode = CercaNomeFornitore(r.supplier);
        r.vatRate = TxtIva->currentText();
        r.quantity = typedQuantity(TxtQtaOrdine->text());
        r.netUnitCost = c.net;
        const RowTotals t = rowTotals(r.quantity, c, rate, net);
        r.netTotal = t.net;
        r.grossTotal = t.gross;
        r.note = TxtNoteProdotto->text();
        // The customer is stored with the row as it stands at this moment; rows already in the
        // order are not touched when another customer is chosen later.
        r.customerCode = TxtCodCliente->text().toInt();
        r.customerName = shownCustomerName(CercaCodCliente(r.customerCode));
        r.serial = TxtMatricola->text();
        rows.push_back(r);
    });
    // Outside the guard, so the frame closes and the window is unlocked even when the row could
    // not be built.
    FrQtaColli->hide();
    CalcolaTotaleOrdine();
    SSTab1->setEnabled(true);
    SbloccaElementi();
}

void GestioneOrdini::cmdAnnulla_Click() {
    FrQtaColli->hide();
    guard(QStringLiteral("cmdAnnulla_Click"), [&] {
        ListModel& m = ListProdotti->model();
        if (IndiceProdottoScelto >= 1 && IndiceProdottoScelto <= m.count()) {
            // The tick goes away with the frame. A ticked product without a row would be taken by
            // the next ListProdotti_ItemCheck for one still waiting for its quantity, and the
            // frame would open again. The range is checked first because the stored position may
            // not fit the list.
            m.item(IndiceProdottoScelto).Checked = false;
            m.changed();
        }
    });
    SbloccaElementi();
    SSTab1->setEnabled(true);
}

// Prepares the heading of a new order and shows its frame. The number is a proposal for the
// operator to read: SalvaOrdine passes 0 for a new order, not this number.
void GestioneOrdini::CmdNuovoOrdine_Click() {
    guard(QStringLiteral("CmdNuovoOrdine_Click"), [&] {
        const qint32 n = supplierorders::proposedOrderNumber();
        const QDate today = platform::now().date();
        TxtIdOrdine->setText(QString::number(n));
        TxtNomeOrdine->setText(supplierorders::proposedOrderName(CmbClienti->currentText(), n, today));
        DataInvio->setDate(today);
        // Delivery is proposed two days after sending: an order sent on the 10th is due on the
        // 12th. The operator can change both dates.
        DataConsegna->setDate(today.addDays(2));
        LblGgInvio->setText(DataInLettere(today));
        LblGgConsegna->setText(DataInLettere(today.addDays(2)));
        setTwipsGeometry(FrSalvaOrdine, 2520, 1800, 8655, 3615);
        FrSalvaOrdine->show();
        FrSalvaOrdine->raise();
        CmbFornitore->setCurrentIndex(0);
        TxtCodFornitoreOrdine->setText(QStringLiteral("0"));
        IdAgenteOrdine.reset();
    });
}

void GestioneOrdini::CmdConfOrdine_Click() {
    FrSalvaOrdine->hide();
    const QString customer = CmbClienti->currentText();
    // An order cannot begin without a customer. The frame has already been hidden, so the operator
    // chooses the customer and starts again from the new-order key.
    if (customer.isEmpty() || customer.contains(QLatin1String("Seleziona Cliente"))) {
        NewMsgBox(QStringLiteral("Inserire il nome Cliente.    Salvataggio interrotto"), 16, QStringLiteral("Salvataggio comanda"));
        return;
    }
    guard(QStringLiteral("CmdConfOrdine_Click"), [&] {
        LblProdottiOrdine->setText(TxtNomeOrdine->text());
        paintOrderButtons(true);
        OrdineModificato = false;
        CalcolaTotaleOrdine();
        // While an order is being taken, a click on a saved one would replace its rows. The list
        // is enabled again when the order is saved or cleared.
        ListOrdiniSalvati->setEnabled(false);
        ListProdotti->setEnabled(true);
        LstTabacchi->setEnabled(true);
        CmdInsTabacchi->setEnabled(true);
        SSTab1->setCurrentIndex(0);
    });
}

void GestioneOrdini::CmdannullaOrdine_Click() {
    FrSalvaOrdine->hide();
    TxtIdOrdine->setText(QStringLiteral("0"));
    SbloccaElementi();
}

// Checks in turn that there are rows, that the customer is known and that the writing succeeded;
// each failure leaves the rows as they are. The order area is reset only after a successful save.
void GestioneOrdini::CmdSalvaOrdine_Click() {
    if (rows.empty()) {
        NewMsgBox(QStringLiteral("Operazione Non Eseguita correttamente!"), 16, QStringLiteral("Gestione ordini"));
        return;
    }
    // Looked up again because a name may have been typed without Enter, in which case
    // TxtCodCliente still holds the code of the one before.
    CheckCliente();
    if (TxtCodCliente->text() == QLatin1String("0")) {
        NewMsgBox(QStringLiteral("Inserire il nome Cliente.    Salvataggio interrotto"), 16, QStringLiteral("Gestione ordini"));
        CmbClienti->setFocus();
        return;
    }
    if (!SalvaOrdine()) return;
    guard(QStringLiteral("CmdSalvaOrdine_Click"), [&] {
        TxtIdOrdine->setText(QStringLiteral("0"));
        rows.clear();
        LblProdottiOrdine->setText(Traduci(QStringLiteral("Lista dei prodotti in ordine")));
        paintOrderButtons(false);
        CalcolaTotaleOrdine();
        if (!pauseOpen(3000)) return;  // closed during the pause: nothing more to show
        CaricaOrdini();
        ListOrdiniSalvati->setEnabled(true);
        // With no order open there is nothing to add products to. The list is enabled again by
        // CmdConfOrdine_Click for a new order or by opening a saved one.
        ListProdotti->setEnabled(false);
        SSTab1->setCurrentIndex(1);
    });
}

// Writes the order in one unit; false (rows kept, nothing written) when the customer is not in
// the register or the writing failed.
bool GestioneOrdini::SalvaOrdine() {
    const QString proc = QStringLiteral("SalvaOrdine");
    std::optional<qint32> customer;
    // Two outcomes are kept apart: a failed search returns here, while a search that worked and
    // found nobody leaves customer empty and brings the message below.
    if (!guard(proc, [&] { customer = supplierorders::customerByCompanyName(storedCustomerName(CmbClienti->currentText())); })) return false;
    if (!customer) {
        NewMsgBox(QStringLiteral("Il cliente non Selezionato o non trovato in archivio"), 0);
        return false;
    }
    supplierorders::OrderHeader h;
    // 0 stands for an order not yet in the archive. With order 57 opened for changes, 57 is passed
    // and that order is rewritten.
    h.number = ModoOrdine == QLatin1String("MOD") ? openedNumber : 0;
    h.name = TxtNomeOrdine->text();
    h.sendDate = DataInvio->date();
    h.deliveryDate = DataConsegna->date();
    h.note = TxtNote->text();
    // The search above only makes sure the customer exists. The code comes from TxtCodCliente,
    // which CmdSalvaOrdine_Click has just had CheckCliente fill.
    h.customerCode = TxtCodCliente->text().toInt();
    h.supplierCode = TxtCodFornitoreOrdine->text().toInt();
    h.agent = IdAgenteOrdine;
    try {
        supplierorders::saveOrder(h, rows);
    } catch (...) {
        // The error is read first, while the exception is still being handled, and then used for
        // both the log and the message.
        const AppError e = currentError();
        TracciaErrore(e, kName, proc);
        NewMsgBox(translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + e.description,
                  16, QStringLiteral("Gestione ordini"));
        return false;
    }
    NewMsgBox(QStringLiteral("Ordine Salvato correttamente!"), 0);
    // The rows are given up only here, after the writing has succeeded. After a failure they are
    // still there for another attempt.
    rows.clear();
    showRows();
    startState();
    return true;
}

// The order area back to a new order: mode, caption, number, supplier and agent of the order.
void GestioneOrdini::startState() {
    ModoOrdine = QStringLiteral("NEW");
    // The mode and the opened number are reset together: a number left from an earlier order must
    // not reach the next save. The rows, the skin keys and the customer's name are left to the
    // callers.
    openedNumber = 0;
    setCaption(caption40(Traduci(QStringLiteral("ORDINE NUOVO"))));
    CmbClienti->setEnabled(true);
    OrdineModificato = false;
    TxtIdOrdine->setText(QStringLiteral("0"));
    ListClientiAgenti->hide();
    CmbFornitore->setCurrentIndex(0);
    TxtCodFornitoreOrdine->setText(QStringLiteral("0"));
    IdAgenteOrdine.reset();
}

void GestioneOrdini::CmdPulisciLista_Click() {
    // Asked only when something was added since the last save, opening or clearing. The answer "2"
    // leaves the order as it is.
    if (OrdineModificato &&
        NewMsgBox(QStringLiteral("Attenzione! Stai prendendo un ordine, vuoi cancellarlo?"), 273, QStringLiteral("Inserimento / Mofica ordini")) ==
            QLatin1String("2"))
        return;
    guard(QStringLiteral("CmdPulisciLista"), [&] {
        rows.clear();
        CalcolaTotaleOrdine();
        startState();
        // A cleared order starts with the company's own name as the customer. Setting the box by
        // code emits no activated signal, so the customer code is written separately below.
        NomeCliente = companyData().NomeTitolare;
        CmbClienti->setCurrentText(NomeCliente);
        TxtCodCliente->setText(QString::number(CercaNomeCliente(NomeCliente)));
        LblProdottiOrdine->setText(Traduci(QStringLiteral("Lista dei prodotti in ordine")));
        paintOrderButtons(false);
        ListOrdiniSalvati->setEnabled(true);
    });
}

// Opens a saved order for changes: heading, rows, customer and agent are loaded, and the window
// goes to mode "MOD", in which SalvaOrdine rewrites this order. The rows of before are dropped
// first.
void GestioneOrdini::ListOrdiniSalvati_Click() {
    const int sel = ListOrdiniSalvati->model().selectedIndex();
    if (sel == 0) return;
    const QString proc = QStringLiteral("file lista ord");
    guard(proc, [&] {
        rows.clear();
        const ListItem& it = ListOrdiniSalvati->model().item(sel);
        const qint32 number = it.Text.toInt();
        TxtIdOrdine->setText(it.Text);
        TxtNomeOrdine->setText(it.SubItems(2));
        TxtNote->setText(it.SubItems(7));
        NomeCliente = it.SubItems(1);
        TxtCodCliente->setText(it.SubItems(8));
        CmbClienti->setCurrentText(NomeCliente);
        // The dates are read from the archive because the list shows them only as text. If the
        // order cannot be found there, the two date fields keep what they had.
        if (const auto o = supplierorders::savedOrder(number)) {
            DataInvio->setDate(o->sendDate.date());
            DataConsegna->setDate(o->deliveryDate.date());
        }
        rows = supplierorders::orderRows(number);
        for (OrderRow& r : rows) {
            // Descriptions are taken from the product table by barcode, so a product renamed since
            // the order was saved appears under its present name. The supplier is looked up by its
            // code only where the row has no name.
            r.description = ProdottiRam()[cercacampoprodotti(r.barcode, 0)].Descrizione;
            if (r.supplier.isEmpty()) r.supplier = CercaCodFornitore(r.orderSupplierCode);
            r.customerName = shownCustomerName(CercaCodCliente(r.customerCode));
        }
        CalcolaTotaleOrdine();
        ModoOrdine = QStringLiteral("MOD");
        // Has to go with the mode set above: SalvaOrdine uses the number only in "MOD", and
        // without it the opened order would not be the one rewritten.
        openedNumber = number;
        OrdineModificato = false;
        setCaption(caption40(Traduci(QStringLiteral("MODIFICA ORDINE NUMERO")) + QStringLiteral(": ") + it.Text));
        IdAgenteOrdine = supplierorders::customerAgent(storedCustomerName(CmbClienti->currentText()));
        ListClientiAgenti->hide();
        LblProdottiOrdine->setText(TxtNomeOrdine->text());
        paintOrderButtons(true);
        SbloccaElementi();
        ListProdotti->setEnabled(true);
    });
}

void GestioneOrdini::ListOrdiniSalvati_DblClick() {
    const int sel = ListOrdiniSalvati->model().selectedIndex();
    if (sel == 0) return;
    // Copied out of the list before the questions and the deletion, as the list is filled again
    // afterwards.
    const QString number = ListOrdiniSalvati->model().item(sel).Text;
    const QString title = QStringLiteral("Eliminazione ordine");
    if (NewMsgBox(Traduci(QStringLiteral("Vuoi eliminare l'ordine:")) + number, 257, title) == QLatin1String("2")) return;
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 257, title) == QLatin1String("2")) return;
    // A deletion that fails is logged and asked about: again, leave, or go on with the lists.
    if (!askingStep(kName, QStringLiteral("ListOrdiniSalvati_DblClick"), [&] { supplierorders::deleteOrder(number.toInt()); })) return;
    showFlashNotice(QStringLiteral("Operazione effettuata"));
    // The deleted order may be the one just opened in the order area. Clearing that area after the
    // reload keeps its rows from being saved again under a number that is gone.
    CaricaOrdini();
    CmdPulisciLista_Click();
}

void GestioneOrdini::CmdStoricizza_Click() {
    // Proposes the day before yesterday: on the 10th the field shows the 8th. Nothing is archived
    // until the frame is confirmed.
    const QDate d = platform::now().date().addDays(-2);
    DataEliminazione->setDate(d);
    LblGgSetEli->setText(DataInLettere(d));
    FrEliminazioneOrdini->show();
    FrEliminazioneOrdini->raise();
}

void GestioneOrdini::CmdEliOrdData_Click() {
    const std::optional<qint32> n =
        supplierorders::archiveNumber(TxtNumOrdineCliente, FrEliminazioneOrdini, QStringLiteral("Attenzione! Sei sicuro di voler STORICIZZARE gli ordini per data?"));
    // No number comes back when the operator gives up or the entry is not accepted, and then
    // nothing is archived.
    if (!n) return;
    StoricizzaOrdineCliente(*n);
    CaricaOrdini();
    // The order area may still show the order just archived, so it is emptied along with the new
    // list.
    CmdPulisciLista_Click();
}

void GestioneOrdini::CmdOrdiniMag_Click() {
    if (!supplierorders::askedArchiveWipe(name())) return;
    CmdPulisciLista_Click();
    CaricaOrdini();
}

void GestioneOrdini::ListOrdine_DblClick() {
    if (rows.empty()) return;
    const int sel = ListOrdine->model().selectedIndex();
    if (sel == 0) return;
    const OrderRow& r = rows[static_cast<size_t>(sel - 1)];
    TxtIdLst->setText(QString::number(sel));
    // A row whose quantity is still to be given shows an empty field and not a 0, so the operator
    // sees that it is missing.
    TxtQtaModifica->setText(r.quantityToGive ? QString() : plain(r.quantity));
    TxtPrezzoNetto->setText(amountText(r.netUnitCost, true));
    TxtNoteModifica->setText(r.note);
    if (CmbIvaM->findText(r.vatRate) < 0) CmbIvaM->addItem(r.vatRate);  // a rate the table lacks stays the row's
    CmbIvaM->setCurrentIndex(CmbIvaM->findText(r.vatRate));
    FrModifica->setTitle(r.description);
    setTwipsGeometry(FrModifica, 5760, 1440, 6735, 2535);
    FrModifica->show();
    FrModifica->raise();
    TxtQtaModifica->setFocus();
    TxtQtaModifica->selectAll();
}

// Writes the frame into the row it was opened for.
void GestioneOrdini::CmdConfModifica_Click() {
    if (rows.empty()) return;
    const int pos = TxtIdLst->text().toInt();
    // The position is checked again because rows may have changed while the frame was open. Text
    // that is no number becomes 0 and is refused here too.
    if (pos < 1 || pos > static_cast<int>(rows.size())) return;
    FrModifica->hide();
    guard(QStringLiteral("CmdConfModifica_Click"), [&] {
        OrderRow& r = rows[static_cast<size_t>(pos - 1)];
        r.quantity = typedQuantity(TxtQtaModifica->text());
        // Confirming the frame counts as giving the quantity, so a tobacco row added without one
        // stops being marked as waiting.
        r.quantityToGive = false;
        r.netUnitCost = amountFromText(TxtPrezzoNetto->text());
        r.vatRate = CmbIvaM->currentText();
        r.note = TxtNoteModifica->text();
        // Comes after quantity, cost and rate are set, as the row's totals are worked out again
        // from them.
        supplierorders::recomputeRow(r);
    });
    CalcolaTotaleOrdine();
}

// Takes the row out of the order. A row already stored is deleted from the database first and from
// rows only if that worked, so the list never shows as gone a row that is still stored.
void GestioneOrdini::CmdEliMov_Click() {
    const int pos = TxtIdLst->text().toInt();
    if (pos < 1 || pos > static_cast<int>(rows.size())) return;
    const qint64 key = rows[static_cast<size_t>(pos - 1)].savedRowId;
    // 0 means the row is not in the archive yet; it is then removed without a question, since
    // nothing stored is lost.
    if (key != 0) {
        if (NewMsgBox(QStringLiteral("Attenzione! Ordine già salvato. Vuoi proseguire?"), 4) != QLatin1String("6")) return;
        try {
            supplierorders::deleteOrderRow(key);
        } catch (...) {
            const AppError e = currentError();
            TracciaErrore(e, kName, QStringLiteral("CmdEliMov_Click"));
            NewMsgBox(
                translatePiece(QStringLiteral("Problemi nello svolgere correttamente la funzione! ")) + e.description,
                16, QStringLiteral("MESSAGGIO DI ERRORE"));
            return;  // the stored row stays, and so does its line
        }
    }
    rows.erase(rows.begin() + (pos - 1));
    CalcolaTotaleOrdine();
    FrModifica->hide();
    showFlashNotice(QStringLiteral("Operazione effettuata"));
}

void GestioneOrdini::CmbClienti_Click() {
    TxtCodCliente->setText(QString::number(CercaNomeCliente(CmbClienti->currentText())));
    CheckCliente();
}

void GestioneOrdini::CmdCliente_Click() {
    guard(QStringLiteral("CmdCliente_Click"), [&] {
        // Nothing comes back when the register is closed without a choice, and the customer in the
        // box stays.
        if (const std::optional<QString> picked = customerRegister().pick(CmbClienti->currentText())) CmbClienti->setCurrentText(*picked);
    });
}

// The offer's lines become rows, with their amounts, rate and the order's customer; the order's
// number, mode and customer stay as they were.
void GestioneOrdini::ListOfferteSalvate_Click() {
    const int sel = ListOfferteSalvate->model().selectedIndex();
    if (sel == 0) return;
    guard(QStringLiteral("ListOfferteSalvate_Click"), [&] {
        const qint32 id = ListOfferteSalvate->model().item(sel).Text.toInt();
        rows.clear();
        QSqlQuery q = DbStoricoCassa.query(QStringLiteral("SELECT CodBarreProdotto, Quantità, Note FROM ListaProdottiOfferta "
                                                          "WHERE IdOfferta = ? ORDER BY rowid"),
                                           {id});
        const qint32 customer = TxtCodCliente->text().toInt();
        while (q.next()) {
            // The offer gives barcode, quantity and note. Description, unit, supplier, cost and
            // rate come from the product table, so the row carries today's cost, not the one at
            // the time of the offer.
            const RecordProdottoRam p = ProdottiRam()[cercacampoprodotti(q.value(0).toString(), 0)];
            OrderRow r;
            r.description = p.Descrizione;
            r.quantity = q.value(1).toDouble();
            r.unit = p.UnitaMisura;
            r.barcode = q.value(0).toString();
            r.state = parolaChiave(kInOrder);
            r.supplier = p.Fornitore;
            r.usualSupplierCode = QString::number(p.CodFornitore);
            r.orderSupplierCode = p.CodFornitore;
            r.netUnitCost = p.Costo;
            r.vatRate = plain(p.AliquotaIva);
            r.note = q.value(2).toString();
            r.customerCode = customer;
            r.customerName = shownCustomerName(CercaCodCliente(customer));
            // Needs quantity, cost and rate in the row, so it follows their assignment.
            supplierorders::recomputeRow(r);
            rows.push_back(r);
        }
    });
    // Outside the guard, since the earlier rows are cleared before the query runs: even after a
    // failure the list and the totals show what rows really holds.
    CalcolaTotaleOrdine();
}

void GestioneOrdini::CmdInsTabacchi_Click() {
    guard(QStringLiteral("CmdInsTabacchi_Click"), [&] {
        const ListModel& m = LstTabacchi->model();
        const qint32 customer = TxtCodCliente->text().toInt();
        for (const ListItem& it : m.items()) {
            const RecordProdottoRam p = ProdottiRam()[cercacampoprodotti(it.SubItems(7), 0)];
            OrderRow r;
            r.description = p.Descrizione;
            r.netUnitCost = p.Costo;
            // A proposal of 5 in the list gives a quantity of 5. An empty cell gives 0 together
            // with the mark below, so the row is not mistaken for an order of zero.
            r.quantity = numeric(it.SubItems(3)) ? FormattaNumero(it.SubItems(3), false) : 0;
            r.quantityToGive = !numeric(it.SubItems(3));  // the list's quantity as it stands: none in "Sotto scorta"
            // Tobacco rows carry a rate of 0, so tax adds nothing to their net total. It is set
            // before recomputeRow, which uses it.
            r.vatRate = QStringLiteral("0");
            supplierorders::recomputeRow(r);
            r.state = parolaChiave(kInOrder);
            r.barcode = it.SubItems(7);
            r.usualSupplierCode = CmbFornitore->currentText();
            r.orderSupplierCode = CercaNomeFornitore(CmbFornitore->currentText());
            r.unit = parolaChiave(QStringLiteral("KG"));
            r.customerCode = customer;
            r.customerName = shownCustomerName(CercaCodCliente(customer));
            rows.push_back(r);
        }
    });
    CalcolaTotaleOrdine();
}

void GestioneOrdini::CmdStampa_Click() {
    const QString proc = QStringLiteral("CmdStampa_Click");
    // Printing needs an order opened from the archive: its heading is read back from there further
    // down, and a new order has none yet.
    if (rows.empty() || ModoOrdine == QLatin1String("NEW")) {
        NewMsgBox(QStringLiteral("Nessun ordine selezionato. Stampa interrotta!"), 0);
        return;
    }
    if (OrdineModificato &&
        NewMsgBox(QStringLiteral("Attenzione! Stai prendendo un ordine, vuoi cancellarlo?"), 273, QStringLiteral("Inserimento / Mofica ordini")) ==
            QLatin1String("2"))
        return;
    bool single = true;
    int reference = 0;
    for (const OrderRow& r : rows) {
        QString name = r.supplier;
        const int idx = CercaNomeFornitoreRam(name);
        // The first supplier with an index other than 0 becomes the reference, and the first row
        // that differs ends the search: indexes 4, 4 and 7 stop at the third row. Rows that give 0
        // before a reference is found do not count against a single supplier.
        if (reference == 0) reference = idx;
        else if (idx != reference) {
            single = false;
            break;
        }
    }
    // With several suppliers the operator may still print, and the addressee is then left blank.
    // The answer "7" stops the print.
    if (!single && NewMsgBox(QStringLiteral("Ordine contiene più fornitori, vuoi proseguire?"), 4) == QLatin1String("7")) return;
    std::optional<supplierorders::SavedOrder> header;
    // A failing step asks: Retry runs it again, Ignore goes on with the next, Abort ends the print.
    if (!askingStep(kName, proc, [&] { header = supplierorders::savedOrder(TxtIdOrdine->text().toInt()); })) return;
    if (!header) {
        NewMsgBox(QStringLiteral("L'ordine cliente non è stato Selezionato o non trovato in archivio"), 0);
        return;
    }
    askingStep(kName, proc, [&] {
        const QDateTime now = platform::now();
        // The print array is created anew before it is filled, so no text from an earlier print
        // remains in it. fromPrintArray hands it to the preview at the end, so the filling has to
        // come between the two.
        newPrintArray();
        auto& va = VetStampa();
        // The addressee: the order's supplier, else the one supplier its rows name; blank otherwise.
        if (single) {
            const qint32 code = TxtCodFornitoreOrdine->text().toInt();
            // The supplier in the order's heading goes before the one found in the rows. An index
            // of 0 means no known supplier, and the address lines are not written.
            const int idx = code != 0 ? CercaCodFornitoreRam(code) : reference;
            if (idx > 0) {
                const RecordFornitoreRam& s = VettoreFornitori()[static_cast<size_t>(idx)];
                va[0].Testo[1] = s.Descrizione;
                va[0].Testo[2] = s.Indirizzo;
                va[0].Testo[3] = s.Cap + QLatin1Char(' ') + s.Citta;
                va[0].Testo[4] = s.P_IVA;
            }
        }
        va[0].Testo[5] = Traduci(QStringLiteral("Ordine")) + QStringLiteral(": ") + TxtNomeOrdine->text() + QLatin1Char(' ');
        va[0].Testo[6] = Traduci(QStringLiteral("Stampa")) + QStringLiteral(": ") + DataInLettere(now.date()) + QLatin1Char(' ') +
                         Traduci(QStringLiteral("Ora")) + QStringLiteral(": ") + now.time().toString(QStringLiteral("HH:mm:ss"));
        va[0].Testo[7] = QStringLiteral("*");
        va[1].Testo[17] = QStringLiteral("*");
        const supplierorders::OrderTotals t = supplierorders::orderTotals(rows);
        va[3].Testo[1] = Traduci(QStringLiteral("Totale ordine")) + QStringLiteral(": ") + LblTotOrdine->text();
        va[3].Testo[2] = Traduci(QStringLiteral("Totale imponibile")) + QStringLiteral(": ") + LblTotaleNetto->text();
        // The tax is the difference of the two totals: 122.00 gross and 100.00 net print 22.00.
        // The totals above are copied from the labels, so paper and window show the same text.
        va[3].Testo[3] = Traduci(QStringLiteral("Iva")) + QStringLiteral(": ") + amountText(t.gross - t.net, true);
        for (int k = 1; k <= 3; ++k) va[3].Allineamento[static_cast<size_t>(k)] = 1;
        va[3].Testo[4] = QStringLiteral("*");
        qint16 kind = 1;
        QString name = QStringLiteral("PuchaseOrder");
        // "Attendere!" while the rows go to the preview.
        const PreviewCaller caller{kName,
                                   [this](bool shown) {
                                       CaricamentoInCorso->setVisible(shown);
                                       if (shown) CaricamentoInCorso->raise();
                                   },
                                   [this](int lo, int hi) { ProgressBar1->setRange(lo, hi); }, [this](int v) { ProgressBar1->setValue(v); }};
        CaricaAnteprimaStampa(ListOrdine->model(), 17, kind, name, caller, QString(), QString(), PrintJob::fromPrintArray());
    });
}

void GestioneOrdini::CmdTabelle_Click() {
    guard(QStringLiteral("CmdTabelle_Click"), [&] {
        // The second string of each pair is the key that ListaTabelle_Click compares and passes to
        // openLookupWindow. The caption can be changed freely, the key only together with its
        // users.
        supplierorders::toggleLookupPanel(FrTabelle, ListaTabelle, {{"Ordine Fornitore", "StampaOrdiniFornitori"}, {"Clienti", "ListaClienti"},
                                                               {"Fornitori", "ListaFornitori"},          {"Agenti", "ListaAgenti"},
                                                               {"Nuovo Prodotto", "ListaProdotti"},      {"Offerte", "ListaOfferte"},
                                                               {"Regole di Ordine", "RegoleRiordino"},   {"Materiale da Ordinare", "OrdineMagazzino"}});
    });
}

void GestioneOrdini::ListaTabelle_Click() {
    const int sel = ListaTabelle->model().selectedIndex();
    if (sel == 0) return;
    const QString key = ListaTabelle->model().item(sel).SubItems(1);
    try {
        // The key is passed on first and then compared with the three entries this window deals
        // with itself.
        supplierorders::openLookupWindow(key);
        if (key == QLatin1String("RegoleRiordino")) form<RegoleRiordino>().Show(vbModal);
        if (key == QLatin1String("OrdineMagazzino")) showReport(rptOrdineMagazzino());
        if (key == QLatin1String("ListaProdotti")) {
            InsModProdotti(QString(), QStringLiteral("Ordini"));
            // After a new product has been entered, the products are listed without limits, so it
            // can be found whatever its department.
            CaricaMagazzino(QString(), QString());
        }
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("ListaTabelle_Click"));
    }
    // Reached after an error too, since the error is caught above, so the panel closes in either
    // case.
    FrTabelle->hide();
}

void GestioneOrdini::CmdStampaLista_Click(int index) {
    // The tobacco list has no print here. The table below has entries for 0 to 2 only, so index 3
    // must not get past this line.
    if (index == 3) return;
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        QString first = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::now().date());
        const std::tuple<ListView*, const char*, qint16> lists[] = {
            {ListProdotti, "Stampa Lista Prodotti", 10}, {ListOrdiniSalvati, "Stampa ordini salvati", 9}, {ListOfferteSalvate, "Stampa offerte salvate", 11}};
        const auto& [v, title, n] = lists[index];
        QString second = QString::fromLatin1(title);
        qint32 customer = 0;
        StampaLista(v->model(), first, second, n, 0, 0, 0, QString(), customer);
    });
}

void GestioneOrdini::CmdEsci_Click() {
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        // The widths are stored before the question below, so they are kept even if the operator
        // then decides to stay. The column counts have to match those Form_Load reads.
        supplierorders::storeListWidths({{&ListProdotti->model(), 11},
                                         {&ListOrdine->model(), 17},
                                         {&ListOrdiniSalvati->model(), 9},
                                         {&ListOfferteSalvate->model(), 11},
                                         {&ListaStampaOrdine, 9},
                                         {&LstTabacchi->model(), 8}});
    });
    // The answer "7" keeps the window open with its order. Without changes since the last save or
    // opening, it closes with no question.
    if (OrdineModificato &&
        NewMsgBox(QStringLiteral("Sei sicuro di voler uscire e abbandonare l'ordine?"), 4, QStringLiteral("Uscita")) == QLatin1String("7"))
        return;
    Unload();
}
