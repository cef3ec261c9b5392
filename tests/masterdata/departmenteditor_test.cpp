#include "masterdata/departmenteditor.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/programexit.h"
#include "core/base/settingrules.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "masterdata/departments.h"
#include "masterdata/pricelistwindow.h"
#include "helpkeys.h"
#include "listlook.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"
#include "core/forms/skinelements.h"
#include "warehouse/tableeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct DeptSite : UiFixture {
    DeptSite() : UiFixture(RestaurantSite::options()) {
        PathProgramma();
        parolechiavetradotte();
        DbStoricoCassa.exec("INSERT INTO TabellaCodiciIva (AliquotaIVA, RepartoMisuratore, Descrizione) VALUES "
                            "(22, 3, 'Ordinaria'), (4, 1, 'Minima'), (10, 2, 'Ridotta')");
        DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva, Sconto, NoFiscale) VALUES "
                   "(1, 'Bar', 22, 0, 0), (2, 'Cucina', 10, 0, 0), (7, 'Reparto7', 0, 0, 0)");
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1) VALUES "
                   "(1, 'B1', 'Caffe', 1, 0.3, 1.5), (2, 'B2', 'Pasta', 2, 1, 8)");
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione) VALUES ('B1', 'Caffe'), ('B2', 'Pasta')");
        CaricaRepartRAM();
    }
    static DepartmentEntry entry(const QString& name, const QString& iva, const QString& code) {
        DepartmentEntry e;
        e.nome = name;
        e.iva = iva;
        e.posizione = code;
        return e;
    }
    static QString row(int code) {
        return DbBar.scalar("SELECT Descrizione || '|' || CAST(Iva AS INTEGER) FROM Reparti WHERE Cod = ?", {code}).toString();
    }
};

TEST(DepartmentChecks, CodeVatAndNameAreChecked) {
    DeptSite site;
    struct Case {
        QString name, iva, code, editing;
        QString refusal;  // empty: accepted
    } cases[] = {
        {"Pizza", "22", "abc", "0", "Valore non valido"},
        {"Pizza", "22", "41", "0", "Posizione non contemplata! (0-40)"},
        {"Pizza", "22", "-1", "0", "Posizione non contemplata! (0-40)"},
        {"Pizza", "22", "0", "0", ""},
        {"Pizza", "22", "40", "0", ""},
        {"Pizza", "5", "8", "0", "Aliquota IVA non contemplata!"},
        {"Pizza", "", "8", "0", "Aliquota IVA non contemplata!"},
        {"Pizza", "/", "8", "0", "Aliquota IVA non contemplata!"},
        {"Pizza", "22", "7", "0", ""},                         // the placeholder slot
        {"Pizza", "22", "2", "0", "Posizione già occupata!"},  // a real department
        {"Bar", "22", "1", "1", ""},                           // its own code
        {"Modello", "22", "8", "0", "Nome Reparto non ammesso!"},
        {"a=b", "22", "8", "0", "Nome Reparto non ammesso!"},
        {"[x", "22", "8", "0", "Nome Reparto non ammesso!"},
        {"a\nb", "22", "8", "0", "Nome Reparto non ammesso!"},
    };
    for (const Case& c : cases) {
        const auto r = departmentEntryRefusal(DeptSite::entry(c.name, c.iva, c.code), c.editing);
        EXPECT_EQ(r.value_or(QString()), c.refusal) << c.name.toStdString() << " " << c.code.toStdString();
    }
}

TEST(DepartmentSave, PlaceholderIsOverwrittenAndCodeChangeMovesProducts) {
    DeptSite site;
    DepartmentEntry e = DeptSite::entry("Pizzeria", "10", "7");
    e.oreLavorate = true;
    EXPECT_EQ(saveDepartment(e, "0"), 7);
    EXPECT_EQ(DeptSite::row(7), "Pizzeria|10");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti WHERE Cod = 7").toInt(), 1);
    EXPECT_TRUE(site.readFile("SetUp.ini").contains("NomeReparto7=Pizzeria"));

    // Department 2 moves to slot 9 with its products; slot 2 gets its placeholder back.
    EXPECT_EQ(saveDepartment(DeptSite::entry("Cucina", "10", "9"), "2"), 9);
    EXPECT_EQ(DeptSite::row(9), "Cucina|10");
    EXPECT_EQ(DeptSite::row(2), "Reparto2|0");
    EXPECT_EQ(DbBar.scalar("SELECT CodReparto FROM Prodotti WHERE BarCodeField = 'B2'").toInt(), 9);
    EXPECT_EQ(DeptSite::row(1), "Bar|22");

    DepartmentEntry nf = DeptSite::entry("Giornali", "0", "12");
    nf.nonFiscale = true;
    nf.stampaNonFiscale = 2;
    saveDepartment(nf, "0");
    EXPECT_TRUE(site.readFile("StFisc.ini").contains("Giornali=NFP_NO_PRINT"));
}

// A site set up in Italian on an English station: the slot "Reparto7" is still free and
// overwritten by the new department.
TEST(DepartmentSave, EmptySlotsOfAnotherLanguageStayFree) {
    DeptSite site;
    station().Lingua = "English";
    addTranslation("Reparto", "Department");
    addTranslation("Reparto da Assegnare", "Department to Assign");
    EXPECT_EQ(departmentEntryRefusal(DeptSite::entry("Pizza", "22", "7"), "0").value_or(QString()), "");
    // Listed by the station's word only: the Italian slot and a real department named with the
    // Italian word show their names and rates.
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva, Sconto, NoFiscale) VALUES (8, 'Reparto Frutta', 4, 0, 0), "
               "(9, 'Department9', 0, 0, 0)");
    ListModel list;
    loadDepartmentList(list);
    EXPECT_EQ(list.item(3).SubItems(1), "Reparto7");
    EXPECT_EQ(list.item(4).SubItems(1) + "|" + list.item(4).SubItems(2), "Reparto Frutta|4");
    EXPECT_EQ(list.item(5).SubItems(1) + "|" + list.item(5).SubItems(2), "Department to Assign|0");
    EXPECT_EQ(saveDepartment(DeptSite::entry("Pizza", "22", "7"), "0"), 7);
    EXPECT_EQ(DeptSite::row(7), "Pizza|22");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti WHERE Cod = 7").toInt(), 1);
}

TEST(DepartmentEditor, ListShowsSlotsAndVatRowsInDeviceOrder) {
    DeptSite site;
    RepartiCassa& w = form<RepartiCassa>();
    const ListModel& l = w.ListReparti->model();
    ASSERT_EQ(l.count(), 3);
    EXPECT_EQ(l.item(3).SubItems(1), "Reparto da Assegnare");
    EXPECT_EQ(l.item(3).SubItems(2), "0");
    EXPECT_EQ(w.NomeReparto->text(), "Bar");  // opens on department 1
    const ListModel& v = w.ListaTabIva->model();
    ASSERT_EQ(v.count(), 3);
    EXPECT_EQ(QStringList({v.item(1).SubItems(1), v.item(2).SubItems(1), v.item(3).SubItems(1)}), QStringList({"4", "10", "22"}));
    EXPECT_EQ(w.Iva->currentText(), "22");
    EXPECT_EQ(w.ListProdRep->model().item(1).SubItems(3), "1,50");
}

// A table that cannot be read leaves its list empty, not showing what the load before it listed:
// the products of the department clicked before, the rates and the departments of the opening.
TEST(DepartmentEditor, UnreadableTablesLeaveTheirListsEmpty) {
    DeptSite site;
    RepartiCassa& w = form<RepartiCassa>();
    ASSERT_EQ(w.ListProdRep->model().count(), 1);  // Caffe of department 1
    ASSERT_EQ(w.ListaTabIva->model().count(), 3);
    DbBar.exec("ALTER TABLE Prodotti RENAME TO ProdottiAltrove");
    DbStoricoCassa.exec("ALTER TABLE TabellaCodiciIva RENAME TO CodiciAltrove");
    w.ListReparti->model().select(2);
    w.ListReparti_Click();
    EXPECT_EQ(w.ListProdRep->model().count(), 0);
    w.CaricaTabIva();
    EXPECT_EQ(w.ListaTabIva->model().count(), 0);
    EXPECT_EQ(w.Iva->count(), 0);
    const QString log = site.logLines().join("\n");
    EXPECT_TRUE(log.contains("RepartiCassa-CaricaProdRep")) << log.toStdString();
    EXPECT_TRUE(log.contains("RepartiCassa-CaricaTabIva")) << log.toStdString();
    // The departments themselves: the list is emptied before it is read again.
    ASSERT_EQ(w.ListReparti->model().count(), 3);
    DbBar.exec("ALTER TABLE Reparti RENAME TO RepartiAltrove");
    w.CaricaReparti();
    EXPECT_EQ(w.ListReparti->model().count(), 0);
    EXPECT_TRUE(site.logLines().join("\n").contains("RepartiCassa-CaricaReparti"));
    w.Unload();
}

// The switch of VAT rates and device departments opens as the station holds it, whatever
// SetUp.ini says meanwhile.
TEST(DepartmentEditor, VatSwitchOpensAsTheStationHoldsIt) {
    DeptSite site;
    const QString file = settings::filePath(settings::File::StationSetUp);
    for (const char* held : {"Vero", "Falso"}) {
        QString other = QString::fromLatin1(held) == "Vero" ? "Falso" : "Vero";
        ScriviIni(file, "UsoProgramma", "RepartiUniciIVA", other);
        cashDeskSettings().RepartiUniciIVA = held;
        RepartiCassa& w = form<RepartiCassa>();
        EXPECT_EQ(w.CkRepartoIva->isChecked(), QString::fromLatin1(held) == "Vero") << held;
        w.Unload();
    }
}

// "Modifica" opens the five fields, the VAT box too on a department printed as non-fiscal.
TEST(DepartmentEditor, ModifyOpensTheFieldsOfANonFiscalDepartment) {
    DeptSite site;
    DbBar.exec("UPDATE Reparti SET NoFiscale = 1 WHERE Cod = 2");
    RepartiCassa& w = form<RepartiCassa>();
    ListModel& l = w.ListReparti->model();
    l.select(2);
    w.ListReparti_Click();
    ASSERT_TRUE(w.Fiscale->isChecked());
    w.CmdModifica_Click();
    EXPECT_EQ(w.FrInput->title(), "Modifica Cucina");
    EXPECT_FALSE(w.ListReparti->isEnabled());
    for (QWidget* field : std::initializer_list<QWidget*>{w.NomeReparto, w.Iva, w.Posizione, w.Fiscale, w.Sconto})
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    w.Unload();
}

// The VAT and discount boxes take digits, "/" and one decimal comma, typed as "." or ",".
TEST(DepartmentEditor, VatAndDiscountBoxesTakeNumbersOnly) {
    DeptSite site;
    RepartiCassa& w = form<RepartiCassa>();
    w.cmdNuovo_Click();
    struct Case {
        const char* typed;
        const char* shown;
    } const cases[] = {{"10.5", "10,5"}, {"10,5,", "10,5"}, {",4", "4"}, {".4", "4"}, {"2a2x", "22"}, {"1/2", "1/2"}};
    for (QLineEdit* box : {w.Iva->lineEdit(), w.Sconto})
        for (const Case& c : cases) {
            box->clear();
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << box->objectName().toStdString() << " " << c.typed;
        }
    QTest::keyClick(w.Sconto, Qt::Key_Backspace);
    EXPECT_EQ(w.Sconto->text(), "1/");
}

// Costs and prices of the department's products: two decimals and the regional grouping.
TEST(DepartmentEditor, ProductAmountsShowTwoDecimalsAndGrouping) {
    DeptSite site;
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1, Prezzo2) VALUES "
               "(3, 'B3', 'Vino', 1, 1234.5, 12.345, -2)");
    ListModel list;
    loadDepartmentProducts(list, "1");
    ASSERT_EQ(list.count(), 2);
    const ListItem& wine = list.item(2);
    EXPECT_EQ(QStringList({wine.Text, wine.SubItems(2), wine.SubItems(3), wine.SubItems(4)}),
              QStringList({"3", "1.234,50", "12,35", "-2,00"}));
}

// "Aliquote Iva" opens the table editor on the VAT rates; a rate added there is listed, offered in
// the VAT box and known to the in-memory VAT table once the editor is closed.
TEST(DepartmentEditor, ARateAddedInTheVatTableIsListedOfferedAndLoaded) {
    DeptSite site;
    RepartiCassa& w = form<RepartiCassa>();
    ModalScript editor;
    QStringList captions;
    editor.expect("InsModTabelle").then([&](Form& f) {
        auto& e = static_cast<FrmInsModTabelle&>(f);
        captions << e.caption() << e.TxtNomeDB << e.TxtNomeTabella << e.TxtOrdLista;
        for (int i = 0; i < 4; ++i) captions << e.TxtNomeCampo[size_t(i)] + "/" + e.TxtModCampo[size_t(i)] + "/" + e.LblCampo1[size_t(i)]->text();
        e.cmdNuovo_Click();
        e.TxtCampo1[1]->setText("4");
        e.TxtCampo1[2]->setText("5");
        e.TxtCampo1[3]->setText("Speciale");
        e.cmdConferma_Click();
        e.Unload();
    });
    editor.expect("frmInfo");
    editor.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdIva->click();
    EXPECT_EQ(captions, QStringList({"Inserimento / Modifica Dati: Tabella Aliquote Iva", "DbStoricoCassa", "TabellaCodiciIva",
                                     "AliquotaIva", "IDCodiceIva/Invisibile/Codice",
                                     "RepartoMisuratore/Intero/Reparto Registratore Cassa", "AliquotaIva/Intero/Aliquota Iva",
                                     "Descrizione/Stringa/Descrizione"}));
    const ListModel& v = w.ListaTabIva->model();
    ASSERT_EQ(v.count(), 4);
    EXPECT_EQ(QStringList({v.item(4).Text, v.item(4).SubItems(1), v.item(4).SubItems(2)}), QStringList({"4", "5", "Speciale"}));
    EXPECT_NE(w.Iva->findText("5"), -1);
    EXPECT_EQ(w.Iva->currentText(), "5");  // the rate of the highest device department
    qint32 device = 0;
    EXPECT_TRUE(repartoMisuratoreOf(5, &device));
    EXPECT_EQ(device, 4);
    w.Unload();
}

// A figure that does not read leaves its own cell empty and is logged; the product and the others
// of the department are still listed (the deletion asks about them).
TEST(DepartmentEditor, AnUnreadableFigureLeavesOnlyItsCellEmpty) {
    DeptSite site;
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Costo, Prezzo1, Prezzo2) VALUES "
               "(3, 'B3', 'Amaro', 1, 'n.d.', 4, 5)");
    RepartiCassa& w = form<RepartiCassa>();
    const ListModel& l = w.ListProdRep->model();
    ASSERT_EQ(l.count(), 2);
    EXPECT_EQ(QStringList({l.item(1).Text, l.item(1).SubItems(1), l.item(1).SubItems(2), l.item(1).SubItems(3), l.item(1).SubItems(4)}),
              QStringList({"3", "Amaro", "", "4,00", "5,00"}));
    EXPECT_EQ(l.item(2).SubItems(1), "Caffe");
    EXPECT_TRUE(site.logLines().join("\n").contains("RepartiCassa-CaricaProdRep"));
    w.Unload();
}

// With products two questions, each able to stop the deletion; a deletion the database refuses
// part-way is logged and deletes nothing (no department left without its row while its products
// stay); an accepted one removes the row, its products and their stock items.
TEST(DepartmentEditor, DeleteAsksTwiceWithProductsAndRemovesThem) {
    DeptSite site;
    RepartiCassa& w = form<RepartiCassa>();
    const auto deleteFirst = [&](const char* secondAnswer) {
        w.ListReparti->model().select(1);
        w.ListReparti_Click();
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click(secondAnswer);
        if (QLatin1String(secondAnswer) == QLatin1String("CmdOk")) script.expect("frmInfo");
        w.CmdElimina_Click();
    };
    deleteFirst("cmdAnnulla");  // no to the second question
    EXPECT_EQ(DeptSite::row(1), "Bar|22");
    DbBar.exec("CREATE TRIGGER KeepProducts BEFORE DELETE ON Prodotti BEGIN SELECT RAISE(ABORT, 'locked'); END");
    deleteFirst("CmdOk");
    EXPECT_EQ(DeptSite::row(1), "Bar|22");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'B1'").toInt(), 1);
    EXPECT_TRUE(site.siteErrorLog().contains("CmdElimina_Click"));
    DbBar.exec("DROP TRIGGER KeepProducts");
    deleteFirst("CmdOk");
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti WHERE Cod = 1").toInt(), 0);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE CodReparto = 1").toInt(), 0);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'B1'").toInt(), 0);
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Magazzino WHERE BarCode = 'B2'").toInt(), 1);
}

TEST(DepartmentEditor, SaveThenExitOffersTheRestart) {
    DeptSite site;
    // The program ends through the main window's end, as its own exit does.
    int exits = 0;
    const ExitRequestHandler previous = exitRequestHandler();
    setExitRequestHandler([&] { ++exits; });
    RepartiCassa& w = form<RepartiCassa>();
    w.cmdNuovo_Click();
    EXPECT_EQ(w.Posizione->text(), "4");
    w.NomeReparto->setText("Pizzeria");
    w.Iva->setEditText("10");
    w.Posizione->setText("7");
    w.CkRepartoIva->setChecked(true);
    w.cmdConferma_Click();
    EXPECT_TRUE(RiavvioRichiesto);
    EXPECT_EQ(cashDeskSettings().RepartiUniciIVA, "Vero");  // the station follows without a restart
    EXPECT_EQ(DeptSite::row(7), "Pizzeria|10");
    EXPECT_EQ(RepartiRam()[static_cast<size_t>(CercaCodRepartoRam(7))].Descrizione, "Pizzeria");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.Uscita_Click();
    EXPECT_EQ(exits, 1);
    setExitRequestHandler(previous);
}

}  // namespace

// The window in the station's look: the department list in the first list colours, the VAT and
// product lists in the second, all in the list font; the entry frame, its switches and options
// on the second background, in the title colour (the worked-hours switch in the list colour).
TEST(DepartmentEditor, TheWindowTakesTheStationsColoursAndListFont) {
    DeptSite site;
    setDistinctStationLook();
    RepartiCassa& w = form<RepartiCassa>();
    EXPECT_EQ(listsOutOfLook({{w.ListReparti, 0x00500000, 0x00510000}, {w.ListaTabIva, 0x00600000, 0x00610000}, {w.ListProdRep, 0x00600000, 0x00610000}}, "Courier"), QStringList());
    for (QWidget* c : std::initializer_list<QWidget*>{w.FrInput, w.FrameIcona, w.Fiscale, w.CkOreLavorative, w.CkRepartoIva,
                                                      w.OptStampaIVA[0], w.OptStampaIVA[1], w.OptStampaIVA[2]})
        EXPECT_EQ(backColor(c), 0x00202020u) << c->objectName().toStdString();
    for (QWidget* c : std::initializer_list<QWidget*>{w.FrInput, w.CkRepartoIva, w.OptStampaIVA[0], w.OptStampaIVA[1], w.OptStampaIVA[2]})
        EXPECT_EQ(foreColor(c), 0x00404040u) << c->objectName().toStdString();
    EXPECT_EQ(foreColor(w.CkOreLavorative), 0x00610000u);
    EXPECT_EQ(foreColor(w.LblProdRep), 0x00303030u);  // the title over the products
    w.Unload();
}

// The help pictures of the department editor and of the product and price-list window open each
// window's manual.
TEST(DepartmentEditor, TheHelpPicturesOfTheMasterDataWindowsOpenTheirManuals) {
    DeptSite site;
    EXPECT_EQ(manualsOpenedByHelpPictures(site, {{&form<RepartiCassa>(), "GESTIONE_REPARTI.pdf"}, {&form<Prodotti>(), "GESTIONE_LISTINO_PREZZI.pdf"}}),
              QStringList({"GESTIONE_REPARTI.pdf", "GESTIONE_LISTINO_PREZZI.pdf"}));
}

// The department's picture is chosen in the window: the switch opens the chooser on the program's
// Icone folder, a file that is no picture is refused with its message, a picture is previewed and
// stored by its name, and the department shown again comes back with it. The products' list has its
// caption above it.
TEST(DepartmentEditor, ThePictureIsChosenInTheWindowAndShownAgain) {
    DeptSite site;
    QDir().mkpath(site.path("Icone/Bevande"));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(site.path("Icone/pizza.png")));
    site.writeFile("Icone/nota.txt", "no picture");
    RepartiCassa& w = form<RepartiCassa>();
    EXPECT_EQ(w.LblProdRep->text(), "Prodotti assegnati al reparto");
    EXPECT_FALSE(w.FrameIcona->isEnabled());
    QStringList files;
    for (int i = 0; i < w.File1->count(); ++i) files << w.File1->item(i)->text();
    EXPECT_EQ(files, QStringList({"nota.txt", "pizza.png"}));
    QStringList folders;
    for (int i = 0; i < w.Dir1->count(); ++i) folders << w.Dir1->item(i)->text();
    EXPECT_TRUE(folders.contains("Bevande")) << folders.join(',').toStdString();

    w.cmdNuovo_Click();
    w.NomeReparto->setText("Pizzeria");
    w.Iva->setEditText("10");
    w.Posizione->setText("7");
    w.ckIcona->setChecked(true);
    w.ckIcona_Click();
    EXPECT_TRUE(w.FrameIcona->isEnabled());
    EXPECT_TRUE(w.File1->isEnabled());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.File1_Click("nota.txt");
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Immagine non valida o file non di immagine!Selezionarne uno nuovo!");
    }
    EXPECT_FALSE(w.Image1->hasPicture());
    w.File1_Click("pizza.png");
    EXPECT_TRUE(w.Image1->hasPicture());
    EXPECT_EQ(w.NomeIcona, "pizza.png");
    w.cmdConferma_Click();
    EXPECT_EQ(DbBar.scalar("SELECT Icon FROM Reparti WHERE Cod = 7").toString(), "pizza.png");

    w.VisualizzaDati("1");
    EXPECT_FALSE(w.Image1->hasPicture());
    EXPECT_FALSE(w.ckIcona->isChecked());
    w.VisualizzaDati("7");
    EXPECT_TRUE(w.ckIcona->isChecked());
    EXPECT_TRUE(w.Image1->hasPicture());
    EXPECT_EQ(w.NomeIcona, "pizza.png");
    w.Unload();
}
