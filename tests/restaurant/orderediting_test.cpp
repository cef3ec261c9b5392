/*
 * Drives the order window as a waiter would: the tests fill its row list, call its click handlers
 * and compare the row columns, the stored records and the settings files. The handlers act on the
 * selected row, so withRows also clicks row 1. Stato tells a row that is still New from a stored
 * one (Nor) and a changed one (Mod), and decides what an edit or a delete may do. Dialogs are
 * answered by ModalScript, which has to be told of each one before the call that opens it. Windows
 * and tests also pass values through shared state such as orderTaking(), interfaceSettings() and
 * the variant globals.
 */
#include "orderrowline.h"
#include "modalscript.h"
#include "ordersite.h"
#include "cashdesk/takings/orderhistorylist.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/settings/zoridini.h"
#include "core/startup/modulepasswords.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/dishes/variantarchive.h"
#include "restaurant/dishes/variantwindow.h"
#include "restaurant/orders/coursecalls.h"
#include "restaurant/orders/deletereason.h"
#include "restaurant/orders/orderrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace col;

// The window with one row per (quantity, description, unit price, state) and row 1 selected.
OrderForm& withRows(OrderSite& site, std::initializer_list<std::array<const char*, 4>> rows) {
    // The Totale column is not filled, so a total that appears later was computed by the code
    // under test.
    OrderForm& w = site.window();
    for (const auto& r : rows) {
        // The row text is its position counted from 1, the same base that item() and select() use.
        ListItem& it = w.LstPortate().add(QString::number(w.LstPortate().count() + 1));
        it.setSubItems(Qta, r[0]);
        it.setSubItems(Descrizione, r[1]);
        it.setSubItems(PrezzoUnitario, r[2]);
        it.setSubItems(Stato, r[3]);
        it.setSubItems(Note, kPrints);
        it.setSubItems(Stampato, kPrints);
        withShownLine(it);
    }
    w.LstPortate().select(1);
    // The handler is called as well as the selection being set, because it is what makes row 1 the
    // window's current row.
    w.LstPortate_Click(1);
    return w;
}

// Keys 1 to 9 type their digit and 10 is "C", which empties the field. Key 12 types the comma in
// the price panel and leaves a row's whole quantity as it is.
void keys(OrderForm& w, const std::vector<int>& ks) {
    for (int k : ks) w.ssNumeri_Click(k);
}

QString cell(OrderForm& w, int row, int column) { return w.LstPortate().item(row).SubItems(column); }

}  // namespace

TEST(OrderEditing, Keypad) {
    struct Case {
        const char* what;
        const char* qty;
        const char* state;
        std::vector<int> keys;
        bool roomLock;
        const char* expectedQty;
        const char* expectedState;
        const char* expectedTotal;
        bool refused;
    };
    // In the first case C empties the 2, then 1, 2 and 3 give 123, the 4 is dropped and the total
    // is 123 x 5,00 = 615,00. In the second the quantity does not change, so the total stays blank
    // although the row becomes Mod.
    const std::vector<Case> cases = {
        {"three digits at most", "2", "New", {10, 1, 2, 3, 4}, false, "123", "New", "615,00", false},
        {"any key turns Nor into Mod", "2", "Nor", {12}, false, "2", "Mod", "", false},
        {"an empty state becomes New", "2", "", {5}, false, "25", "New", "125,00", false},
        {"C refused on a room station", "2", "Nor", {10}, true, "2", "Nor", "", true},
        {"digits still work there", "2", "Nor", {7}, true, "27", "Mod", "135,00", false},
    };
    for (const Case& c : cases) {
        OrderSite site;
        // The setting that bars deleting a course also bars C, which would empty the quantity.
        // Digits stay allowed: 2 followed by 7 gives 27, and 27 x 5,00 = 135,00.
        interfaceSettings().barDeleteCourse = c.roomLock;
        OrderForm& w = withRows(site, {{c.qty, "Carbonara", "5,00", c.state}});
        ModalScript script;
        if (c.refused) script.expect("FrmNewMsgBox").click("CmdOk");
        keys(w, c.keys);
        EXPECT_EQ(cell(w, 1, Qta), c.expectedQty) << c.what;
        EXPECT_EQ(cell(w, 1, Stato), c.expectedState) << c.what;
        EXPECT_EQ(cell(w, 1, Totale), c.expectedTotal) << c.what;
    }
}

TEST(OrderEditing, KeypadTypesTheCoversWhenNoRowIsSelected) {
    OrderSite site;
    OrderForm& w = withRows(site, {{"1", "Carbonara", "5,00", "New"}});
    // The click on the covers field takes the keypad away from row 1, which withRows had selected.
    w.txtCoperti_Click();
    w.txtCoperti->setText("1");
    keys(w, {2, 3, 4, 5});
    // The limit of three digits belongs to the row quantity; the covers take all five.
    EXPECT_EQ(w.txtCoperti->text(), "12345");
    w.ssNumeri_Click(10);
    EXPECT_EQ(w.txtCoperti->text(), "");
}

TEST(OrderEditing, PricePanelFieldLimits) {
    struct Case {
        const char* start;
        bool selected;
        std::vector<int> keys;
        const char* expected;
    };
    // A price takes two decimals, so after 12,5 the 5 fits and the 6 is dropped. Without a comma
    // it stops at nine digits. A digit typed over selected text replaces it, which turns 7,50 into
    // 3.
    const std::vector<Case> cases = {
        {"12,5", false, {5, 6}, "12,55"},
        {"123456789", false, {1}, "123456789"},
        {"12345678", false, {9}, "123456789"},
        {"7,50", true, {3}, "3"},
        {"12", false, {12, 5}, "12,5"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        OrderForm& w = withRows(site, {{"1", "Carbonara", "5,00", "Nor"}});
        w.cmdCambiaPrezzo_Click();
        ASSERT_TRUE(w.PannelloPrezzoAperto);
        w.txtDato->setText(c.start);
        // The selection is set explicitly in both directions, so a case does not depend on what
        // opening the panel or setting the text left selected.
        if (c.selected) w.txtDato->selectAll();
        else w.txtDato->deselect();
        keys(w, c.keys);
        EXPECT_EQ(w.txtDato->text(), c.expected) << c.start;
    }
}

TEST(OrderEditing, RegisteringThePricePanel) {
    struct Case {
        const char* what;
        const char* qty;
        const char* byWeight;
        const char* grams;
        const char* price;
        const char* panelQty;
        const char* expectTag;
        const char* expectState;
        const char* expectPrinted;
        const char* expectQty;
        const char* expectUnit;
        const char* expectTotal;
        const char* expectGrams;
    };
    // A new price alone sets the row to NO STAMPA, while a changed quantity keeps SI STAMPA even
    // with a new price, as in the last case. There 1,5 x 7,33 is 10,995 and is cut to 10,99. By
    // weight, 500 grams become 0,5 and 0,5 x 20,00 gives 10,00.
    const std::vector<Case> cases = {
        {"nothing changed", "2", "", "", "5,00", "2", "", "Nor", "SI STAMPA", "2", "5,00", "10,00", ""},
        {"price only", "2", "", "", "6,5", "2", "Manual", "Mod", "NO STAMPA", "2", "6,50", "13,00", ""},
        {"quantity", "2", "", "", "5,00", "3", "Manual", "Mod", "SI STAMPA", "3", "5,00", "15,00", ""},
        {"price ending in a comma", "1", "", "", "7,", "1", "Manual", "Mod", "NO STAMPA", "1", "7,00", "7,00", ""},
        {"by weight, grams to kilograms", "0,35", "1", "350", "20,00", "500", "Manual", "Mod", "SI STAMPA", "0,5", "20,00", "10,00", "500"},
        // The price is compared as the panel's text: the same figure typed otherwise is a new price.
        {"the same price typed otherwise", "2", "", "", "5", "2", "Manual", "Mod", "NO STAMPA", "2", "5,00", "10,00", ""},
        // The total is cut to the cent, never rounded.
        {"part quantity, total cut", "1", "", "", "7,33", "1,5", "Manual", "Mod", "SI STAMPA", "1,5", "7,33", "10,99", ""},
    };
    for (const Case& c : cases) {
        OrderSite site;
        OrderForm& w = withRows(site, {{c.qty, "Carbonara", "5,00", "Nor"}});
        // The same reference is read again after the panel closes, so registering has to change
        // this row in place.
        ListItem& row = w.LstPortate().item(1);
        row.setSubItems(Peso, c.byWeight);
        row.setSubItems(Grammi, c.grams);
        // Gives the row the price that the panel will hold, so that in this case the weight is the
        // one thing that changes.
        if (QString(c.byWeight) == "1") row.setSubItems(PrezzoUnitario, "20,00");
        w.cmdCambiaPrezzo_Click();
        EXPECT_EQ(w.Label7->text(), QString(c.byWeight) == "1" ? "Peso in grammi:" : QString::fromUtf8("Quantità:")) << c.what;
        // For a dish sold by weight the panel edits the grams, 350, and not the 0,35 in the
        // quantity column.
        EXPECT_EQ(w.TxtQtaVariaPrezzo->text(), QString(c.byWeight) == "1" ? c.grams : c.qty) << c.what;
        EXPECT_FALSE(w.ssConto->isEnabled()) << c.what;  // the window is locked while the panel is open
        w.txtDato->setText(c.price);
        w.TxtQtaVariaPrezzo->setText(c.panelQty);
        w.txtDato_GotFocus();
        w.cmdAcquisisci_Click();
        EXPECT_FALSE(w.PannelloPrezzoAperto) << c.what;
        EXPECT_TRUE(w.ssConto->isEnabled()) << c.what;
        // The tag marks a row whose price or quantity was set by hand; closing the panel without a
        // change must leave it empty.
        EXPECT_EQ(row.Tag, c.expectTag) << c.what;
        EXPECT_EQ(row.SubItems(Stato), c.expectState) << c.what;
        EXPECT_EQ(row.SubItems(Stampato), c.expectPrinted) << c.what;
        EXPECT_EQ(row.SubItems(Qta), c.expectQty) << c.what;
        EXPECT_EQ(row.SubItems(PrezzoUnitario), c.expectUnit) << c.what;
        if (QString(c.expectTag) == "Manual") EXPECT_EQ(row.SubItems(Totale), c.expectTotal) << c.what;
        EXPECT_EQ(row.SubItems(Grammi), QString(c.byWeight) == "1" ? c.expectGrams : "") << c.what;
    }
}

TEST(OrderEditing, PricePanelRefusalsAndCancel) {
    OrderSite site;
    OrderForm& w = withRows(site, {{"2", "Carbonara", "5,00", "Nor"}});
    // Waiter codes in use: only the administrator changes prices.
    orderWindowServices().UsoCodiceCameriere = [] { return true; };
    orderTaking().OperatoreComanda = "Mario";
    // No dialog is scripted here: the waiter is refused by the panel staying shut.
    w.cmdCambiaPrezzo_Click();
    EXPECT_FALSE(w.PannelloPrezzoAperto);
    orderTaking().OperatoreComanda = "Admin";
    w.cmdCambiaPrezzo_Click();
    ASSERT_TRUE(w.PannelloPrezzoAperto);
    w.txtDato->setText("9");
    w.cmdNoVariaPrezzo_Click();
    // Cancelling drops the typed 9 and leaves the row untouched.
    EXPECT_EQ(cell(w, 1, PrezzoUnitario), "5,00");
    // Reset on closing, so that later keys are not taken for input to a panel field.
    EXPECT_EQ(orderTaking().CampoPannelloAttivo, 0);
    // No numeric price keeps the panel open.
    w.cmdCambiaPrezzo_Click();
    w.txtDato->setText("abc");
    w.cmdAcquisisci_Click();
    EXPECT_TRUE(w.PannelloPrezzoAperto);
    // Without a selected row.
    w.cmdNoVariaPrezzo_Click();
    // Rows count from 1, so 0 means that no row is current.
    w.RigaCorrente = 0;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.cmdCambiaPrezzo_Click();
    EXPECT_FALSE(w.PannelloPrezzoAperto);
}

TEST(OrderEditing, HalfPortionFromTheMenuPrice) {
    OrderSite site;
    site.dish("000010", "Carbonara", 10);
    restaurantSettings().percentualeMezzaPorzione = 70;
    OrderForm& w = withRows(site, {{"3", "Carbonara", "10,00", "New"}, {"1", "Sconosciuto", "4,00", "New"}});
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    // The key shows a message box and then reprices. The later calls go straight to
    // ApplicaMezzaPorzione, which needs no dialog.
    w.CmdMezzaPorzione_Click();
    // 70 % of the menu price 10 is 7,00, and three portions make 21,00.
    EXPECT_EQ(cell(w, 1, PrezzoUnitario), "7,00");
    EXPECT_EQ(cell(w, 1, Totale), "21,00");
    EXPECT_EQ(w.LstPortate().item(1).Tag, "Manual");
    // The price is worked out from the menu and not from the row; otherwise a second call would
    // turn 7,00 into 4,90.
    w.ApplicaMezzaPorzione();  // twice: the same price
    EXPECT_EQ(cell(w, 1, PrezzoUnitario), "7,00");
    // A dish missing from the menu keeps its row.
    w.RigaSelezionata = "2";
    w.ApplicaMezzaPorzione();
    // With no menu price to start from, the row keeps its own.
    EXPECT_EQ(cell(w, 2, PrezzoUnitario), "4,00");
    // The half price is cut to the cent, and the row total is the price shown times the portions:
    // 70 % of 7,25 is 5,075, shown 5,07; two portions 10,14.
    site.dish("000011", "Amatriciana", 7.25);
    // Renames row 2 to a dish that the menu does hold, so the same row can now be repriced.
    w.LstPortate().item(2).setSubItems(Descrizione, "Amatriciana");
    w.ssNumeri_Click(10);  // the portions typed on the pad: "C", then 2
    w.ssNumeri_Click(2);
    ASSERT_EQ(cell(w, 2, Qta), "2");
    w.ApplicaMezzaPorzione();
    EXPECT_EQ(cell(w, 2, PrezzoUnitario), "5,07");
    // Cutting after the multiplication instead would give 10,15, which is not twice the price
    // shown.
    EXPECT_EQ(cell(w, 2, Totale), "10,14");
    // A stored row is saved with its new price: it becomes a change, its print markers stay.
    w.LstPortate().item(2).setSubItems(Stato, "Nor");
    w.ApplicaMezzaPorzione();
    EXPECT_EQ(cell(w, 2, Stato), "Mod");
    // Unlike a new price typed in the panel, the half portion does not switch the row to NO
    // STAMPA.
    EXPECT_EQ(cell(w, 2, Stampato), kPrints);
}

TEST(OrderEditing, SumAddAndFixedPriceSwitches) {
    OrderSite site;
    OrderForm& w = site.window();
    EXPECT_EQ(orderTaking().ModoAggiungi, 0);
    w.CmdAggiungi_Click();
    EXPECT_EQ(orderTaking().ModoAggiungi, 1);
    EXPECT_EQ(w.CmdAggiungi->text(), "Aggiungi");
    ModalScript script;
    // Each press of the price switch shows one information window, so each needs its own line in
    // the script.
    script.expect("frmInfo");
    w.CmdManuale_Click();
    // The mode is written to the station's file as well as held in the window; the empty default
    // would show up if nothing had been written.
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::StationStFisc), "Ordine", "CambiaPrezzoAutomatico", ""), "Falso");
    EXPECT_EQ(w.CmdManuale->text(), "Cambia Prezzo/Qta");
    EXPECT_FALSE(w.VariaPrezzoQta);
    script.expect("frmInfo");
    w.CmdManuale_Click();
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::StationStFisc), "Ordine", "CambiaPrezzoAutomatico", ""), "Vero");
    EXPECT_TRUE(w.VariaPrezzoQta);
    // In that mode every dish added opens the price panel on its row; back to the fixed price, none.
    site.dish("000010", "Carbonara", 8.5);
    // The first pass runs with the price asked for and ends by switching back, so the second pass
    // adds the same dish at the fixed price.
    for (const bool asked : {true, false}) {
        tap(w, "Carbonara");
        // isHidden reads the panel's own flag, while isVisible would also depend on whether the
        // window around it is shown.
        EXPECT_EQ(!w.frVariaPrezzo->isHidden(), asked) << asked;
        EXPECT_EQ(w.PannelloPrezzoAperto, asked) << asked;
        if (asked) {
            EXPECT_EQ(w.lblNomePiatto->text(), "Carbonara");
            w.cmdNoVariaPrezzo_Click();
            script.expect("frmInfo");
            w.CmdManuale_Click();
            EXPECT_EQ(w.CmdManuale->text(), "Cambia Prezzo/Qta");
        }
    }
    // The drawer goes to the main window's routine.
    int drawers = 0;
    orderWindowServices().ApriCassetto = [&] { ++drawers; };
    w.cmdCassetto_Click();
    EXPECT_EQ(drawers, 1);
}

TEST(OrderEditing, ConfirmedVariantsKeepTheirSlots) {
    struct Case {
        const char* what;
        std::array<const char*, 5> chosen;
        bool confirmed;
        const char* state;
        std::array<const char*, 5> expected;
        const char* expectedState;
    };
    // The slots are taken over by position: with a gap the third variant stays in the third
    // column. Removing all variants still counts as a change to a stored row, while a New row
    // stays New.
    const std::vector<Case> cases = {
        {"five", {"+Panna", "-Uovo", "Ben cotta", "+Pepe", "+Sale"}, true, "Nor", {"+Panna", "-Uovo", "Ben cotta", "+Pepe", "+Sale"}, "Mod"},
        {"a gap", {"+Panna", "", "Ben cotta", "", ""}, true, "New", {"+Panna", "", "Ben cotta", "", ""}, "New"},
        {"all removed", {"", "", "", "", ""}, true, "Nor", {"", "", "", "", ""}, "Mod"},
        {"not confirmed", {"+Panna", "", "", "", ""}, false, "Nor", {"-Aglio", "", "", "", ""}, "Nor"},
    };
    for (const Case& c : cases) {
        OrderSite site;
        OrderForm& w = withRows(site, {{"1", "Carbonara", "5,00", c.state}});
        // A variant already on the row shows the difference between overwritten and left alone
        // when the choice is not confirmed.
        w.LstPortate().item(1).setSubItems(Variante, "-Aglio");
        ModalScript script;
        QString tagWhileOpen;
        // Stands in for the variant window, which reports through the globals VariantiScelte and
        // VariantiConfermate. The key's tag has to be read in here because it is cleared once the
        // window closes.
        script.expect("Varianti").then([&](Form& f) {
            tagWhileOpen = controlTag(w.CmdVarianti);
            for (int j = 0; j < 5; ++j) VariantiScelte[static_cast<size_t>(j)] = c.chosen[static_cast<size_t>(j)];
            VariantiConfermate = c.confirmed;
            f.Hide();
        });
        w.CmdVarianti->setEnabled(true);
        // Taken before the click: the first four variant columns are set to 1100, but the fifth
        // must keep its width.
        const int fifthWidth = w.LstPortate().column(Variante + 5).Width;
        w.CmdVarianti_Click();
        EXPECT_FALSE(w.CmdVarianti->isEnabled()) << c.what;  // until a row is clicked again
        for (int j = 0; j < 4; ++j) EXPECT_EQ(w.LstPortate().column(Variante + j + 1).Width, 1100) << c.what << j;  // headers 1-based
        EXPECT_EQ(w.LstPortate().column(Variante + 5).Width, fifthWidth) << c.what;
        for (int j = 0; j < 5; ++j) EXPECT_EQ(cell(w, 1, Variante + j), c.expected[static_cast<size_t>(j)]) << c.what << j;
        EXPECT_EQ(cell(w, 1, Stato), c.expectedState) << c.what;
        // The flag is global, so it has to be cleared after use or the next opening could take
        // over an old choice.
        EXPECT_FALSE(VariantiConfermate);
        EXPECT_EQ(FormChiamanteVarianti, "frmPortateComanda");
        // The key tells the variant window it was opened from it, and only while it is open.
        EXPECT_EQ(tagWhileOpen, "INSERT") << c.what;
        EXPECT_EQ(controlTag(w.CmdVarianti), "") << c.what;
    }
    // On an empty order the window does not open.
    OrderSite site;
    OrderForm& w = site.window();
    // Nothing is scripted, as no window is expected for an order without rows.
    ModalScript none;
    w.CmdVarianti->setEnabled(true);
    w.CmdVarianti_Click();
    EXPECT_FALSE(w.CmdVarianti->isEnabled());
}

// The variants key of either layout opens the real picker on the selected row: the row's variants
// come in without their gaps, and what is confirmed there reprices the row and fills its columns.
TEST(OrderEditing, VariantsChosenInThePickerRepriceTheRow) {
    for (bool small : {false, true}) {
        SCOPED_TRACE(small);
        OrderSite site;
        // Three variants with different prices, so the new unit price shows which of them were
        // counted.
        dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('1', 'Formaggio', 1.5), "
                     "('2', 'Pancetta', 2), ('3', 'Panna', 0.5)");
        OrderForm& w = small ? site.window800() : site.window();
        ListItem& row = w.LstPortate().add("1");
        row.setSubItems(Qta, "2");
        row.setSubItems(Descrizione, "Carbonara");
        row.setSubItems(Totale, "20,00");
        row.setSubItems(PrezzoUnitario, "10,00");
        row.setSubItems(Variante, "Formaggio");
        // Skips one slot on purpose, to see the gap closed when the picker takes the variants
        // over.
        row.setSubItems(Variante + 2, "Pancetta");
        row.setSubItems(Stato, kRowNor);
        withShownLine(row);
        w.LstPortate().select(1);
        w.LstPortate_Click(1);
        QStringList arrived;
        ModalScript script;
        script.expect("Varianti").then([&](Form& f) {
            auto& v = static_cast<Varianti&>(f);
            arrived = v.choice().chosen;
            // The second entry of the picker's list is Pancetta, since the empty slot between the
            // two did not come along.
            v.listscelta_Click(1);  // Pancetta out
            // Pressed before the pick, it makes the next variant a "-" entry, which is why Panna
            // ends up as "- Panna".
            v.cmdMeno->click();
            ListModel& list = v.Listvarianti->model();
            // Looks Panna up by name, so the test does not depend on how the picker orders its
            // list.
            for (int i = 1; i <= list.count(); ++i)
                if (list.item(i).SubItems(1) == "Panna") list.select(i);
            v.Listvarianti_Click();
            v.SSChiudi->click();
        });
        w.CmdVarianti->setEnabled(true);
        w.CmdVarianti_Click();
        // Stops here if the picker never opened, since the checks below would then look at an
        // unchanged row.
        ASSERT_EQ(script.pending(), 0);
        EXPECT_EQ(arrived, (QStringList{"Formaggio", "Pancetta"}));
        const ListItem& after = w.LstPortate().item(1);
        // 10,00 - 2,00 (Pancetta) + 0,50 (a "-" entry costs the variant it names)
        EXPECT_EQ(after.SubItems(PrezzoUnitario), "8,50");
        // Two portions at 8,50. Formaggio was on the row already and is not charged again.
        EXPECT_EQ(after.SubItems(Totale), "17,00");
        // The amount of the sale line has to agree with the column that the waiter sees.
        EXPECT_EQ(saleLineOf(after).amount, platform::Currency::fromText("17"));
        QStringList variants;
        for (int k = 0; k < 5; ++k) variants << after.SubItems(Variante + k);
        // The chosen list is written back from the first slot on, so the gap between the variants
        // is gone.
        EXPECT_EQ(variants, (QStringList{"Formaggio", "- Panna", "", "", ""}));
        EXPECT_EQ(after.SubItems(Stato), kRowMod);
        EXPECT_FALSE(VariantiConfermate);
    }
}

// ---------------------------------------------------------------------------------------------
// Deleting rows.

TEST(OrderDeleting, ANewRowGoesWithoutQuestions) {
    OrderSite site;
    // The room lock and a waiter without the right are both in force, yet neither stops the
    // removal of a row that was never stored.
    interfaceSettings().barDeleteCourse = true;
    orderWindowServices().UsoCodiceCameriere = [] { return true; };
    orderTaking().OperatoreComanda = "Mario";
    OrderForm& w = withRows(site, {{"1", "Carbonara", "5,00", "New"}, {"2", "Acqua", "1,00", "Nor"}});
    ModalScript none;
    w.cmdEliminaPortata_Click();
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(cell(w, 1, Descrizione), "Acqua");
    // A New row leaves no trace in the list of deleted courses, as opposed to a stored one.
    EXPECT_EQ(w.LstPortateEliminate().count(), 0);
    // The selection is cleared because Acqua has moved up to position 1; an old index would now
    // point at a different dish.
    EXPECT_EQ(w.RigaSelezionata, "");
}

TEST(OrderDeleting, StoredRowsNeedTheRightAndAReason) {
    struct Case {
        const char* what;
        bool codes;
        const char* waiter;
        bool roomLock;
        const char* answer;  // reason window key, or "" when it must not open
        bool removed;
        const char* message;
    };
    // The message and the reason window exclude each other: a refusal comes before the reason is
    // asked. With codes in use an empty waiter name passes just like Admin, and Mario is turned
    // away.
    const std::vector<Case> cases = {
        {"no codes, confirmed", false, "", false, "CmdOk", true, ""},
        {"administrator", true, "Admin", false, "CmdOk", true, ""},
        {"opened without a code", true, "", false, "CmdOk", true, ""},
        {"another waiter", true, "Mario", false, "", false, "Codice cameriere non riconosciuto!"},
        {"room station may not", false, "", true, "", false, "Portata non eliminabile"},
        {"reason cancelled", false, "", false, "cmdAnnulla", false, ""},
    };
    for (const Case& c : cases) {
        OrderSite site;
        interfaceSettings().barDeleteCourse = c.roomLock;
        orderWindowServices().UsoCodiceCameriere = [&] { return c.codes; };
        orderTaking().OperatoreComanda = c.waiter;
        OrderForm& w = withRows(site, {{"2", "Carbonara", "5,00", "Nor"}});
        ModalScript script;
        // The strings are tested by their first character, so an empty one means that this window
        // must not appear.
        if (*c.message) script.expect("FrmNewMsgBox").click("CmdOk");
        if (*c.answer) script.expect("frmMotivoEli").click(c.answer);
        w.cmdEliminaPortata_Click();
        EXPECT_EQ(script.pending(), 0) << c.what;
        EXPECT_EQ(w.LstPortate().count(), c.removed ? 0 : 1) << c.what;
        EXPECT_EQ(w.LstPortateEliminate().count(), c.removed ? 1 : 0) << c.what;
        // The stored reason and the removal go together: a refusal or a cancelled reason leaves no
        // record.
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM PortateEliminate").toInt(), c.removed ? 1 : 0) << c.what;
        if (c.removed) {
            const ListItem& gone = w.LstPortateEliminate().item(1);
            // The row number is blanked, since the row no longer has a place in the order.
            EXPECT_EQ(gone.Text, "");
            EXPECT_EQ(gone.SubItems(Descrizione), "Carbonara");
            EXPECT_EQ(gone.SubItems(Stampato), "SI STAMPA");
        }
        // With waiter codes off the delete also records that in the settings file. The empty
        // default makes the check fail if nothing was written.
        if (!c.codes) EXPECT_EQ(LeggiIni(settings::filePath(settings::File::RootStFisc), "EliminaPiatto", "UsoPSW", ""), "Falso") << c.what;
    }
}

TEST(OrderDeleting, TheReasonRow) {
    OrderSite site;
    OrderForm& w = withRows(site, {{"", "Carbonara", "5,00", "Nor"}});
    // The apostrophe would end an SQL string early if the name were pasted into the statement, so
    // it has to arrive whole.
    w.txtsala->setText("Sala dell'Arco");
    w.lblTavolo->setText("T12");
    w.txtComanda->setText("41");
    w.txtData->setText("non una data");
    ModalScript script;
    // Works on the real reason window: it offers two reasons with "Rinuncia" preselected and also
    // accepts a text that is not in the list.
    script.expect("frmMotivoEli").then([](Form& f) {
        auto& reason = static_cast<frmMotivoEli&>(f);
        EXPECT_EQ(reason.cbMotivoEli->count(), 2);
        EXPECT_EQ(reason.cbMotivoEli->currentText(), "Rinuncia");
        reason.cbMotivoEli->setCurrentText("Piatto freddo");
        reason.CmdOk->click();
    });
    w.cmdEliminaPortata_Click();
    QSqlQuery q = dbZorid.query("SELECT Sala, Tavolo, Comanda, Coperti, Turno, Data, DataAnnul, OraAnnul, OraInizio, portata, Qta, Motivo "
                                "FROM PortateEliminate");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Sala dell'Arco");  // as the table cancellation stores it
    EXPECT_EQ(q.value(1).toString(), "T12");
    EXPECT_EQ(q.value(2).toInt(), 41);
    // Covers, shift and start time are not set in this test; they are what the site's window holds
    // from the start.
    EXPECT_EQ(q.value(3).toInt(), 2);
    EXPECT_EQ(q.value(4).toString(), "Pranzo");
    const QString today = platform::now().date().toString("yyyy-MM-dd");
    EXPECT_EQ(q.value(5).toString(), today + " 00:00:00");  // not a date: today
    EXPECT_EQ(q.value(6).toString(), today + " 00:00:00");
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(q.value(7).toString()).hasMatch()) << q.value(7).toString().toStdString();
    EXPECT_EQ(q.value(8).toString(), "12:00");
    EXPECT_EQ(q.value(9).toString(), "Carbonara");
    EXPECT_EQ(q.value(10).toDouble(), 1);  // blank quantity
    EXPECT_EQ(q.value(11).toString(), "Piatto freddo");
    // The order history's deleted courses show the room as its order had it.
    const HistoryRows rows = orderHistoryRows(2, platform::now().date(), platform::now().date(), false, false);
    // Reads the same record back through the history list, so the two sides have to agree on how
    // the room is stored.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(6), "Sala dell'Arco");
}

TEST(OrderDeleting, AReasonThatCannotBeStoredKeepsTheRow) {
    OrderSite site;
    OrderForm& w = withRows(site, {{"1", "Carbonara", "5,00", "Nor"}});
    // With the table gone the window cannot store its reason, which forces the failure path.
    dbZorid.exec("DROP TABLE PortateEliminate");
    ModalScript script;
    script.expect("frmMotivoEli").then([](Form& f) {
        auto& reason = static_cast<frmMotivoEli&>(f);
        reason.CmdOk->click();
        // The tag is the signal to remove the row, so it must not be set when the insert failed.
        // The window also stays open and has to be closed with cancel.
        EXPECT_NE(reason.Tag, "ELIMINARE");
        reason.cmdAnnulla->click();
    });
    w.cmdEliminaPortata_Click();
    EXPECT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(w.LstPortateEliminate().count(), 0);
    EXPECT_TRUE(site.errorLog().contains("cmdOk_Click"));
}

// ---------------------------------------------------------------------------------------------
// Kitchen markers and messages.

TEST(OrderMarkers, FollowOnSwitchesAreExclusive) {
    OrderSite site;
    OrderForm& w = site.window();
    ModalScript script;
    script.expect("frmInfo");
    w.ckSegueAntipasti->setChecked(true);
    EXPECT_TRUE(w.LblTitolo[1]->isVisibleTo(&w));
    script.expect("frmInfo");
    w.ckSeguePrimi->setChecked(true);
    // Ticking one follow box unticks the other, while the heading stays visible because a follow
    // is still active.
    EXPECT_FALSE(w.ckSegueAntipasti->isChecked());
    EXPECT_TRUE(w.LblTitolo[1]->isVisibleTo(&w));
    script.expect("frmInfo");
    w.ckSeguePrimi->setChecked(false);
    EXPECT_FALSE(w.LblTitolo[1]->isVisibleTo(&w));
    // Three windows for three switches: the box that was unticked by the other one shows no
    // message of its own.
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[1].texts["lblMsg"], "Attivo il Segue per le portate successive.");
    EXPECT_EQ(script.shown()[2].texts["lblMsg"], "Disattivo il Segue per le portate successive.");
}

TEST(OrderMarkers, PrintingOffAndTheDoubleTap) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8);
    OrderForm& w = site.window();
    ModalScript script;
    script.expect("frmInfo");
    w.cmdAbilitaDisabilitaST->setChecked(true);
    EXPECT_FALSE(w.StampaAttiva);
    tap(w, "Carbonara");
    EXPECT_EQ(cell(w, 1, Stampato), "NO STAMPA");
    // Makes the row look stored, so that the double tap has a state to change.
    w.LstPortate().item(1).setSubItems(Stato, "Nor");
    w.LstPortate().select(1);
    script.expect("frmInfo");
    w.LstPortate_DblClick();
    EXPECT_EQ(cell(w, 1, Note), "MANDA IN STAMPA");
    EXPECT_EQ(cell(w, 1, Stampato), "MANDA IN STAMPA");
    // The double tap writes the state in capitals, while the keypad writes Mod. A case-sensitive
    // comparison with one spelling would miss the other.
    EXPECT_EQ(cell(w, 1, Stato), "MOD");
    // Column 2 is coloured by the marker: black for a row that goes to print, blue for one that
    // does not.
    EXPECT_EQ(w.LstPortate().item(1).cellColor(2), RGB(0, 0, 0));
    // The row is selected again before each double tap, because the handler may drop the
    // selection.
    w.LstPortate().select(1);
    script.expect("frmInfo");
    w.LstPortate_DblClick();
    EXPECT_EQ(cell(w, 1, Stampato), "NO STAMPA");
    EXPECT_EQ(cell(w, 1, Stato), "MOD");
    EXPECT_EQ(w.LstPortate().item(1).cellColor(2), RGB(0, 0, 255));
    // A room station that may not switch printing: nothing.
    interfaceSettings().barPrintingOff = true;
    w.LstPortate().select(1);
    // No window is scripted: the locked station gets no message, and the marker stays as it was.
    w.LstPortate_DblClick();
    EXPECT_EQ(cell(w, 1, Stampato), "NO STAMPA");
}

// The small screen's order window: the follow box widens the variant column, the print switch
// names its state and leaves the rows listed as they were, a double tap sends a row to print again.
TEST(OrderMarkers, TheSmallScreensSwitchesAndTheDoubleTap) {
    OrderSite site;
    site.dish("000010", "Carbonara", 8);
    OrderForm& w = site.window800();
    ModalScript script;
    script.expect("frmInfo");
    w.ckSeguePrimi->setChecked(true);
    EXPECT_EQ(w.LstPortate().column(Variante + 1).Width, 1600);
    EXPECT_TRUE(w.LblTitolo[1]->isVisibleTo(&w));
    script.expect("frmInfo");
    w.ckSeguePrimi->setChecked(false);
    EXPECT_FALSE(w.LblTitolo[1]->isVisibleTo(&w));
    // Switching the follow off hides the heading but does not narrow the column again.
    EXPECT_EQ(w.LstPortate().column(Variante + 1).Width, 1600);
    script.expect("frmInfo");
    w.cmdAbilitaDisabilitaST->setChecked(true);
    EXPECT_FALSE(w.StampaAttiva);
    EXPECT_EQ(w.cmdAbilitaDisabilitaST->text(), "STAMPA INATTIVA");
    tap(w, "Carbonara");
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(cell(w, 1, Stampato), "NO STAMPA");
    script.expect("frmInfo");
    w.cmdAbilitaDisabilitaST->setChecked(false);
    EXPECT_TRUE(w.StampaAttiva);
    EXPECT_EQ(w.cmdAbilitaDisabilitaST->text(), "STAMPA ATTIVA");
    // The switch applies to dishes added from now on; the row already listed keeps its marker.
    EXPECT_EQ(cell(w, 1, Stampato), "NO STAMPA");
    w.LstPortate().select(1);
    script.expect("frmInfo");
    w.LstPortate_DblClick();
    EXPECT_EQ(cell(w, 1, Stampato), "MANDA IN STAMPA");
    EXPECT_EQ(cell(w, 1, Stato), "MOD");
    // The double tap ends with no row selected.
    EXPECT_EQ(w.LstPortate().selectedIndex(), 0);
    // Two windows for the follow box, two for the print switch and one for the double tap, which
    // is why the texts below start at index 2.
    ASSERT_EQ(script.shown().size(), 5u);
    EXPECT_EQ(script.shown()[2].texts["lblMsg"], "Le portate successive non verranno stampate");
    EXPECT_EQ(script.shown()[3].texts["lblMsg"], "Le portate successive verranno stampate");
    EXPECT_EQ(script.shown()[4].texts["lblMsg"], "La portata verrà stampata");
}

TEST(OrderMarkers, MessagesFromTheCourseCallList) {
    OrderSite site;
    const QString stfisc = settings::filePath(settings::File::RootStFisc);
    ScriviIni(stfisc, "CodificaSegue", "DescrizioneSegue1", "Aspetta Cucina");
    ScriviIni(stfisc, "CodificaSegue", "DescrizioneSegue2", "Vai Con I Secondi");
    // Loads the texts from the file into memory, so it has to come after the two writes and before
    // the frame is opened.
    Caricamsgsegue();
    OrderForm& w = withRows(site, {{"1", "Carbonara", "5,00", "New"}});
    w.CmdFrameMsg_Click();
    EXPECT_TRUE(w.FrMessaggi->isVisibleTo(&w));
    ListModel& list = w.ListMessaggiView->model();
    ASSERT_EQ(list.count(), 2);
    // The numbers shown start at 0 while the positions in the list start at 1.
    EXPECT_EQ(list.item(1).Text, "0");
    EXPECT_EQ(list.item(2).SubItems(1), "Vai Con I Secondi");
    w.ListMessaggi_Click(2);
    ASSERT_EQ(w.LstPortate().count(), 2);
    // The message becomes a row of the order and takes the next number after Carbonara.
    EXPECT_EQ(w.LstPortate().item(2).Text, "2");
    EXPECT_EQ(cell(w, 2, Descrizione), "Vai Con I Secondi");
    // Joined so that one check shows all three columns blank: a message has no quantity, state or
    // print marker.
    EXPECT_EQ(cell(w, 2, Qta) + cell(w, 2, Stato) + cell(w, 2, Stampato), "");
    EXPECT_FALSE(w.FrMessaggi->isVisibleTo(&w));
    // The same message again, in another case: refused, the frame stays open.
    w.CmdFrameMsg_Click();
    // Changes the text in the list itself, so the click sends the same message in capitals.
    list.item(2).setSubItems(1, "VAI CON I SECONDI");
    w.ListMessaggi_Click(2);
    EXPECT_EQ(w.LstPortate().count(), 2);
    EXPECT_TRUE(w.FrMessaggi->isVisibleTo(&w));
    // "Segue" twice appends one row; with printing off the switch comes back ticked.
    ModalScript script;
    script.expect("frmInfo");
    w.cmdAbilitaDisabilitaST->setChecked(true);
    // Two more windows are due over the two Segue calls that follow.
    script.expect("frmInfo");
    script.expect("frmInfo");
    w.cmdSegue_Click();
    w.cmdSegue_Click();
    // Carbonara, the message and a single Segue: the second press finds the same row there
    // already.
    EXPECT_EQ(w.LstPortate().count(), 3);
    // The waiter's choice not to print has to survive the Segue key, in the switch and in
    // StampaAttiva.
    EXPECT_TRUE(w.cmdAbilitaDisabilitaST->isChecked());
    EXPECT_FALSE(w.StampaAttiva);
    EXPECT_EQ(script.pending(), 0);
}

TEST(OrderMarkers, NothingIsAppendedToAnEmptyOrder) {
    OrderSite site;
    OrderForm& w = site.window();
    w.CmdSeguePrimi_Click();
    // A follow message needs a course before it, so on an empty order the key does nothing.
    EXPECT_EQ(w.LstPortate().count(), 0);
}

TEST(OrderDeleting, AGuardedModuleAsksForItsPassword) {
    OrderSite site;
    ScriviIni(settings::filePath(settings::File::RootSetUp), "Set0", "EliminaPortata", "1");
    // Reads the guarded modules from the settings, so it must run after the value has been
    // written.
    CaricaModiliPw();
    OrderForm& w = withRows(site, {{"2", "Carbonara", "5,00", "Nor"}});
    ModalScript script;
    // Leaving the password window without a code counts as a refusal, and the reason window is not
    // reached.
    script.expect("frmCodice").click("CmdEsci");
    w.cmdEliminaPortata_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.LstPortate().count(), 1);
    // Since the selection is kept, the waiter can try the same row again without clicking it.
    EXPECT_EQ(w.RigaSelezionata, "1");  // refused before the selection is cleared
}
