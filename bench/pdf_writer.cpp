// Writing a 200-page text document with the PDF writer, and the same document through Qt's
// QPdfWriter for comparison (the writer is to stay several times faster).
#include "printing/pdfcreator.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Times the building of one 200-page PDF, first with clsPDFCreator and then with QPdfWriter, so
// the two timings can be set side by side. Each iteration makes a whole document from a new writer
// object, font set-up and closing included, and overwrites the file of the previous one in a
// temporary folder. The size of the last file goes out as the "bytes" counter. The main sets up Qt
// before the benchmarks run, as fonts need the application object.
static void BM_TextDocument200Pages(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.pdf");
    qint64 bytes = 0;
    for (auto _ : state) {
        clsPDFCreator pdf;
        pdf.setTitle("Elenco");
        pdf.setScaleMode(3);
        pdf.setPaperSize(0);
        pdf.setPaperHeight(32);
        // path is const and is read again for the size, so the call gets its own copy in each
        // iteration.
        QString name = path;
        pdf.InitPDFFile(name);
        pdf.LoadFont("Fnt1", "Times New Roman", 0);
        pdf.LoadFont("Fnt2", "Arial", 2);
        pdf.LoadFont("Fnt3", "Courier New", 0);
        pdf.LoadFontStandard("Fnt4", "Courier New", 3);
        for (int page = 1; page <= 200; ++page) {
            pdf.BeginPage();
            pdf.Rectangle(1, 1, 19, 30, 1, 0.1f);
            for (int line = 0; line < 50; ++line) {
                const float y = 29.5f - line * 0.55f;
                float x = 1.5f;
                pdf.DrawText(x, y, QStringLiteral("Articolo %1 - perché già (prova)").arg(line), "Fnt1", 10, 0, 0);
                x = 15;
                pdf.DrawText(x, y, QStringLiteral("%1,50").arg(page * line), "Fnt2", 10, 1, 0);
                x = 18;
                pdf.DrawText(x, y, QStringLiteral("%1").arg(line), "Fnt3", 10, 2, 0);
            }
            // Drawn by name on each page, while its content is given only after the last one; the
            // name must match the one passed to StartObject.
            pdf.DrawObject("Footers");
            pdf.EndPage();
        }
        pdf.StartObject("Footers", 0);
        float x = 18;
        pdf.DrawText(x, 0.5f, "di 200", "Fnt1", 8, 0, 0);
        pdf.EndObject();
        pdf.ClosePDFFile();
        bytes = QFileInfo(path).size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_TextDocument200Pages)->Unit(benchmark::kMillisecond);

// The same pages: a frame, 50 lines of three texts in three fonts, the footer.
static void BM_QPdfWriter200Pages(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("qt.pdf");
    qint64 bytes = 0;
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setTitle("Elenco");
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dots per inch one painter unit is one point, which the cm factor below relies on:
        // 72 / 2.54 is about 28.35 units.
        writer.setResolution(72);
        QPainter p(&writer);
        const QFont times("Times New Roman", 10), arial("Arial", 10), courier("Courier New", 10), small("Times New Roman", 8);
        const double cm = 72 / 2.54;
        for (int page = 1; page <= 200; ++page) {
            // The painter starts on a first page already there; a newPage() for page 1 would leave
            // a blank sheet in front.
            if (page > 1) writer.newPage();
            p.drawRect(QRectF(1 * cm, 1 * cm, 18 * cm, 29 * cm));
            for (int line = 0; line < 50; ++line) {
                const double y = (32 - 29.5 + line * 0.55) * cm;
                p.setFont(times);
                p.drawText(QPointF(1.5 * cm, y), QStringLiteral("Articolo %1 - perché già (prova)").arg(line));
                p.setFont(arial);
                p.drawText(QPointF(14 * cm, y), QStringLiteral("%1,50").arg(page * line));
                p.setFont(courier);
                p.drawText(QPointF(18 * cm, y), QStringLiteral("%1").arg(line));
            }
            p.setFont(small);
            p.drawText(QPointF(18 * cm, 31.5 * cm), "di 200");
        }
        // Finishes the document; without it the file would be completed only when the objects go
        // out of scope, after its size is read.
        p.end();
        bytes = QFileInfo(path).size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_QPdfWriter200Pages)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // QPdfWriter's fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
