#pragma once
// The pre-bill: the bill print array written as a print file in the backup folder, a named copy
// beside it, the file handed to the print router, and for a table the booking marked as having
// its pre-bill printed.
//
//   PreparaVettorePerStampa(lstConto, 0, "", 0);
//   QString table = "12";
//   if (!StampaPreconto(1000, table, 4, "Sala 1", waiter, discount, 0)) ...   // table: its name now
//
// Kinds: 1000 a table, 2000 a room or a till customer; any other kind prints without table and
// room lines and numbers like 2000.
#include "platform/currency.h"

#include <QString>
#include <functional>

// What the till shows as paid by the customer and as change (its LblTotCli and LblResto); only
// the till passes it, and only a kind-2000 pre-bill with a numeric paid amount prints it.
struct TillPayment {
    QString paid;
    QString change;
};

// Services of other areas the pre-bill calls; defaults stand in until those areas install theirs.
struct PreBillServices {
    // The table's printed name: the first line of its label on the table plan (TrovaNomeTavolo),
    // or with several tables a code converted through CodTavoli.INI (ConversioneTavoli).
    std::function<QString(const QString& table, const QString& room)> tableLabel;
    std::function<QString(const QString& table, const QString& room)> convertTable;
    // Course-call rows (CheckMsgSegue with check type 1). Default: the line holds one of the
    // course-call keywords or one of the course-call texts, ignoring case.
    std::function<bool(const QString& line)> isCourseCall;
    // Makes sure the station's backup unit and its folders exist (VerificaPathUnitàRemovibile).
    std::function<void()> verifyBackupUnit;
    // The name of a warehouse (CercaIdMagazzino); empty when there is none.
    std::function<QString(qint16 id)> warehouseName;
};
PreBillServices& preBillServices();
void resetPreBillServices();

// Returns whether the pre-bill was written and handed to the printer. The table code in tavolo
// is replaced by the table's name for kind 1000. warehouse is the covers for kind 1000.
bool StampaPreconto(qint16 tipo, QString& tavolo, qint32 coperti, const QString& sala, const QString& cameriere,
                    platform::Currency sconto, qint16 porta2, const TillPayment* pagamento = nullptr);

// One line of the pre-bill: text and amount filling exactly width characters, the amount at the
// right end. A text too long for it is cut, keeping one blank before the amount.
QString preBillLine(const QString& text, const QString& amount, int width);
