// The commercial-document editor by touch on the demo station: the main menu's "Fatture e DDT",
// the window laid out, the tabs moved to a receipt and back, the credit-note kind chosen, a key
// still to come pressed once, then "Esci".
#include "core/base/featuretocome.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "documents/commercial/frmbollamag.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "modalscript.h"
#include "touchstation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <gtest/gtest.h>
#include <tuple>

namespace {
// The row frame stands over the header and the side lists while a row is entered.
const QStringList kRowFrameOver{"fraProdotto"};
// The editor opened by the main menu's "Fatture e DDT"; nullptr when it did not open.
FrmBollaMag* editorFromTheMenu(TouchScreen& screen) {
    Form* main = formregistry::find("frmPrincipale");
    if (!main || !screen.tap(menuKey(*main, "CmdBolle"))) return nullptr;
    return qobject_cast<FrmBollaMag*>(formregistry::find("FrmBollaMag"));
}
}  // namespace

TEST(TouchCommercialDocuments, FromTheMenuTabsKindsAndCommands) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    clearFeaturesTouched();
    ASSERT_TRUE(screen.tap(menuKey(*main, "CmdBolle")));
    auto* w = qobject_cast<FrmBollaMag*>(formregistry::find("FrmBollaMag"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("commercial-documents");

    QTabBar* tabs = w->SSTab1->tabBar();
    screen.tapAt(tabs->mapToGlobal(tabs->tabRect(2).center()));
    EXPECT_EQ(w->SSTab1->currentIndex(), 2);
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.tapAt(tabs->mapToGlobal(tabs->tabRect(0).center()));
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);

    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    w->cmbTipo->setCurrentIndex(1);
    w->cmbTipo_Click();
    EXPECT_EQ(w->CmdSalvaFattura->text(), "SALVA N.C.");
    EXPECT_FALSE(w->TxtProgFattura->text().isEmpty());

    // Every side list laid out under its quick search; the stock list searched by touch.
    for (int tab = 0; tab < w->SSTab2->count(); ++tab) {
        if (!w->SSTab2->isTabVisible(tab)) continue;
        w->SSTab2->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "") << tab;
        if (tab == 0) screen.saveScreenshot("commercial-documents-invoice-list");
    }
    w->SSTab2->setCurrentIndex(6);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->LblProdotti->text(), "Prodotti in Magazzino");
    const int stock = w->LstProdotti->model().count();
    ASSERT_TRUE(screen.tap(w->TextCerca.at(0)));
    screen.type("acq");
    ASSERT_GT(w->LstProdotti->model().count(), 0);
    EXPECT_LT(w->LstProdotti->model().count(), stock);
    for (const ListItem& it : w->LstProdotti->model().items()) EXPECT_TRUE(it.SubItems(1).contains("acq", Qt::CaseInsensitive));
    screen.saveScreenshot("commercial-documents-stock-search");
    screen.press(Qt::Key_Escape);
    EXPECT_EQ(w->LstProdotti->model().count(), stock);

    // "Richiami": the panel over the side lists; the payment forms' entry opens the table editor.
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdTabelle, 6)));
    ASSERT_TRUE(w->FrTabelle->isVisible());
    EXPECT_EQ(w->ListaTabelle->model().count(), 7);
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    {
        ModalScript script;
        script.expect("InsModTabelle").then([](Form& f) { f.Unload(); });
        ASSERT_NE(screen.tapAt(rowCentre(w->ListaTabelle, 0, 0)), nullptr);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_TRUE(featuresTouched().isEmpty());
    EXPECT_FALSE(w->FrTabelle->isVisible());

    // A customer chosen from the invoice's list fills the header; the payment form picked.
    {
        ASSERT_GT(w->CmbClientiFattura->count(), 1);
        ASSERT_TRUE(screen.tap(w->CmbClientiFattura));
        // A customer of the demo with an address (its booked hotel guests, first in the list, have none).
        const QString withAddress = "Studio Associato Ferri";
        ASSERT_GE(w->CmbClientiFattura->findText(withAddress), 0);
        for (int k = 0; k < w->CmbClientiFattura->count() && w->CmbClientiFattura->currentText() != withAddress; ++k)
            screen.press(Qt::Key_Down);
        ASSERT_EQ(w->CmbClientiFattura->currentText(), withAddress);
        EXPECT_FALSE(w->txtIndirizzoFattura->text().isEmpty());
        EXPECT_NE(w->TxtCodClienteFattura->text(), "0");
        EXPECT_GT(w->cmbModPag->count(), 1);
    }
    // "Più informazioni": the additional data over the window, laid out; "Chiudi" puts it away.
    ASSERT_TRUE(screen.tap(w->CmdMoreInfo));
    ASSERT_TRUE(w->FrDatiAggiuntivi->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect(), {"FrDatiAggiuntivi"}).join("\n").toStdString(), "");  // shown over the window
    screen.saveScreenshot("commercial-documents-additional-data");
    ASSERT_TRUE(screen.tap(w->TxtImportoScadenze));
    screen.type("50");
    ASSERT_TRUE(screen.tap(w->CmdAggiungiData));
    EXPECT_EQ(w->LstScadenze->model().count(), 1);
    ASSERT_TRUE(screen.tap(w->CmdCloseInfo));
    EXPECT_FALSE(w->FrDatiAggiuntivi->isVisible());
    EXPECT_TRUE(w->LstProdBollaFat->isVisible());

    // The delivery note to a customer: its causal and transport from the demo's tables.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // the invoice's customer would be lost
        screen.tapAt(tabs->mapToGlobal(tabs->tabRect(1).center()));
    }
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot("commercial-documents-delivery-note");
    ASSERT_TRUE(screen.tap(w->OptCliFor.at(1)));
    EXPECT_TRUE(w->CmbClientiBolla->isVisible());
    ASSERT_TRUE(screen.tap(w->CmbClientiBolla));
    screen.press(Qt::Key_Down);
    EXPECT_EQ(w->CmbCausale->currentText(), "Conto Visione");
    EXPECT_FALSE(w->TxtRagioneSocialeBolla->text().isEmpty());
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");  // the delivery note's data would be lost
        screen.tapAt(tabs->mapToGlobal(tabs->tabRect(0).center()));
    }
    ASSERT_EQ(w->SSTab1->currentIndex(), 0);

    // A row picked from the stock list, its discount typed, confirmed; then removed.
    ASSERT_GT(w->LstProdotti->model().count(), 0);
    {
        w->SSTab2->setCurrentIndex(6);
        QCoreApplication::processEvents();
        ASSERT_NE(screen.tapAt(rowCentre(w->LstProdotti, 0, 1)), nullptr);
        ASSERT_TRUE(w->fraProdotto->isVisible());
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(w, screen.screenRect(), kRowFrameOver).join("\n").toStdString(), "");
        ASSERT_TRUE(screen.tap(w->TxtSconto));
        screen.type("10");
        ASSERT_TRUE(screen.tap(w->cmdConferma));
        EXPECT_FALSE(w->fraProdotto->isVisible());
        ASSERT_EQ(w->LstProdBollaFat->model().count(), 1);
        EXPECT_EQ(w->LstProdBollaFat->model().item(1).SubItems(6), "10");
        ASSERT_NE(screen.tapAt(rowCentre(w->LstProdBollaFat, 0, 1)), nullptr);
        ASSERT_TRUE(w->fraProdotto->isVisible());
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdRimuovi, 5)));
        EXPECT_EQ(w->LstProdBollaFat->model().count(), 0);
    }
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdEsci, 8)));
    EXPECT_EQ(formregistry::find("FrmBollaMag"), nullptr);
}

// An invoice made and saved by touch: a customer, a row from the stock list, "SALVA FATTURA",
// yes to the question, no to the copy; the tab is ready for the next invoice.
TEST(TouchCommercialDocuments, AnInvoiceSavedByTouch) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    FrmBollaMag* w = editorFromTheMenu(screen);
    ASSERT_NE(w, nullptr);
    const QString number = w->TxtProgFattura->text();
    ASSERT_TRUE(screen.tap(w->CmbClientiFattura));
    screen.press(Qt::Key_Down);
    const QString customer = w->CmbClientiFattura->currentText();
    for (QLineEdit* box : {w->txtIndirizzoFattura, w->txtCapFattura, w->txtcittaFattura, w->txtPIVAFattura})
        if (box->text().trimmed().isEmpty()) {
            ASSERT_TRUE(screen.tap(box));
            screen.type("40100");
        }
    w->SSTab2->setCurrentIndex(6);
    QCoreApplication::processEvents();
    ASSERT_GT(w->LstProdotti->model().count(), 0);
    ASSERT_NE(screen.tapAt(rowCentre(w->LstProdotti, 0, 1)), nullptr);
    ASSERT_TRUE(screen.tap(w->cmdConferma));
    ASSERT_EQ(w->LstProdBollaFat->model().count(), 1);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");      // "Sei Sicuro di voler salvare la Fattura?"
        script.expect("frmInfo");                           // "Dati Cliente Inseriti Correttamente"
        script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no copy
        ASSERT_TRUE(screen.tap(w->CmdSalvaFattura));
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM ListaFatture WHERE Num_Fattura = ?", {number}).toString(), customer);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM MovimentiFattura WHERE IdFattura = ?", {number}).toInt(), 1);
    EXPECT_EQ(w->LstProdBollaFat->model().count(), 0);
    EXPECT_NE(w->TxtProgFattura->text(), number);
    // The saved invoice heads the invoice list; the year steps leave it and come back to it.
    w->SSTab2->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ASSERT_GT(w->ListaFatture->model().count(), 0);
    EXPECT_EQ(w->ListaFatture->model().item(1).Text, number);
    const QString year = w->LblAnnoFattura->text();
    ASSERT_TRUE(screen.tap(w->CmdAnnoMenoFatt));
    EXPECT_EQ(w->LblAnnoFattura->text(), QString::number(year.toInt() - 1));
    for (const ListItem& it : w->ListaFatture->model().items()) EXPECT_NE(it.Text, number);
    ASSERT_TRUE(screen.tap(w->CmdannoPiuFatt));
    EXPECT_EQ(w->ListaFatture->model().item(1).Text, number);
    // A tap on the listed invoice shows it again, ready to be saved over.
    ASSERT_NE(screen.tapAt(rowCentre(w->ListaFatture, 0, 0)), nullptr);
    EXPECT_EQ(w->TxtProgFattura->text(), number);
    EXPECT_EQ(w->CmbClientiFattura->currentText(), customer);
    EXPECT_EQ(w->LstProdBollaFat->model().count(), 1);
    EXPECT_EQ(w->document().loadedNumber, number);
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdEsci, 8)));
}

namespace {
// The editor opened from the menu of a station speaking language: each document tab laid out, its
// captions whole, none left in Italian on an English station; so are the row frame and the
// additional data.
void everyTabLaidOut(const char* language) {
    TouchStation station("MAGAZZINO", {}, language);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    FrmBollaMag* w = editorFromTheMenu(screen);
    ASSERT_NE(w, nullptr);
    const bool english = QString(language) == "English";
    // Controls showing the site's data, and the quick search's title made of two translated captions.
    const QStringList data{"CmbClientiFattura", "CmbClientiBolla", "CmbFornitoriBolla", "TxtRagioneSocialeBolla", "CmbCausale",
                           "cmbTrasporto", "CmbClientiRicevuta", "FrRicercaVeloce", "LstProdotti", "LstTabIva",
                           // the row frame: the product picked, its unit and the row's total
                           "fraProdotto", "lblUnita", "LblTotale"};
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        w->SSTab1->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
        if (english) EXPECT_EQ(untranslatedCaptions(w, data).join("|").toStdString(), "");
        screen.saveScreenshot(QString("commercial-documents-tab%1-%2").arg(tab).arg(language));
    }
    // The look-up panel ("Richiami") over the side lists: laid out, its rows as they stand on any station.
    ASSERT_TRUE(screen.tap(drawnKey(*w, w->CmdTabelle, 6)));
    ASSERT_TRUE(w->FrTabelle->isVisible());
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    {
        const ListModel& rows = w->ListaTabelle->model();
        ASSERT_EQ(rows.count(), 7);
        EXPECT_EQ(rows.item(1).Text, QString::fromUtf8("Tabella Modalità di Pagamento"));
        EXPECT_EQ(rows.item(6).Text, "Nuovo Prodotto");
    }
    screen.saveScreenshot(QString("commercial-documents-look-up-%1").arg(language));
    ASSERT_TRUE(screen.tap(w->CmdChiudiTabelle));
    ASSERT_TRUE(w->SSTab2->isVisible());
    w->SSTab2->setCurrentIndex(6);
    QCoreApplication::processEvents();
    ASSERT_NE(screen.tapAt(rowCentre(w->LstProdotti, 0, 1)), nullptr);
    ASSERT_TRUE(w->fraProdotto->isVisible());
    // The quantity's and the prices' captions whole (the prices' on two lines where one does not hold them).
    for (const auto& [label, italian, inEnglish] : {std::tuple{"LblQuantita", "Quantità:", "Quantity:"},
                                                    std::tuple{"LblNetto", "Netto Prezzo vendita:", "Net Sale Price:"},
                                                    std::tuple{"LblLordo", "Lordo Prezzo vendita:", "Gross Sale Price:"}}) {
        auto* l = w->fraProdotto->findChild<QLabel*>(label);
        ASSERT_NE(l, nullptr) << label;
        EXPECT_EQ(l->text(), QString::fromUtf8(english ? inEnglish : italian));
    }
    EXPECT_EQ(layoutFaults(w, screen.screenRect(), kRowFrameOver).join("\n").toStdString(), "");
    if (english) EXPECT_EQ(untranslatedCaptions(w, data).join("|").toStdString(), "");
    // While the row is entered the document's totals and its VAT summary stay in view, on either screen.
    for (QGroupBox* totals : {w->FrTotali.at(0), w->FrTotali.at(1)}) {
        EXPECT_TRUE(totals->isVisible()) << totals->title().toStdString();
        EXPECT_FALSE(totals->geometry().intersects(w->fraProdotto->geometry())) << totals->title().toStdString();
    }
    screen.saveScreenshot(QString("commercial-documents-row-%1").arg(language));
    // The invoice's additional data beside the row frame, then put away: the tabs come back.
    w->SSTab1->setCurrentIndex(0);
    ASSERT_TRUE(screen.tap(w->CmdMoreInfo));
    ASSERT_TRUE(w->FrDatiAggiuntivi->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(layoutFaults(w, screen.screenRect(), kRowFrameOver + QStringList{"FrDatiAggiuntivi"}).join("\n").toStdString(), "");
    if (english) EXPECT_EQ(untranslatedCaptions(w, data).join("|").toStdString(), "");
    screen.saveScreenshot(QString("commercial-documents-additional-data-%1").arg(language));
    ASSERT_TRUE(screen.tap(w->CmdCloseInfo));
    EXPECT_TRUE(w->SSTab1->isVisible());
    EXPECT_TRUE(w->LstProdBollaFat->isVisible());
}
}  // namespace

TEST(TouchCommercialDocuments, EveryTabLaidOut) { everyTabLaidOut("Italiano"); }
TEST(TouchCommercialDocuments, EveryTabLaidOutInEnglish) { everyTabLaidOut("English"); }

// A document of three rates shows its VAT summary whole, a line a rate, without scrolling it,
// on either screen.
TEST(TouchCommercialDocuments, ThreeRatesReadInTheVatSummaryWithoutScrolling) {
    TouchStation station("MAGAZZINO");
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    FrmBollaMag* w = editorFromTheMenu(station.screen);
    ASSERT_NE(w, nullptr);
    ListModel& lines = w->LstTabIva->model();
    lines.clear();
    for (const char* rate : {"22%", "10%", "4%"}) lines.add(rate).setSubItems(1, "1.234,56");
    lines.changed();
    QCoreApplication::processEvents();
    QStringList hidden;
    for (int i = 0; i < lines.count(); ++i) {
        const QRect r = w->LstTabIva->visualRect(w->LstTabIva->QTreeView::model()->index(i, 0));
        if (!w->LstTabIva->viewport()->rect().contains(r))
            hidden << QString("%1 at %2-%3 of %4").arg(lines.item(i + 1).Text).arg(r.top()).arg(r.bottom()).arg(w->LstTabIva->viewport()->height());
    }
    EXPECT_EQ(hidden.join(' ').toStdString(), "");
    EXPECT_EQ(layoutFaults(w, station.screen.screenRect()).join("\n").toStdString(), "");
}
