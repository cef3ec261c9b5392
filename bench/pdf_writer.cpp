// Writing a 200-page text document with the PDF writer.
#include "printing/pdfcreator.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
