// A dish sold by weight ordered by touch in both layouts: weighed on the pad when its key is
// touched, settled by the bill's receipt key; the receipt, the till's books and the stock carry
// the weight (350 g of Branzino at 18,50 the kilogram: 6,48, 0,35 out of stock).
#include "core/base/numberformat.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "modalscript.h"
#include "core/forms/listview.h"
#include "restaurant/bill/billrequests.h"
#include "restaurant/bill/documentsession.h"
#include "restaurant/bill/billwindow.h"
#include "platform/paths.h"
#include "mainwindow/billrequestwindow.h"
#include "core/settings/stationsettings.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/guests/weightpad.h"
#include "restaurant/orders/orderrows.h"
#include "restaurant/orders/orderwindow.h"
#include "restaurant/tableplan/tableplanform.h"
#include "touchstation.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Table `table` opened by touch, two covers and 350 g of Branzino ordered (weighed on the pad when
// its key is touched) and confirmed; the order window shows the weight and its amount.
void orderWeighedBranzino(TouchScreen& screen, int table) {
    ModalScript script;
    script.expect(screen.isLayout1024() ? "frmPortateComanda" : "FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        ASSERT_TRUE(screen.tap("txtCoperti"));
        screen.type("2");
        ASSERT_TRUE(tapCaption(screen, &w, "Secondi"));
        ASSERT_TRUE(tapCaption(screen, &w, "Branzino"));
        ASSERT_EQ(w.LstPortate().count(), 1);
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Qta), "0,35");
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "6,48");
        ASSERT_TRUE(tapCaption(screen, &w, "Conferma"));
    });
    script.expect("FrmPeso").then([&](Form& f) {
        auto& pad = static_cast<FrmPeso&>(f);
        for (int key : {2, 4, 9}) ASSERT_TRUE(screen.tap(pad.CmdNumero.at(key)));  // 3, 5, 0
        ASSERT_TRUE(screen.tap(pad.SSCommand1));
    });
    script.expect("frmInfo");
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    ASSERT_EQ(script.pending(), 0) << seen(script);
}

}  // namespace

TEST(TouchWeighedDish, WeighedOnThePadAndSettledByTheReceipt) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    const bool big = screen.isLayout1024();
    dbZorid.exec("UPDATE TabellaPiatti SET alchilo = 1 WHERE NomeAbb = 'Branzino'");
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {restaurantState().StanzaCorrente}).toInt();
    const auto stock = [] {
        return DbBar.scalar(QString::fromUtf8("SELECT Quantità FROM Magazzino WHERE IdMagazzino = 100 AND Descrizione = 'Branzino'")).toDouble();
    };
    const double before = stock();
    const QString orderWindow = big ? "frmPortateComanda" : "FrmPortateComanda800x600";
    orderWeighedBranzino(screen, table);
    ModalScript script;
    script.expect(orderWindow).then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Conto")); });
    if (big) {
        script.expect("FrmNewConto").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Ricevuta")); });
        script.expect("frmemissionericevuta").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, "Stampa")); });
        script.expect("frmInfo");
    } else {
        script.expect("frmNewConto800x600").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, Traduci("Scontrino"))); });
        script.expect("FormePagamento").then([&](Form& w) { ASSERT_TRUE(tapCaption(screen, &w, Traduci("Contante"))); });
    }
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    ASSERT_EQ(script.pending(), 0) << seen(script);
    EXPECT_EQ(centsFromStored(dbContabilita.scalar("SELECT Totale FROM Scontrini")), platform::Currency::fromText("6.48"));
    EXPECT_EQ(centsFromStored(DbContabilitaCassa.scalar("SELECT SUM(Valore) FROM Movimenti")), platform::Currency::fromText("6.48"));
    EXPECT_NEAR(stock(), before - 0.35, 1e-9);
}

// A bill request taken on the master: the order of the weighed Branzino, asked for from a terminal,
// is opened from the plan's "Richieste Conto" list. The bill shows the order's lines as the order
// window charges them, its drawer key leaves the bill as it was, and the keys never drawn on the
// large bill cannot be touched; a request without an order number opens the open order of its table.
TEST(TouchBillRequest, ARequestOpensTheBillOfItsOrder) {
    TouchStation touch;
    SKIP_UNLESS_TOUCH_SCREEN(touch);
    ASSERT_NE(touch.first, nullptr) << touch.error.toStdString();
    TouchScreen& screen = touch.screen;
    const bool big = screen.isLayout1024();
    dbZorid.exec("UPDATE TabellaPiatti SET alchilo = 1 WHERE NomeAbb = 'Branzino'");
    const QString room = restaurantState().StanzaCorrente;
    const int table = dbZorid.scalar("SELECT MIN(NumTavolo) FROM TabellaTavoli WHERE Sala = ?", {room}).toInt();
    orderWeighedBranzino(screen, table);
    const qint32 order = dbZorid.scalar("SELECT MAX(NumOrdine) FROM TabellaTavoloCamerieri").toInt();
    ASSERT_GT(order, 0);
    // The request as a room station's bill leaves it.
    RegistraRichiestaConto("Preconto", room, table, order, "W1", "2");
    fiscalDevice().CassettoDaSlip = "Vero";
    fiscalDevice().CassettoFile = "Vero";
    const QString drawerFile = platform::localPath(station().programFolder + "\\Cassetto.Ok");
    QFile::remove(drawerFile);

    ModalScript script;
    script.expect("frmRichiesteConto").then([&](Form& f) {
        auto& w = static_cast<frmRichiesteConto&>(f);
        ASSERT_EQ(w.LswRichiesteConto->model().count(), 1);
        const ListItem& row = w.LswRichiesteConto->model().item(1);
        EXPECT_EQ(row.Text, QString::number(order));
        EXPECT_EQ(QStringList({row.SubItems(1), row.SubItems(3), row.SubItems(4), row.SubItems(5)}),
                  QStringList({room, "Preconto", "W1", "2"}));
        ASSERT_NE(screen.tapAt(rowCentre(w.LswRichiesteConto, 0)), nullptr);
    });
    script.expect(big ? "FrmNewConto" : "frmNewConto800x600").then([&](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        EXPECT_EQ(b.txtComanda->text(), QString::number(order));
        ASSERT_EQ(b.lstConto().count(), 1);
        EXPECT_TRUE(b.lstConto().item(1).Text.contains("branzino", Qt::CaseInsensitive)) << b.lstConto().item(1).Text.toStdString();
        EXPECT_EQ(b.lstConto().item(1).SubItems(1), "0,35");
        EXPECT_EQ(b.lstConto().item(1).SubItems(2), "6,48");
        const QString total = b.txtTotaleVideo->text();
        EXPECT_EQ(documentSession().OrigineConto, "RichiestaConto");
        if (big) {
            for (QPushButton* hidden : {b.cmdLeggiCard, b.CmdUnioneConti, b.cmdScontrino, b.CmdFattNoteCredito})
                EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
            for (int k : {2, 5, 6}) EXPECT_EQ(skinKey(b, k), nullptr) << k;
        }
        ASSERT_TRUE(tapCaption(screen, &b, "Cassetto"));
        EXPECT_TRUE(QFile::exists(drawerFile));
        EXPECT_EQ(b.lstConto().count(), 1);
        EXPECT_EQ(b.txtTotaleVideo->text(), total);
        EXPECT_TRUE(b.isVisible());
        ASSERT_TRUE(tapCaption(screen, &b, "Esci"));
    });
    ASSERT_TRUE(tapCaption(screen, &tablePlanForm(), "Richieste Conto"));
    ASSERT_EQ(script.pending(), 0) << seen(script);
    EXPECT_NE(dbZorid.scalar("SELECT Comunicato FROM Messaggi WHERE Comanda = ?", {order}).toInt(), 0);

    // A request without an order number opens the open order of its table, whatever the table is
    // called on the plan.
    dbZorid.exec("DELETE FROM Messaggi");
    dbZorid.exec("UPDATE TabellaTavoli SET Label = 'Finestra' WHERE NumTavolo = ? AND Sala = ?", {table, room});
    dbZorid.exec("INSERT INTO Messaggi (Comanda, Tavolo, Sala, Operazione, messaggio, CProduzione, Comunicato) "
                 "VALUES (NULL, ?, ?, 'Preconto', 'W1', '2', 0)",
                 {table, room});
    ModalScript again;
    again.expect("frmRichiesteConto").then([&](Form& f) {
        auto& w = static_cast<frmRichiesteConto&>(f);
        ASSERT_EQ(w.LswRichiesteConto->model().count(), 1);
        EXPECT_EQ(w.LswRichiesteConto->model().item(1).Text, "");
        EXPECT_EQ(w.LswRichiesteConto->model().item(1).SubItems(2), "Finestra");
        ASSERT_NE(screen.tapAt(rowCentre(w.LswRichiesteConto, 0)), nullptr);
    });
    again.expect(big ? "FrmNewConto" : "frmNewConto800x600").then([&](Form& f) {
        auto& b = static_cast<BillForm&>(f);
        EXPECT_EQ(b.txtComanda->text(), QString::number(order));
        EXPECT_EQ(b.lstConto().count(), 1);
        ASSERT_TRUE(tapCaption(screen, &b, "Esci"));
    });
    ASSERT_TRUE(tapCaption(screen, &tablePlanForm(), "Richieste Conto"));
    ASSERT_EQ(again.pending(), 0) << seen(again);

    // The table then opens on its order as stored, the order window the request's bill used gone.
    ModalScript reopened;
    reopened.expect(big ? "frmPortateComanda" : "FrmPortateComanda800x600").then([&](Form& f) {
        auto& w = static_cast<OrderForm&>(f);
        EXPECT_EQ(w.txtComanda->text(), QString::number(order));
        ASSERT_EQ(w.LstPortate().count(), 1);
        EXPECT_EQ(w.LstPortate().item(1).SubItems(col::Totale), "6,48");
        ASSERT_TRUE(screen.tap("SSAnnulla"));
    });
    reopened.expect("frmInfo").optional();  // "Nessuna Modifica effettuata"
    ASSERT_TRUE(screen.tap(tablePlanForm().Command1.find(table)));
    ASSERT_EQ(reopened.pending(), 0) << seen(reopened);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaOrdiniCucina WHERE NumOrdine = ?", {order}).toInt(), 1);
}
