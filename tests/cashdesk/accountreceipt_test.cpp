// What the customer account sends out and finds: the receipt of an account through the till's
// own total key (a recording fiscal device), the genre keys, the production tickets and the
// printout of a card, the card search and deletion.
#include "cashdesk/base/cashdeskstate.h"
#include "cashdesk/base/tillneighbours.h"
#include "cashdesk/customeraccount/accountcards.h"
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/accountreceipt.h"
#include "cashdesk/customeraccount/accountsearch.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "cashdesk/sale/saleclosing.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "core/base/regionalforms.h"
#include "core/base/saleline.h"
#include "core/base/numberformat.h"
#include "core/base/errorlog.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationsettings.h"
#include "fiscal/dispatcher.h"
#include "hotel/booking/checkin.h"
#include "hotel/charges.h"
#include "hotel/dailycharge.h"
#include "hotel/rooms.h"
#include "platform/clock.h"
#include "masterdata/customers.h"
#include "masterdata/departments.h"
#include "masterdata/products.h"
#include "accountsite.h"
#include "tests/hotel/hotelsite.h"
#include "tests/hotel/storedbooking.h"
#include "modalscript.h"
#include "recordingtill.h"
#include "tillfixture.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "printing/printsurface.h"
#include "restaurant/kitchen/kitchenbatch.h"
#include "uifixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

using platform::Currency;
namespace col = accountline;

namespace {

struct AccountSite : UiFixture {
    RecordingDevice device;
    AccountSite() : UiFixture(databasesOpen()) {
        parolechiavetradotte();
        station().bookingPart = false;
        installRecordingTill(device);
        tillNeighbours().operatorCode = [] { return QString("999"); };
        DbPuntoCassa.exec("INSERT INTO DatiProgramma (TotaleFondoCassa) VALUES (0)");
        addAccountProductAndCustomer();
    }
    ~AccountSite() {
        unloadAllForms();
        installFiscalDriver(FiscalFamily::Rch, nullptr);
        resetTillNeighbours();
        UiFixture::flushDeletes();
    }
    static Options databasesOpen() {
        Options o;
        o.withDatabases = o.openDatabases = true;
        o.withCompany = true;  // its lists print
        return o;
    }
    CassaCliente& account() {
        CassaCliente& w = form<CassaCliente>();
        w.CmbClienti->setEditText("Rossi Mario");
        w.TxtCodCliente = "5";
        return w;
    }
};

void line(ListModel& m, const QString& qty, const QString& total, const QString& movement, const QString& code = "1") {
    ListItem& l = m.add("Bar");
    l.setCell(col::Qta, qty);
    l.setCell(col::Descrizione, "Caffe");
    l.setCell(col::PrezzoUn, "10");
    l.setCell(col::Totale, total);
    l.setCell(col::BarCode, code == "1" ? "8001" : "");
    l.setCell(col::CodProdotto, code);
    l.setCell(col::IdMovimento, movement);
    // The line the row holds, as the window's own rows do.
    setLineFigures(l, FormattaNumero(qty, false), amountFromText("10"),
                   isRegionalNumber(total) ? std::optional(amountFromText(total)) : std::nullopt);  // "abc": none
}

// The printer the card prints on: every drawing recorded.
RecordingSurface* recordedPrinter() {
    auto surface = std::make_unique<RecordingSurface>();
    RecordingSurface* rec = surface.get();
    setPrinter(std::move(surface));
    return rec;
}

int rows(platform::Database& db, const QString& table) { return db.scalar("SELECT COUNT(*) FROM " + table).toInt(); }

// A stay of Rossi Mario in the room, stored and checked in as the booking window does; its code.
qint32 checkedInStay(qint32 room) {
    // The room and its kind as the room register keeps them.
    HotelSite::room(room, QString::number(room), 1);
    dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Doppia')");
    CaricaStanzeRAM();
    const bookingentry::BookingDraft d = storedBooking(QString::number(room), platform::now().date(), 2, "80", "0", 5);
    EXPECT_TRUE(bookingentry::checkIn(d.code, dailycharge::colourTag(dailycharge::Mode::Daily, false, QString()), Currency(), false).stored);
    return d.code;
}

// "CASSA" with the amount to pay shown, answering the notice of a saved card.
void pressCassa(CassaCliente& w, std::optional<Currency> toPay, bool cardNotice = true) {
    w.CalcolaTotale();
    w.showTotalToPay(toPay);
    ModalScript script;
    if (cardNotice) script.expect("frmInfo");
    customerAccountServices().CmdScontrinoCassa_Click(w);
}

// The till shows the consumption of the stay in room 101 and takes its one charge into the receipt.
void takeTheStaysChargeAtTheTill(PrincipaleCassa& till, qint32 stay) {
    till.TxtNumStanza->setText("101");
    till.TxtCodPrenotazione->setText(QString::number(stay));
    till.CaricaConsumi();
    ASSERT_EQ(till.LstConsumiDaPagare->model().count(), 1);
    till.LstConsumiDaPagare->model().select(1);
    till.LstConsumiDaPagare_Click();
}

}  // namespace

// The amount to pay decides: none counts 0 (saved and sent to the till), below 0 is refused.
TEST(AccountReceipt, AmountToPay) {
    AccountSite site;
    CassaCliente& w = site.account();
    PrincipaleCassa& till = form<PrincipaleCassa>();
    till.receiptList().add("old row");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.showTotalToPay(Currency::fromText("-0.01"));
        customerAccountServices().CmdScontrinoCassa_Click(w);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 0);
    EXPECT_EQ(till.receiptList().count(), 1);  // nothing reached the till

    // None: an empty list is stored and the till's list emptied, its total key pressed.
    {
        ModalScript script;
        script.expect("frmInfo");
        w.showTotalToPay(std::nullopt);
        customerAccountServices().CmdScontrinoCassa_Click(w);
    }
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 1);
    EXPECT_TRUE(site.device.ops.isEmpty());  // an empty receipt prints nothing
    EXPECT_FALSE(cashDeskState().VenditaDaConto);
}

// The lines reach the till as its receipt rows; the closed sale pays each charge once, also the
// one carried in from the consumption to pay, and the till writes no job card of its own.
// A card recalled is the sale in progress: the till's receipt and its totals start empty, so that
// its total key cannot take the amount of rows no longer listed.
TEST(AccountReceipt, ARecalledCardEmptiesTheTillsReceipt) {
    AccountSite site;
    PrincipaleCassa& till = form<PrincipaleCassa>();
    till.IntercettaProdottoBarCode("8001");
    ASSERT_EQ(till.receiptList().count(), 1);
    ASSERT_FALSE(till.lblTotalePagare->text().isEmpty());
    // A card as the card save (CmdRegistraScheda_Click) writes it: its day a QDate.
    DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda) VALUES (3, 5, ?)", {QDate(2026, 1, 15)});
    CassaCliente& w = site.account();
    w.SchedeCliente->model().add("3").setCell(3, "5");
    w.SchedeCliente->model().select(1);
    SchedeCliente_Click(w);
    EXPECT_EQ(w.TxtCodiceScheda, "3");
    EXPECT_EQ(till.receiptList().count(), 0);
    EXPECT_EQ(till.lblTotalePagare->text(), "");
}

TEST(AccountReceipt, ChargesPaidOnceByTheClosedSale) {
    AccountSite site;
    CassaCliente& w = site.account();
    ListModel& lines = w.Lines->model();
    // A charge of an earlier save of the card, unpaid, carried into the account by "Pagamento".
    line(lines, "1", "10", "0");
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
    }
    ASSERT_EQ(w.LstConsumiDaPagare->model().count(), 1);
    w.CmdPagamento_Click();
    ASSERT_EQ(lines.count(), 1);
    line(lines, "2", "20", "0");
    line(lines, "1", "4", "0", "999");  // no such product
    pressCassa(w, Currency::fromText("34.00"));

    const ListModel& receipt = form<PrincipaleCassa>().receiptList();
    ASSERT_GE(receipt.count(), 3);
    const RigaScontrino fresh = RigaScontrino::from(receipt.item(2)), unknown = RigaScontrino::from(receipt.item(3));
    EXPECT_EQ(fresh[receipt::Qta], "2");
    EXPECT_EQ(fresh[receipt::CodProdotto], "1");
    EXPECT_EQ(fresh[receipt::Reparto], "Bar");
    EXPECT_EQ(unknown[receipt::CodProdotto], "0");
    EXPECT_EQ(unknown[receipt::Importo], "4");
    EXPECT_TRUE(site.device.ops.contains("ChiudiScontrino"));
    EXPECT_EQ(rows(DbContabilitaCassa, "Scontrini"), 1);

    // Two new movements and charges, every charge of the receipt paid by it and the payment on the
    // card, which owes nothing more; the card alone.
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 4);
    EXPECT_EQ(centsFromStored(DbStoricoCassa.scalar("SELECT Valore FROM MovimentiCliente WHERE Valore < 0")), platform::Currency::fromText("-34"));
    EXPECT_EQ(centsFromStored(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente")), platform::Currency());
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel"), 3);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE Pagato = 0"), 0);
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 1);

    // The paid lines leave the account: pressed again, nothing is booked, charged or receipted a
    // second time (a second receipt took the same 34,00 again).
    EXPECT_EQ(lines.count(), 0);
    pressCassa(w, w.totalToPay);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 4);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel"), 3);
    EXPECT_EQ(rows(DbContabilitaCassa, "Scontrini"), 1);
}

// A stay's charge carried in and paid at "CASSA": settled by the receipt, with no new posting of
// nothing on the stay (every press wrote an empty posting of 0 among the stay's).
// A room's charge as the charge posting stores it, picked at the till: the same quantity, amount
// and unit price on an Italian and an English station, each in the station's own form.
TEST(AccountReceipt, ARoomChargePickedAtTheTillKeepsItsFigures) {
    struct Case {
        bool english;
        const char *qty, *unit, *amount, *shownUnit, *shownAmount;
    };
    for (const Case& c : {Case{false, "3", "411,50", "1234,50", "411,50", "1.234,50"},
                          Case{true, "3", "411.50", "1234.50", "411.50", "1,234.50"}}) {
        SCOPED_TRACE(c.english ? "English" : "Italian");
        AccountSite site;
        if (c.english) site.useEnglish({});
        station().bookingPart = true;
        const qint32 stay = checkedInStay(101);
        ASSERT_GT(HotelSite::post(101, "Caffe", c.qty, c.unit, c.amount, "Consumi", false, 0, 0), 0);
        PrincipaleCassa& till = form<PrincipaleCassa>();
        till.TxtCodCliente->setText("0");
        takeTheStaysChargeAtTheTill(till, stay);
        ASSERT_FALSE(HasFatalFailure());
        const ListModel& receipt = till.receiptList();
        ASSERT_EQ(receipt.count(), 1);
        EXPECT_EQ(receipt.item(1).cell(receipt::Qta), "3");
        EXPECT_EQ(receipt.item(1).cell(receipt::Importo), c.shownAmount);
        EXPECT_EQ(receipt.item(1).cell(receipt::PrezzoUn), c.shownUnit);
        EXPECT_EQ(receipt.item(1).cell(receipt::CodProdotto), "1");
    }
}

// A sale on credit to a room: the goods leave stock with the sale and are owed on the stay; the
// exit row that prices them is written once, when a later receipt pays the charge, and that
// receipt moves no stock again. Then the stock and its exits agree.
TEST(AccountReceipt, ASaleOnCreditLeavesStockOnceAndItsExitComesWithThePayment) {
    AccountSite site;
    station().bookingPart = true;
    const qint32 stay = checkedInStay(101);
    const auto stock = [] { return DbBar.scalar("SELECT Quantità FROM Magazzino WHERE BarCode = '8001'").toDouble(); };
    const auto exits = [] { return DbPuntoCassa.scalar("SELECT COALESCE(SUM(Quantità), 0) FROM MovimentiScarico WHERE CodBarre = '8001'").toDouble(); };
    site.setIni("StFisc.ini", "DatiStampa", "RegistraACredito", "Vero");
    PrincipaleCassa& till = form<PrincipaleCassa>();
    till.TxtCodCliente->setText("0");
    till.TxtNumStanza->setText("101");
    till.TxtCodPrenotazione->setText(QString::number(stay));
    tillRow("1", "Caffe", "10,00", "1", "10,00", "1", "8001").appendTo(till.receiptList());
    ASSERT_TRUE(till.closeSale().printed);
    EXPECT_TRUE(till.VenditaACredito);
    EXPECT_DOUBLE_EQ(stock(), 49) << "the goods left with the sale";
    EXPECT_DOUBLE_EQ(exits(), 0) << "nothing taken: no priced exit, nothing in the takings";
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE Pagato = 0"), 1);

    site.setIni("StFisc.ini", "DatiStampa", "RegistraACredito", "Falso");
    till.receiptList().clear();
    takeTheStaysChargeAtTheTill(till, stay);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(till.receiptList().count(), 1);
    ASSERT_TRUE(till.closeSale().printed);
    EXPECT_FALSE(till.VenditaACredito);
    EXPECT_DOUBLE_EQ(stock(), 49) << "paying the charge moves no goods";
    EXPECT_DOUBLE_EQ(exits(), 1) << "the exit that explains the stock, once";
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE Pagato = 0"), 0);
}

TEST(AccountReceipt, ACarriedRoomChargeIsPaidWithoutAnEmptyPosting) {
    AccountSite site;
    station().bookingPart = true;
    const qint32 stay = checkedInStay(101);
    // The coffee charged to the room as the till charges a sale to a stay.
    ASSERT_GT(HotelSite::post(101, "Caffe", "1", "10", "10", "Consumi", false, 0, 0), 0);
    ASSERT_EQ(rows(dbPrenotazioni, "StoricoMovimentiHotel"), 1);
    const auto stayCard = [&] { return centsFromStored(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente WHERE NumFatturaDir = ?", {stay})); };
    ASSERT_EQ(stayCard(), Currency::fromText("10"));

    CassaCliente& w = site.account();
    w.TxtCodPrenotazione = QString::number(stay);
    w.TxtNumStanza = "101";
    w.CkConsumiCamera->setChecked(true);
    w.CaricaConsumi();
    ASSERT_EQ(w.LstConsumiDaPagare->model().count(), 1);
    w.CmdPagamento_Click();
    ASSERT_EQ(w.Lines->model().count(), 1);
    pressCassa(w, Currency::fromText("10.00"));
    EXPECT_EQ(rows(DbContabilitaCassa, "Scontrini"), 1);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE Pagato = 0"), 0);
    EXPECT_EQ(rows(dbPrenotazioni, "StoricoMovimentiHotel"), 1);
    EXPECT_EQ(stayCard(), Currency()) << "the payment reaches the stay's card";
}

// A staying customer's account saved on a booking station: its lines and its balance are on the
// stay's card, the one the window shows and recalls, and the balance reads once (the save made a
// card of its own holding the balance while the lines went on the stay's, and "Scheda: 3"
// recalled nothing). Saved again, the card keeps the booking's data.
TEST(AccountReceipt, AStayingCustomersAccountIsTheStaysCard) {
    AccountSite site;
    station().bookingPart = true;
    const qint32 stay = checkedInStay(101);
    const QString booking = QString::number(stay);
    const qint32 card = DbStoricoCassa.scalar("SELECT codice FROM SchedaCliente WHERE NumFatturaDir = ?", {booking}).toInt();
    ASSERT_GT(card, 0);
    const auto headerOf = [&] {
        QSqlQuery q = DbStoricoCassa.query("SELECT CodCliente, NumFatturaDir, DataAvvioLavori, DataConsegna, NoteScheda, ACCONTO "
                                           "FROM SchedaCliente WHERE codice = ?",
                                           {card});
        QStringList out;
        if (q.next())
            for (int i = 0; i < 6; ++i) out << q.value(i).toString();
        return out.join(" | ").toStdString();
    };
    const std::string booked = headerOf();

    CassaCliente& w = form<CassaCliente>();
    w.CmbClienti->setEditText("Rossi Mario");
    w.CmbClienti_Click();
    ASSERT_EQ(w.TxtCodPrenotazione, booking);
    const auto save = [&](const QString& total) {
        line(w.Lines->model(), "1", total, "0");
        ModalScript script;
        script.expect("frmInfo");
        script.expect("frmNewContoHotel").closeBox();
        CmdRegistraScheda_Click(w);
    };
    save("0,60");
    const auto balance = [](const QString& where) {
        return centsFromStored(DbStoricoCassa.scalar("SELECT COALESCE(SUM(Saldo), 0) FROM SchedaCliente WHERE " + where));
    };
    EXPECT_EQ(w.TxtCodiceScheda, QString::number(card));
    EXPECT_EQ(w.FrProdVend->title(), "Scheda: " + QString::number(card));
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 1);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente WHERE CodScheda = " + QString::number(card)), 1);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE CodScheda = " + QString::number(card)), 1);
    EXPECT_EQ(balance("CodCliente = 5"), Currency::fromText("0.60"));
    EXPECT_EQ(w.LblTotali[0]->text(), "Totale da Pagare: 0,60");
    EXPECT_EQ(headerOf(), booked);

    // The card recalled shows the line; saved again with one more, still the stay's card alone.
    RichiamaScheda(w, card);
    ASSERT_EQ(w.Lines->model().count(), 1);
    EXPECT_EQ(w.Lines->model().item(1).cell(col::Totale), "0,6");
    w.Lines->model().clear();
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    save("1,20");
    EXPECT_EQ(w.TxtCodiceScheda, QString::number(card));
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 1);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente WHERE CodScheda = " + QString::number(card)), 2);
    EXPECT_EQ(balance("CodCliente = 5"), Currency::fromText("1.80"));
    EXPECT_EQ(w.LblTotali[0]->text(), "Totale da Pagare: 1,80");
    EXPECT_EQ(headerOf(), booked);
}

// The account's posting on a stay's card, from a till without the booking part: the stay's own
// posting keeps its record (the account took over the card's first posting and left the stay's
// charge pointing at a record that named the customer and the account's total, the stay's charge
// counted in it twice), and the account's own posting totals the account's lines alone.
TEST(AccountReceipt, TheAccountsPostingOnAStaysCardLeavesTheNightAlone) {
    AccountSite site;
    station().bookingPart = true;
    const qint32 stay = checkedInStay(101);
    // The stay's own posting on its card, as the room's charges are posted.
    const qint32 night = HotelSite::post(101, "Caffe", "8", "10", "80", "Consumi", false, 0, 0);
    ASSERT_GT(night, 0);
    const qint32 card = DbStoricoCassa.scalar("SELECT codice FROM SchedaCliente WHERE NumFatturaDir = ?", {QString::number(stay)}).toInt();
    ASSERT_EQ(dbPrenotazioni.scalar("SELECT IdScheda FROM StoricoMovimentiHotel WHERE IdTabRiassunto = ?", {night}).toInt(), card);
    const auto nightRecord = [&] {
        QSqlQuery q = dbPrenotazioni.query("SELECT IdPrenotazione, Descrizione, Totale FROM StoricoMovimentiHotel WHERE IdTabRiassunto = ?",
                                           {night});
        return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString(), Currency::fromVariant(q.value(2)).toText()}.join('|')
                        : QString();
    };
    const QString before = nightRecord();

    station().bookingPart = false;
    ListModel lines;
    line(lines, "1", "10", "0");
    const qint32 posting = registromovcliente(lines, card, 5, true);
    ASSERT_GT(posting, 0);
    EXPECT_NE(posting, night);
    EXPECT_EQ(nightRecord(), before);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE IdStoricoMov = " + QString::number(night)), 1);
    EXPECT_EQ(Currency::fromVariant(dbPrenotazioni.scalar("SELECT Totale FROM StoricoMovimentiHotel WHERE IdTabRiassunto = ?", {posting})),
              Currency::fromText("10"));
    // Posted again, the account finds its own posting, not the night's.
    EXPECT_EQ(registromovcliente(lines, card, 5, true), posting);
    EXPECT_EQ(nightRecord(), before);
}

// A deposit typed in a staying customer's account is refused, with nothing written: the account
// is the stay's card, whose deposit is the booking's, and the money was taken and stored nowhere
// (the room bill deducts only the booking's deposit). The deposit the card shows saves as it is.
TEST(AccountReceipt, ADepositTypedInAStayingCustomersAccountIsRefused) {
    AccountSite site;
    station().bookingPart = true;
    const qint32 stay = checkedInStay(101);
    const qint32 card = DbStoricoCassa.scalar("SELECT codice FROM SchedaCliente WHERE NumFatturaDir = ?", {QString::number(stay)}).toInt();
    ASSERT_GT(card, 0);
    const auto books = [&] {
        return QStringList{DbStoricoCassa.scalar("SELECT ACCONTO || '/' || Acconto2 FROM SchedaCliente WHERE codice = ?", {card}).toString(),
                           QString::number(rows(DbStoricoCassa, "MovimentiCliente")),
                           QString::number(rows(dbPrenotazioni, "MovimentiClienteHotel")),
                           dbPrenotazioni.scalar("SELECT ACCONTO FROM SituazioneServizi WHERE CodPrenotazione = ?", {stay}).toString()}
            .join(" | ")
            .toStdString();
    };
    const std::string before = books();
    CassaCliente& w = form<CassaCliente>();
    w.CmbClienti->setEditText("Rossi Mario");
    w.CmbClienti_Click();
    ASSERT_EQ(w.TxtCodPrenotazione, QString::number(stay));
    struct Case {
        const char* recorded;
        const char* fresh;
    };
    for (const Case& c : {Case{"", "20"}, Case{"30", "0"}, Case{"30", "20"}}) {
        SCOPED_TRACE(std::string(c.recorded) + " + " + c.fresh);
        w.Lines->model().clear();
        line(w.Lines->model(), "1", "0,60", "0");
        w.txtAcconto->setText(c.recorded);
        w.TxtAcconto2->setText(c.fresh);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
        ASSERT_EQ(script.shown().size(), 2u) << seen(script);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "L'acconto del soggiorno si registra nella prenotazione");
        EXPECT_EQ(script.shown()[1].texts["lblMsg"], "Operazione non effettuata...");
        EXPECT_EQ(books(), before);
        EXPECT_EQ(w.Lines->model().count(), 1) << "the line stays to be saved";
    }
    // The card's own deposit shown again, no new one: saved.
    w.txtAcconto->setText("0");
    w.TxtAcconto2->setText("0");
    ModalScript script;
    script.expect("frmInfo");
    script.expect("frmNewContoHotel").closeBox();
    CmdRegistraScheda_Click(w);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE CodScheda = " + QString::number(card)), 1);
}

// The account's posting on a stay is stored under its keyword in every language (an English
// station stored "Extras"), as its kind is.
TEST(AccountReceipt, TheAccountsPostingOnAStayIsStoredUnderItsKeyword) {
    for (const char* language : {"Italiano", "English"}) {
        SCOPED_TRACE(language);
        AccountSite site;
        station().Lingua = language;
        ListaTraduzioni().clear();
        if (QString(language) == "English") addTranslation("Consumi", "Extras");
        parolechiavetradotte([](const QString& t) { return Traduci(t); });
        station().bookingPart = true;
        const qint32 stay = checkedInStay(101);
        CassaCliente& w = form<CassaCliente>();
        w.CmbClienti->setEditText("Rossi Mario");
        w.CmbClienti_Click();
        line(w.Lines->model(), "1", "0,60", "0");
        {
            ModalScript script;
            script.expect("frmInfo");
            script.expect("frmNewContoHotel").closeBox();
            CmdRegistraScheda_Click(w);
        }
        QSqlQuery q = dbPrenotazioni.query("SELECT Descrizione, TipoDocumento FROM StoricoMovimentiHotel WHERE IdPrenotazione = ?", {stay});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "Consumi");
        EXPECT_EQ(q.value(1).toString(), "Consumi");
        EXPECT_EQ(shownKind(q.value(0).toString()), parolaChiave("Consumi"));
        ListaTraduzioni().clear();
        station().Lingua = "Italiano";
        parolechiavetradotte();
    }
}

TEST(AccountReceipt, ARefusedSaleLeavesTheChargesUnpaid) {
    AccountSite site;
    site.device.failOn = FiscalOp::ChiudiScontrino;
    CassaCliente& w = site.account();
    line(w.Lines->model(), "1", "10", "0");
    pressCassa(w, Currency::fromText("10.00"));
    EXPECT_EQ(rows(DbContabilitaCassa, "Scontrini"), 0);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel"), 1);
    EXPECT_EQ(rows(dbPrenotazioni, "MovimentiClienteHotel WHERE Pagato = 0"), 1);
    EXPECT_FALSE(cashDeskState().VenditaDaConto);
}

// A card saved twice keeps the total of all its lines in its summary.
TEST(AccountReceipt, SummaryTotalOfEveryStoredLine) {
    AccountSite site;
    CassaCliente& w = site.account();
    line(w.Lines->model(), "10", "100", "0");
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
    }
    const QString stored = DbStoricoCassa.scalar("SELECT IdMovimento FROM MovimentiCliente").toString();
    line(w.Lines->model(), "10", "100", stored);
    line(w.Lines->model(), "1", "10", "0");
    w.CmbClienti->setEditText("Rossi Mario");
    w.TxtCodCliente = "5";
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdRegistraScheda_Click(w);
    }
    EXPECT_EQ(rows(dbPrenotazioni, "StoricoMovimentiHotel"), 1);
    EXPECT_EQ(Currency::fromVariant(dbPrenotazioni.scalar("SELECT Totale FROM StoricoMovimentiHotel")), Currency::fromText("110"));
}

// Departments of the names given, each with a product on sale in warehouse 3; the first with an
// icon that is not there.
static void departmentsOfWarehouse3(const QStringList& names) {
    std::vector<RecordRepartoRam>& reparti = RepartiRam();
    reparti.clear();
    for (int i = 0; i < names.size(); ++i) {
        RecordRepartoRam r;
        r.Cod = static_cast<qint16>(i + 10);
        r.Descrizione = names[i];
        if (i == 0) r.Icon = "manca.ico";
        reparti.push_back(r);
        RecordProdottoRam p;
        p.Cod = 100 + i;
        p.CodReparto = r.Cod;
        p.IdMagazzino = 3;
        p.InVendita = true;
        ProdottiRam().append(p);
    }
    reparti.push_back(RecordRepartoRam{});
}

static QStringList genreKeysShown(const CassaCliente& w) {
    QStringList keys;
    for (int i = 0; i <= 5; ++i)
        if (!w.cmdGenere[i]->isHidden()) keys << w.cmdGenere[i]->text();
    return keys;
}

// A department named with "Reparto", capital R, is counted and keeps its place but gets no key; the
// word in small letters is a name like any other.
TEST(AccountReceipt, GenreKeysByPage) {
    AccountSite site;
    departmentsOfWarehouse3({"Bar", "Cucina", "Vini", "Birre", "Reparto Extra", "Dolci", "Frutta", "reparto minuscolo"});
    CassaCliente& w = form<CassaCliente>();
    w.TxtIdMagazzino = "3";
    struct Case {
        qint16 page;
        QStringList keys;
    };
    for (const Case& c : {Case{1, {"Bar", "Cucina", "Vini", "Birre", "Dolci"}}, Case{2, {"Frutta", "reparto minuscolo"}}, Case{3, {}}}) {
        CaricaGeneri(w, c.page);
        EXPECT_EQ(genreKeysShown(w), c.keys) << c.page;
        EXPECT_EQ(NumeroGeneri(), 8) << c.page;
    }
    EXPECT_TRUE(w.cmdGenere[0]->icon().isNull());  // a missing icon: the caption alone
    w.TxtIdMagazzino = "4";
    CaricaGeneri(w, 1);
    EXPECT_EQ(genreKeysShown(w), QStringList());
    EXPECT_EQ(NumeroGeneri(), 0);
}

// A key shows its department's icon when the file is in the icon folder, and its caption alone
// when the file is no picture (logged); the key pressed turns red, the others white, and the
// product list shows that department's products of the warehouse.
TEST(AccountReceipt, GenreKeysIconsAndTheKeyPressed) {
    AccountSite site;
    std::vector<RecordRepartoRam>& reparti = RepartiRam();
    reparti.clear();
    const char* const names[] = {"Bar", "Cucina", "Vini"};
    const char* const icons[] = {"", "cucina.png", "vini.png"};
    for (int i = 0; i < 3; ++i) {
        RecordRepartoRam r;
        r.Cod = static_cast<qint16>(i + 10);
        r.Descrizione = names[i];
        r.Icon = icons[i];
        reparti.push_back(r);
        RecordProdottoRam p;
        p.Cod = 100 + i;
        p.Descrizione = QString("Articolo %1").arg(i);
        p.CodReparto = r.Cod;
        p.NomeReparto = r.Descrizione;
        p.IdMagazzino = 3;
        p.InVendita = true;
        ProdottiRam().append(p);
    }
    reparti.push_back(RecordRepartoRam{});
    site.writeFile("Icone/cucina.png", QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
    site.writeFile("Icone/vini.png", "no picture");
    CassaCliente& w = form<CassaCliente>();
    w.TxtIdMagazzino = "3";
    CaricaGeneri(w, 1);
    EXPECT_EQ(genreKeysShown(w), QStringList({"Bar", "Cucina", "Vini"}));
    EXPECT_TRUE(w.cmdGenere[0]->icon().isNull());
    EXPECT_FALSE(w.cmdGenere[1]->icon().isNull());
    EXPECT_TRUE(w.cmdGenere[2]->icon().isNull());
    EXPECT_TRUE(site.errorLog().contains("CaricaGeneri")) << site.errorLog().toStdString();
    w.cmdGenere[1]->click();
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(w.cmdGenere[i]->styleSheet().contains(i == 1 ? "#FF0000" : "#FFFFFF", Qt::CaseInsensitive)) << i;
    const ListModel& products = w.ListProdotti->model();
    ASSERT_EQ(products.count(), 1);
    EXPECT_EQ(products.item(1).cell(1), "Articolo 1");
    CaricaGeneri(w, 1);  // a page drawn again: every key white, the list emptied
    EXPECT_TRUE(w.cmdGenere[1]->styleSheet().contains("#FFFFFF", Qt::CaseInsensitive));
    EXPECT_EQ(w.ListProdotti->model().count(), 0);
}

// The arrow keys page the window's own genre keys: "next" moves on only from a full page and while
// the count reaches past it, "previous" stops at page 1; each press draws the page again.
TEST(AccountReceipt, GenreArrowsPageTheDepartments) {
    struct Case {
        const char* what;
        int genres, named;              // named: the position of "Reparto ..." (-1 none)
        std::vector<qint16> nextPages;  // the page after each "next", from page 1
        int keysOnTheLast;
    };
    for (const Case& c : {Case{"6: page 1 again", 6, -1, {1}, 6}, Case{"12: page 2, then page 2 again", 12, -1, {2, 2}, 6},
                          Case{"13: page 3 of one, where next does nothing", 13, -1, {2, 3, 3}, 1},
                          Case{"13, a page with a department of that name stops next", 13, 8, {2, 2}, 5}}) {
        SCOPED_TRACE(c.what);
        AccountSite site;
        QStringList names;
        for (int i = 0; i < c.genres; ++i) names << (i == c.named ? QString("Reparto %1").arg(i) : QString("Genere %1").arg(i));
        departmentsOfWarehouse3(names);
        CassaCliente& w = form<CassaCliente>();
        w.TxtIdMagazzino = "3";
        PaginaGeneri() = 1;
        w.CaricaGeneri(1);
        for (qint16 expected : c.nextPages) {
            w.CmdAvanti->click();
            EXPECT_EQ(PaginaGeneri(), expected);
        }
        EXPECT_EQ(NumeroGeneri(), c.genres);
        const QStringList last = genreKeysShown(w);
        ASSERT_EQ(last.size(), c.keysOnTheLast) << last.join("|").toStdString();
        EXPECT_EQ(last[0], QString("Genere %1").arg((PaginaGeneri() - 1) * 6));
        const qint16 before = PaginaGeneri();
        w.CmdIndietro->click();
        EXPECT_EQ(PaginaGeneri(), std::max<qint16>(1, before - 1));
        for (int k = 0; k < 3; ++k) w.CmdIndietro->click();
        EXPECT_EQ(PaginaGeneri(), 1);
        EXPECT_EQ(genreKeysShown(w).first(), "Genere 0");  // page 1 drawn again
        EXPECT_EQ(genreKeysShown(w).size(), 6);
    }
}

TEST(AccountReceipt, ProductionTicketSlots) {
    AccountSite site;
    RecordProdottoRam wine;
    wine.Cod = 2;
    wine.Descrizione = "Vino";
    wine.CodReparto = 7;
    wine.CentroProduzione = "Cucina";
    ProdottiRam().append(wine);
    RecordRepartoRam flagged;
    flagged.Cod = 7;
    flagged.PerVarianti = true;
    RepartiRam().insert(RepartiRam().begin(), flagged);
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> lines;  // product code, total
        QStringList centres;
    };
    for (const Case& c : {Case{"a flagged line follows the line before", {{"1", "10"}, {"2", "5"}, {"1", "10"}}, {"Banco", "Banco", "Banco"}},
                          Case{"first line keeps its own centre", {{"2", "5"}, {"1", "10"}}, {"Cucina", "Banco"}},
                          Case{"stops at a total that is no number", {{"1", "10"}, {"1", "10"}, {"1", "abc"}, {"1", "10"}}, {"Banco", "Banco"}}}) {
        ListModel lines;
        for (const auto& [code, total] : c.lines) line(lines, "2", total, "0", code);
        KitchenBatch batch;
        PreparaStampaAutomaticaCassaCliente(lines, "Rossi Mario", batch);
        QStringList centres;
        for (const RigaPerStampa& r : batch.lines()) centres << r.Centro;
        EXPECT_EQ(centres, c.centres) << c.what;
        EXPECT_EQ(batch.lines().front().Tavolo, "Rossi Mario");
        EXPECT_EQ(batch.lines().front().Quantita, 2);
    }
    ListModel many;
    for (int i = 0; i < 205; ++i) line(many, "1", "1", "0");
    KitchenBatch batch;
    PreparaStampaAutomaticaCassaCliente(many, "", batch);
    EXPECT_EQ(batch.NumRighePerStampa, 200);
}

TEST(AccountReceipt, CardPrintout) {
    AccountSite site;
    CassaCliente& w = site.account();
    auto surface = std::make_unique<RecordingSurface>();
    RecordingSurface* rec = surface.get();
    setPrinter(std::move(surface));
    for (int i = 0; i < 14; ++i) line(w.Lines->model(), "1", "10", "0");
    w.Lines->model().item(1).setCell(col::Descrizione, QString(60, 'x'));
    w.txtAcconto->setText("12,5");
    // The card page's "Stampa" key starts nothing: the printout has no key of its own.
    w.CmdStampaScheda->click();
    EXPECT_TRUE(rec->ops.empty());
    StampaScheda(w);
    int pages = 0, ends = 0;
    for (const SurfaceOp& op : rec->ops) {
        pages += op.kind == SurfaceOp::NewPage;
        ends += op.kind == SurfaceOp::EndDoc;
    }
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rec->texts().count("Tot Acconto: 12,5"), 2);  // every page has its frame
    EXPECT_TRUE(rec->texts().contains(QString(42, 'x')));

    // A printer that is not ready: the printing layer's messages (the page set-up's and one for
    // each heading line it refused), then the card's; nothing sent.
    auto down = std::make_unique<RecordingSurface>();
    down->notReady = true;
    RecordingSurface* off = down.get();
    setPrinter(std::move(down));
    ModalScript script;
    for (int i = 0; i < 5; ++i) script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").then([](Form& f) {
        bool told = false;
        for (QLabel* l : f.findChildren<QLabel*>()) told = told || l->text().startsWith("Stampante non pronta");
        EXPECT_TRUE(told);
    }).click("CmdOk");
    StampaScheda(w);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(script.shown().size(), 6);
    // the page set-up's, then one for each heading line the printer refused
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessuna Stampante A4 Predefinita!");
    for (int i = 1; i < 5; ++i) EXPECT_EQ(script.shown()[i].caption, "ClsPrint") << i;
    for (const SurfaceOp& op : off->ops) EXPECT_NE(op.kind, SurfaceOp::EndDoc);
    resetPrinter();
}

TEST(AccountReceipt, CardSearchAndDeletion) {
    AccountSite site;
    const QDate d(2026, 3, 10);
    for (auto [code, customer, days] : {std::tuple{1, 5, 0}, {2, 5, 5}, {3, 6, 2}, {4, 5, 40}})
        DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, Saldo) VALUES (?, ?, ?, 3)", {code, customer, d.addDays(days)});
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, CodArticolo, Matricola) VALUES (1, 2, 1, 'SN9')");
    CassaCliente& w = form<CassaCliente>();
    const auto listed = [&] {
        QStringList l;
        for (const ListItem& r : w.ListaSkRicerca->model().items()) l << r.Text;
        return l;
    };
    w.MaskDal->setDate(d);
    w.MaskAl->setDate(d.addDays(5));
    struct Case {
        const char* what;
        QString customer, product, serial;
        QStringList cards;
        int counted;
    };
    for (const Case& c : {Case{"every card of the range", " ", "", "", {"1", "3", "2"}, 3},
                          Case{"a customer", "Rossi Mario", "", "", {"1", "2"}, 2},
                          Case{"nobody of that name: code 0", "Nessuno", "", "", {}, 0},
                          Case{"a product", " ", "Caffe", "", {"2"}, 3},
                          Case{"a serial number", " ", "", "SN9", {"2"}, 3},
                          Case{"an unknown product", " ", "Mistero", "", {}, 3}}) {
        w.CmbClienti->setEditText(c.customer);
        w.Descrizione->setEditText(c.product);
        w.TxtMatricolaRicerca->setText(c.serial);
        CmdCerca_Click(w);
        EXPECT_EQ(listed(), c.cards) << c.what;
        EXPECT_EQ(w.lblIndicazioni[7]->text(), "Totale Schede: " + QString::number(c.counted)) << c.what;
    }
    // A found card recalled with its customer, by the name in the list.
    w.CmbClienti->setEditText("Rossi Mario");
    w.Descrizione->setEditText("");
    w.TxtMatricolaRicerca->clear();
    CmdCerca_Click(w);
    ASSERT_EQ(w.ListaSkRicerca->model().count(), 2);
    w.ListaSkRicerca->model().select(2);
    ListaSkRicerca_Click(w);
    EXPECT_EQ(w.TxtCodiceScheda, "2");
    EXPECT_EQ(w.Lines->model().count(), 1);

    w.TxtMatricolaRicerca->setText("SN9");
    w.Descrizione->setEditText("Caffe");
    w.CmdClearRicerca->click();
    EXPECT_EQ(w.MaskDal->date(), QDate(2000, 1, 1));
    EXPECT_EQ(w.MaskAl->date(), platform::now().date());
    EXPECT_EQ(w.CmbClienti->currentText(), " ");
    EXPECT_EQ(w.Descrizione->currentText(), " ");
    EXPECT_EQ(w.TxtMatricolaRicerca->text(), "SN9");
    EXPECT_EQ(w.ListaSkRicerca->model().count(), 2) << "the result list stays";

    // Deletion: none ticked says so; ticked cards go with their lines.
    CaricaSchede(w, "");
    {
        ModalScript script;
        script.expect("frmInfo");
        CmdEliminaScheda_Click(w);
        EXPECT_EQ(script.pending(), 0);
    }
    ListModel& cards = w.SchedeCliente->model();
    for (int i = 1; i <= cards.count(); ++i) cards.item(i).Checked = cards.item(i).Text == "2";
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("FrmNewMsgBox").click("CmdOk");
        CmdEliminaScheda_Click(w);
    }
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente WHERE codice = 2"), 0);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente"), 0);
    EXPECT_EQ(w.SchedeCliente->model().count(), 3);
}

// "Elimina" through its key: a card whose deletion fails keeps its lines and is not counted as
// deleted; the other ticked cards go with theirs, and the window is cleared as by "Pulisci".
TEST(AccountReceipt, ACardThatCannotGoStaysWithItsLinesAndUncounted) {
    AccountSite site;
    for (int code : {1, 2, 3}) {
        DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, Saldo) VALUES (?, 5, ?, 3)",
                            {code, QDate(2026, 3, 10)});
        DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, CodArticolo) VALUES (?, ?, 1)", {code, code});
    }
    DbStoricoCassa.exec("CREATE TRIGGER KeepCardTwo BEFORE DELETE ON MovimentiCliente WHEN old.CodScheda = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    CassaCliente& w = site.account();
    CaricaSchede(w, "");
    ListModel& cards = w.SchedeCliente->model();
    ASSERT_EQ(cards.count(), 3);
    for (int i = 1; i <= cards.count(); ++i) cards.item(i).Checked = cards.item(i).Text != "3";
    w.CmbClienti->setEditText("Rossi Mario");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // Yes
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdEliminaScheda->click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Attenzione! Vuoi eliminare le schede clienti selezionate?");
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Operazione eseguita. Eliminate: 1");
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente WHERE codice = 1"), 0);
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente WHERE CodScheda = 1"), 0);
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente WHERE codice = 2"), 1) << "the card stays with its lines";
    EXPECT_EQ(rows(DbStoricoCassa, "MovimentiCliente WHERE CodScheda = 2"), 1);
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente WHERE codice = 3"), 1);
    EXPECT_TRUE(site.logLines().join("\n").contains("CmdEliminaScheda_Click"));
    EXPECT_EQ(cards.count(), 2);
    EXPECT_TRUE(w.CmbClienti->currentText().trimmed().isEmpty()) << "cleared as by Pulisci";
}

// The skin elements stand in for the keys: element 9 is "CASSA", element 0 only plays the press.
TEST(AccountReceipt, SkinElementNineIssuesTheReceipt) {
    AccountSite site;
    CassaCliente& w = site.account();
    w.Show(vbModeless);
    line(w.Lines->model(), "1", "10", "0");
    w.CalcolaTotale();
    // The key skinned as button 10 shows element 9.
    DisegnaTasto(w.CmdScontrinoCassa, 10, "Verde", 1, &w, 0);
    DisegnaTasto(w.CmdPulisci, 1, "Verde", 1, &w, 0);
    w.LblPulsante()[0]->click();
    EXPECT_EQ(w.Lines->model().count(), 1);
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 0);
    {
        ModalScript script;
        script.expect("frmInfo");
        w.LblPulsante()[9]->click();
    }
    EXPECT_EQ(rows(DbStoricoCassa, "SchedaCliente"), 1);
    EXPECT_TRUE(site.device.ops.contains("ChiudiScontrino"));
}

// The consumption panels: searching does nothing, printing sums the "Totale" column.
TEST(AccountReceipt, ConsumptionPanelsPrintWithTheirTotal) {
    AccountSite site;
    PreviewModel shown;
    int shows = 0;
    setPreviewPresenter([&](PreviewModel& m) {
        ++shows;
        shown = std::move(m);
    });
    CassaCliente& w = site.account();
    for (ListView* v : {w.LstConsumiDaPagare, w.LstConsumiPagati}) {
        for (const char* total : {"2,50", "1,00"}) {
            ListItem& r = v->model().add("10/03/2026");
            r.setCell(accountline::consumption::Descrizione, "Caffe");
            r.setCell(accountline::consumption::Totale, total);
        }
    }
    w.TextCerca[2]->setText("zzz");
    CmdCercaLista_Click(w, 2);
    EXPECT_EQ(w.LstConsumiDaPagare->model().count(), 2);
    w.CbRoomLabel->setEditText("Camera 12");
    const QString today = "Stampa del " + platform::now().date().toString("dd/MM/yyyy");
    for (int panel : {2, 3}) {
        w.CmdStampaLista.at(panel)->click();
        EXPECT_EQ(shows, panel - 1);
        EXPECT_EQ(shown.job.array[3].Testo[1], "Totale: 3,50") << panel;
        EXPECT_EQ(shown.job.array[0].Testo[5], today);
        EXPECT_EQ(shown.job.array[0].Testo[6], QString(panel == 2 ? "Dettaglio da pagare" : "Dettaglio Pagato") + " Stanza:Camera 12");
        EXPECT_EQ(shown.TxtNumeroCampi, "8");
    }
    DbStoricoCassa.exec("INSERT INTO SchedaCliente (codice, CodCliente, DataScheda, Saldo) VALUES (1, 5, ?, 3)", {QDate(2026, 3, 10)});
    CaricaSchede(w, "");
    ASSERT_GT(w.SchedeCliente->model().count(), 0);
    w.CmdStampaLista.at(0)->click();
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(shown.job.array[0].Testo[6], "Scheda Cliente");
    EXPECT_EQ(shown.TxtNumeroCampi, "4");
    w.CmdStampaScheda->click();  // no action
    EXPECT_EQ(shows, 3);
    setPreviewPresenter({});
}

// Where the job card puts its parts, in millimetres from the page's corner: the heads above the
// rows, each row 106 below the top of its page plus the rows before it, its dotted line 7 below
// it, the 14th row at the top of a second page, and the box at the foot.
TEST(AccountReceipt, CardPrintoutPlaces) {
    AccountSite site;
    CassaCliente& w = site.account();
    RecordingSurface* rec = recordedPrinter();
    for (int i = 0; i < 14; ++i) line(w.Lines->model(), QString::number(i + 1), "10", "0");
    StampaScheda(w);
    std::vector<const SurfaceOp*> departments, lines, boxes;
    for (const SurfaceOp& op : rec->ops) {
        if (op.kind == SurfaceOp::Text && op.text == "Bar") departments.push_back(&op);
        if (op.kind == SurfaceOp::Line && op.style == 2) lines.push_back(&op);
    }
    ASSERT_EQ(departments.size(), 14u);
    EXPECT_NEAR(departments[0]->at.x(), 16, 0.01);
    EXPECT_NEAR(departments[0]->at.y(), 106, 0.01);
    const double step = departments[1]->at.y() - departments[0]->at.y();
    EXPECT_GT(step, 5);
    EXPECT_NEAR(departments[12]->at.y(), 106 + 12 * step, 0.01);
    EXPECT_EQ(departments[12]->page, departments[0]->page);
    EXPECT_NEAR(departments[13]->at.y(), 106, 0.01) << "the 14th row opens the second page";
    EXPECT_EQ(departments[13]->page, departments[0]->page + 1);
    EXPECT_EQ(departments[0]->font.size, 10);
    ASSERT_GE(lines.size(), 14u);
    EXPECT_NEAR(lines[0]->at.y(), 113, 0.01);
    EXPECT_NEAR(lines[0]->at.x(), 15, 0.01);
    int heads = 0;
    for (const SurfaceOp& op : rec->ops)
        if (op.kind == SurfaceOp::Text && op.text == "Prodotto") {
            ++heads;
            EXPECT_NEAR(op.at.y(), 96, 0.01);
            EXPECT_GT(op.at.x(), 15);
            EXPECT_LT(op.at.x(), 25) << "centred on 25";
            EXPECT_EQ(op.font.size, 8);
            EXPECT_TRUE(op.font.bold);
        }
    EXPECT_EQ(heads, 2) << "every page has its heads";
    const SurfaceOp* last = nullptr;
    for (const SurfaceOp& op : rec->ops)
        if (op.kind == SurfaceOp::Line) last = &op;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->page, departments[13]->page);
    // the box at the foot: its left side at 180 - 55 = 125, from 235 to 263
    EXPECT_NEAR(last->at.x(), 125, 0.01);
    EXPECT_NEAR(std::min(last->at.y(), last->to.y()), 235, 0.01);
    EXPECT_NEAR(std::max(last->at.y(), last->to.y()), 263, 0.01);
    resetPrinter();
}

// A printer that fails while the second page's heading is printed: the printing layer tells it,
// that page keeps no frame, and the rest of the card still goes to the printer.
TEST(AccountReceipt, CardPrintoutGoesOnAfterAFailedPageHeading) {
    AccountSite site;
    CassaCliente& w = site.account();
    RecordingSurface* rec = recordedPrinter();
    rec->failDrawing = [](const SurfaceOp& op) { return op.kind == SurfaceOp::Text && op.page == 2 && op.text.startsWith("Partita IVA"); };
    for (int i = 0; i < 14; ++i) line(w.Lines->model(), QString::number(i + 1), "10", "0");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // the printing layer's own message
    StampaScheda(w);
    EXPECT_EQ(script.pending(), 0);
    int rows = 0, ends = 0, heads = 0;
    for (const SurfaceOp& op : rec->ops) {
        rows += op.kind == SurfaceOp::Text && op.text == "Bar";
        ends += op.kind == SurfaceOp::EndDoc;
        heads += op.kind == SurfaceOp::Text && op.text == "Prodotto";
    }
    EXPECT_EQ(rows, 14);
    EXPECT_EQ(heads, 1) << "the second page's frame stops at its heading";
    EXPECT_EQ(ends, 1);
    resetPrinter();
}

// The till's consumption lists of the account in its frame: a customer alone sees its rows paid
// by an agency invoice among the paid rows; a room shows its booking's rows without them; a room
// without a booking, or no account at all, shows nothing.
TEST(AccountReceipt, TheTillsConsumptionListsFollowTheAccountInTheFrame) {
    AccountSite site;
    station().bookingPart = true;
    const qint32 stay = checkedInStay(101);
    std::vector<qint32> agency;
    {
        ModalScript unknownArticles;  // "... non trovato": the articles are not in the catalogue
        for (int i = 0; i < 3; ++i) unknownArticles.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_GT(HotelSite::post(101, "Caffe", "1", "2", "2", "Consumi", false, 0, 0), 0);
        ASSERT_GT(HotelSite::post(101, "Vino", "1", "9", "9", "Consumi", true, 0, 0), 0);
        agency.push_back(HotelSite::post(101, "Cena", "1", "30", "30", "Consumi", false, 0, 0));
        ASSERT_GT(HotelSite::post(0, "Caffe", "2", "2", "4", "Consumi", false, 0, 7), 0);
        agency.push_back(HotelSite::post(0, "Cena", "3", "10", "30", "Consumi", false, 0, 7));
    }
    {
        platform::UnitOfWork uow(dbPrenotazioni);
        settleHotelCharges(uow, "main", {}, agency, agencyInvoiceKind(), "FA1");
        uow.commit();
    }
    PrincipaleCassa& till = form<PrincipaleCassa>();
    const auto shown = [&](const char* customer, const char* room, const QString& booking) {
        till.TxtCodCliente->setText(customer);
        till.TxtNumStanza->setText(room);
        till.TxtCodPrenotazione->setText(booking);
        till.CaricaConsumi();
        QStringList out;
        for (ListView* l : {till.LstConsumiDaPagare, till.LstConsumiPagati}) {
            QStringList rows;
            for (const ListItem& r : l->model().items()) rows << r.cell(2) + " " + r.cell(4);
            out << rows.join(", ");
        }
        return out.join(" | ").toStdString();
    };
    const auto euro = [](const char* a) { return FormattaEuro(a, true).toStdString(); };
    EXPECT_EQ(shown("7", "0", "0"), "2 " + euro("4") + " | 3 " + euro("30"));
    EXPECT_EQ(shown("0", "101", QString::number(stay)), "1 " + euro("2") + " | 1 " + euro("9"));
    EXPECT_EQ(shown("0", "101", "0"), " | ");
    EXPECT_EQ(shown("0", "0", QString::number(stay)), " | ");
}
