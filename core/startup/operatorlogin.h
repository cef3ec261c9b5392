#pragma once
// Operator login at start-up. The operator gives the code and the password; the password is checked
// against the salted hash of the operator's Turni row. A password number written by earlier
// versions only says that the characters add up (any anagram matches), so it never logs in by
// itself: an administrator types the site's administrator password (the guest password below),
// then the operator sets a new password, typed twice, whose hash replaces the number. The guest
// password, a site setting kept hashed in the root StFisc.ini [TrasmissioneDati] PasswordOspite,
// logs in operator "999"; it is off while the setting is empty (and then an account with an old
// number waits for its password to be set). An empty password is always refused.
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
    // A notice with one button (the password was not changed).
    std::function<void(const QString& messaggio)> notice;
};
void setLoginDialogs(LoginDialogs dialogs);

// Asks until an operator is logged in (CodiceOperatore, NomeOperatore set; true) or the user gives
// up (the program is ended; false).
bool LoginOperatore();

// The guest password: stored as the hash of its upper-cased text; empty turns it off.
void setGuestPassword(const QString& plain);
bool isGuestPassword(const QString& typed);
bool guestPasswordIsSet();

// The Turni row of code whose password is typed: found, with the operator's code and name. A match
// of an old password number only is not found: legacy, with the code and name. Changes nothing.
struct OperatorMatch {
    bool found = false;
    QString codice;
    QString nome;
    bool legacy = false;
    bool notChanged = false;  // a new password was due and not set (the notice was shown)
};
OperatorMatch checkOperatorPassword(const QString& code, const QString& typed);

// checkOperatorPassword for a login: on a legacy match the administrator password is asked, then
// the operator types a new password twice and its hash replaces the number. A wrong administrator
// password, or two new ones that differ or are empty, are told by the notice and the operator is
// not found (notChanged).
OperatorMatch loginOperatorPassword(const QString& code, const QString& typed);
