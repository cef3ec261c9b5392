// The commercial document without its window: the row view, the totals, the numbering, the
// three-phase save with its stock and serial effects, and the customer and hotel postings.
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "documents/commercial/commercialdocument.h"
#include "documents/commercial/documentnumbering.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/documenttotals.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/offers/offerstore.h"
#include "documents/commercial/rowentry.h"
#include "documents/commercial/totalrows.h"
#include "masterdata/suppliers.h"
#include "warehouse/tableeditor.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"
#include "core/lists/listcolumns.h"
#include "core/base/messages.h"
#include "masterdata/departments.h"
#include "documents/commercial/hotelpostings.h"
#include "masterdata/customers.h"
#include "masterdata/products.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "uifixture.h"
#include "warehouse/documentnumbers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QClipboard>
#include <QApplication>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QTest>
#include <functional>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <tuple>

using namespace commercial;
using platform::Currency;

namespace {

// The comma becomes a point before parsing, so figures can be written as the screens show them:
// "12,2" and "101.42" are both read. The text goes through Latin-1, which is enough for digits,
// sign and separators.
Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text).replace(',', '.')); }

// Builds a row from amounts given by the caller: net and gross are stored as passed and are not
// worked out from quantity, price and discount. A test must therefore give figures that agree with
// each other when that matters. An empty rate stands for a row whose VAT rate could not be read.
// The gross unit price, barcode, serial and origin keep their defaults.
commercial::DocumentRow row(const char* description, double quantity, const char* netUnit, double discount, std::optional<int> rate,
                const char* net, const char* gross) {
    commercial::DocumentRow r;
    r.description = QString::fromUtf8(description);
    r.quantity = quantity;
    r.netUnit = money(netUnit);
    r.discount = discount;
    r.vatRate = rate;
    r.netAmount = money(net);
    r.grossAmount = money(gross);
    return r;
}

// Flattens the VAT summary to "rate:vat/taxable" entries joined by blanks, in the order the
// summary holds them. Comparing this one string also checks the ascending order of the rates and
// that no line is missing or doubled.
QString summaryText(const commercial::DocumentTotals& t) {
    QStringList out;
    for (const VatSummaryLine& l : t.summary) out << QString("%1:%2/%3").arg(l.rate).arg(totalsText(l.vat), totalsText(l.taxable));
    return out.join(' ');
}

// The common ground of these tests: open databases, a clock standing at 10 May 2024, one row of
// counters, two articles and one customer. Numbers ending in "/24", stocks of 10 and 50 and
// customer code 5 in the expectations below all come from here, so a change to these figures
// reaches most of the tests.
struct CommercialSite : UiFixture {
    CommercialSite() : UiFixture(options()) {
        clock().set(QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
        parolechiavetradotte();
        // The counters are read as a single row, so whatever is there goes first. The new row sets
        // invoices to 1, delivery notes to 7, credit notes to 4 and debit notes to 2.
        DbStoricoCassa.exec("DELETE FROM Progressivi");
        DbStoricoCassa.exec("INSERT INTO Progressivi (ProgressivoFatture, ProgressivoBolle, ProgressivoNoteC, ProgressivoNoteD) VALUES (1, 7, 4, 2)");
        item("B1", "Vino rosso", 10, 2, 11, 3);
        item("B2", "Acqua", 50, 0.3, 12, 1);
        // Reads the articles into the table kept in memory, which is what the stock list and the
        // row entry work on. It has to come after the inserts; a test that adds or changes
        // articles later calls it again.
        CaricaMagazzinoRAM();
        resetCustomerTable();
        // The customer table in memory keeps a slot at index 0 and a blank record at its end, with
        // the customers between them. Rossi Srl therefore sits at index 1, and tests that replace
        // the customers rebuild the same shape.
        ClientiRam().resize(1);
        RecordClienteRam c;
        c.Codice = 5;
        c.CodiceCliente = 5;
        c.Ragione_Sociale = "Rossi Srl";
        ClientiRam().push_back(c);
        ClientiRam().emplace_back();
    }
    // Static because it is called while the base class is being constructed, before this object
    // has any state of its own.
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    // Adds an article both to the products and to the stock of warehouse 0, since the save and the
    // stock list need the two halves joined by barcode. The table in memory is not touched: the
    // caller reloads it once all its articles are in. No sale price is set, so tests about prices
    // write Prezzo1 or Prezzo2 themselves.
    static void item(const QString& barcode, const QString& desc, double qty, double cost, int cod, int department) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES (?, ?, ?, ?, ?, 1)",
                   {barcode, desc, cod, department, cost});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES (?, ?, 0, ?, ?, 'Pz')",
                   {barcode, desc, qty, cost});
    }
    // Reads the stock from the database and not from the table in memory, so it shows what a save
    // really wrote. The barcode alone selects the row, which suits articles held in one warehouse.
    static double stock(const QString& barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
    static double cost(const QString& barcode) { return DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
    // Reads one integer from the first row of a query. It serves for plain fields such as a
    // counter or a paid flag as well as for COUNT(*).
    static int count(platform::Database& db, const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params).toInt(); }
};

// A row that moves stock, told apart by its barcode. The amounts stay those of one piece, 5 net
// and 6,10 gross at 22 %, and the description stays "Vino rosso" whatever is passed, because the
// stock tests look at barcode and quantity.
commercial::DocumentRow stockRow(const char* barcode, double quantity) {
    commercial::DocumentRow r = row("Vino rosso", quantity, "5", 0, 22, "5", "6,1");
    r.barcode = QString::fromLatin1(barcode);
    return r;
}

// The row writer of a save: stores each new row of an invoice with its stock-exit row, as the
// header and row save does, and gives the rows their keys.
void storeInvoiceRows(platform::UnitOfWork& uow, CommercialDocument& doc) {
    // The rows are taken by reference: the keys given here must stay in the document, since they
    // tell a later save which rows are already on file and which records to delete when a row is
    // removed.
    for (commercial::DocumentRow& r : doc.rows) {
        // Skipping rows that already have their key is what lets the same document be saved again
        // without a second invoice row or a second stock exit.
        if (r.stored()) continue;
        r.storedId = qint32(platform::nextKey(uow, "MovimentiFattura", "IdMovFattura"));
        uow.exec("INSERT INTO MovimentiFattura (IdMovFattura, IdFattura, Quantità) VALUES (?, ?, ?)", {r.storedId, doc.invoice.number, r.quantity});
        // The key of the exit record comes back from the insert and is kept beside the row's own
        // key, so removing the row later can delete both records.
        r.stockExitId = qint32(uow.insert("INSERT INTO MovimentiScarico (CodBarre, Quantità) VALUES (?, ?)", {r.barcode, r.quantity}));
    }
}

}  // namespace

TEST(CommercialTotals, FiguresOfTheRows) {
    CommercialSite site;
    // Given from high to low on purpose: the expected summaries run from low to high, so the
    // calculation has to sort them.
    const std::vector<int> rates{22, 10, 4, 0};
    struct Case {
        const char* name;
        std::vector<commercial::DocumentRow> rows;
        const char *total, *taxable, *vat, *discount, *summary;
    };
    // A discount on the whole document is an ordinary row with negative amounts, recognised by its
    // description. It lowers total and taxable like other rows and is also counted, with its sign
    // turned, in the discount figure.
    commercial::DocumentRow discountRow = row("Sconto", 1, "-10", 0, 22, "-10", "-12,2");
    // Each case gives its rows and then total, taxable, VAT, discount and summary as shown on
    // screen. In the second, 2 x 50 at 22 % is 122 gross, and 10 % off makes 109,80, a discount of
    // 12,20. The discount row adds another 12,20, giving 24,40, and the total is 109,80 - 12,20 =
    // 97,60. In the case of unrounded nets, 3 x 9,0909 is 27,2727, shown as 27,27; its 10 % is cut
    // to 2,72, while the VAT total is 30,00 - 27,27 = 2,73.
    const Case cases[] = {
        {"empty", {}, "0", "0", "0", "0", "0:0/0 4:0/0 10:0/0 22:0/0"},
        {"row discount and discount on the total",
         {row("Vino", 2, "50", 10, 22, "90", "109,8"), discountRow},
         "97,60", "80,00", "17,60", "24,40", "0:0/0 4:0/0 10:0/0 22:17,60/80,00"},
        {"a rate missing from the table has its own line", {row("Libro", 1, "100", 0, 5, "100", "105")}, "105,00", "100,00",
         "5,00", "0", "0:0/0 4:0/0 5:5,00/100,00 10:0/0 22:0/0"},
        {"an unreadable rate counts in the totals only", {row("Libro", 1, "100", 0, std::nullopt, "100", "105")}, "105,00", "100,00",
         "5,00", "0", "0:0/0 4:0/0 10:0/0 22:0/0"},
        // A rate's line is the rate applied to its rows' taxable, cut to the cent: 10 % of 72,64
        // is 7,264; the VAT total is the rest of the total.
        {"a rate's line is the rate of its rows' net",
         {row("Caffè", 1, "18,10", 0, 10, "18,10", "19,91"), row("Aranciata", 24, "2,2727", 0, 10, "54,54", "60,00")}, "79,91",
         "72,64", "7,27", "0", "0:0/0 4:0/0 10:7,26/72,64 22:0/0"},
        {"10 % of 54,54 is 5,45", {row("Aranciata", 24, "2,2727", 0, 10, "54,54", "60,00")}, "60,00", "54,54", "5,46", "0",
         "0:0/0 4:0/0 10:5,45/54,54 22:0/0"},
        {"the total rounds half to the even cent", {row("A", 1, "10", 0, 0, "10", "10,125")}, "10,12", "10,00", "0,12", "0",
         "0:0/10,00 4:0/0 10:0/0 22:0/0"},
        {"nets kept unrounded round once per rate",
         {row("Notte", 1, "9,0909", 0, 10, "9,0909", "10"), row("Notte", 1, "9,0909", 0, 10, "9,0909", "10"),
          row("Notte", 1, "9,0909", 0, 10, "9,0909", "10")},
         "30,00", "27,27", "2,73", "0", "0:0/0 4:0/0 10:2,72/27,27 22:0/0"},
        {"negative rows give negative sums", {row("Reso", -2, "10", 0, 22, "-20", "-24,4")}, "-24,40", "-20,00", "-4,40", "0",
         "0:0/0 4:0/0 10:0/0 22:-4,40/-20,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third argument is the word by which a discount row is recognised. The last two are
        // the texts of the charge boxes; with both empty the charges are not shown, which is
        // checked at the end of the loop.
        const commercial::DocumentTotals t = computeTotals(c.rows, rates, parolaChiave("Sconto"), "", "");
        EXPECT_EQ(totalsText(t.total), QString::fromUtf8(c.total));
        EXPECT_EQ(totalsText(t.taxable), QString::fromUtf8(c.taxable));
        EXPECT_EQ(totalsText(t.vat), QString::fromUtf8(c.vat));
        EXPECT_EQ(totalsText(t.discount), QString::fromUtf8(c.discount));
        EXPECT_EQ(summaryText(t), QString::fromUtf8(c.summary));
        EXPECT_FALSE(t.chargesShown);
    }
    // One line per rate, whatever the table holds.
    EXPECT_EQ(computeTotals({}, {22, 10, 5, 4, 0}, "Sconto", "", "").summary.size(), 5u);
    // Charges: shown when a box holds a number (0 too), counted in no total.
    const commercial::DocumentTotals zero = computeTotals({}, rates, "Sconto", "0", "0");
    EXPECT_TRUE(zero.chargesShown);
    EXPECT_EQ(totalsText(zero.charges), "0");
    // One readable box is enough to show the charges, and the unreadable one adds nothing: 5,50
    // and "abc" give 5,50.
    const commercial::DocumentTotals charged = computeTotals({}, rates, "Sconto", "5,50", "abc");
    EXPECT_TRUE(charged.chargesShown);
    EXPECT_EQ(totalsText(charged.charges), "5,50");
    EXPECT_EQ(totalsText(charged.total), "0");
}

TEST(CommercialRows, CellsRepairedAndShownInTheOneLayout) {
    CommercialSite site;
    // One list row as texts, cell 0 being the row's caption and cell k its sub-item k. Cell 6 is
    // the discount, 7 the net amount, 8 the rate, 9 the gross amount, 13 and 14 the stored keys,
    // 15 and 16 the origin and 17 the barcode. Several cells are left unreadable or empty to see
    // what becomes of them.
    QStringList cells{"P1", "Vino", "Pz", "2", "50", "61", "abc", "", "x", "", "", "3", "nota", "12", "13", "7", "44", "B1"};
    // The cells are repaired in place as they are read: an unreadable discount and empty amounts
    // come back as "0" in the caller's list too. An unreadable rate is not turned into 0 %, which
    // is a real rate, but leaves the row without one.
    commercial::DocumentRow r = documentRowFromCells(cells, true);
    EXPECT_EQ(cells[6], "0");
    EXPECT_EQ(cells[7], "0");
    EXPECT_EQ(cells[9], "0");
    EXPECT_EQ(r.discount, 0);
    EXPECT_FALSE(r.vatRate.has_value());
    EXPECT_EQ(r.storedId, 12);
    // Cells 15 and 16 together say where the row came from. With a charge key of 44 in cell 16,
    // the 7 in cell 15 is a booking code and the row is a hotel charge.
    EXPECT_EQ(r.origin.source, RowOrigin::Source::HotelCharge);
    EXPECT_EQ(r.origin.bookingCode, 7);
    EXPECT_EQ(r.origin.chargeKey, 44);
    // Both amount cells were repaired to zero, so the row adds nothing, although its quantity and
    // unit prices are readable.
    const commercial::DocumentTotals t = computeTotals({r}, {22}, "Sconto", "", "");
    EXPECT_EQ(totalsText(t.total), "0");

    // The same cells from an order: column 15 is the order number, never a booking code.
    QStringList order = cells;
    // The copy was taken after the repair, so it differs from the first reading in this cell, now
    // 0, and in the call below, which leaves out the second argument.
    order[16] = "0";
    EXPECT_EQ(documentRowFromCells(order).origin.source, RowOrigin::Source::CustomerOrder);

    ListModel list;
    addDocumentRowColumns(list);
    EXPECT_EQ(list.columnCount(), kDocumentRowColumns);
    // The columns of the list count from 1 while the cells count from 0, so cell 17, the barcode,
    // stands under column 18.
    EXPECT_EQ(list.column(18).Text, "Barcode");
    // The amounts are set by hand because the repair left them at zero. They must come out with
    // two decimals, 90 as "90,00" and 109,8 as "109,80".
    r.netAmount = money("90");
    r.grossAmount = money("109,8");
    showDocumentRows(list, {r});
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).Text, "P1");
    EXPECT_EQ(list.item(1).SubItems(7), "90,00");
    EXPECT_EQ(list.item(1).SubItems(9), "109,80");
    EXPECT_EQ(list.item(1).SubItems(15), "7");
    EXPECT_EQ(list.item(1).SubItems(16), "44");
    EXPECT_EQ(list.item(1).SubItems(17), "B1");
}

TEST(CommercialRows, RemovedRowsNeverOutliveTheirDocument) {
    CommercialDocument doc;
    // Two rows of the same article, of which one has a key. What decides whether a removal is
    // remembered is the key, not the barcode.
    commercial::DocumentRow stored = stockRow("B1", 3);
    stored.storedId = 9;
    doc.rows = {stored, stockRow("B1", 1)};
    doc.removeRow(1);  // never stored: nothing to undo
    // A stored row that is removed moves to the list of removed rows, where the next save finds
    // the records to delete and the stock to give back. The higher index was removed first, so
    // index 0 still means the same row.
    doc.removeRow(0);
    ASSERT_EQ(doc.removedRows.size(), 1u);
    EXPECT_EQ(doc.removedRows[0].storedId, 9);
    // Emptying the document forgets the removals as well. If they stayed, the save of the next
    // document would undo rows that belong to this one.
    doc.clearRows();
    EXPECT_TRUE(doc.rows.empty());
    EXPECT_TRUE(doc.removedRows.empty());
}

TEST(CommercialNumbering, Proposals) {
    CommercialSite site;
    // The counter stands at 7 and both 7/24 and 8/24 are taken, so the walk goes on to 9/24.
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla) VALUES ('7/24'), ('8/24')");
    EXPECT_EQ(CalcolaNumeroBolla(), "9/24");
    // For delivery notes the number reached is written back to the counter, so the next proposal
    // starts at 9 and does not walk again over numbers found taken.
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT ProgressivoBolle FROM Progressivi"), 9);

    // For notes the counter holds the last number used, so the first candidate is one more: 4
    // gives 5/24 and 2 gives 3/24. The delivery note counter differs, its own value being the
    // first candidate.
    EXPECT_EQ(CalcolaNumeroNC(), "5/24");
    EXPECT_EQ(CalcolaNumeroND(), "3/24");
    // Proposing a credit note leaves its counter at 4. The same holds when a taken number is
    // stepped over, so asking again gives the same number as long as nothing is stored.
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT ProgressivoNoteC FROM Progressivi"), 4);
    // Notes live in the invoices' number space: a number an invoice holds is stepped over.
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, TipoFat) VALUES ('5/24', 'Fattura')");
    EXPECT_EQ(CalcolaNumeroNC(), "6/24");
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT ProgressivoNoteC FROM Progressivi"), 4);

    // A new year changes only the year part.
    site.clock().set(QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    // The counter is not started again with the year. It is set to 120 here, and the first
    // candidate 120/25 is free because the notes on file end in /24.
    DbStoricoCassa.exec("UPDATE Progressivi SET ProgressivoBolle = 120");
    EXPECT_EQ(CalcolaNumeroBolla(), "120/25");

    // A look-up that fails ends the walk at the candidate, logged.
    DbPuntoCassa.exec("DROP TABLE ListaBolle");
    EXPECT_EQ(CalcolaNumeroBolla(), "120/25");
    // The failed query may be logged in either of the two logs, so finding the function's name in
    // one of them is enough.
    EXPECT_TRUE(site.errorLog().contains("CalcolaNumeroBolla") || site.siteErrorLog().contains("CalcolaNumeroBolla"));
}

TEST(CommercialNumbering, ChecksAndOtherKinds) {
    CommercialSite site;
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla) VALUES ('7/24')");
    // Two invoices: one with its kind and one, 9/24, with an empty kind. The second shows that a
    // record without a kind still holds its number.
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, TipoFat) VALUES ('5/24', ?), ('9/24', '')", {parolaChiave("Fattura")});
    struct Case {
        const char* number;
        QString kind;
        bool free;
    };
    // The flag says whether the number is free. 5/24 is taken as an invoice but free as a delivery
    // note, because delivery notes have a list of their own. A credit note shares the invoices'
    // numbers and finds 5/24 taken.
    const Case checks[] = {
        {"7/24", "DDT", false},
        {"5/24", "DDT", true},
        {"5/24", parolaChiave("Fattura"), false},
        {"6/24", parolaChiave("Fattura"), true},
        {"5/24", parolaChiave("Nota di credito"), false},  // notes are checked as "Fattura"
        {"1-24", parolaChiave("Ricevuta"), true},
    };
    for (const Case& c : checks) {
        SCOPED_TRACE(std::string(c.number) + " " + c.kind.toStdString());
        EXPECT_EQ(ControllaCodiceProgressivo(c.number, c.kind), c.free);
    }
    // This check asks a narrower question than the one above: not whether a number is used, but
    // whether a document of a different kind uses it. An invoice saved again under its own number
    // 5/24 is therefore not refused, while a credit note with that number is.
    EXPECT_TRUE(numberHeldByOtherKind("5/24", commercial::DocumentKind::CreditNote));
    EXPECT_TRUE(numberHeldByOtherKind("9/24", commercial::DocumentKind::DebitNote));  // an invoice stored before kinds were kept
    EXPECT_FALSE(numberHeldByOtherKind("5/24", commercial::DocumentKind::Invoice));
    EXPECT_FALSE(numberHeldByOtherKind("6/24", commercial::DocumentKind::CreditNote));
    // 7/24 is held by a delivery note on its own list, so for a delivery note it is not held by
    // another kind.
    EXPECT_FALSE(numberHeldByOtherKind("7/24", commercial::DocumentKind::DeliveryNote));
    CommercialDocument doc;
    // The refusal is returned as a text for the user, and an empty text means that the save may go
    // on. A number held by an invoice refuses a credit note, and a blank number is refused for an
    // invoice.
    EXPECT_FALSE(saveRefusal(doc, commercial::DocumentKind::CreditNote, "5/24").isEmpty());
    EXPECT_FALSE(saveRefusal(doc, commercial::DocumentKind::Invoice, " ").isEmpty());
    EXPECT_TRUE(saveRefusal(doc, commercial::DocumentKind::Invoice, "5/24").isEmpty());
}

TEST(CommercialSave, NewRowsLeaveOnceAndRemovedRowsComeBackOnce) {
    CommercialSite site;
    CommercialDocument doc;
    doc.invoice.number = "1/24";
    // Two rows of the same article, so the movement has to take their sum: 10 - 3 - 2 leaves 5.
    doc.rows = {stockRow("B1", 3), stockRow("B1", 2)};
    // The save is described by its kind, number, customer code and the function that writes the
    // rows. The same description is used for all four saves, so what changes from one to the next
    // is the document alone.
    const DocumentSave save{commercial::DocumentKind::Invoice, "1/24", 5, storeInvoiceRows};

    ASSERT_TRUE(saveCommercialDocument(doc, save));
    EXPECT_DOUBLE_EQ(site.stock("B1"), 5);
    // The keys must have come back into the document, because the second save depends on them to
    // recognise the rows.
    EXPECT_TRUE(doc.rows[0].stored());
    EXPECT_GT(doc.rows[1].stockExitId, 0);
    // The stock in memory follows the stock on file, so the lists show 5 without being loaded
    // again.
    EXPECT_DOUBLE_EQ(ProdottiRam()[cercacampoprodotti("B1", 0)].Quantita, 5);

    ASSERT_TRUE(saveCommercialDocument(doc, save));  // stored rows stay out of the movement
    EXPECT_DOUBLE_EQ(site.stock("B1"), 5);
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico"), 2);

    // The keys are copied first, since the row leaves the vector with the next statement and the
    // checks below still need to name its records.
    const qint32 removedId = doc.rows[0].storedId, removedExit = doc.rows[0].stockExitId;
    doc.removeRow(0);
    doc.rows.push_back(stockRow("B2", 4));
    // This save does both things at once: the removed row of 3 pieces comes back, taking B1 from 5
    // to 8, and the new row takes 4 of B2, from 50 to 46.
    ASSERT_TRUE(saveCommercialDocument(doc, save));
    EXPECT_DOUBLE_EQ(site.stock("B1"), 8);
    EXPECT_DOUBLE_EQ(site.stock("B2"), 46);
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiFattura WHERE IdMovFattura = ?", {removedId}), 0);
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE ID = ?", {removedExit}), 0);
    // Emptying this list after a successful save is what keeps the next save from giving the same
    // 3 pieces back a second time.
    EXPECT_TRUE(doc.removedRows.empty());

    ASSERT_TRUE(saveCommercialDocument(doc, save));  // the removal gave its stock back once
    EXPECT_DOUBLE_EQ(site.stock("B1"), 8);
    EXPECT_DOUBLE_EQ(site.stock("B2"), 46);
}

TEST(CommercialSave, StockEffectsByCase) {
    struct Case {
        const char* name;
        commercial::DocumentKind kind;
        double quantity;
        double stockAfter, costAfter;
    };
    // Stock starts at 10 and cost at 2 in each case. An exit of all 10 pieces leaves 0 and must
    // not reset or average the cost. The credit note is the one that adds, 10 + 3 = 13; receipt
    // and delivery note take away, leaving 9 and 6.
    const Case cases[] = {
        {"the whole stock leaves and the cost stays", commercial::DocumentKind::Invoice, 10, 0, 2},
        {"a credit note's goods come back", commercial::DocumentKind::CreditNote, 3, 13, 2},
        {"a receipt too", commercial::DocumentKind::Receipt, 1, 9, 2},
        {"a delivery note too", commercial::DocumentKind::DeliveryNote, 4, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new site for each case, so that every case starts from a stock of 10 and not from what
        // the case before left.
        CommercialSite site;
        CommercialDocument doc;
        doc.tab = tabOf(c.kind);
        // Receipts and delivery notes are told by their tab alone. The invoice tab serves invoices
        // and notes, so there the kind has to be stored in the document too.
        if (doc.tab == DocumentTab::Invoice) doc.invoice.kind = c.kind;
        doc.rows = {stockRow("B1", c.quantity)};
        // No row writer and no customer are given. The stock still moves, so the movement follows
        // from the document's rows and not from what the writer stores.
        ASSERT_TRUE(saveCommercialDocument(doc, DocumentSave{c.kind, "3/24", 0, {}}));
        EXPECT_DOUBLE_EQ(site.stock("B1"), c.stockAfter);
        EXPECT_DOUBLE_EQ(site.cost("B1"), c.costAfter);
    }
}

TEST(CommercialSave, AFailingWriterLeavesFilesAndDocumentAsTheyWere) {
    CommercialSite site;
    CommercialDocument doc;
    doc.rows = {stockRow("B1", 3)};
    // The writer inserts into a table that does not exist, which makes the save fail after it has
    // begun. The checks below look at both sides of that point: stock and hotel postings on file,
    // and the row in the document.
    const DocumentSave save{commercial::DocumentKind::Invoice, "1/24", 5, [](platform::UnitOfWork& uow, CommercialDocument&) {
                                uow.exec("INSERT INTO NoSuchTable VALUES (1)");
                            }};
    EXPECT_FALSE(saveCommercialDocument(doc, save));
    EXPECT_DOUBLE_EQ(site.stock("B1"), 10);
    EXPECT_EQ(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM StoricoMovimentiHotel"), 0);
    // Still without a key, the row counts as new, so a later attempt writes it and moves its stock
    // as if nothing had been tried.
    EXPECT_FALSE(doc.rows[0].stored());
}

TEST(CommercialSave, SerialsOfADeliveryNote) {
    CommercialSite site;
    // M1 is for the customer's round and M2 for the supplier's. Each starts with the customer
    // "Vecchio" and an empty state, so a change of either field can be seen.
    DbPuntoCassa.exec("INSERT INTO TabMatricole (Matricola, Cliente, Stato) VALUES ('M1', 'Vecchio', ''), ('M2', 'Vecchio', '')");
    // A serial registered twice: the note marks the first row found, as every reader takes it.
    DbPuntoCassa.exec("INSERT INTO TabMatricole (Matricola, Cliente, Stato) VALUES ('M1', 'Doppio', '')");
    // The two rounds share one site, because the checks after the loop compare the serial marked
    // by each. They need different numbers and different serials to stay apart.
    for (bool toCustomer : {true, false}) {
        SCOPED_TRACE(toCustomer ? "customer" : "supplier");
        CommercialDocument doc;
        doc.tab = DocumentTab::DeliveryNote;
        doc.deliveryNote.toCustomer = toCustomer;
        doc.deliveryNote.customer = "Rossi Srl";
        doc.deliveryNote.number = toCustomer ? "7/24" : "8/24";
        doc.deliveryNote.date = "10/05/2024";
        doc.deliveryNote.causal = "Vendita";
        // "S.M." is the mark of a row without a serial, and a blank says the same; neither is
        // looked up. M1 or M2 is registered and gets marked. M9 is not registered and brings up
        // the message.
        const char* serials[] = {"S.M.", " ", toCustomer ? "M1" : "M2", "M9"};
        for (const char* s : serials) {
            commercial::DocumentRow r = stockRow("B2", 1);
            r.serial = QString::fromLatin1(s);
            doc.rows.push_back(r);
        }
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Matricola non risulta caricata!" for M9 only
        ASSERT_TRUE(saveCommercialDocument(doc, DocumentSave{commercial::DocumentKind::DeliveryNote, doc.deliveryNote.number, 0, {}}));
        // No answer left over means that the message really came, once for the round.
        EXPECT_EQ(script.pending(), 0);
    }
    // The highest rowid picks the later of the two M1 records. It must still read "Doppio" with an
    // empty state and no note number, so the mark went to the earlier one alone.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Cliente || '|' || Stato || '|' || COALESCE(Num_Bolla, '') FROM TabMatricole WHERE Cliente <> 'Vecchio' "
                                  "AND rowid = (SELECT MAX(rowid) FROM TabMatricole WHERE Matricola = 'M1')").toString(),
              "Doppio||");
    // The duplicate is left out, and the order by serial gives M1 first, marked by the customer's
    // note, and then M2, marked by the supplier's.
    QSqlQuery q = DbPuntoCassa.query("SELECT Matricola, Cliente, Num_Bolla, Stato, Data_Bolla FROM TabMatricole WHERE Cliente <> 'Doppio' "
                                     "ORDER BY Matricola");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "Rossi Srl");
    EXPECT_EQ(q.value(2).toString(), "7/24");
    EXPECT_EQ(q.value(3).toString(), "DDT Cliente");
    // The date typed as 10/05/2024 is stored with the year first. Only the beginning is compared,
    // as a time may follow.
    EXPECT_TRUE(q.value(4).toString().startsWith("2024-05-10"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "Vecchio");  // a supplier's note leaves the customer
    EXPECT_EQ(q.value(2).toString(), "8/24");
    EXPECT_EQ(q.value(3).toString(), "DDT Fornitore");
    // Four rows of one piece in each of two notes: 50 - 8 = 42. The row with the unknown serial M9
    // moves its stock like the others, and a note to a supplier takes goods out too.
    EXPECT_DOUBLE_EQ(site.stock("B2"), 42);
}

TEST(CommercialPostings, OneSummaryAndTwoMovementsPerRowReplacedOnResave) {
    CommercialSite site;
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodScheda, Pagato, Valore, TipoDoc, NumDoc) "
                        "VALUES (50, 7, 3, 0, 80, 'Consumi', 'x')");
    // One row of each origin: typed by hand, taken from a customer order, and charged to a room.
    // Just the last has a record of its own among the room movements, number 50 of booking 7.
    commercial::DocumentRow typed = row("Vino rosso", 2, "5", 0, 22, "10", "12,2");
    commercial::DocumentRow fromOrder = row("Acqua", 1, "1", 0, 22, "1", "1,22");
    fromOrder.origin = RowOrigin::customerOrder(33);
    commercial::DocumentRow fromCharge = row("Camera", 1, "80", 0, 10, "80", "88");
    fromCharge.origin = RowOrigin::hotelCharge(7, 50);
    CommercialDocument doc;
    doc.rows = {typed, fromOrder, fromCharge};
    // Runs the posting as a save would: one unit of work over the hotel database with the cash
    // history joined as "sc", so summary, card moves and room rows are committed together. The two
    // schema names passed on must match how the databases are joined here.
    const auto post = [&] {
        platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, "sc"}});
        const qint32 key = RegistroMovimenticliente(uow, "main", "sc", 5, parolaChiave("Fattura"), "4/24", doc.rows);
        uow.commit();
        return key;
    };
    const qint32 summary = post();
    // Puts the three counts in one sentence, so a failed check shows at a glance which of the
    // tables gained or lost a row.
    const auto counts = [&] {
        return QString("%1 summaries, %2 card moves, %3 room rows")
            .arg(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM StoricoMovimentiHotel"))
            .arg(site.count(DbStoricoCassa, "SELECT COUNT(*) FROM MovimentiCliente"))
            .arg(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM MovimentiClienteHotel"));
    };
    // Each of the three rows makes one card move and needs one room row. The typed row and the
    // order row add a new room row each, while the room charge uses its existing record 50: one
    // there before and two added make three.
    EXPECT_EQ(counts(), "1 summaries, 3 card moves, 3 room rows");
    QSqlQuery s = dbPrenotazioni.query("SELECT Descrizione, Totale, NumDocumento, TipoDocumento, Note, Pagato FROM StoricoMovimentiHotel");
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString(), "Rossi Srl");
    // The summary carries the gross of the document: 12,20 + 1,22 + 88,00 = 101,42.
    EXPECT_EQ(Currency::fromVariant(s.value(1)), money("101.42"));
    EXPECT_EQ(s.value(2).toString(), "4/24");
    EXPECT_EQ(s.value(4).toString(), parolaChiave("Consumi"));
    EXPECT_TRUE(s.value(5).toBool());
    // Only the room charge carries a booking code; it is rewritten in place, paid, keeping its card
    // and its posting, and names the document.
    EXPECT_EQ(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione <> 0"), 1);
    QSqlQuery c = dbPrenotazioni.query("SELECT Pagato, IdStoricoMov, CodScheda, NumDoc, Valore FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 50");
    ASSERT_TRUE(c.next());
    EXPECT_TRUE(c.value(0).toBool());
    EXPECT_EQ(c.value(1).toInt(), 0) << "it keeps its own posting (none here), not the document's summary " << summary;
    // Card 3 was in the record before the document was posted. Losing it would take the charge off
    // the guest's card.
    EXPECT_EQ(c.value(2).toInt(), 3);
    EXPECT_EQ(c.value(3).toString(), "4/24");
    // Besides being paid, each room row has to point at a customer card move, so the two sides of
    // one document row can be found from each other.
    EXPECT_EQ(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM MovimentiClienteHotel WHERE Pagato = 1 AND IdMovimentoSkCliente > 0"), 3);
    // The typed row has no barcode, yet its card move bears article code 11, the code of "Vino
    // rosso" in the fixture.
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT COUNT(*) FROM MovimentiCliente WHERE CodCliente = 5 AND CodScheda = 0 AND CodArticolo = 11"), 1);

    post();  // saved again: replaces, never adds
    EXPECT_EQ(counts(), "1 summaries, 3 card moves, 3 room rows");

    doc.removeRow(2);  // the room charge is no longer settled by the document
    post();
    // One card move fewer, but still three room rows: record 50 belongs to the booking and not to
    // the document, so it stays and goes back to unpaid.
    EXPECT_EQ(counts(), "1 summaries, 2 card moves, 3 room rows");
    EXPECT_EQ(site.count(dbPrenotazioni, "SELECT Pagato FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 50"), 0);
}

// An invoice or receipt saved with room charges settles them by itself: each charge names the
// document that paid it, as the room bill lists it among the settled ones; a charge the document
// no longer settles is open again and names none.
TEST(CommercialPostings, TheSettledChargeNamesItsDocument) {
    CommercialSite site;
    // The two kinds write different words and number forms into the charge, the invoice with a
    // slash and the receipt with a dash. Each is expected back exactly as it was given to the
    // save.
    const struct {
        commercial::DocumentKind kind;
        const char *number, *keyword;
    } cases[] = {{commercial::DocumentKind::Invoice, "4/24", "Fattura"}, {commercial::DocumentKind::Receipt, "5-24", "Ricevuta"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        // Both rounds use the same site and the same record number 50, so the table is emptied
        // first.
        dbPrenotazioni.exec("DELETE FROM MovimentiClienteHotel");
        dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodScheda, Pagato, Valore, TipoDoc, NumDoc) "
                            "VALUES (50, 7, 3, 0, 80, 'Consumi', 'x')");
        commercial::DocumentRow fromCharge = row("Camera", 1, "80", 0, 10, "80", "88");
        fromCharge.origin = RowOrigin::hotelCharge(7, 50);
        CommercialDocument doc;
        doc.rows = {fromCharge};
        // With no row writer, the settling of the charge has to come from the save's own postings
        // and not from the part that stores the rows.
        ASSERT_TRUE(saveCommercialDocument(doc, DocumentSave{c.kind, c.number, 5, {}}));
        QSqlQuery q = dbPrenotazioni.query("SELECT Pagato, TipoDoc, NumDoc FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 50");
        ASSERT_TRUE(q.next());
        EXPECT_TRUE(q.value(0).toBool());
        EXPECT_EQ(q.value(1).toString(), c.keyword);
        EXPECT_EQ(q.value(2).toString(), c.number);
        // Ends the select before the next save writes to the same table. An open result could
        // otherwise hold a read on the database while the save wants to commit.
        q.finish();
        // The rows are exchanged directly and not through removeRow, so the document keeps no note
        // of the charge. The next save has to find out by itself what this document number had
        // settled.
        doc.rows.clear();
        doc.rows.push_back(row("Vino rosso", 2, "5", 0, 22, "10", "12,2"));
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // the wine's barcode is no product's
        ASSERT_TRUE(saveCommercialDocument(doc, DocumentSave{c.kind, c.number, 5, {}}));
        q = dbPrenotazioni.query("SELECT Pagato, TipoDoc, NumDoc FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 50");
        ASSERT_TRUE(q.next());
        EXPECT_FALSE(q.value(0).toBool());
        // The number is emptied, not put back to the "x" the record started with: an open charge
        // names no document.
        EXPECT_EQ(q.value(2).toString(), "");
        q.finish();
    }
}

// ---- The window ----

namespace {

// The site with the editor already loaded. The window belongs to the form registry and is held
// here as a reference, so a test that closes it must not use w afterwards. Tests that need other
// tables or another language before loading take CommercialSite and load the window themselves.
struct EditorSite : CommercialSite {
    FrmBollaMag& w;
    EditorSite() : w(form<FrmBollaMag>()) { w.Load(); }
    // The window is looked up by name and not through the reference, because a test may have
    // closed it already. In that case nothing is found and nothing is unloaded.
    ~EditorSite() {
        if (Form* f = formregistry::find("FrmBollaMag")) f->Unload();
    }
    // The tab selected as a finger does: the tab bar's click.
    void tab(int index) { w.SSTab1->setCurrentIndex(index); }
};

}  // namespace

TEST(CommercialEditor, LoadProposesThreeDocuments) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.cmbTipo->currentText(), parolaChiave("Fattura"));
    // The proposals come from the fixture's counters and clock: invoice counter 1 and delivery
    // note counter 7, both in the year 24. The receipt has its own form with a dash.
    EXPECT_EQ(w.TxtProgFattura->text(), "1/24");
    EXPECT_EQ(w.txtProgBolla->text(), "7/24");
    EXPECT_EQ(w.TxtProgRicevuta->text(), "1-24");
    EXPECT_EQ(w.TxtDataFattura->text(), "10/05/2024");
    // The visibility is asked relative to the delivery note's frame, because neither the window
    // nor that tab is showing. A plain isVisible would be false whatever the combo's own state.
    EXPECT_TRUE(w.CmbFornitoriBolla->isVisibleTo(w.FraBolla)) << "the delivery note starts on suppliers";
    EXPECT_EQ(w.LblTotaleFattura->text(), "0");
    EXPECT_EQ(w.LstProdBollaFat->model().columnCount(), kDocumentRowColumns);
    // The VAT summary captioned over its columns, the saved invoices' heading over the side list.
    EXPECT_EQ(w.FrTotali.at(1)->title(), QString(16, ' ') + "IVA" + QString(7, ' ') + "Imponibile");
    EXPECT_EQ(w.LblProdotti->text(), "Lista Fatture Salvate");
    // The loading indicator: its caption, a progress bar and its words, where the load placed it.
    EXPECT_EQ(w.CaricamentoInCorso->title(), "Caricamento");
    EXPECT_NE(w.CaricamentoInCorso->findChild<QProgressBar*>(), nullptr);
    const QList<QLabel*> words = w.CaricamentoInCorso->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](QLabel* l) { return l->text() == "Caricamento in corso..."; }));
    // The position is compared in twips, the unit the layout is written in, so the check does not
    // depend on how a screen turns it into pixels.
    EXPECT_EQ(twipsGeometry(w.CaricamentoInCorso).left, 5400);
    EXPECT_EQ(twipsGeometry(w.CaricamentoInCorso).top, 3480);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
}

TEST(CommercialEditor, TabsAskBeforeLosingAndCarryANoteToInvoice) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // Each change of tab may open a dialog while setCurrentIndex is still running. That is why the
    // scripts further down are set up before the call, and why none is set up here.
    s.tab(1);  // nothing to lose: no question
    s.tab(0);
    // Invoice -> delivery note with a customer typed: asked; no puts the invoice tab back as it was.
    w.CmbClientiFattura->setEditText("Rossi Srl");
    {
        ModalScript script;
        // The answer is queued before the tab changes. On "no" the tab bar itself has to go back
        // to 0 and the typed name has to survive, which shows that the question is asked before
        // anything is cleared.
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        s.tab(1);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.CmbClientiFattura->currentText(), "Rossi Srl");
    // Yes clears the invoice.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        s.tab(1);
    }
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    // A cleared customer box shows a single blank and not an empty text, because the combo's blank
    // entry is " ".
    EXPECT_EQ(w.CmbClientiFattura->currentText(), " ");
    EXPECT_EQ(w.cmbTipo->currentText(), "DDT");

    // A note to invoice moves without a question, carrying its customer and rows.
    w.OptCliFor.at(1)->click();
    w.CmbClientiBolla->setEditText("Bianchi");
    // This field marks the note as one still to be invoiced. It makes the difference between the
    // move that carries customer and rows along and the move that asks and clears.
    w.TxtBollaDaFatturare->setText("Si");
    w.loadRows({stockRow("B1", 1)});
    {
        ModalScript script;  // nothing may be asked
        s.tab(0);
    }
    EXPECT_EQ(w.CmbClientiFattura->currentText(), "Bianchi");
    // The invoice keeps a visible reference to the note it was made from; 7/24 is the number
    // proposed for the note at loading.
    EXPECT_EQ(w.LblCliente.at(40)->text(), "Da DDT n° 7/24");
    EXPECT_FALSE(w.LblCliente.at(40)->isHidden());
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 1);
    // "Bianchi" was typed and not picked from the customers, so there is no code to carry and the
    // invoice gets 0.
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "0");

    // Receipt moves never ask, rows or not.
    {
        ModalScript script;
        s.tab(2);
        s.tab(0);
        s.tab(2);
    }
    // The same row is still there after going to the receipt, back to the invoice and to the
    // receipt again, so the move neither empties nor doubles the list.
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 1);
    EXPECT_EQ(w.FrTotali.at(0)->title(), "Totali Ricevuta");
}

TEST(CommercialEditor, KindsProposeTheirNumbers) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    struct Case {
        int entry;
        const char *number, *save, *label;
    };
    // The invoice comes last so that the tab ends on 1/24, from where the number frame is tried
    // below.
    const Case cases[] = {{1, "5/24", "SALVA N.C.", "Num N.C.:"}, {2, "3/24", "SALVA N.D.", "Num N.D.:"}, {0, "1/24", "SALVA FATTURA", "Num Fattura:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        w.cmbTipo->setCurrentIndex(c.entry);
        // The handler is called by hand after the entry is set, standing for the user's pick from
        // the list. It brings the number, the text of the save key and the label in line with the
        // kind.
        w.cmbTipo_Click();
        EXPECT_EQ(w.TxtProgFattura->text(), c.number);
        EXPECT_EQ(w.CmdSalvaFattura->text(), c.save);
        EXPECT_EQ(w.LblCliente.at(11)->text(), c.label);
        // The document has to follow the combo as well, since the kind decides how a save treats
        // stock and numbers. The kind is read without a test for an empty result, which holds
        // because the combo shows a known kind.
        EXPECT_EQ(w.document().kind(), *invoiceKindOf(w.cmbTipo->currentText()));
    }
    // The number frame: "Annulla" keeps, "Conferma" takes the text as typed.
    w.TxtProgFattura_DblClick();
    EXPECT_FALSE(w.FrProgressivi->isHidden());
    w.TxtProgAttuale->setText("77/24");
    w.CmdAnnullaProg_Click();
    EXPECT_EQ(w.TxtProgFattura->text(), "1/24");
    w.TxtProgFattura_DblClick();
    w.TxtProgAttuale->setText("77/24");
    w.CmdConfermaProg_Click();
    EXPECT_EQ(w.TxtProgFattura->text(), "77/24");
    // The proposal stays available beside the number typed over it.
    EXPECT_EQ(w.TxtProssimoProg->text(), "1/24");
}

TEST(CommercialEditor, ClearingEmptiesPartyCodesAndRemovedRows) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    commercial::DocumentRow stored = stockRow("B1", 2);
    stored.storedId = 4;
    w.loadRows({stored});
    // The row had a key, so its removal is remembered; that is the state the clearing has to wipe
    // out.
    w.document().removeRow(0);
    ASSERT_EQ(w.document().removedRows.size(), 1u);
    w.TxtCodClienteFattura->setText("5");
    w.CmbClientiFattura->setEditText("Rossi Srl");
    w.TxtCodClienteRicevuta->setText("5");
    w.TxtProgRicevuta->setText("99-24");
    // Clearing works on the invoice and the delivery note. Code, name and pending removals go,
    // while the receipt's fields stay until their own clearing is called below.
    w.CmdPulisci_Click();
    EXPECT_TRUE(w.document().removedRows.empty());
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "0");
    EXPECT_EQ(w.CmbClientiFattura->currentText(), " ");
    EXPECT_EQ(w.TxtProgRicevuta->text(), "99-24") << "Pulisci leaves the receipt";
    w.PulisciCampiRicevuta();
    EXPECT_EQ(w.TxtCodClienteRicevuta->text(), "0");
    EXPECT_EQ(w.TxtProgRicevuta->text(), "1-24");

    // A typed name is not the customer picked before it.
    w.TxtCodClienteFattura->setText("5");
    // Setting the text from code is not typing, and the code 5 may stay. The key presses that
    // follow are what a user does, and they have to drop it: otherwise the document would be
    // booked on the customer picked earlier under the name Verdi.
    w.CmbClientiFattura->lineEdit()->setText("");
    QTest::keyClicks(w.CmbClientiFattura->lineEdit(), "Verdi");
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "0");
}

TEST(CommercialEditor, TotalsFollowTheRowsAndActivation) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // The rates table in memory ends with a blank record, like the other tables. The summary must
    // not take that record for a rate, which the two lines expected below confirm.
    AliquoteRam() = {RecordAliquotaRam{1, 22, "22", 0}, RecordAliquotaRam{2, 10, "10", 0}, RecordAliquotaRam{}};
    // Gross 109,80 less 12,20 is 97,60. The discount is the 12,20 given on the wine plus the 12,20
    // of the discount row, together 24,40.
    w.loadRows({row("Vino", 2, "50", 10, 22, "90", "109,8"), row("Sconto", 1, "-10", 0, 22, "-10", "-12,2")});
    EXPECT_EQ(w.LblTotaleFattura->text(), "97,60");
    EXPECT_EQ(w.LblTotSconto->text(), "24,40");
    ASSERT_EQ(w.LstTabIva->model().count(), 2);
    // The lines run from the lowest rate up, so 22 % is the second one although the table lists it
    // first.
    EXPECT_EQ(w.LstTabIva->model().item(2).Text, "22%");
    EXPECT_EQ(w.LstTabIva->model().item(2).SubItems(1), "17,60");
    // A width spoiled on purpose and a notice left open, so the activation has something to put
    // right.
    w.LstProdBollaFat->model().column(kDocumentRowColumns).Width = 100;
    w.CaricamentoInCorso->show();
    w.Activate();
    EXPECT_EQ(w.LstProdBollaFat->model().column(kDocumentRowColumns).Width, 1500);
    EXPECT_TRUE(w.CaricamentoInCorso->isHidden()) << "coming back to the editor ends the loading notice";
}

// The side lists keep the widths a user gives them under sections of the editor's own; the
// sections named after the lists belong to other windows' lists of those names.
TEST(CommercialEditor, SideListWidthsKeptApartFromOtherWindowsLists) {
    EditorSite s;
    // A width stored by another window under the plain name of the list. It must neither be
    // overwritten by the editor nor be read by it.
    ScriviIni(listeIniPath(), "LstProdotti", "Campo2", "3333");  // the goods receipt's products
    // A pointer and not a reference, because the window is closed and opened again halfway and w
    // then has to point to the new one.
    FrmBollaMag* w = &s.w;
    w->LstProdotti->model().column(2).Width = 2600;
    w->ListaBolle.at(0)->model().column(3).Width = 2700;
    w->ListaBolle.at(1)->model().column(3).Width = 1900;
    w->LstConsumiDaPagare->model().column(8).Width = 1200;
    // The widths are written when the window closes, so nothing can be read from the file before
    // this call.
    w->CmdEsci_Click();
    // Both sides are checked: the other window's section still has its 3333, and the editor's
    // width is in a section of its own.
    EXPECT_EQ(LeggiIni(listeIniPath(), "LstProdotti", "Campo2", ""), "3333");
    EXPECT_EQ(LeggiIni(listeIniPath(), "BollaMagProdotti", "Campo2", ""), "2600");
    // The window is built anew and has to read its widths back from the file. From here on the
    // reference held by the fixture is not used any more.
    w = &form<FrmBollaMag>();
    w->Load();
    EXPECT_EQ(w->LstProdotti->model().column(2).Width, 2600) << "its own width, not the other window's";
    EXPECT_EQ(w->ListaBolle.at(0)->model().column(3).Width, 2700);
    EXPECT_EQ(w->ListaBolle.at(1)->model().column(3).Width, 1900) << "each delivery-note list keeps its own";
    EXPECT_EQ(w->LstConsumiDaPagare->model().column(8).Width, 1200);
    EXPECT_EQ(w->ListaFatture->model().column(6).Width, 0) << "a hidden column stays hidden";
}

TEST(CommercialEditor, CommandBarRunsOneCommandPerPress) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    struct Case {
        int element;
        bool saysToCome;
    };
    // 2 Elimina with no document in its list, 4 Cancella on an empty document, 5 Richiami (the
    // panel, twice) and the others ask nothing.
    const Case cases[] = {{2, false}, {4, false}, {5, false}, {5, false}, {6, false}, {0, false}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ModalScript script;
        if (c.saysToCome) script.expectPlain(vb::OK);
        w.LblPulsante_Click(c.element);
        EXPECT_EQ(script.pending(), 0);
        // A dialog the script was not told about would still be counted among those shown, so the
        // commands are seen to ask nothing at all.
        EXPECT_EQ(int(script.shown().size()), c.saysToCome ? 1 : 0);
    }
    w.CmbClientiFattura->setEditText("Rossi Srl");
    // The commands are reached through the background and the picture too, with the same numbers
    // as through the caption.
    w.ImgSfondo_Click(3);  // Pulisci
    EXPECT_EQ(w.CmbClientiFattura->currentText(), " ");
    w.ImgPulsante_Click(7);  // Esci
    // The window is gone from the registry, so w is not used after this point.
    EXPECT_EQ(formregistry::find("FrmBollaMag"), nullptr);
}

// A press plays the pressed-key effect on the background of the element pressed before the
// command runs, for a number without a command too.
TEST(CommercialEditor, EveryPressPlaysTheEffectOnceBeforeItsCommand) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // An event filter that counts how often an element is moved and notes the state of the editor
    // at the first move. What it notes tells whether the effect ran before the command had changed
    // anything.
    struct Moves : QObject {
        int count = 0;
        QStringList seenAtFirstMove;
        std::function<QString()> state;
        bool eventFilter(QObject*, QEvent* e) override {
            // The order of the conditions matters: the count goes up with each move event, and the
            // state is then taken at the first one alone.
            if (e->type() == QEvent::Move && count++ == 0 && state) seenAtFirstMove << state();
            // Returning false passes the event on, so the element really moves and watching it
            // does not change the effect.
            return false;
        }
    };
    w.show();  // a hidden window's elements are moved without a move of their own
    // Showing the window moves its elements into place. Those events are dealt with here, before
    // the filter is installed, so they are not counted as steps of the effect.
    QCoreApplication::processEvents();
    // Element 3 has a command, the clearing, and element 6 has none. Both must play the effect,
    // but only the first may empty the customer.
    for (int element : {3, 6}) {
        SCOPED_TRACE(element);
        Moves moves;
        moves.state = [&w] { return w.CmbClientiFattura->currentText(); };
        w.CmbClientiFattura->setEditText("Rossi Srl");
        w.ImgSfondo().at(element)->installEventFilter(&moves);
        w.LblPulsante_Click(element);
        w.ImgSfondo().at(element)->removeEventFilter(&moves);
        // Six is the exact count: fewer would mean a step left out, more an effect played twice
        // for one press.
        EXPECT_EQ(moves.count, 6) << "three steps in, three back";
        EXPECT_EQ(moves.seenAtFirstMove, QStringList({"Rossi Srl"})) << "the effect comes before the command";
        // The clearing did run for element 3, so the name noted at the first move was seen before
        // it and not because the command failed to run.
        EXPECT_EQ(w.CmbClientiFattura->currentText(), element == 3 ? " " : "Rossi Srl");
    }
}

// ---- Row entry ----

namespace {

// A frame on product B1 as the stock list's click leaves it, prices unchanged since.
RowFrame frame(const char* quantity, const char* net, const char* gross, const char* discount, const char* vat = "22") {
    RowFrame f;
    f.quantity = quantity;
    // The old prices are set equal to the current ones, so a confirmation sees no change and
    // converts nothing. Tests about the conversion change one of the old prices afterwards. The
    // row number stays empty, which means a new row.
    f.net = f.netOld = net;
    f.gross = f.grossOld = gross;
    f.discount = discount;
    f.vat = vat;
    return f;
}

}  // namespace

TEST(CommercialRowEntry, ConfirmationChecksAndAmounts) {
    CommercialSite s;
    struct Case {
        const char *quantity, *net, *gross, *discount;
        RowConfirm outcome;
        const char *netAmount, *grossAmount;
    };
    // The outcomes come in the order of the checks: quantity first, then the ranges. A discount of
    // 100,6 is refused while 100,4 passes, because the limit is applied to the whole percentage,
    // 101 against 100. The amount still uses 100,4: 10,00 x -0,004 = -0,04 gross, and -0,04 / 1,22
    // = -0,03 net.
    const Case cases[] = {
        {"x", "8,19", "10", "0", RowConfirm::NotNumeric, "", ""},
        {"", "8,19", "10", "0", RowConfirm::NotNumeric, "", ""},
        {"1", "8,19", "10", "101", RowConfirm::TypingError, "", ""},
        {"1", "8,19", "10", "-1", RowConfirm::TypingError, "", ""},
        {"1", "8,19", "10", "100,6", RowConfirm::TypingError, "", ""},
        {"1", "8,19", "-0,01", "0", RowConfirm::TypingError, "", ""},
        {"1", "8,19", "10", "100,4", RowConfirm::Written, "-0,03", "-0,04"},
        // The gross price typed at the quantity less the discount: 10,00 x 0,9 = 9,00, its net
        // 9,00 / 1,22 = 7,38.
        {"1", "8,19", "10", "10", RowConfirm::Written, "7,38", "9,00"},
        // Two at 10,00 less 10 % are 18,00, not 14,74 x 1,22 = 17,98; their net 14,75.
        {"2", "8,19", "10", "10", RowConfirm::Written, "14,75", "18,00"},
        {"1", "-5", "0", "", RowConfirm::Written, "0", "0"},  // the gross typed, 0, is the amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.quantity, c.net, c.gross, c.discount).toStdString());
        std::vector<DocumentRow> rows;
        RowFrame f = frame(c.quantity, c.net, c.gross, c.discount);
        // The frame is passed as a variable because the confirmation may write to it, as the
        // converted prices below show. The second argument is the barcode picked in the stock
        // list, and the third tells whether that list holds anything.
        EXPECT_EQ(confirmRow(f, "B1", true, rows), c.outcome);
        // A refused confirmation must leave the rows alone; a half-written row would go into the
        // totals.
        ASSERT_EQ(rows.size(), c.outcome == RowConfirm::Written ? 1u : 0u);
        if (rows.empty()) continue;
        const ListItem item = documentRowItem(rows[0]);
        EXPECT_EQ(item.SubItems(7), c.netAmount);
        EXPECT_EQ(item.SubItems(9), c.grossAmount);
        EXPECT_EQ(item.SubItems(1), "Vino rosso");
        EXPECT_EQ(item.SubItems(17), "B1");
        // A frame without a serial gives the row the mark "S.M.", which the save of a delivery
        // note passes over without looking it up.
        EXPECT_EQ(rows[0].serial, "S.M.");
    }
    // Nothing listed, or nothing picked: no row.
    std::vector<DocumentRow> rows;
    RowFrame f = frame("1", "5", "6,1", "0");
    // The first call says that the list is empty although a barcode is given, the second that the
    // list is filled but nothing is picked. Either one is enough for a refusal, before the amounts
    // are looked at.
    EXPECT_EQ(confirmRow(f, "B1", false, rows), RowConfirm::NoProduct);
    EXPECT_EQ(confirmRow(f, "", true, rows), RowConfirm::NoProduct);
    EXPECT_TRUE(rows.empty());
}

TEST(CommercialRowEntry, ARewriteKeepsItsStoredIdsAndDropsItsOrder) {
    CommercialSite s;
    DocumentRow stored = stockRow("B1", 2);
    stored.storedId = 4;
    stored.stockExitId = 9;
    stored.origin = RowOrigin::customerOrder(3);
    std::vector<DocumentRow> rows{stored, stockRow("B2", 1)};
    RowFrame f = frame("2", "8,19", "10", "0");
    // Row numbers in the frame count from 1, as the list does, so "1" means rows[0]. A number here
    // turns the confirmation from adding into rewriting.
    f.rowNumber = "1";
    f.barcode = "B2";
    f.serial = "SN-7";
    // No article is picked in the stock list, and the confirmation still succeeds: a rewrite takes
    // its article from the barcode in the frame. Since that is B2, the row becomes "Acqua".
    ASSERT_EQ(confirmRow(f, "", true, rows), RowConfirm::Written);
    ASSERT_EQ(rows.size(), 2u);
    const ListItem item = documentRowItem(rows[0]);
    EXPECT_EQ(item.SubItems(1), "Acqua");
    // The keys 4 and 9 must stay. Without them the next save would take the row for a new one,
    // store it again and move its stock a second time.
    EXPECT_EQ(item.SubItems(13), "4");
    EXPECT_EQ(item.SubItems(14), "9");
    // Both origin cells are empty: the row no longer counts as the one ordered under number 3.
    EXPECT_EQ(item.SubItems(15), "");
    EXPECT_EQ(item.SubItems(16), "");
    EXPECT_EQ(rows[0].serial, "SN-7");
}

TEST(CommercialRowEntry, FieldsKeepThePricesInStep) {
    EXPECT_EQ(netFromGross("10", 22), "8,1967");  // at the unit's own precision
    // 8,19 x 1,22 is 9,9918, given to the cent as 9,99. The opposite way keeps four decimals,
    // because a net unit price cut to the cent would not lead back to the gross price typed.
    EXPECT_EQ(grossFromNet("8,19", 22), "9,99");
    // The comma is the decimal sign. A point is dropped and not converted, so "2.5" becomes 25,
    // and letters are dropped as well.
    EXPECT_EQ(quantityKeys("2.5"), "25");
    EXPECT_EQ(quantityKeys("1,5a"), "1,5");
    // A changed price is converted at the confirmation the way the option says.
    CommercialSite s;
    std::vector<DocumentRow> rows;
    RowFrame byGross = frame("1", "0", "10", "0");
    // The old gross differs from the current one, so the price counts as changed and the net is
    // worked out from it: 10 / 1,22 = 8,1967.
    byGross.grossOld = "12";
    ASSERT_EQ(confirmRow(byGross, "B1", true, rows), RowConfirm::Written);
    EXPECT_EQ(byGross.net, "8,1967");
    RowFrame byNet = frame("1", "8,19", "0", "0");
    byNet.netOld = "1";
    // This tells the confirmation which price was typed. With it set, the net of 8,19 is kept and
    // the gross follows as 9,99.
    byNet.netTyped = true;
    ASSERT_EQ(confirmRow(byNet, "B1", true, rows), RowConfirm::Written);
    EXPECT_EQ(byNet.gross, "9,99");
}

// The row frame while it is typed in: the option says which price is typed (pale yellow, enabled)
// and which is worked out (grey, disabled); a rate picked from the box converts again; a box
// without a rate converts at the table's highest; the row's total shows in the frame's total label.
TEST(CommercialRowEntry, PriceBoxesFollowTheOptionAndTheRate) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // The highest rate, 22, is what a box without a rate falls back on further down. The second
    // rate makes sure that this is a choice.
    AliquoteRam() = {RecordAliquotaRam{1, 22, "22", 0}, RecordAliquotaRam{2, 10, "10", 0}, RecordAliquotaRam{}};
    const auto back = [](QLineEdit* box) { return box->styleSheet(); };
    EXPECT_TRUE(w.OptNettoLordo.at(0)->isChecked());
    EXPECT_TRUE(back(w.TxtPrezzoVenditaNetto).contains("rgb(255, 255, 192)"));
    EXPECT_TRUE(back(w.TxtPrezzoVenditaLordo).contains("rgb(224, 224, 224)"));
    // The options carry no caption: each stands beside its price box.
    for (int i = 0; i < 2; ++i) {
        QWidget* option = w.OptNettoLordo.at(i);
        QWidget* box = i == 0 ? static_cast<QWidget*>(w.TxtPrezzoVenditaNetto) : w.TxtPrezzoVenditaLordo;
        // The options are without text, so their place is all that ties them to their box. The
        // next checks want each one to the right of its price box, less than 12 pixels away and
        // level with it to within 6.
        EXPECT_EQ(w.OptNettoLordo.at(i)->text(), "") << i;
        EXPECT_GE(option->geometry().left(), box->geometry().right()) << i;
        EXPECT_LT(option->geometry().left() - box->geometry().right(), 12) << i;
        EXPECT_LT(std::abs(option->geometry().center().y() - box->geometry().center().y()), 6) << i;
    }
    w.LstProdotti->model().select(1);
    // The prices do not follow each other before an article has been picked for the first time, so
    // the rest of the test needs this pick.
    w.LstProdotti_Click();
    QLabel* total = w.findChild<QLabel*>("LblTotale");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total, w.LblTotale);

    w.OptNettoLordo.at(1)->click();
    EXPECT_FALSE(w.TxtPrezzoVenditaNetto->isEnabled());
    EXPECT_TRUE(w.TxtPrezzoVenditaLordo->isEnabled());
    EXPECT_TRUE(back(w.TxtPrezzoVenditaLordo).contains("rgb(255, 255, 192)"));
    // The rate is set before the price, because it is the change of price that starts the
    // conversion: 11 / 1,10 = 10,00. Putting another text in the rate box does not convert; the
    // pick from the list does.
    w.TxtIva->setEditText("10");
    w.TxtPrezzoVenditaLordo->setText("11");
    EXPECT_EQ(w.TxtPrezzoVenditaNetto->text(), "10,00");
    w.TxtIva->setEditText("22");
    w.TxtIva_Click();  // the rate picked: the net is worked out again from the gross
    // Worked out again from the gross price, which stays at 11: 11 / 1,22 = 9,0164.
    EXPECT_EQ(w.TxtPrezzoVenditaNetto->text(), "9,0164");
    w.TxtIva->setEditText("");  // no rate: the highest of the table
    // With no rate in the box the highest of the table is used: 12,20 / 1,22 = 10,00.
    w.TxtPrezzoVenditaLordo->setText("12,20");
    EXPECT_EQ(w.TxtPrezzoVenditaNetto->text(), "10,00");
    w.txtQuantita->setText("");
    // An empty quantity counts as zero for the total shown, so the label does not keep the last
    // figure.
    EXPECT_EQ(total->text(), "Totale: 0");

    w.OptNettoLordo.at(0)->click();
    w.TxtIva->setEditText("22");
    w.TxtPrezzoVenditaNetto->setText("8,19");
    EXPECT_EQ(w.TxtPrezzoVenditaLordo->text(), "9,99");
    w.txtQuantita->setText("2");
    w.TxtSconto->setText("10");
    // With the net typed, the total starts from the net: 2 x 8,19 less 10 % is 14,74, and 22 % on
    // top makes 17,98.
    EXPECT_EQ(total->text(), "Totale: 17,98");
    w.cmdAnnulla_Click();
}

TEST(CommercialRowEntry, StockListOfOneWarehouse) {
    CommercialSite s;
    // Two articles that must not appear with the others: B3 has no department, and B4 lies in
    // warehouse 2. Both descriptions begin with "Vin", so the search would reach them if they were
    // listed.
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES ('B3', 'Vinello', 13, 0, 1, 1)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo) VALUES ('B3', 'Vinello', 0, 5, 1)");
    DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES ('B4', 'Vino bianco', 14, 3, 1, 1)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo) VALUES ('B4', 'Vino bianco', 2, 5, 1)");
    CaricaMagazzinoRAM();
    struct Case {
        qint32 warehouse;
        const char* search;
        QStringList barcodes;
        int match;
    };
    // The search does not shorten the list; it gives the position of the first description
    // beginning with the text, counted from 1, with 0 for none. "vino" gives 2 because "Acqua"
    // comes first. Warehouse -1 stands for no warehouse and lists nothing.
    const Case cases[] = {
        {0, "", {"B2", "B1"}, 0},          // department 0 never listed; table order (by description)
        {0, "vino", {"B2", "B1"}, 2},
        {0, "ACQ", {"B2", "B1"}, 1},
        {0, "zzz", {"B2", "B1"}, 0},
        {2, "VINO", {"B4"}, 1},
        {-1, "", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.warehouse).arg(c.search).toStdString());
        const StockList list = stockListItems(c.warehouse, false, c.search);
        QStringList barcodes;
        // The items of this result count from 0, unlike those of a list model, while its match
        // counts from 1.
        for (size_t i = 0; i < list.products.size(); ++i) barcodes << list.item(i).Text;
        EXPECT_EQ(barcodes, c.barcodes);
        EXPECT_EQ(list.match, c.match);
    }
}

// A row typed by its gross price keeps that price at the quantity, and its net is the gross
// without VAT to the cent; a row typed by its net keeps the net, its gross the net with VAT. Each
// rate's summary line is the rate applied to its rows' taxable, cut to the cent.
TEST(CommercialEditor, TypedRowsAndTheRateOfTheirTaxable) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    AliquoteRam() = {RecordAliquotaRam{1, 22, "22", 0}, RecordAliquotaRam{2, 10, "10", 0}, RecordAliquotaRam{}};
    ListModel& stock = w.LstProdotti->model();
    // Enters one row as a user does. The order matters: the pick fills the frame, then rate and
    // option are set, and the price comes last, because it is converted with the rate and in the
    // direction in force when it changes.
    const auto enter = [&](bool netTyped, const char* quantity, const char* price) {
        stock.select(2);
        w.LstProdotti_Click();
        w.TxtIva->setEditText("10");
        w.TxtSconto->setText("0");
        w.OptNettoLordo.at(netTyped ? 0 : 1)->click();
        w.txtQuantita->setText(quantity);
        (netTyped ? w.TxtPrezzoVenditaNetto : w.TxtPrezzoVenditaLordo)->setText(price);
        w.cmdConferma_Click();
    };
    // Looks the line up by its caption, because its position depends on which rates the table
    // holds. An empty text comes back when the rate has no line.
    const auto summary10 = [&] {
        const ListModel& lines = w.LstTabIva->model();
        for (int i = 1; i <= lines.count(); ++i)
            if (lines.item(i).Text == "10%") return lines.item(i).SubItems(1) + "/" + lines.item(i).SubItems(2);
        return QString();
    };
    // 24 x 2,50 is 60,00, and its net 60,00 / 1,10 is 54,55. The summary takes 10 % of 54,55,
    // which is 5,455, and cuts it to 5,45; the VAT total is 60,00 - 54,55, also 5,45.
    enter(false, "24", "2,50");
    ASSERT_EQ(w.LstProdBollaFat->model().count(), 1);
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(7), "54,55");
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(9), "60,00");
    EXPECT_EQ(summary10(), "5,45/54,55");
    EXPECT_EQ(w.LblTotaleIva->text(), "5,45");
    // Typed net: 100 x 0,99 is 99,00, and 10 % on top gives 108,90. The two rows together have
    // 153,55 taxable, whose 10 % is 15,355, cut to 15,35; the total of 168,90 less 153,55 gives
    // the same figure.
    enter(true, "100", "0,99");
    ASSERT_EQ(w.LstProdBollaFat->model().count(), 2);
    EXPECT_EQ(w.LstProdBollaFat->model().item(2).SubItems(7), "99,00");
    EXPECT_EQ(w.LstProdBollaFat->model().item(2).SubItems(9), "108,90");
    EXPECT_EQ(w.LblTotaleFattura->text(), "168,90");
    EXPECT_EQ(w.LblTotaleImponibile->text(), "153,55");
    EXPECT_EQ(w.LblTotaleIva->text(), "15,35");
    EXPECT_EQ(summary10(), "15,35/153,55");
}

// A rate typed with a half is taken as the whole rate the row list is read back by: halves go to
// the even number, in the row confirmed and in the row the list gives back.
TEST(CommercialEditor, ATypedHalfRateRoundsAsTheListReadsIt) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // 12,5 lies halfway between 12 and 14's neighbour 13 and goes to the even 12, while 13,5 goes
    // to 14. 10,4 is no half and simply goes to the nearest.
    const struct {
        const char* typed;
        int rate;
    } cases[] = {{"12,5", 12}, {"13,5", 14}, {"2,5", 2}, {"10,4", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.LstProdotti->model().select(2);
        w.LstProdotti_Click();
        w.TxtIva->setEditText(c.typed);
        w.TxtSconto->setText("0");
        w.txtQuantita->setText("1");
        w.TxtPrezzoVenditaLordo->setText("10");
        w.cmdConferma_Click();
        ASSERT_FALSE(w.document().rows.empty());
        // The rows of the earlier cases stay in the document, so the last one is the row just
        // confirmed. A row without a rate would read as -1 and fail the comparison.
        EXPECT_EQ(w.document().rows.back().vatRate.value_or(-1), c.rate);
        const ListModel& m = w.LstProdBollaFat->model();
        const ListItem& it = m.item(m.count());
        // Rebuilds the cells from the list as it is shown, the caption first and then the
        // sub-items, so that the reader gets what a window would hand it. Row and list must agree,
        // or a document read back would have another VAT.
        QStringList cells{it.Text};
        for (int k = 1; k < kDocumentRowColumns; ++k) cells << it.SubItems(k);
        EXPECT_EQ(documentRowFromCells(cells).vatRate.value_or(-1), c.rate);
    }
}

TEST(CommercialEditor, RowsEnteredChangedAndRemoved) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    ListModel& stock = w.LstProdotti->model();
    ASSERT_EQ(stock.count(), 2);
    // While this is set the two price boxes do not convert each other. The first pick from the
    // stock list releases it.
    EXPECT_TRUE(w.BloccoRicalcoloPrezzi);
    EXPECT_FALSE(w.fraProdotto->isVisibleTo(&w));

    // Picking an article fills the frame; the prices then follow each other.
    stock.select(2);
    w.LstProdotti_Click();
    EXPECT_TRUE(w.fraProdotto->isVisibleTo(&w));
    // Over the header and the side lists, on its background picture; the totals stay in view.
    EXPECT_EQ(twipsGeometry(w.fraProdotto), (TwipsRect{4200, 1920, 7335, 4215}));
    EXPECT_TRUE(w.PicFrame->isVisibleTo(&w));
    EXPECT_TRUE(w.PicFrame->hasPicture());
    EXPECT_TRUE(w.FrTotali.at(0)->isVisibleTo(&w));
    EXPECT_EQ(w.txtQuantita->text(), "1");
    EXPECT_EQ(w.TxtCB->text(), "B1");
    EXPECT_FALSE(w.BloccoRicalcoloPrezzi);
    w.TxtIva->setEditText("22");
    w.OptNettoLordo.at(1)->click();
    w.TxtPrezzoVenditaLordo->setText("10");
    // 10 / 1,22 with four decimals. The row still gets its amount from the gross of 10 and not
    // from this rounded net.
    EXPECT_EQ(w.TxtPrezzoVenditaNetto->text(), "8,1967");
    w.TxtSconto->setText("10");
    // The frame's total is the amount the row will have (not the net price grossed up again).
    EXPECT_EQ(w.LblTotale->text(), "Totale: 9,00");
    w.cmdConferma_Click();
    EXPECT_FALSE(w.fraProdotto->isVisibleTo(&w));
    ASSERT_EQ(w.LstProdBollaFat->model().count(), 1);
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(9), "9,00");
    EXPECT_EQ(w.LblTotaleFattura->text(), "9,00");

    // A typing error keeps the frame and the list.
    stock.select(1);
    w.LstProdotti_Click();
    w.TxtSconto->setText("101");
    {
        ModalScript script;
        // The error is told in a notice, and the frame stays open with what was typed so that it
        // can be put right.
        script.expect("frmInfo");
        w.cmdConferma_Click();
    }
    EXPECT_TRUE(w.fraProdotto->isVisibleTo(&w));
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 1);
    w.cmdAnnulla_Click();
    EXPECT_FALSE(w.fraProdotto->isVisibleTo(&w));

    // The row changed from the list is rewritten in place.
    w.LstProdBollaFat->model().select(1);
    w.LstProdBollaFat_Click();
    EXPECT_EQ(w.TxtNumRecLista->text(), "1");
    // On a row taken back from the document the quantity is locked. Price, rate and discount can
    // still be changed.
    EXPECT_FALSE(w.txtQuantita->isEnabled());
    w.TxtSconto->setText("0");
    w.cmdConferma_Click();
    ASSERT_EQ(w.LstProdBollaFat->model().count(), 1);
    // The frame had taken the row's prices again, so without the 10 % discount the gross amount is
    // back at 10,00. The count of one shows that the row was replaced and not added.
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(9), "10,00");

    // Removing asks first; "No" keeps the row.
    w.LstProdBollaFat->model().select(1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no
        w.CmdRimuovi_Click();
    }
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdRimuovi_Click();
    }
    // With the last row gone the totals are worked out again and show "0", not the figure of the
    // removed row.
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 0);
    EXPECT_EQ(w.LblTotaleFattura->text(), "0");
}

TEST(CommercialEditor, LookUpPanelOpensAndClosesInTurn) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // Two rounds, because the same key opens and closes the panel: the second round shows that
    // closing puts things back so that it can be opened again.
    for (int round = 0; round < 2; ++round) {
        w.CmdTabelle_Click();
        ASSERT_TRUE(w.FrTabelle->isVisibleTo(&w));
        EXPECT_FALSE(w.SSTab2->isVisibleTo(&w));
        const ListModel& m = w.ListaTabelle->model();
        // The position of the entries matters beyond their text: other code and the tests below
        // choose an editor by its number in this list.
        ASSERT_EQ(m.count(), 7);
        EXPECT_EQ(m.item(1).Text, "Tabella Modalità di Pagamento");
        EXPECT_EQ(m.item(4).SubItems(1), "ListaClienti");
        EXPECT_EQ(m.item(7).Text, "Lista Matricole");
        w.CmdTabelle_Click();
        EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
        EXPECT_TRUE(w.SSTab2->isVisibleTo(&w));
    }
    w.CmdTabelle_Click();
    w.CmdChiudiTabelle_Click();
    EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
}

// The panel's rows read as they stand on an English station too; the key beside each names the table.
TEST(CommercialEditor, LookUpPanelRowsStayInItalian) {
    // The language has to be set before the window loads, so this test starts from the plain site
    // and loads the editor afterwards.
    CommercialSite site;
    // Three of the seven texts are given a translation, so a panel that translated its rows would
    // show it here.
    site.useEnglish({{"Lista dei Clienti", "Customers list"}, {"Nuovo Prodotto", "New product"}, {"Tabella Causali DDT", "Delivery note causals"}});
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    w.CmdTabelle_Click();
    const ListModel& m = w.ListaTabelle->model();
    QStringList rows;
    for (int i = 1; i <= m.count(); ++i) rows << m.item(i).Text + "=" + m.item(i).SubItems(1);
    EXPECT_EQ(rows.join('|').toStdString(),
              "Tabella Modalità di Pagamento=Modi_Pagamento|Tabella Causali DDT=TabCausaliBolle|Tabella Modalità di Trasporto=TabModi_Trasporto|"
              "Lista dei Clienti=ListaClienti|Lista dei Fornitori=ListaFornitori|Nuovo Prodotto=ListaProdotti|Lista Matricole=ListaMatricole");
    w.Unload();
}

// ---- Special rows, party, payment, causals, look-ups ----

namespace {

// The special products at 22 %: the discount one (its description in capitals) and the charges one.
void specialProducts() {
    // The department carries the rate, and the special rows below take their 22 % from it. The
    // products hold no stock and no cost, as they stand for amounts and not for goods.
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (5, 'Varie', 22)");
    CommercialSite::item("S1", "SCONTO", 0, 0, 21, 5);
    CommercialSite::item("S2", "Spese", 0, 0, 22, 5);
    // Departments and articles are both read again, since the new ones are so far in the database
    // alone.
    CaricaRepartRAM();
    CaricaMagazzinoRAM();
}

// Takes the description, the two unit prices, the net amount, the rate and the gross amount of the
// row as the list would show them, so one text checks them all.
QString cellsOf(const DocumentRow& r) {
    const ListItem i = documentRowItem(r);
    return QStringList{i.SubItems(1), i.SubItems(4), i.SubItems(5), i.SubItems(7), i.SubItems(8), i.SubItems(9)}.join('|');
}

}  // namespace

TEST(CommercialSpecialRows, MadeFromTheirProductsAndRewrittenInPlace) {
    CommercialSite s;
    std::vector<DocumentRow> rows{stockRow("B1", 1)};
    // Without the matching product the result is empty and the rows are left as they were. The
    // caller has to tell this apart from 0, which means a row was added.
    EXPECT_FALSE(writeSpecialRow(rows, discountWord(), money("-12,20"), "", "")) << "no special product yet";
    ASSERT_EQ(rows.size(), 1u);
    specialProducts();
    struct Case {
        QString word;
        const char* gross;
        int rewritten;
        const char* cells;
    };
    // The number after the amount is the result: 0 for a row added, otherwise the position,
    // counted from 1, of the row rewritten. -12,20 / 1,22 gives -10,00, and 0,50 / 1,22 = 0,4098
    // is cut to 0,40 where rounding would give 0,41.
    const Case cases[] = {
        {discountWord(), "-12,20", 0, "SCONTO|-10,00|-12,20|-10,00|22|-12,20"},
        {chargesWord(), "12,20", 0, "Spese|10,00|12,20|10,00|22|12,20"},
        {discountWord(), "-6,10", 2, "SCONTO|-5,00|-6,10|-5,00|22|-6,10"},  // the capitalised row found again
        {chargesWord(), "0,50", 3, "Spese|0,40|0,50|0,40|22|0,50"},           // cut to the cent, as every net price of a row
    };
    // A key on the goods row, so that the check at the end can show that writing the special rows
    // never touched it.
    rows[0].storedId = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        const std::optional<int> written = writeSpecialRow(rows, c.word, money(c.gross), "Rossi Srl", "nota");
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, c.rewritten);
        // The list starts with one row. It has two after the first discount and three after the
        // charges, and the rewrites keep it at three.
        ASSERT_EQ(rows.size(), 3u - (c.rewritten == 0 && c.word == discountWord() ? 1u : 0u));
        // A rewritten row is found at the position returned, an added one at the end of the list.
        const DocumentRow& r = rows[size_t((c.rewritten ? c.rewritten : int(rows.size())) - 1)];
        EXPECT_EQ(cellsOf(r), c.cells);
        EXPECT_EQ(r.customer, "Rossi Srl");
    }
    EXPECT_EQ(rows[0].storedId, 8);
}

TEST(CommercialEditor, AdditionalDataMakesTheSpecialRowsAndKeepsTheFooter) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // The products are added once the window is open; they are looked up when the additional data
    // are closed, not when the editor loads.
    specialProducts();
    AliquoteRam() = {RecordAliquotaRam{1, 22, "22", 0}, RecordAliquotaRam{}};
    w.CmdMoreInfo_Click();
    EXPECT_TRUE(w.FrDatiAggiuntivi->isVisibleTo(&w));
    EXPECT_EQ(w.FrDatiAggiuntivi->geometry(), QRect(twipsToPixels(1320), twipsToPixels(3120), twipsToPixels(12495), twipsToPixels(5055)));
    for (const QWidget* c : w.FrDatiAggiuntivi->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(w.FrDatiAggiuntivi->rect().contains(c->geometry())) << c->objectName().toStdString();
    // The frame takes the place of the rows' list, which is hidden for as long as it is open.
    EXPECT_FALSE(w.LstProdBollaFat->isVisibleTo(&w));
    EXPECT_TRUE(w.TxtFrase1->text().startsWith("Pregasi controllare"));
    EXPECT_EQ(w.TxtFrase2->text(), "previsto dall'Art. 41 - D.P.R. del 26/10/72 n.633 e successive modifiche.");
    w.TxtScontoSulTotale->setText("12,20");
    // The charges row sums the two boxes: 10 + 2,20 = 12,20 gross, and 12,20 / 1,22 = 10,00 net.
    w.TxtSpeseTrasporto->setText("10");
    w.TxtSpeseIncasso->setText("2,20");
    w.TxtFrase1->setText("Grazie");
    w.CmdCloseInfo_Click();
    EXPECT_FALSE(w.FrDatiAggiuntivi->isVisibleTo(&w));
    // One row for the discount and one for the charges. They cancel out, -12,20 + 12,20, which is
    // why the total below is 0, while the charges are still shown apart.
    ASSERT_EQ(w.LstProdBollaFat->model().count(), 2);
    EXPECT_EQ(w.LstProdBollaFat->model().item(1).SubItems(9), "-12,20");
    EXPECT_EQ(w.LstProdBollaFat->model().item(2).SubItems(7), "10,00");
    EXPECT_EQ(w.LblTotaleFattura->text(), "0");
    EXPECT_TRUE(w.LblTotVarie->isVisibleTo(&w));
    EXPECT_EQ(w.LblTotVarie->text(), "12,20");
    EXPECT_EQ(w.TxtNumRecLista->text(), "0");
    EXPECT_EQ(w.TxtCB->text(), "S2") << "the frame holds the last special product";
    // A second close rewrites in place; letters become "0" and make no row.
    w.CmdMoreInfo_Click();
    EXPECT_EQ(w.TxtFrase1->text(), "Grazie");
    w.TxtSpeseIncasso->setText("abc");
    w.CmdCloseInfo_Click();
    // The box itself is corrected to "0", so the user sees what was counted. The charges row is
    // then left with the 10 for transport.
    EXPECT_EQ(w.TxtSpeseIncasso->text(), "0");
    ASSERT_EQ(w.LstProdBollaFat->model().count(), 2);
    EXPECT_EQ(w.LstProdBollaFat->model().item(2).SubItems(9), "10,00");
    // The frame now names the row last rewritten, the second. After the first close it was 0,
    // because the rows were new.
    EXPECT_EQ(w.TxtNumRecLista->text(), "2");
    // Clearing the invoice resets the charges and transport, not the discount on the total.
    w.puliscicampifatt();
    EXPECT_EQ(w.TxtSpeseTrasporto->text(), "");
    EXPECT_EQ(w.TxtNumColli->text(), "1");
    EXPECT_EQ(w.TxtCausaleVendita->text(), "Vendita");
    EXPECT_EQ(w.TxtScontoSulTotale->text(), "12,20");
}

TEST(CommercialEditor, AMissingSpecialProductRefusesItsRow) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // The special products are not set up here, so the discount of 5 has no product to make its
    // row from. The user gets one message, and the list stays empty.
    w.CmdMoreInfo_Click();
    w.TxtScontoSulTotale->setText("5");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdCloseInfo_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 0);
}

TEST(CommercialEditor, DueDatesUpToFive) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // The date is not typed: the due dates below all bear the day of the clock.
    w.TxtImportoScadenze->setText("100,50");
    for (int i = 0; i < 5; ++i) w.CmdAggiungiData_Click();
    {
        // The script starts with the sixth press, so the first five are taken without a message
        // and the limit itself brings one.
        ModalScript script;
        script.expectPlain(vb::OK);
        w.CmdAggiungiData_Click();
        EXPECT_EQ(script.shown().at(0).texts.value("text"), "Massimo 5 scadenze");
    }
    EXPECT_EQ(w.LstScadenze->model().count(), 5);
    // The due dates are in the document as well as in the list on screen. The save works on the
    // document, so the two must agree in count, date and amount.
    const auto& due = w.document().invoice.dueDates;
    ASSERT_EQ(due.size(), 5u);
    EXPECT_EQ(due[0].date, "10/05/2024");
    EXPECT_EQ(due[0].amount, money("100,50"));
    EXPECT_EQ(w.TxtImportoScadenze->text(), "100,50") << "the boxes keep their values";
    w.puliscicampifatt();
    // Clearing has to empty both places; due dates left in the document would go to the next
    // invoice without being seen.
    EXPECT_EQ(w.LstScadenze->model().count(), 0);
    EXPECT_TRUE(w.document().invoice.dueDates.empty());
}

namespace {

// A customer with the fields the party boxes show. Post code, town, discount and notes are the
// same for all, so the tests tell customers apart by code, name and address.
RecordClienteRam customer(qint32 code, const char* name, const char* address) {
    RecordClienteRam c;
    c.Codice = c.CodiceCliente = code;
    c.Ragione_Sociale = name;
    c.Indirizzo = address;
    c.Cap = "40100";
    c.Città2 = "Imola";
    c.ScontoPercentuale = 5;
    c.TipoConsegna = "Mittente";
    c.NoteCliente = "cliente storico";
    return c;
}

// The generic table editor opened on table: a new row with the given description confirmed, then
// the editor's notice and message.
void expectNewTableRow(ModalScript& script, const char* table, const char* description,
                       std::function<void(FrmInsModTabelle&)> check = {}) {
    // The step is played later, when the editor opens, so table and description are captured by
    // value. The strings themselves are only pointed to, which is why the callers pass literals.
    script.expect("InsModTabelle").then([table, description, check](Form& f) {
        auto& editor = static_cast<FrmInsModTabelle&>(f);
        EXPECT_EQ(editor.TxtNomeTabella, table);
        // The caller's checks come before the new row is started, while the editor is still as it
        // was opened.
        if (check) check(editor);
        editor.cmdNuovo_Click();
        // Box 1 is the description; box 0 belongs to the code.
        editor.TxtCampo1[1]->setText(description);
        editor.cmdConferma_Click();
        // The editor runs modal, so the caller goes on, and refills its combos, after this.
        editor.Unload();
    });
    script.expect("frmInfo");
    script.expect("FrmNewMsgBox").click("CmdOk");
}

// Causals, transport modes, payment forms and suppliers of the party tests.
void documentTables() {
    // The two flags of each causal say whether goods leave the stock and whether an invoice
    // follows. "Omaggio" has neither, the others both, so a pick can be seen in the two boxes of
    // the delivery note.
    DbStoricoCassa.exec("INSERT INTO TabCausaliBolle (IdCausaliBolla, Descrizione, DetraiMagazzino, RichiestaFattura) VALUES "
                        "(1, 'Conto Visione', 1, 1), (2, 'RESO-RIPARAZIONE', 1, 1), (3, 'Omaggio', 0, 0)");
    DbStoricoCassa.exec("INSERT INTO TabModi_Trasporto (IdTrasporto, TipoTrasporto) VALUES (1, 'Vettore'), (2, 'Mittente')");
    DbPuntoCassa.exec("INSERT INTO Modi_Pagamento (Codice, Descrizione) VALUES (1, 'Contanti'), (2, 'Bonifico')");
    // The same shape as the customers in memory: a slot at index 0, the supplier, and a blank
    // record at the end.
    VettoreFornitori().clear();
    VettoreFornitori().resize(1);
    RecordFornitoreRam f;
    f.Codice = 3;
    f.Descrizione = "Cantina Sociale";
    f.Indirizzo = "Via Emilia 1";
    VettoreFornitori().push_back(f);
    VettoreFornitori().emplace_back();
}

}  // namespace

TEST(CommercialEditor, PartyShownOnEachTab) {
    CommercialSite site;
    documentTables();
    auto& t = ClientiRam();
    // Drops the fixture's customer and keeps the slot at index 0. The three spellings of Bianchi
    // follow in an order that separates first match from last match and exact from loose
    // comparison.
    t.resize(1);
    for (const RecordClienteRam& c : {customer(5, "Rossi Srl", "Via Roma 1"), customer(6, "BIANCHI", "Via Po 2"), customer(7, "Bianchi", "Via Po 3"),
                                      customer(8, "Bianchi", "Via Po 4")})
        t.push_back(c);
    t.emplace_back();
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    EXPECT_EQ(w.CmbClientiFattura->count(), 5) << "four customers and the blank entry";
    EXPECT_EQ(w.CmbClientiRicevuta->count(), 4) << "no blank entry on the receipt";
    EXPECT_EQ(w.CmbFornitoriBolla->itemText(0), "Cantina Sociale");
    EXPECT_EQ(w.cmbModPag->itemText(0), "Bonifico") << "by description";
    EXPECT_EQ(w.cmbModPagRicevuta->count(), 3);

    struct Case {
        int tab;
        const char* typed;
        const char* address;  // "" : the boxes keep what they held
    };
    // The same name finds a different customer on each tab. On the invoice "bianchi" meets BIANCHI
    // first, whatever the case. The receipt wants the exact spelling and takes the first, Via Po
    // 3, while the delivery note also wants it exact but ends on the last, Via Po 4.
    const Case cases[] = {
        {0, "bianchi", "Via Po 2"},  // the first match, any case
        {2, "bianchi", ""},          // exact only
        {2, "Bianchi", "Via Po 3"},
        {1, "Bianchi", "Via Po 4"},  // exact, the last match kept
        {1, "bianchi", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.tab).arg(c.typed).toStdString());
        QLineEdit* address = c.tab == 0 ? w.txtIndirizzoFattura : c.tab == 1 ? w.txtIndirizzoBolla : w.txtIndirizzoRicevuta;
        // A marker in the address box: if it is still there afterwards, the search found nobody
        // and left the boxes alone.
        address->setText("prima");
        if (c.tab == 0) {
            w.CmbClientiFattura->setEditText(c.typed);
            w.VisualizzaDatiClienteFattura();
        } else if (c.tab == 1) {
            w.CmbClientiBolla->setEditText(c.typed);
            w.VisualizzaDatiClienteBolla();
        } else {
            w.CmbClientiRicevuta->setEditText(c.typed);
            w.VisualizzaDatiClienteRicevuta();
        }
        EXPECT_EQ(address->text(), *c.address ? QString(c.address) : QString("prima"));
    }
    // The codes confirm which customer was taken, 6 on the invoice and 7 on the receipt, since the
    // three share a name but for its case.
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "6");
    EXPECT_EQ(w.txtCittaFatt->text(), "Imola");
    EXPECT_EQ(w.TxtScontoFattura->text(), "5");
    EXPECT_EQ(w.TxtCodClienteRicevuta->text(), "7");
    EXPECT_EQ(w.txtNoteRicevuta->text(), "cliente storico");
    // The delivery note to a customer: its causal, boxes and transport put back.
    EXPECT_EQ(w.CmbCausale->currentText(), "Conto Visione");
    // Both boxes are ticked because the causal "Conto Visione" has both flags set in its table.
    EXPECT_TRUE(w.CkFatturaBolla->isChecked() && w.CkDecurtaBolla->isChecked());
    EXPECT_TRUE(w.CmbClientiBolla->isVisibleTo(w.FraBolla));

    // A supplier: "Vettore", "RESO-RIPARAZIONE", the supplier's data, its combo shown.
    w.OptCliFor.at(0)->click();
    // Suppliers are compared loosely: blanks around the name and the case do not matter, and the
    // name is shown as it is in the register.
    w.CmbFornitoriBolla->setEditText("  cantina sociale ");
    w.VisualizzaDatiFornitoreBolla();
    EXPECT_EQ(w.cmbTrasporto->currentText(), "Vettore");
    EXPECT_EQ(w.CmbCausale->currentText(), "RESO-RIPARAZIONE");
    EXPECT_EQ(w.TxtRagioneSocialeBolla->text(), "Cantina Sociale");
    EXPECT_EQ(w.txtIndirizzoBolla->text(), "Via Emilia 1");
    EXPECT_TRUE(w.CmbFornitoriBolla->isVisibleTo(w.FraBolla));
    EXPECT_FALSE(w.CmbClientiBolla->isVisibleTo(w.FraBolla));
    w.Unload();
}

// Choosing customers or suppliers for the delivery note shows that combo and puts the typing in
// it, though not while the window is still opening.
TEST(CommercialEditor, DeliveryNotePartyKindTakesTheFocus) {
    CommercialSite site;
    documentTables();
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    w.show();
    w.PrimoCambioScheda = true;  // the window's first change of tab asks nothing
    w.SSTab1->setCurrentIndex(1);  // the delivery note
    // Set again after the change of tab, so that the option's handler below runs as it does while
    // the window is opening.
    w.PrimoCambioScheda = true;
    // A known place for the focus, so that it can be seen to stay there in the first case and to
    // move in the next two.
    w.txtNoteBolla->setFocus();
    w.OptCliFor_Click(0);
    EXPECT_EQ(w.focusWidget(), w.txtNoteBolla) << "still opening: the focus stays";
    w.PrimoCambioScheda = false;
    w.OptCliFor.at(0)->click();
    EXPECT_TRUE(w.CmbFornitoriBolla->isVisible());
    // The window's own focus widget is asked, which does not need the window to be the active one
    // on the desktop.
    EXPECT_EQ(w.focusWidget(), w.CmbFornitoriBolla);
    w.OptCliFor.at(1)->click();
    EXPECT_TRUE(w.CmbClientiBolla->isVisible());
    EXPECT_EQ(w.focusWidget(), w.CmbClientiBolla);
    w.Unload();
}

TEST(CommercialEditor, CausalsTransportModesAndOffers) {
    CommercialSite site;
    documentTables();
    // Each offer has an empty field, the note of the first and the customer of the second. Both
    // have to show as an empty text in the list.
    DbStoricoCassa.exec("INSERT INTO ListaOfferte (IdOfferta, DataOfferta, NomeCliente, CodCliente, TotaleImponibile, TotaleIva, TotaleOfferta, Note) "
                        "VALUES (1, '2024-01-05 00:00:00', 'Rossi Srl', 5, 100, 22, 122, NULL), (2, '2024-03-01 00:00:00', NULL, 0, 10, 1, 11, 'x')");
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    // Three causals and the blank entry, which stands last.
    EXPECT_EQ(w.CmbCausale->count(), 4);
    EXPECT_EQ(w.CmbCausale->itemText(3), " ");
    EXPECT_EQ(w.cmbTrasporto->currentText(), " ");
    struct Case {
        const char* causal;
        bool takeFromStock, invoiceFollows;
    };
    // Stock ticked and invoice not: the opposite mix to any causal, so the first pick already has
    // to write the stock box.
    w.CkDecurtaBolla->setChecked(true);
    w.CkFatturaBolla->setChecked(false);
    // The blank causal clears both boxes like "Omaggio". "Conto Visione" comes last to show that
    // they are also ticked again.
    const Case cases[] = {{"Omaggio", false, false}, {" ", false, false}, {"Conto Visione", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.causal);
        w.CmbCausale->setCurrentText(c.causal);
        w.CmbCausale_Click();
        EXPECT_EQ(w.CkDecurtaBolla->isChecked(), c.takeFromStock);
        EXPECT_EQ(w.CkFatturaBolla->isChecked(), c.invoiceFollows);
    }
    const ListModel& offers = w.ListOfferteSalvate->model();
    ASSERT_EQ(offers.count(), 2);
    EXPECT_EQ(offers.item(1).Text, "2") << "newest first";
    EXPECT_EQ(offers.item(1).SubItems(2), "");
    EXPECT_EQ(offers.item(2).SubItems(7), "");

    // The transport modes edited: the combo refilled and blanked.
    w.cmbTrasporto->setCurrentText("Mittente");
    ModalScript script;
    expectNewTableRow(script, "TabModi_Trasporto", "Corriere");
    w.CmdTrasporto_Click();
    EXPECT_EQ(script.pending(), 0);
    // Three modes and the blank: the new one is in the combo without the window being loaded
    // again. The mode chosen before the edit is dropped.
    EXPECT_EQ(w.cmbTrasporto->count(), 4);
    EXPECT_EQ(w.cmbTrasporto->currentText(), " ");
    w.Unload();
}

// The payment-form button of the invoice tab: the editor on Modi_Pagamento by description with
// the code hidden; after it both combos are refilled by description and the choice is not kept.
TEST(CommercialEditor, PaymentFormsEditedFromTheInvoiceTab) {
    CommercialSite site;
    documentTables();
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    ASSERT_EQ(w.cmbModPag->count(), 3);
    EXPECT_EQ(w.cmbModPag->itemText(0), "Bonifico");
    EXPECT_EQ(w.cmbModPag->itemText(2), " ");
    // A form is chosen first, so that the blank expected after the edit is seen to be a reset.
    w.cmbModPag->setCurrentIndex(1);
    ModalScript script;
    expectNewTableRow(script, "Modi_Pagamento", "Assegno", [](FrmInsModTabelle& editor) {
        EXPECT_EQ(editor.TxtTitolo, QString::fromUtf8("Tabella Modalità Pagamento"));
        EXPECT_EQ(editor.TxtNomeDB, "DbPuntoCassa");
        EXPECT_EQ(editor.TxtOrdLista, "Descrizione");
    });
    // The button is really clicked, which checks its connection as well as the handler. The queued
    // steps must all be used up when the click returns.
    w.CmdModPagF->click();
    EXPECT_EQ(script.pending(), 0);
    for (QComboBox* c : {w.cmbModPag, w.cmbModPagRicevuta}) {
        ASSERT_EQ(c->count(), 4);
        EXPECT_EQ(c->itemText(0), "Assegno");
        EXPECT_EQ(c->currentText(), " ") << "the form chosen before is not put back";
    }
    w.Unload();
}

TEST(CommercialEditor, LookUpEntriesOpenTheirEditorsAndReload) {
    CommercialSite site;
    documentTables();
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    // Chooses an entry as a user does: open the panel, select the row, click it. The panel has to
    // close by itself each time, or the next press of the key would close it and not open it.
    const auto choose = [&](int entry) {
        w.CmdTabelle_Click();
        w.ListaTabelle->model().select(entry);
        w.ListaTabelle_Click();
        EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    };
    {
        ModalScript script;
        expectNewTableRow(script, "Modi_Pagamento", "Assegno");
        choose(1);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.cmbModPag->itemText(0), "Assegno");
    EXPECT_EQ(w.cmbModPagRicevuta->count(), 4);
    // Customers closed without a change still reload the combos.
    appendCustomer(customer(9, "Verdi", "Via Po 9"));
    {
        ModalScript script;
        // Hiding the modal window is enough to end it. Nothing was changed in it, so the new name
        // in the combo comes from the reload alone.
        script.expect("frmClienti").then([](Form& f) { f.Hide(); });
        choose(4);
    }
    EXPECT_GE(w.CmbClientiFattura->findText("Verdi"), 0);
    // Suppliers: their register, modal; closed as it was, the delivery note's list is read again.
    {
        auto& suppliers = VettoreFornitori();
        // The table needs its slot at index 0 and its blank last record before a supplier can be
        // put in between.
        if (suppliers.size() < 2) suppliers.resize(2);
        RecordFornitoreRam f;
        f.Codice = 8;
        f.Descrizione = "Cantina Nuova";
        // Inserted in front of the last record, so that the blank one stays at the end.
        suppliers.insert(suppliers.end() - 1, f);
        ModalScript script;
        script.expect("frmFornitori").then([](Form& f) { f.Hide(); });
        choose(5);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_GE(w.CmbFornitoriBolla->findText("Cantina Nuova"), 0);
    {
        ModalScript script;
        script.expect("FrmMatricole").then([](Form& f) { f.Hide(); });
        choose(7);
        EXPECT_EQ(script.pending(), 0);
    }
    // A new product: the stock list rebuilt without its filter.
    w.TxtRicerca->setText("vino");
    {
        ModalScript script;
        script.expect("AggiungiMateriale").then([](Form& f) { f.Hide(); });
        choose(6);
    }
    // No row is selected although "vino" is still a search that would find one: the rebuilt list
    // ignores the text in the search box.
    EXPECT_EQ(w.LstProdotti->model().selectedIndex(), 0);
    // The causals and the transport modes opened from the list: its own captions for their fields
    // (the tab's buttons give the switches and the mode captions of their own).
    struct Editor {
        int entry;
        const char* table;
        QStringList captions;
    };
    // These two tables have fields for which the panel gives no caption, so empty texts are
    // expected. The same tables opened by the buttons below name them.
    for (const Editor& e : {Editor{2, "TabCausaliBolle", {"Id Causale Bolla", "Descrizione", "", ""}},
                            Editor{3, "TabModi_Trasporto", {"Id Trasporto", "Descrizione", "", ""}}}) {
        QStringList shown;
        QString table, title, sort;
        ModalScript script;
        // The values are copied out while the editor is open, because it is closed at the end of
        // this step. Capturing by reference works as the step runs inside choose.
        script.expect("InsModTabelle").then([&](Form& f) {
            auto& editor = static_cast<FrmInsModTabelle&>(f);
            table = editor.TxtNomeTabella;
            title = editor.TxtTitolo;
            sort = editor.TxtOrdLista;
            for (QLabel* l : editor.LblCampo1) shown << l->text();
            editor.Unload();
        });
        choose(e.entry);
        EXPECT_EQ(table, e.table);
        EXPECT_EQ(title, w.ListaTabelle->model().item(e.entry).Text) << "the row's text as the editor's title";
        EXPECT_EQ(sort, e.entry == 2 ? "Descrizione" : "TipoTrasporto");
        EXPECT_EQ(shown.join('|').toStdString(), e.captions.join('|').toStdString());
    }
    for (auto [button, table, captions] :
         {std::tuple{w.CmdCausale, "TabCausaliBolle", QStringList{"Id Causale Bolla", "Descrizione", "Detrai Magazzino", "Richiesta Fattura"}},
          std::tuple{w.CmdTrasporto, "TabModi_Trasporto", QStringList{"Id Trasporto", "Tipo Trasporto", "", ""}}}) {
        QStringList shown;
        ModalScript script;
        script.expect("InsModTabelle").then([&](Form& f) {
            for (QLabel* l : static_cast<FrmInsModTabelle&>(f).LblCampo1) shown << l->text();
            f.Unload();
        });
        button->click();
        EXPECT_EQ(shown.join('|').toStdString(), captions.join('|').toStdString()) << table;
    }
    w.Unload();
}

TEST(CommercialEditor, StockPickFillsTheFrame) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    ListModel& stock = w.LstProdotti->model();
    // The prices and the rate do not match on purpose: 8,19 with 10 % is not 10,00. Any conversion
    // would change one of the two boxes and be noticed.
    commercial::DocumentRow stored = stockRow("B1", 3);
    stored.netUnit = money("8,19");
    stored.grossUnit = money("10");
    stored.vatRate = 10;
    w.loadRows({stored});
    // Before the first pick the price boxes take the row's own prices, untouched.
    w.LstProdBollaFat->model().select(1);
    w.LstProdBollaFat_Click();
    EXPECT_EQ(w.TxtPrezzoVenditaNetto->text(), "8,19");
    EXPECT_EQ(w.TxtPrezzoVenditaLordo->text(), "10,00");
    EXPECT_FALSE(w.txtQuantita->isEnabled());
    EXPECT_TRUE(w.CmdRimuovi->isVisibleTo(&w));
    EXPECT_EQ(w.TxtNumRecLista->text(), "1");
    EXPECT_EQ(w.cmbClienteProdotto->currentText(), " ");
    w.OptNettoLordo.at(1)->click();
    w.TxtPrezzoVenditaLordo->setText("20");
    // The net stays although the gross was changed to 20: no article has been picked yet, so
    // conversion is still blocked.
    EXPECT_EQ(w.TxtPrezzoVenditaNetto->text(), "8,19") << "no conversion before the first pick";
    w.cmdAnnulla_Click();

    struct Case {
        int option;  // OptCliFor chosen
        bool customerEnabled;
    };
    // The customer box of the row is open for a note to a supplier, option 0, and closed for one
    // to a customer, option 1.
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        w.OptCliFor.at(c.option)->setChecked(true);
        stock.select(2);
        w.LstProdotti_Click();
        EXPECT_EQ(w.cmbClienteProdotto->isEnabled(), c.customerEnabled);
    }
    EXPECT_EQ(w.lblUnita->text(), "in Pz");
    // The old quantity starts equal to the proposed one, and the stock shown is that of the
    // article picked, 10 for B1.
    EXPECT_EQ(w.TxtQtaOld->text(), "1");
    EXPECT_EQ(w.TxtGiacenzaMag->text(), "10");
    EXPECT_EQ(w.TxtCB->text(), "B1");
    EXPECT_FALSE(w.CmdRimuovi->isVisibleTo(&w));
    EXPECT_EQ(w.fraProdotto->title(), "Prodotto: Vino rosso");
    // Neither the pick nor a row click writes the discount or the note of the frame.
    w.TxtSconto->setText("7");
    // Marked by hand to see that they last: a user who types them before clicking another line
    // finds them still in the frame.
    w.TxtNoteMovimento->setText("a mano");
    stock.select(2);
    w.LstProdotti_Click();
    w.LstProdBollaFat->model().select(1);
    w.LstProdBollaFat_Click();
    EXPECT_EQ(w.TxtSconto->text() + "|" + w.TxtNoteMovimento->text(), "7|a mano");
    stock.select(2);
    w.LstProdotti_Click();
    // After the pick the prices follow each other as the option says.
    w.OptNettoLordo.at(0)->click();
    EXPECT_FALSE(w.TxtPrezzoVenditaLordo->isEnabled());
    w.TxtIva->setEditText("22");
    w.TxtPrezzoVenditaNetto->setText("8,19");
    EXPECT_EQ(w.TxtPrezzoVenditaLordo->text(), "9,99");
    w.TxtIva->setEditText("10");
    w.TxtIva_Click();
    // 8,19 x 1,10 is 9,009, cut to the cent.
    EXPECT_EQ(w.TxtPrezzoVenditaLordo->text(), "9,00");
    // A row clicked after a pick, prices typed gross, still shows its own two prices: they are
    // not worked out again with the rate the frame held (the row would be confirmed at another price).
    w.OptNettoLordo.at(1)->click();
    w.TxtIva->setEditText("22");
    w.LstProdBollaFat->model().select(1);
    w.LstProdBollaFat_Click();
    // The three boxes are compared as one text because they belong together: the row's own 8,19
    // and 10,00 with its own rate of 10, not the 22 left in the frame.
    EXPECT_EQ(w.TxtPrezzoVenditaNetto->text() + " / " + w.TxtPrezzoVenditaLordo->text() + " at " + w.TxtIva->currentText(), "8,19 / 10,00 at 10");
}

// Two articles of one description (but for case and blanks): the pick fills the frame with the
// rate and stock of the one clicked, found by its barcode, not with the first one's.
TEST(CommercialEditor, APickFillsTheFrameWithTheArticleClicked) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // The same description as B1 but for blanks and case, with another department, stock and
    // price. A search by description could end on either.
    CommercialSite::item("B3", " vino rosso ", 4, 1, 13, 4);
    DbBar.exec("DELETE FROM Reparti");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva) VALUES (3, 'Vini', 22), (4, 'Sfuso', 10)");
    // The prices are chosen so that both articles come to 10,00 net at their own rate: 12,20 /
    // 1,22 and 11 / 1,10. With B1's rate, B3 would show 9,0164.
    DbBar.exec("UPDATE Prodotti SET Prezzo1 = 12.2 WHERE BarCodeField = 'B1'");
    DbBar.exec("UPDATE Prodotti SET Prezzo1 = 11 WHERE BarCodeField = 'B3'");
    // The departments and then the articles are read again, and the list is redrawn, since the
    // window had been loaded before these changes.
    CaricaRepartRAM();
    CaricaMagazzinoRAM();
    w.VisualizzaMagazzino(QString());
    ListModel& stock = w.LstProdotti->model();
    // The line is looked up by barcode, so the test does not rely on how two equal names are
    // sorted.
    int clicked = 0;
    for (int i = 1; i <= stock.count(); ++i)
        if (stock.item(i).Text == "B3") clicked = i;
    ASSERT_GT(clicked, 0);
    stock.select(clicked);
    w.LstProdotti_Click();
    EXPECT_EQ(w.TxtCB->text() + "|" + w.TxtIva->currentText() + "|" + w.TxtGiacenzaMag->text() + "|" + w.TxtPrezzoVenditaNetto->text(),
              "B3|10|4|10,00");
}

// The search jumps to the first listed article whose description begins with the text, in any
// case and without the blanks around it; it filters nothing out, and articles without a
// department never appear.
TEST(CommercialEditor, StockSearchSelectsTheFirstMatchAndKeepsTheWholeList) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    CommercialSite::item("B3", "Vino bianco", 4, 1, 13, 3);
    // "Vinaccia" begins with the searched text and sorts before "Vino", so it would be the first
    // match if an article without a department could be listed.
    CommercialSite::item("B4", "Vinaccia", 4, 1, 14, 0);
    CaricaMagazzinoRAM();
    w.VisualizzaMagazzino(QString());
    ListModel& list = w.LstProdotti->model();
    QStringList barcodes;
    for (int i = 1; i <= list.count(); ++i) barcodes << list.item(i).Text;
    EXPECT_FALSE(barcodes.contains("B4"));
    ASSERT_EQ(barcodes.size(), 3);
    // Both wines begin with "vi", so the first of them in the list is the expected match. The
    // position counts from 1, hence the one added.
    const int firstWine = std::min(barcodes.indexOf("B1"), barcodes.indexOf("B3")) + 1;
    w.TxtRicerca->setText("  vI ");
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.selectedIndex(), firstWine);
    w.TxtRicerca->setText("birra");
    EXPECT_EQ(list.count(), 3);
    // A search without a match takes the selection away, so a confirmation cannot use an article
    // found by an earlier text.
    EXPECT_EQ(list.selectedIndex(), 0);
}

// The drawn faces of the command keys: a click on the caption, the picture or the background of
// element k runs the command of key k+1 once; elements that belong to no command do nothing.
TEST(CommercialEditor, DrawnKeysRunTheirCommandByNumber) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // Mouse clicks are sent to the elements where they stand, so the window has to be shown first.
    w.Show();
    QTest::mouseClick(w.LblPulsante().at(5), Qt::LeftButton);  // Richiami
    EXPECT_TRUE(w.FrTabelle->isVisibleTo(&w));
    // The same key closes what it opened, so each of the three clicks turns the panel over once. A
    // command run twice by one click would leave it as it was.
    QTest::mouseClick(w.ImgSfondo().at(5), Qt::LeftButton);
    EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    QTest::mouseClick(w.ImgPulsante().at(5), Qt::LeftButton);
    EXPECT_TRUE(w.FrTabelle->isVisibleTo(&w));
    w.CmdChiudiTabelle_Click();
    // The last number lies beyond the drawn keys and must be ignored like the others. The panel
    // was closed just before, so an unwanted command would show.
    for (int idle : {0, 1, 6, 8, 40}) w.PremiPulsante(idle);
    EXPECT_FALSE(w.FrTabelle->isVisibleTo(&w));
    EXPECT_NE(formregistry::find("FrmBollaMag"), nullptr);
    QTest::mouseClick(w.LblPulsante().at(7), Qt::LeftButton);  // Esci
    EXPECT_EQ(formregistry::find("FrmBollaMag"), nullptr);
}

TEST(CommercialEditor, WarehousePriceAndTypedKeys) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // Two price lists with different values for all articles, so the list shows at once which one
    // is in use.
    DbBar.exec("UPDATE Prodotti SET Prezzo1 = 3, Prezzo2 = 4");
    CaricaMagazzinoRAM();
    w.VisualizzaMagazzino(QString());
    EXPECT_EQ(w.LstProdotti->model().item(1).SubItems(5), "3,00");
    // Changes from the first price list to the second and back. The key's tag holds the state, and
    // the list is redrawn with each press.
    w.CmdPrezzo_Click();
    EXPECT_EQ(controlTag(w.CmdPrezzo), "P2");
    EXPECT_EQ(w.LstProdotti->model().item(1).SubItems(5), "4,00");
    w.CmdPrezzo_Click();
    EXPECT_EQ(w.LstProdotti->model().item(1).SubItems(5), "3,00");
    // Made editable so that the name of a warehouse that does not exist can be entered. It gives
    // the number -1 and an empty list, not the stock of another warehouse.
    w.CbMagazzino->setEditable(true);
    w.CbMagazzino->setEditText("Nessuno");
    w.CbMagazzino_Click();
    EXPECT_EQ(w.TxtIdMagazzino->text(), "-1");
    EXPECT_EQ(w.LstProdotti->model().count(), 0);

    struct Case {
        QLineEdit* box;
        const char* keys;
        const char* shows;
    };
    // The keys are sent one by one, "\\b" meaning Backspace. The quantity drops the point and
    // keeps its text on Backspace, and so does the post code, which takes digits alone. The
    // address turns to capitals, and the town accepts letters and Backspace as usual.
    const Case cases[] = {
        {w.txtQuantita, "2.5", "25"}, {w.txtQuantita, "2,5\b", "2,5"}, {w.txtCapFattura, "4a0 1\b", "401"}, {w.txtIndirizzoBolla, "via Po", "VIA PO"},
        {w.txtcittaFattura, "Bo\b", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A disabled box takes no keys, and the quantity box may be locked until an article is
        // picked.
        c.box->setEnabled(true);
        c.box->clear();
        for (QChar ch : QString(c.keys)) {
            if (ch == '\b') QTest::keyClick(c.box, Qt::Key_Backspace);
            else QTest::keyClicks(c.box, QString(ch));
        }
        EXPECT_EQ(c.box->text(), c.shows);
    }
    // A control key is a key like any other in a post code: pasting with the keyboard brings no letters.
    QGuiApplication::clipboard()->setText("ab1");
    // Both post code boxes start at 40 and must still show 40: neither the letters nor the 1 of
    // the clipboard may get in.
    for (QLineEdit* cap : {w.txtCapFattura, w.txtCapBolla}) {
        cap->setEnabled(true);
        cap->setText("40");
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));  // as the keyboard sends it
        QApplication::sendEvent(cap, &paste);
        EXPECT_EQ(cap->text(), "40");
    }
}

TEST(CommercialEditor, CardsFoundByNameAndSerialsCheckedOffTheInvoice) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    // The name searched for stands in the first sub-item; the caption holds the date.
    std::vector<ListItem> cards;
    for (const char* name : {"Rossi Srl", "Bianchi", "Bianchini"}) {
        ListItem card;
        card.Text = "01/05/2024";
        card.setSubItems(1, name);
        cards.push_back(card);
    }
    w.SchedeCliente->model().setItems(cards);
    struct Case {
        const char* typed;
        int selected;
    };
    // The cases build on each other: "zz" finds nothing and leaves the selection of "bian" at 2.
    // Blanks alone match the first card, and "bianchin" passes over Bianchi to reach Bianchini.
    for (const Case& c : {Case{"bian", 2}, Case{"zz", 2}, Case{"  ", 1}, Case{"bianchin", 3}}) {
        SCOPED_TRACE(c.typed);
        w.TxtCercaCliente->setText(c.typed);
        EXPECT_EQ(w.SchedeCliente->model().selectedIndex(), c.selected);
    }
    // A card clicked while the document has rows asks first; cancel keeps them.
    w.loadRows({stockRow("B1", 1)});
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.SchedeCliente_Click();
    }
    // The rows are still there because the question comes before the card is loaded into the
    // document.
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 1);

    // Leaving the serial box checks the serial on the delivery note, not on the invoice.
    s.setIni("SetUp.ini", "Config", "CheckMatricola", "Vero");
    w.TxtLotto->setText("SN9");
    {
        ModalScript script;  // nothing asked on the invoice tab
        w.TxtLotto_LostFocus();
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // the invoice's row would be lost
        s.tab(1);
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // The same call and the same serial as on the invoice, but now the delivery note is in
        // front: SN9 is not registered, so the message comes.
        w.TxtLotto_LostFocus();
        EXPECT_EQ(script.pending(), 0);
    }
}

// The saved offers beside the delivery note: the date and the totals the offers window stored, in
// the station's own forms.
TEST(CommercialEditor, SavedOffersShowTheirDateAndTotalsAsTheStationWrites) {
    CommercialSite site;
    documentTables();
    // An offer without lines, with its columns defined as the save expects them. Its totals are
    // written straight into the table below.
    ListModel lines;
    defineOfferLineColumns(lines);
    OfferHeader header;
    header.date = QDate(2024, 1, 5);
    header.customerName = "Rossi Srl";
    header.customerCode = 5;
    saveOffer(header, lines);
    // Totals with one and with two decimals, stored as currency values. The list shows them
    // without a forced second decimal, 100,5 and not 100,50.
    DbStoricoCassa.exec("UPDATE ListaOfferte SET TotaleImponibile = ?, TotaleIva = ?, TotaleOfferta = ?",
                        {QVariant::fromValue(platform::Currency::fromDouble(100.5)), QVariant::fromValue(platform::Currency::fromDouble(22.11)),
                         QVariant::fromValue(platform::Currency::fromDouble(122.61))});
    FrmBollaMag& w = form<FrmBollaMag>();
    w.Load();
    const ListModel& offers = w.ListOfferteSalvate->model();
    ASSERT_EQ(offers.count(), 1);
    const ListItem& o = offers.item(1);
    // Day first, although the offer was saved from a date and not from a text: 5 January must not
    // turn into 1 May.
    EXPECT_EQ(o.SubItems(1), "05/01/2024");
    EXPECT_EQ(o.SubItems(2), "Rossi Srl");
    EXPECT_EQ(o.SubItems(3), "5");
    EXPECT_EQ(o.SubItems(4), "100,5");
    EXPECT_EQ(o.SubItems(5), "22,11");
    EXPECT_EQ(o.SubItems(6), "122,61");
    w.Unload();
}
