#pragma once
// The administrator waiter: with waiter codes on, the staff table holds a waiter for operator
// 999 (the operator of a station without login).
#include <QString>

// Makes sure Collaboratori holds the row with surname "Admin": the first such row gets code 999
// (its other fields unchanged); without one, a waiter row is added. Failures are logged
// ("frmPrincipale", "Crea_VerificaCamAdmin") and end the routine.
void Crea_VerificaCamAdmin();

// The order-terminal code of a new administrator waiter: station SetUp.ini [PresaComanda]
// CodiceTarvoAdmin, by default the code the order terminals ship with. Never logged.
QString adminWaiterTerminalCode();
