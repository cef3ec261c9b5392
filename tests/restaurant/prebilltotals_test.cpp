#include "restaurant/bill/prebilltotals.h"
#include "core/base/stationstate.h"
#include "core/base/inifiles.h"
#include "core/settings/siteregion.h"
#include "sitefixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray line(const char* date, const char* covers, const char* order, const char* discount) {
    return QByteArray("- ") + date + ";Euro 45,00; Coperti " + covers + "; Sala Sala1; Tavolo 5; Cameriere:Mario;" +
           " Ore:13:45; Comanda:" + order + "; CartaC:; TipoCartaC:; Tot.Sconto:" + discount + "\r\n";
}

struct Saldi : SiteFixture {
    Saldi() {
        station().PathBackup = "c:\\Vexano\\BckP";
        writeFile("Drives/C/Vexano/BckP/Saldi.ini",
                  line("25/01/2018", "4", "12", "2,50") +
                  line("25/01/2018", "9", "12", "9,00") +       // same order and date: the first answers
                  line("26/01/2018", "2", "12", "1,00") +       // same order, another date
                  line("27/01/2018", "abc", "13", "x") +        // values that are not numbers
                  line("27/01/2018", "3", "13", "0,75") +       // so a later line answers
                  "- 28/01/2018;short line\r\n" +
                  line("28/01/2018", "5", "14", "0") +
                  line("29/01/2018", "70000", "15", "1,00") +   // covers beyond 16 bits
                  line("29/01/2018", "6", "15", "1,00"));
    }
};

}  // namespace

TEST(PrebillTotals, FirstMatchingLineAnswers) {
    Saldi site;
    struct Case {
        const char* order;
        const char* date;
        int covers;
        double discount;
    } cases[] = {
        {"12", "25/01/2018", 4, 2.5},
        {"12", "26/01/2018", 2, 1.0},
        {"13", "27/01/2018", 3, 0.75},
        {"14", "28/01/2018", 5, 0},
        {"12", "27/01/2018", 0, 0},
        {" 12", "25/01/2018", 0, 0},    // the argument is not trimmed
        {"12", "25-01-2018", 0, 0},     // dashes are removed from the line's date only
        {"12", "- 25/01/2018", 0, 0},
        {"99", "25/01/2018", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcolaCopertiPreconto(c.order, c.date), c.covers) << c.order << " " << c.date;
        EXPECT_EQ(CalcolaScontiPreconto(c.order, c.date), platform::Currency::fromDouble(c.discount)) << c.order << " " << c.date;
    }
    EXPECT_TRUE(site.errorLog().contains("*-Modulo Funzioni-CalcolaCopertiPreconto-]"));  // the short line
    EXPECT_TRUE(site.errorLog().contains("*-Modulo Funzioni-CalcolaScontiPreconto-]"));
}

TEST(PrebillTotals, CoversBeyondSixteenBitsEndTheScan) {
    Saldi site;
    EXPECT_EQ(CalcolaCopertiPreconto("15", "29/01/2018"), 0);
    EXPECT_TRUE(site.errorLog().contains("Err.N.:6 *-Modulo Funzioni-CalcolaCopertiPreconto-]"));
    EXPECT_EQ(CalcolaScontiPreconto("15", "29/01/2018"), platform::Currency::fromText("1.0"));
}

TEST(PrebillTotals, EnglishSiteReadsItsOwnMarks) {
    Saldi site;
    station().Lingua = "English";
    ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Lingua", "English");
    rereadSiteRegion();
    site.writeFile("Drives/C/Vexano/BckP/Saldi.ini", line("25/01/2018", "4", "12", "2.50"));
    EXPECT_EQ(CalcolaScontiPreconto("12", "25/01/2018"), platform::Currency::fromText("2.5"));
}

TEST(PrebillTotals, NoFileAnswersZeroQuietly) {
    Saldi site;
    QFile::remove(site.path("Drives/C/Vexano/BckP/Saldi.ini"));
    EXPECT_EQ(CalcolaCopertiPreconto("12", "25/01/2018"), 0);
    EXPECT_EQ(CalcolaScontiPreconto("12", "25/01/2018"), platform::Currency::fromText("0"));
    EXPECT_TRUE(site.errorLog().isEmpty());
}

// A line that carries the real total where the discount stands gives no discount: only a
// "Tot.Sconto:" value answers, so a later line of the same pre-bill still can.
TEST(PrebillTotals, ARealTotalIsNoDiscount) {
    Saldi site;
    site.writeFile("Drives/C/Vexano/BckP/Saldi.ini",
                   QByteArray("- 30/01/2018;Euro 45,00; Coperti 2; Sala Sala1; Tavolo 5; Cameriere:Mario; Ore:13:45; Comanda:16; "
                              "CartaC:; TipoCartaC:; TotaleReale:45,00\r\n") +
                       line("30/01/2018", "2", "16", "1,50"));
    EXPECT_EQ(CalcolaScontiPreconto("16", "30/01/2018"), platform::Currency::fromText("1.5"));
    EXPECT_EQ(CalcolaCopertiPreconto("16", "30/01/2018"), 2);
}
