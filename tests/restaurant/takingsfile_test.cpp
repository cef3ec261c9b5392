/*
 * Checks the text lines a closed bill leaves in the backup folder and their way back into the
 * table AppoCont. The fixture's write() sends one bill through TestoXnoFat, which writes to
 * Saldi.ini or, if that fails, to SaldiEmergency.ini, and returns an empty text when both fail.
 * The import tests run ImportaDaSaldi over hand-made or freshly written files and compare the
 * stored rows. Paths, settings, languages and the look-up hooks are shared station state, so tests
 * set what they depend on before writing or importing.
 */
#include "restaurantsite.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/base/inifiles.h"
#include "core/settings/siteregion.h"
#include "reports/restauranttakings/restauranttakings.h"
#include "restaurant/bill/prebilltotals.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "restaurant/base/orderneighbours.h"
#include "restaurant/bill/takingsfile.h"
#include "restaurant/bill/takingsimport.h"
#include "restaurant/startup/restaurantwiring.h"

#include <QDir>
#include <QFile>
#include "platform/textfile.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The look-up put in here knows one name, Terrazza for table 5, and gives other tables back
// unchanged. Noting its calls in lookups lets a test prove that none was made.
struct Takings : RestaurantSite {
    Takings() {
        resetRestaurantSettings();  // the switches are station state that other tests change
        QDir().mkpath(platform::localPath("c:\\Vexano\\BckP"));
        station().PathBackup = "c:\\Vexano\\BckP";
        orderNeighbours().TrovaNomeTavolo = [this](const QString& table, const QString& room) {
            lookups << table + "/" + room;
            return table == "5" ? QString("Terrazza") : table;
        };
    }
    // TestoXnoFat changes the amount and table passed to it, here the local copies, so both are
    // kept for the test to compare. The default waiter's name contains a semicolon, which is also
    // the separator of the written line.
    QString write(QString amount = QString::fromUtf8("€. 12,50"), QString table = "5", const QString& order = "40") {
        const QString result = TestoXnoFat(amount, "Sala1", table, "4", QString::fromUtf8("Niccolò; Rossi"), "17/12/2026", "20.15.00",
                                           1, order, 1, "Visa", "2,50");
        lastAmount = amount;
        lastTable = table;
        return result;
    }
    QStringList lookups;
    QString lastAmount, lastTable;
};

}  // namespace

TEST(TakingsFile, LineAsTheReadersExpectIt) {
    Takings site;
    EXPECT_EQ(site.write(), "OK");
    EXPECT_EQ(site.lastAmount, "12,50");
    EXPECT_EQ(site.lastTable, "Terrazza");
    EXPECT_EQ(site.lookups, QStringList({"5/Sala1"}));
    // The semicolon in the waiter's name is written as a comma; left alone it would add a field
    // and shift those after it. Each character takes one byte, ò being F2, and date and time are
    // the bill's own, not the clock's.
    const QByteArray expected = "- 17/12/2026;Euro 12,50; Coperti 4; Sala Sala1; Tavolo Terrazza; Cameriere:Niccol\xF2, Rossi; "
                                "Ore:20.15.00; Comanda:40; CartaC:1; TipoCartaC:Visa; Tot.Sconto:2,50\r\n";
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini"), expected);
    restaurantSettings().selezioneMultiTavolo = "vero";  // the table is written as given, without a look-up
    EXPECT_EQ(site.write("12,50", "5", "41"), "OK");
    EXPECT_EQ(site.lookups.size(), 1);
    EXPECT_TRUE(site.readFile("Drives/C/Vexano/BckP/Saldi.ini").endsWith("Tavolo 5; Cameriere:Niccol\xF2, Rossi; Ore:20.15.00; "
                                                                         "Comanda:41; CartaC:1; TipoCartaC:Visa; Tot.Sconto:2,50\r\n"));
    // The line end is trimmed off first. The parser then takes the labels away: "Euro 12,50" comes
    // back as 12,50 and "Coperti 4" as 4.
    const ParsedTakingsLine p = parseTakingsLine(QString::fromLatin1(expected.trimmed()));
    EXPECT_EQ(p.fieldCount(), kTakingsFields);
    EXPECT_EQ(QStringList({p.values.date, p.values.amount, p.values.covers, p.values.table, p.values.waiter, p.values.time,
                           p.values.order, p.values.cardFlag, p.values.cardType, p.values.discount}),
              QStringList({"17/12/2026", "12,50", "4", "Terrazza", QString::fromUtf8("Niccolò, Rossi"), "20.15.00", "40", "1", "Visa", "2,50"}));
}

TEST(TakingsFile, EmergencyLineAndTotalFailure) {
    Takings site;
    station().PathBackup = "e:\\Vexano\\BckP";  // the backup unit is missing
    EXPECT_EQ(site.write(), "OK");
    const QDateTime now = site.clock().now();
    // The emergency line has seven fields: date, time, amount, an empty one, table, covers and
    // discount. Its date and time come from the clock, not from the bill's 17/12/2026 20.15.00,
    // and waiter, room and order number are not in it.
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/SaldiEmergency.ini"),
              now.toString("dd/MM/yyyy;HH:mm:ss").toLatin1() + ";12,50;;Terrazza;4;2,50\r\n");
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("ModuloFUNZIONI-TestoXnoFat ErrLoc"));
    QDir(platform::localPath("c:\\Vexano\\BckP")).removeRecursively();
    EXPECT_EQ(site.write(), "");  // neither file: the caller reports it
}

// A write that fails only at the flush (a full disk, a lost share) is a failure, never "OK".
TEST(TakingsFile, AFullDiskFallsBackAndIsReported) {
    Takings site;
    const QString saldi = site.path("Drives/C/Vexano/BckP/Saldi.ini");
    const QString emergency = site.path("Drives/C/Vexano/BckP/SaldiEmergency.ini");
    // On Linux /dev/full can be opened like a normal file and refuses the data with a no-space
    // error once it is written out. A writer that checked only the opening would answer OK with
    // nothing stored.
    ASSERT_TRUE(QFile::link("/dev/full", saldi));
    EXPECT_EQ(site.write(), "OK");
    EXPECT_TRUE(site.readFile("Drives/C/Vexano/BckP/SaldiEmergency.ini").endsWith(";12,50;;Terrazza;4;2,50\r\n"));
    // QFile::link does not replace an existing name, so the emergency file of the first write has
    // to go before the link is made.
    QFile::remove(emergency);
    ASSERT_TRUE(QFile::link("/dev/full", emergency));
    EXPECT_EQ(site.write(), "");
}

// Tried again, an entry is written once, in Saldi.ini or in the emergency file.
TEST(TakingsFile, OneLinePerEntryWhateverTheTries) {
    Takings site;
    QString amount = "12,50", table = "5";
    // Built once and written twice: the tries share the same texts, including the time in the
    // emergency line, which is fixed at this point.
    const TakingsEntry e = takingsEntry(amount, "Sala1", table, "4", "M1", "17/12/2026", "20.15.00", "40", 0, "", "0");
    EXPECT_TRUE(writeTakingsEntry(e));
    EXPECT_TRUE(writeTakingsEntry(e));
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini").count("Comanda:40;"), 1);
    QString amount3 = "3,00", table3 = "7";  // a name the code page lacks reads back with '?'
    // The file holds ?ukasz for this name. The second try can find the line only if the text it
    // looks for has gone through the same encoding; compared as typed, it would not match and a
    // second line would follow.
    const TakingsEntry foreign = takingsEntry(amount3, "Sala1", table3, "1", QString::fromUtf8("Łukasz"), "17/12/2026", "22.00.00", "42", 0, "", "0");
    EXPECT_TRUE(writeTakingsEntry(foreign));
    EXPECT_TRUE(writeTakingsEntry(foreign));
    EXPECT_EQ(site.readFile("Drives/C/Vexano/BckP/Saldi.ini").count("Comanda:42;"), 1);

    QFile::remove(site.path("Drives/C/Vexano/BckP/Saldi.ini"));
    ASSERT_TRUE(QFile::link("/dev/full", site.path("Drives/C/Vexano/BckP/Saldi.ini")));
    QString amount2 = "7,00", table2 = "6";
    const TakingsEntry other = takingsEntry(amount2, "Sala1", table2, "2", "M1", "17/12/2026", "21.00.00", "41", 0, "", "0");
    EXPECT_TRUE(writeTakingsEntry(other));
    site.clock().advance(5000);  // a later try does not make a second line with a later time
    EXPECT_TRUE(writeTakingsEntry(other));
    EXPECT_EQ(platform::readLines("c:\\Vexano\\BckP\\SaldiEmergency.ini"), QStringList{other.emergency});
}

// A CR or LF typed into a label or a name cannot split the line: the import would drop it.
TEST(TakingsFile, LineBreaksStayInsideTheirField) {
    Takings site;
    restaurantSettings().selezioneMultiTavolo = "Vero";
    // CR and LF become one space each, which is why the table reads back below with two spaces
    // between Tav and 1.
    QString amount = "12,50", table = "Tav\r\n1";
    TestoXnoFat(amount, "Sala\n1", table, "4", "Mario\r\nRossi", "17/12/2026", "20.15.00", 1, "40", 0, "", "0");
    const QStringList lines = platform::readLines("c:\\Vexano\\BckP\\Saldi.ini");
    ASSERT_EQ(lines.size(), 1);
    const ParsedTakingsLine p = parseTakingsLine(lines[0]);
    EXPECT_EQ(p.fieldCount(), kTakingsFields);
    EXPECT_EQ(p.values.table, "Tav  1");
    EXPECT_EQ(p.values.waiter, "Mario  Rossi");
}

// A site has one number form whatever language its stations show: a line written on a station of
// one language reads the same on a station of the other, and an Italian site's line is the one an
// Italian station has always written.
TEST(TakingsFile, NumbersKeepTheSitesFormWhateverTheStationsLanguage) {
    // site is the language in StFisc.ini; writer and reader are the languages of the two stations.
    // written holds the parts expected in the line, split at @ because they contain semicolons
    // themselves. When writer and site share a language the amount goes out as it stands,
    // thousands mark included (1.234,50); otherwise it is converted and the mark dropped (1,234.50
    // becomes 1234,50).
    struct Case {
        const char *site, *writer, *amount, *discount, *reader, *written, *shown;
    } cases[] = {
        {"Italiano", "English", "1,234.50", "2.50", "Italiano", "Euro 1234,50; Coperti 4;@Tot.Sconto:2,50", "1234,50"},
        // the bill's discount box on an English station holds the comma its keypad typed
        {"Italiano", "English", "1234.50", "2,50", "Italiano", "Euro 1234,50; Coperti 4;@Tot.Sconto:2,50", "1234,50"},
        {"Italiano", "Italiano", "1.234,50", "2,50", "English", "Euro 1.234,50; Coperti 4;@Tot.Sconto:2,50", "1234.50"},
        {"English", "Italiano", "1.234,50", "2,50", "English", "Euro 1234.50; Coperti 4;@Tot.Sconto:2.50", "1234.50"},
        {"English", "English", "1,234.50", "2.50", "Italiano", "Euro 1,234.50; Coperti 4;@Tot.Sconto:2.50", "1234,50"},
    };
    for (const Case& c : cases) {
        Takings site;
        ScriviIni(station().databaseRoot + "\\StFisc.ini", "Sito", "Lingua", c.site);
        rereadSiteRegion();
        station().Lingua = c.writer;
        QString amount = c.amount, table = "5";
        ASSERT_EQ(TestoXnoFat(amount, "Sala1", table, "4", "Mario", "17/12/2026", "20.15.00", 1, "40", 0, "", c.discount), "OK");
        EXPECT_EQ(amount, c.amount) << "the bill's own text stays in its station's form";
        const QString line = platform::readLines("c:\\Vexano\\BckP\\Saldi.ini").value(0);
        for (const QString& part : QString(c.written).split('@')) EXPECT_TRUE(line.contains(part)) << c.site << c.writer << " " << line.toStdString();

        // Only the station's language changes before the import. The site's language decides how
        // the file's numbers are read, so 1.234,50 gives 1234.5 on an English station too; the
        // reader's language shows only in shownAmount().
        station().Lingua = c.reader;
        const std::string where = std::string(c.site) + " site, written " + c.writer + ", read " + c.reader;
        ASSERT_TRUE(ImportaDaSaldi("17/12/2026", "17/12/2026"));
        EXPECT_EQ(dbZorid.scalar("SELECT Imp FROM AppoCont").toDouble(), 1234.5) << where;
        EXPECT_EQ(dbZorid.scalar("SELECT ImpR FROM AppoCont").toDouble(), 2.5) << where;
        EXPECT_EQ(dbZorid.scalar("SELECT NCo FROM AppoCont").toInt(), 4) << where;
        EXPECT_EQ(CalcolaScontiPreconto("40", "17/12/2026"), platform::Currency::fromText("2.5")) << where;
        EXPECT_EQ(CalcolaCopertiPreconto("40", "17/12/2026"), 4) << where;
        const std::vector<PrebillWaiter> w = prebillWaiters(QDate(2026, 12, 17), QDate(2026, 12, 17), "RiepilogoSpese", "CalcolaTotali");
        ASSERT_EQ(w.size(), 1u) << where;
        EXPECT_EQ(w[0].amount, platform::Currency::fromText("1234.5")) << where;
        EXPECT_EQ(w[0].discount, platform::Currency::fromText("2.5")) << where;
        EXPECT_EQ(w[0].shownAmount(), c.shown) << where;
    }
}

// The table named by the plan's own look-up: the first line of its label, trimmed; a number the
// plan does not know is written as given.
TEST(TakingsFile, TheTableIsNamedByThePlansLabel) {
    Takings site;
    // The program's own wiring replaces the fixture's look-up, which would answer Terrazza for
    // table 5 and not the label's Terrazza 1.
    installRestaurantWiring();
    restaurantSettings().selezioneMultiTavolo = "FALSO";
    dbZorid.exec("INSERT INTO TabellaTavoli (NumTavolo, Sala, Label, CodTavolo) VALUES (5, 'Sala1', ' Terrazza 1 \r\nCop 4', '5')");
    for (const auto& [given, written] : {std::pair{"5", "Terrazza 1"}, std::pair{"99", "99"}}) {
        QString amount = "12,50", table = given;
        // The table number also serves as the order number, so the two rounds write different
        // entries and last() is the line just added.
        ASSERT_EQ(TestoXnoFat(amount, "Sala1", table, "4", "Mario", "17/12/2026", "20.15.00", 1, given, 0, "", "0"), "OK");
        EXPECT_EQ(table, written);
        EXPECT_TRUE(platform::readLines("c:\\Vexano\\BckP\\Saldi.ini").last().contains(QString("; Tavolo ") + written + "; Cameriere:"))
            << given;
    }
}

TEST(TakingsImport, LinesOfThePeriodIntoAppoCont) {
    Takings site;
    // In order: no waiter and no discount; dashes in the date and text where numbers belong; 05.30
    // on the 17th, which still counts to the day before; 03.00 on the 18th, which belongs to the
    // evening of the 17th; 07.00 on the 18th and 22.00 on the 16th, both outside; a line with too
    // few fields; a blank one.
    const char* saldi =
        "- 17/12/2026;Euro 1.234,50; Coperti 4; Sala Sala1; Tavolo 5; Cameriere:; Ore:20.15.00; Comanda:40; CartaC:1; TipoCartaC:Bancomat; Tot.Sconto:\r\n"
        "- 17-12-2026;Euro abc; Coperti x; Sala Sala1; Tavolo 6; Cameriere:M.Rossi ; Ore:13.30.00; Comanda:41; CartaC:0; TipoCartaC:Visa; Tot.Sconto:zz\r\n"
        "- 17/12/2026;Euro 1,00; Coperti 1; Sala Sala1; Tavolo 7; Cameriere:A; Ore:05.30.00; Comanda:42; CartaC:0; TipoCartaC:; Tot.Sconto:0\r\n"
        "- 18/12/2026;Euro 2,00; Coperti 2; Sala Sala1; Tavolo 8; Cameriere:A; Ore:03.00.00; Comanda:43; CartaC:0; TipoCartaC:; Tot.Sconto:0\r\n"
        "- 18/12/2026;Euro 3,00; Coperti 2; Sala Sala1; Tavolo 9; Cameriere:A; Ore:07.00.00; Comanda:44; CartaC:0; TipoCartaC:; Tot.Sconto:0\r\n"
        "- 16/12/2026;Euro 4,00; Coperti 2; Sala Sala1; Tavolo 9; Cameriere:A; Ore:22.00.00; Comanda:45; CartaC:0; TipoCartaC:; Tot.Sconto:0\r\n"
        "- 17/12/2026;Euro 5,00\r\n"
        "\r\n";
    site.writeFile("Drives/C/Vexano/BckP/Saldi.ini", saldi);
    site.writeFile("Drives/C/Vexano/BckP/SaldiEmergency.ini", "17/12/2026;10:00:00;7,00;;;2;1,50\r\n19/12/2026;10:00:00;8,00;;3;2;0\r\n17/12/2026;x\r\n");
    // NULL is spelled out to tell it from an empty text. Ordering by rowid gives the rows as
    // stored: Saldi.ini first, then the emergency file.
    auto rows = [] {
        QStringList out;
        for (QSqlQuery q = dbZorid.query("SELECT Dta, Imp, Nt, NCa, NCo, RA, Tno, CC, ImpR FROM AppoCont ORDER BY rowid"); q.next();) {
            QStringList cells;
            for (int i = 0; i < 9; ++i) cells << (q.value(i).isNull() ? "NULL" : q.value(i).toString());
            out << cells.join('|');
        }
        return out;
    };
    // Unreadable values get a mark and the row stays: amount abc gives -0.1, covers x and discount
    // zz give -1, a blank waiter N.C., a blank emergency table a question mark. M.Rossi loses its
    // dot. The card type is stored only with CartaC:1, so Visa with CartaC:0 becomes NULL. Times
    // sit on 1899-12-30, day zero of OLE dates. The 03.00 row keeps its own date, the 18th, yet
    // counts as Cena.
    const QStringList expected{
        "2026-12-17 00:00:00|1234.5|5|N.C.|4|1899-12-30 20:15:00|Cena|Bancomat|0",
        "2026-12-17 00:00:00|-0.1|6|MRossi|-1|1899-12-30 13:30:00|Pranzo|NULL|-1",
        "2026-12-18 00:00:00|2|8|A|2|1899-12-30 03:00:00|Cena|NULL|0",
        "2026-12-17 00:00:00|7|?|NULL|2|1899-12-30 10:00:00|NULL|NULL|1.5",
    };
    dbZorid.exec("INSERT INTO AppoCont (Imp) VALUES (99)");  // rows of an earlier import go
    QList<int> waits;  // the window events get their 400 ms before the files are read
    site.clock().onWait = [&](int ms) { waits << ms; };
    EXPECT_TRUE(ImportaDaSaldi("17/12/2026", "17/12/2026"));
    site.clock().onWait = nullptr;
    EXPECT_EQ(waits, QList<int>({400}));
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(ImportaDaSaldi("17/12/2026", "17/12/2026"));  // the files are left as they were
    EXPECT_EQ(rows(), expected);
    restaurantSettings().selezioneMultiTavolo = "VERO";
    orderNeighbours().ConversioneTavoli = [](const QString& table, const QString& room) { return table + "@" + room; };
    EXPECT_TRUE(ImportaDaSaldi("17/12/2026", "17/12/2026"));
    EXPECT_EQ(dbZorid.scalar("SELECT Nt FROM AppoCont ORDER BY rowid").toString(), "5@Sala1");
    QFile::remove(platform::localPath(takingsFilePath()));
    // Without Saldi.ini the import fails although the emergency file still holds a line of the
    // 17th, and the rows of the previous import are gone all the same.
    EXPECT_FALSE(ImportaDaSaldi("17/12/2026", "17/12/2026"));
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM AppoCont").toInt(), 0);
}

// A look-up that fails leaves its cell empty; the line's row is stored all the same.
TEST(TakingsImport, AFailedLookUpLeavesOnlyItsCellEmpty) {
    Takings site;
    site.writeFile("Drives/C/Vexano/BckP/Saldi.ini",
                   "- 17/12/2026;Euro 12,50; Coperti 2; Sala Sala1; Tavolo 5; Cameriere:M.Rossi; Ore:20.15.00; Comanda:40; "
                   "CartaC:0; TipoCartaC:; Tot.Sconto:\r\n");
    dbZorid.exec("DROP TABLE Collaboratori");  // the staff look-up cannot run
    EXPECT_TRUE(ImportaDaSaldi("17/12/2026", "17/12/2026"));
    QSqlQuery q = dbZorid.query("SELECT Imp, Nt, NCa, NCo FROM AppoCont");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 12.5);
    EXPECT_EQ(q.value(1).toString(), "5");
    // The line does name a waiter, so this NULL comes from the query that could not run; a blank
    // name would have given N.C.
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toInt(), 2);
    EXPECT_FALSE(q.next());
    EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("modulo funzioni-ImportaDaSaldi"));
}

// The import reads the lines the program itself writes: a closed bill's line and, the backup unit
// missing, its emergency line.
TEST(TakingsImport, ReadsTheLinesTheWriterWrote) {
    Takings site;
    ASSERT_EQ(site.write(QString::fromUtf8("€. 1.234,50")), "OK");
    const QDate today = site.clock().now().date();
    station().PathBackup = "e:\\Vexano\\BckP";
    ASSERT_EQ(site.write("7,00", "6", "41"), "OK");
    station().PathBackup = "c:\\Vexano\\BckP";
    const QString day = today.toString("dd/MM/yyyy");
    // The two lines bear different dates: the first the bill's 17/12/2026, the second the day of
    // the fixture's clock. This import therefore brings in the first line alone, and the one for
    // today reaches the emergency line.
    ASSERT_TRUE(ImportaDaSaldi("17/12/2026", "17/12/2026"));
    QStringList rows;
    for (QSqlQuery q = dbZorid.query("SELECT Imp, Nt, NCo, Tno, CC, ImpR FROM AppoCont ORDER BY rowid"); q.next();)
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString()}.join('|');
    EXPECT_EQ(rows, QStringList{"1234.5|Terrazza|4|Cena|Visa|2.5"});
    ASSERT_TRUE(ImportaDaSaldi(day, day));
    QSqlQuery e = dbZorid.query("SELECT Imp, Nt, NCo, ImpR FROM AppoCont ORDER BY rowid");
    ASSERT_TRUE(e.next());
    EXPECT_EQ(QStringList({e.value(0).toString(), e.value(1).toString(), e.value(2).toString(), e.value(3).toString()}),
              QStringList({"7", "6", "4", "2.5"}));
}
