/*
 * Builds the settings window, fills it from the station's and the site's ini files, the settings
 * in memory and the database, and writes changes back. The constructor builds the pages and
 * connects the signals first; Form_Load sets the values afterwards, so loading runs the same
 * handlers as a user's touch. Values reach storage by three routes: many switches write as soon as
 * they toggle, the "Applica" keys store their own group, and SalvaImpostazioniSetUp writes a
 * further set on closing. The work is cut into small steps run through runStep, so one failing
 * value does not stop the rest.
 */
#include "setup/window/frmsetup.h"
#include "setup/window/tabbedwindow.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/touchfields.h"
#include "core/dialogs/manuals.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/settings/workfolders.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "setup/settings/advancedsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Defined before the registration below, which uses it during static initialisation; within one
// source the objects are built in order of definition.
const QString kName = QStringLiteral("FrmSetUp");

const bool registered = [] {
    registerFormFactory(kName, [] { return new FrmSetUp; });
    return true;
}();

using settings::File;
// Functions instead of constants: the path is asked for when it is needed, not during static
// initialisation.
QString stationFile() { return settings::filePath(File::StationStFisc); }
QString rootStFisc() { return settings::filePath(File::RootStFisc); }
QString rootSetUp() { return settings::filePath(File::RootSetUp); }

// Switches are stored as the words "Vero" and "Falso". isVero and isFalso ignore case and are both
// false for other text, so the test a caller picks decides what an unknown word means: for "1",
// isVero gives an unticked box while !isFalso gives a ticked one.
QString word(bool on) { return on ? QStringLiteral("Vero") : QStringLiteral("Falso"); }
bool isVero(const QString& v) { return v.toUpper() == QLatin1String("VERO"); }
bool isFalso(const QString& v) { return v.toUpper() == QLatin1String("FALSO"); }

template <class T>
T* make(QWidget* parent, const QString& name, const QString& caption = QString()) {
    auto* w = namedControl<T>(parent, name, caption);
    w->setMinimumHeight(26);
    return w;
}

QLineEdit* box(QWidget* p, const QString& name) { return make<QLineEdit>(p, name); }
// A switch as wide as its caption, so a touch anywhere on it toggles it.
QCheckBox* check(QWidget* p, const QString& name, const QString& caption) {
    auto* c = make<QCheckBox>(p, name, caption);
    c->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return c;
}
QPushButton* key(QWidget* p, const QString& name, const QString& caption) {
    auto* b = make<QPushButton>(p, name, caption);
    b->setMinimumHeight(32);
    return b;
}
// The list cannot be typed into, so its current text is one of its entries, or empty when nothing
// is selected. The saving code relies on that empty text.
QComboBox* numbers(QWidget* p, const QString& name) {
    auto* c = make<QComboBox>(p, name);
    c->setEditable(false);
    return c;
}
// Both ends are included: fill(c, 5, 50) offers 46 numbers. An empty list selects its first entry
// as soon as one is added, so the selection is taken away again at the end; otherwise a value that
// was not stored would look like a chosen 5.
void fill(QComboBox* c, int from, int to) {
    c->clear();
    for (int i = from; i <= to; ++i) c->addItem(QString::number(i));
    c->setCurrentIndex(-1);
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption) {
    auto* g = new QGroupBox(caption, parent);
    if (!name.isEmpty()) g->setObjectName(name);
    return g;
}

QGridLayout* grid(QWidget* w) {
    auto* g = new QGridLayout(w);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(3);
    return g;
}

// A list's stored number: no selection for "?" or empty; a number the list does not offer is
// logged and leaves no selection.
void selectNumber(QComboBox* c, const QString& v) {
    if (v == QLatin1String("?") || v.isEmpty()) {
        c->setCurrentIndex(-1);
        return;
    }
    const int i = c->findText(v);
    c->setCurrentIndex(i);
    // The selection is already gone when this throws, so the step that catches it has only to log.
    // A stored "51" in a list filled from 5 to 50 ends here.
    if (i < 0) throw AppError(380, "Invalid property value: " + c->objectName() + " = " + v);
}

// A key read with "?": the missing state, ticked for "VERO", clear for "FALSO", else unchanged.
void threeWay(QCheckBox* b, const QString& v, bool whenMissing) {
    if (v == QLatin1String("?")) b->setChecked(whenMissing);
    else if (v.toUpper() == QLatin1String("VERO")) b->setChecked(true);
    else if (v.toUpper() == QLatin1String("FALSO")) b->setChecked(false);
}

// Accepts a single character from 0 to 9. An empty text, two characters or a digit of another
// script fails, which lets keyFilter pass it whatever a key press produced.
bool isDigit(const QString& t) { return t.size() == 1 && t[0] >= u'0' && t[0] <= u'9'; }

}  // namespace

// Page numbers that get a key in the window. Form_Load disables the complementary set, 1, 2, 3, 4,
// 5 and 10, from a list of its own, so a page switched on or off here must be changed there too.
bool FrmSetUp::usableTab(int index) { return index == 0 || index == 6 || index == 7 || index == 8 || index == 9 || index == 11; }

// The order matters: the pages create the controls, then wireSwitches and wireFilters connect them
// through the member pointers. Wiring a control before its page is built would use a pointer not
// yet set. No stored value is read here; that waits for Form_Load.
FrmSetUp::FrmSetUp() {
    setObjectName(kName);
    setCaption(QStringLiteral("Impostazioni"));
    setWindowFlags(Qt::Dialog);
    createSkinArrays();
    const TabbedWindow frame = layOutTabbedWindow(this);  // chosen with keys, only the usable tabs
    QVBoxLayout* outer = frame.outer;
    QGridLayout* tabKeys = frame.tabKeys;
    SSTab1 = frame.tabs;
    const char* captions[] = {"Fiscale", "Postazione", "Cambio Password", "Colore / Sfondo", "Caratteri Testo",
                              "Stampanti e Qualità", "Unità Removibile", "Impostazioni Preconto",
                              "Menù Fisso e PortataAutomatica", "Impostazioni 1", "Colori Tavoli e Opzioni",
                              "Ricevuta / Fattura"};
    QList<QWidget*> tabs;
    // The loop index is the page number used throughout the window: in usableTab, in the key names
    // "SSTab1Key0" onwards and in the tabs list handed to the build methods. Adding a page in the
    // middle would shift them all.
    for (int i = 0; i < 12; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("SSTab1Tab%1").arg(i));
        SSTab1->addTab(page, QString::fromUtf8(captions[i]));
        tabs << page;
        // A page without a key still exists, and several of these are built below, because loading
        // and saving use their controls. ckUsoModuloFiscale on page 5 is an example: its state is
        // written when the window closes although its page has no key.
        if (!usableTab(i)) continue;
        auto* k = key(this, QStringLiteral("SSTab1Key%1").arg(i), QString::fromUtf8(captions[i]));
        k->setCheckable(true);
        k->setAutoExclusive(true);
        // The count before adding gives the next free place in rows of three: with 4 items in the
        // grid the new key goes to row 1, column 1.
        const int n = tabKeys->count();
        tabKeys->addWidget(k, n / 3, n % 3);
        connect(k, &QPushButton::clicked, this, [this, i] { SSTab1->setCurrentIndex(i); });
    }
    // Keeps the keys in step when the page is changed by code and not by a key. The keys are
    // exclusive among themselves, so checking one releases the other; a page without a key finds
    // none and changes nothing.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        if (auto* k = findChild<QPushButton*>(QStringLiteral("SSTab1Key%1").arg(i))) k->setChecked(true);
    });
    buildFiscal(tabs[0]);
    buildStation(tabs[1]);
    buildColours(tabs[3]);
    buildPrinters(tabs[5]);
    buildUnit(tabs[6]);
    buildPreBill(tabs[7]);
    buildFixedMenu(tabs[8]);
    buildOptions(tabs[9]);
    buildTableColours(tabs[10]);
    buildReceipts(tabs[11]);

    auto* keys = new QHBoxLayout;
    ImgHelp = key(this, "ImgHelp", "?");
    CmdChiudi = key(this, "CmdChiudi", "Esci");
    CmdChiudi->setMinimumSize(140, 44);
    // The skin lies where the layout puts the key, which keeps its place while the skin shows.
    QSizePolicy keep = CmdChiudi->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    CmdChiudi->setSizePolicy(keep);
    keys->addWidget(ImgHelp);
    keys->addStretch();
    keys->addWidget(CmdChiudi);
    outer->addLayout(keys);
    connect(CmdChiudi, &QPushButton::clicked, this, [this] { CmdChiudi_Click(); });
    connect(ImgHelp, &QPushButton::clicked, this, [this] { guard("ImgHelp_Click", [this] { ApriManualeForm(this, 0); }); });
    // Both calls need the controls of several pages, so they come after the last build method.
    wireSwitches();
    wireFilters();
}

void FrmSetUp::buildFiscal(QWidget* tab) {
    auto* g = grid(tab);
    auto* f1 = frame(tab, "Frame1", "Importi in percentuale");
    auto* g1 = grid(f1);
    txtiva1 = box(f1, "txtiva1");
    TxTRitenuta = box(f1, "TxTRitenuta");
    g1->addWidget(make<QLabel>(f1, "Label1", "IVA :"), 0, 0);
    g1->addWidget(txtiva1, 0, 1);
    g1->addWidget(make<QLabel>(f1, "Label2", "Ritenuta d'Acconto :"), 1, 0);
    g1->addWidget(TxTRitenuta, 1, 1);
    g->addWidget(f1, 0, 0);

    Frame2 = frame(tab, "Frame2", "Seconda aliquota IVA");
    auto* g2 = grid(Frame2);
    Check1 = check(Frame2, "Check1", "Abilita l'utilizzo di due importi IVA");
    txtiva2 = box(Frame2, "txtiva2");
    Label3.place(0, new QLabel(QStringLiteral("IVA :")));
    Label6 = make<QLabel>(Frame2, "Label6", "%");
    g2->addWidget(Check1, 0, 0, 1, 3);
    g2->addWidget(Label3[0], 1, 0);
    g2->addWidget(txtiva2, 1, 1);
    g2->addWidget(Label6, 1, 2);
    g->addWidget(Frame2, 0, 1);

    auto* f3 = frame(tab, "Frame3", "Default di Ricarico");
    auto* g3 = grid(f3);
    TxtEuro = box(f3, "TxtEuro");
    Label11 = make<QLabel>(f3, "Label11", "Cofficiente :");
    g3->addWidget(Label11, 0, 0);
    g3->addWidget(TxtEuro, 0, 1);
    g->addWidget(f3, 1, 0);

    frServizio = frame(tab, "frServizio", "Percentuale per Servizio");
    auto* gs = grid(frServizio);
    txtPercServizio = box(frServizio, "txtPercServizio");
    ckUsoServizio = check(frServizio, "ckUsoServizio", "In Uso");
    gs->addWidget(txtPercServizio, 0, 0);
    gs->addWidget(ckUsoServizio, 0, 1);
    g->addWidget(frServizio, 1, 1);

    frIngresso = frame(tab, "frIngresso", "Ingresso / Consumazione");
    auto* gi = grid(frIngresso);
    txtConsumazione = box(frIngresso, "txtConsumazione");
    ckUsoConsumazione = check(frIngresso, "ckUsoConsumazione", "In Uso");
    gi->addWidget(txtConsumazione, 0, 0);
    gi->addWidget(ckUsoConsumazione, 0, 1);
    g->addWidget(frIngresso, 2, 0);

    frMezzaPorz = frame(tab, "frMezzaPorz", "Mezza Porz");
    auto* gm = grid(frMezzaPorz);
    txtPercMezzaPorzione = box(frMezzaPorz, "txtPercMezzaPorzione");
    gm->addWidget(txtPercMezzaPorzione, 0, 0);
    g->addWidget(frMezzaPorz, 2, 1);

    auto* fp = frame(tab, "FrProgressivi", "Stato Progressivi");
    auto* gp = grid(fp);
    TextFat = box(fp, "TextFat");
    TextRic = box(fp, "TextRic");
    // The two next-number boxes open locked. CmdModifica_Click unlocks them and lockFiscal locks
    // them again.
    TextFat->setEnabled(false);
    TextRic->setEnabled(false);
    cmdAzzeraContabilita = key(fp, "cmdAzzeraContabilita", "Situazione Partenza");
    gp->addWidget(new QLabel(QStringLiteral("Prossima Fattura"), fp), 0, 0);
    gp->addWidget(TextFat, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Prossima Ricevuta"), fp), 1, 0);
    gp->addWidget(TextRic, 1, 1);
    gp->addWidget(cmdAzzeraContabilita, 2, 0, 1, 2);
    g->addWidget(fp, 3, 0);

    auto* keys = new QHBoxLayout;
    CmdModifica = key(tab, "CmdModifica", "Modifica");
    CmdDefault = key(tab, "CmdDefault", "Default");
    cmdConferma = key(tab, "cmdConferma", "Applica");
    keys->addWidget(CmdModifica);
    keys->addWidget(CmdDefault);
    keys->addWidget(cmdConferma);
    g->addLayout(keys, 3, 1);
    g->setRowStretch(4, 1);
    // "Applica" is visible only during a change: CmdModifica_Click shows it and lockFiscal hides
    // it after the values are stored.
    cmdConferma->hide();
    // CmdModifica_Click and CmdDefault_Click have no error handling of their own, so they run
    // inside guard. The two handlers connected below them deal with their errors themselves.
    connect(CmdModifica, &QPushButton::clicked, this, [this] { guard("CmdModifica_Click", [this] { CmdModifica_Click(); }); });
    connect(CmdDefault, &QPushButton::clicked, this, [this] { guard("CmdDefault_Click", [this] { CmdDefault_Click(); }); });
    connect(cmdConferma, &QPushButton::clicked, this, [this] { cmdConferma_Click(); });
    connect(cmdAzzeraContabilita, &QPushButton::clicked, this, [this] { cmdAzzeraContabilita_Click(); });
}

void FrmSetUp::buildStation(QWidget* tab) {
    auto* g = grid(tab);
    auto* roles = frame(tab, "FrPostazione", "Scelta  Postazione");
    auto* gr = grid(roles);
    const char* names[] = {"Amministratore", "Sala", "Amministratore in Remoto"};
    for (int i = 0; i < 3; ++i) {
        auto* o = Option1.place(i, new QRadioButton(QString::fromUtf8(names[i])));
        gr->addWidget(o, i, 0);
        // A change of role emits toggled twice, once for the button released and once for the one
        // chosen; the test on the new state leaves one run of Option1_Click. setChecked emits it
        // as well, so the role set while loading also passes through here.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) guard("Option1_Click", [this, i] { Option1_Click(i); });
        });
    }
    ckUsoRete = check(roles, "ckUsoRete", "In  RETE");
    gr->addWidget(ckUsoRete, 3, 0);
    g->addWidget(roles, 0, 0, 3, 1);
    // Each option in its frame, the frame naming the option and the box saying how it stands;
    // the members' tables frame holds two boxes.
    struct Option {
        const char* frameName;
        const char* title;
        // The address of the member pointer, so that the loop below can store the box it creates
        // into the window's own field.
        QCheckBox** box;
        const char* name;
        const char* caption;
    };
    const Option options[] = {
        {"FrAvvisoComanda", "Scelta di Avviso Comanda", &Check2, "Check2", " Avviso comanda"},
        {"FrStampaAutomatica", "Scelta di stampa automatica", &Check3, "Check3", "Stampa automatica nei luoghi di produzione"},
        {"FrOrdinazioniTavoli", "Ordinazioni e Tavoli", &Check4, "Check4", "Invio portate al tavolo automatico"},
        {"FrRicevutaPalmare", "Stampa Ricevuta da Palmare", &Check5, "Check5", " S/N"},
        {"FrUsoPalmare", "USO del Palmare", &ckTarvo240, "ckTarvo240", " S/N"},
        {"FrChipCard", "Smart / Chip Card", &ckChipCard, "ckChipCard", "Uso lettore Chip Card"},
        {"FrMultiTavolo", "Selezione Multi Tavolo", &ckMultiTavolo, "ckMultiTavolo", " S/N"},
        {"FrTavoloSoci", "Gestione Tavolo-Soci", &ckTavSoci, "ckTavSoci", " S/N"},
        {"FrTavoloSoci", nullptr, &ckSoloCodice, "ckSoloCodice", "Solo Codice"},
    };
    QList<QWidget*> frames;
    QGroupBox* f = nullptr;
    for (const Option& o : options) {
        // A row without a title puts its box into the frame of the row before it, as ckSoloCodice
        // joins ckTavSoci. The first row must therefore have a title, or there would be no frame
        // to add to.
        if (o.title) {
            f = frame(tab, QString::fromLatin1(o.frameName), QString::fromUtf8(o.title));
            // A layout created with the frame as parent installs itself there, which is why the
            // next line can reach it through layout().
            new QHBoxLayout(f);
            f->layout()->setContentsMargins(6, 2, 6, 2);
            frames << f;
        }
        *o.box = check(f, QString::fromLatin1(o.name), QString::fromUtf8(o.caption));
        f->layout()->addWidget(*o.box);
    }
    // Done before wireSwitches connects the box, so this tick does not bring up the "Applica" key
    // of the page.
    Check4->setChecked(true);  // opens ticked
    Tempotavolo = box(tab, "Tempotavolo");
    Tempotavolo->setEnabled(false);
    // Two columns beside the role; the two long captions take the width of both.
    const struct {
        int row, column, span;
    } places[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 2}, {0, 2, 1}, {3, 1, 1}, {3, 2, 1}, {4, 1, 1}, {4, 2, 1}};
    // Frames and places are matched by position: the fourth frame, "FrRicevutaPalmare", takes {0,
    // 2, 1}, that is row 0, column 2, one column wide. Nine options make eight frames, as two
    // boxes share the last one; a further titled option needs a further place, since the loop runs
    // to the number of frames.
    for (int i = 0; i < frames.size(); ++i) g->addWidget(frames[i], places[i].row, places[i].column, 1, places[i].span);
    g->addWidget(Tempotavolo, 5, 1);
    const int r = 6;
    CmdApplicaPostazione = key(tab, "CmdApplicaPostazione", "Applica");
    CmdApplicaPostazione->hide();
    CmdConfigDb = key(tab, "CmdConfigDb", "Configura Database");
    g->addWidget(CmdApplicaPostazione, r, 0);
    g->addWidget(CmdConfigDb, r, 1);
}

void FrmSetUp::buildColours(QWidget* tab) {
    auto* g = grid(tab);
    PicColore = make<QLabel>(tab, "PicColore");
    PicColore->setAutoFillBackground(true);
    ImgImmagine = make<QLabel>(tab, "ImgImmagine");
    ImgImmagine->setScaledContents(true);
    ImgImmagine->setMinimumSize(200, 150);
    g->addWidget(PicColore, 0, 0);
    g->addWidget(ImgImmagine, 0, 1);
    // The caption is the name without its first three letters, so "CmdPicVideo" shows "PicVideo".
    // rowCount() grows with each key added, which stacks the keys from row 1 downwards under the
    // colour and the picture.
    for (const char* n : {"CmdColore", "CmdImmagine", "CmdPicVideo", "CmdApplicaColore", "CmdApplicaImmagine",
                          "CmdApplicaPicVideo"})
        g->addWidget(key(tab, QString::fromLatin1(n), QString::fromLatin1(n).mid(3)), g->rowCount(), 0);
}

void FrmSetUp::buildPrinters(QWidget* tab) {
    auto* g = grid(tab);
    ckUsoModuloFiscale = check(tab, "ckUsoModuloFiscale", "Per Ricevute e Fatture >>> USO MODULO FISCALE");
    cbMaxPortate = numbers(tab, "cbMaxPortate");
    // A blank entry comes first, then 6 to 15, so positions and numbers differ: "6" is at position
    // 1. Code that selects a value must look up its text and not compute a position.
    cbMaxPortate->addItem(QStringLiteral(" "));
    for (int i = 6; i <= 15; ++i) cbMaxPortate->addItem(QString::number(i));
    cbMaxPortate->setCurrentIndex(-1);
    auto* fu = frame(tab, "FrUlterioriImpostazioni", "Ulteriori Impostazioni");
    CkStampaProgressivo = check(fu, "CkStampaProgressivo", "Stampa Progressivo negli scontrini");
    grid(fu)->addWidget(CkStampaProgressivo, 0, 0);
    g->addWidget(ckUsoModuloFiscale, 0, 0);
    g->addWidget(cbMaxPortate, 0, 1);
    g->addWidget(fu, 1, 0, 1, 2);
}

void FrmSetUp::buildUnit(QWidget* tab) {
    auto* g = grid(tab);
    drListaUnita = numbers(tab, "drListaUnita");
    // The entries are lower case, from "a:" to "z:", and findText compares case by default.
    // Form_Load lowers the stored unit for that reason.
    for (char c = 'a'; c <= 'z'; ++c) drListaUnita->addItem(QString(QChar(c)) + QStringLiteral(":"));
    drListaUnita->setEnabled(false);
    cmdCambiaUnita = key(tab, "cmdCambiaUnita", "Cambia Unità");
    cmdConfermaUnita = key(tab, QString::fromUtf8("cmdConfermaUnità"), "Applica");
    // Shown by cmdCambiaUnita_Click when the list is unlocked, hidden again once the unit is
    // stored.
    cmdConfermaUnita->hide();
    g->addWidget(new QLabel(QStringLiteral("Seleziona unità per operazioni di Backup"), tab), 0, 0);
    g->addWidget(drListaUnita, 1, 0);
    g->addWidget(cmdCambiaUnita, 2, 0);
    g->addWidget(cmdConfermaUnita, 3, 0);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
    connect(cmdCambiaUnita, &QPushButton::clicked, this, [this] { cmdCambiaUnita_Click(); });
    connect(cmdConfermaUnita, &QPushButton::clicked, this, [this] { guard("cmdConfermaUnità_Click", [this] { cmdConfermaUnita_Click(); }); });
}

void FrmSetUp::buildPreBill(QWidget* tab) {
    auto* g = grid(tab);
    auto* fh = frame(tab, "FrIntestaPreconto", "Intestazione");
    auto* gh = grid(fh);
    RigoPre1 = box(fh, "RigoPre1");
    RigoPre2 = box(fh, "RigoPre2");
    RigoPre3 = box(fh, "RigoPre3");
    RigoPre4 = box(fh, "RigoPre4");
    int r = 0;
    for (QLineEdit* e : {RigoPre1, RigoPre2, RigoPre3, RigoPre4}) gh->addWidget(e, r++, 0);
    g->addWidget(fh, 0, 0);
    auto* fc = frame(tab, "FrFraseCortesia", "Frase di Cortesia");
    auto* gc = grid(fc);
    static const char* const lineNames[6] = {"Prima Riga", "Seconda Riga", "Terza Riga", "Quarta Riga", "Quinta Riga", "Sesta Riga"};
    for (int i = 0; i < 6; ++i) {
        // The courtesy lines are members of a control array and are told apart by controlIndex.
        // Their event filter is installed here and not in wireFilters, because they are not
        // separate fields of the window.
        auto* e = txtFrasePreconto.place(i, new QLineEdit);
        e->setMinimumHeight(26);
        e->installEventFilter(this);
        gc->addWidget(new QLabel(QString::fromLatin1(lineNames[i]), fc), i, 0);
        gc->addWidget(e, i, 1);
    }
    gc->addWidget(new QLabel(QStringLiteral("* - Max 40 caratteri"), fc), 6, 1);
    gc->setColumnStretch(1, 1);
    g->addWidget(fc, 0, 1);
    // A hidden go-between for the on-screen keyboard. keyboardFor names its target by object name,
    // while the courtesy lines are told apart by index, so the keyboard types into this box and
    // txtFrasePreconto_MouseDown carries the text across.
    txtFraseAppo = box(tab, "txtFraseAppo");
    txtFraseAppo->hide();
    txtFraseAppo->installEventFilter(this);
    cmdApplicaPreconto = key(tab, "cmdApplicaPreconto", "Applica");
    auto* fu = frame(tab, "FrUsoIntestazione", "Uso intestazione");
    auto* gu = grid(fu);
    CkStampaSala = check(fu, "CkStampaSala", "Stampa Sala");
    CkStampaCamerierePre = check(fu, "CkStampaCamerierePre", "Stampa nome cameriere");
    CkScrittaPreconto = check(fu, "CkScrittaPreconto", "Scritta Preconto");
    ckPIVAPreconto = check(fu, "ckPIVAPreconto", "Stampa Partita iva utente");
    CkNascondiPreconto = check(fu, "CkNascondiPreconto", "Tasto Preconto Visibile");
    ckUsoIntestazionePreconto = check(fu, "ckUsoIntestazionePreconto", "Stampa Intestazione");
    ckStampaDoppioPreconto = check(fu, "ckStampaDoppioPreconto", "Stampa doppia");
    CkSemprePreconto = check(fu, "CkSemprePreconto", "Stampa sempre il preconto");
    r = 0;
    // Eight boxes in two columns: the row is r / 2 and the column r % 2, so the fifth, with r = 4,
    // starts the third row.
    for (QCheckBox* c : {CkStampaSala, CkStampaCamerierePre, CkScrittaPreconto, ckPIVAPreconto, CkNascondiPreconto,
                         ckUsoIntestazionePreconto, ckStampaDoppioPreconto, CkSemprePreconto})
        gu->addWidget(c, r / 2, r % 2), ++r;
    g->addWidget(fu, 1, 0, 1, 2);
    auto* fs = frame(tab, "FrSpazi", QString());
    auto* gs = grid(fs);
    cbSpaziIntestazionePreconto = numbers(fs, "cbSpaziIntestazionePreconto");
    cbMaxRighePreconto = numbers(fs, "cbMaxRighePreconto");
    TxtSpaziCentraturaRigo = box(fs, "TxtSpaziCentraturaRigo");
    gs->addWidget(new QLabel(QStringLiteral("Spazi intestazione"), fs), 0, 0);
    gs->addWidget(cbSpaziIntestazionePreconto, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Righe massime"), fs), 0, 2);
    gs->addWidget(cbMaxRighePreconto, 0, 3);
    gs->addWidget(new QLabel(QStringLiteral("Centratura rigo"), fs), 0, 4);
    gs->addWidget(TxtSpaziCentraturaRigo, 0, 5);
    g->addWidget(fs, 2, 0, 1, 2);
    // Stands beside "Applica" with no action of its own.
    CmdElementiAggiuntivi = key(tab, "CmdElementiAggiuntivi", "Elementi Aggiuntivi");
    g->addWidget(CmdElementiAggiuntivi, 3, 0, Qt::AlignLeft);
    g->addWidget(cmdApplicaPreconto, 3, 1);
    g->setRowStretch(4, 1);
    connect(cmdApplicaPreconto, &QPushButton::clicked, this, [this] { cmdApplicaPreconto_Click(); });
    // Stores the text at each change, not on "Applica". The connection exists before Form_Load
    // sets the box, so a missing key is filled in with the default "41" the first time the window
    // loads.
    connect(TxtSpaziCentraturaRigo, &QLineEdit::textChanged, this, [this](const QString& t) {
        ScriviIni(stationFile(), "ST", "SpaziCentraturaSlip", t);
    });
}

void FrmSetUp::buildFixedMenu(QWidget* tab) {
    auto* g = grid(tab);
    auto* fa = frame(tab, "FrPortataAutomatica", "Portata Automatica");
    auto* ga = grid(fa);
    const char* auto1[] = {"Non Attiva", "Attiva", "Attiva anche su TARVO e/o PALMARE"};
    // Radio buttons exclude each other among the children of one parent. This plain widget gives
    // the three options a parent of their own, apart from the frame's other controls.
    auto* group1 = new QWidget(fa);
    auto* l1 = new QVBoxLayout(group1);
    l1->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto* o = optPortataAuto.place(i, new QRadioButton(QString::fromUtf8(auto1[i])));
        l1->addWidget(o);
        // Reacts to a change of choice, whether by touch or by code. A touch that changes the
        // choice also emits clicked, so the handler runs twice; both runs read the same state and
        // store the same values.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) guard("optPortataAuto_Click", [this, i] { optPortataAuto_Click(i); });
        });
        // A click on the element already chosen stores the dish chosen since.
        connect(o, &QRadioButton::clicked, this, [this, i, o] {
            if (o->isChecked()) guard("optPortataAuto_Click", [this, i] { optPortataAuto_Click(i); });
        });
    }
    cbPortataAuto = numbers(fa, "cbPortataAuto");
    ga->addWidget(group1, 0, 0);
    ga->addWidget(cbPortataAuto, 1, 0);
    g->addWidget(fa, 0, 0);
    auto* fr = frame(tab, "FrPortataRichiesta", "Portata a richiesta");
    auto* gr = grid(fr);
    TxtPortataSecondaria = box(fr, "TxtPortataSecondaria");
    CmdInsPortata = key(fr, "CmdInsPortata", "Introduci Portata");
    gr->addWidget(TxtPortataSecondaria, 0, 0);
    gr->addWidget(CmdInsPortata, 0, 1);
    const char* auto2[] = {"Solo in Cassa", "Solo in Sala", "In Entrambi i posti"};
    auto* group2 = new QWidget(fr);
    auto* l2 = new QHBoxLayout(group2);
    l2->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) l2->addWidget(optPortataAuto2.place(i, new QRadioButton(QString::fromUtf8(auto2[i]))));
    gr->addWidget(group2, 1, 0, 1, 2);
    g->addWidget(fr, 1, 0);
    auto* fg = frame(tab, "FrGeneri", "Seleziona i generi per il Menù Fisso ");
    auto* gg = grid(fg);
    lstGeneriMenuFisso = make<QListWidget>(fg, "lstGeneriMenuFisso");
    lblGeneriMenuFisso = make<QLabel>(fg, "lblGeneriMenuFisso");
    lblGeneriMenuFisso->setWordWrap(true);
    ckMantieniPA = check(fg, "ckMantieniPA", "Mantieni Portata Automatica");
    CmdAzzera = key(fg, "CmdAzzera", "Annulla Selezione");
    gg->addWidget(lstGeneriMenuFisso, 0, 0, 1, 2);
    gg->addWidget(lblGeneriMenuFisso, 1, 0, 1, 2);
    gg->addWidget(ckMantieniPA, 2, 0);
    gg->addWidget(CmdAzzera, 2, 1);
    g->addWidget(fg, 0, 1, 3, 1);
    auto* fp = frame(tab, "FrPrezzoMenuFisso", "Imposta Prezzo per il Menù Fisso");
    auto* gp = grid(fp);
    txtPrezzoMenuFisso = box(fp, QString::fromUtf8("txtPrezzoMenùFisso"));
    gp->addWidget(txtPrezzoMenuFisso, 0, 0);
    gp->addWidget(new QLabel(QString::fromUtf8("€"), fp), 0, 1);
    g->addWidget(fp, 2, 0);
    cmdApplicaMenuFisso = key(tab, "cmdApplicaMenuFisso", "Applica");
    cmdApplicaMenuFisso->hide();
    g->addWidget(cmdApplicaMenuFisso, 3, 1);
    connect(cbPortataAuto, &QComboBox::currentIndexChanged, this, [this](int) { showApplyMenu(); });
    // The text is set by code, so the length limit that keyFilter puts on typing does not apply: a
    // dish name longer than 7 characters goes in whole.
    connect(CmdInsPortata, &QPushButton::clicked, this, [this] { TxtPortataSecondaria->setText(cbPortataAuto->currentText()); });
    connect(lstGeneriMenuFisso, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { showApplyMenu(); });
    connect(CmdAzzera, &QPushButton::clicked, this, [this] { CmdAzzera_Click(); });
    connect(cmdApplicaMenuFisso, &QPushButton::clicked, this, [this] { cmdApplicaMenuFisso_Click(); });
}

void FrmSetUp::buildOptions(QWidget* tab) {
    auto* g = grid(tab);
    // A frame names the option; a label beside a box whose caption only says "Vero" or "Falso"
    // tells what the box turns on.
    const auto framed = [&](const QString& title, std::initializer_list<std::pair<const char*, QCheckBox*>> rows, int r,
                            int c) {
        auto* f = frame(tab, QString(), title);
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(6, 2, 6, 2);
        // Either half of a pair may be null: without a label the box stands alone, and without a
        // box only the label is shown. The box was created on the page and moves into the frame
        // here.
        for (const auto& [label, b] : rows) {
            if (label) l->addWidget(new QLabel(QString::fromUtf8(label), f));
            if (b) b->setParent(f), l->addWidget(b);
        }
        g->addWidget(f, r, c);
    };
    // The boxes start unticked, and the caption handler connected by captionSwitch runs only when
    // a box toggles. The starting caption must therefore already be the word for the unticked
    // state.
    ckBeep = check(tab, "ckBeep", "Falso");
    ckComandaCodCam = check(tab, "ckComandaCodCam", "Falso");
    ckDatiCam = check(tab, "ckDatiCam", "Falso");
    ckIscrCapSoc = check(tab, "ckIscrCapSoc", "Falso");
    ckVaiAspettaCucForno = check(tab, "ckVaiAspettaCucForno", "Falso");
    ckOperaClient = check(tab, "ckOperaClient", "Falso");
    ckPulStampPrioVis = check(tab, "ckPulStampPrioVis", "Visibile");
    ckStampaModPagamento = check(tab, "ckStampaModPagamento", "Attiva");
    ckStampaVarRicFat = check(tab, "ckStampaVarRicFat", "Attiva");
    framed("Beep Aggiunta Piatto", {{nullptr, ckBeep}}, 0, 0);
    framed("Comanda con codice Cameriere", {{"Attiva", ckComandaCodCam}}, 0, 1);
    framed("Riepilogo - Dati dei Camerieri", {{"Attiva solo su SLIP", ckDatiCam}}, 1, 0);
    framed("Vai/Aspetta Cucina - Forno", {{"Visibile", ckVaiAspettaCucForno}}, 1, 1);
    framed("Pulsante Stampa Prioritaria", {{nullptr, ckPulStampPrioVis}, {"Operativo da Client", ckOperaClient}}, 2, 0);
    framed("Stampa modalità pagamento", {{nullptr, ckStampaModPagamento}}, 2, 1);
    framed("Ric./Fat. - Stampa Varianti x Piatto", {{nullptr, ckStampaVarRicFat}, {"Solo Ordini Palm", nullptr}}, 3, 0);
    auto* fi = frame(tab, "FrIscrizione", "Iscrizione R.I. - Capitale Sociale");
    auto* gi = grid(fi);
    ckIscrCapSoc->setParent(fi);
    txtCitta = box(fi, "txtCitta");
    txtNIscrizione = box(fi, "txtNIscrizione");
    txtCapitaleSociale = box(fi, "txtCapitaleSociale");
    gi->addWidget(new QLabel(QStringLiteral("Attiva in stampa"), fi), 0, 0);
    gi->addWidget(ckIscrCapSoc, 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Città"), fi), 1, 0);
    gi->addWidget(txtCitta, 1, 1);
    gi->addWidget(new QLabel(QStringLiteral("Num."), fi), 2, 0);
    gi->addWidget(txtNIscrizione, 2, 1);
    gi->addWidget(new QLabel(QStringLiteral("Capitale Sociale"), fi), 3, 0);
    gi->addWidget(txtCapitaleSociale, 3, 1);
    // Takes rows 3 and 4 of the second column, beside the last small frame in row 3; the spare
    // height goes to row 5.
    g->addWidget(fi, 3, 1, 2, 1);
    g->setRowStretch(5, 1);
}

void FrmSetUp::buildTableColours(QWidget* tab) {
    auto* g = grid(tab);
    CkOrdineStampa = check(tab, "CkOrdineStampa", "Stampa comande nell'ordine");
    g->addWidget(CkOrdineStampa, 0, 0);
}

void FrmSetUp::buildReceipts(QWidget* tab) {
    auto* g = grid(tab);
    CkDoublePrintRic = check(tab, "CkDoublePrintRic", "Stampa doppia ricevuta");
    CkDoublePrintFat = check(tab, "CkDoublePrintFat", "Stampa doppia Fattura");
    ckStampaCoperti = check(tab, "ckStampaCoperti", "Stampa Coperti in Ricevute/Fatture/Preconti");
    ckStampaOra = check(tab, "ckStampaOra", "Stampa Ora");
    ckUsoIntestazioneFattura = check(tab, "ckUsoIntestazioneFattura", "Stampa Intestazione fattura");
    ckUsoIntestazioneRicevuta = check(tab, "ckUsoIntestazioneRicevuta", "Stampa Intestazione ricevuta");
    Check6 = check(tab, "Check6", "Stampa modalita pagamento");
    auto* fs = frame(tab, "FrOpzioniStampa", QString());
    auto* gs = grid(fs);
    int r = 0;
    // Seven boxes in two columns. The last one, with r = 6, stands alone in its row and takes the
    // width of both columns for its long caption.
    for (QCheckBox* c : {CkDoublePrintRic, CkDoublePrintFat, ckStampaOra, Check6, ckUsoIntestazioneFattura,
                         ckUsoIntestazioneRicevuta, ckStampaCoperti}) {
        c->setParent(fs);
        gs->addWidget(c, r / 2, r % 2, 1, r == 6 ? 2 : 1);
        ++r;
    }
    g->addWidget(fs, 0, 0, 2, 1);

    FrIntestazioni = frame(tab, "FrIntestazioni", "Intestazione");
    auto* gh = grid(FrIntestazioni);
    for (int i = 0; i < 2; ++i) {
        auto* o = CkIntestazione.place(i, new QRadioButton(i == 0 ? QStringLiteral("Fattura") : QStringLiteral("Ricevuta")));
        o->setParent(FrIntestazioni);
        gh->addWidget(o, 0, i);
        // Choosing a heading reloads the four lines from the file, through CkIntestazione_Click.
        // Form_Load uses the same path: ticking the first option there is what fills the lines.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) guard("CkIntestazione_Click", [this, i] { CkIntestazione_Click(i); });
        });
    }
    TxtRigo1 = box(FrIntestazioni, "TxtRigo1");
    TxtRigo2 = box(FrIntestazioni, "TxtRigo2");
    TxtRigo3 = box(FrIntestazioni, "TxtRigo3");
    TxtRigo4 = box(FrIntestazioni, "TxtRigo4");
    r = 1;
    for (QLineEdit* e : {TxtRigo1, TxtRigo2, TxtRigo3, TxtRigo4}) gh->addWidget(e, r++, 0, 1, 2);
    g->addWidget(FrIntestazioni, 0, 1);
    CmdRegIntestazione = key(tab, "CmdRegIntestazione", "Applica");
    g->addWidget(CmdRegIntestazione, 1, 1);

    auto* ft = frame(tab, "FrFrasi", QString());
    auto* gt = grid(ft);
    txtFrasePerNRic = box(ft, "txtFrasePerNRic");
    TextMancia = box(ft, "TextMancia");
    TxtDicituraMenuFisso = box(ft, "TxtDicituraMenuFisso");
    gt->addWidget(new QLabel(QStringLiteral("Frase ricevuta / fattura"), ft), 0, 0);
    gt->addWidget(txtFrasePerNRic, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Frase mancia"), ft), 1, 0);
    gt->addWidget(TextMancia, 1, 1);
    gt->addWidget(new QLabel(QString::fromUtf8("Dicitura Menù Fisso"), ft), 2, 0);
    gt->addWidget(TxtDicituraMenuFisso, 2, 1);
    g->addWidget(ft, 2, 0, 1, 2);
    txtFrasePerNRic->installEventFilter(this);
    TextMancia->installEventFilter(this);

    auto* fm = frame(tab, "FrModulo", QString());
    auto* gm = grid(fm);
    for (int i = 0; i < 2; ++i) {
        auto* o = optTipoModulo.place(i, new QRadioButton(i == 0 ? QStringLiteral("Dati Clienti in Alto")
                                                                 : QStringLiteral("Dati Clienti in Basso")));
        o->setParent(fm);
        gm->addWidget(o, 0, i);
        // The new state is not tested: both buttons lead to the same reading of option 0, so
        // whichever signal comes last leaves the same result. The frames and lists used here are
        // created further down; that works because the handler reads the members when it runs and
        // nothing ticks an option before the page is complete.
        connect(o, &QRadioButton::toggled, this, [this](bool) {
            guard("optTipoModulo_Click", [this] {
                const bool a = optTipoModulo[0]->isChecked();
                for (QWidget* w : std::initializer_list<QWidget*>{frTipoA, cbIntestaA, cbIntestaDatiCA, cbDatiClientiA,
                                                                   cbDatiCCorpoA, cbCorpoA})
                    w->setEnabled(a);
                for (QWidget* w : std::initializer_list<QWidget*>{frTipoB, cbIntestaB, cbIntestaDatiCB, cbDatiClientiB, cbCorpoB})
                    w->setEnabled(!a);
            });
        });
    }
    frTipoA = frame(fm, "frTipoA", "Tipo A");
    frTipoB = frame(fm, "frTipoB", "Tipo B");
    auto* ga = grid(frTipoA);
    auto* gb = grid(frTipoB);
    cbIntestaA = numbers(frTipoA, "cbIntestaA");
    cbIntestaDatiCA = numbers(frTipoA, "cbIntestaDatiCA");
    cbDatiClientiA = numbers(frTipoA, "cbDatiClientiA");
    cbDatiCCorpoA = numbers(frTipoA, "cbDatiCCorpoA");
    cbCorpoA = numbers(frTipoA, "cbCorpoA");
    cbIntestaB = numbers(frTipoB, "cbIntestaB");
    cbIntestaDatiCB = numbers(frTipoB, "cbIntestaDatiCB");
    cbDatiClientiB = numbers(frTipoB, "cbDatiClientiB");
    cbCorpoB = numbers(frTipoB, "cbCorpoB");
    const char* la[] = {"Intestaz.", "Int. Cliente", "Dati Cliente", "Cliente/Corpo", "Corpo"};
    int k = 0;
    // Label and list form pairs, two pairs to a row: k = 3 puts the label at row 1, column 2 and
    // its list at column 3.
    for (QComboBox* c : {cbIntestaA, cbIntestaDatiCA, cbDatiClientiA, cbDatiCCorpoA, cbCorpoA}) {
        ga->addWidget(new QLabel(QString::fromUtf8(la[k]), frTipoA), k / 2, (k % 2) * 2);
        ga->addWidget(c, k / 2, (k % 2) * 2 + 1);
        ++k;
    }
    k = 0;
    for (QComboBox* c : {cbIntestaB, cbIntestaDatiCB, cbDatiClientiB, cbCorpoB}) {
        // Type B has no "Cliente/Corpo" list, so its fourth list skips that caption and takes
        // "Corpo", entry 4 of the labels.
        const int label = k == 3 ? 4 : k;
        gb->addWidget(new QLabel(QString::fromUtf8(la[label]), frTipoB), k / 2, (k % 2) * 2);
        gb->addWidget(c, k / 2, (k % 2) * 2 + 1);
        ++k;
    }
    gm->addWidget(frTipoA, 1, 0);
    gm->addWidget(frTipoB, 1, 1);
    g->addWidget(fm, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
    connect(CmdRegIntestazione, &QPushButton::clicked, this, [this] { CmdRegIntestazione_Click(); });
}

void FrmSetUp::showApplyMenu() { cmdApplicaMenuFisso->show(); }

// The load sets the boxes through the same handling: a box it changes is written at once, into the
// site's files as well.
void FrmSetUp::writeRoot(const QString& file, const QString& section, const QString& key, const QString& value) {
    ScriviIni(file, section, key, value);
}

// Connects a box so that each change of state is stored at once. toggled is emitted only on a real
// change: loading "Falso" into an unticked box writes nothing, while loading "Vero" into it writes
// "Vero" back. The strings are copied into the handler because it outlives this call.
void FrmSetUp::writeSwitch(QCheckBox* b, bool rootFile, const QString& file, const QString& section, const QString& key) {
    connect(b, &QCheckBox::toggled, this, [=, this](bool on) {
        if (rootFile) writeRoot(file, section, key, word(on));
        else ScriviIni(file, section, key, word(on));
    });
}

// For boxes whose caption is the state itself, ticked "Vero" and unticked "Falso".
void FrmSetUp::captionSwitch(QCheckBox* b) {
    connect(b, &QCheckBox::toggled, this, [b](bool on) { b->setText(word(on)); });
}

void FrmSetUp::wireSwitches() {
    // The paths are taken once, when the window is built, and the handlers keep these copies.
    const QString st = stationFile(), rs = rootStFisc(), ru = rootSetUp();
    writeSwitch(CkDoublePrintFat, false, st, "Personalizzazioni", "StampaDoppiaFattura");
    writeSwitch(CkDoublePrintRic, false, st, "Personalizzazioni", "StampaDoppiaRicevuta");
    writeSwitch(ckStampaOra, false, st, "DatiStampa", "StampaOra");
    writeSwitch(ckStampaCoperti, false, st, "DatiStampa", "StampaCoperti");
    writeSwitch(ckUsoIntestazioneFattura, true, ru, "IntestazioneFattura", "StampaIntestazioneFattura");
    writeSwitch(ckUsoIntestazioneRicevuta, true, ru, "IntestazioneRicevuta", "StampaIntestazioneRicevuta");
    writeSwitch(CkStampaSala, true, rs, "Preconto", "StampaSala");
    writeSwitch(CkStampaCamerierePre, true, rs, "Preconto", "StampaCameriere");
    writeSwitch(CkScrittaPreconto, true, rs, "Preconto", "ScrittaPreconto");
    writeSwitch(ckPIVAPreconto, true, rs, "DatiStampa", "StampaPIVAPrec");
    writeSwitch(CkNascondiPreconto, true, rs, "Schermo", "TastoPreconto");
    writeSwitch(ckUsoIntestazionePreconto, true, rs, "ST", "UsoIntestazionePreconto");
    writeSwitch(ckStampaDoppioPreconto, false, st, "ST", "RichiestaStampaDoppioPRECONTO");
    writeSwitch(ckStampaModPagamento, false, st, "DatiStampa", "StampaModPaga");
    writeSwitch(ckStampaVarRicFat, true, rs, "DatiStampa", "StampaVarRicFat");
    writeSwitch(CkStampaProgressivo, false, st, "DatiStampa", "StampaProgressivo");
    // This switch is stored as a number of PCs and not as a word: "3" when ticked, "1" when not.
    // When reading such a count, a number above 1 means ticked.
    connect(ckUsoRete, &QCheckBox::toggled, this, [this, rs](bool on) {
        CmdApplicaPostazione->show();
        writeRoot(rs, "Postazione", "QuantiPC", on ? QStringLiteral("3") : QStringLiteral("1"));
    });
    for (QCheckBox* b : {ckBeep, ckComandaCodCam, ckDatiCam, ckIscrCapSoc, ckVaiAspettaCucForno, ckOperaClient})
        captionSwitch(b);
    // Turning on either switch makes sure that the priority centre exists. A stored "Vero" ticks
    // the box while loading and so runs the check as well; turning a switch off checks nothing.
    for (QCheckBox* b : {ckOperaClient, ckPulStampPrioVis})
        connect(b, &QCheckBox::toggled, this, [this](bool on) {
            if (on) VerificaPresenzaCentroPrioritario();
        });
    connect(ckUsoModuloFiscale, &QCheckBox::toggled, this, [this](bool on) {
        guard("ckUsoModuloFiscale_Click", [this, on] {
            // Without the fiscal form the maximum has no meaning, so the choice is dropped before
            // the list is locked. SalvaImpostazioniSetUp then stores "?" for it.
            if (!on) cbMaxPortate->setCurrentIndex(-1);
            cbMaxPortate->setEnabled(on);
        });
    });
    const auto showStation = [this] { CmdApplicaPostazione->show(); };
    // These boxes store nothing when they toggle; a change only brings up the "Applica" key of the
    // station page. The two "In Uso" boxes of the fiscal page are among them, and
    // cmdConferma_Click passes their state on to be stored.
    for (QCheckBox* b : {Check3, Check4, Check5, ckTarvo240, ckChipCard, ckSoloCodice, ckUsoServizio, ckUsoConsumazione})
        connect(b, &QCheckBox::toggled, this, showStation);
    // Automatic printing depends on the order notice: clearing Check2 also clears and locks
    // Check3, and ticking Check2 only unlocks it, leaving the choice to the user.
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        CmdApplicaPostazione->show();
        if (on) {
            Check3->setEnabled(true);
        } else {
            Check3->setChecked(false);
            Check3->setEnabled(false);
        }
    });
    // Multi-table selection and members' tables exclude each other, and the one that is ticked
    // locks the other. The two handlers set each other off without looping: unticking a box
    // already clear emits nothing, and the branches for "off" change only whether boxes are
    // enabled.
    connect(ckMultiTavolo, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            ckTavSoci->setChecked(false);
            ckTavSoci->setEnabled(false);
            ckSoloCodice->setChecked(false);
            ckSoloCodice->setEnabled(false);
        } else {
            ckTavSoci->setEnabled(true);
            ckSoloCodice->setEnabled(true);
        }
        CmdApplicaPostazione->show();
    });
    connect(ckTavSoci, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            ckMultiTavolo->setChecked(false);
            ckMultiTavolo->setEnabled(false);
        } else {
            ckMultiTavolo->setEnabled(true);
        }
        CmdApplicaPostazione->show();
    });
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        // A second rate of 0 stands for no second rate: Form_Load and cmdConferma_Click tick
        // Check1 again only when aliquotaIva2 is not 0. Clearing the box must therefore leave "0"
        // in the text, not the old rate.
        if (!on) txtiva2->setText(QStringLiteral("0"));
        for (QWidget* w : std::initializer_list<QWidget*>{txtiva2, Label3[0], Label6}) w->setEnabled(on);
    });
}

void FrmSetUp::wireFilters() {
    // These boxes send their events to eventFilter, and through it their key presses to keyFilter.
    // The courtesy lines, the hidden box and the two phrase boxes had the filter installed when
    // their pages were built, so they are absent from this list.
    for (QLineEdit* e : {TextFat, TextRic, txtConsumazione, TxtEuro, txtiva1, txtiva2, TxTRitenuta, txtPrezzoMenuFisso,
                         TxtRigo1, TxtRigo2, TxtRigo3, TxtRigo4, RigoPre1, RigoPre2, RigoPre3, RigoPre4,
                         TxtPortataSecondaria})
        e->installEventFilter(this);
    // A touch station has no keyboard: a touched box opens the keypad for its number or the letters
    // keyboard for its text. The keyboard types through the box's key presses, so the filters
    // above still decide what goes in.
    for (QLineEdit* e : {TextFat, TextRic, txtConsumazione, txtiva1, txtiva2, TxTRitenuta, txtPrezzoMenuFisso,
                         TxtSpaziCentraturaRigo})
        setFieldKeyboardMode(e, 1);
    for (QLineEdit* e : {TxtEuro, txtPercServizio, txtPercMezzaPorzione}) setFieldKeyboardMode(e, 8);
    for (QLineEdit* e : {TxtRigo1, TxtRigo2, TxtRigo3, TxtRigo4, RigoPre1, RigoPre2, RigoPre3, RigoPre4,
                         TxtPortataSecondaria, TxtDicituraMenuFisso, txtCitta, txtNIscrizione, txtCapitaleSociale})
        setFieldKeyboardMode(e, 9);
}

// Decides on one key press: true swallows it, false lets the box handle it. The rules depend on
// which box it is, and several use Enter to move on to the next box or key. A box with no rule of
// its own falls through to the length limit at the end.
bool FrmSetUp::keyFilter(QLineEdit* b, int k, const QString& typed) {
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    const bool back = k == Qt::Key_Backspace;
    if (!enter && !back && typed.isEmpty()) return false;  // moves and shortcuts are no characters
    const bool digit = isDigit(typed);
    const int length = static_cast<int>(b->text().size());
    if (b == TextFat || b == TextRic) {
        if (enter) {
            // Enter leads from the invoice number to the receipt number and from there to
            // "Applica", so both can be entered without leaving the keypad.
            if (b == TextFat) TextRic->setFocus();
            else cmdConferma->setFocus();
            return true;
        }
        return !(digit || back);
    }
    if (b == txtConsumazione) {
        // Enter in an empty box fills in 13, the same amount CmdDefault_Click proposes. Enter is
        // then passed on to the box, unlike in the number boxes above.
        if (enter && b->text().isEmpty()) b->setText(QStringLiteral("13"));
        return !(digit || back || enter);
    }
    if (b == TxtEuro) {
        if (back || enter) return false;
        // Six characters fill the box, the comma included: "123,45" is full. Backspace and Enter
        // were let through before this test, so a full box can still be shortened.
        if (length >= 6) {
            b->setFocus();
            return true;
        }
        return !(digit || typed == QLatin1String(","));
    }
    if (b == txtiva1 || b == txtiva2 || b == TxTRitenuta) {
        if (enter) {
            // From either VAT box Enter goes to the withholding box; in that box it is swallowed
            // and the focus stays.
            if (b != TxTRitenuta) TxTRitenuta->setFocus();
            return true;
        }
        if (back) return false;
        // Two digits at most, so a typed percentage goes up to 99. The test comes after Backspace,
        // which must keep working in a full box.
        if (length >= 2) {
            b->setFocus();
            return true;
        }
        return !digit;
    }
    if (b == txtPrezzoMenuFisso) {
        if (enter) {
            // Enter in the price stores nothing by itself; it brings up "Applica", whose handler
            // checks the amount.
            showApplyMenu();
            return true;
        }
        return !(digit || back);
    }
    if (controlIndex(b) >= 0 && b->objectName() == QLatin1String("txtFrasePreconto")) {
        if (enter) {
            // Enter in the first courtesy line goes to the second; from the other lines it goes to
            // "Applica". Other keys fall through to the length limit below.
            const int i = controlIndex(b);
            if (i == 0) {
                txtFrasePreconto[1]->setFocus();
            } else {
                cmdApplicaPreconto->show();
                cmdApplicaPreconto->setFocus();
            }
            return true;
        }
    }
    // Typed lengths: header lines 32, courtesy lines 40 (also typed on the keyboard of a touched
    // line), the course on request 7; longer stored texts stay whole.
    const bool courtesy = b == txtFraseAppo || (controlIndex(b) >= 0 && b->objectName() == QLatin1String("txtFrasePreconto"));
    const int limit = b == TxtPortataSecondaria ? 7 : courtesy ? 40 : 32;
    if (back || enter) return false;
    // Selected text is about to be replaced and does not count: in a courtesy line of 40
    // characters with 5 selected the sum is 35, below the limit of 40, so the key goes in. Without
    // a selection the same line refuses it.
    return length - static_cast<int>(b->selectedText().size()) >= limit;
}

// Handles line edits only; events of other objects go straight to the base class. Key presses end
// here with keyFilter's answer, while a focus change or an ordinary mouse press still reaches the
// base filter after the extra work.
bool FrmSetUp::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<QLineEdit*>(watched);
    if (!b) return Form::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        return keyFilter(b, k->key(), k->text());
    }
    // There is no return here: the box must still receive its own focus event after the number has
    // been reformatted.
    if (event->type() == QEvent::FocusOut && b == TxtEuro) TxtEuro_LostFocus();
    if (event->type() == QEvent::MouseButtonPress) {
        if (b == txtFrasePerNRic || b == TextMancia) {
            guard("MouseDown", [this, b] { keyboardFor(b); });
            // The press is consumed, because the on-screen keyboard has already done the editing
            // by the time this line is reached.
            return true;
        }
        if (b->objectName() == QLatin1String("txtFrasePreconto")) {
            const int i = controlIndex(b);
            guard("txtFrasePreconto_MouseDown", [this, i] { txtFrasePreconto_MouseDown(i); });
            return true;
        }
        // Touching a price that already reads as a number is enough to offer "Applica". The press
        // is not consumed, so the box still places its cursor.
        if (b == txtPrezzoMenuFisso && isRegionalNumber(b->text())) showApplyMenu();
    }
    return Form::eventFilter(watched, event);
}

void FrmSetUp::TxtEuro_LostFocus() {
    const QString t = TxtEuro->text();
    if (!isRegionalNumber(t)) return;  // nothing to reformat
    // Two decimals with the station's leading zero, sign and digit grouping (1234 -> 1.234,00).
    TxtEuro->setText(regionalLocale().toString(readRegionalNumber(t), 'f', 2));
}

// Opens the on-screen keyboard for one box, given by this form and the box's object name. The
// target is set before Show; the modal Show returns when the keyboard closes, so a caller can read
// the text right after this call.
void FrmSetUp::keyboardFor(QLineEdit* target) {
    int mode = 9;
    frmTastiera& kb = form<frmTastiera>();
    kb.AbilitaDisabilita(mode, this, target->objectName(), false);
    kb.Show(vbModal);
}

// Copies the line into the hidden box, lets the keyboard edit it there and copies the result back.
// The courtesy line changes only in the window; cmdApplicaPreconto_Click stores it.
void FrmSetUp::txtFrasePreconto_MouseDown(int index) {
    txtFraseAppo->setText(txtFrasePreconto[index]->text());
    keyboardFor(txtFraseAppo);
    txtFrasePreconto[index]->setText(txtFraseAppo->text());
    cmdApplicaPreconto->show();
    cmdApplicaPreconto->setFocus();
}

// Fills the window in a fixed order: the lists get their entries before CaricaImpostazioni selects
// stored values in them. loading_ is true meanwhile, which lets Option1_Click tell a role being
// loaded from one the user picked. Each step runs through runStep, so that a failing query, for
// instance, leaves the later steps to run.
void FrmSetUp::Form_Load() {
    loading_ = true;
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("form load"), f); };
    StationState& st = station();
    step([&] {
        // Keeps the drive letter and its colon in lower case: "D:\Copie" becomes "d:", and an
        // empty setting counts as "c:". A text that matches no entry, such as the start of a
        // network path, gives the message and leaves the selection alone.
        const QString unit = (st.UnitaBackup.isEmpty() ? QStringLiteral("c:") : st.UnitaBackup).left(2).toLower();
        const int i = drListaUnita->findText(unit);
        if (i < 0) {
            NewMsgBox(QString::fromUtf8("Attenzione! L'unità periferica non è stata trovata."), 0);
            return;
        }
        drListaUnita->setCurrentIndex(i);
    });
    step([&] {
        // These are the pages for which usableTab is false; the two lists must stay complementary.
        for (int i : {10, 1, 2, 3, 5, 4}) SSTab1->setTabEnabled(i, false);
        for (int i = 0; i < SSTab1->count(); ++i) {
            // The tab's caption is translated first and then copied to the key, so the two show
            // the same words.
            SSTab1->setTabText(i, Traduci(SSTab1->tabText(i)));
            if (auto* k = findChild<QPushButton*>(QStringLiteral("SSTab1Key%1").arg(i))) k->setText(SSTab1->tabText(i));
        }
        SSTab1->setCurrentIndex(0);
    });
    // The tick has a purpose beyond the choice: it sets off CkIntestazione_Click, which loads the
    // invoice heading into the four lines.
    step([&] { CkIntestazione[0]->setChecked(true); });
    step([&] {
        QLineEdit* pre[] = {RigoPre1, RigoPre2, RigoPre3, RigoPre4};
        for (int n = 1; n <= 4; ++n)
            pre[n - 1]->setText(LeggiIni(rootSetUp(), "IntestazionePreconto", "Rigo" + QString::number(n), headerDefault(n)));
    });
    step([&] {
        // A word other than "Falso" ticks the box, in upper or lower case, and so does a missing
        // key through the default "Vero". Ticking it also writes the value back, as its switch is
        // already connected.
        CkStampaSala->setChecked(LeggiIni(rootStFisc(), "Preconto", "StampaSala", "Vero").toUpper() != QLatin1String("FALSO"));
    });
    step([&] { LeggiFileSaldi(40, *this); });
    step([&] {
        // Forces the pending layout to be computed now. The skin is drawn at the key's position,
        // which before this call would not be the final one.
        layout()->activate();
        DisegnaTasto(CmdChiudi, 1, QStringLiteral("grigio"), 1, this, 0);
    });
    step([&] { CaricaSfondoForm(*this); });
    step([&] {
        lstGeneriMenuFisso->clear();
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT Genere FROM TipoPiatto ORDER BY Genere ASC"));
        while (q.next()) {
            // Dish types without a name are left out: they could neither be shown nor matched
            // against the stored list.
            if (q.value(0).isNull()) continue;
            auto* item = new QListWidgetItem(q.value(0).toString(), lstGeneriMenuFisso);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Setting a state is what makes the list draw a check box; the flag above only lets
            // the user change it.
            item->setCheckState(Qt::Unchecked);
            item->setSizeHint(QSize(0, 30));
        }
    });
    step([&] {
        cbPortataAuto->clear();
        // The empty entry lets the user choose no dish. optPortataAuto_Click takes an empty text
        // as the automatic course being off.
        cbPortataAuto->addItem(QString());
        QSqlQuery q = dbZorid.query(QStringLiteral("SELECT NomeAbb FROM TabellaPiatti ORDER BY NomeAbb ASC"));
        while (q.next()) cbPortataAuto->addItem(q.value(0).toString());
        cbPortataAuto->setCurrentIndex(-1);
    });
    step([&] {
        // The ranges decide which stored numbers can be shown again: selectNumber logs a number
        // outside them and leaves the list without a selection. They must be filled before
        // CaricaImpostazioni runs.
        for (QComboBox* c : {cbIntestaA, cbIntestaB, cbSpaziIntestazionePreconto}) fill(c, 1, 15);
        for (QComboBox* c : {cbIntestaDatiCA, cbIntestaDatiCB, cbDatiCCorpoA, cbDatiClientiA, cbDatiClientiB}) fill(c, 1, 10);
        for (QComboBox* c : {cbCorpoA, cbCorpoB, cbMaxRighePreconto}) fill(c, 5, 50);
    });
    step([&] { TxtSpaziCentraturaRigo->setText(LeggiIni(stationFile(), "ST", "SpaziCentraturaSlip", "41")); });
    step([&] { CaricaImpostazioni(); });
    // Cleared last, after the stored role has been selected. Clearing it earlier would make
    // Option1_Click treat the loaded role as a new choice and drop the pending requests.
    loading_ = false;
}

// Sets the boxes from the settings in memory and from the files, one value to a step. The order
// counts in several places, because setting one box runs handlers that clear, lock or store
// others; moving a step can change what ends up in the window and in the files.
void FrmSetUp::CaricaImpostazioni() {
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("Form_Load"), f); };
    RestaurantSettings& s = restaurantSettings();
    StationState& st = station();
    const QString sf = stationFile();
    const auto colour = [](QWidget* w, qint32 c) {
        QPalette p = w->palette();
        // The colour number holds red in its lowest byte, then green, then blue: 255 gives pure
        // red, and 65280 gives pure green.
        p.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        w->setPalette(p);
    };
    step([&] { colour(this, s.coloreSfondo); });
    step([&] { TxtDicituraMenuFisso->setText(stationSettings().FraseEccezioneRicFat); });
    step([&] {
        TxtPortataSecondaria->setText(LeggiIni(sf, "MenuFisso", "RichiestaSecondaPortata", QString()));
        const QString where = LeggiIni(sf, "MenuFisso", "DoveSecondaPortata", "CassaSala");
        // The comparison is exact, so a word other than the three leaves the options unticked.
        // cmdApplicaMenuFisso_Click stores "CassaSala" in that case.
        if (where == QLatin1String("CassaSala")) optPortataAuto2[2]->setChecked(true);
        else if (where == QLatin1String("Sala")) optPortataAuto2[1]->setChecked(true);
        else if (where == QLatin1String("Cassa")) optPortataAuto2[0]->setChecked(true);
    });
    step([&] { CkDoublePrintRic->setChecked(isVero(LeggiIni(sf, "Personalizzazioni", "StampaDoppiaRicevuta", "Falso"))); });
    step([&] { CkDoublePrintFat->setChecked(isVero(LeggiIni(sf, "Personalizzazioni", "StampaDoppiaFattura", "Falso"))); });
    step([&] {
        // Repeats the rule of Check2's handler. That handler runs only on a change, and at this
        // point Check2 may never have toggled, so Check3 would stay unlocked beside a clear
        // Check2.
        if (!Check2->isChecked()) {
            Check3->setChecked(false);
            Check3->setEnabled(false);
        } else {
            Check3->setEnabled(true);
        }
    });
    step([&] {
        // The first counter is the next invoice and the second the next receipt, the same order
        // storeRestaurantCounters is given.
        const auto counters = readRestaurantCounters();
        TextFat->setText(counters[0]);
        TextRic->setText(counters[1]);
    });
    // s is a reference, so the steps from here on see whatever this call changes in the settings;
    // the background colour is applied again below for that reason.
    step([&] { LeggiFileZorid(); });
    step([&] {
        colour(this, s.coloreSfondo);
        colour(SSTab1, s.coloreSfondo);
        colour(PicColore, s.coloreSfondo);
    });
    step([&] {
        // An empty path or a missing file leaves the picture as it is, without an error. The
        // stored path is converted before the picture is loaded.
        if (!s.immagineSfondo.isEmpty() && platform::fileExists(s.immagineSfondo))
            ImgImmagine->setPixmap(QPixmap(platform::localPath(s.immagineSfondo)));
    });
    step([&] {
        const QString role = st.TipoPostazione.toUpper();
        if (role == QLatin1String("AMMINISTRATORE")) {
            // Ticking the role runs Option1_Click, which writes the role back and sets the network
            // switch. PostazioneSala is true for the room and for the remote administrator, false
            // only for the administrator. An unknown role changes neither the options nor the
            // flag.
            Option1[0]->setChecked(true);
            st.PostazioneSala = false;
        } else if (role == QLatin1String("SALA")) {
            Option1[1]->setChecked(true);
            st.PostazioneSala = true;
        } else if (role == QLatin1String("AMMINISTRATORE_REMOTO")) {
            Option1[2]->setChecked(true);
            st.PostazioneSala = true;
        }
    });
    step([&] {
        // These lines only tick: a setting other than "Vero" leaves the box as it was. Check2
        // comes before Check3, because ticking it unlocks Check3.
        if (s.avvisoComanda == QLatin1String("Vero")) Check2->setChecked(true);
        if (s.stampaAutomatica == QLatin1String("Vero")) Check3->setChecked(true);
        if (s.scontriniPalmari == QLatin1String("Vero")) Check5->setChecked(true);
    });
    step([&] {
        Tempotavolo->setText(s.tempoOccupazione);
        Tempotavolo->setEnabled(false);
        Check1->setEnabled(false);
        txtiva1->setText(QStringLiteral(" ") + QString::number(s.aliquotaIva));
        txtiva2->setText(QStringLiteral(" ") + QString::number(s.aliquotaIva2));
        TxTRitenuta->setText(QStringLiteral(" ") + QString::number(s.ritenuta));
        txtiva1->setEnabled(false);
        txtiva2->setEnabled(false);
        TxTRitenuta->setEnabled(false);
        // A second rate different from 0 is what ticks the box; no separate flag is read for it.
        Check1->setChecked(s.aliquotaIva2 != 0);
        TxtEuro->setText(regionalSingleText(s.coefficienteRicarico));
        TxtEuro->setEnabled(false);
        Label3[0]->setEnabled(false);
        Label6->setEnabled(false);
        Label11->setEnabled(false);
    });
    step([&] {
        Check4->setChecked(s.invioAutomaticoPortate == QLatin1String("Vero"));
        ckTarvo240->setChecked(s.palmari);
    });
    step([&] {
        // When both settings are "Vero" the multi-table selection wins. The first block ticks
        // ckTavSoci, which locks ckMultiTavolo; the second then unlocks and ticks ckMultiTavolo,
        // whose handler clears ckTavSoci and ckSoloCodice again.
        if (s.gestioneTavoloSoci == QLatin1String("Vero")) {
            ckTavSoci->setChecked(true);
            ckMultiTavolo->setChecked(false);
            ckMultiTavolo->setEnabled(false);
            ckSoloCodice->setChecked(s.soloCodice == QLatin1String("Vero"));
        } else {
            ckSoloCodice->setChecked(false);
        }
        if (s.selezioneMultiTavolo == QLatin1String("Vero")) {
            ckMultiTavolo->setEnabled(true);
            ckMultiTavolo->setChecked(true);
            ckTavSoci->setChecked(false);
            ckTavSoci->setEnabled(false);
        }
    });
    step([&] {
        txtPercServizio->setText(regionalNumberText(s.percentualeServizio));
        // Here only the exact word "Falso" turns the service charge off; an empty or unknown
        // setting counts as in use. The cover charge below follows the same rule.
        ckUsoServizio->setChecked(s.servizioInUso != QLatin1String("Falso"));
        txtConsumazione->setText(amountRegionalText(s.importoCoperto));
        ckUsoConsumazione->setChecked(s.copertoInUso != QLatin1String("Falso"));
    });
    step([&] {
        for (int i = 0; i < 6; ++i) txtFrasePreconto[i]->setText(interfaceSettings().Rigo[i]);
    });
    step([&] {
        lblGeneriMenuFisso->setText(s.generiMenuFisso);
        // The stored types are one joined text, compared without regard to case: with
        // "Primi-Dolci" the types "PRIMI" and "Dolci" are both ticked.
        const QString stored = s.generiMenuFisso.toUpper();
        for (int i = 0; i < lstGeneriMenuFisso->count(); ++i) {
            QListWidgetItem* item = lstGeneriMenuFisso->item(i);
            if (stored.contains(item->text().toUpper())) item->setCheckState(Qt::Checked);
        }
        txtPrezzoMenuFisso->setText(amountRegionalText(s.prezzoMenuFisso));
    });
    step([&] {
        if (LeggiIni(rootStFisc(), "Ordine", "PortataAutomatica", "Falso").toUpper() == QLatin1String("FALSO")) {
            optPortataAuto[0]->setChecked(true);
            return;
        }
        const QString name = LeggiIni(rootStFisc(), "Ordine", "NomePortataAutomatica", "-");
        QString missing;
        // The dish must be selected before option 1 is ticked: the tick runs optPortataAuto_Click,
        // which stores the list's current text and writes "Falso" if that text is empty. The name
        // "-" stands for no dish stored.
        if (name != QLatin1String("-")) {
            const int i = cbPortataAuto->findText(name);
            cbPortataAuto->setCurrentIndex(i);
            if (i < 0) missing = name;
        }
        optPortataAuto[1]->setChecked(true);
        // Thrown last, so that the option is already set when the missing dish is logged. By then
        // the empty selection has made optPortataAuto_Click write "Falso" for the automatic
        // course.
        if (!missing.isEmpty()) throw AppError(383, "Text property is read-only: " + missing);
    });
    step([&] {
        txtPercMezzaPorzione->setText(regionalNumberText(s.percentualeMezzaPorzione));
        ckChipCard->setChecked(s.lettoreChip != QLatin1String("Falso"));
        ckMantieniPA->setChecked(s.mantieniPortata != QLatin1String("Falso"));
    });
    // The station file's remaining keys, in the catalogue's order.
    step([&] {
        if (isVero(LeggiIni(sf, "ST", "UsoModuloFiscale", "?"))) {
            // Ticking the box first unlocks the list through its handler. "?" marks a maximum that
            // was not stored; with the fiscal form on it is replaced by 6 in the file and in the
            // list, and with the form off the file is set back to "?".
            ckUsoModuloFiscale->setChecked(true);
            const QString max = LeggiIni(sf, "ST", "MaxPortateNonAggregate", "?");
            if (max == QLatin1String("?")) {
                ScriviIni(sf, "ST", "MaxPortateNonAggregate", "6");
                cbMaxPortate->setCurrentIndex(cbMaxPortate->findText(QStringLiteral("6")));
            } else {
                selectNumber(cbMaxPortate, max);
            }
        } else {
            cbMaxPortate->setCurrentIndex(-1);
            cbMaxPortate->setEnabled(false);
            ScriviIni(sf, "ST", "MaxPortateNonAggregate", "?");
        }
    });
    step([&] { ckBeep->setChecked(isVero(LeggiIni(sf, "BeepPiatto", "Attivo", "Vero"))); });
    step([&] {
        const QString pcs = LeggiIni(sf, "Postazione", "QuantiPC", "3");
        // A count above 1 means a networked station: "3", also the default for a missing key,
        // ticks the box and "1" clears it. The text is tested as a number first, so other text
        // reads as not networked.
        ckUsoRete->setChecked(pcs != QLatin1String("?") && isRegionalNumber(pcs) && readRegionalNumber(pcs) > 1);
    });
    step([&] { CkSemprePreconto->setChecked(isVero(LeggiIni(sf, "DatiStampa", "StampaSemprePreconto", "Falso"))); });
    step([&] { ckStampaCoperti->setChecked(isVero(LeggiIni(sf, "DatiStampa", "StampaCoperti", "Vero"))); });
    step([&] { ckStampaOra->setChecked(isVero(LeggiIni(sf, "DatiStampa", "StampaOra", "Vero"))); });
    step([&] { CkStampaProgressivo->setChecked(isVero(LeggiIni(sf, "DatiStampa", "StampaProgressivo", "Falso"))); });
    // With threeWay a missing key gives the state passed last. It is false for these two switches
    // and true for others such as ckStampaModPagamento, so the default of each option is set in
    // its own line.
    step([&] { threeWay(ckPulStampPrioVis, LeggiIni(sf, "PulsantePriorita", "Visibile", "?"), false); });
    step([&] { threeWay(ckOperaClient, LeggiIni(sf, "PulsantePriorita", "DaClient", "?"), false); });
    step([&] { threeWay(ckStampaModPagamento, LeggiIni(sf, "DatiStampa", "StampaModPaga", "?"), true); });
    step([&] { CkOrdineStampa->setChecked(isVero(stationSettings().OrdineComanda)); });
    step([&] { threeWay(ckDatiCam, LeggiIni(sf, "Riepilogo", "DatiCamerieri", "?"), true); });
    step([&] { threeWay(ckComandaCodCam, LeggiIni(sf, "PresaComanda", "UsoCodiceCam", "?"), false); });
    step([&] { threeWay(ckVaiAspettaCucForno, LeggiIni(sf, "Vai_Aspetta", "Visibile", "?"), false); });
    step([&] {
        if (isVero(LeggiIni(sf, "IscrizioneRI", "AttivaPerStampa", "?"))) {
            ckIscrCapSoc->setChecked(true);
            // "?" marks a value that was not stored and is shown as an empty box. The texts are
            // read only when the option is on; otherwise the three boxes are emptied.
            const auto text = [&](const char* k) {
                const QString v = LeggiIni(sf, "IscrizioneRI", k, "?");
                return v == QLatin1String("?") ? QString() : v;
            };
            txtCitta->setText(text("Citta"));
            txtNIscrizione->setText(text("Num"));
            txtCapitaleSociale->setText(text("CapitaleSociale"));
        } else {
            txtCitta->clear();
            txtNIscrizione->clear();
            txtCapitaleSociale->clear();
        }
    });
    // The site's switches show what the site's files hold, where the switches write them.
    step([&] { threeWay(ckStampaVarRicFat, LeggiIni(rootStFisc(), "DatiStampa", "StampaVarRicFat", "?"), false); });
    step([&] { threeWay(ckPIVAPreconto, LeggiIni(rootStFisc(), "DatiStampa", "StampaPIVAPrec", "?"), false); });
    step([&] { threeWay(ckUsoIntestazionePreconto, LeggiIni(rootStFisc(), "ST", "UsoIntestazionePreconto", "?"), false); });
    step([&] {
        // As their readers take them: the pre-bill key shown unless "Falso", the heading unless
        // "Falso" (a text of its own is a heading too), the waiter and the two headers only when "Vero".
        CkNascondiPreconto->setChecked(!isFalso(LeggiIni(rootStFisc(), "Schermo", "TastoPreconto", "Vero")));
        CkScrittaPreconto->setChecked(!isFalso(LeggiIni(rootStFisc(), "Preconto", "ScrittaPreconto", "Vero")));
        CkStampaCamerierePre->setChecked(isVero(LeggiIni(rootStFisc(), "Preconto", "StampaCameriere", "Falso")));
        ckUsoIntestazioneFattura->setChecked(isVero(LeggiIni(rootSetUp(), "IntestazioneFattura", "StampaIntestazioneFattura", "Falso")));
        ckUsoIntestazioneRicevuta->setChecked(isVero(LeggiIni(rootSetUp(), "IntestazioneRicevuta", "StampaIntestazioneRicevuta", "Falso")));
    });
    step([&] {
        const QString v = LeggiIni(sf, "ST", "FraseEccezioneRicFat", "?");
        // An empty phrase is stored as "?" by SalvaImpostazioniSetUp; here it is turned back into
        // an empty box.
        txtFrasePerNRic->setText(v == QLatin1String("?") ? QString() : v);
    });
    step([&] { TextMancia->setText(LeggiIni(sf, "ST", "FraseMancia", QString())); });
    // A word other than "Vero", or a missing key, selects the layout with the customer data at the
    // bottom. The tick also enables the lists of the chosen type and locks those of the other.
    step([&] {
        (isVero(LeggiIni(sf, "ST", "PosizioneDatiClientiSLIP-InAlto", "?")) ? optTipoModulo[0] : optTipoModulo[1])
            ->setChecked(true);
    });
    // One stored number fills the list of type A and, where there is one, the matching list of
    // type B. Each list has its own step, so a number that one of them does not offer is logged
    // without keeping the other from being set.
    const auto twoLists = [&](const char* k, QComboBox* a, QComboBox* b) {
        step([&] { selectNumber(a, LeggiIni(sf, "ST", k, "?")); });
        if (b) step([&] { selectNumber(b, LeggiIni(sf, "ST", k, "?")); });
    };
    twoLists("SpaziIntestazione", cbIntestaA, cbIntestaB);
    twoLists("SpaziIntestazioneDatiClientiSLIP", cbIntestaDatiCA, cbIntestaDatiCB);
    twoLists("SpaziDatiClientiSLIP", cbDatiClientiA, cbDatiClientiB);
    twoLists("SpaziTraDatiCECorpoSLIP", cbDatiCCorpoA, nullptr);
    twoLists("SpaziCorpoRicFatSLIP", cbCorpoA, cbCorpoB);
    twoLists("SpaziIntestazionePRECONTO", cbSpaziIntestazionePreconto, nullptr);
    twoLists("MaxRighePRECONTO", cbMaxRighePreconto, nullptr);
    step([&] {
        ckStampaDoppioPreconto->setChecked(isVero(LeggiIni(sf, "ST", "RichiestaStampaDoppioPRECONTO", "Falso")));
    });
}

// Runs when a role is picked and also when loading ticks the stored one. The administrator may
// choose whether to use the network and starts with it off; the other two roles need it, so the
// switch is ticked and locked. Changing that switch also writes the number of PCs.
void FrmSetUp::Option1_Click(int index) {
    QString role;
    if (index == 0) {
        ckUsoRete->setEnabled(true);
        ckUsoRete->setChecked(false);
        role = QStringLiteral("Amministratore");
    } else {
        ckUsoRete->setChecked(true);
        ckUsoRete->setEnabled(false);
        // The remote administrator keeps its own word: start-up and the main window test it.
        role = index == 1 ? QStringLiteral("Sala") : QStringLiteral("AMMINISTRATORE_REMOTO");
    }
    ScriviIni(stationFile(), "Postazione", "Tipo", role);
    // The role the loading selects keeps the pending bill requests of InterScambio: only a role
    // chosen drops them.
    if (!loading_) EliminaFileInterscambio();
    CmdApplicaPostazione->show();
}

// Closes the fiscal boxes after a change is stored. The three frames for service, half portion and
// cover are left to cmdConferma_Click, which also shows CmdModifica again.
void FrmSetUp::lockFiscal() {
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, txtiva1, TxTRitenuta, txtiva2, Label3[0], Label6, TxtEuro,
                                                       Label11, TextFat, TextRic})
        w->setEnabled(false);
    cmdConferma->hide();
    CmdDefault->hide();
}

void FrmSetUp::cmdConferma_Click() {
    // The order is an agreement with firstBadFiscalBox and storeFiscalSettings: entry i of the
    // texts comes from box i, and the index returned for a bad value is used to find the box to
    // focus. Reordering one side alone would check or store values under the wrong name.
    QLineEdit* boxes[kFiscalBoxes] = {txtPercMezzaPorzione, txtConsumazione, txtPercServizio, txtiva1, TxTRitenuta,
                                      txtiva2, TxtEuro, TextFat, TextRic};
    FiscalTexts texts;
    for (int i = 0; i < kFiscalBoxes; ++i) texts[i] = boxes[i]->text();
    const int bad = firstBadFiscalBox(texts);
    // A negative result means the texts are acceptable. With a bad one the method stops before
    // storing anything, and the page stays open for correction.
    if (bad >= 0) {
        NewMsgBox(fiscalBoxMessage(bad), 0);
        boxes[bad]->setFocus();
        return;
    }
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("cmdconferma_click"), f); };
    step([&] { storeRestaurantCounters(TextFat->text(), TextRic->text()); });
    // Stands outside a step and is given the form's name instead. It comes before SalvaFileZorid,
    // so that the new values are in place when the settings file is saved.
    storeFiscalSettings(texts, ckUsoServizio->isChecked(), ckUsoConsumazione->isChecked(), kName);
    step([&] {
        QString palmari;
        SalvaFileZorid(palmari);
    });
    step([&] { lockFiscal(); });
    step([&] {
        // Shows the values as they were stored, which need not be what was typed. A second rate
        // entered as 0 unticks Check1 here, since 0 means that there is no second rate.
        const RestaurantSettings& s = restaurantSettings();
        txtiva1->setText(QString::number(s.aliquotaIva));
        TxTRitenuta->setText(QString::number(s.ritenuta));
        Check1->setChecked(s.aliquotaIva2 != 0);
        txtiva2->setText(QString::number(s.aliquotaIva2));
    });
    step([&] {
        // Disabling a frame disables the boxes inside it, so they need no lines of their own.
        for (QWidget* w : std::initializer_list<QWidget*>{frServizio, frMezzaPorz, frIngresso}) w->setEnabled(false);
        CmdModifica->show();
    });
}

// Opens the fiscal page for changes. The second rate and its labels are unlocked only while Check1
// is ticked; ticking it later unlocks them through its own handler. The key then hides itself
// until cmdConferma_Click shows it again.
void FrmSetUp::CmdModifica_Click() {
    Check1->setEnabled(true);
    if (Check1->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{Frame2, txtiva2, Label3[0], Label6}) w->setEnabled(true);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{txtiva2, Label3[0], Label6}) w->setEnabled(false);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtiva1, TxTRitenuta, TxtEuro, Label11, TextFat, TextRic, frServizio,
                                                       frIngresso})
        w->setEnabled(true);
    cmdConferma->show();
    CmdDefault->show();
    CmdModifica->hide();
    frMezzaPorz->setEnabled(true);
}

// Fills the boxes with standard values and stores nothing: they take effect only when
// cmdConferma_Click accepts them. The second rate is filled in only when it is in use, and the two
// progressive numbers are left alone.
void FrmSetUp::CmdDefault_Click() {
    txtiva1->setText(QStringLiteral("20"));
    TxTRitenuta->setText(QStringLiteral("20"));
    if (Check1->isChecked()) txtiva2->setText(QStringLiteral("4"));
    TxtEuro->setText(QStringLiteral("1"));
    txtPercServizio->setText(QStringLiteral("10"));
    txtConsumazione->setText(QStringLiteral("13"));
    txtPercMezzaPorzione->setText(QStringLiteral("70"));
}

void FrmSetUp::CmdChiudi_Click() {
    runStep(kName, QStringLiteral("cmdchiudi"), [] {
        QString palmari;
        SalvaFileZorid(palmari);
    });
    // Outside the step above, because it runs its own. Unload comes last, since the saving reads
    // its values from the window's controls.
    SalvaImpostazioniSetUp();
    Unload();
}

// Writes the options that are not stored as soon as they change. It runs on closing and also after
// the heading and the pre-bill are applied, so those two keys save the other pages' options too.
// The texts written must match what CaricaImpostazioni expects, "?" for no value included.
void FrmSetUp::SalvaImpostazioniSetUp() {
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("cmdchiudi"), f); };
    const QString sf = stationFile();
    // For the plain switches: the state is written as "Vero" or "Falso", each in a step of its
    // own.
    const auto sw = [&](QCheckBox* b, const char* section, const char* k) {
        step([&] { ScriviIni(sf, section, k, word(b->isChecked())); });
    };
    step([&] { stationSettings().FraseEccezioneRicFat = TxtDicituraMenuFisso->text(); });
    const bool fiscalForm = ckUsoModuloFiscale->isChecked();
    step([&] {
        ScriviIni(sf, "ST", "UsoModuloFiscale", word(fiscalForm));
        const QString flag = station().databaseRoot + QStringLiteral("\\Morvik\\Fiscale.Ok");
        if (fiscalForm) {
            // What counts is that the file exists, so the line is written only when the file is
            // missing; otherwise the file would grow by a line at each save. Turning the option
            // off deletes it, and a failed deletion is raised as an error for the step to log.
            if (!platform::fileExists(flag)) platform::appendLine(flag, QStringLiteral("FiscaleSI"));
        } else if (platform::fileExists(flag)) {
            if (!QFile::remove(platform::localPath(flag))) throw AppError(75, "Cannot delete " + flag);
        }
    });
    step([&] {
        const QString max = cbMaxPortate->currentText();
        // "?" is stored when the fiscal form is off or no number is selected. On loading it
        // becomes an empty list with the form off, and 6 with the form on.
        ScriviIni(sf, "ST", "MaxPortateNonAggregate", !fiscalForm || max.isEmpty() ? QStringLiteral("?") : max);
    });
    step([&] {
        // Frequency and duration are written only together with "Vero"; turning the sound off
        // leaves the stored figures as they are.
        if (ckBeep->isChecked()) {
            ScriviIni(sf, "BeepPiatto", "Attivo", "Vero");
            ScriviIni(sf, "BeepPiatto", "Frequenza", "500");
            ScriviIni(sf, "BeepPiatto", "Durata", "300");
        } else {
            ScriviIni(sf, "BeepPiatto", "Attivo", "Falso");
        }
    });
    sw(ckMultiTavolo, "PerTavoli", "Codifica");
    sw(CkSemprePreconto, "DatiStampa", "StampaSemprePreconto");
    sw(ckPulStampPrioVis, "PulsantePriorita", "Visibile");
    sw(ckOperaClient, "PulsantePriorita", "DaClient");
    step([&] {
        if (ckDatiCam->isChecked()) ScriviIni(sf, "Riepilogo", "DatiCamerieri", "Vero");
        else
            ScriviIni(sf, "Riepilogo", "DatiCamerieri",
                      LeggiIni(sf, "Riepilogo", "DatiCamerieri", "?") == QLatin1String("?") ? "Vero" : "Falso");
    });
    sw(ckComandaCodCam, "PresaComanda", "UsoCodiceCam");
    sw(ckVaiAspettaCucForno, "Vai_Aspetta", "Visibile");
    step([&] {
        const bool on = ckIscrCapSoc->isChecked();
        ScriviIni(sf, "IscrizioneRI", "AttivaPerStampa", word(on));
        // With the option off the three texts are replaced by "?", so what the boxes held is not
        // kept for the next time it is turned on.
        ScriviIni(sf, "IscrizioneRI", "Citta", on ? txtCitta->text() : QStringLiteral("?"));
        ScriviIni(sf, "IscrizioneRI", "Num", on ? txtNIscrizione->text() : QStringLiteral("?"));
        ScriviIni(sf, "IscrizioneRI", "CapitaleSociale", on ? txtCapitaleSociale->text() : QStringLiteral("?"));
    });
    step([&] {
        // The table colours are written from the settings in memory; this window has no boxes for
        // them.
        const StationSettings& s = stationSettings();
        ScriviIni(sf, "ColoreTavolo", "Libero", QString::number(s.ColoreLibero));
        ScriviIni(sf, "ColoreTavolo", "Occupato", QString::number(s.ColoreOccupato));
        ScriviIni(sf, "ColoreTavolo", "Preconto", QString::number(s.ColorePreconto));
        ScriviIni(sf, "ColoreTavolo", "Prenotato", QString::number(s.ColorePrenotato));
    });
    step([&] {
        const QString t = txtFrasePerNRic->text();
        // An empty phrase becomes "?", the mark the loading code turns back into an empty box.
        ScriviIni(sf, "ST", "FraseEccezioneRicFat", t.isEmpty() ? QStringLiteral("?") : t);
    });
    step([&] { ScriviIni(sf, "ST", "FraseMancia", TextMancia->text()); });
    step([&] {
        // Both types share the same keys, so only the lists of the chosen type are written; the
        // other type's choices would overwrite them. Type B has no gap between customer data and
        // body, and leaves that key as it was.
        if (optTipoModulo[0]->isChecked()) {
            ScriviIni(sf, "ST", "PosizioneDatiClientiSLIP-InAlto", "Vero");
            ScriviIni(sf, "ST", "SpaziIntestazione", cbIntestaA->currentText());
            ScriviIni(sf, "ST", "SpaziIntestazioneDatiClientiSLIP", cbIntestaDatiCA->currentText());
            ScriviIni(sf, "ST", "SpaziDatiClientiSLIP", cbDatiClientiA->currentText());
            ScriviIni(sf, "ST", "SpaziTraDatiCECorpoSLIP", cbDatiCCorpoA->currentText());
            ScriviIni(sf, "ST", "SpaziCorpoRicFatSLIP", cbCorpoA->currentText());
        } else {
            ScriviIni(sf, "ST", "PosizioneDatiClientiSLIP-InAlto", "Falso");
            ScriviIni(sf, "ST", "SpaziIntestazione", cbIntestaB->currentText());
            ScriviIni(sf, "ST", "SpaziIntestazioneDatiClientiSLIP", cbIntestaDatiCB->currentText());
            ScriviIni(sf, "ST", "SpaziDatiClientiSLIP", cbDatiClientiB->currentText());
            ScriviIni(sf, "ST", "SpaziCorpoRicFatSLIP", cbCorpoB->currentText());
        }
    });
    // With nothing selected the current text is empty, and an empty value is stored. selectNumber
    // reads it back as no selection.
    step([&] { ScriviIni(sf, "ST", "SpaziIntestazionePRECONTO", cbSpaziIntestazionePreconto->currentText()); });
    step([&] { ScriviIni(sf, "ST", "MaxRighePRECONTO", cbMaxRighePreconto->currentText()); });
    step([&] {
        const QString w = word(CkOrdineStampa->isChecked());
        ScriviIni(sf, "DatiStampa", "OrdineComanda", w);
        // The setting in memory is changed together with the file, because the window loads this
        // switch from memory.
        stationSettings().OrdineComanda = w;
    });
}

void FrmSetUp::cmdAzzeraContabilita_Click() {
    // Only the answer "6" goes on; with another answer the method ends before it has touched
    // anything.
    if (NewMsgBox(QString::fromUtf8("ATTENZIONE Proseguendo verrà azzerata l'intera situazione contabile\r\n"
                                    "Proseguire comunque (S/N)?"),
                  36, QString::fromUtf8("Azzeramento Contabilità")) != QLatin1String("6"))
        return;
    // Override cursors are stacked, so each one set needs one restore. The wait cursor is taken
    // off before a message box and set again after it, which leaves exactly one for the restore
    // near the end.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    try {
        if (resetRestaurantAccounts() == ResetOutcome::OrdersOpen) {
            QGuiApplication::restoreOverrideCursor();
            NewMsgBox(QStringLiteral("Vi sono delle comande in corso - Impossibile continuare\r\n\r\nRiprovare ad inizio lavoro"),
                      64, QStringLiteral("Controllo Azzeramento"));
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        // Separates the two kinds of failure: an error before this line means that the reset
        // itself failed, an error after it only that the new numbers could not be read back. The
        // second kind is logged and the method still ends with its closing message.
        done = true;
        const auto counters = readRestaurantCounters();
        TextFat->setText(counters[0]);
        TextRic->setText(counters[1]);
    } catch (...) {
        // Must be called inside the catch block, while the exception is still the current one.
        const AppError e = currentError();
        TracciaErrore(e, kName, QStringLiteral("AzzeraContabilita"));
        QGuiApplication::restoreOverrideCursor();
        if (!done) {
            // Nothing was reset: the unit rolled back whole.
            NewMsgBox(translatePiece(QString::fromUtf8("Azzeramento non eseguito: nessun dato è stato modificato.\r\n")) + e.description, 16);
            return;
        }
        // Balances the restore above, so that the common restore after the block has a cursor to
        // take off.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QGuiApplication::restoreOverrideCursor();
    NewMsgBox(QStringLiteral("Operazione Terminata - Premere Ok per proseguire"), 64, station().programTitle);
}

// Replaces the four lines with the stored heading of the chosen document. Lines changed but not
// yet applied are lost when the other document is chosen. A missing key gives the default for that
// line.
void FrmSetUp::CkIntestazione_Click(int index) {
    const QString section = index == 0 ? QStringLiteral("IntestazioneFattura") : QStringLiteral("IntestazioneRicevuta");
    QLineEdit* lines[] = {TxtRigo1, TxtRigo2, TxtRigo3, TxtRigo4};
    for (int n = 1; n <= 4; ++n)
        lines[n - 1]->setText(LeggiIni(rootSetUp(), section, "Rigo" + QString::number(n), headerDefault(n)));
}

void FrmSetUp::CmdRegIntestazione_Click() {
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("CmdRegIntestazione_Click"), f); };
    step([&] { FrIntestazioni->hide(); });
    step([&] {
        QString section;
        if (CkIntestazione[0]->isChecked()) section = QStringLiteral("IntestazioneFattura");
        else if (CkIntestazione[1]->isChecked()) section = QStringLiteral("IntestazioneRicevuta");
        // Leaves only this step: with no document chosen the heading is not written, but the
        // saving steps that follow still run.
        if (section.isEmpty()) return;
        QLineEdit* lines[] = {TxtRigo1, TxtRigo2, TxtRigo3, TxtRigo4};
        for (int n = 1; n <= 4; ++n) ScriviIni(rootSetUp(), section, "Rigo" + QString::number(n), lines[n - 1]->text());
    });
    step([&] {
        QString palmari;
        SalvaFileZorid(palmari);
    });
    SalvaImpostazioniSetUp();
}

// Stores the pre-bill page: four heading lines and six courtesy lines in the site's file. The
// general save that follows also stores the other spacing and print options.
void FrmSetUp::cmdApplicaPreconto_Click() {
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("cmdApplicaPreconto_Click"), f); };
    step([&] {
        QLineEdit* pre[] = {RigoPre1, RigoPre2, RigoPre3, RigoPre4};
        for (int n = 1; n <= 4; ++n)
            ScriviIni(rootSetUp(), "IntestazionePreconto", "Rigo" + QString::number(n), pre[n - 1]->text());
    });
    step([&] {
        // The courtesy lines go to memory first and then from memory to the file. Positions start
        // at 0 and keys at 1, so position 0 is stored under "Rigo1" and position 5 under "Rigo6".
        for (int i = 0; i < 6; ++i) interfaceSettings().Rigo[i] = txtFrasePreconto[i]->text();
        for (int i = 0; i < 6; ++i)
            ScriviIni(rootSetUp(), "FrasiFinali", "Rigo" + QString::number(i + 1), interfaceSettings().Rigo[i]);
    });
    step([&] {
        QString palmari;
        SalvaFileZorid(palmari);
    });
    SalvaImpostazioniSetUp();
}

// Reads the state from the buttons and the dish list instead of its argument. File and memory are
// changed together, so the two agree at once without an "Applica" key.
void FrmSetUp::optPortataAuto_Click(int) {
    StationSettings& s = stationSettings();
    const QString rs = rootStFisc();
    // An active option without a dish counts as off: a course cannot be added without a name. The
    // dish name stored earlier stays in the file.
    if (optPortataAuto[0]->isChecked() || cbPortataAuto->currentText().trimmed().isEmpty()) {
        writeRoot(rs, "Ordine", "PortataAutomatica", "Falso");
        s.PortataAutomatica = QStringLiteral("Falso");
        return;
    }
    writeRoot(rs, "Ordine", "PortataAutomatica", "Vero");
    writeRoot(rs, "Ordine", "NomePortataAutomatica", cbPortataAuto->currentText());
    s.PortataAutomatica = QStringLiteral("Vero");
    s.NomePortataAutomatica = cbPortataAuto->currentText();
}

void FrmSetUp::cmdApplicaMenuFisso_Click() {
    // The price is an amount: a box that holds none stores nothing.
    platform::Currency price;
    // The price is checked before the first write, so a wrong one leaves the file and the settings
    // as they were and returns the focus to the box.
    try {
        price = readRegionalAmount(txtPrezzoMenuFisso->text());
    } catch (...) {
        NewMsgBox(QString::fromUtf8("Valore Non Corretto del prezzo del Menù Fisso"), 0);
        txtPrezzoMenuFisso->setFocus();
        return;
    }
    const auto step = [this](const std::function<void()>& f) { runStep(kName, QStringLiteral("cmdApplicaMenuFisso_Click"), f); };
    const QString sf = stationFile();
    step([&] {
        const QString course = TxtPortataSecondaria->text();
        // A course made only of spaces is stored as empty; other text is stored as typed.
        ScriviIni(sf, "MenuFisso", "RichiestaSecondaPortata", course.trimmed().isEmpty() ? QString() : course);
    });
    step([&] {
        // With neither of the first two options ticked the result is "CassaSala", so no choice at
        // all is stored like the third option.
        ScriviIni(sf, "MenuFisso", "DoveSecondaPortata",
                  optPortataAuto2[0]->isChecked()   ? QStringLiteral("Cassa")
                  : optPortataAuto2[1]->isChecked() ? QStringLiteral("Sala")
                                                    : QStringLiteral("CassaSala"));
    });
    RestaurantSettings& s = restaurantSettings();
    step([&] {
        QStringList ticked;
        for (int i = 0; i < lstGeneriMenuFisso->count(); ++i)
            if (lstGeneriMenuFisso->item(i)->checkState() == Qt::Checked) ticked << lstGeneriMenuFisso->item(i)->text();
        // The ticked types are joined with hyphens, for example "Primi-Dolci". CaricaImpostazioni
        // looks for the type names in this text to tick them again.
        s.generiMenuFisso = ticked.join(u'-');
        lblGeneriMenuFisso->setText(s.generiMenuFisso);
    });
    // Price and switch are put into the settings before SalvaFileZorid runs, so that the save
    // works on the new values.
    s.prezzoMenuFisso = price;
    s.mantieniPortata = word(ckMantieniPA->isChecked());
    step([&] {
        QString palmari;
        SalvaFileZorid(palmari);
    });
    cmdApplicaMenuFisso->hide();
}

// Takes effect in the window and in memory at once, without writing a file here. Each tick removed
// also brings up "Applica" through the list's signal, and that key does the saving.
void FrmSetUp::CmdAzzera_Click() {
    for (int i = 0; i < lstGeneriMenuFisso->count(); ++i) lstGeneriMenuFisso->item(i)->setCheckState(Qt::Unchecked);
    lblGeneriMenuFisso->clear();
    restaurantSettings().generiMenuFisso.clear();
}

// Runs from the signal of a check box, while loading as well as on a touch. Errors are caught and
// logged here, because an exception must not pass out of a Qt signal handler. The warning appears
// only when ensurePriorityCentre returns true.
void FrmSetUp::VerificaPresenzaCentroPrioritario() {
    try {
        if (ensurePriorityCentre()) NewMsgBox(priorityCentreWarning(), 64, station().programTitle);
    } catch (...) {
        TracciaErrore(currentError(), kName, QStringLiteral("VerificaPresenzaCentroPrioritario"));
    }
}

// Unlocks the list and offers "Applica"; the unit in use stays the same until
// cmdConfermaUnita_Click stores the new one.
void FrmSetUp::cmdCambiaUnita_Click() {
    drListaUnita->setEnabled(true);
    cmdConfermaUnita->show();
}

void FrmSetUp::cmdConfermaUnita_Click() {
    // The unit goes to the station's state, to the station settings and to the file, so the
    // running program and the next start agree. The backup folder is derived from it: "d:" gives
    // "d:\Vexano\BckP".
    const QString unit = drListaUnita->currentText().left(2);
    StationState& st = station();
    st.UnitaBackup = unit;
    st.PathBackup = unit + QStringLiteral("\\Vexano\\BckP");
    stationSettings().UnitaRemovibile = unit;
    ScriviIni(stationFile(), "Postazione", "UnitaRemovibile", unit);
    cmdConfermaUnita->hide();
    drListaUnita->setEnabled(false);
}

void FrmSetUp::ClickPulsante(int index) {
    // The effect on the key comes first, because closing unloads the window that the key belongs
    // to. Index 0 is the skinned "Esci"; other indexes get the effect and nothing more.
    EffettoTasto(index, this, 1);
    if (index == 0) CmdChiudi_Click();
}
