#pragma once
// Day and month names, the fixed day/month/year text, date comparison, the working day, the
// meal shift of a time, and two small text helpers.
#include <QDate>
#include <QString>
#include <QVariantList>

QString NomeGiornoSettimana(const QDate& date);  // Monday is day 1; translated
QString DataInLettere(const QDate& date);        // "Mercoledì 25 Marzo 2009"
QString ConvertData(const QDate& date);          // "05/03/2009", "05/03/987"; empty when invalid

// 1 when the first date is later, -1 when earlier, 0 on the same day; texts in the short date form.
qint16 CheckData(const QString& first, const QString& second);

// Whether a record of recordDate at recordTime belongs to the working days from start to end
// (each a business day, from the boundary of core/base/businessday.h to the same hour of the next day).
bool CheckTimeFromDate(const QString& start, const QString& end, const QDate& recordDate,
                       const QString& recordTime);

// "Colazione", "Pranzo" or "Cena" (translated) for a time such as 13:45, 13.45 or 1:45 PM;
// "N.D." ("N.A." in other languages) when the hour is not a number.
QString CalcolaTurno(const QString& time);

// The meal shift as rows store it: the keyword "Colazione", "Pranzo" or "Cena" of a time, whatever
// the station's language ("N.D." when the hour is not a number). Screens show CalcolaTurno.
QString mealShiftOf(const QString& time);
// The keyword of a shift word read from a row or a screen: the keyword itself, the English word older
// rows stored ("Lunch"...) or the station's translated word; any other text comes back unchanged.
QString mealShiftKeyword(const QString& word);
// The two values a stored row of a keyword may hold (the keyword and its older English word), to bind
// to "Turno IN (?, ?)".
QVariantList storedMealShiftWords(const QString& keyword);
// A stored shift word as the station shows it: a shift's keyword translated, other texts as they are.
QString mealShiftShown(const QString& word);

QString PrimaLetteraMaiuscola(const QString& text);

// Key-press filter: the key code when the mode allows the key, otherwise 0.
qint16 FiltroTasto(qint16 keyCode, int mode);
