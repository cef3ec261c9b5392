// The restaurant's customers: the weight pad, take-away numbers, the delivery card and the riders'
// prints, the reservation book, and the diner codes window with its lists.
#include "modalscript.h"
#include "ordersite.h"
#include "windowicons.h"
#include "core/base/listmodel.h"
#include "core/base/wincolor.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/dialogs/manuals.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/skinelements.h"
#include "core/forms/twips.h"
#include "core/settings/zoridini.h"
#include "core/settings/interfacesettings.h"
#include "platform/database.h"
#include "platform/textfile.h"
#include "restaurant/guests/delivery.h"
#include "restaurant/guests/dinercodes.h"
#include "restaurant/guests/reservations.h"
#include "restaurant/guests/takeaway.h"
#include "restaurant/guests/weightpad.h"
#include "restaurant/reports/members.h"
#include "restaurant/dishes/menucomposer.h"
#include "restaurant/orders/ordercounter.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindowservices.h"
#include "restaurant/tableplan/tableplan.h"

#include "masterdata/customers.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QDateEdit>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTest>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

int count(platform::Database& db, const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params).toInt(); }

// The order window, shown for a take-away number, left with the exit word; the table it showed.
void leaveOrderWindow(ModalScript& script, const QString& exit, QString* table = nullptr) {
    script.expect("frmPortateComanda").then([exit, table](Form& f) {
        if (table) *table = static_cast<OrderForm&>(f).txtTavolo->text() + "|" + static_cast<OrderForm&>(f).TxtNomeAsporto->text();
        orderTaking().EsitoComanda = exit;
        f.Hide();
    });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Weight pad

TEST(WeightPad, ConfirmsTwoDecimalsOrNothing) {
    OrderSite site;
    const struct {
        const char* what;
        std::function<void(ModalScript::Step&)> keys;
        std::optional<QString> answer;
    } cases[] = {
        {"keys 3 5 0", [](ModalScript::Step& s) { s.click("CmdNumero(2)").click("CmdNumero(4)").click("CmdNumero(9)").click("SSCommand1"); }, "350,00"},
        {"typed 1234,5", [](ModalScript::Step& s) { s.type("Text1", "1234,5").click("SSCommand1"); }, "1.234,50"},
        {"In seguito", [](ModalScript::Step& s) { s.click("CmdNumero(0)").click("SSCommand2"); }, std::nullopt},
        {"two commas refused, C, 0", [](ModalScript::Step& s) {
             s.type("Text1", "1,,2").click("SSCommand1").then([](Form& f) {
                 EXPECT_TRUE(static_cast<FrmPeso&>(f).Text1->text().isEmpty());
                 EXPECT_TRUE(f.isVisible());
             });
             s.click("CmdNumero(1)").click("CmdNumero(10)").click("CmdNumero(9)").click("SSCommand1");
         }, "0,00"},
        {"letters dropped", [](ModalScript::Step& s) { s.keys("Text1", "7a,b5").click("SSCommand1"); }, "7,50"},
        {"a digit left out put back with the cursor keys, one too many taken out", [](ModalScript::Step& s) {
             s.then([](Form& f) {
                 QLineEdit* box = static_cast<FrmPeso&>(f).Text1;
                 QTest::keyClicks(box, "509");
                 QTest::keyClick(box, Qt::Key_Home);
                 QTest::keyClick(box, Qt::Key_3);
                 QTest::keyClick(box, Qt::Key_End);
                 QTest::keyClick(box, Qt::Key_Left);
                 QTest::keyClick(box, Qt::Key_Delete);
             });
             s.click("SSCommand1");
         }, "350,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalScript script;
        c.keys(script.expect("FrmPeso"));
        EXPECT_EQ(orderWindowServices().FrmPeso("Peso in grammi: Arrosto"), c.answer);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(weightText(1234567.891), "1.234.567,89");
    // The pad lays its background without an error in the log (it logged four at every opening).
    EXPECT_FALSE(site.logLines().join("\n").contains("FrmPeso")) << site.logLines().join("\n").toStdString();
}

// The order window takes the pad's weight for a dish sold by weight and prices the row from it.
TEST(WeightPad, OrderWindowPricesTheWeight) {
    OrderSite site;
    site.dish("7", "Arrosto", 18, "Secondi", true);
    OrderForm& w = site.window();
    ModalScript script;
    script.expect("FrmPeso").type("Text1", "500").click("SSCommand1");
    tap(w, "Arrosto");
    ASSERT_EQ(w.LstPortate().count(), 1);
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Grammi), "500,00");
    EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "9,00");
    EXPECT_EQ(script.shown()[0].texts["Label1"], "Peso in grammi: Arrosto");
}

// ---------------------------------------------------------------------------------------------
// Take-away numbers

TEST(TakeAway, ExitWordDecidesTheListedNumber) {
    const struct {
        const char* exit;
        int rows;
    } cases[] = {{"Conferma", 1}, {"Conto", 1}, {"Annulla", 0}, {"Elimina", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exit);
        OrderSite site;
        dbContabilita.exec("UPDATE Progressivi SET Comande = 41");
        auto& w = form<frmTakeAway>();
        EXPECT_EQ(w.txtProgActual->text(), "42");
        w.cmdNuovo_Click();
        w.CmbClienti->setEditText("  ");
        ModalScript script;
        QString shown;
        leaveOrderWindow(script, c.exit, &shown);
        w.CmdConfermaCliente_Click();
        EXPECT_EQ(shown, "1042|  ");
        EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM AiutoConto WHERE Quantita = 42"), c.rows);
        EXPECT_EQ(w.LstClienti->count(), c.rows);
        // The number was taken whatever the exit: the next one is offered.
        EXPECT_EQ(LeggiProgressivoComande(), 42);
        EXPECT_EQ(w.txtProgActual->text(), "43");
        if (c.rows) EXPECT_TRUE(w.LstNomi->item(0)->text().startsWith("-  - 15/01/2026 - ")) << w.LstNomi->item(0)->text().toStdString();
    }
}

// After order number 32767 the take-away order gets the first number no open order holds.
TEST(TakeAway, AfterTheLastOrderNumberTheFirstFreeNumber) {
    OrderSite site;
    dbContabilita.exec("UPDATE Progressivi SET Comande = 32767");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (1, '000001')");
    auto& w = form<frmTakeAway>();
    w.cmdNuovo_Click();
    w.CmbClienti->setEditText("Rossi");
    ModalScript script;
    QString shown;
    leaveOrderWindow(script, "Conferma", &shown);
    w.CmdConfermaCliente_Click();
    EXPECT_EQ(shown, "1002|Rossi");
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM AiutoConto WHERE Quantita = 2"), 1);
    EXPECT_EQ(LeggiProgressivoComande(), 2);
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("-LEGGIIMPOSTAZCASSA-ScriviProgressivoComande-"));
}

// The window takes the station's colours: its lists in the list colours, the counter's frame on
// the window background with its caption in the list title colour; the customer frame its picture.
TEST(TakeAway, TheStationsColours) {
    OrderSite site;
    InterfaceSettings& ui = interfaceSettings();
    ui.Sfondo1 = 0x112233;
    ui.ListBackColor1 = 0x445566;
    ui.ListForeColor1 = 0x778899;
    ui.ListTitleColor1 = 0x0000AA;
    auto& w = form<frmTakeAway>();
    for (QWidget* l : {static_cast<QWidget*>(w.LstClienti), static_cast<QWidget*>(w.LstNomi)}) {
        EXPECT_EQ(backColor(l), WinColor(0x445566));
        EXPECT_EQ(foreColor(l), WinColor(0x778899));
    }
    EXPECT_EQ(backColor(w.frProg), WinColor(0x112233));
    EXPECT_EQ(foreColor(w.frProg), WinColor(0x0000AA));
    // The customer frame carries the windows' background picture.
    EXPECT_TRUE(w.ImgSfondoFrame->isVisibleTo(w.FrCliente));
    EXPECT_TRUE(w.ImgSfondoFrame->hasPicture());
    w.Unload();
}

// The customer frame's picture leaves the frame's caption uncovered, so that the caption reads whole
// on both layouts and in both languages ("Take-away" lost the tail of its y at 800x600).
TEST(TakeAway, CustomerFrameCaptionReadsWhole) {
    for (const bool wide : {true, false}) {
        for (const char* language : {"Italiano", "English"}) {
            SCOPED_TRACE(std::string(wide ? "1024 " : "800 ") + language);
            OrderSite site;
            station().layout1024 = wide;
            station().Lingua = language;
            auto& w = form<frmTakeAway>();
            w.cmdNuovo_Click();
            ASSERT_TRUE(w.ImgSfondoFrame->isVisibleTo(w.FrCliente));
            QStyleOptionGroupBox option;
            option.initFrom(w.FrCliente);
            option.text = w.FrCliente->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title = w.FrCliente->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w.FrCliente);
            const QRegion painted = w.ImgSfondoFrame->mask().isEmpty() ? QRegion(w.ImgSfondoFrame->rect()) : w.ImgSfondoFrame->mask();
            EXPECT_FALSE(painted.translated(w.ImgSfondoFrame->pos()).intersects(title));
            EXPECT_EQ(twipsGeometry(w.ImgSfondoFrame).top, 180);  // the picture keeps its place
            w.Unload();
        }
    }
}

// The home delivery takes the station's colours: the window background, both lists in the list
// colours.
TEST(Delivery, TheStationsColours) {
    OrderSite site;
    InterfaceSettings& ui = interfaceSettings();
    ui.Sfondo1 = 0x112233;
    ui.ListBackColor1 = 0x445566;
    ui.ListForeColor1 = 0x778899;
    auto& w = form<ClienteAsporto>();
    EXPECT_EQ(backColor(&w), WinColor(0x112233));
    for (QWidget* l : {static_cast<QWidget*>(w.ListaConsegne), static_cast<QWidget*>(w.ListaConsegnato)}) {
        EXPECT_EQ(backColor(l), WinColor(0x445566)) << l->objectName().toStdString();
        EXPECT_EQ(foreColor(l), WinColor(0x778899)) << l->objectName().toStdString();
    }
    w.Unload();
}

// The help pictures of the take-away numbers, the home delivery and the menu composer open their
// windows' manuals.
TEST(GuestWindows, HelpPicturesOpenTheirManuals) {
    OrderSite site;
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    const std::pair<std::function<Form&()>, const char*> windows[] = {
        {[]() -> Form& { return form<frmTakeAway>(); }, "ASPORTO.pdf"},
        {[]() -> Form& { return form<ClienteAsporto>(); }, "CONSEGNA_DOMICILIO.pdf"},
        {[]() -> Form& { return form<FrmCreaMenu>(); }, "GESTIONE_MENU.pdf"},
    };
    for (const auto& [open, manual] : windows) {
        writeIconFiles(site, manual);
        Form& w = open();
        auto* icon = w.findChild<QLabel*>("ImgHelp");
        ASSERT_NE(icon, nullptr) << manual;
        EXPECT_TRUE(icon->isVisibleTo(&w)) << manual;
        opened.clear();
        releaseOn(icon);
        EXPECT_TRUE(opened.size() == 1 && opened[0].endsWith(manual)) << manual << ": " << opened.join('|').toStdString();
        w.Unload();
    }
    setDocumentOpener(nullptr);
}

// On a touch station the customer's name and the delivery time are typed on the on-screen keyboard.
TEST(TakeAway, NameAndTimeOnTheKeyboard) {
    OrderSite site;
    interfaceSettings().TastieraVirtualeAttiva = true;
    auto& w = form<frmTakeAway>();
    w.cmdNuovo_Click();
    ModalScript script;
    script.expect("frmTastiera").click("ssNumeri(7)").click("ssInvio");
    script.expect("frmTastiera").click("ssNumeri(2)").click("ssInvio");
    QTest::mouseClick(w.CmbClienti->lineEdit(), Qt::LeftButton);
    QTest::mouseClick(w.TxtOraConsegna, Qt::LeftButton);
    EXPECT_EQ(script.pending(), 0) << seen(script);
    EXPECT_EQ(w.CmbClienti->currentText(), "7");
    EXPECT_EQ(w.TxtOraConsegna->text(), "2");
    // Without the keyboard setting a touch opens nothing.
    interfaceSettings().TastieraVirtualeAttiva = false;
    QTest::mouseClick(w.TxtOraConsegna, Qt::LeftButton);
    w.Unload();
}

TEST(TakeAway, ReopeningAddsNoSecondRowAndEliminaRemovesIt) {
    OrderSite site;
    dbZorid.exec("INSERT INTO AiutoConto (Quantita, Descrizione) VALUES (7, 'Rossi  - 15/01/2026 - 12:00')");
    auto& w = form<frmTakeAway>();
    ASSERT_EQ(w.LstClienti->count(), 1);
    {
        ModalScript script;
        QString shown;
        leaveOrderWindow(script, "Conferma", &shown);
        w.LstClienti_Click(0);
        EXPECT_EQ(shown.section('|', 0, 0), "1007");
    }
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM AiutoConto"), 1);
    {
        ModalScript script;
        leaveOrderWindow(script, "Elimina");
        w.LstClienti_Click(0);
    }
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM AiutoConto"), 0);
    EXPECT_EQ(w.LstClienti->count(), 0);
}

// Two stations asking at once get two numbers; a new order on the take-away table is saved under
// the number reserved for it.
TEST(TakeAway, NumbersAreReservedNotShared) {
    OrderSite site;
    const qint32 a = reserveTakeAwayNumber();
    const qint32 b = reserveTakeAwayNumber();
    EXPECT_NE(a, b);
    EXPECT_EQ(LeggiProgressivoComande(), b);
    dbContabilita.exec("UPDATE Progressivi SET Comande = 31767");
    EXPECT_EQ(reserveTakeAwayNumber(), 0);  // beyond the take-away tables
}

TEST(TakeAway, DeletingANumberAsksAndDeletesTheOrder) {
    OrderSite site;
    dbZorid.exec("INSERT INTO AiutoConto (Quantita, Descrizione) VALUES (7, 'x'), (8, 'y')");
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala) VALUES (7, '1007', 'Asporto')");
    auto& w = form<frmTakeAway>();
    ModalScript script;
    script.expect("frmInserisciStringa").type("TxtInputString", "07").click("cmdConferma");
    script.expect("frmInfo");
    w.CmdElimina_Click();  // compared as text: not found
    script.expect("frmInserisciStringa").type("TxtInputString", "7").click("cmdConferma");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    w.CmdElimina_Click();
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM AiutoConto"), 2);
    script.expect("frmInserisciStringa").type("TxtInputString", "7").click("cmdConferma");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM AiutoConto"), 1);
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM TabellaTavoloCamerieri"), 0);
}

// ---------------------------------------------------------------------------------------------
// Home delivery

struct DeliverySite : OrderSite {
    DeliverySite() {
        dbContabilita.exec("UPDATE Progressivi SET Comande = 20");
        dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C1', 'Bianchi', 'Ugo'), ('A', 'Admin', '')");
    }
    ClienteAsporto& window() { return form<ClienteAsporto>(); }
    void card(ClienteAsporto& w, const QString& name, const QString& time) {
        w.CmbCliente->setEditText(name);
        w.txtIndirizzo->setText("Via Po, 3");
        w.setTimeText(time);
    }
    int deliveries() { return count(DbPuntoCassa, "SELECT COUNT(*) FROM ListaConsegne"); }
};

TEST(Delivery, NewCustomerGetsAReservedNumberAndItsOrder) {
    DeliverySite site;
    ClienteAsporto& w = site.window();
    site.card(w, "Rossi", "2_.3_");
    ModalScript script;
    QString shown;
    script.expect("frmPortateComanda").then([&](Form& f) {
        shown = static_cast<OrderForm&>(f).txtTavolo->text() + "|" + static_cast<OrderForm&>(f).TxtNomeAsporto->text();
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, PriceDinamico, numpiattiordinati) VALUES (21, 7.5, 2)");
        f.Hide();
    });
    script.expect("frmInfo");  // the card cleared: "Inserire dati cliente..."
    w.CmdRegistraScheda_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(shown, "1021|Rossi");
    EXPECT_EQ(restaurantState().Asporto.address, "Via Po, 3");
    EXPECT_EQ(LeggiProgressivoComande(), 21);
    QSqlQuery q = DbPuntoCassa.query("SELECT ProgAsporto, Ora, CodCollaboratore, Totale, Id FROM ListaConsegne");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 21);
    EXPECT_EQ(q.value(1).toString(), "20:30");
    EXPECT_EQ(q.value(2).toString(), "");
    EXPECT_EQ(platform::currencyValue(q.value(3)), platform::Currency(15));
    const int id = q.value(4).toInt();
    ASSERT_EQ(w.ListaConsegne->model().count(), 1);
    EXPECT_EQ(w.ListaConsegne->model().item(1).SubItems(dcol::Totale), "15");
    EXPECT_TRUE(w.CmbCliente->currentText().isEmpty());

    // The same customer again, already given to a rider: the row and its number are kept.
    DbPuntoCassa.exec("UPDATE ListaConsegne SET CodCollaboratore = 'C1'");
    site.card(w, "ROSSI", "21.00");
    leaveOrderWindow(script, "Conferma", &shown);
    script.expect("frmInfo");
    w.CmdRegistraScheda_Click();
    EXPECT_EQ(shown.section('|', 0, 0), "1021");
    EXPECT_EQ(site.deliveries(), 1);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Id || '/' || ProgAsporto || '/' || Ora || '/' || CodCollaboratore FROM ListaConsegne").toString(),
              QString::number(id) + "/21/21:00/");
    EXPECT_EQ(count(DbPuntoCassa, "SELECT COUNT(*) FROM Clienti"), 1);
    EXPECT_EQ(LeggiProgressivoComande(), 21);
}

// Two customers of one name: the card is the first one's, and so is the delivery it looks for.
// The namesake's delivery gives it no number: it gets a new one and its order is taken.
TEST(Delivery, NamesakesDeliveryLeavesTheCardsCustomerWithoutANumber) {
    DeliverySite site;
    // The namesake's delivery is saved by its own card, numbered 7, before the other customer
    // is entered, and given to a rider.
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (2, 'ROSSI')");
    ClienteAsporto& w = site.window();
    ModalScript script;
    QString shown;
    site.card(w, "ROSSI", "20.00");
    w.TxtProgressivo->setText("7");  // a number already taken: no order window
    script.expect("frmInfo");
    w.CmdRegistraScheda_Click();
    ASSERT_EQ(script.pending(), 0);
    ASSERT_EQ(DbPuntoCassa.scalar("SELECT ProgAsporto FROM ListaConsegne WHERE CodCliente = 2").toInt(), 7);
    DbPuntoCassa.exec("UPDATE ListaConsegne SET CodCollaboratore = 'C1'");
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (1, 'Rossi')");
    site.card(w, "Rossi", "20.30");
    leaveOrderWindow(script, "Conferma", &shown);
    script.expect("frmInfo");
    w.CmdRegistraScheda_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(shown.section('|', 0, 0), "1021");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ProgAsporto FROM ListaConsegne WHERE CodCliente = 1").toInt(), 21);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT ProgAsporto || '/' || CodCollaboratore FROM ListaConsegne WHERE CodCliente = 2").toString(), "7/C1");
}

// The quick-search frame is captioned as every quick search is, its two words apart in the
// station's language (its design caption, translated whole, ran them together).
TEST(Delivery, QuickSearchFrameCaptionKeepsItsWordsApart) {
    DeliverySite site;
    site.useEnglish({{"Seleziona Colonna", "Select Column"}, {"Inserisci Ricerca", "Search"},
                     {"Campo Ricerca Testo Ricerca", "Search Field Search Text"}});
    ClienteAsporto& w = site.window();
    EXPECT_EQ(w.FrRicercaVeloce->title(), QString("Select Column").leftJustified(22, ' ') + "Search");
}

// The search box keeps only what was typed through its keys: text pasted in, or put there by
// another window, is gone at once; typed keys narrow the list.
TEST(Delivery, SearchBoxKeepsOnlyTypedText) {
    DeliverySite site;
    ClienteAsporto& w = site.window();
    for (const char* name : {"Alfa", "Beta"}) {
        ListItem& row = w.ListaConsegne->model().add(name);
        for (int k = 1; k <= dcol::Note; ++k) row.setSubItems(k, name);
    }
    w.TextCerca->setText("abc");
    EXPECT_EQ(w.TextCerca->text(), "");
    w.TextCerca->insert("pasted");
    EXPECT_EQ(w.TextCerca->text(), "");
    QTest::keyClicks(w.TextCerca, "lfa");
    EXPECT_EQ(w.TextCerca->text(), "lfa");
    ASSERT_EQ(w.ListaConsegne->model().count(), 1);
    EXPECT_EQ(w.ListaConsegne->model().item(1).Text, "Alfa");
    w.Unload();
}

TEST(Delivery, CardWithoutNameOrTimeOrABadTimeWritesNothing) {
    const struct {
        const char* name;
        const char* time;
        const char* message;
    } cases[] = {{" ", "20.30", "Errore. Nessun nome inserito!"},
                 {"Verdi", "__.__", "Errore. Nessuna ora inserita!"},
                 {"Verdi", "25.10", "Attenzione! Ora non valida"},
                 {"Verdi", "12.7_", "Attenzione! Ora non valida"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        DeliverySite site;
        ClienteAsporto& w = site.window();
        site.card(w, c.name, c.time);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdRegistraScheda_Click();
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], c.message);
        EXPECT_EQ(count(DbPuntoCassa, "SELECT COUNT(*) FROM Clienti"), 0);
        EXPECT_EQ(site.deliveries(), 0);
        EXPECT_EQ(LeggiProgressivoComande(), 20);
    }
}

TEST(Delivery, RiderListIsQueuedAndAssignsTheCheckedDeliveries) {
    DeliverySite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Telefono, Descrizione2) VALUES "
                      "(1, 'Rossi', 'Via Po, 3', '011', 'R'), (2, 'Neri', 'Corso Italia', '012', 'N')");
    DbPuntoCassa.exec("INSERT INTO ListaConsegne (ProgAsporto, CodCliente, CodCollaboratore, Data, Ora, Totale) VALUES "
                      "(21, 1, '', '2026-01-15 00:00:00', '20:30', 15), (22, 2, '', '2026-01-15 00:00:00', '21:00', NULL)");
    ClienteAsporto& w = site.window();
    ASSERT_EQ(w.ListaConsegne->model().count(), 2);
    w.ListaConsegne->model().item(1).Checked = true;
    w.CmdStampa_Click();
    EXPECT_EQ(w.cbCamerieri->count(), 1);  // Admin is no rider
    w.cbCamerieri->setEditText("Bianchi");
    w.cmdConferma_Click();
    const QString file = DbTarvo.scalar("SELECT NomeFile FROM CodaComandi WHERE codicetarvo240 = 'STAMPA'").toString();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(file.contains("ListaAsporto_"));
    const QStringList lines = platform::readLines(platform::localPath(file));
    EXPECT_EQ(lines.mid(0, 3), QStringList({"|C|DLISTA CONSEGNE", "|C|DBianchi", "|L"}));
    EXPECT_EQ(lines.value(3), "|L|HVia Po- 3");
    EXPECT_EQ(lines.value(7), "|N|DTotale: 15");
    EXPECT_EQ(lines.last(), "Fine");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT CodCollaboratore FROM ListaConsegne WHERE ProgAsporto = 21").toString(), "C1");
    EXPECT_EQ(w.ListaConsegne->model().count(), 1);
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);

    // The rider's report, then closed: the dishes go to the history, the delivery is gone.
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeItaliano) VALUES ('P1', 'Pizza')");
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, PriceDinamico, numpiattiordinati) VALUES (21, 'P1', 7.5, 2), (21, 'X', 1, 1)");
    w.CmdVediRapporto_Click();
    EXPECT_EQ(w.cbCamerieri->count(), 1);
    w.cbCamerieri->setEditText("Bianchi");
    w.cmdConferma_Click();
    ASSERT_EQ(w.ListaConsegnato->model().count(), 1);
    EXPECT_EQ(w.LblTotaleRapporto->text(), "Totale consegna: 15");
    EXPECT_EQ(w.FrListe->title(), "Lista dei sospesi");  // the rider's outstanding deliveries
    // The report's keys take a touch: their skins (elements 2 and 3) are drawn usable, those of
    // "Elimina" and "Stampa Consegne" (8 and 0) not.
    for (int k : {2, 3}) EXPECT_TRUE(w.LblPulsante().at(k)->isEnabled() && w.ImgSfondo().at(k)->isEnabled()) << k;
    for (int k : {0, 8}) EXPECT_FALSE(w.LblPulsante().at(k)->isEnabled()) << k;
    w.CmdChiudiRapporto_Click();
    for (int k : {2, 3}) EXPECT_FALSE(w.LblPulsante().at(k)->isEnabled()) << k;
    for (int k : {0, 8}) EXPECT_TRUE(w.LblPulsante().at(k)->isEnabled()) << k;
    EXPECT_EQ(w.FrListe->title(), "Lista consegne");
    // The line at what it charged, as the delivery's total counts it: 2 x 7,50.
    EXPECT_EQ(dbContabilita.scalar("SELECT descrizionepiatto || '/' || Quantita || '/' || CostoValore FROM StoricoComande WHERE numordine = 21")
                  .toString(),
              "Pizza/2.0/15.0");
    EXPECT_EQ(count(dbContabilita, "SELECT COUNT(*) FROM StoricoComande"), 1);
    EXPECT_EQ(site.deliveries(), 1);
}

// The deliveries to make list only those whose customer is still in the register; a double click
// opens the order and writes its new total into the first list row and the first table row of
// that number; a rider's report for a surname no one has lists the deliveries still waiting.
TEST(Delivery, ListsLeaveOutLostCustomersAndADoubleClickWritesTheOrdersTotal) {
    DeliverySite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Telefono, Descrizione2) VALUES (1, 'Rossi', 'Via Po', '011', 'R')");
    DbPuntoCassa.exec("INSERT INTO ListaConsegne (ProgAsporto, CodCliente, CodCollaboratore, Data, Ora, Totale) VALUES "
                      "(21, 1, '', '2026-01-15 00:00:00', '21:00', 4), (22, 9, '', '2026-01-15 00:00:00', '20:00', 6), "
                      "(21, 1, '', '2026-01-15 00:00:00', '20:30', 5)");
    ClienteAsporto& w = site.window();
    const auto listed = [](const ListModel& m) {
        QStringList out;
        for (const ListItem& r : m.items()) out << r.SubItems(dcol::Ora) + "/" + r.SubItems(dcol::Prog) + "/" + r.SubItems(dcol::Totale);
        return out.join(" ").toStdString();
    };
    EXPECT_EQ(listed(w.ListaConsegne->model()), "20.30/21/5 21.00/21/4");
    ModalScript script;
    script.expect("frmPortateComanda").then([&](Form& f) {
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, PriceDinamico, numpiattiordinati) VALUES (21, 7.5, 2)");
        f.Hide();
    });
    w.ListaConsegne->model().select(2);
    w.ListaConsegne_DblClick(w.ListaConsegne);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(listed(w.ListaConsegne->model()), "20.30/21/15 21.00/21/4");
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT group_concat(Totale, '|') FROM (SELECT Totale FROM ListaConsegne ORDER BY Id)").toString(), "15.0|6.0|5.0");
    w.CaricaConsegneCollaboratore("Nessuno");
    EXPECT_EQ(listed(w.ListaConsegnato->model()), "20.30/21/5 21.00/21/15");
    EXPECT_EQ(w.LblTotaleRapporto->text(), "Totale consegna: 20");
}

// The two files the order-terminal printers read, byte for byte: the rider's list with every
// checked delivery (a comma of the address a hyphen, an empty total 0, the time as the list
// shows it), and the rider's report with its checked rows only; a report with none checked is
// the header and "Fine".
TEST(Delivery, RiderListAndReportFilesAsThePrintersReadThem) {
    DeliverySite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale, Indirizzo, Telefono, Descrizione2) VALUES "
                      "(1, 'Rossi', 'Via Po, 3, int. 2', '011', 'R'), (2, 'Neri', 'Corso Italia', '012', 'N')");
    DbPuntoCassa.exec("INSERT INTO ListaConsegne (ProgAsporto, CodCliente, CodCollaboratore, Data, Ora, Totale) VALUES "
                      "(21, 1, '', '2026-01-15 00:00:00', '20:30', 15.5), (22, 2, '', '2026-01-15 00:00:00', '21:00', NULL)");
    ClienteAsporto& w = site.window();
    const auto queued = [] {
        QFile f(platform::localPath(DbTarvo.scalar("SELECT NomeFile FROM CodaComandi ORDER BY rowid DESC LIMIT 1").toString()));
        return (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)")).toStdString();
    };
    for (int i = 1; i <= w.ListaConsegne->model().count(); ++i) w.ListaConsegne->model().item(i).Checked = true;
    w.CmdStampa_Click();
    w.cbCamerieri->setEditText("Bianchi");
    w.cmdConferma_Click();
    const std::string rule = "|C" + std::string(42, '-') + "\r\n";
    EXPECT_EQ(queued(), "|C|DLISTA CONSEGNE\r\n|C|DBianchi\r\n|L\r\n"
                        "|L|HVia Po- 3- int. 2\r\n|L|DCit.:R\r\n|L|NNome:Rossi\r\n|L|NTel.:011    Ora:20.30\r\n|N|DTotale: 15,5\r\n" +
                            rule +
                            "|L|HCorso Italia\r\n|L|DCit.:N\r\n|L|NNome:Neri\r\n|L|NTel.:012    Ora:21.00\r\n|N|DTotale: 0\r\n" + rule +
                            "Fine\r\n");
    EXPECT_EQ(count(DbPuntoCassa, "SELECT COUNT(*) FROM ListaConsegne WHERE CodCollaboratore = 'C1' AND Totale IS NOT NULL"), 2);

    w.CmdVediRapporto_Click();
    w.cbCamerieri->setEditText("Bianchi");
    w.cmdConferma_Click();
    ASSERT_EQ(w.ListaConsegnato->model().count(), 2);
    w.CmdStampaRapporto_Click();
    EXPECT_EQ(queued(), "|C|HRapporto CONSEGNE\r\n|C|DBianchi\r\n|L\r\nFine\r\n");  // the report checks no row
    w.CmdVediRapporto_Click();
    w.cbCamerieri->setEditText("Bianchi");
    w.cmdConferma_Click();
    const int rossi = w.ListaConsegnato->model().item(1).SubItems(2) == "Rossi" ? 1 : 2;
    w.ListaConsegnato->model().item(rossi).Checked = true;
    w.CmdStampaRapporto_Click();
    EXPECT_EQ(queued(), "|C|HRapporto CONSEGNE\r\n|C|DBianchi\r\n|L\r\n|L* Rossi\r\n|N20.30  Tot:15,50\r\n" + rule + "Fine\r\n");
    EXPECT_EQ(site.deliveries(), 2);  // printing the report keeps the deliveries assigned
}

// The queue row cannot be written: the order-terminal lock is given back all the same.
TEST(Delivery, LockIsReleasedAfterAFailedQueueRow) {
    DeliverySite site;
    DbTarvo.exec("DROP TABLE CodaComandi");
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (1, 'Rossi')");
    DbPuntoCassa.exec("INSERT INTO ListaConsegne (ProgAsporto, CodCliente, CodCollaboratore, Data, Ora, Totale) VALUES "
                      "(21, 1, '', '2026-01-15 00:00:00', '20:30', 15)");
    ClienteAsporto& w = site.window();
    w.cbCamerieri->setEditText("Bianchi");
    w.StampaListaConsegne();
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
    EXPECT_TRUE(site.logLines().join("\n").contains("StampaListaConsegne"));
}

// ---------------------------------------------------------------------------------------------
// Reservations

struct BookingSite : OrderSite {
    int redraws = 0;
    BookingSite() {
        dbZorid.exec("INSERT INTO TabellaTavoli (Sala, CodTavolo, Label) VALUES ('Sala1', '5', 'T5'), ('Sala1', '6', 'T6')");
        reservationServices().redrawPlan = [this] { ++redraws; };
    }
    Prenotazioni& window() { return form<Prenotazioni>(); }
    void fill(Prenotazioni& w, const QString& name, const QString& covers, const QString& hh, const QString& mm, const QString& table = "t5") {
        w.CmbClienti->setEditText(name);
        w.txtCoperti->setText(covers);
        w.CmbHh->setEditText(hh);
        w.CmbMm->setEditText(mm);
        w.CmdTavolo->setEditText(table);
    }
    int rows() { return count(dbZorid, "SELECT COUNT(*) FROM TabellaPrenotazioni"); }
};

TEST(Reservations, BadFieldsAreRefused) {
    const struct {
        const char* covers;
        const char* name;
        const char* hh;
        const char* mm;
        const char* message;
    } cases[] = {{"abc", "Rossi", "20", "30", "Attenzione! i coperti non possono essere nulli"},
                 {"", "Rossi", "20", "30", "Attenzione! i coperti non possono essere nulli"},
                 {"4", " ", "20", "30", "Attenzione! il nominativo non può essere nullo"},
                 {"4", "Rossi", "24", "30", "Attenzione! Ora non valida"},
                 {"4", "Rossi", "20", "60", "Attenzione! Ora non valida"},
                 {"4", "Rossi", "-1", "0", "Attenzione! Ora non valida"},
                 {"4", "Rossi", "x", "0", "Attenzione! Ora non valida"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.covers) + "/" + c.hh + ":" + c.mm);
        BookingSite site;
        Prenotazioni& w = site.window();
        site.fill(w, QString::fromUtf8(c.name), c.covers, c.hh, c.mm);
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.cmdConferma_Click();
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], QString::fromUtf8(c.message));
        EXPECT_EQ(site.rows(), 0);
        EXPECT_EQ(site.redraws, 0);
    }
}

TEST(Reservations, SavingEditingAndDeleting) {
    BookingSite site;
    Prenotazioni& w = site.window();
    site.fill(w, "D'Amico", "4", "9", "5");
    w.DtpDataPrenotazione->setDate(QDate(2026, 1, 16));
    w.cmdConferma_Click();
    EXPECT_EQ(site.redraws, 1);
    EXPECT_EQ(dbZorid.scalar("SELECT CodTavolo || '/' || Orario || '/' || Telefono || '/' || Sala || '/' || occpren FROM TabellaPrenotazioni").toString(),
              "5/9:5/-/-/0");
    ListModel& list = w.listprenota->model();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(1).SubItems(4), "T5");
    EXPECT_EQ(list.item(1).ForeColor, WinColor(255));  // tomorrow
    EXPECT_EQ(w.CmdTavolo->count(), 1);                // T5 is booked
    EXPECT_EQ(w.CmbClienti->currentText(), " ");

    // Editing the listed booking keeps one row.
    list.select(1);
    w.listprenota_Click();
    EXPECT_TRUE(w.editing);
    EXPECT_EQ(w.DtpDataPrenotazione->date(), QDate(2026, 1, 16));
    w.txtCoperti->setText("6");
    w.cmdConferma_Click();
    EXPECT_EQ(site.rows(), 1);
    EXPECT_EQ(dbZorid.scalar("SELECT Coperti FROM TabellaPrenotazioni").toString(), "6");
    // The same name and day without selecting: a second row; deleting removes both.
    site.fill(w, "D'Amico", "2", "21", "0", "nessuno");
    w.DtpDataPrenotazione->setDate(QDate(2026, 1, 16));
    w.cmdConferma_Click();
    EXPECT_EQ(site.rows(), 2);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni WHERE CodTavolo = '0'").toInt(), 1);
    list.select(1);
    w.listprenota_Click();
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Sicuro di Eliminare la prenotazione D'Amico?");
    EXPECT_EQ(site.rows(), 0);
    EXPECT_FALSE(w.editing);
    EXPECT_FALSE(w.CmdElimina->isEnabled());
}

// The blank a cleared name box holds is no part of the name typed after it; a booking stored
// earlier with that blank is found again and rewritten without it.
TEST(Reservations, TheClearedNamesBlankIsNotStored) {
    BookingSite site;
    interfaceSettings().TastieraVirtualeAttiva = false;
    Prenotazioni& w = site.window();
    w.Show();
    w.PulisciCampi();
    ASSERT_EQ(w.CmbClienti->currentText(), " ");
    w.CmbClienti->setFocus();
    w.CmbClienti->lineEdit()->end(false);
    QTest::keyClicks(w.CmbClienti, "Rossi");
    site.fill(w, w.CmbClienti->currentText(), "4", "20", "0");
    w.DtpDataPrenotazione->setDate(QDate(2026, 1, 16));
    w.cmdConferma_Click();
    EXPECT_EQ(dbZorid.scalar("SELECT Nominativo FROM TabellaPrenotazioni").toString(), "Rossi");

    dbZorid.exec("UPDATE TabellaPrenotazioni SET Nominativo = ' Rossi'");
    w.Caricalistaprenota();
    w.listprenota->model().select(1);
    w.listprenota_Click();
    w.txtCoperti->setText("6");
    w.cmdConferma_Click();
    EXPECT_EQ(site.rows(), 1);
    EXPECT_EQ(dbZorid.scalar("SELECT Nominativo || '/' || Coperti FROM TabellaPrenotazioni").toString(), "Rossi/6");
}

// "Elimina" is for a booking chosen from the list: until one is, its key and its picture are
// drawn unusable and a touch on either deletes nothing (a name typed for a new booking matched
// the day's booking of that name).
TEST(Reservations, DeleteOnlyAChosenBooking) {
    BookingSite site;
    Prenotazioni& w = site.window();
    site.fill(w, "Rossi", "4", "20", "0");
    w.DtpDataPrenotazione->setDate(QDate(2026, 1, 16));
    w.cmdConferma_Click();
    ASSERT_EQ(site.rows(), 1);
    site.fill(w, "Rossi", "2", "21", "0");
    w.DtpDataPrenotazione->setDate(QDate(2026, 1, 16));
    EXPECT_FALSE(w.ImgSfondo().at(0)->isEnabled());
    {
        ModalScript script;  // the strict driver fails on any dialog
        w.ImgSfondo_Click(0);
        w.LblPulsante_Click(0);
    }
    EXPECT_EQ(site.rows(), 1);
    w.listprenota->model().select(1);
    w.listprenota_Click();
    EXPECT_TRUE(w.ImgSfondo().at(0)->isEnabled());
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.ImgSfondo_Click(0);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.rows(), 0);
    EXPECT_FALSE(w.ImgSfondo().at(0)->isEnabled());
}

// Enter moves on from the name to the phone and from the phone to the date, as the keyboard
// delivers it: to the widget that has the focus (the name combo itself, not its line edit).
TEST(Reservations, EnterMovesFromTheNameToThePhoneAndOnToTheDate) {
    BookingSite site;
    interfaceSettings().TastieraVirtualeAttiva = false;
    Prenotazioni& w = site.window();
    w.Show();
    w.CmbClienti->setEditText(QString());
    w.CmbClienti->setFocus();
    QTest::keyClicks(w.CmbClienti, "Rossi");
    QTest::keyClick(w.CmbClienti, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.txtTelefonoPrenotazione);
    EXPECT_EQ(w.CmbClienti->currentText(), "Rossi");
    QTest::keyClick(w.txtTelefonoPrenotazione, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.DtpDataPrenotazione);
    // Other keys stay in the box they were typed in.
    w.CmbClienti->setFocus();
    QTest::keyClick(w.CmbClienti, Qt::Key_A);
    EXPECT_EQ(w.focusWidget(), w.CmbClienti);
    EXPECT_EQ(w.CmbClienti->currentText(), "Rossia");
    w.Unload();
}

// With the on-screen keyboard on, a press on the covers box types them on the keyboard and moves
// on to the table, one on the phone box types the phone; with it off neither opens anything.
// "Tastiera" switches it for this run only: nothing is written.
TEST(Reservations, TouchKeyboardOnTheCoversAndThePhone) {
    BookingSite site;
    interfaceSettings().TastieraVirtualeAttiva = true;
    Prenotazioni& w = site.window();
    w.Show();
    {
        ModalScript script;
        script.expect("frmTastiera").click("ssNumeri(3)").click("ssInvio");
        script.expect("frmTastiera").click("ssNumeri(5)").click("ssInvio");
        QTest::mouseClick(w.txtCoperti, Qt::LeftButton);
        EXPECT_EQ(w.focusWidget(), w.CmdTavolo);
        QTest::mouseClick(w.txtTelefonoPrenotazione, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0) << seen(script);
    }
    EXPECT_EQ(w.txtCoperti->text(), "3");
    EXPECT_EQ(w.txtTelefonoPrenotazione->text(), "5");
    const QString setUp = LeggiIni(settings::filePath(settings::File::StationSetUp), "TastieraVirtuale", "Attiva", "?");
    w.CmdTV_Click();
    EXPECT_FALSE(interfaceSettings().TastieraVirtualeAttiva);
    EXPECT_EQ(backColor(w.CmdTV), WinColor(0xC0E0FF));
    {
        ModalScript script;  // no keyboard now
        QTest::mouseClick(w.txtCoperti, Qt::LeftButton);
        QTest::mouseClick(w.txtTelefonoPrenotazione, Qt::LeftButton);
    }
    w.CmdTV_Click();
    EXPECT_TRUE(interfaceSettings().TastieraVirtualeAttiva);
    EXPECT_EQ(backColor(w.CmdTV), WinColor(0xC0FFFF));
    EXPECT_EQ(LeggiIni(settings::filePath(settings::File::StationSetUp), "TastieraVirtuale", "Attiva", "?"), setUp);
    w.Unload();
}

// The key beside the name opens the customer register; a customer the register then holds is
// offered in the name box once it closes, the name typed left as it was. (The name handed to the
// register's search box is emptied there: that box keeps only what is typed into it.)
TEST(Reservations, TheRegistersNewCustomerIsOfferedOnceItCloses) {
    BookingSite site;
    Prenotazioni& w = site.window();
    w.CmbClienti->setEditText("Ross");
    ModalScript script;
    script.expect("frmClienti").then([&](Form& f) {
        RecordClienteRam c;
        c.CodiceCliente = c.Codice = 77;
        c.Ragione_Sociale = "Rossi Nuovo";
        appendCustomer(c);
        f.Hide();
    });
    w.CmdCli_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_GE(w.CmbClienti->findText("Rossi Nuovo"), 1);
    EXPECT_EQ(w.CmbClienti->itemText(0), " ");
    EXPECT_EQ(w.CmbClienti->currentText(), "Ross");
}

TEST(Reservations, OnlyNamedRowsAreListed) {
    BookingSite site;
    dbZorid.exec("INSERT INTO TabellaPrenotazioni (Data, CodTavolo, Nominativo, Orario, occpren) VALUES "
                 "('2026-01-15 00:00:00', '6', NULL, '12:00', 1), ('2026-01-15 00:00:00', '6', '', '12:00', 1), "
                 "('2026-01-15 00:00:00', '6', '-', '-', 0), ('2026-01-14 00:00:00', '9', 'Verdi', '20:00', 0)");
    Prenotazioni& w = site.window();
    ListModel& list = w.listprenota->model();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1).Text, "Verdi");
    EXPECT_EQ(list.item(1).SubItems(4), "-");
    EXPECT_EQ(list.item(1).ForeColor, syscolor::WindowText);
    EXPECT_EQ(list.item(2).Text, "-");
}

// The help picture opens the reservation book's manual.
TEST(Reservations, HelpOpensTheManual) {
    BookingSite site;
    writeIconFiles(site, "PRENOTAZIONE_RISTORANTE.pdf");
    QStringList opened;
    setDocumentOpener([&](const QString& file) { opened << file; });
    releaseOn(site.window().ImgHelp);
    setDocumentOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("PRENOTAZIONE_RISTORANTE.pdf"));
}

// The list is read in one query however many bookings it shows, each with its table's label.
TEST(Reservations, TheListIsOneQuery) {
    BookingSite site;
    Prenotazioni& w = site.window();
    const QStringList names{"Bianchi", "Neri", "Rossi", "Verdi", "Gialli"};
    for (int i = 0; i < names.size(); ++i) {
        site.fill(w, names[i], "2", "20", QString::number(i), i % 2 ? "t6" : "t5");
        w.DtpDataPrenotazione->setDate(QDate(2026, 1, 20 + i));
        w.cmdConferma_Click();
    }
    const quint64 before = platform::statementCount();
    w.Caricalistaprenota();
    EXPECT_EQ(platform::statementCount() - before, 1u);
    QStringList shown;
    for (const ListItem& it : w.listprenota->model().items()) shown << it.Text + "/" + it.SubItems(4);
    EXPECT_EQ(shown, (QStringList{"Bianchi/T5", "Neri/T6", "Rossi/T5", "Verdi/T6", "Gialli/T5"}));
}

// ---------------------------------------------------------------------------------------------
// Diner codes

struct ClubSite : OrderSite {
    explicit ClubSite(const char* soloCodice = "Falso") {
        restaurantSettings().soloCodice = soloCodice;
        tablePlan().TavoloCodiceCliente = 5;
    }
    ~ClubSite() { tablePlan().TavoloCodiceCliente = 0; }
    void member(const QString& code, const QString& name) {
        dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome, Nuovo) VALUES (?, ?, 0)", {code, name});
    }
    void seated(const QString& code, const QString& table) {
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, CodCliente) VALUES (1, ?, 'Sala1', ?)", {table, code});
    }
    frmInserimentoCodiceCliente& window() { return form<frmInserimentoCodiceCliente>(); }
    static QStringList items(const ListView* l) {
        QStringList out;
        for (const ListItem& i : l->model().items())
            out << i.Text + (i.SubItems(1).isEmpty() ? "" : "/" + i.SubItems(1)) + "#" + QString::number(qMax(i.ForeColor == syscolor::WindowText ? 0u : i.ForeColor, i.cellColor(1) == syscolor::WindowText ? 0u : i.cellColor(1)), 16);
        return out;
    }
};

TEST(DinerCodes, NamesModeListsByWhereTheMemberSits) {
    ClubSite site;
    site.member("00012", "Bruno");
    site.member("00013", "Anna");
    site.member("00014", "Carla");
    site.member("00015", "Dario");
    site.seated("00012", "5");
    site.seated("00012", "7");
    site.seated("00013", "7");
    site.seated("00014", "5-6");
    auto& w = site.window();
    EXPECT_EQ(ClubSite::items(w.lsClientiTavolo), QStringList({"12/Bruno#ffff00"}));
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"13/Anna#ff", "14/Carla#ff", "15/Dario#0"}));
    EXPECT_EQ(w.lblNumTavolo[1]->text(), "5");
    // The members and the open orders are read once each, however many members are listed.
    const quint64 before = platform::statementCount();
    w.GeneraElenco({"SELECT * FROM TabellaClienti " + w.OrdineElenco, {}});
    EXPECT_EQ(platform::statementCount() - before, 2u);
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"13/Anna#ff", "14/Carla#ff", "15/Dario#0"}));

    // A search that finds nothing shows everybody and empties the boxes; the code alone finds 12 or 00012.
    w.TxtNome->setText("zz");
    w.CmdCerca_Click();
    EXPECT_EQ(w.lsClienti->model().count() + w.lsClientiTavolo->model().count(), 4);
    EXPECT_TRUE(w.TxtNome->text().isEmpty());
    w.TxtCodice->setText("13");
    w.CmdCerca_Click();
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"13/Anna#ff"}));

    // A double-click hands the five-digit code back.
    w.lsClienti->model().select(1);
    w.lsClienti_DblClick(w.lsClienti);
    EXPECT_EQ(w.Tag, "00013");
    EXPECT_FALSE(w.isVisible());
}

// The takings frame is titled for the table or for the diner picked, in the station's words.
TEST(DinerCodes, TakingsFrameTitleFollowsTheClickInEnglish) {
    ClubSite site;
    site.useEnglish({{"Incasso Tavolo", "Table Takings"}, {"Incasso Cliente", "Diner Takings"}});
    auto& w = site.window();
    emit w.lsClientiTavolo->ItemClick(1);
    EXPECT_EQ(w.frIncassoTavolo->title(), "Diner Takings");
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.lblNumTavolo[0], &release);
    EXPECT_EQ(w.frIncassoTavolo->title(), "Table Takings");
}

// A member without a name is listed with an empty name cell, and the missing name is logged.
TEST(DinerCodes, MemberWithoutANameIsListedAndLogged) {
    ClubSite site;
    site.member("00012", "Bruno");
    dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome, Nuovo) VALUES ('00016', NULL, 0)");
    auto& w = site.window();
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"16#0", "12/Bruno#0"}));
    EXPECT_EQ(site.siteErrorLog().count("GeneraElenco"), 1);
}

// A room station lists the members of its own copy of the restaurant database, coloured by the
// open orders of the shared one; in code-only mode its free members are those its own copy's
// orders do not name.
TEST(DinerCodes, RoomStationListsItsOwnMembersByTheSharedOrders) {
    for (const char* soloCodice : {"Falso", "Vero"}) {
        ClubSite site(soloCodice);
        site.member("00012", "Bruno");  // shared only
        site.seated("00020", "7");
        site.seated("00021", "5");
        const QString own = site.path("own");
        QDir().mkpath(own + "/Database");
        ASSERT_TRUE(QFile::copy(dbZorid.path(), own + "/Database/dbRistorante.sqlite"));
        {
            platform::Database copy("ownCopy");
            copy.open(own + "/Database/dbRistorante.mdb");
            copy.exec("DELETE FROM TabellaClienti");
            copy.exec("DELETE FROM TabellaTavoloCamerieri");
            for (const auto& [code, name] : {std::pair{"00020", "Zeno"}, {"00021", "Anna"}, {"00022", "Ugo"}, {"00023", "Eva"}})
                copy.exec("INSERT INTO TabellaClienti (CodCli, Nome, Nuovo) VALUES (?, ?, 0)", {code, name});
            copy.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, CodCliente) VALUES (1, '9', 'Sala1', '00023')");
        }
        const QString program = station().programFolder;
        station().programFolder = own;
        station().TipoPostazione = "SALA";
        auto& w = site.window();
        if (QString(soloCodice) == "Falso") {
            EXPECT_EQ(ClubSite::items(w.lsClientiTavolo), QStringList({"21/Anna#ffff00"}));
            EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"23/Eva#0", "22/Ugo#0", "20/Zeno#ff"}));
        } else {
            EXPECT_EQ(ClubSite::items(w.lsClientiTavolo), QStringList({"21#ffff00"}));
            EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"20#ff", "20#0", "21#0", "22#0"}));
        }
        unloadAllForms();
        station().programFolder = program;
        station().TipoPostazione.clear();
    }
}

TEST(DinerCodes, EmptyRegisterHidesAfterThreeEmptyResults) {
    ClubSite site;
    auto& w = site.window();
    EXPECT_EQ(w.Tag, "");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.lsClienti->model().count(), 0);
}

TEST(DinerCodes, CodeOnlyModeListsOpenOrdersAndFreeMembers) {
    ClubSite site("Vero");
    site.member("00012", "NO USO");
    site.member("00020", "NO USO");
    site.seated("00012", "7");
    site.seated("00012", "5");
    site.seated("", "8");
    auto& w = site.window();
    EXPECT_FALSE(w.ssTabSoci->isTabVisible(1));
    EXPECT_EQ(ClubSite::items(w.lsClientiTavolo), QStringList({"12#ffff00"}));
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"12#ff", "0#ff", "20#0"}));
    w.txtCodCli->setText("12");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.ccmdRegistraCodCliente_Click();  // 00012 is there
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], QString::fromUtf8("Codice Cliente già presente -  Impossibile Proseguire"));
    w.txtCodCli->setText("abc");
    w.ccmdRegistraCodCliente_Click();  // nothing at all
    w.txtCodCli->setText("7");
    w.ccmdRegistraCodCliente_Click();
    EXPECT_EQ(w.Tag, "00007");
    EXPECT_EQ(dbZorid.scalar("SELECT Nome FROM TabellaClienti WHERE CodCli = '00007'").toString(), "NO USO");
}

// Code-only mode lists each open order of a code: two orders of one diner on table 7 are two
// items, as are two on this table.
TEST(DinerCodes, CodeOnlyModeListsEachOpenOrder) {
    ClubSite site("Vero");
    site.member("00012", "NO USO");
    site.seated("00012", "7");
    site.seated("00012", "7");
    site.seated("00014", "5");
    site.seated("00014", "5");
    auto& w = site.window();
    EXPECT_EQ(ClubSite::items(w.lsClientiTavolo), QStringList({"14#ffff00", "14#ffff00"}));
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"12#ff", "12#ff"}));
}

// Code-only search: the code's open orders, here and elsewhere; a code on no order shows the full lists.
TEST(DinerCodes, CodeOnlySearchFindsTheOpenOrdersOfTheCode) {
    ClubSite site("Vero");
    site.member("00012", "NO USO");
    site.member("00020", "NO USO");
    site.seated("00012", "5");
    site.seated("00012", "7");
    site.seated("00030", "8");
    auto& w = site.window();
    w.TxtCodice->setText("12");
    w.CmdCerca_Click();
    EXPECT_EQ(ClubSite::items(w.lsClientiTavolo), QStringList({"12#ffff00"}));
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"12#ff"}));
    w.TxtCodice->setText("20");  // a member with no order: everything, as at opening
    w.CmdCerca_Click();
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"12#ff", "30#ff", "20#0"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The counter skips the codes already given, so two registrations never share a code.
TEST(DinerCodes, CounterGivesEachCodeOnce) {
    ClubSite site;
    site.member("00001", "Anna");
    site.member("00002", "Bruno");
    for (const char* name : {"Carla", "Dario"}) {
        if (Form* old = formregistry::find("frmInserimentoCodiceCliente")) old->Unload();
        auto& w = site.window();
        w.txtNuovoNome->setText(name);
        w.cmdRegistra_Click();
    }
    EXPECT_EQ(dbZorid.scalar("SELECT group_concat(CodCli || Nome, ',') FROM (SELECT * FROM TabellaClienti ORDER BY CodCli)").toString(),
              "00001Anna,00002Bruno,00003Carla,00004Dario");
    EXPECT_EQ(dbContabilita.scalar("SELECT CodiceCliente FROM Progressivi").toInt(), 4);
    // A homonym asks; No writes nothing.
    if (Form* old = formregistry::find("frmInserimentoCodiceCliente")) old->Unload();
    auto& w = site.window();
    w.txtNuovoNome->setText("anna");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    w.cmdRegistra_Click();
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM TabellaClienti"), 4);
}

// A name with an apostrophe is found by the search and by the homonym check and kept as typed; a
// registration on the second tab without a chosen code closes with no diner and writes nothing;
// every opening starts with no diner, "Chiudi" hands none back.
// "Stampa" rebuilds the members report's work table from the register and shows the report made
// from it.
TEST(DinerCodes, PrintButtonShowsTheMembersReportOfTheRegister) {
    ClubSite site;
    site.member("00012", "Bruno");
    site.member("00013", "Anna");
    dbZorid.exec("INSERT INTO rptStampaSoci (CodCliente1, NomeCliente1) VALUES ('9', 'Vecchio')");
    QStringList shown;
    const auto viewer = membersReportViewer();
    membersReportViewer() = [&](const QString& f) { shown << f; };
    auto& w = site.window();
    w.Show();
    ASSERT_TRUE(w.CmdStampa->isVisible());
    w.CmdStampa->click();
    membersReportViewer() = viewer;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(QFileInfo(platform::localPath(shown[0])).size() > 0);
    QStringList rows;
    QSqlQuery q = dbZorid.query("SELECT CodCliente1 || ':' || NomeCliente1 FROM rptStampaSoci ORDER BY rowid");
    while (q.next()) rows << q.value(0).toString();
    EXPECT_EQ(rows, QStringList({"13:Anna", "12:Bruno"}));
    w.Unload();
}

TEST(DinerCodes, ApostrophesTheSecondTabAndAnOpeningWithoutAChoice) {
    ClubSite site;
    site.member("00012", "D'Amico");
    auto& w = site.window();
    w.TxtNome->setText("amico");
    w.CmdCerca_Click();
    EXPECT_EQ(ClubSite::items(w.lsClienti), QStringList({"12/D'Amico#0"}));
    w.txtNuovoNome->setText("d'amico");
    ModalScript script;
    script.expect("FrmNewMsgBox").then([](Form& f) {
        EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), "Nome già presente - OMONIMIA - Proseguire comunque?");
    }).click("CmdOk");  // yes
    w.cmdRegistra_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(w.Tag, "00001");
    EXPECT_EQ(dbZorid.scalar("SELECT Nome FROM TabellaClienti WHERE CodCli = '00001'").toString(), "d'amico");
    w.Unload();

    auto& second = site.window();
    EXPECT_EQ(second.Tag, "");
    second.ssTabSoci->setCurrentIndex(1);
    second.txtNuovoNome->setText("Zeta");
    second.cmdRegistra_Click();
    EXPECT_EQ(second.Tag, "");
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(second.ssTabSoci->currentIndex(), 0);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaClienti").toInt(), 2);
    second.Unload();

    auto& third = site.window();
    third.cmdAnnulla_Click();
    EXPECT_EQ(third.Tag, "");
    EXPECT_FALSE(third.isVisible());
}

TEST(DinerCodes, DeleteIsRefusedWhileAnOrderIsOpen) {
    ClubSite site;
    site.member("00012", "Anna");
    site.member("00013", "Bruno");
    site.seated("00012", "7");
    auto& w = site.window();
    ModalScript script;
    w.lsClienti->model().select(1);  // Anna
    script.expect("FrmNewMsgBox").click("CmdOk");
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "IMPOSSIBILE Eliminare - Ordine in corso");
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM TabellaClienti"), 2);
    w.lsClienti->model().select(2);  // Bruno
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    EXPECT_EQ(count(dbZorid, "SELECT COUNT(*) FROM TabellaClienti"), 1);
    EXPECT_EQ(w.lsClienti->model().count(), 1);
}

// A table the terminals do not hold empties the search boxes; a Null code ends the list where it
// stands (logged), the boxes keep their text.
TEST(DinerCodes, NewCodesOfATableWithoutTerminalRowsOrWithANullCode) {
    ClubSite site;
    auto& w = site.window();
    w.TxtNome->setText("Anna");
    w.TxtCodice->setText("9");
    w.GeneraElencoCodiciNuoviClienti("5", "Sala1");
    EXPECT_EQ(w.lstNewClienti->count(), 0);
    EXPECT_EQ(w.TxtNome->text(), "");
    EXPECT_EQ(w.TxtCodice->text(), "");
    DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, CodCliente) VALUES ('5', '77'), ('5', NULL), ('5', '78')");
    w.TxtNome->setText("Anna");
    w.GeneraElencoCodiciNuoviClienti("5", "Sala1");
    ASSERT_EQ(w.lstNewClienti->count(), 1);
    EXPECT_EQ(w.lstNewClienti->item(0)->text(), "77");
    EXPECT_EQ(w.TxtNome->text(), "Anna");
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("GeneraElencoCodiciNuoviClienti"));
}

TEST(DinerCodes, NewCodesOfTheTerminalTable) {
    ClubSite site;
    site.member("00012", "Anna");
    DbTarvo.exec("INSERT INTO TavoliAttivi (NumeroTavolo, CodCliente) VALUES ('5', '12'), ('5', '31'), ('5', '31'), ('6', '40')");
    auto& w = site.window();
    ASSERT_EQ(w.lstNewClienti->count(), 2);
    EXPECT_EQ(w.lstNewClienti->item(0)->text(), "31");
    // Chosen on the second tab and registered with a name: the code as listed, marked new.
    w.ssTabSoci->setCurrentIndex(1);
    w.lstNewClienti->setCurrentRow(0);
    w.lstNewClienti_Click();
    EXPECT_FALSE(w.ssTabSoci->isTabEnabled(0));
    w.txtNuovoNome->setText("Rita");
    w.cmdRegistra_Click();
    EXPECT_EQ(w.Tag, "31");
    EXPECT_EQ(dbZorid.scalar("SELECT Nome || '/' || Nuovo FROM TabellaClienti WHERE CodCli = '31'").toString(), "Rita/1");
    EXPECT_TRUE(w.ssTabSoci->isTabEnabled(0));
}

// Leaving the name box looks the customer up whatever the case typed (an apostrophe too): the
// card takes the stored address, phone, intercom and notes and the delivery's time, day and
// notes; a name no one has leaves the card empty, no time and today.
TEST(Delivery, LeavingTheNameLooksTheCustomerUp) {
    DeliverySite site;
    ClienteAsporto& w = site.window();
    site.card(w, "O'Brien", "19.45");
    w.txtTelefono->setText("045 123");
    w.TxtCitofono->setText("Int. 4");
    w.TxtNoteCliente->setText("cane");
    w.TxtNoteConsegna->setText("suonare due volte");
    w.DataConsegna->setDate(platform::now().date().addDays(1));
    w.TxtProgressivo->setText("7");  // the order exists: no order window
    {
        ModalScript script;
        script.expect("frmInfo");
        w.CmdRegistraScheda_Click();
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti").toString(), "O'Brien");
    const auto leaveName = [&](const QString& name) {
        w.CmbCliente->setEditText(name);
        w.TxtNoteConsegna->setText("typed before");
        w.setTimeText("12.00");
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w.CmbCliente->lineEdit(), &out);
    };
    leaveName("o'brien ");
    EXPECT_EQ(w.txtIndirizzo->text(), "Via Po, 3");
    EXPECT_EQ(w.txtTelefono->text(), "045 123");
    EXPECT_EQ(w.TxtCitofono->text(), "Int. 4");
    EXPECT_EQ(w.TxtNoteCliente->text(), "cane");
    EXPECT_EQ(w.timeText(), "19.45");
    EXPECT_EQ(w.DataConsegna->date(), platform::now().date().addDays(1));
    EXPECT_EQ(w.TxtNoteConsegna->text(), "suonare due volte");
    leaveName("Nessuno");
    for (QLineEdit* box : {w.txtIndirizzo, w.txtTelefono, w.TxtCitofono, w.TxtNoteCliente, w.TxtNoteConsegna})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_EQ(w.timeText(), "__.__");
    EXPECT_EQ(w.DataConsegna->date(), platform::now().date());
}

// "Elimina" deletes the checked deliveries only after the question; a search column that is
// hidden is widened when chosen.
TEST(Delivery, EliminaAndTheSearchColumn) {
    DeliverySite site;
    DbPuntoCassa.exec("INSERT INTO Clienti (Codice, Ragione_Sociale) VALUES (1, 'Rossi'), (2, 'Verdi')");
    for (int i = 1; i <= 2; ++i)
        DbPuntoCassa.exec("INSERT INTO ListaConsegne (CodCliente, ProgAsporto, CodCollaboratore, Data, Ora) VALUES (?, ?, '', ?, '20:00')",
                          {i, 30 + i, QDateTime(platform::now().date(), QTime(0, 0))});
    ClienteAsporto& w = site.window();
    ASSERT_EQ(w.ListaConsegne->model().count(), 2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdEliminaVoce_Click();
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessun movimento selezionato!");
    }
    w.ListaConsegne->model().item(1).Checked = true;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        w.CmdEliminaVoce_Click();
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Vuoi eliminare i record selezionati?");
    }
    EXPECT_EQ(site.deliveries(), 2);
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        w.CmdEliminaVoce_Click();
    }
    EXPECT_EQ(site.deliveries(), 1);
    EXPECT_EQ(w.ListaConsegne->model().count(), 1);

    w.ListaConsegne->model().column(7).Width = 0;
    w.CmbCampiRicerca->setCurrentIndex(6);
    emit w.CmbCampiRicerca->activated(6);
    EXPECT_EQ(w.ListaConsegne->model().column(7).Width, 1500);
}

// A customer the in-memory table knows but the register's file has no row for (renamed on another
// station): the card takes the address, phone and notes of the record in memory.
TEST(Delivery, ACustomerOnlyInMemoryFillsTheCardFromTheRecord) {
    DeliverySite site;
    RecordClienteRam c;
    c.Codice = c.CodiceCliente = 9;
    c.Ragione_Sociale = "Neri";
    c.Indirizzo = "Via Roma 1";
    c.Telefono = "045 99";
    c.Indirizzo2 = "scala B";
    appendCustomer(c);
    ClienteAsporto& w = site.window();
    w.CercaCliente("Neri");
    EXPECT_EQ(w.txtIndirizzo->text(), "Via Roma 1");
    EXPECT_EQ(w.txtTelefono->text(), "045 99");
    EXPECT_EQ(w.TxtNoteCliente->text(), "scala B");
    resetCustomerTable();
}
