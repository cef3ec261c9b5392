// The settings window and the company data worked by touch on the demo station: "Avanzate" of
// the program set-up opens FrmSetUp, a finger goes through its usable tabs, ticks a switch and
// leaves with "Esci"; the main window's information key opens the company data, which a finger
// unlocks, fills and saves.
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/dialogs/keyboard.h"
#include "core/forms/formregistry.h"
#include "core/settings/companydata.h"
#include "layoutcheck.h"
#include "mainwindow/frmprincipale.h"
#include "modalscript.h"
#include "setup/window/datiges.h"
#include "setup/window/frmsetup.h"
#include "setup/window/setuppuntocassa.h"
#include "touchstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// "Avanzate" of the program set-up touched from the main window: the body works the settings
// window and leaves it.
void inTheSettings(TouchStation& station, const std::function<void(FrmSetUp&)>& body) {
    ModalScript script;
    script.expect("SetUpPuntoCassa").then([&](Form& f) {
        auto& w = static_cast<SetUpPuntoCassa&>(f);
        EXPECT_TRUE(station.screen.tap(drawnKey(w, w.CmdSetUpProgramma, 1)));  // "Avanzate", drawn as a skin
        EXPECT_TRUE(station.screen.tap(drawnKey(w, w.CmdEsci, 3)));
    });
    script.expect("FrmSetUp").then([&](Form& f) { body(static_cast<FrmSetUp&>(f)); });
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdSetCassa");
    EXPECT_EQ(script.pending(), 0);
}

}  // namespace

TEST(TouchAdvancedSetUp, AvanzateOpensTheSettingsAndEsciStoresThem) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    QStringList faults;
    QStringList tabsSeen;
    inTheSettings(station, [&](FrmSetUp& w) {
        for (int tab = 0; tab < 12; ++tab) {
            if (!FrmSetUp::usableTab(tab)) {
                EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("SSTab1Key%1").arg(tab)), nullptr);
                continue;
            }
            EXPECT_TRUE(station.screen.tap(QStringLiteral("SSTab1Key%1").arg(tab)));
            tabsSeen << w.SSTab1->tabText(w.SSTab1->currentIndex());
            faults << layoutFaults(&w, station.screen.screenRect());
            station.screen.saveScreenshot(QStringLiteral("frmsetup-tab%1").arg(tab));
        }
        EXPECT_TRUE(station.screen.tap("SSTab1Key11"));
        const bool before = w.ckStampaOra->isChecked();
        EXPECT_TRUE(station.screen.tap(w.ckStampaOra));
        EXPECT_NE(w.ckStampaOra->isChecked(), before);
        EXPECT_TRUE(station.screen.tap("SSTab1Key0"));
        EXPECT_TRUE(station.screen.tap("CmdModifica"));
        EXPECT_TRUE(w.txtiva1->isEnabled());
        EXPECT_TRUE(station.screen.tap(skinKey(w, 1)));  // "Esci"
    });
    EXPECT_EQ(tabsSeen.size(), 6);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_FALSE(isFormLoaded("FrmSetUp"));
}

TEST(TouchCompanyData, TheInformationKeyOpensItAndAFingerSavesTheOwner) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdInformazioni");  // modeless
    ASSERT_TRUE(isFormLoaded("datiges"));
    auto* w = dynamic_cast<datiges*>(formByName("datiges"));
    ASSERT_NE(w, nullptr);
    const QStringList faults = layoutFaults(w, station.screen.screenRect());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    station.screen.saveScreenshot("datiges");
    {
        ModalScript script;
        script.expect("frmCodice").click("CmdOk");
        EXPECT_TRUE(station.screen.tap(skinKey(*w, 2)));  // "Modifica"
    }
    ASSERT_TRUE(w->editing());
    {  // The owner typed on the station's keyboard: a touch station has no other.
        ModalScript keyboard;
        keyboard.expect("frmTastiera").then([&](Form& k) {
            auto& kb = static_cast<frmTastiera&>(k);
            kb.lblDigitazione->clear();
            kb.lblDigitazione->setFocus();
            station.screen.type("giulia bianchi");
            EXPECT_TRUE(station.screen.tap(kb.cmdConferma));
        });
        EXPECT_TRUE(station.screen.tap(w->TxtNomeTitolare));
        EXPECT_EQ(keyboard.pending(), 0) << "no keyboard on the owner's name";
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_TRUE(station.screen.tap(skinKey(*w, 1)));  // "Salva"
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Salvataggio Effettuato!");
    }
    EXPECT_EQ(companyData().NomeTitolare, "Giulia bianchi");
    EXPECT_EQ(main->LblNomeZorid->text(), "Giulia bianchi");
    EXPECT_TRUE(station.screen.tap(skinKey(*w, 3)));  // "Esci"
    EXPECT_FALSE(isFormLoaded("datiges"));
}

// Switching the interface language translates the window's words, never its addresses: the
// support site and mail addresses read as written, and a touch on the site opens that address.
TEST(TouchCompanyData, TheLanguageSwitchLeavesTheAddressesAsWritten) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* main = dynamic_cast<frmPrincipale*>(formByName("frmPrincipale"));
    ASSERT_NE(main, nullptr);
    main->clickButton("CmdInformazioni");
    auto* w = dynamic_cast<datiges*>(formByName("datiges"));
    ASSERT_NE(w, nullptr);
    const QString site = w->Label23->text(), support = w->LblIndMail[0]->text(), info = w->LblIndMail[1]->text();
    ASSERT_EQ(site.toStdString(), "www.ordalis.it");
    ASSERT_TRUE(station.screen.tap(w->CmbLingua));
    const int english = w->CmbLingua->findText("English");
    ASSERT_GE(english, 0);
    w->CmbLingua->hidePopup();
    w->CmbLingua->setCurrentIndex(english);
    emit w->CmbLingua->activated(english);
    QCoreApplication::processEvents();
    EXPECT_EQ(::station().Lingua.toStdString(), "English");
    EXPECT_EQ(w->Label23->text().toStdString(), site.toStdString());
    EXPECT_EQ(w->LblIndMail[0]->text().toStdString(), support.toStdString());
    EXPECT_EQ(w->LblIndMail[1]->text().toStdString(), info.toStdString());
    QStringList opened;
    const auto shell = datiges::shellOpen();
    datiges::shellOpen() = [&](const QString& a) {
        opened << a;
        return 42;
    };
    EXPECT_TRUE(station.screen.tap(w->Label23));
    datiges::shellOpen() = shell;
    EXPECT_EQ(opened.join("|").toStdString(), "www.ordalis.it");
    station.screen.saveScreenshot("datiges-english");
    w->CmbLingua->setCurrentIndex(w->CmbLingua->findText("Italiano"));
    emit w->CmbLingua->activated(w->CmbLingua->currentIndex());
    w->Unload();
}

// A touch station has no keyboard: the receipt header is typed on the screen's keyboard and kept
// by "Applica"; a number box opens the keypad, and what the keyboard types still passes the box's
// own filter (no letter, no comma in the VAT rate).
TEST(TouchAdvancedSetUp, HeaderAndNumberBoxesTypedOnTheScreensKeyboard) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    bool lettersOnHeader = false;
    int modeOnVat = -1;
    bool lettersOnVat = true;
    QString vatTyped;
    inTheSettings(station, [&](FrmSetUp& w) {
        EXPECT_TRUE(station.screen.tap("SSTab1Key11"));
        EXPECT_TRUE(station.screen.tap(w.CkIntestazione[1]));  // "Ricevuta"
        {
            ModalScript keyboard;
            keyboard.expect("frmTastiera").then([&](Form& k) {
                auto& kb = static_cast<frmTastiera&>(k);
                lettersOnHeader = kb.frAlfabeto->isEnabled();
                EXPECT_TRUE(station.screen.tap(kb.key("ssNumeri(10)")));  // "Cancella tutto"
                if (!kb.ckMaiusc->isChecked()) EXPECT_TRUE(station.screen.tap(kb.ckMaiusc));
                for (const char* letter : {"ssAlfa(23)", "ssAlfa(10)", "ssAlfa(3)"}) EXPECT_TRUE(station.screen.tap(kb.key(letter)));  // B A R
                EXPECT_TRUE(station.screen.tap(kb.cmdConferma));
            });
            EXPECT_TRUE(station.screen.tap(w.TxtRigo1));
            EXPECT_EQ(keyboard.pending(), 0) << "no keyboard on the receipt's header line";
        }
        EXPECT_EQ(w.TxtRigo1->text().toStdString(), "BAR");
        EXPECT_TRUE(station.screen.tap(w.CmdRegIntestazione));  // "Applica"

        EXPECT_TRUE(station.screen.tap("SSTab1Key0"));
        EXPECT_TRUE(station.screen.tap("CmdModifica"));
        {
            ModalScript keypad;
            keypad.expect("frmTastiera").then([&](Form& k) {
                auto& kb = static_cast<frmTastiera&>(k);
                modeOnVat = kb.ModoTastiera();
                lettersOnVat = kb.frAlfabeto->isEnabled();
                EXPECT_TRUE(station.screen.tap(kb.key("ssNumeri(10)")));
                EXPECT_TRUE(station.screen.tap(kb.key("ssNumeri(1)")));
                EXPECT_TRUE(station.screen.tap(kb.ssVirgola));
                // What a keyboard plugged in for the moment types into the keyboard's own line.
                kb.lblDigitazione->setFocus();
                station.screen.type("x0");
                EXPECT_TRUE(station.screen.tap(kb.ssInvio));  // "Conferma"
            });
            EXPECT_TRUE(station.screen.tap(w.txtiva1));
            EXPECT_EQ(keypad.pending(), 0) << "no keypad on the VAT rate";
        }
        vatTyped = w.txtiva1->text();
        EXPECT_TRUE(station.screen.tap(skinKey(w, 1)));  // "Esci"
    });
    EXPECT_TRUE(lettersOnHeader) << "the letters keyboard on the header line";
    EXPECT_EQ(modeOnVat, 1) << "the keypad";
    EXPECT_FALSE(lettersOnVat);
    EXPECT_EQ(vatTyped.toStdString(), "10");
    // Read back where the receipt print reads its header.
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::RootSetUp), "IntestazioneRicevuta", "Rigo1", QString()).toStdString(), "BAR");
}
