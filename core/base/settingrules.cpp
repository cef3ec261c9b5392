/*
 * Runs settings rules: a rule's text is read from its INI file, replaced if its repair asks for
 * that, converted by kind into a Value and handed to the rule's setter. Folders, language and
 * station role come from station() at the moment a rule runs, so they must be loaded before the
 * rules that depend on them. Conversion reports bad input by throwing AppError, and apply() either
 * repairs the key or logs the error.
 */
#include "core/base/settingrules.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace settings {
namespace {

constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;

AppError typeMismatch() { return AppError(kTypeMismatch, QStringLiteral("Type mismatch")); }
AppError overflow() { return AppError(kOverflow, QStringLiteral("Overflow")); }

qint64 toWhole(double v, qint64 lo, qint64 hi) {
    if (!std::isfinite(v)) throw overflow();
    const double r = std::nearbyint(v);
    if (r < double(lo) || r > double(hi)) throw overflow();
    return static_cast<qint64>(r);
}

bool regionalFlag() { return station().italian(); }

}  // namespace

QString filePath(File f) {
    const StationState& st = station();
    switch (f) {
    case File::StationStFisc: return st.programFolder + "\\StFisc.ini";
    case File::RootStFisc: return st.databaseRoot + "\\StFisc.ini";
    case File::StationSetUp: return st.programFolder + "\\SetUp.ini";
    case File::RootSetUp: return st.databaseRoot + "\\SetUp.ini";
    }
    return {};
}

std::optional<double> regionalNumber(const QString& text, bool italian) {
    // "&H" and "&O" texts are tried first, since they do not depend on the regional marks.
    if (const auto r = radixNumber(text)) return r;
    const auto v = readNumberWith(text, regionalMarks(italian));
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
qint64 roundHalfEven(double v) { return static_cast<qint64>(std::nearbyint(v)); }

Value convert(Kind kind, const QString& text) {
    Value v;
    // The text is kept for all kinds; the other members stay false or 0 unless the kind sets them.
    v.text = text;
    const QString upper = text.toUpper();
    switch (kind) {
    case Kind::Text: break;
    // Case counts here: "FALSO" and "?" both switch the flag on.
    case Kind::OnUnlessFalso: v.flag = text != QLatin1String("Falso"); break;
    case Kind::OnIfVero: v.flag = upper == QLatin1String("VERO"); break;
    case Kind::OffIfFalso: v.flag = upper != QLatin1String("FALSO"); break;
    case Kind::ExactlyVero: v.flag = text == QLatin1String("Vero"); break;
    case Kind::VeroFalsoText:
        v.flag = upper != QLatin1String("FALSO");
        // The text is normalised along with the flag, so a rule with Repair::Always writes back
        // "Vero" or "Falso" whatever spelling was read.
        v.text = v.flag ? QStringLiteral("Vero") : QStringLiteral("Falso");
        break;
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Colour: {
        const auto n = regionalNumber(text, regionalFlag());
        if (!n) throw typeMismatch();
        v.whole = kind == Kind::Int16 ? toWhole(*n, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())
                                      : toWhole(*n, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        v.real = double(v.whole);
        break;
    }
    case Kind::Single: {
        const auto n = regionalNumber(text, regionalFlag());
        if (!n) throw typeMismatch();
        if (std::fabs(*n) > FLT_MAX) throw overflow();
        // Passing through float drops the digits a float field could not hold, so real equals what
        // assign() stores there.
        v.real = double(float(*n));
        v.whole = roundHalfEven(v.real);
        break;
    }
    case Kind::Leading16:
    case Kind::Leading32: {
        const double n = ::leadingNumber(text);
        v.whole = kind == Kind::Leading16
                      ? toWhole(n, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())
                      : toWhole(n, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        v.real = double(v.whole);
        break;
    }
    case Kind::RoomRestriction:
        v.flag = upper == QLatin1String("FALSO") && station().roomStation();
        break;
    }
    return v;
}

void apply(const Rule& r, const QString& object, const QString& procedure) {
    try {
        const QString file = filePath(r.file);
        const QString target = filePath(r.writeTo.value_or(r.file));
        QString text = LeggiIni(file, r.section, r.key, r.def);
        // The replacement happens before conversion, so the repair value goes through the same
        // kind as a text read from the file.
        if (missing(text) && (r.repair == Repair::Missing || r.repair == Repair::MissingNoWrite)) {
            text = r.repairValue;
            if (r.repair == Repair::Missing) ScriviIni(target, r.section, r.key, text);
        }
        Value v;
        if (r.kind == Kind::Colour) {
            try {
                v = convert(r.kind, text);
            } catch (const AppError&) {
                // The default is converted before it is written: if it does not convert either,
                // the error goes to the outer catch and the file is left alone.
                v = convert(r.kind, r.def);
                ScriviIni(target, r.section, r.key, r.def);
            }
        } else if (r.repair == Repair::ZeroOrBad || r.repair == Repair::Zero) {
            bool bad = false;
            try {
                v = convert(r.kind, text);
            } catch (const AppError& e) {
                // Under Repair::Zero bad text is not repaired: the error leaves for the outer
                // catch, which logs it, and the setter is not called.
                if (r.repair == Repair::Zero) throw;
                TracciaErrore(e, object, procedure);
                bad = true;
            }
            // Tests the rounded whole number, so "0" and a Leading16 text "0.4" are both repaired.
            // Text and flag kinds leave whole at 0 and would be repaired each time; these two
            // repairs belong with number kinds.
            if (bad || v.whole == 0) {
                v = convert(r.kind, r.repairValue);
                ScriviIni(target, r.section, r.key, r.repairValue);
            }
        } else {
            v = convert(r.kind, text);
        }
        if (r.repair == Repair::Always) ScriviIni(target, r.section, r.key, v.text);
        // The setter runs last, so an error thrown by an earlier step leaves the field as it was.
        if (r.into) r.into(v);
    } catch (...) {
        TracciaErrore(currentError(), object, procedure);
    }
}

void applyAll(const std::vector<Rule>& rules, const QString& object, const QString& procedure) {
    // Rules run in list order and apply() catches their errors, so one bad key does not stop those
    // after it. A rule that loads the station type must stand before a RoomRestriction rule.
    for (const Rule& r : rules) apply(r, object, procedure);
}

void assign(QString& field, const Value& v) { field = v.text; }
void assign(bool& field, const Value& v) { field = v.flag; }
// The cast does not check the range; the rule's kind must match the field. An Int32 value of 40000
// put into a 16-bit field would become -25536.
void assign(qint16& field, const Value& v) { field = static_cast<qint16>(v.whole); }
void assign(qint32& field, const Value& v) { field = static_cast<qint32>(v.whole); }
void assign(float& field, const Value& v) { field = static_cast<float>(v.real); }
void assign(double& field, const Value& v) { field = v.real; }

}  // namespace settings
