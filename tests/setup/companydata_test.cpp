// The company-data window datiges and the database-folder window FrmConfig.
#include "core/forms/twips.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationroot.h"
#include "core/settings/zoridini.h"
#include "modalscript.h"
#include "setup/window/datiges.h"
#include "setup/window/frmconfig.h"
#include "uifixture.h"
#include "windowicons.h"
#include "core/dialogs/manuals.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

SiteFixture::Options withData() {
    SiteFixture::Options o;
    o.withDatabases = true;
    o.openDatabases = true;
    return o;
}

datiges* openCompany() {
    auto* w = dynamic_cast<datiges*>(formByName("datiges"));
    EXPECT_NE(w, nullptr);
    return w;
}

void unlock(datiges* w) {
    ModalScript script;
    script.expect("frmCodice").click("CmdOk");  // no general password set: an empty code passes
    w->CmdModifica_Click();
    ASSERT_TRUE(w->editing());
}

QStringList zoridLines(const UiFixture& f) {
    QFile file(f.rootPath("DataBase/Zorid.ini"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split("\r\n");
}

QString ownerInTable() { return DbPuntoCassa.scalar("SELECT NomeTitolare FROM InformazioniUtente").toString(); }

void fill(datiges* w) {
    w->TxtNomeTitolare->setText("mario rossi");
    w->txtRagioneSociale->setText("trattoria da mario");
    w->txtIndirizzo->setText("via roma 1");
    w->txtCitta->setText("roma");
    w->txtPIVA->setText("01234567890");
    w->txtTelefono->setText("06 123");
}

TEST(CompanyData, SavingWithoutUnlockingChangesNothing) {
    UiFixture f(withData());
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (NomeTitolare, RagioneSociale) VALUES ('Anna', 'Da Anna')");
    datiges* w = openCompany();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TxtNomeTitolare->text(), "Anna");
    EXPECT_FALSE(w->editing());
    w->TxtNomeTitolare->setText("Bruno");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w->CmdOk_Click();
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Nessuna Modifica apportata!");
    EXPECT_EQ(ownerInTable(), "Anna");
    EXPECT_TRUE(zoridLines(f).isEmpty());
    w->Unload();
}

TEST(CompanyData, SaveWritesTheRowThenZoridTheMemoryAndTheMainLabel) {
    UiFixture f(withData());
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    datiges* w = openCompany();
    ASSERT_NE(w, nullptr);
    w->show();
    unlock(w);
    fill(w);
    w->txtTelefono->clear();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // a required field is empty
        w->CmdOk_Click();
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Inserire tutte le informazioni richieste");
    }
    EXPECT_EQ(w->focusWidget(), w->TxtNomeTitolare) << "the focus goes to the first box, not to the empty one";
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM InformazioniUtente").toInt(), 0);
    w->txtTelefono->setText(" ");  // blanks count as filled
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w->CmdOk_Click();
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Salvataggio Effettuato!");
    EXPECT_EQ(ownerInTable(), "mario rossi");  // the table keeps it as typed
    // The boxes left empty (the table was empty) are written as empty texts, not as Null.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM InformazioniUtente WHERE IndirizzoSito = '' AND NumeroREA = '' "
                                  "AND NomeLogoStampa = ''").toInt(), 1);
    EXPECT_EQ(companyData().NomeTitolare, "Mario rossi");
    EXPECT_EQ(companyData().RagioneSociale, "trattoria da mario");  // in memory as typed
    const QStringList lines = zoridLines(f);
    ASSERT_GE(lines.size(), 52);
    EXPECT_EQ(lines[0], "Mario rossi");
    EXPECT_EQ(lines[2], "Trattoria da mario");
    EXPECT_TRUE(w->editing());  // stays in editing until closed
    w->Unload();
}

TEST(CompanyData, AFailedRowWriteChangesNothingElse) {
    UiFixture f(withData());
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (NomeTitolare, RagioneSociale) VALUES ('Anna', 'Da Anna')");
    DbPuntoCassa.exec("CREATE TRIGGER keep BEFORE UPDATE ON InformazioniUtente BEGIN SELECT RAISE(ABORT, 'sola lettura'); END");
    companyData().NomeTitolare = "Anna";
    datiges* w = openCompany();
    ASSERT_NE(w, nullptr);
    unlock(w);
    fill(w);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w->CmdOk_Click();
    EXPECT_TRUE(script.shown().value(0).texts.value("LblTitolo").startsWith("Salvataggio non riuscito"));
    EXPECT_EQ(ownerInTable(), "Anna");
    EXPECT_EQ(companyData().NomeTitolare, "Anna");
    EXPECT_TRUE(zoridLines(f).isEmpty());
    EXPECT_FALSE(f.logLines().filter("SalvaDatiUtente").isEmpty());
    w->Unload();
}

TEST(CompanyData, DistributorDataAndLanguage) {
    UiFixture f(withData());
    datiges* w = openCompany();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->FrDistributore->isHidden());
    {
        ModalScript script;
        script.expect("frmCodice").click("CmdEsci");  // refused: the frame stays hidden
        w->LblDistributore_Click();
    }
    EXPECT_TRUE(w->FrDistributore->isHidden());
    {
        ModalScript script;
        script.expect("frmCodice").click("CmdOk");
        w->LblDistributore_Click();
    }
    EXPECT_FALSE(w->FrDistributore->isHidden());
    // Over the window at 1800 / 4320 twips, whole inside it; the company data stay where they were.
    EXPECT_EQ(w->FrDistributore->pos(), QPoint(twipsToPixels(4320), twipsToPixels(1800)));
    EXPECT_TRUE(w->rect().contains(w->FrDistributore->geometry())) << w->width() << "x" << w->height();
    EXPECT_EQ(w->layout()->indexOf(w->FrDistributore), -1) << "not in the window's column of fields";
    w->TxtRagSocDis->setText("Rivenditore Srl");
    w->TxtTelDis->setText("02 999");
    w->CmdConfDis_Click();
    const QString liste = station().programFolder + "\\Liste.ini";
    EXPECT_EQ(LeggiIni(liste, "DatiDistributore", "RagioneSociale", "?"), "Rivenditore Srl");
    EXPECT_EQ(LeggiIni(liste, "DatiDistributore", "DatiDistrib3", "?"), "02 999");
    EXPECT_EQ(w->LblDistributore[4]->text(), "02 999");
    w->CmbLingua->setCurrentIndex(w->CmbLingua->findText("English"));
    {
        ModalScript script;  // the site has no translation file: the loader says so
        script.expectPlain(1);
        script.expectPlain(1);
        w->CmbLingua_Click();
    }
    EXPECT_EQ(station().Lingua, "English");
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::StationSetUp), "UsoProgramma", "Lingua", "?"), "English");
    // A cancelled logo choice changes nothing and is logged.
    const auto chooser = datiges::logoChooser();
    datiges::logoChooser() = [] { return QString(); };
    w->TxtNomeLogoStampa->setText("c:\\logo.bmp");
    w->CmdCambiaLogo_Click();
    datiges::logoChooser() = chooser;
    EXPECT_EQ(w->TxtNomeLogoStampa->text(), "c:\\logo.bmp");
    EXPECT_FALSE(f.logLines().filter("CmdCambiaLogo_Click").isEmpty());
    w->Unload();
}

// The support address opens through the shell as shown, each mail label a new message to its
// address; "Informazioni" shows the about box, "?" the window's manual.
TEST(CompanyData, SupportLinksAboutAndManual) {
    UiFixture f(withData());
    writeIconFiles(f, "INFORMAZIONI_UTENTE.pdf");
    datiges* w = openCompany();
    ASSERT_NE(w, nullptr);
    QStringList opened;
    const auto shell = datiges::shellOpen();
    datiges::shellOpen() = [&](const QString& address) {
        opened << address;
        return 0;  // the shell's failure shows nothing
    };
    w->Label23->click();
    w->LblIndMail[0]->click();
    w->LblIndMail[1]->click();
    datiges::shellOpen() = shell;
    EXPECT_EQ(opened, QStringList({w->Label23->text(), "mailto:" + w->LblIndMail[0]->text(), "mailto:" + w->LblIndMail[1]->text()}));
    {
        ModalScript script;
        script.expect("frmAbout").click("CmdOk");
        w->CmdInfo->click();
        EXPECT_EQ(script.pending(), 0);
    }
    QStringList manuals;
    setDocumentOpener([&](const QString& file) { manuals << file; });
    EXPECT_EQ(w->findChild<QPushButton*>("ImgHelp"), nullptr);  // the help picture, not a key among the skinned ones
    QTest::mouseClick(w->ImgHelp, Qt::LeftButton);
    setDocumentOpener(nullptr);
    ASSERT_EQ(manuals.size(), 1);
    EXPECT_TRUE(manuals[0].endsWith("INFORMAZIONI_UTENTE.pdf")) << manuals[0].toStdString();
    EXPECT_EQ(f.logLines().filter("Label23_Click").size(), 0);
    w->Unload();
}

// The logo's file dialog offers the picture kinds in their order, the GIF files chosen; cancelling
// it keeps the logo.
TEST(CompanyData, LogoDialogOffersPictureKindsGifFirstChosen) {
    UiFixture f(withData());
    datiges* w = openCompany();
    ASSERT_NE(w, nullptr);
    QStringList filters;
    QString chosen;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        filters = d->nameFilters();
        chosen = d->selectedNameFilter();
        d->reject();
    });
    w->TxtNomeLogoStampa->setText("c:\\logo.bmp");
    w->CmdCambiaLogo_Click();
    ASSERT_EQ(filters.size(), 5) << filters.join("|").toStdString();
    EXPECT_TRUE(filters[0].startsWith("File bitmap"));
    EXPECT_TRUE(filters[1].startsWith("File Gif"));
    EXPECT_TRUE(filters[2].startsWith("File Jpeg"));
    EXPECT_TRUE(filters[3].startsWith("File di Icona"));
    EXPECT_TRUE(filters[4].startsWith("Metafile"));
    EXPECT_EQ(chosen, filters[1]);
    EXPECT_EQ(w->TxtNomeLogoStampa->text(), "c:\\logo.bmp");
    w->Unload();
}

TEST(DatabaseFolder, EmptySettingOpensEditingOnlyConfirmReplacesIt) {
    UiFixture f(withData());
    station().PathDataBase.clear();
    auto* w = dynamic_cast<FrmConfig*>(formByName("FrmConfig"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(w->Command1[0]->text(), "&Annulla");
    w->Command1_Click(0);  // Annulla: back to viewing, empty box
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(w->Text1->text(), "");
    w->Command1_Click(1);
    const auto chooser = FrmConfig::folderChooser();
    FrmConfig::folderChooser() = [] { return QString("D:\\"); };
    w->Command2_Click();
    FrmConfig::folderChooser() = chooser;
    EXPECT_EQ(w->Text1->text(), "D:");
    w->Text1->setText("  \\\\master\\DataBase ");
    w->Command1_Click(2);
    EXPECT_EQ(station().PathDataBase, "  \\\\master\\DataBase ");  // as typed
    EXPECT_FALSE(isFormLoaded("FrmConfig"));
    w = dynamic_cast<FrmConfig*>(formByName("FrmConfig"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Text1->text(), "\\\\master\\DataBase");  // shown trimmed
    EXPECT_FALSE(w->editing());
    w->Command1_Click(0);  // Chiudi: unchanged
    EXPECT_EQ(station().PathDataBase, "  \\\\master\\DataBase ");
}

// The folder box turns pale yellow with the focus and white without it while it can be typed in;
// locked, it keeps its colour. The window stands where the system placed it.
TEST(DatabaseFolder, TheBoxColoursItsFocusOnlyWhileUnlocked) {
    UiFixture f(withData());
    station().PathDataBase = "\\\\master\\DataBase";
    auto* w = dynamic_cast<FrmConfig*>(formByName("FrmConfig"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(twipsGeometry(w).left, 1930);
    EXPECT_EQ(twipsGeometry(w).top, 2750);
    const auto base = [w] { return w->Text1->palette().color(QPalette::Base); };
    const auto focus = [w](QEvent::Type t) {
        QFocusEvent e(t, Qt::OtherFocusReason);
        QApplication::sendEvent(w->Text1, &e);
    };
    const QColor locked = base();
    focus(QEvent::FocusIn);
    EXPECT_EQ(base(), locked);
    w->Command1_Click(1);  // Modifica
    focus(QEvent::FocusIn);
    EXPECT_EQ(base(), QColor(250, 250, 215));
    focus(QEvent::FocusOut);
    EXPECT_EQ(base(), QColor(255, 255, 255));
    w->Command1_Click(0);  // Annulla
    EXPECT_EQ(w->Text1->text(), "\\\\master\\DataBase");
    w->Command1_Click(0);  // Chiudi
}

// The browser's folder comes into the box whole, however long; a cancelled browser changes nothing.
TEST(DatabaseFolder, TheBrowsedFolderComesWhole) {
    UiFixture f(withData());
    station().PathDataBase.clear();
    auto* w = dynamic_cast<FrmConfig*>(formByName("FrmConfig"));
    ASSERT_NE(w, nullptr);
    const auto chooser = FrmConfig::folderChooser();
    const QString deep = "E:\\" + QStringList(QList<QString>(60, "cartella")).join("\\");
    ASSERT_GT(deep.size(), 512);
    for (const QString& chosen : {deep, QString()}) {
        FrmConfig::folderChooser() = [chosen] { return chosen; };
        w->Command2_Click();
        EXPECT_EQ(w->Text1->text(), deep);
    }
    FrmConfig::folderChooser() = chooser;
    w->Command1_Click(0);
    w->Command1_Click(0);
}

TEST(DatabaseFolder, TheRoomStationStartUpAsksThroughIt) {
    UiFixture f(withData());
    station().PathDataBase = "";
    ModalScript s2;
    s2.expect("FrmConfig").then([](Form& form) {
        auto& w = static_cast<FrmConfig&>(form);
        EXPECT_TRUE(w.FrPath->title().startsWith("Inserire Path Programma Master"));
        w.Text1->setText("\\\\master\\DataBase");
        w.Command1_Click(2);
    });
    EXPECT_EQ(RichiamaPathRete("\\DataBase"), "\\\\master\\DataBase");
    EXPECT_EQ(s2.pending(), 0);
}

}  // namespace

// The title's band takes the list text colour as the window loads: its text stays readable on it,
// the built-in navy as well as a light colour set for the station; the window takes the station's
// background colour.
TEST(CompanyData, TheTitleReadsOnItsBand) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (const WinColor band : {WinColor(7733505), WinColor(14671839)}) {  // the built-in navy, a light grey
        SCOPED_TRACE(band);
        UiFixture f(withData());
        interfaceSettings().ListForeColor1 = band;
        interfaceSettings().Sfondo1 = RGB(10, 120, 60);
        datiges* w = openCompany();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(10, 120, 60)) << "the window takes the station's background";
        const QPalette p = w->LblTitolo->palette();
        const double a = luminance(p.color(QPalette::WindowText)), b = luminance(p.color(QPalette::Window));
        EXPECT_EQ(p.color(QPalette::Window), toQColor(band));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << "text " << p.color(QPalette::WindowText).name().toStdString();
    }
}

// The distributor's name is read once at start-up: the company-data window opens on it, its
// "Conferma" makes the new name the program's, and the booking shell's status bar shows it.
TEST(CompanyData, TheDistributorNameOfTheStartIsTheOneTheStatusBarShows) {
    UiFixture f(withData());
    const QString liste = station().programFolder + "\\Liste.ini";
    ScriviIni(liste, "DatiDistributore", "RagioneSociale", "Rivendita Sud");
    loadStationProfile();
    ScriviIni(liste, "DatiDistributore", "RagioneSociale", "written since the start");
    datiges* w = openCompany();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LblDistributore[1]->text(), "Rivendita Sud");
    EXPECT_EQ(w->TxtRagSocDis->text(), "Rivendita Sud");
    {
        ModalScript script;
        script.expect("frmCodice").click("CmdOk");
        w->LblDistributore_Click();
    }
    w->TxtRagSocDis->setText("Rivenditore Nord");
    w->CmdConfDis_Click();
    EXPECT_EQ(LeggiIni(liste, "DatiDistributore", "RagioneSociale", "?"), "Rivenditore Nord");
    w->Unload();
    Form* shell = formByName("mdiPrincipale");
    ASSERT_NE(shell, nullptr);
    QWidget* bar = shell->findChild<QWidget*>("StatusBar1");
    ASSERT_NE(bar, nullptr);
    QLabel* panel = bar->findChild<QLabel*>("Panel2");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), "Rivenditore Nord");
    shell->Unload();
}
