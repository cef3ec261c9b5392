/*
 * Checks small restaurant routines against scratch data: unlock files for tables, scanned codes,
 * dish copies for terminals, bill totals, takings by payment form and invoice customers. Each test
 * first builds a site object, then fills global vectors, databases or the callbacks of
 * orderNeighbours(), calls a routine and reads back its result, the stored rows and often the
 * error logs. The callbacks point into objects local to the test, so the routines have to run
 * while those objects live. Within a test the steps build on each other, since files, rows and
 * recorded calls carry over from one step to the next.
 */
#include "restaurantsite.h"
#include "core/base/listmodel.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "masterdata/customers.h"
#include "platform/paths.h"
#include "restaurant/bill/billlines.h"
#include "restaurant/bill/billroutines.h"
#include "core/base/saleline.h"
#include "restaurant/dishes/dishalignment.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/orders/scannedcodes.h"
#include "restaurant/orders/tableunlock.h"
#include "warehouse/scanlists.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <map>

namespace {

// Table buttons held in memory: the keys of colour decide which tables have a button, and enabled
// records the calls to enable in order. backColor uses at(), which throws for a table without a
// button, so hasButton has to be asked first.
struct Buttons : TableButtonsRole {
    std::map<int, WinColor> colour;
    QList<int> enabled;
    bool hasButton(int t) const override { return colour.count(t) > 0; }
    WinColor backColor(int t) const override { return colour.at(t); }
    void enable(int t) override { enabled << t; }
};

// A site with an unlock folder and three table buttons. The callback captures this and hands out
// the address of buttons, so the object must stay where it was built and outlive the calls made
// through it.
struct Unlock : RestaurantSite {
    Unlock() {
        QDir().mkpath(dir());
        // The same colour as buttons 3 and 7 below, which makes those two tables occupied; 5 has
        // another colour and must not be released.
        stationSettings().ColoreOccupato = 0xC0C0FF;
        buttons.colour = {{3, 0xC0C0FF}, {5, 0xC0FFC0}, {7, 0xC0C0FF}};
        orderNeighbours().tableButtons = [this] { return &buttons; };
    }
    QString dir() const { return platform::localPath(station().programFolder + "\\SbloccoTavoli"); }
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. The message is all in the file's name.
    void drop(const QString& name) const { QFile(QDir(dir()).filePath(name)).open(QIODevice::WriteOnly); }
    QStringList files() const { return QDir(dir()).entryList(QDir::Files, QDir::Name); }
    Buttons buttons;
};

}  // namespace

TEST(UnlockFiles, SingleTableFiles) {
    Unlock site;
    EXPECT_EQ(GestioneFineSbloccoTavolo(), 0);  // empty folder
    // A table number is a 16-bit one: 40000 is no table (logged, 0).
    const std::pair<const char*, qint32> cases[] = {{"12.Ok", 12}, {"0.Ok", 0}, {"ab.Ok", 0}, {"12.OK", 0},
                                                    {"32767.Ok", 32767}, {"40000.Ok", 0}};
    for (const auto& [name, expected] : cases) {
        // The logs grow from case to case, so a new entry shows as a longer text than before the
        // call.
        const QString logBefore = site.errorLog() + site.siteErrorLog();
        site.drop(name);
        EXPECT_EQ(GestioneFineSbloccoTavolo(), expected) << name;
        EXPECT_TRUE(site.files().isEmpty()) << name;
        const bool logged = (site.errorLog() + site.siteErrorLog()).size() > logBefore.size();
        // A result of 0 is logged when the name could not be read as a table. "0.Ok" is a readable
        // zero and gives 0 silently.
        EXPECT_EQ(logged, expected == 0 && QString(name) != "0.Ok") << name;
    }
    // 9 is created before 5, yet 5 is served first, so the order of creation does not decide.
    site.drop("9.Ok");
    site.drop("5.Ok");
    EXPECT_EQ(GestioneFineSbloccoTavolo(), 5);  // one file a call
    EXPECT_EQ(site.files(), QStringList({"9.Ok"}));
}

TEST(UnlockFiles, ListFilesReleaseOccupiedTables) {
    Unlock site;
    SbloccaTavoloJap();  // nothing to do
    // The 0 between the two tables is passed over: 3 and 7 are enabled, in the order of the name.
    site.drop("3;0;7.Ok");
    SbloccaTavoloJap();
    EXPECT_EQ(site.buttons.enabled, QList<int>({3, 7}));
    EXPECT_TRUE(site.files().isEmpty());
    site.buttons.enabled.clear();
    site.drop("3;;5.Ok");  // an empty entry is logged; table 5 is not occupied
    SbloccaTavoloJap();
    EXPECT_EQ(site.buttons.enabled, QList<int>({3}));
    site.buttons.enabled.clear();
    site.drop("3;99.Ok");  // no button 99: logged and skipped, the file goes and later files are served
    site.drop("7.Ok");
    SbloccaTavoloJap();
    EXPECT_EQ(site.buttons.enabled, QList<int>({3}));
    EXPECT_EQ(site.files(), QStringList({"7.Ok"}));
    // The record is not cleared before this call, so the 3 expected below is left from the
    // previous file and the 7 comes from this one.
    SbloccaTavoloJap();
    EXPECT_EQ(site.buttons.enabled, QList<int>({3, 7}));
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("Modulo_FUNZIONI-SbloccaTavoloJap"));
}

TEST(ScannedCodes, ProductBarcodeOfAScannedCode) {
    RestaurantSite site;
    // The first field is compared with the first four characters of a scanned code. "1234" is
    // there to match, "0000" and "A123" to be refused although codes below begin with them.
    VettoreGiochi = {{"0000", "zero", "1"}, {"A123", "letters", "2"}, {"1234", "Lotto", "3"}, {}};
    // A scale label matches on its first seven characters, and the next five are the amount in
    // hundredths: 2001234 01234 5 finds 2001234000007 with 12.34. When those five are not a
    // number, as in "ab345", the amount is 0.
    VettoreBilance = {{"", "empty", "4"}, {"2001234000007", "Mele", "5"}, {"1234567000001", "Pere", "6"}, {}};
    BarCodePeso = "PESO";
    struct Case {
        QString code;
        QString result, variable;
        bool weighed;
        double amount;
    } cases[] = {
        {"1234999", "1234", "1234999", false, 0},             // a game ticket, even when it is also a scale label
        {"9123499", "9123499", "9123499", false, 0},
        {"2001234012345", "2001234000007", "2001234012345", true, 12.34},
        {"2001234ab3457", "2001234000007", "2001234ab3457", true, 0},
        {"1234567000009", "1234", "1234567000009", false, 0},  // first four characters win
        {"9111119001509", "PESO", "9111119001509", true, 1.5},
        {QString::fromUtf8("§8001\r\n+"), "8001", "8001", false, 0},
        {"0000123", "0000123", "0000123", false, 0},          // an all-zero barcode never matches
        {"A123xyz", "A123xyz", "A123xyz", false, 0},          // nor one that begins with a letter
    };
    for (Case& c : cases) {
        // FiltroBarCode may rewrite its argument, as with the code that loses its symbols and line
        // end, so it gets a copy and c.code stays intact for the messages.
        QString variable = c.code;
        // Both globals start from a value the case does not expect, so a call that left them
        // untouched would fail.
        ProdottoPesato = !c.weighed;
        ImportoPesato = 99;
        EXPECT_EQ(FiltroBarCode(variable), c.result) << c.code.toStdString();
        EXPECT_EQ(variable, c.variable) << c.code.toStdString();
        EXPECT_EQ(ProdottoPesato, c.weighed) << c.code.toStdString();
        EXPECT_DOUBLE_EQ(ImportoPesato.toDouble(), c.amount) << c.code.toStdString();
    }
    VettoreGiochi.clear();  // a station whose lists were never filled
    VettoreBilance.clear();
    BarCodePeso.clear();
    QString label = "2001234012345";
    EXPECT_EQ(FiltroBarCode(label), "2001234012345");
    QString weight = "9111119001509";
    // The result is the content of BarCodePeso, now empty, but the code still counts as weighed.
    EXPECT_EQ(FiltroBarCode(weight), "");
    EXPECT_TRUE(ProdottoPesato);
}

TEST(DishAlignment, TerminalCopiesFollowTheArchive) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb, CostoMenu, CentroProduzione) VALUES ('1', 'Carb', 8, 'Cucina'), ('2', 'Acqua', 1, '')");
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione, Valore) VALUES ('12', 'Formaggio', 1.5)");
    // Dish 9 exists in the terminals' copy alone and must be gone after the alignment.
    DbTarvo.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES ('9', 'Tolto')");
    EXPECT_TRUE(AllineaPortateMorvik());
    QStringList dishes;
    for (QSqlQuery q = DbTarvo.query("SELECT CodPiatto, NomeAbb, CostoMenu, CentroProduzione FROM TabellaPiatti ORDER BY CodPiatto"); q.next();)
        dishes << QString("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    EXPECT_EQ(dishes, QStringList({"1|Carb|8|Cucina", "2|Acqua|1|"}));
    EXPECT_EQ(DbTarvo.scalar("SELECT Descrizione || Valore FROM TabellaVarianti").toString(), "Formaggio1.5");
    // A failing variant copy leaves the terminals' variants as they were; the dish copy done stays.
    dbZorid.exec("DELETE FROM TabellaPiatti WHERE CodPiatto = '2'");
    // Changing the value in the archive tells a copied variant from a kept one: 1.5 after the
    // failing call means the old row survived.
    dbZorid.exec("UPDATE TabellaVarianti SET Valore = 2");
    DbTarvo.exec("CREATE TRIGGER refuse BEFORE INSERT ON TabellaVarianti BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_FALSE(AllineaPortateMorvik());
    // Dish 2 is gone here although the call returned false, so the result covers both copies and
    // does not mean that nothing changed.
    EXPECT_EQ(DbTarvo.scalar("SELECT GROUP_CONCAT(CodPiatto) FROM TabellaPiatti").toString(), "1");
    EXPECT_EQ(DbTarvo.scalar("SELECT Descrizione || Valore FROM TabellaVarianti").toString(), "Formaggio1.5");
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("ModuloFUNZIONI-AllineaPortateMorvik"));
    // A dish copy that fails leaves the dishes as they were and the variants are still copied.
    DbTarvo.exec("DROP TRIGGER refuse");
    dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, NomeAbb) VALUES ('3', 'Nuovo')");
    DbTarvo.exec("CREATE TRIGGER refuse BEFORE INSERT ON TabellaPiatti BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_FALSE(AllineaPortateMorvik());
    // Dish 3 is missing and dish 1 still there: the refused insert has cost the terminals none of
    // their old dishes.
    EXPECT_EQ(DbTarvo.scalar("SELECT GROUP_CONCAT(CodPiatto) FROM TabellaPiatti").toString(), "1");
    EXPECT_EQ(DbTarvo.scalar("SELECT Descrizione || Valore FROM TabellaVarianti").toString(), "Formaggio2.0");
}

TEST(BillRoutines, WeightedTotalsAndMembers) {
    RestaurantSite site;
    ListModel bill;
    addBillColumns(bill);
    // A bill without rows totals zero.
    EXPECT_EQ(CalcolaToTEffettivo(bill, billcol::PrezzoMenu), platform::Currency());
    // Each row's figures come from its line; the cells show other texts and are never read.
    struct Row {
        std::optional<double> qty;
        std::optional<platform::Currency> unit, amount;
    };
    const Row rows[] = {
        {2, platform::Currency::fromText("3.50"), platform::Currency(7)},
        {1.5, platform::Currency(2), platform::Currency(3)},  // weighed: 1,5 counts 1,5 whatever the station's form
        {std::nullopt, std::nullopt, std::nullopt},           // a course call: no figure at all
        {3, std::nullopt, std::nullopt},                      // a quantity with no price
    };
    for (const Row& r : rows) {
        ListItem& it = bill.add("r");
        for (int c = 1; c < kBillColumns; ++c) it.setSubItems(c, "9");
        setLineFigures(it, r.qty, r.unit, r.amount);
    }
    // Each row adds its quantity times its unit price: 2 x 3.50 + 1.5 x 2 = 10. Rows lacking a
    // price add nothing.
    EXPECT_EQ(CalcolaToTEffettivo(bill, billcol::PrezzoMenu), platform::Currency(7 + 3));
    // Here the figure multiplied by the quantity is the row's amount: 2 x 7 + 1.5 x 3 = 18.50.
    EXPECT_EQ(CalcolaToTEffettivo(bill, billcol::Prezzo), platform::Currency::fromText("18.50"));
    // A column that holds no figure adds nothing, each row logged.
    EXPECT_EQ(CalcolaToTEffettivo(bill, billcol::CodPiatto), platform::Currency());
    EXPECT_TRUE(site.errorLog().contains("ModuloFUNZIONI-CalcolaToTEffettivo"));
    dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome) VALUES ('00007', 'Rossi'), ('00008', NULL)");
    // Codes are stored with five digits, and a short one is matched as if padded with zeros.
    EXPECT_EQ(TrovaSocio("7"), "Rossi");
    EXPECT_EQ(TrovaSocio("00007"), "Rossi");
    // A customer without a name and an unknown code both give one space, so the caller can't tell
    // them apart.
    EXPECT_EQ(TrovaSocio("8"), " ");
    EXPECT_EQ(TrovaSocio("9"), " ");
}

TEST(PaymentTakings, TotalsAndRowsByPaymentForm) {
    RestaurantSite site;
    std::array<platform::Currency, 21> totals;
    // Starting from 5 shows which elements are cleared first: element 2 ends at -4, while element
    // 12 ends at 5 + 7 = 12.
    totals.fill(5);
    // The return type is spelled out as a reference so that the sums land in this array.
    orderNeighbours().paymentTotals = [&]() -> std::array<platform::Currency, 21>& { return totals; };
    orderNeighbours().CercaNumFormaPagamento = [](qint16 n) { return n == 0 ? QString(" ") : QString("Forma %1").arg(n); };
    const std::tuple<const char*, double, int> lines[] = {
        {"17/12/2026", 10, 1}, {"17/12/2026", 5.5, 1}, {"17/12/2026", 20, 3}, {"17/12/2026", 3, 0}, {"17/12/2026", -4, 2},
        {"17/12/2026", 7, 12}, {"17/12/2026", 9, 25}, {"16/12/2026", 100, 1}, {"18/12/2026", 1000, 3},
    };
    for (const auto& [date, value, form] : lines)
        DbContabilitaCassa.exec("INSERT INTO Movimenti (Data, Valore, CodAffiliato) VALUES (?, ?, ?)", {date, value, form});
    ListModel list;
    // This row must have disappeared from the result: the list is emptied before it is filled.
    list.add("old row");
    // Both ends of the period count. The 100 of the day before and the 1000 of the day after stay
    // out, and form 1 gives 10 + 5.50 = 15.50.
    CalcolaFormaPagamento(QDate(2026, 12, 17), QDate(2026, 12, 17), list);
    QStringList shown;
    for (const ListItem& it : list.items()) shown << it.Text + "=" + it.SubItems(1);
    EXPECT_EQ(shown, QStringList({" =3,00", "Forma 1=15,50", "Forma 3=20,00"}));  // form 2 sums below 0
    EXPECT_EQ(totals[2], -4);
    EXPECT_EQ(totals[12], 12);  // above 9: added to the total, not listed
    EXPECT_EQ(totals[10], 5);   // elements from 10 on are not cleared
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("Modulo_FUNZIONI-CalcolaFormaPagamento"));  // form 25
    CalcolaFormaPagamento(QDate(2026, 12, 1), QDate(2026, 12, 2), list);
    EXPECT_EQ(list.count(), 0);
}

TEST(BillRoutines, InvoiceCustomerAddedOnce) {
    RestaurantSite site;
    std::vector<InvoiceCustomer> memory(1);  // element 0: the current record
    std::vector<InvoiceCustomer> rows;
    int sorts = 0;
    OrderNeighbours& n = orderNeighbours();
    // The search starts at 1 because element 0 is the current record; that leaves 0 free to mean
    // not found.
    n.CercaNomeClienteRam = [&](const QString& name) {
        for (size_t i = 1; i < memory.size(); ++i)
            if (memory[i].nome.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return 0;
    };
    n.customerAt = [&](int i) { return memory.at(static_cast<size_t>(i)); };
    n.addCustomer = [&](const InvoiceCustomer& c) {
        memory.push_back(c);
        return static_cast<int>(memory.size() - 1);
    };
    n.OrdinaClientiRAM = [&] { ++sorts; };
    n.registeredCustomer = [&](qint32 code) {
        return std::any_of(rows.begin(), rows.end(), [&](const InvoiceCustomer& r) { return r.codice == code; });
    };
    // The code is assigned before the row is added, so the first customer gets 100. The same code
    // is expected in the in-memory record further down.
    n.registerCustomer = [&](InvoiceCustomer r) {
        r.codice = static_cast<qint32>(rows.size() + 100);
        rows.push_back(r);
        return r.codice;
    };
    QString name = QString(70, 'N'), vat = "IT12345678901234", address = "", city = "Bologna", tax = "";
    RegistraDatiClientiDaContoFattura(name, vat, address, city, tax);
    // The arguments are changed in place: an empty address or tax code comes back as one space.
    EXPECT_EQ(address, " ");
    EXPECT_EQ(tax, " ");
    ASSERT_EQ(rows.size(), 1u);
    // The stored row is cut to 59 characters for the name and 11 for the VAT number, while the
    // in-memory record keeps both whole.
    EXPECT_EQ(rows[0].nome, QString(59, 'N'));
    EXPECT_EQ(rows[0].partitaIva, "IT123456789");
    EXPECT_EQ(QStringList({rows[0].cap, rows[0].telefono, rows[0].fax}), QStringList({" ", " ", " "}));
    ASSERT_EQ(memory.size(), 2u);
    EXPECT_EQ(memory[1].nome, QString(70, 'N'));
    EXPECT_EQ(memory[1].partitaIva, "IT12345678901234");
    EXPECT_EQ(memory[1].codice, 100);
    EXPECT_EQ(sorts, 1);
    QString lower = QString(70, 'n'), other = "IT999";  // known by name: nothing added, whatever else differs
    RegistraDatiClientiDaContoFattura(lower, other, address, city, tax);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(memory.size(), 2u);
    // The program's own wiring: the customer's rows, once, and its in-memory record.
    resetOrderNeighbours();
    // The real in-memory list has to be loaded before the next calls, which look the customer up
    // by name there.
    CaricaClientiRAM();
    // The second spelling differs in case alone, so it must be found as the customer just added
    // and leave no second row.
    for (QString fresh : {"Fattura Srl", "fattura srl"}) RegistraDatiClientiDaContoFattura(fresh, vat, address, city, tax);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale = 'Fattura Srl'").toInt(), 1);
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(*) FROM IdentificazioneCliente").toInt(), 1);
    QString found = "Fattura Srl";
    EXPECT_GT(CercaNomeClienteRam(found), 0);
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).isEmpty()) << site.siteErrorLog().toStdString();
}
