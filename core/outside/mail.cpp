/*
 * Reads the station's numbered sender accounts, picks the default one and hands a message to the
 * transport in force. INVIA_MAIL is the whole path in one call: it checks the address, builds the
 * message, looks up the account and sends. The accounts are not kept between calls but collected
 * again for each mail. The transport is a single shared function object, empty in normal use,
 * which a state reset empties again.
 */
#include "core/outside/mail.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "core/dialogs/msgbox.h"
#include "platform/paths.h"

#include <QFile>

namespace {

platform::MailAccount accountAt(const QString& file, int n) {
    const QString section = QStringLiteral("Account%1").arg(n);
    auto read = [&](const char* key, const QString& def = QString()) {
        return LeggiIni(file, section, QString::fromLatin1(key), def).trimmed();
    };
    platform::MailAccount a;
    a.host = read("Server");
    a.name = read("Nome");
    a.port = read("Porta", QStringLiteral("25")).toInt();
    // Text that is no number converts to 0, so "abc", 0 and negative ports all end as 25. The
    // timeout below follows the same rule with 30.
    if (a.port <= 0) a.port = 25;
    a.security = read("Sicurezza");
    a.user = read("Utente");
    // Read without trimming, unlike the other values, because blanks at either end may belong to
    // the password.
    a.password = LeggiIni(file, section, QStringLiteral("Password"), QString());
    a.from = read("Mittente");
    a.fromName = read("NomeMittente");
    a.timeoutSeconds = read("Timeout", QStringLiteral("30")).toInt();
    if (a.timeoutSeconds <= 0) a.timeoutSeconds = 30;
    // The sender address stands in for a missing name, so it has to be read before this point.
    if (a.name.isEmpty()) a.name = a.from;
    return a;
}

}  // namespace

QString mailSettingsFile() { return station().programFolder + QStringLiteral("\\Posta.ini"); }

QList<platform::MailAccount> mailAccounts() {
    const QString file = mailSettingsFile();
    // The file holds the passwords the servers need in the clear: only the station's user reads it.
    const QString local = platform::localPath(file);
    if (QFile::exists(local)) QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QList<platform::MailAccount> list;
    for (int n = 1;; ++n) {
        platform::MailAccount a = accountAt(file, n);
        if (a.host.isEmpty()) break;
        list << a;
    }
    return list;
}

platform::MailAccount defaultMailAccount() {
    const QList<platform::MailAccount> list = mailAccounts();
    if (list.isEmpty()) throw AppError(2, QStringLiteral("No mail account is set (Posta.ini)"));
    const int chosen = LeggiIni(mailSettingsFile(), QStringLiteral("Posta"), QStringLiteral("AccountPredefinito"),
                                QStringLiteral("1")).toInt();
    // The setting counts from 1 and the list from 0: with two accounts, 2 picks list[1], while 0,
    // 3 or text that is no number falls back to the first.
    return chosen >= 1 && chosen <= list.size() ? list[chosen - 1] : list.first();
}

MailTransport& mailTransport() {
    // Created at the first call, so code that runs during static initialisation can use it too.
    static MailTransport transport;
    return transport;
}

void sendMail(const platform::MailAccount& account, const platform::MailMessage& message) {
    if (mailTransport()) mailTransport()(account, message);
    else platform::MailSender(account).send(message);
}

namespace {
// The constant exists for its initialiser, which registers the reset without anyone having to call
// it.
const bool registered = registerStateReset([] { mailTransport() = nullptr; });
}

bool INVIA_MAIL(const QString& indirizzo, const QString& oggetto, const QString& testo, const QString&,
                const QString&, const QString& allegato) {
    if (indirizzo.trimmed().isEmpty() || !indirizzo.contains(QChar('@'))) {
        NewMsgBox(translatePiece(QStringLiteral("Indirizzo Mail Mancante o errato!  ")) + indirizzo, 0,
                  QStringLiteral("Invio Mail Fornitore"));
        return false;
    }
    // The account lookup sits inside the guarded step, so a station without accounts ends as a
    // logged failure and false, not as an exception to the caller.
    return runStep(QStringLiteral("Funz. Posta"), QStringLiteral("INVIA_MAIL"), [&] {
        platform::MailMessage m{indirizzo, oggetto, testo, {}};
        if (!allegato.isEmpty()) m.attachments << platform::localPath(allegato);
        sendMail(defaultMailAccount(), m);
    });
}
