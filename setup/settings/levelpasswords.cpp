/*
 * Holds one process-wide log-in flag that changeLevelPassword tests before anything else, so the
 * administrator has to be logged in before a level password can change. Module protections take a
 * separate path: a switch reads the stored value, writes its opposite and then runs
 * CaricaModiliPw.
 */
#include "setup/settings/levelpasswords.h"

#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/dialogs/passworddialog.h"
#include "core/startup/modulepasswords.h"

namespace {

bool& loggedIn() {
    static bool on = false;
    return on;
}

void resetLogIn() { loggedIn() = false; }
const bool registered = registerStateReset(&resetLogIn);

QString section(int level) { return QStringLiteral("Set") + QString::number(level); }

}  // namespace

// Levels count from 0, so level 0 shows as "Pw 1" and level 4 as "Pw 5".
QString levelName(int level) {
    return level == 5 ? QStringLiteral("Pw Admin") : QStringLiteral("Pw ") + QString::number(level + 1);
}

bool administratorLoggedIn() { return loggedIn(); }
void setAdministratorLoggedIn(bool on) { loggedIn() = on; }

PasswordChange changeLevelPassword(int level, const QString& oldText, const QString& newText,
                                   const QString& confirmation) {
    if (!administratorLoggedIn()) return PasswordChange::NotAllowed;
    const QString oldPw = oldText.trimmed(), newPw = newText.trimmed();
    if (oldPw.isEmpty() && newPw.isEmpty()) return PasswordChange::Empty;
    // Level 0 is function password 1. A space typed after the confirmation alone gives Wrong.
    if (!functionPasswordMatches(level + 1, oldPw) || newPw != confirmation) return PasswordChange::Wrong;
    storeFunctionPassword(level + 1, newPw);
    return PasswordChange::Changed;
}

QString moduleProtection(int level, const QString& module) {
    return LeggiIni(settings::filePath(settings::File::RootSetUp), section(level), module, QStringLiteral("0"));
}

QString switchModuleProtection(int level, const QString& module) {
    // A stored value other than "0" counts as protected and turns to "0".
    const QString value = moduleProtection(level, module) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    ScriviIni(settings::filePath(settings::File::RootSetUp), section(level), module, value);
    CaricaModiliPw();
    return value;
}
