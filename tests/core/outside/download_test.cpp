#include "core/outside/download.h"

#include "loopbackservers.h"
#include "sitefixture.h"

#include <QFile>
#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

// Only a whole resource replaces the file; refusals, errors and stalled transfers leave what was
// there, and no temporary file stays behind. A local file address is copied like a web one.
TEST(DownloadFile, WholeResourceOnly) {
    SiteFixture site;
    site.writeFile("Scambio/listino.xls", "LISTINO LOCALE");
    const QByteArray local = QUrl::fromLocalFile(site.path("Scambio/listino.xls")).toEncoded();
    FakeHttpServer http({{"/listino.xls", {200, "NUOVO LISTINO"}},
                         {"/manca.xls", {404, "no"}},
                         {"/errore.xls", {500, "boom"}},
                         {"/lento.xls", {200, "", true}}});
    struct Case {
        QByteArray url;
        int timeout;
        bool ok;
        QByteArray content;
    } cases[] = {{http.url("/listino.xls"), 10, true, "NUOVO LISTINO"},
                 {http.url("/manca.xls"), 10, false, "VECCHIO"},
                 {http.url("/errore.xls"), 10, false, "VECCHIO"},
                 {"ftp://127.0.0.1/listino.xls", 10, false, "VECCHIO"},
                 {local, 10, true, "LISTINO LOCALE"},
                 {"file:///nessuna/cartella/listino.xls", 10, false, "VECCHIO"},
                 {"http://127.0.0.1:1/listino.xls", 10, false, "VECCHIO"},
                 {http.url("/lento.xls"), 1, false, "VECCHIO"}};
    for (const Case& c : cases) {
        site.writeFile("Files/FilePrezziTabacchi.xls", "VECCHIO");
        EXPECT_EQ(DownloadFile(QString::fromLatin1(c.url), site.programFolder() + "\\Files\\FilePrezziTabacchi.xls",
                               c.timeout),
                  c.ok)
            << c.url.toStdString();
        EXPECT_EQ(site.readFile("Files/FilePrezziTabacchi.xls"), c.content) << c.url.toStdString();
        EXPECT_EQ(QDir(site.path("Files")).entryList(QDir::Files).size(), 1) << c.url.toStdString();
    }
}

TEST(DownloadFile, MissingFolderGivesFalseAndNoFile) {
    SiteFixture site;
    FakeHttpServer http({{"/a", {200, "x"}}});
    EXPECT_FALSE(DownloadFile(QString::fromLatin1(http.url("/a")), site.programFolder() + "\\Manca\\a.xls"));
    EXPECT_FALSE(QFile::exists(site.path("Manca/a.xls")));
}

// A transfer that keeps arriving is not cut off by a clock of its own, however long it takes; one
// that stalls is. A failed download logs nothing: the caller says what it means.
TEST(DownloadFile, SlowButLiveTransfersFinishAndFailuresAreSilent) {
    SiteFixture site;
    FakeHttpServer http({{"/goccia.xls", {200, "GOCCIA A GOCCIA", false, 150}}});
    const QString file = site.programFolder() + "\\Files\\FilePrezziTabacchi.xls";
    site.writeFile("Files/FilePrezziTabacchi.xls", "VECCHIO");
    EXPECT_TRUE(DownloadFile(QString::fromLatin1(http.url("/goccia.xls")), file, 1));  // about 2 s in all
    EXPECT_EQ(site.readFile("Files/FilePrezziTabacchi.xls"), "GOCCIA A GOCCIA");

    for (const QString& address : {QString("listino prezzi"), QString("mailto:a@b.it"), QString()})
        EXPECT_FALSE(DownloadFile(address, file, 1)) << address.toStdString();
    QDir(site.path("Files")).mkpath("Cartella");  // a path that is a folder cannot be written
    EXPECT_FALSE(DownloadFile(QString::fromLatin1(http.url("/goccia.xls")), site.programFolder() + "\\Files\\Cartella", 1));
    EXPECT_EQ(site.siteErrorLog().toStdString(), "");
}
