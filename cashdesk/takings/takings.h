#pragma once
// Takings of the cash desk by shift, operator and payment type, read from the receipts (Scontrini)
// and sale lines (Movimenti) of Dati\DbContabilita; the payment types of DataBase\TabellaCausali.ini;
// the fiscal printer's department of a department. Business days follow core/base/businessday.h.
// A period whose first day is not a valid date is refused: logged, nothing counted.
#include "platform/currency.h"

namespace platform {
class ReadConnection;
}

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <array>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class ListModel;
class QProgressBar;

// Takings by payment code 0 to 20, shared with the other payment reports: only meaningful right
// after the routine that filled them.
extern std::array<platform::Currency, 21> TotaliTipiPagamento;
// The station's current payment type (a TabellaCausali.ini code).
extern qint32 TipoPagamentoCorrente;

// One line of TabellaCausali.ini: the text before the first "=" and the text after it.
struct PaymentType {
    QString code;
    QString description;
};
QList<PaymentType> readPaymentTypes();  // logged failures; an empty list when the file is missing

// Whether a record belongs to the business days from start to end: on the start date from the
// boundary on, on the end date up to the boundary (both ends included to the minute), any other
// date always.
bool VerificaOrarioTurno(const QDate& start, const QDate& end, const QDate& recordDate, const QTime& recordTime);
// The same on texts (short date form, time of day); false, logged, when one cannot be read.
bool VerificaOrarioTurno(const QString& start, const QString& end, const QString& recordDate, const QString& recordTime);

struct ShiftTakings {
    QList<PaymentType> paymentTypes;
    platform::Currency total;
};
// The receipts of a shift from from to to (from the last closure when SetUp.ini [RegCassa]
// ReportDaUltimaChiusura is "Vero"): the grand total, and in TotaliTipiPagamento each payment
// form's share of every receipt (entries 1 to 10 cleared first). The ends are cut at the business
// day boundary when counting from the last closure, and always with businessDays.
ShiftTakings CalcolaTotaliTipiPagamento(const QDate& from, const QDate& to, qint32 shift, bool businessDays = false);

// A till receipt of the period's list.
struct ListedTillReceipt {
    QDate day;
    QString time;             // Ora as stored
    std::optional<QTime> at;  // that time read; none when it is no time of day
    qint32 number = 0;
    platform::Currency total;
};
using ListedTillReceipts = std::shared_ptr<const std::vector<ListedTillReceipt>>;

// The receipts of the period in order of date and time (an unreadable time first of its day),
// then number and the order written, in one statement; AppError for a first day that is no date.
// Read through apart when given (a connection of its own to the till's file).
ListedTillReceipts tillReceiptsInOrder(const QDate& from, const QDate& to, platform::ReadConnection* apart = nullptr);
// The same read on a connection of its own off the calling thread, begun at once.
std::future<ListedTillReceipts> tillReceiptsApart(const QDate& from, const QDate& to);
// Gives the list those receipts, each row made when a view first shows it: text the total, then
// date, time, number.
void showTillReceipts(const ListedTillReceipts& receipts, ListModel& list);
// Both, the bar set to the number of receipts; the receipts listed (none after a failure, logged).
// read: the receipts as tillReceiptsApart reads them, waited for here; none: read here.
ListedTillReceipts loadLISTA(const QDate& from, const QDate& to, ListModel& list, QProgressBar* progress,
                             std::future<ListedTillReceipts>* read = nullptr);

// One row per operator of Turni: code, name and the takings of the period (plain number text).
// businessDays: only the receipts from 05:00 of from to 05:00 of to; none: as the root SetUp.ini
// [RegCassa] ReportDaUltimaChiusura says (anything but "Falso" counts business days).
void CalcolaTurniScontrini(ListModel& list, const QDate& from, const QDate& to, QProgressBar* progress,
                           std::optional<bool> businessDays = std::nullopt);

// The payment code of a description (case ignored); 0 when none. Sets TipoPagamentoCorrente.
qint32 CodificaModalitaPagamento(const QString& description);

// The fiscal printer's department number of a department code, as text; "1" by default.
QString CodificaRepartoMisuratore(const QString& departmentCode);
