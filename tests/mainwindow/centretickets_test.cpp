/*
 * Checks the kitchen tickets printed per production centre, a job in two stages that share the
 * vector VetStampaCentri. PreparaStampaAutomatica fills it from the deleted rows of the order
 * terminal and the order's stored lines; StampaCentriProduzione groups it by centre, writes one
 * numbered file per centre and queues each file for its printer. Tests of the first stage compare
 * the vector, while tests of the second fill it by hand and read the files, the queue table and
 * the number counter. CentreSite supplies the databases and resets the global state at its end.
 */
#include "mainwindow/centretickets.h"

#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/stationsettings.h"
#include "core/settings/zoridini.h"
#include "platform/textfile.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurantsite.h"

#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Order 31 at table 9 (room Veranda, waiter W1, 3 covers); centres Cucina (COM:3) and Centro
// Prioritario (VIR:2); variants 12 Funghi and 7 Panna.
struct CentreSite : RestaurantSite {
    explicit CentreSite(const QString& label = "Tavolo  Cop.3") {
        parolechiavetradotte();
        dbZorid.exec("INSERT INTO TabellaTavoloCamerieri (NumOrdine, CodTavolo, Sala, NumCoperti, codcollaboratore) "
                     "VALUES (31, '9', 'Veranda', 3, 'W1')");
        // The table is stored under another room than the order, so a line showing "Veranda"
        // proves that the room comes from the order's row.
        dbZorid.exec("INSERT INTO TabellaTavoli (CodTavolo, NumTavolo, Label, Sala) VALUES ('9', 9, ?, 'Altra')", {label});
        for (const char* c : {"Cucina|COM:3", "Centro Prioritario|VIR:2"}) {
            const QStringList p = QString(c).split('|');
            dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES (?, ?, ?, 1, 1)",
                         {p[0], p[0], p[1]});
        }
        // The ports are read from AreeProduzione, so the centres must be stored before this call.
        // COM:3 is loaded as 3 and VIR:2 as 12.
        EXPECT_TRUE(LoadProductionCentrePorts());
        dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES ('12', 'Funghi'), ('7', 'Panna')");
        // Blanks and case differ from the stored centre names on purpose: the dishes must still
        // find their centre, and the lines show the centre's own spelling.
        dbZorid.exec("INSERT INTO TabellaPiatti (CodPiatto, nomeitaliano, CentroProduzione) VALUES "
                     "('P1', 'Lasagne', ' Cucina '), ('P2', 'Tiramisu', 'CENTRO prioritario')");
        // Preparation needs at least one terminal row. This one has no state, so it adds no line
        // itself, but its customer code goes onto the lines built.
        centreTickets().PortatePalmare.assign(1, {});
        centreTickets().PortatePalmare[0].CodCliente = "00012";
    }
    ~CentreSite() { resetStationState(); }
    // Adds a line to order 31. The weight is a variant so that tests can store an empty or
    // non-numeric text, and variants must hold four codes, 0 for a free place.
    static void dish(const char* code, const char* state, double qty, const QVariant& weight, QList<int> variants) {
        dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, StatoPiatto, numpiattiordinati, Peso, TempoAttesa, "
                     "CodVariante, CodVariante2, CodVariante3, CodVariante4) VALUES (31, ?, ?, ?, ?, '10', ?, ?, ?, ?)",
                     {code, state, qty, weight, variants[0], variants[1], variants[2], variants[3]});
    }
    // One text per line with the fields joined by bars. TempoAttesa and Stampata are left out, so
    // tests that need them read them directly.
    static QStringList vector() {
        QStringList out;
        for (const RecordRigaStampa& l : centreTickets().VetStampaCentri)
            out << QStringList({l.StatoPiatto, l.NomePiatto, QString::number(l.Quantita), QString::number(l.Peso), l.Varianti,
                                l.CentroProduzione, QString::number(l.PortaCentro), l.Tavolo, l.CodTavolo, l.Sala,
                                QString::number(l.Coperti), l.Cameriere, l.CodCliente})
                       .join('|');
        return out;
    }
};

// Builds a line as preparation would leave it, with the header of order 31 and no weight or
// variants.
RecordRigaStampa line(const QString& state, const QString& name, const QString& centre, qint16 port, qint16 qty = 1) {
    RecordRigaStampa l;
    l.StatoPiatto = state;
    l.NomePiatto = name;
    l.CentroProduzione = centre;
    l.PortaCentro = port;
    l.Quantita = qty;
    l.Sala = "Veranda";
    l.Tavolo = "Tavolo";
    l.CodTavolo = "9";
    l.Coperti = 3;
    l.Cameriere = "W1";
    l.CodCliente = "00012";
    return l;
}

// The queue rows as "job|table|file|port|bridge".
QStringList queue() {
    QStringList out;
    // Sorting by rowid gives the rows in the order in which they were queued.
    QSqlQuery q = DbTarvo.query("SELECT codicetarvo240 || '|' || NumTavolo || '|' || NomeFile || '|' || NumPorta || '|' || NumPonte "
                                "FROM CodaComandi ORDER BY rowid");
    while (q.next()) out << q.value(0).toString();
    return out;
}

QStringList ticket(const CentreSite& s, int n) {
    return platform::readLines(s.rootPath(QString("Stampe/Stampa%1.txt").arg(n)));
}

}  // namespace

// No terminal row: nothing done, the vector built before stays.
TEST(CentreTickets, PreparationStartsOnlyFromTerminalRows) {
    CentreSite s;
    // A stored dish makes sure that the refusal comes from the missing terminal row and not from
    // an empty order.
    CentreSite::dish("P1", "NEW", 2, "", {0, 0, 0, 0});
    centreTickets().PortatePalmare.clear();
    centreTickets().VetStampaCentri = {line("NEW", "Pane", "Cucina", 3)};
    EXPECT_FALSE(PreparaStampaAutomatica("31", ""));
    EXPECT_EQ(CentreSite::vector(), QStringList({"NEW|Pane|1|0||Cucina|3|Tavolo|9|Veranda|3|W1|00012"}));
}

// Deleted terminal rows first, then the order's lines as stored, each with the order's header.
TEST(CentreTickets, PreparationBuildsOneLinePerDish) {
    CentreSite s;
    RecordPortataPalmare eli;
    // Only terminal rows in state ELI become lines of their own. Their centre and port are taken
    // as they stand: "Bar" is not among the stored centres and still keeps port 13.
    eli.StatoPiatto = "ELI";
    eli.NomePiatto = "Birra";
    eli.Quantita = 1;
    eli.Peso = 250.5;  // halves to the even number
    eli.CentroProduzione = "Bar";
    eli.PortaCentro = 13;
    eli.CodVariante2 = 3107;
    centreTickets().PortatePalmare.push_back(eli);
    // Code 3012 reads as plus variant 12, Funghi, and 3107 as minus variant 7, Panna. A variant
    // outside the first place gets a # in front, so 3012 gives "#+Funghi" here but "+Funghi" as
    // the first variant of the next dish.
    CentreSite::dish("P1", "NEW", 2, "", {0, 3012, 0, 0});
    CentreSite::dish("P2", "MOD", 3, "300", {3012, 0, 3107, 0});
    // An unknown dish still gives a line, with empty name and centre and port 0, and a weight that
    // is not a number counts as 0.
    CentreSite::dish("PX", "NOR", 1, "abc", {0, 0, 0, 0});
    EXPECT_TRUE(PreparaStampaAutomatica("31", ""));
    EXPECT_EQ(CentreSite::vector(),
              QStringList({"ELI|Birra|1|250|#-Panna|Bar|13|Tavolo|9|Veranda|3|W1|00012",
                           "NEW|Lasagne|2|0|#+Funghi|Cucina|3|Tavolo|9|Veranda|3|W1|00012",
                           "MOD|Tiramisu|3|300|+Funghi#-Panna|Centro Prioritario|12|Tavolo|9|Veranda|3|W1|00012",
                           "NOR||1|0|||0|Tavolo|9|Veranda|3|W1|00012"}));
    EXPECT_EQ(centreTickets().VetStampaCentri[1].TempoAttesa, "10");
    // The dish PX is not in TabellaPiatti: its read failure is logged, the line is still built.
    EXPECT_TRUE(s.errorLog().contains("PreparaStampaAutomatica")) << s.errorLog().toStdString();
}

TEST(CentreTickets, TableLabelLosesItsCoversPart) {
    // The label is cut where "Cop." starts and loses the blanks before it, so "Tavolo  Cop.3"
    // leaves "Tavolo" and "Cop.3" leaves nothing. "T1cop" does not contain that mark and stays
    // whole.
    const std::pair<QString, QString> cases[] = {{"Terrazza", "Terrazza"}, {"Tavolo  Cop.3", "Tavolo"}, {"Cop.3", ""}, {"T1cop", "T1cop"}};
    for (const auto& [label, table] : cases) {
        CentreSite s(label);
        CentreSite::dish("P1", "NEW", 1, "", {0, 0, 0, 0});
        EXPECT_TRUE(PreparaStampaAutomatica("31", ""));
        ASSERT_EQ(centreTickets().VetStampaCentri.size(), 1u);
        EXPECT_EQ(centreTickets().VetStampaCentri[0].Tavolo, table) << label.toStdString();
    }
}

// No header row: table 0, result false, the order's lines still there; an order without lines
// leaves the vector empty.
TEST(CentreTickets, MissingHeaderStillBuildsTheLines) {
    CentreSite s;
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto, StatoPiatto, numpiattiordinati) VALUES (40, 'P1', 'NEW', 1)");
    // False does not mean that the vector is empty: the lines are there, with blank table, room
    // and waiter and 0 covers.
    EXPECT_FALSE(PreparaStampaAutomatica("40", ""));
    EXPECT_EQ(CentreSite::vector(), QStringList({"NEW|Lasagne|1|0||Cucina|3||||0||00012"}));
    // Order 31 has a header but no dishes. The result is true, and the line left by order 40 must
    // be gone.
    EXPECT_TRUE(PreparaStampaAutomatica("31", ""));
    EXPECT_TRUE(centreTickets().VetStampaCentri.empty());
}

// One ticket per centre in order of first appearance, numbered one after the other, each file
// written and then queued under the order-terminal flag.
TEST(CentreTickets, OneTicketPerCentre) {
    CentreSite s;
    s.clock().set(QDateTime(QDate(2026, 3, 2), QTime(20, 5)));
    // A changed dish prints its name without a quantity, then the new total, 3, and its variants
    // on a line below.
    RecordRigaStampa mod = line("MOD", "Tiramisu", "Dolci", 5, 3);
    mod.Varianti = "#+Funghi";
    RecordRigaStampa heavy = line("NEW", "Lasagne", "Cucina", 3, 2);
    // With a weight the line reads "300Gr/2 Lasagne", grams before quantity.
    heavy.Peso = 300;
    RecordRigaStampa eli = line("ELI", "Vino", "Dolci", 5);
    eli.Peso = 250;
    // Lines already sent (NOR), lines without a centre and lines for "Non in uso" must open no
    // ticket. The rest belong to Cucina, Bar and Dolci, in that order, although Dolci and Cucina
    // come up again later.
    centreTickets().VetStampaCentri = {line("NOR", "Pane", "Forno", 7),       line("NEW", "Lasagne", "Cucina", 3, 2),
                                       line("NEW", "Birra", "Bar", 13),       mod,
                                       line("ELI", "Acqua", "bar", 13, 2),    heavy,
                                       line("NEW", "Vaso", "Non in uso", 9),  line("NEW", "Sale", "", 3),
                                       eli};
    StampaCentriProduzione();
    const QString stampe = station().PathStampe;
    // The bridge is queued as 0 even though Cucina is stored with bridge 1.
    EXPECT_EQ(queue(), QStringList({"PRINTER|9|" + stampe + "\\Stampa2.txt|3|0", "PRINTER|9|" + stampe + "\\Stampa3.txt|13|0",
                                    "PRINTER|9|" + stampe + "\\Stampa4.txt|5|0"}));
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
    // The header takes five lines and ends with the bare "|L"; the checks below skip it with
    // mid(5).
    EXPECT_EQ(ticket(s, 2), QStringList({"|C|DCucina: 20:05", "|CCam.:W1", "|L** Sala: Veranda", "|L|H** Tav.: Tavolo  Cop.:3", "|L",
                                         "|L|H 2 Lasagne", "|L|H 300Gr/2 Lasagne", "|N  ", "Fine"}));
    EXPECT_EQ(ticket(s, 3).mid(5), QStringList({"|L|H 1 Birra", "|N  ", "Fine"}));  // "bar" is not "Bar"
    EXPECT_EQ(ticket(s, 4).mid(5), QStringList({"|L|H  Tiramisu", "|H|L * MODIFICA * TOTALE: 3", "", "|H|B   Var.: #+Funghi",
                                                "  ", "|L|H ELI:250Gr/1 Vino", "|N  ", "Fine"}));
    QStringList printed;
    for (const RecordRigaStampa& l : centreTickets().VetStampaCentri) printed << (l.Stampata ? "1" : "0");
    // One digit per line in vector order. The zeros are Pane (already sent), Acqua (centre "bar"),
    // Vaso (not in use) and Sale (no centre); they stay unmarked because they were not printed.
    EXPECT_EQ(printed.join(""), "011101001");
    EXPECT_FALSE(QFile::exists(s.rootPath("Stampe/Stampa5.txt")));

    // The lower-case "nor" must count as already sent too.
    centreTickets().VetStampaCentri = {line("NOR", "Pane", "Forno", 7), line("nor", "Acqua", "Bar", 13)};
    StampaCentriProduzione();  // only lines already sent: nothing
    EXPECT_EQ(queue().size(), 3);
    // The counter holds the last number used: tickets 2, 3 and 4 leave it at 4, and the call with
    // nothing to print did not move it.
    EXPECT_EQ(dbContabilita.scalar("SELECT Stampe FROM Progressivi").toInt(), 4);
}

// The tickets of this printout go on numbering past 15000, where the kitchen ticket starts again.
TEST(CentreTickets, NumbersGoOnPast15000) {
    CentreSite s;
    dbContabilita.exec("UPDATE Progressivi SET Stampe = 15000");
    // Two centres are needed to see the step after 15000: the tickets must be 15001 and 15002.
    centreTickets().VetStampaCentri = {line("NEW", "Lasagne", "Cucina", 3), line("NEW", "Birra", "Bar", 13)};
    StampaCentriProduzione();
    const QString stampe = station().PathStampe;
    EXPECT_EQ(queue(), QStringList({"PRINTER|9|" + stampe + "\\Stampa15001.txt|3|0", "PRINTER|9|" + stampe + "\\Stampa15002.txt|13|0"}));
    EXPECT_EQ(dbContabilita.scalar("SELECT Stampe FROM Progressivi").toInt(), 15002);
}

TEST(CentreTickets, HeaderFollowsTheSettings) {
    struct Case {
        // Only the exact text "Vero" prints the covers; "vero" counts as off. The progressive
        // number, when wanted, comes first in the header and is the number of the ticket's file.
        QString coperti;
        bool progressivo, members;
        QStringList head;
    } cases[] = {
        {"vero", false, false, {"|C|DCucina: 12:00", "|CCam.:W1", "|L** Sala: Veranda", "|L|H** Tav.: Tavolo", "|L"}},
        {"Vero", true, false, {"|C|HProg.: 2", "|C|DCucina: 12:00", "|CCam.:W1", "|L** Sala: Veranda", "|L|H** Tav.: Tavolo  Cop.:3", "|L"}},
        {"Falso", false, true,
         {"|C|DCucina: 12:00", "|CSig.:" + QString(36, 'A'), "|CCam.:W1", "|L** Sala: Veranda", "|L|H** Tav.: Tavolo", "|L"}},
    };
    for (const Case& c : cases) {
        CentreSite s;
        s.setIni("StFisc.ini", "StampaCentro", "STAMPA_COPERTI", c.coperti);
        stationSettings().StampaProgressivo = c.progressivo;
        restaurantSettings().gestioneTavoloSoci = c.members ? "Vero" : "Falso";
        // The name has 40 characters: the header shows it in capitals and cut to the first 36.
        dbZorid.exec("INSERT INTO TabellaClienti (CodCli, Nome) VALUES ('00012', ?)", {QString(36, 'a') + "bcde"});
        centreTickets().VetStampaCentri = {line("NEW", "Lasagne", "Cucina", 3)};
        StampaCentriProduzione();
        EXPECT_EQ(ticket(s, 2).mid(0, c.head.size()), c.head) << c.coperti.toStdString();
    }
}

// With member tables the tickets of one call go to the first member met.
TEST(CentreTickets, MemberTablesKeepOneMember) {
    CentreSite s;
    restaurantSettings().gestioneTavoloSoci = "Vero";
    // Same centre as the first line but another member, so it must neither print nor be marked as
    // printed.
    RecordRigaStampa other = line("NEW", "Birra", "Cucina", 3);
    other.CodCliente = "00044";
    centreTickets().VetStampaCentri = {line("NEW", "Lasagne", "Cucina", 3), other, line("NEW", "Acqua", "Bar", 13)};
    StampaCentriProduzione();
    // With member tables the header has a sixth line for the member, so the dishes start at index
    // 6.
    EXPECT_EQ(ticket(s, 2).mid(6, 2), QStringList({"|L|H 1 Lasagne", "|N  "}));
    EXPECT_EQ(ticket(s, 3).mid(6, 2), QStringList({"|L|H 1 Acqua", "|N  "}));
    EXPECT_FALSE(centreTickets().VetStampaCentri[1].Stampata);
}

// A course call naming "Segue" takes its predecessor's centre and is never printed; one of the
// station's own messages prints its name alone.
TEST(CentreTickets, CourseCalls) {
    CentreSite s;
    // The empty entry must not match any dish: Pasta still prints with its quantity.
    restaurantState().MessaggiSegue = QStringList({"Via i secondi", ""});
    // "Segue Primi" has no centre and takes Cucina from the line before it. That opens a ticket
    // for Cucina, although neither of its two lines prints.
    centreTickets().VetStampaCentri = {line("NOR", "Pane", "Cucina", 3), line("NEW", "Segue Primi", "", 0),
                                       line("NEW", "Pasta", "Bar", 13), line("NEW", "Via i secondi", "Bar", 13)};
    StampaCentriProduzione();
    EXPECT_EQ(centreTickets().VetStampaCentri[1].CentroProduzione, "Cucina");
    // The ticket that holds only a header is queued as well.
    EXPECT_EQ(queue().size(), 2);
    EXPECT_EQ(ticket(s, 2).mid(5), QStringList({"|N  ", "Fine"}));  // header only
    EXPECT_EQ(ticket(s, 3).mid(5), QStringList({"|L|H 1 Pasta", "|L|H Via i secondi", "|N  ", "Fine"}));
}

// A ticket without a port, or whose file cannot be written, is logged and not queued.
TEST(CentreTickets, NoQueueRowWithoutPortOrFile) {
    {
        CentreSite s;
        // Griglia has port 0. The file is still written, since the port matters only when the
        // ticket is queued.
        centreTickets().VetStampaCentri = {line("NEW", "Lasagne", "Griglia", 0)};
        StampaCentriProduzione();
        EXPECT_TRUE(queue().isEmpty());
        EXPECT_TRUE(QFile::exists(s.rootPath("Stampe/Stampa2.txt")));
        EXPECT_TRUE(s.siteErrorLog().contains("StampaCentriProduzione"));
    }
    CentreSite s;
    // A plain file takes the place of the Stampe folder, so no ticket can be created under it.
    QDir(s.rootPath("Stampe")).removeRecursively();
    s.writeFile("Stampe", "not a folder");
    ASSERT_TRUE(QFileInfo(s.rootPath("Stampe")).isFile());
    centreTickets().VetStampaCentri = {line("NEW", "Lasagne", "Cucina", 3)};
    StampaCentriProduzione();
    EXPECT_TRUE(queue().isEmpty());
    // The flag must read 1 after a failed write too, not only after a ticket that was queued.
    EXPECT_EQ(DbTarvo.scalar("SELECT dbaccessibile FROM DatiMorvik240").toInt(), 1);
    EXPECT_TRUE(s.siteErrorLog().contains("StampaCentriProduzione"));
}
