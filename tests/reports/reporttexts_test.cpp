// The printed data reports on an English station with the demo's translation list: their
// captions, titles, headings and footers read English, the page codes and the data kept.
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/boundconditions.h"
#include "core/data/databaseset.h"
#include "core/base/listmodel.h"
#include "core/startup/translationfile.h"
#include "hotel/bookingreports.h"
#include "printing/bandedreport.h"
#include "reports/solddishes/solddishes.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/pantry/pantryreports.h"
#include "restaurant/reports/datareports.h"
#include "restaurant/reports/menuprints.h"
#include "restaurant/reports/orderdetail.h"
#include "sitefixture.h"
#include "sourcetexts.h"
#include "trade/supplierorders/suggestedorderreport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Construct this before any report definition: the captions and labels are already translated when
// a definition is returned. The site member is initialised before the constructor body runs, so
// the language switch and the translations land on a station that is already set up.
struct EnglishReports {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    QSet<QString> english;  // the translations, as plain upper-case captions
    EnglishReports() {
        station().Lingua = "English";
        for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
            if (row.size() >= 2) {
                addTranslation(row.at(0), row.at(1));
                // Stored in the same normal form that italian() gives each piece, so the two sides
                // compare equal whatever their case.
                english.insert(plainCaption(row.at(1)).toUpper());
            }
    }
    // The pieces of the report's caption and labels that are texts of the program still in Italian.
    QStringList italian(const ReportDefinition& r) const {
        // Only labels of these four bands are gathered besides the caption; controls of other
        // kinds are skipped, as they are not fixed wording.
        QStringList texts{r.caption};
        for (const ReportBand* b : {&r.reportHeader, &r.pageHeader, &r.pageFooter, &r.reportFooter})
            for (const ReportControl& c : b->controls)
                if (c.kind == ReportControl::Label) texts << c.text;
        QStringList out;
        // Cutting at page codes and digits leaves only the wording: "Pagina %p di Pagine %P" gives
        // "Pagina " and " di Pagine ", each checked separately.
        for (const QString& t : texts)
            for (const QString& piece : t.split(QRegularExpression("%[pPdD]|\\d+"), Qt::SkipEmptyParts)) {
                const QString words = plainCaption(piece).toUpper();
                // A piece counts as Italian only if it is a known text of the program and not also
                // some entry's translation, so a word spelt alike in both languages passes. Single
                // characters such as the "/" between two page codes are ignored.
                if (words.size() > 1 && systemTexts().contains(words) && !english.contains(words)) out << piece;
            }
        return out;
    }
};

// An order window with nothing in it: both lists stay empty, reads give an empty text and writes
// are dropped, enough to build the order detail report.
struct NoOrder : OrderWindowRole {
    ListModel shown, removed;
    QString text(const QString&) const override { return QString(); }
    void setText(const QString&, const QString&) override {}
    ListModel& LstPortate() override { return shown; }
    ListModel& LstPortateEliminate() override { return removed; }
};

}  // namespace

TEST(ReportTexts, EveryDataReportReadsEnglish) {
    EnglishReports e;
    NoOrder order;
    const QDate day(2024, 5, 1);
    const struct {
        const char* name;
        ReportDefinition report;
    } reports[] = {{"rptDocContatti", rptDocContatti(dbPrenotazioni)},
                   {"rptServizi", rptServizi(1)},
                   {"rptAgendaBanchetti", rptAgendaBanchetti()},
                   {"rptSoci", rptSoci()},
                   {"rptSociOccasionali", rptSociOccasionali()},
                   {"rptDettaglioComanda", rptDettaglioComanda(order)},
                   {"rptGiacDispensa", rptGiacDispensa()},
                   {"ReportMagazzino", ReportMagazzino("0")},
                   {"rptMovMagazzino", rptMovMagazzino(DayRange{day, day}, QString())},
                   {"rptOrdineMagazzino", rptOrdineMagazzino()},
                   {"rptPiattiPiuVenduti", rptPiattiPiuVenduti()},
                   {"Menutarvo", Menutarvo()}};
    // Leftover pieces are joined, so a failure lists all of a report's Italian words at once and
    // the loop still goes on to the next report.
    for (const auto& r : reports) EXPECT_EQ(e.italian(r.report).join(" | ").toStdString(), "") << r.name;
}

// The page codes stay codes around the translated words; the data shows as it is.
TEST(ReportTexts, PageFootersAndTitlesOnPaper) {
    // Not used by name below; it is needed for the English station its constructor sets up.
    EnglishReports e;
    EXPECT_EQ(reportText("Pagina %p di Pagine %P"), "Page %p of %P");
    EXPECT_EQ(reportText("Pag. %p/%P"), "Page %p/%P");
    EXPECT_EQ(reportText("%D"), "%D");
    dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Doppia')");
    dbPrenotazioni.exec("INSERT INTO ElencoContatti (IDContatto, Cognome, Nome) VALUES (10, 'Rossi', 'Mario')");
    // Ties service 1 to contact 10, so that the printed report has a row showing both names.
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (IdServizio, IdCliente, IDStato, DataInizioPeriodo) VALUES (1, 10, 101, ?)",
                        {QDate(2024, 5, 3)});
    RecordingSurface s;
    printReport(rptServizi(1), s);
    const QStringList t = s.texts();
    // The list lookup matches a whole printed text, not a part of one. "Page 1/1" shows the page
    // codes replaced by numbers at printing.
    for (const char* text : {"Bookings Status", "Print Date:", "GENERAL LIST", "Period Start", "Page 1/1", "Doppia", "Rossi"})
        EXPECT_TRUE(t.contains(text)) << text;
    EXPECT_EQ(rptServizi(1).caption, "Bookings Overview");
}

// An Italian station prints the texts as written.
TEST(ReportTexts, ItalianStationKeepsItsWords) {
    SiteFixture site;
    // Registered on purpose: the texts must stay Italian because of the station's language, not
    // for want of a translation.
    addTranslation("Pagina", "Page");
    for (const char* text : {"Pagina %p di Pagine %P", "Pag. %p/%P", "MAGAZZINO ", " - Giacenze", "Data "})
        EXPECT_EQ(reportText(text), text);
}
