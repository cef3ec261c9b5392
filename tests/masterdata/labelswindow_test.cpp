/*
 * Exercises the product label window by clicking its handlers directly against a fake stock list
 * and a recording printer. LabelSite plugs both fakes into the shared label services before a test
 * opens the window, and takes them out again when it is destroyed. The tests then check the
 * recorded print calls, the exported text file and the Etichette table, the stored column widths
 * and the colours. Message boxes and prompts are modal, so their answers are queued in a
 * ModalScript before the click that raises them.
 */
#include "masterdata/labelswindow.h"

#include "platform/database.h"

#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/listview.h"
#include "core/settings/interfacesettings.h"
#include "core/forms/formregistry.h"
#include "core/settings/stationroot.h"
#include "listlook.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

struct RecordingPrinter : LabelPrinter {
    QList<QStringList> calls;
    bool answer = true;
    bool StampaEtichette(const QString& b, const QString& d, const QString& p, const QString& t, const QString& c,
                         const QString& n) override {
        // Fields keep the parameter order, so in a recorded call index 0 is the code and index 5
        // the number of labels.
        calls << QStringList{b, d, p, t, c, n};
        return answer;
    }
};

struct FakeStock : StockWindow {
    ListModel list;
    const ListModel& ListMagazzino() override { return list; }
    // Fills only some columns. Size "M" and colour "Rosso" are the same for every row, so the
    // tests can expect them whichever product they look at.
    void add(const QString& code, const QString& desc, const QString& qty, const QString& price) {
        ListItem& it = list.add("1");
        it.setSubItems(1, code);
        it.setSubItems(2, desc);
        it.setSubItems(4, qty);
        it.setSubItems(10, price);
        it.setSubItems(14, "M");
        it.setSubItems(15, "Rosso");
        it.setSubItems(18, "Rossi");
    }
};

SiteFixture::Options labelSiteOptions(bool room) {
    SiteFixture::Options o = RestaurantSite::options();
    o.master = !room;
    return o;
}

// A site with two products: 111, whose fractional quantity and accented description test the
// formatting, and the plain 222. With room set, the station is not the master and PathProgramma()
// is skipped.
struct LabelSite : UiFixture {
    RecordingPrinter printer;
    FakeStock stock;
    explicit LabelSite(bool room = false) : UiFixture(labelSiteOptions(room)) {
        if (!room) PathProgramma();
        stock.add("111", "Maglià; blu", "1234,6", "9,90");
        stock.add("222", "Gonna", "2", "19,00");
        labelServices().printer = &printer;
        labelServices().stock = &stock;
    }
    // The services hold plain pointers to printer and stock. This body runs before those members
    // are destroyed, so no pointer outlives its target.
    ~LabelSite() { resetLabelServices(); }
    // Opens the window with every row ticked. The rows are changed in a copy and handed back
    // whole, so a test that wants fewer unticks them afterwards.
    frmStampaProdotti& open() {
        frmStampaProdotti& w = form<frmStampaProdotti>();
        std::vector<ListItem> rows = w.ListProdotti->model().items();
        for (ListItem& r : rows) r.Checked = true;
        w.ListProdotti->model().setItems(std::move(rows));
        return w;
    }
};

TEST(ProductLabels, PrintGivesTheFakeFiveFieldsAndTheCount) {
    LabelSite site;
    frmStampaProdotti& w = site.open();
    // The stock's "1234,6" is shown rounded to a whole number with a dot for thousands: 1235
    // becomes "1.235". Model rows count from 1, unlike the recorded calls, which count from 0.
    EXPECT_EQ(w.ListProdotti->model().item(1).SubItems(5), "1.235");
    w.OptQta[2]->setChecked(true);
    w.CmdStampaEtichetta_Click();
    ASSERT_EQ(site.printer.calls.size(), 2);
    // The last field is "1" although 1.235 pieces are in stock: with this option the count does
    // not follow the quantity.
    EXPECT_EQ(site.printer.calls[0], QStringList({"111", "Maglià; blu", "9,90", "M", "Rosso", "1"}));
    // Emptied so that the size checked below counts the second run alone.
    site.printer.calls.clear();
    w.OptQta[1]->setChecked(true);
    ModalScript script;
    // This option asks for a number per row. The answer 3 for the first row gives one call with
    // "3", and the 0 for the second gives none.
    script.expect("frmInserisciStringa").type("TxtInputString", "3").click("cmdConferma");
    script.expect("frmInserisciStringa").type("TxtInputString", "0").click("cmdConferma");
    w.CmdStampaEtichetta_Click();
    ASSERT_EQ(site.printer.calls.size(), 1);  // the 0 ends the run
    EXPECT_EQ(site.printer.calls[0][5], "3");
}

TEST(ProductLabels, ExportWritesCp1252CrLfAndTheTable) {
    LabelSite site;
    frmStampaProdotti& w = site.open();
    w.ListProdotti->model().item(2).Checked = false;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdStampa_Click();
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Operazione Eseguita. Stampare da access");
    const QByteArray bytes = site.readFile("Dati/Etichette.txt");
    // The accented letter must be the single byte E0, where UTF-8 would take two. The semicolon
    // inside the description goes out as it is, and the line ends in CR LF.
    EXPECT_EQ(bytes, QByteArray("9,90;Magli\xe0; blu;111\r\n"));  // Windows-1252
    // Joining with || checks three columns at once. A NULL in one of them would make the whole
    // result NULL and fail the comparison.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Prezzo || '|' || CodiceBarre || '|' || COLORE FROM Etichette").toString(), "9,90|111|Rosso");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Etichette").toInt(), 1);
}

// A room station exports into the cash-desk file of its own program folder, beside the text file;
// the site's file keeps the labels it had.
TEST(ProductLabels, RoomStationExportsIntoItsOwnCashDeskFile) {
    LabelSite site(true);
    const QString own = station().programFolder + "\\Dati\\DbPuntoCassa.mdb";
    ASSERT_NE(station().databaseRoot, station().programFolder);
    // Copied before the marker row goes in, so "site" exists only in the site's file and tells the
    // two databases apart.
    platform::copyDatabaseFile(station().databaseRoot + "\\Dati\\DbPuntoCassa.mdb", own);
    DbPuntoCassa.exec("INSERT INTO Etichette (Prezzo, CodiceBarre) VALUES ('1,00', 'site')");
    frmStampaProdotti& w = site.open();
    w.ListProdotti->model().item(2).Checked = false;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdStampa_Click();
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Operazione Eseguita. Stampare da access");
    EXPECT_EQ(site.readFile("Dati/Etichette.txt"), QByteArray("9,90;Magli\xe0; blu;111\r\n"));
    // group_concat lists every row, so this also proves that the export added nothing here.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT group_concat(CodiceBarre) FROM Etichette").toString(), "site");
    // A connection of its own, because DbPuntoCassa still points at the site's file.
    platform::Database stationFile("labels-test");
    stationFile.open(own);
    EXPECT_EQ(stationFile.scalar("SELECT group_concat(Prezzo || '|' || CodiceBarre) FROM Etichette").toString(), "9,90|111");
}

// "Seleziona / Deseleziona tuttii:" ticks and clears every row; "Esci" stores the column widths
// the user changed, leaving by the export does not.
TEST(ProductLabels, SelectAllAndWhichWayOutStoresTheWidths) {
    LabelSite site;
    frmStampaProdotti& w = form<frmStampaProdotti>();
    const auto ticked = [&] {
        int n = 0;
        for (const ListItem& r : w.ListProdotti->model().items()) n += r.Checked ? 1 : 0;
        return n;
    };
    ASSERT_EQ(ticked(), 0);
    w.ChkSelAll->click();
    EXPECT_EQ(ticked(), 2);
    w.ChkSelAll->click();
    EXPECT_EQ(ticked(), 0);
    const QString liste = station().programFolder + "\\Liste.ini";
    // The export pass must come first: it leaves the stored width alone, while the Esci pass
    // writes 4321, which would make the ASSERT_NE of a following pass fail.
    for (const bool byExport : {true, false}) {
        frmStampaProdotti& f = form<frmStampaProdotti>();
        const QString before = LeggiIni(liste, "ProdottiEtichette", "Campo2", "?");
        ASSERT_NE(before, "4321");
        f.ListProdotti->model().column(2).Width = 4321;
        ModalScript script;
        if (byExport) {
            script.expect("FrmNewMsgBox").click("CmdOk");
            f.CmdStampa_Click();
        } else {
            f.CmdEsci_Click();
        }
        EXPECT_EQ(LeggiIni(liste, "ProdottiEtichette", "Campo2", "?"), byExport ? before : QString("4321")) << byExport;
        UiFixture::flushDeletes();
    }
}

// A table that cannot be written is logged and told; the text file is written all the same.
TEST(ProductLabels, FailedExportIsReported) {
    LabelSite site;
    frmStampaProdotti& w = site.open();
    // Dropped after the window is open, so the failure comes from the export itself.
    DbPuntoCassa.exec("DROP TABLE Etichette");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdStampa_Click();
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Esportazione non riuscita!");
    EXPECT_TRUE(site.readFile("Dati/Etichette.txt").startsWith("9,90;")) << "the file is still written";
    EXPECT_TRUE(site.errorLog().contains("cmdstampa_click")) << site.errorLog().toStdString();
}

}  // namespace

// The list in the station's first list colours and font; the options' frame on the second
// background with the title colour.
TEST(ProductLabels, TheWindowTakesTheStationsColours) {
    LabelSite site;
    // Set before the window opens, so that it is built with these colours. Each slot has its own
    // value, so a control painted from the wrong one shows up.
    setDistinctStationLook();
    frmStampaProdotti& w = site.open();
    EXPECT_EQ(backColor(w.ListProdotti), 0x00500000u);
    EXPECT_EQ(foreColor(w.ListProdotti), 0x00510000u);
    EXPECT_EQ(w.ListProdotti->model().Font.Name, "Courier");
    auto* frame = w.findChild<QGroupBox*>("FrOpt");
    ASSERT_TRUE(frame);
    EXPECT_EQ(backColor(frame), 0x00202020u);
    EXPECT_EQ(foreColor(frame), 0x00404040u);
    // The select-all caption in the title colour on the window's own background, the options on the
    // second background.
    EXPECT_EQ(foreColor(w.ChkSelAll), 0x00404040u);
    EXPECT_NE(backColor(w.ChkSelAll), 0x00202020u);
    for (QRadioButton* o : w.OptQta) EXPECT_EQ(backColor(o), 0x00202020u);
    w.Unload();
}
