/*
 * Runs the variant window in two modes, settled in Form_Load by the caller's name: the archive,
 * where variants are added, changed, deleted and printed, and the picker, which edits the variants
 * of the selected order row. The two open functions set that name and unload a loaded window
 * before showing it. Archive rows come page by page from pages_, while the picker works on
 * choice_, whose texts go to the shared slots after each accepted change. SSChiudi_Click confirms
 * and reprices the order row; CmdUscita_Click empties the slots and withdraws the confirmation.
 */
#include "restaurant/dishes/variantwindow.h"

#include "core/base/numberformat.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/formbackground.h"
#include "core/forms/touchkey.h"
#include "core/lists/listcolumns.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/dishes/dishwidgets.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

// Style of the prefix key in force; showChoice puts an empty style sheet on the other key, which
// gives it its normal look back.
const QString kPressed = QStringLiteral("background-color: #FF0000");

// The lambda runs once, when the statics of this file are initialised, so the window can be found
// under the name "Varianti". The factory hands out the shared form<Varianti>() instance, the same
// one the open functions show.
const bool registered = [] {
    registerFormFactory(QStringLiteral("Varianti"), [] { return &form<Varianti>(); });
    return true;
}();


}  // namespace

// Creates the widgets and connections once. Nothing here depends on the mode or on the archive's
// contents; both are settled in Form_Load.
Varianti::Varianti() {
    setCaption(QStringLiteral("Gestione Varianti"));
    Listvarianti = new ListView(this);
    Listvarianti->setObjectName(QStringLiteral("Listvarianti"));
    ListModel& m = Listvarianti->model();
    m.addColumn(QStringLiteral("Cod. Variante"), 1440);
    m.addColumn(QStringLiteral("Descrizione"), 3000);
    m.addColumn(QStringLiteral("Prezzo"), 1440, 1);
    CmdInserimento = namedButton(this, QStringLiteral("CmdInserimento"), QStringLiteral("Inserimento"));
    CmdModifica = namedButton(this, QStringLiteral("CmdModifica"), QStringLiteral("Modifica"));
    CmdElimina = namedButton(this, QStringLiteral("CmdElimina"), QStringLiteral("Elimina"));
    StampaMagazzino = namedButton(this, QStringLiteral("StampaMagazzino"), QStringLiteral("Stampa"));
    CmdUscita = namedButton(this, QStringLiteral("CmdUscita"), QStringLiteral("Esci"));
    frNuovaVariante = new QGroupBox(QStringLiteral("Nuova Variante"), this);
    frNuovaVariante->setObjectName(QStringLiteral("frNuovaVariante"));
    txtNewVar = new QLineEdit(frNuovaVariante);
    txtNewVar->setObjectName(QStringLiteral("txtNewVar"));
    // The box cuts at 16 characters, also for text set by the program, so CmdAggiungi_Click never
    // passes on a longer name.
    txtNewVar->setMaxLength(16);
    TxtPrezzo = new QLineEdit(QStringLiteral("0"), frNuovaVariante);
    TxtPrezzo->setObjectName(QStringLiteral("TxtPrezzo"));
    TxtPrezzo->setMaxLength(16);
    CmdAggiungi = namedButton(frNuovaVariante, QStringLiteral("CmdAggiungi"), QStringLiteral("Conferma"));
    cmdNonAggiungi = namedButton(frNuovaVariante, QStringLiteral("cmdNonAggiungi"), QStringLiteral("Annulla"));
    // The entry frame stays hidden until CmdInserimento_Click or CmdModifica_Click shows it.
    frNuovaVariante->hide();
    cmdVariaPrimoG = namedButton(this, QStringLiteral("cmdVariaPrimoG"), QStringLiteral("Inizio"));
    cmdVariaIndietro = namedButton(this, QStringLiteral("cmdVariaIndietro"), QStringLiteral("Pag"));
    cmdVariaAvanti = namedButton(this, QStringLiteral("cmdVariaAvanti"), QStringLiteral("Pag"));
    cmdVariaUltimoG = namedButton(this, QStringLiteral("cmdVariaUltimoG"), QStringLiteral("Fine"));
    FrAggiungiVariante = new QGroupBox(QStringLiteral("Aggiungi Varianti alla portata"), this);
    FrAggiungiVariante->setObjectName(QStringLiteral("FrAggiungiVariante"));
    listscelta = new QListWidget(FrAggiungiVariante);
    listscelta->setObjectName(QStringLiteral("listscelta"));
    scelte = new QLabel(FrAggiungiVariante);
    scelte->setObjectName(QStringLiteral("scelte"));
    cmdSegueA = namedButton(FrAggiungiVariante, QStringLiteral("cmdSegueA"), QStringLiteral("Segue Antipasti"));
    cmdSegueP = namedButton(FrAggiungiVariante, QStringLiteral("cmdSegueP"), QStringLiteral("Segue Primi"));
    cmdPiu = namedButton(FrAggiungiVariante, QStringLiteral("cmdPiu"), QStringLiteral("+"));
    cmdMeno = namedButton(FrAggiungiVariante, QStringLiteral("cmdMeno"), QStringLiteral("-"));
    SSChiudi = namedButton(FrAggiungiVariante, QStringLiteral("SSChiudi"), QStringLiteral("Conferma"));
    ImgHelp = makeHelpIcon(this);

    // Must follow the creation of the widgets, because it places them through the member pointers.
    layOut();

    connect(CmdInserimento, &QPushButton::clicked, this, [this] { CmdInserimento_Click(); });
    connect(CmdModifica, &QPushButton::clicked, this, [this] { CmdModifica_Click(); });
    connect(CmdElimina, &QPushButton::clicked, this, [this] { CmdElimina_Click(); });
    connect(StampaMagazzino, &QPushButton::clicked, this, [this] { StampaMagazzino_Click(); });
    connect(CmdUscita, &QPushButton::clicked, this, [this] { CmdUscita_Click(); });
    connect(CmdAggiungi, &QPushButton::clicked, this, [this] { CmdAggiungi_Click(); });
    connect(cmdNonAggiungi, &QPushButton::clicked, this, [this] { cmdNonAggiungi_Click(); });
    connect(cmdVariaPrimoG, &QPushButton::clicked, this, [this] { cmdVariaPrimoG_Click(); });
    connect(cmdVariaIndietro, &QPushButton::clicked, this, [this] { cmdVariaIndietro_Click(); });
    connect(cmdVariaAvanti, &QPushButton::clicked, this, [this] { cmdVariaAvanti_Click(); });
    connect(cmdVariaUltimoG, &QPushButton::clicked, this, [this] { cmdVariaUltimoG_Click(); });
    connect(Listvarianti, &ListView::ItemClick, this, [this](int) { Listvarianti_Click(); });
    connect(cmdSegueA, &QPushButton::clicked, this, [this] { cmdSegue_Click(true); });
    connect(cmdSegueP, &QPushButton::clicked, this, [this] { cmdSegue_Click(false); });
    connect(cmdPiu, &QPushButton::clicked, this, [this] { cmdPrefisso_Click(QStringLiteral("+")); });
    connect(cmdMeno, &QPushButton::clicked, this, [this] { cmdPrefisso_Click(QStringLiteral("-")); });
    // Qt reports the item; row() turns it into the 0-based index listscelta_Click expects.
    connect(listscelta, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { listscelta_Click(listscelta->row(i)); });
    connect(SSChiudi, &QPushButton::clicked, this, [this] { SSChiudi_Click(); });
    txtNewVar->installEventFilter(this);  // a press opens the on-screen keyboard
    // One apostrophe, typed, pasted or filled in by CmdModifica_Click, empties the whole box.
    // clear() fires this signal again with an empty text, and the first test ends that second
    // call.
    connect(txtNewVar, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.contains(QLatin1Char('\''))) return;
        showFlashNotice(QStringLiteral("Carattere non ammesso"));
        txtNewVar->clear();
    });
}

// The list with its paging keys and the entry frame under it, the commands beside it, the picker
// on the right; one layout for both screens.
void Varianti::layOut() {
    // Positions are in twips, and those of a widget inside a frame count from the frame's corner:
    // the name box at 600 in frNuovaVariante (top 6720) stands at 7320 in the window.
    setClientTwips(this, 11400, 8160);
    auto* title = new QLabel(QStringLiteral("Elenco Varianti"), this);
    title->setObjectName(QStringLiteral("elenco"));
    setTwipsGeometry(title, 120, 120, 6000, 300);
    setTwipsGeometry(ImgHelp, 7260, 60, 360, 360);
    setTwipsGeometry(Listvarianti, 120, 480, 6000, 5400);
    // Four keys 1440 wide in steps of 1520: the last one ends at 120 + 3 * 1520 + 1440 = 6120, the
    // right edge of the list (120 + 6000).
    placeInRow({cmdVariaPrimoG, cmdVariaIndietro, cmdVariaAvanti, cmdVariaUltimoG}, 120, 6000, 1440, 600, 1520);
    // The two "Pag" keys tell their way by an arrow.
    cmdVariaIndietro->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdVariaAvanti->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    int top = 480;
    // The tops come out as 480, 1200, 1920 and 2640; keys 600 high leave a gap of 120 between
    // them.
    for (QPushButton* b : {CmdInserimento, CmdModifica, CmdElimina, StampaMagazzino}) {
        setTwipsGeometry(b, 6240, top, 1400, 600);
        top += 720;
    }
    setTwipsGeometry(CmdUscita, 6240, 5280, 1400, 600);

    setTwipsGeometry(frNuovaVariante, 120, 6720, 7520, 1320);
    // Puts a caption over its entry box: the label covers 300 to 600 and the box starts at 600.
    const auto titled = [this](const char* caption, QWidget* box, int left, int width) {
        auto* l = new QLabel(QString::fromUtf8(caption), frNuovaVariante);
        l->setObjectName(QStringLiteral("LblNuovaVariante"));
        setTwipsGeometry(l, left, 300, width, 300);
        setTwipsGeometry(box, left, 600, width, 420);
    };
    titled("Descrizione", txtNewVar, 120, 2400);
    titled("Prezzo", TxtPrezzo, 2640, 1200);
    setTwipsGeometry(CmdAggiungi, 3960, 360, 1680, 720);
    setTwipsGeometry(cmdNonAggiungi, 5760, 360, 1680, 720);

    setTwipsGeometry(FrAggiungiVariante, 7800, 120, 3480, 7920);
    setTwipsGeometry(scelte, 120, 300, 3240, 360);
    setTwipsGeometry(listscelta, 120, 720, 3240, 3720);
    setTwipsGeometry(cmdSegueA, 120, 4560, 1560, 840);
    setTwipsGeometry(cmdSegueP, 1800, 4560, 1560, 840);
    setTwipsGeometry(cmdPiu, 120, 5520, 1560, 720);
    setTwipsGeometry(cmdMeno, 1800, 5520, 1560, 720);
    setTwipsGeometry(SSChiudi, 120, 6960, 3240, 840);
    for (QPushButton* b : {cmdSegueA, cmdSegueP, CmdAggiungi, cmdNonAggiungi}) makeTouchKey(b);
    centerWindow(this);
}

// Gives the selected row of the order window's list, or null when the hook is unset, no order
// window exists or no row is selected (rows count from 1). The pointer leads into that list, so
// use it at once and don't keep it across changes of the rows.
ListItem* Varianti::orderRow() const {
    OrderWindowRole* w = orderNeighbours().orderWindow ? orderNeighbours().orderWindow() : nullptr;
    if (!w) return nullptr;
    const int i = w->LstPortate().selectedIndex();
    return i > 0 ? &w->LstPortate().item(i) : nullptr;
}

// Mode and choice are set first because the later steps read them. Each step has its own guard, so
// a failure in the skins or the background still leaves the list loaded.
void Varianti::Form_Load() {
    const QString proc = QStringLiteral("Form_Load");
    // Any caller other than the main window means picker mode. Case doesn't matter: the
    // "frmPrincipale" set by ApriGestioneVarianti compares equal and gives false.
    picker_ = FormChiamanteVarianti.compare(QLatin1String("frmprincipale"), Qt::CaseInsensitive) != 0;
    choice_ = {};
    txtNewVar->clear();
    guard(proc, [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard(proc, [&] {
        DisegnaTasto(CmdInserimento, 1, QStringLiteral("blu"), 1, this, 0);
        DisegnaTasto(CmdUscita, 5, QStringLiteral("grigio"), 1, this, 0);
        // State 2 draws a key as unusable and 1 as usable; it has to agree with the setEnabled
        // calls below, or a key would look different from how it behaves.
        const int state = picker_ ? 2 : 1;
        DisegnaTasto(CmdModifica, 2, QStringLiteral("blu"), state, this, 0);
        DisegnaTasto(CmdElimina, 3, QStringLiteral("blu"), state, this, 0);
        DisegnaTasto(StampaMagazzino, 4, QStringLiteral("blu"), state, this, 0);
        for (QPushButton* b : {CmdModifica, CmdElimina, StampaMagazzino}) b->setEnabled(!picker_);
        FrAggiungiVariante->setEnabled(picker_);
        if (ListItem* row = picker_ ? orderRow() : nullptr) scelte->setText(row->SubItems(2));
    });
    guard(proc, [&] {
        for (int k = 1; k <= 3; ++k) Listvarianti->model().column(k).Text = Traduci(Listvarianti->model().column(k).Text);
        Listvarianti->model().Font.Size = 13;
        Listvarianti->model().changed();
    });
    guard(proc, [&] { CaricaSfondoForm(*this); });
    CaricaListaVarianti();
    if (picker_)
        guard(proc, [&] {
            // Subitems 5 to 9 of the order row, five texts, are the variants it already has.
            // Without a selected row the choice starts from an empty list.
            QStringList variants;
            if (ListItem* row = orderRow())
                for (int k = 5; k <= 9; ++k) variants << row->SubItems(k);
            choice_.start(variants);
            // Written at once, so the slots match the choice even when the user confirms without
            // touching anything.
            choice_.toSlots();
            showChoice();
        });
}

// The index is 0-based and the cases count from 1, with the numbers given to DisegnaTasto in
// Form_Load: index 1 is case 2, CmdModifica. The picker_ tests are needed because this path
// doesn't pass through the disabled buttons.
void Varianti::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    switch (index + 1) {
    case 1: CmdInserimento_Click(); break;
    case 2: if (!picker_) CmdModifica_Click(); break;
    case 3: if (!picker_) CmdElimina_Click(); break;
    case 4: if (!picker_) StampaMagazzino_Click(); break;
    case 5: CmdUscita_Click(); break;
    default: break;
    }
}

// A press on the name box opens the on-screen keyboard modally. The event is consumed even if that
// fails, so the box itself never handles the press.
bool Varianti::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtNewVar && event->type() == QEvent::MouseButtonPress) {
        guard(QStringLiteral("txtNewVar_MouseDown"), [&] {
            auto& kb = form<frmTastiera>();
            int mode = 2;
            kb.AbilitaDisabilita(mode, this, QStringLiteral("txtNewVar"), false);
            kb.Show(vbModal);
        });
        return true;
    }
    return Form::eventFilter(watched, event);
}

// Replaces the list's rows with the current page of pages_. Callers pass true after a load and
// false when paging.
void Varianti::showPage(bool fixedDecimals) {
    std::vector<ListItem> items;
    for (const QStringList& r : pages_.rows(fixedDecimals)) {
        ListItem it;
        // The code stays in the first column as a plain number: CmdAggiungi_Click and
        // CmdElimina_Click read it back with toInt.
        it.Text = r[0];
        it.setSubItems(1, r[1]);
        it.setSubItems(2, r[2]);
        items.push_back(std::move(it));
    }
    Listvarianti->model().setItems(std::move(items));
}

// Load and display share one guard, so when the load fails the list keeps the rows it had.
void Varianti::CaricaListaVarianti() {
    guard(QStringLiteral("CaricaListaVarianti"), [&] {
        pages_.load();
        showPage(true);
    });
}

// The two steps are guarded apart: the list is read again even when CaricaMagazzinoRAM fails.
void Varianti::reload() {
    guard(QStringLiteral("CaricaMagazzinoRAM"), [] { dishArchiveServices().CaricaMagazzinoRAM(); });
    CaricaListaVarianti();
}

// Redraws the chosen entries and both prefix keys from choice_. Entries are added in the order of
// choice_.chosen, which lets listscelta_Click use the row as an index into it.
void Varianti::showChoice() {
    listscelta->clear();
    listscelta->addItems(choice_.chosen);
    cmdPiu->setStyleSheet(choice_.prefix == QLatin1String("+") ? kPressed : QString());
    cmdMeno->setStyleSheet(choice_.prefix == QLatin1String("-") ? kPressed : QString());
}

void Varianti::cmdVariaPrimoG_Click() {
    pages_.first();
    showPage(false);
}
void Varianti::cmdVariaIndietro_Click() {
    pages_.back();
    showPage(false);
}
void Varianti::cmdVariaAvanti_Click() {
    // When forward() stays on the same page, the rows shown are left as they are.
    const int before = pages_.page;
    pages_.forward();
    if (pages_.page != before) showPage(false);
}
void Varianti::cmdVariaUltimoG_Click() {
    pages_.last();
    showPage(false);
}

// Open to both modes, so a picker user can add a missing variant. newMode_ makes CmdAggiungi_Click
// insert instead of update.
void Varianti::CmdInserimento_Click() {
    txtNewVar->clear();
    TxtPrezzo->setText(QStringLiteral("0"));
    frNuovaVariante->show();
    txtNewVar->setFocus();
    newMode_ = true;
}

// Copies name and price of the selected row into the entry frame. Index 0 means no selection, and
// picker mode is refused here as well as by the disabled key.
void Varianti::CmdModifica_Click() {
    const int i = Listvarianti->model().selectedIndex();
    if (picker_ || i <= 0) return;
    const ListItem& it = Listvarianti->model().item(i);
    txtNewVar->setText(it.SubItems(1));
    TxtPrezzo->setText(it.SubItems(2));
    frNuovaVariante->show();
    newMode_ = false;
}

void Varianti::cmdNonAggiungi_Click() {
    txtNewVar->clear();
    frNuovaVariante->hide();
}

// Confirms the entry frame. With newMode_ set it inserts, and in picker mode also puts the new
// variant into the choice; otherwise it updates the selected row. Success ends with a notice and a
// reload.
void Varianti::CmdAggiungi_Click() {
    const QString proc = QStringLiteral("CmdAggiungi_Click");
    const QString text = txtNewVar->text();
    // A blank name is ignored and the frame stays open for another try.
    if (text.trimmed().isEmpty()) return;
    // Text that is no number in the station's form counts as price 0 and doesn't stop the entry.
    if (!isRegionalNumber(TxtPrezzo->text())) TxtPrezzo->setText(QStringLiteral("0"));
    frNuovaVariante->hide();
    platform::Currency price;
    guard(proc, [&] { price = amountFromText(TxtPrezzo->text()); });
    QString notice;
    if (newMode_) {
        VariantInsert result = VariantInsert::Full;
        if (!guard(proc, [&] { result = insertVariant(text, price); })) return;  // logged; nothing stored
        if (result == VariantInsert::Duplicate) {
            NewMsgBox(QStringLiteral("Variante già presente - Selezionarla dalla lista"), 64, QStringLiteral("Gestione Varianti"));
            return;
        }
        if (result == VariantInsert::Full) {
            NewMsgBox(QStringLiteral("E' Stato raggiunto il limite massimo di Varianti!!!"), 64, QStringLiteral("Gestione Varianti"));
            return;
        }
        // The new variant is chosen straight away, without a search for it in the list. Slots and
        // display follow as for any other choice.
        if (picker_) {
            choice_.addTyped(text);
            choice_.toSlots();
            showChoice();
        }
        notice = QStringLiteral("Variante inserita");
    } else {
        const int i = Listvarianti->model().selectedIndex();
        if (i <= 0) return;
        const qint32 code = Listvarianti->model().item(i).Text.toInt();
        if (!guard(proc, [&] { updateVariant(code, text, price); })) return;
        notice = QStringLiteral("Variante modificata");
    }
    Pausa(2000);
    showFlashNotice(notice);
    reload();
}

// Works in archive mode on a selected row only, and asks first.
void Varianti::CmdElimina_Click() {
    const int i = Listvarianti->model().selectedIndex();
    if (picker_ || i <= 0) return;
    // The box answers with the button's number as text; "6" is Yes, so any other answer keeps the
    // variant.
    if (NewMsgBox(QStringLiteral("Sei sicuro di voler eliminare?"), 4) != QLatin1String("6")) return;
    const qint32 code = Listvarianti->model().item(i).Text.toInt();
    guard(QStringLiteral("CmdElimina_Click"), [&] { deleteVariant(code); });
    Pausa(1000);
    // Runs whether or not the deletion succeeded, so the list shows what the archive holds.
    reload();
}

void Varianti::StampaMagazzino_Click() {
    guard(QStringLiteral("StampaMagazzino_Click"), [&] {
        dishArchiveServices().printList(Listvarianti->model(), QStringLiteral("Stampa Varianti"), QStringLiteral("Stampa"), 3, 0, 0, 0);
    });
}

// Leaves without a choice: slots and flag are reset before anything that can fail, and the column
// widths are saved under a guard so that the window closes in any case.
void Varianti::CmdUscita_Click() {
    VariantiScelte.fill(QString());
    VariantiConfermate = false;
    guard(QStringLiteral("CmdUscita_Click"), [&] {
        QString section = QStringLiteral("Listavarianti");
        ScriviLarghezzaCampiLista(Listvarianti->model(), 3, section);
    });
    Unload();
}

// Chooses the clicked variant in picker mode. In archive mode a click merely selects the row for
// CmdModifica_Click and CmdElimina_Click.
void Varianti::Listvarianti_Click() {
    const int i = Listvarianti->model().selectedIndex();
    if (!picker_ || i <= 0) return;
    // A refused choice (full list, a plain entry of the same variant) changes nothing, the
    // prefix pressed included; a choice taken clears it.
    if (!choice_.addFromArchive(Listvarianti->model().item(i).SubItems(1))) return;
    choice_.toSlots();
    showChoice();
}

// Adds a course call, whose text comes from parolaChiave. When addCourseKey refuses it, slots and
// display stay untouched.
void Varianti::cmdSegue_Click(bool antipasti) {
    if (choice_.addCourseKey(parolaChiave(antipasti ? QStringLiteral("SegueAntipasti") : QStringLiteral("SeguePrimi")))) {
        choice_.toSlots();
        showChoice();
    }
}

// Only the prefix for the next variant changes, not the chosen entries, so the slots need no
// rewrite.
void Varianti::cmdPrefisso_Click(const QString& key) {
    choice_.togglePrefix(key);
    showChoice();
}

void Varianti::listscelta_Click(int index) {
    // An entry "*" stays with its slot: list and slots always hold the same texts.
    if (index < 0 || index >= choice_.chosen.size() || choice_.chosen[index].trimmed() == QLatin1String("*")) return;
    choice_.remove(index);
    choice_.toSlots();
    showChoice();
}

// Confirms the choice: flag and slots are set for the caller, then the price difference goes to
// the order row.
void Varianti::SSChiudi_Click() {
    VariantiConfermate = true;
    choice_.toSlots();
    const platform::Currency d = choice_.difference(name());
    if (picker_)
        guard(QStringLiteral("SSChiudi_Click"), [&] {
            // A row found here also proves that the orderWindow hook is set, so the next call can
            // use it without a test.
            if (ListItem* row = orderRow()) {
                repriceRow(*row, d);
                // The row was changed through a pointer, so the list has to be told to redraw.
                if (OrderWindowRole* w = orderNeighbours().orderWindow()) w->LstPortate().changed();
            }
        });
    Unload();
}

// True means that the window was shown, not that a choice was confirmed; VariantiConfermate tells
// that.
bool ApriVariantiPortata(const QString& callerName) {
    OrderWindowRole* w = orderNeighbours().orderWindow ? orderNeighbours().orderWindow() : nullptr;
    if (!w || w->LstPortate().count() == 0) return false;
    // Set before Show, because Form_Load takes the mode from it.
    FormChiamanteVarianti = callerName;
    if (Form* loaded = formregistry::find(QStringLiteral("Varianti"))) loaded->Unload();
    // Cleared so that texts of an earlier pick can't pass for this one's.
    VariantiScelte.fill(QString());
    form<Varianti>().Show(vbModal);
    return true;
}

// Uses the one caller name that Form_Load takes for archive mode, and needs no order window.
void ApriGestioneVarianti() {
    FormChiamanteVarianti = QStringLiteral("frmPrincipale");
    if (Form* loaded = formregistry::find(QStringLiteral("Varianti"))) loaded->Unload();
    form<Varianti>().Show(vbModal);
}
