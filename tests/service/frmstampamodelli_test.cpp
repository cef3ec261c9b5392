// The letters window: the template slots kept in SetUp.ini, the customer given by the opener, the
// checks before the letter and the hand-over to the letter routine.
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "onlycustomer.h"
#include "platform/wordprocessor.h"
#include "service/frmstampamodelli.h"
#include "uifixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The customer table holds Rossi Srl of Pisa, code 7, between the empty first and spare last entries.
void rossiIsCustomerSeven() {
    RecordClienteRam c;
    c.Codice = c.CodiceCliente = 7;
    c.Ragione_Sociale = "Rossi Srl";
    c.Citta = "Pisa";
    onlyCustomer(c);
}

// "Apri" hands the slot's template and the customer to the letter routine as installed: the
// template is read, filled with the customer's data and saved as ProvaOut.Doc, which is opened.
TEST(LettersWindow, ApriFillsTheChosenTemplateForTheCustomerAndOpensTheLetter) {
    UiFixture site;
    rossiIsCustomerSeven();
    site.writeFile("Modelli/lettera.rtf", "{\\rtf1\\ansi Spett. <Ragione Sociale>, <Citt\\'e0>\\par}");
    site.setIni("SetUp.ini", "StampaModelli", "Modello2", site.path("Modelli/lettera.rtf"));
    site.setIni("SetUp.ini", "StampaModelli", "UltimaOpzione", "1");
    QStringList opened;
    setDocumentOpener([&](const QString& f) { opened << f; });

    auto& w = form<FrmStampaModelli>();
    EXPECT_TRUE(w.optModello.at(1)->isChecked());
    w.CmbCliente->setEditText("Rossi Srl");
    w.CmdOk_Click();
    setDocumentOpener({});

    EXPECT_FALSE(isFormLoaded("FrmStampaModelli"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("ProvaOut.Doc")) << opened[0].toStdString();
    QFile letter(site.path("ProvaOut.Doc"));
    ASSERT_TRUE(letter.open(QIODevice::ReadOnly));
    const QString text = platform::plainTextOfRichText(letter.readAll());
    EXPECT_TRUE(text.contains("Spett. Rossi Srl, Pisa")) << text.toStdString();
    resetCustomerTable();
}

struct LettersSite : ::testing::Test, UiFixture {
    std::vector<std::pair<QString, qint32>> letters;
    LettersSite() {
        rossiIsCustomerSeven();
        writeFile("Modelli/lettera.rtf", "{\\rtf1 <Ragione Sociale>}");
        setIni("SetUp.ini", "StampaModelli", "Modello3", path("Modelli/lettera.rtf"));
        setIni("SetUp.ini", "StampaModelli", "UltimaOpzione", "2");
        FrmStampaModelli::letterWriter() = [this](const QString& p, qint32 code) { letters.emplace_back(p, code); };
    }
    static QString stored(const QString& key) {
        return LeggiIni(settings::filePath(settings::File::StationSetUp), "StampaModelli", key, "?");
    }
};

TEST_F(LettersSite, SlotsAreSavedFirstThenTemplateAndCustomerAreChecked) {
    auto& w = form<FrmStampaModelli>();
    EXPECT_TRUE(w.optModello.at(2)->isChecked());
    EXPECT_EQ(w.CmbCliente->itemText(0), " ");
    EXPECT_EQ(w.CmbCliente->count(), 2);
    w.TxtNomeModello.at(0)->setText("C:\\non\\esiste.doc");
    w.optModello.at(0)->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Non è stato selezionato nessun File di Modello!
        w.CmdOk_Click();
    }
    EXPECT_EQ(stored("Modello1"), "C:\\non\\esiste.doc");  // saved although the file is missing
    EXPECT_EQ(stored("UltimaOpzione"), "0");
    w.TxtNomeModello.at(1)->setText("   ");
    w.optModello.at(1)->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // blanks are no path
        w.CmdOk_Click();
    }
    w.optModello.at(2)->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Non è stato selezionato nessun nominativo!
        w.CmdOk_Click();
    }
    EXPECT_TRUE(letters.empty());
    w.CmbCliente->setEditText("rossi srl");
    w.CmdOk_Click();
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_EQ(letters[0].second, 7);
    EXPECT_EQ(letters[0].first, path("Modelli/lettera.rtf"));
    EXPECT_FALSE(isFormLoaded("FrmStampaModelli"));
}

TEST_F(LettersSite, OpenedForACustomerTheLetterGoesToThatCustomer) {
    auto& w = form<FrmStampaModelli>();
    w.CmbCliente->setEditText("Rossi Srl");
    {
        ModalScript script;
        script.expect("FrmStampaModelli").then([](Form& f) {
            EXPECT_FALSE(static_cast<FrmStampaModelli&>(f).CmbCliente->isEnabled());
        }).click("CmdOk");
        w.Show(vbModal);
    }
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_EQ(letters[0].second, 7);
    // A cancelled file dialog keeps the slot's path.
    auto& again = form<FrmStampaModelli>();
    FrmStampaModelli::templateDialog() = [](QWidget*) { return QString(); };
    again.CmdSelMod_Click(2);
    EXPECT_EQ(again.TxtNomeModello.at(2)->text(), path("Modelli/lettera.rtf"));
    again.cmdAnnulla_Click();
}

}  // namespace
