// A list of records on demand read whole in its one ordered statement (a print): each listed
// record in its place, once, whatever the statement brings besides, in another order or no longer.
#include "core/base/listmodel.h"
#include "core/forms/listviewrows.h"
#include "platform/database.h"
#include "platform/schema.h"
#include "sitefixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Records {
    SiteFixture site;
    QTemporaryDir dir;
    platform::Database db{"rows"};
    int statements = 0;
    explicit Records(int n) {
        platform::createDatabaseFile(dir.filePath("t.mdb"), "CREATE TABLE T (Nome TEXT(20), Ordine LONG);");
        db.open(dir.filePath("t.sqlite"));
        db.exec("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < ?) "
                "INSERT INTO T (rowid, Nome, Ordine) SELECT i, 'r' || i, i FROM c",
                {n});
    }
    // The list of the given rowids, in that order; its ordered statement reads by Ordine.
    void list(ListModel& l, std::vector<qint64> keys) {
        setRecordRowsOnDemand(
            l, db, "T", "Nome", std::move(keys),
            [this](const QSqlQuery& q, ListItem& row) { row.Text = q.value(1).toString(); },
            "Prova", "Righe", OrderedRecords{"SELECT rowid, Nome FROM T ORDER BY Ordine", {}});
    }
    static QStringList read(const ListModel& l) {
        QStringList out;
        l.eachRow([&](const ListItem& row) { out << row.Text; });
        return out;
    }
};

QStringList names(std::initializer_list<int> rowids) {
    QStringList out;
    for (int r : rowids) out << (r ? QString("r%1").arg(r) : QString());
    return out;
}

}  // namespace

TEST(RecordRowsOnDemand, ReadWholeInTheirPlacesOnce) {
    Records t(12);
    ListModel l;
    // Listed: every other record; the statement brings the others too.
    t.list(l, {2, 4, 6, 8, 10});
    EXPECT_EQ(Records::read(l), names({2, 4, 6, 8, 10}));
    EXPECT_TRUE(l.rowsOnDemand());
    EXPECT_EQ(l.rowsMade(), 0);

    // Listed in the statement's own order, with records between that are not listed.
    ListModel inOrder;
    t.list(inOrder, {1, 2, 3, 5, 6, 9, 12});
    EXPECT_EQ(Records::read(inOrder), names({1, 2, 3, 5, 6, 9, 12}));

    // A row made by a view and edited is printed as it stands.
    l.item(2).Text = "edited";
    EXPECT_EQ(Records::read(l), QStringList({"r2", "edited", "r6", "r8", "r10"}));

    // A listed record gone meanwhile leaves its row empty; one that moved in the statement's
    // order still comes in its listed place, and only there.
    t.db.exec("DELETE FROM T WHERE rowid = 4");
    t.db.exec("UPDATE T SET Ordine = 0 WHERE rowid = 8");
    t.db.exec("UPDATE T SET Ordine = 99 WHERE rowid = 2");
    t.list(l, {2, 4, 6, 8, 10});
    EXPECT_EQ(Records::read(l), names({2, 0, 6, 8, 10}));
}

// A record gone early in a long list holds back the rows after it only for a while: they are all
// given, in order, with the gone one empty.
TEST(RecordRowsOnDemand, AGoneRecordEarlyInALongList) {
    const int n = 3 * ListModel::kOnDemandBlock;
    Records t(n);
    std::vector<qint64> keys;
    for (int i = n; i >= 1; --i) keys.push_back(i);  // newest first: the statement reads the other way
    ListModel l;
    t.list(l, keys);
    t.db.exec("DELETE FROM T WHERE rowid = ?", {n - 1});
    const QStringList rows = Records::read(l);
    ASSERT_EQ(rows.size(), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(rows[i], i == 1 ? QString() : QString("r%1").arg(n - i)) << i;
}
