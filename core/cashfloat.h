#pragma once
// The cash float of the day: table FondoCassa of the restaurant accounting database
// (dbContabilita), one row per movement.
#include <QDate>
#include <QSqlDatabase>

// Opens today's float when today has no row yet: a carry-over row holding the balance of the
// last earlier day that has rows (0 when there is none), so a day without a start keeps the chain.
void CaricaListaMovimenti();
void CaricaListaMovimenti(const QSqlDatabase& dbContabilita);

// The balance of a day: deposits minus withdrawals; 0 for a day without rows or on failure.
double CalcoloFondoCassa(const QDate& day);
double CalcoloFondoCassa(const QDate& day, const QSqlDatabase& dbContabilita);
