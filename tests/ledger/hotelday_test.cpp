// The hotel's part of the business day on the demo site, in Italian and in English, on the run's
// screen: a stay of two nights with an extra and a table's bill charged to the room, closed by an
// invoice from the room bill; another stay closed by a receipt; both checked out; a bar item put
// on the demo's room at the till's customer account and paid there. The bookings,
// arrivals, nights and extras are written by the program's own writers (the booking form's
// confirmation, the check-in, the daily charge, the room charge of a sale); the table is ordered
// and charged to the room by touch from the table plan (its bill's "Room"), and the room bill is
// worked by touch from the booking entry's "Conto". The books are checked afterwards: each
// charge paid once by the document that closed its bill, the document's arithmetic and VAT of
// each line's rate, its number the next one, nothing taken out of stock by the bill, the closed
// stays still on record, every file sound.
#include "businessday.h"
#include "invariants.h"
#include "ledger.h"
#include "modalscript.h"
#include "orderterminal.h"
#include "touchstation.h"

#include "cashdesk/base/receiptlist.h"
#include "cashdesk/customeraccount/accountlines.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "cashdesk/window/cashdeskwindow.h"
#include "cashdesk/history/storicoscontrino.h"
#include "core/base/numberformat.h"
#include "core/base/saleline.h"
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/forms/receipthistory.h"
#include "core/base/paymentkeywords.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/bill/roombilldocuments.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/booking/checkin.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/charges.h"
#include "hotel/checkout.h"
#include "hotel/dailycharge.h"
#include "hotel/dishstock.h"
#include "hotel/openbooking.h"
#include "hotel/roomcharge.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "masterdata/paymentforms.h"
#include "masterdata/products.h"
#include "documents/commercial/frmbollamag.h"
#include "platform/clock.h"
#include "reports/takings/riepilogoincassi.h"
#include "reports/takings/riepilogoincassi800x600.h"
#include "restaurant/tableplan/tableplanform.h"

#include "warehouse/documentnumbers.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <iostream>
#include <random>

using platform::Currency;

namespace {

class HotelDay : public testing::TestWithParam<const char*> {};

// A stay booked, checked in and its nights posted, as the booking form, the arrival and the daily
// charge write them; the booking's code.
qint32 arrive(const QString& surname, const QString& room, const QDate& today, int nights, const char* price, const char* deposit = "0",
              qint16 payment = kPaymentCash) {
    bookingentry::BookingDraft d;
    d.mode = "NUOVO";
    d.surname = surname;
    d.firstName = "Anna";
    d.roomLabel = room;
    d.roomType = "Doppia";
    d.from = today;
    d.to = today.addDays(nights);
    d.bookedOn = today;
    d.persons = 1;
    d.board = "Pernottamento e colazione";
    d.paymentMode = paymentKeyword(payment);
    d.nightPrice = Currency::fromText(price);
    d.deposit = Currency::fromText(deposit);
    d.priceCurrency = d.depositCurrency = houseCurrency();
    d.confirmed = true;
    bookingentry::completeDraft(d);
    EXPECT_EQ(bookingentry::storeBooking(d), bookingentry::StoreOutcome::Stored) << surname.toStdString();
    CaricaClientiRAM();
    // The entry's check-in under "charge the whole period" posts the deposit typed in it; the
    // daily charge of that mode then posts the stay's nights, and a second run, of that mode or
    // night by night, finds them charged.
    const bookingentry::CheckInResult in =
        bookingentry::checkIn(d.code, dailycharge::colourTag(dailycharge::Mode::WholePeriod, false, QString()), *d.deposit, false);
    EXPECT_TRUE(in.stored);
    for (const auto& [mode, posted] : {std::pair{dailycharge::Mode::WholePeriod, 1}, std::pair{dailycharge::Mode::WholePeriod, 0},
                                       std::pair{dailycharge::Mode::Daily, 0}}) {
        ListModel due, guests, work;
        dailycharge::CaricaListaAddebiti({mode, false, QString::number(d.code)}, today, due, guests);
        EXPECT_EQ(dailycharge::CreaAddebito(mode, due, work, dailycharge::Run::ByHand, today), posted)
            << surname.toStdString() << ": the nights charged " << posted << " times by this run";
    }
    return d.code;
}

// Lines charged to the stay as a sale charged to the room writes them (description, quantity, amount).
void charge(qint32 booking, const QString& kind, const QList<std::tuple<QString, QString, QString>>& lines) {
    ListModel list;
    for (const auto& [description, quantity, amount] : lines) {
        ListItem& l = list.add(description);
        l.setSubItems(1, quantity);
        l.setSubItems(2, amount);
        l.setSubItems(3, amount);
        setLineFigures(l, FormattaNumero(quantity, false), amountFromText(amount), amountFromText(amount));
    }
    qint32 code = booking;
    EXPECT_GT(RegistroMovimentiHotel(list, 0, kind, kind, "", "", false, code, 0), 0) << kind.toStdString();
}

QString seenDialogs(const ModalScript& script) {
    QStringList out;
    for (const ShownDialog& d : script.shown()) out << d.name + " \"" + d.texts.value("LblTitolo") + "\"";
    return "dialogs shown: " + out.join(", ");
}

// A table's order charged to a room by touch: the bill's "Room", the room picked in the frame
// and "Ok"; the room bill it opens on the posting is left with "Esci". False when the order
// window offers no dishes (the check "documents/order taken" of the day says why), and at
// 800x600, whose bill has no "Room".
bool tableToRoom(BusinessDay& day, int table, const QString& room) {
    if (!day.road.layout1024()) return false;
    if (!day.orderAt(table, {BusinessDay::demoDishes()[0]})) return false;
    TouchScreen& screen = day.station.screen;
    ModalScript script;
    script.expect(day.road.orderWindow()).then([&](Form& w) { ASSERT_TRUE(tapKey(screen, &w, "Conto")); });
    script.expect(day.road.billWindow()).then([&](Form& w) {
        // The key itself: in English its caption is also the room box's label.
        auto* key = w.findChild<QPushButton*>("CmdRoom");
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(screen.tap(drawnKey(w, key, 13)));
    });
    script.expect("frmAddebitoCamera").then([&](Form& f) {
        auto& w = static_cast<frmAddebitoCamera&>(f);
        const int entry = w.CmbStanze->findText(room);
        ASSERT_GE(entry, 0) << "room " << room.toStdString() << " not offered";
        w.CmbStanze->setCurrentIndex(entry);
        w.CmbStanze_Click();
        screen.saveScreenshot(day.shotName("table-to-room"));
        ASSERT_TRUE(screen.tap(w.CmdOkStanza));
    });
    script.expect("frmInfo").optional();
    script.expect("frmNewContoHotel").then([&](Form& w) { EXPECT_TRUE(screen.tap(skinKey(w, 3))); });  // Esci
    script.expect("frmInfo").optional();
    EXPECT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    EXPECT_EQ(script.pending(), 0) << seenDialogs(script).toStdString();
    return true;
}

struct Charge {
    qint32 id, article;
    double rate;
    Currency amount;
    bool paid;
    QString kind, number;
};
// The stay's charges: not the deposit taken at its check-in nor what its documents took off them
// (their discount and the deposit they deducted, kept among its settled rows).
QList<Charge> charges(qint32 booking) {
    QList<Charge> out;
    QSqlQuery q = dbPrenotazioni.query("SELECT IdMovimentoHotel, CodArticolo, AliquotaIVA, Valore, Pagato, TipoDoc, NumDoc "
                                       "FROM MovimentiClienteHotel m WHERE CodPrenotazione = ? AND NOT EXISTS (SELECT 1 FROM StoricoMovimentiHotel s "
                                       "WHERE s.IdTabRiassunto = m.IdStoricoMov AND s.Descrizione = 'Acconto') "
                                       "AND COALESCE(Matricola, '') NOT IN ('Acconto', 'Sconto') ORDER BY IdMovimentoHotel",
                                       {booking});
    while (q.next())
        out << Charge{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), Currency::fromVariant(q.value(3)),
                      q.value(4).toInt() != 0, q.value(5).toString(), q.value(6).toString()};
    return out;
}
// The VAT of the charges at the rate of each article's department, summed per rate; with a
// discount, of each rate's share of the discounted total.
Currency departmentVat(const QList<Charge>& list, Currency discount = Currency()) {
    QMap<double, Currency> byRate;
    Currency gross;
    for (const Charge& c : list) {
        const QVariant rate = DbBar.scalar("SELECT r.Iva FROM Prodotti p JOIN Reparti r ON r.Cod = p.CodReparto WHERE p.Cod = ?", {c.article});
        byRate[rate.isValid() ? rate.toDouble() : c.rate] += c.amount;
        gross += c.amount;
    }
    Currency vat;
    for (auto it = byRate.begin(); it != byRate.end(); ++it) {
        const Currency due = discount == Currency() ? it.value() : (it.value() * ((gross - discount).toDouble() / gross.toDouble())).rounded(2);
        vat += (due - due / (1 + it.key() / 100)).rounded(2);
    }
    return vat;
}

// The VAT of a room invoice of the charges: each row's net (a charge's, a rate's share of the
// discount) its amount without VAT at its article's department's rate, to the cent; the VAT the
// rest of the total.
Currency invoiceRowsVat(const QList<Charge>& list, Currency discount = Currency()) {
    QMap<double, Currency> byRate;
    Currency gross, net;
    const auto netOf = [](Currency amount, double rate) { return (amount / (1 + rate / 100)).rounded(2); };
    for (const Charge& c : list) {
        const QVariant rate = DbBar.scalar("SELECT r.Iva FROM Prodotti p JOIN Reparti r ON r.Cod = p.CodReparto WHERE p.Cod = ?", {c.article});
        const double r = rate.isValid() ? rate.toDouble() : c.rate;
        byRate[r] += c.amount;
        gross += c.amount;
        net += netOf(c.amount, r);
    }
    const Currency total = gross - discount;
    Currency left = -discount;
    int n = 0;
    for (auto it = byRate.begin(); discount != Currency() && it != byRate.end(); ++it) {
        const Currency share = ++n == byRate.size() ? left : (it.value() * (total.toDouble() / gross.toDouble())).rounded(2) - it.value();
        left -= share;
        net += netOf(share, it.key());
    }
    return total - net;
}

Currency sum(const QList<Charge>& list) {
    Currency s;
    for (const Charge& c : list) s += c.amount;
    return s;
}

// The figures of the Italian day, which the English day, the same bookings on the same demo site,
// must give again on every reader: the interface language changes words, never money.
QMap<QString, Currency>& italianFigures() {
    static QMap<QString, Currency> figures;
    return figures;
}
void sameInBothLanguages(Ledger& ledger, const QString& language, const QString& what, Currency value) {
    if (language == "Italiano") {
        italianFigures()[what] = value;
        return;
    }
    if (italianFigures().contains(what))
        ledger.same("readers", what + ": the same in Italian and in English", "English", value, "Italian", italianFigures().value(what));
}

// The demo's guest arriving today (Bianchi, room 201, three nights at 95 euro booked in euro on the
// Italian site), checked in by the arrival for the whole period and its nights posted by the daily
// charge of that mode; the booking's code, 0 when the demo has none.
qint32 demoGuestArrives() {
    const qint32 code = dbPrenotazioni
                            .scalar("SELECT s.CodPrenotazione FROM SituazioneServizi s JOIN Alloggiati a ON a.IdPrenotazione = s.CodPrenotazione "
                                    "WHERE a.Descrizione LIKE 'Bianchi%' LIMIT 1")
                            .toInt();
    if (code == 0) return 0;
    EXPECT_TRUE(bookingentry::checkIn(code, dailycharge::colourTag(dailycharge::Mode::WholePeriod, false, QString()), Currency(), false)
                    .stored);
    ListModel due, guests, work;
    dailycharge::CaricaListaAddebiti({dailycharge::Mode::WholePeriod, false, QString::number(code)}, platform::now().date(), due, guests);
    EXPECT_EQ(dailycharge::CreaAddebito(dailycharge::Mode::WholePeriod, due, work, dailycharge::Run::ByHand), 1);
    return code;
}

// The room bill opened by touch from the booking entry's "Conto" key, `work` run on it while it is
// shown and `after` adding the dialogs it brings; then the entry left by its "Esci".
void throughTheBill(TouchStation& station, qint32 booking, const std::function<void(frmNewContoHotel&)>& work,
                    const std::function<void(ModalScript&)>& after, QStringList& faults,
                    const std::function<void(frmGestioneDati&)>& back = {}) {
    ApriPrenotazione(booking);
    auto* entry = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    {
        ModalScript script;
        script.expect("frmNewContoHotel").then([&](Form& f) {
            auto& w = static_cast<frmNewContoHotel&>(f);
            faults << layoutFaults(&w, station.screen.screenRect());
            work(w);
        });
        after(script);
        ASSERT_TRUE(station.screen.tap(skinKey(*entry, 6)));  // Conto
        EXPECT_EQ(script.pending(), 0);
    }
    if (back && isFormLoaded("frmGestioneDati")) back(*entry);
    if (isFormLoaded("frmGestioneDati") && entry->isVisible()) EXPECT_TRUE(station.screen.tap(skinKey(*entry, 4)));  // Esci
}

// What a day of the campaign draws of the hotel's day; the scripted day is the default.
struct HotelDraw {
    int nightsOfA = 2;
    // A bar item put on stay B's room at the till's customer account and saved there, unpaid:
    // its room receipt takes it with the rest.
    bool onCreditToB = false;
};

// A bar item put on a room at the till's customer account, from the till's "Cliente" key (the
// 800x600 till has none: the account opens as the key opens it). On credit it is saved there with
// "Salva", unpaid, and the room bill the save opens is left with "Esci"; else it is paid there by
// "CASSA", touched twice. The item's barcode and the account's total; an empty barcode when the
// account could not take it (the checks say why).
std::pair<QString, Currency> barItemAtTheAccount(BusinessDay& day, const QString& room, bool onCredit) {
    TouchStation& station = day.station;
    QString barcode;
    Currency taken;
    day.toTill();
    ModalScript script;
    script.expect("CassaCliente").then([&](Form& f) {
        auto& w = static_cast<CassaCliente&>(f);
        w.CbRoomLabel->setCurrentText(room);
        w.CbRoomLabel_Click();
        EXPECT_TRUE(station.screen.tap(w.cmdGenere[0]));
        ASSERT_GT(w.ListProdotti->model().count(), 0);
        w.ListProdotti->model().select(1);
        w.ListProdotti_Click();
        EXPECT_TRUE(station.screen.tap(w.CmdConfermaCambio));
        ASSERT_EQ(w.Lines->model().count(), 1);
        barcode = w.Lines->model().item(1).cell(accountline::BarCode);
        taken = moneyIn(w.lblTotalePagare->text());
        if (onCredit) {
            station.screen.saveScreenshot(day.shotName("account-on-credit"));
            EXPECT_TRUE(station.screen.tap(skinKey(w, 2)));  // Salva
        } else {
            for (int touch = 0; touch < 2; ++touch) EXPECT_TRUE(station.screen.tap(w.CmdScontrinoCassa));  // CASSA
        }
        w.Hide();
    });
    script.expect("frmInfo").optional();  // La Scheda Cliente è stata Registrata!
    if (onCredit) script.expect("frmNewContoHotel").optional().then([&](Form& w) { EXPECT_TRUE(station.screen.tap(skinKey(w, 3))); });  // Esci
    script.expect("frmInfo").optional();
    if (tillWindow()->CmdRiStampaScontrino->isVisible()) EXPECT_TRUE(station.screen.tap(tillWindow()->CmdRiStampaScontrino));
    else tillWindow()->CmdRiStampaScontrino_Click();
    day.ledger.holds("hotel", onCredit ? "a bar item on a room on credit" : "the customer account on a room", script.pending() == 0,
                     seenDialogs(script));
    day.toPlan();
    return {barcode, taken};
}

void runHotelDay(const QString& language, const HotelDraw& draw = {}) {
    TouchStation station("ZORID", useRealOrderTerminal, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    OrderTerminal terminal(station.home);
    Ledger ledger(language, station.screen.sizeName(), false);
    BusinessDay day(station, ledger);
    const QDate today = station.clock.now().date();
    const auto stockOf = [] {
        QMap<QString, double> m;
        for (QSqlQuery q = DbBar.query("SELECT BarCode, Quantità FROM Magazzino"); q.next();) m[q.value(0).toString()] += q.value(1).toDouble();
        return m;
    };
    const QMap<QString, double> stockBefore = stockOf();
    const int invoicesBefore = DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaFatture").toInt();

    // The demo's own booking, priced in the site's euro: checked in now, its nights posted with stay A's.
    const qint32 demo = demoGuestArrives();
    ledger.holds("hotel", "the demo's arrival of today", demo != 0, "no booking of Bianchi on the demo site");
    // Stay A: two nights at 95, the laundry and a table of the restaurant charged to the room.
    const qint32 a = arrive("Ferrari", "101", today, draw.nightsOfA, "95");
    charge(a, parolaChiave("Consumi"), {{"Lavanderia", "1", "6"}});
    const QList<int> tables = day.freeTables(1);
    ASSERT_EQ(tables.size(), 1);
    const bool tableCharged = tableToRoom(day, tables[0], "101");
    // Stay B: one night at 70 with a deposit of 30 taken at the booking, paid by debit card,
    // breakfast in the room.
    const qint32 b = arrive("Greco", "103", today, 1, "70", "30", kPaymentDebitCard);
    charge(b, parolaChiave("Consumi"), {{"Colazione in camera", "1", "8"}});
    QMap<QString, double> soldAtTheAccount;
    Currency onCredit;
    if (draw.onCreditToB) {
        const auto [barcode, taken] = barItemAtTheAccount(day, "103", true);
        if (!barcode.isEmpty()) soldAtTheAccount[barcode] += 1;
        onCredit = taken;
        ledger.holds("hotel", "a bar item on a room on credit: one charge, unpaid",
                     dbPrenotazioni.scalar("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione = ? AND Pagato = 0 AND Valore = ?",
                                           {b, QVariant::fromValue(taken)}).toInt() == 1,
                     "no unpaid charge of " + money(taken) + " on stay B");
    }
    const QList<Charge> chargedA = charges(a), chargedB = charges(b);
    ledger.same("hotel", "stay A charged", "its charges", sum(chargedA),
                QString("%1 nights + laundry%2").arg(draw.nightsOfA).arg(tableCharged ? " + Tagliatelle" : ""),
                Currency(95 * draw.nightsOfA + 6 + (tableCharged ? 12 : 0)));
    ledger.holds("hotel", "every charge names its article",
                 std::none_of(chargedA.begin(), chargedA.end(), [](const Charge& c) { return c.article == 0; }) &&
                     std::none_of(chargedB.begin(), chargedB.end(), [](const Charge& c) { return c.article == 0; }),
                 "a charge of article 0 (its description names no product)");
    if (tableCharged) {
        const int left = dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoloCamerieri WHERE CodTavolo = ?", {QString::number(tables[0])}).toInt();
        ledger.holds("hotel", "table freed once charged to the room", left == 0, QString("table %1 still open (%2 rows)").arg(tables[0]).arg(left));
    }
    ledger.same("hotel", "stay B charged", "its charges", sum(chargedB), draw.onCreditToB ? "1 night + breakfast + the bar item" : "1 night + breakfast",
                Currency::fromText("78") + onCredit);
    if (demo != 0) {
        // The euro price of the booking is the night charged, on the demo's own night article (its
        // lodging department's rate), whatever the station's language.
        const QList<Charge> nights = charges(demo);
        ledger.same("hotel", "the demo's stay charged in the site's currency", "its charges", sum(nights), "3 nights at 95 euro",
                    Currency::fromText("285"));
        const QVariant night = DbBar.scalar("SELECT Cod FROM Prodotti WHERE BarCodeField = 'HTL0001'");
        ledger.holds("hotel", "the night on the demo's night article",
                     !nights.isEmpty() && std::all_of(nights.begin(), nights.end(), [&](const Charge& c) { return c.article == night.toInt(); }),
                     QString("the nights charged on article %1, the demo's night is %2").arg(nights.isEmpty() ? 0 : nights[0].article).arg(night.toInt()));
        ledger.same("hotel", "the demo's nights' VAT", "at their departments' rate", departmentVat(nights), "10 % of 285", Currency::fromText("25.91"));
        sameInBothLanguages(ledger, language, "the demo's stay charged", sum(nights));
    }
    ledger.holds("hotel", "one set of service articles",
                 DbBar.scalar("SELECT COUNT(*) FROM Prodotti WHERE Descrizione IN ('Overnight Stay', 'Discount', 'Deposit', 'Extras', 'Return')")
                         .toInt() == 0,
                 "service articles made again under their English names");
    ledger.holds("hotel", "no dish department at another rate than the site's",
                 DbBar.scalar("SELECT COUNT(*) FROM Reparti WHERE Iva = 16").toInt() == 0, "a department made at 16 %");
    // The nights go on the stay's invoice (its kind) but stay open until a document settles them.
    ledger.holds("hotel", "a charge stays open until a document settles it",
                 std::none_of(chargedA.begin(), chargedA.end(), [](const Charge& c) { return c.paid; }),
                 "a charge stored paid before any document settled it");

    QStringList faults;
    // Stay A closed by an invoice from the room bill to its guest, with a discount of 12 typed on
    // the bill's keypad; the document window it opens is left at once.
    const Currency discount = Currency::fromText("12");
    const Currency invoiced = sum(chargedA) - discount;
    {
        QString shownTotal;
        throughTheBill(station, a, [&](frmNewContoHotel& w) {
            w.txtImportoSconto_->setText(day.typed("12"));  // as the keypad writes it
            shownTotal = w.txtTotaleVideo_->text();
            station.screen.saveScreenshot("hotelday-invoice");
            EXPECT_TRUE(station.screen.tap(skinKey(w, 7)));  // Fattura
            if (!w.isUnloaded() && !w.FrScegliCliente->isHidden()) {  // the guest chosen
                w.CmbClienteFattura_->setCurrentIndex(0);
                w.CmdConfCli_Click();
            }
        }, [&](ModalScript& script) {
            script.expect("frmInfo").optional();  // Salvataggio effettuato
            // The invoice saved again in the document editor it opens, its address typed.
            script.expect("FrmBollaMag").then([&](Form& f) {
                auto& editor = static_cast<FrmBollaMag&>(f);
                for (QLineEdit* box : {editor.txtIndirizzoFattura, editor.txtCapFattura, editor.txtcittaFattura, editor.txtPIVAFattura})
                    if (box->text().trimmed().isEmpty()) box->setText(box == editor.txtPIVAFattura ? "01234567890" : "40100");
                EXPECT_TRUE(station.screen.tap(editor.CmdSalvaFattura));
                f.Hide();
            });
            script.expect("FrmNewMsgBox").click("CmdOk");       // already numbered: change it?
            script.expect("frmInfo");                           // the customer brought up to date
            script.expect("FrmNewMsgBox").click("cmdAnnulla");  // print a copy? no
        }, faults);
        ledger.same("documents", "room bill total shown", "the bill \"" + shownTotal + "\"", moneyIn(shownTotal), "stay A's charges less 12",
                    invoiced);
    }
    ledger.holds("numbering", "one invoice more", DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaFatture").toInt() == invoicesBefore + 1,
                 "invoices stored: " + DbPuntoCassa.scalar("SELECT COUNT(*) FROM ListaFatture").toString());
    const QString invoice = DbPuntoCassa.scalar("SELECT Num_Fattura FROM ListaFatture ORDER BY Data_Reg DESC, rowid DESC LIMIT 1").toString();
    {
        QSqlQuery h = DbPuntoCassa.query("SELECT TotaleFattura, TotaleImponibile, TotaleIva FROM ListaFatture WHERE Num_Fattura = ?", {invoice});
        const bool found = h.next();
        ledger.holds("documents", "room invoice stored", found, "no invoice " + invoice);
        if (found) {
            const Currency total = Currency::fromVariant(h.value(0)), taxable = Currency::fromVariant(h.value(1)),
                           vat = Currency::fromVariant(h.value(2));
            ledger.same("documents", "room invoice total = its charges less the discount", "invoice " + invoice, total, "stay A less 12", invoiced);
            ledger.same("documents", "room invoice taxable + VAT = total", "taxable + VAT", taxable + vat, "total", total);
            // Each line's own rate: the nights, the table and breakfast at 10 %, the laundry at 22 %.
            // The VAT summary of the rows: per rate, the rate's amounts less their nets, rounded.
            Currency rows, rowsVat;
            for (QSqlQuery r = DbPuntoCassa.query("SELECT SUM(Totale), SUM(TotaleNetto) FROM MovimentiFattura WHERE IdFattura = ? "
                                                  "GROUP BY AliquotaIVA", {invoice});
                 r.next();) {
                rows += Currency::fromVariant(r.value(0));
                rowsVat += (Currency::fromVariant(r.value(0)) - Currency::fromVariant(r.value(1))).rounded(2);
            }
            ledger.same("documents", "room invoice rows sum to its header, saved again", "rows", rows, "header", total);
            ledger.same("documents", "room invoice VAT from its rows", "rows' VAT by rate", rowsVat, "header's VAT", vat);
            ledger.same("documents", "room invoice VAT of each line's rate", "header's VAT", vat, "VAT of its rows at the articles' departments",
                        invoiceRowsVat(chargedA, discount));
            sameInBothLanguages(ledger, language, "room invoice total", total);
            sameInBothLanguages(ledger, language, "room invoice VAT", vat);
        }
    }

    // The till's sales, its daily closure at mid-day and a sale after it; then stay B closed by a
    // receipt, booked among the till's receipts of the new fiscal day under its own number (the
    // fiscal printer does not print it: the till's numbers stay the printer's).
    day.toTill();
    day.tillSale({0}, "till sale before the closure", {}, {}, 0);
    day.fiscalClosure();
    day.tillSale({1}, "till sale after the closure", {}, {}, 0);
    day.toPlan();
    const QString tillDay = station.clock.now().date().toString("dd/MM/yyyy");
    const int fiscalDay = DbContabilitaCassa.scalar("SELECT COALESCE(chiusure, 0) FROM Contatori ORDER BY rowid LIMIT 1").toInt();
    const int tillBefore = DbContabilitaCassa.scalar("SELECT COALESCE(MAX(NroScontrino), 0) FROM Scontrini WHERE Data = ? AND Chiusura = ?",
                                                     {tillDay, fiscalDay}).toInt();
    // Stay B is given 3 off on its bill.
    const Currency discountOfB = Currency::fromText("3"), receiptedB = sum(chargedB) - discountOfB;
    Currency askedOfB;
    throughTheBill(station, b, [&](frmNewContoHotel& w) {
        w.txtImportoSconto_->setText(day.typed("3"));  // as the keypad writes it
        askedOfB = w.totals.asked;
        station.screen.saveScreenshot("hotelday-receipt");
        EXPECT_TRUE(station.screen.tap(skinKey(w, 8)));  // Ricevuta
    }, [](ModalScript& script) {
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi stampare la Ricevuta?
        script.expect("FrmAnteprimaStampa").optional().then([](Form& f) { f.Hide(); });
        script.expect("frmInfo").optional();  // Stampa terminata
    }, faults);

    // A sale of the till after the room receipt.
    day.toTill();
    day.tillSale({0}, "till sale after the room receipt", {}, {}, 0);
    // Every receipt of the day reopened from the till's history, the room receipt among them: each
    // lists its own items, though the fiscal day after the closure numbers from 1 again.
    day.reopenEveryReceiptOfTheHistory();
    day.toPlan();
    {
        // The room receipt's row: the fiscal day of the till's sales after the closure.
        QSqlQuery room = DbContabilitaCassa.query("SELECT NroScontrino, Chiusura, Totale, COALESCE(NumRicevuta, '') FROM Scontrini "
                                                  "WHERE Data = ? AND Totale = ? ORDER BY rowid DESC LIMIT 1",
                                                  {tillDay, QVariant::fromValue(receiptedB)});
        const bool found = room.next();
        ledger.holds("numbering", "room receipt among the till's receipts", found, "no till row of " + money(receiptedB));
        if (found) {
            // Its lines add up to it (the discount a line of its own) and carry the form it was paid by.
            QSqlQuery l = DbContabilitaCassa.query("SELECT COALESCE(SUM(Valore), 0), COALESCE(SUM(CodAffiliato <> ?), 0) FROM Movimenti "
                                                   "WHERE Data = ? AND NroScontrino = ? AND Chiusura = ? AND COALESCE(NumRicevuta, '') = ?",
                                                   {kPaymentDebitCard, tillDay, room.value(0), room.value(1), room.value(3)});
            l.next();
            ledger.same("readers", "room receipt's till lines add up to it", "lines", centsFromStored(l.value(0)), "receipt", receiptedB);
            ledger.holds("readers", "room receipt's till lines carry its payment form", l.value(1).toInt() == 0,
                         QString("%1 lines of another form").arg(l.value(1).toInt()));
        }
        if (found)
            ledger.holds("numbering", "room receipt of the till's current fiscal day", !room.value(1).isNull() && room.value(1).toInt() == fiscalDay,
                         QString("fiscal day %1, the till's is %2").arg(room.value(1).isNull() ? QString("NULL") : room.value(1).toString()).arg(fiscalDay));
        if (found)
            ledger.holds("numbering", "room receipt under its own number", !room.value(3).toString().isEmpty() &&
                                                                                 room.value(0).toInt() == receiptCashNumber(room.value(3).toString()),
                         QString("number %1, receipt \"%2\"").arg(room.value(0).toString(), room.value(3).toString()));
        const int lines = DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Movimenti WHERE Data = ? AND NroScontrino = ? AND Chiusura IS NOT ? "
                                                    "AND COALESCE(NumRicevuta, '') = ?",
                                                    {tillDay, found ? room.value(0) : QVariant(-1), fiscalDay, found ? room.value(3) : QVariant()}).toInt();
        ledger.holds("numbering", "room receipt's lines of the fiscal day", lines == 0, QString("%1 lines of another fiscal day").arg(lines));
    }
    {
        const QList<int> numbers = [&] {
            QList<int> out;
            for (QSqlQuery q = DbContabilitaCassa.query("SELECT NroScontrino FROM Scontrini WHERE Data = ? AND Chiusura = ? AND "
                                                        "COALESCE(NumRicevuta, '') = '' ORDER BY rowid",
                                                        {tillDay, fiscalDay});
                 q.next();)
                out << q.value(0).toInt();
            return out;
        }();
        ledger.holds("numbering", "room receipt takes none of the till's numbers", numbers.size() >= 2 && numbers.last() == tillBefore + 1,
                     QString("till receipts of the day %1, the last before the room receipt %2").arg(
                         [&] { QStringList t; for (int n : numbers) t << QString::number(n); return t.join(","); }()).arg(tillBefore));
        ledger.holds("numbering", "till receipt numbers unique", QSet<int>(numbers.begin(), numbers.end()).size() == numbers.size(),
                     "a number given twice among the day's till receipts");
    }
    const QVariant receipt = dbPrenotazioni.scalar(
        "SELECT NumDoc FROM MovimentiClienteHotel WHERE CodPrenotazione = ? AND Pagato <> 0 AND TipoDoc = 'Ricevuta' LIMIT 1", {b});
    // The deposit is money taken: the bill asked the rest, and the receipt deducted it once.
    ledger.same("hotel", "the bill asks its total less the deposit", "asked", askedOfB, "stay B less its deposit of 30",
                receiptedB - Currency::fromText("30"));
    ledger.same("hotel", "the deposit deducted once", "left of it", roombill::depositLeft(QString::number(b)), "none", Currency());
    ledger.same("hotel", "the deposit deducted by the receipt", "deducted",
                centsFromStored(dbPrenotazioni.scalar("SELECT -SUM(Valore) FROM MovimentiClienteHotel WHERE CodPrenotazione = ? "
                                                      "AND Matricola = 'Acconto' AND NumDoc = ?", {b, receipt})),
                "the deposit", Currency::fromText("30"));
    // Taken off in the booking entry after the receipt deducted it, the deposit would leave the
    // card owing it again: the change is refused and the deposit stands.
    {
        ApriPrenotazione(b);
        auto* entry = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // L'acconto è già stato scalato da un documento...
        script.expect("frmInfo");                      // Operazione non effettuata...
        if (entry) {
            entry->TextAcconto_->setText("0");
            entry->cmdConferma_Click();
            entry->cmdAnnulla_Click();
        }
        ledger.holds("hotel", "a deposit a document deducted is not taken off", entry && script.pending() == 0, seenDialogs(script));
        ledger.same("hotel", "a deposit a document deducted is not taken off", "stored",
                    centsFromStored(dbPrenotazioni.scalar("SELECT ACCONTO FROM SituazioneServizi WHERE CodPrenotazione = ?", {b})),
                    "the deposit", Currency::fromText("30"));
    }
    sameInBothLanguages(ledger, language, "what the bill of stay B asks", askedOfB);
    ledger.holds("hotel", "receipt settles stay B", receipt.isValid() && !receipt.toString().isEmpty(), "no charge of stay B paid");
    {
        QSqlQuery h = dbPrenotazioni.query("SELECT TotaleRicevuta, TotaleImponibile, TotaleIva FROM ListaRicevute WHERE CodPrenotazione = ?", {b});
        const bool found = h.next();
        ledger.holds("documents", "room receipt stored", found, "no receipt of stay B");
        if (found) {
            const Currency total = Currency::fromVariant(h.value(0)), taxable = Currency::fromVariant(h.value(1)),
                           vat = Currency::fromVariant(h.value(2));
            ledger.same("documents", "room receipt total = its charges less its discount", "receipt", total, "stay B less 3", receiptedB);
            ledger.same("documents", "room receipt taxable + VAT = total", "taxable + VAT", taxable + vat, "total", total);
            ledger.same("documents", "room receipt VAT of each line's rate", "VAT", vat, "VAT of the articles' departments", departmentVat(chargedB, discountOfB));
            // The till's receipt history lists the room receipt under its own number, with its items.
            receiptHistory().open({HistoryKind::CashDesk, QString(), station.clock.now().date(), vbModeless});
            auto& history = form<StoricoScontrino>();
            const ListModel& listed = history.LstScontrini->model();
            int row = 0;
            for (int i = 1; i <= listed.count(); ++i)
                if (!listed.item(i).Key.isEmpty() && listed.item(i).Key == receipt.toString()) row = i;
            ledger.holds("readers", "room receipt listed in the receipt history", row > 0, "not among the day's receipts");
            if (row > 0) {
                history.CaricaArticoliScontrino(listed.item(row).Text, listed.item(row).SubItems(2), listed.item(row).Key);
                ledger.same("readers", "room receipt's items in the receipt history = its total", history.LabelTotArticoli->text(),
                            Traduci("Totale Scontrino") + ": " + amountText(total));
            }
            history.Hide();
            sameInBothLanguages(ledger, language, "room receipt total", total);
            sameInBothLanguages(ledger, language, "room receipt VAT", vat);
        }
    }

    // The takings by payment form of the run's layout: stay B's receipt under the debit card its
    // bill was paid by (its lines went to cash), the forms adding up to the takings. Nothing else
    // of the day is paid by debit card.
    {
        TakingsTotals t;
        const auto searched = [&](auto& w) {
            w.Show();
            w.CmdCerca_Click();
            t = w.totals;
            w.Unload();
        };
        if (day.road.layout1024()) searched(form<RiepilogoIncassi>());
        else searched(form<RiepilogoIncassi800x600>());
        Currency card, forms;
        for (const TakingsTotals::PaymentRow& r : t.paymentRows) {
            forms += r.amount;
            if (CercaNomeFormaPagamento(r.name) == kPaymentDebitCard) card += r.amount;
        }
        ledger.same("readers", "takings by payment form: the room receipt under its card", "debit card", card, "stay B's receipt", receiptedB);
        ledger.same("readers", "takings by payment form add up to the takings", "the forms", forms, "the takings", t.period);
        sameInBothLanguages(ledger, language, "takings by debit card", card);
    }

    // A bar item put on the demo's room at the till's customer account and paid there by "CASSA",
    // touched twice: the receipt takes it once, as a charge of the stay paid by that receipt, with
    // no empty posting on the stay; the second touch takes no money again.
    if (demo != 0) {
        const QString label =
            CercaNumeroStanza(dbPrenotazioni.scalar("SELECT IdStato FROM SituazioneServizi WHERE CodPrenotazione = ?", {demo}).toInt());
        const int tillRows = DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toInt();
        const int lastCharge = dbPrenotazioni.scalar("SELECT COALESCE(MAX(IdMovimentoHotel), 0) FROM MovimentiClienteHotel").toInt();
        const auto [barcode, taken] = barItemAtTheAccount(day, label, false);
        if (!barcode.isEmpty()) soldAtTheAccount[barcode] += 1;
        const int receipts = DbContabilitaCassa.scalar("SELECT COUNT(*) FROM Scontrini").toInt() - tillRows;
        ledger.holds("readers", "a bar item paid at the account: one till receipt", receipts == 1, QString("%1 receipts").arg(receipts));
        QSqlQuery c = dbPrenotazioni.query("SELECT COUNT(*), COALESCE(SUM(Valore), 0), COALESCE(SUM(Pagato = 0), 0) FROM MovimentiClienteHotel "
                                           "WHERE CodPrenotazione = ? AND IdMovimentoHotel > ?",
                                           {demo, lastCharge});
        c.next();
        ledger.holds("hotel", "a bar item paid at the account: charged to the stay once", c.value(0).toInt() == 1,
                     QString("%1 charges").arg(c.value(0).toInt()));
        ledger.same("hotel", "a bar item paid at the account: charged to the stay once", "charged", centsFromStored(c.value(1)),
                    "the account's total", taken);
        ledger.holds("hotel", "a bar item paid at the account: paid by its receipt", c.value(2).toInt() == 0, "left unpaid on the stay");
        ledger.holds("hotel", "no empty posting on a stay",
                     dbPrenotazioni.scalar("SELECT COUNT(*) FROM StoricoMovimentiHotel WHERE IdPrenotazione = ? AND Totale = 0", {demo}).toInt() == 0,
                     "a posting of 0 among the demo stay's");
        sameInBothLanguages(ledger, language, "a bar item paid at the account", taken);
    }

    // Each charge paid once, by the document that closed its bill; none both invoiced and receipted.
    for (const auto& [stay, what, number] : {std::tuple{a, QString("stay A"), invoice}, std::tuple{b, QString("stay B"), receipt.toString()}}) {
        QStringList open, other;
        for (const Charge& c : charges(stay)) {
            if (!c.paid) open << QString::number(c.id) + " " + money(c.amount);
            else if (c.number != number) other << QString::number(c.id) + " by " + c.kind + " " + c.number;
        }
        ledger.holds("hotel", what + ": every charge paid", open.isEmpty(), "unpaid: " + open.join(", "));
        ledger.holds("hotel", what + ": paid by its one document", other.isEmpty(), "paid otherwise: " + other.join(", "));
        ledger.same("hotel", what + ": open charges at check-out", "open", roombill::openChargesTotal(QString::number(stay)), "none", Currency());
    }
    const int receiptsOfA = dbPrenotazioni.scalar("SELECT COUNT(*) FROM ListaRicevute WHERE CodPrenotazione = ?", {a}).toInt();
    ledger.holds("hotel", "stay A not receipted as well", receiptsOfA == 0, QString("%1 receipts of the invoiced stay").arg(receiptsOfA));

    // The customer card of each stay reads what it still owes: nothing, its documents paid it.
    for (const auto& [stay, what] : {std::pair{a, QString("stay A")}, std::pair{b, QString("stay B")}}) {
        const Currency card = centsFromStored(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente WHERE NumFatturaDir = ?", {QString::number(stay)}));
        ledger.same("readers", "the customer card of a paid stay", what + "'s card", card, "nothing owed", Currency());
    }

    // Check-out of both: the stays and their guests among the closed stays, their charges gone with them, nobody in house.
    for (qint32 stay : {a, b}) {
        const QString code = QString::number(stay);
        ledger.holds("hotel", "check-out allowed", ControllaCheckOut(code), "stay " + code + " cannot be checked out");
        // By touch: the room bill's check-out key from the booking entry's "Conto", then its exit; the
        // entry it returns to shows the stay left, with nothing to confirm or delete.
        bool entryShowsLeft = false;
        Currency settled;
        throughTheBill(station, stay, [&](frmNewContoHotel& w) {
            settled = w.totals.settled;
            EXPECT_TRUE(station.screen.tap(skinKey(w, 4)));  // Check Out
            // The bill stays open on the closed stay until it is left.
            EXPECT_FALSE(w.isUnloaded());
            if (!w.isUnloaded()) EXPECT_TRUE(station.screen.tap(skinKey(w, 3)));  // Esci
        },
                       [&](ModalScript& script) {
                           script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi Chiudere il soggiorno?
                           script.expect("frmInfo").optional();           // Operazione Conclusa
                       },
                       faults, [&](frmGestioneDati& entry) {
                           entryShowsLeft = entry.isVisible() && entry.LblFlagInCasa->text() == Traduci("Check Out") &&
                                            !entry.cmdConferma->isEnabled() && !entry.CmdElimina->isEnabled();
                       });
        // "Totale saldato": what the stay's documents took (the discount off it; the deposit taken
        // and deducted once); it summed the charges before their discount.
        const Currency documents = stay == a ? invoiced : receiptedB;
        ledger.same("readers", "room bill's settled total = its document's", "Totale saldato", settled, "the document", documents);
        sameInBothLanguages(ledger, language, "settled total of stay " + code, settled);
        ledger.holds("hotel", "the booking entry shows the checked-out stay left", entryShowsLeft,
                     "stay " + code + ": the entry shows it otherwise, or is gone");
        ledger.holds("hotel", "stay closed",
                     dbPrenotazioni.scalar("SELECT COUNT(*) FROM SituazioneServizi WHERE CodPrenotazione = ?", {stay}).toInt() == 0,
                     "stay " + code + " not closed");
        const int closed = dbPrenotazioni.scalar("SELECT COUNT(*) FROM StoricoSituazioneServizi WHERE CodPrenotazione = ?", {stay}).toInt();
        const int inForce = dbPrenotazioni.scalar("SELECT COUNT(*) FROM SituazioneServizi WHERE CodPrenotazione = ?", {stay}).toInt();
        ledger.holds("hotel", "closed stay findable", closed == 1 && inForce == 0,
                     QString("stay %1: %2 closed rows, %3 in force").arg(code).arg(closed).arg(inForce));
        // Paid and of no agency invoice, its charges go with it (their documents keep them).
        ledger.holds("hotel", "closed stay leaves no charges of its own", charges(stay).isEmpty(), "stay " + code + " keeps charges");
        ledger.holds("hotel", "guest's check-out date set",
                     !dbPrenotazioni.scalar("SELECT CheckOut FROM StoricoAlloggiati WHERE IdPrenotazione = ?", {stay}).isNull(),
                     "stay " + code + ": no check-out date");
    }

    // Stock: the table's dish left stock once, when the table was charged, and the till's articles
    // when sold; the bills took nothing out.
    QMap<QString, double> sold;
    if (tableCharged)
        sold[dishBarcode(dbZorid.scalar("SELECT CodPiatto FROM TabellaPiatti WHERE NomeAbb = ?", {BusinessDay::demoDishes()[0].name}).toString())] = 1;
    for (auto it = day.tillSold.begin(); it != day.tillSold.end(); ++it) sold[it.key()] += it.value();
    for (auto it = soldAtTheAccount.begin(); it != soldAtTheAccount.end(); ++it) sold[it.key()] += it.value();
    QStringList moved;
    const QMap<QString, double> stockAfter = stockOf();
    for (auto it = stockAfter.begin(); it != stockAfter.end(); ++it)
        if (stockBefore.value(it.key()) - it.value() != sold.value(it.key()))
            moved << it.key() + QString(": %1 -> %2, sold %3").arg(stockBefore.value(it.key())).arg(it.value()).arg(sold.value(it.key()));
    ledger.holds("stock", "each article moved by what was sold, once", moved.isEmpty(), moved.join("; "));

    checkHotel(day);
    checkIntegrity(day);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    ledger.close();
}

}  // namespace

TEST_P(HotelDay, TheBooksBalance) { runHotelDay(QString::fromLatin1(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Ledger, HotelDay, testing::Values("Italiano", "English"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The hotel's day with three nights on stay A and a bar item put on stay B's room on credit at
// the till's customer account, which B's room receipt after the daily closure then takes.
TEST(HotelDayDrawn, ABarItemOnCreditTakenByTheRoomReceipt) { runHotelDay("Italiano", HotelDraw{3, true}); }

// One hotel day of the ledger campaign, in a process of its own (LEDGER_SEED): its language, the
// nights of stay A and whether a bar item goes on stay B's room on credit drawn from the seed.
TEST(RandomDay, OneHotelSeed) {
    bool ok = false;
    const int seed = qEnvironmentVariable("LEDGER_SEED").toInt(&ok);
    if (!ok || seed < 0) GTEST_SKIP() << "run by the campaign";
    std::mt19937 drawn(unsigned(seed) * 2654435761u + 11u);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(drawn); };
    HotelDraw draw;
    draw.nightsOfA = pick(2, 3);
    draw.onCreditToB = pick(0, 3) != 0;
    const QString language = pick(0, 1) ? "English" : "Italiano";
    std::cout << "seed " << seed << " hotel day (" << language.toStdString() << "): stay A of " << draw.nightsOfA << " nights"
              << (draw.onCreditToB ? ", a bar item on stay B's room on credit" : "") << ", the daily closure, stay B's room receipt" << std::endl;
    runHotelDay(language, draw);
}
