#pragma once
// Small routines of the bill windows and of the daily closure.
#include <QDate>
#include <QString>

class ListModel;

// Sum over the rows of a bill list of (column as a number in the station's form) times (the
// quantity of sub-item 1 read as a plain leading number, so "1,5" counts 1).
double CalcolaToTEffettivo(const ListModel& list, int column);

// Nome of the restaurant customer whose CodCli is the code in five digits; " " when none.
QString TrovaSocio(const QString& code);

// The cash-desk takings of a period by payment form: elements 0..9 of the shared payment-form
// totals cleared, every Movimenti line whose Data lies in the period added to the total of its
// CodAffiliato (0..20; other numbers are logged and left out), and one row per form 0..9 with a
// positive total, in form order, in the list: text the form's name, sub-item 1 the total.
void CalcolaFormaPagamento(const QDate& from, const QDate& to, ListModel& ListaPagamenti);
