/*
 * Checks the Italian wording of dates, the comparison of date texts, the working-day window, the
 * meal shift derived from a time text and the key filter. Tables of cases run through loops that
 * print the inputs when a row fails. The station's language and the translation list are shared
 * state, so the tests that add translations clear the list again afterwards. Where an unreadable
 * input has to be logged, the line is looked up in the fixture's DataBase/Errori.ini.
 */
#include "core/base/datetext.h"
#include "core/base/stationstate.h"
#include "core/forms/mainservices.h"
#include "core/base/translation.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

TEST(DateText, NamesAndFixedForm) {
    EXPECT_EQ(DataInLettere(QDate(2009, 3, 25)), QString::fromUtf8("Mercoledì 25 Marzo 2009"));
    EXPECT_EQ(NomeGiornoSettimana(QDate(2009, 3, 22)), "Domenica");
    EXPECT_EQ(NomeGiornoSettimana(QDate(2009, 3, 23)), QString::fromUtf8("Lunedì"));
    // In words the day has no leading zero, unlike the fixed form further down, where 5 becomes
    // 05.
    EXPECT_EQ(DataInLettere(QDate(2010, 12, 1)), QString::fromUtf8("Mercoledì 1 Dicembre 2010"));

    {
        // The date is the one already checked in Italian, so only the language and the two
        // translations can account for the changed words.
        SiteFixture site;
        station().Lingua = "English";
        addTranslation("Marzo", "March");
        addTranslation(QString::fromUtf8("Mercoledì"), "Wednesday");
        EXPECT_EQ(DataInLettere(QDate(2009, 3, 25)), "Wednesday 25 March 2009");
        ListaTraduzioni().clear();
    }

    EXPECT_EQ(ConvertData(QDate(2009, 3, 5)), "05/03/2009");
    // Day and month are padded to two digits but the year is not: 987 stays at three digits.
    EXPECT_EQ(ConvertData(QDate(987, 3, 5)), "05/03/987");
    EXPECT_EQ(ConvertData(QDate(2009, 12, 31)), "31/12/2009");
}

TEST(DateText, CheckData) {
    SiteFixture site;
    struct Case {
        const char* first;
        const char* second;
        // The sign of first against second: -1 earlier, 0 equal, 1 later. The year 01 is read as
        // 2001, so 25/03/2009 against 01/01/01 gives 1 and 01/01/2001 against it gives 0.
        int result;
    } cases[] = {
        {"05/03/1999", "05/03/2005", -1},
        {"05/03/2005", "05/03/1999", 1},
        {"25/03/2009", "01/01/01", 1},
        {"01/01/2001", "01/01/01", 0},
        {"no date", "01/01/01", -1},   // 0/0/0 gets its century: 2000 against 2001
        {"25/03/2009", "25/03/2009", 0},
        {"24/03/2009", "25/03/2009", -1},
        {"25/04/2009", "25/03/2009", 1},
        {"05/03/2009", "05/03/0009", 0},  // a year stored without its century
        {"05/03/0009", "05/03/2009", 0},
        {"05/03/2000", "05/03/0009", 1},  // exactly 2000 corrects nothing
    };
    for (const Case& c : cases) EXPECT_EQ(CheckData(c.first, c.second), c.result) << c.first << " " << c.second;
    // An unreadable date still yields a result, and the run must also have left a CheckData line
    // in the log.
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("*-Funzioni-CheckData-]"));
}

// The first date counts from 05:00: 04:59 is out and 05:00 is in. When the range covers several
// dates, the night after the last one still belongs to it until 05:00, so 02:00 on 4 March is in
// for 01/03 to 03/03. A range of a single date leaves that night out: 02:00 on 2 March is not in
// 01/03 to 01/03.
TEST(DateText, WorkingDaysRunFromBusinessDayStart) {
    SiteFixture site;
    struct Case {
        const char* start;
        const char* end;
        QDate date;
        const char* time;
        bool in;
    } cases[] = {
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 1), "04:59", false},
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 1), "05:00", true},
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 1), "1:00 PM", true},
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 2), "03:00", true},
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 3), "04:30", true},
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 3), "05:30", false},
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 3), "10:00 AM", true},
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 4), "02:00", true},
        {"01/03/2009", "03/03/2009", QDate(2009, 3, 4), "05:00", false},
        {"01/03/2009", "01/03/2009", QDate(2009, 3, 2), "02:00", false},
        {"01/03/2009", "01/03/2009", QDate(2009, 3, 1), "23:00", true},
        {"28/02/2009", "28/02/2009", QDate(2009, 3, 1), "02:00", false},  // day after the end across a month
        {"27/02/2009", "28/02/2009", QDate(2009, 3, 1), "02:00", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckTimeFromDate(c.start, c.end, c.date, c.time), c.in) << c.start << " " << c.end << " "
                                                                           << c.date.toString().toStdString() << " " << c.time;
    // A time that is no time counts as hour 0 and is logged.
    EXPECT_FALSE(CheckTimeFromDate("01/03/2009", "03/03/2009", QDate(2009, 3, 1), "xx"));
    // Hour 0 falls before 05:00 on the first date, hence the false result above.
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").contains("*-Funzioni-CheckTimeFromDate-]"));
}

// Hours 5 to 10 are Colazione, 11 to 16 Pranzo, and 17 through the night to 4 Cena. The hour is
// what stands before a colon, dot or comma, so "8,30" is hour 8 and gives Colazione. Outside
// Italian a PM time moves to the afternoon, 1:30 PM being hour 13, while 12:30 PM stays at 12.
TEST(DateText, MealShift) {
    SiteFixture site;
    struct Case {
        const char* language;
        const char* time;
        const char* shift;
    } cases[] = {
        {"Italiano", "10:59", "Colazione"}, {"Italiano", "11:00", "Pranzo"},  {"Italiano", "16:59", "Pranzo"},
        {"Italiano", "17:00", "Cena"},      {"Italiano", "04:59", "Cena"},    {"Italiano", "05:00", "Colazione"},
        {"Italiano", "12", "Cena"},         {"Italiano", "13.45", "Pranzo"},  {"Italiano", "8,30", "Colazione"},
        {"Italiano", ":30", "Cena"},        {"Italiano", "ab.30", "N.D."},    {"English", "1:30 PM", "Pranzo"},
        {"English", "12:30 PM", "Pranzo"},  {"English", "12:30 AM", "Pranzo"}, {"English", "7:00 PM", "Cena"},
        {"English", "ab.30", "N.A."},       {"Italiano", "1:30 PM", "Cena"},  // "P" counts only outside Italian
    };
    for (const Case& c : cases) {
        // Set for each row, because the language decides both whether PM counts and whether an
        // unreadable hour gives N.D. or N.A.
        station().Lingua = c.language;
        EXPECT_EQ(CalcolaTurno(c.time), c.shift) << c.language << " " << c.time;
    }
}

// Rows keep the keyword; a station shows its own word, and any stored or shown word reads back as
// its keyword (older rows hold the English words).
TEST(DateText, MealShiftKeywords) {
    SiteFixture site;
    station().Lingua = "English";
    for (auto [it, en] : {std::pair{"Colazione", "Breakfast"}, std::pair{"Pranzo", "Lunch"}, std::pair{"Cena", "Dinner"}})
        addTranslation(it, en);
    // The same time goes through both functions: CalcolaTurno gives the station's word and
    // mealShiftOf the keyword, whatever the language.
    EXPECT_EQ(CalcolaTurno("1:30 PM"), "Lunch");
    EXPECT_EQ(mealShiftOf("1:30 PM"), "Pranzo");
    EXPECT_EQ(mealShiftOf("8:00"), "Colazione");
    EXPECT_EQ(mealShiftOf("ab.30"), "N.D.");
    EXPECT_EQ(CalcolaTurno("ab.30"), "N.A.");
    struct Case {
        const char* word;
        const char* keyword;
        const char* shown;
    } cases[] = {{"Pranzo", "Pranzo", "Lunch"},   {"Lunch", "Pranzo", "Lunch"},       {" lunch ", "Pranzo", "Lunch"},
                 {"Dinner", "Cena", "Dinner"},    {"Breakfast", "Colazione", "Breakfast"}, {"N.A.", "N.D.", "N.A."},
                 {"0", "0", "0"},                 {"", "", ""}};
    // Case and surrounding spaces do not matter, as " lunch " shows. A text that names no shift,
    // such as "0" or the empty one, passes through both functions unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(mealShiftKeyword(c.word), c.keyword) << c.word;
        EXPECT_EQ(mealShiftShown(c.word), c.shown) << c.word;
    }
    // Looking up rows for Cena takes both spellings; the comparison also fixes their order,
    // keyword first.
    EXPECT_EQ(storedMealShiftWords("Cena"), QVariantList({"Cena", "Dinner"}));
    ListaTraduzioni().clear();
    station().Lingua = "Italiano";
    // The translation list is empty by now, so recognising the English word cannot depend on the
    // translations added above.
    EXPECT_EQ(mealShiftShown("Lunch"), "Pranzo");
}

TEST(DateText, TextHelpers) {
    EXPECT_EQ(PrimaLetteraMaiuscola("roma centro"), "Roma centro");
    EXPECT_EQ(PrimaLetteraMaiuscola(""), "");
    EXPECT_EQ(PrimaLetteraMaiuscola(QString::fromUtf8("èra")), QString::fromUtf8("Èra"));

    struct Case {
        int key, mode;
        bool kept;
    } cases[] = {
        {'5', 1, true}, {8, 1, true},   {',', 1, true},  {13, 1, true},  {'.', 1, false}, {'-', 1, false},
        {'A', 1, false}, {'-', 3, true}, {',', 3, true}, {'.', 3, false}, {'a', 2, true},  {'Z', 2, true},
        {'_', 2, true},  {'9', 2, true}, {13, 2, false}, {' ', 2, false}, {'5', 4, false}, {'5', 0, false},
    };
    // A kept key comes back as its own code, a refused one as 0. Mode 1 takes digits, the comma,
    // backspace (8) and Enter (13); mode 3 also lets the minus through. Mode 2 takes letters,
    // digits and the underscore but refuses Enter and the space. Modes 0 and 4 refuse even a
    // digit.
    for (const Case& c : cases)
        EXPECT_EQ(FiltroTasto(static_cast<qint16>(c.key), c.mode), c.kept ? c.key : 0) << c.key << " mode " << c.mode;
}
