// The room bill by touch on the demo station: the booking entry's "Conto" key opens it on the
// booking's unpaid charges; a finger asks to close the stay and declines at the question that
// names the open charges, removes a line, and leaves with "Esci".
#include "cashdesk/window/cashdeskwindow.h"
#include "core/data/databaseset.h"
#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/bill/roombilllists.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/openbooking.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <gtest/gtest.h>

TEST(TouchRoomBill, FromTheBookingEntryByTouch) {
    TouchStation station("ZORID");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QDate today = station.clock.now().date();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, DataInizioPeriodo, DataFinePeriodo, "
                        "NumPersone, FlagCheckIn, ValutaAcconto, ACCONTO) VALUES (9003, 1, 0, ?, ?, 1, 1, 'Ksch', 0)",
                        {today.addDays(-1), today.addDays(2)});
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodCliente, CodArticolo, Qta, "
                        "ImportoUnitario, Valore, Pagato, TipoDoc, IdStoricoMov, Data, Ora) VALUES (90031, 9003, 0, 0, 1, 35, 35, 0, "
                        "'Consumi', 0, ?, ?), (90032, 9003, 0, 0, 1, 5, 5, 0, 'Consumi', 0, ?, ?)",
                        {today, station.clock.now(), today, station.clock.now()});
    ApriPrenotazione(9003);
    auto* entry = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    // A window that fills the screen, its background with it: no strip of the window behind, nor
    // of a bare window, at the right and bottom edges.
    const auto fillsTheScreen = [&](Form& w) -> std::string {
        QWidget* background = w.control("ImgSfondo", kSkinBackground);
        if (w.frameGeometry() != station.screen.screenRect()) return w.name().toStdString() + " does not fill the screen";
        if (!background || background->geometry() != w.rect()) return w.name().toStdString() + "'s background does not fill it";
        return "";
    };
    // The entry fills the small screen; on the large one it is a dialog of its own size in the
    // middle, which stands for the window it was opened from (kept in front of it).
    station.screen.saveScreenshot("bookingentry");
    if (station.screen.isLayout1024()) {
        EXPECT_EQ(entry->size(), QSize(886, 606));  // its occupants list three rows high
        EXPECT_LE((entry->geometry().center() - station.screen.screenRect().center()).manhattanLength(), 2);
        ASSERT_NE(entry->windowHandle(), nullptr);
        EXPECT_NE(entry->windowHandle()->transientParent(), nullptr) << "stands for no window";
    } else {
        EXPECT_EQ(fillsTheScreen(*entry), "");
    }

    QStringList faults;
    QString totalShown, totalAfter;
    ModalScript script;
    script.expect("frmNewContoHotel").then([&](Form& f) {
        auto& w = static_cast<frmNewContoHotel&>(f);
        faults = layoutFaults(&w, station.screen.screenRect());
        EXPECT_EQ(fillsTheScreen(w), "");  // on both screens
        station.screen.saveScreenshot("roombill");
        totalShown = w.txtTotaleVideo_->text();
        EXPECT_TRUE(station.screen.tap(skinKey(w, 4)));  // Chiudi Camera, declined below
        w.lstConto.select(2);
        w.lstConto_DblClick();
        totalAfter = w.txtTotaleVideo_->text();
        EXPECT_TRUE(station.screen.tap(skinKey(w, 3)));  // Esci
    });
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // Vuoi Chiudere il soggiorno? No
    script.expect("FrmNewMsgBox").click("CmdOk");      // Sei Sicuro di eliminare ...?
    script.expect("frmInfo");                           // Operazione terminata
    ASSERT_TRUE(station.screen.tap(skinKey(*entry, 6)));  // Conto
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(totalShown, "40,00");
    EXPECT_EQ(totalAfter, "35,00");
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_FALSE(isFormLoaded("frmNewContoHotel"));
    EXPECT_EQ(station.screen.windows().value(0), entry) << "its Esci leads back to the booking";
    // Nothing was written: the stay and both charges are still there.
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM MovimentiClienteHotel WHERE CodPrenotazione = 9003").toInt(), 2);
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM SituazioneServizi WHERE CodPrenotazione = 9003").toInt(), 1);
    ASSERT_TRUE(station.screen.tap(skinKey(*entry, 4)));
}

// The till's customer tab, where a stay's consumptions are charged to its room: its tabs and its
// boxes show their captions whole on the touch screen.
TEST(TouchRoomBill, TheTillsCustomerTabShowsItsCaptionsWhole) {
    TouchStation station("CASSA");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto* till = qobject_cast<PrincipaleCassa*>(station.first);
    ASSERT_NE(till, nullptr) << station.first->name().toStdString();
    // The customer page chosen: on the small screen it comes up over the department keys.
    till->SSTabMultimediale->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(till->SSTabMultimediale->isVisible());
    QStringList cut;
    QTabBar* bar = till->SSTabCliente->tabBar();
    if (bar->sizeHint().width() > till->SSTabCliente->width()) cut << QString("the tabs need more room than they have %1>%2").arg(bar->sizeHint().width()).arg(till->SSTabCliente->width());
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabRect(i).width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 4) cut << "tab " + bar->tabText(i);
    for (QLabel* l : till->SSTabCliente->findChildren<QLabel*>())
        if (l->isVisibleTo(till) && !l->wordWrap() && l->sizeHint().width() > l->width()) cut << l->objectName() + " \"" + l->text() + "\"";
    for (QCheckBox* box : till->SSTabCliente->findChildren<QCheckBox*>())
        if (box->isVisibleTo(till) && box->sizeHint().width() > box->width()) cut << box->objectName() + " \"" + box->text() + "\"" + QString(" %1>%2").arg(box->sizeHint().width()).arg(box->width());
    station.screen.saveScreenshot("till-customer-tab");
    EXPECT_EQ(cut.join(", ").toStdString(), "");
}

// A deposit and a charge over a thousand and a quantity of two and a half: the bill shows and asks
// the same figures on an Italian 1024x768 station as on an English 800x600 one, whose amounts read
// with the other marks.
TEST(TouchRoomBill, ItsFiguresAreTheSameInEitherLanguage) {
    const bool english = qgetenv("ORDALIS_TEST_SCREEN") == "800x600";
    TouchStation station("ZORID", {}, english ? "English" : "Italiano");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QDate today = station.clock.now().date();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, DataInizioPeriodo, DataFinePeriodo, "
                        "NumPersone, FlagCheckIn, ValutaAcconto, ACCONTO) VALUES (9004, 1, 0, ?, ?, 1, 1, '', 1234.56)",
                        {today.addDays(-1), today.addDays(2)});
    dbPrenotazioni.exec("INSERT INTO MovimentiClienteHotel (IdMovimentoHotel, CodPrenotazione, CodCliente, CodArticolo, Qta, "
                        "ImportoUnitario, Valore, Pagato, TipoDoc, IdStoricoMov, Data, Ora) VALUES (90041, 9004, 0, 0, 1, 1500, 1500, 0, "
                        "'Consumi', 0, ?, ?), (90042, 9004, 0, 0, 2.5, 0.7, 1.75, 0, 'Consumi', 0, ?, ?)",
                        {today, station.clock.now(), today, station.clock.now()});
    ApriPrenotazione(9004);
    auto* entry = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
    ASSERT_NE(entry, nullptr);

    roombill::Totals totals;
    std::vector<SaleLine> lines;
    QString due;
    ModalScript script;
    script.expect("frmNewContoHotel").then([&](Form& f) {
        auto& w = static_cast<frmNewContoHotel&>(f);
        totals = w.totals;
        lines = roombill::billLines(w.lstConto);
        due = w.LblDaPagare->text();
        EXPECT_TRUE(station.screen.tap(skinKey(w, 3)));  // Esci
    });
    ASSERT_TRUE(station.screen.tap(skinKey(*entry, 6)));  // Conto
    EXPECT_EQ(script.pending(), 0);
    const auto money = [](const char* text) { return platform::Currency::fromText(text); };
    EXPECT_EQ(totals.bill, money("1501.75"));
    EXPECT_EQ(totals.deposit, money("1234.56"));
    EXPECT_EQ(totals.deducted, money("1234.56"));
    EXPECT_EQ(totals.asked, money("267.19"));
    EXPECT_TRUE(due.contains(english ? "267.19" : "267,19")) << due.toStdString();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].amount, money("1500"));
    EXPECT_EQ(lines[1].quantity, Quantity::fromDouble(2.5));
    EXPECT_EQ(lines[1].unitPrice, money("0.7"));
    EXPECT_EQ(lines[1].chargeKey, 90042);
    ASSERT_TRUE(station.screen.tap(skinKey(*entry, 4)));
}
