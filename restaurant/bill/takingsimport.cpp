/*
 * Refills AppoCont from two text files inside one unit of work on dbZorid: first the labelled
 * lines of Saldi.ini, then the seven-field emergency lines. Each line passes through the small
 * readers above the import, which turn a bad date, time or number into "nothing" or a marker
 * value, and ends in insertRow. Errors are caught at two levels: one raised while handling a line
 * leaves out that line alone, one outside the loops ends the import before the commit. The
 * emptying and the refill therefore become visible together or not at all.
 */
#include "restaurant/bill/takingsimport.h"

#include "core/base/datetext.h"
#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/forms/mainservices.h"
#include "core/settings/zoridini.h"
#include "platform/textfile.h"
#include "platform/unitofwork.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/takingsfile.h"

#include "platform/paths.h"
#include <cmath>
#include <optional>

namespace {

const QString kOggetto = QStringLiteral("modulo funzioni");
const QString kProcedura = QStringLiteral("ImportaDaSaldi");

// A date that cannot be read gives nothing instead of an error, so the loops skip such a line
// without logging it.
std::optional<QDate> dateOf(const QString& text) {
    try {
        return readRegionalDate(text);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QTime> timeOf(const QString& text) {
    try {
        // Hours and minutes alone are read: "21:45:30" is cut to "21:45".
        return readTimeOfDay(text.left(5));
    } catch (...) {
        return std::nullopt;
    }
}

// An amount of the file, exactly, in the site's form whatever this station's language.
std::optional<platform::Currency> amountOf(const QString& text) { return readTakingsAmount(text); }

// What a line whose amount or discount is no number is stored with.
const platform::Currency kNoAmount = platform::Currency::fromText(QStringLiteral("-0.1"));
// An empty discount is not this case: discount() stores it as zero and keeps -1 for a text that is
// no number.
const platform::Currency kNoDiscount = platform::Currency::fromText(QStringLiteral("-1"));

bool multiTable() { return restaurantSettings().selezioneMultiTavolo.toUpper() == QLatin1String("VERO"); }

// The table as the takings show it; a conversion that fails is logged and leaves the cell empty.
QVariant tableCode(const QString& table, const QString& room) {
    QVariant code;
    // With the switch at any value but "VERO" (in any letter case) the table goes in as the file
    // has it and no conversion is called.
    runStep(kOggetto, kProcedura, [&] { code = multiTable() ? orderNeighbours().ConversioneTavoli(table, room) : table; });
    return code;
}

QVariant covers(const QString& text) {
    const std::optional<double> n = readTakingsNumber(text);
    return n ? QVariant(static_cast<qint64>(std::nearbyint(*n))) : QVariant(-1);
}

// The parser has already taken "TotaleReale:" off, so a field with "TotaleReale:45,00" on an
// Italian site is stored as 45.00, like a plain discount.
platform::Currency discount(const QString& text) {
    if (text.isEmpty()) return {};
    const std::optional<platform::Currency> n = amountOf(text);
    return n ? *n : kNoDiscount;
}

// A typed null, so the cell is stored as Null and not as an empty text.
const QVariant kNullText{QMetaType::fromType<QString>()};

// The values are bound by position: their order must stay that of the column list.
void insertRow(platform::UnitOfWork& uow, const QDate& date, platform::Currency amount, const QVariant& table, const QVariant& waiter,
               const QVariant& coversValue, const QTime& time, const QVariant& shift, const QVariant& card, platform::Currency impR) {
    uow.exec(QStringLiteral("INSERT INTO AppoCont (Dta, Imp, Nt, NCa, NCo, RA, Tno, CC, ImpR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {date, QVariant::fromValue(amount), table, waiter, coversValue, time, shift, card, QVariant::fromValue(impR)});
}

}  // namespace

bool ImportaDaSaldi(const QString& from, const QString& to) {
    try {
        const QDate first = readRegionalDate(from);
        const QDate last = readRegionalDate(to);
        const QTime boundary(6, 0);
        // The window events run before the emptying: the refill below stays one unit of work,
        // which no event may wait inside.
        runStep(kOggetto, kProcedura, [] { Pausa(400); });
        platform::UnitOfWork uow(dbZorid);
        uow.exec(QStringLiteral("DELETE FROM AppoCont"));
        // Without Saldi.ini the emptying is still committed, and the emergency file is not read.
        if (!platform::fileExists(takingsFilePath())) {
            uow.commit();
            return false;
        }
        StaffCodesByName staffCode(orderNeighbours().CercaCollaboratore);
        // The try is the body of the loop, so a line that fails does not stop the ones after it,
        // and rows already inserted stay in the unit.
        for (const QString& text : platform::readLines(takingsFilePath())) try {
            const ParsedTakingsLine p = parseTakingsLine(text);
            if (p.fieldCount() < kTakingsFields) continue;
            const TakingsLine& l = p.values;
            const std::optional<QDate> date = dateOf(l.date);
            const std::optional<QTime> time = timeOf(l.time);
            if (!date || !time) continue;
            const bool early = *time <= boundary;
            // For 01/03 to 02/03: 01/03 at 06:00 is out and at 06:01 in; 03/03 at 06:00 is in and
            // at 06:01 out.
            const bool inPeriod = (*date >= first && *date <= last && !(*date == first && early)) ||
                                  (*date == last.addDays(1) && early);
            if (!inPeriod) continue;
            const QString hhmm = time->toString(QStringLiteral("HH:mm"));
            const std::optional<platform::Currency> amount = amountOf(l.amount);
            QVariant waiter = QStringLiteral("N.C.");  // a look-up that fails leaves the cell empty
            if (!l.waiter.isEmpty() && !runStep(kOggetto, kProcedura, [&] { waiter = staffCode(l.waiter); })) waiter = QVariant();
            // The card type counts only beside the flag "1"; with any other flag the cell is Null
            // even if the line names a type.
            const QVariant card = l.cardFlag == QLatin1String("1") ? QVariant(l.cardType) : kNullText;
            insertRow(uow, *date, amount.value_or(kNoAmount), tableCode(l.table, l.room), waiter, covers(l.covers), *time,
                      mealShiftOf(hhmm), card, discount(l.discount));
        } catch (...) {
            TracciaErrore(currentError(), kOggetto, kProcedura);  // the line is left out
        }
        if (platform::fileExists(emergencyFilePath())) {
            for (const QString& text : platform::readLines(emergencyFilePath())) try {
                const QStringList f = text.split(';');
                if (f.size() < kEmergencyFields) continue;
                // These lines do not go through parseTakingsLine, so the dashes of the date are
                // turned into "/" here.
                const std::optional<QDate> date = dateOf(QString(f[0]).replace('-', '/').trimmed());
                const std::optional<QTime> time = timeOf(f[1].trimmed());
                if (!date || !time || *date < first || *date > last) continue;
                const std::optional<platform::Currency> amount = amountOf(f[2].trimmed());
                const QString table = f[4].trimmed().isEmpty() ? QStringLiteral("?") : f[4].trimmed();
                // The line carries no waiter, and shift and card are stored as Null too. The
                // fourth field, f[3], is the empty one and is passed over.
                insertRow(uow, *date, amount.value_or(kNoAmount), tableCode(table, QString()), kNullText, covers(f[5].trimmed()),
                          *time, kNullText, kNullText, discount(f[6].trimmed()));
            } catch (...) {
                TracciaErrore(currentError(), kOggetto, kProcedura);
            }
        }
        uow.commit();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), kOggetto, kProcedura);
        return false;
    }
}
