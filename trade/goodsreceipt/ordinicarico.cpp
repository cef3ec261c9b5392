/*
 * Runs the warehouse loading window: goods received on a document, transfers between two
 * warehouses, and later work on saved documents such as deletion, movement changes and credit
 * notes. The vector rows is the working state: products, supplier orders, customer orders,
 * delivery notes and reopened documents feed it, showRows draws it in ListOrdineCarico and
 * CalcolaTotali sums it. Confirming a header opens a session by setting the Tag of CmdCaricaOrdine
 * or CmdMovInterni to ON; loadOpen and transferOpen read that tag, and CmdSalva_Click chooses its
 * save routine by it. Work on saved documents is refused while a session is open. Hidden text
 * boxes carry the key of the reopened document and the state of the row frame from one handler to
 * the next.
 */
#include "trade/goodsreceipt/ordinicarico.h"
#include "cashdesk/entry/cashdeskitementry.h"
#include "trade/supplierorders/orderwindowparts.h"
#include "core/forms/comboentries.h"
#include "core/forms/framedrag.h"
#include "trade/goodsreceipt/loadstore.h"
#include "trade/goodsreceipt/receiptparts.h"
#include "trade/supplierorders/orderlists.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/documentroles.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/formtranslation.h"
#include "core/forms/listview.h"
#include "core/forms/overpanel.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/skinelements.h"
#include "core/forms/touchkey.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/departments.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "restaurant/orders/scannedcodes.h"
#include "warehouse/inventory.h"
#include "warehouse/serialregister.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "warehouse/tableeditor.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <QPixmap>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

using namespace goodsreceipt;
using platform::Currency;
using supplierorders::kPx;
using supplierorders::placeAt;
using supplierorders::setIndex;

namespace {

const QString kName = QStringLiteral("OrdiniCarico");
const QString kTitle = QStringLiteral("Carico Magazzino");
// A session is marked by text in the Tag property of its command key. loadOpen and transferOpen
// test for ON alone, so a key whose property was never set reads as closed, just as one holding
// OFF does.
const QString kOn = QStringLiteral("ON");
const QString kOff = QStringLiteral("OFF");


// The bool exists to have an initialiser that runs when the program's static objects are set up,
// which is when the factory is entered. kName has to stand above it, because objects of one source
// file are initialised in the order they are defined.
const bool registered = [] {
    registerFormFactory(kName, [] { return new OrdiniCarico(); });
    return true;
}();

// The constructor places its controls in pixels through these helpers. The short names keep its
// long layout readable and add no behaviour of their own.
constexpr auto label = supplierorders::pixelLabel;
constexpr auto list = supplierorders::pixelList;
constexpr auto columns = supplierorders::addColumns;
constexpr auto combo = goodsreceipt::pixelCombo;
constexpr auto datePicker = goodsreceipt::pixelDate;
constexpr auto key = goodsreceipt::pixelKey;
constexpr auto focus = goodsreceipt::focusIfShown;
// A frame's background picture, under its controls and never touched.
SkinImage* background(QWidget* frame, const char* name) {
    auto* image = new SkinImage(frame);
    image->setObjectName(QString::fromLatin1(name));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->hide();
    return image;
}
// Text boxes that hold the window's state and are never shown.
void hiddenBoxes(QWidget* parent, std::initializer_list<std::pair<QLineEdit**, const char*>> boxes) {
    // Each pair holds the address of a member pointer and an object name, so one entry both
    // creates the box and stores it in its member. The double indirection is what lets the loop
    // fill members that are still unset.
    for (const auto& [box, name] : boxes) {
        *box = placeAt<QLineEdit>(parent, name, 0, 0, 60, 24);
        (*box)->hide();
    }
}

// An order row as ListOrdine shows it: the columns of the 800x600 load list, which holds the same
// order rows ("Qtà" the content of one package, "Totale" the quantity), up to the item's codes,
// then its note, state and order row.
QStringList orderRowCells(const LoadRow& row) {
    // Cells 0 to 13 are taken as they are, then 16, 17 and 18, which makes 17 cells for the 17
    // columns of ListOrdine. Cell 18, the order row's id, therefore lands at index 16, where
    // AbilitaFrameLotto reads it.
    const QStringList c = cells800(row);
    return c.mid(0, 14) << c[16] << c[17] << c[18];
}

}  // namespace

// Creates the controls and wires their signals, but reads no documents, products or registers:
// that waits for Form_Load. The frames for headers, row entry, movements and credit notes are
// created hidden, over the lists, and are shown by their own keys.
OrdiniCarico::OrdiniCarico() {
    setObjectName(kName);
    setWindowFlags(Qt::Window);
    setCaption(kTitle);
    // The form's size is given in twips, so the pixel counts are multiplied by kPx. The children
    // made with the pixel helpers take plain pixels; the two units must not be mixed in one call.
    setClientTwips(this, 1024 * kPx, 768 * kPx);
    createSkinArrays();

    // The command keys along the top, the barcode box at their right.
    CmdTabelle = key(this, "CmdTabelle", 4, 6, 112, 56, QStringLiteral("Richiami"));
    CmdCaricaOrdine = key(this, "CmdCaricaOrdine", 120, 6, 112, 56, QStringLiteral("Nuovo Carico"));
    CmdMovInterni = key(this, "CmdMovInterni", 236, 6, 112, 56, QStringLiteral("Nuova requisizione"));
    CmdRimuovi = key(this, "CmdRimuovi", 352, 6, 112, 56, QStringLiteral("Pulisci"));
    CmdPulisci = key(this, "CmdPulisci", 468, 6, 112, 56, QStringLiteral("Annulla"));
    CmdSalva = key(this, "CmdSalva", 584, 6, 112, 56, QStringLiteral("Salva"));
    CmdEsci = key(this, "CmdEsci", 700, 6, 112, 56, QStringLiteral("Esci"));
    label(this, "LblCodBarre", 820, 4, 200, 20, QStringLiteral("Codice a barre:"));
    TxtCodBarre = placeAt<QLineEdit>(this, "TxtCodBarre", 820, 24, 200, 38);

    // The source lists.
    SSTab2 = placeAt<QTabWidget>(this, "SSTab2", 4, 68, 474, 694);
    SSTab2->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 8px 4px; }"));
    SSTab2->setUsesScrollButtons(false);
    const char* tabs[] = {"Prodotti", "Storico", "Ordini a Fornitori", "Offerte", "DDT", "Ordini Clienti"};
    // Tab order and frame numbering differ: frames[t] is the FrListeInserimento index shown on tab
    // t. Tab 0, Prodotti, holds frame 2, tab 1, Storico, holds frame 1, and tab 4, DDT, holds
    // frame 0. Calls on SSTab2 need the tab number, calls on FrListeInserimento the frame number.
    const int frames[] = {2, 1, 3, 5, 0, 4};
    std::array<QWidget*, 6> pages{};
    for (int t = 0; t < 6; ++t) {
        // The page is created without a parent; addTab on the next line hands it to the tab
        // widget, which owns it from then on.
        pages[static_cast<size_t>(t)] = new QWidget;
        SSTab2->addTab(pages[static_cast<size_t>(t)], QString::fromUtf8(tabs[t]));
        QGroupBox* f = placeAt<QGroupBox>(pages[static_cast<size_t>(t)], "FrListeInserimento", 2, 2, 464, 654);
        setIndex(f, frames[t]);
        FrListeInserimento[static_cast<size_t>(frames[t])] = f;
    }
    QGroupBox* fp = FrListeInserimento[2];
    fp->setTitle(QStringLiteral("Lista dei Prodotti in Magazzino"));
    CmbProdottiMag = combo(fp, "CmbProdottiMag", 6, 22, 452, 36, false);
    // The six keys show one page of departments. The index passed to cmdGenere_Click is the
    // position on the page and not a department number, so the handler has to look at the key's
    // caption to know what it stands for.
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<size_t>(i);
        cmdGenere[k] = key(fp, "cmdGenere", 6, 64 + i * 66, 100, 60, QStringLiteral("Genere"));
        // Captioned with a department's own name, by which the key lists its products.
        markAsData(cmdGenere[k]);
        setIndex(cmdGenere[k], i);
        connect(cmdGenere[k], &QPushButton::clicked, this, [this, i] { cmdGenere_Click(i); });
    }
    CmdIndietro = key(fp, "CmdIndietro", 6, 462, 48, 52, QStringLiteral("<"));
    CmdAvanti = key(fp, "CmdAvanti", 58, 462, 48, 52, QStringLiteral(">"));
    CmdInsProd = key(fp, "CmdInsProd", 6, 522, 100, 60, QStringLiteral("Nuovo"));
    LblListaProdotti = label(fp, "LblListaProdotti", 112, 64, 346, 20, QStringLiteral("Lista dei Prodotti in Magazzino"));
    LstProdotti = list(fp, "LstProdotti", 112, 86, 346, 510);
    // Columns of width 0 are not seen but still carry data. The order matters to code that reads
    // cells by number: LstProdotti_Click and the bar code search take SubItems(5), the bar code,
    // counted with the first column as 0.
    columns(LstProdotti, {{"Prezzo", 0}, {"Descrizione", 6174}, {"Giac.", 1499}, {"UM", 1058}, {"Cod.Prod.", 0}, {"BarCod ", 2293},
                          {"Fornitore", 5292}, {"CodFornitore", 0}, {"Costo", 2117}, {"Genere", 2540}});

    QGroupBox* fs = FrListeInserimento[1];
    fs->setTitle(QStringLiteral("Storico"));
    label(fs, "LblDal", 6, 26, 40, 24, QStringLiteral("Dal:"));
    MaskDataDal = datePicker(fs, "MaskDataDal", 50, 22, 150, 36);
    Label24 = label(fs, "Label24", 210, 28, 248, 24, QStringLiteral("Totale documenti:"));
    ListaStoricoCarico = list(fs, "ListaStoricoCarico", 6, 64, 452, 420);
    CmdEliminaDocumento = key(fs, "CmdEliminaDocumento", 6, 490, 146, 50, QStringLiteral("Elimina Documento"));
    CmdNotaCredito = key(fs, "CmdNotaCredito", 159, 490, 146, 50, QStringLiteral("Nota di credito"));
    CmdInsMov = key(fs, "CmdInsMov", 312, 490, 146, 50, QStringLiteral("Inserisci Movimento"));
    CmdModMovimento = key(fs, "CmdModMovimento", 6, 546, 146, 50, QStringLiteral("Modifica Movimento"));
    CmdEliMov = key(fs, "CmdEliMov", 159, 546, 146, 50, QStringLiteral("Elimina Movimento"));
    // These keys act on a saved document and stay off until one is open. A click on a history line
    // enables the first two, and CmdInsMov for an invoice; the two that change or delete a
    // movement wait for a click on one of its rows.
    for (QPushButton* b : {CmdEliminaDocumento, CmdNotaCredito, CmdInsMov, CmdModMovimento, CmdEliMov}) b->setEnabled(false);
    columns(ListaStoricoCarico, {{"Data", 1300}, {"Ora", 900}, {"N°Documento", 2000}, {"Tipo Doc.", 1300}, {"Descrizione", 2000},
                                 {"Fornitore", 2000}, {"Id", 0}});
    for (int k : {2, 4}) ListaStoricoCarico->model().column(k).Alignment = 2;  // time and kind centred (headers from 1)

    QGroupBox* fo = FrListeInserimento[3];
    fo->setTitle(QStringLiteral("Lista degli Ordini Aperti"));
    CkOrdiniFornitori = placeAt<QCheckBox>(fo, "CkOrdiniFornitori", 6, 22, 300, 36, QStringLiteral("Vedi solo ordini di"));
    label(fo, "LblOrdiniFornitori", 6, 62, 452, 20, QStringLiteral("Lista ordini dei Fornitori in attesa di ARRIVO Merce"));
    ListFornitori = list(fo, "ListFornitori", 6, 86, 452, 246);
    columns(ListFornitori, {{"Codice", 900}, {"Fornitore", 3000}, {"Ordine", 1200}});
    // Under the suppliers, the open rows of the supplier clicked: a click opens the row frame on one.
    ListOrdine = list(fo, "ListOrdine", 6, 338, 452, 308);
    // AbilitaFrameLotto reads this list by column number, counted from 0: packages 4, total 6,
    // unit 7, purchase price 9, order row id 16. A column added or moved here must be matched in
    // orderRowCells and in those reads.
    columns(ListOrdine, {{"For.", 0}, {"Cli.", 0}, {"CodBarre", 1300}, {"Descrizione", 2600}, {"Colli", 700}, {"Qtà", 800},
                         {"Totale", 900}, {"UM", 600}, {"Giacenza", 0}, {"PrezzoAcquisto", 1300}, {"PrezzoVendita", 0},
                         {"Tipo Imballo", 0}, {"CodFornitore", 0}, {"CodCliente", 0}, {"Note", 1500}, {"Stato", 1200}, {"Id Ordine", 0}});

    QGroupBox* ff = FrListeInserimento[5];
    ff->setTitle(QStringLiteral("Offerte"));
    ListOfferteSalvate = list(ff, "ListOfferteSalvate", 6, 22, 452, 624);
    columns(ListOfferteSalvate, {{"Id Off.", 800}, {"Data", 1300}, {"Cliente", 2000}, {"CodCliente", 0}, {"Imponibile", 1100},
                                 {"Sconto", 0}, {"Iva", 900}, {"Totale", 1100}, {"Note", 1500}, {"Agente", 0}, {"CodAgente", 0}});

    QGroupBox* fb = FrListeInserimento[0];
    fb->setTitle(QStringLiteral("Lista dei Documenti Di Trasporto"));
    ListaBolle = list(fb, "ListaBolle", 6, 22, 452, 624);
    columns(ListaBolle, {{"N°Bolla", 1000}, {"Data", 1100}, {"Cliente", 2000}, {"Causale", 1300}, {"Note", 1300}, {"N°Fatt.", 900},
                         {"Iva", 0}, {"Totale", 0}, {"Note", 0}, {"Agente", 0}, {"CodAgente", 0}});

    QGroupBox* fc = FrListeInserimento[4];
    fc->setTitle(QStringLiteral("Ordini Clienti"));
    ListaOrdini = list(fc, "ListaOrdini", 6, 22, 452, 624);
    columns(ListaOrdini, {{"Ord.", 700}, {"Cliente", 2000}, {"Nome Ordine", 2400}, {"Ordine", 1300}, {"Consegna", 1300},
                          {"Invio", 1300}, {"Stato", 1200}, {"Note", 1500}, {"CodCliente", 0}});

    // The load list, its search bar and its totals.
    LblCarico = label(this, "LblCarico", 484, 70, 536, 22, QStringLiteral("Lista dei Prodotti da Caricare in Magazzino"));
    ListOrdineCarico = list(this, "ListOrdineCarico", 484, 94, 536, 500);
    // Beside the list's search bar: how a row is taken off the list.
    LblElimina = label(this, "LblElimina", 828, 598, 192, 46, QStringLiteral("(*) Fare Click sulla Lista dei Prodotti per Eliminare"));
    LblElimina->setWordWrap(true);
    // The load list takes its headers, widths and alignments from loadColumns and not from a
    // literal as the other lists do. Its cells come from the function cells, and the two must keep
    // the same column order. The Col constants count from 1.
    for (const ColumnDef& c : loadColumns()) ListOrdineCarico->model().addColumn(QString::fromUtf8(c.header), c.width, c.alignment);
    ListOrdineCarico->refresh();
    FrTotali = placeAt<QGroupBox>(this, "FrTotali", 484, 648, 536, 114, QStringLiteral("Totali"));
    label(FrTotali, "Label1", 8, 24, 90, 24, QStringLiteral("Totale Euro"));
    LblTotOrdine0 = label(FrTotali, "LblTotOrdine0", 100, 24, 170, 24, QStringLiteral("Totale "));
    LblColli0 = label(FrTotali, "LblColli0", 290, 24, 238, 24, QStringLiteral("Totale lordo"));
    LblTotalePz0 = label(FrTotali, "LblTotalePz0", 8, 56, 168, 24, QStringLiteral("Totali Pz"));
    LblTotaleKg0 = label(FrTotali, "LblTotaleKg0", 180, 56, 168, 24, QStringLiteral("Totali Kg"));
    LblTotaleLt0 = label(FrTotali, "LblTotaleLt0", 352, 56, 116, 24, QStringLiteral("Totali Lt"));
    ImgHelp = key(FrTotali, "ImgHelp", 476, 50, 52, 52, QStringLiteral("?"));

    FrTabelle = placeAt<QGroupBox>(this, "FrTabelle", 484, 240, 420, 300, QStringLiteral("Lista delle Funzioni Richiamabili"));
    ListaTabelle = list(FrTabelle, "ListaTabelle", 8, 26, 404, 200);
    columns(ListaTabelle, {{"Funzioni", 5800}, {"NomeRealeTabella", 0}});
    CmdChiudiTabelle = key(FrTabelle, "CmdChiudiTabelle", 282, 236, 130, 52, QStringLiteral("Chiudi"));
    FrTabelle->hide();

    // Three search bars are made: 0 for the products, 1 for the load list, 2 for the history. The
    // same number picks the list in Form_Load and the branch in CmdStampaLista_Click, so the order
    // of owners, lefts and tops is fixed by those two places.
    QWidget* owners[3] = {fp, this, fs};
    const int lefts[3] = {6, 484, 6}, tops[3] = {602, 600, 602};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        supplierorders::makeQuickSearchBar(owners[i], i, FrRicercaVeloce, CmbCampiRicerca, TextCerca, CmdCercaLista, CmdSelTutti,
                                           CmdStampaLista);
        setTwipsGeometry(FrRicercaVeloce[k], lefts[i] * kPx, tops[i] * kPx, 5060, 550);
        connect(CmdStampaLista[k], &QPushButton::clicked, this, [this, i] { CmdStampaLista_Click(i); });
    }
    // Of the three select-all keys, the history's is the one wired here. The selection is changed
    // in the model, so the view has to be refreshed afterwards.
    connect(CmdSelTutti[2], &QPushButton::clicked, this, [this] {
        SelezionaDeselezionaLista(ListaStoricoCarico->model());
        ListaStoricoCarico->refresh();
    });

    // Hidden fields.
    hiddenBoxes(this, {{&TxtNumDocSel, "TxtNumDocSel"},
                       {&TxtTipoDocSel, "TxtTipoDocSel"},
                       {&TxtDataDoc, "TxtDataDoc"},
                       {&TxtCodFornitore, "TxtCodFornitore"},
                       {&TxtIdMagProd, "TxtIdMagProd"},
                       {&TxtIdMagPartenza, "TxtIdMagPartenza"},
                       {&TxtIdMagArrivo, "TxtIdMagArrivo"}});
    // Holds the picker's warehouse id as text. Form_Load replaces this start value once the
    // warehouses are loaded, and CaricaGeneri reads it to decide which departments to show.
    TxtIdMagProd->setText(QStringLiteral("0"));

    // The document header.
    FrBollaFattura = placeAt<QGroupBox>(this, "FrBollaFattura", 224, 144, 657, 337, QStringLiteral("Inserimento Nuovo Documento di Carico"));
    ImgDocCarico = background(FrBollaFattura, "ImgDocCarico");
    label(FrBollaFattura, "LblFornitore", 12, 29, 90, 24, QStringLiteral("Fornitore:"));
    CboFornitore = combo(FrBollaFattura, "CboFornitore", 104, 24, 420, 34, true);
    CmdTabFor = key(FrBollaFattura, "CmdTabFor", 530, 22, 116, 38, QStringLiteral("Fornitori"));
    FrTipoCarico = placeAt<QGroupBox>(FrBollaFattura, "FrTipoCarico", 12, 62, 634, 54, QStringLiteral("Tipo documento"));
    // The index is the document kind kept by storeDocumentKind and returned by documentKind: 0
    // delivery note, 1 invoice, 2 other. Only the screen order differs, since kindLeft puts index
    // 1 at 10 and index 0 at 220. Reordering kinds would change the meaning of the stored number.
    const char* kinds[] = {"Carico DDT", "Carico Fattura", "Altro carico"};
    const int kindLeft[] = {220, 10, 430};  // shown as invoice, delivery note, other
    for (int i = 0; i < 3; ++i) {
        OptBollaFattura[static_cast<size_t>(i)] = placeAt<QRadioButton>(FrTipoCarico, "OptBollaFattura", kindLeft[i], 20, 196, 30,
                                                                        QString::fromUtf8(kinds[i]));
        setIndex(OptBollaFattura[static_cast<size_t>(i)], i);
        connect(OptBollaFattura[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { OptBollaFattura_Click(i); });
    }
    LblNumBollaFatt = label(FrBollaFattura, "LblNumBollaFatt", 12, 128, 90, 24, QStringLiteral("Num.DDT"));
    TxtNumDocumento = placeAt<QLineEdit>(FrBollaFattura, "TxtNumDocumento", 104, 124, 250, 32);
    LblDataBollaFatt = label(FrBollaFattura, "LblDataBollaFatt", 364, 128, 90, 24, QStringLiteral("Data DDT"));
    DataDocumento = datePicker(FrBollaFattura, "DataDocumento", 456, 124, 190, 32);
    Label7 = label(FrBollaFattura, "Label7", 12, 166, 170, 24, QStringLiteral("Scadenza Pagamento:"));
    DataScadenzaPagamento = datePicker(FrBollaFattura, "DataScadenzaPagamento", 184, 162, 170, 32);
    label(FrBollaFattura, "LblCausale", 12, 204, 90, 24, QStringLiteral("Causale:"));
    CmbCausaleCarico = combo(FrBollaFattura, "CmbCausaleCarico", 104, 200, 420, 32, true);
    CmdCausaleCarico = key(FrBollaFattura, "CmdCausaleCarico", 530, 198, 116, 36, QStringLiteral("Causali"));
    label(FrBollaFattura, "LblNote", 12, 242, 90, 24, QStringLiteral("Note:"));
    TxtNote = placeAt<QLineEdit>(FrBollaFattura, "TxtNote", 104, 238, 542, 32);
    CkScanDocument = placeAt<QCheckBox>(FrBollaFattura, "CkScanDocument", 12, 282, 200, 40, QStringLiteral("Acquisisci documento"));
    CmdScanner = key(FrBollaFattura, "CmdScanner", 216, 278, 130, 48, QStringLiteral("Da Scanner"));
    // Keeps the path of the acquired page between CmdScanner_Click and salvacarico, which saves it
    // with the document. PulisciCampi empties it for the next header.
    TxtNomeFile = placeAt<QLineEdit>(FrBollaFattura, "TxtNomeFile", 0, 0, 60, 24);
    TxtNomeFile->hide();
    Image2 = label(FrBollaFattura, "Image2", 586, 160, 60, 34, QString());
    Image2->setScaledContents(true);
    CmdConfermaDoc = key(FrBollaFattura, "CmdConfermaDoc", 380, 278, 130, 48, QStringLiteral("Conferma"));
    CmdannulaDoc = key(FrBollaFattura, "CmdannulaDoc", 516, 278, 130, 48, QStringLiteral("Annulla"));
    FrBollaFattura->hide();

    // The transfer header.
    FrMovInterni = placeAt<QGroupBox>(this, "FrMovInterni", 216, 152, 633, 281, QStringLiteral("Nuova Requisizione"));
    label(FrMovInterni, "LblPartenza", 12, 29, 120, 24, QStringLiteral("Magazzino:"));
    CbMagazzino = combo(FrMovInterni, "CbMagazzino", 136, 24, 300, 34, false);
    CmdMagazzino = key(FrMovInterni, "CmdMagazzino", 444, 22, 120, 38, QStringLiteral("Magazzini"));
    label(FrMovInterni, "LblDestination", 12, 70, 120, 24, QStringLiteral("Destinazione:"));
    CmbDestinazione = combo(FrMovInterni, "CmbDestinazione", 136, 66, 300, 32, false);
    label(FrMovInterni, "LblNumDocMov", 12, 110, 124, 24, QStringLiteral("Numero Documento"));
    TxtNumDocMov = placeAt<QLineEdit>(FrMovInterni, "TxtNumDocMov", 140, 106, 196, 32);
    label(FrMovInterni, "LblDataDocMov", 344, 110, 112, 24, QStringLiteral("Data Documento"));
    DTPDataDocMov = datePicker(FrMovInterni, "DTPDataDocMov", 456, 106, 166, 32);
    label(FrMovInterni, "LblCausaleMov", 12, 150, 120, 24, QStringLiteral("Causale:"));
    CmbCausaleMov = combo(FrMovInterni, "CmbCausaleMov", 136, 146, 300, 32, true);
    CmdTabCausaleMov = key(FrMovInterni, "CmdTabCausaleMov", 444, 144, 120, 36, QStringLiteral("Causali"));
    label(FrMovInterni, "LblNoteMov", 12, 190, 120, 24, QStringLiteral("Note:"));
    TxtNoteMov = placeAt<QLineEdit>(FrMovInterni, "TxtNoteMov", 136, 186, 486, 32);
    CmdConfermaMovInt = key(FrMovInterni, "CmdConfermaMovInt", 356, 226, 130, 46, QStringLiteral("Conferma"));
    CmdAnnullaMovimentoInt = key(FrMovInterni, "CmdAnnullaMovimentoInt", 492, 226, 130, 46, QStringLiteral("Annulla"));
    FrMovInterni->hide();

    // Row entry.
    FrSalvaOrdineCarico = placeAt<QGroupBox>(this, "FrSalvaOrdineCarico", 40, 120, 937, 305, QStringLiteral(" Conferma Prodotto in Carico "));
    ImgCarico = background(FrSalvaOrdineCarico, "ImgCarico");
    LblNomeProdotto = label(FrSalvaOrdineCarico, "LblNomeProdotto", 12, 24, 700, 26, QStringLiteral("Nome Prodotto"));
    CmdSkProdotto = key(FrSalvaOrdineCarico, "CmdSkProdotto", 806, 18, 120, 40, QStringLiteral("Scheda"));
    FrInsQuantita = placeAt<QGroupBox>(FrSalvaOrdineCarico, "FrInsQuantità", 8, 60, 452, 194,
                                       QStringLiteral("Inserimento num. prodotti da Caricare in Magazzino "));
    LblTotColli = label(FrInsQuantita, "LblTotColli", 8, 30, 70, 24, QStringLiteral("N° Colli:"));
    TxtColli = placeAt<QLineEdit>(FrInsQuantita, "TxtColli", 80, 24, 70, 38);
    LblTotQtaKg = label(FrInsQuantita, "LblTotQtaKg", 158, 30, 76, 24, QStringLiteral("Quantità:"));
    TxtContenuto = placeAt<QLineEdit>(FrInsQuantita, "TxtContenuto", 236, 24, 90, 38);
    LblDesTipo = label(FrInsQuantita, "LblDesTipo", 330, 30, 60, 24, QStringLiteral("x  Kg/Pz"));
    setIndex(LblDesTipo, 0);
    LblTipoImballo = label(FrInsQuantita, "LblTipoImballo", 392, 30, 56, 24, QStringLiteral("Generico"));
    LblTotale = label(FrInsQuantita, "LblTotale", 8, 70, 300, 24, QStringLiteral("Tot M"));
    // Index 0 makes the net cost the one the user types, index 1 the gross cost. The other box is
    // then derived from it through the VAT rate, and OptNettoLordo_Click locks it.
    OptNettoLordo[0] = placeAt<QRadioButton>(FrInsQuantita, "OptNettoLordo", 8, 108, 30, 30);
    LblCosto = label(FrInsQuantita, "LblCosto", 40, 110, 96, 24, QStringLiteral("Costo medio:"));
    TxtPrezzoAcquisto = placeAt<QLineEdit>(FrInsQuantita, "TxtPrezzoAcquisto", 138, 104, 90, 38);
    OptNettoLordo[1] = placeAt<QRadioButton>(FrInsQuantita, "OptNettoLordo", 236, 108, 30, 30);
    label(FrInsQuantita, "LblCostoLordo", 268, 110, 90, 24, QStringLiteral("Costo lordo:"));
    TxtCostoLordo = placeAt<QLineEdit>(FrInsQuantita, "TxtCostoLordo", 358, 104, 86, 38);
    for (int i = 0; i < 2; ++i) {
        setIndex(OptNettoLordo[static_cast<size_t>(i)], i);
        connect(OptNettoLordo[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { OptNettoLordo_Click(i); });
    }
    label(FrInsQuantita, "LblIva", 8, 156, 36, 24, QStringLiteral("IVA"));
    TxtIva = combo(FrInsQuantita, "TxtIva", 46, 150, 90, 38, true);
    label(FrInsQuantita, "LblGiacenza", 158, 156, 76, 24, QStringLiteral("Giacenza"));
    TxtGiacenzaMag = placeAt<QLineEdit>(FrInsQuantita, "TxtGiacenzaMag", 236, 150, 90, 38);
    // The stock is shown for information: InserisciProdotto writes it from the product record and
    // entryFrame does not read it back.
    TxtGiacenzaMag->setEnabled(false);

    FrMultimagazzino = placeAt<QGroupBox>(FrSalvaOrdineCarico, "FrMultimagazzino", 468, 60, 460, 194,
                                          QStringLiteral("Informazioni Aggiuntive di Carico"));
    label(FrMultimagazzino, "LblMatricola", 8, 30, 80, 24, QStringLiteral("Matricola:"));
    TxtNumLotto = placeAt<QLineEdit>(FrMultimagazzino, "TxtNumLotto", 90, 24, 116, 38);
    CmdMatricola = key(FrMultimagazzino, "CmdMatricola", 210, 24, 48, 38, QStringLiteral("..."));
    CmdInsMatricolaLista = key(FrMultimagazzino, "CmdInsMatricolaLista", 262, 24, 46, 38, QStringLiteral("+"));
    LstMatricole = list(FrMultimagazzino, "LstMatricole", 312, 20, 140, 84);
    columns(LstMatricole, {{"Serial number", 1900}});
    label(FrMultimagazzino, "LblScadenza", 8, 74, 80, 24, QStringLiteral("Scadenza:"));
    DataScadenza = datePicker(FrMultimagazzino, "DataScadenza", 90, 68, 170, 38);
    label(FrMultimagazzino, "LblCliente", 8, 116, 80, 24, QStringLiteral("Cliente:"));
    CmbClienti = combo(FrMultimagazzino, "CmbClienti", 90, 110, 250, 38, true);
    CmdClienti = key(FrMultimagazzino, "CmdClienti", 346, 106, 106, 46, QStringLiteral("Clienti"));
    label(FrMultimagazzino, "LblCausaleProdotto", 8, 160, 80, 24, QStringLiteral("Causale:"));
    CmdCausaleProdotto = combo(FrMultimagazzino, "CmdCausaleProdotto", 90, 154, 160, 38, true);
    label(FrMultimagazzino, "LblNoteProd", 256, 160, 44, 24, QStringLiteral("Note:"));
    txtNoteProd = placeAt<QLineEdit>(FrMultimagazzino, "txtNoteProd", 302, 154, 150, 38);

    CmdConfOrdine = key(FrSalvaOrdineCarico, "CmdConfOrdine", 660, 258, 130, 42, QStringLiteral("Conferma"));
    CmdannullaOrdine = key(FrSalvaOrdineCarico, "CmdannullaOrdine", 796, 258, 130, 42, QStringLiteral("Annulla"));
    // State of the row frame. TxtCodBar names the product being entered and is what entryFrame
    // reads; TxtInsMod tells a new row, Ins, from an existing one, Mod, and CmdConfOrdine_Click
    // asks about duplicates for Ins alone.
    hiddenBoxes(FrSalvaOrdineCarico, {{&TxtCodBar, "TxtCodBar"},
                                      {&TxtNumLista, "TxtNumLista"},
                                      {&TxtInsMod, "TxtInsMod"},
                                      {&TxtPrezzoAcquistoOLD, "TxtPrezzoAcquistoOLD"},
                                      {&TxtColliOld, "TxtColliOld"},
                                      {&TxtContenutoOld, "TxtContenutoOld"}});
    TxtInsMod->setText(QStringLiteral("Ins"));
    FrSalvaOrdineCarico->hide();

    // Changing or adding a movement of a saved document.
    FrModificaMov = placeAt<QGroupBox>(this, "FrModificaMov", 224, 80, 473, 137, QStringLiteral("Modifica movimento"));
    label(FrModificaMov, "LblMagInsProd", 12, 26, 90, 24, QStringLiteral("Magazzino:"));
    CbMagInsProd = combo(FrModificaMov, "CbMagInsProd", 104, 22, 358, 30, false);
    label(FrModificaMov, "LblProdIns", 12, 60, 90, 24, QStringLiteral("Prodotto:"));
    CbProdIns = combo(FrModificaMov, "CbProdIns", 104, 56, 358, 30, false);
    label(FrModificaMov, "LblQuantita", 12, 98, 70, 24, QStringLiteral("Quantità:"));
    TxtQuantita = placeAt<QLineEdit>(FrModificaMov, "TxtQuantità", 84, 94, 70, 30);
    label(FrModificaMov, "LblCostoMov", 160, 98, 48, 24, QStringLiteral("Costo:"));
    TxtCosto = placeAt<QLineEdit>(FrModificaMov, "TxtCosto", 208, 94, 84, 30);
    CmdConfModMov = key(FrModificaMov, "CmdConfModMov", 298, 92, 84, 36, QStringLiteral("Conferma"));
    CmdAnnullaModMov = key(FrModificaMov, "CmdAnnullaModMov", 386, 92, 80, 36, QStringLiteral("Annulla"));
    // TxtIdMovimentoCarico decides what the frame's confirmation does: the text 0 adds a movement
    // to the document, another value is the id of the movement to change.
    hiddenBoxes(FrModificaMov,
                {{&TxtIdMovimentoCarico, "TxtIdMovimentoCarico"}, {&TxtCodBarreProd, "TxtCodBarreProd"}, {&TxtIdMagInsProd, "TxtIdMagInsProd"}});
    TxtIdMagInsProd->setText(QStringLiteral("0"));
    FrModificaMov->hide();

    // The credit note.
    FrNotaCredito = placeAt<QGroupBox>(this, "FrNotaCredito", 168, 80, 705, 345, QStringLiteral("Nota di credito"));
    OptNotaCreDeb[0] = placeAt<QRadioButton>(FrNotaCredito, "OptNotaCreDeb", 12, 26, 200, 34, QStringLiteral("Nota di credito"));
    OptNotaCreDeb[1] = placeAt<QRadioButton>(FrNotaCredito, "OptNotaCreDeb", 220, 26, 200, 34, QStringLiteral("Nota di debito"));
    for (int i = 0; i < 2; ++i) setIndex(OptNotaCreDeb[static_cast<size_t>(i)], i);
    OptNotaCreDeb[0]->setChecked(true);
    OptNotaCreDeb[1]->setEnabled(false);
    label(FrNotaCredito, "LblProdottoNota", 12, 72, 80, 24, QStringLiteral("Prodotto:"));
    CmbProdottiNotaCredito = combo(FrNotaCredito, "CmbProdottiNotaCredito", 96, 66, 330, 38, false);
    label(FrNotaCredito, "LblQtaNota", 436, 72, 76, 24, QStringLiteral("Quantità:"));
    TxtQta = placeAt<QLineEdit>(FrNotaCredito, "TxtQta", 512, 66, 80, 38);
    label(FrNotaCredito, "LblGiacenzaNota", 436, 118, 76, 24, QStringLiteral("Giacenza:"));
    TxtGiacenza = placeAt<QLineEdit>(FrNotaCredito, "TxtGiacenza", 512, 112, 80, 38);
    TxtGiacenza->setEnabled(false);
    CmdInsNotaCredito = key(FrNotaCredito, "CmdInsNotaCredito", 600, 60, 96, 50, QStringLiteral("Inserisci"));
    CmdRimuoviNotaCMov = key(FrNotaCredito, "CmdRimuoviNotaCMov", 600, 114, 96, 50, QStringLiteral("Rimuovi"));
    CmdRimuoviNotaCMov->setEnabled(false);
    LstNotaCredito = list(FrNotaCredito, "LstNotaCredito", 12, 170, 684, 110);
    // The first column is hidden and holds the bar code as the item's Text. salvanotacredito reads
    // the lines back in this order: description 1, quantity 2, cost 3, VAT rate 4.
    columns(LstNotaCredito, {{"bar code", 0}, {"Descrizione", 5292}, {"Quantità", 2646}, {"Costo", 2540}, {"Iva", 1411}});
    CmdSalvaNotaCredito = key(FrNotaCredito, "CmdSalvaNotaCredito", 430, 286, 130, 52, QStringLiteral("Salva"));
    CmdcloseCreDeb = key(FrNotaCredito, "CmdcloseCreDeb", 566, 286, 130, 52, QStringLiteral("Chiudi"));
    hiddenBoxes(FrNotaCredito, {{&TxtBarCode, "TxtBarCode"}, {&TxtPrezzoProdNota, "TxtPrezzoProdNota"}, {&TxtIvaNota, "TxtIvaNota"}});
    FrNotaCredito->hide();
    // A touch station has no keyboard: quantities and costs by the keypad.
    for (QLineEdit* number : {TxtColli, TxtContenuto, TxtPrezzoAcquisto, TxtCostoLordo, TxtQuantita, TxtCosto, TxtQta})
        setFieldKeyboardMode(number, 8);

    CaricamentoInCorso = placeAt<QGroupBox>(this, "CaricamentoInCorso", 72, 184, 361, 161, QStringLiteral("Caricamento"));
    label(CaricamentoInCorso, "LblAttendere", 20, 60, 320, 30, QStringLiteral("Attendere!"));
    CaricamentoInCorso->hide();

    makeDraggable(FrBollaFattura);
    makeDraggable(FrSalvaOrdineCarico);
    makeDraggable(FrNotaCredito);
    makeDraggable(FrModificaMov);
    makeDraggable(FrMovInterni);
    // The window filters the events of its own entry boxes: eventFilter turns Enter into a scan
    // here, and into a move to the next field for the boxes below.
    TxtCodBarre->installEventFilter(this);
    for (QWidget* e : std::initializer_list<QWidget*>{TxtColli, TxtContenuto, TxtPrezzoAcquisto, TxtCostoLordo, TxtNumLotto, TxtNumDocumento,
                                                      TxtNote, DataDocumento, DataScadenza})
        e->installEventFilter(this);

    // Wiring.
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
    connect(CmdChiudiTabelle, &QPushButton::clicked, this, [this] { FrTabelle->hide(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    connect(CmdCaricaOrdine, &QPushButton::clicked, this, [this] { CmdCaricaOrdine_Click(); });
    connect(CmdMovInterni, &QPushButton::clicked, this, [this] { CmdMovInterni_Click(); });
    connect(CmdConfermaMovInt, &QPushButton::clicked, this, [this] { CmdConfermaMovInt_Click(); });
    connect(CmdAnnullaMovimentoInt, &QPushButton::clicked, this, [this] { CmdAnnullaMovimentoInt_Click(); });
    connect(CmdTabCausaleMov, &QPushButton::clicked, this, [this] { CmdTabCausaleMov_Click(); });
    connect(CmdMagazzino, &QPushButton::clicked, this, [this] { CmdMagazzino_Click(); });
    connect(CmdRimuovi, &QPushButton::clicked, this, [this] { CmdRimuovi_Click(); });
    connect(CmdPulisci, &QPushButton::clicked, this, [this] { CmdPulisci_Click(); });
    connect(CmdSalva, &QPushButton::clicked, this, [this] { CmdSalva_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdAvanti, &QPushButton::clicked, this, [this] { CmdAvanti_Click(); });
    connect(CmdInsProd, &QPushButton::clicked, this, [this] { CmdInsProd_Click(); });
    connect(CmdIndietro, &QPushButton::clicked, this, [this] { CmdIndietro_Click(); });
    // QComboBox::activated is sent for a choice made by the user and not for setCurrentText. Code
    // that sets the warehouse itself must therefore also write TxtIdMagProd and reload the
    // departments, as CmdConfermaMovInt_Click does.
    connect(CmbProdottiMag, &QComboBox::activated, this, [this](int) { CmbProdottiMag_Click(); });
    connect(LstProdotti, &ListView::ItemClick, this, [this](int) { LstProdotti_Click(); });
    connect(ListOrdineCarico, &ListView::ItemClick, this, [this](int) { ListOrdineCarico_Click(); });
    connect(ListaStoricoCarico, &ListView::ItemClick, this, [this](int) { ListaStoricoCarico_Click(); });
    connect(CmdEliminaDocumento, &QPushButton::clicked, this, [this] { CmdEliminaDocumento_Click(); });
    connect(CmdNotaCredito, &QPushButton::clicked, this, [this] { CmdNotaCredito_Click(); });
    connect(CmdModMovimento, &QPushButton::clicked, this, [this] { CmdModMovimento_Click(); });
    connect(CmdInsMov, &QPushButton::clicked, this, [this] { CmdInsMov_Click(); });
    connect(CmdEliMov, &QPushButton::clicked, this, [this] { CmdEliMov_Click(); });
    connect(CbProdIns, &QComboBox::activated, this, [this](int) { CbProdIns_Click(); });
    // The combo carries warehouse names and the movement is saved with the warehouse id, so the id
    // is looked up at each choice and kept in the hidden box until CmdConfModMov_Click reads it.
    connect(CbMagInsProd, &QComboBox::activated, this, [this](int) {
        TxtIdMagInsProd->setText(QString::number(CercaNomeMagazzino(CbMagInsProd->currentText())));
    });
    connect(CmdConfModMov, &QPushButton::clicked, this, [this] { CmdConfModMov_Click(); });
    connect(CmdAnnullaModMov, &QPushButton::clicked, this, [this] { FrModificaMov->hide(); });
    connect(CmbProdottiNotaCredito, &QComboBox::activated, this, [this](int) { CmbProdottiNotaCredito_Click(); });
    connect(CmdInsNotaCredito, &QPushButton::clicked, this, [this] { CmdInsNotaCredito_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(OptNotaCreDeb[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { OptNotaCreDeb_Click(i); });
    connect(LstNotaCredito, &ListView::ItemClick, this, [this](int) { CmdRimuoviNotaCMov->setEnabled(true); });
    connect(CmdRimuoviNotaCMov, &QPushButton::clicked, this, [this] { CmdRimuoviNotaCMov_Click(); });
    connect(CmdSalvaNotaCredito, &QPushButton::clicked, this, [this] { CmdSalvaNotaCredito_Click(); });
    connect(CmdcloseCreDeb, &QPushButton::clicked, this, [this] { CmdcloseCreDeb_Click(); });
    connect(ListFornitori, &ListView::ItemClick, this, [this](int) { ListFornitori_Click(); });
    connect(ListaOrdini, &ListView::ItemClick, this, [this](int) { ListaOrdini_Click(); });
    connect(ListOrdine, &ListView::ItemClick, this, [this](int) { ListOrdine_Click(); });
    connect(ListaBolle, &ListView::ItemClick, this, [this](int) { ListaBolle_Click(); });
    connect(CkOrdiniFornitori, &QCheckBox::clicked, this, [this] { CkOrdiniFornitori_Click(); });
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) { SSTab2_Click(); });
    // dateChanged is also sent when Form_Load sets the start date. StoricoCaricato is still false
    // then, so the history is not read before its tab has been opened once; afterwards a new date
    // reloads it at once.
    connect(MaskDataDal, &QDateEdit::dateChanged, this, [this] {
        if (isLoaded() && StoricoCaricato) CaricaStoricoCarico();
    });
    connect(CmdConfermaDoc, &QPushButton::clicked, this, [this] { CmdConfermaDoc_Click(); });
    connect(CmdannulaDoc, &QPushButton::clicked, this, [this] { CmdannulaDoc_Click(); });
    connect(CmdCausaleCarico, &QPushButton::clicked, this, [this] { CmdCausaleCarico_Click(); });
    connect(CkScanDocument, &QCheckBox::clicked, this, [this] { CkScanDocument_Click(); });
    connect(CmdScanner, &QPushButton::clicked, this, [this] { CmdScanner_Click(); });
    connect(CmdTabFor, &QPushButton::clicked, this, [this] { CmdTabFor_Click(); });
    // A number present in the header makes the scanner key usable. An empty text changes nothing
    // here, so the key stays in the state it had.
    connect(TxtNumDocumento, &QLineEdit::textChanged, this, [this] {
        if (!TxtNumDocumento->text().isEmpty()) CmdScanner->setEnabled(true);
    });
    connect(CmdConfOrdine, &QPushButton::clicked, this, [this] { CmdConfOrdine_Click(); });
    connect(CmdannullaOrdine, &QPushButton::clicked, this, [this] { CmdannullaOrdine_Click(); });
    connect(CmdSkProdotto, &QPushButton::clicked, this, [this] { CmdSkProdotto_Click(); });
    connect(CmdClienti, &QPushButton::clicked, this, [this] { CmdClienti_Click(); });
    connect(CmdInsMatricolaLista, &QPushButton::clicked, this, [this] { CmdInsMatricolaLista_Click(); });
    connect(CmdMatricola, &QPushButton::clicked, this, [this] { CmdMatricola_Click(); });
    // textEdited is sent for typing and not for setText. InserisciProdotto may leave this box
    // empty, and with textChanged that would bring up the invalid value message. The boxes below
    // use textChanged, and their cost handlers are held back by converting_ while code fills them.
    connect(TxtColli, &QLineEdit::textEdited, this, [this] { TxtColli_Change(); });
    connect(TxtContenuto, &QLineEdit::textChanged, this, [this] { TxtContenuto_Change(); });
    connect(TxtPrezzoAcquisto, &QLineEdit::textChanged, this, [this] { TxtPrezzoAcquisto_Change(); });
    connect(TxtCostoLordo, &QLineEdit::textChanged, this, [this] { TxtCostoLordo_Change(); });
    connect(TxtIva, &QComboBox::activated, this, [this](int) { TxtIva_Click(); });
}

OrdiniCarico::~OrdiniCarico() = default;

// The tag is the single record of an open session: the confirmations of the two headers write ON,
// and cancelling, clearing or saving writes OFF.
bool OrdiniCarico::transferOpen() const { return CmdMovInterni->property("Tag").toString() == kOn; }
bool OrdiniCarico::loadOpen() const { return CmdCaricaOrdine->property("Tag").toString() == kOn; }
// Returns the index of the checked option, or -1 when none is checked, which can happen while no
// valid kind has been stored. Callers that need an index have to deal with the -1, as
// CmdScanner_Click does.
int OrdiniCarico::documentKind() const {
    for (int i = 0; i < 3; ++i)
        if (OptBollaFattura[static_cast<size_t>(i)]->isChecked()) return i;
    return -1;
}

// Fills the window before it is shown. The order matters in places: the warehouses come before the
// departments, which depend on the warehouse id, and the reason and VAT combos come before
// PulisciCampi resets the header.
void OrdiniCarico::Form_Load() {
    const QString proc = QStringLiteral("load");
    const QDate today = platform::now().date();
    guard(proc, [&] {
        // The code 0 stands for no supplier chosen. ListFornitori_Click compares the supplier
        // clicked with this value before it replaces rows already in the list.
        CodFornitoreCarico = QStringLiteral("0");
        StoricoCaricato = false;
        NumDocumentoCarico.clear();
        DataDocumentoCarico = today;
    });
    guard(proc, [&] {
        if (!stationSettings().UsoColli) {
            TxtColli->hide();
            LblTotColli->hide();
        }
    });
    // The net cost is the one typed until the user picks the gross one.
    guard(proc, [&] {
        // setChecked does not send clicked, so the handler is called by hand. Without that call
        // both cost boxes would stay open for typing and neither would have its colour.
        OptNettoLordo[0]->setChecked(true);
        OptNettoLordo_Click(0);
    });
    guard(proc, [&] {
        DataDocumento->setDate(today);
        MaskDataDal->setDate(historyStart(today));
    });
    showOver(CaricamentoInCorso);
    guard(proc, [&] {
        // The kind used last time is offered again. A stored number outside 0 to 2 checks no
        // option, and OptBollaFattura_Click returns on it before reading its caption arrays.
        const int n = storedDocumentKind();
        if (n >= 0 && n <= 2) OptBollaFattura[static_cast<size_t>(n)]->setChecked(true);
        OptBollaFattura_Click(n);
    });
    // As with the radio buttons, setting the check box from code does not send clicked, so its
    // handler is called explicitly.
    guard(proc, [&] { CkScanDocument->setChecked(scanOnConfirm()); CkScanDocument_Click(); });
    guard(proc, [&] {
        const char* tabs[] = {"Prodotti", "Storico", "Ordini a Fornitori", "Offerte", "DDT", "Ordini Clienti"};
        for (int i = 0; i < 6; ++i) SSTab2->setTabText(i, Traduci(QString::fromUtf8(tabs[i])));
    });
    guard(proc, [&] { CaricaOrdiniFornitore(true); });
    guard(proc, [&] { CaricaFornitori(); });
    guard(proc, [&] { CaricaOrdini(); });
    guard(proc, [&] { CaricaOfferte(); });
    guard(proc, [&] { CaricaCausaliCarico(); });
    guard(proc, [&] { CaricaClienti(); });
    guard(proc, [&] { CaricaBolle(); });
    guard(proc, [&] { CaricaTabIva(); });
    guard(proc, [&] { CaricaCausaliMovInterni(); });
    guard(proc, [&] {
        ListModel names;
        // The names are read once and given to the three combos, which then start on the same
        // warehouse: the departure, the destination and the product picker.
        const QString chosen = CaricaMagazzini(names, false);
        for (QComboBox* c : {CbMagazzino, CmbDestinazione, CmbProdottiMag}) {
            c->clear();
            for (const ListItem& it : names.items()) c->addItem(it.Text);
            c->setCurrentText(chosen);
        }
        // Has to be set before the departments are loaded in the next step: CaricaGeneri marks
        // them for the warehouse id held in this box.
        TxtIdMagProd->setText(QString::number(CercaNomeMagazzino(CmbProdottiMag->currentText())));
    });
    guard(proc, [&] {
        // CaricaGeneri must come first, since cmdGenere_Click takes the department from the
        // caption of key 0. Pages are counted from 1.
        genrePage_ = 1;
        CaricaGeneri(1);
        cmdGenere_Click(0);
    });
    guard(proc, [&] { PulisciCampi(); });
    guard(proc, [&] { CalcolaTotali(); });
    guard(proc, [&] {
        // The number given to DisegnaTasto for each key is its skin number. ClickPulsante switches
        // on the same numbers, so a key renumbered here must be renumbered there and in
        // AbilitaPulsantiCarico as well.
        createSkinElements(*this, 1, kSkinBackground);
        DisegnaTasto(CmdTabelle, 1, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdCaricaOrdine, 3, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdMovInterni, 9, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdRimuovi, 6, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdPulisci, 7, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdSalva, 10, QStringLiteral("Marrone"), 1, this, 0);
        DisegnaTasto(CmdEsci, 4, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(proc, [&] { AbilitaPulsantiCarico(true); });
    CmdCaricaOrdine->setProperty("Tag", kOff);
    CmdMovInterni->setProperty("Tag", kOff);
    guard(proc, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, WinColor(ui.Sfondo1));
        for (QWidget* f : std::initializer_list<QWidget*>{FrMovInterni, FrBollaFattura, FrSalvaOrdineCarico, FrTotali, FrNotaCredito, FrModificaMov,
                                                          FrListeInserimento[2],
                                                          FrListeInserimento[3], FrListeInserimento[4], FrListeInserimento[5]}) {
            setBackColor(f, WinColor(ui.Sfondo2));
            setForeColor(f, WinColor(ui.ListTitleColor2));
        }
        for (ListView* v : {ListOrdineCarico, ListFornitori, ListOrdine, LstProdotti, ListaOrdini, ListOfferteSalvate, ListaStoricoCarico, ListaBolle,
                            LstNotaCredito}) {
            setBackColor(v, WinColor(ui.ListBackColor2));
            setForeColor(v, WinColor(ui.ListForeColor2));
        }
        // The order rows' list keeps no widths of its own: it takes the list font here.
        ListOrdine->model().Font = stationListFont();
        for (QLabel* l : {LblListaProdotti, LblCarico, LblElimina}) setForeColor(l, WinColor(ui.ListTitleColor1));
        // The debit note is not offered: its option reads greyed, not in the panel's text colour.
        greyWhenDisabled(OptNotaCreDeb[1]);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    // The header's background as the row frame's: a picture over the whole frame would hide its
    // title.
    guard(proc, [&] { CaricaSfondoFrame(FrBollaFattura, ImgDocCarico); });
    guard(proc, [&] { CaricaSfondoFrame(FrSalvaOrdineCarico, ImgCarico); });
    guard(proc, [&] {
        readLoadListWidths({{ListOrdineCarico, 26}, {LstProdotti, 10}, {ListaOrdini, 9}, {ListFornitori, 3}, {ListOfferteSalvate, 11}, {ListaBolle, 11}});
        QString section = QStringLiteral("StoricoCarico");
        // A copy of the model is made first, so the designed widths remain available as the
        // reference while the call sets the widths of the live model.
        const ListModel reference = ListaStoricoCarico->model();
        LeggiLarghezzaCampiLista(ListaStoricoCarico->model(), 7, section, reference);
        ListaStoricoCarico->refresh();
        // The tables list under its own name, without reference widths: a missing width stays as designed.
        QString own;
        LeggiLarghezzaCampiLista(ListaTabelle->model(), 1, own, ListaTabelle->model());
        ListaTabelle->refresh();
    });
    guard(proc, [&] {
        ListView* lists[3] = {LstProdotti, ListOrdineCarico, ListaStoricoCarico};
        // Both arrays follow the order of lists and count columns from 1: default 2 is Descrizione
        // in the product list and default 5 is Descrizione in the history.
        const qint16 counts[3] = {10, 26, 7}, defaults[3] = {2, 4, 5};
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<size_t>(i);
            CaricaComboListe(CmbCampiRicerca[k], lists[i]->model(), defaults[i], counts[i], static_cast<qint16>(i), FrRicercaVeloce[k],
                             TextCerca[k], CmdCercaLista[k], i == 2, CmdSelTutti[k], true, CmdStampaLista[k]);
            // Each list keeps its own search: its model holds the typed text and the saved rows.
            connectListSearch(CmbCampiRicerca[k], TextCerca[k], CmdCercaLista[k], lists[i]->model(), [v = lists[i]] { v->refresh(); });
            // The box shows only what came through its keys.
            keepOnlyTypedSearch(TextCerca[k], lists[i]->model());
            // The combo's entry counts from 0 and the column from 1, hence entry + 1. The box and
            // the text kept in the model are both emptied, so a text typed for the former column
            // is not carried over to the new one.
            connect(CmbCampiRicerca[k], &QComboBox::activated, this, [this, i, v = lists[i]](int entry) {
                ListModel& m = v->model();
                widenSearchColumn(m, entry + 1);
                v->refresh();
                TextCerca[static_cast<size_t>(i)]->clear();
                m.search.TestoCerca.clear();
                focus(TextCerca[static_cast<size_t>(i)]);
            });
        }
    });
    SSTab2->setCurrentIndex(0);
    guard(proc, [&] { AbilitaPulsantiCarico(true); });
}

void OrdiniCarico::Form_Activate() {
    // Form_Load puts this notice up and does not take it down; it goes when the window becomes
    // active, by which time the lists are filled. The focus then waits on the bar code box, ready
    // for a scan.
    CaricamentoInCorso->hide();
    fitFormToScreen(*this);
    focus(TxtCodBarre);
}

void OrdiniCarico::ClickPulsante(int index) {
    // Indexes from kSkinBackground upward belong to the background and not to a key, so a click
    // there does nothing. For the rest, index 9 becomes 10 in the switch and saves, and index 2
    // becomes 3 and opens a new load.
    if (index >= kSkinBackground) return;
    EffettoTasto(index, this, 1);
    // Element k draws the key skinned under k + 1.
    switch (index + 1) {
    case 1: CmdTabelle_Click(); break;
    case 3: CmdCaricaOrdine_Click(); break;
    case 4: CmdEsci_Click(); break;
    case 6: CmdRimuovi_Click(); break;
    case 7: CmdPulisci_Click(); break;
    case 9: CmdMovInterni_Click(); break;
    case 10: CmdSalva_Click(); break;
    default: break;
    }
}

// Gives the entry boxes their keyboard path: Enter moves on to the next field that makes sense,
// and a box that gains the focus has its text selected. Events go on to Form::eventFilter, except
// an Enter in the bar code box.
bool OrdiniCarico::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == TxtCodBarre && enter) {
            // Returning true consumes the key, so the box does not process the same Enter again
            // after the scan has been handled and its text cleared.
            TxtCodBarre_KeyPress(13);
            return true;
        }
        // The content box is disabled for an order row whose package kind is not the generic one;
        // Enter then skips it and goes to the serial number.
        if (enter && watched == TxtColli) focus(TxtContenuto->isEnabled() ? static_cast<QWidget*>(TxtContenuto) : TxtNumLotto);
        else if (enter && watched == TxtContenuto) focus(CmdConfOrdine);
        else if (enter && watched == TxtNumLotto) focus(TxtNumDocumento->isEnabled() && TxtNumDocumento->isVisible() ? static_cast<QWidget*>(TxtNumDocumento) : CmdConfOrdine);
        else if (enter && watched == TxtNumDocumento) focus(DataDocumento->isEnabled() ? static_cast<QWidget*>(DataDocumento) : CmdConfOrdine);
        else if (enter && watched == TxtNote) focus(CmdConfOrdine);
        else if (enter && watched == DataDocumento) focus(CmdConfermaDoc);
        else if (enter && watched == DataScadenza) focus(TxtNote);
    }
    // The selection is made on the next pass of the event loop. When the focus comes from a mouse
    // click, the press handled after FocusIn would clear a selection made now. With the box as
    // context object, the call is dropped if the box is destroyed first. Date fields are not line
    // edits and fall out at the cast.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, e, [e] { e->selectAll(); });
    return Form::eventFilter(watched, event);
}

// --- Frame and state -------------------------------------------------------------------------

void OrdiniCarico::AbilitaPulsantiCarico(bool idle) {
    // Switches the window between idle and an open session. Idle locks the product list and tabs 2
    // to 5, from which rows could be added, while products and history stay reachable. The tag of
    // the session is set separately by the callers, so the two must be changed together.
    LstProdotti->setEnabled(!idle);
    for (int t = 2; t < 6; ++t) SSTab2->setTabEnabled(t, !idle);
    if (!idle) {
        SSTab2->setTabEnabled(0, true);
        SSTab2->setTabEnabled(1, true);
    }
    // State 1 is drawn for keys that apply now and 2 for those that do not. Idle gives 1 to the
    // two keys that open a session and 2 to remove and save; an open session turns this round.
    DisegnaTasto(CmdCaricaOrdine, 3, QStringLiteral("Blu"), idle ? 1 : 2, this, 0);
    DisegnaTasto(CmdMovInterni, 9, QStringLiteral("Blu"), idle ? 1 : 2, this, 0);
    DisegnaTasto(CmdRimuovi, 6, QStringLiteral("Marrone"), idle ? 2 : 1, this, 0);
    DisegnaTasto(CmdSalva, 10, QStringLiteral("Marrone"), idle ? 2 : 1, this, 0);
    if (!idle) DisegnaTasto(CmdPulisci, 7, QStringLiteral("Marrone"), 1, this, 0);
}

// Resets both headers, load and transfer, for the next document. It does not touch rows or the
// session tags; CmdPulisci_Click and CmdSalva_Click take care of those.
void OrdiniCarico::PulisciCampi() {
    const QString proc = QStringLiteral("PulisciCampi");
    const QDate today = platform::now().date();
    guard(proc, [&] {
        for (QDateEdit* d : {DataDocumento, DataScadenzaPagamento, DTPDataDocMov}) d->setDate(today);
    });
    guard(proc, [&] {
        for (QLineEdit* e : {TxtNumDocumento, TxtNumDocMov, TxtNote, TxtNoteMov, TxtNomeFile}) e->clear();
        Image2->clear();
    });
    guard(proc, [&] {
        // A single space means no choice. The code that reads such boxes trims the text first, so
        // the space counts as empty, and the reason combos have a matching blank entry at their
        // end.
        CboFornitore->setCurrentText(QStringLiteral(" "));
        CmbCausaleMov->setCurrentText(QStringLiteral(" "));
    });
    guard(proc, [&] { CmbProdottiMag->setEnabled(true); });
    // An order row opened in the load before locked the header's number and date.
    guard(proc, [&] {
        TxtNumDocumento->setEnabled(true);
        DataDocumento->setEnabled(true);
    });
    guard(proc, [&] { TxtNumDocMov->setText(proposedTransferNumber()); });
    guard(proc, [&] {
        // Has to follow the clearing above, which would otherwise wipe the proposed number. For a
        // delivery note or an invoice the box stays empty, because the number is the one printed
        // on the supplier's document.
        if (OptBollaFattura[KindNoDocument]->isChecked()) TxtNumDocumento->setText(proposedNoDocumentNumber());
    });
}

void OrdiniCarico::CmdCaricaOrdine_Click() {
    const QString proc = QStringLiteral("CmdCaricaOrdine_Click");
    // Only one header can be on screen at a time. Showing it does not open a session yet: that
    // happens in CmdConfermaDoc_Click.
    if (FrBollaFattura->isVisible() || FrMovInterni->isVisible()) return;
    guard(proc, [&] { PulisciCampi(); });
    guard(proc, [&] {
        FrBollaFattura->show();
        FrBollaFattura->raise();
    });
    guard(proc, [&] { TxtIva->setEnabled(true); });
}

// Abandons the work in progress: header data, remembered numbers, session tags and rows are
// dropped without saving, and the window goes back to idle.
void OrdiniCarico::CmdPulisci_Click() {
    // NewMsgBox answers with the number of the button pressed, as text. For a box of type 4 the
    // answer 7 means the user declined and 6 that the user agreed.
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler uscire?"), 4, kTitle) == QLatin1String("7")) return;
    guard(QStringLiteral("CmdPulisci_Click"), [&] {
        CodFornitoreCarico = QStringLiteral("0");
        NumDocumentoCarico.clear();
        // The remembered numbers are cleared too. AbilitaFrameLotto writes them into the header,
        // and a number left from this load would otherwise turn up in the next one.
        NumDocumentoMemorizzato.clear();
        NumLottoMemorizzato.clear();
        DataDocumentoCarico = platform::now().date();
        CboFornitore->setCurrentText(QStringLiteral(" "));
        AbilitaPulsantiCarico(true);
        CmdCaricaOrdine->setProperty("Tag", kOff);
        CmdMovInterni->setProperty("Tag", kOff);
        for (QPushButton* b : {CmdEliminaDocumento, CmdEliMov, CmdInsMov}) b->setEnabled(false);
        rows.clear();
        showRows();
        CaricaOrdiniFornitore(true);
    });
    CalcolaTotali();
}

void OrdiniCarico::CmdEsci_Click() {
    // The column widths are stored before the question below, so they are kept even when the user
    // decides to stay in the window.
    guard(QStringLiteral("CmdEsci_Click"), [&] {
        storeLoadListWidths({{ListOrdineCarico, 23}, {LstProdotti, 10}, {ListaOrdini, 9}, {ListFornitori, 3}, {ListOfferteSalvate, 11}, {ListaBolle, 11}});
        QString section = QStringLiteral("StoricoCarico");
        ScriviLarghezzaCampiLista(ListaStoricoCarico->model(), 7, section);
    });
    // The question is asked only when rows are waiting, because of the short-circuit: an empty
    // list closes the window straight away.
    if (!rows.empty() && NewMsgBox(QStringLiteral("Sei sicuro di voler uscire?"), 4, QStringLiteral("carico magazzino")) == QLatin1String("7"))
        return;
    Unload();
}

// --- Document header --------------------------------------------------------------------------

void OrdiniCarico::OptBollaFattura_Click(int index) {
    guard(QStringLiteral("OptBollaFattura_Click"), [&] {
        const char* numbers[] = {"Num.DDT", "Num.Fatt.", "Documento"};
        const char* dates[] = {"Data DDT", "Data Fatt.", "Data"};
        // Form_Load passes the stored kind without checking it, so the range test has to come
        // before the arrays are read.
        if (index < 0 || index > 2) return;
        LblNumBollaFatt->setText(Traduci(QString::fromLatin1(numbers[index])));
        LblDataBollaFatt->setText(Traduci(QString::fromLatin1(dates[index])));
        // A payment due date makes sense for an invoice, so its field and caption show for that
        // kind alone.
        DataScadenzaPagamento->setVisible(index == KindInvoice);
        Label7->setVisible(index == KindInvoice);
        storeDocumentKind(index);
        // A document without a number of its own gets a proposed one. Changing to either of the
        // other kinds empties the box, so a number typed for the former kind has to be typed
        // again.
        if (index == KindNoDocument) TxtNumDocumento->setText(proposedNoDocumentNumber());
        else TxtNumDocumento->clear();
    });
}

// The kind of note chosen on the credit-note panel names the panel and the key that saves it.
void OrdiniCarico::OptNotaCreDeb_Click(int index) {
    guard(QStringLiteral("OptNotaCreDeb_Click"), [&] {
        const QString kind = parolaChiave(index == 0 ? QStringLiteral("Nota di credito") : QStringLiteral("Nota di debito"));
        CmdNotaCredito->setText(Traduci(QStringLiteral("Salva")) + QLatin1Char(' ') + kind);
        FrNotaCredito->setTitle(kind);
    });
}

// Turns the header into an open load session. First come the tests that can stop it, the missing
// number and the closed accounting period; then the number, reason and title are settled, a page
// is scanned if wanted, and last the window is unlocked and tagged ON.
void OrdiniCarico::CmdConfermaDoc_Click() {
    const QString proc = QStringLiteral("CmdConfermaDoc_Click");
    if (TxtNumDocumento->text().trimmed().isEmpty()) {
        if (NewMsgBox(QStringLiteral("Nessun Documento Inserito. Si desidera Porcedere lo stesso?"), 4, kTitle) == QLatin1String("7")) return;
        guard(proc, [&] {
            // Going on without a number makes this a document of the third kind. The handler is
            // called because setChecked does not trigger it; it writes a proposed number, which
            // the next line replaces with one built from the present time.
            OptBollaFattura[KindNoDocument]->setChecked(true);
            OptBollaFattura_Click(KindNoDocument);
            TxtNumDocumento->setText(noDocumentNumber(platform::now()));
        });
    }
    // The document's day is tested at midnight. When the period is closed the handler returns with
    // the header still open, so the date can be corrected and confirmed again.
    if (CheckChiusuraContabile(QDateTime(DataDocumento->date(), QTime(0, 0)))) {
        NewMsgBox(QStringLiteral("Risulta chiusa la contabilità, data documento sbagliata."), 0, QString());
        return;
    }
    guard(proc, [&] {
        NumDocumentoCarico = TxtNumDocumento->text();
        // An order row opened later puts the confirmed number back rather than an empty one.
        NumDocumentoMemorizzato = NumDocumentoCarico;
        DataDocumentoCarico = DataDocumento->date();
        const QString caption = loadCaption(documentKind(), NumDocumentoCarico, DataDocumentoCarico);
        // An empty caption means there is nothing suitable to show, and the window keeps the title
        // it has.
        if (!caption.isEmpty()) setCaption(caption);
    });
    guard(proc, [&] {
        if (CmbCausaleCarico->currentText().trimmed().isEmpty()) CmbCausaleCarico->setCurrentText(Traduci(QStringLiteral("Carico merce")));
        const QString reason = CmbCausaleCarico->currentText();
        // The new reason goes into the combos only when addLoadReason answers true; otherwise the
        // combos are left as they are, which keeps an entry from being listed twice.
        if (addLoadReason(reason)) {
            CmdCausaleProdotto->addItem(reason);
            CmdCausaleProdotto->setCurrentText(reason);
            CmbCausaleCarico->addItem(reason);
            CmbCausaleCarico->setCurrentText(reason);
        }
    });
    guard(proc, [&] {
        QString supplier = CboFornitore->currentText();
        // This return leaves the block and not the handler: without a supplier the frame keeps its
        // title, and the scan and the opening of the session below still take place.
        if (supplier.trimmed().isEmpty()) return;
        const QString head = Traduci(QStringLiteral("Conferma Carico"));
        // A result below 1 means the name is not in the supplier register. The title then stays
        // general instead of naming a supplier that is not known.
        FrSalvaOrdineCarico->setTitle(CercaNomeFornitoreRam(supplier) < 1 ? head : head + QLatin1Char(' ') + CboFornitore->currentText());
    });
    guard(proc, [&] {
        // The scan runs before the session opens and uses the header's number, date, supplier and
        // notes. The path it yields is saved later by salvacarico.
        if (CkScanDocument->isChecked()) CmdScanner_Click();
    });
    guard(proc, [&] {
        FrBollaFattura->hide();
        LblCarico->setText(Traduci(QStringLiteral("Lista dei Prodotti da Caricare in Magazzino")));
        CaricaOrdiniFornitore(true);
        AbilitaPulsantiCarico(false);
        SSTab2->setCurrentIndex(0);
        // A load goes into the central warehouse, so the picker is moved there and locked, and its
        // id is set to 0, the id salvacarico also looks up. The lock is lifted by PulisciCampi or
        // after a successful save.
        CmbProdottiMag->setCurrentText(shownWarehouseName(parolaChiave(QStringLiteral("Magazzino centrale"))));
        CmbProdottiMag->setEnabled(false);
        TxtIdMagProd->setText(QStringLiteral("0"));
        focus(TxtCodBarre);
        // The tag is set at the end of the block, when the lists and keys are ready. From here on
        // loadOpen is true, and saved documents cannot be opened or changed until the session
        // ends.
        CmdCaricaOrdine->setProperty("Tag", kOn);
    });
}

// Serves as the way out of a header without confirming it. Both tags are set to OFF whichever
// header was showing, and the rows in the load list are left as they are.
void OrdiniCarico::CmdannulaDoc_Click() {
    AbilitaPulsantiCarico(true);
    FrBollaFattura->hide();
    FrMovInterni->hide();
    CmdCaricaOrdine->setProperty("Tag", kOff);
    CmdMovInterni->setProperty("Tag", kOff);
}

void OrdiniCarico::CmdCausaleCarico_Click() {
    guard(QStringLiteral("CmdCausaleCarico_Click"), [&] {
        // The three lists of the spec are parallel: entry k of the field names, types and captions
        // describes one field. Of these four fields only the description is visible in the editor;
        // the others are marked Invisibile.
        TabellaSpec s;
        s.TitoloTabella = QStringLiteral("Tabella Causali di Carico");
        s.NomeDb = QStringLiteral("DbStoricoCassa");
        s.NomeTabella = QStringLiteral("TabCausaliCarico");
        s.sNomeCampo = {QStringLiteral("IdCausaliCarico"), QStringLiteral("Descrizione"), QStringLiteral("IncrementaMagazzino"),
                        QStringLiteral("RichiestaFattura")};
        s.sTipoCampo = {QStringLiteral("Invisibile"), QStringLiteral("Stringa"), QStringLiteral("Invisibile"), QStringLiteral("Invisibile")};
        s.sDescrizio = {QStringLiteral("Id Causale Carico"), QStringLiteral("Descrizione"), QStringLiteral("Incrementa Magazzino"),
                        QStringLiteral("Richiesta Fattura")};
        s.sNomeCampoOrdLista = QStringLiteral("Descrizione");
        InsModTabelle(s);
    });
    // The combos hold a copy of the table, so they are filled again once the editor closes.
    // Otherwise a reason just added could not be chosen.
    CaricaCausaliCarico();
}

void OrdiniCarico::CkScanDocument_Click() { storeScanOnConfirm(CkScanDocument->isChecked()); }

// Hands the header's data to the document archive and starts an acquisition with automatic saving,
// so the page is filed without being described a second time. It can be called by its own key or
// by the confirmation of the header.
void OrdiniCarico::CmdScanner_Click() {
    guard(QStringLiteral("CmdScanner_Click"), [&] {
        DocumentArchive& archive = documentArchive();
        ArchivePreset p;
        p.number = TxtNumDocumento->text();
        p.notes = TxtNote->text();
        p.supplier = CboFornitore->currentText();
        p.total = QStringLiteral("0");
        p.date = DataDocumento->date();
        p.dueDate = DataDocumento->date();
        // documentKind gives -1 when no option is checked; the archive then receives kind 0, the
        // delivery note, instead of a negative number.
        p.kind = std::max(0, documentKind());
        archive.presetNewDocument(p);
        archive.setAutoSave(true);
        const ArchiveResult r = archive.acquire();
        // After a failed acquisition the path is emptied, so the document is not saved with the
        // path of an earlier page.
        TxtNomeFile->setText(r.acquired ? r.path : QString());
        // A failed acquisition leaves the page shown before.
        if (r.acquired) Image2->setPixmap(QPixmap(platform::localPath(r.path)));
    });
}

// --- Functions that can be called ------------------------------------------------------------

void OrdiniCarico::CmdTabelle_Click() {
    // The key works as a switch: a second press closes the panel without choosing a function.
    if (FrTabelle->isVisible()) {
        FrTabelle->hide();
        return;
    }
    guard(QStringLiteral("CmdTabelle_Click"), [&] {
        // Each pair is the caption shown and the key of the function. The key goes into the
        // second, hidden column, from which ListaTabelle_Click passes it to openRecallFunction, so
        // captions can change without affecting what is opened.
        supplierorders::fillLookupPanel(FrTabelle, ListaTabelle,
                                           {{"Nuovo Prodotto", "ListaProdotti"},
                                            {"Gestione Offerte", "ListaOfferte"},
                                            {"Gestione Ordini", "ListaOrdini"},
                                            {"Gestione Matricole", "ListaMatricole"}});
        FrTabelle->show();
        FrTabelle->raise();
    });
}

void OrdiniCarico::ListaTabelle_Click() {
    // selectedIndex counts from 1 and returns 0 when nothing is selected. The lists of this window
    // share that convention, which is why handlers test for 0 first and subtract 1 to reach a
    // vector.
    const int sel = ListaTabelle->model().selectedIndex();
    if (sel == 0) return;
    const QString key = ListaTabelle->model().item(sel).SubItems(1);
    guard(QStringLiteral("ListaTabelle_Click"), [&] { openRecallFunction(key); });
    FrTabelle->hide();
}

// --- Transfer header -----------------------------------------------------------------------

void OrdiniCarico::CmdMovInterni_Click() {
    // A transfer header is not opened over another header or while a session is running, since
    // both kinds of session share the same rows.
    if (FrBollaFattura->isVisible() || FrMovInterni->isVisible() || loadOpen() || transferOpen()) return;
    guard(QStringLiteral("CmdMovInterni_Click"), [&] {
        PulisciCampi();
        FrMovInterni->show();
        FrMovInterni->raise();
    });
}

void OrdiniCarico::CmdAnnullaMovimentoInt_Click() { FrMovInterni->hide(); }

void OrdiniCarico::AttivaDestinazioneMovimento(bool on) {
    // The destination and its caption are shown or hidden together, and the choice of document
    // kind is locked while they show.
    FrTipoCarico->setEnabled(!on);
    CmbDestinazione->setVisible(on);
    // The caption has no member pointer, so it is looked up by its object name, and the result is
    // tested before use.
    if (QWidget* caption = control(QStringLiteral("LblDestination"))) caption->setVisible(on);
}

void OrdiniCarico::CmdConfermaMovInt_Click() {
    const QString proc = QStringLiteral("CmdConfmovint_Click");
    // A transfer from a warehouse to itself would move nothing, so it is refused before anything
    // is changed. The header stays open for another choice.
    if (CbMagazzino->currentText() == CmbDestinazione->currentText()) {
        NewMsgBox(QStringLiteral("Magazzino di partenza e destinazione non possono essere uguali."), 0, QString());
        return;
    }
    if (CheckChiusuraContabile(QDateTime(DTPDataDocMov->date(), QTime(0, 0)))) {
        NewMsgBox(QStringLiteral("Risulta chiusa la contabilità, data documento sbagliata."), 0, QString());
        return;
    }
    guard(proc, [&] {
        // The products offered are those of the departure warehouse, because that is where the
        // goods are taken from. The picker is locked so that rows of another warehouse cannot get
        // into the same transfer, and the departments are loaded again for the new id.
        CmbProdottiMag->setCurrentText(CbMagazzino->currentText());
        TxtIdMagProd->setText(QString::number(CercaNomeMagazzino(CbMagazzino->currentText())));
        CmbProdottiMag->setEnabled(false);
        genrePage_ = 1;
        CaricaGeneri(1);
        cmdGenere_Click(0);
    });
    guard(proc, [&] {
        NumDocumentoCarico = TxtNumDocMov->text();
        DataDocumentoCarico = DTPDataDocMov->date();
        setCaption(Traduci(QStringLiteral("Movimento Magazzino")) + QString(20, QLatin1Char(' ')) + NumDocumentoCarico);
    });
    guard(proc, [&] {
        // The reason stored is built from the text chosen and the destination. The combo must show
        // the built text, since salvamovinterno reads the reason from the combo when it saves.
        const QString causal = transferCausal(CmbCausaleMov->currentText(), CmbDestinazione->currentText());
        if (addMovementKind(causal)) CmbCausaleMov->addItem(causal);
        CmbCausaleMov->setCurrentText(causal);
    });
    guard(proc, [&] {
        LblCarico->setText(Traduci(QStringLiteral("Prodotti requisiti da")) + QLatin1Char(' ') + CbMagazzino->currentText() +
                           QStringLiteral(" --> ") + CmbDestinazione->currentText());
        FrMovInterni->hide();
        AbilitaPulsantiCarico(false);
        SSTab2->setCurrentIndex(0);
        focus(TxtCodBarre);
        // From here transferOpen is true: the row frame locks the cost, checkEntry is told that
        // goods are being moved, and CmdSalva_Click takes the transfer branch.
        CmdMovInterni->setProperty("Tag", kOn);
    });
}

// The warehouse register beside the window; the three warehouse boxes are refilled at once, so a
// change made there shows at the next press.
void OrdiniCarico::CmdMagazzino_Click() {
    showWindowOrFeatureToCome(QStringLiteral("FrmUbicazioneMagazzini"), QStringLiteral("FrmUbicazioneMagazzini"), vbModeless);
    guard(QStringLiteral("CmdMagazzino_Click"), [&] {
        ListModel names;
        CaricaMagazzini(names, false);
        for (QComboBox* c : {CbMagazzino, CmbDestinazione, CmbProdottiMag}) {
            // Refilling a combo drops its choice, so the name is remembered first and chosen again
            // afterwards. That keeps the warehouses of an open transfer in place.
            const QString kept = c->currentText();
            c->clear();
            for (const ListItem& it : names.items()) c->addItem(it.Text);
            c->setCurrentText(kept);
        }
    });
}

void OrdiniCarico::CmdTabCausaleMov_Click() {
    guard(QStringLiteral("CmdTabCausaleMov_Click"), [&] {
        TabellaSpec s;
        s.TitoloTabella = QStringLiteral("Tabella Causali dei movimenti interni");
        s.NomeDb = QStringLiteral("DbPuntoCassa");
        s.NomeTabella = QStringLiteral("Tipo_Operazione");
        s.sNomeCampo = {QStringLiteral("Codice"), QStringLiteral("descrizione"), QStringLiteral("Segno"), QString()};
        s.sTipoCampo = {QStringLiteral("Invisibile"), QStringLiteral("Stringa"), QStringLiteral("Invisibile"), QStringLiteral("Invisibile")};
        s.sDescrizio = {QStringLiteral("Codice"), QStringLiteral("descrizione"), QStringLiteral("Segno"), QString()};
        s.sNomeCampoOrdLista = QStringLiteral("Descrizione");
        InsModTabelle(s);
    });
    // Filled again after the editor closes, for the same reason as the load reasons: the combo
    // does not follow the table by itself.
    CaricaCausaliMovInterni();
}

// --- Loaders -----------------------------------------------------------------------------------

void OrdiniCarico::CaricaOrdiniFornitore(bool all) {
    listOrderSuppliers(*this, QStringLiteral("CaricaOrdiniFornitore"), ListFornitori, all, CboFornitore->currentText());
}

void OrdiniCarico::CaricaFornitori() {
    guard(QStringLiteral("CaricaFornitori"), [&] { fillSupplierCombo(CboFornitore); });
}

void OrdiniCarico::CaricaOrdini() { listCustomerOrders(*this, ListaOrdini); }

void OrdiniCarico::CaricaOfferte() { listOffers(*this, ListOfferteSalvate); }

void OrdiniCarico::CaricaCausaliCarico() {
    guard(QStringLiteral("CaricaCausaliCarico"), [&] {
        // The blank last entry lets the user go back to no reason. Header and row frame share one
        // list, so the header's reason can be set in the row frame by its text.
        const QStringList reasons = loadReasons() << QStringLiteral(" ");
        fillCombo(CmbCausaleCarico, reasons);
        fillCombo(CmdCausaleProdotto, reasons);
    });
}

void OrdiniCarico::CaricaClienti() {
    guard(QStringLiteral("CaricaClienti"), [&] { fillCustomerCombo(CmbClienti); });
}

void OrdiniCarico::CaricaBolle() { listDeliveryNotes(*this, ListaBolle); }

void OrdiniCarico::CaricaTabIva() {
    guard(QStringLiteral("CaricaTabIva"), [&] {
        const QStringList rates = vatRates();
        fillCombo(TxtIva, rates);
        // The last rate of the list is the one preselected. With no rates at all the combo stays
        // empty, and InserisciProdotto sets the product's own rate when a row is opened.
        if (!rates.isEmpty()) TxtIva->setCurrentText(rates.last());
    });
}

void OrdiniCarico::CaricaCausaliMovInterni() {
    guard(QStringLiteral("CaricaCausaliMovInterni"), [&] { fillCombo(CmbCausaleMov, movementKinds() << QStringLiteral(" ")); });
}

// Lists the load documents from the chosen start date on. Date, number and kind of a line,
// together with the supplier code in its Tag, form the key by which the document is later
// reopened, deleted or credited.
void OrdiniCarico::CaricaStoricoCarico() {
    ListModel& m = ListaStoricoCarico->model();
    loadList(QStringLiteral("CaricaStoricoCarico"), m, [&] {
        for (const LoadDocument& d : loadDocuments(MaskDataDal->date())) {
            // The date is written in the regional short form and read back with readRegionalDate
            // when the key is built. Changing the format here without the reader would leave
            // documents that can no longer be found.
            ListItem& it = m.add(regionalShortDate(d.date));
            it.setSubItems(1, d.time);
            it.setSubItems(2, d.number);
            it.setSubItems(3, d.kind);
            it.setSubItems(4, d.description);
            it.setSubItems(5, d.supplierName);
            it.setSubItems(6, QString::number(d.id));
            it.Tag = QString::number(d.supplierCode);  // the header's supplier, whatever its name shows now
        }
    });
    Label24->setText(Traduci(QStringLiteral("Numero Documenti")) + QStringLiteral(": ") + QString::number(m.count()));
    ListaStoricoCarico->refresh();
}

void OrdiniCarico::SSTab2_Click() {
    // The history is read on the first visit to its tab and not when the window opens. Later
    // visits show the list as it stands; it is read again when the date changes or after a
    // document has been saved, changed by deletion or credited.
    if (SSTab2->currentIndex() != 1 || StoricoCaricato || !isLoaded()) return;
    StoricoCaricato = true;
    showOver(CaricamentoInCorso);
    CaricaStoricoCarico();
    CaricamentoInCorso->hide();
}

// --- Product picker --------------------------------------------------------------------------

void OrdiniCarico::CaricaGeneri(int page) {
    guard(QStringLiteral("CaricaGeneri"), [&] {
        // The six keys are hidden first and shown again as they receive a department. A page with
        // fewer departments, say the two left over from eight, leaves the other four hidden.
        for (QPushButton* b : cmdGenere) {
            b->hide();
            QFont f = b->font();
            f.setPointSize(10);
            f.setBold(true);
            b->setFont(f);
        }
        // The departments marked for the picker's warehouse, as every department keypad marks them, in table order.
        CheckRepartiToDisplay(TxtIdMagProd->text());
        QStringList names;
        const auto& deps = RepartiRam();
        // The last element of the department table is not read. The condition is written as d + 1
        // < size because size is unsigned: subtracting 1 from an empty table would wrap round to a
        // huge number.
        for (size_t d = 0; d + 1 < deps.size(); ++d)
            if (deps[d].DaVisualizzare) names << deps[d].Descrizione;
        const supplierorders::DepartmentPage p = supplierorders::departmentPage(names, page);
        // The count of all departments to show, and not just of this page, is kept for
        // CmdAvanti_Click, which needs it to know whether a further page exists.
        departmentCount_ = p.count;
        for (size_t k = 0; k < p.shown.size(); ++k) {
            // p.shown holds positions in names, and k is the key on the page. The caption must be
            // the department's plain name, because cmdGenere_Click uses it to select the products.
            cmdGenere[k]->setText(names[p.shown[k]]);
            cmdGenere[k]->show();
        }
    });
}

void OrdiniCarico::cmdGenere_Click(int index) {
    guard(QStringLiteral("cmdGenere_Click"), [&] {
        // isHidden tells whether this key itself was hidden. isVisible would also be false while
        // the window or its tab is not on screen, as during Form_Load, and the first department
        // would then not be loaded. A hidden key gives an empty category, which lists no products.
        GenereCorrente = cmdGenere[static_cast<size_t>(index)]->isHidden() ? QString() : cmdGenere[static_cast<size_t>(index)]->text();
        CaricaProdottiGenere(GenereCorrente);
    });
}

// A new product made on the item card, then the picker's category listed again so that it can be picked.
void OrdiniCarico::CmdInsProd_Click() {
    // An empty bar code opens the item card for a new product. GenereCorrente keeps the category
    // last clicked, so the list returns to where the user was.
    guard(QStringLiteral("CmdInsProd_Click"), [&] { InsModProdotti(QString(), QStringLiteral("Carico")); });
    Pausa(2000);
    CaricaProdottiGenere(GenereCorrente);
}

void OrdiniCarico::CaricaProdottiGenere(const QString& category) {
    ListModel& m = LstProdotti->model();
    loadList(QStringLiteral("CaricaProdottiGenere"), m, [&] {
        // The warehouse is taken from the name in the picker and not from TxtIdMagProd, so the
        // picker must already show the right warehouse when this runs.
        const int warehouse = CercaNomeMagazzino(CmbProdottiMag->currentText());
        const ProductTable& t = ProdottiRam();
        // Entry 0 of the product table is passed over, in keeping with cercacampoprodotti, whose 0
        // means not found. The table's upper bound is excluded too.
        for (int i = 1; i < t.ubound(); ++i) {
            const RecordProdottoRam& p = t[i];
            // A product is listed when its warehouse matches and its department has the same name,
            // ignoring case. The test on category comes last and keeps products without a
            // department from matching an empty category.
            if (p.IdMagazzino != warehouse || p.NomeReparto.compare(category, Qt::CaseInsensitive) != 0 || category.isEmpty()) continue;
            addProductItem(m, p, amountText(p.Prezzo1, false), QString::number(p.Cod));
        }
    });
    LstProdotti->refresh();
}

// Pages of six: forward while departments remain beyond this page, whatever this page shows.
void OrdiniCarico::CmdAvanti_Click() {
    genrePage_ = supplierorders::nextDepartmentPage(genrePage_, supplierorders::kDepartmentsPerPage, departmentCount_);
    CaricaGeneri(genrePage_);
}

void OrdiniCarico::CmdIndietro_Click() {
    genrePage_ = supplierorders::previousDepartmentPage(genrePage_);
    CaricaGeneri(genrePage_);
}

void OrdiniCarico::CmbProdottiMag_Click() {
    guard(QStringLiteral("CmbProdottiMag_Click"), [&] {
        // The id must be written before CaricaGeneri, which reads it to mark the departments. The
        // page goes back to 1 because the new warehouse may have fewer of them.
        TxtIdMagProd->setText(QString::number(CercaNomeMagazzino(CmbProdottiMag->currentText())));
        genrePage_ = 1;
        CaricaGeneri(1);
        cmdGenere_Click(0);
    });
}

// The box is captioned as showing only the orders of one supplier, so a check means not all, hence
// the negation. The supplier meant is the one written in the load header.
void OrdiniCarico::CkOrdiniFornitori_Click() { CaricaOrdiniFornitore(!CkOrdiniFornitori->isChecked()); }

void OrdiniCarico::CmdStampaLista_Click(int index) {
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        QString first, second;
        qint32 customer = 0;
        // The index is the number of the search bar whose print key was pressed: 0 products, 1
        // load list, 2 history. The last argument of StampaLista needs a variable, which is why
        // customer is declared although it stays at 0.
        switch (index) {
        case 0:
            second = QStringLiteral("Stampa Lista Prodotti");
            StampaLista(LstProdotti->model(), first, second, 10, 0, 0, 0, QString(), customer);
            break;
        case 1:
            second = TxtTipoDocSel->text();
            StampaLista(ListOrdineCarico->model(), first, second, 27, ColTotAcquisto, ColTotaleLordo, 0, QString(), customer);
            break;
        case 2:
            first = TxtNumDocSel->text();
            second = TxtTipoDocSel->text();
            StampaLista(ListaStoricoCarico->model(), first, second, 7, 0, 0, 0, QString(), customer);
            break;
        default: break;
        }
    });
}

// --- Rows ------------------------------------------------------------------------------------

void OrdiniCarico::showRows() { showLoadRows(ListOrdineCarico, rows, &cells); }

void OrdiniCarico::CalcolaTotali() {
    // The totals come from rows and not from the cells on screen, so they have to be worked out
    // again after each change of rows. showRows does not do it by itself.
    guard(QStringLiteral("CalcolaTotali"), [&] {
        const TotalsCaptions c = totalsCaptions(loadTotals(rows));
        LblTotOrdine0->setText(c.net);
        LblColli0->setText(c.gross);
        LblTotalePz0->setText(c.pieces);
        LblTotaleKg0->setText(c.kilograms);
        LblTotaleLt0->setText(c.litres);
    });
}

// Opens the row frame on a product. Blank arguments are replaced: quantity and packages by 1, the
// cost by the one in the product record, the reason by the header's. A position of 1 or more names
// the list row being edited, 0 a new row. The caller sets TxtInsMod first, since this method does
// not touch it.
void OrdiniCarico::InserisciProdotto(const QString& barcode, const QString& quantity, const QString& packages, const QString& lot,
                                     const QString& customer, const QString& cost, const QString& causal, const QString& note,
                                     int position) {
    const QString proc = QStringLiteral("InserisciProdotto");
    const auto blank = [](const QString& t) { return t.trimmed().isEmpty(); };
    int idx = 0;
    // The frame now belongs to a plain product. An order row left from an earlier opening would
    // otherwise be attached to it when the frame is confirmed.
    enteredOrderRow.reset();
    guard(proc, [&] {
        TxtCodBar->setText(barcode);
        // The second argument picks the field to search: 0 is the bar code, and CbProdIns_Click
        // uses 3 for the description. The result is a position in ProdottiRam, with 0 for no
        // match.
        idx = cercacampoprodotti(barcode, 0);
    });
    const RecordProdottoRam p = ProdottiRam()[idx];
    guard(proc, [&] {
        TxtNumLista->setText(QString::number(position));
        // The row is remembered by its id, because its position can change while the frame is
        // open. For position 3 of five rows this is the id of rows[2]; position 0 or one past the
        // end gives 0, which means a new row.
        editedRowId = position > 0 && position <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(position - 1)].id : 0;
        LstMatricole->model().clear();
        LstMatricole->refresh();
    });
    // Setting the cost boxes sends textChanged, and the handlers would work one cost out from the
    // other while both are being filled. The flag silences them until the block below has
    // finished.
    converting_ = true;
    guard(proc, [&] {
        TxtIva->setCurrentText(regionalNumberText(p.AliquotaIva));
        TxtContenuto->setText(blank(quantity) ? QStringLiteral("1") : quantity);
        LblCosto->setText(Traduci(QStringLiteral("Costo:")));
        // The cost passed in is used when it reads as a number, as when a row of the list is
        // edited; otherwise the cost of the product record applies.
        const QString c = isRegionalNumber(cost.trimmed()) ? cost : amountText(p.Costo, true);
        if (OptNettoLordo[1]->isChecked()) {
            // With the gross cost as the typed side, a cost of 10 at a rate of 22 gives 10 * 1.22
            // = 12.2 in the gross box, and working back gives 10 as the net. A rate of 0, or one
            // that cannot be read, puts the cost there unchanged.
            const double vat = rateValue(TxtIva->currentText()).value_or(0);
            // The plain product of cost and VAT factor, not rounded: the net worked back from it is the cost again.
            TxtCostoLordo->setText(vat > 0 ? regionalNumberText(FormattaNumero(c, false) * (vat / 100 + 1)) : c);
            if (const auto net = netFromGross(TxtCostoLordo->text(), TxtIva->currentText())) TxtPrezzoAcquisto->setText(amountText(*net, true));
        } else {
            // Here the net cost leads: 10 at a rate of 22 is shown as 10 net and 12.20 gross. When
            // grossFromNet gives no value, the gross box keeps what it had.
            OptNettoLordo[0]->setChecked(true);
            TxtPrezzoAcquisto->setText(c);
            if (const auto gross = grossFromNet(c, TxtIva->currentText())) TxtCostoLordo->setText(amountText(*gross, true));
        }
        // In a transfer the goods change place and not price, so the cost cannot be typed.
        // OptNettoLordo_Click applies the same rule to the net box.
        if (transferOpen()) TxtPrezzoAcquisto->setEnabled(false);
        TxtGiacenzaMag->setText(regionalNumberText(p.Quantita));
    });
    converting_ = false;
    guard(proc, [&] {
        // The row's own reason comes first, then the header's, then a blank. The single space
        // passed by LstProdotti_Click counts as blank, so a product picked there takes the
        // header's reason.
        if (!blank(causal)) CmdCausaleProdotto->setCurrentText(causal);
        else if (!blank(CmbCausaleCarico->currentText())) CmdCausaleProdotto->setCurrentText(CmbCausaleCarico->currentText());
        else CmdCausaleProdotto->setCurrentText(QStringLiteral(" "));
        TxtColli->setText(blank(packages) ? QStringLiteral("1") : packages);
        TxtNumLotto->setText(blank(lot) ? QString() : lot);
        CmbClienti->setCurrentText(blank(customer) ? QStringLiteral(" ") : customer);
        txtNoteProd->setText(blank(note) ? QString() : note);
        TxtPrezzoAcquistoOLD->setText(TxtPrezzoAcquisto->text());
        TxtColliOld->setText(TxtColli->text());
        DataScadenza->setDate(platform::now().date());
    });
    guard(proc, [&] {
        LblNomeProdotto->setText(p.Descrizione);
        LblDesTipo->setText(p.UnitaMisura);
        // The packages box shows either way: without the packages option it stands disabled at 1.
        for (QWidget* w : std::initializer_list<QWidget*>{LblTipoImballo, LblDesTipo, LblTotale, LblTotColli, LblTotQtaKg, TxtColli, TxtContenuto})
            w->show();
        const bool packagesTyped = stationSettings().UsoColli;
        LblTotColli->setEnabled(packagesTyped);
        TxtColli->setEnabled(packagesTyped);
        TxtColli->setText(packagesTyped ? QString() : QStringLiteral("1"));
        // Worked out here because TxtColli reports typing only, so the line above that sets it by
        // code does not update the caption.
        LblTotale->setText(packagesTotalCaption(TxtColli->text(), TxtContenuto->text()));
        FrSalvaOrdineCarico->show();
        FrSalvaOrdineCarico->raise();
    });
    focus(TxtContenuto);
}

void OrdiniCarico::LstProdotti_Click() {
    const int sel = LstProdotti->model().selectedIndex();
    if (sel == 0) return;
    // Set before the frame opens, so that its confirmation warns about a product already in the
    // list. The frame then gets the bar code alone and fills in the rest from the product record.
    TxtInsMod->setText(QStringLiteral("Ins"));
    InserisciProdotto(LstProdotti->model().item(sel).SubItems(5), QString(), QString(), QString(), QString(), QString(),
                      QStringLiteral(" "), QString(), 0);
}

// A click on the load list has two meanings. While a new load or transfer is being put together it
// opens the row for editing; while a saved document is shown it only makes the movement keys
// usable.
void OrdiniCarico::ListOrdineCarico_Click() {
    const int sel = ListOrdineCarico->model().selectedIndex();
    if (sel == 0 || sel > static_cast<int>(rows.size())) return;
    TxtInsMod->setText(QStringLiteral("Mod"));
    if (CmdEliminaDocumento->isEnabled()) {  // the movements of a saved document are changed by their own keys
        CmdEliMov->setEnabled(true);
        CmdModMovimento->setEnabled(true);
        return;
    }
    // cells counts from 0 and the Col constants from 1, hence the - 1. The values are passed on as
    // the text shown in the list, so the frame opens with what the user has just clicked.
    const QStringList c = cells(rows[static_cast<size_t>(sel - 1)]);
    InserisciProdotto(c[ColBarcode - 1], c[ColQta - 1], c[ColColli - 1], c[ColMatricola - 1], c[ColCliente - 1],
                      c[ColPrezzoAcquisto - 1], c[ColCausale - 1], c[ColNote - 1], sel);
}

// Takes the frame's contents as text, unchecked; checkEntry judges them afterwards. The values are
// matched to the fields of EntryFrame by position, so the order here must follow its declaration.
// The same holds for headerValues below.
EntryFrame OrdiniCarico::entryFrame() const {
    return {TxtCodBar->text(), TxtColli->text(), TxtContenuto->text(), TxtPrezzoAcquisto->text(), TxtIva->currentText(),
            TxtNumLotto->text(), CmbClienti->currentText(), CmdCausaleProdotto->currentText(), txtNoteProd->text(), DataScadenza->date()};
}

HeaderValues OrdiniCarico::headerValues() const {
    return {CboFornitore->currentText(), TxtNumDocumento->text(), DataDocumento->date(), documentKind()};
}

// Checks the frame, asks about duplicates and writes the row into rows. A refusal leaves the frame
// open with its contents; success closes it, forgets the row being edited and goes back to the bar
// code box for the next product.
void OrdiniCarico::CmdConfOrdine_Click() {
    const QString proc = QStringLiteral("CmdConfOrdine_Click");
    // A packages box that is empty or not a number counts as one package, so the products of
    // packages and content below remain meaningful.
    if (!isRegionalNumber(TxtColli->text().trimmed())) TxtColli->setText(QStringLiteral("1"));
    // e is a copy, so the change made to its quantity does not show in the box. An order row
    // displayed as 4 packages of 6 is stored as 24, while a product picked directly keeps the
    // quantity typed.
    EntryFrame e = entryFrame();
    // An order row's frame holds the content of one package: the row receives them all.
    if (enteredOrderRow && isRegionalNumber(e.quantity.trimmed()))
        e.quantity = regionalNumberText(typedQuantity(e.packages) * typedQuantity(e.quantity));
    const int idx = cercacampoprodotti(e.barcode, 0);
    const EntryCheck check = checkEntry(e, idx, transferOpen());
    if (!check.message.isEmpty()) {
        NewMsgBox(check.message, 0, check.title);
        // The focus moves to the quantity only when that is what was wrong; for other faults it
        // stays where the user left it.
        if (check.focusQuantity) focus(TxtContenuto);
        return;
    }
    if (TxtInsMod->text() == QLatin1String("Ins")) {
        // The question is put once for each row counted with the same bar code. Answering 7 to one
        // of them gives up the confirmation, and the frame stays open.
        const int n = duplicates(rows, e.barcode);
        for (int i = 0; i < n; ++i)
            if (NewMsgBox(QStringLiteral("Prodotto già inserito!"), 4, QStringLiteral("Carico Merci")) == QLatin1String("7")) return;
    }
    guard(proc, [&] {
        // The row is found by its own key: rows removed meanwhile do not move the target.
        const LoadRow* previous = enteredOrderRow ? &*enteredOrderRow : editedRow(rows, editedRowId);
        // previous hands on what the frame does not show, such as the link to the order row. It
        // may point into rows: the new row is built from it before placeEnteredRow is entered and
        // can change the vector.
        placeEnteredRow(rows, editedRowId, rowFromEntry(e, ProdottiRam()[idx], headerValues(), previous), nextRowId_);
        showRows();
    });
    CalcolaTotali();
    FrSalvaOrdineCarico->hide();
    // Both marks are cleared so the next frame starts without a link to this row.
    // CmdannullaOrdine_Click does the same when the frame is cancelled.
    editedRowId = 0;
    enteredOrderRow.reset();
    focus(TxtCodBarre);
}

void OrdiniCarico::CmdannullaOrdine_Click() {
    FrSalvaOrdineCarico->hide();
    editedRowId = 0;
    enteredOrderRow.reset();
    focus(TxtCodBarre);
}

void OrdiniCarico::CmdRimuovi_Click() {
    const int sel = ListOrdineCarico->model().selectedIndex();
    // List positions count from 1 and rows from 0, so row 1 of the list is rows[0]. The comparison
    // with the size keeps the erase within the vector.
    if (sel == 0 || sel > static_cast<int>(rows.size())) return;
    rows.erase(rows.begin() + (sel - 1));
    showRows();
    CalcolaTotali();
}

void OrdiniCarico::CmdSkProdotto_Click() {
    // The item card may change name, cost or rate, so the frame is filled again from the product
    // record. Values typed before give way to the product's own, as if it had just been picked.
    guard(QStringLiteral("CmdSkProdotto_Click"), [&] { InsModProdotti(TxtCodBar->text(), QStringLiteral("Carico")); });
    const QString barcode = TxtCodBar->text();
    InserisciProdotto(barcode, QString(), QString(), QString(), QString(), QString(), QStringLiteral(" "), QString(), 0);
}

void OrdiniCarico::CmdClienti_Click() { browseCustomers(*this, CmbClienti); }

void OrdiniCarico::CmdTabFor_Click() { browseSuppliers(CboFornitore); }

// The serial register to pick a serial number; left without a pick, the box stays empty.
void OrdiniCarico::CmdMatricola_Click() { pickSerialInto(*this, TxtNumLotto, LblNomeProdotto->text()); }

void OrdiniCarico::CmdInsMatricolaLista_Click() {
    // The number moves from the box to the list, and the focus returns to the box for the next
    // one. InserisciProdotto empties this list when another product is opened.
    LstMatricole->model().add(TxtNumLotto->text());
    LstMatricole->refresh();
    TxtNumLotto->clear();
    focus(TxtNumLotto);
}

void OrdiniCarico::TxtColli_Change() {
    // A value that is not valid is reported and leaves the total caption at its last figure; the
    // text itself is not corrected here, and CmdConfOrdine_Click turns one that is not a number
    // into 1.
    if (!packagesValid(TxtColli->text())) {
        NewMsgBox(QStringLiteral("Valore non valido"), 0, QString());
        return;
    }
    LblTotale->setText(packagesTotalCaption(TxtColli->text(), TxtContenuto->text()));
}

void OrdiniCarico::TxtContenuto_Change() { LblTotale->setText(packagesTotalCaption(TxtColli->text(), TxtContenuto->text())); }

// Keeps the gross cost in step while the net cost is the typed side: 10 at a rate of 22 shows
// 12.20. TxtCostoLordo_Change does the reverse, and OptNettoLordo decides which of the two is in
// force.
void OrdiniCarico::TxtPrezzoAcquisto_Change() {
    if (converting_) return;
    if (OptNettoLordo[1]->isChecked()) return;
    if (const auto gross = grossFromNet(TxtPrezzoAcquisto->text(), TxtIva->currentText())) {
        // The flag is up while the other box is written, since its textChanged would otherwise
        // call the opposite handler and write back a rounded value over what is being typed.
        converting_ = true;
        TxtCostoLordo->setText(amountText(*gross, true));
        converting_ = false;
    }
}

// The counterpart for a typed gross cost: 12.20 at a rate of 22 gives a net cost of 10. If the
// text or the rate cannot be read, netFromGross gives nothing and the net box keeps its text.
void OrdiniCarico::TxtCostoLordo_Change() {
    if (converting_) return;
    if (OptNettoLordo[0]->isChecked()) return;
    if (const auto net = netFromGross(TxtCostoLordo->text(), TxtIva->currentText())) {
        converting_ = true;
        TxtPrezzoAcquisto->setText(amountText(*net, true));
        converting_ = false;
    }
}

void OrdiniCarico::OptNettoLordo_Click(int index) {
    const bool net = index == 0;
    // Exactly one box can be typed in, the other follows from it. The exception is an open
    // transfer, where the net box stays locked although it is the chosen side.
    TxtPrezzoAcquisto->setEnabled(net && !transferOpen());
    // One colour marks the box that takes typing and the other the derived one; the two calls use
    // them the opposite way round.
    setBackColor(TxtPrezzoAcquisto, WinColor(net ? 12648447 : 14737632));
    TxtCostoLordo->setEnabled(!net);
    setBackColor(TxtCostoLordo, WinColor(net ? 14737632 : 12648447));
}

void OrdiniCarico::TxtIva_Click() {
    // A new rate leaves the typed cost as it is and works out the other one again, by running the
    // handler of the typed side.
    if (OptNettoLordo[0]->isChecked()) TxtPrezzoAcquisto_Change();
    else TxtCostoLordo_Change();
}

void OrdiniCarico::TxtCodBarre_KeyPress(int key) {
    // Enter ends a scan or a typed code. The code is looked up in the product table; a product
    // found is selected in LstProdotti, and its click handler opens the row frame just as a touch
    // would.
    if (key != 13) return;
    const QString proc = QStringLiteral("TxtCodBarre_KeyPress");
    // Searches the rows on display and not the whole table, and compares trimmed bar codes. It
    // opens the frame through LstProdotti_Click, so a scanned product takes the same path as a
    // picked one.
    const auto selectRow = [&](int idx) {
        const QString wanted = ProdottiRam()[idx].BarCode.trimmed();
        ListModel& m = LstProdotti->model();
        for (int i = 1; i <= m.count(); ++i)
            if (m.item(i).SubItems(5).trimmed() == wanted) {
                m.select(i);
                LstProdotti->refresh();
                LstProdotti_Click();
                return;
            }
        // The product exists but is not among the rows listed at present, for instance because
        // another department is showing. A notice says so and no row frame is opened.
        showFlashNotice(QStringLiteral("Trovato prodotto, non trovato in lista"));
    };
    guard(proc, [&] {
        QString code = TxtCodBarre->text();
        code = FiltroBarCode(code);
        TxtCodBarre->setText(code);
        // An empty code is not searched for and counts as not found, which leads to the question
        // whether to enter a new product.
        int idx = code.isEmpty() ? 0 : cercacampoprodotti(code, 0);
        if (idx > 0) {
            selectRow(idx);
        } else if (NewMsgBox(QStringLiteral("Il Prodotto non è in Magazzino. Vuoi Inserirlo?"), 4, kTitle) == QLatin1String("6")) {
            InsModProdotti(code, QStringLiteral("Carico"));
            // The search is repeated because the item card can be left without creating the
            // product. In that case idx stays 0 and nothing more happens.
            idx = code.isEmpty() ? 0 : cercacampoprodotti(code, 0);
            if (idx > 0) {
                // The list must first show the new product's department: selectRow looks only
                // through the rows on display.
                CaricaProdottiGenere(ProdottiRam()[idx].NomeReparto);
                selectRow(idx);
            }
        }
    });
    // The box is emptied whatever the outcome, so the next scan does not run on from the former
    // code.
    TxtCodBarre->clear();
}

// --- Saved documents -------------------------------------------------------------------------

namespace {
// The supplier of a history line: the code its header was saved with (a supplier removed from the
// register since shows no name), else the one its name gives.
qint32 historySupplier(const ListItem& line) {
    bool stored = false;
    // toInt reports through stored whether the Tag is a number; an empty Tag is not, and the name
    // decides then. A name that is not in the register gives 0, no known supplier.
    const qint32 code = line.Tag.toInt(&stored);
    if (stored) return code;
    QString supplier = line.SubItems(5);
    const int s = CercaNomeFornitoreRam(supplier);
    return s > 0 ? VettoreFornitori()[static_cast<size_t>(s)].Codice : 0;
}
}  // namespace

// Reopens a saved document: its movements replace the rows in the list, its key goes into the
// hidden boxes, and the keys for saved documents become usable. While a session is open this is
// refused, because it would overwrite the rows of that session.
void OrdiniCarico::ListaStoricoCarico_Click() {
    const int sel = ListaStoricoCarico->model().selectedIndex();
    if (sel == 0) return;
    if (loadOpen() || transferOpen()) {
        NewMsgBox(QStringLiteral("Chiudere la sessione aperta."), 0, QString());
        return;
    }
    guard(QStringLiteral("ListaStoricoCarico_Click"), [&] {
        const ListItem& it = ListaStoricoCarico->model().item(sel);
        CmdEliminaDocumento->setEnabled(true);
        CmdNotaCredito->setEnabled(true);
        // A movement can be added to an invoice only, so the kind of the line is compared with the
        // translated word for it.
        CmdInsMov->setEnabled(it.SubItems(3) == parolaChiave(QStringLiteral("Fattura")));
        DisegnaTasto(CmdCaricaOrdine, 3, QStringLiteral("Blu"), 2, this, 0);
        DisegnaTasto(CmdMovInterni, 9, QStringLiteral("Blu"), 2, this, 0);
        // These four boxes are the key of the open document. Changing and deleting movements and
        // saving a credit note rebuild the key from them, so they must be filled before the keys
        // enabled above are used.
        TxtNumDocSel->setText(it.SubItems(2));
        TxtTipoDocSel->setText(it.SubItems(3));
        TxtDataDoc->setText(it.Text);
        TxtCodFornitore->setText(QString::number(historySupplier(it)));
        LblCarico->setText(Traduci(QStringLiteral("Prodotti del documento")) + QLatin1Char(' ') + it.SubItems(2));
        rows.clear();
        // The key is built from the texts of the same line, with the date read back from its
        // regional form. appendRows also draws the list, so no further showRows is needed.
        appendRows(documentRows({it.SubItems(2), it.SubItems(3), readRegionalDate(it.Text), TxtCodFornitore->text().toInt()}));
        // The credit note can give back only what the invoice contains, so its product combo is
        // filled from the rows of the document.
        CmbProdottiNotaCredito->clear();
        for (const LoadRow& r : rows) CmbProdottiNotaCredito->addItem(r.description);
    });
    CalcolaTotali();
    // A row frame left open by the work before would add its product to the reopened document.
    FrSalvaOrdineCarico->hide();
    editedRowId = 0;
    enteredOrderRow.reset();
    focus(TxtCodBarre);
}

// Deletes the document selected in the history with its movements. The steps are refusal during a
// session, confirmation, deletion by key, then a fresh history and an empty load list, as the rows
// shown may be those of the deleted document.
void OrdiniCarico::CmdEliminaDocumento_Click() {
    if (loadOpen() || transferOpen()) {
        NewMsgBox(QStringLiteral("Chiudere la sessione aperta."), 0, QString());
        return;
    }
    const int sel = ListaStoricoCarico->model().selectedIndex();
    if (sel == 0) return;
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 4, QString()) != QLatin1String("6")) return;
    const ListItem& it = ListaStoricoCarico->model().item(sel);
    TxtNumDocSel->setText(it.SubItems(2));
    TxtTipoDocSel->setText(it.SubItems(3));
    // The key holds its own values and no longer depends on the line, which the reload of the
    // history further down replaces.
    const DocumentKey key{it.SubItems(2), it.SubItems(3), readRegionalDate(it.Text), historySupplier(it)};
    try {
        // The movements of the document selected, read again: the list may still show another
        // document when the selection was moved without a click, and its header must not go
        // with this one's movements.
        const DeleteOutcome r = deleteLoadDocument(key, documentRows(key));
        if (!r.deleted) {
            // The reason for the refusal is shown first. A message about a movement that cannot be
            // deleted stands by itself; other reasons are followed by the notice that the
            // operation was cancelled.
            NewMsgBox(r.message, 0, QString());
            if (!r.message.startsWith(Traduci(QStringLiteral("Impossibile eliminare il movimento"))))
                NewMsgBox(QStringLiteral("Operazione annullata"), 0, QString());
            return;
        }
    } catch (...) {
        // Whatever exception comes out of the deletion is logged under this method's name and
        // shown to the user as a cancelled operation; the history and the rows stay as they were.
        TracciaErrore(currentError(), kName, QStringLiteral("CmdEliminaDocumento_Click"));
        NewMsgBox(QStringLiteral("Operazione annullata"), 0, QString());
        return;
    }
    Pausa(3000);
    NewMsgBox(QStringLiteral("Eliminazione Eseguita!"), 0, QString());
    showOver(CaricamentoInCorso);
    CaricaStoricoCarico();
    CaricamentoInCorso->hide();
    rows.clear();
    showRows();
    CalcolaTotali();
}

// --- Editing the movements of a saved document ------------------------------------------------

bool OrdiniCarico::busy() {
    // Guards the methods that edit saved movements: it returns true, after telling the user, when
    // a load or transfer is open. The caller then only has to return.
    if (!loadOpen() && !transferOpen()) return false;
    NewMsgBox(QStringLiteral("Chiudere la sessione aperta."), 0, QString());
    return true;
}

void OrdiniCarico::endDocumentEdit() {
    // Closes the edited document without reading it again. The five keys go off together, so a
    // history line has to be clicked before the next change and its rows come fresh from the
    // store.
    rows.clear();
    showRows();
    CalcolaTotali();
    for (QPushButton* b : {CmdEliminaDocumento, CmdNotaCredito, CmdInsMov, CmdModMovimento, CmdEliMov}) b->setEnabled(false);
}

// Opens the small frame on the movement selected in the reopened document. Quantity and cost can
// be changed there, the product cannot; CmdConfModMov_Click does the saving.
void OrdiniCarico::CmdModMovimento_Click() {
    if (busy()) return;
    const int sel = ListOrdineCarico->model().selectedIndex();
    if (sel == 0 || sel > static_cast<int>(rows.size())) return;
    const LoadRow& r = rows[static_cast<size_t>(sel - 1)];
    const int i = cercacampoprodotti(r.barcode, 0);
    if (i < 1) {
        NewMsgBox(QStringLiteral("Prodotto non trovato"), 0, QString());
        return;
    }
    TxtQuantita->setText(regionalNumberText(r.quantity));
    TxtCosto->setText(amountRegionalText(r.netPrice));
    // A number other than 0 here sends the confirmation to changeMovement for this very movement,
    // instead of adding a new one.
    TxtIdMovimentoCarico->setText(QString::number(r.movementId));
    TxtCodBarreProd->setText(r.barcode);
    CbProdIns->clear();
    // The combo gets this one product and is locked, so the frame shows what is being changed
    // without letting it be exchanged for another.
    CbProdIns->addItem(ProdottiRam()[i].Descrizione);
    CbProdIns->setEnabled(false);
    FrModificaMov->setTitle(ProdottiRam()[i].Descrizione);
    FrModificaMov->show();
    FrModificaMov->raise();
    focus(TxtCosto);
}

void OrdiniCarico::CmdInsMov_Click() {
    // Uses the same frame as a change, but prepared for an addition: a warehouse can be chosen,
    // the product combo is filled and open, the quantity starts at 1 and the cost is empty.
    if (busy()) return;
    guard(QStringLiteral("CmdInsMov_Click"), [&] {
        ListModel names;
        const QString chosen = CaricaMagazzini(names, false);
        CbMagInsProd->clear();
        for (const ListItem& it : names.items()) CbMagInsProd->addItem(it.Text);
        CbMagInsProd->setCurrentText(chosen);
        TxtIdMagInsProd->setText(QString::number(CercaNomeMagazzino(chosen)));
        // Only products of the preselected warehouse are offered, as the movement is saved with
        // that warehouse's id.
        const int warehouse = TxtIdMagInsProd->text().toInt();
        QStringList products;
        const ProductTable& t = ProdottiRam();
        for (int i = 1; i < t.ubound(); ++i)
            if (t[i].IdMagazzino == warehouse) products << t[i].Descrizione;
        setComboEntries(CbProdIns, products);  // in one go: 20,000 products
        CbProdIns->setEnabled(true);
        // No product is preselected and the bar code box is cleared below. Confirming without a
        // choice therefore ends with the message that the product was not found.
        CbProdIns->setCurrentIndex(-1);
        TxtQuantita->setText(QStringLiteral("1"));
        TxtCosto->clear();
        // The text 0 marks an addition; CmdConfModMov_Click compares with exactly this text.
        TxtIdMovimentoCarico->setText(QStringLiteral("0"));
        TxtCodBarreProd->clear();
        FrModificaMov->setTitle(Traduci(QStringLiteral("Inserimento Dati")));
        FrModificaMov->show();
        FrModificaMov->raise();
    });
    focus(TxtCosto);
}

void OrdiniCarico::CbProdIns_Click() {
    // The combo holds descriptions, so the search runs on field 3. The bar code found is stored in
    // the hidden box, because the confirmation identifies the product by it.
    const int i = cercacampoprodotti(CbProdIns->currentText(), 3);
    if (i < 1) {
        NewMsgBox(QStringLiteral("Prodotto non trovato"), 0, QString());
        return;
    }
    TxtCodBarreProd->setText(ProdottiRam()[i].BarCode);
    // The product's cost is proposed only into an empty box, so a cost already typed is not
    // overwritten by picking the product afterwards.
    if (TxtCosto->text().isEmpty()) TxtCosto->setText(amountText(ProdottiRam()[i].Costo, false));
}

// Saves the movement frame. Both numbers and the product are checked before the question is asked,
// so the user is not asked to confirm something that would then be refused.
void OrdiniCarico::CmdConfModMov_Click() {
    if (!isRegionalNumber(TxtCosto->text().trimmed()) || !isRegionalNumber(TxtQuantita->text().trimmed())) {
        NewMsgBox(QStringLiteral("Errore digitazione"), 0, QString());
        focus(TxtCosto);
        return;
    }
    if (cercacampoprodotti(TxtCodBarreProd->text(), 0) < 1) {
        NewMsgBox(QStringLiteral("Prodotto non trovato"), 0, QString());
        return;
    }
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 4, QString()) != QLatin1String("6")) return;
    FrModificaMov->hide();
    const double quantity = typedQuantity(TxtQuantita->text());
    const Currency cost = amountFromText(TxtCosto->text());
    // Holds the outcome as a message: empty means success, otherwise it is the reason to show. An
    // exception is turned into such a message too, so both kinds of failure end at the same place.
    QString why;
    try {
        // The text 0 adds a movement to the document named by the four hidden boxes, with product
        // and warehouse; another number changes the quantity and cost of the movement with that
        // id.
        why = TxtIdMovimentoCarico->text() == QLatin1String("0")
                  ? addMovement({TxtNumDocSel->text(), TxtTipoDocSel->text(), readRegionalDate(TxtDataDoc->text()), TxtCodFornitore->text().toInt()},
                                TxtCodBarreProd->text(), static_cast<qint16>(TxtIdMagInsProd->text().toInt()), quantity, cost)
                  : changeMovement(TxtIdMovimentoCarico->text().toLongLong(), quantity, cost);
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("CmdConfModMov_Click"));
        why = QStringLiteral("Operazione annullata");
    }
    if (!why.isEmpty()) {
        NewMsgBox(why, 0, QString());
        return;
    }
    Pausa(3000);
    NewMsgBox(QStringLiteral("Modifica Eseguita!"), 0, QString());
    showOver(CaricamentoInCorso);
    // Lets the notice be painted, since the pending events would otherwise wait until the handler
    // returns, when it is already hidden again.
    QCoreApplication::processEvents();
    CaricamentoInCorso->hide();
    endDocumentEdit();
}

// Deletes one movement of the reopened document, by its own id and the key of the document. On
// success the history is read again if it was loaded before, and the list is emptied, so the
// document has to be reopened to go on.
void OrdiniCarico::CmdEliMov_Click() {
    if (busy()) return;
    const int sel = ListOrdineCarico->model().selectedIndex();
    if (sel == 0 || sel > static_cast<int>(rows.size())) return;
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 4, QString()) != QLatin1String("6")) return;
    // The id is copied out of the row before the deletion is tried, and rows is emptied only after
    // it has succeeded. A refusal leaves the document on screen as it was.
    const qint64 id = rows[static_cast<size_t>(sel - 1)].movementId;
    QString why;
    try {
        why = deleteMovement({TxtNumDocSel->text(), TxtTipoDocSel->text(), readRegionalDate(TxtDataDoc->text()), TxtCodFornitore->text().toInt()},
                             id);
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("CmdEliMov_Click"));
        why = QStringLiteral("Operazione annullata");
    }
    if (!why.isEmpty()) {
        NewMsgBox(why, 0, QString());
        NewMsgBox(QStringLiteral("Operazione annullata"), 0, QString());
        return;
    }
    Pausa(3000);
    NewMsgBox(QStringLiteral("Eliminazione Eseguita!"), 0, QString());
    showOver(CaricamentoInCorso);
    if (StoricoCaricato) CaricaStoricoCarico();
    CaricamentoInCorso->hide();
    rows.clear();
    showRows();
    CalcolaTotali();
}

// --- Credit notes ----------------------------------------------------------------------------

void OrdiniCarico::CmdNotaCredito_Click() {
    // The frame can be dragged, so it is put back to its place and size each time it is opened.
    setTwipsGeometry(FrNotaCredito, 2520, 1200, 10575, 5175);
    // A note refers to an invoice, so the kind of the reopened document must be the translated
    // word for one. Nothing has been shown or locked yet when other kinds are turned away.
    if (TxtTipoDocSel->text() != parolaChiave(QStringLiteral("Fattura"))) {
        showFlashNotice(QStringLiteral("Documento non valido."));
        return;
    }
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 4, QString()) != QLatin1String("6")) return;
    FrNotaCredito->setTitle(parolaChiave(QStringLiteral("Nota di credito")) + QStringLiteral(": ") + TxtNumDocSel->text());
    FrNotaCredito->show();
    FrNotaCredito->raise();
    // While the note is made, the invoice's own movements stay as they were saved.
    for (QPushButton* b : {CmdModMovimento, CmdEliMov, CmdEliminaDocumento, CmdInsMov}) b->setEnabled(false);
    // The product the combo shows is the one whose quantity, stock and cost the fields hold.
    if (CmbProdottiNotaCredito->currentIndex() >= 0) CmbProdottiNotaCredito_Click();
    focus(TxtQta);
}

void OrdiniCarico::CmbProdottiNotaCredito_Click() {
    guard(QStringLiteral("CmbProdottiNotaCredito_Click"), [&] {
        const QString chosen = CmbProdottiNotaCredito->currentText();
        // The combo carries descriptions only, so the row is found by its text and the first match
        // is taken. The bar code, quantity, cost and rate then come from that row of the invoice
        // and not from the product record.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const LoadRow& r) { return r.description == chosen; });
        if (row == rows.end()) return;
        const int i = cercacampoprodotti(row->barcode, 0);
        TxtBarCode->setText(row->barcode);
        // A product that is no longer in the table shows a stock of 0; its invoice data can still
        // be filled in.
        TxtGiacenza->setText(i > 0 ? regionalNumberText(ProdottiRam()[i].Quantita) : QStringLiteral("0"));
        TxtQta->setText(regionalNumberText(row->quantity));
        TxtPrezzoProdNota->setText(amountRegionalText(row->netPrice));
        TxtIvaNota->setText(row->vatRate);
    });
    focus(TxtQta);
}

// Puts a line on the note; nothing is saved until CmdSalvaNotaCredito_Click. The quantity is
// checked here because it is the one value typed by the user, while cost and rate come from the
// invoice row.
void OrdiniCarico::CmdInsNotaCredito_Click() {
    if (!isRegionalNumber(TxtQta->text().trimmed())) {
        showFlashNotice(QStringLiteral("Errore di digitazione"));
        return;
    }
    const int i = cercacampoprodotti(TxtBarCode->text(), 0);
    // add returns the new item by reference, and its further cells are set through it. They stay
    // texts, which salvanotacredito turns into numbers when it saves.
    ListItem& it = LstNotaCredito->model().add(TxtBarCode->text());
    it.setSubItems(1, i > 0 ? ProdottiRam()[i].Descrizione : QString());
    it.setSubItems(2, TxtQta->text());
    it.setSubItems(3, TxtPrezzoProdNota->text());
    it.setSubItems(4, TxtIvaNota->text());
    LstNotaCredito->refresh();
}

void OrdiniCarico::CmdRimuoviNotaCMov_Click() {
    const int sel = LstNotaCredito->model().selectedIndex();
    if (sel == 0) return;
    LstNotaCredito->model().remove(sel);
    LstNotaCredito->refresh();
    // The selection went with the removed line, so the key waits for another click on the list.
    CmdRimuoviNotaCMov->setEnabled(false);
}

// Closed without a save: the key names both kinds again, and opens the note for the same document.
void OrdiniCarico::CmdcloseCreDeb_Click() {
    FrNotaCredito->hide();
    CmdNotaCredito->setText(Traduci(QStringLiteral("Nota di credito o debito")));
}

void OrdiniCarico::CmdSalvaNotaCredito_Click() {
    // A note without lines is stopped here, with the panel left open. From the next step on, the
    // panel closes whether the save succeeds or not.
    if (LstNotaCredito->model().count() == 0) {
        showFlashNotice(QStringLiteral("Nessun prodotto inserito."));
        return;
    }
    if (salvanotacredito()) {
        Pausa(2000);
        NewMsgBox(QStringLiteral("Operazione Eseguita!"), 0, QString());
        // The lines are booked: the list is emptied so that they cannot be booked twice. Lines
        // of a note refused stay, for the document picked again.
        LstNotaCredito->model().clear();
        LstNotaCredito->refresh();
    } else {
        NewMsgBox(QStringLiteral("Operazione annullata"), 0, QString());
    }
    // Saved or not, the note is over: the document is picked again from the history.
    FrNotaCredito->hide();
    // The history is read again only if its tab has been opened before; otherwise the first visit
    // will read it anyway.
    if (StoricoCaricato) CaricaStoricoCarico();
    CaricamentoInCorso->hide();
    rows.clear();
    showRows();
    CalcolaTotali();
    for (QPushButton* b : {CmdModMovimento, CmdEliMov, CmdEliminaDocumento, CmdNotaCredito}) b->setEnabled(false);
}

// Returns true only when the note has been booked. An open session, too little stock, a declined
// question, a refusal by the store and an exception all come back as false, and the caller reports
// them as a cancelled operation.
bool OrdiniCarico::salvanotacredito() {
    if (loadOpen() || transferOpen()) {
        NewMsgBox(QStringLiteral("Chiudere la sessione aperta."), 0, QString());
        return false;
    }
    std::vector<CreditLine> lines;
    // Turns the texts of the list into lines: bar code, description, quantity, cost and rate, by
    // position. The order must follow both the columns of LstNotaCredito and the fields of
    // CreditLine.
    for (const ListItem& it : LstNotaCredito->model().items())
        lines.push_back({it.Text, it.SubItems(1), typedQuantity(it.SubItems(2)), amountFromText(it.SubItems(3)), it.SubItems(4)});
    // A note the stock cannot give back is refused before the user is asked to confirm it: the
    // caller says "Operazione annullata".
    if (!creditNoteFitsStock(lines)) return false;
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 4, QString()) != QLatin1String("6")) return false;
    showOver(CaricamentoInCorso);
    try {
        const SaveOutcome r = saveCreditNote({TxtNumDocSel->text(), TxtTipoDocSel->text(), readRegionalDate(TxtDataDoc->text()),
                                              TxtCodFornitore->text().toInt()},
                                             lines);
        // A saved note keeps the notice over the wait that follows; the caller hides it.
        if (!r.saved) {
            CaricamentoInCorso->hide();
            NewMsgBox(r.message, 0, QString());
        }
        return r.saved;
    } catch (...) {
        CaricamentoInCorso->hide();
        // The exception is logged and goes no further, so the caller's closing steps run as they
        // do after a refusal.
        TracciaErrore(currentError(), kName, QStringLiteral("salvanotacredito"));
        return false;
    }
}

// --- Rows from orders and delivery notes ------------------------------------------------------

RowContext OrdiniCarico::rowContext() const {
    // What rows taken from orders and delivery notes inherit from the window: serial number and
    // note from the row frame, then reason, number, date and kind from the header. The values are
    // matched to RowContext by position.
    return {TxtNumLotto->text(), txtNoteProd->text(), CmbCausaleCarico->currentText(), TxtNumDocumento->text(), DataDocumento->date(),
            documentKind()};
}

void OrdiniCarico::appendRows(std::vector<LoadRow> added) {
    // nextRowId_ supplies the ids by which a row is found again while it is edited. The
    // confirmation of the row frame and the imports of customer orders and delivery notes pass the
    // same counter, so ids are not given out twice.
    appendLoadRows(rows, std::move(added), nextRowId_);
    showRows();
}

// Loads the open order rows of the supplier clicked. They replace the rows of the load list, and
// the same order rows go to ListOrdine below it, from which one can be opened in the row frame.
void OrdiniCarico::ListFornitori_Click() {
    const int sel = ListFornitori->model().selectedIndex();
    if (sel == 0) return;
    const QString code = ListFornitori->model().item(sel).Text;
    // Changing supplier would throw away the rows collected so far, so it is refused while the
    // list has some. Clicking the same supplier again is allowed and reads the order afresh; with
    // an empty list the supplier can be changed freely.
    if (code != CodFornitoreCarico && !CodFornitoreCarico.isEmpty() && !rows.empty()) {
        NewMsgBox(QStringLiteral("Attenzione! è in corso il carico con altro fornitore"), 0, QString());
        return;
    }
    guard(QStringLiteral("load"), [&] {
        rows.clear();
        CodFornitoreCarico = code;
        // The code has been stored just before, so a later click on another supplier is measured
        // against this one.
        appendRows(supplierOrderRows(code.toInt(), rowContext()));
        // The same rows as the order counted their packages, for the row frame one at a time.
        orderRows = supplierOrderRows(code.toInt(), rowContext(), true);
        showLoadRows(ListOrdine, orderRows, &orderRowCells);
        CaricaProdottiGenere(GenereCorrente);
    });
    CalcolaTotali();
}

void OrdiniCarico::ListOrdine_Click() { AbilitaFrameLotto(QStringLiteral("ListaOrdine")); }

void OrdiniCarico::AbilitaFrameLotto(const QString& source) {
    const QString proc = QStringLiteral("AbilitaFrameLotto");
    // The method acts for the order list alone; a call with another source does nothing.
    if (source != QLatin1String("ListaOrdine")) return;
    const int sel = ListOrdine->model().selectedIndex();
    if (sel == 0 || sel > static_cast<int>(orderRows.size())) return;
    // Both are copies: the order row is kept in enteredOrderRow until the frame is confirmed, and
    // must not depend on orderRows, which is refilled at the next supplier.
    const LoadRow order = orderRows[static_cast<size_t>(sel - 1)];
    const ListItem item = ListOrdine->model().item(sel);
    guard(proc, [&] {
        // Puts the confirmed number and date back into the header, which is then locked below so
        // that rows of one load cannot end up under different documents. PulisciCampi unlocks both
        // for the next header.
        TxtNumDocumento->setText(NumDocumentoMemorizzato);
        TxtNumLotto->setText(NumLottoMemorizzato);
        DataDocumento->setDate(DataDocumentoCarico);
    });
    // Column 4 holds the packages and column 6 the total quantity, read back as numbers from the
    // text in the list.
    const double packages = typedQuantity(item.SubItems(4));
    const double total = typedQuantity(item.SubItems(6));
    guard(proc, [&] {
        LblTotale->setText(Traduci(QStringLiteral("Totale")) + QStringLiteral(": ") + regionalNumberText(total) + QStringLiteral("  ") +
                           item.SubItems(7));
        TxtCodBar->setText(order.barcode);
        LblNomeProdotto->setText(order.description);
        FrSalvaOrdineCarico->setTitle(Traduci(QStringLiteral("Conferma Carico")));
        TxtNumDocumento->setEnabled(false);
        DataDocumento->setEnabled(false);
    });
    guard(proc, [&] {
        for (QWidget* w : std::initializer_list<QWidget*>{LblTipoImballo, LblDesTipo, LblTotale, LblTotColli, LblTotQtaKg, TxtContenuto})
            w->show();
        // Content can be typed only for the generic package kind. For another kind the box stays
        // locked, and Enter in the packages box passes over it.
        TxtContenuto->setEnabled(LblTipoImballo->text() == Traduci(QStringLiteral("Generico")));
    });
    guard(proc, [&] {
        TxtColli->setText(regionalNumberText(packages));
        // An order row without packages leaves the content empty.
        TxtContenuto->setText(packages != 0 ? regionalNumberText(total / packages) : QString());
        TxtColliOld->setText(TxtColli->text());
        TxtContenutoOld->setText(TxtContenuto->text());
        DataScadenza->setDate(platform::now().date());
    });
    // The order's agreed cost and rate, not the ones of the product entered before it.
    converting_ = true;
    guard(proc, [&] {
        TxtIva->setCurrentText(order.vatRate);
        TxtPrezzoAcquisto->setText(item.SubItems(9));
        if (const auto gross = grossFromNet(TxtPrezzoAcquisto->text(), TxtIva->currentText())) TxtCostoLordo->setText(amountText(*gross, true));
        TxtPrezzoAcquistoOLD->setText(TxtPrezzoAcquisto->text());
    });
    converting_ = false;
    // Index 16 is the order row's id, the last cell set by orderRowCells. A click on the supplier
    // places the order in the load list as well, so the frame opens only for an order row that is
    // no longer there, for instance after CmdRimuovi_Click; otherwise it could be received twice.
    const QString id = item.SubItems(16);
    for (const LoadRow& r : rows)
        if (QString::number(r.orderRowId) == id) {
            NewMsgBox(QStringLiteral("Prodotto già inserito nella lista di carico"), 0, QString());
            return;
        }
    // Confirmed, the frame adds the order's row: it keeps the order row and its state, so the save
    // marks that row received, and a row opened earlier is not written over.
    enteredOrderRow = order;
    // With 0 as the edited id the confirmation adds a row instead of replacing one.
    editedRowId = 0;
    TxtNumLista->setText(QStringLiteral("0"));
    FrSalvaOrdineCarico->show();
    FrSalvaOrdineCarico->raise();
    focus(stationSettings().UsoColli ? TxtColli : TxtContenuto);
}

void OrdiniCarico::ListaOrdini_Click() {
    const int sel = ListaOrdini->model().selectedIndex();
    if (sel == 0) return;
    // The products of the order go into rows, with the header's values from rowContext and ids
    // from nextRowId_. The list and the totals are brought up to date afterwards, since the call
    // works on the vector.
    guard(QStringLiteral("ListaOrdini_Click"), [&] { takeCustomerOrder(rows, ListaOrdini->model().item(sel), rowContext(), nextRowId_); });
    showRows();
    CalcolaTotali();
}

void OrdiniCarico::ListaBolle_Click() {
    const int sel = ListaBolle->model().selectedIndex();
    if (sel == 0) return;
    // Works as for a customer order, with a delivery note as the source. Rows already in the list
    // are passed along, so the note joins the load in progress.
    guard(QStringLiteral("ListaBolle_Click"), [&] { takeDeliveryNote(rows, ListaBolle->model().item(sel), rowContext(), nextRowId_); });
    showRows();
    CalcolaTotali();
}

// --- Saving -----------------------------------------------------------------------------------

void OrdiniCarico::CmdSalva_Click() {
    if (rows.empty()) {
        NewMsgBox(QStringLiteral("Lista vuota"), 0, QString());
        return;
    }
    // In this box, of type 1, the answer 2 means cancel, whereas the type 4 boxes elsewhere use 7
    // for a refusal.
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler proseguire?"), 1, kTitle) == QLatin1String("2")) return;
    showOver(CaricamentoInCorso);
    bool saved = false;
    if (transferOpen()) {
        // The lines are checked before the transfer is saved. A fault is shown after the notice
        // has been hidden, and the rows stay for correction.
        const QString fault = transferLineFault(rows);
        if (!fault.isEmpty()) {
            CaricamentoInCorso->hide();
            NewMsgBox(fault, 0, kTitle);
            return;
        }
        saved = salvamovinterno();
        CaricamentoInCorso->hide();
        if (!saved) return;  // the rows stay for another try
        NewMsgBox(QStringLiteral("Prodotti movimentati Correttamente!"), 0, QString());
    } else if (loadOpen()) {
        saved = salvacarico();
        CaricamentoInCorso->hide();
        if (!saved) return;  // the rows stay for another try
        NewMsgBox(QStringLiteral("Prodotti caricati Correttamente!"), 0, QString());
    }
    // Brings the window back to idle after saving: supplier orders and, if loaded, the history are
    // read again, the order rows and load rows are emptied, the headers hidden and both tags set
    // to OFF. Failed saves return earlier and do not get here.
    guard(QStringLiteral("cmdSalva_Click"), [&] {
        Pausa(2000);
        CaricaOrdiniFornitore(true);
        if (StoricoCaricato) CaricaStoricoCarico();
        cmdGenere_Click(0);
        orderRows.clear();
        showLoadRows(ListOrdine, orderRows, &orderRowCells);
        rows.clear();
        showRows();
        CalcolaTotali();
        AbilitaPulsantiCarico(true);
        FrBollaFattura->hide();
        FrMovInterni->hide();
        CmdCaricaOrdine->setProperty("Tag", kOff);
        CmdMovInterni->setProperty("Tag", kOff);
        // Undoes the lock set when the header was confirmed, so that another warehouse can be
        // browsed between sessions.
        CmbProdottiMag->setEnabled(true);
        setCaption(kTitle);
    });
    CaricamentoInCorso->hide();
}

bool OrdiniCarico::salvamovinterno() {
    TransferHeader h{TxtNumDocMov->text(), DTPDataDocMov->date(), CbMagazzino->currentText(), CmbDestinazione->currentText(),
                     CmbCausaleMov->currentText(), TxtNoteMov->text()};
    // The warehouses are saved by name through the header h; their ids are noted in the hidden
    // boxes alongside.
    TxtIdMagPartenza->setText(QString::number(CercaNomeMagazzino(h.departure)));
    TxtIdMagArrivo->setText(QString::number(CercaNomeMagazzino(h.destination)));
    // runSave carries out the save under this method's name and returns its outcome, of which only
    // the success flag matters to the caller.
    return runSave(kName, QStringLiteral("salvamovinterno"), [&] { return saveTransfer(h, rows); }).saved;
}

// Gathers the load header from the boxes and saves it with rows. The fields are read at this
// moment and not when the header was confirmed, so the boxes must still hold the document's data,
// hidden though the frame is.
bool OrdiniCarico::salvacarico() {
    LoadHeader h;
    h.kind = documentKind();
    h.number = TxtNumDocumento->text();
    h.date = DataDocumento->date();
    h.dueDate = DataScadenzaPagamento->date();
    h.supplierText = CboFornitore->currentText();
    h.reason = CmbCausaleCarico->currentText();
    h.note = TxtNote->text();
    h.imagePath = TxtNomeFile->text();
    // A load enters the central warehouse its rows are picked from (the confirmed header fixes it),
    // whatever an earlier transfer left in the departure box; the box serves only a site without one.
    const QString central = CercaIdMagazzino(0);
    h.warehouseName = central.isEmpty() ? CbMagazzino->currentText() : central;
    const SaveOutcome r = runSave(kName, QStringLiteral("salvacarico"), [&] { return saveLoad(h, rows); });
    if (!r.saved) return false;
    // The outcome carries the number the document was saved under, and the box is set to it, so it
    // agrees with the store even if that number differs from the one typed.
    TxtNumDocumento->setText(r.number);
    TxtIdMagPartenza->setText(QString::number(CercaNomeMagazzino(h.warehouseName)));
    return true;
}
