/*
 * Converts between stored or typed text and the values the program works with: fonts, measures in
 * twips, "|" lists, comma-separated fields and file filters, and reads or writes registry data
 * through a store the caller passes in. Apart from one shared PexaGlobals instance, nothing is
 * kept between calls. Failure shows differently by function: an empty string, -1, an empty
 * optional or, for measures, a thrown DimensionError.
 */
#include "labeldesigner/common/utilities.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>

#include "platform/labelengine/fontdescription.h"
#include "platform/labelengine/labelengine.h"
#include "platform/registrystore.h"

namespace labeldesigner {

using platform::RegistryRoot;

// Accepts both comma and period, as either can be the decimal separator; TextToTwips lets the
// locale decide which one is valid.
bool IsNumberChar(QChar c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; }

// QFont carries no character set, so it travels beside the font: passed in here, returned by
// TextToFontDef.
QString FontToText(const QFont& font, int charSet) {
    labelengine::FontDescription d;
    d.name = font.family();
    d.points = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    d.bold = font.bold();
    d.italic = font.italic();
    d.underline = font.underline();
    d.strikeOut = font.strikeOut();
    d.charSet = charSet;
    return labelengine::fontDescriptionText(d);
}

int TextToFontDef(QFont& font, const QString& text, const QString& defaultName, int defaultSize) {
    const labelengine::FontDescription d = labelengine::parseFontDescription(text, defaultName, defaultSize);
    font = QFont(d.name);
    // QFont refuses point sizes of zero or less, hence the floor of 1.
    font.setPointSize(std::max(1, d.points));
    font.setBold(d.bold);
    font.setItalic(d.italic);
    font.setUnderline(d.underline);
    font.setStrikeOut(d.strikeOut);
    return d.charSet;
}

int TextToFont(QFont& font, const QString& text) { return TextToFontDef(font, text, QStringLiteral("Arial"), 12); }

// The index counts from 0: item 1 of "A|B|C" is "B". An index out of range gives an empty string,
// the same as an empty item.
QString GetListItem(const QString& text, int index) {
    const QStringList items = text.split('|');
    return index >= 0 && index < items.size() ? items[index] : QString();
}

// Matches on a part of the item, ignoring case, and the first hit wins: "bar" finds "Toolbar". An
// empty word matches item 0.
int ListItemIndex(const QString& word, const QString& list) {
    const QStringList items = list.split('|');
    for (int i = 0; i < items.size(); ++i)
        if (items[i].contains(word, Qt::CaseInsensitive)) return i;
    return -1;
}

bool HasNoWildcards(const QString& path) { return !path.contains('*') && !path.contains('?'); }
// Turns description and pattern pairs into Qt name filters. "Labels (*.LBL)|*.LBL;*.LBX" becomes
// "Labels (*.LBL *.lbl *.LBX *.lbx)": the description loses its own pattern list, and each pattern
// is added in lower case too for case-sensitive file names. A last part without a partner is
// dropped.
QStringList dialogNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].section(QStringLiteral(" ("), 0, 0);
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';')) patterns << p << p.toLower();
        patterns.removeDuplicates();
        out << desc + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

// A folder does not count as an existing file.
bool FileExistsNoWildcards(const QString& path) { return HasNoWildcards(path) && QFileInfo(path).isFile(); }

// 1440 twips give 1.00" in inches, or 1440 * 100 / 5669 = 25.40 mm in metric.
QString TwipsToText(int twips, bool metric, const QLocale& locale) {
    // the locale's decimal separator, never its thousands separator (which would not read back)
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (metric) return plain.toString(twips * 100.0 / 5669, 'f', 2) + QStringLiteral(" mm");
    return plain.toString(twips * 100.0 / 144000, 'f', 2) + '"';
}

// Reads a leading number and then the first letter of the unit; without a known unit metricDefault
// decides. "2.5 cm" gives 2.5 * 56693 / 100 = 1417.325, so 1417 twips. Empty text is 0, while text
// that does not start with a valid number, a minus sign included, throws DimensionError.
int TextToTwips(const QString& text, bool metricDefault, const QLocale& locale) {
    const QString t = text.toUpper().trimmed();
    if (t.isEmpty()) return 0;
    qsizetype n = 0;
    while (n < t.size() && IsNumberChar(t[n])) ++n;
    QLocale strict = locale;
    // Without this a group separator would be skipped silently: where the period groups digits,
    // "1.5" could be read as 15 instead of being refused.
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = strict.toDouble(t.left(n), &ok);
    if (!ok) throw DimensionError();
    const QString unit = t.mid(n).trimmed();
    const QChar u = unit.isEmpty() ? QChar() : unit[0];
    int factor = metricDefault ? 5669 : 144000;
    if (u == '"' || u == 'I') factor = 144000;
    else if (u == 'C') factor = 56693;
    else if (u == 'M') factor = 5669;
    return static_cast<int>(std::nearbyint(number * factor / 100));  // halves to even
}

// Fields count from 1, and a smaller n reads the first. Commas between apostrophes do not split,
// and the apostrophes stay in the result: in "'a,b',c" field 1 is "'a,b'" and field 2 is "c". Too
// few fields, or a quote still open at the end of the text, give nullopt.
std::optional<QString> CsvField(int n, const QString& text) {
    const int want = std::max(1, n);
    int field = 1;
    bool quoted = false;
    QString current;
    for (const QChar c : text) {
        if (c == '\'') quoted = !quoted;
        if (c == ',' && !quoted) {
            if (field == want) return current.trimmed();
            ++field;
            current.clear();
            continue;
        }
        current += c;
    }
    if (field != want || quoted) return std::nullopt;
    return current.trimmed();
}

// A missing field and one that is not a whole number both give nullopt. Since CsvField keeps
// apostrophes, a quoted number is not a number here.
std::optional<int> CsvFieldInt(int n, const QString& text) {
    const std::optional<QString> f = CsvField(n, text);
    if (!f) return std::nullopt;
    bool ok = false;
    const int v = f->toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Splits at the first parenthesis: "Name (abc)" gives "Name" and "abc". The closing parenthesis is
// expected to be the last character, as the first and last characters of the rest are cut off;
// trim removes blanks after it beforehand. Without a parenthesis both parts are empty.
std::pair<QString, QString> SplitParenthesized(const QString& text, bool trim) {
    const qsizetype p = text.indexOf('(');
    if (p < 0) return {};
    QString inner = text.mid(p);
    if (trim) inner = inner.trimmed();
    inner = inner.mid(1, inner.size() - 2);
    if (trim) inner = inner.trimmed();
    return {text.left(p).trimmed(), inner};
}

void StripTrailingColon(QString& text) {
    if (text.endsWith(':')) text.chop(1);
}

// Without a backslash lastIndexOf gives -1, so the copy starts at 0 and returns the whole text.
QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf('\\') + 1); }

QStringList desktopAssociationFiles() {
    QStringList files;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        files << dir + QStringLiteral("/mimeinfo.cache") << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        files << dir + QStringLiteral("/mimeapps.list");
    return files;
}

// The extension comes without its period. An entry counts when its left side is the MIME type's
// name or one of its aliases and its right side is not empty.
bool HasFileHandler(const QString& extension, const QStringList& associationFiles) {
    const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(QStringLiteral("x.") + extension, QMimeDatabase::MatchExtension);
    // The default type is Qt's answer for an unknown extension, so there is nothing to look up.
    if (!type.isValid() || type.isDefault()) return false;
    QStringList names = type.aliases();
    names.prepend(type.name());
    for (const QString& file : associationFiles) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && names.contains(line.left(eq)) && !line.mid(eq + 1).trimmed().isEmpty()) return true;
        }
    }
    return false;
}

bool HasFileHandler(const QString& extension) { return HasFileHandler(extension, desktopAssociationFiles()); }

// Tries the base itself, then base_1, base_2 and so on until the engine knows no object of that
// name.
QString UniqueObjectName(labelengine::LabelEngine& engine, const QString& base) {
    if (engine.FindObject(base) == labelengine::kNoObject) return base;
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1_%2").arg(base).arg(n);
        if (engine.FindObject(name) == labelengine::kNoObject) return name;
    }
}

// A missing key leaves the list as it was, so the caller's defaults survive; an existing key
// replaces it, even with an empty list. Both cases can return 0.
int ReadRegistryStrings(const platform::RegistryStore& store, const QString& keyPath, QStringList& list) {
    if (!store.keyExists(RegistryRoot::CurrentUser, keyPath)) return 0;
    list.clear();
    for (const QString& name : store.valueNames(RegistryRoot::CurrentUser, keyPath))
        if (const auto v = store.value(RegistryRoot::CurrentUser, keyPath, name)) list << v->toText();
    return static_cast<int>(list.size());
}

void WriteRegistryFileList(platform::RegistryStore& store, const QString& keyPath, const QStringList& list) {
    // Removing the key first drops old entries: going from five files to three must not leave
    // File_3 and File_4 behind.
    store.deleteKey(RegistryRoot::CurrentUser, keyPath);
    store.createKey(RegistryRoot::CurrentUser, keyPath);
    for (int n = 0; n < list.size(); ++n)
        store.setValue(RegistryRoot::CurrentUser, keyPath, QStringLiteral("File_%1").arg(n),
                       platform::RegistryValue::text(list[n]));
}

PexaGlobals readPexaGlobals(const platform::RegistryStore& store, const QString& programVersion) {
    const QString key = QStringLiteral("SOFTWARE\\Marlox\\Nivaro");
    PexaGlobals g;
    if (store.keyExists(RegistryRoot::LocalMachine, key)) {
        // 0 sets EuroMode, 2 sets RegionMode2, and other numbers clear both. A missing value or
        // one of another type leaves the defaults.
        if (const auto mode = store.value(RegistryRoot::LocalMachine, key, QStringLiteral("USMode"));
            mode && mode->type == platform::RegType::Dword) {
            g.EuroMode = mode->toDword() == 0;
            g.RegionMode2 = mode->toDword() == 2;
        }
        const auto text = [&](const char* name) {
            const auto v = store.value(RegistryRoot::LocalMachine, key, QString::fromLatin1(name));
            return v ? v->toText() : QString();
        };
        g.UpdateUrl = text("Update URL");
        g.SoftwareVersion = text("SoftwareVersion");
    }
    // Read from the user's part of the registry, independently of the machine key above, and
    // accepted as a number or as text.
    if (const auto debug = store.value(RegistryRoot::CurrentUser, key + QStringLiteral("\\Settings"), QStringLiteral("Debug Mode"))) {
        const QString t = debug->type == platform::RegType::Dword ? QString::number(debug->toDword()) : debug->toText().trimmed();
        g.DebugMode = t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                      t == QLatin1String("-1");
    }
    if (g.SoftwareVersion.isEmpty()) g.SoftwareVersion = programVersion;
    return g;
}

// The instance shared by the whole program; readPexaGlobals returns a separate value and does not
// store it here.
PexaGlobals& pexaGlobals() {
    static PexaGlobals g;
    return g;
}

}  // namespace labeldesigner

namespace labeldesigner {

// Looks through the printers of each print server first and falls back to the connections under
// the general Printers key. The result is empty when no key matches.
QString NetworkPrinterDriverName(const platform::RegistryStore& store, const QString& printerName) {
    using platform::RegistryRoot;
    const QString wanted = printerName.toUpper();
    // A key may store the full name or just its last part: for "\\srv\Laser" both "\\SRV\LASER"
    // and "LASER" match, compared in upper case.
    const QString wantedPart = FileNamePart(printerName).toUpper();
    const auto text = [&store](const QString& key, const QString& name) {
        const auto v = store.value(RegistryRoot::LocalMachine, key, name);
        return v ? v->toText() : QString();
    };
    // the printer key whose stored name matches: its driver
    const auto search = [&](const QString& printers, const QString& sub, const QString& nameValue,
                            const QString& driverValue, bool connectionsOnly) -> QString {
        for (const QString& k : store.subkeys(RegistryRoot::LocalMachine, printers)) {
            // Names of network connection keys start with two commas; other keys here belong to
            // local printers.
            if (connectionsOnly && !k.startsWith(QStringLiteral(",,"))) continue;
            const QString key = printers + u'\\' + k + sub;
            const QString stored = text(key, nameValue).toUpper();
            if (stored.isEmpty() || (stored != wanted && stored != wantedPart)) continue;
            return text(key, driverValue);
        }
        return {};
    };
    const QString nt = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print");
    // The provider's key, the subkey and the value names all depend on the Windows generation, so
    // this choice and the one in the loop must stay in step.
    const QString servers = nt + (IsVistaOrLater() ? QStringLiteral("\\Providers\\Client Side Rendering Print Provider\\Servers")
                                                   : QStringLiteral("\\Providers\\LanMan Print Services\\Servers"));
    for (const QString& server : store.subkeys(RegistryRoot::LocalMachine, servers)) {
        const QString printers = servers + u'\\' + server + QStringLiteral("\\Printers");
        const QString found = IsVistaOrLater()
                                  ? search(printers, QStringLiteral("\\DsSpooler"), QStringLiteral("printerName"),
                                           QStringLiteral("driverName"), false)
                                  : search(printers, {}, QStringLiteral("Name"), QStringLiteral("Printer Driver"), false);
        // An empty driver name counts as not found, and the search goes on with the next server.
        if (!found.isEmpty()) return found;
    }
    return search(nt + QStringLiteral("\\Printers"), {}, QStringLiteral("Name"), QStringLiteral("Printer Driver"), true);
}

}  // namespace labeldesigner
