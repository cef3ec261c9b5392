#include "printing/clsprint.h"
#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "modalscript.h"
#include "pdftestsupport.h"
#include "printing/printsurface.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A recording printer with unprintable margins of 4 mm left and 3 mm top installed as the
// program-wide printer.
struct RecordingPrinter {
    RecordingSurface* rec;
    explicit RecordingPrinter(QPointF offset = {4, 3}) {
        auto surface = std::make_unique<RecordingSurface>(offset);
        rec = surface.get();
        setPrinter(std::move(surface));
        ErroreStampa = false;
        NumeroErrore = 0;
    }
    ~RecordingPrinter() { resetStationState(); }
    std::vector<SurfaceOp> of(SurfaceOp::Kind kind) const {
        std::vector<SurfaceOp> out;
        for (const SurfaceOp& op : rec->ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
};

}  // namespace

TEST(ClsPrint, LineSpacingStoresNegativeAsOne) {
    ClsPrint p;
    for (auto [in, out] : {std::pair{-2.0f, 1.0f}, {0.0f, 0.0f}, {2.5f, 2.5f}}) {
        p.setSpaziaturaLinea(in);
        EXPECT_FLOAT_EQ(p.SpaziaturaLinea(), out) << in;
    }
}

// Page coordinates reach the printer shifted by its margins, and read back unshifted.
TEST(ClsPrint, PositionsAreSheetCoordinates) {
    RecordingPrinter printer;
    ClsPrint p;
    p.setCurrentX(30);
    p.setCurrentY(40);
    EXPECT_FLOAT_EQ(p.CurrentX(), 30);
    EXPECT_FLOAT_EQ(p.CurrentY(), 40);
    EXPECT_DOUBLE_EQ(printer.rec->current.x(), 26);
    EXPECT_FLOAT_EQ(p.PageWidth(), 210);
    EXPECT_FLOAT_EQ(p.PageHeight(), 297);

    // A new wrapper starts at the sheet's corner: a text with no position of its own goes there.
    printer.rec->current = QPointF(12, 12);
    ClsPrint fresh;
    EXPECT_FLOAT_EQ(fresh.CurrentX(), 0);
    EXPECT_FLOAT_EQ(fresh.CurrentY(), 0);
    QString corner = "A";
    fresh.PrintLeft(-1, -1, corner, 0, 0);
    EXPECT_EQ(printer.rec->ops.back().at, QPointF(-4, -3));

    // Another printer with other margins: the same sheet position, never the old margins.
    RecordingPrinter other(QPointF(6, 5));
    QString t = "Ciao";
    ClsPrint().PrintLeft(20, 50, t, 0, 0);
    ASSERT_EQ(other.rec->ops.size(), 1u);
    EXPECT_EQ(other.rec->ops[0].at, QPointF(14, 45));
}

TEST(ClsPrint, MultiLineTextsAndFitting) {
    RecordingPrinter printer;
    ClsPrint p;
    p.setSpaziaturaLinea(2);
    QString text = "  uno  \r\ndue\rtre \nquattro";
    const QString original = text;
    p.PrintLeft(20, 50, text, 5, 0);
    EXPECT_EQ(text, original);  // the caller's text is not changed
    const double h = printer.rec->textHeight("x");
    ASSERT_EQ(printer.rec->texts(), (QStringList{"uno", "due", "tre \nquattro"}));
    EXPECT_EQ(printer.rec->ops[0].at, QPointF(25 - 4, 50 - 3));  // indent on the first line only
    EXPECT_EQ(printer.rec->ops[1].at.x(), 20 - 4);
    EXPECT_NEAR(printer.rec->ops[1].at.y(), 50 + h + 2 - 3, 1e-4);
    EXPECT_EQ(printer.rec->ops[2].at.x(), 20 - 4);
    EXPECT_NEAR(printer.rec->ops[2].at.y(), 50 + 2 * (h + 2) - 3, 1e-4);

    // One line cut to 10 mm: PrintLeft keeps the beginning, PrintRight the end, both written back.
    const QString whole = "Abcdefghijklmnop";
    QString left = whole, right = whole;
    p.PrintLeft(10, 10, left, 0, 10);
    p.PrintRight(100, 10, right, 0, 10);
    EXPECT_TRUE(QString("Abcdefghijklmnop").startsWith(left));
    EXPECT_TRUE(QString("Abcdefghijklmnop").endsWith(right));
    EXPECT_LE(p.TextWidth(left), 10);
    EXPECT_GT(p.TextWidth(whole.left(left.size() + 1)), 10);
    EXPECT_LE(p.TextWidth(right), 10);
    EXPECT_GT(p.TextWidth(whole.right(right.size() + 1)), 10);
    // The right-aligned text ends at x.
    const SurfaceOp& r = printer.rec->ops.back();
    EXPECT_NEAR(r.at.x() + 4 + printer.rec->textWidth(right), 100, 1e-9);

    // A width smaller than any character prints nothing.
    QString tiny = "W";
    p.PrintLeft(10, 10, tiny, 0, 1);
    EXPECT_TRUE(tiny.isEmpty());
}

TEST(ClsPrint, ShapeRadiusIsCutToHalfTheSmallerSide) {
    RecordingPrinter printer(QPointF(0, 0));
    ClsPrint p;
    float rounded = 8;
    p.PrintShape(10, 20, 40, 10, rounded);
    EXPECT_FLOAT_EQ(rounded, 5);
    const auto arcs = printer.of(SurfaceOp::Arc);
    ASSERT_EQ(arcs.size(), 4u);
    for (const SurfaceOp& a : arcs) EXPECT_DOUBLE_EQ(a.radius, 5);
    EXPECT_EQ(arcs[0].at, QPointF(45, 25));  // top-right corner, 5 inside
    const auto lines = printer.of(SurfaceOp::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].at, QPointF(15, 20));
    EXPECT_EQ(lines[0].to, QPointF(45, 20));
    EXPECT_EQ(p.CurrentX(), 50);
    EXPECT_EQ(p.CurrentY(), 30);

    printer.rec->ops.clear();
    float square = 0;
    p.PrintShape(10, 20, 40, 10, square);
    EXPECT_TRUE(printer.of(SurfaceOp::Arc).empty());
    EXPECT_EQ(printer.of(SurfaceOp::Line).size(), 4u);
}

TEST(ClsPrint, PictureSizes) {
    RecordingPrinter printer(QPointF(0, 0));
    ClsPrint p;
    QImage image(100, 50, QImage::Format_RGB32);
    image.setDotsPerMeterX(4000);  // 25 mm wide
    image.setDotsPerMeterY(4000);  // 12.5 mm high
    struct Case {
        float height, width;
        QSizeF size;
    } cases[] = {
        {25, 45, {45, 25}}, {25, 0, {25, 25}}, {0, 45, {45, 12.5}}, {-1, 45, {25, 12.5}}, {0, 0, {25, 12.5}},
    };
    for (const Case& c : cases) {
        printer.rec->ops.clear();
        p.PrintPicture(7, 5, image, c.height, c.width);
        ASSERT_EQ(printer.rec->ops.size(), 1u);
        EXPECT_EQ(printer.rec->ops[0].size, c.size) << c.height << " " << c.width;
        EXPECT_EQ(printer.rec->ops[0].at, QPointF(7, 5));
    }
}

// A failing drawing shows the "ClsPrint" box every time and flags the error; the caller goes on.
TEST(ClsPrint, FailingDrawingIsReportedNotThrown) {
    RecordingPrinter printer;
    printer.rec->failDrawing = [](const SurfaceOp& op) { return op.kind == SurfaceOp::Text; };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    ClsPrint p;
    QString t = "Totale";
    p.PrintLeft(10, 10, t, 0, 0);
    p.PrintCentre(10, 10, t, 0);
    EXPECT_EQ(NumeroErrore, 1);
    EXPECT_TRUE(ErroreStampa);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].startsWith("Errore nella routine di stampa"));
    // Ending the job clears the flag for the next one.
    p.EndDoc();
    EXPECT_FALSE(ErroreStampa);
}

// Each holder takes the next free number, gives it back when closed or gone; output empties the
// file, input needs it to be there.
TEST(ClsPrintDoc, FileNumbersOpenAndClose) {
    QTemporaryDir dir;
    const QString out = dir.filePath("uscita.txt"), in = dir.filePath("manca.txt");
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vecchio");
    old.close();
    ClsPrintDoc first;
    EXPECT_EQ(first.handle(), 0);
    first.OpenFile(out, 1);
    EXPECT_EQ(first.handle(), 1);
    EXPECT_EQ(first.Filename(), out);
    EXPECT_EQ(QFileInfo(out).size(), 0);
    {
        ClsPrintDoc second;
        second.OpenFile(out, 0);
        EXPECT_EQ(second.handle(), 2);
        ClsPrintDoc missing;
        EXPECT_THROW(missing.OpenFile(in, 0), AppError);
        EXPECT_EQ(missing.handle(), 0);
    }
    ClsPrintDoc third;
    third.OpenFile(out, 0);
    EXPECT_EQ(third.handle(), 2);  // given back when the second holder went
    first.CloseFile();
    EXPECT_EQ(first.handle(), 0);
    first.CloseFile();
    ClsPrintDoc fourth;
    fourth.OpenFile(out, 0);
    EXPECT_EQ(fourth.handle(), 1);
}

// The PDF back end draws through the same painter as the printer: a valid file with the texts.
TEST(PrintSurface, PdfFileBackEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    setPrinter(openPdfSurface(path));
    ClsPrint p;
    QString a = "Conto tavolo 12", b = "Totale 35,00";
    float r = 3;
    QString first = "Fine";
    p.PrintRight(190, 40, first, 0, 0);  // measured before the job has begun
    p.PrintLeft(20, 20, a, 0, 0);
    p.PrintShape(10, 10, 100, 40, r);
    p.NewPage();
    p.PrintRight(190, 20, b, 0, 0);
    p.EndDoc();
    resetPrinter();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(runTool("qpdf", {"--check", path}), 0);
    QByteArray text;
    ASSERT_EQ(runTool("pdftotext", {"-layout", path, "-"}, &text), 0);
    EXPECT_TRUE(text.contains("Conto tavolo 12"));
    EXPECT_TRUE(text.contains("Totale 35,00"));
    // The right-aligned word ends at 190 mm (538.6 pt).
    QByteArray boxes;
    ASSERT_EQ(runTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"}, &boxes), 0);
    const QRegularExpressionMatch m =
        QRegularExpression("xMax=\"([0-9.]+)\"[^>]*>Fine<").match(QString::fromUtf8(boxes));
    ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 190 * 72 / 25.4, 1.5);
    QByteArray info;
    runTool("pdfinfo", {path}, &info);
    EXPECT_TRUE(QString(info).contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
}

TEST(PrintSurface, RegistryOrderIsStable) {
    PrinterRegistry::setNames([] { return QStringList{"zebra", "Brother", "epson", "Canon"}; });
    EXPECT_EQ(PrinterRegistry::names(), (QStringList{"Brother", "Canon", "epson", "zebra"}));
    resetStationState();
}

// No printer: the surface refuses with 20526 rather than drawing nowhere.
TEST(PrintSurface, NoPrinterRefuses) {
    PrinterRegistry::setNames([] { return QStringList{}; });
    auto surface = openSystemPrinter();
    try {
        surface->setOrientation(1);
        surface->printText("x");
        FAIL() << "printed without a printer";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, ErrNo::NoDefaultPrinter);
    }
    resetStationState();
}
