/*
 * Hashes and checks passwords through libsodium, which is started once per process before either
 * job. verifyPassword first tests the form of the stored text, so a value of another form gives
 * false without any hashing.
 */
#include "platform/passwordhash.h"

#include "platform/apperror.h"

#include <sodium.h>

#include <mutex>

namespace platform {
namespace {

void initSodium() {
    static std::once_flag once;
    static int result = 0;
    std::call_once(once, [] { result = sodium_init(); });
    // The result is kept after the one start, so a failure throws on later calls too.
    if (result < 0) throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Password hashing unavailable"));
}

}  // namespace

QString hashPassword(const QString& plain) {
    initSodium();
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Password hashing failed"));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& plain) {
    if (!isPasswordHash(stored)) return false;
    initSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = plain.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool isPasswordHash(const QString& text) {
    // The constant counts the closing NUL, so a text of that length is already too long.
    if (text.size() >= crypto_pwhash_STRBYTES) return false;
    // Printable ASCII alone passes, so toLatin1 in verifyPassword loses nothing.
    for (QChar c : text)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E) return false;
    return text.startsWith(QLatin1String("$argon2id$")) || text.startsWith(QLatin1String("$argon2i$"));
}

}  // namespace platform
