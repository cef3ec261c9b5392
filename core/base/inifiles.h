#pragma once
// Settings in INI files with the Windows profile rules, and the registry routines.
#include <QString>
#include <QStringList>
#include <QVariant>

// Value of [section] key, at most 254 characters; the default when the file, section or key is
// missing. A present key with an empty value reads as empty.
QString LeggiIni(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// Writes [section] key=value, creating file and section. Every CR and LF of the value becomes a
// blank, in the caller's variable too. Nothing is raised; a write that fails is logged through
// TracciaErrore ("ScriviIni", "[section]key").
void ScriviIni(const QString& file, const QString& section, const QString& key, QString& value);
void ScriviIni(const QString& file, const QString& section, const QString& key, const QString& value);

// Registry routines on the station's registry store (platform/registrystore.h). Root keys as on
// Windows; an unknown root acts as a key that cannot be opened. Reads give the default for anything
// missing or too long (text over 1,023 characters, binary over 4,096 bytes, a number over 4 bytes);
// writes never create a key.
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
