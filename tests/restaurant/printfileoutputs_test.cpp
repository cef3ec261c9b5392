#include "restaurant/kitchen/printfileoutputs.h"

#include "core/base/stationstate.h"
#include "core/settings/stationsettings.h"
#include "fiscal/epson.h"
#include "modalscript.h"
#include "printing/printrouter.h"
#include "printing/printsurface.h"
#include "restaurantsite.h"

#include "core/data/databaseset.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

constexpr double kMmPerTwip = 25.4 / 1440.0;

// A site whose program printer is a recording surface; the print file is Stampe\Totali.txt.
struct OutputSite : RestaurantSite {
    RecordingSurface* surface = nullptr;
    OutputSite() {
        auto s = std::make_unique<RecordingSurface>();
        surface = s.get();
        setPrinter(std::move(s));
    }
    ~OutputSite() {
        resetPrinter();
        resetPrintRouterServices();
        resetStationState();
    }
    QString file(const QByteArray& content) {
        writeFile("Stampe/Totali.txt", content);
        return path("Stampe/Totali.txt");
    }
    std::vector<SurfaceOp> texts() const {
        std::vector<SurfaceOp> out;
        for (const SurfaceOp& op : surface->ops)
            if (op.kind == SurfaceOp::Text) out.push_back(op);
        return out;
    }
};

const QByteArray kTotals = "|C|BRISTORANTE DA MARIO\r\n"
                           "Tavolo 4\r\n"
                           "_____________\r\n"
                           "Coperto 2,50\r\n"
                           "Acqua minerale 1,50\r\n"
                           "|CPane 1,00\r\n"
                           "UnNomeDavveroMoltoMoltoLungo 3,00\r\n"
                           "La Finestra 2\r\n"
                           "_____________\r\n"
                           "Totale 8,00\r\n"
                           "_____________\r\n"
                           "|CGrazie\r\n"
                           "Fine\r\n";

TEST(ParallelPrinter, LaysOutHeaderBodyAndFooter) {
    OutputSite site;
    StampaSuLpt1(site.file(kTotals));
    const std::vector<SurfaceOp> ops = site.texts();
    QStringList texts;
    for (const SurfaceOp& op : ops) texts << op.text;
    EXPECT_EQ(texts, (QStringList{"RISTORANTE DA MARIO", "Tavolo 4", "_____________", "Coperto", "2,50",
                                  "Acqua minerale 1,50", "Pane", "1,00", "UnNomeDavveroMoltoMo", "3,00", "La Finestra 2",
                                  "_____________", "Totale", "8,00", "_____________", "Grazie", ""}));
    const RecordingSurface& s = *site.surface;
    auto op = [&](const QString& t) { return *s.findText(t); };
    // Header and footer lines with |C centred on 5350 twips; others at the left margin.
    for (const char* centred : {"RISTORANTE DA MARIO", "Grazie"})
        EXPECT_NEAR(op(centred).at.x(), (5350 * kMmPerTwip - s.textWidth(centred)) / 2, 1e-6) << centred;
    for (const char* left : {"Tavolo 4", "Coperto", "Acqua minerale 1,50", "Pane", "La Finestra 2", "Totale"})
        EXPECT_EQ(op(left).at.x(), 0) << left;
    // Amounts end at 3500 twips on the line of their name.
    for (const auto& [name, amount] : std::vector<std::pair<QString, QString>>{
             {"Coperto", "2,50"}, {"Pane", "1,00"}, {"UnNomeDavveroMoltoMo", "3,00"}, {"Totale", "8,00"}}) {
        EXPECT_NEAR(op(amount).at.x() + s.textWidth(amount), 3500 * kMmPerTwip, 1e-6) << amount.toStdString();
        EXPECT_EQ(op(amount).at.y(), op(name).at.y()) << amount.toStdString();
    }
    EXPECT_GT(op("Acqua minerale 1,50").at.y(), op("2,50").at.y());
    EXPECT_EQ(s.ops.back().kind, SurfaceOp::EndDoc);
}

TEST(ParallelPrinter, FontFromTheRootSettings) {
    struct Case {
        const char *name, *size, *bold, *italic;
        QString font;
        double points;
        bool isBold, isItalic;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "Verdana", 10, false, false},
        {"Courier New", "12", "Vero", "Falso", "Courier New", 12, true, false},
        {"Arial", "9", "VERO", "falso", "Arial", 9, false, true},
        {"Arial", "9", "vero", "False", "Arial", 9, false, true},
    };
    for (const Case& c : cases) {
        OutputSite site;
        const std::pair<const char*, const char*> keys[] = {{"FontNameParallelPrn", c.name},
                                                            {"FontSizeParallelPrn", c.size},
                                                            {"FontBoldParallelPrn", c.bold},
                                                            {"FontCorsivoParallelPrn", c.italic}};
        for (const auto& [key, value] : keys)
            if (value) site.setIni("StFisc.ini", "ST", key, value);
        StampaSuLpt1(site.file("Riga\r\nFine\r\n"));
        const SurfaceFont f = site.texts().at(0).font;
        SCOPED_TRACE(c.font.toStdString());
        EXPECT_EQ(f.name, c.font);
        EXPECT_EQ(f.size, c.points);
        EXPECT_EQ(f.bold, c.isBold);
        EXPECT_EQ(f.italic, c.isItalic);
    }
    // A size that is no number is logged; the other settings still apply.
    OutputSite site;
    site.setIni("StFisc.ini", "ST", "FontNameParallelPrn", "Arial");
    site.setIni("StFisc.ini", "ST", "FontSizeParallelPrn", "dieci");
    site.setIni("StFisc.ini", "ST", "FontBoldParallelPrn", "Vero");
    site.setIni("StFisc.ini", "ST", "FontCorsivoParallelPrn", "Si");
    StampaSuLpt1(site.file("Riga\r\nFine\r\n"));
    ASSERT_FALSE(site.texts().empty());
    const SurfaceFont f = site.texts().at(0).font;
    EXPECT_EQ(f.name, "Arial");
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.italic);
    EXPECT_TRUE(site.errorLog().contains("StampaSuLpt1"));
}

TEST(ParallelPrinter, AFailingPrinterStopsWithTheMessage) {
    OutputSite site;
    site.surface->notReady = true;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    StampaSuLpt1(site.file(kTotals));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "STAMPANTE IN ERRORE - Verificare che sia accesa.1");
    EXPECT_TRUE(site.texts().empty());
    EXPECT_FALSE(site.surface->jobOpen());
}

TEST(ParallelPrinter, TheRouterPrintsThroughIt) {
    OutputSite site;
    fiscalDevice().NameHD = "Para";
    QString f = site.file("|CConto\r\nFine\r\n");
    INVIA_FILE_IN_STAMPA("Preconto", f, "", "");
    EXPECT_EQ(site.surface->texts(), (QStringList{"Conto", ""}));
}

// The order-terminal styles |S and |T are layout codes too: neither printer puts them on paper.
TEST(ParallelPrinter, OrderTerminalStylesAreNotPrintedAsText) {
    OutputSite site;
    StampaSuLpt1(site.file("|SConto\r\n|T|CGrazie\r\nFine\r\n"));
    EXPECT_EQ(site.surface->texts(), (QStringList{"Conto", "Grazie", ""}));
}

struct FiscalPrinterSite : OutputSite {
    EpsonSimulator printer;
    FiscalPrinterSite() { setEpsonControl(&printer); }
    ~FiscalPrinterSite() { setEpsonControl(nullptr); }
    QStringList calls() const {
        QStringList out;
        for (const auto& c : printer.calls) {
            if (c.dispId == epsondisp::OpenNonFiscal) out << "open";
            else if (c.dispId == epsondisp::CloseNonFiscal) out << "close";
            else if (c.dispId == epsondisp::PrintNonFiscalLine) out << "line:" + c.args.value(2).toString();
            else out << QString::number(c.dispId);
        }
        return out;
    }
};

TEST(FiscalPrinterClosure, PrintsEachLineOnANonFiscalReceipt) {
    FiscalPrinterSite site;
    fiscalDevice().NameHD = "FISCALE";
    QString f = site.file("|C|BCORRISPETTIVI\r\n|L  Totale 12,00  \r\n\r\nla fine\r\nFine\r\n");
    INVIA_FILE_IN_STAMPA("CORRISPETTIVI", f, "", "");
    EXPECT_EQ(site.calls(),
              (QStringList{"open", "line:CORRISPETTIVI", "line:Totale 12,00", "line:", "line:la fine", "line:", "close"}));
}

TEST(FiscalPrinterClosure, AFailingLineShowsTheMessageAndClosesTheReceipt) {
    FiscalPrinterSite site;
    site.printer.status[epsondisp::PrintNonFiscalLine] = 1;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    StampaChiusuraSuMisuratore(site.file("Uno\r\nDue\r\nFine\r\n"));
    EXPECT_EQ(site.calls(), (QStringList{"open", "line:Uno", "close"}));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "STAMPANTE IN ERRORE - Verificare che sia accesa. Err.1");
}

struct NoticeRecorder : OrderTerminalNotice {
    QStringList notices;
    void queueNotice(const QString& kind, const QString& file, const QString& job, int port) override {
        notices << QString("%1|%2|%3|%4").arg(kind, file, job).arg(port);
    }
};

TEST(OrderTerminalPrint, KindPicksDocumentAndJobCode) {
    struct Case {
        qint16 kind;
        QString notice;
    } cases[] = {{1, "PRECONTO|F|Ric_FatB|0"}, {2, "Ricevuta|F|Ric_FatA|0"}, {3, "Fattura|F|Ric_FatA|0"}, {4, ""}, {0, ""}};
    for (const Case& c : cases) {
        OutputSite site;
        NoticeRecorder rec;
        printRouterServices().notice = &rec;
        StampaTM675("TM675", "F", c.kind);
        EXPECT_EQ(rec.notices.join(";"), c.notice) << c.kind;
    }
    // Through the main window's notice the document reaches the order terminal's print queue.
    {
        OutputSite site;
        const QString f = site.file("Conto\r\nFine\r\n");
        StampaTM675("TM675", f, 1);
        QSqlQuery q = DbTarvo.query("SELECT codicetarvo240, NomeFile FROM CodaComandi");
        ASSERT_TRUE(q.next()) << site.errorLog().toStdString();
        EXPECT_EQ(q.value(0).toString(), "Ric_FatB");
        EXPECT_EQ(q.value(1).toString(), f);
        EXPECT_FALSE(q.next());
    }
    // Without the main window's notice the failure is logged.
    OutputSite site;
    StampaTM675("TM675", "F", 1);
    EXPECT_TRUE(site.errorLog().contains("StampaTM675"));
}

}  // namespace
