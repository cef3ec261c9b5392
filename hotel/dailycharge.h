#pragma once
// The daily room charge: its settings (root SetUp.ini [Booking]), the list of stays due on a day
// and their posting. Plain functions over (mode, automatic flag, booking filter, date, list) that
// the window FrmAddebitoGiornaliero, the check-in and CheckDebitoAutomatico call.
//
//   ListModel due, guests, work;
//   dailycharge::CaricaListaAddebiti({Mode::Daily, true, "0"}, today, due, guests);
//   dailycharge::CreaAddebito(Mode::Daily, due, work, dailycharge::Run::Automatic);
#include "core/base/listmodel.h"

#include <QDate>
#include <QString>

namespace dailycharge {

// The charge modes, as OptAddebito elements 0, 1, 2.
enum class Mode { None = -1, WholePeriod = 0, AgencyInvoice = 1, Daily = 2 };

// --- settings ---------------------------------------------------------------------------------
// The mode of an AddebitoGiornaliero text: "TotalePeriodo", the translated "Fattura agenzia",
// "TotaleGiornaliero"; anything else the agency invoice with per-person pricing, else the period.
Mode modeOfSetting(const QString& stored, bool perPerson);
// The mode the settings hold now ([Booking] AddebitoGiornaliero, default "NoSet").
Mode storedMode();
// Writes AddebitoGiornaliero and FatturaAgenzia for the mode ("Vero" only for the whole period).
void storeMode(Mode mode);
// Writes AddebitoAutomatico and turns the station's automatic switch at once.
void storeAutomatic(bool on);
// [Booking] AddebitoTime, "00:00" when missing.
QString storedTime();
// Writes the time as typed and applies it to the station's set hour and minute.
void storeTime(const QString& text);

// The tariff tag a check-in stores in Colore.
QString colourTag(Mode mode, bool automatic, const QString& time);
// The kind of the mode's postings: the agency invoice words, or the keyword "Fattura" (the whole
// period and the daily nights).
QString documentKind(Mode mode);

// --- the list of stays due --------------------------------------------------------------------
namespace col {
constexpr int Reference = 0, Surname = 1, FirstName = 2, Room = 3, RoomType = 4, CheckIn = 5, CheckOut = 6, Deposit = 7,
              NightPrice = 8, Nights = 9, Balance = 10, DepositCurrency = 11, NightCurrency = 12, TotalCurrency = 13,
              Notes = 14, Board = 15, Payment = 16, Booking = 17, Customer = 18;
constexpr int Count = 19;
}  // namespace col

// The 19 columns of ListServizi with their headers, widths and alignments.
void setChargeListColumns(ListModel& list);

struct Selection {
    Mode mode = Mode::None;
    bool automatic = false;     // daily mode: the automatic stays, else those charged by hand
    QString bookingFilter = QStringLiteral("0");  // TxtCodPrenotazione: digits keep one booking
};

// Clears the list and fills it with the stays due on the day, one row per stay or, with per-person
// pricing, per guest, each ticked. The guests list shows the guests of the last stay due.
void CaricaListaAddebiti(const Selection& selection, const QDate& day, ListModel& list, ListModel& guests);

// --- posting ----------------------------------------------------------------------------------
enum class Run { ByHand, Automatic };

// Posts the ticked rows. Each row is one unit of work over the hotel and card files that checks
// again, inside the unit, that the stay's night was not posted meanwhile (by another station).
// A by-hand run tells the user about a room or article not found; an automatic run logs it.
// lstConto keeps the last line posted. Returns the number of rows posted; failed, when given,
// counts the ticked rows whose posting failed (logged, or the stay not found). The daily mode
// charges the night of chargeDay (the day the list was filled for: a night missed earlier is
// charged on its own day, and the night already charged of that day is not charged again); today
// when none.
int CreaAddebito(Mode mode, ListModel& list, ListModel& lstConto, Run run, const QDate& chargeDay = QDate(), int* failed = nullptr);

// The last day of the first day's month when the stay runs into another month (by month
// number, the years not compared); 1 January 2001 when it does not.
QDate CalcolaCambioMese(const QDate& first, const QDate& last);

// The automatic trigger of the main window's polling, on the master station, without any question.
// In the daily mode every night of an automatic stay is due from the set time of its day on: each
// check posts the nights not charged yet, of today once the set time has come and of the days
// before (a station that was off, a guest who arrived after the set time), each on its own day.
// In the other modes the list of today is posted at the set hour and minute.
void CheckDebitoAutomatico();

}  // namespace dailycharge
