#include "cashdesk/discounts/itementryservices.h"
#include "core/base/stationstate.h"
#include "core/forms/form.h"
#include "mastersite.h"
#include "modalscript.h"

#include <gtest/gtest.h>

// The till's "register this barcode" opens the real item card on the barcode for the module.
TEST(TillItemCard, OpensTheItemCard) {
    MasterSite site;
    station().layout1024 = true;
    resetItemEntryServices();
    ModalScript script;
    script.expect("AggiungiMateriale").then([](Form& f) { f.Hide(); });
    itemEntryServices().InsModProdotti("8001234567890", "MagazzinoInserimento");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["TxtCodiceBarre"], "8001234567890");
    EXPECT_EQ(script.shown()[0].texts["TxtNuovoModifica"], "Nuovo");
}
