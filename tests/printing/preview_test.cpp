#include "printing/frmanteprimastampa.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "printing/previewoutputs.h"
#include "printing/previewpdf.h"
#include "printing/printrouter.h"
#include "printing/printsurface.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/loadingpanel.h"
#include "core/dialogs/manuals.h"
#include "core/lists/listcolumns.h"
#include "core/settings/interfacesettings.h"
#include "masterdata/departments.h"
#include "modalscript.h"
#include "pdftestsupport.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "sitefixture.h"

#include <QDir>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QProgressBar>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Centres : RouterCentreLookup, CommandQueue {
    std::vector<QueueRow> rows;
    std::optional<RouterCentre> byName(const QString&, bool) override { return std::nullopt; }
    std::optional<RouterCentre> byPrinter(const QString& printer) override {
        if (printer.compare("EpsonBar", Qt::CaseInsensitive) == 0) return RouterCentre{"Bar", "EpsonBar", 9, "", true};
        return std::nullopt;
    }
    void addRow(Target, const QueueRow& r) override { rows.push_back(r); }
    void lock() override {}
    void unlock() override {}
};

// A site with the company row, two printers and a presenter that keeps the preview it was shown.
struct PreviewSite {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    Centres centres;
    PreviewModel shown;
    int shows = 0;
    std::function<void(PreviewModel&)> onShow;
    QStringList opened;

    PreviewSite() {
        DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
        DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale, Indirizzo, Città, IndLegale, PartitaIVA, "
                          "CodiceFiscale) VALUES ('Trattoria Da Gino', 'Via Roma 1', 'Pisa', '', '01234567890', '')");
        PrinterRegistry::setNames([] { return QStringList{"EpsonBar", "Ufficio"}; });
        printRouterServices().centres = &centres;
        printRouterServices().queue = &centres;
        setPreviewPresenter([this](PreviewModel& m) {
            ++shows;
            if (onShow) onShow(m);
            shown = std::move(m);
        });
        setDocumentOpener([this](const QString& f) { opened << f; });
        parolechiavetradotte();
    }
    ~PreviewSite() {
        PrinterRegistry::setNames({});
        resetPrinter();
        resetPrintRouterServices();
        setDocumentOpener({});
    }
    QString liste(const QString& section, const QString& key) {
        return LeggiIni(listeIniPath(), section, key, "<none>");
    }
};

// A list of n rows: code, description, quantity (centred), amount (right-aligned).
ListModel articles(int n, int widthTwips = 2000) {
    ListModel l;
    l.Name = "LstArticoli";
    l.addColumn("Cod.", widthTwips, 0);
    l.addColumn("Descrizione", widthTwips, 0);
    l.addColumn("Qt", widthTwips, 2);
    l.addColumn("Importo", widthTwips, 1);
    for (int i = 1; i <= n; ++i) {
        ListItem& it = l.add(QString("A%1").arg(i));
        it.setSubItems(1, QString("Articolo %1").arg(i));
        it.setSubItems(2, "2");
        it.setSubItems(3, "12,50");
    }
    return l;
}

PrintJob headedJob(const QStringList& totals = {}, bool addressee = true) {
    PrintJob job;
    RigaStampa& h = job.array[0];
    if (addressee) h.Testo[1] = "Rossi Mario";
    h.Testo[5] = "Stampa Lista";
    h.Testo[6] = "Marzo";
    h.Testo[7] = "*";
    h.Testo[8] = "*";
    for (int i = 0; i < totals.size(); ++i) job.array[3].Testo[i + 1] = totals[i];
    job.array[3].Testo[totals.size() + 1] = "*";
    return job;
}

// An invoice of 168,00: 100 + 22 at 22 %, 20 + 2 at 10 %, 25 at 4 %, no discount.
PrintJob invoiceJob() {
    PrintJob job = headedJob();
    RigaStampa& t = job.array[3];
    t.Testo[1] = "168,00";
    t.Testo[6] = "100";
    t.Testo[7] = "22";
    t.Testo[8] = "20";
    t.Testo[9] = "2";
    t.Testo[10] = "25";
    t.Testo[11] = "0";
    job.slotRates = std::array<double, 3>{22, 10, 4};
    return job;
}

void load(PreviewSite& s, const ListModel& l, qint16 kind, const QString& name, PrintJob job,
          const QString& caller = "frmClienti") {
    QString n = name;
    CaricaAnteprimaStampa(l, static_cast<qint16>(l.columnCount()), kind, n, PreviewCaller{caller}, "", "", std::move(job));
}

int pdfPages(const QString& file) {
    QByteArray out;
    EXPECT_EQ(runTool("qpdf", {"--check", file}, &out), 0) << out.toStdString();
    runTool("qpdf", {"--show-npages", file}, &out);
    return out.trimmed().toInt();
}

}  // namespace

// The document kinds: what the preview records, whether the orientation and the destination
// can show, and what the caller's variable ends with.
TEST(PreviewLoader, KindTable) {
    struct Case {
        qint16 given, becomes;
        QString mark;
        bool orientationFree, destination;
    } cases[] = {
        {0, 0, "", true, false},  {1, 1, "", false, true}, {2, 2, "", false, true}, {3, 3, "", true, false},
        {5, 2, "FatturaRistorante", false, true}, {6, 0, "StampaLista", true, false}, {7, 7, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        PreviewSite s;
        PrintJob job = headedJob();
        job.array[0].Testo[8] = "Via Dante 3";
        qint16 kind = c.given;
        QString name = "ListaMagazzino";
        CaricaAnteprimaStampa(articles(2), 4, kind, name, PreviewCaller{"frmX"}, "", "", std::move(job));
        EXPECT_EQ(kind, c.becomes);
        EXPECT_EQ(name, "File_ListaMagazzino");
        EXPECT_EQ(s.shown.TxtTipoDocumento, QString::number(c.becomes));
        EXPECT_EQ(s.shown.TxtModuloChiamante, c.mark);
        EXPECT_EQ(s.shown.orientationEnabled, c.orientationFree);
        EXPECT_EQ(s.shown.destinazioneVisible, c.destination);
    }
}

// Without Liste.ini: one copy, A4, portrait, the last printer, the totals of the job ticked; a
// printer used by a production centre shows the centre; a hidden source column is not printed.
TEST(PreviewLoader, DefaultsWithoutSavedSettings) {
    PreviewSite s;
    ListModel l = articles(2);
    l.column(1).Width = 0;
    load(s, l, 0, "ListaMagazzino", headedJob({"Totale: 25,00"}));
    const PreviewModel& m = s.shown;
    EXPECT_EQ(m.TxtNumCopie, "1");
    EXPECT_TRUE(m.formatoA4);
    EXPECT_TRUE(m.verticale);
    EXPECT_EQ(m.CmbStampantiItems, (QStringList{"EpsonBar=Bar", "Ufficio"}));
    EXPECT_EQ(m.CmbStampanti, "Ufficio");
    EXPECT_TRUE(m.totali[0].visible && m.totali[0].checked);
    EXPECT_EQ(m.totali[0].caption, "Totale: 25,00");
    EXPECT_FALSE(m.totali[1].visible);
    EXPECT_EQ(m.campi[0].value, 0);
    EXPECT_EQ(m.campi[1].value, 1);
    EXPECT_EQ(m.ListaAnteprimaStampa.column(2).Width, 2000);
    EXPECT_EQ(m.ListaAnteprimaStampa.count(), 2);
    EXPECT_EQ(m.LblCliente[0], "Trattoria Da Gino");
}

// Saved totals: "Falso" hides a slot; a caption with a column sums that column, currency words
// taken out, with the narrower width.
TEST(PreviewLoader, SavedTotalsAndColumnSums) {
    PreviewSite s;
    const QString section = "File_ListaFatture";
    s.site.setIni("Liste.ini", section, "Totale0", "Falso");
    s.site.setIni("Liste.ini", section, "Totale2", "Incasso");
    s.site.setIni("Liste.ini", section, "Colonna2", "3");
    s.site.setIni("Liste.ini", section, "StampaVerticale", "Falso");
    ListModel l = articles(2);
    l.item(1).setSubItems(3, "12,50 Euro");
    l.item(2).setSubItems(3, "7,50 Euro");
    load(s, l, 0, "ListaFatture", headedJob({"Totale: 20,00"}));
    const PreviewModel& m = s.shown;
    EXPECT_FALSE(m.totali[0].visible);
    EXPECT_TRUE(m.totali[2].visible);
    EXPECT_EQ(m.totali[2].caption, "Incasso: 20,00");
    EXPECT_EQ(m.totali[2].widthTwips, 3255);
    EXPECT_FALSE(m.verticale);
}

// The column sum counts every row, well past 32,767, and refuses a column it cannot sum.
TEST(PreviewLoader, ColumnSumHasNoRowLimit) {
    SiteFixture site;
    ListModel l;
    l.addColumn("a");
    l.addColumn("b");
    std::vector<ListItem> rows(40000);
    for (ListItem& r : rows) r.setSubItems(1, "1");
    l.setItems(std::move(rows));
    EXPECT_EQ(CalcolaTotaleLista(l, 1), platform::Currency(40000));
    // Amounts add up exactly: 0,10 ten thousand times is 1.000,00, grouping marks and units read.
    std::vector<ListItem> cents(10000);
    for (ListItem& r : cents) r.setSubItems(1, "0,10");
    cents[0].setSubItems(1, "1.000,10 Euro");
    l.setItems(std::move(cents));
    EXPECT_EQ(CalcolaTotaleLista(l, 1), platform::Currency(2000));
    EXPECT_THROW(CalcolaTotaleLista(l, 0), AppError);
}

// The totals of a restaurant invoice reprinted from the receipt history come from its VAT
// lines at their own rates, not from one rate guessed from the language.
TEST(PreviewLoader, ReceiptHistoryTotalsUseTheRates) {
    struct Case {
        std::vector<std::pair<const char*, double>> grossAtRate;
        QString taxable, vat, total;
    } cases[] = {
        {{{"6.05", 10}, {"4.95", 10}}, "Tot. Imp.: 10,00", "Tot. Iva: 1,00", "Totale11,00"},
        {{{"11", 10}, {"12.2", 22}}, "Tot. Imp.: 20,00", "Tot. Iva: 3,20", "Totale23,20"},
        // a thousands amount and a taxable base of a half cent (0,375: to the even cent)
        {{{"1234.5", 10}, {"0.39", 4}}, "Tot. Imp.: 1.122,65", "Tot. Iva: 112,24", "Totale1.234,89"},
    };
    for (const Case& c : cases) {
        PreviewSite s;
        PrintJob job = headedJob();
        for (auto [gross, rate] : c.grossAtRate) job.vatLines.push_back(vatLineFromGross(platform::Currency::fromText(gross), rate));
        load(s, articles(1), 5, "ListaAnteStoricoQuorvin", std::move(job), "StoricoScontrino");
        EXPECT_EQ(s.shown.totali[0].caption, c.taxable);
        EXPECT_EQ(s.shown.totali[1].caption, c.vat);
        EXPECT_EQ(s.shown.totali[3].caption, c.total);
        EXPECT_FALSE(s.shown.totali[3].enabled);
        EXPECT_TRUE(s.shown.totali[3].bold);
    }
}

// 4500 twips print 92 mm wide in portrait (91.5, halves to even) and 140 mm in landscape; a
// column left out gets width 0 in its box and in the list.
TEST(PreviewModel, PrintArrayFromTheControls) {
    for (bool portrait : {true, false}) {
        PreviewSite s;
        load(s, articles(1, 4500), 0, "X", headedJob());
        PreviewModel& m = s.shown;
        m.verticale = portrait;
        m.CkCampoStampa_Click(1, 0);
        m.defineArray();
        const RigaStampa& c = m.job.array[1];
        EXPECT_EQ(c.Testo[1], "Cod.");
        EXPECT_EQ(c.Testo[2], "Qt");
        EXPECT_EQ(c.Larghezza[1], portrait ? 92 : 140);
        EXPECT_EQ(m.campi[1].width, "0");
        EXPECT_EQ(m.ListaAnteprimaStampa.column(2).Width, 0);
    }
}

// Column boxes and width boxes, and the copies box.
TEST(PreviewModel, ColumnAndCopiesHandlers) {
    SiteFixture site;
    PreviewModel m;
    struct Case {
        QString width;
        int value, expectedWidth;
        QString expectedText;
    } cases[] = {{"1500", 1, 1500, "1500"}, {"abc", 1, 800, "800"}, {"0", 1, 800, "800"}, {"-5", 1, 800, "800"},
                 {"1500", 0, 0, "1500"}};
    for (const Case& c : cases) {
        m.campi[2].width = c.width;
        m.CkCampoStampa_Click(2, c.value);
        EXPECT_EQ(m.ListaAnteprimaStampa.column(3).Width, c.expectedWidth) << c.width.toStdString();
        EXPECT_EQ(m.campi[2].width, c.expectedText);
    }
    m.CkCampoStampa_Click(2, 1);
    m.TxtLarghezzaCampo_Change(2, "abc");
    EXPECT_EQ(m.ListaAnteprimaStampa.column(3).Width, 1500);
    m.TxtLarghezzaCampo_Change(2, "-40");  // refused: the column keeps its width
    EXPECT_EQ(m.ListaAnteprimaStampa.column(3).Width, 1500);
    m.TxtLarghezzaCampo_Change(2, "900");
    EXPECT_EQ(m.ListaAnteprimaStampa.column(3).Width, 900);
    m.TxtNumCopie_Change("2x");
    EXPECT_EQ(m.TxtNumCopie, "");
}

// Saving: an unticked total is stored as "Falso", the automatic ones as column "-1" and a slot the
// job does not fill not at all; leaving saves only the widths, and leaving does not stop the next
// preview's PDF.
TEST(PreviewModel, SettingsSavedAndExitOwnsItsStop) {
    PreviewSite s;
    load(s, articles(3), 0, "ListaX", headedJob({"Tot A", "Tot B"}));
    PreviewModel& m = s.shown;
    m.totali[1].checked = false;
    m.formatoA4 = false;
    m.Salvaimpostazionistampa();
    EXPECT_EQ(s.liste("File_ListaX", "Colonna0"), "-1");
    EXPECT_EQ(s.liste("File_ListaX", "Totale1"), "Falso");
    EXPECT_EQ(s.liste("File_ListaX", "Totale5"), "<none>");  // a slot the job leaves unfilled stays unstored
    EXPECT_EQ(s.liste("File_ListaX", "Formato"), "80mm");
    m.verticale = false;
    m.CmdUscita_Click();
    EXPECT_TRUE(m.interrupted);
    EXPECT_EQ(s.liste("File_ListaX", "StampaVerticale"), "Vero");

    load(s, articles(3), 0, "ListaX", headedJob({"Tot A"}));
    EXPECT_TRUE(CreaFilePdf(s.shown));
    EXPECT_FALSE(s.shown.totali[1].visible);
    s.shown.interrupted = true;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_FALSE(CreaFilePdf(s.shown));
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Processo di Anteprima Interrotto!");
}

// A PDF file that cannot be created, abandoned in the writer's box ("Termina"): the export stops
// with "Processo di Anteprima Interrotto!" and writes nothing more.
TEST(PreviewPdf, FileAbandonedInTheWritersBoxStopsTheExport) {
    PreviewSite s;
    load(s, articles(3), 0, "ListaX", headedJob({"Tot A"}));
    const QString pdf = platform::localPath(s.shown.pdfPath());
    ASSERT_TRUE(QDir().mkpath(pdf));  // a folder of that name: the file cannot be opened
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    script.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_FALSE(CreaFilePdf(s.shown));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Processo di Anteprima Interrotto!");
    const QString log = QString::fromLatin1(s.site.readFile("DataBase/Errori.ini"));
    EXPECT_TRUE(log.contains("*-Modulo_FUNZIONI-pdf-]")) << log.toStdString();
    EXPECT_FALSE(log.contains("CreaFilePdf")) << log.toStdString();
    QDir(pdf).removeRecursively();
    // The next export is not stopped by the earlier one.
    EXPECT_TRUE(CreaFilePdf(s.shown));
}

// Rows per page of the PDF: a list with logo and addressee 36, without addressee 40, without
// either 43; a document 26, or 33 without the extra information. One row more starts page 2.
TEST(PreviewPdf, RowsPerPage) {
    struct Case {
        QString kind;
        bool logo, addressee, moreInfo;
        int rows;
    } cases[] = {{"0", true, true, true, 36},  {"0", true, false, true, 40}, {"0", false, false, true, 43},
                 {"1", true, true, true, 26},  {"2", false, true, false, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.kind + QString(" logo %1 addressee %2 more %3").arg(c.logo).arg(c.addressee).arg(c.moreInfo)).toStdString());
        PreviewSite s;
        if (c.logo) {
            s.site.writeFile("logo.bmp", makeBitmap(2, 2, 24, {QByteArray(6, 'x'), QByteArray(6, 'y')}));
            DbPuntoCassa.exec("UPDATE InformazioniUtente SET NomeLogoStampa = ?", {s.site.path("logo.bmp")});
        }
        s.site.setIni("SetUp.ini", "FatturaHotel", "StampaMoreInfo", c.moreInfo ? "Vero" : "Falso");
        EXPECT_EQ(previewPageFrame(c.kind == "0", c.logo, c.addressee, c.moreInfo).N - 1, c.rows);
        for (int extra : {0, 1}) {
            const qint16 kind = static_cast<qint16>(c.kind.toInt());
            load(s, articles(c.rows + extra), kind, "Righe", headedJob({"Totale: 1"}, c.addressee));
            ASSERT_TRUE(CreaFilePdf(s.shown));
            EXPECT_EQ(pdfPages(platform::localPath(s.shown.pdfPath())), 1 + extra);
        }
    }
}

// The totals box of a list encloses every column of totals, also the third one at x 1.5.
TEST(PreviewPdf, TotalsBoxHoldsItsTotals) {
    struct Case {
        int count;
        double left, right;
    } cases[] = {{0, 12.0, 19.5}, {3, 12.0, 19.5}, {5, 6.0, 20.5}, {8, 1.0, 20.5}};
    for (const Case& c : cases) {
        const PreviewBox b = listTotalsBox(c.count);
        EXPECT_DOUBLE_EQ(b.x, c.left);
        EXPECT_DOUBLE_EQ(b.x + b.w, c.right);
        if (c.count > 6) EXPECT_LT(b.x, 1.5);
    }
    PreviewSite s;
    load(s, articles(2), 0, "Tot8", headedJob({"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"}));
    ASSERT_TRUE(CreaFilePdf(s.shown));
    const QString text = pdfText(platform::localPath(s.shown.pdfPath()));
    for (const char* t : {"T1", "T7", "T8", "pag. 1", "di 1", "Trattoria Da Gino", "Articolo 2"})
        EXPECT_TRUE(text.contains(t)) << t;
}

// An invoice's VAT summary shows each rate line with the rate it was given, the third line
// included, and the total.
TEST(PreviewPdf, InvoiceFooterRates) {
    PreviewSite s;
    load(s, articles(1), 2, "Fattura", invoiceJob(), "FrmBollaMag");
    ASSERT_TRUE(CreaFilePdf(s.shown));
    const QString path = platform::localPath(s.shown.pdfPath());
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains("Totale Fattura: 168,00"));
    EXPECT_TRUE(text.contains(QRegularExpression("25,00\\s+1,00\\s+4")));
    EXPECT_TRUE(text.contains(QRegularExpression("100,00\\s+22,00\\s+22")));
    EXPECT_FALSE(text.contains("Sconto"));
}

// The base line (in points) of the text drawn as the given text: the text's position stands in
// the record before it.
double summaryBaseLine(const QString& pdfPath, const QString& shown) {
    QFile f(platform::localPath(pdfPath));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression at(QStringLiteral("([-0-9.]+) ([-0-9.]+) Td$"));
    for (const QStringList& stream : streamRecords(f.readAll()))
        for (qsizetype i = 1; i < stream.size(); ++i)
            if (stream[i] == "(" + shown + ") Tj") {
                const QRegularExpressionMatch m = at.match(stream[i - 1]);
                if (m.hasMatch()) return m.captured(2).toDouble();
            }
    return -1;
}

// The summary's lines, at 0.3 cm from each other: the exempt amount on B - 0.9 (B = 7.5 with the
// transport block), the first rate line on B - 1.2 with or without it, the total beside the last.
TEST(PreviewPdf, InvoiceSummaryLinesOnTheirBaseLines) {
    const double cm = 72 / 2.54;
    struct Case {
        const char *exempt, *taxable;
        double exemptAt, rateAt, totalAt;
    } cases[] = {
        {"10", "100", 6.6, 6.3, 6.3},
        {"0", "100", -1, 6.3, 6.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exempt);
        PreviewSite s;
        PrintJob job = headedJob();
        RigaStampa& t = job.array[3];
        t.Testo[1] = "132,00";
        t.Testo[4] = c.exempt;
        t.Testo[6] = c.taxable;
        t.Testo[7] = "22";
        job.slotRates = std::array<double, 3>{22, 10, 4};
        load(s, articles(1), 2, "Fattura", std::move(job), "FrmBollaMag");
        ASSERT_TRUE(CreaFilePdf(s.shown));
        if (c.exemptAt > 0) EXPECT_NEAR(summaryBaseLine(s.shown.pdfPath(), "10,00"), c.exemptAt * cm, 0.01);
        EXPECT_NEAR(summaryBaseLine(s.shown.pdfPath(), "100,00"), c.rateAt * cm, 0.01);
        EXPECT_NEAR(summaryBaseLine(s.shown.pdfPath(), "Totale Fattura: 132,00"), c.totalAt * cm, 0.01);
    }
}

// A job that names no rates for its slots prints those of the in-memory VAT-rate table: entry 3
// on the first line, entry 1 on the second, entry 0 on the third.
TEST(PreviewPdf, InvoiceFooterRatesFromTheVatTable) {
    PreviewSite s;
    AliquoteRam() = {{0, 22, "Ordinaria", 0}, {0, 10, "Ridotta", 0}, {0, 5, "Minima", 0}, {0, 4, "Super ridotta", 0}};
    PrintJob job = headedJob();
    RigaStampa& t = job.array[3];
    const char* cells[] = {"148,00", "", "", "", "", "25", "1", "20", "2", "100", "0"};
    for (int i = 0; i < 11; ++i) t.Testo[i + 1] = cells[i];
    load(s, articles(1), 2, "Fattura", std::move(job), "FrmBollaMag");
    ASSERT_TRUE(CreaFilePdf(s.shown));
    const QString text = pdfText(platform::localPath(s.shown.pdfPath()));
    EXPECT_TRUE(text.contains(QRegularExpression("25,00\\s+1,00\\s+4\\b")));
    EXPECT_TRUE(text.contains(QRegularExpression("20,00\\s+2,00\\s+10\\b")));
    EXPECT_TRUE(text.contains(QRegularExpression("100,00\\s+22,00\\s+22\\b")));
}

// A delivery note's footer prints its lines under the signature; the end mark after the last
// (a note has two lines, the third slot holds the mark) is no text of the note's.
TEST(PreviewPdf, DeliveryNoteFooterLinesWithoutTheEndMark) {
    for (const QStringList& lines : {QStringList{"Trasporto a mezzo: Vettore", "Totale Colli: 2"}, QStringList{"Riga uno", "Riga due", "Riga tre"}}) {
        SCOPED_TRACE(lines.join('|').toStdString());
        PreviewSite s;
        load(s, articles(1), 1, "ListaBolla", headedJob(lines), "FrmBollaMag");
        ASSERT_TRUE(CreaFilePdf(s.shown));
        const QString text = pdfText(platform::localPath(s.shown.pdfPath()));
        for (const QString& line : lines) EXPECT_TRUE(text.contains(line)) << line.toStdString();
        EXPECT_TRUE(text.contains("Firma"));
        EXPECT_FALSE(text.contains('*')) << text.toStdString();
    }
}

// A column too narrow for its title or its cells at the print's size: each is drawn smaller to
// stand whole inside its column (an amount cut to "12,5" read as another amount, titles ran over
// their neighbours), and only what would not fit even so is cut.
TEST(PreviewPdf, TitlesAndCellsStandWholeInTheirColumns) {
    PreviewSite s;
    ListModel l = articles(2, 700);
    l.item(1).setSubItems(1, "Articolo");
    l.item(1).setSubItems(2, "1.234,56");
    // A text too long even at the smallest size says it is cut: "250 m" read as a whole word.
    l.item(2).setSubItems(1, "Aceto balsamico di Modena IGP 250 ml");
    load(s, l, 0, "Stretta", headedJob({"Totale: 1"}));
    ASSERT_TRUE(CreaFilePdf(s.shown));
    QByteArray out;
    const QString path = platform::localPath(s.shown.pdfPath());
    ASSERT_EQ(runTool("pdftotext", {"-bbox", path, "-"}, &out), 0);
    // Words as pdftotext boxes them, by their text: left and right edge in points.
    std::map<QString, std::pair<double, double>> words;
    const QRegularExpression word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (auto it = word.globalMatch(QString::fromUtf8(out)); it.hasNext();) {
        const auto m = it.next();
        words.emplace(m.captured(3), std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    for (const char* whole : {"Descrizione", "Importo", "1.234,56", "Articolo"})
        EXPECT_TRUE(words.count(whole)) << whole << " printed whole";
    QString cut;
    for (const auto& [text, box] : words)
        if (QString("Aceto balsamico di Modena IGP 250 ml").contains(text.left(text.size() - 3)) && text.endsWith("...")) cut = text;
    EXPECT_FALSE(cut.isEmpty()) << "the long text's last word printed with its cut marked";
    // The titles in their order, each ending before the next begins.
    const char* titles[] = {"Cod.", "Descrizione", "Qt", "Importo"};
    for (int i = 0; i + 1 < 4; ++i) {
        ASSERT_TRUE(words.count(titles[i]) && words.count(titles[i + 1])) << titles[i];
        EXPECT_LE(words[titles[i]].second, words[titles[i + 1]].first) << titles[i] << " runs into " << titles[i + 1];
    }
}

// On an English station a list never shown (an order's print list) prints its column titles in
// English, as the lists on screen do ("Descrizione" and "Costo" printed Italian); its page count
// reads "Page 1 of 1" (the list's reader gives every translation a capital: "Page 1 Of 1").
TEST(PreviewPdf, ColumnTitlesInTheStationsLanguage) {
    PreviewSite s;
    station().Lingua = "English";
    addTranslation("Descrizione", "Description");
    addTranslation("Importo", "Amount");
    addTranslation("Pag.", "Page");
    addTranslation("di", "Of");
    load(s, articles(1), 0, "Inglese", headedJob({"Totale: 1"}));
    ASSERT_TRUE(CreaFilePdf(s.shown));
    const QString text = pdfText(platform::localPath(s.shown.pdfPath()));
    for (const char* english : {"Description", "Amount", "Cod.", "Qt", "Page 1", "of 1"}) EXPECT_TRUE(text.contains(english)) << english;
    EXPECT_FALSE(text.contains("Of 1"));
    for (const char* italian : {"Descrizione", "Importo"}) EXPECT_FALSE(text.contains(italian)) << italian;
    station().Lingua = "Italiano";
}

// The 80 mm article line is exactly 45 characters after its codes with the amount intact.
TEST(PreviewPrint, ArticleLineIs45Characters) {
    SiteFixture site;
    struct Case {
        double quantity;
        QString description;
        platform::Currency amount;
        QString expected;
    } cases[] = {
        {2, "Pizza", platform::Currency::fromText("12.5"), "|L|N2 Pizza" + QString(33, ' ') + "12,50"},
        {1, QString(60, 'x'), platform::Currency::fromText("1234.5"), "|L|N1 " + QString(35, 'x') + "1.234,50"},
        {1.5, "Vino", platform::Currency(), "|L|N1,5 Vino" + QString(36, ' ') + "0"},
    };
    for (const Case& c : cases) {
        const QString line = articleLine(c.quantity, c.description, c.amount);
        EXPECT_EQ(line.toStdString(), c.expected.toStdString());
        EXPECT_EQ(line.size() - 4, 45);
    }
}

// 80 mm: the ticket file is written from the list (a quantity that is no number becomes 1) and
// routed as "Anteprima" to the chosen printer's centre; A4 prints the PDF with its copies, fitted
// to the paper.
TEST(PreviewPrint, EightyMillimetresAndA4) {
    PreviewSite s;
    load(s, articles(2), 0, "Ticket", headedJob());
    PreviewModel& m = s.shown;
    m.ListaAnteprimaStampa.item(2).setSubItems(2, "due");
    m.formatoA4 = false;
    m.CmbStampanti = "EpsonBar=Bar";
    CmdStampa_Click(m);
    ASSERT_EQ(s.centres.rows.size(), 1u);
    EXPECT_EQ(s.centres.rows[0].codicetarvo240, "DRIVER");
    EXPECT_EQ(s.centres.rows[0].NumPorta, 9);
    const QStringList lines = platform::readLines(s.site.path("Stampe/FileStampaPOS.Txt"));
    EXPECT_EQ(lines.first(), "|B|CTrattoria Da Gino");
    EXPECT_TRUE(lines.contains("|L|N1 Articolo 2" + QString(45 - 12 - 5, ' ') + "12,50"));
    EXPECT_EQ(lines.last(), "|R|BTotale  25,00");
    EXPECT_EQ(m.ListaAnteprimaStampa.item(2).SubItems(2), "1");
    // the list has 4 columns: columns 8 and 10 of each row cannot be normalised, each one logged
    EXPECT_EQ(s.site.errorLog().count("-CreaFileStampaPOS-"), 4) << s.site.errorLog().toStdString();

    struct Printed {
        QString pdf, printer;
        int copies;
    };
    std::vector<Printed> printed;
    previewOutputs().printPdf = [&](const QString& pdf, const QString& printer, int copies) {
        printed.push_back({pdf, printer, copies});
    };
    m.formatoA4 = true;
    m.CmbStampanti = "Ufficio";
    m.TxtNumCopie = "3";
    CmdStampa_Click(m);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].printer, "Ufficio");
    EXPECT_EQ(printed[0].copies, 3);
    EXPECT_EQ(pdfPages(printed[0].pdf), 1);
    EXPECT_EQ(s.centres.rows.size(), 1u);
    const QStringList lp = spoolerArguments("C:\\Stampe\\x.pdf", "Ufficio", 3);
    EXPECT_EQ(lp.mid(0, 6), (QStringList{"-d", "Ufficio", "-n", "3", "-o", "fit-to-page"}));
    EXPECT_EQ(lp.last(), platform::localPath("C:\\Stampe\\x.pdf"));
    resetPreviewOutputs();
}

// A4 through the system's spooler: when lp refuses the job (no printer, no default destination)
// the user is told so, with lp's own words, and the failure is logged; a job lp takes says nothing.
// The preview's caller learns the last print's outcome.
TEST(PreviewPrint, ASpoolerThatRefusesTheJobIsReported) {
    PreviewSite s;
    load(s, articles(1), 0, "Ticket", headedJob());
    PreviewModel& m = s.shown;
    m.formatoA4 = true;
    m.CmbStampanti = "Ufficio";
    // The spooler of the station: a stand-in lp first on the PATH.
    const QString bin = s.site.path("bin");
    platform::makeFolders(bin);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ":" + path);
    const auto spooler = [&](const QString& body) {
        QFile f(bin + "/lp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    spooler("echo 'lp: Error - No default destination.' >&2; exit 1");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        CmdStampa_Click(m);
        EXPECT_EQ(script.pending(), 0) << "a refused print said nothing";
        ASSERT_FALSE(script.shown().isEmpty());
        const QString told = script.shown()[0].texts["LblTitolo"];
        EXPECT_TRUE(told.contains("lp: Error - No default destination.")) << told.toStdString();
        EXPECT_TRUE(told.startsWith("Stampante non pronta. Verificare.")) << told.toStdString();
        EXPECT_EQ(m.ultimaStampa, false) << "the caller is told the print did not go";
    }
    spooler("echo 'request id is Ufficio-1 (1 file(s))'; exit 0");
    {
        ModalScript script;
        CmdStampa_Click(m);
        EXPECT_TRUE(script.shown().isEmpty()) << "a print the spooler took was reported";
        EXPECT_EQ(m.ultimaStampa, true);
    }
    qputenv("PATH", path);
}

// Spreadsheet and text exports write the printed columns only, each text escaped or quoted;
// the word-processor document leaves the hidden column out and pads the others.
TEST(PreviewExports, SpreadsheetTextAndWord) {
    PreviewSite s;
    ListModel l = articles(2);
    l.item(1).Text = "<b>A&1</b>";
    l.item(1).setSubItems(3, "1;5 \"x\"");
    load(s, l, 0, "Export", headedJob());
    PreviewModel& m = s.shown;
    m.CkCampoStampa_Click(1, 0);

    ASSERT_TRUE(CmdAnteprimaExcell_Click(m));
    const QString page = platform::readText(excelPath(m));
    EXPECT_TRUE(page.contains("<td align=left><font size=1><b>Cod.</b></td><td><font size=1><b>Qt</b></td>"));
    EXPECT_TRUE(page.contains("<tr align=right><td align=right><font size=1> &lt;b&gt;A&amp;1&lt;/b&gt;</td>"
                              "<td align=center><font size=1>2</td><td align=right><font size=1>1;5 &quot;x&quot;</td></tr>"));
    EXPECT_FALSE(page.contains("Articolo"));
    EXPECT_EQ(s.opened.size(), 1);

    ASSERT_TRUE(CmdFileTesto_Click(m));
    EXPECT_EQ(platform::readLines(m.TxtPathSalvataggio),
              (QStringList{"<b>A&1</b>;2;\"1;5 \"\"x\"\"\";", "A2;2;12,50;"}));

    WordDocument written;
    previewOutputs().writeWordDocument = [&](const QString&, const WordDocument& d) { written = d; };
    ASSERT_TRUE(CmdAnteprimaWord_Click(m));
    ASSERT_EQ(written.rows.size(), 2u);
    const int chars = 2000 * 75 / 9900;
    EXPECT_EQ(written.rows[1], (QStringList{"A2" + QString(chars - 2, ' '), "2" + QString(chars - 1, ' '),
                                            "12,50" + QString(chars - 5, ' ')}));
    EXPECT_EQ(written.fontName, "Verdana");
    resetPreviewOutputs();

    m.ListaAnteprimaStampa.clear();
    QFile::remove(platform::localPath(excelPath(m)));
    EXPECT_FALSE(CmdAnteprimaExcell_Click(m));
    EXPECT_FALSE(platform::fileExists(excelPath(m)));
}

// The mail carries the list as it is now, and an output does not start while another runs.
TEST(PreviewExports, MailSendsAFreshPdfAndOutputsDoNotOverlap) {
    PreviewSite s;
    load(s, articles(1), 0, "Mail", headedJob());
    PreviewModel& m = s.shown;
    ASSERT_TRUE(CreaFilePdf(m));
    m.TxtTitolo1 = "Titolo Nuovo";
    QString attachment;
    previewOutputs().sendMail = [&](const QString& to, const QString&, const QString&, const QString& a) {
        EXPECT_EQ(to, "a@b.it");
        attachment = a;
    };
    CmdMailAnteprima_Click(m);
    EXPECT_TRUE(m.mailVisible);
    m.txtDestinatario = "a@b.it";
    CmdInviaMail_Click(m);
    EXPECT_FALSE(m.mailVisible);
    ASSERT_FALSE(attachment.isEmpty());
    EXPECT_TRUE(pdfText(platform::localPath(attachment)).contains("Titolo Nuovo"));

    m.busy = true;
    EXPECT_FALSE(CmdAnteprimaExcell_Click(m));
    EXPECT_FALSE(CmdFileTesto_Click(m));
    EXPECT_FALSE(platform::fileExists(excelPath(m)));
    resetPreviewOutputs();
}

// The list print: titles, the addressee block and up to three totals; a room without a number
// heads the page with no names rather than those of an earlier print.
TEST(ListPrint, HeaderTotalsAndOccupants) {
    PreviewSite s;
    listPrintNeighbours().customer = [](qint32 code) -> std::optional<CustomerLines> {
        if (code == 0) return std::nullopt;
        return CustomerLines{QString("Cliente %1").arg(code), "Via Po 1", "56100", "Pisa", "IT1", "CF1"};
    };
    listPrintNeighbours().occupants = [](qint32 id, bool room) {
        EXPECT_TRUE(room);
        return id == 12 ? std::vector<qint32>{1, 2, 3, 4, 5, 6} : std::vector<qint32>{};
    };
    ListModel l = articles(2);
    QString t1 = "Lista", t2;
    qint32 code = 0;
    StampaLista(l, t1, t2, 4, 3, 4, 0, "", code);
    EXPECT_EQ(t2, station().programTitle);
    RigaStampa h = s.shown.job.array[0];
    EXPECT_EQ(h.Testo[3], " ");
    EXPECT_EQ(s.shown.TxtModuloChiamante, "StampaLista");
    EXPECT_EQ(s.shown.TxtNomePerSalvataggio, "File_StLista-4LstArticoli");
    EXPECT_EQ(s.shown.job.array[3].Testo[1], "Qt: 4,00");
    EXPECT_EQ(s.shown.job.array[3].Testo[2], "Importo: 25,00");
    EXPECT_EQ(s.shown.job.array[3].Testo[3], "*");

    const QString room = parolaChiave("Stanza");
    StampaLista(l, t1, t2, 4, 0, 0, 0, room + ":12", code);
    h = s.shown.job.array[0];
    EXPECT_EQ(h.Testo[1], "Cliente 1");
    EXPECT_EQ(h.Testo[4], "Cliente 4");
    EXPECT_EQ(h.Testo[5], "Lista");
    EXPECT_EQ(code, 6);
    EXPECT_EQ(s.shown.job.array[3].Testo[1], "*");

    StampaLista(l, t1, t2, 4, 0, 0, 0, room + ":", code);
    EXPECT_TRUE(s.shown.job.array[0].Testo[1].isEmpty());

    const int shows = s.shows;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    StampaLista(ListModel{}, t1, t2, 4, 0, 0, 0, "", code);
    EXPECT_EQ(s.shows, shows);
    resetListPrintNeighbours();
}

// The foot's sums are added as money from the cells as the station shows them: a thousand cents
// summed in a double came to 9,99. A quantity column keeps its form; a cell that is no number
// adds nothing.
TEST(ListPrint, FootSumsToTheCent) {
    PreviewSite s;
    struct Case {
        const char* language;
        int rows;
        const char* quantity;
        const char* amount;
        const char* foot;
    } cases[] = {
        {"Italiano", 1000, "2", "0,01", "Qt: 2.000,00 / Importo: 10,00"},
        {"Italiano", 1000, "0,335", "0,07", "Qt: 335,00 / Importo: 70,00"},
        {"Italiano", 3, "1.000", "1.234,56", "Qt: 3.000,00 / Importo: 3.703,68"},
        {"Italiano", 2, "1", "n.d.", "Qt: 2,00 / Importo: 0"},
        {"English", 1000, "0.5", "0.07", "Qt: 500.00 / Importo: 70.00"},
        {"English", 3, "1", "1,234.56", "Qt: 3.00 / Importo: 3,703.68"},
    };
    for (const Case& c : cases) {
        station().Lingua = c.language;
        ListModel l = articles(c.rows);
        for (int i = 1; i <= c.rows; ++i) {
            l.item(i).setSubItems(2, c.quantity);
            l.item(i).setSubItems(3, c.amount);
        }
        QString t1 = "Lista", t2 = "Articoli";
        qint32 code = 0;
        StampaLista(l, t1, t2, 4, 3, 4, 0, "", code);
        EXPECT_EQ((s.shown.job.array[3].Testo[1] + " / " + s.shown.job.array[3].Testo[2]).toStdString(), c.foot)
            << c.language << " " << c.rows << " x " << c.amount;
    }
    station().Lingua = "Italiano";
}

// The window: its first activation writes and shows the PDF; "Esci" saves the widths and closes.
// The PDF button: the page shows "not available" while the file is written and the file once it
// is; columns too wide ask first, and a "No" writes and opens nothing.
TEST(PreviewWindow, ThePdfButtonShowsTheFileOnceWritten) {
    PreviewSite s;
    setPreviewPresenter({});
    QString refused, accepted;
    bool picture = false;
    int openedAfterRefusal = -1;
    ModalScript script;
    script.expect("FrmAnteprimaStampa")
        .then([&](Form& f) {
            auto* adobe = f.findChild<QPushButton*>("CmdAnteAdobe");
            auto* page = f.findChild<QLabel*>("pagina");
            if (!adobe || !page) return;
            adobe->click();  // too wide: "No"
            refused = page->text();
            openedAfterRefusal = int(s.opened.size());
            adobe->click();  // too wide: "Si"
            accepted = page->text();
            picture = !page->pixmap().isNull();
        })
        .click("CmdUscita");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    script.expect("FrmNewMsgBox").click("CmdOk");
    load(s, articles(2, 3000), 0, "Larga", headedJob({"Totale: 25,00"}));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(refused.endsWith("AnteprimaNonDisponibile.pdf")) << refused.toStdString();
    EXPECT_EQ(openedAfterRefusal, 0);
    EXPECT_TRUE(picture || accepted.endsWith("File_Larga.pdf")) << accepted.toStdString();
    EXPECT_FALSE(accepted.contains("AnteprimaNonDisponibile"));
    ASSERT_EQ(s.opened.size(), 1);
    EXPECT_TRUE(s.opened[0].endsWith("File_Larga.pdf"));
    ASSERT_GE(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].caption, "Anteprima di Stampa");
}

TEST(PreviewWindow, FirstActivationBuildsThePdf) {
    PreviewSite s;
    setPreviewPresenter({});
    ModalScript script;
    script.expect("FrmAnteprimaStampa").click("CmdUscita");
    load(s, articles(3), 0, "Finestra", headedJob({"Totale: 75,00"}));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts["TxtTitolo1"], "Stampa Lista");
    EXPECT_EQ(script.shown()[0].texts["CkStampaTotali(0)"], "Totale: 75,00");
    EXPECT_EQ(pdfPages(s.site.path("Stampe/File_Finestra.pdf")), 1);
    EXPECT_EQ(s.liste("File_Finestra", "Campo2"), "2000");
    EXPECT_EQ(s.liste("File_Finestra", "Formato"), "A4");
}

namespace {

// The pages a print writes, against those pinned in tests/fixtures/printedpages/<name>.pdf (the
// pages as the preview printed them before its rows were read without being copied). When they
// differ, the file printed is left in the build folder for a look.
void expectPinnedPages(const QString& name, const QString& pdf) {
    QFile written(platform::localPath(pdf));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << pdf.toStdString();
    const QByteArray bytes = written.readAll();
    QFile pinned(QStringLiteral(ORDALIS_SOURCE_DIR) + "/tests/fixtures/printedpages/" + name + ".pdf");
    const QByteArray expected = pinned.open(QIODevice::ReadOnly) ? pinned.readAll() : QByteArray();
    if (bytes != expected) {
        QFile left(QStringLiteral(ORDALIS_BINARY_DIR) + "/printedpages-" + name + ".pdf");
        if (left.open(QIODevice::WriteOnly)) left.write(bytes);
    }
    EXPECT_TRUE(bytes == expected) << name.toStdString() << ": " << bytes.size() << " bytes printed, " << expected.size()
                                   << " pinned";
}

QByteArray fileBytes(const QString& path) {
    QFile f(platform::localPath(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The same rows as made, given on demand block by block, as a year's list gives them.
ListModel onDemandCopy(const ListModel& made) {
    ListModel l;
    l.Name = made.Name;
    for (int k = 1; k <= made.columnCount(); ++k) l.addColumn(made.column(k).Text, made.column(k).Width, made.column(k).Alignment);
    const std::vector<ListItem> rows = made.items();
    l.setRowsOnDemand(int(rows.size()), [rows](int first, int n) {
        return std::vector<ListItem>(rows.begin() + (first - 1), rows.begin() + (first - 1 + n));
    });
    return l;
}

}  // namespace

// The pages of a list of two pages printed through StampaLista with two totals, of a delivery
// note and of an invoice, byte for byte as pinned.
TEST(PreviewPdf, PagesAsPinned) {
    PreviewSite s;
    s.site.clock().set(QDateTime(QDate(2026, 12, 19), QTime(11, 0, 0)));
    ListModel list = articles(45);
    for (int i = 1; i <= 45; i += 7) list.item(i).setSubItems(3, QString("%1,25").arg(i * 101));
    QString t1 = "Stampa del 19/12/2026", t2 = "Stampa Lista Articoli";
    qint32 code = 0;
    StampaLista(list, t1, t2, 4, 3, 4, 0, "", code);
    ASSERT_TRUE(CreaFilePdf(s.shown));
    expectPinnedPages("list_two_pages", s.shown.pdfPath());

    PrintJob note = headedJob();
    note.array[3].Testo[1] = "Colli: 2";
    note.array[3].Testo[2] = "Peso: 4 kg";
    note.array[3].Testo[3] = "Vettore: Mittente";
    load(s, articles(3), 1, "Bolla", std::move(note), "FrmBollaMag");
    ASSERT_TRUE(CreaFilePdf(s.shown));
    expectPinnedPages("delivery_note", s.shown.pdfPath());

    load(s, articles(2), 2, "Fattura", invoiceJob(), "FrmBollaMag");
    ASSERT_TRUE(CreaFilePdf(s.shown));
    expectPinnedPages("invoice", s.shown.pdfPath());
}

// A list whose cells repeat, row after row and page after page, in narrow columns: the same text
// in columns of other widths and alignments, texts that print smaller or cut, escaped characters,
// characters outside the code page and empty cells, byte for byte as pinned.
TEST(PreviewPdf, RepeatedCellsPrintAsPinned) {
    PreviewSite s;
    s.site.clock().set(QDateTime(QDate(2026, 12, 29), QTime(9, 30, 0)));
    ListModel list = articles(130, 800);
    list.column(2).Width = 1400;
    const QStringList texts = {"Caff\u00e8", "12,50", "Vino (rosso) \\ 0,75 l", "", "Aceto balsamico di Modena IGP 250 ml",
                               "1.234.567,89", "\u20ac 3,00 \u03a9", "Acqua"};
    for (int i = 1; i <= list.count(); ++i) {
        ListItem& row = list.item(i);
        row.setSubItems(1, texts[i % texts.size()]);
        row.setSubItems(2, texts[(i / 3) % texts.size()]);
        row.setSubItems(3, i % 11 == 0 ? QString("%1,00").arg(i) : texts[(i * 5) % texts.size()]);
    }
    QString t1 = "Stampa del 29/12/2026", t2 = "Celle ripetute";
    qint32 code = 0;
    StampaLista(list, t1, t2, 4, 3, 4, 0, "", code);
    ASSERT_TRUE(CreaFilePdf(s.shown));
    expectPinnedPages("list_repeated_cells", s.shown.pdfPath());
}

// A list whose rows are made on demand prints, sums and exports what the same rows made give:
// the pages, the totals of the list print and of a column, the spreadsheet, the text file and the
// word-processor document.
TEST(PreviewOutputs, RowsOnDemandPrintAsTheRowsMade) {
    PreviewSite s;
    s.site.setIni("Liste.ini", "File_StLista-4LstArticoli", "Totale1", "Somma");
    s.site.setIni("Liste.ini", "File_StLista-4LstArticoli", "Colonna1", "3");
    previewOutputs().openFile = [](const QString&) {};
    previewOutputs().openText = [](const QString&) {};
    ListModel made = articles(3 * ListModel::kOnDemandBlock + 7);
    for (int i = 1; i <= made.count(); i += 5) made.item(i).setSubItems(3, QString("%1,5").arg(i));
    struct Printed {
        QByteArray pdf, spreadsheet, text;
        std::vector<QStringList> word;
        QString totals, columnSum;
    };
    const auto print = [&](const ListModel& l) {
        QString t1 = "Lista", t2 = "Articoli";
        qint32 code = 0;
        StampaLista(l, t1, t2, 4, 3, 4, 0, "", code);
        PreviewModel& m = s.shown;
        Printed p;
        p.totals = m.job.array[3].Testo[1] + " / " + m.job.array[3].Testo[2];
        p.columnSum = m.totali[1].caption;
        EXPECT_TRUE(CreaFilePdf(m));
        p.pdf = fileBytes(m.pdfPath());
        EXPECT_TRUE(CmdAnteprimaExcell_Click(m));
        p.spreadsheet = fileBytes(excelPath(m));
        EXPECT_TRUE(CmdFileTesto_Click(m));
        p.text = fileBytes(m.TxtPathSalvataggio);
        previewOutputs().writeWordDocument = [&](const QString&, const WordDocument& d) { p.word = d.rows; };
        EXPECT_TRUE(CmdAnteprimaWord_Click(m));
        return p;
    };
    const Printed fromMade = print(made);
    ListModel onDemand = onDemandCopy(made);
    const Printed fromOnDemand = print(onDemand);
    EXPECT_EQ(fromMade.totals, "Qt: 1.550,00 / Importo: 67.657,50");
    EXPECT_EQ(fromOnDemand.totals, fromMade.totals);
    EXPECT_EQ(fromOnDemand.columnSum, fromMade.columnSum);
    EXPECT_TRUE(fromOnDemand.pdf == fromMade.pdf);
    EXPECT_TRUE(fromOnDemand.spreadsheet == fromMade.spreadsheet);
    EXPECT_TRUE(fromOnDemand.text == fromMade.text);
    EXPECT_EQ(fromOnDemand.word, fromMade.word);
    // Nothing of it was made to be printed: neither the list nor the preview keeps its rows.
    EXPECT_TRUE(onDemand.rowsOnDemand());
    EXPECT_EQ(onDemand.rowsMade(), 0);
    EXPECT_TRUE(s.shown.ListaAnteprimaStampa.rowsOnDemand());
    EXPECT_EQ(s.shown.ListaAnteprimaStampa.rowsMade(), 0);
    resetPreviewOutputs();
}

// The sums that head a list's print add every row's number once and pass over what is none,
// whether the column repeats a few amounts or holds thousands apart.
TEST(ListPrint, SumsOfRepeatedAndDistinctAmounts) {
    PreviewSite s;
    ListModel l = articles(9000);
    for (int i = 1; i <= 9000; ++i) {
        ListItem& row = l.item(i);
        row.setSubItems(2, i % 3 == 0 ? "n/d" : i % 3 == 1 ? "2" : "");  // 3,000 of "2"
        row.setSubItems(3, i <= 5000 ? QString("%1,00").arg(i) : i <= 8000 ? "2,50" : "-");  // 1..5000, then 3,000 of 2,50
    }
    QString t1 = "Lista", t2 = "Somme";
    qint32 code = 0;
    StampaLista(l, t1, t2, 4, 3, 4, 0, "", code);
    EXPECT_EQ(s.shown.job.array[3].Testo[1], "Qt: 6.000,00");
    EXPECT_EQ(s.shown.job.array[3].Testo[2], "Importo: 12.510.000,00");
}

// The window in the station's look: the column switches, the header and tab frames, the kind of
// print and its two choices, the totals frame and its switches on the frame background with the
// title colour.
TEST(PreviewWindow, TheSwitchesAndFramesTakeTheStationsFrameColours) {
    PreviewSite s;
    setPreviewPresenter({});
    InterfaceSettings& ui = interfaceSettings();
    ui.Sfondo2 = 0x00202020;
    ui.ListTitleColor2 = 0x00404040;
    QStringList wrong;
    ModalScript script;
    script.expect("FrmAnteprimaStampa")
        .then([&](Form& f) {
            const QStringList names = {"CkCampoStampa(0)", "CkCampoStampa(39)", "FrClienti(0)",     "FrClienti(1)",
                                       "FrListeInserimento(0)", "FrListeInserimento(1)", "FrTipostampa", "OptStampa(0)",
                                       "OptStampa(1)",     "FrTotali",          "CkStampaTotali(0)", "CkStampaTotali(7)"};
            for (const QString& n : names) {
                QWidget* w = f.findChild<QWidget*>(n);
                if (!w || backColor(w) != 0x00202020u || foreColor(w) != 0x00404040u) wrong << n;
            }
        })
        .click("CmdUscita");
    load(s, articles(3), 0, "Finestra", headedJob({"Totale: 75,00"}));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
}

// The spreadsheet export of the window shows its progress frame over the rows, the bar from 0 to
// the number of rows and at the last row when the page is done; the frame goes once the file is
// written.
TEST(PreviewWindow, TheSpreadsheetExportShowsItsProgressOverTheRows) {
    PreviewSite s;
    setPreviewPresenter({});
    int shownMax = -1, lastValue = -1;
    bool upAfter = true;
    ModalScript script;
    script.expect("FrmAnteprimaStampa")
        .then([&](Form& f) {
            auto& w = static_cast<FrmAnteprimaStampa&>(f);
            auto* bar = w.CaricamentoInCorso->findChild<QProgressBar*>("ProgressBar1");
            ASSERT_TRUE(bar);
            const auto shown = w.model()->progress;
            w.model()->progress = [&, shown, bar, panel = w.CaricamentoInCorso](int value, int total) {
                shown(value, total);
                if (total >= 0 && panel->isVisible()) {
                    shownMax = bar->maximum();
                    lastValue = bar->value();
                }
            };
            w.CmdAnteprimaExcell->click();
            upAfter = w.CaricamentoInCorso->isVisible();
        })
        .click("CmdUscita");
    load(s, articles(3), 0, "Finestra", headedJob());
    EXPECT_EQ(shownMax, 3);
    EXPECT_EQ(lastValue, 3);
    EXPECT_FALSE(upAfter);
    EXPECT_EQ(s.opened.size(), 1);
}

// A window that hands its list to the preview by its name alone gets its loading notice shown
// while the list is copied, its bar over the rows, and hidden before the preview comes up. A
// window without the notice gets none and no error.
TEST(PreviewLoader, TheCallingWindowsNoticeStandsOverTheLoad) {
    PreviewSite s;
    struct Case {
        const char* window;
        bool withNotice;
    };
    for (const Case c : {Case{"frmConAvviso", true}, Case{"frmSenzaAvviso", false}}) {
        SCOPED_TRACE(c.window);
        auto* w = new Form;
        w->setObjectName(c.window);
        formregistry::adopt(c.window, w);
        w->Load();
        if (c.withNotice) makeLoadingPanel(w, 0, 0);
        QStringList events;
        int barMax = -1;
        setLoadingPanelHook([&](Form& f, bool on) {
            events << QString("%1 %2").arg(f.objectName(), on ? "shown" : "hidden");
            if (on) barMax = -2;
        });
        bool upAtTheShow = true;
        s.onShow = [&](PreviewModel&) {
            upAtTheShow = c.withNotice && w->control("CaricamentoInCorso")->isVisible();
            if (c.withNotice) barMax = qobject_cast<QProgressBar*>(w->control("ProgressBar1"))->maximum();
        };
        const QString logged = s.site.errorLog();
        load(s, articles(3), 0, "ListaArticoli", headedJob(), c.window);
        setLoadingPanelHook({});
        s.onShow = nullptr;
        EXPECT_FALSE(upAtTheShow);
        EXPECT_EQ(s.site.errorLog(), logged);
        if (c.withNotice) {
            EXPECT_EQ(events, (QStringList{QString(c.window) + " shown", QString(c.window) + " hidden"}));
            EXPECT_EQ(barMax, 3) << "the bar runs over the rows";
        } else {
            EXPECT_TRUE(events.isEmpty());
        }
        w->Unload();
    }
    // An empty list leaves the bar's maximum as the notice had it.
    auto* w = new Form;
    w->setObjectName("frmListaVuota");
    formregistry::adopt("frmListaVuota", w);
    w->Load();
    makeLoadingPanel(w, 0, 0);
    auto* bar = qobject_cast<QProgressBar*>(w->control("ProgressBar1"));
    int noticeMax = -1, shownMin = -1, shownMax = -1;
    setLoadingPanelHook([&](Form&, bool on) {
        if (on) noticeMax = bar->maximum();
    });
    s.onShow = [&](PreviewModel&) {
        shownMin = bar->minimum();
        shownMax = bar->maximum();
    };
    load(s, articles(0), 0, "ListaArticoli", headedJob(), "frmListaVuota");
    setLoadingPanelHook({});
    s.onShow = nullptr;
    EXPECT_EQ(shownMin, 0);
    EXPECT_GT(noticeMax, 0);
    EXPECT_EQ(shownMax, noticeMax);
    w->Unload();
}

// A tap on a title, the notes, the copies or a mail box takes its whole text: what is typed then
// replaces it.
TEST(PreviewWindow, ABoxTappedTakesItsWholeText) {
    PreviewSite s;
    setPreviewPresenter({});
    QStringList notSelected;
    ModalScript script;
    script.expect("FrmAnteprimaStampa")
        .then([&](Form& f) {
            auto& w = static_cast<FrmAnteprimaStampa&>(f);
            w.TxtTestoMail->setPlainText("Buongiorno");
            w.txtOggetto->setText("Lista");
            for (QWidget* box : std::initializer_list<QWidget*>{w.TxtTitolo1, w.TxtNumCopie, w.txtOggetto, w.TxtTestoMail}) {
                QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
                QCoreApplication::sendEvent(box, &in);
                QCoreApplication::processEvents();
                auto* line = qobject_cast<QLineEdit*>(box);
                const bool whole = line ? !line->text().isEmpty() && line->selectedText() == line->text()
                                        : w.TxtTestoMail->textCursor().selectedText() == "Buongiorno";
                if (!whole) notSelected << box->objectName();
            }
        })
        .click("CmdUscita");
    load(s, articles(3), 0, "Finestra", headedJob());
    EXPECT_TRUE(notSelected.isEmpty()) << notSelected.join(", ").toStdString();
}

// A step of the window's load that fails (a company column missing, or no company record at all,
// as on a site whose company data was never entered) is logged and asks Abort, Retry or Ignore:
// Ignore goes on and the window opens without the company lines; Abort ends the load there, the
// window still opening with what it had; Retry reads the record again, here once it is entered.
TEST(PreviewWindow, AFailingLoadStepAsks) {
    const char* const noColumn = "ALTER TABLE InformazioniUtente RENAME COLUMN PartitaIVA TO PIVA";
    const char* const noRecord = "DELETE FROM InformazioniUtente";
    struct Case {
        const char* fault;
        const char* answer;
        const char* enteredMeanwhile;  // the company name entered while the box asks, or empty
    };
    const Case cases[] = {
        {noColumn, "CmdOk", ""}, {noColumn, "cmdAnnulla", ""},
        {noRecord, "CmdOk", ""}, {noRecord, "cmdAnnulla", ""}, {noRecord, "CmdRiprova", "Bar Nuovo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fault) + " / " + c.answer);
        PreviewSite s;
        setPreviewPresenter({});
        DbPuntoCassa.exec(c.fault);
        ModalScript script;
        script.expect("FrmNewMsgBox")
            .then([&](Form&) {
                if (*c.enteredMeanwhile)
                    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale) VALUES (?)", {QString(c.enteredMeanwhile)});
            })
            .click(c.answer);
        script.expect("FrmAnteprimaStampa").click("CmdUscita");
        load(s, articles(3), 0, "Finestra", headedJob({"Totale: 75,00"}));
        EXPECT_EQ(script.pending(), 0);
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown()[0].caption, "MESSAGGIO DI ERRORE");
        const QString text = script.shown()[0].texts["LblTitolo"];
        EXPECT_TRUE(text.startsWith("Problemi nello svolgere correttamente la funzione! ")) << text.toStdString();
        if (c.fault == noRecord) EXPECT_TRUE(text.endsWith("No current record.")) << text.toStdString();
        EXPECT_EQ(script.shown()[1].texts["LblCliente1"], c.enteredMeanwhile);
        EXPECT_EQ(script.shown()[1].texts["TxtTitolo1"], "Stampa Lista");
        EXPECT_TRUE(s.site.siteErrorLog().contains("-FrmAnteprimaStampa-Form_Load-"));
    }
}

// The window shows the copy of the caller's list as it will print: its rows, in the station's list
// colours, a column shown only while its switch is ticked.
TEST(PreviewWindow, ShowsTheListAsItWillPrint) {
    PreviewSite s;
    setPreviewPresenter({});
    InterfaceSettings& ui = interfaceSettings();
    ui.ListBackColor1 = 0x00C0FFFF;
    ui.ListForeColor1 = 0x00400000;
    bool shown = false;
    int rows = 0, widthTicked = -1, widthUnticked = -1;
    QString cell;
    quint32 back = 0, fore = 0;
    ModalScript script;
    script.expect("FrmAnteprimaStampa")
        .then([&](Form& f) {
            auto* list = f.findChild<ListView*>("ListaAnteprimaStampa");
            if (!list) return;
            shown = list->isVisibleTo(&f);
            rows = list->QTreeView::model()->rowCount();
            cell = list->QTreeView::model()->index(1, 1).data().toString();
            back = backColor(list);
            fore = foreColor(list);
            widthTicked = list->columnWidth(1);
            f.findChild<QCheckBox*>("CkCampoStampa(1)")->click();  // untick "Descrizione"
            widthUnticked = list->columnWidth(1);
        })
        .click("CmdUscita");
    load(s, articles(3), 0, "Finestra", headedJob({"Totale: 75,00"}));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(cell, "Articolo 2");
    EXPECT_EQ(back, 0x00C0FFFFu);
    EXPECT_EQ(fore, 0x00400000u);
    EXPECT_GT(widthTicked, 0);
    EXPECT_EQ(widthUnticked, 0);
}

// The window's small handlers as the user meets them: a maximised window comes back to its size,
// letters typed into the copies box empty it, a width typed for an unticked column keeps it at 0
// and text typed for a ticked one changes nothing; leaving through the label of "Esci" saves the
// column widths only, so the orientation and format chosen since the last save are not kept.
TEST(PreviewWindow, SmallHandlersAndTheExitThroughItsLabel) {
    PreviewSite s;
    setPreviewPresenter({});
    bool maximised = true;
    QString copies;
    int widthUnticked = -1, widthTicked = -1;
    ModalScript script;
    script.expect("FrmAnteprimaStampa")
        .then([&](Form& f) {
            f.setWindowState(Qt::WindowMaximized);
            QCoreApplication::processEvents();
            maximised = f.windowState() & Qt::WindowMaximized;
            f.findChild<QCheckBox*>("CkCampoStampa(1)")->click();
        })
        .keys("TxtNumCopie", "x")
        .then([&](Form& f) {
            auto& w = static_cast<FrmAnteprimaStampa&>(f);
            QTest::keyClicks(w.TxtLarghezzaCampo[1], "5");
            QTest::keyClicks(w.TxtLarghezzaCampo[0], "abc");
            copies = w.TxtNumCopie->text();
            auto* list = f.findChild<ListView*>("ListaAnteprimaStampa");
            widthUnticked = list->columnWidth(1);
            widthTicked = list->columnWidth(0);
            w.OptStampa1->click();
            w.CkFormato1->click();
        })
        .click("LblPulsante(1)");
    load(s, articles(3), 0, "Finestra", headedJob());
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(maximised);
    EXPECT_EQ(copies, "");
    EXPECT_EQ(widthUnticked, 0);
    EXPECT_GT(widthTicked, 0);
    EXPECT_EQ(s.liste("File_Finestra", "Campo1"), "2000");
    EXPECT_EQ(s.liste("File_Finestra", "Campo2"), "0");
    EXPECT_EQ(s.liste("File_Finestra", "StampaVerticale"), "Vero");
    EXPECT_EQ(s.liste("File_Finestra", "Formato"), "A4");
    EXPECT_EQ(s.liste("File_Finestra", "NumCopie"), "1");
}

// The company's print logo stands in the header tab while the company record names a file that
// exists; a name of a missing file, or none, shows no logo.
TEST(PreviewWindow, TheHeaderShowsTheCompanysPrintLogo) {
    struct Case {
        const char* logo;  // the file NomeLogoStampa names, under the site; empty for none
        bool shown;
    } cases[] = {{"logo.png", true}, {"manca.png", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo);
        PreviewSite s;
        setPreviewPresenter({});
        QImage picture(300, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(s.site.path("logo.png"), "PNG"));
        DbPuntoCassa.exec("UPDATE InformazioniUtente SET NomeLogoStampa = ?", {*c.logo ? s.site.path(c.logo) : QString(" ")});
        bool shown = false;
        QSize size;
        ModalScript script;
        script.expect("FrmAnteprimaStampa")
            .then([&](Form& f) {
                auto* logo = f.findChild<QLabel*>("ImgLogo");
                ASSERT_NE(logo, nullptr);
                shown = logo->isVisibleTo(&f) && !logo->pixmap().isNull();
                size = logo->pixmap().size();
            })
            .click("CmdUscita");
        load(s, articles(3), 0, "Finestra", headedJob());
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(shown, c.shown);
        if (c.shown) EXPECT_EQ(size, QSize(120, 40));  // within its corner, its proportions kept
    }
}
