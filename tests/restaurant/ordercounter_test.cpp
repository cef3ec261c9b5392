/*
 * Exercises the kitchen order counter, which lives in two places: the Comande field of Progressivi
 * in dbContabilita and ProgressivoComanda in the restaurant state. The tests seed that field and
 * the open orders in dbZorid, take, read or reset the number, then compare the places and search
 * the error log. Valid numbers run from 1 to 32767, and 0 stands for no number. The last test lets
 * two child processes take numbers from the same database folder, so the parent closes its
 * databases before starting them and reopens them to count the rows.
 */
#include "childprocess.h"
#include "core/data/databaseset.h"
#include "restaurant/orders/ordercounter.h"
#include "restaurant/base/restaurantstate.h"
#include "core/base/stationstate.h"
#include "platform/unitofwork.h"
#include "sitefixture.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

SiteFixture::Options withDb() {
    SiteFixture::Options o;
    o.openDatabases = true;
    o.withBookings = false;
    return o;
}

// One kitchen row is enough for a number to count as in use.
void openOrders(std::initializer_list<qint64> numbers) {
    for (qint64 n : numbers) dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (?, '000001')", {n});
}

// Read afresh from the table, so a test can tell the stored counter from the copy in memory.
QVariant comande() { return dbContabilita.scalar("SELECT Comande FROM Progressivi"); }

}  // namespace

TEST(OrderCounter, SkipsNumbersOfOpenOrders) {
    struct Case {
        QVariant stored;  // invalid: no counter row
        std::initializer_list<qint64> open;
        qint32 expected;
    };
    // The search starts one above the stored value and steps over open numbers: 41 with 42 and 43
    // open gives 44. From 32766 with 32767 open it starts again at 1, passes 1 and 2, and gives 3.
    const Case cases[] = {
        {41, {42, 43}, 44},
        {41, {}, 42},
        {0, {1, 2, 5}, 3},
        {QVariant(), {1, 2}, 3},           // no row: first free from 1
        {QVariant(QMetaType::fromType<qint32>()), {1}, 2},  // Null counter
        {32766, {}, 32767},                // the last order number
        {32766, {32767, 1, 2}, 3},         // past the last: the first free from 1
        {32767, {}, 1},
        {32767, {1, 2}, 3},
        {40000, {1}, 2},                   // a counter beyond the 16-bit numbers starts again too
        {-5, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        SiteFixture site(withDb());
        dbContabilita.exec("DELETE FROM Progressivi");
        // A null QVariant of a known type is still valid, so the Null case does insert a row. The
        // default QVariant is not valid and leaves the table empty.
        if (c.stored.isValid()) dbContabilita.exec("INSERT INTO Progressivi (Comande, Fatture, Ricevute, Stampe) VALUES (?, 1, 1, 1)", {c.stored});
        openOrders(c.open);
        EXPECT_EQ(ScriviProgressivoComande(), c.expected);
        EXPECT_EQ(restaurantState().ProgressivoComanda, c.expected);
        EXPECT_EQ(comande().toInt(), c.expected);
        EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Progressivi").toInt(), 1);
        // The wrap is logged; a count that does not wrap logs nothing.
        const bool wraps = c.expected < c.stored.toLongLong();
        // A stored 40000 that gives 2 counts as a wrap. A missing or Null counter converts to 0
        // here and -5 is below 1, so those cases expect no entry.
        EXPECT_EQ(site.readFile("DataBase/Errori.ini").contains("-LEGGIIMPOSTAZCASSA-ScriviProgressivoComande-"), wraps)
            << site.readFile("DataBase/Errori.ini").toStdString();
        // The number is taken: the next call never hands it out again.
        const qint32 next = ScriviProgressivoComande();
        // No kitchen row was written for the first number, so only the advanced counter keeps it
        // from coming back.
        EXPECT_NE(next, c.expected);
        EXPECT_GE(next, 1);
        EXPECT_LE(next, 32767);
    }
}

TEST(OrderCounter, ReadsStoredValueOrZero) {
    SiteFixture site(withDb());
    dbContabilita.exec("DELETE FROM Progressivi");
    EXPECT_EQ(LeggiProgressivoComande(), 0);  // no row
    dbContabilita.exec("INSERT INTO Progressivi (Comande) VALUES (NULL)");
    EXPECT_EQ(LeggiProgressivoComande(), 0);
    dbContabilita.exec("UPDATE Progressivi SET Comande = 32767");
    EXPECT_EQ(LeggiProgressivoComande(), 32767);
    // Checked before the next step because the log is cumulative: an absent row, a Null and the
    // highest number are all normal readings.
    EXPECT_FALSE(site.readFile("DataBase/Errori.ini").contains("LeggiProgressivoComande"));
    // Beyond the 16-bit order numbers the counter reads as 0, logged.
    dbContabilita.exec("UPDATE Progressivi SET Comande = 40000");
    restaurantState().ProgressivoComanda = 7;
    ControlloProgressivoOrdini();
    EXPECT_EQ(restaurantState().ProgressivoComanda, 0);
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("-LEGGIIMPOSTAZCASSA-Leggi LeggiProgressivoComande-"))
        << site.readFile("DataBase/Errori.ini").toStdString();
}

TEST(OrderCounter, ResetOnlyWithoutOpenOrders) {
    SiteFixture site(withDb());
    dbContabilita.exec("UPDATE Progressivi SET Comande = 12");
    // Both places start at 12, so a reset that reached just one of them would show.
    restaurantState().ProgressivoComanda = 12;
    openOrders({12});
    AzzeraProgressivoOrdini();
    EXPECT_EQ(comande().toInt(), 12);
    EXPECT_EQ(restaurantState().ProgressivoComanda, 12);
    dbZorid.exec("DELETE FROM TabellaOrdiniCucina");
    AzzeraProgressivoOrdini();
    EXPECT_EQ(comande().toInt(), 0);
    EXPECT_EQ(restaurantState().ProgressivoComanda, 0);  // the number in memory follows the stored one

    // A Null counter changes nothing.
    dbContabilita.exec("UPDATE Progressivi SET Comande = NULL");
    restaurantState().ProgressivoComanda = 5;
    AzzeraProgressivoOrdini();
    EXPECT_TRUE(comande().isNull());
    EXPECT_EQ(restaurantState().ProgressivoComanda, 5);

    // A failure is logged under the shared function module.
    dbContabilita.exec("DROP TABLE Progressivi");
    AzzeraProgressivoOrdini();
    // With the table gone the call still returns normally, and the number in memory is left as it
    // was.
    EXPECT_EQ(restaurantState().ProgressivoComanda, 5);
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("-Modulo_FUNZIONI-AzzeraProgressivoOrdini-"))
        << site.readFile("DataBase/Errori.ini").toStdString();
}

TEST(OrderCounter, FailureGivesNoNumber) {
    SiteFixture site(withDb());
    dbZorid.close();
    // 0 lies outside the valid range, so a caller can tell a failure from a number.
    EXPECT_EQ(ScriviProgressivoComande(), 0);
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("ScriviProgressivoComande"));
}

// The arguments are the database root, how many orders to take and the dish code for this
// process's rows. The exit code carries the result to the parent.
ORDALIS_TEST_CHILD(takeOrderNumbers) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);  // station state only; the databases are the parent's
    station().databaseRoot = args.value(0);
    apridb();
    const int n = args.value(1).toInt();
    for (int i = 0; i < n; ++i) {
        // Joining dbZorid as "rist" puts the raised counter and the row that uses the number under
        // the same commit.
        platform::UnitOfWork uow(dbContabilita, {{&dbZorid, "rist"}});
        const qint32 number = takeOrderNumber(uow, "Progressivi", "rist.TabellaOrdiniCucina");
        if (number == 0) return 1;
        uow.exec("INSERT INTO rist.TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (?, ?)", {number, args.value(2)});
        uow.commit();
    }
    return 0;
}

TEST(OrderCounter, TwoStationsNeverShareANumber) {
    SiteFixture site(withDb());
    openOrders({3, 7});
    closeDatabaseSet();
    constexpr int kEach = 25;
    std::vector<std::unique_ptr<QProcess>> procs;
    // Both children are started before either is waited for, so that they compete for the counter.
    for (const char* who : {"A", "B"})
        procs.emplace_back(startTestChild("takeOrderNumbers", {site.root(), QString::number(kEach), who}));
    for (auto& p : procs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    site.openDatabases();
    // Two times 25 new rows plus the seeded 3 and 7 make 52. As many distinct numbers means that
    // no number was used twice.
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina").toInt(), 2 * kEach + 2);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(DISTINCT NumOrdine) FROM TabellaOrdiniCucina").toInt(), 2 * kEach + 2);
}
