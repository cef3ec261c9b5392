/*
 * Drives the cash closure dialog against a simulated station and checks what it shows, what it
 * sends and what it records. A test sets up the station's model and SetUp.ini keys, loads the
 * dialog, presses its buttons, and then looks at three places: the recording driver's calls, the
 * receipt counter callback and the keys written back to SetUp.ini. A ModalScript has to hold the
 * answers to message boxes before the click, because the boxes open and close inside that click.
 * The dialog stays loaded after a refused, failed or unsent closure, so those tests unload it
 * themselves before the site goes.
 */
#include "core/dialogs/manuals.h"
#include "fiscal/closuredialog.h"
#include "core/base/inifiles.h"
#include "core/forms/formregistry.h"
#include "fiscalsite.h"
#include "modalscript.h"
#include "cashdesk/sale/tillrecords.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/forms/listview.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// One RecordingDriver is installed for four families, so a closure on any of these models lands in
// the same device.calls list. The callback for the receipt counter is replaced by one that only
// counts, which lets a test prove that the counter was, or was not, reset.
struct ClosureSite : FiscalSite {
    explicit ClosureSite(const QString& model) : FiscalSite(model) {
        installFiscalDriver(FiscalFamily::EpsonT90, &device);
        installFiscalDriver(FiscalFamily::M270, &device);
        installFiscalDriver(FiscalFamily::Piccolino, &device);
        installFiscalDriver(FiscalFamily::Olivetti, &device);
        closureServices().resetReceiptCounter = [this] { ++counterResets; };
    }
    // The driver registry and closureServices() outlive the site. The registry would keep a
    // pointer to the member device and the callback a captured this, so both are cleared here,
    // before the members are destroyed.
    ~ClosureSite() {
        for (FiscalFamily f : allFiscalFamilies()) installFiscalDriver(f, nullptr);
        closureServices() = {};
    }
    QString setUp(const QString& key) { return LeggiIni(path("SetUp.ini"), "RegCassa", key, "<none>"); }
    RecordingDriver device;
    int counterResets = 0;
};

// One station set-up and the state the dialog must load in. savedType is text, not a number, so
// that an unreadable value such as "x" can be tried too.
struct OptionsRow {
    const char* model;
    const char* savedType;
    const char* qualiFunzioni;
    bool frameVisible;
    int selected;
    bool option1Enabled;
};

TEST(ClosureDialog, OptionsByModel) {
    // The saved choice does not count on all models: EPSON-T90 with "1" saved opens on option 0,
    // while RCH with "3" opens on 3. M270 depends on QualiFunzioni: "1" hides the frame and
    // selects option 1, "2" shows it and selects 0 although "3" is saved. An unreadable "x" falls
    // back to 0.
    const OptionsRow rows[] = {
        {"OLIVETTI", "2", "1", true, 0, true},
        {"EPSON-T90", "1", "1", true, 0, true},
        {"Piccolino", "1", "1", true, 0, false},
        {"M270", "1", "1", false, 1, true},
        {"M270", "3", "2", true, 0, true},
        {"ME204", "2", "1", true, 2, true},
        {"RCH", "3", "1", true, 3, true},
        {"", "x", "1", true, 0, true},
    };
    for (const OptionsRow& r : rows) {
        ClosureSite site(r.model);
        site.setIni("SetUp.ini", "RegCassa", "TipoChiusuraFiscale", r.savedType);
        fiscalSettings().QualiFunzioni = r.qualiFunzioni;
        auto& dialog = form<MessChiusuraCassa>();
        dialog.Load();
        // isHidden() tells of the frame's own state. isVisible() would also need its parent
        // windows to be on screen.
        EXPECT_EQ(!dialog.frNewM270->isHidden(), r.frameVisible) << r.model;
        EXPECT_EQ(dialog.selectedOption(), r.selected) << r.model;
        EXPECT_EQ(dialog.optTipoChiusura.at(1)->isEnabled(), r.option1Enabled) << r.model;
        dialog.Unload();
    }
}

TEST(ClosureDialog, PaymentFormsSwitchFollowsTheSetting) {
    // The lower-case "vero" must switch the box on as well, so the letter case in the file does
    // not matter for it. What the dialog writes back is spelt "Vero" or "Falso".
    for (auto [value, on] : {std::pair{"vero", true}, {"Falso", false}}) {
        ClosureSite site("EPSON-T90");
        site.setIni("SetUp.ini", "RegCassa", "StampaFormePagamento", value);
        auto& dialog = form<MessChiusuraCassa>();
        dialog.Load();
        EXPECT_EQ(dialog.CkFormePagamento->isChecked(), on);
        EXPECT_EQ(!dialog.FrFormePagamento->isHidden(), on);
        // The click alone stores the opposite value; no send button is involved. Starting from
        // "vero" the file must then hold "Falso".
        dialog.CkFormePagamento->click();
        EXPECT_EQ(site.setUp("StampaFormePagamento"), on ? "Falso" : "Vero");
        dialog.Unload();
    }
}

TEST(ClosureDialog, NoChangesNothing) {
    ClosureSite site("EPSON-T90");
    site.setIni("SetUp.ini", "RegCassa", "TipoChiusuraFiscale", "1");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // No
    auto& dialog = form<MessChiusuraCassa>();
    dialog.Load();
    dialog.optTipoChiusura.at(1)->setChecked(true);
    // The question is answered from the script during this call, so once it returns the refusal is
    // complete and the untouched state can be checked.
    dialog.cmdInviaComando_Click();
    EXPECT_TRUE(site.device.calls.isEmpty());
    EXPECT_EQ(site.counterResets, 0);
    EXPECT_EQ(site.setUp("TipoChiusuraFiscale"), "1");
    EXPECT_EQ(site.setUp("DataUltimaChiusura"), "<none>");
    EXPECT_FALSE(dialog.isUnloaded());
    dialog.Unload();
}

TEST(ClosureDialog, AConfirmedClosureIsRecorded) {
    ClosureSite site("M270");
    site.setIni("SetUp.ini", "RegCassa", "TipoChiusuraFiscale", "1");
    site.setIni("SetUp.ini", "RegCassa", "StampaFormePagamento", "Falso");
    // On an M270 this value hides the options and fixes option 1, which reaches the driver as
    // closure kind 2. The failing closures below start from option 0 and send kind 1.
    fiscalSettings().QualiFunzioni = "1";
    // A fixed clock makes the stored texts predictable: 9 March 2026 at 23:41:07 becomes
    // "09/03/2026" and "23:41:07", with leading zeros.
    site.clock().set(QDateTime(QDate(2026, 3, 9), QTime(23, 41, 7)));
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Si
    auto& dialog = form<MessChiusuraCassa>();
    dialog.Load();
    dialog.ImgSfondo_Click(0);  // the skinned send button
    // An assertion that stops the test, because the next lines read calls[0].
    ASSERT_EQ(site.device.calls.size(), 1);
    EXPECT_EQ(site.device.calls[0].op, FiscalOp::LetturaFiscale);
    EXPECT_EQ(site.device.calls[0].kind, 2);
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo").trimmed(), "Sicuro di eseguire la chiusura fiscale della Cassa?");
    EXPECT_EQ(site.counterResets, 1);
    EXPECT_EQ(site.setUp("TipoChiusuraFiscale"), "1");
    EXPECT_EQ(site.setUp("DataUltimaChiusura"), "09/03/2026");
    EXPECT_EQ(site.setUp("OraUltimaChiusura"), "23:41:07");
    EXPECT_EQ(site.setUp("StampaFormePagamento"), "Falso");
    EXPECT_TRUE(dialog.isUnloaded());
}

// The day's takings by payment form, as the till wrote its sale lines: one row per form that took
// money, in the order of the form numbers, in the station's words; a form whose returns outweigh
// its sales, another day's lines and a form above 9 are not listed.
TEST(ClosureDialog, TheDaysTakingsByPaymentFormFromTheTillsLines) {
    ClosureSite site("M270");
    site.createDatabases();
    site.openDatabases();
    parolechiavetradotte();  // the station's words, as start-up loads them
    site.setIni("SetUp.ini", "RegCassa", "StampaFormePagamento", "Vero");
    site.clock().set(QDateTime(QDate(2026, 3, 9), QTime(23, 41, 7)));
    const QDate today(2026, 3, 9);
    {
        // The block commits the lines and ends the unit of work before the dialog is loaded.
        platform::UnitOfWork uow(DbContabilitaCassa);
        const auto line = [&](const QDate& day, const char* value, qint16 form) {
            TillSaleLine l;
            l.day = day;
            l.receipt = 1;
            l.value = platform::Currency::fromText(value);
            l.paymentForm = form;
            writeTillSaleLine(uow, QString(), l);
        };
        // Form 1 adds up to 4 + 6.25 = 10.25 and form 3 to 12.50. Form 2 comes to 3 - 5 = -2 and
        // drops out, as do form 12 and yesterday's 100. Form 3 is written first on purpose of the
        // order check: the list must still start with form 1.
        line(today, "12.5", 3);
        line(today, "4", 1);
        line(today, "6.25", 1);
        line(today, "3", 2);
        line(today, "-5", 2);
        line(today, "9", 12);
        line(today.addDays(-1), "100", 1);
        uow.commit();
    }
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Si
    auto& dialog = form<MessChiusuraCassa>();
    dialog.Load();
    ASSERT_TRUE(dialog.CkFormePagamento->isChecked());
    dialog.cmdInviaComando_Click();
    ASSERT_EQ(site.device.calls.size(), 1);
    QStringList shown;
    // Each row is flattened to "name=amount", so a single comparison covers the words, the sums,
    // the decimal comma and the order of the rows.
    for (const ListItem& it : dialog.ListaPagamenti->model().items()) shown << it.Text + "=" + it.SubItems(1);
    EXPECT_EQ(shown, QStringList({"Contante=10,25", "Carta credito=12,50"}));
}

TEST(ClosureDialog, AFailedOrUnsentClosureRecordsNothing) {
    for (FiscalResult answer : {FiscalResult::Failed, FiscalResult::NotApplicable}) {
        ClosureSite site("EPSON-T90");
        site.device.answer = answer;
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // No device on the station: the operator is told nothing was closed.
        if (answer == FiscalResult::NotApplicable) script.expect("FrmNewMsgBox").click("CmdOk");
        auto& dialog = form<MessChiusuraCassa>();
        dialog.Load();
        dialog.cmdInviaComando_Click();
        // Nothing pending means that each scripted box really opened: one for a failure, two when
        // no device answers.
        EXPECT_EQ(script.pending(), 0);
        // Box 0 is the confirmation question, so the notice about the missing fiscal device is box
        // 1.
        if (answer == FiscalResult::NotApplicable)
            EXPECT_TRUE(script.shown().value(1).texts.value("LblTitolo").startsWith("Nessun registratore fiscale"));
        EXPECT_EQ(site.device.calls.size(), 1);
        EXPECT_EQ(site.device.calls[0].kind, 1);
        EXPECT_EQ(site.counterResets, 0);
        EXPECT_EQ(site.setUp("DataUltimaChiusura"), "<none>");
        EXPECT_FALSE(dialog.isUnloaded());
        dialog.Unload();
    }
}

TEST(ClosureDialog, ReadingOptionsSendNothingSayItAndEsciLeaves) {
    ClosureSite site("RCH");
    // On an RCH the saved "2" selects option 2, a reading. The script below holds a single box, so
    // a confirmation question would find no answer prepared for it.
    site.setIni("SetUp.ini", "RegCassa", "TipoChiusuraFiscale", "2");
    auto& dialog = form<MessChiusuraCassa>();
    dialog.Load();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // no closure question: what the reading did
    dialog.cmdInviaComando_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.shown().value(0).texts.value("LblTitolo").startsWith("Lettura non eseguita"));
    EXPECT_TRUE(site.device.calls.isEmpty());
    EXPECT_EQ(site.counterResets, 0);
    EXPECT_EQ(site.setUp("DataUltimaChiusura"), "<none>");
    dialog.ImgSfondo_Click(1);  // the skinned Esci
    EXPECT_TRUE(dialog.isUnloaded());
}

}  // namespace

namespace {

// The dialog's help image is there to be seen and touched: a touch opens the manual; without
// the manual on this station it opens nothing and says nothing.
TEST(ClosureDialog, TheHelpImageShowsAndOpensTheManual) {
    ClosureSite site("EPSON-T90");
    auto& dialog = form<MessChiusuraCassa>();
    dialog.Load();
    // A QLabel shows either a text or a pixmap, so the image counts as present when one of the two
    // is there.
    EXPECT_FALSE(dialog.ImgHelp->text().isEmpty() && dialog.ImgHelp->pixmap().isNull());
    EXPECT_FALSE(dialog.ImgHelp->isHidden());
    QStringList opened;
    // The opener is shared by the program and this one refers to the local list opened, so it must
    // be replaced before the test returns.
    setDocumentOpener([&](const QString& f) { opened << QFileInfo(f).fileName(); });
    ModalScript script;
    QTest::mouseClick(dialog.ImgHelp, Qt::LeftButton);  // no manual on this station
    EXPECT_TRUE(script.shown().isEmpty());
    site.writeFile("Manuale/ITA/CHIUSURA_FISCALE.pdf", "%PDF-1.4");
    QTest::mouseClick(dialog.ImgHelp, Qt::LeftButton);
    // Exactly one entry after two clicks: the first click, made before the file existed, opened
    // nothing.
    EXPECT_EQ(opened, QStringList{"CHIUSURA_FISCALE.pdf"});
    setDocumentOpener({});
    dialog.Unload();
}

}  // namespace
