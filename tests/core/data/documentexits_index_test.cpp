// The stock exits of a commercial document, read by its number whenever a saved invoice or delivery
// note is opened, saved again or deleted, are found through an index, also on a site made before
// that index: a year of till sales puts a million rows in the table.
#include "core/data/databaseset.h"
#include "core/data/sitemigration.h"
#include "platform/schema.h"
#include "sitefixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QString planOf(platform::Database& db, const QString& sql, const QVariantList& params) {
    QSqlQuery plan = db.query("EXPLAIN QUERY PLAN " + sql, params);
    QString steps;
    while (plan.next()) steps += plan.value(3).toString() + ";";
    return steps;
}

}  // namespace

TEST(DocumentExitsIndex, ReadByNumberThroughTheIndexOnNewAndOlderSites) {
    SiteFixture site({.withDatabases = true});
    platform::Database db("exits");
    db.open(site.rootPath("Dati/DbPuntoCassa.sqlite"));
    // the exits of a document as the saved documents' reader asks for them
    const QString exits = "SELECT ID, CodBarre, TipoImballaggio FROM MovimentiScarico WHERE NumDocumento = ? AND TipoDocumento = ? ORDER BY ID";
    const QVariantList params{QString("12/26"), QString("Fattura")};
    EXPECT_TRUE(planOf(db, exits, params).contains("USING INDEX MovimentiScarico_NumDocumento")) << "a new site";

    db.exec("DROP INDEX MovimentiScarico_NumDocumento");
    platform::setSchemaVersion(db, siteSchemaVersion() - 1);
    const platform::MigrationResult r = platform::migrateDatabase(db, schemaText("dbpuntocassa"), siteMigrations(), site.rootPath("Bak"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(platform::schemaVersion(db), siteSchemaVersion());
    const QString steps = planOf(db, exits, params);
    EXPECT_TRUE(steps.contains("USING INDEX MovimentiScarico_NumDocumento")) << steps.toStdString();
    db.close();
}
