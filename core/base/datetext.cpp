#include "core/base/datetext.h"

#include "core/base/businessday.h"
#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"

#include <array>

namespace {

const std::array<const char*, 7> kDays = {"Lunedì", "Martedì", "Mercoledì", "Giovedì",
                                          "Venerdì", "Sabato",  "Domenica"};
const std::array<const char*, 12> kMonths = {"Gennaio", "Febbraio", "Marzo",     "Aprile",
                                             "Maggio",  "Giugno",   "Luglio",    "Agosto",
                                             "Settembre", "Ottobre", "Novembre", "Dicembre"};

struct DayMonthYear {
    int day = 0, month = 0, year = 0;
};

DayMonthYear dateParts(const QString& text) {
    try {
        const QDate d = readRegionalDate(text);
        return {d.day(), d.month(), d.year()};
    } catch (...) {
        TracciaErrore(currentError(), "Funzioni", "CheckData");
        return {};
    }
}

int sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

}  // namespace

QString NomeGiornoSettimana(const QDate& date) {
    return Traduci(QString::fromUtf8(kDays.at(static_cast<size_t>(date.dayOfWeek() - 1))));
}

QString DataInLettere(const QDate& date) {
    return NomeGiornoSettimana(date) + " " + QString::number(date.day()) + " " +
           Traduci(QString::fromUtf8(kMonths.at(static_cast<size_t>(date.month() - 1)))) + " " +
           QString::number(date.year());
}

QString ConvertData(const QDate& date) {
    if (!date.isValid()) {
        TracciaErrore(AppError(13, "Type mismatch"), "Funzioni", "ConvertData");
        return {};
    }
    return regionalShortDate(date);
}

qint16 CheckData(const QString& first, const QString& second) {
    DayMonthYear a = dateParts(first), b = dateParts(second);
    // Years stored without their century.
    if (a.year > 2000 && b.year < 2000 && b.year < 1800) b.year += 2000;
    else if (a.year < 2000 && b.year > 2000 && a.year < 1800) a.year += 2000;
    if (a.year != b.year) return static_cast<qint16>(sign(a.year - b.year));
    if (a.month != b.month) return static_cast<qint16>(sign(a.month - b.month));
    return static_cast<qint16>(sign(a.day - b.day));
}

bool CheckTimeFromDate(const QString& start, const QString& end, const QDate& recordDate,
                       const QString& recordTime) {
    const QString record = regionalShortDate(recordDate);
    QString dayAfterEnd;
    try {
        dayAfterEnd = regionalShortDate(readRegionalDate(end).addDays(1));
    } catch (...) {
        TracciaErrore(currentError(), "Funzioni", "CheckTimeFromDate");
    }
    int hour = 0;
    try {
        hour = readTimeOfDay(recordTime).hour();
    } catch (...) {
        TracciaErrore(currentError(), "Funzioni", "CheckTimeFromDate");
    }
    const QString upper = recordTime.toUpper();
    const bool pm = upper.contains(QLatin1String("PM"));
    const bool am = upper.contains(QLatin1String("AM"));
    const int dayStart = kBusinessDayStartHour;
    if (record == start) return hour >= dayStart || pm;
    if (record == dayAfterEnd) return start != end && (hour < dayStart || am);
    if (record == end && start != end) return hour < dayStart || am;
    return true;
}

namespace {

const QString kUndetermined = QStringLiteral("N.D.");

// The shift keyword of a time text, or kUndetermined when its hour is no number.
QString shiftKeywordOf(const QString& time) {
    try {
        int hour = 0;
        if (time.contains(':')) {
            hour = static_cast<int>(leadingNumber(time.left(time.indexOf(':'))));
        } else {
            const QChar mark = time.contains('.') ? QLatin1Char('.') : QLatin1Char(',');
            if (time.contains(mark)) {
                bool ok = false;
                hour = time.left(time.indexOf(mark)).trimmed().toInt(&ok);
                if (!ok) return kUndetermined;
            }
        }
        if (!station().italian() && time.contains('P') && hour != 12) hour += 12;
        if (hour >= 11 && hour < 17) return QStringLiteral("Pranzo");
        if (hour >= 5 && hour < 11) return QStringLiteral("Colazione");
        return QStringLiteral("Cena");
    } catch (...) {
        TracciaErrore(currentError(), "Modulo_FUNZIONI", "Calcola turno");
        return kUndetermined;
    }
}

// Each keyword with the English word that older rows stored in its place.
struct ShiftWord {
    const char* keyword;
    const char* english;
};
constexpr ShiftWord kShiftWords[] = {
    {"Colazione", "Breakfast"}, {"Pranzo", "Lunch"}, {"Cena", "Dinner"}, {"N.D.", "N.A."}};

}  // namespace

QString CalcolaTurno(const QString& time) {
    const QString keyword = shiftKeywordOf(time);
    if (keyword == kUndetermined) return station().italian() ? kUndetermined : QStringLiteral("N.A.");
    return Traduci(keyword);
}

QString mealShiftOf(const QString& time) { return shiftKeywordOf(time); }

QString mealShiftKeyword(const QString& word) {
    const QString w = word.trimmed();
    for (const ShiftWord& s : kShiftWords)
        if (w.compare(QLatin1String(s.keyword), Qt::CaseInsensitive) == 0 || w.compare(QLatin1String(s.english), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.keyword);
    for (const ShiftWord& s : kShiftWords)
        if (!w.isEmpty() && w.compare(Traduci(QString::fromLatin1(s.keyword)), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.keyword);
    return word;
}

QString mealShiftShown(const QString& word) {
    const QString keyword = mealShiftKeyword(word);
    if (keyword == kUndetermined) return station().italian() ? kUndetermined : QStringLiteral("N.A.");
    for (const ShiftWord& s : kShiftWords)
        if (keyword == QLatin1String(s.keyword)) return Traduci(keyword);
    return word;
}

QVariantList storedMealShiftWords(const QString& keyword) {
    for (const ShiftWord& s : kShiftWords)
        if (keyword == QLatin1String(s.keyword)) return {keyword, QString::fromLatin1(s.english)};
    return {keyword, keyword};
}

QString PrimaLetteraMaiuscola(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

qint16 FiltroTasto(qint16 keyCode, int mode) {
    const bool digit = keyCode >= 48 && keyCode <= 57;
    const bool backspace = keyCode == 8, comma = keyCode == 44, enter = keyCode == 13;
    bool keep = false;
    switch (mode) {
    case 1: keep = digit || backspace || comma || enter; break;
    case 2: keep = (keyCode >= 65 && keyCode <= 122) || digit || backspace; break;
    case 3: keep = digit || backspace || comma || keyCode == 45 || enter; break;
    default: break;
    }
    return keep ? keyCode : 0;
}
