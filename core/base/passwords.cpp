#include "core/base/passwords.h"

#include "core/base/errorlog.h"
#include "platform/apperror.h"
#include "platform/passwordhash.h"
#include "platform/textfile.h"

namespace {

// Code of a character in Windows-1252; bytes the code page leaves undefined map to themselves.
int ansiCode(QChar c) {
    const char16_t u = c.unicode();
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) return u;
    return static_cast<unsigned char>(platform::encode1252(QString(c)).at(0));
}

QChar ansiChar(int code) {
    return platform::decode1252(QByteArray(1, static_cast<char>(code))).at(0);
}

}  // namespace

double codificapw(const QString& text) {
    double sum = 0;
    for (QChar c : text) sum += ansiCode(c);
    return sum;
}

QString Encode(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int code = ansiCode(c) + kPasswordShift;
        if (code > 255) throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        out += ansiChar(code);
    }
    return out;
}

QString Decode(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int code = ansiCode(c) - kPasswordShift;
        if (code < 0) {
            TracciaErrore(AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument")),
                          "Global", "Decode");
            return {};
        }
        out += ansiChar(code);
    }
    return out;
}

PasswordCheck checkPassword(const QString& stored, const QString& typed, LegacyPassword legacy) {
    PasswordCheck r;
    if (stored.isEmpty()) {
        r.matches = typed.isEmpty() && legacy != LegacyPassword::Number;
        return r;
    }
    if (platform::isPasswordHash(stored)) {
        r.matches = platform::verifyPassword(stored, typed);
        return r;
    }
    switch (legacy) {
    case LegacyPassword::Number: {
        bool ok = false;
        const double number = stored.trimmed().toDouble(&ok);
        r.matches = ok && number != 0 && number == codificapw(typed);
        break;
    }
    case LegacyPassword::Scrambled:
    case LegacyPassword::ScrambledAnyCase: {
        QString encoded;
        try {
            encoded = Encode(typed);
        } catch (...) {
            return r;  // a typed character that cannot be scrambled matches no stored value
        }
        const Qt::CaseSensitivity cs = legacy == LegacyPassword::Scrambled ? Qt::CaseSensitive : Qt::CaseInsensitive;
        r.matches = encoded.compare(stored, cs) == 0;
        break;
    }
    }
    r.rehash = r.matches;
    return r;
}

QString storePassword(const QString& plain) {
    return plain.isEmpty() ? QString() : platform::hashPassword(plain);
}
