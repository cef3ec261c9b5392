// The editor's lists of saved documents: the year of each list, the delivery notes still to
// invoice, the order of the rows, the year steps and a missing database; the side lists' heading,
// their quick search and their printing.
#include "cashdesk/sale/saleclosing.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/lists/listsearch.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "documents/commercial/frmbollamag.h"
#include "listheadings.h"
#include "listlook.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "printing/previewloader.h"
#include "shopdocument.h"
#include "uifixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct ListSite : UiFixture {
    FrmBollaMag* w = nullptr;
    ListSite() : UiFixture(options()) { clock().set(QDateTime(QDate(2024, 5, 10), QTime(9, 30))); }
    ~ListSite() {
        if (Form* f = formregistry::find("FrmBollaMag")) f->Unload();
    }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    FrmBollaMag& open() {
        w = &form<FrmBollaMag>();
        w->Load();
        return *w;
    }
    // A delivery note saved by the documents window's writer: to be invoiced ("-1") or not ("0");
    // an invoice number given is an invoice then made from it.
    static void note(const char* number, QDate date, const char* invoice) {
        commercial::CommercialDocument n = shopDeliveryNote(number, date.toString("dd/MM/yyyy"), "Rossi", QString(invoice) != "0");
        ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::DeliveryNote, n));
        if (QString(invoice) == "0" || QString(invoice) == "-1") return;
        commercial::CommercialDocument i = shopInvoice(invoice, date.toString("dd/MM/yyyy"), "Rossi");
        i.deliveryNote.number = number;
        i.deliveryNote.toBeInvoiced = true;
        ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, i));
    }
    // An invoice saved by the writer, made from the delivery note 12/24 for customer 7.
    static void invoice(const char* number, QDate date, const char* party = "Bianchi") {
        commercial::CommercialDocument i = shopInvoice(number, date.toString("dd/MM/yyyy"), party);
        i.invoice.notes = "n";
        i.deliveryNote.number = "12/24";
        i.deliveryNote.toBeInvoiced = true;
        ASSERT_TRUE(saveShopDocument(commercial::DocumentKind::Invoice, i, 7));
    }
};

QStringList texts(const ListView* v) {
    QStringList out;
    for (const ListItem& it : v->model().items()) out << it.Text;
    return out;
}

TEST(CommercialLists, DeliveryNotesAndInvoicesOfTheChosenYear) {
    ListSite s;
    ListSite::note("1/24", QDate(2024, 3, 1), "-1");
    ListSite::note("2/24", QDate(2024, 4, 1), "5/24");
    ListSite::note("3/24", QDate(2024, 5, 1), "0");
    ListSite::note("4/24", QDate(2024, 2, 1), "-1");
    ListSite::note("9/23", QDate(2023, 12, 1), "-1");
    ListSite::invoice("8/11", QDate(2024, 1, 4));
    ListSite::invoice("10/11", QDate(2024, 1, 5));
    ListSite::invoice("9/11", QDate(2024, 1, 5));
    ListSite::invoice("1/23", QDate(2023, 6, 1));
    FrmBollaMag& w = s.open();

    EXPECT_EQ(texts(w.ListaBolle.at(0)), QStringList({"3/24", "2/24", "1/24", "4/24"}));
    EXPECT_EQ(texts(w.ListaBolle.at(1)), QStringList({"1/24", "4/24"})) << "only \"-1\" notes, same order";
    const ListItem& first = w.ListaBolle.at(0)->model().item(3);
    EXPECT_EQ(first.SubItems(1), "01/03/24");
    EXPECT_EQ(first.SubItems(5), "-1");
    EXPECT_EQ(w.ListaBolle.at(0)->model().item(1).SubItems(5), "0") << "a note not to invoice";
    EXPECT_EQ(w.ListaBolle.at(0)->model().item(2).SubItems(5), "5/24") << "the invoice made from it";

    EXPECT_EQ(texts(w.ListaFatture), QStringList({"5/24", "9/11", "10/11", "8/11"})) << "same day: number descending as text";
    EXPECT_EQ(w.ListaFatture->model().item(1).SubItems(6), "2/24") << "the delivery note it was made from";
    const ListItem& inv = w.ListaFatture->model().item(2);
    EXPECT_EQ(inv.SubItems(5), "") << "Importo stays empty";
    EXPECT_EQ(inv.SubItems(6), "12/24");
    EXPECT_EQ(inv.SubItems(7), "7");

    // The year step of the notes to invoice reloads both lists; the other label keeps its year.
    w.CmdAnnoMenoBollaFatt->click();
    EXPECT_EQ(w.LblAnnoBolleDaFatt->text(), "2023");
    EXPECT_EQ(w.LblAnnoBolle->text(), "2024");
    EXPECT_EQ(texts(w.ListaBolle.at(0)), QStringList({"9/23"}));
    EXPECT_EQ(texts(w.ListaBolle.at(1)), QStringList({"9/23"}));
    w.CmdannoPiuBolle->click();
    EXPECT_EQ(w.LblAnnoBolle->text(), "2025");
    EXPECT_TRUE(texts(w.ListaBolle.at(0)).isEmpty());
    EXPECT_TRUE(texts(w.ListaBolle.at(1)).isEmpty());
    w.CmdAnnoMenoFatt->click();
    EXPECT_EQ(texts(w.ListaFatture), QStringList({"1/23"}));
}

TEST(CommercialLists, ReceiptsOfTheCurrentYear) {
    ListSite s;
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Totale, Data, Ora, NroScontrino) VALUES (12.5, '05/02/2024', '10:00', 3), "
                            "(7, '10/03/2024', '11:00', 4), (9, '10/03/2023', '11:00', 5), (NULL, '01/01/2024', '08:00', 1)");
    dbPrenotazioni.exec("INSERT INTO ListaRicevute (Num_Ricevuta, Data_Reg, OraRicevuta, Ragione_Sociale, CodCliente) VALUES (?, ?, '09:00', 'Verdi', 4)",
                        {"2-2024", QDate(2024, 4, 2)});
    dbPrenotazioni.exec("INSERT INTO ListaRicevute (Num_Ricevuta, Data_Reg, OraRicevuta, Ragione_Sociale, CodCliente) VALUES (?, ?, '09:00', 'Neri', 5)",
                        {"9-2023", QDate(2023, 4, 2)});
    dbPrenotazioni.exec("INSERT INTO ListaRicevute (Num_Ricevuta, Data_Reg, OraRicevuta, Ragione_Sociale, CodCliente) VALUES (?, ?, '09:00', NULL, 0)",
                        {"1-2024", QDate(2024, 1, 3)});
    const int logged = s.logLines().size();
    FrmBollaMag& w = s.open();

    EXPECT_EQ(texts(w.LstScontrini), QStringList({"7", "12,5", ""})) << "latest first, other years left out";
    // A Null in a cell shown as its value is logged by its loader and leaves the cell empty.
    const QStringList log = s.logLines().mid(logged);
    EXPECT_EQ(log.filter("CaricaScontrini").size(), 1) << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("CaricaRicevute").size(), 1) << log.join("\n").toStdString();
    EXPECT_EQ(w.ListaRicevute->model().item(2).SubItems(3), "");
    const ListItem& cash = w.LstScontrini->model().item(1);
    EXPECT_EQ(cash.SubItems(1), "10/03/2024");
    EXPECT_EQ(cash.SubItems(3), "4");
    EXPECT_EQ(cash.SubItems(4) + cash.SubItems(5), "");

    ASSERT_EQ(texts(w.ListaRicevute), QStringList({"2-2024", "1-2024"}));
    const ListItem& r = w.ListaRicevute->model().item(1);
    EXPECT_EQ(QStringList({r.SubItems(1), r.SubItems(2), r.SubItems(3), r.SubItems(4), r.SubItems(5)}),
              QStringList({"02/04/2024", "09:00", "Verdi", "2-2024", "4"}));
    EXPECT_EQ(w.ListaRicevute->model().column(1).Text, Traduci("N°Ric"));
    EXPECT_EQ(w.ListaRicevute->model().column(4).Text, Traduci("Ragione sociale"));

    // A station without the hotel database: the list stays empty and the failure is logged.
    dbPrenotazioni.close();
    const int before = s.logLines().size();
    w.CaricaRicevute();
    EXPECT_EQ(w.ListaRicevute->model().count(), 0);
    ASSERT_GT(s.logLines().size(), before);
    EXPECT_TRUE(s.logLines().last().contains("CaricaRicevute")) << s.logLines().last().toStdString();
}

TEST(CommercialLists, SideListHeadingsAndTheFiscalReceiptsTab) {
    ListSite s;
    FrmBollaMag& w = s.open();
    EXPECT_EQ(w.SSTab2->currentIndex(), 6);
    EXPECT_EQ(w.LblProdotti->text(), "Lista Fatture Salvate") << "as the window opens";
    w.SSTab2->setCurrentIndex(0);
    EXPECT_EQ(w.LblProdotti->text(), "Storico Fatture");
    w.SSTab2->setCurrentIndex(6);
    EXPECT_EQ(w.LblProdotti->text(), "Prodotti in Magazzino") << "the heading of the list on show";
    w.SSTab2->setCurrentIndex(0);
    w.SSTab2->setCurrentIndex(1);
    EXPECT_EQ(w.LblProdotti->text(), "Storico dei DDT da Fatturare");
    w.SSTab2->setCurrentIndex(10);
    EXPECT_EQ(w.LblProdotti->text(), "Storico dei DDT da Fatturare") << "the hotel charges keep the heading";
    // Without a fiscal printer the cash-desk receipts are not offered and their panel stays empty.
    EXPECT_FALSE(w.SSTab2->isTabVisible(9));
    EXPECT_EQ(w.CmbCampiRicerca.at(9)->count(), 0);
    EXPECT_EQ(w.CmbCampiRicerca.at(10)->count(), 10);
    EXPECT_EQ(w.CmdStampaLista.find(10), nullptr) << "the hotel charges' panel prints nothing";
    EXPECT_EQ(w.TextCerca.find(2), nullptr) << "the receipts have no panel";
    w.Unload();
    fiscalDevice().NameHD = "fiscale";
    FrmBollaMag& again = s.open();
    EXPECT_TRUE(again.SSTab2->isTabVisible(9));
    ASSERT_EQ(again.CmbCampiRicerca.at(9)->count(), 4);
    EXPECT_EQ(again.CmbCampiRicerca.at(9)->currentText(), "N°Ricevuta");
}

// The window in the station's look: the document's rows in the first list colours, every side
// list in the second, all in the list font; the headings and the captions in the title colours.
TEST(CommercialLists, TheListsTakeTheStationsColoursAndFont) {
    ListSite s;
    setDistinctStationLook();
    FrmBollaMag& w = s.open();
    EXPECT_EQ(listsOutOfLook({{w.LstProdBollaFat, 0x00500000, 0x00510000},
                              {w.ListaRicevute, 0x00600000, 0x00610000},
                              {w.ListaBolle.at(0), 0x00600000, 0x00610000},
                              {w.ListaBolle.at(1), 0x00600000, 0x00610000},
                              {w.ListaOrdini, 0x00600000, 0x00610000},
                              {w.ListaFatture, 0x00600000, 0x00610000},
                              {w.LstProdotti, 0x00600000, 0x00610000},
                              {w.SchedeCliente, 0x00600000, 0x00610000},
                              {w.ListOfferteSalvate, 0x00600000, 0x00610000},
                              {w.LstScontrini, 0x00600000, 0x00610000},
                              {w.ListaOrdiniFornitori, 0x00600000, 0x00610000}},
                             "Courier"),
              QStringList());
    for (QLabel* l : {w.LblProdotti, w.LblIntestazioneBolleFatt, w.LblListaComposizione})
        EXPECT_EQ(foreColor(l), 0x00303030u) << l->objectName().toStdString();
    // Elements 0 to 40 (the invoice and delivery-note headers, the search and row-frame labels)
    // take the title colour; the receipt's and the additional-data panel's keep their own.
    for (int i : w.LblCliente.indices()) {
        if (i <= 40) EXPECT_EQ(foreColor(w.LblCliente.at(i)), 0x00404040u) << i;
        else EXPECT_EQ(foreColor(w.LblCliente.at(i)), syscolor::WindowText) << i;
    }
    ASSERT_NE(w.LblCliente.find(53), nullptr);
    EXPECT_EQ(backColor(w.fraProdotto), 0x00202020u);
    for (QWidget* c : std::initializer_list<QWidget*>{w.CkDecurtaBolla, w.OptCliFor.at(1), w.FrListeInserimento.at(7), w.LblTotSconto})
        EXPECT_TRUE(backColor(c) == 0x00202020u && foreColor(c) == 0x00404040u) << c->objectName().toStdString();
    EXPECT_EQ(foreColor(w.LblTotaleFattura), 0x00404040u);
    EXPECT_EQ(backColor(w.LblAnnoFattura), 0x00202020u);
    // The two tab controls: their tabs on the first ground, captions in the first title colour.
    for (QTabWidget* t : {w.SSTab1, w.SSTab2}) {
        EXPECT_EQ(backColor(t->tabBar()), 0x00101010u) << t->objectName().toStdString();
        EXPECT_EQ(foreColor(t->tabBar()), 0x00303030u) << t->objectName().toStdString();
        EXPECT_EQ(t->tabBar()->palette().color(QPalette::WindowText), toQColor(0x00303030u));
    }
}

TEST(CommercialLists, TheVatBoxStartsOnTheLastDepartmentsRate) {
    ListSite s;
    EXPECT_EQ(s.open().TxtIva->currentText(), "") << "no rates: the box stays empty";
    s.w->Unload();
    DbStoricoCassa.exec("INSERT INTO TabellaCodiciIva (AliquotaIVA, RepartoMisuratore) VALUES (22, 3), (4, 1), (10, 2)");
    FrmBollaMag& w = s.open();
    ASSERT_EQ(w.TxtIva->count(), 3);
    EXPECT_EQ(w.TxtIva->itemText(0), "4");
    EXPECT_EQ(w.TxtIva->currentText(), "22");
}

TEST(CommercialLists, QuickSearchOverAListAndItsPrint) {
    ListSite s;
    ListSite::invoice("1/24", QDate(2024, 1, 4), "Bianchi");
    ListSite::invoice("2/24", QDate(2024, 1, 5), "Rossi");
    ListSite::invoice("3/24", QDate(2024, 1, 6), "Bianconi");
    FrmBollaMag& w = s.open();
    w.SSTab2->setCurrentIndex(0);
    QComboBox* column = w.CmbCampiRicerca.at(1);
    QLineEdit* box = w.TextCerca.at(1);
    ASSERT_EQ(column->count(), 7);
    EXPECT_EQ(column->currentText(), "Ragione Sociale");

    // Two letters do not filter; the third does; Backspace puts the whole list back.
    QTest::keyClicks(box, "bi");
    EXPECT_EQ(texts(w.ListaFatture).size(), 3);
    QTest::keyClicks(box, "a");
    EXPECT_EQ(texts(w.ListaFatture), QStringList({"3/24", "1/24"}));
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(texts(w.ListaFatture), QStringList({"3/24", "2/24", "1/24"}));
    EXPECT_EQ(box->text(), "");
    // A text put in the box with no search under way does not stay.
    box->setText("Rossi");
    EXPECT_EQ(box->text(), "");
    // The search key searches with any length.
    QTest::keyClicks(box, "R");
    w.CmdCercaLista.at(1)->click();
    EXPECT_EQ(texts(w.ListaFatture), QStringList({"2/24"}));

    // A list filled again ends the search: its old rows never come back over the new ones.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "bia");
    DbPuntoCassa.exec("DELETE FROM ListaFatture WHERE Num_Fattura = '1/24'");
    w.CaricaFatt(2024);
    EXPECT_EQ(box->text(), "");
    QTest::keyClicks(box, "bia");
    EXPECT_EQ(texts(w.ListaFatture), QStringList({"3/24"}));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(texts(w.ListaFatture), QStringList({"3/24", "2/24"}));

    // A hidden column chosen for the search is shown; one on show keeps its width.
    ListModel& invoices = w.ListaFatture->model();
    ASSERT_EQ(invoices.column(6).Width, 0);
    QTest::keyClicks(box, "x");
    column->setCurrentIndex(5);
    w.CmbCampiRicerca_Click(1);
    EXPECT_EQ(invoices.column(6).Width, 1500);
    EXPECT_EQ(box->text(), "");
    EXPECT_TRUE(invoices.search.TestoCerca.isEmpty());
    column->setCurrentIndex(2);
    w.CmbCampiRicerca_Click(1);
    EXPECT_EQ(invoices.column(3).Width, 2200);

    // Printing the list: its columns, titles and rows in the preview; an empty list prints nothing.
    PreviewModel shown;
    int shows = 0;
    setPreviewPresenter([&](PreviewModel& m) {
        ++shows;
        EXPECT_TRUE(w.CaricamentoInCorso->isVisible() || !w.isVisible());
        shown = std::move(m);
    });
    w.CmdStampaLista.at(1)->click();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(shown.job.array[0].Testo[5], "Stampa del 10/05/2024");
    EXPECT_EQ(shown.job.array[0].Testo[6], "Stampa Lista Fatture");
    EXPECT_EQ(shown.TxtNumeroCampi, "7");
    EXPECT_EQ(shown.ListaAnteprimaStampa.count(), 2);
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdStampaLista.at(3)->click();  // no customer cards
        EXPECT_EQ(script.shown().value(0).texts["LblTitolo"], "Lista vuota...");
    }
    setPreviewPresenter({});
    EXPECT_EQ(shows, 1);
}

}  // namespace

// A year of till receipts and job cards, copied in bulk in the forms their writers store (the till's
// dd/mm/yyyy, the cards' date and time): the lists count them all at opening and make only the
// rows shown; every row, made later, reads as the whole list read at once would (latest first,
// the receipts of one day in the file's order, cells from the record of that row).
TEST(CommercialLists, AYearsReceiptsAndCardsAreMadeAsShown) {
    ListSite s;
    DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale) VALUES ('Rossi')");
    const qint64 rossi = DbPuntoCassa.scalar("SELECT MAX(Codice) FROM Clienti").toLongLong();
    DbContabilitaCassa.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 1200) "
                            "INSERT INTO Scontrini (Totale, Data, Ora, NroScontrino) "
                            "SELECT k, strftime('%d/%m/%Y', '2024-01-01', '+' || (k % 100) || ' days'), '10:00', k FROM n");
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Totale, Data, Ora, NroScontrino) VALUES (5, '31/12/2023', '10:00', 9999)");
    DbStoricoCassa.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 900) "
                        "INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, ACCONTO, NoteScheda, NumFatturaDir) "
                        "SELECT k, ?, datetime('2024-01-01', '+' || k || ' days'), k * 1.5, 'n' || k, '' FROM n",
                        {rossi});
    CaricaClientiRAM();
    FrmBollaMag& w = s.open();

    ListModel& receipts = w.LstScontrini->model();
    ListModel& cards = w.SchedeCliente->model();
    ASSERT_EQ(receipts.count(), 1200);
    ASSERT_EQ(cards.count(), 900);
    EXPECT_LE(receipts.rowsMade(), 2 * ListModel::kOnDemandBlock);
    EXPECT_LE(cards.rowsMade(), 2 * ListModel::kOnDemandBlock);

    // Receipt k falls on day k % 100: the latest day (99) holds 99, 199, ... 1199 in that order.
    const ListItem& last = receipts.item(1200);  // the first day's last receipt, made now
    EXPECT_EQ(last.Text, "1200");
    EXPECT_EQ(last.SubItems(1), "01/01/2024");
    EXPECT_EQ(last.SubItems(3), "1200");
    QStringList numbers;
    for (const ListItem& it : receipts.items()) numbers << it.SubItems(3);
    EXPECT_EQ(numbers.mid(0, 3), QStringList({"99", "199", "299"}));
    EXPECT_EQ(numbers.mid(1188), QStringList({"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000", "1100", "1200"}));
    EXPECT_FALSE(numbers.contains("9999")) << "other years left out";

    // Card k is dated k days after new year's day: card 900 first, card 1 last.
    const ListItem& first = cards.item(1);
    EXPECT_EQ(QStringList({first.Text, first.SubItems(1), first.SubItems(2), first.SubItems(4), first.SubItems(8)}),
              QStringList({"19/06/2026", "Rossi", "900", "1350", "n900"}));
    const ListItem& oldest = cards.item(900);
    EXPECT_EQ(QStringList({oldest.Text, oldest.SubItems(2), oldest.SubItems(4)}), QStringList({"02/01/2024", "1", "1,5"}));
}

// Receipts booked by the till itself (its dd/mm/yyyy days), booked out of their days' order, with
// those of the years around: the year's receipts latest day first, a day's in the order booked; a
// row of an older site in the ISO form is listed on its day as well.
TEST(CommercialLists, TillReceiptsOfTheYearAsTheTillBookedThem) {
    ListSite s;
    DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
    const auto sell = [](int number, const QDate& day, const char* total) {
        SaleRecord sale;
        sale.number = number;
        sale.date = day;
        sale.time = QTime(10, number % 60);
        sale.operatorCode = "7";
        sale.total = sale.totalToPay = platform::Currency::fromText(total);
        sale.parolaSconto = "Sconto";
        sale.parts = {true, true, false, false, false};
        bookSale(sale);
    };
    sell(1, QDate(2024, 3, 10), "1.00");
    sell(2, QDate(2024, 1, 1), "2.00");
    sell(3, QDate(2024, 12, 31), "3.00");
    sell(4, QDate(2024, 3, 10), "4.00");
    sell(5, QDate(2023, 12, 31), "5.00");
    sell(6, QDate(2025, 1, 1), "6.00");
    sell(7, QDate(2024, 1, 1), "7.00");
    sell(8, QDate(2024, 10, 3), "8.00");  // 03/10, not 10/03
    DbContabilitaCassa.exec("INSERT INTO Scontrini (Totale, Data, Ora, NroScontrino) VALUES (9, '2024-03-10', '12:00', 9)");
    FrmBollaMag& w = s.open();

    QStringList numbers;
    for (const ListItem& it : w.LstScontrini->model().items()) numbers << it.SubItems(3);
    EXPECT_EQ(numbers, QStringList({"3", "8", "1", "4", "9", "2", "7"}));
    const ListItem& day = w.LstScontrini->model().item(3);
    EXPECT_EQ(QStringList({day.Text, day.SubItems(1), day.SubItems(2)}), QStringList({"1", "10/03/2024", "10:01:00"}));
}

// Job cards of equal date and time across the screens of the list: the latest first, of one time
// the later card first, whether the screens are made in turn or the last one first.
TEST(CommercialLists, CardsOfOneTimeKeepTheirOrderAcrossScreens) {
    ListSite s;
    DbStoricoCassa.exec("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 700) "
                        "INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, NoteScheda, NumFatturaDir) "
                        "SELECT k, 0, datetime('2024-01-01', '+' || (k / 3) || ' hours'), 'n' || k, '' FROM n");
    const auto codes = [](ListModel& m, bool lastFirst) {
        QStringList out;
        for (int i = 1; i <= m.count(); ++i) out << QString();
        for (int i = lastFirst ? m.count() : 1; lastFirst ? i >= 1 : i <= m.count(); i += lastFirst ? -1 : 1)
            out[i - 1] = m.item(i).SubItems(2);
        return out;
    };
    FrmBollaMag& w = s.open();
    const QStringList inTurn = codes(w.SchedeCliente->model(), false);
    ASSERT_EQ(inTurn.size(), 700);
    EXPECT_EQ(inTurn.mid(0, 4), QStringList({"700", "699", "698", "697"}));
    EXPECT_EQ(inTurn.mid(254, 4), QStringList({"446", "445", "444", "443"}));
    w.CaricaSchede(QString());
    EXPECT_EQ(codes(w.SchedeCliente->model(), true), inTurn);
}

// The document's row list shows every heading whole on an Italian station too, with the demo's list
// font ("Cod. Produttore" in 1400 twips read "Cod. Produtto", "Cliente" in 450 "Clie").
TEST(CommercialLists, TheRowListsHeadingsAreWhole) {
    ListSite s;
    interfaceSettings().FontLista = FontRecord{"Verdana", 10, false, false};  // the demo station's list font
    FrmBollaMag& w = s.open();
    w.Show(vbModeless);
    QCoreApplication::processEvents();
    EXPECT_EQ(cutHeadings(w.LstProdBollaFat).join(", ").toStdString(), "");
    w.Unload();
}

// The side tabs do not hold in their row: scrolled by their arrows, the row shows each tab whole
// or not at all, never a cut caption.
TEST(CommercialLists, TheSideTabsShowWholeOrNotAtAll) {
    ListSite s;
    FrmBollaMag& w = s.open();
    w.show();
    QTabBar* bar = w.SSTab2->tabBar();
    int cut = 0;
    for (int tab : {6, 10, 3}) {
        w.SSTab2->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QImage row = bar->grab().toImage();
        const QRect band = tabRowInView(bar);
        ASSERT_TRUE(band.contains(bar->tabRect(tab))) << "the tab on show is in view";
        for (int i = 0; i < bar->count(); ++i) {
            const QRect part = bar->tabRect(i).intersected(band);
            if (!bar->isTabVisible(i) || part.isEmpty() || band.contains(bar->tabRect(i))) continue;
            ++cut;
            const QColor back = row.pixelColor(part.topLeft());
            int other = 0;
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x) other += row.pixelColor(x, y) != back;
            EXPECT_EQ(other, 0) << bar->tabText(i).toStdString() << " is drawn cut with tab " << tab << " on show";
        }
    }
    EXPECT_GT(cut, 0) << "the row scrolls, leaving tabs partly in view";
}

// In another language the quick-search panels offer the lists' headings as the lists show them.
TEST(CommercialLists, QuickSearchColumnsInTheStationsLanguage) {
    ListSite s;
    s.useEnglish({{"Ragione Sociale", "Company name"}, {"Descrizione", "Description"}, {"Cliente", "Customer"}});
    FrmBollaMag& w = s.open();
    EXPECT_EQ(w.ListaFatture->model().column(3).Text, "Company name");
    EXPECT_EQ(w.CmbCampiRicerca.at(1)->currentText(), "Company name");
    EXPECT_EQ(w.CmbCampiRicerca.at(0)->currentText(), "Description");
    EXPECT_EQ(w.CmbCampiRicerca.at(3)->currentText(), "Customer");
}
