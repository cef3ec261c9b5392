/*
 * Checks the warehouse routines that number materials, fill the scan lists, create the till's base
 * articles, add look-up values and check serial numbers. Each test opens a RestaurantSite, writes
 * the rows it needs straight into DbBar or DbPuntoCassa, calls the routine and compares tables,
 * returned values or dialog texts. Some results are left in shared variables (VettoreBilance,
 * VettoreGiochi, BarCodePeso), so a test must read or copy them before the next load. Tests that
 * add translations clear the list before they end.
 */
#include "core/data/databaseset.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/startup/translationfile.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "warehouse/baseproducts.h"
#include "warehouse/scanlists.h"
#include "warehouse/serialcheck.h"
#include "warehouse/stockitems.h"
#include "warehouse/warehouselookups.h"

#include <gtest/gtest.h>

namespace {

// Only the first field of each row is kept, so the queries join several columns with || to compare
// a whole row as one string.
QStringList rows(platform::Database& db, const QString& sql) {
    QStringList values;
    QSqlQuery q = db.query(sql);
    while (q.next()) values << q.value(0).toString();
    return values;
}

// Values are bound, so quotes need no doubling, and the code is passed as text so that "007",
// "ABC" or an empty one can be stored as they are.
void stockItem(const QString& barcode, const QString& code, const QString& genere, const QString& desc = "x") {
    DbBar.exec("INSERT INTO Magazzino (BarCode, CodMateriale, Genere, Descrizione) VALUES (?, ?, ?, ?)", {barcode, code, genere, desc});
}

// Reduces a scan list to its barcodes, blank elements included, so that the expected lists also
// pin down the size and the spare element at the end.
QStringList barcodes(const std::vector<RecordProdottoBarCode>& list) {
    QStringList out;
    for (const auto& r : list) out << r.BarCode;
    return out;
}

}  // namespace

TEST(MaterialCodes, LargestNumericCodePlusOne) {
    RestaurantSite site;
    EXPECT_EQ(calcolacodmateriale(), "1");
    stockItem("A", "007", "");
    stockItem("B", "12", "");
    stockItem("C", "9", "");
    // Codes are compared as numbers: 7, 12 and 9 give 12 + 1 = 13. Compared as text, "9" would win
    // and the answer would be 10.
    EXPECT_EQ(calcolacodmateriale(), "13");
    stockItem("D", "ABC", "");  // one code that is no number does not reset the numbering
    stockItem("E", "", "");
    EXPECT_EQ(calcolacodmateriale(), "13");
}

TEST(ScanLists, ScaleAndGameProductsWithTheWeightProduct) {
    RestaurantSite site;
    caricacodbarbilance();
    CaricaListaGiochi();
    EXPECT_EQ(barcodes(VettoreBilance), QStringList({"", ""}));  // empty element 0, then the spare
    EXPECT_EQ(barcodes(VettoreGiochi), QStringList({"", ""}));
    EXPECT_EQ(BarCodePeso, "");

    // The kind is matched by its beginning, whatever its case: "bilancia frutta" counts as a scale
    // product and "giocone" as a game, while BILANC and Gioc are too short. BilanciaPESO also
    // makes its barcode the weight product's.
    stockItem("2000001", "5", "bilancia frutta");
    stockItem("2000002", "6", "BilanciaPESO");
    stockItem("2000003", "2000003000001", "BILANCIA");  // a code as long as a barcode, kept as stored
    stockItem("2000004", "7", "BILANC");        // shorter than eight characters
    stockItem("1234", "8", "giocone");
    stockItem("9999", "9", "Gioc");
    caricacodbarbilance();
    CaricaListaGiochi();
    // Once there are products they start at element 0, so the leading blank of the empty list is
    // gone and only the spare follows: three products, four elements.
    EXPECT_EQ(barcodes(VettoreBilance), QStringList({"2000001", "2000002", "2000003", ""}));
    EXPECT_EQ(VettoreBilance[1].CodMateriale, "6");
    EXPECT_EQ(VettoreBilance[2].CodMateriale, "2000003000001");
    EXPECT_EQ(BarCodePeso, "2000002");
    EXPECT_EQ(barcodes(VettoreGiochi), QStringList({"1234", ""}));
    EXPECT_EQ(site.siteErrorLog(), "");
    // These are copies, because the next call refills both shared lists and the comparison needs
    // the earlier contents.
    const auto scale = VettoreBilance;
    const auto games = VettoreGiochi;
    caricaListeScansione();  // the start-up's one pass gives the same lists
    ASSERT_EQ(VettoreBilance.size(), scale.size());
    for (size_t i = 0; i < scale.size(); ++i)
        EXPECT_TRUE(VettoreBilance[i].BarCode == scale[i].BarCode && VettoreBilance[i].Descrizione == scale[i].Descrizione &&
                    VettoreBilance[i].CodMateriale == scale[i].CodMateriale);
    EXPECT_EQ(barcodes(VettoreGiochi), barcodes(games));
    EXPECT_EQ(BarCodePeso, "2000002");

    DbBar.exec("DELETE FROM Magazzino WHERE BarCode IN ('2000001', '2000002')");
    caricacodbarbilance();
    EXPECT_EQ(barcodes(VettoreBilance), QStringList({"2000003", ""}));  // a reload shrinks the list
    // The weight product was among the deleted rows, so its barcode has to be cleared and not left
    // over from the earlier load.
    EXPECT_EQ(BarCodePeso, "");
}

TEST(BaseProducts, MissingArticlesTakeTheNextCodes) {
    RestaurantSite site;
    CheckProdottiBaseCassa();
    // The deposit's name comes from the keyword table, so the expected row uses the same word the
    // routine writes.
    const QString deposit = parolaChiave("Acconto");
    EXPECT_EQ(rows(DbBar, "SELECT BarCodeField || ' ' || Cod || ' ' || Descrizione || ' ' || CodReparto FROM Prodotti ORDER BY Cod"),
              QStringList({"00000001 1 VARIE 1", "00000002 2 " + deposit + " 0", "00000003 3 Secondo Acc. 0", "00000004 4 Sald. 0"}));
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE Costo = 0 AND Prezzo1 = 0 AND Prezzo2 = 0 AND PrezzoAttivo = 1").toInt(), 4);
    CheckProdottiBaseCassa();  // all present: nothing written
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti").toInt(), 4);

    DbBar.exec("DELETE FROM Prodotti");
    // "  varie " counts as VARIE despite case and blanks, so only three articles are added. Each
    // article has its place in the numbering even when present: after 57, code 58 is VARIE's and
    // stays unused, and the others take 59, 60 and 61.
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione) VALUES (57, '  varie ')");
    CheckProdottiBaseCassa();
    EXPECT_EQ(rows(DbBar, "SELECT BarCodeField FROM Prodotti WHERE Cod <> 57 ORDER BY Cod"),
              QStringList({"00000059", "00000060", "00000061"}));

    // An English station looks for and writes its own word for the deposit: on the articles an
    // Italian station made it adds a second deposit article (5, the first code, stays VARIE's).
    DbBar.exec("DELETE FROM Prodotti");
    CheckProdottiBaseCassa();
    // The language and the translation are set before the keywords are rebuilt through Traduci, so
    // that the rebuilt deposit word can be Deposit.
    station().Lingua = "English";
    addTranslation("Acconto", "Deposit");
    parolechiavetradotte(Traduci);
    CheckProdottiBaseCassa();
    // Codes 1 to 4 belong to the first call, so the filter leaves only what the English call
    // added. Secondo Acc. and Sald. were found again and not doubled.
    EXPECT_EQ(rows(DbBar, "SELECT Cod || ' ' || Descrizione FROM Prodotti WHERE Cod > 4 ORDER BY Cod"), QStringList({"6 Deposit"}));
    ListaTraduzioni().clear();
    // Called without a translator after the list is emptied, to put the untranslated keywords
    // back.
    parolechiavetradotte();
}

TEST(LookupInsertion, ValuesHandedBackAndAddedOnce) {
    RestaurantSite site;
    // The value is passed by reference and comes back in its stored form, trimmed and upper-cased,
    // so the caller can show what the table holds. A blank one comes back empty and adds no row.
    QString v = "  rosso ";
    InserisciElementoTabella("colori", v);
    EXPECT_EQ(v, "ROSSO");
    v = "Rosso";
    InserisciElementoTabella("COLORI", v);
    v = "   ";
    InserisciElementoTabella("Colori", v);
    EXPECT_EQ(v, "");
    v = "l'xl";
    InserisciElementoTabella("Taglie", v);
    v = "scaffale";
    InserisciElementoTabella("Scaffali", v);
    EXPECT_EQ(v, "SCAFFALE");
    EXPECT_EQ(rows(DbBar, "SELECT NomeElemento FROM Colori"), QStringList({"ROSSO"}));
    EXPECT_EQ(rows(DbBar, "SELECT NomeElemento FROM Taglie"), QStringList({"L'XL"}));

    v = "Acme";
    InserisciElementoTabella("Fornitori", v);
    DbPuntoCassa.exec("INSERT INTO Fornitori (codice, Descrizione) VALUES (2, 'B'), (7, 'C')");
    // The highest supplier code is 7, so Delta gets 8; the free codes 3 to 6 are not used.
    v = "Delta";
    InserisciElementoTabella("Fornitori", v);
    EXPECT_EQ(rows(DbPuntoCassa, "SELECT codice || ' ' || Descrizione FROM Fornitori ORDER BY codice"),
              QStringList({"1 ACME", "2 B", "7 C", "8 DELTA"}));
}

TEST(LookupInsertion, DepartmentsTakeAFreeCodeNeverTheDiscounts) {
    RestaurantSite site;
    // Unlike suppliers, departments fill gaps: with 0, 1 and 3 taken, the new one gets 2. Code 0
    // holds the discount.
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (0, 'Sconto'), (1, 'BAR'), (3, 'CUCINA')");
    QString v = "pizzeria";
    InserisciElementoTabella("Reparti", v);
    EXPECT_EQ(DbBar.scalar("SELECT Cod FROM Reparti WHERE Descrizione = 'PIZZERIA'").toInt(), 2);
    EXPECT_EQ(DbBar.scalar("SELECT Icon FROM Reparti WHERE Descrizione = 'PIZZERIA'").toString(), "");

    // Adds codes 4 to 40 to the existing 0 to 3, leaving no gap for another department.
    DbBar.exec("WITH RECURSIVE k(c) AS (SELECT 4 UNION ALL SELECT c + 1 FROM k WHERE c < 40) "
               "INSERT INTO Reparti (Cod, Descrizione) SELECT c, 'R' || c FROM k");
    v = "enoteca";
    InserisciElementoTabella("Reparti", v);  // every code taken: refused and logged
    EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Reparti WHERE Descrizione = 'ENOTECA'").toInt(), 0);
    EXPECT_TRUE(site.siteErrorLog().contains("InsTab:"));
}

TEST(SerialCheck, OffUnlessTheSiteSwitchesItOn) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO TabMatricole (Matricola, Cliente, NomeModello) VALUES ('SN1', 'Rossi', 'X200'), ('SN2', NULL, 'Y')");
    // The empty string stands for a setting never written. "Verissimo" shows that the whole word
    // counts, not its beginning. While the check is off, even an unknown or blank serial is
    // accepted.
    for (const char* value : {"", "Falso", "si", "Verissimo"}) {
        if (*value) site.setIni("SetUp.ini", "Config", "CheckMatricola", value);
        EXPECT_TRUE(ControlloMatricola("nothing", "", "", false)) << value;
        EXPECT_TRUE(ControlloMatricola("", "", "", true)) << value;  // no dialog shown
    }
    // Lower case switches the check on here, and the next test uses "Vero", so case does not
    // matter.
    site.setIni("SetUp.ini", "Config", "CheckMatricola", "vero");
    EXPECT_TRUE(ControlloMatricola("SN1", "", "", false));
    EXPECT_FALSE(ControlloMatricola("SN9", "", "", false));
    EXPECT_FALSE(ControlloMatricola(" SN1", "", "", false));  // looked up as typed
    EXPECT_FALSE(ControlloMatricola("  ", "", "", false));

    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");       // yes
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no
    script.expect("FrmNewMsgBox").click("CmdOk");
    // With the last argument true the user decides: the result is the button pressed, not whether
    // the serial was found. SN2 is known and confirmed, SN9 is declined, and the blank serial is
    // accepted because OK was pressed.
    EXPECT_TRUE(ControlloMatricola("SN2", "", "", true));
    EXPECT_FALSE(ControlloMatricola("SN9", "", "", true));
    EXPECT_TRUE(ControlloMatricola(" ", "", "", true));
    ASSERT_EQ(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].caption, "Controllo Matricola");
    const auto message = [&](int k) { return script.shown()[k].texts["LblTitolo"]; };
    // SN2 has a NULL customer, which leaves an empty place in the message, hence the two blanks
    // before Modello.
    EXPECT_TRUE(message(0).contains("La matricola: SN2 risulta assegnata a:  Modello: Y")) << message(0).toStdString();
    EXPECT_TRUE(message(1).contains("La matricola: SN9 non risulta in carico.")) << message(1).toStdString();
    EXPECT_TRUE(message(2).contains("La matricola non è stata digitata.")) << message(2).toStdString();
}

// On an English station each of the three answers reads English (the demo's translation list),
// the serial, customer and model as stored.
TEST(SerialCheck, AnswersInTheStationsLanguage) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO TabMatricole (Matricola, Cliente, NomeModello) VALUES ('SN1', 'Rossi', 'X200')");
    site.setIni("SetUp.ini", "Config", "CheckMatricola", "Vero");
    station().Lingua = "English";
    // Rows with fewer than two cells hold no pair and are skipped. The expected English texts
    // below depend on the entries in this list.
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) addTranslation(row.at(0), row.at(1));
    ModalScript script;
    // All three answers are queued before the first call, since each dialog is modal and the call
    // returns only once it is closed.
    for (int i = 0; i < 3; ++i) script.expect("FrmNewMsgBox").click("CmdOk");
    for (const char* serial : {"SN1", "SN9", ""}) ControlloMatricola(serial, "", "", true);
    ASSERT_EQ(script.shown().size(), 3);
    const auto message = [&](int k) { return script.shown()[k].texts["LblTitolo"].toStdString(); };
    EXPECT_EQ(message(0), "Serial number: SN1 is assigned to: Rossi Model: X200");
    EXPECT_EQ(message(1), "Serial number: SN9 is not in stock.");
    EXPECT_EQ(message(2), "The serial number has not been typed.");
    EXPECT_EQ(script.shown()[0].caption, "Serial Number Check");
    ListaTraduzioni().clear();
}
