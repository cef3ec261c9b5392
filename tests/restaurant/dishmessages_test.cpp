/*
 * Tests the ticket that carries a dish's message to its production centre, and the copying of a
 * ticket file to another station. One call to InviaMsgPerPiatto looks up the message, works out
 * the centre's port, writes a numbered text file and queues a print command, so the tests read
 * both the file and the queue row. The settings a case needs are made before that call. The copy
 * tests pass good and bad station names and count the log entries.
 */
#include "restaurant/kitchen/dishmessages.h"

#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurantsite.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct MessageSite : RestaurantSite {
    MessageSite() {
        parolechiavetradotte();
        // Dish 45 sends its message to the centre Griglia, so a test that expects a ticket must
        // first create a centre of that name.
        dbZorid.exec("INSERT INTO TabellaMessaggiPiatto (CodicePiatto, messaggio, CentroXMsg) VALUES ('45', ?, 'Griglia')",
                     {QString("Cottura al sangue, senza sale aggiunto e con contorno")});
    }
    ~MessageSite() { resetStationState(); }
    void centre(const QString& name, const QString& port, int ponte) {
        dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES (?, ?, ?, ?, 1)",
                     {name, name, port, ponte});
    }
    // Joins command, table, port and bridge of the first queued row, as in "PRINTER:12:3:0"; an
    // empty text means nothing was queued.
    QString queue() {
        QSqlQuery q = DbTarvo.query("SELECT codicetarvo240, NumTavolo, NumPorta, NumPonte FROM CodaComandi");
        return q.next() ? QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}).join(':')
                        : QString();
    }
};

// Every digit of the port counts ("COM:12" is port 12); a radio port carries its bridge value.
TEST(DishMessages, MessageTicketQueuedOnTheCentresPort) {
    struct Case {
        QString port;
        QString row;
    } cases[] = {{"COM:12", "PRINTER:12:12:2"}, {"RAD:2", "PRINTER:12:22:2"}};
    for (const Case& c : cases) {
        MessageSite s;
        s.centre("Griglia", c.port, 2);
        EXPECT_TRUE(InviaMsgPerPiatto("MOD", "Tagliata", "45", "Sala1", "12", "10 min"));
        EXPECT_EQ(s.queue(), c.row);
        // The print counter starts at 1, so the first ticket is number 2.
        const QStringList t = platform::readLines(s.rootPath("Stampe/Stampa2.txt"));
        // The message is printed up to its 40th character, which leaves off "con contorno". The
        // ticket's first line is not compared.
        EXPECT_EQ(t.mid(1), QStringList({"|C|D PER:", "|L** Sala: Sala1", "|L** Tav.: 12", "|L",
                                         "|B Cottura al sangue, senza sale aggiunto e", "|B *** AGG: Tagliata", "",
                                         "|B *ATTENDERE 10 min", "|N  ", "Fine"}));
    }
}

TEST(DishMessages, PortZeroFallsBackToTheKitchenOnlyWithTerminals) {
    for (bool terminals : {false, true}) {
        MessageSite s;
        s.centre("Griglia", "COM:0", 0);
        // Bar and Pizzeria are there to be passed over: the fallback must find the kitchen's port
        // 3, not just any other centre.
        s.centre("Bar", "VIR:1", 0);
        s.centre("cucina", "COM:3", 0);
        s.centre("Pizzeria", "COM:4", 0);
        ASSERT_TRUE(LoadProductionCentrePorts());
        restaurantSettings().palmari = terminals;
        // Without terminals the port 0 is a failure: the call returns false and the queue stays
        // empty.
        EXPECT_EQ(InviaMsgPerPiatto("NEW", "Tagliata", "45", "Sala1", "12", ""), terminals);
        EXPECT_EQ(s.queue(), terminals ? QString("PRINTER:12:3:0") : QString());
        const QStringList t = platform::readLines(s.rootPath("Stampe/Stampa2.txt"));
        EXPECT_EQ(t.contains("|C|DSTATA INVIATA IN QUESTO CENTRO"), terminals);
    }
    MessageSite none;  // no such dish message: nothing written, nothing counted
    // Having no message to send counts as success, and the print counter keeps its starting value.
    EXPECT_TRUE(InviaMsgPerPiatto("NEW", "Pane", "99", "Sala1", "12", ""));
    EXPECT_EQ(dbContabilita.scalar("SELECT Stampe FROM Progressivi").toInt(), 1);
}

// The state's line and the table line as the joined-tables switch wants it.
TEST(DishMessages, StateAndTableLines) {
    struct Case {
        // States are matched by exact case: "ELI" prints the elimination line, while "eli" falls
        // to the same line as "MOD". With the switch on, a joined value equal to the table itself
        // prints as "Posto/i: 12", a longer one such as "12-13" replaces the table number, and a
        // missing one changes nothing.
        const char *state, *multi, *joined, *stateLine, *tableLine;
    } cases[] = {
        {"NEW", "Falso", nullptr, "|B Da Preparare: Tagliata", "|L** Tav.: 12"},
        {"ELI", "Vero", nullptr, "|B ** ELIMINARE: Tagliata", "|L** Tav.: 12"},
        {"eli", "Vero", "12", "|B *** AGG: Tagliata", "|L** Posto/i: 12"},
        {"MOD", "Vero", "12-13", "|B *** AGG: Tagliata", "|L** Tav.: 12-13"},
    };
    for (const Case& c : cases) {
        MessageSite s;
        s.centre("Griglia", "COM:3", 0);
        restaurantSettings().selezioneMultiTavolo = c.multi;
        // The section name is the table number followed directly by the room.
        if (c.joined) ScriviIni(station().databaseFolder() + "\\CodTavoli.INI", "12Sala1", "Tavolo", c.joined);
        EXPECT_TRUE(InviaMsgPerPiatto(c.state, "Tagliata", "45", "Sala1", "12", ""));
        const QStringList t = platform::readLines(s.rootPath("Stampe/Stampa2.txt"));
        EXPECT_EQ(t.value(3), c.tableLine) << c.state;
        EXPECT_EQ(t.value(6), c.stateLine) << c.state;
        EXPECT_EQ(t.value(7), "|N  ") << c.state;  // no waiting note: no further lines
    }
}

// The copy lands only in a share of the share map; an existing copy is kept.
TEST(DishMessages, CopyForAnotherStation) {
    MessageSite s;
    const QString source = s.path("Stampa9.txt");
    platform::writeLines(source, {"|L uno", "Fine"});
    // The leading separator of the program folder is cut off, because the share prefix already
    // ends with one.
    const QString folder = "\\\\PC2\\" + QString(station().programFolder).replace('/', '\\').mid(1) + "\\InterScambioStampe";
    platform::makeFolders(folder);
    EXPECT_TRUE(EseguiCopiaComandaSuSlave(source, "3", "\\\\PC2\\", "Stampa9.txt"));
    EXPECT_TRUE(s.siteErrorLog().contains("PC2\\\\")) << "the station's trailing backslash is doubled in the target";
    // The first call has already made this copy, so the second is refused.
    EXPECT_FALSE(EseguiCopiaComandaSuSlave(source, "3", "\\\\PC2", "Stampa9.txt"));
    // A local path, a climb out of the share, a bare ".." and an empty name are refused; so is a
    // climbing file name below.
    for (const QString& pc : {"C:\\Altro", "\\\\PC2\\..\\..", "..", ""})
        EXPECT_FALSE(EseguiCopiaComandaSuSlave(source, "3", pc, "Stampa9.txt")) << pc.toStdString();
    EXPECT_FALSE(EseguiCopiaComandaSuSlave(source, "3", "\\\\PC2", "..\\..\\x.txt"));
    // One call, then one, four and one more make seven; the first is logged although it returned
    // true.
    EXPECT_EQ(s.siteErrorLog().count("EseguiCopiaComandaSuSlave: "), 7);
    // The copy's name is the file name, an underscore, the number passed and a further ".txt".
    EXPECT_EQ(platform::readLines(folder + "\\Stampa9.txt_3.txt"), QStringList({"|L uno", "Fine"}));
}

}  // namespace
