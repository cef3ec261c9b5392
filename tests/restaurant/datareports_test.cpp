/*
 * Checks three printed reports by reading their row source directly and by printing them onto a
 * surface that records texts and lines. The banquet diary is run against a fixed clock and two INI
 * settings, and its rows are compared by banquet number. The members reports depend on order: the
 * members print must first fill the work table that the list then reads. The drawn rules are
 * compared by their horizontal ends.
 */
#include "restaurant/reports/datareports.h"

#include "core/data/databaseset.h"
#include "restaurant/reports/members.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

struct Diary {
    // Built before the constructor body runs, which needs the open database and the clock.
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    Diary() {
        site.clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        int num = 0;
        // Banquets 1 to 4 fall 0, 1, 3 and 7 days after the clock's date, so a number in a result
        // tells which distance was let through.
        for (const QDate d : {QDate(2024, 3, 5), QDate(2024, 3, 6), QDate(2024, 3, 8), QDate(2024, 3, 12)})
            dbZorid.exec("INSERT INTO TabellaBanchetti (Num, Cognome, DataBanchetto, Coperti) VALUES (?, 'Rossi', ?, 20)",
                         {++num, d});
    }
    QList<int> nums() {
        QList<int> out;
        const ReportRows r = rptAgendaBanchetti().source();
        const int k = r.column("num");
        for (const auto& row : r.rows) out << row[k].toInt();
        return out;
    }
};

}  // namespace

// Which banquets the diary shows, by the two settings; the dates are bound to the query.
TEST(AgendaBanchetti, RowsBySettings) {
    struct Case {
        const char* daDove;      // nullptr: key missing
        const char* giorni;
        QList<int> nums;
    } cases[] = {{nullptr, nullptr, {1, 2, 3, 4}},
                 {"servizi", nullptr, {1, 2, 3, 4}},
                 {"CASSA", nullptr, {1}},
                 {"CASSA", "0", {1}},
                 {"CASSA", "-3", {1}},
                 {"CASSA", "3", {1, 3}},
                 {"CASSA", "7 giorni", {1, 4}}};
    // With CASSA the diary shows today's banquet and the one exactly the given number of days
    // ahead, not the days between: "3" gives 1 and 3 but leaves out 2, on 6 March. A missing, zero
    // or negative number leaves today alone, and "7 giorni" counts as 7.
    for (const Case& c : cases) {
        Diary d;
        // A null pointer leaves the key unwritten, which is a different case from writing an empty
        // value.
        if (c.daDove) d.site.setIni("StFisc.INI", "AvvisoBanchetto", "DaDove", c.daDove);
        if (c.giorni) d.site.setIni("StFisc.INI", "AvvisoBanchetto", "GiorniPreavviso", c.giorni);
        EXPECT_EQ(d.nums(), c.nums) << (c.daDove ? c.daDove : "-") << " " << (c.giorni ? c.giorni : "-");
    }
}

TEST(AgendaBanchetti, PrintsDatesInTheStationsForm) {
    Diary d;
    RecordingSurface s;
    EXPECT_EQ(printReport(rptAgendaBanchetti(), s), 1);
    // No setting is written here, so the last banquet, a week ahead, is among the printed rows.
    EXPECT_TRUE(s.texts().contains("12/03/2024"));
    EXPECT_TRUE(s.texts().contains("Pagina 1 di Pagine 1"));
}

// The members list reads its work table as the members print left it: by name, three to a line.
TEST(MembersReport, ReadsTheWorkTableOfTheMembersPrint) {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    for (const auto& [code, name] : {std::pair{"00012", "Verdi"}, std::pair{"00003", "Bianchi"}})
        dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome) VALUES (?, ?)", {code, name});
    // The viewer is a replaceable function shared by the whole program: it is swapped for one that
    // does nothing while the print runs, then put back for later tests.
    const auto viewer = membersReportViewer();
    membersReportViewer() = [](const QString&) {};
    StampaSociClienti();
    membersReportViewer() = viewer;
    const ReportRows r = rptSoci().source();
    ASSERT_EQ(r.rows.size(), 2u);
    // The stored code 00003 comes back without its zeros, and Bianchi comes first although
    // inserted second.
    EXPECT_EQ(r.rows[0][r.column("CodCliente1")].toString(), "3");
    EXPECT_EQ(r.rows[0][r.column("NomeCliente1")].toString(), "Bianchi");
    // Column names are found whatever their case.
    EXPECT_EQ(r.rows[1][r.column("nomecliente1")].toString(), "Verdi");
    EXPECT_TRUE(r.rows[0][r.column("NomeCliente2")].toString().isEmpty());

    dbZorid.exec("INSERT INTO rptXStampaNuoviSoci (CodCliente, NomeCliente) VALUES ('', 'Nuovo')");
    RecordingSurface s;
    printReport(rptSociOccasionali(), s);
    EXPECT_TRUE(s.texts().contains("Nuovo")) << s.texts().join("|").toStdString();
    EXPECT_TRUE(s.texts().contains("Elenco Nuovi Soci da Codificare"));

    // Rules under the rows: one under the two pairs of the new members' form, one under each of
    // the three pairs of the members list.
    const auto lines = [](const RecordingSurface& surface) {
        std::vector<std::pair<double, double>> out;
        for (const SurfaceOp& op : surface.ops)
            if (op.kind == SurfaceOp::Line) out.emplace_back(op.at.x(), op.to.x());
        return out;
    };
    const auto form = lines(s);
    ASSERT_EQ(form.size(), 1u);
    RecordingSurface list;
    printReport(rptSoci(), list);
    const auto members = lines(list);
    ASSERT_EQ(members.size(), 2u * 3u);  // two rows of three pairs
    // The form's single rule starts where the first pair's rule starts and ends where the second
    // pair's ends.
    EXPECT_DOUBLE_EQ(form[0].first, members[0].first);
    EXPECT_DOUBLE_EQ(form[0].second, members[1].second);  // across both pairs
}
