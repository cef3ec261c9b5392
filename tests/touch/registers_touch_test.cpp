/*
 * Drives the agent, staff and quotation windows through taps and typed text on a started station,
 * then compares the outcome with database rows, list contents and layout checks. Each test starts
 * its own TouchStation and is skipped without a touch screen, so no test relies on rows another
 * one saved. A window is reached by tapping its menu key and looking it up in the form registry.
 * Where a tap raises message windows, a ModalScript holding the answers is set up before that tap,
 * because they are answered while the tap is still running.
 */
#include "core/base/featuretocome.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/lists/registerframe.h"
#include "documents/offers/offerstore.h"
#include "documents/offers/offerwindow.h"
#include "fingerkeys.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "masterdata/agents/agentwindow.h"
#include "masterdata/staff/staffwindow.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Taps a main menu key and returns the window it opens, or null if the menu, the key, the window
// or its visibility is missing, so one ASSERT_NE in the caller covers every failure. The lookup
// follows the tap at once, so the window must be open by the time tap() returns.
template <class W>
W* openFromMenu(TouchScreen& screen, const char* key, const char* window) {
    Form* main = formregistry::find("frmPrincipale");
    if (!main) return nullptr;
    if (!screen.tap(menuKey(*main, key))) return nullptr;
    auto* w = qobject_cast<W*>(formregistry::find(window));
    // qobject_cast gives null both for an unregistered window and for one of another class, so a
    // wrong W ends as a failed assertion and not as a bad pointer.
    return w && w->isVisible() ? w : nullptr;
}

}  // namespace

// Saves one agent and one staff member by touch. The agent is looked for among the customers in
// Clienti, the staff member in Collaboratori, each in a different database.
TEST(TouchRegisters, AgentAndStaffSavedFromTheMenu) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    // Emptied here so that the check at the end of the test sees just what these two windows
    // touched.
    clearFeaturesTouched();

    auto* agents = openFromMenu<GestioneAgenti>(screen, "CmdAgenti", "GestioneAgenti");
    ASSERT_NE(agents, nullptr);
    ASSERT_TRUE(screen.tap(agents->txtCognome));
    screen.type("Rossi");
    ASSERT_TRUE(screen.tap(agents->txtNome));
    screen.type("Mario");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // Operazione Eseguita!
        script.expect("frmInfo");
        ASSERT_TRUE(screen.tap(drawnKey(*agents, agents->cmdInsert, 2)));
        EXPECT_EQ(script.pending(), 0);
    }
    // The stored name is built from both fields, surname first, behind a fixed prefix: "Rossi" and
    // "Mario" become "A.Z. Rossi Mario".
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale = 'A.Z. Rossi Mario'").toInt(), 1);
    EXPECT_EQ(agents->ListaAgenti->model().count(), 1);
    EXPECT_EQ(layoutFaults(agents, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("GestioneAgenti-saved");
    ASSERT_TRUE(screen.tap(drawnKey(*agents, agents->CmdEsci, 6)));
    EXPECT_EQ(formregistry::find("GestioneAgenti"), nullptr);

    auto* staff = openFromMenu<frmCollaboratori>(screen, "CmdCollaboratori", "frmCollaboratori");
    ASSERT_NE(staff, nullptr);
    // Counted before the entry because the table may already hold staff; the check after saving is
    // for one more row, not for a fixed total.
    const int before = dbZorid.scalar("SELECT COUNT(*) FROM Collaboratori").toInt();
    ASSERT_TRUE(screen.tap(staff->txtCognome));
    screen.type("Bianchi");
    ASSERT_TRUE(screen.tap(staff->TxtNome));
    screen.type("Anna");
    ASSERT_TRUE(screen.tap(staff->txtCodiceFiscale));
    // Typed in lower case on purpose: the field must turn "bnc" into "BNC" as it is entered.
    screen.type("bnc");
    EXPECT_EQ(staff->txtCodiceFiscale->text(), "BNC");
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(screen.tap(drawnKey(*staff, staff->CmdSalva, 6)));
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM Collaboratori").toInt(), before + 1);
    ASSERT_TRUE(screen.tap(drawnKey(*staff, staff->CmdTabelle, 1)));
    EXPECT_FALSE(staff->frame->FrTabelle->isHidden());
    EXPECT_EQ(layoutFaults(staff, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("frmCollaboratori-Richiami");
    ASSERT_TRUE(screen.tap(drawnKey(*staff, staff->CmdUscita, 7)));
    // Nothing on the way through both windows may have reported a feature still to come.
    EXPECT_EQ(featuresTouched(), QStringList());
}

// Follows one quotation from product to draft line, to stored row, and back into the draft from
// the saved list. Later steps build on earlier ones, so the ones they need are ASSERTs.
TEST(TouchRegisters, QuotationComposedAndSavedByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    auto* w = openFromMenu<FrmOfferte>(screen, "CmdOfferta", "FrmOfferte");
    ASSERT_NE(w, nullptr);
    {
        ModalScript notice;
        notice.expect("frmInfo");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdNuovaOfferta, 7)));
    }
    // The list must have a row before the first one is tapped, as the row's centre is computed
    // from it.
    ASSERT_GT(w->ListProdotti->model().count(), 0);
    ASSERT_NE(screen.tapAt(rowCentre(w->ListProdotti, 0, 1)), nullptr);
    ASSERT_TRUE(w->FrProdotto->isVisible());
    // Pending layout and paint events are run first, so that the geometry is measured in its final
    // state.
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("FrmOfferte-quantity");
    // Two of the product at the list's price: the line and the stored quotation hold the amount as
    // entered (the quantity multiplies nothing).
    const platform::Currency price = offerAmount(w->ListProdotti->model().item(1).Text);
    typeByFinger(screen, w->TxtQta, "2", 8);
    ASSERT_EQ(w->TxtQta->text(), "2");
    ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    ASSERT_EQ(w->ListaOfferta->model().count(), 1);
    EXPECT_EQ(offerAmount(w->ListaOfferta->model().item(1).SubItems(7)), price);
    // The name comes from the station's own data and is used three times: typed into the combo,
    // matched in the stored quotation, and compared after reopening.
    const QString customer = DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Ragione_Sociale IS NOT NULL "
                                                 "ORDER BY Codice").toString();
    ASSERT_FALSE(customer.isEmpty());
    ASSERT_TRUE(screen.tap(w->CmbClienti));
    screen.type(customer);
    {
        ModalScript saved;
        saved.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdSalvaOfferta, 2)));
        // The same message window announces other results too, so its title is what shows that the
        // save succeeded.
        EXPECT_EQ(saved.shown().value(0).texts["LblTitolo"], "Offerta Salvata Correttamente!");
    }
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaOfferte WHERE NomeCliente = ?", {customer}).toInt(), 1);
    // With a single line, the quotation's total equals that line: a product at 5,00 with quantity
    // 2 is stored as 5,00, not 10,00.
    EXPECT_EQ(platform::Currency::fromVariant(DbStoricoCassa.scalar("SELECT TotaleOfferta FROM ListaOfferte WHERE NomeCliente = ?",
                                                                     {customer})),
              price);
    EXPECT_EQ(w->ListOfferteSalvate->model().count(), 1);
    // Saving empties the draft, so the line counted after reopening can only come from the saved
    // quotation.
    EXPECT_EQ(w->ListaOfferta->model().count(), 0);
    // Reopened from the saved quotations' tab: its line and its customer come back.
    QTabBar* tabs = w->SSTab1->tabBar();
    // tabRect() is in the tab bar's coordinates while the tap needs a screen point, hence the
    // mapping.
    ASSERT_NE(screen.tapAt(tabs->mapToGlobal(tabs->tabRect(1).center())), nullptr);
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    ASSERT_NE(screen.tapAt(rowCentre(w->ListOfferteSalvate, 0, 1)), nullptr);
    EXPECT_EQ(w->ListaOfferta->model().count(), 1);
    EXPECT_EQ(w->CmbClienti->currentText(), customer);
    screen.saveScreenshot("FrmOfferte-reopened");
}

namespace {

// The quotation window from the menu, each of its parts laid out on the screen and, in English,
// without an Italian caption.
void quotationWindowLaidOut(const QString& language) {
    TouchStation station("MAGAZZINO", {}, language);
    // Skips and failed ASSERTs leave just the function they stand in, which must return void;
    // nothing may follow the call in the tests that use this helper.
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const bool english = language == "English";
    auto* w = openFromMenu<FrmOfferte>(screen, "CmdOfferta", "FrmOfferte");
    ASSERT_NE(w, nullptr);
    const QString suffix = english ? "-en" : "";
    // Department names and the product's captions are the site's data; the quick searches' titles
    // are their two captions, each translated, spaced apart.
    const QStringList data = {"cmdGenere", "LblDescrizione", "LblClienteAgente", "FrRicercaVeloce_0", "FrRicercaVeloce_1"};
    // The VAT caption of the quantity frame carries the line's rate.
    static const QRegularExpression vatWithRate("^lblFrProd: VAT \\d+%$");
    // Checks whichever part is showing, so each call comes after the taps that bring the part up.
    // The part's name labels both failure and screenshot: "saved" in English gives
    // "FrmOfferte-saved-en".
    const auto expectLaidOut = [&](const char* part) {
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "") << part;
        if (english) {
            QStringList italian = untranslatedCaptions(w, data);
            // Drops "lblFrProd: VAT 10%" from the findings but keeps "lblFrProd: IVA 10%", so an
            // untranslated VAT caption still fails.
            italian.removeIf([](const QString& c) { return vatWithRate.match(c).hasMatch(); });
            EXPECT_EQ(italian.join("|").toStdString(), "") << part;
        }
        screen.saveScreenshot(QString("FrmOfferte-%1%2").arg(part, suffix));
    };
    expectLaidOut("products");
    // A category key shows its products; "Avanti" and "Indietro" page the keys.
    QPushButton* second = w->cmdGenere[1];
    ASSERT_TRUE(second->isVisible());
    ASSERT_TRUE(screen.tap(second));
    EXPECT_GT(w->ListProdotti->model().count(), 0) << second->text().toStdString();
    ASSERT_TRUE(screen.tap(w->cmdAvanti));
    expectLaidOut("next-categories");
    ASSERT_TRUE(screen.tap(w->cmdIndietro));
    // One page forward and one back must end on page 1.
    EXPECT_EQ(w->page, 1);
    w->SSTab1->setCurrentIndex(1);
    expectLaidOut("saved");
    w->SSTab1->setCurrentIndex(0);
    ASSERT_NE(screen.tapAt(rowCentre(w->ListProdotti, 0, 1)), nullptr);
    ASSERT_TRUE(w->FrProdotto->isVisible());
    expectLaidOut("quantity");
    ASSERT_TRUE(screen.tap(w->cmdAnnulla));
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdTabelle, 5)));
    ASSERT_TRUE(w->frame->FrTabelle->isVisible());
    expectLaidOut("recalls");
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdTabelle, 5)));
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdEsci, 6)));
    // w is read after its exit key, so this check needs the window object to outlive its closing.
    EXPECT_FALSE(w->isVisible());
}

}  // namespace

TEST(TouchRegisters, QuotationWindowLaidOut) { quotationWindowLaidOut("Italiano"); }

// The quantity frame stored where it was dragged off the window (or on a larger screen) opens
// whole inside the window, its keys within reach.
TEST(TouchRegisters, QuotationQuantityFrameStoredOffTheWindowOpensInsideIt) {
    // Runs before the station starts, so the stored position is there when the window reads it. At
    // 15 twips a pixel (96 dpi), 9000|12000 is 600 pixels down and 800 across.
    const auto beforeStart = [](const QString& home) {
        ScriviIni(home + "/Liste.ini", "FramePosition", "FrmOfferteFrProdotto", "9000|12000");  // top|left in twips
    };
    TouchStation station("MAGAZZINO", beforeStart);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    auto* w = openFromMenu<FrmOfferte>(screen, "CmdOfferta", "FrmOfferte");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(screen.tapAt(rowCentre(w->ListProdotti, 0, 1)), nullptr);
    ASSERT_TRUE(w->FrProdotto->isVisible());
    // geometry() is relative to the frame's parent and rect() to the window itself, so the
    // comparison holds for a frame placed directly in the window.
    EXPECT_TRUE(w->rect().contains(w->FrProdotto->geometry())) << w->FrProdotto->x() << "," << w->FrProdotto->y();
    // Confirmed without typing a quantity: the key must be reachable and the line is still added.
    ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    EXPECT_EQ(w->ListaOfferta->model().count(), 1);
}
TEST(TouchRegisters, QuotationWindowLaidOutInEnglish) { quotationWindowLaidOut("English"); }
