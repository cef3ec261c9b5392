// Storing bookings: the confirmation's checks, a new booking with its card and further rooms, a
// change, the occupants, the deletion, and that each save is stored whole or not at all.
#include "childprocess.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "hotel/booking/bookingsession.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/charges.h"
#include "hotel/checkout.h"
#include "hotel/booking/checkin.h"
#include "hotel/dailycharge.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/settings/stationsettings.h"
#include "core/startup/translationfile.h"
#include "hotel/occupants.h"
#include "hotel/openbooking.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/rooms.h"
#include "hotelsite.h"
#include "localtimezone.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "platform/unitofwork.h"
#include "statementplans.h"
#include "uifixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

using bookingentry::BookingDraft;
using bookingentry::StoreOutcome;
using platform::Currency;

namespace {

const QDate kToday = HotelSite::today();

struct StoreSite : HotelSite {
    StoreSite() {
        room(12, "12", 1);
        room(14, "14", 2);
        CaricaStanzeRAM();
        dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Doppia')");
        product(90, "Acconto camera", 4);
        product(77, "Pernottamento");
        CaricaClientiRAM();
    }
    ~StoreSite() {
        unloadAllForms();
        UiFixture::flushDeletes();
        bookingentry::entryMode().clear();
    }
    static qint32 count(const QString& table, const QString& where = "1 = 1", const QVariantList& params = {}) {
        return dbPrenotazioni.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, params).toInt();
    }
    static qint32 cards(const QString& where = "1 = 1", const QVariantList& params = {}) {
        return DbStoricoCassa.scalar("SELECT COUNT(*) FROM SchedaCliente WHERE " + where, params).toInt();
    }
};

// A new booking of Mario Rossi in room 12, three nights from tomorrow, at 80 a night.
BookingDraft rossi(qint32 room = 12) {
    BookingDraft d;
    d.mode = "NUOVO";
    d.surname = "Rossi";
    d.firstName = "Mario";
    d.roomLabel = room ? QString::number(room) : QString();
    d.roomType = "Doppia";
    d.from = kToday.addDays(1);
    d.to = kToday.addDays(4);
    d.bookedOn = kToday;
    d.nightPrice = Currency(80);
    d.deposit = Currency();
    d.priceCurrency = d.depositCurrency = "Euro";
    d.board = "BB";
    d.paymentMode = "Contanti";
    d.confirmed = true;
    return d;
}

// A customer of that surname and first name in memory.
bool known(const QString& surname, const QString& firstName) {
    QString billing;
    return CercaNomeClienteRam(billing, surname, firstName) > 0;
}

// Completes and stores as the confirmation does, without its notices.
StoreOutcome store(BookingDraft& d) {
    bookingentry::completeDraft(d);
    ModalScript quiet;
    if (!bookingentry::VerificaDati(d)) return StoreOutcome::NotStored;
    return bookingentry::storeBooking(d);
}

// The stored booking as the entry reopens it for a change.
BookingDraft reopenedDraft(const BookingDraft& d) {
    BookingDraft c = d;
    c.mode = "MODGEN";
    c.oldNightPrice = c.nightPrice;
    c.nightsAsOpened = c.nights();
    return c;
}

// A new booking typed in the window: the guest, a double in room 12 for three nights from
// tomorrow at the price, the agency and the deposit.
void typeBooking(frmGestioneDati& w, const QString& surname, const QString& firstName, const QString& price,
                 const QString& agency = QString(), const QString& deposit = QString()) {
    w.PulisciCampiPrenotazione();
    w.Show();
    w.CmbAgenzia_->setEditText(agency);
    w.cbCognome_->setEditText(surname);
    w.cbNome_->setEditText(firstName);
    w.cbServizio_->setEditText("Doppia");
    w.CbRoomLabel_->setEditText("12");
    w.dtPeriodoDa_->setDate(kToday.addDays(1));
    w.dtPeriodoA_->setDate(kToday.addDays(4));
    w.TextImporto_->setText(price);
    w.TextAcconto_->setText(deposit);
    w.fromControls();
}

// "Conferma" on a booking the checks pass: the two notices of the save, nothing else asked.
void confirmStored(frmGestioneDati& w) {
    ModalScript script;
    script.expect("frmInfo");  // Inserimento effettuato con successo
    script.expect("frmInfo");  // Operazione Eseguita...
    w.cmdConferma_Click();
    EXPECT_EQ(script.pending(), 0) << seen(script);
}

}  // namespace

// The whole road through the window: guest, unit, price, deposit and agency typed, "Conferma"
// pressed. One booking row, one occupant, the agency once whatever its capitals, the card with
// its deposit movement and history line.
TEST(BookingStore, NewBookingThroughTheWindow) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    const auto enter = [&](const QString& agency, const QString& deposit) { typeBooking(w, "Rossi", "Mario", "80", agency, deposit); };
    enter("Alfa Viaggi", "50");
    ModalScript script;
    script.expect("frmInfo");  // Inserimento effettuato con successo
    script.expect("frmInfo");  // Operazione Eseguita...
    w.cmdConferma_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(StoreSite::count("SituazioneServizi"), 1);
    qint32 agency = 0, guest = 0;
    [&] {  // the reads end before the next save
        QSqlQuery q = dbPrenotazioni.query("SELECT CodPrenotazione, IdStato, IdCliente, IdAgenzia, Importo, ACCONTO, IdScheda, NumPersone, "
                                           "TipoPrenotazione, DataOpzione, DataAvvenutaPrenotazione, Telefono, Note, IdServizio, "
                                           "ConfermaPrenotazione FROM SituazioneServizi");
        ASSERT_TRUE(q.next());
        const qint32 code = q.value(0).toInt();
        EXPECT_EQ(q.value(1).toInt(), 12);
        guest = q.value(2).toInt();
        EXPECT_NE(guest, 0) << "the guest created on the way is the booking's customer";
        EXPECT_EQ(CercaCodCliente(guest), "Rossi Mario");
        EXPECT_EQ(q.value(4).toDouble(), 80);
        EXPECT_EQ(q.value(5).toDouble(), 50);
        EXPECT_EQ(q.value(7).toInt(), 1);
        EXPECT_EQ(q.value(8).toString(), "Individuale");
        EXPECT_EQ(platform::dateTimeValue(q.value(9)).date(), QDate(2001, 1, 1));
        EXPECT_EQ(platform::dateTimeValue(q.value(10)).date(), kToday);
        EXPECT_EQ(q.value(11).toString(), "-");
        EXPECT_EQ(q.value(12).toString(), "-");
        EXPECT_EQ(q.value(13).toInt(), 1);
        agency = q.value(3).toInt();
        const qint32 card = q.value(6).toInt();
        // The guest as the one occupant.
        QSqlQuery o = dbPrenotazioni.query("SELECT IdPrenotazione, IdCliente, IdStato, Descrizione, PrezzoNotte, TipoServizio FROM Alloggiati");
        ASSERT_TRUE(o.next());
        EXPECT_EQ(o.value(0).toInt(), code);
        EXPECT_EQ(o.value(1).toInt(), guest);
        EXPECT_EQ(o.value(2).toInt(), 12);
        EXPECT_EQ(o.value(3).toString(), "Rossi M.");
        EXPECT_EQ(o.value(4).toDouble(), 80);
        EXPECT_FALSE(o.next());
        // The card, its deposit movement and the history line; the balance is the deposit's.
        QSqlQuery c = DbStoricoCassa.query("SELECT codice, NumFatturaDir, ACCONTO, Saldo, CodCliente FROM SchedaCliente");
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.value(0).toInt(), card);
        EXPECT_EQ(c.value(1).toString(), QString::number(code));
        EXPECT_EQ(c.value(2).toDouble(), 50);
        EXPECT_EQ(c.value(3).toDouble(), -50);
        EXPECT_EQ(c.value(4).toInt(), guest);
        // Its dossiers stand open, none in use, as every new card.
        EXPECT_EQ(StoreSite::cards("ChiusaPraticaDir = 0 AND ChiusaPraticaFin = 0 AND ChiusaPraticaAsl = 0 AND UsaPraticaDir IS NULL "
                                   "AND UsaPraticafin IS NULL AND UsaPraticaAsl IS NULL"),
                  1);
        QSqlQuery m = DbStoricoCassa.query("SELECT CodScheda, CodArticolo, CodReparto, Valore, Qta FROM MovimentiCliente");
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value(0).toInt(), card);
        EXPECT_EQ(m.value(1).toInt(), 90);
        EXPECT_EQ(m.value(2).toInt(), 4);
        EXPECT_EQ(m.value(3).toDouble(), -50);
        EXPECT_EQ(m.value(4).toDouble(), 1);
        EXPECT_FALSE(m.next());
        EXPECT_EQ(StoreSite::count("StoricoMovimenti", "IdPrenotazione = ? AND Importo = -50", {code}), 1);
    }();
    // A second booking through the same agency in capitals: no second agency row.
    enter("ALFA VIAGGI", "");
    w.CbRoomLabel_->setEditText("14");
    w.fromControls();
    script.expect("frmInfo");
    script.expect("frmInfo");
    w.cmdConferma_Click();
    EXPECT_EQ(StoreSite::count("ElencoAgenzie"), 1);
    EXPECT_EQ(StoreSite::count("SituazioneServizi", "IdAgenzia = ?", {agency}), 2);
    EXPECT_EQ(StoreSite::count("SituazioneServizi", "IdCliente = ?", {guest}), 2) << "the guest is found again, not made twice";
    EXPECT_EQ(site.siteErrorLog().toStdString(), "");
}

// A room quantity that is no number is one room, and the box says so: it keeps "1" into the next
// stored booking opened, whose opening leaves the box as it stands.
TEST(BookingStore, ARoomQuantityOfNoNumberIsOneRoom) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    typeBooking(w, "Rossi", "Mario", "80");
    w.TxtQtaCamere_->setText("abc");
    w.fromControls();
    confirmStored(w);
    ASSERT_EQ(StoreSite::count("SituazioneServizi"), 1);
    ApriPrenotazione(dbPrenotazioni.scalar("SELECT CodPrenotazione FROM SituazioneServizi").toInt());
    EXPECT_EQ(w.TxtQtaCamere_->text(), "1");
    EXPECT_FALSE(w.TxtQtaCamere_->isEnabled());
}

// The further rooms are the quantity's leading number less the first, that difference rounded
// (a half to the even count): "2.5" asks for two more, "3.5" for two more too.
TEST(BookingStore, FurtherRoomsAreTheRoundedRoomsBeyondTheFirst) {
    const std::pair<const char*, int> cases[] = {{"2.5", 3}, {"3.5", 3}, {"1.6", 2}, {"1.4", 1}, {"3", 3}};
    for (const auto& [typed, rows] : cases) {
        SCOPED_TRACE(typed);
        StoreSite site;
        frmGestioneDati& w = form<frmGestioneDati>();
        typeBooking(w, "Rossi", "Mario", "80");
        w.TxtQtaCamere_->setText(typed);
        w.fromControls();
        confirmStored(w);
        EXPECT_EQ(StoreSite::count("SituazioneServizi"), rows);
    }
}

// A guest typed by surname and first name who is a customer already is that customer, whatever
// billing name he is stored under: the booking makes no second customer of him by the name
// "Rossi Mario".
TEST(BookingStore, AGuestWhoIsACustomerIsNotMadeOneAgainByName) {
    StoreSite site;
    RecordClienteRam r;
    r.Codice = r.CodiceCliente = 501;
    r.Cognome = "Rossi";
    r.Nome = "Mario";
    r.Ragione_Sociale = "Rossi SRL";
    appendCustomer(r);
    frmGestioneDati& w = form<frmGestioneDati>();
    typeBooking(w, "Rossi", "Mario", "80");
    confirmStored(w);
    int rossi = 0;  // element 0 is the table's current-record slot
    for (size_t i = 1; i < ClientiRam().size(); ++i) rossi += ClientiRam()[i].Cognome == "Rossi" ? 1 : 0;
    EXPECT_EQ(rossi, 1);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT IdCliente FROM SituazioneServizi").toInt(), 501);
}

// "Conferma" completes the entry before it stores it: the unit is the one named as typed (an
// apostrophe too), none for a name of no unit, which asks nothing even beside a booking of no unit
// over the same nights; a guest code of no number is searched again by the names, whatever their
// capitals, and found.
TEST(BookingStore, TheConfirmationFindsTheUnitByNameAndTheGuestByNames) {
    StoreSite site;
    HotelSite::room(21, "Sant'Anna", 3);
    CaricaStanzeRAM();
    HotelSite::booking(60, 0, kToday.addDays(1), kToday.addDays(4));
    RecordClienteRam r;
    r.Codice = r.CodiceCliente = 502;
    r.Cognome = "Rossi";
    r.Nome = "Mario";
    appendCustomer(r);
    const struct {
        const char *label, *code;
        qint32 unit;
    } cases[] = {{"Sant'Anna", "0", 21}, {"Nessuna", "x7", 0}, {"", "", 0}};
    frmGestioneDati& w = form<frmGestioneDati>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        typeBooking(w, "rossi", "MARIO", "80");
        w.CbRoomLabel_->setEditText(c.label);
        w.fromControls();
        w.TxtCodCliente = c.code;
        confirmStored(w);  // no question between the two notices
        QSqlQuery q = dbPrenotazioni.query("SELECT IdStato, IdCliente FROM SituazioneServizi ORDER BY CodPrenotazione DESC LIMIT 1");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.unit);
        EXPECT_EQ(q.value(1).toInt(), 502);
        EXPECT_EQ(dbPrenotazioni.scalar("SELECT IdStato || ' ' || IdCliente FROM Alloggiati ORDER BY IdAlloggiato DESC LIMIT 1").toString(),
                  QString::number(c.unit) + " 502");
    }
    EXPECT_EQ(site.siteErrorLog().toStdString(), "");
}

// The head counts are read from the start of what the boxes hold: a number with a comma after it
// counts its whole part, as the head-count check does.
TEST(BookingStore, HeadCountsAreTheirLeadingNumbers) {
    struct Case {
        const char *persons, *children, *infants;
        int storedPersons, storedChildren, storedInfants;
    };
    const Case cases[] = {
        {"0", "1,", "0", 0, 1, 0},
        {"0", "0", "1,5", 0, 0, 1},
        {"1,0", "0", "0", 1, 0, 0},
        {"", "abc", "0", 1, 0, 0},  // no number: one person, no children
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.persons) + "|" + c.children + "|" + c.infants);
        StoreSite site;
        [&] {
        frmGestioneDati& w = form<frmGestioneDati>();
        typeBooking(w, "Rossi", "Mario", "80");
        w.txtNumPers_->setText(QString::fromUtf8(c.persons));
        w.TxtNumBambini_->setText(QString::fromUtf8(c.children));
        w.TxtNumInfanti_->setText(QString::fromUtf8(c.infants));
        w.fromControls();
        ModalScript script;
        script.expect("frmInfo");
        script.expect("frmInfo");
        w.cmdConferma_Click();
        QSqlQuery q = dbPrenotazioni.query("SELECT NumPersone, NumBambini, NumInfanti FROM SituazioneServizi");
        ASSERT_TRUE(q.next()) << "the booking with its one occupant is stored";
        EXPECT_EQ(q.value(0).toInt(), c.storedPersons);
        EXPECT_EQ(q.value(1).toInt(), c.storedChildren);
        EXPECT_EQ(q.value(2).toInt(), c.storedInfants);
        }();
    }
}

// Each check that fails shows its own message, keeps the booking unsaved and says so.
TEST(BookingStore, ChecksRefuseWithTheirMessage) {
    StoreSite site;
    struct Case {
        const char* name;
        std::function<void(BookingDraft&)> change;
        QString message;
    };
    const std::vector<Case> cases{
        {"no name", [](BookingDraft& d) { d.firstName.clear(); }, "Inserire correttamente il nominativo"},
        {"no price", [](BookingDraft& d) { d.nightPrice.reset(); }, "Importo non valido"},
        {"price zero", [](BookingDraft& d) {
             d.nightPrice = Currency();
             d.nightPriceText = "0";
         }, "Importo non valido"},
        {"head count", [](BookingDraft& d) { d.persons = 2; }, "Inserire correttamente il numero di persone"},
        {"before booked", [](BookingDraft& d) { d.from = kToday.addDays(-1); }, "Data Periodo precedente data prenotazione.Controllare"},
        {"after departure", [](BookingDraft& d) { d.to = kToday; }, "Data Inizio Periodo successiva a quella di fine periodo.Controllare"},
        {"no night", [](BookingDraft& d) { d.to = d.from; }, "Periodo selezionato di zero giorni.Controllare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookingDraft d = rossi();
        c.change(d);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");
        EXPECT_FALSE(bookingentry::SalvaPrenotazione(d));
        ASSERT_EQ(script.shown().size(), 2);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), c.message);
        EXPECT_EQ(script.shown()[1].texts.value("lblMsg"), "Operazione non effettuata...");
        EXPECT_EQ(StoreSite::count("SituazioneServizi"), 0);
    }
    // An agency stands for a missing name; no agency clears the agency's reference.
    BookingDraft agency = rossi();
    agency.surname.clear();
    agency.firstName.clear();
    agency.agency = "Alpi Tour";
    bookingentry::completeDraft(agency);
    EXPECT_TRUE(bookingentry::VerificaDati(agency));
    EXPECT_EQ(agency.surname, "Alpi Tour");
    EXPECT_EQ(agency.firstName, "Alpi Tour");
    BookingDraft plain = rossi();
    plain.agencyReference = "R-1";
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    plain.to = plain.from;
    EXPECT_FALSE(bookingentry::VerificaDati(plain));
    EXPECT_EQ(plain.agencyReference, "");
    // A missing first name stops the checks before anything is changed: the reference stays.
    BookingDraft unnamed = rossi();
    unnamed.agencyReference = "R-2";
    unnamed.firstName.clear();
    ModalScript named;
    named.expect("FrmNewMsgBox").click("CmdOk");
    EXPECT_FALSE(bookingentry::VerificaDati(unnamed));
    EXPECT_EQ(named.shown().at(0).texts.value("LblTitolo"), "Inserire correttamente il nominativo");
    EXPECT_EQ(unnamed.agencyReference, "R-2");
}

// A confirmation in no entry mode (the form was closed meanwhile) stores nothing, its occupant
// rows of no booking included, and says so.
TEST(BookingStore, NoEntryModeStoresNothing) {
    StoreSite site;
    BookingDraft d = rossi();
    d.mode.clear();
    ModalScript script;
    script.expect("frmInfo");
    EXPECT_FALSE(bookingentry::SalvaPrenotazione(d));
    ASSERT_EQ(script.shown().size(), 1u) << seen(script);
    EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione non effettuata...");
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 0);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 0);
}

// A confirmation the checks refuse, through the window: the guest typed in the booking's fields is
// already its only occupant, and a customer, before the checks; both stay (the occupant in the
// list, the customer in the register). The next confirmation, the price typed, stores that
// occupant with that customer, and the booking's guest is the same customer: none made twice.
TEST(BookingStore, ARefusedConfirmationKeepsTheDefaultOccupantAndItsCustomer) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    typeBooking(w, "Verdi", "Eva", "0");
    const int customers = DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt();
    AggiornaPlanning() = false;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Importo non valido
        script.expect("frmInfo");                      // Operazione non effettuata...
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_TRUE(w.isVisible());
    // The refused confirmation stops there: the planner, with nothing new to show, is not asked to redraw.
    EXPECT_FALSE(AggiornaPlanning());
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 0);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 0);
    EXPECT_TRUE(known("Verdi", "Eva"));
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), customers + 1);
    ASSERT_EQ(w.LstOccupanti.count(), 1);
    const QString occupantCustomer = w.LstOccupanti.item(1).cell(occupant::Customer);
    EXPECT_EQ(CercaCodCliente(occupantCustomer.toInt()), "Verdi Eva");
    EXPECT_EQ(w.LstOccupanti.item(1).cell(occupant::Name), "Verdi E.");

    w.TextImporto_->setText("80");
    w.fromControls();
    confirmStored(w);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), customers + 1);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 1);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT IdCliente FROM Alloggiati").toString(), occupantCustomer);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT IdCliente FROM SituazioneServizi").toString(), occupantCustomer);
}

// The room's price as typed, per-person pricing off: no price becomes "0" on screen and is refused,
// and so is "0" typed again; a price written 0,00 is a number other than the text "0" and is stored.
TEST(BookingStore, ThePriceCheckReadsTheTypedText) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    typeBooking(w, "Rossi", "Mario", "");
    for (int attempt = 0; attempt < 2; ++attempt) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");
        w.cmdConferma_Click();
        ASSERT_EQ(script.shown().size(), 2) << seen(script);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), "Importo non valido");
        EXPECT_EQ(w.TextImporto_->text(), "0");
    }
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 0);
    w.TextImporto_->setText("0,00");
    w.fromControls();
    {
        ModalScript script;
        script.expect("frmInfo");  // Inserimento effettuato con successo
        script.expect("frmInfo");  // Operazione Eseguita...
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 1);
}

// The nights of a period against a stored stay of 10..13 (nights 10, 11, 12).

// The head counts a refused confirmation leaves on screen: a check that stops before the defaults
// are given changes none of them, a count typed as a number stays as typed, and only a count of no
// number shows its default once the defaults were given.
TEST(BookingStore, ARefusalLeavesTheCountsAsTheChecksLeftThem) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    struct Case {
        const char* name;
        QString firstName;
        bool zeroNights;
        QString persons, children, shownPersons, shownChildren, message;
    };
    const std::vector<Case> cases{
        {"stopped at the name", "", false, "abc", "x", "abc", "x", "Inserire correttamente il nominativo"},
        {"stopped at the dates, numbers", "Mario", true, "1,5", "0", "1,5", "0", "Periodo selezionato di zero giorni.Controllare"},
        {"stopped at the dates, no numbers", "Mario", true, "abc", "x", "1", "0", "Periodo selezionato di zero giorni.Controllare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeBooking(w, "Rossi", c.firstName, "80");
        if (c.zeroNights) w.dtPeriodoA_->setDate(w.dtPeriodoDa_->date());
        w.txtNumPers_->setText(c.persons);
        w.TxtNumBambini_->setText(c.children);
        w.fromControls();
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        script.expect("frmInfo");  // Operazione non effettuata...
        w.cmdConferma_Click();
        ASSERT_EQ(script.shown().size(), 2) << seen(script);
        EXPECT_EQ(script.shown()[0].texts.value("LblTitolo"), c.message);
        EXPECT_EQ(w.txtNumPers_->text(), c.shownPersons);
        EXPECT_EQ(w.TxtNumBambini_->text(), c.shownChildren);
        EXPECT_EQ(StoreSite::count("SituazioneServizi"), 0);
    }
}
TEST(BookingStore, OverlapOfPeriods) {
    StoreSite site;
    HotelSite::booking(50, 12, QDate(2026, 3, 10), QDate(2026, 3, 13));
    struct Case {
        const char* name;
        QDate from, to;
        bool taken;
    } const cases[] = {
        {"inside", QDate(2026, 3, 11), QDate(2026, 3, 12), true},
        {"enclosing", QDate(2026, 3, 8), QDate(2026, 3, 15), true},
        {"over the arrival", QDate(2026, 3, 8), QDate(2026, 3, 11), true},
        {"arriving on the departure day", QDate(2026, 3, 13), QDate(2026, 3, 15), false},
        {"leaving on the arrival day", QDate(2026, 3, 7), QDate(2026, 3, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ControlloPrenotato("12", c.from, c.to), c.taken);
        platform::UnitOfWork uow(DbPuntoCassa, {{&dbPrenotazioni, "pren"}});
        EXPECT_EQ(roomTakenInUnit(uow, "pren", 12, c.from, c.to, 0), c.taken);
        EXPECT_FALSE(roomTakenInUnit(uow, "pren", 12, c.from, c.to, 50)) << "a booking never clashes with itself";
        EXPECT_FALSE(roomTakenInUnit(uow, "pren", 14, c.from, c.to, 0));
    }
}

// "Yes" to booking over a taken unit stores nothing and says so; the window stays open. A change
// that moves a booking onto a taken unit is refused too.
TEST(BookingStore, TakenUnitIsNeverBookedTwice) {
    StoreSite site;
    HotelSite::booking(50, 12, kToday.addDays(2), kToday.addDays(5));
    frmGestioneDati& w = form<frmGestioneDati>();
    w.PulisciCampiPrenotazione();
    w.Show();
    w.cbCognome_->setEditText("Rossi");
    w.cbNome_->setEditText("Mario");
    w.CbRoomLabel_->setEditText("12");
    w.dtPeriodoDa_->setDate(kToday.addDays(1));
    w.dtPeriodoA_->setDate(kToday.addDays(4));
    w.TextImporto_->setText("80");
    w.fromControls();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // già prenotato - Vuoi proseguire? Yes
    script.expect("FrmNewMsgBox").click("CmdOk");  // Appartamento già prenotato!
    script.expect("frmInfo");                      // Operazione non effettuata...
    w.cmdConferma_Click();
    EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), "Appartamento già prenotato!");
    EXPECT_EQ(script.shown()[2].texts.value("lblMsg"), "Operazione non effettuata...");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 1);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 0);
    EXPECT_EQ(StoreSite::cards(), 0);
    // No: the question was the only message.
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    script.expect("frmInfo");
    w.cmdConferma_Click();
    EXPECT_EQ(script.pending(), 0);
    // A stored booking moved onto the taken nights.
    BookingDraft moved = rossi(14);
    ASSERT_EQ(store(moved), StoreOutcome::Stored);
    moved.mode = "MODGEN";
    moved.roomLabel = "12";
    bookingentry::completeDraft(moved);
    EXPECT_EQ(bookingentry::storeBooking(moved), StoreOutcome::UnitTaken);
    EXPECT_EQ(StoreSite::count("SituazioneServizi", "IdStato = 14"), 1);
    // ... while changing it on its own unit is no clash with itself.
    moved.roomLabel = "14";
    bookingentry::completeDraft(moved);
    moved.to = moved.to.addDays(1);
    EXPECT_EQ(bookingentry::storeBooking(moved), StoreOutcome::Stored);
}

// A station's booking of unit 12, started when args[1] exists; exit 0 stored, 1 refused.
ORDALIS_TEST_CHILD(bookUnitTwelve) {
    SiteFixture::Options o;
    o.withClock = false;
    SiteFixture site(o);
    station().databaseRoot = args.value(0);
    apridb();
    ApriDbPuntoCassa();
    parolechiavetradotte();
    while (!QFile::exists(args.value(1))) QThread::usleep(200);
    BookingDraft d = rossi();
    d.room = 12;
    d.roomLabel.clear();
    d.customer = 0;
    d.occupants.push_back({});
    d.occupants.back().name = "Rossi M.";
    d.occupants.back().nightPrice = Currency(80);
    const StoreOutcome r = bookingentry::storeBooking(d);
    return r == StoreOutcome::Stored ? 0 : r == StoreOutcome::UnitTaken ? 1 : 2;
}

TEST(BookingStore, TwoStationsBookingOneUnitStoreOneRow) {
    StoreSite site;
    const QString go = site.path("go");
    std::unique_ptr<QProcess> a(startTestChild("bookUnitTwelve", {site.root(), go}));
    std::unique_ptr<QProcess> b(startTestChild("bookUnitTwelve", {site.root(), go}));
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    EXPECT_EQ(a->exitCode() + b->exitCode(), 1) << a->readAllStandardError().toStdString() << b->readAllStandardError().toStdString();
    EXPECT_EQ(StoreSite::count("SituazioneServizi", "IdStato = 12"), 1);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 1);
    EXPECT_EQ(StoreSite::cards(), 1);
}

// Three rooms: three rows, codes and cards; the first alone has the unit, the deposit, the
// children and the currencies; the further rooms wait for a unit of their own: the room chosen is
// booked once over the period, not three times.
TEST(BookingStore, FurtherRoomsAreCopiesWithoutDeposit) {
    StoreSite site;
    BookingDraft d = rossi();
    d.rooms = 3;
    d.deposit = Currency(50);
    d.children = 1;
    d.persons = 0;
    d.bookedOn = kToday.addDays(-3);
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    QSqlQuery q = dbPrenotazioni.query("SELECT CodPrenotazione, IdStato, ACCONTO, NumBambini, ValutaAcconto, IdScheda, "
                                       "DataAvvenutaPrenotazione FROM SituazioneServizi ORDER BY CodPrenotazione");
    std::vector<qint32> codes, cards;
    while (q.next()) {
        codes.push_back(q.value(0).toInt());
        cards.push_back(q.value(5).toInt());
        const bool first = codes.size() == 1;
        EXPECT_EQ(q.value(1).toInt(), first ? 12 : 0);
        EXPECT_EQ(q.value(2).toDouble(), first ? 50 : 0);
        EXPECT_EQ(q.value(3).toInt(), first ? 1 : 0);
        EXPECT_EQ(q.value(4).toString(), first ? "Euro" : "");
        EXPECT_EQ(platform::dateTimeValue(q.value(6)).date(), first ? kToday : kToday.addDays(-3));
    }
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(d.code, codes[0]);
    EXPECT_EQ(std::set<qint32>(codes.begin(), codes.end()).size(), 3u);
    EXPECT_EQ(std::set<qint32>(cards.begin(), cards.end()).size(), 3u);
    EXPECT_EQ(StoreSite::cards(), 3);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente").toInt(), 1);
    EXPECT_EQ(StoreSite::count("Alloggiati", "IdPrenotazione = ?", {codes[0]}), 1);
    EXPECT_EQ(StoreSite::count("SituazioneServizi", "IdStato = 12"), 1);
    EXPECT_TRUE(ControlloPrenotato("12", d.from, d.to));
}

// A change of price calls the charge change once; a change of the nights alone too; the same
// price and nights none. The deposit movement follows the deposit.
TEST(BookingStore, ChangeBringsTheChargeInLine) {
    StoreSite site;
    BookingDraft d = rossi();
    d.nightPrice = Currency(50);
    d.deposit = Currency(50);
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodCliente, CodArticolo, Qta, "
                        "ImportoUnitario, Valore) VALUES (1, ?, ?, 77, 3, 50, 150)",
                        {d.code, d.customer});
    const auto charged = [] {
        QSqlQuery q = dbPrenotazioni.query("SELECT Qta, ImportoUnitario, Valore FROM MovimentiClienteHotel");
        q.next();
        return std::tuple{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()};
    };
    const auto reopened = [&] { return reopenedDraft(d); };
    BookingDraft same = reopened();
    ASSERT_EQ(bookingentry::storeBooking(same), StoreOutcome::Stored);
    EXPECT_EQ(charged(), std::tuple(3.0, 50.0, 150.0));
    BookingDraft dearer = reopened();
    dearer.nightPrice = Currency(60);
    dearer.deposit = Currency(80);
    ASSERT_EQ(bookingentry::storeBooking(dearer), StoreOutcome::Stored);
    EXPECT_EQ(charged(), std::tuple(3.0, 60.0, 180.0));
    EXPECT_EQ(StoreSite::count("SituazioneServizi", "Importo = 60 AND ACCONTO = 80"), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Valore FROM MovimentiCliente").toDouble(), -80) << "the same movement, rewritten";
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente").toInt(), 1);
    d = dearer;
    BookingDraft longer = reopened();
    longer.to = longer.to.addDays(1);
    ASSERT_EQ(bookingentry::storeBooking(longer), StoreOutcome::Stored);
    EXPECT_EQ(charged(), std::tuple(4.0, 60.0, 240.0));
    EXPECT_EQ(StoreSite::cards(), 1);
}

// Prices per person: a change recomputes the charge of each guest whose price changed, with that
// guest's price and no other's; one more night recomputes every guest's, prices unchanged.
TEST(BookingStore, PricesPerPersonBringEachGuestsChargeInLine) {
    StoreSite site;
    stationSettings().PrezzoPax = true;
    BookingDraft d = rossi();
    d.persons = 2;
    for (const auto& [code, name, price] : {std::tuple{601, "Rossi M.", 50}, std::tuple{602, "Bianchi A.", 40}}) {
        RecordClienteRam r;
        r.Codice = r.CodiceCliente = code;
        r.Cognome = QString(name).section(' ', 0, 0);
        appendCustomer(r);
        bookingentry::Occupant o;
        o.name = name;
        o.customer = code;
        o.nightPrice = Currency(price);
        o.currency = "Euro";
        o.checkIn = regionalShortDate(d.from);
        o.checkOut = regionalShortDate(d.to);
        d.occupants.push_back(o);
    }
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodCliente, CodArticolo, Qta, "
                        "ImportoUnitario, Valore) VALUES (1, ?, 601, 77, 3, 50, 150), (2, ?, 602, 77, 3, 40, 120)",
                        {d.code, d.code});
    const auto charged = [] {
        QStringList out;
        for (QSqlQuery q = dbPrenotazioni.query("SELECT CodCliente, Qta, ImportoUnitario, Valore FROM MovimentiClienteHotel "
                                                "ORDER BY IdMovimentoHotel");
             q.next();)
            out << QStringLiteral("%1 %2x%3=%4").arg(q.value(0).toInt()).arg(q.value(1).toDouble()).arg(q.value(2).toDouble()).arg(q.value(3).toDouble());
        return out;
    };
    frmGestioneDati& w = form<frmGestioneDati>();
    const auto confirmChange = [&](const std::function<void()>& change) {
        ApriPrenotazione(d.code);
        ASSERT_EQ(bookingentry::entryMode(), "MODGEN");
        w.Show();
        change();
        ModalScript script;
        script.expect("frmInfo");  // Modifiche effettuate...
        script.expect("frmInfo");  // Operazione Eseguita...
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    };
    confirmChange([&] {
        for (int i = 1; i <= w.LstOccupanti.count(); ++i)
            if (w.LstOccupanti.item(i).cell(occupant::Customer) == "601") w.LstOccupanti.item(i).setSubItems(occupant::NightPrice, "60");
    });
    EXPECT_EQ(charged(), (QStringList{"601 3x60=180", "602 3x40=120"}));
    confirmChange([&] {
        w.dtPeriodoA_->setDate(d.to.addDays(1));
        w.fromControls();
    });
    EXPECT_EQ(charged(), (QStringList{"601 4x60=240", "602 4x40=160"}));
    stationSettings().PrezzoPax = false;
    EXPECT_EQ(site.siteErrorLog().toStdString(), "");
}

// A stay over the night the clocks go forward is three nights all the same: the charge follows the
// new price for three whole nights.
TEST(BookingStore, AChangedChargeCountsWholeNightsAcrossTheClockChange) {
    LocalTimeZone rome("Europe/Rome");  // summer time from 28 March 2027
    StoreSite site;
    BookingDraft d = rossi();
    d.from = QDate(2027, 3, 27);
    d.to = QDate(2027, 3, 30);
    d.nightPrice = Currency(50);
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodCliente, CodArticolo, Qta, "
                        "ImportoUnitario, Valore, IdStoricoMov) VALUES (1, ?, ?, 77, 3, 50, 150, 6)",
                        {d.code, d.customer});
    dbPrenotazioni.exec("INSERT INTO StoricoMovimentiHotel (IdTabRiassunto, IdPrenotazione, Quantità, ImpotoUnitario, Totale) "
                        "VALUES (6, ?, 3, 50, 150)",
                        {d.code});
    BookingDraft dearer = reopenedDraft(d);
    dearer.nightPrice = Currency(80);
    ASSERT_EQ(bookingentry::storeBooking(dearer), StoreOutcome::Stored);
    QSqlQuery q = dbPrenotazioni.query("SELECT Qta, ImportoUnitario, Valore FROM MovimentiClienteHotel");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 3);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 80);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 240);
    QSqlQuery s = dbPrenotazioni.query("SELECT Quantità, Totale FROM StoricoMovimentiHotel");
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toInt(), 3);
    EXPECT_DOUBLE_EQ(s.value(1).toDouble(), 240);
}

// A price changed after the nights were charged: the charge, its twin on the stay's card and the
// card's balance follow it.
TEST(BookingStore, APriceChangedAfterTheNightsWereChargedReachesTheCard) {
    StoreSite site;
    BookingDraft d = rossi();
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    HotelCharge nights;
    nights.booking = d.code;
    nights.customer = d.customer;
    nights.description = nights.kind = "Pernottamento";
    nights.lines.push_back({"Pernottamento", {}, {}, 3, Currency(80), Currency(240)});
    {
        platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
        ASSERT_TRUE(writeHotelCharge(uow, "main", "sc", nights).stayFound);
        uow.commit();
    }
    BookingDraft dearer = reopenedDraft(d);
    dearer.nightPrice = Currency(90);
    ASSERT_EQ(bookingentry::storeBooking(dearer), StoreOutcome::Stored);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT Valore FROM MovimentiClienteHotel").toDouble(), 270);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Valore FROM MovimentiCliente WHERE CodArticolo = 77").toDouble(), 270);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente").toDouble(), 270);
}

// A stay whose nights are charged one by one (the daily charge) or in parts (the agency invoice
// split at the month's end): a changed price reprices each night charge for the nights it holds;
// a longer stay adds its nights to the last part, or leaves them to the daily charge. The first
// charge was rewritten for the whole stay while the other nights stayed charged, or were charged
// again by the next daily runs (one night of 80 became 4 x 90 = 360).
TEST(BookingStore, NightsChargedInPartsKeepTheirNightsWhenTheBookingChanges) {
    struct Case {
        dailycharge::Mode mode;
        QDate from, to, charged;  // charged: the day the daily charge is run
        int longer;               // nights added by the change
        std::vector<double> before, after;  // the night charges' values, at 80 and then at 90
    } const cases[] = {
        {dailycharge::Mode::Daily, kToday.addDays(1), kToday.addDays(4), kToday.addDays(1), 1, {80}, {90}},
        {dailycharge::Mode::AgencyInvoice, QDate(2027, 1, 28), QDate(2027, 2, 3), QDate(2027, 1, 28), 1, {320, 160}, {360, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        StoreSite site;
        BookingDraft d = rossi();
        d.from = c.from;
        d.to = c.to;
        ASSERT_EQ(store(d), StoreOutcome::Stored);
        ASSERT_TRUE(bookingentry::checkIn(d.code, dailycharge::colourTag(c.mode, false, QString()), Currency(), false).stored);
        ListModel due, guests, work;
        dailycharge::CaricaListaAddebiti({c.mode, false, "0"}, c.charged, due, guests);
        ASSERT_EQ(due.count(), 1);
        dailycharge::CreaAddebito(c.mode, due, work, dailycharge::Run::ByHand, c.charged);
        const auto values = [&] {
            std::vector<double> out;
            QSqlQuery q = dbPrenotazioni.query("SELECT Valore FROM MovimentiClienteHotel WHERE CodPrenotazione = ? ORDER BY IdMovimentoHotel",
                                               {d.code});
            while (q.next()) out.push_back(q.value(0).toDouble());
            return out;
        };
        ASSERT_EQ(values(), c.before);

        BookingDraft changed = reopenedDraft(d);
        changed.to = changed.to.addDays(c.longer);
        changed.nightPrice = Currency(90);
        ASSERT_EQ(bookingentry::storeBooking(changed), StoreOutcome::Stored);
        EXPECT_EQ(values(), c.after);
        // The summaries and the card's twins read what the charges hold.
        EXPECT_EQ(site.value("SELECT SUM(Totale) FROM StoricoMovimentiHotel WHERE IdPrenotazione = ?", {d.code}).toDouble(),
                  std::accumulate(c.after.begin(), c.after.end(), 0.0));
        EXPECT_EQ(DbStoricoCassa.scalar("SELECT SUM(Valore) FROM MovimentiCliente WHERE CodArticolo = 77").toDouble(),
                  std::accumulate(c.after.begin(), c.after.end(), 0.0));
        EXPECT_EQ(site.value("SELECT group_concat(Quantità || 'x' || ImpotoUnitario, ' ') FROM StoricoMovimentiHotel WHERE "
                             "IdPrenotazione = ?",
                             {d.code})
                      .toString(),
                  c.mode == dailycharge::Mode::Daily ? "1x90.0" : "4x90.0 3x90.0");
        // The agency's document row is the last part's.
        if (c.mode == dailycharge::Mode::AgencyInvoice)
            EXPECT_EQ(site.value("SELECT Quantità || 'x' || Importo FROM StoricoMovimenti WHERE IdPrenotazione = ? AND TipoDocumento = ?",
                                 {d.code, agencyInvoiceKind()})
                          .toString(),
                      "3.0x270.0");
    }
}

// The deposit's article named with the word (the search of every description is kept between
// bookings) follows the products' table: renamed, the next booking's deposit is another's. A
// booking with its guest, card and deposit reads no table that grows with the sales whole, nor
// the bookings' movements.
TEST(BookingStore, DepositArticleFollowsTheProductsTable) {
    StoreSite site;
    const auto depositArticle = [](BookingDraft d, QStringList* readWhole = nullptr) {
        d.deposit = Currency(40);
        {
            StatementPlans plans;
            EXPECT_EQ(store(d), StoreOutcome::Stored);
            if (readWhole) *readWhole = plans.scanningAny(StatementPlans::salesTables() + QStringList{"StoricoMovimenti"});
        }
        return DbStoricoCassa.scalar("SELECT CodArticolo FROM MovimentiCliente WHERE Valore = -40 ORDER BY ID DESC LIMIT 1").toInt();
    };
    EXPECT_EQ(depositArticle(rossi(12)), 90);
    const int at = cercacampoprodotti(QString("B90"), 0);
    ASSERT_GT(at, 0);
    RecordProdottoRam renamed = ProdottiRam()[at];
    renamed.Descrizione = "Caparra";
    ProdottiRam().update(at, renamed);
    StoreSite::product(93, "Acconto anticipato", 4);
    BookingDraft other = rossi(14);
    other.surname = "Verdi";
    QStringList whole;
    EXPECT_EQ(depositArticle(other, &whole), 93);
    EXPECT_TRUE(whole.isEmpty()) << whole.join("\n").toStdString();
}

// The booking's documents keep one deposit row, under its keyword, whichever language the stations
// saving it show.
TEST(BookingStore, OneDepositRowInEveryLanguage) {
    StoreSite site;
    StoreSite::product(91, "Acconto", 4);  // the service article a site is made with
    parolechiavetradotte([](const QString& t) { return t == "Acconto" ? QStringLiteral("Deposit") : t; });
    BookingDraft d = rossi();
    d.deposit = Currency(90);
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    parolechiavetradotte();
    BookingDraft italian = reopenedDraft(d);
    italian.deposit = Currency(70);
    ASSERT_EQ(bookingentry::storeBooking(italian), StoreOutcome::Stored);
    QSqlQuery rows = dbPrenotazioni.query("SELECT Descrizione, Importo FROM StoricoMovimenti WHERE IdPrenotazione = ?", {d.code});
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), "Acconto");
    EXPECT_EQ(rows.value(1).toDouble(), -70);
    EXPECT_FALSE(rows.next()) << "a second deposit row: " << rows.value(0).toString().toStdString();
}

// The deposit row is of no document kind (empty text, as a document link it has none) and leaves
// with the stay at check-out, as every row but the agency invoice's does.
TEST(BookingStore, TheDepositRowLeavesWithTheStay) {
    StoreSite site;
    StoreSite::product(91, "Acconto", 4);
    BookingDraft d = rossi();
    d.deposit = Currency(90);
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    EXPECT_EQ(site.value("SELECT quote(TipoDocumento) || ' ' || quote(LinkDocument) || ' ' || Quantità || ' ' || NumPersone "
                         "FROM StoricoMovimenti WHERE IdPrenotazione = ?", {d.code}).toString(), "'' '' 1.0 1");
    CheckOutRoom(QString::number(d.code));
    EXPECT_EQ(site.value("SELECT COUNT(*) FROM StoricoMovimenti WHERE IdPrenotazione = ?", {d.code}).toInt(), 0);
}

// A further room of a booking, given its room and checked in, is charged its night at the booking's
// price: the copy keeps no price currency, which is the house's.
TEST(BookingStore, AFurtherRoomIsChargedTheBookingsPrice) {
    StoreSite site;
    BookingDraft d = rossi();
    d.from = kToday;
    d.rooms = 2;
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    const qint32 copy = dbPrenotazioni.scalar("SELECT MAX(CodPrenotazione) FROM SituazioneServizi").toInt();
    ASSERT_NE(copy, d.code);
    BookingDraft further = reopenedDraft(d);
    further.code = copy;
    further.room = 14;
    further.roomLabel = "14";
    further.priceCurrency.clear();  // as the copy stores it
    further.deposit = Currency();
    ASSERT_EQ(bookingentry::storeBooking(further), StoreOutcome::Stored);
    // Checked in for the whole period, the daily charge of that mode charges its nights at the
    // booking's price.
    ASSERT_TRUE(bookingentry::checkIn(copy, dailycharge::colourTag(dailycharge::Mode::WholePeriod, false, QString()), Currency(), false)
                    .stored);
    ListModel due, guests;
    dailycharge::CaricaListaAddebiti({dailycharge::Mode::WholePeriod, false, "0"}, kToday, due, guests);
    ASSERT_EQ(due.count(), 1);
    EXPECT_EQ(due.item(1).cell(dailycharge::col::NightPrice), amountText(Currency(80), true));
    ListModel work;
    dailycharge::CreaAddebito(dailycharge::Mode::WholePeriod, due, work, dailycharge::Run::ByHand);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT SUM(Valore) FROM MovimentiClienteHotel WHERE CodPrenotazione = ?", {copy}).toDouble(), 320);
}

// A further room opened in the entry reads its price in the house currency (its row keeps none):
// the summary read a total and a balance of 0, and a save kept the row without a currency.
TEST(BookingStore, AFurtherRoomOpensInTheHouseCurrency) {
    StoreSite site;
    BookingDraft d = rossi();
    d.rooms = 2;
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    const qint32 copy = dbPrenotazioni.scalar("SELECT MAX(CodPrenotazione) FROM SituazioneServizi").toInt();
    ASSERT_NE(copy, d.code);
    ApriPrenotazione(copy);
    frmGestioneDati& w = form<frmGestioneDati>();
    EXPECT_EQ(w.CbValutaImporto_->currentText(), "Euro");
    EXPECT_EQ(w.LblTotale1->text(), parolaChiave("Totale") + ": " + amountDisplay(Currency(240)) + " Euro");
    EXPECT_EQ(w.LblTotale2->text(), Traduci("Saldo") + ": " + amountDisplay(Currency(240)) + " Euro");
    w.cmdAnnulla_Click();
}

// A deposit taken off a booking leaves its card: the card owes what it did before the deposit.
TEST(BookingStore, ADepositTakenOffLeavesTheCard) {
    StoreSite site;
    BookingDraft d = rossi();
    d.deposit = Currency(50);
    ASSERT_EQ(store(d), StoreOutcome::Stored);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente").toDouble(), -50);
    BookingDraft none = reopenedDraft(d);
    none.deposit = Currency();
    ASSERT_EQ(bookingentry::storeBooking(none), StoreOutcome::Stored);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente").toInt(), 0);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente").toDouble(), 0);
    EXPECT_EQ(StoreSite::count("StoricoMovimenti", "IdPrenotazione = ?", {d.code}), 0);
}

// A failure in the card file leaves nothing in any file: no booking, agency, customer or card.
// The agency is found again by its name whatever its capitals, accented letters included: one
// agency row, and both bookings under its id.
TEST(BookingStore, AnAgencyIsOneRowWhateverItsCapitals) {
    StoreSite site;
    BookingDraft first = rossi(12);
    first.agency = QString::fromUtf8("Città Viaggi");
    ASSERT_EQ(store(first), StoreOutcome::Stored);
    BookingDraft second = rossi(14);
    second.agency = QString::fromUtf8("CITTÀ VIAGGI");
    ASSERT_EQ(store(second), StoreOutcome::Stored);
    EXPECT_EQ(StoreSite::count("ElencoAgenzie"), 1);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(DISTINCT IdAgenzia) FROM SituazioneServizi WHERE IdAgenzia <> 0").toInt(), 1);
}

TEST(BookingStore, AFailingCardFileStoresNothing) {
    StoreSite site;
    const int customers = DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt();
    DbStoricoCassa.exec("DROP TABLE MovimentiCliente");
    BookingDraft d = rossi();
    d.agency = "Alfa Viaggi";
    d.deposit = Currency(50);
    EXPECT_EQ(store(d), StoreOutcome::NotStored);
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 0);
    EXPECT_EQ(StoreSite::count("ElencoAgenzie"), 0);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 0);
    EXPECT_EQ(StoreSite::count("StoricoMovimenti"), 0);
    EXPECT_EQ(StoreSite::count("ElencoContatti"), 1) << "the contact of the customer made as the default occupant";
    EXPECT_EQ(StoreSite::cards(), 0);
    // The guest became a customer as the default occupant, before the save; the save added none.
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti").toInt(), customers + 1);
    EXPECT_TRUE(known("Rossi", "Mario"));
    EXPECT_EQ(d.code, 0);
}

// The occupants editor: the guest proposed and added at once, a line without a name taken as any
// other, a person added by name, a line changed and removed; a stored line leaves the table at once.
// "Occupanti" on an empty list adds the booking's guest at once when the price is a number other
// than the text "0" ("0,00" and " 0" are such numbers); otherwise it opens the frame on the guest.
TEST(BookingStore, TheFirstOccupantIsAddedAtOnceUnlessThePriceIsTheTextZero) {
    const std::pair<const char*, bool> cases[] = {{"80", true}, {"0,00", true}, {" 0", true}, {"0", false}, {"", false}};
    for (const auto& [price, atOnce] : cases) {
        SCOPED_TRACE(std::string("'") + price + "'");
        StoreSite site;
        frmGestioneDati& w = form<frmGestioneDati>();
        typeBooking(w, "Rossi", "Mario", price);
        w.CmdOccupanti_Click();
        EXPECT_EQ(w.LstOccupanti.count(), atOnce ? 1 : 0);
        EXPECT_EQ(w.FrOccupanti->isVisible(), !atOnce);
        if (!atOnce) EXPECT_EQ(w.CbCognomeOccupante_->currentText(), "Rossi");
        w.CmdCloseOccupanti_Click();
        w.Hide();
    }
}

TEST(BookingStore, OccupantsEditor) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    w.PulisciCampiPrenotazione();
    w.Show();
    w.cbCognome_->setEditText("Rossi");
    w.cbNome_->setEditText("Mario");
    w.TextImporto_->setText("80");
    w.fromControls();
    w.CmdOccupanti_Click();
    ASSERT_EQ(w.LstOccupanti.count(), 1);
    EXPECT_FALSE(w.FrOccupanti->isVisible());
    EXPECT_EQ(w.LstOccupanti.item(1).cell(1), "Rossi M.");
    EXPECT_EQ(w.LstOccupanti.item(1).cell(4), "80");
    const qint32 rossiCode = w.LstOccupanti.item(1).cell(9).toInt();
    EXPECT_NE(rossiCode, 0);
    // A second person by name: created as a customer.
    w.CmdOccupanti_Click();
    ASSERT_TRUE(w.FrOccupanti->isVisible());
    EXPECT_TRUE(w.CmdInsOccupante->isEnabled());
    EXPECT_FALSE(w.CmdEliOccupante->isEnabled());
    // No name typed: nothing refuses it (no message may come); the line is bound to no customer
    // (blank names would find any customer without a name, a firm's card) and none is made of blank
    // names. "Modifica" on it binds it by the typed names the same way. Not stored: removing it
    // deletes nothing.
    {
        const size_t customers = ClientiRam().size();
        w.CmdInsOccupante_Click();
        ASSERT_EQ(w.LstOccupanti.count(), 2);
        EXPECT_EQ(w.LstOccupanti.item(2).cell(0), "0");
        EXPECT_EQ(w.LstOccupanti.item(2).cell(1), " .");
        EXPECT_EQ(w.LstOccupanti.item(2).cell(9), "0");
        w.LstOccupanti.select(2);
        w.LstOccupanti_Click();
        w.CmdModiOccupante_Click();
        EXPECT_EQ(w.LstOccupanti.item(2).cell(1), " .");
        EXPECT_EQ(w.LstOccupanti.item(2).cell(9), "0");
        EXPECT_EQ(ClientiRam().size(), customers);
        w.LstOccupanti.select(2);
        w.LstOccupanti_Click();
        w.CmdEliOccupante_Click();
        ASSERT_EQ(w.LstOccupanti.count(), 1);
        w.CmdOccupanti_Click();
    }
    w.CbCognomeOccupante_->setEditText("verdi");
    w.CbNomeOccupante_->setEditText("anna");
    w.TxtPrezzoOccupante_->setText("40");
    w.CmdInsOccupante_Click();
    ASSERT_EQ(w.LstOccupanti.count(), 2);
    EXPECT_EQ(w.LstOccupanti.item(2).cell(0), "0");
    EXPECT_EQ(w.LstOccupanti.item(2).cell(1), "verdi A.");
    EXPECT_NE(w.LstOccupanti.item(2).cell(9).toInt(), 0);
    EXPECT_TRUE(known("Verdi", "Anna"));
    // Clicking a line loads it; "Modifica" writes it back.
    w.LstOccupanti.select(2);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.CbCognomeOccupante_->currentText(), "verdi");
    EXPECT_EQ(w.TxtPrezzoOccupante_->text(), "40");
    EXPECT_TRUE(w.CmdModiOccupante->isEnabled());
    w.TxtPrezzoOccupante_->setText("85,50");
    w.CmdModiOccupante_Click();
    EXPECT_EQ(w.LstOccupanti.item(2).cell(4), "85,50");
    // The price comes back as the number the cell holds.
    w.LstOccupanti.select(2);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.TxtPrezzoOccupante_->text(), "85,5");
    w.TxtPrezzoOccupante_->setText("45");
    w.CmdModiOccupante_Click();
    EXPECT_EQ(w.LstOccupanti.item(2).cell(4), "45");
    // Stored, then reopened: removing a stored line deletes it in the table at once, and the
    // deletion stands when the booking is left without saving; a line not stored deletes nothing.
    w.txtNumPers_->setText("2");
    w.fromControls();
    ModalScript script;
    script.expect("frmInfo");
    script.expect("frmInfo");
    w.cmdConferma_Click();
    ASSERT_EQ(StoreSite::count("Alloggiati"), 2);
    const qint32 code = dbPrenotazioni.scalar("SELECT CodPrenotazione FROM SituazioneServizi").toInt();
    ApriPrenotazione(code);
    ASSERT_EQ(w.LstOccupanti.count(), 2);
    w.LstOccupanti.select(2);
    w.LstOccupanti_Click();
    w.CmdEliOccupante_Click();
    EXPECT_EQ(w.LstOccupanti.count(), 1);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 1) << "deleted at once";
    w.cmdAnnulla_Click();
    EXPECT_EQ(StoreSite::count("Alloggiati"), 1) << "leaving without saving: the deletion stands";
    EXPECT_EQ(StoreSite::count("Alloggiati", "IdCliente = ?", {rossiCode}), 1);
    ApriPrenotazione(code);
    ASSERT_EQ(w.LstOccupanti.count(), 1);
    w.CbCognomeOccupante_->setEditText("Neri");
    w.CbNomeOccupante_->setEditText("Ugo");
    w.CmdInsOccupante_Click();
    w.LstOccupanti.select(2);
    w.LstOccupanti_Click();
    w.CmdEliOccupante_Click();
    EXPECT_EQ(w.LstOccupanti.count(), 1);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 1);
    w.cmdAnnulla_Click();
}

// A stored line is bound to its customer by code: names typed over it change neither, a code no
// customer holds leaves the names empty and "Modifica" binds the line to the names typed, a date
// cell of no date proposes the booking's own; a booking in house opens no editor on its lines.
TEST(BookingStore, OccupantLinesOfAStoredBooking) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    typeBooking(w, "Rossi", "Mario", "80");
    w.txtNumPers_->setText("2");
    w.CmdOccupanti_Click();  // Rossi M. at once
    w.CmdOccupanti_Click();
    w.CbCognomeOccupante_->setEditText("Bianchi");
    w.CbNomeOccupante_->setEditText("Luca");
    w.CmdInsOccupante_Click();
    ASSERT_EQ(w.LstOccupanti.count(), 2);
    const QString bianchi = w.LstOccupanti.item(2).cell(9);
    confirmStored(w);
    const qint32 code = dbPrenotazioni.scalar("SELECT CodPrenotazione FROM SituazioneServizi").toInt();
    ApriPrenotazione(code);
    ASSERT_EQ(w.LstOccupanti.count(), 2);
    const int line = w.LstOccupanti.item(1).cell(9) == bianchi ? 1 : 2;
    w.LstOccupanti.select(line);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.CbCognomeOccupante_->currentText(), "Bianchi");
    w.CbCognomeOccupante_->setEditText("Neri");
    w.CmdModiOccupante_Click();
    EXPECT_EQ(w.LstOccupanti.item(line).cell(1), "Bianchi L.");
    EXPECT_EQ(w.LstOccupanti.item(line).cell(9), bianchi);
    EXPECT_FALSE(known("Neri", "Luca"));

    w.LstOccupanti.item(line).setSubItems(9, "999999");
    w.LstOccupanti.item(line).setSubItems(7, "abc");
    w.LstOccupanti.select(line);
    w.LstOccupanti_Click();
    EXPECT_EQ(w.CbCognomeOccupante_->currentText(), "");
    EXPECT_EQ(w.CbNomeOccupante_->currentText(), "");
    EXPECT_EQ(w.dtPeriodoDaSing_->date(), kToday.addDays(1));
    w.CbCognomeOccupante_->setEditText("Gialli");
    w.CbNomeOccupante_->setEditText("pia");
    w.CmdModiOccupante_Click();
    EXPECT_EQ(w.LstOccupanti.item(line).cell(1), "Gialli P.");
    ASSERT_TRUE(known("Gialli", "Pia"));
    EXPECT_EQ(w.LstOccupanti.item(line).cell(9), QString::number(ClientiRam()[0].CodiceCliente));
    w.cmdAnnulla_Click();

    ASSERT_TRUE(bookingentry::checkIn(code, dailycharge::colourTag(dailycharge::Mode::Daily, false, QString()), Currency(), false).stored);
    ApriPrenotazione(code);
    ModalScript script;
    script.expect("frmInfo");
    w.CmdOccupanti_Click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione impossibile");
    EXPECT_FALSE(w.FrOccupanti->isVisible());
    EXPECT_EQ(w.LstOccupanti.count(), 2);
    w.cmdAnnulla_Click();
}

// A line of the occupants list bound to no customer (no name typed) is stored as no one's, beside
// the guest's own line under the guest.
TEST(BookingStore, ALineOfNoCustomerIsStoredAsNoOnes) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    typeBooking(w, "Rossi", "Mario", "80");
    w.txtNumPers_->setText("2");
    w.CmdOccupanti_Click();  // Rossi M. at once
    ASSERT_EQ(w.LstOccupanti.count(), 1);
    const QString rossi = w.LstOccupanti.item(1).cell(9);
    w.CmdOccupanti_Click();
    w.CmdInsOccupante_Click();  // no name typed
    ASSERT_EQ(w.LstOccupanti.count(), 2);
    confirmStored(w);
    ASSERT_EQ(StoreSite::count("Alloggiati"), 2);
    EXPECT_EQ(StoreSite::count("Alloggiati", "IdCliente = ?", {rossi.toInt()}), 1);
    EXPECT_EQ(StoreSite::count("Alloggiati", "IdCliente = 0 AND Descrizione = ' .'"), 1);
}

// "Elimina": refused for a booking not stored and for one in house; No deletes nothing; Yes
// deletes this booking's rows and card, and nothing of another.
TEST(BookingStore, DeleteThisBookingOnly) {
    StoreSite site;
    BookingDraft first = rossi();
    first.deposit = Currency(30);
    BookingDraft other = rossi(14);
    other.deposit = Currency(20);
    ASSERT_EQ(store(first), StoreOutcome::Stored);
    ASSERT_EQ(store(other), StoreOutcome::Stored);
    for (const qint32 code : {first.code, other.code}) {
        dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione) VALUES (?, ?)", {code, code});
        dbPrenotazioni.exec("INSERT INTO StoricoMovimentiHotel (IdTabRiassunto, IdPrenotazione) VALUES (?, ?)", {code, code});
    }
    frmGestioneDati& w = form<frmGestioneDati>();
    ModalScript script;
    w.PulisciCampiPrenotazione();
    w.Show();
    script.expect("frmInfo");  // Operazione impossibile: nothing stored yet
    w.CmdElimina_Click();
    EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione impossibile");
    ApriPrenotazione(first.code);
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // No
    w.CmdElimina_Click();
    EXPECT_EQ(script.shown()[1].texts.value("LblTitolo"), QString("Sicuro di Eliminare la prenotazione N° %1?").arg(first.code));
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 2);
    EXPECT_TRUE(w.isVisible());
    script.expect("FrmNewMsgBox").click("CmdOk");  // Yes
    script.expect("frmInfo");                      // Eliminazione effettuata...
    {
        // The booking's rows are found by its code, none of its tables read whole.
        StatementPlans plans;
        w.CmdElimina_Click();
        const QStringList whole = plans.scanningAny({"Alloggiati", "MovimentiClienteHotel", "SituazioneServizi", "StoricoMovimentiHotel",
                                                     "StoricoMovimenti", "SchedaCliente", "MovimentiCliente"});
        EXPECT_TRUE(whole.isEmpty()) << whole.join("\n").toStdString();
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(bookingentry::entryMode(), "");
    for (const char* table : {"SituazioneServizi", "Alloggiati", "StoricoMovimenti"})
        EXPECT_EQ(StoreSite::count(table, QString(table) == "SituazioneServizi" ? "CodPrenotazione = ?" : "IdPrenotazione = ?",
                                   {first.code}),
                  0)
            << table;
    EXPECT_EQ(StoreSite::count("MovimentiClienteHotel", "CodPrenotazione = ?", {first.code}), 0);
    EXPECT_EQ(StoreSite::count("StoricoMovimentiHotel", "IdPrenotazione = ?", {first.code}), 0);
    EXPECT_EQ(StoreSite::cards("NumFatturaDir = ?", {QString::number(first.code)}), 0);
    // The other booking keeps every row.
    EXPECT_EQ(StoreSite::count("SituazioneServizi", "CodPrenotazione = ?", {other.code}), 1);
    EXPECT_EQ(StoreSite::count("Alloggiati", "IdPrenotazione = ?", {other.code}), 1);
    EXPECT_EQ(StoreSite::count("MovimentiClienteHotel", "CodPrenotazione = ?", {other.code}), 1);
    EXPECT_EQ(StoreSite::count("StoricoMovimentiHotel", "IdPrenotazione = ?", {other.code}), 1);
    EXPECT_EQ(StoreSite::cards("NumFatturaDir = ?", {QString::number(other.code)}), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente").toInt(), 1);
    EXPECT_EQ(bookingentry::deleteBooking(0), bookingentry::DeleteOutcome::NoBooking);
    // A stay in house goes the same way once the receptionist says Yes, its charges and card with it.
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET FlagCheckIn = 1 WHERE CodPrenotazione = ?", {other.code});
    ApriPrenotazione(other.code);
    script.expect("FrmNewMsgBox").click("CmdOk");  // Yes
    script.expect("frmInfo");                      // Eliminazione effettuata...
    w.CmdElimina_Click();
    EXPECT_EQ(script.shown().last().texts.value("lblMsg"), "Eliminazione effettuata...");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 0);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 0);
    EXPECT_EQ(StoreSite::count("MovimentiClienteHotel"), 0);
    EXPECT_EQ(StoreSite::count("StoricoMovimentiHotel"), 0);
    EXPECT_EQ(StoreSite::cards("NumFatturaDir = ?", {QString::number(other.code)}), 0);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM MovimentiCliente").toInt(), 0);
}

// An English station asks the deletion question in plain English, from the shipped word list.
TEST(BookingStore, TheDeletionQuestionInEnglish) {
    StoreSite site;
    BookingDraft booking = rossi();
    ASSERT_EQ(store(booking), StoreOutcome::Stored);
    station().Lingua = "English";
    ListaTraduzioni().clear();
    for (const QStringList& row : translationRows(readSpreadsheetRows(ORDALIS_SOURCE_DIR "/data/demo/ListaTraduzioni.csv")))
        if (row.size() >= 2) addTranslation(row.at(0), row.at(1));
    frmGestioneDati& w = form<frmGestioneDati>();
    ModalScript script;
    ApriPrenotazione(booking.code);
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // No
    w.CmdElimina_Click();
    EXPECT_EQ(script.shown().last().texts.value("LblTitolo"),
              QString("Are you sure you want to delete the booking N° %1?").arg(booking.code));
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 1);
    ListaTraduzioni().clear();
    station().Lingua = "Italiano";
}

// Two imported records: two bookings, each with its own guest, occupants and card.
TEST(BookingStore, TwoImportsShareNothing) {
    StoreSite site;
    ModalScript script;
    script.expect("frmInfo");
    script.expect("frmInfo");
    bookingentry::ImportedBooking a;
    a.from = kToday.addDays(1);
    a.to = kToday.addDays(3);
    a.agency = "Alpi Tour";
    a.persons = 2;
    a.people = {{"Rossi", "Mario", "BB", "Contanti", "", "", Currency(40), 0}, {"Rossi", "Anna", "BB", "Contanti", "", "", Currency(35), 0}};
    bookingentry::ImportedBooking b = a;
    b.agency = "Sud Tour";
    b.persons = 1;
    b.people = {{"Bianchi", "Bea", "BB", "Contanti", "", "", Currency(50), 0}};
    EXPECT_TRUE(bookingentry::importBooking(a));
    EXPECT_TRUE(bookingentry::importBooking(b));
    ASSERT_EQ(StoreSite::count("SituazioneServizi"), 2);
    QSqlQuery q = dbPrenotazioni.query("SELECT CodPrenotazione, IdCliente, IdScheda, IdAgenzia FROM SituazioneServizi ORDER BY 1");
    ASSERT_TRUE(q.next());
    const qint32 codeA = q.value(0).toInt(), guestA = q.value(1).toInt(), cardA = q.value(2).toInt(), agencyA = q.value(3).toInt();
    ASSERT_TRUE(q.next());
    EXPECT_NE(q.value(1).toInt(), guestA);
    EXPECT_NE(q.value(2).toInt(), cardA);
    EXPECT_NE(q.value(3).toInt(), agencyA);
    EXPECT_EQ(StoreSite::count("Alloggiati", "IdPrenotazione = ?", {codeA}), 2);
    EXPECT_EQ(StoreSite::count("Alloggiati", "IdPrenotazione = ?", {q.value(0).toInt()}), 1);
    EXPECT_EQ(StoreSite::count("Alloggiati", "IdPrenotazione = ? AND Descrizione = 'Rossi A.'", {codeA}), 1);
    // The guests' prices are in the booking's currency, the house's.
    EXPECT_EQ(StoreSite::count("Alloggiati", "VALUTA = ?", {houseCurrency()}), 3);
    EXPECT_EQ(StoreSite::count("SituazioneServizi", "ValutaImporto = ? AND ValutaAcconto = ?", {houseCurrency(), houseCurrency()}), 2);
    EXPECT_TRUE(known("Rossi", "Anna"));
}

// A stored booking changed in the window with its room cleared and a deposit of no number: the row
// holds room 0 and deposit 0, and keeps no option.
TEST(BookingStore, AChangeWithoutRoomOrDepositStoresZeros) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    typeBooking(w, "Rossi", "Mario", "80", QString(), "50");
    confirmStored(w);
    const qint32 code = dbPrenotazioni.scalar("SELECT CodPrenotazione FROM SituazioneServizi").toInt();
    ApriPrenotazione(code);
    ASSERT_EQ(bookingentry::entryMode(), "MODGEN");
    w.Show();
    w.CbRoomLabel_->setEditText("");
    w.TextAcconto_->setText("abc");
    w.fromControls();
    {
        ModalScript script;
        script.expect("frmInfo");  // the change stored
        script.expect("frmInfo");  // Operazione Eseguita...
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    QSqlQuery q = dbPrenotazioni.query("SELECT IdStato, ACCONTO, DataOpzione FROM SituazioneServizi WHERE CodPrenotazione = ?", {code});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toDouble(), 0);
    EXPECT_EQ(platform::dateTimeValue(q.value(2)).date(), QDate(2001, 1, 1));
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 1);
}

// A change confirmed on a booking another station deleted meanwhile: nothing comes back to life
// (no booking row, no occupant, no card), and the notice says nothing was done.
TEST(BookingStore, AChangeOfABookingDeletedMeanwhileStoresNothing) {
    StoreSite site;
    frmGestioneDati& w = form<frmGestioneDati>();
    typeBooking(w, "Rossi", "Mario", "80");
    confirmStored(w);
    const qint32 code = dbPrenotazioni.scalar("SELECT CodPrenotazione FROM SituazioneServizi").toInt();
    ApriPrenotazione(code);
    ASSERT_EQ(bookingentry::entryMode(), "MODGEN");
    w.Show();
    ASSERT_EQ(bookingentry::deleteBooking(code), bookingentry::DeleteOutcome::Deleted);
    const qint32 cardsLeft = StoreSite::cards();
    w.TextImporto_->setText("90");
    w.fromControls();
    {
        ModalScript script;
        script.expect("frmInfo");
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0) << seen(script);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts.value("lblMsg"), "Operazione non effettuata...");
    }
    EXPECT_EQ(StoreSite::count("SituazioneServizi"), 0);
    EXPECT_EQ(StoreSite::count("Alloggiati"), 0);
    EXPECT_EQ(StoreSite::cards(), cardsLeft);
}
