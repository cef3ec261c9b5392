/*
 * Checks sorting at two levels: plain text rows sorted by a column, and a whole ListModel sorted
 * by header clicks. A second column or a tag travels with the keys, so a row whose cells came
 * apart would fail the test. The click tests read the column kinds from the shared
 * TipoColonnaLista and pass in the list's SortDescending, which each click reverses. A bad column
 * throws AppError from the row routines, while the list routines log it and leave the rows alone.
 */
#include "core/base/listmodel.h"
#include "core/lists/listsort.h"
#include "platform/apperror.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {
// Rows of (key, second column): the second column shows the rows moved whole.
TextRows rowsOf(const QStringList& keys) {
    std::vector<QStringList> rows;
    for (int i = 0; i < keys.size(); ++i) rows.push_back({keys[i], QString("r%1").arg(i + 1)});
    return TextRows(rows);
}
}  // namespace

TEST(ListSort, ByKindAndDirection) {
    SiteFixture site;  // Italian station: "," decimal mark, dd/MM/yyyy
    // The tags name the input positions, so {"r2", "r3", "r1"} means that the second row came
    // first. Text that is no number sorts below 3, and "1.200,50" is read with the Italian marks
    // as 1200.5, hence after "99,9". A text that is no date lands between 1999 and 2024 instead of
    // at an end. Text ignores case: Acqua and acqua are equal and keep their input order, r2
    // before r4, in both directions. Kind None leaves the rows as they are.
    struct Case {
        QStringList keys;
        int kind;
        bool ascending;
        QStringList sorted, tags;
    } cases[] = {
        {{"12", "abc", "3"}, sortkind::Number, true, {"abc", "3", "12"}, {"r2", "r3", "r1"}},
        {{"12", "abc", "3"}, sortkind::Number, false, {"12", "3", "abc"}, {"r1", "r3", "r2"}},
        {{"1.200,50", "99,9", "-4"}, sortkind::Number, true, {"-4", "99,9", "1.200,50"}, {"r3", "r2", "r1"}},
        {{"03/02/2024", "nessuna", "25/12/1999", "01/01/2024"}, sortkind::Date, true,
         {"25/12/1999", "nessuna", "01/01/2024", "03/02/2024"}, {"r3", "r2", "r4", "r1"}},
        {{"03/02/2024", "25/12/1999", "01/01/2024"}, sortkind::Date, false,
         {"03/02/2024", "01/01/2024", "25/12/1999"}, {"r1", "r3", "r2"}},
        {{"pane", "Acqua", "birra", "acqua"}, sortkind::Text, true, {"Acqua", "acqua", "birra", "pane"},
         {"r2", "r4", "r3", "r1"}},
        {{"pane", "Acqua", "birra", "acqua"}, sortkind::Text, false, {"pane", "birra", "Acqua", "acqua"},
         {"r1", "r3", "r2", "r4"}},
        {{"b", "a"}, sortkind::None, true, {"b", "a"}, {"r1", "r2"}},
        {{}, sortkind::Number, true, {}, {}},
        {{"7"}, sortkind::Date, false, {"7"}, {"r1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.keys.join(",") + QString(" kind %1 %2").arg(c.kind).arg(c.ascending)).toStdString());
        TextRows rows = rowsOf(c.keys);
        sortRowsByColumn(rows, 1, 2, c.kind, c.ascending);
        EXPECT_EQ(rows.column(1), c.sorted);
        EXPECT_EQ(rows.column(2), c.tags);
    }
}

TEST(ListSort, SortsByTheClickedColumnAndReverses) {
    SiteFixture site;
    TextRows rows({{"Pizza", "8,50", "x"}, {"Birra", "4", "y"}, {"Vino", "15", "z"}});
    // Sorts on column 2 of 3. As numbers 15 > 8.5 > 4; compared as text, descending order would
    // put "8,50" first and "15" last.
    sortRowsByColumn(rows, 2, 3, sortkind::Number, false);
    EXPECT_EQ(rows.column(1), QStringList({"Vino", "Pizza", "Birra"}));
    EXPECT_EQ(rows.column(3), QStringList({"z", "x", "y"}));
    sortRowsByColumn(rows, 2, 3, sortkind::Number, true);
    EXPECT_EQ(rows.column(1), QStringList({"Birra", "Pizza", "Vino"}));
}

TEST(ListSort, DescendingNumeric) {
    SiteFixture site;
    TextRows rows({{"a", "5"}, {"b", "7"}, {"c", "7"}, {"d", "9"}});
    sortRowsDescendingNumeric(rows, 2, 2);
    EXPECT_EQ(rows.column(2), QStringList({"9", "7", "7", "5"}));
    EXPECT_EQ(rows.column(1), QStringList({"d", "c", "b", "a"}));  // equal numbers may change places
}

TEST(ListSort, BadColumnsAreErrors) {
    TextRows rows(std::vector<QStringList>{{"a", "1"}});
    EXPECT_THROW(sortRowsByColumn(rows, 3, 2, sortkind::Number, true), AppError);
    EXPECT_THROW(sortRowsByColumn(rows, 1, 52, sortkind::Number, true), AppError);
    // sortRowsByColumn accepts the same pair 1, 2 in the table above, but here it throws, whereas
    // 2, 2 sorts.
    EXPECT_THROW(sortRowsDescendingNumeric(rows, 1, 2), AppError);
}

namespace {
struct StockList {
    ListModel list;
    StockList() {
        for (const char* h : {"Descrizione", "Quantità", "Data"}) list.addColumn(h);
        const char* rows[][3] = {{"pane", "12", "03/02/2024"}, {"Acqua", "abc", "??"}, {"birra", "3", "25/12/1999"}};
        for (auto& r : rows) {
            ListItem& it = list.add(r[0]);
            it.setSubItems(1, r[1]);
            it.setSubItems(2, r[2]);
            it.Tag = QString("tag-") + r[0];
        }
        // TipoColonnaLista outlives a test, and the click test changes entry 3, so every StockList
        // fills it afresh. Columns count from 1, so entry 0 belongs to none.
        std::fill(std::begin(TipoColonnaLista), std::end(TipoColonnaLista), 0);
        TipoColonnaLista[1] = sortkind::Text;
        TipoColonnaLista[2] = sortkind::Number;
        TipoColonnaLista[3] = sortkind::Date;
    }
    // A click as the windows make it: the kind of the column, the order before the click.
    void click(int column) {
        OrdinaLista_Icona("frmMagazzino", list, column, 3, TipoColonnaLista[column], list.SortDescending);
    }
    QStringList col(int c) const {
        QStringList out;
        for (int i = 1; i <= list.count(); ++i) out << list.item(i).cell(c - 1);
        return out;
    }
};
}  // namespace

TEST(ListSort, ColumnClicksReverseTheOrderAndMarkTheHeader) {
    SiteFixture site;
    StockList s;
    s.click(2);  // ascending before: sorts descending
    EXPECT_TRUE(s.list.SortDescending);
    // Icon 4 marks a descending column and 3 an ascending one.
    EXPECT_EQ(s.list.column(2).Icon, 4);
    EXPECT_EQ(s.col(2), QStringList({"12", "3", "abc"}));
    EXPECT_EQ(s.list.item(1).Tag, "tag-pane");  // whole rows move
    s.click(2);
    EXPECT_FALSE(s.list.SortDescending);
    EXPECT_EQ(s.list.column(2).Icon, 3);
    EXPECT_EQ(s.col(2), QStringList({"abc", "3", "12"}));

    // A click on another column does not start again at ascending: the list has one flag, false
    // after the second click, and this click turns it to true.
    s.click(1);  // text: the list's own sort, now descending
    EXPECT_EQ(s.col(1), QStringList({"pane", "birra", "Acqua"}));
    s.click(3);  // dates ascending; "??" sorts as 1 January 2000
    EXPECT_EQ(s.col(3), QStringList({"25/12/1999", "??", "03/02/2024"}));

    TipoColonnaLista[3] = sortkind::None;  // not sortable: only the order and the mark change
    s.click(3);
    EXPECT_EQ(s.col(3), QStringList({"25/12/1999", "??", "03/02/2024"}));
    EXPECT_TRUE(s.list.SortDescending);
    EXPECT_EQ(s.list.column(3).Icon, 4);
}

TEST(ListSort, ListErrorsAreLogged) {
    SiteFixture site;
    StockList s;
    OrdinaListaNumerica("rptPiattiVenduti", s.list, 1, 3);
    OrdinaLista_Icona("frmMagazzino", s.list, 5, 3, sortkind::Number, true);
    const QString log = QString::fromLatin1(site.readFile("DataBase/Errori.ini"));
    // The first argument of the call appears in the log line as the source. OrdinaListaNumerica
    // logs under the name OrdinaLista_Icona too, so only that argument tells the two entries
    // apart.
    EXPECT_EQ(log.count("*-Mod.funzioni- Call.rptPiattiVenduti-->OrdinaLista_Icona-]"), 1);
    EXPECT_EQ(log.count("*-Mod.funzioni- Call.frmMagazzino-->OrdinaLista_Icona-]"), 1);
    EXPECT_EQ(s.col(1), QStringList({"pane", "Acqua", "birra"}));

    // The failed calls do not spoil the list: column 2 still sorts, from the highest number down,
    // with "abc" last.
    OrdinaListaNumerica("rptPiattiVenduti", s.list, 2, 3);
    EXPECT_EQ(s.col(2), QStringList({"12", "3", "abc"}));
}
