/*
 * Checks how new club members get their definitive codes and how the members report is laid out,
 * stored and printed. A renumbering run takes codes from the counter in dbContabilita, writes them
 * to the members in dbZorid, then prints the report. Printing goes from members to page rows, from
 * these to the table rptStampaSoci, and from the table to a PDF handed to a viewer callback. The
 * tests replace that global callback with a recorder, so a run that prints nothing leaves the
 * recorded list empty. Printed text is checked by running command-line PDF tools on the file.
 */
#include "core/data/databaseset.h"
#include "printing/bandedreport.h"
#include "printing/printsurface.h"
#include "restaurant/reports/datareports.h"
#include "restaurant/reports/members.h"
#include "uifixture.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

SiteFixture::Options withDatabases() {
    SiteFixture::Options o;
    o.withDatabases = true;
    o.openDatabases = true;
    o.withBookings = false;
    return o;
}

// A club site on 15 January 2026 with the member counter at a given value.
struct Club : UiFixture {
    QStringList shown;
    // Initialised before the constructor body installs the recorder, so it holds the viewer that
    // was set before this site.
    std::function<void(const QString&)> previous = membersReportViewer();
    // The counter is the last code given out, not the next one: 41 makes 00042 the first new code.
    explicit Club(qint64 counter) : UiFixture(withDatabases()) {
        dbContabilita.exec("UPDATE Progressivi SET CodiceCliente = ?", {counter});
        membersReportViewer() = [this](const QString& f) { shown << f; };
    }
    // The installed callback captures this object, so it must be replaced before the object goes.
    ~Club() { membersReportViewer() = previous; }
    void member(const QString& code, const QString& name, const QString& entered, bool isNew) {
        dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome, DataIns, Nuovo) VALUES (?, ?, ?, ?)",
                     {code, name, entered, isNew});
    }
    // A star marks a member still flagged new, as in "T3*". Names are the keys, so members of one
    // test need distinct names.
    QMap<QString, QString> codes() {  // by name
        QMap<QString, QString> out;
        QSqlQuery q = dbZorid.query("SELECT Nome, CodCli, Nuovo FROM TabellaClienti");
        while (q.next()) out[q.value(0).toString()] = q.value(1).toString() + (q.value(2).toInt() ? "*" : "");
        return out;
    }
    qint64 counter() { return dbContabilita.scalar("SELECT CodiceCliente FROM Progressivi").toLongLong(); }
};

// The layout option keeps a code and its name side by side on one line, which the searches for "37
// Socio 37" rely on; "-" sends the text to standard output.
QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::vector<MemberRecord> members(int n) {
    std::vector<MemberRecord> out;
    for (int i = 1; i <= n; ++i) out.push_back({QString("%1").arg(i, 5, 10, QChar('0')), QString("Socio %1").arg(i)});
    return out;
}

}  // namespace

TEST(MembersReport, PagesOfThreeColumns) {
    struct Case {
        int members;
        size_t rows;
    };
    // A page takes 108 members, three columns of 36 lines, filled column by column. A partly
    // filled page has as many rows as its first column: 40 members give 36, and the last 34 of 250
    // give 34. A full page has 46, even when no page follows.
    for (const Case c : {Case{0, 0}, Case{10, 10}, Case{40, 36}, Case{108, 46}, Case{109, 47}, Case{250, 46 + 46 + 34}}) {
        SCOPED_TRACE(c.members);
        const auto rows = membersReportRows(members(c.members));
        ASSERT_EQ(rows.size(), c.rows);
        // Every member once, in its page, column and line.
        for (int i = 0; i < c.members; ++i) {
            // Member 250 has i = 249: page 2, k = 33, so row 2 * 46 + 33 = 125, the last of 126,
            // in the first column.
            const int page = i / 108, k = i % 108;
            const MembersReportRow& r = rows[page * 46 + k % 36];
            EXPECT_EQ(r.NomeCliente[k / 36], QString("Socio %1").arg(i + 1));
            EXPECT_EQ(r.CodCliente[k / 36], QString::number(i + 1));  // 00012 as 12
        }
    }
    const auto forty = membersReportRows(members(40));
    EXPECT_TRUE(forty[4].NomeCliente[1].isNull());  // members 37 to 40 sit on lines 1 to 4
    EXPECT_TRUE(forty[0].NomeCliente[2].isNull());
    const auto full = membersReportRows(members(109));
    // The ten rows that fill up a full page hold a single space, unlike the null cells of unused
    // columns.
    for (int line = 36; line < 46; ++line)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(full[line].CodCliente[c], " ");
            EXPECT_EQ(full[line].NomeCliente[c], " ");
        }
    EXPECT_EQ(full[46].NomeCliente[0], "Socio 109");
}

// Codes follow neither name nor entry time: Bianchi, entered at 21:30 on the 14th, comes before
// Rossi, entered at midnight that day. An entry late on the previous day already counts as an
// earlier day.
TEST(MemberCodes, NewMembersOfEarlierDaysGetTheNextCodes) {
    Club site(41);
    site.member("T1", "Verdi", "2026-01-13 00:00:00", true);
    site.member("T2", "Bianchi", "2026-01-14 21:30:00", true);
    site.member("00007", "Neri", "2026-01-10 00:00:00", false);
    site.member("T3", "Oggi", "2026-01-15 08:00:00", true);  // keeps its code until a later day
    site.member("T4", "Rossi", "2026-01-14 00:00:00", true);

    RicodificaClienti();

    const auto codes = site.codes();
    EXPECT_EQ(codes["Verdi"], "00042");
    EXPECT_EQ(codes["Bianchi"], "00043");
    EXPECT_EQ(codes["Rossi"], "00044");
    EXPECT_EQ(codes["Neri"], "00007");
    EXPECT_EQ(codes["Oggi"], "T3*");
    EXPECT_EQ(site.counter(), 44);
    EXPECT_GE(site.clock().waitedMs(), 2500 + 3000);

    // The members report was printed and shown.
    ASSERT_EQ(site.shown.size(), 1);
    const QString pdf = site.path("Stampe/rptSoci.pdf");
    EXPECT_EQ(QProcess::execute("qpdf", {"--check", pdf}), 0);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("42")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bianchi"));
    // The report is sorted by name, so Bianchi precedes Verdi despite the higher code.
    EXPECT_LT(text.indexOf("Bianchi"), text.indexOf("Verdi"));
    EXPECT_TRUE(site.logLines().isEmpty());

    // A second start the same day finds nobody to renumber.
    site.shown.clear();
    RicodificaClienti();
    EXPECT_EQ(site.counter(), 44);
    EXPECT_TRUE(site.shown.isEmpty());
}

// Members and counter live in two databases, and a failed run must leave both as they were.
TEST(MemberCodes, AFailureHalfWayGivesNoCodeAndMovesNoCounter) {
    Club site(41);
    site.member("T1", "Verdi", "2026-01-13 00:00:00", true);
    site.member("T2", "Bianchi", "2026-01-13 00:00:00", true);
    site.member("T3", "Rossi", "2026-01-13 00:00:00", true);
    // Fails on the second member, when Verdi has already been given 00042, so that earlier update
    // has to be undone too.
    dbZorid.exec("CREATE TRIGGER guasto BEFORE UPDATE ON TabellaClienti WHEN NEW.CodCli = '00043' "
                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    RicodificaClienti();
    EXPECT_EQ(site.codes(), (QMap<QString, QString>{{"Verdi", "T1*"}, {"Bianchi", "T2*"}, {"Rossi", "T3*"}}));
    EXPECT_EQ(site.counter(), 41);
    EXPECT_TRUE(site.shown.isEmpty());
    // The error is logged once and does not reach the caller.
    ASSERT_EQ(site.logLines().size(), 1);
    EXPECT_TRUE(site.logLines()[0].contains("*-ModuloFUNZIONI-RicodificaClienti-]"));

    // The next start gives each member one code, none given twice.
    dbZorid.exec("DROP TRIGGER guasto");
    RicodificaClienti();
    const auto codes = site.codes();
    // Three distinct codes for three members; a member still flagged new would show a star and
    // break the match.
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), (QSet<QString>{"00042", "00043", "00044"}));
    EXPECT_EQ(site.counter(), 44);
}

// Five digits are a minimum width: 99999 is followed by 100000, uncut.
TEST(MemberCodes, CodesGoPastSixteenBitsAndFiveDigits) {
    Club site(99999);
    site.member("T1", "Verdi", "2026-01-01 00:00:00", true);
    site.member("T2", "Bianchi", "2026-01-01 00:00:00", true);
    RicodificaClienti();
    EXPECT_EQ(site.codes(), (QMap<QString, QString>{{"Verdi", "100000"}, {"Bianchi", "100001"}}));
    EXPECT_EQ(site.counter(), 100001);
}

// The report's work table, rebuilt from the members by name at each print: with 40 members 36
// rows, members 37 to 40 beside the first four; what the report prints is what the table holds.
TEST(MembersReport, WorkTableRebuiltAndPrinted) {
    Club site(0);
    dbZorid.exec("INSERT INTO rptStampaSoci (CodCliente1, NomeCliente1) VALUES ('9', 'Vecchio')");
    // Names are padded to two digits so that name order equals number order; unpadded, "Socio 10"
    // would sort before "Socio 2".
    for (int i = 1; i <= 40; ++i)
        site.member(QString("%1").arg(i, 5, 10, QChar('0')), QString("Socio %1").arg(i, 2, 10, QChar('0')), "2026-01-01 00:00:00", false);
    StampaSociClienti();
    ASSERT_EQ(site.shown.size(), 1);
    const auto column = [](const QString& sql) {
        QStringList out;
        QSqlQuery q = dbZorid.query(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    // Joining a NULL makes the whole SQL string NULL, so empty cells are turned into "-" first.
    const QStringList rows = column("SELECT CodCliente1 || ':' || NomeCliente1 || '|' || COALESCE(CodCliente2, '-') || ':' || "
                                    "COALESCE(NomeCliente2, '-') || '|' || COALESCE(CodCliente3, '-') FROM rptStampaSoci ORDER BY rowid");
    ASSERT_EQ(rows.size(), 36);
    EXPECT_EQ(rows[0], "1:Socio 01|37:Socio 37|-");
    EXPECT_EQ(rows[1], "2:Socio 02|38:Socio 38|-");
    EXPECT_EQ(rows[4], "5:Socio 05|-:-|-");
    const QString text = pdfText(site.path("Stampe/rptSoci.pdf"));
    EXPECT_FALSE(text.contains("Vecchio"));
    QProcess info;  // the viewer's window takes the report's caption
    info.start("pdfinfo", {site.path("Stampe/rptSoci.pdf")});
    info.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Title:\\s+Elenco Soci del Club\\n")));
    EXPECT_TRUE(text.contains(QRegularExpression("\\b37\\s+Socio 37"))) << text.toStdString();

    // The table is what the report reads.
    dbZorid.exec("UPDATE rptStampaSoci SET NomeCliente1 = 'Letto dalla tabella' WHERE rowid = (SELECT MIN(rowid) FROM rptStampaSoci)");
    // With the earlier PDF removed, the text found below can come only from this second print.
    QFile::remove(site.path("Stampe/rptSoci.pdf"));
    {
        // Printed directly, because StampaSociClienti would rebuild the table and lose the edited
        // name. The block ends the surface's life before the file is read.
        auto surface = openPdfSurface(site.path("Stampe/rptSoci.pdf"));
        printReport(rptSoci(), *surface);
    }
    EXPECT_TRUE(pdfText(site.path("Stampe/rptSoci.pdf")).contains("Letto dalla tabella"));
}

// With no members the old row is still cleared from the table, but nothing is shown and no time is
// spent waiting.
TEST(MemberCodes, NoMembersNoReport) {
    Club site(0);
    dbZorid.exec("INSERT INTO rptStampaSoci (CodCliente1, NomeCliente1) VALUES ('9', 'Vecchio')");
    StampaSociClienti();
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM rptStampaSoci").toInt(), 0);
    EXPECT_TRUE(site.shown.isEmpty());
    EXPECT_EQ(site.clock().waitedMs(), 0);
    site.member("00012", "Solo", "2026-01-01 00:00:00", false);
    StampaSociClienti();
    ASSERT_EQ(site.shown.size(), 1);
    EXPECT_TRUE(pdfText(site.path("Stampe/rptSoci.pdf")).contains(QRegularExpression("\\b12\\s+Solo")));
}
