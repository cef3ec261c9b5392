#pragma once
// Module access passwords: which of the six function passwords guard each of the 35 modules
// (windows and commands), kept in the root SetUp.ini sections "Set0".."Set5" (password k+1 in
// section "Setk", one key per module name, "0" unguarded, anything else guarded).
#include "core/base/listmodel.h"

#include <QString>

struct ModuleEntry {
    const char* name;     // key in SetUp.ini and the name callers pass to CheckPwModulo
    const char* caption;  // Italian caption, translated when the lists load
};
constexpr int kModuleCount = 35;
extern const ModuleEntry kModules[kModuleCount];

// List k (0..5) of password k+1: columns "Nome Modulo", "Descrizione", "Tipo Pw"; 35 rows in the
// order of kModules.
ListModel& LstModuliPw(int k);

// Rebuilds the six lists from the root SetUp.ini.
void CaricaModiliPw();

// True when the caller may go on: the module is unguarded, or one of its passwords was typed in
// the function-password dialog.
bool CheckPwModulo(const QString& nomeModulo);

// The access check a window runs as it opens, whoever opens it: true when the module's password
// was passed by the check just made on the way in (the main menu checks before it opens the
// window), else the check itself.
bool CheckPwModuloOnOpen(const QString& nomeModulo);

// The dialog's list of accepted passwords for a module ("Pw2*Pw6"); empty when unguarded.
QString modulePasswordTag(const QString& nomeModulo);
