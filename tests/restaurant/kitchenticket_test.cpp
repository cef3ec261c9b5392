/*
 * Follows a kitchen ticket from batch to paper. The installed writer groups the lines by centre,
 * writes a numbered text file for each ticket and adds a row to the command queue; the last test
 * lets the queue server turn such a row into a PDF and reads it back. Between these, the ticket
 * text, the print counter, the variant texts and the course calls are tested by direct calls.
 * TicketSite loads the keywords and two centres beforehand, since grouping and port numbers depend
 * on them.
 */
#include "restaurant/kitchen/kitchenticket.h"

#include "orderterminal/queueserver.h"

#include "core/base/keywords.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "platform/apperror.h"
#include "restaurant/kitchen/kitchentexts.h"
#include "restaurant/kitchen/printcounter.h"
#include "restaurant/kitchen/productioncentres.h"
#include "restaurant/base/restaurantstate.h"
#include "restaurantsite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The fixed table, room, covers and waiter are the ones the expected headings spell out, so
// changing them here breaks those texts.
RigaPerStampa line(const QString& dish, const QString& centre, const QString& state = "NEW", qint16 q = 1,
                   qint16 prev = 0, qint16 weight = 0, const QString& variants = "") {
    RigaPerStampa r;
    r.Piatto = dish;
    r.Centro = centre;
    r.Stato = state;
    r.Quantita = q;
    r.QuantitaPrecedente = prev;
    r.Peso = weight;
    r.Varianti = variants;
    r.Tavolo = "12";
    r.Sala = "Sala1";
    r.Coperti = 4;
    r.Cameriere = "Mario";
    return r;
}

struct TicketSite : RestaurantSite {
    TicketSite() {
        parolechiavetradotte();
        for (const auto& [name, port] : {std::pair<QString, QString>{"Cucina", "COM:3"}, {"Bar", "VIR:5"}})
            dbZorid.exec("INSERT INTO AreeProduzione (CentroP, NameRpt, VirtualCom, Ponte, Attiva) VALUES (?, ?, ?, 0, 1)",
                         {name, name, port});
        // Comes after the inserts, so that both centres are in the table when it runs.
        CaricacentriStampanti();
    }
    ~TicketSite() { resetStationState(); }
    // Gives rows such as "PRINTER:3:Stampa2.txt" in the order they were queued. The file name is
    // what follows the last backslash, so the folder of the test does not matter.
    QStringList queue() {
        QStringList rows;
        QSqlQuery q = DbTarvo.query("SELECT codicetarvo240, NumPorta, NomeFile FROM CodaComandi ORDER BY rowid");
        while (q.next()) rows << q.value(0).toString() + ":" + q.value(1).toString() + ":" + q.value(2).toString().section('\\', -1);
        return rows;
    }
};

// Every line ends with CR LF, the last one too, and takes one byte per character.
QByteArray golden(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += l.toLatin1() + "\r\n";
    return out;
}

const QString rule = QString(27, '_');

// Centres in order of first appearance ignoring case, each on its queue port ("VIR:5" is 15), the course call on its predecessor's
// ticket, no ticket for "Non in uso" or "", each file named after its own number. A line left with the cleared centre "***" (its
// dish is not in the archive) has a ticket of its own for that name, on the port of no centre.
TEST(KitchenTicket, GoldenTicketsOnePerCentre) {
    TicketSite s;
    KitchenBatch b;
    // Segue Primi has no centre but follows Birra, so it joins the Bar ticket. Acqua has none
    // either and is no course call, so it is printed nowhere.
    const std::vector<RigaPerStampa> lines{line("Carbonara", "Cucina", "NEW", 2), line("Birra", "Bar"),
                                           line("Segue Primi", ""), line("Caff\u00e8", "cucina", "NEW", 1, 0, 0, "+Panna"),
                                           line("Pane", "Non in uso"), line("Acqua", ""), line("Grappa", "***")};
    for (size_t i = 0; i < lines.size(); ++i) b.slot(int(i) + 1) = lines[i];
    b.NumRighePerStampa = int(lines.size());
    // Stops the test here, since the next line would go through a null pointer.
    ASSERT_NE(kitchenServices().writer, nullptr);
    EXPECT_TRUE(kitchenServices().writer->InviaStampaAutomatica(b));

    // Cucina's "COM:3" gives port 3, and "***" matches no centre and gives 0. Seven lines make
    // three tickets, numbered 2 to 4.
    EXPECT_EQ(s.queue(), QStringList({"PRINTER:3:Stampa2.txt", "PRINTER:15:Stampa3.txt", "PRINTER:0:Stampa4.txt"}));
    QFile kitchen(s.rootPath("Stampe/Stampa2.txt")), bar(s.rootPath("Stampe/Stampa3.txt"));
    ASSERT_TRUE(kitchen.open(QIODevice::ReadOnly));
    ASSERT_TRUE(bar.open(QIODevice::ReadOnly));
    // The heading shows "cucina", the spelling of the later line, though Carbonara's came first.
    // The two still share one ticket.
    QByteArray expectKitchen = golden({"|H" + rule, "|Hcucina 12:00", "|L" + rule, "|C|HTavolo: 12   Coperti:  4", "|L" + rule,
                                      "|L|H 2 Carbonara", "|L|H 1 Caff?", "|N|B Var.: +Panna", "  ", "|N  ", "Fine"});
    // The accented letter must be the single Latin-1 byte E8; a ticket written in UTF-8 would hold
    // two bytes there and fail the comparison.
    expectKitchen.replace("Caff?", "Caff\xe8");
    EXPECT_EQ(kitchen.readAll(), expectKitchen);
    EXPECT_EQ(bar.readAll(), golden({"|H" + rule, "|HBar 12:00", "|L" + rule, "|C|HTavolo: 12   Coperti:  4", "|L" + rule,
                                     "|L|H 1 Birra", "|L|H -- Segue Primi", "|N  ", "Fine"}));
    QFile unknown(s.rootPath("Stampe/Stampa4.txt"));
    ASSERT_TRUE(unknown.open(QIODevice::ReadOnly));
    EXPECT_EQ(unknown.readAll(), golden({"|H" + rule, "|H*** 12:00", "|L" + rule, "|C|HTavolo: 12   Coperti:  4", "|L" + rule,
                                         "|L|H 1 Grappa", "|N  ", "Fine"}));
    // The counter holds the last number given out, that of the third ticket.
    EXPECT_EQ(dbContabilita.scalar("SELECT Stampe FROM Progressivi").toInt(), 4);
}

TEST(KitchenTicket, LineBlocksByState) {
    TicketSite s;
    // d29 carries its layout code and d32 does not, because MOD blocks put a different code before
    // their closing line.
    const QString d32 = QString(32, '-'), d29 = "|L" + QString(29, '-');
    struct Case {
        // A MOD line prints the difference: 3 after 1 is "2 X" to add, 1 after 3 is "2 X" to
        // remove. With equal quantities it prints the whole quantity as modified.
        RigaPerStampa l;
        // Variants are cut into pieces of 25 characters: 60 give 25, 25 and 10. A text of exactly
        // 25 is followed by one more "Var.:" line with nothing after it.
        QStringList block;
    } cases[] = {
        {line("X", "Bar", "NEW", 1, 0, 350), {"|L|H 1 X  Da  350 gr"}},
        {line("X", "Bar", "new", 2), {"|L|H 2 X"}},
        {line("X", "Bar", "RIS", 2, 0, 5), {"|L|H 2 X"}},
        {line("X", "Bar", "MOD", 3, 1), {"|L" + d32, "2 X", "|L* Aggiungere la Portata", "|L|H " + d32}},
        {line("X", "Bar", "MOD", 1, 3), {"|L" + d32, "2 X", "|C-- ELIMINARE--", "|L|H " + d32}},
        {line("X", "Bar", "MOD", 2, 2), {"|L" + d32, "2 X", "|L* Portata Modificata", "|L|H " + d32}},
        {line("X", "Bar", "ELI", 2), {d29, "|L 2 X", "|C-- ELIMINARE--", "|L|H " + d29}},
        {line("X", "Bar", "ELI", 1, 0, 300), {d29, "|L 300Gr/1 X", "|C-- ELIMINARE--", "|L|H " + d29}},
        {line("X", "Bar", "SOS", 2), {"|L|H SOS: 2 X"}},
        {line("X", "Bar", "SOS", 2, 0, -5), {"|L|H SOS:-5Gr/2 X"}},
        {line("X", "Bar", "NEW", 1, 0, 0, QString(25, 'a')), {"|L|H 1 X", "|N|B Var.: " + QString(25, 'a'), "|N|B Var.:", "  "}},
        {line("X", "Bar", "NEW", 1, 0, 0, QString(60, 'b')),
         {"|L|H 1 X", "|N|B Var.: " + QString(25, 'b'), "|N|B Var.: " + QString(25, 'b'), "|N|B Var.: " + QString(10, 'b'), "  "}},
    };
    KitchenTicketSettings st;
    for (const Case& c : cases) {
        const QStringList text = kitchenTicketText({c.l}, "Bar", st);
        // Cuts off the five heading lines and the one closing line; a block of one line comes from
        // a text of seven. The "Fine" of the files is not part of this text.
        EXPECT_EQ(text.mid(5, text.size() - 6), c.block) << c.l.Stato.toStdString() << " " << c.block.join('/').toStdString();
    }
    st.elenco = true;
    const QStringList text = kitchenTicketText({line("X", "Bar", "NEW", 1, 0, 0, "+Panna##-Sale")}, "Bar", st);
    // As a list, each variant has its own line, split at "#". The empty piece between the two
    // signs of "##" makes no line. Index 5 is the dish, so the variants start at 6.
    EXPECT_EQ(text.mid(6, 3), QStringList({"|H|B Var.: +Panna", "|H|B Var.: -Sale", ""}));
}

TEST(KitchenTicket, HeadingSwitchesAndTakeAway) {
    TicketSite s;
    KitchenTicketSettings off;
    off.centro = off.ora = off.coperti = false;
    // With centre and time both off, their line disappears together with the rule under it, and
    // the table line moves up to second place.
    EXPECT_EQ(kitchenTicketText({line("X", "Bar")}, "Bar", off).mid(0, 3),
              QStringList({"|H" + rule, "|C|HTavolo: 12", "|L" + rule}));
    KitchenTicketSettings all;
    all.progressivo = all.cameriere = all.sala = true;
    kitchenTicketServices().orderNumber = [] { return QString("31"); };
    EXPECT_EQ(kitchenTicketText({line("X", "Bar")}, "Bar", all).mid(0, 7),
              QStringList({"|H" + rule, "|CProg.: 31", "|HBar 12:00", "|L" + rule, "|C|HTavolo: 12   Coperti:  4",
                           "|CCam.: Mario", "|L|D** Sala: SALA1"}));
    RigaPerStampa t = line("X", "Bar");
    // The room name "asporto" is what makes this a take-away ticket; the table text is then
    // printed as the customer.
    t.Sala = "asporto";
    t.Tavolo = "Rossi";
    // The first detail is blank, and the customer line shows Rossi from the table field.
    kitchenTicketServices().takeAway = [] { return TakeAwayDetails{" ", "15/01/2026", "20:00", "Via Roma 1", "0123", "A7"}; };
    EXPECT_EQ(kitchenTicketText({t}, "Bar", off).mid(1, 5),
              QStringList({"|L** Cliente: Rossi", "|L** Data: 15/01/2026 Ora: 20:00", "|L** Via Roma 1", "|L** Telefono: 0123",
                           "|H|DA7"}));
}

TEST(KitchenTicket, CounterWrapsAndEmptyBatchDoesNothing) {
    TicketSite s;
    KitchenBatch empty;
    // Nothing to print counts as success, not as a failure.
    EXPECT_TRUE(kitchenServices().writer->InviaStampaAutomatica(empty));
    EXPECT_TRUE(s.queue().isEmpty());
    // 15000 is the last number: the next one is 1 and not 15001, and counting goes on from there.
    dbContabilita.exec("UPDATE Progressivi SET Stampe = 15000");
    EXPECT_EQ(nextPrintNumber(), 1);
    EXPECT_EQ(nextPrintNumber(), 2);
}

// A station without a print folder writes no ticket (it would be named in the root of the disk),
// says why in the log, queues nothing and takes no number.
TEST(KitchenTicket, NoPrintFolderNoTicket) {
    TicketSite s;
    // Blanks alone count as no folder.
    station().PathStampe = "  ";
    KitchenBatch b;
    b.slot(1) = line("Carbonara", "Cucina");
    b.NumRighePerStampa = 1;
    // Read beforehand and compared after the call, so the test does not depend on where the
    // counter starts.
    const qint64 before = dbContabilita.scalar("SELECT Stampe FROM Progressivi").toLongLong();
    EXPECT_FALSE(kitchenServices().writer->InviaStampaAutomatica(b));
    EXPECT_TRUE(s.queue().isEmpty());
    EXPECT_EQ(dbContabilita.scalar("SELECT Stampe FROM Progressivi").toLongLong(), before);
    EXPECT_TRUE(s.siteErrorLog().contains("PathStampe"));
    // Asked directly, the counter throws, while the writer above reports the same lack by
    // returning false.
    EXPECT_THROW(nextPrintNumber(), AppError);
}

TEST(KitchenTexts, VariantCodes) {
    TicketSite s;
    dbZorid.exec("INSERT INTO TabellaVarianti (CodVariante, Descrizione) VALUES ('12', 'Funghi')");
    // The last two digits pick the variant and those before them the sign: 3012 is "+Funghi", 3112
    // "-Funghi", 5012 has no sign. 3099 names a variant that is not stored and gives an empty text
    // without a log entry, as does 0.
    const std::pair<qint16, QString> cases[] = {{0, ""}, {3012, "+Funghi"}, {3112, "-Funghi"}, {5012, "Funghi"},
                                                {3099, ""}, {7, ""}, {30, ""}};
    for (const auto& [code, text] : cases) EXPECT_EQ(CercaCodVariante(code), text) << code;
    EXPECT_EQ(s.siteErrorLog().count("CercaCodVariante"), 2);  // 7 and 30 have no variant number
}

TEST(KitchenTexts, CourseCalls) {
    TicketSite s;
    restaurantState().MessaggiSegue = QStringList({"Via i dolci", "Frutta ", ""});
    // The stored messages count for type 1 alone: "VIA I DOLCI ora" is a call with 1 and not with
    // 0, while the "segue" names are calls with 0 as well. Letter case is ignored in both.
    struct Case {
        QString name;
        qint16 type;
        bool call;
    } cases[] = {{"segue primi", 0, true}, {"SEGUE SECONDI", 0, true}, {"Vino - segue dolci", 0, true},
                 {"Tiramisu", 0, false}, {"Tiramisu", 1, false}, {"VIA I DOLCI ora", 0, false},
                 {"VIA I DOLCI ora", 1, true}, {"", 1, false},
                 // a plain substring test: the message's blank is part of it
                 {"Frutta fresca", 1, true}, {"Macedonia di frutta", 1, false}};
    for (const Case& c : cases) EXPECT_EQ(CheckMsgSegue(c.name, c.type), c.call) << c.name.toStdString() << c.type;
    restaurantState().MessaggiSegue.clear();  // never loaded: the keywords alone, logged
    EXPECT_TRUE(CheckMsgSegue("Segue", 1));
    EXPECT_TRUE(s.siteErrorLog().contains("Funz. checkmsgsegue"));
    // A starters key present without a value, or a blank message, does not turn every dish into a
    // course call (the dishes would drop off the tickets and bills).
    s.setIni("SetUp.ini", "TastiSegue", "SegueAntipasti", "");
    // Called again after the ini change, so that the keywords are taken from it.
    parolechiavetradotte();
    // Every string contains the empty string, so a plain substring test would match Tiramisu here;
    // empty messages and keywords have to be passed over.
    restaurantState().MessaggiSegue = QStringList({"", ""});
    EXPECT_FALSE(CheckMsgSegue("Tiramisu", 1));
    EXPECT_TRUE(CheckMsgSegue("Segue Primi", 1));
}

}  // namespace

// The deletion ticket printed by the order-terminal server: its separator lines come out as dashes,
// the layout code after the line's leading codes taken as a code and not printed as text.
TEST(KitchenTicket, TheDeletionTicketPrintsItsSeparatorsAsDashes) {
    TicketSite s;
    KitchenBatch b;
    b.slot(1) = line("Carbonara", "Cucina", "ELI", 2);
    b.NumRighePerStampa = 1;
    ASSERT_TRUE(kitchenServices().writer->InviaStampaAutomatica(b));
    // Checked before serving, because the PDF name and the printer number below rely on number 2
    // and port 3.
    ASSERT_EQ(s.queue(), QStringList({"PRINTER:3:Stampa2.txt"}));
    const QString pdfFolder = s.path("Pdf");
    QDir().mkpath(pdfFolder);
    QueueServer::Config c;
    c.database = DbTarvo.path();
    // The key is the queue port of Cucina; the "PDF:" target makes the server write a file into
    // the folder in place of printing.
    c.printers[3] = "PDF:" + pdfFolder;
    EXPECT_EQ(QueueServer(c).serveOnce(), 1);
    QProcess p;
    // Needs the pdftotext program on the machine; if it cannot be started, the wait below returns
    // false and the test stops. The final "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", pdfFolder + "/Stampa2.pdf", "-"});
    ASSERT_TRUE(p.waitForFinished());
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("2 Carbonara")) << text.toStdString();
    EXPECT_TRUE(text.contains("ELIMINARE")) << text.toStdString();
    EXPECT_FALSE(text.contains("|")) << text.toStdString();
    // Overlapping matches are counted too, so two separators of exactly 29 dashes give 2, and a
    // longer one would raise the count.
    EXPECT_EQ(text.count(QString(29, '-')), 2) << text.toStdString();
}
