// The commercial-document editor: layout, load, the document tabs and kinds, clearing, the
// number frame, totals, activation, closing and the command bar.
#include "documents/commercial/frmbollamag.h"
#include "core/base/messages.h"
#include "hotel/hotelroles.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/comboentries.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listlook.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/paintnow.h"
#include "core/forms/placeholder.h"
#include "core/forms/skinelements.h"
#include "core/forms/touchkey.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "documents/commercial/documentnumbering.h"
#include "documents/commercial/editorcontrols.h"
#include "documents/commercial/rowentry.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/dialogs/flashnotice.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "warehouse/serialcheck.h"
#include "warehouse/serialregister.h"
#include "warehouse/warehouses.h"
#include "platform/paths.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "warehouse/documentnumbers.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <tuple>
#include <QFile>
#include <QIcon>
#include <QDateEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using namespace commercial;
namespace ui = commercial::editor;

namespace {

// The window's object name and its key in the form registry share this one text. It has to stand
// above the registration below: objects of one source file are initialised in the order they are
// written, and the registration uses the name while the program starts.
const QString kName = QStringLiteral("FrmBollaMag");

// The editor as the room bill opens it: a saved invoice shown modally.
class RoomInvoiceWindow : public CommercialDocumentWindow {
public:
    // The three calls hold no state of their own and go to the same FrmBollaMag form, so a caller
    // loads the window, names the invoice and shows it modally without knowing the editor's class.
    void load() override { form<FrmBollaMag>().Load(); }
    void VisualizzaFattura(const QString& number) override { form<FrmBollaMag>().openSavedDocument(commercial::DocumentKind::Invoice, number); }
    void showModal() override { form<FrmBollaMag>().Show(vbModal); }
};

// The lambda runs while the program's static objects are initialised; the constant exists for that
// side effect. The form itself is not asked for at that moment: the factory does so when the
// registry calls it, and the room bill's window object is built at the first request and then
// lives as long as the program, so the returned pointer stays good.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmBollaMag>(); });
    setDefaultCommercialDocumentWindow([] {
        static RoomInvoiceWindow window;
        return &window;
    });
    return true;
}();

// The day has a fixed form, day/month/year with two and four digits, whatever the station's
// regional settings: 5 March 2024 reads 05/03/2024. The transport date in resetAdditionalData goes
// through regionalShortDate instead. In the pattern, capital MM is the month; small mm would be
// the minutes.
QString today() { return platform::now().date().toString(QStringLiteral("dd/MM/yyyy")); }
QString timeNow() { return platform::now().time().toString(QStringLiteral("hh:mm:ss")); }
// A cleared combo of this editor holds one space, not an empty text, so a plain isEmpty would take
// it for data. The text is trimmed before the test.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// Width in twips of the caption column on the left of the document tabs. The boxes begin at 120 +
// 1260 = 1380 and the captions are 60 narrower than the column, 1200, so a gap stays between
// caption and box.
constexpr int kTitleWidth = 1260;

// An element of a control array placed on a frame of its own (place puts it on the window).
template <class T>
T* placeOn(ControlArray<T>& array, int index, T* control, QWidget* parent) {
    // The order matters: place registers the control under its number and puts it on the window,
    // and the change of parent afterwards moves it onto its frame. The other way round it would
    // end up on the window again.
    array.place(index, control);
    control->setParent(parent);
    return control;
}

}  // namespace

// The control arrays get their names here and build() makes and connects the controls. Filling the
// lists and proposing the document numbers is left to Form_Load.
FrmBollaMag::FrmBollaMag()
    : LblCliente(this, "LblCliente"), OptCliFor(this, "OptCliFor"), FrListeInserimento(this, "FrListeInserimento"),
      ListaBolle(this, "ListaBolle"), FrRicercaVeloce(this, "FrRicercaVeloce"), CmbCampiRicerca(this, "CmbCampiRicerca"),
      TextCerca(this, "TextCerca"), CmdCercaLista(this, "CmdCercaLista"), CmdStampaLista(this, "CmdStampaLista"), FrTotali(this, "FrTotali"),
      OptNettoLordo(this, "OptNettoLordo") {
    build();
}

// The order of the parts is binding. The row frame places its search boxes into the side lists'
// frames, so buildSideLists comes before buildRowFrame; the small-screen layout moves finished
// controls, so it comes near the end. The tab control's signal is connected after its pages are
// added, because adding the first page to an empty QTabWidget already raises currentChanged.
void FrmBollaMag::build() {
    setObjectName(kName);
    setCaption(QStringLiteral("Gestione Fatture e DDT (Documenti di Trasporto)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11160);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    setTwipsGeometry(SSTab1, 60, 60, 9300, 4980);
    // Makes one page with its header frame. The frame is written through the reference into the
    // member, so the member is set before the tab's own builder receives the same frame as parent
    // for its boxes.
    const auto page = [&](const char* caption, QGroupBox*& frame, const char* name, const char* title) {
        auto* p = new QWidget;
        SSTab1->addTab(p, QString::fromUtf8(caption));
        frame = named(new QGroupBox(QString::fromUtf8(title), p), name);
        setTwipsGeometry(frame, 30, 30, 9180, 4500);
        return frame;
    };
    // The order of these three calls fixes the tab numbers: 0 invoice, 1 delivery note, 2 receipt.
    // DocumentTab is cast straight from the tab index, and SSTab1_Click and setHeadings compare
    // with the bare numbers, so a page added or moved here changes the meaning of all of them.
    buildInvoiceTab(page("Fattura", fraFattura, "fraFattura", "Crea Documenti - Dati Fattura"));
    buildDeliveryNoteTab(page("DDT (Doc. di Trasporto)", FraBolla, "FraBolla", "Crea Documenti - Dati DDT"));
    buildReceiptTab(page("Ricevuta", FraRicevuta, "FraRicevuta", "Crea Documenti - Dati Ricevuta"));

    buildSideLists();

    LblIntestazioneBolleFatt = named(new QLabel(QStringLiteral("Intestazione Fattura"), this), "LblIntestazioneBolleFatt");
    LblIntestazioneBolleFatt->hide();  // the tab captions head the header frames
    LblListaComposizione = named(new QLabel(QStringLiteral("Lista Composizione Fattura"), this), "LblListaComposizione");
    setTwipsGeometry(LblListaComposizione, 120, 5100, 6000, 300);
    LstProdBollaFat = named(new ListView(this), "LstProdBollaFat");
    LstProdBollaFat->model().Name = QStringLiteral("LstProdBollaFat");
    addDocumentRowColumns(LstProdBollaFat->model());
    LstProdBollaFat->model().changed();
    LstProdBollaFat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTwipsGeometry(LstProdBollaFat, 60, 5400, 15120, 2640);

    buildTotals();

    // Progressive-number frame, shown over the header by a double tap on the invoice number.
    FrProgressivi = named(new QGroupBox(QStringLiteral("Cambiamento dei Progressivi"), this), "FrProgressivi");
    setTwipsGeometry(FrProgressivi, 8040, 1440, 3615, 2295);
    placeOn(LblCliente, 37, ui::label(FrProgressivi, QStringLiteral("Progressivo Attuale:"), 120, 330, 2040), FrProgressivi);
    TxtProgAttuale = ui::textBox(FrProgressivi, "TxtProgAttuale", 2220, 300, 1320);
    placeOn(LblCliente, 38, ui::label(FrProgressivi, QStringLiteral("Prossimo Progressivo:"), 120, 870, 2040), FrProgressivi);
    TxtProssimoProg = ui::textBox(FrProgressivi, "TxtProssimoProg", 2220, 840, 1320);
    CmdConfermaProg = ui::key(FrProgressivi, "CmdConfermaProg", QStringLiteral("Conferma"), 120, 1500, 1620, 600);
    CmdAnnullaProg = ui::key(FrProgressivi, "CmdAnnullaProg", QStringLiteral("Annulla"), 1860, 1500, 1620, 600);
    FrProgressivi->hide();

    // Command bar.
    CmdElimina = ui::key(this, "CmdElimina", QStringLiteral("Elimina"), 9480, 8160, 1800, 660);
    CmdPulisci = ui::key(this, "CmdPulisci", QStringLiteral("Pulisci"), 11400, 8160, 1800, 660);
    CmdRimuovi = ui::key(this, "CmdRimuovi", QStringLiteral("Cancella"), 13320, 8160, 1860, 660);
    CmdTabelle = ui::key(this, "CmdTabelle", QStringLiteral("Richiami"), 9480, 9000, 1800, 660);
    ImgHelp = ui::key(this, "ImgHelp", QStringLiteral("?"), 11400, 9000, 660, 660);
    CmdEsci = ui::key(this, "CmdEsci", QStringLiteral("Esci"), 13320, 9000, 1860, 660);
    buildRowFrame();
    buildLookUpPanel();
    buildAdditionalData();
    buildPartyWiring();
    buildQuickSearch();
    createSkinArrays();

    // Qt reports just the new tab, so the one being left is remembered in currentTab_. It is
    // updated before SSTab1_Click runs, because a refused change sets the tab back from inside
    // that call. Going from 0 to 1 and answering No gives an inner signal with previous 1 and now
    // 0, and both currentTab_ and doc_.tab end at 0 again.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int now) {
        const int previous = currentTab_;
        currentTab_ = now;
        doc_.tab = DocumentTab(now);
        SSTab1_Click(previous);
    });
    // activated is raised by the user's choice, not by setCurrentIndex. Code that sets the kind
    // therefore calls cmbTipo_Click itself, as fillKindCombo and newDocument do.
    connect(cmbTipo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cmbTipo_Click(); });
    connect(CmdPulisci, &QPushButton::clicked, this, [this] { CmdPulisci_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdRimuovi, &QPushButton::clicked, this, [this] { CmdRimuovi_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    connect(CmdConfermaProg, &QPushButton::clicked, this, [this] { CmdConfermaProg_Click(); });
    connect(CmdAnnullaProg, &QPushButton::clicked, this, [this] { CmdAnnullaProg_Click(); });
    connect(CmdSalvaFattura, &QPushButton::clicked, this, [this] { CmdSalvaFattura_Click(); });
    connect(cmdSalvaBolla, &QPushButton::clicked, this, [this] { cmdSalvaBolla_Click(); });
    connect(CmdSalvaRicevuta, &QPushButton::clicked, this, [this] { CmdSalvaRicevuta_Click(); });
    connect(CmdStampaFattura, &QPushButton::clicked, this, [this] { CmdStampaFattura_Click(); });
    connect(cmdStampaBolla, &QPushButton::clicked, this, [this] { cmdStampaBolla_Click(); });
    connect(CmdStampaRicevuta, &QPushButton::clicked, this, [this] { CmdStampaRicevuta_Click(); });
    // clicked does not follow a setChecked from code; Form_Load sets the option and then calls
    // OptCliFor_Click by hand.
    for (int i = 0; i <= 1; ++i)
        connect(OptCliFor.at(i), &QRadioButton::clicked, this, [this, i] { OptCliFor_Click(i); });
    // A typed name is no longer the picked customer: its code goes back to "0".
    connect(CmbClientiFattura->lineEdit(), &QLineEdit::textEdited, this, [this] { TxtCodClienteFattura->setText(QStringLiteral("0")); });
    // textEdited is raised by typing and not by setEditText, so a customer name filled in by code
    // keeps the code that was set with it. With textChanged each such fill would wipe the code.
    connect(CmbClientiRicevuta->lineEdit(), &QLineEdit::textEdited, this, [this] { TxtCodClienteRicevuta->setText(QStringLiteral("0")); });
    // QLineEdit has no signal for a double click, so the one on the invoice number, which opens
    // the number frame, is caught in eventFilter. The row frame's boxes are watched there too, for
    // their keys and their focus.
    TxtProgFattura->installEventFilter(this);
    for (QLineEdit* t : {TxtPrezzoVenditaNetto, TxtPrezzoVenditaLordo, txtQuantita, TxtSconto, TxtLotto}) t->installEventFilter(this);
    CmdRimuovi->hide();  // shown while a row of the document is changed
    // The screen layout is read once, while the window is built, and kept. CalcolaTotali,
    // showRowFrame, hideRowFrame and the load all ask this flag, so they agree with the layout the
    // controls were really given.
    layout800_ = !station().layout1024;
    if (layout800_) layOut800x600();
    centerWindow(this);
}

namespace {
// Rows of the header frames, in twips.
constexpr int row(int k) { return 300 + 480 * k; }
// A picture key beside a combo: opens the register or the table the combo is filled from.
QPushButton* lookUpKey(QWidget* parent, const char* name, int left, int top, int width = 540) {
    return ui::key(parent, name, QStringLiteral("..."), left, top, width, 420);
}
// The four boxes of the goods destination on one row, their meanings shown inside them.
void destinationRow(QWidget* f, QLabel* heading, int top, std::array<QLineEdit**, 4> boxes, std::array<const char*, 4> names) {
    // The heading arrives from the control array, which has put it on the window; it is moved to
    // the header frame first and placed in that frame's coordinates afterwards.
    heading->setParent(f);
    setTwipsGeometry(heading, 120, top + 60, 2000, 300);
    // The boxes follow each other with 60 twips between them: 2160 + 2160 + 60 = 4380, 4380 + 2400
    // + 60 = 6840, 6840 + 780 + 60 = 7680. The last ends at 7680 + 1380 = 9060, the right edge of
    // the rows above, so a changed width has to be carried through the later left values.
    const int left[4] = {2160, 4380, 6840, 7680}, width[4] = {2160, 2400, 780, 1380};
    // One translated text serves two boxes: "cap/città:" loses its colon and is split at the slash
    // into "cap" and "città". value() gives an empty hint when a translation has no slash, where
    // an index into the list would fail.
    const QStringList postCodeCity = Traduci(QStringLiteral("cap/città:")).remove(QLatin1Char(':')).split(QLatin1Char('/'));
    const QString hints[4] = {Traduci(QStringLiteral("Descrizione:")).remove(QLatin1Char(':')),
                              Traduci(QStringLiteral("Indirizzo:")).remove(QLatin1Char(':')), postCodeCity.value(0), postCodeCity.value(1)};
    // The boxes do not exist yet when this is called, so the caller hands over the addresses of
    // its members and the loop stores each new box through them. Names, left values, widths and
    // hints are matched by position alone.
    for (int i = 0; i < 4; ++i) {
        *boxes[size_t(i)] = ui::textBox(f, names[size_t(i)], left[i], top, width[i]);
        (*boxes[size_t(i)])->setPlaceholderText(hints[i]);
    }
}
}  // namespace

void FrmBollaMag::buildInvoiceTab(QWidget* f) {
    const int c1 = 120, c2 = c1 + kTitleWidth;
    // The element numbers of LblCliente do not follow the layout, but some carry meaning: 11 is
    // the number's caption that cmbTipo_Click rewords, 40 tells which delivery note the invoice
    // comes from, and the load gives the elements up to 40 the title colour. A new label needs a
    // free number on the right side of that limit.
    placeOn(LblCliente, 0, ui::label(f, QStringLiteral("Tipo Doc.:"), c1, row(0) + 60, kTitleWidth - 60), f);
    cmbTipo = ui::combo(f, "cmbTipo", false, c2, row(0), 2400);
    placeOn(LblCliente, 11, ui::label(f, QStringLiteral("Num Fattura:"), 3840, row(0) + 60, 1300), f);
    TxtProgFattura = ui::textBox(f, "TxtProgFattura", 5160, row(0), 1500);
    placeOn(LblCliente, 12, ui::label(f, QStringLiteral("Data:"), 6780, row(0) + 60, 700), f);
    TxtDataFattura = ui::textBox(f, "TxtDataFattura", 7500, row(0), 1560);
    placeOn(LblCliente, 1, ui::label(f, QStringLiteral("Cliente:"), c1, row(1) + 60, kTitleWidth - 60), f);
    CmbClientiFattura = ui::combo(f, "CmbClientiFattura", true, c2, row(1), 4500);
    CmdCliente = lookUpKey(f, "CmdCliente", 5940, row(1), 600);
    placeOn(LblCliente, 13, ui::label(f, QStringLiteral("Ora:"), 6780, row(1) + 60, 700), f);
    TxtOraFattura = ui::textBox(f, "TxtOraFattura", 7500, row(1), 1560);
    placeOn(LblCliente, 2, ui::label(f, QStringLiteral("Indirizzo:"), c1, row(2) + 60, kTitleWidth - 60), f);
    txtIndirizzoFattura = ui::textBox(f, "txtIndirizzoFattura", c2, row(2), 3300);
    placeOn(LblCliente, 3, ui::label(f, QStringLiteral("Cap/Città:"), 4740, row(2) + 60, 1100), f);
    txtCapFattura = ui::textBox(f, "txtCapFattura", 5880, row(2), 900);
    txtcittaFattura = ui::textBox(f, "txtcittaFattura", 6840, row(2), 2220);
    placeOn(LblCliente, 4, ui::label(f, QStringLiteral("P. Iva:"), c1, row(3) + 60, kTitleWidth - 60), f);
    txtPIVAFattura = ui::textBox(f, "txtPIVAFattura", c2, row(3), 2400);
    placeOn(LblCliente, 5, ui::label(f, QStringLiteral("Cod Fiscale:"), 3840, row(3) + 60, 1300), f);
    txtCodFiscFattura = ui::textBox(f, "txtCodFiscFattura", 5160, row(3), 3900);
    placeOn(LblCliente, 6, ui::label(f, QStringLiteral("Mod. di Pag.:"), c1, row(4) + 60, kTitleWidth - 60), f);
    cmbModPag = ui::combo(f, "cmbModPag", false, c2, row(4), 2100);
    CmdModPagF = lookUpKey(f, "CmdModPagF", 3540, row(4));
    placeOn(LblCliente, 7, ui::label(f, QStringLiteral("Note:"), 4200, row(4) + 60, 900), f);
    TxtNote = ui::textBox(f, "TxtNote", 5160, row(4), 3900);
    destinationRow(f, LblCliente.place(8, new QLabel(QStringLiteral("Destinazione merce"))), row(5),
                   {&txtDestFatt, &txtIndFatt, &txtCapFatt, &txtCittaFatt}, {"txtDestFatt", "txtIndFatt", "txtCapFatt", "txtCittaFatt"});
    // Whether this label is shown is part of the document's data: readHeaders takes its text as
    // the delivery note's reference when the label is not hidden and an empty text otherwise. It
    // begins hidden because a new invoice comes from no note.
    placeOn(LblCliente, 40, ui::label(f, QStringLiteral("Da Bolla"), c1, row(6) + 60, 3600), f)->hide();
    CmdMoreInfo = ui::key(f, "CmdMoreInfo", QStringLiteral("Più informazioni"), c1, row(7), 2700, 600);
    CmdSalvaFattura = ui::key(f, "CmdSalvaFattura", QStringLiteral("SALVA FATTURA"), 3840, row(7), 2520, 600);
    CmdStampaFattura = ui::key(f, "CmdStampaFattura", QStringLiteral("STAMPA FATTURA"), 6480, row(7), 2580, 600);
    // Hidden boxes hold values that travel with the header without being typed, and readHeaders
    // collects them like the visible ones. "0" in a customer code stands for no customer picked
    // from the register.
    TxtCodClienteFattura = ui::hiddenBox(f, "TxtCodClienteFattura", QStringLiteral("0"));
    TxtCodScontrino = ui::hiddenBox(f, "TxtCodScontrino");
    TxtScontoFattura = ui::hiddenBox(f, "TxtScontoFattura");
}

void FrmBollaMag::buildDeliveryNoteTab(QWidget* f) {
    const int c1 = 120, c2 = c1 + kTitleWidth;
    placeOn(LblCliente, 14, ui::label(f, QStringLiteral("Num. DDT:"), c1, row(0) + 60, kTitleWidth - 60), f);
    txtProgBolla = ui::textBox(f, "txtProgBolla", c2, row(0), 1300);
    txtProgBolla->setText(QStringLiteral("1"));
    placeOn(LblCliente, 15, ui::label(f, QStringLiteral("Data:"), 2760, row(0) + 60, 600), f);
    txtDataBolla = ui::textBox(f, "txtDataBolla", 3420, row(0), 1500);
    placeOn(LblCliente, 16, ui::label(f, QStringLiteral("Ora:"), 5040, row(0) + 60, 500), f);
    TxtOraDDT = ui::textBox(f, "TxtOraDDT", 5580, row(0), 1080);
    placeOn(OptCliFor, 1, new QRadioButton(QStringLiteral("Clienti")), f);
    setTwipsGeometry(OptCliFor.at(1), 6720, row(0), 1100, 420);
    placeOn(OptCliFor, 0, new QRadioButton(QStringLiteral("Fornitori")), f);
    setTwipsGeometry(OptCliFor.at(0), 7860, row(0), 1260, 420);
    // The customers' and the suppliers' combo lie on the same spot; OptCliFor_Click shows one and
    // hides the other. Their places have to be changed together.
    CmbClientiBolla = ui::combo(f, "CmbClientiBolla", true, c1, row(1), 3960);
    CmbFornitoriBolla = ui::combo(f, "CmbFornitoriBolla", true, c1, row(1), 3960);
    CmdCliFor = lookUpKey(f, "CmdCliFor", 4140, row(1));
    TxtRagioneSocialeBolla = ui::textBox(f, "TxtRagioneSocialeBolla", 4740, row(1), 4320);
    placeOn(LblCliente, 17, ui::label(f, QStringLiteral("Indirizzo:"), c1, row(2) + 60, kTitleWidth - 60), f);
    txtIndirizzoBolla = ui::textBox(f, "txtIndirizzoBolla", c2, row(2), 3300);
    placeOn(LblCliente, 18, ui::label(f, QStringLiteral("Cap/Città:"), 4740, row(2) + 60, 1100), f);
    txtCapBolla = ui::textBox(f, "txtCapBolla", 5880, row(2), 900);
    txtCittaBolla = ui::textBox(f, "txtCittaBolla", 6840, row(2), 2220);
    placeOn(LblCliente, 19, ui::label(f, QStringLiteral("Partita Iva:"), c1, row(3) + 60, kTitleWidth - 60), f);
    txtPivaBolla = ui::textBox(f, "txtPivaBolla", c2, row(3), 2400);
    placeOn(LblCliente, 24, ui::label(f, QStringLiteral("Cod Fiscale:"), 3840, row(3) + 60, 1300), f);
    txtCodFiscBolla = ui::textBox(f, "txtCodFiscBolla", 5160, row(3), 3900);
    destinationRow(f, LblCliente.place(25, new QLabel(QStringLiteral("Destinazione merce"))), row(4),
                   {&txtDestBolla, &txtIndBolla, &txtCapDestBolla, &txtCittaDestBolla},
                   {"txtDestBolla", "txtIndBolla", "txtCapDestBolla", "txtCittaDestBolla"});
    placeOn(LblCliente, 20, ui::label(f, QStringLiteral("Causale:"), c1, row(5) + 60, kTitleWidth - 60), f);
    CmbCausale = ui::combo(f, "CmbCausale", false, c2, row(5), 2160);
    CmdCausale = lookUpKey(f, "CmdCausale", 3600, row(5));
    placeOn(LblCliente, 21, ui::label(f, QStringLiteral("Trasporto a mezzo:"), 4260, row(5) + 60, 1920), f);
    cmbTrasporto = ui::combo(f, "cmbTrasporto", false, 6240, row(5), 2280);
    CmdTrasporto = lookUpKey(f, "CmdTrasporto", 8580, row(5), 480);
    placeOn(LblCliente, 22, ui::label(f, QStringLiteral("Tot. Colli:"), c1, row(6) + 60, kTitleWidth - 60), f);
    TxtTotaleColli = ui::textBox(f, "TxtTotaleColli", c2, row(6), 600);
    TxtTotaleColli->setText(QStringLiteral("1"));
    placeOn(LblCliente, 23, ui::label(f, QStringLiteral("Note:"), 2040, row(6) + 60, 600), f);
    txtNoteBolla = ui::textBox(f, "txtNoteBolla", 2700, row(6), 2400);
    placeOn(LblCliente, 26, ui::label(f, QStringLiteral("Sconto%:"), 5160, row(6) + 60, 960), f);
    TxtScontoBolla = ui::textBox(f, "TxtScontoBolla", 6180, row(6), 720);
    placeOn(LblCliente, 27, ui::label(f, QStringLiteral("Mod. di Pag.:"), 6960, row(6) + 60, 1500), f);
    CmdModPag = lookUpKey(f, "CmdModPag", 8520, row(6));
    CkFatturaBolla = named(new QCheckBox(QStringLiteral("Segue Fattura "), f), "CkFatturaBolla");
    setTwipsGeometry(CkFatturaBolla, c1, row(7), 1800, 420);
    CkDecurtaBolla = named(new QCheckBox(QStringLiteral("Detrai merce a magazzino"), f), "CkDecurtaBolla");
    setTwipsGeometry(CkDecurtaBolla, 1980, row(7), 2760, 420);
    cmdSalvaBolla = ui::key(f, "cmdSalvaBolla", QStringLiteral("SALVA DDT"), 4800, row(7), 2040, 600);
    cmdStampaBolla = ui::key(f, "cmdStampaBolla", QStringLiteral("STAMPA DDT"), 6900, row(7), 2160, 600);
    // Holds the text "Si" while the shown note is one to be invoiced. SSTab1_Click compares with
    // exactly that text to decide whether a move between invoice and note carries the data along
    // or asks first.
    TxtBollaDaFatturare = ui::hiddenBox(f, "TxtBollaDaFatturare");
    OptCliFor.at(1)->setChecked(true);
    CmbFornitoriBolla->hide();
}

void FrmBollaMag::buildReceiptTab(QWidget* f) {
    const int c1 = 120, c2 = c1 + kTitleWidth;
    placeOn(LblCliente, 42, ui::label(f, QStringLiteral("Num Ricevuta:"), c1, row(0) + 60, kTitleWidth + 240), f);
    TxtProgRicevuta = ui::textBox(f, "TxtProgRicevuta", c2 + 300, row(0), 1500);
    placeOn(LblCliente, 44, ui::label(f, QStringLiteral("Data:"), 3300, row(0) + 60, 700), f);
    TxtDataRicevuta = ui::textBox(f, "TxtDataRicevuta", 4020, row(0), 1560);
    placeOn(LblCliente, 45, ui::label(f, QStringLiteral("Ora:"), 5700, row(0) + 60, 600), f);
    TxtOraRicevuta = ui::textBox(f, "TxtOraRicevuta", 6300, row(0), 1320);
    placeOn(LblCliente, 46, ui::label(f, QStringLiteral("Cliente:"), c1, row(1) + 60, kTitleWidth - 60), f);
    CmbClientiRicevuta = ui::combo(f, "CmbClientiRicevuta", true, c2, row(1), 7080);
    CmdCliente1 = lookUpKey(f, "CmdCliente1", 8520, row(1));
    placeOn(LblCliente, 47, ui::label(f, QStringLiteral("Indirizzo:"), c1, row(2) + 60, kTitleWidth - 60), f);
    txtIndirizzoRicevuta = ui::textBox(f, "txtIndirizzoRicevuta", c2, row(2), 3300);
    placeOn(LblCliente, 51, ui::label(f, QStringLiteral("Cap/Città:"), 4740, row(2) + 60, 1100), f);
    txtCapRicevuta = ui::textBox(f, "txtCapRicevuta", 5880, row(2), 900);
    txtcittaRicevuta = ui::textBox(f, "txtcittaRicevuta", 6840, row(2), 2220);
    placeOn(LblCliente, 48, ui::label(f, QStringLiteral("P. Iva:"), c1, row(3) + 60, kTitleWidth - 60), f);
    txtPIVARicevuta = ui::textBox(f, "txtPIVARicevuta", c2, row(3), 2400);
    placeOn(LblCliente, 52, ui::label(f, QStringLiteral("Cod Fiscale:"), 3840, row(3) + 60, 1300), f);
    txtCodFiscRicevuta = ui::textBox(f, "txtCodFiscRicevuta", 5160, row(3), 3900);
    placeOn(LblCliente, 49, ui::label(f, QStringLiteral("Mod. di Pag.:"), c1, row(4) + 60, kTitleWidth - 60), f);
    cmbModPagRicevuta = ui::combo(f, "cmbModPagRicevuta", false, c2, row(4), 3300);
    placeOn(LblCliente, 57, ui::label(f, QStringLiteral("Sconto:"), 4740, row(4) + 60, 1100), f);
    TxtScontoRicevuta = ui::textBox(f, "TxtScontoRicevuta", 5880, row(4), 900);
    placeOn(LblCliente, 50, ui::label(f, QStringLiteral("Note:"), c1, row(5) + 60, kTitleWidth - 60), f);
    txtNoteRicevuta = ui::textBox(f, "txtNoteRicevuta", c2, row(5), 7680);
    CmdSalvaRicevuta = ui::key(f, "CmdSalvaRicevuta", QStringLiteral("SALVA RICEVUTA"), 3840, row(7), 2520, 600);
    CmdStampaRicevuta = ui::key(f, "CmdStampaRicevuta", QStringLiteral("STAMPA RICEVUTA"), 6480, row(7), 2580, 600);
    TxtCodClienteRicevuta = ui::hiddenBox(f, "TxtCodClienteRicevuta", QStringLiteral("0"));
    TxtIdPrenotazione = ui::hiddenBox(f, "TxtIdPrenotazione", QStringLiteral("0"));
}

void FrmBollaMag::buildSideLists() {
    SSTab2 = named(new QTabWidget(this), "SSTab2");
    setTwipsGeometry(SSTab2, 9480, 60, 5700, 4980);
    SSTab2->setUsesScrollButtons(true);
    showTabsWhole(SSTab2);
    // Two numberings meet here. The tab's index is the order of the calls below, while the element
    // is the frame's number in the control array: "Ordini Fornitori" is tab 5 with frame 8,
    // "Offerte" tab 8 with frame 5. SSTab2 is addressed by the first, FrListeInserimento by the
    // second. The view is shown again because Qt hides a widget whose parent changes.
    const auto tab = [&](const char* caption, int element, const char* frameCaption, ListView* view) {
        auto* p = new QWidget;
        SSTab2->addTab(p, QString::fromUtf8(caption));
        auto* frame = placeOn(FrListeInserimento, element, new QGroupBox(QString::fromUtf8(frameCaption)), p);
        setTwipsGeometry(frame, 30, 30, 5580, 4440);
        view->setParent(frame);
        view->show();
        setTwipsGeometry(view, 60, 300, 5460, 4020);
        return view;
    };
    tab("Fatture", 2, "Fatture emesse",
        ListaFatture = ui::listView(this, "ListaFatture", {{"Num.Fattura", 1000}, {"Data", 1000}, {"Ragione Sociale", 2200}, {"Causale", 1150},
                                                   {"Note", 1200}, {"Importo", 0}, {"Num.Bolla", 1440}, {"IdCliente", 0}}));
    const std::initializer_list<std::pair<const char*, int>> bolle = {{"N.Bolla", 1000}, {"Data", 1000}, {"Ragione Sociale", 2200},
                                                                      {"Causale", 1150}, {"Note", 1200},  {"Num.Fatt.", 1440}};
    // Here, too, the element is not the tab's order: ListaBolle 1 holds the notes still to be
    // invoiced, on tab 1, and ListaBolle 0 holds all notes, on tab 2. The click handler and the
    // kept column widths go by the element.
    tab("DDT da Fatturare", 0, "DDT da Fatturare", ListaBolle.place(1, ui::listView(this, "ListaBolle", bolle)));
    tab("Tutti i DDT", 1, "Documenti Di Trasporto emessi (DDT)", ListaBolle.place(0, ui::listView(this, "ListaBolle", bolle)));
    tab("Ricevute", 3, "Ricevute Emesse",
        ListaRicevute = ui::listView(this, "ListaRicevute", {{"N°Ric", 1000}, {"Data", 1000}, {"Ora", 1000}, {"Ragione sociale", 2200}, {"", 0}, {"", 0}}));
    tab("Ordini Clienti", 4, "Ordini Clienti",
        ListaOrdini = ui::listView(this, "ListaOrdini", {{"num .Ordine", 650}, {"Cliente", 2000}, {"Nome Ordine", 0}, {"Ordine", 1150}, {"Consegna", 1150},
                                                 {"Invio", 1150}, {"Stato", 950}, {"Note", 1200}, {"Cod.Cliente", 1440}, {"Matricola", 1440}}));
    tab("Ordini Fornitori", 8, "Lista degli Ordini per Fornitori",
        ListaOrdiniFornitori = ui::listView(this, "ListaOrdiniFornitori",
                                    {{"Cod.Fornitore", 0}, {"Nome Fornitore", 5000}, {"Stato", 0}, {"Rif.Ordine", 1440}, {"Mail", 1440}}));
    // Columns of width 0 carry values for the code. LstProdotti_Click finds the article by the
    // barcode in the hidden first column and reads the unit of measure as sub-item 6, counting the
    // first column as 0, so a column inserted here shifts what it reads.
    tab("Prodotti", 6, "Prodotti in Magazzino",
        LstProdotti = ui::listView(this, "LstProdotti", {{"Barcode", 0}, {"Descrizione", 2000}, {"Giac.", 800}, {"CodFornitore", 0}, {"Fornitore", 1440},
                                                 {"Prezzo", 1000}, {"UM", 400}, {"Cod.", 0}, {"Costo", 1440}}));
    tab("Scheda Cliente", 7, "Schede Clienti",
        SchedeCliente = ui::listView(this, "SchedeCliente", {{"Data", 1600}, {"Cliente", 3000}, {"Cod.Scheda", 0}, {"Cod.Cliente", 0}, {"Acconto", 1440},
                                                     {"2° Acconto", 1440}, {"Saldo", 1440}, {"Sconto", 1440}, {"Note", 1440}, {"", 0}}));
    tab("Offerte", 5, "Offerte",
        ListOfferteSalvate = ui::listView(this, "ListOfferteSalvate", {{"Num.Offerta", 800}, {"Data", 1100}, {"Cliente", 2000}, {"Cod.Cliente", 0},
                                                               {"Imponibile", 1100}, {"Iva", 900}, {"Totale", 1100}, {"Note", 1200}}));
    tab("Scontrini", 9, "Scontrini Emessi",
        LstScontrini = ui::listView(this, "LstScontrini", {{"Totale", 1440}, {"Data", 1440}, {"Ora", 1440}, {"N°Ricevuta", 1440}, {"IdRicevuta", 0}, {"IdCliente", 0}}));
    tab("Hotel da Fatturare", 10, "Movimenti da fatturare",
        LstConsumiDaPagare = ui::listView(this, "LstConsumiDaPagare", {{"Data", 1000}, {"Ora", 1000}, {"Descrizione", 2500}, {"Imp. Unitario", 1500},
                                                               {"Qtà", 800}, {"Totale", 0}, {"IdMovHotel", 0}, {"doc.rif.", 0},
                                                               {"IdCliente", 0}, {"Id Reservation", 0}}));
    buildYearSteps();
    // Ties a list's click to a member function and drops the row number that comes with the
    // signal, since these handlers take no argument.
    const auto onClick = [this](ListView* view, void (FrmBollaMag::*handler)()) {
        connect(view, &ListView::ItemClick, this, [this, handler](int) { (this->*handler)(); });
    };
    onClick(ListaFatture, &FrmBollaMag::ListaFatture_Click);
    onClick(ListaRicevute, &FrmBollaMag::ListaRicevute_Click);
    onClick(LstScontrini, &FrmBollaMag::LstScontrini_Click);
    onClick(LstConsumiDaPagare, &FrmBollaMag::LstConsumiDaPagare_Click);
    onClick(ListaOrdini, &FrmBollaMag::ListaOrdini_Click);
    onClick(ListaOrdiniFornitori, &FrmBollaMag::ListaOrdiniFornitori_Click);
    onClick(ListOfferteSalvate, &FrmBollaMag::ListOfferteSalvate_Click);
    for (int element : {0, 1}) connect(ListaBolle.at(element), &ListView::ItemClick, this, [this, element](int) { ListaBolle_Click(element); });
    // Connected after the tabs are added, so building the lists does not run the handler for the
    // first page. Form_Load makes the first call of it.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int tab) { SSTab2_Click(tab); });
}

void FrmBollaMag::buildTotals() {
    auto* totals = FrTotali.place(0, new QGroupBox(QStringLiteral("Totali Fattura"), this));
    setTwipsGeometry(totals, 60, 8100, 5400, 2940);
    // Makes a caption and its value on one line and stores both through the references. The value
    // starts as "0" and is right-aligned so that the amounts stand under each other; CalcolaTotali
    // writes them afterwards.
    const auto pair = [&](QLabel*& caption, const char* captionName, const char* text, QLabel*& value, const char* valueName, int top) {
        caption = named(ui::label(totals, QString::fromUtf8(text), 120, top, 1800), captionName);
        value = named(ui::label(totals, QStringLiteral("0"), 2040, top, 3180), valueName);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    pair(LblVarie, "LblVarie", "Varie.", LblTotVarie, "LblTotVarie", 300);
    pair(lblSconto, "lblSconto", "Sconto", LblTotSconto, "LblTotSconto", 810);
    pair(LblImponibile, "LblImponibile", "Imp.", LblTotaleImponibile, "LblTotaleImponibile", 1320);
    pair(LblIva, "LblIva", "Iva", LblTotaleIva, "LblTotaleIva", 1830);
    pair(LblTotFat, "LblTotFat", "Totale", LblTotaleFattura, "LblTotaleFattura", 2340);
    QFont bold = LblTotaleFattura->font();
    bold.setBold(true);
    LblTotaleFattura->setFont(bold);
    // The charges line stays hidden until CalcolaTotali finds a document that shows charges.
    LblVarie->hide();
    LblTotVarie->hide();

    auto* summary = FrTotali.place(1, new QGroupBox(QString(), this));  // captioned by the load
    setTwipsGeometry(summary, 5520, 8100, 3840, 2940);
    LstTabIva = ui::listView(summary, "LstTabIva", {{"Aliquota", 900}, {"IVA", 1200}, {"Imponibile", 1440}});
    setTwipsGeometry(LstTabIva, 60, 300, 3720, 2580);
}

// ---- Load and activation ----

void FrmBollaMag::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    keysDrawn_ = false;
    // The load is cut into steps that are handed to runStep under one form and procedure name.
    // Several depend on earlier ones: the price tag is set before the product list is read, the
    // year labels before the lists that take their year from them, the combos are filled before
    // their texts are fitted, and the side tab is chosen before the delete key is drawn.
    const auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    step([&] {
        CambioSchedaDaCodice = false;
        // Besides the tab change, this flag keeps OptCliFor_Click from moving the focus during the
        // load. It is lowered in the last line of the load.
        PrimoCambioScheda = true;
        // While this is on, priceChanged does nothing, so texts put into the price boxes by code
        // set off no conversion. LstProdotti_Click turns it off once a product's prices are in
        // place.
        BloccoRicalcoloPrezzi = true;
        doc_ = CommercialDocument();
    });
    step([&] {
        // The tag, not the caption, says which selling price the product list shows: "P1" the
        // first, "P2" the second. It is set before VisualizzaMagazzino below reads it.
        setControlTag(CmdPrezzo, QStringLiteral("P1"));
        DataDalRecRep->setDate(platform::now().date());
    });
    // This does more than fill the combo: it ends in cmbTipo_Click, which words the keys for the
    // kind and puts the proposed number into the invoice's number box.
    step([&] { fillKindCombo(true); });
    step([&] { VisualizzaMagazzino(QString()); });
    step([&] {
        const QString year = QString::number(platform::now().date().year());
        for (QLabel* l : {LblAnnoFattura, LblAnnoBolleDaFatt, LblAnnoBolle}) l->setText(year);
    });
    // The VAT summary's caption stands over its columns.
    step([&] {
        FrTotali.at(1)->setTitle(QString(16, QLatin1Char(' ')) + Traduci(QStringLiteral("IVA")) + QString(7, QLatin1Char(' ')) +
                                 Traduci(QStringLiteral("Imponibile")));
    });
    // The year is read back from the label, so the list and the year written over it cannot
    // differ.
    step([&] { CaricaBolle(0, LblAnnoBolle->text().toInt()); });
    step([&] { CaricaFatt(LblAnnoFattura->text().toInt()); });
    step([&] { CaricaScontrini(); });
    step([&] { CaricaRicevute(); });
    step([&] { CaricaOrdiniClientiAttivi(); });
    step([&] { CaricaOrdiniFornitori(); });
    step([&] { CaricaOfferte(); });
    step([&] { CaricaClientiBollaFattura(); });
    step([&] { CaricaFornitoriBolla(); });
    step([&] { ElencaModiPagBollaFatt(); });
    step([&] { CaricaCausali(); });
    step([&] { CaricaModTrasporto(); });
    step([&] { CaricaSchede(QString()); });
    step([&] { CaricaTabIva(); });
    step([&] {
        ListModel names;
        // CaricaMagazzini fills the list of names and returns the one to stand in the combo.
        // setCurrentText raises no activated signal, so the choice made here does not run
        // CbMagazzino_Click and the products are not read a second time.
        const QString chosen = CaricaMagazzini(names, false);
        CbMagazzino->clear();
        for (const ListItem& it : names.items()) CbMagazzino->addItem(it.Text);
        CbMagazzino->setCurrentText(chosen);
    });
    // The row frame's background picture, laid to the frame's place.
    step([&] { CaricaSfondoFrame(fraProdotto, PicFrame); });
    step([&] { resetAdditionalData(); });
    step([&] {
        for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
        for (int i = 0; i < SSTab2->count(); ++i) SSTab2->setTabText(i, Traduci(SSTab2->tabText(i)));
    });
    step([&] {
        layOutQuickSearch();
        if (layout800_) layOutQuickSearch800x600();
    });
    step([&] {
        // A site's own payment, transport or causal text, a warehouse's name or a column's heading
        // longer than its combo is drawn smaller, once filled and placed.
        for (QComboBox* c : {cmbModPag, cmbModPagRicevuta, cmbTrasporto, CmbCausale, CbMagazzino}) fitComboText(c);
        for (int i : CmbCampiRicerca.indices()) fitComboText(CmbCampiRicerca.at(i));
    });
    step([&] {
        // The cash-desk receipts are offered on a station with a fiscal printer only.
        SSTab2->setTabVisible(9, fiscalDevice().fiscalPrinter());
        // "Prodotti", under its own heading.
        if (SSTab2->currentIndex() == 6) SSTab2_Click(6);
        else SSTab2->setCurrentIndex(6);
    });
    step([&] {
        QString section;
        LeggiLarghezzaCampiLista(LstProdBollaFat->model(), kDocumentRowColumns, section, LstProdBollaFat->model());
    });
    // The widths are read here and written in CmdEsci_Click from the same table, so list, column
    // count and section name agree in both directions.
    for (const KeptWidths& k : sideListWidths())
        step([&] {
            QString section = QString::fromLatin1(k.section);
            LeggiLarghezzaCampiLista(k.list->model(), k.columns, section, k.list->model());
        });
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        // The delete key is drawn with 1 on the side tabs 0 to 2, the invoices and the two
        // delivery-note lists, and with 2 on the others. As the products tab, 6, was brought to
        // the front a few steps earlier, the load draws it with 2. keysDrawn_ is set once this
        // first key exists.
        DisegnaTasto(CmdElimina, 3, QStringLiteral("Blu"), SSTab2->currentIndex() <= 2 ? 1 : 2, this, 0);
        keysDrawn_ = true;
        DisegnaTasto(CmdPulisci, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 6, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdEsci, 8, QStringLiteral("Grigio"), 1, this, 0);
    });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(this, s.Sfondo1);
        // The document's rows in the first list colours, the side lists in the second; the hotel
        // charges keep their own colours.
        applyStationListLook(LstProdBollaFat, s.ListBackColor1, s.ListForeColor1);
        for (ListView* l : {ListaRicevute, ListaBolle.at(0), ListaBolle.at(1), ListaOrdini, ListaFatture, LstProdotti, SchedeCliente,
                            ListOfferteSalvate, LstScontrini, ListaOrdiniFornitori})
            applyStationListLook(l, s.ListBackColor2, s.ListForeColor2);
        for (QLabel* l : {LblProdotti, LblIntestazioneBolleFatt, LblListaComposizione}) setForeColor(l, s.ListTitleColor1);
        // The header labels of the invoice and the delivery note with the search and row-frame
        // ones (0 to 40); the receipt's and the additional-data panel's keep their own colour.
        for (int i : LblCliente.indices())
            if (i <= 40) setForeColor(LblCliente.at(i), s.ListTitleColor2);
        for (QLabel* l : {LblImponibile, LblIva, LblTotFat, LblTotaleImponibile, LblTotaleIva, LblTotaleFattura, lblUnita})
            setForeColor(l, s.ListTitleColor2);
        // The switches, the side lists' frames (the three last keep their own) and the discount and
        // expenses on the frames' ground.
        std::vector<QWidget*> onFrames{CkDecurtaBolla, OptCliFor.at(0), OptCliFor.at(1), CkFatturaBolla, lblSconto, LblTotSconto,
                                       LblVarie, LblTotVarie};
        // find is used instead of at, and an element that does not exist is passed over. The limit
        // of 7 is a frame number, not a tab index.
        for (int i = 0; i <= 7; ++i)
            if (QGroupBox* f = FrListeInserimento.find(i)) onFrames.push_back(f);
        for (QWidget* w : onFrames) {
            setBackColor(w, s.Sfondo2);
            setForeColor(w, s.ListTitleColor2);
        }
        for (QLabel* l : {LblAnnoFattura, LblAnnoBolleDaFatt, LblAnnoBolle}) setBackColor(l, s.Sfondo2);
        for (QWidget* w : {static_cast<QWidget*>(fraFattura), static_cast<QWidget*>(FraBolla), static_cast<QWidget*>(FraRicevuta),
                           static_cast<QWidget*>(fraProdotto), static_cast<QWidget*>(FrTotali.at(0)), static_cast<QWidget*>(FrTotali.at(1))}) {
            setBackColor(w, s.Sfondo2);
            setForeColor(w, s.ListTitleColor2);
        }
        // The two tab controls: their tabs on the first ground with the captions in the first
        // title colour (the pages keep their frames' own colours).
        for (QTabWidget* t : {SSTab1, SSTab2}) {
            setBackColor(t->tabBar(), s.Sfondo1);
            setForeColor(t->tabBar(), s.ListTitleColor1);
        }
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        setHeadings(0);
        // The saved invoices' heading over the side list, as the window opens.
        LblProdotti->setText(Traduci(QStringLiteral("Lista Fatture Salvate")));
    });
    step([&] {
        // setChecked from code raises no clicked signal, so the handler is called by hand to swap
        // the two party combos. PrimoCambioScheda is still on, and so the focus stays where it is.
        OptCliFor.at(0)->setChecked(true);
        OptCliFor_Click(0);
    });
    step([&] { CalcolaTotali(); });
    step([&] {
        // The times go in through fillTime, which marks them as filled by the window; a plain
        // setText would make them count as typed, and a document saved an hour later would bear
        // the time the window was opened.
        TxtDataFattura->setText(today());
        fillTime(TxtOraFattura);
        TxtProgFattura->setText(CalcolaNumeroFattura());
        txtDataBolla->setText(today());
        fillTime(TxtOraDDT);
        txtProgBolla->setText(CalcolaNumeroBolla());
        TxtProgRicevuta->setText(CalcolaNumeroRicevuta());
        TxtDataRicevuta->setText(today());
        fillTime(TxtOraRicevuta);
    });
    // The starting point for the previous tab in the first change the user makes. The signal was
    // connected after the pages were added, so nothing else has set it from the tab control yet.
    currentTab_ = SSTab1->currentIndex();
    // The flag stands for the tab change the load's own choice of the invoice tab would raise;
    // the window opens on that tab already and raises none, so the user's first move is handled.
    PrimoCambioScheda = false;
}

void FrmBollaMag::Form_Activate() {
    // The totals are worked out again at each activation, as another window may have been in front
    // meanwhile, and the loading notice is taken away here.
    CalcolaTotali();
    CaricamentoInCorso->hide();
    runStep(name(), QStringLiteral("Form_Activate"), [&] {
        ListModel& m = LstProdBollaFat->model();
        // Set after the load has read the kept widths, so a width of 0 kept for this column does
        // not hide it. Column changes reach the view with the changed() that follows.
        m.column(kDocumentRowColumns).Width = 1500;  // "Barcode" is always shown
        m.changed();
    });
    // Once the window has its size on this screen (a smaller screen shrinks it after this).
    QTimer::singleShot(0, this, [this] { runStep(name(), QStringLiteral("Form_Activate"), [&] { fitCaptions(); }); });
}

// The captions of the document tabs, the row frame and the totals, translated and shrunk with the
// window on a smaller screen, drawn in a smaller font where their room does not hold them.
void FrmBollaMag::fitCaptions() {
    for (QWidget* area : {static_cast<QWidget*>(fraFattura), static_cast<QWidget*>(FraBolla), static_cast<QWidget*>(FraRicevuta),
                          static_cast<QWidget*>(fraProdotto), static_cast<QWidget*>(FrTotali.at(0)), static_cast<QWidget*>(FrDatiAggiuntivi),
                          static_cast<QWidget*>(FrListeInserimento.at(6)), static_cast<QWidget*>(FrListeInserimento.at(7))}) {
        for (QLabel* l : area->findChildren<QLabel*>()) {
            // Empty labels need no fitting. Some of them, such as the unit and the row's total,
            // get their text later, when a row is entered.
            if (l->text().trimmed().isEmpty()) continue;
            const QRect room = l->contentsRect();
            // A label that wraps is measured as a block of its own width with practically
            // unlimited height, so the height decides. For a single line the height is entered as
            // 0 and the width alone decides. A caption of 90 pixels in a room of 80 is fitted, one
            // of 70 is left alone.
            const QRect need = l->wordWrap() ? l->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text())
                                             : QRect(0, 0, l->fontMetrics().horizontalAdvance(l->text()), 0);
            if (need.width() > room.width() || need.height() > room.height()) fitCaption(l);
        }
        for (QAbstractButton* b : area->findChildren<QAbstractButton*>()) {
            // Push buttons are passed over here; this loop is for the options and the check boxes.
            if (!qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b)) continue;
            // The room taken by the option's mark: the style's indicator width plus 4, and at
            // least 24 pixels. It is added to the text's width, since the mark and the text share
            // the control's width.
            const int mark = std::max(24, b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) + 4);
            QFont f = b->font();
            // The font shrinks by half a point at a time until text and mark fit, or until it is
            // down to one point under kTouchKeyMinimumPoints; that limit ends the loop for a text
            // that would not fit at any size. It starts from the present font, so a caption that
            // already fits is unchanged when the window is activated again.
            while (QFontMetrics(f).horizontalAdvance(b->text()) + mark > b->width() && f.pointSizeF() > kTouchKeyMinimumPoints - 1)
                f.setPointSizeF(f.pointSizeF() - 0.5);
            b->setFont(f);
        }
    }
}

bool FrmBollaMag::eventFilter(QObject* watched, QEvent* event) {
    // The double click opens the number frame and is not swallowed: unless keyFiltered takes it,
    // the event goes on to the box as usual.
    if (watched == TxtProgFattura && event->type() == QEvent::MouseButtonDblClick) TxtProgFattura_DblClick();
    // keyFiltered has the first say. When it returns true the event ends here and reaches neither
    // the focus handling below nor the box.
    if (keyFiltered(watched, event)) return true;
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The focus handling is for the text boxes inside the row frame; the cast gives null for other
    // watched objects and they fall through to the base class. On entry the selection is put off
    // to the next turn of the event loop, because a mouse press that gives the focus places the
    // cursor afterwards and would undo it. Leaving the serial box runs the serial check.
    if (box && fraProdotto->isAncestorOf(box)) {
        if (event->type() == QEvent::FocusIn)  // the whole text selected, so typing replaces it
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        else if (event->type() == QEvent::FocusOut && box == TxtLotto)
            TxtLotto_LostFocus();
    }
    return Form::eventFilter(watched, event);
}

// ---- Entry points ----

void FrmBollaMag::newDocument(commercial::DocumentKind kind) {
    // The tab is changed from code, so SSTab1_Click asks no question and clears nothing; the
    // clearing is done here for the one tab concerned. The totals come last, when rows and boxes
    // are in their new state.
    Load();
    selectTabFromCode(int(tabOf(kind)));
    TxtBollaDaFatturare->clear();  // a new document comes from no delivery note
    switch (tabOf(kind)) {
    case DocumentTab::Invoice: {
        // The clearing comes before the choice of the kind, as it refills the kind combo and
        // leaves it on the first entry. For a credit note: cleared, the combo stands on its first
        // entry, then the credit note's entry is chosen and cmbTipo_Click, which a setCurrentIndex
        // does not raise, sets its captions and its number.
        puliscicampifatt();
        const int i = cmbTipo->findText(commercial::invoiceKindEntry(kind));
        cmbTipo->setCurrentIndex(i);
        cmbTipo_Click();
        break;
    }
    case DocumentTab::DeliveryNote: puliscicampibolla(); break;
    case DocumentTab::Receipt: PulisciCampiRicevuta(); break;
    }
    CalcolaTotali();
}

void FrmBollaMag::loadRows(const std::vector<commercial::DocumentRow>& rows) {
    // The old rows are cleared before the new ones are copied in, so the argument must not be the
    // document's own vector: it would be emptied first. The list and the totals are then rebuilt
    // from the copy.
    doc_.clearRows();
    doc_.rows = rows;
    showRows();
    CalcolaTotali();
}

CommercialDocument& FrmBollaMag::document() {
    // The boxes are read at each call, so the returned document matches the screen at that moment.
    // What is typed later reaches a kept reference with the next readHeaders.
    readHeaders();
    return doc_;
}

// A new document's time box shows the time it was cleared at; left so, the document takes the time
// it is saved or printed at (the writers' time for a box that holds none), not the window's.
void FrmBollaMag::fillTime(QLineEdit* box) {
    // An entry in filledTimes_ also means that the box is already connected, so repeated calls add
    // no second handler. For that reason a box goes through fillTime before showStoredTime first
    // touches it; Form_Load does this for the three document times.
    if (!filledTimes_.count(box))  // any later text (typed, or a saved document's) is the document's
        connect(box, &QLineEdit::textChanged, this, [this, box] { filledTimes_[box] = false; });
    // The text goes in before the mark: setText raises textChanged, whose handler sets the mark to
    // false. In the other order a freshly filled time would at once count as typed.
    box->setText(timeNow());
    filledTimes_[box] = true;
}

void FrmBollaMag::showStoredTime(QLineEdit* box, const QString& time) {
    // The mark is lowered here explicitly because an unchanged text raises no signal. If the box
    // shows a filled 10:15:00 and the stored document has 10:15:00 as well, textChanged stays
    // silent, and the document would otherwise lose its own time at the next save.
    box->setText(time);
    filledTimes_[box] = false;
}

QString FrmBollaMag::documentTime(const QLineEdit* box) const {
    // A time the window filled in is returned as an empty text, which leaves it to the writers to
    // put in the time of saving or printing. A box that was never filled that way, or was changed
    // since, gives its text.
    const auto it = filledTimes_.find(box);
    return it != filledTimes_.end() && it->second ? QString() : box->text();
}

// Takes over the boxes of all three tabs, whichever is in front, as plain texts without checking
// them. Rows and due dates are not read here: they live in doc_ itself and the lists only show
// them.
void FrmBollaMag::readHeaders() {
    InvoiceHeader& i = doc_.invoice;
    // The combo holds a single delivery-note entry while that tab is used, and a text that names
    // no invoice kind is read as an ordinary invoice.
    i.kind = invoiceKindOf(cmbTipo->currentText()).value_or(commercial::DocumentKind::Invoice);
    i.number = TxtProgFattura->text();
    i.date = TxtDataFattura->text();
    i.time = documentTime(TxtOraFattura);
    i.customer = CmbClientiFattura->currentText();
    i.customerCode = TxtCodClienteFattura->text();
    i.address = txtIndirizzoFattura->text();
    i.postCode = txtCapFattura->text();
    i.city = txtcittaFattura->text();
    i.vatNumber = txtPIVAFattura->text();
    i.taxCode = txtCodFiscFattura->text();
    i.paymentForm = cmbModPag->currentText();
    i.notes = TxtNote->text();
    i.discount = TxtScontoFattura->text();
    i.receiptCode = TxtCodScontrino->text();
    // isHidden asks about the label itself. isVisible would also be false while another tab covers
    // the invoice, and the reference to the delivery note would then be lost from an invoice read
    // from that tab.
    i.fromDeliveryNote = !LblCliente.at(40)->isHidden() ? LblCliente.at(40)->text() : QString();
    i.destination = txtDestFatt->text();
    i.destinationAddress = txtIndFatt->text();
    i.destinationPostCode = txtCapFatt->text();
    i.destinationCity = txtCittaFatt->text();
    i.transportCharges = TxtSpeseTrasporto->text();
    i.collectionCharges = TxtSpeseIncasso->text();
    i.saleCausal = TxtCausaleVendita->text();
    i.carrier = TxtTrasporto->text();
    i.transportDate = TxtDataTrasporto->text();
    i.transportTime = TxtOraTrasporto->text();
    i.packages = TxtNumColli->text();
    i.port = TxtPorto->text();
    i.appearance = TxtAspettoEsteriore->text();
    DeliveryNoteHeader& d = doc_.deliveryNote;
    // One of the two options decides the party: element 1 stands for customers, element 0 for
    // suppliers. Both combos are read below whatever the choice, and this flag says which name
    // counts.
    d.toCustomer = OptCliFor.at(1)->isChecked();
    d.number = txtProgBolla->text();
    d.date = txtDataBolla->text();
    d.time = documentTime(TxtOraDDT);
    d.customer = CmbClientiBolla->currentText();
    d.supplier = CmbFornitoriBolla->currentText();
    d.address = txtIndirizzoBolla->text();
    d.postCode = txtCapBolla->text();
    d.city = txtCittaBolla->text();
    d.vatNumber = txtPivaBolla->text();
    d.name = TxtRagioneSocialeBolla->text();
    d.taxCode = txtCodFiscBolla->text();
    d.destination = txtDestBolla->text();
    d.destinationAddress = txtIndBolla->text();
    d.destinationPostCode = txtCapDestBolla->text();
    d.destinationCity = txtCittaDestBolla->text();
    d.causal = CmbCausale->currentText();
    d.transport = cmbTrasporto->currentText();
    d.packages = TxtTotaleColli->text();
    d.notes = txtNoteBolla->text();
    d.discount = TxtScontoBolla->text();
    d.invoiceFollows = CkFatturaBolla->isChecked();
    d.takeFromStock = CkDecurtaBolla->isChecked();
    d.toBeInvoiced = TxtBollaDaFatturare->text() == QLatin1String("Si");
    ReceiptHeader& r = doc_.receipt;
    r.number = TxtProgRicevuta->text();
    r.date = TxtDataRicevuta->text();
    r.time = documentTime(TxtOraRicevuta);
    r.customer = CmbClientiRicevuta->currentText();
    r.customerCode = TxtCodClienteRicevuta->text();
    r.address = txtIndirizzoRicevuta->text();
    r.vatNumber = txtPIVARicevuta->text();
    r.postCode = txtCapRicevuta->text();
    r.city = txtcittaRicevuta->text();
    r.taxCode = txtCodFiscRicevuta->text();
    r.paymentForm = cmbModPagRicevuta->currentText();
    r.discount = TxtScontoRicevuta->text();
    r.notes = txtNoteRicevuta->text();
    r.booking = TxtIdPrenotazione->text();
    // The tab is taken from the control once more, so a document read here carries the tab in
    // front even when no change of tab has been reported.
    doc_.tab = DocumentTab(SSTab1->currentIndex());
}

// The list shows the rows in the order of doc_.rows. The handlers rely on it: list row n, counted
// from 1, is doc_.rows[n - 1]. Any change to the rows therefore has to be followed by this call
// before the list is clicked again.
void FrmBollaMag::showRows() { showDocumentRows(LstProdBollaFat->model(), doc_.rows); }

// ---- Tabs and kinds ----

void FrmBollaMag::selectTabFromCode(int tab) {
    // The early return is needed for the flag as much as for speed. Setting the tab that is
    // already in front raises no signal, so nothing would lower CambioSchedaDaCodice, and the
    // user's next change of tab would be swallowed with its questions and clearing.
    if (SSTab1->currentIndex() == tab) return;
    CambioSchedaDaCodice = true;
    SSTab1->setCurrentIndex(tab);
}

void FrmBollaMag::setHeadings(int tab) {
    static const char* const headings[3][3] = {
        {"Intestazione Fattura", "Lista Composizione Fattura", "Totali Fattura"},
        {"Intestazione DDT", "Lista Composizione DDT", "Totali DDT"},
        {"Intestazione Ricevuta", "Lista Composizione Ricevuta", "Totali Ricevuta"},
    };
    // The number indexes the table below, and QTabWidget reports -1 when it has no page.
    if (tab < 0 || tab > 2) return;
    LblIntestazioneBolleFatt->setText(Traduci(QString::fromUtf8(headings[tab][0])));
    LblListaComposizione->setText(Traduci(QString::fromUtf8(headings[tab][1])));
    FrTotali.at(0)->setTitle(Traduci(QString::fromUtf8(headings[tab][2])));
}

void FrmBollaMag::fillKindCombo(bool invoiceTab) {
    cmbTipo->clear();
    if (invoiceTab) cmbTipo->addItems(invoiceKindEntries());
    else cmbTipo->addItem(stationKindWord(kindKeyword(commercial::DocumentKind::DeliveryNote)));  // the keyword in the station's word
    cmbTipo->setCurrentIndex(0);
    // Filling the combo by code raises no activated signal, so the handler is called here. It also
    // overwrites the invoice's number box with the proposed number, which callers have to expect.
    cmbTipo_Click();
}

void FrmBollaMag::SSTab1_Click(int previous) {
    const QString proc = QStringLiteral("SSTab1_Click");
    // A change made by code is let through once, without questions or clearing, and both flags are
    // lowered. Each raised flag thus has to be matched by exactly one change of tab.
    if (PrimoCambioScheda || CambioSchedaDaCodice) {
        PrimoCambioScheda = false;
        CambioSchedaDaCodice = false;
        return;
    }
    const int now = SSTab1->currentIndex();
    // Returns to the tab that was left. The flag is raised first because setCurrentIndex runs
    // SSTab1_Click again before it returns; without it the way back would ask its own question.
    // The two tabs differ here, so that inner call is certain to come and lower the flag.
    const auto putBack = [&] {
        CambioSchedaDaCodice = true;
        SSTab1->setCurrentIndex(previous);
    };
    const QString title = QStringLiteral("Fatture e DDT");
    // The rows of a saved invoice or receipt belong to it: on the other document tabs they would
    // be saved as a second document of the same goods, out of stock and in the takings twice. (A
    // note to invoice comes along to its invoice below.)
    if (doc_.loadedTab && int(*doc_.loadedTab) == previous && (previous == 2 || now == 2)) {
        runStep(name(), proc, [&] {
            doc_.clearRows();
            showRows();
        });
    }
    if (previous == 0 && now == 1) {
        // Either a name or a row counts as data worth asking about. A cleared combo holds one
        // space, which blank() treats as empty. Data that belongs to a note being invoiced is
        // moved on without the question.
        const bool data = !blank(CmbClientiFattura->currentText()) || !doc_.rows.empty();
        if (data && TxtBollaDaFatturare->text() != QLatin1String("Si")) {
            const QString answer = NewMsgBox(QStringLiteral("Si sta passando da scheda Fattura a quella della Bolla mentre ci sono dei dati Fattura "
                                                            "che perderesti. Vuoi Porseguire?"),
                                             4, title);
            // The refusal is handled before anything is cleared, so after a No the header and the
            // rows are as they were and the tab goes back.
            if (answer.toInt() == vb::No) return putBack();
            runStep(name(), proc, [&] {
                puliscicampifatt();
                doc_.clearRows();
                showRows();
            });
        }
    } else if (previous == 1 && now == 0) {
        // A note to be invoiced keeps its rows in doc_ and hands its header over; the other branch
        // treats the invoice as a new document and empties the note.
        if (TxtBollaDaFatturare->text() == QLatin1String("Si")) {
            runStep(name(), proc, [&] {
                // The name is set first, because the code is looked up from the combo's text just
                // below. setEditText does not count as typing, so it does not set the code to "0"
                // behind the lookup.
                CmbClientiFattura->setEditText(blank(CmbClientiBolla->currentText()) ? QStringLiteral(" ") : CmbClientiBolla->currentText());
                // The invoice is made out to whom the goods went: the note's address, tax numbers
                // and destination come with the name, so the header needs nothing picked again.
                TxtCodClienteFattura->setText(QString::number(CercaNomeCliente(CmbClientiFattura->currentText())));
                // Each pair is the invoice's box first and the note's second; the loop copies from
                // right to left. Boxes not listed, such as the notes and the payment form, keep
                // what the invoice tab holds.
                const std::pair<QLineEdit*, QLineEdit*> party[] = {
                    {txtIndirizzoFattura, txtIndirizzoBolla}, {txtCapFattura, txtCapBolla},   {txtcittaFattura, txtCittaBolla},
                    {txtCodFiscFattura, txtCodFiscBolla},     {txtPIVAFattura, txtPivaBolla}, {txtDestFatt, txtDestBolla},
                    {txtIndFatt, txtIndBolla},                {txtCapFatt, txtCapDestBolla},  {txtCittaFatt, txtCittaDestBolla}};
                for (auto [invoiceBox, noteBox] : party) invoiceBox->setText(noteBox->text());
                LblCliente.at(40)->setText(Traduci(QStringLiteral("Da DDT n°")) + QLatin1Char(' ') + txtProgBolla->text());
                // Showing the label is what links the invoice to the note: readHeaders records the
                // reference while the label is not hidden.
                LblCliente.at(40)->show();
            });
        } else {
            // Both party combos are looked at, although one is hidden, since each keeps its text
            // when the other is shown.
            const bool data = !blank(CmbFornitoriBolla->currentText()) || !blank(CmbClientiBolla->currentText()) || !doc_.rows.empty();
            if (data) {
                const QString answer = NewMsgBox(QStringLiteral("Si sta passando da scheda DDT a quella della Fattura mentre ci sono dei dati nel DDT "
                                                                "che perderesti. Vuoi Porseguire?"),
                                                 4, title);
                if (answer.toInt() == vb::No) return putBack();
            }
            runStep(name(), proc, [&] {
                LblCliente.at(40)->hide();
                puliscicampibolla();
                doc_.clearRows();
                showRows();
            });
        }
    }
    // These steps come after the questions and the clearing, once the new tab is certain. The kind
    // combo is refilled for the invoice or the note, which also proposes a fresh invoice number
    // when the invoice tab is entered. The receipt tab has no kinds and gets its headings alone.
    runStep(name(), proc, [&] {
        setHeadings(now);
        if (now == 0) {
            fillKindCombo(true);
            CmbClientiFattura->setFocus();
        } else if (now == 1) {
            fillKindCombo(false);
            (OptCliFor.at(0)->isChecked() ? CmbFornitoriBolla : CmbClientiBolla)->setFocus();
        }
    });
    // The rows may have been cleared and doc_.tab has changed, so the totals are worked out for
    // the new tab in each case that was not refused.
    CalcolaTotali();
}

void FrmBollaMag::cmbTipo_Click() {
    runStep(name(), QStringLiteral("cmbTipo_Click"), [&] {
        const std::optional<commercial::DocumentKind> kind = invoiceKindOf(cmbTipo->currentText());
        // A text that names no invoice kind leaves captions, kind and number as they are.
        if (!kind) return;
        static const char* const captions[3][3] = {
            {"SALVA FATTURA", "STAMPA FATTURA", "Num Fattura:"},
            {"SALVA N.C.", "STAMPA N.C.", "Num N.C.:"},
            {"SALVA N.D.", "STAMPA N.D.", "Num N.D.:"},
        };
        // Picks the row of the table above: 1 for a credit note, 2 for a debit note, 0 for
        // whatever else the kind may be. For a credit note the keys read "SALVA N.C." and "STAMPA
        // N.C.".
        const int k = *kind == commercial::DocumentKind::CreditNote ? 1 : *kind == commercial::DocumentKind::DebitNote ? 2 : 0;
        CmdSalvaFattura->setText(Traduci(QString::fromUtf8(captions[k][0])));
        CmdStampaFattura->setText(Traduci(QString::fromUtf8(captions[k][1])));
        LblCliente.at(11)->setText(Traduci(QString::fromUtf8(captions[k][2])));
        // The kind goes into the document at once, so code that works on doc_ before the next
        // readHeaders already sees it.
        doc_.invoice.kind = *kind;
        // Each run replaces the number in the box, a typed one included. Code that shows a certain
        // number has to set it after the kind.
        TxtProgFattura->setText(proposedNumber(*kind));
    });
}

void FrmBollaMag::OptCliFor_Click(int index) {
    runStep(name(), QStringLiteral("OptCliFor_Click"), [&] {
        // The hidden combo keeps its text; switching between suppliers, 0, and customers, 1,
        // changes what is shown and asked for, not what was entered.
        CmbFornitoriBolla->setVisible(index == 0);
        CmbClientiBolla->setVisible(index != 0);
        // Once the window is in use the combo just shown takes the typing.
        if (SSTab2->isVisible() && !PrimoCambioScheda) (index == 0 ? CmbFornitoriBolla : CmbClientiBolla)->setFocus();
    });
}

// ---- Clearing ----

void FrmBollaMag::puliscicampifatt() {
    const QString proc = QStringLiteral("puliscicampifatt");
    // Forgets the invoice last shown as saved before the boxes are emptied, so the new invoice is
    // not measured against it.
    invoiceShownAsSaved_.clear();
    const auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    step([&] {
        doc_.clearRows();
        showRows();
    });
    // This number is a first value: the refilling of the kind combo further down ends in
    // cmbTipo_Click and writes the number proposed for the first kind over it.
    step([&] { TxtProgFattura->setText(CalcolaNumeroFattura()); });
    step([&] {
        TxtDataFattura->setText(today());
        fillTime(TxtOraFattura);
        TxtNote->clear();
        TxtCodScontrino->clear();
        // The day and the closure of the receipt are kept in the document without a box of their
        // own, so clearing the boxes would leave them behind; they go together with the receipt's
        // code above.
        doc_.invoice.receiptDay.clear();
        doc_.invoice.receiptClosure.reset();
        // setEditText does not raise textEdited, so the handler that sets the code to "0" after
        // typing does not run; the line below does it by hand.
        CmbClientiFattura->setEditText(QStringLiteral(" "));
        TxtCodClienteFattura->setText(QStringLiteral("0"));  // the previous customer's code goes with the name
        for (QLineEdit* t : {txtIndirizzoFattura, txtCapFattura, txtcittaFattura, txtPIVAFattura, txtCodFiscFattura, txtDestFatt, txtIndFatt,
                             txtCapFatt, txtCittaFatt})
            t->clear();
        // The payment combo takes entries from its list and no free text, so blank means an entry
        // of one space, which setBlank adds when the list has none.
        ui::setBlank(cmbModPag);
        LblCliente.at(40)->hide();
    });
    step([&] { fillKindCombo(true); });
    step([&] {
        TxtScontoFattura->clear();
        resetAdditionalData();
    });
}

// The invoice's additional data and due dates as a new invoice has them; the discount on the
// total and the footer lines are left as they are.
void FrmBollaMag::resetAdditionalData() {
    runStep(name(), QStringLiteral("puliscicampifatt"), [&] {
        TxtTrasporto->clear();
        // The transport date follows the station's regional form, while the document dates have
        // the fixed form of today(). The time beside it is written without fillTime and counts as
        // entered text.
        TxtDataTrasporto->setText(regionalShortDate(platform::now().date()));
        TxtOraTrasporto->setText(platform::now().time().toString(QStringLiteral("HH:mm:ss")));
        TxtAspettoEsteriore->setText(Traduci(QStringLiteral("A vista")));
        TxtNumColli->setText(QStringLiteral("1"));
        TxtPorto->setText(Traduci(QStringLiteral("Franco")));
        TxtSpeseIncasso->clear();
        TxtSpeseTrasporto->clear();
        TxtCausaleVendita->setText(Traduci(QStringLiteral("Vendita")));
        // The due dates stand in the document and in the list that shows them, and both are
        // emptied together. Otherwise the list would show dates the document no longer has, or the
        // document would keep dates that nobody sees.
        doc_.invoice.dueDates.clear();
        LstScadenze->model().clear();
        LstScadenze->model().changed();
        TxtImportoScadenze->clear();
    });
}

void FrmBollaMag::PulisciCampiRicevuta() {
    runStep(name(), QStringLiteral("PulisciCampiRicevuta"), [&] {
        doc_.clearRows();
        showRows();
        TxtProgRicevuta->setText(CalcolaNumeroRicevuta());
        TxtDataRicevuta->setText(today());
        fillTime(TxtOraRicevuta);
        txtNoteRicevuta->clear();
        CmbClientiRicevuta->setEditText(QStringLiteral(" "));
        TxtCodClienteRicevuta->setText(QStringLiteral("0"));
        // CalcolaTotali takes any booking number above 0 to mean that the rows are a stay's
        // charges. Back at "0", the next document is counted as an ordinary one.
        TxtIdPrenotazione->setText(QStringLiteral("0"));
        for (QLineEdit* t : {txtIndirizzoRicevuta, txtCapRicevuta, txtcittaRicevuta, txtPIVARicevuta, txtCodFiscRicevuta, TxtScontoRicevuta})
            t->clear();
        ui::setBlank(cmbModPagRicevuta);
    });
}

void FrmBollaMag::puliscicampibolla() {
    const QString proc = QStringLiteral("puliscicampibolla");
    runStep(name(), proc, [&] {
        doc_.clearRows();
        showRows();
    });
    // The number is asked for anew at each clearing, so a note saved since the last proposal is
    // taken into account.
    runStep(name(), proc, [&] { txtProgBolla->setText(CalcolaNumeroBolla()); });
    runStep(name(), proc, [&] {
        txtDataBolla->setText(today());
        fillTime(TxtOraDDT);
        txtNoteBolla->clear();
        CmbClientiBolla->setEditText(QStringLiteral(" "));
        CmbFornitoriBolla->setEditText(QStringLiteral(" "));
        for (QLineEdit* t : {TxtRagioneSocialeBolla, txtIndirizzoBolla, txtCapBolla, txtCittaBolla, txtPivaBolla, txtCodFiscBolla, txtDestBolla,
                             txtIndBolla, txtCapDestBolla, txtCittaDestBolla, TxtScontoBolla})
            t->clear();
        ui::setBlank(cmbTrasporto);
        ui::setBlank(CmbCausale);
        // With the mark gone, a later move to the invoice tab treats the note as ordinary data and
        // asks before dropping it. The number of packages and the two switches of the tab are left
        // as they stand.
        TxtBollaDaFatturare->clear();
    });
}

void FrmBollaMag::CmdPulisci_Click() {
    doc_.clearRows();
    showRows();
    CalcolaTotali();
    puliscicampifatt();
    puliscicampibolla();
}

// ---- Invoice number frame ----

void FrmBollaMag::TxtProgFattura_DblClick() {
    // Both boxes begin with the number in use, so confirming without typing changes nothing. The
    // frame lies over the header and is raised above it.
    TxtProgAttuale->setText(TxtProgFattura->text());
    TxtProssimoProg->setText(TxtProgFattura->text());
    setTwipsGeometry(FrProgressivi, 8040, 1440, 3615, 2295);
    FrProgressivi->show();
    FrProgressivi->raise();
}

void FrmBollaMag::CmdConfermaProg_Click() {
    FrProgressivi->hide();
    // The entry goes into the invoice's number box, where readHeaders picks it up like a number
    // typed there.
    TxtProgFattura->setText(TxtProgAttuale->text());
}

void FrmBollaMag::CmdAnnullaProg_Click() { FrProgressivi->hide(); }

// ---- Totals ----

void FrmBollaMag::CalcolaTotali() {
    runStep(name(), QStringLiteral("CalcolaTotali"), [&] {
        // The charges are copied from their boxes here, so the totals are right without a full
        // readHeaders. The kind, the tab and the rows are already kept up to date in doc_ by their
        // own handlers.
        doc_.invoice.transportCharges = TxtSpeseTrasporto->text();
        doc_.invoice.collectionCharges = TxtSpeseIncasso->text();
        // An invoice made at the room bill names its booking: its rows are the stay's charges.
        totals_ = commercial::CalcolaTotali(doc_, TxtIdPrenotazione->text().trimmed().toLongLong() > 0);
        LblTotaleFattura->setText(totalsText(totals_.total));
        LblTotaleIva->setText(totalsText(totals_.vat));
        LblTotaleImponibile->setText(totalsText(totals_.taxable));
        LblTotSconto->setText(totalsText(totals_.discount));
        LblVarie->setVisible(totals_.chargesShown);
        LblTotVarie->setVisible(totals_.chargesShown);
        LblTotVarie->setText(totalsText(totals_.charges));
        // The 800x600 summary has room for three lines: there the rates the document does not
        // use are left out once one is used, so that every rate it carries reads without scrolling.
        const bool anyUsed = std::any_of(totals_.summary.begin(), totals_.summary.end(), [](const VatSummaryLine& l) {
            return l.taxable != platform::Currency() || l.vat != platform::Currency();
        });
        std::vector<ListItem> lines;
        for (const VatSummaryLine& l : totals_.summary) {
            // On the small layout, once one rate is used, lines with neither taxable amount nor
            // tax are skipped. With 4, 10 and 22 in the summary and goods at 10 alone, one line
            // remains there, while the larger layout shows all three.
            if (layout800_ && anyUsed && l.taxable == platform::Currency() && l.vat == platform::Currency()) continue;
            ListItem item;
            // The cells follow the columns of LstTabIva: the rate as the row's text, then the tax,
            // then the taxable amount.
            item.Text = QString::number(l.rate) + QLatin1Char('%');
            item.setSubItems(1, totalsText(l.vat));
            item.setSubItems(2, totalsText(l.taxable));
            lines.push_back(std::move(item));
        }
        LstTabIva->model().setItems(std::move(lines));
    });
}

// ---- Command bar ----

void FrmBollaMag::PremiPulsante(int index) {
    runStep(name(), QStringLiteral("PremiPulsante"), [&] { EffettoTasto(index, this, 1); });
    // The keys are numbered from 0 by the caller and from 1 here, the numbers DisegnaTasto is
    // given in the load: index 2 is key 3, the delete key. Numbers without a case get the press
    // effect and nothing more.
    switch (index + 1) {
    case 3: CmdElimina_Click(); break;
    case 4: CmdPulisci_Click(); break;
    case 5: CmdRimuovi_Click(); break;
    case 6: CmdTabelle_Click(); break;
    case 8: CmdEsci_Click(); break;
    default: break;
    }
}


void FrmBollaMag::CmdEsci_Click() {
    // The loading notice stands while the widths are written.
    CaricamentoInCorso->show();
    CaricamentoInCorso->raise();
    // The writing below runs without returning to the event loop, so the notice has to be painted
    // now; it would otherwise be hidden again before it was ever drawn.
    paintNow();
    runStep(name(), QStringLiteral("CmdEsci_Click"), [&] {
        QString section;
        ScriviLarghezzaCampiLista(LstProdBollaFat->model(), kDocumentRowColumns, section);
    });
    for (const KeptWidths& k : sideListWidths())
        runStep(name(), QStringLiteral("CmdEsci_Click"), [&] {
            // The section is made anew for each list, so no list is written under the name of the
            // one before it.
            QString section = QString::fromLatin1(k.section);
            ScriviLarghezzaCampiLista(k.list->model(), k.columns, section);
        });
    CaricamentoInCorso->hide();
    // The window is unloaded last, since the widths are read from the lists it owns.
    Unload();
}

// One table for both reading and writing: the list, how many of its columns are kept and the
// section they are kept under. The count may be smaller than the list's columns: LstScontrini has
// six, the last two of width 0, and keeps four. The pointers are taken at the call, so it may be
// used once the side lists are built.
std::vector<FrmBollaMag::KeptWidths> FrmBollaMag::sideListWidths() const {
    // Sections of the editor's own: the lists' names are those of other windows' lists too (the
    // goods receipt's products, delivery notes and orders, the receipt history's receipts, the
    // customer account's cards), whose widths are theirs. The two delivery-note lists keep one
    // each, so a border dragged in one is not lost to the other.
    return {{LstProdotti, 9, "BollaMagProdotti"},
            {SchedeCliente, 9, "BollaMagSchede"},
            {ListaFatture, 7, "BollaMagFatture"},
            {ListaBolle.at(0), 6, "BollaMagBolle"},
            {ListaBolle.at(1), 6, "BollaMagBolleDaFatturare"},
            {ListOfferteSalvate, 8, "BollaMagOfferte"},
            {ListaOrdini, 9, "BollaMagOrdini"},
            {LstScontrini, 4, "BollaMagScontrini"},
            {ListaOrdiniFornitori, 5, "BollaMagOrdiniFornitori"},
            {LstConsumiDaPagare, 10, "BollaMagConsumiHotel"}};
}

// ---- Row frame and stock picking list ----

void FrmBollaMag::buildRowFrame() {
    // The row frame stands over the header and the side lists while a row is entered; seven rows
    // of its boxes, the keys at the foot.
    fraProdotto = named(new QGroupBox(QStringLiteral("Prodotto:"), this), "fraProdotto");
    setTwipsGeometry(fraProdotto, 4200, 1920, 7335, 4215);
    QGroupBox* f = fraProdotto;
    // The picture is made before the frame's other controls because Qt draws later children over
    // earlier ones; made last it would cover the boxes. It lets the mouse through, so clicks are
    // not caught by it.
    PicFrame = new SkinImage(f);
    PicFrame->setObjectName(QStringLiteral("PicFrame"));
    PicFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    PicFrame->hide();
    // Top of the frame's row k in twips: row 0 at 300, row 6 at 300 + 540 * 6 = 3540. Keys of 600
    // on that last row end at 4140, just inside the frame's height of 4215, so an eighth row needs
    // a taller frame.
    const auto top = [](int k) { return 300 + 540 * k; };
    const auto caption = [&](const char* text, const char* name, int left, int k, int width) {
        return named(ui::label(f, QString::fromUtf8(text), left, top(k) + 60, width), name);
    };
    caption("Quantità:", "LblQuantita", 120, 0, 900);
    txtQuantita = ui::textBox(f, "txtQuantita", 1080, top(0), 1000);
    lblUnita = named(ui::label(f, QString(), 2140, top(0) + 60, 700), "lblUnita");
    caption("IVA", "LblIvaRiga", 4300, 0, 500);
    TxtIva = ui::combo(f, "TxtIva", true, 4860, top(0), 2220);
    // The two prices' captions run onto two lines beside their boxes, as tall as the boxes.
    for (const auto& [text, labelName, left] : {std::tuple{"Netto Prezzo vendita:", "LblNetto", 120},
                                                std::tuple{"Lordo Prezzo vendita:", "LblLordo", 3300}}) {
        QLabel* l = named(ui::label(f, QString::fromUtf8(text), left, top(1), 1200), labelName);
        setTwipsGeometry(l, left, top(1), 1200, 420);
        l->setWordWrap(true);
    }
    TxtPrezzoVenditaNetto = ui::textBox(f, "TxtPrezzoVenditaNetto", 1380, top(1), 1500);
    TxtPrezzoVenditaLordo = ui::textBox(f, "TxtPrezzoVenditaLordo", 4560, top(1), 1500);
    // The option beside a price box, without a caption of its own, marks the price typed in.
    placeOn(OptNettoLordo, 0, new QRadioButton, f);
    setTwipsGeometry(OptNettoLordo.at(0), 2940, top(1), 330, 420);
    placeOn(OptNettoLordo, 1, new QRadioButton, f);
    setTwipsGeometry(OptNettoLordo.at(1), 6120, top(1), 330, 420);
    // Option 0 stands for the net price and 1 for the gross one. The same numbers are used by
    // OptNettoLordo_Click, priceChanged and the confirmation.
    OptNettoLordo.at(0)->setChecked(true);
    caption("Sconto %:", "LblScontoRiga", 3300, 2, 1100);
    TxtSconto = ui::textBox(f, "TxtSconto", 4460, top(2), 1000);
    caption("Matricola:", "LblMatricola", 120, 3, 1100);
    TxtLotto = ui::textBox(f, "TxtLotto", 1260, top(3), 3000);
    CmdMatricola = ui::key(f, "CmdMatricola", QStringLiteral("..."), 4320, top(3), 700, 420);
    caption("Cliente:", "LblClienteRiga", 120, 4, 1100);
    cmbClienteProdotto = ui::combo(f, "cmbClienteProdotto", true, 1260, top(4), 3000);
    CmdTab1 = ui::key(f, "CmdTab1", QStringLiteral("..."), 4320, top(4), 700, 420);
    caption("Note:", "LblNoteRiga", 120, 5, 1100);
    TxtNoteMovimento = ui::textBox(f, "TxtNoteMovimento", 1260, top(5), 5820);
    LblTotale = named(ui::label(f, QString(), 120, top(6) + 120, 3060), "LblTotale");
    cmdConferma = ui::key(f, "cmdConferma", QStringLiteral("Conferma"), 3300, top(6), 1800, 600);
    cmdAnnulla = ui::key(f, "cmdAnnulla", QStringLiteral("Annulla"), 5220, top(6), 1800, 600);
    // These boxes carry what the frame has to remember between opening and confirming, such as the
    // prices as they were put in. cmdConferma_Click compares nothing itself but hands the old and
    // the present texts over together.
    TxtPrezzoVenditaNettoOld = ui::hiddenBox(f, "TxtPrezzoVenditaNettoOld");
    TxtPrezzoVenditaLordoOld = ui::hiddenBox(f, "TxtPrezzoVenditaLordoOld");
    // The number of the document row being changed, counted from 1; "0" means that the frame
    // enters a new row. LstProdotti_Click and LstProdBollaFat_Click set it and the confirmation
    // passes it on.
    TxtNumRecLista = ui::hiddenBox(f, "TxtNumRecLista", QStringLiteral("0"));
    TxtQtaOld = ui::hiddenBox(f, "TxtQtaOld");
    TxtGiacenzaMag = ui::hiddenBox(f, "TxtGiacenzaMag");
    TxtCB = ui::hiddenBox(f, "TxtCB");
    TxtProdotto = ui::hiddenBox(f, "TxtProdotto");
    txtcod = ui::hiddenBox(f, "txtcod");
    txtVal = ui::hiddenBox(f, "txtVal");
    fraProdotto->hide();

    // Search box of the stock picking list, above the list.
    QGroupBox* stock = FrListeInserimento.at(6);
    named(ui::label(stock, QStringLiteral("Magazzino"), 60, 360, 1500), "LblMagazzino");
    CbMagazzino = ui::combo(stock, "CbMagazzino", false, 1620, 300, 2100);
    CmdPrezzo = ui::key(stock, "CmdPrezzo", QStringLiteral("Prezzo Vendita"), 3780, 300, 1680, 420);
    setControlTag(CmdPrezzo, QStringLiteral("P1"));
    named(ui::label(stock, QStringLiteral("Cerca Prodotto"), 60, 840, 1500), "LblCercaProdotto");
    TxtRicerca = ui::textBox(stock, "TxtRicerca", 1620, 780, 3840);
    TxtIdMagazzino = ui::hiddenBox(stock, "TxtIdMagazzino", QStringLiteral("0"));
    setTwipsGeometry(LstProdotti, 60, 1260, 5460, 3120);
    QGroupBox* cards = FrListeInserimento.at(7);
    named(ui::label(cards, QStringLiteral("Cerca Clienti"), 60, 360, 1500), "LblCercaClienti");
    TxtCercaCliente = ui::textBox(cards, "TxtCercaCliente", 1620, 300, 3840);
    setTwipsGeometry(SchedeCliente, 60, 780, 5460, 3600);

    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdTab1, &QPushButton::clicked, this, [this] {
        runStep(name(), QStringLiteral("CmdTab1_Click"), [&] { customerRegister().browse(true, cmbClienteProdotto->currentText()); });
    });
    connect(CmdMatricola, &QPushButton::clicked, this, [this] { CmdMatricola_Click(); });
    connect(txtQuantita, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // The typed text is reduced to what quantityKeys accepts. Writing it back does not raise
        // textEdited, so this handler does not call itself; it does raise textChanged, which
        // brings the row's total up to date.
        const QString kept = quantityKeys(typed);  // what a keyboard of the screen types too
        if (kept != typed) txtQuantita->setText(kept);
    });
    connect(txtQuantita, &QLineEdit::textChanged, this, [this] { showRowTotal(); });
    // textChanged also follows texts written by code, unlike textEdited. That is why priceChanged
    // needs its lock and blocks the other box's signals while it writes there.
    connect(TxtPrezzoVenditaNetto, &QLineEdit::textChanged, this, [this] { priceChanged(true); });
    connect(TxtPrezzoVenditaLordo, &QLineEdit::textChanged, this, [this] { priceChanged(false); });
    connect(TxtSconto, &QLineEdit::textChanged, this, [this] { showRowTotal(); });
    for (int i = 0; i <= 1; ++i) connect(OptNettoLordo.at(i), &QRadioButton::clicked, this, [this, i] { OptNettoLordo_Click(i); });
    // Brings enabled state and colours in line with the option chosen above, which was set without
    // a click.
    OptNettoLordo_Click(0);
    connect(CbMagazzino, QOverload<int>::of(&QComboBox::activated), this, [this](int) { CbMagazzino_Click(); });
    connect(CmdPrezzo, &QPushButton::clicked, this, [this] { CmdPrezzo_Click(); });
    // The list is read again at each change of the search text, in capitals and without outer
    // spaces.
    connect(TxtRicerca, &QLineEdit::textChanged, this, [this] { VisualizzaMagazzino(TxtRicerca->text().trimmed().toUpper()); });
    // A touch station has no keyboard: the row's quantity and discount open the keypad, the
    // product search the keyboard.
    for (QLineEdit* number : {txtQuantita, TxtSconto}) setFieldKeyboardMode(number, 8);
    setFieldKeyboardMode(TxtRicerca, 3);
    connect(LstProdotti, &ListView::ItemClick, this, [this](int) { LstProdotti_Click(); });
    connect(LstProdBollaFat, &ListView::ItemClick, this, [this](int) { LstProdBollaFat_Click(); });
}

namespace {
// The VAT box's rate; the highest rate of the VAT table when the box holds no number.
double vatOf(const QString& text) {
    if (isNumberText(text)) return FormattaNumero(text, false);
    // The highest rate starts from 0, which is therefore the answer for an empty VAT table.
    qint16 highest = 0;
    for (const RecordAliquotaRam& a : AliquoteRam()) highest = std::max(highest, a.AliquotaIVA);
    return highest;
}
}  // namespace

// The two prices kept in step through the VAT rate while one of them is typed.
void FrmBollaMag::priceChanged(bool netBox) {
    if (BloccoRicalcoloPrezzi) return;
    const bool netTyped = OptNettoLordo.at(0)->isChecked();
    if (netBox != netTyped) return;  // the box written by the other one's conversion
    const double v = vatOf(TxtIva->currentText());
    // Writing the other price would raise its own textChanged; it is silenced until this function
    // returns. The total is therefore refreshed by the explicit call at the end and not by the
    // written box.
    const QSignalBlocker block(netBox ? TxtPrezzoVenditaLordo : TxtPrezzoVenditaNetto);
    if (netBox)
        TxtPrezzoVenditaLordo->setText(grossFromNet(TxtPrezzoVenditaNetto->text(), v));
    else
        TxtPrezzoVenditaNetto->setText(netFromGross(TxtPrezzoVenditaLordo->text(), v));
    showRowTotal();
}

// Works the total out with the function for typed rows and does not change any price. The net
// price counts as typed when its option is chosen and its text differs from the one put in when
// the row was opened; a product picked and left as it is keeps its gross price as the basis, so
// the rounding of the net one does not move the total.
void FrmBollaMag::showRowTotal() {
    // An empty or unfinished number counts as 0 instead of stopping the calculation: with the
    // quantity box empty the total is that of quantity 0, and an empty discount is no discount.
    const double q = isNumberText(txtQuantita->text()) ? FormattaNumero(txtQuantita->text(), false) : 0;
    const double s = isNumberText(TxtSconto->text()) ? FormattaNumero(TxtSconto->text(), false) : 0;
    // What the confirmation will write: the gross price box is kept in step with the net one.
    const RowAmounts amounts = typedRowAmounts(amountFromText(TxtPrezzoVenditaNetto->text()), amountFromText(TxtPrezzoVenditaLordo->text()), q, s,
                                               vatOf(TxtIva->currentText()),
                                               OptNettoLordo.at(0)->isChecked() && TxtPrezzoVenditaNetto->text() != TxtPrezzoVenditaNettoOld->text());
    LblTotale->setText(Traduci(QStringLiteral("Totale")) + QStringLiteral(": ") + amountText(amounts.gross, true));
}

void FrmBollaMag::VisualizzaMagazzino(const QString& search) {
    runStep(name(), QStringLiteral("VisualizzaMagazzino"), [&] {
        // The warehouse comes from the hidden code box and the price from the key's tag, so both
        // have to be set before this is called.
        const qint32 warehouse = qint32(FormattaNumero(TxtIdMagazzino->text(), false));
        StockList list = stockListItems(warehouse, controlTag(CmdPrezzo) == QLatin1String("P2"), search);
        listReloaded(LstProdotti);
        // The matching row is noted before the list is moved into the model, since a moved-from
        // list can no longer be asked for it.
        const int match = list.match;
        setStockListRows(LstProdotti->model(), std::move(list));
        // The match is a row number counted from 1, with 0 for none. select takes it as it is,
        // while Qt's index counts from 0 and gets one less.
        if (match > 0) {
            LstProdotti->model().select(match);
            LstProdotti->model().changed();
            // The class name in front reaches Qt's item model; ListView's own model() returns the
            // ListModel instead.
            LstProdotti->scrollTo(LstProdotti->QTreeView::model()->index(match - 1, 0));
        }
    });
}

void FrmBollaMag::CbMagazzino_Click() {
    // The warehouse's code is stored first, because the reload below reads it from this box.
    runStep(name(), QStringLiteral("CbMagazzino_Click"), [&] { TxtIdMagazzino->setText(QString::number(CercaNomeMagazzino(CbMagazzino->currentText()))); });
    VisualizzaMagazzino(QString());
}

void FrmBollaMag::CmdPrezzo_Click() {
    const QString proc = QStringLiteral("CmdPrezzo_Click");
    // Tells what the key will show after the press: with "P1" in place the second price comes
    // next, with "P2" the first. It is read before the tag is changed, and the caption, the
    // picture and the tag all follow it.
    const bool second = controlTag(CmdPrezzo) == QLatin1String("P1");
    runStep(name(), proc, [&] {
        setControlTag(CmdPrezzo, second ? QStringLiteral("P2") : QStringLiteral("P1"));
        CmdPrezzo->setText(Traduci(second ? QStringLiteral("Prezzo Vendita 2") : QStringLiteral("Prezzo Vendita")));
        const QString file = platform::localPath(station().programFolder + QStringLiteral("\\Images\\Servizio\\") +
                                                 (second ? QStringLiteral("Prezzo2.gif") : QStringLiteral("Prezzo1.gif")));
        // A missing picture file removes the icon, so the one of the other price is not left on
        // the key.
        CmdPrezzo->setIcon(QFile::exists(file) ? QIcon(file) : QIcon());
    });
    VisualizzaMagazzino(QString());
}

void FrmBollaMag::LstProdotti_Click() {
    runStep(name(), QStringLiteral("LstProdotti_Click"), [&] {
        const int i = LstProdotti->model().selectedIndex();
        // 0 means that no row is selected; rows count from 1.
        if (i == 0) return;
        const ListItem& item = LstProdotti->model().item(i);
        // The article of the row clicked, by its barcode: two articles may bear one description.
        const int p = cercacampoprodotti(item.Text, 0);
        const RecordProdottoRam& product = ProdottiRam()[p];
        // The frame is emptied first, so nothing of the row entered before is left in the boxes
        // cleared there. It puts the conversion lock back as it found it, so the lock is raised
        // again on the next line.
        PulisciFrameProdotti();
        BloccoRicalcoloPrezzi = true;
        txtQuantita->setText(QStringLiteral("1"));
        txtQuantita->setEnabled(true);
        TxtQtaOld->setText(QStringLiteral("1"));
        // The prices from the product's money value (the list's cell is only its display), in
        // the station's form.
        const platform::Currency price = controlTag(CmdPrezzo) == QLatin1String("P2") ? product.Prezzo2 : product.Prezzo1;
        const QString gross = amountText(price, false);
        // The product's price includes VAT; the net price is derived from it with the product's
        // rate. Both are written with the lock on, otherwise the first text would already
        // recalculate the second.
        const QString net = unitPriceText(price / (product.AliquotaIva / 100 + 1));
        TxtPrezzoVenditaNetto->setText(net);
        TxtPrezzoVenditaLordo->setText(gross);
        // The same texts go into the hidden old boxes, so that the total and the confirmation can
        // tell a price typed by the user from one merely put in.
        TxtPrezzoVenditaNettoOld->setText(net);
        TxtPrezzoVenditaLordoOld->setText(gross);
        TxtGiacenzaMag->setText(regionalNumberText(product.Quantita));
        TxtIva->setEditText(regionalNumberText(product.AliquotaIva));
        TxtProdotto->setText(product.Descrizione);
        TxtCB->setText(item.Text);
        // "0" makes the confirmation enter a new row. Without it, the number of a document row
        // opened earlier would still stand there.
        TxtNumRecLista->setText(QStringLiteral("0"));
        TxtLotto->clear();
        CmdRimuovi->hide();
        // From here on the typed price drives the other one. The lock is released when all price
        // and VAT boxes are filled.
        BloccoRicalcoloPrezzi = false;
        lblUnita->setText(QStringLiteral("in ") + item.SubItems(6));
        setRowFrameTitle(shownProductName(product));
        showRowTotal();
        showRowFrame();
        // A row can be assigned to a customer while the delivery note's party is set to suppliers.
        cmbClienteProdotto->setEnabled(OptCliFor.at(0)->isChecked());
        cmdConferma->setDefault(true);
        txtQuantita->setFocus();
    });
}

void FrmBollaMag::LstProdBollaFat_Click() {
    runStep(name(), QStringLiteral("LstProdBollaFat_Click"), [&] {
        const int i = LstProdBollaFat->model().selectedIndex();
        // The list's row number must exist in the document's rows as well before it is used as an
        // index; 0 means nothing is selected.
        if (i == 0 || i > int(doc_.rows.size())) return;
        const commercial::DocumentRow& r = doc_.rows[size_t(i - 1)];
        const ListItem item = documentRowItem(r);
        CmdRimuovi->show();
        setRowFrameTitle(shownRowName(r));
        txtQuantita->setText(item.SubItems(3));
        // The quantity of a row already in the document is shown but cannot be edited here.
        // hideRowFrame enables the box again for the next row, on confirming as well as on
        // cancelling.
        txtQuantita->setEnabled(false);
        TxtQtaOld->setText(item.SubItems(3));
        // The row's own prices, as stored: no conversion runs while they are put back.
        const bool blocked = BloccoRicalcoloPrezzi;
        BloccoRicalcoloPrezzi = true;
        TxtPrezzoVenditaNetto->setText(unitPriceText(r.netUnit));  // the list may show a unit the row works out
        TxtPrezzoVenditaLordo->setText(unitPriceText(r.grossUnit));
        BloccoRicalcoloPrezzi = blocked;
        // Copied from the boxes rather than from the row, so that old and present text are equal
        // letter by letter until something is typed.
        TxtPrezzoVenditaNettoOld->setText(TxtPrezzoVenditaNetto->text());
        TxtPrezzoVenditaLordoOld->setText(TxtPrezzoVenditaLordo->text());
        TxtIva->setEditText(item.SubItems(8));
        // A stored serial of "S.M." is shown as an empty box, so the user does not find it there
        // as if it were a number to keep.
        TxtLotto->setText(r.serial == QStringLiteral("S.M.") ? QString() : r.serial);
        cmbClienteProdotto->setEditText(r.customer.trimmed().isEmpty() ? QStringLiteral(" ") : shownCustomerName(r.customer));
        cmdConferma->setDefault(true);
        // The row's number tells the confirmation which row of the document the frame belongs to.
        TxtNumRecLista->setText(QString::number(i));
        TxtProdotto->setText(r.description);
        TxtCB->setText(r.barcode);
        showRowTotal();
        showRowFrame();
        (OptNettoLordo.at(0)->isChecked() ? TxtPrezzoVenditaNetto : TxtPrezzoVenditaLordo)->setFocus();
    });
}

// The row frame headed by its product, a name longer than the frame's width ended with "…".
void FrmBollaMag::setRowFrameTitle(const QString& product) {
    const QString title = Traduci(QStringLiteral("Prodotto")) + QStringLiteral(": ") + product;
    fraProdotto->setTitle(fraProdotto->fontMetrics().elidedText(title, Qt::ElideRight, fraProdotto->width() - 16));
}

void FrmBollaMag::OptNettoLordo_Click(int index) {
    static const QString typedIn = QStringLiteral("background-color: rgb(255, 255, 192);");
    static const QString computed = QStringLiteral("background-color: rgb(224, 224, 224);");
    // One price is typed and the other computed, so just one of the boxes is open at a time. The
    // colours follow the same choice: light yellow for the box to type in, grey for the computed
    // one.
    TxtPrezzoVenditaNetto->setEnabled(index == 0);
    TxtPrezzoVenditaNetto->setStyleSheet(index == 0 ? typedIn : computed);
    TxtPrezzoVenditaLordo->setEnabled(index != 0);
    TxtPrezzoVenditaLordo->setStyleSheet(index != 0 ? typedIn : computed);
}

// A changed rate is treated like a change in the price that is typed: with the net option chosen
// the net price stays and the gross one is worked out again, and the reverse with the gross
// option. Passing the chosen side is what gets it past the test in priceChanged.
void FrmBollaMag::TxtIva_Click() { priceChanged(OptNettoLordo.at(0)->isChecked()); }

void FrmBollaMag::TxtLotto_LostFocus() {
    // On the invoice tab, 0, leaving the serial box runs no check; the delivery note and the
    // receipt do.
    if (SSTab1->currentIndex() != 0) ControlloMatricola(TxtLotto->text(), QString(), QString(), true);
}

void FrmBollaMag::cmdConferma_Click() {
    runStep(name(), QStringLiteral("CmdConferma_Click"), [&] {
        // The frame's texts are gathered in one value that confirmRow may change, along with the
        // document's rows. The window's part is to collect, to show the outcome and to close the
        // frame.
        RowFrame f;
        f.quantity = txtQuantita->text();
        f.net = TxtPrezzoVenditaNetto->text();
        f.gross = TxtPrezzoVenditaLordo->text();
        f.netOld = TxtPrezzoVenditaNettoOld->text();
        f.grossOld = TxtPrezzoVenditaLordoOld->text();
        f.discount = TxtSconto->text();
        f.vat = TxtIva->currentText();
        f.serial = TxtLotto->text();
        f.rowNumber = TxtNumRecLista->text();
        f.barcode = TxtCB->text();
        f.notes = TxtNoteMovimento->text();
        f.customer = cmbClienteProdotto->currentText();
        f.netTyped = OptNettoLordo.at(0)->isChecked();
        // The barcode of the product selected in the picking list goes along as well, empty when
        // nothing is selected there.
        const int picked = LstProdotti->model().selectedIndex();
        const QString pickedBarcode = picked > 0 ? LstProdotti->model().item(picked).Text : QString();
        const RowConfirm outcome = confirmRow(f, pickedBarcode, LstProdotti->model().count() > 0, doc_.rows);
        // The boxes show what the confirmation made of them.
        const QSignalBlocker b1(TxtPrezzoVenditaNetto), b2(TxtPrezzoVenditaLordo);
        // The price boxes' signals stay blocked until the end of this step; otherwise putting back
        // the net price would work out the gross one again and overwrite what the confirmation had
        // settled.
        TxtPrezzoVenditaNetto->setText(f.net);
        TxtPrezzoVenditaLordo->setText(f.gross);
        TxtSconto->setText(f.discount);
        TxtLotto->setText(f.serial);
        TxtNumRecLista->setText(f.rowNumber);
        // After a typing error the frame stays open with its texts, so the entry can be corrected;
        // list and totals are not touched.
        if (outcome == RowConfirm::TypingError) {
            form<frmInfo>().lblMsg->setText(QStringLiteral("Errore Digitazione"));
            form<frmInfo>().Show(vbModal);
            return;
        }
        hideRowFrame();
        // The list is rebuilt when a row was written. The totals are worked out in either case.
        if (outcome == RowConfirm::Written) showRows();
        CalcolaTotali();
    });
}

// The row frame stands over the side lists (on the 1024x768 screen over the header too, on the
// 800x600 one over the side list's heading too), the totals and the VAT summary in view.
void FrmBollaMag::hideRowFrame() {
    // Every way out of the frame comes through here, so the quantity box is enabled again, the
    // remove key disappears and on the small layout the side list's heading returns.
    fraProdotto->hide();
    txtQuantita->setEnabled(true);
    CmdRimuovi->hide();
    if (layout800_) LblProdotti->show();
}

void FrmBollaMag::showRowFrame() {
    if (layout800_) LblProdotti->hide();
    fraProdotto->show();
    fraProdotto->raise();
}

// Until the confirmation the entry lives in the boxes alone, so emptying and hiding the frame is
// enough to cancel it; the document's rows need no undoing.
void FrmBollaMag::cmdAnnulla_Click() { PulisciFrameProdotti(); }

void FrmBollaMag::CmdMatricola_Click() {
    runStep(name(), QStringLiteral("CmdMatricola_Click"), [&] {
        // A picker closed without a choice and an empty choice both leave the serial that stands
        // in the box.
        if (const std::optional<QString> serial = pickSerial(TxtLotto->text(), TxtProdotto->text()); serial && !serial->isEmpty())
            TxtLotto->setText(*serial);
    });
}

void FrmBollaMag::PulisciFrameProdotti() {
    runStep(name(), QStringLiteral("PulisciFrameProdotti"), [&] {
        // The prices are emptied under the lock, as clearing one would otherwise write a price
        // worked out from nothing into the other. The former state of the lock is restored
        // afterwards.
        const bool blocked = BloccoRicalcoloPrezzi;
        BloccoRicalcoloPrezzi = true;
        for (QLineEdit* t : {txtQuantita, TxtPrezzoVenditaNetto, TxtPrezzoVenditaLordo, TxtPrezzoVenditaNettoOld, TxtPrezzoVenditaLordoOld,
                             TxtLotto, txtcod, txtVal})
            t->clear();
        BloccoRicalcoloPrezzi = blocked;
        hideRowFrame();
        // The confirm key is the default one just while the frame is open, so the Enter key does
        // not reach a hidden key.
        cmdConferma->setDefault(false);
    });
}

void FrmBollaMag::CmdRimuovi_Click() {
    runStep(name(), QStringLiteral("CmdRimuovi_Click"), [&] {
        if (doc_.rows.empty()) return;
        // The selected row is read before the question and before the list is rebuilt, since
        // showRows replaces the list's contents.
        const int i = LstProdBollaFat->model().selectedIndex();
        if (i == 0 || i > int(doc_.rows.size())) return;
        if (NewMsgBox(QStringLiteral("Sei Sicuro di voler rimuovere il Movimento?"), 4) == QStringLiteral("7")) return;
        // The list counts from 1 and the rows from 0: the third row shown, 3, is removed as 2.
        // List, totals and frame follow afterwards, because the row the frame was opened for no
        // longer exists.
        doc_.removeRow(i - 1);
        showRows();
        CalcolaTotali();
        PulisciFrameProdotti();
    });
}

// ---- Look-up tables panel ----

void FrmBollaMag::buildLookUpPanel() {
    FrTabelle = named(new QGroupBox(QStringLiteral("Lista delle Funzioni Richiamabili"), this), "FrTabelle");
    // The same place and size as SSTab2, which this panel covers. When the side lists are moved,
    // this one has to be moved with them.
    setTwipsGeometry(FrTabelle, 9480, 60, 5700, 4980);
    ListaTabelle = ui::listView(FrTabelle, "ListaTabelle", {{"Funzione", 4000}, {"NomeRealeTabella", 0}});
    setTwipsGeometry(ListaTabelle, 60, 300, 5580, 3360);
    CmdChiudiTabelle = ui::key(FrTabelle, "CmdChiudiTabelle", QStringLiteral("Chiudi"), 3840, 3780, 1800, 600);
    FrTabelle->hide();
    connect(CmdChiudiTabelle, &QPushButton::clicked, this, [this] { CmdChiudiTabelle_Click(); });
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
}

void FrmBollaMag::CmdTabelle_Click() {
    // The key opens and closes the panel: a second press takes the path of the panel's own close
    // key, so the side lists come back in the same way.
    if (!FrTabelle->isHidden()) {
        CmdChiudiTabelle_Click();
        return;
    }
    const QString proc = QStringLiteral("CmdTabelle_Click");
    runStep(name(), proc, [&] {
        // Each entry pairs the shown text with a keyword that goes into a second column of width
        // 0. The choice goes by the keyword, so a text can be reworded without changing what it
        // opens.
        static const std::pair<const char*, const char*> entries[] = {
            {"Tabella Modalità di Pagamento", "Modi_Pagamento"}, {"Tabella Causali DDT", "TabCausaliBolle"},
            {"Tabella Modalità di Trasporto", "TabModi_Trasporto"}, {"Lista dei Clienti", "ListaClienti"},
            {"Lista dei Fornitori", "ListaFornitori"}, {"Nuovo Prodotto", "ListaProdotti"}, {"Lista Matricole", "ListaMatricole"}};
        std::vector<ListItem> items;
        for (const auto& [text, table] : entries) {
            ListItem item;
            item.Text = QString::fromUtf8(text);  // as it stands on every station; the keyword beside it picks the table
            item.setSubItems(1, QString::fromLatin1(table));
            items.push_back(std::move(item));
        }
        ListaTabelle->model().setItems(std::move(items));
    });
    runStep(name(), proc, [&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(FrTabelle, s.Sfondo2);
        setForeColor(FrTabelle, s.ListTitleColor2);
        setBackColor(ListaTabelle, s.ListBackColor1);
        setForeColor(ListaTabelle, s.ListForeColor1);
    });
    // The side lists are hidden as well as covered; CmdChiudiTabelle_Click has to show them again.
    // While they are hidden, OptCliFor_Click does not move the focus to a party combo.
    SSTab2->hide();  // the panel lies over the side lists
    FrTabelle->show();
    FrTabelle->raise();
}

void FrmBollaMag::CmdChiudiTabelle_Click() {
    FrTabelle->hide();
    SSTab2->show();
}
