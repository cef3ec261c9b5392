#pragma once
// The non-fiscal takings file Saldi.ini in the backup folder: one line per bill closed without a
// fiscal document, Windows-1252, CR LF, eleven fields separated by ";":
//
//   - <date>;Euro <amount>; Coperti <covers>; Sala <room>; Tavolo <table>; Cameriere:<waiter>;
//    Ore:<time>; Comanda:<order>; CartaC:<card flag>; TipoCartaC:<card type>; Tot.Sconto:<discount>
//
// (one line, no blanks but the ones shown). When Saldi.ini cannot be written the bill leaves a
// seven-field line without labels in c:\Vexano\BckP\SaldiEmergency.ini: current date; current
// time; amount; (empty); table; covers; discount. Values never carry ";" (replaced by ",").
// Every reader finds the fields by position through parseTakingsLine.
//
// Amounts (the amount, the discount) stand in the site's number form, whatever language the
// writing station shows: "12,50" and "1.234,50" on an Italian site, "12.50" and "1,234.50" on
// any other. A station showing another language writes and reads them through the helpers below.
#include "core/base/regionalforms.h"
#include "platform/currency.h"
#include "platform/unitofwork.h"

#include <QString>
#include <QStringList>
#include <optional>

struct TakingsLine {
    QString date, amount, covers, room, table, waiter, time, order, cardFlag, cardType, discount;
};

constexpr int kTakingsFields = 11;
constexpr int kEmergencyFields = 7;

QString takingsFilePath();     // backup folder + "\Saldi.ini"
QString emergencyFilePath();   // "c:\Vexano\BckP\SaldiEmergency.ini"

// The decimal and grouping marks of the file's numbers: the site's.
NumberMarks takingsMarks();
// An amount in the station's form (as the bill shows it) in the file's form: the text as it is
// where the two forms agree, else the amount the station reads in it, to the cent, without
// grouping ("1,234.50" on an English station of an Italian site is "1234,50"). A text that is no
// number comes back as it is.
QString takingsAmountText(const QString& stationText);
// The same of an amount whose figure the caller holds: the shown text where the two forms agree,
// else the figure to the cent in the file's form; the shown text when there is no figure.
QString takingsFigureText(const QString& shown, std::optional<platform::Currency> figure);
// An amount as a takings line takes it: every "€." left out.
QString withoutEuroMark(const QString& amount);
// A number of the file in the station's form, for a window that shows it as written.
QString shownTakingsNumber(const QString& fileText);
// A number of the file read back: its grouping marks skipped; nothing when it is no number.
std::optional<double> readTakingsNumber(const QString& fileText);
// An amount of the file read back exactly; nothing when it is no number.
std::optional<platform::Currency> readTakingsAmount(const QString& fileText);

// The line as written (values with ";" replaced).
QString formatTakingsLine(const TakingsLine& line);
// The values of a line, each without the label it starts with, trimmed: the date without its leading "-" and with
// "-" turned into "/"; the discount also without "TotaleReale:". Fields a short line lacks stay
// empty; fieldCount tells how many there were.
struct ParsedTakingsLine {
    TakingsLine values;
    QStringList raw;
    // The eleventh field without its own label "Tot.Sconto:" only: a real total there stays as
    // written ("TotaleReale:45,00"), no number.
    QString discountOnly;
    int fieldCount() const { return static_cast<int>(raw.size()); }
};
ParsedTakingsLine parseTakingsLine(const QString& line);

// The emergency line: date and time of now, amount, empty, table, covers, discount.
QString formatEmergencyLine(const QString& amount, const QString& table, const QString& covers, const QString& discount);

// The waiter of the room bill's lines, whose order field holds a booking code.
constexpr const char* kRoomBillWaiter = "Hotel";

// Whether Saldi.ini already holds this very line. An entry is made once, so a line tried again is
// the same text; another bill of the same order number and day (the counter set back, a till's
// transaction number) is another line and is written.
bool hasTakingsLine(const QString& line);

// One close's takings line and the emergency line that stands for it when Saldi.ini cannot be
// written; both made once, so that a second try writes the same text.
struct TakingsEntry {
    QString date, order;
    QString line;       // for Saldi.ini
    QString emergency;  // for SaldiEmergency.ini
};
// Makes the entry as TestoXnoFat writes it (the amount and the table changed as it says).
TakingsEntry takingsEntry(QString& amount, const QString& room, QString& table, const QString& covers, const QString& waiter,
                          const QString& date, const QString& time, const QString& order, qint16 cardFlag,
                          const QString& cardType, const QString& discount);
// The same of an amount and a discount already in the file's form (the table changed as above).
TakingsEntry takingsEntryOfFileAmounts(const QString& fileAmount, const QString& room, QString& table, const QString& covers,
                                       const QString& waiter, const QString& date, const QString& time, const QString& order,
                                       qint16 cardFlag, const QString& cardType, const QString& fileDiscount);
// The table as the takings line names it: its name on the plan when tables are not gathered
// (SelezioneMultiTavolo "Falso"), else the table as given.
QString takingsTableName(const QString& table, const QString& room);
// The entry of a table already so named.
TakingsEntry takingsEntryOfNamedTable(const QString& fileAmount, const QString& room, const QString& table, const QString& covers,
                                      const QString& waiter, const QString& date, const QString& time, const QString& order,
                                      qint16 cardFlag, const QString& cardType, const QString& fileDiscount);
// Appends the entry to Saldi.ini, else to the emergency file; an entry whose line stands in either
// file already is not written again. False when neither file took it (logged).
bool writeTakingsEntry(const TakingsEntry& e);
// Appends the entry without looking for an earlier one (a booking closes on its pre-bill more than
// once a day); false when neither file took it (logged).
bool appendTakingsEntry(const TakingsEntry& e);

// A close's takings line is written only once its unit has committed: the unit keeps the entry in
// PendingTakingsLines (dbristorante, under the prefix given), and flushTakingsLines, called after
// the commit and at the master's start, writes each kept entry once and removes it. A station
// stopped between the commit and the line leaves the entry for the next flush; one stopped after
// the line and before the removal finds the line there and does not write it again. The caller
// holds the station's database lock. Each entry keeps the station that closed (NomePostazione), and
// a flush writes only the station's own entries into its own Saldi.ini; entries kept without a
// station are the master's.
void keepTakingsEntry(platform::UnitOfWork& uow, const TakingsEntry& e, const QString& prefix = QString());
// False when an entry could not be written (it stays for the next flush).
bool flushTakingsLines();
// Whether a takings line can be written now: Saldi.ini or the emergency file takes writes (the
// file, or for a new one its folder). A close that would find neither is not made.
bool takingsLineWritable();
// Tells the operator that a committed close's takings line could not be written yet (neither
// Saldi.ini nor its emergency file took it): it waits and is written at the next flush. Called
// with no database lock held.
void tellTakingsLineWaiting();

// Writes the takings line of a bill: the amount loses every "€." (in the caller's variable too);
// with the multi-table selection switch "Falso" the table becomes the first line of its label
// (TrovaNomeTavolo, in the caller's variable). "OK" when the line reached Saldi.ini or the
// emergency file; empty when neither could be written (logged).
QString TestoXnoFat(QString& amount, const QString& room, QString& table, const QString& covers, const QString& waiter,
                    const QString& date, const QString& time, qint16 unused, const QString& order, qint16 cardFlag,
                    const QString& cardType, const QString& discount);
