/*
 * Runs settings::convert over setting texts and compares the flag, number or text it returns, or
 * the AppError it raises. The kind chooses the rule, and the station state supplies what the text
 * alone cannot: the language for the number marks and the station type for the room restriction.
 * That state is shared, so it is reset and filled before a conversion and reset again at the end
 * of a test.
 */
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "platform/apperror.h"

#include <gtest/gtest.h>
#include <optional>

using settings::Kind;

namespace {

// What a row expects. An empty optional is not compared, so a row names just the fields it cares
// about, and an error left at 0 means that a value must come back.
struct Expect {
    std::optional<bool> flag = {};
    std::optional<qint64> whole = {};
    std::optional<double> real = {};
    std::optional<QString> text = {};
    int error = 0;  // AppError number expected instead of a value
};

}  // namespace

// One row per conversion case: kind, text, site language, expected result.
TEST(SettingRules, Conversions) {
    // Int16 raises 6 for 40000, as its top is 32767. Hex text takes its width from its digits:
    // &HFFFF is a 16-bit -1, while the six digits of &H00FFFF give 65535. The Leading kinds stop
    // at the first character they cannot use, so "tasti" gives 0 where Int16 raises 13 for "abc".
    struct Case {
        Kind kind;
        QString text;
        bool italian;
        Expect expect;
    } cases[] = {
        {Kind::Text, " as is ", true, {.text = " as is "}},
        {Kind::OnUnlessFalso, "Falso", true, {.flag = false}},
        {Kind::OnUnlessFalso, "falso", true, {.flag = true}},  // only the exact word turns it off
        {Kind::OnUnlessFalso, "", true, {.flag = true}},
        {Kind::OnIfVero, "vERO", true, {.flag = true}},
        {Kind::OnIfVero, "Si", true, {.flag = false}},
        {Kind::OffIfFalso, "FALSO", true, {.flag = false}},
        {Kind::OffIfFalso, "?", true, {.flag = true}},
        {Kind::ExactlyVero, "Vero", true, {.flag = true}},
        {Kind::ExactlyVero, "VERO", true, {.flag = false}},
        {Kind::VeroFalsoText, "falso", true, {.flag = false, .text = "Falso"}},
        {Kind::VeroFalsoText, "xyz", true, {.flag = true, .text = "Vero"}},
        {Kind::Int16, "10", true, {.whole = 10}},
        {Kind::Int16, " 2,5 ", true, {.whole = 2}},     // halves go to the even number
        {Kind::Int16, "3,5", true, {.whole = 4}},
        {Kind::Int16, "1.200", true, {.whole = 1200}},  // Italian thousands mark
        {Kind::Int16, "2.5", false, {.whole = 2}},
        {Kind::Int16, "&HFF", true, {.whole = 255}},
        {Kind::Int16, "40000", true, {.error = 6}},
        {Kind::Int16, "abc", true, {.error = 13}},
        {Kind::Int16, "", true, {.error = 13}},
        {Kind::Int32, "&H8000000F", true, {.whole = -2147483633}},
        {Kind::Int32, "&HFFFF", true, {.whole = -1}},       // four hex digits are a 16-bit value
        {Kind::Int32, "&H00FFFF", true, {.whole = 65535}},
        {Kind::Int32, "-2147483643", true, {.whole = -2147483643LL}},
        {Kind::Single, "0,5", true, {.real = 0.5}},
        {Kind::Single, "32", true, {.real = 32}},
        {Kind::Single, "x", true, {.error = 13}},
        {Kind::Leading16, "40 tasti", true, {.whole = 40}},
        {Kind::Leading16, "tasti", true, {.whole = 0}},
        {Kind::Leading16, "", true, {.whole = 0}},
        {Kind::Leading16, " 1 8", true, {.whole = 18}},     // blanks inside are skipped
        {Kind::Leading16, "99999", true, {.error = 6}},
        {Kind::Leading32, "12.7", true, {.whole = 13}},      // "." is the decimal point whatever the language
        {Kind::Leading32, "2.5", true, {.whole = 2}},
        {Kind::Leading32, "12,7", true, {.whole = 12}},
        {Kind::Colour, "&HFF", true, {.whole = 255}},
        {Kind::Colour, "giallo", true, {.error = 13}},       // the loader then takes the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 '%2'").arg(int(c.kind)).arg(c.text).toStdString());
        resetStation();
        // Must come after the reset, which would wipe it, and before convert: "2.5" rounds to 2 in
        // English, but in Italian the point would group.
        station().Lingua = c.italian ? "Italiano" : "English";
        try {
            const settings::Value v = settings::convert(c.kind, c.text);
            // Reached when convert did not throw, so a row that expects 6 or 13 fails here.
            EXPECT_EQ(c.expect.error, 0) << "no error raised";
            if (c.expect.flag) { EXPECT_EQ(v.flag, *c.expect.flag); }
            if (c.expect.whole) { EXPECT_EQ(v.whole, *c.expect.whole); }
            if (c.expect.real) { EXPECT_DOUBLE_EQ(v.real, *c.expect.real); }
            if (c.expect.text) { EXPECT_EQ(v.text, *c.expect.text); }
        } catch (const AppError& e) {
            // An unexpected error fails as well, since its number is compared with 0.
            EXPECT_EQ(e.number, c.expect.error) << e.description.toStdString();
        }
    }
    resetStation();
}

TEST(SettingRules, RoomRestrictionOnlyOnRoomStations) {
    resetStation();
    station().TipoPostazione = "sala";
    // The sense is reversed: "falso" puts the restriction on and "Vero" lifts it. The
    // administrator's station stays unrestricted even with "Falso".
    EXPECT_TRUE(settings::convert(Kind::RoomRestriction, "falso").flag);
    EXPECT_FALSE(settings::convert(Kind::RoomRestriction, "Vero").flag);
    station().TipoPostazione = "Amministratore";
    EXPECT_FALSE(settings::convert(Kind::RoomRestriction, "Falso").flag);
    resetStation();
}
