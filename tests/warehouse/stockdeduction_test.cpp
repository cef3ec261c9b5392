#include "core/data/databaseset.h"
#include "warehouse/stockdeduction.h"
#include "sitefixture.h"

#include <gtest/gtest.h>

namespace {
QVariantList stock() {
    QVariantList out;
    QSqlQuery q = DbBar.query("SELECT Quantità FROM Magazzino ORDER BY rowid");
    while (q.next()) out << q.value(0);
    return out;
}
}  // namespace

TEST(StockDeduction, LowersTheFirstRowOfTheCode) {
    SiteFixture site(SiteFixture::Options{.openDatabases = true});
    for (const auto& [code, qty] : std::vector<std::pair<QString, QVariant>>{
             {"101", 2.0}, {"101", 5.0}, {"L'ANTICA", 4.0}, {"202", QVariant()}, {"303", 1.5}})
        DbBar.exec("INSERT INTO Magazzino (CodMateriale, Quantità) VALUES (?, ?)", {code, qty});

    DetraiMagZorid("101", 3);        // 2 -> -1; the second row of the code stays
    DetraiMagZorid("l'antica", 1);   // codes compare as the original engine did, quote included
    DetraiMagZorid("202", 1);        // empty stays empty
    DetraiMagZorid("303", -0.5);     // a negative quantity raises the stock
    DetraiMagZorid("999", 1);        // no such item: nothing
    const QVariantList s = stock();
    ASSERT_EQ(s.size(), 5);
    EXPECT_DOUBLE_EQ(s[0].toDouble(), -1.0);
    EXPECT_DOUBLE_EQ(s[1].toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(s[2].toDouble(), 3.0);
    EXPECT_TRUE(s[3].isNull());
    EXPECT_DOUBLE_EQ(s[4].toDouble(), 2.0);
    EXPECT_TRUE(site.readFile("DataBase/Errori.ini").isEmpty());
}

TEST(StockDeduction, FailureIsLogged) {
    SiteFixture site;  // databases not open
    DetraiMagZorid("101", 1);
    EXPECT_TRUE(QString::fromLatin1(site.readFile("DataBase/Errori.ini")).contains("*-Modulo_FUNZIONI-DetraiMagZorid-]"));
}
