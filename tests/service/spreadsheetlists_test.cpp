#include "service/spreadsheetlists.h"

#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "modalscript.h"
#include "platform/spreadsheet.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

using platform::SheetCell;
using Sheet = std::vector<std::vector<SheetCell>>;

SheetCell t(const char* text) { return SheetCell::of(QString::fromUtf8(text)); }

// A site whose workbook "Files\Lista.xls" holds the sheet given; the list has 51 columns.
struct Reader {
    SiteFixture site;
    ListModel list;
    QString file;
    explicit Reader(Sheet sheet) {
        site.writeFile("Files/Lista.xls", "xls");
        file = site.programFolder() + "\\Files\\Lista.xls";
        platform::setWorkbookOpener([sheet](const QString&) { return std::make_unique<platform::MemoryWorkbook>(sheet); });
        for (int c = 0; c <= 50; ++c) list.addColumn(QString::number(c));
    }
    ~Reader() { platform::setWorkbookOpener(nullptr); }
    QStringList row(int i, int n) const {
        QStringList cells{list.item(i).Text};
        for (int j = 1; j <= n; ++j) cells << list.item(i).SubItems(j);
        return cells;
    }
};

}  // namespace

// The header row sets the columns; rows 1 and 2 always count; the first empty row after them
// ends the data.
TEST(LeggiFileExcell, RowsAndColumnsOfTheSheet) {
    {
        Reader r({{t(""), t("ignorata")}, {t("a")}, {}, {t("mai letta")}});
        ASSERT_TRUE(LeggiFileExcell(r.file, r.list));
        ASSERT_EQ(r.list.count(), 2);
        EXPECT_EQ(r.row(1, 1), (QStringList{"+++", ""}));
        EXPECT_EQ(r.row(2, 1), (QStringList{"+++", ""}));
    }
    {
        Reader r({{t("Cod"), t("Nome")}, {}, {}, {t("x"), t("y")}});
        ASSERT_TRUE(LeggiFileExcell(r.file, r.list));
        ASSERT_EQ(r.list.count(), 2);
        EXPECT_EQ(r.row(2, 2), (QStringList{"+++", "", ""}));
    }
    {
        Reader r({{t("Cod"), t("Nome"), t("Note")}, {t(" rosso "), t("A&B"), t("A&B")}, {t("x")}, {}});
        ASSERT_TRUE(LeggiFileExcell(r.file, r.list));
        ASSERT_EQ(r.list.count(), 3);
        EXPECT_EQ(r.row(2, 3), (QStringList{"+++", "Rosso", "AB", "A&B"}));
    }
}

// Numbers and dates come in the station's forms.
TEST(LeggiFileExcell, NumbersAndDatesByLanguage) {
    for (const auto& [language, number] : {std::pair{"Italiano", "5,2"}, std::pair{"English", "5.2"}}) {
        Reader r({{t("Prezzo"), t("Data")}, {SheetCell::of(5.2), SheetCell{SheetCell::Date, 0, "2024-03-05"}}});
        station().Lingua = language;
        ASSERT_TRUE(LeggiFileExcell(r.file, r.list));
        EXPECT_EQ(r.row(2, 2), (QStringList{"+++", number, "05/03/2024"})) << language;
    }
}

// A missing file: both messages, false, and the list as it was.
TEST(LeggiFileExcell, MissingFileKeepsTheList) {
    SiteFixture site;
    ListModel list;
    list.addColumn("0");
    list.add("vecchia");
    ModalScript script;
    script.expectPlain(vb::OK);
    script.expectPlain(vb::OK);
    EXPECT_FALSE(LeggiFileExcell(site.programFolder() + "\\Manca.xls", list));
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].texts["text"], "File Traduzione non trovato!");
    EXPECT_EQ(script.shown()[1].texts["text"], "Selezionare file!");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).Text, "vecchia");
    EXPECT_TRUE(site.errorLog().contains("LeggiFileExcell: "));
}

// A list without a column for a cell fails the read (and says so) at that cell: the row being
// written stays with the cells before it.
TEST(LeggiFileExcell, ListWithoutTheColumnsFails) {
    Reader r({{t("a"), t("b"), t("c")}, {t("1"), t("2"), t("3")}});
    r.list.clearColumns();
    r.list.addColumn("0");
    r.list.addColumn("1");
    ModalScript script;
    script.expectPlain(vb::OK);
    EXPECT_FALSE(LeggiFileExcell(r.file, r.list));
    EXPECT_EQ(script.shown().at(0).texts["text"], "Selezionare file!");
    ASSERT_EQ(r.list.count(), 1);
    EXPECT_EQ(r.row(1, 2), (QStringList{"+++", "A", ""}));
}

// The real workbook through libfreexl: the translation sheet of the start-up tests.
TEST(LeggiFileExcell, ReadsAnXlsWorkbook) {
    SiteFixture site;
    ListModel list;
    for (int c = 0; c <= 15; ++c) list.addColumn(QString::number(c));
    ReadProgress progress{"frmPrincipale", nullptr, nullptr};
    int max = 0, last = 0;
    progress.setRange = [&](int, int m) { max = m; };
    progress.setValue = [&](int v) { last = v; };
    ASSERT_TRUE(LeggiFileExcell(QString(ORDALIS_SOURCE_DIR) + "/tests/core/startup/ListaTraduzioni.xls", list, &progress));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(2).SubItems(1), "Amministratore");
    EXPECT_EQ(list.item(2).SubItems(2), "Administrator");
    EXPECT_EQ(list.item(3).SubItems(1), "Menù Funzioni");
    EXPECT_EQ(max, 5);
    EXPECT_EQ(last, 4);
}

// Five empty first cells in a row end the data; rows without their sixth cell are skipped.
TEST(LeggiFileExcellPrenotazioni, FiveEmptyFirstCellsEndTheData) {
    Sheet sheet = {{t("intestazione"), {}, {}, {}, {}, t("x")},
                   {t("Rossi"), {}, {}, {}, {}, t("camera 1")},
                   {t("Senza sesta")},
                   {{}, {}, {}, {}, {}, t("prima colonna vuota")},
                   {}, {}, {}, {}, {},
                   {t("Dopo"), {}, {}, {}, {}, t("mai letta")}};
    Reader r(sheet);
    ASSERT_TRUE(LeggiFileExcellPrenotazioni(r.file, r.list));
    ASSERT_EQ(r.list.count(), 2);
    EXPECT_EQ(r.list.item(1).SubItems(6), "Camera 1");
    EXPECT_EQ(r.list.item(2).SubItems(6), "Prima colonna vuota");
}

// The end row is the one just below the fifth empty first cell: it is read with its sixth cell
// filled; the rows below it are not.
TEST(LeggiFileExcellPrenotazioni, TheRowAfterTheFiveEmptyCellsIsTheLast) {
    Sheet below = {{t("intestazione")}, {t("Rossi"), {}, {}, {}, {}, t("camera 1")}, {}, {}, {}, {}, {},
                   {{}, {}, {}, {}, {}, t("riga finale")}, {{}, {}, {}, {}, {}, t("mai letta")}};
    Reader b(below);
    ASSERT_TRUE(LeggiFileExcellPrenotazioni(b.file, b.list));
    ASSERT_EQ(b.list.count(), 2);
    EXPECT_EQ(b.list.item(1).SubItems(6), "Camera 1");
    EXPECT_EQ(b.list.item(2).SubItems(6), "Riga finale");
}

// Article lines carry their article's code and the category of the heading above them; the
// reading ends after "Fine file".
TEST(LeggiFileExcellRequisition, CodesAndCategories) {
    Sheet sheet = {{t("Bevande")},
                   {t("A1"), t("Acqua"), {}, {}, {}, {}, {}, {}, {}},
                   {{}, t("Acqua frizzante")},
                   {t("Group Total"), t("99")},
                   {t("Vini (12)")},
                   {t("B2"), t("Rosso")},
                   {t("Fine file")},
                   {t("C3"), t("mai letta")}};
    Reader r(sheet);
    ASSERT_TRUE(LeggiFileExcellRequisition(r.file, r.list));
    ASSERT_EQ(r.list.count(), 3);
    EXPECT_EQ(r.row(2, 9), (QStringList{"+++", "A1", "Acqua frizzante", "", "", "", "", "", "", "Bevande"}));
    EXPECT_EQ(r.list.item(3).SubItems(9), "Vini (12)");

    ASSERT_TRUE(LeggiFileExcellRequisitionCategorie(r.file, r.list));
    ASSERT_EQ(r.list.count(), 1);
    EXPECT_EQ(r.row(1, 2), (QStringList{"+++", "Bevande", "Acqua frizzante"}));
}

// The per-category layout: a heading cut before "(", rows naming "Category", "Sub Total" or
// "Group Total" skipped whatever else they hold, an article's first line (both cells filled)
// skipped, its further lines taken under the heading's category.
TEST(LeggiFileExcellRequisitionCategorie, CategoriesAndSkippedRows) {
    Sheet sheet = {{t("Category: Bar"), t("Descrizione")},
                   {t("Bevande (12)")},
                   {t("A1"), t("Acqua")},
                   {{}, t(" Acqua frizzante "), t("6"), {}, {}, {}, {}, {}, t("ignorata")},
                   {t("Sub Total"), t("99")},
                   {t("  Vini  ")},
                   {{}, t("Rosso")},
                   {t("x Group Total"), t("1")},
                   {t("Fine file")},
                   {{}, t("mai letta")}};
    Reader r(sheet);
    ASSERT_TRUE(LeggiFileExcellRequisitionCategorie(r.file, r.list));
    ASSERT_EQ(r.list.count(), 2);
    EXPECT_EQ(r.row(1, 9), (QStringList{"+++", "Bevande", "Acqua frizzante", "6", "", "", "", "", "", "ignorata"}));
    EXPECT_EQ(r.row(2, 2), (QStringList{"+++", "Vini", "Rosso"}));
}

TEST(LeggiFileExcellRequisition, MissingFileLeavesTheList) {
    SiteFixture site;
    ListModel list;
    list.add("vecchia");
    ModalScript script;
    script.expectPlain(vb::OK);
    EXPECT_FALSE(LeggiFileExcellRequisition(site.programFolder() + "\\Manca.xls", list));
    EXPECT_EQ(list.count(), 1);
}
