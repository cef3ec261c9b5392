// The cash float moves by the money that goes into or out of the drawer, to the cent however many
// moves a year of sales makes.
#include "core/data/programcounters.h"
#include "platform/apperror.h"
#include "platform/database.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

using platform::Currency;

TEST(CashFloatTotal, MovesToTheCentOverManyMovesAndNeedsItsRow) {
    SiteFixture site({.withDatabases = true});
    platform::Database db("float");
    db.open(site.rootPath("Dati/DbPuntoCassa.sqlite"));
    db.exec("DELETE FROM DatiProgramma");
    {
        platform::UnitOfWork uow(db);
        EXPECT_THROW(moveCashFloatTotal(uow, Currency(1)), AppError) << "no row to move";
    }
    db.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (NULL)");
    for (int i = 0; i < 1000; ++i) {
        platform::UnitOfWork uow(db);
        moveCashFloatTotal(uow, Currency::fromRaw(i % 2 ? 1000 : 2000));
        uow.commit();
    }
    {
        platform::UnitOfWork uow(db);
        moveCashFloatTotal(uow, Currency(-50));
        uow.commit();
    }
    // the stored figure itself is 100, not a sum of binary fractions a reader happens to round
    EXPECT_EQ(db.scalar("SELECT TotaleFondoCassa = 100 FROM DatiProgramma").toInt(), 1)
        << db.scalar("SELECT printf('%.15f', TotaleFondoCassa) FROM DatiProgramma").toString().toStdString();
    db.close();
}
