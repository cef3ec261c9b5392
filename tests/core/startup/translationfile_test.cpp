#include "core/forms/mainservices.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/startup/translationfile.h"
#include "core/base/regionalforms.h"
#include "core/base/sheetlist.h"
#include "platform/spreadsheet.h"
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

// A text laid out on lines is one quoted cell over those lines, as a spreadsheet writes it; a quote
// never closed loses none of the rows after it.
TEST(TranslationFile, AQuotedTextGoesOnOverItsLines) {
    UiFixture site;
    station().Lingua = "English";
    site.writeFile("DataBase/ListaTraduzioni.csv",
                   "Italiano;English\r\n\"Riga uno\r\n\r\nriga due\";\"Line one\r\n\r\nline two\"\r\nConto;Bill\r\n\"Aperta;Open\r\n"
                   "Reparto;Section\r\n");
    CaricaFileTraduzioni();
    EXPECT_EQ(Traduci("Riga uno\n\nriga due"), "Line one\n\nline two");
    EXPECT_EQ(Traduci("Conto"), "Bill");
    EXPECT_EQ(Traduci("Reparto"), "Section");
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

// The start-up's loading and the sheet reader of the service toolbox give the same rows, from a
// workbook (numbers, dates, "&" and blanks where they matter) and from the demo's list; a
// translation whose "&" stands before its first letter still starts with a capital.
TEST(TranslationFile, TheStartUpReadsTheRowsTheSheetReaderReads) {
    using platform::SheetCell;
    const auto listRows = [](const ListModel& l) {
        QList<QStringList> out;
        for (int i = 1; i <= l.count(); ++i) {
            QStringList row{l.item(i).Text};
            for (int c = 1; c <= 15; ++c) row << l.item(i).SubItems(c);
            out << row;
        }
        return out;
    };
    const auto sheetReader = [](const QString& file) {
        ListModel list;
        for (int c = 0; c <= 15; ++c) list.addColumn(QString());
        EXPECT_TRUE(LeggiFileExcell(file, list));
        return list;
    };
    const std::vector<std::vector<SheetCell>> book = {
        {SheetCell::of(QString("Italiano")), SheetCell::of(QString("English")), SheetCell::of(QString("Nota"))},
        {SheetCell::of(QString("  conto ")), SheetCell::of(QString(" &bill ")), SheetCell::of(QString("a&b"))},
        {SheetCell::of(1.5), SheetCell::of(QString("one and a half"))},
        {SheetCell{SheetCell::Date, 0, "2024-05-06"}, SheetCell::of(QString("&&exit"))},
        {},
        {SheetCell::of(QString("Dopo")), SheetCell::of(QString("After"))},
    };
    {
        UiFixture site;
        station().Lingua = "English";
        site.writeFile("DataBase/ListaTraduzioni.xls", "xls");
        platform::setWorkbookOpener([book](const QString&) { return std::make_unique<platform::MemoryWorkbook>(book); });
        CaricaFileTraduzioni();
        const QList<QStringList> loaded = listRows(ListaTraduzioni());
        EXPECT_EQ(loaded, listRows(sheetReader(site.programFolder() + "\\DataBase\\ListaTraduzioni.xls")));
        platform::setWorkbookOpener(nullptr);
        ASSERT_EQ(loaded.size(), 4);
        EXPECT_EQ(loaded[1].mid(0, 4), (QStringList{"+++", "Conto", "Bill", "A&b"}));
        EXPECT_EQ(loaded[2].mid(1, 2), (QStringList{regionalNumberText(1.5), "One and a half"}));
        EXPECT_EQ(loaded[3].mid(1, 2), (QStringList{"06/05/2024", "Exit"}));
        EXPECT_EQ(Traduci("Conto"), "Bill");
    }
    {
        UiFixture site;
        station().Lingua = "English";
        QFile demo(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv");
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        QByteArray bytes = demo.readAll();
        bytes += "Chiudi la cassa di prova; &close the test till\r\n";
        site.writeFile("DataBase/ListaTraduzioni.csv", bytes);
        CaricaFileTraduzioni();
        const QList<QStringList> loaded = listRows(ListaTraduzioni());
        std::vector<std::vector<SheetCell>> texts;
        for (const QStringList& row : readSpreadsheetRows(site.path("DataBase/ListaTraduzioni.csv"))) {
            texts.emplace_back();
            for (const QString& cell : row) texts.back().push_back(SheetCell::of(cell));
        }
        site.writeFile("Files/Demo.xls", "xls");
        platform::setWorkbookOpener([texts](const QString&) { return std::make_unique<platform::MemoryWorkbook>(texts); });
        EXPECT_EQ(loaded, listRows(sheetReader(site.programFolder() + "\\Files\\Demo.xls")));
        platform::setWorkbookOpener(nullptr);
        EXPECT_GT(loaded.size(), 3000);
        EXPECT_EQ(Traduci("Chiudi la cassa di prova"), "Close the test till");
    }
}
