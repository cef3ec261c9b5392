/*
 * Checks how order rows become the lines of a kitchen batch. The first tests work on the batch
 * itself: filling a slot, growing, clearing, and the hand-over that one holder at a time may own.
 * The others run the two preparing routines, one taking a new order from the window, the other
 * comparing a changed order with its stored lines, and compare the slots, counted from 1, with a
 * table of expected values. Dishes whose centre cannot be found come back as a list of names.
 */
#include "restaurant/kitchen/kitchenrouting.h"

#include "core/base/keywords.h"
#include "kitchenorder.h"
#include "modalscript.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(KitchenBatch, ValorizzaFillsPlacedSlotsOnly) {
    KitchenSite s;
    KitchenBatch b;
    s.window.texts["txtCoperti"] = "4";
    // The codes 12 and 7 come back as "-V12-V7": the double's variantName makes the V names, and
    // the zeros add no text. The return value is the number of the slot filled.
    EXPECT_EQ(ValorizzaVetPerStampa(b, "1", "12", "Sala1", 0, 12, 0, 7, "350", 1, "ELI", "Mario"), 1);
    const RigaPerStampa& r = b.slot(1);
    EXPECT_EQ(r.Centro, "Cucina");
    EXPECT_EQ(r.Varianti, "-V12-V7");
    EXPECT_EQ(r.Coperti, 4);
    EXPECT_EQ(r.Peso, 350);
    EXPECT_EQ(r.Stato, "ELI");
    EXPECT_EQ(r.Piatto, "***");  // the caller's

    // Blank centre, unknown dish: nothing placed, the slot as it was.
    b.slot(2).Varianti = "keep";
    EXPECT_EQ(ValorizzaVetPerStampa(b, "3", "12", "Sala1", 5, 0, 0, 0, "", 2, "ELI", "Mario"), 0);
    EXPECT_EQ(ValorizzaVetPerStampa(b, "99", "12", "Sala1", 5, 0, 0, 0, "", 2, "ELI", "Mario"), 0);
    EXPECT_EQ(b.slot(2).Varianti, "keep");
    // "keep" proves that the slot was not reset, and "***" that no centre was written to it.
    EXPECT_EQ(b.slot(2).Centro, "***");

    // Covers or a weight that are empty, and covers that are no number, count as 0 and do not stop
    // the row. Slot 3 is filled again in each round, so the last case also shows that old zeros
    // are overwritten.
    for (const auto& [covers, weight, expCovers, expWeight] :
         std::vector<std::tuple<QString, QString, int, int>>{{"", "", 0, 0}, {"abc", "0", 0, 0}, {"4", "350", 4, 350}}) {
        s.window.texts["txtCoperti"] = covers;
        ASSERT_EQ(ValorizzaVetPerStampa(b, "2", "1", "S", 0, 0, 0, 0, weight, 3, "ELI", "M"), 3);
        EXPECT_EQ(b.slot(3).Coperti, expCovers);
        EXPECT_EQ(b.slot(3).Peso, expWeight);
    }
}

TEST(KitchenBatch, NoSlotCap) {
    KitchenSite s;
    KitchenBatch b;
    for (int i = 1; i <= 250; ++i) ASSERT_EQ(ValorizzaVetPerStampa(b, "1", "1", "S", 0, 0, 0, 0, "", i, "ELI", "M"), i);
    b.NumRighePerStampa = 250;
    // Slot 0 is not among the lines: a count of 250 gives slots 1 to 250.
    EXPECT_EQ(b.lines().size(), 250u);
    b.PulisciVetGlobale();
    EXPECT_EQ(b.slot(250).Centro, "***");
    EXPECT_EQ(b.slot(250).Tavolo, "999");
}

// The clearing puts every field of every filled slot back to its empty value; slot 0 and the
// count stay as they were.
TEST(KitchenBatch, ClearingEmptiesEveryFieldOfTheSlots) {
    KitchenBatch b;
    // Each value differs from the empty one of its field, so a field left out of the clearing
    // would be noticed. The values follow the order in which RigaPerStampa declares its fields;
    // reordering them there changes what this line means.
    const RigaPerStampa filled{3, "12", "Sala1", "Carbonara", 2, 4, "MOD", "+Olio", 350, "Cucina", "Mario"};
    // Three entries for a count of 2, because index 0 is not a ticket line.
    b.VetPerStampa = {filled, filled, filled};
    b.NumRighePerStampa = 2;
    b.PulisciVetGlobale();
    for (int i = 1; i <= 2; ++i) {
        const RigaPerStampa& r = b.slot(i);
        EXPECT_EQ(std::make_tuple(r.QuantitaPrecedente, r.Quantita, r.Coperti, r.Peso), std::make_tuple(0, 0, 0, 0)) << i;
        EXPECT_EQ(QStringList({r.Tavolo, r.Sala, r.Piatto, r.Stato, r.Varianti, r.Centro, r.Cameriere}),
                  QStringList({"999", "***", "***", "***", "", "***", "***"}))
            << i;
    }
    EXPECT_EQ(b.VetPerStampa[0].Piatto, "Carbonara");
    EXPECT_EQ(b.NumRighePerStampa, 2);
}

TEST(KitchenBatch, SecondHandOverWaitsForTheFirst) {
    KitchenSite s;
    // Held by pointer so that the wait hook below can end it while the second constructor is still
    // running.
    auto first = std::make_unique<KitchenHandOver>();
    ASSERT_TRUE(first->acquired());
    int waits = 0;
    s.clock().onWait = [&](int) {
        // The first two waits leave the hand-over taken; the third frees it, so the second gets it
        // after exactly 3 waits.
        if (++waits == 3) first.reset();  // the first ends while the second waits
    };
    KitchenHandOver second;
    EXPECT_TRUE(second.acquired());
    EXPECT_EQ(waits, 3);
    // The hook refers to waits and first, which are destroyed before s, so it must not stay
    // installed.
    s.clock().onWait = nullptr;

    // The argument limits the wait. Nothing can free the hand-over meanwhile, as second lives
    // until the end of the test.
    KitchenHandOver third(1000);  // second still held: refused after the wait
    EXPECT_FALSE(third.acquired());
}

TEST(KitchenRouting, NewOrderPlacesPrintableRowsWithTheirCentres) {
    KitchenSite s;
    parolechiavetradotte();
    s.window.texts["txtCoperti"] = "";
    // Sub-items as used here: 1 quantity, 2 dish name, 6 and 8 variant texts, 12 weight, 14 and 20
    // print marks, 18 dish code. "Segue" as a quantity is no number and gives 0.
    s.window.add({{1, "Segue"}, {2, "Segue"}});                                   // first: no centre
    s.window.add({{1, "2"}, {2, "Carbonara"}, {18, "1"}, {6, "+Olio"}, {8, "x"}});
    // A course call has no dish code and takes the centre of the row placed before it, here Cucina
    // from Carbonara.
    s.window.add({{1, "1"}, {2, "Segue"}});
    s.window.add({{1, "1"}, {2, "Segue Primi"}});
    s.window.add({{1, "1"}, {2, "Birra"}, {18, "2"}, {14, "NO STAMPA"}});           // held back
    // Placed, unlike the row above: its mark is in sub-item 20 and in small letters.
    s.window.add({{1, "3"}, {2, "Birra"}, {18, "2"}, {20, "no stampa"}, {12, "420"}});
    s.window.add({{1, "1"}, {2, "Nuovo"}, {18, "77"}});                            // found nowhere
    s.window.add({{1, "1"}, {2, "Tiramisu"}, {18, "4"}});
    // The answer from memory wins over the table: Tiramisu goes to Dolci although its record says
    // Pasticceria. For the other codes nullopt leaves the table to answer.
    kitchenServices().dishCentreInMemory = [](const QString& code) {
        return code == "4" ? std::optional<QString>("Dolci") : std::nullopt;
    };
    KitchenBatch b;
    const QStringList unknown = PreparaStampaAutomaticaNew("NEW", s.window, b);
    EXPECT_EQ(unknown, QStringList{"Nuovo"});  // named to the waiter by the dish
    // Eight rows less the one held back. Nuovo keeps its slot, with an empty centre, although it
    // is also reported.
    ASSERT_EQ(b.NumRighePerStampa, 7);
    struct Exp {
        QString piatto, centro, varianti;
        int qty, peso;
    } exp[] = {{"Segue", "", "", 0, 0},          {"Carbonara", "Cucina", "#+Olio#x", 2, 0}, {"Segue", "Cucina", "", 1, 0},
               {"Segue Primi", "Cucina", "", 1, 0}, {"Birra", "Bar", "", 3, 420},            {"Nuovo", "", "", 1, 0},
               {"Tiramisu", "Dolci", "", 1, 0}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const RigaPerStampa& r = b.slot(i + 1);
        EXPECT_EQ(r.Piatto, exp[i].piatto);
        EXPECT_EQ(r.Centro, exp[i].centro);
        EXPECT_EQ(r.Varianti, exp[i].varianti);
        EXPECT_EQ(r.Quantita, exp[i].qty);
        EXPECT_EQ(r.Peso, exp[i].peso);
        EXPECT_EQ(r.Stato, "NEW");
        EXPECT_EQ(r.Coperti, 0);
        EXPECT_EQ(r.Tavolo, "12");
        EXPECT_EQ(r.Cameriere, "Mario");
    }
}

TEST(KitchenRouting, ChangedOrderPlacesRowsThatNeedTheKitchen) {
    KitchenSite s;
    // The null waiter leaves Cameriere at its empty value "***", as checked at the end.
    s.header(50, QVariant());
    s.line(50, "10000", 2);
    s.line(50, "20000", 3);
    s.line(50, "40000", 1, "350");
    s.line(50, "30000", 1);
    ListModel& l = s.window.rows;
    // Here 16 is the row's state, 17 the stored line it came from and 5 the variant text that is
    // placed; the "x" in 7 two rows below does not reach the slot.
    s.window.add({{1, "1"}, {2, "Carbonara"}, {16, "Nor"}, {17, "10000"}, {18, "1"}});                          // no
    // A request to print again places even an unchanged row, as RIS and with a previous quantity
    // of 0, not the stored 2.
    s.window.add({{1, "2"}, {2, "Carbonara"}, {16, "Nor"}, {17, "10000"}, {18, "1"}, {20, "MANDA IN STAMPA"}});  // RIS
    s.window.add({{1, "3"}, {2, "Carbonara"}, {16, "Mod"}, {17, "10000"}, {18, "1"}, {5, "+Olio"}, {7, "x"}});  // 2->3
    s.window.add({{1, "1"}, {2, "Birra"}, {16, "Mod"}, {17, "20000"}, {18, "2"}});                               // 3->1
    // The quantity is 1 as before; the weight going from 350 to 420 is enough to place the row.
    s.window.add({{1, "1"}, {2, "Tiramisu"}, {16, "Mod"}, {17, "40000"}, {18, "4"}, {12, "420"}});              // weight
    s.window.add({{1, "1"}, {2, "Pane"}, {16, "Mod"}, {17, "30000"}, {18, "3"}, {5, "+Sale"}});                 // same: no
    // With no stored line of that name the row is still placed, as a change from 0 to 2.
    s.window.add({{1, "2"}, {2, "Birra"}, {16, "Mod"}, {17, "gone"}, {18, "2"}});                               // prev 0
    s.window.add({{1, "1"}, {2, "Birra"}, {16, "New"}, {18, "2"}, {20, "manda in stampa"}});                    // RIS
    s.window.add({{1, "1"}, {2, "  "}, {16, "New"}, {18, "2"}});                                                  // no name
    s.window.add({{1, "1"}, {2, "Birra"}, {16, ""}, {18, "2"}, {20, "NO STAMPA"}});                             // held
    KitchenBatch b;
    PreparaStampaAutomaticaModificato("50", l, s.window, b);
    EXPECT_EQ(s.window.texts["EsitoStampa"], "StampaOk");
    // Of the ten rows four stay out: the unchanged Carbonara, Pane, the nameless one and the one
    // held back.
    ASSERT_EQ(b.NumRighePerStampa, 6);
    struct Exp {
        QString stato;
        int qty, prev;
        QString centro, varianti;
    } exp[] = {{"RIS", 2, 0, "Cucina", ""},    {"Mod", 3, 2, "Cucina", "+Olio"}, {"Mod", 1, 3, "Bar", ""},
               {"Mod", 1, 1, "Pasticceria", ""}, {"Mod", 2, 0, "Bar", ""},         {"RIS", 1, 0, "Bar", ""}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const RigaPerStampa& r = b.slot(i + 1);
        EXPECT_EQ(r.Stato, exp[i].stato);
        EXPECT_EQ(r.Quantita, exp[i].qty);
        EXPECT_EQ(r.QuantitaPrecedente, exp[i].prev);
        EXPECT_EQ(r.Centro, exp[i].centro);
        EXPECT_EQ(r.Varianti, exp[i].varianti);
        // Table, room and covers come from the stored header, not from the window, which says 12,
        // Sala1 and 4.
        EXPECT_EQ(r.Tavolo, "7");
        EXPECT_EQ(r.Sala, "Veranda");
        EXPECT_EQ(r.Coperti, 3);
        EXPECT_EQ(r.Cameriere, "***");
    }
}

// A dish added to a stored order whose centre is found nowhere is named, as on a new order, so
// the waiter learns it reached no kitchen; a dish without a centre of its own and a course call are not.
TEST(KitchenRouting, ChangedOrderNamesTheDishesWithoutACentre) {
    KitchenSite s;
    s.header(52);
    s.window.add({{1, "1"}, {2, "Orata"}, {16, "New"}, {18, "99"}});
    s.window.add({{1, "1"}, {2, "Birra"}, {16, "New"}, {18, "2"}});
    s.window.add({{1, "1"}, {2, "Pane"}, {16, "New"}, {18, "3"}});
    s.window.add({{1, "1"}, {2, "Segue Primi"}, {16, "New"}, {18, "98"}});
    KitchenBatch b;
    EXPECT_EQ(PreparaStampaAutomaticaModificato("52", s.window.rows, s.window, b), QStringList{"Orata"});
    // Being reported does not cost a dish its slot: Orata is counted with the other three.
    EXPECT_EQ(b.NumRighePerStampa, 4);
    EXPECT_EQ(b.slot(2).Centro, "Bar");
}

TEST(KitchenRouting, ChangedOrderWithoutHeaderOrTicketsSaysSo) {
    KitchenSite s;
    s.window.add({{1, "1"}, {2, "Carbonara"}, {16, "Nor"}, {17, "10000"}, {18, "1"}});
    KitchenBatch b;
    // A count that no routine here would produce, to show that the batch is left alone when
    // nothing is prepared.
    b.NumRighePerStampa = 5;
    ModalScript script;
    // The answer is set up before the call because the message box is modal and would hold the
    // routine until someone closed it.
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    PreparaStampaAutomaticaModificato("51", s.window.rows, s.window, b);
    EXPECT_EQ(s.window.texts["EsitoStampa"], "Nok");
    EXPECT_EQ(b.NumRighePerStampa, 5);
}

}  // namespace
