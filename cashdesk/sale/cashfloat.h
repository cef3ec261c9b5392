#pragma once
// The cash float of the day: table FondoCassa of the restaurant accounting database
// (dbContabilita), one row per movement.
#include "platform/currency.h"

#include <QDate>

namespace platform {
class Database;
}

// Opens today's float when today has no row yet: a carry-over row holding the balance of the
// last earlier day that has rows (0 when there is none), so a day without a start keeps the chain.
// The check and the insert are one transaction, so two stations starting together add one row.
void CaricaListaMovimenti();
void CaricaListaMovimenti(platform::Database& dbContabilita);

// The balance of a day: deposits minus withdrawals; 0 for a day without rows or on failure.
platform::Currency CalcoloFondoCassa(const QDate& day);
platform::Currency CalcoloFondoCassa(const QDate& day, platform::Database& dbContabilita);
