// The on-screen keyboard on the invoice's company name, an editable list of the customers: what is
// typed on it reaches the name and is kept when the keyboard closes.
#include "core/dialogs/keyboard.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "modalscript.h"
#include "restaurant/bill/invoicewindow.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(InvoiceKeyboard, TheCompanyNameKeepsWhatIsTypedOnTheKeyboard) {
    UiFixture site(RestaurantSite::options());
    interfaceSettings().TastieraVirtualeAttiva = true;
    auto& w = form<frmemissionefattura>();
    w.Show();
    w.CmbCliente->setEnabled(true);
    w.CmbCliente->setEditText(QString());
    QString aimedAt;
    ModalScript script;
    script.expect("frmTastiera")
        .then([&](Form& f) { aimedAt = static_cast<frmTastiera&>(f).NomeDestinazione(); })
        .click("ssAlfa(25)").click("ssAlfa(2)").click("ssAlfa(3)").click("ssAlfa(7)")  // M E R I
        .click("ssInvio");
    QTest::mouseClick(w.CmbCliente->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(aimedAt, "CmbCliente");
    EXPECT_EQ(w.CmbCliente->currentText(), "MERI");
    EXPECT_EQ(site.logLines().filter("frmTastiera").join("\n").toStdString(), "");
    w.Unload();
}
