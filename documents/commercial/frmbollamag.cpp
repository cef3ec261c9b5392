// The commercial-document editor: layout, load, the document tabs and kinds, clearing, the
// number frame, totals, activation, closing and the command bar.
#include "documents/commercial/frmbollamag.h"
#include "hotel/hotelroles.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/translation.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "documents/commercial/documentnumbering.h"
#include "documents/commercial/rowentry.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/dialogs/flashnotice.h"
#include "masterdata/customers/customerregister.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "warehouse/serialregister.h"
#include "platform/clock.h"
#include "warehouse/documentnumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace commercial;

namespace {

const QString kName = QStringLiteral("FrmBollaMag");
// Features of the editor still to come, by the issue that brings them.
const QString kLookUps = QStringLiteral("FrmBollaMag.ListaTabelle_Click");
const QString kSave = QStringLiteral("FrmBollaMag.Salva");
const QString kPrint = QStringLiteral("FrmBollaMag.Stampa");
const QString kDelete = QStringLiteral("FrmBollaMag.CmdElimina_Click");
const QString kLists = QStringLiteral("FrmBollaMag.ListeDocumenti");
const QString kShowSaved = QStringLiteral("FrmBollaMag.VisualizzaDocumento");

// The editor as the room bill opens it: a saved invoice shown modally.
class RoomInvoiceWindow : public CommercialDocumentWindow {
public:
    void load() override { form<FrmBollaMag>().Load(); }
    void VisualizzaFattura(const QString& number) override { form<FrmBollaMag>().openSavedDocument(commercial::DocumentKind::Invoice, number); }
    void showModal() override { form<FrmBollaMag>().Show(vbModal); }
};

const bool registered = [] {
    registerFormFactory(kName, [] { return &form<FrmBollaMag>(); });
    setDefaultCommercialDocumentWindow([] {
        static RoomInvoiceWindow window;
        return &window;
    });
    for (const QString& f : {kLookUps, kSave, kPrint, kDelete, kLists, kShowSaved}) declareFeatureToCome(f);
    return true;
}();

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    setTwipsGeometry(l, left, top, width, 300);
    return l;
}
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width) {
    return placedControl<QLineEdit>(parent, QString::fromLatin1(name), QString(), left, top, width, 420);
}
QLineEdit* hiddenBox(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* t = named(new QLineEdit(text, parent), name);
    t->hide();
    return t;
}
QPushButton* key(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height = 540) {
    return placedControl<QPushButton>(parent, QString::fromLatin1(name), text, left, top, width, height);
}
QComboBox* combo(QWidget* parent, const char* name, bool editable, int left, int top, int width) {
    auto* c = placedControl<QComboBox>(parent, QString::fromLatin1(name), QString(), left, top, width, 420);
    c->setEditable(editable);
    return c;
}
ListView* listView(QWidget* parent, const char* name, std::initializer_list<std::pair<const char*, int>> columns) {
    auto* v = named(new ListView(parent), name);
    ListModel& m = v->model();
    m.Name = QString::fromLatin1(name);
    for (const auto& [text, width] : columns) m.addColumn(QString::fromUtf8(text), width);
    m.changed();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

QString today() { return platform::now().date().toString(QStringLiteral("dd/MM/yyyy")); }
QString timeNow() { return platform::now().time().toString(QStringLiteral("hh:mm:ss")); }
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// A combo's text set to one space: the typed text of an editable combo, the blank entry of a
// pick-only one (added when missing).
void setBlank(QComboBox* c) {
    if (c->isEditable()) {
        c->setEditText(QStringLiteral(" "));
        return;
    }
    int i = c->findText(QStringLiteral(" "));
    if (i < 0) {
        c->addItem(QStringLiteral(" "));
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

constexpr int kTitleWidth = 1260;

// An element of a control array placed on a frame of its own (place puts it on the window).
template <class T>
T* placeOn(ControlArray<T>& array, int index, T* control, QWidget* parent) {
    array.place(index, control);
    control->setParent(parent);
    return control;
}

}  // namespace

FrmBollaMag::FrmBollaMag()
    : LblCliente(this, "LblCliente"), OptCliFor(this, "OptCliFor"), FrListeInserimento(this, "FrListeInserimento"),
      ListaBolle(this, "ListaBolle"), FrTotali(this, "FrTotali"), OptNettoLordo(this, "OptNettoLordo") {
    build();
}

void FrmBollaMag::build() {
    setObjectName(kName);
    setCaption(QStringLiteral("Gestione Fatture e DDT (Documenti di Trasporto)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11160);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    setTwipsGeometry(SSTab1, 60, 60, 9300, 4500);
    const auto page = [&](const char* caption, QGroupBox*& frame, const char* name, const char* title) {
        auto* p = new QWidget;
        SSTab1->addTab(p, QString::fromUtf8(caption));
        frame = named(new QGroupBox(QString::fromUtf8(title), p), name);
        setTwipsGeometry(frame, 30, 30, 9180, 4020);
        return frame;
    };
    buildInvoiceTab(page("Fattura", fraFattura, "fraFattura", "Crea Documenti - Dati Fattura"));
    buildDeliveryNoteTab(page("DDT (Doc. di Trasporto)", FraBolla, "FraBolla", "Crea Documenti - Dati DDT"));
    buildReceiptTab(page("Ricevuta", FraRicevuta, "FraRicevuta", "Crea Documenti - Dati Ricevuta"));

    buildSideLists();

    LblIntestazioneBolleFatt = named(new QLabel(QStringLiteral("Intestazione Fattura"), this), "LblIntestazioneBolleFatt");
    LblIntestazioneBolleFatt->hide();  // the tab captions head the header frames
    LblListaComposizione = named(new QLabel(QStringLiteral("Lista Composizione Fattura"), this), "LblListaComposizione");
    setTwipsGeometry(LblListaComposizione, 120, 4620, 6000, 300);
    LstProdBollaFat = named(new ListView(this), "LstProdBollaFat");
    LstProdBollaFat->model().Name = QStringLiteral("LstProdBollaFat");
    addDocumentRowColumns(LstProdBollaFat->model());
    LstProdBollaFat->model().changed();
    LstProdBollaFat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTwipsGeometry(LstProdBollaFat, 60, 4920, 15120, 3120);

    buildTotals();

    // Progressive-number frame, shown over the header by a double tap on the invoice number.
    FrProgressivi = named(new QGroupBox(QStringLiteral("Cambiamento dei Progressivi"), this), "FrProgressivi");
    setTwipsGeometry(FrProgressivi, 8040, 1440, 3615, 2295);
    placeOn(LblCliente, 37, label(FrProgressivi, QStringLiteral("Progressivo Attuale:"), 120, 330, 2040), FrProgressivi);
    TxtProgAttuale = textBox(FrProgressivi, "TxtProgAttuale", 2220, 300, 1320);
    placeOn(LblCliente, 38, label(FrProgressivi, QStringLiteral("Prossimo Progressivo:"), 120, 870, 2040), FrProgressivi);
    TxtProssimoProg = textBox(FrProgressivi, "TxtProssimoProg", 2220, 840, 1320);
    CmdConfermaProg = key(FrProgressivi, "CmdConfermaProg", QStringLiteral("Conferma"), 120, 1500, 1620, 600);
    CmdAnnullaProg = key(FrProgressivi, "CmdAnnullaProg", QStringLiteral("Annulla"), 1860, 1500, 1620, 600);
    FrProgressivi->hide();

    // Command bar.
    CmdElimina = key(this, "CmdElimina", QStringLiteral("Elimina"), 9480, 8160, 1800, 660);
    CmdPulisci = key(this, "CmdPulisci", QStringLiteral("Pulisci"), 11400, 8160, 1800, 660);
    CmdRimuovi = key(this, "CmdRimuovi", QStringLiteral("Cancella"), 13320, 8160, 1860, 660);
    CmdTabelle = key(this, "CmdTabelle", QStringLiteral("Richiami"), 9480, 9000, 1800, 660);
    ImgHelp = key(this, "ImgHelp", QStringLiteral("?"), 11400, 9000, 660, 660);
    CmdEsci = key(this, "CmdEsci", QStringLiteral("Esci"), 13320, 9000, 1860, 660);
    buildRowFrame();
    buildLookUpPanel();
    createSkinArrays();

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int now) {
        const int previous = currentTab_;
        currentTab_ = now;
        doc_.tab = DocumentTab(now);
        SSTab1_Click(previous);
    });
    connect(cmbTipo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cmbTipo_Click(); });
    connect(CmdPulisci, &QPushButton::clicked, this, [this] { CmdPulisci_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdRimuovi, &QPushButton::clicked, this, [this] { CmdRimuovi_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    connect(CmdConfermaProg, &QPushButton::clicked, this, [this] { CmdConfermaProg_Click(); });
    connect(CmdAnnullaProg, &QPushButton::clicked, this, [this] { CmdAnnullaProg_Click(); });
    for (QPushButton* b : {CmdSalvaFattura, cmdSalvaBolla, CmdSalvaRicevuta})
        connect(b, &QPushButton::clicked, this, [b] { tellFeatureToCome(kSave, b->text()); });
    for (QPushButton* b : {CmdStampaFattura, cmdStampaBolla, CmdStampaRicevuta})
        connect(b, &QPushButton::clicked, this, [b] { tellFeatureToCome(kPrint, b->text()); });
    for (int i = 0; i <= 1; ++i)
        connect(OptCliFor.at(i), &QRadioButton::clicked, this, [this, i] { OptCliFor_Click(i); });
    // A typed name is no longer the picked customer: its code goes back to "0".
    connect(CmbClientiFattura->lineEdit(), &QLineEdit::textEdited, this, [this] { TxtCodClienteFattura->setText(QStringLiteral("0")); });
    connect(CmbClientiRicevuta->lineEdit(), &QLineEdit::textEdited, this, [this] { TxtCodClienteRicevuta->setText(QStringLiteral("0")); });
    TxtProgFattura->installEventFilter(this);
    centerWindow(this);
}

void FrmBollaMag::buildInvoiceTab(QWidget* f) {
    const int c1 = 120, c2 = c1 + kTitleWidth;
    placeOn(LblCliente, 0, label(f, QStringLiteral("Tipo Doc.:"), c1, 360, kTitleWidth - 60), f);
    cmbTipo = combo(f, "cmbTipo", false, c2, 300, 2400);
    placeOn(LblCliente, 11, label(f, QStringLiteral("Num Fattura:"), 3840, 360, 1300), f);
    TxtProgFattura = textBox(f, "TxtProgFattura", 5160, 300, 1500);
    placeOn(LblCliente, 12, label(f, QStringLiteral("Data:"), 6780, 360, 700), f);
    TxtDataFattura = textBox(f, "TxtDataFattura", 7500, 300, 1560);
    placeOn(LblCliente, 1, label(f, QStringLiteral("Cliente:"), c1, 900, kTitleWidth - 60), f);
    CmbClientiFattura = combo(f, "CmbClientiFattura", true, c2, 840, 5100);
    placeOn(LblCliente, 13, label(f, QStringLiteral("Ora:"), 6780, 900, 700), f);
    TxtOraFattura = textBox(f, "TxtOraFattura", 7500, 840, 1560);
    placeOn(LblCliente, 2, label(f, QStringLiteral("Indirizzo:"), c1, 1440, kTitleWidth - 60), f);
    txtIndirizzoFattura = textBox(f, "txtIndirizzoFattura", c2, 1380, 3300);
    placeOn(LblCliente, 3, label(f, QStringLiteral("Cap/Città:"), 4740, 1440, 1100), f);
    txtCapFattura = textBox(f, "txtCapFattura", 5880, 1380, 900);
    txtcittaFattura = textBox(f, "txtcittaFattura", 6840, 1380, 2220);
    placeOn(LblCliente, 4, label(f, QStringLiteral("P. Iva:"), c1, 1980, kTitleWidth - 60), f);
    txtPIVAFattura = textBox(f, "txtPIVAFattura", c2, 1920, 2400);
    placeOn(LblCliente, 5, label(f, QStringLiteral("Cod Fiscale:"), 3840, 1980, 1300), f);
    txtCodFiscFattura = textBox(f, "txtCodFiscFattura", 5160, 1920, 3900);
    placeOn(LblCliente, 6, label(f, QStringLiteral("Mod. di Pag.:"), c1, 2520, kTitleWidth - 60), f);
    cmbModPag = combo(f, "cmbModPag", false, c2, 2460, 2400);
    placeOn(LblCliente, 7, label(f, QStringLiteral("Note:"), 3840, 2520, 1300), f);
    TxtNote = textBox(f, "TxtNote", 5160, 2460, 3900);
    placeOn(LblCliente, 40, label(f, QStringLiteral("Da Bolla"), c1, 3060, 3600), f)->hide();
    CmdSalvaFattura = key(f, "CmdSalvaFattura", QStringLiteral("SALVA FATTURA"), 3840, 3300, 2520, 600);
    CmdStampaFattura = key(f, "CmdStampaFattura", QStringLiteral("STAMPA FATTURA"), 6480, 3300, 2580, 600);
    TxtCodClienteFattura = hiddenBox(f, "TxtCodClienteFattura", QStringLiteral("0"));
    TxtCodScontrino = hiddenBox(f, "TxtCodScontrino");
    TxtScontoFattura = hiddenBox(f, "TxtScontoFattura");
}

void FrmBollaMag::buildDeliveryNoteTab(QWidget* f) {
    const int c1 = 120, c2 = c1 + kTitleWidth;
    placeOn(LblCliente, 14, label(f, QStringLiteral("Num. DDT:"), c1, 360, kTitleWidth - 60), f);
    txtProgBolla = textBox(f, "txtProgBolla", c2, 300, 1500);
    txtProgBolla->setText(QStringLiteral("1"));
    placeOn(LblCliente, 15, label(f, QStringLiteral("Data:"), 2880, 360, 700), f);
    txtDataBolla = textBox(f, "txtDataBolla", 3600, 300, 1560);
    placeOn(LblCliente, 16, label(f, QStringLiteral("Ora:"), 5280, 360, 600), f);
    TxtOraDDT = textBox(f, "TxtOraDDT", 5880, 300, 1320);
    placeOn(OptCliFor, 1, new QRadioButton(QStringLiteral("Clienti")), f);
    setTwipsGeometry(OptCliFor.at(1), c1, 840, 1300, 420);
    placeOn(OptCliFor, 0, new QRadioButton(QStringLiteral("Fornitori")), f);
    setTwipsGeometry(OptCliFor.at(0), 1500, 840, 1500, 420);
    CmbClientiBolla = combo(f, "CmbClientiBolla", true, 3120, 840, 5940);
    CmbFornitoriBolla = combo(f, "CmbFornitoriBolla", true, 3120, 840, 5940);
    placeOn(LblCliente, 17, label(f, QStringLiteral("Indirizzo:"), c1, 1440, kTitleWidth - 60), f);
    txtIndirizzoBolla = textBox(f, "txtIndirizzoBolla", c2, 1380, 3300);
    placeOn(LblCliente, 18, label(f, QStringLiteral("Cap/Città:"), 4740, 1440, 1100), f);
    txtCapBolla = textBox(f, "txtCapBolla", 5880, 1380, 900);
    txtCittaBolla = textBox(f, "txtCittaBolla", 6840, 1380, 2220);
    placeOn(LblCliente, 19, label(f, QStringLiteral("Partita Iva:"), c1, 1980, kTitleWidth - 60), f);
    txtPivaBolla = textBox(f, "txtPivaBolla", c2, 1920, 2400);
    placeOn(LblCliente, 20, label(f, QStringLiteral("Causale:"), 3840, 1980, 1300), f);
    CmbCausale = combo(f, "CmbCausale", false, 5160, 1920, 3900);
    placeOn(LblCliente, 21, label(f, QStringLiteral("Trasporto a mezzo:"), c1, 2520, 2000), f);
    cmbTrasporto = combo(f, "cmbTrasporto", false, 2160, 2460, 2400);
    placeOn(LblCliente, 22, label(f, QStringLiteral("Tot. Colli:"), 4680, 2520, 1100), f);
    TxtTotaleColli = textBox(f, "TxtTotaleColli", 5880, 2460, 900);
    TxtTotaleColli->setText(QStringLiteral("1"));
    placeOn(LblCliente, 23, label(f, QStringLiteral("Note:"), c1, 3120, kTitleWidth - 60), f);
    txtNoteBolla = textBox(f, "txtNoteBolla", c2, 3060, 2400);
    CkFatturaBolla = named(new QCheckBox(QStringLiteral("Segue Fattura "), f), "CkFatturaBolla");
    setTwipsGeometry(CkFatturaBolla, 6900, 2460, 2160, 420);
    CkDecurtaBolla = named(new QCheckBox(QStringLiteral("Detrai merce a magazzino"), f), "CkDecurtaBolla");
    setTwipsGeometry(CkDecurtaBolla, c1, 3540, 3480, 420);
    cmdSalvaBolla = key(f, "cmdSalvaBolla", QStringLiteral("SALVA DDT"), 3840, 3060, 2520, 600);
    cmdStampaBolla = key(f, "cmdStampaBolla", QStringLiteral("STAMPA DDT"), 6480, 3060, 2580, 600);
    TxtBollaDaFatturare = hiddenBox(f, "TxtBollaDaFatturare");
    TxtScontoBolla = hiddenBox(f, "TxtScontoBolla");
    OptCliFor.at(1)->setChecked(true);
    CmbFornitoriBolla->hide();
}

void FrmBollaMag::buildReceiptTab(QWidget* f) {
    const int c1 = 120, c2 = c1 + kTitleWidth;
    placeOn(LblCliente, 42, label(f, QStringLiteral("Num Ricevuta:"), c1, 360, kTitleWidth + 240), f);
    TxtProgRicevuta = textBox(f, "TxtProgRicevuta", c2 + 300, 300, 1500);
    placeOn(LblCliente, 44, label(f, QStringLiteral("Data:"), 3300, 360, 700), f);
    TxtDataRicevuta = textBox(f, "TxtDataRicevuta", 4020, 300, 1560);
    placeOn(LblCliente, 45, label(f, QStringLiteral("Ora:"), 5700, 360, 600), f);
    TxtOraRicevuta = textBox(f, "TxtOraRicevuta", 6300, 300, 1320);
    placeOn(LblCliente, 46, label(f, QStringLiteral("Cliente:"), c1, 900, kTitleWidth - 60), f);
    CmbClientiRicevuta = combo(f, "CmbClientiRicevuta", true, c2, 840, 7800);
    placeOn(LblCliente, 47, label(f, QStringLiteral("Indirizzo:"), c1, 1440, kTitleWidth - 60), f);
    txtIndirizzoRicevuta = textBox(f, "txtIndirizzoRicevuta", c2, 1380, 7800);
    placeOn(LblCliente, 48, label(f, QStringLiteral("P. Iva:"), c1, 1980, kTitleWidth - 60), f);
    txtPIVARicevuta = textBox(f, "txtPIVARicevuta", c2, 1920, 2400);
    placeOn(LblCliente, 49, label(f, QStringLiteral("Mod. di Pag.:"), 3840, 1980, 1300), f);
    cmbModPagRicevuta = combo(f, "cmbModPagRicevuta", false, 5160, 1920, 3900);
    placeOn(LblCliente, 50, label(f, QStringLiteral("Note:"), c1, 2520, kTitleWidth - 60), f);
    txtNoteRicevuta = textBox(f, "txtNoteRicevuta", c2, 2460, 7800);
    CmdSalvaRicevuta = key(f, "CmdSalvaRicevuta", QStringLiteral("SALVA RICEVUTA"), 3840, 3300, 2520, 600);
    CmdStampaRicevuta = key(f, "CmdStampaRicevuta", QStringLiteral("STAMPA RICEVUTA"), 6480, 3300, 2580, 600);
    TxtCodClienteRicevuta = hiddenBox(f, "TxtCodClienteRicevuta", QStringLiteral("0"));
    TxtIdPrenotazione = hiddenBox(f, "TxtIdPrenotazione", QStringLiteral("0"));
    TxtScontoRicevuta = hiddenBox(f, "TxtScontoRicevuta");
}

void FrmBollaMag::buildSideLists() {
    SSTab2 = named(new QTabWidget(this), "SSTab2");
    setTwipsGeometry(SSTab2, 9480, 60, 5700, 4500);
    SSTab2->setUsesScrollButtons(true);
    const auto tab = [&](const char* caption, int element, const char* frameCaption, ListView* view) {
        auto* p = new QWidget;
        SSTab2->addTab(p, QString::fromUtf8(caption));
        auto* frame = placeOn(FrListeInserimento, element, new QGroupBox(QString::fromUtf8(frameCaption)), p);
        setTwipsGeometry(frame, 30, 30, 5580, 3480);
        view->setParent(frame);
        view->show();
        setTwipsGeometry(view, 60, 300, 5460, 3120);
        if (view != LstProdotti) connect(view, &ListView::ItemClick, this, [](int) { tellFeatureToCome(kLists); });
        return view;
    };
    tab("Fatture", 2, "Fatture emesse",
        ListaFatture = listView(this, "ListaFatture", {{"Num.Fattura", 1000}, {"Data", 1000}, {"Ragione Sociale", 2200}, {"Causale", 1150},
                                                   {"Note", 1200}, {"Importo", 0}, {"Num.Bolla", 1440}, {"IdCliente", 0}}));
    const std::initializer_list<std::pair<const char*, int>> bolle = {{"N.Bolla", 1000}, {"Data", 1000}, {"Ragione Sociale", 2200},
                                                                      {"Causale", 1150}, {"Note", 1200},  {"Num.Fatt.", 1440}};
    tab("DDT da Fatturare", 0, "DDT da Fatturare", ListaBolle.place(1, listView(this, "ListaBolle", bolle)));
    tab("Tutti i DDT", 1, "Documenti Di Trasporto emessi (DDT)", ListaBolle.place(0, listView(this, "ListaBolle", bolle)));
    tab("Ricevute", 3, "Ricevute Emesse",
        ListaRicevute = listView(this, "ListaRicevute", {{"N°Ric", 1000}, {"Data", 1000}, {"Ora", 1000}, {"Ragione sociale", 2200}, {"", 0}, {"", 0}}));
    tab("Ordini Clienti", 4, "Ordini Clienti",
        ListaOrdini = listView(this, "ListaOrdini", {{"num .Ordine", 650}, {"Cliente", 2000}, {"Nome Ordine", 0}, {"Ordine", 1150}, {"Consegna", 1150},
                                                 {"Invio", 1150}, {"Stato", 950}, {"Note", 1200}, {"Cod.Cliente", 1440}, {"Matricola", 1440}}));
    tab("Ordini Fornitori", 8, "Lista degli Ordini per Fornitori",
        ListaOrdiniFornitori = listView(this, "ListaOrdiniFornitori",
                                    {{"Cod.Fornitore", 0}, {"Nome Fornitore", 5000}, {"Stato", 0}, {"Rif.Ordine", 1440}, {"Mail", 1440}}));
    tab("Prodotti", 6, "Prodotti in Magazzino",
        LstProdotti = listView(this, "LstProdotti", {{"Barcode", 0}, {"Descrizione", 2000}, {"Giac.", 800}, {"CodFornitore", 0}, {"Fornitore", 1440},
                                                 {"Prezzo", 1000}, {"UM", 400}, {"Cod.", 0}, {"Costo", 1440}}));
    tab("Scheda Cliente", 7, "Schede Clienti",
        SchedeCliente = listView(this, "SchedeCliente", {{"Data", 1600}, {"Cliente", 3000}, {"Cod.Scheda", 0}, {"Cod.Cliente", 0}, {"Acconto", 1440},
                                                     {"2° Acconto", 1440}, {"Saldo", 1440}, {"Sconto", 1440}, {"Note", 1440}, {"", 0}}));
    tab("Offerte", 5, "Offerte",
        ListOfferteSalvate = listView(this, "ListOfferteSalvate", {{"Num.Offerta", 800}, {"Data", 1100}, {"Cliente", 2000}, {"Cod.Cliente", 0},
                                                               {"Imponibile", 1100}, {"Iva", 900}, {"Totale", 1100}, {"Note", 1200}}));
    tab("Scontrini", 9, "Scontrini Emessi",
        LstScontrini = listView(this, "LstScontrini", {{"Totale", 1440}, {"Data", 1440}, {"Ora", 1440}, {"N°Ricevuta", 1440}, {"IdRicevuta", 0}, {"IdCliente", 0}}));
    tab("Hotel da Fatturare", 10, "Movimenti da fatturare",
        LstConsumiDaPagare = listView(this, "LstConsumiDaPagare", {{"Data", 1000}, {"Ora", 1000}, {"Descrizione", 2500}, {"Imp. Unitario", 1500},
                                                               {"Qtà", 800}, {"Totale", 0}, {"IdMovHotel", 0}, {"doc.rif.", 0},
                                                               {"IdCliente", 0}, {"Id Reservation", 0}}));
}

void FrmBollaMag::buildTotals() {
    auto* totals = FrTotali.place(0, new QGroupBox(QStringLiteral("Totali Fattura"), this));
    setTwipsGeometry(totals, 60, 8100, 5400, 2940);
    const auto pair = [&](QLabel*& caption, const char* captionName, const char* text, QLabel*& value, const char* valueName, int top) {
        caption = named(label(totals, QString::fromUtf8(text), 120, top, 1800), captionName);
        value = named(label(totals, QStringLiteral("0"), 2040, top, 3180), valueName);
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
    LblVarie->hide();
    LblTotVarie->hide();

    auto* summary = FrTotali.place(1, new QGroupBox(QStringLiteral("Riepilogo IVA"), this));
    setTwipsGeometry(summary, 5520, 8100, 3840, 2940);
    LstTabIva = listView(summary, "LstTabIva", {{"Aliquota", 900}, {"IVA", 1200}, {"Imponibile", 1440}});
    setTwipsGeometry(LstTabIva, 60, 300, 3720, 2580);
}

// ---- Load and activation ----

void FrmBollaMag::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    const auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    step([&] {
        CambioSchedaDaCodice = false;
        PrimoCambioScheda = true;
        BloccoRicalcoloPrezzi = true;
        doc_ = CommercialDocument();
    });
    step([&] { VisualizzaMagazzino(QString()); });
    step([&] { fillKindCombo(true); });
    step([&] {
        for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
        for (int i = 0; i < SSTab2->count(); ++i) SSTab2->setTabText(i, Traduci(SSTab2->tabText(i)));
        SSTab2->setCurrentIndex(6);  // "Prodotti"
    });
    step([&] {
        QString section;
        LeggiLarghezzaCampiLista(LstProdBollaFat->model(), kDocumentRowColumns, section, LstProdBollaFat->model());
    });
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        DisegnaTasto(CmdElimina, 3, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdPulisci, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 6, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdEsci, 8, QStringLiteral("Grigio"), 1, this, 0);
    });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(this, s.Sfondo1);
        for (QWidget* w : {static_cast<QWidget*>(fraFattura), static_cast<QWidget*>(FraBolla), static_cast<QWidget*>(FraRicevuta),
                           static_cast<QWidget*>(FrTotali.at(0)), static_cast<QWidget*>(FrTotali.at(1))}) {
            setBackColor(w, s.Sfondo2);
            setForeColor(w, s.ListTitleColor2);
        }
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] { setHeadings(0); });
    step([&] {
        OptCliFor.at(0)->setChecked(true);
        OptCliFor_Click(0);
    });
    step([&] { CalcolaTotali(); });
    step([&] {
        TxtDataFattura->setText(today());
        TxtOraFattura->setText(timeNow());
        TxtProgFattura->setText(CalcolaNumeroFattura());
        txtDataBolla->setText(today());
        TxtOraDDT->setText(timeNow());
        txtProgBolla->setText(CalcolaNumeroBolla());
        TxtProgRicevuta->setText(CalcolaNumeroRicevuta());
        TxtDataRicevuta->setText(today());
        TxtOraRicevuta->setText(timeNow());
    });
    currentTab_ = SSTab1->currentIndex();
}

void FrmBollaMag::Form_Activate() {
    CalcolaTotali();
    runStep(name(), QStringLiteral("Form_Activate"), [&] {
        ListModel& m = LstProdBollaFat->model();
        m.column(kDocumentRowColumns).Width = 1500;  // "Barcode" is always shown
        m.changed();
    });
}

bool FrmBollaMag::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtProgFattura && event->type() == QEvent::MouseButtonDblClick) TxtProgFattura_DblClick();
    return Form::eventFilter(watched, event);
}

// ---- Entry points ----

void FrmBollaMag::newDocument(commercial::DocumentKind kind) {
    Load();
    selectTabFromCode(int(tabOf(kind)));
    switch (tabOf(kind)) {
    case DocumentTab::Invoice: {
        puliscicampifatt();
        const int i = cmbTipo->findText(invoiceKindEntries()[kind == commercial::DocumentKind::CreditNote ? 1 : kind == commercial::DocumentKind::DebitNote ? 2 : 0]);
        cmbTipo->setCurrentIndex(i);
        cmbTipo_Click();
        break;
    }
    case DocumentTab::DeliveryNote: puliscicampibolla(); break;
    case DocumentTab::Receipt: PulisciCampiRicevuta(); break;
    }
    CalcolaTotali();
}

void FrmBollaMag::openSavedDocument(commercial::DocumentKind kind, const QString& number) {
    Load();
    selectTabFromCode(int(tabOf(kind)));
    tellFeatureToCome(kShowSaved, kindWord(kind) + QLatin1Char(' ') + number);
}

void FrmBollaMag::loadRows(const std::vector<commercial::DocumentRow>& rows) {
    doc_.clearRows();
    doc_.rows = rows;
    showRows();
    CalcolaTotali();
}

CommercialDocument& FrmBollaMag::document() {
    readHeaders();
    return doc_;
}

void FrmBollaMag::readHeaders() {
    InvoiceHeader& i = doc_.invoice;
    i.kind = invoiceKindOf(cmbTipo->currentText()).value_or(commercial::DocumentKind::Invoice);
    i.number = TxtProgFattura->text();
    i.date = TxtDataFattura->text();
    i.time = TxtOraFattura->text();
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
    i.fromDeliveryNote = !LblCliente.at(40)->isHidden() ? LblCliente.at(40)->text() : QString();
    DeliveryNoteHeader& d = doc_.deliveryNote;
    d.toCustomer = OptCliFor.at(1)->isChecked();
    d.number = txtProgBolla->text();
    d.date = txtDataBolla->text();
    d.time = TxtOraDDT->text();
    d.customer = CmbClientiBolla->currentText();
    d.supplier = CmbFornitoriBolla->currentText();
    d.address = txtIndirizzoBolla->text();
    d.postCode = txtCapBolla->text();
    d.city = txtCittaBolla->text();
    d.vatNumber = txtPivaBolla->text();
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
    r.time = TxtOraRicevuta->text();
    r.customer = CmbClientiRicevuta->currentText();
    r.customerCode = TxtCodClienteRicevuta->text();
    r.address = txtIndirizzoRicevuta->text();
    r.vatNumber = txtPIVARicevuta->text();
    r.paymentForm = cmbModPagRicevuta->currentText();
    r.discount = TxtScontoRicevuta->text();
    r.notes = txtNoteRicevuta->text();
    r.booking = TxtIdPrenotazione->text();
    doc_.tab = DocumentTab(SSTab1->currentIndex());
}

void FrmBollaMag::showRows() { showDocumentRows(LstProdBollaFat->model(), doc_.rows); }

// ---- Tabs and kinds ----

void FrmBollaMag::selectTabFromCode(int tab) {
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
    if (tab < 0 || tab > 2) return;
    LblIntestazioneBolleFatt->setText(Traduci(QString::fromUtf8(headings[tab][0])));
    LblListaComposizione->setText(Traduci(QString::fromUtf8(headings[tab][1])));
    FrTotali.at(0)->setTitle(Traduci(QString::fromUtf8(headings[tab][2])));
}

void FrmBollaMag::fillKindCombo(bool invoiceTab) {
    cmbTipo->clear();
    if (invoiceTab) cmbTipo->addItems(invoiceKindEntries());
    else cmbTipo->addItem(QStringLiteral("DDT"));
    cmbTipo->setCurrentIndex(0);
    cmbTipo_Click();
}

void FrmBollaMag::SSTab1_Click(int previous) {
    const QString proc = QStringLiteral("SSTab1_Click");
    if (PrimoCambioScheda || CambioSchedaDaCodice) {
        PrimoCambioScheda = false;
        CambioSchedaDaCodice = false;
        return;
    }
    const int now = SSTab1->currentIndex();
    const auto putBack = [&] {
        CambioSchedaDaCodice = true;
        SSTab1->setCurrentIndex(previous);
    };
    const QString title = QStringLiteral("Fatture e DDT");
    if (previous == 0 && now == 1) {
        const bool data = !blank(CmbClientiFattura->currentText()) || !doc_.rows.empty();
        if (data && TxtBollaDaFatturare->text() != QLatin1String("Si")) {
            const QString answer = NewMsgBox(QStringLiteral("Si sta passando da scheda Fattura a quella della Bolla mentre ci sono dei dati Fattura "
                                                            "che perderesti. Vuoi Porseguire?"),
                                             4, title);
            if (answer.toInt() == 7) return putBack();
            runStep(name(), proc, [&] {
                puliscicampifatt();
                doc_.clearRows();
                showRows();
            });
        }
    } else if (previous == 1 && now == 0) {
        if (TxtBollaDaFatturare->text() == QLatin1String("Si")) {
            runStep(name(), proc, [&] {
                CmbClientiFattura->setEditText(blank(CmbClientiBolla->currentText()) ? QStringLiteral(" ") : CmbClientiBolla->currentText());
                TxtCodClienteFattura->setText(QStringLiteral("0"));
                LblCliente.at(40)->setText(Traduci(QStringLiteral("Da DDT n°")) + QLatin1Char(' ') + txtProgBolla->text());
                LblCliente.at(40)->show();
            });
        } else {
            const bool data = !blank(CmbFornitoriBolla->currentText()) || !blank(CmbClientiBolla->currentText()) || !doc_.rows.empty();
            if (data) {
                const QString answer = NewMsgBox(QStringLiteral("Si sta passando da scheda DDT a quella della Fattura mentre ci sono dei dati nel DDT "
                                                                "che perderesti. Vuoi Porseguire?"),
                                                 4, title);
                if (answer.toInt() == 7) return putBack();
            }
            runStep(name(), proc, [&] {
                LblCliente.at(40)->hide();
                puliscicampibolla();
                doc_.clearRows();
                showRows();
            });
        }
    }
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
    CalcolaTotali();
}

void FrmBollaMag::cmbTipo_Click() {
    runStep(name(), QStringLiteral("cmbTipo_Click"), [&] {
        const std::optional<commercial::DocumentKind> kind = invoiceKindOf(cmbTipo->currentText());
        if (!kind) return;
        static const char* const captions[3][3] = {
            {"SALVA FATTURA", "STAMPA FATTURA", "Num Fattura:"},
            {"SALVA N.C.", "STAMPA N.C.", "Num N.C.:"},
            {"SALVA N.D.", "STAMPA N.D.", "Num N.D.:"},
        };
        const int k = *kind == commercial::DocumentKind::CreditNote ? 1 : *kind == commercial::DocumentKind::DebitNote ? 2 : 0;
        CmdSalvaFattura->setText(Traduci(QString::fromUtf8(captions[k][0])));
        CmdStampaFattura->setText(Traduci(QString::fromUtf8(captions[k][1])));
        LblCliente.at(11)->setText(Traduci(QString::fromUtf8(captions[k][2])));
        doc_.invoice.kind = *kind;
        TxtProgFattura->setText(proposedNumber(*kind));
    });
}

void FrmBollaMag::OptCliFor_Click(int index) {
    runStep(name(), QStringLiteral("OptCliFor_Click"), [&] {
        CmbFornitoriBolla->setVisible(index == 0);
        CmbClientiBolla->setVisible(index != 0);
    });
}

// ---- Clearing ----

void FrmBollaMag::puliscicampifatt() {
    const QString proc = QStringLiteral("puliscicampifatt");
    const auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    step([&] {
        doc_.clearRows();
        showRows();
    });
    step([&] { TxtProgFattura->setText(CalcolaNumeroFattura()); });
    step([&] {
        TxtDataFattura->setText(today());
        TxtOraFattura->setText(timeNow());
        TxtNote->clear();
        TxtCodScontrino->clear();
        CmbClientiFattura->setEditText(QStringLiteral(" "));
        TxtCodClienteFattura->setText(QStringLiteral("0"));  // the previous customer's code goes with the name
        for (QLineEdit* t : {txtIndirizzoFattura, txtCapFattura, txtcittaFattura, txtPIVAFattura, txtCodFiscFattura}) t->clear();
        setBlank(cmbModPag);
        LblCliente.at(40)->hide();
    });
    step([&] { fillKindCombo(true); });
    step([&] {
        TxtScontoFattura->clear();
        doc_.invoice.transportCharges.clear();
        doc_.invoice.collectionCharges.clear();
    });
}

void FrmBollaMag::PulisciCampiRicevuta() {
    runStep(name(), QStringLiteral("PulisciCampiRicevuta"), [&] {
        doc_.clearRows();
        showRows();
        TxtProgRicevuta->setText(CalcolaNumeroRicevuta());
        TxtDataRicevuta->setText(today());
        TxtOraRicevuta->setText(timeNow());
        txtNoteRicevuta->clear();
        CmbClientiRicevuta->setEditText(QStringLiteral(" "));
        TxtCodClienteRicevuta->setText(QStringLiteral("0"));
        TxtIdPrenotazione->setText(QStringLiteral("0"));
        for (QLineEdit* t : {txtIndirizzoRicevuta, txtPIVARicevuta, TxtScontoRicevuta}) t->clear();
        setBlank(cmbModPagRicevuta);
    });
}

void FrmBollaMag::puliscicampibolla() {
    const QString proc = QStringLiteral("puliscicampibolla");
    runStep(name(), proc, [&] {
        doc_.clearRows();
        showRows();
    });
    runStep(name(), proc, [&] { txtProgBolla->setText(CalcolaNumeroBolla()); });
    runStep(name(), proc, [&] {
        txtDataBolla->setText(today());
        TxtOraDDT->setText(timeNow());
        txtNoteBolla->clear();
        CmbClientiBolla->setEditText(QStringLiteral(" "));
        CmbFornitoriBolla->setEditText(QStringLiteral(" "));
        for (QLineEdit* t : {txtIndirizzoBolla, txtCapBolla, txtCittaBolla, txtPivaBolla, TxtScontoBolla}) t->clear();
        setBlank(cmbTrasporto);
        setBlank(CmbCausale);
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
    TxtProgAttuale->setText(TxtProgFattura->text());
    TxtProssimoProg->setText(TxtProgFattura->text());
    setTwipsGeometry(FrProgressivi, 8040, 1440, 3615, 2295);
    FrProgressivi->show();
    FrProgressivi->raise();
}

void FrmBollaMag::CmdConfermaProg_Click() {
    FrProgressivi->hide();
    TxtProgFattura->setText(TxtProgAttuale->text());
}

void FrmBollaMag::CmdAnnullaProg_Click() { FrProgressivi->hide(); }

// ---- Totals ----

void FrmBollaMag::CalcolaTotali() {
    runStep(name(), QStringLiteral("CalcolaTotali"), [&] {
        totals_ = commercial::CalcolaTotali(doc_);
        LblTotaleFattura->setText(totalsText(totals_.total));
        LblTotaleIva->setText(totalsText(totals_.vat));
        LblTotaleImponibile->setText(totalsText(totals_.taxable));
        LblTotSconto->setText(totalsText(totals_.discount));
        LblVarie->setVisible(totals_.chargesShown);
        LblTotVarie->setVisible(totals_.chargesShown);
        LblTotVarie->setText(totalsText(totals_.charges));
        std::vector<ListItem> lines;
        for (const VatSummaryLine& l : totals_.summary) {
            ListItem item;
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
    switch (index + 1) {
    case 3: CmdElimina_Click(); break;
    case 4: CmdPulisci_Click(); break;
    case 5: CmdRimuovi_Click(); break;
    case 6: CmdTabelle_Click(); break;
    case 8: CmdEsci_Click(); break;
    default: break;
    }
}

void FrmBollaMag::CmdElimina_Click() { tellFeatureToCome(kDelete, CmdElimina->text()); }

void FrmBollaMag::CmdEsci_Click() {
    runStep(name(), QStringLiteral("CmdEsci_Click"), [&] {
        QString section;
        ScriviLarghezzaCampiLista(LstProdBollaFat->model(), kDocumentRowColumns, section);
    });
    Unload();
}

// ---- Row frame and stock picking list ----

void FrmBollaMag::buildRowFrame() {
    // The row frame takes the place of the totals while a row is entered.
    fraProdotto = named(new QGroupBox(QStringLiteral("Prodotto:"), this), "fraProdotto");
    setTwipsGeometry(fraProdotto, 60, 8100, 9300, 2940);
    QGroupBox* f = fraProdotto;
    label(f, QStringLiteral("Q.tà:"), 120, 360, 700);
    txtQuantita = textBox(f, "txtQuantita", 840, 300, 1000);
    label(f, QStringLiteral("Netto:"), 1920, 360, 800);
    TxtPrezzoVenditaNetto = textBox(f, "TxtPrezzoVenditaNetto", 2760, 300, 1300);
    label(f, QStringLiteral("Lordo:"), 4140, 360, 800);
    TxtPrezzoVenditaLordo = textBox(f, "TxtPrezzoVenditaLordo", 4980, 300, 1300);
    label(f, QStringLiteral("IVA"), 6360, 360, 500);
    TxtIva = combo(f, "TxtIva", true, 6900, 300, 1100);
    placeOn(OptNettoLordo, 0, new QRadioButton(QStringLiteral("Netto")), f);
    setTwipsGeometry(OptNettoLordo.at(0), 120, 840, 1200, 420);
    placeOn(OptNettoLordo, 1, new QRadioButton(QStringLiteral("Lordo")), f);
    setTwipsGeometry(OptNettoLordo.at(1), 1380, 840, 1200, 420);
    OptNettoLordo.at(1)->setChecked(true);
    label(f, QStringLiteral("Sconto %:"), 2700, 900, 1000);
    TxtSconto = textBox(f, "TxtSconto", 3720, 840, 900);
    label(f, QStringLiteral("Matricola:"), 4740, 900, 1100);
    TxtLotto = textBox(f, "TxtLotto", 5880, 840, 1800);
    CmdMatricola = key(f, "CmdMatricola", QStringLiteral("..."), 7740, 840, 700, 420);
    label(f, QStringLiteral("Cliente:"), 120, 1440, 800);
    cmbClienteProdotto = combo(f, "cmbClienteProdotto", true, 960, 1380, 2800);
    CmdTab1 = key(f, "CmdTab1", QStringLiteral("..."), 3840, 1380, 600, 420);
    label(f, QStringLiteral("Note:"), 4560, 1440, 700);
    TxtNoteMovimento = textBox(f, "TxtNoteMovimento", 5280, 1380, 3900);
    LblTotaleRiga = named(label(f, QString(), 120, 2040, 4000), "LblTotaleRiga");
    cmdConferma = key(f, "cmdConferma", QStringLiteral("Conferma"), 5400, 1980, 1800, 660);
    cmdAnnulla = key(f, "cmdAnnulla", QStringLiteral("Annulla"), 7320, 1980, 1800, 660);
    TxtPrezzoVenditaNettoOld = hiddenBox(f, "TxtPrezzoVenditaNettoOld");
    TxtPrezzoVenditaLordoOld = hiddenBox(f, "TxtPrezzoVenditaLordoOld");
    TxtNumRecLista = hiddenBox(f, "TxtNumRecLista", QStringLiteral("0"));
    TxtCB = hiddenBox(f, "TxtCB");
    TxtProdotto = hiddenBox(f, "TxtProdotto");
    txtcod = hiddenBox(f, "txtcod");
    txtVal = hiddenBox(f, "txtVal");
    fraProdotto->hide();

    // Search box of the stock picking list, above the list.
    QGroupBox* stock = FrListeInserimento.at(6);
    label(stock, QStringLiteral("Cerca Prodotto"), 60, 360, 1500);
    TxtRicerca = textBox(stock, "TxtRicerca", 1620, 300, 3840);
    TxtIdMagazzino = hiddenBox(stock, "TxtIdMagazzino", QStringLiteral("0"));
    setTwipsGeometry(LstProdotti, 60, 780, 5460, 2640);

    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdTab1, &QPushButton::clicked, this, [this] {
        runStep(name(), QStringLiteral("CmdTab1_Click"), [&] { customerRegister().browse(true, cmbClienteProdotto->currentText()); });
    });
    connect(CmdMatricola, &QPushButton::clicked, this, [this] { CmdMatricola_Click(); });
    connect(txtQuantita, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString kept = quantityKeys(typed);
        if (kept != typed) txtQuantita->setText(kept);
        showRowTotal();
    });
    connect(TxtPrezzoVenditaNetto, &QLineEdit::textChanged, this, [this] { priceChanged(true); });
    connect(TxtPrezzoVenditaLordo, &QLineEdit::textChanged, this, [this] { priceChanged(false); });
    connect(TxtSconto, &QLineEdit::textEdited, this, [this] { showRowTotal(); });
    for (int i = 0; i <= 1; ++i)
        connect(OptNettoLordo.at(i), &QRadioButton::clicked, this, [this, i] {
            TxtPrezzoVenditaNetto->setEnabled(i == 0);
            TxtPrezzoVenditaLordo->setEnabled(i == 1);
        });
    connect(TxtRicerca, &QLineEdit::textChanged, this, [this] { VisualizzaMagazzino(TxtRicerca->text().trimmed().toUpper()); });
    connect(LstProdotti, &ListView::ItemClick, this, [this](int) { LstProdotti_Click(); });
    connect(LstProdBollaFat, &ListView::ItemClick, this, [this](int) { LstProdBollaFat_Click(); });
}

namespace {
// The VAT box's rate; the highest rate of the VAT table when the box holds no number.
double vatOf(const QString& text) {
    if (isNumberText(text)) return FormattaNumero(text, false);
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
    const QSignalBlocker block(netBox ? TxtPrezzoVenditaLordo : TxtPrezzoVenditaNetto);
    if (netBox)
        TxtPrezzoVenditaLordo->setText(grossFromNet(TxtPrezzoVenditaNetto->text(), v));
    else
        TxtPrezzoVenditaNetto->setText(netFromGross(TxtPrezzoVenditaLordo->text(), v));
    showRowTotal();
}

void FrmBollaMag::showRowTotal() {
    const double q = isNumberText(txtQuantita->text()) ? FormattaNumero(txtQuantita->text(), false) : 0;
    const double s = isNumberText(TxtSconto->text()) ? FormattaNumero(TxtSconto->text(), false) : 0;
    const platform::Currency net = amountFromText(TxtPrezzoVenditaNetto->text()) * (q * (1 - s / 100));
    LblTotaleRiga->setText(Traduci(QStringLiteral("Totale")) + QStringLiteral(": ") +
                           amountText(net * (vatOf(TxtIva->currentText()) / 100 + 1), true));
}

void FrmBollaMag::VisualizzaMagazzino(const QString& search) {
    runStep(name(), QStringLiteral("VisualizzaMagazzino"), [&] {
        const qint32 warehouse = qint32(FormattaNumero(TxtIdMagazzino->text(), false));
        StockList list = stockListItems(warehouse, false, search);
        LstProdotti->model().setItems(std::move(list.items));
        if (list.match > 0) {
            LstProdotti->model().select(list.match);
            LstProdotti->model().changed();
        }
    });
}

void FrmBollaMag::LstProdotti_Click() {
    runStep(name(), QStringLiteral("LstProdotti_Click"), [&] {
        const int i = LstProdotti->model().selectedIndex();
        if (i == 0) return;
        const ListItem& item = LstProdotti->model().item(i);
        const int p = cercacampoprodotti(item.Text, 0);
        const RecordProdottoRam& product = ProdottiRam()[p];
        PulisciFrameProdotti();
        BloccoRicalcoloPrezzi = true;
        txtQuantita->setText(QStringLiteral("1"));
        const QString gross = item.SubItems(5);
        const QString net = netFromGross(gross, product.AliquotaIva);
        TxtPrezzoVenditaLordo->setText(gross);
        TxtPrezzoVenditaNetto->setText(net);
        TxtPrezzoVenditaLordoOld->setText(gross);
        TxtPrezzoVenditaNettoOld->setText(net);
        TxtIva->setEditText(regionalNumberText(product.AliquotaIva));
        TxtProdotto->setText(product.Descrizione);
        fraProdotto->setTitle(QStringLiteral("Prodotto: ") + product.Descrizione);
        TxtCB->setText(item.Text);
        TxtNumRecLista->setText(QStringLiteral("0"));
        TxtLotto->clear();
        BloccoRicalcoloPrezzi = false;
        showRowTotal();
        FrTotali.at(0)->hide();
        FrTotali.at(1)->hide();
        fraProdotto->show();
    });
}

void FrmBollaMag::LstProdBollaFat_Click() {
    runStep(name(), QStringLiteral("LstProdBollaFat_Click"), [&] {
        const int i = LstProdBollaFat->model().selectedIndex();
        if (i == 0 || i > int(doc_.rows.size())) return;
        const commercial::DocumentRow& r = doc_.rows[size_t(i - 1)];
        const ListItem item = documentRowItem(r);
        txtQuantita->setText(item.SubItems(3));
        txtQuantita->setEnabled(false);
        TxtIva->setEditText(item.SubItems(8));
        TxtPrezzoVenditaNetto->setText(item.SubItems(4));
        TxtPrezzoVenditaLordo->setText(item.SubItems(5));
        TxtPrezzoVenditaNettoOld->setText(item.SubItems(4));
        TxtPrezzoVenditaLordoOld->setText(item.SubItems(5));
        cmbClienteProdotto->setEditText(r.customer);
        TxtProdotto->setText(r.description);
        fraProdotto->setTitle(QStringLiteral("Prodotto: ") + r.description);
        TxtNumRecLista->setText(QString::number(i));
        TxtCB->setText(r.barcode);
        TxtLotto->setText(r.serial == QStringLiteral("S.M.") ? QString() : r.serial);
        showRowTotal();
        FrTotali.at(0)->hide();
        FrTotali.at(1)->hide();
        fraProdotto->show();
        cmdConferma->setDefault(true);
    });
}

void FrmBollaMag::cmdConferma_Click() {
    runStep(name(), QStringLiteral("CmdConferma_Click"), [&] {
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
        const int picked = LstProdotti->model().selectedIndex();
        const QString pickedBarcode = picked > 0 ? LstProdotti->model().item(picked).Text : QString();
        const RowConfirm outcome = confirmRow(f, pickedBarcode, LstProdotti->model().count() > 0, doc_.rows);
        // The boxes show what the confirmation made of them.
        const QSignalBlocker b1(TxtPrezzoVenditaNetto), b2(TxtPrezzoVenditaLordo);
        TxtPrezzoVenditaNetto->setText(f.net);
        TxtPrezzoVenditaLordo->setText(f.gross);
        TxtSconto->setText(f.discount);
        TxtLotto->setText(f.serial);
        TxtNumRecLista->setText(f.rowNumber);
        if (outcome == RowConfirm::TypingError) {
            form<frmInfo>().lblMsg->setText(QStringLiteral("Errore Digitazione"));
            form<frmInfo>().Show(vbModal);
            return;
        }
        hideRowFrame();
        if (outcome == RowConfirm::Written) showRows();
        CalcolaTotali();
    });
}

void FrmBollaMag::hideRowFrame() {
    fraProdotto->hide();
    txtQuantita->setEnabled(true);
    FrTotali.at(0)->show();
    FrTotali.at(1)->show();
}

void FrmBollaMag::cmdAnnulla_Click() { PulisciFrameProdotti(); }

void FrmBollaMag::CmdMatricola_Click() {
    runStep(name(), QStringLiteral("CmdMatricola_Click"), [&] {
        if (const std::optional<QString> serial = pickSerial(TxtLotto->text(), TxtProdotto->text()); serial && !serial->isEmpty())
            TxtLotto->setText(*serial);
    });
}

void FrmBollaMag::PulisciFrameProdotti() {
    runStep(name(), QStringLiteral("PulisciFrameProdotti"), [&] {
        const bool blocked = BloccoRicalcoloPrezzi;
        BloccoRicalcoloPrezzi = true;
        for (QLineEdit* t : {txtQuantita, TxtPrezzoVenditaNetto, TxtPrezzoVenditaLordo, TxtPrezzoVenditaNettoOld, TxtPrezzoVenditaLordoOld,
                             TxtLotto, txtcod, txtVal})
            t->clear();
        BloccoRicalcoloPrezzi = blocked;
        hideRowFrame();
        cmdConferma->setDefault(false);
    });
}

void FrmBollaMag::CmdRimuovi_Click() {
    runStep(name(), QStringLiteral("CmdRimuovi_Click"), [&] {
        if (doc_.rows.empty()) return;
        const int i = LstProdBollaFat->model().selectedIndex();
        if (i == 0 || i > int(doc_.rows.size())) return;
        if (NewMsgBox(QStringLiteral("Sei Sicuro di voler rimuovere il Movimento?"), 4) == QStringLiteral("7")) return;
        doc_.removeRow(i - 1);
        showRows();
        CalcolaTotali();
        PulisciFrameProdotti();
    });
}

// ---- Look-up tables panel ----

void FrmBollaMag::buildLookUpPanel() {
    FrTabelle = named(new QGroupBox(QStringLiteral("Lista delle Funzioni Richiamabili"), this), "FrTabelle");
    setTwipsGeometry(FrTabelle, 9480, 60, 5700, 4500);
    ListaTabelle = listView(FrTabelle, "ListaTabelle", {{"Funzione", 4000}, {"NomeRealeTabella", 0}});
    setTwipsGeometry(ListaTabelle, 60, 300, 5580, 3360);
    CmdChiudiTabelle = key(FrTabelle, "CmdChiudiTabelle", QStringLiteral("Chiudi"), 3840, 3780, 1800, 600);
    FrTabelle->hide();
    connect(CmdChiudiTabelle, &QPushButton::clicked, this, [this] { CmdChiudiTabelle_Click(); });
    connect(ListaTabelle, &ListView::ItemClick, this, [this](int) { ListaTabelle_Click(); });
}

void FrmBollaMag::CmdTabelle_Click() {
    if (!FrTabelle->isHidden()) {
        CmdChiudiTabelle_Click();
        return;
    }
    const QString proc = QStringLiteral("CmdTabelle_Click");
    runStep(name(), proc, [&] {
        static const std::pair<const char*, const char*> entries[] = {
            {"Tabella Modalità di Pagamento", "Modi_Pagamento"}, {"Tabella Causali DDT", "TabCausaliBolle"},
            {"Tabella Modalità di Trasporto", "TabModi_Trasporto"}, {"Lista dei Clienti", "ListaClienti"},
            {"Lista dei Fornitori", "ListaFornitori"}, {"Nuovo Prodotto", "ListaProdotti"}, {"Lista Matricole", "ListaMatricole"}};
        std::vector<ListItem> items;
        for (const auto& [text, table] : entries) {
            ListItem item;
            item.Text = QString::fromUtf8(text);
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
    SSTab2->hide();  // the panel lies over the side lists
    FrTabelle->show();
    FrTabelle->raise();
}

void FrmBollaMag::CmdChiudiTabelle_Click() {
    FrTabelle->hide();
    SSTab2->show();
}

void FrmBollaMag::ListaTabelle_Click() {
    const int i = ListaTabelle->model().selectedIndex();
    if (i == 0) return;
    const QString table = ListaTabelle->model().item(i).SubItems(1);
    runStep(name(), QStringLiteral("ListaTabelle_Click"), [&] {
        if (table == QStringLiteral("ListaClienti"))
            customerRegister().browse(true);
        else if (table == QStringLiteral("ListaMatricole"))
            showSerialRegister(QString(), true);
        else
            tellFeatureToCome(kLookUps, ListaTabelle->model().item(i).Text);
    });
    CmdChiudiTabelle_Click();
}
