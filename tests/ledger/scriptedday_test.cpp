// The scripted business day of the demo site: the restaurant, the till and the books checked
// against every reader, in Italian and in English, on the run's screen (ORDALIS_TEST_SCREEN).
#include "businessday.h"
#include "invariants.h"

#include "core/base/inifiles.h"
#include "core/data/databaseset.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <iostream>

namespace {

class ScriptedDay : public testing::TestWithParam<const char*> {};

void runScriptedDay(const QString& language) {
    TouchStation station("ZORID", useRealOrderTerminal, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    OrderTerminal terminal(station.home);
    ASSERT_EQ(terminal.pids.size(), 1) << "order-terminal programs serving the station";
    Ledger ledger(language, station.screen.sizeName(), true);
    BusinessDay day(station, ledger);
    const QList<Dish> menu = BusinessDay::demoDishes();
    const QList<int> tables = day.freeTables(7);
    ASSERT_EQ(tables.size(), 7);

    // The restaurant (skipped where no order can be taken).
    day.orderAt(tables[0], {menu[0], menu[1]});
    day.preBillThenReceipt(tables[0]);
    day.orderAt(tables[1], {menu[0], menu[1], menu[2]});
    day.splitInParts(tables[1], 2);
    day.orderAt(tables[6], {menu[0], menu[1], menu[2]});
    day.splitInParts(tables[6], 2, {}, true);
    day.orderAt(tables[2], {menu[0], menu[2]});
    day.invoiceToNewCustomer(tables[2], "Trattoria Nuova Srl");
    day.orderAt(tables[3], {menu[1]});
    day.moveOrder(tables[3], tables[4]);
    day.orderAt(tables[5], {menu[2]}, "3");
    day.mergeOrder(tables[5], tables[4]);
    day.receipt(tables[4], "receipt of the moved order", 1);
    day.takeAway({menu[1], menu[1]}, "Bianchi");

    // The till.
    day.toTill();
    day.tillReturn(day.tillReturnArticle(), "1", "1,50");
    day.tillSale({0, 1}, "cash sale with change", {}, "50", 0);
    day.tillSale({2}, "sale with a discount", "0,50", {}, 0);
    day.tillSale({0}, "card sale", {}, {}, 2);
    day.reprintFromHistory();
    day.fiscalClosure();
    day.tillSale({1}, "sale after the daily closure", {}, {}, 0);
    day.toPlan();

    checkTheBooks(day);
    std::cout << "The day's documents (" << ledger.run().toStdString() << "):\n" << day.sheet().toStdString() << std::endl;
    ledger.close();
    // LEDGER_KEEP=<folder>: the site is kept there for a look at its books.
    if (const QString keep = qEnvironmentVariable("LEDGER_KEEP"); !keep.isEmpty())
        QProcess::execute("cp", {"-a", station.home, keep + "/" + ledger.run()});
}

}  // namespace

TEST_P(ScriptedDay, TheBooksBalance) { runScriptedDay(QString::fromLatin1(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Ledger, ScriptedDay, testing::Values("Italiano", "English"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });
