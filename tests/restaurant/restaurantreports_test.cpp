#include "restaurant/reports/dayreport.h"
#include "restaurant/reports/menuprints.h"

#include "core/data/databaseset.h"
#include "printing/printsurface.h"
#include "restaurantsite.h"

#include <gtest/gtest.h>

namespace {

std::vector<MenuPrintLine> menuLines(const QString& cod, int n) {
    std::vector<MenuPrintLine> out;
    for (int i = 1; i <= n; ++i) out.push_back({cod, QStringLiteral("riga %1").arg(i), "1,00", "", QString::number((i - 1) / 14 + 1), {}, {}});
    return out;
}

std::vector<MenuPrintLine> joined(std::vector<MenuPrintLine> a, const std::vector<MenuPrintLine>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shape of the rows: a line "L", a filler "-", a closing row "name|page".
QStringList shape(const std::vector<MenuPrintLine>& rows) {
    QStringList out;
    for (const MenuPrintLine& r : rows) out << (!r.strMenu.isEmpty() ? r.strMenu + "|" + r.strPag : r.cod.isEmpty() ? "-" : r.cod);
    return out;
}

QStringList repeat(const QString& s, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << s;
    return out;
}

}  // namespace

// A menu of 31 lines followed by another of 2: the card fills blocks of 30, the paged print pages of 14.
TEST(MenuPrints, BlocksOfTheTwoPrints) {
    const auto lines = joined(menuLines("1", 31), menuLines("2", 2));
    const auto name = [](const QString& cod) { return "Menu " + cod; };
    EXPECT_EQ(shape(menuPrintRows(lines, MenuPrint::Cliente, name)), repeat("1", 30) + repeat("1", 1) + repeat("-", 29) + repeat("2", 2));
    EXPECT_EQ(shape(menuPrintRows(lines, MenuPrint::Tarvo, name)),
              repeat("1", 14) + QStringList{"Menu 1|Pag.1"} + repeat("1", 14) + QStringList{"Menu 1|Pag.2"} + repeat("1", 3) +
                  repeat("-", 11) + QStringList{"Menu 1|Pag.3"} + repeat("2", 2) + repeat("-", 12) + QStringList{"Menu 2|Pag.1"});
    EXPECT_TRUE(menuPrintRows({}, MenuPrint::Tarvo, name).empty());
}

// The saved menus reach the work table through rptmenu, and each show reads the table afresh.
TEST(MenuPrints, FilledFromTheSavedMenus) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, TipoPiatto) VALUES ('000010', 'Lasagne', 'Primi')");
    dbZorid.exec("INSERT INTO Menu (Cod_Menu, Nome, MatricolaTarvo) VALUES (4, 'Pranzo', 'Menù'), (5, 'Offerta', 'Pre')");
    dbZorid.exec("INSERT INTO PortateMenu (Cod_Menu, CodPiatto, nomeitaliano, Prezzo, TipoPiatto) VALUES "
                 "(4, '0', 'PRIMI', 0, ''), (4, '000010', 'Lasagne', 9.5, '2'), (5, '000010', 'Lasagne', 8, '1')");
    fillMenuPrintTable(MenuPrint::Tarvo);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM rptmenutemp").toInt(), 15);
    EXPECT_EQ(dbZorid.scalar("SELECT strMenù FROM rptmenutemp WHERE strPag <> ''").toString(), "Pranzo");
    // Filler rows, the closing row's other fields and the lines' menu and page fields hold empty
    // texts, never Null.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM rptmenutemp WHERE 'null' IN (typeof(cod), typeof(Descrizione), "
                             "typeof(Prezzo), typeof(Genere), typeof(strMenù), typeof(strPag))").toInt(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM rptmenutemp WHERE typeof(cod) = 'text' AND length(cod) = 0 "
                             "AND length(Descrizione) = 0 AND length(strPag) = 0").toInt(), 12);
    const ReportDefinition r = Menutarvo();
    RecordingSurface s;
    printReport(r, s);
    EXPECT_TRUE(s.texts().contains("Lasagne"));
    EXPECT_TRUE(s.texts().contains("9,50"));
    EXPECT_TRUE(s.texts().contains("Primi"));
    fillMenuPrintTable(MenuPrint::Cliente);
    EXPECT_EQ(r.source().rows.size(), 2u);  // the same definition shows the later fill
}

// The day report: today's lines, covers of the business day's invoices and of the paid receipts.
TEST(DayReport, FiguresOfTheDay) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, NumCoperti) VALUES (1, 4), (2, 2)");
    dbContabilita.exec("INSERT INTO StoricoComande (descrizionepiatto, Quantita, Data) VALUES "
                       "('Lasagne', 2, '2024-05-10 00:00:00'), ('Tiramisù', 3, '2024-05-10 21:00:00'), ('Vino', 9, '2024-05-11 00:00:00'), "
                       "('Pane', 40000, '2024-05-10 22:00:00')");
    dbContabilita.exec("INSERT INTO Fatture (Coperti, DataFattura, OrarioEmissione) VALUES "
                       "(1, '2024-05-10 00:00:00', '05:00:00'), (10, '2024-05-10 00:00:00', '05:00:01'), "
                       "(100, '2024-05-11 00:00:00', '00:00:30'), (1000, '2024-05-11 00:00:00', '05:00'), "
                       "(7, '2024-05-11 00:00:00', '05:01'), (7, '2024-05-09 00:00:00', '23:00')");
    dbContabilita.exec("INSERT INTO Ricevute (Coperti, Data, OraEmissione, Saldata) VALUES "
                       "(20000, '2024-05-10 00:00:00', '05:00', 1), (3, '2024-05-10 00:00:00', '04:59', 1), "
                       "(3, '2024-05-10 00:00:00', '13:00', 0), (3, '2024-05-11 00:00:00', '01:00', 1)");
    const DayReportFigures f = dayReportFigures(QDate(2024, 5, 10));
    ASSERT_EQ(f.lines.size(), 3u);
    EXPECT_EQ(f.lines[1].description, "Tiramisù");
    EXPECT_EQ(f.lines[1].quantity, 3);
    // A quantity beyond the list's reach shows 0 there, never a wrapped figure; the total keeps it.
    EXPECT_EQ(f.lines[2].quantity, 0);
    EXPECT_EQ(f.dishesServed, 40005);
    EXPECT_EQ(f.coversServed, 21110);  // 05:00:00 of the day out, 05:00:01 in, up to 05:00 of the next
    EXPECT_EQ(f.openTables, 2);
    EXPECT_EQ(f.coversAtOpenTables, 6);
}
