#pragma once
// The serial-number check against the register TabMatricole of Dati\DbPuntoCassa, switched on for
// the site by the database root's SetUp.ini [Config] CheckMatricola = "Vero".
#include <QString>

// Switched off: true, nothing read or shown. With ask false: whether the serial (as typed) is
// registered. With ask true: the user's yes (true) or no to the message saying whether and to whom
// it is assigned ("Controllo Matricola").
bool ControlloMatricola(const QString& matricola, const QString& unused1, const QString& unused2, bool ask);
