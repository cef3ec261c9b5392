#pragma once
// Small hotel look-ups and the calendar helpers of the booking planner.
#include "hotel/hotelroles.h"

#include <QDate>
#include <QString>
#include <array>

// The last day of the date's month (February by AnnoBisestile); 1 January 2001 when that day
// does not exist (29 February of 1900 or 2100).
QDate CalcolaDataFineMese(const QDate& date);
// 29 when the year divides by 4, else 28 (no century rule).
qint16 AnnoBisestile(qint32 year);

// The short weekday captions of the 60 days from the first of a month (entries 1..60; 0 unused).
std::array<QString, 61>& VetGiorniSettimana();
void VetGiorniFestivi(const QDate& date);

// The backup unit check of the booking entry.
void ControllaUnitaBackup();

// Identity-document types: TipoDoc rows besides the two built-in ones.
qint32 CercaIdTipoDocumento(const QString& name);   // 0 when none; AppError to the caller
QString CercaNomeTipoDocumento(qint32 id);           // " " when none; AppError to the caller
void CaricaTipiDocumento(ComboField& combo);

// A booking or customer code given as text: the whole trimmed text as a number; AppError 13 when it
// is none.
qint64 hotelCode(const QString& text);

// A Yes/No field shown as text: the system's word for the value ("Vero" / "Falso"), translated.
QString yesNoFieldWord(bool on);

QString cercacodagenzia(qint32 idAgenzia);           // " " when none
qint32 TrovaCodiceServizio(const QString& name);     // 0 when none
QString TrovaNomeServizio(qint32 code);              // " " when none
