/*
 * Drives the serial cash register families through the dispatcher's ComandoSuRegistratoreCassa and
 * checks the exact bytes that come out. For CUSTOM and EDIT the receipt commands build a working
 * file, and the closing command sends it line by line; drawer and closure commands send at once.
 * SerialSite swaps in recording lines that note bytes and fake clock time, while the
 * pseudo-terminal tests go through a real port. M270 is checked through the files it leaves in the
 * device folder. Settings, lines and NumeroErrore are global, so each test sets up its site before
 * the first command.
 */
#include "fiscal/dispatcher.h"
#include "fiscal/serialfamilies.h"
#include "cashdesk/base/serialport.h"
#include "mainwindow/localprint.h"
#include "pseudoterminal.h"
#include "core/base/messages.h"
#include "core/startup/terminallaunch.h"
#include "fiscalsite.h"
#include "modalscript.h"
#include "serialdoubles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <termios.h>

namespace {


// Puts recording lines in place of both serial lines and gives the port settings values unlike
// each other, so a swapped field shows in the settings string: speed 19200, parity e, 7 data bits
// and 2 stop bits give "19200,e,7,2".
struct SerialSite : FiscalSite {
    explicit SerialSite(const QString& model) : FiscalSite(model) {
        setCashDeskSerialLine(&till);
        setMainWindowSerialLine(&register_);
        setCashDeskFiscalView(&view);
        fiscalSettings().PortaCOM = "3";
        fiscalSettings().VelocitaCOM = "19200";
        fiscalSettings().ParitaDatiCOM = "e";
        fiscalSettings().BitDatiCOM = "7";
        fiscalSettings().BitStopDatiCOM = "2";
    }
    // The globals point at members of this object, so they are reset before those members are
    // destroyed.
    ~SerialSite() {
        setCashDeskSerialLine(nullptr);
        setMainWindowSerialLine(nullptr);
        setCashDeskFiscalView(nullptr);
    }
    void sell(const QString& description, const QString& price, const QString& quantity, const QString& department) {
        ComandoSuRegistratoreCassa("Stampa_Fiscale", description, price, quantity, department);
    }
    // CUSTOM and EDIT write to till, ME204 and Piccolino to register_; a test can therefore also
    // check that the other line stayed silent.
    RecordingLine till, register_;
    FakeTillView view;
};

}  // namespace

// --- CUSTOM ---

TEST(CustomDriver, ReceiptGoesOutAtTheCloseLineByLineWithNothingAdded) {
    SerialSite site("CUSTOM");
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    site.sell("ACQUA", "1,5", "2", "3");
    // The description is cut to 22 characters, here just after "LUNGA ". An empty quantity leaves
    // out the "2*" kind of prefix, and department 0 becomes 1R.
    site.sell("UNA DESCRIZIONE LUNGA TRENTA..", "1,255", "", "0");
    // The leading space is kept, and a department that is not a number also falls back to 1R.
    site.sell(" PANE", "2", "1", "abc");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "1.5");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "molto");  // not a number: nothing
    // The 20 tendered goes out in hundredths as "2000H", on a line of its own before the closing
    // "1T".
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "20");
    EXPECT_TRUE(site.till.writes.isEmpty());  // nothing before the close
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);

    // A price of 1,255 is 125,5 hundredths: the fraction of a cent shows with the decimal mark.
    const QStringList lines{"K", "\"ACQUA\"2*150H3R", "\"UNA DESCRIZIONE LUNGA \"*125,5H1R", "\" PANE\"1*200H1R",
                            "=1,50H4M", "2000H", "1T"};
    EXPECT_EQ(site.workingBytes("Scontrino.txt"), crlf(lines));  // kept after the send
    QList<QByteArray> sent;
    for (const QString& l : lines) sent << l.toLatin1();
    // One write for each line of the file, without the CR LF that separates the lines there.
    EXPECT_EQ(site.till.chunks(), sent);
    // The line was closed: opened on PortaCOM with the station's settings, no flow control.
    EXPECT_EQ(site.till.port, 3);
    EXPECT_EQ(site.till.lineSettings, "19200,e,7,2");
    EXPECT_EQ(site.till.flow, QSerialPort::NoFlowControl);
}

TEST(CustomDriver, AQuoteInADescriptionCannotEndTheTextField) {
    SerialSite site("CUSTOM");
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    site.sell("X\"1F", "1", "1", "1");       // would otherwise read as the text X and a closure
    site.sell("A\r\nK", "1", "1", "1");      // a line break would start a command line of its own
    ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    // An inner quote is doubled, so X"1F stays inside its text field, and CR and LF are dropped,
    // which joins A and K into "AK".
    EXPECT_EQ(site.workingBytes("Scontrino.txt"), crlf({"K", "\"X\"\"1F\"1*100H1R", "\"AK\"1*100H1R", "1T"}));
    ComandoSuRegistratoreCassa("Display", "DI \"1F", "2");
    EXPECT_EQ(site.workingBytes("Display.txt"), crlf({"\"DI \"\"1F\"1%", "\"2 Euro\"2%"}));
}

TEST(CustomDriver, InitDrawerClosureAndDisplay) {
    SerialSite site("CUSTOM");
    // This text of the setting selects software flow control, as checked below.
    fiscalSettings().FlussoDatiCOM = "Xon / Xoff";
    // INIT meets an open line here. If it merely kept that line, opens would stay 0 and the new
    // flow control would never be applied.
    site.till.setOpen(true);
    ASSERT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Ok);
    EXPECT_EQ(site.till.opens, 1);  // closed and opened again with the station's flow control
    EXPECT_EQ(site.till.flow, QSerialPort::SoftwareControl);
    EXPECT_EQ(site.till.chunks(), (QList<QByteArray>{"K", "\"Euro               0\"1%", "\"STATO REGISTRAZIONE  Euro\"2%"}));

    site.till.writes.clear();
    // A value that INIT did not choose: a command that opened the line again would overwrite it.
    site.till.flow = QSerialPort::HardwareControl;
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    ComandoSuRegistratoreCassa("Chiusura1");
    ComandoSuRegistratoreCassa("Chiusura");
    ComandoSuRegistratoreCassa("Display", "", "");
    // CUSTOM tells the two closures apart, 1F for Chiusura1 and 2F for Chiusura. An empty display
    // still sends both rows, the second with its " Euro" suffix.
    EXPECT_EQ(site.till.chunks(), (QList<QByteArray>{"a", "1F", "2F", "\"\"1%", "\" Euro\"2%"}));
    EXPECT_EQ(site.till.flow, QSerialPort::HardwareControl);  // an open line keeps its settings
    EXPECT_EQ(site.till.opens, 1);
    for (const char* nf : {"Apri_NF", "Stampa_NF", "Chiudi_NF"})
        EXPECT_EQ(ComandoSuRegistratoreCassa(nf, "riga"), FiscalResult::NotApplicable) << nf;
}

TEST(CustomDriver, AFailedSendStopsTellsTheUserAndIsAFailure) {
    SerialSite site("CUSTOM");
    // Lets one write through and makes the second throw, so the receipt breaks off after "K".
    site.till.failWrites = 1;
    ModalScript script;
    script.expectPlain(vb::OK);
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    site.sell("ACQUA", "1", "1", "1");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Failed);
    EXPECT_EQ(script.shown().value(0).texts.value("text"), "Porta di collegamento non corretta. COM=3");
    EXPECT_EQ(script.shown().value(0).caption, "Stampa scontrino");
    EXPECT_EQ(site.till.chunks(), (QList<QByteArray>{"K"}));
    EXPECT_NE(NumeroErrore, 0);
    EXPECT_FALSE(site.errorLog().contains("InviaStampaCUSTOM"));  // told, not logged
    // A second close does not send the receipt again.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Failed);
    // The count is still the one write of the first attempt, so not even the opening "K" was
    // repeated.
    EXPECT_EQ(site.till.writes.size(), 1);
}

TEST(CustomDriver, BytesReachAPseudoTerminal) {
    FiscalSite site("CUSTOM");
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    // Platform.ini maps the port number to a device path: PortaCOM "7" leads to COM7, and that to
    // the slave side of the pseudo-terminal.
    site.setIni("Platform.ini", "Ports", "COM7", pty.slave);
    fiscalSettings().PortaCOM = "7";
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "CAFFÈ", "1,10", "2", "4");
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
    // The lines arrive joined, with no separator between them. The quantity stands before the
    // price in hundredths, 2*110H, and È is the single byte C8.
    EXPECT_EQ(pty.drain(), QByteArray("K\"CAFF\xC8\"2*110H4R1T"));
    termios t{};
    ASSERT_EQ(tcgetattr(pty.master, &t), 0);
    // No speed is set in this test, and the port then runs at 9600.
    EXPECT_EQ(cfgetospeed(&t), B9600);
}

// A ticket printer of a production centre on the register's own port: the print takes the till's
// one serial line over and lets it go, and the register's next receipt opens it again; both reach
// the wire.
TEST(CustomDriver, ARegisterAndASerialPrinterShareTheTillsLine) {
    FiscalSite site("CUSTOM");
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    site.setIni("Platform.ini", "Ports", "COM7", pty.slave);
    fiscalSettings().PortaCOM = "7";
    // Returns the result of the close, since that is the command that sends the receipt.
    const auto receipt = [] {
        ComandoSuRegistratoreCassa("Apri_Fiscale");
        ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA", "1", "1", "1");
        return ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    };
    ASSERT_EQ(receipt(), FiscalResult::Ok);
    EXPECT_EQ(pty.drain(), QByteArray("K\"ACQUA\"1*100H1R1T"));
    EXPECT_TRUE(MSComm1().isOpen());  // the register's line is the till's line
    site.writeFile("Stampe/Comanda_7.txt", "Tavolo 4\r\n");
    qint16 port = 0;
    ModalScript script;  // a printer that does not answer would be told
    EXPECT_TRUE(stampafile(site.path("Stampe/Comanda_7.txt"), port));
    EXPECT_TRUE(script.shown().isEmpty());
    // The earlier drain emptied the terminal, so these are the bytes of the print alone, unchanged
    // from the file.
    EXPECT_EQ(pty.drain(), QByteArray("Tavolo 4\r\n"));
    EXPECT_FALSE(MSComm1().isOpen());
    ASSERT_EQ(receipt(), FiscalResult::Ok);
    EXPECT_EQ(pty.drain(), QByteArray("K\"ACQUA\"1*100H1R1T"));
}

// --- EDIT ---

TEST(EditDriver, CentsTenderedTotalGapsAndDeletedFile) {
    SerialSite site("EDIT");
    // EDIT takes the tendered amount from the till view and not from the argument of
    // Resto_Fiscale: "20" here becomes "2000H1T", while "ignored" leaves no trace.
    site.view.tenderedCaption = "20";
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The point groups thousands and the comma marks decimals: 1.234,5 is 1234.50, sent as 123450
    // hundredths. Department 0 becomes 1R.
    site.sell("ACQUA \"1F", "1.234,5", "2", "0");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "2");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "ignored");
    const qint64 start = site.clock().waitedMs();
    ASSERT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
    // The discount takes two writes, "=" and then "200H4M", where CUSTOM sends a single line.
    EXPECT_EQ(site.till.chunks(),
              (QList<QByteArray>{"K", "\"ACQUA \"\"1F\"2*123450H1R", "=", "200H4M", "2000H1T"}));
    // There is a 50 ms pause before every write, the first included: the five lines go out at 50,
    // 100, 150, 200 and 250 ms.
    for (int i = 0; i < site.till.writes.size(); ++i) EXPECT_EQ(site.till.writes[i].atMs - start, 50 * (i + 1)) << i;
    EXPECT_EQ(site.till.flow, QSerialPort::SoftwareControl);
    EXPECT_EQ(site.till.lineSettings, "19200,e,7,2");
    // Once the send has succeeded the receipt file is deleted, unlike CUSTOM's, which stays.
    EXPECT_FALSE(site.exists(site.working("Scontrino.inp")));

    // The next receipt without a tendered amount closes with 1T; a line with no receipt open
    // starts a file of its own.
    site.till.writes.clear();
    // The view still shows 20 as tendered, but without a Resto_Fiscale in this receipt the amount
    // is not used.
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    site.sell("PANE", "0", "1", "2");
    ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    site.sell("SOLO", "1", "1", "1");
    ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    // A price of 0 is still sent, as "0H". The SOLO receipt has no "K" because no Apri_Fiscale
    // came before it.
    EXPECT_EQ(site.till.chunks(), (QList<QByteArray>{"K", "\"PANE\"1*0H2R", "1T", "\"SOLO\"1*100H1R", "1T"}));
}

TEST(EditDriver, ClosureDrawerAndNothingElse) {
    SerialSite site("EDIT");
    ComandoSuRegistratoreCassa("Chiusura1");
    ComandoSuRegistratoreCassa("Chiusura");
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    for (const char* c : {"ClearDisplay", "Display", "Reset", "Apri_NF", "Stampa_NF", "Chiudi_NF"})
        ComandoSuRegistratoreCassa(c, "x", "y");
    // Both closures send the same "1F" on EDIT, and the commands in the loop above add no bytes.
    EXPECT_EQ(site.till.chunks(), (QList<QByteArray>{"1F", "1F", "a"}));
    EXPECT_FALSE(site.exists(site.working("Cassetto.txt")));
}

TEST(EditDriver, AFailedSendKeepsTheFileAndIsAFailure) {
    SerialSite site("EDIT");
    // The open throws before anything is written. An opened receipt without a sale is enough,
    // since its file already exists by the time of the close.
    site.till.failOpen = true;
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Failed);
    EXPECT_TRUE(site.exists(site.working("Scontrino.inp")));
    EXPECT_TRUE(site.errorLog().contains("Modulo Funzioni EDIT"));
}

TEST(EditDriver, OpensAPseudoTerminalWithXonXoff) {
    FiscalSite site("EDIT");
    PseudoTerminal pty;
    site.setIni("Platform.ini", "Ports", "COM2", pty.slave);
    fiscalSettings().PortaCOM = "2";
    ASSERT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    EXPECT_EQ(pty.drain(), QByteArray("a"));
    termios t{};
    ASSERT_EQ(tcgetattr(pty.master, &t), 0);
    // This site installs no recording line, so the till's line must be the real one; the cast
    // gives null for any other type, and the flow control is then read from the port itself.
    auto* line = dynamic_cast<PortSerialLine*>(&cashDeskSerialLine());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->port().flowControl(), QSerialPort::SoftwareControl);
}

// --- M270, ME204, Piccolino ---

TEST(SmallRegisters, M270FilesPaddedWithDel) {
    SerialSite site("M270");
    // The folder in which M270 leaves its commands as files; the test reads them back from there.
    PercorsoRegCassa = site.path("Device");
    fiscalSettings().QualiFunzioni = "2";
    for (int i = 0; i < 3; ++i) ComandoSuRegistratoreCassa("Apri_Cassetto");
    // Each drawer command gets a numbered file of its own. The content is "20", a DEL, "01" and
    // eight more DELs before the line end; the literal is split after \x7f because the digits
    // would otherwise be read as part of the escape.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(site.deviceBytes(QStringLiteral("Cassetto%1.txt").arg(n)), QByteArray("20\x7f" "01") + QByteArray(8, 0x7f) + "\r\n");
    // Numbering starts again at 1, so the fourth opening reuses Cassetto1.txt and no Cassetto4.txt
    // appears.
    resetM270DrawerCounter();
    ComandoSuRegistratoreCassa("Apri_Cassetto", "", "");
    EXPECT_FALSE(site.exists(site.device("Cassetto4.txt")));
    ComandoSuRegistratoreCassa("Chiusura");
    ComandoSuRegistratoreCassa("Chiusura1");
    // The number in the file name matches the code's last digit: Chiusura writes 22 to
    // Chiusura2.txt, Chiusura1 writes 21 to Chiusura1.txt.
    EXPECT_EQ(site.deviceBytes("Chiusura2.txt"), QByteArray("22") + QByteArray(9, 0x7f) + "\r\n");
    EXPECT_EQ(site.deviceBytes("Chiusura1.txt"), QByteArray("21") + QByteArray(9, 0x7f) + "\r\n");

    // QualiFunzioni "1": no drawer file; no device folder: nothing at all, and nothing logged.
    fiscalSettings().QualiFunzioni = "1";
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::NotApplicable);
    PercorsoRegCassa.clear();
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura"), FiscalResult::NotApplicable);
    EXPECT_TRUE(site.errorLog().isEmpty());
}

TEST(SmallRegisters, Me204CommandsEndedByCrWithTheirPauses) {
    SerialSite site("ME204");
    struct Case {
        const char* command;
        QList<QByteArray> sent;
        QList<qint64> at;  // ms after the start
    } cases[] = {
        {"ClearDisplay", {"KXCL\r"}, {0}},
        {"Apri_Cassetto", {"KXAC\r"}, {200}},
        {"Chiusura1", {"KZ0T1\r", "KRCL\r", "KR82ST\r", "KRCL\r"}, {350, 5350, 5400, 5950}},
        {"Chiusura",
         {"KX80ST\r", "KX1T1\r", "KXCL\r", "KZ0T1\r", "KRCL\r", "KR82ST\r", "KRCL\r"},
         {0, 350, 5350, 5700, 10700, 10850, 11400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        site.register_.writes.clear();
        // The clock runs on across the cases, so the times are taken relative to the start of each
        // command.
        const qint64 start = site.clock().waitedMs();
        EXPECT_EQ(ComandoSuRegistratoreCassa(c.command), FiscalResult::Ok);
        EXPECT_EQ(site.register_.chunks(), c.sent);
        QList<qint64> at;
        for (const auto& w : site.register_.writes) at << w.atMs - start;
        EXPECT_EQ(at, c.at);
    }
    // The totals include a pause after the last write: Chiusura1 writes last at 5950 and ends at
    // 6300, Chiusura at 11400 and 11750, 350 ms more each time. ClearDisplay waits for nothing,
    // the drawer 200 ms.
    EXPECT_EQ(site.clock().waitedMs(), 200 + 6300 + 11750);
    EXPECT_TRUE(site.till.writes.isEmpty());
}

TEST(SmallRegisters, PiccolinoFramesAndAPortThatWillNotOpen) {
    // Written in lower case here and in capitals in the pseudo-terminal test: the model is
    // recognised either way.
    SerialSite site("piccolino");
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    ComandoSuRegistratoreCassa("ClearDisplay");
    ComandoSuRegistratoreCassa("Chiusura1");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura"), FiscalResult::NotApplicable);
    // Each command is framed by STX (02) and ETX (03). The literals are split because C and 9 are
    // hex digits and would be read into the \x02 escape.
    EXPECT_EQ(site.register_.chunks(), (QList<QByteArray>{"\x02" "C\x03", "\x02" "c\x03", "\x02" "970{\x03"}));

    // ME204 closure on a line that cannot be opened: logged, told, nothing sent.
    site.setModel("ME204");
    // The Piccolino commands left the line open. It has to be closed for the closure to try an
    // opening, which then fails.
    site.register_.setOpen(false);
    site.register_.failOpen = true;
    site.register_.writes.clear();
    ModalScript script;
    // One message box is expected and answered with CmdRiprova; the command still ends as Failed.
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura"), FiscalResult::Failed);
    EXPECT_TRUE(script.shown().value(0).texts.value("LblTitolo").startsWith("PROBLEMA - Assicurarsi"));
    EXPECT_TRUE(site.register_.writes.isEmpty());
    EXPECT_TRUE(site.errorLog().contains("PROBLEMIPROTOCOLLOM204"));
}

TEST(SmallRegisters, PiccolinoOnAPseudoTerminal) {
    FiscalSite site("PICCOLINO");
    PseudoTerminal pty;
    site.setIni("Platform.ini", "Ports", "COM5", pty.slave);
    fiscalSettings().PortaCOM = "5";
    ASSERT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    EXPECT_EQ(pty.drain(), QByteArray("\x02" "C\x03"));
}
