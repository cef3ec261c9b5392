// The print of the takings summary's unload list ("Prodotti"): the pages of two days of till sales
// booked by the till, byte for byte as pinned, printed from the rows read without making them in
// the list, in both layouts.
#include "tests/cashdesk/tillfixture.h"
#include "tests/reports/takingssale.h"
#include "tests/support/statementplans.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/translation.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "platform/paths.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "printing/previewoutputs.h"
#include "printing/previewpdf.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "departmenttable.h"
#include "uifixture.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

const QDate kDay(2024, 3, 12);

struct UnloadPrintSite : UiFixture {
    UnloadPrintSite() : UiFixture(Options{.withDatabases = true, .openDatabases = true}) {
        clock().set(QDateTime(kDay, QTime(18, 0)));
        parolechiavetradotte();
        DbPuntoCassa.exec("DELETE FROM InformazioniUtente");
        DbPuntoCassa.exec("INSERT INTO InformazioniUtente (RagioneSociale, Indirizzo, Città, IndLegale, PartitaIVA, CodiceFiscale) "
                          "VALUES ('Bar Centrale', 'Piazza Duomo 2', 'Lucca', '', '01234567890', '')");
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        setDepartments({{1, "Bar"}, {2, "Cucina"}}, 22);
        ProdottiRam().clear();
        resetCustomerTable();
        const char* names[] = {"Acqua naturale", "Caffè", "Panino al prosciutto", "Birra media"};
        for (int p = 0; p < 4; ++p) {
            const QString barcode = QString("80%1").arg(p + 1);
            RecordProdottoRam r = tillProduct(p + 1, QString::fromUtf8(names[p]), 1.5 + p, 0, qint16(p < 2 ? 1 : 2), barcode);
            r.NomeReparto = p < 2 ? "Bar" : "Cucina";
            r.AliquotaIva = 22;
            ProdottiRam().append(r);
            DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto) VALUES (?, ?, ?, ?)",
                       {p + 1, barcode, QString::fromUtf8(names[p]), p < 2 ? 1 : 2});
            DbBar.exec("INSERT INTO Magazzino (BarCode, Quantità, UnitaMisura) VALUES (?, 1000, 'PZ')", {barcode});
        }
        // Two days of sales, 52 lines: a page and a half of the list.
        int number = 0;
        for (const QDate& day : {kDay.addDays(-1), kDay})
            for (int r = 0; r < 13; ++r) {
                ReceiptRows rows;
                for (int l = 0; l < 2; ++l) {
                    const int p = (r + l) % 4 + 1;
                    const int qty = 1 + (r + l) % 3;
                    const auto text = [](double v) { return QString::number(v, 'f', 2).replace('.', ','); };
                    rows.push_back(tillRow(QString::number(qty), ProdottiRam()[p].Descrizione, text(p + 0.5), QString::number(p),
                                           text(qty * (p + 0.5)), p < 3 ? "1" : "2", QString("80%1").arg(p)));
                }
                ++number;
                bookTillSale(day, number, QTime(9 + r / 2, (r * 7) % 60), qint16(r % 3 == 2 ? 3 : 1), "10.00", std::move(rows),
                             "x-" + QString::number(number));
            }
    }
};

QByteArray fileBytes(const QString& path) {
    QFile f(platform::localPath(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray pinnedPages(const QString& name) {
    QFile f(QStringLiteral(ORDALIS_SOURCE_DIR) + "/tests/fixtures/printedpages/" + name + ".pdf");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Prints the window's panel as the preview's first activation does (the PDF written); the bytes
// of the pages.
template <class W>
QByteArray printPanel(W& w, int panel) {
    QByteArray pages;
    setPreviewPresenter([&](PreviewModel& m) {
        if (CreaFilePdf(m)) pages = fileBytes(m.pdfPath());
    }, true);
    w.CmdStampaLista_Click(panel);
    setPreviewPresenter(nullptr);
    return pages;
}

// The unload list is panel 0 of the 1024x768 window and panel 3 of the 800x600 one.
template <class W>
void expectPrintedAsPinned(int panel, const QString& pin) {
    UnloadPrintSite site;
    W& w = form<W>();
    w.Show();
    w.MaskDal->setDate(kDay.addDays(-1));
    w.MaskAl->setDate(kDay);
    w.CmdCerca_Click();
    const ListModel& list = w.ListaScarico->model();
    ASSERT_EQ(list.count(), 52);
    ASSERT_TRUE(list.rowsOnDemand());
    // The search's result painted, as the window shows it once the search returns: the rows it
    // shows are made then.
    QCoreApplication::processEvents();
    const int made = list.rowsMade();
    StatementPlans plans;
    const QByteArray pages = printPanel(w, panel);
    // The print's readings of the lines (its sums, its pages) step the index that holds every cell
    // they read in the list's order: no sort of the period's lines, no look-up of each in the table.
    const std::vector<StatementPlans::Ran> lines = plans.naming("MovimentiScarico");
    EXPECT_FALSE(lines.empty());
    for (const StatementPlans::Ran& r : lines) {
        EXPECT_TRUE(r.plan.contains("COVERING INDEX")) << r.plan.toStdString() << " <- " << r.sql.toStdString();
        EXPECT_FALSE(r.plan.contains("TEMP B-TREE")) << r.plan.toStdString() << " <- " << r.sql.toStdString();
    }
    const QByteArray expected = pinnedPages(pin);
    if (pages != expected) {
        QFile left(QStringLiteral(ORDALIS_BINARY_DIR) + "/printedpages-" + pin + ".pdf");
        if (left.open(QIODevice::WriteOnly)) left.write(pages);
    }
    EXPECT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages == expected) << pages.size() << " bytes printed, " << expected.size() << " pinned";
    // The print read the rows for itself: the list still makes only what it shows.
    EXPECT_TRUE(list.rowsOnDemand());
    EXPECT_EQ(list.rowsMade(), made);
    w.Unload();
}

// The two days searched on the window, its unload list left on demand; its whole rows.
std::vector<ListItem> searchedWholeRows(RiepilogoIncassi& w) {
    w.Show();
    w.MaskDal->setDate(kDay.addDays(-1));
    w.CmdCerca_Click();
    const ListModel& list = w.ListaScarico->model();
    std::vector<ListItem> whole;
    if (!list.rowsOnDemand()) return whole;  // a list made at once is not what these read
    list.eachRow([&](const ListItem& row) { whole.push_back(row); });
    return whole;
}

}  // namespace

TEST(UnloadListPrint, PagesAsPinnedWithoutMakingTheRows) { expectPrintedAsPinned<RiepilogoIncassi>(0, "takings_unload_list"); }

TEST(UnloadListPrint, PagesAsPinnedWithoutMakingTheRows800x600) {
    expectPrintedAsPinned<RiepilogoIncassi800x600>(3, "takings_unload_list_800x600");
}

// The sums that head the print read only the quantity and sale cells of a list on demand, its
// pages the cells they print: each cell asked, alone or with others, the cell its whole row has.
TEST(UnloadListPrint, ThePrintsSumsReadTheCellsOfTheWholeRows) {
    UnloadPrintSite site;
    RiepilogoIncassi& w = form<RiepilogoIncassi>();
    const ListModel& list = w.ListaScarico->model();
    const std::vector<ListItem> whole = searchedWholeRows(w);
    ASSERT_EQ(whole.size(), 52u);
    std::vector<std::vector<int>> asked{{7, 12}, {11}, {3, 12}, {}};  // the fourth: every cell
    for (int c = 0; c <= 28; ++c) {
        asked.push_back({c});
        asked[3].push_back(c);
    }
    for (const std::vector<int>& cells : asked) {
        size_t i = 0;
        list.eachRow([&](const ListItem& row) {
            ASSERT_LT(i, whole.size());
            for (int c : cells) EXPECT_EQ(row.cell(c), whole[i].cell(c)) << "row " << i << ", cell " << c;
            ++i;
        }, cells);
        EXPECT_EQ(i, whole.size());
    }
    EXPECT_FALSE(whole[0].cell(12).isEmpty());
    w.Unload();
}

// The print's pages take the cells of the rows by the stored values they are made of, without
// making the rows: each keyed row's cells are its whole row's, and within a reading one key of a
// cell always stands for one text, on an Italian station and an English one.
TEST(UnloadListPrint, TheKeyedRowsAreTheWholeRowsInBothLanguages) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        UnloadPrintSite site;
        station().Lingua = QString::fromLatin1(language);
        parolechiavetradotte();
        RiepilogoIncassi& w = form<RiepilogoIncassi>();
        const ListModel& list = w.ListaScarico->model();
        const std::vector<ListItem> whole = searchedWholeRows(w);
        ASSERT_EQ(whole.size(), 52u);
        std::vector<int> every;
        for (int c = 0; c <= 28; ++c) every.push_back(c);
        for (const std::vector<int>& cells : {every, std::vector<int>{0, 1, 2, 3, 7, 11, 12}, std::vector<int>{12}}) {
            size_t i = 0, keyed = 0;
            std::map<std::pair<int, std::string>, QString> textOf;  // by cell and key
            const bool read = list.eachKeyedRow([&](const ListModel::KeyedRow* k, const ListItem* item) {
                ASSERT_LT(i, whole.size());
                for (int c : cells) {
                    const QString text = k ? k->text(c) : item->cell(c);
                    EXPECT_EQ(text, whole[i].cell(c)) << "row " << i << ", cell " << c;
                    if (!k) continue;
                    const auto [at, added] = textOf.emplace(std::pair{c, std::string(k->key(c))}, text);
                    EXPECT_EQ(at->second, text) << "row " << i << ", cell " << c << ": one key, two texts";
                }
                keyed += k != nullptr;
                ++i;
            }, cells);
            EXPECT_TRUE(read);
            EXPECT_EQ(i, whole.size());
            EXPECT_EQ(keyed, whole.size());  // none made: every row given by its keys
        }
        // A cell's text repeats under one key: the 52 rows' products are four.
        std::set<std::string> products;
        list.eachKeyedRow([&](const ListModel::KeyedRow* k, const ListItem*) { if (k) products.insert(std::string(k->key(3))); }, {3});
        EXPECT_EQ(products.size(), 4u);
        w.Unload();
    }
}

// The print's totals, in the preview's boxes and in its footer, are the sums of the rows' quantity
// and sale cells on each road: added up as the PDF's pages print the rows (the window's road),
// before the spreadsheet export of a preview that wrote no PDF, and for a presenter that reads
// them before any PDF; on an Italian station and an English one.
TEST(UnloadListPrint, TheTotalsAreTheSumsOfTheRowsOnEachRoad) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        UnloadPrintSite site;
        station().Lingua = QString::fromLatin1(language);
        parolechiavetradotte();
        previewOutputs().openFile = [](const QString&) {};
        RiepilogoIncassi& w = form<RiepilogoIncassi>();
        const std::vector<ListItem> whole = searchedWholeRows(w);
        ASSERT_EQ(whole.size(), 52u);
        platform::Currency quantity, sale;
        for (const ListItem& row : whole) {
            if (isRegionalNumber(row.cell(7))) quantity += amountFromText(row.cell(7));
            if (isRegionalNumber(row.cell(12))) sale += amountFromText(row.cell(12));
        }
        EXPECT_NE(sale, platform::Currency());
        const ListModel& list = w.ListaScarico->model();
        const QStringList expected{Traduci(list.column(8).Text) + ": " + amountText(quantity, true),
                                   Traduci(list.column(13).Text) + ": " + amountText(sale, true)};
        enum Road { pages, spreadsheet, atOnce };
        for (Road road : {pages, spreadsheet, atOnce}) {
            SCOPED_TRACE(int(road));
            QStringList shown, footer;
            QString printed;
            setPreviewPresenter([&](PreviewModel& m) {
                if (road == pages && CreaFilePdf(m)) {
                    QProcess text;
                    text.start("pdftotext", {"-layout", platform::localPath(m.pdfPath()), "-"});
                    if (text.waitForFinished(30000)) printed = QString::fromUtf8(text.readAllStandardOutput());
                }
                if (road == spreadsheet) EXPECT_TRUE(CmdAnteprimaExcell_Click(m));
                shown = QStringList{m.totali[0].caption, m.totali[1].caption};
                footer = QStringList{m.job.array[3].Testo[1], m.job.array[3].Testo[2]};
            }, road != atOnce);
            w.CmdStampaLista_Click(0);
            setPreviewPresenter(nullptr);
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(footer, expected);
            for (const QString& total : expected)
                if (road == pages) EXPECT_TRUE(printed.contains(total)) << total.toStdString();
        }
        resetPreviewOutputs();
        w.Unload();
    }
}
