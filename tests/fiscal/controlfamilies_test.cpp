/*
 * Checks the device window and the Olivetti and Ditron drivers from a command word down to the
 * exact frames, control calls or file bytes that leave the station. Commands enter through
 * ComandoSuRegistratoreCassa; simulated controls record what they are called with, and files are
 * read back from the site's device folder. Waiting runs on a simulated clock whose onWait hook
 * stands for the outside world: it delivers posted replies, fires events or takes command files
 * away. The settings choose the channel, so they have to be in place before the first command of a
 * test.
 */
#include "fiscal/devicehost.h"
#include "fiscal/dispatcher.h"
#include "fiscal/ditron.h"
#include "fiscal/olivetti.h"
#include "core/settings/stationsettings.h"
#include "fiscalsite.h"
#include "modalscript.h"
#include "simcontrol.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using platform::com::InvokeKind;
using platform::com::Variant;

namespace {


// Gives the drivers a till to ask: a view with fixed figures, a department lookup and the names of
// payment forms. These are global hooks, and the view is a pointer to the member till, so the
// destructor takes them all back before till is gone.
struct ControlSite : FiscalSite {
    explicit ControlSite(const QString& model) : FiscalSite(model) {
        till.total = "12,00";
        till.changeCaption = "8,00";
        till.form = 2;
        setCashDeskFiscalView(&till);
        // The second figure is the VAT rate: department 1 has 22 and department 2 has 10. Other
        // codes give no department, which the file channel test uses to get a VAT amount of 0,00.
        setFiscalDepartmentLookup([](qint16 code) -> std::optional<FiscalDepartment> {
            if (code == 1) return FiscalDepartment{1, 22};
            if (code == 2) return FiscalDepartment{2, 10};
            return std::nullopt;
        });
        setFiscalPaymentFormName([](qint16 n) { return n == 2 ? QStringLiteral("Bancomat") : QStringLiteral(" "); });
        // Replies are posted to the event loop, so they can only arrive if each simulated pause
        // processes events. Without this hook a wait would run through all its pauses and fail.
        clock().onWait = [](int) { QCoreApplication::processEvents(); };
    }
    ~ControlSite() {
        setCashDeskFiscalView(nullptr);
        setFiscalDepartmentLookup({});
        setFiscalPaymentFormName({});
    }
    FakeTillView till;
};

// The POS objects control of a device that answers each frame with a reply posted to the event
// loop, or with the event chosen for a frame.
struct PosDevice {
    // The constructor hooks the simulated control: every SendFrame is stored in frames and
    // answered later. Calls with another id are recorded by the control but get no answer.
    InstalledControl control{DeviceControlName::PosCOlivetti};
    QMap<QString, platform::com::DISPID> answerOf;  // by the frame's first field; default FrameMessage
    QStringList frames;
    PosDevice() {
        control->onCall = [this](const SimControl::Call& c) {
            if (c.id != posc::SendFrame) return;
            const QString frame = c.args[0].toString();
            frames << frame;
            // A frame starts with its first field, whose leading character is the field length
            // plus 32. For "$1020!1" the '$' is 36, so 36 - 32 = 4 characters follow, and the key
            // is "1020".
            const QString first = frame.mid(1, frame.at(0).unicode() - 32);
            const platform::com::DISPID event = answerOf.value(first, posc::FrameMessage);
            SimControl* sim = control.sim.get();
            // The answer is posted instead of fired at once, so it comes after SendFrame has
            // returned and during the driver's wait. A reply that is already there when a wait
            // begins does not end it.
            QTimer::singleShot(0, qApp, [sim, event] {
                // FrameMessage carries a number and a text; the rejection, error and timeout
                // events are fired without arguments.
                if (event == posc::FrameMessage) sim->fire(event, {Variant(qint32(0)), Variant("OK")});
                else sim->fire(event);
            });
        };
    }
};

// Builds the expected frame with the driver's own field encoder. FieldsOfAControlFrame checks that
// encoder against literal text, so the two do not just confirm each other.
QString frameOf(const QStringList& fields) {
    QString out;
    for (const QString& f : fields) out += CampoPosC(f);
    return out;
}

}  // namespace

// --- the host window and the reply wait ---

TEST(DeviceHost, TheReplyWaitEndsOnAPostedReplyNotAStaleOne) {
    ControlSite site("OLIVETTI");
    InstalledControl pos(DeviceControlName::PosCOlivetti);
    FrmRegCassa& host = deviceHost();
    // Asking for the host creates the window that owns the controls, but it must stay hidden, here
    // and after all the events below.
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(host.caption(), "Form Registratori cassa");

    // A reply that came between two commands does not end the next wait.
    pos->fire(posc::FrameMessage, {Variant(qint32(1)), Variant("VECCHIA")});
    EXPECT_TRUE(deviceReply().RispostaRicevuta);
    int waits = 0;
    site.clock().onWait = [&](int) { ++waits; };
    // The wait forgets the earlier reply first. With nothing new arriving it gives up after 150
    // pauses and leaves the reply text empty, so "VECCHIA" cannot be taken for an answer to a
    // later command.
    EXPECT_FALSE(RxDevice());
    EXPECT_EQ(waits, 150);
    EXPECT_TRUE(deviceReply().TestoRisposta.isEmpty());

    // A reply posted during the wait ends it at once.
    waits = 0;
    site.clock().onWait = [&](int) {
        if (++waits == 4) pos->fire(posc::FrameMessage, {Variant(qint32(7)), Variant("RISPOSTA")});
    };
    EXPECT_TRUE(RxDevice());
    EXPECT_EQ(waits, 4);
    EXPECT_EQ(deviceReply().TestoRisposta, "RISPOSTA");

    // The three other events leave a trace on the hidden window and end the wait as a problem.
    struct Case {
        // Each event is fired in the second pause. RxDevice must stop there and return false: the
        // wait is over, but with a problem, whose text goes both to deviceReply() and to the
        // window.
        platform::com::DISPID event;
        const char* line;
    } cases[] = {{posc::CmdRejected, "ECR Comando rifiutato"}, {posc::CmdError, "ECR ERRORE!"}, {posc::Timeout, "ECR Timeout"}};
    for (const Case& c : cases) {
        waits = 0;
        site.clock().onWait = [&](int) {
            if (++waits == 2) pos->fire(c.event);
        };
        EXPECT_FALSE(RxDevice()) << c.line;
        EXPECT_EQ(waits, 2);
        EXPECT_EQ(deviceReply().problem, c.line);
        EXPECT_EQ(host.surface().last(), c.line);
    }
    EXPECT_FALSE(host.isVisible());
}

TEST(DeviceHost, AControlThatCannotBeCreatedIsTriedAgainAtItsNextUse) {
    ControlSite site("DITRON");
    // Nothing registered under the ECR control's ProgID: the window still loads.
    FrmRegCassa& host = deviceHost();
    EXPECT_TRUE(host.isLoaded());
    // The control becomes available only after the window has loaded without it. The call below
    // has to create it then, and the recorded id 12 proves that it reached the new control.
    InstalledControl ecr(DeviceControlName::CoEcrCom1);
    std::vector<Variant> args{Variant("PORT=1")};
    invokeDevice(DeviceControlName::CoEcrCom1, 12, InvokeKind::Method, args);
    EXPECT_EQ(ecr->ids(), (QList<platform::com::DISPID>{12}));
}

// --- Olivetti ---

TEST(OlivettiDriver, FieldsOfAControlFrame) {
    // An empty field still takes one character: length 0 plus 32 is a blank.
    EXPECT_EQ(CampoPosC(""), " ");
    EXPECT_EQ(frameOf({"1020", "1"}), "$1020!1");
    // The length must fit in one character up to 255, so 255 - 32 = 223 is the longest field. One
    // more character would need 256, and the encoder throws instead of sending a wrong length.
    const QString longest(223, 'x');
    EXPECT_EQ(CampoPosC(longest), QChar(255) + longest);
    EXPECT_THROW(CampoPosC(longest + "x"), AppError);
}

TEST(OlivettiDriver, ControlChannelFramesInOrder) {
    ControlSite site("OLIVETTI");
    fiscalSettings().Percorso = "   ";  // blanks only: the control channel
    PosDevice device;
    fiscalSettings().PortaCOM = "4";
    fiscalSettings().VelocitaCOM = "19200";
    ASSERT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Ok);
    QList<std::pair<platform::com::DISPID, QString>> props;
    // At this point the only calls are those of INIT, so the list shows the property values and
    // also their order: port, line settings, then 104 before 103.
    for (const auto& c : device.control->calls) props.append({c.id, c.args[0].toString()});
    EXPECT_EQ(props, (QList<std::pair<platform::com::DISPID, QString>>{
                         {101, "4"}, {102, "19200,n,8,1"}, {104, "False"}, {103, "True"}}));

    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The description is cut to 32 characters, ending in "CARA". The empty department gives the
    // same leading fields as department "1" does in the next test.
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "UNA DESCRIZIONE DI QUARANTA CARATTERI!!", "2,50", "3", "");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "1");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "");  // nothing
    // The frame joins two sources: 20,00 is the amount passed here, while 8,00 is the change
    // caption of the till view.
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "20,00");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    ComandoSuRegistratoreCassa("ClearDisplay");
    // The three non-fiscal commands add no frame on this channel: the expected list ends with the
    // four display frames of ClearDisplay.
    for (const char* nf : {"Apri_NF", "Stampa_NF", "Chiudi_NF"}) ComandoSuRegistratoreCassa(nf, "x");
    EXPECT_EQ(device.frames,
              (QStringList{frameOf({"1020", "1"}),
                           frameOf({"1021", "1", "1", "1", "", "", "UNA DESCRIZIONE DI QUARANTA CARA", "2,50", "3"}),
                           frameOf({"1028"}), frameOf({"1327", "1,00"}),
                           frameOf({"112", "Pagato: 20,00  Resto: 8,00", "8", "1", "1"}), frameOf({"1030", "1", "1"}),
                           frameOf({"1029"}), frameOf({"212", "1", "EURO           0"}),
                           frameOf({"212", "2", "EURO STATO REGISTRAZIONE "}), frameOf({"312", "1", "EURO           0"}),
                           frameOf({"312", "2", "EURO STATO REGISTRAZIONE "})}));
    // Each frame ended its wait on the reply, not after 150 pauses.
    EXPECT_LT(site.clock().waitedMs(), 150);
}

// The unit price and the discount go as the station shows them, thousands marks included.
TEST(OlivettiDriver, ControlChannelAmountsInTheShownForm) {
    const struct {
        const char* shown;
        const char* sent;
    } cases[] = {{"0,01", "0,01"}, {"9,99", "9,99"}, {"1.234,50", "1.234,50"}, {"12.345,00", "12.345,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // A new site and device for each amount, so frames holds only the three frames of this
        // case: one for the sale and two for the discount.
        ControlSite site("OLIVETTI");
        fiscalSettings().Percorso = "";
        PosDevice device;
        ComandoSuRegistratoreCassa("Stampa_Fiscale", "X", c.shown, "1", "1");
        ComandoSuRegistratoreCassa("Sconto_Fiscale", "", c.shown);
        EXPECT_EQ(device.frames, (QStringList{frameOf({"1021", "1", "1", "1", "", "", "X", c.sent, "1"}),
                                              frameOf({"1028"}), frameOf({"1327", c.sent})}));
    }
}

TEST(OlivettiDriver, UsbLinkAndReportedProblemsAreFailures) {
    ControlSite site("OLIVETTI");
    fiscalSettings().Percorso = "";
    // With USB, properties 101 and 102 get the fixed values "10" and "001C" in place of the port
    // number and the speed.
    fiscalSettings().Seriale_USB = "USB";
    PosDevice device;
    ComandoSuRegistratoreCassa("INIT");
    EXPECT_EQ(device.control->texts(101).value(0), "10");
    EXPECT_EQ(device.control->texts(102).value(0), "001C");

    struct Case {
        const char* frame;
        platform::com::DISPID event;
        const char* command;
    } cases[] = {{"1029", posc::CmdRejected, "Apri_Cassetto"},
                 {"1030", posc::CmdError, "Chiudi_Fiscale"},
                 {"1020", posc::Timeout, "Apri_Fiscale"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The chosen event answers only the frame that starts with this number; the others keep
        // their normal reply. The error number is cleared next, so a value other than zero must
        // come from this command.
        device.answerOf = {{c.frame, c.event}};
        NumeroErrore = 0;
        EXPECT_EQ(ComandoSuRegistratoreCassa(c.command), FiscalResult::Failed);
        EXPECT_NE(NumeroErrore, 0);
    }
    EXPECT_TRUE(site.errorLog().contains("ECR Comando rifiutato"));

    // The closure stops at its first failing frame and tells the user.
    device.answerOf = {{"1080", posc::CmdRejected}};
    device.frames.clear();
    ModalScript script;
    // The closure reports its failure in a message box, which the script has to answer or the
    // command would not get past it.
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura"), FiscalResult::Failed);
    EXPECT_EQ(device.frames, QStringList{frameOf({"1080", "4"})});
    EXPECT_TRUE(site.errorLog().contains("PROBLEMI PROTOCOLLOOLIVETTI"));

    // Clearing the display logs its own failure and sends nothing after the failing frame.
    device.answerOf = {{"212", posc::CmdRejected}};
    device.frames.clear();
    // Confirms that the log does not hold the word yet, so finding it after the command means that
    // this very failure was logged.
    EXPECT_FALSE(site.errorLog().contains("ClearAutomatico"));
    EXPECT_EQ(ComandoSuRegistratoreCassa("ClearDisplay"), FiscalResult::Failed);
    EXPECT_EQ(device.frames, QStringList{frameOf({"212", "1", "EURO           0"})});
    EXPECT_TRUE(site.errorLog().contains("ClearAutomatico")) << site.errorLog().toStdString();
}

// The site's folder setting is left alone here, so documents go out as XML files. All kinds of
// document share one running number: Drawer1, Scontrino2, SDisplay3, Scontrino4, StampaFiscale5.
TEST(OlivettiDriver, FileChannelDocumentsAndNumbering) {
    ControlSite site("OLIVETTI");
    site.till.tenderedCaption = "20,00";
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The characters &, < and > are escaped in the XML. Department 2 has a rate of 10, so the VAT
    // is 2,50 x 3 = 7,50 and a tenth of it, 0,75. The quantity appears as "x 3"; the next sale,
    // with quantity 1, has no such line.
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "PANE & <BURRO>", "2,50", "3", "2");
    ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA", "1,00", "1", "9");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "0,5");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "20,00");
    // The receipt's payment line reads 20,00 with the name of the till's form 2, "Bancomat". The
    // 13,00 given as second parameter appears only in the change display that follows.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Totale_Fiscale", "7,00", "13,00"), FiscalResult::Ok);

    EXPECT_EQ(site.deviceBytes("Drawer1.xml"),
              crlf({"<ECR>", "<CMD>", "<OPENDRAWER>", "<DRAWER>1</DRAWER>", "</OPENDRAWER>", "</CMD>", "</ECR>"}));
    EXPECT_EQ(site.deviceBytes("Scontrino2.xml"),
              crlf({"<ECR>", "<CMD>", "<FISCALOPEN/>", "</CMD>",
                    "<CMD>", "<SALE>", "<AMOUNT>2,50</AMOUNT>", "<DESCRIPTION>PANE &amp; &lt;BURRO&gt;</DESCRIPTION>",
                    "<VATVALUE>0,75</VATVALUE>", "<LINEOPT>x 3</LINEOPT>", "</SALE>", "</CMD>",
                    "<CMD>", "<SALE>", "<AMOUNT>1,00</AMOUNT>", "<DESCRIPTION>ACQUA</DESCRIPTION>",
                    "<VATVALUE>0,00</VATVALUE>", "</SALE>", "</CMD>",
                    "<CMD>", "<SUBTOTAL/>", "</CMD>", "<CMD>", "<DISCOUNT>", "<AMOUNT>0,50</AMOUNT>",
                    "<DESCRIPTION>:</DESCRIPTION>", "</DISCOUNT>", "</CMD>",
                    "<CMD>", "<PAYMENT>", "<AMOUNT>20,00</AMOUNT>", "<DESCRIPTION>Bancomat</DESCRIPTION>", "</PAYMENT>",
                    "</CMD>", "<CMD>", "<FISCALCLOSE/>", "</CMD>", "</ECR>"}));
    // The dispatcher's change display follows the close as a document of its own.
    EXPECT_EQ(site.deviceBytes("SDisplay3.xml"),
              crlf({"<ECR>", "<CMD>", "<SHOWCLIENT>", "<ROW>1</ROW>", "<MESSAGE>RESTO: 13,00</MESSAGE>",
                    "<STATION>1</STATION>", "</SHOWCLIENT>", "</CMD>", "<CMD>", "<SHOWOPERATOR>", "<ROW>1</ROW>",
                    "<MESSAGE>RESTO: 13,00</MESSAGE>", "<STATION>1</STATION>", "</SHOWOPERATOR>", "</CMD>", "</ECR>"}));
    EXPECT_TRUE(site.workingBytes("Scontrino.xml").startsWith("<ECR>"));  // the working file stays

    // The current file went back to the working file: a second close hands nothing over again.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Failed);
    // The refused close does not use up a number either: the non-fiscal document further down
    // becomes Scontrino4.
    EXPECT_FALSE(site.exists(site.device("Scontrino4.xml")));
    EXPECT_EQ(site.deviceBytes("Scontrino2.xml").count("</ECR>"), 1);

    // A non-fiscal close hands an empty file over; the closure writes its report.
    ComandoSuRegistratoreCassa("Apri_NF");
    ComandoSuRegistratoreCassa("Stampa_NF", "riga");
    ComandoSuRegistratoreCassa("Chiudi_NF");
    EXPECT_TRUE(site.exists(site.device("Scontrino4.xml")));
    EXPECT_TRUE(site.deviceBytes("Scontrino4.xml").isEmpty());
    ComandoSuRegistratoreCassa("Chiusura1");
    EXPECT_EQ(site.deviceBytes("StampaFiscale5.xml"), crlf({"<ECR>", "<CMD>", "<FISCALREPORT/>", "</CMD>", "</ECR>"}));
}

TEST(OlivettiDriver, NumbersAfterARestartSkipFilesStillWaiting) {
    ControlSite site("OLIVETTI");
    // The two files stand for documents the device has not fetched yet. They must not be
    // overwritten, so the first free number is 3.
    site.writeFile("Device/Drawer1.xml", "old");
    site.writeFile("Device/Drawer2.xml", "old");
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    EXPECT_EQ(site.deviceBytes("Drawer1.xml"), "old");
    EXPECT_TRUE(site.deviceBytes("Drawer3.xml").contains("<OPENDRAWER>"));
    // Clears the driver's state, so numbering has to find its place from the folder again. Files 1
    // to 3 are there by now, and the next document gets 4.
    funzioniOlivetti().resetState();  // the program starts again
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    EXPECT_TRUE(site.deviceBytes("Drawer4.xml").contains("<OPENDRAWER>"));
}

// --- Ditron ---

namespace {
// A DITRON station that can pick its channel through StFisc.ini and play the device program that
// collects the command file.
struct DitronSite : ControlSite {
    DitronSite() : ControlSite("DITRON") {}
    void useOcx(const QString& value) { setIni("StFisc.ini", "DriverStampa", "usaOCX", value); }
    // The device program takes Scontrino.txt as soon as the driver waits.
    QList<QByteArray> taken;
    // Replaces the hook set by ControlSite, so posted events are no longer processed in the
    // pauses. The bytes are kept before the file is removed, which leaves the folder free for the
    // next hand-over.
    void takeCommands() {
        clock().onWait = [this](int) {
            if (QFile::exists(device("Scontrino.txt"))) {
                taken << deviceBytes("Scontrino.txt");
                QFile::remove(device("Scontrino.txt"));
            }
        };
    }
};
}  // namespace

TEST(DitronDriver, TheChannelOfEveryUsaOcxValue) {
    struct Case {
        const char* value;  // nullptr: no key
        // A missing key means the control, as does "Vero" in any letter case. The other values
        // tried, including an empty one, mean the file.
        bool control;
    } cases[] = {{nullptr, true}, {"Vero", true}, {"vERO", true}, {"Falso", false}, {"0", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        DitronSite site;
        InstalledControl ecr(DeviceControlName::CoEcrCom1);
        site.takeCommands();
        if (c.value) site.useOcx(c.value);
        EXPECT_EQ(ComandoSuRegistratoreCassa("INIT"), FiscalResult::Ok);
        // The control is called with 12 to connect, 17 once for each command text and 13 at the
        // end. The file channel puts the same two commands into a single file and leaves the
        // control alone.
        if (c.control) {
            EXPECT_EQ(ecr->ids(), (QList<platform::com::DISPID>{12, 17, 17, 13}));
            EXPECT_EQ(ecr->texts(17), (QStringList{"CLEAR", "CHIAVE REG"}));
            EXPECT_TRUE(site.taken.isEmpty());
        } else {
            EXPECT_TRUE(ecr->calls.isEmpty());
            EXPECT_EQ(site.taken, QList<QByteArray>{crlf({"CLEAR", "CHIAVE REG"})});
        }
    }
}

TEST(DitronDriver, AReceiptOnBothChannels) {
    for (const bool control : {true, false}) {
        SCOPED_TRACE(control ? "control" : "file");
        DitronSite site;
        InstalledControl ecr(DeviceControlName::CoEcrCom1);
        site.takeCommands();
        site.useOcx(control ? "Vero" : "Falso");
        fiscalSettings().PortaCOM = "2";
        ComandoSuRegistratoreCassa("INIT");
        // INIT's own traffic is dropped on both channels, so the checks below see the receipt
        // alone.
        ecr->calls.clear();
        site.taken.clear();
        ComandoSuRegistratoreCassa("Apri_Fiscale");
        ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA", "3,5", "2", "2");
        // Hard input in one line: the price 1234,5 goes out as 1234.50, the quantity "abc" and the
        // department "-2" both become 1. The description is cut to 32 characters first, ending in
        // "CASA D", and its apostrophes are doubled afterwards, so they do not count towards the
        // limit.
        ComandoSuRegistratoreCassa("Stampa_Fiscale", "L'ACQUA DELL'ORTO E DELLA CASA DI MIO NONNO", "1234,5", "abc", "-2");
        ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "2,50");
        // An empty discount leaves no trace: the expected lists hold only the discounts of 2.50
        // and 3.00.
        ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "");
        // The till's own discount: the figure alone, in the amount form the till shows.
        FiscalCommand tillDiscount{"Sconto_Fiscale", {}, {}, {}, {}, {}};
        tillDiscount.amount = platform::Currency(3);
        sendFiscalCommand(tillDiscount);
        // The change adds no command of its own on either channel; the closing line follows the
        // last discount directly.
        ComandoSuRegistratoreCassa("Resto_Fiscale", "", "10");
        EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
        const QStringList lines{"VEND REP=2, PREZZO=3.50, QTY=2, DES='ACQUA'",
                                "VEND REP=1, PREZZO=1234.50, QTY=1, DES='L''ACQUA DELL''ORTO E DELLA CASA D'"};
        // The channels differ in form. The control gets the sale lines in lower case and no SUBST;
        // the file keeps them in upper case and has SUBST before each discount. The whole receipt
        // is one connection with five texts, or one file.
        if (control) {
            EXPECT_EQ(ecr->ids(), (QList<platform::com::DISPID>{12, 17, 17, 17, 17, 17, 13}));
            EXPECT_EQ(ecr->texts(12), QStringList{"PORT=2"});
            EXPECT_EQ(ecr->texts(17), (QStringList{lines[0].toLower(), lines[1].toLower(), "Sconto val=2.50,subtot",
                                                   "Sconto val=3.00,subtot", "chius t=1"}));
        } else {
            EXPECT_TRUE(ecr->calls.isEmpty());
            EXPECT_EQ(site.taken, QList<QByteArray>{crlf(lines + QStringList{"SUBST", "Sconto val=2.50,subtot", "SUBST", "Sconto val=3.00,subtot", "chius t=1"})});
        }
    }
}

TEST(DitronDriver, NonFiscalLinesDoubleTheirApostrophes) {
    for (const bool control : {true, false}) {
        SCOPED_TRACE(control ? "control" : "file");
        DitronSite site;
        InstalledControl ecr(DeviceControlName::CoEcrCom1);
        site.takeCommands();
        site.useOcx(control ? "Vero" : "Falso");
        ComandoSuRegistratoreCassa("INIT");
        ecr->calls.clear();
        site.taken.clear();
        ComandoSuRegistratoreCassa("Apri_NF");
        // The text goes inside apostrophes, so each one in it is doubled and the words after it
        // stay part of the printed line instead of ending it. The last apostrophe, doubled and
        // followed by the closing one, gives three in a row. The third parameter does not appear.
        ComandoSuRegistratoreCassa("Stampa_NF", "CAMBIO TURNO DELL'OPERATORE', azzgio tipo=1 '", "x");
        ComandoSuRegistratoreCassa("Chiudi_NF");
        const QStringList commands{"nofis apri", "nofis riga='CAMBIO TURNO DELL''OPERATORE'', azzgio tipo=1 '''",
                                   "nofis opz=17", "nofis chiudi"};
        if (control) {
            // Unlike a receipt, a non-fiscal document is not followed by call 13; the list ends
            // with the fourth text.
            EXPECT_EQ(ecr->ids(), (QList<platform::com::DISPID>{12, 17, 17, 17, 17}));
            EXPECT_EQ(ecr->texts(17), commands);
        } else {
            EXPECT_EQ(site.taken, QList<QByteArray>{crlf(commands)});
        }
    }
}

TEST(DitronDriver, DisplayDrawerAndClosure) {
    // Both lines are 16 characters wide: the first is filled with blanks on the right, the second
    // is aligned to the right, with the decimal comma sent as a point. The operator and the
    // customer get the same pair.
    EXPECT_EQ(ditronDisplayCommand("TOTALE", "12,50"),
              "vis ope1='TOTALE          ', ope2='           12.50', cli1='TOTALE          ', cli2='           12.50'");
    // A first text of 30 characters is cut to 16. A second text of 15 fills columns 2 to 16 and
    // gets a "T" in column 1; the shorter ones here have blanks in front.
    const QString a30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", b15 = "abcdefghijklmno";
    EXPECT_EQ(ditronDisplayCommand(a30, b15), "vis ope1='" + a30.left(16) + "', ope2='T" + b15 + "', cli1='" +
                                                  a30.left(16) + "', cli2='T" + b15 + "'");
    EXPECT_EQ(ditronDisplayCommand("Euro           0", "REGISTRAZIONE "),
              "vis ope1='Euro           0', ope2='  REGISTRAZIONE ', cli1='Euro           0', cli2='  REGISTRAZIONE '");

    DitronSite site;
    InstalledControl ecr(DeviceControlName::CoEcrCom1);
    site.takeCommands();
    site.useOcx("Falso");
    ComandoSuRegistratoreCassa("INIT");
    ecr->calls.clear();
    site.taken.clear();
    // The file channel still connects the control for the display.
    ComandoSuRegistratoreCassa("ClearDisplay");
    EXPECT_EQ(ecr->ids(), (QList<platform::com::DISPID>{12}));
    ComandoSuRegistratoreCassa("Apri_Cassetto");
    // The numbers cross over: Chiusura1 sends tipo=2 and Chiusura sends tipo=1. Each of the four
    // commands is handed over as a file of its own.
    ComandoSuRegistratoreCassa("Chiusura1");
    ComandoSuRegistratoreCassa("Chiusura");
    EXPECT_EQ(site.taken, (QList<QByteArray>{crlf({ditronDisplayCommand("Euro           0", "REGISTRAZIONE ")}),
                                             crlf({"TSAPCA"}), crlf({"azzgio tipo=2"}), crlf({"azzgio tipo=1"})}));

    // A display with no control: the connect step is logged and the file goes all the same.
    setDeviceControlFactory(DeviceControlName::CoEcrCom1, {});
    deviceHost().Unload();
    UiFixture::flushDeletes();
    site.taken.clear();
    // The result is Failed because of the connect step, even though the display file did go out,
    // as the count of 1 shows.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Display", "A", "B"), FiscalResult::Failed);
    EXPECT_EQ(site.taken.size(), 1);
}

// The hand-over logs the step it failed at; a copy that cannot be made ends it without a message.
TEST(DitronDriver, AFailedHandOverLogsItsStep) {
    DitronSite site;
    site.takeCommands();
    site.useOcx("Falso");
    ComandoSuRegistratoreCassa("INIT");
    // The folder does not exist, so the copy of the command file into it cannot succeed.
    fiscalSettings().Percorso = site.path("NoSuchFolder");
    // Remembers the length of the log, so the last line looked at below is known to be a new one.
    const qsizetype logged = site.logLines().size();
    {
        ModalScript script;  // the strict driver fails on any message
        EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    }
    ASSERT_GT(site.logLines().size(), logged);
    EXPECT_TRUE(site.logLines().last().contains("InviaStampaDitron err.trace:3")) << site.logLines().last().toStdString();
}

TEST(DitronDriver, AFailedControlCallIsAFailure) {
    DitronSite site;
    InstalledControl ecr(DeviceControlName::CoEcrCom1);
    ComandoSuRegistratoreCassa("INIT");
    // From here on each call 17, the one that carries a command text, fails. INIT ran before and
    // is not affected.
    ecr->failing.insert(17);
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    EXPECT_NE(NumeroErrore, 0);
    // The first four ids belong to INIT. Of the drawer command, 12, 17 and 13 must all be there:
    // the connection is closed even when the command in between fails.
    EXPECT_EQ(ecr->ids().mid(4), (QList<platform::com::DISPID>{12, 17, 13}));  // the steps go on
}
