#pragma once
// The six password levels ("Pw 1" to "Pw 5", "Pw Admin") and the module protections of the
// set-up window. Level passwords live in the root StFisc.ini [TrasmissioneDati] as salted hashes
// (functionPasswordHash); protections in the root SetUp.ini [Set0]..[Set5], one key per module.
#include <QString>

constexpr int kPasswordLevels = 6;

QString levelName(int level);  // "Pw 1" .. "Pw 5", "Pw Admin" for level 5; function password level + 1

// The administrator's log-in of the set-up window. It lasts while the window is open: each
// opening starts logged out.
bool administratorLoggedIn();
void setAdministratorLoggedIn(bool on);

enum class PasswordChange { Changed, NotAllowed, Empty, Wrong };
// Changes the level's password: the old and new texts are trimmed, the confirmation is not; the
// old one must be the level's password (none set: empty), the new one equal to the confirmation.
PasswordChange changeLevelPassword(int level, const QString& oldText, const QString& newText,
                                   const QString& confirmation);

// Switches the module's protection at the level; the value now stored ("1" or "0"). The main
// window's module lists are rebuilt.
QString switchModuleProtection(int level, const QString& module);
// The stored protection of a module at a level ("0" when missing).
QString moduleProtection(int level, const QString& module);
