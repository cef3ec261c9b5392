/*
 * Exercises the restaurant's table plan, from the rows in the database to what the window shows
 * and what pressing a table does. Rows inserted by the fixture's helpers are read by
 * CaricaVettoreTavoli into VettoreTavoli and drawn by CaricaTavoli on the Command1 buttons, whose
 * index is the table number. Opening a table goes from the button through the lock in Liste.ini to
 * the order window, and the lock is released when that window closes. Dialogs are answered by a
 * ModalScript, which must be set up before the call that shows them. Station, settings, session
 * and fonts are shared globals, so it matters whether a test changes them before or after the
 * window loads.
 */
#include "cashdesk/takings/archiveclearing.h"
#include "core/base/programexit.h"
#include "core/base/inifiles.h"
#include "platform/database.h"
#include "platform/paths.h"
#include <QDir>
#include <QFile>
#include <tuple>
#include "core/base/keywords.h"
#include "core/base/translation.h"
#include "core/base/passwords.h"
#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/stationroot.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "restaurant/tableplan/tablevector.h"
#include "restaurant/guests/reservations.h"
#include "modalscript.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/tableplan/roompanel.h"
#include "restaurant/tableplan/tablefonts.h"
#include "restaurant/tableplan/tablenames.h"
#include "restaurant/tableplan/tableplan.h"
#include "restaurant/tableplan/tableplanform.h"
#include "restaurant/tableplan/tableplanroles.h"
#include "restaurant/base/tableopenlock.h"
#include "restaurant/orders/tableunlock.h"
#include "restaurant/startup/restaurantwiring.h"
#include "platform/inifile.h"
#include "platform/processrecord.h"
#include "platform/apperror.h"
#include "uifixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// kPreBill has its top bit set, so it turns negative when stored in the settings' qint32 fields.
// Colours read back from such a field are therefore cast to quint32 before they are compared with
// these constants.
constexpr quint32 kFree = 0xC0FFC0, kBusy = 0xC0C0FF, kBooked = 0xC0FFFF, kPreBill = 0x80000005;

// A master station with its databases open, the default table colours and a room "Sala 1".
struct PlanSite : UiFixture {
    // The body runs once the fixture has opened the databases, which room() needs for its insert.
    // With master false the same site becomes a room station, of type "Sala".
    explicit PlanSite(bool master = true) : UiFixture(options(master)) {
        PathProgramma();
        parolechiavetradotte();
        station().TipoPostazione = master ? "Amministratore" : "Sala";
        StationSettings& s = stationSettings();
        s.ColoreLibero = static_cast<qint32>(kFree);
        s.ColoreOccupato = static_cast<qint32>(kBusy);
        s.ColorePrenotato = static_cast<qint32>(kBooked);
        s.ColorePreconto = static_cast<qint32>(kPreBill);
        s.IncassoSala = true;
        s.ChiediCoperti = true;
        room(1, "Sala 1");
        // Only the name is set here; nothing is drawn until a test loads the window or calls
        // CaricaTavoli.
        restaurantState().StanzaCorrente = "Sala 1";
    }
    // Static because it is called while the base class is still to be constructed, when no member
    // function of this object may be used yet.
    static Options options(bool master) {
        Options o;
        o.master = master;
        o.openDatabases = true;
        o.withBookings = false;
        return o;
    }
    void room(int code, const QString& name) {
        dbZorid.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (?, ?)", {code, name});
    }
    // Tables stand side by side: table 2 has its left edge at 2600 and is 1200 wide, so it ends
    // 100 before table 3 at 3900. The default place (500, 600, 1000, 800) differs from the stored
    // one in every value, so a test can tell which of the two was drawn.
    void table(int n, const QString& room, const QString& label, int top = 1000, int seats = 2) {
        dbZorid.exec("INSERT INTO TabellaTavoli (NumTavolo, Sala, CodTavolo, label, Left, Top, Lunghezza, altezza, "
                     "LeftDefault, TopDefault, LunghezzaDefault, AltezzaDefault, NumCoperti) "
                     "VALUES (?, ?, ?, ?, ?, ?, 1200, 900, 500, 600, 1000, 800, ?)",
                     {n, room, QString::number(n), label, n * 1300, top, seats});
    }
    // Inserts the head of an open order, without dishes. The code is text because joined tables
    // share one order, as in "1-2", and the room may be spelled in another case or not exist at
    // all.
    void order(int number, const QString& code, const QString& room, const QString& time = "2024-05-01 12:00:00",
               int covers = 2, const QString& waiter = "Rossi M.") {
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, OraInizio, NumCoperti, codcollaboratore) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {number, code, room, time, covers, waiter});
    }
    // The room is fixed to "Sala 1". An empty name or time is stored as NULL, not as an empty
    // string; preBill true marks the row as a printed pre-bill instead of a plain reservation.
    void booking(const QString& code, bool preBill, const QString& name = "", const QString& time = "") {
        dbZorid.exec("INSERT INTO TabellaPrenotazioni (CodTavolo, Sala, PrecontoStampato, Nominativo, Orario) "
                     "VALUES (?, 'Sala 1', ?, ?, ?)",
                     {code, preBill, name.isEmpty() ? QVariant() : QVariant(name), time.isEmpty() ? QVariant() : QVariant(time)});
    }
    // Some tests call this as a bare statement before CaricaTavoli, just to have the window there
    // for the drawing.
    static TablePlanForm& plan() { return tablePlanForm(); }
    // The index is the table number, not a position in the room. A table without a room has no
    // button, so ask Command1.exists() first where that can happen.
    static QPushButton* button(int n) { return plan().Command1.at(n); }
};

}  // namespace

TEST(TablePlanDrawing, StatesCaptionsAndPictures) {
    PlanSite site;
    site.writeFile("Images/Servizio/TavoloVerde.Gif", QByteArray());  // no valid picture: none drawn
    // One table for each outcome: 1 has nothing, 2 an order, 3 a named reservation, 4 a printed
    // pre-bill, 5 an order and a reservation together, 6 a label that only looks like a covers
    // line, 7 another room and 8 no room.
    site.table(1, "Sala 1", "T1");
    site.table(2, "Sala 1", "12\r\nCop 4");
    site.table(3, "Sala 1", "T3");
    site.table(4, "Sala 1", "T4");
    site.table(5, "Sala 1", "T5");
    site.table(6, "Sala 1", "T6 cop 2");
    site.table(7, "Terrazza", "T7");
    site.table(8, "", "T8");
    site.order(10, "2", "Sala 1");
    site.booking("3", false, "Bianchi", "1899-12-30 20:30:00");
    site.booking("4", true);
    site.order(11, "5", "Sala 1");
    // Table 5 is both reserved and in an open order; the order has to win, so it is expected
    // occupied and under its own label.
    site.booking("5", false, "");
    // Taken after the inserts and compared as a difference, so the statements that set up the site
    // do not count.
    const quint64 before = platform::statementCount();
    CaricaVettoreTavoli();
    EXPECT_EQ(platform::statementCount() - before, 3u);  // three readings, however many tables (it was two a table)
    QString room = "sala 1";  // the room name ignores case
    PlanSite::plan();
    // With 0 as second argument the tables go to their stored places, with 1 to their default
    // ones.
    CaricaTavoli(room, 0);
    struct Case {
        int n;
        quint32 colour;
        const char* caption;
    } cases[] = {
        {1, kFree, "T1"},  {2, kBusy, "12"},      {3, kBooked, "Bianchi\n20:30:00"},
        {4, kPreBill, "T4"}, {5, kBusy, "T5"},   {6, kFree, "T6 cop 2"},  // lower-case "cop" is no covers line
    };
    for (const Case& c : cases) {
        QPushButton* b = PlanSite::button(c.n);
        EXPECT_EQ(backColor(b), c.colour) << c.n;
        EXPECT_EQ(b->text(), c.caption) << c.n;
        EXPECT_TRUE(b->isVisibleTo(&PlanSite::plan())) << c.n;
        const int k = CercapuntDati(static_cast<qint16>(c.n));
        // CercapuntDati answers -1 for an unknown table, so the test must stop here before k is
        // used as an index.
        ASSERT_GE(k, 0);
        // The two free tables are left out here; the record colour of a free table is checked in
        // ColoursByTableAndRoomAndTheWorkingMode.
        if (c.n != 1 && c.n != 6) EXPECT_EQ(static_cast<quint32>(VettoreTavoli[k].ColoreStato), c.colour) << c.n;
    }
    EXPECT_EQ(twipsGeometry(PlanSite::button(2)).top, 1000);
    EXPECT_FALSE(PlanSite::button(7)->isVisibleTo(&PlanSite::plan()));  // other room
    EXPECT_FALSE(PlanSite::plan().Command1.exists(8));                 // no room: never drawn, no button
    EXPECT_GE(CercapuntDati(8), 0);                                    // ... but it has a record
}

// A reservation confirmed in the reservation book redraws the plan on show: its table takes the
// booked colour with the name and the time; deleting it leaves the plan as drawn until the next
// drawing.
TEST(TablePlanDrawing, AReservationSavedInTheBookShowsOnThePlan) {
    PlanSite site;
    site.table(5, "Sala 1", "T5");
    site.table(6, "Sala 1", "T6");
    QString room = "Sala 1";
    PlanSite::plan();
    CaricaTavoli(room, 1);
    ASSERT_EQ(backColor(PlanSite::button(5)), kFree);
    Prenotazioni& w = form<Prenotazioni>();
    w.CmbClienti->setEditText("Rossi");
    w.txtCoperti->setText("4");
    w.CmbHh->setEditText("20");
    w.CmbMm->setEditText("30");
    // The table is given by its label, and in lower case: "t5" has to find "T5".
    w.CmdTavolo->setEditText("t5");
    w.cmdConferma_Click();
    // No CaricaTavoli stands between the confirmation and this check, so the new colour can only
    // come from the redraw the book itself starts.
    EXPECT_EQ(backColor(PlanSite::button(5)), kBooked);
    EXPECT_EQ(PlanSite::button(5)->text(), "Rossi\n20:30");
    EXPECT_EQ(backColor(PlanSite::button(6)), kFree);
    // The row must be selected before the click handler runs, since that is how the window learns
    // which reservation is to be deleted.
    w.listprenota->model().select(1);
    w.listprenota_Click();
    ModalScript script;
    // Deleting asks first, and CmdOk is the answer that goes ahead.
    script.expect("FrmNewMsgBox").click("CmdOk");
    w.CmdElimina_Click();
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPrenotazioni").toInt(), 0);
    // The row is already gone from the database, yet the button keeps its colour: deleting does
    // not redraw. Only the CaricaTavoli that follows brings the table back to free.
    EXPECT_EQ(backColor(PlanSite::button(5)), kBooked);
    CaricaTavoli(room, 1);
    EXPECT_EQ(backColor(PlanSite::button(5)), kFree);
    w.Unload();
}

TEST(TablePlanDrawing, PicturesFontsDefaultPlacesAndEditingModes) {
    PlanSite site;
    QPixmap pm(4, 4);
    pm.fill(Qt::green);
    QDir().mkpath(site.path("Images/Servizio"));
    // Written as PNG in spite of the file's name, because Qt can read GIF images but not write
    // them; on loading, the content counts.
    pm.save(site.path("Images/Servizio/TavoloVerde.Gif"), "PNG");
    site.table(1, "Sala 1", "T1");
    site.table(2, "Sala 1", "T2");
    site.order(10, "2", "Sala 1");
    // Both flags are on, yet below the button is expected bold and not italic.
    tableFonts().tables = TableFont{"Arial", 11, true, true};
    QString room = "Sala 1";
    PlanSite::plan();
    CaricaTavoli(room, 1);
    EXPECT_EQ(PlanSite::button(1)->property("Picture").toString(), "TavoloVerde.Gif");
    // Table 2 is in an open order, and TavoloVerde.Gif goes to free tables only.
    EXPECT_TRUE(PlanSite::button(2)->property("Picture").toString().isEmpty());
    // Drawn with 1 as second argument, so these are the default columns; the stored place of table
    // 1 would be left 1300, top 1000.
    EXPECT_EQ(twipsGeometry(PlanSite::button(1)), (TwipsRect{500, 600, 1000, 800}));
    const QFont f = PlanSite::button(1)->font();
    EXPECT_EQ(f.family(), "Arial");
    EXPECT_TRUE(f.bold());
    EXPECT_FALSE(f.italic());

    // Moving or resizing tables: drawing leaves every button as it is, hidden ones included.
    for (bool TablePlanSession::*mode : {&TablePlanSession::SpostaTavoliAttivo, &TablePlanSession::RidimensionaTavoloAttivo}) {
        // A normal drawing would show this table again, since it belongs to the room. That it
        // stays hidden proves that the drawing was skipped.
        PlanSite::button(1)->hide();
        tablePlan().*mode = true;
        CaricaTavoli(room, 0);
        EXPECT_FALSE(PlanSite::button(1)->isVisibleTo(&PlanSite::plan()));
        // Switched off again so that the second round tests the other mode alone.
        tablePlan().*mode = false;
    }
    // The fonts are global and would otherwise carry over into the tests that follow.
    tableFonts() = TableFonts{};
}

TEST(TablePlanDrawing, SmallLayoutDrawsTablesHigher) {
    PlanSite site;
    // Has to be set before the first plan() call, because the layout decides which window is made,
    // as its object name shows.
    station().layout1024 = false;
    site.table(1, "Sala 1", "T1", 3000);
    QString room = "Sala 1";
    EXPECT_EQ(PlanSite::plan().objectName(), "frmNewStanza800x600");
    CaricaTavoli(room, 0);
    // The stored top of 3000 is drawn at 2200, that is 800 twips higher on the small layout.
    EXPECT_EQ(twipsGeometry(PlanSite::button(1)).top, 2200);
}

TEST(TablePlanDrawing, UnreadableRoomWarnsAndEndsTheProgram) {
    PlanSite site;
    int ended = 0;
    // The hook replaces the real end of the program, which would end the test run too. It holds a
    // reference to the local counter, so it has to be removed before this function returns.
    setEndProgramHook([&](int) { ++ended; });
    site.table(1, "Sala 1", "T1");
    QString room = "Sala 1";
    PlanSite::plan();
    // The first drawing succeeds; the table is renamed only afterwards, so it is the refresh that
    // meets the reading error.
    CaricaTavoli(room, 0);
    dbZorid.exec("ALTER TABLE TabellaTavoli RENAME TO Altro");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    PlanSite::plan().CmdSetRefresh_Click();  // the polling timer's refresh
    // Zero pending means that the expected message really was shown, not merely allowed.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].contains("Errore di rete o disco"));
    EXPECT_EQ(ended, 1);  // once the message is closed: "rilanciare il programma"
    setEndProgramHook({});
}

// The system reset empties the bookings and the joined marks and draws the current room again:
// a table drawn booked is shown free at once.
TEST(TablePlanRooms, TheSystemResetDrawsTheCurrentRoomAgain) {
    PlanSite site;
    site.table(1, "Sala 1", "T1");
    site.table(3, "Sala 1", "T3");
    site.booking("3", false, "Bianchi", "1899-12-30 20:30:00");
    // Table 1 gets the joined mark so that the reset has something to clear. Without it the
    // MAX(Unito) check below would pass even if the reset left the marks alone.
    dbZorid.exec("UPDATE TabellaTavoli SET Unito = 1 WHERE NumTavolo = 1");
    QString room = "Sala 1";
    PlanSite::plan();
    CaricaTavoli(room, 0);
    ASSERT_EQ(backColor(PlanSite::button(3)), kBooked);
    AzzeraSistema(1);
    // CaricaTavoli is not called again after the reset; the free colour and the plain label come
    // from the redraw that AzzeraSistema does itself.
    EXPECT_EQ(backColor(PlanSite::button(3)), kFree);
    EXPECT_EQ(PlanSite::button(3)->text(), "T3");
    EXPECT_EQ(dbZorid.scalar("SELECT MAX(Unito) FROM TabellaTavoli").toInt(), 0);
    EXPECT_EQ(restaurantState().StanzaCorrente, "Sala 1");
}

TEST(TablePlanVector, LookupAndFreeing) {
    PlanSite site;
    site.table(1, "Sala 1", "T1");
    site.table(2, "Sala 1", "T2");
    // Both tables are marked joined, so the checks can tell clearing the mark of one table from
    // clearing them all.
    dbZorid.exec("UPDATE TabellaTavoli SET Unito = 1");
    CaricaVettoreTavoli();
    EXPECT_EQ(CercapuntDati(1), 0);
    EXPECT_EQ(CercapuntDati(2), 1);
    EXPECT_EQ(CercapuntDati(99), -1);  // not found is not the first record
    // Colours that no state uses, put in by hand: record 0 must lose its value when table 1 is
    // closed, record 1 must keep it.
    VettoreTavoli[0].ColoreStato = 0xFF00FF;
    VettoreTavoli[0].StatoConto = 5;
    VettoreTavoli[1].ColoreStato = 0xFF0000;
    // Closing works on the record in memory and on the database row together: state and colour go
    // back to free and Unito to 0.
    ChiudiTavolo("1");
    ChiudiTavolo("99");    // no row, no record: nothing else changes
    ChiudiTavolo("abc");   // logged
    EXPECT_EQ(VettoreTavoli[0].StatoConto, 0);
    EXPECT_EQ(static_cast<quint32>(VettoreTavoli[0].ColoreStato), kFree);
    EXPECT_EQ(dbZorid.scalar("SELECT Unito FROM TabellaTavoli WHERE NumTavolo = 1").toInt(), 0);
    EXPECT_EQ(VettoreTavoli[1].ColoreStato, 0xFF0000);
    EXPECT_EQ(dbZorid.scalar("SELECT Unito FROM TabellaTavoli WHERE NumTavolo = 2").toInt(), 1);
    tablePlan().VettoreSplit = {"a", "b"};
    AzzeraVettoreSplit();
    // After the reset the list holds a single "0"; it is not empty.
    EXPECT_EQ(tablePlan().VettoreSplit, QStringList{"0"});
}

// The vector by room and number together: a table of another room with the same number is not
// taken for it, a room with an apostrophe finds its orders, and a room's name matches as the
// database compares it, whatever its case. A printed pre-bill wins over an
// open order, unless its colour is the windows' background, when the table shows as occupied.
// Only the restaurant's working modes read the tables.
TEST(TablePlanVector, ColoursByTableAndRoomAndTheWorkingMode) {
    PlanSite site;
    site.room(2, "Sala d'Angolo");
    site.table(1, "Sala d'Angolo", "A1");
    // Both rooms have a table 1, and only the one in "Sala d'Angolo" has an order. Matching by
    // number alone would colour this one as occupied too.
    site.table(1, "Sala 1", "T1");
    site.table(2, "Sala 1", "T2");
    site.table(3, "Sala 1", "T3");
    site.table(4, "Sala 1", "T4");
    site.order(10, "1", "Sala d'Angolo");
    site.order(12, "4", "SALA 1");
    site.order(11, "2", "Sala 1");
    // Table 2 has an open order and a printed pre-bill, the pair whose precedence is checked twice
    // below.
    site.booking("2", true);
    site.booking("3", false);
    const auto colours = [] {
        QStringList out;
        // The last record is the blank one and is left out. Written as i + 1 < size() because
        // size() - 1 would wrap round to a huge number on an empty vector.
        for (size_t i = 0; i + 1 < VettoreTavoli.size(); ++i)
            out << VettoreTavoli[i].Sala + "/" + VettoreTavoli[i].NumTavolo + "=" + QString::number(quint32(VettoreTavoli[i].ColoreStato), 16);
        return out;
    };
    station().workingMode = "ZORID_CASSA";
    CaricaVettoreTavoli();
    // Five tables and the blank record that closes the vector.
    ASSERT_EQ(VettoreTavoli.size(), 6u);
    EXPECT_TRUE(VettoreTavoli[5].NumTavolo.isEmpty());
    // In order: occupied by the order in its own room; free although its namesake is taken;
    // pre-bill over order; reserved; occupied by the order stored under "SALA 1".
    EXPECT_EQ(colours(), QStringList({"Sala d'Angolo/1=c0c0ff", "Sala 1/1=c0ffc0", "Sala 1/2=80000005", "Sala 1/3=c0ffff", "Sala 1/4=c0c0ff"}));
    // The background now equals the pre-bill colour, so a pre-bill could not be told from the
    // window. Table 2 falls back to c0c0ff, the occupied colour.
    restaurantSettings().coloreSfondo = static_cast<qint32>(kPreBill);
    CaricaVettoreTavoli();
    EXPECT_EQ(colours()[2], "Sala 1/2=c0c0ff");
    for (const char* mode : {"CASSA", "MAGAZZINO", "BOOKING", "zorid"}) {
        station().workingMode = mode;
        // Read afresh for each mode, so that a single statement run by any of them would show.
        const quint64 before = platform::statementCount();
        CaricaVettoreTavoli();
        EXPECT_EQ(VettoreTavoli.size(), 1u) << mode;
        EXPECT_EQ(platform::statementCount(), before) << mode;
    }
}

TEST(TablePlanRooms, RepositionRecordsTheRoomAndSwitches) {
    PlanSite site;
    site.room(2, "Terrazza");
    site.table(1, "Sala 1", "T1");
    site.table(2, "Terrazza", "T2");
    PlanSite::plan();
    // The spaces around the name are dropped: window title, session and ini file all get
    // "Terrazza".
    RiposizionaSuSala(" Terrazza ");
    EXPECT_EQ(restaurantState().StanzaCorrente, "Terrazza");
    EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "Terrazza");
    EXPECT_EQ(PlanSite::plan().Label1->text(), "Terrazza");
    EXPECT_TRUE(PlanSite::button(2)->isVisibleTo(&PlanSite::plan()));
    EXPECT_FALSE(PlanSite::button(1)->isVisibleTo(&PlanSite::plan()));
    // A marker value: if the call with an empty name wrote the room again, the "x" would be gone.
    ScriviIni(setRunPath(), "Stanza", "UltimaStanza", "x");
    RiposizionaSuSala("");  // nothing
    EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "x");
    tablePlan().SpostaTavoliAttivo = tablePlan().RilascioTavoliAttivo = true;
    CaricaSale("  ");  // blank: the current room again, moving mode left
    EXPECT_FALSE(tablePlan().SpostaTavoliAttivo);
    EXPECT_FALSE(tablePlan().RilascioTavoliAttivo);
    EXPECT_EQ(restaurantState().StanzaCorrente, "Terrazza");
    // With true the room's buttons are disabled, with false they are enabled again.
    Cercacoltav("Terrazza", true);
    EXPECT_FALSE(PlanSite::button(2)->isEnabled());
    station().isLight = true;
    // The button is still disabled from the call before, so a light station that did act would
    // enable it here.
    Cercacoltav("Terrazza", false);  // a light station leaves buttons alone
    EXPECT_FALSE(PlanSite::button(2)->isEnabled());
    station().isLight = false;
    // The room name is compared without regard to case, here too.
    Cercacoltav("terrazza", false);
    EXPECT_TRUE(PlanSite::button(2)->isEnabled());
}

TEST(TablePlanWindow, LoadAndActivation) {
    struct Case {
        // In twips, at 15 to the pixel: 1024 x 768 opens maximised, 1280 x 1024 does not.
        QSize screen;
        bool maximised;
    } cases[] = {{{1024 * 15, 768 * 15}, true}, {{1280 * 15, 1024 * 15}, false}};
    for (const Case& c : cases) {
        // Built inside the loop, so each screen size gets a site and a window of its own.
        PlanSite site;
        // Must come before the window is loaded, which is when the screen size decides whether it
        // is maximised.
        setScreenTwipsOverride(c.screen);
        for (int n = 1; n <= 3; ++n) site.table(n, "Sala 1", "T" + QString::number(n));
        site.table(9, "Altra", "T9");
        // Loading the window has to replace this with the current room, "Sala 1", as checked
        // below.
        ScriviIni(setRunPath(), "Stanza", "UltimaStanza", "?");
        Form* f = formByName("frmnewstanza");
        auto* plan = qobject_cast<TablePlanForm*>(f);
        ASSERT_NE(plan, nullptr);  // the real window, not a placeholder
        EXPECT_EQ(bool(plan->windowState() & Qt::WindowMaximized), c.maximised);
        // One template, three tables of "Sala 1" and one of "Altra" make five. Buttons are made
        // for the tables of all rooms at once, and drawing a room only shows or hides them.
        EXPECT_EQ(plan->Command1.count(), 5);  // template and one per table of any room
        EXPECT_EQ(plan->pctElementi.count(), 1);  // the room's drawing keeps only its furniture (none)
        EXPECT_EQ(plan->ImgSfondo().count(), 442);
        EXPECT_TRUE(plan->Command1.at(2)->isVisibleTo(plan));
        EXPECT_FALSE(plan->Command1.at(9)->isVisibleTo(plan));
        EXPECT_EQ(LeggiIni(setRunPath(), "Stanza", "UltimaStanza", "?"), "Sala 1");
        plan->Activate();
        // the take-away key is written at the first activation
        EXPECT_EQ(LeggiIni(site.programFolder() + "\\StFisc.ini", "Postazione", "Asporto", "?"), "Vero");
        EXPECT_TRUE(plan->cmdTakeAway->isEnabled());
        EXPECT_TRUE(plan->frIncasso->isVisibleTo(plan));
    }
}

// A site that keeps its tables by member moves no order, at the load and at every activation after.
TEST(TablePlanWindow, AMemberSiteMovesNoOrderAfterAnActivation) {
    PlanSite site;
    site.table(1, "Sala 1", "T1");
    // Set before the window is loaded, because the button is already expected disabled before any
    // activation.
    restaurantSettings().gestioneTavoloSoci = "Vero";
    TablePlanForm& plan = PlanSite::plan();
    EXPECT_FALSE(plan.cmdSpostaOrdine->isEnabled());
    plan.Activate();
    EXPECT_FALSE(plan.cmdSpostaOrdine->isEnabled());
    // The member switch holds back moving orders only; the reset stays open to the master station.
    EXPECT_TRUE(plan.CmdRipristino->isEnabled());
    restaurantSettings().gestioneTavoloSoci = "Falso";
    // Each activation reads the setting again, so a change takes effect without loading the window
    // anew.
    plan.Activate();
    EXPECT_TRUE(plan.cmdSpostaOrdine->isEnabled());
}

TEST(TablePlanWindow, RoomStationAndSwitches) {
    // false makes this a room station, which is refused the commands listed below and does not see
    // the takings.
    PlanSite site(false);
    site.table(1, "Sala 1", "T1");
    restaurantSettings().gestioneTavoloSoci = "Vero";
    // An empty value is not "Falso", so the customer entry button has to show.
    restaurantSettings().soloCodice = "";
    ScriviIni(site.programFolder() + "\\StFisc.ini", "Postazione", "Asporto", "falso");
    TablePlanForm& plan = PlanSite::plan();
    EXPECT_FALSE(plan.cmdSpostaOrdine->isEnabled());
    plan.Activate();
    for (QWidget* w : {plan.cmdSpostaOrdine, plan.cmdStampaForm, plan.CmdRipristino, plan.cmdCassetto,
                       plan.CmdRichiesteConto, plan.SSModeli, plan.cmdTakeAway})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(plan.frIncasso->isVisibleTo(&plan));
    EXPECT_TRUE(plan.cmdIngressoClienti->isVisibleTo(&plan));  // anything but "Falso" shows it
    // the master's bill-request mark
    registerPlaceholderForm("frmPrincipale");
    Form* main = formByName("frmPrincipale");
    auto* marker = new QLineEdit(main);
    // The plan looks for the mark by this object name in the main window, so name and text must be
    // in place before AttivaForm runs.
    marker->setObjectName("TEXTMessaggi");
    marker->setText("true");
    plan.AttivaForm();
    EXPECT_TRUE(plan.StatusBar1->findChild<QLabel*>("Panel2")->text().endsWith("NUOVE RICHIESTE DI CONTO!!!"));
}

// The take-away switch of a station follows it across a change of language: it is kept under the
// keyword, and a switch an English station stored under its own word still counts.
TEST(TablePlanWindow, TakeAwaySwitchKeepsAcrossLanguages) {
    PlanSite site;
    site.table(1, "Sala 1", "T1");
    const QString stFisc = site.programFolder() + "\\StFisc.ini";
    // With this entry an English station's own word for the key differs from the keyword, which is
    // what makes the second case below possible.
    addTranslation("Asporto", "Take-away");
    struct Case {
        const char* key;
        bool english;
        bool enabled;
    };
    // The stored switch is off in every case; what changes is the language and the word it is
    // stored under.
    for (const Case& c : {Case{"Asporto", true, false}, Case{"Take-away", true, false}, Case{"Asporto", false, false}}) {
        station().Lingua = c.english ? "English" : "Italiano";
        // An empty function puts the keywords back to Italian. Both branches are wrapped because
        // the conditional needs one common type.
        parolechiavetradotte(c.english ? TranslateFunction(Traduci) : TranslateFunction());
        // Removes the key left by the case before, which would otherwise decide this one.
        QFile::remove(platform::localPath(stFisc));
        ScriviIni(stFisc, "Postazione", c.key, "Falso");
        TablePlanForm& plan = PlanSite::plan();
        plan.Activate();
        EXPECT_EQ(plan.cmdTakeAway->isEnabled(), c.enabled) << c.key << c.english;
        // For "Take-away" the answer must be "?": the old entry is honoured, and the activation
        // does not write a default "Vero" under the keyword, as it does when neither key is there.
        EXPECT_EQ(LeggiIni(stFisc, "Postazione", "Asporto", "?"), QString(c.key) == "Asporto" ? "Falso" : "?") << c.key;
    }
    // Language and keywords are global, so they are put back for the tests that follow.
    station().Lingua = "Italiano";
    parolechiavetradotte();
}

TEST(TablePlanWindow, ClosingShowsTheMainWindow) {
    PlanSite site;
    registerPlaceholderForm("frmPrincipale");
    TablePlanForm& plan = PlanSite::plan();
    plan.Show();
    plan.close();
    // The test never opens the main window itself; closing the plan has to bring it up.
    Form* main = formregistry::find("frmPrincipale");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
}

// The command bar's dispatcher: a light station is refused every skinned command but the way back
// to the main menu; the skins of the keys without a command run nothing; "Piatti in servizio"
// fills the panel when it shows it and only hides it on the next touch.
TEST(TablePlanCommandBar, DispatcherAndTheDishesInServicePanel) {
    PlanSite site;
    site.table(1, "Sala 1", "T1");
    site.order(1, "1", "Sala 1");
    registerPlaceholderForm("frmPrincipale");
    TablePlanForm& plan = PlanSite::plan();
    plan.Show();
    {
        ModalScript script;  // no dialog at all: the strict script fails on any
        // ImgSfondo counts from 0 and the commands from 1, so element 1 stands for button 2.
        plan.ImgSfondo_Click(1);  // button index 2
        plan.ImgSfondo_Click(9);  // button index 10
    }
    // Neither click may have closed or hidden the plan.
    EXPECT_TRUE(plan.isVisible());

    EXPECT_FALSE(plan.FrPiattiServizio->isVisibleTo(&plan));
    plan.cmdStampaForm_Click();
    EXPECT_TRUE(plan.FrPiattiServizio->isVisibleTo(&plan));
    EXPECT_EQ(plan.LblTotCop->text(), "2");
    // An order of three more covers: had the second touch filled the panel again, the total would
    // be 5 and not 2.
    site.order(2, "1", "Sala 1", "2024-05-01 12:30:00", 3);
    const quint64 before = platform::statementCount();
    plan.cmdStampaForm_Click();
    EXPECT_FALSE(plan.FrPiattiServizio->isVisibleTo(&plan));
    EXPECT_EQ(platform::statementCount(), before);  // hidden, not filled again
    EXPECT_EQ(plan.LblTotCop->text(), "2");

    station().isLight = true;
    // Each element must be refused with a message of its own, hence a fresh script every time
    // round.
    for (int element : {0, 2, 6, 7, 8, 12}) {
        ModalScript script;
        script.expect("frmInfo");
        plan.ImgSfondo_Click(element);
        // value(0) gives an empty entry when nothing was shown, so a missing dialog fails the
        // comparison without reading past the end of the list.
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Modulo non utilizzabile...") << element;
    }
    EXPECT_TRUE(plan.isVisible());
    plan.ImgSfondo_Click(4);  // "Menù funzioni ": the main window
    EXPECT_FALSE(plan.isVisible());
    EXPECT_TRUE(formregistry::find("frmPrincipale")->isVisible());
    station().isLight = false;
}

// The refresh is reached through the skin element of index 16 although its key carries no skin;
// "Apri Cassetto" tells of the command whatever the drawer did; "Booking" away from the master does
// nothing; a light station refused the commands still opens its tables by their skins.
TEST(TablePlanCommandBar, RefreshDrawerBookingAndTheLightStationsTables) {
    PlanSite site;
    site.table(1, "Sala 1", "T1");
    TablePlanForm& plan = PlanSite::plan();
    plan.Show();
    ASSERT_TRUE(plan.Command1.exists(1));
    ASSERT_EQ(backColor(plan.Command1.find(1)), kFree);
    // Goes straight into the database, so the button keeps the free colour until the refresh reads
    // the tables again.
    site.order(1, "1", "Sala 1");  // opened meanwhile at another station
    plan.ImgSfondo_Click(15);
    EXPECT_EQ(backColor(plan.Command1.find(1)), kBusy);
    // The refresh must leave its own button ready for the next touch.
    EXPECT_TRUE(plan.CmdSetRefresh->isEnabled());

    // The drawer fails on purpose; the error must not reach the caller, and the same message has
    // to appear.
    tablePlanServices().ApriCassetto = [] { throw AppError(5, "drawer refused"); };
    {
        ModalScript script;
        script.expect("frmInfo");
        plan.ImgSfondo_Click(12);  // button index 13
        EXPECT_EQ(script.shown().value(0).texts["lblMsg"], "Inviato comando apertura cassetto portasoldi.");
    }

    station().isMaster = false;
    {
        ModalScript script;  // nothing shown
        plan.ImgSfondo_Click(16);  // "Booking"
    }
    EXPECT_TRUE(plan.isVisible());
    // Back to a master before the next part, which is about light stations and not about the
    // station's role.
    station().isMaster = true;

    QStringList opened;
    // Replaces the table lock: it notes the tables asked for and refuses them all. With the lock
    // refused the opening stops there, so no order window comes up. Releases are not noted.
    tablePlanServices().AccessoAperturaTavolo = [&](const QString& code, bool open) {
        if (open) opened << code;
        return false;
    };
    station().isLight = true;
    {
        ModalScript script;
        // The table skins are not subject to the refusal of commands: the click gets as far as
        // asking for the lock of table 1, and no message is shown.
        plan.ImgSfondo_Click(30);
    }
    EXPECT_EQ(opened, QStringList{"1"});
    station().isLight = false;
}

TEST(RoomPanel, ListsDishesCoversAndTakings) {
    PlanSite site;
    site.table(5, "Sala 1", "Tav. 5\r\nCop 4");
    // Only P1 has a name. P9 is missing on purpose, so its row has to show the code instead.
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano) VALUES ('P1', 'Carbonara')");
    site.order(1, "5", "Sala 1", "2024-05-01 12:05:00", 4);
    // No dishes and a room in other letters: it adds nothing to the list but its 2 covers count, 4
    // + 2 = 6.
    site.order(2, "7", "SALA 1", "2024-05-01 11:40:00", 2);
    site.order(3, "8", "Terrazza", "2024-05-01 11:00:00", 9);
    // An empty QVariant is stored as NULL, which is how the lines below leave out the weight or
    // the price.
    const auto line = [](int order, const char* dish, QVariant ordered, QVariant served, bool kilo, QVariant grams,
                         QVariant price) {
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, numpiattiordinati, numpiattiserviti, "
                     "alchilo, Peso, PriceDinamico) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {order, dish, ordered, served, kilo, grams, price});
    };
    line(1, "P1", 2, 0, false, {}, 10);           // 20,00; served 0 shows 1
    line(1, "P9", 1, 3, false, {}, QVariant());   // no price: listed, adds nothing
    line(1, "P1", 1, 1, true, "1234", 20);        // 1,234 kg x 20 = 24,68, as the bill charges it
    line(1, "P1", 1, 1, true, "", 20);            // no weight: nothing
    line(3, "P1", 5, 5, false, {}, 100);          // other room
    PlanSite::plan();
    const quint64 before = platform::statementCount();
    IncassoSala("Sala 1");
    EXPECT_EQ(platform::statementCount() - before, 1u);  // one reading, however many orders
    const TablePlanForm& plan = PlanSite::plan();
    EXPECT_EQ(plan.LblTotCop->text(), "6");
    // 2 x 10 = 20,00 for the first line and 24,68 for the one sold by weight; the lines without
    // price or weight add nothing.
    EXPECT_EQ(plan.lblIncassoSala->text(), "44,68");
    EXPECT_EQ(plan.LblTotIncasso->text(), "44,68");
    // A reference to the live model, so the counts further down follow each later filling of the
    // panel.
    const ListModel& list = PlanSite::plan().ListPiatti->model();
    // The four lines of order 1. The line of order 3 belongs to another room.
    ASSERT_EQ(list.count(), 4);
    const ListItem& first = list.items()[0];
    // The line break of the label becomes a space, so that it fits a list row.
    EXPECT_EQ(first.Text, "Tav. 5 Cop 4");
    EXPECT_EQ(first.SubItems(1), "1");
    EXPECT_EQ(first.SubItems(2), "Carbonara");
    EXPECT_EQ(first.SubItems(3), "Rossi M.");
    EXPECT_EQ(first.SubItems(4), "12:05");
    EXPECT_EQ(list.items()[1].SubItems(2), "P9");
    // Three served of one ordered is shown as it stands; only a served count of 0 is raised, to 1.
    EXPECT_EQ(list.items()[1].SubItems(1), "3");
    EXPECT_EQ(plan.FrPiattiServizio->title(), "Lista Piatti in servizio Sala: Sala 1");

    // An apostrophe in the room name; a room without orders shows zero.
    site.order(4, "9", "Sala d'Angolo", "2024-05-01 10:00:00", 3);
    IncassoSala("Sala d'Angolo");
    EXPECT_EQ(plan.LblTotCop->text(), "3");
    IncassoSala("Vuota");
    EXPECT_EQ(plan.LblTotCop->text(), "0");
    EXPECT_EQ(plan.lblIncassoSala->text(), "0,00");

    // Takings off: the frame is hidden and the list kept; a room station changes nothing.
    site.order(5, "5", "Sala 1");
    // The list is filled again first, because "Vuota" has left no rows and keeping an empty list
    // would prove nothing.
    IncassoSala("Sala 1");
    const int rows = list.count();
    stationSettings().IncassoSala = false;
    IncassoSala("Vuota");
    EXPECT_FALSE(plan.frIncasso->isVisibleTo(&plan));
    EXPECT_EQ(list.count(), rows);
    stationSettings().IncassoSala = true;
    station().TipoPostazione = "Sala";
    // The switch is on again, so only the station type can be what holds the panel still. "Vuota"
    // would have emptied it.
    IncassoSala("Vuota");
    EXPECT_EQ(list.count(), rows);
}

TEST(RoomPanel, AmountsInBothLanguages) {
    PlanSite site;
    using platform::Currency;
    // Cut to two decimals, with points between thousands and a comma before the decimals; English
    // swaps the two signs.
    EXPECT_EQ(roundedAmountText(Currency::fromText("1234567.891")), "1.234.567,89");
    EXPECT_EQ(roundedAmountText(Currency()), "0,00");
    EXPECT_EQ(roundedAmountText(Currency::fromText("-5.5")), "-5,50");
    // Takes effect at once: the separators are chosen at each call.
    station().Lingua = "English";
    EXPECT_EQ(roundedAmountText(Currency::fromText("1234.5")), "1,234.50");
}

TEST(TableNames, TrovaNomeTavoloAndConversion) {
    PlanSite site;
    site.table(12, "Sala 1", "  T12 \r\nCop 2");
    site.table(3, "Sala 1", "T3");
    // Only the first line of the label counts, without its spaces.
    EXPECT_EQ(TrovaNomeTavolo("12", "", -1, "", ""), "T12");
    // A joined code gives the name of its first table. A number without a table comes back
    // unchanged, as "40" does below.
    EXPECT_EQ(TrovaNomeTavolo("3-4-5", "", -1, "", ""), "T3");
    EXPECT_EQ(TrovaNomeTavolo("40", "", -1, "", ""), "40");
    EXPECT_EQ(TrovaNomeTavolo("", "", -1, "", ""), "");
    struct Case {
        const char* code;
        const char* stored;  // nullptr: no section
        const char* shown;
    } cases[] = {
        {"3-4-5", nullptr, "3-5"}, {"3-4-5", "A-B-C", "A-C"}, {"3-4-5", "3-4-5", "B3-5"}, {"3-4-5", "A-B", "A-"},
        {"7", nullptr, "7"},       {"7", "T7", "T7"},         {"7", "7", "B7"},          {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        // The entries live in a file, so the one written by the case before has to go, above all
        // for cases that expect none.
        QFile::remove(platform::localPath(codTavoliPath()));
        // The section is code and room run together, for example "3-4-5Sala 1".
        if (c.stored) ScriviIni(codTavoliPath(), QString(c.code) + "Sala 1", "Tavolo", c.stored);
        EXPECT_EQ(ConversioneTavoli(c.code, "Sala 1"), c.shown) << c.code << " " << (c.stored ? c.stored : "-");
    }
    EXPECT_EQ(TavoloVicino(5, 1), 0);
}

TEST(TableNames, MultipleSelection) {
    PlanSite site;
    site.table(3, "Sala 1", "A\r\nCop 2", 1000, 2);
    site.table(5, "Sala 1", "C", 1000, 0);
    // The helper takes a plain int and cannot store NULL, so it is set afterwards.
    dbZorid.exec("UPDATE TabellaTavoli SET NumCoperti = NULL WHERE NumTavolo = 5");
    site.table(6, "Sala 1", "D", 1000, 4);
    site.order(1, "6", "Sala 1");
    TablePlanForm& plan = PlanSite::plan();
    const QString ini = codTavoliPath();
    // Table 4 does not exist: skipped. Null seats count 1.
    EXPECT_EQ(plan.MultiSelezioneGiap(3, 5, 0, "Sala 1", true), "3-5;3");
    // The names are stored next to the codes, in the same order and without their covers lines: 3
    // is "A", 5 is "C".
    EXPECT_EQ(LeggiIni(ini, "3-5Sala 1", "Tavolo", "?"), "A-C");
    // Table 6 is in an open order: asked, yes keeps 3 and 5.
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        // From 3 to 6: 4 does not exist and 6 is taken, so the offer ends at 5. The answer is the
        // joined code, a semicolon and the covers, 2 + 1 = 3.
        EXPECT_EQ(plan.MultiSelezioneGiap(3, 6, 1, "Sala 1", true), "3-5;3");
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].contains("fino al N. 5 perchè"));
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        // Refusing gives an empty text, without even the semicolon, and writes no entry.
        EXPECT_EQ(plan.MultiSelezioneGiap(6, 6, 0, "Sala 1", true), "");
        EXPECT_EQ(LeggiIni(ini, "6Sala 1", "Tavolo", "?"), "?");
    }
    EXPECT_EQ(plan.MultiSelezioneGiap(6, 6, 0, "Sala 1", false), "6;4");  // tables of open orders
    // First number above the last: no table is taken, but the result keeps its form, with an empty
    // code and 0 covers.
    EXPECT_EQ(plan.MultiSelezioneGiap(9, 3, 0, "Sala 1", true), ";0");
    // An entry was written all the same, under the bare room name and with an empty value; had
    // there been none, the answer would be "?".
    EXPECT_EQ(LeggiIni(ini, "Sala 1", "Tavolo", "?"), "");
}

// --- Opening a table --------------------------------------------------------------------------

namespace {

// A site ready for opening tables: the lock is in use, the records are loaded and the plan is on
// show.
struct OpenSite : PlanSite {
    explicit OpenSite(bool master = true) : PlanSite(master) {
        table(1, "Sala 1", "T1\r\nCop 2");
        table(2, "Sala 1", "T2");
        stationSettings().CheckPostazioneRete = true;
        // Has to follow the inserts above, or the two tables would have no record.
        CaricaVettoreTavoli();
        plan().Show();
    }
    static OrderWindowStandIn& orders() { return orderWindowStandIn(true); }
    // "?" means that the lock of this table was never written, which is not the same as "Close", a
    // lock taken and released.
    QString lock(int table) const {
        return LeggiIni(root() + "\\Liste.ini", "CodTavolo", QString::number(table), "?");
    }
    // The order window shown modally: checks the lock is held, then closes.
    static void expectOrderWindow(ModalScript& script, OpenSite& site, int table) {
        // The step runs while the order window is open, the only moment when the lock can be seen
        // held. Hiding the form ends the modal call and lets Command1_Click go on. The site is
        // held by reference, so it must be declared before the script.
        script.expect("frmPortateComanda").then([&site, table](Form& f) {
            EXPECT_EQ(site.lock(table).toUpper(), "OPEN");
            EXPECT_FALSE(PlanSite::plan().isVisible());
            f.Hide();
        });
    }
};

}  // namespace

TEST(OpeningATable, FreeTableAndOpenOrder) {
    struct Case {
        // When covers are asked for, the field starts empty for the waiter to fill in; otherwise
        // it starts at 1.
        bool covers;
        const char* coversText;
    } cases[] = {{true, ""}, {false, "1"}};
    for (const Case& c : cases) {
        OpenSite site;
        stationSettings().ChiediCoperti = c.covers;
        OpenSite::orders().waiters = {"Rossi M.", "Verdi L."};
        // Read from the fixture's own clock, which is also the one the pause is measured on.
        const QDateTime before = site.clock().now();
        ModalScript script;
        OpenSite::expectOrderWindow(script, site, 1);
        PlanSite::plan().Command1_Click(1);
        EXPECT_EQ(script.pending(), 0);
        OrderWindowStandIn& ow = OpenSite::orders();
        // A new order has no number yet and shows "0"; an order already open shows its own.
        EXPECT_EQ(ow.text("txtComanda"), "0");
        EXPECT_EQ(tablePlan().ModoComanda, "nuova");
        EXPECT_EQ(ow.text("txtTavolo"), "1");
        EXPECT_EQ(ow.text("lblTavolo"), "T1");
        EXPECT_EQ(ow.text("txtsala"), "Sala 1");
        // On a new order the first waiter of the list is chosen.
        EXPECT_EQ(ow.text("cbCamerieri"), "Rossi M.");
        EXPECT_EQ(ow.text("txtCoperti"), c.coversText);
        EXPECT_EQ(site.lock(1), "Close");
        EXPECT_GE(before.msecsTo(site.clock().now()), 3000);  // the pause before the panel refresh
        EXPECT_TRUE(PlanSite::plan().isVisible());
        EXPECT_TRUE(PlanSite::button(1)->isEnabled());
        EXPECT_FALSE(tablePlan().PresaComandaInCorso);
        // The last table opened is still remembered after its window has closed.
        EXPECT_EQ(tablePlan().CodTavoloAperto, 1);
        EXPECT_EQ(static_cast<quint32>(PlanSite::plan().TxtColoreTavoloAperto->text().toLongLong()), kFree);
    }
    OpenSite site;
    site.order(42, "2", "Sala 1", "2024-05-01 12:00:00", 5, "Verdi L.");
    site.order(43, "1-2", "Sala 1");  // table 1 inside a joined code has no order of its own
    // Put in against their order: the rows must come back sorted by OrdinePiatto, P1 before P2.
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, OrdinePiatto) VALUES (42, 'P2', 2), (42, 'P1', 1)");
    ModalScript script;
    // Dialogs are expected in the order of the clicks below, table 2 first.
    OpenSite::expectOrderWindow(script, site, 2);
    OpenSite::expectOrderWindow(script, site, 1);
    PlanSite::plan().Command1_Click(2);
    OrderWindowStandIn& ow = OpenSite::orders();
    EXPECT_EQ(ow.text("txtComanda"), "42");
    EXPECT_EQ(tablePlan().ModoComanda, "Modifica");
    EXPECT_EQ(ow.text("cbCamerieri"), "Verdi L.");
    EXPECT_EQ(ow.text("txtCoperti"), "5");
    EXPECT_EQ(ow.rows, (QStringList{"P1", "P2"}));
    EXPECT_EQ(ow.totalsComputed, 1);
    PlanSite::plan().Command1_Click(1);
    EXPECT_EQ(tablePlan().ModoComanda, "nuova");
}

TEST(OpeningATable, LockWarningAndEditingModes) {
    OpenSite site;
    // Another station holds the table: OK cancels, Cancel opens anyway.
    ScriviIni(site.root() + "\\Liste.ini", "CodTavolo", "1", "oPeN");
    ScriviIni(site.root() + "\\Liste.ini", "CodTavoloPostazione", "1", "otherhost 12 345");
    {
        ModalScript script;
        // The answers run against habit: OK gives the table up, cmdAnnulla opens it in spite of
        // the warning.
        script.expect("FrmNewMsgBox").click("CmdOk");
        PlanSite::plan().Command1_Click(1);
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.shown()[0].texts["LblTitolo"].contains("Altra postazione ha aperto lo stesso tavolo"));
        // Giving up must leave the other station's entry as it was, down to its spelling.
        EXPECT_EQ(site.lock(1), "oPeN");
    }
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("cmdAnnulla");
        OpenSite::expectOrderWindow(script, site, 1);
        PlanSite::plan().Command1_Click(1);
        EXPECT_EQ(script.pending(), 0);
        // Opening in spite of the warning takes the lock over, so it is also released at the end.
        EXPECT_EQ(site.lock(1), "Close");
    }
    // Moving mode: nothing opens; resizing mode: the table is chosen for resizing.
    tablePlan().SpostaTavoliAttivo = true;
    PlanSite::plan().Command1_Click(2);
    // The mode is looked at before the lock is touched: no entry is ever made for table 2.
    EXPECT_EQ(site.lock(2), "?");
    tablePlan().SpostaTavoliAttivo = false;
    tablePlan().RidimensionaTavoloAttivo = true;
    PlanSite::plan().Command1_Click(2);
    EXPECT_EQ(tablePlan().TavoloDaModellare, 2);
    EXPECT_EQ(site.lock(2), "?");
    tablePlan().RidimensionaTavoloAttivo = false;
    // Without the lock in use, Liste.ini is never written.
    stationSettings().CheckPostazioneRete = false;
    ModalScript script;
    script.expect("frmPortateComanda").then([](Form& f) { f.Hide(); });
    PlanSite::plan().Command1_Click(2);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(site.lock(2), "?");
}

// The plan's own lock is the one table-open lock: of two takers one wins, the taker is recorded,
// and an entry whose holder is gone warns like any other.
TEST(OpeningATable, TwoTakersOneWins) {
    OpenSite site;
    const auto planLock = tablePlanServices().AccessoAperturaTavolo;
    EXPECT_TRUE(planLock("7", true));
    // The taker is kept in a section of its own, next to the state, under the same table number.
    EXPECT_EQ(platform::ini::read(station().databaseRoot + "\\Liste.ini", "CodTavoloPostazione", "7", ""), platform::thisProcessRecord());
    {
        ModalScript script;  // the second taker is warned and gives up
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_FALSE(takeTableLock("7"));
        EXPECT_FALSE(planLock("7", true));
    }
    EXPECT_TRUE(planLock("7", false));
    EXPECT_EQ(site.lock(7), "Close");
    EXPECT_TRUE(planLock("7", true));
    // The first field is kept and the other two replaced, so the entry no longer names this
    // process.
    platform::ini::write(station().databaseRoot + "\\Liste.ini", "CodTavoloPostazione", "7",
                         platform::thisProcessRecord().section(' ', 0, 0) + " 4999999 1");
    ModalScript script;
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    EXPECT_TRUE(planLock("7", true));
    EXPECT_EQ(script.pending(), 0);
    // Whoever opens anyway becomes the recorded holder in place of the old one.
    EXPECT_EQ(platform::ini::read(station().databaseRoot + "\\Liste.ini", "CodTavoloPostazione", "7", ""), platform::thisProcessRecord());
}

TEST(OpeningATable, LightStationReleasesWhenTheOrderWindowCloses) {
    OpenSite site;
    station().isLight = true;
    // Returns at once with the order window still open, so no script is needed; on other stations
    // this call lasts until the window closes.
    PlanSite::plan().Command1_Click(1);
    Form& ow = OpenSite::orders().window();
    EXPECT_TRUE(ow.isVisible());  // modeless
    EXPECT_EQ(site.lock(1), "Open");
    // Taking the order counts as finished although its window is open, since the call itself has
    // returned.
    EXPECT_FALSE(tablePlan().PresaComandaInCorso);
    // Hiding the window is what releases the lock here, as there is no waiting call to do it.
    ow.Hide();
    EXPECT_EQ(site.lock(1), "Close");
    station().isLight = false;
    closeDatabaseSet();
    site.openDatabases();
}

TEST(OpeningATable, WaiterCodes) {
    OpenSite site;
    tablePlan().UsoCodiceCam = true;
    // Only these two are waiters of the station; the database below knows more people, and that is
    // not enough to be let in.
    OpenSite::orders().waiters = {"Rossi M.", "Verdi L."};
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C12', 'Rossi', 'Mario'), "
                 "('C34', 'Rossi', 'Marco'), ('C56', 'Verdi', 'Luca'), ('C7777', 'Bianchi', 'Ugo'), ('C9999', 'ADMIN', 'x')");
    // Stored in the form storePassword gives, never as typed text.
    interfaceSettings().LevelR = storePassword("segreto");
    const auto typeCode = [](ModalScript& script, const QString& digits) {
        auto& step = script.expect("frmTastiera");
        for (QChar d : digits) step.click(QString("ssNumeri(%1)").arg(d));
        step.click("ssInvio");
    };
    struct Case {
        const char* typed;
        int order;           // 0 new; else the open order of table 1 taken by "Rossi M."
        const char* waiter;  // "" refused
    } cases[] = {
        {"12", 0, "Rossi M."},  {"7777", 0, ""},  {"9999", 0, "ADMIN"}, {"99", 0, ""},
        {"34", 1, "Rossi M."},  {"56", 1, ""},    {"12", 1, "Rossi M."},
    };
    for (const Case& c : cases) {
        // Leaves each case with its own order or none; the order number 50 is used again every
        // time.
        dbZorid.exec("DELETE FROM TabellaTavoloCamerieri");
        if (c.order) site.order(50, "1", "Sala 1", "2024-05-01 12:00:00", 2, "Rossi M.");
        ModalScript script;
        typeCode(script, c.typed);
        // The keypad always comes first, then either the order window or the refusal.
        if (*c.waiter) OpenSite::expectOrderWindow(script, site, 1);
        else script.expect("frmInfo");
        PlanSite::plan().Command1_Click(1);
        EXPECT_EQ(script.pending(), 0) << c.typed;
        EXPECT_EQ(tablePlan().CameriereRiconosciuto, c.waiter) << c.typed;
        EXPECT_EQ(site.lock(1), "Close") << c.typed;  // also after a wrong code
        EXPECT_TRUE(PlanSite::button(1)->isEnabled()) << c.typed;
        if (*c.waiter) {
            EXPECT_EQ(OpenSite::orders().text("cbCamerieri"), c.waiter);
            // A waiter known by code cannot be changed in the order window.
            EXPECT_FALSE(OpenSite::orders().waitersEnabled);
        }
        // Entry 0 is the keypad, so the refusal is entry 1.
        if (!*c.waiter) EXPECT_EQ(script.shown()[1].texts["lblMsg"], "CODICE DIGITATO NON VALIDO");
    }
    // The administrator password through its hash; the keyboard masks the code.
    ModalScript script;
    // The password goes into txtCodCassetto directly while the keypad is open. Closing with
    // cmdAnnulla must not throw it away, and the name taken on is "Admin", unlike the "ADMIN" of
    // the code.
    script.expect("frmTastiera")
        .then([](Form& f) { EXPECT_EQ(PlanSite::plan().txtCodCassetto->text(), ""); (void)f; })
        .then([](Form&) { PlanSite::plan().txtCodCassetto->setText("segreto"); })
        .click("cmdAnnulla");
    OpenSite::expectOrderWindow(script, site, 1);
    PlanSite::plan().Command1_Click(1);
    EXPECT_EQ(tablePlan().CameriereRiconosciuto, "Admin");
}

TEST(OpeningByCustomerCode, NoCustomerFreesTheTableAndAChosenOneOpens) {
    OpenSite site;
    // The customer-code window is still to come (its placeholder says so and returns): a bare
    // window stands in for it.
    registerFormFactory("frmInserimentoCodiceCliente", [] { return new Form(); });
    // No customer chosen: the table shows free again.
    {
        ModalScript script;
        // Hidden without setting a Tag, which means that no customer was chosen.
        script.expect("frmInserimentoCodiceCliente").then([](Form& f) {
            EXPECT_EQ(tablePlan().TavoloCodiceCliente, 2);
            f.Hide();
        });
        PlanSite::plan().AttivaPresaComandaESC(2);
        EXPECT_EQ(backColor(PlanSite::button(2)), kFree);
        EXPECT_EQ(tablePlan().TavoloCodiceCliente, 0);
    }
    // A customer with orders on tables 2 and 1: the pressed table's order is loaded.
    dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti, CodCliente) VALUES "
                 "(60, '2', 'Sala 1', 3, '00042'), (61, '1', 'Sala 1', 4, '00042')");
    // Table 1 has order 61 among the customer's two. Table 9 has none, so the customer's first
    // order, 60, is loaded.
    for (const auto& [pressed, order, covers] : {std::tuple{1, "61", "4"}, std::tuple{9, "60", "3"}}) {
        ModalScript script;
        // The code is given as typed; "42" has to find the customer stored as "00042".
        script.expect("frmInserimentoCodiceCliente").then([](Form& f) { f.Tag = "42"; f.Hide(); });
        script.expect("frmPortateComanda").then([](Form& f) { f.Hide(); });
        PlanSite::plan().AttivaPresaComandaESC(static_cast<qint16>(pressed));
        EXPECT_EQ(tablePlan().ModoComanda, "Modifica");
        EXPECT_EQ(OpenSite::orders().text("txtComanda"), order);
        EXPECT_EQ(OpenSite::orders().text("txtCoperti"), covers);
        EXPECT_EQ(OpenSite::orders().text("TxtCodCliente"), "00042");
        EXPECT_EQ(OpenSite::orders().text("lblsala"), "CLIENTE");
    }
    // A new customer opens a new order with the covers of the button's caption.
    {
        QString room = "Sala 1";
        CaricaTavoli(room, 0);
        // Set after CaricaTavoli, which writes the captions itself and would replace this one.
        PlanSite::button(1)->setText("T1\nCop 2");
        ModalScript script;
        script.expect("frmInserimentoCodiceCliente").then([](Form& f) { f.Tag = "7"; f.Hide(); });
        script.expect("frmPortateComanda").then([](Form& f) { f.Hide(); });
        PlanSite::plan().AttivaPresaComandaESC(1);
        EXPECT_EQ(tablePlan().ModoComanda, "nuova");
        EXPECT_EQ(OpenSite::orders().text("txtCoperti"), "2");
        EXPECT_EQ(OpenSite::orders().text("lblTavolo"), "T1");
    }
    tablePlan().SpostaTavoliAttivo = true;
    PlanSite::plan().AttivaPresaComandaESC(1);  // nothing: no dialog expected
}

TEST(FreeingTables, ImpostaTavoloLiberoFollowsTheMembersSwitch) {
    PlanSite site;
    site.table(1, "Sala 1", "T1");
    site.order(1, "1", "Sala 1");
    // The same table number in another room must not count for "Sala 1" or for "Vuota".
    site.order(2, "1", "Altra");
    RiposizionaSuSala("Sala 1");
    struct Case {
        const char* soci;
        const char* room;
        bool freed;
    } cases[] = {{"Falso", "Sala 1", true}, {"Vero", "Sala 1", false}, {"falso", "Sala 1", false}, {"Vero", "Vuota", true}};
    for (const Case& c : cases) {
        restaurantSettings().gestioneTavoloSoci = c.soci;
        // The room is taken from the window's label, so changing the text is enough to change the
        // room asked about.
        PlanSite::plan().Label1->setText(c.room);
        // A colour no state uses, so that a button left alone cannot pass for a freed one.
        setBackColor(PlanSite::button(1), 1);
        PlanSite::plan().ImpostaTavoloLibero(1);
        EXPECT_EQ(backColor(PlanSite::button(1)) == kFree, c.freed) << c.soci << " " << c.room;
    }
}

// A list unlock file reaches the plan's own buttons: the occupied ones listed are enabled again.
TEST(TablePlanUnlock, ListFileEnablesTheOccupiedButtonsOfThePlan) {
    PlanSite site;
    installRestaurantWiring();  // as at load; the fixture's reset put the defaults back
    for (int n : {3, 5, 7}) site.table(n, "Sala 1", "T" + QString::number(n));
    site.order(10, "3", "Sala 1");
    site.order(11, "7", "Sala 1");
    // Loaded after the orders, so that tables 3 and 7 are known as occupied when the unlock file
    // is read.
    CaricaVettoreTavoli();
    QString room = "Sala 1";
    PlanSite::plan();
    CaricaTavoli(room, 0);
    // All three are disabled, the free one too, to show that being listed in the file is not
    // enough.
    for (int n : {3, 5, 7}) PlanSite::button(n)->setEnabled(false);
    const QString folder = platform::localPath(station().programFolder + "\\SbloccoTavoli");
    QDir().mkpath(folder);
    // The list is in the file's name and the content stays empty. The temporary QFile closes the
    // file at once, so nothing holds it when it is to be removed.
    QFile(QDir(folder).filePath("3;0;5;7.Ok")).open(QIODevice::WriteOnly);
    SbloccaTavoloJap();
    EXPECT_TRUE(PlanSite::button(3)->isEnabled());
    EXPECT_FALSE(PlanSite::button(5)->isEnabled());  // free: not this file's business
    EXPECT_TRUE(PlanSite::button(7)->isEnabled());
    // The file is used up by the reading; left in place, it would unlock the tables again the next
    // time.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}
