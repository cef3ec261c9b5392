#include "setup/settings/levelpasswords.h"

#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/dialogs/passworddialog.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/modulepasswords.h"

namespace {

bool& loggedIn() {
    static bool on = false;
    return on;
}

void resetLogIn() { loggedIn() = false; }
const bool registered = registerStateReset(&resetLogIn);

QString& storedPassword(int level) {
    InterfaceSettings& ui = interfaceSettings();
    switch (level) {
    case 0: return ui.LevelU;
    case 1: return ui.LevelZ;
    case 2: return ui.LevelS;
    case 3: return ui.LevelR;
    case 4: return ui.LevelT;
    default: return ui.LevelQ;
    }
}

QString section(int level) { return QStringLiteral("Set") + QString::number(level); }

}  // namespace

QString levelName(int level) {
    return level == 5 ? QStringLiteral("Pw Admin") : QStringLiteral("Pw ") + QString::number(level + 1);
}

const char* levelKey(int level) {
    static const char* const keys[] = {"LevelU", "LevelZ", "LevelS", "LevelR", "LevelT", "LevelQ"};
    return keys[level < 0 || level > 5 ? 5 : level];
}

bool administratorLoggedIn() { return loggedIn(); }
void setAdministratorLoggedIn(bool on) { loggedIn() = on; }

PasswordChange changeLevelPassword(int level, const QString& oldText, const QString& newText,
                                   const QString& confirmation) {
    if (!administratorLoggedIn()) return PasswordChange::NotAllowed;
    const QString oldPw = oldText.trimmed(), newPw = newText.trimmed();
    if (oldPw.isEmpty() && newPw.isEmpty()) return PasswordChange::Empty;
    if (!functionPasswordMatches(level + 1, oldPw) || newPw != confirmation) return PasswordChange::Wrong;
    QString& stored = storedPassword(level);
    stored = functionPasswordHash(newPw);
    ScriviIni(settings::filePath(settings::File::RootStFisc), QStringLiteral("TrasmissioneDati"),
              QString::fromLatin1(levelKey(level)), stored);
    return PasswordChange::Changed;
}

QString moduleProtection(int level, const QString& module) {
    return LeggiIni(settings::filePath(settings::File::RootSetUp), section(level), module, QStringLiteral("0"));
}

QString switchModuleProtection(int level, const QString& module) {
    const QString value = moduleProtection(level, module) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    ScriviIni(settings::filePath(settings::File::RootSetUp), section(level), module, value);
    CaricaModiliPw();
    return value;
}
