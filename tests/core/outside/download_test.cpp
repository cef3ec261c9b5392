#include "core/outside/download.h"

#include "loopbackservers.h"
#include "sitefixture.h"

#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

// Only a whole resource replaces the file; refusals, errors, time-outs and other schemes leave
// what was there, and no temporary file stays behind.
TEST(DownloadFile, WholeResourceOnlyOverHttp) {
    SiteFixture site;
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
                 {"file:///etc/passwd", 10, false, "VECCHIO"},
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
