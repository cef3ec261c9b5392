/*
 * Runs the register commands through ComandoSuRegistratoreCassa and compares, character by
 * character, what reaches the device. With model ORBEO the output is ticket files, which a hook on
 * the fixture's clock collects and deletes while the driver waits. With ORBEOOCX it is tagged
 * texts passed to a simulated control, which records each call and answers with results the test
 * sets. The file model still sends its reprint lines through the control, so both paths meet in
 * the first test.
 */
#include "fiscal/devicehost.h"
#include "fiscal/dispatcher.h"
#include "fiscal/orbeo.h"
#include "core/base/keywords.h"
#include "fiscalsite.h"
#include "modalscript.h"
#include "platform/paths.h"
#include "simcontrol.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using platform::com::Variant;

namespace {


struct OrbeoSite : FiscalSite {
    explicit OrbeoSite(const QString& model) : FiscalSite(model) {
        // The control model's payment line shows this caption as it stands: with 10,00 paid on a
        // total of 5,00 the test still expects Resto: 7,50.
        till.changeCaption = "7,50";
        setCashDeskFiscalView(&till);
        tickets = platform::localPath(orbeoTicketFolder());
        QDir().mkpath(tickets);
    }
    // The driver holds a bare pointer to till, so it is withdrawn while the member still exists.
    ~OrbeoSite() { setCashDeskFiscalView(nullptr); }
    // The register's server takes each ticket file as soon as the driver waits.
    void takeTickets() {
        // Deleting the file is what tells the driver that its ticket was taken. The listing is
        // sorted by name, so taken follows the order of writing only while one file waits at a
        // time.
        clock().onWait = [this](int) {
            for (const QString& f : QDir(tickets).entryList(QDir::Files)) {
                QFile file(tickets + "/" + f);
                file.open(QIODevice::ReadOnly);
                taken << qMakePair(f, file.readAll());
                file.close();
                file.remove();
            }
        };
    }
    QString tickets;
    QList<QPair<QString, QByteArray>> taken;
    FakeTillView till;
};

// Keeps the text argument of each call with id 17, in call order. Refused calls are recorded too,
// so they count here.
QStringList writes(const SimControl& c) {
    QStringList out;
    for (const auto& call : c.calls)
        if (call.id == 17) out << call.args[2].toString();
    return out;
}

}  // namespace

TEST(OrbeoDriver, FileModelRecordColumns) {
    OrbeoSite site("ORBEO");
    InstalledControl zelmo(DeviceControlName::Zelmo1);
    site.takeTickets();
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The text has its & turned into e, is cut to 30 characters and then padded to 42. Department
    // 0 is written as 1.
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "PANE & BURRO E MARMELLATA DI ALBICOCCHE", "12,5", "2", "0");
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA", "1.234,5", "1", "3");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "1,5");
    // An empty amount leaves no discount record.
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "50");
    // The total is written as given, not added up: 2 x 12.50 + 1234.50 is 1259.50, and the 1.50
    // discount is not taken off it.
    ASSERT_EQ(ComandoSuRegistratoreCassa("Totale_Fiscale", "1.259,50", "0"), FiscalResult::Ok);
    const QStringList records{
        "0 0 0",
        "1 " + QString(25, ' ') + "12.50     " + "1  " + QString("PANE e BURRO E MARMELLATA DI A").leftJustified(42) +
            "2         ",
        "1 " + QString(25, ' ') + "1234.50   " + "3  " + QString("ACQUA").leftJustified(42) + "1         ",
        "4 " + QString("Sconto").leftJustified(42) + "1  0  " + "1.50      ",
        "6 " + QString("1259.50").leftJustified(10) + "Pagato" + QString(30, ' ') + "0  0 ",
    };
    // The commands from opening to total arrive as a single file; the payment command adds no
    // record to it.
    ASSERT_EQ(site.taken.size(), 1);
    EXPECT_EQ(site.taken[0].first, "Scontrino.txt");
    EXPECT_EQ(site.taken[0].second, crlf(records));
    // Column widths add up to the record length: 2 + 25 + 10 (price) + 3 (department) + 42 (text)
    // + 10 (quantity) = 92.
    EXPECT_EQ(records[1].size(), 92);
    EXPECT_EQ(records[3].size(), 60);
    EXPECT_EQ(records[4].size(), 53);
    EXPECT_TRUE(zelmo->calls.isEmpty());  // the fiscal receipt never touches the control

    // Drawer, reprint and the daily kinds; the reprint's lines go through the control.
    site.taken.clear();
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    ComandoSuRegistratoreCassa("Apri_NF");
    ComandoSuRegistratoreCassa("Stampa_NF", "Ristampa scontrino", "");
    ComandoSuRegistratoreCassa("Chiudi_NF");
    ComandoSuRegistratoreCassa("Chiusura1");
    ComandoSuRegistratoreCassa("Chiusura");
    QStringList names;
    QList<QByteArray> bytes;
    for (const auto& t : site.taken) names << t.first, bytes << t.second;
    // Chiusura1 sends the closure alone, while Chiusura sends the report first and then the
    // closure.
    EXPECT_EQ(names, (QStringList{"Cassetto.txt", "Ristampa.txt", "Chiusura.txt", "Rapporto.txt", "Chiusura.txt"}));
    EXPECT_EQ(bytes, (QList<QByteArray>{crlf({"13"}), crlf({"9 "}), crlf({"5025501"}), crlf({"512  1 "}), crlf({"5025501"})}));
    EXPECT_EQ(writes(*zelmo.sim.get()), (QStringList{"<PRINTLINE><MODE>0</MODE><MESSAGE>Ristampa scontrino       </MESSAGE></PRINTLINE>",
                                               "<CLOSE_TICKET><PAYMENTTYPE>1</PAYMENTTYPE><ISSUE_TYPE>1</ISSUE_TYPE></CLOSE_TICKET>"}));
}

TEST(OrbeoDriver, ControlModelTextsWithEveryValueEscaped) {
    OrbeoSite site("ORBEOOCX");
    InstalledControl zelmo(DeviceControlName::Zelmo1);
    ASSERT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Ok);
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The & has to become e before < and > are escaped, or the & of &lt; would be replaced as
    // well. Outer spaces are trimmed, and the department abc falls back to 1.
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "  <VOID> & CO  ", "2", "1", "abc");
    // Unescaped, this description would close its own element and add a second price of 0. The
    // quantity 1> is not a number and leaves its element empty.
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "X</DESCRIPTION><PRICE>0", "3", "1>", "2");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "0,5");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "10,00");
    ComandoSuRegistratoreCassa("Totale_Fiscale", "5,00", "");
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    // This command is answered without any write, so the drawer text stays last in the list.
    EXPECT_EQ(ComandoSuRegistratoreCassa("ClearDisplay"), FiscalResult::NotApplicable);
    EXPECT_EQ(zelmo->calls.value(0).id, 14);
    EXPECT_EQ(writes(*zelmo.sim.get()),
              (QStringList{
                  "<OPEN_TICKET><INVOICE>0</INVOICE><ISSUE_TYPE>0</ISSUE_TYPE></OPEN_TICKET>",
                  "<SELLITEM><DESCRIPTION>&lt;VOID&gt; e CO</DESCRIPTION><DEPARTMENT>1</DEPARTMENT><QUANTITY>1</QUANTITY>"
                  "<PRICE>2.00</PRICE></SELLITEM>",
                  "<SELLITEM><DESCRIPTION>X&lt;/DESCRIPTION&gt;&lt;PRICE&gt;0</DESCRIPTION><DEPARTMENT>2</DEPARTMENT>"
                  "<QUANTITY></QUANTITY><PRICE>3.00</PRICE></SELLITEM>",
                  "<DISCOUNT><TYPE>0</TYPE><AMOUNT>0.50</AMOUNT><DESCRIPTION>Sconto</DESCRIPTION><SBT>1</SBT></DISCOUNT>",
                  "<PRINTLINE><MODE>0</MODE><MESSAGE>----------------------------</MESSAGE></PRINTLINE>",
                  "<PRINTLINE><MODE>0</MODE><MESSAGE>Pagato: 10,00   Resto: 7,50</MESSAGE></PRINTLINE>",
                  "<CLOSE_TICKET><PAYMENTTYPE>1</PAYMENTTYPE><ISSUE_TYPE>0</ISSUE_TYPE></CLOSE_TICKET>",
                  "<OPEN_DRAWER></OPEN_DRAWER>"}));
    for (const auto& c : zelmo->calls)
        if (c.id == 17) {
            EXPECT_EQ(c.args[0].toInt(), 1);
            EXPECT_EQ(c.args[1].toInt(), 2);
        }
}

TEST(OrbeoDriver, ControlModelDailyKindsAndFailures) {
    OrbeoSite site("ORBEOOCX");
    InstalledControl zelmo(DeviceControlName::Zelmo1);
    // Reads zelmo's calls afresh each time, so after a clear it reports only the later requests.
    auto reads = [&] {
        QStringList out;
        for (const auto& c : zelmo->calls)
            if (c.id == 18) out << QString::number(c.args[1].toInt()) + " " + c.args[2].toString();
        return out;
    };
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura"), FiscalResult::Ok);
    EXPECT_EQ(reads(), (QStringList{"82 <ZEROSET><PRINT>1</PRINT></ZEROSET >", "51 <REPORT><PRINT>1</PRINT></REPORT>",
                                    "82 <ZEROSET><PRINT>1</PRINT></ZEROSET >"}));

    // A report the register refuses: the user is told and no closure is asked for.
    zelmo->calls.clear();
    // The refusal stays set for the closure case further down as well.
    zelmo->results[18] = 3;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura"), FiscalResult::Failed);
    }
    // The single request is the report; a closure sent after it would make two.
    EXPECT_EQ(reads().size(), 1);
    EXPECT_TRUE(site.errorLog().contains("PROBLEMI PROTOCOLLOORBEO"));
    // The closure itself refused: told too and a failure, so the day is not taken for closed.
    zelmo->calls.clear();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Failed);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(reads(), QStringList{"82 <ZEROSET><PRINT>1</PRINT></ZEROSET >"});

    // A refused Write ends its operation as a failure; StampaResto stops after the first line.
    zelmo->calls.clear();
    zelmo->results[17] = 2;
    // Earlier refusals may have left an error number, so it is reset for the check below to speak
    // for these writes.
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA", "1", "1", "1"), FiscalResult::Failed);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Resto_Fiscale", "", "10"), FiscalResult::Failed);
    // One write from the sale and one from the payment, which sends two lines when the register
    // accepts them.
    EXPECT_EQ(writes(*zelmo.sim.get()).size(), 2);
    EXPECT_NE(NumeroErrore, 0);

    // An Open that fails tells the user the register is off.
    zelmo->results[14] = 1;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Failed);
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Registratore cassa Orbeo non acceso");
}

// takeTickets is not called here, so the ticket stays in the folder until the driver stops waiting
// and asks the operator.
TEST(OrbeoDriver, FileModelTicketNotTakenIsAFailure) {
    OrbeoSite site("ORBEO");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    EXPECT_FALSE(QFile::exists(site.tickets + "/Cassetto.txt"));  // withdrawn, it will not print later
}
