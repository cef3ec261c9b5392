#pragma once
// Settings in INI files with the Windows profile rules, and the registry routines.
#include <QString>
#include <QStringList>
#include <QVariant>

// Value of [section] key, at most 254 characters; the default when the file, section or key is
// missing. A present key with an empty value reads as empty.
QString LeggiIni(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// Writes [section] key=value, creating file and section. Every CR and LF of the value becomes a
// blank, in the caller's variable too.
void ScriviIni(const QString& file, const QString& section, const QString& key, QString& value);
void ScriviIni(const QString& file, const QString& section, const QString& key, const QString& value);

// Registry routines on the registry store. Root keys as on Windows.
constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000u;
constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr qint16 REG_SZ = 1;
constexpr qint16 REG_BINARY = 3;
constexpr qint16 REG_DWORD = 4;

bool EsisteChiaveRegistro(quint32 root, const QString& subkey);
QVariant LeggiValoreRegistro(quint32 root, const QString& subkey, const QString& valueName, qint16 kind,
                             const QVariant& defaultValue);  // throws AppError 1001 for an unknown kind
void ScriviValoreRegistro(quint32 root, const QString& subkey, const QString& valueName, qint16 kind,
                          const QVariant& value);
QStringList ElencaSottochiavi(quint32 root, const QString& subkey);
