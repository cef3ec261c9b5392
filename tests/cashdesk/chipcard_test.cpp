/*
 * Runs the chip card routines against a scripted reader, a recording bill window and the fixture's
 * own settings and databases. A read connects, fetches two bytes at address 28 and branches on the
 * first: 0C clocks a collaborator in or out, A1 reads a third byte and puts the customer on the
 * bill, and the other kinds tried here end in a message. A customer card leaves its code and a
 * points flag in the ClienteCard section of StFisc.ini, where the invoice step later finds them.
 * Without a card, a question leads to a picker that ends in the same customer handling.
 */
#include "cashdesk/discounts/chipcard.h"
#include "cashdesk/discounts/fidelitycustomer.h"
#include "cashdesk/discounts/fidelitypicker.h"
#include "cashdesk/discounts/itementryservices.h"
#include "cashdesk/discounts/staffclock.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/dialogs/touchfields.h"
#include "core/settings/interfacesettings.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "modalscript.h"
#include "platform/chipcard.h"
#include "restaurant/bill/billsession.h"
#include "restaurant/bill/cardbill.h"
#include "uifixture.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <deque>
#include <gtest/gtest.h>

namespace {

// A reader with one card: its type, its memory from address 28, and the answers of the waits.
class FakeReader : public platform::ChipCardReader {
public:
    QStringList listReaders() override { return readers; }
    // With type 0 and a failing result the card type is left as the caller passed it, as when no
    // card answers. The handle 5 set here reappears in the logged reads, which shows that the
    // caller passes it on.
    int32_t connect(int32_t& handle, const QByteArray& reader, int32_t, int32_t& cardType) override {
        calls << "connect " + QString::fromLatin1(reader);
        handle = 5;
        if (connectResult == 0 || type != 0) cardType = type;
        return connectResult;
    }
    // The buffer is filled even when readResult reports a failure, so a caller that ignores the
    // result would go on with a valid looking card. Bytes beyond the end of memory keep what the
    // caller had in the buffer.
    int32_t read(int32_t handle, int32_t address, uint8_t* buffer, uint8_t& protection, int32_t count) override {
        calls << QString("read %1 %2 %3 %4").arg(handle).arg(address).arg(protection).arg(count);
        for (int i = 0; i < count && i < memory.size(); ++i) buffer[i] = static_cast<uint8_t>(memory[i]);
        return readResult;
    }
    // Answers are used up in order. Once none are left each wait returns Silent, which ends a loop
    // waiting for the card to be removed, so a test cannot hang there.
    int32_t waitForCardEvent(const QByteArray&, int32_t event, int32_t timeoutMs) override {
        calls << QString("wait %1 %2").arg(event).arg(timeoutMs);
        if (waits.empty()) return platform::cardresult::Silent;
        const int32_t r = waits.front();
        waits.pop_front();
        return r;
    }
    void disconnect(int32_t) override { calls << "disconnect"; }

    QStringList readers{"ACS ACR38U 00 00"};
    int32_t type = platform::kStorageCard, connectResult = 0, readResult = 0;
    QByteArray memory;
    std::deque<int32_t> waits;
    QStringList calls;
};

// The bill window as the card routines see it.
class BillRecorder : public CardBillWindow {
public:
    QString billWindowName() const override { return "FrmNewConto"; }
    void setContoCaption(const QString& c) override { conto = c; }
    QString contoTag() const override { return tag; }
    void setContoTag(const QString& t) override { tag = t; }
    void setBillCaption(const QString& c) override { caption = c; }
    void CaricaListe() override { ++reloads; }
    void cardKeysWritten() override { keysWritten = true; }
    // The starting texts differ from anything the routines write, so a field left alone ("old")
    // can be told from one that was cleared ("").
    QString conto = "Gestione Conto", tag = "old", caption = "?";
    int reloads = 0;
    bool keysWritten = false;
};

struct CardSite : UiFixture {
    CardSite() : UiFixture(options()) {
        // The platform gets the address of a member, so the destructor has to take it out again
        // before the reader is destroyed.
        platform::setChipCardReader(&reader);
        itemEntryServices().Beep = [this](int f, int ms) { beeps << QString("%1/%2").arg(f).arg(ms); };
        setIni("StFisc.ini", "ClienteCard", "Lettore", "ACS ACR38U 00 00");
        // The bill session is shared by the whole process; without the reset ClienteCardLetto
        // could still be set from an earlier test.
        resetBillSession();
    }
    ~CardSite() { platform::setChipCardReader(nullptr); }
    static Options options() {
        Options o;
        o.withDatabases = true;
        o.withBookings = false;
        o.openDatabases = true;
        return o;
    }
    // The fallback "missing" keeps an absent key apart from "?", the value that is really stored
    // when there is no customer to credit.
    QString cardKey(const QString& key) const {
        return LeggiIni(settings::filePath(settings::File::StationStFisc), "ClienteCard", key, "missing");
    }
    void holder(const QString& code, const QString& name) {
        dbZorid.exec("INSERT INTO CliFor (CodCliFor, Nome) VALUES (?, ?)", {code, name});
    }
    // perPoints is the spend that earns one award and points is what one award gives. The value of
    // the free meal is fixed at 15.5, which the headings show as "15,5".
    void rules(const QString& code, int meals, QVariant cycle, bool free, double perPoints, double points, double total) {
        dbZorid.exec("INSERT INTO InfoFidelity (CodCliente, NumPastiTot, NumPerOmaggio, PastoOmaggio, ValorePastoOmaggio, "
                     "EuroSpesaPerPunti, PuntiPerEuroSpesa, TotPunti) VALUES (?, ?, ?, ?, 15.5, ?, ?, ?)",
                     {code, meals, cycle, free, perPoints, points, total});
    }
    // Gives one text per stay in order of entry, such as "C07|2026-01-14|09:00||". Times are
    // stored behind a dummy date, so the five characters from position 11 are the hour and
    // minutes. A stay without an exit has null there and ends in two bars.
    QStringList timeCards() {
        platform::Database db("EntrateUscite");
        db.open(removableUnit() + "\\EntrateUscite.mdb");
        QStringList out;
        QSqlQuery q = db.query("SELECT CodColl, DataArrivo, OraArrivo, DataUscita, OraUscita FROM Cartellino ORDER BY ID");
        while (q.next())
            out << QStringList({q.value(0).toString(), q.value(1).toString().left(10), q.value(2).toString().mid(11, 5),
                                q.value(3).toString().left(10), q.value(4).toString().mid(11, 5)})
                       .join('|');
        return out;
    }
    FakeReader reader;
    QStringList beeps;
};

TEST(ChipCard, ResultCodesAndTheirMessages) {
    CardSite site;
    struct Case {
        int32_t code;
        bool result;
        const char* message;  // "" for none
    };
    // 38 and 47 lie inside the range of known codes but fail without a message; 31 and 51 stand
    // just outside it on either side.
    const Case cases[] = {
        {0, true, ""},
        {32, false, "Error - The smart card does not support the current function"},
        {36, false, "ERROR - The supplied password is incorrect"},
        {38, false, ""},
        {41, false, "Error - The operation requires a smart card, but no smart card is currently in the device"},
        {47, false, ""},
        {50, false, "Error - An unknown error has occurred"},
        {31, false, ""},
        {51, false, ""},
    };
    for (const Case& c : cases) {
        ModalScript script;
        // A window is expected only where the case has a message, so a box shown for a silent code
        // fails the test.
        if (*c.message) script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_EQ(ControllaErroreCard(c.code), c.result) << c.code;
        EXPECT_EQ(script.pending(), 0) << c.code;
        if (*c.message) {
            EXPECT_EQ(script.shown()[0].texts["LblTitolo"], c.message) << c.code;
        }
    }
    for (int code = 32; code <= 50; ++code) EXPECT_EQ(cardErrorMessage(code).isEmpty(), code == 38 || code == 47) << code;
}

TEST(ChipCard, HolderCodes) {
    // The staff number is written in decimal with at least two digits: 7 gives C07, 200 gives
    // C200.
    const std::pair<int, const char*> staff[] = {{0, "C00"}, {7, "C07"}, {9, "C09"}, {10, "C10"}, {200, "C200"}, {255, "C255"}};
    for (auto [n, code] : staff) EXPECT_EQ(staffCode(n), code);
    // Customer codes are hexadecimal, two upper-case digits a byte, with the kind byte A1 in
    // front. The padding matters: 00 and 05 must give "0005", since the text has to match a
    // CodCliFor.
    EXPECT_EQ(customerCode(0xA1, 0x0F, 0xA0), "A10FA0");
    EXPECT_EQ(customerCode(0xA1, 0x00, 0x05), "A10005");
}

TEST(ChipCard, ReaderNameFromTheStation) {
    CardSite site;
    EXPECT_EQ(LettoreChipCard(), "ACS ACR38U 00 00");
    // "*" stands for the first reader the system lists, and with none listed the name comes back
    // empty.
    site.setIni("StFisc.ini", "ClienteCard", "Lettore", "*");
    site.reader.readers = {"Primo", "Secondo"};
    EXPECT_EQ(LettoreChipCard(), "Primo");
    site.reader.readers.clear();
    EXPECT_EQ(LettoreChipCard(), "");
    // No reader name: the bill says so and the reader is never called.
    site.setIni("StFisc.ini", "ClienteCard", "Lettore", "");
    BillRecorder bill;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    leggiCardDalConto(bill);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessun lettore di chip card installato!");
    EXPECT_TRUE(site.reader.calls.isEmpty());
}

TEST(ChipCard, ReadingDispatchesByCardTypeAndKind) {
    struct Case {
        const char* name;
        int32_t type;
        QByteArray memory;
        const char* operazione;
        std::function<void(ModalScript&)> dialogs;
        // After a failed connect there is nothing to release, so the connect stays the last call;
        // once connected, the reader must be disconnected whatever the card holds.
        const char* lastCall;
    };
    const auto plain = [](ModalScript& s) { s.expect("FrmNewMsgBox").click("CmdRiprova"); };
    const auto none = [](ModalScript&) {};
    // Both card types 16 and 17 get as far as the read. The last case has a valid customer card
    // but the operation "Conto" instead of "CONTO": the comparison heeds case, so neither the bill
    // nor a window reacts.
    const Case cases[] = {
        {"no card: question cancelled", 0, QByteArray(), "CONTO", [](ModalScript& s) { s.expect("FrmNewMsgBox").click("cmdAnnulla"); },
         "connect ACS ACR38U 00 00"},
        {"card type 16 with an empty kind", 16, QByteArray::fromHex("0000"), "CONTO", plain, "disconnect"},
        {"kind FF", 17, QByteArray::fromHex("FF05"), "CONTO", plain, "disconnect"},
        {"kind A0", 17, QByteArray::fromHex("A005"), "CONTO", plain, "disconnect"},
        {"customer card read elsewhere", 17, QByteArray::fromHex("A10005"), "Conto", none, "disconnect"},
    };
    for (const Case& c : cases) {
        // A new site for each case keeps the reader's call log and the bill session from running
        // over into the next one.
        CardSite site;
        site.reader.type = c.type;
        // Type 0 goes with NoCard, the one pairing in which the reader leaves the caller's card
        // type alone.
        site.reader.connectResult = c.type == 0 ? platform::cardresult::NoCard : 0;
        site.reader.memory = c.memory;
        BillRecorder bill;
        ModalScript script;
        c.dialogs(script);
        LeggiChipCard(c.operazione, bill);
        EXPECT_EQ(script.pending(), 0) << c.name;
        EXPECT_EQ(site.reader.calls.last(), c.lastCall) << c.name;
        EXPECT_EQ(bill.tag, "old") << c.name;
        if (c.type == 0) {
            EXPECT_EQ(script.shown()[0].texts["LblTitolo"].left(37), "La Chip Card risulta NON inserita opp") << c.name;
        } else if (QString(c.operazione) == "CONTO") {
            EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "La Card inserita non è associata (Dipendente o Cliente)!!!") << c.name;
        }
    }
}

TEST(ChipCard, FailedReadShowsTheCodeAndChangesNothing) {
    CardSite site;
    site.reader.memory = QByteArray::fromHex("A10005");
    site.reader.readResult = 33;
    // The card and its holder are both valid here, so the read result 33 is the only thing that
    // can stop the bill from changing.
    site.holder("A10005", "Bianchi");
    BillRecorder bill;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    LeggiChipCard("CONTO", bill);
    EXPECT_EQ(script.shown()[0].texts["LblTitolo"], cardErrorMessage(33));
    EXPECT_EQ(bill.tag, "old");
    // The failure ends things after the two-byte read: no third byte is fetched, but the
    // disconnect still takes place.
    EXPECT_EQ(site.reader.calls, QStringList({"connect ACS ACR38U 00 00", "read 5 28 0 2", "disconnect"}));
}

TEST(ChipCard, StaffCardsClockInAndOut) {
    CardSite site;
    platform::Database eu("EntrateUscite");
    eu.open(removableUnit() + "\\EntrateUscite.mdb");
    // An open stay from yesterday stays open and does not count.
    eu.exec("INSERT INTO Cartellino (CodColl, DataArrivo, OraArrivo) VALUES ('C07', '2026-01-14 00:00:00', '1899-12-30 09:00:00')");
    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C07', 'Verdi', 'Anna')");
    GestioneTabelleCollegate();
    // The bytes are 0C for a staff card and 07 for the number, which together make the code C07.
    site.reader.memory = QByteArray::fromHex("0C07");
    const QString yesterday = "C07|2026-01-14|09:00||";
    // The swipes run on the same table, so their order counts: the first opens a stay, the second
    // closes it, and the third finds no open stay of the day and starts a new one.
    const struct {
        QTime at;
        QStringList rows;
    } swipes[] = {
        {QTime(8, 5), {yesterday, "C07|2026-01-15|08:05||"}},
        {QTime(12, 30), {yesterday, "C07|2026-01-15|08:05|2026-01-15|12:30"}},
        {QTime(14, 0), {yesterday, "C07|2026-01-15|08:05|2026-01-15|12:30", "C07|2026-01-15|14:00||"}},
    };
    for (const auto& s : swipes) {
        site.clock().set(QDateTime(QDate(2026, 1, 15), s.at));
        BillRecorder bill;
        ModalScript script;
        // A 0 means the card is still in the reader, so the routine has to wait a second time
        // before it can finish.
        site.reader.waits = {0, platform::cardresult::Silent};  // still in once, then out
        script.expect("frmInfo");
        LeggiChipCard("CONTO", bill);
        EXPECT_EQ(script.pending(), 0);
        // The notice shows the message translated, so trimmed.
        EXPECT_EQ(script.shown()[0].texts["lblMsg"], "Sig. VERDI ANNA\r\n\r\nTOGLIERE LA CARD - Registrazione effettuata");
        EXPECT_EQ(site.timeCards(), s.rows) << s.at.toString().toStdString();
    }
    // One beep a swipe, although the card was waited for twice each time.
    EXPECT_EQ(site.beeps, QStringList({"500/1000", "500/1000", "500/1000"}));
    // Two open stays of the day: one swipe closes both and adds nothing.
    eu.exec("INSERT INTO Cartellino (CodColl, DataArrivo, OraArrivo) VALUES ('C07', '2026-01-15 00:00:00', '1899-12-30 15:00:00')");
    site.clock().set(QDateTime(QDate(2026, 1, 15), QTime(18, 0)));
    RegistraCartellino(7);
    // Yesterday's stay, the closed one from 08:05, and those from 14:00 and 15:00 that this swipe
    // closed: no fifth row was added.
    EXPECT_EQ(site.timeCards().size(), 4);
    EXPECT_EQ(eu.scalar("SELECT COUNT(*) FROM Cartellino WHERE DataUscita IS NULL").toInt(), 1);  // yesterday's
    // Not in the staff register: registered all the same.
    RegistraCartellino(200);
    EXPECT_TRUE(site.timeCards().last().startsWith("C200|2026-01-15|18:00"));
}

TEST(ChipCard, CustomerCardPutsTheHolderOnTheBill) {
    CardSite site;
    site.holder("A10FA0", "Bianchi Luca");
    // Nine meals in a cycle of ten make the next one free, and a spend of 10 an award means that
    // this customer earns points.
    site.rules("A10FA0", 9, 10, true, 10, 2, 37);
    site.reader.memory = QByteArray::fromHex("A10FA0");
    BillRecorder bill;
    ModalScript script;
    LeggiChipCard("CONTO", bill);
    // The first two bytes only tell the kind of card. A customer code needs three, so the read
    // starts again from the same address with a longer count.
    EXPECT_EQ(site.reader.calls.mid(0, 3), QStringList({"connect ACS ACR38U 00 00", "read 5 28 0 2", "read 5 28 0 3"}));
    EXPECT_EQ(bill.tag, "A10FA0");
    EXPECT_EQ(bill.conto, " Sig. Bianchi Luca Pasto Omaggio di € 15,5");
    EXPECT_EQ(bill.caption, QString(23, ' ') + "PUNTI ACCUMULATI: 37");
    EXPECT_EQ(bill.reloads, 1);
    EXPECT_TRUE(bill.keysWritten);
    EXPECT_TRUE(billSession().ClienteCardLetto);
    // These two keys are all the invoice step has to go by later: whom to credit, and whether to
    // credit at all.
    EXPECT_EQ(site.cardKey("Codice"), "A10FA0");
    EXPECT_EQ(site.cardKey("ContaPunti"), "Vero");
}

// An English station reads the holder, the free meal and the points in its own words.
TEST(ChipCard, HolderOnTheBillInTheStationsLanguage) {
    CardSite site;
    // "CONTO del Sig." and "Sig." are separate phrases with their own translations, because the
    // free meal heading uses the short form alone.
    site.useEnglish({{"CONTO del Sig.", "BILL of Mr."}, {"Sig.", "Mr."}, {"Pasto Omaggio di €", "Free meal worth €"},
                     {"PUNTI ACCUMULATI:", "POINTS EARNED:"}});
    site.holder("A10001", "Neri");
    site.rules("A10001", 9, 10, true, 0, 2, 5);
    site.holder("A10002", "Rossi");
    site.rules("A10002", 3, 10, true, 0, 2, 7);
    BillRecorder free, plain;
    ModalScript script;
    GestisciCliente("A10001", free);
    GestisciCliente("A10002", plain);
    // The amount follows the language too: 15.5 with a point here, 15,5 on an Italian station.
    EXPECT_EQ(free.conto, " Mr. Neri Free meal worth € 15.5");
    EXPECT_EQ(free.caption, QString(23, ' ') + "POINTS EARNED: 5");
    EXPECT_EQ(plain.conto, "BILL of Mr. Rossi");
}

TEST(ChipCard, FreeMealCycle) {
    struct Case {
        int meals;
        QVariant cycle;
        bool free;
        bool announced;
    };
    // The meal is announced when the count plus one is a multiple of the cycle: 9, 19 and 29 lead
    // to 10, 20 and 30, while 10 leads to 11 and does not. With a cycle of 1 every meal is free.
    // It also takes the PastoOmaggio flag and a cycle that is neither 0 nor null.
    const Case cases[] = {{9, 10, true, true},     {19, 10, true, true},  {29, 10, true, true}, {10, 10, true, false},
                          {0, 10, true, false},    {4, 1, true, true},    {9, 10, false, false},
                          {9, 0, true, false},     {9, QVariant(), true, false}};
    for (const Case& c : cases) {
        CardSite site;
        site.holder("A10001", "Neri");
        site.rules("A10001", c.meals, c.cycle, c.free, 0, 2, 5);
        BillRecorder bill;
        ModalScript script;
        GestisciCliente("A10001", bill);
        const std::string label = QString("%1/%2").arg(c.meals).arg(c.cycle.toString()).toStdString();
        EXPECT_EQ(bill.conto, c.announced ? " Sig. Neri Pasto Omaggio di € 15,5" : "CONTO del Sig. Neri") << label;
        // A cycle of 0 or none goes on: points caption and keys as for any customer.
        EXPECT_EQ(bill.caption, QString(23, ' ') + "PUNTI ACCUMULATI: 5") << label;
        EXPECT_EQ(site.cardKey("Codice"), "A10001") << label;
        EXPECT_EQ(site.cardKey("ContaPunti"), "Falso") << label;  // no spend per award
        // A cycle of 0 or null has to be dealt with before any division, since a division error
        // would leave a line in the log.
        EXPECT_TRUE(site.logLines().isEmpty()) << label;
    }
}

TEST(ChipCard, HolderWithoutRowsOrRules) {
    CardSite site;
    // A code left by an earlier customer, to show that an unknown card does not overwrite it.
    site.setIni("StFisc.ini", "ClienteCard", "Codice", "A19999");
    BillRecorder unknown;
    {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        GestisciCliente("A10002", unknown);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], "Nessun Cliente trovato");
    }
    // For an unknown holder the tag and the caption are emptied and the lists reloaded, while the
    // heading stays as it was.
    EXPECT_EQ(unknown.tag, "");
    EXPECT_EQ(unknown.conto, "Gestione Conto");
    EXPECT_EQ(unknown.caption, "");
    EXPECT_EQ(unknown.reloads, 1);
    EXPECT_EQ(site.cardKey("Codice"), "A19999");  // untouched
    EXPECT_FALSE(billSession().ClienteCardLetto);
    site.holder("A10003", "Gialli");
    BillRecorder noRules;
    GestisciCliente("A10003", noRules);
    EXPECT_EQ(noRules.conto, "CONTO del Sig. Gialli");
    // A holder without a fidelity row still goes on the bill and counts as read, but the stored
    // code becomes "?", so that an invoice credits nobody.
    EXPECT_EQ(site.cardKey("Codice"), "?");
    EXPECT_EQ(site.cardKey("ContaPunti"), "Falso");
    EXPECT_TRUE(billSession().ClienteCardLetto);
}

TEST(ChipCard, PointsOfAnInvoice) {
    struct Case {
        const char* amount;
        double perPoints;
        double added;
        bool logged;
    };
    // Awards are whole and rounded down, not towards zero. 47,50 / 10 = 4.75 gives 4 awards of 2
    // points, so 8; -47,50 gives -4.75, rounded down to -5, so -10. A credit note can therefore
    // take back more than the same invoice gave. 9,99 does not reach one award.
    const Case cases[] = {
        {"47,50", 10, 8, false}, {"-47,50", 10, -10, false}, {"€.47,50", 10, 8, false}, {"9,99", 10, 0, false},
        {"47,50", 0, 0, true},   {"abc", 10, 0, true},  // a spend of 0 per award cannot be divided: logged, nothing earned
    };
    for (const Case& c : cases) {
        CardSite site;
        site.rules("A10001", 0, 10, true, c.perPoints, 2, 100);
        site.setIni("StFisc.ini", "ClienteCard", "Codice", "A10001");
        site.setIni("StFisc.ini", "ClienteCard", "ContaPunti", "Vero");
        CalcolaPunti("A10001", c.amount);
        EXPECT_DOUBLE_EQ(dbZorid.scalar("SELECT TotPunti FROM InfoFidelity").toDouble(), 100 + c.added) << c.amount;
        // The keys are reset even when the calculation fails, so the next invoice cannot credit
        // this customer again.
        EXPECT_EQ(site.cardKey("Codice"), "?") << c.amount;
        EXPECT_EQ(site.cardKey("ContaPunti"), "Falso") << c.amount;
        EXPECT_EQ(site.logLines().isEmpty(), !c.logged) << c.amount;
    }
    // The invoice window's hand-over: points only for a card customer who earns them.
    {
        CardSite site;
        site.rules("A10001", 0, 10, true, 10, 2, 100);
        // The rows share one database and run in order. The first two must leave the total at 100
        // for the last to reach 108, and the last also shows that "vero" is accepted in lower
        // case.
        const struct {
            const char* codice;
            const char* conta;
            double total;
        } handovers[] = {{"?", "Vero", 100}, {"A10001", "Falso", 100}, {"A10001", "vero", 108}};
        for (const auto& h : handovers) {
            site.setIni("StFisc.ini", "ClienteCard", "Codice", h.codice);
            site.setIni("StFisc.ini", "ClienteCard", "ContaPunti", h.conta);
            accreditaPuntiFattura("47,50");
            EXPECT_DOUBLE_EQ(dbZorid.scalar("SELECT TotPunti FROM InfoFidelity").toDouble(), h.total) << h.codice << h.conta;
        }
        // A credited invoice uses up the card: the next one finds no customer until a card is read
        // again.
        EXPECT_EQ(site.cardKey("Codice"), "?");
    }
    // A code given as typed text stays a value: nothing else is touched.
    CardSite site;
    site.rules("A10001", 0, 10, true, 10, 2, 100);
    // Taken as a value, the text matches no customer. Pasted between quotes into a condition it
    // would hold for any row, and the total would become 108.
    CalcolaPunti("x' OR '1'='1", "47,50");
    EXPECT_DOUBLE_EQ(dbZorid.scalar("SELECT TotPunti FROM InfoFidelity").toDouble(), 100);
}

TEST(ChipCard, PickerListsCardHoldersOnly) {
    CardSite site;
    site.holder("A10001", "Rossi Mario");
    site.holder("A10002", "D'Amico Anna");
    site.holder("B10003", "Rossi Bruno");
    site.holder("00042", "Amici Srl");
    // Only A10002 gets a fidelity row. A10001 is listed all the same, so the picker goes by the
    // code, leaving out B10003 and 00042, and not by the rules.
    site.rules("A10002", 0, 10, false, 10, 1, 0);
    // The connect still reports success here, so type 0 by itself is enough to count as no card.
    site.reader.type = 0;  // no card: the question, then the picker
    BillRecorder bill;
    const auto rows = [](Form& f) {
        QStringList out;
        for (const ListItem& i : static_cast<frmElencoClientiFidelity&>(f).lsClienti->model().items())
            out << i.Text + "|" + i.SubItems(1);
        return out;
    };
    QStringList opened, byName, byCode, otherCode, byBoth, all;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdOk");
    // The steps act on one open window, and typed text stays in its box until replaced. That is
    // why the name is emptied before the code searches: with "d'amico" left there, the empty
    // result for B10003 would prove nothing.
    script.expect("frmElencoClientiFidelity")
        .then([&](Form& f) { opened = rows(f); })
        .type("txtNome", "rossi")
        .click("cmdCerca")
        .then([&](Form& f) { byName = rows(f); })
        .type("txtNome", "d'amico")
        .click("cmdCerca")
        .then([&](Form& f) { byBoth = rows(f); })
        .type("txtNome", "")
        .type("txtCodice", "B10003")
        .click("cmdCerca")
        .then([&](Form& f) { otherCode = rows(f); })
        .type("txtCodice", "A10002")
        .click("cmdCerca")
        .then([&](Form& f) {
            byCode = rows(f);
            auto& picker = static_cast<frmElencoClientiFidelity&>(f);
            // List rows count from 1, and the search by code has left a single row to choose.
            picker.lsClienti->model().select(1);
            picker.lsClienti_DblClick();
        });
    LeggiChipCard("CONTO", bill);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(opened, QStringList({"A10001|Rossi Mario", "A10002|D'Amico Anna"}));
    // Case is ignored, and Rossi Bruno stays out because a search keeps to the card holders.
    EXPECT_EQ(byName, QStringList({"A10001|Rossi Mario"}));
    EXPECT_EQ(byBoth, QStringList({"A10002|D'Amico Anna"}));  // the code box was still empty: name only
    EXPECT_TRUE(otherCode.isEmpty());
    EXPECT_EQ(byCode, QStringList({"A10002|D'Amico Anna"}));
    // The chosen customer reaches the bill as if the card had been read, with the tag and the
    // points flag set.
    EXPECT_EQ(bill.tag, "A10002");
    EXPECT_EQ(site.cardKey("ContaPunti"), "Vero");
    EXPECT_FALSE(isFormLoaded("frmElencoClientiFidelity"));
}

TEST(ChipCard, PickerDoubleClickOnAnEmptyListOnlyCloses) {
    CardSite site;
    BillRecorder bill;
    ModalScript script;
    // No customer was stored, so the list has no row to take; the double click must close the
    // window without touching the bill.
    script.expect("frmElencoClientiFidelity").then([](Form& f) { static_cast<frmElencoClientiFidelity&>(f).lsClienti_DblClick(); });
    apriElencoClientiFidelity(bill);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(bill.tag, "old");
    EXPECT_EQ(bill.reloads, 0);
}

// The picker is opened over a touch bill: its two search boxes take the letters' keyboard.
TEST(ChipCard, PickerSearchBoxesOpenTheKeyboardOnATouchStation) {
    CardSite site;
    BillRecorder bill;
    // The setting belongs to the whole process, so its value is kept and put back for the tests
    // that follow.
    const bool was = interfaceSettings().TastieraVirtualeAttiva;
    interfaceSettings().TastieraVirtualeAttiva = true;
    std::vector<int> modes;
    ModalScript script;
    script.expect("frmElencoClientiFidelity").then([&](Form& f) {
        auto& picker = static_cast<frmElencoClientiFidelity&>(f);
        // The modes are read while the picker is open, because its boxes may be gone once the call
        // returns.
        modes = {fieldKeyboardMode(picker.txtCodice), fieldKeyboardMode(picker.txtNome)};
    }).click("cmdEsci");
    apriElencoClientiFidelity(bill);
    interfaceSettings().TastieraVirtualeAttiva = was;
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(modes, (std::vector<int>{3, 3}));
}

}  // namespace
