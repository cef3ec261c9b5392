/*
 * Runs Crea_VerificaCamAdmin against a fresh MasterSite in each test and reads back the
 * Collaboratori rows and the site's log lines.
 */
#include "mainwindow/adminwaiter.h"
#include "mastersite.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

TEST(AdminWaiter, CreatedOnceThenCodeReset) {
    struct Case {
        QStringList before;  // CodColl|Cognome|Nome|Qualifica|Tarvo
        QStringList after;
    };
    // A row with surname "Admin" only has its code changed: in the third case 8 becomes 999, while
    // "ADMIN" with code 9 stays as it was.
    const Case cases[] = {
        {{}, {"999|Admin| |Cameriere|GKXSZ35848"}},
        {{"7|Admin|Mario|Capo|T1"}, {"999|Admin|Mario|Capo|T1"}},
        {{"5|Rossi|Ugo|Cameriere|X", "8|Admin|A|B|C", "9|ADMIN|D|E|F"},
         {"5|Rossi|Ugo|Cameriere|X", "999|Admin|A|B|C", "9|ADMIN|D|E|F"}},
    };
    for (const Case& c : cases) {
        MasterSite site;
        for (const QString& r : c.before) {
            const QStringList v = r.split('|');
            dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome, Qualifica, Tarvo) VALUES (?,?,?,?,?)",
                         {v[0], v[1], v[2], v[3], v[4]});
        }
        Crea_VerificaCamAdmin();
        Crea_VerificaCamAdmin();  // a second loading adds nothing
        // Sorting by rowid keeps insertion order, so a changed code doesn't move its row in the
        // comparison.
        EXPECT_EQ(site.rows("SELECT CodColl, Cognome, Nome, Qualifica, Tarvo FROM Collaboratori ORDER BY rowid"), c.after);
        EXPECT_TRUE(site.logLines().isEmpty());
    }
}

TEST(AdminWaiter, TerminalCodeFromSettingAndFailureLogged) {
    MasterSite site;
    site.setIni("SetUp.ini", "PresaComanda", "CodiceTarvoAdmin", "ZZ123");
    Crea_VerificaCamAdmin();
    EXPECT_EQ(site.rows("SELECT Tarvo FROM Collaboratori"), QStringList{"ZZ123"});

    // Without the table the call must still return, leaving exactly one log line.
    dbZorid.exec("DROP TABLE Collaboratori");
    Crea_VerificaCamAdmin();
    // ASSERT stops here on an empty log, before [0] is read.
    ASSERT_EQ(site.logLines().size(), 1);
    EXPECT_TRUE(site.logLines()[0].endsWith("-frmPrincipale-Crea_VerificaCamAdmin-]"));
    EXPECT_FALSE(site.logLines()[0].contains("ZZ123"));
}
