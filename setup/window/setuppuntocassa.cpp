/*
 * Builds and runs a modal settings dialog of ten pages, picked through two rows of checkable keys.
 * The constructor creates the controls and connects them. Form_Load then fills them from the
 * stored and live settings, so it relies on the names and array positions given during
 * construction. Some handlers store a choice at once, while the others leave it in its control
 * until Apply collects the controls into a FiscalFrame and an ApplyValues. Exit runs Apply first,
 * then ends the administrator's login, unloads the window and, after a fiscal reset, offers to
 * close the program.
 */
#include "setup/window/setuppuntocassa.h"
#include "setup/settings/setuplooks.h"
#include "setup/window/tabbedwindow.h"

#include "cashdesk/takings/archiveclearing.h"
#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/filefolders.h"
#include "core/base/keywords.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/dialogs/manuals.h"
#include "core/base/programexit.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/passworddialog.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/listview.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/orderclosing.h"
#include "core/startup/modulepasswords.h"
#include "cashdesk/base/cashdeskstate.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "core/base/regionalforms.h"
#include "restaurant/orders/ordercounter.h"
#include "setup/settings/documentcounters.h"
#include "setup/settings/fiscaldevicesetup.h"
#include "setup/settings/levelpasswords.h"
#include "setup/settings/operatorlist.h"
#include "setup/settings/setupapply.h"
#include "setup/settings/setupswitches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Serves as object name, as registration key and as the source given to SegnalaErrore. It has to
// stay above the registration below, because namespace-level objects in one source file are
// initialised in the order of their definitions.
const QString kName = QStringLiteral("SetUpPuntoCassa");

// The variable exists for its initialiser: the lambda enters the window's factory during static
// initialisation, before any code asks for the form by name.
const bool registered = [] {
    registerFormFactory(kName, [] { return new SetUpPuntoCassa; });
    return true;
}();

// The name matters as much as the pointer, since later code looks controls up by it. SSTab1Key0 to
// SSTab1Key9, for example, are found with findChild by the tab handler and by Form_Load, so
// renaming one here breaks those lookups.
template <class T>
T* make(QWidget* parent, const QString& name, const QString& caption = QString()) {
    return namedControl<T>(parent, name, caption);
}

// Editable is the default because loading shows stored values with setEditText, which has no
// effect on a box that cannot be edited. A box made with editable = false, such as
// CmbTipoStFiscale, has to be set through its index instead.
QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items, bool editable = true) {
    auto* c = make<QComboBox>(parent, name);
    c->setEditable(editable);
    c->addItems(items);
    c->setMinimumHeight(28);
    return c;
}

QLineEdit* box(QWidget* parent, const QString& name) {
    auto* e = make<QLineEdit>(parent, name);
    e->setMinimumHeight(28);
    return e;
}

QPushButton* key(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = make<QPushButton>(parent, name, caption);
    b->setMinimumHeight(34);
    return b;
}

// A row "caption: control" of a grid.
void row(QGridLayout* g, int r, QWidget* parent, const QString& caption, QWidget* w, int col = 0) {
    // The caption goes in column col and the control in the one after it. Passing col = 2
    // therefore puts a second pair on the same row, in columns 2 and 3.
    g->addWidget(new QLabel(caption, parent), r, col);
    g->addWidget(w, r, col + 1);
}

void notice(const QString& text) { showFlashNotice(text); }

// Trims margins and row spacing for the frames that have to share a page on a low screen.
void compact(QGridLayout* g) {
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(3);
}

}  // namespace

SetUpPuntoCassa::SetUpPuntoCassa() {
    setObjectName(kName);
    setCaption(QStringLiteral("Impostazioni Utente"));
    setWindowFlags(Qt::Dialog);
    // The tabs are chosen with keys in two rows, which fit a finger and the 800x600 screen.
    const TabbedWindow frame = layOutTabbedWindow(this);
    QVBoxLayout* outer = frame.outer;
    QGridLayout* tabKeys = frame.tabKeys;
    SSTab1 = frame.tabs;
    // The position in this list is the tab number used elsewhere: 1 is the password page that
    // SSTab1_Click tests for, 4 the page shown on opening, 7 the one Form_Load disables. The
    // gathering list below is read with the same index, so both need the same number of entries in
    // the same order.
    const char* captions[] = {"Vendita Banco", "Gestione PassWords", "Stampanti", "Sfondi e Colori", "Immagini",
                              "Progressivi e Ordini", "Set-Up Programma", "Font", "Opzioni Ristorante", "Opzioni Hotel"};
    // The frame that gathers a tab's settings, by tab (none: the tab's frames stand alone).
    const char* gathering[] = {"Impostazioni del modulo di vendita al banco", "Gestione Passwords",
                               "Impostazioni Stampanti di Servizio", nullptr, nullptr,
                               "Impostazione dei Progressivi e delle modalità di presa degli ordini",
                               "Impostazioni variabili d'uso del programma", nullptr, "Opzioni Ordalis", nullptr};
    QList<QWidget*> tabs;
    for (const char* c : captions) {
        // The page is appended to tabs at the end of the loop body, so here tabs.size() is still
        // the number of the page being made: 0 on the first pass, 9 on the last.
        const char* title = gathering[tabs.size()];
        QWidget* page = title ? new QGroupBox(QString::fromUtf8(title)) : new QWidget;
        page->setObjectName(QStringLiteral("SSTab1Tab%1").arg(tabs.size()));
        SSTab1->addTab(page, QString::fromUtf8(c));
        const int index = static_cast<int>(tabs.size());
        auto* k = key(this, QStringLiteral("SSTab1Key%1").arg(index), QString::fromUtf8(c));
        k->setCheckable(true);
        // Qt treats auto-exclusive buttons with the same parent as one group, so checking one tab
        // key releases the previous one. The other keys on the window are not checkable and stay
        // out of it.
        k->setAutoExclusive(true);
        // Five keys to a row: index 7 goes to row 1, column 2.
        tabKeys->addWidget(k, index / 5, index % 5);
        // The key only moves the tab widget. Whatever follows from a change of page hangs on
        // currentChanged below, so it also happens when code changes the page, and pressing the
        // key of the current page triggers nothing.
        connect(k, &QPushButton::clicked, this, [this, index] { SSTab1->setCurrentIndex(index); });
        tabs << page;
    }
    buildCashDesk(tabs[0]);
    buildPasswords(tabs[1]);
    buildPrinters(tabs[2]);
    buildExample(tabs[3]);
    (new QVBoxLayout(tabs[4]))->addStretch();
    (new QVBoxLayout(tabs[8]))->addStretch();
    buildCounters(tabs[5]);
    buildProgram(tabs[6]);
    buildProfile(tabs[9]);
    buildOptions(tabs);
    // Connected after the pages are in, because adding the first page to an empty tab widget
    // already changes the current index. The handler checks the matching key with setChecked,
    // which does not send clicked, so key and tab widget cannot call each other in a circle.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* k = findChild<QPushButton*>(QStringLiteral("SSTab1Key%1").arg(index))) k->setChecked(true);
        guard("SSTab1_Click", [this] { SSTab1_Click(); });
    });

    auto* keys = new QHBoxLayout;
    CmdSetUpProgramma = key(this, "CmdSetUpProgramma", "Avanzate");
    CmdApplica = key(this, "CmdApplica", "Applica");
    CmdEsci = key(this, "CmdEsci", "Esci");
    // The three keys are skinned: each keeps its place in the layout while its skin shows there.
    createSkinArrays();
    for (QPushButton* b : {CmdSetUpProgramma, CmdApplica, CmdEsci}) {
        b->setMinimumSize(140, 44);
        QSizePolicy keep = b->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keep);
    }
    ImgHelp = key(this, "ImgHelp", "?");
    ImgKeyVirtual = make<QLabel>(this, "ImgKeyVirtual");
    ImgKeyVirtual->setFixedSize(40, 40);
    // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter.
    ImgKeyVirtual->installEventFilter(this);
    keys->addWidget(CmdSetUpProgramma);
    keys->addWidget(ImgHelp);
    keys->addWidget(ImgKeyVirtual);
    keys->addStretch();
    keys->addWidget(CmdApplica);
    keys->addWidget(CmdEsci);
    outer->addLayout(keys);
    // This handler has no error handling of its own and is wrapped in guard, whereas
    // CmdApplica_Click and CmdEsci_Click catch their exceptions themselves and are connected bare.
    connect(CmdSetUpProgramma, &QPushButton::clicked, this, [this] { guard("CmdSetUpProgramma_Click", [this] { CmdSetUpProgramma_Click(); }); });
    connect(CmdApplica, &QPushButton::clicked, this, [this] { CmdApplica_Click(); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { CmdEsci_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { guard("ImgHelp_Click", [this] { ApriManualeForm(this, 0); }); });
}

// Handles presses on the keyboard picture and on the old-password boxes. Returning true consumes
// the press, so the widget itself does not see it; everything else goes on to Form.
bool SetUpPuntoCassa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgKeyVirtual && event->type() == QEvent::MouseButtonPress) {
        ImgKeyVirtual_Click(*this);
        return true;
    }
    // With the virtual keyboard switched off, the press on a password box falls through to the
    // base class and the box takes the focus in the usual way.
    if (event->type() == QEvent::MouseButtonPress && interfaceSettings().TastieraVirtualeAttiva)
        for (int e = 0; e < kPasswordLevels; ++e)
            if (watched == TxtVecchiaPw[e]) {
                guard("TxtVecchiaPw_MouseDown", [this, e] {
                    int mode = 9;
                    frmTastiera& kb = form<frmTastiera>();
                    // The keyboard is told its target as text, array name plus element, so the box
                    // with e = 3 is passed as "TxtVecchiaPw(3)". The element number is the
                    // reversed level number explained in buildPasswords.
                    kb.AbilitaDisabilita(mode, this, QStringLiteral("TxtVecchiaPw(%1)").arg(e), false);
                    kb.Show(vbModal);
                });
                return true;
            }
    return Form::eventFilter(watched, event);
}

// Lays out a small imitation of a program screen: a main list on the left and, on the right, a
// framed secondary list with its search titles. Its colours and font come from
// setEsempioProgramma.
void SetUpPuntoCassa::buildExample(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    FrProgramma = make<QGroupBox>(tab, "FrProgramma", "Esempio Colori Programma.  Fac-Simile Schermata");
    auto* g = new QGridLayout(FrProgramma);
    const char* titles[] = {"Lista Secondaria", "Lista Principale", "Descrizione", "Data", "Data"};
    // Titles 0 and 1 belong to the outer frame. Titles 2 to 4 belong to the inner frame, which
    // does not exist yet, so they are made without a parent and adopted a few lines further down,
    // where title i lands in column i - 2.
    for (int i = 0; i < 5; ++i) LblTitolo.place(i, make<QLabel>(i < 2 ? FrProgramma : nullptr, "LblTitolo", QString::fromUtf8(titles[i])));
    ListView1 = new ListView(FrProgramma);
    ListView1->setObjectName("ListView1");
    for (const char* c : {"Codice", "Descrizione", "Data"}) ListView1->model().addColumn(QString::fromUtf8(c));
    FrProgramma2 = make<QGroupBox>(FrProgramma, "FrProgramma2", "Ricerca ");
    auto* g2 = new QGridLayout(FrProgramma2);
    for (int i = 2; i < 5; ++i) {
        LblTitolo[i]->setParent(FrProgramma2);
        g2->addWidget(LblTitolo[i], 0, i - 2);
    }
    ListView2 = new ListView(FrProgramma2);
    ListView2->setObjectName("ListView2");
    for (const char* c : {"Codice", "Descrizione"}) ListView2->model().addColumn(QString::fromUtf8(c));
    g2->addWidget(ListView2, 1, 0, 1, 3);
    // The numbers run against the screen order: title 1 heads the main list on the left, and title
    // 0 heads the secondary frame on the right.
    g->addWidget(LblTitolo[1], 0, 0);
    g->addWidget(ListView1, 1, 0);
    g->addWidget(LblTitolo[0], 0, 1);
    g->addWidget(FrProgramma2, 1, 1);
    // The sample screen's own keys, without captions, share the palette's apply keys: a press
    // hides the key until the window opens again, stores nothing and repaints the sample.
    auto* keys = new QHBoxLayout;
    for (int i = 12; i <= 16; ++i) {
        // Keys 12 to 15 stand in a row under the main list; key 16 goes inside the inner frame,
        // below the secondary list.
        QWidget* parent = i < 16 ? FrProgramma : FrProgramma2;
        CmdApplicaColore.place(i, key(parent, "CmdApplicaColore", QString()));
        if (i < 16) keys->addWidget(CmdApplicaColore[i]);
        else g2->addWidget(CmdApplicaColore[i], 2, 0);
        connect(CmdApplicaColore[i], &QPushButton::clicked, this, [this, i] { CmdApplicaColore_Click(i); });
    }
    g->addLayout(keys, 2, 0);
    l->addWidget(FrProgramma, 1);
}

// Repaints the sample from the live interface settings. The first colour set goes to the outer
// frame and the main list, the second to the inner frame and the secondary list.
void SetUpPuntoCassa::setEsempioProgramma() {
    const InterfaceSettings& ui = interfaceSettings();
    setBackColor(FrProgramma, ui.Sfondo1);
    setForeColor(FrProgramma, ui.ListTitleColor1);
    setBackColor(FrProgramma2, ui.Sfondo2);
    setForeColor(FrProgramma2, ui.ListTitleColor2);
    QFont font(ui.FontLista.Font);
    // Qt rejects a point size of zero or less, so without a positive stored size the font keeps
    // its default one.
    if (ui.FontLista.Grandezza > 0) font.setPointSize(ui.FontLista.Grandezza);
    font.setBold(ui.FontLista.Grassetto);
    font.setItalic(ui.FontLista.Corsivo);
    const std::pair<ListView*, std::pair<WinColor, WinColor>> lists[] = {
        {ListView1, {WinColor(ui.ListBackColor1), WinColor(ui.ListForeColor1)}},
        {ListView2, {WinColor(ui.ListBackColor2), WinColor(ui.ListForeColor2)}}};
    for (const auto& [view, colours] : lists) {
        setBackColor(view, colours.first);
        setForeColor(view, colours.second);
        view->setFont(font);
    }
    for (int i = 0; i < 5; ++i) {
        // The split follows the frame a title stands on, not the list it names: title 0 reads
        // "Lista Secondaria" but lies on the outer frame and so takes the first background.
        setBackColor(LblTitolo[i], i < 2 ? ui.Sfondo1 : ui.Sfondo2);
        setForeColor(LblTitolo[i], i < 2 ? ui.ListTitleColor1 : ui.ListTitleColor2);
    }
}

// Paints the whole window from the live colours. The window is done first, then frames and choices
// in one sweep over all children, then the lists and labels that the sweep does not pick out by
// type.
void SetUpPuntoCassa::colourControls() {
    const InterfaceSettings& ui = interfaceSettings();
    setBackColor(this, ui.Sfondo1);
    setForeColor(this, ui.ListTitleColor1);
    // Check boxes with these object names are left out of the sweep and keep the colours they
    // have. The match is by exact name, so a renamed box silently changes sides.
    const QStringList plain = {"CheckConto", "CheckDecurtazione", "CheckPrezziVisibili", "CheckSeriale", "Check2",
                               "CkFatturaAgenzia", "CkInfoFattura", "CkPrezzoPax", "CkTaskbar", "CkGraficaOld", "Ckstampante"};
    for (QWidget* w : findChildren<QWidget*>()) {
        // The sample must show the colour sets as setEsempioProgramma assigns them, so the sweep
        // skips both of its frames and everything inside them.
        if (w == FrProgramma || w == FrProgramma2 || FrProgramma->isAncestorOf(w)) continue;  // the example screen's own
        if (qobject_cast<QGroupBox*>(w) || qobject_cast<QRadioButton*>(w) ||
            (qobject_cast<QCheckBox*>(w) && !plain.contains(w->objectName()))) {
            setBackColor(w, ui.Sfondo2);
            setForeColor(w, ui.ListTitleColor2);
            greyWhenDisabled(w);  // a choice that cannot be made reads as such
        }
    }
    for (ListView* v : {LstModuliPw, ListaTurni}) {
        setBackColor(v, ui.ListBackColor1);
        setForeColor(v, ui.ListForeColor1);
    }
    // The labels of the tabs on the frames' background, each element of a range on its own.
    const auto onFrames = [&ui](QWidget* l) {
        setBackColor(l, ui.Sfondo2);
        setForeColor(l, ui.ListTitleColor2);
    };
    // Either pointer may be null, since findChild returns null when no such label exists; hence
    // the test before painting.
    for (QLabel* l : {findChild<QLabel*>(QStringLiteral("LblImmagini")), LblMargine})
        if (l) onFrames(l);
    for (int i = 0; i < 24; ++i) loadStep([&] { onFrames(LblFont[i]); });
    for (int i = 0; i < kPaletteSlots; ++i)
        if (QLabel* caption = findChild<QLabel*>(QStringLiteral("LblPic%1").arg(i))) setForeColor(caption, ui.ListTitleColor2);
    // Covers both halves of the array filled by buildCounters: 0 to 3 are the captions, 4 to 7 the
    // year suffixes.
    for (int i = 0; i <= 7; ++i) loadStep([&] { setForeColor(lblProg[i], ui.ListTitleColor2); });
}

void SetUpPuntoCassa::buildCashDesk(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    auto* fr = make<QGroupBox>(tab, "FrImpostazioni", "Controllo Importo Massimo");
    auto* g = new QGridLayout(fr);
    TxtTempoCancellazione = box(fr, "TxtTempoCancellazione");
    TxtLimiteScontrino = box(fr, "TxtLimiteScontrino");
    compact(g);
    row(g, 0, fr, "Attesa cancellazione scontrino (sec.)", TxtTempoCancellazione);
    row(g, 0, fr, "Limite  scontrino", TxtLimiteScontrino, 2);
    OptTastoSconto.place(0, make<QRadioButton>(fr, "OptTastoSconto", "Sconto Percentuale"));
    OptTastoSconto.place(1, make<QRadioButton>(fr, "OptTastoSconto", "Sconto a valore intero"));
    g->addWidget(OptTastoSconto[0], 1, 0, 1, 2);
    g->addWidget(OptTastoSconto[1], 1, 2, 1, 2);
    l->addWidget(fr);
    l->addStretch();
    // textEdited is sent when the user types but not on setText, so filling the boxes in Form_Load
    // does not count as a change.
    for (QWidget* w : {static_cast<QWidget*>(TxtTempoCancellazione), static_cast<QWidget*>(TxtLimiteScontrino)})
        connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this, [this] { markChanged(); });
    // clicked serves the same end for the radio buttons, because setChecked during loading does
    // not send it.
    for (int i = 0; i <= 1; ++i) connect(OptTastoSconto[i], &QRadioButton::clicked, this, [this] { markChanged(); });
}

// Makes three columns: the modules guarded at the chosen level, one page per password level, and
// the list of operators. Selecting a level page refills the module list, and the operator frame
// opens and closes with the administrator's login.
void SetUpPuntoCassa::buildPasswords(QWidget* tab) {
    auto* l = new QHBoxLayout(tab);
    auto* left = make<QGroupBox>(tab, "FrModuli", "Lista dei Moduli per");
    auto* lv = new QVBoxLayout(left);
    LstModuliPw = new ListView(left);
    LstModuliPw->setObjectName("LstModuliPw");
    for (const char* c : {"Nome modulo", "Descrizione", "Cod.Pw", "Attivo"}) LstModuliPw->model().addColumn(QString::fromUtf8(c));
    lv->addWidget(LstModuliPw, 1);
    // Element 6 is the login key. Elements 0 to 5 of the same array are the change keys of the six
    // levels, and CmdCambiaPw_Click tells the two uses apart by the index.
    CmdCambiaPw.place(6, key(left, "CmdCambiaPw", "Log In Amministratore"));
    lv->addWidget(CmdCambiaPw[6]);
    l->addWidget(left, 3);
    connect(LstModuliPw, &QAbstractItemView::doubleClicked, this, [this] { LstModuliPw_DblClick(); });
    connect(CmdCambiaPw[6], &QPushButton::clicked, this, [this] { CmdCambiaPw_Click(6); });

    SSTab2 = make<QTabWidget>(tab, "SSTab2");
    for (int level = 0; level < kPasswordLevels; ++level) {
        // The control arrays run opposite to the pages. Level 0, shown as "Pw 1", uses element 5,
        // and level 5, shown as "Admin", uses element 0. CmdCambiaPw_Click turns the index back
        // with the same subtraction, so both places have to change together.
        const int e = 5 - level;
        // Gives level 0 the name FrDati23, levels 1 to 4 the names FrDati34 to FrDati37, and level
        // 5 the name FrDati24.
        auto* page = make<QGroupBox>(nullptr, QStringLiteral("FrDati%1").arg(level == 5 ? 24 : level == 0 ? 23 : 33 + level));
        auto* g = new QGridLayout(page);
        TxtVecchiaPw.place(e, box(page, "TxtVecchiaPw"));
        TxtNuovaPw.place(e, box(page, "TxtNuovaPw"));
        TxtConfermaPw.place(e, box(page, "TxtConfermaPw"));
        for (QLineEdit* b : {TxtVecchiaPw[e], TxtNuovaPw[e], TxtConfermaPw[e]}) b->setEchoMode(QLineEdit::Password);
        // The filter is put on the old-password box alone, so a press on the new or confirmation
        // box does not open the virtual keyboard through eventFilter.
        TxtVecchiaPw[e]->installEventFilter(this);
        g->addWidget(new QLabel("Vecchia", page), 0, 0);
        g->addWidget(TxtVecchiaPw[e], 1, 0);
        g->addWidget(new QLabel("Nuova", page), 2, 0);
        g->addWidget(TxtNuovaPw[e], 3, 0);
        g->addWidget(new QLabel("Conferma", page), 4, 0);
        g->addWidget(TxtConfermaPw[e], 5, 0);
        CmdCambiaPw.place(e, key(page, "CmdCambiaPw", "&Cambia Password"));
        g->addWidget(CmdCambiaPw[e], 6, 0);
        g->setRowStretch(7, 1);
        SSTab2->addTab(page, level == 5 ? QStringLiteral("Admin") : QStringLiteral("Pw %1").arg(level + 1));
        connect(CmdCambiaPw[e], &QPushButton::clicked, this, [this, e] { CmdCambiaPw_Click(e); });
        // Enter leads through the page in order: from the old password to the new one, then to the
        // confirmation, where it acts like the change key.
        connect(TxtVecchiaPw[e], &QLineEdit::returnPressed, this, [this, e] { TxtNuovaPw[e]->setFocus(); });
        connect(TxtNuovaPw[e], &QLineEdit::returnPressed, this, [this, e] { TxtConfermaPw[e]->setFocus(); });
        connect(TxtConfermaPw[e], &QLineEdit::returnPressed, this, [this, e] { CmdCambiaPw_Click(e); });
    }
    l->addWidget(SSTab2, 2);
    // Connected once all level pages exist, so adding them does not refill the module list. The
    // first filling comes from Form_Load.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int) { Caricalistap(); });

    FrOperatori = make<QGroupBox>(tab, "FrDati2", "Gestione Lista Operatori");
    auto* g = new QGridLayout(FrOperatori);
    cmbCollaboratore = combo(FrOperatori, "cmbCollaboratore", {});
    CmbPw = combo(FrOperatori, "CmbPw", {});
    TxtPw = box(FrOperatori, "TxtPw");
    TxtPw->setEchoMode(QLineEdit::Password);
    TxtCodice = box(FrOperatori, "TxtCodice");
    // This hidden box carries the code of the operator being edited from the list to
    // Conferma_Click. It holds "0" after loading and after a deletion, and the code of the row
    // last clicked otherwise.
    TxtCodice->hide();
    g->addWidget(new QLabel("Responsabile:", FrOperatori), 0, 0, 1, 2);
    g->addWidget(cmbCollaboratore, 1, 0, 1, 2);
    g->addWidget(new QLabel("Password:", FrOperatori), 2, 0);
    g->addWidget(CmbPw, 2, 1);
    g->addWidget(new QLabel("Password operatore:", FrOperatori), 3, 0);
    g->addWidget(TxtPw, 3, 1);
    auto* listCaption = new QLabel("Operatori abilitati", FrOperatori);
    listCaption->setObjectName("LblListaTurni");
    g->addWidget(listCaption, 4, 0, 1, 2);
    ListaTurni = new ListView(FrOperatori);
    ListaTurni->setObjectName("ListaTurni");
    for (const char* c : {"Codice", "Nome", "Password"}) ListaTurni->model().addColumn(QString::fromUtf8(c), 700);
    g->addWidget(ListaTurni, 5, 0, 1, 2);
    g->setRowStretch(5, 1);
    Conferma = key(FrOperatori, "Conferma", "Salva");
    EliFascia = key(FrOperatori, "EliFascia", "Elimina");
    CmdTabCollaboratori = key(FrOperatori, "CmdTabCollaboratori", "Personale");
    CmdStampaLista = key(FrOperatori, "CmdStampaLista", "Stampa");
    g->addWidget(Conferma, 6, 0);
    g->addWidget(EliFascia, 6, 1);
    g->addWidget(CmdTabCollaboratori, 7, 0);
    g->addWidget(CmdStampaLista, 7, 1);
    l->addWidget(FrOperatori, 3);
    connect(ListaTurni, &QAbstractItemView::clicked, this, [this] { ListaTurni_Click(); });
    connect(Conferma, &QPushButton::clicked, this, [this] { Conferma_Click(); });
    connect(EliFascia, &QPushButton::clicked, this, [this] { EliFascia_Click(); });
    connect(CmdTabCollaboratori, &QPushButton::clicked, this,
            [] { showWindowOrFeatureToCome(QStringLiteral("frmCollaboratori"), QStringLiteral("frmCollaboratori"), vbModal); });
    connect(CmdStampaLista, &QPushButton::clicked, this, [this] {
        guard("CmdStampaLista_Click", [this] {
            QString heading = Traduci(QStringLiteral("Stampa del:")) + ' ' + platform::now().date().toString(QStringLiteral("dd/MM/yyyy"));
            QString title = QStringLiteral("Stampa Lista Turni");
            qint32 customer = 0;
            StampaLista(ListaTurni->model(), heading, title, 3, 0, 0, 0, QString(), customer);
        });
    });
}

void SetUpPuntoCassa::buildPrinters(QWidget* tab) {
    // Two pages chosen by keys: the fiscal device and serial lines, the production-centre tickets
    // and the printer fonts; together they do not fit the 800x600 screen.
    auto* pages = new QVBoxLayout(tab);
    pages->setContentsMargins(0, 0, 0, 0);
    PrinterPages = make<QStackedWidget>(tab, "PrinterPages");
    pages->addWidget(PrinterPages);
    for (int i = 0; i < 2; ++i) PrinterPages->addWidget(new QWidget);
    // Each page has the key of the other.
    const char* pageCaptions[] = {"Registratore di cassa", "Stampa Centri Produzione"};
    QPushButton* pageKey[2];
    for (int i = 0; i < 2; ++i) {
        // The key for page i sits on the other page, 1 - i: pageKey[0] is on page 1 and leads back
        // to page 0.
        pageKey[i] = key(PrinterPages->widget(1 - i), QStringLiteral("CmdPaginaStampanti%1").arg(i), QString::fromUtf8(pageCaptions[i]));
        connect(pageKey[i], &QPushButton::clicked, this, [this, i] { PrinterPages->setCurrentIndex(i); });
    }
    auto* tickets = new QVBoxLayout(PrinterPages->widget(1));
    tickets->addWidget(pageKey[0]);
    tickets->addStretch();
    // From here on tab means the first inner page, so the fiscal frame, both serial frames and the
    // picker are all built there and not on the outer tab page.
    tab = PrinterPages->widget(0);
    auto* l = new QGridLayout(tab);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    auto* fr = make<QGroupBox>(tab, "FrStampanteFiscale", "Registratore di cassa");
    auto* g = new QGridLayout(fr);
    compact(g);
    CmbTipoStFiscale = combo(fr, "CmbTipoStFiscale", {}, false);
    txtProgramma = box(fr, "txtProgramma");
    txtCartellaInterscambio = box(fr, "txtCartellaInterscambio");
    txtIntestazionePrg = box(fr, "txtIntestazionePrg");
    // Element 0 opens the picker for the exchange folder, element 1 for the interface program.
    // They are placed in reverse, with element 1 on the program's row above element 0.
    cmdCartella.place(0, key(fr, "cmdCartella", "..."));
    cmdCartella.place(1, key(fr, "cmdCartella", "..."));
    CmdResFiscale = key(fr, "CmdResFiscale", "Reset");
    row(g, 0, fr, "Tipo stampante Fiscale", CmbTipoStFiscale);
    g->addWidget(CmdResFiscale, 0, 2);
    row(g, 1, fr, "Programma di Interfaccia", txtProgramma);
    g->addWidget(cmdCartella[1], 1, 2);
    row(g, 2, fr, "Cartella di Interscambio", txtCartellaInterscambio);
    g->addWidget(cmdCartella[0], 2, 2);
    row(g, 3, fr, "Intestazione Finestra del Programma", txtIntestazionePrg);
    CkOcx = make<QCheckBox>(fr, "CkOcx", "OCX");
    CkOcx->hide();
    g->addWidget(CkOcx, 4, 0);
    // Stays hidden and has no cell in the grid. It still matters, because it carries the serial
    // flag from Form_Load to CmdApplica_Click and, through toggled, keeps TxtPID disabled while
    // the flag is on.
    CkUsoSeriale = make<QCheckBox>(fr, "CkUsoSeriale", "Utilizzo seriale");
    CkUsoSeriale->hide();
    TxtPID = box(fr, "TxtPID");
    TxtPID->hide();
    connect(CkUsoSeriale, &QCheckBox::toggled, this, [this](bool on) { TxtPID->setEnabled(!on); });
    l->addWidget(fr, 0, 0, 1, 2);

    auto* line = make<QGroupBox>(tab, "FrSeriale0", "Velocità stampante fiscale");
    auto* lg = new QGridLayout(line);
    compact(lg);
    cbPortaComCassa = combo(line, "cbPortaComCassa", {});
    cbVelocitaComCassa = combo(line, "cbVelocitaComCassa", fiscalSpeedList());
    cbBitDatiComCassa = combo(line, "cbBitDatiComCassa", fiscalDataBitsList());
    cbParitaComCassa = combo(line, "cbParitaComCassa", {"even", "odd", "none"});
    cbBitStopComCassa = combo(line, "cbBitStopComCassa", fiscalStopBitsList());
    cbFlussoComCassa = combo(line, "cbFlussoComCassa", fiscalFlowList());
    row(lg, 0, line, "Numero Porta (COM)", cbPortaComCassa);
    row(lg, 0, line, QString::fromUtf8("Velocità (Bit per secondo)"), cbVelocitaComCassa, 2);
    row(lg, 1, line, "Bit di dati", cbBitDatiComCassa);
    row(lg, 1, line, QString::fromUtf8("Parità"), cbParitaComCassa, 2);
    row(lg, 2, line, "Bit di stop", cbBitStopComCassa);
    row(lg, 2, line, "Controllo di flusso", cbFlussoComCassa, 2);
    l->addWidget(line, 1, 0, 1, 2);

    auto* service = make<QGroupBox>(tab, "FrSeriale1", QString::fromUtf8("Velocità stampanti seriali"));
    auto* sg = new QGridLayout(service);
    compact(sg);
    // The object names of this box and of the parity box end in an accented letter although the
    // members do not, so a lookup by name needs the accented spelling.
    CbStVelocita = combo(service, QString::fromUtf8("CbStVelocità"), {"4800", "1200", "9600", "19200", "38400", "57600", "115200"});
    CbStnumBit = combo(service, "CbStnumBit", {"7", "8"});
    CbStParita = combo(service, QString::fromUtf8("CbStParità"), {"even", "odd", "none"});
    CbBitStop = combo(service, "CbBitStop", {"1", "2"});
    CbFlusso = combo(service, "CbFlusso", {"XOn/XOff", "RTS/CTS", "Nessuno"});
    row(sg, 0, service, QString::fromUtf8("Velocità (Bit per secondo)"), CbStVelocita);
    row(sg, 0, service, "Bit di dati", CbStnumBit, 2);
    row(sg, 1, service, QString::fromUtf8("Parità"), CbStParita);
    row(sg, 1, service, "Bit di stop", CbBitStop, 2);
    row(sg, 2, service, "Controllo di flusso", CbFlusso);
    Command1 = key(service, "Command1", "Porte Centri");
    sg->addWidget(Command1, 2, 2);
    // This key was made on the bare page before the frame existed. It now moves into the frame,
    // where it shares the last row with Command1 and needs no row of its own.
    pageKey[1]->setParent(service);
    sg->addWidget(pageKey[1], 2, 3);
    // The print delay and the line feeds have no visible box. These two hold the stored values so
    // that Apply can pass them on.
    TxtRitardoStampa = box(service, "TxtRitardoStampa");
    TxtRitardoStampa->hide();
    TxtNumLineFeed = box(service, "TxtNumLineFeed");
    TxtNumLineFeed->hide();
    l->addWidget(service, 2, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this,
            [] { showWindowOrFeatureToCome(QStringLiteral("frmNewCProduzione"), QStringLiteral("frmNewCProduzione"), vbModal); });

    // The picker is not added to the page's grid. It floats over the other frames, and
    // cmdCartella_Click gives it its position and size before showing it.
    FrSelezione = make<QGroupBox>(tab, "FrSelezione", "Seleziona cartella e/o File");
    auto* pg = new QGridLayout(FrSelezione);
    DirList = make<QListWidget>(FrSelezione, "DirList");
    FileList = make<QListWidget>(FrSelezione, "FileList");
    cmdChiudiFrame = key(FrSelezione, "cmdChiudiFrame", "Chiudi");
    pg->addWidget(DirList, 0, 0);
    pg->addWidget(FileList, 0, 1);
    pg->addWidget(cmdChiudiFrame, 1, 1);
    FileList->hide();
    FrSelezione->hide();
    connect(cmdCartella[0], &QPushButton::clicked, this, [this] { cmdCartella_Click(0); });
    connect(cmdCartella[1], &QPushButton::clicked, this, [this] { cmdCartella_Click(1); });
    connect(cmdChiudiFrame, &QPushButton::clicked, this, [this] { FrSelezione->hide(); });
    connect(CmdResFiscale, &QPushButton::clicked, this, [this] { CmdResFiscale_Click(); });
    // A folder row passes the full path kept in its user data, because its text is only a bare
    // name or "..". A file row passes its text, which FileList_Click joins to the folder being
    // shown.
    connect(DirList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        DirList_Click(it->data(Qt::UserRole).toString());
    });
    connect(FileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { FileList_Click(it->text()); });
}

void SetUpPuntoCassa::buildCounters(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    auto* fr = make<QGroupBox>(tab, "FrProgressivi", "Cambiamento dei Progressivi");
    auto* g = new QGridLayout(fr);
    TxtProgFatture = box(fr, "TxtProgFatture");
    TxtNoteCredito = box(fr, "TxtNoteCredito");
    TxtProgBolle = box(fr, "TxtProgBolle");
    TxtProgRicevuta = box(fr, "TxtProgRicevuta");
    TxtNoteDebito = box(fr, "TxtNoteDebito");
    // Hidden but still in use: Form_Load fills it and CmdConfermaProg_Click sends it back, so
    // confirming the other counters passes the debit-note counter along as loaded.
    TxtNoteDebito->hide();
    const char* captions[] = {"Progressivo DDT:", "Progressivo Fatture:", "Progressivo Note Credito:", "Progressivo Ricevute:"};
    QLineEdit* boxes[] = {TxtProgBolle, TxtProgFatture, TxtNoteCredito, TxtProgRicevuta};
    // Gives the element of the "/aa" label for each row. Row 0, the DDT counter, shows lblProg[0],
    // TxtProgBolle and lblProg[7]; row 1 ends with lblProg[4], row 2 with 6 and row 3 with 5.
    // Form_Load later replaces the text of elements 4 to 7 with the year suffix.
    const int suffix[] = {7, 4, 6, 5};
    for (int i = 0; i < 4; ++i) {
        lblProg.place(i, make<QLabel>(fr, "lblProg", QString::fromUtf8(captions[i])));
        lblProg.place(suffix[i], make<QLabel>(fr, "lblProg", "/aa"));
        g->addWidget(lblProg[i], i, 0);
        g->addWidget(boxes[i], i, 1);
        g->addWidget(lblProg[suffix[i]], i, 2);
    }
    CmdConfermaProg = key(fr, "CmdConfermaProg", "Conferma");
    g->addWidget(CmdConfermaProg, 4, 1);
    l->addWidget(fr);
    auto* receipts = make<QGroupBox>(tab, "FrProgScontrino", "Progressivo Scontrino");
    auto* rg = new QHBoxLayout(receipts);
    txtProgScontrini = box(receipts, "txtProgScontrini");
    // The receipt counter cannot be typed over. From this page it can only be set to zero, by
    // ticking the box beside it and confirming the question that Apply asks.
    txtProgScontrini->setReadOnly(true);
    ckAzzeraProgressivo = make<QCheckBox>(receipts, "ckAzzeraProgressivo", "Azzera Progressivo");
    rg->addWidget(txtProgScontrini);
    rg->addWidget(ckAzzeraProgressivo);
    l->addWidget(receipts);
    auto* orders = make<QGroupBox>(tab, "FrProgOrdini", "Progressivo Ordini");
    auto* og = new QHBoxLayout(orders);
    CkProgOrdini = make<QCheckBox>(orders, "CkProgOrdini", "Azzera Progressivo");
    og->addWidget(CkProgOrdini);
    l->addWidget(orders);
    l->addStretch();
    connect(CmdConfermaProg, &QPushButton::clicked, this, [this] { CmdConfermaProg_Click(); });
    connect(ckAzzeraProgressivo, &QCheckBox::clicked, this, [this] { markChanged(); });
}

void SetUpPuntoCassa::buildProgram(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    auto* fr = make<QGroupBox>(tab, "FrOrdini", "Ordini Clienti/Fornitori");
    auto* v = new QVBoxLayout(fr);
    const char* captions[] = {"Chiudi quando invii la stampa Fornitore", "Chiudi quando effettui il carico della Merce",
                              "Chiudi quando effettui la spedizione al Cliente", "Chiudi Manualmente Storicizzando gli Ordini"};
    for (int i = 0; i < 4; ++i) {
        OpChiudiOrdine.place(i, make<QRadioButton>(fr, "OpChiudiOrdine", QString::fromUtf8(captions[i])));
        OpChiudiOrdine[i]->setMinimumHeight(32);
        v->addWidget(OpChiudiOrdine[i]);
        connect(OpChiudiOrdine[i], &QRadioButton::clicked, this, [this, i] {
            ModalitaChiusuraOrdini() = static_cast<qint16>(i);  // live at once, stored by Apply
            markChanged();
        });
    }
    // The user cannot pick this choice, but Form_Load still checks it when the live mode is 2, so
    // the current setting remains visible.
    OpChiudiOrdine[2]->setEnabled(false);
    l->addWidget(fr);
    l->addStretch();
}

// Creates the controls of the station profile as hidden state holders: Form_Load sets them and
// CmdApplica_Click reads them back.
void SetUpPuntoCassa::buildProfile(QWidget* tab) {
    auto* l = new QVBoxLayout(tab);
    l->addStretch();
    // Held for Apply, never shown.
    OptMaster = make<QRadioButton>(tab, "OptMaster", "Master");
    OptSlave = make<QRadioButton>(tab, "OptSlave", "Slave");
    txtSelected = box(tab, "txtSelected");
    OptGrafica.place(0, make<QRadioButton>(tab, "OptGrafica", "Schermo 1024 x 768"));
    OptGrafica.place(1, make<QRadioButton>(tab, "OptGrafica", "Schermo 800 x 600"));
    optOrdine.place(0, make<QRadioButton>(tab, "optOrdine", "Ordina per Nome"));
    optOrdine.place(1, make<QRadioButton>(tab, "optOrdine", "Ordina per Prezzo"));
    CkGrafica = make<QCheckBox>(tab, "CkGrafica", "Uso Grafica (Pc Veloci)");
    OpzVisProdotti.place(0, make<QRadioButton>(tab, "OpzVisProdotti", "Scegli il genere prodotto e poi da lista delle taglie, colori e misure"));
    OpzVisProdotti.place(1, make<QRadioButton>(tab, "OpzVisProdotti", "Lista completa per taglie, colori e misure"));
    CheckDecurtaSchedaCliente = make<QCheckBox>(tab, "CheckDecurtaSchedaCliente", "Decurtazione Prodotti da Scheda cliente");
    for (QWidget* w : std::initializer_list<QWidget*>{OptMaster, OptSlave, txtSelected, OptGrafica[0], OptGrafica[1],
                                                      optOrdine[0], optOrdine[1], CkGrafica, OpzVisProdotti[0],
                                                      OpzVisProdotti[1], CheckDecurtaSchedaCliente})
        w->hide();
    // The radio pairs are groups of their own (OpzVisProdotti is one by its own parent's others).
    for (QRadioButton* r : {OptGrafica[0], OptGrafica[1], optOrdine[0], optOrdine[1], OpzVisProdotti[0], OpzVisProdotti[1]})
        r->setAutoExclusive(false);
    // With auto-exclusion off, Qt no longer releases the partner, so each pair does it by hand:
    // switching on button i switches off 1 - i. The partner's own signal arrives with on = false
    // and ends the exchange. OptMaster and OptSlave keep Qt's automatic exclusion.
    for (int i = 0; i <= 1; ++i)
        connect(OpzVisProdotti[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) OpzVisProdotti[1 - i]->setChecked(false);
        });
    for (int i = 0; i <= 1; ++i) {
        // These buttons are hidden and are set from code, which sends toggled but not clicked. As
        // a result, the setChecked in Form_Load also runs this handler when it switches a button
        // on, and the screen layout is written to the live state and the setup key at that moment.
        connect(OptGrafica[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            OptGrafica[1 - i]->setChecked(false);
            guard("OptGrafica_Click", [i] {
                station().layout1024 = i == 0;
                writeSetupKey("SchermoGrafica", i == 0 ? QStringLiteral("1024x768") : QStringLiteral("800x600"));
            });
        });
        // Works on the live cash-desk settings straight away: button 0 sets price code "1" and
        // ordering by name, button 1 sets code "2" and ordering by price.
        connect(optOrdine[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on) return;
            optOrdine[1 - i]->setChecked(false);
            cashDeskSettings().QualePrezzo = i == 0 ? QStringLiteral("1") : QStringLiteral("2");
            cashDeskSettings().OrdinaPerNome = i == 0;
            markChanged();
        });
    }
}

// The counterpart is the end of CmdApplica_Click, which disables the key again. Exit and
// ClickPulsante call the apply routine directly, so they do not depend on this state.
void SetUpPuntoCassa::markChanged() { CmdApplica->setEnabled(true); }

// ---- Load ------------------------------------------------------------------------------------

int& SetUpPuntoCassa::loadPhase() {
    // A static local returned by reference, so Form_Load can assign to the call itself. The value
    // is shared by all instances of the window.
    static int phase = 0;
    return phase;
}

// Runs one piece of the loading under a name that contains the current phase. While phase 2 is
// set, for example, the step is called "Form_Load 2", which tells where in the sequence an error
// arose. colourControls uses it too.
void SetUpPuntoCassa::loadStep(const std::function<void()>& f) {
    runStep(QStringLiteral("Funzioni"), QStringLiteral("Form_Load ") + QString::number(loadPhase()), f);
}

// Brings the window to its opening state in a fixed order. The restart flag and the
// administrator's login are cleared first, then texts, lists and boxes are filled, then colours
// and the sample are applied, and the station profile follows in numbered phases.
void SetUpPuntoCassa::Form_Load() {
    const auto step = [this](const std::function<void()>& f) { loadStep(f); };
    restartNeeded_ = false;
    setAdministratorLoggedIn(false);
    step([this] {
        for (int i = 0; i < SSTab1->count(); ++i) {
            SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
            // The result is used without a null test because the constructor makes one key for
            // every tab. The text is copied from the tab after translation so that both read the
            // same.
            findChild<QPushButton*>(QStringLiteral("SSTab1Key%1").arg(i))->setText(SSTab1->tabText(i));
        }
        // The tab and its key are separate widgets, so page 7 has to be disabled on both;
        // otherwise its key could still select it.
        SSTab1->setTabEnabled(7, false);
        findChild<QPushButton*>(QStringLiteral("SSTab1Key7"))->setEnabled(false);
    });
    step([this] {
        CmbPw->clear();
        for (int i = 1; i <= 5; ++i) CmbPw->addItem(QStringLiteral("Password ") + QString::number(i));
        CmbPw->setCurrentText(QStringLiteral("Password 1"));
        TxtCodice->setText(QStringLiteral("0"));
        // The operator frame opens only through a successful administrator login in
        // CmdCambiaPw_Click.
        FrOperatori->setEnabled(false);
    });
    step([this] { Caricalistap(); });
    step([this] { LeggiFileSaldi(3, *this); });
    step([this] { CaricaSfondoForm(*this); });
    step([this] {
        // Forces the layout to be computed now, so that the three keys have their final places
        // before the skins are drawn over them. The numbers 1, 2 and 3 passed below are those that
        // ClickPulsante switches on.
        layout()->activate();
        DisegnaTasto(CmdSetUpProgramma, 1, QStringLiteral("Viola"), 1, this, 0);
        DisegnaTasto(CmdApplica, 2, QStringLiteral("Verde"), 3, this, 0);
        DisegnaTasto(CmdEsci, 3, QStringLiteral("Grigio"), 1, this, 0);
    });
    step([this] {
        cmbCollaboratore->clear();
        cmbCollaboratore->addItems(staffNames());
        // The names are offered, none is chosen: the box stays empty until one is picked or typed.
        cmbCollaboratore->setCurrentIndex(-1);
        cmbCollaboratore->setEditText(QString());
        loadOperatorList(ListaTurni->model());
        // The column widths are read from the section that CmdEsci_Click writes, for the same
        // three columns. A change of the section name has to be made in both places.
        QString section = QStringLiteral("TurniListaTurni");
        LeggiLarghezzaCampiLista(ListaTurni->model(), 3, section, ListaTurni->model());
    });
    step([this] {
        const FiscalFrame f = loadFiscalFrame();
        CmbTipoStFiscale->clear();
        CmbTipoStFiscale->addItems(fiscalModelList());
        // An empty model leaves the box without a choice. So does a stored model missing from the
        // list, because findText then returns -1.
        CmbTipoStFiscale->setCurrentIndex(f.model.isEmpty() ? -1 : CmbTipoStFiscale->findText(f.model));
        CkOcx->setVisible(f.ocxVisible);
        cbPortaComCassa->clear();
        cbPortaComCassa->addItems(fiscalPortList());
        // Clearing the index also empties the edit field, so the stored port has to be written
        // afterwards. A port that is not in the list is still shown this way.
        cbPortaComCassa->setCurrentIndex(-1);
        cbPortaComCassa->setEditText(f.port);
        cbVelocitaComCassa->setEditText(f.speed);
        cbBitDatiComCassa->setEditText(f.dataBits);
        cbParitaComCassa->setEditText(QStringLiteral("none"));
        cbBitStopComCassa->setEditText(f.stopBits);
        cbFlussoComCassa->setEditText(f.flow);
        TxtPID->setText(f.pid);
        CkUsoSeriale->setChecked(f.serial);
        // Set directly as well, because the check box sends toggled only when its state really
        // changes.
        TxtPID->setEnabled(!f.serial);
        txtIntestazionePrg->setText(f.startText);
        txtCartellaInterscambio->setText(f.folder);
        txtProgramma->setText(f.program);
    });
    step([this] {
        TxtRitardoStampa->setText(readSetupKey("RitardoStampa"));
        TxtNumLineFeed->setText(readSetupKey("FeedCentro"));
        const ServiceLine s = loadServiceLine();
        CbStVelocita->setEditText(s.speed);
        CbStnumBit->setEditText(s.dataBits);
        CbStParita->setEditText(s.parity);
        CbBitStop->setEditText(s.stopBits);
        CbFlusso->setEditText(s.flow);
    });
    loadOptions();
    step([] { VerificaUnitaRemovibile(); });
    step([this] {
        const QString suffix = counterYearSuffix();
        for (int i = 4; i <= 7; ++i) lblProg[i]->setText(suffix);
        const DocumentCounters c = loadDocumentCounters();
        TxtProgFatture->setText(c.invoices);
        TxtProgBolle->setText(c.deliveryNotes);
        TxtNoteCredito->setText(c.creditNotes);
        TxtNoteDebito->setText(c.debitNotes);
        TxtProgRicevuta->setText(c.hotelReceipts);
    });
    step([this] {
        // the stored wait becomes the till's; the box shows the till's
        const std::optional<qint32> wait = clearingWaitOf(readSetupKey("Chiusura"));
        // If clearingWaitOf yields no value, 10 goes to the setup key as well as to the live
        // state, so the two agree from then on.
        if (!wait) writeSetupKey("Chiusura", QStringLiteral("10"));
        cashDeskState().AttesaChiusura = wait.value_or(10);
        TxtTempoCancellazione->setText(QString::number(cashDeskState().AttesaChiusura));
    });
    step([this] { colourControls(); });
    step([this] {
        setEsempioProgramma();
        const QString prova = Traduci(QStringLiteral("Prova"));
        const QStringList rows1[] = {{"3", prova, "12/1"}, {"4", "Descr.", "14/1"}, {"5", "Color", "15/1"}};
        for (const QStringList& r : rows1) {
            ListItem& it = ListView1->model().add(r[0]);
            it.setSubItems(1, r[1]);
            it.setSubItems(2, r[2]);
        }
        const QString invoice = parolaChiave(QStringLiteral("Fattura"));
        const QStringList rows2[] = {{"32", prova}, {"33", "Descr."}, {"34", invoice}, {"35", invoice}};
        for (const QStringList& r : rows2) ListView2->model().add(r[0]).setSubItems(1, r[1]);
        // Called once per list after all rows and their sub-items are in place, not after each
        // row.
        ListView1->model().changed();
        ListView2->model().changed();
    });
    // Opens on the pictures page. The change of index also checks key 4, and since the page is not
    // number 1, SSTab1_Click shows no message.
    step([this] { SSTab1->setCurrentIndex(4); });
    // The station profile.
    loadPhase() = 1;
    step([this] {
        OptTastoSconto[cashDeskSettings().SCONTO_PERCENTUALE ? 0 : 1]->setChecked(true);
        const int mode = ModalitaChiusuraOrdini();
        // The range test protects the array access. A mode outside 0 to 3 leaves all four buttons
        // unchecked.
        if (mode >= 0 && mode <= 3) OpChiudiOrdine[mode]->setChecked(true);
        const QString code = cashDeskSettings().QualePrezzo;
        // Codes "1" and "3" both select button 0. When that switches the button on, its toggled
        // handler sets the live code to "1"; any other code than these and "2" leaves the pair as
        // it was.
        if (code == QLatin1String("1") || code == QLatin1String("3")) optOrdine[0]->setChecked(true);
        else if (code == QLatin1String("2")) optOrdine[1]->setChecked(true);
        OptGrafica[station().layout1024 ? 0 : 1]->setChecked(true);
        CkGrafica->setChecked(interfaceSettings().Grafica.toUpper() == QLatin1String("VERO"));
    });
    loadPhase() = 2;
    step([this] { loadSwitch("CheckTaglieColori"); });
    loadPhase() = 3;
    // The stock deduction and the multiple bills and prices have no box here: Apply passes their
    // live values on.
    loadPhase() = 5;
    step([this] { loadProductColouring(); });
    step([this] {
        // Any station type other than exactly "MASTER" is treated as a slave, and only then is the
        // data folder put into the hidden box that Apply reads.
        if (station().TipoPostazioneCassa == QLatin1String("MASTER")) {
            OptMaster->setChecked(true);
        } else {
            OptSlave->setChecked(true);
            txtSelected->setText(liveDataFolder());
        }
    });
    loadPhase() = 6;
    step([this] { txtProgScontrini->setText(receiptCounterText()); });
    step([this] {
        ckBeepReparto->setChecked(beepShown("BeepReparto"));
        ckBeepErrore->setChecked(beepShown("BeepErrore"));
        CmbPortatePagina->clear();
        CmbPortatePagina->addItems({"", "18", "28", "32", "40", "50", "60"});
        CmbPortatePagina->setEditText(QString::number(cashDeskSettings().NumeroProdotti));
        // Missing or unexpected text is treated differently in these two settings. The compact
        // product list is on only for exactly "Vero", while the unloading from the customer card
        // is on for everything but "Falso", an empty value included.
        OpzVisProdotti[cashDeskSettings().CompattaProdotti == QLatin1String("Vero") ? 0 : 1]->setChecked(true);
        CheckDecurtaSchedaCliente->setChecked(readSetupKey("ScaricoSchedaCliente") != QLatin1String("Falso"));
    });
    step([this] { TxtLimiteScontrino->setText(cashDeskSettings().LimiteScontrino); });
    loadPhase() = 7;
    // Apply is available as soon as the window opens, without waiting for an edit. It goes dark
    // after an apply that ran to its end.
    CmdApplica->setEnabled(true);
    // The folder list starts at c:\, the file list at the current folder until a folder is clicked.
    step([this] {
        showPickerFolders(platform::localPath(QStringLiteral("c:\\")));
        showPickerFiles(QDir::currentPath());
    });
}

// ---- Tabs, passwords -------------------------------------------------------------------------

void SetUpPuntoCassa::SSTab1_Click() {
    // Only the password page has something to do on arrival: a modal reminder that the
    // administrator must log in before anything can be changed there.
    if (SSTab1->currentIndex() != 1) return;
    frmInfo& info = form<frmInfo>();
    info.lblMsg->setText(QStringLiteral("Effettuare Log in amministratore per gestire le passwords"));
    info.Show(vbModal);
}

// Rebuilds the module list for the level page now selected and puts the level's name into both
// frame titles. It runs on loading, on each change of level page and after a module's protection
// has been switched.
void SetUpPuntoCassa::Caricalistap() {
    guard("Caricalistap", [this] {
        // The current index is -1 when there is no page; level 0 stands in for it.
        const int level = SSTab2->currentIndex() < 0 ? 0 : SSTab2->currentIndex();
        const QString name = levelName(level);
        SSTab2->widget(level)->setProperty("title", Traduci(QStringLiteral("Cambio Password")) + ' ' + name);
        if (auto* frame = qobject_cast<QGroupBox*>(SSTab2->widget(level))) frame->setTitle(Traduci("Cambio Password") + ' ' + name);
        if (auto* frame = qobject_cast<QGroupBox*>(LstModuliPw->parentWidget()))
            frame->setTitle(Traduci(QStringLiteral("Lista dei Moduli per")) + ' ' + name);
        ListModel& list = LstModuliPw->model();
        list.clear();
        // The leading :: is needed because the class has a member of the same name, the list view,
        // which would otherwise hide the function that supplies the level's modules.
        const ListModel& main = ::LstModuliPw(level);
        const QString yes = interfaceSettings().ParolaSi.isEmpty() ? Traduci("Si") : interfaceSettings().ParolaSi;
        const QString no = interfaceSettings().ParolaNo.isEmpty() ? Traduci("No") : interfaceSettings().ParolaNo;
        // List items are numbered from 1, so the loop includes count() itself.
        for (int i = 1; i <= main.count(); ++i) {
            const ListItem& src = main.item(i);
            ListItem& row = list.add(src.Text);
            row.setSubItems(1, src.SubItems(1));
            row.setSubItems(2, src.SubItems(2));
            // Only "0" counts as unprotected; every other value is shown with the word for yes.
            row.setSubItems(3, moduleProtection(level, src.Text) != QLatin1String("0") ? yes : no);
        }
        list.changed();
    });
}

void SetUpPuntoCassa::LstModuliPw_DblClick() {
    guard("LstModuliPw_Click", [this] {
        if (!administratorLoggedIn()) {
            notice(QStringLiteral("Non sei abilitato a cambiare le passwords"));
            return;
        }
        // View rows start at 0 and list items at 1, so the third visible row, row 2, is item 3.
        // Row -1 means that nothing is selected.
        const int row = LstModuliPw->currentIndex().row();
        if (row < 0) return;
        const int level = SSTab2->currentIndex();
        // The call flips the protection and returns the new state, "1" being active. The list is
        // then refilled so that its last column shows it.
        const QString value = switchModuleProtection(level, LstModuliPw->model().item(row + 1).Text);
        notice(value == QLatin1String("1") ? QStringLiteral("Password attivata") : QStringLiteral("Password disattivata"));
        Caricalistap();
    });
}

// Serves two purposes by index: 6 logs the administrator in or out, 0 to 5 change the password of
// one level.
void SetUpPuntoCassa::CmdCambiaPw_Click(int index) {
    guard("CmdCambiaPw_Click", [this, index] {
        if (index == 6) {
            QPushButton* b = CmdCambiaPw[6];
            if (b->text() == Traduci(QStringLiteral("Log In Amministratore"))) {
                b->setText(Traduci(QStringLiteral("Log Out Amministratore")));
                frmCodice& dlg = form<frmCodice>();
                dlg.Tag = QStringLiteral("Pw6");
                dlg.Show(vbModal);
                // The dialog returns its outcome through the shared EsitoCodice, which is
                // therefore read directly after Show. Any value but 1 leaves the administrator
                // logged out.
                setAdministratorLoggedIn(EsitoCodice == 1);
                notice(administratorLoggedIn() ? QStringLiteral("Sei abilitato a cambiare le passwords")
                                               : QStringLiteral("Non sei abilitato a cambiare le passwords"));
                FrOperatori->setEnabled(administratorLoggedIn());
            } else {
                b->setText(Traduci(QStringLiteral("Log In Amministratore")));
                setAdministratorLoggedIn(false);
                notice(QStringLiteral("Log out effettuato"));
                FrOperatori->setEnabled(false);
            }
            return;
        }
        // Reverses the numbering used in buildPasswords: index 5 is level 0 and index 0 the
        // administrator's level 5.
        const int level = 5 - index;
        const PasswordChange r = changeLevelPassword(level, TxtVecchiaPw[index]->text(), TxtNuovaPw[index]->text(),
                                                     TxtConfermaPw[index]->text());
        // The three refusals return and leave the typed text in the boxes for another try. Only a
        // completed change gets past the switch, to the confirmation and the clearing of the
        // boxes.
        switch (r) {
        case PasswordChange::NotAllowed: notice(QStringLiteral("Non sei abilitato a cambiare le passwords")); return;
        case PasswordChange::Empty:
            NewMsgBox(QString::fromUtf8("PASSWORD NON è STATA CAMBIATA. RIPROVARE"), 48, QStringLiteral("ATTENZIONE"));
            return;
        case PasswordChange::Wrong: NewMsgBox(QStringLiteral("PASSWORD ERRATA RIPROVARE"), 48, QStringLiteral("ATTENZIONE")); return;
        case PasswordChange::Changed: break;
        }
        NewMsgBox(QString::fromUtf8("La Password è Stata Cambiata."), 64);
        TxtVecchiaPw[index]->clear();
        TxtNuovaPw[index]->clear();
        TxtConfermaPw[index]->clear();
        TxtVecchiaPw[index]->setFocus();
    });
}

// ---- Operators -------------------------------------------------------------------------------

void SetUpPuntoCassa::ListaTurni_Click() {
    guard("ListaTurni_Click", [this] {
        const int row = ListaTurni->currentIndex().row();
        if (row < 0) return;
        const ListItem& item = ListaTurni->model().item(row + 1);
        // From now on Conferma_Click saves under this code. The level box and the password box are
        // not filled from the row and keep what they held.
        TxtCodice->setText(item.Text);
        cmbCollaboratore->setEditText(item.SubItems(1));
    });
}

// Saves the operator under the code held in the hidden TxtCodice. A blank name, spaces included,
// is turned down before anything is collected.
void SetUpPuntoCassa::Conferma_Click() {
    guard("Conferma_Click", [this] {
        if (cmbCollaboratore->currentText().trimmed().isEmpty()) {
            NewMsgBox(QStringLiteral("Manca il nome del Responsabile!"), 0);
            cmbCollaboratore->setFocus();
            return;
        }
        OperatorRow r;
        // Text that is not a number gives 0, the same value the box holds when no row has been
        // taken from the list.
        r.code = TxtCodice->text().toLongLong();
        r.name = cmbCollaboratore->currentText();
        r.level = operatorLevel(CmbPw->currentText());
        r.password = TxtPw->text();
        const qint64 code = saveOperator(r);
        // The password is wiped from the screen whatever the outcome. A returned code of 0 then
        // ends the routine without a notice and without reloading the list.
        TxtPw->clear();
        if (code == 0) return;
        notice(QStringLiteral("Variazione effettuata"));
        mainWindow().Pausa(3000);  // the notice shows, the screen goes on painting
        loadOperatorList(ListaTurni->model());
    });
}

void SetUpPuntoCassa::EliFascia_Click() {
    guard("EliFascia_Click", [this] {
        const int row = ListaTurni->currentIndex().row();
        if (row < 0) return;
        // Held by value and not by reference, so the row's data do not depend on the list while
        // the question is open and the deletion runs.
        const ListItem item = ListaTurni->model().item(row + 1);
        // Only the answer "6" goes on to delete; the reply is compared as text.
        if (NewMsgBox(
                translatePiece(QStringLiteral("Sei sicuro di voler eliminare il turno di")) + item.SubItems(1) + ' ',
                4) != QLatin1String("6"))
            return;
        if (deleteOperator(item.Text.toLongLong())) NewMsgBox(QStringLiteral("Operazione Conclusa"), 6);
        // Resets the code so that the next save does not carry that of the deleted row. This and
        // the reload happen even when deleteOperator reports no success and no message appears.
        TxtCodice->setText(QStringLiteral("0"));
        loadOperatorList(ListaTurni->model());
    });
}

// ---- Fiscal device and picker ----------------------------------------------------------------

void SetUpPuntoCassa::CmdResFiscale_Click() {
    guard("CmdResFiscale_Click", [this] {
        if (NewMsgBox(QStringLiteral("Vuoi Resettare i parametri della stampante fiscale?"), 4,
                      QStringLiteral("Tipo stampante fiscale")) == QLatin1String("7"))
            return;
        // CmdEsci_Click looks at this flag and then offers to close the program, since the reset
        // is one of the changes that need a restart.
        restartNeeded_ = true;
        resetFiscalDevice();
        // Selects the entry made of a single space. The boxes below are emptied for a reason too:
        // Apply, which Exit also runs, stores what they contain and would otherwise write the old
        // folder, program and window title back.
        CmbTipoStFiscale->setCurrentIndex(CmbTipoStFiscale->findText(QStringLiteral(" ")));
        txtCartellaInterscambio->clear();
        txtProgramma->clear();
        txtIntestazionePrg->clear();
    });
}

void SetUpPuntoCassa::cmdCartella_Click(int index) {
    // At its place; on the 800x600 screen no wider than the page leaves it.
    const int room = pixelsToTwips(FrSelezione->parentWidget()->width()) - 1320 - 60;
    setTwipsGeometry(FrSelezione, 1320, 240, room > 0 ? std::min(10695, room) : 10695, 2775);
    FrSelezione->show();
    FrSelezione->raise();
    // The key beside the program box needs a file to choose from, so it brings up the file list as
    // well.
    if (index == 1) FileList->show();
}

// Fills the folder list with the subfolders of the given folder, preceded by ".." where climbing
// is possible.
void SetUpPuntoCassa::showPickerFolders(const QString& localFolder) {
    DirList->clear();
    QDir dir(localFolder);
    static const QRegularExpression driveRoot(QStringLiteral("^[A-Za-z]:\\\\?$"));
    // The test is made on the Windows form of the path. "C:" and "C:\" match and get no ".." row,
    // so the user cannot climb above a drive's root, while "C:\Dati" gets one. cdUp runs only in
    // the second case and adds no row if it fails.
    if (!driveRoot.match(platform::windowsPath(localFolder)).hasMatch() && dir.cdUp()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), DirList);
        up->setData(Qt::UserRole, dir.absolutePath());
    }
    // A fresh object is needed because cdUp has moved dir to the parent folder.
    const QDir here(localFolder);
    for (const QString& d : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* it = new QListWidgetItem(d, DirList);
        it->setData(Qt::UserRole, here.filePath(d));
    }
}

void SetUpPuntoCassa::showPickerFiles(const QString& localFolder) {
    // Remembered so that FileList_Click can build a full path from the bare file name.
    pickerFiles_ = localFolder;
    FileList->clear();
    FileList->addItems(QDir(localFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Stores the clicked folder as exchange folder at once, without waiting for Apply, so each folder
// passed on the way is stored in turn. The path travels as text because refilling the list
// destroys the row that was clicked.
void SetUpPuntoCassa::DirList_Click(const QString& localFolder) {
    guard("DirList_Click", [this, localFolder] {
        txtCartellaInterscambio->setText(storeInterchangeFolder(localFolder));
        showPickerFolders(localFolder);
        showPickerFiles(localFolder);
    });
}

void SetUpPuntoCassa::FileList_Click(const QString& fileName) {
    guard("FileList_Click", [this, fileName] {
        if (fileName.isEmpty()) return;
        FrSelezione->hide();
        // The file clicked, in the folder the file list shows.
        txtProgramma->setText(storeInterfaceProgram(QDir(pickerFiles_).filePath(fileName)));
    });
}

// ---- Counters --------------------------------------------------------------------------------

void SetUpPuntoCassa::CmdConfermaProg_Click() {
    guard("CmdConfermaProg_Click", [this] {
        DocumentCounters c;
        c.invoices = TxtProgFatture->text();
        c.deliveryNotes = TxtProgBolle->text();
        c.creditNotes = TxtNoteCredito->text();
        c.debitNotes = TxtNoteDebito->text();
        c.hotelReceipts = TxtProgRicevuta->text();
        // The check returns the name of the offending control, or nothing when all five texts
        // pass. The name is turned back into a widget to give it the focus before the message
        // appears.
        const QString failing = failingCounter(c);
        if (!failing.isEmpty()) {
            if (QWidget* w = control(failing)) w->setFocus();
            NewMsgBox(QStringLiteral("Progressivo Inserito male!"), 0);
            return;
        }
        if (NewMsgBox(QString::fromUtf8("Sei sicuro di voler cambiare i Progressivi? (nessun controllo verrà effettuato)"), 4,
                      QStringLiteral("Cambio Progressivi")) == QLatin1String("7"))
            return;
        // The counters are written here and nowhere else in this window; Apply does not touch the
        // five boxes.
        storeDocumentCounters(c);
    });
}

// ---- Apply, Exit, Avanzate -------------------------------------------------------------------

void SetUpPuntoCassa::CmdApplica_Click() {
    try {
        FiscalFrame f;
        f.model = CmbTipoStFiscale->currentText();
        f.port = cbPortaComCassa->currentText();
        f.speed = cbVelocitaComCassa->currentText();
        f.dataBits = cbBitDatiComCassa->currentText();
        f.stopBits = cbBitStopComCassa->currentText();
        f.flow = cbFlussoComCassa->currentText();
        f.serial = CkUsoSeriale->isChecked();
        f.pid = TxtPID->text();
        f.program = txtProgramma->text();
        f.folder = txtCartellaInterscambio->text();
        f.startText = txtIntestazionePrg->text();
        // The fiscal settings are stored first and separately, so they are already written if
        // something further down throws.
        saveFiscalFrame(f);
        ApplyValues v;
        v.printDelay = TxtRitardoStampa->text();
        v.lineFeeds = TxtNumLineFeed->text();
        v.speed = CbStVelocita->currentText();
        v.parity = CbStParita->currentText();
        v.dataBits = CbStnumBit->currentText();
        v.stopBits = CbBitStop->currentText();
        v.flow = CbFlusso->currentText();
        v.clearingWait = TxtTempoCancellazione->text();
        // Taken from the live mode, not from the radio buttons, because those write it at the
        // moment of the click.
        v.orderClosing = ModalitaChiusuraOrdini();
        // The value -1 reports that neither ordering is chosen.
        v.ordering = optOrdine[0]->isChecked() ? 0 : optOrdine[1]->isChecked() ? 1 : -1;
        v.master = OptMaster->isChecked();
        v.dataFolder = txtSelected->text();
        v.receiptLimit = TxtLimiteScontrino->text();
        v.percentDiscount = OptTastoSconto[0]->isChecked();
        v.layout1024 = OptGrafica[0]->isChecked();
        v.graphics = CkGrafica->isChecked();
        // Both switches must already be in the map: value() returns a null pointer for an unknown
        // name, and the result is used immediately.
        v.sizesAndColours = switches.value("CheckTaglieColori")->isChecked();
        v.belowMinimum = switches.value("CheckSottoScorta")->isChecked();
        v.beepDepartment = ckBeepReparto->isChecked();
        v.beepError = ckBeepErrore->isChecked();
        v.productsPerPage = CmbPortatePagina->currentText();
        v.compactProducts = OpzVisProdotti[0]->isChecked();
        v.cardUnload = CheckDecurtaSchedaCliente->isChecked();
        // Write errors come back through this callback, which logs each one and tells the user,
        // instead of ending in the catch block below.
        applySetup(v, [](const char*, const AppError& e) {
            SegnalaErrore(kName, QStringLiteral("ScriviImpostazioni"), e.description, QString::number(e.number));
            NewMsgBox(QStringLiteral("Errore di scrittura file inizializzazione"), 0);
        });
        // Read back from v after the call, so the three boxes show the values in the form
        // applySetup leaves them.
        TxtRitardoStampa->setText(v.printDelay);
        TxtNumLineFeed->setText(v.lineFeeds);
        TxtTempoCancellazione->setText(v.clearingWait);
        // A reset needs both the tick and the answer "6". Without the tick the question is not
        // asked at all, and the same holds for the order counter below.
        if (ckAzzeraProgressivo->isChecked() &&
            NewMsgBox(QStringLiteral("E' stato selezionato l'Azzeramento del Progressivo Scontrini - Proseguire?"), 292,
                      QStringLiteral("Zi Ruduv Orare")) == QLatin1String("6")) {
            txtProgScontrini->setText(QStringLiteral("0"));
            AzzeraProgScontrino();
        }
        if (CkProgOrdini->isChecked() &&
            NewMsgBox(QStringLiteral("E' stato selezionato l'Azzeramento del Progressivo Ordini - Proseguire?"), 292,
                      QStringLiteral("Zi Ruduv Orare")) == QLatin1String("6"))
            AzzeraProgressivoOrdini();
        // The last statement of the try block, so an exception skips it and the key stays
        // available for another attempt.
        CmdApplica->setEnabled(false);
    } catch (...) {
        const AppError e = currentError();
        SegnalaErrore(kName, QStringLiteral("CmdApplica_click"), e.description, QString::number(e.number));
    }
}

// Closes the window in steps that each catch their own errors, so a failed save or a failed logout
// does not keep it open. Leaving always goes through Apply first; there is no exit here that
// discards the edits.
void SetUpPuntoCassa::CmdEsci_Click() {
    const auto step = [this](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            SegnalaErrore(kName, QStringLiteral("CmdEsci_Click"), e.description, QString::number(e.number));
        }
    };
    step([this] { CmdApplica_Click(); });
    step([this] {
        QString section = QStringLiteral("TurniListaTurni");
        ScriviLarghezzaCampiLista(ListaTurni->model(), 3, section);
    });
    // Copied before Unload so that nothing has to be read from the window once it has been
    // unloaded. The restart question below captures nothing for the same reason.
    const bool restart = restartNeeded_;
    // The administrator's rights end with the window: whoever opens it next at this till does not
    // find the passwords and module guards open to change. (The opening logs out as well, for a
    // window closed some other way.)
    step([this] { setAdministratorLoggedIn(false); });
    step([this] { Unload(); });
    if (!restart) return;
    step([] {
        if (NewMsgBox(QString::fromUtf8("Per rendere effettive alcune modifiche, è necessario uscire dal programma e rilanciarlo. "
                                        "Vuoi Uscire?"),
                      4, QStringLiteral("Modulo di set programma Diviv Uvida")) == QLatin1String("6"))
            requestExit();  // through the main window's end: databases closed, the station's markers removed
    });
}

void SetUpPuntoCassa::CmdSetUpProgramma_Click() {
    // A refused module password ends the routine before the advanced window is fetched.
    if (!CheckPwModulo(QStringLiteral("FrmSetUp"))) return;
    formByName(QStringLiteral("FrmSetUp"))->Show(vbModal);
}

// Maps a press on a skinned key to the same routine as the plain key beneath it. The index counts
// from 0 and the cases from 1, so index 1 becomes case 2 and applies the settings; an index beyond
// the three keys does nothing after the press effect.
void SetUpPuntoCassa::ClickPulsante(int index) {
    guard("EffettoTasto", [&] { EffettoTasto(index, this, 1); });
    switch (index + 1) {
    case 1: CmdSetUpProgramma_Click(); break;
    case 2: CmdApplica_Click(); break;
    case 3: CmdEsci_Click(); break;
    default: break;
    }
}
