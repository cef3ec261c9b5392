/*
 * Checks the drivers that reach the register through command files, for the RCH, Daisy, Wincor
 * Nixdorf, Micrelec and ItalRetail models. Tests name a model in FamilySite, send dispatcher
 * commands and compare the exact bytes found in the working or device folder. The device program
 * is played by the clock's onWait callback, which runs while a driver waits and takes the command
 * file or leaves an answer; without it a wait runs out in simulated time. Programs a driver would
 * start are recorded by FakeLauncher. A receipt has to be opened before its lines and closed once,
 * and settings and NumeroErrore are shared state that tests set before relying on them.
 */
#include "fiscal/dispatcher.h"
#include "fiscal/filefamilies.h"
#include "core/settings/interfacesettings.h"
#include "fiscalsite.h"
#include "modalscript.h"

#include <gtest/gtest.h>

namespace {


// Adds to the station a pretend device and a short notation for sale lines. The callbacks it
// installs use the site, so they must not outlive it.
struct FamilySite : FamilyStation {
    explicit FamilySite(const QString& model) : FamilyStation(model) {}
    // A device program that takes each command file as soon as the driver waits.
    void takeCommands(const QString& file, const QString& answer = QString()) {
        // Replaces the callback set before, so a site has one device behaviour at a time. File and
        // answer are captured by value because the callback runs long after this function has
        // returned.
        clock().onWait = [this, file, answer](int) {
            // A wait with no command file passes without effect, so no answer can appear for a
            // command that was never handed over.
            if (QFile::exists(file)) {
                QFile::remove(file);
                if (!answer.isEmpty()) writeFile("Device/" + answer, "OK");
            }
        };
    }
    // A line reads "description|price|quantity|department" and must hold three separators, since
    // the four parts are indexed without a check. Splitting keeps empty parts: "|1,20|1|1" is a
    // sale without description and "Acqua|1,00|1|" one without department. Results are dropped, so
    // a test that cares about a failing line must call the command itself.
    void sell(const QStringList& lines) {
        for (const QString& l : lines) {
            const QStringList f = l.split('|');
            ComandoSuRegistratoreCassa("Stampa_Fiscale", f[0], f[1], f[2], f[3]);
        }
    }
};

// --- RCH ---

TEST(RchDriver, ReceiptFileAndAnswer) {
    FamilySite site("RCH");
    // The device program takes Scontrino.inp and answers with Scontrino.out.
    QByteArray handed;
    site.clock().onWait = [&](int) {
        // Answers once per command: as long as the answer file stands, later waits leave it alone.
        if (site.exists(site.device("Scontrino.inp")) && !site.exists(site.device("Scontrino.out"))) {
            // The bytes have to be saved during the wait, because both files are gone when the
            // command returns.
            handed = site.deviceBytes("Scontrino.inp");
            site.writeFile("Device/Scontrino.out", "OK");
        }
    };
    site.till.tenderedCaption = "50,00";
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The amount written is price times quantity in hundredths: 3,50 x 2 gives 700 and 1,99 x 3
    // gives 597. Names are cut to 22 characters, and a closing bracket inside one becomes a space
    // because that character ends the name field. Departments 0 and "abc" become 1.
    site.sell({"ACQUA|3,50|2|2", "UN NOME PIU LUNGO DI VENTIDUE|1,99|3|0", "PANE (INTEGRALE)|1,00|1|abc"});
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "2,5");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "50,00");
    // The 50,00 tendered ends up in the file as a single 5000, while the two amounts passed here
    // appear nowhere in it.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Totale_Fiscale", "10,00", "40,00"), FiscalResult::Ok);
    EXPECT_EQ(handed, crlf({"1", "9600,N,8,1", "n", "=K", "=R2/$700/(ACQUA)", "=R1/$597/(UN NOME PIU LUNGO DI V)",
                            "=R1/$100/(PANE (INTEGRALE )", "=S", "=V-/$250", "=T1/$5000"}));
    EXPECT_FALSE(site.exists(site.device("Scontrino.inp")));
    EXPECT_FALSE(site.exists(site.device("Scontrino.out")));
}

TEST(RchDriver, NoAnswerWithdrawsTheCommand) {
    // No device callback is installed, so the wait for an answer runs to its end.
    FamilySite site("RCH");
    FakeLauncher launcher;
    // With a program configured the driver also starts it; the launcher double records the
    // request, so the test can check it without running anything.
    fiscalSettings().Interfaccia = "sh -c true";
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // "Registratore non risponde" (one button)
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Registratore non risponde");
    EXPECT_NE(NumeroErrore, 0);
    EXPECT_FALSE(site.exists(site.device("Scontrino.inp")));  // it will not print later
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].style, WindowStyle::MaximizedFocus);
    // Only the device's copy is withdrawn; the working copy stays and still shows what was sent.
    EXPECT_EQ(site.workingBytes("Cassetto.txt"), crlf({"1", "9600,N,8,1", "n", "=C86"}));
}

// An answer file left from an earlier command (one that answered after its wait had given up)
// is no answer to this one: the receipt is not taken for printed, nor withdrawn unread.
TEST(RchDriver, AnAnswerLeftFromAnEarlierCommandIsNotThisOnesAnswer) {
    FamilySite site("RCH");
    // The answer is there before the command is. A driver that merely looked for the file would
    // report this receipt as printed.
    site.writeFile("Device/Scontrino.out", "OK");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // "Registratore non risponde"
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    site.sell({"ACQUA|1,00|1|1"});
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Failed);
    EXPECT_EQ(script.pending(), 0);

    // The device program answers this time: the hand-over ends well and leaves the folder empty.
    QByteArray handed;
    site.clock().onWait = [&](int) {
        if (site.exists(site.device("Scontrino.inp")) && !site.exists(site.device("Scontrino.out"))) {
            handed = site.deviceBytes("Scontrino.inp");
            site.writeFile("Device/Scontrino.out", "OK");
        }
    };
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    // Only the drawer command is handed over: the lines of the receipt that failed before are not
    // carried into it.
    EXPECT_EQ(handed, crlf({"1", "9600,N,8,1", "n", "=C86"}));
    EXPECT_FALSE(site.exists(site.device("Scontrino.out")));
}

// A closure the device program never answers: "Registratore non risponde" is all the user is told,
// and the closure is a failure.
TEST(RchDriver, AnUnansweredClosureSaysOnlyThatTheRegisterDoesNotAnswer) {
    FamilySite site("RCH");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Failed);
    EXPECT_EQ(script.pending(), 0);
    // A failed closure has a warning of its own in other drivers; here it must not follow the
    // message about the missing answer, so exactly one is allowed.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Registratore non risponde");
}

TEST(RchDriver, AnAnswerFourSecondsLateIsInTime) {
    FamilySite site("RCH");
    const qint64 start = site.clock().waitedMs();
    site.clock().onWait = [&](int) {
        // Time is counted from the start value because the clock may already have advanced. The
        // answer comes once 4000 simulated milliseconds have passed, and it is an empty file: its
        // presence counts, not its content.
        if (site.clock().waitedMs() - start >= 4000 && !site.exists(site.device("Scontrino.out")))
            site.writeFile("Device/Scontrino.out", "");
    };
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    EXPECT_EQ(site.workingBytes("Scontrino.txt"), crlf({"1", "9600,N,8,1", "n", "=C3", "=C10"}));
    // The callback never touches the command file, so its absence shows that the driver removes it
    // itself after an answer.
    EXPECT_FALSE(site.exists(site.device("Scontrino.inp")));
}

// --- the receipt session, all families ---

TEST(FileFamilies, ACloseWithNoOpenReceiptIsRefused) {
    for (const char* model : {"RCH", "DAISY", "WINCOR-NIXDORF", "MICRELEC", "ITAL_RETAIL"}) {
        FamilySite site(model);
        // Created anew for each model, so the launch count checked at the end belongs to that
        // model alone.
        FakeLauncher launcher;
        fiscalSettings().Interfaccia = "sh";
        // One callback plays the device for the five models: it takes whichever command file is
        // there and always leaves an answer, which only some of the drivers look at.
        site.clock().onWait = [&](int) {
            for (const char* f : {"Scontrino.inp", "scontrino.tx"}) QFile::remove(site.device(f));
            QFile::remove(site.working("DEFEXEC.TXT"));
            site.writeFile("Device/Scontrino.out", "");
        };
        ComandoSuRegistratoreCassa("Apri_Fiscale");
        site.sell({"ACQUA|1,00|1|1"});
        EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok) << model;
        const QString log = site.errorLog();
        // Cleared after the successful close, so the code checked below comes from the two refused
        // commands.
        NumeroErrore = 0;
        // A second close and a line after the close: nothing is handed over again.
        EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Failed) << model;
        EXPECT_EQ(ComandoSuRegistratoreCassa("Stampa_Fiscale", "X", "1,00", "1", "1"), FiscalResult::Failed) << model;
        EXPECT_EQ(NumeroErrore, fiscalerr::NoReceiptOpen) << model;
        EXPECT_GT(site.errorLog().size(), log.size()) << model;
        // One start in total means that the refused second close did not run the interface program
        // again.
        if (QString(model) == "ITAL_RETAIL") EXPECT_EQ(launcher.started.size(), 1);
    }
}

// --- Daisy ---

TEST(DaisyDriver, ReceiptThroughTheTrigger) {
    // No device is simulated: with no earlier trigger in place, the driver writes its own at once
    // and succeeds without waiting for it to be taken.
    FamilySite site("DAISY");
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The semicolon separates fields, so the one in the name becomes a space, and the name is cut
    // to 22 characters.
    site.sell({"ACQUA|10|1|1", "VINO; ROSSO DELLA CASA SUPERIORE|30|1|0"});
    // The discount is written as a percentage of the sales so far: 8 on 10 + 30 = 40 becomes 20.
    // The driver therefore depends on a running total that follows each sale line.
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "8");
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "12,34");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
    EXPECT_EQ(site.workingBytes("DEFEXEC.TXT"),
              crlf({"S,1,______,_,__;ACQUA;10,00;1;1;1;2;0;0;", "S,1,______,_,__;VINO  ROSSO DELLA CASA;30,00;1;1;1;2;0;0;",
                    "C,1,______;_;__;1;20;;;;", "P,1,______;_;__;1234", "T,1,______,_,__;4;;;;;"}));
}

// A discount typed with a point counts as with a comma; a price that is no number adds nothing to
// the running total and is logged; a discount before any sale is logged and writes 0.
TEST(DaisyDriver, DiscountPointsPricesThatAreNoNumberAndAnEmptyTotal) {
    FamilySite site("DAISY");
    site.takeCommands(site.working("DEFEXEC.TXT"));
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // Nothing has been sold yet, so there is no total to take a percentage of.
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "2");
    site.sell({"ACQUA|10|1|1", "PANE|abc|1|1"});
    // 1.5 on a total of 10 gives 15: PANE is in the file with an empty price but adds nothing to
    // the total.
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "1.5");
    // The receipt is still open; its lines gather in this working file before any trigger is
    // written, which is why they can be read here.
    EXPECT_EQ(site.workingBytes("Scontrino.txt"),
              crlf({"C,1,______;_;__;1;0;;;;", "S,1,______,_,__;ACQUA;10,00;1;1;1;2;0;0;", "S,1,______,_,__;PANE;;1;1;1;2;0;0;",
                    "C,1,______;_;__;1;15;;;;"}));
    // Two entries at least: one for the discount without sales and one for the price "abc".
    EXPECT_GE(site.errorLog().count("FUNZIONI_Daisy"), 2) << site.errorLog().toStdString();
}

TEST(DaisyDriver, AnUntakenTriggerIsNotOverwritten) {
    FamilySite site("DAISY");
    site.writeFile("ZonaScontrini/DEFEXEC.TXT", "PREVIOUS\r\n");
    const qint64 start = site.clock().waitedMs();
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    // The wait is exactly 20 simulated seconds, after which the command gives up and leaves the
    // earlier trigger as it was. Overwriting it would lose a command the device has not read.
    EXPECT_EQ(site.clock().waitedMs() - start, 20000);
    EXPECT_EQ(NumeroErrore, fiscalerr::DeviceBusy);
    EXPECT_EQ(site.workingBytes("DEFEXEC.TXT"), "PREVIOUS\r\n");

    // Taken meanwhile: the drawer goes.
    site.takeCommands(site.working("DEFEXEC.TXT"));
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    // The new trigger can still be read because the simulated device acts only during waits, and
    // the driver does not wait after writing it.
    EXPECT_EQ(site.workingBytes("DEFEXEC.TXT"), crlf({"X,1,______;_;__;DRAWER;100;"}));
}

TEST(DaisyDriver, DisplayAndClosure) {
    FamilySite site("DAISY");
    // Lets the closure go through even if the trigger of the display command is still in place
    // when it starts.
    site.takeCommands(site.working("DEFEXEC.TXT"));
    EXPECT_EQ(ComandoSuRegistratoreCassa("ClearDisplay"), FiscalResult::Ok);
    EXPECT_EQ(site.workingBytes("Display.txt"),
              crlf({"P,1,______;_;__;3;Euro               0", "P,1,______;_;__;4;STATO REGISTRAZIONE "}));
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura2"), FiscalResult::Ok);
    EXPECT_EQ(site.workingBytes("Scontrino.txt"), crlf({"P,1,______;_;__;"}));
}

// --- Wincor Nixdorf ---

TEST(WincorDriver, DataAndStartFiles) {
    FamilySite site("WINCOR-NIXDORF");
    // This setting decides how the same "10" is written: as an amount, COST,V1000, when false, or
    // as a percentage, DISC,%1000, when true. Both are in hundredths.
    cashDeskSettings().SCONTO_PERCENTUALE = false;
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // Commas and semicolons structure the record, so in a name each becomes a space, which gives
    // the double spaces after TORTA and FETTA. A fractional quantity keeps its comma as Q0,5. An
    // unreadable price is written as P0, where Daisy leaves the field empty, and departments 0 and
    // "x" become 1.
    site.sell({"CAFFE|1,50|1|1", "TORTA, FETTA; GRANDE|2|0,5|0", "PANE|abc|1|x"});
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "10");
    // This command adds no record to the file, so the receipt ends with the discount and the
    // payment.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Resto_Fiscale", "", "10"), FiscalResult::NotApplicable);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Totale_Fiscale", "4,50", ""), FiscalResult::Ok);
    EXPECT_EQ(site.deviceBytes("SR_DATI.001"),
              crlf({"PLUD,C1,N1,P150,Q1,:CAFFE;", "PLUD,C1,N1,P200,Q0,5,:TORTA  FETTA  GRANDE;", "PLUD,C1,N1,P0,Q1,:PANE;",
                    "SUBT;", "COST,V1000;", "CASH;"}));
    EXPECT_TRUE(site.exists(site.device("SR_START.001")));

    cashDeskSettings().SCONTO_PERCENTUALE = true;
    // The port number, padded to three digits, is the extension of both files: 12 gives
    // SR_DATI.012 and SR_START.012.
    fiscalSettings().PortaCOM = "12";
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "10");
    ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    EXPECT_EQ(site.deviceBytes("SR_DATI.012"), crlf({"SUBT;", "DISC,%1000;", "CASH;"}));
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    // No device takes the files in this test, yet the content is the closure alone: a new command
    // replaces the data file instead of adding to it or waiting.
    EXPECT_EQ(site.deviceBytes("SR_DATI.012"), crlf({"ZKEY;", "FUNC,N1;"}));
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    EXPECT_EQ(site.deviceBytes("SR_DATI.012"), crlf({"OPEN,N1;"}));
    EXPECT_TRUE(site.exists(site.device("SR_START.012")));
}

// --- Micrelec ---

TEST(MicrelecDriver, RecordsAndTheFreePlace) {
    FamilySite site("MICRELEC");
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The slash separates fields, so it becomes a space in the name, which is then cut to 20
    // characters. The price loses its thousands point and gets a decimal point: 1.234,50 is
    // written as 1234.50. The last field follows the department, 1 for department 2 and 4 for
    // department 1, and an empty description leaves its field empty.
    site.sell({"UNA DESCRIZIONE/LUNGA DI TRENTA|1.234,50|2|2", "|1,20|1|1"});
    // Leaves no record behind: the file below holds one discount, the 1,50.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "abc"), FiscalResult::NotApplicable);
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "1,50");
    // Succeeds without a device because scontrino.tx did not exist yet; the driver needs a free
    // place, not an answer.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
    EXPECT_EQ(site.deviceBytes("scontrino.tx"),
              crlf({"3/S/UNA DESCRIZIONE LUNG//2/1234.50/2/1", "3/S///1/1.20/1/4", "U/", "4/1.50/SCONTO./SCONTO./0/0/1/",
                    "5/1/0//1.000000/SALDO/"}));

    // The device has not taken it yet: the drawer waits a bounded time, then fails.
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    EXPECT_EQ(NumeroErrore, fiscalerr::DeviceBusy);
    EXPECT_TRUE(site.errorLog().contains("InviaStampaMicrelec err.trace:"));

    site.takeCommands(site.device("scontrino.tx"));
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    EXPECT_EQ(site.workingBytes("Cassetto.txt"), crlf({"q/3"}));
}

TEST(MicrelecDriver, UnknownDepartmentFailsTheLine) {
    FamilySite site("MICRELEC");
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // Department 9 is refused rather than turned into 1, as other drivers do with departments they
    // cannot use.
    EXPECT_EQ(ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA", "1,00", "1", "9"), FiscalResult::Failed);
    EXPECT_EQ(ComandoSuRegistratoreCassa("Stampa_Fiscale", "ACQUA", "1,00", "1", "99999"), FiscalResult::Failed);
    // Empty content shows that a refused line leaves no partial record in the open receipt.
    EXPECT_EQ(site.workingBytes("scontrino.txt"), QByteArray());
}

TEST(MicrelecDriver, NonFiscalReceiptAndClosureKinds) {
    FamilySite site("MICRELEC");
    // The commands below hand over through the same file, so each needs the one before it to have
    // been taken.
    site.takeCommands(site.device("scontrino.tx"));
    ComandoSuRegistratoreCassa("Apri_NF");
    // The text is cut to 32 characters. The heading record before it in the file comes from the
    // opening, not from this line.
    ComandoSuRegistratoreCassa("Stampa_NF", QString(40, 'x'), "0");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_NF"), FiscalResult::Ok);
    EXPECT_EQ(site.readFile("scontrinoNF.txt"),
              crlf({"7/1/1/SCONTRINO NON FISCALE/", "7/1/1/" + QString(32, 'x') + "/", "w/1/7/"}));
    // The two closures write the same record except for its second field, 7 or 4.
    for (auto [kind, record] : {std::pair{"Chiusura1", "x/7/1/3////"}, {"Chiusura2", "x/4/1/3////"}}) {
        EXPECT_EQ(ComandoSuRegistratoreCassa(kind), FiscalResult::Ok);
        EXPECT_EQ(site.workingBytes("scontrino.txt"), crlf({record}));
    }
    for (const char* c : {"ClearDisplay", "Display"}) EXPECT_EQ(ComandoSuRegistratoreCassa(c, "a", "b"), FiscalResult::NotApplicable);
}

// --- ItalRetail ---

TEST(ItalRetailDriver, CommandsAndTheInterfaceProgram) {
    FamilySite site("ITAL_RETAIL");
    FakeLauncher launcher;
    // The quoted path has a space, so the command line cannot simply be split at spaces: the path
    // must arrive as one argument without its quotes. The command file is added as the last
    // argument.
    fiscalSettings().Interfaccia = "sh \"/opt/ital retail/run.sh\" --port 1";
    site.till.form = 3;
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The comma separates fields and becomes a space, and the name is cut to 22 characters. After
    // the price come department and then quantity: Caffe ends in 3,1 for department 3 and one
    // piece. Department 0 becomes 1.
    site.sell({"Caffe|2,50|1|3", "Pasta, al pomodoro e basilico|1.234,50|2|0"});
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "1,50");
    // The tendered amount is written in hundredths and keeps what is left below one: 12,345
    // becomes 1234,5.
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "12,345");
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok);
    EXPECT_EQ(site.workingBytes("Scontrino.txt"),
              crlf({"OPENSF", "PLU,Caffe,2.50,3,1", "PLU,Pasta  al pomodoro e b,1.234.50,1,2", "SCV,1.50", "1234,5H", "CARD"}));
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(launcher.started[0].program.endsWith("/sh"));
    EXPECT_EQ(launcher.started[0].arguments,
              (QStringList{"/opt/ital retail/run.sh", "--port", "1", site.path("ZonaScontrini/Scontrino.txt")}));
    EXPECT_EQ(launcher.started[0].style, WindowStyle::MinimizedFocus);

    ComandoSuRegistratoreCassa("ClearDisplay");
    EXPECT_EQ(site.workingBytes("Display.txt"), crlf({"\"Euro               0\"1%", "\"STATO REGISTRAZIONE  Euro\"2%"}));
    EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Ok);
    EXPECT_EQ(site.workingBytes("Scontrino.txt"), crlf({"EOD"}));
    // Receipt, display and closure start the program once each.
    EXPECT_EQ(launcher.started.size(), 3);
}

// Each payment form closes with its own keyword; a form the device does not know pays cash.
TEST(ItalRetailDriver, PaymentKeywordsAndTheDrawer) {
    FamilySite site("ITAL_RETAIL");
    FakeLauncher launcher;
    fiscalSettings().Interfaccia = "sh";
    for (auto [form, keyword] : {std::pair{1, "CASH"}, {2, "BMAT"}, {3, "CARD"}, {4, "TICK"}, {5, "ASS"}, {0, "CASH"}, {9, "CASH"}}) {
        site.till.form = static_cast<qint16>(form);
        ComandoSuRegistratoreCassa("Apri_Fiscale");
        site.sell({"Acqua|1,00|1|1"});
        EXPECT_EQ(ComandoSuRegistratoreCassa("Chiudi_Fiscale"), FiscalResult::Ok) << form;
        EXPECT_EQ(site.workingBytes("Scontrino.txt"), crlf({"OPENSF", "PLU,Acqua,1.00,1,1", keyword})) << form;
    }
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Ok);
    EXPECT_EQ(site.workingBytes("Cassetto.txt"), crlf({"DRW"}));
    // Seven receipts, one per payment form in the list, plus the drawer.
    EXPECT_EQ(launcher.started.size(), 8);
}

// A discount that is not a number writes nothing; a tendered text that is not one is logged and
// sent as 0 hundredths; either daily reading sends the one end-of-day command.
TEST(ItalRetailDriver, AmountsThatAreNoNumbersAndBothReadings) {
    FamilySite site("ITAL_RETAIL");
    FakeLauncher launcher;
    fiscalSettings().Interfaccia = "sh";
    site.till.form = 1;
    ComandoSuRegistratoreCassa("Apri_Fiscale");
    // The trailing separator gives an empty department, which is written as 1.
    site.sell({"Acqua|1,00|1|"});
    ComandoSuRegistratoreCassa("Sconto_Fiscale", "", "abc");
    // Measured after the refused discount, so the growth checked below belongs to the tendered
    // text alone.
    const qsizetype logged = site.errorLog().size();
    ComandoSuRegistratoreCassa("Resto_Fiscale", "", "venti");
    EXPECT_GT(site.errorLog().size(), logged);
    EXPECT_TRUE(site.errorLog().mid(logged).contains("FUNZIONI_ITAL_RETAIL")) << site.errorLog().mid(logged).toStdString();
    ComandoSuRegistratoreCassa("Chiudi_Fiscale");
    EXPECT_EQ(site.workingBytes("Scontrino.txt"), crlf({"OPENSF", "PLU,Acqua,1.00,1,1", "0H", "CASH"}));
    for (const char* reading : {"Chiusura1", "Chiusura2"}) {
        // A receipt is opened first to show that it does not block the reading and that its
        // opening record does not end up in the reading's file.
        ComandoSuRegistratoreCassa("Apri_Fiscale");
        EXPECT_EQ(ComandoSuRegistratoreCassa(reading), FiscalResult::Ok) << reading;
        EXPECT_EQ(site.workingBytes("Scontrino.txt"), crlf({"EOD"})) << reading;
    }
}

TEST(ItalRetailDriver, AMissingInterfaceProgramFails) {
    FamilySite site("ITAL_RETAIL");
    // For this model starting the program is the hand-over, so having none to start makes the
    // command fail even though the file could be written.
    fiscalSettings().Interfaccia = "";
    NumeroErrore = 0;
    EXPECT_EQ(ComandoSuRegistratoreCassa("Apri_Cassetto"), FiscalResult::Failed);
    EXPECT_NE(NumeroErrore, 0);
    EXPECT_TRUE(site.errorLog().contains("InviaStampaITAL_RETAIL err.trace:"));
}

// A daily reading that cannot write its file, or whose interface program does not start, is logged
// and told to the user, and it is a failure: the day is not taken for read.
TEST(ItalRetailDriver, AFailedDailyReadingIsLoggedAndTold) {
    for (bool unwritable : {true, false}) {
        SCOPED_TRACE(unwritable);
        FamilySite site("ITAL_RETAIL");
        FakeLauncher launcher;
        // Each pass has one cause of failure: a usable program with an unwritable file, then a
        // writable file with no program.
        fiscalSettings().Interfaccia = unwritable ? "sh" : "";
        // A file cannot be opened for writing where a folder has the same name, which forces the
        // failure without touching permissions.
        if (unwritable) QDir().mkpath(site.path("ZonaScontrini/Scontrino.txt"));  // a folder where the file goes
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_EQ(ComandoSuRegistratoreCassa("Chiusura1"), FiscalResult::Failed);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].caption, "Zi Ruduv Orare");
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"),
                  "PROBLEMA - Assicurarsi che la stampante fiscale stia eseguendo il comando\r\naltrimenti agire direttamente con la stampante");
        if (unwritable) {
            EXPECT_TRUE(site.errorLog().contains("PROBLEMI PROTOCOLLOITAL_RETAIL")) << site.errorLog().toStdString();
            EXPECT_TRUE(site.errorLog().contains("LETTURA FISCALE"));
            // The file is written before the program is started, so a failed write must not lead
            // to a launch on missing or old content.
            EXPECT_TRUE(launcher.started.empty());
        } else {
            EXPECT_TRUE(site.errorLog().contains("InviaStampaITAL_RETAIL err.trace:"));
        }
    }
}

TEST(FileFamilies, EmptyOperationsWriteNothing) {
    struct Row {
        const char *model, *command;
    } rows[] = {{"RCH", "ClearDisplay"}, {"RCH", "Display"},   {"RCH", "Apri_NF"},  {"RCH", "Stampa_NF"},
                {"RCH", "Chiudi_NF"},    {"DAISY", "Apri_NF"}, {"ITAL_RETAIL", "Chiudi_NF"},
                {"WINCOR-NIXDORF", "ClearDisplay"}, {"WINCOR-NIXDORF", "Display"}};
    for (const Row& r : rows) {
        FamilySite site(r.model);
        EXPECT_EQ(ComandoSuRegistratoreCassa(r.command, "a", "b"), FiscalResult::NotApplicable) << r.model << r.command;
        // NotApplicable has to mean that neither folder was touched; a stray file could be taken
        // for a command.
        EXPECT_TRUE(QDir(site.path("ZonaScontrini")).isEmpty()) << r.model << r.command;
        EXPECT_TRUE(QDir(site.path("Device")).isEmpty()) << r.model << r.command;
    }
}

TEST(FileFamilies, SeparatorCleaning) {
    // The second argument is a set of characters, and each one found is replaced by a single
    // space, so the length of the text stays the same.
    EXPECT_EQ(cleanField("a,b;c", ",;"), "a b c");
    // Control characters, including tab and 0x7f, are removed without a space in their place, even
    // when no separators are given. A line break left in a field would split the record in two.
    EXPECT_EQ(cleanField(QString("a\r\nb\tc") + QChar(0x7f), ""), "abc");
    // Only the listed character is replaced; the opening bracket stays.
    EXPECT_EQ(cleanField("PANE (INT)", ")"), "PANE (INT ");
}

}  // namespace
