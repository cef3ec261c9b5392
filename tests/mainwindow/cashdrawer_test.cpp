/*
 * Checks how a request to open the cash drawer is routed. ApriCassetto first asks for a code if
 * the settings want one, then goes either to the fiscal driver or to the pre-bill printer's port,
 * and there either as a row in the command queue or as the hand-over file Cassetto.Ok. The tests
 * set the switches in the global settings, call the routine and look at a recording queue, the
 * real queue table, the file or a counting driver.
 */
#include "mainwindow/cashdrawer.h"

#include "core/base/passwords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "fiscal/fiscaldriver.h"
#include "modalscript.h"
#include "platform/textfile.h"
#include "printing/printrouter.h"
#include "restaurant/bill/billwindow.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/tableplan/tableplanroles.h"
#include "restaurantsite.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Keeps each row as one text, target:job:table:file:port, for example S:PRINTER:1:CASSETTO:3. S
// stands for the shared queue and L for the other target; a row without a table shows -1.
struct QueueRecorder : CommandQueue {
    QStringList rows;
    void addRow(Target target, const QueueRow& row) override {
        rows << QString("%1:%2:%3:%4:%5")
                    .arg(target == Target::Shared ? "S" : "L", row.codicetarvo240)
                    .arg(row.NumTavolo.value_or(-1))
                    .arg(row.NomeFile)
                    .arg(row.NumPorta);
    }
    void lock() override {}
    void unlock() override {}
};

// Answers Ok to every call but counts only the drawer openings.
struct Recorder : FiscalDriver {
    int opened = 0;
    FiscalResult perform(const FiscalCall& c) override {
        if (c.op == FiscalOp::ApriCassetto) ++opened;
        return FiscalResult::Ok;
    }
};

struct DrawerSite : RestaurantSite {
    QueueRecorder queue;
    DrawerSite() {
        // The router holds a plain pointer to this member, so it must not queue anything once the
        // site is gone.
        printRouterServices().queue = &queue;
        // "Vero" sends the request to the pre-bill printer; with "Falso" it goes to the fiscal
        // device.
        fiscalDevice().CassettoDaSlip = "Vero";
        fiscalDevice().CassettoFile = "Falso";
    }
    ~DrawerSite() { resetStationState(); }
    void preBillPort(const QString& port) {
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES ('Preconto', 'Preconto', ?, 0, 1)",
                     {port});
    }
    QString handOver() const { return platform::readText(path("Cassetto.Ok")); }
};

}  // namespace

TEST(CashDrawer, QueueOrHandOverFileByThePreBillPort) {
    struct Case {
        // An empty port means that no pre-bill centre is stored, an empty row that nothing may be
        // queued, and an empty ok that the file must keep its old text.
        const char *port, *file, *row, *ok;
    } cases[] = {
        {"COM:3", "Falso", "S:PRINTER:1:CASSETTO:3", ""},
        {"COM:12", "falso", "S:PRINTER:1:CASSETTO:12", ""},
        {"COM:3", "vERO", "", "3\r\n"},
        {"", "Falso", "S:PRINTER:1:CASSETTO:0", ""},  // no pre-bill centre: port 0, logged
    };
    for (const Case& c : cases) {
        DrawerSite site;
        if (*c.port) site.preBillPort(c.port);
        fiscalDevice().CassettoFile = c.file;
        // Text from an earlier request shows both results: the file way replaces it with the port
        // alone, "3\r\n", and the queue way leaves it untouched.
        site.writeFile("Cassetto.Ok", "old\r\n");
        ApriCassetto();
        EXPECT_EQ(site.queue.rows.join(","), c.row) << c.port << c.file;
        EXPECT_EQ(site.handOver(), *c.ok ? QString(c.ok) : QString("old\r\n")) << c.port << c.file;
        // Only the case without a pre-bill centre logs an error, and its row is queued all the
        // same with port 0.
        EXPECT_EQ(site.errorLog().contains("cmdApriCassetto_Click()"), !*c.port) << site.errorLog().toStdString();
    }
}

// The request as the order-terminal program finds it: one row in the queue under the root, also
// on a room station, numbered as the queue numbers the pre-bill printer's port.
TEST(CashDrawer, TheRequestInTheSharedQueue) {
    for (bool master : {true, false}) {
        // DrawerSite would put its recorder in place of the queue; here the row must reach the
        // CodaComandi table.
        RestaurantSite site;
        station().isMaster = master;
        fiscalDevice().CassettoDaSlip = "vero";
        fiscalDevice().CassettoFile = "Falso";
        // RAD:2 is expected as port 22, where a COM port keeps its own number.
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES ('Preconto', 'Preconto', 'RAD:2', 4, 1)");
        ApriCassetto();
        QSqlQuery q = DbTarvo.query("SELECT codicetarvo240, NumTavolo, NomeFile, NumPorta FROM CodaComandi");
        ASSERT_TRUE(q.next()) << master;
        EXPECT_EQ(QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}),
                  QStringList({"PRINTER", "1", "CASSETTO", "22"}));
        EXPECT_FALSE(q.next());
        // The flag must read 1 once the row has been written.
        EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
        resetStationState();
    }
}

TEST(CashDrawer, CodeAskedOnlyUnderTheExactSwitch) {
    DrawerSite site;
    site.preBillPort("COM:3");
    interfaceSettings().LevelR = storePassword("4321");
    // The steps are laid down before ApriCassetto runs, because the modal keyboard is answered
    // from the script while the call is still waiting.
    const auto typeCode = [](ModalScript& script, const QString& digits) {
        auto& step = script.expect("frmTastiera");
        for (QChar d : digits) step.click(QString("ssNumeri(%1)").arg(d));
        step.click("ssInvio");
    };
    restaurantSettings().passwordCassetto = "vero";  // not exactly "Vero": no prompt
    ApriCassetto();
    EXPECT_EQ(site.queue.rows.size(), 1);
    restaurantSettings().passwordCassetto = "Vero";
    // With a code stored, pressing enter without any digit is refused like a wrong code.
    for (const char* wrong : {"1234", ""}) {
        ModalScript script;
        typeCode(script, wrong);
        script.expect("FrmNewMsgBox").click("CmdOk");
        ApriCassetto();
        EXPECT_EQ(script.pending(), 0);
        // Entry 0 is the keyboard, entry 1 the refusal message.
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Apertura non consentita");
        // The one row comes from the opening without a prompt above.
        EXPECT_EQ(site.queue.rows.size(), 1) << wrong;
    }
    ModalScript script;
    typeCode(script, "4321");
    ApriCassetto();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.queue.rows.size(), 2);
    EXPECT_FALSE(site.errorLog().contains("4321"));
}

// No stored drawer code: only an empty code opens.
TEST(CashDrawer, AnEmptyStoredCodeTakesOnlyAnEmptyCode) {
    DrawerSite site;
    site.preBillPort("COM:3");
    interfaceSettings().LevelR.clear();
    restaurantSettings().passwordCassetto = "Vero";
    // Both rounds share one site, so the order counts: the refused "12" must leave the queue empty
    // before the empty code adds the first row.
    for (const char* typed : {"12", ""}) {
        ModalScript script;
        auto& step = script.expect("frmTastiera");
        for (QChar d : QString(typed)) step.click(QString("ssNumeri(%1)").arg(d));
        step.click("ssInvio");
        if (*typed) script.expect("FrmNewMsgBox").click("CmdOk");
        ApriCassetto();
        EXPECT_EQ(script.pending(), 0) << typed;
        EXPECT_EQ(site.queue.rows.size(), *typed ? 0 : 1) << typed;
    }
}

TEST(CashDrawer, FiscalDeviceByModel) {
    struct Case {
        // Piccolino is recognised in three spellings, so case does not matter there. An empty
        // model opens nothing, although a driver is installed for the family.
        const char* model;
        FiscalFamily family;
        bool opens;
    } cases[] = {{"epson-t90", FiscalFamily::EpsonT90, true}, {"Piccolino", FiscalFamily::Piccolino, true},
                 {"PICCOLINO", FiscalFamily::Piccolino, true}, {"piccolino", FiscalFamily::Piccolino, true}, {"ME204", FiscalFamily::Me204, true},
                 {"orbeoocx", FiscalFamily::OrbeoOcx, true}, {"", FiscalFamily::Rch, false}};
    for (const Case& c : cases) {
        DrawerSite site;
        Recorder rec;
        installFiscalDriver(c.family, &rec);
        fiscalDevice().CassettoDaSlip = "Falso";
        fiscalDevice().Modello = c.model;
        ApriCassetto();
        // The driver is registered by address, so it is taken out before rec goes out of scope.
        installFiscalDriver(c.family, nullptr);
        EXPECT_EQ(rec.opened, c.opens ? 1 : 0) << c.model;
        EXPECT_TRUE(site.queue.rows.isEmpty());
    }
}

TEST(CashDrawer, InstalledForTheWindowsWithADrawerKey) {
    DrawerSite site;
    site.preBillPort("COM:3");
    // The three calls go through the services of the table plan, the order window and the bill
    // window; each must add its own row.
    tablePlanServices().ApriCassetto();
    orderWindowServices().ApriCassetto();
    billWindowServices().ApriCassetto();
    EXPECT_EQ(site.queue.rows.size(), 3);
}
