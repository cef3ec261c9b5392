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
    setGuestPassword("capo");
    site.answers = {"2", "abc", "capo", "due2", "due2"};
    ASSERT_TRUE(LoginOperatore());
    EXPECT_EQ(station().NomeOperatore, "Due");
    site.answers = {"1", "abc", "capo", "uno1", "uno1"};
    ASSERT_TRUE(LoginOperatore());
    EXPECT_EQ(station().NomeOperatore, "Uno");
}

// An old password number only says the characters add up: the mistyped anagram "carol1" matches
// "carlo1", so anyone knowing the code could take the account. It never logs in by itself: without
// the administrator password the account is refused; with it the operator sets a new password,
// typed twice, and the typed text is never stored.
TEST(OperatorLogin, LegacyNumberNeedsTheAdministratorForANewPassword) {
    Login site;
    QStringList notices;
    setLoginDialogs({[&](const QString& text, const QString& title, bool hidden) {
                         EXPECT_EQ(title, "Inserimento password");
                         site.asked << text;
                         site.masked << hidden;
                         return site.answers.isEmpty() ? QString() : site.answers.takeFirst();
                     },
                     [&](const QString&) {
                         ++site.refusals;
                         return site.retries.isEmpty() ? false : site.retries.takeFirst();
                     },
                     [&] { site.ended = true; }, [&](const QString& m) { notices << m; }});
    site.addOperator(7, "Carla", codificapw("carlo1"));
    const OperatorMatch check = checkOperatorPassword("7", "carol1");
    EXPECT_FALSE(check.found);
    EXPECT_TRUE(check.legacy);
    const QString told = "PASSWORD DA IMPOSTARE DALL'AMMINISTRATORE";

    // No administrator password on the site, then a wrong one: told, nothing stored, no login.
    site.answers = {"nuova1"};
    const OperatorMatch alone = loginOperatorPassword("7", "carol1");
    EXPECT_FALSE(alone.found);
    EXPECT_TRUE(alone.notChanged);
    setGuestPassword("capo");
    site.answers = {"sbagliata"};
    EXPECT_FALSE(loginOperatorPassword("7", "carlo1").found);
    EXPECT_EQ(notices, QStringList({told, told}));
    EXPECT_TRUE(site.hashOf(7).isEmpty());
    EXPECT_NE(DbBar.scalar("SELECT Maggiorazione FROM Turni WHERE codice = 7").toDouble(), 0);

    // With the administrator: new passwords that differ, then an empty one, are told and asked
    // again (without the refusal box); then the new password is set.
    notices.clear();
    site.asked.clear();
    site.masked.clear();
    site.answers = {"7", "carol1", "capo", "nuova1", "nuova2", "7", "carol1", "capo", "",
                    "7", "carol1", "capo", "nuova1", "nuova1"};
    ASSERT_TRUE(LoginOperatore());
    const QString unchanged = QString::fromUtf8("PASSWORD NON è STATA CAMBIATA. RIPROVARE");
    EXPECT_EQ(notices, QStringList({unchanged, unchanged}));
    EXPECT_EQ(site.refusals, 0);
    EXPECT_EQ(site.asked.mid(0, 5), QStringList({"Inserire codice operatore", "Inserire password per nuovo operatore",
                                                 "Password amministratore:", "Nuova Password:", "Verifica Password:"}));
    EXPECT_EQ(site.masked.mid(2, 3), QList<bool>({true, true, true}));
    EXPECT_EQ(station().CodiceOperatore, "7");
    EXPECT_EQ(station().NomeOperatore, "Carla");

    // The hash of the new password replaced the number; neither the anagram nor the old text logs in.
    const QString hash = site.hashOf(7);
    EXPECT_TRUE(platform::verifyPassword(hash, "nuova1"));
    EXPECT_EQ(DbBar.scalar("SELECT Maggiorazione FROM Turni WHERE codice = 7").toDouble(), 0);
    EXPECT_FALSE(checkOperatorPassword("7", "carol1").found);
    EXPECT_FALSE(checkOperatorPassword("7", "carlo1").found);
    const OperatorMatch m = loginOperatorPassword("7", "nuova1");
    EXPECT_TRUE(m.found);
    EXPECT_FALSE(m.legacy);
    EXPECT_EQ(site.hashOf(7), hash);  // a hash is not stored again
    setGuestPassword("");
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
    EXPECT_EQ(script.shown()[0].texts["TestoNascosto"], "FALSO");
}
