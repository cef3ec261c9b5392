#pragma once
// Settings loaded by table: each rule names a file, section, key and default, how the text is
// converted and when a value is written back; a setter stores the result in station state.
// The start-up loaders (leggivariabilistfisc, LEGGIIMPOSTAZCASSA) are lists of such rules.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace settings {

// The four settings files: the station's own in the program folder, the site-wide ones in the
// database root (the same files on an administrator station).
enum class File { StationStFisc, RootStFisc, StationSetUp, RootSetUp };
QString filePath(File f);

enum class Kind {
    Text,             // kept as read
    OnUnlessFalso,    // false only when exactly "Falso"
    OnIfVero,         // true when upper-cased "VERO"
    OffIfFalso,       // false when upper-cased "FALSO"
    ExactlyVero,      // true only when exactly "Vero"
    VeroFalsoText,    // the text "Falso" when upper-cased "FALSO", else "Vero"
    Int16,            // regional number conversion, rounded half to even; bad text is an error
    Int32,
    Single,
    Leading16,        // the decimal number at the start of the text ("." decimal point, 0 when none),
    Leading32,        //   rounded half to even
    Colour,           // a number ("&H" included) as 32 bits; anything else gives the default, written back
    RoomRestriction,  // true when upper-cased "FALSO" on a room station ("SALA"), else false
};

enum class Repair {
    None,
    Missing,         // read as "?": the repair value is taken and written
    MissingNoWrite,  // read as "?": the repair value is taken, nothing written
    ZeroOrBad,       // converted to 0 or not convertible: the repair value is taken and written
    Zero,            // converted to 0: the repair value is taken and written
    Always,          // the converted text is always written back
};

// A converted value: the setter takes the member that fits its field.
struct Value {
    QString text;
    bool flag = false;
    qint64 whole = 0;
    double real = 0;
};
using Setter = std::function<void(const Value&)>;

struct Rule {
    Rule(File f, QString s, QString k, QString d, Kind kd, Repair rp = Repair::None, QString rv = {},
         Setter in = {}, std::optional<File> w = std::nullopt)
        : file(f), section(std::move(s)), key(std::move(k)), def(std::move(d)), kind(kd), repair(rp),
          repairValue(std::move(rv)), into(std::move(in)), writeTo(w) {}

    File file;
    QString section;
    QString key;
    QString def;  // passed to LeggiIni
    Kind kind = Kind::Text;
    Repair repair = Repair::None;
    QString repairValue;
    Setter into;                  // empty: the key is only repaired
    std::optional<File> writeTo;  // where a repair goes; the read file when empty
};

// Converts a text by kind; throws AppError 13 (not a number) or 6 (out of range).
Value convert(Kind kind, const QString& text);

// Applies one rule; a failure is logged with the labels and the field keeps its value.
void apply(const Rule& rule, const QString& object, const QString& procedure);
void applyAll(const std::vector<Rule>& rules, const QString& object, const QString& procedure);

// True when the read text stands for a missing key.
inline bool missing(const QString& text) { return text == QLatin1String("?"); }

void assign(QString& field, const Value& v);
void assign(bool& field, const Value& v);
void assign(qint16& field, const Value& v);
void assign(qint32& field, const Value& v);
void assign(float& field, const Value& v);
void assign(double& field, const Value& v);

// The whole text as a number in the site's regional form (Italian: "," decimal mark, "."
// thousands; otherwise the reverse), also "&H" hex and "&O" octal; nothing when it is not a
// number or overflows. Leading numbers: ::leadingNumber.
std::optional<double> regionalNumber(const QString& text, bool italian);
qint64 roundHalfEven(double v);

}  // namespace settings
