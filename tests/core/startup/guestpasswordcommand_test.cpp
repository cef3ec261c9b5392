/*
 * Runs the built ordalis program as a child process with --set-guest-password, feeds it a password
 * through a pipe or a terminal, and then judges the result from the test's own process. Each test
 * starts from a site newly created in a temporary folder. The child and the test share nothing but
 * the files on disk, so a check points the test's station state at the site and asks the login
 * code whether the password matches.
 */
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/startup/operatorlogin.h"
#include "core/startup/sitecreation.h"
#include "platform/paths.h"
#include "pseudoterminal.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <termios.h>

// `ordalis --home DIR --set-guest-password` run as the installer runs it, on sites made by the
// site creation.
namespace {

struct GuestPasswordCommand : ::testing::Test {
    QTemporaryDir tmp;
    // Built from tmp.path(), so it has to stay declared after tmp.
    QString master = tmp.path() + "/master";

    void SetUp() override {
        QString error;
        ASSERT_TRUE(createSite(master, SiteOptions{}, &error)) << error.toStdString();
    }
    // The station state and home belong to the whole process and would otherwise still name this
    // test's temporary folder in the next one.
    void TearDown() override {
        resetStationState();
        platform::setStationHome({});
    }

    // A code of -1 means no normal exit: not started, timed out or crashed. It equals neither 0
    // nor 1, the codes the tests expect.
    struct Run {
        int code = -1;
        QString out, err;
    };
    static Run run(const QString& home, const QByteArray& input) {
        QProcess p;
        p.start(ORDALIS_BINARY_DIR "/ordalis", {"--home", home, "--set-guest-password"});
        if (!p.waitForStarted(10000)) return {};
        p.write(input);
        // Gives the child its end of input; without it the case that sends nothing could leave the
        // child waiting for a line.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // The guest password as the station sees it, with the database root at root.
    static bool guestPasswordIs(const QString& root, const QString& typed) {
        // Drops what an earlier check left in the station state, so the answer comes from the
        // files under root.
        resetStationState();
        platform::setStationHome(root);
        station().databaseRoot = root;
        return isGuestPassword(typed);
    }
    // The text as stored, not the password; empty when the key is absent.
    static QString storedValue(const QString& folder) {
        return LeggiIni(folder + "/StFisc.ini", "TrasmissioneDati", "PasswordOspite", QString());
    }
};

}  // namespace

TEST_F(GuestPasswordCommand, StoresTheTypedLineHashed) {
    const Run r = run(master, "Chiave di servizio\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("guest password set in " + master + "/StFisc.ini")) << r.out.toStdString();
    EXPECT_TRUE(guestPasswordIs(master, "Chiave di servizio"));
    EXPECT_TRUE(guestPasswordIs(master, "chiave di servizio"));  // compared as the login compares it
    EXPECT_FALSE(guestPasswordIs(master, "Chiave di servizi"));
    EXPECT_FALSE(guestPasswordIs(master, "Chiave di servizio\n"));
    QFile ini(master + "/StFisc.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Upper-cased before the search, so the plain password is found in whatever case it was
    // written.
    EXPECT_FALSE(ini.readAll().toUpper().contains("CHIAVE DI SERVIZIO"));
    EXPECT_FALSE(r.out.contains("Chiave", Qt::CaseInsensitive) || r.err.contains("Chiave", Qt::CaseInsensitive));

    // Set again, from a line with a Windows end: the new one replaces the old one.
    const Run again = run(master, "Altra\r\n");
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_TRUE(guestPasswordIs(master, "altra"));
    EXPECT_FALSE(guestPasswordIs(master, "Chiave di servizio"));
}

TEST_F(GuestPasswordCommand, RefusesWhatItCannotSet) {
    const Run first = run(master, "Prima\n");
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    // Kept to show that a refusal leaves the stored text itself untouched.
    const QString stored = storedValue(master);
    struct Case {
        const char* what;
        QString home;
        QByteArray input;
        QString message;
    };
    // The first two differ in that "\n" is a line with nothing on it and "" is no line at all. The
    // third folder exists but only holds the master site's folder; the fourth does not exist.
    const Case cases[] = {
        {"empty line", master, "\n", "Empty guest password refused"},
        {"no input", master, "", "Empty guest password refused"},
        {"not a station", tmp.path(), "Nuova\n", "Not a station folder"},
        {"missing folder", tmp.path() + "/none", "Nuova\n", "Not a station folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Run r = run(c.home, c.input);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(storedValue(master), stored);
        EXPECT_TRUE(guestPasswordIs(master, "Prima"));
    }
    // The refused folder must not gain a settings file from the attempt.
    EXPECT_FALSE(QFile::exists(tmp.path() + "/StFisc.ini"));
}

// A room station keeps no site settings of its own: the password goes to its master's StFisc.ini.
TEST_F(GuestPasswordCommand, RoomStationSetsItOnItsMaster) {
    const QString room = tmp.path() + "/sala";
    QString error;
    ASSERT_TRUE(createSite(room, SiteOptions{}, &error)) << error.toStdString();
    ScriviIni(room + "/StFisc.ini", "Postazione", "Tipo", "Sala");
    // Not knowing its master yet, it is refused without asking in a window.
    const Run unknown = run(room, "Sala di servizio\n");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_TRUE(unknown.err.contains("No database folder for this station")) << unknown.err.toStdString();
    EXPECT_TRUE(storedValue(room).isEmpty());

    // The setting names the master's DataBase folder, while the password is expected one level up,
    // in master/StFisc.ini.
    ScriviIni(room + "/StFisc.ini", "PercorsoDB", "Dove", master + "/DataBase");
    const Run r = run(room, "Sala di servizio\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(guestPasswordIs(master, "Sala di servizio"));
    EXPECT_TRUE(storedValue(room).isEmpty());
}

// On a terminal the password is asked for and not echoed; the terminal is given back as it was.
TEST_F(GuestPasswordCommand, TerminalInputIsNotEchoed) {
    PseudoTerminal tty;
    ASSERT_FALSE(tty.slave.isEmpty());
    termios before{};
    ASSERT_EQ(tcgetattr(tty.master, &before), 0);
    // Echo has to be on at the start, or the checks after the run would prove nothing.
    ASSERT_TRUE(before.c_lflag & ECHO);
    QProcess p;
    p.setStandardInputFile(tty.slave);
    // waitForReadyRead reports only the current read channel, and the prompt comes on standard
    // error.
    p.setReadChannel(QProcess::StandardError);
    p.start(ORDALIS_BINARY_DIR "/ordalis", {"--home", master, "--set-guest-password"});
    ASSERT_TRUE(p.waitForStarted(10000));
    QByteArray prompt;
    while (!prompt.contains("Guest password:") && p.waitForReadyRead(30000)) prompt += p.readAllStandardError();
    ASSERT_TRUE(prompt.contains("Guest password:")) << prompt.toStdString();
    // Typed only after the prompt has been seen, since a terminal echoes what arrives while echo
    // is still on. The 9 bytes are the 8 letters and the newline that completes the line.
    ASSERT_EQ(::write(tty.master, "Nascosta\n", 9), 9);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(tty.drain().contains("Nascosta"));
    termios after{};
    ASSERT_EQ(tcgetattr(tty.master, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_TRUE(guestPasswordIs(master, "Nascosta"));
}
