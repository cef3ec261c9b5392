/*
 * Exercises the serial register at two levels: the data functions that search, save, delete and
 * pick serials, and the FrmMatricole window built on them. SerialSite seeds three serials in
 * TabMatricole and puts fixed products and customers behind the warehouseNeighbours() hooks; tests
 * replace more hooks to record prints and opened windows or to make a print fail. Window handlers
 * are called directly, after the fields or the list selection they work from have been set.
 * Message boxes are answered by a ModalScript, whose answers must be queued before the handler
 * that raises them.
 */
#include "listlook.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "statementplans.h"
#include "uifixture.h"
#include "walkinstation.h"

#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "core/base/wincolor.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "warehouse/serialregister.h"
#include "warehouse/warehouseneighbours.h"
#include "masterdata/customers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct SerialSite : UiFixture {
    SerialSite() : UiFixture(RestaurantSite::options()) {
        parolechiavetradotte();
        // The rows differ on purpose in blanks and case: ' SN2 ' has outer spaces, 'rossi ' a
        // trailing one, and 'carico' is in lower case. The searches, the save and the row colour
        // each depend on one of these differences.
        DbPuntoCassa.exec("INSERT INTO TabMatricole (IdMatricola, Matricola, NomeModello, CodModello, Cliente, Stato, DataCarico, DataProv) "
                          "VALUES (1, 'SN1', 'ABC-1', 'B1', 'ROSSI', 'Carico', '2024-03-01 00:00:00', '2024-03-05 00:00:00'), "
                          "(2, ' SN2 ', 'Abaco', 'B2', 'Bianchi', 'Fattura', NULL, NULL), "
                          "(3, 'SN3', 'Cab', 'B9', 'rossi ', 'carico', NULL, NULL)");
        // Product B1 has a serial in the table and B7 has none, so each of the window's two
        // product views gets exactly one row.
        warehouseNeighbours().products = [] {
            StockProductView a;
            a.BarCode = "B1";
            a.Descrizione = "ABC-1";
            a.Fornitore = "Verdi";
            StockProductView b = a;
            b.BarCode = "B7";
            b.Descrizione = "Nuovo";
            return std::vector<StockProductView>{a, b};
        };
        warehouseNeighbours().customerNames = [] { return QStringList({"ROSSI", "Appunti", "Bianchi"}); };
    }
};

QStringList serials(const SerialSearch& s) {
    QStringList out;
    // Column 2 holds the serial as stored, outer blanks included, which is why the expected lists
    // contain " SN2 ".
    for (const QStringList& row : loadSerials(s)) out << row.value(2);
    return out;
}

}  // namespace

TEST(SerialRegister, SearchConditionsAndSupplierFilter) {
    // The fields are, in order, model, customer, serial, state and supplier. "ab" finds Abaco and
    // ABC-1 but not Cab, so the model matches from its start and ignores case. The customer
    // ignores case and outer blanks. Serial, state and supplier are case-sensitive: "sn1" and
    // "verdi" find nothing. A blank state is no filter.
    SerialSite site;
    struct Case {
        SerialSearch s;
        QStringList found;
    } cases[] = {
        {{}, {" SN2 ", "SN1", "SN3"}},
        {{"ab"}, {" SN2 ", "SN1"}},
        {{"", " rossi"}, {"SN1", "SN3"}},
        {{"", "", "SN1"}, {"SN1"}},
        {{"", "", "sn1"}, {}},
        {{"", "", "", "Carico"}, {"SN1"}},
        {{"", "", "", " "}, {" SN2 ", "SN1", "SN3"}},
        {{"", "", "", "", "Verdi"}, {"SN1"}},
        {{"", "", "", "", "verdi"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(serials(c.s), c.found) << qPrintable(c.s.descrizione + "|" + c.s.cliente + "|" + c.s.stato);
    // Position 1 is SN1, because " SN2 " comes first in the result.
    const QStringList first = loadSerials({}).at(1);
    EXPECT_EQ(first.value(0), "1");
    EXPECT_EQ(first.value(3), "01/03/2024");
    EXPECT_EQ(first.value(13), "");
}

TEST(SerialRegister, SaveAndDeleteTrimTheSerialAlike) {
    SerialSite site;
    SerialEdit e;
    // A single blank counts as a value and is stored, whereas Stato, not set here, leaves the
    // row's "Fattura" in place.
    e.Cliente = " ";
    e.NomeModello = "Abaco 2";
    e.DataProv = "31/02/2024";  // no date: kept
    e.DataAcq = "10/04/2024";
    // The register grows with the goods received: no statement reads it whole.
    StatementPlans saving;
    // The table holds ' SN2 ' and the call passes "SN2"; the delete below passes " SN2". Both
    // reach row 2.
    EXPECT_TRUE(saveSerial("SN2", e));
    // scanning() yields the statements that read the table whole. They are joined into one text so
    // that a failure prints them.
    EXPECT_EQ(saving.scanning("TabMatricole").join("\n").toStdString(), "");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NomeModello || '|' || Cliente || '|' || Stato || '|' || DataAcq FROM TabMatricole WHERE IdMatricola = 2")
                  .toString(),
              "Abaco 2| |Fattura|2024-04-10 00:00:00");
    EXPECT_TRUE(DbPuntoCassa.scalar("SELECT DataProv FROM TabMatricole WHERE IdMatricola = 2").isNull());
    // An unknown serial is reported with false, and the final count of 2 shows that no row was
    // added for it.
    EXPECT_FALSE(saveSerial("SN9", e));
    StatementPlans deleting;
    EXPECT_EQ(deleteSerial(" SN2"), 1);
    EXPECT_EQ(deleting.scanning("TabMatricole").join("\n").toStdString(), "");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM TabMatricole").toInt(), 2);
}

TEST(SerialRegister, PickReturnsTheClickedSerialOrNothing) {
    SerialSite site;
    ModalScript script;
    // The callback runs while pickSerial is still waiting on the window, so the choice must be
    // scripted before the call.
    script.expect("FrmMatricole").then([](Form& f) {
        auto& w = static_cast<FrmMatricole&>(f);
        ListModel& list = w.ListaMatricole->model();
        ASSERT_EQ(list.count(), 1);  // searched with the model given
        // List positions start at 1.
        list.select(1);
        w.ListaMatricole_Click();
    });
    EXPECT_EQ(pickSerial(QString(), "abc"), std::optional<QString>("SN1"));
    ModalScript closed;
    closed.expect("FrmMatricole").then([](Form& f) { static_cast<FrmMatricole&>(f).CmdUscita_Click(); });
    // Closing the window gives no serial, even though the search was started with one.
    EXPECT_EQ(pickSerial("SN3"), std::nullopt);
}

TEST(SerialRegister, ProductsWithSerialsMatchTheModelCodeExactly) {
    SerialSite site;
    warehouseNeighbours().products = [] {
        // Codes B1 and b1 differ in case alone. The table has serials for B1 and B9, so b1 must
        // land in the view of products without serials.
        std::vector<StockProductView> out(3);
        out[0].BarCode = "B1";
        out[1].BarCode = "b1";
        out[2].BarCode = "B9";
        return out;
    };
    FrmMatricole& w = form<FrmMatricole>();
    w.VisualizzaMagazzino();
    auto codes = [](const ListModel& m) {
        QStringList out;
        for (const ListItem& it : m.items()) out << it.Text;
        return out;
    };
    EXPECT_EQ(codes(w.LstProdotti->model()), QStringList({"B1", "B9"}));
    EXPECT_EQ(codes(w.ListaProdNoMat->model()), QStringList({"b1"}));
}

TEST(SerialRegister, BrowseProductViewsMenuAndPrint) {
    SerialSite site;
    std::vector<A4ListPrint> prints;
    warehouseNeighbours().printA4 = [&](const A4ListPrint& p) { prints.push_back(p); };
    QStringList shown;
    warehouseNeighbours().showWindow = [&](const QString& n) { shown << n; };
    FrmMatricole& w = form<FrmMatricole>();
    w.Activate();
    EXPECT_EQ(w.LstProdotti->model().count(), 1);
    EXPECT_EQ(w.ListaProdNoMat->model().item(1).Text, "B7");
    EXPECT_EQ(w.CmbClienti->count(), 4);  // " ", the notes keyword, ROSSI, Bianchi: not the customer named as the keyword
    EXPECT_EQ(w.cmbClientiMod->count(), 3);
    ListModel& list = w.ListaMatricole->model();
    ASSERT_EQ(list.count(), 3);
    // The list keeps the search order, " SN2 " first, so SN1 is row 2 and SN3 row 3.
    const ListItem& sn1 = list.item(2);
    EXPECT_EQ(sn1.cellColor(1), static_cast<WinColor>(255));
    EXPECT_NE(list.item(3).cellColor(1), static_cast<WinColor>(255));  // "carico" in lower case

    // A product of the view lists its serials.
    w.LstProdotti->model().select(1);
    w.LstProdotti_Click();
    EXPECT_EQ(w.Descrizione->text(), "ABC-1");
    // SN1 is the one serial with product code B1, so the click narrows the list from three rows to
    // one.
    ASSERT_EQ(list.count(), 1);
    list.select(1);
    w.ListaMatricole_Click();
    EXPECT_FALSE(w.FrProgressivi->isHidden());
    EXPECT_EQ(w.TxtNumMatricola->text(), "SN1");
    EXPECT_EQ(w.TxtDataProv->text(), "05/03/2024");

    ModalScript script;
    // Two answers are queued at once: the first is used by CmdConfermaProg_Click, the second by
    // CmdElimina_Click further down.
    script.expect("FrmNewMsgBox").click("CmdOk");  // save?
    script.expect("FrmNewMsgBox").click("CmdOk");  // delete?
    w.TxtNC->setText("nota");
    w.CmdConfermaProg_Click();
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT NoteC FROM TabMatricole WHERE IdMatricola = 1").toString(), "nota");
    EXPECT_EQ(list.count(), 3);  // reloaded with no selection

    w.CmdStampa_Click();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].rows.size(), 3u);
    // The print rows count from 0, so index 1 is SN1. The print shortens the year to two digits,
    // while the list shows four.
    EXPECT_EQ(prints[0].rows[1].value(2), "01/03/24");
    EXPECT_EQ(prints[0].columns.size(), 9u);
    EXPECT_TRUE(prints[0].title.endsWith("     LISTA MATRICOLE DEI PRODOTTI"));

    // After the reload no row is selected, so the serial to delete is put in the number box by
    // hand.
    w.TxtNumMatricola->setText("SN1");
    w.CmdElimina_Click();
    // SN1 was the last serial of product B1; without it the product drops out of this view.
    EXPECT_EQ(w.LstProdotti->model().count(), 0);

    w.CmdTabelle_Click();
    w.ListaTabelle->model().select(4);
    w.ListaTabelle_Click();
    EXPECT_EQ(shown, QStringList({"frmFornitori"}));
    w.CmdUscita_Click();
}

// On an English station the register shows the walk-in customer in the station's word, finds its
// serials by that word, and a serial given to it by the window keeps its keyword.
TEST(SerialRegister, WalkInCustomerShownInTheStationsWordAndSavedAsItsKeyword) {
    SerialSite site;
    // The station and its walk-in customer must exist before CaricaClientiRAM loads the customers
    // into memory.
    englishStationWithWalkIn(11);
    CaricaClientiRAM();
    WarehouseNeighbours& n = warehouseNeighbours();
    // These replace the fixed names set by SerialSite, which know nothing of the walk-in customer,
    // with the program's own translation between shown and stored names.
    n.customerNames = &customerNamesAsShown;
    n.shownCustomerName = &shownCustomerName;
    n.storedCustomerName = &storedCustomerName;
    // A serial delivered to the customer, in the state AggiornaTabMatricole gives it.
    DbPuntoCassa.exec("INSERT INTO TabMatricole (IdMatricola, Matricola, NomeModello, Cliente, Stato) VALUES (4, 'SN4', 'Abaco', ?, 'DDT Cliente')",
                      {walkInCustomerKeyword()});
    FrmMatricole& w = form<FrmMatricole>();
    w.Activate();
    for (QComboBox* c : {w.CmbClienti, w.cmbClientiMod}) {
        EXPECT_GE(c->findText("Walk-in customer"), 0) << qPrintable(c->objectName());
        EXPECT_LT(c->findText(walkInCustomerKeyword()), 0) << qPrintable(c->objectName());
    }
    ListModel& list = w.ListaMatricole->model();
    // Returns the row's position from 1, or 0 when the serial isn't listed; hence the assertion
    // that it is above 0 before the row is read.
    auto rowOf = [&](const QString& serial) {
        for (int i = 1; i <= list.count(); ++i)
            if (list.item(i).SubItems(2) == serial) return i;
        return 0;
    };
    ASSERT_GT(rowOf("SN4"), 0);
    EXPECT_EQ(list.item(rowOf("SN4")).SubItems(4), "Walk-in customer");

    w.CmbClienti->setCurrentText("Walk-in customer");
    w.CmdCercaMagazzino_Click();
    // The table holds the keyword and the search was given the English word, so finding SN4 proves
    // that the word is translated back before the query.
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(2), "SN4");

    // SN1, of ROSSI, given to the walk-in customer as the list offers it.
    w.CmdClearRicerca_Click();
    w.CmdCercaMagazzino_Click();
    list.select(rowOf("SN1"));
    w.ListaMatricole_Click();
    w.cmbClientiMod->setCurrentText("Walk-in customer");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // save?
    w.CmdConfermaProg_Click();
    // The row shows the station's word while the table gets the keyword, so a station in another
    // language can still recognise the customer.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Cliente FROM TabMatricole WHERE IdMatricola = 1").toString(), walkInCustomerKeyword());
    EXPECT_EQ(list.item(rowOf("SN1")).SubItems(4), "Walk-in customer");
    w.CmdUscita_Click();
}

// The register in the station's look: the serial list in the first list colours, the two product
// views in the second, all in the list font; both frames and their captions in the title colour.
TEST(SerialRegister, TheWindowTakesTheStationsColoursAndListFont) {
    SerialSite site;
    // Gives the colours distinct values, so a control painted with the wrong setting can't pass by
    // coincidence.
    setDistinctStationLook();
    FrmMatricole& w = form<FrmMatricole>();
    w.Activate();
    // The helper returns the lists that deviate from the given colours and font; an empty result
    // means that all three match.
    EXPECT_EQ(listsOutOfLook({{w.ListaMatricole, 0x00500000, 0x00510000}, {w.LstProdotti, 0x00600000, 0x00610000}, {w.ListaProdNoMat, 0x00600000, 0x00610000}}, "Courier"), QStringList());
    for (const char* name : {"FrameRicerca", "FrProgressivi"}) {
        auto* f = w.findChild<QGroupBox*>(name);
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(backColor(f), 0x00202020u) << name;
        EXPECT_EQ(foreColor(f), 0x00404040u) << name;
        for (QLabel* l : f->findChildren<QLabel*>()) EXPECT_EQ(foreColor(l), 0x00404040u) << l->text().toStdString();
    }
    w.Unload();
}

// The product views and the print (the tables menu alike) ask Abort, Retry or Ignore when they fail:
// Retry runs the failed step again, Ignore goes on, Abort ends it.
TEST(SerialRegister, FailuresOfViewsMenuAndPrintAsk) {
    SerialSite site;
    FrmMatricole& w = form<FrmMatricole>();
    w.Activate();
    ASSERT_EQ(w.LstProdotti->model().count(), 1);
    // With the table renamed, the statements on TabMatricole fail for real. It gets its name back
    // before the print is tried.
    DbPuntoCassa.exec("ALTER TABLE TabMatricole RENAME TO TabMatricoleAltrove");
    {
        ModalScript script;
        // Two boxes are due: the table is still missing when Retry runs the step again, so it
        // fails a second time and Abort ends it.
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.VisualizzaMagazzino();
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
        EXPECT_EQ(w.LstProdotti->model().count(), 0);  // emptied before the step that failed
    }
    DbPuntoCassa.exec("ALTER TABLE TabMatricoleAltrove RENAME TO TabMatricole");
    w.ListaMatricole->model().clear();
    // The print works from the listed rows, so one row put in by hand is enough.
    w.ListaMatricole->model().add("1").setSubItems(1, "ABC-1");
    int prints = 0;
    warehouseNeighbours().printA4 = [&](const A4ListPrint&) {
        // Throws on the first call only, so the retry reaches the end and leaves the counter at 2.
        if (++prints == 1) throw AppError(482, "Printer error");
    };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        w.CmdStampa_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(prints, 2);  // printed on the retry
    }
    EXPECT_TRUE(site.siteErrorLog().contains("VisualizzaMagazzino"));
    // The print is logged although its retry succeeded.
    EXPECT_TRUE(site.siteErrorLog().contains("CmdStampa_Click"));
    w.CmdUscita_Click();
}
