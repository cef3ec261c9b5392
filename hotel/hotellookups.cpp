/*
 * Answers small questions for the hotel part: month ends and weekday captions, and names or codes
 * from the document type, agency and service tables. The table look-ups take the row with the
 * lowest ID when several match, and return a neutral value when none does. Some log their errors
 * and carry on, while the document type look-ups and hotelCode let them reach the caller. The
 * weekday captions are shared state: VetGiorniFestivi fills the array that VetGiorniSettimana
 * hands out.
 */
#include "hotel/hotellookups.h"

#include "core/base/errorlog.h"
#include "core/base/filefolders.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"

#include <QSqlQuery>

namespace {

// One array for the whole program, so filling it for another month replaces the captions for
// everyone holding the reference. A state reset empties it.
std::array<QString, 61> weekdays;
const bool registered = registerStateReset([] { weekdays = {}; });

// The none text is returned when there is no row; a row whose field is Null gives an empty text
// instead. Errors pass through to the caller's own handler.
QString firstText(const QString& sql, const QVariant& key, const QString& none) {
    QSqlQuery q = dbPrenotazioni.query(sql, {key});
    return q.next() ? q.value(0).toString() : none;
}

}  // namespace

// The Gregorian rule: a century year is leap only when divisible by 400 (1900 and 2100 are not),
// so that February never ends on a day the calendar does not have.
qint16 AnnoBisestile(qint32 year) { return QDate::isLeapYear(year) ? 29 : 28; }

// 10 February 2024 gives 29 February 2024, and a day in April gives the 30th. An invalid date has
// month 0, so no valid end can be built and 1 January 2001 comes back.
QDate CalcolaDataFineMese(const QDate& date) {
    try {
        const int month = date.month();
        int days = 31;
        if (month == 2) days = AnnoBisestile(date.year());
        else if (month == 4 || month == 6 || month == 9 || month == 11) days = 30;
        const QDate end(date.year(), month, days);
        return end.isValid() ? end : QDate(2001, 1, 1);
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzioni"), QStringLiteral("CalcolaDataFineMese "));
        return QDate(2001, 1, 1);
    }
}

std::array<QString, 61>& VetGiorniSettimana() { return weekdays; }

void VetGiorniFestivi(const QDate& date) {
    static const char* names[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
    try {
        const QDate first(date.year(), date.month(), 1);
        // dayOfWeek counts from 1 for Monday, hence the minus 1 for the names. For May 2024, which
        // begins on a Wednesday, entry 1 is "Mer" and so is entry 8; the 60 entries run on into
        // the following month.
        for (int k = 1; k <= 60; ++k) weekdays[k] = parolaChiave(QLatin1String(names[first.addDays(k - 1).dayOfWeek() - 1]));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funzioni"), QStringLiteral("VetGiorniFestivi "));
    }
}

void ControllaUnitaBackup() { VerificaUnitaRemovibile(); }

// Returns IDDoc, the code CercaNomeTipoDocumento takes, and not the row's ID, which just settles
// the order among equal names.
qint32 CercaIdTipoDocumento(const QString& name) {
    QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT IDDoc FROM TipoDoc WHERE Documento = ? ORDER BY ID LIMIT 1"), {name});
    return q.next() ? q.value(0).toInt() : 0;
}

QString CercaNomeTipoDocumento(qint32 id) {
    QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Documento FROM TipoDoc WHERE IDDoc = ? ORDER BY ID LIMIT 1"), {id});
    if (!q.next()) return QStringLiteral(" ");
    // A type without its name is no name: the caller's trap hears of it.
    if (q.isNull(0)) throw AppError(94, QStringLiteral("Invalid use of Null"));
    return q.value(0).toString();
}

void CaricaTipiDocumento(ComboField& combo) {
    combo.clear();
    try {
        combo.add(Traduci(QStringLiteral("Carta d'Identità")));
        combo.add(Traduci(QStringLiteral("Passaporto")));
        // Without the booking database the list still offers the two built-in types and the blank
        // entry.
        if (PrenotazioniPresenti) {
            QSqlQuery q = dbPrenotazioni.query(QStringLiteral("SELECT Documento FROM TipoDoc ORDER BY ID"));
            while (q.next()) combo.add(q.value(0).toString());
        }
        // The blank is added last and preselected, so no document type is chosen by default. If
        // the query fails, the entries added so far stay but this step is skipped.
        combo.add(QStringLiteral(" "));
        combo.text = QStringLiteral(" ");
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz. DbFormePagamento"),
                      QStringLiteral("CaricaTipiDocumento") + QString::number(PassoErrore));
    }
}

// The whole text must be a number: " 45 " gives 45, while "45a" and an empty text throw. The
// caller thus never takes a mistyped code for 0.
qint64 hotelCode(const QString& text) {
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    if (!ok) throw AppError{13, QStringLiteral("Type mismatch")};
    return code;
}

QString yesNoFieldWord(bool on) { return Traduci(on ? QStringLiteral("Vero") : QStringLiteral("Falso")); }

// A single space means that no agency has this code, an empty text that the query failed and was
// logged.
QString cercacodagenzia(qint32 idAgenzia) {
    try {
        return firstText(QStringLiteral("SELECT NomeAgenzia FROM ElencoAgenzie WHERE IDAgenzia = ? ORDER BY ID LIMIT 1"), idAgenzia,
                         QStringLiteral(" "));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Funz. DbFormePagamento"),
                      QStringLiteral("cercacodagenzia") + QString::number(PassoErrore));
        return QString();
    }
}

// Returns 0 both for an unknown name and after a logged error, so a caller cannot tell the two
// apart.
qint32 TrovaCodiceServizio(const QString& name) {
    try {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT CodServizio FROM TabServizi WHERE NomeServizio = ? ORDER BY ID LIMIT 1"), {name});
        return q.next() ? q.value(0).toInt() : 0;
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global_hotel"), QStringLiteral("TrovaCodiceServizio"));
        return 0;
    }
}

QString TrovaNomeServizio(qint32 code) {
    try {
        return firstText(QStringLiteral("SELECT NomeServizio FROM TabServizi WHERE CodServizio = ? ORDER BY ID LIMIT 1"), code,
                         QStringLiteral(" "));
    } catch (...) {
        TracciaErrore(currentError(), QStringLiteral("Global_hotel"), QStringLiteral("TrovaCodiceServizio"));
        return QString();
    }
}
