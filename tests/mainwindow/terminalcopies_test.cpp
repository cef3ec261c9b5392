/*
 * Checks two copies made for the order terminals: an open order written out as a numbered text
 * file, and the variants table carried from dbZorid to DbTarvo. Each test seeds the databases
 * through a site object, makes the call, then reads back the result and the error log. The failure
 * cases matter as much: a refused call must leave the earlier copy in place.
 */
#include "mainwindow/terminalcopies.h"

#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "restaurantsite.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Order 31 has two dishes and order 32 none, so table 10 is open but has nothing to write. The
// table code '9 ' is stored with a trailing blank on purpose.
struct OrderSite : RestaurantSite {
    OrderSite() {
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti, codcollaboratore) "
                     "VALUES (31, '9 ', 'Veranda', 3, 'W1'), (32, '10', 'Veranda', 2, 'W2')");
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, numpiattiordinati, CodVariante, CodVariante2, "
                     "CodVariante3, CodVariante4, alchilo, Peso) VALUES (31, 'P1', 2, 3012, 0, 0, 3107, 0, '50'), "
                     "(31, 'P2', 1, 0, 0, 0, 0, 1, '300')");
    }
    ~OrderSite() { resetStationState(); }
};

// Rows come back in insertion order, so the comparisons also check the order of copying.
QStringList variants(platform::Database& db) {
    QStringList out;
    QSqlQuery q = db.query("SELECT CodVariante, Descrizione FROM TabellaVarianti ORDER BY rowid");
    while (q.next()) out << q.value(0).toString() + "|" + q.value(1).toString();
    return out;
}

}  // namespace

// One line per dish, the first after the order's header; every call numbers a new file.
TEST(TerminalCopies, OrderFileOfATable) {
    OrderSite s;
    const QString first = ScrivoOrdinePalmare(" 9");
    // Blanks don't hinder the match with the stored '9 ', yet the file name keeps the argument as
    // given.
    EXPECT_EQ(first, station().programFolder + "\\Stampe\\Ordine_ 9_1.Txt");
    // The weight counts only where alchilo is 1: P1's '50' is written as 0, P2's '300' as 300.
    EXPECT_EQ(platform::readLines(first), QStringList({"||31|Veranda||W1|3|P1|2|3012|0|0|3107|0|0", "|P2|1|0|0|0|0|1|300"}));
    EXPECT_EQ(lastTerminalOrderFile(), first);
    EXPECT_TRUE(ScrivoOrdinePalmare("9").endsWith("Ordine_9_2.Txt"));
    // No open order, an order without dishes, a table that is no plain name: nothing written.
    for (const char* table : {"11", "10", "..\\..\\x", "a/b"}) EXPECT_EQ(ScrivoOrdinePalmare(table), QString()) << table;
    // Refused calls neither replace the remembered file nor clear it.
    EXPECT_EQ(lastTerminalOrderFile(), station().programFolder + "\\Stampe\\Ordine_9_2.Txt");
    EXPECT_EQ(s.siteErrorLog().count("Scrivo Ordine"), 2);
}

TEST(TerminalCopies, VariantsReplacedAsOneUnit) {
    RestaurantSite s;
    DbTarvo.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES ('1', 'Vecchia')");
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Funghi', 1), ('7', 'Panna', 0)");
    EXPECT_TRUE(AggiornaVariantiNelMorvik());
    EXPECT_EQ(variants(DbTarvo), QStringList({"12|Funghi", "7|Panna"}));
    // The flag must read 1 after success and failure alike, since 0 keeps other users of DbTarvo
    // waiting.
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);

    dbZorid.exec("DROP TABLE TabellaVarianti");  // the copy fails: the terminals keep theirs
    EXPECT_FALSE(AggiornaVariantiNelMorvik());
    EXPECT_EQ(variants(DbTarvo), QStringList({"12|Funghi", "7|Panna"}));
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
    EXPECT_TRUE(s.siteErrorLog().contains("AggiornaVariantiNelMorvik"));
    EXPECT_FALSE(GestioneFileDaSlave());  // nothing from the slave stations is handled
}
