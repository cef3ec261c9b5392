#include "hotel/planner/birthdaygreetings.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/outside/mail.h"
#include "hotel/planner/plannermatrix.h"
#include "platform/clock.h"
#include "platform/mailsender.h"

#include <QSqlQuery>
#include <optional>

namespace {

// Day and month of the stored date of birth as two-digit texts ("DD", "MM").
const QString kBornToday = QStringLiteral("substr(DataNascita, 9, 2) = ? AND substr(DataNascita, 6, 2) = ?");

QVariantList dayAndMonth(const QDate& d) {
    return {QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'))};
}

// An address that could carry a second header or recipient is never sent to. Any other is tried:
// one the mail refuses fails as a send does.
bool plainAddress(const QString& address) {
    return !address.contains(QLatin1Char('\r')) && !address.contains(QLatin1Char('\n'));
}

}  // namespace

int VerificaDataNascita() {
    const QString file = station().programFolder + QStringLiteral("\\DataBase\\Imposta.ini");
    const QString subject = LeggiIni(file, QStringLiteral("Mail"), QStringLiteral("Oggetto"), QStringLiteral("?"));
    const QString text = LeggiIni(file, QStringLiteral("Mail"), QStringLiteral("Testo"), QStringLiteral("?"));
    if (subject == QLatin1String("?") && text == QLatin1String("?")) return 0;
    QStringList addresses;
    try {
        QSqlQuery q = dbPrenotazioni.query(
            QStringLiteral("SELECT Email FROM ElencoContatti WHERE ") + kBornToday +
                QStringLiteral(" AND (MailInviata = 0 OR MailInviata IS NULL) ORDER BY ID"),
            dayAndMonth(platform::now().date()));
        while (q.next()) addresses << q.value(0).toString();
    } catch (...) {
        TracciaErrore(currentError(), planner::kPlannerWindow, QStringLiteral("VerificaDataNascita"));
        return 0;
    }
    if (addresses.isEmpty()) return 0;
    std::optional<platform::MailAccount> account;
    try {
        account = defaultMailAccount();
    } catch (...) {
        return 0;  // no sender on this station: as a failed logon, tried again at the next opening
    }
    // An account the mail cannot go from is as a logon that failed: nothing sent, nothing marked.
    if (!platform::validMailAddress(platform::headerSafe(account->from))) return 0;
    int sent = 0;
    for (const QString& address : addresses) {
        if (address.isEmpty()) continue;  // a Null reads as empty too
        bool reached = true;
        if (!plainAddress(address)) {
            // Never sent to; a send that failed all the same, marked as tried.
            TracciaErrore(AppError(5, QStringLiteral("Indirizzo mail non valido: ") + address.simplified()), planner::kPlannerWindow,
                          QStringLiteral("MandaMil"));
        } else {
            try {
                sendMail(*account, platform::MailMessage{address.trimmed(), subject, text, {}});
                ++sent;
            } catch (...) {
                const AppError e = currentError();
                TracciaErrore(e, planner::kPlannerWindow, QStringLiteral("MandaMil"));
                reached = e.number != 3;  // the server was not reached: the rest waits for the next opening
            }
        }
        try {
            dbPrenotazioni.exec(QStringLiteral("UPDATE ElencoContatti SET MailInviata = -1 WHERE Email = ?"), {address});
        } catch (...) {
            TracciaErrore(currentError(), planner::kPlannerWindow, QStringLiteral("VerificaDataNascita"));
        }
        if (!reached) break;
    }
    return sent;
}

void AzzeraMailInviata() {
    try {
        dbPrenotazioni.exec(QStringLiteral("UPDATE ElencoContatti SET MailInviata = 0 WHERE MailInviata <> 0 AND NOT (") + kBornToday +
                                QStringLiteral(")"),
                            dayAndMonth(platform::now().date()));
    } catch (...) {
        TracciaErrore(currentError(), planner::kPlannerWindow, QStringLiteral("VerificaDataNascita"));
    }
}
