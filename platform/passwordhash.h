#pragma once
// Passwords kept as salted slow hashes (Argon2id through libsodium), never reversibly.
#include <QString>

namespace platform {

// A new hash of the password in libsodium's string form ("$argon2id$..."). Throws AppError on
// failure (out of memory).
QString hashPassword(const QString& plain);
// Whether plain matches the hash; false for anything that is not a hash.
bool verifyPassword(const QString& hash, const QString& plain);
// Whether text is a hash in the string form hashPassword writes.
bool isPasswordHash(const QString& text);

}  // namespace platform
