/*
 * Pins the three password forms a station can meet: a plain number, a reversible scramble and a
 * salted hash. The first two tests cover the legacy codings, the third the hash, and the last runs
 * checkPassword over stored values of these forms. A legacy value that matches is flagged for
 * rehash, and storePassword makes the hash that takes its place.
 */
#include "core/base/passwords.h"
#include "platform/apperror.h"
#include "platform/passwordhash.h"
#include "sitefixture.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Passwords, LegacyNumberAndScramble) {
    // The number is the sum of the character codes, 97 + 98 + 99 = 294, so the order of the
    // letters cannot matter.
    EXPECT_EQ(codificapw("abc"), 294);
    EXPECT_EQ(codificapw(""), 0);
    EXPECT_EQ(codificapw("cab"), codificapw("abc"));  // same characters, same number
    EXPECT_NE(codificapw("ABC"), codificapw("abc"));
    EXPECT_EQ(codificapw(QString::fromUtf8("€")), 0x80);  // Windows-1252 code, not the Unicode one

    for (const QString& t : {QString("abc"), QString("Pass Word 1!"), QString::fromUtf8("città€"), QString()}) {
        const QString e = Encode(t);
        EXPECT_EQ(e.size(), t.size());
        EXPECT_EQ(Decode(e), t);
    }
    EXPECT_NE(Encode("abc"), "abc");
    EXPECT_THROW(Encode(QString(QChar(0xFF))), AppError);  // shifted past the code page
}

TEST(Passwords, DecodeOfUnshiftableTextIsEmptyAndLogged) {
    SiteFixture site;
    // The code 1 is too low to be shifted back. The whole result is dropped, the two letters
    // before it included, and the caller gets an empty text instead of an exception.
    EXPECT_EQ(Decode(QString("ab") + QChar(char16_t(1))), "");
    QFile log(site.rootPath("DataBase/Errori.ini"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_EQ(text.count('\n'), 1);
    EXPECT_TRUE(text.contains("-Global-Decode-"));
}

TEST(Passwords, HashIsSaltedAndChecked) {
    const QString a = platform::hashPassword("segreto");
    const QString b = platform::hashPassword("segreto");
    EXPECT_TRUE(platform::isPasswordHash(a));
    EXPECT_NE(a, b);  // a fresh salt each time
    EXPECT_FALSE(a.contains("segreto"));
    EXPECT_TRUE(platform::verifyPassword(a, "segreto"));
    EXPECT_FALSE(platform::verifyPassword(a, "Segreto"));
    EXPECT_FALSE(platform::verifyPassword("294", "abc"));
    // A scrambled value must not pass for a hash, or the check would take the wrong path for it.
    // The hash prefix alone is not enough either.
    EXPECT_FALSE(platform::isPasswordHash(Encode("segreto")));
    EXPECT_FALSE(platform::isPasswordHash("$argon2id$ with blanks"));
}

TEST(Passwords, CheckAcceptsHashesAndConvertsLegacyValues) {
    const QString hash = storePassword("1234");
    struct Case {
        QString stored, typed;
        LegacyPassword legacy;
        bool matches, rehash;
    } cases[] = {
        {hash, "1234", LegacyPassword::Scrambled, true, false},
        {hash, "12345", LegacyPassword::Scrambled, false, false},
        {hash, "1234", LegacyPassword::Number, true, false},
        {Encode("1234"), "1234", LegacyPassword::Scrambled, true, true},
        {Encode("1234"), "4321", LegacyPassword::Scrambled, false, false},
        {Encode("cassa"), "CASSA", LegacyPassword::Scrambled, false, false},
        {Encode("cassa"), "CASSA", LegacyPassword::ScrambledAnyCase, true, true},
        {"294", "abc", LegacyPassword::Number, true, true},
        {"294", "bca", LegacyPassword::Number, true, true},
        {"294", "abd", LegacyPassword::Number, false, false},
        {"0", "", LegacyPassword::Number, false, false},   // the empty password never logs an operator in
        {"", "", LegacyPassword::Scrambled, true, false},  // no function password set
        {"", "x", LegacyPassword::Scrambled, false, false},
        {Encode("x"), QString(QChar(0xFF)), LegacyPassword::Scrambled, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.stored + " / " + c.typed).toStdString());
        // The last row types a character that Encode refuses with an AppError. The check has to
        // answer "no match" there, as an exception would fail the test.
        const PasswordCheck r = checkPassword(c.stored, c.typed, c.legacy);
        EXPECT_EQ(r.matches, c.matches);
        EXPECT_EQ(r.rehash, c.rehash);
    }
    // Empty stays empty, because an empty stored value stands for "no password set".
    EXPECT_EQ(storePassword(""), "");
    // A converted legacy value checks as a hash afterwards.
    const QString converted = storePassword("1234");
    EXPECT_TRUE(checkPassword(converted, "1234", LegacyPassword::Scrambled).matches);
    EXPECT_FALSE(checkPassword(converted, "1234", LegacyPassword::Scrambled).rehash);
}
