// Placeholder until the INI module lands: QSettings-based, not the profile rules.
#include "core/inifiles.h"

#include "platform/paths.h"

#include <QSettings>

QString LeggiIni(const QString& file, const QString& section, const QString& key, const QString& def) {
    QSettings s(platform::localPath(file), QSettings::IniFormat);
    // The cut applies to the default as well: one of 300 characters comes back with 254.
    return s.value(section + "/" + key, def).toString().left(254);
}

void ScriviIni(const QString& file, const QString& section, const QString& key, QString& value) {
    // Characters are replaced one for one, so a CR LF pair becomes two blanks and the length stays
    // the same.
    value.replace('\r', ' ').replace('\n', ' ');
    QSettings s(platform::localPath(file), QSettings::IniFormat);
    s.setValue(section + "/" + key, value);
}

void ScriviIni(const QString& file, const QString& section, const QString& key, const QString& value) {
    // The local copy takes the replacement, so the caller's text is left alone; being non-const,
    // it also selects the overload above instead of calling this one again.
    QString v = value;
    ScriviIni(file, section, key, v);
}

bool EsisteChiaveRegistro(quint32, const QString&) { return false; }
QVariant LeggiValoreRegistro(quint32, const QString&, const QString&, qint16, const QVariant& d) { return d; }
void ScriviValoreRegistro(quint32, const QString&, const QString&, qint16, const QVariant&) {}
QStringList ElencaSottochiavi(quint32, const QString&) { return {}; }
