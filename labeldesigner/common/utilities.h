#pragma once
// Small routines of the label designer: font texts, lengths as text, list and CSV fields, names,
// registry lists, and the program-wide values read from the registry at start.
#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace labelengine {
class LabelEngine;
}
namespace platform {
class RegistryStore;
}

namespace labeldesigner {

bool IsNumberChar(QChar c);  // "0".."9", "," and "."

// "Arial, 12, Bold, CS:0"
QString FontToText(const QFont& font, int charSet = 0);
// Replaces every property of the font; returns the character set read.
int TextToFontDef(QFont& font, const QString& text, const QString& defaultName, int defaultSize);
int TextToFont(QFont& font, const QString& text);

QString GetListItem(const QString& text, int index);      // "|"-separated, from 0
int ListItemIndex(const QString& word, const QString& list);  // item holding the word, case ignored, or -1
bool HasNoWildcards(const QString& path);
// "desc (*.A)|*.A|..." as a file dialog's name filters (either letter case of the patterns matches).
QStringList dialogNameFilters(const QString& filter);
bool FileExistsNoWildcards(const QString& path);

// "1.00\"" or "100.00 mm", with the locale's decimal separator
QString TwipsToText(int twips, bool metric, const QLocale& locale = QLocale());
// "2.5 cm", "1", "0.5\"" ...: number and optional unit (" or I inches, C centimetres, M
// millimetres; none: the default). Throws DimensionError when the number cannot be read.
struct DimensionError : std::runtime_error {
    DimensionError() : std::runtime_error("Error in dimension. Please enter a numeric value and an optional unit designator.") {}
};
int TextToTwips(const QString& text, bool metricDefault, const QLocale& locale = QLocale());

// Field n (from 1; 1 or less the first) of a comma-separated text, trimmed; commas between single
// quotes do not separate, quotes stay. nullopt when there are fewer fields or the field leaves a
// quote open.
std::optional<QString> CsvField(int n, const QString& text);
std::optional<int> CsvFieldInt(int n, const QString& text);

// Name before the first "(" (trimmed) and what stands inside (first and last character dropped).
std::pair<QString, QString> SplitParenthesized(const QString& text, bool trim);
void StripTrailingColon(QString& text);
QString FileNamePart(const QString& path);  // after the last backslash

// True when the desktop has a program for files of the extension (asked of the MIME database
// and the desktop's application associations; no file is written).
bool HasFileHandler(const QString& extension);
// The same over given association files (mimeinfo.cache, mimeapps.list); the desktop's own ones.
bool HasFileHandler(const QString& extension, const QStringList& associationFiles);
QStringList desktopAssociationFiles();

// The base name when the engine has no object of that name, else the first free "%s_%d".
QString UniqueObjectName(labelengine::LabelEngine& engine, const QString& base);

// The text values of a key (value names replaced by their texts); 0 when the key is missing.
int ReadRegistryStrings(const platform::RegistryStore& store, const QString& keyPath, QStringList& list);
// The driver of a network printer from the system's entries of its connection (HKLM): the
// client-side rendering servers' printers ("printerName" and "driverName" under "DsSpooler"),
// then the connections ",,server,printer" under Print\Printers ("Name", "Printer Driver"). A
// name matches in any letter case, as it is or as the part after its last backslash; empty when
// nothing matches.
QString NetworkPrinterDriverName(const platform::RegistryStore& store, const QString& printerName);
// This system stands for Windows NT 6 or later.
constexpr bool IsVistaOrLater() { return true; }

// Under the user's hive: the key made anew with "File_0", "File_1", ... from the list.
void WriteRegistryFileList(platform::RegistryStore& store, const QString& keyPath, const QStringList& list);

// Program-wide values read once at start.
struct PexaGlobals {
    bool EuroMode = false;
    bool RegionMode2 = false;
    QString UpdateUrl;
    QString SoftwareVersion;
    bool DebugMode = false;
};
// Reads the globals; programVersion stands in for an empty "SoftwareVersion".
PexaGlobals readPexaGlobals(const platform::RegistryStore& store, const QString& programVersion);
PexaGlobals& pexaGlobals();

}  // namespace labeldesigner
