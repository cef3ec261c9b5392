#include "core/base/numberformat.h"
#include "core/base/stationstate.h"
#include "sitefixture.h"

#include "core/base/regionalforms.h"

#include <cmath>
#include <iomanip>
#include <vector>
#include <gtest/gtest.h>

namespace {

struct Language {
    explicit Language(const QString& l) { station().Lingua = l; }
    ~Language() { station().Lingua = "Italiano"; }
};

}  // namespace

TEST(FormattaEuro, ItalianForm) {
    SiteFixture site;
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"1234,5", "1.234,50"},
        {"12", "12,00"},
        {"12,", "12,00"},
        {"12.5", "12,50"},
        {",5", "0,50"},
        {"12,349", "12,34"},  // cut, not rounded
        {"1234567,891", "1.234.567,89"},
        {"1234567890,12", "1234.567.890,12"},
        {"-5,5", "-5,50"},
        {"-1234,5", "-1.234,50"},
        {"-1234567,89", "-1234.567,89"},
        {"1.234,50", "1.234,50"},
        {"1234567", "1.234.567,00"},
        {"-1234567", "-1234.567,00"},
        {" 12,5 ", "12,50"},
        {"0,001", "0,00"},
        {"-0,005", "-0,00"},
        {"0", "0"},
        {"0,00", "0"},
        {"abc", "0"},
        {"", "0"},
        {"1E-05", "0,00"},
        {"1,5E+3", "1.500,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormattaEuro(c.in, false), c.out) << c.in;
}

TEST(FormattaEuro, EnglishForm) {
    SiteFixture site;
    Language en("English");
    struct Case {
        const char* in;
        bool flag;
        const char* out;
        const char* apostrophe;
    } cases[] = {
        {"1234.5", false, "1,234.50", "1'234.50"},
        {"1,234.50", false, "1,234.50", "1'234.50"},
        {"1234567.891", false, "1,234,567.89", "1'234'567.89"},
        {"12,5", false, "12.50", "12.50"},
        {"-1234567", false, "-1234,567.00", "-1234'567.00"},
        {"12.349", false, "12.34", "12.34"},
        {"12,5", true, "12.50", "12.50"},  // a decimal comma
        {"0", false, "0", "0"},
        {"x", false, "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormattaEuro(c.in, c.flag), c.out) << c.in;
        apostropheSwitch = true;
        EXPECT_EQ(FormattaEuro(c.in, c.flag), c.apostrophe) << c.in;
        apostropheSwitch = false;
    }
}

TEST(FormattaEuro, OwnOutputIsStable) {
    SiteFixture site;
    for (const char* language : {"Italiano", "English"}) {
        Language lang(language);
        for (double v : {0.5, 12.0, 1234.5, 1234567.89, 1234567890.12, -5.5, -1234.5, -1234567.89}) {
            const QString once = FormattaNumeroDouble(v);
            EXPECT_EQ(FormattaEuro(once, false), once) << language << " " << v;
        }
    }
}

TEST(FormattaNumero, ReadsTheLanguageForm) {
    SiteFixture site;
    struct Case {
        const char* language;
        const char* text;
        bool flag;
        double value;
    } cases[] = {
        {"Italiano", "1.234,50", false, 1234.5},
        {"Italiano", "12,5", false, 12.5},
        {"Italiano", "-3,25", false, -3.25},
        {"Italiano", "abc", false, 0},
        {"Italiano", "", false, 0},
        {"English", "1,234.50", false, 1234.5},
        {"English", "1,234.56", true, 1234.56},
        {"English", "12,5", false, 125},
        {"English", "12,5", true, 12.5},
        {"English", " 12.5 ", false, 12.5},
        {"English", "abc", false, 0},
    };
    for (const Case& c : cases) {
        Language lang(c.language);
        EXPECT_DOUBLE_EQ(FormattaNumero(c.text, c.flag), c.value) << c.language << " " << c.text;
    }
}

// The value's own text is cut after the cent, never rounded; a value below a cent is a zero amount.
TEST(FormattaNumeroDouble, CutsAfterTheCent) {
    SiteFixture site;
    struct Case {
        double value;
        const char* italian;
        const char* english;
    } cases[] = {
        {12.5, "12,50", "12.50"},
        {3 * 2.30, "6,90", "6.90"},
        {0.1 * 3, "0,30", "0.30"},
        {2.675, "2,67", "2.67"},
        {12.349, "12,34", "12.34"},
        {0.995, "0,99", "0.99"},
        {1234567.891, "1.234.567,89", "1,234,567.89"},
        {-1234.5, "-1.234,50", "-1,234.50"},
        {-2.675, "-2,67", "-2.67"},
        {0, "0", "0"},
        {0.004, "0,00", "0.00"},
        {-0.004, "-0,00", "-0.00"},
    };
    for (const Case& c : cases) {
        {
            Language lang("Italiano");
            EXPECT_EQ(FormattaNumeroDouble(c.value), c.italian) << c.value;
        }
        Language lang("English");
        EXPECT_EQ(FormattaNumeroDouble(c.value), c.english) << c.value;
    }
}

// The cents written at once give the text the long road gives (the value's 15-digit text read,
// cut and marked): halves, binary noise, signs, each thousands step, both languages, apostrophes.
TEST(FormattaNumeroDouble, SameTextAsThroughTheNumberText) {
    SiteFixture site;
    std::vector<double> values{0.005, -0.005, 0.015, 2.675, 1.005, 0.1 * 3, 999.995, 9999.995, 99999.99, 999999.99, 1e6,
                               9999999.99, 1e9 + 0.5, 123456789012.34, 999999999999.99, 1e12 + 1, -1e12 - 1, 1e15, 1e-5};
    for (double base = 0.01; base < 2e11; base *= 7.31)
        for (double v : {base, base + 0.004999, base + 0.005, std::round(base), std::round(base * 1000) / 1000})
            values.insert(values.end(), {v, -v});
    for (const char* language : {"Italiano", "English"}) {
        Language lang(language);
        for (bool apostrophe : {false, true}) {
            apostropheSwitch = apostrophe;
            for (double v : values)
                EXPECT_EQ(FormattaNumeroDouble(v), FormattaEuro(regionalNumberText(v), true))
                    << language << " " << apostrophe << " " << std::setprecision(17) << v;
        }
        apostropheSwitch = false;
    }
}

// A money value's text comes from its exact digits: cut after the cent by the amount text,
// rounded to the cent by the display.
TEST(AmountText, FromTheExactValue) {
    SiteFixture site;
    struct Case {
        const char* value;
        const char* regional;  // Italian, English
        const char* cut;
        const char* shown;
        const char* english;
    } cases[] = {
        {"1234.5678", "1234,5678", "1.234,56", "1.234,57", "1,234.56"},
        {"6.9", "6,9", "6,90", "6,90", "6.90"},
        {"-0.125", "-0,125", "-0,12", "-0,13", "-0.12"},
        {"99990", "99990", "99.990,00", "99.990,00", "99,990.00"},
        {"0", "0", "0", "0", "0"},
    };
    for (const Case& c : cases) {
        const platform::Currency v = platform::Currency::fromText(c.value);
        {
            Language lang("Italiano");
            EXPECT_EQ(amountRegionalText(v), c.regional) << c.value;
            EXPECT_EQ(amountText(v, false), c.cut) << c.value;
            EXPECT_EQ(amountDisplay(v), c.shown) << c.value;
        }
        Language lang("English");
        EXPECT_EQ(amountText(v, true), c.english) << c.value;
    }
}

// The same amount shown again after the station's language or the apostrophe switch changed
// takes the new form (the texts already made are kept per form).
TEST(AmountText, FollowsTheLanguageAndTheApostropheBetweenCalls) {
    SiteFixture site;
    const platform::Currency v = platform::Currency::fromText("1234567.5");
    EXPECT_EQ(amountText(v, false), "1.234.567,50");
    {
        Language lang("English");
        EXPECT_EQ(amountText(v, false), "1,234,567.50");
        apostropheSwitch = true;
        EXPECT_EQ(amountText(v, false), "1'234'567.50");
        apostropheSwitch = false;
        EXPECT_EQ(amountDisplay(v), "1,234,567.50");
    }
    EXPECT_EQ(amountDisplay(v), "1.234.567,50");
}

// Typed or shown amounts read as the number they say, exact to four decimals, in both forms.
TEST(AmountText, ReadBackExactly) {
    SiteFixture site;
    struct Case {
        const char* text;
        const char* italian;  // the value read on an Italian station
        const char* english;
    } cases[] = {
        {"1.234,56", "1234.56", "1.23456"},
        {"1,234.56", "1.23456", "1234.56"},
        // A single mark of the other form that cannot group thousands is the decimal mark.
        {"0,1", "0.1", "0.1"},
        {"120,00", "120", "120"},
        {"120.00", "120", "120"},
        {"1.5", "1.5", "1.5"},
        {"1,000", "1", "1000"},
        {"1.000", "1000", "1"},
        {"0,125", "0.125", "0.125"},  // no thousand stands before it
        {"-0.125", "-0.125", "-0.125"},
        {"-12,3456", "-12.3456", "-12.3456"},
        {"12,34567", "12.3457", "12.3457"},  // a fifth decimal rounds
        {"92233720368547,5807", "92233720368547.5807", "92233720368547.5807"},  // past a double's digits
        {"abc", "0", "0"},
        {"", "0", "0"},
    };
    for (const Case& c : cases) {
        {
            Language lang("Italiano");
            EXPECT_EQ(amountFromText(c.text), platform::Currency::fromText(c.italian)) << c.text;
        }
        Language lang("English");
        EXPECT_EQ(amountFromText(c.text), platform::Currency::fromText(c.english)) << c.text;
    }
}
