#pragma once
// Texts of kitchen tickets: the printed text of a stored variant code and the course-call check.
//
//   CercaCodVariante(3012)          // "+Funghi": 30 adds, 31 takes away, any other prefix no sign
//   CheckMsgSegue("Segue Primi", 0) // true: holds one of the three course-call keywords
//   CheckMsgSegue(name, 1)          // ... or one of the station's course-call messages
#include <QString>

// "" for 0, for a code without a variant number after its two-digit prefix (logged) and for a
// variant that is not in TabellaVarianti. Failures are logged ("frmPrincipale", "CercaCodVariante").
QString CercaCodVariante(qint16 iCodVariante);

// True when the name, ignoring case, contains a course-call keyword ("Segue", SegueAntipasti,
// SeguePrimi) or, with TipoCheck not 0, a text of the course-call message list. An empty text
// matches nothing.
bool CheckMsgSegue(const QString& NomeToCheck, qint16 TipoCheck);
