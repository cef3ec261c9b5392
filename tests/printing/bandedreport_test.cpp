/*
 * Lays out one small report on a recording surface and checks the logged texts, pages and
 * positions, or writes it to a PDF and reads that back with outside tools. Further tests check how
 * values turn into text and which error an unknown column raises. The row source is a closure, so
 * a test sets the number of rows and can count how often they are queried. The site fixture is
 * built first in each test.
 */
#include "printing/bandedreport.h"

#include "core/base/stationstate.h"
#include "platform/apperror.h"
#include "pdftestsupport.h"
#include "platform/paths.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

// The closure keeps the `queries` pointer, so the counter must outlive the returned definition.
ReportDefinition names(int rows, int* queries = nullptr) {
    ReportDefinition r;
    r.name = "prova";
    r.reportHeader.height = 20;
    r.reportHeader.controls = {ReportControl::label({10, 0, 100, 8}, "Elenco")};
    r.pageHeader.height = 10;
    r.pageHeader.controls = {ReportControl::label({10, 0, 50, 5}, "Cognome")};
    r.detail.height = 10;
    // The closing 1 right-aligns the amount: its text ends at 80 + 30 = 110 mm.
    r.detail.controls = {ReportControl::field({10, 0, 60, 5}, "cognome"), ReportControl::field({80, 0, 30, 5}, "IMPORTO", {}, 1)};
    r.pageFooter.height = 10;
    r.pageFooter.controls = {ReportControl::label({150, 0, 40, 5}, "Pag. %p/%P")};
    r.reportFooter.height = 10;
    r.reportFooter.controls = {ReportControl::label({10, 0, 50, 5}, "Fine elenco")};
    r.source = [rows, queries] {
        if (queries) ++*queries;
        ReportRows d;
        d.columns = {"COGNOME", "Importo"};
        for (int i = 1; i <= rows; ++i) d.rows.push_back({QString("Rossi %1").arg(i), 2.5 * i});
        return d;
    };
    return r;
}

// A text that was never drawn gives -1, which fails the page comparison instead of dereferencing
// null.
int pageOf(const RecordingSurface& s, const QString& text) {
    const SurfaceOp* op = s.findText(text);
    return op ? op->page : -1;
}

}  // namespace

// Headers once or on every page, details by column name ignoring case, footers at the bottom,
// the report footer after the last row, and "Pag. n/m" known on the first page.
TEST(BandedReport, BandsPagesAndPageCount) {
    SiteFixture site;
    RecordingSurface s;  // 297 mm: 25 rows on page 1, 27 on the next ones
    // Page 1 gives 20 + 10 + 10 mm to headers and footer, leaving 257 mm or 25 rows; later pages
    // leave 277 mm or 27 rows. So 60 rows split 25 + 27 + 8, and the report footer still fits on
    // page 3.
    const int pages = printReport(names(60), s);
    ASSERT_EQ(pages, 3);
    const QStringList texts = s.texts();
    EXPECT_EQ(texts.count("Elenco"), 1);
    EXPECT_EQ(texts.count("Cognome"), 3);
    for (const char* footer : {"Pag. 1/3", "Pag. 2/3", "Pag. 3/3"}) EXPECT_TRUE(texts.contains(footer)) << footer;
    EXPECT_EQ(pageOf(s, "Rossi 25"), 1);
    EXPECT_EQ(pageOf(s, "Rossi 26"), 2);
    EXPECT_EQ(pageOf(s, "Rossi 53"), 3);
    EXPECT_EQ(pageOf(s, "Fine elenco"), 3);
    // The 10 mm footer band sits at the sheet's end: 297 - 10 = 287.
    EXPECT_NEAR(s.findText("Pag. 1/3")->at.y(), 287, 0.01);
    // The third row's amount, 2.5 * 3, with the station's decimal comma.
    EXPECT_TRUE(texts.contains("7,5"));
    const SurfaceOp* amount = s.findText("7,5");
    EXPECT_NEAR(amount->at.x() + s.textWidth("7,5"), 110, 0.01);  // right-aligned in its box
}

TEST(BandedReport, MissingColumnReachesTheOpener) {
    SiteFixture site;
    ReportDefinition r = names(1);
    r.detail.controls.push_back(ReportControl::field({0, 0, 10, 5}, "Manca"));
    RecordingSurface s;
    try {
        printReport(r, s);
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 3265);
    }
    // Not even a header may be out when the error arrives, so columns must be resolved before the
    // first band is drawn.
    EXPECT_TRUE(s.texts().isEmpty());
}

TEST(BandedReport, ValuesInTheStationsForms) {
    SiteFixture site;
    // A midnight time is dropped, and so is the day 1899-12-30, which marks a bare time. Text that
    // merely contains a date stays as it is.
    const std::pair<QVariant, QString> cases[] = {{QVariant(5.25), "5,25"},
                                                   {QVariant(12), "12"},
                                                   {QVariant("2024-03-05 00:00:00"), "05/03/2024"},
                                                   {QVariant("1899-12-30 20:30:00"), "20:30:00"},
                                                   {QVariant("2024-03-05 20:30:00"), "05/03/2024 20:30:00"},
                                                   {QVariant(QDate(2024, 3, 5)), "05/03/2024"},
                                                   {QVariant(), ""},
                                                   {QVariant("Menù 2024-03-05"), "Menù 2024-03-05"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(reportValueText(value), text) << text.toStdString();
    station().Lingua = "English";
    EXPECT_EQ(reportValueText(5.25), "5.25");
}

// Every show queries afresh and shows the PDF it wrote.
TEST(BandedReport, ShowQueriesAgainEveryTime) {
    SiteFixture site;
    int queries = 0;
    QStringList shown;
    setReportPreview([&](const ReportDefinition& r, const QString& pdf) { shown << r.name + ":" + pdf; });
    ReportDefinition r = names(2, &queries);
    r.caption = QString::fromUtf8("Portate in Menù");
    showReport(r);
    showReport(r);
    EXPECT_EQ(queries, 2);
    ASSERT_EQ(shown.size(), 2);
    const QString pdf = platform::localPath(site.programFolder() + "\\Stampe\\prova.pdf");
    EXPECT_TRUE(pdfText(pdf).contains("Rossi 2"));
    // The viewer shows the report's caption as its window's.
    QByteArray info;
    ASSERT_EQ(runTool("pdfinfo", {pdf}, &info), 0);
    EXPECT_TRUE(QString::fromUtf8(info).contains(QString::fromUtf8("Title:           Portate in Menù"))) << info.toStdString();
    // The hook holds references to this test's locals, so it must be removed before they go.
    setReportPreview(nullptr);
}
