#include "core/base/inifiles.h"
#include "platform/apperror.h"
#include "platform/registrystore.h"
#include "sitefixture.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::RegistryRoot;
using platform::RegistryValue;

#include "qtprinters.h"

TEST(IniRoutines, ReadAndWrite) {
    SiteFixture site;
    const QString setup = site.path("SetUp.ini");
    site.setIni("SetUp.ini", "RegCassa", "Lungo", QString(300, 'z'));
    site.setIni("SetUp.ini", "RegCassa", "Vuoto", "");
    EXPECT_EQ(LeggiIni(setup, "regcassa", "LUNGO", ""), QString(254, 'z'));
    EXPECT_EQ(LeggiIni(setup, "RegCassa", "Vuoto", "Falso"), "");
    EXPECT_EQ(LeggiIni(setup, "RegCassa", "Manca", "Falso"), "Falso");
    EXPECT_EQ(LeggiIni(site.path("Nuovo.ini"), "A", "b", "def"), "def");

    const QByteArray before = site.readFile("SetUp.ini");
    QString value = "prima\r\nseconda\nterza";
    ScriviIni(setup, "Tastiera", "Shift", value);
    EXPECT_EQ(value, "prima  seconda terza");  // the caller's own variable is blanked
    EXPECT_EQ(LeggiIni(setup, "TASTIERA", "shift", ""), "prima  seconda terza");

    ScriviIni(site.path("Nuovo.ini"), "Sezione", "Chiave", QStringLiteral("Vero"));
    EXPECT_EQ(site.readFile("Nuovo.ini"), "[Sezione]\r\nChiave=Vero\r\n");
    // The keys written by the fixture are untouched.
    const QByteArray after = site.readFile("SetUp.ini");
    EXPECT_TRUE(after.startsWith(before) && after.endsWith("[Tastiera]\r\nShift=prima  seconda terza\r\n"));
}

// A write that cannot be made is not raised to the caller, but it is logged.
TEST(IniRoutines, FailedWriteIsLogged) {
    SiteFixture site;
    QString value = "x\ny";
    EXPECT_NO_THROW(ScriviIni(site.path("Manca\\Cartella.ini"), "Sez", "Chiave", value));
    EXPECT_EQ(value, "x y");
    const QByteArray log = site.readFile("DataBase/Errori.ini");
    EXPECT_TRUE(log.contains("Err.N.:76 *-ScriviIni-[Sez]Chiave-]")) << log.constData();
}

TEST(RegistryRoutines, ReadValues) {
    SiteFixture site;
    platform::RegistryStore reg = platform::stationRegistry();
    const QString key = "Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001";
    reg.createKey(RegistryRoot::CurrentUser, key);
    auto set = [&](const QString& name, const RegistryValue& v) { reg.setValue(RegistryRoot::CurrentUser, key, name, v); };
    set("", RegistryValue::text("predefinito"));
    set("SMTP Server", RegistryValue::text(QString::fromUtf8("posta.esempio.it €")));
    set("Text1023", RegistryValue::text(QString(1023, 'a')));
    set("Text1500", RegistryValue::text(QString(1500, 'a')));
    set("Port", RegistryValue::dword(static_cast<quint32>(-25)));
    set("Bin4096", RegistryValue::binary(QByteArray(4096, '\x07')));
    set("Bin4097", RegistryValue::binary(QByteArray(4097, '\x07')));
    set("Bin2", RegistryValue::binary(QByteArray("\x01\x02", 2)));

    const QVariant def("DEF");
    struct Case {
        const char* name;
        qint16 kind;
        QVariant expected;
    } cases[] = {
        {"", REG_SZ, "predefinito"},
        {"smtp server", REG_SZ, QString::fromUtf8("posta.esempio.it €")},
        {"Text1023", REG_SZ, QString(1023, 'a')},
        {"Text1500", REG_SZ, def},                        // longer than the buffer: the default
        {"Port", REG_DWORD, -25},
        {"Bin2", REG_DWORD, 0x0201},                      // the kind asked for is not checked against the type
        {"Text1023", REG_DWORD, def},
        {"Bin4096", REG_BINARY, QByteArray(4096, '\x07')},
        {"Bin4097", REG_BINARY, def},
        {"Port", REG_BINARY, QByteArray("\xe7\xff\xff\xff", 4)},
        {"Missing", REG_SZ, def},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(LeggiValoreRegistro(HKEY_CURRENT_USER, key, c.name, c.kind, def), c.expected);
    }

    // Another kind: the default on a missing key, error 1001 on an existing one.
    EXPECT_EQ(LeggiValoreRegistro(HKEY_CURRENT_USER, key + "\\Missing", "x", 2, def), def);
    try {
        LeggiValoreRegistro(HKEY_CURRENT_USER, key, "Port", 2, def);
        ADD_FAILURE();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 1001);
        EXPECT_EQ(e.description, "Unsupported value type");
    }
    EXPECT_TRUE(EsisteChiaveRegistro(HKEY_CURRENT_USER, key.toLower()));
    EXPECT_FALSE(EsisteChiaveRegistro(HKEY_LOCAL_MACHINE, key));
    EXPECT_FALSE(EsisteChiaveRegistro(0x80000003u, ""));
}

TEST(RegistryRoutines, WriteValuesAndListKeys) {
    SiteFixture site;
    platform::RegistryStore reg = platform::stationRegistry();
    reg.createKey(RegistryRoot::LocalMachine, "Software\\Zorid");

    ScriviValoreRegistro(HKEY_LOCAL_MACHINE, "Software\\Zorid", "Nome", REG_SZ, 42);
    ScriviValoreRegistro(HKEY_LOCAL_MACHINE, "Software\\Zorid", "Conta", REG_DWORD, "-7");
    ScriviValoreRegistro(HKEY_LOCAL_MACHINE, "Software\\Zorid", "Dati", REG_BINARY, QByteArray("\x00\xff", 2));
    ScriviValoreRegistro(HKEY_LOCAL_MACHINE, "Software\\Zorid", "Testo", REG_BINARY, QString("AB"));
    ScriviValoreRegistro(HKEY_LOCAL_MACHINE, "Software\\Zorid", "Altro", 2, "x");
    ScriviValoreRegistro(HKEY_LOCAL_MACHINE, "Software\\Zorid", "Troppo", REG_DWORD, 5000000000LL);
    EXPECT_EQ(*reg.value(RegistryRoot::LocalMachine, "Software\\Zorid", "Nome"), RegistryValue::text("42"));
    EXPECT_EQ(*reg.value(RegistryRoot::LocalMachine, "Software\\Zorid", "Conta"), RegistryValue::dword(static_cast<quint32>(-7)));
    EXPECT_EQ(*reg.value(RegistryRoot::LocalMachine, "Software\\Zorid", "Dati"), RegistryValue::binary(QByteArray("\x00\xff", 2)));
    EXPECT_EQ(*reg.value(RegistryRoot::LocalMachine, "Software\\Zorid", "Testo"), RegistryValue::binary(QByteArray("A\0B\0", 4)));
    EXPECT_EQ(reg.valueNames(RegistryRoot::LocalMachine, "Software\\Zorid"), QStringList({"Nome", "Conta", "Dati", "Testo"}));

    // A missing key is never created.
    EXPECT_NO_THROW(ScriviValoreRegistro(HKEY_LOCAL_MACHINE, "Software\\Zorid\\Nuova", "Nome", REG_SZ, "x"));
    EXPECT_FALSE(EsisteChiaveRegistro(HKEY_LOCAL_MACHINE, "Software\\Zorid\\Nuova"));

    QStringList names;
    for (int i = 0; i < 250; ++i) names << QString("Conto%1").arg((i * 37) % 250);
    for (const QString& n : names) reg.createKey(RegistryRoot::CurrentUser, "Software\\Posta\\" + n);
    EXPECT_EQ(ElencaSottochiavi(HKEY_CURRENT_USER, "software\\posta"), names);
    EXPECT_EQ(ElencaSottochiavi(HKEY_CURRENT_USER, ""), QStringList{"Software"});
    EXPECT_EQ(ElencaSottochiavi(HKEY_CURRENT_USER, "Software\\Manca"), QStringList());
    EXPECT_EQ(ElencaSottochiavi(HKEY_CURRENT_USER, "Software\\Posta\\Conto0"), QStringList());
}
