#include "core/base/keywords.h"
#include "core/data/databaseset.h"
#include "masterdata/customers.h"
#include "masterdata/customerindex.h"
#include "masterdata/customers/customerdata.h"
#include "masterdata/newcustomer.h"
#include "masterdata/ramtables.h"
#include "masterdata/suppliers.h"
#include "platform/unitofwork.h"
#include "restaurantsite.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <random>

#include <QElapsedTimer>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

qint64 customer(const QString& name) {
    return DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale, Citta) VALUES (?, 'Bologna')", {name});
}

QStringList names() {
    QStringList out;
    const auto& t = ClientiRam();
    for (size_t i = 1; i + 1 < t.size(); ++i) out << t[i].Ragione_Sociale;
    return out;
}

int count(platform::Database& db, const char* table) { return db.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

}  // namespace

TEST(CustomerTable, LoadsIdentitiesAndGuestData) {
    RestaurantSite site(true);
    const qint64 rossi = customer("Rossi");
    customer("   ");
    const qint64 bianchi = customer("Bianchi");
    DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, Cognome, Nome, ProgIdCliente) VALUES (?, 'Rossi', 'Ada', 1), (?, 'Rossi', 'Bea', 2)",
                        {rossi, rossi});
    dbPrenotazioni.exec("INSERT INTO TipoDoc (IDDoc, Documento) VALUES (3, 'Passaporto')");
    dbPrenotazioni.exec("INSERT INTO ElencoContatti (IDContatto, Prov, IdTipoDoc, IdPagamento, DataArrivo, PRENOTAZIONE) VALUES "
                        "(?, 'BO', 3, 2, NULL, 1), (?, 'MI', 0, 0, NULL, 0), (?, 'RM', 0, 0, NULL, 0)",
                        {rossi, rossi, bianchi});
    CaricaClientiRAM();

    const auto& t = ClientiRam();
    ASSERT_EQ(t.size(), 4u);  // current record, two customers (the blank name left out), trailing slot
    EXPECT_EQ(names(), (QStringList{"Bianchi", "Rossi"}));
    const RecordClienteRam& r = t[2];
    EXPECT_EQ(r.CodiceCliente, rossi);
    EXPECT_EQ(r.Nome, "Bea");              // the later identity row wins
    EXPECT_EQ(r.ProgIdCliente, 2);
    EXPECT_EQ(r.Prov, "BO");               // the first contact row wins
    EXPECT_EQ(r.IdTipoDoc, "Passaporto");
    EXPECT_EQ(r.IdPagamento, parolaChiave("Bancomat"));
    EXPECT_TRUE(r.PRENOTAZIONE);
    EXPECT_EQ(r.DataArrivo.date(), QDate(2001, 1, 1));
    EXPECT_TRUE(t[1].Prov.isEmpty());      // no identity row: no guest data
    EXPECT_EQ(t[1].DataArrivo.date(), QDate(1899, 12, 30));
    EXPECT_TRUE(t[3].Ragione_Sociale.isEmpty());
    EXPECT_TRUE(site.siteErrorLog().isEmpty());
}

// A history database without the identity table: the customers load without identity and guest
// data, and nothing is logged; an empty register leaves the current record and the spare slot.
TEST(CustomerTable, NoIdentityTableAndAnEmptyRegister) {
    RestaurantSite site(true);
    const qint64 rossi = customer("Rossi");
    dbPrenotazioni.exec("INSERT INTO ElencoContatti (IDContatto, Prov) VALUES (?, 'BO')", {rossi});
    DbStoricoCassa.exec("DROP TABLE IdentificazioneCliente");
    CaricaClientiRAM();
    EXPECT_EQ(names(), QStringList{"Rossi"});
    EXPECT_TRUE(ClientiRam()[1].Prov.isEmpty());
    EXPECT_EQ(ClientiRam()[1].DataArrivo.date(), QDate(1899, 12, 30));
    EXPECT_TRUE(site.siteErrorLog().isEmpty()) << site.siteErrorLog().toStdString();

    DbPuntoCassa.exec("DELETE FROM Clienti");
    CaricaClientiRAM();
    ASSERT_EQ(ClientiRam().size(), 2u);
    EXPECT_TRUE(ClientiRam()[0].Ragione_Sociale.isEmpty());
    EXPECT_TRUE(ClientiRam()[1].Ragione_Sociale.isEmpty());
}

// A guest's identity document reads as the hotel names its type: the first row of its number,
// " " for a number of no type, and a type stored without its name is logged, the rest of the
// guest's data read all the same.
TEST(CustomerTable, TheDocumentTypeIsNamedAsTheHotelNamesIt) {
    RestaurantSite site(true);
    dbPrenotazioni.exec("INSERT INTO TipoDoc (ID, IDDoc, Documento) VALUES (7, 3, 'Patente'), (2, 3, 'Passaporto'), (4, 5, NULL)");
    const struct {
        const char* name;
        int type;
        const char* shown;
        bool logged;
    } cases[] = {{"Verdi", 3, "Passaporto", false}, {"Neri", 8, " ", false}, {"Gialli", 5, "", true}};
    for (const auto& c : cases) {
        const qint64 code = customer(c.name);
        DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, Cognome, ProgIdCliente) VALUES (?, ?, 1)", {code, c.name});
        dbPrenotazioni.exec("INSERT INTO ElencoContatti (IDContatto, Prov, IdTipoDoc, DocNum, RilasciatoDa) VALUES (?, 'BO', ?, 'AB1', 'Comune')",
                            {code, c.type});
    }
    CaricaClientiRAM();
    for (const auto& c : cases) {
        const auto& t = ClientiRam();
        const auto r = std::find_if(t.begin(), t.end(), [&](const RecordClienteRam& e) { return e.Ragione_Sociale == c.name; });
        ASSERT_NE(r, t.end()) << c.name;
        EXPECT_EQ(r->IdTipoDoc, c.shown) << c.name;
        EXPECT_EQ(r->DocNum + r->RilasciatoDa, "AB1Comune") << c.name;
    }
    EXPECT_EQ(site.siteErrorLog().count("CaricaClientiRAM"), 1) << site.siteErrorLog().toStdString();
}

// Texts that repeat down a column and texts that keep differing load as stored, Null and empty
// apart, in a table long enough for the load to stop sharing the differing ones.
TEST(CustomerTable, RepeatedAndDifferingTextsLoadAsStored) {
    RestaurantSite site;
    const QVariant towns[] = {"Bologna", "Forlì", QVariant(), "", "bologna", QString(70, u'x'), "Bologna ", 42};
    platform::UnitOfWork uow(DbPuntoCassa);
    for (int i = 0; i < 700; ++i)
        uow.exec("INSERT INTO Clienti (Ragione_Sociale, Citta, Cap, TipoPagamento) VALUES (?, ?, ?, ?)",
                 {QString("Cliente %1").arg(i, 4, 10, QLatin1Char('0')), towns[i % 8], QString::number(40100 + i % 3),
                  i % 5 ? QVariant(QString("Rimessa %1").arg(i)) : QVariant()});
    uow.commit();
    CaricaClientiRAM();
    const auto& t = ClientiRam();
    ASSERT_EQ(t.size(), 702u);
    QSqlQuery q = DbPuntoCassa.query("SELECT Codice, Citta, Cap, TipoPagamento FROM Clienti");
    while (q.next()) {
        const RecordClienteRam& r = t[size_t(CercaCodClienteRam(q.value(0).toInt()))];
        ASSERT_EQ(r.CodiceCliente, q.value(0).toInt());
        EXPECT_EQ(r.Citta, q.value(1).toString()) << r.Ragione_Sociale.toStdString();
        EXPECT_EQ(r.Citta.isNull(), q.value(1).isNull()) << r.Ragione_Sociale.toStdString();
        EXPECT_EQ(r.Cap, q.value(2).toString());
        EXPECT_EQ(r.TipoPagamento, q.value(3).toString());
    }
}

TEST(CustomerLookups, ByCodeAndName) {
    RestaurantSite site;
    const qint64 rossi = customer("ROSSI");
    customer("Verdi ");
    const qint64 second = customer("Rossi");
    DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, Cognome, Nome) VALUES (?, 'Bianchi', '')", {second});
    CaricaClientiRAM();
    customerServices().CercaNumeroStanza = [](qint32 id) { return id == 7 ? QString("101") : QString(); };

    EXPECT_EQ(CercaCodCliente(rossi), "ROSSI");
    EXPECT_EQ(ClientiRam()[0].CodiceCliente, rossi);
    EXPECT_EQ(CercaCodCliente(-7), parolaChiave("Stanza") + ": 101");
    EXPECT_EQ(ClientiRam()[0].CodiceCliente, rossi);  // rooms leave the current record
    EXPECT_EQ(CercaCodCliente(999), "");
    EXPECT_EQ(ClientiRam()[0].CodiceCliente, rossi);
    EXPECT_EQ(CercaCodClienteRam(999), 0);
    EXPECT_EQ(ClientiRam()[0].CodiceCliente, 0);
    EXPECT_EQ(ClientiRam()[0].DataArrivo.date(), QDate(2001, 1, 1));  // a cleared record

    EXPECT_EQ(CercaNomeCliente("  rossi "), rossi);  // two equal names: the lower index
    QString name = " verdi ";
    EXPECT_EQ(CercaNomeClienteRam(name), 3);
    EXPECT_EQ(name, "verdi");
    QString blank;
    EXPECT_EQ(CercaNomeClienteRam(blank, "bianchi", ""), 2);
    EXPECT_EQ(CercaNomeClienteRam(blank, "", "x"), 0);
    QString full = "Verdi";
    EXPECT_EQ(CercaNomeClienteRam(full, "x"), 0);  // full mode compares the stored name untrimmed
    QString both = " rossi ";
    EXPECT_EQ(CercaNomeClienteRam(both, "BIANCHI"), 2);  // the second of the name, by its surname
}

// Which sides of a name look-up are trimmed: the company name is compared trimmed except on the
// stored side of the full look-up by name and surname; the surname and first name never are.
TEST(CustomerLookups, BlanksAroundTheTextsOfANameLookUp) {
    RestaurantSite site;
    const qint64 neri = customer("Neri ");
    DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, Cognome, Nome) VALUES (?, 'Verdi', 'Anna')", {neri});
    CaricaClientiRAM();
    const int slot = CercaCodClienteRam(neri);
    ASSERT_GT(slot, 0);
    const struct {
        const char *name, *surname, *first;
        qint64 code;
    } byCode[] = {{"neri", "", "", neri},           {" NERI ", "verdi", "", neri},   {"neri", "Verdi ", "", 0},
                  {"neri", "verdi", "ANNA", neri},  {"neri", "verdi", "Anna ", 0},  {"neri", "", "Bruno", neri},
                  {"neri", "verdi", "  ", neri},    {"", "", "", 0},            {"Neri", "Rossi", "", 0}};
    for (const auto& c : byCode) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.surname + "|" + c.first);
        EXPECT_EQ(CercaNomeCliente(c.name, c.surname, c.first), c.code);
        EXPECT_EQ(ClientiRam()[0].CodiceCliente, c.code);  // found into element 0, else cleared
    }
    const struct {
        const char *name, *surname, *first;
        int slot;
    } bySlot[] = {{"Neri", "", "", slot},        {"Neri", "Verdi", "", 0},        {"Neri ", "Verdi", "", 0},
                  {"", "verdi", "anna", slot},   {"", "verdi", "", 0},            {"Neri ", "Verdi", " ", 0},
                  {"", "", "Anna", 0}};
    for (const auto& c : bySlot) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.surname + "|" + c.first);
        QString name = c.name;
        EXPECT_EQ(CercaNomeClienteRam(name, c.surname, c.first), c.slot);
    }
}

// The look-up by company name ignores case alike in plain and accented names, before and after a
// customer is appended to the table the index was built over.
TEST(CustomerLookups, ByNameIgnoresCaseInPlainAndAccentedNames) {
    RestaurantSite site;
    customer("McDonald & Co.");
    customer("Società Zeta");
    customer("ÉCOLE ÀBC");
    CaricaClientiRAM();
    RecordClienteRam added;
    added.Codice = added.CodiceCliente = 900;
    added.Ragione_Sociale = "caffè bar z";
    QString first = "x";
    CercaNomeClienteRam(first);  // the index built before the append
    appendCustomer(added);
    const struct {
        const char* typed;
        const char* found;  // the stored name of the customer found, empty when none
    } cases[] = {{" MCDONALD & CO. ", "McDonald & Co."}, {"mcdonald & co.", "McDonald & Co."}, {"SOCIETÀ ZETA", "Società Zeta"},
                 {"società zeta", "Società Zeta"}, {"école àbc", "ÉCOLE ÀBC"}, {"CAFFÈ BAR Z", "caffè bar z"}, {"societa zeta", ""},
                 {"McDonald", ""}};
    for (const auto& c : cases) {
        QString name = c.typed;
        const int slot = CercaNomeClienteRam(name);
        EXPECT_EQ(slot > 0 ? ClientiRam()[size_t(slot)].Ragione_Sociale : QString(), QString(c.found)) << c.typed;
    }
}

TEST(CustomerLookups, ByCodeFollowsTheTableThroughAppendsSortsEditsAndReloads) {
    RestaurantSite site;
    const qint64 rossi = customer("Rossi");
    const qint64 bianchi = customer("Bianchi");
    CaricaClientiRAM();
    EXPECT_EQ(CercaCodClienteRam(qint32(rossi)), 2);
    EXPECT_EQ(CercaCodClienteRam(0), 0);  // the trailing slot's code is no customer's
    RecordClienteRam added;
    added.Codice = added.CodiceCliente = 500;
    added.Ragione_Sociale = "Alfa";
    QString rossiName = "Rossi";
    EXPECT_EQ(CercaNomeCliente(rossiName), rossi);  // both indexes current before the appends
    EXPECT_EQ(appendCustomer(added), 3);
    EXPECT_EQ(CercaCodClienteRam(500), 3);
    RecordClienteRam again = added;  // a second element of a code and of a name: the first wins
    again.Ragione_Sociale = " rossi ";
    EXPECT_EQ(appendCustomer(again), 4);
    EXPECT_EQ(CercaCodClienteRam(500), 3);
    EXPECT_EQ(CercaNomeCliente(rossiName), rossi);
    QString alfa = "ALFA";
    EXPECT_EQ(CercaNomeCliente(alfa), 500);
    ClientiRam().erase(ClientiRam().begin() + 4);  // back to Bianchi, Rossi, Alfa
    customerTableEdited();
    OrdinaClientiRAM();  // Alfa, Bianchi, Rossi
    EXPECT_EQ(CercaCodCliente(500), "Alfa");
    EXPECT_EQ(CercaCodClienteRam(qint32(rossi)), 3);
    EXPECT_EQ(CercaCodClienteRam(qint32(bianchi)), 2);
    ClientiRam()[2].CodiceCliente = 777;  // a code written in place: its old code is gone
    EXPECT_EQ(CercaCodClienteRam(qint32(bianchi)), 0);
    EXPECT_EQ(CercaCodClienteRam(777), 2);
    const qint64 verdi = customer("Verdi");
    DbPuntoCassa.exec("DELETE FROM Clienti WHERE Codice = ?", {rossi});
    CaricaClientiRAM();  // same size, other customers
    EXPECT_EQ(CercaCodClienteRam(qint32(rossi)), 0);
    EXPECT_EQ(CercaCodClienteRam(qint32(verdi)), 2);
    EXPECT_EQ(CercaCodClienteRam(500), 0);
    resetCustomerTable();
    EXPECT_EQ(CercaCodClienteRam(qint32(verdi)), 0);
}

TEST(CustomerLookups, ExchangeSortOrder) {
    RestaurantSite site;
    CaricaClientiRAM();
    for (const char* n : {"b", "B", "a"}) {
        RecordClienteRam r;
        r.Ragione_Sociale = n;
        appendCustomer(r);
    }
    OrdinaClientiRAM();
    EXPECT_EQ(names(), (QStringList{"a", "B", "b"}));
}

// The exchange sort as its steps read: each later element strictly below the one at i swaps with it.
static std::vector<int> pairwiseExchanges(const std::vector<int>& rank, int* lastMoved) {
    std::vector<int> at(rank.size());
    for (size_t k = 0; k < at.size(); ++k) at[k] = int(k);
    *lastMoved = -1;
    for (size_t i = 0; i + 1 < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
            if (rank[size_t(at[j])] < rank[size_t(at[i])]) {
                std::swap(at[i], at[j]);
                *lastMoved = at[i];
            }
    return at;
}

TEST(CustomerLookups, ExchangeSortOrderIsThePairwiseExchanges) {
    std::mt19937 random(120);
    std::vector<std::vector<int>> cases = {{}, {0}, {1, 0}, {1, 1, 0}, {2, 2, 1, 0, 2, 1}};
    for (int n = 2; n <= 70; n += 3)
        for (int keys : {2, 5, 1000}) {
            std::vector<int> r(static_cast<size_t>(n));
            for (int& v : r) v = int(random() % unsigned(keys));
            cases.push_back(r);
            std::sort(r.begin(), r.end());  // a sorted table with one or three names added at its end
            r.back() = int(random() % unsigned(keys));
            cases.push_back(r);
            r.insert(r.end(), {r.front(), r[size_t(n / 2)]});
            cases.push_back(r);
            std::reverse(r.begin(), r.end());
            cases.push_back(r);
        }
    for (const std::vector<int>& r : cases) {
        int expectedMoved = 0, moved = 0;
        const std::vector<int> expected = pairwiseExchanges(r, &expectedMoved);
        EXPECT_EQ(ram::exchangeSortOrder(r, &moved), expected) << ::testing::PrintToString(r);
        EXPECT_EQ(moved, expectedMoved) << ::testing::PrintToString(r);
        std::vector<QString> keys;  // the same order as texts
        for (int v : r) keys.push_back(QString::number(v).rightJustified(4, u'0'));
        EXPECT_EQ(ram::exchangeSortOrderOfKeys(keys, &moved), expected) << ::testing::PrintToString(r);
        EXPECT_EQ(moved, expectedMoved) << ::testing::PrintToString(r);
    }
}

// Customers saved from the card, the table loaded in the file's order (which the sort's code-unit
// order of upper-cased names does not keep): each new customer leaves the table as appending it
// and making every pairwise exchange did.
TEST(CustomerLookups, CardSaveLeavesTheOrderOfThePairwiseExchanges) {
    RestaurantSite site;
    for (const char* name : {"Zeta", "bar Sport", "Bar sport", "\u00c9clair", "Eco", "al Mare", "Al mare", "Delta", "[Nota]"}) {
        CustomerCard c;
        c.ragioneSociale = QString::fromUtf8(name);
        ASSERT_TRUE(saveCustomerCard(c).isNew);
    }
    CaricaClientiRAM();
    for (const char* added : {"Caff\u00e8", "bar Sport", "Alfa", "zeta"}) {
        QStringList before = names();
        before << QString::fromUtf8(added);
        std::map<QString, int> rankOfKey;
        for (const QString& n : before) rankOfKey[n.toUpper()] = 0;
        int r = 0;
        for (auto& [key, rank] : rankOfKey) rank = r++;
        std::vector<int> ranks;
        for (const QString& n : before) ranks.push_back(rankOfKey[n.toUpper()]);
        int moved = 0;
        QStringList expected;
        for (int k : pairwiseExchanges(ranks, &moved)) expected << before[k];
        CustomerCard c;
        c.ragioneSociale = QString::fromUtf8(added);
        const CustomerSaveResult saved = saveCustomerCard(c);
        EXPECT_EQ(names(), expected) << added;
        EXPECT_EQ(ClientiRam()[size_t(saved.slot)].Ragione_Sociale, QString::fromUtf8(added));
        EXPECT_EQ(ClientiRam()[0].CodiceCliente, saved.code);
    }
}

TEST(CustomerLookups, SortMovesRecordsWholeButTheDepartureTime) {
    RestaurantSite site;
    CaricaClientiRAM();
    const QDateTime zero = ClientiRam()[0].OraPartenza;
    int k = 0;
    for (const char* n : {"Bianchi", "Carli", "Dini", "Alfa"}) {  // a sorted table and one added
        RecordClienteRam r;
        r.Ragione_Sociale = n;
        r.CodiceCliente = 10 + k;
        appendCustomer(r);
        ClientiRam()[size_t(k + 1)].OraPartenza = QDateTime(QDate(2026, 1, 1), QTime(k + 1, 0));
        ++k;
    }
    OrdinaClientiRAM();
    EXPECT_EQ(names(), (QStringList{"Alfa", "Bianchi", "Carli", "Dini"}));
    const auto& t = ClientiRam();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(t[size_t(i)].OraPartenza.time().hour(), i);  // stays with its element
        EXPECT_EQ(t[size_t(i)].CodiceCliente, QList<int>({13, 10, 11, 12})[i - 1]);
    }
    EXPECT_EQ(t[0].Ragione_Sociale, "Carli");  // the last record moved down, through element 0
    EXPECT_EQ(t[0].OraPartenza, zero);
    EXPECT_EQ(CercaCodClienteRam(12), 4);
}

TEST(InMemoryTables, TextsReadAsTheRowsGiveThem) {
    RestaurantSite site;
    DbPuntoCassa.exec("CREATE TABLE Forme (v)");
    DbPuntoCassa.exec("INSERT INTO Forme (v) VALUES (NULL), (''), ('Rossi'), ('Via Roma 12, Bologna'), ('Città'), "
                      "('ABCDEFGHIJKLMNOPé'), ('ABCDEFGé'), (12), (1.5), (X'414243'), (CAST(X'41FF42' AS TEXT)), ('a' || char(0) || 'b')");
    platform::Rows q(DbPuntoCassa, "SELECT v FROM Forme ORDER BY rowid");
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString expected = q.text(0), got = ram::text(q, 0);
        EXPECT_EQ(got, expected) << rows;
        EXPECT_EQ(got.isNull(), expected.isNull()) << rows;
    }
    EXPECT_EQ(rows, 12);
}

// A guest is looked up by surname and first name through an index of the two kept with the
// table (a booking's look-up read every customer): upper case as the texts upper-case, plain or
// accented (ß is SS), the first of two alike, guests appended after the index was built and a
// surname edited in place found.
TEST(CustomerLookups, ByGuestSurnameAndFirstName) {
    RestaurantSite site;
    const qint64 weiss = customer("Hotel guest"), other = customer("Another guest"), second = customer("Zeta guest");
    for (const auto& [code, surname, first] : {std::tuple{weiss, "Weiß", "Jürgen"}, {other, "Rossi", "Anna"}, {second, "rossi", "anna"}})
        DbStoricoCassa.exec("INSERT INTO IdentificazioneCliente (CodiceCliente, Cognome, Nome) VALUES (?, ?, ?)", {code, surname, first});
    CaricaClientiRAM();
    const auto found = [](const char* surname, const char* first) -> qint64 {
        QString blank;
        const int slot = CercaNomeClienteRam(blank, QString::fromUtf8(surname), QString::fromUtf8(first));
        return slot > 0 ? ClientiRam()[size_t(slot)].CodiceCliente : 0;
    };
    EXPECT_EQ(found("WEISS", "JÜRGEN"), weiss);
    EXPECT_EQ(found("weiß", "jürgen"), weiss);
    EXPECT_EQ(found("Weis", "Jürgen"), 0);
    EXPECT_EQ(found("Weiß", ""), 0);  // the first name is compared too
    EXPECT_EQ(found("ROSSI", "ANNA"), other);  // two alike: the first in the table
    RecordClienteRam added;
    added.Codice = added.CodiceCliente = 900;
    added.Ragione_Sociale = "Verdi guest";
    added.Cognome = "Verdi";
    added.Nome = "Òscar";
    appendCustomer(added);
    EXPECT_EQ(found("verdi", "òscar"), 900);
    const int rossi = CercaCodClienteRam(qint32(other));
    ClientiRam()[size_t(rossi)].Cognome = "Bianchi";
    customerTableEdited();
    EXPECT_EQ(found("BIANCHI", "ANNA"), other);
    EXPECT_EQ(found("ROSSI", "ANNA"), second);
}

TEST(NewCustomer, CreatesOverThreeFilesAsOneUnit) {
    RestaurantSite site(true);
    customer("Esistente");
    CaricaClientiRAM();
    QString found = " esistente ", s, n;
    EXPECT_EQ(CreaNuovoCliente(found, s, n), 1);
    EXPECT_EQ(found, "esistente");
    EXPECT_EQ(count(DbPuntoCassa, "Clienti"), 1);

    DatiNuovoCliente d;
    d.nomeProprio = "Ugo";
    d.dataNascita = "31/02/1990";  // no date
    d.dataArrivo = "01/03/2026";
    const int i = CreaNuovoCliente(d);
    ASSERT_EQ(i, 2);
    EXPECT_EQ(d.nome, " Ugo");
    EXPECT_EQ(d.cognome, "-");
    EXPECT_EQ(d.oraArrivo, "00:00");
    const RecordClienteRam& r = ClientiRam()[i];
    EXPECT_EQ(r.Ragione_Sociale, " Ugo");
    EXPECT_TRUE(r.Cognome.isEmpty());  // memory and identity keep the blank surname
    EXPECT_EQ(DbStoricoCassa.scalar("SELECT Cognome = '' FROM IdentificazioneCliente WHERE CodiceCliente = ?", {r.CodiceCliente}).toInt(), 1)
        << "an empty text, not Null";
    QSqlQuery c = dbPrenotazioni.query("SELECT Cognome, DataNascita, DataArrivo, PRENOTAZIONE, Sesso FROM ElencoContatti WHERE IDContatto = ?",
                                       {r.CodiceCliente});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), "-");
    EXPECT_TRUE(c.value(1).toString().startsWith("1900-01-01"));
    EXPECT_TRUE(c.value(2).toString().startsWith("2026-03-01"));
    EXPECT_EQ(c.value(3).toInt(), 1);
    EXPECT_EQ(c.value(4).toString(), "M");

    QString none, blank1, blank2;
    EXPECT_EQ(CreaNuovoCliente(none, blank1, blank2), 0);
    EXPECT_EQ(count(DbPuntoCassa, "Clienti"), 2);

    // A failure on the last file leaves all three as they were.
    dbPrenotazioni.exec("CREATE TRIGGER failContact BEFORE INSERT ON ElencoContatti BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    QString name = "Nuovo", sur, first;
    EXPECT_EQ(CreaNuovoCliente(name, sur, first), 0);
    EXPECT_EQ(count(DbPuntoCassa, "Clienti"), 2);
    EXPECT_EQ(count(DbStoricoCassa, "IdentificazioneCliente"), 1);
    EXPECT_EQ(ClientiRam().size(), 4u);
    EXPECT_TRUE(site.siteErrorLog().contains("CreaNuovoCliente"));
}

// A guest row already holding the new code (left by a customer removed from the register) is
// taken over: its address, documents and birth data stay, the booking fields start afresh.
TEST(NewCustomer, TakesOverAGuestRowOfTheNewCode) {
    RestaurantSite site(true);
    const qint64 next = customer("Primo") + 1;
    CaricaClientiRAM();
    dbPrenotazioni.exec("INSERT INTO ElencoContatti (IDContatto, Cognome, Indirizzo, DocNum, DataNascita, Telefono, NomeAgenzia, "
                        "Alloggiato, IdPagamento, Pagato, PRENOTAZIONE, Sesso) "
                        "VALUES (?, 'Vecchio', 'Via Roma 1', 'AB123', '1970-05-04 00:00:00', '051123', 'Viaggi', 1, 3, 1, 0, 'F')",
                        {next});
    DatiNuovoCliente d;
    d.cognome = "Bianchi";
    d.nomeProprio = "Ada";
    d.dataNascita = "01/01/1980";
    const int i = CreaNuovoCliente(d);
    ASSERT_GT(i, 0);
    ASSERT_EQ(ClientiRam()[i].CodiceCliente, next);
    QSqlQuery c = dbPrenotazioni.query("SELECT COUNT(*), Cognome, Nome, Indirizzo, DocNum, DataNascita, Sesso, Telefono, NomeAgenzia, "
                                       "Alloggiato, IdPagamento, Pagato, PRENOTAZIONE FROM ElencoContatti WHERE IDContatto = ?",
                                       {next});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toInt(), 1);
    EXPECT_EQ(c.value(1).toString(), "Bianchi");
    EXPECT_EQ(c.value(2).toString(), "Ada");
    EXPECT_EQ(c.value(3).toString(), "Via Roma 1");
    EXPECT_EQ(c.value(4).toString(), "AB123");
    EXPECT_TRUE(c.value(5).toString().startsWith("1970-05-04"));
    EXPECT_EQ(c.value(6).toString(), "F");
    EXPECT_EQ(c.value(7).toString(), "");
    EXPECT_EQ(c.value(8).toString(), "");
    EXPECT_EQ(c.value(9).toInt() + c.value(10).toInt() + c.value(11).toInt(), 0);
    EXPECT_EQ(c.value(12).toInt(), 1);
}

namespace {

// Every member of two customer records, each named for the failure message.
void expectSameCustomer(const RecordClienteRam& a, const RecordClienteRam& b, const std::string& who) {
#define SAME(m) EXPECT_EQ(a.m, b.m) << who << ": " #m
    SAME(Codice); SAME(Ragione_Sociale); SAME(Indirizzo); SAME(Citta); SAME(Cap); SAME(Telefono); SAME(Cod_Fisc); SAME(P_IVA);
    SAME(Descrizione2); SAME(Indirizzo2); SAME(Cap2); SAME(Città2); SAME(FAX); SAME(IdAgente); SAME(TipoPagamento);
    SAME(TipoConsegna); SAME(Sospeso); SAME(ScontoPercentuale); SAME(ProgIdCliente); SAME(CodiceCliente); SAME(Cognome);
    SAME(Nome); SAME(Titolo); SAME(StatoCivile); SAME(NoteCliente); SAME(Stato); SAME(Categoria); SAME(DataNascita);
    SAME(DataFattura); SAME(FatturaASL); SAME(CittàNatale); SAME(Cellulare); SAME(IndirizzoMail); SAME(Sitoweb);
    SAME(CartaFedeltà); SAME(Autorizzazione); SAME(DataAutorizzazione); SAME(Sesso); SAME(Data); SAME(Promoter);
    SAME(EsitoVisita); SAME(TipoLocazione); SAME(Filiale); SAME(TipoContatto); SAME(Campagna); SAME(Annuncio);
    SAME(StampaPrivacy); SAME(FatturaEmessa); SAME(NomeAgenzia); SAME(IdTipoDoc); SAME(DocNum); SAME(RilasciatoDa);
    SAME(DataRilascio); SAME(Prov); SAME(AltroCellulare); SAME(PRENOTAZIONE); SAME(Pagato); SAME(IdPagamento);
    SAME(DataArrivo); SAME(DataPartenza); SAME(OraArrivo); SAME(OraPartenza); SAME(ArrivatoDa); SAME(InPartenzaPer);
#undef SAME
}

}  // namespace

// What the new-customer writer put in memory is what a reload of its rows gives, member for
// member (its guest data and second code too), on a hotel site and on one without bookings.
TEST(CustomerTable, RowsOfTheWriterLoadBackAsTheWriterHeldThem) {
    for (const bool hotel : {true, false}) {
        RestaurantSite site(hotel);
        CaricaClientiRAM();
        struct Case {
            const char *name, *surname, *first, *born, *arrival, *hour, *departure, *from, *to;
        } cases[] = {
            {"Caffè Già Srl", "", "", "", "", "", "", "", ""},
            {"", "Rossi", "Ada", "02/03/1980", "01/03/2026", "14:30", "04/03/2026", "Milano", "Parigi"},
            {"", "D'Angelo", "Zoë", "31/02/1990", "15/08/2026", "", "", "", ""},
            {"  Bar Sport  ", "Neri", "", "", "", "", "", "Roma", ""},
        };
        std::vector<RecordClienteRam> written;
        for (const Case& c : cases) {
            DatiNuovoCliente d;
            d.nome = c.name, d.cognome = c.surname, d.nomeProprio = c.first;
            d.dataNascita = c.born, d.dataArrivo = c.arrival, d.oraArrivo = c.hour, d.dataPartenza = c.departure;
            d.arrivatoDa = c.from, d.inPartenzaPer = c.to;
            const int i = CreaNuovoCliente(d);
            ASSERT_GT(i, 0) << c.name << c.surname;
            written.push_back(ClientiRam()[size_t(i)]);
        }
        CaricaClientiRAM();
        ASSERT_EQ(ClientiRam().size(), written.size() + 2);
        for (size_t k = 0; k < written.size(); ++k) {
            const RecordClienteRam& w = written[k];
            const std::string who = w.Ragione_Sociale.toStdString() + (hotel ? " (hotel)" : "");
            QString name = w.Ragione_Sociale;
            EXPECT_EQ(CercaNomeCliente(name), w.CodiceCliente) << who;
            const RecordClienteRam& r = ClientiRam()[size_t(CercaCodClienteRam(w.CodiceCliente))];
            expectSameCustomer(w, r, who);
            if (hotel) {
                EXPECT_EQ(r.ArrivatoDa, cases[k].from) << who;
                if (*cases[k].arrival) EXPECT_EQ(r.DataArrivo.date(), QDate::fromString(cases[k].arrival, "dd/MM/yyyy")) << who;
            }
        }
        const QString log = site.siteErrorLog();
        if (hotel) EXPECT_TRUE(log.isEmpty()) << log.toStdString();
    }
}

TEST(SupplierTable, LoadLookupsRemovalAndSort) {
    RestaurantSite site;
    DbPuntoCassa.exec("INSERT INTO Fornitori (Codice, Descrizione, Citta) VALUES (5, 'beta', 'Roma'), (3, 'ALFA', NULL), (NULL, 'Nessuno', ''), (9, 'Alfa', '')");
    DbStoricoCassa.exec("INSERT INTO IdentificativoFornitore (CodFornitore, Mail) VALUES (3, 'a@x'), (3, 'b@x')");
    CaricaFornitoriRAM();
    const auto& t = VettoreFornitori();
    ASSERT_EQ(t.size(), 6u);  // current, three suppliers, several-suppliers entry, insertion slot
    EXPECT_EQ(t[1].Codice, 3);
    EXPECT_EQ(t[1].Mail, "a@x");  // the first contact row
    EXPECT_EQ(t[4].Codice, -1);
    EXPECT_EQ(t[4].Descrizione, "Multi fornitore");
    EXPECT_EQ(CercaCodFornitore(-1), "Multi fornitore");
    EXPECT_EQ(CercaCodFornitore(42), "");
    EXPECT_EQ(t[0].Codice, -1);  // unchanged by a miss
    EXPECT_EQ(CercaNomeFornitore("alfa"), 3);
    EXPECT_EQ(CercaNomeFornitore(" alfa"), 0);
    QString name = " beta ";
    EXPECT_EQ(CercaNomeFornitoreRam(name), 3);
    EXPECT_EQ(name, "beta");
    EXPECT_EQ(CercaCodFornitoreRam(9), 2);

    RimuoviFornitoriRAM(0);
    EXPECT_EQ(t[1].Codice, 3);
    RimuoviFornitoriRAM(1);
    EXPECT_EQ(t.size(), 6u);
    EXPECT_EQ(t[4].Codice, 0);  // the insertion slot now also ends the searchable range
    EXPECT_EQ(CercaCodFornitoreRam(0), 4);
    OrdinaFornitoriRAM();
    EXPECT_EQ(t[1].Descrizione, "");  // ordinal: empty, capitals, then small letters
    EXPECT_EQ(t[2].Descrizione, "Alfa");
    EXPECT_EQ(t[3].Descrizione, "Multi fornitore");
    EXPECT_EQ(t[4].Descrizione, "beta");
}

// The start leaves the customers to be read when first needed: every look-up and every reader of
// the table finds them, a unit of work over their files finds them read from the file as committed,
// and a customer written meanwhile by the program's writers is in the table once.
TEST(CustomerTable, ReadWhenFirstNeeded) {
    RestaurantSite site(true);
    CaricaClientiRAM();
    for (const char* name : {"Rossi Srl", "Bianchi Spa"}) {
        QString n = name, s, f;
        ASSERT_GT(CreaNuovoCliente(n, s, f), 0) << name;
    }
    const auto startAgain = [] {
        resetCustomerTable();
        deferCustomerLoad();
        EXPECT_FALSE(customersLoaded());
    };

    startAgain();
    QString rossi = "rossi srl";
    const int atRossi = CercaNomeClienteRam(rossi);
    ASSERT_GT(atRossi, 0);
    EXPECT_TRUE(customersLoaded());
    EXPECT_EQ(names(), (QStringList{"Bianchi Spa", "Rossi Srl"}));
    const qint32 rossiCode = ClientiRam()[size_t(atRossi)].CodiceCliente;

    startAgain();
    EXPECT_EQ(CercaCodCliente(rossiCode), "Rossi Srl");
    startAgain();
    EXPECT_EQ(customerNamesInMemory(), (QStringList{"Bianchi Spa", "Rossi Srl"}));

    // The new-customer writer's unit: the table is read before it, the new customer added once.
    startAgain();
    QString verdi = "Verdi Snc", s, f;
    const int atVerdi = CreaNuovoCliente(verdi, s, f);
    ASSERT_GT(atVerdi, 0);
    EXPECT_EQ(ClientiRam()[size_t(atVerdi)].Ragione_Sociale, "Verdi Snc");
    EXPECT_EQ(names(), (QStringList{"Bianchi Spa", "Rossi Srl", "Verdi Snc"}));

    // A unit's own rows are not in the table before its commit, nor after its rollback.
    startAgain();
    {
        platform::UnitOfWork uow(DbPuntoCassa);
        EXPECT_TRUE(customersLoaded());
        uow.exec("INSERT INTO Clienti (Ragione_Sociale) VALUES ('Gialli')");
        EXPECT_EQ(CercaNomeCliente("Gialli"), 0);
    }
    EXPECT_EQ(CercaNomeCliente("Gialli"), 0);
    EXPECT_EQ(names().size(), 3);

    // A record added while the table still waits: the file's row is it, not a second one.
    startAgain();
    RecordClienteRam neri;
    neri.Ragione_Sociale = "Neri";
    neri.Codice = neri.CodiceCliente = qint32(DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale) VALUES ('Neri')"));
    const int atNeri = appendCustomer(neri);
    EXPECT_EQ(ClientiRam()[size_t(atNeri)].CodiceCliente, neri.CodiceCliente);
    EXPECT_EQ(names(), (QStringList{"Bianchi Spa", "Neri", "Rossi Srl", "Verdi Snc"}));

    // Nobody asking: the table is read on another thread as the start goes on and taken in once
    // read, so that neither the first window nor the first sale pays for it; a start the station
    // left since installs nothing. Read so, it is the table read at once, identities and look-ups
    // by code and name included.
    const auto records = [] {
        QStringList out;  // element 0 is the look-ups' working copy
        for (size_t i = 1; i < ClientiRam().size(); ++i) {
            const RecordClienteRam& r = ClientiRam()[i];
            out << QString("%1|%2|%3|%4|%5").arg(r.CodiceCliente).arg(r.Ragione_Sociale, r.Indirizzo, r.Cognome, r.Nome);
        }
        return out;
    };
    DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale, Indirizzo) VALUES ('Neri', 'Via Po 1')");  // two of one name
    DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale) VALUES ('   ')");                        // a blank name: left out
    CaricaClientiRAM();
    const QStringList atOnce = records();
    EXPECT_EQ(atOnce.filter("|Neri|").size(), 2);
    EXPECT_EQ(names().size(), 5);
    startAgain();
    resetCustomerTable();
    startAgain();
    QElapsedTimer waited;
    waited.start();
    while (!customersLoaded() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(customersLoaded());
    EXPECT_EQ(records(), atOnce);
    EXPECT_EQ(CercaCodCliente(rossiCode), "Rossi Srl");
    EXPECT_EQ(CercaNomeCliente("Verdi Snc"), ClientiRam()[size_t(CercaNomeClienteRam(verdi))].CodiceCliente);
    // Needed before the thread is done: the look-up takes the thread's table, and nothing is
    // taken in again once it has ended.
    startAgain();
    EXPECT_EQ(CercaCodCliente(rossiCode), "Rossi Srl");
    EXPECT_TRUE(customersLoaded());
    EXPECT_EQ(records(), atOnce);
    QString bianchi = "Bianchi Spa";
    appendCustomer([] {
        RecordClienteRam r;
        r.Ragione_Sociale = "Blu";
        return r;
    }());
    waited.restart();
    while (waited.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(records().size(), atOnce.size() + 1) << "the customer added after the look-up is kept";
    EXPECT_GT(CercaNomeClienteRam(bianchi), 0);
    EXPECT_TRUE(site.siteErrorLog().isEmpty()) << site.siteErrorLog().toStdString();
}

// The read begun as the databases open is the start's table when nothing reached the customers'
// file meanwhile; a row written since, outside a unit or by a unit on another file that attached
// it, has the start read the table again, so the new customer is in it. The names' index made with
// the read finds every element of a name.
TEST(CustomerTable, ReadBegunAheadOfTheStart) {
    RestaurantSite site(true);
    for (const char* name : {"Rossi Srl", "Bianchi Spa", "Rossi Srl"}) customer(name);
    const auto started = [] {
        QElapsedTimer waited;
        waited.start();
        while (!customersLoaded() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_TRUE(customersLoaded());
        return names();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> meanwhile = {
        {"nothing written", [] {}},
        {"a row written", [] { DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale) VALUES ('Viola')"); }},
        {"a unit on another file",
         [] {
             platform::UnitOfWork uow(DbContabilitaCassa, {{&DbPuntoCassa, QStringLiteral("pc")}});
             uow.exec("INSERT INTO pc.Clienti (Ragione_Sociale) VALUES ('Grigi')");
             uow.commit();
         }},
    };
    for (const auto& [what, write] : meanwhile) {
        SCOPED_TRACE(what);
        resetCustomerTable();
        readCustomersAhead();
        QElapsedTimer reading;  // long enough for the read apart to be over before the write
        reading.start();
        while (reading.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        write();
        deferCustomerLoad();
        EXPECT_FALSE(customersLoaded());
        const QStringList taken = started();
        resetCustomerTable();
        CaricaClientiRAM();
        EXPECT_EQ(taken, names());
    }
    const QStringList expected = names();
    EXPECT_EQ(expected, (QStringList{"Bianchi Spa", "Grigi", "Rossi Srl", "Rossi Srl", "Viola"}));
    QString rossi = "ROSSI SRL";
    const int first = CercaNomeClienteRam(rossi);
    ASSERT_GT(first, 0);
    EXPECT_EQ(ClientiRam()[size_t(first)].Ragione_Sociale, "Rossi Srl");
    EXPECT_TRUE(site.siteErrorLog().isEmpty()) << site.siteErrorLog().toStdString();
}

// The current record cleared and copied: a clear gives 1 January 2001 in its dates and keeps the
// departure time; a copy is a copy of its own; a position outside the table changes nothing.
TEST(CustomerTable, CurrentRecordClearedAndCopied) {
    RestaurantSite site;
    customer("Rossi");
    CaricaClientiRAM();
    auto& t = ClientiRam();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].DataFattura.date(), QDate(1899, 12, 30));  // loaded without identity: the zero date
    const QDateTime departure(QDate(2026, 12, 31), QTime(10, 30));
    t[0].OraPartenza = departure;
    t[0].Ragione_Sociale = "vecchio";
    AzzeraClientiRAM();
    EXPECT_TRUE(t[0].Ragione_Sociale.isEmpty());
    for (const QDateTime& d : {t[0].DataFattura, t[0].DataAutorizzazione, t[0].Data, t[0].DataArrivo, t[0].DataPartenza})
        EXPECT_EQ(d.date(), QDate(2001, 1, 1));
    EXPECT_EQ(t[0].OraArrivo.time(), QTime(0, 0));
    EXPECT_EQ(t[0].OraPartenza, departure);

    t[1].OraPartenza = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    PassaClientiRAM(1, 0);
    EXPECT_EQ(t[0].Ragione_Sociale, "Rossi");
    EXPECT_EQ(t[0].OraPartenza, departure);
    t[0].Ragione_Sociale = "cambiato";
    EXPECT_EQ(t[1].Ragione_Sociale, "Rossi");
    PassaClientiRAM(1, 1);
    EXPECT_EQ(t[1].Ragione_Sociale, "Rossi");

    PassaClientiRAM(1, 7);
    PassaClientiRAM(-1, 0);
    EXPECT_EQ(t[0].Ragione_Sociale, "cambiato");
    EXPECT_EQ(site.siteErrorLog().count("PassaClientiRAM"), 2);
}
