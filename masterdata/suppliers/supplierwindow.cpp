/*
 * Runs the supplier window: a searchable list on the left and, on tabs, the card, the linked
 * products and the packaging types. build makes the controls and joins their signals to the
 * handlers, and Form_Load then brings in widths, colours and data. Picking a row or a name copies
 * the in-memory record into the boxes and sets InModifica, which tells a later save to update that
 * supplier instead of adding one. Saving and deleting go through the supplier data functions,
 * after which the list is refilled from memory and the card cleared. The packaging panel locks the
 * main keys while it is open.
 */
#include "masterdata/suppliers/supplierwindow.h"
#include "core/forms/paintnow.h"

#include "core/lists/registerframe.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/askingstep.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/listview.h"
#include "core/forms/namedlistview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/base/wincolor.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/customers/customerdata.h"
#include "masterdata/itemcard.h"
#include "masterdata/suppliers/supplierdata.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "printing/printjob.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Serves both as the window's object name and as the source name given to the error log and the
// asking steps.
const QString kObj = QStringLiteral("frmFornitori");


// The label and box rows of a frame.
struct FieldRows {
    // Parent of every control placed here, so Qt deletes the labels and boxes along with the
    // frame.
    QWidget* frame;
    // Top of the next free row, in twips. box, pair and combo move it down one pitch each; label
    // does not, so a caption and its box share a row.
    int top = 300;
    static constexpr int left = 120, labelWidth = 1500, pitch = 440, height = 400;
    // Third value of the braces that make a FieldRows: the static constants above take no part in
    // aggregate initialisation, so {FrFornitore, 300, 5460} sets frame, top and this width.
    int boxWidth;
    // The shared default name is what lets Form_Load find and colour these captions together, so a
    // label given another name drops out of that step.
    QLabel* label(const char* caption, const QString& name = QStringLiteral("LblCampo")) {
        return placedControl<QLabel>(frame, name, QString::fromUtf8(caption), left, top + 40, labelWidth, 320);
    }
    // The box starts at 120 + 1500 + 60 = 1680. With a width of 5460 it ends at 7140, inside a
    // frame 7260 wide.
    QLineEdit* box(const char* caption, const char* name) {
        label(caption);
        auto* b = placedControl<QLineEdit>(frame, QString::fromUtf8(name), QString(), left + labelWidth + 60, top, boxWidth, height);
        top += pitch;
        return b;
    }
    // Two boxes on one row (postcode and city).
    std::pair<QLineEdit*, QLineEdit*> pair(const char* caption, const char* first, const char* second) {
        label(caption);
        // The first box keeps 1100 and the second takes the rest: with boxWidth 5460 it starts at
        // 2840 and is 4300 wide, so the row ends at 7140 like the single boxes.
        const int x = left + labelWidth + 60, w1 = 1100;
        auto* a = placedControl<QLineEdit>(frame, QString::fromUtf8(first), QString(), x, top, w1, height);
        auto* b = placedControl<QLineEdit>(frame, QString::fromUtf8(second), QString(), x + w1 + 60, top, boxWidth - w1 - 60, height);
        top += pitch;
        return {a, b};
    }
    QComboBox* combo(const char* caption, const char* name) {
        label(caption);
        auto* c = placedControl<QComboBox>(frame, QString::fromUtf8(name), QString(), left + labelWidth + 60, top, boxWidth, height);
        // Editable, because the card reads and writes the combo's text, which need not be one of
        // its entries.
        c->setEditable(true);
        top += pitch;
        return c;
    }
};

// Shared by both prints, so their headings carry the same translated words and the day of printing
// in the regional short form.
QString printedOn() { return Traduci(QStringLiteral("Stampa del")) + u' ' + regionalShortDate(platform::now().date()); }

// The lambda runs while the program's static objects are initialised, so the window can be made by
// name without any code here being called first. The bool exists only to give that call a place.
const bool registered = [] {
    registerFormFactory(QStringLiteral("frmFornitori"), [] { return new frmFornitori; });
    return true;
}();

}  // namespace

// Makes the controls and connections only; the supplier data, column widths and colours come in
// Form_Load.
frmFornitori::frmFornitori() { build(); }

void frmFornitori::build() {
    setObjectName(kObj);
    setCaption(QStringLiteral("Fornitori"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11460);

    // The list side.
    LblListaFornitori = placedControl<QLabel>(this, QStringLiteral("LblListaFornitori"), QStringLiteral("LISTA FORNITORI IN ARCHIVIO"),
                                             60, 60, 7500, 320);
    LblListaFornitori->setAlignment(Qt::AlignCenter);
    LblListaFornitori->setAutoFillBackground(true);
    // Panel 0 searches the suppliers and panel 1 the linked products. The same index runs through
    // the panel handlers, which use it to choose the list.
    SearchPanel& list = FrRicercaVeloce[0];
    list.frame = named(new QGroupBox(QStringLiteral("Ricerca Veloce"), this), QStringLiteral("FrRicercaVeloce"));
    setTwipsGeometry(list.frame, 60, 420, 7500, 1080);
    LstForn = namedListView(this, QStringLiteral("LstForn"), true);
    defineSupplierColumns(LstForn->model());
    LstForn->refresh();
    setTwipsGeometry(LstForn, 60, 1560, 7500, 7680);
    Label13 = placedControl<QLabel>(this, QStringLiteral("Label13"), QStringLiteral("Totale Fornitori"), 60, 9300, 7500, 320);

    // The card.
    SSTabClienti = named(new QTabWidget(this), QStringLiteral("SSTabClienti"));
    setTwipsGeometry(SSTabClienti, 7680, 60, 7500, 9560);
    QWidget* tabs[3];
    const char* captions[] = {"Generale", "Prodotti Collegati", "Tipologie Imballo"};
    // The pages are created without a parent; addTab hands them to the tab widget, which then owns
    // them. Their order matters, since Form_Load hides and disables the packaging page by its
    // index, 2.
    for (int i = 0; i < 3; ++i) SSTabClienti->addTab(tabs[i] = new QWidget, QString::fromUtf8(captions[i]));

    placedControl<QLabel>(tabs[0], QStringLiteral("LblCodFornitore"), QStringLiteral("Codice:"), 180, 160, 1500, 320);
    TxtCodFornitore = placedControl<QLineEdit>(tabs[0], QStringLiteral("TxtCodFornitore"), QStringLiteral("0"), 1740, 120, 1500, 400);
    TxtCodFornitore->setReadOnly(true);
    FrFornitore = named(new QGroupBox(QStringLiteral("Dati Fornitore"), tabs[0]), QStringLiteral("FrFornitore"));
    setTwipsGeometry(FrFornitore, 60, 580, 7260, 4300);
    // Nine rows follow, from 300 in steps of 440. The last one starts at 3820 and ends at 4220,
    // just inside the frame's 4300, so another row needs a taller frame.
    FieldRows a{FrFornitore, 300, 5460};
    TxtDescrizione = a.combo("Rag. Sociale:", "TxtDescrizione");
    txtIndirizzo = a.box("Indirizzo:", "txtIndirizzo");
    // pair returns the boxes in the order of their names, so postcode comes before city here and
    // must be tied in that order.
    std::tie(txtCap, txtCitta) = a.pair("Cap / città:", "txtCap", "txtCitta");
    txtTelefono = a.box("Telefono:", "txtTelefono");
    txtCodFisc = a.box("C Fisc.:", "txtCodFisc");
    txtPIVA = a.box("Partita Iva:", "txtPIVA");
    txtFax = a.box("Fax:", "txtFax");
    txtCellulare = a.box("Cellulare:", "txtCellulare");
    cmbModPagmento = a.combo("Mod.Pag.:", "cmbModPagmento");
    FrSedeLegale = named(new QGroupBox(QStringLiteral("Sede Legale Fornitore"), tabs[0]), QStringLiteral("FrSedeLegale"));
    setTwipsGeometry(FrSedeLegale, 60, 4940, 7260, 3960);
    FieldRows b{FrSedeLegale, 300, 5460};
    txtDesc2 = b.box("Descrizione:", "txtDesc2");
    txtInd2 = b.box("Indirizzo:", "txtInd2");
    std::tie(txtCap2, txtCitta2) = b.pair("Cap / città:", "txtCap2", "txtCitta2");
    TxtMailFornitore = b.box("Mail:", "TxtMailFornitore");
    TxtSito = b.box("Sito:", "TxtSito");
    TxtReferente = b.box("Referente:", "TxtReferente");
    TxtNote = b.box("Note:", "TxtNote");
    CkPreferiti = named(new QCheckBox(QStringLiteral("Fornitori Preferito"), FrSedeLegale), QStringLiteral("CkPreferiti"));
    // b.top has already moved past the seven rows above, to 300 + 7 * 440 = 3380, so the tick box
    // lands on the next free row.
    setTwipsGeometry(CkPreferiti, FieldRows::left, b.top, 4000, 400);

    FrProdottiFornitore = named(new QGroupBox(QStringLiteral("Lista Prodotti collegati al Fornitore"), tabs[1]),
                                QStringLiteral("FrProdottiFornitore"));
    setTwipsGeometry(FrProdottiFornitore, 60, 60, 7260, 8840);
    SearchPanel& products = FrRicercaVeloce[1];
    products.frame = named(new QGroupBox(QStringLiteral("Ricerca Veloce"), FrProdottiFornitore), QStringLiteral("FrRicercaVeloce"));
    setTwipsGeometry(products.frame, 120, 300, 7020, 1080);
    ListProdotti = namedListView(FrProdottiFornitore, QStringLiteral("ListProdotti"), false);
    defineSupplierProductColumns(ListProdotti->model());
    ListProdotti->refresh();
    setTwipsGeometry(ListProdotti, 120, 1440, 7020, 7260);

    for (int p = 0; p < 2; ++p) {
        SearchPanel& s = FrRicercaVeloce[p];
        // Must equal the width given to the panel's frame above, since the keys are placed back
        // from the right edge. In the supplier panel the text box covers 2280 to 3480, the search
        // key 3600 to 4620, the select-all key 4680 to 6240 and the print key 6300 to 7380, within
        // 7500.
        const int width = p == 0 ? 7500 : 7020;
        s.combo = placedControl<QComboBox>(s.frame, QStringLiteral("CmbCampiRicerca"), QString(), 120, 420, 2100, 420);
        // The supplier list's panel also holds "Seleziona Tutti", on a key wide enough for its caption.
        const int selectAllWidth = p == 0 ? 1560 : 1020;
        s.box = placedControl<QLineEdit>(s.frame, QStringLiteral("TextCerca"), QString(), 2280, 420, width - 2280 - 2460 - selectAllWidth, 420);
        s.search = placedControl<QPushButton>(s.frame, QStringLiteral("CmdCercaLista"), QStringLiteral("Cerca"), width - 2340 - selectAllWidth, 330,
                                              1020, 600);
        s.selectAll = placedControl<QPushButton>(s.frame, QStringLiteral("CmdSelTutti"), QStringLiteral("Seleziona Tutti"),
                                                 width - 1260 - selectAllWidth, 330, selectAllWidth, 600);
        s.print = placedControl<QPushButton>(s.frame, QStringLiteral("CmdStampaLista"), QStringLiteral("Stampa"), width - 1200, 330, 1080, 600);
        // Both panels use the same object names for their controls, so this property is what tells
        // one panel's control from the other's.
        for (QWidget* w : std::initializer_list<QWidget*>{s.frame, s.combo, s.box, s.search, s.selectAll, s.print}) w->setProperty("Index", p);
    }
    // Hidden rather than left out: the loops and Form_Load handle both panels alike and need the
    // pointer to be valid.
    FrRicercaVeloce[1].selectAll->hide();

    // The packaging tab (kept hidden by the load).
    FrTipologie = named(new QGroupBox(QStringLiteral("Tipologie Imballo"), tabs[2]), QStringLiteral("FrTipologie"));
    setTwipsGeometry(FrTipologie, 60, 60, 7260, 8840);
    ListTipiImballo = namedListView(FrTipologie, QStringLiteral("ListTipiImballo"), false);
    definePackagingColumns(ListTipiImballo->model());
    ListTipiImballo->refresh();
    setTwipsGeometry(ListTipiImballo, 120, 300, 7020, 3900);
    CmdTipologia = placedControl<QPushButton>(FrTipologie, QStringLiteral("CmdTipologia"), QStringLiteral("Tipo Imballo"), 120, 4260, 2400, 600);
    FrTipoImballo = named(new QGroupBox(QStringLiteral("Tipo Imballo"), FrTipologie), QStringLiteral("FrTipoImballo"));
    setTwipsGeometry(FrTipoImballo, 120, 4920, 7020, 3840);
    LblTitoloFrame = placedControl<QLabel>(FrTipoImballo, QStringLiteral("LblTitoloFrame"), QStringLiteral("Nome fornitore"), 120, 300, 6780, 320);
    FieldRows c{FrTipoImballo, 680, 2400};
    TxtTipoImballo = c.box("Tipo di Imballo:", "TxtTipoImballo");
    c.label("Unità di Misura:");
    CmbUM = placedControl<QComboBox>(FrTipoImballo, QStringLiteral("CmbUM"), QString(), FieldRows::left + FieldRows::labelWidth + 60, c.top, 2400, 400);
    CmbUM->setEditable(true);
    // CmbUM is placed by hand at its own width, so the row step is made by hand too. Without it
    // the next box would land on the same row; with it top goes from 1120 to 1560.
    c.top += FieldRows::pitch;
    TxtQtaBase = c.box("Confezione da:", "TxtQtaBase");
    TxtNumColli = c.box("Num. colli:", "TxtNumColli");
    txtgenere = c.box("Genere", "txtgenere");
    CkInsColli = named(new QCheckBox(QStringLiteral("Inserimento manuale dei colli"), FrTipoImballo), QStringLiteral("CkInsColli"));
    setTwipsGeometry(CkInsColli, FieldRows::left, c.top, 4000, 400);
    CmdConfermaFrame = placedControl<QPushButton>(FrTipoImballo, QStringLiteral("CmdConfermaFrame"), QStringLiteral("Salva "), 4320, 680, 2580, 600);
    CmdEliminaImballo = placedControl<QPushButton>(FrTipoImballo, QStringLiteral("CmdEliminaImballo"), QStringLiteral("Elimina"), 4320, 1400, 2580, 600);
    CmdEsciFrame = placedControl<QPushButton>(FrTipoImballo, QStringLiteral("CmdEsciFrame"), QStringLiteral("Chiudi"), 4320, 2120, 2580, 600);

    // The command row.
    const auto command = [this](const char* name, const char* text, int i) {
        return placedControl<QPushButton>(this, QString::fromLatin1(name), QString::fromUtf8(text), 60 + i * 2400, 9780, 2300, 900);
    };
    cmdReset = command("cmdReset", "Nuovo", 0);
    cmdInsert = command("cmdInsert", "Salva ", 1);
    cmdDelete = command("cmdDelete", "Elimina ", 2);
    CmdStampa = command("CmdStampa", "Stampa", 3);
    CmdTabelle = command("CmdTabelle", "Richiami", 4);
    CmdClose = command("CmdClose", "&Esci", 5);
    ImgHelp = placedControl<QPushButton>(this, QStringLiteral("ImgHelp"), QStringLiteral("?"), 14520, 9900, 660, 660);

    // tables_ holds the panel object for as long as the window may toggle it; the three pointers
    // taken from it below are shortcuts to its controls, used for layout and colours.
    tables_ = std::make_shared<RegisterFrame>(
        this, QStringLiteral("Lista delle Funzioni Richiamabili"), QStringLiteral("Funzioni"), true,
        std::vector<RegisterRow>{{QStringLiteral("Ordini Clienti"), QStringLiteral("Ordini Clienti"), RegisterFrame::showModal(QStringLiteral("GestioneOrdini"))},
                                 {QStringLiteral("Clienti"), QStringLiteral("ListaClienti"), RegisterFrame::showModal(QStringLiteral("frmClienti"))},
                                 {QStringLiteral("Gestione Matricole"), QStringLiteral("ListaMatricole"), RegisterFrame::showModal(QStringLiteral("FrmMatricole"))},
                                 {QStringLiteral("Agenti"), QStringLiteral("ListaAgenti"), RegisterFrame::showModal(QStringLiteral("GestioneAgenti"))},
                                 {QStringLiteral("Prodotto"), QStringLiteral("ListaProdotti"),
                                  [] { InsModProdotti(QString(), QStringLiteral("FrmClienti")); }}});
    FrTabelle = tables_->FrTabelle;
    ListaTabelle = tables_->ListaTabelle;
    CmdChiudiTabelle = tables_->CmdChiudiTabelle;
    // Same rectangle as LstForn, so the panel covers the supplier list exactly when it is shown. A
    // change to the list's geometry has to be made here as well.
    setTwipsGeometry(FrTabelle, 60, 1560, 7500, 7680);
    ListaTabelle->model().column(1).Width = 4000;
    ListaTabelle->refresh();
    setTwipsGeometry(ListaTabelle, 120, 360, 7260, 6240);
    setTwipsGeometry(CmdChiudiTabelle, 4980, 6720, 2400, 780);

    // Created after the list and the card, so Qt stacks it above them when it is shown.
    CaricamentoInCorso = named(new QGroupBox(QStringLiteral("Attendere!"), this), QStringLiteral("CaricamentoInCorso"));
    setTwipsGeometry(CaricamentoInCorso, 5760, 3840, 3600, 900);
    placedControl<QLabel>(CaricamentoInCorso, QStringLiteral("Label3"), QStringLiteral("Caricamento in corso..."), 120, 360, 3360, 320);
    CaricamentoInCorso->hide();

    connect(LstForn, &ListView::ItemClick, this, [this](int) { InserisciRigaSelezionata(); });
    // activated fires only when the user picks an entry. Refilling the combo or setting its text
    // from code therefore does not load a supplier, which would otherwise happen on each refresh
    // of the list.
    connect(TxtDescrizione, QOverload<int>::of(&QComboBox::activated), this, [this](int) { TxtDescrizione_Click(); });
    connect(ListProdotti, &ListView::ItemClick, this, [] {});
    ListView* const searched[] = {LstForn, ListProdotti};
    for (int p = 0; p < 2; ++p) {
        SearchPanel& s = FrRicercaVeloce[p];
        // The list pointer is copied into the lambda because the searched array is local to build
        // and is gone by the time a search runs.
        connectListSearch(s.combo, s.box, s.search, searched[p]->model(), [list = searched[p]] { list->refresh(); });
        // p is captured by value for the same reason: the loop variable no longer exists when the
        // signal arrives.
        connect(s.combo, QOverload<int>::of(&QComboBox::activated), this, [this, p](int) { CmbCampiRicerca_Click(p); });
        connect(s.selectAll, &QPushButton::clicked, this, [this, p] { CmdSelTutti_Click(p); });
        connect(s.print, &QPushButton::clicked, this, [this, p] { CmdStampaLista_Click(p); });
        // Text put in the box while no search is typed goes at once.
        keepOnlyTypedSearch(s.box, searched[p]->model());
    }
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { cmdInsert_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });
    connect(CmdStampa, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdTabelle, &QPushButton::clicked, this, [this] { CmdTabelle_Click(); });
    connect(CmdTipologia, &QPushButton::clicked, this, [this] { CmdTipologia_Click(); });
    connect(ListTipiImballo, &ListView::ItemClick, this, [this](int) { ListTipiImballo_Click(); });
    connect(CmdConfermaFrame, &QPushButton::clicked, this, [this] { CmdConfermaFrame_Click(); });
    connect(CmdEliminaImballo, &QPushButton::clicked, this, [this] { CmdEliminaImballo_Click(); });
    connect(CmdEsciFrame, &QPushButton::clicked, this, [this] { CmdEsciFrame_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    // These four boxes have their key presses checked in eventFilter: txtPIVA and txtCap2 by the
    // digit filter, txtTelefono and txtCodFisc by filterUpperKey. A box missing from this list
    // takes keys unfiltered.
    for (QLineEdit* box : {txtTelefono, txtCodFisc, txtPIVA, txtCap2}) box->installEventFilter(this);
    fitFormToScreen(*this);
}

// Decides on each key press before the box sees it. Returning true swallows the key; handing the
// event to Form::eventFilter leaves it to the usual handling.
bool frmFornitori::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const bool digitsOnly = box == txtPIVA || box == txtCap2;
    // Backspace too: the digit boxes take digits alone.
    if (digitsOnly && keyEvent->key() == Qt::Key_Backspace) return true;
    // A negative value means there is no character to filter, so the event goes on unchanged
    // below.
    const int key = keyPressAscii(*keyEvent);
    if (!box || key < 0) return Form::eventFilter(watched, event);
    // Both filters answer with the character to let through, or 0 to drop it, so one set of tests
    // serves all four boxes.
    const int passed = digitsOnly ? filterDigitKey(key) : filterUpperKey(key);
    if (passed == 0) return true;
    if (passed != key) {
        // The filter changed the character, so the new one is inserted by hand and the original
        // key is swallowed; otherwise both would appear. For example, key 97 answered with 65 puts
        // in "A" alone. insert also replaces any selected text, as typing would.
        box->insert(QString(QChar(passed)));
        return true;
    }
    return Form::eventFilter(watched, event);
}

// Prepares the window in separate guarded steps, each reported under the same step name. The
// search combos are set up before the supplier list is filled, and the empty, new-supplier state
// is set at the end.
void frmFornitori::Form_Load() {
    const QString load = QStringLiteral("Form_Load");
    guard(load, [&] { SSTabClienti->setTabVisible(2, false); });
    guard(load, [&] {
        CmbUM->clear();
        CmbUM->addItems({QStringLiteral("Kg"), QStringLiteral("Pz"), QStringLiteral("Lt")});
    });
    guard(load, [&] {
        // The counts are the column counts of the lists. The first three pairs must match those in
        // CmdClose_Click, which writes the widths back.
        const std::pair<ListView*, qint16> lists[] = {{LstForn, 14}, {ListProdotti, 7}, {ListTipiImballo, 6}, {ListaTabelle, 2}};
        for (const auto& [list, columns] : lists) {
            QString section;
            LeggiLarghezzaCampiLista(list->model(), columns, section, list->model());
            list->refresh();
        }
    });
    guard(load, [&] { SSTabClienti->setTabEnabled(2, false); });
    guard(load, [&] {
        // The captions set in build are the texts to translate, so each tab's text is read,
        // translated and put back.
        for (int i = 0; i < 3; ++i) SSTabClienti->setTabText(i, Traduci(SSTabClienti->tabText(i)));
    });
    guard(load, [&] {
        createSkinElements(*this, 1, 8);
        createSkinElements(*this, kSkinBackground, kSkinBackground);
    });
    // The numbers 2 to 7 are the cases of EseguiPulsante, so a key's number here and its case
    // there must change together.
    guard(load, [&] {
        DisegnaTasto(cmdReset, 2, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(cmdInsert, 3, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(cmdDelete, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdClose, 5, QStringLiteral("Grigio"), 1, this, 0);
        DisegnaTasto(CmdStampa, 6, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdTabelle, 7, QStringLiteral("Viola"), 1, this, 0);
    });
    guard(load, [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo1);
        setBackColor(LstForn, ui.ListBackColor1);
        setForeColor(LstForn, ui.ListForeColor1);
        for (ListView* l : {ListTipiImballo, ListProdotti}) {
            setBackColor(l, ui.ListBackColor2);
            setForeColor(l, ui.ListForeColor2);
        }
        setBackColor(LblListaFornitori, ui.ListBackColor1);
        setForeColor(LblListaFornitori, ui.ListTitleColor1);
        setForeColor(Label13, ui.ListTitleColor1);
        // Finds every caption made by FieldRows through the shared object name, including those
        // inside the nested frames, since findChildren searches all levels.
        for (QLabel* l : findChildren<QLabel*>(QStringLiteral("LblCampo"))) setForeColor(l, ui.ListTitleColor2);
        setForeColor(LblTitoloFrame, ui.ListTitleColor2);
        for (QGroupBox* f : {FrSedeLegale, FrFornitore, FrProdottiFornitore, FrTipologie, FrTipoImballo}) {
            setBackColor(f, ui.Sfondo2);
            setForeColor(f, ui.ListTitleColor2);
        }
        for (QCheckBox* c : {CkPreferiti, CkInsColli}) {
            setBackColor(c, ui.Sfondo2);
            setForeColor(c, ui.ListTitleColor2);
        }
        // The panels shown over the list hide what lies under them.
        for (QGroupBox* f : {FrTabelle, CaricamentoInCorso}) setBackColor(f, ui.Sfondo2);
    });
    guard(load, [&] { CaricaSfondoForm(*this); });
    // Hands each panel's controls and its list's model to the search setup. The last column
    // passed, 14 or 7, has to follow the number of columns defined for that list.
    guard(load, [&] {
        CaricaComboListe(FrRicercaVeloce[0].combo, LstForn->model(), 2, 14, 0, nullptr, FrRicercaVeloce[0].box, FrRicercaVeloce[0].search,
                         true, FrRicercaVeloce[0].selectAll, true, FrRicercaVeloce[0].print);
        CaricaComboListe(FrRicercaVeloce[1].combo, ListProdotti->model(), 2, 7, 0, nullptr, FrRicercaVeloce[1].box,
                         FrRicercaVeloce[1].search, false, FrRicercaVeloce[1].selectAll, true, FrRicercaVeloce[1].print);
    });
    VisualizzaLista();
    CaricaModPagamento();
    closePackagingPanel();
    TxtCodFornitore->setText(QStringLiteral("0"));
    // A single space is the entry supplierPaymentForms gives for no payment form, so the box
    // starts on a value that the list contains.
    cmbModPagmento->setEditText(QStringLiteral(" "));
    // Together with code "0" this marks the card as a new supplier, so a save made before any row
    // is picked adds one.
    InModifica = false;
    SSTabClienti->setCurrentIndex(0);
}

void frmFornitori::Form_Activate() {
    // Text in the search box sends the focus to the name; spaces alone count as empty.
    if (!FrRicercaVeloce[0].box->text().trimmed().isEmpty()) TxtDescrizione->setFocus();
}

// Refills the list and the name combo from the in-memory suppliers. It reads no card field but the
// name, so it can run before or after the card is cleared.
void frmFornitori::VisualizzaLista() {
    guard(QStringLiteral("VisualizzaLista"), [&] {
        QStringList names;
        const int rows = fillSupplierList(LstForn->model(), names);
        LstForn->refresh();
        // Clearing and refilling the combo changes its edit text, so the name on the card is kept
        // aside here and put back after the entries are added.
        const QString text = TxtDescrizione->currentText();
        TxtDescrizione->clear();
        TxtDescrizione->addItems(names);
        TxtDescrizione->setEditText(text);
        // rows leaves out the several-suppliers entry, so the total can be one less than the rows
        // on screen: twelve suppliers plus that entry show 13 rows and a total of 12.
        Label13->setText(Traduci(QStringLiteral("Totale Fornitori")) + QStringLiteral(": ") + QString::number(rows));
    });
}

void frmFornitori::CmbCampiRicerca_Click(int index) {
    SearchPanel& s = FrRicercaVeloce[index];
    ListView* list = index == 0 ? LstForn : ListProdotti;
    guard(QStringLiteral("CmbCampiRicerca_Click"), [&] {
        // Combo positions start at 0 while the call wants a number from 1, so the first entry asks
        // for 1.
        widenSearchColumn(list->model(), s.combo->currentIndex() + 1);
    });
    restartQuickSearch(list->model(), s.box);
}

void frmFornitori::CmdSelTutti_Click(int index) {
    if (index == 0) SelezionaDeselezionaLista(LstForn->model());
    if (index == 1) SelezionaDeselezionaLista(ListProdotti->model());
    LstForn->refresh();
    ListProdotti->refresh();
}

// Loads the supplier picked by name by selecting its row and then taking the same path as a click
// on the list. When no row matches, the selection is left as it was and the row already selected
// is loaded.
void frmFornitori::TxtDescrizione_Click() {
    ListModel& m = LstForn->model();
    const QString name = TxtDescrizione->currentText();
    // Rows count from 1. The loop does not stop at the first match, so with two suppliers of the
    // same name the later row is selected last.
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).SubItems(1) == name) m.select(i);
    LstForn->refresh();
    InserisciRigaSelezionata();
}

// Copies the selected supplier from the in-memory table to the card, then loads its packaging
// types and products. It does nothing when the list is empty or no row is selected.
void frmFornitori::InserisciRigaSelezionata() {
    ListModel& m = LstForn->model();
    if (m.count() == 0) return;
    const int row = m.selectedIndex();
    if (row <= 0) return;
    lastLoadedRow = row;
    LstForn->scrollTo(LstForn->currentIndex());
    LstForn->setFocus();
    // The row's key is the supplier code as text. The code is used to find the record, not the row
    // number, because the list's order need not be that of the table.
    const QString code = m.item(row).Key;
    guard(QStringLiteral("InserisciRigaSelezionata Err.T1"), [&] {
        const int at = CercaCodFornitoreRam(code.toInt());
        if (at <= 0) return;
        const SupplierCard c = cardOf(VettoreFornitori()[at]);
        TxtCodFornitore->setText(c.codice);
        TxtDescrizione->setEditText(c.descrizione);
        txtIndirizzo->setText(c.indirizzo);
        txtCitta->setText(c.citta);
        txtCap->setText(c.cap);
        txtTelefono->setText(c.telefono);
        TxtNote->setText(c.note);
        txtCodFisc->setText(c.codFisc);
        txtPIVA->setText(c.pIva);
        txtDesc2->setText(c.desc2);
        txtInd2->setText(c.ind2);
        txtCap2->setText(c.cap2);
        txtCitta2->setText(c.citta2);
        txtFax->setText(c.fax);
        TxtMailFornitore->setText(c.mail);
        TxtSito->setText(c.sito);
        cmbModPagmento->setEditText(c.modPagamento);
        txtCellulare->setText(c.cellulare);
        TxtReferente->setText(c.referente);
        CkPreferiti->setChecked(c.preferito);
    });
    // Both side lists go by the code now in the box, so they must be loaded after the card's
    // fields are set.
    CaricaTipoImballo(TxtCodFornitore->text());
    CaricaListaProdotti(TxtCodFornitore->text());
    // From here a save updates the supplier whose code is in the box; PulisciCampi turns this off
    // again.
    InModifica = true;
}

// Puts the card back to a new supplier. The flag and the code are reset together: with InModifica
// still set, the next save would try to update a supplier with code 0 instead of adding one.
void frmFornitori::PulisciCampi() {
    InModifica = false;
    TxtCodFornitore->setText(QStringLiteral("0"));
    TxtDescrizione->setEditText(QString());
    TxtDescrizione->setFocus();
    for (QLineEdit* b : {txtIndirizzo, txtTelefono, txtCitta, txtCap, txtPIVA, txtCodFisc, txtDesc2, txtInd2, txtCap2, txtCitta2, txtFax,
                         txtCellulare, TxtMailFornitore, TxtSito, TxtReferente, TxtNote})
        b->clear();
    CkPreferiti->setChecked(false);
    cmbModPagmento->setEditText(QStringLiteral(" "));
}

// Only readies the card for typing; no supplier exists until cmdInsert_Click saves it.
void frmFornitori::cmdReset_Click() {
    PulisciCampi();
    SSTabClienti->setCurrentIndex(0);
    showFlashNotice(QStringLiteral("Inserire dati fornitore..."));
}

namespace {
// Reads the whole card as typed, without trimming. The check and the save both use it, so they
// work on the same values. A new card field has to be added here, in InserisciRigaSelezionata and
// in PulisciCampi, or it would be lost on saving or carried over to the next supplier.
SupplierCard cardOfWindow(const frmFornitori& w) {
    SupplierCard c;
    c.codice = w.TxtCodFornitore->text();
    c.descrizione = w.TxtDescrizione->currentText();
    c.indirizzo = w.txtIndirizzo->text();
    c.citta = w.txtCitta->text();
    c.cap = w.txtCap->text();
    c.telefono = w.txtTelefono->text();
    c.codFisc = w.txtCodFisc->text();
    c.pIva = w.txtPIVA->text();
    c.desc2 = w.txtDesc2->text();
    c.ind2 = w.txtInd2->text();
    c.cap2 = w.txtCap2->text();
    c.citta2 = w.txtCitta2->text();
    c.fax = w.txtFax->text();
    c.cellulare = w.txtCellulare->text();
    c.modPagamento = w.cmbModPagmento->currentText();
    c.mail = w.TxtMailFornitore->text();
    c.sito = w.TxtSito->text();
    c.referente = w.TxtReferente->text();
    c.note = w.TxtNote->text();
    c.preferito = w.CkPreferiti->isChecked();
    return c;
}
}  // namespace

// Shows the first failed check and returns false; an empty message means that the card may be
// saved.
bool frmFornitori::ControllaDati() {
    const SupplierCheck check = checkSupplierCard(cardOfWindow(*this), station().programTitle);
    if (check.message.isEmpty()) return true;
    NewMsgBox(check.message, check.style, check.title);
    // The box is found by its object name, so the names given in build must stay equal to the
    // field names that checkSupplierCard returns.
    if (QWidget* field = findChild<QWidget*>(check.field)) field->setFocus();
    return false;
}

// Saves the card as a new supplier or over the loaded one, according to InModifica. The card is
// cleared only after a successful save.
void frmFornitori::cmdInsert_Click() {
    if (!ControllaDati()) return;
    const SupplierCard card = cardOfWindow(*this);
    // The several-suppliers entry can be picked in the list like any other row, so its code, -1,
    // is refused here with its own message. A new card holds code "0" and needs no such test.
    if (InModifica && card.codice.trimmed().toInt() == kMultiSupplierCode) {
        NewMsgBox(QStringLiteral("Voce non modificabile"), 48, QStringLiteral("DivivUvida"));
        return;
    }
    try {
        saveSupplierCard(card, InModifica);
    } catch (...) {
        // Nothing was written: the fields stay for another try.
        TracciaErrore(currentError(), kObj, QStringLiteral("cmdInsert_Click"));
        NewMsgBox(QStringLiteral("Dati non salvati"), 48, QStringLiteral("DivivUvida"));
        return;
    }
    NewMsgBox(QStringLiteral("dati inseriti correttamente"), 64, QStringLiteral("DivivUvida"));
    // The save has already put the record into the in-memory table, so refilling from memory shows
    // it without another read of the database.
    VisualizzaLista();
    PulisciCampi();
}

// Deletes the ticked suppliers, not the one shown on the card, after a confirmation.
void frmFornitori::cmdDelete_Click() {
    ListModel& m = LstForn->model();
    if (m.count() == 0) return;
    // Only the answer "6" goes on; anything else leaves the suppliers as they are.
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler eliminare?"), 4) != QLatin1String("6")) return;
    // Collected before the deletion starts, so the rows are not read while records are being
    // removed. With nothing ticked the vector stays empty and the count shown is 0.
    std::vector<qint32> codes;
    for (int i = 1; i <= m.count(); ++i)
        if (m.item(i).Checked) codes.push_back(m.item(i).Key.toInt());
    CaricamentoInCorso->show();
    // The deletion runs on this same thread and holds up the event loop, so the notice must be
    // painted now or it might not appear until the work is over.
    paintNow();
    int deleted = 0;
    // The catch only notes the failure, so the notice is hidden on both paths before a message is
    // shown.
    bool failed = false;
    try {
        deleted = deleteSuppliers(codes);
    } catch (...) {
        failed = true;
        TracciaErrore(currentError(), kObj, QStringLiteral("cmdDelete_Click"));
    }
    Pausa(500);
    CaricamentoInCorso->hide();
    if (failed) {
        // None was deleted: the list keeps its rows and ticks.
        NewMsgBox(QStringLiteral("Errore in eliminazione"), 0);
        return;
    }
    // The count comes from the deletion, not from the ticks: three ticks that include the
    // several-suppliers entry give 2, because that entry is skipped.
    NewMsgBox(Traduci(QStringLiteral("Operazione Effettuata. Eliminati")) + u' ' + QString::number(deleted), 64);
    PulisciCampi();
    VisualizzaLista();
}

void frmFornitori::CmdClose_Click() {
    // The widths are written before Unload, while the lists still exist. They have a guard of
    // their own, apart from the closing itself.
    guard(QStringLiteral("CmdClose_Click"), [&] {
        const std::pair<ListView*, qint16> lists[] = {{LstForn, 14}, {ListProdotti, 7}, {ListTipiImballo, 6}};
        for (const auto& [list, columns] : lists) {
            QString section;
            ScriviLarghezzaCampiLista(list->model(), columns, section);
        }
    });
    Unload();
}

void frmFornitori::CaricaModPagamento() {
    askingStep(kObj, QStringLiteral("CaricaModPagamento"), [&] {
        // The forms are read before the combo is cleared, so a read that throws leaves the old
        // entries in place.
        const QStringList forms = supplierPaymentForms();
        cmbModPagmento->clear();
        cmbModPagmento->addItems(forms);
    });
}

void frmFornitori::CaricaTipoImballo(const QString& code) {
    guard(QStringLiteral("CaricaTipoImballo"), [&] { fillPackagingList(ListTipiImballo->model(), code); });
    // Outside the guard, so the view is brought into line with the model whatever the outcome of
    // the fill.
    ListTipiImballo->refresh();
}

void frmFornitori::CaricaListaProdotti(const QString& code) {
    // The products are looked up by number, so the code text is converted first: " 12 " gives 12,
    // and text that is not a number gives 0.
    guard(QStringLiteral("CaricaListaProdotti"), [&] { fillSupplierProducts(ListProdotti->model(), code.trimmed().toInt()); });
    ListProdotti->refresh();
}

// ---- packaging panel --------------------------------------------------------------------------

void frmFornitori::BloccaPulsanti(bool locked) {
    // The keys that would change the card or close the window under an open packaging panel.
    // CmdStampa and CmdTabelle are not among them and stay usable.
    for (QPushButton* b : {cmdReset, cmdInsert, cmdDelete, CmdClose, CmdTipologia}) b->setEnabled(!locked);
}

// Undoes what opening the panel did: hides the delete key, frees the main keys and disables the
// panel, which stays visible. Form_Load also calls it to set the starting state.
void frmFornitori::closePackagingPanel() {
    CmdEliminaImballo->hide();
    BloccaPulsanti(false);
    FrTipoImballo->setEnabled(false);
}

// Opens the panel for a new packaging type with "Kg" and one parcel as defaults. The delete key
// stays hidden, since no stored type has been picked. Saving goes by supplier name and type name,
// so typing a name that is already stored updates that row.
void frmFornitori::CmdTipologia_Click() {
    BloccaPulsanti(true);
    LblTitoloFrame->setText(TxtDescrizione->currentText());
    TxtTipoImballo->clear();
    CmbUM->setEditText(QStringLiteral("Kg"));
    TxtQtaBase->clear();
    TxtNumColli->setText(QStringLiteral("1"));
    txtgenere->clear();
    CkInsColli->setChecked(false);
    FrTipoImballo->setEnabled(true);
    TxtTipoImballo->setFocus();
}

void frmFornitori::ListTipiImballo_Click() {
    const ListModel& m = ListTipiImballo->model();
    const int row = m.selectedIndex();
    if (row <= 0) return;
    // Packaging types are looked up by supplier name, not by code, so without a name there is
    // nothing to search for.
    if (TxtDescrizione->currentText().isEmpty()) {
        NewMsgBox(QStringLiteral("Nessun fornitore selezionato"), 0);
        FrTipoImballo->setEnabled(false);
        return;
    }
    guard(QStringLiteral("ListTipiImballo_Click"), [&] {
        // The row's text is the type name, which together with the supplier name identifies the
        // stored row.
        const std::optional<PackagingType> p = storedPackaging(TxtDescrizione->currentText(), m.item(row).Text);
        if (!p) return;
        TxtTipoImballo->setText(p->type);
        CmbUM->setEditText(p->unit);
        TxtQtaBase->setText(p->baseQuantity);
        TxtNumColli->setText(p->parcels);
        txtgenere->setText(p->category);
        CkInsColli->setChecked(p->manualParcels);
    });
    LblTitoloFrame->setText(TxtDescrizione->currentText());
    FrTipoImballo->setEnabled(true);
    // Shown only on this path, where a type from the list is being edited; closePackagingPanel
    // hides it again.
    CmdEliminaImballo->show();
    BloccaPulsanti(true);
    TxtTipoImballo->setFocus();
}

// Hands the panel's values to savePackaging as typed and acts on the answer. A refusal may leave
// the panel open for correction or close it, as the result says.
void frmFornitori::CmdConfermaFrame_Click() {
    PackagingType p;
    p.supplierName = TxtDescrizione->currentText();
    p.supplierCode = TxtCodFornitore->text();
    p.type = TxtTipoImballo->text();
    p.unit = CmbUM->currentText();
    p.baseQuantity = TxtQtaBase->text();
    p.parcels = TxtNumColli->text();
    p.category = txtgenere->text();
    p.manualParcels = CkInsColli->isChecked();
    PackagingSave r;
    // When the save throws, the step ends here with the panel still open and its values kept.
    if (!guard(QStringLiteral("CmdConfermaFrame_Click"), [&] { r = savePackaging(p); })) return;
    if (!r.refusal.isEmpty()) NewMsgBox(r.refusal, 0);
    // The box takes the unit as it was stored, which may differ from what was typed.
    if (!r.unit.isEmpty()) CmbUM->setEditText(r.unit);
    // The parcels become 1 only on the way to a save, past the checks.
    if (r.refusal.isEmpty() && !isRegionalNumber(TxtNumColli->text())) TxtNumColli->setText(QStringLiteral("1"));
    // close is set after a save and also when there is no supplier; for other refusals the panel
    // stays open and the main keys stay locked.
    if (!r.close) return;
    closePackagingPanel();
    // The list is read again only after a real save, since a refusal wrote nothing.
    if (r.refusal.isEmpty()) CaricaTipoImballo(TxtCodFornitore->text());
}

void frmFornitori::CmdEliminaImballo_Click() {
    if (NewMsgBox(QStringLiteral("Sicuro di voler eliminare l'imballo?"), 4, QStringLiteral("Eliminazione Imballo")) == QLatin1String("7")) return;
    // A deletion that throws ends the step here, so the message below appears only when it went
    // through.
    if (!guard(QStringLiteral("CmdEliminaImballo_Click"), [&] { deletePackaging(TxtDescrizione->currentText(), TxtTipoImballo->text()); })) return;
    NewMsgBox(QStringLiteral("Operazione eseguita"), 0);
}

void frmFornitori::CmdEsciFrame_Click() { closePackagingPanel(); }

// ---- Richiami, prints, picture buttons --------------------------------------------------------

void frmFornitori::CmdTabelle_Click() { tables_->toggle(); }

void frmFornitori::ListaTabelle_Click() { tables_->pick(); }

// Prints the whole supplier list through the preview, with a heading and a total prepared here.
void frmFornitori::CmdStampa_Click() {
    const int rows = LstForn->model().count();
    if (rows == 0) {
        NewMsgBox(QStringLiteral("Nessuna Voce Selezionata.    Stampa interrotta"), 0);
        return;
    }
    PrintJob job;
    // A reference into job, like foot below, so the texts set through it go straight into the job
    // that is passed to the preview.
    RigaStampa& head = job.array[0];
    for (int k = 1; k <= 4; ++k) head.Testo[k].clear();
    head.Testo[5] = printedOn() + QStringLiteral("     ") + Traduci(QStringLiteral("STAMPA ELENCO FORNITORI"));
    head.Testo[6] = Traduci(QStringLiteral("Selezioni: Elenco Completo"));
    head.Testo[7] = QStringLiteral("*");
    RigaStampa& foot = job.array[3];
    // Counts the suppliers in the list as it stands, leaving out the several-suppliers entry, so
    // the printed total agrees with the label under a freshly filled list.
    foot.Testo[1] = Traduci(QStringLiteral("Totale Fornitori")) + QStringLiteral(": ") + QString::number(listedSuppliers(LstForn->model()));
    foot.Testo[2] = QStringLiteral("*");
    askingStep(kObj, QStringLiteral("CmdStampa_Click"), [&] {
        qint16 kind = 0;
        QString list = QStringLiteral("ListaFornitoriProgramma");
        // The preview loader switches the waiting notice on and off through this callback, so it
        // needs no knowledge of the window's controls.
        const PreviewCaller caller{kObj, [this](bool on) { CaricamentoInCorso->setVisible(on); }, {}, {}};
        CaricaAnteprimaStampa(LstForn->model(), 14, kind, list, caller, QString(), QString(), PrintJob(job));
    });
}

// Prints the list that belongs to the search panel whose key was pressed: 0 the suppliers with 14
// columns, 1 the products with 7. Another index does nothing.
void frmFornitori::CmdStampaLista_Click(int index) {
    if (index != 0 && index != 1) return;
    QString first = printedOn();
    QString second = index == 0 ? QStringLiteral("Stampa Lista Fornitori") : QStringLiteral("Stampa prodotti fornitore");
    qint32 code = 0;
    guard(QStringLiteral("CmdStampaLista_Click"), [&] {
        StampaLista(index == 0 ? LstForn->model() : ListProdotti->model(), first, second, index == 0 ? 14 : 7, 0, 0, 0, QString(), code);
    });
}

// Runs a picture button: first its pressed effect, then the same handler that the ordinary key
// calls, so both routes behave alike.
void frmFornitori::EseguiPulsante(int index) {
    runStep(name(), QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    // Index counts from 0 and the key numbers of Form_Load from 1, so index 1 becomes 2 and starts
    // a new card. A number outside 2 to 7 gets the effect only.
    switch (index + 1) {
    case 2: cmdReset_Click(); break;
    case 3: cmdInsert_Click(); break;
    case 4: cmdDelete_Click(); break;
    case 5: CmdClose_Click(); break;
    case 6: CmdStampa_Click(); break;
    case 7: CmdTabelle_Click(); break;
    default: break;
    }
}
