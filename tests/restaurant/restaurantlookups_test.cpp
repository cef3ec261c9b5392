/*
 * Checks the restaurant's lookups against a site built anew for each test: bill files on disk,
 * deletion of receipts and invoices, dining rooms and table positions, inventories, and price
 * lists with linked barcodes. Rows or files are put in first, then the loader is called where the
 * lookup works from memory (customers, rooms, price lists), then the answer is compared. Several
 * tests end by closing a database or dropping a table, to pin what the caller gets on failure, so
 * those steps must stay after the ordinary checks. Handlers installed globally are cleared again
 * before their test ends.
 */
#include "restaurant/bill/billfiles.h"
#include "core/data/databaseset.h"
#include "restaurant/tableplan/diningrooms.h"
#include "warehouse/inventory.h"
#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "masterdata/pricelists.h"
#include "restaurant/bill/restaurantbills.h"
#include "restaurant/base/restaurantstate.h"
#include "core/settings/stationroot.h"
#include "core/base/stationstate.h"
#include "masterdata/customers.h"
#include "modalscript.h"
#include "restaurantsite.h"
#include "uifixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct Site : RestaurantSite {
    // The folder is relative to the site, as writeFile takes it; the lookups answer with backslash
    // paths under station().PathFattureRicevute instead.
    QString billFolder(const QString& sub = QString()) const { return "Fatture-Ricevute" + (sub.isEmpty() ? "" : "/" + sub); }
    void bill(const QString& relative, const QByteArray& body = "x\r\n") { writeFile(billFolder() + "/" + relative, body); }
};

QString fileName(const QString& systemPath) { return systemPath.section('\\', -1); }

}  // namespace

TEST(BillFiles, InvoiceFoundByWholeNumberAndDate) {
    Site site;
    QDir().mkpath(site.path("Fatture-Ricevute/Storico2024"));
    site.bill("Fat000123_Tav7_05_03_2024_21_30.txt");   // invoice 123, not 12
    site.bill("Fat00012_Tav7_06_03_2024_21_30.txt");    // invoice 12 of another day
    site.bill("Fat00013_Tav7_05_03_2024_21_30.txt");
    site.bill("Fat00012_Tav7_05_03_2024_21_30.txt");
    site.bill("Fat00012_Tav9_05_03_2024_22_10.txt");    // later in name order
    site.bill("Fat123456_Tav1_05_03_2024_12_00.txt");
    site.bill("Ric00012_Tav7_05_03_2024_21_30.txt");

    // "12/24" with "05/03/2024" must match 00012 and 05_03_2024 in the name. Both the Tav7 and the
    // Tav9 file fit, and the first in name order wins.
    const QString found = CercaNomeFileRicFat("12/24", "05/03/2024");
    EXPECT_EQ(found, station().PathFattureRicevute + "\\Fat00012_Tav7_05_03_2024_21_30.txt");
    // Neither the padding zeros nor the form of the date matter: 123456 has no zeros in front, and
    // 5/3/2024 finds 05_03_2024.
    EXPECT_EQ(fileName(CercaNomeFileRicFat("123456/24", "5/3/2024")), "Fat123456_Tav1_05_03_2024_12_00.txt");
    EXPECT_EQ(CercaNomeFileRicFat("14/24", "05/03/2024"), "");
    // 1 is the leading digit of 12 and 13, so a match on part of the number would wrongly find a
    // file here.
    EXPECT_EQ(CercaNomeFileRicFat("1", "05/03/2024"), "");

    // The main folder still holds two files that fit, yet the one in the year's subfolder is now
    // the answer.
    site.bill("Storico2024/Fat00012_Tav3_05_03_2024_20_00.txt");
    EXPECT_EQ(CercaNomeFileRicFat("12/24", "05/03/2024"),
              station().PathFattureRicevute + "\\Storico2024\\Fat00012_Tav3_05_03_2024_20_00.txt");

    // Unreadable number or date: nothing found, logged.
    EXPECT_EQ(CercaNomeFileRicFat("1'2/24", "05/03/2024"), "");
    EXPECT_EQ(CercaNomeFileRicFat("12/24", "domani"), "");
    EXPECT_TRUE(site.errorLog().contains("CercaNomeFileRicFat"));
}

TEST(BillFiles, CustomerReadBack) {
    Site site;
    // Fields: a header, the customer's block, the kind, then six fields before "Fine".
    const QByteArray body =
        "Intestazione\r\n"
        "|C Ristorante da Gino, \"Via Roma, 1\"\r\n"
        "|B Bianchi Srl\r\n"
        "Torino\r\n"
        "P.IVA 123\r\n"
        "|C Fattura n. 12\r\n"
        "|R  Rossi Mario \r\n"
        "a\r\nb\r\nc\r\nd\r\ne\r\n"
        "Fine\r\n";
    // A comma ends a field unless quoted, so the second line gives two fields. Counting from 0,
    // the kind "Fattura n. 12" is field 6 and "Fine" field 13. The first candidate is 13 - 6 = 7,
    // Rossi Mario; the second is 6 - 5 = 1, Ristorante da Gino, cut at the comma and without its
    // "|C" mark.
    site.bill("f.txt", body);
    const QString file = station().PathFattureRicevute + "\\f.txt";
    // No customer of the first candidate's name: the field five before the kind's field.
    EXPECT_EQ(CercaClienteFileRicFat(file), " Ristorante da Gino");
    // A customer whose name differs in case or in the blanks around it is the same customer.
    DbPuntoCassa.exec("INSERT INTO Clienti (Ragione_Sociale) VALUES ('ROSSI MARIO ')");
    // The insert changes the table alone; the customers held in memory must be loaded again before
    // the lookup can match the new name.
    CaricaClientiRAM();
    // The name comes back as the bill spells it, trimmed, not in the capitals of the customer
    // table.
    EXPECT_EQ(CercaClienteFileRicFat(file), "Rossi Mario");

    // Without the kind the first candidate is returned all the same (the second cannot be taken).
    site.bill("g.txt", "h\r\nx1\r\nx2\r\nNeri Anna\r\n1\r\n2\r\n3\r\n4\r\n5\r\nFine\r\n");
    EXPECT_EQ(CercaClienteFileRicFat(station().PathFattureRicevute + "\\g.txt"), "Neri Anna");
    // Too short, or missing: empty, logged.
    site.bill("h.txt", "h\r\n1\r\nFine\r\n");
    EXPECT_EQ(CercaClienteFileRicFat(station().PathFattureRicevute + "\\h.txt"), "");
    EXPECT_EQ(CercaClienteFileRicFat(station().PathFattureRicevute + "\\none.txt"), "");
    EXPECT_TRUE(site.errorLog().contains("Modulo zorid"));
}

TEST(BillFiles, ReadingStopsAfterThreeHundredFields) {
    Site site;
    QByteArray body = "h\r\n";
    for (int i = 0; i < 320; ++i) body += "f" + QByteArray::number(i) + "\r\n";
    site.bill("long.txt", body);
    // With h as field 1, fN is field N + 2, so the 300th field is f298. As with "Fine", five
    // fields follow the candidate before the end, f294 to f298, which leaves f293.
    EXPECT_EQ(CercaClienteFileRicFat(station().PathFattureRicevute + "\\long.txt"), "f293");
}

TEST(RestaurantBills, DeletionKeepsTheOtherKind) {
    Site site;
    QStringList notices;
    // The handler collects the notices in a local list by reference, so it has to be removed
    // before the test returns.
    setThemedNoticeHandler([&](const QString& t, int, const QString&) { notices << t; });
    dbContabilita.exec("INSERT INTO Ricevute (CodRicevuta) VALUES ('12'), ('13')");
    dbContabilita.exec("INSERT INTO RicevuteStFiscale (CodRicevuta) VALUES ('12')");
    dbContabilita.exec("INSERT INTO Fatture (NumFattura) VALUES ('12')");
    dbContabilita.exec("INSERT INTO StoricoComande (cod_fattura_ricevuta, flag_fattura) VALUES ('12', 0), ('12', 1), ('13', 0)");
    // Kind 0 is a receipt and 1 an invoice. Both share number 12 here, so the history rows must be
    // told apart by flag_fattura as well as by number.
    EliminaRicevutaFattura("12", 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Ricevute").toInt(), 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM RicevuteStFiscale").toInt(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Fatture").toInt(), 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM StoricoComande WHERE cod_fattura_ricevuta = '12'").toInt(), 1);
    EliminaRicevutaFattura("12", 1);
    // No invoice 99 exists; deleting it is no error and still gives the closing notice, hence
    // three notices below.
    EliminaRicevutaFattura("99", 1);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Fatture").toInt(), 0);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM StoricoComande").toInt(), 1);
    EXPECT_EQ(notices, QStringList(3, "Operazione terminata."));

    // A failure deletes nothing and reaches the caller.
    dbContabilita.exec("DROP TABLE RicevuteStFiscale");
    EXPECT_THROW(EliminaRicevutaFattura("13", 0), AppError);
    EXPECT_EQ(dbContabilita.scalar("SELECT COUNT(*) FROM Ricevute").toInt(), 1);
    setThemedNoticeHandler({});
}

TEST(DiningRooms, ListAndCurrentRoom) {
    struct Case {
        QStringList rooms;
        QString last;  // "" : no SetRun.INI
        QString current;
        int index;
    };
    // A last room that is unknown, or differs in case as "veranda" does, falls back to the first
    // room. Of two rooms named "Bis" the first counts, index 2. With no rooms the current one is
    // "*" at index 1.
    const Case cases[] = {
        {{}, "", "*", 1},
        {{"Sala", "Veranda", "Giardino"}, "Giardino", "Giardino", 3},
        {{"Sala", "Veranda"}, "veranda", "Sala", 1},
        {{"Sala", "Veranda"}, "Terrazza", "Sala", 1},
        {{"Sala", "Bis", "Bis"}, "Bis", "Bis", 2},
    };
    for (const Case& c : cases) {
        Site site;
        // Added last to first: the list follows CodSala, not the order of the rows.
        for (qsizetype i = c.rooms.size() - 1; i >= 0; --i)
            dbZorid.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (?, ?)", {i + 1, c.rooms[i]});
        if (!c.last.isEmpty()) site.setIni("DataBase/SetRun.INI", "Stanza", "UltimaStanza", c.last);
        LeggiUltimaStanza();
        const RestaurantState& rs = restaurantState();
        EXPECT_EQ(rs.StanzaCorrente, c.current) << c.last.toStdString();
        EXPECT_EQ(rs.IndiceStanzaCorrente, c.index) << c.last.toStdString();
        // Rooms are numbered from 1, so entry 0 is extra: 1 + 30 = 31 entries, with "*" in those
        // no room fills.
        ASSERT_EQ(rs.ElencoStanze.size(), 31u);
        for (int i = 1; i <= 30; ++i) EXPECT_EQ(rs.ElencoStanze[i], i <= c.rooms.size() ? c.rooms[i - 1] : "*");
    }
}

TEST(DiningRooms, MoreThanThirtyRooms) {
    Site site;
    for (int i = 1; i <= 32; ++i) dbZorid.exec("INSERT INTO TabellaSale (CodSala, Sala) VALUES (?, ?)", {i, QString("S%1").arg(i)});
    site.setIni("DataBase/SetRun.INI", "Stanza", "UltimaStanza", "S31");
    LeggiUltimaStanza();
    // Thirty is the least size, not a limit: 32 rooms give 32 + 1 = 33 entries, and room 31 can
    // still be the current one.
    EXPECT_EQ(restaurantState().ElencoStanze.size(), 33u);
    EXPECT_EQ(restaurantState().StanzaCorrente, "S31");
    EXPECT_EQ(restaurantState().IndiceStanzaCorrente, 31);
}

TEST(DiningRooms, NewTablePosition) {
    Site site;
    // The apostrophe checks that the room's name reaches the query intact.
    restaurantState().StanzaCorrente = "Sala d'Oro";
    EXPECT_EQ(ControllaCoordinateTavolo(), "3000");
    dbZorid.exec("INSERT INTO TabellaTavoli (Sala, Top) VALUES ('Sala d''Oro', -5), ('Sala d''Oro', 0), ('Sala d''Oro', NULL)");
    // Tops that are negative, zero or NULL leave the starting value of 3000 unchanged.
    EXPECT_EQ(ControllaCoordinateTavolo(), "3000");
    dbZorid.exec("INSERT INTO TabellaTavoli (Sala, Top) VALUES ('Sala d''Oro', 500), ('Sala d''Oro', 2500), "
                 "('Sala d''Oro', 1200), ('Altra', 9000)");
    // The largest Top in this room is 2500, and 2500 + 1000 = 3500. The 9000 belongs to another
    // room and must not count.
    EXPECT_EQ(ControllaCoordinateTavolo(), "3500");
    dbZorid.close();
    EXPECT_EQ(ControllaCoordinateTavolo(), "3000");
    EXPECT_TRUE(site.errorLog().contains("ControllaCoordinateTavolo"));
}

TEST(Inventory, OnePerDateAndLaterInventoriesCloseTheBooks) {
    Site site;
    const QDateTime day(QDate(2026, 3, 31), QTime(0, 0));
    EXPECT_FALSE(CheckChiusuraContabile(day));
    // Figures arrive as text in the Italian form: "1.234,5" is 1234.5 and "2,50" is 2.5. The "x"
    // can't be read as a quantity.
    const std::vector<StockListLine> lines = {{"800123", "1.234,5", "2,50", "4"}, {"800124", "x", "1", "2"}};
    EXPECT_EQ(registerInventory(day, "Fine marzo", "100", lines), InventoryResult::Stored);
    // The date alone decides: another description and an empty list are refused too, and no second
    // heading is stored.
    EXPECT_EQ(registerInventory(day, "Di nuovo", "0", {}), InventoryResult::AlreadyStored);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM ListaInventari").toInt(), 1);
    QSqlQuery q = DbStoricoCassa.query("SELECT IdInventario, IdMagazzino, BarCode, Quantità, Costo, PrezzoVendita "
                                       "FROM InventarioProdotti ORDER BY BarCode");
    ASSERT_TRUE(q.next());
    const QVariant id = DbStoricoCassa.scalar("SELECT IdInventario FROM ListaInventari");
    EXPECT_EQ(q.value(0), id);
    EXPECT_EQ(q.value(1).toInt(), 100);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 2.5);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(3).isNull());  // unreadable quantity: the line is kept without it
    EXPECT_EQ(q.value(0), id);

    EXPECT_FALSE(CheckChiusuraContabile(day));
    // A day is closed when an inventory of a later date exists. The one of 31 March closes 30
    // March, but neither its own day nor the next.
    EXPECT_TRUE(CheckChiusuraContabile(day.addDays(-1)));
    EXPECT_FALSE(CheckChiusuraContabile(day.addDays(1)));
    DbStoricoCassa.close();
    EXPECT_TRUE(CheckChiusuraContabile(day.addDays(1)));  // unknown: treated as closed
    EXPECT_EQ(registerInventory(day.addDays(5), "x", "1", {}), InventoryResult::Failed);
}

TEST(PriceLists, ActiveListPricesAndLinkedBarcodes) {
    Site site;
    CaricaListini();
    EXPECT_FALSE(priceLists().ListinoAttivo);
    // With no active list the price passed in comes straight back.
    EXPECT_EQ(CheckPrezzoListino("A1", platform::Currency::fromText("3.5")), platform::Currency::fromText("3.5"));

    DbPuntoCassa.exec("INSERT INTO ListiniSalvati (IdListino, Attivo) VALUES (1, 0), (2, 1), (3, 1)");
    DbPuntoCassa.exec("INSERT INTO ListinoProdotti (IdListino, CodBarre, PrezzoListino) VALUES "
                      "(1, 'A1', 9), (2, 'A1', 2), (2, 'a2', 4), (3, 'A1', 7), (3, 'B', 1.25), (3, 'C', 'x')");
    // Widened to double, 12.90f is about 12.8999996; the price read back must still be exactly
    // 12.90.
    DbPuntoCassa.exec("INSERT INTO ListinoProdotti (IdListino, CodBarre, PrezzoListino) VALUES (3, 'D', ?)", {double(12.90f)});
    CaricaListini();
    EXPECT_TRUE(priceLists().ListinoAttivo);
    // Lists 2 and 3 are active and have six rows between them, of which five entries are expected
    // in memory.
    EXPECT_EQ(priceLists().ListinoRam.size(), 5u);
    EXPECT_EQ(CheckPrezzoListino("A1", platform::Currency::fromText("3.5")), platform::Currency(2));     // the entry loaded first
    EXPECT_EQ(CheckPrezzoListino("A2", platform::Currency::fromText("3.5")), platform::Currency::fromText("3.5"));   // case-sensitive
    EXPECT_EQ(CheckPrezzoListino("a2", platform::Currency::fromText("3.5")), platform::Currency(4));
    EXPECT_EQ(CheckPrezzoListino("B", 0), platform::Currency::fromText("1.25"));
    EXPECT_EQ(CheckPrezzoListino("C", 5), platform::Currency(5));  // no number: the product's own price, never 0
    EXPECT_EQ(CheckPrezzoListino("D", 5), platform::Currency::fromText("12.90"));
    // Prices are answered from memory, so the change counts after the next load.
    DbPuntoCassa.exec("UPDATE ListiniSalvati SET Attivo = 0");
    CaricaListini();
    EXPECT_TRUE(priceLists().ListinoRam.empty());

    DbPuntoCassa.exec("INSERT INTO LinkBarCode (CodiceBarre, CodiceProdotto) VALUES ('80''12', '15'), ('999', '77')");
    // The lookup takes two steps, from barcode to product code to the number this function gives.
    // "80'12" leads to 15 and so to 4; 999 leads to 77, which gives 0.
    setProductCodeLookup([](const QString& code) { return code == "15" ? 4 : 0; });
    EXPECT_EQ(CercaLinkBarCode("80'12"), 4);
    EXPECT_EQ(CercaLinkBarCode("999"), 0);  // linked to no product
    EXPECT_EQ(CercaLinkBarCode("123"), 0);
    setProductCodeLookup({});
    // The product code is read from the link itself, so it is found even with the lookup function
    // removed.
    EXPECT_EQ(linkedProductCode("80'12"), "15");
    DbPuntoCassa.close();
    // A closed database raises an error, so it can't be mistaken for the 0 of an unlinked barcode.
    EXPECT_THROW(CercaLinkBarCode("1"), AppError);
}

TEST(Inventory, StockWindowListWithNotices) {
    UiFixture site(Site::options());
    ListModel stock;
    for (const char* barcode : {"A1", "B2"}) {
        // The window's list is read by column position: sub-item 1 holds the barcode and 10 the
        // selling price, checked below as 2.
        ListItem& it = stock.add("x");
        it.setSubItems(1, barcode);
        it.setSubItems(4, "3");
        it.setSubItems(6, "1,5");
        it.setSubItems(10, "2");
    }
    const QDateTime day(QDate(2026, 2, 1), QTime(0, 0));
    {
        ModalScript script;
        script.expect("frmInfo");
        RegistraInventario(day, "Febbraio", stock, "0");
        EXPECT_EQ(script.shown()[0].texts["lblMsg"], "operazione terminata");
        EXPECT_GE(site.clock().waitedMs(), 2000);
    }
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM InventarioProdotti WHERE IdMagazzino = 0 AND PrezzoVendita = 2").toInt(), 2);
    ModalScript script;
    script.expect("frmInfo");
    // The same day again brings the other notice, and the two stored lines stay as they are.
    RegistraInventario(day, "Ancora", stock, "0");
    EXPECT_EQ(script.shown()[0].texts["lblMsg"], QString::fromUtf8("Inventario già memorizzato"));
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM InventarioProdotti").toInt(), 2);
}
