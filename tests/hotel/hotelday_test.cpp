// A day of the hotel through its own writers: a booking stored, checked in, its nights posted by
// the daily charge, an extra charged to the room, the bill settled by an invoice (saved again in
// the document editor) or by a receipt, the stay closed. The books must agree afterwards: each
// charge paid once by the document that closed the bill, the VAT of each line's own rate, the
// stock moved only by what sold it, the receipt among the till's under its own number, the stay
// still on record.
#include "cashdesk/history/storicoscontrino.h"
#include "cashdesk/sale/consumptionlists.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/sale/tillrecords.h"
#include "cashdesk/takings/archiveclearing.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/saleline.h"
#include "core/base/regionalforms.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/paymentkeywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/translationpieces.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/receipthistory.h"
#include "fiscal/epson.h"
#include "platform/inifile.h"
#include "warehouse/documentnumbers.h"
#include "core/settings/siteregion.h"
#include "core/settings/stationsettings.h"
#include "documents/commercial/documentprint.h"
#include "documents/commercial/frmbollamag.h"
#include "documents/viewer/documentrows.h"
#include "hotel/bill/roombilldocuments.h"
#include "hotel/bill/roombilllists.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/booking/checkin.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/openbooking.h"
#include "hotel/charges.h"
#include "hotel/checkout.h"
#include "hotel/dailycharge.h"
#include "hotel/occupants.h"
#include "hotel/planner/plannermatrix.h"
#include "hotel/rooms.h"
#include "hotel/rooms/roomregister.h"
#include "hotelsite.h"
#include "storedbooking.h"
#include "masterdata/customers.h"
#include "masterdata/paymentforms.h"
#include "modalscript.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "tests/cashdesk/recordingtill.h"
#include "tests/cashdesk/tillfixture.h"
#include "tests/reports/takingssale.h"
#include "typeddocumentrow.h"
#include "invoiceparty.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

using bookingentry::BookingDraft;
using dailycharge::Mode;
using platform::Currency;

namespace {

struct DaySite : HotelSite {
    qint32 guest = 0;
    explicit DaySite(const char* language) {
        station().Lingua = language;
        ListaTraduzioni().clear();
        if (QString(language) != "Italiano")
            for (auto [it, en] : {std::pair{"Fattura", "Invoice"}, std::pair{"Pernottamento", "Night"}, std::pair{"Ricevuta", "Receipt"},
                                  std::pair{"Fattura agenzia", "Agency invoice"}, std::pair{"Consumi", "Consumption"}})
                addTranslation(it, en);
        parolechiavetradotte([](const QString& t) { return Traduci(t); });
        room(12, "12", 1);
        room(14, "14", 2);
        CaricaStanzeRAM();
        dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Doppia')");
        CaricaClientiRAM();
        product(8, "Pernottamento", 4, 10);  // the room night under its keyword, as the site's checks make it
        product(7, "Birra", 3, 22);
        DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità, Costo, UnitaMisura) VALUES ('B7', 'Birra', 0, 120, 1, 'Pz')");
        stationSettings().PrezzoPax = false;
        dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Dollar', 1.1), ('Euro', 'Ksch', 110), "
                            "('Dollar', 'Ksch', 100)");
    }
    ~DaySite() {
        if (Form* f = formregistry::find("FrmBollaMag")) f->Unload();
        ListaTraduzioni().clear();
    }

    // A booking of Mario Rossi stored as the confirmation stores it, in the house currency.
    BookingDraft book(qint32 roomId, int nights, const char* price, const char* deposit = "0") {
        const BookingDraft d = storedBooking(QString::number(roomId), today(), nights, price, deposit, guest);
        guest = d.customer;  // made by the first booking
        return d;
    }
    static void checkIn(qint32 code, Mode mode) {
        EXPECT_TRUE(bookingentry::checkIn(code, dailycharge::colourTag(mode, false, QString()), Currency(), false).stored);
    }
    static int postNights(Mode mode, const QDate& day) {
        ListModel list, guests, work;
        dailycharge::CaricaListaAddebiti({mode, false, "0"}, day, list, guests);
        return dailycharge::CreaAddebito(mode, list, work, dailycharge::Run::ByHand);
    }
    // One bottle charged to the room, as the till charges a sale to a stay.
    static void chargeBottle(qint32 code) {
        ListModel lines;
        ListItem& l = lines.add("Birra");
        l.setSubItems(1, "1");
        l.setSubItems(2, "5");
        l.setSubItems(3, "5");
        setLineFigures(l, 1.0, platform::Currency::fromText("5"), platform::Currency::fromText("5"));
        qint32 booking = code;
        ASSERT_GT(RegistroMovimentiHotel(lines, 0, parolaChiave("Consumi"), parolaChiave("Consumi"), "", "", false, booking, 0), 0);
    }
    // A stay booked, checked in for its whole period, its nights posted and a bottle charged to it.
    qint32 stayWithABottle(qint32 roomId, int nights, const char* price) {
        const qint32 stay = book(roomId, nights, price).code;
        checkIn(stay, Mode::WholePeriod);
        EXPECT_EQ(postNights(Mode::WholePeriod, HotelSite::today()), 1);
        chargeBottle(stay);
        return stay;
    }
    // The bill of the booking as the room bill lists it.
    roombill::RoomDocument bill(qint32 code, qint32 customer) const {
        roombill::RoomDocument d;
        roombill::setBooking(d, QString::number(code));
        roombill::setCustomer(d, customer);
        roombill::setPayment(d, "Contanti");
        ListModel open, settled, agency;
        roombill::loadChargeLists(open, settled, agency, d.booking, 0, "Pag", ListModel());
        d.lines = roombill::billLines(open);
        d.total = roombill::computeTotals(open, settled, platform::Currency(), std::nullopt, houseCurrency()).bill;
        return d;
    }
    static double sum(platform::Database& db, const QString& sql, const QVariantList& params = {}) {
        return db.scalar(sql, params).toDouble();
    }
    static double stock() { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = 'B7'").toDouble(); }
};

QDateTime noon() { return QDateTime(HotelSite::today(), QTime(12, 0)); }

// The invoice shown in the document editor saved again under its number, with the party's boxes
// filled and no copy printed.
void saveAgain(FrmBollaMag& editor) {
    for (QLineEdit* box : {editor.txtIndirizzoFattura, editor.txtCapFattura, editor.txtcittaFattura, editor.txtPIVAFattura}) box->setText("40100");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");       // already numbered: change it?
    script.expect("frmInfo");                           // the customer brought up to date
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // print a copy? no
    editor.CmdSalvaFattura_Click();
}

}  // namespace

// A night at 95 and a second one charged on its own line, invoiced at the room bill: the takings
// worked line by line (both layouts' "by VAT" figures) show the invoice's taxable and VAT as the
// invoice stored them (86,36 a line), in either language.
TEST(HotelDay, TheTakingsByLineShowTheRoomInvoicesStoredFigures) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DaySite site(language);
        qint32 stay = site.book(12, 1, "95").code;
        DaySite::checkIn(stay, Mode::WholePeriod);
        EXPECT_EQ(DaySite::postNights(Mode::WholePeriod, HotelSite::today()), 1);
        ListModel night;
        ListItem& l = night.add("Pernottamento");
        l.setSubItems(1, "1");
        l.setSubItems(2, "95");
        l.setSubItems(3, "95");
        setLineFigures(l, 1.0, Currency::fromText("95"), Currency::fromText("95"));
        ASSERT_GT(RegistroMovimentiHotel(night, 0, parolaChiave("Consumi"), parolaChiave("Consumi"), "", "", false, stay, 0), 0);
        const roombill::SettleResult invoice = roombill::saveRoomInvoice(site.bill(stay, site.guest), noon());
        ASSERT_EQ(invoice.outcome, roombill::SettleOutcome::Saved);
        QSqlQuery h = DbPuntoCassa.query("SELECT TotaleFattura, TotaleImponibile, TotaleIva FROM ListaFatture WHERE Num_Fattura = ?",
                                         {invoice.number});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(Currency::fromVariant(h.value(0)), Currency::fromText("190"));
        const QString taxable = amountDisplay(Currency::fromVariant(h.value(1))), vat = amountDisplay(Currency::fromVariant(h.value(2)));
        h.finish();
        {
            auto& w = form<RiepilogoIncassi>();
            w.Show();
            w.CmdCerca_Click();
            w.CalcolaTotaliPerIVA();
            EXPECT_EQ(w.LblTotImp->text(), taxable) << "1024x768";
            EXPECT_EQ(w.LblIvaFat->text(), vat) << "1024x768";
            w.Unload();
        }
        {
            auto& w = form<RiepilogoIncassi800x600>();
            w.Show();
            w.CmdCerca_Click();  // worked line by line
            EXPECT_EQ(w.LblTotImp->text(), taxable) << "800x600";
            EXPECT_EQ(w.LblIvaFat->text(), vat) << "800x600";
            w.Unload();
        }
    }
}

// A night at 95 and a bottle at 5 put on the room on credit (no till line), invoiced at the room
// bill and paid in cash: the takings of the day count the invoice once, as an invoice, in both
// layouts: no sale line of the till took the bottle or the night.
TEST(HotelDay, TheTakingsCountARoomInvoiceOnce) {
    DaySite site("Italiano");
    const qint32 stay = site.stayWithABottle(12, 1, "95");
    const roombill::SettleResult invoice = roombill::saveRoomInvoice(site.bill(stay, site.guest), noon());
    ASSERT_EQ(invoice.outcome, roombill::SettleOutcome::Saved);
    ASSERT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti").toInt(), 0);
    const auto searched = [](auto& w) {
        w.Show();
        w.CmdCerca_Click();
        TakingsTotals t = w.totals;
        w.Unload();
        return t;
    };
    for (const TakingsTotals& t : {searched(form<RiepilogoIncassi>()), searched(form<RiepilogoIncassi800x600>())}) {
        EXPECT_EQ(t.invoiceTotal, Currency::fromText("100"));
        EXPECT_EQ(t.tillTotal, Currency());
        EXPECT_EQ(t.period, Currency::fromText("100"));
        Currency forms;
        for (const TakingsTotals::PaymentRow& r : t.paymentRows) forms += r.amount;
        EXPECT_EQ(forms, t.period);
    }
}

// A night at 95, an Acqua at 1,20 and an Aranciata at 2,50, all at 10 %, invoiced at the room
// bill: its rows' nets (86,36 + 1,09 + 2,27) are its taxable, and the document editor that shows
// it reads the totals the invoice stored. Its VAT line is what the charges' amounts leave over the
// line's taxable, the stored 8,98 (the rate applied to the taxable, cut, gave 8,97): the window's
// line and the paper's add up to the invoice's total as its header does.
TEST(HotelDay, TheRoomInvoiceReadsItsStoredTotalsInTheDocumentEditor) {
    DaySite site("Italiano");
    HotelSite::product(21, "Acqua", 4, 10);
    HotelSite::product(22, "Aranciata", 4, 10);
    qint32 stay = site.book(12, 1, "95").code;
    DaySite::checkIn(stay, Mode::WholePeriod);
    EXPECT_EQ(DaySite::postNights(Mode::WholePeriod, HotelSite::today()), 1);
    ListModel drinks;
    for (auto [name, price] : {std::pair{"Acqua", "1.20"}, std::pair{"Aranciata", "2.50"}}) {
        ListItem& l = drinks.add(name);
        l.setSubItems(1, "1");
        l.setSubItems(2, price);
        l.setSubItems(3, price);
        setLineFigures(l, 1.0, Currency::fromText(price), Currency::fromText(price));
    }
    ASSERT_GT(RegistroMovimentiHotel(drinks, 0, parolaChiave("Consumi"), parolaChiave("Consumi"), "", "", false, stay, 0), 0);
    const roombill::SettleResult invoice = roombill::saveRoomInvoice(site.bill(stay, site.guest), noon());
    ASSERT_EQ(invoice.outcome, roombill::SettleOutcome::Saved);
    QSqlQuery h = DbPuntoCassa.query("SELECT TotaleFattura, TotaleImponibile, TotaleIva FROM ListaFatture WHERE Num_Fattura = ?", {invoice.number});
    ASSERT_TRUE(h.next());
    const QString stored = amountDisplay(Currency::fromVariant(h.value(0))) + " " + amountDisplay(Currency::fromVariant(h.value(1))) + " " +
                           amountDisplay(Currency::fromVariant(h.value(2)));
    h.finish();
    EXPECT_EQ(stored, "98,70 89,72 8,98");
    FrmBollaMag& editor = form<FrmBollaMag>();
    editor.Load();
    editor.VisualizzaFattura(invoice.number);
    EXPECT_EQ(editor.LblTotaleFattura->text() + " " + editor.LblTotaleImponibile->text() + " " + editor.LblTotaleIva->text(), stored);
    QStringList lines;
    const ListModel& summary = editor.LstTabIva->model();
    for (int i = 1; i <= summary.count(); ++i)
        if (summary.item(i).cell(2) != "0") lines << summary.item(i).Text + " " + summary.item(i).cell(1) + " " + summary.item(i).cell(2);
    EXPECT_EQ(lines, QStringList{"10% 8,98 89,72"});
    std::vector<VatLine> printed;
    QString printedTotal;
    setPreviewPresenter([&](PreviewModel& m) {
        printed = m.job.vatLines;
        printedTotal = m.job.array[3].Testo[1];
    });
    editor.StampaFattura();
    setPreviewPresenter({});
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(amountDisplay(printed[0].taxable) + " " + amountDisplay(printed[0].vat) + " " + printedTotal, "89,72 8,98 98,70");
    editor.Unload();
}

// A room invoice to a guest whose card holds no address opens in the document editor, where the
// address, post code, town and tax code are typed and "Contanti" chosen: the print key refuses to
// print what the books do not hold (it printed the typed party while the stored header kept it
// empty), the save stores it and its copy prints it; a reprint of the saved invoice prints.
TEST(HotelDay, ARoomInvoiceChangedInTheEditorPrintsOnlyOnceSaved) {
    DaySite site("Italiano");
    DbPuntoCassa.exec("INSERT INTO Modi_Pagamento (Codice, Descrizione) VALUES (1, 'Bonifico bancario'), (2, 'Contanti')");
    const qint32 stay = site.stayWithABottle(12, 1, "95");
    roombill::RoomDocument bill = site.bill(stay, site.guest);
    roombill::setPayment(bill, "-");  // the booking named no payment form
    const roombill::SettleResult invoice = roombill::saveRoomInvoice(bill, noon());
    ASSERT_EQ(invoice.outcome, roombill::SettleOutcome::Saved);
    FrmBollaMag& editor = form<FrmBollaMag>();
    editor.Load();
    editor.VisualizzaFattura(invoice.number);
    editor.Show();
    ASSERT_TRUE(editor.txtIndirizzoFattura->text().isEmpty());
    int printed = 0;
    QStringList paper;
    setPreviewPresenter([&](PreviewModel& m) {
        ++printed;
        paper.clear();
        for (int k = 1; k <= 4; ++k) paper << m.job.array[0].Testo[k];
        paper << m.job.array[0].Testo[6];
    });
    editor.txtIndirizzoFattura->setText("Via Roma 1");
    editor.txtCapFattura->setText("40100");
    editor.txtcittaFattura->setText("Bologna");
    editor.txtCodFiscFattura->setText("RSSNNA80A41A944X");
    ASSERT_GE(editor.cmbModPag->findText("Contanti"), 0);
    editor.cmbModPag->setCurrentIndex(editor.cmbModPag->findText("Contanti"));
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        editor.CmdStampaFattura_Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Fattura non ancora Salvata!");
    }
    EXPECT_EQ(printed, 0);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // already numbered: change it?
        script.expect("frmInfo");                      // the customer brought up to date
        script.expect("FrmNewMsgBox").click("CmdOk");  // print a copy? yes
        editor.CmdSalvaFattura_Click();
    }
    EXPECT_EQ(printed, 1);
    QSqlQuery h = DbPuntoCassa.query("SELECT IndFat, CapFat, CittaFat, CFFat, ModPagamento FROM ListaFatture WHERE Num_Fattura = ?", {invoice.number});
    ASSERT_TRUE(h.next());
    const QStringList stored{h.value(0).toString(), h.value(1).toString(), h.value(2).toString(), h.value(3).toString(), h.value(4).toString()};
    h.finish();
    EXPECT_EQ(stored, (QStringList{"Via Roma 1", "40100", "Bologna", "RSSNNA80A41A944X", "Contanti"}));
    const QStringList copy = paper;
    EXPECT_EQ(copy.mid(1, 2), (QStringList{"Via Roma 1", "40100  Bologna"}));
    EXPECT_TRUE(copy[3].contains("RSSNNA80A41A944X")) << copy[3].toStdString();
    EXPECT_TRUE(copy[4].endsWith(": Contanti")) << copy[4].toStdString();
    // The saved invoice opened again as the room bill opens it (loaded, shown, then shown) prints
    // as it was saved.
    editor.Unload();
    FrmBollaMag& again = form<FrmBollaMag>();
    again.Load();
    again.VisualizzaFattura(invoice.number);
    again.Show();
    again.CmdStampaFattura_Click();
    setPreviewPresenter({});
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(paper, copy);
    again.Unload();
}

// Two nights at 80 and a bottle at 5, invoiced at the room bill, the invoice saved again in the
// document editor, the stay closed; in both languages.
TEST(HotelDay, AStayClosedByAnInvoice) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DaySite site(language);
        const qint32 stay = site.stayWithABottle(12, 2, "80");

        // The nights at the booking's price, on the stay's invoice (its keyword) until a document settles them.
        EXPECT_DOUBLE_EQ(DaySite::sum(dbPrenotazioni, "SELECT SUM(Valore) FROM MovimentiClienteHotel WHERE CodArticolo = 8"), 160);
        EXPECT_EQ(HotelSite::value("SELECT TipoDoc FROM MovimentiClienteHotel WHERE CodArticolo = 8 AND Pagato = 0").toString(), "Fattura");

        const roombill::SettleResult invoice = roombill::saveRoomInvoice(site.bill(stay, site.guest), noon());
        ASSERT_EQ(invoice.outcome, roombill::SettleOutcome::Saved);
        // The kind keyword in every language, in the header, the rows and the stock exits.
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT TipoFat FROM ListaFatture WHERE Num_Fattura = ?", {invoice.number}).toString(), "Fattura");
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiScarico WHERE NumDocumento = ? AND TipoDocumento = 'Fattura' "
                                      "AND Causale = 'Fattura'", {invoice.number}).toInt(), 2);
        // The VAT of each line's own rate: 160 at 10 % and 5 at 22 %.
        QSqlQuery h = DbPuntoCassa.query("SELECT TotaleFattura, TotaleImponibile, TotaleIva FROM ListaFatture WHERE Num_Fattura = ?", {invoice.number});
        ASSERT_TRUE(h.next());
        EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 165);
        EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 15.45);
        EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 149.55);
        h.finish();
        EXPECT_NEAR(DaySite::sum(DbPuntoCassa, "SELECT SUM(Totale - TotaleNetto) FROM MovimentiFattura WHERE IdFattura = ?", {invoice.number}),
                    15.45, 0.005);

        // Saved again in the document editor: the same two rows, the charges still paid by it once.
        FrmBollaMag& editor = form<FrmBollaMag>();
        editor.Load();
        editor.VisualizzaFattura(invoice.number);
        EXPECT_EQ(editor.cmbTipo->currentText(), parolaChiave("Fattura")) << "shown in the station's words";
        // The booking's payment form, though the documents' own list of forms does not name it
        // (it showed, and printed, "Modalità di Pagamento" blank).
        const QString paidBy = paymentFormText(DbPuntoCassa.scalar("SELECT ModPagamento FROM ListaFatture WHERE Num_Fattura = ?", {invoice.number}).toString());
        EXPECT_FALSE(paidBy.trimmed().isEmpty());
        EXPECT_EQ(editor.cmbModPag->currentText(), paidBy);
        saveAgain(editor);
        editor.Unload();  // the room bill closes with it
        EXPECT_EQ(DaySite::sum(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = ?", {invoice.number}), 2);
        EXPECT_DOUBLE_EQ(DaySite::sum(DbPuntoCassa, "SELECT SUM(Totale) FROM MovimentiFattura WHERE IdFattura = ?", {invoice.number}), 165);
        EXPECT_EQ(DaySite::stock(), 120) << "the bottle was taken out of stock by whatever sold it, not by its invoice";
        EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 2);
        EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE Pagato <> 0 AND NumDoc = ? AND CodPrenotazione = ?",
                                   {invoice.number, stay})
                      .toInt(),
                  2);
        EXPECT_EQ(roombill::openChargesTotal(QString::number(stay)), Currency());

        // Check-out: the stay and its guest among the closed stays, its charges (paid by the
        // invoice, which keeps them as its rows) gone with it; nobody is in house.
        ASSERT_TRUE(ControllaCheckOut(QString::number(stay)));
        ASSERT_TRUE(closeStay(QString::number(stay))) << site.siteErrorLog().toStdString();
        EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM SituazioneServizi WHERE CodPrenotazione = ?", {stay}).toInt(), 0);
        EXPECT_EQ(HotelSite::value("SELECT FlagCheckIn FROM StoricoSituazioneServizi WHERE CodPrenotazione = ?", {stay}).toInt(), 1);
        EXPECT_FALSE(HotelSite::value("SELECT CheckOut FROM StoricoAlloggiati WHERE IdPrenotazione = ?", {stay}).isNull());
        EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione = ?", {stay}).toInt(), 0);
        EXPECT_EQ(DaySite::sum(DbPuntoCassa, "SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = ?", {invoice.number}), 2);
        EXPECT_EQ(site.postNights(Mode::WholePeriod, HotelSite::today()), 0);
        EXPECT_EQ(site.siteErrorLog().toStdString(), "");
    }
}

// The bill's discount on the invoice: 165 less 12,50 is stored as 152,50 and its rows add up to
// it, one discount row a VAT rate, so the document editor that saves it again keeps 152,50 (it
// read 165 with no discount), and the VAT is that of the discounted lines. In both languages: the
// editor's rows and its print read the night and the discount in the station's words (an English
// invoice said "Pernottamento"), while the rows it saves keep their articles' keywords.
TEST(HotelDay, TheInvoiceKeepsTheBillsDiscount) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        const bool english = QString(language) != "Italiano";
        DaySite site(language);
        if (english) addTranslation("Sconto", "Discount");
        HotelSite::product(30, "Sconto", 0, 0);
        const qint32 stay = site.stayWithABottle(12, 2, "80");
        roombill::RoomDocument bill = site.bill(stay, site.guest);
        bill.discount = Currency::fromText("12.50");
        bill.discountText = "12,50";
        bill.total -= bill.discount;
        const roombill::SettleResult invoice = roombill::saveRoomInvoice(bill, noon());
        ASSERT_EQ(invoice.outcome, roombill::SettleOutcome::Saved);
        const auto rows = [&](const char* what) {
            return DaySite::sum(DbPuntoCassa, QString("SELECT %1 FROM MovimentiFattura WHERE IdFattura = ?").arg(what), {invoice.number});
        };
        const auto storedNames = [&] {
            QStringList out;
            QSqlQuery q = DbPuntoCassa.query("SELECT DesProdotto FROM MovimentiFattura WHERE IdFattura = ? ORDER BY IdMovFattura", {invoice.number});
            while (q.next()) out << q.value(0).toString();
            return out;
        };
        const QStringList stored{"Pernottamento", "Birra", "Sconto", "Sconto"};
        EXPECT_DOUBLE_EQ(DaySite::sum(DbPuntoCassa, "SELECT TotaleFattura FROM ListaFatture WHERE Num_Fattura = ?", {invoice.number}), 152.5);
        EXPECT_DOUBLE_EQ(rows("SUM(Totale)"), 152.5);
        EXPECT_EQ(storedNames(), stored) << "two lines and a discount row for each of their two rates";
        EXPECT_DOUBLE_EQ(rows("SUM(Totale) FILTER (WHERE CodBarre = 'B30')"), -12.5);
        const double vat = DaySite::sum(DbPuntoCassa, "SELECT TotaleIva FROM ListaFatture WHERE Num_Fattura = ?", {invoice.number});
        EXPECT_NEAR(rows("SUM(Totale - TotaleNetto)"), vat, 0.015);
        // The sale rows the takings read add up to it too (they summed 165): the discount one of no
        // article, which moves no stock.
        const auto exits = [&](const char* what) {
            return DaySite::sum(DbPuntoCassa, QString("SELECT %1 FROM MovimentiScarico WHERE NumDocumento = ?").arg(what), {invoice.number});
        };
        EXPECT_DOUBLE_EQ(exits("SUM(PrezzoVendita)"), 152.5);
        EXPECT_EQ(exits("COUNT(*) FILTER (WHERE CodBarre = '' AND PrezzoVendita = -12.5)"), 1) << "the discount leaves no stock";

        FrmBollaMag& editor = form<FrmBollaMag>();
        editor.Load();
        editor.VisualizzaFattura(invoice.number);
        const QStringList shown = english ? QStringList{"Night", "Birra", "Discount", "Discount"} : stored;
        const auto names = [](const ListModel& list) {
            QStringList out;
            for (const ListItem& row : list.items()) out << row.SubItems(1);
            return out;
        };
        EXPECT_EQ(names(editor.LstProdBollaFat->model()), shown);
        ListModel printed;
        commercial::addDocumentRowColumns(printed);
        commercial::invoicePrintJob(editor.document(), commercial::DocumentTotals{}).showRows(printed);
        EXPECT_EQ(names(printed), shown) << "the print reads as the editor";
        saveAgain(editor);
        editor.Unload();
        EXPECT_DOUBLE_EQ(DaySite::sum(DbPuntoCassa, "SELECT TotaleFattura FROM ListaFatture WHERE Num_Fattura = ?", {invoice.number}), 152.5);
        EXPECT_DOUBLE_EQ(rows("SUM(Totale)"), 152.5);
        EXPECT_EQ(storedNames(), stored) << "saved again under the keywords";
        EXPECT_DOUBLE_EQ(exits("SUM(PrezzoVendita)"), 152.5);
    }
}

// The deposit typed in the booking is money taken: the bill asks its total less the deposit, the
// receipt keeps the whole total and its VAT, and the deposit it deducted stands among the settled
// charges so that a later bill of the stay does not deduct it again; "Totale saldato" is what the
// documents took (a discount is off it). The bill asked 160 and the settled total read 215 (the
// charges before their discount, and the deposit).
TEST(HotelDay, TheDepositIsDeductedOnceFromWhatTheBillAsks) {
    DaySite site("Italiano");
    HotelSite::product(30, "Acconto", 0, 0);
    HotelSite::product(31, "Sconto", 0, 0);
    const BookingDraft d = site.book(12, 2, "80", "50");
    // The entry checks in with its deposit, as its check-in key does.
    ASSERT_TRUE(bookingentry::checkIn(d.code, dailycharge::colourTag(Mode::WholePeriod, false, QString()), Currency::fromText("50"), false).stored);
    site.postNights(Mode::WholePeriod, HotelSite::today());
    site.chargeBottle(d.code);
    const QString code = QString::number(d.code);
    const auto shown = [&](const char* discount) {
        ListModel open, settled, agency;
        roombill::loadChargeLists(open, settled, agency, code, 0, "Pag", ListModel());
        return roombill::computeTotals(open, settled, roombill::typedDiscount(discount), platform::Currency::fromText("50"), houseCurrency(), roombill::depositLeft(code));
    };
    EXPECT_EQ(roombill::depositLeft(code), Currency::fromText("50"));
    // The stay's card reads what it owes: its charges less the deposit (it read 285: the deposit
    // taken off twice, the bottle left out, and after the receipt it stayed so).
    const auto card = [&] {
        return centsFromStored(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente WHERE NumFatturaDir = ?", {code}));
    };
    EXPECT_EQ(card(), Currency::fromText("115"));
    const roombill::Totals before = shown("5");
    EXPECT_EQ(before.bill, Currency::fromText("160"));
    EXPECT_EQ(before.asked, Currency::fromText("110")) << "165 less 5 of discount less the deposit of 50";
    EXPECT_EQ(before.LblDaPagare, Traduci("Da pagare:") + " 110,00 " + siteCurrencySign());

    roombill::RoomDocument bill = site.bill(d.code, site.guest);
    bill.discount = Currency::fromText("5");
    bill.discountText = "5";
    bill.total = before.bill;
    const roombill::SettleResult receipt = roombill::saveRoomReceipt(bill, noon());
    ASSERT_EQ(receipt.outcome, roombill::SettleOutcome::Saved);
    EXPECT_EQ(receipt.deposit, Currency::fromText("50"));
    EXPECT_DOUBLE_EQ(DaySite::sum(dbPrenotazioni, "SELECT TotaleRicevuta FROM ListaRicevute WHERE Num_Ricevuta = ?", {receipt.number}), 160)
        << "the receipt is of the whole stay";
    EXPECT_EQ(roombill::depositLeft(code), Currency()) << "the deposit deducted once";
    EXPECT_EQ(card(), Currency()) << "paid";
    const roombill::Totals after = shown("");
    EXPECT_EQ(after.LblTotSaldato, parolaChiave("Totale") + " " + Traduci("saldato") + ": 160,00")
        << "the deposit taken at the check-in and the 110 paid at the bill: the receipt's 160";

    // A later charge of the stay is asked whole: its deposit is spent.
    site.chargeBottle(d.code);
    EXPECT_EQ(shown("").asked, Currency::fromText("5"));
    const roombill::SettleResult second = roombill::saveRoomReceipt(site.bill(d.code, site.guest), noon());
    ASSERT_EQ(second.outcome, roombill::SettleOutcome::Saved);
    EXPECT_EQ(second.deposit, Currency());
    EXPECT_EQ(roombill::openChargesTotal(code), Currency());
    EXPECT_EQ(card(), Currency());
    ASSERT_TRUE(ControllaCheckOut(code));
}

// A deposit a document deducted may not be lowered below it: taken off after the receipt, the card
// read the 50 as owed again (the receipt asked 50 less) and the deduction stood against no deposit.
// Raised, the rest is deducted by the next bill.
TEST(HotelDay, ADepositADocumentDeductedStaysAtLeastWhatItDeducted) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DaySite site(language);
        HotelSite::product(30, "Acconto", 0, 0);
        const BookingDraft d = site.book(12, 2, "80", "50");
        ASSERT_TRUE(bookingentry::checkIn(d.code, dailycharge::colourTag(Mode::WholePeriod, false, QString()), Currency::fromText("50"), false).stored);
        site.postNights(Mode::WholePeriod, HotelSite::today());
        const QString code = QString::number(d.code);
        ASSERT_EQ(roombill::saveRoomReceipt(site.bill(d.code, site.guest), noon()).deposit, Currency::fromText("50"));
        const auto card = [&] {
            return centsFromStored(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente WHERE NumFatturaDir = ?", {code}));
        };
        ASSERT_EQ(card(), Currency());

        BookingDraft change = d;
        change.mode = "MODGEN";
        change.oldNightPrice = change.nightPrice;
        change.nightsAsOpened = change.nights();
        change.deposit = Currency::fromText("20");
        {
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");
            EXPECT_FALSE(bookingentry::VerificaDati(change));
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].texts.value("LblTitolo").toStdString(),
                      (translatePiece("L'acconto è già stato scalato da un documento: non può essere inferiore a ") + amountDisplay(Currency(50)) + " " + houseCurrency())
                          .toStdString());
        }
        EXPECT_EQ(card(), Currency()) << "nothing stored";
        EXPECT_EQ(roombill::depositLeft(code), Currency());

        change.deposit = Currency::fromText("60");
        {
            ModalScript quiet;
            ASSERT_TRUE(bookingentry::VerificaDati(change));
        }
        ASSERT_EQ(bookingentry::storeBooking(change), bookingentry::StoreOutcome::Stored);
        EXPECT_EQ(roombill::depositLeft(code), Currency::fromText("10"));
        EXPECT_EQ(card(), Currency::fromText("-10")) << "10 more taken, nothing owed";
    }
}

// A bill closed on its pre-bill takes its charges off the stay and off its card (the card kept
// their twins and went on reading 165 owed).
TEST(HotelDay, ABillClosedOnItsPreBillLeavesTheCardOwingNothing) {
    DaySite site("Italiano");
    const qint32 stay = site.stayWithABottle(12, 2, "80");
    const auto card = [&] {
        return centsFromStored(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente WHERE NumFatturaDir = ?", {QString::number(stay)}));
    };
    EXPECT_EQ(card(), Currency::fromText("165"));
    ASSERT_EQ(roombill::closeRoomBill(site.bill(stay, site.guest), noon()).outcome, roombill::SettleOutcome::Saved)
        << site.siteErrorLog().toStdString();
    EXPECT_EQ(roombill::openChargesTotal(QString::number(stay)), Currency());
    EXPECT_EQ(card(), Currency());
}

// A deposit taken with the booking, posted at the check-in through the booking window, in either
// language: on the deposit's service article, stored under its keyword on a new site (the line named
// the station's word, "Deposit", and found no article), as a paid line of the stay's invoice, or of
// the agency's invoice with prices per person (it was stored as "Acconto"). The stay's card counts
// the deposit once: the booking put it on the card, the posting adds no second movement.
TEST(HotelDay, TheCheckInDepositGoesOnTheStaysInvoice) {
    for (const char* language : {"Italiano", "English"}) {
        for (const bool perPerson : {false, true}) {
            SCOPED_TRACE(std::string(language) + (perPerson ? " per person" : ""));
            DaySite site(language);
            if (QString(language) != "Italiano") {
                addTranslation("Acconto", "Deposit");
                parolechiavetradotte([](const QString& t) { return Traduci(t); });
            }
            HotelSite::product(30, "Acconto", 0, 0);
            const qint32 stay = site.book(12, 2, "80", "50").code;
            const auto card = [&] {
                return centsFromStored(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente WHERE NumFatturaDir = ?", {QString::number(stay)}));
            };
            ASSERT_EQ(card(), Currency::fromText("-50"));
            stationSettings().PrezzoPax = perPerson;
            ApriPrenotazione(stay);
            frmGestioneDati& w = form<frmGestioneDati>();
            ASSERT_TRUE(w.isVisible());
            w.CmdCheckIn_Click();
            ASSERT_TRUE(w.FrCheckIn->isVisible());
            w.OptAddebito[2]->click();  // the daily charge: the check-in posts no night
            {
                ModalScript script;
                script.expect("frmInfo");  // Cliente -In Casa-
                script.expect("frmInfo");  // Operazione eseguita
                w.CmdConfermaCheckIn_Click();
                EXPECT_EQ(script.pending(), 0) << seen(script);
            }
            const QString kind = perPerson ? "Fattura agenzia" : "Fattura";
            QSqlQuery s = dbPrenotazioni.query("SELECT Descrizione, TipoDocumento, Quantità, ImpotoUnitario, Totale, Pagato "
                                               "FROM StoricoMovimentiHotel WHERE IdPrenotazione = ?", {stay});
            ASSERT_TRUE(s.next());
            EXPECT_EQ(s.value(0).toString(), "Acconto");
            EXPECT_EQ(s.value(1).toString(), kind);
            EXPECT_EQ(s.value(2).toInt(), 1);
            EXPECT_DOUBLE_EQ(s.value(3).toDouble(), 50);
            EXPECT_DOUBLE_EQ(s.value(4).toDouble(), 50);
            EXPECT_NE(s.value(5).toInt(), 0);
            EXPECT_FALSE(s.next());
            QSqlQuery c = dbPrenotazioni.query("SELECT CodArticolo, TipoDoc, Valore, Qta, Pagato FROM MovimentiClienteHotel WHERE CodPrenotazione = ?",
                                               {stay});
            ASSERT_TRUE(c.next());
            EXPECT_EQ(c.value(0).toInt(), 30);
            EXPECT_EQ(c.value(1).toString(), kind);
            EXPECT_DOUBLE_EQ(c.value(2).toDouble(), 50);
            EXPECT_DOUBLE_EQ(c.value(3).toDouble(), 1);
            EXPECT_NE(c.value(4).toInt(), 0);
            EXPECT_FALSE(c.next());
            EXPECT_EQ(card(), Currency::fromText("-50")) << "the deposit counted once on the stay's card";
            EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente WHERE CodArticolo = 30").toInt(), 1);
            stationSettings().PrezzoPax = false;
            w.Unload();
        }
    }
}

// A guest arriving a day late, the arrival moved to today in the booking window and confirmed, then
// checked in for the whole period: the check-in charges no night; the daily charge window in that
// mode charges the nights from today to the departure, once, and the automatic charge at its set
// minute does not charge them again.
TEST(HotelDay, TheWholePeriodOfALateCheckInIsChargedOnceByTheDailyCharge) {
    DaySite site("Italiano");
    const QDate today = HotelSite::today();
    const BookingDraft d = storedBooking("12", today.addDays(-1), 3, "80", "0", 0);
    ApriPrenotazione(d.code);
    frmGestioneDati& w = form<frmGestioneDati>();
    ASSERT_TRUE(w.isVisible());
    w.dtPeriodoDa_->setDate(today);
    w.dtPeriodoA_->setDate(today.addDays(2));
    {
        ModalScript notices;
        notices.expect("frmInfo").optional();  // Modifiche effettuate...
        notices.expect("frmInfo").optional();  // Operazione Eseguita...
        w.cmdConferma_Click();
    }
    ApriPrenotazione(d.code);
    ASSERT_TRUE(w.isVisible());
    w.CmdCheckIn_Click();
    ASSERT_TRUE(w.FrCheckIn->isVisible());
    w.OptAddebito[0]->click();  // Addebito totale periodo
    {
        ModalScript script;
        script.expect("frmInfo");  // Cliente -In Casa-
        script.expect("frmInfo");  // Operazione eseguita
        w.CmdConfermaCheckIn_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    const auto nights = [&] {
        return HotelSite::value("SELECT COUNT(*) || ' ' || SUM(Qta) || ' ' || SUM(Valore) FROM MovimentiClienteHotel WHERE CodPrenotazione = ? "
                                "AND CodArticolo = 8", {d.code}).toString();
    };
    EXPECT_EQ(nights(), "") << "the check-in charges no night";
    EXPECT_EQ(DaySite::postNights(Mode::WholePeriod, HotelSite::today()), 1);
    EXPECT_EQ(nights(), "1 2.0 160.0") << "the two nights left, from today";
    EXPECT_EQ(DaySite::postNights(Mode::WholePeriod, HotelSite::today()), 0);
    station().isMaster = true;
    dailycharge::storeMode(Mode::WholePeriod);
    dailycharge::storeTime("12:00");
    dailycharge::storeAutomatic(true);
    site.clock().set(QDateTime(HotelSite::today(), QTime(12, 0, 10)));
    dailycharge::CheckDebitoAutomatico();
    dailycharge::storeAutomatic(false);
    EXPECT_EQ(nights(), "1 2.0 160.0");
    w.Unload();
}

// The kinds on the charges are keywords in every language: a stay of an English station, its
// nights and a bottle charged, invoiced at the room bill, then saved again in the document editor
// of an Italian station: the charges stay paid by it once, and each room bill list shows the kinds
// in its station's words.
TEST(HotelDay, ChargeKindsKeptAsKeywordsAcrossLanguages) {
    DaySite site("English");
    const qint32 stay = site.stayWithABottle(12, 2, "80");
    const auto kinds = [](const char* sql) {
        QStringList out;
        QSqlQuery q = dbPrenotazioni.query(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(kinds("SELECT TipoDoc FROM MovimentiClienteHotel ORDER BY CodArticolo"), (QStringList{"Consumi", "Fattura"}));
    EXPECT_EQ(kinds("SELECT TipoDocumento FROM StoricoMovimentiHotel ORDER BY IdTabRiassunto"), (QStringList{"Fattura", "Consumi"}));
    const auto shownKinds = [&](bool settledList) {
        ListModel open, settled, agency;
        roombill::loadChargeLists(open, settled, agency, QString::number(stay), 0, "Pag", ListModel());
        QStringList out;
        for (const ListItem& row : (settledList ? settled : open).items()) out << row.SubItems(roombill::TipoDoc);
        out.sort();
        return out;
    };
    EXPECT_EQ(shownKinds(false), (QStringList{"Consumption", "Invoice"}));

    const roombill::SettleResult invoice = roombill::saveRoomInvoice(site.bill(stay, site.guest), noon());
    ASSERT_EQ(invoice.outcome, roombill::SettleOutcome::Saved);
    EXPECT_EQ(kinds("SELECT DISTINCT TipoDoc FROM MovimentiClienteHotel"), QStringList{"Fattura"});
    EXPECT_EQ(kinds("SELECT DISTINCT TipoDocumento FROM StoricoMovimentiHotel"), QStringList{"Fattura"});
    EXPECT_EQ(shownKinds(true), (QStringList{"Invoice", "Invoice"}));
    const int summaries = HotelSite::value("SELECT COUNT(*) FROM StoricoMovimentiHotel").toInt();

    station().Lingua = "Italiano";
    ListaTraduzioni().clear();
    parolechiavetradotte([](const QString& t) { return Traduci(t); });
    EXPECT_EQ(shownKinds(true), (QStringList{"Fattura", "Fattura"}));
    FrmBollaMag& editor = form<FrmBollaMag>();
    editor.Load();
    editor.VisualizzaFattura(invoice.number);
    saveAgain(editor);
    editor.Unload();
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM StoricoMovimentiHotel").toInt(), summaries) << "nothing posted again";
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 2);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE Pagato <> 0 AND NumDoc = ?", {invoice.number}).toInt(), 2);
}

// One night at 60 and a bottle at 5 by receipt, after two receipts of the till: the receipt is
// booked among the till's under its own number, with its receipt number beside it, and takes none
// of the till's (which are the fiscal printer's); with the VAT of each line's rate.
TEST(HotelDay, AStayClosedByAReceipt) {
    DaySite site("Italiano");
    const qint32 stay = site.stayWithABottle(14, 1, "60");
    for (int sold = 1; sold <= 2; ++sold) EXPECT_EQ(receiptNumbering().take(), sold);

    const roombill::SettleResult receipt = roombill::saveRoomReceipt(site.bill(stay, site.guest), noon());
    ASSERT_EQ(receipt.outcome, roombill::SettleOutcome::Saved);
    EXPECT_EQ(receipt.number, "1-26");
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT NroScontrino FROM Scontrini WHERE NumRicevuta = '1-26'").toInt(), 1);
    EXPECT_EQ(DaySite::sum(DbContabilitaCassa, "SELECT COUNT(*) FROM Movimenti WHERE NroScontrino = 1 AND NumRicevuta = '1-26'"), 2);
    EXPECT_EQ(receiptNumbering().take(), 3) << "the till's next number";
    QSqlQuery h = dbPrenotazioni.query("SELECT TotaleRicevuta, TotaleImponibile, TotaleIva FROM ListaRicevute");
    ASSERT_TRUE(h.next());
    EXPECT_DOUBLE_EQ(h.value(0).toDouble(), 65);
    EXPECT_DOUBLE_EQ(h.value(2).toDouble(), 6.35);  // 5,45 at 10 % + 0,90 at 22 %, each rate rounded
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 58.65);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE Pagato <> 0 AND NumDoc = '1-26'").toInt(), 2);
    EXPECT_EQ(DaySite::stock(), 120);
}

// Three till receipts (the third a Cornetto at 1,80), a daily closure, two more sales and a room
// receipt (number 1 of its own series, beside the till's two receipts 1): in the receipt history
// each receipt opens as itself, the room receipt with its night and bottle.
TEST(HotelDay, AfterADailyClosureTheRoomReceiptOpensAsItselfInTheHistory) {
    DaySite site("Italiano");
    const qint32 stay = site.stayWithABottle(14, 1, "60");
    DbBar.exec("INSERT INTO Turni (codice, Nome) VALUES (7, 'Anna')");
    station().CodiceOperatore = "7";  // logged in at the room bill
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (40, 'B40', 'Cornetto')");
    HotelSite::product(40, "Cornetto", 3, 10);
    const auto sale = [](const QTime& at) {
        const qint32 number = receiptNumbering().take();
        bookTillSale(HotelSite::today(), number, at, kPaymentCash, "1.80", {tillRow("1", "Cornetto", "1,80", "40", "1,80", "3", "B40")},
                     regionalShortDate(HotelSite::today()) + "*" + at.toString("HH:mm:ss") + "*-" + QString::number(number));
    };
    for (int m : {0, 5, 10}) sale(QTime(9, m));
    AzzeraProgScontrino();  // the fiscal closure's reset of the receipt counter
    for (int m : {0, 5}) sale(QTime(11, m));
    ASSERT_EQ(roombill::saveRoomReceipt(site.bill(stay, site.guest), noon()).outcome, roombill::SettleOutcome::Saved);

    receiptHistory().open({HistoryKind::CashDesk, QString(), HotelSite::today(), vbModeless});
    auto& history = form<StoricoScontrino>();
    ListModel& listed = history.LstScontrini->model();
    QStringList rows;
    for (const ListItem& r : listed.items()) rows << r.Text + " " + r.SubItems(2);
    ASSERT_EQ(rows.join(", ").toStdString(), "1 09:00:00, 2 09:05:00, 3 09:10:00, 1 11:00:00, 1 12:00:00, 2 11:05:00");
    const auto itemsOf = [&](int row) {
        listed.select(row);
        history.LstScontrini_Click();
        QStringList items;
        for (const ListItem& r : history.LstArticoli->model().items()) items << r.SubItems(1);
        return items.join(", ") + " | " + history.LabelTotArticoli->text();
    };
    EXPECT_EQ(itemsOf(5).toStdString(), "Pernottamento, Birra | " + (Traduci("Totale Scontrino") + ": " + amountText(Currency::fromText("65"))).toStdString());
    EXPECT_EQ(itemsOf(4).toStdString(), "Cornetto | " + (Traduci("Totale Scontrino") + ": " + amountText(Currency::fromText("1.80"))).toStdString());
    EXPECT_EQ(itemsOf(3).toStdString(), "Cornetto | " + (Traduci("Totale Scontrino") + ": " + amountText(Currency::fromText("1.80"))).toStdString());
    // The shifts: the room receipt under the operator who took it, not under "0 Non trovato".
    QStringList shifts;
    for (const ListItem& r : history.ListaTurni->model().items()) shifts << r.Text + " " + r.SubItems(1) + " " + r.SubItems(2);
    EXPECT_TRUE(shifts.contains("7 Anna " + amountRegionalText(Currency::fromText("65")))) << shifts.join(" | ").toStdString();
    EXPECT_TRUE(shifts.filter(Traduci("Non trovato")).isEmpty()) << shifts.join(" | ").toStdString();
    history.Unload();
}

// A till on a printer that numbers its own receipts, a room receipt between two of its sales: the
// printer does not print the room receipt, which takes none of its numbers; the till's receipts
// are booked under the numbers on their paper. Reprinted from the receipt history, the till's
// receipt 2 lists its own items and the room receipt its own; the return window proposes the
// number the printer gave last, which the books hold for that sale.
TEST(HotelDay, ARoomReceiptLeavesTheTillsNumbersThePrinters) {
    DaySite site("Italiano");
    const qint32 stay = site.stayWithABottle(14, 1, "60");
    DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione, CodReparto, Prezzo1) VALUES (7, 'B7', 'Birra', 3, 3)");
    RecordingDevice device;
    installRecordingTill(device);
    EpsonSimulator printer;
    printer.memoryFile = QDir(site.root()).filePath("epson.ini");
    fiscalDevice().Modello = "EPSON-T90";
    setEpsonControl(&printer);
    PrincipaleCassa& till = form<PrincipaleCassa>();
    const auto sell = [&](const QString& quantity) {
        ListModel& l = till.receiptList();
        l.clear();
        tillRow(quantity, "Birra", "3,00", "7", QString::number(3 * quantity.toInt()) + ",00", "3", "B7").appendTo(l);
        return till.closeSale();
    };
    ASSERT_TRUE(sell("1").printed);
    const roombill::SettleResult room = roombill::saveRoomReceipt(site.bill(stay, site.guest), noon());
    ASSERT_EQ(room.outcome, roombill::SettleOutcome::Saved);
    const SaleResult second = sell("2");
    ASSERT_TRUE(second.printed);
    setEpsonControl(nullptr);

    QStringList own;
    for (QSqlQuery q = DbContabilitaCassa.query("SELECT NroScontrino FROM Scontrini WHERE NumRicevuta IS NULL ORDER BY rowid"); q.next();)
        own << q.value(0).toString();
    EXPECT_EQ(own, (QStringList{"1", "2"})) << "the printer's 1 and 2";
    EXPECT_EQ(platform::ini::read(printer.memoryFile, "Memoria", "Scontrini", "0"), "2");
    EXPECT_EQ(second.number, 2);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT scontrini FROM contatori").toInt(), 2);
    EXPECT_EQ(DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini WHERE NumRicevuta = ?", {room.number}).toInt(), 1);

    // The receipt history: the till's receipt 2 with its two bottles, the room receipt with its night and bottle.
    receiptHistory().open({HistoryKind::CashDesk, QString(), HotelSite::today(), vbModeless});
    auto& history = form<StoricoScontrino>();
    const ListModel& listed = history.LstScontrini->model();
    const auto itemsOf = [&](const QString& number, const QString& document) {
        QStringList items;
        for (int i = 1; i <= listed.count(); ++i) {
            if (listed.item(i).Text != number || listed.item(i).Key != document) continue;
            history.CaricaArticoliScontrino(listed.item(i).Text, listed.item(i).SubItems(2), listed.item(i).Key);
            for (const ListItem& it : history.LstArticoli->model().items()) items << it.SubItems(1) + " " + it.SubItems(2);
        }
        return items;
    };
    EXPECT_EQ(itemsOf("2", ""), QStringList{"Birra 2"});
    // The room receipt is 1 of its own series, beside the till's receipt 1: the document viewer of
    // the till's receipt 1 shows that receipt's one bottle alone.
    ASSERT_EQ(receiptCashNumber(room.number), 1);
    EXPECT_EQ(itemsOf("1", ""), QStringList{"Birra 1"});
    const ViewerRows viewed = documentRows({"Scontrino", "1", tillDateText(HotelSite::today()), QString()});
    EXPECT_EQ(viewed.rows.size(), 1u);
    EXPECT_EQ(itemsOf(QString::number(receiptCashNumber(room.number)), room.number).size(), 2);
    history.Hide();
    // The return of the last receipt names the number the printer gave it; the books hold that sale there.
    printer.calls.clear();
    setEpsonControl(&printer);
    EXPECT_EQ(till.RecuperaIndiceScontriniEmessi(), 2);
    setEpsonControl(nullptr);
    const std::vector<TillSaleLine> lines = tillSaleLinesOfReceipt(HotelSite::today(), 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].quantity, 2);
    EXPECT_EQ(lines[0].article, 7);
}

// The receipt's lines among the till's add up to its total and carry the form the bill is paid
// by: its discount a negative line of no article, among its sale rows too (the lines summed 65
// beside a receipt of 60, and so did the receipt history's items), and
// every line the booking's "Bancomat" (they carried the form the till last chose, cash here).
TEST(HotelDay, TheReceiptsTillLinesAddUpToItAndItsPaymentForm) {
    DaySite site("Italiano");
    const qint32 stay = site.stayWithABottle(14, 1, "60");
    roombill::RoomDocument bill = site.bill(stay, site.guest);
    roombill::setPayment(bill, paymentFormText(paymentKeyword(kPaymentDebitCard)));
    bill.discount = Currency::fromText("5");
    bill.discountText = "5";
    bill.total -= bill.discount;
    ASSERT_EQ(roombill::saveRoomReceipt(bill, noon()).outcome, roombill::SettleOutcome::Saved);
    EXPECT_DOUBLE_EQ(DaySite::sum(DbContabilitaCassa, "SELECT Totale FROM Scontrini"), 60);
    EXPECT_DOUBLE_EQ(DaySite::sum(DbContabilitaCassa, "SELECT SUM(Valore) FROM Movimenti"), 60);
    EXPECT_EQ(DaySite::sum(DbContabilitaCassa, "SELECT COUNT(*) FROM Movimenti WHERE CodArticolo = 0 AND Valore = -5"), 1);
    EXPECT_EQ(DaySite::sum(DbContabilitaCassa, "SELECT COUNT(*) FROM Movimenti WHERE CodAffiliato <> ?", {kPaymentDebitCard}), 0);
    EXPECT_DOUBLE_EQ(DaySite::sum(DbPuntoCassa, "SELECT SUM(PrezzoVendita) FROM MovimentiScarico"), 60) << "the receipt history's items";
    EXPECT_EQ(HotelSite::value("SELECT ModPagamento FROM ListaRicevute").toString(), paymentKeyword(kPaymentDebitCard));
}

// Two stays receipted at the room bill, one paid by debit card, one in cash, and a third invoiced
// with a discount: the takings of both layouts list each receipt under the form its bill was paid
// by (the card's went to cash, the receipt's lines carrying no form of their own), count the
// invoice at its discounted total (its lines summed it undiscounted) and their forms add up to
// the period's takings.
TEST(HotelDay, TheTakingsListARoomReceiptUnderItsPaymentForm) {
    DaySite site("Italiano");
    HotelSite::room(16, "16", 3);
    CaricaStanzeRAM();
    const qint32 byCard = site.stayWithABottle(14, 1, "60"), inCash = site.stayWithABottle(12, 1, "40");
    const qint32 invoiced = site.stayWithABottle(16, 1, "50");
    const auto discounted = [&](qint32 stay, const char* amount) {
        roombill::RoomDocument d = site.bill(stay, site.guest);
        d.discount = Currency::fromText(amount);
        d.discountText = amount;
        d.total -= d.discount;
        return d;
    };
    roombill::RoomDocument card = discounted(byCard, "5");  // its discount line is paid by card too
    roombill::setPayment(card, paymentFormText(paymentKeyword(kPaymentDebitCard)));
    ASSERT_EQ(roombill::saveRoomReceipt(card, noon()).outcome, roombill::SettleOutcome::Saved);
    ASSERT_EQ(roombill::saveRoomReceipt(site.bill(inCash, site.guest), noon()).outcome, roombill::SettleOutcome::Saved);
    ASSERT_EQ(roombill::saveRoomInvoice(discounted(invoiced, "10"), noon()).outcome, roombill::SettleOutcome::Saved);
    const auto byForm = [](const TakingsTotals& t) {
        QMap<qint16, Currency> out;
        Currency sum;
        for (const TakingsTotals::PaymentRow& r : t.paymentRows) {
            out[CercaNomeFormaPagamento(r.name)] += r.amount;
            sum += r.amount;
        }
        EXPECT_EQ(sum, t.period) << "the forms add up to the takings";
        return out;
    };
    // 60 by card; 45 and 55 less 10 in cash.
    const QMap<qint16, Currency> expected{{kPaymentCash, Currency::fromText("90")}, {kPaymentDebitCard, Currency::fromText("60")}};
    {
        auto& w = form<RiepilogoIncassi>();
        w.Show();
        w.CmdCerca_Click();
        EXPECT_EQ(w.totals.period, Currency::fromText("150"));
        EXPECT_EQ(byForm(w.totals), expected) << "1024x768";
        w.Unload();
    }
    {
        auto& w = form<RiepilogoIncassi800x600>();
        w.Show();
        w.CmdCerca_Click();
        EXPECT_EQ(w.totals.period, Currency::fromText("150"));
        EXPECT_EQ(w.totals.invoiceTotal, Currency::fromText("45"));
        EXPECT_EQ(byForm(w.totals), expected) << "800x600";
        w.Unload();
    }
}

// A till sale, a receipt saved from the documents window and a room receipt, all three printed by
// the till: each layout's receipts frame lists and sums the three, and the overall taxable amount
// and VAT beside it are that frame's (no invoice in the period), in either language. The 1024x768
// window's overall figures also add up the VAT list they sit with.
TEST(HotelDay, BothLayoutsCountEveryReceiptInTheOverallTaxableAndVat) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DaySite site(language);
        const qint32 stay = site.stayWithABottle(14, 1, "60");
        // The beer in the shop's file too, so that the till's line is the product's.
        DbBar.exec("INSERT INTO Prodotti (Cod, BarCodeField, Descrizione) VALUES (7, 'B7', 'Birra')");
        bookTillSale(HotelSite::today(), receiptNumbering().take(), QTime(10, 0), kPaymentCash, "4.40",
                     {tillRow("2", "Birra", "2,20", "7", "4,40", "3", "B7")}, "x-1");
        FrmBollaMag& docs = form<FrmBollaMag>();
        docs.Load();
        docs.newDocument(commercial::DocumentKind::Receipt);
        docs.loadRows({typedDocumentRow("B7", "3", "4,00")});
        answeringBoxes([&] { docs.CmdSalvaRicevuta_Click(); }, {"no"});
        docs.Unload();
        ASSERT_EQ(roombill::saveRoomReceipt(site.bill(stay, site.guest), noon()).outcome, roombill::SettleOutcome::Saved);

        // 4,40 and 12,00 at 22 %, the night's 60 at 10 % and its bottle's 5 at 22 %.
        const QString total = amountDisplay(Currency::fromText("81.40"));
        const QString net = amountDisplay(Currency::fromText("72.10")), vat = amountDisplay(Currency::fromText("9.30"));
        // The window searched over the day, its receipts frame read: the three receipts listed and summed.
        const auto searchedFrame = [&](auto& w) -> decltype(w) {
            w.Show();
            w.CmdCerca_Click();
            EXPECT_EQ(w.LstScontrini->model().count(), 3);
            EXPECT_EQ(w.LblTotScontrini->text(), total);
            EXPECT_EQ(w.LblTotImpScontrini->text(), net);
            EXPECT_EQ(w.LblIvaScontrini->text(), vat);
            return w;
        };
        {
            auto& w = searchedFrame(form<RiepilogoIncassi>());
            EXPECT_EQ(w.LblTotImponibile->text(), Traduci("Tot. Imp.") + ": " + net);
            EXPECT_EQ(w.LblTotIva->text(), Traduci("Tot. Iva:") + " " + vat);
            Currency listedNet, listedVat;
            for (const ListItem& r : w.ListaIvaImporti->model().items()) {
                listedNet += amountFromText(r.cell(2));
                listedVat += amountFromText(r.cell(3));
            }
            EXPECT_EQ(amountDisplay(listedNet), net);
            EXPECT_EQ(amountDisplay(listedVat), vat);
            w.Unload();
        }
        {
            auto& w = searchedFrame(form<RiepilogoIncassi800x600>());
            EXPECT_EQ(w.LblTotImponibile->text(), translatePiece("Totale Imponibile: ") + net);
            EXPECT_EQ(w.LblTotIva->text(), translatePiece("Totale Iva: ") + vat);
            w.Unload();
        }
    }
}

// A daily stay moved to leave a day later: its guest leaves with it, and the departure day has no
// night left to charge.
TEST(HotelDay, TheDepartureMovesTheGuestAndEndsTheNights) {
    DaySite site("Italiano");
    BookingDraft d = site.book(12, 2, "80");
    site.checkIn(d.code, Mode::Daily);
    d.mode = "MODGEN";
    d.nightsAsOpened = d.nights();
    d.to = HotelSite::today().addDays(3);
    ASSERT_EQ(bookingentry::storeBooking(d), bookingentry::StoreOutcome::Stored);
    EXPECT_EQ(platform::dateTimeValue(HotelSite::value("SELECT CheckOut FROM Alloggiati WHERE IdPrenotazione = ?", {d.code})).date(),
              HotelSite::today().addDays(3));
    EXPECT_EQ(platform::dateTimeValue(HotelSite::value("SELECT CheckIn FROM Alloggiati WHERE IdPrenotazione = ?", {d.code})).date(),
              HotelSite::today());
    const auto listed = [](const QDate& day) {
        ListModel list, guests;
        dailycharge::CaricaListaAddebiti({Mode::Daily, false, "0"}, day, list, guests);
        return list.count();
    };
    EXPECT_EQ(listed(HotelSite::today().addDays(2)), 1);
    EXPECT_EQ(listed(HotelSite::today().addDays(3)), 0) << "the departure day";
}

// A returning guest's account finds the stay in force: booked earlier for a later week and now
// checked in on a walk-in, the customer's first booking was taken, and the account's charges went
// to the stay not yet begun.
TEST(HotelDay, AReturningGuestsAccountFindsTheStayInForce) {
    DaySite site("Italiano");
    const BookingDraft later = storedBooking("14", HotelSite::today().addDays(20), 2, "80", "0", 0);
    site.guest = later.customer;
    const qint32 stay = site.book(12, 2, "80").code;
    ASSERT_EQ(site.guest, later.customer) << "one guest";
    ASSERT_LT(later.code, stay);
    EXPECT_EQ(CercaPrenotazioneDaCliente(site.guest), later.code) << "not checked in yet: the first booking, as before";
    site.checkIn(stay, Mode::Daily);
    EXPECT_EQ(CercaPrenotazioneDaCliente(site.guest), stay);
    EXPECT_EQ(LabelStanzaCliente(site.guest), "12");
}

// A stay checked in and closed is no booking any more for any reader: not drawn in the planner,
// not due for a check-in, not charged a night, its room free and unbooked, its guest not in the
// room, and it cannot be checked in again. Its rows are kept in the history, so that its code is
// never given to a new booking; its charges go with it.
TEST(HotelDay, AClosedStayIsNoLongerABooking) {
    DaySite site("Italiano");
    const qint32 stay = site.book(12, 3, "80").code;
    site.checkIn(stay, Mode::Daily);
    ASSERT_EQ(site.postNights(Mode::Daily, HotelSite::today()), 1);
    const qint32 customer = site.guest;
    EXPECT_EQ(FlagInCasa(stay), 2);
    CheckOutRoom(QString::number(stay));

    EXPECT_EQ(FlagInCasa(stay), 0) << "a closed stay reads as neither due nor in house";
    planner::PlannerFilters f;
    f.from = HotelSite::today().addDays(-2);
    f.to = f.from.addDays(39);
    f.today = HotelSite::today();
    f.allRooms = true;
    planner::PlannerMatrix m;
    m.load(f);
    for (const planner::PlannerBooking& b : m.bookings()) EXPECT_NE(b.code, stay) << "the planner draws the closed stay";
    EXPECT_EQ(site.postNights(Mode::Daily, HotelSite::today().addDays(1)), 0) << "a closed stay charged a night";
    EXPECT_FALSE(ControlloPrenotato("12", HotelSite::today().addDays(1), HotelSite::today().addDays(2)));
    EXPECT_FALSE(rooms::unitBooked(12));
    EXPECT_EQ(CercaPrenotazioneDaCliente(customer), 0);
    EXPECT_EQ(LabelStanzaCliente(customer), "");
    EXPECT_FALSE(bookingentry::checkIn(stay, dailycharge::colourTag(Mode::Daily, false, QString()), Currency(), false).stored);

    // Kept: the stay and its guests in the history; the night charged to it goes with it.
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM StoricoSituazioneServizi WHERE CodPrenotazione = ?", {stay}).toInt(), 1);
    EXPECT_FALSE(HotelSite::value("SELECT CheckOut FROM StoricoAlloggiati WHERE IdPrenotazione = ?", {stay}).isNull());
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione = ?", {stay}).toInt(), 0);
    EXPECT_GT(site.book(14, 1, "60").code, stay) << "a new booking took the closed stay's code and its charges";
    EXPECT_EQ(site.siteErrorLog().toStdString(), "");
}

// A stay closed with charges still owed: they leave the hotel's charges with it and stay owed on
// its card; the next guest of the room finds none of them on the bill, the till's room
// consumption, the check-out test, the daily charge or the room's look-ups.
TEST(HotelDay, TheNextGuestOfTheRoomGetsNothingOfTheClosedStay) {
    DaySite site("Italiano");
    const qint32 old = site.book(12, 2, "80").code;
    const qint32 oldGuest = site.guest;
    site.checkIn(old, Mode::Daily);
    ASSERT_EQ(site.postNights(Mode::Daily, HotelSite::today()), 1);
    DaySite::chargeBottle(old);
    ASSERT_FALSE(ControllaCheckOut(QString::number(old)));
    const qint32 oldCard = HotelSite::value("SELECT IdScheda FROM SituazioneServizi WHERE CodPrenotazione = ?", {old}).toInt();
    ASSERT_NE(oldCard, 0);
    CheckOutRoom(QString::number(old));  // "Chiudi Camera" closes whatever is owed

    const BookingDraft next = storedBooking("12", HotelSite::today(), 1, "60", "0", 0, "Verdi", "Anna");
    ASSERT_NE(next.customer, oldGuest);
    site.checkIn(next.code, Mode::Daily);
    ListModel guests;
    ASSERT_EQ(CaricaOccupantiStanza(12, guests, true), next.code) << "the room's stay is the new one";
    EXPECT_EQ(site.bill(next.code, next.customer).lines.size(), 0u);
    EXPECT_EQ(roombill::openChargesTotal(QString::number(next.code)), Currency());
    EXPECT_TRUE(ControllaCheckOut(QString::number(next.code)));
    ListModel toPay, paid;
    loadConsumption(toPay, paid, 0, 12, next.code);
    EXPECT_EQ(toPay.count() + paid.count(), 0) << "the till's room consumption";
    loadConsumption(toPay, paid, next.customer, 12, next.code);
    EXPECT_EQ(toPay.count() + paid.count(), 0);
    EXPECT_EQ(site.postNights(Mode::Daily, HotelSite::today()), 1) << "the old stay's night keeps the new one's off";
    EXPECT_EQ(site.bill(next.code, next.customer).total, Currency(60));

    // What the old stay owes is still owed on its card.
    EXPECT_EQ(roombill::openChargesTotal(QString::number(old)), Currency());
    EXPECT_EQ(centsFromStored(DbStoricoCassa.scalar("SELECT SUM(Valore) FROM MovimentiCliente WHERE CodScheda = ?", {oldCard})), Currency(85));
}

// A stay to invoice to its agency: its nights, posted by the daily charge on its last day, are
// listed by the document editor among the charges to invoice; one clicked goes on the invoice as
// a row, and once the invoice is saved the charge is paid and leaves the list. In both languages:
// the charges carry the kind's keyword and the list still finds them.
TEST(HotelDay, AgencyChargesInvoicedFromTheDocumentEditor) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        DaySite site(language);
        const qint32 stay = site.book(12, 2, "80").code;
        DaySite::checkIn(stay, Mode::AgencyInvoice);
        ASSERT_GT(DaySite::postNights(Mode::AgencyInvoice, HotelSite::today().addDays(2)), 0);
        ASSERT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE TipoDoc = ? AND Pagato = 0",
                                   {agencyInvoiceKind()}).toInt(), 1);

        FrmBollaMag& editor = form<FrmBollaMag>();
        editor.Load();
        editor.SSTab2->setCurrentIndex(10);
        ListModel& toInvoice = editor.LstConsumiDaPagare->model();
        ASSERT_EQ(toInvoice.count(), 1) << site.siteErrorLog().toStdString();
        const ListItem& row = toInvoice.item(1);
        EXPECT_EQ(row.SubItems(8).toLongLong(), HotelSite::value("SELECT IdMovimentoHotel FROM MovimentiClienteHotel").toLongLong());
        EXPECT_EQ(toInvoice.column(2).Text, Traduci("Id"));
        EXPECT_EQ(row.SubItems(2), CercaCodCliente(site.guest));
        EXPECT_EQ(row.SubItems(4), amountText(Currency(80), true));
        EXPECT_EQ(row.SubItems(6), amountText(Currency(160), true));
        EXPECT_EQ(row.SubItems(9), QString::number(stay));

        editor.newDocument(commercial::DocumentKind::Invoice);
        enterInvoiceParty(editor);
        toInvoice.select(1);
        editor.LstConsumiDaPagare_Click();
        editor.LstConsumiDaPagare_Click();  // the same charge clicked again is not billed twice
        ASSERT_EQ(editor.document().rows.size(), 1u);
        const QString number = editor.TxtProgFattura->text();
        answeringBoxes([&] { editor.CmdSalvaFattura_Click(); }, {"yes", "notice", "no"});
        EXPECT_DOUBLE_EQ(DaySite::sum(DbPuntoCassa, "SELECT TotaleFattura FROM ListaFatture WHERE Num_Fattura = ?", {number}), 160);
        EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE Pagato = 0").toInt(), 0);
        EXPECT_EQ(toInvoice.count(), 0) << "the reload after the save leaves the paid charge out";
        editor.Unload();
    }
}

// The editor's charges to invoice as they stand in the hotel's table: charges of one day by their
// hour, a missing amount shown as 0, a charge of a room under its negative code shown with the
// room's label, a missing description left empty (and logged) with its charge still listed; paid
// charges and other kinds are not listed.
TEST(HotelDay, TheChargesToInvoiceListedAsTheyStand) {
    DaySite site("Italiano");
    const qint32 stay = site.book(12, 2, "80").code;
    const QString day = "2026-12-30 00:00:00";
    const auto charge = [&](int key, const char* hour, const QVariant& number, const QVariant& unit, const QVariant& value,
                            qint32 customer, const QString& kind, bool paid) {
        dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, Data, Ora, Pagato, NumDoc, TipoDoc, CodPrenotazione, "
                        "CodCliente, CodArticolo, ImportoUnitario, Valore, Qta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 2)",
                        {key, day, QString("1899-12-30 %1").arg(hour), paid, number, kind, stay, customer, unit, value});
    };
    charge(1, "18:00:00", "N-2", 5.0, QVariant(), site.guest, agencyInvoiceKind(), false);
    charge(2, "09:00:00", QVariant(), QVariant(), 7.0, -12, agencyInvoiceKind(), false);
    charge(3, "10:00:00", "N-3", 1.0, 1.0, site.guest, agencyInvoiceKind(), true);
    charge(4, "11:00:00", "N-4", 1.0, 1.0, site.guest, "Fattura", false);
    FrmBollaMag& editor = form<FrmBollaMag>();
    editor.Load();
    editor.SSTab2->setCurrentIndex(10);
    ListModel& list = editor.LstConsumiDaPagare->model();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).SubItems(8), "2") << "the morning's charge first";
    EXPECT_EQ(list.item(1).SubItems(2), CercaCodCliente(-12));
    EXPECT_EQ(list.item(1).SubItems(3), "");
    EXPECT_EQ(list.item(1).SubItems(4), "0");
    EXPECT_EQ(list.item(2).SubItems(6), "0");
    EXPECT_EQ(list.item(2).SubItems(3), "N-2");
    EXPECT_TRUE(site.siteErrorLog().contains("CaricaConsumi"));
    for (int c = 1; c <= 7; ++c) EXPECT_FALSE(list.column(c).Text.isEmpty()) << c;
    editor.Unload();
}
