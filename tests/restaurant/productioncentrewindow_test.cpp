#include "restaurant/kitchen/productioncentrewindow.h"

#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/base/listmodel.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "modalscript.h"
#include "platform/inifile.h"
#include "printing/printsurface.h"
#include "restaurant/kitchen/dishmessages.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurant/kitchen/productioncentresetup.h"
#include "restaurantsite.h"
#include "uifixture.h"
#include "windowicons.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include "core/dialogs/touchfields.h"
#include "core/forms/twips.h"
#include "core/forms/loadingpanel.h"
#include "core/settings/interfacesettings.h"
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct CentreWindowSite : UiFixture {
    CentreWindowSite() : UiFixture(RestaurantSite::options()) {
        PathProgramma();
        parolechiavetradotte();
        PrinterRegistry::setNames([] { return QStringList{"EpsonBar", "Kyocera"}; });
    }
    ~CentreWindowSite() { PrinterRegistry::setNames({}); }
    frmNewCProduzione& open() {
        frmNewCProduzione& w = form<frmNewCProduzione>();
        w.Load();
        return w;
    }
    // AreeProduzione as "CentroP|COM|VirtualCom|Ponte|SalaOperativa|Attiva" rows.
    QStringList centres() const {
        QStringList out;
        QSqlQuery q = dbZorid.query("SELECT CentroP, COM, VirtualCom, Ponte, SalaOperativa, Attiva FROM AreeProduzione "
                                    "ORDER BY rowid");
        while (q.next())
            out << QString("%1|%2|%3|%4|%5|%6")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString());
        return out;
    }
    // ListaStampanti as "COM|NomeStampante|Status|Suono" rows.
    QStringList printers() const {
        QStringList out;
        QSqlQuery q = DbTarvo.query("SELECT COM, NomeStampante, Status, Suono FROM ListaStampanti ORDER BY COM");
        while (q.next())
            out << QString("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                               q.value(3).toString());
        return out;
    }
    QStringList listed(frmNewCProduzione& w) const {
        QStringList out;
        for (const ListItem& it : w.ListaStampanti->model().items()) out << it.Text;
        return out;
    }
};

void fill(frmNewCProduzione& w, const QString& name, const QString& comm, const QString& port, bool master = true) {
    w.txtNomeCentroP->setText(name);
    w.CmdTipoComunicazione->setCurrentText(comm);
    w.cbPorta->setCurrentText(port);
    if (w.CkMaster->isChecked() != master) {
        ModalScript script;
        script.expect("frmInfo");  // Master Device / Slave Device
        w.CkMaster->setChecked(master);
    }
}

void confirm(frmNewCProduzione& w, const QString& notice = "frmInfo") {
    ModalScript script;
    script.expect(notice);
    w.cmdConferma_Click();
}

TEST(ProductionCentreWindow, ConfirmAddsThenUpdatesTheCentreOfTheSameNameAndPlace) {
    CentreWindowSite site;
    frmNewCProduzione& w = site.open();
    fill(w, "Cucina", "Seriale", "COM:3");
    w.TxtNumBeep->setText("2");
    w.CkStampa80mm->setChecked(true);
    w.CmdSecondaPortaPreconto->setCurrentText("RAD:2");
    confirm(w);
    EXPECT_EQ(site.centres(), QStringList{"Cucina|COM:3|COM:3|0|Driver|1"});
    EXPECT_EQ(site.printers(), QStringList{"3|STAMPA||BUZER2"});
    EXPECT_EQ(platform::ini::read(site.path("StFisc.ini"), "DatiStampa", "PortaPreconto2", "?"), "RAD:2");
    EXPECT_EQ(site.listed(w), QStringList{"Cucina"});
    EXPECT_EQ(w.buttonState(), 2);

    // Same name in other letters, master location: the row is updated, with a driver printer
    // ("80mm" keeps its state across confirmations).
    fill(w, "CUCINA", "Driver windows", "COM:3");
    w.CmbListaDriver->setCurrentText("Kyocera");
    w.TxtNumBeep->setText("");
    confirm(w);
    EXPECT_EQ(site.centres(), QStringList{"CUCINA|Kyocera|COM:3|0|Driver|1"});
    EXPECT_EQ(site.printers(), QStringList{"3|DRIVER|Kyocera|"});
    EXPECT_EQ(CentriStampaRam.at(1).StatusStampante, "Kyocera");
}

// A centre set up in the window, fiscal or not, is one the dish messages reach; confirming it
// again unchanged keeps it so.
TEST(ProductionCentreWindow, ACentreSetUpHereReceivesTheDishMessages) {
    for (bool fiscal : {false, true}) {
        SCOPED_TRACE(fiscal ? "fiscal" : "ordinary");
        CentreWindowSite site;
        frmNewCProduzione& w = site.open();
        for (int round = 0; round < 2; ++round) {
            fill(w, "Pizzeria", "Seriale", "COM:3");
            w.CkFiscale->setChecked(fiscal);
            confirm(w);
        }
        dbZorid.exec("INSERT INTO TabellaMessaggiPiatto (CodicePiatto, messaggio, CentroXMsg) VALUES ('45', 'Senza glutine', 'Pizzeria')");
        EXPECT_TRUE(InviaMsgPerPiatto("NEW", "Margherita", "45", "Sala1", "12", ""));
        EXPECT_EQ(DbTarvo.scalar("SELECT codicetarvo240 || ':' || NumPorta FROM CodaComandi").toString(), "PRINTER:3");
    }
}

TEST(ProductionCentreWindow, RenamingKeepsTheOldRowAndDeleteAsksFirst) {
    CentreWindowSite site;
    frmNewCProduzione& w = site.open();
    fill(w, "Bar", "Seriale", "COM:4");
    confirm(w);
    // Edit it, rename it and confirm: a second centre, the first stays.
    w.ListaStampanti_Click(1);
    w.CmdModifica_Click();
    EXPECT_EQ(w.txtNomeCentroP->text(), "Bar");
    EXPECT_EQ(w.cbPorta->currentText(), "COM:4");
    EXPECT_TRUE(w.CkMaster->isChecked());
    w.txtNomeCentroP->setText("Bar Piscina");
    confirm(w);
    EXPECT_EQ(site.listed(w), (QStringList{"Bar", "Bar Piscina"}));

    // Answering No deletes nothing; Yes deletes the selected centre and its printer row.
    w.ListaStampanti->model().select(1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // "No"
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Eliminare la Configurazione relativa a :Bar");
    }
    EXPECT_EQ(site.listed(w), (QStringList{"Bar", "Bar Piscina"}));
    w.ListaStampanti->model().select(1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Si"
        w.CmdElimina_Click();
    }
    EXPECT_EQ(site.listed(w), QStringList{"Bar Piscina"});
    EXPECT_EQ(site.centres(), QStringList{"Bar Piscina|COM:4|COM:4|1|Driver|1"});
    EXPECT_EQ(site.printers(), QStringList{});  // the port's row went with the first centre
}

TEST(ProductionCentreWindow, RoomStationLocationsAreOnlyPlainSharePaths) {
    struct Case {
        QString pc, folder, stored;  // empty stored: refused
    } cases[] = {
        {"PCSALA", "C:\\Vexano", "\\\\PCSALA\\C\\Vexano"},
        {"sala-2", "D:/Programmi/Ordalis", "\\\\sala-2\\D\\Programmi\\Ordalis"},
        {"", "C:\\Vexano", ""},
        {"PC SALA", "C:\\Vexano", ""},
        {"..", "C:\\Vexano", ""},
        {"PCSALA", "C:\\..\\..\\etc", ""},
        {"PCSALA", "", ""},
        {"PC\\SALA", "C:\\Vexano", ""},
        {"PCSALA", "C:\\Vex\nano", ""},
    };
    for (const Case& c : cases) {
        CentreWindowSite site;
        frmNewCProduzione& w = site.open();
        fill(w, "Pizzeria", "Seriale", "COM:5", false);
        w.TxtNomePc->setText(c.pc);
        w.TxtPathSlave->setText(c.folder);
        SCOPED_TRACE((c.pc + " " + c.folder).toStdString());
        confirm(w);
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(site.centres().isEmpty());
            EXPECT_EQ(w.txtNomeCentroP->text(), "Pizzeria");  // the entry stays to be mended
            continue;
        }
        EXPECT_EQ(site.centres(), QStringList{"Pizzeria|COM:5|COM:5|1|" + c.stored + "|1"});
        // Opened again for editing, confirming stores the same location.
        w.ListaStampanti_DblClick(1);
        EXPECT_FALSE(w.CkMaster->isChecked());
        confirm(w);
        EXPECT_EQ(site.centres().size(), 1);
    }
}

TEST(ProductionCentreWindow, BlankNamesAndTypesThatNameTheCentre) {
    CentreWindowSite site;
    frmNewCProduzione& w = site.open();
    fill(w, "   ", "Seriale", "COM:1");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
        EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione non effettuata...");
    }
    EXPECT_TRUE(site.centres().isEmpty());

    w.CmbTipoCentro->setCurrentText(parolaChiave("Preconto"));
    EXPECT_EQ(w.txtNomeCentroP->text(), parolaChiave("Preconto"));
    EXPECT_TRUE(w.txtNomeCentroP->isReadOnly());
    w.CmbTipoCentro->setCurrentText(parolaChiave("Produzione"));
    EXPECT_FALSE(w.txtNomeCentroP->isReadOnly());
    EXPECT_EQ(w.txtNomeCentroP->text(), parolaChiave("Preconto"));

    // A fiscal centre marks the station's printer kind.
    fill(w, "Cassa", "Seriale", "COM:1");
    w.CkFiscale->setChecked(true);
    confirm(w);
    EXPECT_EQ(site.centres(), QStringList{"Cassa|COM:1|COM:1|1|Driver|1"});
    EXPECT_EQ(platform::ini::read(site.path("StFisc.ini"), "ST", "NameHD", "?"), "FISCALE");
    EXPECT_EQ(fiscalDevice().NameHD, "FISCALE");
}

// A radio port keys its printer row by the radio's number while the centres in memory know no
// port for it; a centre without a port stores an empty port text; a fiscal centre confirmed again
// without "Fiscale" loses its marks in the table, while the station's printer kind stays.
TEST(ProductionCentreWindow, RadioAndMissingPortsAndAFiscalMarkTakenBack) {
    CentreWindowSite site;
    frmNewCProduzione& w = site.open();
    fill(w, "Pizzeria", "Seriale", "RAD:3");
    confirm(w);
    fill(w, "Griglia", "Seriale", "");
    w.cbPorta->setCurrentIndex(-1);
    confirm(w);
    fill(w, "Cassa", "Seriale", "COM:1");
    w.CkFiscale->setChecked(true);
    confirm(w);
    platform::ini::write(site.path("StFisc.ini"), "ST", "NameHD", "SLIP");
    fill(w, "Cassa", "Seriale", "COM:1");
    w.CkFiscale->setChecked(false);
    confirm(w);
    EXPECT_EQ(site.centres(), (QStringList{"Pizzeria|RAD:3|RAD:3|1|Driver|1", "Griglia|||1|Driver|1", "Cassa|COM:1|COM:1|1|Driver|1"}));
    EXPECT_EQ(dbZorid.scalar("SELECT typeof(VirtualCom) FROM AreeProduzione WHERE CentroP = 'Griglia'").toString(), "text");
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM AreeProduzione WHERE NameHd IS NOT NULL").toInt(), 0);
    EXPECT_EQ(platform::ini::read(site.path("StFisc.ini"), "ST", "NameHD", "?"), "SLIP");
    EXPECT_EQ(site.printers(), (QStringList{"1|STAMPA||BUZER0", "3|STAMPA||BUZER0"}));
    for (const char* name : {"Pizzeria", "Griglia"}) {
        const qint32 i = CercaCentroStampa(name, 0);
        ASSERT_GT(i, 0) << name;
        EXPECT_EQ(CentriStampaRam.at(i).NumeroPorta, 0) << name;
    }
    // The same centre for a room station is a row of its own.
    fill(w, "PIZZERIA", "Seriale", "RAD:3", false);
    w.TxtNomePc->setText("PCSALA");
    w.TxtPathSlave->setText("C:\\Ordalis");
    confirm(w);
    EXPECT_EQ(site.centres().value(0), "Pizzeria|RAD:3|RAD:3|1|Driver|1");
    EXPECT_EQ(site.centres().value(3), "PIZZERIA|RAD:3|RAD:3|1|\\\\PCSALA\\C\\Ordalis|1");
}

// A document centre chosen on an English station is stored by its keyword, the same on every
// station; the station knows it by its own word, and a row an older build stored in English is
// updated in place and can be deleted.
TEST(ProductionCentreWindow, ADocumentCentreIsStoredByItsKeyword) {
    CentreWindowSite site;
    site.useEnglish({{"Fattura", "Invoice"}, {"Ricevuta", "Receipt"}, {"Preconto", "Pre-bill"}});
    parolechiavetradotte([](const QString& t) { return Traduci(t); });
    frmNewCProduzione& w = site.open();
    w.CmbTipoCentro->setCurrentText("Invoice");
    ASSERT_EQ(w.txtNomeCentroP->text(), "Invoice");
    fill(w, w.txtNomeCentroP->text(), "Seriale", "COM:5");
    confirm(w);
    EXPECT_EQ(site.centres(), QStringList{"Fattura|COM:5|COM:5|1|Driver|1"});
    EXPECT_EQ(site.listed(w), QStringList{"Invoice"});
    ASSERT_EQ(CentriStampaRam.size(), 2u);  // the first entry is none
    EXPECT_EQ(CentriStampaRam.at(1).NomeCentro, "Invoice");

    // Its driver font goes under the stored name, where the station reads it.
    const auto dialog = frmNewCProduzione::fontChooser();
    frmNewCProduzione::fontChooser() = [](const QFont&) -> std::optional<QFont> { return QFont("Courier New"); };
    w.txtNomeCentroP->setText("Invoice");
    w.CmdFontStampa_Click();
    frmNewCProduzione::fontChooser() = dialog;
    EXPECT_EQ(platform::ini::read(site.rootPath("StFisc.ini"), "DrvFontNamePrinter", "Fattura", "?"), "Courier New");

    // A receipt centre an older build stored as "Receipt": confirmed again, the same row now holds
    // the keyword; deleted from the list, it goes.
    dbZorid.exec("INSERT INTO AreeProduzione (NameRpt, CentroP, Attiva, COM, VirtualCom, Ponte, SalaOperativa) "
                 "VALUES ('Receipt', 'Receipt', 0, 'COM:6', 'COM:6', 1, 'Driver')");
    CaricacentriStampanti();
    w.CaricaStampanti();
    ASSERT_EQ(site.listed(w), (QStringList{"Invoice", "Receipt"}));
    fill(w, "Receipt", "Seriale", "COM:6");
    confirm(w);
    EXPECT_EQ(site.centres(), (QStringList{"Fattura|COM:5|COM:5|1|Driver|1", "Ricevuta|COM:6|COM:6|1|Driver|1"}));
    dbZorid.exec("UPDATE AreeProduzione SET CentroP = 'Receipt', NameRpt = 'Receipt' WHERE CentroP = 'Ricevuta'");
    CaricacentriStampanti();
    w.CaricaStampanti();
    w.ListaStampanti->model().select(2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdElimina_Click();
    }
    EXPECT_EQ(site.centres(), QStringList{"Fattura|COM:5|COM:5|1|Driver|1"});
}

// The centre and its printer row are one act: a failing printer row stores no centre either, and
// the user is told so.
TEST(ProductionCentreWindow, AFailedWriteStoresNothingAndSaysSo) {
    CentreWindowSite site;
    frmNewCProduzione& w = site.open();
    DbTarvo.exec("DROP TABLE ListaStampanti");
    fill(w, "Cucina", "Seriale", "COM:3");
    ModalScript script;
    script.expect("frmInfo");
    w.cmdConferma_Click();
    EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione non effettuata...");
    EXPECT_TRUE(site.centres().isEmpty());
    EXPECT_EQ(w.txtNomeCentroP->text(), "Cucina");
    EXPECT_TRUE(site.errorLog().contains("Cmdconferma") || site.siteErrorLog().contains("Cmdconferma"));
}

TEST(ProductionCentreWindow, DriverFontIsStoredUnderTheCentreName) {
    CentreWindowSite site;
    // Other areas open the window by its name.
    ASSERT_NE(qobject_cast<frmNewCProduzione*>(formByName("frmNewCProduzione")), nullptr);
    frmNewCProduzione& w = site.open();
    w.txtNomeCentroP->setText("Bar");
    QFont preset;
    const auto dialog = frmNewCProduzione::fontChooser();
    frmNewCProduzione::fontChooser() = [&](const QFont& p) -> std::optional<QFont> {
        preset = p;
        QFont f("Courier New");
        f.setPointSize(12);
        f.setBold(true);
        return f;
    };
    w.FntDriver->setText("Arial");
    w.DimDriver->setText("9");
    w.GrassettoDriver->setText("FALSE");
    w.CorsivoDriver->setText("true");
    w.CmdFontStampa_Click();
    EXPECT_EQ(preset.family(), "Arial");
    EXPECT_EQ(preset.pointSizeF(), 9);
    EXPECT_TRUE(preset.italic());
    EXPECT_FALSE(preset.bold());
    const QString ini = site.rootPath("StFisc.ini");
    EXPECT_EQ(platform::ini::read(ini, "DrvFontNamePrinter", "Bar", "?"), "Courier New");
    EXPECT_EQ(platform::ini::read(ini, "DrvFontSizePrinter", "Bar", "?"), "12");
    EXPECT_EQ(platform::ini::read(ini, "DrvFontBoldPrinter", "Bar", "?"), "Vero");
    EXPECT_EQ(platform::ini::read(ini, "DrvFontCorsivoPrinter", "Bar", "?"), "Falso");
    EXPECT_EQ(w.GrassettoDriver->text(), "True");
    // A size between two whole ones is kept as the whole size the centres print with (10.5 read
    // back in the Italian form would be 105), on the window and in the centre table alike.
    frmNewCProduzione::fontChooser() = [](const QFont&) -> std::optional<QFont> {
        QFont f("Courier New");
        f.setPointSizeF(10.5);
        return f;
    };
    w.CmdFontStampa_Click();
    EXPECT_EQ(platform::ini::read(ini, "DrvFontSizePrinter", "Bar", "?"), "10");
    EXPECT_EQ(w.DimDriver->text(), "10");
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, COM, VirtualCom, Ponte, SalaOperativa) "
                 "VALUES ('Bar', 'Bar', 'EpsonBar', 'COM:2', 1, 'Driver')");
    CaricacentriStampanti();
    ASSERT_GE(CentriStampaRam.size(), 2u);
    EXPECT_EQ(CentriStampaRam[1].DimensioneFont, 10.0f);
    frmNewCProduzione::fontChooser() = dialog;
}

TEST(ProductionCentreWindow, AStoredPrinterMissingHereIsOfferedForEditing) {
    CentreWindowSite site;
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, COM, VirtualCom, Ponte, SalaOperativa) "
                 "VALUES ('Bar', 'Bar', 'VecchiaStampante', 'COM:2', 1, 'Driver')");
    DbTarvo.exec("INSERT INTO ListaStampanti (COM, NomeStampante, Status) VALUES (2, 'DRIVER', 'VecchiaStampante')");
    CaricacentriStampanti();
    frmNewCProduzione& w = site.open();
    w.CkMaster->blockSignals(true);
    w.CkMaster->setChecked(false);
    w.CkMaster->blockSignals(false);
    {
        // The centre of the master station ticks "Server": the box tells its new value.
        ModalScript script;
        script.expect("frmInfo");
        w.ListaStampanti_DblClick(1);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown().value(0).texts.value("lblMsg"), "Master Device");
    }
    EXPECT_TRUE(w.CkMaster->isChecked());
    EXPECT_EQ(w.CmdTipoComunicazione->currentText(), "Driver windows");
    EXPECT_EQ(w.CmbListaDriver->currentText(), "VecchiaStampante");
    EXPECT_EQ(w.buttonState(), 3);
    // Its help picture answers a touch: this window has no manual of its own, and says so.
    ModalScript script;
    script.expect("FrmNewMsgBox").then([](Form& f) { f.Hide(); });
    releaseOn(w.ImgHelp);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"].trimmed(), "Non trovato file help");
}

// While a confirmation stores the centre the "Caricamento" notice stands in front with its bar,
// at 5040, 3000; a touch station types the name, beeps, computer and folder on the keyboard.
TEST(ProductionCentreWindow, BusyNoticeAndTheKeyboardOfItsFields) {
    CentreWindowSite site;
    interfaceSettings().TastieraVirtualeAttiva = true;
    frmNewCProduzione& w = site.open();
    // The window is fitted to the screen with everything in it: the place scales with it.
    const TwipsRect at = twipsGeometry(w.CaricamentoInCorso), window = twipsGeometry(&w);
    EXPECT_NEAR(at.left * 15240.0 / window.width, 5040, 30);
    EXPECT_NEAR(at.top * 10800.0 / window.height, 3000, 30);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisibleTo(&w));
    bool shownWithBar = false;
    setLoadingPanelHook([&](Form& f, bool shown) {
        auto* bar = w.CaricamentoInCorso->findChild<QProgressBar*>("ProgressBar1");
        if (shown) shownWithBar = &f == &w && w.CaricamentoInCorso->isVisibleTo(&w) && bar && bar->isVisibleTo(&w);
    });
    {
        ModalScript script;
        script.expect("frmInfo");  // "Selezionare riga"
        script.expect("frmInfo");  // "Operazione eseguita"
        w.CmdAggiungi_Click();
        fill(w, "Cucina", "Seriale", "COM:3");
        w.cmdConferma_Click();
    }
    setLoadingPanelHook({});
    EXPECT_TRUE(shownWithBar);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisibleTo(&w));
    QStringList captions;
    for (QLabel* l : w.CaricamentoInCorso->findChildren<QLabel*>()) captions << l->text();
    EXPECT_TRUE(captions.contains("Attendere!"));
    EXPECT_TRUE(captions.contains("Caricamento in corso..."));
    for (const auto& [field, mode] : {std::pair{w.txtNomeCentroP, 3}, std::pair{w.TxtNomePc, 3},
                                      std::pair{w.TxtPathSlave, 3}, std::pair{w.TxtNumBeep, 1}})
        EXPECT_EQ(fieldKeyboardMode(field), mode) << field->objectName().toStdString();
    interfaceSettings().TastieraVirtualeAttiva = false;
    EXPECT_EQ(fieldKeyboardMode(w.txtNomeCentroP), 0);
}

}  // namespace

// The keys drawn by the skin: a click on the face of key k runs key k's command.
TEST(ProductionCentreWindow, EachDrawnKeyRunsItsOwnCommand) {
    CentreWindowSite site;
    frmNewCProduzione& w = site.open();
    ModalScript script;
    script.expect("frmInfo");  // "Nuovo": "Selezionare riga"
    script.expect("frmInfo");  // "Conferma": stored
    w.ImgPulsante_Click(1);    // "Nuovo"
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.buttonState(), 1);
    fill(w, "Cucina", "Seriale", "COM:3");
    w.LblPulsante_Click(4);  // "Conferma"
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.listed(w), QStringList{"Cucina"});
    EXPECT_EQ(site.centres().size(), 1);
    w.ImgSfondo_Click(0);  // "&Esci"
    EXPECT_FALSE(w.isLoaded());
}
