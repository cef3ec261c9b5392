#include "core/lists/listsearch.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/outside/mail.h"
#include "hotel/booking/bookingstore.h"
#include "hotel/booking/frmgestionedati.h"
#include "core/forms/modalhost.h"
#include "modalscript.h"
#include "touchscreen.h"
#include "hotel/charges.h"
#include "hotel/hotelroles.h"
#include "hotel/planner/birthdaygreetings.h"
#include "hotel/occupants.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/rooms.h"
#include "hotelsite.h"
#include "masterdata/customers.h"
#include "masterdata/customers/customerdata.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/unitofwork.h"
#include "printing/previewloader.h"
#include "uifixture.h"

#include <vector>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QScrollBar>
#include <QScrollArea>
#include <gtest/gtest.h>

using namespace planner;

namespace {

struct PlannerWindowSite : HotelSite {
    std::vector<platform::MailMessage> sent;
    BookingEntryPlaceholder entryDouble;  // records what the planner asks of the booking entry
    PlannerWindowSite() {
        setBookingEntryWindow(&entryDouble);
        room(12, "12", 1);
        room(5, "A1", 2);
        CaricaStanzeRAM();
        mailTransport() = [this](const platform::MailAccount&, const platform::MailMessage& m) { sent.push_back(m); };
    }
    ~PlannerWindowSite() {
        unloadAllForms();
        UiFixture::flushDeletes();
        setBookingEntryWindow(nullptr);
    }
    FrmPrenotazioni& w() { return *qobject_cast<FrmPrenotazioni*>(formByName("FrmPrenotazioni")); }
    QString setup(const QString& section, const QString& key) {
        return LeggiIni(programFolder() + "\\SetUp.ini", section, key, "<none>");
    }
    BookingEntryPlaceholder& entry() { return entryDouble; }
};

}  // namespace

TEST(PlannerWindow, LoadsOnTheCurrentMonthInTheLastView) {
    PlannerWindowSite site;
    FrmPrenotazioni& w = site.w();
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2026, 1, 1));
    EXPECT_EQ(w.DTDataAl->date(), QDate(2026, 2, 9));
    EXPECT_FALSE(VistaPlanning());
    EXPECT_TRUE(w.FrSituazioneServizi->isVisibleTo(&w));
    EXPECT_EQ(w.tbVediServizi->text(), "Planning");
    EXPECT_FALSE(w.CkAllRoom->isChecked());
    EXPECT_EQ(site.setup("ReservationSet", "VediTutteStanze"), "<none>");  // unchanged box: nothing written
    EXPECT_TRUE(site.entry().loaded());
    // The view switch twice: back where it was, setting and caption too.
    w.Toolbar1_ButtonClick("tbVediServizi");
    EXPECT_TRUE(VistaPlanning());
    EXPECT_FALSE(w.FrSituazioneServizi->isVisibleTo(&w));
    EXPECT_EQ(site.setup("Menu", "Servizi"), "Vero");
    w.Toolbar1_ButtonClick("tbVediServizi");
    EXPECT_FALSE(VistaPlanning());
    EXPECT_EQ(site.setup("Menu", "Servizi"), "Falso");
    EXPECT_EQ(w.tbVediServizi->text(), "Planning");
}

// The search fields, the search keys and the filters stand in the frame "Sezione Ricerca"; the two
// options in the frame "Opzioni".
TEST(PlannerWindow, TheSearchSectionAndTheOptionsInTheirFrames) {
    PlannerWindowSite site;
    FrmPrenotazioni& w = site.w();
    auto* search = w.findChild<QGroupBox*>("FrRicerca");
    ASSERT_TRUE(search);
    EXPECT_EQ(search->title(), "Sezione Ricerca");
    for (QWidget* c : std::initializer_list<QWidget*>{w.DTPDataDal, w.DTDataAl, w.TxtNumStanza, w.CmbCognome, w.CmbAgenzia, w.CkOpzionati,
                                                      w.CkArrivo, w.CkAssegnati, w.CkCheckIn, w.CkCheckOut, w.CkInCasa, w.CmdCerca,
                                                      w.CmdClearRicerca, w.CmdPulisci, w.CmdChiudi})
        EXPECT_TRUE(search->isAncestorOf(c)) << c->objectName().toStdString();
    auto* options = w.findChild<QGroupBox*>("FrmOption");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->title(), "Opzioni");
    EXPECT_TRUE(options->isAncestorOf(w.CkAllRoom));
    EXPECT_TRUE(options->isAncestorOf(w.CkOnlyReservation));
    EXPECT_TRUE(options->isVisibleTo(&w) && search->isVisibleTo(&w));
}

// The search combos offer each name of the in-memory customers once, in the table's order, and no
// blank entry: three guests of one surname and the firms without a surname once listed "Conti"
// three times among empty rows. With no customer they stay empty.
TEST(PlannerWindow, TheSearchCombosOfferEachNameOnce) {
    PlannerWindowSite site;
    struct Guest {
        const char *company, *surname;
    };
    for (const Guest& g : {Guest{"Conti Mario", "Conti"}, Guest{"Alpi Tour", ""}, Guest{"Conti Piero", "Conti"},
                           Guest{"Verdi Eva", "Verdi"}, Guest{"", " "}, Guest{"Conti Mario", "Conti"}}) {
        RecordClienteRam r;
        r.Ragione_Sociale = g.company;
        r.Cognome = g.surname;
        appendCustomer(r);
    }
    const auto items = [](const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    FrmPrenotazioni& w = site.w();
    QStringList companies, surnames;
    for (size_t i = 1; i + 1 < ClientiRam().size(); ++i) {
        const RecordClienteRam& c = ClientiRam()[i];
        if (!c.Ragione_Sociale.trimmed().isEmpty() && !companies.contains(c.Ragione_Sociale)) companies << c.Ragione_Sociale;
        if (!c.Cognome.trimmed().isEmpty() && !surnames.contains(c.Cognome)) surnames << c.Cognome;
    }
    EXPECT_EQ(items(w.CmbAgenzia), companies);
    EXPECT_EQ(items(w.CmbCognome), surnames);
    EXPECT_EQ(items(w.CmbCognome).count("Conti"), 1);
    EXPECT_EQ(items(w.CmbAgenzia).count("Conti Mario"), 1);
    EXPECT_TRUE(items(w.CmbAgenzia).contains("Alpi Tour"));
    EXPECT_TRUE(items(w.CmbCognome).contains("Verdi"));
    for (const QComboBox* c : {w.CmbAgenzia, w.CmbCognome})
        for (const QString& item : items(c)) EXPECT_FALSE(item.trimmed().isEmpty()) << c->objectName().toStdString();
    unloadAllForms();
    UiFixture::flushDeletes();
    DbPuntoCassa.exec("DELETE FROM Clienti");
    CaricaClientiRAM();
    ASSERT_TRUE(customerNamesInMemory().isEmpty());
    FrmPrenotazioni& empty = site.w();
    EXPECT_EQ(empty.CmbAgenzia->count(), 0);
    EXPECT_EQ(empty.CmbCognome->count(), 0);
}

// The months and the period's dates read in the station's language, not the host's: an Italian
// station once showed "December 2026" and "1 Dec 2026".
TEST(PlannerWindow, MonthsAndDatesInTheStationsLanguage) {
    for (const auto& [language, month, from] : {std::tuple{"Italiano", "gennaio 2026", "01/01/2026"},
                                                std::tuple{"English", "January 2026", "01/01/2026"}}) {
        PlannerWindowSite site;
        unloadAllForms();
        station().Lingua = QString::fromLatin1(language);
        FrmPrenotazioni& w = site.w();
        EXPECT_EQ(w.LblPrenotaMain->text().toStdString(), month) << language;
        EXPECT_EQ(w.DTPDataDal->text().toStdString(), from) << language;
        EXPECT_EQ(w.DTPDataDal->locale().language(), std::string(language) == "Italiano" ? QLocale::Italian : QLocale::English);
    }
}

TEST(PlannerWindow, PaletteFromSettingsAndLegend) {
    PlannerWindowSite site;
    site.setIni("SetUp.ini", "Palette", "Prenotazione0", "123");
    site.setIni("SetUp.ini", "Palette", "Prenotazione1", "verde");
    FrmPrenotazioni& w = site.w();
    EXPECT_EQ(plannerPalette().inCasa(), 123);
    EXPECT_EQ(plannerPalette().opzionati(), 16777152);  // not a number: the legend's colour
    EXPECT_EQ(plannerPalette().daFareCheckIn(), 255);
    std::optional<qint32> answer;
    std::vector<qint32> openedOn;
    FrmPrenotazioni::colourChooser() = [&](qint32 current) {
        openedOn.push_back(current);
        return answer;
    };
    const PlannerPalette before = plannerPalette();
    for (std::optional<qint32> a : {std::optional<qint32>(), std::optional<qint32>(0)}) {
        answer = a;
        w.LblColori_Click(3);
        EXPECT_EQ(plannerPalette().colour, before.colour);
        EXPECT_EQ(site.setup("Palette", "Prenotazione3"), "<none>");
    }
    answer = 16711680;
    w.LblColori_Click(3);
    EXPECT_EQ(plannerPalette().inArrivo(), 16711680);
    EXPECT_EQ(site.setup("Palette", "Prenotazione3"), "16711680");
    answer.reset();  // a cancel after a choice keeps the square as it is
    w.LblColori_Click(3);
    EXPECT_EQ(plannerPalette().inArrivo(), 16711680);
    w.LblColori_Click(0);  // another square: the chooser opens on the last colour chosen here
    EXPECT_EQ(plannerPalette().inCasa(), 123);
    // Black at first, black again after black was chosen, then the blue chosen for square 3.
    EXPECT_EQ(openedOn, (std::vector<qint32>{0, 0, 0, 16711680, 16711680}));
    FrmPrenotazioni::colourChooser() = nullptr;
}

TEST(PlannerWindow, ListHasOneLinePerBookingAndPrints) {
    PlannerWindowSite site;
    const QDate t = HotelSite::today();
    HotelSite::booking(40, 12, t.addDays(1), t.addDays(3));
    HotelSite::booking(40, 5, t.addDays(1), t.addDays(3));  // one booking on two rooms
    HotelSite::booking(41, 5, t, t.addDays(1), true);
    HotelSite::guest(1, 40, "Alfa Uno", 0);
    HotelSite::guest(2, 40, "Beta Due", 0);
    FrmPrenotazioni& w = site.w();
    ListModel& list = w.ListServizi->model();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).SubItems(23), "41");  // its first column comes first
    EXPECT_EQ(list.item(2).SubItems(23), "40");
    EXPECT_EQ(list.item(2).SubItems(2), " * Beta Due");
    EXPECT_EQ(list.item(2).SubItems(10), "2");
    EXPECT_EQ(list.item(2).SubItems(11), "161,00");
    EXPECT_EQ(list.item(1).cellColor(0), static_cast<WinColor>(plannerPalette().inCasa()));
    // The quick search offers the list's 23 columns, "IdScheda" among them, and each searches its
    // own cells.
    QStringList offered;
    for (int i = 0; i < w.CmbCampiRicerca->count(); ++i) offered << w.CmbCampiRicerca->itemText(i);
    EXPECT_TRUE(offered.contains("IdScheda")) << offered.join(", ").toStdString();
    EXPECT_EQ(offered.size(), 23);
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET TRATTAMENTO = 'Mezza pensione' WHERE CodPrenotazione = 41");
    w.VediListaPrenotati();
    w.CmbCampiRicerca->setCurrentIndex(w.CmbCampiRicerca->findText("Trattamento"));
    // Only what is typed stays in the box: a text put there otherwise is emptied.
    w.TextCerca->setText("Mezza");
    EXPECT_EQ(w.TextCerca->text(), "");
    QTest::keyClicks(w.TextCerca, "Mezza");
    EXPECT_EQ(w.TextCerca->text(), "Mezza");
    w.CmdCercaLista->click();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(23), "41");
    CercaLista(w.CmbCampiRicerca, w.TextCerca, list, 27);  // Escape puts the list back
    ASSERT_EQ(list.count(), 2);
    PreviewModel shown;
    int shows = 0;
    setPreviewPresenter([&](PreviewModel& m) {
        ++shows;
        shown = std::move(m);
    });
    w.CmdStampaLista_Click();
    setPreviewPresenter({});
    EXPECT_EQ(shows, 1);
    QStringList totals;
    for (int i = 1; i <= 3; ++i) totals << shown.job.array[3].Testo[i];
    EXPECT_TRUE(totals.join("|").contains("Acconto")) << totals.join("|").toStdString();
    EXPECT_TRUE(totals.join("|").contains("Totale")) << totals.join("|").toStdString();
    // A double-click opens the line's booking in the booking entry.
    list.select(2);
    w.ListServizi_DblClick();
    EXPECT_EQ(ModoPrenotazione(), "MODGEN");
    EXPECT_TRUE(site.entry().calls.contains("show"));
}

// The booking's payment form is stored as its keyword; the list shows it in the station's words,
// as the booking entry and the room bill do ("Contante" stood untranslated on an English station).
TEST(PlannerWindow, TheListShowsThePaymentFormInTheStationsWords) {
    PlannerWindowSite site;
    station().Lingua = "English";
    ListaTraduzioni().clear();
    addTranslation("Contante", "Cash");
    parolechiavetradotte([](const QString& t) { return Traduci(t); });
    const QDate t = HotelSite::today();
    HotelSite::booking(40, 12, t.addDays(1), t.addDays(3));
    HotelSite::booking(41, 5, t.addDays(1), t.addDays(2));
    dbPrenotazioni.exec(QString::fromUtf8("UPDATE SituazioneServizi SET ModalitàPagamento = 'Contante' WHERE CodPrenotazione = 40"));
    dbPrenotazioni.exec(QString::fromUtf8("UPDATE SituazioneServizi SET ModalitàPagamento = 'Visa Club' WHERE CodPrenotazione = 41"));
    FrmPrenotazioni& w = site.w();
    w.VediListaPrenotati();
    ListModel& list = w.ListServizi->model();
    QStringList shown;
    for (int i = 1; i <= list.count(); ++i) shown << list.item(i).SubItems(23) + "=" + list.item(i).SubItems(18);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"40=Cash", "41=Visa Club"}));  // a form of the site's own stays as stored
    station().Lingua = "Italiano";
    ListaTraduzioni().clear();
    parolechiavetradotte();
}

namespace {

// Bookings as the booking store writes them: guests and further occupants, agencies, night
// prices, a booking on two rooms, one without a room, one checked in, an option, one outside
// the month, and a charge written on a stay.
struct StoredBookingsSite : PlannerWindowSite {
    StoredBookingsSite() {
        dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (1, 'Doppia'), (2, 'Singola')");
        product(77, "Acqua");
        CaricaClientiRAM();
        const QDate t = HotelSite::today();
        struct Stay {
            const char* surname;
            const char* room;
            const char* type;
            int from, to;
            int price;
            const char* agency;
            std::vector<std::pair<const char*, const char*>> others;
            bool option;
        };
        const std::vector<Stay> stays = {
            {"Rossi", "12", "Doppia", 1, 4, 80, "", {{"Rossi", "Lucia"}}, false},
            {"Bianchi", "A1", "Singola", 0, 2, 55, "Alpi Tour", {}, false},
            {"Verdi", "12", "Doppia", 6, 9, 92, "Viaggi Sud", {{"Neri", "Paolo"}, {"Gialli", "Anna"}}, true},
            {"Conti", "", "Doppia", 3, 5, 70, "alpi tour", {}, false},
            {"Fuori", "A1", "Singola", 60, 62, 40, "", {}, false},
        };
        for (const Stay& s : stays) {
            bookingentry::BookingDraft d;
            d.mode = "NUOVO";
            d.surname = s.surname;
            d.firstName = "Mario";
            d.agency = s.agency;
            if (*s.agency) d.agencyBookingNumber = QString("PR-%1").arg(s.surname);
            d.roomLabel = s.room;
            d.roomType = s.type;
            d.from = t.addDays(s.from);
            d.to = t.addDays(s.to);
            d.bookedOn = t.addDays(-2);
            if (s.option) d.optionDate = t.addDays(3);
            d.nightPrice = platform::Currency(s.price);
            d.deposit = platform::Currency(s.price / 2);
            d.priceCurrency = d.depositCurrency = "Euro";
            d.board = "BB";
            d.paymentMode = "Contanti";
            d.persons = 1 + static_cast<int>(s.others.size());
            d.confirmed = true;
            // Conti's booking takes two rooms: the further room's row keeps no currency.
            if (QString(s.surname) == "Conti") d.rooms = 2;
            bookingentry::completeDraft(d);
            for (const auto& [surname, first] : s.others) {
                bookingentry::Occupant o = d.occupants.front();
                o.id = 0;
                o.customer = 0;
                o.surname = surname;
                o.firstName = first;
                o.name = bookingentry::occupantName(surname, first);
                d.occupants.push_back(o);
            }
            EXPECT_EQ(bookingentry::storeBooking(d), bookingentry::StoreOutcome::Stored) << s.surname;
            codes.push_back(d.code);
            if (d.rooms == 2) {
                // The further room given its guest, its row without a currency (as the copy keeps it).
                bookingentry::BookingDraft further = d;
                further.mode = "MODGEN";
                further.code = dbPrenotazioni.scalar("SELECT MAX(CodPrenotazione) FROM SituazioneServizi").toInt();
                further.oldNightPrice = further.nightPrice;
                further.nightsAsOpened = further.nights();
                further.priceCurrency.clear();
                further.depositCurrency.clear();
                further.deposit = platform::Currency();
                for (bookingentry::Occupant& o : further.occupants) o.id = 0;
                EXPECT_EQ(bookingentry::storeBooking(further), bookingentry::StoreOutcome::Stored);
            }
            HotelCharge charge;
            charge.booking = d.code;
            charge.customer = d.customer;
            charge.description = charge.kind = parolaChiave("Consumi");
            HotelChargeLine line;
            line.description = "Acqua";
            line.quantity = 1;
            line.unit = line.amount = platform::Currency(2);
            charge.lines.push_back(line);
            platform::UnitOfWork uow(dbPrenotazioni, {{&DbStoricoCassa, QStringLiteral("sc")}});
            EXPECT_TRUE(writeHotelCharge(uow, "main", "sc", charge).stayFound);
            uow.commit();
        }
        // Verdi's booking checked in.
        dbPrenotazioni.exec("UPDATE SituazioneServizi SET FlagCheckIn = -1 WHERE CodPrenotazione = ?", {codes[2]});
        CaricaClientiRAM();
    }
    std::vector<qint32> codes;
};

QString listRow(const ListItem& item) {
    QStringList cells{item.Text};
    for (int c = 1; c <= 23; ++c) cells << item.SubItems(c);
    return cells.join('|') + QString("|#%1").arg(static_cast<quint32>(item.cellColor(0)));
}

}  // namespace

// The search lists are read when the planner opens: a guest stored in the customer register while
// it stands open (the filter takes a surname typed) is offered once the planner is left and opened
// again.
TEST(PlannerWindow, EachOpeningOffersTheCustomersStoredMeanwhile) {
    StoredBookingsSite site;
    FrmPrenotazioni& w = site.w();
    CustomerCard guest;
    guest.ragioneSociale = "Moro Ivo";
    guest.cognome = "Moro";
    guest.nome = "Ivo";
    ASSERT_TRUE(saveCustomerCard(guest).refusal.isEmpty());
    w.CmdEsci->click();
    UiFixture::flushDeletes();
    ASSERT_FALSE(isFormLoaded("FrmPrenotazioni"));
    FrmPrenotazioni& again = site.w();
    EXPECT_GE(again.CmbCognome->findText("Moro"), 0);
    EXPECT_GE(again.CmbAgenzia->findText("Moro Ivo"), 0);
    EXPECT_EQ(again.CmbCognome->currentText(), "");
}

// The surname filter works through the planner's occupants list: after a refresh with it the list
// holds the occupants of the last booking tested (Conti's further room, the last without a room),
// whether or not that booking passed; the grid keeps the bookings whose occupants hold the text.
TEST(PlannerWindow, TheSurnameFilterLeavesTheLastBookingTestedInTheOccupantsList) {
    StoredBookingsSite site;
    FrmPrenotazioni& w = site.w();
    w.Toolbar1_ButtonClick("tbVediServizi");
    ASSERT_TRUE(VistaPlanning());
    EXPECT_EQ(w.LstOccupanti->model().count(), 0);
    w.CmbCognome->setEditText("Neri");
    w.CmdCerca_Click();
    QStringList bars;
    for (const PlannerBar& b : w.Griglia->page().bars) bars << QString("%1 %2").arg(b.code).arg(b.name);
    EXPECT_EQ(bars, QStringList{QString("%1 Verdi M.Neri P.Gialli A.").arg(site.codes[2])});
    const ListModel& occupants = w.LstOccupanti->model();
    ASSERT_EQ(occupants.count(), 1);
    EXPECT_EQ(occupants.item(1).SubItems(occupant::Name), "Conti M.");
    EXPECT_EQ(CercaCodCliente(occupants.item(1).SubItems(occupant::Customer).toInt()), "Conti Mario");
}

// What the list and the grid show of stored bookings, cell by cell: the file number, agency,
// occupants, room, room type, persons, deposit, nightly price, nights, total, dates, colours,
// and the grid's lines, bars and tips.
TEST(PlannerWindow, ShowsStoredBookingsCellByCell) {
    StoredBookingsSite site;
    FrmPrenotazioni& w = site.w();
    ListModel& list = w.ListServizi->model();
    QStringList rows;
    for (int i = 1; i <= list.count(); ++i) rows << listRow(list.item(i));
    const QStringList expected = {
        "PR-Bianchi|Alpi Tour|Bianchi Mario|A1|Singola|1|0|0|27,00|55,00 Euro|2|110,00|15/01/2026|17/01/2026||15/01/2026|||Contanti|Vero|||BB|2|#255",
        "| |Rossi Mario * Rossi L.|12|Doppia|2|0|0|40,00|80,00 Euro|3|240,00|16/01/2026|19/01/2026||15/01/2026|||Contanti|Vero|||BB|1|#8388608",
        "PR-Conti|Alpi Tour|Conti Mario||Doppia|1|0|0|35,00|70,00 Euro|2|140,00|18/01/2026|20/01/2026||15/01/2026|||Contanti|Vero|||BB|4|#8388608",
        "PR-Conti|Alpi Tour|Conti Mario||Doppia|1|0|0|0|70,00 Euro|2|140,00|18/01/2026|20/01/2026||13/01/2026|||Contanti|Vero|||BB|5|#8388608",
        "PR-Verdi|Viaggi Sud|Verdi Mario * Neri P. * Gialli A.|12|Doppia|3|0|0|46,00|92,00 Euro|3|276,00|21/01/2026|24/01/2026||15/01/2026|18/01/2026||Contanti|Vero|||BB|3|#32768",
    };
    EXPECT_EQ(rows.join("\n").toStdString(), expected.join("\n").toStdString());
    // The search boxes offer the customers, by name and by surname.
    EXPECT_GE(w.CmbCognome->findText("Gialli"), 0);
    EXPECT_GE(w.CmbAgenzia->findText("Verdi Mario"), 0);

    w.Toolbar1_ButtonClick("tbVediServizi");
    ASSERT_TRUE(VistaPlanning());
    QStringList grid;
    for (const PlannerLine& l : w.Griglia->page().lines) grid << QString("line %1 %2 %3").arg(l.room).arg(l.leftCaption, l.rightCaption);
    for (const PlannerBar& b : w.Griglia->page().bars)
        grid << QString("bar %1 r%2 c%3 n%4 #%5 %6 | %7").arg(b.code).arg(b.row).arg(b.column).arg(b.length).arg(b.colour).arg(b.name, b.toolTip);
    const QStringList expectedGrid = {
        "line 12 12 - Verdi Mario 12",
        "line 5 A1 - Prenotazione A1",
        "line 0 Prenotazione - Prenotazione Prenotazione",
        "line 0 Prenotazione - Prenotazione Prenotazione",
        "bar 1 r1 c16 n3 #8388608 Rossi Mario | Codice Prenotazione N°  - Rossi Mario",
        "bar 3 r1 c21 n3 #32768 Verdi Mario | Codice Prenotazione N° PR-Verdi - Verdi Mario",
        "bar 2 r2 c15 n2 #255 Bianchi Mario | Codice Prenotazione N° PR-Bianchi - Bianchi Mario",
        "bar 4 r3 c18 n2 #8388608 Conti Mario | Codice Prenotazione N° PR-Conti - Conti Mario",
        "bar 5 r4 c18 n2 #8388608 Conti Mario | Codice Prenotazione N° PR-Conti - Conti Mario",
    };
    EXPECT_EQ(grid.join("\n").toStdString(), expectedGrid.join("\n").toStdString());
}

// "Chiudi" in the list view only hides the list: the grid beneath stays as it last drew (never
// drawn in the list view), the view stays the list, and the next search shows the list again.
TEST(PlannerWindow, ClosingTheListLeavesTheGridAsItLastDrew) {
    StoredBookingsSite site;
    FrmPrenotazioni& w = site.w();
    ASSERT_FALSE(VistaPlanning());
    ASSERT_GT(w.ListServizi->model().count(), 0);
    EXPECT_TRUE(w.Griglia->page().bars.empty());
    w.CmdChiudi_Click();
    EXPECT_FALSE(w.FrSituazioneServizi->isVisibleTo(&w));
    EXPECT_TRUE(w.Griglia->page().bars.empty());
    EXPECT_TRUE(w.Griglia->page().lines.empty());
    EXPECT_FALSE(VistaPlanning());
    EXPECT_EQ(w.tbVediServizi->text(), "Planning");
    EXPECT_EQ(site.setup("Menu", "Servizi"), "<none>");
    w.CkInCasa->click();
    EXPECT_TRUE(w.FrSituazioneServizi->isVisibleTo(&w));
}

// The surname search keeps the bookings an occupant of which carries the surname (any occupant,
// the case as typed), reading the occupants of all the bookings at once.
TEST(PlannerWindow, SurnameSearchReadsTheOccupantsOnce) {
    StoredBookingsSite site;
    FrmPrenotazioni& w = site.w();
    w.Toolbar1_ButtonClick("tbVediServizi");
    ASSERT_TRUE(VistaPlanning());
    const auto search = [&](const char* surname, quint64* statements) {
        w.CmbCognome->setEditText(surname);
        const quint64 before = platform::statementCount();
        w.CmdCerca_Click();
        *statements = platform::statementCount() - before;
        QList<qint32> codes;
        for (const PlannerBar& b : w.Griglia->page().bars) codes << b.code;
        return codes;
    };
    quint64 none = 0, neri = 0, rossi = 0, lower = 0;
    EXPECT_EQ(search("", &none), QList<qint32>({1, 3, 2, 4, 5}));
    EXPECT_EQ(search("Neri", &neri), QList<qint32>({3}));
    EXPECT_EQ(search("Rossi", &rossi), QList<qint32>({1}));
    EXPECT_EQ(search("rossi", &lower), QList<qint32>());
    // One reading of the occupants whatever the number of bookings, and one of the occupants list
    // (the last booking tested).
    EXPECT_EQ(neri, none + 2) << "one reading of the occupants, whatever the number of bookings";
    EXPECT_EQ(lower, none + 1);
}

TEST(PlannerWindow, GridBarOpensItsBookingAndThePollingTimerRedraws) {
    PlannerWindowSite site;
    site.setIni("SetUp.ini", "Menu", "Servizi", "Vero");
    const QDate t = HotelSite::today();
    HotelSite::booking(50, 12, t.addDays(2), t.addDays(4));
    FrmPrenotazioni& w = site.w();
    ASSERT_TRUE(VistaPlanning());
    ASSERT_EQ(w.Griglia->page().bars.size(), 1u);
    const int element = w.Griglia->page().bars[0].element;
    EXPECT_EQ(element, 17);
    EXPECT_EQ(w.barTag(element), "50");
    EXPECT_EQ(w.barTag(1), "0");
    // Held under the pointer, the bar names its booking (its tool-tip was made and never shown).
    const QString tip = w.Griglia->toolTipAt(w.Griglia->barPoint(element));
    EXPECT_TRUE(tip.startsWith(parolaChiave("Codice Prenotazione N°") + " ")) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(" - " + w.Griglia->page().bars[0].name)) << tip.toStdString();
    EXPECT_EQ(w.Griglia->toolTipAt(w.Griglia->dayPoint(1)), "");
    w.LblPrenotazione_Click(1);  // no bar there
    EXPECT_FALSE(site.entry().calls.contains("show"));
    w.LblPrenotazione_Click(element);
    EXPECT_EQ(ModoPrenotazione(), "MODGEN");
    EXPECT_TRUE(site.entry().calls.contains("show"));
    // A new booking elsewhere shows at the next tick after the flag is raised, not before.
    HotelSite::booking(51, 5, t.addDays(5), t.addDays(6));
    plannerPollingStep();
    EXPECT_EQ(w.Griglia->page().bars.size(), 1u);
    AggiornaPlanning() = true;
    plannerPollingStep();
    EXPECT_FALSE(AggiornaPlanning());
    EXPECT_EQ(w.Griglia->page().bars.size(), 2u);
    EXPECT_EQ(bookingShell().panels.value(2), parolaChiave("Prenotate") + ": 2");
    // A window closing after a change asks for the redraw; the next polling step draws it.
    HotelSite::booking(52, 12, t.addDays(7), t.addDays(8));
    askPlannerRedraw();
    EXPECT_EQ(w.Griglia->page().bars.size(), 2u);
    plannerPollingStep();
    EXPECT_FALSE(AggiornaPlanning());
    EXPECT_EQ(w.Griglia->page().bars.size(), 3u);
}

// Past midnight the open planner draws the new day without waiting for a change: left on the
// month of its day it moves to the new month (the English planner still drew December and the
// arrival of the day before as due for check-in); one moved to another month by hand stays there.
TEST(PlannerWindow, TheNewDayIsDrawnAtTheNextTick) {
    for (const bool movedByHand : {false, true}) {
        SCOPED_TRACE(movedByHand);
        PlannerWindowSite site;
        site.setIni("SetUp.ini", "Menu", "Servizi", "Vero");
        site.clock().set(QDateTime(QDate(2026, 1, 31), QTime(23, 59)));
        FrmPrenotazioni& w = site.w();
        ASSERT_TRUE(VistaPlanning());
        if (movedByHand) w.CmdIndietro_Click();  // December
        const QDate shown = w.DTPDataDal->date();
        HotelSite::booking(60, 12, QDate(2026, 2, 3), QDate(2026, 2, 5));
        const size_t bars = w.Griglia->page().bars.size();
        plannerPollingStep();
        EXPECT_EQ(w.Griglia->page().bars.size(), bars) << "the same day: nothing redrawn";
        site.clock().set(QDateTime(QDate(2026, 2, 1), QTime(0, 0, 30)));
        plannerPollingStep();
        EXPECT_EQ(w.DTPDataDal->date(), movedByHand ? shown : QDate(2026, 2, 1));
        EXPECT_EQ(w.LblPrenotaMain->text(), monthCaption(w.DTPDataDal->date()));
        EXPECT_EQ(w.Griglia->page().bars.size(), movedByHand ? bars : 1u) << "drawn again for the new day";
    }
}

// A booking bar is a finger's height in both layouts (10 px at 800x600); the rows the screen
// cannot hold at that height are reached by scrolling the grid.
TEST(PlannerWindow, BarsAFingerHighInBothLayouts) {
    PlannerWindowSite site;
    site.setIni("SetUp.ini", "Menu", "Servizi", "Vero");
    site.setIni("SetUp.ini", "ReservationSet", "VediTutteStanze", "Vero");  // a row for every room
    const QDate t = HotelSite::today();
    for (int r = 0; r < 20; ++r) HotelSite::room(100 + r, QString::number(100 + r), 10 + r);
    CaricaStanzeRAM();
    HotelSite::booking(50, 119, t.addDays(2), t.addDays(4));
    FrmPrenotazioni& w = site.w();
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768)}) {
        w.resize(screen);
        w.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(w.Griglia->page().bars.size(), 1u);
        const QRectF bar = w.Griglia->barRect(w.Griglia->page().bars[0].element);
        EXPECT_GE(bar.height(), 28) << screen.width();
        EXPECT_LE(bar.bottom(), w.Griglia->height()) << "the last room's row can be scrolled to, at " << screen.width();
    }
    // Scrolled down to the last room at 800x600: its bar opens its booking, and the day numbers
    // stay in view above the rows and narrow the period when touched.
    w.resize(800, 600);
    QCoreApplication::processEvents();
    auto* scroll = w.findChild<QScrollArea*>("ScorriGriglia");
    ASSERT_TRUE(scroll);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const int shift = w.Griglia->headerShift();
    EXPECT_GT(shift, 0);
    QTest::mouseClick(w.Griglia, Qt::LeftButton, {}, w.Griglia->barPoint(w.Griglia->page().bars[0].element));
    EXPECT_TRUE(site.entry().calls.contains("show"));
    QTest::mouseClick(w.Griglia, Qt::LeftButton, {}, w.Griglia->dayPoint(10) + QPoint(0, shift));
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2026, 1, 10));
    EXPECT_EQ(w.DTDataAl->date(), QDate(2026, 1, 10));
}

// A room's label stands whole beside the grid in both layouts: "104 - Prenotazione" read
// "104 - Prenotazi" at 800x600.
TEST(PlannerWindow, RoomLabelsStandWholeInBothLayouts) {
    PlannerWindowSite site;
    site.setIni("SetUp.ini", "Menu", "Servizi", "Vero");
    HotelSite::room(104, "104", 3);
    CaricaStanzeRAM();
    const QDate t = HotelSite::today();
    HotelSite::booking(50, 104, t.addDays(2), t.addDays(4));
    HotelSite::booking(51, 12, t.addDays(1), t.addDays(3));
    FrmPrenotazioni& w = site.w();
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768)}) {
        w.resize(screen);
        w.show();
        QCoreApplication::processEvents();
        const std::vector<PlannerLine>& lines = w.Griglia->page().lines;
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const PlannerLine& l) { return l.leftCaption == "104 - Prenotazione"; }));
        const QFontMetricsF m(w.Griglia->rowLabelFont());
        EXPECT_TRUE(w.Griglia->rowLabelFont().bold());
        EXPECT_GE(m.height(), 7);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(m.horizontalAdvance(lines[i].leftCaption), w.Griglia->rowLabelCell(i, false).width())
                << lines[i].leftCaption.toStdString() << " at " << screen.width();
            EXPECT_LE(m.horizontalAdvance(lines[i].rightCaption), w.Griglia->rowLabelCell(i, true).width());
        }
    }
    w.Hide();
}

// A row's line, once drawn, stays when a later page or search shows fewer rows: the grid below the
// last row shown is still ruled as far as an earlier page drew it.
TEST(PlannerWindow, RowLinesAnEarlierPageDrewStay) {
    PlannerWindowSite site;
    site.setIni("SetUp.ini", "Menu", "Servizi", "Vero");
    site.setIni("SetUp.ini", "ReservationSet", "VediTutteStanze", "Vero");  // rooms 12 and A1, a row each
    HotelSite::booking(50, 12, HotelSite::today().addDays(2), HotelSite::today().addDays(4));
    FrmPrenotazioni& w = site.w();
    w.resize(1024, 768);
    w.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.Griglia->page().lines.size(), 2u);
    // Where the line under row 2 stands: two row pitches (230 twips each) below the top of row 1's
    // bar (210 twips high).
    const auto lineUnderRowTwo = [&] {
        const QRectF bar = w.Griglia->barRect(w.Griglia->page().bars.at(0).element);
        const double pitch = bar.height() * 230 / 210;
        const QImage shot = w.Griglia->grab().toImage();
        const int x = static_cast<int>(bar.left()) + 3, y = static_cast<int>(std::lround(bar.top() + 2 * pitch));
        for (int dy = -2; dy <= 2; ++dy)
            if (y + dy >= 0 && y + dy < shot.height() && shot.pixelColor(x, y + dy) == QColor(0x80, 0x80, 0x80)) return true;
        return false;
    };
    ASSERT_TRUE(lineUnderRowTwo());
    w.TxtNumStanza->setText("12");
    w.CmdCerca_Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.Griglia->page().lines.size(), 1u);
    EXPECT_TRUE(lineUnderRowTwo());
    w.Hide();
}

// The grid's left edge is a solid border from the top of the header to the bottom row, whatever the
// first day's line: in a month that starts on a Friday the line before day 1 is dotted, the border is not.
TEST(PlannerWindow, TheGridsLeftEdgeIsASolidBorder) {
    PlannerWindowSite site;
    site.setIni("SetUp.ini", "Menu", "Servizi", "Vero");
    FrmPrenotazioni& w = site.w();
    w.resize(1024, 768);
    w.show();
    w.DTPDataDal->setDate(QDate(2027, 1, 1));  // a Friday
    w.DTDataAl->setDate(QDate(2027, 2, 9));
    w.CmdCerca_Click();
    QCoreApplication::processEvents();
    const QImage shot = w.Griglia->grab().toImage();
    // The weekday row's first cell: 230 twips high, its left edge one pixel right of the grid's edge.
    const QRectF weekday = w.Griglia->weekdayCell(1);
    const double perTwip = weekday.height() / 230;
    const int x = static_cast<int>(std::lround(weekday.left() - 1));
    const auto yAt = [&](double twips) { return static_cast<int>(std::lround(weekday.top() + (twips - 1440) * perTwip)); };
    const auto ruled = [&](int y) {
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(shot.pixel(x + dx, y)) < 0x90) return true;
        return false;
    };
    int gaps = 0;
    for (int y = yAt(1200) + 2; y < std::min(yAt(8840) - 2, shot.height()); ++y)
        if (!ruled(y)) ++gaps;
    EXPECT_EQ(gaps, 0);
    w.Hide();
}

// The window stands on its grey (&HC0C0C0) around the grid too, and the grid's cells, room labels and
// bars are written in bold Verdana; only the weekday row is in normal weight.
TEST(PlannerWindow, TheWindowsGreyAndTheCellsBoldVerdana) {
    PlannerWindowSite site;
    site.setIni("SetUp.ini", "Menu", "Servizi", "Vero");
    HotelSite::booking(50, 12, HotelSite::today().addDays(2), HotelSite::today().addDays(4));
    FrmPrenotazioni& w = site.w();
    w.resize(1024, 768);
    w.show();
    QCoreApplication::processEvents();
    const QImage shot = w.grab().toImage();
    // Between the month header and the toolbar: the window's own background.
    const QPoint gap((w.CmdAvanti->geometry().right() + w.tbNuovo->geometry().left()) / 2, w.CmdAvanti->geometry().center().y());
    EXPECT_EQ(shot.pixelColor(gap), QColor(192, 192, 192));
    const QFont cells = w.Griglia->cellFont();
    EXPECT_EQ(cells.family(), "Verdana");
    EXPECT_TRUE(cells.bold());
    EXPECT_FALSE(w.Griglia->weekdayFont().bold());
    w.Hide();
}

// The legend names each state on its colour and the whole of it stays on the screen at 800x600:
// a tooltip alone left a touch screen with five unnamed squares.
TEST(PlannerWindow, LegendNamesItsColoursOnScreen) {
    PlannerWindowSite site;
    FrmPrenotazioni& w = site.w();
    w.resize(800, 600);
    w.show();
    QCoreApplication::processEvents();
    const QStringList names{"In Casa", "Opzionati", "Check Out", "In arrivo", "Da fare Check In"};
    for (int i = 0; i < 5; ++i) {
        QPushButton* square = w.LblColori[static_cast<size_t>(i)];
        EXPECT_EQ(square->text(), names[i]);
        EXPECT_TRUE(square->isVisible());
        EXPECT_GE(square->height(), 34);
        EXPECT_LE(square->mapTo(&w, QPoint(square->width(), 0)).x(), w.width()) << i;
    }
    w.Hide();
}

TEST(PlannerWindow, NavigationFollowsTheGrid) {
    PlannerWindowSite site;
    FrmPrenotazioni& w = site.w();
    w.CmdAvanti_Click();
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2026, 2, 1));
    EXPECT_EQ(w.DTDataAl->date(), QDate(2026, 3, 9));
    w.CmdIndietro_Click();
    w.CmdIndietro_Click();
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2025, 12, 1));
    EXPECT_EQ(w.DTDataAl->date(), QDate(2026, 1, 9));
    w.LblGgMese_Click(33);  // 2 January
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2026, 1, 2));
    EXPECT_EQ(w.DTDataAl->date(), QDate(2026, 1, 2));
    // The captions name the month the grid shows and the month after it.
    EXPECT_EQ(w.LblPrenotaMain->text(), monthCaption(QDate(2026, 1, 1)));
    EXPECT_EQ(w.LblPrenotaMain1->text(), monthCaption(QDate(2026, 2, 1)));
    // The month held follows the grid: the next month is February, not January again.
    w.CmdAvanti_Click();
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2026, 2, 1));
    w.LblPrenotaMain_Click();
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2026, 1, 1));
    EXPECT_EQ(w.DataMeseCorrente, QDate(2026, 1, 1));
    w.DataMeseCorrente = QDate(2100, 2, 1);
    w.LblGgMese_Click(29);  // February 2100 has 28 days: the 29th column is 1 March
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2100, 3, 1));
    EXPECT_FALSE(w.CaricamentoInCorso->isVisible());
}

TEST(PlannerWindow, NewBookingClearsTheEntryAndShowsItModally) {
    PlannerWindowSite site;
    FrmPrenotazioni& w = site.w();
    w.Toolbar1_ButtonClick("tbNuovo");
    EXPECT_EQ(ModoPrenotazione(), "NUOVO");
    EXPECT_EQ(site.entry().CheckConfermaPren, 1);
    EXPECT_TRUE(site.entry().calls.contains("PulisciCampiPrenotazione"));
    EXPECT_TRUE(site.entry().calls.contains("showModal"));
}

TEST(BirthdayGreetings, SentOnceAYearToPlainAddresses) {
    PlannerWindowSite site;
    const auto contact = [](const QString& mail, const QDate& born, bool sent = false) {
        dbPrenotazioni.exec("INSERT INTO ElencoContatti (Email, DataNascita, MailInviata) VALUES (?, ?, ?)", {mail, born, sent ? -1 : 0});
    };
    contact("a@uno.it", {1980, 1, 15});
    contact("b@due.it\r\nBcc: x@tre.it", {1990, 1, 15});
    contact("", {1970, 1, 15});
    contact("c@quattro.it", {1985, 3, 2}, true);   // yesterday's and older marks are cleared
    contact("d@cinque.it", {1975, 1, 15}, true);   // already greeted this year
    // Both texts unset: nothing read, nothing sent.
    EXPECT_EQ(VerificaDataNascita(), 0);
    site.setIni("Posta.ini", "Account1", "Server", "127.0.0.1");
    site.setIni("Posta.ini", "Account1", "Mittente", "hotel@uno.it");
    ScriviIni(site.programFolder() + "\\DataBase\\Imposta.ini", "Mail", "Oggetto", "Auguri");
    EXPECT_EQ(VerificaDataNascita(), 1);
    ASSERT_EQ(site.sent.size(), 1u);
    EXPECT_EQ(site.sent[0].to, "a@uno.it");
    EXPECT_EQ(site.sent[0].subject, "Auguri");
    EXPECT_EQ(site.sent[0].body, "?");
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = 'a@uno.it'").toInt(), -1);
    // Never sent to, but tried as a send that failed: marked, not logged again at every opening.
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email LIKE 'b@due.it%'").toInt(), -1);
    EXPECT_EQ(VerificaDataNascita(), 0);  // the same day again
    AzzeraMailInviata();
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = 'c@quattro.it'").toInt(), 0);
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = 'd@cinque.it'").toInt(), -1);

    // The planner greets as it loads, once however often it is opened that day.
    dbPrenotazioni.exec("UPDATE ElencoContatti SET MailInviata = 0 WHERE Email = 'a@uno.it'");
    site.w();
    EXPECT_EQ(site.sent.size(), 2u);
    unloadAllForms();
    UiFixture::flushDeletes();
    site.w();
    EXPECT_EQ(site.sent.size(), 2u);
}

// An address the mail cannot be sent to (no "@") is tried as any other: the send fails, is logged,
// and the contact is marked all the same, so that the failure is not repeated at every opening.
TEST(BirthdayGreetings, AnAddressTheMailRefusesIsMarkedAsTried) {
    PlannerWindowSite site;
    mailTransport() = {};  // the station's own sender: it refuses the address before connecting
    site.setIni("Posta.ini", "Account1", "Server", "127.0.0.1");
    site.setIni("Posta.ini", "Account1", "Mittente", "hotel@uno.it");
    ScriviIni(site.programFolder() + "\\DataBase\\Imposta.ini", "Mail", "Oggetto", "Auguri");
    // A blank address is no empty one: it is tried too. A Null or empty one is skipped, unmarked.
    for (const char* mail : {"ufficio", "  ", ""})
        dbPrenotazioni.exec("INSERT INTO ElencoContatti (Email, DataNascita, MailInviata) VALUES (?, ?, 0)", {mail, QDate(1980, 1, 15)});
    EXPECT_EQ(VerificaDataNascita(), 0);
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = 'ufficio'").toInt(), -1);
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = '  '").toInt(), -1);
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = ''").toInt(), 0);
    EXPECT_TRUE(site.siteErrorLog().contains("MandaMil")) << site.siteErrorLog().toStdString();
}

// An account the mail cannot go from (no sender address) is as a logon that failed: nothing is
// sent, nothing logged, and the contacts keep their flag for the next opening.
TEST(BirthdayGreetings, AnAccountWithoutSenderIsAFailedLogon) {
    PlannerWindowSite site;
    mailTransport() = {};  // the station's own sender
    site.setIni("Posta.ini", "Account1", "Server", "127.0.0.1");
    ScriviIni(site.programFolder() + "\\DataBase\\Imposta.ini", "Mail", "Oggetto", "Auguri");
    dbPrenotazioni.exec("INSERT INTO ElencoContatti (Email, DataNascita, MailInviata) VALUES ('a@uno.it', ?, 0)", {QDate(1980, 1, 15)});
    EXPECT_EQ(VerificaDataNascita(), 0);
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = 'a@uno.it'").toInt(), 0);
    EXPECT_TRUE(site.siteErrorLog().isEmpty()) << site.siteErrorLog().toStdString();
}

// The two clearing keys: the search one keeps the agency and goes back to the current month; the
// list one clears the agency, takes the last 30 days and leaves the check-in and check-out filters.
// The all-rooms option is kept in the station's setup as it is clicked.
TEST(PlannerWindow, ClearingKeysAndTheAllRoomsOption) {
    PlannerWindowSite site;
    FrmPrenotazioni& w = site.w();
    const auto fill = [&] {
        w.CmbAgenzia->setEditText("Viaggi");
        w.CmbCognome->setEditText("Rossi");
        w.TxtNumStanza->setText("12");
        for (QCheckBox* c : {w.CkInCasa, w.CkOpzionati, w.CkArrivo, w.CkAssegnati, w.CkCheckIn, w.CkCheckOut}) c->setChecked(true);
        w.CmdAvanti_Click();
    };
    fill();
    w.CmdClearRicerca_Click();
    EXPECT_EQ(w.CmbAgenzia->currentText(), "Viaggi");
    EXPECT_EQ(w.CmbCognome->currentText(), "");
    EXPECT_EQ(w.TxtNumStanza->text(), "");
    for (QCheckBox* c : {w.CkInCasa, w.CkOpzionati, w.CkArrivo, w.CkAssegnati, w.CkCheckIn, w.CkCheckOut})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(w.DTPDataDal->date(), QDate(2026, 1, 1));
    EXPECT_EQ(w.DTDataAl->date(), QDate(2026, 2, 9));

    fill();
    w.CmdPulisci_Click();
    EXPECT_EQ(w.CmbAgenzia->currentText(), "");
    EXPECT_EQ(w.CmbCognome->currentText(), "");
    EXPECT_EQ(w.TxtNumStanza->text(), "");
    for (QCheckBox* c : {w.CkInCasa, w.CkOpzionati, w.CkArrivo, w.CkAssegnati}) EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_TRUE(w.CkCheckIn->isChecked());
    EXPECT_TRUE(w.CkCheckOut->isChecked());
    EXPECT_EQ(w.DTPDataDal->date(), platform::now().date().addDays(-30));
    EXPECT_EQ(w.DTDataAl->date(), platform::now().date());

    w.CkAllRoom->click();
    EXPECT_EQ(site.setup("ReservationSet", "VediTutteStanze"), "Vero");
    w.CkAllRoom->click();
    EXPECT_EQ(site.setup("ReservationSet", "VediTutteStanze"), "Falso");
}

// A guest stored in the customer register with today's birthday and a mail address is greeted
// when the planner opens, from the contact row the register wrote.
TEST(BirthdayGreetings, AGuestStoredInTheRegisterIsGreetedOnTheDay) {
    PlannerWindowSite site;
    site.setIni("Posta.ini", "Account1", "Server", "127.0.0.1");
    site.setIni("Posta.ini", "Account1", "Mittente", "hotel@uno.it");
    ScriviIni(site.programFolder() + "\\DataBase\\Imposta.ini", "Mail", "Oggetto", "Auguri");
    ScriviIni(site.programFolder() + "\\DataBase\\Imposta.ini", "Mail", "Testo", "Buon compleanno");
    const QDate today = platform::now().date();
    for (const auto& [surname, born] : {std::pair{"Festa", today.addYears(-40)}, std::pair{"Altro", today.addYears(-40).addDays(1)}}) {
        CustomerCard guest;
        guest.ragioneSociale = QString(surname) + " Ada";
        guest.cognome = surname;
        guest.nome = "Ada";
        guest.mail = QString(surname).toLower() + "@uno.it";
        guest.dataNascita = born.toString("dd/MM/yyyy");
        ASSERT_TRUE(saveCustomerCard(guest).refusal.isEmpty());
    }
    site.w();
    ASSERT_EQ(site.sent.size(), 1u);
    EXPECT_EQ(site.sent[0].to, "festa@uno.it");
    EXPECT_EQ(site.sent[0].subject, "Auguri");
    EXPECT_EQ(site.sent[0].body, "Buon compleanno");
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = 'festa@uno.it'").toInt(), -1);
    EXPECT_EQ(HotelSite::value("SELECT MailInviata FROM ElencoContatti WHERE Email = 'altro@uno.it'").toInt(), 0);
}

namespace {

// The planner with the booking entry window itself beside it, and the booking shell's panels.
struct PlannerWithEntrySite : HotelSite {
    PlannerWithEntrySite() {
        room(12, "12", 1);
        room(5, "A1", 2);
        room(7, "B2", 3);
        CaricaStanzeRAM();
        setIni("SetUp.ini", "Menu", "Servizi", "Vero");
    }
    ~PlannerWithEntrySite() {
        unloadAllForms();
        UiFixture::flushDeletes();
    }
    static FrmPrenotazioni& w() { return *qobject_cast<FrmPrenotazioni*>(formByName("FrmPrenotazioni")); }
    static void stay(qint32 code, qint32 room, int from, int to, bool checkedIn, const QVariant& option, int persons, int children,
                     int infants) {
        const QDate t = HotelSite::today();
        dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, DataInizioPeriodo, DataFinePeriodo, "
                            "FlagCheckIn, NumPersone, NumBambini, NumInfanti, DataOpzione) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?)",
                            {code, room, t.addDays(from), t.addDays(to), checkedIn, persons, children, infants, option});
    }
};

}  // namespace

// The totals of the drawn month, per day in the grid's three rows and for the whole window in the
// booking shell's 13 panels: a stay in house, an optioned arrival, a plain arrival and a booking
// without a room, which counts only while the rooms without bookings take no rows.
TEST(PlannerWindow, TotalsOfTheMonthInTheGridAndTheShellsPanels) {
    PlannerWithEntrySite site;
    const QDate t = HotelSite::today();  // 15 January: column 15
    PlannerWithEntrySite::stay(1, 12, -2, 2, true, QVariant(), 2, 1, 0);
    PlannerWithEntrySite::stay(2, 5, 3, 5, false, t.addDays(1), 1, 0, 1);
    PlannerWithEntrySite::stay(3, 5, 6, 7, false, QDate(2001, 1, 1), 3, 0, 0);
    PlannerWithEntrySite::stay(4, 0, 1, 2, false, QVariant(), 1, 0, 0);
    for (const bool allRooms : {true, false}) {
        SCOPED_TRACE(allRooms);
        site.setIni("SetUp.ini", "ReservationSet", "VediTutteStanze", allRooms ? "Vero" : "Falso");
        FrmPrenotazioni& w = PlannerWithEntrySite::w();
        ASSERT_TRUE(VistaPlanning());
        const PlannerTotals& totals = w.totals();
        // Rows 1..3: all rooms (the roomless booking after them), or the two rooms with bookings and it.
        const int arrivals = allRooms ? 2 : 3;
        const QStringList expected{
            parolaChiave("N° Stanze") + ": 3",       parolaChiave("Occupate") + ": 1",
            parolaChiave("Prenotate") + QString(": %1").arg(arrivals),  parolaChiave("Opzionate") + ": 1",
            parolaChiave("Libere") + ": 2",          "PAX " + parolaChiave("In Casa") + ": 3",
            parolaChiave("N° Adulti") + ": 2",       parolaChiave("N° Bambini") + ": 1",
            parolaChiave("N° Infanti") + ": 0",      "PAX " + Traduci("In arrivo") + QString(": %1").arg(allRooms ? 5 : 6),
            parolaChiave("N° Adulti") + QString(": %1").arg(allRooms ? 4 : 5), parolaChiave("N° Bambini") + ": 0",
            parolaChiave("N° Infanti") + ": 1"};
        EXPECT_EQ(bookingShell().panels, expected);
        // Column 16 holds the stay in house and, without the empty rooms, the roomless booking.
        EXPECT_EQ(totals.confermate[16], allRooms ? 1 : 2);
        EXPECT_EQ(totals.disponibili[16], allRooms ? 2 : 1);
        EXPECT_EQ(totals.confermate[18], 1);
        EXPECT_EQ(totals.opzionate[18], 1);  // the option's first night only
        EXPECT_EQ(totals.opzionate[19], 0);
        EXPECT_EQ(totals.confermate[30], 0);
        EXPECT_EQ(totals.disponibili[30], 3);
        unloadAllForms();
        UiFixture::flushDeletes();
    }
}

// A bar touched opens its booking in the booking entry window itself, beside the planner, which
// draws nothing new until the entry is left; "Nuova Prenotazione" clears the same window for a new
// booking and shows it modally.
TEST(PlannerWindow, ABarOpensTheBookingEntryAndTheToolbarANewOne) {
    PlannerWithEntrySite site;
    TouchScreen screen;
    PlannerWithEntrySite::stay(8, 12, 2, 4, false, QVariant(), 2, 0, 0);
    FrmPrenotazioni& w = PlannerWithEntrySite::w();
    w.Show();
    ASSERT_EQ(w.Griglia->page().bars.size(), 1u);
    const int element = w.Griglia->page().bars[0].element;
    screen.tapAt(w.Griglia->mapToGlobal(w.Griglia->barPoint(element)));
    frmGestioneDati& entry = form<frmGestioneDati>();
    ASSERT_TRUE(entry.isVisible());
    EXPECT_EQ(ModoPrenotazione(), "MODGEN");
    EXPECT_EQ(entry.TxtCodPrenotazione, "8");
    EXPECT_EQ(entry.Frame1->title(), parolaChiave("Codice Prenotazione N°") + " 8");
    EXPECT_EQ(entry.dtPeriodoDa_->date(), HotelSite::today().addDays(2));
    EXPECT_FALSE(modalhost::isShownModally(&entry)) << "shown beside the planner, not modal";
    EXPECT_EQ(modalhost::depth(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(AggiornaPlanning());
    entry.cmdAnnulla_Click();
    EXPECT_TRUE(AggiornaPlanning());

    ModalScript script;
    QString mode, code, from, title;
    script.expect("frmGestioneDati").then([&](Form& f) {
        auto& e = static_cast<frmGestioneDati&>(f);
        mode = ModoPrenotazione();
        code = e.TxtCodPrenotazione;
        from = e.dtPeriodoDa_->date().toString("yyyy-MM-dd");
        title = e.Frame1->title();
        e.cmdAnnulla_Click();
    });
    w.tbNuovo->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(mode, "NUOVO");
    EXPECT_EQ(code, "0");
    EXPECT_EQ(from, HotelSite::today().toString("yyyy-MM-dd"));
    EXPECT_EQ(title, Traduci("NUOVA PRENOTAZIONE"));
    EXPECT_TRUE(entry.CheckConfermaPren_->isChecked());
    EXPECT_EQ(ModoPrenotazione(), "");
}
