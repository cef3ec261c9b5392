/*
 * Drives the reprint window through `cmdConferma_Click` and checks where each choice leads: to a
 * receipt history, to a preview, to the printer, or to a message. The tests replace the window's
 * collaborators with recorders (history, document opener, file dialog, print surface), then
 * compare what was recorded. `ModalScript` queues the expected dialogs and their answers before
 * the click that raises them. Several of these hooks outlive a single test, so the order of
 * installing and removing them matters.
 */
#include "service/reprint/frmselezionaripristino.h"

#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/forms/receipthistory.h"
#include "core/settings/stationsettings.h"
#include "printing/printrouter.h"
#include "printing/printsurface.h"
#include "modalscript.h"
#include "restaurantsite.h"

#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Stores the requests instead of showing a history, so the kind and day can be checked after the
// window has closed.
struct RecordingHistory : ReceiptHistory {
    std::vector<ReceiptHistoryRequest> opened;
    void open(const ReceiptHistoryRequest& r) override { opened.push_back(r); }
};

}  // namespace

// Only the last path component counts, with either slash, and case is ignored: `ric0001.txt`
// passes, while `C:\RIC\doc.txt` and `/tmp/fat/x.txt` fail although a folder has a matching name.
// `PREC1.txt` fails because PREC alone is not enough, whereas `Preconto_12.txt` passes.
TEST(Reprint, FileNamePrefixes) {
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {{"C:\\Vexano\\Fatture-Ricevute\\ric0001.txt", true}, {"Preconto_12.txt", true}, {"FAT12.txt", true},
                 {"RICEVUTA.TXT", true},                             {"PREC1.txt", false},      {"C:\\RIC\\doc.txt", false},
                 {"/tmp/fat/x.txt", false},                          {"", false}};
    for (const Case& c : cases) EXPECT_EQ(isReprintableFile(c.path), c.ok) << c.path;
}

// Each option opens its history and closes the window; no option closes it too.
TEST(Reprint, OptionsOpenTheirHistory) {
    RestaurantSite site;
    const QDate day(2024, 3, 12);
    site.clock().set(QDateTime(day, QTime(23, 50)));  // the station's clock, not the machine's
    RecordingHistory history;
    setReceiptHistory(&history);
    struct Case {
        int option;  // -1: none
        // Option 0 appears twice because this name picks its history: "fiscale" gives the fiscal
        // receipts, an empty name the plain ones.
        const char* printer;
        // Not compared when option is -1, so the value in that row has no effect.
        HistoryKind kind;
    } cases[] = {{0, "fiscale", HistoryKind::RestaurantFiscalReceipts},
                 {0, "", HistoryKind::RestaurantReceipts},
                 {8, "FISCALE", HistoryKind::RestaurantInvoices},
                 {11, "", HistoryKind::RestaurantOrders},  // hidden "Ristampa Ordine"
                 {-1, "", HistoryKind::CashDesk}};
    for (const Case& c : cases) {
        history.opened.clear();
        fiscalDevice().NameHD = c.printer;
        // Confirming unloads the window, so the reference is fetched again on each pass.
        auto& w = form<frmSelezionaRipristino>();
        for (int hidden : {1, 2, 3, 4, 5, 6, 10, 11}) EXPECT_TRUE(w.optRipristino.at(hidden)->isHidden()) << hidden;
        if (c.option >= 0) w.optRipristino.at(c.option)->setChecked(true);
        w.cmdConferma_Click();
        EXPECT_FALSE(isFormLoaded("frmSelezionaRipristino"));
        // Must stop the test on a mismatch, since `opened[0]` below would read past an empty
        // vector.
        ASSERT_EQ(history.opened.size(), c.option >= 0 ? 1u : 0u);
        if (c.option >= 0) {
            EXPECT_EQ(history.opened[0].kind, c.kind);
            EXPECT_EQ(history.opened[0].day, day);
        }
    }
    setReceiptHistory(nullptr);
}

// The file reprint: cancelled or of the wrong kind nothing happens; the preview keeps the window.
TEST(Reprint, SavedFileChecksAndPreview) {
    RestaurantSite site;
    QStringList previewed;
    setDocumentOpener([&](const QString& f) { previewed << f; });
    QString chosen;
    // Captures `chosen` by reference, so each later assignment changes what the next confirm
    // receives.
    frmSelezionaRipristino::fileDialog() = [&](QWidget*, const QString&) { return chosen; };
    auto& w = form<frmSelezionaRipristino>();
    w.optRipristino.at(7)->setChecked(true);
    w.cmdConferma_Click();  // cancelled
    chosen = site.path("Fatture-Ricevute/nota.txt");
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
        EXPECT_TRUE(script.shown()[0].texts.values().join("|").contains("NON del tipo corretto"));
    }
    chosen = site.path("Fatture-Ricevute/ric001.txt");
    {
        ModalScript script;
        // One answer per confirm, used in order. Both clicks share the list checked below, so a
        // size of 1 shows that cancelling opened nothing.
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // cancel
        script.expect("FrmNewMsgBox").click("CmdOk");       // yes: preview
        w.cmdConferma_Click();
        w.cmdConferma_Click();
    }
    EXPECT_EQ(previewed.size(), 1);
    EXPECT_TRUE(isFormLoaded("frmSelezionaRipristino"));
    w.Unload();
    // The lambda refers to the local `chosen`, so it is removed before that variable goes away.
    frmSelezionaRipristino::fileDialog() = nullptr;
}

// No to the preview question prints the saved file on the station's printer, says so and closes
// the window.
TEST(Reprint, NoToThePreviewPrintsTheSavedFileAndCloses) {
    RestaurantSite site;
    auto surface = std::make_unique<RecordingSurface>();
    // Ownership moves to the printer hook; this raw pointer is kept to read the recorded
    // operations and is valid until the printer is reset.
    RecordingSurface* printed = surface.get();
    setPrinter(std::move(surface));
    // Runs even if an ASSERT returns early, and before `site` is destroyed, which the dialog
    // lambda still refers to.
    const auto restore = qScopeGuard([] {
        resetPrinter();
        resetPrintRouterServices();
        frmSelezionaRipristino::fileDialog() = nullptr;
    });
    fiscalDevice().NameHD = "Para";
    site.writeFile("Fatture-Ricevute/FAT0012.txt", "|CFattura 12\r\nFine\r\n");
    frmSelezionaRipristino::fileDialog() = [&](QWidget*, const QString&) { return site.path("Fatture-Ricevute/FAT0012.txt"); };
    auto& w = form<frmSelezionaRipristino>();
    w.Load();
    w.optRipristino.at(7)->setChecked(true);
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // no
    script.expect("frmInfo");
    w.cmdConferma_Click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[0].texts.values().join("|").contains("Visualizzare l'anteprima del documento?"));
    EXPECT_TRUE(script.shown()[1].texts.values().join("|").contains("Richiesta di stampa inoltrata"));
    QStringList lines;
    for (const SurfaceOp& op : printed->ops)
        if (op.kind == SurfaceOp::Text) lines << op.text;
    // The leading `|C` is consumed as formatting: `|CFattura 12` in the file reaches the surface
    // as the text `Fattura 12`.
    EXPECT_TRUE(lines.contains("Fattura 12")) << lines.join("|").toStdString();
    EXPECT_FALSE(isFormLoaded("frmSelezionaRipristino"));
}
