// Random business days: the scripted day's operations drawn from a seed (tables, dishes,
// quantities, splits, invoices, moves, till sales, discounts, returns, payment forms, language),
// the books checked after each day. The suite runs a few fixed seeds; `make ledger-campaign`
// runs many (LEDGER_SEEDS days from LEDGER_FIRST_SEED) and prints the seeds that failed.
#include "businessday.h"
#include "invariants.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

using platform::Currency;

namespace {

int failureCount() {
    const testing::TestResult* r = testing::UnitTest::GetInstance()->current_test_info()->result();
    int n = 0;
    for (int i = 0; i < r->total_part_count(); ++i) n += r->GetTestPartResult(i).failed();
    return n;
}

// One day drawn from the seed; false when the day could not be worked or its books failed.
bool randomDay(unsigned seed) {
    std::mt19937 draw(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(draw); };
    // The later cases (a split paid in two forms, a voided line, a return of a discounted article,
    // a daily closure at mid-day) are drawn apart, so that a seed's other draws stay as they were.
    std::mt19937 drawLater(seed * 7919u + 1);
    const auto later = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(drawLater); };
    // Cases added since (the history reopened) have a draw of their own too.
    std::mt19937 drawLatest(seed * 104729u + 3);
    const auto latest = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(drawLatest); };
    const QString language = pick(0, 1) ? "English" : "Italiano";
    const int failuresBefore = failureCount();
    bool worked = false;
    QStringList plan;
    {
        TouchStation station("ZORID", useRealOrderTerminal, language);
        if (!station.knownScreen() || !station.first) {
            ADD_FAILURE() << "seed " << seed << ": the station did not start: " << station.error.toStdString();
            return false;
        }
        OrderTerminal terminal(station.home);
        Ledger ledger(language, station.screen.sizeName(), false);
        BusinessDay day(station, ledger);
        const QList<Dish> menu = BusinessDay::demoDishes();
        [&] {
            const int tablesToday = pick(1, 4);
            QList<int> tables = day.freeTables(tablesToday + 1);
            ASSERT_GE(tables.size(), tablesToday + 1);
            const int spare = tables.takeLast();
            bool moved = false;
            for (int t : tables) {
                QList<Dish> dishes;
                const int count = pick(1, 4);
                for (int i = 0; i < count; ++i) dishes << menu[pick(0, static_cast<int>(menu.size()) - 1)];
                day.orderAt(t, dishes, QString::number(pick(1, 6)));
                if (testing::Test::HasFatalFailure()) return;
                // A split needs two different dishes (the bill shows equal dishes on one row).
                const bool splittable = std::any_of(dishes.begin(), dishes.end(), [&](const Dish& d) { return d.name != dishes[0].name; });
                switch (pick(splittable ? 0 : 1, 4)) {
                case 0: {
                    const bool twoForms = later(0, 1) == 1;
                    plan << QString("table %1 split%2").arg(t).arg(twoForms ? " cash and card" : "");
                    day.splitInParts(t, 2, twoForms ? QStringList{"Contant|Cash", "Bancomat|Debit"} : QStringList{});
                    break;
                }
                case 1:
                    plan << QString("table %1 pre-bill and receipt").arg(t);
                    day.preBillThenReceipt(t);
                    break;
                case 2:
                    plan << QString("table %1 invoice").arg(t);
                    day.invoiceToNewCustomer(t, QString("Cliente %1").arg(seed));
                    break;
                case 3:
                    if (!moved) {
                        moved = true;
                        plan << QString("table %1 moved to %2").arg(t).arg(spare);
                        day.moveOrder(t, spare);
                        if (testing::Test::HasFatalFailure()) return;
                        day.receipt(spare, "receipt of the moved order", pick(-1, 1));
                        break;
                    }
                    [[fallthrough]];
                default:
                    plan << QString("table %1 receipt").arg(t);
                    day.receipt(t, QString("receipt of table %1").arg(t), pick(-1, 1));
                }
                if (testing::Test::HasFatalFailure()) return;
            }
            if (pick(0, 2) == 0) {
                QList<Dish> dishes;
                for (int i = pick(1, 3); i > 0; --i) dishes << menu[pick(0, static_cast<int>(menu.size()) - 1)];
                plan << QString("take-away of %1").arg(dishes.size());
                day.takeAway(dishes, QString("Asporto %1").arg(seed));
                if (testing::Test::HasFatalFailure()) return;
            }
            day.toTill();
            if (testing::Test::HasFatalFailure()) return;
            const int sales = pick(0, 3);
            const int returnAt = pick(0, 2) == 0 ? pick(0, sales) : -1;
            const int closeAt = later(0, 3) == 0 ? later(1, std::max(1, sales)) : -1;
            for (int s = 0; s <= sales; ++s) {
                if (s == closeAt) {
                    plan << "daily closure";
                    day.fiscalClosure();
                    if (testing::Test::HasFatalFailure()) return;
                }
                if (s == returnAt) {
                    plan << "return";
                    day.tillReturn(BusinessDay::tillReturnArticle(), QString::number(pick(1, 2)), "1,50");
                    if (testing::Test::HasFatalFailure()) return;
                }
                if (s == sales) break;
                QList<int> products;
                for (int i = pick(1, 3); i > 0; --i) products << pick(0, 3);
                const bool discount = pick(0, 2) == 0;
                const int payment = pick(0, 2) == 0 ? 2 : 0;
                const QString what = QString("till sale %1").arg(s + 1);
                if (!discount && later(0, 3) == 0) {
                    plan << QString("till sale %1 and a voided line%2").arg(products.size()).arg(payment ? " card" : "");
                    // The line taken back is a product of its own (a second touch of a product adds to its line).
                    day.tillSaleWithAVoidedLine(products, later(4, 5), what, payment);
                    if (testing::Test::HasFatalFailure()) return;
                    continue;
                }
                plan << QString("till sale %1%2%3").arg(products.size()).arg(discount ? " discounted" : "").arg(payment ? " card" : "");
                const QMap<QString, double> soldBefore = day.tillSold;
                const qsizetype issuedBefore = day.issued.size();
                day.tillSale(products, what, discount ? (pick(0, 1) ? "1" : "0,50") : "", {}, payment);
                if (testing::Test::HasFatalFailure()) return;
                // An article sold alone at a discount, brought back: refunded what it was paid.
                if (discount && products.size() == 1 && day.issued.size() > issuedBefore && day.issued.last().total > Currency() &&
                    later(0, 1) == 1) {
                    QString barcode;
                    for (auto it = day.tillSold.begin(); it != day.tillSold.end(); ++it)
                        if (it.value() != soldBefore.value(it.key())) barcode = it.key();
                    if (!barcode.isEmpty() && day.stockBefore.contains(barcode)) {
                        plan << "its return";
                        day.tillReturn(barcode, "1", QString(day.issued.last().total.toText(2)).replace('.', ','));
                        if (testing::Test::HasFatalFailure()) return;
                    }
                }
            }
            if (latest(0, 1) == 1) {
                plan << "the history reopened";
                day.reopenEveryReceiptOfTheHistory();
                if (testing::Test::HasFatalFailure()) return;
            }
            day.toPlan();
            worked = true;
        }();
        if (worked) checkTheBooks(day);
        ledger.close();
        worked = worked && ledger.newFaults().isEmpty();
    }
    const int failuresAfter = failureCount();
    if (failuresAfter != failuresBefore || !worked)
        std::cout << "seed " << seed << " (" << language.toStdString() << "): " << plan.join("; ").toStdString() << std::endl;
    return worked && failuresAfter == failuresBefore;
}

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariable(name).toInt(&ok);
    return ok ? v : fallback;
}

}  // namespace

// A few fixed seeds, within the suite's time: a test each, so that ctest runs them side by side.
class FixedSeeds : public testing::TestWithParam<unsigned> {};

TEST_P(FixedSeeds, DayBalances) {
    if (!qEnvironmentVariableIsEmpty("LEDGER_SEEDS")) GTEST_SKIP() << "the campaign runs its own seeds";
    EXPECT_TRUE(randomDay(GetParam())) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(RandomDay, FixedSeeds, testing::Values(11u, 29u),
                         [](const testing::TestParamInfo<unsigned>& info) { return "seed" + std::to_string(info.param); });

// One day of the campaign, in a process of its own (LEDGER_SEED).
TEST(RandomDay, OneSeed) {
    const int seed = envInt("LEDGER_SEED", -1);
    if (seed < 0) GTEST_SKIP() << "run by the campaign";
    EXPECT_TRUE(randomDay(static_cast<unsigned>(seed))) << "seed " << seed;
}

// The campaign: LEDGER_SEEDS days (run by `make ledger-campaign`), each in a process of its own,
// so that a day that fails half way leaves nothing behind for the next.
TEST(RandomDay, Campaign) {
    const int count = envInt("LEDGER_SEEDS", 0);
    if (count <= 0) GTEST_SKIP() << "set LEDGER_SEEDS (make ledger-campaign)";
    const int first = envInt("LEDGER_FIRST_SEED", 1);
    QStringList failing;
    int hotelDays = 0;
    // Every third day is also the hotel's (a stay of two or three nights, a bar item on a room on
    // credit, the daily closure, a room receipt after it), in a process of its own too.
    for (int run = 0; run < 2 * count; ++run) {
        const int seed = first + run / 2;
        const bool hotel = run % 2 == 1;
        if (hotel && seed % 3 != 1) continue;
        hotelDays += hotel;
        QProcess day;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LEDGER_SEEDS");
        env.insert("LEDGER_SEED", QString::number(seed));
        day.setProcessEnvironment(env);
        day.setProcessChannelMode(QProcess::MergedChannels);
        day.start(QCoreApplication::applicationFilePath(), {hotel ? "--gtest_filter=RandomDay.OneHotelSeed" : "--gtest_filter=RandomDay.OneSeed"});
        const bool ended = day.waitForFinished(300000);
        const QString out = QString::fromUtf8(day.readAll());
        if (ended && day.exitStatus() == QProcess::NormalExit && day.exitCode() == 0) continue;
        failing << QString::number(seed) + (hotel ? " (hotel)" : "");
        // The day's plan and what failed, as the day printed them.
        for (const QString& line : out.split('\n'))
            if (line.startsWith("seed ") || line.startsWith("[") || line.contains("Failure") || line.startsWith("Failed") ||
                line.startsWith("unexpected") || line.startsWith("expected") || line.startsWith("no key"))
                if (!line.startsWith("[ ") && !line.startsWith("[=") && !line.startsWith("[-")) std::cout << "  " << line.toStdString() << "\n";
    }
    std::cout << "ledger campaign: " << count << " days from seed " << first << " and " << hotelDays << " hotel days, " << failing.size()
              << " failed"
              << (failing.isEmpty() ? "" : ": " + failing.join(" ").toStdString()) << std::endl;
    EXPECT_TRUE(failing.isEmpty()) << "failing seeds: " << failing.join(" ").toStdString();
}
