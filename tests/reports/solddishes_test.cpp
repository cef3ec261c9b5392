/*
 * Checks the sold-dish figures and the best-seller report against rows inserted straight into the
 * two databases. The category test seeds a dish list and an order history, then compares the rows
 * selected for a period and category. The totals test needs no database: it passes hand-made rows
 * to the summing function. The report test prints to a recording surface and looks for the
 * expected texts among those drawn.
 */
#include "reports/solddishes/solddishes.h"

#include "core/data/databaseset.h"
#include "platform/database.h"
#include "printing/printsurface.h"
#include "restaurantsite.h"

#include <gtest/gtest.h>

namespace {

struct Sold : RestaurantSite {
    Sold() {
        // Vino della casa is left out of the dish list on purpose, so its history line has no
        // category to match. The doubled apostrophe is SQL escaping and is stored as d'oro.
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, TipoPiatto) VALUES ('1', 'Lasagne', 'Primi'), "
                     "('2', 'Carbonara', 'Primi'), ('3', 'Tagliata', 'Secondi'), ('4', 'Pasta \"d''oro\"', 'Primi')");
        // Order 7 lies outside the searched days, so Lasagne under Primi merges to 2 + 1 = 3 and
        // not 4.
        dbContabilita.exec("INSERT INTO StoricoComande (numordine, descrizionepiatto, Quantita, cod_fattura_ricevuta, Data, CostoValore, "
                           "flag_fattura) VALUES "
                           "(1, 'Lasagne', 2, 'R1', '2024-05-10 00:00:00', 18.005, 0), "
                           "(2, 'LASAGNE', 1, 'R2', '2024-05-10 00:00:00', 9.005, 0), "
                           "(3, 'Tagliata', 1, 'R3', '2024-05-11 00:00:00', 22, 0), "
                           "(4, 'Carbonara', 3, 'R4', '2024-05-11 00:00:00', 30, 0), "
                           "(5, 'Vino della casa', 1, 'R5', '2024-05-11 00:00:00', 40, 0), "
                           "(6, 'Pasta \"d''oro\"', 1, 'R6', '2024-05-11 00:00:00', 5, 0), "
                           "(7, 'Lasagne', 1, 'R7', '2024-06-01 00:00:00', 9, 0)");
    }
};

QStringList printableTexts(const ReportDefinition& r) {
    RecordingSurface s;
    printReport(r, s);
    return s.texts();
}

// Joins cells 1 and 2 of each row, description and quantity, keeping row order so that the
// comparisons also check the order.
QStringList descriptions(const HistoryRows& rows) {
    QStringList out;
    for (const QStringList& r : rows) out << r.value(1) + " " + r.value(2);
    return out;
}

}  // namespace

// The rows come in the order of the history and of the merge; the window sorts them in its list.
TEST(SoldDishes, CategoryMerge) {
    Sold s;
    struct Case {
        const char* category;
        QStringList rows;
    } cases[] = {
        {"", {"Lasagne 2", "LASAGNE 1", "Tagliata 1", "Carbonara 3", "Vino della casa 1", "Pasta \"d'oro\" 1"}},
        {" Primi ", {"Carbonara 3", "Lasagne 3", "Pasta \"d'oro\" 1"}},  // case merged; the wine of no category dropped
        {"Contorni", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(descriptions(soldDishRows(QDate(2024, 5, 10), QDate(2024, 5, 11), false, c.category)), c.rows) << c.category;
    // A period that starts after it ends gives no rows; were the dates swapped, the lines of 10
    // and 11 May would appear.
    EXPECT_TRUE(soldDishRows(QDate(2024, 5, 12), QDate(2024, 5, 10), false, "").isEmpty());
    // The category costs the same statements however many lines the period holds.
    const auto statements = [](const QDate& to) {
        // The counter keeps running, so only the difference around the call is meaningful.
        const quint64 before = platform::statementCount();
        soldDishRows(QDate(2024, 5, 10), to, false, "Primi");
        return platform::statementCount() - before;
    };
    // Two history lines against six: a lookup per line would make the counts differ.
    EXPECT_EQ(statements(QDate(2024, 5, 11)), statements(QDate(2024, 5, 10)));
}

TEST(SoldDishes, TotalsHalfEvenAndBadCells) {
    // Cells use a decimal comma and a thousands point. Quantities add up as 2 + 0 + 1,5, the
    // unreadable x counting as zero. Amounts are rounded after adding: rounding 0,005 to the even
    // cent first would give 1000,01.
    HistoryRows rows = {{"1", "A", "2", "", "", "0,005", ""}, {"2", "B", "x", "", "", "1.000,01", ""}, {"3", "C", "1,5", "", "", "", ""}};
    const SoldDishTotals t = soldDishTotals(rows);
    EXPECT_DOUBLE_EQ(t.quantity, 3.5);
    EXPECT_EQ(t.amount, platform::Currency::fromText("1000.02"));  // 1000,015 -> the even cent
    // The summing also rewrites the caller's rows, putting 0 in place of unreadable or empty
    // cells.
    EXPECT_EQ(rows[1][2], "0");
    EXPECT_EQ(rows[2][5], "0");
    EXPECT_TRUE(t.amountText().startsWith("Totale Incasso: "));
    EXPECT_EQ(t.quantityText(), "Totale Quantità: 3,5");
    HistoryRows none;
    EXPECT_EQ(soldDishTotals(none).amount, platform::Currency(0));
}

TEST(SoldDishes, BestSellersReportHeader) {
    RestaurantSite site;
    EXPECT_TRUE(printableTexts(rptPiattiPiuVenduti()).contains("- Piatti più Venduti -"));
    // The number in the title comes from NumPortateInEsame; with the table still empty, the title
    // above carries none.
    dbContabilita.exec("INSERT INTO rptPortatePiuVendute (Descrizione, Qta, Perc, Media, Periodo, Genere, NumPortateInEsame) VALUES "
                       "('Lasagne', 12, 40, 1.5, 'Maggio 2024', 'Primi', 10)");
    const QStringList t = printableTexts(rptPiattiPiuVenduti());
    EXPECT_TRUE(t.contains("- I 10 Piatti più Venduti -"));
    EXPECT_TRUE(t.contains("Maggio 2024"));
    EXPECT_TRUE(t.contains("Lasagne"));
}
