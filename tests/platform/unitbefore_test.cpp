#include "platform/database.h"
#include "platform/schema.h"
#include "platform/unitofwork.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::Database;
using platform::UnitOfWork;

// What waits for a file's next unit runs once, before the unit's transaction (it still reads the
// file through the file's own handle, as committed), whether the file is the unit's first or an
// attached one; a unit over other files leaves it waiting.
TEST(UnitOfWork, WhatWaitsForAFileRunsOnceBeforeItsNextUnit) {
    QTemporaryDir dir;
    const auto file = [&](const QString& name) {
        platform::createDatabaseFile(dir.path() + "/" + name + ".mdb", "CREATE TABLE T (A LONG);");
        return dir.path() + "/" + name + ".sqlite";
    };
    Database first("first"), second("second"), other("other");
    first.open(file("first"));
    second.open(file("second"));
    other.open(file("other"));
    second.exec("INSERT INTO T (A) VALUES (7)");

    struct Case {
        const char* what;
        bool attached;  // the waiting file attached to a unit over first, or the unit's own first file
    };
    for (const Case c : {Case{"attached", true}, Case{"first file", false}}) {
        std::vector<int> seen;
        platform::beforeNextUnitOver(second, [&] { seen.push_back(second.scalar("SELECT SUM(A) FROM T").toInt()); });
        {
            UnitOfWork unrelated(first, {{&other, "o"}});
            unrelated.commit();
        }
        EXPECT_TRUE(seen.empty()) << c.what;
        {
            auto uow = c.attached ? std::make_unique<UnitOfWork>(first, std::initializer_list<UnitOfWork::Attach>{{&second, "s"}})
                                  : std::make_unique<UnitOfWork>(second);
            EXPECT_EQ(seen, std::vector<int>{7}) << c.what;
            uow->exec(c.attached ? "INSERT INTO s.T (A) VALUES (1)" : "INSERT INTO T (A) VALUES (1)");
            // rolled back: the next unit finds nothing waiting
        }
        {
            UnitOfWork again(second);
            again.commit();
        }
        EXPECT_EQ(seen, std::vector<int>{7}) << c.what;
    }
}
