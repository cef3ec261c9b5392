/*
 * Decides by key name which settings are secret and hides their values in two ways. Both ways take
 * their names from one static list, so a key added there is blanked in INI text and masked in log
 * text alike. Blanking goes line by line and compares the whole key, while masking searches free
 * text with a pattern built once from the same names.
 */
#include "core/base/secretsettings.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// StFisc.ini [TrasmissioneDati] PasswordOspite and the function passwords LevelQ ... LevelU;
// Posta.ini [AccountN] Password; any other key holding a password or its hash.
const QStringList& secretKeys() {
    static const QStringList keys = {QStringLiteral("PasswordOspite"), QStringLiteral("Password"),
                                     QStringLiteral("LevelQ"),         QStringLiteral("LevelT"),
                                     QStringLiteral("LevelR"),         QStringLiteral("LevelS"),
                                     QStringLiteral("LevelZ"),         QStringLiteral("LevelU"),
                                     QStringLiteral("PasswordHash"),   QStringLiteral("PasswordServizio")};
    return keys;
}

const QRegularExpression& keyValuePattern() {
    static const QRegularExpression re = [] {
        QStringList names;
        for (const QString& k : secretKeys()) names << QRegularExpression::escape(k);
        // A short name does not hide a longer one: in "PasswordHash=x" the alternative Password
        // fails because no "=" or ":" follows it, and matching goes on to PasswordHash.
        return QRegularExpression(QStringLiteral("\\b(%1)\\s*([=:])\\s*[^\\s;,&]*").arg(names.join('|')),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    return re;
}
}  // namespace

// The trim matters for "Password =x", where the part before "=" still ends in a blank.
bool isSecretSetting(const QString& key) { return secretKeys().contains(key.trimmed(), Qt::CaseInsensitive); }

QString blankSecretSettings(const QString& iniText) {
    QStringList lines = iniText.split('\n');
    for (QString& line : lines) {
        const int eq = line.indexOf('=');
        if (eq <= 0 || line.trimmed().startsWith('[') || line.trimmed().startsWith(';')) continue;
        if (!isSecretSetting(line.left(eq))) continue;
        // Splitting at "\n" leaves the "\r" of a CRLF file at the end of the value, so it is put
        // back: "Password=abc\r" becomes "Password=\r".
        const bool cr = line.endsWith('\r');
        line = line.left(eq + 1) + (cr ? QStringLiteral("\r") : QString());
    }
    return lines.join('\n');
}

QString maskSecretSettings(const QString& text) {
    if (text.isEmpty()) return text;
    QString out = text;
    out.replace(keyValuePattern(), QStringLiteral("\\1=***"));
    return out;
}
