#include "restaurant/kitchen/productioncentres.h"
#include "restaurant/orders/deletereason.h"
#include "core/forms/formregistry.h"

#include "core/base/keywords.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "modalscript.h"
#include "printing/printrouter.h"
#include "restaurantsite.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct CentreSite : RestaurantSite {
    // CentroP, NameRpt, COM, VirtualCom, Ponte (-1: Null), SalaOperativa, NameHd (empty: Null)
    void centre(const QString& centroP, const QString& nameRpt, const QString& com, const QString& vcom, int ponte = 1,
                const QString& sala = "Driver", const QString& nameHd = "x") {
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, COM, VirtualCom, Ponte, SalaOperativa, NameHd) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {centroP, nameRpt, com, vcom, ponte < 0 ? QVariant() : QVariant(ponte), sala,
                      nameHd.isEmpty() ? QVariant() : QVariant(nameHd)});
    }
    void printer(int com, const QString& status, const QString& suono) {
        DbTarvo.exec("INSERT INTO ListaStampanti (COM, NomeStampante, Status, Suono) VALUES (?, 'DRIVER', ?, ?)",
                     {com, status, suono});
    }
    ~CentreSite() { resetStationState(); }
};

TEST(ProductionCentres, EmptyTableKeepsBlankElementZero) {
    CentreSite s;
    CaricacentriStampanti();
    ASSERT_TRUE(LoadProductionCentrePorts());
    ASSERT_EQ(CentriStampaRam.size(), 1u);
    EXPECT_TRUE(CentriStampaRam[0].NomeCentro.isEmpty());
    EXPECT_EQ(CercaCentroStampa("Cucina", 0), 0);
    EXPECT_EQ(CercaNomeCentro("Cucina"), 0);
    ASSERT_EQ(PorteCentriRam.size(), 1u);
    EXPECT_EQ(PorteCentriRam[0].PortaVirtuale, 0);
}

TEST(ProductionCentres, LoadReadsPortsPrintersRolesAndRooms) {
    CentreSite s;
    s.centre("Cucina", "Cucina", "COM:4", "COM:4");
    s.centre("Bar", "Bar", "Stampante bar", "VIR:3", -1);
    s.centre("Pizzeria", "Pizzeria", "Ethernet 1", "RAD:2", 0, "\\\\PCSALA\\C\\Ordalis");
    s.centre("preconto", "preconto", "COM:5", "COM:5", 0, "\\\\Driver\\C\\x");
    s.centre("  ", "Griglia", "", "", 1, "", "");
    s.centre("NON IN USO", "Non in uso", " ", "", 0, " ");
    s.printer(4, "Epson cucina", "BUZER3");
    s.printer(5, "Pre", "DS");
    CaricacentriStampanti();
    ASSERT_EQ(CentriStampaRam.size(), 7u);

    struct Case {
        int i;
        QString name, link, status, role, kind;
        int port, beep;
        bool remote, bridge;
        QString pc;
    } cases[] = {
        {1, "Cucina", "COM:4", "Epson cucina", "Produzione", "Ser", 4, 3, false, false, ""},
        {2, "Bar", "Stampante bar", "", "Produzione", "Drv", 0, 0, false, false, ""},
        {3, "Pizzeria", "Ethernet 1", "", "Produzione", "Eth", 0, 0, true, true, "PCSALA"},
        // A document centre takes the keyword as its role; its name stays in the case it was stored in.
        {4, "preconto", "COM:5", "Pre", "Preconto", "Ser", 5, 0, false, true, ""},
        {5, "Griglia", "", "", "Produzione", "Drv", 0, 0, false, false, ""},
        {6, "Non in uso", " ", "", "", "", 0, 0, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        const RecordCentroStampaRam& r = CentriStampaRam[c.i];
        EXPECT_EQ(r.NomeCentro, c.name);
        EXPECT_EQ(r.Collegamento, c.link);
        EXPECT_EQ(r.StatusStampante, c.status);
        EXPECT_EQ(r.TipoCentro, c.role);
        EXPECT_EQ(r.TipoCollegamento, c.kind);
        EXPECT_EQ(r.NumeroPorta, c.port);
        EXPECT_EQ(r.NumeroBeep, c.beep);
        EXPECT_EQ(r.Remoto, c.remote);
        EXPECT_EQ(r.PonteZero, c.bridge);
        EXPECT_EQ(r.PcSala, c.pc);
        EXPECT_EQ(r.NomeFont, "Verdana");
        EXPECT_EQ(r.DimensioneFont, 10.0f);
        EXPECT_FALSE(r.GrassettoFont);
    }
    EXPECT_EQ(CentriStampaRam[3].PercorsoSala, "\\\\PCSALA\\C\\Ordalis");
    EXPECT_TRUE(CentriStampaRam[4].PercorsoSala.isEmpty());

    ASSERT_TRUE(LoadProductionCentrePorts());
    ASSERT_EQ(PorteCentriRam.size(), 7u);
    EXPECT_EQ(PorteCentriRam[0].PortaVirtuale, 4);
    EXPECT_EQ(PorteCentriRam[0].PortaSeriale, 4);
    EXPECT_EQ(PorteCentriRam[1].PortaVirtuale, 13);
    EXPECT_EQ(PorteCentriRam[1].NumeroPonte, 0);
    EXPECT_EQ(PorteCentriRam[2].PortaVirtuale, 22);
    EXPECT_EQ(PorteCentriRam[4].NomeHD, " ");
    EXPECT_EQ(PorteCentriRam[4].NomeCentro, "Griglia");
    EXPECT_EQ(PorteCentriRam[3].NomeCentro, "preconto");  // NameRpt as stored
    EXPECT_TRUE(PorteCentriRam[6].NomeCentro.isEmpty());
}

TEST(ProductionCentres, LookUpModes) {
    CentreSite s;
    s.centre("Cucina", "Cucina", "COM:5", "COM:5");
    s.centre("CUCINA", "Cucina", "COM:6", "COM:6", 1, "\\\\PC2\\C\\Ordalis");
    s.printer(6, "Laser sala", "");
    CaricacentriStampanti();
    struct Case {
        QString key;
        int mode, index;
    } cases[] = {{"cucina", 0, 1}, {"cucina", 10, 2}, {"5", 1, 1}, {"05", 1, 0}, {" 5", 1, 0},
                 {"laser SALA", 3, 2}, {"Cucina", 2, 0}, {"Bar", 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(CercaCentroStampa(c.key, c.mode), c.index) << c.key.toStdString() << c.mode;
    EXPECT_EQ(CercaNomeCentro("CUCINA"), 5);

    // The print router finds the centres through the same table.
    RouterCentreLookup* lookup = printRouterServices().centres;
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->byName("cucina", true)->port, 6);
    EXPECT_EQ(lookup->byPrinter("Laser sala")->name, "CUCINA");
}

TEST(ProductionCentres, CashRegisterPortAndFonts) {
    struct Case {
        QString presente, porta;  // porta empty: no key
        bool flagged;
    } cases[] = {{"Vero", "", true}, {"vero", "", false}, {"Vero", "7", false}, {"Falso", "0", false}};
    for (const Case& c : cases) {
        CentreSite s;
        s.setIni("StFisc.ini", "RegCassa", "Presente", c.presente);
        if (!c.porta.isEmpty()) s.setIni("StFisc.ini", "RegCassa", "PortaCOM", c.porta);
        s.setIni("StFisc.ini", "DrvFontBoldPrinter", "Bar", "falso");
        s.setIni("StFisc.ini", "DrvFontCorsivoPrinter", "Bar", "Falso");
        s.setIni("StFisc.ini", "DrvFontSizePrinter", "Bar", "12");
        s.centre("Bar", "Bar", "x", "VIR:1");
        CaricacentriStampanti();
        SCOPED_TRACE(c.presente.toStdString() + c.porta.toStdString());
        EXPECT_EQ(CentriStampaRam[1].PortaRegistratore, c.flagged);
        EXPECT_TRUE(CentriStampaRam[1].GrassettoFont);
        EXPECT_FALSE(CentriStampaRam[1].CorsivoFont);
        EXPECT_EQ(CentriStampaRam[1].DimensioneFont, 12.0f);
    }
}

// The message, then the end at once: the windows are not closed one by one first.
TEST(ProductionCentres, UnreadableCentresEndTheProgramAtOnce) {
    CentreSite s;
    s.centre("Cucina", "Cucina", "COM:4", "COM:4");
    CaricacentriStampanti();
    ASSERT_EQ(CentriStampaRam.size(), 2u);
    dbZorid.exec("DROP TABLE AreeProduzione");
    CaricacentriStampanti();  // the centre table loses the centres read before
    EXPECT_EQ(CentriStampaRam.size(), 1u);
    EXPECT_TRUE((s.errorLog() + s.siteErrorLog()).contains("DbRam-CaricacentriStampanti"));
    frmMotivoEli& open = form<frmMotivoEli>();
    open.Load();
    int ended = -1;
    bool stillLoaded = false;
    setEndProgramHook([&](int code) {
        ended = code;
        stillLoaded = formregistry::find(QStringLiteral("frmMotivoEli")) == &open && open.isLoaded();
    });
    ModalScript script;
    script.expectPlain(vb::OK);
    StatoCentriProduzione();
    setEndProgramHook({});
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts.value("text"),
              "ERRORE DI ACCESSO AI DATI DEI CENTRI DI PRODUZIONE - IMPOSSIBILE CONTINUARE");
    EXPECT_EQ(PorteCentriRam.size(), 1u);
    EXPECT_TRUE(stillLoaded);
    open.Unload();
}

}  // namespace

// An English station on a site set up in Italian: the centres stored under the Italian document
// keywords are found by the station's keywords, which the print routing asks for.
TEST(ProductionCentres, DocumentCentresOfAnItalianSiteOnAnEnglishStation) {
    CentreSite s;
    parolechiavetradotte([](const QString& t) {
        if (t == "Preconto") return QString("Pre-bill");
        if (t == "Ricevuta") return QString("Receipt");
        return t;
    });
    s.centre("Preconto", "Preconto", "COM:5", "COM:5");
    s.centre("Ricevuta", "Ricevuta", "COM:6", "COM:6");
    s.centre("Cucina", "Cucina", "COM:4", "COM:4");
    CaricacentriStampanti();
    ASSERT_EQ(CentriStampaRam.size(), 4u);
    EXPECT_EQ(CentriStampaRam[CercaCentroStampa("Pre-bill", 0)].NumeroPorta, 5);
    EXPECT_EQ(CentriStampaRam[CercaCentroStampa("Pre-bill", 0)].TipoCentro, "Pre-bill");
    EXPECT_EQ(CercaNomeCentro("Receipt"), 6);
    EXPECT_EQ(CercaNomeCentro("Cucina"), 4);
    resetKeywords();
}

// The print router finds its centres in the table the station loaded: a kitchen ticket is queued
// with the centre's port, one for a centre that is not there with port 0, and a pre-bill whose
// centre has a bridge is not printed.
TEST(ProductionCentres, PrintRouterQueuesWithTheLoadedCentres) {
    CentreSite s;
    parolechiavetradotte();
    s.centre("Cucina", "Cucina", "COM:4", "COM:4", 0);
    s.centre("Preconto", "Preconto", "COM:5", "COM:5", 1);
    CaricacentriStampanti();
    resetPrintRouterServices();
    fiscalDevice().NameHD = "EPSON";
    QString file = "C:\\Ordalis\\Stampe\\Stampa1.txt";
    INVIA_FILE_IN_STAMPA("PRODUZIONE", file, "InviaStampaAuto", "Cucina");
    INVIA_FILE_IN_STAMPA("PRODUZIONE", file, "InviaStampaAuto", "Griglia");
    INVIA_FILE_IN_STAMPA(parolaChiave("Preconto"), file, "", "");
    QSqlQuery q = DbTarvo.query("SELECT codicetarvo240, NumPorta, NumTavolo FROM CodaComandi ORDER BY NumPorta DESC");
    QStringList rows;
    while (q.next()) rows << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
    EXPECT_EQ(rows, QStringList({"PRINTER/4/99", "PRINTER/0/99"}));
}
