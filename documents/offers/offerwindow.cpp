/*
 * Builds and runs the quotation window, where products and saved quotations are picked at the top,
 * lines are worked in a quantity frame, and a working list below collects them for saving or
 * printing. A tap on a product or on a working line fills the frame through CaricaFrameQuantita,
 * and CmdConfermaQta_Click copies the frame back into the list. CalcolaTotaleOrdine must then run,
 * because the totals frame is plain text that printing reads again. Hidden boxes hold the state
 * between those steps: the open quotation's number, the customer's code, the warehouse and the
 * position of the line in the frame. Form_Load has to follow the constructor, since it fills the
 * lists and category keys that the handlers read.
 */
#include "documents/offers/offerwindow.h"
#include "core/forms/paintnow.h"

#include "cashdesk/entry/cashdeskitementry.h"
#include "core/data/databaseset.h"
#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/moneyratio.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/skinelements.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/frameposition.h"
#include "core/forms/mainservices.h"
#include "core/forms/overpanel.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/registerframe.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/captions.h"
#include "documents/offers/offerstore.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/departments.h"
#include "masterdata/itemcard.h"
#include "masterdata/products.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/printarray.h"
#include "warehouse/functionmenu.h"
#include "warehouse/supplierorders/supplierorderstore.h"
#include "warehouse/warehouses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

using platform::Currency;

namespace {

// This one name serves as the form's object name, as the key under which the quantity frame's
// position is read and written, as the window name in error traces and as the caller's name for
// the print preview. A changed value would no longer find a frame position stored under the old
// one.
const QString kWindow = QStringLiteral("FrmOfferte");

// The caption is decoded as UTF-8 because some captions carry accented letters, such as
// "Quantità:". The object name is read as Latin-1, so it has to stay plain ASCII. Positions are in
// twips and the height is fixed at 400.
QLabel* labelAt(QWidget* parent, const char* name, const char* text, int left, int top, int width) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(l, left, top, width, 400);
    return l;
}

// Unlike labelAt, this decodes the object name as UTF-8: "TxtQtà" is passed here, and read as
// Latin-1 its last letter would turn into two wrong characters.
QLineEdit* field(QWidget* parent, const char* name, int left, int top, int width) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromUtf8(name));
    setTwipsGeometry(b, left, top, width, 420);
    return b;
}

QString plain(Currency v) { return amountRegionalText(v); }

}  // namespace

FrmOfferte::FrmOfferte() {
    setObjectName(kWindow);
    setCaption(QStringLiteral("Gestione Offerte"));
    setClientTwips(this, 15240, 11100);
    createSkinArrays();

    // Tabs: the products of a category, the saved quotations.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    setTwipsGeometry(SSTab1, 120, 120, 9000, 6500);
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    SSTab1->addTab(tab0, QStringLiteral("Prodotti"));
    SSTab1->addTab(tab1, QStringLiteral("Offerte salvate"));
    Frame1 = new QGroupBox(QStringLiteral("Prodotti"), tab0);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    setTwipsGeometry(Frame1, 30, 30, 8880, 5940);
    labelAt(Frame1, "LblProdottiMagazzino", "Magazzini", 120, 330, 1200);
    CbMagazzino = namedCombo(Frame1, QStringLiteral("CbMagazzino"), false);
    setTwipsGeometry(CbMagazzino, 1380, 300, 3600, 440);
    // Hidden holder of the warehouse id that CaricaGeneri passes on when it decides which
    // departments to show. It starts at "0" and changes when the user picks a warehouse.
    TxtIdMagazzino = new QLineEdit(QStringLiteral("0"), Frame1);
    TxtIdMagazzino->setObjectName(QStringLiteral("TxtIdMagazzino"));
    TxtIdMagazzino->hide();
    CkPrezzoLordo = new QCheckBox(QStringLiteral("Tot. Lordo"), Frame1);
    CkPrezzoLordo->setObjectName(QStringLiteral("CkPrezzoLordo"));
    setTwipsGeometry(CkPrezzoLordo, 5400, 300, 2000, 440);
    // Gross prices are the starting mode. The mode decides whether a product's price is read as
    // gross or net, and which of the two amount boxes in the quantity frame can be typed in.
    CkPrezzoLordo->setChecked(true);
    // The category column (back above it, forward below), the product list to its right, the
    // list's quick search under both.
    ListProdotti = registerList(Frame1, "ListProdotti", 1920, 840, 6840, 3840);
    defineOfferProductColumns(ListProdotti->model());
    search[0] = std::make_unique<QuickSearchPanel>(Frame1, 0, ListProdotti->model(), 120, 4800);
    cmdIndietro = registerKey(Frame1, "cmdIndietro", "Indietro", 120, 840, 1695, 480);
    for (int i = 0; i < 6; ++i) {
        // The keys stack without gaps between the two paging keys: the first starts at 1320, the
        // sixth at 1320 + 5 * 480 = 3720 and ends at 4200, exactly where cmdAvanti begins. A
        // seventh key or another height means moving cmdAvanti too.
        cmdGenere[static_cast<size_t>(i)] = registerKey(Frame1, "cmdGenere", "Genere", 120, 1320 + i * 480, 1695, 480);
        makeTouchKey(cmdGenere[static_cast<size_t>(i)]);  // long department names wrap and shrink
        // The index is captured by value, because the loop variable is gone by the time a key is
        // clicked.
        connect(cmdGenere[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdGenere_Click(i); });
    }
    cmdAvanti = registerKey(Frame1, "cmdAvanti", "Avanti", 120, 4200, 1695, 480);
    Frame2 = new QGroupBox(QStringLiteral("Offerte salvate"), tab1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    setTwipsGeometry(Frame2, 30, 30, 8880, 5940);
    ListOfferteSalvate = registerList(Frame2, "ListOfferteSalvate", 120, 1320, 8640, 4500);
    defineSavedOfferColumns(ListOfferteSalvate->model());
    search[1] = std::make_unique<QuickSearchPanel>(Frame2, 1, ListOfferteSalvate->model(), 120, 300);

    // The header of the quotation.
    FrNuovaOfferta = new QGroupBox(QStringLiteral("Nuova offerta"), this);
    FrNuovaOfferta->setObjectName(QStringLiteral("FrNuovaOfferta"));
    setTwipsGeometry(FrNuovaOfferta, 9240, 120, 5880, 2900);
    labelAt(FrNuovaOfferta, "LblCliente", "Selezione del Cliente", 120, 300, 4000);
    CmbClienti = namedCombo(FrNuovaOfferta, QStringLiteral("CmbClienti"), true);
    setTwipsGeometry(CmbClienti, 120, 720, 4700, 440);
    CmdClienti = registerKey(FrNuovaOfferta, "CmdClienti", "...", 4920, 690, 840, 500);
    labelAt(FrNuovaOfferta, "LblData", "Data offerta", 120, 1320, 1500);
    MaskDataOfferta = namedDatePicker(FrNuovaOfferta, QStringLiteral("MaskDataOfferta"));
    setTwipsGeometry(MaskDataOfferta, 1700, 1300, 2200, 440);
    labelAt(FrNuovaOfferta, "LblOggetto", "Oggetto", 120, 1920, 1500);
    TxtOggetto = field(FrNuovaOfferta, "TxtOggetto", 1700, 1900, 4060);
    // Number of the quotation being worked, "0" for one not saved yet. CmdSalvaOfferta_Click falls
    // back on it when no line carries a number, so it must return to "0" before a new quotation
    // begins, which PulisciCampi does.
    TxtIdOfferta = new QLineEdit(QStringLiteral("0"), FrNuovaOfferta);
    TxtIdOfferta->setObjectName(QStringLiteral("TxtIdOfferta"));
    TxtIdOfferta->hide();
    TxtIdCliente = new QLineEdit(QStringLiteral("0"), FrNuovaOfferta);
    TxtIdCliente->setObjectName(QStringLiteral("TxtIdCliente"));
    TxtIdCliente->hide();
    // The agent choice the header carries stays hidden: a quotation keeps no agent.
    CmbAgenti = namedCombo(FrNuovaOfferta, QStringLiteral("CmbAgenti"), false);
    CmbAgenti->hide();
    CmdAgenti = registerKey(FrNuovaOfferta, "CmdAgenti", "...", 4920, 2400, 840, 400);
    CmdAgenti->hide();

    // The totals.
    FrTotali = new QGroupBox(QStringLiteral("Totali Offerta"), this);
    FrTotali->setObjectName(QStringLiteral("FrTotali"));
    setTwipsGeometry(FrTotali, 9240, 3120, 5880, 3500);
    const auto figure = [this](const char* name, int top) {
        QLabel* l = figureLabel(FrTotali, QString::fromLatin1(name), 2300, top, 3400, 400);
        return l;
    };
    const char* captions[] = {"Imponibile:", "IVA", "Totale Euro"};
    // Captions and figures are placed separately and share the tops 360, 820 and 1280, a step of
    // 460. A change to one side has to be made on the other as well.
    for (int k = 0; k < 3; ++k) Label8[static_cast<size_t>(k)] = labelAt(FrTotali, "Label8", captions[k], 120, 360 + k * 460, 2100);
    LblImponibile = figure("LblImponibile", 360);
    LblIva = figure("LblIva", 820);
    LblTotOrdine = figure("LblTotOrdine", 1280);
    lblSconto = labelAt(FrTotali, "lblSconto", "", 120, 1800, 5600);
    LblTotalePz = labelAt(FrTotali, "LblTotalePz", "", 120, 2220, 5600);
    LblTotaleKg = labelAt(FrTotali, "LblTotaleKg", "", 120, 2640, 5600);
    LblTotaleLt = labelAt(FrTotali, "LblTotaleLt", "", 120, 3060, 5600);

    labelAt(this, "LblProdottiOrdine", "Lista dei prodotti da Inserire in Offerta", 120, 6720, 8000);
    ListaOfferta = registerList(this, "ListaOfferta", 120, 7140, 15000, 2880);
    defineOfferLineColumns(ListaOfferta->model());

    const int keys = 10140, step = 1780;
    CmdStampa = registerKey(this, "CmdStampa", "Stampa", 120, keys);
    CmdSalvaOfferta = registerKey(this, "CmdSalvaOfferta", "Salva ", 120 + step, keys);
    CmdElimina = registerKey(this, "CmdElimina", "Elimina", 120 + 2 * step, keys);
    CmdPulisciLista = registerKey(this, "CmdPulisciLista", "Pulisci", 120 + 3 * step, keys);
    CmdTabelle = registerKey(this, "CmdTabelle", "Richiami", 120 + 4 * step, keys);
    CmdEsci = registerKey(this, "CmdEsci", "&Esci", 120 + 5 * step, keys);
    CmdNuovaOfferta = registerKey(this, "CmdNuovaOfferta", "Nuova offerta", 120 + 6 * step, keys, 2100);
    ImgHelp = registerKey(this, "ImgHelp", "?", 14340, keys, 780);

    // The quantity frame, shown over the lists while a line is worked.
    FrProdotto = new QGroupBox(QStringLiteral("Inserimento dei quantitativi"), this);
    FrProdotto->setObjectName(QStringLiteral("FrProdotto"));
    setTwipsGeometry(FrProdotto, 120, 240, 9000, 6300);
    ImgFrame = new SkinImage(FrProdotto);
    ImgFrame->setObjectName(QStringLiteral("ImgFrame"));
    ImgFrame->setAttribute(Qt::WA_TransparentForMouseEvents);  // the frame is dragged through it
    ImgFrame->hide();
    LblDescrizione = labelAt(FrProdotto, "LblDescrizione", "", 240, 330, 8500);
    LblClienteAgente = labelAt(FrProdotto, "LblClienteAgente", "", 240, 4320, 6000);
    const char* labels[] = {"Quantità:", "Sconto", "Imponibile:", "Iva:", "Lordo:", "Note:", "Totale"};
    const int tops[] = {840, 1380, 1920, 2460, 3000, 3540, 3000};
    const int lefts[] = {240, 240, 240, 240, 240, 240, 5400};
    for (int k = 0; k < 7; ++k) {
        lblFrProd[static_cast<size_t>(k)] = labelAt(FrProdotto, "lblFrProd", labels[k], lefts[k], tops[k], 1700);
        lblFrProd[static_cast<size_t>(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    TxtQta = field(FrProdotto, "TxtQtà", 2000, 840, 1800);
    TxtSconto = field(FrProdotto, "TxtSconto", 2000, 1380, 1800);
    OptSconto[0] = new QRadioButton(QStringLiteral("%"), FrProdotto);
    OptSconto[1] = new QRadioButton(QStringLiteral("€"), FrProdotto);
    for (int k = 0; k < 2; ++k) {
        OptSconto[static_cast<size_t>(k)]->setObjectName(QStringLiteral("OptSconto"));
        setTwipsGeometry(OptSconto[static_cast<size_t>(k)], 3960 + k * 900, 1380, 840, 420);
    }
    OptSconto[1]->setChecked(true);
    // A line's discount is stored as an amount, and the frame works it so: no percentage offered.
    OptSconto[0]->hide();
    TxtImponibile = field(FrProdotto, "TxtImponibile", 2000, 1920, 1800);
    TxtIva = field(FrProdotto, "TxtIva", 2000, 2460, 1800);
    TxtIvaPerc = field(FrProdotto, "TxtIvaPerc", 3960, 2460, 900);
    TxtTotale = field(FrProdotto, "TxtTotale", 2000, 3000, 1800);
    TxtNoteProdotto = field(FrProdotto, "TxtNoteProdotto", 2000, 3540, 6700);
    TxtTotaleFinale = field(FrProdotto, "TxtTotaleFinale", 7160, 3000, 1600);
    TxtTotaleFinale->setReadOnly(true);
    // These four boxes are never shown. They carry what the frame does not display, from the
    // moment a row is opened until it is confirmed: the barcode, the unit, the Matricola cell and
    // the line's position in the working list. Position "0" means the line is not in the list yet;
    // otherwise it counts from 1.
    TxtCB = new QLineEdit(FrProdotto);
    TxtUM = new QLineEdit(FrProdotto);
    TxtMatricola = new QLineEdit(FrProdotto);
    TxtIdListaOfferta = new QLineEdit(QStringLiteral("0"), FrProdotto);
    const char* hidden[] = {"TxtCB", "TxtUM", "TxtMatricola", "TxtIdListaOfferta"};
    QLineEdit* hiddenBoxes[] = {TxtCB, TxtUM, TxtMatricola, TxtIdListaOfferta};
    for (int k = 0; k < 4; ++k) {
        hiddenBoxes[k]->setObjectName(QString::fromLatin1(hidden[k]));
        hiddenBoxes[k]->hide();
    }
    CmdConfermaQta = registerKey(FrProdotto, "CmdConfermaQta", "Conferma", 6900, 5100, 1800);
    cmdAnnulla = registerKey(FrProdotto, "cmdAnnulla", "Annulla", 4980, 5100, 1800);
    CmdEliMovimento = registerKey(FrProdotto, "CmdEliMovimento", "Elimina", 3060, 5100, 1800);
    FrProdotto->hide();
    // From here on, showing the frame hides the tabs and hiding it brings them back, through
    // eventFilter. Code that opens or closes the frame therefore needs only show() or hide().
    FrProdotto->installEventFilter(this);
    for (QLineEdit* b : {TxtQta, TxtImponibile, TxtTotale, TxtSconto, TxtNoteProdotto}) b->installEventFilter(this);
    // A touch station has no keyboard: the row's quantity, amounts and discount on the keypad.
    for (QLineEdit* b : {TxtQta, TxtImponibile, TxtTotale, TxtSconto}) setFieldKeyboardMode(b, 8);
    // Matches the gross mode set above, in which the net amount is worked out and the total is
    // typed. It is set by hand because the handlers that switch the boxes are connected further
    // down and react to later changes only.
    TxtImponibile->setEnabled(false);
    TxtIva->setEnabled(false);
    // The VAT rate on the keypad too, the line's note and the quotation's subject on the keyboard.
    setFieldKeyboardMode(TxtIvaPerc, 8);
    for (QLineEdit* text : {TxtNoteProdotto, TxtOggetto}) setFieldKeyboardMode(text, 3);

    CaricamentoInCorso = new QGroupBox(QStringLiteral("Caricamento"), this);
    CaricamentoInCorso->setObjectName(QStringLiteral("CaricamentoInCorso"));
    setTwipsGeometry(CaricamentoInCorso, 5400, 3840, 4200, 1500);
    labelAt(CaricamentoInCorso, "LblAttendere", "Attendere!", 240, 360, 3700);
    labelAt(CaricamentoInCorso, "LblCaricamento", "Caricamento in corso...", 240, 840, 3700);
    CaricamentoInCorso->hide();

    frame = std::make_unique<RegisterFrame>(
        this, QStringLiteral("Lista delle Funzioni Richiamabili"), QStringLiteral("Funzione"), false,  // names as written
        std::vector<RegisterRow>{{QStringLiteral("Lista dei Clienti"), QStringLiteral("ListaClienti"), RegisterFrame::showModal(QStringLiteral("frmClienti"))},
                                 {QStringLiteral("Lista dei Agenti"), QStringLiteral("ListaAgenti"), RegisterFrame::showModal(QStringLiteral("GestioneAgenti"))},
                                 {QStringLiteral("Nuovo Prodotto"), QStringLiteral("ListaProdotti"), [this] {
                                      // After the product form returns, the list is reloaded with
                                      // the category on the first key, not with the one last
                                      // tapped, so a new product shows up at once only if it
                                      // belongs to that first category.
                                      InsModProdotti(QString(), QStringLiteral("ModuloGenerico"));
                                      CaricaProdottiGenere(cmdGenere[0]->text());
                                  }}});
    frame->place(120, 7140, 7500, 2940);  // its functions' column whole, without a sideways bar
    frame->covered = {ListaOfferta};

    // The smaller arrangement has to be in place before fitFormToScreen, which works on the
    // geometry it finds.
    layout800_ = !station().layout1024;
    if (layout800_) layOut800x600();
    fitFormToScreen(*this);

    connect(CbMagazzino, qOverload<int>(&QComboBox::activated), this, [this](int) { CbMagazzino_Click(); });
    connect(CmbClienti, qOverload<int>(&QComboBox::activated), this, [this](int) { CmbClienti_Click(); });
    connect(CmdClienti, &QPushButton::clicked, this, [this] { CmdClienti_Click(); });
    connect(cmdAvanti, &QPushButton::clicked, this, [this] { CmdAvanti_Click(); });
    connect(cmdIndietro, &QPushButton::clicked, this, [this] { CmdIndietro_Click(); });
    connect(ListProdotti, &ListView::ItemClick, this, [this](int) { ListProdotti_Click(); });
    connect(ListaOfferta, &ListView::ItemClick, this, [this](int) { ListaOfferta_Click(); });
    connect(ListOfferteSalvate, &ListView::ItemClick, this, [this](int) { ListOfferteSalvate_Click(); });
    // textChanged also fires when code sets the text, unlike textEdited. That is how loading a
    // line into the frame runs the same calculations as typing, and why each of the two handlers
    // must leave early in the other's price mode: otherwise they would keep answering each other.
    connect(TxtImponibile, &QLineEdit::textChanged, this, [this] { TxtImponibile_Change(); });
    connect(TxtTotale, &QLineEdit::textChanged, this, [this] { TxtTotale_Change(); });
    connect(CkPrezzoLordo, &QCheckBox::clicked, this, [this] { CkPrezzoLordo_Click(); });
    connect(CmdConfermaQta, &QPushButton::clicked, this, [this] { CmdConfermaQta_Click(); });
    // Cancelling only hides the frame. Nothing has to be undone, because the boxes reach the
    // working list in CmdConfermaQta_Click alone.
    connect(cmdAnnulla, &QPushButton::clicked, FrProdotto, &QWidget::hide);
    connect(CmdEliMovimento, &QPushButton::clicked, this, [this] { CmdEliMovimento_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdSalvaOfferta, &QPushButton::clicked, this, [this] { CmdSalvaOfferta_Click(); });
    connect(CmdPulisciLista, &QPushButton::clicked, this, [this] { CmdPulisciLista_Click(); });
    connect(CmdNuovaOfferta, &QPushButton::clicked, this, [this] { CmdNuovaOfferta_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] {
        frame->toggle();
        frame->stationColours();
    });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { ApriManualeForm(this, 0); });
    // Panel 0 belongs to the product list and panel 1 to the saved quotations;
    // CmdStampaLista_Click tells the two lists apart by the same index.
    for (int i = 0; i < 2; ++i) {
        connect(search[i]->CmdStampaLista, &QPushButton::clicked, this, [this, i] { CmdStampaLista_Click(i); });
        connect(search[i]->CmbCampiRicerca, qOverload<int>(&QComboBox::activated), this, [this, i](int pos) {
            guard(QStringLiteral("CmbCampiRicerca_Click"), [&] {
                if (i == 0) {
                    chooseSearchColumn(ListProdotti->model(), search[0]->TextCerca, pos);
                    return;
                }
                // The saved-offers panel never widens a column.
                search[1]->TextCerca->clear();
                // The search text is held twice, in the box and in the list's model. Both are
                // emptied, so that a text typed for the former column is not applied to the newly
                // chosen one.
                ListOfferteSalvate->model().search.TestoCerca.clear();
                if (search[1]->TextCerca->isVisible() && search[1]->TextCerca->isEnabled()) search[1]->TextCerca->setFocus();
            });
        });
    }
}

// Defined here rather than left implicit because the unique_ptr members need the complete types of
// the search panels and the function frame when they are destroyed.
FrmOfferte::~FrmOfferte() = default;

// Prepares the window once it is built, with separate guards so that errors are handled step by
// step. The order at the end matters: the warehouse box is filled before any products are loaded,
// since the load reads its text, and CaricaGeneri comes before cmdGenere_Click(0), which takes its
// department from the caption of the first key. PulisciCampi comes last and leaves a blank
// quotation with its keys drawn to match.
void FrmOfferte::Form_Load() {
    const QString proc = QStringLiteral("Load");
    guard(proc, [&] {
        for (int i = 0; i < 2; ++i) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
    });
    guard(proc, [&] { LeggiFrame(kWindow, FrProdotto); });
    guard(proc, [&] {
        // Where it was dragged on a larger screen, or off the window: brought back whole inside it.
        const QRect frameRect = FrProdotto->geometry();
        // Limits the stored position to the window. With a window 1000 pixels wide and a frame of
        // 600, a stored x of 700 becomes 400. The inner max keeps the upper bound at 0 when the
        // frame is wider than the window, because std::clamp requires its lower bound not to
        // exceed the upper one.
        const int left = std::clamp(frameRect.x(), 0, std::max(0, width() - frameRect.width()));
        const int top = std::clamp(frameRect.y(), 0, std::max(0, height() - frameRect.height()));
        if (left != frameRect.x()) setTwipsLeft(FrProdotto, pixelsToTwips(left));
        if (top != frameRect.y()) setTwipsTop(FrProdotto, pixelsToTwips(top));
    });
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard(proc, [&] {
        DisegnaTasto(CmdTabelle, 5, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdEsci, 6, QStringLiteral("Grigio"), 1, this, 0);
    });
    guard(proc, [&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(this, static_cast<WinColor>(s.Sfondo1));
        setBackColor(ListaOfferta, static_cast<WinColor>(s.ListBackColor1));
        setForeColor(ListaOfferta, static_cast<WinColor>(s.ListForeColor1));
        for (ListView* v : {ListProdotti, ListOfferteSalvate}) {
            setBackColor(v, static_cast<WinColor>(s.ListBackColor2));
            setForeColor(v, static_cast<WinColor>(s.ListForeColor2));
        }
        for (QWidget* c : std::initializer_list<QWidget*>{FrTotali, OptSconto[0], OptSconto[1]}) {
            setBackColor(c, static_cast<WinColor>(s.Sfondo2));
            setForeColor(c, static_cast<WinColor>(s.ListTitleColor2));
        }
        for (QLabel* l : Label8) setForeColor(l, static_cast<WinColor>(s.ListTitleColor2));
        for (QLabel* l : {LblImponibile, LblIva, LblTotOrdine, lblSconto, LblTotalePz, LblTotaleKg, LblTotaleLt, LblClienteAgente, LblDescrizione})
            setForeColor(l, static_cast<WinColor>(s.ListTitleColor2));
        for (QLabel* l : lblFrProd) setForeColor(l, static_cast<WinColor>(s.ListTitleColor2));
    });
    guard(proc, [&] { CaricaSfondoFrame(FrProdotto, ImgFrame); });
    CmbClienti->setEditText(QString());
    guard(proc, [&] {
        // The section names under which column widths are kept. CmdEsci_Click writes them under
        // the same three names, so a rename has to be made in both places or the stored widths are
        // no longer found.
        const std::pair<ListView*, const char*> lists[] = {{ListProdotti, "ListProdOfferte"}, {ListaOfferta, "ListaOfferte"},
                                                           {ListOfferteSalvate, "ListOfferteSalvate"}};
        for (const auto& [v, section] : lists) {
            QString s = QString::fromLatin1(section);
            ListModel& m = v->model();
            LeggiLarghezzaCampiLista(m, static_cast<qint16>(m.columnCount()), s, m);
        }
    });
    guard(proc, [&] {
        search[0]->setUp(2, 11, false, true);
        search[1]->setUp(3, 10, false, true);
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    CaricaClienti();
    CaricaOfferte();
    CalcolaTotaleOrdine();
    guard(proc, [&] {
        ListModel names;
        CaricaMagazzini(names, false);
        CbMagazzino->clear();
        for (const ListItem& i : names.items()) CbMagazzino->addItem(i.Text);
        // The model counts its selected row from 1 and the combo box from 0. With nothing selected
        // the result is -1, which leaves the box without a choice. Setting the index in code does
        // not emit activated, so CbMagazzino_Click does not run and TxtIdMagazzino keeps its "0".
        CbMagazzino->setCurrentIndex(names.selectedIndex() - 1);
    });
    page = 1;
    CaricaGeneri(page);
    cmdGenere_Click(0);
    PulisciCampi();
}

void FrmOfferte::Form_Activate() { CheckDimensioniForm(this); }

// Redraws the four keys that act on the current quotation in one go, with the mode handed on to
// DisegnaTasto. A blank window uses mode 2 and an opened quotation mode 1. CmdNuovaOfferta_Click
// starts from mode 2 and then puts the save and clear keys in mode 1.
void FrmOfferte::drawRecordKeys(int mode) {
    DisegnaTasto(CmdStampa, 1, QStringLiteral("Blu"), mode, this, 0);
    DisegnaTasto(CmdSalvaOfferta, 2, QStringLiteral("Verde"), mode, this, 0);
    DisegnaTasto(CmdElimina, 3, QStringLiteral("Blu"), mode, this, 0);
    DisegnaTasto(CmdPulisciLista, 4, QStringLiteral("Blu"), mode, this, 0);
}

// Returns the window to a blank quotation. Resetting TxtIdOfferta is the vital part: if the number
// stayed, the next save would update the quotation opened before instead of creating a new one.
// CmdPulisciLista_Click, by contrast, empties the lines and keeps the number.
void FrmOfferte::PulisciCampi() {
    guard(QStringLiteral("PulisciCampi"), [&] {
        ListaOfferta->model().clear();
        MaskDataOfferta->setDate(platform::now().date());
        TxtIdOfferta->setText(QStringLiteral("0"));
        TxtIdCliente->setText(QStringLiteral("0"));
        CmbClienti->setEditText(QString());
        TxtOggetto->clear();
        CalcolaTotaleOrdine();  // the totals of the emptied list, not the last quotation's
        drawRecordKeys(2);
        DisegnaTasto(CmdNuovaOfferta, 7, QStringLiteral("Blu"), 1, this, 0);
    });
}

void FrmOfferte::CaricaClienti() {
    guard(QStringLiteral("CaricaClienti"), [&] {
        // The list opens with an empty entry, so the customer can be cleared by choosing it.
        // Customers without a company name are left out by the query.
        QStringList names{QString()};
        QSqlQuery q = DbPuntoCassa.query(QStringLiteral("SELECT Ragione_Sociale FROM Clienti WHERE Ragione_Sociale IS NOT NULL "
                                                        "ORDER BY Ragione_Sociale"));
        while (q.next()) names << shownCustomerName(q.value(0).toString());  // the walk-in's in the station's word
        setComboEntries(CmbClienti, names);  // in one go: a site's 50,000 customers
        CmbClienti->setEditText(QString());
    });
}

// Fills the category keys with page p, counted from 1. k numbers the departments to be shown and j
// the keys already used: page 2 takes the departments with k from 6 to 11. categoryCount ends as
// the number over all pages, which CmdAvanti_Click needs to know whether another page exists.
void FrmOfferte::CaricaGeneri(int p) {
    guard(QStringLiteral("CaricaGeneri"), [&] {
        // Every key is hidden first and only the filled ones are shown again. A key left hidden
        // tells CmdAvanti_Click that the page is not full.
        for (QPushButton* b : cmdGenere) {
            b->hide();
            QFont f = b->font();
            f.setPointSize(10);
            f.setBold(true);
            b->setFont(f);
        }
        CheckRepartiToDisplay(TxtIdMagazzino->text());
        int k = 0, j = 0;
        categoryCount = 0;
        const QString icons = station().programFolder + QStringLiteral("\\Icone\\");
        for (const RecordRepartoRam& r : RepartiRam()) {
            if (!r.DaVisualizzare) continue;
            if (k >= (p - 1) * 6 && k <= (p - 1) * 6 + 5 && !r.Descrizione.contains(QStringLiteral("Reparto")) && j < 6) {
                QPushButton* b = cmdGenere[static_cast<size_t>(j)];
                b->setText(r.Descrizione);
                const QString file = platform::localPath(icons + r.Icon);
                // A department without an icon name, or whose file does not exist, gets an empty
                // icon. Without that, the key would keep the icon of the department it showed on
                // the page before.
                b->setIcon(!r.Icon.isEmpty() && QFileInfo::exists(file) ? QIcon(file) : QIcon());
                b->show();
                ++j;
            }
            ++k;
            ++categoryCount;
        }
    });
}

void FrmOfferte::cmdGenere_Click(int index) {
    guard(QStringLiteral("cmdGenere_Click"), [&] { CaricaProdottiGenere(cmdGenere[static_cast<size_t>(index)]->text()); });
}

// Loads the products of the department named by the caption, within the warehouse chosen in the
// box. The list is emptied before the guarded load, so a failed load leaves it empty instead of
// showing the former category under a new choice.
void FrmOfferte::CaricaProdottiGenere(const QString& caption) {
    ListModel& list = ListProdotti->model();
    list.clear();
    list.search.ListaSalvata = false;
    guard(QStringLiteral("cmdGenere_Click"), [&] { loadOfferProducts(CercaNomeMagazzino(CbMagazzino->currentText()), caption, list); });
}

void FrmOfferte::CbMagazzino_Click() {
    // The id is found again from the displayed name, because the box holds only names. The
    // products are then loaded for the category on the first key, whichever one was in use before.
    TxtIdMagazzino->setText(QString::number(CercaNomeMagazzino(CbMagazzino->currentText())));
    cmdGenere_Click(0);
}

// Runs only when an entry is picked from the list; typing a name does not pass here. For that
// reason saving looks the customer up by the text itself and does not rely on this code.
void FrmOfferte::CmbClienti_Click() { TxtIdCliente->setText(QString::number(CercaNomeCliente(CmbClienti->currentText()))); }

void FrmOfferte::CmdClienti_Click() {
    // The register may have added or renamed customers, so the names are read again afterwards.
    // That reload also empties the customer box, and the name has to be chosen again.
    customerRegister().browse(true, CmbClienti->currentText());
    CaricaClienti();
}

void FrmOfferte::CmdNuovaOfferta_Click() {
    // The reset must come first: it draws the record keys in mode 2, and the lines below then
    // change the save and clear keys to mode 1. In the other order the reset would undo them.
    PulisciCampi();
    guard(QStringLiteral("CmdNuovaOfferta"), [&] {
        DisegnaTasto(CmdSalvaOfferta, 2, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdPulisciLista, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdNuovaOfferta, 7, QStringLiteral("Blu"), 2, this, 0);
        showFlashNotice(QStringLiteral("Nuova offerta"));
    });
}

void FrmOfferte::CmdAvanti_Click() {
    // A hidden key means this page is not full, so no further page follows. isHidden looks at the
    // key's own state and stays correct while the tab holding it is not on display.
    for (QPushButton* b : cmdGenere)
        if (b->isHidden()) return;
    // The division is done in floating point on purpose. With 13 categories on page 2, 13 / 6.0 is
    // about 2.17, more than 2, so page 3 opens. With 12 it is exactly 2 and the page stays.
    if (categoryCount / 6.0 > page) ++page;
    CaricaGeneri(page);
}

void FrmOfferte::CmdIndietro_Click() {
    if (page > 1) --page;
    CaricaGeneri(page);
}

// ---- lines and totals ------------------------------------------------------------------------

void FrmOfferte::ListProdotti_Click() {
    // Rows count from 1, and 0 means that nothing is selected. Setting the hidden position to "0"
    // makes the confirm key add a new line, and the delete key is hidden because there is no line
    // yet to remove.
    const int position = ListProdotti->model().selectedIndex();
    if (position == 0) return;
    guard(QStringLiteral("ListProdotti_DblClick"), [&] {
        CmdEliMovimento->hide();
        TxtIdListaOfferta->setText(QStringLiteral("0"));
        CaricaFrameQuantita(position, true);
        TxtQta->setFocus();
    });
}

// Opens the quantity frame on a row of the product list or of the working list. The two lists keep
// the barcode in different cells, 5 and 1, and the barcode leads to the product and its VAT rate.
// The rate box is filled before any amount, because the amount boxes calculate from it as soon as
// their text changes.
void FrmOfferte::CaricaFrameQuantita(int position, bool fromProducts) {
    const QString proc = QStringLiteral("CaricaFrameQuantità");
    FrProdotto->show();
    FrProdotto->raise();
    const ListItem row = fromProducts ? ListProdotti->model().item(position) : ListaOfferta->model().item(position);
    const QString barcode = fromProducts ? row.SubItems(5) : row.SubItems(1);
    const int index = cercacampoprodotti(barcode, 0);
    RecordProdottoRam product;
    guard(proc, [&] { product = ProdottiRam()[index]; });
    // Index 0 stands for a barcode that was not found. An empty product record then replaces
    // whatever was read, so no other product's name or rate gets into the frame.
    if (index == 0) product = RecordProdottoRam();
    const QString rate = regionalNumberText(product.AliquotaIva);
    TxtIvaPerc->setText(rate);
    lblFrProd[3]->setText(Traduci(QStringLiteral("Iva")) + QLatin1Char(' ') + rate + QLatin1Char('%'));
    if (fromProducts) {
        FrProdotto->setTitle(Traduci(QStringLiteral("Inserimento Prodotto nell'Offerta")));
        LblDescrizione->setText(product.Descrizione);
        const Currency price = offerAmount(row.Text);
        // A price of 12.20 at 22 percent gives, in gross mode, net 10.00, VAT 2.20 and gross
        // 12.20. In net mode the same price is the net amount, so VAT is 2.68 and gross 14.88.
        const LineAmounts a = lineAmounts(price, 1, product.AliquotaIva, CkPrezzoLordo->isChecked());
        TxtQta->setText(QStringLiteral("1"));
        TxtImponibile->setText(plain(a.net));
        TxtIva->setText(plain(a.vat));
        TxtTotale->setText(plain(a.gross));
        TxtSconto->setText(QStringLiteral("0"));
        TxtNoteProdotto->clear();
        TxtCB->setText(barcode);
        TxtUM->setText(row.SubItems(3));
        TxtMatricola->clear();
        // Written last and directly. The amount boxes above may already have run
        // MostraTotaleFinale while the discount box still held the previous line's figure; a new
        // line starts with discount 0, so its final total is the gross amount.
        TxtTotaleFinale->setText(amountText(a.gross, true));
    } else {
        FrProdotto->setTitle(Traduci(QStringLiteral("Modifica Prodotto nell'Offerta")));
        LblDescrizione->setText(row.SubItems(3));
        // The line's own amounts, as it holds them; each box that changes runs its rule.
        TxtQta->setText(row.SubItems(2));
        // The discount goes in before the amounts, since a change of amount recalculates the final
        // total with the discount then in the box.
        TxtSconto->setText(row.SubItems(4));
        TxtImponibile->setText(row.SubItems(5));
        TxtIva->setText(row.SubItems(6));
        // In gross mode a change here works out net and VAT again from the total. In net mode the
        // change of the net amount two lines up has already done the calculating, and the line's
        // own VAT and total are written over its results.
        TxtTotale->setText(row.SubItems(7));
        TxtNoteProdotto->setText(row.SubItems(8));
        TxtCB->setText(row.SubItems(1));
        TxtUM->setText(row.SubItems(9));
        TxtMatricola->setText(row.SubItems(11));
    }
    TxtQta->setFocus();
}

// Works out VAT and total from a typed net amount, in net mode only. In gross mode it just sets
// which box can be typed in and returns, which also stops the chain when TxtTotale_Change writes
// the net amount.
void FrmOfferte::TxtImponibile_Change() {
    guard(QStringLiteral("TxtImponibile_Change"), [&] {
        if (CkPrezzoLordo->isChecked()) {
            TxtImponibile->setEnabled(false);
            TxtTotale->setEnabled(true);
            return;
        }
        // Text that is not a number yet, such as a box emptied for retyping, leaves the other
        // amounts as they were until a full number stands there.
        if (!isRegionalNumber(TxtImponibile->text())) return;
        const LineAmounts a = lineAmounts(amountFromText(TxtImponibile->text()), 1, offerRate(TxtIvaPerc->text()), false);
        TxtTotale->setText(amountText(a.gross, true));
        TxtIva->setText(amountText(a.vat, true));
        MostraTotaleFinale();
    });
}

// The counterpart of TxtImponibile_Change for gross mode: a total of 24.40 at 22 percent gives net
// 20.00 and VAT 4.40. The quantity passed is 1 because the box already holds the amount of the
// whole line.
void FrmOfferte::TxtTotale_Change() {
    guard(QStringLiteral("TxtTotale_Change"), [&] {
        if (!CkPrezzoLordo->isChecked()) {
            TxtImponibile->setEnabled(true);
            TxtTotale->setEnabled(false);
            return;
        }
        if (!isRegionalNumber(TxtTotale->text())) return;
        const LineAmounts a = lineAmounts(amountFromText(TxtTotale->text()), 1, offerRate(TxtIvaPerc->text()), true);
        TxtImponibile->setText(amountText(a.net, true));
        TxtIva->setText(amountText(a.vat, true));
        MostraTotaleFinale();
    });
}

// The line's total after its discount: its gross with gross prices, its net with net prices, as
// the box holds it (the quantity takes no part: a line's amounts are the whole line's).
void FrmOfferte::MostraTotaleFinale() {
    const bool gross = CkPrezzoLordo->isChecked();
    if (!isRegionalNumber((gross ? TxtTotale : TxtImponibile)->text())) return;
    // With a gross of 12.20, a net of 10.00 and a discount of 2.00, gross mode shows 10.20 and net
    // mode 8.00. A discount that is not a number counts as 0, while an amount that is not a number
    // leaves the former total standing.
    TxtTotaleFinale->setText(amountText(offerAmount((gross ? TxtTotale : TxtImponibile)->text()) - offerAmount(TxtSconto->text()), true));
}

// Switches which box can be typed in without touching the amounts already there. The new mode
// takes effect on them at the next change of text.
void FrmOfferte::CkPrezzoLordo_Click() {
    const bool gross = CkPrezzoLordo->isChecked();
    TxtImponibile->setEnabled(!gross);
    TxtTotale->setEnabled(gross);
}

// Writes the frame into the working list, as a new row when the hidden position is 0 and into the
// existing row otherwise. The row text and cell 10 are not written for an existing row, so a line
// reloaded from a saved quotation keeps the values it came with.
void FrmOfferte::CmdConfermaQta_Click() {
    const QString proc = QStringLiteral("CmdConfermaQta_Click");
    FrProdotto->hide();
    ListModel& list = ListaOfferta->model();
    guard(proc, [&] {
        int position = TxtIdListaOfferta->text().toInt();
        if (position == 0) {
            // The text "0" marks a line that comes from no saved quotation. When saving, the first
            // row with another text supplies the quotation's number.
            ListItem& it = list.add(QStringLiteral("0"));
            it.setSubItems(10, QStringLiteral("0"));
            // The new row was added at the end, so the count is its position, counted from 1. From
            // here both cases follow the same path.
            position = list.count();
        }
        ListItem& it = list.item(position);
        // The cells as the boxes show them.
        it.setSubItems(1, TxtCB->text());
        it.setSubItems(2, TxtQta->text());
        it.setSubItems(3, LblDescrizione->text());
        it.setSubItems(4, TxtSconto->text());
        it.setSubItems(5, TxtImponibile->text());
        it.setSubItems(6, TxtIva->text());
        it.setSubItems(7, TxtTotale->text());
        it.setSubItems(8, TxtNoteProdotto->text());
        it.setSubItems(9, TxtUM->text());
        it.setSubItems(11, TxtMatricola->text());
        list.changed();
    });
    CalcolaTotaleOrdine();
}

// Has to run after each change to the working list, because the labels are the only place where
// the window holds the totals. It can also alter the list: offerTotals puts "0" in amount and
// quantity cells that hold no number.
void FrmOfferte::CalcolaTotaleOrdine() {
    guard(QStringLiteral("CalcolaTotaleOrdine"), [&] {
        const OfferTotals t = offerTotals(ListaOfferta->model());
        LblImponibile->setText(amountText(t.net, false));
        LblIva->setText(amountText(t.vat, false));
        LblTotOrdine->setText(amountText(t.total, false));
        lblSconto->setVisible(t.discount > Currency());
        // "Sconto: " and "Totale Pezzi: " stand in every language; the kilograms and litres are translated.
        lblSconto->setText(QStringLiteral("Sconto: ") + amountText(t.discount, false));
        const QString pieces = t.pieces > 0 ? QStringLiteral("Totale Pezzi: ") + regionalNumberText(t.pieces) : QString();
        const std::pair<QLabel*, QString> quantities[] = {{LblTotalePz, pieces},
                                                          {LblTotaleKg, supplierorders::kilogramsCaption(t.kilos)},
                                                          {LblTotaleLt, supplierorders::litresCaption(t.litres)}};
        // An empty caption hides its label, so a quotation sold only by the piece shows no line
        // for kilograms or litres.
        for (const auto& [label, text] : quantities) {
            label->setVisible(!text.isEmpty());
            label->setText(text);
        }
    });
}

// ---- records ---------------------------------------------------------------------------------

void FrmOfferte::CaricaOfferte() {
    ListModel& list = ListOfferteSalvate->model();
    list.clear();
    list.search.ListaSalvata = false;
    guard(QStringLiteral("CaricaOfferte"), [&] { loadSavedOffers(list); });
}

// Checks the lines and the customer, saves, and then starts blank again. The working list is
// emptied only after a successful save.
void FrmOfferte::CmdSalvaOfferta_Click() {
    ListModel& lines = ListaOfferta->model();
    if (lines.count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna voce inserita nella lista delle offerte"), 1, QStringLiteral("Gestione Offerte"));
        return;
    }
    if (CmbClienti->currentText().isEmpty()) {
        NewMsgBox(QStringLiteral("Inserire il nome Cliente.    Salvataggio interrotto"), 16, QStringLiteral("Salvataggio comanda"));
        CmbClienti->setFocus();
        return;
    }
    OfferHeader h;
    h.customerName = CmbClienti->currentText();
    std::optional<qint32> code;
    // The customer is found by the exact text in the box, because a name can be typed without
    // choosing an entry. If the lookup fails, code stays empty and the save stops just as for an
    // unknown name.
    guard(QStringLiteral("CmdSalvaOfferta_Click"), [&] { code = offerCustomer(h.customerName); });
    if (!code) {
        NewMsgBox(QStringLiteral("Cliente non identificato!"), 0);
        CmbClienti->setFocus();
        return;
    }
    h.customerCode = *code;
    h.date = MaskDataOfferta->date();
    h.subject = TxtOggetto->text();
    // A reopened quotation keeps its number, also when every reloaded line was removed.
    for (const ListItem& it : lines.items())
        if (it.Text != QLatin1String("0")) {
            h.idOfferta = it.Text.toInt();
            break;
        }
    // Covers a quotation whose reloaded lines have all been removed. For example, quotation 12 is
    // opened, its list cleared and one new line added: that line carries "0", so 12 comes from
    // this box, and the save replaces the old stored lines with the new one.
    if (h.idOfferta == 0) h.idOfferta = TxtIdOfferta->text().toInt();
    showOver(CaricamentoInCorso);
    // The save runs on this same thread, so the notice has to be painted now; left to the event
    // loop it would appear only after the save was over.
    paintNow();
    bool saved = false;
    try {
        saveOffer(h, lines);
        saved = true;
    } catch (...) {
        const AppError err = currentError();
        TracciaErrore(err, kWindow, QStringLiteral("CmdSalvaOfferta_Click"));
        CaricamentoInCorso->hide();
        NewMsgBox(failedStepText(err.description), 0, QStringLiteral("MESSAGGIO DI ERRORE"));
    }
    if (!saved) return;  // the list stays as it was, for another try
    Pausa(2000);
    CaricamentoInCorso->hide();
    NewMsgBox(QStringLiteral("Offerta Salvata Correttamente!"), 0);
    lines.clear();
    CaricaOfferte();
    PulisciCampi();
}

void FrmOfferte::ListOfferteSalvate_Click() {
    const ListModel& saved = ListOfferteSalvate->model();
    const int i = saved.selectedIndex();
    if (i == 0) return;
    ListModel& lines = ListaOfferta->model();
    // The question is put only when lines would be lost. The answer "2" keeps the current
    // quotation and returns before anything has been changed.
    if (lines.count() > 0 &&
        NewMsgBox(QStringLiteral("Attenzione! Stai creando un'offerta , vuoi cancellarla?"), 273,
                  QStringLiteral("Inserimento / Mofica Offerte")) == QLatin1String("2"))
        return;
    const ListItem row = saved.item(i);
    // Runs one part of the loading and asks the user when it fails: "4" tries the same part again,
    // "5" gives up on it and goes on with the next, and any other answer ends the loading. With
    // "5" after an unreadable date, for example, the picker keeps its former date and the lines
    // are still loaded.
    const auto step = [&](const std::function<void()>& f) {
        for (;;) {
            try {
                f();
                return true;
            } catch (...) {
                const AppError err = currentError();
                TracciaErrore(err, kWindow, QStringLiteral("ListOfferteSalvate_DblClick"));
                const QString answer = NewMsgBox(failedStepText(err.description), 2, QStringLiteral("MESSAGGIO DI ERRORE"));
                if (answer == QLatin1String("4")) continue;
                return answer == QLatin1String("5");
            }
        }
    };
    lines.clear();
    const qint32 id = row.Text.toInt();
    TxtIdOfferta->setText(row.Text);
    CmbClienti->setEditText(row.SubItems(2));
    TxtIdCliente->setText(row.SubItems(3));
    if (!step([&] { MaskDataOfferta->setDate(readRegionalDate(row.SubItems(1))); })) return;
    TxtOggetto->setText(row.SubItems(7));
    if (!step([&] { loadOfferLines(id, lines); })) return;
    CalcolaTotaleOrdine();
    step([&] {
        drawRecordKeys(1);
        DisegnaTasto(CmdNuovaOfferta, 7, QStringLiteral("Blu"), 1, this, 0);
    });
}

void FrmOfferte::ListaOfferta_Click() {
    const int i = ListaOfferta->model().selectedIndex();
    if (i == 0) return;
    guard(QStringLiteral("ListaOfferta_DblClick"), [&] {
        CmdEliMovimento->show();
        // Keeps the position, counted from 1, so that confirming or deleting acts on this row.
        TxtIdListaOfferta->setText(QString::number(i));
        CaricaFrameQuantita(i, false);
    });
}

void FrmOfferte::CmdEliMovimento_Click() {
    ListModel& lines = ListaOfferta->model();
    const int i = TxtIdListaOfferta->text().toInt();
    // The bounds check covers position 0 and a position past the end. The line leaves only the
    // working list here; its stored copy is deleted when the quotation is next saved.
    if (i >= 1 && i <= lines.count()) lines.remove(i);
    FrProdotto->hide();
    CalcolaTotaleOrdine();
}

void FrmOfferte::CmdPulisciLista_Click() {
    // The quotation's number, customer, date and subject stay, so lines added after this still
    // belong to the same quotation.
    ListaOfferta->model().clear();
    CalcolaTotaleOrdine();
}

void FrmOfferte::CmdStampaLista_Click(int index) {
    showOver(CaricamentoInCorso);
    paintNow();
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        QString heading = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::now().date());
        qint32 code = 0;
        if (index == 0) {
            QString subtitle = QStringLiteral("Stampa prodotti");
            StampaLista(ListProdotti->model(), heading, subtitle, 11, 1, 0, 0, QString(), code);
        } else {
            QString subtitle = QStringLiteral("Offerte salvate");
            StampaLista(ListOfferteSalvate->model(), heading, subtitle, 10, 0, 0, 0, QString(), code);
        }
    });
    CaricamentoInCorso->hide();
}

// The quotation on paper, through the print preview as the other documents print: the customer's
// address, the quotation's number, date and subject, its lines as the working list holds them and
// its totals as the totals frame shows them.
void FrmOfferte::CmdStampa_Click() {
    ListModel& lines = ListaOfferta->model();
    if (lines.count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna voce inserita nella lista delle offerte"), 1, QStringLiteral("Gestione Offerte"));
        return;
    }
    // The printed totals are copied from the texts of the labels, so the labels are brought up to
    // date first. The same call also settles cells without a number before the list is copied for
    // the page.
    CalcolaTotaleOrdine();
    guard(QStringLiteral("CmdStampa_Click"), [&] {
        newPrintArray();
        auto& va = VetStampa();
        qint32 code = TxtIdCliente->text().toInt();
        // The code is 0 when no customer was picked from the list. The typed name is then looked
        // up, and without a match the quotation is printed with the name alone, without address or
        // tax number.
        if (code == 0) code = offerCustomer(CmbClienti->currentText()).value_or(0);
        const int idx = code != 0 ? CercaCodClienteRam(code) : 0;
        // Index 0 means the customer was not found in memory, so only a positive index may be used
        // to read the record.
        if (idx > 0) {
            const RecordClienteRam& c = ClientiRam()[static_cast<size_t>(idx)];
            va[0].Testo[1] = shownCustomerName(c.Ragione_Sociale);
            va[0].Testo[2] = c.Indirizzo;
            va[0].Testo[3] = (c.Cap + QLatin1Char(' ') + c.Citta).trimmed();
            va[0].Testo[4] = c.P_IVA;
        } else {
            va[0].Testo[1] = CmbClienti->currentText();
        }
        QString number = TxtIdOfferta->text();
        // A quotation not saved yet has no number, and the heading leaves it blank rather than
        // printing 0.
        if (number == QLatin1String("0")) number.clear();
        va[0].Testo[5] = Traduci(QStringLiteral("Offerta")) + QStringLiteral(" N°: ") + number + QLatin1Char(' ') +
                         Traduci(QStringLiteral("del")) + QLatin1Char(' ') + DataInLettere(MaskDataOfferta->date());
        va[0].Testo[6] = TxtOggetto->text().isEmpty()
                             ? QString()
                             : Traduci(QStringLiteral("Oggetto")) + QStringLiteral(": ") + TxtOggetto->text();
        va[0].Testo[7] = QStringLiteral("*");
        va[1].Testo[12] = QStringLiteral("*");
        va[3].Testo[1] = Traduci(QStringLiteral("Imponibile")) + QStringLiteral(": ") + LblImponibile->text();
        va[3].Testo[2] = Traduci(QStringLiteral("Iva")) + QStringLiteral(": ") + LblIva->text();
        va[3].Testo[3] = Traduci(QStringLiteral("Totale")) + QStringLiteral(": ") + LblTotOrdine->text();
        int next = 4;
        // isVisibleTo asks whether the discount label would show with the window open, so the
        // answer depends on the last totals and not on what is on screen. With a discount the "*"
        // goes to slot 5, without one to slot 4, directly after the last total.
        if (lblSconto->isVisibleTo(this)) va[3].Testo[next++] = lblSconto->text();
        for (int k = 1; k < next; ++k) va[3].Allineamento[static_cast<size_t>(k)] = 1;
        va[3].Testo[next] = QStringLiteral("*");
        qint16 kind = 1;
        QString name = QStringLiteral("StampaOfferta");
        const PreviewCaller caller{kWindow, [this](bool shown) {
                                       CaricamentoInCorso->setVisible(shown);
                                       if (shown) CaricamentoInCorso->raise();
                                   }};
        // The page's width for what a customer reads of each line: barcode, quantity, description,
        // discount, net, VAT and total; the note, the unit and the list's own numbers left out.
        ListModel page = lines;
        // The entries stand for columns 1 to 12, while cells count from the row text: column 2 is
        // cell 1, the barcode. A column added to the working list needs an entry here and a new
        // bound in the loop below.
        const int widths[] = {0, 1700, 700, 2900, 900, 1200, 1000, 1200, 0, 0, 0, 0};
        for (int c = 0; c < 12; ++c) page.column(c + 1).Width = widths[c];
        CaricaAnteprimaStampa(page, 12, kind, name, caller, QString(), QString(), PrintJob::fromPrintArray());
    });
    CaricamentoInCorso->hide();
}

// Stores the column widths and the quantity frame's position for the next Form_Load, and does so
// before Unload, while the lists and the frame can still be read.
void FrmOfferte::CmdEsci_Click() {
    const std::pair<ListView*, const char*> lists[] = {{ListProdotti, "ListProdOfferte"}, {ListaOfferta, "ListaOfferte"},
                                                       {ListOfferteSalvate, "ListOfferteSalvate"}};
    for (const auto& [v, section] : lists) {
        QString s = QString::fromLatin1(section);
        ListModel& m = v->model();
        ScriviLarghezzaCampiLista(m, static_cast<qint16>(m.columnCount()), s);
    }
    ScriviFrame(kWindow, FrProdotto);
    Unload();
}

// Runs the same handlers as the keys' own clicks, chosen by number. The index is one less than the
// number given to DisegnaTasto: the save key is drawn as 2 and handled as case 1.
void FrmOfferte::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index) {
    case 0: CmdStampa_Click(); break;
    case 1: CmdSalvaOfferta_Click(); break;
    case 3: CmdPulisciLista_Click(); break;
    case 4: frame->toggle(); frame->stationColours(); break;
    case 5: CmdEsci_Click(); break;
    case 6: CmdNuovaOfferta_Click(); break;
    default: break;
    }
}

bool FrmOfferte::eventFilter(QObject* watched, QEvent* event) {
    // Dragging the quantity frame by any button; the tabs it stands over step aside meanwhile.
    if (watched == FrProdotto) {
        if (event->type() == QEvent::Show) SSTab1->hide();
        else if (event->type() == QEvent::Hide) SSTab1->show();
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            // While a drag is under way, a further press of the left button does not move the grab
            // point; a press of another button sets it anew. Releasing any button ends the drag.
            if (!(dragging_ && e->button() == Qt::LeftButton)) {
                dragging_ = true;
                grab_ = e->position().toPoint();
            }
        } else if (event->type() == QEvent::MouseMove && dragging_) {
            auto* e = static_cast<QMouseEvent*>(event);
            // The event position is relative to the frame, so subtracting the grab point keeps
            // that point under the pointer. Grabbed at x 20 and now at 35, a frame at 100 moves to
            // 115, and the pointer is again at 20 inside it.
            FrProdotto->move(FrProdotto->pos() + e->position().toPoint() - grab_);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            dragging_ = false;
        }
        return Form::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Queued because a click gives focus before the box handles the mouse press, and that
        // press would clear a selection made right away. With the text selected, the first key
        // typed replaces the old value.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter leads from the quantity to whichever amount box the price mode leaves open,
            // and from the discount through the note to the confirm key. It is swallowed in every
            // watched box, also in the amount boxes, where the focus stays put.
            if (box == TxtQta) (TxtTotale->isEnabled() ? TxtTotale : TxtImponibile)->setFocus();
            else if (box == TxtNoteProdotto) CmdConfermaQta->setFocus();
            else if (box == TxtSconto) TxtNoteProdotto->setFocus();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

namespace {
// The initializer runs at program start and registers the window under its name, so other code can
// open it without knowing the class. Only the factory is stored then; a window is built each time
// the factory is called.
const bool registered = [] {
    registerFormFactory(QStringLiteral("FrmOfferte"), [] { return new FrmOfferte(); });
    return true;
}();
}  // namespace
