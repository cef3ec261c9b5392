/*
 * Fills an in-memory restaurant database with tables, orders and bookings, runs
 * CaricaVettoreTavoli and checks the global VettoreTavoli it leaves behind. Each test creates its
 * MasterSite first, then sets the colours, working mode and rows, because the load reads all of
 * these from shared state. A change to any of them shows up in the vector only after another load.
 */
#include "core/base/stationstate.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "restaurant/tableplan/tablevector.h"
#include "mastersite.h"

#include <gtest/gtest.h>

namespace {

// Four different values, so a wrong colour in a failed check tells which state was chosen instead.
constexpr qint32 kFree = 1, kBusy = 2, kReserved = 3, kPreBill = 4;

void colours() {
    StationSettings& s = stationSettings();
    s.ColoreLibero = kFree;
    s.ColoreOccupato = kBusy;
    s.ColorePrenotato = kReserved;
    s.ColorePreconto = kPreBill;
}

// The room is a QVariant so that a row can hold a real NULL, which a QString parameter would not
// make explicit.
void table(int number, const QVariant& room, const QString& label) {
    dbZorid.exec("INSERT INTO TabellaTavoli (NumTavolo, Sala, Label) VALUES (?,?,?)", {number, room, label});
}
void order(const QString& table, const QString& room) {
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (1,?,?)", {table, room});
}
void booking(const QString& table, const QString& room, bool preBill) {
    dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, PrecontoStampato) VALUES (?,?,?)", {table, room, preBill});
}

}  // namespace

TEST(TableVector, ColoursByOrdersAndBookings) {
    MasterSite site;
    colours();
    station().workingMode = "ZORID_CASSA";
    table(1, "Sala d'Angolo", "Uno");   // open order
    table(2, "Sala d'Angolo", "Due");   // booking only
    table(3, "Sala d'Angolo", "Tre");   // order and printed pre-bill
    table(4, "Sala d'Angolo", "");      // order and booking without pre-bill
    table(1, "Terrazza", QString());    // same number, other room: free
    table(5, QVariant(), QString());    // null room
    order("1", "Sala d'Angolo");
    booking("2", "Sala d'Angolo", false);
    order("3", "Sala d'Angolo");
    booking("3", "Sala d'Angolo", true);
    order("4", "Sala d'Angolo");
    booking("4", "Sala d'Angolo", false);
    CaricaVettoreTavoli();
    ASSERT_EQ(VettoreTavoli.size(), 7u);
    // Listed in insertion order. An order outranks a booking without pre-bill (table 4 gives 2,
    // not 3), while a printed pre-bill outranks the order (table 3 gives 4).
    const std::vector<qint32> expected = {kBusy, kReserved, kPreBill, kBusy, kFree, kFree};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(VettoreTavoli[i].ColoreStato, expected[i]) << i;
        EXPECT_EQ(VettoreTavoli[i].StatoConto, 0);
    }
    EXPECT_EQ(VettoreTavoli[0].NumTavolo, "1");
    EXPECT_EQ(VettoreTavoli[0].Sala, "Sala d'Angolo");
    EXPECT_EQ(VettoreTavoli[0].Label, "Uno");
    EXPECT_EQ(VettoreTavoli[5].Sala, "");
    EXPECT_TRUE(VettoreTavoli[6].NumTavolo.isEmpty());  // the trailing empty element

    // a pre-bill colour equal to the windows' background: occupied instead
    restaurantSettings().coloreSfondo = kPreBill;
    CaricaVettoreTavoli();
    EXPECT_EQ(VettoreTavoli[2].ColoreStato, kBusy);
    // Covers both loads. The apostrophe in the room name would end a quoted SQL literal early if
    // it were not escaped or bound.
    EXPECT_TRUE(site.logLines().isEmpty());
}

TEST(TableVector, OtherModesAndFailures) {
    MasterSite site;
    colours();
    table(1, "Sala", "Uno");
    // Lower-case "zorid" is here because the mode comparison is case-sensitive. Size 1 means just
    // the trailing empty element, although a table row exists.
    for (const char* mode : {"CASSA", "MAGAZZINO", "BOOKING", "zorid"}) {
        station().workingMode = mode;
        CaricaVettoreTavoli();
        EXPECT_EQ(VettoreTavoli.size(), 1u) << mode;
    }
    station().workingMode = "ZORID";
    dbZorid.exec("DROP TABLE TabellaPrenotazioni");  // a failing look-up keeps the colour so far
    order("1", "Sala");
    CaricaVettoreTavoli();
    ASSERT_EQ(VettoreTavoli.size(), 2u);
    EXPECT_EQ(VettoreTavoli[0].ColoreStato, kBusy);
    EXPECT_EQ(site.logLines().size(), 1);
    // The log count is cumulative: one line from the failed booking look-up plus one from this
    // failed table query makes 2.
    dbZorid.exec("DROP TABLE TabellaTavoli");
    CaricaVettoreTavoli();
    EXPECT_EQ(VettoreTavoli.size(), 1u);
    EXPECT_EQ(site.logLines().size(), 2);
    EXPECT_TRUE(site.logLines().last().endsWith("-frmPrincipale-CaricaVettoreTavoli-]"));
}
