// The booking side of the demo station by touch: the booking key of the table plan opens the
// shell, whose keys open the rooms register and the planner; a room is added, a booking shows as
// a bar, and the bar opens the booking.
#include "layoutcheck.h"
#include "modalscript.h"
#include "touchstation.h"
#include "typeinto.h"
#include "core/base/messages.h"
#include "core/data/databaseset.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "hotel/booking/frmgestionedati.h"
#include "hotel/hotelroles.h"
#include "hotel/openbooking.h"
#include "hotel/rooms.h"
#include "hotel/planner/frmprenotazioni.h"
#include "hotel/planner/plannerview.h"
#include "hotel/rooms/frmservizi.h"
#include "restaurant/tableplan/tableplanform.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <QDateEdit>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TouchBooking, RoomsAndPlannerFromTheBookingKey) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    ASSERT_TRUE(dbPrenotazioni.isOpen());
    TouchScreen& screen = station.screen;
    ModalScript script;
    QWidget* booking = tablePlanForm().CmdBooking->isVisible() ? tablePlanForm().CmdBooking : skinKey(tablePlanForm(), 17);
    ASSERT_TRUE(screen.tap(booking));
    Form* shell = formregistry::find("mdiPrincipale");
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(shell->isVisible());
    // The planner comes with the shell; it is put away to reach the shell's keys.
    if (Form* planner = formregistry::find("FrmPrenotazioni")) planner->Hide();

    // The register: a new room by touch.
    ASSERT_TRUE(screen.tap("tbServizi"));
    auto* rooms = qobject_cast<frmServizi*>(formregistry::find("frmServizi"));
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(rooms->isVisible());
    // It hides the shell behind it: no key of the shell stays in reach around it.
    for (QWidget* key : shell->findChildren<QWidget*>())
        if (key->isVisible() && key->objectName().startsWith("tb"))
            EXPECT_NE(screen.untouchable(key), "") << TouchScreen::describe(key).toStdString() << " in reach beside the rooms";
    const int before = rooms->ListServizi->model().count();
    script.expect("frmInfo");  // new entry
    script.expect("frmInfo");  // saved
    ASSERT_TRUE(screen.tap(skinKey(*rooms, 1)));  // Nuovo
    // The label typed as a person does, on the station's keyboard that the touch opens: the keys
    // typed beside a keyboard closed untouched went, under a window manager, to the keyboard that
    // still held the window system's focus.
    typeInto(screen, rooms->CmbLabelRoom, "301");  // a room the demo hotel does not have
    ASSERT_EQ(rooms->CmbLabelRoom->currentText(), "301");
    screen.saveScreenshot("rooms-new");
    ASSERT_TRUE(screen.tap(skinKey(*rooms, 6)));  // Salva
    EXPECT_EQ(script.pending(), 0);
    ASSERT_EQ(rooms->ListServizi->model().count(), before + 1);
    EXPECT_TRUE(AggiornaPlanning());
    screen.saveScreenshot("rooms-saved");
    const qint32 id = dbPrenotazioni.scalar("SELECT IdStanza FROM Stanze WHERE NomeStanza = '301'").toInt();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(screen.tap(skinKey(*rooms, 4)));  // Esci
    QCoreApplication::processEvents();

    // A booking of that room shows as a bar in the planner's grid; the bar opens it.
    const QDate today = station.clock.now().date();
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, DataInizioPeriodo, DataFinePeriodo, NumPersone, "
                        "FlagCheckIn, DataOpzione) VALUES (901, ?, ?, ?, 2, 0, NULL)",
                        {id, today, today.addDays(3)});
    ASSERT_TRUE(screen.tap("tbPrenotazioni"));
    auto* planner = qobject_cast<FrmPrenotazioni*>(formregistry::find("FrmPrenotazioni"));
    ASSERT_NE(planner, nullptr);
    ASSERT_TRUE(planner->isVisible());
    planner->raise();
    if (!VistaPlanning()) ASSERT_TRUE(screen.tap("tbVediServizi"));
    ASSERT_TRUE(VistaPlanning());
    // The demo's own guests have their bars beside it.
    const auto& bars = planner->Griglia->page().bars;
    const auto bar = std::find_if(bars.begin(), bars.end(), [](const auto& b) { return b.code == 901; });
    ASSERT_NE(bar, bars.end());
    const size_t shownBars = bars.size();
    screen.saveScreenshot("planner-grid");
    const int element = bar->element;
    screen.tapAt(planner->Griglia->mapToGlobal(planner->Griglia->barPoint(element)));
    EXPECT_EQ(ModoPrenotazione(), "MODGEN");
    // The booking opens beside the planner; "Esci" leaves it and asks for a redraw.
    auto* entry = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->Frame1->title(), "Codice Prenotazione N° 901");
    EXPECT_EQ(entry->CbRoomLabel_->currentText(), "301");
    screen.saveScreenshot("booking-stored");
    ASSERT_TRUE(screen.tap(skinKey(*entry, 4)));
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(ModoPrenotazione(), "");
    // The list view of the same period.
    ASSERT_TRUE(screen.tap("tbVediServizi"));
    EXPECT_EQ(static_cast<size_t>(planner->ListServizi->model().count()), shownBars);
    // The demo's guests show their booking's number, as the booking form stored it.
    QStringList numbers;
    for (const ListItem& line : planner->ListServizi->model().items())
        if (line.cell(2).contains("Bianchi") || line.cell(2).contains("Conti"))
            numbers << line.cell(2).section(" * ", 0, 0) + ": " + line.Text;  // the guest, before the other occupants
    EXPECT_EQ(numbers.join(", ").toStdString(),
              QString("Bianchi Laura: %1/001, Conti Paolo: %1/002").arg(today.year()).toStdString());
    screen.saveScreenshot("planner-list");
    ASSERT_TRUE(screen.tap("CmdEsci"));
}

// A new booking from the planner's key: the entry opens modally on an empty booking, is filled by
// touch (guest, room, price) and summed up; "Conferma" stores it, says so and closes the entry.
TEST(TouchBooking, NewBookingFromThePlannerKey) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    ModalScript script;
    dbPrenotazioni.exec("INSERT INTO Servizi (NumAppartamento, NomeServizio, Ordinale, PrezzoUnitario) VALUES ('7', '207', 1, 80)");
    dbPrenotazioni.exec("INSERT INTO Stanze (IdStanza) VALUES (7)");
    CaricaStanzeRAM();
    formByName("FrmPrenotazioni")->Show();
    auto* planner = qobject_cast<FrmPrenotazioni*>(formregistry::find("FrmPrenotazioni"));
    ASSERT_NE(planner, nullptr);
    planner->raise();
    bool shown = false;
    script.expect("frmGestioneDati").then([&](Form& f) {
        auto& w = dynamic_cast<frmGestioneDati&>(f);
        shown = true;
        EXPECT_EQ(ModoPrenotazione(), "NUOVO");
        EXPECT_EQ(w.Frame1->title(), "NUOVA PRENOTAZIONE");
        EXPECT_EQ(w.dtPeriodoDa_->date(), station.clock.now().date());
        EXPECT_EQ(w.dtPeriodoA_->date(), station.clock.now().date().addDays(1));
        ASSERT_TRUE(screen.tap(w.cbCognome_));
        screen.type("Rossi-Mario");
        ASSERT_TRUE(screen.tap(w.txtNumPers_));  // leaving the surname splits it
        EXPECT_EQ(w.cbCognome_->currentText(), "Rossi");
        EXPECT_EQ(w.cbNome_->currentText(), "Mario");
        ASSERT_TRUE(screen.tap(w.CbRoomLabel_));  // the rooms free over the period
        ASSERT_TRUE(w.CbRoomLabel.list.contains("207"));
        w.CbRoomLabel_->setCurrentIndex(static_cast<int>(w.CbRoomLabel.list.indexOf("207")));
        emit w.CbRoomLabel_->activated(w.CbRoomLabel_->currentIndex());
        EXPECT_EQ(w.TextImporto_->text(), "80,00");
        EXPECT_EQ(w.LblTotale->text(), "Totale: 80,00 Euro");
        screen.saveScreenshot("booking-new");
        ASSERT_TRUE(screen.tap(skinKey(w, 3)));  // Conferma
        EXPECT_FALSE(w.isVisible());
    });
    script.expect("frmInfo");  // Inserimento effettuato con successo
    script.expect("frmInfo");  // Operazione Eseguita...
    ASSERT_TRUE(screen.tap("tbNuovo"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(ModoPrenotazione(), "");
    EXPECT_EQ(dbPrenotazioni.scalar("SELECT COUNT(*) FROM SituazioneServizi WHERE IdStato = 7 AND Importo = 80").toInt(), 1);
}

// The occupants of a new booking by touch: "Occupanti" opens the editor (no price yet, so the
// guest is only proposed), which fits the screen; a second person is typed and added, then the
// line is picked again and taken off.
TEST(TouchBooking, OccupantsOfANewBooking) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    ModalScript script;
    formByName("FrmPrenotazioni")->Show();
    bool shown = false;
    script.expect("frmGestioneDati").then([&](Form& f) {
        auto& w = dynamic_cast<frmGestioneDati&>(f);
        shown = true;
        ASSERT_TRUE(screen.tap(w.cbCognome_));
        screen.type("Rossi-Mario");
        ASSERT_TRUE(screen.tap(w.CmdOccupanti));
        ASSERT_TRUE(w.FrOccupanti->isVisible());
        EXPECT_EQ(layoutFaults(&w, screen.screenRect()), QStringList());
        EXPECT_EQ(w.CbCognomeOccupante_->currentText(), "Rossi");
        EXPECT_EQ(w.LstOccupanti.count(), 0);
        screen.saveScreenshot("booking-occupants");
        ASSERT_TRUE(screen.tap(w.CbCognomeOccupante_));
        w.CbCognomeOccupante_->lineEdit()->selectAll();
        screen.type("Verdi");
        ASSERT_TRUE(screen.tap(w.CbNomeOccupante_));
        w.CbNomeOccupante_->lineEdit()->selectAll();
        screen.type("Anna");
        ASSERT_TRUE(screen.tap(w.TxtPrezzoOccupante_));
        screen.type("40");
        ASSERT_TRUE(screen.tap(w.CmdInsOccupante));
        EXPECT_FALSE(w.FrOccupanti->isVisible());
        ASSERT_EQ(w.LstOccupanti.count(), 1);
        EXPECT_EQ(w.LstOccupanti.item(1).cell(1), "Verdi A.");
        EXPECT_EQ(w.LstOccupanti.item(1).cell(4), "40");
        w.LstOccupanti.select(1);
        w.LstOccupanti_Click();
        ASSERT_TRUE(w.FrOccupanti->isVisible());
        ASSERT_TRUE(screen.tap(w.CmdEliOccupante));
        EXPECT_EQ(w.LstOccupanti.count(), 0);
        ASSERT_TRUE(screen.tap(skinKey(w, 4)));  // Esci
    });
    ASSERT_TRUE(screen.tap("tbNuovo"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(script.pending(), 0);
}

// The check-in frame by touch on a booking arriving today: opened by "Check In", its daily mode
// shows the time frame, whose captions and box lie whole inside it on either screen.
TEST(TouchBooking, TheCheckInFrameFits) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    const QDate today = station.clock.now().date();
    ASSERT_GT(StanzeRam().size(), 1u);
    const qint32 room = StanzeRam()[1].IdStanza;
    dbPrenotazioni.exec("INSERT INTO SituazioneServizi (CodPrenotazione, IdStato, IdCliente, DataInizioPeriodo, DataFinePeriodo, "
                        "NumPersone, FlagCheckIn, ValutaAcconto, ACCONTO) VALUES (9004, ?, 0, ?, ?, 1, 0, 'Euro', 0)",
                        {room, today, today.addDays(2)});
    ApriPrenotazione(9004);
    auto* w = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    ASSERT_TRUE(station.screen.tap(w->CmdCheckIn));
    ASSERT_TRUE(w->FrCheckIn->isVisible());
    ASSERT_TRUE(station.screen.tap(w->OptAddebito[2]));
    ASSERT_TRUE(w->FrOrario->isVisible());
    station.screen.saveScreenshot("booking-checkin");
    const QStringList faults = layoutFaults(w->FrCheckIn, station.screen.screenRect());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    ASSERT_TRUE(station.screen.tap(w->CmdCloseCheckIn));
    w->cmdAnnulla_Click();
}

// The day-number row as the planner paints it: Sundays yellow, every other day light red (a
// white weekday cell was the template's colour, not the month's).
TEST(TouchBooking, PlannerDayNumbersInTheirColours) {
    planner::PlannerGrid grid(nullptr);
    grid.resize(1000, 600);
    std::array<planner::DayColumn, planner::kDays + 1> header{};
    for (int k = 1; k <= planner::kDays; ++k) header[k] = {k, k % 7 == 1 ? "Dom" : "Lun", k % 7 == 1, k % 7 == 2};
    grid.setHeader(header);  // days 1, 8, 15... Sundays
    const QImage shot = grid.grab().toImage();
    // The colour most of a cell's pixels around its number show: its background.
    const auto background = [&](int k) {
        QMap<QRgb, int> seen;
        const QPoint c = grid.dayPoint(k);
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -2; dy <= 2; ++dy) ++seen[shot.pixel(c + QPoint(dx, dy))];
        QRgb most = 0;
        for (auto it = seen.begin(); it != seen.end(); ++it)
            if (it.value() > seen.value(most)) most = it.key();
        return QColor(most);
    };
    EXPECT_EQ(background(1), QColor(255, 255, 0));
    EXPECT_EQ(background(8), QColor(255, 255, 0));
    for (int weekday : {2, 3, 7, 9}) EXPECT_EQ(background(weekday), QColor(255, 192, 192)) << "day " << weekday;
}

// The weekday row's names stand whole in their cells ("Wec" for "Wed" was cut at both screens),
// in the planner's width at either layout and in either language.
TEST(TouchBooking, PlannerWeekdayNamesFitTheirCells) {
    const QStringList italian{"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
    const QStringList english{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (const QSize size : {QSize(1014, 560), QSize(790, 400)})
        for (const QStringList& names : {italian, english}) {
            planner::PlannerGrid grid(nullptr);
            grid.resize(size);
            std::array<planner::DayColumn, planner::kDays + 1> header{};
            for (int k = 1; k <= planner::kDays; ++k) header[k] = {k, names[(k - 1) % 7], k % 7 == 0, k % 7 == 1};
            grid.setHeader(header);
            const QFontMetricsF metrics(grid.weekdayFont());
            EXPECT_GE(grid.weekdayFont().pixelSize(), 7);  // still readable
            for (int k = 1; k <= 7; ++k)
                EXPECT_LE(metrics.horizontalAdvance(header[k].weekday), grid.weekdayCell(k).width())
                    << header[k].weekday.toStdString() << " at width " << size.width();
        }
}

// A guest's name stands out on its bar in every colour of the legend and in those a user may
// choose: black on the navy of the guests arriving could not be read.
TEST(TouchBooking, PlannerBarNamesReadableOnEveryStateColour) {
    const auto luminance = [](QColor c) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const auto contrast = [&](QColor a, QColor b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // The legend's colours (green, light cyan, grey, navy, red) and a few a user may choose.
    const qint32 colours[] = {32768, 16777152, 8421504, 8388608, 255, 0x000000, 0xFFFFFF, 0x800080};
    planner::PlannerGrid grid(nullptr);
    grid.resize(1000, 600);
    planner::PlannerPage page;
    int element = 0;
    for (qint32 colour : colours) {
        planner::PlannerBar b;
        b.element = ++element;
        b.name = "WWWWWWWW";
        b.colour = colour;
        b.left = planner::grid::LeftGriglia;
        b.top = planner::grid::TopPrimaRiga + (element - 1) * planner::grid::AltezzaRiga;
        b.width = 8 * planner::grid::LarghezzaColonna;
        b.height = planner::grid::AltezzaRiga;
        page.bars.push_back(b);
    }
    grid.setPage(page);
    const QImage shot = grid.grab().toImage();
    for (const planner::PlannerBar& b : grid.page().bars) {
        const QColor background(b.colour & 0xFF, (b.colour >> 8) & 0xFF, (b.colour >> 16) & 0xFF);
        const QRect r = grid.barRect(b.element).toRect().adjusted(1, 1, -1, -1);
        double best = 1;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y) best = std::max(best, contrast(shot.pixelColor(x, y), background));
        EXPECT_GE(best, 4.5) << "name on bar colour " << b.colour;
    }
}

// The bookings list by finger: a first tap on a row selects it, a second tap on it opens the
// booking (two taps rarely land as one double click).
TEST(TouchBooking, PlannerListRowOpensOnASecondTap) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    TouchScreen& screen = station.screen;
    formByName("FrmPrenotazioni")->Show();
    auto* planner = qobject_cast<FrmPrenotazioni*>(formregistry::find("FrmPrenotazioni"));
    ASSERT_NE(planner, nullptr);
    planner->raise();
    if (VistaPlanning()) ASSERT_TRUE(screen.tap("tbVediServizi"));
    ASSERT_FALSE(VistaPlanning());
    const auto& rows = planner->ListServizi->model().items();
    const auto conti = std::find_if(rows.begin(), rows.end(), [](const ListItem& l) { return l.cell(2).contains("Conti"); });
    ASSERT_NE(conti, rows.end());
    const int row = static_cast<int>(conti - rows.begin());
    const QRect r = planner->ListServizi->visualRect(planner->ListServizi->QTreeView::model()->index(row, 0));
    const QPoint at = planner->ListServizi->viewport()->mapToGlobal(r.center());
    const auto entryShown = [] {
        Form* entry = formregistry::find("frmGestioneDati");
        return entry && entry->isVisible();
    };
    screen.tapAt(at);
    EXPECT_FALSE(entryShown()) << "one tap only selects";
    screen.tapAt(at);
    ASSERT_TRUE(entryShown()) << "the second tap on the row opens its booking";
    auto* entry = qobject_cast<frmGestioneDati*>(formregistry::find("frmGestioneDati"));
    EXPECT_EQ(entry->cbCognome_->currentText(), "Conti");
    ASSERT_TRUE(screen.tap(skinKey(*entry, 4)));  // Esci
}

// The right-hand room label of a row stands 800 twips short of the list frame's width (20055 on
// the layout's screen) and is 1900 wide, whole inside the grid.
TEST(TouchBooking, PlannerRightRoomLabelPlacedAndWhole) {
    planner::PlannerGrid grid(nullptr);
    grid.resize(1000, 600);
    planner::PlannerPage page;
    planner::PlannerLine line;
    line.leftCaption = "101 - Prenotazione";
    line.rightCaption = "101";
    line.top = planner::grid::TopPrimaRiga;
    page.lines.push_back(line);
    planner::PlannerBar bar;  // a short bar in the first column marks the row's height
    bar.element = 1;
    bar.colour = 32768;
    bar.left = planner::grid::LeftGriglia;
    bar.top = line.top;
    bar.width = planner::grid::LarghezzaColonna;
    bar.height = planner::grid::AltezzaRiga;
    page.bars.push_back(bar);
    grid.setPage(page);
    const QImage shot = grid.grab().toImage();
    const int y = grid.barPoint(1).y();
    int first = -1, last = -1;
    for (int x = shot.width() * 3 / 4; x < shot.width(); ++x)
        if (shot.pixelColor(x, y) == QColor(0xFF, 0xC0, 0xC0)) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GT(first, 0);
    EXPECT_GE(last, shot.width() - 2);  // not cut by the grid's edge
    EXPECT_NEAR(double(last + 1 - first) / first, 1900.0 / 19255.0, 0.004);
}
