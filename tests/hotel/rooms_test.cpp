#include "core/base/keywords.h"
#include "hotel/rooms.h"
#include "hotelsite.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct RoomsSite : HotelSite {
    RoomsSite() {
        room(12, "12", 2);
        room(5, "A1", 1);
        room(30, "Suite", 3);
        room(44, "Garage", 4, false);  // no amenities row: unknown
        CaricaStanzeRAM();
    }
};

}  // namespace

TEST(RoomsTable, LoadsByOrderAndLooksUp) {
    RoomsSite site;
    ASSERT_EQ(StanzeRam().size(), 5u);  // blank, three rooms, blank
    EXPECT_EQ(StanzeRam()[1].Label, "A1");
    EXPECT_EQ(CercaNumeroStanza(12), "12");
    EXPECT_EQ(CercaNumeroStanza(44), "");
    EXPECT_EQ(CercaNumeroStanza(0), "");
    EXPECT_EQ(CercaIdStanza("a1"), 5);
    EXPECT_EQ(CercaIdStanza("A1 "), 0);
    EXPECT_EQ(CercaIdStanza(""), 0);
}

TEST(RoomsTable, ComboModes) {
    RoomsSite site;
    const QDate today = HotelSite::today();
    HotelSite::booking(1, 12, today, today.addDays(2), true);
    HotelSite::booking(2, 12, today.addDays(-9), today.addDays(-5), true);  // over, still checked in
    HotelSite::booking(3, 5, today.addDays(1), today.addDays(3));
    struct Case {
        int mode;
        QStringList entries;
    } cases[] = {
        {0, {"", "A1", "12", "Suite", ""}},
        {1, {"", "A1", "Suite", ""}},
        {2, {"", "12"}},
        {3, {"", "12", "12"}},
        {9, {""}},
    };
    for (const Case& c : cases) {
        ComboField combo;
        combo.text = "old";
        CaricaStanze(combo, c.mode, today, today, false);
        EXPECT_EQ(combo.list, c.entries) << c.mode;
        EXPECT_EQ(combo.text, "");
    }
    ComboField kept;
    kept.text = "Z9";
    CaricaStanze(kept, 2, today, today, true);
    EXPECT_EQ(kept.list, (QStringList{"", "12", "Z9"}));
    EXPECT_EQ(kept.text, "Z9");
}

TEST(RoomsTable, StatusAndCheckOutDay) {
    RoomsSite site;
    const QDate today = HotelSite::today();
    HotelSite::booking(1, 12, today.addDays(-2), today, true);
    HotelSite::booking(2, 5, QDate(2026, 2, 3), QDate(2026, 2, 5));
    HotelSite::booking(3, 30, today.addDays(-2), today.addDays(1), true);
    EXPECT_EQ(LeggiStatusPrenotazione(12), parolaChiave("Occupata"));
    EXPECT_EQ(LeggiStatusPrenotazione(5), parolaChiave("Prenotata") + " 03/02/2026");
    EXPECT_EQ(LeggiStatusPrenotazione(44), parolaChiave("Libera"));
    EXPECT_TRUE(ControllaDataCheckOut("1"));
    EXPECT_FALSE(ControllaDataCheckOut("3"));
    EXPECT_FALSE(ControllaDataCheckOut("99"));
    EXPECT_FALSE(ControllaDataCheckOut(""));
    dbPrenotazioni.exec("UPDATE SituazioneServizi SET DataFinePeriodo = ? WHERE CodPrenotazione = 1", {QDateTime(today, QTime(10, 0))});
    EXPECT_FALSE(ControllaDataCheckOut("1"));  // a stored time of day never equals today
}

TEST(RoomAvailability, NightsOverlapHalfOpen) {
    struct Period {
        int from, to;
        bool taken;
    } periods[] = {
        {15, 20, false},  // begins on the departure day
        {5, 10, false},   // ends on the arrival day
        {11, 11, true},   // one day: that day's night
        {10, 10, true},
        {15, 15, false},
        {5, 20, true},    // the booking lies wholly inside
        {12, 13, true},
    };
    for (bool group : {false, true}) {
        HotelSite site;
        if (group)
            // A group's room as the shipped table holds it: its group booking, type, guest, persons and price.
            dbPrenotazioni.exec("INSERT INTO PrenotazioneGruppi (IdGroup, IdPrenotazione, IdServizio, IdStato, IdSchedaStanza, Nome, "
                                "NumPersone, Prezzo, DataInizio, DataFine) VALUES (3, 9, 2, 12, 12, 'Rossi', 2, 80.5, '2024-05-10', '2024-05-15')");
        else
            HotelSite::booking(1, 12, QDate(2024, 5, 10), QDate(2024, 5, 15));
        HotelSite::booking(2, 13, QDate(2024, 5, 10), QDate(2024, 5, 10));  // no nights: never taken
        for (const Period& p : periods)
            EXPECT_EQ(ControlloPrenotato("12", QDate(2024, 5, p.from), QDate(2024, 5, p.to)), p.taken)
                << (group ? "group " : "single ") << p.from << "-" << p.to;
        EXPECT_FALSE(ControlloPrenotato("13", QDate(2024, 5, 10), QDate(2024, 5, 11)));
        EXPECT_FALSE(ControlloPrenotato("", QDate(2024, 5, 10), QDate(2024, 5, 11)));
        EXPECT_FALSE(ControlloPrenotato("0", QDate(2024, 5, 10), QDate(2024, 5, 11)));
    }
}

TEST(RoomAvailability, AFailingQueryCountsAsTaken) {
    HotelSite site;
    EXPECT_TRUE(ControlloPrenotato("x1", QDate(2024, 5, 10), QDate(2024, 5, 11)));
    HotelSite::booking(1, 12, QDate(2024, 5, 10), QDate(2024, 5, 15));
    dbPrenotazioni.exec("DROP TABLE PrenotazioneGruppi");
    EXPECT_TRUE(ControlloPrenotato("12", QDate(2024, 5, 11), QDate(2024, 5, 12)));  // found before the group table
    EXPECT_TRUE(ControlloPrenotato("14", QDate(2024, 5, 11), QDate(2024, 5, 12)));  // the group table cannot be read
    dbPrenotazioni.close();
    EXPECT_TRUE(ControlloPrenotato("14", QDate(2024, 5, 11), QDate(2024, 5, 12)));
    EXPECT_FALSE(site.siteErrorLog().isEmpty());
}

// A room's check before a booking is stored reads the bookings still running at the period's start
// through the index on room and end, not every stay the room ever had; a new guest's contact row is
// found by its code through an index too (both files gain rows with every booking).
TEST(RoomAvailability, LooksUpThroughIndexes) {
    HotelSite site;
    struct Case {
        const char* sql;
        QVariantList params;
        const char* index;
    } const cases[] = {
        {"SELECT DataInizioPeriodo FROM SituazioneServizi WHERE IdStato = ? AND DataFinePeriodo >= ? AND date(DataInizioPeriodo) < date(?) "
         "AND date(?) < date(DataFinePeriodo) AND date(DataInizioPeriodo) < date(DataFinePeriodo) LIMIT 1",
         {12, "2024-05-11", QDate(2024, 5, 12), QDate(2024, 5, 10)},
         "USING INDEX SituazioneServizi_IdStato_DataFinePeriodo (IdStato=? AND DataFinePeriodo>?)"},
        {"SELECT 1 FROM ElencoContatti WHERE IDContatto = ?", {7}, "USING COVERING INDEX ElencoContatti_IDContatto (IDContatto=?)"},
    };
    for (const Case& c : cases) {
        QSqlQuery plan = dbPrenotazioni.query(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql, c.params);
        QString steps;
        while (plan.next()) steps += plan.value(3).toString() + ";";
        EXPECT_TRUE(steps.contains(c.index)) << c.sql << "\n" << steps.toStdString();
    }
}
