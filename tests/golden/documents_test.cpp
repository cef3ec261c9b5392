// Files the program hands to people and programs outside it: the supplier order page mailed to
// the supplier, the shelf-label export printed from another program, the print preview's exports
// and its PDF writer; and the scales' order file, which it only reads.
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/keywords.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "goldencase.h"
#include "demostation.h"
#include "invoiceparty.h"
#include "modalscript.h"
#include "typeddocumentrow.h"
#include "documents/commercial/frmbollamag.h"
#include "platform/paths.h"
#include "printing/previewpdf.h"
#include "core/base/translation.h"
#include "masterdata/labelswindow.h"
#include "printing/pdfcreator.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "printing/previewoutputs.h"
#include "printing/printsurface.h"
#include "service/toolbox/scaleloading.h"
#include "sitefixture.h"
#include "trade/ordersending/orderpage.h"
#include "uifixture.h"
#include "../cashdesk/tillfixture.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

ordersending::OrderLine orderLine(const QString& description, double colli, double perPackage, const QString& unit,
                                  const QString& packaging, const QString& state, const char* amount) {
    ordersending::OrderLine l;
    l.description = description;
    l.colli = colli;
    l.perPackage = perPackage;
    l.total = colli * perPackage;
    l.unit = unit;
    l.packaging = packaging;
    l.state = state;
    l.amount = platform::Currency::fromText(amount);
    return l;
}

}  // namespace

TEST(GoldenFiles, SupplierOrderPage) {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    parolechiavetradotte();
    ordersending::OrderPage p;
    p.name = "Molino Rossi";
    p.address = "Via Roma 3";
    p.town = "Bergamo";
    p.vat = "01234567890";
    p.number = 7;
    p.orderDate = QDate(2026, 12, 18);
    p.deliveryDate = QDate(2026, 12, 21);
    p.reference = "-41-42-";
    p.printedAt = QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15));
    p.lines = {orderLine("Farina 00", 2, 10, "KG", "Sacco", "In Ordine", "18"),
               orderLine("Acqua naturale", 3, 6, "PZ", "Cartone", "In Ordine", "5.4"),
               orderLine("Olio extravergine", 1, 5, "LT", "Latta", "In Ordine", "32.5"),
               orderLine("Sale grosso", 1, 10, "KG", "Sacco", parolaChiave("Stornato"), "4")};
    QDir().mkpath(site.path("Excel"));
    ordersending::writeSupplierOrderPage(ordersending::supplierOrderPage(p));
    expectGolden("supplier_order_page", site.readFile("Excel/StampaFornitori.xls"));
}

TEST(GoldenFiles, ShelfLabelExport) {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    ListModel labels;
    const auto add = [&](const QString& price, const QString& description, const QString& barcode, bool ticked) {
        ListItem& it = labels.add(price);
        it.setSubItems(1, description);
        it.setSubItems(2, barcode);
        it.setSubItems(3, "M");
        it.setSubItems(4, "Blu");
        it.Checked = ticked;
    };
    add("9,90", "Maglia cotone", "8001234567890", true);
    add("19,00", "Gonna", "8009876543210", false);
    add("4,50", "Calze; lana", "2000000000015", true);
    exportLabels(labels);
    expectGolden("shelf_label_export", site.readFile("Dati/Etichette.txt"));
}

// The print preview's spreadsheet page and text file of a list of three columns (code, left;
// quantity, centred; amount, right) and two rows, every column printed, on 19 December 2026.
TEST(GoldenFiles, PreviewExports) {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true, .withCompany = true}};
    site.clock().set(QDateTime(QDate(2026, 12, 19), QTime(11, 0, 0)));
    parolechiavetradotte();
    PreviewModel shown;
    setPreviewPresenter([&](PreviewModel& m) { shown = std::move(m); });
    previewOutputs().openFile = [](const QString&) {};
    previewOutputs().openText = [](const QString&) {};
    ListModel l;
    l.Name = "LstArticoli";
    l.addColumn("Codice", 2000, 0);
    l.addColumn("Qta", 2000, 2);
    l.addColumn("Importo", 2000, 1);
    for (const auto& [code, quantity, amount] : {std::tuple{"A1", "2", "12,50"}, std::tuple{"B22", "1", "3,00"}}) {
        ListItem& it = l.add(code);
        it.setSubItems(1, quantity);
        it.setSubItems(2, amount);
    }
    PrintJob job;
    job.array[0].Testo[1] = "*";
    job.array[3].Testo[1] = "*";
    qint16 kind = 0;
    QString name = "Articoli";
    CaricaAnteprimaStampa(l, 3, kind, name, PreviewCaller{"frmX"}, "", "", std::move(job));
    ASSERT_TRUE(CmdAnteprimaExcell_Click(shown));
    expectGolden("preview_spreadsheet", site.readFile("File_Articoli.xls"));
    ASSERT_TRUE(CmdFileTesto_Click(shown));
    expectGolden("preview_text", site.readFile("Files/File_Articoli"));
    setPreviewPresenter({});
    resetPreviewOutputs();
}

namespace {

struct QuietFiscal : FiscalDriver {
    FiscalResult perform(const FiscalCall&) override { return FiscalResult::Ok; }
};

}  // namespace

// A file the program only reads: the scales' order file. The case holds its bytes; the till's
// reader stores the rows the notes give for each record.
TEST(GoldenFiles, ScaleOrderFileReadBack) {
    UiFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    parolechiavetradotte();
    QuietFiscal fiscal;
    installTillBasics(&fiscal);
    DbBar.exec("INSERT INTO Prodotti (Cod, Descrizione, Prezzo1, BarCodeField) VALUES (77, 'VARIE', 1, 'V77')");
    QDir().mkpath(site.path("Bilance"));
    site.writeFile("Bilance/ordine.txt", goldenCaseBytes("scale_order"));
    form<PrincipaleCassa>().SpacchettaStrBilancia();
    QSqlQuery q = DbBar.query("SELECT CodiceOperatore, CodiceProdotto, Peso, Importo FROM OrdiniBilance ORDER BY ID");
    QStringList rows;
    while (q.next()) rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}.join('|');
    EXPECT_EQ(rows, QStringList({"01|000123|1250|375", "02|77|500|1200", "02|77|80|99"}));
    EXPECT_EQ(cashDeskState().OperatoreBilancia, "02");
    EXPECT_FALSE(QFile::exists(site.path("Bilance/ordine.txt")));
    installFiscalDriver(FiscalFamily::Rch, nullptr);
}

// A file the scales' communication program reads: the article file of "Carica Bilancia", written
// through the toolbox's command after three products; the control file ends on its last letter.
TEST(GoldenFiles, ScaleArticleFile) {
    UiFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, Prezzo1) VALUES (1, 'B1', 'Pane', 12.5), "
               "(2, 'B2', 'Formaggio grattugiato fine', 7), (3, 'B3', 'Latte', 0.1)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, UnitaMisura) VALUES ('B1', 'Pane', 'Pz'), ('B2', 'Formaggio', 'Kg')");
    QDir().mkpath(platform::localPath("C:\\Programmi\\DibalCom"));
    caricaBilancia("FrmAssistenza");
    QFile article(platform::localPath(scaleArticleFile())), control(platform::localPath(scaleControlFile()));
    ASSERT_TRUE(article.open(QIODevice::ReadOnly));
    expectGolden("scale_article_file", article.readAll());
    ASSERT_TRUE(control.open(QIODevice::ReadOnly));
    EXPECT_EQ(control.readAll(), "s\r\n");
}

// On an English station a stock item an older build stored with the translated piece unit ("PCS")
// goes to the scales by the piece, as "Pz" does: its article line carries the by-piece mark.
TEST(GoldenFiles, ScaleArticleFileReadsATranslatedPieceUnit) {
    UiFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    site.useEnglish({{"Pz", "Pcs"}});
    parolechiavetradotte(Traduci);
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, Prezzo1) VALUES (1, 'B1', 'Pane', 12.5)");
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, UnitaMisura) VALUES ('B1', 'Pane', 'PCS')");
    QDir().mkpath(platform::localPath("C:\\Programmi\\DibalCom"));
    caricaBilancia("FrmAssistenza");
    QFile article(platform::localPath(scaleArticleFile()));
    ASSERT_TRUE(article.open(QIODevice::ReadOnly));
    EXPECT_TRUE(article.readAll().contains("001250            1")) << "sent as weighed";
    parolechiavetradotte();
}

// The program's own PDF writer: one A4-wide page 32 cm high (the preview's page), a standard
// font and one line of text, written on 19 December 2026 at 10:30:15.
TEST(GoldenFiles, PdfDocument) {
    SiteFixture site;
    site.clock().set(QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15)));
    clsPDFCreator pdf;
    pdf.setTitle("Prova (1)");
    pdf.setScaleMode(3);
    pdf.setPaperSize(0);
    pdf.setPaperHeight(32);
    pdf.setMargin(0);
    pdf.setOrientation(0);
    QString file = site.path("Prova.pdf");
    pdf.InitPDFFile(file);
    pdf.LoadFontStandard("Fnt4", "Courier New", 3);
    pdf.BeginPage();
    float x = 2;
    pdf.DrawText(x, 30, "Net (EUR)", "Fnt4", 12, 0, 0);
    pdf.EndPage();
    pdf.ClosePDFFile();
    expectGolden("pdf_document", site.readFile("Prova.pdf"));
}

namespace {

// The document window's print of a document: the preview it opens, exported as its text file
// (the print file of the rows as they reach paper, one line a row, each printed column's text
// followed by ";"); and the words of its PDF page.
struct Printed {
    QByteArray rows;
    QString page;
};
Printed printed(FrmBollaMag& w, bool deliveryNote) {
    PreviewModel shown;
    setPreviewPresenter([&](PreviewModel& m) { shown = std::move(m); });
    previewOutputs().openText = [](const QString&) {};
    if (deliveryNote) w.StampaBolla();
    else w.StampaFattura();
    setPreviewPresenter({});
    Printed out;
    EXPECT_TRUE(CmdFileTesto_Click(shown));
    resetPreviewOutputs();
    QFile f(platform::localPath(shown.TxtPathSalvataggio));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << shown.TxtPathSalvataggio.toStdString();
    out.rows = f.readAll();
    EXPECT_TRUE(CreaFilePdf(shown));
    QProcess tool;
    tool.start("pdftotext", {"-raw", platform::localPath(shown.pdfPath()), "-"});
    EXPECT_TRUE(tool.waitForFinished(20000));
    out.page = QString::fromUtf8(tool.readAllStandardOutput()).simplified();
    return out;
}

}  // namespace

// The rows of an invoice, a delivery note and a credit note as they are printed, in both
// languages: rows at 4 % and 10 %, one with a discount, one whose net unit is no whole cent of
// its gross price; each row's quantity times each unit, less its discount, is its amount.
TEST(GoldenFiles, PrintedDocumentRows) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        const bool english = QString(language) == "English";
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        auto& w = form<FrmBollaMag>();
        w.Load();
        const auto rows = [&] {
            std::vector<commercial::DocumentRow> r{typedDocumentRow("8002345000013", "3", english ? "4.80" : "4,80"),
                                                   typedDocumentRow("8001234000028", "24", english ? "2.50" : "2,50")};
            commercial::RowFrame f;
            f.quantity = "2";
            f.gross = english ? "12.90" : "12,90";
            f.grossOld = "0";
            f.discount = "10";
            EXPECT_EQ(commercial::confirmRow(f, "8002345000044", true, r), commercial::RowConfirm::Written);
            return r;
        }();
        const QString suffix = english ? "_en" : "_it";
        const auto money = [&](const char* italian) { return english ? QString(italian).replace(',', '.') : QString(italian); };
        // The totals are the rows' sums: 14,40 + 60,00 + 23,22 and 13,85 + 54,55 + 22,33; each
        // rate's VAT the rate of its rows' net, cut to the cent (4 % of 36,18 is 1,4472).
        const QStringList footer = {money("36,18") + " " + money("1,44") + " 4", money("54,55") + " " + money("5,45") + " 10"};
        w.newDocument(commercial::DocumentKind::Invoice);
        enterInvoiceParty(w);
        w.loadRows(rows);
        w.CalcolaTotali();
        Printed p = printed(w, false);
        expectGolden("invoice_rows" + suffix, p.rows);
        EXPECT_TRUE(p.page.contains(Traduci("Totale Fattura") + ": " + money("97,62"))) << p.page.toStdString();
        for (const QString& line : footer) EXPECT_TRUE(p.page.contains(line)) << line.toStdString() << "\n" << p.page.toStdString();
        w.newDocument(commercial::DocumentKind::DeliveryNote);
        enterDeliveryNoteParty(w);
        w.loadRows(rows);
        w.CalcolaTotali();
        expectGolden("delivery_note_rows" + suffix, printed(w, true).rows);
        w.newDocument(commercial::DocumentKind::CreditNote);
        enterInvoiceParty(w);
        w.loadRows(rows);
        w.CalcolaTotali();
        p = printed(w, false);
        expectGolden("credit_note_rows" + suffix, p.rows);
        EXPECT_TRUE(p.page.contains(Traduci("Totale Nota di credito") + ": " + money("97,62"))) << p.page.toStdString();
        EXPECT_FALSE(p.page.contains(Traduci("Totale Fattura"))) << p.page.toStdString();
        w.Unload();
    }
}

// A delivery note saved and reopened keeps only each row's gross amount and discount: its print
// shows, beside each amount, a unit that multiplies to it (the net unit the reopened row holds is
// cut to the cent: 2 x 2,27 beside 4,55), in both languages.
TEST(GoldenFiles, PrintedReopenedDeliveryNoteRows) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        const bool english = QString(language) == "English";
        DemoStation site(DemoOptions{"MAGAZZINO", language});
        ASSERT_NE(site.first, nullptr) << site.error.toStdString();
        site.clock.set(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        auto& w = form<FrmBollaMag>();
        w.Load();
        const auto money = [&](const char* italian) { return english ? QString(italian).replace(',', '.') : QString(italian); };
        std::vector<commercial::DocumentRow> rows{typedDocumentRow("8001234000028", "2", qPrintable(money("2,50"))),
                                                  typedDocumentRow("8001234000028", "24", qPrintable(money("2,50"))),
                                                  typedDocumentRow("8002345000013", "3", qPrintable(money("4,80")))};
        commercial::RowFrame f;
        f.quantity = "2";
        f.gross = money("12,90");
        f.grossOld = "0";
        f.discount = "10";
        ASSERT_EQ(commercial::confirmRow(f, "8002345000044", true, rows), commercial::RowConfirm::Written);
        w.newDocument(commercial::DocumentKind::DeliveryNote);
        enterDeliveryNoteParty(w);
        w.loadRows(rows);
        w.CalcolaTotali();
        const commercial::DocumentTotals saved = commercial::CalcolaTotali(w.document());
        const QString number = w.txtProgBolla->text();
        answeringBoxes([&] { w.cmdSalvaBolla_Click(); }, {"yes", "no"});
        w.openSavedDocument(commercial::DocumentKind::DeliveryNote, number);
        ASSERT_EQ(w.document().rows.size(), 4u);
        // Reopened, the note's figures are those it was saved with and stored.
        const commercial::DocumentTotals reopened = commercial::CalcolaTotali(w.document());
        EXPECT_EQ(reopened.taxable, saved.taxable);
        EXPECT_EQ(reopened.total, saved.total);
        EXPECT_EQ(platform::Currency::fromVariant(DbPuntoCassa.scalar("SELECT TotaleImponibile FROM ListaBolle WHERE Num_Bolla = ?", {number})),
                  reopened.taxable);
        expectGolden(QString("delivery_note_reopened_rows") + (english ? "_en" : "_it"), printed(w, true).rows);
        w.Unload();
    }
}
