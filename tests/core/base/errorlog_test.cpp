#include "core/base/errorlog.h"
#include "core/dialogs/uiinit.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "sitefixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QStringList plain, themed;
};

// Records every message instead of showing it.
struct MessageRecorder {
    Shown shown;
    MessageRecorder() {
        setPlainMessageHandler([this](const QString& t, int, const QString&) { shown.plain << t; return vb::OK; });
        setThemedNoticeHandler([this](const QString& t, int, const QString&) { shown.themed << t; });
    }
    ~MessageRecorder() {
        installInterfaceServices();  // back to the handlers of program start
    }
};

}  // namespace

TEST(ErrorLog, LineLayout) {
    const QDateTime when(QDate(2009, 3, 25), QTime(18, 4, 59));
    EXPECT_EQ(errorLogLine("SALA1", when, "Object required", 424, "frmClienti", "Form_Load"),
              "[SALA1]-25/03/2009-18:04:59- Des.:Object required Err.N.:424 *-frmClienti-Form_Load-]");
    EXPECT_EQ(errorLogLine("S", when, "", 7, "o", "p"), "[S]-25/03/2009-18:04:59- Des.: Err.N.:7 *-o-p-]");
}

// Where each error number goes, on a room station (root and program folder apart).
TEST(ErrorLog, SpecialNumbersOnRoomStation) {
    struct Case {
        int number;
        bool siteLog, stationLog;
        int plain, themed;
    } cases[] = {
        {424, true, false, 0, 0},
        {3043, false, true, 1, 0},
        {3044, false, true, 1, 0},
        {52, false, true, 0, 0},
        {20526, false, false, 0, 1},
        {71, false, false, 0, 1},
        {-2147217900, true, false, 0, 0},  // 32-bit numbers of outside components are kept
    };
    for (const Case& c : cases) {
        SiteFixture site(SiteFixture::Options{.master = false, .stationName = "SALA1"});
        MessageRecorder rec;
        TracciaErrore(AppError(c.number, "boom"), "frmX", "Proc");
        SCOPED_TRACE(c.number);
        EXPECT_EQ(QFile::exists(site.rootPath("DataBase/Errori.ini")), c.siteLog);
        EXPECT_EQ(QFile::exists(site.path("DataBase/Errori.ini")), c.stationLog);
        EXPECT_EQ(rec.shown.plain.size(), c.plain);
        EXPECT_EQ(rec.shown.themed.size(), c.themed);
        EXPECT_EQ(NumeroErrore, c.number);
        if (c.plain) {
            EXPECT_EQ(rec.shown.plain.first(), "Network error. Retry! path:" + site.root());
        }
    }
}

TEST(ErrorLog, LogsPendingErrorOnceAndClearsIt) {
    SiteFixture site;
    setPendingError(424, "Object required");
    TracciaErrore("frmClienti", "Form_Load");
    TracciaErrore("Mod", "TimeOut");  // nothing pending: number 0, empty description
    const QByteArray log = site.readFile("DataBase/Errori.ini");
    const QList<QByteArray> lines = log.split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines and the tail after the last CR LF
    EXPECT_TRUE(lines[0].endsWith("- Des.:Object required Err.N.:424 *-frmClienti-Form_Load-]\r"));
    EXPECT_TRUE(lines[1].endsWith("- Des.: Err.N.:0 *-Mod-TimeOut-]\r"));
    EXPECT_TRUE(lines[0].startsWith("[CASSA1]-15/01/2026-12:00:00"));
}

TEST(ErrorLog, FallsBackWhenSiteLogUnwritable) {
    SiteFixture site;
    // A folder where the log file should be makes the append fail.
    QDir().mkpath(site.path("DataBase/Errori.ini"));
    TracciaErrore(AppError(424, "first"), "o", "p");
    const QByteArray fb = site.readFile("DataBase/Errori2.ini");
    EXPECT_TRUE(fb.contains("*-o-p-]"));
    EXPECT_FALSE(fb.contains("first"));  // the fallback line carries the failure, not the error
}

TEST(ErrorLog, NeverThrowsWhenNothingIsWritable) {
    SiteFixture site;
    station().databaseRoot = "/nonexistent/root";
    EXPECT_NO_THROW(TracciaErrore(AppError(424, "x"), "o", "p"));
}

TEST(ErrorLog, MasterDeletesStationLogPastLimit) {
    SiteFixture site;
    site.writeFile("DataBase/Errori.ini", QByteArray(12000 - 2, 'x'));
    MessageRecorder rec;
    TracciaErrore(AppError(20526, ""), "o", "p");  // writes nothing, still checks the size
    EXPECT_EQ(site.readFile("DataBase/Errori.ini").size(), 11998);
    TracciaErrore(AppError(424, ""), "o", "p");  // now past 12,000 bytes
    EXPECT_FALSE(QFile::exists(site.path("DataBase/Errori.ini")));
    EXPECT_EQ(QDir(site.path("DataBase")).entryList({"Errori*"}, QDir::Files), QStringList());  // no copy kept
    TracciaErrore(AppError(3043, ""), "o", "p");  // the next line starts a new file
    EXPECT_EQ(site.readFile("DataBase/Errori.ini").count('\n'), 1);
}

TEST(ErrorLog, RunStepLogsAndGoesOn) {
    SiteFixture site;
    EXPECT_TRUE(runStep("o", "ok", [] {}));
    EXPECT_FALSE(runStep("Mod.Funz.", "apridb errtrace:9", [] { throw AppError(3024, "Could not find file"); }));
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("Err.N.:3024 *-Mod.Funz.-apridb errtrace:9-]"));
}
