/*
 * Seeds the site's databases and settings file, runs a loader, and checks the in-memory tables and
 * the lookups over them. RestaurantSite is built first in each test, since the statements that
 * follow work on its databases. CaricaRepartRAM fills departments, VAT rates and categories in one
 * call, and CaricacentriStampanti fills the production centres. Changed rows show in these tables
 * only after another load, so tests that alter the data load again before checking.
 */
#include "cashdesk/base/tillneighbours.h"
#include "core/data/databaseset.h"
#include "fiscal/fiscalsettings.h"
#include "masterdata/departments.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurantsite.h"

#include <gtest/gtest.h>

TEST(DepartmentTable, LoadsDepartmentsRatesAndCategories) {
    RestaurantSite site;
    // The codes are stored as 3, 0, 7 and the table keeps that order, not code order. Of the
    // discounts 1, 0.5 and 2, only exactly 1 sets PerVarianti.
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva, Sconto, Icon, NoFiscale) VALUES "
               "(3, 'Bar', 22, 1, 'bar.ico', 1), (0, 'Qualsiasi', 10, 0.5, NULL, 0), (7, 'Cucina', 10, 2, NULL, 0)");
    // The key ends in the department code and the value must match that department's name: CUCINA
    // matches Cucina for 7, while Falso does not match Bar for 3.
    site.setIni("SetUp.ini", "RepartoOreLavorate", "NomeReparto7", "CUCINA");
    site.setIni("SetUp.ini", "RepartoOreLavorate", "NomeReparto3", "Falso");
    DbStoricoCassa.exec("INSERT INTO TabellaCodiciIva (AliquotaIVA, RepartoMisuratore, Descrizione) VALUES (10, 2, 'Dieci'), (22, 1, NULL)");
    // Covers trimming of the category name, order by Ordinale, and a folder of blanks only, which
    // gives no icon path even though a file name is stored.
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, PathIcon, NomeFileIcona, Ordinale) VALUES "
                 "(' Primi ', 'C:\\Icone', 'primi.ico', 2), ('Take Away', 'x', 'y', 1), ('Dolci', '  ', 'dolci.ico', 3)");
    CaricaRepartRAM();

    const auto& r = RepartiRam();
    ASSERT_EQ(r.size(), 4u);  // three rows and the blank spare
    EXPECT_EQ(r[0].Descrizione, "Bar");
    EXPECT_TRUE(r[0].PerVarianti);
    EXPECT_TRUE(r[0].NoFiscale);
    EXPECT_FALSE(r[0].OreLavorate);
    EXPECT_EQ(r[1].Descrizione, "Sconto");  // department 0 carries the keyword
    EXPECT_FALSE(r[1].PerVarianti);
    EXPECT_FALSE(r[2].PerVarianti);
    EXPECT_TRUE(r[2].OreLavorate);         // the stored name, case ignored
    EXPECT_TRUE(r[3].Descrizione.isEmpty());
    // The fiscal drivers read the VAT code through the same table; the spare is no department.
    ASSERT_TRUE(fiscalDepartment(7).has_value());
    EXPECT_EQ(fiscalDepartment(7)->Iva, 10);
    EXPECT_EQ(fiscalDepartment(0)->Iva, 10);
    EXPECT_FALSE(fiscalDepartment(5).has_value());

    // Two stored rates plus one extra entry, the one that remains when there are no rates at all.
    ASSERT_EQ(AliquoteRam().size(), 3u);
    EXPECT_EQ(AliquoteRam()[0].AliquotaIVA, 22);  // highest rate first
    EXPECT_EQ(AliquoteRam()[1].Descrizione, "Dieci");
    qint32 reparto = 0;
    ASSERT_TRUE(repartoMisuratoreOf(10, &reparto));
    EXPECT_EQ(reparto, 2);
    EXPECT_EQ(tillNeighbours().fiscalDepartmentOfVat(22), std::optional<qint32>(1));
    // A rate that is not stored gives no value, not department 0.
    EXPECT_EQ(tillNeighbours().fiscalDepartmentOfVat(4), std::nullopt);

    const auto& g = GeneriRam();
    ASSERT_EQ(g.size(), 4u);  // blank, Primi, Dolci, blank: "Take Away" left out
    EXPECT_EQ(g[1].Genere, "Primi");
    EXPECT_EQ(g[1].PercorsoIcona, "C:\\Icone\\primi.ico");
    EXPECT_TRUE(g[2].PercorsoIcona.isEmpty());

    // The result is a position, not a code: department 7 sits at index 2. An unknown code gives 0,
    // which is also the index of Bar.
    EXPECT_EQ(CercaCodRepartoRam(7), 2);
    EXPECT_EQ(CercaCodRepartoRam(9), 0);
    EXPECT_EQ(CercaNomeRepartoRam("cucina"), 2);
    // Case is ignored but blanks count, so the leading blank prevents the match.
    EXPECT_EQ(CercaNomeRepartoRam(" Cucina"), 0);
    EXPECT_EQ(CercaNomeReparto("7"), "Cucina");
    EXPECT_EQ(CercaNomeReparto("x"), "");
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione) VALUES (4, 'Bar Caffe')");
    CaricaRepartRAM();
    // This lookup returns the stored code 4, not the position, which would be 3.
    EXPECT_EQ(CercaCodiceReparto("bar caffe"), 4);
    EXPECT_EQ(CercaCodiceReparto("Bar\r\nCaffe"), 0);  // two blanks
    // NULL icons, a NULL VAT description and lookups that find nothing are ordinary cases and log
    // nothing.
    EXPECT_TRUE(site.siteErrorLog().isEmpty());
}

TEST(DepartmentTable, MissingVatTableIsLoggedAndCategoriesKept) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO TipoPiatto (Genere, Ordinale) VALUES ('Primi', 1)");
    CaricaRepartRAM();
    ASSERT_EQ(GeneriRam().size(), 3u);
    DbStoricoCassa.exec("DROP TABLE TabellaCodiciIva");
    // Emptying the categories makes the check meaningful: a fresh read would drop Primi, so a size
    // still at 3 shows the earlier list was kept.
    dbZorid.exec("DELETE FROM TipoPiatto");
    CaricaRepartRAM();
    EXPECT_EQ(RepartiRam().size(), 1u);
    EXPECT_EQ(AliquoteRam().size(), 1u);
    EXPECT_EQ(GeneriRam().size(), 3u);  // as before the load
    EXPECT_TRUE(site.siteErrorLog().contains("Manca tabella Codici Iva2"));
    EXPECT_EQ(CercaNomeReparto("0"), "");  // the blank spare
}

// Each field of a department is read on its own: a value that does not read, or a column the table
// lacks, leaves that field blank (and is logged) while the rest of the row and the table load.
TEST(DepartmentTable, AFieldThatDoesNotReadKeepsOnlyItselfBlank) {
    RestaurantSite site;
    // Two values cannot be read: the word ventidue as a rate, and 70000, which is beyond 16 bits,
    // as a code.
    DbBar.exec("INSERT INTO Reparti (Cod, Descrizione, Iva, Icon, NoFiscale, PrezzoPrefissato, Sconto) VALUES "
               "(3, 'Bar', 'ventidue', 'bar.ico', 1, 3, 1), (70000, 'Troppo', 10, 't.ico', 0, 4, 0), (5, 'Cucina', 10, NULL, 0, 5, 0)");
    CaricaRepartRAM();
    const auto& r = RepartiRam();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].Iva, 0);
    EXPECT_EQ(r[0].Descrizione, "Bar");
    EXPECT_EQ(r[0].Icon, "bar.ico");
    EXPECT_TRUE(r[0].NoFiscale);
    EXPECT_EQ(r[0].PrezzoPrefissato, 3);
    EXPECT_EQ(r[0].Sconto, 1);
    // Sconto comes after the unreadable rate, yet still yields the flag derived from it.
    EXPECT_TRUE(r[0].PerVarianti);
    EXPECT_EQ(r[1].Cod, 0);  // no 16-bit code
    EXPECT_EQ(r[1].Iva, 10);
    EXPECT_EQ(r[1].Icon, "t.ico");
    EXPECT_EQ(r[1].PrezzoPrefissato, 4);
    EXPECT_TRUE(site.siteErrorLog().contains("CaricaRepartRAM Err.T0"));

    // A missing column affects all rows: Bar had an icon in the previous load and has none after
    // this one.
    DbBar.exec("ALTER TABLE Reparti DROP COLUMN Icon");
    CaricaRepartRAM();
    ASSERT_EQ(RepartiRam().size(), 4u);
    EXPECT_EQ(RepartiRam()[2].Descrizione, "Cucina");
    EXPECT_EQ(RepartiRam()[2].Iva, 10);
    EXPECT_EQ(RepartiRam()[2].PrezzoPrefissato, 5);
    EXPECT_TRUE(RepartiRam()[0].Icon.isEmpty());
    EXPECT_TRUE(RepartiRam()[0].NoFiscale);
}

TEST(ProductionCentres, LeastFormLooksUpByNameAndPort) {
    RestaurantSite site;
    dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, SalaOperativa) VALUES "
                 "('Cucina', 'k', 'COM:4', 0, ''), ('', 'Bar', 'VIR:3', 1, NULL), ('cucina', '', 'COM:5', 1, '\\\\PCSALA\\Ordalis')");
    CaricacentriStampanti();
    // Three rows fill positions 1 to 3, which leaves 0 free to mean not found.
    ASSERT_EQ(CentriStampaRam.size(), 4u);
    // With CentroP empty, the name comes from NameRpt. The VIR:3 port gives number 0, not 3.
    EXPECT_EQ(CentriStampaRam[2].NomeCentro, "Bar");
    EXPECT_EQ(CentriStampaRam[2].NumeroPorta, 0);
    EXPECT_TRUE(CentriStampaRam[1].PonteZero);
    EXPECT_EQ(CercaCentroStampa("CUCINA", 0), 1);
    // Rows 1 and 3 share a name apart from case, and the second argument decides which is found: 0
    // gives row 1, 10 gives row 3.
    EXPECT_EQ(CercaCentroStampa("cucina", 10), 3);
    // Only the computer name is kept from the network path \\PCSALA\Ordalis.
    EXPECT_EQ(CentriStampaRam[3].PcSala, "PCSALA");
    EXPECT_EQ(CercaCentroStampa("5", 1), 3);
    // The port is matched as text: 5 finds COM:5, but 05 does not.
    EXPECT_EQ(CercaCentroStampa("05", 1), 0);
    EXPECT_EQ(CercaCentroStampa("Cucina", 2), 0);
}
