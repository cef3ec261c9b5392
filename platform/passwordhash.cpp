#include "platform/passwordhash.h"

#include "platform/apperror.h"

#include <sodium.h>

namespace platform {
namespace {

void initSodium() {
    static const int ready = sodium_init();
    if (ready < 0) throw AppError(ErrNo::InvalidProcedureCall, "libsodium cannot start");
}

}  // namespace

QString hashPassword(const QString& plain) {
    initSodium();
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(7, "Out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& plain) {
    if (!isPasswordHash(hash)) return false;
    initSodium();
    const QByteArray h = hash.toLatin1(), p = plain.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0;
}

bool isPasswordHash(const QString& text) {
    return text.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) && text.size() < crypto_pwhash_STRBYTES;
}

}  // namespace platform
