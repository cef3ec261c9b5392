/*
 * Checks the translation between a variant's text, its numeric code and its price, and the dish
 * prices built on it. The Variants fixture fills the archive with prices that are positive,
 * negative, zero and NULL, and with two dishes. TrovaCodiceVariante turns a text into
 * "code-value", or with true as second argument prices a code; TrovaNomeVariante goes the other
 * way. AggiunteDaVariante and CostoRealePiatto then add up such codes.
 */
#include "restaurantsite.h"
#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "restaurant/dishes/variantcodes.h"

#include <gtest/gtest.h>

namespace {

struct Variants : RestaurantSite {
    Variants() {
        dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Formaggio', 1.5), "
                     "('5', 'Pancetta', 2), ('7', 'Ben cotto', NULL), ('8', 'Sconto', -1.5), ('9', 'Gratis', 0), "
                     "('123', 'Tartufo', 4), ('13', '+Doppio', 1)");
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, nomeitaliano, CostoMenu, TipoPiatto) VALUES "
                     "('000010', 'Carb', 'Carbonara', 8, 'Primi'), ('000011', 'Acqua', 'Acqua', 0, NULL)");
    }
};

}  // namespace

TEST(VariantCodes, TextToCodeAndValue) {
    Variants site;
    // A code is 3, a kind digit and the archive number. Kind 0 is plus, 1 minus, 2 plain, and 3 to
    // 9 stand for 2 to 8 pieces: "3 Formaggio" gives 34 and 12 at 3 x 1.5 = 4,5. A minus costs
    // nothing, a NULL Valore leaves the price blank, and +Doppio is found under its full name
    // before the plus is read as a sign.
    const std::pair<const char*, const char*> cases[] = {
        {"Formaggio", "3212-1,5"},   {"+Formaggio", "3012-1,5"},  {"-Formaggio", "3112-0"},   {"3 Formaggio", "3412-4,5"},
        {"8 Formaggio", "3912-12"},  {"-2 Pancetta", "315-0"},    {"+-Pancetta", "305-2"},    {"formaggio", "3212-1,5"},
        {"Ben cotto", "327-"},       {"Sconto", "328--1,5"},      {"+Doppio", "3213-1"},      {"Nessuna", "0-0"},
        {"", "0-0"},                 {"Segue", "797-0"},          {"xx segue antipasti", "798-0"},
        {"SEGUE PRIMI subito", "799-0"}, {"3 Tartufo", "34123-12"},  // beyond 16 bits: kept whole
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(TrovaCodiceVariante(text, false), expected) << text;
    const std::pair<const char*, const char*> byCode[] = {
        {"3412", "0-4,5"}, {"3112", "0-0"}, {"3012", "0-1,5"}, {"0", "0-0"}, {"797", "0-0"}, {"34123", "0-12"},
    };
    for (const auto& [code, expected] : byCode) EXPECT_EQ(TrovaCodiceVariante(code, true), expected) << code;
    EXPECT_FALSE(site.siteErrorLog().contains("TrovaCodiceVariante"));
    EXPECT_EQ(TrovaCodiceVariante("3299", true), "0-0");  // a code the table does not hold is logged
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("Modulo_FUNZIONI-TrovaCodiceVariante"));
}

TEST(VariantCodes, EmptyCourseCallTextsMatchNothing) {
    Variants site;
    // Every string contains the empty string, so without a check for it an empty course text would
    // turn any variant into a course call.
    ParoleChiave().entries["SeguePrimi"] = "";
    ParoleChiave().entries["Segue"] = "";
    EXPECT_EQ(TrovaCodiceVariante("Formaggio", false), "3212-1,5");
    EXPECT_EQ(TrovaCodiceVariante("", false), "0-0");
}

TEST(VariantCodes, CodeToTextRoundTrips) {
    Variants site;
    const std::pair<qint32, const char*> cases[] = {
        {3412, "3 Formaggio"}, {3912, "8 Formaggio"}, {3212, "Formaggio"}, {3012, "+Formaggio"}, {3112, "-Formaggio"},
        {0, ""}, {798, "Segue Antipasti"}, {12, "Formaggio"}, {3299, ""}, {34123, "3 Tartufo"},
    };
    for (const auto& [code, expected] : cases) EXPECT_EQ(TrovaNomeVariante(code), expected) << code;
    // Runs through the ten kinds with archive number 5, from 305 to 395; text and code must lead
    // back to each other.
    for (int kind = 30; kind <= 39; ++kind) {
        const qint32 code = QString("%1%2").arg(kind).arg(5).toInt();
        EXPECT_EQ(splitVariantCodeValue(TrovaCodiceVariante(TrovaNomeVariante(code), false)).code, code) << code;
    }
}

TEST(VariantCodes, PricesOfVariantsAndDishes) {
    Variants site;
    EXPECT_EQ(TrovaCodiceVar("Formaggio"), 12);
    EXPECT_EQ(TrovaCodiceVar("+Formaggio"), 0);
    EXPECT_TRUE(CheckPrezzoVariante("Formaggio"));
    EXPECT_FALSE(CheckPrezzoVariante("+Formaggio"));
    EXPECT_FALSE(CheckPrezzoVariante("Gratis"));
    EXPECT_FALSE(CheckPrezzoVariante("Ben cotto"));
    using platform::Currency;
    EXPECT_EQ(AggiunteDaVariante({3212, 3312, 327, 0}), Currency::fromText("4.5"));  // empty Valore adds nothing
    EXPECT_EQ(AggiunteDaVariante({328, 3112, 797, 0}), Currency::fromText("-1.5"));  // a negative Valore keeps its sign
    // The dish's 8 plus 1.5 plus 2 x 1.5. A dish priced at zero, like Acqua below, stays at zero
    // whatever its variants cost.
    EXPECT_EQ(CostoRealePiatto("Carbonara", {3212, 3312, 0, 0}), Currency::fromText("12.5"));
    EXPECT_EQ(CostoRealePiatto("Acqua", {3212, 0, 0, 0}), Currency());
    EXPECT_EQ(CostoRealePiatto("Nessuno", {3212, 0, 0, 0}), Currency());
    EXPECT_EQ(TrovaNomePiatto("000010"), "Carbonara");
    EXPECT_EQ(TrovaNomePiatto("999"), "");
    EXPECT_EQ(RicavaGenere("000010", true), "Primi");
    EXPECT_EQ(RicavaGenere("carb", false), "Primi");
    EXPECT_EQ(RicavaGenere("000010", false), "");
    EXPECT_EQ(RicavaGenere("000011", true), "");
}
