#include "core/data/databaseset.h"
#include "core/startup/operatorlogin.h"
#include "core/base/passwords.h"
#include "core/base/stationstate.h"
#include "platform/passwordhash.h"
#include "modalscript.h"
#include "sitefixture.h"
#include "uifixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A site with the databases open and scripted login dialogs: each attempt answers the code and
// the password prompts in turn; the refusal message answers from retries.
struct Login : SiteFixture {
    QStringList answers;
    QStringList asked;          // descriptions, in order
    QList<bool> masked;
    QList<bool> retries;
    int refusals = 0;
    bool ended = false;

    Login() : SiteFixture(options()) {
        setLoginDialogs({[this](const QString& d, const QString&, bool hidden) {
                             asked << d;
                             masked << hidden;
                             return answers.isEmpty() ? QString() : answers.takeFirst();
                         },
                         [this](const QString& m) {
                             EXPECT_EQ(m, "Password Utente non trovata o non corretta");
                             ++refusals;
                             return retries.isEmpty() ? false : retries.takeFirst();
                         },
                         [this] { ended = true; }});
    }
    ~Login() { setLoginDialogs({}); }
    static Options options() {
        Options o;
        o.openDatabases = true;
        o.withBookings = false;
        return o;
    }
    void addOperator(int code, const QString& name, const QVariant& number, const QString& hash = QString()) {
        DbBar.exec("INSERT INTO Turni (codice, Nome, Maggiorazione, PasswordHash) VALUES (?, ?, ?, ?)",
                   {code, name, number, hash.isEmpty() ? QVariant() : QVariant(hash)});
    }
    QString hashOf(int code) { return DbBar.scalar("SELECT PasswordHash FROM Turni WHERE codice = ?", {code}).toString(); }
};

}  // namespace

TEST(OperatorLogin, CodeAndPasswordOfAHashedOperator) {
    Login site;
    site.addOperator(4, "Anna", QVariant(), storePassword("rosa"));
    site.answers = {"4", "rosa"};
    EXPECT_TRUE(LoginOperatore());
    EXPECT_EQ(station().CodiceOperatore, "4");
    EXPECT_EQ(station().NomeOperatore, "Anna");
    EXPECT_EQ(site.asked, QStringList({"Inserire codice operatore", "Inserire password per nuovo operatore"}));
    EXPECT_EQ(site.masked, QList<bool>({false, true}));
    EXPECT_EQ(site.refusals, 0);
}

TEST(OperatorLogin, RefusedAttemptsAskAgainOrEndTheProgram) {
    Login site;
    site.addOperator(4, "Anna", QVariant(), storePassword("rosa"));
    site.addOperator(5, "Bruno", codificapw(""));
    // wrong password, unknown code, empty password (also for an operator stored with number 0),
    // then the right one
    site.answers = {"4", "ROSA", "9", "rosa", "5", "", "4", "", "4", "rosa"};
    site.retries = {true, true, true, true};
    EXPECT_TRUE(LoginOperatore());
    EXPECT_EQ(site.refusals, 4);
    EXPECT_EQ(station().CodiceOperatore, "4");

    station().CodiceOperatore.clear();
    station().NomeOperatore.clear();
    site.answers = {"4", "x"};
    site.retries = {false};
    EXPECT_FALSE(LoginOperatore());
    EXPECT_TRUE(site.ended);
    EXPECT_TRUE(station().CodiceOperatore.isEmpty());
}

TEST(OperatorLogin, SamePasswordTwoOperatorsEachByCode) {
    Login site;
    // "abc" and "cba" share one legacy password number; the code tells the operators apart.
    site.addOperator(1, "Uno", codificapw("abc"));
    site.addOperator(2, "Due", codificapw("abc"));
    site.answers = {"2", "abc"};
    ASSERT_TRUE(LoginOperatore());
    EXPECT_EQ(station().NomeOperatore, "Due");
    site.answers = {"1", "abc"};
    ASSERT_TRUE(LoginOperatore());
    EXPECT_EQ(station().NomeOperatore, "Uno");
}

TEST(OperatorLogin, LegacyNumberAcceptedOnceAndRehashed) {
    Login site;
    site.addOperator(7, "Carla", codificapw("abc"));
    // The anagram matched the old number ...
    site.answers = {"7", "abc"};
    ASSERT_TRUE(LoginOperatore());
    const QString hash = site.hashOf(7);
    EXPECT_TRUE(platform::isPasswordHash(hash));
    EXPECT_EQ(DbBar.scalar("SELECT Maggiorazione FROM Turni WHERE codice = 7").toDouble(), 0);
    EXPECT_TRUE(platform::verifyPassword(hash, "abc"));
    // ... but no longer matches once the hash is stored.
    EXPECT_FALSE(checkOperatorPassword("7", "cba").found);
    EXPECT_TRUE(checkOperatorPassword("7", "abc").found);
    EXPECT_EQ(site.hashOf(7), hash);  // a hash is not stored again
}

TEST(OperatorLogin, GuestPasswordIsOffUntilSetAndIgnoresCase) {
    Login site;
    site.answers = {"", "ospite"};
    site.retries = {false};
    EXPECT_FALSE(LoginOperatore());  // no guest password set

    setGuestPassword("Ospite");
    const QString stored = site.readFile("StFisc.ini");
    EXPECT_FALSE(stored.toUpper().contains("OSPITE\r"));
    EXPECT_TRUE(stored.contains("$argon2id$"));
    site.answers = {"", "oSPITe"};
    EXPECT_TRUE(LoginOperatore());
    EXPECT_EQ(station().CodiceOperatore, "999");
    EXPECT_EQ(station().NomeOperatore, "Amministratore");
    EXPECT_FALSE(isGuestPassword(""));

    setGuestPassword("");
    EXPECT_FALSE(isGuestPassword("ospite"));
}

TEST(OperatorLogin, ThroughTheStringDialogAndTheMessageBox) {
    UiFixture site(Login::options());
    DbBar.exec("INSERT INTO Turni (codice, Nome, PasswordHash) VALUES (4, 'Anna', ?)", {storePassword("rosa")});
    ModalScript script;
    script.expect("frmInserisciStringa").type("TxtInputString", "4").click("cmdConferma");
    script.expect("frmInserisciStringa").type("TxtInputString", "viola").click("cmdConferma");
    script.expect("FrmNewMsgBox").click("CmdOk");  // Conferma: ask again
    script.expect("frmInserisciStringa").type("TxtInputString", "4").click("cmdConferma");
    script.expect("frmInserisciStringa").type("TxtInputString", "rosa").click("cmdConferma");
    EXPECT_TRUE(LoginOperatore());
    EXPECT_EQ(station().NomeOperatore, "Anna");
    EXPECT_EQ(script.pending(), 0);
    ASSERT_GE(script.shown().size(), 3);
    EXPECT_EQ(script.shown()[0].texts["LblDescrizioneInput"], "Inserire codice operatore");
    EXPECT_EQ(script.shown()[1].texts["LblDescrizioneInput"], "Inserire password per nuovo operatore");
    EXPECT_EQ(script.shown()[1].texts["TestoNascosto"].toUpper(), "VERO");
    EXPECT_EQ(script.shown()[0].texts["TestoNascosto"].toUpper(), "FALSO");
}
