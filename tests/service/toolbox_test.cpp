#include "service/toolbox/frmassistenza.h"
#include "service/toolbox/frmtestvideo.h"

#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/settingrules.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "fiscal/fiscalsettings.h"
#include "fiscal/serialline.h"
#include "modalscript.h"
#include "platform/inifile.h"
#include "pseudoterminal.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurantsite.h"
#include "toolboxkeys.h"
#include "service/support/onlineservice.h"
#include "service/support/supportservices.h"
#include "core/base/stationstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QCoreApplication>
#include <QSqlQuery>
#include "core/data/databaseset.h"
#include "core/base/wincolor.h"
#include "restaurantdocument.h"
#include "restaurant/bill/restaurantreceipt.h"
#include "platform/unitofwork.h"
#include <gtest/gtest.h>
#include <termios.h>

namespace {

QString rootStFisc(const QString& key) {
    return platform::ini::read(settings::filePath(settings::File::RootStFisc), "TrasmissioneDati", key, "?");
}

}  // namespace

// "Assistenza" opens the toolbox only on the service password; anything else shows nothing.
TEST(Toolbox, OpensBehindTheServicePassword) {
    RestaurantSite site;
    setGuestPassword("Segreto");
    auto& w = form<OnlineService>();
    for (const char* typed : {"sbagliata", ""}) {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", typed).click("cmdConferma");
        w.CmdFunzAssistenza_Click();
    }
    {
        ModalScript script;
        script.expect("frmInserisciStringa").type("TxtInputString", "segreto").click("cmdConferma");
        script.expect("FrmAssistenza").click("CmdEsci");
        w.CmdFunzAssistenza_Click();
        EXPECT_EQ(script.shown()[1].caption, "Funzioni di Assistenza");
    }
    EXPECT_FALSE(isFormLoaded("FrmAssistenza"));
    w.Unload();
}

// The rooms offered: slots 1 to 29 up to the first "*"; the tablet box follows the light station.
TEST(Toolbox, LoadingRoomsAndTabletBox) {
    RestaurantSite site;
    struct Case {
        int named;  // rooms from slot 1
        bool light;
        int offered;
    } cases[] = {{30, false, 29}, {0, true, 0}, {3, false, 3}};
    for (const Case& c : cases) {
        auto& rooms = restaurantState().ElencoStanze;
        rooms.assign(31, "*");
        for (int i = 1; i <= c.named; ++i) rooms[i] = QString("Sala %1").arg(i);
        station().isLight = c.light;
        auto& w = form<FrmAssistenza>();
        w.Show(vbModeless);
        ASSERT_EQ(w.CmbSale->count(), c.offered) << c.named;
        if (c.offered) EXPECT_EQ(w.CmbSale->itemText(c.offered - 1), QString("Sala %1").arg(c.offered));
        EXPECT_EQ(w.CkTablet->isChecked(), c.light);
        EXPECT_FALSE(w.Frame1->isVisible());
        EXPECT_FALSE(w.FrTavoli->isVisible());
        for (QPushButton* hidden : {w.Analisidoppi, w.CaricaBilancia, w.Command5}) EXPECT_FALSE(hidden->isVisible());
        EXPECT_EQ(backColor(w.CaricaBilancia), WinColor(0xC0FFFF));
        EXPECT_TRUE(w.CmdEsci->isVisible());
        w.Unload();
    }
}

// "Azzera Passwords": no keeps file and memory; yes empties all six in both.
TEST(Toolbox, ClearPasswordsAsksFirst) {
    RestaurantSite site;
    const QStringList keys = {"LevelQ", "LevelT", "LevelR", "LevelS", "LevelZ", "LevelU"};
    for (const QString& k : keys) ScriviIni(settings::filePath(settings::File::RootStFisc), "TrasmissioneDati", k, "pw" + k);
    InterfaceSettings& ui = interfaceSettings();
    ui.LevelQ = ui.LevelT = ui.LevelR = ui.LevelS = ui.LevelZ = ui.LevelU = "x";
    auto& w = form<FrmAssistenza>();
    for (int answer : {vb::No, vb::Yes}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click(answer == vb::Yes ? "CmdOk" : "cmdAnnulla");
        w.CmdAzzeraPw_Click();
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(ui.functionPassword(n).isEmpty(), answer == vb::Yes) << n;
        for (const QString& k : keys) EXPECT_EQ(rootStFisc(k), answer == vb::Yes ? QString() : "pw" + k) << k.toStdString();
    }
    w.Unload();
}

// "Semplice" sends the text as typed, "Terminatore" framed; a closed line is opened with the
// station's settings (XON/XOFF) and left open, an open one is used unchanged.
TEST(Toolbox, CashRegisterTestFramesOnThePort) {
    RestaurantSite site;
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    site.setIni("Platform.ini", "Ports", "COM7", pty.slave);
    fiscalSettings().PortaCOM = "7";
    fiscalSettings().VelocitaCOM = "19200";
    auto& w = form<FrmAssistenza>();
    w.Show(vbModeless);
    w.Command14_Click();
    EXPECT_TRUE(w.Frame1->isVisible());
    w.Command9_Click();
    EXPECT_EQ(pty.drain(), QByteArray("100H1R1T"));
    ASSERT_TRUE(cashDeskSerialLine().isOpen());
    termios t{};
    ASSERT_EQ(tcgetattr(pty.master, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B19200);
    EXPECT_TRUE(t.c_iflag & IXON);  // XON/XOFF
    fiscalSettings().VelocitaCOM = "9600";  // an open line keeps its settings
    struct Case {
        const char* text;
        bool framed;
        QByteArray sent;
    } cases[] = {{"100H1R1T", true, QByteArray("\x0B" "100H1R1T\x0D")},
                 {"", true, QByteArray("\x0B\x0D")},
                 {"CAFFÈ", false, QByteArray("CAFF\xC8")}};
    for (const Case& c : cases) {
        w.Text1->setText(QString::fromUtf8(c.text));
        c.framed ? w.Command13_Click() : w.Command9_Click();
        EXPECT_EQ(pty.drain(), c.sent) << c.text;
    }
    ASSERT_EQ(tcgetattr(pty.master, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B19200);
    w.Unload();
    EXPECT_TRUE(cashDeskSerialLine().isOpen());
    cashDeskSerialLine().close();
}

// "Apri porta" opens COM12 at 9600,n,8,1; pressed again while open it logs the refused opening
// and the port stays open; "Chiudi porta" closes it; a second open works.
TEST(Toolbox, TestPortOpensAndCloses) {
    RestaurantSite site;
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    site.setIni("Platform.ini", "Ports", "COM12", pty.slave);
    auto& w = form<FrmAssistenza>();
    w.CmdApriPorta_Click();
    ASSERT_TRUE(w.MSCommTest->isOpen());
    const qsizetype before = site.errorLog().size();
    w.CmdApriPorta_Click();
    EXPECT_TRUE(w.MSCommTest->isOpen());
    const QString log = site.errorLog().mid(before);
    EXPECT_EQ(log.count("FrmAssistenza-open port"), 1) << log.toStdString();
    EXPECT_TRUE(log.contains("Port already open")) << log.toStdString();
    EXPECT_EQ(w.MSCommTest->baudRate(), 9600);
    EXPECT_EQ(w.MSCommTest->dataBits(), QSerialPort::Data8);
    EXPECT_EQ(w.MSCommTest->parity(), QSerialPort::NoParity);
    EXPECT_EQ(w.MSCommTest->stopBits(), QSerialPort::OneStop);
    w.Command4_Click();
    EXPECT_FALSE(w.MSCommTest->isOpen());
    w.CmdApriPorta_Click();
    EXPECT_TRUE(w.MSCommTest->isOpen());
    w.Unload();
}

// "Apri porta" empties both buffers once open: what waited on the line before is dropped, what
// comes after arrives (a pseudo-terminal refuses the DTR and RTS steps: logged, the port stays
// open). A port that does not exist leaves one line under "open port" in the log.
TEST(Toolbox, TestPortStartsWithEmptyBuffers) {
    RestaurantSite site;
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slave.isEmpty());
    site.setIni("Platform.ini", "Ports", "COM12", pty.slave);
    auto& w = form<FrmAssistenza>();
    ASSERT_EQ(::write(pty.master, "vecchio", 7), 7);
    w.CmdApriPorta_Click();
    ASSERT_TRUE(w.MSCommTest->isOpen());
    QCoreApplication::processEvents();
    ASSERT_EQ(::write(pty.master, "nuovo", 5), 5);
    for (int i = 0; i < 50 && w.received.size() < 5; ++i) {
        w.MSCommTest->waitForReadyRead(20);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(w.received, QByteArray("nuovo"));
    w.Unload();

    site.setIni("Platform.ini", "Ports", "COM12", site.path("nessuna-porta"));
    const qsizetype before = site.errorLog().size();
    auto& again = form<FrmAssistenza>();
    again.CmdApriPorta_Click();
    EXPECT_FALSE(again.MSCommTest->isOpen());
    const QString log = site.errorLog().mid(before);
    EXPECT_EQ(log.count("FrmAssistenza-open port"), 1) << log.toStdString();
    again.Unload();
}

// A repair key runs its routine (here the stock zeroing, answered no then yes).
TEST(Toolbox, KeysRunTheirRepairs) {
    RestaurantSite site;
    DbBar.exec("INSERT INTO Magazzino (BarCode, Descrizione, IdMagazzino, Quantità) VALUES ('B', 'Acqua', 0, 5)");
    auto& w = form<FrmAssistenza>();
    pressAnsweringNo(w.Command12);
    EXPECT_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino").toDouble(), 5);
    pressAnsweringYes(w.Command12);
    EXPECT_EQ(DbBar.scalar("SELECT Quantità FROM Magazzino").toDouble(), 0);
    w.Unload();
}

// The two switches write "Vero" and "Falso" into the station's SetUp.ini [UsoProgramma], the key
// made when missing.
TEST(Toolbox, SwitchesWriteTheirKeys) {
    RestaurantSite site;
    auto& w = form<FrmAssistenza>();
    w.Show(vbModeless);
    const QString file = settings::filePath(settings::File::StationSetUp);
    for (QCheckBox* box : {w.CkPortateEliminate, w.CkTablet}) {
        const QString key = box == w.CkTablet ? "Tablet" : "VediPortateEliminate";
        box->setChecked(false);
        box->click();
        EXPECT_EQ(platform::ini::read(file, "UsoProgramma", key, "?"), "Vero") << key.toStdString();
        box->click();
        EXPECT_EQ(platform::ini::read(file, "UsoProgramma", key, "?"), "Falso") << key.toStdString();
    }
    w.Unload();
}

// The table shift moves every table of the named room only, by whole offsets; anything else
// changes nothing.
TEST(Toolbox, TableShiftMovesOneRoom) {
    RestaurantSite site;
    dbZorid.exec("DELETE FROM TabellaTavoli");
    dbZorid.exec("INSERT INTO TabellaTavoli (CodTavolo, NumTavolo, Sala, Top, Left) VALUES "
                 "('1', 1, 'Sala ''A''', 1000, 500), ('2', 2, 'Sala ''A''', 2000, 800), ('3', 3, 'Altra', 1000, 500)");
    const auto at = [](int n) {
        QSqlQuery q = dbZorid.query("SELECT Top, Left FROM TabellaTavoli WHERE NumTavolo = ?", {n});
        return q.next() ? QPoint(q.value(1).toInt(), q.value(0).toInt()) : QPoint(-1, -1);
    };
    struct Case {
        const char *room, *top, *left;
        bool done;
        QPoint first, second;
    } cases[] = {{"Sala 'A'", "0", "0", true, {500, 1000}, {800, 2000}},
                 {"Sala 'A'", "-100", "250", true, {750, 900}, {1050, 1900}},
                 {"", "10", "10", false, {750, 900}, {1050, 1900}},
                 {"Nessuna", "10", "10", true, {750, 900}, {1050, 1900}},
                 {"Sala 'A'", "1,5", "0", false, {750, 900}, {1050, 1900}}};
    for (const Case& c : cases) {
        EXPECT_EQ(shiftRoomTables(c.room, c.top, c.left), c.done) << c.room << c.top;
        EXPECT_EQ(at(1), c.first) << c.room << c.top;
        EXPECT_EQ(at(2), c.second) << c.room << c.top;
        EXPECT_EQ(at(3), QPoint(500, 1000));
    }
}

// "Demo Portale" shows the mock-up modally; closing it leaves the toolbox as it was.
TEST(Toolbox, DemoPortalOpensAndCloses) {
    RestaurantSite site;
    auto& w = form<FrmAssistenza>();
    w.Show(vbModeless);
    {
        ModalScript script;
        script.expect("PortalePrenotazioni").closeBox();
        w.Command6->click();
        EXPECT_EQ(script.shown()[0].caption, "Ricerca la tua prenotazione ideale");
        EXPECT_EQ(script.shown()[0].texts["TxtDestinazione"], "Roma, Amsterdam, New York");
    }
    EXPECT_FALSE(isFormLoaded("PortalePrenotazioni"));
    EXPECT_TRUE(w.isVisible());
    w.Unload();
}

// "Test video" opens the screen test with its keys in place; "1024x768" puts it at the corner at its fixed size, twice
// the same; "Esci" returns to the toolbox.
TEST(Toolbox, ScreenTestMovesAndSizes) {
    RestaurantSite site;
    auto& w = form<FrmAssistenza>();
    w.Show(vbModeless);
    QRect first, second;  // position and size
    {
        ModalScript script;
        script.expect("FrmTestVideo").then([&](Form& f) {
            auto& t = static_cast<FrmTestVideo&>(f);
            // The keys stand where the window's design puts them (twips 240,1800 and 3000,2280),
            // whole inside the client area.
            EXPECT_EQ(t.Command1->pos(), QPoint(16, 120));
            EXPECT_EQ(t.CmdEsci->pos(), QPoint(200, 152));
            EXPECT_TRUE(t.rect().contains(t.CmdEsci->geometry())) << t.CmdEsci->geometry().right();
            EXPECT_FALSE(t.Command1->geometry().intersects(t.CmdEsci->geometry()));
            t.Command1_Click();
            first = t.frameGeometry();  // the window with its border and title, as the screen holds it
            t.Command1_Click();
            second = t.frameGeometry();
        }).click("CmdEsci");
        w.CmdTestVideo->click();
    }
    EXPECT_EQ(first.topLeft(), QPoint(0, 0));
    EXPECT_EQ(first.size(), QSize(1254, 768));
    EXPECT_EQ(second, first);
    EXPECT_FALSE(isFormLoaded("FrmTestVideo"));
    w.Unload();
}

// The covers of the invoices and fiscal receipts the bill's own writers stored: one issued late on
// 31 December counts in its year, one of 1 January in the next.
TEST(Toolbox, CoversOfTheInvoicesTheBillWrote) {
    RestaurantSite site;
    RestaurantDocument late = restaurantDocument(DocumentKind::Invoice, "2016-12-31", "23:50", "20");
    late.covers = 4;
    RestaurantDocument next = restaurantDocument(DocumentKind::Invoice, "2017-01-01", "00:10", "15");
    next.covers = 3;
    ASSERT_FALSE(writeRestaurantDocument(late).isEmpty());
    ASSERT_FALSE(writeRestaurantDocument(next).isEmpty());
    EXPECT_EQ(coversOfYear(2016).invoices, 4);
    EXPECT_EQ(coversOfYear(2017).invoices, 3);
    // The fiscal receipts as the bill's receipt writer records them.
    for (const auto& [when, covers] : {std::pair{QDateTime(QDate(2016, 12, 31), QTime(23, 50)), "2"},
                                       std::pair{QDateTime(QDate(2017, 1, 1), QTime(0, 10)), "5"}}) {
        RestaurantReceiptRecord r;
        r.when = when;
        r.coperti = covers;
        r.tavolo = "1";
        platform::UnitOfWork uow(dbContabilita);
        ASSERT_FALSE(writeReceiptRecord(uow, r).isEmpty());
        uow.commit();
    }
    EXPECT_EQ(coversOfYear(2016).receipts, 2);
    EXPECT_EQ(coversOfYear(2017).receipts, 5);
}

// "Calcola Coperti": the year asked in the plain input box; the year's invoices and fiscal receipts,
// 31 December in, 1 January of the next year out; no rows give 0; a year that is not a number, or
// Cancel, asks nothing more.
TEST(Toolbox, CoversOfAYear) {
    RestaurantSite site;
    dbContabilita.exec("INSERT INTO Fatture (Coperti, DataFattura) VALUES (4, '2016-12-31 00:00:00'), (3, '2016-01-01 00:00:00'), "
                       "(50, '2017-01-01 00:00:00'), (NULL, '2016-06-01 00:00:00')");
    dbContabilita.exec("INSERT INTO RicevuteStFiscale (Coperti, Data) VALUES ('2', '2016-12-31 00:00:00'), ('', '2016-05-05 00:00:00'), "
                       "('9', '2015-12-31 00:00:00')");
    struct Case {
        int year;
        qint64 invoices, receipts;
    } cases[] = {{2016, 7, 2}, {2017, 50, 0}, {2010, 0, 0}};
    for (const Case& c : cases) {
        const CoversCount n = coversOfYear(c.year);
        EXPECT_EQ(n.invoices, c.invoices) << c.year;
        EXPECT_EQ(n.receipts, c.receipts) << c.year;
    }
    auto& w = form<FrmAssistenza>();
    {
        ModalScript script;
        script.expect("InputBoxWindow").type("TxtInput", "2016").click("CmdOK");
        script.expectPlain(vb::OK);
        w.CmdCalcolaCoperti->click();
        EXPECT_EQ(script.shown()[0].texts.value("Prompt"), "Digita anno Calcolo:");
        EXPECT_EQ(script.shown()[1].texts.value("text"), "Coperti fat: 7  Coperti Ric: 2");
    }
    for (const char* button : {"CmdOK", "CmdCancel"}) {
        ModalScript script;
        script.expect("InputBoxWindow").type("TxtInput", "anno").click(button);
        w.CmdCalcolaCoperti->click();
        EXPECT_EQ(script.pending(), 0) << button;
    }
    w.Unload();
}
