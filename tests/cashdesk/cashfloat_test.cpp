/*
 * Exercises the carrying forward of a cash balance from one day to the next on the FondoCassa
 * table. The tests store movements, set the fixture's clock to a morning and call
 * CaricaListaMovimenti, which writes the opening row for that day. They then check that row and
 * the balance CalcoloFondoCassa gives. Rows stay in the table for the whole test, so a later start
 * builds on what an earlier one wrote.
 */
#include "cashdesk/sale/cashfloat.h"
#include "core/data/databaseset.h"
#include "sitefixture.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

struct Float : SiteFixture {
    Float() : SiteFixture(Options{.openDatabases = true}) {}
    // Giacenza takes only this movement's own in minus out, not a running balance, so the balance
    // of a day has to come from adding up its rows.
    void move(const QDate& day, double in, double out) {
        dbContabilita.exec("INSERT INTO FondoCassa (DataMov, DescrizioneMov, Versamento, Prelievo, Giacenza, Note) "
                           "VALUES (?, 'mov', ?, ?, ?, '')",
                           {day, in, out, in - out});
    }
    // The clock goes first: CaricaListaMovimenti takes no date and works on the day the clock
    // shows.
    void startOn(const QDate& day) {
        clock().set(QDateTime(day, QTime(9, 0)));
        CaricaListaMovimenti();
    }
    int rows(const QDate& day) {
        return dbContabilita.scalar("SELECT COUNT(*) FROM FondoCassa WHERE substr(DataMov, 1, 10) = ?", {day.toString(Qt::ISODate)})
            .toInt();
    }
    QSqlRecord carry(const QDate& day) {
        QSqlQuery q = dbContabilita.query("SELECT * FROM FondoCassa WHERE substr(DataMov, 1, 10) = ? AND DescrizioneMov = ?",
                                          {day.toString(Qt::ISODate), "Rimanenza del giorno precedente"});
        // A missing row fails here, which matters where the expected amount is 0: an empty record
        // would read as 0 too.
        EXPECT_TRUE(q.next());
        return q.record();
    }
};

const QDate kDay(2026, 3, 10);

}  // namespace

TEST(CashFloat, CarriesYesterdaysBalance) {
    Float f;
    f.move(kDay, 200, 0);
    f.move(kDay, 0, 80.5);
    f.move(kDay, 30.5, 0);
    f.startOn(kDay.addDays(1));
    const QSqlRecord r = f.carry(kDay.addDays(1));
    // 200 - 80.5 + 30.5 = 150, entered as a deposit.
    EXPECT_DOUBLE_EQ(r.value("Versamento").toDouble(), 150);
    EXPECT_DOUBLE_EQ(r.value("Prelievo").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.value("Giacenza").toDouble(), 150);
    EXPECT_EQ(r.value("Note").toString(), "Riversamento da fondo cassa precedente");
    EXPECT_EQ(r.value("DataMov").toString(), "2026-03-11 00:00:00");
    EXPECT_EQ(CalcoloFondoCassa(kDay.addDays(1)), platform::Currency::fromText("150"));

    f.startOn(kDay.addDays(1));  // a second start adds nothing
    EXPECT_EQ(f.rows(kDay.addDays(1)), 1);
}

TEST(CashFloat, CarriesTheLastBalanceAcrossDaysWithoutAStart) {
    Float f;
    f.move(kDay, 120, 20);
    f.startOn(kDay.addDays(4));  // three days closed in between
    EXPECT_DOUBLE_EQ(f.carry(kDay.addDays(4)).value("Versamento").toDouble(), 100);
    f.move(kDay.addDays(4), 0, 30);
    f.startOn(kDay.addDays(5));
    // The carried 100 counts as a movement of its day, so 100 - 30 = 70 moves on.
    EXPECT_EQ(CalcoloFondoCassa(kDay.addDays(5), cnContabilita), platform::Currency::fromText("70"));
    EXPECT_EQ(f.rows(kDay.addDays(2)), 0);
}

TEST(CashFloat, RowsStoredWithoutATimeCountOnTheirDay) {
    Float f;
    dbContabilita.exec("INSERT INTO FondoCassa (DataMov, Versamento, Prelievo, Giacenza) VALUES (?, 40, 0, 40)", {"2026-03-10"});
    f.move(kDay, 0, 15);
    // 40 - 15 = 25 only if both date forms fall on the same day.
    EXPECT_EQ(CalcoloFondoCassa(kDay), platform::Currency::fromText("25"));
    f.startOn(kDay.addDays(1));
    EXPECT_DOUBLE_EQ(f.carry(kDay.addDays(1)).value("Versamento").toDouble(), 25);
}

TEST(CashFloat, NegativeAndEmptyBalances) {
    Float f;
    f.startOn(kDay);  // nothing before: the chain starts at 0
    EXPECT_DOUBLE_EQ(f.carry(kDay).value("Giacenza").toDouble(), 0);
    f.move(kDay, 0, 45.25);
    f.startOn(kDay.addDays(1));
    // A shortfall is carried as a negative deposit, not as a withdrawal.
    EXPECT_DOUBLE_EQ(f.carry(kDay.addDays(1)).value("Versamento").toDouble(), -45.25);
    // A day without rows gives 0; the balance of earlier days is not looked up.
    EXPECT_EQ(CalcoloFondoCassa(kDay.addDays(9)), platform::Currency::fromText("0"));
}

TEST(CashFloat, SumsOfCentsStayExact) {
    Float f;
    for (int i = 0; i < 10; ++i) f.move(kDay, 0.1, 0);
    f.move(kDay, 0, 0.3);
    // Added one by one as doubles, ten times 0.1 falls just short of 1, so the exact comparison
    // needs decimal sums.
    EXPECT_EQ(CalcoloFondoCassa(kDay), platform::Currency::fromText("0.7"));
}

TEST(CashFloat, FailuresAreLogged) {
    SiteFixture site({.withDatabases = true});  // dbContabilita not opened
    CaricaListaMovimenti();
    // A closed database gives 0 just as an empty day does; only the log tells them apart.
    EXPECT_EQ(CalcoloFondoCassa(kDay), platform::Currency::fromText("0"));
    const QByteArray log = site.readFile("DataBase/Errori.ini");
    EXPECT_TRUE(log.contains("*-Modulo_FUNZIONI-CaricaListaMovimenti-]"));
    EXPECT_TRUE(log.contains("*-Modulo_FUNZIONI-CalcoloFondoCassa-]"));
}
