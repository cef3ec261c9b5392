#pragma once
// FrmPrenotazioni, the booking planner: 40 days from the first of a month by room, 28 rooms a
// page, each booking a bar in its state colour, per-day totals, the colour legend; its second
// view is the booking list of the same period. One instance, shown without being modal, from the
// main window's bookings key and from the booking shell.
#include "core/forms/form.h"
#include "hotel/planner/plannermatrix.h"
#include "hotel/planner/plannerview.h"

#include <functional>
#include <optional>

class ListView;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListModel;

namespace planner {

// The planning grid: day header, totals rows, room lines and bars, painted from twips of the
// planner's geometry scaled to the widget. A tap on a bar or on a day number reports it.
class PlannerGrid : public QWidget {
    Q_OBJECT
public:
    explicit PlannerGrid(QWidget* parent);
    void setHeader(const std::array<DayColumn, kDays + 1>& header) { header_ = header; update(); }
    void setPage(PlannerPage page);
    void setTotals(const PlannerTotals& totals) { totals_ = totals; update(); }
    const PlannerPage& page() const { return page_; }
    // The widget point at the middle of a bar, of a day number (for taps).
    QPoint barPoint(int element) const;
    QRectF barRect(int element) const;  // where the bar stands in the widget (empty: no such bar)
    QPoint dayPoint(int k) const;  // with the rows scrolled to the top
    // How far the rows have scrolled under the header, which stays in view (0 unscrolled).
    int headerShift() const;
    // The tool-tip of the bar under a widget point ("Codice Prenotazione N° <file> - <name>"); empty off the bars.
    QString toolTipAt(const QPoint& point) const;
    // Where the weekday name of day column k is drawn, and the font it is drawn in.
    QRectF weekdayCell(int k) const;
    QFont weekdayFont() const;
    // The font of the day numbers, the totals and the bars.
    QFont cellFont() const;
    // Where the room label of page line i (0-based) is drawn, left or right of the grid, and the
    // font the labels are drawn in: bold, narrowed where a caption would not stand whole.
    QRectF rowLabelCell(size_t line, bool right) const;
    QFont rowLabelFont() const;

signals:
    void barClicked(int element);
    void dayClicked(int k);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QRectF toWidget(double left, double top, double width, double height) const;
    QPointF toTwips(const QPointF& p) const;
    double scaleY() const;  // pixels per twip down the grid
    double headerBottom() const;  // the header's height in the widget

    std::array<DayColumn, kDays + 1> header_{};
    PlannerPage page_;
    size_t rowLines_ = 0;  // the rows whose line is drawn: the most rows a page has shown
    PlannerTotals totals_;
};

}  // namespace planner

class FrmPrenotazioni : public Form {
    Q_OBJECT
public:
    FrmPrenotazioni();
    ~FrmPrenotazioni() override;

    // Month header
    QPushButton *CmdIndietro, *CmdAvanti, *LblPrenotaMain;
    QLabel* LblPrenotaMain1;
    // Toolbar1: button 2 tbNuovo, button 4 tbVediServizi; and the exit
    QPushButton *tbNuovo, *tbVediServizi, *CmdEsci;
    // Search section
    QDateEdit *DTPDataDal, *DTDataAl;
    QLineEdit* TxtNumStanza;
    QComboBox *CmbCognome, *CmbAgenzia;
    QPushButton *CmdCerca, *CmdClearRicerca, *CmdPulisci, *CmdChiudi;
    QCheckBox *CkOpzionati, *CkArrivo, *CkAssegnati, *CkCheckIn, *CkCheckOut, *CkInCasa;
    QCheckBox *CkAllRoom, *CkOnlyReservation;
    // Colour legend
    std::array<QPushButton*, 5> LblColori{};
    QPushButton *CmdPreviousPage, *CmdNextPage;
    planner::PlannerGrid* Griglia;
    // Booking list
    QGroupBox *FrSituazioneServizi, *FrRicercaVeloce;
    ListView* ListServizi;
    QComboBox* CmbCampiRicerca;
    QLineEdit* TextCerca;
    QPushButton *CmdCercaLista, *CmdStampaLista;
    QGroupBox* CaricamentoInCorso;
    ListView* LstOccupanti;

    // The window's state
    int PaginaPlanning = 1;
    QDate DataMeseCorrente;
    bool InCaricamento = false;
    planner::PlannerMatrix& matrix() { return matrix_; }
    const planner::PlannerTotals& totals() const { return totals_; }
    // The booking code of the bar shown at element k; "0" when it shows none.
    QString barTag(int element) const;

    void VediPlanning(const QDate& dDataSeek);
    void CaricaMatriceVideo(const QDate& dDataSeek);
    void VediListaPrenotati();
    void DisplayMatVideo(int NumPagina);
    void CalcolaTotali();
    void CaricaDatiGrafico();

    void CmdCerca_Click();
    void CmdIndietro_Click();
    void CmdAvanti_Click();
    void LblPrenotaMain_Click();
    void LblGgMese_Click(int k);
    void CmdClearRicerca_Click();
    void CmdPulisci_Click();
    void CkAllRoom_Click();
    void Toolbar1_ButtonClick(const QString& key);
    void CmdChiudi_Click();
    void LblPrenotazione_Click(int element);
    void LblColori_Click(int i);
    void ListServizi_DblClick();
    void CmdStampaLista_Click();
    void CmdNextPage_Click();
    void CmdPreviousPage_Click();

    // The colour chooser of the legend: the colour chosen, nullopt when cancelled.
    static std::function<std::optional<qint32>(qint32 current)>& colourChooser();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    planner::PlannerFilters filters() const;
    void setPeriod(const planner::Period& p, bool moveMonth);
    void showLoading(bool on);
    struct ListLookups;  // what the list's lines show beyond the booking rows, read in one go
    void appendLine(qint32 code, const ListLookups& lookups);

    planner::PlannerMatrix matrix_;
    planner::PlannerTotals totals_;
    QDate dayShown_;  // the station's day when the planner last looked
    qint32 lastChosenColour_ = 0;  // the legend's chooser opens on it

public:
    // A new day on the station's clock since the planner last looked: a planner left on the month
    // of that day moves to the new day's month, and a redraw is asked (yesterday's arrival is no
    // more due for check-in).
    void followTheDay();
};

// True while the planner is asked to redraw (the booking entry, the rooms window); the main
// window's polling timer redraws the planner's current view and clears it.
bool& AggiornaPlanning();
// The planner's current view: true the planning grid, false the booking list.
bool& VistaPlanning();
// The polling step: redraws the planner when AggiornaPlanning is set, or when the day changed.
void plannerPollingStep();
// A booking stored or its entry closed: raises the redraw request and sets the main window's
// polling count back to 0, so that its timer redraws the planner one full cycle later.
void askPlannerRedraw();
// The hotel windows' loading notice "Caricamento" ("Attendere!", "Caricamento in corso..." and a
// busy progress bar), hidden, at the given place in twips; drawn opaque over what it covers.
QGroupBox* makeLoadingNotice(QWidget* parent, int left, int top);
