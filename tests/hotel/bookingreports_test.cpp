/*
 * Checks three printed booking lists by their texts: each test fills the booking database through
 * a fresh fixture, prints a report onto a recording surface and looks for cell texts in what was
 * drawn. The order of rows is read from the positions of those texts.
 */
#include "hotel/bookingreports.h"

#include "core/data/databaseset.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

struct Bookings {
    // Declared as a member so that the databases are open before the constructor body inserts its
    // rows.
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    Bookings() {
        dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Doppia'), (2, 'Singola')");
        dbPrenotazioni.exec("INSERT INTO ElencoContatti (IDContatto, Cognome, Nome) VALUES (10, 'Rossi', 'Mario'), "
                            "(11, 'Bianchi', 'Anna')");
        // The later first day is inserted first, so the order of insertion cannot pass for the
        // order by date.
        const QVariantList rows[] = {{1, 10, 101, QDate(2024, 5, 3), "AG1"},
                                     {2, 11, 102, QDate(2024, 5, 1), ""},
                                     {3, 10, 103, QDate(2024, 4, 1), ""},   // no such room type
                                     {1, 99, 104, QDate(2024, 4, 2), ""}};  // no such contact
        for (const QVariantList& r : rows)
            dbPrenotazioni.exec("INSERT INTO SituazioneServizi (IdServizio, IdCliente, IDStato, DataInizioPeriodo, "
                                "RifAgenzia) VALUES (?, ?, ?, ?, ?)",
                                r);
    }
};

}  // namespace

// Mode 1: bookings with both their room type and their contact, by first day.
TEST(RptServizi, BookingsByFirstDay) {
    Bookings b;
    RecordingSurface s;
    printReport(rptServizi(1), s);
    const QStringList t = s.texts();
    // Asserted first because indexOf gives -1 for an absent text, which would satisfy the
    // comparison below.
    ASSERT_TRUE(t.contains("Singola") && t.contains("Doppia"));
    EXPECT_LT(t.indexOf("Singola"), t.indexOf("Doppia"));
    EXPECT_TRUE(t.contains("01/05/2024"));
    EXPECT_FALSE(t.contains("103"));
    EXPECT_FALSE(t.contains("104"));
    EXPECT_TRUE(t.contains("Pag. 1/1"));
    EXPECT_TRUE(t.contains("ELENCO GENERALE"));
}

TEST(RptServizi, ModeWithoutQueryFailsToTheOpener) {
    Bookings b;
    RecordingSurface s;
    // Neither mode may print: each has to throw error 3709, and a print that returns is recorded
    // as a failure.
    for (const int mode : {0, 3}) {
        try {
            printReport(rptServizi(mode), s);
            ADD_FAILURE() << mode;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, 3709);
        }
    }
    // Mode 2 reads the table rptServizi itself; no fixture row holds "Suite", so that text can
    // come only from this row.
    dbPrenotazioni.exec("INSERT INTO rptServizi (NomeServizio, Cognome) VALUES ('Suite', 'Verdi')");
    printReport(rptServizi(2), s);
    EXPECT_TRUE(s.texts().contains("Suite"));
}

TEST(RptDocContatti, ContactsWithTheirDocuments) {
    Bookings b;
    dbPrenotazioni.exec("INSERT INTO TipoDoc (IDDoc, Documento) VALUES (1, 'Passaporto')");
    // The day and month differ, so 2 January has to print day first, as 02/01/1970.
    dbPrenotazioni.exec("UPDATE ElencoContatti SET IdTipoDoc = 1, DocNum = 'YA123', DataNascita = ? WHERE IDContatto = 10",
                        {QDate(1970, 1, 2)});
    RecordingSurface s;
    printReport(rptDocContatti(dbPrenotazioni), s);
    const QStringList t = s.texts();
    EXPECT_TRUE(t.contains("Passaporto") && t.contains("YA123") && t.contains("02/01/1970"));
    EXPECT_LT(t.indexOf("Bianchi"), t.indexOf("Rossi"));
}
