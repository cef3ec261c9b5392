#include "core/base/stationstate.h"
#include "core/forms/form.h"
#include "core/data/databaseset.h"
#include "core/data/sitemigration.h"
#include "core/dialogs/uiinit.h"
#include "core/base/messages.h"
#include "core/base/programexit.h"
#include "core/startup/mainroutine.h"
#include "core/startup/operatorlogin.h"
#include "core/startup/startup.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "uifixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The demo site as the build before schema versions made it (`ordalis --create-site DIR --demo`),
// kept as files: its databases carry no version.
const QString kOldSite = QStringLiteral(ORDALIS_SOURCE_DIR "/tests/fixtures/demo-site-unversioned");

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

int versionOf(const QString& file) {
    platform::Database db("probe");
    db.open(file);
    return platform::schemaVersion(db);
}

// A copy of the old site in a temporary folder, started as ordalis starts a station.
struct OldSite {
    QTemporaryDir tmp;
    QString home = tmp.path() + "/site";
    platform::ManualClock clock;
    platform::ScopedClock scoped{clock};
    std::optional<int> endedWith;
    OldSite() {
        copyTree(kOldSite, home);
        installInterfaceServices();  // messages go through the modal host, as ordalis sets them before the start
        setPrinterNames([] { return QStringList(); });
        setEndProgramHook([this](int code) { endedWith = code; });
        resetStationState();
    }
    ~OldSite() {
        UiFixture::stopStation(home);
        setPrinterNames({});
        setEndProgramHook({});
        resetStationState();
        platform::setStationHome({});
    }
    QString log() const {
        QFile f(home + "/DataBase/Errori.ini");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

}  // namespace

// The old site opens with this build through every migration there is, data intact, each changed
// file copied first; the program then works on it, and a second start changes nothing.
TEST(OldSite, OpensWithItsDataAfterEveryMigration) {
    OldSite site;
    const QString dbBar = site.home + "/Dati/DbBar.sqlite";
    ASSERT_EQ(versionOf(dbBar), 0);
    QString error;
    Form* first = startStation(site.home, &error);
    ASSERT_NE(first, nullptr) << error.toStdString();
    EXPECT_EQ(first->objectName(), "frmnewstanza");
    EXPECT_FALSE(site.endedWith.has_value());
    EXPECT_TRUE(site.log().isEmpty()) << site.log().toStdString();

    // Every file of the site carries the program's version; a copy of each as it was is kept.
    QStringList files;
    for (const char* folder : {"DataBase", "Dati", "Morvik"})
        for (const QFileInfo& f : QDir(site.home + "/" + folder).entryInfoList({"*.sqlite"}, QDir::Files)) files << f.absoluteFilePath();
    ASSERT_GE(files.size(), 9);
    for (const QString& f : files) EXPECT_EQ(versionOf(f), siteSchemaVersion()) << f.toStdString();
    const QStringList copies = QDir(site.home + "/Bak/Schema").entryList({"*-v0-*.sqlite"}, QDir::Files);
    EXPECT_GE(copies.size(), files.size());

    // The demo's rows are all there.
    EXPECT_GE(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 41);
    EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoli").toInt(), 20);
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT RagioneSociale FROM InformazioniUtente").toString(), "Trattoria da Ornella s.n.c.");
    EXPECT_TRUE(checkOperatorPassword("1", "1234").found);

    // ... and it works: a customer takes the next AutoNumber, a dish and an order number are written.
    const qint64 before = DbPuntoCassa.scalar("SELECT COALESCE(MAX(Codice), 0) FROM Clienti").toLongLong();
    EXPECT_EQ(DbPuntoCassa.insert("INSERT INTO Clienti (Ragione_Sociale) VALUES ('Nuovo cliente')"), before + 1);
    EXPECT_EQ(dbZorid.exec("UPDATE TabellaPiatti SET CostoMenu = CostoMenu WHERE CodPiatto IS NOT NULL") > 0, true);
    EXPECT_GE(dbContabilita.exec("UPDATE Progressivi SET Comande = COALESCE(Comande, 0) + 1"), 1);

    // A second start finds nothing to do.
    UiFixture::stopStation(site.home);
    resetStationState();
    ASSERT_NE(startStation(site.home, &error), nullptr) << error.toStdString();
    EXPECT_EQ(QDir(site.home + "/Bak/Schema").entryList(QDir::Files).size(), copies.size());
    EXPECT_EQ(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Clienti WHERE Ragione_Sociale = 'Nuovo cliente'").toInt(), 1);
}

// The old site's terminal codes were stored as numbers: after the start its rows are all there,
// each code the digits it had, and a code written now keeps its leading zero.
TEST(OldSite, TerminalCodesStoredAsNumbersKeepTheirRows) {
    OldSite site;
    {
        platform::Database db("old");
        db.open(site.home + "/Morvik/Morvik240.sqlite");
        db.exec("INSERT INTO Tarvo240Attive (codicetarvo240, sala, Aggiornata, Attiva, Errore) VALUES (101, 'Sala 1', 1, 1, 0), "
                "('PAL7', 'Sala 2', 0, 1, 1)");
        db.exec("INSERT INTO CodaComandiTR (codicetarvo240, NumTavolo, NomeFile, ConfermaConto) VALUES (101, '4', ' ', 1)");
        db.exec("INSERT INTO OrdineDallaTarvo (Tavolo, Sala, Cliente, Tarvo) VALUES ('4', 'Sala 1', '00000', 101)");
        ASSERT_EQ(db.scalar("SELECT typeof(codicetarvo240) FROM Tarvo240Attive WHERE sala = 'Sala 1'").toString(), "integer");
    }
    QString error;
    ASSERT_NE(startStation(site.home, &error), nullptr) << error.toStdString();
    const auto rows = [](const QString& sql) {
        QStringList out;
        QSqlQuery q = DbTarvo.query(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(rows("SELECT typeof(codicetarvo240) || ' ' || codicetarvo240 || ' ' || sala || ' ' || Aggiornata || Attiva || Errore "
                   "FROM Tarvo240Attive ORDER BY rowid"),
              QStringList({"text 101 Sala 1 110", "text PAL7 Sala 2 011"}));
    EXPECT_EQ(rows("SELECT typeof(codicetarvo240) || ' ' || codicetarvo240 || ' ' || NumTavolo || ' ' || ConfermaConto FROM CodaComandiTR"),
              QStringList({"text 101 4 1"}));
    EXPECT_EQ(rows("SELECT typeof(Tarvo) || ' ' || Tarvo || ' ' || Tavolo || ' ' || Cliente FROM OrdineDallaTarvo"),
              QStringList({"text 101 4 00000"}));
    DbTarvo.exec("INSERT INTO CodaComandiTR (codicetarvo240, NomeFile) VALUES (?, ' ')", {QString("0101")});
    EXPECT_EQ(rows("SELECT codicetarvo240 FROM CodaComandiTR WHERE codicetarvo240 LIKE '0%'"), QStringList({"0101"}));
}

// A database file changed by a later build is refused with a message that names it, before any
// file is opened or changed.
TEST(OldSite, NewerDatabaseFileIsRefused) {
    OldSite site;
    const QString dbBar = site.home + "/Dati/DbBar.sqlite";
    {
        platform::Database db("later");
        db.open(dbBar);
        platform::setSchemaVersion(db, siteSchemaVersion() + 1);
    }
    ModalScript script;
    script.expectPlain(vb::OK);
    QString error;
    EXPECT_EQ(startStation(site.home, &error), nullptr);
    ASSERT_EQ(script.shown().size(), 1);
    const QString text = script.shown()[0].texts["text"];
    EXPECT_TRUE(text.contains(QFileInfo(dbBar).fileName())) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("versione più recente del programma"))) << text.toStdString();
    EXPECT_EQ(site.endedWith, 1);
    EXPECT_FALSE(dbZorid.isOpen());
    EXPECT_FALSE(DbBar.isOpen());
    EXPECT_EQ(versionOf(dbBar), siteSchemaVersion() + 1);
    EXPECT_FALSE(QDir(site.home + "/Bak/Schema").exists());
}
