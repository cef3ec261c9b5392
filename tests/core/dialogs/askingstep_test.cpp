#include "core/data/databaseset.h"
#include "core/dialogs/askingstep.h"
#include "modalscript.h"
#include "platform/unitofwork.h"
#include "uifixture.h"

#include <gtest/gtest.h>

// A failing step asks Abort, Retry or Ignore: Retry runs it again, Ignore goes on, Abort leaves.
TEST(AskingStep, RetryIgnoreAbort) {
    UiFixture site;
    const struct {
        std::vector<const char*> presses;  // the buttons pressed, one box each (Ignora, Riprova, Termina)
        int failures;                      // how many runs fail before one succeeds
        bool result;
        int runs;
    } cases[] = {
        {{}, 0, true, 1},
        {{"CmdRiprova"}, 1, true, 2},           // retry, then it works
        {{"CmdOk"}, 5, true, 1},                // ignore
        {{"cmdAnnulla"}, 5, false, 1},          // abort
        {{"CmdRiprova", "cmdAnnulla"}, 5, false, 2},
    };
    for (const auto& k : cases) {
        ModalScript script;
        for (const char* b : k.presses) script.expect("FrmNewMsgBox").click(b);
        int runs = 0;
        const bool r = askingStep("Prova", "Passo", [&] {
            if (runs++ < k.failures) throw AppError(3021, "No current record");
        });
        EXPECT_EQ(r, k.result);
        EXPECT_EQ(runs, k.runs);
        EXPECT_EQ(script.pending(), 0);
        if (!k.presses.empty()) EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Problemi nello svolgere correttamente la funzione! No current record");
    }
}

// While a unit of work is open the box never shows: the failure is logged and the step leaves.
TEST(AskingStep, NeverAsksInsideAUnitOfWork) {
    UiFixture site(SiteFixture::Options{.withDatabases = true, .openDatabases = true});
    platform::UnitOfWork uow(DbPuntoCassa);
    ModalScript script;
    EXPECT_FALSE(askingStep("Prova", "Passo", [] { throw AppError(3021, "No current record"); }));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(site.siteErrorLog().contains("Passo"));
}
