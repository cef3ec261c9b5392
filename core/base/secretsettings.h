#pragma once
// The one list of settings that hold secrets (passwords and their hashes, the function passwords,
// the mail accounts' passwords). The error log masks them in what it writes, and copies of INI
// files that leave the station (the support archive) carry them blank.
#include <QString>

// True for a key (any section, case ignored) whose value is a secret.
bool isSecretSetting(const QString& key);

// The INI text with the value of every secret key emptied ("Password=" stays, its value goes).
QString blankSecretSettings(const QString& iniText);

// Text with every "key=value" or "key: value" of a secret key shown as "key=***" (the log).
QString maskSecretSettings(const QString& text);
