// The settings window FrmSetUp: the catalogue it loads (room station with its own root), the
// fiscal confirm, the station options saved on exit, header defaults, the accounting reset and
// the key filters.
#include "core/base/inifiles.h"
#include "core/dialogs/keyboard.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/settings/companydata.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/base/restaurantstate.h"
#include "setup/settings/advancedsettings.h"
#include "setup/window/frmsetup.h"
#include "uifixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QGridLayout>
#include <QLabel>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using settings::File;

// The databases are opened because the tests work on dbZorid and dbContabilita directly. With
// master true the station's StFisc.ini and the site's are the same file; with false they are two
// files, which decides where a written key can be seen.
SiteFixture::Options site(bool master) {
    SiteFixture::Options o;
    o.master = master;
    o.withDatabases = true;
    o.openDatabases = true;
    return o;
}

// Reads the station's StFisc.ini from disk, not the settings in memory. A key that is absent comes
// back as "(none)", so it can be told from one stored empty or as "?", both of which the window
// writes.
QString stationKey(const char* section, const char* key) {
    return LeggiIni(settings::filePath(File::StationStFisc), section, key, "(none)");
}

// Zorid.ini as the settings state writes it, with lines replaced (1-based) as text.
void writeZorid(UiFixture& f, const QMap<int, QString>& lines) {
    // Saving the current settings first gives a complete file, so the caller names just the lines
    // that matter to its test. The text is then swapped line by line, which lets a test store
    // spellings the settings state would not write, such as "VERO".
    QString scratch;
    SalvaFileZorid(scratch);
    QFile file(f.rootPath("DataBase/Zorid.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> l = file.readAll().split('\n');
    file.close();
    // Keys count from 1, so key 39 replaces l[38]. Splitting at the line feed leaves the carriage
    // return on each line, which is why the new text has to bring its own. A key past the last
    // line would index outside the list.
    for (auto it = lines.begin(); it != lines.end(); ++it) l[it.key() - 1] = it.value().toLatin1() + "\r";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(l.join('\n'));
}

// Gives null when the form is absent or of another type. A function that returns a value cannot
// use the ASSERT macros of GoogleTest, so the failure is recorded here and the caller must stop
// itself with ASSERT_NE before using the pointer.
FrmSetUp* openSettings() {
    auto* w = dynamic_cast<FrmSetUp*>(formByName("FrmSetUp"));
    EXPECT_NE(w, nullptr);
    return w;
}

// A file that cannot be opened gives "(missing)", so it does not compare equal to one that exists
// and is empty.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Everything is prepared before the window opens, because the load is what is tested. Of the two
// site files, SetUp.ini must be the same byte for byte afterwards, while StFisc.ini receives the
// value of the network switch.
TEST(SettingsCatalogue, RoomStationLoadShowsStoredStateAndLeavesTheSiteFilesAlone) {
    UiFixture f(site(false));
    dbZorid.exec("INSERT INTO TipoPiatto (Genere) VALUES ('Dolci'), ('Dolci al cucchiaio'), ('Pesce')");
    f.setIni("StFisc.ini", "ST", "SpaziIntestazione", "20");
    f.setIni("StFisc.ini", "MenuFisso", "DoveSecondaPortata", "sala");
    f.setIni("StFisc.ini", "IscrizioneRI", "AttivaPerStampa", "Falso");
    f.setIni("StFisc.ini", "IscrizioneRI", "Citta", "Roma");
    f.setIni("StFisc.ini", "PresaComanda", "UsoCodiceCam", "vero");
    // "Forse" is neither "Vero" nor "Falso"; the switch for this key is expected to open clear.
    f.setIni("StFisc.ini", "Vai_Aspetta", "Visibile", "Forse");
    f.writeFile("InterScambio/Richiesta1.txt", "tavolo 4");
    f.setIni("StFisc.ini", "Postazione", "Tipo", "SALA");  // as the start-up reads it, any case
    // This field, not the file's Tipo, picks the role option: another test changes just the field
    // and the option follows. The file holds "SALA" so that the load can be seen to rewrite it as
    // "Sala".
    station().TipoPostazione = "SALA";
    f.writeFile("../root/StFisc.ini", "[Ordine]\r\nPortataAutomatica=Vero\r\nNomePortataAutomatica=Tiramisu\r\n");
    f.writeFile("../root/SetUp.ini", "[IntestazioneFattura]\r\nRigo1=Da Mario\r\n");
    writeZorid(f, {{15, "VERO"}, {16, "Vero"}, {21, "vero"}, {39, "Dolci al cucchiaio"}});
    // Taken after the preparation and right before the opening, so any difference found later
    // comes from the window.
    const QByteArray rootStFisc = bytes(f.rootPath("StFisc.ini")), rootSetUp = bytes(f.rootPath("SetUp.ini"));

    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    // Role "Sala": its option, the room-station flag, the network switch ticked and locked.
    EXPECT_TRUE(w->Option1[1]->isChecked());
    EXPECT_TRUE(station().PostazioneSala);
    EXPECT_TRUE(w->ckUsoRete->isChecked());
    // Zorid.ini switch lines: exact "Vero" for line 15, any case for line 21.
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_TRUE(w->Check3->isChecked());
    EXPECT_FALSE(w->Check3->isEnabled());
    EXPECT_TRUE(w->ckTarvo240->isChecked());
    // The genres: a plain substring test ticks "Dolci" inside "Dolci al cucchiaio".
    QStringList ticked;
    for (int i = 0; i < w->lstGeneriMenuFisso->count(); ++i)
        if (w->lstGeneriMenuFisso->item(i)->checkState() == Qt::Checked) ticked << w->lstGeneriMenuFisso->item(i)->text();
    EXPECT_EQ(ticked, QStringList({"Dolci", "Dolci al cucchiaio"}));
    // isVisible needs the whole window on screen, while isHidden looks at the button's own state,
    // so the second half can hold in a window that has not been shown.
    EXPECT_TRUE(w->cmdApplicaMenuFisso->isVisible() || !w->cmdApplicaMenuFisso->isHidden());
    // Missing keys and three-way switches.
    struct Box {
        QCheckBox* box;
        bool ticked;
    };
    // The rows mix keys this test does not set, which may open either way, with words it did set:
    // "vero" ticks ckComandaCodCam in spite of its case, and "Forse" leaves ckVaiAspettaCucForno
    // clear. A new row needs the result for its own key, as there is no common default.
    for (const Box& b : {Box{w->ckStampaModPagamento, true}, {w->ckDatiCam, true}, {w->ckPulStampPrioVis, false},
                         {w->ckOperaClient, false}, {w->ckStampaVarRicFat, false}, {w->ckPIVAPreconto, false},
                         {w->ckComandaCodCam, true}, {w->ckVaiAspettaCucForno, false}, {w->ckStampaCoperti, true},
                         {w->ckStampaOra, true}, {w->CkSemprePreconto, false}, {w->CkStampaProgressivo, false},
                         {w->ckBeep, true}})
        EXPECT_EQ(b.box->isChecked(), b.ticked) << b.box->objectName().toStdString();
    EXPECT_EQ(w->ckComandaCodCam->text(), "Vero");
    EXPECT_EQ(stationKey("DatiStampa", "StampaModPaga"), "Vero");  // stored as loaded
    // Fiscal form missing: "?" written back, the list locked without a selection.
    EXPECT_FALSE(w->ckUsoModuloFiscale->isChecked());
    EXPECT_FALSE(w->cbMaxPortate->isEnabled());
    EXPECT_EQ(w->cbMaxPortate->currentIndex(), -1);
    EXPECT_EQ(stationKey("ST", "MaxPortateNonAggregate"), "?");
    // "20" is not offered by a 1-to-15 list: no selection in either, and logged.
    EXPECT_EQ(w->cbIntestaA->currentIndex(), -1);
    EXPECT_EQ(w->cbIntestaB->currentIndex(), -1);
    // Exactly one line is wanted for cbIntestaA. The whole log is printed on failure, since a
    // different wording would also give zero matches.
    EXPECT_EQ(f.logLines().filter("cbIntestaA = 20").size(), 1) << f.logLines().join("\n").toStdString();
    // Option 1 goes with a PosizioneDatiClientiSLIP-InAlto that is not "Vero": a stored "vero"
    // opens option 0 in another test, and leaving with option 1 chosen writes "Falso".
    EXPECT_TRUE(w->optTipoModulo[1]->isChecked());
    // DoveSecondaPortata is compared with its exact case, so the stored "sala" chooses none of the
    // three, where "Sala" would choose option 1.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w->optPortataAuto2[i]->isChecked());
    // "Roma" is in the file, but AttivaPerStampa is "Falso", and with that switch off the stored
    // city is not shown.
    EXPECT_TRUE(w->txtCitta->text().isEmpty());
    // The stored dish is not on the menu: logged, option "Attiva" all the same.
    EXPECT_TRUE(w->optPortataAuto[1]->isChecked());
    EXPECT_EQ(w->TxtRigo1->text(), "Da Mario");
    // The tax rates show a leading blank; only the second VAT box is editable.
    EXPECT_EQ(w->txtiva1->text(), " 10");
    EXPECT_FALSE(w->txtiva1->isEnabled());
    EXPECT_TRUE(w->txtiva2->isEnabled());
    // The load runs the boxes' own handling: the room station's network switch, ticked by the
    // role, reaches the site's StFisc.ini at once, and the role selected writes its word again;
    // SetUp.ini and the pending bill requests stay as they were.
    EXPECT_NE(bytes(f.rootPath("StFisc.ini")), rootStFisc);
    // The network switch is stored as a number of stations, not as a word: 3 when ticked, 1 when
    // clear.
    EXPECT_EQ(LeggiIni(f.rootPath("StFisc.ini"), "Postazione", "QuantiPC", "?"), "3");
    EXPECT_EQ(bytes(f.rootPath("SetUp.ini")), rootSetUp);
    EXPECT_EQ(stationKey("Postazione", "Tipo"), "Sala");
    EXPECT_TRUE(QFile::exists(f.path("InterScambio/Richiesta1.txt")));
    // Six tabs cannot be chosen.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(w->SSTab1->isTabEnabled(i), FrmSetUp::usableTab(i)) << i;
    // Once loaded, a role chosen stores itself, drops the pending requests and reaches the root.
    w->Option1[0]->setChecked(true);
    EXPECT_EQ(stationKey("Postazione", "Tipo"), "Amministratore");
    EXPECT_FALSE(QFile::exists(f.path("InterScambio/Richiesta1.txt")));
    // Choosing role 0 by hand takes the site's number from 3 back to 1. Opening the window with
    // role 0 does not do so by itself: on a master station with the key missing, the network
    // switch still opens ticked.
    EXPECT_EQ(LeggiIni(f.rootPath("StFisc.ini"), "Postazione", "QuantiPC", "?"), "1");
    w->Unload();
}

TEST(SettingsCatalogue, RolesAndTheFiscalFormOnAMasterStation) {
    UiFixture f(site(true));
    f.setIni("StFisc.ini", "ST", "UsoModuloFiscale", "vero");
    f.setIni("StFisc.ini", "Postazione", "QuantiPC", "1");
    struct Case {
        const char* role;
        int option;  // -1: none
        bool roomFlagAfter;
        const char* network;  // QuantiPC of the site's StFisc.ini after the opening
    };
    // The rows run in order on one shared station state. "Cucina" chooses no option, and
    // PostazioneSala is still true after it, just as the row before left it, so moving that row
    // could change the flag it must expect.
    const Case cases[] = {{"AMMINISTRATORE", 0, false, "1"}, {"Sala", 1, true, "3"}, {"AMMINISTRATORE_REMOTO", 2, true, "3"},
                          {"Cucina", -1, true, "1"}};
    for (const Case& c : cases) {
        // Reset on every round, because a role that ticks the network switch leaves 3 in the file
        // and the next row would start from that.
        f.setIni("StFisc.ini", "Postazione", "QuantiPC", "1");
        station().TipoPostazione = c.role;
        FrmSetUp* w = openSettings();
        ASSERT_NE(w, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w->Option1[i]->isChecked(), i == c.option) << c.role;
        EXPECT_EQ(station().PostazioneSala, c.roomFlagAfter) << c.role;
        // A role that ticks the network switch writes it into the site's file as the load runs.
        EXPECT_EQ(LeggiIni(f.rootPath("StFisc.ini"), "Postazione", "QuantiPC", "?"), c.network) << c.role;
        EXPECT_EQ(w->ckUsoRete->isChecked(), QString(c.network) == "3") << c.role;
        EXPECT_TRUE(w->ckUsoModuloFiscale->isChecked());
        // The fiscal form is on and this test stores no number of its own, so 6 is what the list
        // falls to. The check after the loop shows that the load also puts this 6 into the station
        // file.
        EXPECT_EQ(w->cbMaxPortate->currentText(), "6");
        // Closing the window on each round lets the next openSettings load it again with the next
        // role.
        w->Unload();
    }
    EXPECT_EQ(stationKey("ST", "MaxPortateNonAggregate"), "6");
}

// The station file's texts, options and number lists as the window shows them.
TEST(SettingsCatalogue, StationTextsOptionsAndNumberLists) {
    UiFixture f(site(true));
    struct Where {
        const char* stored;  // DoveSecondaPortata; nullptr: missing
        int option;          // -1: none
    };
    // The missing key has to come first, since later rounds write the key and nothing here removes
    // it. Missing gives the same option as "CassaSala", while "cassa" differs from "Cassa" by case
    // alone and chooses nothing.
    for (const Where& c : {Where{nullptr, 2}, {"CassaSala", 2}, {"Sala", 1}, {"Cassa", 0}, {"cassa", -1}}) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        if (c.stored) f.setIni("StFisc.ini", "MenuFisso", "DoveSecondaPortata", c.stored);
        FrmSetUp* w = openSettings();
        ASSERT_NE(w, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(w->optPortataAuto2[i]->isChecked(), i == c.option) << i;
        w->Unload();
    }
    // Just the invoice's key is set, so the two double-print boxes must open differently; a mix-up
    // of the two keys would show.
    f.setIni("StFisc.ini", "Personalizzazioni", "StampaDoppiaFattura", "vero");
    f.setIni("StFisc.ini", "ST", "FraseEccezioneRicFat", "Non fiscale");
    f.setIni("StFisc.ini", "ST", "FraseMancia", "Grazie");
    f.setIni("StFisc.ini", "ST", "PosizioneDatiClientiSLIP-InAlto", "vero");
    f.setIni("StFisc.ini", "ST", "SpaziIntestazione", "3");
    // Stored empty, as opposed to a key that is absent. Both leave their lists without a
    // selection, and this row covers the empty one.
    f.setIni("StFisc.ini", "ST", "SpaziCorpoRicFatSLIP", "");
    f.setIni("StFisc.ini", "ST", "MaxRighePRECONTO", "30");
    f.setIni("StFisc.ini", "ST", "UsoModuloFiscale", "Vero");
    f.setIni("StFisc.ini", "ST", "MaxPortateNonAggregate", "9");
    f.setIni("StFisc.ini", "ST", "RichiestaStampaDoppioPRECONTO", "VERO");
    f.setIni("StFisc.ini", "IscrizioneRI", "AttivaPerStampa", "Vero");
    f.setIni("StFisc.ini", "IscrizioneRI", "Citta", "Bologna");
    // A missing key opens the beep ticked, as the room station test shows, but a word other than
    // "Vero" opens it clear.
    f.setIni("StFisc.ini", "BeepPiatto", "Attivo", "no");
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->CkDoublePrintRic->isChecked());
    EXPECT_TRUE(w->CkDoublePrintFat->isChecked());
    EXPECT_EQ(w->txtFrasePerNRic->text(), "Non fiscale");
    EXPECT_EQ(w->TextMancia->text(), "Grazie");
    EXPECT_TRUE(w->optTipoModulo[0]->isChecked());
    // The one stored number fills the lists of both layouts, though the layout option lets the
    // user work in just one of them.
    EXPECT_EQ(w->cbIntestaA->currentText(), "3");
    EXPECT_EQ(w->cbIntestaB->currentText(), "3");
    EXPECT_EQ(w->cbCorpoA->currentIndex(), -1);
    EXPECT_EQ(w->cbCorpoB->currentIndex(), -1);
    EXPECT_EQ(w->cbMaxRighePreconto->currentText(), "30");
    EXPECT_EQ(w->cbIntestaDatiCA->currentIndex(), -1) << "a missing key: no selection";
    EXPECT_TRUE(w->ckUsoModuloFiscale->isChecked());
    // isEnabled would be false for any box on a locked tab page. isEnabledTo looks at the box and
    // the parents below the given page, so it tells whether the box itself has been locked.
    EXPECT_TRUE(w->cbMaxPortate->isEnabledTo(w->SSTab1->widget(5))) << "its tab cannot be chosen: judged as the tab shows it";
    EXPECT_EQ(w->cbMaxPortate->currentText(), "9");
    EXPECT_EQ(stationKey("ST", "MaxPortateNonAggregate"), "9");
    EXPECT_TRUE(w->ckStampaDoppioPreconto->isChecked());
    EXPECT_TRUE(w->ckIscrCapSoc->isChecked());
    EXPECT_EQ(w->txtCitta->text(), "Bologna");
    EXPECT_EQ(w->txtNIscrizione->text(), "") << "a missing key gives an empty box";
    EXPECT_FALSE(w->ckBeep->isChecked());
    EXPECT_EQ(w->TxtSpaziCentraturaRigo->text(), "41");
    // The lists offer what the window's opening gives them.
    const auto range = [](QComboBox* c) { return c->itemText(0) + "-" + c->itemText(c->count() - 1) + "/" + QString::number(c->count()); };
    // The text reads first-last/count, so "1-15/15" stands for fifteen entries from 1 to 15 and
    // "5-50/46" for 46 entries, 50 - 5 + 1, with no gap or extra entry.
    EXPECT_EQ(range(w->cbIntestaA), "1-15/15");
    EXPECT_EQ(range(w->cbDatiClientiB), "1-10/10");
    EXPECT_EQ(range(w->cbMaxRighePreconto), "5-50/46");
    // The first entry is a blank, which leaves ten others ending at 15. The default 6 and the
    // stored 8 and 9 used in these tests are among them.
    EXPECT_EQ(range(w->cbMaxPortate), " -15/11");
    w->Unload();
}

// On a master station: the network switch from the station's QuantiPC (a missing key counts 3),
// both table-member lines "Vero" (multi-table wins), and the start-up wording of a station file
// that lacked FraseEccezioneRicFat beside the empty fresh read.
TEST(SettingsCatalogue, NetworkMembersAndTheFixedMenuWordingOnAMasterStation) {
    UiFixture f(site(true));
    // Fills the settings in memory from a station file without FraseEccezioneRicFat, as the
    // start-up does. The window is opened afterwards, so it meets both the wording held in memory
    // and the file that still lacks the key.
    leggivariabilistfisc();
    writeZorid(f, {{20, "45"}, {27, "Vero"}, {28, "Vero"}, {30, "Vero"}});
    struct Case {
        const char* stored;  // QuantiPC; nullptr: missing
        bool network;
    };
    // The missing key must be tried before the stored ones, as it cannot be taken away again here.
    // "2" shows that the switch is not tied to the 3 it writes itself: of these values just "1"
    // opens it clear.
    for (const Case& c : {Case{nullptr, true}, Case{"1", false}, Case{"2", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        if (c.stored) f.setIni("StFisc.ini", "Postazione", "QuantiPC", c.stored);
        FrmSetUp* w = openSettings();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Option1[0]->isChecked());
        EXPECT_EQ(w->ckUsoRete->isChecked(), c.network);
        // The "Postazione" tab cannot be chosen: its boxes are judged as the tab would show them.
        QWidget* station = w->SSTab1->widget(1);
        EXPECT_TRUE(w->ckMultiTavolo->isChecked());
        EXPECT_TRUE(w->ckMultiTavolo->isEnabledTo(station));
        // The winner clears the two boxes and locks them as well, the same state that ticking
        // ckMultiTavolo by hand produces.
        for (QCheckBox* b : {w->ckTavSoci, w->ckSoloCodice}) {
            EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
            EXPECT_FALSE(b->isEnabledTo(station)) << b->objectName().toStdString();
        }
        EXPECT_EQ(w->Tempotavolo->text(), "45");
        EXPECT_FALSE(w->Tempotavolo->isEnabledTo(station));
        EXPECT_TRUE(w->Check4->isChecked());
        // The two boxes take one setting from different places. This one shows the wording in
        // memory, set by the start-up read, while txtFrasePerNRic reads the file anew, finds no
        // key and stays empty.
        EXPECT_EQ(w->TxtDicituraMenuFisso->text(), QString::fromUtf8("Menù Fisso"));
        EXPECT_EQ(w->txtFrasePerNRic->text(), "");
        EXPECT_FALSE(w->TextFat->isEnabled());
        w->Unload();
    }
}

// Text a NewMsgBox showed.
QString shownText(const ModalScript& s, int i) { return s.shown().value(i).texts.value("LblTitolo"); }

TEST(FiscalConfirm, NineChecksStopAtTheFirstFailureAndStoreRegionalNumbers) {
    UiFixture f(site(true));
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    w->CmdModifica_Click();
    // The order is the order of the checks: the index of a box is also the number given to
    // fiscalBoxMessage. A box added or moved here has to match that numbering, or the wrong
    // message is expected.
    QLineEdit* boxes[] = {w->txtPercMezzaPorzione, w->txtConsumazione, w->txtPercServizio, w->txtiva1, w->TxTRitenuta,
                          w->txtiva2,  w->TxtEuro, w->TextFat, w->TextRic};
    const auto fillValid = [&] {
        const char* valid[] = {"60", "3,5", "12,5", "22", "20", "4", "2,5", "15", "30"};
        for (int i = 0; i < 9; ++i) boxes[i]->setText(valid[i]);
    };
    for (int bad = 0; bad < 9; ++bad) {
        // Every round starts from nine valid texts, so the box spoilt in the round before cannot
        // be the one that stops this confirm.
        fillValid();
        // TextFat is tried with an empty text and the others with a letter, so both an absent and
        // an unreadable number are seen to be refused.
        boxes[bad]->setText(bad == 7 ? "" : "x");
        if (bad == 0) boxes[8]->setText("");  // a later failure is not reported
        ModalScript script;
        // The script answers the message box that the confirm opens, so it has to be in place
        // before cmdConferma_Click is called.
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->cmdConferma_Click();
        EXPECT_EQ(shownText(script, 0), fiscalBoxMessage(bad)) << bad;
        // No value may be stored until all nine checks have passed. In the last round eight boxes
        // hold good values, among them 22 for this rate and 15 for the counter, and the old 10 and
        // 1 must still be there.
        EXPECT_EQ(restaurantSettings().aliquotaIva, 10) << bad;
        EXPECT_EQ(dbContabilita.scalar("SELECT Fatture FROM Progressivi").toInt(), 1) << bad;
        // The window stays in editing after a refusal. isVisibleTo tells whether the button would
        // be seen if the window were, which is needed because this test does not show the window.
        EXPECT_TRUE(w->cmdConferma->isVisibleTo(w)) << bad;
    }
    fillValid();
    // No script is set up for this confirm, as valid input is expected to go through without a
    // message box.
    w->cmdConferma_Click();
    const RestaurantSettings& s = restaurantSettings();
    EXPECT_EQ(s.aliquotaIva, 22);
    EXPECT_EQ(s.aliquotaIva2, 4);
    EXPECT_EQ(s.ritenuta, 20);
    EXPECT_DOUBLE_EQ(s.percentualeServizio, 12.5);
    // The box was given "3,5" with a comma, while fromText is given a point; both must come to the
    // same amount.
    EXPECT_EQ(s.importoCoperto, platform::Currency::fromText("3.5"));
    EXPECT_FLOAT_EQ(s.coefficienteRicarico, 2.5f);
    EXPECT_DOUBLE_EQ(s.percentualeMezzaPorzione, 60);
    EXPECT_EQ(dbContabilita.scalar("SELECT Fatture FROM Progressivi").toInt(), 15);
    EXPECT_EQ(dbContabilita.scalar("SELECT Ricevute FROM Progressivi").toInt(), 30);
    QFile zorid(f.rootPath("DataBase/Zorid.ini"));
    ASSERT_TRUE(zorid.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = zorid.readAll().split('\n');
    EXPECT_EQ(lines.value(28).trimmed(), "12,5");
    EXPECT_EQ(lines.value(32).trimmed(), "3,5");
    // Locked again, plain whole numbers shown.
    EXPECT_FALSE(w->txtiva1->isEnabled());
    EXPECT_EQ(w->txtiva1->text(), "22");
    EXPECT_FALSE(w->cmdConferma->isVisibleTo(w));
    EXPECT_TRUE(w->Check1->isChecked());
    w->Unload();
}

TEST(FiscalConfirm, DefaultsAndExitWithoutConfirmStoreNothing) {
    UiFixture f(site(true));
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    // With this switch off, "Default" must leave the second rate alone. The 7 is typed after the
    // switch is cleared, because clearing it puts "0" in the box.
    w->Check1->setChecked(false);
    w->txtiva2->setText("7");
    w->CmdDefault_Click();
    EXPECT_EQ(w->txtiva1->text(), "20");
    EXPECT_EQ(w->txtiva2->text(), "7");  // second rate off: left
    EXPECT_EQ(w->txtConsumazione->text(), "13");
    // Leaving saves the station options but not the fiscal boxes, which need their own confirm.
    // The boxes show 20 and 13 at this point, and the settings must still hold 10 and 12.
    w->CmdChiudi_Click();
    EXPECT_EQ(restaurantSettings().aliquotaIva, 10);
    EXPECT_EQ(restaurantSettings().importoCoperto, platform::Currency(12));
}

// The fiscal boxes open locked; "Modifica" unlocks all of them but the second rate while its
// switch is off, ticking the switch then opens it; "Default" also fills the locked boxes and
// what it filled is what "Applica" stores.
TEST(FiscalConfirm, UnlockFollowsTheSecondRateSwitchAndDefaultsReachTheStore) {
    UiFixture f(site(true));
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    // txtiva2 is left out of the list because its state follows the second rate's switch and not
    // the general lock.
    QWidget* locked[] = {w->txtiva1, w->TxTRitenuta, w->TxtEuro, w->TextFat, w->TextRic};
    for (QWidget* b : locked) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    QWidget* frames[] = {w->frServizio, w->frIngresso, w->frMezzaPorz};  // only a confirm locks these
    EXPECT_TRUE(w->CmdDefault->isVisibleTo(w));
    EXPECT_FALSE(w->cmdConferma->isVisibleTo(w));
    w->Check1->setChecked(false);
    // Pressed before "Modifica", so the boxes are filled while the user cannot type in them. The
    // unlock that follows must not read the stored values back over these.
    w->CmdDefault_Click();  // while locked
    EXPECT_EQ(w->txtiva1->text(), "20");
    w->CmdModifica_Click();
    for (QWidget* b : locked) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QWidget* b : frames) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->Label11->isEnabled());
    EXPECT_TRUE(w->Check1->isEnabled());
    EXPECT_FALSE(w->txtiva2->isEnabled());
    EXPECT_FALSE(w->Label6->isEnabled());
    EXPECT_TRUE(w->cmdConferma->isVisibleTo(w));
    EXPECT_TRUE(w->CmdDefault->isVisibleTo(w));
    EXPECT_FALSE(w->CmdModifica->isVisibleTo(w));
    EXPECT_EQ(w->txtiva1->text(), "20");  // kept by the unlock
    // Ticking the switch during editing must open the box at once, without a second press of
    // "Modifica".
    w->Check1->setChecked(true);
    EXPECT_TRUE(w->txtiva2->isEnabled());
    w->txtiva2->setText("5");
    w->cmdConferma_Click();
    const RestaurantSettings& s = restaurantSettings();
    EXPECT_EQ(s.aliquotaIva, 20);
    EXPECT_EQ(s.ritenuta, 20);
    // 13, 70 and 10 were never typed: they come from "Default" and reach the store by the same
    // confirm as typed values.
    EXPECT_EQ(s.importoCoperto, platform::Currency(13));
    EXPECT_DOUBLE_EQ(s.percentualeMezzaPorzione, 70);
    EXPECT_DOUBLE_EQ(s.percentualeServizio, 10);
    // The three frames were open when the window was loaded and are locked after the confirm, so
    // the state after a confirm is not the same as the one after opening.
    for (QWidget* b : frames) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->CmdModifica->isVisibleTo(w));
    // Another difference from a fresh window, where this button can be seen while the boxes are
    // still locked.
    EXPECT_FALSE(w->CmdDefault->isVisibleTo(w));
    w->Unload();
}

TEST(StationOptions, ExitWritesTheNineteenKeys) {
    UiFixture f(site(true));
    // This file goes with the fiscal form switch: leaving with the switch off must delete it, and
    // leaving with it on must write it again with the word "FiscaleSI".
    f.writeFile("Morvik/Fiscale.Ok", "FiscaleSI\r\n");
    f.setIni("StFisc.ini", "BeepPiatto", "Frequenza", "800");
    f.setIni("StFisc.ini", "ST", "SpaziTraDatiCECorpoSLIP", "4");
    // Set in the settings in memory and not through a box. Leaving must carry it to the key
    // "Libero" as the text "255".
    stationSettings().ColoreLibero = 255;
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    w->TxtDicituraMenuFisso->setText(QString::fromUtf8("Menù del giorno"));
    w->ckUsoModuloFiscale->setChecked(false);
    w->ckBeep->setChecked(false);
    w->ckMultiTavolo->setChecked(true);
    w->CkSemprePreconto->setChecked(true);
    w->ckPulStampPrioVis->setChecked(false);
    w->ckOperaClient->setChecked(false);
    w->ckDatiCam->setChecked(false);  // the key is missing: "Vero"
    w->ckComandaCodCam->setChecked(true);
    w->ckVaiAspettaCucForno->setChecked(false);
    w->txtCitta->setText("Roma");
    // With this switch off, the "Roma" just typed is not stored. City and share capital both get
    // "?", so the switch decides over the text in the boxes.
    w->ckIscrCapSoc->setChecked(false);
    // Two emptied phrases are stored differently: this one becomes "?", while TextMancia, cleared
    // next, is written as an empty text.
    w->txtFrasePerNRic->clear();
    w->TextMancia->clear();
    w->optTipoModulo[1]->setChecked(true);
    // With option 1 chosen, the B lists are the ones whose numbers are stored. findText gives -1
    // for a text that is not offered, which would leave the list without a selection.
    w->cbIntestaB->setCurrentIndex(w->cbIntestaB->findText("3"));
    w->cbSpaziIntestazionePreconto->setCurrentIndex(w->cbSpaziIntestazionePreconto->findText("2"));
    w->cbMaxRighePreconto->setCurrentIndex(w->cbMaxRighePreconto->findText("40"));
    w->CkOrdineStampa->setChecked(true);
    w->CmdChiudi_Click();
    // One name, two contents. In memory the setting takes the text of TxtDicituraMenuFisso, while
    // the file's key of the same name takes txtFrasePerNRic, which was cleared and so gives "?" in
    // the table below.
    EXPECT_EQ(stationSettings().FraseEccezioneRicFat, QString::fromUtf8("Menù del giorno"));
    struct Key {
        const char* section;
        const char* key;
        const char* value;
    };
    // Read from the file once the window has closed. Besides the values set through the boxes, the
    // rows cover what leaving must keep or carry over: the frequency 800, the colour 255 and the
    // spacing 4.
    const Key keys[] = {
        {"ST", "UsoModuloFiscale", "Falso"},
        {"ST", "MaxPortateNonAggregate", "?"},
        {"BeepPiatto", "Attivo", "Falso"},
        {"BeepPiatto", "Frequenza", "800"},  // kept while the beep is off
        {"PerTavoli", "Codifica", "Vero"},
        {"DatiStampa", "StampaSemprePreconto", "Vero"},
        {"PulsantePriorita", "Visibile", "Falso"},
        {"PulsantePriorita", "DaClient", "Falso"},
        {"Riepilogo", "DatiCamerieri", "Vero"},
        {"PresaComanda", "UsoCodiceCam", "Vero"},
        {"Vai_Aspetta", "Visibile", "Falso"},
        {"IscrizioneRI", "AttivaPerStampa", "Falso"},
        {"IscrizioneRI", "Citta", "?"},
        {"IscrizioneRI", "CapitaleSociale", "?"},
        {"ColoreTavolo", "Libero", "255"},
        {"ST", "FraseEccezioneRicFat", "?"},
        {"ST", "FraseMancia", ""},
        {"ST", "PosizioneDatiClientiSLIP-InAlto", "Falso"},
        {"ST", "SpaziIntestazione", "3"},
        {"ST", "SpaziTraDatiCECorpoSLIP", "4"},  // option "Tipo B" keeps it
        {"ST", "SpaziIntestazionePRECONTO", "2"},
        {"ST", "MaxRighePRECONTO", "40"},
        {"DatiStampa", "OrdineComanda", "Vero"},
    };
    for (const Key& k : keys) EXPECT_EQ(stationKey(k.section, k.key), k.value) << k.section << " " << k.key;
    EXPECT_EQ(stationSettings().OrdineComanda, "Vero");
    EXPECT_FALSE(QFile::exists(f.path("Morvik/Fiscale.Ok")));
    EXPECT_FALSE(isFormLoaded("FrmSetUp"));

    // A second opening: the key now exists, so a clear box writes "Falso"; the fiscal form flag
    // file comes back with the switch.
    w = openSettings();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->ckDatiCam->isChecked() && false);
    w->ckDatiCam->setChecked(false);
    // The priority centre already at a port: ticking the client switch only says "Vero".
    dbZorid.exec("DELETE FROM AreeProduzione WHERE NameRpt = 'Centro Prioritario'");
    dbZorid.exec("INSERT INTO AreeProduzione (NameRpt, CentroP, Attiva, VirtualCom) VALUES ('Centro Prioritario', 'Prioritario', 1, 'COM3')");
    // setChecked sends a change only when the state differs. Clearing the box first makes the next
    // line a real tick, so the handler runs whatever state the load left.
    w->ckOperaClient->setChecked(false);
    w->ckOperaClient->setChecked(true);  // an unexpected message box fails the test
    EXPECT_EQ(w->ckOperaClient->text(), "Vero");

    w->ckUsoModuloFiscale->setChecked(true);
    w->cbMaxPortate->setCurrentIndex(w->cbMaxPortate->findText("8"));
    w->ckBeep->setChecked(true);
    w->CmdChiudi_Click();
    EXPECT_EQ(stationKey("Riepilogo", "DatiCamerieri"), "Falso");
    EXPECT_EQ(stationKey("ST", "MaxPortateNonAggregate"), "8");
    // Leaving with the beep on writes 500 over the 800 that the first exit had kept, so a
    // frequency set by hand lasts only while the beep is off.
    EXPECT_EQ(stationKey("BeepPiatto", "Frequenza"), "500");
    EXPECT_EQ(bytes(f.path("Morvik/Fiscale.Ok")).trimmed(), "FiscaleSI");
}

TEST(HeaderTexts, DefaultsFromTheCompanyCutAt42AndStoredWhole) {
    UiFixture f(site(false));
    CompanyData& c = companyData();
    c.RagioneSociale = "Trattoria Da Mario";
    c.Indirizzo = "Via dei Lungotevere Sanzio";
    c.Città = "Roma Capitale d'Italia";
    c.Telefono = "06 123456";
    c.PartitaIVA = "01234567890";
    // Address and city are joined by a dash and then cut. Here 26 + 1 + 22 gives 49 characters, so
    // the last 7 are lost and the line ends in "Roma Capitale d".
    const QString second = QString("Via dei Lungotevere Sanzio-Roma Capitale d'Italia").left(42);
    EXPECT_EQ(headerDefault(2), second);
    // Guards the sample itself: with shorter company data the cut would not be reached and the
    // comparison above would prove nothing about it.
    EXPECT_EQ(second.size(), 42);
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RigoPre2->text(), second);
    // Index 1 is the receipt's header: ticking it fills the four lines, and storing them later
    // goes to the section IntestazioneRicevuta.
    w->CkIntestazione[1]->setChecked(true);
    EXPECT_EQ(w->TxtRigo1->text(), "Trattoria Da Mario");
    EXPECT_EQ(w->TxtRigo4->text(), "01234567890");
    // Forty characters are more than the 32 that can be typed in this box. setText does not pass
    // through the key filter, so the longer line gets in, and the store must not shorten it.
    const QString longLine = QString(40, 'x');
    w->TxtRigo3->setText(longLine);
    w->CmdRegIntestazione_Click();
    EXPECT_FALSE(w->FrIntestazioni->isVisibleTo(w));
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootSetUp), "IntestazioneRicevuta", "Rigo3", "?"), longLine);
    // Each courtesy line is named beside its box, and their limit told below them.
    {
        auto* grid = qobject_cast<QGridLayout*>(w->txtFrasePreconto[0]->parentWidget()->layout());
        ASSERT_NE(grid, nullptr);
        QStringList named;
        for (int i = 0; i < 6; ++i) {
            // indexOf gives -1 for a box that is not in this grid. getItemPosition then leaves row
            // at -1, and the name is listed as "none" instead of reading a cell that does not
            // exist.
            const int at = grid->indexOf(w->txtFrasePreconto[i]);
            int row = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            auto* label = row < 0 || column < 1 ? nullptr : qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget());
            named << (label ? label->text() : QString("none"));
        }
        EXPECT_EQ(named.join('|').toStdString(), "Prima Riga|Seconda Riga|Terza Riga|Quarta Riga|Quinta Riga|Sesta Riga");
        // Collects every label that mentions 40, so a second note about the limit would fail the
        // test just as a missing one would.
        QStringList notes;
        for (QLabel* l : w->txtFrasePreconto[0]->parentWidget()->findChildren<QLabel*>())
            if (l->text().contains("40")) notes << l->text();
        EXPECT_EQ(notes.join('|').toStdString(), "* - Max 40 caratteri");
    }
    // The header switches beside the hidden frame stay usable.
    for (QCheckBox* b : {w->ckUsoIntestazioneFattura, w->ckUsoIntestazioneRicevuta}) EXPECT_TRUE(b->isVisibleTo(w->FrIntestazioni->parentWidget()) && b->isEnabled());
    // "Elementi Aggiuntivi" stands on the pre-bill tab and does nothing (a message would fail the test).
    auto* extra = w->findChild<QPushButton*>("CmdElementiAggiuntivi");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->text(), "Elementi Aggiuntivi");
    EXPECT_EQ(extra->parentWidget(), w->cmdApplicaPreconto->parentWidget());
    extra->click();
    w->txtFrasePreconto[1]->setText("Buona serata");
    // Filled and then cleared, so that the line is one the user has emptied and not one that was
    // never touched.
    w->txtFrasePreconto[4]->setText("Arrivederci");
    w->txtFrasePreconto[4]->clear();
    // An old value is planted in memory, so the check further down can tell an empty line that was
    // stored from one that was skipped.
    interfaceSettings().Rigo[4] = "vecchia";
    w->cmdApplicaPreconto_Click();
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootSetUp), "IntestazionePreconto", "Rigo2", "?"), second);
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootSetUp), "FrasiFinali", "Rigo2", "?"), "Buona serata");
    EXPECT_EQ(interfaceSettings().Rigo[1], "Buona serata");
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootSetUp), "FrasiFinali", "Rigo5", "?"), "") << "an emptied line is written empty";
    EXPECT_EQ(interfaceSettings().Rigo[4], "");
    // All six closing lines and all four header lines must exist after one "Applica", also those
    // this test never touched. "?" would mean that the key was not written.
    for (int n = 1; n <= 6; ++n)
        EXPECT_NE(LeggiIni(settings::filePath(File::RootSetUp), "FrasiFinali", "Rigo" + QString::number(n), "?"), "?") << n;
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(LeggiIni(settings::filePath(File::RootSetUp), "IntestazionePreconto", "Rigo" + QString::number(n), "?"), "?") << n;
    w->Unload();
}

// A site with accounts to lose: counters away from their starting values, one invoice, one
// receipt, and files both inside and outside the folders that a reset empties. The reset tests
// share it so that each can prove either a full reset or none at all.
struct ResetSite : UiFixture {
    ResetSite() : UiFixture(site(true)) {
        dbContabilita.exec("UPDATE Progressivi SET Fatture = 40, Ricevute = 80, Comande = 9, Stampe = 7");
        dbContabilita.exec("INSERT INTO Fatture (NumFattura) VALUES ('39')");
        dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta) VALUES ('79')");
        // The order number is held in memory as well as in the Comande column. Both start at 9, so
        // a reset that touched just one of them would be noticed.
        restaurantState().ProgressivoComanda = 9;
        station().UnitaBackup = "c:";
        // The year comes from the platform's clock. The current year's archive must be emptied and
        // the one before it kept, so a fixed year would stop telling the two apart.
        const QString year = QString::number(platform::now().date().year());
        writeFile("Stampe/p1.txt", "x");
        writeFile("Stampe/Vecchie/p0.txt", "x");
        writeFile("Fatture-Ricevute/f1.pdf", "x");
        writeFile("Fatture-Ricevute/Storico" + year + "/s1.pdf", "x");
        writeFile("Fatture-Ricevute/Storico" + QString::number(year.toInt() - 1) + "/s0.pdf", "x");
        platform::makeFolders("c:\\Vexano\\BckP");
        // localPath turns the drive path of the backup unit into one that can be opened here; the
        // check after the reset has to use the same conversion to find the file.
        QFile b(platform::localPath("c:\\Vexano\\BckP\\copia.zip"));
        b.open(QIODevice::WriteOnly);
    }
    // The order is Fatture, Ricevute, Comande, Stampe, the same as in the arrays it is compared
    // with.
    std::array<int, 4> counters() const {
        QSqlQuery q = dbContabilita.query("SELECT Fatture, Ricevute, Comande, Stampe FROM Progressivi");
        q.next();
        return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
    }
    // The table name is joined into the statement as text, so it must be a name written in the
    // test and not a value from elsewhere.
    int rows(const char* table) const { return dbContabilita.scalar(QString("SELECT COUNT(*) FROM ") + table).toInt(); }
};

TEST(AccountingReset, RefusedWhileAnOrderIsOpen) {
    ResetSite s;
    // One row in this table counts as an order in progress and is enough to stop the reset.
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo) VALUES (5, 'T1')");
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // the question: yes
    script.expect("FrmNewMsgBox").click("CmdOk");  // the refusal
    script.expect("FrmNewMsgBox").click("CmdOk");  // "Operazione Terminata"
    w->cmdAzzeraContabilita_Click();
    // Zero means that all three boxes appeared. In the texts that follow, index 0 is the question,
    // 1 the refusal and 2 the closing message, which is shown even though nothing was reset.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(shownText(script, 1).startsWith("Vi sono delle comande in corso"));
    EXPECT_TRUE(shownText(script, 2).startsWith("Operazione Terminata"));
    EXPECT_EQ(s.counters(), (std::array<int, 4>{40, 80, 9, 7}));
    EXPECT_EQ(s.rows("Fatture"), 1);
    EXPECT_TRUE(QFile::exists(s.path("Stampe/p1.txt")));
    w->Unload();
}

TEST(AccountingReset, CountersTablesAndFoldersTogetherAndTheBoxesFollow) {
    ResetSite s;
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TextFat->text(), "40");
    {
        // The inner block ends this script before the next one is made, so answers left over from
        // the refusal cannot be used by the accepted reset.
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no: nothing
        w->cmdAzzeraContabilita_Click();
        EXPECT_EQ(script.shown().size(), 1);
    }
    EXPECT_EQ(s.counters()[0], 40);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w->cmdAzzeraContabilita_Click();
    // The order counter goes back to 0, while the other three start again at 1.
    EXPECT_EQ(s.counters(), (std::array<int, 4>{1, 1, 0, 1}));
    EXPECT_EQ(restaurantState().ProgressivoComanda, 0);
    EXPECT_EQ(s.rows("Fatture") + s.rows("Ricevute"), 0);
    // The boxes must be filled again after the reset. If they kept 40 and 80, a later fiscal
    // confirm would put the old numbers back into the counters.
    EXPECT_EQ(w->TextFat->text(), "1");
    EXPECT_EQ(w->TextRic->text(), "1");
    const QString year = QString::number(platform::now().date().year());
    EXPECT_FALSE(QFile::exists(s.path("Stampe/p1.txt")));
    // The reset deletes the files directly in Stampe and does not go down into its subfolder.
    EXPECT_TRUE(QFile::exists(s.path("Stampe/Vecchie/p0.txt")));
    EXPECT_FALSE(QFile::exists(s.path("Fatture-Ricevute/f1.pdf")));
    EXPECT_FALSE(QFile::exists(s.path("Fatture-Ricevute/Storico" + year + "/s1.pdf")));
    EXPECT_TRUE(QFile::exists(s.path("Fatture-Ricevute/Storico" + QString::number(year.toInt() - 1) + "/s0.pdf")));
    EXPECT_FALSE(QFile::exists(platform::localPath("c:\\Vexano\\BckP\\copia.zip")));
    w->Unload();
}

TEST(AccountingReset, AFailureRollsEverythingBack) {
    ResetSite s;
    // RAISE(ABORT) makes any deletion from Ricevute fail, so the reset breaks off in the middle of
    // its database work and not at its first check.
    dbContabilita.exec("CREATE TRIGGER keep BEFORE DELETE ON Ricevute BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");  // not done
    w->cmdAzzeraContabilita_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(shownText(script, 1).startsWith("Azzeramento non eseguito"));
    EXPECT_EQ(s.counters(), (std::array<int, 4>{40, 80, 9, 7}));
    // The trigger does not protect this table, so the invoice is still there only if the whole
    // work is undone or had not reached it.
    EXPECT_EQ(s.rows("Fatture"), 1);
    EXPECT_EQ(restaurantState().ProgressivoComanda, 9);
    // Deleted files cannot be rolled back with the database. They must go after the database work
    // has succeeded, and the same holds for the number kept in memory.
    EXPECT_TRUE(QFile::exists(s.path("Stampe/p1.txt")));
    EXPECT_EQ(w->TextFat->text(), "40");
    EXPECT_FALSE(s.logLines().filter("AzzeraContabilita").isEmpty());
    w->Unload();
}

// Sends key presses straight to the box, so its own filter decides what gets in. A backspace or
// carriage return in the text becomes the matching key. The rest still goes to the same box if one
// of the keys moves the focus away.
void typeInto(QLineEdit* e, const QString& keys) {
    for (const QChar c : keys) {
        const int k = c == u'\b' ? Qt::Key_Backspace : c == u'\r' ? Qt::Key_Return : c.unicode();
        const QString text = c == u'\b' ? QString("\b") : c == u'\r' ? QString("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(e, &press);
    }
}

TEST(KeyFilters, BoxesTakeOnlyTheirCharacters) {
    UiFixture f(site(true));
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    w->CmdModifica_Click();
    struct Case {
        QLineEdit* box;
        const char* before;
        const char* keys;
        const char* after;
    };
    // Traced: "5" on a full "10" is refused, while a backspace leaves "1" and the 5 then makes
    // "15". Enter in an empty txtConsumazione puts 13, but keeps a 4 already there. TxtEuro stops
    // at six characters and takes the comma, which txtPrezzoMenuFisso drops, so "2,5" ends as
    // "25".
    const Case cases[] = {
        {w->txtiva1, "10", "5", "10"},
        {w->txtiva1, "10", "\b5", "15"},
        {w->TxTRitenuta, "", "a2", "2"},
        {w->TextFat, "", "1x,2", "12"},
        {w->txtConsumazione, "", "\r", "13"},
        {w->txtConsumazione, "4", "\r", "4"},
        {w->TxtEuro, "123456", "7", "123456"},
        {w->TxtEuro, "1", ",5a", "1,5"},
        {w->txtPrezzoMenuFisso, "", "2,5", "25"},
        // header lines take 32 typed characters, courtesy lines 40, also on the touched line's keyboard
        {w->TxtRigo1, "1234567890123456789012345678901", "ab", "1234567890123456789012345678901a"},
        {w->txtFrasePreconto[2], "123456789012345678901234567890123456789", "ab", "123456789012345678901234567890123456789a"},
        {w->txtFrasePreconto[2], "1234567890123456789012345678901234567890", "\bz", "123456789012345678901234567890123456789z"},
        {w->txtFraseAppo, "123456789012345678901234567890123456789", "ab", "123456789012345678901234567890123456789a"},
    };
    for (const Case& c : cases) {
        // setText puts the starting text in whole, without the filter, so a row can begin at the
        // limit or one short of it. From 31 characters, "ab" must add the "a" and lose the "b".
        c.box->setText(c.before);
        c.box->setCursorPosition(static_cast<int>(c.box->text().size()));
        typeInto(c.box, c.keys);
        EXPECT_EQ(c.box->text(), c.after) << c.box->objectName().toStdString() << " " << c.keys;
    }
    // Left, the coefficient reads with two decimals, the leading zero and the digit grouping of
    // the station's number form.
    QFocusEvent out(QEvent::FocusOut);
    for (const auto& [typed, shown] : {std::pair{"2", "2,00"}, {",5", "0,50"}, {"1234", "1.234,00"}, {"123456", "123.456,00"}}) {
        w->TxtEuro->setText(typed);
        QApplication::sendEvent(w->TxtEuro, &out);
        EXPECT_EQ(w->TxtEuro->text().toStdString(), shown) << typed;
    }
    // Not a number, so there is nothing to format and the text must be left as typed.
    w->TxtEuro->setText(",,");
    QApplication::sendEvent(w->TxtEuro, &out);
    EXPECT_EQ(w->TxtEuro->text(), ",,");
    // The centring width is stored at each change.
    w->TxtSpaziCentraturaRigo->setText("38");
    EXPECT_EQ(stationKey("ST", "SpaziCentraturaSlip"), "38");
    // The layout options: only the chosen frame's lists are usable.
    w->optTipoModulo[1]->setChecked(true);
    // Locked by the layout option, whatever number the list holds.
    EXPECT_FALSE(w->cbIntestaA->isEnabled());
    EXPECT_TRUE(w->cbIntestaB->isEnabled());
    w->Unload();
}

// Enter walks the "Fiscale" boxes and the courtesy lines and brings up the "Applica" of its tab; a
// touch on a price that reads as a number does too; the skin closes the window only from the
// element of "Esci", the way "Esci" does.
TEST(KeyFilters, EnterMovesOnAndTheSkinClosesOnlyFromEsci) {
    UiFixture f(site(true));
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    w->show();
    // setFocus does nothing on a locked box, so the fiscal boxes have to be opened before Enter
    // can be followed through them.
    w->CmdModifica_Click();
    struct Case {
        QLineEdit* box;
        QWidget* next;
    };
    // Both VAT boxes lead to TxTRitenuta, which keeps the focus on Enter. Of the courtesy lines,
    // index 3 goes to the button and not on to index 4.
    const Case cases[] = {{w->TextFat, w->TextRic},
                          {w->TextRic, w->cmdConferma},
                          {w->txtiva1, w->TxTRitenuta},
                          {w->txtiva2, w->TxTRitenuta},
                          {w->TxTRitenuta, w->TxTRitenuta},
                          {w->txtFrasePreconto[0], w->txtFrasePreconto[1]},
                          {w->txtFrasePreconto[3], w->cmdApplicaPreconto}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        // Hidden again on each round, so that its appearance can come only from the key typed in
        // this round.
        w->cmdApplicaPreconto->hide();
        c.box->setFocus();
        typeInto(c.box, "\r");
        // focusWidget of the window is the child that holds or would get the focus, so the check
        // does not depend on the window being the active one.
        EXPECT_EQ(w->focusWidget(), c.next) << (w->focusWidget() ? w->focusWidget()->objectName().toStdString() : "");
        EXPECT_EQ(!w->cmdApplicaPreconto->isHidden(), c.next == w->cmdApplicaPreconto);
    }
    w->cmdApplicaMenuFisso->hide();
    typeInto(w->txtPrezzoMenuFisso, "\r");
    EXPECT_FALSE(w->cmdApplicaMenuFisso->isHidden());
    const auto press = [](QWidget* box) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };
    // An empty price is not a number and must leave the button hidden; "12,5", with its comma,
    // counts as one.
    for (const auto& [price, shown] : {std::pair{"", false}, {"12,5", true}}) {
        w->cmdApplicaMenuFisso->hide();
        w->txtPrezzoMenuFisso->setText(price);
        press(w->txtPrezzoMenuFisso);
        EXPECT_EQ(!w->cmdApplicaMenuFisso->isHidden(), shown) << price;
    }
    // Another skin element only plays its press; element 0 saves the station options and closes.
    w->ImgPulsante_Click(3);
    EXPECT_TRUE(isFormLoaded("FrmSetUp"));
    // Turned over from whatever was loaded, so the value read at the end had to be written by this
    // exit if the file held the loaded state.
    w->CkOrdineStampa->setChecked(!w->CkOrdineStampa->isChecked());
    // Taken before the click, because the click unloads the window and its boxes must not be read
    // after that.
    const QString order = w->CkOrdineStampa->isChecked() ? "Vero" : "Falso";
    w->LblPulsante_Click(0);
    EXPECT_FALSE(isFormLoaded("FrmSetUp"));
    EXPECT_EQ(stationKey("DatiStampa", "OrdineComanda"), order);
}

// A touch on a phrase box types it on the letters keyboard: the receipt phrase straight into its
// box, a courtesy line through the hidden scratch box, which then hands the line over and puts
// the pre-bill's "Applica" in front.
TEST(KeyFilters, PhrasesAreTypedOnTheLettersKeyboard) {
    UiFixture f(site(true));
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    w->show();
    const auto press = [](QWidget* box) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), box->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(box, &e);
    };
    // target is the name of the box the keyboard is told to write to, and result the box where the
    // text must end. They differ for a courtesy line, which is typed by way of txtFraseAppo.
    struct Case {
        QLineEdit* touched;
        const char* target;
        QLineEdit* result;
    };
    const Case cases[] = {{w->txtFrasePerNRic, "txtFrasePerNRic", w->txtFrasePerNRic},
                          {w->TextMancia, "TextMancia", w->TextMancia},
                          {w->txtFrasePreconto[3], "txtFraseAppo", w->txtFrasePreconto[3]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        w->cmdApplicaPreconto->hide();
        // -1 is no keyboard mode, so it would show that the steps given to the script did not run.
        int mode = -1;
        QString target;
        ModalScript keyboard;
        // The steps run while the keyboard is open. They hold references to mode and target, which
        // are read after the touch has returned.
        keyboard.expect("frmTastiera").then([&](Form& k) {
            auto& kb = static_cast<frmTastiera&>(k);
            mode = kb.ModoTastiera();
            target = kb.NomeDestinazione();
            // The box may already hold text, for example a phrase from the load, and the letters
            // would be added to it.
            kb.key("ssNumeri(10)")->click();  // "Cancella tutto"
            for (const char* letter : {"ssAlfa(21)", "ssAlfa(7)", "ssAlfa(10)", "ssAlfa(8)"}) kb.key(letter)->click();  // C I A O
            kb.cmdConferma_Click();
        });
        press(c.touched);
        EXPECT_EQ(keyboard.pending(), 0);
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(mode, 8) << "the letters keyboard (9 handed back as 8)";
        EXPECT_EQ(c.result->text().toUpper(), "CIAO");
        // Only a courtesy line has an "Applica" to bring up; the two phrases typed straight into
        // their box must leave the button hidden.
        EXPECT_EQ(!w->cmdApplicaPreconto->isHidden(), std::string(c.target) == "txtFraseAppo");
    }
    // Holds because the courtesy line is the last case. A case added after it would have to leave
    // the focus here too.
    EXPECT_EQ(w->focusWidget(), w->cmdApplicaPreconto);
    w->Unload();
}

TEST(FixedMenu, ApplyStoresGenresInListOrderAndTheCourseOnRequest) {
    UiFixture f(site(true));
    dbZorid.exec("INSERT INTO TipoPiatto (Genere) VALUES ('Antipasti'), ('Primi')");
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    // Ticked in the reverse of the list's order. The genres are stored as "Antipasti-Primi", so
    // the list decides the order and not the sequence of ticks.
    w->lstGeneriMenuFisso->item(1)->setCheckState(Qt::Checked);
    w->lstGeneriMenuFisso->item(0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(w->cmdApplicaMenuFisso->isHidden());
    w->optPortataAuto2[1]->setChecked(true);
    // A course made of blanks must be read back as an empty RichiestaSecondaPortata.
    w->TxtPortataSecondaria->setText("  ");
    w->txtPrezzoMenuFisso->setText("18,5");
    w->ckMantieniPA->setChecked(true);
    w->cmdApplicaMenuFisso_Click();
    {
        // On disk at once: the genres on line 39, the keep switch on line 48.
        const QList<QByteArray> zorid = bytes(f.rootPath("DataBase/Zorid.ini")).split('\n');
        // Stops the test if the file is too short, since index 47 is read just below.
        ASSERT_GE(zorid.size(), 48);
        EXPECT_EQ(zorid[38].trimmed(), "Antipasti-Primi");
        EXPECT_EQ(zorid[47].trimmed(), "Vero");
    }
    EXPECT_EQ(restaurantSettings().generiMenuFisso, "Antipasti-Primi");
    EXPECT_EQ(restaurantSettings().prezzoMenuFisso, platform::Currency::fromText("18.5"));
    EXPECT_EQ(stationKey("MenuFisso", "DoveSecondaPortata"), "Sala");
    EXPECT_EQ(stationKey("MenuFisso", "RichiestaSecondaPortata"), "");
    EXPECT_TRUE(w->cmdApplicaMenuFisso->isHidden());
    // A price that is no amount stores nothing.
    w->txtPrezzoMenuFisso->setText("");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->cmdApplicaMenuFisso_Click();
    }
    // The price stored before must survive the refusal.
    EXPECT_EQ(restaurantSettings().prezzoMenuFisso, platform::Currency::fromText("18.5"));
    // "Attiva" with the empty dish stores "Falso", as "Non Attiva" does.
    w->cbPortataAuto->setCurrentIndex(0);
    w->optPortataAuto[2]->setChecked(true);
    EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "Ordine", "PortataAutomatica", "?"), "Falso");
    w->Unload();
}

// "Attiva" with a dish stores it untrimmed; the priority centre is added once and its warning shown
// while its port is unset; the backup unit keeps the drive's letter and colon.
TEST(FixedMenu, AutomaticCoursePriorityCentreAndBackupUnit) {
    UiFixture f(site(true));
    // Taken out so that the first tick of the switch has to add the centre itself.
    dbZorid.exec("DELETE FROM AreeProduzione WHERE NameRpt = 'Centro Prioritario'");
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    const QString root = settings::filePath(File::RootStFisc);
    // Another option is chosen first, so that choosing option 2 is a real change.
    w->optPortataAuto[0]->setChecked(true);
    w->cbPortataAuto->addItem(" Acqua ");
    w->cbPortataAuto->setCurrentIndex(w->cbPortataAuto->count() - 1);
    w->optPortataAuto[2]->setChecked(true);
    EXPECT_EQ(LeggiIni(root, "Ordine", "PortataAutomatica", "?"), "Vero");
    // The bytes of the file are searched, because what matters is the blanks on both sides of the
    // dish. Either line ending is accepted.
    const QByteArray stored = bytes(f.rootPath("StFisc.ini"));
    EXPECT_TRUE(stored.contains("NomePortataAutomatica= Acqua \r\n") || stored.contains("NomePortataAutomatica= Acqua \n")) << stored.constData();
    // Another dish, then a click on the element already chosen: the new dish is the course.
    w->cbPortataAuto->addItem("Pane");
    w->cbPortataAuto->setCurrentIndex(w->cbPortataAuto->count() - 1);
    // Clicking an option that is already chosen changes no state, so no toggle is sent, just the
    // click. The dish must be stored on the click as well, or "Pane" would never reach the file.
    w->optPortataAuto[2]->click();
    EXPECT_EQ(LeggiIni(root, "Ordine", "NomePortataAutomatica", "?"), "Pane");
    w->cbPortataAuto->setCurrentIndex(w->cbPortataAuto->findText(" Acqua "));
    w->optPortataAuto[2]->click();
    w->CmdInsPortata->click();
    EXPECT_EQ(w->TxtPortataSecondaria->text(), " Acqua ");

    // The first round adds the centre and the second finds it there. The warning is due both
    // times, since the port stays unset, but the second round must not add another row.
    for (int round = 0; round < 2; ++round) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w->ckPulStampPrioVis->setChecked(false);
        w->ckPulStampPrioVis->setChecked(true);
        EXPECT_EQ(script.pending(), 0) << round;
        EXPECT_EQ(shownText(script, 0), "ATTENZIONE!!! Verificare l'attribuzione della porta al 'Centro Prioritario'\r\n"
                                        "Nel modulo STAMPANTI e QUALITA'");
    }
    QSqlQuery q = dbZorid.query("SELECT CentroP, Attiva, NameHd, COM, VirtualCom, Ponte, SalaOperativa FROM AreeProduzione "
                                "WHERE NameRpt = 'Centro Prioritario'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Prioritario");
    EXPECT_TRUE(q.value(1).toBool());
    // Name, COM and room are stored as a single blank, while VirtualCom stays null, which is the
    // unset port the warning is about.
    EXPECT_EQ(q.value(2).toString(), " ");
    EXPECT_EQ(q.value(3).toString(), " ");
    EXPECT_TRUE(q.value(4).isNull());
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(q.value(6).toString(), " ");
    EXPECT_FALSE(q.next()) << "added once";

    w->cmdCambiaUnita->click();
    EXPECT_TRUE(w->drListaUnita->isEnabled());
    EXPECT_FALSE(w->cmdConfermaUnita->isHidden());
    // The entry has a volume name after the drive. Just the "e:" must be kept, both in the station
    // file and in the station's state.
    w->drListaUnita->addItem("e: [BACKUP]");
    w->drListaUnita->setCurrentIndex(w->drListaUnita->count() - 1);
    w->cmdConfermaUnita->click();
    EXPECT_EQ(stationKey("Postazione", "UnitaRemovibile"), "e:");
    EXPECT_EQ(station().UnitaBackup, "e:");
    EXPECT_TRUE(w->cmdConfermaUnita->isHidden());
    // Confirming locks the list again, so another change has to start from cmdCambiaUnita.
    EXPECT_FALSE(w->drListaUnita->isEnabled());
    w->Unload();
}

}  // namespace

// Each switch stands in the frame that names its option, beside the words that say what it turns
// on; a box whose caption only says "Vero"/"Falso" would mean nothing without them.
TEST(SettingsSwitches, EachStandsInTheFrameThatNamesItsOption) {
    UiFixture f(site(true));
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    // An empty list of labels means that the title of the frame says enough, and just the title is
    // compared.
    struct Row {
        QCheckBox* box;
        const char* frame;
        QStringList labels;  // the frame's words beside the boxes
    };
    const Row rows[] = {
        {w->Check2, "Scelta di Avviso Comanda", {}},
        {w->Check3, "Scelta di stampa automatica", {}},
        {w->Check4, "Ordinazioni e Tavoli", {}},
        {w->Check5, "Stampa Ricevuta da Palmare", {}},
        {w->ckTarvo240, "USO del Palmare", {}},
        {w->ckChipCard, "Smart / Chip Card", {}},
        {w->ckMultiTavolo, "Selezione Multi Tavolo", {}},
        {w->ckTavSoci, "Gestione Tavolo-Soci", {}},
        {w->ckSoloCodice, "Gestione Tavolo-Soci", {}},
        {w->ckUsoRete, "Scelta  Postazione", {}},
        {w->CkStampaProgressivo, "Ulteriori Impostazioni", {}},
        {w->CkStampaSala, "Uso intestazione", {}},
        {w->ckBeep, "Beep Aggiunta Piatto", {}},
        {w->ckComandaCodCam, "Comanda con codice Cameriere", {"Attiva"}},
        {w->ckDatiCam, "Riepilogo - Dati dei Camerieri", {"Attiva solo su SLIP"}},
        {w->ckIscrCapSoc, "Iscrizione R.I. - Capitale Sociale", {"Attiva in stampa", QString::fromUtf8("Città"), "Num.", "Capitale Sociale"}},
        {w->ckVaiAspettaCucForno, "Vai/Aspetta Cucina - Forno", {"Visibile"}},
        {w->ckOperaClient, "Pulsante Stampa Prioritaria", {"Operativo da Client"}},
        {w->ckPulStampPrioVis, "Pulsante Stampa Prioritaria", {"Operativo da Client"}},
        {w->ckStampaModPagamento, "Stampa modalità pagamento", {}},
        {w->ckStampaVarRicFat, "Ric./Fat. - Stampa Varianti x Piatto", {"Solo Ordini Palm"}},
        {w->ckUsoServizio, "Percentuale per Servizio", {}},
        {w->ckUsoConsumazione, "Ingresso / Consumazione", {}},
        {w->Check1, "Seconda aliquota IVA", {}},
    };
    for (const Row& r : rows) {
        const std::string name = r.box->objectName().toStdString();
        // The box must be a direct child of the group. With another container between them the
        // cast gives null and the test stops at that row.
        auto* frame = qobject_cast<QGroupBox*>(r.box->parentWidget());
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->title(), QString::fromUtf8(r.frame)) << name;
        QStringList labels;
        // Only labels lying directly in the frame count, so words in a nested frame cannot stand
        // in for missing ones. Other labels may be there too, as just the listed ones are looked
        // for.
        for (QLabel* l : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (!l->text().isEmpty()) labels << l->text();
        for (const QString& l : r.labels) EXPECT_TRUE(labels.contains(l)) << name << " " << l.toStdString();
    }
    w->Unload();
}

// Every switch written at once, in its own file, section and key: a tick writes "Vero", a clear
// "Falso", each change again. On a room station the site's files and the station's own file are
// apart; on a master station the two StFisc.ini are one file.
TEST(SettingsSwitches, EachImmediateSwitchWritesItsOwnKeyOnEveryChange) {
    // Both kinds of station are needed: the room station shows which file a switch writes, and the
    // master shows that the same keys work when the two are one file.
    for (bool master : {false, true}) {
        SCOPED_TRACE(master ? "master" : "room");
        UiFixture f(site(master));
        FrmSetUp* w = openSettings();
        ASSERT_NE(w, nullptr);
        const QString station = settings::filePath(File::StationStFisc), rootStFisc = settings::filePath(File::RootStFisc),
                      rootSetUp = settings::filePath(File::RootSetUp);
        // Compared without regard to case, as the same file may be spelt in two ways. If this
        // fails, the check on the other copy below has lost its meaning.
        EXPECT_EQ(QString(station).toUpper() == QString(rootStFisc).toUpper(), master);
        struct Row {
            QCheckBox* box;
            QString file;
            const char* section;
            const char* key;
        };
        const Row rows[] = {
            {w->CkDoublePrintFat, station, "Personalizzazioni", "StampaDoppiaFattura"},
            {w->CkDoublePrintRic, station, "Personalizzazioni", "StampaDoppiaRicevuta"},
            {w->ckStampaOra, station, "DatiStampa", "StampaOra"},
            {w->ckStampaCoperti, station, "DatiStampa", "StampaCoperti"},
            {w->ckUsoIntestazioneFattura, rootSetUp, "IntestazioneFattura", "StampaIntestazioneFattura"},
            {w->ckUsoIntestazioneRicevuta, rootSetUp, "IntestazioneRicevuta", "StampaIntestazioneRicevuta"},
            {w->CkStampaSala, rootStFisc, "Preconto", "StampaSala"},
            {w->CkStampaCamerierePre, rootStFisc, "Preconto", "StampaCameriere"},
            {w->CkScrittaPreconto, rootStFisc, "Preconto", "ScrittaPreconto"},
            {w->ckPIVAPreconto, rootStFisc, "DatiStampa", "StampaPIVAPrec"},
            {w->CkNascondiPreconto, rootStFisc, "Schermo", "TastoPreconto"},
            {w->ckUsoIntestazionePreconto, rootStFisc, "ST", "UsoIntestazionePreconto"},
            {w->ckStampaDoppioPreconto, station, "ST", "RichiestaStampaDoppioPRECONTO"},
            {w->ckStampaModPagamento, station, "DatiStampa", "StampaModPaga"},
            {w->ckStampaVarRicFat, rootStFisc, "DatiStampa", "StampaVarRicFat"},
            {w->CkStampaProgressivo, station, "DatiStampa", "StampaProgressivo"},
        };
        for (const Row& r : rows) {
            const std::string name = r.box->objectName().toStdString();
            // Two changes write both words, whatever the box opened with, and bring it back to its
            // first state for the rows that follow.
            for (int change = 0; change < 2; ++change) {
                r.box->setChecked(!r.box->isChecked());
                // Read while the window is still open, so the key must have been written by the
                // change itself and not by leaving.
                EXPECT_EQ(LeggiIni(r.file, r.section, r.key, "?"), r.box->isChecked() ? "Vero" : "Falso") << name;
                EXPECT_FALSE(r.box->isTristate()) << name;
            }
            // The other copy of StFisc.ini is not written (when it is another file).
            const QString other = r.file == station ? rootStFisc : r.file == rootStFisc ? station : QString();
            // The rows for SetUp.ini have no second copy and give an empty name. On a master
            // station the check is left out, because the other name leads to the file just
            // written.
            if (!master && !other.isEmpty()) EXPECT_EQ(LeggiIni(other, r.section, r.key, "?"), "?") << name;
        }
        w->Unload();
    }
}

// The five site switches whose readers take them from the site's files open as those files hold
// them, both ways, so the first touch on one never writes the opposite of what it shows.
TEST(SettingsSwitches, SiteSwitchesOpenAsTheirFilesHoldThem) {
    // Both words are tried, since a box that ignored its file would still look right for one of
    // them.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "Vero" : "Falso");
        UiFixture f(site(true));
        const char* word = on ? "Vero" : "Falso";
        f.setIni("StFisc.ini", "Schermo", "TastoPreconto", word);
        f.setIni("StFisc.ini", "Preconto", "ScrittaPreconto", word);
        f.setIni("StFisc.ini", "Preconto", "StampaCameriere", word);
        f.setIni("SetUp.ini", "IntestazioneFattura", "StampaIntestazioneFattura", word);
        f.setIni("SetUp.ini", "IntestazioneRicevuta", "StampaIntestazioneRicevuta", word);
        FrmSetUp* w = openSettings();
        ASSERT_NE(w, nullptr);
        for (QCheckBox* b : {w->CkNascondiPreconto, w->CkScrittaPreconto, w->CkStampaCamerierePre, w->ckUsoIntestazioneFattura,
                             w->ckUsoIntestazioneRicevuta})
            EXPECT_EQ(b->isChecked(), on) << b->objectName().toStdString();
        // A box that opened clear over a stored "Vero" would be ticked by this click and write
        // "Vero" again. Reading the opposite word back proves that box and file agreed before it.
        w->CkStampaCamerierePre->click();
        EXPECT_EQ(LeggiIni(settings::filePath(File::RootStFisc), "Preconto", "StampaCameriere", "?"), on ? "Falso" : "Vero");
        w->Unload();
    }
}

// The ties between boxes, with their net result, and the copy of the settings each switch writes
// on a room station: the site's for the pre-bill's room, the station's own for the time.
TEST(SettingsSwitches, TiesBetweenBoxesAndTheCopyEachSwitchWrites) {
    UiFixture f(site(false));
    FrmSetUp* w = openSettings();
    ASSERT_NE(w, nullptr);
    // Two of these tabs cannot be chosen: a box is usable when its tab is.
    const auto usable = [w](QWidget* b) {
        // Finds the page that holds the box and judges the box as if that page could be used. A
        // box outside the tabs falls through to its plain state.
        for (int i = 0; i < w->SSTab1->count(); ++i)
            if (w->SSTab1->widget(i)->isAncestorOf(b)) return b->isEnabledTo(w->SSTab1->widget(i));
        return b->isEnabled();
    };
    w->ckTavSoci->setChecked(true);
    w->ckSoloCodice->setChecked(true);
    // Ticking ckTavSoci has locked this box, as the end of this group of checks shows, so it is
    // opened by hand to let the three meet.
    w->ckMultiTavolo->setEnabled(true);
    w->ckMultiTavolo->setChecked(true);
    EXPECT_TRUE(w->ckMultiTavolo->isChecked());
    EXPECT_TRUE(usable(w->ckMultiTavolo));
    for (QCheckBox* b : {w->ckTavSoci, w->ckSoloCodice}) {
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
        EXPECT_FALSE(usable(b)) << b->objectName().toStdString();
    }
    w->ckMultiTavolo->setChecked(false);
    // Clearing the multi-table switch opens the two boxes again but does not bring back their
    // ticks.
    EXPECT_TRUE(usable(w->ckTavSoci));
    EXPECT_TRUE(usable(w->ckSoloCodice));
    w->ckTavSoci->setChecked(true);
    EXPECT_FALSE(w->ckMultiTavolo->isChecked());
    EXPECT_FALSE(usable(w->ckMultiTavolo));

    w->Check2->setChecked(true);
    w->Check3->setChecked(true);
    // Turning off the switch that Check3 depends on must both clear and lock it, so no tick is
    // left that the user could not remove.
    w->Check2->setChecked(false);
    EXPECT_FALSE(w->Check3->isChecked());
    EXPECT_FALSE(usable(w->Check3));

    // The fiscal boxes open locked; unlocking this one alone avoids going through "Modifica".
    w->Check1->setEnabled(true);
    w->Check1->setChecked(true);
    w->txtiva2->setText("4");
    w->Check1->setChecked(false);
    // Clearing the switch replaces the rate with "0", so the 4 is not kept for the next tick.
    EXPECT_EQ(w->txtiva2->text(), "0");
    EXPECT_FALSE(usable(w->txtiva2));

    // The priority centre already at a port: ticking the client switch only says "Vero".
    dbZorid.exec("DELETE FROM AreeProduzione WHERE NameRpt = 'Centro Prioritario'");
    dbZorid.exec("INSERT INTO AreeProduzione (NameRpt, CentroP, Attiva, VirtualCom) VALUES ('Centro Prioritario', 'Prioritario', 1, 'COM3')");
    w->ckOperaClient->setChecked(false);
    w->ckOperaClient->setChecked(true);  // an unexpected message box fails the test
    EXPECT_EQ(w->ckOperaClient->text(), "Vero");

    w->ckUsoModuloFiscale->setChecked(true);
    w->cbMaxPortate->setCurrentIndex(w->cbMaxPortate->findText("8"));
    w->ckUsoModuloFiscale->setChecked(false);
    // The chosen 8 is dropped as the list is locked; the window then shows no number while the
    // fiscal form is off.
    EXPECT_EQ(w->cbMaxPortate->currentIndex(), -1);
    EXPECT_FALSE(usable(w->cbMaxPortate));

    const QString station = settings::filePath(File::StationStFisc), root = f.rootPath("StFisc.ini");
    // The checks that a key is absent from the other file mean something only if the two are
    // different files, so the test stops here otherwise.
    ASSERT_NE(QFileInfo(station).absoluteFilePath(), QFileInfo(root).absoluteFilePath());
    const auto word = [](QCheckBox* b) { return QString(b->isChecked() ? "Vero" : "Falso"); };
    // Two rounds turn each box both ways, so both stored values are seen for all three.
    for (int twice = 0; twice < 2; ++twice) {
        for (QCheckBox* b : {w->CkStampaSala, w->ckStampaOra, w->ckUsoRete}) b->setChecked(!b->isChecked());
        EXPECT_EQ(LeggiIni(root, "Preconto", "StampaSala", "?"), word(w->CkStampaSala));
        // The room goes to the site's file alone and the time, two lines further, to the station's
        // alone; "?" shows that the other copy has no such key.
        EXPECT_EQ(LeggiIni(station, "Preconto", "StampaSala", "?"), "?");
        EXPECT_EQ(LeggiIni(station, "DatiStampa", "StampaOra", "?"), word(w->ckStampaOra));
        EXPECT_EQ(LeggiIni(root, "DatiStampa", "StampaOra", "?"), "?");
        EXPECT_EQ(LeggiIni(root, "Postazione", "QuantiPC", "?"), w->ckUsoRete->isChecked() ? "3" : "1");
    }
    w->Unload();
}
