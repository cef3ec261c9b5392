/*
 * Checks the two ways an order leaves the open tables: StoricizzaOrdine, which also books goods
 * loads and fills table a, and StoricizzaOrdineCliente, which does neither. Each test builds a
 * RestaurantSite, seeds DbPuntoCassa through orders(), runs one of the two on an order number and
 * reads the tables back with count(). Failures come from SQLite triggers that abort an insert.
 * StoricizzaOrdine then asks through a message box, so a ModalScript with the answer has to be
 * queued before the call.
 */
#include "core/data/databaseset.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "warehouse/orderarchive.h"

#include <gtest/gtest.h>

namespace {

// Both arguments are pasted in as SQL text, so callers pass complete conditions with their own
// quotes. The default "1" is true for each row and counts the whole table.
int count(const QString& table, const QString& where = "1") {
    return DbPuntoCassa.scalar(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
}

// Order 5: a header, two lines placed in purchase order 70, one line never sent; order 6 apart.
void orders() {
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine, Stato, CodCliente) VALUES (5, 'Rossi', 'Aperto', 9), (6, 'Bianchi', 'Aperto', 8)");
    // Lines A and B share purchase order 70, which shows whether its copy is made once. A alone
    // has a date, time and serial, so a test can tell whether those three columns travel to the
    // history.
    DbPuntoCassa.exec("INSERT INTO OrdiniInviati (numordine, NumOrdineFornitore, BarCode, Prezzo, Costo, Qta, um, NumColli, Note, Stato, "
                      "TipologiaImballo, CodFornitore, CodCliente, DataMovimento, OraMovimento, Matricola) VALUES "
                      "(5, 70, 'A', 3, 2, 4, 'Pz', 1, 'n1', 'S', 'Cartone', 11, 9, '2026-01-10 00:00:00', '10:00', 'M1'), "
                      "(5, 70, 'B', 5, 4, 1, 'Pz', 1, 'n2', 'S', '', 11, 9, NULL, NULL, NULL), "
                      "(5, 0, 'C', 1, 1, 2, 'Kg', 1, '', 'S', '', 12, 9, NULL, NULL, NULL), "
                      "(6, 71, 'D', 1, 1, 1, 'Pz', 1, '', 'S', '', 12, 8, NULL, NULL, NULL)");
    DbPuntoCassa.exec("INSERT INTO OrdiniProduzione (NumOrdineProd, CodFornitore, Totale, Stato) VALUES (70, 11, 12, 'Inviato'), (71, 12, 1, 'Inviato')");
}

}  // namespace

TEST(OrderArchive, DeliveryArchivesBooksLoadsAndKeepsPurchaseOrders) {
    RestaurantSite site;
    // The fixed clock is what makes the exact texts '2026-02-03 00:00:00' and '14:30:05' in the
    // load rows predictable.
    site.clock().set(QDateTime(QDate(2026, 2, 3), QTime(14, 30, 5)));
    orders();
    StoricizzaOrdine(5);
    // What remains is order 6: its header here and its line D below.
    EXPECT_EQ(count("ListaOrdini"), 1);
    EXPECT_EQ(count("OrdiniInviati"), 1);
    EXPECT_EQ(count("StoricoListaOrdini", "numordine = 5 AND nomeordine = 'Rossi' AND CodCliente = 9"), 1);
    EXPECT_EQ(count("StoricoOrdiniInviati", "numordine = 5"), 3);
    // Line A had all three values, so the delivery drops them; StoricizzaOrdineCliente keeps them.
    EXPECT_EQ(count("StoricoOrdiniInviati", "DataMovimento IS NOT NULL OR OraMovimento IS NOT NULL OR Matricola IS NOT NULL"), 0);
    EXPECT_EQ(count("a", "NumOrdineProd = 70"), 1);  // two lines, one purchase order: one copy
    EXPECT_EQ(count("OrdiniProduzione"), 1);
    EXPECT_EQ(count("MovimentiCarico"), 3);
    // Expecting 3 means that each load, the one of the unsent line C included, meets the whole
    // condition.
    EXPECT_EQ(count("MovimentiCarico", "Causale = 'Carico da Ordine' AND DataCarico = '2026-02-03 00:00:00' AND "
                                       "DataScadenza = DataCarico AND OraCarico = '14:30:05' AND Giacenza = 0 AND NumLotto = '-' "
                                       "AND IdOrdine = 0 AND NumOrdineCliente = 5 AND IdMagazzino IS NULL AND TipoDocumento IS NULL"),
              3);
    // Shows the column mapping on line A: Costo 2 becomes PrezzoAcquisto, Prezzo 3 becomes
    // PrezzoVendita.
    EXPECT_EQ(count("MovimentiCarico", "CodBarre = 'A' AND Quantità = 4 AND PrezzoAcquisto = 2 AND PrezzoVendita = 3 AND "
                                       "NumOrdineFornitore = 70 AND TipoImballaggio = 'Cartone' AND Note = 'n1'"),
              1);
    EXPECT_EQ(count("MovimentiCarico", "CodBarre = 'C' AND NumOrdineFornitore = 0"), 1);

    StoricizzaOrdine(99);  // no such order: nothing written or deleted
    EXPECT_EQ(count("MovimentiCarico"), 3);
    EXPECT_EQ(count("StoricoListaOrdini"), 1);
}

TEST(OrderArchive, FailedDeliveryAbortedChangesNothingRetriedCompletesOnce) {
    RestaurantSite site;
    orders();
    // Step by step, a failure injected in each table the delivery writes.
    for (const char* table : {"StoricoListaOrdini", "StoricoOrdiniInviati", "MovimentiCarico", "a"}) {
        // The trigger has one name in all four rounds, so each round has to drop it before the
        // next can create it.
        DbPuntoCassa.exec(QString("CREATE TRIGGER fail AFTER INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(table));
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // abort ("Termina")
        StoricizzaOrdine(5);
        ASSERT_EQ(script.shown().size(), 1) << table;
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Problemi nello svolgere correttamente la funzione! "));
        EXPECT_EQ(count("ListaOrdini"), 2) << table;
        EXPECT_EQ(count("OrdiniInviati"), 4) << table;
        EXPECT_EQ(count("OrdiniProduzione"), 2) << table;
        // A sum of 0 proves that steps completed before the failing one were undone too.
        EXPECT_EQ(count("StoricoListaOrdini") + count("StoricoOrdiniInviati") + count("MovimentiCarico") + count("a"), 0) << table;
        DbPuntoCassa.exec("DROP TRIGGER fail");
    }

    DbPuntoCassa.exec("CREATE TRIGGER fail AFTER INSERT ON MovimentiCarico BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ModalScript script;
    // The trigger is dropped while the box is open, before the retry is clicked, so the second
    // attempt can succeed.
    script.expect("FrmNewMsgBox").then([](Form&) { DbPuntoCassa.exec("DROP TRIGGER fail"); }).click("CmdRiprova");
    StoricizzaOrdine(5);
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(count("StoricoListaOrdini"), 1);
    // Three and not six: the retry doesn't archive the lines twice.
    EXPECT_EQ(count("StoricoOrdiniInviati"), 3);
    EXPECT_EQ(count("MovimentiCarico"), 3);
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(count("ListaOrdini", "numordine = 5") + count("OrdiniInviati", "numordine = 5"), 0);
    EXPECT_TRUE(site.siteErrorLog().contains("StoricizzaOrdine"));
}

TEST(OrderArchive, IgnoredStepIsLeftOutTheRestCompletes) {
    RestaurantSite site;
    orders();
    DbPuntoCassa.exec("CREATE TRIGGER fail AFTER INSERT ON a BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // ignore
    StoricizzaOrdine(5);
    EXPECT_EQ(count("a"), 0);
    EXPECT_EQ(count("MovimentiCarico"), 3);
    // Purchase order 70 leaves OrdiniProduzione even though its copy in a was skipped; 71 remains.
    EXPECT_EQ(count("OrdiniProduzione"), 1);
    EXPECT_EQ(count("ListaOrdini", "numordine = 5") + count("OrdiniInviati", "numordine = 5"), 0);
}

TEST(OrderArchive, PlainArchiving) {
    RestaurantSite site;
    orders();
    // A second header numbered 5: one header is archived, yet both are gone from ListaOrdini
    // afterwards.
    DbPuntoCassa.exec("INSERT INTO ListaOrdini (numordine, nomeordine) VALUES (5, 'doppio')");
    StoricizzaOrdineCliente(5);
    EXPECT_EQ(count("StoricoListaOrdini"), 1);
    EXPECT_EQ(count("StoricoListaOrdini", "nomeordine = 'Rossi'"), 1);  // the first header only
    EXPECT_EQ(count("StoricoOrdiniInviati", "BarCode = 'A' AND DataMovimento = '2026-01-10 00:00:00' AND OraMovimento = '10:00' AND Matricola = 'M1'"), 1);
    EXPECT_EQ(count("StoricoOrdiniInviati"), 3);
    EXPECT_EQ(count("OrdiniProduzione"), 1);
    EXPECT_EQ(count("a") + count("MovimentiCarico"), 0);
    EXPECT_EQ(count("ListaOrdini", "numordine = 5") + count("OrdiniInviati", "numordine = 5"), 0);

    // Lines without a header are deleted without being archived.
    DbPuntoCassa.exec("DELETE FROM ListaOrdini WHERE numordine = 6");
    StoricizzaOrdineCliente(6);
    EXPECT_EQ(count("OrdiniInviati"), 0);
    EXPECT_EQ(count("StoricoOrdiniInviati"), 3);
    // Purchase order 71 stays, since the lines of order 6 were deleted without being archived.
    EXPECT_EQ(count("OrdiniProduzione"), 1);

    // A failure keeps the order where it was.
    orders();
    DbPuntoCassa.exec("CREATE TRIGGER fail AFTER INSERT ON StoricoOrdiniInviati BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // No ModalScript is queued here: the failure is expected in the error log and not in a box.
    StoricizzaOrdineCliente(5);
    EXPECT_EQ(count("ListaOrdini", "numordine = 5"), 1);
    EXPECT_EQ(count("OrdiniInviati", "numordine = 5"), 3);
    // The one header dates from the first archiving, so the header of the failed run was taken
    // back.
    EXPECT_EQ(count("StoricoListaOrdini"), 1);
    EXPECT_TRUE(site.siteErrorLog().contains("StoricizzaOrdineCliente"));
}
