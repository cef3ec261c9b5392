#include "core/forms/mainservices.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/startup/translationfile.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList rowsOfList() {
    QStringList out;
    const ListModel& l = ListaTraduzioni();
    for (int i = 1; i <= l.count(); ++i) out << l.item(i).Text + ":" + l.item(i).SubItems(1) + "=" + l.item(i).SubItems(2);
    return out;
}

}  // namespace

TEST(TranslationFile, SheetRules) {
    const QList<QStringList> sheet = {
        {"Italiano", "English", "", "Note"},        // two columns read: C is empty
        {" conto ", "&Bill", "x", "y"},
        {"", ""},                                    // row 3 empty: reading stops here
        {"Dopo", "After"},
    };
    EXPECT_EQ(translationRows(sheet), (QList<QStringList>{{"Italiano", "English"}, {"Conto", "Bill"}}));
    const QList<QStringList> emptyStart = {{"A", "B"}, {"", ""}, {"c", "d"}, {}};
    EXPECT_EQ(translationRows(emptyStart).size(), 3);  // an empty row 2 is loaded as it is
    EXPECT_EQ(translationRows({{"Solo"}, {"uno", "due"}}), (QList<QStringList>{{"Solo"}, {"Uno"}}));
}

TEST(TranslationFile, ReadsTheWorkbookOfTheSite) {
    UiFixture site;
    station().Lingua = "English";
    QFile::copy(ORDALIS_SOURCE_DIR "/tests/core/startup/ListaTraduzioni.xls", site.path("DataBase/ListaTraduzioni.xls"));
    CaricaFileTraduzioni();
    EXPECT_EQ(rowsOfList().mid(0, 3), (QStringList{"+++:Italiano=English", "+++:Amministratore=Administrator",
                                                   "+++:Menù Funzioni=Function menu"}));
    EXPECT_EQ(Traduci("AMMINISTRATORE"), "Administrator");
    EXPECT_EQ(Traduci("&Menù funzioni"), "Function menu");
    EXPECT_EQ(Traduci("Reparto"), "Reparto");  // a row the workbook lacks stays Italian
}

// The table is the file's rows, in row order, and nothing else; the file read is left as it was.
TEST(TranslationFile, TheTableIsTheFilesRowsAndTheFileIsOnlyRead) {
    UiFixture site;
    station().Lingua = "English";
    const QByteArray older = "Italiano;English\r\nReparto;Section\r\nCaff\xe8;Coffee";
    site.writeFile("DataBase/ListaTraduzioni.csv", older);
    CaricaFileTraduzioni();
    EXPECT_EQ(rowsOfList(), (QStringList{"+++:Italiano=English", "+++:Reparto=Section", "+++:Caffè=Coffee"}));
    EXPECT_EQ(Traduci("Reparto"), "Section");
    EXPECT_EQ(Traduci("Amministratore"), "Amministratore");
    QFile file(site.path("DataBase/ListaTraduzioni.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), older);
    file.close();
    CaricaFileTraduzioni();
    EXPECT_EQ(ListaTraduzioni().count(), 3);
}

// Back to Italian keeps the table; English again reads the file anew. A source text holding
// "&" never matches: only the text being translated loses its "&".
TEST(TranslationFile, EnglishAgainReadsTheFileAnew) {
    UiFixture site;
    station().Lingua = "English";
    site.writeFile("DataBase/ListaTraduzioni.csv", "Italiano;English\r\n&Salva;Save\r\nConto;Bill");
    CaricaFileTraduzioni();
    EXPECT_EQ(Traduci("Conto"), "Bill");
    EXPECT_EQ(Traduci("&Salva"), "&Salva");
    EXPECT_EQ(Traduci("Salva"), "Salva");
    site.writeFile("DataBase/ListaTraduzioni.csv", "Italiano;English\r\nConto;Check");
    station().Lingua = "Italiano";
    CaricaFileTraduzioni();
    EXPECT_EQ(ListaTraduzioni().count(), 3);
    station().Lingua = "English";
    CaricaFileTraduzioni();
    EXPECT_EQ(rowsOfList(), (QStringList{"+++:Italiano=English", "+++:Conto=Check"}));
    station().Lingua = "Italiano";
}

// UTF-8 only with a byte-order mark; the separator is guessed from what stands outside quotes.
TEST(TranslationFile, TextFilesInEitherEncoding) {
    struct Case {
        const char* file;
        QByteArray bytes;
        QString source, translation;
    };
    const Case cases[] = {
        {"ListaTraduzioni.csv", "\xef\xbb\xbfItaliano;English\r\n\"Conto; totale\";Bill total\r\nCaff\xc3\xa8;Coffee\r\n",
         "conto; totale", "Bill total"},
        {"ListaTraduzioni.txt", "Italiano\tEnglish\nConto; totale\tBill total\nCaff\xe8\tCoffee\n", "conto; totale",
         "Bill total"},
        // the first line's ';' stands inside quotes: the file is separated by commas
        {"ListaTraduzioni.csv", "\"Conto; totale\",\"Bill; total\"\r\nCaff\xe8,Coffee\r\n", "conto; totale",
         "Bill; total"},
        // and its tab too: ';' it is
        {"ListaTraduzioni.txt", "\"Conto\ttotale\";\"Bill\ttotal\"\r\nCaff\xe8;Coffee\r\n", "conto\ttotale",
         "Bill\ttotal"},
        // the list the service toolbox writes: "|" between the two texts
        {"ListaTraduzioni.txt", "Italiano|English\r\nConto; totale|Bill total\r\nCaff\xe8|Coffee\r\n", "conto; totale",
         "Bill total"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        UiFixture site;
        station().Lingua = "English";
        site.writeFile(QString("DataBase/") + c.file, c.bytes);
        CaricaFileTraduzioni();
        EXPECT_EQ(Traduci(c.source), c.translation);
        EXPECT_EQ(Traduci("Caffè"), "Coffee");
    }
    // Windows-1252 text that happens to be valid UTF-8 stays Windows-1252.
    UiFixture site;
    station().Lingua = "English";
    site.writeFile("DataBase/ListaTraduzioni.csv", "Italiano;English\r\nPi\xc3\xb9;More\r\n");
    CaricaFileTraduzioni();
    EXPECT_EQ(Traduci(QString::fromUtf8("PiÃ¹")), "More");
    EXPECT_EQ(Traduci(QString::fromUtf8("Più")), QString::fromUtf8("Più"));
}

TEST(TranslationFile, ItalianKeepsTheListAndAMissingFileIsReported) {
    UiFixture site;
    addTranslation("Conto", "Bill");
    CaricaFileTraduzioni();  // Italian: nothing read, nothing cleared
    EXPECT_EQ(ListaTraduzioni().count(), 1);
    station().Lingua = "English";
    ModalScript script;
    script.expectPlain(vb::OK);
    script.expectPlain(vb::OK);
    CaricaFileTraduzioni();
    EXPECT_EQ(script.shown()[0].texts["text"], "File Traduzione non trovato!");
    EXPECT_EQ(script.shown()[1].texts["text"], "Selezionare file!");
    EXPECT_EQ(ListaTraduzioni().count(), 0);
    EXPECT_EQ(Traduci("Conto"), "Conto");
}
