#include "core/data/databaseset.h"
#include "core/dialogs/passworddialog.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/startup/modulepasswords.h"
#include "core/base/passwords.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A site whose six function passwords are "uno" .. "sei" (hashed), with module assignments.
struct PasswordSite : UiFixture {
    PasswordSite() : UiFixture(opts()) {
        static const QStringList hashes = [] {
            QStringList h;
            for (const char* p : {"uno", "due", "tre", "quattro", "cinque", "sei"}) h << functionPasswordHash(p);
            return h;
        }();
        InterfaceSettings& ui = interfaceSettings();
        QString* fields[] = {&ui.LevelU, &ui.LevelZ, &ui.LevelS, &ui.LevelR, &ui.LevelT, &ui.LevelQ};
        for (int i = 0; i < 6; ++i) *fields[i] = hashes[i];
        interfaceSettings().TastieraVirtualeAttiva = false;
    }
    ~PasswordSite() { setSystemReset({}); }
    static Options opts() {
        Options o;
        o.openDatabases = true;
        o.withBookings = false;
        return o;
    }
    void guard(int password, const QString& module, const QString& value = "1") {
        setIni("SetUp.ini", "Set" + QString::number(password - 1), module, value);
    }
};

}  // namespace

TEST(ModulePasswords, ListsHoldEveryModuleWithItsAssignment) {
    PasswordSite site;
    site.guard(3, "Magazzino");
    site.guard(6, "Corrispettivi", "");
    site.useEnglish({{"Magazzino", "Stock"}});
    CaricaModiliPw();
    for (int k = 0; k <= 5; ++k) {
        ASSERT_EQ(LstModuliPw(k).count(), kModuleCount);
        EXPECT_EQ(LstModuliPw(k).item(1).Text, "Corrispettivi");
        EXPECT_EQ(LstModuliPw(k).item(35).Text, "GestioneDocumenti");
    }
    EXPECT_EQ(LstModuliPw(2).item(16).SubItems(1), "Stock");
    EXPECT_EQ(LstModuliPw(2).item(16).SubItems(2), "1");
    EXPECT_EQ(LstModuliPw(0).item(16).SubItems(2), "0");
    EXPECT_EQ(modulePasswordTag("Corrispettivi"), "Pw6");  // present and empty counts as guarded
}

TEST(ModulePasswords, AcceptedPasswordsOfAModule) {
    PasswordSite site;
    site.guard(2, "Magazzino");
    site.guard(6, "Magazzino");
    for (int p = 1; p <= 6; ++p) site.guard(p, "Prodotti");
    CaricaModiliPw();
    EXPECT_EQ(modulePasswordTag("MAGAZZINO"), "Pw2*Pw6");
    EXPECT_EQ(modulePasswordTag("Prodotti"), "Pw1*Pw2*Pw3*Pw4*Pw5*Pw6");
    EXPECT_EQ(modulePasswordTag("Magazino"), "");
}

TEST(ModulePasswords, CheckAsksOnlyForGuardedModules) {
    PasswordSite site;
    site.guard(2, "Magazzino");
    site.guard(6, "Magazzino");
    CaricaModiliPw();
    EXPECT_TRUE(CheckPwModulo("frmClienti"));  // no dialog: the strict driver would fail the test
    EXPECT_TRUE(CheckPwModulo("NonEsiste"));
    struct Case {
        QString typed;
        bool granted;
    };
    for (const Case& c : {Case{"DUE", true}, Case{"sei", true}}) {
        ModalScript script;
        script.expect("frmCodice").type("TxtCodice", c.typed).click("CmdOk");
        EXPECT_EQ(CheckPwModulo("magazzino"), c.granted) << c.typed.toStdString();
        EXPECT_EQ(script.shown()[0].caption, "PassWord di accesso al modulo ");
        EXPECT_EQ(script.shown()[0].texts["TxtNomeModulo"], "magazzino");
    }
    {
        ModalScript script;
        script.expect("frmCodice").type("TxtCodice", "uno").click("CmdOk").then([](Form& f) {
            EXPECT_EQ(qobject_cast<frmCodice*>(&f)->TxtCodice->text(), "");  // emptied for another try
            EXPECT_TRUE(f.isVisible());
        }).click("CmdEsci");
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_FALSE(CheckPwModulo("Magazzino"));
        EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "PASSWORD ERRATA RIPROVARE");
    }
}

// The site's settings file is there but cannot be read (a folder stands in its place here): the
// modules are not left open by the fault, each asks for the administrator's password until the
// file reads again.
TEST(ModulePasswords, AnUnreadableSettingsFileGuardsEveryModuleWithTheAdministratorsPassword) {
    PasswordSite site;
    site.guard(2, "Magazzino");
    const QString file = site.rootPath("SetUp.ini");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    CaricaModiliPw();
    for (const char* module : {"ApriCassetto", "Magazzino", "Corrispettivi"}) EXPECT_EQ(modulePasswordTag(module), "Pw6") << module;
    EXPECT_TRUE(site.errorLog().contains("CaricaModiliPw"));
    ASSERT_TRUE(QDir().rmdir(file));
    site.guard(2, "Magazzino");
    CaricaModiliPw();
    EXPECT_EQ(modulePasswordTag("Magazzino"), "Pw2");
    EXPECT_EQ(modulePasswordTag("ApriCassetto"), "");
}

TEST(PasswordDialog, FunctionCodesAndTheirResults) {
    PasswordSite site;
    struct Case {
        QString tag, typed;
        qint16 result;
    };
    const Case cases[] = {
        {"GEN", "Uno", 1}, {"SNF", "due", 2}, {"AOT", "QUATTRO", 3}, {"Pw3*Pw5", "cinque", 1}, {"pw3", "tre", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        ModalScript script;
        auto& step = script.expect("frmCodice").type("TxtCodice", c.typed).key("TxtCodice", Qt::Key_Return);
        if (c.result == 0) {
            script.expect("FrmNewMsgBox").click("CmdOk");
            step.click("CmdEsci");
        }
        frmCodice& d = form<frmCodice>();
        d.Tag = c.tag;
        d.Show(vbModal);
        EXPECT_EQ(EsitoCodice, c.result);
    }
}

TEST(PasswordDialog, EmptyPasswordAndLegacyValue) {
    PasswordSite site;
    interfaceSettings().LevelU.clear();                 // password 1 not set
    interfaceSettings().LevelZ = Encode("Segreta");     // password 2 as earlier versions stored it
    {
        ModalScript script;
        script.expect("frmCodice").click("CmdOk");
        frmCodice& d = form<frmCodice>();
        d.Tag = "GEN";
        d.Show(vbModal);
        EXPECT_EQ(EsitoCodice, 1);
    }
    EXPECT_TRUE(functionPasswordMatches(2, "Segreta"));
    EXPECT_TRUE(interfaceSettings().LevelZ.startsWith("$argon2"));  // stored again as a hash
    EXPECT_TRUE(QString::fromLatin1(site.readFile("StFisc.ini")).contains("LevelZ=$argon2"));
    EXPECT_TRUE(functionPasswordMatches(2, "segreta"));
    EXPECT_FALSE(functionPasswordMatches(2, "altra"));
}

// The first reset phrase resets only with no order line open, the second in any case; either at once.
TEST(PasswordDialog, ResetPhrasesResetAtOnceTheFirstOnlyWithNoOpenOrder) {
    PasswordSite site;
    int resets = 0;
    setSystemReset([&](qint16 mode) {
        EXPECT_EQ(mode, 1);
        ++resets;
    });
    const auto type = [](const QString& phrase, bool refused) {
        ModalScript script;
        script.expect("frmCodice").type("TxtCodice", phrase).click("CmdOk");
        if (refused) script.expect("FrmNewMsgBox").click("CmdOk");
        frmCodice& d = form<frmCodice>();
        d.Tag = "Pw6";
        d.Show(vbModal);
        EXPECT_EQ(EsitoCodice, 0);
        ASSERT_EQ(script.shown().size(), refused ? 2 : 1) << phrase.toStdString();
        if (refused) EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "Ci sono dei tavoli aperti. impossibile azzerare");
        EXPECT_FALSE(isFormLoaded("frmCodice"));
    };
    type("azzera tav", false);
    EXPECT_EQ(resets, 1);
    type("AZZERA TUT", false);
    EXPECT_EQ(resets, 2);
    dbZorid.exec("INSERT INTO TabellaOrdiniCucina (NumOrdine, CodPiatto) VALUES (1, '7')");
    type("azzera tav", true);  // an order line open: the first phrase refuses
    EXPECT_EQ(resets, 2);
    type("AZZERA TUT", false);  // the second resets all the same
    EXPECT_EQ(resets, 3);
    // A site can change a phrase or turn it off.
    site.setIni("StFisc.ini", "Azzeramento", "FraseAzzeramento", "");
    site.setIni("StFisc.ini", "Azzeramento", "FraseAzzeramentoForzato", "PULISCI ORA");
    ModalScript script;
    script.expect("frmCodice").type("TxtCodice", "azzera tav").click("CmdOk").click("CmdEsci");
    script.expect("FrmNewMsgBox").click("CmdOk");
    frmCodice& d = form<frmCodice>();
    d.Tag = "Pw6";
    d.Show(vbModal);
    EXPECT_EQ(script.shown()[1].texts["LblTitolo"], "PASSWORD ERRATA RIPROVARE");
}

TEST(PasswordDialog, TheAdministratorCodeIsOneCheckWhereverItIsAsked) {
    PasswordSite site;
    // Set in the set-up (its hash of the upper-cased code), it opens the drawer and the plan as typed.
    storeFunctionPassword(4, "cassa9");
    EXPECT_TRUE(matchesAdministratorCode("cassa9"));
    EXPECT_TRUE(matchesAdministratorCode("CASSA9"));
    EXPECT_FALSE(matchesAdministratorCode("cassa"));
    // An earlier version's scrambled value, matched at the drawer, still passes the set-up's check.
    interfaceSettings().LevelR = Encode("Cassa9");
    EXPECT_TRUE(matchesAdministratorCode("Cassa9"));
    EXPECT_TRUE(interfaceSettings().LevelR.startsWith("$argon2"));
    EXPECT_TRUE(functionPasswordMatches(4, "Cassa9"));
    // A hash of the code as typed, which earlier checks left, passes and takes the set-up's form.
    interfaceSettings().LevelR = storePassword("segreto");
    EXPECT_TRUE(matchesAdministratorCode("segreto"));
    EXPECT_TRUE(matchesAdministratorCode("SEGRETO"));
    EXPECT_FALSE(matchesAdministratorCode("Segreti"));
}
