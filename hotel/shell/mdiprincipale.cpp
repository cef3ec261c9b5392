#include "hotel/shell/mdiprincipale.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/passwords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/touchfields.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"
#include "core/startup/captions.h"
#include "hotel/bookingreports.h"
#include "hotel/rooms.h"
#include "restaurant/tableplan/tableplanform.h"
#include "platform/unitofwork.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString kShell = QStringLiteral("mdiPrincipale");

const bool registered = [] {
    registerFormFactory(kShell, [] {
        auto* shell = new mdiPrincipale();
        setBookingShell(shell);
        return static_cast<Form*>(shell);
    });
    registerFormFactory(QStringLiteral("frmGestPsw"), [] { return new frmGestPsw(); });
    registerFormFactory(QStringLiteral("frmAbout"), [] { return new frmAbout(); });
    return true;
}();

struct ToolKey {
    const char* key;
    const char* design;
    enum Caption { Translated, Keyword, Unchanged } caption;
    const char* shown;  // the caption after load (translated or keyword)
    const char* tip;
};
const ToolKey kKeys[] = {
    {"tbPrenotazioni", "Prenotazioni", ToolKey::Translated, "Prenotazioni", "Richiama la situazione Prenotazioni"},
    {"tbContatti", "Clienti", ToolKey::Translated, "Clienti", "Gestione dei Contatti"},
    {"tbScheda", "Consumi", ToolKey::Keyword, "Consumi", ""},
    {"tbConto", "Conto", ToolKey::Translated, "Conto", ""},
    {"tbMail", "Mail", ToolKey::Translated, "Mail", "Invia email"},
    {"tbServizi", "Servizi", ToolKey::Translated, "Stanze", ""},
    {"tbAddebito", "Addebito", ToolKey::Translated, "Addebito", ""},
    {"tbFile", "Files", ToolKey::Unchanged, "Files", "Leggi "},
    {"tbRistorante", "Ristorante", ToolKey::Keyword, "Ristorante", ""},
    {"tbPuntoCassa", "Diviv Uvida", ToolKey::Translated, "Diviv Uvida", "Diviv Uvida"},
    {"TbMenùFunzioni", "Menù Funzioni", ToolKey::Translated, "Menù Funzioni", ""},
    {"tbEsci", "Esci", ToolKey::Translated, "Esci", ""},
};

void open(const QString& window, const QString& shown, int modal) { showWindowOrFeatureToCome(window, shown, modal); }

// The booking service is made sure of by the first shell of the run: a shell closed by its close
// box and shown again is a new window that only loads.
bool serviceChecked = false;
const bool serviceCheckReset = registerStateReset([] { serviceChecked = false; });

}  // namespace

// --- the shell -------------------------------------------------------------------------------

mdiPrincipale::mdiPrincipale() {
    setObjectName(kShell);
    setCaption(QStringLiteral("Gestione Prenotazioni"));
    setClientTwips(this, 11880, 8460);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // Menus a finger can open and choose from, as the keys below.
    menuBar->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 14px 20px; } QMenu::item { padding: 14px 36px 14px 24px; }"));
    column->setMenuBar(menuBar);
    const auto entry = [&](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, [this, name] { menuClick(QString::fromUtf8(name)); });
    };
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    entry(file, "mnuPrenotazioni", QStringLiteral("&Prenotazioni"));
    entry(file, "mnuContatti", QStringLiteral("&Contatti"));
    entry(file, "mnuEsci", QStringLiteral("&Esci"));
    QMenu* settingsMenu = menuBar->addMenu(QStringLiteral("&Impostazioni"));
    settingsMenu->setObjectName(QStringLiteral("mnuImposta"));
    entry(settingsMenu, "mnuDatiAzienda", QStringLiteral("Dati Azienda"));
    // The booking module's company data have no window here: the entry shows it is not to be chosen.
    settingsMenu->actions().constLast()->setEnabled(false);
    entry(settingsMenu, "mnuServizi", QStringLiteral("&Servizi"));
    // The booking database's two reports, each shown afresh in the print preview.
    QMenu* prints = menuBar->addMenu(QStringLiteral("S&tampe"));
    prints->setObjectName(QStringLiteral("mnuStampe"));
    entry(prints, "mnuStampaServizi", QStringLiteral("Situazione Servizi"));
    entry(prints, "mnuStampaContatti", QStringLiteral("Elenco Contatti - Documenti"));
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    entry(help, "mnuGestPsw", QStringLiteral("Gestione Password"));
    help->addSeparator()->setObjectName(QStringLiteral("mnuSpazio1"));
    entry(help, "mnuInfo", QStringLiteral("Informazioni su..."));

    // The toolbar: two rows of six keys a finger can hit.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    auto* grid = new QGridLayout(bar);
    int i = 0;
    for (const ToolKey& k : kKeys) {
        auto* b = new QPushButton(QString::fromUtf8(k.design), bar);
        const QString key = QString::fromUtf8(k.key);
        b->setObjectName(key);
        b->setMinimumHeight(60);
        if (*k.tip) b->setToolTip(QString::fromUtf8(k.tip));
        // The load sets each key's caption from the table above ("Files" stays as designed): the
        // window's translation of its other captions leaves the keys alone.
        markAsData(b);
        grid->addWidget(b, i / 6, i % 6);
        connect(b, &QPushButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        Toolbar1[key] = b;
        ++i;
    }
    column->addWidget(bar);
    column->addStretch(1);
    auto* status = new QWidget(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    // The 13 panels in two rows, so that the planner's totals fit (three rows on the small screen).
    auto* panels = new QGridLayout(status);
    // Clear of the screen's edges as the keys above are: the bottom row stood on the edge.
    const QMargins keys = grid->contentsMargins();
    panels->setContentsMargins(keys.left(), 2, keys.right(), keys.bottom());
    for (int p = 0; p < 13; ++p) {
        auto* l = new QLabel(status);
        l->setObjectName(QStringLiteral("Panel%1").arg(p + 1));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        panels->addWidget(l, p / 7, p % 7);
        StatusBar1.push_back(l);
    }
    column->addWidget(status);
    // The planner's last totals, also those it counted while no shell was made.
    setPanels(bookingShell().panels);
    if (!std::exchange(serviceChecked, true)) bookingshell::Controlli();
}

mdiPrincipale::~mdiPrincipale() {
    if (&bookingShell() != this) return;
    setBookingShell(nullptr);
    bookingShell().setPanels(panels);  // kept for the next shell
}

void mdiPrincipale::setPanels(const QStringList& texts) {
    panels = texts;
    for (size_t p = 0; p < StatusBar1.size(); ++p)
        StatusBar1[p]->setText(static_cast<qsizetype>(p) < texts.size() ? texts[static_cast<qsizetype>(p)] : QString());
}

void mdiPrincipale::Form_Load() {
    const QString proc = QStringLiteral("Load form");
    // The shell holds the hotel's windows: it takes the station's whole screen, whose keys and
    // panels its layout spreads over, and nothing of the window behind shows at its edges.
    guard(proc, [&] {
        const bool big = station().layout1024;
        setClientTwips(this, pixelsToTwips(big ? 1024 : 800), pixelsToTwips(big ? 768 : 600));
        // On the small screen seven panels a row leave a three-figure total no room ("No. of
        // Adults: 120" cut at the right edge): five a row, in three rows.
        if (auto* panels = qobject_cast<QGridLayout*>(findChild<QWidget*>(QStringLiteral("StatusBar1"))->layout())) {
            const int perRow = big ? 7 : 5;
            for (size_t p = 0; p < StatusBar1.size(); ++p) {
                panels->removeWidget(StatusBar1[p]);
                panels->addWidget(StatusBar1[p], static_cast<int>(p) / perRow, static_cast<int>(p) % perRow);
            }
        }
    });
    guard(proc, [&] {
        for (const ToolKey& k : kKeys) {
            QPushButton* b = Toolbar1[QString::fromUtf8(k.key)];
            if (k.caption == ToolKey::Translated) b->setText(Traduci(QString::fromUtf8(k.shown)));
            if (k.caption == ToolKey::Keyword) b->setText(parolaChiave(QString::fromUtf8(k.shown)));
        }
    });
    guard(proc, [&] { ElencaNomeOggetti(*this, false); });
    guard(proc, [&] { FormCaptionSet(this, 1); });
    plannerDue_ = true;
}

// The planner comes with the loaded shell when the shell is first shown (the start loads the shell
// hidden).
void mdiPrincipale::Form_Activate() {
    if (!isVisible() || !plannerDue_) return;
    plannerDue_ = false;
    guard(QStringLiteral("Load form"),
          [&] { open(QStringLiteral("FrmPrenotazioni"), Traduci(QStringLiteral("Prenotazioni")), vbModeless); });
}

void mdiPrincipale::Toolbar1_ButtonClick(const QString& key) {
    const QString shown = Toolbar1.count(key) ? Toolbar1[key]->text() : key;
    try {
        if (key == QLatin1String("tbPrenotazioni")) return open(QStringLiteral("FrmPrenotazioni"), shown, vbModeless);
        if (key == QLatin1String("tbContatti")) return open(QStringLiteral("frmClienti"), shown, vbModeless);
        if (key == QLatin1String("tbScheda")) {
            CustomerTillWindow& till = customerTillWindow();
            till.load();
            till.TxtCodPrenotazione = QStringLiteral("0");
            till.prepareForBookingShell();
            return open(QStringLiteral("CassaCliente"), shown, vbModeless);
        }
        if (key == QLatin1String("tbConto")) return open(QStringLiteral("FrmBollaMag"), shown, vbModeless);
        if (key == QLatin1String("tbMail")) {
            try {
                open(QStringLiteral("frmMail_Hotel"), shown, vbModal);
            } catch (...) {
                TracciaErrore(currentError(), kShell, QStringLiteral("GestisciInvioMail"));
            }
            return;
        }
        if (key == QLatin1String("tbServizi")) return open(QStringLiteral("frmServizi"), shown, vbModeless);
        if (key == QLatin1String("tbAddebito")) return open(QStringLiteral("FrmAddebitoGiornaliero"), shown, vbModal);
        if (key == QLatin1String("tbFile")) return open(QStringLiteral("FrmAggiornamentoPrezzi"), shown, vbModeless);
        // The plan of the station's layout: the one the restaurant already shows.
        if (key == QLatin1String("tbRistorante")) return open(tablePlanFormName(), shown, vbModeless);
        if (key == QLatin1String("tbPuntoCassa")) {
            if (Form* till = formByName(QStringLiteral("PrincipaleCassa"))) {
                till->Load();
                if (bookingshell::clearTillCustomer()) bookingshell::clearTillCustomer()();
            }
            return open(QStringLiteral("PrincipaleCassa"), shown, vbModal);
        }
        if (key == QString::fromUtf8("TbMenùFunzioni")) return open(QStringLiteral("frmPrincipale"), shown, vbModeless);
        if (key == QLatin1String("tbEsci")) Hide();
    } catch (...) {
        TracciaErrore(currentError(), kShell, QStringLiteral("Toolbar1_ButtonClick"));
    }
}

// "&Contatti" and "&Esci" act as their toolbar keys: the customer register, hiding the shell.
// "Dati Azienda" stays greyed: the company data have no window.
void mdiPrincipale::menuClick(const QString& entry) {
    if (entry == QLatin1String("mnuPrenotazioni")) Toolbar1_ButtonClick(QStringLiteral("tbPrenotazioni"));
    if (entry == QLatin1String("mnuContatti")) Toolbar1_ButtonClick(QStringLiteral("tbContatti"));
    if (entry == QLatin1String("mnuEsci")) Hide();
    if (entry == QLatin1String("mnuServizi")) Toolbar1_ButtonClick(QStringLiteral("tbServizi"));
    if (entry == QLatin1String("mnuGestPsw")) open(QStringLiteral("frmGestPsw"), QStringLiteral("Gestione Password"), vbModal);
    if (entry == QLatin1String("mnuInfo")) open(QStringLiteral("frmAbout"), QStringLiteral("Informazioni su..."), vbModal);
    if (entry == QLatin1String("mnuStampaServizi")) showBookingReport([] { return rptServizi(1); });
    if (entry == QLatin1String("mnuStampaContatti")) showBookingReport([] { return rptDocContatti(dbPrenotazioni); });
}

// A report that cannot be made (a missing table, a failing query) is logged and the user told.
void mdiPrincipale::showBookingReport(const std::function<ReportDefinition()>& make) {
    if (!runStep(kShell, QStringLiteral("menuStampe"), [&] { showReport(make()); }))
        MsgBox(Traduci(QStringLiteral("Stampa NON inoltrata: vedere il registro errori.")), vb::Exclamation);
}

// --- the shell's routines --------------------------------------------------------------------

namespace bookingshell {

qint16 TrovaIDServizio(platform::UnitOfWork& uow) {
    try {
        const qint64 largest = uow.scalar(QStringLiteral("SELECT MAX(CodServizio) FROM TabServizi")).toLongLong();
        if (largest <= 0) return 1;
        if (largest + 1 > 32767) throw AppError(6, QStringLiteral("Overflow"));
        return static_cast<qint16>(largest + 1);
    } catch (...) {
        TracciaErrore(currentError(), kShell, QStringLiteral("TrovaIDServizio"));
        return 0;
    }
}

bool Controlli() {
    try {
        // The booking service in the station's word, whatever its capitals: the room type the
        // booking entry preselects by that word.
        const QString keyword = QStringLiteral("Prenotazione");
        const QString word = parolaChiave(keyword).isEmpty() ? keyword : parolaChiave(keyword);
        platform::UnitOfWork uow(dbPrenotazioni);
        if (uow.query(QStringLiteral("SELECT 1 FROM TabServizi WHERE UPPER(NomeServizio) = UPPER(?) LIMIT 1"), {word}).next()) return true;
        const qint16 key = TrovaIDServizio(uow);
        if (key == 0) return false;  // no key left: no row with a key of 0
        uow.exec(QStringLiteral("INSERT INTO TabServizi (CodServizio, NomeServizio, PrezzoUnitario) VALUES (?, ?, 0)"), {key, word});
        uow.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kShell, QStringLiteral("Controlli"));
        return false;
    }
}

std::function<void()>& clearTillCustomer() {
    static std::function<void()> f;
    return f;
}

PasswordChange changeBookingPassword(const QString& oldPassword, const QString& newPassword, const QString& verify) {
    QString stored;
    {
        QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Flag FROM DatiSocieta ORDER BY ID LIMIT 1"));
        if (q.next()) stored = q.value(0).toString();
    }
    if (!checkPassword(stored, oldPassword, LegacyPassword::Scrambled).matches) return PasswordChange::WrongOld;
    if (newPassword != verify) return PasswordChange::Mismatch;
    if (newPassword.isEmpty()) return PasswordChange::Empty;
    const QString hash = storePassword(newPassword);
    platform::UnitOfWork uow(dbPrenotazioni);
    // A table without its row gets one, so that the password is kept.
    if (uow.exec(QStringLiteral("UPDATE DatiSocieta SET Flag = ?"), {hash}) == 0)
        uow.exec(QStringLiteral("INSERT INTO DatiSocieta (Flag) VALUES (?)"), {hash});
    uow.commit();
    return PasswordChange::Changed;
}

std::function<bool(const QString&, const QStringList&)>& programLauncher() {
    static std::function<bool(const QString&, const QStringList&)> f = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
    return f;
}

}  // namespace bookingshell

// --- password window -------------------------------------------------------------------------

frmGestPsw::frmGestPsw() {
    setObjectName(QStringLiteral("frmGestPsw"));
    setWindowFlags(Qt::Dialog);
    setCaption(QStringLiteral("Accesso al software"));
    setClientTwips(this, 7200, 4560);
    const auto row = [&](const char* name, const QString& caption, int top) {
        auto* l = new QLabel(caption, this);
        setTwipsGeometry(l, 240, top, 2700, 540);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // a "*" per character
        e->setMaxLength(22);
        setFieldKeyboardMode(e, 3);  // a touch opens the letters' keyboard, masked as the box is
        setTwipsGeometry(e, 3000, top, 3960, 540);
        return e;
    };
    txtOldPasword = row("txtOldPasword", QStringLiteral("Vecchia Password"), 240);
    txtPassword = row("txtPassword", QStringLiteral("Nuova Password:"), 900);
    txtVerPassword = row("txtVerPassword", QStringLiteral("Verifica Password:"), 1560);
    auto* note = new QLabel(QStringLiteral("N.B.:- Lunghezza Max Password 22 caratteri\n- Attenzione alle Maiuscole/Minuscole"), this);
    note->setObjectName(QStringLiteral("lblNote"));
    setTwipsGeometry(note, 240, 2220, 6720, 900);
    CmdOk = new QPushButton(QStringLiteral("OK"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdOk->setDefault(true);
    setTwipsGeometry(CmdOk, 240, 3480, 3240, 840);
    cmdCancel = new QPushButton(QStringLiteral("Annulla"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    setTwipsGeometry(cmdCancel, 3720, 3480, 3240, 840);
    connect(CmdOk, &QPushButton::clicked, this, &frmGestPsw::CmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Unload(); });
    createSkinArrays();
    centerWindow(this);
}

void frmGestPsw::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return cmdCancel->click();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return CmdOk->click();
    Form::keyPressEvent(e);
}

void frmGestPsw::CmdOk_Click() {
    bookingshell::PasswordChange r = bookingshell::PasswordChange::WrongOld;
    try {
        r = bookingshell::changeBookingPassword(txtOldPasword->text(), txtPassword->text(), txtVerPassword->text());
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("frmGestPsw"), QStringLiteral("CmdOk_Click"));
        MsgBox(QStringLiteral("Operazione non effettuata..."), vb::Critical, QStringLiteral("Prenotazioni"));
        return;
    }
    switch (r) {
    case bookingshell::PasswordChange::WrongOld:
        MsgBox(QStringLiteral("Vecchia password non valida - Impossibile continuare"), vb::Critical, QStringLiteral("Prenotazioni"));
        txtOldPasword->clear();
        txtPassword->clear();
        txtVerPassword->clear();
        txtOldPasword->setFocus();
        return;
    case bookingshell::PasswordChange::Mismatch:
    case bookingshell::PasswordChange::Empty:
        MsgBox(r == bookingshell::PasswordChange::Mismatch ? QStringLiteral("PASSWORD ERRATA - RIPROVARE")
                                                           : QStringLiteral("DEFINIRE UNA PASSWORD - RIPROVARE"),
               vb::Exclamation, QStringLiteral("ATTENZIONE"));
        txtPassword->clear();
        txtVerPassword->clear();
        txtPassword->setFocus();
        return;
    case bookingshell::PasswordChange::Changed:
        MsgBox(QStringLiteral("La Password è Stata Cambiata."), vb::Information, QStringLiteral("Prenotazioni"));
        Unload();
        return;
    }
}

// --- about box -------------------------------------------------------------------------------

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog);
    setClientTwips(this, 8400, 4800);
    const auto label = [&](const char* name, int top, int height) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        setTwipsGeometry(l, 240, top, 7920, height);
        return l;
    };
    lblTitle = label("lblTitle", 240, 600);
    lblVersion = label("lblVersion", 900, 480);
    lblDescription = label("lblDescription", 1500, 1200);
    CmdOk = new QPushButton(QStringLiteral("OK"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    setTwipsGeometry(CmdOk, 5520, 3720, 2640, 840);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    setTwipsGeometry(cmdSysInfo, 240, 3720, 2640, 840);
    connect(CmdOk, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [] { bookingshell::StartSysInfo(); });
    createSkinArrays();
    centerWindow(this);
}

void frmAbout::Form_Load() {
    const QString title = station().programTitle;
    setCaption(Traduci(QStringLiteral("Informazioni su")) + QLatin1Char(' ') + title);
    const QStringList v = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    const auto part = [&](int i) { return i < v.size() ? QString::number(v[i].toInt()) : QStringLiteral("0"); };
    lblVersion->setText(Traduci(QStringLiteral("Versione")) + QLatin1Char(' ') + part(0) + QLatin1Char('.') + part(1) + QLatin1Char('.') + part(2));
    lblTitle->setText(title);
    lblDescription->setText(QStringLiteral("Software sviluppato per rispondere alla esigenza \r\ndi informatizzare la gestione delle Prenotazioni"));
}
