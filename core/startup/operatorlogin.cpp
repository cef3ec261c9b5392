/*
 * Runs the operator login as a loop of prompts that ends with a logged-in operator or with the
 * program's exit. The typed password is tried first against the guest password in the root ini,
 * then against the operator's Turni row. A row that still holds an old number goes through the
 * administrator's password and a new password before it counts as found. Prompts and messages pass
 * through replaceable hooks kept in one shared LoginDialogs. The station state is written only
 * after a check has succeeded.
 */
#include "core/startup/operatorlogin.h"

#include "core/base/settingrules.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/stringinput.h"
#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/passwords.h"
#include "core/base/programexit.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "platform/passwordhash.h"

namespace {

LoginDialogs& dialogs() {
    static LoginDialogs d;
    return d;
}

QString rootStFisc() { return settings::filePath(settings::File::RootStFisc); }

const QString kSection = QStringLiteral("TrasmissioneDati");
const QString kGuestKey = QStringLiteral("PasswordOspite");

// The string dialog takes its masking choice as the text "Vero" or "Falso", so the bool is
// converted for it; a hook gets the bool itself.
QString ask(const QString& descrizione, bool nascosto) {
    const QString titolo = QStringLiteral("Inserimento password");
    if (dialogs().ask) return dialogs().ask(descrizione, titolo, nascosto);
    return InserisciStringa(descrizione, titolo, QString(), nascosto ? QStringLiteral("Vero") : QStringLiteral("Falso"), false);
}

bool retry(const QString& messaggio) {
    if (dialogs().retry) return dialogs().retry(messaggio);
    return NewMsgBox(messaggio, 1) == QLatin1String("1");
}

void notice(const QString& messaggio) {
    if (dialogs().notice)
        dialogs().notice(messaggio);
    else
        NewMsgBox(messaggio, 48, QStringLiteral("ATTENZIONE"));
}

// The program ends through the main window's end: databases closed, the station's markers removed.
void quit() {
    if (dialogs().quit)
        dialogs().quit();
    else
        requestExit();
}

}  // namespace

void setLoginDialogs(LoginDialogs d) { dialogs() = std::move(d); }

void setGuestPassword(const QString& plain) {
    // Upper-cased here and again in isGuestPassword, so letter case doesn't count: "Bar1" set here
    // accepts "bar1". Both places must keep the same conversion.
    ScriviIni(rootStFisc(), kSection, kGuestKey, storePassword(plain.toUpper()));
}

bool isGuestPassword(const QString& typed) {
    // Refused before the setting is read, so an empty entry can't match whatever is stored.
    if (typed.isEmpty()) return false;
    const QString stored = LeggiIni(rootStFisc(), kSection, kGuestKey, QString());
    return platform::verifyPassword(stored, typed.toUpper());
}

bool guestPasswordIsSet() { return !LeggiIni(rootStFisc(), kSection, kGuestKey, QString()).trimmed().isEmpty(); }

OperatorMatch checkOperatorPassword(const QString& code, const QString& typed) {
    OperatorMatch m;
    bool numeric = false;
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" or an empty code finds
    // nobody.
    const qint64 codice = code.trimmed().toLongLong(&numeric);
    if (!numeric || typed.isEmpty()) return m;
    QSqlQuery q = DbBar.query(QStringLiteral("SELECT codice, Nome, Maggiorazione, PasswordHash FROM Turni WHERE codice = ?"),
                              {codice});
    if (!q.next()) return m;
    const QString hash = q.value(3).toString();
    const QVariant number = q.value(2);
    // The hash decides whenever there is one; the old number is used only for a row without it. It
    // is written out with no decimals, so 1234.0 is compared as "1234", and NULL becomes an empty
    // string.
    const PasswordCheck check =
        !hash.isEmpty() ? checkPassword(hash, typed, LegacyPassword::Number)
                        : checkPassword(number.isNull() ? QString() : QString::number(number.toDouble(), 'f', 0), typed,
                                        LegacyPassword::Number);
    if (!check.matches) return m;
    m.codice = q.value(0).toString();
    m.nome = q.value(1).toString();
    m.legacy = check.rehash;
    m.found = !m.legacy;  // an old number is matched by any anagram: it never logs in by itself
    return m;
}

OperatorMatch loginOperatorPassword(const QString& code, const QString& typed) {
    OperatorMatch m = checkOperatorPassword(code, typed);
    // A full match and a plain failure both return here; only a match on an old number goes on to
    // the change of password.
    if (m.found || !m.legacy) return m;
    OperatorMatch refused;
    refused.notChanged = true;
    // Anyone who knows the code can type an anagram of the old password: only an administrator,
    // with the site's administrator password, lets the account set its new one.
    const QString admin = ask(QStringLiteral("Password amministratore:"), true);
    if (!isGuestPassword(admin)) {
        notice(QStringLiteral("PASSWORD DA IMPOSTARE DALL'AMMINISTRATORE"));
        return refused;
    }
    // The typed text is not stored: the operator sets a new password, typed twice.
    const QString nuova = ask(QStringLiteral("Nuova Password:"), true);
    // An empty first entry skips the second prompt and falls into the refusal below.
    const QString verifica = nuova.isEmpty() ? QString() : ask(QStringLiteral("Verifica Password:"), true);
    if (nuova.isEmpty() || nuova != verifica) {
        notice(QStringLiteral("PASSWORD NON è STATA CAMBIATA. RIPROVARE"));
        return refused;
    }
    int stored = 0;
    runStep(QStringLiteral("ModuloRISTORANTE"), QStringLiteral("LoginOperatore"), [&] {
        // The row is written only while it has no hash, so of two stations changing it at once the
        // second updates no row and gets 0. The old number is cleared in the same statement. The
        // new password is hashed as typed, without the upper-casing of the guest password.
        stored = DbBar.exec(QStringLiteral("UPDATE Turni SET PasswordHash = ?, Maggiorazione = 0 WHERE codice = ? AND "
                                           "(PasswordHash IS NULL OR PasswordHash = '')"),
                            {storePassword(nuova), m.codice.toLongLong()});
    });
    if (stored == 0) return {};  // not stored (or another station set one meanwhile): log in again
    m.found = true;
    m.legacy = false;
    return m;
}

// Each round starts with both flags false, so an exception in the checks leads to the same
// question as a wrong password.
bool LoginOperatore() {
    StationState& rs = station();
    for (;;) {
        bool loggedIn = false, askAgain = false;
        try {
            const QString code = ask(QStringLiteral("Inserire codice operatore"), false);
            const QString typed = ask(QStringLiteral("Inserire password per nuovo operatore"), true);
            // Tested before the code is looked at, so the guest password logs in with any code,
            // even an empty one.
            if (isGuestPassword(typed)) {
                rs.CodiceOperatore = QStringLiteral("999");
                rs.NomeOperatore = Traduci(QStringLiteral("Amministratore"));
                loggedIn = true;
            } else {
                const OperatorMatch m = loginOperatorPassword(code, typed);
                if (m.found) {
                    rs.CodiceOperatore = m.codice;
                    rs.NomeOperatore = m.nome;
                    loggedIn = true;
                }
                askAgain = m.notChanged;
            }
        } catch (...) {
            // a failed check refuses the login
            TracciaErrore(currentError(), QStringLiteral("ModuloRISTORANTE"),
                          QStringLiteral("Main err trace: ") + QString::number(PassoErrore));
        }
        if (loggedIn) return true;
        // The user has already seen the notice, so the prompts return without the "not found"
        // question.
        if (askAgain) continue;  // told already
        if (retry(QStringLiteral("Password Utente non trovata o non corretta"))) continue;
        quit();
        return false;
    }
}
