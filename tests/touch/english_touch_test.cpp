// The demo station set to English, worked by touch: the table plan's command keys as drawn, the
// order window's sum/add key both ways, the takings window and the message boxes the issue named
// show English, not the Italian they are written in.
#include "cashdesk/history/storicoscontrino.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/forms/receipthistory.h"
#include "core/lists/listsearch.h"
#include "layoutcheck.h"
#include "core/forms/touchkey.h"
#include "hotel/hotelroles.h"
#include "hotel/planner/plannerview.h"
#include "mainwindow/messagewindows.h"
#include "platform/paths.h"
#include "core/base/messages.h"
#include "modalscript.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/pantry/pantrywindow.h"
#include "restaurant/tableplan/tableplanform.h"
#include "service/menus/helpvideo.h"
#include "sourcetexts.h"
#include "touchstation.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QAction>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fixed words of a caption made of words and a figure ("Totale Ricevute: 0", "Lista Fatture
// del 20/12/2026", "  - Varianti") when they are a system text still in Italian; empty otherwise.
QString italianWords(const QString& caption) {
    QSet<QString> english;
    const ListModel& list = ListaTraduzioni();
    for (int i = 1; i <= list.count(); ++i) english.insert(plainCaption(list.item(i).SubItems(2)).toUpper());
    QString words = caption.section(':', 0, 0);
    words.remove(QRegularExpression("\\d+(/\\d+)*"));
    words = plainCaption(words).toUpper();
    return systemTexts().contains(words) && !english.contains(words) ? caption : QString();
}

}  // namespace

TEST(TouchEnglish, PlanKeysAndTheOrderWindowsSumAddKey) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    TablePlanForm& plan = tablePlanForm();
    ASSERT_TRUE(plan.isVisible());
    EXPECT_EQ(italianSystemTexts(&plan, {"Command1", "Label1"}).join('\n').toStdString(), "");
    // The command keys as shown: the skin labels drawn over them, or the keys themselves.
    QStringList drawn;
    for (QWidget* l : plan.findChildren<QWidget*>("LblPulsante"))
        if (l->isVisible()) drawn << static_cast<QLabel*>(l)->text().simplified();
    for (QAbstractButton* b : plan.findChildren<QAbstractButton*>())
        if (b->isVisible()) drawn << b->text().simplified();
    for (const char* italian : {"Preventivi", "Ristampa", "Corrispettivi", "Prenotazioni", "Asporto", "Messaggi",
                                "Apri Cassetto", "Cassa", "Minimizza", "Sposta Ordine", "Richieste Conto"})
        EXPECT_FALSE(drawn.contains(QString::fromUtf8(italian))) << italian << " drawn in Italian";
    EXPECT_TRUE(drawn.contains(Traduci("Corrispettivi"))) << drawn.join(" | ").toStdString();

    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    ModalScript script;
    script.expect(screen.isLayout1024() ? "frmPortateComanda" : "FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        const QString sum = Traduci("Somma"), add = Traduci("Aggiungi");
        EXPECT_NE(sum, add);  // the two modes read apart
        EXPECT_EQ(w.CmdAggiungi->text(), sum);
        ASSERT_TRUE(screen.tap("CmdAggiungi"));
        EXPECT_EQ(w.CmdAggiungi->text(), add);
        ASSERT_TRUE(screen.tap("CmdAggiungi"));
        EXPECT_EQ(w.CmdAggiungi->text(), sum);
        EXPECT_EQ(italianSystemTexts(&w, {"txtPiattoNew", "cmdGenere", "frPortate", "lblTavolo", "txtsala"})
                      .join('\n')
                      .toStdString(),
                  "");
        ASSERT_TRUE(screen.tap("SSAnnulla"));
    });
    script.expect("frmInfo");  // "Nessuna Modifica effettuata"
    ASSERT_TRUE(screen.tap(plan.Command1.find(table)));
    EXPECT_EQ(script.pending(), 0);
}

// The plan's options panel and the prompts of its table and room commands read English.
TEST(TouchEnglish, PlanOptionsAndTheirPrompts) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& plan = tablePlanForm();
    plan.SSModeli_Click();
    ASSERT_TRUE(plan.frOpzioni->isVisible());
    EXPECT_EQ(plan.CmdIndietro->text(), ::station().layout1024 ? "Close" : "Close options session");
    EXPECT_EQ(italianSystemTexts(plan.frOpzioni).join('\n').toStdString(), "");
    QStringList prompts;
    const auto prompt = [&](Form& f) {
        prompts << static_cast<QLabel*>(ModalScript::find(f, "lblDatoPerCosa"))->text();
    };
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");  // several tables at once: yes
    script.expect("frmInserimentoDati").then(prompt).click("cmdAnnulla");
    ASSERT_TRUE(station.screen.tap("cmdAggiungiTavolo"));
    script.expect("frmInserimentoDati").then(prompt).click("cmdAnnulla");
    ASSERT_TRUE(station.screen.tap("SSNuovasala"));
    script.expect("frmInserimentoDati").then([&](Form& f) {
        prompts << static_cast<QLabel*>(ModalScript::find(f, "lblDatoPerCosa"))->text();
    }).click("cmdAnnulla");
    ASSERT_TRUE(station.screen.tap("cmdEliminaTavoli"));
    EXPECT_EQ(script.pending(), 0) << seen(script);
    EXPECT_EQ(prompts, QStringList({"Enter the table identifiers (use the comma as separator)", "Room name",
                                    "Select the table to delete"}));
    plan.CmdIndietro_Click();
    EXPECT_FALSE(plan.frOpzioni->isVisible());
}

// The boxes the issue found in Italian, as the program asks them, on the English demo station.
TEST(TouchEnglish, MessageBoxesShowTheirEnglish) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const std::pair<const char*, const char*> boxes[] = {
        {"Inserire correttamente il nominativo", "Enter the name correctly"},
        {"Operazione Eseguita...", "Operation Done..."},
        {"Vuoi Chiudere il soggiorno?", "Do you want to close the stay?"},
        {"Restano addebiti non saldati per", "Charges still unpaid for"},
    };
    ModalScript script;
    for (size_t i = 0; i < std::size(boxes); ++i) script.expect("FrmNewMsgBox").click("CmdOk");
    for (const auto& [italian, english] : boxes) NewMsgBox(QString::fromUtf8(italian), 0);
    ASSERT_EQ(script.shown().size(), std::size(boxes));
    for (size_t i = 0; i < std::size(boxes); ++i)
        EXPECT_EQ(script.shown()[int(i)].texts["LblTitolo"], boxes[i].second);
}

// The takings window on the English station: its captions and the totals it writes at run time.
TEST(TouchEnglish, TakingsWindow) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* takings = formByName(station.screen.isLayout1024() ? "RiepilogoIncassi" : "RiepilogoIncassi800x600");
    ASSERT_NE(takings, nullptr);
    takings->Show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(takings->isVisible());
    QStringList italian = italianSystemTexts(takings);
    // Labels made of a fixed text and a figure: the fixed text is translated.
    for (QLabel* l : takings->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(takings)) continue;
        const QString t = l->text();
        for (const char* word : {"Totale", "Media su", "Prezzo Medio", "Giorni", "ultima chiusura", "alle ore"})
            if (t.contains(QString::fromUtf8(word))) italian << l->objectName() + ": " + t;
    }
    // The 800x600 closure box speaks English; the 1024x768 one keeps the caption the fiscal closure
    // is named by, as the window's design has it.
    for (QAbstractButton* b : takings->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(takings) && (b->text().contains("ultima chiusura") || b->text().contains("Mezzanotte")) &&
            !(station.screen.isLayout1024() && b->objectName() == "CkDaUltimaChiusura"))
            italian << b->objectName() + ": " + b->text();
    // Each quick search reads its two words apart, as every quick search does.
    for (QGroupBox* g : takings->findChildren<QGroupBox*>("FrRicercaVeloce"))
        EXPECT_EQ(g->title(), quickSearchCaption()) << controlIndex(g);
    // The till's receipts and the restaurant's are told apart.
    auto* till = takings->findChild<QGroupBox*>("FrScontrini");
    auto* restaurant = takings->findChild<QGroupBox*>("FrRicevute");
    if (till && restaurant) EXPECT_NE(till->title(), restaurant->title());
    takings->Hide();
    EXPECT_EQ(italian.join('\n').toStdString(), "");
}

// The main menu of each working mode shows its own keys: on the English station each one speaks
// English.
TEST(TouchEnglish, MainMenuOfEveryMode) {
    for (const char* mode : {"ZORID", "CASSA", "MAGAZZINO", "BOOKING"}) {
        SCOPED_TRACE(mode);
        TouchStation station(mode, englishStation);
        SKIP_UNLESS_TOUCH_SCREEN(station);
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        Form* main = shownMainMenu();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(italianSystemTexts(main, {"LblNomeZorid"}).join('\n').toStdString(), "") << mode;
        // The English captions, longer than the Italian, still fit their keys.
        EXPECT_EQ(layoutFaults(main, station.screen.screenRect()).join('\n').toStdString(), "") << mode;
    }
}

// The hotel shell's menu bar in English: its menus and entries are system texts written with
// their access keys ("&Impostazioni" stayed Italian beside "File" and "Help").
TEST(TouchEnglish, HotelShellMenus) {
    TouchStation station("BOOKING", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* shell = formByName("mdiPrincipale");
    ASSERT_NE(shell, nullptr);
    shell->Show();
    QStringList italian;
    for (QMenu* menu : shell->findChildren<QMenu*>()) {
        QStringList texts{menu->title()};
        for (QAction* a : menu->actions()) texts << a->text();
        for (QString t : texts) {
            t.remove('&');
            if (!t.isEmpty() && Traduci(t) != t) italian << t;
        }
    }
    EXPECT_EQ(italian.join(", ").toStdString(), "");
}

// The hotel shell's status panels in English, filled by the planner shown with it and then with a
// larger hotel's three-figure totals: each panel inside the shell and the screen, clear of its
// edges, and its text whole ("No. of Adults" ran past the right edge at 800x600); the planner's
// legend in English.
TEST(TouchEnglish, HotelShellStatusPanelsWhole) {
    TouchStation station("BOOKING", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    Form* shell = formByName("mdiPrincipale");
    ASSERT_NE(shell, nullptr);
    shell->Show();
    QCoreApplication::processEvents();
    const QList<QLabel*> panels = shell->findChild<QWidget*>("StatusBar1")->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 13);
    ASSERT_TRUE(std::any_of(panels.begin(), panels.end(), [](const QLabel* p) { return p->text().contains("No. of Adults"); }))
        << "the planner's totals not shown";
    // A larger hotel's totals, three figures each, as the planner writes them.
    planner::PlannerTotals large;
    for (int* n : {&large.rooms, &large.occupied, &large.booked, &large.optioned, &large.free, &large.guestsIn, &large.adultsIn,
                   &large.childrenIn, &large.infantsIn, &large.guestsArriving, &large.adultsArriving, &large.childrenArriving,
                   &large.infantsArriving})
        *n = 888;
    bookingShell().setPanels(large.panels());
    QCoreApplication::processEvents();
    const QRect inside = shell->rect().intersected(QRect(shell->mapFromGlobal(station.screen.screenRect().topLeft()),
                                                         station.screen.screenRect().size()));
    QStringList faults;
    for (const QLabel* p : panels) {
        const QRect at(p->mapTo(shell, QPoint(0, 0)), p->size());
        if (!inside.contains(at)) faults << p->objectName() + " outside the shell or the screen";
        // Clear of the screen's edges as the keys are, not drawn on them (the bottom row was).
        else if (!inside.adjusted(6, 0, -6, -6).contains(at)) faults << p->objectName() + " on the screen's edge";
        if (p->fontMetrics().horizontalAdvance(p->text()) > p->contentsRect().width())
            faults << p->objectName() + " cut: " + p->text();
    }
    EXPECT_EQ(faults.join("\n").toStdString(), "");
    // The planner shown with it names the states of its colour legend in English, each on its
    // colour key inside the window.
    Form* planner = formByName("FrmPrenotazioni");
    ASSERT_NE(planner, nullptr);
    QStringList legend;
    for (QPushButton* square : planner->findChildren<QPushButton*>("LblColori")) {
        legend << square->text();
        EXPECT_TRUE(QRect(QPoint(0, 0), planner->size()).contains(QRect(square->mapTo(planner, QPoint(0, 0)), square->size())))
            << square->text().toStdString();
    }
    EXPECT_EQ(legend.join(", ").toStdString(), "In House, Optioned, Check Out, Arriving, Check In Due");
    planner->Hide();
    QCoreApplication::processEvents();
    station.screen.saveScreenshot("hotel-shell-english");
}

// A message sent from the English station to the kitchen goes where the Italian one goes: the
// centre is found by its stored name, not by the word its box shows.
TEST(TouchEnglish, AMessageToTheKitchenReachesItsPrinter) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TablePlanForm& plan = tablePlanForm();
    ModalScript script;
    script.expect("frmInviaMessaggii").then([&](Form& f) {
        auto& w = static_cast<frmInviaMessaggii&>(f);
        QCheckBox* kitchen = nullptr;
        for (int i : w.CheckCentro.indices())
            if (w.CheckCentro[i]->isVisible() && w.CheckCentro[i]->text() == Traduci("Cucina")) kitchen = w.CheckCentro[i];
        ASSERT_NE(kitchen, nullptr);
        EXPECT_NE(kitchen->text(), "Cucina");  // shown in English
        // a finger in the middle of the wide box, past its word, ticks it
        ASSERT_TRUE(station.screen.tap(kitchen));
        ASSERT_TRUE(kitchen->isChecked());
        ASSERT_TRUE(station.screen.tap(kitchen));
        ASSERT_FALSE(kitchen->isChecked());
        ASSERT_TRUE(station.screen.tap(kitchen));
        w.TxtMessaggio->setText("Two more breads");
        EXPECT_TRUE(station.screen.tap(drawnKey(w, w.CmdInviaMessaggio, 2)));
    });
    script.expect("frmInfo");  // "Operazione eseguita": no error box
    ASSERT_TRUE(station.screen.tap(drawnKey(plan, plan.CmdInvioMessaggio, 11)));
    EXPECT_EQ(script.pending(), 0);
    // the kitchen's ticket, queued for its printer
    const QDir tickets(platform::localPath(::station().programFolder + "\\Stampe"));
    const QStringList written = tickets.entryList({"Messaggio*"}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << tickets.path().toStdString();
    QFile ticket(tickets.filePath(written.first()));
    ASSERT_TRUE(ticket.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ticket.readAll().contains("Two more breads"));
}

// The receipt history of every kind on the English station: its title, list captions, totals
// and chart title in English (they were taken from tables of Italian words).
TEST(TouchEnglish, ReceiptHistoryOfEveryKind) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    for (HistoryKind kind : {HistoryKind::CashDesk, HistoryKind::Restaurant, HistoryKind::RestaurantFiscalReceipts,
                             HistoryKind::RestaurantInvoices, HistoryKind::RestaurantReceipts, HistoryKind::ShopInvoices,
                             HistoryKind::ShopReceipts, HistoryKind::RestaurantOrders}) {
        SCOPED_TRACE(historyKindText(kind).toStdString());
        receiptHistory().open({kind, QString(), std::nullopt, vbModeless});
        auto& w = form<StoricoScontrino>();
        QStringList italian = italianSystemTexts(&w);
        for (const QString& text : {w.caption(), w.LabelLista->text(), w.Labeltot->text(), w.LblTot->text(), w.Frame1->title()})
            if (const QString i = italianWords(text); !i.isEmpty()) italian << i;
        w.Unload();
        EXPECT_EQ(italian.join('\n').toStdString(), "");
    }
}

// The help topics on the English station: every catalogue's titles as they stand, untranslated,
// leading blanks included.
TEST(TouchEnglish, HelpTopicsOfEveryModeStandAsTheyAre) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QString was = ::station().workingMode;
    for (const char* mode : {"ZORID", "CASSA", "MAGAZZINO"}) {
        SCOPED_TRACE(mode);
        ::station().workingMode = mode;
        auto& w = form<FrmHelpVideo>();
        w.CaricaListaHelpVideo();
        QStringList shown, catalogue;
        for (const ListItem& row : w.ListHelpVideo->model().items()) shown << row.Text;
        for (const HelpTopic& t : helpTopics(mode)) catalogue << t.title;
        ASSERT_GT(catalogue.size(), 5);
        EXPECT_EQ(shown.join('\n').toStdString(), catalogue.join('\n').toStdString());
    }
    ::station().workingMode = was;
}

// The production pantry and its chart on the English station: the pantry's texts are fixed
// Italian texts; the chart's caption of the day and its figures read in English.
TEST(TouchEnglish, PantryAndItsChart) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    auto& w = form<Dispensa>();
    w.Show();
    EXPECT_TRUE(w.Label4->text().startsWith("Al ")) << w.Label4->text().toStdString();
    EXPECT_EQ(w.Tutti->text(), "Tutti");
    EXPECT_EQ(w.Entrate->text(), "Entrate");
    EXPECT_EQ(w.Uscite->text(), "Uscite");
    w.Unload();
    QStringList italian;
    auto& g = form<GraphDispensa>();
    g.Show();
    italian << italianSystemTexts(&g);
    for (QLabel* l : {g.Label8, g.Label10, g.Label14})
        if (l->text().contains("Al") || l->text().contains("Dispersioni") || l->text().contains(QString::fromUtf8("Disponibilità")))
            italian << l->objectName() + ": " + l->text();
    g.Unload();
    EXPECT_EQ(italian.join('\n').toStdString(), "");
}

// Every window's quick searches, once shown on the English station: none reads the design caption
// of its two fields translated whole, the words run together ("Search Field Search Text").
TEST(TouchEnglish, NoQuickSearchReadsItsTwoCaptionsRunTogether) {
    TouchStation station("MAGAZZINO", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QString runTogether = Traduci("Campo Ricerca Testo Ricerca");
    ASSERT_NE(runTogether, "Campo Ricerca Testo Ricerca");
    QStringList faults;
    for (const QString& name : registeredFormNames()) {
        if (name == "frmPrincipale") continue;
        Form* w = nullptr;
        if (name == "frmMail_Hotel") {
            ModalScript noAccount;  // the demo site has no mail account: the window says so as it opens
            noAccount.expectPlain(vb::OK);
            w = formByName(name);
        } else {
            w = formByName(name);
        }
        if (!w) continue;
        const QList<QGroupBox*> frames = w->findChildren<QGroupBox*>(QRegularExpression("^FrRicercaVeloce"));
        if (frames.isEmpty()) continue;
        w->Show();
        QCoreApplication::processEvents();
        for (QGroupBox* g : frames)
            if (g->title().simplified() == runTogether) faults << name + "." + g->objectName();
        w->Hide();
    }
    EXPECT_EQ(faults.join('\n').toStdString(), "");
}
