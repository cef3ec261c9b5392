/*
 * Shows the bookings of a period as a room-by-day grid or as a list, both drawn from one matrix
 * that is loaded with the filters on the window. Searches, month keys, filter boxes and colour
 * changes end in CmdCerca_Click, which redraws the view that the vista flag selects. The grid
 * paints itself in twips and signals clicks on bars and day numbers back to the window. Other code
 * asks for a redraw through a flag that the polling step takes up. Period, page number and palette
 * must be set before a redraw, since drawing reads them.
 */
#include "hotel/charges.h"
#include "hotel/planner/frmprenotazioni.h"
#include "core/forms/paintnow.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/paymentkeywords.h"
#include "core/base/numberformat.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/formtranslation.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/lists/listcolumns.h"
#include "core/lists/listsearch.h"
#include "hotel/hotellookups.h"
#include "hotel/hotelroles.h"
#include "hotel/occupants.h"
#include "hotel/openbooking.h"
#include "hotel/planner/birthdaygreetings.h"
#include "hotel/roombill.h"
#include "hotel/rooms.h"
#include "masterdata/customers.h"
#include "platform/clock.h"
#include "printing/previewloader.h"

#include <QFontMetricsF>
#include <QCheckBox>
#include <QCoreApplication>
#include <QColorDialog>
#include <cmath>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QHelpEvent>
#include <QToolTip>
#include <QProgressBar>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

using namespace planner;

namespace {

// A redraw is wanted. askPlannerRedraw and followTheDay set it, and plannerPollingStep takes it.
// It belongs to the program and not to the window, so a request can be made without holding the
// window.
bool aggiorna = false;
// True for the grid, false for the list. Form_Load reads it from SetUp.ini, and the toolbar key
// switches it and writes it back.
bool vista = false;
// Both flags outlive any one window, so they are handed to the state reset as well. The constant
// exists so that the registration runs when the program's statics are initialised.
const bool flagsReset = registerStateReset([] {
    aggiorna = false;
    vista = false;
});

// Sets the combo's items as one list model: one reset instead of a row inserted per item.
void fillCombo(QComboBox* combo, const QStringList& items) {
    // A combo still on its default model fails this cast and gets a string list model below, owned
    // by the combo. A later filling finds that model and only swaps its strings.
    if (auto* model = qobject_cast<QStringListModel*>(combo->model())) {
        model->setStringList(items);
        return;
    }
    combo->clear();
    combo->setModel(new QStringListModel(items, combo));
}

// Runs during static initialisation: the window becomes known to the form registry by name, and
// the main window gets the polling step that serves redraw requests and the change of day.
const bool registered = [] {
    registerFormFactory(QStringLiteral("FrmPrenotazioni"), [] { return new FrmPrenotazioni(); });
    mainWindow().addPollingWork(&plannerPollingStep);
    return true;
}();

// The legend's design colours, in its order.
constexpr std::array<qint32, 5> kLegendColours{32768, 16777152, 8421504, 8388608, 255};
// Kept in the order of kLegendColours. One index ties together the caption, the default colour,
// the palette entry and the Prenotazione0 to Prenotazione4 keys of SetUp.ini, so an entry cannot
// be moved in one place alone.
const char* const kLegendCaptions[] = {"In Casa", "Opzionati", "Check Out", "In arrivo", "Da fare Check In"};

QString setupIni() { return station().programFolder + QStringLiteral("\\SetUp.ini"); }
QDate today() { return platform::now().date(); }

// Colours are stored with red in the lowest byte, the reverse of the usual RRGGBB reading.
// 16777152 is 0xFFFFC0, which gives red 192, green 255 and blue 255, a pale cyan; 255 is pure red.
QColor winColour(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Black or white, whichever stands out more on the colour (by relative luminance): a name on a
// navy or purple bar is written in white.
QColor textColourOn(const QColor& background) {
    // Undoes the sRGB gamma of one channel, because luminance is a weighted sum of linear light
    // and not of the stored values.
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // Black wins from a luminance of about 0.18 upwards, where the squared sum reaches 0.0525. For
    // navy (blue 128, the rest 0) l is about 0.016, and 0.066 squared is about 0.004, so the text
    // is white.
    const double l = 0.2126 * linear(background.redF()) + 0.7152 * linear(background.greenF()) + 0.0722 * linear(background.blueF());
    // Contrast with black (l + 0.05) / 0.05 against contrast with white 1.05 / (l + 0.05).
    return (l + 0.05) * (l + 0.05) >= 0.05 * 1.05 ? QColor(Qt::black) : QColor(Qt::white);
}

// Hands the widget back with its own type, so that creating, naming and storing it fit in one
// expression.
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Keys are at least 40 pixels high for a finger; a minWidth of 0 leaves the width to the layout.
QPushButton* key(QWidget* parent, const char* name, const QString& caption, int minWidth = 0) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setMinimumHeight(40);
    if (minWidth) b->setMinimumWidth(minWidth);
    return b;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& caption) {
    auto* b = named(new QCheckBox(caption, parent), name);
    b->setMinimumHeight(30);
    return b;
}

// The caption's colour is worked out afresh with the background, so a legend square stays readable
// when a dark colour is chosen for it.
void paintSquare(QPushButton* b, qint32 colour) {
    const QColor c = winColour(colour);
    b->setStyleSheet(QStringLiteral("background-color: %1; color: %2; border: 1px solid black; padding: 0 8px;")
                         .arg(c.name(), textColourOn(c).name()));
}

// The list's 24 columns: header, width (twips), alignment (0 left, 1 right, 2 centre).
struct ListCol {
    const char* header;
    int width, align;
};
// The position here is the column number that appendLine fills and that the search, print and
// width routines are given, so inserting a column shifts all of them. Column 23 has width 0 and
// carries the booking code that a double click reads back.
constexpr ListCol kListColumns[] = {
    {"Prenotazione", 1000, 0}, {"Ragione Sociale", 1600, 0}, {"Cliente", 1200, 0}, {"Camera", 1200, 2},
    {"Tipologia camera", 1400, 0}, {"N° Persone", 1100, 0}, {"N° Bambini", 900, 1}, {"N° Infanti", 1200, 1},
    {"Acconto", 1200, 1}, {"Prezzo notte", 1200, 2}, {"N° Notti", 1200, 1}, {"Totale", 1200, 1},
    {"Check In", 1200, 2}, {"Check Out", 1200, 2}, {"Telefono", 0, 0}, {"Prenotazione", 1000, 1},
    {"Opzione", 1200, 1}, {"Note", 1200, 0}, {"modalità pagamento", 1000, 2}, {"Conferma", 1200, 2},
    {"IdScheda", 1000, 0}, {"Pagamento", 1800, 0}, {"Trattamento", 1200, 0}, {"Id ", 0, 0}};

}  // namespace

bool& AggiornaPlanning() { return aggiorna; }
bool& VistaPlanning() { return vista; }

// Called at each polling step while the window is loaded. The period moves on only if it is still
// exactly the month of the day last seen: a window left on March's period at the end of March
// changes to April's on 1 April, while a period chosen by hand stays.
void FrmPrenotazioni::followTheDay() {
    const QDate now = today();
    if (!dayShown_.isValid()) dayShown_ = now;
    if (dayShown_ == now) return;
    if (Period{DTPDataDal->date(), DTDataAl->date()} == monthPeriod(dayShown_)) setPeriod(monthPeriod(now), false);
    dayShown_ = now;
    // Set on any change of day, even within a month, because the colours of bars and lines depend
    // on today. The polling step that called this method tests the flag right afterwards and
    // redraws.
    aggiorna = true;
}

// Follows the day first, so that a change of day and a pending request are served by one redraw.
// The view redrawn is the one that vista names.
void plannerPollingStep() {
    if (isFormLoaded(QStringLiteral("FrmPrenotazioni")))
        if (auto* open = qobject_cast<FrmPrenotazioni*>(formByName(QStringLiteral("FrmPrenotazioni")))) open->followTheDay();
    if (!aggiorna) return;
    // Lowered before the drawing starts: a request made while the view is being redrawn raises it
    // again and is served at the next step instead of being lost.
    aggiorna = false;
    auto* w = qobject_cast<FrmPrenotazioni*>(formByName(QStringLiteral("FrmPrenotazioni")));
    if (!w) return;
    if (vista) {
        // The list frame covers the grid and hides its scroll area while it shows, so it must go
        // before the grid is redrawn.
        if (w->FrSituazioneServizi->isVisible()) w->FrSituazioneServizi->hide();
        w->VediPlanning(w->DTPDataDal->date());
    } else {
        w->VediListaPrenotati();
    }
}

// Leaves a mark and draws nothing itself. Several requests before the next polling step therefore
// cost one redraw.
void askPlannerRedraw() {
    mainWindow().resetPollingTicks();
    aggiorna = true;
}

// ---------------------------------------------------------------------------------------------
// The grid

namespace planner {

namespace {
// The right-hand room labels stand 800 twips left of the list frame's right edge (the frame is
// 20055 twips wide on the layout's screen) and are 1900 wide.
constexpr double kRightLabelLeft = 20055 - 800, kRightLabelWidth = 1900;
// The painted area in twips: room labels from 100, the grid, the right labels after it.
constexpr double kLeft = 0, kRight = kRightLabelLeft + kRightLabelWidth, kTop = grid::TopGriglia, kBottom = grid::BottomGriglia + 20;
// A booking bar stands at least this high on the screen, for a finger to hit; where the grid's
// 28 rows do not fit at that height it scrolls.
constexpr double kMinBarPixels = 28;
// Height of a bar in twips: a row less a gap of 20. It is the divisor that turns the smallest bar
// height in pixels into the smallest vertical scale.
constexpr double kBarTwips = grid::AltezzaRiga - 20;
}  // namespace

// Pixels per twip, the larger of two scales: the one that fits the whole grid into the widget and
// the one that makes a bar 28 pixels high. If a row were 300 twips, a bar would be 280 and the
// scale would never fall below 28 / 280 = 0.1.
double PlannerGrid::scaleY() const { return std::max(height() / (kBottom - kTop), kMinBarPixels / kBarTwips); }

// Takes over a page prepared by pageOf, ready for painting and hit tests. The new minimum height
// is what makes the surrounding scroll area show its bar, so it is worked out again with each
// page.
void PlannerGrid::setPage(PlannerPage page) {
    page_ = std::move(page);
    // A row's line, once drawn, stays for the window's life: a page or a search of fewer rows
    // leaves the lines an earlier one drew.
    rowLines_ = std::max(rowLines_, page_.lines.size());
    // High enough for the header and the rows ruled so far at the smallest bar height.
    const double rows = static_cast<double>(std::max<size_t>(rowLines_, 1));
    // Height in twips from the top of the grid to just below the last ruled row, then turned into
    // pixels at the smallest scale and rounded up. With no rows yet, one is assumed, so the header
    // always has room.
    const double twips = grid::TopPrimaRiga - kTop + rows * grid::AltezzaRiga + 20;
    setMinimumHeight(static_cast<int>(std::ceil(twips * kMinBarPixels / kBarTwips)));
    update();
}

PlannerGrid::PlannerGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Griglia"));
    setMinimumSize(300, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Twips to pixels, the one conversion that painting and geometry share. Across, the whole layout
// is squeezed into the widget's width, so there is no sideways scrolling; down, scaleY may make
// the grid taller than the view.
QRectF PlannerGrid::toWidget(double left, double top, double width, double height) const {
    const double sx = this->width() / (kRight - kLeft), sy = scaleY();
    return QRectF((left - kLeft) * sx, (top - kTop) * sy, width * sx, height * sy);
}

// The exact inverse of toWidget. Both must use the same origin and scales, or a click would land
// on a different bar from the one drawn under it.
QPointF PlannerGrid::toTwips(const QPointF& p) const {
    const double sx = width() / (kRight - kLeft), sy = scaleY();
    return QPointF(p.x() / sx + kLeft, p.y() / sy + kTop);
}

// An element that is not on the page gives an empty rectangle, and barPoint then returns the point
// 0, 0.
QRectF PlannerGrid::barRect(int element) const {
    for (const PlannerBar& b : page_.bars)
        if (b.element == element) return toWidget(b.left, b.top, b.width, b.height);
    return {};
}

QPoint PlannerGrid::barPoint(int element) const { return barRect(element).center().toPoint(); }

// The middle of the day number of column k, counted from 1. The cell measures the same 230 twips
// that mousePressEvent accepts, so a click at this point is taken as a click on that day.
QPoint PlannerGrid::dayPoint(int k) const {
    return toWidget(grid::LeftGriglia + (k - 1) * grid::LarghezzaColonna, grid::TopGriglia, grid::LarghezzaColonna - 20, 230)
        .center()
        .toPoint();
}

// The second header row: it starts 240 twips below the day numbers and is 230 high, which leaves a
// gap of 10 between them. One pixel is kept free at either side of the name.
QRectF PlannerGrid::weekdayCell(int k) const {
    return toWidget(grid::LeftGriglia + (k - 1) * grid::LarghezzaColonna, grid::TopGriglia + 240, grid::LarghezzaColonna - 20, 230)
        .adjusted(1, 0, -1, 0);
}

namespace {
// The font as large as largest pixels and no smaller than 7, drawn narrower before it is drawn
// smaller, for which fits holds; the smallest, most condensed when none does.
QFont fittingFont(QFont f, int largest, const std::function<bool(const QFontMetricsF&)>& fits) {
    constexpr int kSmallest = 7;
    // Every width is tried before the size drops, so 12 pixels condensed to 62 percent is
    // preferred to 11 pixels at full width. The max gives the loop at least one round, at 7
    // pixels, even for a tiny cell.
    for (int size = std::max(kSmallest, largest); size >= kSmallest; --size)
        for (int stretch : {100, 87, 75, 62}) {
            f.setPixelSize(size);
            f.setStretch(stretch);
            if (fits(QFontMetricsF(f))) return f;
        }
    return f;
}
}  // namespace

QFont PlannerGrid::weekdayFont() const {
    // The weekday row in normal weight, as large as the cell's height allows and narrow enough
    // that the widest of the shown names ("Wed", "Mer") stands whole in a column: at 800x600 a
    // column is too narrow for a readable size, so the letters are drawn condensed instead.
    QFont f = cellFont();
    f.setBold(false);
    const QRectF r = weekdayCell(1);
    // Starts at 80 percent of the cell's height. The test lets the font's line height exceed the
    // cell by one pixel and then measures the names of all the shown days, so that the row has one
    // font throughout.
    return fittingFont(f, static_cast<int>(r.height() * 0.8), [&](const QFontMetricsF& m) {
        if (m.height() > r.height() + 1) return false;
        for (int c = 1; c <= kDays; ++c)
            if (m.horizontalAdvance(header_[c].weekday) > r.width()) return false;
        return true;
    });
}

QRectF PlannerGrid::rowLabelCell(size_t line, bool right) const {
    // A line number past the page's last row gives an empty rectangle instead of reading beyond
    // the lines.
    if (line >= page_.lines.size()) return {};
    const double top = page_.lines[line].top;
    return (right ? toWidget(kRightLabelLeft, top, kRightLabelWidth, grid::AltezzaRiga) : toWidget(100, top, 1900, grid::AltezzaRiga))
        .adjusted(1, 0, -1, 0);
}

QFont PlannerGrid::rowLabelFont() const {
    // As large as the day numbers where the captions allow; a caption such as "104 - Prenotazione"
    // is drawn narrower or smaller rather than cut, at 800x600 too.
    const QFont f = cellFont();
    if (page_.lines.empty()) return f;
    // The width of a left cell serves for the right captions as well, since both label columns are
    // 1900 twips wide. One font is chosen for the whole page, so a single long caption makes all
    // the labels narrower or smaller.
    const double width = rowLabelCell(0, false).width();
    return fittingFont(f, f.pixelSize(), [&](const QFontMetricsF& m) {
        for (const PlannerLine& l : page_.lines)
            if (m.horizontalAdvance(l.leftCaption) > width || m.horizontalAdvance(l.rightCaption) > width) return false;
        return true;
    });
}

// Scrolled, the grid stands above the top of the view it scrolls in by as much as it scrolled.
int PlannerGrid::headerShift() const { return std::max(0, -y()); }

// In widget pixels for an unscrolled grid. Code that compares a pointer position with it must
// first subtract headerShift from the position's y.
double PlannerGrid::headerBottom() const { return toWidget(0, grid::TopPrimaRiga, 0, 0).top(); }

QFont PlannerGrid::cellFont() const {
    QFont f(QStringLiteral("Verdana"));
    // The text fits a header cell both ways: two digits across a column.
    const QRectF cellSize = toWidget(0, 0, grid::LarghezzaColonna - 20, 200);
    // The smaller of the cell's height and its width divided by 1.9, but at least 7. A cell 19
    // pixels wide and 14 high gives min(14, 10), a font of 10 pixels.
    f.setPixelSize(std::max(7, static_cast<int>(std::min(cellSize.height(), cellSize.width() / 1.9))));
    f.setBold(true);
    return f;
}

// Painted from back to front: background, column lines, room labels, row lines, bars, and last the
// header, which must cover the rows that have scrolled beneath it. Both fonts are worked out
// before anything is drawn, as they depend on the widget's present size.
void PlannerGrid::paintEvent(QPaintEvent*) {
    using namespace grid;
    QPainter p(this);
    p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
    QFont f = cellFont();
    const QFont weekdays = weekdayFont();
    // Fills one cell and writes its text in the painter's current font, so the caller sets the
    // font beforehand. It leaves the pen black, which is why the row lines set their grey again
    // after the labels.
    const auto cell = [&](double l, double t, double w, double h, const QColor& bg, const QString& text, int align) {
        const QRectF r = toWidget(l, t, w, h);
        p.fillRect(r, bg);
        p.setPen(Qt::black);
        p.drawText(r.adjusted(1, 0, -1, 0), align | Qt::AlignVCenter, text);
    };
    // The day columns' lines, from the top of the header (or the rows) down.
    const auto columnLines = [&](double top, double bottom) {
        // Each line runs in the gap left of its day, solid before a Monday and dotted before the
        // other days, so the weeks can be told apart.
        for (int c = 1; c <= kDays; ++c) {
            QPen pen(Qt::black);
            pen.setStyle(header_[c].monday ? Qt::SolidLine : Qt::DotLine);
            p.setPen(pen);
            const QRectF line = toWidget(LeftGriglia + (c - 1) * LarghezzaColonna - 10, top, 0, bottom - top);
            p.drawLine(line.topLeft(), line.bottomLeft());
        }
        // The grid's border: solid at its right edge, in the gap after day 40, and at its left edge,
        // whatever the line before day 1.
        p.setPen(Qt::black);
        const QRectF right = toWidget(RightGriglia - 10, top, 0, bottom - top);
        p.drawLine(right.topLeft(), right.bottomLeft());
        const QRectF left = toWidget(LeftGriglia, top, 0, bottom - top);
        p.drawLine(left.topLeft(), left.bottomLeft());
    };

    // The rooms' rows and their bars.
    columnLines(TopGriglia, BottomGriglia);
    const QRectF bottom = toWidget(LeftGriglia, BottomGriglia, RightGriglia - LeftGriglia, 0);
    p.drawLine(bottom.topLeft(), bottom.topRight());
    p.setFont(rowLabelFont());
    for (const PlannerLine& l : page_.lines) {
        cell(100, l.top, 1900, AltezzaRiga, winColour(0xC0C0FF), l.leftCaption, Qt::AlignLeft);
        cell(kRightLabelLeft, l.top, kRightLabelWidth, AltezzaRiga, winColour(0xC0C0FF), l.rightCaption, Qt::AlignLeft);
    }
    p.setFont(f);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // Ruled from the row count remembered by setPage and not from the page's own lines, so a
    // shorter page still shows the empty rows.
    for (size_t i = 1; i <= rowLines_; ++i) {
        const QRectF under = toWidget(LeftGriglia, TopPrimaRiga + static_cast<double>(i) * AltezzaRiga, RightGriglia - LeftGriglia, 0);
        p.drawLine(under.topLeft(), under.topRight());
    }
    for (const PlannerBar& b : page_.bars) {
        const QRectF r = toWidget(b.left, b.top, b.width, b.height);
        p.fillRect(r, winColour(b.colour));
        // A clash is marked with a red frame and red hatching over the bar's own colour. It is
        // drawn before the name so that the hatching does not cover it, and the name then sets its
        // own pen, as this one is red.
        if (b.clash) {
            p.setPen(QPen(Qt::red, 2));
            p.drawRect(r.adjusted(1, 1, -1, -1));
            p.fillRect(r, QBrush(Qt::red, Qt::BDiagPattern));
        }
        p.setPen(textColourOn(winColour(b.colour)));  // black, or white on a dark colour such as the navy
        p.drawText(r.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, b.name);
    }

    // The day header and the totals stay at the top of what is seen while the rows scroll under them.
    p.translate(0, headerShift());
    // Everything from here on is drawn shifted by the scrolled height. The fill wipes out the
    // labels, lines and bars that were painted in this band, which would otherwise show through
    // the gaps between the header cells.
    p.fillRect(QRectF(0, 0, width(), headerBottom()), QColor(0xC0, 0xC0, 0xC0));
    p.setFont(f);
    const QString captions[] = {Traduci(QStringLiteral("Confermate")), Traduci(QStringLiteral("Opzionate")),
                                Traduci(QStringLiteral("Disponibili"))};
    for (int i = 0; i < 3; ++i)
        cell(LeftGriglia - 1700, TopGriglia + 480 + i * HeaderPitch, 1650, 230, QColor(0xC0, 0xC0, 0xC0), captions[i], Qt::AlignLeft);
    // Columns count from 1 to kDays, and element 0 of the header and the totals is not read. A day
    // number of 0 is written as an empty cell, while the three totals are written even when they
    // are 0.
    for (int c = 1; c <= kDays; ++c) {
        const DayColumn& d = header_[c];
        const double x = LeftGriglia + (c - 1) * LarghezzaColonna;
        const QColor day = winColour(d.sunday ? kSundayColour : kWeekdayColour);
        cell(x, TopGriglia, LarghezzaColonna - 20, 230, day, d.number ? QString::number(d.number) : QString(), Qt::AlignHCenter);
        p.setFont(weekdays);
        cell(x, TopGriglia + 240, LarghezzaColonna - 20, 230, winColour(0xC0FFFF), d.weekday, Qt::AlignHCenter);
        p.setFont(f);
        const int values[] = {totals_.confermate[c], totals_.opzionate[c], totals_.disponibili[c]};
        for (int i = 0; i < 3; ++i)
            cell(x, TopGriglia + 480 + i * HeaderPitch, LarghezzaColonna - 20, 230, day, QString::number(values[i]),
                 Qt::AlignHCenter);
    }
    // The column lines are drawn a second time for the header's height alone, because the fill and
    // the cells above have covered the first ones.
    columnLines(TopGriglia, TopPrimaRiga);
}

QString PlannerGrid::toolTipAt(const QPoint& point) const {
    // The shift is taken off only for this test. The rows and bars move with the widget, so the
    // point itself is converted unshifted.
    if (point.y() - headerShift() < headerBottom()) return {};  // the header lies over the rows
    const QPointF t = toTwips(QPointF(point));
    for (const PlannerBar& b : page_.bars)
        if (QRectF(b.left, b.top, b.width, b.height).contains(t)) return b.toolTip;
    return {};
}

// A bar held under the pointer names its booking's file number and guest.
bool PlannerGrid::event(QEvent* e) {
    // Only tooltip requests are handled here; anything else goes to the base class. Where there is
    // no bar the tip still showing is taken away and the event is ignored, so that a text does not
    // linger over an empty cell.
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    auto* help = static_cast<QHelpEvent*>(e);
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

void PlannerGrid::mousePressEvent(QMouseEvent* e) {
    const int shift = headerShift();
    // The header is tested before the bars: when scrolled it lies over them, and a click on it
    // must not open a booking hidden beneath. The header branch returns in any case, even when no
    // day was hit.
    if (e->position().y() - shift < headerBottom()) {
        // The header, wherever the rows have scrolled: a day number narrows the period to its day.
        const QPointF t = toTwips(e->position() - QPointF(0, shift));
        // Only the row of day numbers reacts, not the weekdays or totals below it. The column is
        // the whole number of column widths from the grid's left edge plus 1: a click 2.5 widths
        // in gives 2 + 1, day column 3.
        if (t.y() >= grid::TopGriglia && t.y() < grid::TopGriglia + 230 && t.x() >= grid::LeftGriglia && t.x() < grid::RightGriglia)
            emit dayClicked(static_cast<int>((t.x() - grid::LeftGriglia) / grid::LarghezzaColonna) + 1);
        return;
    }
    const QPointF t = toTwips(e->position());
    // The first matching bar in page order takes the click and ends the search, so one click opens
    // at most one booking even where bars overlap.
    for (const PlannerBar& b : page_.bars)
        if (QRectF(b.left, b.top, b.width, b.height).contains(t)) {
            emit barClicked(b.element);
            return;
        }
}

}  // namespace planner

// ---------------------------------------------------------------------------------------------
// The window

std::function<std::optional<qint32>(qint32)>& FrmPrenotazioni::colourChooser() {
    // One chooser for the program, returned by reference so that it can be replaced by a function
    // that shows no dialog. An empty result means that the choice was cancelled.
    static std::function<std::optional<qint32>(qint32)> chooser = [](qint32 current) -> std::optional<qint32> {
        const QColor c = QColorDialog::getColor(winColour(current));
        if (!c.isValid()) return std::nullopt;
        // The reverse of winColour, with red in the lowest byte: red 192, green 255 and blue 255
        // give 16777152 again.
        return c.red() | (c.green() << 8) | (c.blue() << 16);
    };
    return chooser;
}

namespace {

// A frame laid over a scrolling area: while the frame shows, the area steps aside, so a touch on the
// frame's keys never reaches the rows scrolling under them.
class StepAside : public QObject {
public:
    // Owned by the frame it watches, so it lasts as long as the frame does and needs no clean-up
    // elsewhere.
    StepAside(QWidget* over, QWidget* under) : QObject(over), under_(under) { over->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // The QPointer becomes null when the area below is destroyed first, as can happen while
        // the window is being torn down. The filter answers false throughout, so the frame still
        // receives its own events.
        if (!under_) return false;
        if (e->type() == QEvent::Show) under_->hide();
        else if (e->type() == QEvent::Hide) under_->show();
        return false;
    }

private:
    QPointer<QWidget> under_;
};

void stepsAsideWhileShown(QWidget* over, QWidget* under) { new StepAside(over, under); }

}  // namespace

// Builds the widgets and their connections but reads no data: settings, period, name lists and the
// first draw belong to Form_Load. The signals are connected at the end, when the widgets their
// handlers use exist.
FrmPrenotazioni::FrmPrenotazioni() {
    setObjectName(QStringLiteral("FrmPrenotazioni"));
    setWindowFlags(Qt::Window);
    setCaption(QStringLiteral("Gestione Prenotazioni"));
    const QSize screen = screenTwips();
    resize(twipsToPixels(screen.width()), twipsToPixels(screen.height()));
    setMinimumSize(780, 560);
    // The window's grey around the grid too.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setAutoFillBackground(true);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 4, 6, 4);
    top->setSpacing(4);

    auto* row1 = new QHBoxLayout;
    CmdIndietro = key(this, "CmdIndietro", QStringLiteral("<"), 48);
    LblPrenotaMain = key(this, "LblPrenotaMain", QStringLiteral("Prenotazioni"), 150);
    LblPrenotaMain->setFlat(true);
    LblPrenotaMain1 = named(new QLabel(QStringLiteral("Prenotazioni"), this), "LblPrenotaMain1");
    LblPrenotaMain1->setMinimumWidth(130);
    CmdAvanti = key(this, "CmdAvanti", QStringLiteral(">"), 48);
    tbNuovo = key(this, "tbNuovo", QStringLiteral("Nuova Prenotazione"));
    tbVediServizi = key(this, "tbVediServizi", QStringLiteral("Planning"), 100);
    CmdEsci = key(this, "CmdEsci", QStringLiteral("Esci"), 80);
    for (QWidget* w : std::initializer_list<QWidget*>{CmdIndietro, LblPrenotaMain, LblPrenotaMain1, CmdAvanti}) row1->addWidget(w);
    row1->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{tbNuovo, tbVediServizi, CmdEsci}) row1->addWidget(w);
    top->addLayout(row1);

    // The search section: the period, the search fields, its keys and the filters.
    auto* FrRicerca = named(new QGroupBox(QStringLiteral("Sezione Ricerca"), this), "FrRicerca");
    auto* searchLayout = new QVBoxLayout(FrRicerca);
    searchLayout->setContentsMargins(4, 2, 4, 2);
    searchLayout->setSpacing(4);
    auto* row2 = new QHBoxLayout;
    const auto caption = [&](const QString& text) {
        auto* l = new QLabel(text, FrRicerca);
        l->setObjectName(QStringLiteral("Label"));
        row2->addWidget(l);
    };
    // Neither date has a handler here. A date typed or picked takes effect at the next search, so
    // both ends can be changed before anything is read.
    DTPDataDal = named(new QDateEdit(FrRicerca), "DTPDataDal");
    DTDataAl = named(new QDateEdit(FrRicerca), "DTDataAl");
    for (QDateEdit* d : {DTPDataDal, DTDataAl}) {
        d->setCalendarPopup(true);
        d->setMinimumHeight(34);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));  // the station's short date, as the booking entry shows it
    }
    TxtNumStanza = named(new QLineEdit(FrRicerca), "TxtNumStanza");
    CmbCognome = named(new QComboBox(FrRicerca), "CmbCognome");
    CmbAgenzia = named(new QComboBox(FrRicerca), "CmbAgenzia");
    for (QComboBox* c : {CmbCognome, CmbAgenzia}) {
        c->setEditable(true);
        c->setMinimumHeight(34);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(5);  // the row holds the period, the room and both names on the small screen
    }
    TxtNumStanza->setMinimumHeight(34);
    TxtNumStanza->setMaximumWidth(80);
    TxtNumStanza->setMinimumWidth(56);  // a room's label reads whole
    caption(QStringLiteral("Dal"));
    row2->addWidget(DTPDataDal);
    caption(QStringLiteral("Al"));
    row2->addWidget(DTDataAl);
    caption(QStringLiteral("Stanza"));
    row2->addWidget(TxtNumStanza);
    caption(QStringLiteral("Cognome"));
    row2->addWidget(CmbCognome, 1);
    caption(QStringLiteral("Ditta/Agenzia"));
    row2->addWidget(CmbAgenzia, 1);
    searchLayout->addLayout(row2);

    auto* row3 = new QHBoxLayout;
    CmdCerca = key(FrRicerca, "CmdCerca", QStringLiteral("Cerca"), 80);
    CmdClearRicerca = key(FrRicerca, "CmdClearRicerca", QStringLiteral("Pulisci"), 80);
    CmdPulisci = key(FrRicerca, "CmdPulisci", QStringLiteral("Pulisci"), 80);
    CmdChiudi = key(FrRicerca, "CmdChiudi", QStringLiteral("Chiudi"), 80);
    for (QWidget* w : std::initializer_list<QWidget*>{CmdCerca, CmdClearRicerca, CmdPulisci, CmdChiudi}) row3->addWidget(w);
    row3->addStretch();
    searchLayout->addLayout(row3);

    auto* row4 = new QHBoxLayout;
    CkOpzionati = box(FrRicerca, "CkOpzionati", QStringLiteral("Opzionati"));
    CkArrivo = box(FrRicerca, "CkArrivo", QStringLiteral("In Arrivo"));
    CkAssegnati = box(FrRicerca, "CkAssegnati", QStringLiteral("Assegnati"));
    CkCheckIn = box(FrRicerca, "CkCheckIn", QStringLiteral("Check In"));
    CkCheckOut = box(FrRicerca, "CkCheckOut", QStringLiteral("Check Out"));
    CkInCasa = box(FrRicerca, "CkInCasa", QStringLiteral("In Casa"));
    for (QWidget* w : std::initializer_list<QWidget*>{CkOpzionati, CkArrivo, CkAssegnati, CkCheckIn, CkCheckOut, CkInCasa})
        row4->addWidget(w);
    row4->addStretch();
    searchLayout->addLayout(row4);
    // The page keys of the grid's rooms stand at the right of the search section.
    CmdPreviousPage = key(this, "CmdPreviousPage", QStringLiteral("▲"), 40);
    CmdNextPage = key(this, "CmdNextPage", QStringLiteral("▼"), 40);
    auto* searchBand = new QHBoxLayout;
    searchBand->addWidget(FrRicerca, 1);
    auto* pages = new QVBoxLayout;
    pages->addStretch();
    pages->addWidget(CmdPreviousPage);
    pages->addWidget(CmdNextPage);
    searchBand->addLayout(pages);
    top->addLayout(searchBand);

    // The options the refresh reads.
    auto* FrmOption = named(new QGroupBox(QStringLiteral("Opzioni"), this), "FrmOption");
    // Side by side on the larger screen, one over the other where the legend leaves less room.
    QBoxLayout* optionsLayout = station().layout1024 ? static_cast<QBoxLayout*>(new QHBoxLayout(FrmOption))
                                                     : static_cast<QBoxLayout*>(new QVBoxLayout(FrmOption));
    optionsLayout->setContentsMargins(4, 0, 4, 0);
    optionsLayout->setSpacing(0);
    CkAllRoom = box(FrmOption, "CkAllRoom", QStringLiteral("Vedi tutte le stanze"));
    CkOnlyReservation = box(FrmOption, "CkOnlyReservation", QStringLiteral("Vedi solo prenotati"));
    optionsLayout->addWidget(CkAllRoom);
    optionsLayout->addWidget(CkOnlyReservation);

    // The colour legend: each state's colour with its name written on it, a key the finger can
    // reach to choose that colour.
    auto* legendRow = new QHBoxLayout;
    legendRow->addWidget(named(new QLabel(QStringLiteral("Legenda Colori"), this), "Frame1"));
    for (int i = 0; i < 5; ++i) {
        // The square keeps its index as a property, and the same index is captured by its click
        // handler further down.
        QPushButton* square = named(new QPushButton(QString::fromUtf8(kLegendCaptions[i]), this), "LblColori");
        square->setProperty("index", i);
        square->setMinimumHeight(34);
        square->setCursor(Qt::PointingHandCursor);  // the link pointer while over a square
        paintSquare(square, kLegendColours[static_cast<size_t>(i)]);
        LblColori[static_cast<size_t>(i)] = square;
        legendRow->addWidget(square);
    }
    legendRow->addStretch();
    legendRow->addWidget(FrmOption);
    top->addLayout(legendRow);

    // The grid and, over it, the booking list's frame.
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("AreaPlanning"));
    top->addWidget(area, 1);
    auto* areaLayout = new QGridLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    Griglia = new PlannerGrid(area);
    auto* gridScroll = new QScrollArea(area);
    gridScroll->setObjectName(QStringLiteral("ScorriGriglia"));
    // The grid is stretched to fill the view as long as it fits; once the minimum height from
    // setPage is larger than the view, the scroll bar appears.
    gridScroll->setWidgetResizable(true);
    gridScroll->setFrameShape(QFrame::NoFrame);
    gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridScroll->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 30px; }"));
    gridScroll->setWidget(Griglia);
    // The header is drawn where the rows have scrolled to: a scroll repaints the whole grid.
    connect(gridScroll->verticalScrollBar(), &QScrollBar::valueChanged, Griglia, qOverload<>(&QWidget::update));
    areaLayout->addWidget(gridScroll, 0, 0);
    FrSituazioneServizi = named(new QGroupBox(QStringLiteral("Situazione globale"), area), "FrSituazioneServizi");
    // Placed in the same layout cell as the grid's scroll area, so the list covers the grid
    // instead of sharing the space with it. The two are never meant to be seen together.
    areaLayout->addWidget(FrSituazioneServizi, 0, 0);
    FrSituazioneServizi->setAutoFillBackground(true);  // it lies over the grid
    stepsAsideWhileShown(FrSituazioneServizi, gridScroll);
    auto* listLayout = new QVBoxLayout(FrSituazioneServizi);
    // The quick-search panel keeps the place its layout routine gives it.
    auto* searchRow = new QWidget(FrSituazioneServizi);
    searchRow->setObjectName(QStringLiteral("RigaRicerca"));
    // The search controls are placed by fixed coordinates and not by a layout, so this row could
    // not work out a height by itself and is given one.
    searchRow->setFixedHeight(twipsToPixels(600));
    FrRicercaVeloce = named(new QGroupBox(searchRow), "FrRicercaVeloce");
    CmbCampiRicerca = named(new QComboBox(FrRicercaVeloce), "CmbCampiRicerca");
    setTwipsGeometry(CmbCampiRicerca, 120, 190, 1850, 330);
    TextCerca = named(new QLineEdit(FrRicercaVeloce), "TextCerca");
    CmdCercaLista = named(new QPushButton(FrRicercaVeloce), "CmdCercaLista");
    CmdStampaLista = named(new QPushButton(FrRicercaVeloce), "CmdStampaLista");
    CmdCercaLista->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    CmdCercaLista->setToolTip(QStringLiteral("Cerca"));
    CmdStampaLista->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    CmdStampaLista->setToolTip(QStringLiteral("Stampa"));
    listLayout->addWidget(searchRow);
    ListServizi = named(new ListView(FrSituazioneServizi), "ListServizi");
    ListServizi->model().Name = QStringLiteral("ListServizi");
    for (const ListCol& c : kListColumns) ListServizi->model().addColumn(QString::fromUtf8(c.header), c.width, c.align);
    ListServizi->refresh();
    listLayout->addWidget(ListServizi, 1);
    FrSituazioneServizi->hide();

    CaricamentoInCorso = makeLoadingNotice(this, 4440, 3000);
    // Never shown: a work list that CaricaMatriceVideo fills with the occupants of the last
    // booking tested against the surname filter.
    LstOccupanti = named(new ListView(this), "LstOccupanti");
    LstOccupanti->model().Name = QStringLiteral("LstOccupanti");
    LstOccupanti->hide();

    connect(CmdIndietro, &QPushButton::clicked, this, &FrmPrenotazioni::CmdIndietro_Click);
    connect(CmdAvanti, &QPushButton::clicked, this, &FrmPrenotazioni::CmdAvanti_Click);
    connect(LblPrenotaMain, &QPushButton::clicked, this, &FrmPrenotazioni::LblPrenotaMain_Click);
    connect(tbNuovo, &QPushButton::clicked, this, [this] { Toolbar1_ButtonClick(QStringLiteral("tbNuovo")); });
    connect(tbVediServizi, &QPushButton::clicked, this, [this] { Toolbar1_ButtonClick(QStringLiteral("tbVediServizi")); });
    connect(CmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    connect(CmdCerca, &QPushButton::clicked, this, &FrmPrenotazioni::CmdCerca_Click);
    connect(CmdClearRicerca, &QPushButton::clicked, this, &FrmPrenotazioni::CmdClearRicerca_Click);
    connect(CmdPulisci, &QPushButton::clicked, this, &FrmPrenotazioni::CmdPulisci_Click);
    connect(CmdChiudi, &QPushButton::clicked, this, &FrmPrenotazioni::CmdChiudi_Click);
    connect(CmdNextPage, &QPushButton::clicked, this, &FrmPrenotazioni::CmdNextPage_Click);
    connect(CmdPreviousPage, &QPushButton::clicked, this, &FrmPrenotazioni::CmdPreviousPage_Click);
    connect(CmdStampaLista, &QPushButton::clicked, this, &FrmPrenotazioni::CmdStampaLista_Click);
    // This box has its own handler because its state is also saved in SetUp.ini; the filter boxes
    // below only search again.
    connect(CkAllRoom, &QCheckBox::toggled, this, &FrmPrenotazioni::CkAllRoom_Click);
    for (QCheckBox* c : {CkOpzionati, CkArrivo, CkAssegnati, CkCheckIn, CkCheckOut, CkInCasa, CkOnlyReservation})
        connect(c, &QCheckBox::toggled, this, &FrmPrenotazioni::CmdCerca_Click);
    for (QComboBox* c : {CmbCognome, CmbAgenzia})
        connect(c->lineEdit(), &QLineEdit::returnPressed, this, &FrmPrenotazioni::CmdCerca_Click);
    connect(TxtNumStanza, &QLineEdit::returnPressed, this, &FrmPrenotazioni::CmdCerca_Click);
    // The index is captured by value, as the loop variable is gone by the time a square is
    // clicked.
    for (int i = 0; i < 5; ++i) connect(LblColori[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { LblColori_Click(i); });
    connect(Griglia, &PlannerGrid::barClicked, this, &FrmPrenotazioni::LblPrenotazione_Click);
    connect(Griglia, &PlannerGrid::dayClicked, this, &FrmPrenotazioni::LblGgMese_Click);
    connect(ListServizi, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { ListServizi_DblClick(); });
    ListServizi->setTapOpensSelectedRow(true);
    connectListSearch(CmbCampiRicerca, TextCerca, CmdCercaLista, ListServizi->model());
    keepOnlyTypedSearch(TextCerca, ListServizi->model());
}

FrmPrenotazioni::~FrmPrenotazioni() = default;

// Finds the booking code behind a bar of the page now shown. An element without a bar gives "0",
// which LblPrenotazione_Click takes as nothing to open.
QString FrmPrenotazioni::barTag(int element) const {
    for (const PlannerBar& b : Griglia->page().bars)
        if (b.element == element) return QString::number(b.code);
    return QStringLiteral("0");
}

// A snapshot of the controls for one load of the matrix. Today's date is part of it, so the whole
// load works with a single day even if midnight passes meanwhile.
PlannerFilters FrmPrenotazioni::filters() const {
    PlannerFilters f;
    f.from = DTPDataDal->date();
    f.to = DTDataAl->date();
    f.opzionati = CkOpzionati->isChecked();
    f.assegnati = CkAssegnati->isChecked();
    f.inCasa = CkInCasa->isChecked();
    f.arrivo = CkArrivo->isChecked();
    f.checkIn = CkCheckIn->isChecked();
    f.checkOut = CkCheckOut->isChecked();
    f.onlyReservation = CkOnlyReservation->isChecked();
    f.allRooms = CkAllRoom->isChecked();
    f.surname = CmbCognome->currentText();
    f.roomText = TxtNumStanza->text();
    f.today = today();
    return f;
}

// Built hidden and owned by its parent; the position is in twips. The caller raises and shows it
// when the work starts.
QGroupBox* makeLoadingNotice(QWidget* parent, int left, int top) {
    auto* notice = named(new QGroupBox(QStringLiteral("Caricamento"), parent), "CaricamentoInCorso");
    setTwipsGeometry(notice, left, top, 4200, 1500);
    notice->setAutoFillBackground(true);
    auto* attendere = new QLabel(QStringLiteral("Attendere!"), notice);
    attendere->setObjectName(QStringLiteral("Label"));
    setTwipsGeometry(attendere, 120, 240, 3960, 330);
    auto* wait = new QLabel(QStringLiteral("Caricamento in corso..."), notice);
    wait->setObjectName(QStringLiteral("Label"));
    setTwipsGeometry(wait, 120, 570, 3960, 330);
    auto* progress = new QProgressBar(notice);
    progress->setObjectName(QStringLiteral("ProgressBar1"));
    progress->setRange(0, 0);  // busy: a refresh or a save has no count to show
    setTwipsGeometry(progress, 120, 960, 3960, 330);
    notice->hide();
    return notice;
}

// A plain switch and not a counter. A month key and the redraw it calls both use it, so the inner
// call already hides the notice and the outer one merely hides it again.
void FrmPrenotazioni::showLoading(bool on) {
    if (on) {
        CaricamentoInCorso->raise();
        CaricamentoInCorso->show();
        // The work that follows runs before control returns to the event loop, so the notice has
        // to be painted at this point to be seen at all.
        paintNow();
    } else {
        CaricamentoInCorso->hide();
    }
}

// Reads the settings and lists, then draws the first view. The order matters: view, period,
// palette and page number must be in place before the draw at the end. InCaricamento stays true
// throughout, so that ticking the all-rooms box here does not start a search of its own.
void FrmPrenotazioni::Form_Load() {
    InCaricamento = true;
    // The calendars name their months and days in the station's language.
    for (QDateEdit* d : {DTPDataDal, DTDataAl}) d->setLocale(regionalLocale());
    const QString load = QStringLiteral("CaricaCombo");
    // Any stored text other than "Falso" selects the grid; a missing entry reads as "Falso" and
    // opens the list.
    guard(load, [&] { vista = LeggiIni(setupIni(), QStringLiteral("Menu"), QStringLiteral("Servizi"), QStringLiteral("Falso")) != QLatin1String("Falso"); });
    guard(load, [&] {
        const Period p = monthPeriod(today());
        DTPDataDal->setDate(p.from);
        DTDataAl->setDate(p.to);
        LblPrenotaMain->setText(monthCaption(p.from));
        LblPrenotaMain1->setText(monthCaption(p.to));
    });
    guard(load, [&] {
        tbNuovo->setText(Traduci(QStringLiteral("Nuova Prenotazione")));
        tbVediServizi->setText(vista ? Traduci(QStringLiteral("Lista")) : QStringLiteral("Planning"));
    });
    for (int i = 0; i < 5; ++i) {
        // Starts from the legend's default and is replaced only after the stored text has been
        // converted, so a text that is not a number cannot leave a half-read value for the palette
        // and the square below.
        qint32 colour = kLegendColours[static_cast<size_t>(i)];
        guard(load, [&] {
            const QString text = LeggiIni(setupIni(), QStringLiteral("Palette"), QStringLiteral("Prenotazione%1").arg(i),
                                          QString::number(colour));
            bool ok = false;
            const qint32 value = text.trimmed().toInt(&ok);
            if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
            colour = value;
        });
        plannerPalette().colour[static_cast<size_t>(i)] = colour;
        paintSquare(LblColori[static_cast<size_t>(i)], colour);
    }
    guard(load, [&] {
        QString section;
        LeggiLarghezzaCampiLista(ListServizi->model(), 23, section, ListServizi->model());
        ListServizi->refresh();
    });
    guard(load, [&] {
        CaricaComboListe(CmbCampiRicerca, ListServizi->model(), 3, 23, 0, FrRicercaVeloce, TextCerca, CmdCercaLista, false, nullptr,
                         true, CmdStampaLista);
    });
    guard(load, [&] { ElencaNomeOggetti(*this, false); });
    guard(load, [&] {
        // Each name of the customers once, in the table's order, each list set in one go: guests of
        // one surname and the firms with no surname would fill the filter with repeats and blanks.
        QStringList names, surnames;
        QSet<QString> seenNames, seenSurnames;
        const auto offer = [](QStringList& list, QSet<QString>& seen, const QString& name) {
            // Blank names are skipped, and repeats are found by exact text, so two spellings that
            // differ in capitals both stay in the list.
            if (name.trimmed().isEmpty() || seen.contains(name)) return;
            seen.insert(name);
            list << name;
        };
        const std::vector<RecordClienteRam>& customers = ClientiRam();
        // The customers are the elements 1 to the last but one; the last is the empty trailing slot.
        for (size_t i = 1; i + 1 < customers.size(); ++i) {
            offer(names, seenNames, customers[i].Ragione_Sociale);
            offer(surnames, seenSurnames, customers[i].Cognome);
        }
        fillCombo(CmbAgenzia, names);
        fillCombo(CmbCognome, surnames);
        // Both fields start empty. A surname left in the edit field by the filling would narrow
        // the first draw, because filters() passes on its text.
        CmbAgenzia->setEditText(QString());
        CmbCognome->setEditText(QString());
    });
    DataMeseCorrente = today();
    dayShown_ = today();
    // The greetings go out first and mark today's contacts. The clearing then spares whoever has a
    // birthday today, so opening the window again on the same day does not greet the marked
    // contacts twice.
    VerificaDataNascita();
    AzzeraMailInviata();
    guard(load, [&] {
        const bool all = LeggiIni(setupIni(), QStringLiteral("ReservationSet"), QStringLiteral("VediTutteStanze"),
                                  QStringLiteral("Falso")) != QLatin1String("Falso");
        // Changing the box fires CkAllRoom_Click, which writes the same setting back but skips the
        // search while InCaricamento is true.
        if (CkAllRoom->isChecked() != all) CkAllRoom->setChecked(all);
    });
    // Set before the first draw, as VediPlanning shows whichever page this names.
    PaginaPlanning = 1;
    guard(load, [&] {
        // The booking entry is loaded in advance; the toolbar key and ApriPrenotazione load it
        // themselves only if it is not loaded yet.
        BookingEntryWindow& entry = bookingEntryWindow();
        if (!entry.loaded()) entry.load();
    });
    if (!vista) {
        VediListaPrenotati();
    } else {
        FrSituazioneServizi->hide();
        VediPlanning(DTPDataDal->date());
    }
    InCaricamento = false;
}

// Writes the list's column widths, the counterpart of the reading in Form_Load.
void FrmPrenotazioni::Form_Unload(int&) {
    QString section;
    ScriviLarghezzaCampiLista(ListServizi->model(), 23, section);
}

// Four stages in a fixed order: load the matrix, set the day header, show the current page, work
// out the totals. Page and totals read the matrix, so the load must come first. Each stage has a
// guard of its own, and the notice is taken down after the last one.
void FrmPrenotazioni::VediPlanning(const QDate& dDataSeek) {
    showLoading(true);
    guard(QStringLiteral("VediPlanning"), [&] { CaricaMatriceVideo(dDataSeek); });
    guard(QStringLiteral("VediPlanning"), [&] { CaricaDatiGrafico(); });
    guard(QStringLiteral("VediPlanning"), [&] { DisplayMatVideo(PaginaPlanning); });
    guard(QStringLiteral("VediPlanning"), [&] { CalcolaTotali(); });
    showLoading(false);
}

void FrmPrenotazioni::CaricaMatriceVideo(const QDate&) {
    // The period comes from the two date fields through filters() and not from the argument.
    // Whoever wants another period must set the fields before calling.
    matrix_.load(filters());
    // The surname filter's work list: the occupants of the last booking it tested.
    if (const qint32 tested = matrix_.lastSurnameTested(); tested >= 0) {
        CaricaOccupantiStanza(tested, LstOccupanti->model(), false);
        LstOccupanti->refresh();
    }
}

// The headers start from the first date field, so the period must be set before this runs.
void FrmPrenotazioni::CaricaDatiGrafico() { Griglia->setHeader(dayHeader(DTPDataDal->date())); }

void FrmPrenotazioni::DisplayMatVideo(int NumPagina) {
    // The file numbers of the page's bookings in one reading.
    std::vector<qint32> codes;
    QSet<qint32> seen;
    // Matrix rows count from 1. With 28 rows to a page, page 2 starts at (2 - 1) * 28 + 1 = 29 and
    // ends at 56, or at the last used row if that comes sooner.
    const int first = (NumPagina - 1) * kRowsPerPage + 1;
    for (int r = std::max(first, 1); r <= matrix_.usedRows() && r < first + kRowsPerPage; ++r)
        for (int c = 1; c <= kDays; ++c)
            if (const PlannerBooking* b = matrix_.cell(r, c); b && !seen.contains(b->code)) {
                // A booking fills a cell for each of its days, so its code is met many times; the
                // set lets it into the query once.
                seen.insert(b->code);
                codes.push_back(b->code);
            }
    QHash<qint32, QString> fileNumbers;
    // The numbers are collected in a map before the page is built, so that pageOf looks them up
    // without a query for each bar. A code missing from the map gives an empty text.
    guard(QStringLiteral("DisplayMatVideo"), [&] { fileNumbers = CercaCodPrenotazioneClienti(codes); });
    Griglia->setPage(pageOf(matrix_, NumPagina, today(), plannerPalette(),
                            [&fileNumbers](qint32 code) { return fileNumbers.value(code); }));
}

void FrmPrenotazioni::CalcolaTotali() {
    // The size is turned into an int before 2 is taken off: in unsigned arithmetic a list of fewer
    // than two elements would wrap to a huge number of rooms. A list of 12 elements passes 10.
    totals_ = computeTotals(matrix_, static_cast<int>(StanzeRam().size()) - 2);
    Griglia->setTotals(totals_);
    // The same totals go to the grid's header and to the panels of the booking shell, so both show
    // the figures of the last load.
    guard(QStringLiteral("CalcolaTotali"), [&] { bookingShell().setPanels(totals_.panels()); });
}

// The common end of searches, filters, month keys and colour changes: it reloads and redraws the
// view in use and leaves the page number as it is.
void FrmPrenotazioni::CmdCerca_Click() {
    if (!vista) {
        VediListaPrenotati();
    } else {
        FrSituazioneServizi->hide();
        VediPlanning(DTPDataDal->date());
    }
}

// A period set by a month button moves the month the grid counts from; the other paths set it from
// the period's first day, so captions, month buttons and day headers follow what the grid shows.
void FrmPrenotazioni::setPeriod(const Period& p, bool) {
    // Sets dates, current month and both captions together but draws nothing, so a caller follows
    // it with CmdCerca_Click or, for a change of day, with the redraw flag.
    DTPDataDal->setDate(p.from);
    DTDataAl->setDate(p.to);
    DataMeseCorrente = p.from;
    LblPrenotaMain->setText(monthCaption(p.from));
    LblPrenotaMain1->setText(monthCaption(p.to));
}

void FrmPrenotazioni::CmdIndietro_Click() {
    showLoading(true);
    // Counts from DataMeseCorrente and not from the date field, so after a single day has been
    // picked the key still moves by months.
    guard(QStringLiteral("CmdIndietro_Click"), [&] { setPeriod(previousMonthPeriod(DataMeseCorrente), true); });
    CmdCerca_Click();
    showLoading(false);
}

void FrmPrenotazioni::CmdAvanti_Click() {
    showLoading(true);
    guard(QStringLiteral("CmdAvanti_Click"), [&] { setPeriod(nextMonthPeriod(DataMeseCorrente), true); });
    CmdCerca_Click();
    showLoading(false);
}

void FrmPrenotazioni::LblPrenotaMain_Click() {
    // Back to the month of today, whatever period was chosen before.
    guard(QStringLiteral("LblPrenotaMain_Click"), [&] { setPeriod(monthPeriod(today()), false); });
    CmdCerca_Click();
}

void FrmPrenotazioni::LblGgMese_Click(int k) {
    showLoading(true);
    // The column number is turned into a date with the month the grid counts from. A column
    // without a valid date changes nothing, but the notice raised above must come down before
    // leaving.
    const QDate day = dayHeaderDate(k, DataMeseCorrente);
    if (!day.isValid()) {
        showLoading(false);
        return;
    }
    guard(QStringLiteral("LblGgMese_Click"), [&] {
        DTPDataDal->setDate(day);
        DTDataAl->setDate(day);
        // The period shrinks to one day while the reference stays at the first of its month: a
        // click on 15 April sets both dates to 15 April and this to 1 April, and the captions read
        // April and May.
        DataMeseCorrente = QDate(day.year(), day.month(), 1);
        // The month the grid shows and the month after it, as the month buttons name them.
        LblPrenotaMain->setText(monthCaption(DataMeseCorrente));
        LblPrenotaMain1->setText(monthCaption(DataMeseCorrente.addMonths(1)));
    });
    CmdCerca_Click();
    showLoading(false);
}

void FrmPrenotazioni::CmdClearRicerca_Click() {
    CmbCognome->setEditText(QString());
    TxtNumStanza->clear();
    // Each of these boxes starts a search when it changes. Without the blockers, clearing six
    // ticked boxes would redraw the view six times, five of them with filters half cleared; the
    // single search at the end covers them all.
    const QSignalBlocker b1(CkInCasa), b2(CkOpzionati), b3(CkArrivo), b4(CkAssegnati), b5(CkCheckIn), b6(CkCheckOut);
    for (QCheckBox* c : {CkInCasa, CkOpzionati, CkArrivo, CkAssegnati, CkCheckIn, CkCheckOut}) c->setChecked(false);
    setPeriod(monthPeriod(today()), false);
    CmdCerca_Click();
}

void FrmPrenotazioni::CmdPulisci_Click() {
    CmbAgenzia->setEditText(QString());
    CmbCognome->setEditText(QString());
    TxtNumStanza->clear();
    // The thirty days up to today: on 31 March the period runs from 1 March to 31 March.
    DTPDataDal->setDate(today().addDays(-30));
    DTDataAl->setDate(today());
    for (QCheckBox* c : {CkInCasa, CkArrivo, CkOpzionati, CkAssegnati}) c->setChecked(false);
}

void FrmPrenotazioni::CkAllRoom_Click() {
    // Written in the same words that Form_Load reads. During loading this puts back the value just
    // read, and the test below holds back the search, as the first draw comes at the end of the
    // load.
    ScriviIni(setupIni(), QStringLiteral("ReservationSet"), QStringLiteral("VediTutteStanze"),
              CkAllRoom->isChecked() ? QStringLiteral("Vero") : QStringLiteral("Falso"));
    if (!InCaricamento) CmdCerca_Click();
}

void FrmPrenotazioni::Toolbar1_ButtonClick(const QString& key) {
    // The mode is cleared for either key, so a mode left by a booking opened earlier does not
    // outlast a change of view.
    ModoPrenotazione().clear();
    if (key == QLatin1String("tbNuovo")) {
        guard(QStringLiteral("Toolbar1_ButtonClick"), [&] {
            // Set before the window is loaded and its fields are emptied, so that its code finds
            // the new mode while doing both.
            ModoPrenotazione() = QStringLiteral("NUOVO");
            BookingEntryWindow& entry = bookingEntryWindow();
            if (!entry.loaded()) entry.load();
            entry.CheckConfermaPren = 1;
            entry.SSTab1 = 0;
            entry.PulisciCampiPrenotazione();
            entry.showModal();
        });
    } else if (key == QLatin1String("tbVediServizi")) {
        // The key's caption names the view it leads to and not the one shown. The choice is
        // written to SetUp.ini at once, so the next opening starts with the same view.
        if (!vista) {
            vista = true;
            tbVediServizi->setText(Traduci(QStringLiteral("Lista")));
            ScriviIni(setupIni(), QStringLiteral("Menu"), QStringLiteral("Servizi"), QStringLiteral("Vero"));
            FrSituazioneServizi->hide();
            VediPlanning(DTPDataDal->date());
        } else {
            vista = false;
            tbVediServizi->setText(Traduci(QStringLiteral("Planning")));
            ScriviIni(setupIni(), QStringLiteral("Menu"), QStringLiteral("Servizi"), QStringLiteral("Falso"));
            VediListaPrenotati();
        }
    }
}

// Closing the list only hides it: the grid beneath shows what it last drew, and the view, the
// key's caption and the setting stay as they are.
void FrmPrenotazioni::CmdChiudi_Click() { FrSituazioneServizi->hide(); }

void FrmPrenotazioni::LblPrenotazione_Click(int element) {
    const QString tag = barTag(element);
    bool ok = false;
    const qint32 code = tag.toInt(&ok);
    // Code 0 means that the clicked element has no bar on the page, so there is no booking to
    // open.
    if (!ok || code == 0) return;
    ApriPrenotazione(code);
}

// The chooser opens on the last colour chosen in this window (black at first); a cancelled
// chooser changes nothing; black is never a state colour.
void FrmPrenotazioni::LblColori_Click(int i) {
    std::optional<qint32> chosen;
    guard(QStringLiteral("LblColori_Click"), [&] { chosen = colourChooser()(lastChosenColour_); });
    if (!chosen) return;
    lastChosenColour_ = *chosen;
    if (*chosen == 0) return;
    // The palette must change before the search below, because bars and list lines take their
    // colours from it. The entry written is the one Form_Load reads back at the next opening.
    plannerPalette().colour[static_cast<size_t>(i)] = *chosen;
    paintSquare(LblColori[static_cast<size_t>(i)], *chosen);
    ScriviIni(setupIni(), QStringLiteral("Palette"), QStringLiteral("Prenotazione%1").arg(i), QString::number(*chosen));
    CmdCerca_Click();
}

// The list's look-ups of the bookings listed, a reading each: the booking's first row, its
// occupants with the first one's stored night price, the file number on its card, the agencies'
// and the room types' names.
struct FrmPrenotazioni::ListLookups {
    QHash<qint32, QSqlRecord> booking;
    QHash<qint32, std::vector<ListItem>> occupants;
    QHash<qint32, QVariant> storedPrice;  // by IdAlloggiato
    QHash<qint32, QString> fileNumber;
    QHash<qint32, QString> agency, service;

    void read(const std::vector<qint32>& codes) {
        // Without codes the queries would have an empty IN list; the maps stay empty, and no line
        // is asked of them.
        if (codes.empty()) return;
        const QString list = sqlCodeList(codes);
        {
            QSqlQuery q = dbPrenotazioni.query(
                QStringLiteral("SELECT * FROM SituazioneServizi WHERE CodPrenotazione IN (") + list + QStringLiteral(") ORDER BY ID"));
            // The column's position is looked up once for the whole result and not for every row.
            const int codeColumn = q.record().indexOf(QStringLiteral("CodPrenotazione"));
            while (q.next()) {
                const qint32 code = q.value(codeColumn).toInt();
                // A booking can have several rows. As they come in ID order, keeping the first one
                // met keeps the lowest ID, the same row that ApriPrenotazione opens.
                if (!booking.contains(code)) booking.insert(code, q.record());
            }
        }
        occupants = occupantsOfBookings(list);
        // Needs the occupants read just above: the text of a guest line is its IdAlloggiato, and
        // the front line of each booking is the guest whose price the list shows.
        std::vector<qint32> firstGuests;
        for (const auto& guests : std::as_const(occupants))
            if (!guests.empty()) firstGuests.push_back(guests.front().Text.toInt());
        if (!firstGuests.empty()) {
            QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT IdAlloggiato, PrezzoNotte FROM Alloggiati WHERE IdAlloggiato IN (") +
                                               sqlCodeList(firstGuests) + QStringLiteral(") ORDER BY ID"));
            while (q.next()) {
                const qint32 id = q.value(0).toInt();
                // Keeps the lowest ID for each guest, as with the bookings above.
                if (!storedPrice.contains(id)) storedPrice.insert(id, q.value(1));
            }
        }
        fileNumber = CercaCodPrenotazioneClienti(codes);
        const auto names = [](const QString& sql, QHash<qint32, QString>& into) {
            QSqlQuery q = dbPrenotazioni.query(sql);
            while (q.next()) {
                // A Null key would turn into 0 and give its name to every booking whose agency or
                // room type is 0 or Null.
                if (q.value(0).isNull()) continue;
                const qint32 key = q.value(0).toInt();
                if (!into.contains(key)) into.insert(key, q.value(1).toString());
            }
        };
        names(QStringLiteral("SELECT IDAgenzia, NomeAgenzia FROM ElencoAgenzie ORDER BY ID"), agency);
        names(QStringLiteral("SELECT CodServizio, NomeServizio FROM TabServizi ORDER BY ID"), service);
    }
};

// Loads the same matrix as the grid, gathers each booking once, reads the look-ups in a few
// queries and then adds the lines. The frame is shown before the filling, and the model is
// announced as changed once, after the last line.
void FrmPrenotazioni::VediListaPrenotati() {
    showLoading(true);
    const QString proc = QStringLiteral("VediListaPrenotati");
    guard(proc, [&] { CaricaMatriceVideo(DTPDataDal->date()); });
    FrSituazioneServizi->show();
    FrSituazioneServizi->raise();
    ListModel& list = ListServizi->model();
    list.search.ListaSalvata = false;
    list.clear();
    QSet<qint32> listed;
    std::vector<qint32> codes;
    const int used = matrix_.usedRows();
    // Days on the outside and rooms on the inside, so the lines come in the order of the first day
    // on which each booking appears in the grid, and by row within a day.
    for (int d = 1; d <= kDays; ++d)
        for (int r = 1; r <= used; ++r) {
            const PlannerBooking* b = matrix_.cell(r, d);
            if (!b || listed.contains(b->code)) continue;
            listed.insert(b->code);
            codes.push_back(b->code);
        }
    ListLookups lookups;
    guard(proc, [&] { lookups.read(codes); });
    // The guard is set round each line and not round the loop, so every booking's line is a step
    // of its own.
    for (qint32 code : codes) guard(proc, [&] { appendLine(code, lookups); });
    list.changed();
    guard(proc, [&] { CalcolaTotali(); });
    showLoading(false);
}

void FrmPrenotazioni::appendLine(qint32 code, const ListLookups& lookups) {
    const auto row = lookups.booking.constFind(code);
    // A booking whose row was not read gets no line at all, not an empty one.
    if (row == lookups.booking.cend()) return;
    const QSqlRecord& rec = *row;
    const auto v = [&rec](const char* column) { return rec.value(QString::fromUtf8(column)); };
    const auto text = [&](const char* column) { return v(column).isNull() ? QString() : v(column).toString(); };
    const auto day = [&](const char* column) { return hotelDateText(v(column)); };
    const std::vector<ListItem> none;
    const auto listed = lookups.occupants.constFind(code);
    const std::vector<ListItem>& guests = listed == lookups.occupants.cend() ? none : *listed;
    QString names, nightly;
    platform::Currency nightPrice;
    // The first guest is named by the customer record found through the key in the guest's line,
    // the further ones by the name in the list, joined as "A * B * C". A first guest not found in
    // memory leaves the first name blank.
    if (!guests.empty()) {
        const int index = CercaCodClienteRam(guests.front().SubItems(occupant::Customer).toInt());
        names = index > 0 ? ClientiRam()[static_cast<size_t>(index)].Ragione_Sociale : QString();
        for (size_t i = 1; i < guests.size(); ++i) names += QStringLiteral(" * ") + guests[i].SubItems(occupant::Name);
        nightly = guests.front().SubItems(occupant::NightPrice);
        // The amount to reckon with comes from the stored price, as the one in the guest's line is
        // already a text for display.
        nightPrice = centsFromStored(lookups.storedPrice.value(guests.front().Text.toInt()));
    }
    const QDate start = platform::dateTimeValue(v("DataInizioPeriodo")).date();
    const QDate end = platform::dateTimeValue(v("DataFinePeriodo")).date();
    // A Null option becomes the agreed no-option date, so the column further down and the colour
    // can test a single value.
    const QDate option = v("DataOpzione").isNull() ? noOptionDate() : platform::dateTimeValue(v("DataOpzione")).date();
    const qint64 nights = start.daysTo(end);
    const QString none_ = QStringLiteral(" ");
    ListItem& line = ListServizi->model().add(lookups.fileNumber.value(code));
    line.setSubItems(1, lookups.agency.value(v("IdAgenzia").toInt(), none_));
    line.setSubItems(2, names);
    line.setSubItems(3, CercaNumeroStanza(v("IdStato").toInt()));
    line.setSubItems(4, lookups.service.value(v("IdServizio").toInt(), none_));
    line.setSubItems(5, text("NumPersone"));
    line.setSubItems(6, text("NumBambini"));
    line.setSubItems(7, QString::number(v("NumInfanti").toInt()));
    line.setSubItems(8, amountDisplay(platform::currencyValue(v("ACCONTO"))));
    // A further room's row keeps no currency: its price is in the house's.
    const QString currency = nightly.isEmpty() ? text("ValutaAcconto") : storedOrHouseCurrency(text("ValutaAcconto"));
    // The night price is a display text, so the currency is simply written after it.
    line.setSubItems(9, nightly + QLatin1Char(' ') + currency);
    line.setSubItems(10, QString::number(nights));
    // The first guest's price times the nights, with no other guest's price added: 80.00 a night
    // from 10 to 13 May is 3 nights, 240.00.
    line.setSubItems(11, amountDisplay(nightPrice * static_cast<std::int64_t>(nights)));
    line.setSubItems(12, day("DataInizioPeriodo"));
    line.setSubItems(13, day("DataFinePeriodo"));
    line.setSubItems(14, text("Telefono"));
    line.setSubItems(15, day("DataAvvenutaPrenotazione"));
    line.setSubItems(16, option == noOptionDate() ? QString() : day("DataOpzione"));
    line.setSubItems(17, text("Note"));
    // The payment form is stored as its keyword and read in the station's words.
    line.setSubItems(18, paymentFormText(text("ModalitàPagamento")));
    // The confirmed flag as the system shows a Yes/No field, as the room bill's paid column.
    line.setSubItems(19, yesNoFieldWord(v("ConfermaPrenotazione").toInt() != 0));
    line.setSubItems(21, text("IdOperatore"));
    line.setSubItems(22, text("TRATTAMENTO"));
    // The code goes into the column of width 0, from where a double click on the line reads it
    // back.
    line.setSubItems(23, QString::number(code));
    // Worked out from the check-in flag, the period, the option date and today with the shared
    // palette, so a colour changed in the legend reaches the list at the next redraw.
    const WinColor colour(static_cast<quint32>(
        bookingColour(v("FlagCheckIn").toInt() != 0, start, end, option, today(), plannerPalette())));
    for (int c = 0; c <= 21; ++c) line.cellForeColor[c] = colour;
}

void FrmPrenotazioni::ListServizi_DblClick() {
    const int index = ListServizi->model().selectedIndex();
    // Lines count from 1, and 0 means that none is selected.
    if (index == 0) return;
    bool ok = false;
    const qint32 code = ListServizi->model().item(index).SubItems(23).toInt(&ok);
    if (ok) ApriPrenotazione(code);
}

void FrmPrenotazioni::CmdStampaLista_Click() {
    QString title = Traduci(QString());
    // The printed subtitle names the period in the date fields, in the same day, month and year
    // form that they show.
    QString subtitle = Traduci(QStringLiteral("Stampa dal")) + QLatin1Char(' ') + DTPDataDal->date().toString(QStringLiteral("dd/MM/yyyy")) +
                       QLatin1Char(' ') + Traduci(QStringLiteral("Al")) + QLatin1Char(' ') +
                       DTDataAl->date().toString(QStringLiteral("dd/MM/yyyy"));
    qint32 customer = 0;
    StampaLista(ListServizi->model(), title, subtitle, 23, 9, 10, 12, QString(), customer);
}

void FrmPrenotazioni::CmdNextPage_Click() {
    const int next = nextPage(matrix_, PaginaPlanning);
    // nextPage answers with the current page when there is none after it, and the grid is then
    // left as it stands.
    if (next == PaginaPlanning) return;
    PaginaPlanning = next;
    // Turning a page draws from the matrix already loaded. Only the file numbers are read again,
    // and header and totals stay, as they do not depend on the page.
    DisplayMatVideo(PaginaPlanning);
}

void FrmPrenotazioni::CmdPreviousPage_Click() {
    // Pages count from 1, so the first page has none before it.
    if (PaginaPlanning < 2) return;
    --PaginaPlanning;
    DisplayMatVideo(PaginaPlanning);
}
