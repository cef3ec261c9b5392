// The cash-book window: layout, start-up, the counterpart and look-up lists, the entry panel with
// its saving, the list with its search and quick search, the totals and the cash fund.
#include "documents/cashbook/frmprimanota.h"

#include "core/forms/listlook.h"

#include "core/forms/comboentries.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/askingstep.h"

#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "documents/cashbook/cashbook.h"
#include "masterdata/customers.h"
#include "masterdata/suppliers.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "warehouse/tableeditor.h"
#include "core/settings/siteregion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

using platform::Currency;

namespace {

// The window's object name and the name its factory is registered under both come from here, so
// they cannot drift apart.
const QString kName = QStringLiteral("frmPrimaNota");
const QString kCashFloat = QStringLiteral("FondoCassa");
// Section of the stored column widths. Form_Load reads it and CmdEsci_Click writes it, so both
// have to use the same text.
const QString kListSection = QStringLiteral("PrimaNotaListaPrimaNota");

// The flag exists to run the lambda during start-up. kName must stay defined above it: objects of
// one file are initialised in the order they are written, and the lambda reads kName at once. The
// window itself is made when the factory is called.
const bool registered = [] {
    registerFormFactory(kName, [] { return &form<frmPrimaNota>(); });
    return true;
}();

// These captions share the object name Label1, and build renames those of the search section to
// LblRic. Form_Load finds captions by such names to colour them, so a caption with a new name must
// be added to its list.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width) {
    return placedControl<QLabel>(parent, QStringLiteral("Label1"), text, left, top, width, 300);
}
// Positions and sizes in these helpers are twips inside the parent. Boxes, combos and date pickers
// share the height 420, so they line up when placed at the same top.
QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width) {
    return placedControl<QLineEdit>(parent, QString::fromLatin1(name), QString(), left, top, width, 420);
}
QPushButton* key(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height = 480) {
    return placedControl<QPushButton>(parent, QString::fromLatin1(name), text, left, top, width, height);
}
QComboBox* combo(QWidget* parent, const char* name, bool editable, int left, int top, int width) {
    auto* c = namedCombo(parent, QString::fromLatin1(name), editable);
    setTwipsGeometry(c, left, top, width, 420);
    return c;
}
QDateEdit* datePicker(QWidget* parent, const char* name, int left, int top) {
    auto* d = namedDatePicker(parent, QString::fromLatin1(name));
    setTwipsGeometry(d, left, top, 1650, 420);
    return d;
}

// Four tabs (customers, suppliers, agents, staff), each with one list and, when keys are asked
// for, the register key beside it.
QTabWidget* counterpartTabs(QWidget* parent, const char* name, std::array<QComboBox**, 4> lists, const char* const listNames[4],
                            std::array<QPushButton**, 4> keys, const char* const keyNames[4], int width) {
    auto* tabs = named(new QTabWidget(parent), name);
    const char* captions[] = {"Clienti", "Fornitori", "Agenti", "Personale"};
    for (int i = 0; i < 4; ++i) {
        auto* page = new QWidget;
        tabs->addTab(page, QString::fromLatin1(captions[i]));
        // A page with a key keeps 1500 twips free beside the list, a page without one 300. Width
        // 6900 with keys gives a list of 5400 and a key at 5580; width 4800 without keys gives a
        // list of 4500.
        const int listWidth = keys[i] ? width - 1500 : width - 300;
        *lists[i] = combo(page, listNames[i], false, 90, 90, listWidth);
        if (keys[i]) *keys[i] = key(page, keyNames[i], QStringLiteral("..."), listWidth + 180, 60, 900);
    }
    return tabs;
}

// Chooses the entry that equals the text exactly, case included. A text that is not found goes
// into the edit line of an editable combo; a list-only combo cannot show it, so error 380 is
// thrown instead of leaving the former choice standing for the new value.
void setComboText(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    if (i < 0 && !c->isEditable()) throw AppError(380, QStringLiteral("Valore non valido: ") + text);
    if (i >= 0) c->setCurrentIndex(i);
    else c->setEditText(text);
}

// A causal that names a stored kind (the sale keyword of an invoice's due-date rows) is no entry of
// the causal table: it is offered for the row that holds it, in the station's word, and the save
// stores its keyword again. The entry goes with the row: the next row shown, or a new entry, finds
// the table's causals only (the blank one chosen when the row's own was the choice).
constexpr int kRowsOwnCausal = Qt::UserRole + 1;

void dropRowsOwnCausal(QComboBox* c) {
    // Runs from the end because removeItem shifts the entries after the removed one.
    for (int i = c->count() - 1; i >= 0; --i)
        if (c->itemData(i, kRowsOwnCausal).toBool()) {
            // Noted before the removal: once the current entry is gone the combo moves to another
            // one by itself, and an unrelated causal would look chosen.
            const bool chosen = c->currentIndex() == i;
            c->removeItem(i);
            if (chosen) c->setCurrentIndex(c->findText(QStringLiteral(" ")));
        }
}

// The former row's entry goes first, so the list holds at most one of them. Only a text that is
// missing from the list and that kindKeywordOf recognises is added; other unknown texts reach
// setComboText and throw there.
void setCausalText(QComboBox* c, const QString& text) {
    dropRowsOwnCausal(c);
    if (c->findText(text) < 0 && !kindKeywordOf(text).isEmpty()) {
        c->addItem(text);
        // The mark on the item is what dropRowsOwnCausal looks for later; the text alone would not
        // tell it from an entry of the table.
        c->setItemData(c->count() - 1, true, kRowsOwnCausal);
    }
    setComboText(c, text);
}

// The lists hold a single space as their entry for no choice. An empty cell has to become that
// space, or setComboText would look for a different text and throw in a list-only combo.
QString blankIfEmpty(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral(" ") : text; }

// A list cell's amount; a cell that is no number is put back as "0".
Currency cellAmount(ListItem& row, int column) {
    // This writes to the row as well as reading it, so the caller must pass the model's own item,
    // not a copy, and call changed() on the model afterwards.
    if (!isRegionalNumber(row.cell(column))) row.setCell(column, QStringLiteral("0"));
    return amountFromText(row.cell(column));
}

}  // namespace

frmPrimaNota::frmPrimaNota()
    : FrRicercaVeloce(this, "FrRicercaVeloce"), CmbCampiRicerca(this, "CmbCampiRicerca"), TextCerca(this, "TextCerca"),
      CmdCercaLista(this, "CmdCercaLista"), CmdSelTutti(this, "CmdSelTutti"), CmdStampaLista(this, "CmdStampaLista"),
      frMovimentazioni(this, "frMovimentazioni") {
    // The control arrays above must exist before build places their elements. Look-up lists and
    // movements are not read here but in Form_Load.
    build();
}

// Creates the controls first and connects them afterwards. The totals, the fund and the entry
// panel become elements 1, 2 and 3 of frMovimentazioni; panelShown, showEntryPanel and Form_Load
// address them by these numbers, so the numbering must stay.
void frmPrimaNota::build() {
    setObjectName(kName);
    setCaption(QStringLiteral("Gestione Prima Nota"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 15240, 11160);

    // Search section.
    FrmRicerca = named(new QGroupBox(QStringLiteral("Sezione ricerca"), this), "FrmRicerca");
    setTwipsGeometry(FrmRicerca, 60, 30, 15120, 1800);
    QWidget* r = FrmRicerca;
    label(r, QStringLiteral("Dal"), 120, 330, 450)->setObjectName(QStringLiteral("LblRic"));
    MaskDal = datePicker(r, "MaskDal", 600, 300);
    label(r, QStringLiteral("Al"), 2340, 330, 400)->setObjectName(QStringLiteral("LblRic"));
    MaskAl = datePicker(r, "MaskAl", 2760, 300);
    CkPagato = named(new QCheckBox(QStringLiteral("Pagato"), r), "CkPagato");
    setTwipsGeometry(CkPagato, 4560, 300, 1300, 420);
    label(r, QStringLiteral("Tipo Operazione"), 120, 900, 1700)->setObjectName(QStringLiteral("LblRic"));
    // A causal's description is longer than an operation's kind ("Acquisto merce in contanti").
    CmTipoOp = combo(r, "CmTipoOp", false, 1860, 870, 2100);
    label(r, QStringLiteral("Causale"), 4080, 900, 900)->setObjectName(QStringLiteral("LblRic"));
    CmCausaliPN = combo(r, "CmCausaliPN", false, 5000, 870, 2740);
    {
        const char* lists[] = {"cmClienti", "cmFor", "CmAgenti", "CmPersonale"};
        // The search tabs have no register keys. Their null key pointers make counterpartTabs use
        // the wider list, and these empty names are never read.
        const char* none[] = {"", "", "", ""};
        SSTab1 = counterpartTabs(r, "SSTab1", {&cmClienti, &cmFor, &CmAgenti, &CmPersonale}, lists,
                                 {nullptr, nullptr, nullptr, nullptr}, none, 4800);
        setTwipsGeometry(SSTab1, 7860, 240, 4800, 1000);
    }
    CmdCerca = key(r, "CmdCerca", QStringLiteral("Cerca"), 12900, 600, 2040, 600);

    // List and its quick search.
    auto* panel = FrRicercaVeloce.place(1, new QGroupBox);
    setTwipsGeometry(panel, 60, 1860, 15120, 600);
    auto* c = CmbCampiRicerca.place(1, new QComboBox);
    // The quick-search controls are created without a parent. Moving them into the panel makes
    // their positions relative to it and lets it delete them.
    c->setParent(panel);
    auto* t = TextCerca.place(1, new QLineEdit);
    t->setParent(panel);
    auto* s = CmdCercaLista.place(1, new QPushButton(QStringLiteral("Cerca")));
    s->setParent(panel);
    auto* a = CmdSelTutti.place(1, new QPushButton(QStringLiteral("Seleziona")));
    a->setParent(panel);
    auto* p = CmdStampaLista.place(1, new QPushButton(QStringLiteral("Stampa")));
    p->setParent(panel);
    pictureQuickSearchKeys(s, a, p);

    ListaPrimaNota = named(new ListView(this), "ListaPrimaNota");
    {
        ListModel& m = ListaPrimaNota->model();
        m.Name = QStringLiteral("ListaPrimaNota");
        struct Col {
            const char* text;
            int width, align;
        };
        // The twelve columns stand in the order of the cells from cashBookRows: cell 0 fills the
        // first column, cell 5 the sixth, "Versati". A change here must be matched there, in the
        // places that read cells by number, and in the count 12 used for widths and printing.
        for (const Col& col : {Col{"N°", 750, 0}, Col{"Data Mov.", 1100, 2}, Col{"Operazione", 1550, 0}, Col{"Note", 1550, 0},
                               Col{"Doc.Rif.", 1400, 0}, Col{"Versati", 1100, 1}, Col{"Prelevati", 1100, 1},
                               Col{"Causale", 1600, 0}, Col{"Scadenza", 1100, 2}, Col{"Ragione Sociale", 1500, 0},
                               Col{"Pagato", 700, 0}, Col{"Nome Doc.", 1440, 0}})
            m.addColumn(QString::fromUtf8(col.text), col.width, col.align);
        m.changed();
    }
    // The cells are read back for the totals and the panel, so they must not be edited in place.
    ListaPrimaNota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTwipsGeometry(ListaPrimaNota, 60, 2520, 15120, 3300);

    // Totals and fund.
    auto* totals = frMovimentazioni.place(1, new QGroupBox(QStringLiteral("Totali")));
    setTwipsGeometry(totals, 60, 5880, 9600, 780);
    // Makes one caption and its amount box 1500 twips to the right: left 3240 puts the box at
    // 4740. The caption is fetched again by the name just given, so these names must differ within
    // the totals box.
    const auto total = [&](const char* caption, const char* labelName, const char* name, int left) {
        named(new QLabel(QString::fromUtf8(caption), totals), labelName);
        setTwipsGeometry(totals->findChild<QLabel*>(QString::fromLatin1(labelName)), left, 300, 1500, 300);
        QLineEdit* box = textBox(totals, name, left + 1500, 270, 1500);
        // The value is computed by CalcolaTotali from the listed rows; it is not an input.
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    txtEntrate = total("Tot. Versamenti:", "LblTotEntPagate", "txtEntrate", 120);
    txtUscite = total("Tot. prelievi", "LblTotUscPagate", "txtUscite", 3240);
    TxtTotale = total("Totale", "LblTotPagato", "TxtTotale", 6360);
    auto* fund = frMovimentazioni.place(2, new QGroupBox);
    setTwipsGeometry(fund, 9720, 5880, 5460, 780);
    LblTotaleFondoCassa = named(new QLabel(QStringLiteral("Fondo cassa:"), fund), "LblTotaleFondoCassa");
    setTwipsGeometry(LblTotaleFondoCassa, 120, 300, 3660, 330);
    // A click (a touch lifted) on the fund label changes the fund.
    LblTotaleFondoCassa->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release on it.
    LblTotaleFondoCassa->installEventFilter(this);

    // Entry panel.
    auto* entry = frMovimentazioni.place(3, new QGroupBox(QStringLiteral("Inserimento Movimento di Prima Nota")));
    setTwipsGeometry(entry, 60, 6720, 15120, 3660);
    QWidget* e = entry;
    label(e, QStringLiteral("Data"), 120, 330, 600);
    TxtDataMovimento = datePicker(e, "TxtDataMovimento", 720, 300);
    label(e, QStringLiteral("Data Scadenza"), 2460, 330, 1500);
    MaskDataScadenza = datePicker(e, "MaskDataScadenza", 3960, 300);
    label(e, QStringLiteral("Documento Riferimento"), 5700, 330, 2300);
    TxtDocRiferimento = textBox(e, "TxtDocRiferimento", 8040, 300, 3600);
    label(e, QStringLiteral("Versati"), 120, 870, 960);  // "Deposited"
    txtImportoEntrata = textBox(e, "txtImportoEntrata", 1110, 840, 1260);
    txtImportoEntrata->setAlignment(Qt::AlignRight);
    label(e, QStringLiteral("Prelevati"), 2460, 870, 1500);
    TxtImportoUscita = textBox(e, "TxtImportoUscita", 3960, 840, 1650);
    TxtImportoUscita->setAlignment(Qt::AlignRight);
    // A finger types the amounts on the keypad with its decimal comma.
    for (QLineEdit* amount : {txtImportoEntrata, TxtImportoUscita}) setFieldKeyboardMode(amount, 8);
    label(e, QStringLiteral("Causale"), 5700, 870, 900);
    CmbCausale = combo(e, "CmbCausale", false, 6600, 840, 4200);
    CmdCausaliPN = key(e, "CmdCausaliPN", QStringLiteral("..."), 10860, 810, 780);
    label(e, QStringLiteral("Note"), 120, 1410, 600);
    TxtNote = named(new QPlainTextEdit(e), "TxtNote");
    setTwipsGeometry(TxtNote, 720, 1380, 4890, 780);
    label(e, QStringLiteral("Operazione"), 5700, 1410, 1200);
    // The editable combo of the panel: an operation missing from the table can be typed here, or
    // shown from a stored row, without the error a list-only combo gives.
    CmbTipoOperazione = combo(e, "CmbTipoOperazione", true, 6900, 1380, 3900);
    CmdTipoOperazione = key(e, "CmdTipoOperazione", QStringLiteral("..."), 10860, 1350, 780);
    {
        const char* lists[] = {"CmbClienti", "CmbFor", "CmbAgenti", "CmbPersonale"};
        const char* keys[] = {"CmdClienti", "CmdFornitori", "CmdAgenti", "CmdPersonale"};
        SSTab2 = counterpartTabs(e, "SSTab2", {&CmbClienti, &CmbFor, &CmbAgenti, &CmbPersonale}, lists,
                                 {&CmdClienti, &CmdFornitori, &CmdAgenti, &CmdPersonale}, keys, 6900);
        setTwipsGeometry(SSTab2, 120, 2280, 6900, 1000);
    }
    CheckPagato = named(new QCheckBox(QStringLiteral("Pagato:"), e), "CheckPagato");
    setTwipsGeometry(CheckPagato, 7200, 2400, 1300, 420);
    cmdConferma = key(e, "cmdConferma", QStringLiteral("Conferma"), 7200, 2940, 1800, 600);
    cmdAnnulla = key(e, "cmdAnnulla", QStringLiteral("Annulla"), 9120, 2940, 1800, 600);
    ImgMovimento = named(new SkinImage(e), "ImgMovimento");
    setTwipsGeometry(ImgMovimento, 11820, 300, 3180, 2520);
    CmdScanner = key(e, "CmdScanner", QStringLiteral("Scanner Doc."), 11820, 2940, 3180, 600);
    // Two hidden boxes carry the state of the open entry: its id, "0" for a new one, and its
    // picture path. Saving reads both, and deleting reads the id while the panel is shown, so they
    // must be set whenever the panel changes to another entry.
    TxtIdMovimento = textBox(e, "TxtIdMovimento", 0, 0, 600);
    TxtIdMovimento->setText(QStringLiteral("0"));
    TxtIdMovimento->hide();
    TxtNomeImmagine = textBox(e, "TxtNomeImmagine", 0, 0, 600);
    TxtNomeImmagine->hide();
    entry->hide();

    // Commands.
    CmdAggiungi = key(this, "CmdAggiungi", QStringLiteral("Nuovo"), 60, 10440, 1800, 660);
    CmdElimina = key(this, "CmdElimina", QStringLiteral("Elimina"), 1980, 10440, 1800, 660);
    CmdStampa = key(this, "CmdStampa", QStringLiteral("Stampa"), 3900, 10440, 1800, 660);
    CmdFondoCassa = key(this, "CmdFondoCassa", QStringLiteral("Fondo Cassa"), 5820, 10440, 2100, 660);
    ImgHelp = key(this, "ImgHelp", QStringLiteral("?"), 12360, 10440, 660, 660);
    CmdEsci = key(this, "CmdEsci", QStringLiteral("ESCI"), 13380, 10440, 1800, 660);
    createSkinArrays();

    connect(p, &QPushButton::clicked, this, [this] { CmdStampa_Click(); });
    connect(CmdScanner, &QPushButton::clicked, this, [this] { CmdScanner_Click(); });
    connect(CmdCerca, &QPushButton::clicked, this, [this] { CmdCerca_Click(); });
    // The signal's argument is ignored; the handler asks the model which row is selected.
    connect(ListaPrimaNota, &ListView::ItemClick, this, [this](int) { ListaPrimaNota_Click(); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(CmdAggiungi, &QPushButton::clicked, this, [this] { CmdAggiungi_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(CmdFondoCassa, &QPushButton::clicked, this, [this] { CmdFondoCassa_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(CmdTipoOperazione, &QPushButton::clicked, this, [this] { CmdTipoOperazione_Click(); });
    connect(CmdCausaliPN, &QPushButton::clicked, this, [this] { CmdCausaliPN_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { runStep(name(), QStringLiteral("ImgHelp_Click"), [&] { ApriManualeForm(this, 0); }); });
    // Opens a register window modally and then reloads the matching pair of lists. The reload
    // stands outside the step, so it also runs when formByName gives no window.
    const auto registerKey = [this](QPushButton* b, const char* window, void (frmPrimaNota::*reload)()) {
        // The captures are by value because the slot outlives this call. The window names are
        // string literals, so their pointers stay valid.
        connect(b, &QPushButton::clicked, this, [this, window, reload] {
            runStep(name(), QStringLiteral("Registro"), [&] {
                if (Form* f = formByName(QString::fromLatin1(window))) f->Show(vbModal);
            });
            (this->*reload)();
        });
    };
    registerKey(CmdClienti, "frmClienti", &frmPrimaNota::CaricaClienti);
    registerKey(CmdFornitori, "frmFornitori", &frmPrimaNota::Caricafornitori);
    registerKey(CmdAgenti, "GestioneAgenti", &frmPrimaNota::CaricaAgenti);
    registerKey(CmdPersonale, "frmCollaboratori", &frmPrimaNota::CaricaPersonale);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the combo from code does not start this.
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        runStep(name(), QStringLiteral("CmbCampiRicerca_Click"), [&] {
            widenSearchColumn(ListaPrimaNota->model(), CmbCampiRicerca.at(1)->currentIndex() + 1);
        });
        runStep(name(), QStringLiteral("CmbCampiRicerca_Click"), [&] { restartQuickSearch(ListaPrimaNota->model(), TextCerca.at(1)); });
    });
    connectListSearch(c, t, s, ListaPrimaNota->model());
    keepOnlyTypedSearch(t, ListaPrimaNota->model());
    // The small layout moves controls, so it is applied once they all exist. Centring comes last
    // because it depends on the final size of the window.
    layout800_ = !station().layout1024;
    if (layout800_) layOut800x600();
    centerWindow(this);
}

// isHidden tells whether the panel itself was hidden. isVisible would also be false while the
// whole window is not on screen yet.
bool frmPrimaNota::panelShown() const { return !frMovimentazioni.at(3)->isHidden(); }

// In the 800x600 layout the list is fitted again with each change of the panel, so the panel
// should be shown or hidden through here and not by setVisible directly.
void frmPrimaNota::showEntryPanel(bool shown) {
    frMovimentazioni.at(3)->setVisible(shown);
    if (layout800_) fitList800x600();
}

QString frmPrimaNota::noPicture() const {
    return station().programFolder + (station().italian() ? QStringLiteral("\\images\\servizio\\ImgNoDisponibile.jpg")
                                                          : QStringLiteral("\\images\\servizio\\ImgNoDisponibile_eng.jpg"));
}

void frmPrimaNota::showPicture(const QString& path) {
    const bool exists = !path.trimmed().isEmpty() && platform::fileExists(path);
    try {
        ImgMovimento->loadPicture(exists ? path : noPicture());
    } catch (...) {
        ImgMovimento->setPicture(QPixmap());
    }
}

// Start-up is split into separate steps so that each part is handled on its own. Their order still
// counts: the dates are set before the list is read, and the browse state is set at the end.
void frmPrimaNota::Form_Load() {
    const QString proc = QStringLiteral("load");
    const auto step = [&](const std::function<void()>& f) { runStep(name(), proc, f); };
    step([&] {
        for (int i = 0; i < 4; ++i) {
            SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
            SSTab2->setTabText(i, Traduci(SSTab2->tabText(i)));
        }
    });
    step([&] {
        const QDate today = platform::clock().now().date();
        // The first range runs from the first of the month to today; opened on 17 March it is 1 to
        // 17 March. It must be set before VisualizzaLista below, which takes its start date from
        // MaskDal.
        MaskDal->setDate(QDate(today.year(), today.month(), 1));
        MaskAl->setDate(today);
        MaskDataScadenza->setDate(today);
    });
    step([&] { showPicture(QString()); });
    step([&] {
        QString section = kListSection;
        LeggiLarghezzaCampiLista(ListaPrimaNota->model(), 12, section, ListaPrimaNota->model());
    });
    step([&] {
        CaricaComboListe(CmbCampiRicerca.at(1), ListaPrimaNota->model(), 3, 12, 1, FrRicercaVeloce.at(1), TextCerca.at(1),
                         CmdCercaLista.at(1), true, CmdSelTutti.at(1), true, CmdStampaLista.at(1));
        // The general position comes after the combo is filled, and the 800x600 placing follows
        // it, so that the small layout has the last word.
        setTwipsHeight(CmbCampiRicerca.at(1), 315);
        setTwipsLeft(FrRicercaVeloce.at(1), 60);
        setTwipsTop(FrRicercaVeloce.at(1), 1860);
        if (layout800_) layOutQuickSearch800x600();
    });
    // This may run before the look-up lists are filled because, without search, VisualizzaLista
    // reads none of them.
    step([&] { VisualizzaLista(false); });
    CaricaClienti();
    Caricafornitori();
    CaricaAgenti();
    CaricaPersonale();
    CaricaCausali();
    CaricaTipoOperazioni();
    step([&] { createSkinElements(*this, 1, 41); });
    step([&] {
        DisegnaTasto(CmdAggiungi, 2, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdElimina, 4, QStringLiteral("Blu"), 1, this, 0);
        DisegnaTasto(CmdStampa, 5, QStringLiteral("Blu"), 3, this, 0);
        DisegnaTasto(CmdFondoCassa, 6, QStringLiteral("Verde"), 1, this, 0);
        DisegnaTasto(CmdEsci, 7, QStringLiteral("Grigio"), 1, this, 0);
    });
    step([&] {
        const InterfaceSettings& s = interfaceSettings();
        setBackColor(this, s.Sfondo1);
        for (QWidget* w : {static_cast<QWidget*>(FrmRicerca), static_cast<QWidget*>(frMovimentazioni.at(1)),
                           static_cast<QWidget*>(frMovimentazioni.at(2))}) {
            setBackColor(w, s.Sfondo2);
            setForeColor(w, s.ListTitleColor2);
        }
        applyStationListLook(ListaPrimaNota, s.ListBackColor1, s.ListForeColor1);
        for (QWidget* w : std::initializer_list<QWidget*>{CkPagato, txtEntrate, txtUscite, TxtTotale, LblTotaleFondoCassa}) {
            setBackColor(w, s.Sfondo2);
            setForeColor(w, s.ListTitleColor2);
        }
        // The entry panel keeps its own colours; only its captions take the station's title colour.
        for (const QString& labels : {QStringLiteral("LblRic"), QStringLiteral("Label1"), QStringLiteral("LblTotEntPagate"),
                                      QStringLiteral("LblTotUscPagate"), QStringLiteral("LblTotPagato")})
            for (QLabel* l : findChildren<QLabel*>(labels)) setForeColor(l, s.ListTitleColor2);
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] { TxtNomeImmagine->clear(); });
    // Starts in the browse state, with Confirm and Cancel disabled until an entry is opened.
    step([&] { EnAzioniComandi(1); });
}

// ---- Look-up and counterpart lists ----

namespace {
// Gives a panel combo and its search counterpart the same entries plus one blank, at the top or,
// for customers and suppliers, at the end. Clearing drops the earlier choice, so after a reload
// both stand on the blank, also when the reload follows a register window opened during an entry.
void fillPair(QComboBox* a, QComboBox* b, const QStringList& items, bool blankFirst) {
    for (QComboBox* c : {a, b}) {
        c->clear();
        if (blankFirst) c->addItem(QStringLiteral(" "));
        c->addItems(items);
        if (!blankFirst) c->addItem(QStringLiteral(" "));
        c->setCurrentIndex(c->findText(QStringLiteral(" ")));  // no choice until one is made
        fitComboText(c);  // a site's own description longer than the field
    }
}
// Turns each record into one text, in the order of the query. An error leaves through the
// exception, so the caller's list is not assigned and stays as it was.
QStringList column(platform::Database& db, const QString& sql, const std::function<QString(const QSqlQuery&)>& text) {
    QStringList out;
    QSqlQuery q = db.query(sql);
    while (q.next()) out << text(q);
    return out;
}
}  // namespace

void frmPrimaNota::CaricaTipoOperazioni() {
    // Declared outside the step so that fillPair can still run with an empty list when the table
    // could not be read; the combos then hold the blank entry alone.
    QStringList items;
    runStep(name(), QStringLiteral("CaricaTipoOperazioni"), [&] {
        items = column(DbPuntoCassa, QStringLiteral("SELECT Descrizione FROM Tipo_OperazionePN ORDER BY Descrizione"),
                       [](const QSqlQuery& q) { return q.value(0).toString(); });
    });
    fillPair(CmbTipoOperazione, CmTipoOp, items, true);
}

void frmPrimaNota::CaricaCausali() {
    QStringList items;
    runStep(name(), QStringLiteral("CaricaCausali"), [&] {
        // Causals come from DbStoricoCassa, unlike the operations in DbPuntoCassa. The editor
        // opened by CmdCausaliPN_Click names the same database and table, so its changes appear on
        // the reload.
        items = column(DbStoricoCassa, QStringLiteral("SELECT Descrizione FROM TabCausaliPN ORDER BY Descrizione"),
                       [](const QSqlQuery& q) { return q.value(0).toString(); });
    });
    fillPair(CmbCausale, CmCausaliPN, items, true);
}

void frmPrimaNota::CaricaClienti() {
    QStringList items;
    askingStep(QStringLiteral("CaricaClienti"), [&] {
        items.clear();  // a retry reads the table again
        const auto& table = ClientiRam();
        // Element 0 is left out. The names take the same shown form as the list's cells, which
        // lets ListaPrimaNota_Click find a row's customer in this combo.
        for (size_t i = 1; i < table.size(); ++i) items << shownCustomerName(table[i].Ragione_Sociale);
    });
    fillPair(CmbClienti, cmClienti, items, false);
}

void frmPrimaNota::Caricafornitori() {
    QStringList items;
    askingStep(QStringLiteral("Caricafornitori"), [&] {
        items.clear();
        const auto& table = VettoreFornitori();
        // The first and the last element are left out. Writing i + 1 < size() matters for an empty
        // table: size() - 1 is unsigned and would wrap to a huge number.
        for (size_t i = 1; i + 1 < table.size(); ++i) items << table[i].Descrizione;
    });
    fillPair(CmbFor, cmFor, items, false);
}

namespace {
QString fullName(const QSqlQuery& q) {
    // The fields are read by name because the queries select every column, so the tables' column
    // order does not matter.
    return q.value(QStringLiteral("Nome")).toString() + QLatin1Char(' ') + q.value(QStringLiteral("Cognome")).toString();
}
}  // namespace

void frmPrimaNota::CaricaAgenti() {
    QStringList items;
    runStep(name(), QStringLiteral("CaricaAgenti"), [&] {
        items = column(cnPuntoCassa, QStringLiteral("Select * From Agenti Order by Nome, Cognome "), fullName);
    });
    fillPair(CmbAgenti, CmAgenti, items, true);
}

void frmPrimaNota::CaricaPersonale() {
    QStringList items;
    runStep(name(), QStringLiteral("CaricaPersonale"), [&] {
        items = column(dbZorid, QStringLiteral("Select * From Collaboratori Order by Nome, Cognome "), fullName);
    });
    fillPair(CmbPersonale, CmPersonale, items, true);
}

namespace {
// The look-up table editor on a table of a key and a description, ordered by description.
void editLookupTable(const char* title, const char* database, const char* table, const char* key, const char* keyCaption) {
    // The editor takes four field slots. The key is passed but hidden, the description is the text
    // to edit, and the two spare slots have empty names and are hidden too.
    TabellaSpec s;
    s.TitoloTabella = QString::fromLatin1(title);
    s.NomeDb = QString::fromLatin1(database);
    s.NomeTabella = QString::fromLatin1(table);
    s.sNomeCampo = {QString::fromLatin1(key), QStringLiteral("Descrizione"), QString(), QString()};
    s.sNomeCampoOrdLista = QStringLiteral("Descrizione");
    s.sTipoCampo = {QStringLiteral("Invisibile"), QStringLiteral("Stringa"), QStringLiteral("Invisibile"), QStringLiteral("Invisibile")};
    s.sDescrizio = {QString::fromLatin1(keyCaption), QStringLiteral("Descrizione"), QString(), QString()};
    InsModTabelle(s);
}
}  // namespace

void frmPrimaNota::CmdTipoOperazione_Click() {
    runStep(name(), QStringLiteral("CmdTipoOperazione_Click"), [&] {
        editLookupTable("Tabella Tipo di Operazioni Prima Nota", "DbPuntoCassa", "Tipo_OperazionePN", "Codice", "Codice");
    });
    // The reload puts both operation combos back on the blank entry, so an operation already
    // chosen in an open panel has to be chosen again.
    CaricaTipoOperazioni();
}

void frmPrimaNota::CmdCausaliPN_Click() {
    runStep(name(), QStringLiteral("CmdCausaliPN_Click"), [&] {
        editLookupTable("Tabella Causali Prima Nota", "DbStoricoCassa", "TabCausaliPN", "IdCausaliPN", "Id");
    });
    CaricaCausali();
}

// ---- Entry panel ----

void frmPrimaNota::EnAzioniComandi(int mode) {
    // Mode 1 is browsing: New, Delete and Print work, Confirm and Cancel do not. Any other value,
    // such as the 2 used for an open entry, reverses both groups.
    const bool browse = mode == 1;
    for (QPushButton* b : {CmdAggiungi, CmdElimina, CmdStampa}) b->setEnabled(browse);
    for (QPushButton* b : {cmdConferma, cmdAnnulla}) b->setEnabled(!browse);
}

void frmPrimaNota::PulisciControlli() {
    showEntryPanel(false);
    // "0" marks an entry not stored yet. With the former id left here, the next confirmation would
    // overwrite the row shown before instead of adding one.
    TxtIdMovimento->setText(QStringLiteral("0"));
    TxtDataMovimento->setDate(platform::clock().now().date());
    // A new entry starts as paid.
    CheckPagato->setChecked(true);
    TxtNote->clear();
    txtImportoEntrata->clear();
    TxtImportoUscita->clear();
    TxtNomeImmagine->clear();
    showPicture(QString());
    // The due date, the reference, the operation, the causal and the counterpart stay as last shown;
    // a causal that was only the shown row's own goes with it.
    dropRowsOwnCausal(CmbCausale);
}

void frmPrimaNota::CmdAggiungi_Click() {
    // Must come before showEntryPanel(true), because clearing the fields also hides the panel.
    PulisciControlli();
    showEntryPanel(true);
    EnAzioniComandi(2);
    // Focus is asked for after the panel is shown, since a hidden control does not take it.
    TxtDataMovimento->setFocus();
}

void frmPrimaNota::cmdAnnulla_Click() {
    // Cancelling hides the panel but leaves its fields alone, the id included. CmdElimina_Click
    // therefore looks at panelShown before it uses that id.
    showEntryPanel(false);
    EnAzioniComandi(1);
}

void frmPrimaNota::ListaPrimaNota_Click() {
    const int index = ListaPrimaNota->model().selectedIndex();
    // Rows count from 1; 0 means that none is selected.
    if (index == 0) return;
    // A copy of the row, so the steps below keep reading the same values even if the list changes
    // meanwhile.
    const ListItem row = ListaPrimaNota->model().item(index);
    showEntryPanel(true);
    EnAzioniComandi(2);
    const auto step = [&](const std::function<void()>& f) { return askingStep(QStringLiteral("ListaPrimaNota_Click"), f); };
    const QString counterpart = row.cell(9);
    // The steps are chained by &&: the first that gives false ends the loading, later fields keep
    // what they showed, and the focus does not move. The order counts, as the due date can fall
    // back on the movement date set before it, and the picture is loaded from the path box filled
    // just before.
    const bool ok = step([&] { TxtIdMovimento->setText(row.cell(0)); }) &&
                    step([&] { setComboText(CmbTipoOperazione, blankIfEmpty(row.cell(2))); }) &&
                    step([&] { setCausalText(CmbCausale, blankIfEmpty(row.cell(7))); }) &&
                    step([&] { TxtDataMovimento->setDate(readRegionalDate(row.cell(1))); }) && step([&] {
                        // Customers are asked before suppliers, the same priority as in
                        // applyCounterpart. The other list is put on its blank entry; otherwise a
                        // customer left from an earlier row would win over this row's supplier at
                        // the next save.
                        if (CercaNomeCliente(counterpart, QString(), QString()) > 0) {
                            setComboText(CmbClienti, counterpart);
                            setComboText(CmbFor, QStringLiteral(" "));
                        } else if (CercaNomeFornitore(counterpart) >= 1) {
                            setComboText(CmbClienti, QStringLiteral(" "));
                            setComboText(CmbFor, counterpart);
                        }
                    }) &&
                    // A row without due date shows the movement date: the picker has no empty state.
                    step([&] {
                        MaskDataScadenza->setDate(row.cell(8).trimmed().isEmpty() ? TxtDataMovimento->date()
                                                                                  : readRegionalDate(row.cell(8)));
                    }) &&
                    step([&] { CheckPagato->setChecked(row.cell(10) == paidCellText(true)); }) && step([&] {
                        // The amounts go in as the cells' own text, such as "12,00"; saving turns
                        // them back into amounts with amountFromText.
                        TxtNote->setPlainText(row.cell(3));
                        txtImportoEntrata->setText(row.cell(5));
                        TxtImportoUscita->setText(row.cell(6));
                        TxtDocRiferimento->setText(row.cell(4));
                        TxtNomeImmagine->setText(row.cell(11));
                    }) &&
                    step([&] { showPicture(TxtNomeImmagine->text()); });
    if (ok) TxtDataMovimento->setFocus();
}

// The leading :: selects the free function. Without it the name would mean this member, which
// takes no window name, and the call would not compile.
bool frmPrimaNota::askingStep(const QString& proc, const std::function<void()>& f) { return ::askingStep(name(), proc, f); }

void frmPrimaNota::CmdScanner_Click() {
    // The request takes what the panel holds now, unsaved edits included. Nothing is written to
    // PrimaNota here: the new path goes into TxtNomeImmagine and is stored when the entry is
    // confirmed.
    CashBookScanRequest request;
    request.docNumber = TxtDocRiferimento->text();
    request.notes = TxtNote->toPlainText();
    request.supplier = CmbFor->currentText();
    request.date = TxtDataMovimento->date();
    CashBookScanResult result;
    // The scanner function is fetched at each click, so one assigned after the window was built is
    // used. If the step gives false, the result is not looked at.
    if (!askingStep(QStringLiteral("CmdScanner_Click"), [&] { result = cashBookScanner()(request); })) return;
    // A failed acquisition keeps the entry's earlier picture and its path.
    if (!result.ok) return;
    TxtNomeImmagine->setText(result.path);
    showPicture(result.path);
}

void frmPrimaNota::cmdConferma_Click() { SalvaMovimentoPrimaNota(); }

void frmPrimaNota::SalvaMovimentoPrimaNota() {
    // Amount boxes that are no number read "0" and store 0.
    for (QLineEdit* box : {txtImportoEntrata, TxtImportoUscita})
        if (!isRegionalNumber(box->text())) box->setText(QStringLiteral("0"));
    // From here the panel becomes one entry. New and changed movements take the same path, and the
    // id text decides which it is. Both amount boxes hold a number by now, so amountFromText has
    // something to parse.
    CashBookEntry entry;
    entry.DataMovimento = TxtDataMovimento->date();
    entry.TipoOperazione = CmbTipoOperazione->currentText();
    entry.Note = TxtNote->toPlainText();
    entry.DocRiferimento = TxtDocRiferimento->text();
    entry.Entrate = amountFromText(txtImportoEntrata->text());
    entry.Uscite = amountFromText(TxtImportoUscita->text());
    entry.Causale = CmbCausale->currentText();
    entry.DataScadenza = MaskDataScadenza->date();
    entry.Pagato = CheckPagato->isChecked();
    entry.ImgDocumento = TxtNomeImmagine->text();
    const QString id = TxtIdMovimento->text();
    entry.IdPrimaNota = id == QLatin1String("0") ? 0 : id.toInt();
    bool saved = false;
    QString failure;
    // A try block of its own instead of runStep, because the error's text is needed afterwards for
    // the message to the user.
    try {
        applyCounterpart(entry, {CmbClienti->currentText(), CmbFor->currentText(), CmbAgenti->currentText(),
                                 CmbPersonale->currentText()});
        // toInt gives 0 for a text that is no number, and 0 would be saved as a new movement. An
        // id text "12x" therefore stops here, while the exact text "0" passes as a new entry.
        if (id != QLatin1String("0") && entry.IdPrimaNota <= 0) throw AppError(3021, QStringLiteral("Numero movimento non valido"));
        saveCashBookEntry(entry);
        saved = true;
    } catch (...) {
        // Read inside the handler, while the exception is still the current one.
        const AppError err = currentError();
        TracciaErrore(err, name(), QStringLiteral("SalvaMovimentoPrimaNota"));
        failure = err.description;
    }
    // A save that wrote nothing says so and keeps the panel as typed.
    if (!saved) {
        NewMsgBox(translatePiece(QStringLiteral("Movimento non salvato: ")) + failure, 0,
                  QStringLiteral("MESSAGGIO DI ERRORE"));
        return;
    }
    runStep(name(), QStringLiteral("SalvaMovimentoPrimaNota"), [&] { showFlashNotice(QStringLiteral("Dati Inseriti Correttamente")); });
    // Goes back to the list without search, so the saved movement appears whatever the search
    // fields hold, provided its date is not before MaskDal.
    VisualizzaLista(false);
    // Runs only after a successful save, because it clears the typed values and sets the id back
    // to "0".
    PulisciControlli();
    EnAzioniComandi(1);
}

// "Elimina" deletes the entry open in the panel or, while the list is browsed (where the key is
// enabled), the entry of the list's selected row.
void frmPrimaNota::CmdElimina_Click() {
    QString id = TxtIdMovimento->text();
    // While the panel is hidden the id box may still hold the id of a cancelled entry, so the
    // selected row decides instead. The row's Text is its first cell, the IdPrimaNota.
    if (!panelShown()) {
        const ListModel& list = ListaPrimaNota->model();
        const int selected = list.selectedIndex();
        id = selected > 0 ? list.item(selected).Text : QString();
    }
    // With no row selected the text is empty, toInt gives 0, and the deletion ends here.
    if (id == QLatin1String("0") || id.toInt() <= 0) {
        NewMsgBox(QStringLiteral("Selezionare un movimento dalla lista"), 0);
        return;
    }
    // Only the answer "6" goes on to delete; any other result leaves the row in place.
    if (NewMsgBox(QStringLiteral("Eliminare il movimento selezionato?"), 4) != QLatin1String("6")) return;
    runStep(name(), QStringLiteral("CmdElimina_Click"), [&] { deleteCashBookEntry(id.toInt()); });
    // Repeats the kind of listing last shown, so a deletion made among search results keeps the
    // search, whereas a save returns to the list without it.
    VisualizzaLista(searchNext_);
    PulisciControlli();
    EnAzioniComandi(1);
}

void frmPrimaNota::CmdEsci_Click() {
    runStep(name(), QStringLiteral("CmdEsci_Click"), [&] {
        QString section = kListSection;
        ScriviLarghezzaCampiLista(ListaPrimaNota->model(), 12, section);
    });
    // Outside the step that stores the column widths, so closing the window is not part of that
    // step.
    Unload();
}

void frmPrimaNota::EseguiPulsante(int index) {
    runStep(name(), QStringLiteral("EseguiPulsante"), [&] { EffettoTasto(index, this, 1); });
    // The index counts from 0 and the cases from 1, with the numbers given to DisegnaTasto in
    // Form_Load: index 3 becomes case 4, the deletion. A number without a case gets the key effect
    // and nothing more.
    switch (index + 1) {
    case 2: CmdAggiungi_Click(); break;
    case 4: CmdElimina_Click(); break;
    case 5: CmdStampa_Click(); break;
    case 6: CmdFondoCassa_Click(); break;
    case 7: CmdEsci_Click(); break;
    default: break;
    }
}

// ---- List, search, totals, fund ----

void frmPrimaNota::VisualizzaLista(bool search) {
    // Remembered for CmdElimina_Click, which lists again in the same way.
    searchNext_ = search;
    CashBookFilter f;
    f.from = MaskDal->date();
    if (search) {
        f.search = true;
        f.to = MaskAl->date();
        // A search always compares the paid flag: with the box unticked it finds the unpaid
        // movements, not both kinds.
        f.paid = CkPagato->checkState() == Qt::Checked;
        f.tipoOperazione = CmTipoOp->currentText();
        f.causale = CmCausaliPN->currentText();
        f.cliente = cmClienti->currentText();
        f.fornitore = cmFor->currentText();
    }
    ListModel& m = ListaPrimaNota->model();
    std::vector<QStringList> rows;
    try {
        endQuickSearch(m, TextCerca.at(1));  // else Escape would bring back the rows of before
        m.clear();
        // A null value of a plain column leaves its cell empty, logged; the row is listed.
        rows = cashBookRows(f, [this](int) { TracciaErrore(AppError(94, QStringLiteral("Invalid use of Null")), name(), QStringLiteral("VisualizzaLista")); });
    } catch (...) {
        // The model was already cleared before the read, so the view still has to be told when the
        // read fails.
        m.changed();
        return;
    }
    for (const QStringList& cells : rows) {
        // Cell 0, the id, becomes the item's Text, and cells 1 to 11 become its sub-items.
        // CmdElimina_Click relies on the id being there.
        ListItem& item = m.add(cells.value(0));
        for (int k = 1; k < 12; ++k) item.setSubItems(k, cells.value(k));
    }
    m.changed();
    // The movement and due dates whole, whatever width an earlier run stored for them.
    widenColumnsToCells(ListaPrimaNota, {2, 9});
    // Must follow the filling of the list, because the totals are added up from its cells.
    CalcolaTotali();
}

void frmPrimaNota::CmdCerca_Click() { VisualizzaLista(true); }

void frmPrimaNota::showFundLabel() {
    const std::optional<Currency> fund = cashFund();
    // With no fund set the label keeps the text it has, at first the one given in build.
    if (fund)
        LblTotaleFondoCassa->setText(Traduci(QStringLiteral("Totale Fondo Cassa")) + QStringLiteral(": ") + amountText(*fund, false) +
                                     QLatin1Char(' ') + siteCurrencySign());
}

// Adds up the listed cells instead of asking the table, so the totals fit the rows on display,
// filtered or not. Deposits of 12,00 and 8,50 with a withdrawal of 5,00 give 20,50, 5,00 and a
// total of 15,50.
void frmPrimaNota::CalcolaTotali() {
    const QString proc = QStringLiteral("CalcolaTotali");
    runStep(name(), proc, [&] { showFundLabel(); });
    Currency in, out;
    runStep(name(), proc, [&] {
        ListModel& m = ListaPrimaNota->model();
        for (int i = 1; i <= m.count(); ++i) {
            in += cellAmount(m.item(i), 5);
            out += cellAmount(m.item(i), 6);
        }
        // cellAmount may have written "0" into cells that held no number, such as the empty cell
        // of a null amount, so the view is told to update.
        m.changed();
    });
    txtEntrate->setText(amountText(in, false));
    txtUscite->setText(amountText(out, false));
    TxtTotale->setText(amountText(in - out, false));
}

void frmPrimaNota::CmdFondoCassa_Click() {
    runStep(name(), QStringLiteral("CmdFondoCassa_Click"), [&] {
        if (Form* f = formByName(kCashFloat)) {
            // The operator's name is handed over before Show, because a modal Show returns only
            // after the window is closed.
            f->Tag = station().NomeOperatore;
            f->Show(vbModal);
        }
    });
    // Read again once that window is closed, so that a fund changed there appears on the label.
    runStep(name(), QStringLiteral("CmdFondoCassa_Click"), [&] { showFundLabel(); });
}

bool frmPrimaNota::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LblTotaleFondoCassa && event->type() == QEvent::MouseButtonRelease) {
        LblTotaleFondoCassa_Click();
        // True ends the event here. Everything else goes on to Form, whose own filtering must keep
        // working.
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmPrimaNota::LblTotaleFondoCassa_Click() {
    // The answer "7" stops here; any other result goes on to the prompt.
    if (NewMsgBox(QStringLiteral("Vuoi cambiare fondo cassa?"), 4, QStringLiteral("Fondo Cassa")) == QLatin1String("7")) return;
    const QString typed =
        InserisciStringa(Traduci(QStringLiteral("Inserire importo Fondo Cassa")), QString(), QString(), QStringLiteral("Falso"), false);
    // A cancelled prompt or a text that is no amount leaves the fund as it is.
    if (typed.trimmed().isEmpty()) return;
    if (!isRegionalNumber(typed)) {
        NewMsgBox(QStringLiteral("Importo non valido"), 0);
        return;
    }
    runStep(name(), QStringLiteral("LblTotaleFondoCassa_Click"), [&] { setCashFund(amountFromText(typed)); });
    // The label is read back from the database instead of being built from the typed text, so it
    // shows what is stored even when the write did not succeed.
    runStep(name(), QStringLiteral("LblTotaleFondoCassa_Click"), [&] { showFundLabel(); });
}

void frmPrimaNota::CmdStampa_Click() {
    if (ListaPrimaNota->model().count() == 0) {
        NewMsgBox(QStringLiteral("Nessuna Voce Selezionata.    Stampa interrotta"), 0);
        return;
    }
    PrintJob job;
    // head and foot are references into job, so their texts must be set before job is moved into
    // the preview call below and not touched afterwards.
    RigaStampa& head = job.array[0];
    head.Testo[5] = Traduci(QStringLiteral("Stampa del")) + QLatin1Char(' ') + regionalShortDate(platform::clock().now().date());
    head.Testo[6] = Traduci(QStringLiteral("STAMPA PRIMA NOTA"));
    head.Testo[7] = QStringLiteral("*");
    RigaStampa& foot = job.array[3];
    // Takes the total as displayed, so the printed figure matches the rows of the list being
    // printed.
    foot.Testo[1] = parolaChiave(QStringLiteral("Totale")) + QStringLiteral(": ") + TxtTotale->text();
    foot.Allineamento[1] = 1;
    foot.Testo[2] = QStringLiteral("*");
    runStep(name(), QStringLiteral("CmdStampa_Click"), [&] {
        qint16 kind = 0;
        QString list = QStringLiteral("StListaPrimaNota");
        CaricaAnteprimaStampa(ListaPrimaNota->model(), 12, kind, list, PreviewCaller{name()}, QString(), QString(), std::move(job));
    });
}
