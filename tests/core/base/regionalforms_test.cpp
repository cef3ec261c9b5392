/*
 * Checks how numbers, dates and times are read from text and written to it under the station's
 * language. Italian takes the comma as decimal mark and the point as grouping mark, English the
 * reverse. The Language guard sets the shared station state for one scope, and tests that need no
 * language do without it. Stored numbers are tried under both languages, since a row must not
 * change its value with the station that reads it.
 */
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"

#include <gtest/gtest.h>

namespace {

// Sets the language for one scope. The destructor resets the whole station state, not just Lingua,
// so guards must not be nested: the end of the inner one would leave the outer without its
// language.
struct Language {
    explicit Language(const QString& l) { station().Lingua = l; }
    ~Language() { resetStation(); }
};

}  // namespace

TEST(RegionalForms, NumberTestAndReadingFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {"Italiano", "1234,5", true, 1234.5},
        {"Italiano", " 1.234,50 ", true, 1234.5},
        {"Italiano", "12.5", true, 125},  // "." groups
        {"Italiano", ",5", true, 0.5},
        {"Italiano", "12,", true, 12},
        {"Italiano", "-0,005", true, -0.005},
        {"Italiano", "1,5E+3", true, 1500},
        {"Italiano", "1E-05", true, 0.00001},
        {"Italiano", "12,5,1", false, 0},
        {"Italiano", "", false, 0},
        {"Italiano", "-", false, 0},
        {"Italiano", ",", false, 0},
        {"Italiano", "1E", false, 0},
        {"Italiano", "abc", false, 0},
        {"Italiano", "12a", false, 0},
        {"English", "1,234.50", true, 1234.5},
        {"English", "12,5", true, 125},  // "," groups
        {"English", "12.349", true, 12.349},
        {"English", "12,5.", true, 125},
    };
    for (const Case& c : cases) {
        Language lang(c.language);
        SCOPED_TRACE(std::string(c.language) + " '" + c.text + "'");
        // The test and the reader have to agree: text that isRegionalNumber refuses makes the
        // reader throw, not return 0. Grouping marks are dropped without a check for groups of
        // three, so "12.5" is 125 in Italian.
        EXPECT_EQ(isRegionalNumber(c.text), c.number);
        if (c.number) EXPECT_DOUBLE_EQ(readRegionalNumber(c.text), c.value);
        else EXPECT_THROW(readRegionalNumber(c.text), AppError);
    }
    Language it("Italiano");
    // The text has the form of a number but exceeds a double, so the reader must report overflow,
    // number 6, and not return infinity.
    try {
        readRegionalNumber("1E999");
        FAIL() << "overflow not reported";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 6);
    }
}

// 3 * 2.30 is 6.8999999999999995 in binary, and rounding to fifteen digits brings back 6,9. A
// whole number of fifteen digits still prints plainly, while 1e15 has sixteen and takes the
// exponent form.
TEST(RegionalForms, NumberTextHasFifteenDigitsAndTheDecimalMark) {
    struct Case {
        double value;
        const char* italian;
        const char* english;
    } cases[] = {
        {3 * 2.30, "6,9", "6.9"},
        {0.1 + 0.2, "0,3", "0.3"},
        {-2.5, "-2,5", "-2.5"},
        {0, "0", "0"},
        {16711680, "16711680", "16711680"},
        {0.0001, "0,0001", "0.0001"},
        {0.00001, "1E-05", "1E-05"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {1e15, "1E+15", "1E+15"},
        {1234567890123456.0, "1,23456789012346E+15", "1.23456789012346E+15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.italian);
        {
            // The braces end this guard, and its reset, before the English one sets its language.
            Language lang("Italiano");
            EXPECT_EQ(regionalNumberText(c.value), c.italian);
        }
        Language lang("English");
        EXPECT_EQ(regionalNumberText(c.value), c.english);
    }
    Language it("Italiano");
    // Singles get seven digits: 2.2f is about 2.20000005 as a double and must not show that tail.
    EXPECT_EQ(regionalSingleText(2.2f), "2,2");
    EXPECT_EQ(regionalSingleText(12345678.f), "1,234568E+07");
}

// Reads up to the first character that cannot belong to the number, with the point as decimal
// mark, so "1.234,50" gives 1.234. Blanks and tabs are skipped even between digits. &H8000000F
// fills 32 bits and turns negative: 2147483663 - 4294967296 = -2147483633. Text without a number
// gives 0, and so does 1e999, without an error.
TEST(RegionalForms, LeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1234,50", 1234}, {"1.234,50", 1.234}, {"-12,50", -12}, {"0,50", 0},   {" 16711680 ", 16711680},
        {"abc", 0},        {"", 0},             {"12abc", 12},   {"1e3x", 1000}, {"1ex", 1},
        {"-.5", -0.5},     {"+7", 7},
        {" 1 8", 18},      {"1\t2.5", 12.5},  {"&HFF", 255},   {"&H8000000F", -2147483633}, {"&O17x", 15},
        {"&Z1", 0},        {"1e999", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
}

// 2.675 and 1.005 are held in binary slightly below the half, so rounding the bare value could
// give 2.67 and 1.00. Halves go away from zero: -1.005 becomes -1.01.
TEST(RegionalForms, RoundToCentsIgnoresBinaryNoise) {
    struct Case {
        double value, cents;
    } cases[] = {
        {3 * 2.30, 6.90}, {2.675, 2.68}, {1.005, 1.01}, {-1.005, -1.01}, {0.004, 0}, {12.349, 12.35}, {1234567.891, 1234567.89},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundToCents(c.value), c.cents) << c.value;
}

// A half goes to the even cent: on the binary value, or on the value as typed.
TEST(RegionalForms, HalfEvenCents) {
    // 0.125 is exact in binary: 12.5 cents go to the even 12, while the 37.5 cents of 0.375 go to
    // 38.
    struct Case {
        double value, binary, typed;
    } cases[] = {
        {0.125, 0.12, 0.12}, {0.375, 0.38, 0.38}, {2.5, 2.5, 2.5}, {-0.125, -0.12, -0.12}, {12.349, 12.35, 12.35},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(halfEvenCents(c.value), c.binary) << c.value;
        EXPECT_DOUBLE_EQ(typedHalfEvenCents(c.value), c.typed) << c.value;
    }
    EXPECT_DOUBLE_EQ(typedHalfEvenCents(2.675), 2.68);  // the half as typed, whatever the binary product
}

TEST(RegionalForms, ShortDatesReadAndWritten) {
    EXPECT_EQ(regionalShortDate(QDate(2009, 3, 5)), "05/03/2009");
    EXPECT_EQ(regionalShortDate(QDate(2024, 12, 31)), "31/12/2024");
    EXPECT_EQ(regionalShortDate(QDate(999, 1, 2)), "02/01/999");  // years of other widths as written
    EXPECT_EQ(regionalShortDate(QDate()), "");
    // The century turns between 29, read as 2029, and 30, read as 1930. A year of three digits is
    // taken as it stands, and a time after the date is ignored.
    struct Case {
        const char* text;
        QDate date;
    } cases[] = {
        {"25/03/2009", QDate(2009, 3, 25)},
        {"5/3/2009", QDate(2009, 3, 5)},
        {"01/01/01", QDate(2001, 1, 1)},
        {"25/03/29", QDate(2029, 3, 25)},
        {"25/03/30", QDate(1930, 3, 25)},
        {"05/03/987", QDate(987, 3, 5)},
        {"25-03-2009", QDate(2009, 3, 25)},
        {"25.03.2009", QDate(2009, 3, 25)},
        {"25/03/2009 13:45:00", QDate(2009, 3, 25)},
        {"2009-03-25 13:45:00", QDate(2009, 3, 25)},
        {"2009-03-25", QDate(2009, 3, 25)},
    };
    for (const Case& c : cases) EXPECT_EQ(readRegionalDate(c.text), c.date) << c.text;
    // A day that does not exist throws; 31/02 must not roll over into March.
    for (const char* bad : {"", "abc", "31/02/2009", "25/13/2009", "25/03", "1/2/3/4", "25/03/20099"})
        EXPECT_THROW(readRegionalDate(bad), AppError) << bad;
}

TEST(RegionalForms, TimeOfDay) {
    // 12:30 AM is half past midnight and 12:30 PM stays 12:30. "13:45 PM" is refused because 13 is
    // no hour of the twelve-hour clock.
    struct Case {
        const char* text;
        QTime time;
    } cases[] = {
        {"13:45", QTime(13, 45)},     {"13.45", QTime(13, 45)},     {"05:59:30", QTime(5, 59, 30)},
        {"1:45 PM", QTime(13, 45)},   {"12:30 PM", QTime(12, 30)},  {"12:30 AM", QTime(0, 30)},
        {"11:00 am", QTime(11, 0)},   {"25/03/2009 02:00", QTime(2, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(readTimeOfDay(c.text), c.time) << c.text;
    for (const char* bad : {"", "ab:cd", "25:00", "12", "13:45 PM", "10:60"})
        EXPECT_THROW(readTimeOfDay(bad), AppError) << bad;
}

// A stored number reads the same on every station, and so do the station forms older rows hold.
TEST(RegionalForms, StoredNumbersReadTheSameInEitherLanguage) {
    // With both marks present the last one is the decimal mark. A lone comma groups before three
    // digits, so "1,500" is 1500, but is decimal in "0,5" and "350,00".
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"350", 350},       {"1500.5", 1500.5},  {"350,00", 350},  {"1.500,00", 1500}, {"350.00", 350},
        {"1,500.00", 1500}, {"1,500", 1500},     {"0,5", 0.5},     {" 350 ", 350},     {"", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const char* language : {"Italiano", "English"}) {
        // The trailing underscore matters: a variable called station would hide the function
        // station() used below.
        Language station_(language);
        for (const auto& c : cases) EXPECT_EQ(readStoredNumber(c.text), c.value) << language << " " << c.text;
        EXPECT_EQ(storedNumberText(1500.5), "1500.5") << language;
        EXPECT_EQ(storedFromRegional(station().italian() ? "1.500,50" : "1,500.50"), "1500.5") << language;
    }
}
