#include "printing/a4page.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "modalscript.h"
#include "printing/clsprint.h"
#include "printing/printarray.h"
#include "printing/printsurface.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {

// A site with the company's row and a recording printer without margins.
struct A4Site {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    RecordingSurface* rec;

    A4Site() {
        auto surface = std::make_unique<RecordingSurface>();
        rec = surface.get();
        setPrinter(std::move(surface));
        DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
        DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale, Indirizzo, Città, IndLegale, PartitaIVA, "
                          "CodiceFiscale) VALUES ('Trattoria Da Gino', 'Via Roma 1', 'Pisa', '', '01234567890', "
                          "'GNIXXX')");
        newPrintArray();
        RigaStampa& header = VetStampa()[0];
        header.Testo[1] = "Rossi Mario";
        header.Testo[5] = "Ordine fornitore";
        header.Testo[6] = "N. 12";
        header.Testo[7] = "*";
        header.Testo[8] = "*";
        columns({{"Codice", 30, 0}, {"Descrizione", 100, 0}, {"Importo", 40, 2}});
        VetStampa()[3].Testo[1] = "*";
    }
    ~A4Site() { resetStationState(); }

    struct Column {
        QString title;
        qint16 width, alignment;
    };
    static void columns(const std::vector<Column>& cols) {
        RigaStampa& c = VetStampa()[1];
        int k = 1;
        for (const Column& col : cols) {
            c.Testo[k] = col.title;
            c.Larghezza[k] = col.width;
            c.Allineamento[k] = col.alignment;
            ++k;
        }
        c.Testo[k] = "*";
    }
    static void totals(const QStringList& texts) {
        RigaStampa& t = VetStampa()[3];
        for (int k = 1; k <= texts.size(); ++k) {
            t.Testo[k] = texts[k - 1];
            t.Dimensione[k] = 10;
        }
        t.Testo[texts.size() + 1] = "*";
    }
    void row(const QStringList& cells, qint16 kind = 0) {
        for (int k = 1; k <= cells.size(); ++k) VetStampa()[2].Testo[k] = cells[k - 1];
        StampaRigaCorpo(kind);
    }
    int count(SurfaceOp::Kind kind) const {
        int n = 0;
        for (const SurfaceOp& op : rec->ops) n += op.kind == kind;
        return n;
    }
    // The frame: the first rounded shape drawn (corner radius 1), from its top and right edges.
    QRectF frame() const {
        std::vector<SurfaceOp> lines;
        for (const SurfaceOp& op : rec->ops)
            if (op.kind == SurfaceOp::Line && lines.size() < 2) lines.push_back(op);
        if (lines.size() < 2) return {};
        return QRectF(QPointF(lines[0].at.x() - 1, lines[0].at.y()), QPointF(lines[1].at.x(), lines[1].to.y() + 1));
    }
};

}  // namespace

// The four layouts: frame, rows per page, title block, addressee box, page-number position.
TEST(A4Page, LayoutByKind) {
    struct Case {
        qint16 kind;
        bool listPortrait;
        int orientation;
        QRectF frame;
        qint16 rows;
        bool addresseeBox;
        double titleTop;
    } cases[] = {
        {0, true, 1, QRectF(QPointF(7, 40), QPointF(198, 250)), 35, false, 18},
        {0, false, 2, QRectF(QPointF(7, 40), QPointF(290, 162)), 19, false, 5},
        {1, false, 1, QRectF(QPointF(7, 70), QPointF(198, 230)), 26, true, 25},
        {2, false, 1, QRectF(QPointF(7, 70), QPointF(198, 230)), 23, true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " portrait " << c.listPortrait);
        A4Site s;
        SetStampaDefault(c.kind, false, c.listPortrait);
        EXPECT_EQ(NumeroErrore, 0) << s.site.siteErrorLog().toStdString();
        const PaginaA4State& pg = PaginaA4();
        EXPECT_EQ(QRectF(QPointF(pg.Sinistra, pg.Alto), QPointF(pg.Destra, pg.Basso)), c.frame);
        EXPECT_EQ(s.frame(), c.frame);
        EXPECT_EQ(pg.RighePerPagina, c.rows);
        EXPECT_EQ(pg.YIntestazione, c.frame.top() + 25);
        EXPECT_EQ(s.rec->orientation(), c.orientation);
        EXPECT_EQ(pg.Verticale, c.orientation == 1);
        // The addressee's name, right-aligned in the title block.
        const SurfaceOp* name = s.rec->findText("Rossi Mario");
        ASSERT_NE(name, nullptr);
        EXPECT_DOUBLE_EQ(name->at.y(), c.titleTop + 2);
        s.rec->font = name->font;
        EXPECT_NEAR(name->at.x() + s.rec->textWidth("Rossi Mario"), c.frame.right() - 5, 1e-9);
        // Addressee box: rounded corners of radius 5.
        int radius5 = 0;
        for (const SurfaceOp& op : s.rec->ops) radius5 += op.kind == SurfaceOp::Arc && op.radius == 5;
        EXPECT_EQ(radius5, c.addresseeBox ? 4 : 0);
        const SurfaceOp* page = s.rec->findText("Pg 1");
        ASSERT_NE(page, nullptr);
        EXPECT_DOUBLE_EQ(page->at.y(), c.frame.bottom() + 1);
        s.rec->font = page->font;
        EXPECT_NEAR(page->at.x() + s.rec->textWidth("Pg 1"), c.frame.right() - 2, 1e-9);
        // Letterhead and headings.
        EXPECT_NE(s.rec->findText("Trattoria Da Gino"), nullptr);
        EXPECT_NE(s.rec->findText("Via Roma 1"), nullptr);
        EXPECT_NE(s.rec->findText("Partita IVA: 01234567890"), nullptr);
        EXPECT_EQ(s.rec->findText("   C.F.: GNIXXX")->at.x(), 87);
        EXPECT_NE(s.rec->findText("Descrizione"), nullptr);
    }
}

// A document does not turn later lists to portrait: each print sets its own orientation.
TEST(A4Page, ListOrientationDoesNotLatch) {
    A4Site s;
    SetStampaDefault(1, false);
    StampaPiedeDocumento(true, 1);
    SetStampaDefault(0, false);
    EXPECT_FALSE(PaginaA4().Verticale);
    EXPECT_EQ(s.rec->orientation(), 2);
    EXPECT_EQ(PaginaA4().RighePerPagina, 19);
}

// No printer: the user is told and the caller sees a failure, so it prints no rows.
TEST(A4Page, PrinterNotReadyIsAFailure) {
    A4Site s;
    s.rec->notReady = true;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    SetStampaDefault(0, false);
    EXPECT_GT(NumeroErrore, 0);
    EXPECT_TRUE(s.rec->ops.empty());
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Stampante non pronta. Verificare.");
}

// After a failed drawing the rest of that print's pages keep only their frame; the next print
// starts afresh.
TEST(A4Page, PrintErrorStopsTheRestOfItsJobOnly) {
    A4Site s;
    SetStampaDefault(0, false, true);
    s.rec->failDrawing = [](const SurfaceOp& op) { return op.kind == SurfaceOp::Text && op.text == "boom"; };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    QString t = "boom";
    sharedPrint().PrintLeft(10, 10, t, 0, 0);
    s.rec->ops.clear();
    SetStampaDefault(0, true);
    EXPECT_TRUE(s.rec->texts().isEmpty());  // frame only
    EXPECT_EQ(s.count(SurfaceOp::Line), 4);
    s.rec->ops.clear();
    SetStampaDefault(0, false, true);
    EXPECT_NE(s.rec->findText("Trattoria Da Gino"), nullptr);
}

// Without the company's row each of the six letterhead lines fails and is logged on its own; the
// rest of the page is set up and the caller sees the error.
TEST(A4Page, MissingCompanyRowLogsEachLetterheadLine) {
    A4Site s;
    DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
    SetStampaDefault(0, false, true);
    EXPECT_GT(NumeroErrore, 0);
    EXPECT_EQ(s.site.siteErrorLog().count("*-Modulo Funzioni-SetStampaDefault-]"), 6) << s.site.siteErrorLog().toStdString();
    EXPECT_NE(s.rec->findText("Pg 1"), nullptr);
    EXPECT_NE(s.rec->findText("Descrizione"), nullptr);
}

TEST(A4Page, CellsAreCutToTheirColumn) {
    A4Site s;
    A4Site::columns({{"A", 20, 0}, {"B", 30, 2}, {"C", 40, 1}});
    SetStampaDefault(0, false, true);
    s.rec->ops.clear();
    // 21 "a" and 19 "t" in Arial 10 pt measure 59.8 mm: 20 x 40 / 60 - 1 = 12.3 -> 12 characters.
    const QString wide = QString(21, 'a') + QString(19, 't');
    s.row({wide, "12,50", ""});
    const QStringList texts = s.rec->texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], wide.left(12));
    EXPECT_EQ(texts[1], "12,50");
    EXPECT_EQ(texts[2], "");
    const double y = PaginaA4().YIntestazione + 1;
    EXPECT_EQ(s.rec->ops[0].at, QPointF(8, y));  // left: x + 1
    EXPECT_NEAR(s.rec->ops[1].at.x() + s.rec->textWidth("12,50"), 7 + 20 + 30 - 1, 1e-9);  // right: end at x - 1
    // The row buffer is emptied.
    EXPECT_TRUE(VetStampa()[2].Testo[1].isEmpty());
    // The next row goes 5 mm lower.
    s.rec->ops.clear();
    s.row({"x", "y", "z"});
    EXPECT_DOUBLE_EQ(s.rec->ops[0].at.y(), y + 5);
}

// The 35th row of a portrait list turns the page; total rows never do; continuation pages keep
// the print's own kind.
TEST(A4Page, PageBreaks) {
    A4Site s;
    SetStampaDefault(0, false, true);
    for (int i = 1; i <= 34; ++i) s.row({QString::number(i), "riga", "1"});
    EXPECT_EQ(s.count(SurfaceOp::NewPage), 0);
    s.row({"35", "riga", "1"});
    EXPECT_EQ(s.count(SurfaceOp::NewPage), 1);
    EXPECT_NE(s.rec->findText("Pg 2"), nullptr);
    EXPECT_EQ(PaginaA4().RigaCorrente, 0);

    // Total rows beyond the limit stay on the page.
    for (int i = 0; i < 34; ++i) s.row({"r", "r", "r"});
    s.row({"Totale", "", "100"}, 1);
    s.row({"Totale", "", "100"}, 1);
    EXPECT_EQ(s.count(SurfaceOp::NewPage), 1);
    EXPECT_TRUE(s.rec->ops.back().font.bold);

    // A document's continuation page is set up as a document (addressee box, its frame).
    A4Site d;
    SetStampaDefault(2, false);
    for (int i = 0; i < 23; ++i) d.row({"r", "r", "r"});
    EXPECT_EQ(d.count(SurfaceOp::NewPage), 1);
    int radius5 = 0;
    for (const SurfaceOp& op : d.rec->ops) radius5 += op.kind == SurfaceOp::Arc && op.radius == 5;
    EXPECT_EQ(radius5, 8);  // one addressee box on each page
    EXPECT_EQ(PaginaA4().RighePerPagina, 23);
}

// List totals: two texts per box line, the right box 28 mm high past two totals, a left box past
// four; the footer ends the job and the next print starts at page 1.
TEST(A4Page, ListFooterBoxes) {
    struct Case {
        QStringList totals;
        QStringList printed;
        std::vector<QRectF> boxes;
    } cases[] = {
        {{"Tot 1", "Tot 2", "Tot 3"},
         {"Tot 1", "Tot 2", "Tot 3", ""},
         {QRectF(119, 254, 70, 28)}},
        {{"T1", "T2", "T3", "T4", "T5"},
         {"T1", "T2", "T3", "T4", "T5", ""},
         {QRectF(119, 254, 70, 28), QRectF(4, 254, 70, 14)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totals.join(",").toStdString());
        A4Site s;
        SetStampaDefault(0, false, true);
        s.rec->ops.clear();
        A4Site::totals(c.totals);
        StampaPiedeDocumento(true, 0);
        EXPECT_EQ(s.rec->texts(), c.printed);
        // Each box: its top edge starts r = 5 right of its corner.
        std::vector<QRectF> boxes;
        const auto& ops = s.rec->ops;
        for (size_t i = 0; i + 7 < ops.size(); ++i)
            if (ops[i].kind == SurfaceOp::Line && ops[i + 1].kind == SurfaceOp::Arc && ops[i + 1].radius == 5 &&
                ops[i + 1].start == 0)
                boxes.push_back(QRectF(QPointF(ops[i].at.x() - 5, ops[i].at.y()),
                                       QPointF(ops[i + 2].at.x(), ops[i + 2].to.y() + 5)));
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(s.rec->ops.back().kind, SurfaceOp::EndDoc);
        EXPECT_EQ(PaginaA4().NumeroPagina, 0);
    }

    // A landscape list puts its totals box 70 mm further right, at x 189 (texts at 190).
    A4Site l;
    SetStampaDefault(0, false, false);
    l.rec->ops.clear();
    A4Site::totals({"Tot 1", "Tot 2"});
    StampaPiedeDocumento(true, 0);
    ASSERT_NE(l.rec->findText("Tot 1"), nullptr);
    EXPECT_EQ(l.rec->findText("Tot 1")->at, QPointF(190, PaginaA4().Basso + 5));
    EXPECT_EQ(l.rec->findText("Tot 2")->at, QPointF(190, PaginaA4().Basso + 11));
}

TEST(A4Page, DocumentFooterAndFields) {
    A4Site s;
    SetStampaDefault(1, false);
    s.rec->ops.clear();
    A4Site::totals({"Totale 100,00", "Imponibile 82,00", "IVA 18,00"});
    StampaPiedeDocumento(true, 1);
    const SurfaceOp* firma = s.rec->findText("Firma");
    ASSERT_NE(firma, nullptr);
    EXPECT_EQ(firma->at, QPointF(111, 242));
    EXPECT_TRUE(firma->font.bold);
    EXPECT_EQ(firma->font.size, 12);
    EXPECT_EQ(s.rec->findText("IVA 18,00")->at, QPointF(10, 243));
    EXPECT_EQ(s.rec->findText("Totale 100,00")->at, QPointF(160, 266));
    EXPECT_EQ(s.rec->findText("Imponibile 82,00")->at, QPointF(10, 266));

    s.rec->ops.clear();
    StampaCampo("Causale: vendita", 20, 100, 9, 1);
    ASSERT_EQ(s.rec->ops.size(), 1u);
    EXPECT_EQ(s.rec->ops[0].at, QPointF(21, 100));
    EXPECT_FALSE(s.rec->ops[0].font.bold);
    EXPECT_EQ(s.rec->ops[0].font.size, 9);
}
