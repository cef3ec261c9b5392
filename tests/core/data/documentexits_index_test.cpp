// Rows read by a key in tables that grow with the years are found through an index, also on a site
// made before that index: the stock exits of a commercial document (read by its number whenever a
// saved invoice or delivery note is opened, saved again or deleted: a year of till sales puts a
// million rows in the table), the rows of a customer order (each saved order of a list is asked
// whether it has any) and of a purchase order, and a stay's charges of one operation; a document's
// dishes in the order history, a supplier's order rows and an order's header; a scanned barcode's
// product and stock row; the cash float's lines; a serial number's rows.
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

// The indexes of the unload lines' table, by name.
QStringList unloadLineIndexes(platform::Database& db) {
    QStringList names;
    QSqlQuery q = db.query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'MovimentiScarico' ORDER BY name");
    while (q.next()) names << q.value(0).toString();
    return names;
}

struct KeyedRead {
    const char* file;    // below the site's folder
    const char* schema;  // its declarations
    const char* sql;
    QVariantList params;
    const char* index;
    const char* name = nullptr;  // the case's name where the index's own is taken
};

void PrintTo(const KeyedRead& c, std::ostream* os) { *os << c.index; }

const KeyedRead kReads[] = {
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa",
     "SELECT ID, CodBarre, TipoImballaggio FROM MovimentiScarico WHERE NumDocumento = ? AND TipoDocumento = ? ORDER BY ID",
     {QString("12/26"), QString("Fattura")}, "MovimentiScarico_NumDocumento"},
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa",
     "SELECT NumOrdine FROM ListaOrdini o WHERE EXISTS (SELECT 1 FROM OrdiniInviati r WHERE r.NumOrdine = o.NumOrdine)", {},
     "OrdiniInviati_numordine"},
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa", "UPDATE OrdiniInviati SET Stato = ? WHERE NumOrdineFornitore = ? AND Stato IN (?, ?)",
     {QString("In Ordine"), 12, QString("Inviato"), QString("Sent")}, "OrdiniInviati_NumOrdineFornitore"},
    {"DataBase/dbPrenotazioni.sqlite", "dbprenotazioni",
     "SELECT IdMovimentoHotel, IdMovimentoSkCliente, CodPrenotazione FROM MovimentiClienteHotel WHERE IdStoricoMov = ?", {7},
     "MovimentiClienteHotel_IdStoricoMov"},
    // A receipt's or an invoice's dishes in the order history (a row per dish sold), by the
    // document's number trimmed, alone or in either of its two forms.
    {"DataBase/dbContabilita.sqlite", "dbcontabilita",
     "SELECT descrizionepiatto, Quantita, CostoValore FROM StoricoComande WHERE trim(cod_fattura_ricevuta) = ? AND NOT flag_fattura",
     {QString("12/26")}, "StoricoComande_cod_fattura_ricevuta_trimmed"},
    {"DataBase/dbContabilita.sqlite", "dbcontabilita",
     "SELECT descrizionepiatto FROM StoricoComande WHERE (TRIM(cod_fattura_ricevuta) = ? OR TRIM(cod_fattura_ricevuta) = ?) AND flag_fattura = ?",
     {QString("12"), QString("00012/26"), 1}, "StoricoComande_cod_fattura_ricevuta_trimmed", "StoricoComande_cod_fattura_ricevuta_trimmed_either"},
    // A supplier's order rows, and an order's header by its number.
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa", "SELECT NumOrdine FROM OrdiniInviati WHERE CodFornitore = ? AND Stato IN (?, ?)",
     {5, QString("In Ordine"), QString("Stornato")}, "OrdiniInviati_CodFornitore_Stato"},
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa", "SELECT MIN(rowid) FROM ListaOrdini WHERE NumOrdine = ?", {12}, "ListaOrdini_numordine"},
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa",
     "SELECT TRIM(CodFornitore), Stato, NumOrdine FROM OrdiniInviati WHERE Stato IN (?, ?, ?, ?) ORDER BY rowid",
     {QString("In Ordine"), QString("Stornato"), QString("Ordered"), QString("Cancelled")}, "OrdiniInviati_Stato"},
    // A till line's product by a code written in another form than the plain number (read for
    // every such line of every sale).
    {"Dati/DbBar.sqlite", "dbbar", "SELECT BarCodeField FROM Prodotti WHERE Cod = ? AND CAST(Cod AS TEXT) = ?", {QString("A7"), QString("A7")},
     "Prodotti_Cod"},
    // A home delivery's customer by the name in capitals.
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa",
     "SELECT Codice FROM Clienti WHERE UPPER(Ragione_Sociale) = UPPER(?) ORDER BY Codice LIMIT 1",
     {QString("Rossi")}, "Clienti_Ragione_Sociale_upper"},
    // A scanned barcode trimmed: the customer account's exact product, the dispensers' stock row.
    {"Dati/DbBar.sqlite", "dbbar",
     "SELECT Cod FROM Prodotti WHERE trim(BarCodeField) = ? COLLATE JET AND trim(BarCodeField) = ? ORDER BY rowid LIMIT 1",
     {QString("8001"), QString("8001")}, "Prodotti_BarCodeField_trimmed"},
    {"Dati/DbBar.sqlite", "dbbar", "SELECT rowid, Quantità FROM Magazzino WHERE TRIM(BarCode) = ? COLLATE JET ORDER BY rowid LIMIT 1",
     {QString("8001")}, "Magazzino_BarCode_trimmed"},
    // The cash float's movements among the sale lines.
    {"Dati/DbContabilita.sqlite", "dbcontabilitacassa",
     "SELECT Data, Valore FROM Movimenti WHERE CodArticolo = ? OR CodArticolo = ? ORDER BY Data DESC", {9, 10}, "Movimenti_CodArticolo"},
    // A serial number as stored (the goods receipt, a delivery note, a return, the sale's check),
    // trimmed (the serial register), and a returned one's account movements.
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa",
     "UPDATE TabMatricole SET Stato = 'Carico' WHERE rowid = (SELECT MIN(rowid) FROM TabMatricole WHERE Matricola = ?)", {QString("SN1")},
     "TabMatricole_Matricola"},
    {"Dati/DbPuntoCassa.sqlite", "dbpuntocassa", "DELETE FROM TabMatricole WHERE TRIM(Matricola) = ?", {QString("SN1")},
     "TabMatricole_Matricola_trimmed"},
    {"Dati/DbStoricoCassa.sqlite", "dbstoricocassa", "DELETE FROM MovimentiCliente WHERE Matricola = ?", {QString("SN1")},
     "MovimentiCliente_Matricola"},
};

class KeyedReadIndex : public testing::TestWithParam<KeyedRead> {};

}  // namespace

TEST_P(KeyedReadIndex, ThroughTheIndexOnNewAndOlderSites) {
    const KeyedRead& c = GetParam();
    SiteFixture site({.withDatabases = true});
    platform::Database db("keyed");
    db.open(site.rootPath(c.file));
    EXPECT_TRUE(planOf(db, c.sql, c.params).contains(QString(" INDEX %1").arg(c.index))) << "a new site";

    db.exec(QString("DROP INDEX %1").arg(c.index));
    platform::setSchemaVersion(db, siteSchemaVersion() - 1);
    const platform::MigrationResult r = platform::migrateDatabase(db, schemaText(c.schema), siteMigrations(), site.rootPath("Bak"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(platform::schemaVersion(db), siteSchemaVersion());
    const QString steps = planOf(db, c.sql, c.params);
    EXPECT_TRUE(steps.contains(QString(" INDEX %1").arg(c.index))) << steps.toStdString();
    db.close();
}

INSTANTIATE_TEST_SUITE_P(Reads, KeyedReadIndex, testing::ValuesIn(kReads),
                         [](const testing::TestParamInfo<KeyedRead>& c) { return std::string(c.param.name ? c.param.name : c.param.index); });

// The unload lines in the takings' order, as the unload list prints them: on a new site and on one
// made with the narrower index of that order, which the upgrade replaces, the print's pages read the
// index alone (no look-up of each line in the table) and the sale lines write no more indexes.
TEST(UnloadLinesInTheirOrder, TheIndexHoldsThePrintedCellsOnNewAndOlderSites) {
    const QString printed = "SELECT rowid, DataCarico, OraCarico, CodBarre, Quantità, um, PrezzoVendita, Causale, CodCliente, DataScadenza "
                            "FROM MovimentiScarico WHERE DataCarico >= ? AND DataCarico < ? ORDER BY DataCarico DESC, OraCarico DESC, ID";
    const QVariantList days{QString("2024-03-11"), QString("2024-03-13")};
    const QString wider = "MovimentiScarico_DataCarico_OraCarico_ID_ListCells";
    const QString narrower = "MovimentiScarico_DataCarico_OraCarico_ID_CodBarre_Quantità_um_PrezzoAcquisto_PrezzoVendita_Stato_TipoDocumento";
    SiteFixture site({.withDatabases = true});
    platform::Database db("unload");
    db.open(site.rootPath("Dati/DbPuntoCassa.sqlite"));
    const auto indexes = [&] { return unloadLineIndexes(db); };
    const QStringList fresh = indexes();
    EXPECT_TRUE(fresh.contains(wider));
    EXPECT_FALSE(fresh.contains(narrower));
    const QString plan = planOf(db, printed, days);
    EXPECT_TRUE(plan.contains("COVERING INDEX " + wider)) << plan.toStdString();
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();

    // A site of the build before.
    db.exec("DROP INDEX " + wider);
    db.exec("CREATE INDEX " + narrower +
            " ON MovimentiScarico (DataCarico DESC, OraCarico DESC, ID, CodBarre, Quantità, um, PrezzoAcquisto, PrezzoVendita, Stato, TipoDocumento)");
    platform::setSchemaVersion(db, 4);
    const platform::MigrationResult r = platform::migrateDatabase(db, schemaText("dbpuntocassa"), siteMigrations(), site.rootPath("Bak"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(platform::schemaVersion(db), siteSchemaVersion());
    EXPECT_EQ(indexes(), fresh);
    const QString upgraded = planOf(db, printed, days);
    EXPECT_TRUE(upgraded.contains("COVERING INDEX " + wider)) << upgraded.toStdString();
    EXPECT_FALSE(upgraded.contains("TEMP B-TREE")) << upgraded.toStdString();
    db.close();
}

// The takings' kept days: a line written, moved from one day to another or deleted leaves the
// days it touches no longer kept, in the writer's own transaction (a write rolled back leaves the
// day kept); other days stay kept. A site of the build before gets the kept tables and their
// triggers, keeps no day, and the lines by barcode take the place of the narrower index, so a sale
// line writes no more indexes than before.
TEST(UnloadLinesKeptDays, AWriteToADayVoidsItOnNewAndOlderSites) {
    SiteFixture site({.withDatabases = true});
    platform::Database db("unload");
    db.open(site.rootPath("Dati/DbPuntoCassa.sqlite"));
    const auto kept = [&] {
        QStringList days;
        QSqlQuery q = db.query("SELECT Giorno FROM IncassiGiorno ORDER BY Giorno");
        while (q.next()) days << q.value(0).toString();
        return days.join(' ');
    };
    const auto keepDays = [&] {
        db.exec("DELETE FROM IncassiGiorno");
        db.exec("INSERT INTO IncassiGiorno (Giorno, Righe) VALUES ('2026-05-01', 1), ('2026-05-02', 1), ('2026-05-03', 1)");
    };
    const auto writes = [&](const QString& label) {
        SCOPED_TRACE(label.toStdString());
        db.exec("DELETE FROM MovimentiScarico");
        keepDays();
        db.exec("INSERT INTO MovimentiScarico (DataCarico, OraCarico, CodBarre, Quantità) VALUES ('2026-05-02 00:00:00', '10:00:00', '7', 1)");
        EXPECT_EQ(kept(), "2026-05-01 2026-05-03");
        keepDays();
        db.exec("UPDATE MovimentiScarico SET DataCarico = '2026-05-03 00:00:00'");
        EXPECT_EQ(kept(), "2026-05-01");
        keepDays();
        db.exec("UPDATE MovimentiScarico SET Quantità = 2");
        EXPECT_EQ(kept(), "2026-05-01 2026-05-02");
        keepDays();
        db.exec("BEGIN");
        db.exec("DELETE FROM MovimentiScarico");
        EXPECT_EQ(kept(), "2026-05-01 2026-05-02");
        db.exec("ROLLBACK");
        EXPECT_EQ(kept(), "2026-05-01 2026-05-02 2026-05-03");
        db.exec("DELETE FROM MovimentiScarico");
        EXPECT_EQ(kept(), "2026-05-01 2026-05-02");
    };
    const auto indexes = [&] { return unloadLineIndexes(db); };
    const QString byBarcode = "SELECT rowid FROM MovimentiScarico WHERE CodBarre = ? AND DataCarico >= ? AND DataCarico < ? "
                              "ORDER BY DataCarico DESC, OraCarico DESC, ID LIMIT 1";
    const QVariantList barcodeDays{QString("7"), QString("2026-05-01"), QString("2026-05-04")};
    const QString index = "MovimentiScarico_CodBarre_DataCarico_OraCarico_ID";
    writes("a new site");
    const QStringList fresh = indexes();
    EXPECT_FALSE(fresh.contains("MovimentiScarico_CodBarre"));
    EXPECT_TRUE(planOf(db, byBarcode, barcodeDays).contains("COVERING INDEX " + index)) << planOf(db, byBarcode, barcodeDays).toStdString();

    // A site of the build before: no kept tables, no triggers, the index by barcode alone.
    for (const char* trigger : {"Scritta", "Cambiata", "Tolta"}) db.exec(QString("DROP TRIGGER MovimentiScarico_IncassiGiorno_%1").arg(trigger));
    db.exec("DROP INDEX " + index);
    db.exec("CREATE INDEX MovimentiScarico_CodBarre ON MovimentiScarico (CodBarre)");
    db.exec("INSERT INTO MovimentiScarico (DataCarico, OraCarico, CodBarre) VALUES ('2026-05-01 00:00:00', '09:00:00', '7')");
    EXPECT_EQ(kept(), "2026-05-01 2026-05-02");  // written without triggers: a day kept that is no longer so
    platform::setSchemaVersion(db, 6);
    const platform::MigrationResult r = platform::migrateDatabase(db, schemaText("dbpuntocassa"), siteMigrations(), site.rootPath("Bak"));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(platform::schemaVersion(db), siteSchemaVersion());
    EXPECT_EQ(kept(), "");
    EXPECT_EQ(indexes(), fresh);
    writes("a site of the build before");
    db.close();
}
