#include "core/dialogs/dataentrypad.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/stringinput.h"
#include "core/base/wincolor.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The data-entry pad as its callers use it: prompt, mode word, show, read, unload.
struct PadAnswer {
    QString text, listTag, listText;
};
PadAnswer askPad(const QString& prompt, const QString& word, const QStringList& items = {}) {
    frmInserimentoDati& pad = form<frmInserimentoDati>();
    pad.lblDatoPerCosa->setText(prompt);
    if (items.isEmpty()) {
        pad.txtDato->clear();
        pad.Tag = word;
    } else {
        pad.cbCentro->clear();
        pad.cbCentro->addItems(items);
        pad.cbCentro->show();
        pad.Tag = "CNT";
    }
    pad.Show(vbModal);
    PadAnswer a{pad.txtDato->text(), controlTag(pad.cbCentro), pad.cbCentro->currentText()};
    pad.Unload();
    return a;
}

void mousePress(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

TEST(DataEntryPad, ConfirmCancelAndEnter) {
    UiFixture site;
    {
        ModalScript script;
        script.expect("frmInserimentoDati").type("txtDato", "Sala Verde").click("CmdOk");
        const PadAnswer a = askPad("Nome della Sala", "TUTTO");
        EXPECT_EQ(a.text, "Sala Verde");
        EXPECT_EQ(a.listTag, "");
    }
    {
        ModalScript script;
        script.expect("frmInserimentoDati").type("txtDato", "12").click("ImgSfondo(1)");  // skin of "Annulla"
        const PadAnswer a = askPad("Tavolo", "NUM");
        EXPECT_EQ(a.text, "");
        EXPECT_EQ(a.listTag, "Annulla");
    }
    {
        ModalScript script;
        script.expect("frmInserimentoDati").type("txtDato", "7").key("txtDato", Qt::Key_Return);
        EXPECT_EQ(askPad("Tavolo", "NUM").text, "7");
    }
    {
        ModalScript script;
        script.expect("frmInserimentoDati")
            .then([](Form& f) { static_cast<frmInserimentoDati&>(f).cbCentro->setCurrentIndex(1); })
            .key("cbCentro", Qt::Key_Return);
        const PadAnswer a = askPad("Centro di produzione", "", {"Cucina", "Bar"});
        EXPECT_EQ(a.listTag, "");
        EXPECT_EQ(a.listText, "Bar");
    }
    {
        ModalScript script;
        script.expect("frmInserimentoDati").click("LblPulsante(0)");  // skin of "Ok"
        EXPECT_EQ(askPad("Tavolo", "NUM").listTag, "");
    }
}

TEST(DataEntryPad, PressInTheFieldOpensTheKeyboardInTheModeOfTheTag) {
    UiFixture site;
    struct Case {
        const char* word;
        int mode;
    } cases[] = {{"NUM", 1}, {"NUMVIRG", 8}, {"TUTTONUMVIRG", 8}, {"NUM-1", 7}, {"LET", 2}, {"CHI", 4}, {"TUTTO", 3}};
    for (const Case& c : cases) {
        ModalScript script;
        int mode = 0;
        QString target;
        script.expect("frmInserimentoDati").then([](Form& f) {
            mousePress(static_cast<frmInserimentoDati&>(f).txtDato);
        }).click("CmdOk");
        script.expect("frmTastiera")
            .then([&](Form& f) {
                auto& kb = static_cast<frmTastiera&>(f);
                mode = kb.ModoTastiera();
                target = kb.NomeDestinazione();
            })
            .click("ssInvio");
        askPad("Quantità", c.word);
        EXPECT_EQ(mode, c.mode) << c.word;
        EXPECT_EQ(target, "txtDato");
    }
    EXPECT_EQ(dataEntryKeyboardMode("num"), 0);  // words compared exactly
    EXPECT_EQ(dataEntryKeyboardMode("CNT"), 0);
}

TEST(DataEntryPad, PromptTranslatedOnActivation) {
    UiFixture site;
    site.useEnglish({{"Nome della Sala", "Room name"}});
    ModalScript script;
    script.expect("frmInserimentoDati").click("CmdOk");
    script.expect("frmInserimentoDati").click("CmdOk");
    askPad("Nome della Sala", "TUTTO");
    askPad("Seleziona il Tavolo da Eliminare", "NUM");
    EXPECT_EQ(script.shown()[0].texts["lblDatoPerCosa"], "Room name");
    EXPECT_EQ(script.shown()[1].texts["lblDatoPerCosa"], "Seleziona il Tavolo da Eliminare");
}

TEST(StringDialog, ConfirmExitAndEnter) {
    UiFixture site;
    struct Case {
        std::function<void(ModalScript::Step&)> act;
        const char* answer;
    } cases[] = {
        {[](ModalScript::Step& s) { s.click("cmdConferma"); }, "120"},  // the default, untouched
        {[](ModalScript::Step& s) { s.click("CmdEsci"); }, ""},
        {[](ModalScript::Step& s) { s.type("TxtInputString", "").click("cmdConferma"); }, ""},
        {[](ModalScript::Step& s) { s.type("TxtInputString", "").keys("TxtInputString", "85").key("TxtInputString", Qt::Key_Return); }, "85"},
        {[](ModalScript::Step& s) { s.click("ImgSfondo(1)"); }, ""},   // skin of "Esci"
        {[](ModalScript::Step& s) { s.click("LblPulsante(0)"); }, "120"},
        // the close box after typing: no answer, as Esci
        {[](ModalScript::Step& s) { s.type("TxtInputString", "").keys("TxtInputString", "85").closeBox(); }, ""},
    };
    for (const Case& c : cases) {
        ModalScript script;
        c.act(script.expect("frmInserisciStringa"));
        EXPECT_EQ(InserisciStringa("Lunghezza del tavolo", "Tavolo", "120", "Falso", false), c.answer);
    }
}

TEST(StringDialog, BackspaceRemovesTheLastCharacterWhereverTheCaret) {
    UiFixture site;
    ModalScript script;
    script.expect("frmInserisciStringa")
        .type("TxtInputString", "")
        .keys("TxtInputString", "ab")
        .then([](Form& f) { static_cast<frmInserisciStringa&>(f).TxtInputString->setCursorPosition(0); })
        .key("TxtInputString", Qt::Key_Backspace)
        .then([](Form& f) { EXPECT_EQ(static_cast<frmInserisciStringa&>(f).TxtInputString->text(), "a"); })
        .type("TxtInputString", "")  // emptied while a character is still recorded
        .key("TxtInputString", Qt::Key_Backspace)
        .click("cmdConferma");
    EXPECT_EQ(InserisciStringa("Nome", "", "", "", false), "");
    const QStringList log = site.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith("*-frmInserisciStringa-TxtInputString_KeyPress-]")) << log[0].toStdString();
}

TEST(StringDialog, MaskedInputAndKeyboardOpenedOnce) {
    UiFixture site;
    site.useEnglish({{"Password", "Password:"}, {"Accesso", "Login"}});
    ModalScript script;
    bool keyboardPassword = false;
    // the keyboard opens from the dialog's own activation, before the dialog is handed over
    script.expect("frmTastiera")
        .then([&](Form& f) { keyboardPassword = static_cast<frmTastiera&>(f).lblDigitazione->echoMode() == QLineEdit::Password; })
        .click("ssNumeri(4)")
        .click("ssNumeri(2)")
        .click("ssInvio");
    script.expect("frmInserisciStringa")
        .then([](Form& f) {
            auto& d = static_cast<frmInserisciStringa&>(f);
            EXPECT_EQ(d.TxtInputString->echoMode(), QLineEdit::Password);
            EXPECT_EQ(d.TxtInputString->text(), "42");
            EXPECT_EQ(d.LblDescrizioneInput->text(), "Password:");
            EXPECT_EQ(d.caption(), "Login");
        })
        .click("cmdConferma");
    EXPECT_EQ(InserisciStringa("Password", "Accesso", "", "vErO", true), "42");
    EXPECT_TRUE(keyboardPassword);
    EXPECT_EQ(script.shown()[0].name, "frmTastiera");
    EXPECT_EQ(site.clock().waitedMs(), 200);

    interfaceSettings().Sfondo2 = RGB(10, 20, 30);
    interfaceSettings().ListTitleColor2 = RGB(200, 100, 0);
    ModalScript plain;
    plain.expect("frmInserisciStringa")
        .then([](Form& f) {
            auto& d = static_cast<frmInserisciStringa&>(f);
            EXPECT_EQ(d.TxtInputString->echoMode(), QLineEdit::Normal);
            EXPECT_EQ(d.TestoNascosto->text(), "FALSO");
            EXPECT_EQ(d.TxtTastiera->text(), "Falso");
            EXPECT_EQ(backColor(&d), RGB(10, 20, 30));
            EXPECT_EQ(foreColor(&d), RGB(200, 100, 0));
            EXPECT_EQ(foreColor(d.LblDescrizioneInput), RGB(200, 100, 0));
        })
        .click("cmdConferma");
    EXPECT_EQ(InserisciStringa("Nome", "", "Mario", "Si", false), "Mario");
}

TEST(FlashNotice, ShowsTranslatedTextForItsTimeAndCloses) {
    UiFixture site;
    site.useEnglish({{"Operazione eseguita", "Done"}});
    interfaceSettings().Sfondo2 = 0x00FF00;          // a Windows colour: blue, green, red from high to low
    interfaceSettings().ListTitleColor2 = 0x0000FF;  // red
    int looked = 0;
    site.clock().onWait = [&looked](int) {
        if (auto* notice = qobject_cast<frmInfo*>(formregistry::find("frmInfo"))) {
            const QLabel* label = notice->lblMsg;
            EXPECT_EQ(label->palette().color(label->backgroundRole()), QColor(0, 255, 0));
            EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(255, 0, 0));
            ++looked;
        }
    };
    ModalScript script;
    script.expect("frmInfo");
    script.expect("frmInfo");
    showFlashNotice("Operazione eseguita");
    showFlashNotice("Lista vuota...");
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Done");
    EXPECT_EQ(script.shown()[1].texts["lblMsg"], "Lista vuota...");
    EXPECT_EQ(site.clock().waitedMs(), 2 * 850);
    EXPECT_GE(looked, 2);
    site.clock().onWait = nullptr;
    EXPECT_FALSE(isFormLoaded("frmInfo"));
}
