#pragma once
// The staff of Collaboratori (DataBase\dbristorante): the list (the built-in "Admin" row never
// shown), one member's row, the conversions of the pay, hours and date boxes, the new code (largest
// numeric code plus one, never below the highest code handed out before), the save and the delete
// of the checked rows, each as one unit, and the qualifications of TabQualifiche.
#include "core/base/listmodel.h"
#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class UnitOfWork;
}

// The boxes of a staff member as typed.
struct StaffEntry {
    QString codColl, cognome, nome, qualifica, indirizzo, citta, provincia, cap, telefono, cellulare, pIva, codFisc,
        pagaOraria, pagaStraordinaria, oreLavorative, luogoNascita, dataNascita;
};

// ListCollaboratori: 18 columns, the item's text the code.
void defineStaffColumns(ListModel& list);
struct StaffListFill {
    QStringList nomi, cognomi;  // " " then every listed name, duplicates kept
    int count = 0;
};
// Every row by surname and first name but the one whose surname is exactly "Admin".
StaffListFill loadStaff(ListModel& list);
// The row of that code, as the boxes show it; nothing when none.
std::optional<StaffEntry> readStaff(const QString& code);

// A pay box: its amount when it holds a number, else 0.
platform::Currency staffPay(const QString& text);
// The hours box: the nearest whole number (a half to the even one) when it holds a number, else 0;
// AppError 6 beyond the 16-bit range.
qint16 staffHours(const QString& text);
// The date box: the day it holds (a four-digit year as typed); nothing when empty or no day.
std::optional<QDate> staffBirthDate(const QString& text);
// "" and valid days pass; anything else is no date for the check before saving.
bool staffDateAccepted(const QString& text);

// The next code inside the unit that adds the row: the larger of the largest numeric code and the
// highest code handed out so far, plus one; the counter keeps it.
QString nextStaffCode(platform::UnitOfWork& uow);

// Adds (code "0": a new code; a code that no row has: that code) or changes the row, in one unit.
// Returns the code stored. A value that cannot be stored throws and stores nothing.
QString saveStaff(const StaffEntry& e);
// Deletes the rows of the codes in one unit; returns the rows deleted. Time cards keep the codes.
int deleteStaff(const QStringList& codes);

// " " then the Descrizione of every TabQualifiche row, in table order; null ones left out.
QStringList loadQualifications();

// A money text completed to a decimal comma and at least two decimals ("12" -> "12,00",
// "12,5" -> "12,50", "12,345" kept, "" -> ",00"); s is changed to the same text.
QString ControlloEuro(QString& s);
