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
    EXPECT_EQ(rowsOfList(), (QStringList{"+++:Italiano=English", "+++:Amministratore=Administrator",
                                         "+++:Menù Funzioni=Function menu"}));
    EXPECT_EQ(Traduci("AMMINISTRATORE"), "Administrator");
    EXPECT_EQ(Traduci("&Menù funzioni"), "Function menu");
}

TEST(TranslationFile, TextFilesInEitherEncoding) {
    struct Case {
        const char* file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"ListaTraduzioni.csv", "Italiano;English\r\n\"Conto; totale\";Bill total\r\nCaff\xc3\xa8;Coffee\r\n"},
        {"ListaTraduzioni.txt", "Italiano\tEnglish\nConto; totale\tBill total\nCaff\xe8\tCoffee\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        UiFixture site;
        station().Lingua = "English";
        site.writeFile(QString("DataBase/") + c.file, c.bytes);
        CaricaFileTraduzioni();
        EXPECT_EQ(Traduci("conto; totale"), "Bill total");
        EXPECT_EQ(Traduci("Caffè"), "Coffee");
    }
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
