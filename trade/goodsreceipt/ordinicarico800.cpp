/*
 * Runs goods receipt on an 800x600 screen: the constructor builds the widgets at fixed pixel
 * positions and Form_Load fills the source lists. Items, supplier orders, customer orders,
 * delivery notes and saved documents all end up as entries of one vector, rows, from which
 * ListOrdineCarico is redrawn. A load follows a fixed course: CmdCaricaOrdine opens the document
 * header, CmdConfermaDoc unlocks the lists, rows are gathered or edited in the entry frame, and
 * the same CmdCaricaOrdine key then saves them. That key's Tag property records whether a load is
 * in progress, and BloccaCarico switches it together with the tabs. Header and entry values live
 * in the widgets, so a hidden frame still holds data the save needs.
 */
#include "trade/goodsreceipt/ordinicarico800.h"

#include "core/forms/framedrag.h"
#include "trade/goodsreceipt/loadstore.h"
#include "trade/goodsreceipt/receiptparts.h"
#include "trade/supplierorders/orderlists.h"
#include "trade/supplierorders/orderwindowparts.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/typedamounts.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/askingstep.h"
#include "platform/apperror.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/documentroles.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/listview.h"
#include "core/forms/overpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/touchkey.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/orders/scannedcodes.h"
#include "warehouse/serialregister.h"
#include "warehouse/warehouses.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

using namespace goodsreceipt;
using supplierorders::placeAt;
using supplierorders::setIndex;

namespace {

// Serves as factory key, object name and the name errors are logged under. It must stay defined
// above registered, whose initializer reads it: constants of one source file are initialized in
// the order they are written.
const QString kName = QStringLiteral("OrdiniCarico800x600");
// The two values of the Tag on CmdCaricaOrdine. "ON" means the key is ready to start a load, "OFF"
// that a load is in progress and the key will save it.
const QString kOn = QStringLiteral("ON");
const QString kOff = QStringLiteral("OFF");
const QString kLoadTitle = QStringLiteral("Carico Magazzino");

// The constant exists for its initializer, which runs before the program opens a window and makes
// the form available under kName.
const bool registered = [] {
    registerFormFactory(kName, [] { return new OrdiniCarico800x600(); });
    return true;
}();

constexpr auto label = supplierorders::pixelLabel;
constexpr auto list = supplierorders::pixelList;
constexpr auto columns = supplierorders::addColumns;

constexpr auto key = goodsreceipt::pixelKey;
constexpr auto combo = goodsreceipt::pixelCombo;
constexpr auto datePicker = goodsreceipt::pixelDate;
constexpr auto focus = goodsreceipt::focusIfShown;

}  // namespace

// Builds and wires the widgets without reading data; the lists stay empty until Form_Load. Panels
// that open over the lists are created here and hidden, so handlers can use their fields at any
// moment without testing for null.
OrdiniCarico800x600::OrdiniCarico800x600() {
    setObjectName(kName);
    setWindowFlags(Qt::Window);
    setCaption(QStringLiteral("Carico"));
    // The whole screen: nothing of the window behind shows at its edges.
    setClientTwips(this, 800 * supplierorders::kPx, 600 * supplierorders::kPx);
    createSkinArrays();

    // The source tabs.
    SSTab2 = placeAt<QTabWidget>(this, "SSTab2", 4, 4, 792, 246);
    SSTab2->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 8px 5px; }"));
    // Without scroll buttons the six tabs have to share the 792 pixels of the bar, so a longer
    // caption or translation should be checked for fit.
    SSTab2->setUsesScrollButtons(false);
    // Three parallel arrays, read by tab position. A tab and its frame carry different numbers:
    // tab 0, "Prodotti", holds frame 2, and tab 5, the history, holds frame 1. Tests on
    // currentIndex() use tab numbers, while FrListeInserimento is indexed by frame number, so a
    // change of order must keep the three arrays in step.
    const char* tabs[] = {"Prodotti", "Ordini Clienti", "Ordini a Fornitori", "Offerte", "DDT", "Storico Carico Fatture-DDT"};
    const int frames[] = {2, 4, 3, 5, 0, 1};
    const char* frameCaptions[] = {"Lista dei Prodotti in Magazzino", "Lista degli Ordini", "Lista degli Ordini Aperti",
                                   "Lista delle Offerte", "Lista dei Documenti Di Trasporto", "Lista dei Documenti storici di Carico"};
    for (int t = 0; t < 6; ++t) {
        auto* page = new QWidget;
        SSTab2->addTab(page, Traduci(QString::fromUtf8(tabs[t])));
        QGroupBox* f = placeAt<QGroupBox>(page, "FrListeInserimento", 2, 2, 782, 204, QString::fromUtf8(frameCaptions[t]));
        setIndex(f, frames[t]);
        FrListeInserimento[static_cast<size_t>(frames[t])] = f;
    }
    QGroupBox* fp = FrListeInserimento[2];
    LblProdotti = label(fp, "LblProdotti", 8, 20, 400, 22, QStringLiteral("Lista Prodotti"));
    LstProdotti = list(fp, "LstProdotti", 8, 44, 576, 154);
    // The first column is the item's Text and SubItems counts from 1 after it, so SubItems(5) is
    // "BarCod ". The product click and the barcode search both rely on that position. A column of
    // width 0 carries its value in the row without showing it.
    columns(LstProdotti, {{"Prezzo", 900}, {"Descrizione", 3300}, {"Giac.", 900}, {"U.M.", 700}, {"Cod.Prod.", 0}, {"BarCod ", 1500},
                          {"Fornitore", 1500}, {"CodFornitore", 0}, {"Costo", 900}, {"Genere", 1200}});
    FrRicerca = placeAt<QGroupBox>(fp, "FrRicerca", 590, 14, 186, 112, QStringLiteral("Campo / Testo Ricerca"));
    CmbCampiRicerca = combo(FrRicerca, "CmbCampiRicerca", 8, 26, 170, 36, false);
    setIndex(CmbCampiRicerca, 0);
    TextCerca = placeAt<QLineEdit>(FrRicerca, "TextCerca", 8, 68, 170, 36);
    setIndex(TextCerca, 0);
    label(fp, "LblCodBarre", 590, 130, 186, 22, QStringLiteral("Codice a Barre"));
    // The barcode box and its button lie beyond the page's right edge: never seen, the box takes
    // the focus at each activation so that a barcode reader's input reaches it.
    TxtCodBarre = placeAt<QLineEdit>(fp, "TxtCodBarre", 800, 156, 116, 40);
    TxtCodBarre->setMaxLength(40);
    CmdInsProd = key(fp, "CmdInsProd", 920, 154, 66, 44, QStringLiteral("Nuovo"));

    ListaOrdini = list(FrListeInserimento[4], "ListaOrdini", 8, 22, 766, 176);
    columns(ListaOrdini, {{"Ord.", 700}, {"Cliente", 2400}, {"Nome Ordine", 2000}, {"Ordine", 1200}, {"Consegna", 1200},
                          {"Invio", 1200}, {"Stato", 1200}, {"Note", 1500}, {"CodCliente", 0}});
    label(FrListeInserimento[3], "LblOrdiniFornitori", 8, 20, 766, 22, QStringLiteral("Lista ordini dei Fornitori in attesa di ARRIVO Merce"));
    ListFornitori = list(FrListeInserimento[3], "ListFornitori", 8, 44, 766, 154);
    // ListFornitori_Click reads the supplier code from the first column (Text) and the name from
    // the second (SubItems(1)), so these two must keep their places.
    columns(ListFornitori, {{"CodFornitore", 1500}, {"Fornitore", 5000}, {"Ordini Aperti", 2000}});
    ListOfferteSalvate = list(FrListeInserimento[5], "ListOfferteSalvate", 8, 22, 766, 176);
    columns(ListOfferteSalvate, {{"Id Off.", 900}, {"Data", 1200}, {"Cliente", 2400}, {"CodCliente", 0}, {"Imponibile", 1200}, {"Sconto", 0},
                                 {"Iva", 1000}, {"Totale", 1200}, {"Note", 1500}, {"Agente", 0}, {"CodAgente", 0}});
    ListaBolle = list(FrListeInserimento[0], "ListaBolle", 8, 22, 766, 176);
    columns(ListaBolle, {{"N°Bolla", 1200}, {"Data", 1200}, {"Cliente", 2600}, {"Causale", 1800}, {"Note", 2000}, {"N°Fatt.", 1200}});
    ListaStoricoCarico = list(FrListeInserimento[1], "ListaStoricoCarico", 8, 22, 766, 176);
    // historyKey rebuilds a document's identity from the second and third columns; the date and
    // the supplier code come from the item's Key and Tag, not from the texts seen here.
    columns(ListaStoricoCarico, {{"Data", 1500}, {"N°Documento", 4500}, {"Tipo Doc.", 2400}, {"Fornitore", 3000}});

    // The load list and its totals.
    LblCarico = label(this, "LblCarico", 4, 252, 792, 20, QStringLiteral("Lista dei Prodotti da Caricare in Magazzino"));
    LblCarico->setAlignment(Qt::AlignCenter);
    ListOrdineCarico = list(this, "ListOrdineCarico", 4, 274, 792, 198);
    // The order must match the cells made by cells800, which ListOrdineCarico_Click picks by
    // number counted from 0: 1 "Cli.", 2 "CodBarre", 4 "Colli", 5 "Qtà", 9 "PrezzoAcquisto", 15
    // "Matricola", 16 "Note", 19 "Causale". A column inserted in the middle shifts those numbers.
    columns(ListOrdineCarico, {{"Fornitori", 1400}, {"Cli.", 1000},      {"CodBarre", 1400},    {"Descrizione", 3000}, {"Colli", 700},
                               {"Qtà", 700},        {"Totale", 800},     {"UM", 600},           {"Giacenza", 900},     {"PrezzoAcquisto", 1300},
                               {"PrezzoVendita", 1300}, {"Tipo Imballo", 1000}, {"CodFornitore", 0}, {"CodCliente", 0}, {"Data Scadenza", 1200},
                               {"Matricola", 1200}, {"Note", 1500},      {"Stato", 1200},       {"Id Ordine", 0},      {"Causale", 1500},
                               {"Num.Doc", 1800},   {"Data Doc.", 1200}, {"Tipo Doc.", 1200},   {"New-Mod", 900},      {"Id Load", 0},
                               {"Id Customer Order", 0}});
    FrTotali = placeAt<QGroupBox>(this, "FrTotali", 4, 476, 482, 120, QStringLiteral("Totali"));
    label(FrTotali, "LblTotEuro", 8, 26, 100, 24, QStringLiteral("Totale Euro"));
    LblTotOrdine0 = label(FrTotali, "LblTotOrdine0", 110, 26, 120, 24, QStringLiteral("0"));
    label(FrTotali, "LblTotColli", 240, 26, 104, 24, QStringLiteral("Totale Colli:"));
    LblColli0 = label(FrTotali, "LblColli0", 346, 26, 108, 24, QStringLiteral("0"));
    LblTotalePz0 = label(FrTotali, "LblTotalePz0", 8, 64, 146, 24, QStringLiteral("Totali Pz"));
    LblTotaleKg0 = label(FrTotali, "LblTotaleKg0", 158, 64, 146, 24, QStringLiteral("Totali Kg"));
    LblTotaleLt0 = label(FrTotali, "LblTotaleLt0", 308, 64, 146, 24, QStringLiteral("Totali Lt"));

    // The command keys beside the totals.
    CmdRimuovi = key(this, "CmdRimuovi", 492, 478, 98, 56, QStringLiteral("Rimuovi"));
    CmdCaricaOrdine = key(this, "CmdCaricaOrdine", 596, 478, 98, 56, QStringLiteral("Nuovo Carico"));
    CmdTabelle = key(this, "CmdTabelle", 700, 478, 96, 56, QStringLiteral("Richiami"));
    CmdPulisci = key(this, "CmdPulisci", 492, 540, 98, 56, QStringLiteral("Pulisci"));
    CmdEsci = key(this, "CmdEsci", 596, 540, 98, 56, QStringLiteral("&Esci"));
    CmeElimina = key(this, "CmeElimina", 700, 540, 96, 56, QStringLiteral("Elimina"));

    // The document header.
    FrBollaFattura = placeAt<QGroupBox>(this, "FrBollaFattura", 70, 20, 660, 334, QStringLiteral("Inserimento Documento di Carico"));
    label(FrBollaFattura, "LblFornitore", 12, 34, 90, 24, QStringLiteral("Fornitore:"));
    CboFornitore = combo(FrBollaFattura, "CboFornitore", 104, 28, 420, 38, false);
    CmdTabFor = key(FrBollaFattura, "CmdTabFor", 530, 26, 118, 42, QStringLiteral("Fornitori"));
    const char* kinds[] = {"Da DDT", "Da Fattura", "Senza Documento"};
    for (int i = 0; i < 3; ++i) {
        // A reference to the array slot, so the assignment below fills OptBollaFattura itself. The
        // option's position in the array is also the document kind returned by documentKind.
        auto*& o = OptBollaFattura[static_cast<size_t>(i)];
        o = placeAt<QRadioButton>(FrBollaFattura, "OptBollaFattura", 104 + i * 170, 72, 164, 34, QString::fromUtf8(kinds[i]));
        setIndex(o, i);
        // clicked is emitted for the user's choice but not by setChecked, so code that selects an
        // option has to call OptBollaFattura_Click itself to get the matching labels.
        connect(o, &QRadioButton::clicked, this, [this, i] { OptBollaFattura_Click(i); });
    }
    OptBollaFattura[KindDeliveryNote]->setChecked(true);
    OptBollaFattura[KindNoDocument]->hide();  // only the confirmation chooses it
    LblNumBollaFatt = label(FrBollaFattura, "LblNumBollaFatt", 12, 118, 90, 24, QStringLiteral("Num.Bolla:"));
    TxtNumDocumento = placeAt<QLineEdit>(FrBollaFattura, "TxtNumDocumento", 104, 112, 250, 38);
    LblDataBollaFatt = label(FrBollaFattura, "LblDataBollaFatt", 362, 118, 92, 24, QStringLiteral("Data Bolla:"));
    DataDocumento = datePicker(FrBollaFattura, "DataDocumento", 456, 112, 192, 38);
    label(FrBollaFattura, "LblCausale", 12, 162, 90, 24, QStringLiteral("Causale:"));
    CmbCausaleCarico = combo(FrBollaFattura, "CmbCausaleCarico", 104, 156, 420, 38, false);
    CmdCausaleCarico = key(FrBollaFattura, "CmdCausaleCarico", 530, 154, 118, 42, QStringLiteral("Causali"));
    label(FrBollaFattura, "LblNote", 12, 206, 90, 24, QStringLiteral("Note:"));
    TxtNote = placeAt<QLineEdit>(FrBollaFattura, "TxtNote", 104, 200, 544, 38);
    label(FrBollaFattura, "LblImmagine", 12, 248, 300, 22, QStringLiteral("Acquisizione Immagine  Documento"));
    Image2 = label(FrBollaFattura, "Image2", 12, 274, 60, 50, QString());
    Image2->setScaledContents(true);
    CmdScanner = key(FrBollaFattura, "CmdScanner", 80, 274, 130, 50, QStringLiteral("Da Scanner"));
    // Hidden carrier of the scanned page's path. InserisciDocumento clears the starting text
    // before a header is filled in, CmdScanner_Click writes the path and saveRows reads it.
    TxtNomeFile = placeAt<QLineEdit>(FrBollaFattura, "TxtNomeFile", 0, 0, 60, 24);
    TxtNomeFile->setText(QStringLiteral("TxtNomeFile"));
    TxtNomeFile->hide();
    CmdConfermaDoc = key(FrBollaFattura, "CmdConfermaDoc", 380, 274, 130, 50, QStringLiteral("&Conferma"));
    CmdannulaDoc = key(FrBollaFattura, "CmdannulaDoc", 518, 274, 130, 50, QStringLiteral("&Annulla"));
    FrBollaFattura->hide();

    // The row frame.
    FrSalvaOrdineCarico = placeAt<QGroupBox>(this, "FrSalvaOrdineCarico", 14, 216, 772, 360, QStringLiteral(" Conferma Prodotto in Carico "));
    LblNomeProdotto = label(FrSalvaOrdineCarico, "LblNomeProdotto", 8, 22, 756, 24, QStringLiteral("Nome Prodotto"));
    LblNomeProdotto->setAlignment(Qt::AlignCenter);
    FrInsQuantita = placeAt<QGroupBox>(FrSalvaOrdineCarico, "FrInsQuantità", 8, 50, 380, 240,
                                       QStringLiteral("Inserimento numero prodotti da Caricare in Magazzino "));
    LblTotColli = label(FrInsQuantita, "LblTotColli", 10, 40, 90, 24, QStringLiteral("N° Colli:"));
    TxtColli = placeAt<QLineEdit>(FrInsQuantita, "TxtColli", 104, 34, 90, 38);
    LblTipoImballo = label(FrInsQuantita, "LblTipoImballo", 200, 40, 90, 24, QStringLiteral("Generico"));
    LblTotQtaKg = label(FrInsQuantita, "LblTotQtaKg", 10, 92, 90, 24, QStringLiteral("Quantità:"));
    TxtContenuto = placeAt<QLineEdit>(FrInsQuantita, "TxtContenuto", 104, 86, 90, 38);
    LblDesTipo = label(FrInsQuantita, "LblDesTipo", 200, 92, 90, 24, QStringLiteral("x  Kg/Pz"));
    setIndex(LblDesTipo, 0);
    // Hidden until the first item is opened: InserisciProdotto shows both labels along with the
    // rest of the quantity group.
    LblTipoImballo->hide();
    LblDesTipo->hide();
    LblTotale = label(FrInsQuantita, "LblTotale", 10, 144, 360, 24, QStringLiteral("Tot M"));
    Frame1 = placeAt<QGroupBox>(FrSalvaOrdineCarico, "Frame1", 394, 50, 370, 240, QStringLiteral("Informazioni Aggiuntive da Caricare in Magazzino "));
    label(Frame1, "LblMatricola", 8, 34, 80, 24, QStringLiteral("Matricola:"));
    TxtNumLotto = placeAt<QLineEdit>(Frame1, "TxtNumLotto", 92, 28, 206, 38);
    CmdMatricola = key(Frame1, "CmdMatricola", 302, 26, 60, 42, QStringLiteral("..."));
    label(Frame1, "LblCliente", 8, 78, 80, 24, QStringLiteral("Cliente:"));
    CmbClienti = combo(Frame1, "CmbClienti", 92, 72, 206, 38, false);
    CmdClienti = key(Frame1, "CmdClienti", 302, 70, 60, 42, QStringLiteral("..."));
    label(Frame1, "LblCosto", 8, 122, 80, 24, QStringLiteral("Costo:"));
    TxtPrezzoAcquisto = placeAt<QLineEdit>(Frame1, "TxtPrezzoAcquisto", 92, 116, 150, 38);
    label(Frame1, "LblCausaleProdotto", 8, 166, 80, 24, QStringLiteral("Causale:"));
    CmdCausaleProdotto = combo(Frame1, "CmdCausaleProdotto", 92, 160, 270, 38, false);
    label(Frame1, "LblNoteProd", 8, 204, 80, 24, QStringLiteral("Note:"));
    txtNoteProd = placeAt<QLineEdit>(Frame1, "txtNoteProd", 92, 200, 270, 34);
    DataScadenza = datePicker(FrSalvaOrdineCarico, "DataScadenza", 0, 0, 100, 30);
    DataScadenza->hide();
    // Hidden barcode of the item in the entry frame, not to be confused with TxtCodBarre, the
    // reader's input box. CmdConfOrdine_Click finds the item again through it.
    TxtCodBar = placeAt<QLineEdit>(FrSalvaOrdineCarico, "TxtCodBar", 0, 0, 60, 24);
    TxtCodBar->hide();
    TxtNumLista = placeAt<QLineEdit>(FrSalvaOrdineCarico, "TxtNumLista", 0, 0, 60, 24);
    TxtNumLista->setText(QStringLiteral("0"));
    TxtNumLista->hide();
    CmdConfOrdine = key(FrSalvaOrdineCarico, "CmdConfOrdine", 8, 298, 150, 54, QStringLiteral("&Conferma"));
    CmdannullaOrdine = key(FrSalvaOrdineCarico, "CmdannullaOrdine", 614, 298, 150, 54, QStringLiteral("&Annulla"));
    FrSalvaOrdineCarico->hide();
    // A touch station has no keyboard: packages, quantity and cost by the keypad.
    for (QLineEdit* number : {TxtColli, TxtContenuto, TxtPrezzoAcquisto}) setFieldKeyboardMode(number, 8);

    FrTabelle = placeAt<QGroupBox>(this, "FrTabelle", 8, 280, 386, 190, QStringLiteral("Lista delle Funzioni Richiamabili"));
    ListaTabelle = list(FrTabelle, "ListaTabelle", 8, 24, 370, 110);
    columns(ListaTabelle, {{"Funzione", 5200}, {"NomeRealeTabella", 0}});
    CmdChiudiTabelle = key(FrTabelle, "CmdChiudiTabelle", 248, 140, 130, 44, QStringLiteral("Chiudi"));
    FrTabelle->hide();

    CaricamentoInCorso = placeAt<QGroupBox>(this, "CaricamentoInCorso", 224, 90, 361, 161, QStringLiteral("Caricamento"));
    label(CaricamentoInCorso, "LblCaricamento", 20, 40, 320, 30, QStringLiteral("Caricamento in corso..."));
    label(CaricamentoInCorso, "LblAttendere", 20, 84, 320, 30, QStringLiteral("Attendere!"));
    CaricamentoInCorso->hide();

    makeDraggable(FrBollaFattura);
    makeDraggable(FrSalvaOrdineCarico);
    // eventFilter sees just the widgets listed here. A field added to the Enter chain, or one that
    // should select its text on focus, has to be listed too or its branch never runs.
    for (QWidget* e : std::initializer_list<QWidget*>{TxtCodBarre, TxtColli, TxtContenuto, TxtNumLotto, TxtNumDocumento, TxtNote, DataDocumento,
                                                      TextCerca})
        e->installEventFilter(this);

    // Wiring.
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(CmdCaricaOrdine, &QPushButton::clicked, this, [this] { CmdCaricaOrdine_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdRimuovi, &QPushButton::clicked, this, [this] { CmdRimuovi_Click(); });
    connect(CmdPulisci, &QPushButton::clicked, this, [this] { CmdPulisci_Click(); });
    connect(CmeElimina, &QPushButton::clicked, this, [this] { CmeElimina_Click(); });
    // The row number sent by the signal is dropped in these list connections; each handler reads
    // the selection from the list's model, where rows count from 1 and 0 means nothing is
    // selected.
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
    connect(CmdChiudiTabelle, &QPushButton::clicked, this, [this] { FrTabelle->hide(); });
    // Connected after the tabs have been added, because QTabWidget already emits currentChanged
    // when the first page goes in and SSTab2_Click would run on a window still being built.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) { SSTab2_Click(); });
    connect(LstProdotti, &ListView::ItemClick, this, [this](int) { LstProdotti_Click(); });
    connect(CmdInsProd, &QPushButton::clicked, this, [this] { CmdInsProd_Click(); });
    connect(ListOrdineCarico, &ListView::ItemClick, this, [this](int) { ListOrdineCarico_Click(); });
    connect(ListFornitori, &ListView::ItemClick, this, [this](int) { ListFornitori_Click(); });
    connect(ListaOrdini, &ListView::ItemClick, this, [this](int) { ListaOrdini_Click(); });
    connect(ListaBolle, &ListView::ItemClick, this, [this](int) { ListaBolle_Click(); });
    connect(ListaStoricoCarico, &ListView::ItemClick, this, [this](int) { ListaStoricoCarico_Click(); });
    connect(CmdConfermaDoc, &QPushButton::clicked, this, [this] { CmdConfermaDoc_Click(); });
    connect(CmdannulaDoc, &QPushButton::clicked, this, [this] { CmdannulaDoc_Click(); });
    // This key reloads the reasons, which also takes away the choice already made in both reason
    // combos.
    connect(CmdCausaleCarico, &QPushButton::clicked, this, [this] { CaricaCausaliCarico(); });
    connect(CmdScanner, &QPushButton::clicked, this, [this] { CmdScanner_Click(); });
    connect(CmdTabFor, &QPushButton::clicked, this, [this] { CmdTabFor_Click(); });
    connect(CmdConfOrdine, &QPushButton::clicked, this, [this] { CmdConfOrdine_Click(); });
    connect(CmdannullaOrdine, &QPushButton::clicked, this, [this] { CmdannullaOrdine_Click(); });
    connect(CmdMatricola, &QPushButton::clicked, this, [this] { CmdMatricola_Click(); });
    connect(CmdClienti, &QPushButton::clicked, this, [this] { CmdClienti_Click(); });
    // textChanged fires for setText as well as for typing, so filling these boxes from
    // InserisciProdotto also goes through the change handlers.
    connect(TxtColli, &QLineEdit::textChanged, this, [this] { TxtColli_Change(); });
    connect(TxtContenuto, &QLineEdit::textChanged, this, [this] { TxtContenuto_Change(); });
}

OrdiniCarico800x600::~OrdiniCarico800x600() = default;

// Whether a load is open is kept nowhere else. Code that changes the state should go through
// BloccaCarico, so that Tag, caption, tabs and keys agree.
bool OrdiniCarico800x600::loadInProgress() const { return CmdCaricaOrdine->property("Tag").toString() == kOff; }

// Returns the position of the chosen option, or -1 when none is chosen. Callers that must hand
// over a kind turn -1 into 0, the "Da DDT" option, with std::max.
int OrdiniCarico800x600::documentKind() const {
    for (int i = 0; i < 3; ++i)
        if (OptBollaFattura[static_cast<size_t>(i)]->isChecked()) return i;
    return -1;
}

// --- The window ------------------------------------------------------------------------------

void OrdiniCarico800x600::Form_Load() {
    // Loading is split into several guard calls. Statements share a lambda when they belong
    // together, because an exception leaves the rest of its own lambda undone.
    const QString proc = QStringLiteral("load");
    guard(proc, [&] {
        FornitoreInCarico.clear();
        CodFornitoreInCarico = QStringLiteral("0");
        MostraTuttiFornitori = false;
        StoricoCaricato = false;
    });
    // Gives loadInProgress a defined answer, false, before the first BloccaCarico further down.
    CmdCaricaOrdine->setProperty("Tag", kOn);
    guard(proc, [&] {
        // On a station that does not use packages the box starts hidden. InserisciProdotto later
        // shows it again, greyed and holding 1, because the quantity is still packages times
        // content.
        if (!stationSettings().UsoColli) {
            TxtColli->hide();
            LblTotColli->hide();
        }
    });
    // Covers the window while the tables are read. Nothing in this method takes the panel down:
    // Form_Activate hides it once the window becomes active.
    showOver(CaricamentoInCorso);
    guard(proc, [&] {
        // Sections of this layout's own: the 1024x768 window's lists of the same names hide other
        // columns (its product list's price column is 0 wide).
        readLoadListWidths({{ListOrdineCarico, 23}, {LstProdotti, 10}, {ListaOrdini, 9}, {ListFornitori, 3}, {ListOfferteSalvate, 11}, {ListaBolle, 6}},
                           true);
    });
    guard(proc, [&] { CaricaListaFornitori(true); });
    // An empty supplier name means no filter, so the items of all suppliers are listed.
    guard(proc, [&] { CaricaMagazzino(QString()); });
    guard(proc, [&] { CaricaFornitori(); });
    guard(proc, [&] { CaricaOrdini(); });
    guard(proc, [&] { CaricaOfferte(); });
    guard(proc, [&] { CaricaCausaliCarico(); });
    guard(proc, [&] { CaricaClienti(); });
    // The load history is left out of this sequence: SSTab2_Click reads it the first time its tab
    // is shown, which spares the wait to those who do not open it.
    guard(proc, [&] { CaricaBolle(); });
    guard(proc, [&] { CalcolaTotali(); });
    guard(proc, [&] {
        createSkinElements(*this, 1, kSkinBackground);
        // The key numbers count from 1 here while ClickPulsante receives them from 0:
        // CmdCaricaOrdine is drawn as 3 and arrives as case 2, CmeElimina is drawn as 8 and
        // arrives as case 7. Renumbering a key means changing both places, and the calls in
        // BloccaCarico and SSTab2_Click.
        DisegnaTasto(CmdTabelle, 1, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdCaricaOrdine, 3, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdEsci, 4, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdRimuovi, 6, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdPulisci, 7, QStringLiteral("Marrone"), 1, this, 0);
        // Drawn in state 2 because the window opens away from the history tab. SSTab2_Click
        // redraws it in state 1 when that tab is chosen.
        DisegnaTasto(CmeElimina, 8, QStringLiteral("Marrone"), 2, this, 0);
    });
    guard(proc, [&] { BloccaCarico(true); });
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        for (ListView* v : {ListOrdineCarico, ListFornitori, LstProdotti, ListaOrdini, ListOfferteSalvate, ListaBolle}) {
            setBackColor(v, WinColor(ui.ListBackColor2));
            setForeColor(v, WinColor(ui.ListForeColor2));
            // ListaBolle takes the station's colours with the others but keeps its own font.
            if (v != ListaBolle) v->model().Font = stationListFont();
            v->refresh();
        }
        setBackColor(this, WinColor(ui.Sfondo1));
        // The frames that open over the lists are opaque in the frame colour.
        for (QWidget* f : std::initializer_list<QWidget*>{FrBollaFattura, FrTabelle, CaricamentoInCorso}) setBackColor(f, WinColor(ui.Sfondo2));
        for (QWidget* f : std::initializer_list<QWidget*>{FrTotali, FrSalvaOrdineCarico, OptBollaFattura[0], OptBollaFattura[1],
                                                          FrListeInserimento[2], FrListeInserimento[3], FrListeInserimento[4],
                                                          FrListeInserimento[5]}) {
            setBackColor(f, WinColor(ui.Sfondo2));
            setForeColor(f, WinColor(ui.ListTitleColor2));
        }
        setForeColor(LblCarico, WinColor(ui.ListTitleColor1));
        // The supplier page's title, the barcode label and the header's number and date labels.
        for (const char* name : {"LblOrdiniFornitori", "LblCodBarre", "LblNumBollaFatt", "LblDataBollaFatt"})
            if (auto* l = findChild<QLabel*>(QString::fromLatin1(name))) setForeColor(l, WinColor(ui.ListTitleColor2));
        CaricaSfondoForm(*this);
    });
    guard(proc, [&] {
        CaricaComboListe(CmbCampiRicerca, LstProdotti->model(), 2, 10, 0, nullptr, nullptr, nullptr, false, nullptr, false, nullptr);
        // Choosing a search field widens that column of the product list. Combo entries count from
        // 0 and the column passed on is one higher, so entry 0 gives column 1.
        connect(CmbCampiRicerca, &QComboBox::activated, this, [this](int entry) {
            widenSearchColumn(LstProdotti->model(), entry + 1);
            LstProdotti->refresh();
        });
    });
    SSTab2->setCurrentIndex(0);
    // Locks the window again as the last step, so it opens in the state without a load whatever
    // the steps above did to keys and tabs.
    guard(proc, [&] { BloccaCarico(true); });
}

// Runs at each activation, not just the first. It ends the wait panel begun in Form_Load and
// returns the focus to the barcode box, so a scan made after coming back from another window is
// received.
void OrdiniCarico800x600::Form_Activate() {
    CaricamentoInCorso->hide();
    fitFormToScreen(*this);
    focus(TxtCodBarre);
}

void OrdiniCarico800x600::ClickPulsante(int index) {
    // Numbers from kSkinBackground up belong to background elements, not to keys, and are ignored
    // before the key effect is played.
    if (index >= kSkinBackground) return;
    EffettoTasto(index, this, 1);
    switch (index) {
    case 0: CmdTabelle_Click(); break;
    case 2: CmdCaricaOrdine_Click(); break;
    case 3: CmdEsci_Click(); break;
    case 5: CmdRimuovi_Click(); break;
    case 6: CmdPulisci_Click(); break;
    case 7:
        // Deletion acts on the row selected in the history list, so the key works just while that
        // list is in view; on the other tabs the click has no effect.
        if (SSTab2->currentIndex() == 5) CmeElimina_Click();
        break;
    default: break;
    }
}

// Sends barcode Enter and search keys to their handlers and moves the focus from field to field on
// Enter. Apart from Enter in the barcode box, events are passed on to the base class, so typing
// still reaches the fields.
bool OrdiniCarico800x600::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == TxtCodBarre && enter) {
            TxtCodBarre_KeyPress(13);
            // The event is consumed here: TxtCodBarre_KeyPress has already handled the code and
            // may have moved the focus to the entry frame.
            return true;
        }
        if (watched == TextCerca) {
            const int ascii = keyPressAscii(*k);
            // A negative value stands for a key with no character to search for, so it is left to
            // the normal handling.
            if (ascii >= 0) TextCerca_KeyPress(ascii);
        }
        // Enter leads through the entry frame: from packages to content, from content to the
        // confirm key. A row of 3 packages of 12 is typed as 3, Enter, 12, Enter, Enter. With the
        // content box disabled the lot box comes next.
        if (enter && watched == TxtColli) focus(TxtContenuto->isEnabled() ? static_cast<QWidget*>(TxtContenuto) : TxtNumLotto);
        else if (enter && watched == TxtContenuto) focus(CmdConfOrdine);
        // The header's number while it is enabled: hidden with the confirmed header, the move is
        // skipped and the focus stays.
        else if (enter && watched == TxtNumLotto)
            focus(TxtNumDocumento->isEnabled() ? static_cast<QWidget*>(TxtNumDocumento) : CmdConfOrdine);
        else if (enter && watched == TxtNumDocumento) focus(DataDocumento);
        else if (enter && watched == DataDocumento) focus(CmdConfermaDoc);
        else if (enter && watched == TxtNote) focus(CmdConfOrdine);
    }
    // Selecting the text is put off to the next turn of the event loop, because a mouse press that
    // gives the focus is still being processed and would clear the selection. The next digits
    // typed then replace the old value. The field is the timer's context, so nothing runs if it
    // has been destroyed meanwhile. The date box is not a QLineEdit and is passed over.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, e, [e] { e->selectAll(); });
    return Form::eventFilter(watched, event);
}

// The switch between the two states of the window. With true no load is open: the product list and
// the first five tabs are locked and CmdCaricaOrdine offers to start one. With false the sources
// are open and the same key offers to save. It changes no rows and no header fields; callers do
// that themselves.
void OrdiniCarico800x600::BloccaCarico(bool blocca) {
    LstProdotti->setEnabled(!blocca);
    // The operator cannot choose a locked tab; the one shown stays shown.
    const int shown = SSTab2->currentIndex();
    {
        // Disabling the current tab makes Qt move on to another enabled one. Locking while tab 0
        // is shown would pass through 1, 2, 3 and 4 and end at 5, and the signals would have
        // SSTab2_Click read the history. The blocker silences this and the saved index is put back
        // afterwards.
        const QSignalBlocker quiet(SSTab2);
        for (int t = 0; t < 5; ++t) SSTab2->setTabEnabled(t, !blocca);
        // The history stays reachable with no load open, so a saved document can be looked at or
        // deleted without starting a new one.
        SSTab2->setTabEnabled(5, true);
        SSTab2->setCurrentIndex(shown);
    }
    // From this line on loadInProgress gives the new answer, and the next press of CmdCaricaOrdine
    // takes the other path.
    CmdCaricaOrdine->setProperty("Tag", blocca ? kOn : kOff);
    CmdCaricaOrdine->setText(Traduci(blocca ? QStringLiteral("Nuovo Carico") : QStringLiteral("Salva Carico")));
    DisegnaTasto(CmdCaricaOrdine, 3, blocca ? QStringLiteral("Marrone") : QStringLiteral("Verde"), 1, this, 0);
    // State 2 is the look of a key with nothing to act on, state 1 that of a usable one. Both keys
    // work on the rows of an open load.
    DisegnaTasto(CmdRimuovi, 6, QStringLiteral("Marrone"), blocca ? 2 : 1, this, 0);
    DisegnaTasto(CmdPulisci, 7, QStringLiteral("Marrone"), blocca ? 2 : 1, this, 0);
}

void OrdiniCarico800x600::CmdPulisci_Click() {
    MostraTuttiFornitori = false;
    if (!loadInProgress()) {
        // With no load open, clearing goes back to the list of all suppliers, the same one
        // Form_Load shows.
        MostraTuttiFornitori = true;
    } else if (NewMsgBox(QStringLiteral("Carico in Corso!  Vuoi Cancellarlo?"), 4, kLoadTitle) == QLatin1String("6")) {
        // Answers follow the Windows message box numbers: with buttons 4, "6" is yes and "7" is
        // no; with buttons 1, "2" is cancel. They are compared as text throughout this window.
        FornitoreInCarico.clear();
        CodFornitoreInCarico = QStringLiteral("0");
        // A single blank is the combo's "none". Code that asks whether a supplier is chosen trims
        // the text first, so the blank counts as empty.
        CboFornitore->setCurrentText(QStringLiteral(" "));
        setCaption(Traduci(QStringLiteral("Carico Ordini")));
        BloccaCarico(true);
    }
    rows.clear();
    showRows();
    CalcolaTotali();
    CaricaListaFornitori(MostraTuttiFornitori);
}

void OrdiniCarico800x600::CmdEsci_Click() {
    // The column widths are stored before the question, so they are kept even when the user
    // decides to stay. The lists and counts must match those read in Form_Load.
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        storeLoadListWidths({{ListOrdineCarico, 23}, {LstProdotti, 10}, {ListaOrdini, 9}, {ListFornitori, 3}, {ListOfferteSalvate, 11}, {ListaBolle, 6}},
                            true);
    });
    // The question is put just when there are rows to lose; an empty list closes the window at
    // once.
    if (!rows.empty() &&
        NewMsgBox(QStringLiteral("Sei sicuro di voler uscire e abbandonare l'ordine di carico?"), 4, QStringLiteral("Uscita")) == QLatin1String("7"))
        return;
    Unload();
}

void OrdiniCarico800x600::SSTab2_Click() {
    const bool history = SSTab2->currentIndex() == 5;
    DisegnaTasto(CmeElimina, 8, QStringLiteral("Marrone"), history ? 1 : 2, this, 0);
    // The history is read once, on the first visit. The isLoaded test keeps a tab change made
    // while the form is still loading from starting the read early.
    if (!history || StoricoCaricato || !isLoaded()) return;
    // Set before the read, so coming back to the tab does not repeat it. Saving or deleting a
    // document refreshes the list by calling CaricaStoricoCarico directly.
    StoricoCaricato = true;
    showOver(CaricamentoInCorso);
    CaricaStoricoCarico();
    CaricamentoInCorso->hide();
}

// --- The document header -----------------------------------------------------------------------

void OrdiniCarico800x600::CmdCaricaOrdine_Click() {
    // One key with two tasks, told apart by loadInProgress: start a load, or book the one in
    // progress. While the header is open neither applies, since that load has not been confirmed
    // yet.
    if (FrBollaFattura->isVisible()) return;
    if (!loadInProgress()) {
        // Rows can be present without a load, because a document opened from the history fills the
        // same list. Starting now would carry them under the new header, so the list has to be
        // empty first.
        if (!rows.empty()) {
            NewMsgBox(QStringLiteral("La Lista di carico dell'ordine Non è Vuota! Impossibile caricare."), 0, QString());
            return;
        }
        // The load is not open yet at this point: InserisciDocumento just shows the header, and
        // CmdConfermaDoc_Click unlocks the window.
        InserisciDocumento();
        return;
    }
    if (rows.empty()) {
        NewMsgBox(QStringLiteral("La Lista di carico dell'ordine è vuota! Impossibile caricare."), 0, QString());
        return;
    }
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler Registrare il Carico in Magazzino ?"), 1, QStringLiteral("Carico di Magazzino")) ==
        QLatin1String("2"))
        return;
    showOver(CaricamentoInCorso);
    const bool saved = saveRows();
    // Hidden before the outcome is looked at, so a refused save does not leave the wait panel over
    // the rows.
    CaricamentoInCorso->hide();
    if (!saved) return;  // the rows stay for another try
    guard(QStringLiteral("CmdCaricaOrdine_Click"), [&] {
        // Reached after a successful save. The window goes back to the locked state, the supplier,
        // product and history lists are read again to follow the booking, and the rows are dropped
        // so they cannot be saved twice.
        BloccaCarico(true);
        MostraTuttiFornitori = false;
        CaricaListaFornitori(MostraTuttiFornitori);
        CaricaMagazzino(QString());
        CaricaStoricoCarico();
        rows.clear();
        showRows();
        CalcolaTotali();
    });
    NewMsgBox(QStringLiteral("Prodotti Caricati Correttamente !"), 0, QString());
}

// Collects the header from its widgets, which keep their values while the frame is hidden. Nothing
// may clear them between CmdConfermaDoc_Click and this call; InserisciDocumento resets them when
// the next load starts.
bool OrdiniCarico800x600::saveRows() {
    LoadHeader h;
    // With no option chosen documentKind gives -1, which becomes 0 here so the header carries a
    // valid position.
    h.kind = std::max(0, documentKind());
    h.number = TxtNumDocumento->text();
    h.date = DataDocumento->date();
    h.supplierText = CboFornitore->currentText();
    h.reason = CmbCausaleCarico->currentText();
    h.note = TxtNote->text();
    h.imagePath = TxtNomeFile->text();
    // Applied after the fields are filled in and before saveLoad reads the header.
    use800x600Rules(h);
    // Hands back whether the rows were booked. CmdCaricaOrdine_Click clears the list and closes
    // the load on true alone.
    return runSave(kName, QStringLiteral("CmdCaricaOrdine_Click"), [&] { return saveLoad(h, rows); }).saved;
}

// Opens an empty header: today's date, no number, note, picture or supplier. A "Da Fattura" chosen
// for the previous load stays chosen, since the kind is reset just when it was "Senza Documento"
// or missing.
void OrdiniCarico800x600::InserisciDocumento() {
    guard(QStringLiteral("InserisciDocumento"), [&] {
        DataDocumento->setDate(platform::now().date());
        TxtNumDocumento->clear();
        TxtNote->clear();
        TxtNomeFile->clear();
        Image2->clear();
        CboFornitore->setCurrentText(QStringLiteral(" "));
        CmbCausaleCarico->setCurrentText(parolaChiave(QStringLiteral("Carico")));  // the keyword, in the station's language
        // A load without a document leaves its hidden kind behind: the next one starts from "Da DDT".
        if (OptBollaFattura[KindNoDocument]->isChecked() || documentKind() < 0) {
            OptBollaFattura[KindDeliveryNote]->setChecked(true);
            // Called by hand because setChecked does not emit clicked; the labels would otherwise
            // keep the wording of the previous kind.
            OptBollaFattura_Click(KindDeliveryNote);
        }
        FrBollaFattura->show();
        FrBollaFattura->raise();
    });
    // The focus is set once the frame is on screen, because a hidden field cannot take it.
    focus(TxtNumDocumento);
}

// Adapts the number and date labels to the kind. Any kind other than the delivery note gets the
// invoice wording.
void OrdiniCarico800x600::OptBollaFattura_Click(int index) {
    LblNumBollaFatt->setText(Traduci(index == KindDeliveryNote ? QStringLiteral("Num.DDT") : QStringLiteral("Num.Fatt.")));
    LblDataBollaFatt->setText(Traduci(index == KindDeliveryNote ? QStringLiteral("Data DDT") : QStringLiteral("Data Fatt.")));
}

// Turns the header into an open load: completes a missing document number, writes the window
// title, filters the product list by supplier and unlocks the sources.
void OrdiniCarico800x600::CmdConfermaDoc_Click() {
    const QString proc = QStringLiteral("CmdConfermaDoc_Click");
    if (TxtNumDocumento->text().trimmed().isEmpty()) {
        if (NewMsgBox(QStringLiteral("Nessun Documento Inserito. Si desidera Porcedere lo stesso?"), 4, kLoadTitle) == QLatin1String("7")) return;
        // Confirming without a number switches to the hidden third kind and takes a number made
        // from the current time, so the rows still carry a document number. For a number such as
        // 125 this part is skipped and the chosen kind stays.
        OptBollaFattura[KindNoDocument]->setChecked(true);
        OptBollaFattura_Click(KindNoDocument);
        TxtNumDocumento->setText(noDocumentNumber(platform::now()));
    }
    // Trimmed because an unset combo holds a blank; an empty result means the load has no
    // supplier.
    const QString supplier = CboFornitore->currentText().trimmed();
    // Stays empty, which leaves the product list unfiltered, unless the supplier typed is found in
    // the table below.
    QString filter;
    guard(proc, [&] {
        const QString head = Traduci(QStringLiteral("Carico Ordini")) + QString(20, QLatin1Char(' '));
        const QString del = QStringLiteral("  ") + Traduci(QStringLiteral("Del")) + QLatin1Char(' ') + regionalShortDate(DataDocumento->date());
        QString caption;
        switch (documentKind()) {
        // For number 125 this gives "Carico Ordini", twenty spaces, then "Num. DDT: 125  Del" and
        // the document's date, before translation. The supplier is added after it when there is
        // one.
        case KindDeliveryNote: caption = head + Traduci(QStringLiteral("Num. DDT:")) + QLatin1Char(' ') + TxtNumDocumento->text() + del; break;
        case KindInvoice: caption = head + Traduci(QStringLiteral("Num. Fattura:")) + QLatin1Char(' ') + TxtNumDocumento->text() + del; break;
        case KindNoDocument: caption = head + TxtNumDocumento->text(); break;
        default: caption = windowTitle(); break;
        }
        if (!supplier.isEmpty()) caption += QString(5, QLatin1Char(' ')) + Traduci(QStringLiteral("Fornitore:")) + QLatin1Char(' ') + CboFornitore->currentText();
        setCaption(caption);
        LblProdotti->setText(supplier.isEmpty() ? Traduci(QStringLiteral("Prodotti in Lista"))
                                                : Traduci(QStringLiteral("Prodotti di:")) + QLatin1Char(' ') + CboFornitore->currentText());
    });
    guard(proc, [&] {
        if (supplier.isEmpty()) return;
        QString name = CboFornitore->currentText();
        const QString head = QLatin1Char(' ') + Traduci(QStringLiteral("Conferma Carico Prodotto")) + QLatin1Char(' ');
        // A result below 1 means the name is not among the known suppliers. It still appears in
        // the window title, but filtering by it is left out and the entry frame gets its plain
        // title.
        if (CercaNomeFornitoreRam(name) < 1) {
            FrSalvaOrdineCarico->setTitle(head);
        } else {
            FrSalvaOrdineCarico->setTitle(head + CboFornitore->currentText());
            filter = CboFornitore->currentText();
        }
    });
    FrBollaFattura->hide();
    CaricaMagazzino(filter);
    CaricaListaFornitori(false);
    // Unlocking comes before the tab change, because tab 0 is disabled until then. The user may
    // have opened the header from the history tab, the one still enabled without a load.
    BloccaCarico(false);
    SSTab2->setCurrentIndex(0);
    focus(TxtCodBarre);
}

void OrdiniCarico800x600::CmdannulaDoc_Click() {
    // The header opens just while no load is in progress, so cancelling returns to the locked
    // state that held before it.
    BloccaCarico(true);
    FrBollaFattura->hide();
}

void OrdiniCarico800x600::CaricaCausaliCarico() {
    QStringList reasons;
    guard(QStringLiteral("CaricaCausaliCarico"), [&] { reasons = loadReasons(); });
    // Added outside the guarded read, so the blank entry and the load keyword are offered even
    // when the stored reasons could not be read. The keyword is the one InserisciDocumento
    // proposes.
    reasons << QStringLiteral(" ") << parolaChiave(QStringLiteral("Carico"));
    fillCombo(CmbCausaleCarico, reasons);
    // The header's combo and the entry frame's combo share the same reasons; a row may carry a
    // different one from its document.
    fillCombo(CmdCausaleProdotto, reasons);
    CmbCausaleCarico->setCurrentIndex(-1);
    CmdCausaleProdotto->setCurrentIndex(-1);
}

void OrdiniCarico800x600::CmdScanner_Click() {
    // Each failing step is logged and the user chooses: retry it, go on with the next, or stop; a
    // picture that cannot be shown still has its path kept on "Ignora".
    const auto step = [this](const std::function<void()>& f) { return askingStep(name(), QStringLiteral("CmdScanner_Click"), f); };
    ArchiveResult r;
    // Leaves the header as it was when the user stops after an error or closes the archive without
    // taking a page.
    if (!step([&] { r = documentArchive().showModal(); }) || !r.acquired) return;
    if (!step([&] {
            const QPixmap picture(platform::localPath(r.path));
            // QPixmap reports an unreadable file by being null, not by throwing. The exception is
            // what makes the asking step offer its choices.
            if (picture.isNull()) throw AppError(481, QStringLiteral("Invalid picture"));
            Image2->setPixmap(picture);
        }))
        return;
    // The path, not the picture, goes into the saved header. It is written last, so stopping at
    // the picture step keeps the former one.
    TxtNomeFile->setText(r.path);
}

// --- Suppliers and their open orders -----------------------------------------------------------

void OrdiniCarico800x600::CaricaListaFornitori(bool all) {
    // The supplier in the header combo goes along with the flag: callers pass true for the full
    // list and false while a load concerns one supplier.
    listOrderSuppliers(*this, QStringLiteral("CaricaListaFornitori"), ListFornitori, all, CboFornitore->currentText(), true);
}

void OrdiniCarico800x600::CaricaFornitori() {
    guard(QStringLiteral("CaricaFornitori"), [&] { fillSupplierCombo(CboFornitore); });
}

// Replaces the load list with the open order rows of the clicked supplier and narrows the product
// list to that supplier's items.
void OrdiniCarico800x600::ListFornitori_Click() {
    const int sel = ListFornitori->model().selectedIndex();
    if (sel == 0) return;
    // Rows already in the load are not thrown away unasked.
    if (!rows.empty() && NewMsgBox(QStringLiteral("Esiste già una lista per il Carico. Vuoi sovrascrivere?"), 1, QString()) == QLatin1String("2"))
        return;
    guard(QStringLiteral("ListFornitori_Click"), [&] {
        const ListItem& it = ListFornitori->model().item(sel);
        rows.clear();
        FornitoreInCarico = it.SubItems(1);
        CodFornitoreInCarico = it.Text;
        // rowContext passes the current header values along, so the order rows are made for the
        // document being entered.
        appendRows(supplierOrderRows(it.Text.toInt(), rowContext(), true));
        CaricaMagazzino(FornitoreInCarico);
    });
    // Repeated outside the guard on purpose: if reading the orders fails after rows has been
    // cleared, the list and the totals still show what rows now holds.
    showRows();
    CalcolaTotali();
}

// --- Item list, search and barcode ------------------------------------------------------------

void OrdiniCarico800x600::CaricaMagazzino(const QString& supplier) {
    // Rebuilds the product list, for one supplier or for all. An empty name and one not found in
    // the supplier table both give the whole list, so a mistyped supplier does not leave it blank.
    ListModel& m = LstProdotti->model();
    m.search = ListSearchState{};  // a search copy is taken of the rows loaded now
    loadList(QStringLiteral("CaricaMagazzino"), m, [&] {
        qint32 code = 0;
        bool filtered = false;
        if (!supplier.trimmed().isEmpty()) {
            QString name = supplier;
            const int s = CercaNomeFornitoreRam(name);
            // Positions in the supplier table start at 1 and 0 means not found. Items are then
            // matched by the supplier's code, not by name.
            if (s > 0) {
                filtered = true;
                code = VettoreFornitori()[static_cast<size_t>(s)].Codice;
            }
        }
        const ProductTable& t = ProdottiRam();
        for (int i = 1; i < t.ubound(); ++i) {
            const RecordProdottoRam& p = t[i];
            if (filtered && p.CodFornitore != code) continue;
            addProductItem(m, p, amountRegionalText(p.Prezzo1), p.CodProdottoFornitore);
        }
    });
    LstProdotti->refresh();
}

// The quick search, key by key, over the chosen column of the item list.
void OrdiniCarico800x600::TextCerca_KeyPress(int keyAscii) {
    guard(QStringLiteral("TextCerca_KeyPress"), [&] {
        // Search field and text come from the shared key handling; the callback fixes which list
        // is searched.
        typeQuickSearchKey(CmbCampiRicerca, TextCerca, keyAscii, [&](int field, const QString& text) {
            return CercaCampoLista(LstProdotti->model(), qint16(field), text);
        });
        LstProdotti->refresh();
    });
}

// Opens the entry frame for an item. Position 0 asks for a new row; a position from 1 up names the
// row of the load list to rewrite. Blank arguments are replaced by defaults, so the product list
// can pass the barcode alone.
void OrdiniCarico800x600::InserisciProdotto(const QString& barcode, const QString& content, const QString& packages, const QString& lot,
                                            const QString& customer, const QString& cost, const QString& causal, const QString& note,
                                            int position) {
    const QString proc = QStringLiteral("InserisciProdotto");
    const auto blank = [](const QString& t) { return t.trimmed().isEmpty(); };
    int idx = 0;
    guard(proc, [&] {
        TxtCodBar->setText(barcode);
        idx = cercacampoprodotti(barcode, 0);
    });
    // An unknown barcode gives an empty record. The frame still opens, without a description, and
    // CmdConfOrdine_Click refuses the row because it finds no item.
    const RecordProdottoRam p = idx > 0 ? ProdottiRam()[idx] : RecordProdottoRam{};
    guard(proc, [&] {
        TxtNumLista->setText(QString::number(position));
        // The position is turned into the row's id: position 3 gives the id of rows[2], while 0 or
        // a position past the end gives 0, a new row. The confirmation works with this id, not
        // with the position.
        editedRowId = position > 0 && position <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(position - 1)].id : 0;
        TxtContenuto->setText(blank(content) ? QString() : content);
        TxtColli->setText(blank(packages) ? QStringLiteral("1") : packages);
        TxtNumLotto->setText(blank(lot) ? QString() : lot);
        CmbClienti->setCurrentText(blank(customer) ? QStringLiteral(" ") : customer);
        // The stored cost as it is, every decimal kept: the row does not cut it to the cent.
        TxtPrezzoAcquisto->setText(blank(cost) ? amountRegionalText(p.Costo) : cost);
        // The reason is taken from the row, then from the document header, then left blank. The
        // product list passes a blank, so new rows start with the header's reason.
        if (!blank(causal)) CmdCausaleProdotto->setCurrentText(causal);
        else if (!blank(CmbCausaleCarico->currentText())) CmdCausaleProdotto->setCurrentText(CmbCausaleCarico->currentText());
        else CmdCausaleProdotto->setCurrentText(QStringLiteral(" "));
        txtNoteProd->setText(blank(note) ? QString() : note);
        DataScadenza->setDate(platform::now().date());
        LblTipoImballo->setText(Traduci(QStringLiteral("Generico")));  // a word of the program
        LblNomeProdotto->setText(p.Descrizione);
    });
    guard(proc, [&] {
        // Packages not in use: the box shows its one package, greyed.
        for (QWidget* w : std::initializer_list<QWidget*>{LblTipoImballo, LblDesTipo, LblTotale, LblTotColli, LblTotQtaKg, TxtColli,
                                                          TxtContenuto})
            w->show();
        const bool packagesTyped = stationSettings().UsoColli;
        LblTotColli->setEnabled(packagesTyped);
        TxtColli->setEnabled(packagesTyped);
        TxtColli->setText(packagesTyped ? QString() : QStringLiteral("1"));
        // Called directly because setText emits no signal when the text is unchanged, and the
        // total of the previous item would remain on the label.
        TxtContenuto_Change();
        FrSalvaOrdineCarico->show();
        FrSalvaOrdineCarico->raise();
    });
    focus(TxtContenuto);
}

void OrdiniCarico800x600::LstProdotti_Click() {
    const int sel = LstProdotti->model().selectedIndex();
    if (sel == 0) return;
    // SubItems(5) is the barcode column. The final 0 makes this a new row, even if the same item
    // is already in the load.
    InserisciProdotto(LstProdotti->model().item(sel).SubItems(5), QString(), QString(), QString(), QString(), QString(), QStringLiteral(" "),
                      QString(), 0);
}

void OrdiniCarico800x600::CmdInsProd_Click() {
    guard(QStringLiteral("CmdInsProd_Click"), [&] { InsModProdotti(QString(), QStringLiteral("Carico")); });
    // Read again without a filter, so a newly added item can be seen whichever supplier it belongs
    // to.
    CaricaMagazzino(QString());
}

// Handles a finished code, typed or scanned, on Enter. A known item opens in the entry frame; an
// unknown one can first be added through the item card.
void OrdiniCarico800x600::TxtCodBarre_KeyPress(int keyAscii) {
    if (keyAscii != 13) return;
    const QString proc = QStringLiteral("TxtCodBarre_KeyPress");
    // The item's row in the list, the whole list shown first when a supplier's list does not hold it.
    const auto open = [&](int idx) {
        // Compared by the barcode stored with the item found, since that is what the list column
        // shows, not by the text typed.
        const QString wanted = ProdottiRam()[idx].BarCode;
        // The first pass looks through the list as it stands. If the item belongs to another
        // supplier, the whole list is loaded and the second pass finds it there.
        for (int pass = 0; pass < 2; ++pass) {
            ListModel& m = LstProdotti->model();
            for (int i = 1; i <= m.count(); ++i)
                if (m.item(i).SubItems(5) == wanted) {
                    m.select(i);
                    LstProdotti->refresh();
                    // The row has to be selected first, because LstProdotti_Click reads the
                    // selection and not an argument.
                    LstProdotti_Click();
                    return;
                }
            CaricaMagazzino(QString());
        }
    };
    guard(proc, [&] {
        QString code = TxtCodBarre->text();
        code = FiltroBarCode(code);
        TxtCodBarre->setText(code);
        // An empty box is not looked up; index 0 stands for "no item" and leads to the question
        // below.
        int idx = code.trimmed().isEmpty() ? 0 : cercacampoprodotti(code, 0);
        if (idx > 0) {
            open(idx);
        } else if (NewMsgBox(QStringLiteral("Il Prodotto non è in Magazzino. Vuoi Inserirlo?"), 4, QStringLiteral("Carico di Magazzino")) ==
                   QLatin1String("6")) {
            // An empty box finds no item and opens the card with no barcode.
            InsModProdotti(code, QStringLiteral("Carico"));
            CaricaMagazzino(QString());
            // Looked up again because the user may have left the card without saving. When the
            // item is there now, its row opens without a second scan.
            idx = code.trimmed().isEmpty() ? 0 : cercacampoprodotti(code, 0);
            if (idx > 0) open(idx);
        }
    });
    // Emptied whatever the outcome, so the next scan is not appended to this one.
    TxtCodBarre->clear();
}

// --- The row frame ------------------------------------------------------------------------------

void OrdiniCarico800x600::TxtColli_Change() {
    // A refused package count leaves the previous total on the label.
    if (!packagesValid(TxtColli->text())) {
        NewMsgBox(QStringLiteral("Non sono ammessi numeri frazionari"), 0, QString());
        return;
    }
    // The content is brought to the station's number form. If that alters the text, setText
    // triggers the content handler; otherwise it is called directly, so the total is worked out
    // once in both cases.
    const QString content = typedInStationForm(TxtContenuto->text());
    if (content != TxtContenuto->text()) TxtContenuto->setText(content);  // runs the content's change
    else TxtContenuto_Change();
}

void OrdiniCarico800x600::TxtContenuto_Change() {
    // Shows packages times content as the user types: 3 packages of 2,5 give 7,5.
    // CmdConfOrdine_Click works the quantity out again and does not read this label.
    LblTotale->setText(totalCaption(typedQuantity(TxtColli->text()) * typedQuantity(TxtContenuto->text())));
}

void OrdiniCarico800x600::CmdConfOrdine_Click() {
    // Packages left empty or not readable as a number count as one, so a content of 12 is booked
    // as 12.
    if (!isRegionalNumber(TxtColli->text().trimmed())) TxtColli->setText(QStringLiteral("1"));
    // The content has no default: without a valid number the frame stays open and the focus goes
    // back to the box.
    if (!isRegionalNumber(typedInStationForm(TxtContenuto->text()).trimmed())) {
        NewMsgBox(QStringLiteral("Il contenuto o quantità deve essere specificata correttamente."), 0, QString());
        focus(TxtContenuto);
        return;
    }
    // The item is found again through the hidden barcode, because no table index is kept between
    // opening the frame and confirming it.
    const int idx = cercacampoprodotti(TxtCodBar->text(), 0);
    if (idx < 1) {
        NewMsgBox(QStringLiteral("Errore creazione Movimento. Contattare Assistenza"), 0, QStringLiteral("Carico Merci"));
        return;
    }
    guard(QStringLiteral("CmdConfOrdine_Click"), [&] {
        const RecordProdottoRam p = ProdottiRam()[idx];
        // The row's quantity is its packages times their content, to the hundredth (a half to even).
        const double total = std::nearbyint(typedQuantity(TxtColli->text()) * typedQuantity(TxtContenuto->text()) * 100) / 100;
        EntryFrame e;
        e.barcode = TxtCodBar->text();
        e.packages = TxtColli->text();
        // The product, already rounded, is what goes in, not the content alone. One package of
        // 0,125 gives 12,5 hundredths, rounded to the even 12, so 0,12; 0,375 gives 37,5 and
        // becomes 0,38.
        e.quantity = regionalNumberText(total);
        e.netPrice = TxtPrezzoAcquisto->text();
        // This frame has no VAT field, so the rate comes from the item.
        e.vatRate = regionalNumberText(p.AliquotaIva);
        e.serial = TxtNumLotto->text();
        e.customerName = CmbClienti->currentText();
        e.causal = CmdCausaleProdotto->currentText();
        e.note = txtNoteProd->text();
        // The expiry is not asked here: the row carries none.
        const HeaderValues h{CboFornitore->currentText(), TxtNumDocumento->text(), DataDocumento->date(), std::max(0, documentKind())};
        LoadRow r = rowFromEntry(e, p, h, editedRow(rows, editedRowId));
        // Kept apart from the quantity, which holds the product. For 3 packages of 2,5 the
        // quantity is 7,5 and this stays 2,5, the figure the user typed.
        r.contentShown = typedInStationForm(TxtContenuto->text());
        r.costShown = TxtPrezzoAcquisto->text();  // shown as typed while it reads as the row's cost
        r.expiry.reset();
        // Uses the id set by InserisciProdotto: 0 adds a new row, another value puts the changed
        // row in place of the old one.
        placeEnteredRow(rows, editedRowId, r, nextRowId_);
        showRows();
    });
    CalcolaTotali();
    FrSalvaOrdineCarico->hide();
    // Forgets the edited row together with closing the frame, so the id does not outlast the edit
    // it belongs to.
    editedRowId = 0;
    focus(TxtCodBarre);
}

// Closes the frame without touching rows: an edited row stays as it was and a new one is not
// added.
void OrdiniCarico800x600::CmdannullaOrdine_Click() {
    FrSalvaOrdineCarico->hide();
    editedRowId = 0;
    focus(TxtCodBarre);
}

void OrdiniCarico800x600::CmdMatricola_Click() { pickSerialInto(*this, TxtNumLotto, LblNomeProdotto->text()); }

// --- The load list --------------------------------------------------------------------------------

void OrdiniCarico800x600::showRows() { showLoadRows(ListOrdineCarico, rows, &cells800); }

void OrdiniCarico800x600::CalcolaTotali() {
    guard(QStringLiteral("CalcolaTotali"), [&] {
        // The amounts and the quantities by unit come from the shared totals; the package count is
        // added up here from the text of the rows, so rows with "3" and "2" packages give 5.
        const LoadTotals t = loadTotals(rows);
        double packages = 0;
        for (const LoadRow& r : rows) packages += typedQuantity(r.packages);
        LblTotOrdine0->setText(amountText(t.net, false));
        LblColli0->setText(regionalNumberText(packages));
        LblTotalePz0->setText(Traduci(QStringLiteral("Totale Pezzi")) + QStringLiteral(": ") + regionalNumberText(t.pieces));
        LblTotaleKg0->setText(Traduci(QStringLiteral("Totale Kg")) + QStringLiteral(": ") + regionalNumberText(t.kilograms));
        LblTotaleLt0->setText(Traduci(QStringLiteral("Totale Lt")) + QStringLiteral(": ") + regionalNumberText(t.litres));
    });
}

void OrdiniCarico800x600::ListOrdineCarico_Click() {
    const int sel = ListOrdineCarico->model().selectedIndex();
    // Selections count from 1. The upper limit keeps a list row without a matching entry in rows
    // from being used as an index.
    if (sel == 0 || sel > static_cast<int>(rows.size())) return;
    const QStringList c = cells800(rows[static_cast<size_t>(sel - 1)]);
    // The cells are picked by column number and handed over in the order of the parameters,
    // content (5) before packages (4). Passing sel as the position makes the confirmation rewrite
    // this row instead of adding one.
    InserisciProdotto(c[2], c[5], c[4], c[15], c[1], c[9], c[19], c[16], sel);
}

void OrdiniCarico800x600::CmdRimuovi_Click() {
    const int sel = ListOrdineCarico->model().selectedIndex();
    if (sel == 0 || sel > static_cast<int>(rows.size())) {
        NewMsgBox(QStringLiteral("Non è stata effettuata nessuna selezione"), 0, QString());
        return;
    }
    // The selection counts from 1 and the vector from 0: choosing the first row erases begin() +
    // 0.
    rows.erase(rows.begin() + (sel - 1));
    showRows();
    CalcolaTotali();  // the totals never show a row taken out
}

RowContext OrdiniCarico800x600::rowContext() const {
    // Values given to rows that come from orders and delivery notes: lot and note from the entry
    // frame's boxes, the rest from the document header. They are read at the moment of the call,
    // so a later change in the header does not reach rows already made.
    return {TxtNumLotto->text(), txtNoteProd->text(), CmbCausaleCarico->currentText(), TxtNumDocumento->text(), DataDocumento->date(),
            std::max(0, documentKind())};
}

void OrdiniCarico800x600::appendRows(std::vector<LoadRow> added) {
    // nextRowId_ is handed to each function that adds rows, so ids come from one counter whichever
    // list the rows came from.
    appendLoadRows(rows, std::move(added), nextRowId_);
    showRows();
}

// --- Customer orders, offers and delivery notes -------------------------------------------------

void OrdiniCarico800x600::CaricaOrdini() { listCustomerOrders(*this, ListaOrdini, true); }

void OrdiniCarico800x600::CaricaOfferte() { listOffers(*this, ListOfferteSalvate); }

void OrdiniCarico800x600::ListaOrdini_Click() {
    const int sel = ListaOrdini->model().selectedIndex();
    if (sel == 0) return;
    // Unlike a click on a supplier, this asks nothing and does not empty rows beforehand; the
    // order's rows go in through takeCustomerOrder.
    guard(QStringLiteral("ListaOrdini_Click"), [&] { takeCustomerOrder(rows, ListaOrdini->model().item(sel), rowContext(), nextRowId_); });
    showRows();
    CalcolaTotali();
}

void OrdiniCarico800x600::CaricaBolle() { listDeliveryNotes(*this, ListaBolle, true); }

void OrdiniCarico800x600::ListaBolle_Click() {
    const int sel = ListaBolle->model().selectedIndex();
    if (sel == 0) return;
    // Runs as an asking step, so a failure is put to the user. The list and totals are redrawn
    // afterwards in either case.
    askingStep(name(), QStringLiteral("ListaBolle_Click"), [&] { takeDeliveryNote(rows, ListaBolle->model().item(sel), rowContext(), nextRowId_); });
    showRows();
    CalcolaTotali();
}

// --- Load history -----------------------------------------------------------------------------------

void OrdiniCarico800x600::CaricaStoricoCarico() {
    ListModel& m = ListaStoricoCarico->model();
    loadList(QStringLiteral("CaricaStoricoCarico"), m, [&] {
        for (const DocumentKey& d : movementDocuments()) {
            ListItem& it = m.add(d.date.isValid() ? regionalShortDate(d.date) : QString());
            it.setSubItems(1, d.number);
            it.setSubItems(2, d.kind);
            // The name is looked up for documents with a supplier number; the others show "0".
            it.setSubItems(3, d.supplierNumbered ? CercaCodFornitore(d.supplierCode) : QStringLiteral("0"));
            it.Tag = QString::number(d.supplierCode);  // the document's supplier, whatever its name shows
            // The date is kept in ISO form beside the regional text on screen, so historyKey can
            // read it back whatever the station's date format. An invalid date becomes an empty
            // key and reads back as invalid.
            it.Key = d.date.toString(Qt::ISODate);
        }
    });
    ListaStoricoCarico->refresh();
}

namespace {
// Reverses what CaricaStoricoCarico stored: number and kind from the columns, date from Key,
// supplier from Tag. The values must stay in the order number, kind, date, supplier, because the
// result is filled by position.
DocumentKey historyKey(const ListItem& it) {
    return {it.SubItems(1), it.SubItems(2), QDate::fromString(it.Key, Qt::ISODate), it.Tag.toInt()};
}
}  // namespace

// Shows the rows of a saved document in the load list, replacing what is there. The history tab is
// never locked, so this also works with no load open; CmdCaricaOrdine_Click then refuses to start
// one until the list is emptied.
void OrdiniCarico800x600::ListaStoricoCarico_Click() {
    const int sel = ListaStoricoCarico->model().selectedIndex();
    if (sel == 0) return;
    if (!rows.empty() && NewMsgBox(QStringLiteral("Esiste già una lista per il Carico. Vuoi sovrascrivere?"), 1, QString()) == QLatin1String("2"))
        return;
    guard(QStringLiteral("ListaStoricoCarico_Click"), [&] {
        rows.clear();
        appendRows(documentRows(historyKey(ListaStoricoCarico->model().item(sel))));
    });
    showRows();
    CalcolaTotali();
    // An entry frame still open belongs to the list just replaced, so it is closed.
    FrSalvaOrdineCarico->hide();
    focus(TxtCodBarre);
}

// Deletes the saved document selected in the history. The question must be answered with yes; any
// other answer leaves it alone.
void OrdiniCarico800x600::CmeElimina_Click() {
    const int sel = ListaStoricoCarico->model().selectedIndex();
    if (sel == 0) return;
    if (NewMsgBox(QStringLiteral("Sei proprio sicuro di voler proseguire con l'eliminazione?"), 4, QString()) != QLatin1String("6")) return;
    // Copied out as a value, so it does not depend on the list item while the deletion runs.
    const DocumentKey key = historyKey(ListaStoricoCarico->model().item(sel));
    try {
        // The rows are read again for this document and not taken from the window's rows, which
        // may hold another document or a load being entered.
        const DeleteOutcome r = deleteLoadDocument(key, documentRows(key));
        // A refusal comes back as a result with its own message, while a failure arrives as an
        // exception and is logged. Both return before the history is read again.
        if (!r.deleted) {
            NewMsgBox(r.message, 0, QString());
            return;
        }
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("CmeElimina_Click"));
        NewMsgBox(QStringLiteral("Operazione annullata"), 0, QString());
        return;
    }
    Pausa(2000);
    NewMsgBox(QStringLiteral("Eliminazione Eseguita!"), 4, QString());  // "Si" or "No", the answer not used
    showOver(CaricamentoInCorso);
    // Read again from the stored documents instead of just removing the line, so the list reflects
    // what is stored after the deletion.
    CaricaStoricoCarico();
    CaricamentoInCorso->hide();
}

// --- Functions that can be called ---------------------------------------------------------------

void OrdiniCarico800x600::CmdTabelle_Click() {
    // The key works as a toggle: a second press closes the panel.
    if (!FrTabelle->isHidden()) {
        FrTabelle->hide();
        return;
    }
    askingStep(name(), QStringLiteral("CmdTabelle_Click"), [&] {
        // Each pair is a caption and a function key. The key goes into the zero-width second
        // column, where ListaTabelle_Click reads it, so a new entry must use a key
        // openRecallFunction knows.
        supplierorders::toggleLookupPanel(FrTabelle, ListaTabelle,
                                          {{"Nuovo Prodotto", "ListaProdotti"},
                                           {"Lista Offerte", "ListaOfferte"},
                                           {"Lista Ordini", "ListaOrdini"},
                                           {"Lista Matricole", "ListaMatricole"}});
    });
}

void OrdiniCarico800x600::ListaTabelle_Click() {
    const int sel = ListaTabelle->model().selectedIndex();
    if (sel == 0) return;
    const QString k = ListaTabelle->model().item(sel).SubItems(1);
    guard(QStringLiteral("ListaTabelle_Click"), [&] {
        // A true result asks for the product list to be read again, without a supplier filter.
        if (openRecallFunction(k)) CaricaMagazzino(QString());
    });
    // The panel closes after a choice, whether or not the product list was reloaded.
    FrTabelle->hide();
}

void OrdiniCarico800x600::CaricaClienti() {
    // An asking step instead of a plain guard, so the user can decide how to go on while the
    // window is loading.
    askingStep(name(), QStringLiteral("CaricaClienti"), [&] {
        // a table still to be read is read here, so that a file that cannot be read asks
        if (!customersLoaded()) readCustomerTable();
        fillCustomerCombo(CmbClienti);
    });
}

void OrdiniCarico800x600::CmdClienti_Click() { browseCustomers(*this, CmbClienti); }

void OrdiniCarico800x600::CmdTabFor_Click() { browseSuppliers(CboFornitore); }
