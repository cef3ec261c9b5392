// The automatic update window: the spreadsheet read into its file list, the bookings made of the
// rows, the loaded documents taken back out of stock.
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/settings/stationroot.h"
#include "core/settings/interfacesettings.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "masterdata/customers.h"
#include "masterdata/newcustomer.h"
#include "masterdata/products.h"
#include "hotel/booking/bookingsession.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "platform/spreadsheet.h"
#include "restaurantsite.h"
#include "service/automaticupdate/frmaggiornamentoprezzi.h"
#include "service/automaticupdate/updatefiles.h"
#include "uifixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using platform::SheetCell;
using Sheet = std::vector<std::vector<SheetCell>>;
using automaticupdate::GuestName;

SheetCell t(const QString& text) { return SheetCell::of(text); }

// A list row "+++" with the cells given by column number.
void addRow(ListModel& list, const std::map<int, QString>& cells) {
    ListItem& row = list.add(QStringLiteral("+++"));
    for (const auto& [k, text] : cells) row.setSubItems(k, text);
}

ListModel fileList() {
    ListModel list;
    for (int c = 0; c <= 50; ++c) list.addColumn(QString::number(c));
    return list;
}

struct UpdateSite : ::testing::Test, UiFixture {
    UpdateSite() : UiFixture(RestaurantSite::options(true)) {
        PathProgramma();
        parolechiavetradotte();
    }
    ~UpdateSite() override {
        platform::setWorkbookOpener(nullptr);
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static int count(platform::Database& db, const QString& table, const QString& where = "1 = 1", const QVariantList& p = {}) {
        return db.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, p).toInt();
    }
};

}  // namespace

TEST(SplitGuestName, WordsAndGaps) {
    const struct {
        const char* full;
        const char* surname;
        const char* firstName;
    } cases[] = {
        {"Rossi Mario", "Rossi", "Mario"},
        {"Rossi   Mario", "Rossi", "Mario"},          // one gap of several blanks
        {"De Luca Anna", "De Luca", "Anna"},
        {"De Luca Anna Maria", "De Luca", "Anna Maria"},
        {"Cher", "Cher", ""},                        // one word: the surname alone
    };
    for (const auto& c : cases) {
        const GuestName n = automaticupdate::splitGuestName(QString::fromUtf8(c.full));
        EXPECT_EQ(n.surname, QString::fromUtf8(c.surname)) << c.full;
        EXPECT_EQ(n.firstName, QString::fromUtf8(c.firstName)) << c.full;
    }
}

TEST(DocumentNumbers, PiecesBetweenCommasAsTyped) {
    EXPECT_EQ(automaticupdate::documentNumbers("12,15"), (QStringList{"12", "15"}));
    EXPECT_EQ(automaticupdate::documentNumbers("12, 15"), (QStringList{"12", " 15"}));
    EXPECT_EQ(automaticupdate::documentNumbers("12,,"), (QStringList{"12"}));
    EXPECT_EQ(automaticupdate::documentNumbers("7"), (QStringList{"7"}));
}

// Guests stop at the first blank column, a known customer is reused whatever its case, a row with
// no valid arrival makes its guests customers, shows "Errore" and stores no booking, every stored
// row shows the save's notice and then the booking entry's "Operazione Eseguita...".
TEST_F(UpdateSite, EachRowBecomesABookingWithItsGuests) {
    bookingentry::setPerPersonPricing(true);  // the rows carry a price per guest, none for the booking
    CaricaClientiRAM();
    QString existing = "Rossi Mario", surname = "Rossi", firstName = "Mario";
    ASSERT_GT(CreaNuovoCliente(existing, surname, firstName), 0);
    const int customersBefore = count(DbPuntoCassa, "Clienti");

    // The rows as the window's file list holds them; its "Aggiorna Prenotazioni" key runs the import.
    auto& w = form<FrmAggiornamentoPrezzi>();
    ListModel& list = w.ListFileRecord->model();
    addRow(list, {{1, "Alpi Tour"}, {3, "AT-77"}, {4, "Doppia"}, {5, "BB"}, {6, "  rossi mario "}, {7, "Verdi Anna"},
                  {9, "Neri Ugo"}, {12, "2"}, {13, "x"}, {15, "20/01/2026"}, {18, "23/01/2026"}, {26, "0471 1234"},
                  {24, "Riga uno"}, {50, "Riga due"}});
    addRow(list, {{1, "Sud Tour"}, {6, "Bianchi Bea"}, {15, "non data"}, {18, "25/01/2026"}});
    addRow(list, {{1, "Sud Tour"}, {6, "De Luca Anna Maria"}, {12, "1"}, {15, "21/01/2026"}, {18, "22/01/2026"}});
    {
        ModalScript script;
        script.expect("frmInfo");                       // row 1 stored
        script.expect("frmInfo");                       // row 1 confirmed
        script.expect("FrmNewMsgBox").click("CmdOk");   // row 2: Errore
        script.expect("frmInfo");                       // row 3 stored
        script.expect("frmInfo");                       // row 3 confirmed
        w.CmdAggiornaPrenotazioni->click();
        ASSERT_EQ(script.shown().size(), 5u);
        for (const int i : {0, 3}) EXPECT_EQ(script.shown()[i].texts.value("lblMsg"), "Inserimento effettuato con successo");
        for (const int i : {1, 4}) EXPECT_EQ(script.shown()[i].texts.value("lblMsg"), "Operazione Eseguita...");
        EXPECT_TRUE(QStringList(script.shown()[2].texts.values()).join("|").contains("Errore"));
    }
    // Verdi Anna, De Luca Anna Maria and Bianchi of the bad row are new (the guests are made
    // customers before the dates are checked); Neri after the gap is not.
    EXPECT_EQ(count(DbPuntoCassa, "Clienti"), customersBefore + 3);
    EXPECT_EQ(count(DbPuntoCassa, "Clienti", "Ragione_Sociale = 'Neri Ugo'"), 0);
    EXPECT_EQ(count(DbPuntoCassa, "Clienti", "Ragione_Sociale = 'Bianchi Bea'"), 1);

    ASSERT_EQ(count(dbPrenotazioni, "SituazioneServizi"), 2);
    QSqlQuery q = dbPrenotazioni.query("SELECT CodPrenotazione FROM SituazioneServizi ORDER BY DataInizioPeriodo");
    ASSERT_TRUE(q.next());
    const qint32 first = q.value(0).toInt();
    ASSERT_TRUE(q.next());
    const qint32 second = q.value(0).toInt();
    EXPECT_EQ(count(dbPrenotazioni, "Alloggiati", "IdPrenotazione = ?", {first}), 2);
    EXPECT_EQ(count(dbPrenotazioni, "Alloggiati", "IdPrenotazione = ? AND Descrizione = 'Rossi M.'", {first}), 1);
    QString rossi = "Rossi Mario";
    const qint32 rossiCode = ClientiRam()[size_t(CercaNomeClienteRam(rossi))].CodiceCliente;
    EXPECT_EQ(count(dbPrenotazioni, "Alloggiati", "IdPrenotazione = ? AND IdCliente = ?", {first, rossiCode}), 1);
    EXPECT_EQ(count(dbPrenotazioni, "Alloggiati", "IdPrenotazione = ? AND Descrizione = 'De Luca A.'", {second}), 1);
    // The occupants' names keep the first name's letter as typed ("rossi mario" gives "rossi m.");
    // their prices, like the booking's own currencies, are in the site's one currency.
    QStringList names;
    QSqlQuery o = dbPrenotazioni.query("SELECT Descrizione FROM Alloggiati ORDER BY IdAlloggiato");
    while (o.next()) names << o.value(0).toString();
    EXPECT_EQ(names, (QStringList{"rossi m.", "Verdi A.", "De Luca A."}));
    EXPECT_EQ(count(dbPrenotazioni, "Alloggiati", "VALUTA = 'Euro' COLLATE BINARY"), 3);
    EXPECT_EQ(count(dbPrenotazioni, "SituazioneServizi", "ValutaImporto = 'Euro' AND ValutaAcconto = 'Euro'"), 2);
}

// A booking that the entry's check refuses (one word and no agency: no first name) is told with the
// entry's own messages and not saved; its guest is a customer all the same, and the next row goes on.
TEST_F(UpdateSite, ARefusedBookingIsToldAndTheNextRowGoesOn) {
    bookingentry::setPerPersonPricing(true);
    CaricaClientiRAM();
    auto& w = form<FrmAggiornamentoPrezzi>();
    ListModel& list = w.ListFileRecord->model();
    addRow(list, {{6, "Madonna"}, {15, "20/01/2026"}, {18, "23/01/2026"}});
    addRow(list, {{1, "Sud Tour"}, {6, "Neri Ugo"}, {12, "1"}, {15, "21/01/2026"}, {18, "22/01/2026"}});
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // row 1: the entry's refusal
    script.expect("frmInfo");                      // row 1 not done
    script.expect("frmInfo");                      // row 2 stored
    script.expect("frmInfo");                      // row 2 confirmed
    w.CmdAggiornaPrenotazioni->click();
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_TRUE(QStringList(script.shown()[0].texts.values()).join("|").contains("Inserire correttamente il nominativo"));
    EXPECT_EQ(script.shown()[1].texts.value("lblMsg"), "Operazione non effettuata...");
    EXPECT_EQ(count(dbPrenotazioni, "SituazioneServizi"), 1);
    EXPECT_EQ(count(DbPuntoCassa, "Clienti", "Ragione_Sociale = 'Madonna'"), 1);
    EXPECT_EQ(count(dbPrenotazioni, "Alloggiati", "Descrizione = 'Neri U.'"), 1);
    EXPECT_EQ(count(dbPrenotazioni, "Alloggiati"), 1);  // the refused row leaves no occupant to the next
}

namespace {

// Stock of A 10, B 10, C 10; loads of document 12 (A, B and Z of another supplier), 15 (A).
struct RemovalSite : UpdateSite {
    ListModel list = fileList();
    RemovalSite() {
        for (const char* b : {"A", "B", "C"})
            DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità) VALUES (?, 10)", {QString::fromLatin1(b)});
        const auto load = [](const char* doc, const char* barcode) {
            DbPuntoCassa.exec("INSERT INTO MovimentiCarico (NumDocumento, CodBarre, Quantità) VALUES (?, ?, 1)",
                              {QString::fromLatin1(doc), QString::fromLatin1(barcode)});
        };
        load("12", "A");
        load("12", "B");
        load("12", "Z");
        load("15", "A");
        addRow(list, {{1, "12"}, {10, "C"}, {12, "5"}});   // list row 1 is never read
        addRow(list, {{1, "12"}, {10, "A"}, {12, "3"}});
        addRow(list, {{10, "B"}, {12, "2,5"}});
        addRow(list, {{1, "15"}, {10, "A"}, {12, "1"}});
        addRow(list, {{1, "12"}, {10, "C"}, {12, "4"}});   // a second group of document 12, not loaded
    }
    static double stock(const char* barcode) {
        return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {QString::fromLatin1(barcode)}).toDouble();
    }
};

}  // namespace

TEST_F(RemovalSite, OnlyTheListedLoadsOfTheNamedDocumentsGoBack) {
    const struct {
        const char* answer;
        int changed;
        double a, b;
        int loadsLeft;
    } cases[] = {
        {"12, 15", 2, 7, 7.5, 1},  // " 15" is no document of the list
        {"12,15", 1, 6, 7.5, 0},   // 12 already taken back: only 15's load
        {"12", 0, 6, 7.5, 0},      // a rerun lowers nothing
    };
    for (const auto& c : cases) {
        const auto out = automaticupdate::removeLoadedDocuments(list, automaticupdate::documentNumbers(c.answer));
        EXPECT_EQ(out.changed, c.changed) << c.answer;
        EXPECT_DOUBLE_EQ(stock("A"), c.a) << c.answer;
        EXPECT_DOUBLE_EQ(stock("B"), c.b) << c.answer;
        EXPECT_DOUBLE_EQ(stock("C"), 10) << c.answer;
        EXPECT_EQ(count(DbPuntoCassa, "MovimentiCarico", "CodBarre <> 'Z'"), c.loadsLeft) << c.answer;
    }
    EXPECT_EQ(count(DbPuntoCassa, "MovimentiCarico", "CodBarre = 'Z'"), 1);  // another supplier's load of number 12 stays
}

// The window: the file read into the list, then "Elimina" asked, typed and counted in the title.
TEST_F(RemovalSite, WindowReadsTheFileAndRemovesADocument) {
    writeFile("Listini/Sub/vuoto.txt", "");
    writeFile("Listini/carico.xls", "xls");
    writeFile("Listini/intestazione.xls", "xls");
    setIni("SetUp.ini", "Path", "Prezzi", programFolder() + "\\Listini");
    platform::setWorkbookOpener([](const QString& file) {
        Sheet sheet = {{t("Doc"), {}, {}, {}, {}, t("Ospite")}};
        if (file.contains("carico", Qt::CaseInsensitive)) {
            sheet.push_back({t("12"), {}, {}, {}, {}, t("riga"), {}, {}, {}, t("C"), {}, t("9")});  // list row 1: never read
            sheet.push_back({t("12"), {}, {}, {}, {}, t("riga"), {}, {}, {}, t("A"), {}, t("3")});
            sheet.push_back({{}, {}, {}, {}, {}, t("riga"), {}, {}, {}, t("B"), {}, t("2")});
        }
        return std::make_unique<platform::MemoryWorkbook>(sheet);
    });
    auto& w = form<FrmAggiornamentoPrezzi>();
    w.Show(vbModeless);
    EXPECT_TRUE(w.Frstart->isVisible());
    w.CmdProsegui_Click();
    EXPECT_FALSE(w.Frstart->isVisible());
    ASSERT_EQ(w.FileExcel->count(), 2);
    EXPECT_EQ(w.ListFileRecord->model().column(1).Text, "Campo 1");
    EXPECT_EQ(w.ListFileRecord->model().column(51).Text, "Campo 50");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita correttamente
        w.FileExcel_Click("intestazione.xls");         // a header alone: an empty list, still a success
    }
    EXPECT_EQ(w.ListFileRecord->model().count(), 0);
    w.CmdElimina_Click();  // an empty list asks nothing
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.FileExcel_Click("carico.xls");
    }
    ASSERT_EQ(w.ListFileRecord->model().count(), 3);
    EXPECT_EQ(platform::localPath(w.TxtFileScelto->text()), programFolder() + "/Listini/carico.xls");
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi Eliminare un DDT o Fattura?
        script.expect("frmInserisciStringa").type("TxtInputString", "").click("cmdConferma");
        w.CmdElimina_Click();
    }
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    EXPECT_FALSE(w.ListReport->isVisible());
    {
        ModalScript script;  // commas alone are an answer naming no document: it runs, takes back nothing
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").type("TxtInputString", ",").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdElimina_Click();
        EXPECT_EQ(script.shown().size(), 3);
    }
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    EXPECT_TRUE(w.ListReport->isVisible());
    EXPECT_EQ(w.LblTitoli.at(0)->text(), "Nuovi: 0   Modificati: 0");
    EXPECT_DOUBLE_EQ(stock("A"), 10);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").type("TxtInputString", "12").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione eseguita
        w.CmdElimina_Click();
    }
    EXPECT_TRUE(w.ListReport->isVisible());
    EXPECT_EQ(w.LblTitoli.at(0)->text(), "Nuovi: 0   Modificati: 2");
    EXPECT_DOUBLE_EQ(stock("A"), 7);
    EXPECT_DOUBLE_EQ(stock("B"), 8);
    EXPECT_DOUBLE_EQ(stock("C"), 10);
    {
        ModalScript script;  // again: the loads are gone, so nothing is lowered twice
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInserisciStringa").type("TxtInputString", "12").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");  // nothing left to take back
        w.CmdElimina_Click();
        EXPECT_TRUE(QStringList(script.shown()[2].texts.values()).join("|").contains("Nessun carico"));
    }
    EXPECT_DOUBLE_EQ(stock("A"), 7);
    w.DirExcel_Click("Sub");  // a click on a folder lists it and keeps it for the next opening
    EXPECT_EQ(w.FileExcel->count(), 0);
    EXPECT_EQ(platform::localPath(LeggiIni(programFolder() + "/SetUp.ini", "Path", "Prezzi", "")), programFolder() + "/Listini/Sub");
}

// The drive box offers the places that hold files and shows the one holding the folder of the
// lists; a place chosen lists its top, and one gone meanwhile leaves the lists as they were
// without a word.
TEST_F(UpdateSite, DriveBoxOffersThePlacesThatHoldFiles) {
    writeFile("Listini/prezzi.xls", "xls");
    writeFile("Drives/C/fornitore.xls", "xls");
    setIni("SetUp.ini", "Path", "Prezzi", programFolder() + "\\Listini");
    auto& w = form<FrmAggiornamentoPrezzi>();
    w.Show(vbModeless);
    QComboBox* drives = w.Drive1;
    ASSERT_GE(drives->findData("/"), 0);
    const int c = drives->findData(path("Drives/C"));
    ASSERT_GE(c, 0);
    EXPECT_TRUE(drives->itemText(c).startsWith("C:"));
    for (int i = 0; i < drives->count(); ++i)
        EXPECT_TRUE(drives->itemData(i, Qt::ToolTipRole).toString().contains(drives->itemData(i).toString())) << drives->itemText(i).toStdString();
    EXPECT_EQ(drives->currentData().toString(), programFolder());
    // The box names the place; its open list reads each place whole, with its folder.
    EXPECT_EQ(drives->currentText(), "Cartella del programma");
    const QString caption = drives->itemData(drives->currentIndex(), Qt::ToolTipRole).toString();
    EXPECT_GE(drives->view()->minimumWidth(), drives->view()->fontMetrics().horizontalAdvance(caption));

    drives->setCurrentIndex(c);
    w.Drive1_Change();
    EXPECT_EQ(platform::localPath(w.folder()), path("Drives/C"));
    ASSERT_EQ(w.FileExcel->count(), 1);
    EXPECT_EQ(w.FileExcel->item(0)->text(), "fornitore.xls");
    EXPECT_EQ(drives->currentIndex(), c);

    w.setFolder(programFolder() + "\\Listini");
    EXPECT_EQ(drives->currentData().toString(), programFolder());
    drives->setCurrentIndex(c);
    QDir(path("Drives/C")).removeRecursively();
    {
        ModalScript script;  // nothing is shown
        w.Drive1_Change();
        EXPECT_TRUE(script.shown().isEmpty());
    }
    EXPECT_EQ(platform::localPath(w.folder()), path("Listini"));
    ASSERT_EQ(w.FileExcel->count(), 1);
    EXPECT_EQ(w.FileExcel->item(0)->text(), "prezzi.xls");
    EXPECT_EQ(drives->currentData().toString(), programFolder());
}

// The sheet's rows as the file list holds them: cells trimmed and capitalised, a number as its
// text, a row without a guest in F left out, a second file replacing the first; the list's column
// widths kept from one opening to the next, its colours the station's.
TEST_F(UpdateSite, FileListRowsAndColumnWidths) {
    writeFile("Listini/uno.xls", "xls");
    writeFile("Listini/due.xls", "xls");
    setIni("SetUp.ini", "Path", "Prezzi", programFolder() + "\\Listini");
    platform::setWorkbookOpener([](const QString& file) {
        Sheet sheet = {{t("Agenzia"), {}, {}, {}, {}, t("Ospite")}};
        if (file.contains("uno")) {
            sheet.push_back({t("  alfa viaggi "), {}, {}, {}, {}, t(" rossi mario"), {}, {}, {}, {}, {}, SheetCell::of(2.0)});
            sheet.push_back({t("beta"), {}, {}, {}, {}, t("   ")});  // no guest: not loaded
            for (int i = 0; i < 4; ++i) sheet.push_back({});     // four empty first cells do not end the data
            sheet.push_back({{}, {}, {}, {}, {}, t("verdi anna")});
        } else {
            sheet.push_back({t("gamma"), {}, {}, {}, {}, t("bianchi luca")});
        }
        return std::make_unique<platform::MemoryWorkbook>(sheet);
    });
    InterfaceSettings& colours = interfaceSettings();
    colours.ListBackColor1 = RGB(250, 240, 200);
    colours.ListForeColor1 = RGB(0, 0, 120);
    {
        auto& w = form<FrmAggiornamentoPrezzi>();
        w.Show(vbModeless);
        w.CmdProsegui_Click();
        EXPECT_EQ(backColor(w.ListFileRecord), colours.ListBackColor1);
        EXPECT_EQ(foreColor(w.ListFileRecord), colours.ListForeColor1);
        EXPECT_EQ(w.ListFileRecord->model().column(30).Text, "Campo 30");
        EXPECT_EQ(w.ListFileRecord->model().column(31).Text, "Campo 30");
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");
            w.FileExcel_Click("uno.xls");
        }
        const ListModel& list = w.ListFileRecord->model();
        ASSERT_EQ(list.count(), 2);
        EXPECT_EQ(list.item(1).Text, "+++");
        EXPECT_EQ(list.item(1).cell(1), "Alfa viaggi");
        EXPECT_EQ(list.item(1).cell(6), "Rossi mario");
        EXPECT_EQ(list.item(1).cell(12), "2");
        EXPECT_EQ(list.item(2).cell(6), "Verdi anna");
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");
            w.FileExcel_Click("due.xls");
        }
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.item(1).cell(1), "Gamma");
        w.ListFileRecord->model().column(3).Width = 2222;
        w.CmdUscita_Click();
    }
    UiFixture::flushDeletes();
    auto& again = form<FrmAggiornamentoPrezzi>();
    again.Show(vbModeless);
    EXPECT_EQ(again.ListFileRecord->model().column(3).Width, 2222);
    EXPECT_EQ(again.ListFileRecord->model().count(), 0);
}

// A stored folder that is gone: the opening logs it and leaves the lists on the program folder,
// from which the operator can move on.
TEST_F(UpdateSite, AStoredFolderThatIsGoneLeavesTheProgramFolder) {
    writeFile("prezzi.xls", "xls");
    setIni("SetUp.ini", "Path", "Prezzi", programFolder() + "\\Sparita");
    auto& w = form<FrmAggiornamentoPrezzi>();
    w.Show(vbModeless);
    EXPECT_EQ(platform::localPath(w.folder()), programFolder());
    ASSERT_EQ(w.FileExcel->count(), 1);
    EXPECT_EQ(w.FileExcel->item(0)->text(), "prezzi.xls");
    EXPECT_GT(w.Drive1->count(), 0);
    EXPECT_TRUE(logLines().join("\n").contains("Form_Load"));
}
