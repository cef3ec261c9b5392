// The files the order-terminal program takes from a station for the pre-bill printer: the two
// sheets of a pre-bill too long for one, the drawer hand-over file, the notice of an order moved
// to another table and a customer's entry ticket.
#include "cashdesk/takings/terminalexchange.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/companydata.h"
#include "core/settings/stationsettings.h"
#include "goldencase.h"
#include "mainwindow/cashdrawer.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "printing/printrouter.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/kitchen/printqueue.h"
#include "restaurant/orders/entryticket.h"
#include "restaurant/orders/ordermove.h"
#include "restaurantsite.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Drops every row and lock call, so code under test that reaches for the command queue runs
// without one and a case judges only the files left on disk.
struct NoQueue : CommandQueue {
    void addRow(Target, const QueueRow&) override {}
    void lock() override {}
    void unlock() override {}
};

// The router keeps the address of this struct's own queue. The destructor body runs before members
// are destroyed, so the router lets go of the pointer while the queue still exists.
struct TerminalSite : RestaurantSite {
    NoQueue queue;
    TerminalSite() {
        parolechiavetradotte();
        printRouterServices().queue = &queue;
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) "
                     "VALUES ('Preconto', 'Preconto', 'COM:3', 0, 1)");
    }
    ~TerminalSite() {
        resetPrintRouterServices();
        resetStationState();
    }
};

}  // namespace

TEST(GoldenFiles, PreBillSheets) {
    TerminalSite site;
    // A limit of 2 against the three product lines below makes the pre-bill too long for one
    // sheet.
    site.setIni("StFisc.ini", "ST", "MaxRighePRECONTO", "2");
    QDir().mkpath(site.path("Stampe"));
    const QString file = site.path("Stampe\\Preconto1.txt");
    platform::writeLines(file, {"|C|HTavolo 12", "______", "|L 2 Pizza      13,00", "", "|L 1 Acqua       2,00",
                                "|L 1 Caffe       1,20", "______", "|L|TTotale:      16,20", "Fine"});
    ModalScript script;
    // The answer must be scripted before the call: the message box opens inside it and the call
    // goes on only once a key is pressed.
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    ASSERT_TRUE(AvvisoStampaMorvik("PRECONTO", file, "Ric_FatB", 0));
    // QDir sorts by name, so PrimaParte comes first. The exact list also fails on a third sheet,
    // while Preconto1.txt falls outside the filter.
    EXPECT_EQ(QDir(site.path("Stampe")).entryList({"*Parte.txt"}), QStringList({"PrimaParte.txt", "SecondaParte.txt"}));
    expectGolden("prebill_first_sheet", site.readFile("Stampe/PrimaParte.txt"));
    expectGolden("prebill_second_sheet", site.readFile("Stampe/SecondaParte.txt"));
}

TEST(GoldenFiles, DrawerHandOverFile) {
    TerminalSite site;
    // These switches are texts, not booleans, and must be set before ApriCassetto runs.
    fiscalDevice().CassettoDaSlip = "Vero";
    fiscalDevice().CassettoFile = "Vero";
    ApriCassetto();
    expectGolden("drawer_handover", site.readFile("Cassetto.Ok"));
}

TEST(GoldenFiles, TableMoveNotice) {
    TerminalSite site;
    QDir().mkpath(site.path("Stampe"));
    // The notice takes the number after the stored one: with 214 here it is written as
    // Stampa215.txt.
    dbContabilita.exec("UPDATE Progressivi SET Stampe = 214");
    ComunicaSpostamentoMORVIK({{"Cucina", "VIR:3", 0}}, "1", "Sala 1", "12", "Terrazza");
    expectGolden("table_move_notice", site.readFile("Stampe/Stampa215.txt"));
}

// A file the station only reads: a bill request left in its InterScambio folder. The case holds
// the file's bytes; the request the reader lists is the one the notes give.
TEST(GoldenFiles, BillRequestReadBack) {
    TerminalSite site;
    // The request list outlives a case, and requests[0] must be the one read here, so the state is
    // emptied first. TerminalSite's destructor does not clear it, hence the second reset at the
    // end.
    resetRestaurantState();
    site.writeFile("InterScambio/Messaggio1.Txt", goldenCaseBytes("bill_request"));
    EXPECT_TRUE(CheckMessage());
    // A request is consumed by reading: a file left in place could be taken again at the next
    // check.
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Messaggio1.Txt")));
    const auto& requests = restaurantState().TavoliDaPagare;
    // Stops the case here, since indexing an empty list is undefined.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].tavolo, 12);
    EXPECT_EQ(requests[0].sala, "Sala 1");
    EXPECT_EQ(requests[0].stato, 1);
    resetRestaurantState();
}

TEST(GoldenFiles, CustomerEntryTicket) {
    TerminalSite site;
    // Fixed before the ticket is issued, so that any date or time printed on it is the same on
    // each run.
    site.clock().set(QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15)));
    QDir().mkpath(site.path("Stampe"));
    companyData().RagioneSociale = QString::fromUtf8("Caffè Roma");
    companyData().Città = "Roma ";
    companyData().Indirizzo = "Via Appia, 12";
    // The code is padded to five digits, and the same text names the file opened below: 00001
    // gives CodCliente00001.txt.
    ASSERT_EQ(issueEntryTicket(), "00001");
    QFile ticket(platform::localPath(station().PathStampe + "\\CodCliente00001.txt"));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    expectGolden("entry_ticket", ticket.readAll());
}
