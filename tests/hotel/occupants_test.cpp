/*
 * Checks which stay and guests a room resolves to, the state of a stay, and the rows, calendars,
 * lookups and print headings built around them. Most tests create a HotelSite, insert rows, then
 * call the hotel function and compare its return value, the filled list or the stored row. Rooms
 * and customers are also held in memory, so CaricaStanzeRAM and CaricaClientiRAM run after the
 * inserts and before the calls that need them.
 */
#include "core/base/keywords.h"
#include "hotel/bookingrows.h"
#include "hotel/hotellookups.h"
#include "hotel/occupants.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "printing/previewloader.h"
#include "printing/previewmodel.h"
#include "hotelsite.h"

#include <QSqlQuery>
#include <array>
#include <gtest/gtest.h>

TEST(Occupants, TheTenColumns) {
    HotelSite site;
    HotelSite::booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 20), true);
    HotelSite::guest(7, 40, "Ada Rossi", 301, 50);
    HotelSite::guest(8, 40, "Bea Rossi", 302);
    ListModel list;
    list.addColumn("Id");
    // With true the first argument is a room number: room 12 is resolved to its checked-in
    // booking, 40, which is returned. The list arrives with one column and leaves with ten, the
    // existing "Id" still first.
    EXPECT_EQ(CaricaOccupantiStanza(12, list, true), 40);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.columnCount(), 10);
    EXPECT_EQ(list.column(1).Text, "Id");
    EXPECT_EQ(list.column(2).Text, parolaChiave("Nome"));
    EXPECT_EQ(list.column(10).Text, "Cod");
    const QStringList first{"7", "Ada Rossi", "BB", "Cash", "80,50", "Euro", "50,00", "10/01/2026", "", "301"};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(list.item(1).cell(c), first[c]) << c;
    // The second guest has a NULL deposit, which shows as a plain "0" and not in the two-decimal
    // form of "50,00".
    EXPECT_EQ(list.item(2).cell(occupant::Deposit), "0");

    // With false the first argument is already a booking code. The list is refilled rather than
    // extended, so it still has two lines after the second call.
    EXPECT_EQ(CaricaOccupantiStanza(40, list, false), 40);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(CaricaOccupantiStanza(0, list, false), 0);
    EXPECT_EQ(list.count(), 0);
    HotelSite::booking(41, 13, QDate(2026, 1, 10), QDate(2026, 1, 20), false);
    EXPECT_EQ(CaricaOccupantiStanza(13, list, true), 0);  // not checked in
    // A booking code without guests is returned as it came, so the result alone does not prove
    // that the booking exists; the list is still emptied.
    EXPECT_EQ(CaricaOccupantiStanza(55, list, false), 55);
    EXPECT_EQ(list.count(), 0);
}

// A stay paid by receipt stays checked in until someone closes it: when the room's next guest is
// checked in before that, the room is theirs (the guests shown, the booking the room's charges go
// to), on their arrival day too, not the older stay's.
TEST(Occupants, TheRoomsStayIsTheOneInForce) {
    HotelSite site;
    const QDate today = HotelSite::today();
    HotelSite::booking(40, 12, today.addDays(-3), today, true);  // left this morning, never closed
    HotelSite::guest(7, 40, "Ada Rossi", 301);
    // Both stays are checked in and both periods touch today, so neither the flag nor the dates
    // alone pick one; the stay that began later has to win.
    HotelSite::booking(41, 12, today, today.addDays(2), true);
    HotelSite::guest(8, 41, "Bea Verdi", 302);
    ListModel list;
    EXPECT_EQ(CaricaOccupantiStanza(12, list, true), 41);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).cell(occupant::Name), "Bea Verdi");
    // A sale charged to the room (the table bill, the cash desk) goes to the same stay.
    HotelSite::product(7, "Birra");
    // Booking 0 is passed, so the posting must find the stay from the room itself; the next check
    // reads back which one it chose.
    ASSERT_GT(HotelSite::post(12, "Birra", "1", "4", "4", "Consumi", false, 0, 302), 0);
    EXPECT_EQ(HotelSite::value("SELECT CodPrenotazione FROM MovimentiClienteHotel").toInt(), 41);
    // Nobody else in the room: the stay on its departure day is still the room's.
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET FlagCheckIn = 0 WHERE CodPrenotazione = 41");
    // Clearing the flag of booking 41 leaves 40 as the only checked-in stay, and its end date of
    // today does not rule it out.
    EXPECT_EQ(CaricaOccupantiStanza(12, list, true), 40);
}

TEST(Occupants, StayStateAndCustomerLookups) {
    HotelSite site;
    HotelSite::room(12, "12", 1);
    CaricaStanzeRAM();
    const QDate today = HotelSite::today();
    HotelSite::booking(1, 12, today.addDays(1), today.addDays(3), false, 0, 301);
    HotelSite::booking(2, 12, today, today.addDays(3));
    HotelSite::booking(3, 12, today.addDays(5), today.addDays(6), true);
    // State 0 is a stay still to come, 1 one whose arrival day has been reached without check-in,
    // 2 one checked in. Booking 3 starts in five days and is still 2, so the flag outranks the
    // dates. An unknown code gives 0.
    EXPECT_EQ(FlagInCasa(1), 0);
    EXPECT_EQ(FlagInCasa(2), 1);
    EXPECT_EQ(FlagInCasa(3), 2);
    EXPECT_EQ(FlagInCasa(99), 0);
    // A value its test cannot read is logged, and the state that test sets is taken: no arrival
    // date reads as arrived, no check-in flag as in house.
    HotelSite::booking(4, 12, today.addDays(5), today.addDays(6));
    HotelSite::booking(5, 12, today.addDays(5), today.addDays(6));
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET DataInizioPeriodo = NULL WHERE CodPrenotazione = 4");
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET FlagCheckIn = NULL WHERE CodPrenotazione = 5");
    // The log has to be empty here, because the counts below are cumulative: one entry after
    // booking 4, two after booking 5.
    ASSERT_TRUE(site.siteErrorLog().isEmpty());
    EXPECT_EQ(FlagInCasa(4), 1);
    EXPECT_EQ(site.siteErrorLog().count("FlagInCasa"), 1) << site.siteErrorLog().toStdString();
    EXPECT_EQ(FlagInCasa(5), 2);
    EXPECT_EQ(site.siteErrorLog().count("FlagInCasa"), 2) << site.siteErrorLog().toStdString();
    BookingEntryWindow& entry = bookingEntryWindow();
    entry.dtPeriodoDa = today;
    // Code 0 stands for the booking being entered: its state comes from the arrival date in the
    // entry window, so today gives 1 and tomorrow gives 0.
    EXPECT_EQ(FlagInCasa(0), 1);
    entry.dtPeriodoDa = today.addDays(1);
    EXPECT_EQ(FlagInCasa(0), 0);
    EXPECT_EQ(CercaPrenotazioneDaCliente(301), 1);
    // The label goes from customer to booking to room, and relies on the rooms loaded into memory
    // at the start. A customer without a booking gives code 0 and an empty label.
    EXPECT_EQ(LabelStanzaCliente(301), "12");
    EXPECT_EQ(CercaPrenotazioneDaCliente(302), 0);
    EXPECT_EQ(LabelStanzaCliente(302), "");
}

TEST(BookingDocumentRows, DepositUpsertAndCharges) {
    HotelSite site;
    for (const char* description : {"acconto", "ACCONTO"})
        RegistraMovimentiPrenotazione(40, 301, description, 150, 1, "", "", "Doppia", "", 1);
    RegistraMovimentiPrenotazione(40, 301, "Doppia", 60, 3, "Fattura", QString(60, 'x'), "Doppia", "", 1);
    RegistraMovimentiPrenotazione(0, 301, "Doppia", 60, 3, "Fattura", "", "Doppia", "", 1);
    // Four calls leave three rows: the two deposit calls differ only in letter case and share one
    // row, while each charge adds its own.
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM StoricoMovimenti").toInt(), 3);
    QSqlQuery q = dbPrenotazioni.query("SELECT Descrizione, Importo, Quantità, NumDocumento, IdPrenotazione FROM StoricoMovimenti ORDER BY ID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "ACCONTO");  // the second save rewrote every column
    // A deposit is stored with its sign reversed, 150 x 1 becoming -150; a charge stays positive,
    // 60 x 3 = 180.
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -150);
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 180);
    // The document number passed had 60 characters and is cut to 50.
    EXPECT_EQ(q.value(3).toString(), QString(50, 'x'));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(4).toInt(), 0);
}

TEST(HotelCalendar, MonthEndsAndLeapYears) {
    struct Case {
        QDate day, end;
    } cases[] = {
        {QDate(2024, 2, 3), QDate(2024, 2, 29)}, {QDate(2023, 2, 28), QDate(2023, 2, 28)}, {QDate(2024, 4, 1), QDate(2024, 4, 30)},
        {QDate(2024, 12, 9), QDate(2024, 12, 31)}, {QDate(1900, 2, 1), QDate(1900, 2, 28)}, {QDate(2100, 2, 10), QDate(2100, 2, 28)},
        {QDate(2000, 2, 1), QDate(2000, 2, 29)},
    };
    for (const Case& c : cases) EXPECT_EQ(CalcolaDataFineMese(c.day), c.end) << c.day.toString().toStdString();
    // The result is the length of February, not a yes or no. Century years are leap years only
    // when 400 divides them: 2000 gives 29, 1900 and 2100 give 28.
    EXPECT_EQ(AnnoBisestile(2000), 29);
    EXPECT_EQ(AnnoBisestile(1900), 28);
    EXPECT_EQ(AnnoBisestile(2100), 28);
    EXPECT_EQ(AnnoBisestile(2023), 28);
}

TEST(HotelCalendar, WeekdaysOfMay2024) {
    HotelSite site;
    // The table starts at the first of the month whatever day is passed: entry 1 is Wednesday 1
    // May, and entry 60 is 31 days of May plus 29 of June.
    VetGiorniFestivi(QDate(2024, 5, 15));
    EXPECT_EQ(VetGiorniSettimana()[1], parolaChiave("Mer"));
    EXPECT_EQ(VetGiorniSettimana()[6], parolaChiave("Lun"));
    EXPECT_EQ(VetGiorniSettimana()[60], parolaChiave("Sab"));  // 29 June 2024
    EXPECT_FALSE(VetGiorniSettimana()[60].isEmpty());
}

TEST(HotelLookups, AgenciesRoomTypesAndDocumentTypes) {
    HotelSite site;
    dbPrenotazioni.exec("INSERT INTO ElencoAgenzie (IDAgenzia, NomeAgenzia) VALUES (4, 'Viaggi Sud')");
    dbPrenotazioni.exec("INSERT INTO TabServizi (CodServizio, NomeServizio) VALUES (2, 'Doppia')");
    dbPrenotazioni.exec("INSERT INTO TipoDoc (IDDoc, Documento) VALUES (9, 'Patente')");
    EXPECT_EQ(cercacodagenzia(4), "Viaggi Sud");
    // A name that is not found comes back as one blank and a code as 0, so a caller testing for an
    // empty name would miss the failure.
    EXPECT_EQ(cercacodagenzia(5), " ");
    EXPECT_EQ(TrovaCodiceServizio("Doppia"), 2);
    EXPECT_EQ(TrovaCodiceServizio("Singola"), 0);
    EXPECT_EQ(TrovaNomeServizio(3), " ");
    EXPECT_EQ(CercaIdTipoDocumento("Patente"), 9);
    EXPECT_EQ(CercaNomeTipoDocumento(1), " ");
    ComboField combo;
    CaricaTipiDocumento(combo);
    EXPECT_EQ(combo.list, (QStringList{"Carta d'Identità", "Passaporto", "Patente", " "}));
    // The blank entry closes the list and is also the one selected after loading.
    EXPECT_EQ(combo.text, " ");
}

// A room's list printed from the till heads its page with the guests of the room's checked-in stay,
// found through the customers' table: the first four of six, the caller's code left at the last.
TEST(Occupants, ARoomsListPrintIsHeadedByItsGuests) {
    HotelSite site;
    HotelSite::booking(40, 12, QDate(2026, 1, 10), QDate(2026, 1, 20), true);
    HotelSite::booking(41, 13, QDate(2026, 1, 10), QDate(2026, 1, 20), false);
    HotelSite::guest(1, 41, "Zeno Neri", 399);  // a stay not checked in heads nothing
    const char* names[] = {"Ada Rossi", "Bea Rossi", "Carlo Rossi", "Dino Rossi", "Elsa Rossi", "Fabio Rossi"};
    for (int i = 0; i < 6; ++i) {
        // The customer codes 301 to 306 match the IdCliente of the guests; that link is how the
        // heading finds the names.
        DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (?, ?)", {301 + i, QString(names[i])});
        HotelSite::guest(10 + i, 40, names[i], 301 + i);
    }
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (399, 'Zeno Neri')");
    CaricaClientiRAM();
    std::array<QString, 8> heading;
    // The presenter copies the texts of the first record, numbered from 1, so slot 0 of the array
    // stays unused.
    setPreviewPresenter([&](PreviewModel& m) {
        for (int k = 1; k <= 7; ++k) heading[size_t(k)] = m.job.array[0].Testo[k];
    });
    ListModel list;
    list.Name = "LstConsumiDaPagare";
    list.addColumn("Data");
    list.add("15/01/2026");
    QString title1 = "Conto", title2 = "Camera 12";
    qint32 code = 0;
    StampaLista(list, title1, title2, 1, 0, 0, 0, parolaChiave("Stanza") + ":12", code);
    EXPECT_EQ((QStringList{heading[1], heading[2], heading[3], heading[4]}),
              (QStringList{"Ada Rossi", "Bea Rossi", "Carlo Rossi", "Dino Rossi"}));
    EXPECT_EQ(heading[5], "Conto");
    EXPECT_EQ(heading[6], "Camera 12");
    EXPECT_EQ(heading[7], "*");
    // The code passed as 0 comes back as 306, the sixth guest, although the heading shows only the
    // first four.
    EXPECT_EQ(code, 306);

    StampaLista(list, title1, title2, 1, 0, 0, 0, parolaChiave("Stanza") + ":13", code);
    EXPECT_EQ(heading[1], "");
    // The presenter holds a reference to the local heading array, so it is removed before that
    // array goes out of scope.
    setPreviewPresenter({});
}
