#include "core/data/databaseset.h"
#include "platform/unitofwork.h"
#include "restaurantsite.h"
#include "warehouse/documentnumbers.h"

#include <gtest/gtest.h>

namespace {

QVariant counter(platform::Database& db, const char* column) {
    return db.scalar(QString("SELECT %1 FROM Progressivi").arg(column));
}

}  // namespace

TEST(DocumentNumbers, InvoiceSkipsNumbersAlreadyIssued) {
    RestaurantSite site;
    site.clock().set(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    DbStoricoCassa.exec("UPDATE Progressivi SET ProgressivoFatture = 15");
    EXPECT_EQ(CalcolaNumeroFattura(), "15/24");
    EXPECT_EQ(counter(DbStoricoCassa, "ProgressivoFatture").toInt(), 15);

    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura) VALUES ('15/24'), ('16/24'), ('18/24'), ('17/23')");
    EXPECT_EQ(CalcolaNumeroFattura(), "17/24");
    EXPECT_EQ(counter(DbStoricoCassa, "ProgressivoFatture").toInt(), 17);
}

TEST(DocumentNumbers, InvoiceWithoutCounterRowEndsInsteadOfLooping) {
    RestaurantSite site;
    site.clock().set(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    DbStoricoCassa.exec("DELETE FROM Progressivi");
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura) VALUES ('/24')");
    EXPECT_EQ(CalcolaNumeroFattura(), "/24");
    EXPECT_TRUE(site.siteErrorLog().contains("CalcolaNumeroFattura"));
}

TEST(DocumentNumbers, ProposedReceiptNumbers) {
    RestaurantSite site(true);
    site.clock().set(QDateTime(QDate(2031, 6, 1), QTime(9, 0)));
    dbContabilita.exec("UPDATE Progressivi SET Ricevute = 7");
    dbPrenotazioni.exec("UPDATE Progressivi SET ProgRicevute = 7");
    EXPECT_EQ(CalcolaNumRicevuta(), "7/31");
    EXPECT_EQ(CalcolaNumeroRicevuta(), "7-31");
    EXPECT_EQ(counter(dbContabilita, "Ricevute").toInt(), 7);  // proposing consumes nothing

    dbContabilita.exec("DELETE FROM Progressivi");
    dbPrenotazioni.exec("DELETE FROM Progressivi");
    EXPECT_EQ(CalcolaNumRicevuta(), "");
    EXPECT_EQ(CalcolaNumeroRicevuta(), "-31");
    IncrementaProgRicevuta();  // no row: nothing to raise
    IncrementaNumRicevuta();
    EXPECT_FALSE(dbPrenotazioni.scalar("SELECT COUNT(*) FROM Progressivi").toInt());
}

TEST(DocumentNumbers, CountersRaiseAndTheRestaurantOneWraps) {
    RestaurantSite site(true);
    const struct {
        qint64 before, after;
    } restaurant[] = {{1, 2}, {32765, 32766}, {32766, 1}, {40000, 1}};
    for (const auto& c : restaurant) {
        dbContabilita.exec("UPDATE Progressivi SET Ricevute = ?", {c.before});
        IncrementaNumRicevuta();
        EXPECT_EQ(counter(dbContabilita, "Ricevute").toLongLong(), c.after) << c.before;
    }
    dbPrenotazioni.exec("UPDATE Progressivi SET ProgRicevute = 32766");
    IncrementaProgRicevuta();
    EXPECT_EQ(counter(dbPrenotazioni, "ProgRicevute").toLongLong(), 32767);
}

TEST(DocumentNumbers, IssuedReceiptTakesTheCounterInTheWritingUnit) {
    RestaurantSite site(true);
    site.clock().set(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    dbContabilita.exec("UPDATE Progressivi SET Ricevute = 32766");
    {
        platform::UnitOfWork uow(dbContabilita);
        const QString n = nextReceiptNumber(uow, ReceiptCounter::Restaurant);
        uow.exec("INSERT INTO Ricevute (CodRicevuta) VALUES (?)", {n});
        uow.commit();
        EXPECT_EQ(n, "32766/24");
    }
    EXPECT_EQ(counter(dbContabilita, "Ricevute").toInt(), 1);

    {  // a receipt that is not written gives its number back
        platform::UnitOfWork uow(dbContabilita);
        EXPECT_EQ(nextReceiptNumber(uow, ReceiptCounter::Restaurant), "1/24");
    }
    EXPECT_EQ(counter(dbContabilita, "Ricevute").toInt(), 1);

    dbPrenotazioni.exec("UPDATE Progressivi SET ProgRicevute = 41");
    {  // hotel counter attached to another file's unit
        platform::UnitOfWork uow(DbPuntoCassa, {{&dbPrenotazioni, "hotel"}});
        EXPECT_EQ(nextReceiptNumber(uow, ReceiptCounter::HotelAndDocuments, "hotel"), "41-24");
        uow.commit();
    }
    EXPECT_EQ(counter(dbPrenotazioni, "ProgRicevute").toInt(), 42);

    dbPrenotazioni.exec("DELETE FROM Progressivi");
    platform::UnitOfWork uow(dbPrenotazioni);
    try {
        nextReceiptNumber(uow, ReceiptCounter::HotelAndDocuments);
        FAIL() << "a receipt without counter must not get a number";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 3021);
    }
}

TEST(DocumentNumbers, DocumentNumberForms) {
    const struct {
        const char *in, *out;
    } cases[] = {{"123", "00000123"}, {"12", "00000012"}, {"", "00000000"}, {"12345678", "12345678"},
                 {"00000123", "123"},  {"0012", "12"},     {"0", ""},         {"00000000", ""}};
    for (const auto& c : cases) EXPECT_EQ(FormattaNumeroDocumento(c.in), c.out) << c.in;
}
