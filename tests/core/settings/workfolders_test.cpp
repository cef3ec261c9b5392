/*
 * Runs cartelle_file against a site made by SiteFixture and then looks at the disk: which folders
 * now exist, which exchange files were removed, and which files were given default contents. The
 * tests that call it run PathProgramma first, so that the station's paths are set. The last test
 * calls EliminaFileInterscambio alone.
 */
#include "core/base/keywords.h"
#include "core/settings/stationroot.h"
#include "core/base/stationstate.h"
#include "core/settings/workfolders.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "sitefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(WorkFolders, FirstStartOnTheMaster) {
    SiteFixture site;
    PathProgramma();
    parolechiavetradotte();
    // One loose file and one in a subfolder, so that the checks can tell emptying the folder from
    // deleting its whole tree.
    site.writeFile("InterScambio/Messaggio1.Txt", "x");
    site.writeFile("InterScambio/Sub/keep.txt", "x");
    site.writeFile("InterScambioStampe/Stampa.txt", "x");
    site.writeFile("FileSconti.txt", "x");

    cartelle_file();
    for (const char* f : {"Ordini", "ZonaScontrini", "Bilance", "Icone", "ImmaginiProdotti", "Stampe"})
        EXPECT_TRUE(QFileInfo(site.path(f)).isDir()) << f;
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Messaggio1.Txt")));
    EXPECT_TRUE(QFile::exists(site.path("InterScambio/Sub/keep.txt")));  // subfolders stay
    EXPECT_TRUE(QDir(site.path("InterScambioStampe")).isEmpty());
    EXPECT_FALSE(QFile::exists(site.path("FileSconti.txt")));
    EXPECT_TRUE(platform::fileExists(station().PathBackup + "\\Saldi.ini"));
    EXPECT_EQ(site.readFile("DataBase/TabellaCausali.ini"),
              "1=Contante\r\n2=Bancomat\r\n3=Carta credito\r\n4=Ticket\r\n5=Assegno\r\n6=Bonifico\r\n7=Vaglia\r\n8=Altro\r\n");
}

TEST(WorkFolders, ExistingFilesAreLeftAlone) {
    SiteFixture site;
    PathProgramma();
    // Zero bytes still count as an existing file: the default payment names are written when the
    // file is absent, not when it is empty.
    site.writeFile("DataBase/TabellaCausali.ini", "");
    platform::writeText(station().PathBackup + "\\Saldi.ini", "1;2;3\r\n");
    cartelle_file();
    EXPECT_EQ(site.readFile("DataBase/TabellaCausali.ini"), "");
    EXPECT_EQ(platform::readText(station().PathBackup + "\\Saldi.ini"), "1;2;3\r\n");
}

TEST(WorkFolders, EnglishPaymentNames) {
    SiteFixture site;
    PathProgramma();
    station().Lingua = "English";
    const TranslateFunction tr = [](const QString& t) {
        // The text is put in upper case before the lookup and comes back unchanged when it has no
        // entry, which is why "Bancomat" stays as it is.
        static const QHash<QString, QString> list = {{"CONTANTE", "Cash"}, {"TICKET", "Voucher"}, {"ALTRO", "Other"}};
        return list.value(t.toUpper(), t);
    };
    parolechiavetradotte(tr);
    cartelle_file(tr);
    const QStringList lines = platform::readLines(station().PathDataBase + "\\TabellaCausali.ini");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "1=Cash");
    EXPECT_EQ(lines[1], "2=Bancomat");
    // The list counts from 0 and the payment codes from 1, so index 3 holds code 4.
    EXPECT_EQ(lines[3], "4=Voucher");
    EXPECT_EQ(lines[7], "8=Other");
}

TEST(WorkFolders, EmptyingInterScambio) {
    SiteFixture site;
    site.writeFile("InterScambio/Comando1.Txt", "x");
    site.writeFile("InterScambio/Sub/keep.txt", "x");
    EliminaFileInterscambio();
    EXPECT_FALSE(QFile::exists(site.path("InterScambio/Comando1.Txt")));
    EXPECT_TRUE(QFile::exists(site.path("InterScambio/Sub/keep.txt")));
}
