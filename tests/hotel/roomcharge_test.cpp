// The bill window's room charge: a room of the day and one of its guests picked, the bill's lines
// posted on the room's checked-in booking, the room bill opened on the posting, then the table
// freed and the bill window closed.
#include "tablebill.h"
#include "core/base/stationstate.h"
#include "core/settings/interfacesettings.h"
#include <QDir>
#include <QImage>
#include "core/data/databaseset.h"
#include "core/forms/listview.h"
#include "hotel/bill/frmnewcontohotel.h"
#include "hotel/hotelroles.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "hotelsite.h"
#include "modalscript.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/billwindow.h"
#include "hotel/roomcharge.h"
#include "restaurant/orders/orderrows.h"

#include "core/forms/formregistry.h"
#include "core/forms/paintnow.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Room 12 checked in with guests Ada (customer 1) and Ugo (customer 2); room 14 booked, not yet
// checked in; a bill of two dishes on table 5.
struct ChargeSite : HotelSite {
    RoomBillPlaceholder roomBill;
    ChargeSite() {
        setRoomBillWindow(&roomBill);
        room(12, "12", 1);
        room(14, "14", 2);
        CaricaStanzeRAM();
        booking(40, 12, today().addDays(-1), today().addDays(2), true, 900);
        booking(41, 14, today(), today().addDays(2), false, 901);
        guest(7, 40, "Ada", 1);
        guest(8, 40, "Ugo", 2);
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, NomeAbb) VALUES ('P1', 'Carbonara', 'Carbonara'), "
                     "('P2', 'Tiramisu', 'Tiramisu')");
        product(21, "Carbonara");
        product(22, "Tiramisu");
        station().layout1024 = true;
        fillBill();
    }
    // The table bill of table 5 loaded with its two dishes; the rooms offered are 12 and 14, or
    // those the window read at load.
    static void fillBill(bool roomsAsLoaded = false) {
        BillForm& b = billFormOf(true);
        b.txtsala->setText("Sala1");
        b.txtTavolo->setText("5");
        b.txtComanda->setText("40");
        if (!roomsAsLoaded) {
            b.CmbStanze->clear();
            for (const char* r : {" ", "12", "14"}) b.CmbStanze->addItem(r);
        }
        std::vector<ListItem> rows;
        for (const auto& [text, amount, code] : {std::tuple<QString, QString, QString>{"Carbonara", "12,50", "P1"}, {"Tiramisu", "7,50", "P2"}}) {
            ListItem r;
            r.Text = text;
            setBillRowFigures(r, "1", amount, amount);
            r.setSubItems(billcol::CodPiatto, code);
            rows.push_back(r);
        }
        b.lstConto().setItems(rows);
        billSession().DocumentoEmesso = false;
    }
    static void pick(Form& f, const QString& room) {
        auto& w = static_cast<frmAddebitoCamera&>(f);
        w.CmbStanze->setCurrentText(room);
        w.CmbStanze_Click();
    }
    static int count(const char* table) { return dbPrenotazioni.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
};

}  // namespace

TEST(RoomCharge, NoRoomOrNoCheckedInBookingIsNotFound) {
    struct Case {
        const char* name;
        const char* room;  // nullptr: none picked
        const char* label;
    } cases[] = {
        {"nothing picked", nullptr, ""},
        {"the blank entry", " ", "Addebito in stanza  "},
        {"booked, not checked in", "14", "Addebito in stanza 14"},
    };
    for (const Case& c : cases) {
        ChargeSite site;
        ModalScript script;
        script.expect("frmAddebitoCamera").then([&](Form& f) {
            if (c.room) ChargeSite::pick(f, c.room);
            auto& w = static_cast<frmAddebitoCamera&>(f);
            EXPECT_EQ(w.LstOccupanti->model().count(), 0) << c.name;
            EXPECT_EQ(w.LblTipoAddebito->text(), c.label) << c.name;
        }).click("CmdOkStanza");
        script.expect("FrmNewMsgBox").then([&](Form& f) {
            EXPECT_EQ(f.findChild<QLabel*>("LblTitolo")->text(), "Stanza non trovata!") << c.name;
        }).click("CmdOk");
        billFormOf(true).CmdRoom_Click();
        EXPECT_EQ(script.pending(), 0) << c.name;
        EXPECT_EQ(ChargeSite::count("StoricoMovimentiHotel"), 0) << c.name;
        EXPECT_NE(loadedBillForm(true), nullptr) << c.name;
        EXPECT_FALSE(billSession().DocumentoEmesso) << c.name;
    }
}

TEST(RoomCharge, TheFirstGuestIsChosenAndTheBillIsPostedThenTheTableFreed) {
    ChargeSite site;
    DbBar.exec(QString::fromUtf8("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, CodMateriale, Quantità, Costo) VALUES "
                                 "('B21', 'Carbonara', 0, '21', 10, 1), ('B22', 'Tiramisu', 0, '22', 4, 1)"));
    ModalScript script;
    script.expect("frmAddebitoCamera").then([](Form& f) {
        ChargeSite::pick(f, "12");
        auto& w = static_cast<frmAddebitoCamera&>(f);
        EXPECT_EQ(w.LstOccupanti->model().count(), 2);
        EXPECT_EQ(w.LblTipoAddebito->text(), "Addebito a Ada");
        EXPECT_EQ(w.TxtIndexLst->text(), "1");
        // The guest list's own headers, after the guests are loaded too.
        QStringList headers;
        for (int c = 1; c <= w.LstOccupanti->model().columnCount(); ++c) headers << w.LstOccupanti->model().column(c).Text;
        EXPECT_EQ(headers, QStringList({"Id Alloggiato", "Nome", "Trattamento", QString::fromUtf8("Modalità Pagamento"), "Prezzo a notte",
                                        "Valuta", "Acconto", "Check In", "Check Out", "Cod Cliente"}));
    }).click("CmdOkStanza");
    script.expect("frmInfo");  // "Conclusa registrazione movimenti"
    script.expect("frmInfo");  // "Concluso stampa ricevuta"
    billFormOf(true).CmdRoom_Click();
    EXPECT_EQ(script.pending(), 0);
    // One summary posting and one charge line per bill row, for the first guest.
    EXPECT_EQ(ChargeSite::count("StoricoMovimentiHotel"), 1);
    EXPECT_EQ(ChargeSite::count("MovimentiClienteHotel"), 2);
    EXPECT_DOUBLE_EQ(HotelSite::value("SELECT Totale FROM StoricoMovimentiHotel").toDouble(), 20);
    EXPECT_EQ(HotelSite::value("SELECT MIN(CodCliente) || '-' || MAX(CodCliente) FROM MovimentiClienteHotel").toString(), "1-1");
    // The room bill shown modally on the posting.
    EXPECT_TRUE(site.roomBill.calls.contains("showModal")) << site.roomBill.calls.join(",").toStdString();
    EXPECT_EQ(loadedBillForm(true), nullptr);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(orderTaking().EsitoComanda, "Elimina");
    // The dishes charged leave stock, one each.
    QSqlQuery stock = DbBar.query(QString::fromUtf8("SELECT BarCode, Quantità FROM Magazzino ORDER BY BarCode"));
    QStringList left;
    while (stock.next()) left << stock.value(0).toString() + "=" + QString::number(stock.value(1).toDouble());
    EXPECT_EQ(left.join(' ').toStdString(), "B21=9 B22=3");
}

// The wait after the posting still has the bill's lines and the "Room" key on screen. A second
// room charge touched during that wait and handled inside it would post the same bill on the room
// again; the wait holds the touches made meanwhile, so the bill is charged once.
TEST(RoomCharge, TheRoomKeyTouchedAgainDuringTheWaitAfterThePostingChargesOnce) {
    for (const bool handledInTheWait : {true, false}) {
        SCOPED_TRACE(handledInTheWait ? "a touch handled inside the wait" : "the program's wait");
        ChargeSite site;
        ModalScript script;
        script.expect("frmAddebitoCamera").then([](Form& f) { ChargeSite::pick(f, "12"); }).click("CmdOkStanza");
        if (handledInTheWait)
            script.expect("frmAddebitoCamera").then([](Form& f) { ChargeSite::pick(f, "12"); }).click("CmdOkStanza");
        for (int i = 0; i < (handledInTheWait ? 2 : 1); ++i) {
            script.expect("frmInfo");  // "Conclusa registrazione movimenti"
            script.expect("frmInfo");  // "Concluso stampa ricevuta"
        }
        bool touched = false, held = false;
        BillForm& bill = billFormOf(true);
        site.clock().onWait = [&](int ms) {
            if (ms != 2000 || touched) return;
            touched = true;
            held = touchesHeld();
            if (handledInTheWait) bill.CmdRoom->click();
        };
        bill.CmdRoom_Click();
        site.clock().onWait = nullptr;
        ASSERT_TRUE(touched);
        EXPECT_EQ(script.pending(), 0);
        if (handledInTheWait) {
            EXPECT_EQ(ChargeSite::count("StoricoMovimentiHotel"), 2);  // the same bill charged to the room twice
        } else {
            EXPECT_TRUE(held);
            EXPECT_EQ(ChargeSite::count("StoricoMovimentiHotel"), 1);
            EXPECT_DOUBLE_EQ(HotelSite::value("SELECT TOTAL(Totale) FROM StoricoMovimentiHotel").toDouble(), 20);
        }
    }
}

TEST(RoomCharge, RoomPressedAgainClearsTheGuestAndEnterChargesTheRoomPickedLast) {
    ChargeSite site;
    ModalScript script;
    script.expect("frmAddebitoCamera").then([](Form& f) { ChargeSite::pick(f, "12"); }).click("CmdAnnullaStanza");
    script.expect("frmAddebitoCamera").then([](Form& f) {
        auto& w = static_cast<frmAddebitoCamera&>(f);
        EXPECT_EQ(w.TxtIndexLst->text(), "0");
        EXPECT_EQ(w.LstOccupanti->model().count(), 2);
        EXPECT_EQ(w.LblTipoAddebito->text(), "Addebito a Ada");
    }).type("CmbStanze", "14").key("CmbStanze", Qt::Key_Return);  // typed, not picked: Enter confirms room 12
    script.expect("frmInfo");
    script.expect("frmInfo");
    billFormOf(true).CmdRoom_Click();
    billFormOf(true).CmdRoom_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(HotelSite::value("SELECT MAX(CodCliente) FROM MovimentiClienteHotel").toInt(), 0);
    EXPECT_EQ(HotelSite::value("SELECT COUNT(*) FROM StoricoMovimentiHotel").toInt(), 1);
}

TEST(RoomCharge, APostingNotWrittenLeavesTheTableAndTheBillOpen) {
    ChargeSite site;
    dbPrenotazioni.exec("DROP TABLE MovimentiClienteHotel");
    ModalScript script;
    script.expect("frmAddebitoCamera").then([](Form& f) { ChargeSite::pick(f, "12"); }).click("CmdOkStanza");
    billFormOf(true).CmdRoom_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(ChargeSite::count("StoricoMovimentiHotel"), 0);
    EXPECT_FALSE(site.roomBill.calls.contains("showModal"));
    EXPECT_NE(loadedBillForm(true), nullptr);
    EXPECT_FALSE(billSession().DocumentoEmesso);
}

// The room bill closed on its pre-bill tells the table bill that charged the room, in the table
// bill's own words: the card customer's meal is counted when the table bill unloads. A room bill
// closed from the booking before a table bill opened counts no meal for that table.
TEST(RoomCharge, TheRoomBillsClosingCountsTheMealOfTheTableThatChargedItOnly) {
    ChargeSite site;
    setRoomBillWindow(nullptr);  // the program's own room bill
    dbZorid.exec("INSERT INTO InfoFidelity (CodCliente, NumPastiTot, TotEuroSpesi) VALUES ('C1', 0, 0)");
    const auto readCard = [] {  // the chip card read on the table bill
        BillForm& b = billFormOf(true);
        b.TotaleConto();
        setControlTag(b.lblConto, "C1");
        billSession().ClienteCardLetto = true;
    };
    const auto meals = [] { return dbZorid.scalar("SELECT NumPastiTot || '/' || CAST(TotEuroSpesi AS INTEGER) FROM InfoFidelity").toString(); };
    const auto chargeRoom12 = [](const std::function<void(frmNewContoHotel&)>& onRoomBill, bool closes) {
        ModalScript script;
        script.expect("frmAddebitoCamera").then([](Form& f) { ChargeSite::pick(f, "12"); }).click("CmdOkStanza");
        script.expect("frmInfo");  // Conclusa registrazione movimenti
        script.expect("frmNewContoHotel").then([&](Form& f) { onRoomBill(static_cast<frmNewContoHotel&>(f)); });
        if (closes) script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi chiudere l'ordine?
        script.expect("frmInfo");  // Concluso stampa ricevuta
        billFormOf(true).CmdRoom_Click();
        EXPECT_EQ(script.pending(), 0);
    };

    readCard();
    chargeRoom12([](frmNewContoHotel& w) { w.cmdChiudiPreconto_Click(); }, true);
    EXPECT_EQ(meals(), "1/20");
    EXPECT_EQ(ChargeSite::count("MovimentiClienteHotel"), 0);

    // Charged again, the room bill left open; then closed from the booking, and a table bill
    // opened afterwards with a card read and left: no meal for it.
    ChargeSite::fillBill();
    chargeRoom12([](frmNewContoHotel& w) { w.CmdEsciConto_Click(); }, false);
    billSession().DocumentoEmesso = false;
    orderTaking().EsitoComanda.clear();
    {
        ModalScript script;
        script.expect("frmNewContoHotel").then([](Form& f) { static_cast<frmNewContoHotel&>(f).cmdChiudiPreconto_Click(); });
        script.expect("FrmNewMsgBox").click("CmdOk");  // Vuoi chiudere l'ordine?
        LanciaConto("40", 0, true, QString());
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(ChargeSite::count("MovimentiClienteHotel"), 0);
    EXPECT_TRUE(billSession().DocumentoEmesso);
    EXPECT_EQ(orderTaking().EsitoComanda, "Elimina");
    ChargeSite::fillBill();
    readCard();
    billFormOf(true).CmdEsciConto_Click();
    EXPECT_EQ(meals(), "1/20");
}

// The bill window offers the rooms that a booking covers today, by name, each with its number
// beside it, after one blank entry.
TEST(RoomCharge, TheBillOffersTheRoomsBookedToday) {
    ChargeSite site;
    site.room(16, "16", 3);
    site.booking(42, 16, HotelSite::today().addDays(1), HotelSite::today().addDays(3));
    site.room(18, "Blu", 4);
    site.booking(43, 18, HotelSite::today().addDays(-3), HotelSite::today().addDays(1));
    BillForm& old = billFormOf(true);
    old.Unload();
    BillForm& b = billFormOf(true);
    QStringList names, numbers;
    for (int i = 0; i < b.CmbStanze->count(); ++i) names << b.CmbStanze->itemText(i);
    for (int i = 0; i < b.TxtNumStanza->count(); ++i) numbers << b.TxtNumStanza->itemText(i);
    EXPECT_EQ(names, QStringList({" ", "12", "14", "Blu"}));
    EXPECT_EQ(numbers, QStringList({" ", "12", "14", "18"}));
    EXPECT_EQ(b.TxtNumStanza->currentText(), " ");
}

// On the day of leaving the guest is still in the room until checked out: the bill offers the
// room and charges the meal to that stay.
TEST(RoomCharge, AGuestLeavingTodayIsOfferedAndCharged) {
    ChargeSite site;
    site.room(20, "Verde", 5);
    site.booking(44, 20, HotelSite::today().addDays(-2), HotelSite::today(), true, 902);
    site.guest(9, 44, "Eva", 3);
    CaricaStanzeRAM();
    billFormOf(true).Unload();
    ChargeSite::fillBill(true);
    ModalScript script;
    script.expect("frmAddebitoCamera").then([](Form& f) {
        auto& w = static_cast<frmAddebitoCamera&>(f);
        const int entry = w.CmbStanze->findText("Verde");
        ASSERT_GE(entry, 0);
        w.CmbStanze->setCurrentIndex(entry);
        w.CmbStanze_Click();
        EXPECT_EQ(w.LblTipoAddebito->text(), "Addebito a Eva");
    }).click("CmdOkStanza");
    script.expect("frmInfo");  // "Conclusa registrazione movimenti"
    script.expect("frmInfo");  // "Concluso stampa ricevuta"
    billFormOf(true).CmdRoom_Click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(HotelSite::value("SELECT IdPrenotazione FROM StoricoMovimentiHotel").toInt(), 44);
    EXPECT_DOUBLE_EQ(HotelSite::value("SELECT Totale FROM StoricoMovimentiHotel").toDouble(), 20);
    EXPECT_EQ(ChargeSite::count("MovimentiClienteHotel"), 2);
}

// A room list that cannot be read ends the bill's loading: the window opens with the blank room
// entry and its keyboard icon left as it was.
TEST(RoomCharge, AnUnreadableRoomListEndsTheBillsLoading) {
    ChargeSite site;
    billFormOf(true).Unload();
    QDir().mkpath(site.path("Images/Servizio"));
    const auto icon = [&](const char* name, Qt::GlobalColor colour) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(site.path(QString("Images/Servizio/") + name), "PNG"));
    };
    icon("KEY_VIRTUAL_ON.ico", Qt::red);
    icon("KEY_VIRTUAL_OFF.ico", Qt::blue);
    const auto shown = [](BillForm& b) {
        const QPixmap p = b.controlAs<QLabel>("ImgKeyVirtual")->pixmap();
        return p.isNull() ? QColor() : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
    };
    interfaceSettings().TastieraVirtualeAttiva = true;
    BillForm& b = billFormOf(true);
    EXPECT_EQ(shown(b), QColor(Qt::red));
    b.Unload();
    dbPrenotazioni.exec("DROP TABLE Servizi");
    dbPrenotazioni.exec("CREATE TABLE Servizi (NumAppartamento TEXT)");
    interfaceSettings().TastieraVirtualeAttiva = false;
    BillForm& again = billFormOf(true);
    EXPECT_EQ(again.CmbStanze->count(), 1);
    EXPECT_NE(shown(again), QColor(Qt::blue));
    EXPECT_TRUE(site.errorLog().contains("Form_Load")) << site.errorLog().toStdString();
}

// The room frame follows the point that holds it, whichever button holds it; a left press during
// a drag keeps the point grabbed first; once let go, the pointer moves nothing.
TEST(RoomCharge, TheFrameIsDraggedByAnyButton) {
    ChargeSite site;
    // A mouse event on the frame, with the buttons held while it happens.
    const auto send = [](QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    };
    ModalScript script;
    script.expect("frmAddebitoCamera").then([&](Form& f) {
        const QPoint start = f.pos();
        send(f, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
        send(f, QEvent::MouseMove, {40, 30}, Qt::NoButton, Qt::RightButton);
        EXPECT_EQ(f.pos(), start + QPoint(30, 20));
        send(f, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::RightButton | Qt::LeftButton);  // still the point grabbed first
        send(f, QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::RightButton | Qt::LeftButton);
        EXPECT_EQ(f.pos(), start + QPoint(40, 30));
        send(f, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);
        send(f, QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(f.pos(), start + QPoint(40, 30));
    }).click("CmdAnnullaStanza");
    billFormOf(true).CmdRoom_Click();
    EXPECT_EQ(script.pending(), 0);
}
