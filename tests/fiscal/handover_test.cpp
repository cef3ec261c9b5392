#include "fiscal/handover.h"
#include "fiscalsite.h"
#include "core/base/messages.h"
#include "modalscript.h"
#include "core/forms/mainservices.h"
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Scheme A: copy into the device folder and wait until the device program takes the file.
struct SchemeA : FiscalSite {
    SchemeA() {
        writeFile("ZonaScontrini/Scontrino.txt", "RECEIPT\r\n");
        setFiscalQuitHook([this] { ++quits; });
    }
    FiscalResult handOver() {
        return handOverTaken({working("Scontrino.txt"), device("Scontrino.txt"), "FUNZIONI_orbeo", "InviaStampaorbeo"});
    }
    // The device program takes the file after waiting ms.
    void takeAfter(qint64 ms) {
        const qint64 start = clock().waitedMs();
        clock().onWait = [this, start, ms](int) {
            if (clock().waitedMs() - start >= ms) QFile::remove(device("Scontrino.txt"));
        };
    }
    int quits = 0;
};

TEST(TakenHandOver, TakenAtTheFirstLookEndsQuietly) {
    SchemeA site;
    site.takeAfter(1);
    const qint64 start = site.clock().waitedMs();
    EXPECT_EQ(site.handOver(), FiscalResult::Ok);
    EXPECT_EQ(site.clock().waitedMs() - start, 600);
}

TEST(TakenHandOver, StalledAsksAfterFiveChecksAndRetryEndsWhenTaken) {
    SchemeA site;
    ModalScript script;
    // Retry once while the program is still stalled, then it takes the file.
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    script.expect("FrmNewMsgBox").then([&](Form&) { site.takeAfter(0); }).click("CmdRiprova");
    const qint64 start = site.clock().waitedMs();
    EXPECT_EQ(site.handOver(), FiscalResult::Ok);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.clock().waitedMs() - start, 3000 + 600 + 600);
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"),
              "Stampante o suo driver non rispondono! Riavviare sistema, se il problema persiste.");
}

// A routine's wait that another timer's tick interrupts with a wait of its own (the polling timer
// waits 20 ms before it prints a file another station sent) keeps its whole length: the device that
// takes the receipt after 1.2 s is waited for and nobody is asked anything. Were one timer to serve
// both waits, the tick's 20 ms would end each 600 ms look of the hand-over: its five looks would be
// over in a tenth of a second and the operator asked to retry or give up a receipt being printed.
TEST(TakenHandOver, AWaitInterruptedByAnotherTimersWaitKeepsItsLength) {
    // The waits as one shared timer would run them: a wait that a tick interrupts ends with the
    // tick's own wait.
    struct OneTimerForAllWaits : platform::Clock {
        platform::ManualClock& clock;
        bool inTick = false;
        explicit OneTimerForAllWaits(platform::ManualClock& c) : clock(c) {}
        QDateTime now() const override { return clock.now(); }
        void wait(int ms, bool pump) override {
            if (inTick) return clock.wait(ms, pump);
            inTick = true;
            Pausa(20);  // the tick's wait, which fires the one timer
            inTick = false;
        }
    };
    for (const bool oneTimer : {true, false}) {
        SCOPED_TRACE(oneTimer ? "one timer for all waits" : "each wait its own length");
        SchemeA site;
        site.takeAfter(1200);
        ModalScript script;
        if (oneTimer) script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora: the receipt withdrawn
        bool ticking = false;
        if (!oneTimer) {
            const auto take = site.clock().onWait;
            site.clock().onWait = [&, take](int ms) {
                take(ms);
                if (ms != 600 || ticking) return;
                ticking = true;
                Pausa(20);  // the other timer's tick
                ticking = false;
            };
        }
        OneTimerForAllWaits shared(site.clock());
        std::optional<platform::ScopedClock> scope;
        if (oneTimer) scope.emplace(shared);
        const FiscalResult result = site.handOver();
        scope.reset();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(result, oneTimer ? FiscalResult::Failed : FiscalResult::Ok);
    }
}

TEST(TakenHandOver, IgnoreWithdrawsTheFileAndFails) {
    SchemeA site;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Ignora
    NumeroErrore = 0;
    EXPECT_EQ(site.handOver(), FiscalResult::Failed);
    EXPECT_EQ(NumeroErrore, 1);
    EXPECT_FALSE(site.exists(site.device("Scontrino.txt")));  // no surprise receipt later
    EXPECT_EQ(site.quits, 0);
}

TEST(TakenHandOver, AbortWithdrawsWarnsAndQuitsInOrder) {
    SchemeA site;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Termina
    script.expect("FrmNewMsgBox").click("CmdRiprova");   // the end-of-program notice
    EXPECT_EQ(site.handOver(), FiscalResult::Failed);
    EXPECT_TRUE(script.shown().value(1).texts.value("LblTitolo").startsWith("Il Programma verrà terminato."));
    EXPECT_FALSE(site.exists(site.device("Scontrino.txt")));
    EXPECT_EQ(site.quits, 1);
}

TEST(TakenHandOver, TakenWhileThePromptWasOpenIsNoFailure) {
    SchemeA site;
    ModalScript script;
    script.expect("FrmNewMsgBox").then([&](Form& f) {
        QFile::remove(site.device("Scontrino.txt"));  // taken while the user reads
    }).click("CmdOk");
    EXPECT_EQ(site.handOver(), FiscalResult::Ok);
    EXPECT_EQ(site.quits, 0);
}

TEST(TakenHandOver, AFailedCopyIsAFailure) {
    SchemeA site;
    QFile::remove(site.working("Scontrino.txt"));
    NumeroErrore = 0;
    EXPECT_EQ(site.handOver(), FiscalResult::Failed);
    EXPECT_NE(NumeroErrore, 0);
    EXPECT_TRUE(site.errorLog().contains("InviaStampaorbeo"));
}

TEST(TakenHandOver, AWaitingFileIsReplacedAfterSevenWaits) {
    SchemeA site;
    site.writeFile("Device/Scontrino.txt", "OLD\r\n");
    // The program takes nothing for 4.2 s, then whatever is there.
    site.takeAfter(4200 + 600);
    const qint64 start = site.clock().waitedMs();
    EXPECT_EQ(site.handOver(), FiscalResult::Ok);
    EXPECT_EQ(site.clock().waitedMs() - start, 4200 + 600);
}

}  // namespace

namespace {

TEST(TakenHandOver, PlainPromptVariantWaitsForItsFileAndAbortsWithoutASecondMessage) {
    SchemeA site;
    QFile::remove(site.working("Scontrino.txt"));
    // The working file appears after two waits; the device program never takes the copy.
    const int firstWait = site.clock().waits();
    site.clock().onWait = [&](int) {
        if (site.clock().waits() - firstWait == 2) site.writeFile("ZonaScontrini/Scontrino.txt", "LATE\r\n");
    };
    ModalScript script;
    script.expectPlain(vb::Abort);
    TakenHandOver h{site.working("Scontrino.txt"), site.device("Scontrino.txt"), "FUNZIONI_Ditron",
                    "InviaStampaDitron err.trace:0", true, true};
    const qint64 start = site.clock().waitedMs();
    EXPECT_EQ(handOverTaken(h), FiscalResult::Failed);
    EXPECT_EQ(site.clock().waitedMs() - start, 2 * 600 + 5 * 600);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.quits, 1);
    EXPECT_FALSE(site.exists(site.device("Scontrino.txt")));
}

}  // namespace
