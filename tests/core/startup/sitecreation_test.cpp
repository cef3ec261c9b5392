#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/base/inifiles.h"
#include "core/startup/mainroutine.h"
#include "restaurant/base/restaurantstate.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "core/settings/stationsettings.h"
#include "fiscal/epson.h"
#include "core/base/stationstate.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "uifixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The demo site of `ordalis --create-site DIR --demo` starts on its table plan, in Italian and in
// English, without a logged error; creating it again adds nothing.
TEST(DemoSite, CreatedOnceAndStartsOnTheTablePlan) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/demo";
    SiteOptions options;
    options.demo = true;
    QString error;
    ASSERT_TRUE(createSite(home, options, &error)) << error.toStdString();
    ASSERT_TRUE(createSite(home, options, &error)) << error.toStdString();
    platform::ManualClock clock;
    platform::ScopedClock scoped(clock);
    setPrinterNames([] { return QStringList(); });
    for (const QString lingua : {"Italiano", "English"}) {
        SCOPED_TRACE(lingua.toStdString());
        resetStationState();
        ScriviIni(home + "/SetUp.ini", "UsoProgramma", "Lingua", lingua);
        Form* first = startStation(home, &error);
        ASSERT_NE(first, nullptr) << error.toStdString();
        EXPECT_EQ(first->objectName(), "frmnewstanza");
        EXPECT_EQ(station().name, "CASSA1");
        EXPECT_EQ(station().NomeOperatore, lingua == "English" ? "Administrator" : "Amministratore");
        // The demo's own rows; the start-up checks add the service articles and dishes.
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(*) FROM Prodotti p JOIN Magazzino m ON m.BarCode = p.BarCodeField "
                               "WHERE p.BarCodeField LIKE '80%' OR p.BarCodeField LIKE '20%'").toInt(), 21);
        EXPECT_EQ(DbBar.scalar("SELECT COUNT(DISTINCT Iva) FROM Reparti").toInt(), 3);
        EXPECT_GE(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti").toInt(), 41);
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaTavoli").toInt(), 20);
        EXPECT_EQ(dbZorid.scalar("SELECT COUNT(*) FROM TabellaPiatti p JOIN TipoPiatto t ON t.Genere = p.TipoPiatto "
                                 "JOIN AreeProduzione a ON a.NameRpt = p.CentroProduzione").toInt(), 41);
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT RagioneSociale FROM InformazioniUtente").toString(),
                  "Trattoria da Ornella s.n.c.");
        // The bought articles name their supplier as the item card stores it (by name, with the
        // supplier's article code); the suppliers' codes came from the counter a new one takes.
        QStringList suppliers;
        for (QSqlQuery q = DbPuntoCassa.query("SELECT Descrizione FROM Fornitori"); q.next();) suppliers << q.value(0).toString();
        EXPECT_GE(suppliers.size(), 3);
        EXPECT_EQ(DbPuntoCassa.scalar("SELECT ProgFornitori FROM DatiProgramma").toInt(),
                  DbPuntoCassa.scalar("SELECT MAX(Codice) FROM Fornitori").toInt());
        QStringList unknown;
        int named = 0;
        for (QSqlQuery q = DbBar.query("SELECT BarCode, Fornitore, CodProdottoFornitore FROM Magazzino WHERE BarCode LIKE '80%' "
                                       "OR BarCode LIKE '20%'");
             q.next();) {
            if (q.value(1).toString().isEmpty()) continue;
            ++named;
            if (!suppliers.contains(q.value(1).toString()) || q.value(2).toString().isEmpty()) unknown << q.value(0).toString();
        }
        EXPECT_GE(named, 12);
        EXPECT_EQ(unknown.join(' ').toStdString(), "");
        // Every 13-digit shop barcode carries its right check digit, so the barcode sheet and the
        // label designer print it as EAN-13.
        QStringList wrongCheck;
        for (QSqlQuery q = DbBar.query("SELECT BarCode FROM Magazzino"); q.next();) {
            const QString code = q.value(0).toString();
            if (code.size() != 13 || code.contains(QRegularExpression("\\D"))) continue;
            int sum = 0;
            for (int i = 0; i < 12; ++i) sum += code[i].digitValue() * (i % 2 ? 3 : 1);
            if ((10 - sum % 10) % 10 != code[12].digitValue()) wrongCheck << code;
        }
        EXPECT_EQ(wrongCheck.join(' ').toStdString(), "");
        // ... and each has its supplier's price, where the order windows take its supplier from.
        EXPECT_EQ(DbStoricoCassa.scalar("SELECT COUNT(DISTINCT BarCode) FROM ProdottiFornitori WHERE CodFornitore > 0").toInt(), named);
        // The cash book's operation types and reasons and the goods receipt's causals are there to choose.
        EXPECT_GE(DbPuntoCassa.scalar("SELECT COUNT(*) FROM Tipo_OperazionePN").toInt(), 2);
        EXPECT_GE(DbStoricoCassa.scalar("SELECT COUNT(*) FROM TabCausaliPN").toInt(), 2);
        EXPECT_GE(DbStoricoCassa.scalar("SELECT COUNT(*) FROM TabCausaliCarico WHERE IncrementaMagazzino <> 0").toInt(), 1);
        // Each guest of the demo bookings is a customer of their own, under their own name.
        {
            QStringList guests;
            for (QSqlQuery q = dbPrenotazioni.query("SELECT Descrizione, IdCliente FROM Alloggiati ORDER BY IdPrenotazione, ID"); q.next();)
                guests << q.value(0).toString() + "=" +
                              DbPuntoCassa.scalar("SELECT Ragione_Sociale FROM Clienti WHERE Codice = ?", {q.value(1)}).toString();
            EXPECT_EQ(guests.join(", ").toStdString(),
                      "Bianchi L.=Bianchi Laura, Rossi M.=Rossi Marco, Conti P.=Conti Paolo, Conti A.=Conti Anna, Conti L.=Conti Luca");
        }
        // Fiscal receipts go to the simulated Epson printer.
        EXPECT_EQ(fiscalDevice().NameHD, "FISCALE");
        EXPECT_NE(dynamic_cast<EpsonSimulator*>(epsonControl()), nullptr);
        // ... and the station says it has a fiscal device, as the set-up window says of a model
        // chosen (the 800x600 bill's "Scontrino" is usable).
        EXPECT_TRUE(fiscalDevice().RegCassaPresente);
        EXPECT_FALSE(QFile::exists(home + "/DataBase/Errori.ini")) << QString::fromLatin1([&] {
            QFile f(home + "/DataBase/Errori.ini");
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }()).toStdString();
        // What the start wrote in the settings stands in the site's own form: no Windows path.
        QStringList windowsPaths;
        for (const QFileInfo& ini : QDir(home).entryInfoList({"*.ini", "*.INI"}, QDir::Files)) {
            QFile f(ini.filePath());
            f.open(QIODevice::ReadOnly);
            for (const QByteArray& line : f.readAll().split('\n'))
                if (line.contains('\\')) windowsPaths << ini.fileName() + ": " + QString::fromUtf8(line.trimmed());
        }
        EXPECT_EQ(windowsPaths.join('\n').toStdString(), "");
        UiFixture::stopStation(home);
    }
    setPrinterNames({});
    resetStationState();
    platform::setStationHome({});
}

// A plain site has what a station needs to start: the start-up window's flags, the keyboard
// icons, the furniture pictures and the program folder's table-unlock and files folders.
TEST(Site, PlainSiteHasTheStationFoldersAndPictures) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/site";
    QString error;
    ASSERT_TRUE(createSite(home, SiteOptions{}, &error)) << error.toStdString();
    for (const char* file : {"Images/Servizio/Italia.jpg", "Images/Servizio/Inghilterra.jpg",
                             "Images/Servizio/KEY_VIRTUAL_ON.ico", "Images/Servizio/KEY_VIRTUAL_OFF.ico"})
        EXPECT_TRUE(QFileInfo(home + "/" + file).size() > 0) << file;
    // The not-available pictures a window shows where a document or an item has none: a light
    // picture that says so, not a blank one.
    for (const char* file : {"Images/Servizio/ImgNoDisponibile.jpg", "Images/Servizio/ImgNoDisponibile_eng.jpg"}) {
        const QImage img(home + "/" + file);
        ASSERT_FALSE(img.isNull()) << file;
        QColor darkest = Qt::white;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < qGray(darkest.rgb())) darkest = img.pixelColor(x, y);
        EXPECT_LT(qGray(darkest.rgb()), 128) << file << ": no text drawn";
    }
    EXPECT_NE(QImage(home + "/Images/Servizio/ImgNoDisponibile.jpg"), QImage(home + "/Images/Servizio/ImgNoDisponibile_eng.jpg"));
    // The table plan's furniture palette finds a picture of its own for each of its eight keys.
    std::vector<QImage> furniture;
    for (int n = 1; n <= 8; ++n) {
        const QImage img(home + "/Images/ElmArredo/" + QString::number(n) + ".ico");
        ASSERT_FALSE(img.isNull()) << n;
        EXPECT_EQ(img.size(), QSize(32, 32)) << n;
        for (const QImage& before : furniture) EXPECT_NE(img, before) << n;
        furniture.push_back(img);
    }
    EXPECT_TRUE(QFileInfo(home + "/SbloccoTavoli").isDir());
    EXPECT_FALSE(QFileInfo::exists(home + "/SbloccaTavoli"));
    // The files folder the program writes into and never creates (the document archive's year
    // folders lie below it).
    EXPECT_TRUE(QFileInfo(home + "/Files").isDir());
    // The course-call messages are there before the first start reads them.
    EXPECT_EQ(LeggiIni(home + "/StFisc.ini", "CodificaSegue", "DescrizioneSegue1", "?"), "Aspetta Cucina");
    EXPECT_EQ(LeggiIni(home + "/StFisc.ini", "CodificaSegue", "DescrizioneSegue4COM", "?"), "Non in uso");
    resetStationState();
    platform::setStationHome({});
}

// An empty folder name would build the site in the current folder: refused.
TEST(SiteCreation, EmptyFolderNameIsRefused) {
    QTemporaryDir tmp;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tmp.path()));
    for (const QString name : {"", "  "}) {
        QString error;
        EXPECT_FALSE(createSite(name, SiteOptions{}, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    QDir::setCurrent(before);
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

// The command line of make run: a demo site made without a screen, with the order-terminal
// program's ticket printers and the site's pictures.
TEST(SiteCreation, CommandLineMakesADemoSiteWithoutAScreen) {
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/demo";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(ORDALIS_BINARY_DIR "/ordalis", {"--create-site", home, "--demo"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QFileInfo(home + "/Images/Servizio/Prezzo1.gif").isFile());
    EXPECT_EQ(platform::ini::read(home + "/MorvikST.ini", "Stampanti", "Porta1", ""), "PDF:" + home + "/Comande");
}
