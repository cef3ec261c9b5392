/*
 * Asks for one line of text in a modal dialog and hands it back through a single shared string.
 * InserisciStringa fills the form, passes the masking and keyboard options in two hidden fields,
 * shows it and returns the string once it closes; Form_Activate acts on those options. While the
 * dialog is open the same string records the typed characters, so Conferma, Esci and the close box
 * each have to settle it before the caller reads it.
 */
#include "core/dialogs/stringinput.h"

#include "core/dialogs/keyboard.h"
#include "core/base/errorlog.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/base/translation.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

QString& stringInputResult() {
    // There is one string for the whole program: loading the dialog again clears the previous
    // answer, so callers should take a copy.
    static QString result;
    return result;
}

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int l, int t, int w) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    setTwipsGeometry(b, l, t, w, 600);
    return b;
}

void maskInput(QLineEdit* e) {
    e->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk.
    e->setStyleSheet("lineedit-password-character: 42");
}

}  // namespace

frmInserisciStringa::frmInserisciStringa() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setClientTwips(this, 7860, 2595);
    LblDescrizioneInput = new QLabel(this);
    LblDescrizioneInput->setObjectName("LblDescrizioneInput");
    LblDescrizioneInput->setFont(QFont("Verdana", 12));
    LblDescrizioneInput->setWordWrap(true);
    setTwipsGeometry(LblDescrizioneInput, 120, 240, 6375, 735);
    TxtInputString = new QLineEdit(this);
    TxtInputString->setObjectName("TxtInputString");
    TxtInputString->setFont(QFont("Verdana", 12));
    setBackColor(TxtInputString, RGB(224, 224, 224));
    setTwipsGeometry(TxtInputString, 120, 1080, 7575, 495);
    cmdConferma = makeButton(this, "cmdConferma", "Conferma", 120, 1800, 1500);
    CmdEsci = makeButton(this, "CmdEsci", "Esci", 6360, 1800, 1305);
    CmdTastiera = makeButton(this, "CmdTastiera", "Tastiera", 6360, 120, 1380);
    TestoNascosto = new QLineEdit(this);
    TestoNascosto->setObjectName("TestoNascosto");
    TestoNascosto->hide();
    TxtTastiera = new QLineEdit(this);
    TxtTastiera->setObjectName("TxtTastiera");
    TxtTastiera->hide();
    connect(cmdConferma, &QPushButton::clicked, this, &frmInserisciStringa::cmdConferma_Click);
    connect(CmdEsci, &QPushButton::clicked, this, &frmInserisciStringa::CmdEsci_Click);
    connect(CmdTastiera, &QPushButton::clicked, this, &frmInserisciStringa::CmdTastiera_Click);
    TxtInputString->installEventFilter(this);
    createSkinArrays();
    centerWindow(this);
}

void frmInserisciStringa::Form_Load() {
    stringInputResult().clear();
    // Text put into the field before the form loads is lost here, so a default has to be set after
    // loading.
    TxtInputString->clear();
    createSkinElements(*this, 1, kSkinBackground);
    DisegnaTasto(cmdConferma, 1, "Verde", 1, this, 0);
    DisegnaTasto(CmdEsci, 2, "Grigio", 1, this, 0);
    DisegnaTasto(CmdTastiera, 3, "Viola", 1, this, 0);
    const InterfaceSettings& ui = interfaceSettings();
    setBackColor(this, ui.Sfondo2);
    setForeColor(this, ui.ListTitleColor2);
    setForeColor(LblDescrizioneInput, ui.ListTitleColor2);
    CaricaSfondoForm(*this);
}

void frmInserisciStringa::Form_Activate() {
    if (TestoNascosto->text() == "VERO") maskInput(TxtInputString);
    TxtInputString->setFocus();
    // With everything selected, the first key typed replaces the default text.
    TxtInputString->selectAll();
    if (TxtTastiera->text() == "Vero") {
        // Switched off before the keyboard opens, because its closing can activate this dialog
        // again and would otherwise open it once more, without end.
        TxtTastiera->setText("Falso");
        CmdTastiera_Click();
    }
}

// The close box answers as Esci: the characters recorded so far are no answer.
void frmInserisciStringa::Form_QueryUnload(int&, int unloadMode) {
    // Other kinds of unload pass untouched: cmdConferma_Click has just stored the answer when it
    // unloads the form, and clearing here would lose it.
    if (unloadMode != vbFormControlMenu) return;
    stringInputResult().clear();
}

void frmInserisciStringa::cmdConferma_Click() {
    // Takes the field as it stands, so default or pasted text counts although it was never
    // recorded key by key.
    stringInputResult() = TxtInputString->text();
    Unload();
}

void frmInserisciStringa::CmdEsci_Click() {
    stringInputResult().clear();
    Unload();
}

void frmInserisciStringa::CmdTastiera_Click() {
    QPointer<frmInserisciStringa> self(this);
    int mode = 3;
    frmTastiera& kb = form<frmTastiera>();
    kb.AbilitaDisabilita(mode, this, "TxtInputString", TestoNascosto->text().toUpper() == "VERO");
    kb.Show(vbModal);
    // The dialog may have been destroyed while the modal keyboard was open.
    if (!self) return;
    // Brings the record in line with what the keyboard wrote, so that Backspace then shortens both
    // together.
    stringInputResult() = TxtInputString->text();
    platform::sleepBlocking(200);
    TxtInputString->setFocus();
    QCoreApplication::processEvents();
    // Keys waiting during the pause are handled by processEvents. With "abc" selected, a waiting
    // "d" leaves only "d" in the field but "abcd" in the record, and this puts "abcd" back. The
    // dialog may also have closed in those events, hence the second test.
    if (self) TxtInputString->setText(stringInputResult());
}

void frmInserisciStringa::ClickPulsante(int index) {
    EffettoTasto(index, this, 1);
    // Adding 1 gives the button numbers used with DisegnaTasto in Form_Load.
    switch (index + 1) {
    case 1: cmdConferma_Click(); break;
    case 2: CmdEsci_Click(); break;
    case 3: CmdTastiera_Click(); break;
    default: break;
    }
}

bool frmInserisciStringa::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtInputString) {
        if (event->type() == QEvent::FocusIn) {
            TxtInputString->selectAll();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                cmdConferma_Click();
                return true;
            }
            QString& result = stringInputResult();
            if (k->key() == Qt::Key_Backspace) {
                if (result.isEmpty()) return false;  // the field deletes as usual
                // Once something is recorded, Backspace takes the last character off both the
                // record and the field, wherever the cursor is: "ab" becomes "a" in both.
                guard("TxtInputString_KeyPress", [&] { result.chop(1); });
                guard("TxtInputString_KeyPress", [&] {
                    QString t = TxtInputString->text();
                    // The record is shortened in a step of its own, so it has already lost its
                    // character when an empty field ends this one.
                    if (t.isEmpty()) throw AppError(ErrNo::InvalidProcedureCall, "Invalid procedure call or argument");
                    t.chop(1);
                    // setText also drops any selection and moves the cursor to the end.
                    TxtInputString->setText(t);
                });
                // Passed on, the key would make the field delete a second time.
                return true;
            }
            // Arrow and shift keys carry no text, and Escape or Ctrl+C give control characters;
            // none of these are recorded. The event still goes on, so the field inserts the
            // character itself.
            const QString typed = k->text();
            if (!typed.isEmpty() && typed.at(0).isPrint())
                guard("TxtInputString_KeyPress", [&] { result += typed; });
        }
    }
    return Form::eventFilter(watched, event);
}

QString InserisciStringa(const QString& descrizione, const QString& titolo, const QString& testoDefault,
                         const QString& mascherato, bool tastiera) {
    // Each stage catches and logs its own error, so a failed caption, for instance, does not keep
    // the dialog from being shown.
    const auto step = [](const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            const AppError e = currentError();
            TracciaErrore(e, "InserisciStringa", e.description);
        }
    };
    QPointer<frmInserisciStringa> dlg;
    step([&] { dlg = &form<frmInserisciStringa>(); });
    // If obtaining the form failed part way, an instance already in the registry is used.
    if (!dlg) dlg = qobject_cast<frmInserisciStringa*>(formregistry::find("frmInserisciStringa"));
    // The caller cannot tell this from Esci: both give an empty string.
    if (!dlg) return QString();
    step([&] {
        dlg->LblDescrizioneInput->setText(Traduci(descrizione));
        dlg->setCaption(Traduci(titolo));
    });
    step([&] { dlg->TxtInputString->setText(testoDefault); });
    // Form_Activate compares with exactly "VERO", so "Vero" or "vero" is brought to that spelling
    // and anything else, empty included, becomes "FALSO".
    step([&] { dlg->TestoNascosto->setText(mascherato.toUpper() == "VERO" ? "VERO" : "FALSO"); });
    step([&] { dlg->TxtTastiera->setText(tastiera ? "Vero" : "Falso"); });
    // Blocks until the dialog closes, so every option must be in place before it.
    step([&] { dlg->Show(vbModal); });
    // Read from the shared string and not from the dialog, which may no longer exist.
    return stringInputResult();
}
