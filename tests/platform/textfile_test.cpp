#include "platform/textfile.h"

#include <gtest/gtest.h>

// Page text keeps every character: HTML's own characters as entities, those the code page lacks
// as numeric references, the rest as they are.
TEST(TextFile, HtmlEscapedKeepsEveryCharacter) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Pane & <Olio> \"Extra\" d'oliva", "Pane &amp; &lt;Olio&gt; &quot;Extra&quot; d&#39;oliva"},
        {"Caffè 2€", "Caffè 2€"},
        {"Ω ok", "&#937; ok"},
        {"\xF0\x9F\x98\x80", "&#128512;"},
        {"", ""},
    };
    for (const auto& k : cases) {
        const QString escaped = platform::htmlEscaped(QString::fromUtf8(k.text));
        EXPECT_EQ(escaped, QString::fromUtf8(k.escaped)) << k.text;
        EXPECT_TRUE(platform::fits1252(escaped)) << k.text;
    }
}
