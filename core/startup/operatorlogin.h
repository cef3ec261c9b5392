#pragma once
// Operator login at start-up. The operator gives the code and the password; the password is checked
// against the salted hash of the operator's Turni row (a password number written by earlier
// versions is accepted once and replaced by the hash). The guest password, a site setting kept
// hashed in the root StFisc.ini [TrasmissioneDati] PasswordOspite, logs in operator "999"; it is
// off while the setting is empty. An empty password is always refused.
#include <QString>
#include <functional>

// The dialogs of the login; unset members use the string dialog (InserisciStringa), the themed
// message box (NewMsgBox, style 1) and the end of the program.
struct LoginDialogs {
    // Asks for a line of text (the string dialog): description, title, masked input.
    std::function<QString(const QString& descrizione, const QString& titolo, bool nascosto)> ask;
    // The refusal message with "Conferma" and "Annulla": true after "Conferma".
    std::function<bool(const QString& messaggio)> retry;
    // Ends the program after a refused login.
    std::function<void()> quit;
};
void setLoginDialogs(LoginDialogs dialogs);

// Asks until an operator is logged in (CodiceOperatore, NomeOperatore set; true) or the user gives
// up (the program is ended; false).
bool LoginOperatore();

// The guest password: stored as the hash of its upper-cased text; empty turns it off.
void setGuestPassword(const QString& plain);
bool isGuestPassword(const QString& typed);

// The Turni row of code whose password is typed: found, with the operator's code and name. A legacy
// password number that matches is replaced by the hash of typed.
struct OperatorMatch {
    bool found = false;
    QString codice;
    QString nome;
};
OperatorMatch checkOperatorPassword(const QString& code, const QString& typed);
