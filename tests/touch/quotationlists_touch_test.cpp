// The quotation window's three lists under a finger: a touched row opens what it opens, and the
// list stays where it was, its first columns (the price of a product, the barcode of a line, the
// number of a saved quotation) in view at their widths.
#include "core/data/databaseset.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/lists/registerframe.h"
#include "documents/offers/offerwindow.h"
#include "fingerkeys.h"
#include "modalscript.h"
#include "overpanel.h"
#include "printing/previewloader.h"
#include "printing/previewpdf.h"
#include "touchstation.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

FrmOfferte* openQuotations(TouchScreen& screen) {
    Form* main = formregistry::find("frmPrincipale");
    if (!main || !screen.tap(menuKey(*main, "CmdOfferta"))) return nullptr;
    auto* w = qobject_cast<FrmOfferte*>(formregistry::find("FrmOfferte"));
    return w && w->isVisible() ? w : nullptr;
}

int firstShownColumn(ListView* list) {
    int c = 0;
    while (c < list->header()->count() && list->isColumnHidden(c)) ++c;
    return c;
}

// A finger on a row near the right edge of the list as the screen shows it, where the row's cell
// runs on past the edge whenever the list is wider than its view; then the time a list takes to
// tell a tap from a double click, after which a list brings the touched cell into view.
bool tapRowAtRightEdge(TouchScreen& screen, ListView* list, int row) {
    const QRect r = list->visualRect(list->QTreeView::model()->index(row, firstShownColumn(list)));
    if (!r.isValid()) return false;
    const QPoint at = list->viewport()->mapToGlobal(QPoint(list->viewport()->width() - 12, r.center().y()));
    if (screen.tapAt(at) == nullptr) return false;
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    return true;
}

// Where a list stands: its sideways scroll and, for each shown column, its width and place.
struct ListPlace {
    int scroll = 0;
    QList<int> widths, lefts;
    bool operator==(const ListPlace&) const = default;
};
ListPlace placeOf(ListView* list) {
    ListPlace p;
    p.scroll = list->horizontalScrollBar()->value();
    for (int c = 0; c < list->header()->count(); ++c) {
        if (list->isColumnHidden(c)) continue;
        p.widths << list->columnWidth(c);
        p.lefts << list->columnViewportPosition(c);
    }
    return p;
}
std::string describe(const ListPlace& p) {
    QStringList cols;
    for (int k = 0; k < p.widths.size(); ++k) cols << QString("%1@%2").arg(p.widths[k]).arg(p.lefts[k]);
    return QString("scroll %1, columns %2").arg(p.scroll).arg(cols.join(' ')).toStdString();
}

// The first shown column of the list whole at the left of the view, at its designed width.
void expectFirstColumnInView(ListView* list, const char* what) {
    const int first = firstShownColumn(list);
    const int designed = twipsToPixels(list->model().column(first + 1).Width);
    EXPECT_GT(designed, 0) << what;
    EXPECT_EQ(list->columnWidth(first), designed) << what;
    EXPECT_EQ(list->columnViewportPosition(first), 0) << what;
}

// The demo station in the MAGAZZINO mode, the quotation window opened from its menu key.
struct QuotationStation {
    explicit QuotationStation(std::function<void(const QString& home)> beforeStart = {})
        : station("MAGAZZINO", std::move(beforeStart)) {
        if (station.knownScreen() && station.first) w = openQuotations(station.screen);
    }
    TouchStation station;
    TouchScreen& screen = station.screen;
    FrmOfferte* w = nullptr;
};
#define ASSERT_QUOTATIONS_OPEN(q)                                                   \
    SKIP_UNLESS_TOUCH_SCREEN((q).station);                                          \
    ASSERT_NE((q).station.first, nullptr) << (q).station.error.toStdString();       \
    ASSERT_NE((q).w, nullptr)

}  // namespace

// Each list touched near its right edge, where its cells run past the view: the row opens (the
// quantity frame for a product or a line, the quotation for a saved one) and the list has not
// moved sideways, nor has any column changed its width.
TEST(TouchQuotationLists, TouchedRowsLeaveTheListInPlace) {
    QuotationStation q;
    ASSERT_QUOTATIONS_OPEN(q);
    auto& [station, screen, w] = q;
    ASSERT_GT(w->ListProdotti->model().count(), 1);
    // The lists hold more columns than their views show: the touches below land on cut cells.
    ASSERT_GT(w->ListProdotti->horizontalScrollBar()->maximum(), 0);

    // A product: its quantity frame opens over the tabs; cancelled, the list shows as before.
    const ListPlace products = placeOf(w->ListProdotti);
    ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListProdotti, 1));
    ASSERT_TRUE(w->FrProdotto->isVisible());
    EXPECT_EQ(w->ListProdotti->model().selectedIndex(), 2);
    ASSERT_TRUE(screen.tap(w->cmdAnnulla));
    QCoreApplication::processEvents();
    EXPECT_EQ(describe(placeOf(w->ListProdotti)), describe(products));
    expectFirstColumnInView(w->ListProdotti, "products after a touched row");
    screen.saveScreenshot("FrmOfferte-product-touched");

    // Confirmed twice from the list (the second product touched while the first stays selected):
    // the working list gets its lines and the product list still shows its prices.
    for (int row : {0, 1}) {
        ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListProdotti, row));
        ASSERT_TRUE(w->FrProdotto->isVisible());
        ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(w->ListaOfferta->model().count(), 2);
    EXPECT_EQ(describe(placeOf(w->ListProdotti)), describe(products));
    expectFirstColumnInView(w->ListProdotti, "products after two lines");

    // A line of the working list opens it for a change; cancelled, the list has not moved.
    ASSERT_GT(w->ListaOfferta->horizontalScrollBar()->maximum(), 0);
    const ListPlace lines = placeOf(w->ListaOfferta);
    ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListaOfferta, 1));
    ASSERT_TRUE(w->FrProdotto->isVisible());
    EXPECT_EQ(w->TxtIdListaOfferta->text(), "2");
    ASSERT_TRUE(screen.tap(w->cmdAnnulla));
    QCoreApplication::processEvents();
    EXPECT_EQ(describe(placeOf(w->ListaOfferta)), describe(lines));
    expectFirstColumnInView(w->ListaOfferta, "working list after a touched line");

    // Saved under a new quotation, then reopened from the saved quotations' tab by a touch on its row.
    const QString customer = DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Ragione_Sociale IS NOT NULL "
                                                 "ORDER BY Codice").toString();
    ASSERT_FALSE(customer.isEmpty());
    // A quotation is started by "Nuova offerta": until then "Salva" is drawn disabled, lines or not.
    EXPECT_EQ(screen.untouchable(drawnKey(*w, w->CmdSalvaOfferta, 2)).toStdString(), "disabled");
    {
        ModalScript notice;
        notice.expect("frmInfo");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdNuovaOfferta, 7)));
    }
    EXPECT_EQ(screen.untouchable(drawnKey(*w, w->CmdSalvaOfferta, 2)).toStdString(), "");
    ASSERT_EQ(w->ListaOfferta->model().count(), 0);  // a new quotation starts empty
    ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListProdotti, 0));
    ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    ASSERT_TRUE(screen.tap(w->CmbClienti));
    screen.type(customer);
    // The please-wait box shown while it is saved stands over the product list with its own
    // background: the rows under it do not run through its texts.
    QStringList busyBox;
    station.clock.onWait = [&](int) {
        if (w->CaricamentoInCorso->isVisible())
            busyBox << QString("in front: %1").arg(panelInFront(w->CaricamentoInCorso)) << panelSeeThrough(w->CaricamentoInCorso);
    };
    {
        ModalScript saved;
        saved.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdSalvaOfferta, 2)));
    }
    station.clock.onWait = nullptr;
    EXPECT_EQ(busyBox.value(0).toStdString(), "in front: 1");
    EXPECT_EQ(busyBox.value(1, "not shown").toStdString(), "");
    QTabBar* tabs = w->SSTab1->tabBar();
    ASSERT_NE(screen.tapAt(tabs->mapToGlobal(tabs->tabRect(1).center())), nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->ListOfferteSalvate->model().count(), 1);
    ASSERT_GT(w->ListOfferteSalvate->horizontalScrollBar()->maximum(), 0);
    const ListPlace saved = placeOf(w->ListOfferteSalvate);
    ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListOfferteSalvate, 0));
    EXPECT_EQ(w->ListaOfferta->model().count(), 1);
    EXPECT_EQ(w->CmbClienti->currentText(), customer);
    QCoreApplication::processEvents();
    EXPECT_EQ(describe(placeOf(w->ListOfferteSalvate)), describe(saved));
    expectFirstColumnInView(w->ListOfferteSalvate, "saved quotations after a touched row");
    screen.saveScreenshot("FrmOfferte-saved-touched");
}

// On an English station the totals of a line confirmed with a discount show the discount and the
// pieces under the window's own fixed words ("Sconto: ", "Totale Pezzi: ", never translated), the
// figures in the station's form. The rows of "Richiami" keep the names this window gives them (its
// panel translates none), each still opening its window by key.
TEST(TouchQuotationLists, TotalsOfTheLinesInEnglish) {
    QuotationStation q(englishStation);
    ASSERT_QUOTATIONS_OPEN(q);
    auto& [station, screen, w] = q;
    ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListProdotti, 0));
    ASSERT_TRUE(w->FrProdotto->isVisible());
    ASSERT_EQ(w->TxtUM->text(), "Pz");
    typeByFinger(screen, w->TxtSconto, "0.5", 8);
    ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->lblSconto->text().toStdString(), "Sconto: 0.50");
    EXPECT_EQ(w->LblTotalePz->text().toStdString(), "Totale Pezzi: 1");
    EXPECT_TRUE(w->lblSconto->isVisible());
    EXPECT_TRUE(w->LblTotalePz->isVisible());
    screen.saveScreenshot("FrmOfferte-totals-en");

    // "Richiami" lists its functions by the window's own names, a row opening its window by its key.
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdTabelle, 5)));
    ListView* recalls = w->frame->ListaTabelle;
    ASSERT_TRUE(recalls->isVisible());
    QStringList rows;
    for (const ListItem& it : recalls->model().items()) rows << it.Text + "=" + it.SubItems(1);
    EXPECT_EQ(rows.join("|").toStdString(), "Lista dei Clienti=ListaClienti|Lista dei Agenti=ListaAgenti|Nuovo Prodotto=ListaProdotti");
    screen.saveScreenshot("FrmOfferte-recall-rows-en");
}

// "Richiami" shows each of its functions whole, none to be scrolled to, and its close key within
// reach, which gives the working list back.
TEST(TouchQuotationLists, RecallsShowEveryFunctionWhole) {
    QuotationStation q;
    ASSERT_QUOTATIONS_OPEN(q);
    auto& [station, screen, w] = q;
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdTabelle, 5)));
    ListView* recalls = w->frame->ListaTabelle;
    ASSERT_TRUE(recalls->isVisible());
    ASSERT_EQ(recalls->model().count(), 3);
    QCoreApplication::processEvents();
    for (int row = 0; row < 3; ++row) {
        const QRect r = recalls->visualRect(recalls->QTreeView::model()->index(row, 0));
        EXPECT_TRUE(r.top() >= 0 && r.bottom() < recalls->viewport()->height())
            << recalls->model().item(row + 1).Text.toStdString() << " at " << r.y() << "+" << r.height() << " in "
            << recalls->viewport()->height();
    }
    EXPECT_EQ(recalls->horizontalScrollBar()->maximum(), 0) << "the functions' column is cut";
    EXPECT_EQ(screen.untouchable(w->frame->CmdChiudiTabelle).toStdString(), "");
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("FrmOfferte-recalls-whole");
    ASSERT_TRUE(screen.tap(w->frame->CmdChiudiTabelle));
    EXPECT_FALSE(recalls->isVisible());
    EXPECT_TRUE(w->ListaOfferta->isVisible());
}

// A touch station has no keyboard: the product search is typed on the screen's keyboard and narrows
// the list; the quantity frame takes a line's quantity, discount and price on the keypad and its
// note on the keyboard, and the header its subject; the line confirmed holds what was typed, its
// amounts worked from them.
TEST(TouchQuotationLists, ALineTypedOnTheKeypad) {
    QuotationStation q;
    ASSERT_QUOTATIONS_OPEN(q);
    auto& [station, screen, w] = q;
    ListModel& products = w->ListProdotti->model();
    const int all = products.count();
    ASSERT_GT(all, 1);
    const QString wanted = products.item(2).SubItems(1);  // the second product's name, the default column
    ASSERT_GE(wanted.size(), 4);
    const QString typed = wanted.left(4).toUpper();
    int matching = 0;
    for (const ListItem& it : products.items()) matching += it.SubItems(1).contains(typed, Qt::CaseInsensitive);
    ASSERT_LT(matching, all);
    typeByFinger(screen, w->search[0]->TextCerca, typed, 3);
    EXPECT_EQ(w->search[0]->TextCerca->text().toUpper(), typed);
    EXPECT_EQ(products.count(), matching) << "the search typed on the keyboard did not narrow the products";
    EXPECT_TRUE(products.item(1).SubItems(1).contains(typed, Qt::CaseInsensitive));
    typeByFinger(screen, w->TxtOggetto, "OK", 3);
    EXPECT_EQ(w->TxtOggetto->text().toUpper(), "OK");
    ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListProdotti, 0));
    ASSERT_TRUE(w->FrProdotto->isVisible());
    ASSERT_TRUE(w->CkPrezzoLordo->isChecked());  // gross prices: the gross box is the one typed
    typeByFinger(screen, w->TxtQta, "3", 8);
    typeByFinger(screen, w->TxtTotale, "12,20", 8);
    typeByFinger(screen, w->TxtSconto, "1", 8);
    typeByFinger(screen, w->TxtIvaPerc, "22", 8);
    typeByFinger(screen, w->TxtNoteProdotto, "NO", 3);
    ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    QCoreApplication::processEvents();
    ASSERT_EQ(w->ListaOfferta->model().count(), 1);
    const ListItem& line = w->ListaOfferta->model().item(1);
    EXPECT_EQ(line.SubItems(2).toStdString(), "3");
    EXPECT_EQ(line.SubItems(4).toStdString(), "1");
    EXPECT_EQ(line.SubItems(7).toStdString(), "12,20");  // the line's amount as typed: the quantity multiplies nothing
    EXPECT_EQ(line.SubItems(8).toUpper().toStdString(), "NO");
    screen.saveScreenshot("FrmOfferte-line-by-keypad");
}

// A quotation saved and reopened prints by "Stampa": the preview holds the customer as addressee,
// the quotation's number and subject, its lines and its totals as the window showed them, and
// writes its PDF. Saved, the window's totals are those of its emptied list. The products list
// their prices as plain numbers (as many decimals as the price has, no thousands mark), and the
// line frame offers the discount as the amount the row stores.
TEST(TouchQuotationLists, ASavedQuotationPrints) {
    QuotationStation q;
    ASSERT_QUOTATIONS_OPEN(q);
    auto& [station, screen, w] = q;
    const QRegularExpression cents("^-?[0-9]+(,[0-9]*[1-9])?$");
    ASSERT_GT(w->ListProdotti->model().count(), 1);
    for (const ListItem& it : w->ListProdotti->model().items())
        EXPECT_TRUE(cents.match(it.Text).hasMatch()) << "price \"" << it.Text.toStdString() << "\" of " << it.SubItems(1).toStdString();
    const QString customer = DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Ragione_Sociale IS NOT NULL "
                                                 "ORDER BY Codice").toString();
    ASSERT_FALSE(customer.isEmpty());
    {
        ModalScript notice;
        notice.expect("frmInfo");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdNuovaOfferta, 7)));
    }
    for (int row : {0, 1}) {
        ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListProdotti, row));
        ASSERT_TRUE(w->FrProdotto->isVisible());
        EXPECT_FALSE(w->OptSconto[0]->isVisible()) << "a percentage offered that the row never stores";
        EXPECT_TRUE(w->OptSconto[1]->isChecked());
        ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    }
    typeByFinger(screen, w->TxtOggetto, "PRANZO", 3);
    ASSERT_TRUE(screen.tap(w->CmbClienti));
    screen.type(customer);
    ASSERT_NE(w->LblTotOrdine->text(), "0");
    {
        ModalScript saved;
        saved.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdSalvaOfferta, 2)));
    }
    ASSERT_EQ(w->ListaOfferta->model().count(), 0);
    EXPECT_EQ(w->LblImponibile->text().toStdString(), "0");
    EXPECT_EQ(w->LblIva->text().toStdString(), "0");
    EXPECT_EQ(w->LblTotOrdine->text().toStdString(), "0") << "the saved quotation's totals stay over an empty list";

    QTabBar* tabs = w->SSTab1->tabBar();
    ASSERT_NE(screen.tapAt(tabs->mapToGlobal(tabs->tabRect(1).center())), nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->ListOfferteSalvate->model().count(), 1);
    ASSERT_TRUE(tapRowAtRightEdge(screen, w->ListOfferteSalvate, 0));
    ASSERT_EQ(w->ListaOfferta->model().count(), 2);
    const QString number = w->ListOfferteSalvate->model().item(1).Text;
    const QString total = w->LblTotOrdine->text();

    std::optional<PreviewModel> printed;
    bool pdf = false;
    setPreviewPresenter([&](PreviewModel& p) {
        pdf = CreaFilePdf(p);
        printed.emplace(std::move(p));
    });
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdStampa, 1)));
    setPreviewPresenter({});
    ASSERT_TRUE(printed.has_value()) << "\"Stampa\" showed nothing";
    EXPECT_TRUE(pdf);
    EXPECT_EQ(printed->destinatario[0].toStdString(), customer.toStdString());
    EXPECT_TRUE(printed->TxtTitolo1.startsWith("Offerta N°: " + number + " ")) << printed->TxtTitolo1.toStdString();
    EXPECT_EQ(printed->TxtTitolo2.toUpper().toStdString(), "OGGETTO: PRANZO");
    ASSERT_EQ(printed->ListaAnteprimaStampa.count(), 2);
    // Each line's net, VAT and total on the page, the printed columns within its width.
    int printedWidth = 0;
    for (int c = 1; c <= 12; ++c) printedWidth += printed->ListaAnteprimaStampa.column(c).Width;
    for (int c : {6, 7, 8}) EXPECT_GT(printed->ListaAnteprimaStampa.column(c).Width, 0) << "column " << c;
    EXPECT_LE(printedWidth, 9900);
    EXPECT_EQ(printed->ListaAnteprimaStampa.item(1).SubItems(3), w->ListaOfferta->model().item(1).SubItems(3));
    QStringList totals;
    for (const auto& t : printed->totali) totals << t.caption;
    EXPECT_TRUE(totals.contains("Totale: " + total)) << totals.join("|").toStdString();
    EXPECT_FALSE(w->CaricamentoInCorso->isVisible());
    screen.saveScreenshot("FrmOfferte-printed");
}
