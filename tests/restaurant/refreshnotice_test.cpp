/*
 * Checks the refresh notice stations share through a text file. Raising it leaves
 * InterScambio/Refresh.txt empty, and a line with a station's name marks the notice as done for
 * that station. Reading answers "Refresh" while the file lacks the reader's own line, "No" once it
 * is there or when no notice was raised, and "Network error" when the root can't be reached.
 */
#include "restaurant/base/refreshnotice.h"
#include "core/base/stationstate.h"
#include "platform/textfile.h"
#include "modalscript.h"
#include "sitefixture.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(RefreshNotice, Cycle) {
    SiteFixture site(SiteFixture::Options{.master = false, .stationName = "SALA1"});
    const QString notice = "InterScambio/Refresh.txt";
    EXPECT_EQ(LeggiNotificaRefresh(), "No");  // never raised

    NotificaRefresh();
    EXPECT_EQ(site.readFile("../root/" + notice), QByteArray());
    EXPECT_EQ(LeggiNotificaRefresh(), "Refresh");

    platform::appendLine(refreshNoticePath(), "SALA2=Vero");
    EXPECT_EQ(LeggiNotificaRefresh(), "Refresh");
    platform::appendLine(refreshNoticePath(), "SALA1=Vero");
    EXPECT_EQ(LeggiNotificaRefresh(), "No");

    NotificaRefresh();  // a new notice empties the file again
    EXPECT_EQ(site.readFile("../root/" + notice), QByteArray());
    EXPECT_EQ(LeggiNotificaRefresh(), "Refresh");
}

// Which lines in the file count as this station's (station SALA1).
TEST(RefreshNotice, OnlyTheStationsOwnLineCounts) {
    // The name is compared whole and in its exact case: SALA10, XSALA1 and sala1 are other
    // stations. The "=Vero" part and the carriage return may be missing.
    struct Case {
        QByteArray content;
        QString expected;
    } cases[] = {
        {"SALA1=Vero\r\n", "No"},
        {"CASSA=Vero\r\nSALA1=Vero\r\n", "No"},
        {"SALA1\r\n", "No"},
        {"SALA1=Vero\n", "No"},
        {"SALA10=Vero\r\n", "Refresh"},
        {"XSALA1=Vero\r\n", "Refresh"},
        {"sala1=Vero\r\n", "Refresh"},
        {"\r\n", "Refresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        SiteFixture site(SiteFixture::Options{.stationName = "SALA1"});
        site.writeFile("InterScambio/Refresh.txt", c.content);
        EXPECT_EQ(LeggiNotificaRefresh(), c.expected);
    }
}

TEST(RefreshNotice, UnreachableRoot) {
    SiteFixture site(SiteFixture::Options{.master = false, .stationName = "SALA1"});
    const QString root = station().databaseRoot;
    station().databaseRoot = site.path("NoSuchShare");
    {
        ModalScript script;
        script.expect("frmInfo");
        EXPECT_EQ(LeggiNotificaRefresh(), "Network error");
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Network error...");
    }

    station().databaseRoot = root;
    // The root itself is back and stays in place, so the failed write can still be logged in its
    // DataBase folder.
    QDir(root + "/InterScambio").removeRecursively();
    NotificaRefresh();  // only logged
    EXPECT_TRUE(QString::fromLatin1(site.readFile("../root/DataBase/Errori.ini")).contains("-Global-NotificaRefresh-]"));
}
