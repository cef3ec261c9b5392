// The order windows by touch on the demo station: the main menu's "Ordini Cliente" opens the
// window of the station's layout; a product row touched opens the quantity frame, "Conferma" adds
// the row; the header or save frame opens; each is laid out for the screen; the 800x600 window
// saves the order; "Esci" leaves.
#include "core/base/featuretocome.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "fingerkeys.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "sourcetexts.h"
#include "touchstation.h"
#include "core/base/translation.h"
#include "trade/supplierorders/gestioneordini.h"
#include "trade/supplierorders/gestioneordini800.h"
#include "trade/supplierorders/regoleriordino.h"

#include <QComboBox>
#include <QTest>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchSupplierOrders, FromTheMenuARowAndTheHeaderByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    if (!station.screen.isLayout1024()) GTEST_SKIP() << "the 800x600 stations open their own order window";
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    clearFeaturesTouched();
    ModalScript script;
    auto* w = qobject_cast<GestioneOrdini*>(openFromMainMenu(screen, "CmdGestioneOrdini", "GestioneOrdini", "supplier-orders"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(script.pending(), 0);

    // The products' quick search typed on the on-screen keyboard narrows the list to what was typed.
    {
        for (QPushButton* department : w->cmdGenere) {
            if (w->ListProdotti->model().count() > 1 || department->isHidden()) break;
            ASSERT_TRUE(screen.tap(department));
        }
        const int all = w->ListProdotti->model().count();
        ASSERT_GT(all, 1);
        const QString wanted = w->ListProdotti->model().item(all).SubItems(1).left(3).toUpper();
        typeByFinger(screen, w->TextCerca[0], wanted, 3);
        const ListModel& shown = w->ListProdotti->model();
        EXPECT_GE(shown.count(), 1);
        for (int i = 1; i <= shown.count(); ++i)
            EXPECT_TRUE(shown.item(i).SubItems(1).toUpper().contains(wanted)) << shown.item(i).SubItems(1).toStdString();
        QTest::keyClick(w->TextCerca[0], Qt::Key_Escape);  // the search ends: every product back
        EXPECT_EQ(w->ListProdotti->model().count(), all);
    }

    // A product row touched: the quantity frame, then its row in the order.
    {
        ASSERT_TRUE(tapFirstProduct(screen, w->cmdGenere, w->ListProdotti));
        ASSERT_TRUE(w->FrQtaColli->isVisible());
        EXPECT_EQ(layoutFaults(w->FrQtaColli, screen.screenRect()).join("\n").toStdString(), "");
        screen.saveScreenshot("supplier-orders-quantity");
        ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
        EXPECT_EQ(w->ListOrdine->model().count(), 1);
    }

    ASSERT_TRUE(screen.tap(skinKey(*w, 8)));  // Nuovo ordine
    ASSERT_TRUE(w->FrSalvaOrdine->isVisible());
    EXPECT_EQ(layoutFaults(w->FrSalvaOrdine, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("supplier-orders-header");
    // A touch station has no keyboard: the order's name and note on the on-screen keyboard.
    typeByFinger(screen, w->TxtNote, "OK", 3);
    EXPECT_EQ(w->TxtNote->text().toUpper().toStdString(), "OK");
    typeByFinger(screen, w->TxtNomeOrdine, "A1", 3);
    EXPECT_EQ(w->TxtNomeOrdine->text().toUpper().toStdString(), "A1");
    ASSERT_TRUE(screen.tap(w->CmdannullaOrdine));
    EXPECT_FALSE(w->FrSalvaOrdine->isVisible());

    // "Richiami", "Regole di Ordine": a supplier's delivery days typed on the keypad and confirmed.
    ASSERT_TRUE(screen.tap(skinKey(*w, 1)));  // Richiami
    ASSERT_TRUE(w->FrTabelle->isVisible());
    const ListModel& functions = w->ListaTabelle->model();
    int rules = 0;
    for (int i = 1; i <= functions.count(); ++i)
        if (functions.item(i).SubItems(1) == "RegoleRiordino") rules = i;
    ASSERT_GT(rules, 0);
    {
        ModalScript rulesScript;
        rulesScript.expect("RegoleRiordino").then([&](Form& f) {
            auto& r = static_cast<RegoleRiordino&>(f);
            EXPECT_EQ(layoutFaults(&r, screen.screenRect()).join("\n").toStdString(), "");
            r.TxtFornitore->setCurrentIndex(1);
            r.TxtFornitore_Click();
            typeByFinger(screen, r.TxtGgConsegna, "3", 8);
            ModalScript confirmed;
            confirmed.expect("FrmNewMsgBox").click("CmdRiprova");  // Regole Confermate!
            ASSERT_TRUE(screen.tap(r.cmdConferma));
        });
        const QRect at = w->ListaTabelle->visualRect(w->ListaTabelle->QTreeView::model()->index(rules - 1, 0));
        screen.tapAt(w->ListaTabelle->viewport()->mapToGlobal(at.center()));
        EXPECT_EQ(rulesScript.pending(), 0);
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT GgConsegna FROM Fornitori ORDER BY Descrizione LIMIT 1").toInt(), 3);

    if (w->OrdineModificato) script.expect("FrmNewMsgBox").click("CmdOk");  // leave the order
    ASSERT_TRUE(screen.tap(skinKey(*w, 7)));  // Esci
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(formregistry::find("GestioneOrdini"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}

TEST(TouchSupplierOrders, The800x600WindowTakesAndSavesAnOrderByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    if (station.screen.isLayout1024()) GTEST_SKIP() << "the 1024x768 stations open the other order window";
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    clearFeaturesTouched();
    ModalScript script;
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdGestioneOrdini")));
    auto* w = qobject_cast<GestioneOrdini800x600*>(formregistry::find("GestioneOrdini800x600"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    w->raise();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    // It covers the screen as the other windows of the layout do: nothing of the window it
    // was opened from shows around it.
    EXPECT_EQ(QRect(w->frameGeometry().topLeft(), w->size()), screen.screenRect());
    screen.saveScreenshot("supplier-orders-800");

    // The customer typed into its box and confirmed with Enter.
    ASSERT_TRUE(screen.tap(w->CmbClienti));
    w->CmbClienti->lineEdit()->selectAll();
    screen.type("Hotel Due Torri");
    screen.press(Qt::Key_Return);
    ASSERT_TRUE(w->CodClienteOrdine.has_value());

    // Seven packaging types for the first product's supplier: two grid rows in the frame.
    ListView* products = w->ListProdotti;
    ASSERT_GT(products->model().count(), 0);
    {
        // The products' quick search typed on the screen's keyboard keeps the rows holding the text.
        const int all = products->model().count();
        QString wanted;
        for (int i = all; i >= 1 && wanted.isEmpty(); --i) {
            const QString start = products->model().item(i).SubItems(1).left(3).toUpper();
            if (start.size() == 3 && std::all_of(start.begin(), start.end(), [](QChar c) { return c.isLetter(); })) wanted = start;
        }
        ASSERT_FALSE(wanted.isEmpty());
        typeByFinger(screen, w->TextCerca[0], wanted, 3);
        ASSERT_GE(products->model().count(), 1);
        for (int i = 1; i <= products->model().count(); ++i)
            EXPECT_TRUE(products->model().item(i).SubItems(1).toUpper().contains(wanted)) << products->model().item(i).SubItems(1).toStdString();
        QTest::keyClick(w->TextCerca[0], Qt::Key_Escape);  // the search ends: every product back
        EXPECT_EQ(products->model().count(), all);
    }
    const ListItem& first = products->model().item(1);
    for (int i = 1; i <= 7; ++i)
        DbPuntoCassa.exec("INSERT INTO TipologieImballo (CodFornitore, Fornitore, TipoImballo, QtaBase, um) VALUES (?, ?, ?, ?, 'Pz')",
                          {first.SubItems(7).toInt(), first.SubItems(6), QString("Cartone %1").arg(i), i * 6});
    const QRect row = products->visualRect(products->QTreeView::model()->index(0, 1));
    screen.tapAt(products->viewport()->mapToGlobal(row.center()));
    ASSERT_TRUE(w->FrQtaColli->isVisible());
    EXPECT_GE(w->TipiImballo.size(), 7u);
    EXPECT_EQ(layoutFaults(w->FrQtaColli, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("supplier-orders-800-quantity");
    typeByFinger(screen, w->TxtContenutoManuale, "2", 8);
    ASSERT_TRUE(screen.tap(w->CmdConfermaQta));
    ASSERT_EQ(w->ListOrdine->model().count(), 1);

    ASSERT_TRUE(screen.tap(w->CmdSalvaOrdine));
    ASSERT_TRUE(w->FrSalvaOrdine->isVisible());
    EXPECT_EQ(layoutFaults(w->FrSalvaOrdine, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("supplier-orders-800-save");
    typeByFinger(screen, w->TxtNote, "OK", 3);  // the order's note on the on-screen keyboard
    script.expect("FrmNewMsgBox").click("CmdRiprova");  // Ordine Salvato correttamente!
    ASSERT_TRUE(screen.tap(w->CmdConfOrdine));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w->ListOrdine->model().count(), 0);
    EXPECT_EQ(w->ListOrdiniSalvati->model().count(), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT UPPER(Note) FROM ListaOrdini").toString().toStdString(), "OK");

    ASSERT_TRUE(screen.tap(w->CmdNuovoOrdine));
    ASSERT_TRUE(w->FrNuovoOrdine->isVisible());
    EXPECT_EQ(layoutFaults(w->FrNuovoOrdine, screen.screenRect()).join("\n").toStdString(), "");
    ASSERT_TRUE(screen.tap(w->CmdEsciNuovo));

    w->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("supplier-orders-800-saved");
    ASSERT_TRUE(screen.tap(w->CmdEsci));
    EXPECT_EQ(formregistry::find("GestioneOrdini800x600"), nullptr);
    EXPECT_EQ(featuresTouched(), QStringList());
}

// On an English station the 800x600 order window's searches offer their columns in English: no
// column of a list is left in the program's Italian.
TEST(TouchSupplierOrders, The800x600SearchColumnsInEnglish) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    if (station.screen.isLayout1024()) GTEST_SKIP() << "the 1024x768 stations open the other order window";
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    ModalScript script;
    ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdGestioneOrdini")));
    auto* w = qobject_cast<GestioneOrdini800x600*>(formregistry::find("GestioneOrdini800x600"));
    ASSERT_NE(w, nullptr);
    QSet<QString> english;
    const ListModel& rows = ListaTraduzioni();
    for (int i = 1; i <= rows.count(); ++i) english.insert(plainCaption(rows.item(i).SubItems(2)).toUpper());
    QStringList italian;
    for (QComboBox* fields : w->CmbCampiRicerca)
        for (int i = 0; fields && i < fields->count(); ++i) {
            const QString caption = plainCaption(fields->itemText(i)).toUpper();
            if (systemTexts().contains(caption) && !english.contains(caption)) italian << fields->itemText(i);
        }
    EXPECT_EQ(italian.join(", ").toStdString(), "");

    // A new order asks for its customer in English, and that prompt names no customer: a product
    // touched with the prompt in the box asks for the customer and takes no row.
    ASSERT_TRUE(station.screen.tap(w->CmbClienti));
    w->CmbClienti->lineEdit()->selectAll();
    station.screen.type("Hotel Due Torri");
    station.screen.press(Qt::Key_Return);
    ASSERT_TRUE(w->CodClienteOrdine.has_value());
    ASSERT_TRUE(station.screen.tap(w->CmdPulisciLista));
    EXPECT_EQ(w->CmbClienti->currentText().toStdString(), "Select the customer with the arrow -->");
    EXPECT_TRUE(w->caption().endsWith("NEW ORDER")) << w->caption().toStdString();
    ListView* products = w->ListProdotti;
    ASSERT_GT(products->model().count(), 0);
    const QRect row = products->visualRect(products->QTreeView::model()->index(0, 1));
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    station.screen.tapAt(products->viewport()->mapToGlobal(row.center()));
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.shown().value(0).texts["LblTitolo"].toStdString(), "Customer not selected or not found");
    EXPECT_FALSE(w->FrQtaColli->isVisible());
    EXPECT_EQ(w->ListOrdine->model().count(), 0);
    w->Unload();
}
