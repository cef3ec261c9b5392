#pragma once
// Operators of the tills and the shift change; restaurant staff by code or name.
//
// Operator codes: 994 to 998 the built-in operators ("Operatore 1" to "Operatore 5"), 999 the
// administrator, any other code a row of Turni (Dati\DbBar). The same code marks the shift of a
// cash-desk sale line (Movimenti.Turno).
#include <QString>

// Hands the station from the logged-in operator to the next one: the current operator's
// password, an optional printout of the shift totals, then the new operator's code and password,
// asked again until they match an operator; when the user gives up, the station's operator
// login takes over. True once the current operator's password was confirmed.
bool CambioTurnoPersonale();

// The name of an operator code; the translation of "Non trovato" for an unknown code.
QString CercaNomeOperatore(qint32 codice);

// The code of an operator name (built-in names exactly, Turni names as the database compares
// text); 0 when none.
qint32 CercaCodOperatore(const QString& nome);

// When a staff member found by code has no name to show: when the surname or the first name is
// Null (the sales analysis), or also when either is an empty text (the daily takings report).
enum class StaffNameWithout { NullPart, NullOrEmptyPart };

// By code: the staff member's "surname name" (empty when either part is missing, as `without`
// says), or the text itself when no one has the code. By name: the code of the first staff member
// whose full name begins with the text (periods dropped, apostrophes as stored, "@"), or the text
// without periods. A failing query is thrown to the caller.
QString CercaCollaboratore(const QString& testo, bool perCodice, StaffNameWithout without = StaffNameWithout::NullPart);

// The operator of that name (case ignored) has typed their password: the first Turni row of the
// name that holds a password is checked (salted hash, or a legacy password number as the login
// takes it). An unknown name shows "Utente non trovato" with the name; false.
bool verifyOperatorPassword(const QString& nome, const QString& typed);
