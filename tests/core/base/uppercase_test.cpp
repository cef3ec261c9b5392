#include "core/base/uppercase.h"

#include <gtest/gtest.h>

// As text.toUpper() == key, for plain ASCII (compared letter by letter) and for text with other
// letters, whose upper case may be longer.
TEST(UpperCaseIs, AsTheUpperCaseCopy) {
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"Pane", "PANE"},     {"pane ", "PANE"},     {"PANE", "PANE"},      {"", ""},          {"Pan", "PANE"},
        {"{a}", "[A]"},       {"Àppunti", "ÀPPUNTI"}, {"àppunti", "APPUNTI"}, {"straße", "STRASSE"}, {"strasse", "STRASSE"},
        {"a1-b_z", "A1-B_Z"}, {"Z", "z"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text), key = QString::fromUtf8(c.key);
        EXPECT_EQ(upperCaseIs(text, key), text.toUpper() == key) << c.text << " / " << c.key;
    }
}
