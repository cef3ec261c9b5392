// The choices a combo box shows read whole at the station's screen size, in both languages: the
// till's warehouse list (a warehouse's name, "Magazzino centrale" / "Central Warehouse") and the
// customer account's warehouse list and search column, and the account's serial number captions;
// on the 1024x768 booking entry the demo's room types, boards and payment methods.
#include "cashdesk/customeraccount/cassacliente.h"
#include "core/forms/formregistry.h"
#include "core/base/stationstate.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/openbooking.h"
#include "touchstation.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

namespace {

// The items of the combo whose text the combo's field cuts, with the widths.
QStringList cutItems(QComboBox* c) {
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = c->isEditable();
    const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width();
    QStringList cut;
    for (int i = 0; i < c->count(); ++i)
        if (const int need = c->fontMetrics().horizontalAdvance(c->itemText(i)); need > room)
            cut << QString("%1 \"%2\" needs %3 px, has %4").arg(TouchScreen::describe(c), c->itemText(i)).arg(need).arg(room);
    return cut;
}

}  // namespace

class TouchComboCaptions : public ::testing::TestWithParam<const char*> {};

TEST_P(TouchComboCaptions, TheTillsWarehouseAndTheAccountsSearchColumnReadWhole) {
    TouchStation station("CASSA", {}, GetParam());
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* warehouses = station.first->findChild<QComboBox*>("CbMagazzino");
    ASSERT_NE(warehouses, nullptr);
    ASSERT_GT(warehouses->count(), 0) << "the demo's warehouses listed";
    EXPECT_EQ(station.screen.untouchable(warehouses), "");
    EXPECT_EQ(cutItems(warehouses).join("\n").toStdString(), "");

    CassaCliente& account = form<CassaCliente>();
    account.Show();
    for (QComboBox* c : {account.CmbCampiRicerca[1], account.CbMagazzino}) {
        ASSERT_TRUE(c && c->isVisible());
        EXPECT_EQ(cutItems(c).join("\n").toStdString(), "");
    }
    // The serial number's captions, of the card search and of the line change panel ("Serial
    // Number" was cut to "Serial Num" on the small screen).
    for (QLabel* l : {account.Label1[4], account.LblDatiCliente[7]})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << l->text().toStdString();
    account.Unload();
}

// The entry's board box showed "ottamento", the end of "Solo pernottamento", beside a summary
// standing further right than the fields needed. The 800x600 entry has no such room: there a long
// board or payment method reads whole in its list only.
TEST_P(TouchComboCaptions, TheBookingEntrysBoardsAndPaymentMethodsReadWhole) {
    TouchStation station("ZORID", {}, GetParam());
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    if (!::station().layout1024) GTEST_SKIP() << "the 800x600 entry's fields are as wide as its screen allows";
    ApriPrenotazione(0);
    auto* entry = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
    ASSERT_TRUE(entry && entry->isVisible());
    for (QComboBox* c : {entry->cbServizio_, entry->CbTrattamento_, entry->CmbModPagamento_}) {
        ASSERT_GT(c->count(), 1) << TouchScreen::describe(c).toStdString() << ": the demo's entries listed";
        EXPECT_EQ(cutItems(c).join("\n").toStdString(), "");
        EXPECT_EQ(station.screen.untouchable(c), "");
    }
    entry->Unload();
}

INSTANTIATE_TEST_SUITE_P(Languages, TouchComboCaptions, ::testing::Values("Italiano", "English"));
