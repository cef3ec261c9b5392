/*
 * Checks a typed code against the stored function passwords and leaves the outcome in the global
 * EsitoCodice. The caller's Tag decides which passwords count: Form_Load zeroes the outcome,
 * CmdOk_Click looks first for a reset phrase and then for a password named by Tag, and a match
 * closes the dialog. The stored values live in the interface settings and are written to the root
 * StFisc.ini as well, so a successful check that upgrades an older stored form changes both. The
 * reset itself is a function supplied from outside through registerSystemReset or setSystemReset.
 */
#include "core/dialogs/passworddialog.h"

#include "core/data/databaseset.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/msgbox.h"
#include "core/base/errorlog.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/base/inifiles.h"
#include "core/settings/interfacesettings.h"
#include "core/dialogs/keyboardswitch.h"
#include "core/base/passwords.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "platform/passwordhash.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

qint16 EsitoCodice = 0;

namespace {

// Two slots, so that emptying the installed one brings the registered one back without registering
// it again.
struct SystemResets {
    SystemReset registered, installed;
};

SystemResets& systemResets() {
    // Built on first use, so a registration that runs during static initialisation already finds
    // it constructed.
    static SystemResets r;
    return r;
}

// With both slots empty this returns an empty function, which throws when called; CmdOk_Click
// therefore tests it first.
const SystemReset& systemReset() {
    const SystemResets& r = systemResets();
    return r.installed ? r.installed : r.registered;
}

// The blank first entry lets the password number index the table directly. The order must stay
// that of passwordField: 4 is LevelR in both.
const char* const kPasswordKeys[] = {"", "LevelU", "LevelZ", "LevelS", "LevelR", "LevelT", "LevelQ"};

// Returns the live setting by reference, so assigning to the result changes the settings. Any
// number outside 1 to 5 lands on LevelQ, which is why callers check the range first.
QString& passwordField(int n) {
    InterfaceSettings& ui = interfaceSettings();
    switch (n) {
    case 1: return ui.LevelU;
    case 2: return ui.LevelZ;
    case 3: return ui.LevelS;
    case 4: return ui.LevelR;
    case 5: return ui.LevelT;
    default: return ui.LevelQ;
    }
}

QString rootStFisc() { return settings::filePath(settings::File::RootStFisc); }

// The reset phrase of a key, upper-cased; empty when the site turned it off.
QString resetPhrase(const char* key, const char* builtIn) {
    // The phrase is trimmed but the typed text is not, so a phrase typed with a trailing blank
    // does not match.
    return LeggiIni(rootStFisc(), "Azzeramento", key, builtIn).trimmed().toUpper();
}

bool hasOpenOrders() {
    return dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina").toInt() > 0;
}

}  // namespace

bool registerSystemReset(SystemReset reset) {
    systemResets().registered = std::move(reset);
    return true;
}

void setSystemReset(SystemReset reset) { systemResets().installed = std::move(reset); }

QString functionPasswordHash(const QString& plain) { return storePassword(plain.toUpper()); }

void storeFunctionPassword(int n, const QString& plain) {
    if (n < 1 || n > 6) return;
    QString& stored = passwordField(n);
    // Hashed once, so that the live value and the file hold the same text.
    stored = functionPasswordHash(plain);
    ScriviIni(rootStFisc(), "TrasmissioneDati", kPasswordKeys[n], stored);
}

// A successful check is not always read-only: it can replace the stored value, in memory and in
// the file, with the hash of the upper-cased code.
bool functionPasswordMatches(int n, const QString& typed) {
    if (n < 1 || n > 6) return false;
    QString& stored = passwordField(n);
    // With a hash stored, "abc1" is first verified as "ABC1" and only then as typed. A code
    // already in capitals has no second form to try.
    if (platform::isPasswordHash(stored)) {
        if (platform::verifyPassword(stored, typed.toUpper())) return true;
        // A hash of the code as typed, left by an earlier check of the administrator code: stored
        // again in the form above.
        if (typed == typed.toUpper() || !platform::verifyPassword(stored, typed)) return false;
        storeFunctionPassword(n, typed);
        return true;
    }
    // Reached by whatever is stored that is not a hash, an empty value included.
    const PasswordCheck c = checkPassword(stored, typed, LegacyPassword::ScrambledAnyCase);
    if (c.matches && c.rehash) {
        stored = functionPasswordHash(typed);
        ScriviIni(rootStFisc(), "TrasmissioneDati", kPasswordKeys[n], stored);
    }
    return c.matches;
}

bool matchesAdministratorCode(const QString& typed) { return functionPasswordMatches(4, typed); }

frmCodice::frmCodice() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setCaption("PassWord di accesso al modulo");
    setClientTwips(this, 6120, 3240);
    lblCodice = new QLabel("INSERIRE LA PASSWORD NELLA CASELLA", this);
    lblCodice->setObjectName("lblCodice");
    lblCodice->setFont(QFont("Verdana", 10, QFont::Bold));
    setTwipsGeometry(lblCodice, 120, 240, 5160, 360);
    TxtCodice = new QLineEdit(this);
    TxtCodice->setObjectName("TxtCodice");
    TxtCodice->setFont(QFont("Verdana", 14));
    TxtCodice->setEchoMode(QLineEdit::Password);
    setTwipsGeometry(TxtCodice, 120, 720, 5160, 495);
    ImgKeyVirtual = new QLabel(this);
    ImgKeyVirtual->setObjectName("ImgKeyVirtual");
    setTwipsGeometry(ImgKeyVirtual, 5400, 720, 480, 480);
    LblNota = new QLabel("* Premere Ok senza scrivere nulla se non protetto", this);
    LblNota->setObjectName("LblNota");
    setTwipsGeometry(LblNota, 120, 1320, 5880, 300);
    CmdOk = new QPushButton("&OK", this);
    CmdOk->setObjectName("CmdOk");
    setTwipsGeometry(CmdOk, 120, 2280, 1800, 660);
    CmdEsci = new QPushButton("ESCI", this);
    CmdEsci->setObjectName("CmdEsci");
    setTwipsGeometry(CmdEsci, 4080, 2280, 1800, 660);
    ImgHelp = new QLabel(this);
    ImgHelp->setObjectName("ImgHelp");
    setTwipsGeometry(ImgHelp, 5640, 120, 360, 360);
    TxtNomeModulo = new QLineEdit(this);
    TxtNomeModulo->setObjectName("TxtNomeModulo");
    TxtNomeModulo->hide();
    connect(CmdOk, &QPushButton::clicked, this, &frmCodice::CmdOk_Click);
    connect(CmdEsci, &QPushButton::clicked, this, &frmCodice::CmdEsci_Click);
    // The filter supplies what the widgets do not signal here: Enter and a press in the field, and
    // a click on the icon, since a QLabel has no clicked signal.
    TxtCodice->installEventFilter(this);
    ImgKeyVirtual->installEventFilter(this);
    createSkinArrays();
    centerWindow(this);
}

void frmCodice::Form_Load() {
    guard("Form_Load", [&] { createSkinElements(*this, 1, kSkinBackground); });
    guard("Form_Load", [&] { showKeyboardIcon(*this, interfaceSettings().TastieraVirtualeAttiva); });
    guard("Form_Load", [&] {
        // Buttons are numbered from 1 here but reach ClickPulsante counted from 0: button 1
        // arrives as index 0.
        DisegnaTasto(CmdOk, 1, "Verde", 1, this, 0);
        DisegnaTasto(CmdEsci, 2, "Grigio", 1, this, 0);
    });
    guard("Form_Load", [&] {
        const InterfaceSettings& ui = interfaceSettings();
        setBackColor(this, ui.Sfondo2);
        setBackColor(lblCodice, ui.Sfondo2);
        setForeColor(lblCodice, ui.ListTitleColor2);
        setForeColor(LblNota, ui.ListTitleColor2);
    });
    guard("Form_Load", [&] { CaricaSfondoForm(*this); });
    // Only a matching password sets another value later, so closing the dialog in any other way
    // reads as refused.
    EsitoCodice = 0;
}

void frmCodice::CmdOk_Click() {
    // Goes into the error log with the procedure name: "CmdOk_Click 4" means the failure came
    // while the items of Tag were being checked.
    int passo = 1;
    // The message box and the reset can run for a while, and the dialog may be destroyed
    // meanwhile; the pointer then turns null.
    QPointer<frmCodice> self(this);
    try {
        const QString typed = TxtCodice->text();
        const QString upper = typed.toUpper();
        passo = 2;
        const QString phrase1 = resetPhrase("FraseAzzeramento", kFraseAzzeramento);
        const QString phrase2 = resetPhrase("FraseAzzeramentoForzato", kFraseAzzeramentoForzato);
        // Without the empty test, OK on an empty field would equal a phrase the site has turned
        // off and start the reset. Phrases come before passwords, so a password spelled like an
        // active phrase is never compared.
        if (!upper.isEmpty() && (upper == phrase1 || upper == phrase2)) {
            passo = 3;
            EsitoCodice = 0;
            // The first phrase resets only with no order line open; the second in any case. Either
            // clears the restaurant's working tables at once.
            if (upper == phrase1 && hasOpenOrders()) NewMsgBox("Ci sono dei tavoli aperti. impossibile azzerare", 0);
            else if (systemReset()) systemReset()(1);
            // The dialog closes after a phrase whether or not the reset ran, and the caller sees
            // 0.
            if (self) Unload();
            return;
        }
        passo = 4;
        qint16 result = 0;
        // "Pw2*Pw6" gives two items, and a match with either yields 1, so the caller cannot tell
        // which password was used. The digit test keeps the number within 1 to 6; items such as
        // "GEN" or "Pw7" are passed over.
        for (const QString& item : Tag.split('*')) {
            if (item.size() == 3 && item.startsWith("Pw") && item.at(2) >= '1' && item.at(2) <= '6' &&
                functionPasswordMatches(item.at(2).digitValue(), typed)) {
                result = 1;
                break;
            }
        }
        passo = 5;
        // These codes must be the whole Tag: "GEN*Pw2" gets only the Pw2 check above. Each is tied
        // to one password and has its own result, for example "SNF" to password 2 and result 2.
        if (result == 0) {
            if (Tag == "AOT" && matchesAdministratorCode(typed)) result = 3;
            else if (Tag == "SNF" && functionPasswordMatches(2, typed)) result = 2;
            else if (Tag == "GEN" && functionPasswordMatches(1, typed)) result = 1;
        }
        passo = 6;
        if (result != 0) {
            // Set before Unload, because the caller reads it as soon as the modal Show returns.
            EsitoCodice = result;
            // An empty Tag matches no password, so the next caller has to state its own function
            // code.
            Tag.clear();
            Unload();
            return;
        }
        EsitoCodice = 0;
        NewMsgBox("PASSWORD ERRATA RIPROVARE", 48, "ATTENZIONE");
        // The fields belong to the dialog and must not be touched if it went away behind the
        // message.
        if (!self) return;
        TxtCodice->clear();
        TxtCodice->setFocus();
    } catch (...) {
        // An error during the check counts as a refusal.
        EsitoCodice = 0;
        TracciaErrore(currentError(), name(), "CmdOk_Click " + QString::number(passo));
    }
}

void frmCodice::CmdEsci_Click() {
    try {
        EsitoCodice = 0;
        Unload();
    } catch (...) {
        TracciaErrore(currentError(), name(), "CmdEsci_Click");
    }
}

void frmCodice::ImgKeyVirtual_Click() { switchVirtualKeyboard(*this, name()); }

void frmCodice::ClickPulsante(int index) {
    // Comes before the handlers because either of them can unload the form.
    EffettoTasto(index, this, 1);
    if (index == 0) CmdOk_Click();
    else if (index == 1) CmdEsci_Click();
}

bool frmCodice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtCodice && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Return is the main key and Enter the one on the number pad. The event is consumed, so
        // nothing else acts on the same key after the check has run.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            try {
                CmdOk_Click();
            } catch (...) {
                TracciaErrore(currentError(), name(), "TxTCodice_Keypressed");
            }
            return true;
        }
    } else if (watched == TxtCodice && event->type() == QEvent::MouseButtonPress) {
        if (interfaceSettings().TastieraVirtualeAttiva) {
            guard("TxtCodice_MouseDown", [&] {
                int mode = 9;
                frmTastiera& kb = form<frmTastiera>();
                // The target field is named before the keyboard is shown, as Show blocks until it
                // closes. The last argument marks the input as masked.
                kb.AbilitaDisabilita(mode, this, "TxtCodice", true);
                kb.Show(vbModal);
            });
        }
    } else if (watched == ImgKeyVirtual && event->type() == QEvent::MouseButtonRelease) {
        ImgKeyVirtual_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}
