// The commercial document without its window: the row view, the totals, the numbering, the
// three-phase save with its stock and serial effects, and the customer and hotel postings.
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "documents/commercial/commercialdocument.h"
#include "documents/commercial/documentnumbering.h"
#include "documents/commercial/documentsave.h"
#include "documents/commercial/documenttotals.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/commercial/rowentry.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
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
#include <QTest>
#include <gtest/gtest.h>

using namespace commercial;
using platform::Currency;

namespace {

Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text).replace(',', '.')); }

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

QString summaryText(const commercial::DocumentTotals& t) {
    QStringList out;
    for (const VatSummaryLine& l : t.summary) out << QString("%1:%2/%3").arg(l.rate).arg(totalsText(l.vat), totalsText(l.taxable));
    return out.join(' ');
}

struct CommercialSite : UiFixture {
    CommercialSite() : UiFixture(options()) {
        clock().set(QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
        parolechiavetradotte();
        DbStoricoCassa.exec("DELETE FROM Progressivi");
        DbStoricoCassa.exec("INSERT INTO Progressivi (ProgressivoFatture, ProgressivoBolle, ProgressivoNoteC, ProgressivoNoteD) VALUES (1, 7, 4, 2)");
        item("B1", "Vino rosso", 10, 2, 11, 3);
        item("B2", "Acqua", 50, 0.3, 12, 1);
        CaricaMagazzinoRAM();
        resetCustomerTable();
        ClientiRam().resize(1);
        RecordClienteRam c;
        c.Codice = 5;
        c.CodiceCliente = 5;
        c.Ragione_Sociale = "Rossi Srl";
        ClientiRam().push_back(c);
        ClientiRam().emplace_back();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        return o;
    }
    static void item(const QString& barcode, const QString& desc, double qty, double cost, int cod, int department) {
        DbBar.exec("INSERT INTO Prodotti (BarCodeField, Descrizione, cod, CodReparto, Costo, PrezzoAttivo) VALUES (?, ?, ?, ?, ?, 1)",
                   {barcode, desc, cod, department, cost});
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES (?, ?, 0, ?, ?, 'Pz')",
                   {barcode, desc, qty, cost});
    }
    static double stock(const QString& barcode) { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
    static double cost(const QString& barcode) { return DbBar.scalar("SELECT Costo FROM Magazzino WHERE BarCode = ?", {barcode}).toDouble(); }
    static int count(platform::Database& db, const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params).toInt(); }
};

commercial::DocumentRow stockRow(const char* barcode, double quantity) {
    commercial::DocumentRow r = row("Vino rosso", quantity, "5", 0, 22, "5", "6,1");
    r.barcode = QString::fromLatin1(barcode);
    return r;
}

// The row writer of a save: stores each new row of an invoice with its stock-exit row, as the
// header and row save does, and gives the rows their keys.
void storeInvoiceRows(platform::UnitOfWork& uow, CommercialDocument& doc) {
    for (commercial::DocumentRow& r : doc.rows) {
        if (r.stored()) continue;
        r.storedId = qint32(platform::nextKey(uow, "MovimentiFattura", "IdMovFattura"));
        uow.exec("INSERT INTO MovimentiFattura (IdMovFattura, IdFattura, Quantità) VALUES (?, ?, ?)", {r.storedId, doc.invoice.number, r.quantity});
        r.stockExitId = qint32(uow.insert("INSERT INTO MovimentiScarico (CodBarre, Quantità) VALUES (?, ?)", {r.barcode, r.quantity}));
    }
}

}  // namespace

TEST(CommercialTotals, FiguresOfTheRows) {
    CommercialSite site;
    const std::vector<int> rates{22, 10, 4, 0};
    struct Case {
        const char* name;
        std::vector<commercial::DocumentRow> rows;
        const char *total, *taxable, *vat, *discount, *summary;
    };
    commercial::DocumentRow discountRow = row("Sconto", 1, "-10", 0, 22, "-10", "-12,2");
    const Case cases[] = {
        {"empty", {}, "0", "0", "0", "0", "0:0/0 4:0/0 10:0/0 22:0/0"},
        {"row discount and discount on the total",
         {row("Vino", 2, "50", 10, 22, "90", "109,8"), discountRow},
         "97,60", "80,00", "17,60", "24,40", "0:0/0 4:0/0 10:0/0 22:17,60/80,00"},
        {"a rate missing from the table counts in the totals only", {row("Libro", 1, "100", 0, 5, "100", "105")}, "105,00", "100,00",
         "5,00", "0", "0:0/0 4:0/0 10:0/0 22:0/0"},
        {"an unreadable rate counts in the totals only", {row("Libro", 1, "100", 0, std::nullopt, "100", "105")}, "105,00", "100,00",
         "5,00", "0", "0:0/0 4:0/0 10:0/0 22:0/0"},
        {"summary values are cut, not rounded", {row("Caffè", 1, "18,099", 0, 10, "18,099", "19,9089")}, "19,91", "18,09", "1,81",
         "0", "0:0/0 4:0/0 10:1,80/18,09 22:0/0"},
        {"the total rounds half to the even cent", {row("A", 1, "10", 0, 0, "10", "10,125")}, "10,12", "10,00", "0,12", "0",
         "0:0/10,00 4:0/0 10:0/0 22:0/0"},
        {"negative rows give negative sums", {row("Reso", -2, "10", 0, 22, "-20", "-24,4")}, "-24,40", "-20,00", "-4,40", "0",
         "0:0/0 4:0/0 10:0/0 22:-4,40/-20,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    const commercial::DocumentTotals charged = computeTotals({}, rates, "Sconto", "5,50", "abc");
    EXPECT_TRUE(charged.chargesShown);
    EXPECT_EQ(totalsText(charged.charges), "5,50");
    EXPECT_EQ(totalsText(charged.total), "0");
}

TEST(CommercialRows, CellsRepairedAndShownInTheOneLayout) {
    CommercialSite site;
    QStringList cells{"P1", "Vino", "Pz", "2", "50", "61", "abc", "", "x", "", "", "3", "nota", "12", "13", "7", "44", "B1"};
    commercial::DocumentRow r = documentRowFromCells(cells, true);
    EXPECT_EQ(cells[6], "0");
    EXPECT_EQ(cells[7], "0");
    EXPECT_EQ(cells[9], "0");
    EXPECT_EQ(r.discount, 0);
    EXPECT_FALSE(r.vatRate.has_value());
    EXPECT_EQ(r.storedId, 12);
    EXPECT_EQ(r.origin.source, RowOrigin::Source::HotelCharge);
    EXPECT_EQ(r.origin.bookingCode, 7);
    EXPECT_EQ(r.origin.chargeKey, 44);
    const commercial::DocumentTotals t = computeTotals({r}, {22}, "Sconto", "", "");
    EXPECT_EQ(totalsText(t.total), "0");

    // The same cells from an order: column 15 is the order number, never a booking code.
    QStringList order = cells;
    order[16] = "0";
    EXPECT_EQ(documentRowFromCells(order).origin.source, RowOrigin::Source::CustomerOrder);

    ListModel list;
    addDocumentRowColumns(list);
    EXPECT_EQ(list.columnCount(), kDocumentRowColumns);
    EXPECT_EQ(list.column(18).Text, "Barcode");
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
    commercial::DocumentRow stored = stockRow("B1", 3);
    stored.storedId = 9;
    doc.rows = {stored, stockRow("B1", 1)};
    doc.removeRow(1);  // never stored: nothing to undo
    doc.removeRow(0);
    ASSERT_EQ(doc.removedRows.size(), 1u);
    EXPECT_EQ(doc.removedRows[0].storedId, 9);
    doc.clearRows();
    EXPECT_TRUE(doc.rows.empty());
    EXPECT_TRUE(doc.removedRows.empty());
}

TEST(CommercialNumbering, Proposals) {
    CommercialSite site;
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla) VALUES ('7/24'), ('8/24')");
    EXPECT_EQ(CalcolaNumeroBolla(), "9/24");
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT ProgressivoBolle FROM Progressivi"), 9);

    EXPECT_EQ(CalcolaNumeroNC(), "5/24");
    EXPECT_EQ(CalcolaNumeroND(), "3/24");
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT ProgressivoNoteC FROM Progressivi"), 4);
    // Notes live in the invoices' number space: a number an invoice holds is stepped over.
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, TipoFat) VALUES ('5/24', 'Fattura')");
    EXPECT_EQ(CalcolaNumeroNC(), "6/24");
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT ProgressivoNoteC FROM Progressivi"), 4);

    // A new year changes only the year part.
    site.clock().set(QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    DbStoricoCassa.exec("UPDATE Progressivi SET ProgressivoBolle = 120");
    EXPECT_EQ(CalcolaNumeroBolla(), "120/25");

    // A look-up that fails ends the walk at the candidate, logged.
    DbPuntoCassa.exec("DROP TABLE ListaBolle");
    EXPECT_EQ(CalcolaNumeroBolla(), "120/25");
    EXPECT_TRUE(site.errorLog().contains("CalcolaNumeroBolla") || site.siteErrorLog().contains("CalcolaNumeroBolla"));
}

TEST(CommercialNumbering, ChecksAndOtherKinds) {
    CommercialSite site;
    DbPuntoCassa.exec("INSERT INTO ListaBolle (Num_Bolla) VALUES ('7/24')");
    DbPuntoCassa.exec("INSERT INTO ListaFatture (Num_Fattura, TipoFat) VALUES ('5/24', ?), ('9/24', '')", {parolaChiave("Fattura")});
    struct Case {
        const char* number;
        QString kind;
        bool free;
    };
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
    EXPECT_TRUE(numberHeldByOtherKind("5/24", commercial::DocumentKind::CreditNote));
    EXPECT_TRUE(numberHeldByOtherKind("9/24", commercial::DocumentKind::DebitNote));  // an invoice stored before kinds were kept
    EXPECT_FALSE(numberHeldByOtherKind("5/24", commercial::DocumentKind::Invoice));
    EXPECT_FALSE(numberHeldByOtherKind("6/24", commercial::DocumentKind::CreditNote));
    EXPECT_FALSE(numberHeldByOtherKind("7/24", commercial::DocumentKind::DeliveryNote));
    CommercialDocument doc;
    EXPECT_FALSE(saveRefusal(doc, commercial::DocumentKind::CreditNote, "5/24").isEmpty());
    EXPECT_FALSE(saveRefusal(doc, commercial::DocumentKind::Invoice, " ").isEmpty());
    EXPECT_TRUE(saveRefusal(doc, commercial::DocumentKind::Invoice, "5/24").isEmpty());
}

TEST(CommercialSave, NewRowsLeaveOnceAndRemovedRowsComeBackOnce) {
    CommercialSite site;
    CommercialDocument doc;
    doc.invoice.number = "1/24";
    doc.rows = {stockRow("B1", 3), stockRow("B1", 2)};
    const DocumentSave save{commercial::DocumentKind::Invoice, "1/24", 5, storeInvoiceRows};

    ASSERT_TRUE(saveCommercialDocument(doc, save));
    EXPECT_DOUBLE_EQ(site.stock("B1"), 5);
    EXPECT_TRUE(doc.rows[0].stored());
    EXPECT_GT(doc.rows[1].stockExitId, 0);
    EXPECT_DOUBLE_EQ(ProdottiRam()[cercacampoprodotti("B1", 0)].Quantita, 5);

    ASSERT_TRUE(saveCommercialDocument(doc, save));  // stored rows stay out of the movement
    EXPECT_DOUBLE_EQ(site.stock("B1"), 5);
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico"), 2);

    const qint32 removedId = doc.rows[0].storedId, removedExit = doc.rows[0].stockExitId;
    doc.removeRow(0);
    doc.rows.push_back(stockRow("B2", 4));
    ASSERT_TRUE(saveCommercialDocument(doc, save));
    EXPECT_DOUBLE_EQ(site.stock("B1"), 8);
    EXPECT_DOUBLE_EQ(site.stock("B2"), 46);
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiFattura WHERE IdMovFattura = ?", {removedId}), 0);
    EXPECT_EQ(site.count(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiScarico WHERE ID = ?", {removedExit}), 0);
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
    const Case cases[] = {
        {"the whole stock leaves and the cost stays", commercial::DocumentKind::Invoice, 10, 0, 2},
        {"a credit note takes its rows out like an invoice", commercial::DocumentKind::CreditNote, 3, 7, 2},
        {"a receipt too", commercial::DocumentKind::Receipt, 1, 9, 2},
        {"a delivery note too", commercial::DocumentKind::DeliveryNote, 4, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommercialSite site;
        CommercialDocument doc;
        doc.tab = tabOf(c.kind);
        doc.rows = {stockRow("B1", c.quantity)};
        ASSERT_TRUE(saveCommercialDocument(doc, DocumentSave{c.kind, "3/24", 0, {}}));
        EXPECT_DOUBLE_EQ(site.stock("B1"), c.stockAfter);
        EXPECT_DOUBLE_EQ(site.cost("B1"), c.costAfter);
    }
}

TEST(CommercialSave, AFailingWriterLeavesFilesAndDocumentAsTheyWere) {
    CommercialSite site;
    CommercialDocument doc;
    doc.rows = {stockRow("B1", 3)};
    const DocumentSave save{commercial::DocumentKind::Invoice, "1/24", 5, [](platform::UnitOfWork& uow, CommercialDocument&) {
                                uow.exec("INSERT INTO NoSuchTable VALUES (1)");
                            }};
    EXPECT_FALSE(saveCommercialDocument(doc, save));
    EXPECT_DOUBLE_EQ(site.stock("B1"), 10);
    EXPECT_EQ(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM StoricoMovimentiHotel"), 0);
    EXPECT_FALSE(doc.rows[0].stored());
}

TEST(CommercialSave, SerialsOfADeliveryNote) {
    CommercialSite site;
    DbPuntoCassa.exec("INSERT INTO TabMatricole (Matricola, Cliente, Stato) VALUES ('M1', 'Vecchio', ''), ('M2', 'Vecchio', '')");
    for (bool toCustomer : {true, false}) {
        SCOPED_TRACE(toCustomer ? "customer" : "supplier");
        CommercialDocument doc;
        doc.tab = DocumentTab::DeliveryNote;
        doc.deliveryNote.toCustomer = toCustomer;
        doc.deliveryNote.customer = "Rossi Srl";
        doc.deliveryNote.number = toCustomer ? "7/24" : "8/24";
        doc.deliveryNote.date = "10/05/2024";
        doc.deliveryNote.causal = "Vendita";
        const char* serials[] = {"S.M.", " ", toCustomer ? "M1" : "M2", "M9"};
        for (const char* s : serials) {
            commercial::DocumentRow r = stockRow("B2", 1);
            r.serial = QString::fromLatin1(s);
            doc.rows.push_back(r);
        }
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // "Matricola non risulta caricata!" for M9 only
        ASSERT_TRUE(saveCommercialDocument(doc, DocumentSave{commercial::DocumentKind::DeliveryNote, doc.deliveryNote.number, 0, {}}));
        EXPECT_EQ(script.pending(), 0);
    }
    QSqlQuery q = DbPuntoCassa.query("SELECT Matricola, Cliente, Num_Bolla, Stato, Data_Bolla FROM TabMatricole ORDER BY Matricola");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "Rossi Srl");
    EXPECT_EQ(q.value(2).toString(), "7/24");
    EXPECT_EQ(q.value(3).toString(), "Vendita");
    EXPECT_TRUE(q.value(4).toString().startsWith("2024-05-10"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "Vecchio");  // a supplier's note leaves the customer
    EXPECT_EQ(q.value(2).toString(), "8/24");
    EXPECT_DOUBLE_EQ(site.stock("B2"), 42);
}

TEST(CommercialPostings, OneSummaryAndTwoMovementsPerRowReplacedOnResave) {
    CommercialSite site;
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodScheda, Pagato, Valore, TipoDoc, NumDoc) "
                        "VALUES (50, 7, 3, 0, 80, 'Consumi', 'x')");
    commercial::DocumentRow typed = row("Vino rosso", 2, "5", 0, 22, "10", "12,2");
    commercial::DocumentRow fromOrder = row("Acqua", 1, "1", 0, 22, "1", "1,22");
    fromOrder.origin = RowOrigin::customerOrder(33);
    commercial::DocumentRow fromCharge = row("Camera", 1, "80", 0, 10, "80", "88");
    fromCharge.origin = RowOrigin::hotelCharge(7, 50);
    CommercialDocument doc;
    doc.rows = {typed, fromOrder, fromCharge};
    const auto post = [&] {
        platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, "sc"}});
        const qint32 key = RegistroMovimenticliente(uow, "main", "sc", 5, parolaChiave("Fattura"), "4/24", doc.rows);
        uow.commit();
        return key;
    };
    const qint32 summary = post();
    const auto counts = [&] {
        return QString("%1 summaries, %2 card moves, %3 room rows")
            .arg(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM StoricoMovimentiHotel"))
            .arg(site.count(DbStoricoCassa, "SELECT COUNT(*) FROM MovimentiCliente"))
            .arg(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM MovimentiClienteHotel"));
    };
    EXPECT_EQ(counts(), "1 summaries, 3 card moves, 3 room rows");
    QSqlQuery s = dbPrenotazioni.query("SELECT Descrizione, Totale, NumDocumento, TipoDocumento, Note, Pagato FROM StoricoMovimentiHotel");
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString(), "Rossi Srl");
    EXPECT_EQ(Currency::fromVariant(s.value(1)), money("101.42"));
    EXPECT_EQ(s.value(2).toString(), "4/24");
    EXPECT_EQ(s.value(4).toString(), parolaChiave("Consumi"));
    EXPECT_TRUE(s.value(5).toBool());
    // Only the room charge carries a booking code; it is rewritten in place, paid, keeping its card.
    EXPECT_EQ(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione <> 0"), 1);
    QSqlQuery c = dbPrenotazioni.query("SELECT Pagato, IdStoricoMov, CodScheda, NumDoc, Valore FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 50");
    ASSERT_TRUE(c.next());
    EXPECT_TRUE(c.value(0).toBool());
    EXPECT_EQ(c.value(1).toInt(), summary);
    EXPECT_EQ(c.value(2).toInt(), 3);
    EXPECT_EQ(c.value(3).toString(), "");
    EXPECT_EQ(site.count(dbPrenotazioni, "SELECT COUNT(*) FROM MovimentiClienteHotel WHERE Pagato = 1 AND IdMovimentoSkCliente > 0"), 3);
    EXPECT_EQ(site.count(DbStoricoCassa, "SELECT COUNT(*) FROM MovimentiCliente WHERE CodCliente = 5 AND CodScheda = 0 AND CodArticolo = 11"), 1);

    post();  // saved again: replaces, never adds
    EXPECT_EQ(counts(), "1 summaries, 3 card moves, 3 room rows");

    doc.removeRow(2);  // the room charge is no longer settled by the document
    post();
    EXPECT_EQ(counts(), "1 summaries, 2 card moves, 3 room rows");
    EXPECT_EQ(site.count(dbPrenotazioni, "SELECT Pagato FROM MovimentiClienteHotel WHERE IdMovimentoHotel = 50"), 0);
}

// ---- The window ----

namespace {

struct EditorSite : CommercialSite {
    FrmBollaMag& w;
    EditorSite() : w(form<FrmBollaMag>()) { w.Load(); }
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
    EXPECT_EQ(w.TxtProgFattura->text(), "1/24");
    EXPECT_EQ(w.txtProgBolla->text(), "7/24");
    EXPECT_EQ(w.TxtProgRicevuta->text(), "1-24");
    EXPECT_EQ(w.TxtDataFattura->text(), "10/05/2024");
    EXPECT_TRUE(w.CmbFornitoriBolla->isVisibleTo(w.FraBolla)) << "the delivery note starts on suppliers";
    EXPECT_EQ(w.LblTotaleFattura->text(), "0");
    EXPECT_EQ(w.LstProdBollaFat->model().columnCount(), kDocumentRowColumns);
}

TEST(CommercialEditor, TabsAskBeforeLosingAndCarryANoteToInvoice) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    s.tab(1);  // the first click after the load is the load's own
    s.tab(0);
    // Invoice -> delivery note with a customer typed: asked; no puts the invoice tab back as it was.
    w.CmbClientiFattura->setEditText("Rossi Srl");
    {
        ModalScript script;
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
    EXPECT_EQ(w.CmbClientiFattura->currentText(), " ");
    EXPECT_EQ(w.cmbTipo->currentText(), "DDT");

    // A note to invoice moves without a question, carrying its customer and rows.
    w.OptCliFor.at(1)->click();
    w.CmbClientiBolla->setEditText("Bianchi");
    w.TxtBollaDaFatturare->setText("Si");
    w.loadRows({stockRow("B1", 1)});
    {
        ModalScript script;  // nothing may be asked
        s.tab(0);
    }
    EXPECT_EQ(w.CmbClientiFattura->currentText(), "Bianchi");
    EXPECT_EQ(w.LblCliente.at(40)->text(), "Da DDT n° 7/24");
    EXPECT_FALSE(w.LblCliente.at(40)->isHidden());
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 1);
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "0");

    // Receipt moves never ask, rows or not.
    {
        ModalScript script;
        s.tab(2);
        s.tab(0);
        s.tab(2);
    }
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
    const Case cases[] = {{1, "5/24", "SALVA N.C.", "Num N.C.:"}, {2, "3/24", "SALVA N.D.", "Num N.D.:"}, {0, "1/24", "SALVA FATTURA", "Num Fattura:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        w.cmbTipo->setCurrentIndex(c.entry);
        w.cmbTipo_Click();
        EXPECT_EQ(w.TxtProgFattura->text(), c.number);
        EXPECT_EQ(w.CmdSalvaFattura->text(), c.save);
        EXPECT_EQ(w.LblCliente.at(11)->text(), c.label);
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
    EXPECT_EQ(w.TxtProssimoProg->text(), "1/24");
}

TEST(CommercialEditor, ClearingEmptiesPartyCodesAndRemovedRows) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    commercial::DocumentRow stored = stockRow("B1", 2);
    stored.storedId = 4;
    w.loadRows({stored});
    w.document().removeRow(0);
    ASSERT_EQ(w.document().removedRows.size(), 1u);
    w.TxtCodClienteFattura->setText("5");
    w.CmbClientiFattura->setEditText("Rossi Srl");
    w.TxtCodClienteRicevuta->setText("5");
    w.TxtProgRicevuta->setText("99-24");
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
    w.CmbClientiFattura->lineEdit()->setText("");
    QTest::keyClicks(w.CmbClientiFattura->lineEdit(), "Verdi");
    EXPECT_EQ(w.TxtCodClienteFattura->text(), "0");
}

TEST(CommercialEditor, TotalsFollowTheRowsAndActivation) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    AliquoteRam() = {RecordAliquotaRam{1, 22, "22", 0}, RecordAliquotaRam{2, 10, "10", 0}, RecordAliquotaRam{}};
    w.loadRows({row("Vino", 2, "50", 10, 22, "90", "109,8"), row("Sconto", 1, "-10", 0, 22, "-10", "-12,2")});
    EXPECT_EQ(w.LblTotaleFattura->text(), "97,60");
    EXPECT_EQ(w.LblTotSconto->text(), "24,40");
    ASSERT_EQ(w.LstTabIva->model().count(), 2);
    EXPECT_EQ(w.LstTabIva->model().item(2).Text, "22%");
    EXPECT_EQ(w.LstTabIva->model().item(2).SubItems(1), "17,60");
    w.LstProdBollaFat->model().column(kDocumentRowColumns).Width = 100;
    w.Activate();
    EXPECT_EQ(w.LstProdBollaFat->model().column(kDocumentRowColumns).Width, 1500);
}

TEST(CommercialEditor, CommandBarRunsOneCommandPerPress) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    struct Case {
        int element;
        bool saysToCome;
    };
    // 2 Elimina still to come; 4 Cancella on an empty document, 5 Richiami (the panel, twice)
    // and the others ask nothing.
    const Case cases[] = {{2, true}, {4, false}, {5, false}, {5, false}, {6, false}, {0, false}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ModalScript script;
        if (c.saysToCome) script.expectPlain(vb::OK);
        w.LblPulsante_Click(c.element);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(int(script.shown().size()), c.saysToCome ? 1 : 0);
    }
    w.CmbClientiFattura->setEditText("Rossi Srl");
    w.ImgSfondo_Click(3);  // Pulisci
    EXPECT_EQ(w.CmbClientiFattura->currentText(), " ");
    w.ImgPulsante_Click(7);  // Esci
    EXPECT_EQ(formregistry::find("FrmBollaMag"), nullptr);
}

// ---- Row entry ----

namespace {

// A frame on product B1 as the stock list's click leaves it, prices unchanged since.
RowFrame frame(const char* quantity, const char* net, const char* gross, const char* discount, const char* vat = "22") {
    RowFrame f;
    f.quantity = quantity;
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
    const Case cases[] = {
        {"x", "8,19", "10", "0", RowConfirm::NotNumeric, "", ""},
        {"", "8,19", "10", "0", RowConfirm::NotNumeric, "", ""},
        {"1", "8,19", "10", "101", RowConfirm::TypingError, "", ""},
        {"1", "8,19", "10", "-1", RowConfirm::TypingError, "", ""},
        {"1", "8,19", "10", "100,6", RowConfirm::TypingError, "", ""},
        {"1", "8,19", "-0,01", "0", RowConfirm::TypingError, "", ""},
        {"1", "8,19", "10", "100,4", RowConfirm::Written, "-0,03", "-0,04"},
        {"1", "8,19", "10", "10", RowConfirm::Written, "7,37", "9,00"},
        {"2", "8,19", "10", "10", RowConfirm::Written, "14,74", "17,98"},
        {"1", "-5", "0", "", RowConfirm::Written, "-5,00", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.quantity, c.net, c.gross, c.discount).toStdString());
        std::vector<DocumentRow> rows;
        RowFrame f = frame(c.quantity, c.net, c.gross, c.discount);
        EXPECT_EQ(confirmRow(f, "B1", true, rows), c.outcome);
        ASSERT_EQ(rows.size(), c.outcome == RowConfirm::Written ? 1u : 0u);
        if (rows.empty()) continue;
        const ListItem item = documentRowItem(rows[0]);
        EXPECT_EQ(item.SubItems(7), c.netAmount);
        EXPECT_EQ(item.SubItems(9), c.grossAmount);
        EXPECT_EQ(item.SubItems(1), "Vino rosso");
        EXPECT_EQ(item.SubItems(17), "B1");
        EXPECT_EQ(rows[0].serial, "S.M.");
    }
    // Nothing listed, or nothing picked: no row.
    std::vector<DocumentRow> rows;
    RowFrame f = frame("1", "5", "6,1", "0");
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
    f.rowNumber = "1";
    f.barcode = "B2";
    f.serial = "SN-7";
    ASSERT_EQ(confirmRow(f, "", true, rows), RowConfirm::Written);
    ASSERT_EQ(rows.size(), 2u);
    const ListItem item = documentRowItem(rows[0]);
    EXPECT_EQ(item.SubItems(1), "Acqua");
    EXPECT_EQ(item.SubItems(13), "4");
    EXPECT_EQ(item.SubItems(14), "9");
    EXPECT_EQ(item.SubItems(15), "");
    EXPECT_EQ(item.SubItems(16), "");
    EXPECT_EQ(rows[0].serial, "SN-7");
}

TEST(CommercialRowEntry, FieldsKeepThePricesInStep) {
    EXPECT_EQ(netFromGross("10", 22), "8,19");
    EXPECT_EQ(grossFromNet("8,19", 22), "9,99");
    EXPECT_EQ(quantityKeys("2.5"), "25");
    EXPECT_EQ(quantityKeys("1,5a"), "1,5");
    // A changed price is converted at the confirmation the way the option says.
    CommercialSite s;
    std::vector<DocumentRow> rows;
    RowFrame byGross = frame("1", "0", "10", "0");
    byGross.grossOld = "12";
    ASSERT_EQ(confirmRow(byGross, "B1", true, rows), RowConfirm::Written);
    EXPECT_EQ(byGross.net, "8,19");
    RowFrame byNet = frame("1", "8,19", "0", "0");
    byNet.netOld = "1";
    byNet.netTyped = true;
    ASSERT_EQ(confirmRow(byNet, "B1", true, rows), RowConfirm::Written);
    EXPECT_EQ(byNet.gross, "9,99");
}

TEST(CommercialRowEntry, StockListOfOneWarehouse) {
    CommercialSite s;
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
        for (const ListItem& i : list.items) barcodes << i.Text;
        EXPECT_EQ(barcodes, c.barcodes);
        EXPECT_EQ(list.match, c.match);
    }
}

TEST(CommercialEditor, RowsEnteredChangedAndRemoved) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    ListModel& stock = w.LstProdotti->model();
    ASSERT_EQ(stock.count(), 2);
    EXPECT_TRUE(w.BloccoRicalcoloPrezzi);
    EXPECT_FALSE(w.fraProdotto->isVisibleTo(&w));

    // Picking an article fills the frame; the prices then follow each other.
    stock.select(2);
    w.LstProdotti_Click();
    EXPECT_TRUE(w.fraProdotto->isVisibleTo(&w));
    EXPECT_FALSE(w.FrTotali.at(0)->isVisibleTo(&w));
    EXPECT_EQ(w.txtQuantita->text(), "1");
    EXPECT_EQ(w.TxtCB->text(), "B1");
    EXPECT_FALSE(w.BloccoRicalcoloPrezzi);
    w.TxtIva->setEditText("22");
    w.OptNettoLordo.at(1)->click();
    w.TxtPrezzoVenditaLordo->setText("10");
    EXPECT_EQ(w.TxtPrezzoVenditaNetto->text(), "8,19");
    w.TxtSconto->setText("10");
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
    EXPECT_FALSE(w.txtQuantita->isEnabled());
    w.TxtSconto->setText("0");
    w.cmdConferma_Click();
    ASSERT_EQ(w.LstProdBollaFat->model().count(), 1);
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
    EXPECT_EQ(w.LstProdBollaFat->model().count(), 0);
    EXPECT_EQ(w.LblTotaleFattura->text(), "0");
}

TEST(CommercialEditor, LookUpPanelOpensAndClosesInTurn) {
    EditorSite s;
    FrmBollaMag& w = s.w;
    for (int round = 0; round < 2; ++round) {
        w.CmdTabelle_Click();
        ASSERT_TRUE(w.FrTabelle->isVisibleTo(&w));
        EXPECT_FALSE(w.SSTab2->isVisibleTo(&w));
        const ListModel& m = w.ListaTabelle->model();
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
