/*
 * Checks how the main window answers a fiscal register's status replies, and the station message
 * files and Epson events next to them. A reply is placed on a fake serial line,
 * mainWindowLineReceived() reads it, and a recording driver, a scripted message box and the
 * fixture's clock turn the reaction into one string. The order of clear command and box, and the
 * total wait, are thus compared in a single step. Drivers, line, language and model are state
 * outside the fixture, so they have to be set before a reply is delivered.
 */
#include "mainwindow/registerreplies.h"

#include "core/base/translation.h"
#include "core/startup/translationfile.h"

#include "core/base/stationstate.h"
#include "core/settings/stationsettings.h"
#include "fiscal/epson.h"
#include "fiscal/fiscaldriver.h"
#include "fiscal/serialline.h"
#include "mainwindow/messagewindows.h"
#include "modalscript.h"
#include "platform/textfile.h"
#include "uifixture.h"

#include <gtest/gtest.h>

namespace {

// The register as the replies see it: its clear commands in the order of events.
struct ClearRecorder : FiscalDriver {
    QStringList* events = nullptr;
    // Each call succeeds, but just the clear command leaves a trace. events has to point at a list
    // before a clear arrives, which the ReplySite constructor sees to.
    FiscalResult perform(const FiscalCall& c) override {
        if (c.op == FiscalOp::ClearAutomatico) *events << "clear";
        return FiscalResult::Ok;
    }
};

// A line whose received characters the test sets.
struct ReplyLine : FiscalSerialLine {
    QByteArray pending;
    bool isOpen() const override { return true; }
    void open(qint16, const QString&, QSerialPort::FlowControl) override {}
    void close() override {}
    void write(const QByteArray&) override {}
    // Hands the characters over and leaves pending empty, so a second read gets nothing and a test
    // can tell whether the reply was fetched.
    QByteArray input() override { return std::exchange(pending, {}); }
};

// Both drivers and the box handler append to one list, which is what makes their relative order
// visible.
struct ReplySite : UiFixture {
    QStringList events;
    ClearRecorder me204, piccolino;
    ReplyLine line;
    ReplySite() {
        me204.events = piccolino.events = &events;
        installFiscalDriver(FiscalFamily::Me204, &me204);
        installFiscalDriver(FiscalFamily::Piccolino, &piccolino);
        setMainWindowSerialLine(&line);
    }
    // The registrations hold addresses of this object's members, so they are withdrawn before
    // those members are destroyed.
    ~ReplySite() {
        installFiscalDriver(FiscalFamily::Me204, nullptr);
        installFiscalDriver(FiscalFamily::Piccolino, nullptr);
        setMainWindowSerialLine(nullptr);
    }
    // The reply arrives on the line as the given model; the events and the time waited.
    QString receive(const QString& model, const QByteArray& reply, bool box) {
        events.clear();
        fiscalDevice().Modello = model;
        line.pending = reply;
        const QDateTime before = clock().now();
        ModalScript script;
        // The handler notes "msg" before CmdOk is clicked, so a clear sent after the box closes is
        // listed behind it, and one sent earlier in front.
        if (box) script.expect("FrmNewMsgBox").then([&](Form&) { events << "msg"; }).click("CmdOk");
        mainWindowLineReceived();
        // Appended once the reply step has returned: the figure is the sum of its waits and does
        // not show where among the events they fell.
        events << QString::number(before.msecsTo(clock().now())) + "ms";
        if (box && !script.shown().isEmpty()) events << "[" + script.shown()[0].texts["LblTitolo"] + "]";
        return events.join(' ');
    }
};

}  // namespace

TEST(RegisterReplies, StatusCodesOfTheTwoRegisters) {
    struct Case {
        const char* model;
        const char* reply;
        const char* outcome;
    };
    // The outcome lists events, total wait, then the box's title. "02\r" on the ME204 shows the
    // box, clears after it and waits 150 ms in all; "0", without the closing \r, causes no event
    // and no wait. The bytes \xc3\xa8 are è in UTF-8, the encoding toStdString() returns.
    const Case cases[] = {
        {"ME204", "02\r", "msg clear 150ms [VERIFICARE CARTA SCONTRINO]"},
        {"ME204", "xC\r", "msg clear 150ms [PREMERE 'On Line' SU PANNELLO STAMPANTE]"},
        {"ME204", "xE\r", "msg clear 150ms [ERRORE STRINGA DATI]"},
        {"ME204", "06\r", "clear 200ms"},
        {"ME204", "0", "0ms"},
        {"ME204", "0Q\r", "0ms"},
        {"PICCOLINO", "\x02&\x03", "clear 250ms"},
        {"PICCOLINO", "\x02!\x03", "clear msg 250ms [Controllare Display del registratorino. Se \xc3\xa8 ancora presente il valore E01 Contattare l'assistenza]"},
        {"PICCOLINO", "\x02%\x03", "msg clear 250ms [Valore negativo - Verificare lo scontrino e riprovare]"},
        {"PICCOLINO", "\x02>\x03", "msg 250ms [Obbligo azzeramento - Effettuare Chiusura Fiscale]"},
        {"PICCOLINO", "\x02(\x03", "msg 250ms [Contattare Assistenza Tecnica]"},
        {"PICCOLINO", "\x02", "250ms"},
        // The model as a station file may hold it.
        {"Piccolino", "\x02&\x03", "clear 250ms"},
        {"EPSON-T90", "02\r", "0ms"},
    };
    ReplySite site;
    // The expected text also decides whether a box is scripted: "msg" at the start or after a
    // space, as in "clear msg 250ms".
    for (const Case& c : cases)
        EXPECT_EQ(site.receive(c.model, c.reply, QString(c.outcome).startsWith("msg") || QString(c.outcome).contains(" msg")).toStdString(),
                  c.outcome)
            << c.model << " " << c.reply;
    EXPECT_TRUE(site.line.pending.isEmpty());  // every reply was read off the line
}

// A line that fails to give its input: the failure is logged and the reply step still runs on
// what was read (nothing), so the Piccolino still waits its 250 ms.
TEST(RegisterReplies, AFailedReadIsLoggedAndTheNextStepRuns) {
    struct FailingLine : ReplyLine {
        QByteArray input() override { throw AppError(8020, QStringLiteral("Error reading comm device")); }
    };
    ReplySite site;
    FailingLine failing;
    // Takes the place of the fixture's own line, so what receive() puts in site.line is not read
    // here.
    setMainWindowSerialLine(&failing);
    EXPECT_EQ(site.receive("PICCOLINO", "", false).toStdString(), "250ms");
    EXPECT_EQ(site.siteErrorLog().count("Cassa_OnComm Err."), 1);
    EXPECT_TRUE(site.siteErrorLog().contains("Cassa_OnComm Err.1"));
}

// On an English station every status message of the two registers reads in English.
TEST(RegisterReplies, StatusMessagesSpeakTheStationsLanguage) {
    QList<QPair<QString, QString>> demo;
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) demo.append({row.at(0), row.at(1)});
    ReplySite site;
    const auto shown = [&](const char* model, const QByteArray& reply) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        fiscalDevice().Modello = model;
        site.line.pending = reply;
        mainWindowLineReceived();
        // An empty result means that no box opened; the Italian reading is checked for that below.
        return script.shown().isEmpty() ? QString() : script.shown()[0].texts["LblTitolo"];
    };
    const std::pair<const char*, QByteArray> replies[] = {
        {"ME204", "02\r"}, {"ME204", "xC\r"}, {"ME204", "xE\r"}, {"PICCOLINO", "\x02!\x03"}, {"PICCOLINO", "\x02\"\x03"},
        {"PICCOLINO", "\x02#\x03"}, {"PICCOLINO", "\x02$\x03"}, {"PICCOLINO", "\x02%\x03"}, {"PICCOLINO", "\x02'\x03"},
        {"PICCOLINO", "\x02>\x03"}, {"PICCOLINO", "\x02]\x03"}, {"PICCOLINO", "\x02y\x03"}};
    for (const auto& [model, reply] : replies) {
        // Set anew in each round, because the round before ended in English.
        station().Lingua = "Italiano";
        const QString italian = shown(model, reply);
        site.useEnglish(demo);
        const QString english = shown(model, reply);
        // Drops the loaded translations so that the next round's Italian text is read without
        // them.
        ListaTraduzioni().clear();
        EXPECT_FALSE(italian.isEmpty()) << reply.toStdString();
        EXPECT_NE(english, italian) << italian.toStdString();
    }
    station().Lingua = "Italiano";
}

TEST(RegisterReplies, StationMessagesAndTheEpsonEvents) {
    UiFixture site;
    // Three messages after start-up: files 1, 2 and 3, each whole.
    for (int i = 1; i <= 3; ++i) MostraMessaggio("Riga " + QString::number(i), "seconda");
    EXPECT_EQ(platform::readLines(station().programFolder + "\\InterScambio\\Messaggio3.Txt"),
              QStringList({"MESSAGGIO", "", "Riga 3", "seconda", "", QString(30, '-')}));
    EXPECT_TRUE(QFile::exists(site.path("InterScambio/Messaggio1.Txt")));
    // 32767 is the largest signed 16-bit number. The counter must stay there instead of
    // overflowing, and the message still goes to the file of that number.
    ContatoreMessaggi() = 32767;
    MostraMessaggio("ultima", "");
    EXPECT_EQ(ContatoreMessaggi(), 32767);
    // Index 2 is the first text line, after the heading and a blank; value() gives an empty string
    // if the file is too short.
    EXPECT_EQ(platform::readLines(station().programFolder + "\\InterScambio\\Messaggio32767.Txt").value(2), "ultima");
    // Check_FP2 is the printer's last answer.
    for (const auto& [status, ready] : {std::pair{0, true}, std::pair{1, false}, std::pair{-3, false}}) {
        epsonDeviceStatus() = status;
        EXPECT_EQ(Check_FP2(), ready) << status;
    }
    epsonDeviceStatus() = 0;
    // The error event goes back to the control once, with its level and code; no window opens.
    EpsonSimulator printer;
    setEpsonControl(&printer);
    ModalScript none;
    raiseEpsonError(2, 4711);
    // Stops the test here if the count differs, since calls[0] is read next.
    ASSERT_EQ(printer.calls.size(), 1);
    EXPECT_EQ(printer.calls[0].dispId, epsondisp::HandleError);
    EXPECT_EQ(printer.calls[0].args.value(0).toInt(), 2);
    EXPECT_EQ(printer.calls[0].args.value(1).toInt(), 4711);
    // The control is a local object, so it is unregistered before the test ends.
    setEpsonControl(nullptr);
    raiseEpsonError(2, 4711);  // no control: nothing happens
    EXPECT_EQ(site.errorLog().toStdString(), "");
}
