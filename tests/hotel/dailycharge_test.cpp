#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "cashdesk/customeraccount/accountcharges.h"
#include "cashdesk/customeraccount/cassacliente.h"
#include "documents/commercial/documentsave.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/bill/roombilllists.h"
#include "hotel/daily/frmaddebitogiornaliero.h"
#include "hotel/hotelroles.h"
#include "hotel/roombill.h"
#include "hotel/dailycharge.h"
#include "hotel/occupants.h"
#include "hotelsite.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "core/startup/mainroutine.h"
#include "mainwindow/stationpolling.h"
#include "platform/clock.h"
#include "service/repairs/yearclearing.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTest>

#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

using dailycharge::Mode;
using platform::Currency;
namespace col = dailycharge::col;

namespace {

struct ChargeSite : HotelSite {
    ChargeSite() {
        room(12, "12", 1);
        room(14, "14", 2);
        CaricaStanzeRAM();
        parolechiavetradotte();
        product(90, "Pernottamento");
        RecordClienteRam c;
        c.Codice = c.CodiceCliente = 301;
        c.Cognome = "Rossi";
        c.Nome = "Ada";
        c.Ragione_Sociale = "Rossi Ada";
        appendCustomer(c);
        dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (2, 'Doppia')");
        dbPrenotazioni.exec("INSERT INTO TabValute (VALUTA, Valuta1, Valore) VALUES ('Euro', 'Ksch', 110)");
        stationSettings().PrezzoPax = false;
    }
    // A checked-in stay of customer 301 on card 7 at 50 a night in the house currency (Euro).
    static void stay(qint32 code, const QDate& from, const QDate& to, const QString& colour, double deposit = 0,
                     const QString& depositCurrency = "Euro") {
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdServizio, IdScheda, IdCliente, DataInizioPeriodo, "
                            "DataFinePeriodo, FlagCheckIn, Colore, Importo, ValutaImporto, ACCONTO, ValutaAcconto) "
                            "VALUES (?, 12, 2, 7, 301, ?, ?, 1, ?, 50, 'Euro', ?, ?)",
                            {code, QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0)), colour, deposit, depositCurrency});  // as the booking's writer dates them
        DbStoricoCassa.exec("INSERT INTO SchedaCliente (Codice, Saldo) SELECT 7, 0 WHERE NOT EXISTS (SELECT 1 FROM SchedaCliente WHERE Codice = 7)");
    }
    static ListModel listed(Mode mode, const QDate& day, bool automatic = false, const QString& filter = "0") {
        ListModel list, guests;
        dailycharge::CaricaListaAddebiti({mode, automatic, filter}, day, list, guests);
        return list;
    }
    static QStringList column(const ListModel& list, int k) {
        QStringList out;
        for (const ListItem& r : list.items()) out << r.cell(k);
        return out;
    }
    static QStringList nightRows() {
        QStringList out;
        QSqlQuery q = dbPrenotazioni.query("SELECT s.IdPrenotazione, m.Qta, s.Totale, s.Note, date(s.Data) FROM StoricoMovimentiHotel s "
                                           "JOIN MovimentiClienteHotel m ON m.IdStoricoMov = s.IdTabRiassunto ORDER BY s.ID");
        while (q.next())
            out << QString("%1 %2x %3 [%4] %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                  q.value(4).toString());
        return out;
    }
    static double balance() { return DbStoricoCassa.scalar("SELECT Saldo FROM SchedaCliente WHERE Codice = 7").toDouble(); }
    static QString ini(const QString& key) {
        return LeggiIni(settings::filePath(settings::File::RootSetUp), "Booking", key, "<none>");
    }
};

}  // namespace

TEST(DailyChargeSettings, ModeTagsAndTime) {
    ChargeSite site;
    // The stored mode; anything unknown falls back by the per-person pricing.
    const struct {
        const char* stored;
        bool perPerson;
        Mode mode;
    } modes[] = {{"TotalePeriodo", true, Mode::WholePeriod}, {"Fattura agenzia", false, Mode::AgencyInvoice},
                 {"TotaleGiornaliero", true, Mode::Daily},   {"NoSet", false, Mode::WholePeriod},
                 {"NoSet", true, Mode::AgencyInvoice},       {"Agency invoice", false, Mode::WholePeriod}};
    for (const auto& c : modes) EXPECT_EQ(dailycharge::modeOfSetting(c.stored, c.perPerson), c.mode) << c.stored << c.perPerson;

    // Storing a mode writes both keys.
    const struct {
        Mode mode;
        const char *stored, *agency;
    } stores[] = {{Mode::WholePeriod, "TotalePeriodo", "Vero"},
                  {Mode::AgencyInvoice, "Fattura agenzia", "Falso"},
                  {Mode::Daily, "TotaleGiornaliero", "Falso"}};
    for (const auto& c : stores) {
        dailycharge::storeMode(c.mode);
        EXPECT_EQ(site.ini("AddebitoGiornaliero"), c.stored);
        EXPECT_EQ(site.ini("FatturaAgenzia"), c.agency);
    }

    // The Colore tag of a check-in.
    EXPECT_EQ(dailycharge::colourTag(Mode::WholePeriod, true, "7:15"), "TotalePeriodo");
    EXPECT_EQ(dailycharge::colourTag(Mode::AgencyInvoice, false, ""), "Fattura agenzia");
    EXPECT_EQ(dailycharge::colourTag(Mode::Daily, false, "7:15"), "TotaleGiornaliero");
    EXPECT_EQ(dailycharge::colourTag(Mode::Daily, true, "7:15"), "TotaleGiornalieroAuto:7:15");

    // The time box: stored as typed, applied where it reads.
    const struct {
        const char* typed;
        int hour, minute;
    } times[] = {{"7.30", 7, 30}, {"8:", 8, 30}, {"abc", 8, 30}, {"25:00", 25, 0}, {"99999:5", 25, 5}};
    for (const auto& c : times) {
        dailycharge::storeTime(c.typed);
        EXPECT_EQ(site.ini("AddebitoTime"), c.typed);
        EXPECT_EQ(stationSettings().OraAddebito.ora, c.hour) << c.typed;
        EXPECT_EQ(stationSettings().OraAddebito.minuti, c.minute) << c.typed;
    }
    dailycharge::storeAutomatic(true);
    EXPECT_EQ(site.ini("AddebitoAutomatico"), "Vero");
    EXPECT_TRUE(stationSettings().AddebitoAutomatico);
}

TEST(DailyChargeList, RowsPerModeAndDay) {
    ChargeSite site;
    const QDate d10(2026, 1, 10), d13(2026, 1, 13);
    site.stay(1, d10, d13, "TotalePeriodo");
    site.stay(2, d10, d13, "Fattura agenzia");
    site.stay(3, d10, d13, "TotaleGiornaliero");
    site.stay(4, d10, d13, "TotaleGiornalieroAuto:08:30");
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, DataInizioPeriodo, DataFinePeriodo, FlagCheckIn, Colore) "
                        "VALUES (5, 0, ?, ?, 1, 'TotalePeriodo'), (6, 12, ?, ?, 0, 'TotalePeriodo')",
                        {d10, d13, d10, d13});
    const struct {
        Mode mode;
        bool automatic;
        QDate day;
        QStringList codes;
    } cases[] = {{Mode::WholePeriod, false, d10, {"1"}},    {Mode::AgencyInvoice, false, d13, {"2"}},
                 {Mode::Daily, false, d10, {"3"}},          {Mode::Daily, true, d10, {"4"}},
                 {Mode::WholePeriod, false, d13.addDays(1), {}}, {Mode::None, false, d10, {}},
                 // The departure day is no night: the daily modes have nothing left to charge, the
                 // whole stay is still due.
                 {Mode::Daily, false, d13, {}},             {Mode::Daily, true, d13, {}},
                 {Mode::WholePeriod, false, d13, {"1"}},    {Mode::Daily, false, d13.addDays(-1), {"3"}}};
    for (const auto& c : cases) EXPECT_EQ(site.column(site.listed(c.mode, c.day, c.automatic), col::Booking), c.codes);

    const ListModel one = site.listed(Mode::WholePeriod, d10);
    ASSERT_EQ(one.count(), 1);
    const ListItem& r = one.item(1);
    EXPECT_TRUE(r.Checked);
    EXPECT_EQ(r.cell(col::Surname), "Rossi");
    EXPECT_EQ(r.cell(col::Room), "12");
    EXPECT_EQ(r.cell(col::RoomType), "Doppia");
    EXPECT_EQ(r.cell(col::Nights), "3");
    EXPECT_EQ(r.cell(col::Balance), amountText(Currency(150), true));
    EXPECT_EQ(r.cell(col::Customer), "301");
    // A booking filter keeps one booking; letters filter nothing.
    EXPECT_EQ(site.column(site.listed(Mode::Daily, d10, false, "3"), col::Booking), QStringList{"3"});
    EXPECT_EQ(site.column(site.listed(Mode::Daily, d10, false, "x"), col::Booking), QStringList{"3"});
    EXPECT_EQ(site.listed(Mode::Daily, d10, false, "4").count(), 0);
}

TEST(DailyChargeList, AlreadyChargedPerGuestAndNoDoubling) {
    ChargeSite site;
    const QDate d10(2026, 1, 10), d13(2026, 1, 13);
    site.stay(3, d10, d13, "TotaleGiornaliero", 2200, "Ksch");
    site.stay(1, d10, d13, "TotalePeriodo");
    const auto night = [](qint32 booking, const QDate& day) {
        dbPrenotazioni.exec("INSERT INTO StoricoMovimentiHotel (IdTabRiassunto, IdPrenotazione, Descrizione, Data) VALUES (?, ?, ?, ?)",
                            {booking * 100 + day.day(), booking, parolaChiave("Pernottamento"), day});
    };
    night(3, QDate(2026, 1, 11));
    night(1, QDate(2026, 1, 11));
    EXPECT_EQ(site.listed(Mode::Daily, QDate(2026, 1, 12)).count(), 1);  // another day's night
    EXPECT_EQ(site.listed(Mode::Daily, QDate(2026, 1, 11)).count(), 0);
    EXPECT_EQ(site.listed(Mode::WholePeriod, QDate(2026, 1, 12)).count(), 0);  // any night

    // Prices per person: a row per guest, the deposit in its currency on the first only.
    stationSettings().PrezzoPax = true;
    HotelSite::guest(1, 3, "Ada", 301);
    HotelSite::guest(2, 3, "Bea", 302);
    HotelSite::guest(3, 3, "Cy", 303);
    dbPrenotazioni.exec("UPDATE Alloggiati SET PrezzoNotte = NULL WHERE IdAlloggiato = 3");
    ListModel list, guests;
    for (int twice = 0; twice < 2; ++twice) dailycharge::CaricaListaAddebiti({Mode::Daily, false, "0"}, QDate(2026, 1, 12), list, guests);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(site.column(list, col::DepositCurrency),
              (QStringList{amountText(Currency(2200), true) + " Ksch", "0 Ksch", "0 Ksch"}));
    EXPECT_EQ(site.column(list, col::Deposit), QStringList(3, amountText(Currency(20), true)));  // in the house currency
    EXPECT_EQ(site.column(list, col::Customer), (QStringList{"301", "0", "0"}));
    EXPECT_EQ(list.item(3).cell(col::NightPrice), "0");
    EXPECT_EQ(guests.item(3).cell(occupant::NightPrice), "0");
}

TEST(DailyChargePosting, SplitDailyAndBalance) {
    ChargeSite site;
    site.clock().set(QDateTime(QDate(2026, 2, 2), QTime(9, 0)));
    site.stay(1, QDate(2026, 1, 28), QDate(2026, 2, 3), "Fattura agenzia");
    site.stay(2, QDate(2026, 1, 28), QDate(2026, 2, 1), "Fattura agenzia");  // second part of 0 nights
    DbStoricoCassa.exec("INSERT INTO MovimentiCliente (IdMovimento, CodScheda, Valore, Qta) VALUES (1, 7, 25, 1)");
    ListModel list = site.listed(Mode::AgencyInvoice, QDate(2026, 1, 30)), work;
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(dailycharge::CreaAddebito(Mode::AgencyInvoice, list, work, dailycharge::Run::ByHand), 2);
    EXPECT_EQ(site.nightRows(), (QStringList{"1 4x 200 [Dal 28/01/2026 Al 31/01/2026] 2026-02-02",
                                             "1 2x 100 [Dal 01/02/2026 Al 03/02/2026] 2026-02-02",
                                             "2 4x 200 [Dal 28/01/2026 Al 31/01/2026] 2026-02-02"}));
    // One document row, for the second part of the split stay only.
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM StoricoMovimenti").toInt(), 1);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT Quantità FROM StoricoMovimenti WHERE IdPrenotazione = 1").toInt(), 2);
    // The balance is rebuilt from every movement, also after the 0-night stay.
    EXPECT_DOUBLE_EQ(site.balance(), 25 + 300 + 200);
    EXPECT_EQ(work.item(1).cell(0), "Pernottamento");
    // What the charging routines were handed: the night word, the mode's kind, the charge text, unpaid.
    QSqlQuery q = dbPrenotazioni.query("SELECT Descrizione, TipoDocumento, NumDocumento, Pagato FROM StoricoMovimentiHotel ORDER BY ID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Pernottamento");
    EXPECT_EQ(q.value(1).toString(), "Fattura agenzia");
    EXPECT_EQ(q.value(2).toString(), "Rossi Ada Dal 28/01/2026 Al 31/01/2026");
    EXPECT_EQ(q.value(3).toInt(), 0);
    QSqlQuery doc = dbPrenotazioni.query("SELECT Descrizione, Importo, TipoDocumento, NumDocumento, IdCliente FROM StoricoMovimenti");
    ASSERT_TRUE(doc.next());
    EXPECT_EQ(doc.value(0).toString(), "Doppia Dal 01/02/2026 Al 03/02/2026");
    EXPECT_DOUBLE_EQ(doc.value(1).toDouble(), 100);
    EXPECT_EQ(doc.value(2).toString(), "Fattura agenzia");
    EXPECT_EQ(doc.value(3).toString(), "Rossi Ada Dal 01/02/2026 Al 03/02/2026");
    EXPECT_EQ(doc.value(4).toInt(), 301);

    // Daily: one night dated today whatever the list's day; the run again posts nothing.
    site.stay(3, QDate(2026, 1, 28), QDate(2026, 2, 5), "TotaleGiornaliero");
    ListModel daily = site.listed(Mode::Daily, QDate(2026, 1, 29));
    ListModel stale = daily;
    EXPECT_EQ(dailycharge::CreaAddebito(Mode::Daily, daily, work, dailycharge::Run::ByHand), 1);
    EXPECT_EQ(site.nightRows().last(), "3 1x 50 [] 2026-02-02");
    EXPECT_EQ(dailycharge::CreaAddebito(Mode::Daily, stale, work, dailycharge::Run::ByHand), 0);  // posted meanwhile
    EXPECT_EQ(site.nightRows().size(), 4);
}

// A whole stay posted at once: no note, the charge text is the name and the period, cut to the
// fifty characters the document columns hold; a room cell that is no number reads "0" and the
// stay is found by its booking all the same.
TEST(DailyChargePosting, AWholeStayWithARoomLabelAndALongName) {
    ChargeSite site;
    ClientiRam()[static_cast<size_t>(CercaCodClienteRam(301))].Ragione_Sociale = "Albergatori Riuniti della Riviera Romagnola";
    site.stay(1, QDate(2026, 3, 10), QDate(2026, 3, 13), "TotalePeriodo");
    ListModel list = site.listed(Mode::WholePeriod, QDate(2026, 3, 11)), work;
    ASSERT_EQ(list.count(), 1);
    list.item(1).setCell(col::Room, "Suite A");
    EXPECT_EQ(dailycharge::CreaAddebito(Mode::WholePeriod, list, work, dailycharge::Run::ByHand), 1);
    EXPECT_EQ(list.item(1).cell(col::Room), "0");
    EXPECT_EQ(site.nightRows(), QStringList{"1 3x 150 [] " + platform::now().date().toString(Qt::ISODate)});
    const QString text = QString("Albergatori Riuniti della Riviera Romagnola Dal 10/03/2026 Al 13/03/2026").left(50);
    EXPECT_EQ(site.value("SELECT NumDocumento FROM StoricoMovimentiHotel").toString(), text);
    EXPECT_EQ(site.value("SELECT NumDoc FROM MovimentiClienteHotel").toString(), text);
    QSqlQuery doc = dbPrenotazioni.query("SELECT Descrizione, Quantità, Importo, NumDocumento FROM StoricoMovimenti");
    ASSERT_TRUE(doc.next());
    EXPECT_EQ(doc.value(0).toString(), "Doppia ");
    EXPECT_EQ(doc.value(1).toInt(), 3);
    EXPECT_DOUBLE_EQ(doc.value(2).toDouble(), 150);
    EXPECT_EQ(doc.value(3).toString(), text);
    EXPECT_FALSE(doc.next());
}

// A night posted on an English station and one on an Italian station keep their period in one
// form (it was kept in the posting station's words, "From ... To ..."); the room bill shows each
// station its own words, also for a guest whose name begins like the period.
TEST(DailyChargePosting, TheNightsPeriodIsKeptInOneFormAndShownInTheStationsWords) {
    ChargeSite site;
    addTranslation("Dal", "From");
    addTranslation("Al", "To");
    ClientiRam()[static_cast<size_t>(CercaCodClienteRam(301))].Ragione_Sociale = "Dal Monte Ada";
    site.stay(3, QDate(2026, 1, 10), QDate(2026, 1, 13), "TotaleGiornaliero");
    const auto speak = [](bool english) {
        station().Lingua = english ? "English" : "Italiano";
        parolechiavetradotte();
    };
    const auto day = [](int d) { return regionalShortDate(QDate(2026, 1, d)); };
    for (const auto& [english, d] : {std::pair{true, 10}, std::pair{false, 11}}) {
        speak(english);
        ListModel list = site.listed(Mode::Daily, QDate(2026, 1, d)), work;
        ASSERT_EQ(list.count(), 1) << english;
        EXPECT_EQ(dailycharge::CreaAddebito(Mode::Daily, list, work, dailycharge::Run::ByHand, QDate(2026, 1, d)), 1) << english;
    }
    QStringList stored;
    for (QSqlQuery q = dbPrenotazioni.query("SELECT NumDoc FROM MovimentiClienteHotel ORDER BY IdMovimentoHotel"); q.next();)
        stored << q.value(0).toString();
    EXPECT_EQ(stored, (QStringList{"Dal Monte Ada Dal " + day(10) + " Al " + day(10), "Dal Monte Ada Dal " + day(11) + " Al " + day(11)}));
    for (const bool english : {true, false}) {
        speak(english);
        ListModel open, settled, agency, till;
        roombill::setChargeColumns(open, settled, agency);
        roombill::loadChargeLists(open, settled, agency, "3", 0, "Pag", till);
        QStringList shown;
        for (const ListItem& r : open.items()) shown << r.cell(roombill::NumDoc);
        const QString from = english ? " From " : " Dal ", to = english ? " To " : " Al ";
        EXPECT_EQ(shown, (QStringList{"Dal Monte Ada" + from + day(10) + to + day(10), "Dal Monte Ada" + from + day(11) + to + day(11)}))
            << english;
    }
    speak(false);
}

TEST(DailyChargePosting, UntickedAndMissingRowsPostNothing) {
    ChargeSite site;
    site.stay(1, QDate(2026, 1, 10), QDate(2026, 1, 13), "TotalePeriodo");
    site.stay(2, QDate(2026, 1, 10), QDate(2026, 1, 13), "TotalePeriodo");
    ListModel list = site.listed(Mode::WholePeriod, QDate(2026, 1, 12)), work;
    ASSERT_EQ(list.count(), 2);
    list.item(1).Checked = false;
    dbPrenotazioni.exec("DELETE FROM SituazioneServizi WHERE CodPrenotazione = 2");
    list.add().setSubItems(col::Booking, "x");
    list.item(3).Checked = true;
    EXPECT_EQ(dailycharge::CreaAddebito(Mode::WholePeriod, list, work, dailycharge::Run::ByHand), 0);
    EXPECT_TRUE(site.nightRows().isEmpty());
}

// The main window's polling timer, installed as the program installs it, running for a while of
// the station's clock: each tick moves the clock by the master's interval.
static void poll(platform::ManualClock& clock, qint64 ms) {
    QTimer& timer = TimerTarvo240();
    pollingState() = PollingState{};
    const QMetaObject::Connection moved = QObject::connect(&timer, &QTimer::timeout, [&] { clock.advance(300); });
    const QDateTime end = clock.now().addMSecs(ms);
    timer.setInterval(0);
    timer.start();
    while (clock.now() < end) QCoreApplication::processEvents();
    timer.stop();
    QObject::disconnect(moved);
}

// Every night of an automatic stay is charged once, on its own day: through the set minute of
// several midnights (the check ran on one tick in 324, every 97 s, and missed the minute), the
// arrival night of a guest checked in after the set time, and the nights of a station that was off
// at the set time, charged when it polls again. The stays charged by hand are left alone.
TEST(DailyChargeTrigger, ThePollingTimerChargesEachNightOnce) {
    ChargeSite site;
    station().isMaster = true;
    site.stay(4, QDate(2026, 1, 14), QDate(2026, 1, 17), "TotaleGiornalieroAuto:00:00");
    site.stay(3, QDate(2026, 1, 14), QDate(2026, 1, 17), "TotaleGiornaliero");
    dailycharge::storeMode(Mode::Daily);
    dailycharge::storeTime("00:00");
    dailycharge::storeAutomatic(true);
    const auto at = [&](const QDate& day, const QTime& time) { site.clock().set(QDateTime(day, time)); };

    // Checked in on the 14th after the set time: its night and the next two, at each midnight.
    at(QDate(2026, 1, 14), QTime(23, 58));
    poll(site.clock(), 4 * 60 * 1000);
    EXPECT_EQ(site.nightRows(), QStringList({"4 1x 50 [] 2026-01-14", "4 1x 50 [] 2026-01-15"}));
    at(QDate(2026, 1, 15), QTime(23, 58));
    poll(site.clock(), 4 * 60 * 1000);
    EXPECT_EQ(site.nightRows().size(), 3);

    // The station is off from the 16th to the 17th at 9; meanwhile a guest checked in on the 16th.
    site.stay(5, QDate(2026, 1, 16), QDate(2026, 1, 18), "TotaleGiornalieroAuto:00:00");
    at(QDate(2026, 1, 17), QTime(9, 0));
    poll(site.clock(), 60 * 1000);
    at(QDate(2026, 1, 17), QTime(23, 59));
    poll(site.clock(), 3 * 60 * 1000);
    EXPECT_EQ(site.nightRows(), QStringList({"4 1x 50 [] 2026-01-14", "4 1x 50 [] 2026-01-15", "4 1x 50 [] 2026-01-16",
                                             "5 1x 50 [] 2026-01-16", "5 1x 50 [] 2026-01-17"}));
    // One night posted, one night summarised, at its price.
    EXPECT_EQ(site.value("SELECT COUNT(*) FROM StoricoMovimentiHotel WHERE Quantità = 1 AND ImpotoUnitario = 50 AND Totale = 50").toInt(), 5);
    // The bill's row and the card's movement of a night charged late carry its night, as its
    // summary does: the bill read both nights of the 16th on the 17th, the guest's departure day.
    EXPECT_EQ(site.value("SELECT group_concat(date(m.Data), ' ') FROM (SELECT m.Data FROM MovimentiClienteHotel m "
                         "JOIN StoricoMovimentiHotel s ON s.IdTabRiassunto = m.IdStoricoMov ORDER BY m.ID) m")
                  .toString()
                  .toStdString(),
              "2026-01-14 2026-01-15 2026-01-16 2026-01-16 2026-01-17");
    QStringList cardDays;
    QSqlQuery moves = DbStoricoCassa.query("SELECT date(Data) FROM MovimentiCliente WHERE CodScheda = 7 ORDER BY IdMovimento");
    while (moves.next()) cardDays << moves.value(0).toString();
    EXPECT_EQ(cardDays.join(' ').toStdString(), "2026-01-14 2026-01-15 2026-01-16 2026-01-16 2026-01-17");
}

TEST(DailyChargeTrigger, OnlyTheMasterChargesAndNothingStopsThePolling) {
    ChargeSite site;
    site.stay(4, QDate(2026, 1, 14), QDate(2026, 1, 17), "TotaleGiornalieroAuto:08:30");
    dailycharge::storeMode(Mode::Daily);
    dailycharge::storeTime("08:30");
    dailycharge::storeAutomatic(true);
    const struct {
        QTime at;
        bool master;
        int rows;
    } checks[] = {{QTime(8, 30, 5), false, 0}, {QTime(8, 29, 59), true, 1}, {QTime(8, 30, 5), true, 2}, {QTime(8, 31), true, 2}};
    for (const auto& c : checks) {
        station().isMaster = c.master;
        site.clock().set(QDateTime(HotelSite::today(), c.at));
        dailycharge::CheckDebitoAutomatico();
        EXPECT_EQ(site.nightRows().size(), c.rows) << c.at.toString().toStdString();
    }
    dailycharge::storeTime("25:00");  // never reached
    site.clock().set(QDateTime(HotelSite::today().addDays(1), QTime(9, 0)));
    dailycharge::CheckDebitoAutomatico();
    EXPECT_EQ(site.nightRows().size(), 2);

    // Unattended, what would be a message is logged: no dialog stops the polling.
    dailycharge::storeTime("08:30");
    resetProductTables();
    site.stay(5, QDate(2026, 1, 14), QDate(2026, 1, 17), "TotaleGiornalieroAuto:08:30");
    site.clock().set(QDateTime(HotelSite::today(), QTime(8, 30, 20)));
    dailycharge::CheckDebitoAutomatico();
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("non trovato"));
}

// A night closed on the room's pre-bill went to the takings: the polling that comes round
// afterwards finds it charged and posts it no second time; the next night is charged as ever.
TEST(DailyChargeTrigger, ANightClosedOnThePreBillIsNotChargedAgain) {
    ChargeSite site;
    station().isMaster = true;
    setRoomBillWindow(nullptr);  // the program's own room bill
    site.stay(4, QDate(2026, 1, 14), QDate(2026, 1, 16), "TotaleGiornalieroAuto:00:00");
    dailycharge::storeMode(Mode::Daily);
    dailycharge::storeTime("00:00");
    dailycharge::storeAutomatic(true);
    const auto open = [] { return ChargeSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(); };
    site.clock().set(QDateTime(QDate(2026, 1, 14), QTime(20, 0)));
    poll(site.clock(), 60 * 1000);
    ASSERT_EQ(site.nightRows(), QStringList({"4 1x 50 [] 2026-01-14"}));
    {
        ModalScript script;
        script.expect("frmNewContoHotel").then([](Form& f) { static_cast<frmNewContoHotel&>(f).cmdChiudiPreconto_Click(); });
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi chiudere l'ordine?
        LanciaConto("4", 0, true, QString());
        EXPECT_EQ(script.pending(), 0);
    }
    ASSERT_EQ(open(), 0);
    EXPECT_TRUE(site.readFile("Drives/C/Vexano/BckP/Saldi.ini").contains("Euro 50,00;"));
    poll(site.clock(), 60 * 1000);
    EXPECT_EQ(open(), 0) << "the night closed was charged again";
    EXPECT_DOUBLE_EQ(site.value("SELECT COALESCE(SUM(Totale), 0) FROM StoricoMovimentiHotel").toDouble(), 0);
    site.clock().set(QDateTime(QDate(2026, 1, 14), QTime(23, 59)));
    poll(site.clock(), 2 * 60 * 1000);
    EXPECT_EQ(site.nightRows(), QStringList({"4 1x 50 [] 2026-01-15"}));
}

// The year cleared from the service toolbox while a stay is in the house: the nights it had
// charged this year are gone with the year's rows, and the polling that comes round afterwards
// does not charge them a second time; the next night is charged as ever.
TEST(DailyChargeTrigger, NightsOfAClearedYearAreNotChargedAgain) {
    ChargeSite site;
    station().isMaster = true;
    site.stay(4, QDate(2026, 1, 14), QDate(2026, 1, 18), "TotaleGiornalieroAuto:00:00");
    dailycharge::storeMode(Mode::Daily);
    dailycharge::storeTime("00:00");
    dailycharge::storeAutomatic(true);
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(20, 0)));
    poll(site.clock(), 60 * 1000);
    ASSERT_EQ(site.nightRows(), QStringList({"4 1x 50 [] 2026-01-14", "4 1x 50 [] 2026-01-15"}));
    {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", "2026").click("cmdConferma");
        script.expect("FrmNewMsgBox").click("CmdOk");  // the year named again
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione terminata.
        ASSERT_TRUE(azzeraAnno());
    }
    ASSERT_EQ(site.nightRows(), QStringList());
    poll(site.clock(), 60 * 1000);
    EXPECT_EQ(site.nightRows(), QStringList()) << "the cleared nights were charged again";
    site.clock().set(QDateTime(QDate(2026, 1, 16), QTime(0, 5)));
    poll(site.clock(), 60 * 1000);
    EXPECT_EQ(site.nightRows(), QStringList({"4 1x 50 [] 2026-01-16"}));
}

// The room's one open charge removed at the account till: its room chosen, the charge double
// clicked in the list of charges to pay, the question answered yes.
static void removeAtTheTill() {
    CassaCliente& w = form<CassaCliente>();
    w.CbRoomLabel->setEditText("12");
    w.CbRoomLabel_Click();
    ListModel& toPay = w.LstConsumiDaPagare->model();
    ASSERT_EQ(toPay.count(), 1);
    toPay.select(1);
    ModalScript yes;
    yes.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi eliminare: ...
    w.LstConsumiDaPagare_DblClick();
    EXPECT_EQ(yes.pending(), 0);
    EXPECT_EQ(ChargeSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel").toInt(), 0);
    w.Unload();
}

// A night once charged stays charged whatever later becomes of its rows: removed by hand at the
// account till, removed with its line from the customer card, or taken by an invoice and left out
// of it when the invoice is saved again. The polling that comes round afterwards posts that night
// no second time (the user's removal holds, the reopened charge is the only one owed); the next
// night is charged once, as ever.
TEST(DailyChargeTrigger, ANightRemovedOrReopenedElsewhereIsNotChargedAgain) {
    const auto chargeOf = [] { return ChargeSite::value("SELECT IdMovimentoHotel FROM MovimentiClienteHotel ORDER BY ID LIMIT 1").toInt(); };
    const struct {
        const char* road;
        std::function<void()> act;
        int left;  // the night's charges the road leaves owed
    } roads[] = {
        {"removed at the account till", removeAtTheTill, 0},
        {"removed with its line from the customer card",
         [] {
             const qint32 move = ChargeSite::value("SELECT IdMovimentoSkCliente FROM MovimentiClienteHotel").toInt();
             ASSERT_GT(move, 0);
             EXPECT_TRUE(deleteCardMovement(move));
         },
         0},
        {"invoiced, then left out of the invoice saved again",
         [&] {
             commercial::DocumentRow typed, night;
             DbBar.exec("INSERT INTO Magazzino (BarCode) VALUES ('B90')");  // the night's article, kept in no stock
             typed.barcode = night.barcode = "B90";
             typed.description = "Vino";
             typed.quantity = 1;
             typed.grossUnit = typed.grossAmount = Currency(10);
             night.description = "Pernottamento";
             night.quantity = 1;
             night.grossUnit = night.grossAmount = Currency(50);
             night.origin = commercial::RowOrigin::hotelCharge(4, chargeOf());
             commercial::CommercialDocument doc;
             doc.rows = {typed, night};
             commercial::DocumentSave save;
             save.kind = commercial::DocumentKind::Invoice;
             save.number = "1/26";
             save.customer = 301;
             QString why;
             ASSERT_TRUE(commercial::saveCommercialDocument(doc, save, &why)) << why.toStdString();
             ASSERT_EQ(ChargeSite::value("SELECT Pagato FROM MovimentiClienteHotel").toInt(), 1);
             doc.removeRow(1);
             ASSERT_TRUE(commercial::saveCommercialDocument(doc, save, &why)) << why.toStdString();
         },
         1},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        ChargeSite site;
        station().isMaster = true;
        site.stay(4, QDate(2026, 1, 14), QDate(2026, 1, 16), "TotaleGiornalieroAuto:00:00");
        dailycharge::storeMode(Mode::Daily);
        dailycharge::storeTime("00:00");
        dailycharge::storeAutomatic(true);
        const auto owed = [](const char* day) {
            return ChargeSite::value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione = 4 AND Pagato = 0 AND date(Data) = ?",
                                     {QString(day)})
                .toInt();
        };
        site.clock().set(QDateTime(QDate(2026, 1, 14), QTime(20, 0)));
        poll(site.clock(), 60 * 1000);
        ASSERT_EQ(owed("2026-01-14"), 1);
        r.act();
        ASSERT_EQ(owed("2026-01-14"), r.left);
        poll(site.clock(), 60 * 1000);
        EXPECT_EQ(owed("2026-01-14"), r.left) << "the night was charged again";
        site.clock().set(QDateTime(QDate(2026, 1, 14), QTime(23, 59)));
        poll(site.clock(), 2 * 60 * 1000);
        EXPECT_EQ(owed("2026-01-15"), 1);
        EXPECT_EQ(owed("2026-01-14"), r.left);
    }
}

// The unattended run through the polling timer, the night article missing: the night is still
// charged (with no article), what would be a message is logged, no dialog is shown and the polling
// goes on. The timer stands stopped while the booking work runs, until the work returns: a message
// box shown there would hold the station's polling (its orders, refreshes and peers) until someone
// came to answer it.
TEST(DailyChargeTrigger, UnattendedMessagesAreLoggedAndThePollingGoesOn) {
    ChargeSite site;
    station().isMaster = true;
    resetProductTables();
    site.stay(5, QDate(2026, 1, 14), QDate(2026, 1, 17), "TotaleGiornalieroAuto:00:00");
    dailycharge::storeMode(Mode::Daily);
    dailycharge::storeTime("00:00");
    dailycharge::storeAutomatic(true);
    PollingServices& svc = pollingServices();
    const auto work = svc.bookingWork;
    int works = 0, whileStopped = 0;
    svc.bookingWork = [&] {
        ++works;
        if (!TimerTarvo240().isActive()) ++whileStopped;
        work();
    };
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(23, 59)));
    poll(site.clock(), 3 * 60 * 1000);
    svc.bookingWork = work;
    EXPECT_EQ(site.nightRows(), QStringList({"5 1x 50 [] 2026-01-14", "5 1x 50 [] 2026-01-15", "5 1x 50 [] 2026-01-16"}));
    EXPECT_EQ(site.value("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodArticolo = 0").toInt(), 3);
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("non trovato"));
    EXPECT_GT(works, 3) << "the polling went on after the nights were charged";
    EXPECT_EQ(whileStopped, works);
}

// A night charged in one language is charged for the other too: the stored night row and the
// check for it agree whatever the station's language, so no run posts a second night.
TEST(DailyChargePosting, ANightChargedInOneLanguageIsNotChargedAgainInTheOther) {
    for (const bool englishFirst : {true, false}) {
        SCOPED_TRACE(englishFirst);
        ChargeSite site;
        site.clock().set(QDateTime(QDate(2026, 1, 11), QTime(9, 0)));
        site.stay(3, QDate(2026, 1, 10), QDate(2026, 1, 13), "TotaleGiornaliero");
        site.product(91, "Overnight stay");
        addTranslation("Pernottamento", "Overnight stay");
        const auto speak = [](bool english) {
            station().Lingua = english ? "English" : "Italiano";
            parolechiavetradotte();
        };
        ListModel work;
        speak(englishFirst);
        ListModel first = site.listed(Mode::Daily, QDate(2026, 1, 11));
        ASSERT_EQ(first.count(), 1);
        EXPECT_EQ(dailycharge::CreaAddebito(Mode::Daily, first, work, dailycharge::Run::ByHand), 1);
        for (const bool english : {true, false}) {
            speak(english);
            EXPECT_EQ(site.listed(Mode::Daily, QDate(2026, 1, 11)).count(), 0) << english;
            EXPECT_EQ(site.listed(Mode::WholePeriod, QDate(2026, 1, 11)).count(), 0) << english;
        }
        EXPECT_EQ(site.nightRows().size(), 1);
        speak(false);
    }
}

// A night missed earlier, charged from the window on its own day: the window lists the stay for
// the day picked and "Conferma" posts that day's night (it posted today's again, found it charged
// and posted nothing). A list whose night was posted meanwhile posts nothing and the night is
// charged: "Operazione Eseguita!" (it said "Nessun addebito eseguito").
TEST(DailyChargeWindow, AMissedNightIsChargedOnItsDay) {
    ChargeSite site;
    dailycharge::storeMode(Mode::Daily);
    site.stay(3, QDate(2026, 1, 28), QDate(2026, 2, 5), "TotaleGiornaliero");
    ListModel today = site.listed(Mode::Daily, QDate(2026, 2, 2)), work;
    ASSERT_EQ(dailycharge::CreaAddebito(Mode::Daily, today, work, dailycharge::Run::ByHand), 1);

    const auto confirm = [&](const QDate& day, const std::function<void()>& meanwhile) {
        auto& w = form<FrmAddebitoGiornaliero>();
        w.Load();
        w.dtDataAddebito->setDate(day);
        EXPECT_EQ(w.ListServizi->model().count(), 1) << "the stay due on " << day.toString().toStdString();
        if (meanwhile) meanwhile();
        QString told;
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi procedere con addebito?
        script.expect("FrmNewMsgBox").then([&](Form& f) { told = f.findChild<QLabel*>("LblTitolo")->text(); }).click("CmdOk");
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0);
        return told;
    };
    EXPECT_EQ(confirm(QDate(2026, 1, 30), {}), "Operazione Eseguita!");
    EXPECT_EQ(site.nightRows().last(), "3 1x 50 [] 2026-01-30");
    // The posting's summary gives the night posted at its price (it read "8 x 6,25", the stay's nights).
    EXPECT_EQ(site.value("SELECT Quantità || ' x ' || printf('%.2f', ImpotoUnitario) FROM StoricoMovimentiHotel WHERE date(Data) = '2026-01-30'")
                  .toString(),
              "1 x 50.00");
    EXPECT_EQ(site.listed(Mode::Daily, QDate(2026, 1, 30)).count(), 0) << "the night of the 30th is charged";
    EXPECT_EQ(confirm(QDate(2026, 1, 31), [&] {
                  ListModel other = site.listed(Mode::Daily, QDate(2026, 1, 31));
                  dailycharge::CreaAddebito(Mode::Daily, other, work, dailycharge::Run::ByHand, QDate(2026, 1, 31));
              }),
              "Operazione Eseguita!");
    EXPECT_EQ(site.nightRows().size(), 3);
}

// "Conferma": an empty list asks nothing; rows none of them ticked are asked about, post nothing
// and are told "Operazione Eseguita!" (they were told "Nessun addebito eseguito"); only a posting
// that failed is not told as done.
TEST(DailyChargeWindow, ConfirmTellsDoneUnlessThePostingFailed) {
    struct Case {
        const char* what;
        bool stay, ticked, broken;
        int questions;
        const char* told;
        int nights;
    } cases[] = {
        {"empty list", false, false, false, 0, "", 0},
        {"none ticked", true, false, false, 2, "Operazione Eseguita!", 0},
        {"ticked", true, true, false, 2, "Operazione Eseguita!", 1},
        {"posting failed", true, true, true, 2, "Nessun addebito eseguito", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChargeSite site;
        site.clock().set(QDateTime(QDate(2026, 1, 11), QTime(9, 0)));
        dailycharge::storeMode(Mode::Daily);
        if (c.stay) site.stay(3, QDate(2026, 1, 10), QDate(2026, 1, 13), "TotaleGiornaliero");
        auto& w = form<FrmAddebitoGiornaliero>();
        w.Load();
        ASSERT_EQ(w.ListServizi->model().count(), c.stay ? 1 : 0);
        if (c.stay) w.ListServizi->model().item(1).Checked = c.ticked;
        // The card file gone: the posting's unit cannot be opened.
        if (c.broken) DbStoricoCassa.exec("DROP TABLE MovimentiCliente");
        QString told;
        int asked = 0;
        ModalScript script;
        if (c.questions > 0) {
            script.expect("FrmNewMsgBox").then([&](Form&) { ++asked; }).click("CmdOk");  // Vuoi procedere con addebito?
            script.expect("FrmNewMsgBox").then([&](Form& f) {
                ++asked;
                told = f.findChild<QLabel*>("LblTitolo")->text();
            }).click("CmdOk");
        }
        w.cmdConferma_Click();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(told.toStdString(), c.told);
        if (!c.broken) EXPECT_EQ(site.nightRows().size(), c.nights);
        if (isFormLoaded("FrmAddebitoGiornaliero")) w.Unload();
    }
}

// The whole-period and the daily mode post their nights as the invoice's keyword, in every
// language: the summary, the charge and the booking's document row (they read "Pernottamento").
TEST(DailyChargeWindow, PeriodAndDailyNightsArePostedAsTheInvoiceKind) {
    const struct {
        Mode mode;
        int button;
        const char* tag;
    } cases[] = {{Mode::WholePeriod, 0, "TotalePeriodo"}, {Mode::Daily, 2, "TotaleGiornaliero"}};
    for (const char* language : {"Italiano", "English"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.tag);
            ChargeSite site;
            station().Lingua = language;
            ListaTraduzioni().clear();
            if (std::string(language) != "Italiano")
                for (auto [it, en] : {std::pair{"Fattura", "Invoice"}, std::pair{"Pernottamento", "Night"}})
                    addTranslation(it, en);
            parolechiavetradotte([](const QString& t) { return Traduci(t); });
            site.clock().set(QDateTime(QDate(2026, 1, 11), QTime(9, 0)));
            site.stay(3, QDate(2026, 1, 10), QDate(2026, 1, 13), c.tag);
            auto& w = form<FrmAddebitoGiornaliero>();
            w.Load();
            w.OptAddebito[static_cast<size_t>(c.button)]->click();
            w.dtDataAddebito->setDate(QDate(2026, 1, 11));
            ASSERT_EQ(w.ListServizi->model().count(), 1);
            ModalScript script;
            script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi procedere con addebito?
            script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita!
            w.cmdConferma_Click();
            EXPECT_EQ(script.pending(), 0);
            const auto kinds = [](const char* sql) {
                QStringList out;
                QSqlQuery q = dbPrenotazioni.query(sql);
                while (q.next()) out << q.value(0).toString();
                return out;
            };
            EXPECT_EQ(kinds("SELECT Descrizione || ' ' || TipoDocumento FROM StoricoMovimentiHotel"), QStringList{"Pernottamento Fattura"});
            EXPECT_EQ(kinds("SELECT TipoDoc FROM MovimentiClienteHotel"), QStringList{"Fattura"});
            EXPECT_EQ(kinds("SELECT TipoDocumento FROM StoricoMovimenti"), QStringList{"Fattura"});
            // The night is charged: the mode lists it no more.
            EXPECT_EQ(site.listed(c.mode, QDate(2026, 1, 11)).count(), 0);
            ListaTraduzioni().clear();
            station().Lingua = "Italiano";
            parolechiavetradotte();
        }
    }
}

// The quick search keeps in its box only what was typed there: a text put into the box any other
// way, with no search going on, is emptied; the keys typed stay and search.
TEST(DailyChargeWindow, TheSearchBoxKeepsOnlyTypedText) {
    ChargeSite site;
    site.clock().set(QDateTime(QDate(2026, 1, 11), QTime(9, 0)));
    dailycharge::storeMode(Mode::Daily);
    site.stay(3, QDate(2026, 1, 10), QDate(2026, 1, 13), "TotaleGiornaliero");
    auto& w = form<FrmAddebitoGiornaliero>();
    w.Load();
    ASSERT_EQ(w.ListServizi->model().count(), 1);
    w.TextCerca->setText("Ros");
    EXPECT_EQ(w.TextCerca->text(), "");
    EXPECT_EQ(w.ListServizi->model().count(), 1);

    w.CmbCampiRicerca->setCurrentIndex(col::Surname);
    QTest::keyClicks(w.TextCerca, "Ros");
    EXPECT_EQ(w.TextCerca->text(), "Ros");
    EXPECT_EQ(w.ListServizi->model().search.TestoCerca, "Ros");
    EXPECT_EQ(w.ListServizi->model().count(), 1);
    w.Unload();
}

// The window's own handlers: the mode it opens on and stores, the frame of the daily mode, the time
// box, a narrowed column chosen for the search, and a row's guests.
TEST(DailyChargeWindow, LoadModesTimeSearchAndGuests) {
    ChargeSite site;
    site.clock().set(QDateTime(QDate(2026, 1, 11), QTime(9, 0)));
    stationSettings().PrezzoPax = true;  // nothing stored: prices per person open on the agency invoice
    site.stay(3, QDate(2026, 1, 10), QDate(2026, 1, 13), "Fattura agenzia");
    site.guest(1, 3, "Rossi Ada", 301);
    auto& w = form<FrmAddebitoGiornaliero>();
    w.Load();
    EXPECT_TRUE(w.OptAddebito[1]->isChecked());
    EXPECT_EQ(site.ini("AddebitoGiornaliero"), "Fattura agenzia");
    EXPECT_EQ(site.ini("FatturaAgenzia"), "Falso");
    EXPECT_EQ(site.ini("AddebitoTime"), "00:00");
    EXPECT_TRUE(w.FrOrario->isHidden());
    EXPECT_EQ(w.CmbCampiRicerca->currentText(), "Nome");
    ASSERT_EQ(w.ListServizi->model().count(), 1);

    w.OptAddebito[2]->click();
    EXPECT_FALSE(w.FrOrario->isHidden());
    EXPECT_EQ(site.ini("AddebitoGiornaliero"), "TotaleGiornaliero");
    w.TxtOrarioAddebito->clear();
    QTest::keyClicks(w.TxtOrarioAddebito, "7.45");
    EXPECT_EQ(site.ini("AddebitoTime"), "7.45");
    EXPECT_EQ(stationSettings().OraAddebito.ora, 7);
    EXPECT_EQ(stationSettings().OraAddebito.minuti, 45);
    w.OptAddebito[0]->click();
    EXPECT_TRUE(w.FrOrario->isHidden());
    EXPECT_EQ(site.ini("AddebitoGiornaliero"), "TotalePeriodo");
    EXPECT_EQ(site.ini("FatturaAgenzia"), "Vero");

    // A column narrowed out of sight comes back when chosen, the first one too; one at its width
    // stays, and so does its neighbour. Item k of the combo names column k; the headers count from 1.
    ListModel& m = w.ListServizi->model();
    const auto width = [&](int c) -> int& { return m.column(c + 1).Width; };
    EXPECT_EQ(w.CmbCampiRicerca->itemText(col::Room), m.column(col::Room + 1).Text);
    width(col::Room) = 100;
    width(col::Reference) = 100;
    const int firstName = width(col::FirstName), surname = width(col::Surname);
    for (int k : {col::Room, col::Surname, col::Reference}) {
        w.CmbCampiRicerca->setCurrentIndex(k);
        emit w.CmbCampiRicerca->activated(k);
    }
    EXPECT_EQ(width(col::Room), 1500);
    EXPECT_EQ(width(col::Reference), 1500);
    EXPECT_EQ(width(col::FirstName), firstName);
    EXPECT_EQ(width(col::Surname), surname);

    // No row chosen: the guests list stays as it is; a row chosen shows its stay's guests.
    w.LstOccupanti->model().clear();
    emit w.ListServizi->ItemClick(0);
    EXPECT_EQ(w.LstOccupanti->model().count(), 0);
    w.OptAddebito[1]->click();
    ASSERT_EQ(m.count(), 1);
    m.select(1);
    emit w.ListServizi->ItemClick(1);
    ASSERT_EQ(w.LstOccupanti->model().count(), 1);
    EXPECT_EQ(w.LstOccupanti->model().item(1).cell(occupant::Name), "Rossi Ada");
    w.Unload();
    stationSettings().PrezzoPax = false;
}

// The whole-period posting of the window's list: a room known by a label that is no number, a
// stay that ends on its first day, a customer the station does not hold and a charge text longer
// than a document number.
TEST(DailyChargeWindow, WholePeriodRowsAtTheirEdges) {
    ChargeSite site;
    site.clock().set(QDateTime(QDate(2026, 3, 11), QTime(9, 0)));
    site.room(16, "A1", 3);
    CaricaStanzeRAM();
    RecordClienteRam longName;
    longName.Codice = longName.CodiceCliente = 302;
    longName.Ragione_Sociale = "Albergo Ristorante Pizzeria Bellavista Srls Unipersonale";
    appendCustomer(longName);
    const auto stay = [](qint32 code, qint32 room, qint32 customer, const QDate& from, const QDate& to) {
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdServizio, IdScheda, IdCliente, DataInizioPeriodo, "
                            "DataFinePeriodo, FlagCheckIn, Colore, Importo, ValutaImporto) VALUES (?, ?, 2, 7, ?, ?, ?, 1, 'TotalePeriodo', 50, 'Euro')",
                            {code, room, customer, QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))});
    };
    stay(1, 16, 302, QDate(2026, 3, 10), QDate(2026, 3, 13));
    stay(2, 12, 301, QDate(2026, 3, 11), QDate(2026, 3, 11));
    stay(3, 14, 999, QDate(2026, 3, 10), QDate(2026, 3, 13));
    dailycharge::storeMode(Mode::WholePeriod);
    auto& w = form<FrmAddebitoGiornaliero>();
    w.Load();
    ListModel& list = w.ListServizi->model();
    ASSERT_EQ(list.count(), 3);
    int a1 = 0;
    for (int i = 1; i <= list.count(); ++i)
        if (list.item(i).cell(col::Booking) == "1") a1 = i;
    ASSERT_GT(a1, 0);
    EXPECT_EQ(list.item(a1).cell(col::Room), "A1");
    EXPECT_EQ(w.CreaAddebito(), 2);
    EXPECT_EQ(list.item(a1).cell(col::Room), "0");
    const QString text = "Albergo Ristorante Pizzeria Bellavista Srls Unipersonale Dal 10/03/2026 Al 13/03/2026";
    QSqlQuery q = dbPrenotazioni.query("SELECT s.IdPrenotazione, s.NumDocumento, m.NumDoc, m.CodCliente, m.Qta, m.Valore, s.Note "
                                       "FROM StoricoMovimentiHotel s JOIN MovimentiClienteHotel m ON m.IdStoricoMov = s.IdTabRiassunto "
                                       "ORDER BY s.IdPrenotazione");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), text.left(50));
    EXPECT_EQ(q.value(2).toString(), text.left(50));
    EXPECT_EQ(q.value(3).toInt(), 302);
    EXPECT_EQ(q.value(4).toDouble(), 3);
    EXPECT_EQ(q.value(5).toDouble(), 150);
    EXPECT_EQ(q.value(6).toString(), "");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);  // the stay of no nights posts nothing
    EXPECT_EQ(q.value(1).toString(), " Dal 10/03/2026 Al 13/03/2026");
    EXPECT_EQ(q.value(3).toInt(), 0);  // the list's "Id Client" of a customer not held
    EXPECT_FALSE(q.next());
    EXPECT_EQ(site.value("SELECT NumDocumento FROM StoricoMovimenti WHERE IdPrenotazione = 1").toString(), text.left(50));
    EXPECT_EQ(site.value("SELECT COUNT(*) FROM StoricoMovimenti").toInt(), 2);
    w.Unload();
}

// The switch left on after the mode was changed: at the set minute the automatic run posts the
// whole period of the stays due today, once; before and after the minute it posts nothing.
TEST(DailyChargeTrigger, TheWholePeriodModeIsPostedAtTheSetMinute) {
    ChargeSite site;
    station().isMaster = true;
    site.stay(4, QDate(2026, 1, 14), QDate(2026, 1, 17), "TotalePeriodo");
    dailycharge::storeMode(Mode::WholePeriod);
    dailycharge::storeTime("08:30");
    dailycharge::storeAutomatic(true);
    for (const auto& [at, rows] : {std::pair{QTime(8, 29, 50), 0}, std::pair{QTime(8, 30, 5), 1}, std::pair{QTime(8, 30, 11), 1},
                                   std::pair{QTime(8, 31), 1}}) {
        site.clock().set(QDateTime(HotelSite::today(), at));
        dailycharge::CheckDebitoAutomatico();
        EXPECT_EQ(site.nightRows().size(), rows) << at.toString().toStdString();
    }
    EXPECT_EQ(site.nightRows().first(), "4 3x 150 [] 2026-01-15");
    EXPECT_DOUBLE_EQ(site.balance(), 150);
}

// The same through the main window's polling timer, on three days running: the whole-period mode
// has only the set minute to post in, so the check must come round several times inside it (run
// on one booking tick in eighteen, it came every 97 s and missed the minute on some days).
TEST(DailyChargeTrigger, TheWholePeriodModeIsPostedInsideTheSetMinuteEveryDay) {
    ChargeSite site;
    station().isMaster = true;
    dailycharge::storeMode(Mode::WholePeriod);
    dailycharge::storeTime("08:30");
    dailycharge::storeAutomatic(true);
    QStringList expected;
    for (int d = 0; d < 3; ++d) {
        const QDate day = QDate(2026, 1, 14).addDays(d);
        site.stay(4 + d, day, day.addDays(2), "TotalePeriodo");
        site.clock().set(QDateTime(day, QTime(8, 30)));
        poll(site.clock(), 59 * 1000);
        expected << QString("%1 2x 100 [] %2").arg(4 + d).arg(day.toString(Qt::ISODate));
        EXPECT_EQ(site.nightRows().join(", ").toStdString(), expected.join(", ").toStdString()) << day.toString(Qt::ISODate).toStdString();
    }
}

// A stay charged whole and then removed by hand at the till is not charged again at the set
// minute of the next day.
TEST(DailyChargeTrigger, AStayChargedWholeAndRemovedByHandIsNotChargedAgain) {
    ChargeSite site;
    station().isMaster = true;
    dailycharge::storeMode(Mode::WholePeriod);
    dailycharge::storeTime("08:30");
    dailycharge::storeAutomatic(true);
    site.stay(4, QDate(2026, 1, 14), QDate(2026, 1, 16), "TotalePeriodo");
    site.clock().set(QDateTime(QDate(2026, 1, 14), QTime(8, 30)));
    poll(site.clock(), 59 * 1000);
    ASSERT_EQ(site.nightRows(), QStringList({"4 2x 100 [] 2026-01-14"}));
    removeAtTheTill();
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(8, 30)));
    poll(site.clock(), 59 * 1000);
    EXPECT_EQ(site.nightRows(), QStringList()) << "the stay removed by hand was charged again";
}
