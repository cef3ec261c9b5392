/*
 * Drives the support routines and the window that calls them, answering their dialogs from a
 * script and putting test hooks in place of the mail transport, the browser opener and the archive
 * writer. A test first builds a site, then queues the dialog answers, then calls the routine, and
 * last compares what the hooks recorded with the files, databases and timer left behind. The hooks
 * also sample state while a routine is still running, which cannot be seen once it has returned.
 * Tests that fetch the window end with Unload(), so the next one starts from a fresh form.
 */
#include "service/support/onlineservice.h"
#include "service/support/supportservices.h"

#include "core/base/errorlog.h"
#include "core/base/featuretocome.h"
#include "core/base/secretsettings.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/outside/mail.h"
#include "core/startup/mainroutine.h"
#include "core/startup/operatorlogin.h"

#include <QLabel>
#include "modalscript.h"
#include "restaurantsite.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>


namespace {

// A site with a mail account and a support address, whose outgoing mail is recorded instead of
// sent. The transport keeps a pointer to this object, so it must stay in place, neither copied nor
// moved, for as long as mail may be sent.
struct Support {
    RestaurantSite site;
    std::vector<platform::MailMessage> sent;
    // Read at each sending, so a test can switch between success and refusal without installing
    // the transport again.
    bool mailFails = false;
    Support() {
        site.setIni("Posta.ini", "Account1", "Server", "smtp.uno.it");
        site.setIni("Posta.ini", "Account1", "Password", "smtp-secret");
        site.setIni("SetUp.ini", "Assistenza", "MailAssistenza", "help@ordalis.test");
        mailTransport() = [this](const platform::MailAccount&, const platform::MailMessage& m) {
            // Thrown before the message is recorded, so a refused mail never counts in sent.
            if (mailFails) throw AppError(3146, "refused");
            sent.push_back(m);
        };
    }
};

}  // namespace

// The service password is the administrator password in any case; anything else is refused.
TEST(ServicePassword, MatchesInAnyCaseOnly) {
    RestaurantSite site;
    setGuestPassword("Segreto");
    struct Case {
        const char* typed;
        bool matches;
    } cases[] = {{"Segreto", true}, {"segreto", true}, {"SEGRETO", true}, {"segret", false}, {"", false}, {" segreto", false}};
    // Case is folded but nothing else is: "SEGRETO" matches "Segreto", while a prefix, an empty
    // text and a leading blank are refused.
    for (const Case& c : cases) EXPECT_EQ(isServicePassword(c.typed), c.matches) << c.typed;
    EXPECT_FALSE(QString::fromUtf8(site.readFile("StFisc.ini")).contains("SEGRETO"));
}

// "Assistenza": the password is asked masked; a wrong one closes nothing and says nothing.
TEST(OnlineService, WrongServicePasswordIsSilent) {
    RestaurantSite site;
    setGuestPassword("Segreto");
    auto& w = form<OnlineService>();
    ModalScript script;
    // The answers are queued before the handler is called, because the dialog is answered while
    // the handler is still running.
    script.expect("frmInserisciStringa")
        .then([](Form& f) { EXPECT_EQ(f.controlAs<QLineEdit>("TestoNascosto")->text().toUpper(), "VERO"); })
        .type("TxtInputString", "sbagliata")
        .click("cmdConferma");
    w.CmdFunzAssistenza_Click();
    // Nothing pending proves the password was asked; one dialog shown proves that neither an error
    // box nor the toolbox followed it.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().size(), 1);
    w.Unload();
}

// A site where no service password was ever set says how to set one instead of asking for it.
TEST(OnlineService, NoServicePasswordSetSaysHowToSetOne) {
    RestaurantSite site;
    setGuestPassword(QString());
    auto& w = form<OnlineService>();
    ModalScript script;
    // The first dialog has to be the message box; the password prompt here would not match the
    // script.
    script.expect("FrmNewMsgBox")
        .then([](Form& f) { EXPECT_TRUE(f.controlAs<QLabel>("LblTitolo")->text().contains("--set-guest-password")); })
        .click("CmdOk");
    w.CmdFunzAssistenza_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().size(), 1);
    w.Unload();
}

// The log mail: subject by language, the logger's own file attached; each outcome told.
TEST(SupportMail, FieldsAndBothResults) {
    Support s;
    station().Lingua = "Italiano";
    SupportMail m = errorLogMail();
    EXPECT_EQ(m.to, "help@ordalis.test");
    EXPECT_EQ(m.subject, "Richiesta Intervento");
    EXPECT_EQ(m.text, "Vexano Mail: Assistenza");
    EXPECT_EQ(m.attachment, errorLogFile());
    // The subject is chosen when the mail is built, so a new call is needed after the language
    // changes.
    station().Lingua = "English";
    EXPECT_EQ(errorLogMail().subject, "Request");
    // Back to Italian, since the notices compared below are the Italian ones.
    station().Lingua = "Italiano";

    TracciaErrore(AppError(5, "x"), "Test", "Log");  // the log exists
    for (bool fails : {false, true}) {
        s.mailFails = fails;
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // A refusal by the transport has to come back as false together with a notice, not as an
        // exception reaching the caller.
        EXPECT_EQ(sendErrorLogToSupport(), !fails);
        const QString shown = script.shown()[0].texts.values().join("|");
        EXPECT_TRUE(shown.contains(fails ? "NON è stato Inviato" : "File di Log Inviato Correttamente")) << shown.toStdString();
    }
    // Two attempts, one recorded mail: the refused one left nothing. The assertion also guards the
    // indexing below.
    ASSERT_EQ(s.sent.size(), 1u);
    EXPECT_EQ(s.sent[0].to, "help@ordalis.test");
    EXPECT_EQ(s.sent[0].attachments.size(), 1);
}

// Ticking "Invio File Log" mails; unticking it does nothing.
TEST(OnlineService, LogBoxMailsWhenTickedOnly) {
    Support s;
    TracciaErrore(AppError(5, "x"), "Test", "Log");
    auto& w = form<OnlineService>();
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // setChecked() emits no clicked signal, so the handler is called by hand after the box has
        // its new state.
        w.CkServizi.at(6)->setChecked(true);
        w.CkServizi_Click(6);
    }
    w.CkServizi.at(6)->setChecked(false);
    w.CkServizi_Click(6);
    EXPECT_EQ(s.sent.size(), 1u);

    // Any box ticked runs the action of every action box ticked then: the tobacco page and its
    // message first, then the log mail again.
    QStringList opened;
    // Kept to be put back at the end, because the replacement refers to the local list, which dies
    // with the test.
    const WebOpener desktop = webOpener();
    webOpener() = [&](const QString& url) { opened << url; };
    // Box 1 is ticked as well but adds neither a page nor a message: box 4 gives one address and
    // one notice, box 6 one notice and the second mail.
    w.CkServizi.at(1)->setChecked(true);
    w.CkServizi.at(6)->setChecked(true);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CkServizi.at(4)->setChecked(true);
        w.CkServizi_Click(4);
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_TRUE(script.shown()[0].texts.values().join("|").contains("formato xxxx.XLS"));
        EXPECT_TRUE(script.shown()[1].texts.values().join("|").contains("File di Log Inviato Correttamente"));
    }
    EXPECT_EQ(opened, QStringList{supportPage(SupportPage::TobaccoPrices)});
    EXPECT_EQ(s.sent.size(), 2u);
    // Box 6 is still ticked here, yet no third mail goes out: the state of the box just clicked
    // decides whether the ticked actions run at all.
    w.CkServizi.at(4)->setChecked(false);
    w.CkServizi_Click(4);  // unticked: nothing
    EXPECT_EQ(s.sent.size(), 2u);
    webOpener() = desktop;
    w.Unload();
}

// The log masks the secret settings a failure's text may carry.
TEST(SecretSettings, LogMasksAndCopiesBlank) {
    RestaurantSite site;
    // Both ways of writing a setting are covered, "Password=hunter2" and "LevelQ: abc", while the
    // harmless "user=x" has to stay readable.
    TracciaErrore(AppError(5, "login failed Password=hunter2 LevelQ: abc user=x"), "Test", "Secret");
    const QString log = site.siteErrorLog();
    EXPECT_FALSE(log.contains("hunter2"));
    EXPECT_FALSE(log.contains("abc"));
    EXPECT_TRUE(log.contains("Password=***"));
    EXPECT_TRUE(log.contains("user=x"));
    // Only the values go: key spelling, section order and line ends stay, and "password" is
    // recognised in lower case too.
    EXPECT_EQ(blankSecretSettings("[Account1]\r\nServer=s\r\npassword=p\r\n[TrasmissioneDati]\r\nPasswordOspite=$argon2id$x\r\n"),
              "[Account1]\r\nServer=s\r\npassword=\r\n[TrasmissioneDati]\r\nPasswordOspite=\r\n");
}

// "Invia Richiesta": no leaves everything; yes packs while the program is quiet, with the
// secrets blanked, and the timers and databases come back also when packing fails.
TEST(SupportArchive, QuietPeriodSecretsAndRestore) {
    Support s;
    s.site.setIni("StFisc.ini", "TrasmissioneDati", "LevelQ", "qqq");
    // A settings file with a name of its own inside the data folder: its password has to be
    // blanked as well, and Keep=1 has to survive.
    s.site.writeFile("Dati/extra.ini", "[X]\r\nPassword=dati-secret\r\nKeep=1\r\n");
    // A recognisable earlier archive, so that answering no can be shown to leave it untouched.
    s.site.writeFile("FileAssistenza.zip", "old");
    TracciaErrore(AppError(5, "x"), "Test", "Log");
    // A minute is long enough for the timer not to fire during the test; only whether it is active
    // matters.
    TimerTarvo240().start(60000);
    DbBar.exec("INSERT INTO Turni (codice, Nome, PasswordHash) VALUES (5, 'Anna', '$argon2id$v=19$m=1,t=1,p=1$c2FsdA$operator-hash')");

    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no
        EXPECT_FALSE(makeSupportArchive());
    }
    EXPECT_EQ(s.site.readFile("FileAssistenza.zip"), "old");
    EXPECT_TRUE(TimerTarvo240().isActive());
    EXPECT_TRUE(DbBar.isOpen());

    bool closedWhilePacking = false, timerOff = false;
    QList<platform::ZipEntry> packed;
    // Samples the state from inside the packing, since the databases are open and the timer runs
    // again by the time makeSupportArchive() returns. It then calls the real writer, so the
    // archive can be read below.
    supportArchiveWriter() = [&](const QString& path, const QList<platform::ZipEntry>& entries) {
        closedWhilePacking = !DbBar.isOpen() && !dbZorid.isOpen();
        timerOff = !TimerTarvo240().isActive();
        packed = entries;
        platform::writeZipArchive(path, entries);
    };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_TRUE(makeSupportArchive()) << s.site.siteErrorLog().toStdString();
    }
    EXPECT_TRUE(closedWhilePacking);
    EXPECT_TRUE(timerOff);
    EXPECT_TRUE(TimerTarvo240().isActive());
    EXPECT_TRUE(DbBar.isOpen());
    const QString zip = s.site.path("FileAssistenza.zip");
    const QStringList names = platform::zipEntryNames(zip);
    EXPECT_TRUE(names.contains("Posta.ini"));
    EXPECT_TRUE(names.contains("Dati/extra.ini"));
    EXPECT_TRUE(names.contains("DataBase/Errori.ini"));
    EXPECT_TRUE(names.contains("Dati/DbBar.sqlite"));
    // The entries are read out and joined, because a search in the zip file itself could miss text
    // that is compressed.
    QByteArray all;
    for (const QString& n : names) all += platform::zipEntryData(zip, n);
    EXPECT_FALSE(all.contains("smtp-secret"));
    EXPECT_FALSE(all.contains("dati-secret"));
    EXPECT_FALSE(all.contains("=qqq"));
    // This searches the raw bytes of the packed database, so a hash left behind in freed space of
    // the copy would be found too.
    EXPECT_FALSE(all.contains("operator-hash"));
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Turni WHERE PasswordHash LIKE '%operator-hash'").toInt(), 1);  // the file itself kept
    EXPECT_TRUE(platform::zipEntryData(zip, "Dati/extra.ini").contains("Keep=1"));
    // The archive holds site data, so neither the group nor others may read or write it.
    EXPECT_EQ(QFileInfo(zip).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

    // From here packing fails, and a second box, the failure notice, follows the question.
    supportArchiveWriter() = [](const QString&, const QList<platform::ZipEntry>&) { throw AppError(75, "cannot write"); };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_FALSE(makeSupportArchive());
    }
    EXPECT_TRUE(TimerTarvo240().isActive());
    EXPECT_TRUE(DbBar.isOpen() && dbZorid.isOpen());
    // The timer is reached through a global function and outlives this test, so it must not be
    // left running.
    TimerTarvo240().stop();
}

// Only web addresses reach the browser.
TEST(SupportPages, OnlyWebAddressesOpen) {
    RestaurantSite site;
    QStringList opened;
    webOpener() = [&](const QString& url) { opened << url; };
    struct Case {
        const char* address;
        bool opens;
    } cases[] = {{"https://www.ordalis.it/a?b=1", true}, {"http://x.it", true}, {"Link", false}, {"- Link", false},
                 {"file:///etc/passwd", false},          {"javascript:alert(1)", false}, {"", false}};
    // The return value and the count below are checked separately: five of the seven addresses
    // must be refused and also never reach the opener.
    for (const Case& c : cases) EXPECT_EQ(openWebPage(c.address, "Test"), c.opens) << c.address;
    EXPECT_EQ(opened.size(), 2);
}

// "Back-Up Ripristino" opens the backup window over the services; the right password reaches the
// service toolbox.
TEST(OnlineService, OpensBackupAndToolbox) {
    RestaurantSite site;
    setGuestPassword("Segreto");
    // Emptied first, so that the check at the end speaks only of what this test opened.
    clearFeaturesTouched();
    auto& w = form<OnlineService>();
    {
        ModalScript script;
        script.expect("AllineaArchivi").closeBox();
        w.CmdAggiornaSorvena_Click();
    }
    {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", "segreto").click("cmdConferma");
        script.expect("FrmAssistenza").closeBox();
        w.CmdFunzAssistenza_Click();
    }
    EXPECT_FALSE(featuresTouched().contains("FrmAssistenza"));
    w.Unload();
}

// "Invia Richiesta" on the window: the busy frame stands while the archive is packed and goes
// after it; the archive lies in the program folder.
TEST(OnlineService, RequestKeyPacksBehindTheBusyFrame) {
    Support s;
    auto& w = form<OnlineService>();
    // The window has to be shown first: a child widget never counts as visible while its window is
    // hidden, so the busy frame could not be observed.
    w.Show(vbModeless);
    bool busyWhilePacking = false;
    supportArchiveWriter() = [&](const QString& path, const QList<platform::ZipEntry>& entries) {
        busyWhilePacking = w.CaricamentoInCorso->isVisible();
        platform::writeZipArchive(path, entries);
    };
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdInvioMailArchivi->click();
        // value() gives an empty default when no box or label is there, so a missing question
        // fails the comparison instead of indexing out of range.
        EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo").toStdString(),
                  "Vuoi inviare mail per assistenza? (accertarsi che la connessione internet sia attiva)");
    }
    EXPECT_TRUE(busyWhilePacking);
    // The window itself is still shown, so this can be false only because the frame was hidden
    // again.
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    EXPECT_TRUE(platform::zipEntryNames(s.site.path("FileAssistenza.zip")).contains("Dati/DbBar.sqlite"));
    w.Unload();
}
