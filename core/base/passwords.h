#pragma once
// Operator and function passwords. New passwords are stored as salted slow hashes
// (storePassword); the system's own encodings are kept only to accept the values a site brings:
// the operator password number (codificapw) and the scrambled function passwords (Encode, Decode).
// A match on such a value reports that the password should be stored again as a hash.
//
//   const PasswordCheck c = checkPassword(stored, typed, LegacyPassword::Scrambled);
//   if (c.matches && c.rehash) save(storePassword(typed));
#include <QString>

// Shift of the scrambled form, in code points of the Windows-1252 code page.
constexpr int kPasswordShift = 7;

// Sum of the Windows-1252 codes of the text; 0 for the empty text.
double codificapw(const QString& text);

// Each character replaced by the one kPasswordShift codes higher; throws AppError 5 when a
// shifted code leaves the code page.
QString Encode(const QString& text);

// The plain text of a scrambled one; "" (and a logged error) when a character cannot be shifted back.
QString Decode(const QString& text);

// How a stored value that is not a hash was written.
enum class LegacyPassword {
    Number,            // operator password number (codificapw), as text; 0 never matches
    Scrambled,         // Encode of the password
    ScrambledAnyCase,  // Encode of the password, compared without regard to case
};

struct PasswordCheck {
    bool matches = false;
    bool rehash = false;  // matched a legacy value: store storePassword(typed) in its place
};

// An empty stored value means "no password": it matches only an empty typed text.
PasswordCheck checkPassword(const QString& stored, const QString& typed, LegacyPassword legacy);

// The value to store for a new password: a hash, or empty for no password.
QString storePassword(const QString& plain);
