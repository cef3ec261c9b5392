#pragma once
// Salted slow password hashes (Argon2id through libsodium), stored as the self-describing text
// "$argon2id$v=19$m=...,t=...,p=...$salt$hash".
#include <QString>

namespace platform {

// A new hash of plain (a fresh random salt each time). Throws AppError when the hash cannot be made.
QString hashPassword(const QString& plain);

// True when stored is a hash made by hashPassword and plain matches it.
bool verifyPassword(const QString& stored, const QString& plain);

// True when text has the form of a stored hash (not when it is a legacy value).
bool isPasswordHash(const QString& text);

}  // namespace platform
