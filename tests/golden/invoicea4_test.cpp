// The invoice from receipts on an A4 printer, as the printer is handed it: every drawing of the
// document, one a line, on an Italian and on an English station. The printer of this test sets
// every character 1 mm wide, so that where a text stands follows from its anchor and its length.
#include "core/base/stationstate.h"
#include "core/settings/companydata.h"
#include "documents/invoices/invoicea4.h"
#include "goldencase.h"
#include "printing/printsurface.h"
#include "sitefixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct MillimetreSurface : RecordingSurface {
    double textWidth(const QString& text) const override { return text.size(); }
};

QString mm(double v) { return QString::number(std::round(v * 100) / 100); }

// "T<page> <size>[b][i] <x>,<y> <text>"; "L<page> <style>/<width> <x>,<y> <x>,<y>";
// "A<page> <style>/<width> <x>,<y> r<radius> <start>+<span>"; "P" a new page, "E" the document's
// end. A line of no length draws nothing and is left out.
QByteArray drawings(const std::vector<SurfaceOp>& ops) {
    QString out;
    for (const SurfaceOp& op : ops) {
        const QString page = QString::number(op.page);
        const QString pen = QString::number(op.style) + '/' + QString::number(op.width);
        switch (op.kind) {
        case SurfaceOp::Text:
            out += 'T' + page + ' ' + QString::number(op.font.size) + (op.font.bold ? "b" : "") + (op.font.italic ? "i" : "") + ' ' +
                   mm(op.at.x()) + ',' + mm(op.at.y()) + ' ' + op.text + '\n';
            break;
        case SurfaceOp::Line:
            if (op.at == op.to) break;
            out += 'L' + page + ' ' + pen + ' ' + mm(op.at.x()) + ',' + mm(op.at.y()) + ' ' + mm(op.to.x()) + ',' + mm(op.to.y()) + '\n';
            break;
        case SurfaceOp::Arc:
            out += 'A' + page + ' ' + pen + ' ' + mm(op.at.x()) + ',' + mm(op.at.y()) + " r" + mm(op.radius) + ' ' + mm(op.start) + '+' +
                   mm(op.span) + '\n';
            break;
        case SurfaceOp::NewPage: out += "P\n"; break;
        case SurfaceOp::EndDoc: out += "E\n"; break;
        default: out += "?\n"; break;
        }
    }
    return out.toUtf8();
}

}  // namespace

TEST(GoldenFiles, InvoiceA4Page) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Italiano");
        SiteFixture site;
        station().Lingua = english ? "English" : "Italiano";
        CompanyData& c = companyData();
        c.RagioneSociale = "Trattoria Da Mario";
        c.Indirizzo = "Piazza Duomo 3";
        c.Città = "27100 Pavia";
        c.PartitaIVA = "09876543210";
        auto surface = std::make_unique<MillimetreSurface>();
        MillimetreSurface* printer = surface.get();
        setPrinter(std::move(surface));
        const auto money = [&](const char* italian) {
            QString t(italian);
            return english ? t.replace('.', '#').replace(',', '.').replace('#', ',') : t;
        };
        invoices::A4Invoice inv;
        inv.rows = {{"ABCDEFGHIJKLMNOPQ", "Tagliata di manzo", "2", money("1.234,50"), "", "10", "", Quantity::fromDouble(2),
                     platform::Currency::fromText("1234.50"), 10},
                    {"7", QString(85, 'x'), "5", money("10,50"), "", "22", "", Quantity::fromDouble(5), platform::Currency::fromText("10.50"),
                     22}};
        inv.totals = invoices::totalsOf(inv.rows);
        inv.intesta = "Bianchi";
        inv.indirizzo = "Via Po 2";
        inv.cap = "10100";
        inv.citta = "Torino";
        inv.codiceFiscale = "BNCMRA80A01L219X";
        inv.numero = "00012/24";
        inv.data = "05/03/2024";
        inv.note = "Consegna a domicilio";
        invoices::StampaFatturaA4(inv);
        expectGolden(english ? "invoice_a4_en" : "invoice_a4_it", drawings(printer->ops));
        resetPrinter();
        companyData() = CompanyData{};
    }
}
