#include "cashdesk/sale/tillrecords.h"
#include "core/data/databaseset.h"
#include "platform/unitofwork.h"
#include "cashdesk/takings/operators.h"
#include "core/base/passwords.h"
#include "core/base/programexit.h"
#include "core/settings/stationsettings.h"
#include "core/startup/operatorlogin.h"
#include "cashdesk/base/tillneighbours.h"
#include "masterdata/staff/staffstore.h"
#include "modalscript.h"
#include "platform/passwordhash.h"
#include "uifixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A till sale of operator 7 through the till's record writers: the receipt row and one sale line
// per payment form, as the sale's booking writes them.
void tillSale(const QDate& day, const char* time, qint32 number, std::vector<std::pair<qint16, const char*>> shares) {
    platform::UnitOfWork till(DbContabilitaCassa);
    platform::Currency total;
    for (const auto& [form, amount] : shares) {
        TillSaleLine l;
        l.day = day;
        l.shift = 7;
        l.receipt = number;
        l.value = platform::Currency::fromText(amount);
        l.paymentForm = form;
        writeTillSaleLine(till, QString(), l);
        total += l.value;
    }
    writeTillReceipt(till, QString(), {day, time, number, total});
    till.commit();
}

struct OperatorSite : UiFixture {
    OperatorSite() : UiFixture({.openDatabases = true}) {
        resetTillNeighbours();
        clock().set(QDateTime(QDate(2024, 3, 10), QTime(15, 0)));
        DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (7, 'Anna', 0, ?), (8, 'Bruno', 0, ?)",
                   {storePassword("segreta"), storePassword("segreta")});
        DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione) VALUES (9, 'Carlo', ?)", {codificapw("carlo1")});
        tillNeighbours().setOperator("7", "Anna");
    }
    ~OperatorSite() { resetTillNeighbours(); }
    static QString code() { return tillNeighbours().operatorCode(); }
};

void typeIn(ModalScript& s, const QString& text) {
    s.expect("frmInserisciStringa").type("TxtInputString", text).click("cmdConferma");
}

// A shift change of Anna to herself with the printout confirmed.
void changeShiftWithPrintout() {
    ModalScript script;
    typeIn(script, "segreta");
    script.expect("FrmNewMsgBox").click("CmdOk");
    typeIn(script, "7");
    typeIn(script, "segreta");
    EXPECT_TRUE(CambioTurnoPersonale());
}

struct FakePrinter : NonFiscalPrinter {
    QStringList calls;
    void apri() override { calls << "apri"; }
    void riga(const QString& label, const QString& value) override { calls << label + "|" + value; }
    void chiudi(const QString& total) override { calls << "chiudi " + total; }
};

}  // namespace

// Two operators share a password: the new operator is the one whose code was given.
TEST(ShiftChange, NewOperatorByCodeAndPassword) {
    OperatorSite site;
    ModalScript script;
    typeIn(script, "segreta");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");  // no printout
    typeIn(script, "8");
    typeIn(script, "segreta");
    EXPECT_TRUE(CambioTurnoPersonale());
    EXPECT_EQ(OperatorSite::code(), "8");
    EXPECT_EQ(tillNeighbours().operatorName(), "Bruno");
    EXPECT_EQ(script.shown()[0].texts["LblDescrizioneInput"], "Inserire la password per: Anna");
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Vuoi Stampare il totale Turno?");

    // A legacy password number (matched here by the anagram "carol1" of "carlo1") logs nobody in
    // by itself: without the administrator password the login starts again; with it the operator
    // sets a new password typed twice, and two that differ are told.
    ModalScript alone;
    typeIn(alone, "segreta");
    alone.expect("FrmNewMsgBox").click("cmdAnnulla");
    typeIn(alone, "9");
    typeIn(alone, "carol1");
    typeIn(alone, "");
    alone.expect("FrmNewMsgBox").click("CmdOk");
    typeIn(alone, "8");
    typeIn(alone, "segreta");
    EXPECT_TRUE(CambioTurnoPersonale());
    EXPECT_EQ(alone.pending(), 0);
    EXPECT_EQ(OperatorSite::code(), "8");
    ASSERT_GE(alone.shown().size(), 6);
    EXPECT_EQ(alone.shown()[4].texts["LblDescrizioneInput"], "Password amministratore:");
    EXPECT_EQ(alone.shown()[5].texts["LblTitolo"], "PASSWORD DA IMPOSTARE DALL'AMMINISTRATORE");

    setGuestPassword("capo");
    ModalScript legacy;
    typeIn(legacy, "segreta");
    legacy.expect("FrmNewMsgBox").click("cmdAnnulla");
    typeIn(legacy, "9");
    typeIn(legacy, "carol1");
    typeIn(legacy, "capo");
    typeIn(legacy, "nuova1");
    typeIn(legacy, "nuova2");
    legacy.expect("FrmNewMsgBox").click("CmdOk");
    typeIn(legacy, "9");
    typeIn(legacy, "carol1");
    typeIn(legacy, "capo");
    typeIn(legacy, "nuova1");
    typeIn(legacy, "nuova1");
    EXPECT_TRUE(CambioTurnoPersonale());
    EXPECT_EQ(legacy.pending(), 0);
    EXPECT_EQ(OperatorSite::code(), "9");
    ASSERT_GE(legacy.shown().size(), 8);
    EXPECT_EQ(legacy.shown()[5].texts["LblDescrizioneInput"], "Nuova Password:");
    EXPECT_EQ(legacy.shown()[6].texts["LblDescrizioneInput"], "Verifica Password:");
    EXPECT_EQ(legacy.shown()[7].texts["LblTitolo"], QString::fromUtf8("PASSWORD NON è STATA CAMBIATA. RIPROVARE"));
    QSqlQuery q = DbBar.query("SELECT Maggiorazione, PasswordHash FROM Turni WHERE codice = 9");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 0);
    EXPECT_TRUE(platform::verifyPassword(q.value(1).toString(), "nuova1"));
    EXPECT_FALSE(platform::verifyPassword(q.value(1).toString(), "carol1"));
}

TEST(ShiftChange, RefusalsOfTheCurrentOperator) {
    OperatorSite site;
    {
        ModalScript script;
        script.expect("frmInserisciStringa").click("CmdEsci");
        EXPECT_FALSE(CambioTurnoPersonale());
    }
    {
        ModalScript script;
        typeIn(script, "sbagliata");
        script.expect("FrmNewMsgBox").click("CmdRiprova");
        EXPECT_FALSE(CambioTurnoPersonale());
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Password Utente non trovata o non corretta");
    }
    // The administrator has no Turni row: told so, then refused whatever the password.
    tillNeighbours().setOperator("999", "Amministratore");
    ModalScript script;
    typeIn(script, "segreta");
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    EXPECT_FALSE(CambioTurnoPersonale());
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Utente non trovato Amministratore");
    EXPECT_EQ(OperatorSite::code(), "999");
}

// An empty or blank password (confirmed, or the dialog left by "Esci" or its close box) ends the
// change at once, without a word: nobody else is asked for and the operator stays logged in.
TEST(ShiftChange, ABlankOrCancelledPasswordEndsTheChangeWithoutAWord) {
    OperatorSite site;
    const std::function<void(ModalScript&)> answers[] = {
        [](ModalScript& s) { typeIn(s, ""); },
        [](ModalScript& s) { typeIn(s, "  "); },
        [](ModalScript& s) { s.expect("frmInserisciStringa").click("CmdEsci"); },
        [](ModalScript& s) { s.expect("frmInserisciStringa").closeBox(); },
    };
    for (const auto& answer : answers) {
        ModalScript script;
        answer(script);
        EXPECT_FALSE(CambioTurnoPersonale());
        EXPECT_EQ(script.pending(), 0) << seen(script);
        ASSERT_EQ(script.shown().size(), 1) << seen(script);
        EXPECT_EQ(script.shown()[0].texts["LblDescrizioneInput"], "Inserire la password per: Anna");
        EXPECT_EQ(OperatorSite::code(), "7");
    }
}

// A wrong new operator asked again, then given up: the program ends (no login window comes) and
// the operator who handed over stays the one logged in.
TEST(ShiftChange, GivingUpEndsTheProgram) {
    OperatorSite site;
    int ended = 0;
    setEndProgramHook([&](int) { ++ended; });
    ModalScript script;
    typeIn(script, "segreta");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    typeIn(script, "7");
    typeIn(script, "nessuna");
    script.expect("FrmNewMsgBox").click("CmdOk");  // again
    typeIn(script, "8");
    typeIn(script, "");
    script.expect("FrmNewMsgBox").click("cmdAnnulla");
    EXPECT_TRUE(CambioTurnoPersonale());
    setEndProgramHook({});
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(script.shown().size(), 8);  // no login window after the last question
    EXPECT_EQ(OperatorSite::code(), "7");
}

TEST(ShiftChange, PrintsTheShiftTotalsOnTheDevice) {
    OperatorSite site;
    site.writeFile("DataBase/TabellaCausali.ini", "1=Contante\r\n2=Bancomat\r\n");
    tillSale(QDate(2024, 3, 10), "12:00:00", 1, {{1, "20"}, {2, "10"}});
    FakePrinter printer;
    QString asked;
    tillNeighbours().nonFiscalPrinter = [&](const QString& model) -> NonFiscalPrinter* {
        asked = model;
        return &printer;
    };
    for (const char* model : {"olivetti", " ditron "}) {
        fiscalDevice().Modello = model;
        changeShiftWithPrintout();
    }
    EXPECT_EQ(asked, "DITRON");
    EXPECT_EQ(printer.calls, QStringList({"apri", "Turno di Anna|Del 10/03/2024", "Contante|20,00", "Bancomat|10,00",
                                          "Totale Turno |30,00", "chiudi 30.00"}));
}

TEST(Operators, NamesAndCodes) {
    OperatorSite site;
    EXPECT_EQ(CercaNomeOperatore(997), "Operatore 4");
    EXPECT_EQ(CercaNomeOperatore(999), "Amministratore");
    EXPECT_EQ(CercaNomeOperatore(8), "Bruno");
    EXPECT_EQ(CercaNomeOperatore(70000), "Non trovato");
    DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione) VALUES (71, NULL, 0)");
    EXPECT_EQ(CercaNomeOperatore(71), "");  // a row with an empty name is found: no "Non trovato"
    EXPECT_EQ(CercaCodOperatore("Operatore 4"), 997);
    EXPECT_EQ(CercaCodOperatore("operatore 4"), 0);  // built-in names exactly
    EXPECT_EQ(CercaCodOperatore("BRUNO"), 8);
    EXPECT_EQ(CercaCodOperatore("Nessuno"), 0);
    site.useEnglish({{"Operatore", "Operator"}});
    EXPECT_EQ(CercaNomeOperatore(997), "Operator 4");
    EXPECT_EQ(CercaCodOperatore("Operator 4"), 997);

    dbZorid.exec("INSERT INTO Collaboratori (CodColl, Cognome, Nome) VALUES ('C1', 'Rossi', 'Mario'), "
                 "('C3', 'Verdi', NULL), ('C4', 'Neri', '')");
    // The staff register stores a surname as typed, apostrophe and all; the look-up finds it so.
    StaffEntry amico;
    amico.codColl = "C2";
    amico.cognome = "D'Amico";
    amico.nome = "Lia";
    ASSERT_EQ(saveStaff(amico), "C2");
    struct Case {
        const char* text;
        bool byCode;
        const char* result;
    } cases[] = {
        {"C1", true, "Rossi Mario"}, {"C3", true, ""},        {"C9", true, "C9"},
        {" rossi m. ", false, "C1"}, {"D'Amico", false, "C2"}, {"d'amico l.", false, "C2"}, {"D@Amico", false, "D@Amico"}, {"Bianchi L.", false, "Bianchi L"},
    };
    for (const Case& c : cases) EXPECT_EQ(CercaCollaboratore(c.text, c.byCode), c.result) << c.text;
    // A first name stored empty is a name (Null is none), unless the caller counts an empty one as missing.
    EXPECT_EQ(CercaCollaboratore("C4", true), "Neri ");
    EXPECT_EQ(CercaCollaboratore("C4", true, StaffNameWithout::NullOrEmptyPart), "");
    EXPECT_EQ(CercaCollaboratore("C3", true, StaffNameWithout::NullOrEmptyPart), "");
    EXPECT_EQ(CercaCollaboratore("C1", true, StaffNameWithout::NullOrEmptyPart), "Rossi Mario");
}

// A shift change after midnight prints the business day that is ending: the evening and the night
// count, the previous night (before 05:00 of the day before) does not; either way of counting.
TEST(ShiftChange, PrintoutCoversTheBusinessDayAcrossMidnight) {
    OperatorSite site;
    site.clock().set(QDateTime(QDate(2024, 3, 11), QTime(2, 0)));
    site.writeFile("DataBase/TabellaCausali.ini", "1=Contante\r\n");
    site.setIni("SetUp.ini", "RegCassa", "DataUltimaChiusura", "10/03/2024");
    struct Receipt {
        const char* data;
        const char* ora;
        const char* total;
    } receipts[] = {{"10/03/2024", "04:00:00", "1"}, {"10/03/2024", "21:00:00", "20"}, {"11/03/2024", "01:30:00", "300"}};
    int number = 0;
    for (const Receipt& r : receipts) {
        ++number;
        tillSale(QDate::fromString(r.data, "dd/MM/yyyy"), r.ora, number, {{1, r.total}});
    }
    FakePrinter printer;
    tillNeighbours().nonFiscalPrinter = [&](const QString&) -> NonFiscalPrinter* { return &printer; };
    fiscalDevice().Modello = "DITRON";
    for (const char* fromClosure : {"Falso", "Vero"}) {
        site.setIni("SetUp.ini", "RegCassa", "ReportDaUltimaChiusura", fromClosure);
        printer.calls.clear();
        changeShiftWithPrintout();
        EXPECT_EQ(printer.calls, QStringList({"apri", "Turno di Anna|Del 10/03/2024", "Contante|320,00",
                                              "Totale Turno |320,00", "chiudi 320.00"}))
            << fromClosure;
    }
}
