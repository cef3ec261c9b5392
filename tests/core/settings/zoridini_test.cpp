#include "core/settings/companydata.h"
#include "core/data/databaseset.h"
#include "core/settings/interfacesettings.h"
#include "core/settings/siteregion.h"
#include "core/base/stationstate.h"
#include "restaurant/tableplan/tablefonts.h"
#include "core/settings/zoridini.h"
#include "platform/filelock.h"
#include "platform/inifile.h"
#include "platform/passwordhash.h"
#include "platform/paths.h"
#include "sitefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <gtest/gtest.h>

namespace {

// Restaurant settings and company data reset around each test.
struct Zorid : SiteFixture {
    // The base fixture is built before this body runs and torn down after the destructor's body,
    // so both resets happen while the site still exists.
    explicit Zorid(const Options& o = {}) : SiteFixture(o) {
        resetRestaurantSettings();
        resetCompanyData();
    }
    ~Zorid() {
        resetRestaurantSettings();
        resetCompanyData();
    }
    // Gives the file's lines without their ends, or an empty list when it cannot be opened. The
    // bytes are read as Latin-1, one byte to a character. Since the last line is ended too, the
    // split leaves an empty piece that is dropped: "a\r\nb\r\n" splits into "a", "b" and "", and
    // two lines are returned.
    QStringList lines() const {
        QFile f(rootPath("DataBase/Zorid.ini"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        const QByteArray all = f.readAll();
        // An EXPECT is needed here, because a gtest ASSERT can only stand in a function that
        // returns nothing.
        EXPECT_TRUE(all.endsWith("\r\n"));
        QStringList out = QString::fromLatin1(all).split("\r\n");
        out.removeLast();
        return out;
    }
    // Replaces the whole file, each line ended by CR LF as lines() expects. If the open fails,
    // ASSERT_TRUE leaves only this helper and the calling test runs on.
    void writeZorid(const QStringList& l) {
        QByteArray bytes;
        for (const QString& s : l) bytes += s.toLatin1() + "\r\n";
        QFile f(rootPath("DataBase/Zorid.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

// Saves the settings and hands back the text the save puts in its argument: "Vero" with the
// hand-held switch on, "Falso" with it off.
QString save() {
    QString palmari;
    SalvaFileZorid(palmari);
    return palmari;
}

}  // namespace

TEST(ZoridIni, DefaultsWrittenInTheirFixedPlaces) {
    Zorid site;
    station().UsoPuntoCassa = "AMMINISTRATORE";
    DefaultFileZorid();
    EXPECT_EQ(save(), "Falso");
    const QStringList l = site.lines();
    ASSERT_EQ(l.size(), 52);
    struct Line {
        int n;
        QString text;
    } expected[] = {
        {7, ""},         {8, ""},          {9, " 2 "},       {10, "10"},     {11, "10"},     {12, "20"},
        {13, ""},        {14, "AMMINISTRATORE"}, {15, "Vero"}, {16, "Vero"}, {17, " 16711680 "},
        {18, site.root() + "\\Images\\SORVENA.jpg"}, {19, "Vero"}, {20, "60"}, {21, "Falso"}, {23, "65535"},
        {24, "Vero"},    {25, "0"},        {26, site.root() + "\\DataBase"}, {27, "Falso"}, {28, "Falso"},
        {29, " 10 "},    {30, "Falso"},    {31, "Falso"},    {32, "Falso"},  {33, " 12 "},   {34, "c:"},
        {37, "Arrivederci e grazie"},      {38, ""},         {39, ""},       {40, " 10 "},   {41, ""},
        {42, ""},        {43, " "},        {45, "Falso"},    {46, " 70 "},   {47, "Falso"},  {48, "Falso"},
        {49, ""},        {50, ""},         {51, "0"},        {52, ""},
    };
    for (const Line& e : expected) EXPECT_EQ(l[e.n - 1], e.text) << "line " << e.n;
    EXPECT_TRUE(site.errorLog().isEmpty());
}

// One file for the site's stations: what an English station saves, an Italian one reads as the
// same figures, on an Italian site and on an English one.
TEST(ZoridIni, StationsOfAnotherLanguageReadTheSameFigures) {
    for (const char* siteLanguage : {"Italiano", "English"}) {
        Zorid site;
        site.setIni("StFisc.ini", "Sito", "Lingua", siteLanguage);
        // The language entry was written after the fixture was built, so the region is read again
        // before any figure is saved.
        rereadSiteRegion();
        for (const auto& [writer, reader] : {std::pair{"English", "Italiano"}, std::pair{"Italiano", "English"}}) {
            SCOPED_TRACE(std::string(siteLanguage) + " site, written in " + writer);
            station().Lingua = writer;
            RestaurantSettings& s = restaurantSettings();
            s.coefficienteRicarico = 2.5f;
            s.percentualeServizio = 12.5;
            s.importoCoperto = platform::Currency::fromText("2.35");
            // A figure above a thousand, so that a grouping mark written by one language and
            // misread by the other would show.
            s.prezzoMenuFisso = platform::Currency::fromText("1250.5");
            s.percentualeMezzaPorzione = 62.5;
            save();
            // Clears the figures between writer and reader, so that what is checked can only come
            // from the file. The reference s stays good, as the object itself is reused.
            resetRestaurantSettings();
            station().Lingua = reader;
            LeggiFileZorid();
            EXPECT_FLOAT_EQ(s.coefficienteRicarico, 2.5f);
            EXPECT_DOUBLE_EQ(s.percentualeServizio, 12.5);
            EXPECT_EQ(s.importoCoperto, platform::Currency::fromText("2.35"));
            EXPECT_EQ(s.prezzoMenuFisso, platform::Currency::fromText("1250.5"));
            EXPECT_DOUBLE_EQ(s.percentualeMezzaPorzione, 62.5);
            EXPECT_EQ(site.lines()[32], QString(siteLanguage) == "Italiano" ? " 2,35 " : " 2.35 ");
        }
        rereadSiteRegion();
    }
}

TEST(ZoridIni, RoundTripOfEveryValueReadBack) {
    for (const char* language : {"Italiano", "English"}) {
        Zorid site;
        station().Lingua = language;
        RestaurantSettings& s = restaurantSettings();
        s.reserved7 = "r7";
        s.reserved8 = "r8";
        s.coefficienteRicarico = 2.5f;
        s.aliquotaIva = 22;
        s.aliquotaIva2 = 0;
        s.ritenuta = 255;
        s.avvisoComanda = "Falso";
        s.stampaAutomatica = "Falso";
        s.coloreSfondo = 255;
        s.immagineSfondo = "c:\\img\\sala.jpg";
        s.invioAutomaticoPortate = "Falso";
        s.tempoOccupazione = "90";
        s.palmari = true;
        s.colore23 = "123";
        s.scontriniPalmari = "Falso";
        s.gestioneTavoloSoci = "Vero";
        s.selezioneMultiTavolo = "Vero";
        s.percentualeServizio = 12.5;
        s.soloCodice = "Vero";
        s.servizioInUso = "Vero";
        s.copertoInUso = "Vero";
        s.importoCoperto = platform::Currency::fromText("2.35");
        s.generiMenuFisso = "Primi;Secondi";
        s.prezzoMenuFisso = platform::Currency::fromText("25.9");
        s.passwordCassetto = "Vero";
        s.percentualeMezzaPorzione = 62.5;
        s.lettoreChip = "Vero";
        s.mantieniPortata = "Vero";
        companyData().fax = "06 1234";
        station().lastPrintFile = 14999;
        EXPECT_EQ(save(), "Vero");
        // A copy and not a reference: s is about to be reset, and the picture path is later
        // compared with this copy.
        const RestaurantSettings written = s;
        EXPECT_EQ(site.lines()[8], siteItalian() ? " 2,5 " : " 2.5 ");  // the site's mark, whatever the language

        resetRestaurantSettings();
        resetCompanyData();
        // Cleared by hand, so that 14999 can only come back from the file.
        station().lastPrintFile = 0;
        LeggiFileZorid();
        SCOPED_TRACE(language);
        EXPECT_EQ(s.reserved7, "r7");
        EXPECT_EQ(s.reserved8, "r8");
        EXPECT_FLOAT_EQ(s.coefficienteRicarico, 2.5f);
        EXPECT_EQ(s.aliquotaIva, 22);
        EXPECT_EQ(s.aliquotaIva2, 0);
        EXPECT_EQ(s.ritenuta, 255);
        EXPECT_EQ(s.avvisoComanda, "Falso");
        EXPECT_EQ(s.stampaAutomatica, "Falso");
        EXPECT_EQ(s.coloreSfondo, 255);
        EXPECT_EQ(s.immagineSfondo, written.immagineSfondo);
        EXPECT_EQ(s.invioAutomaticoPortate, "Falso");
        EXPECT_EQ(s.tempoOccupazione, "90");
        EXPECT_TRUE(s.palmari);
        EXPECT_EQ(s.colore23, "123");
        EXPECT_EQ(s.scontriniPalmari, "Falso");
        EXPECT_EQ(s.gestioneTavoloSoci, "Vero");
        EXPECT_EQ(s.selezioneMultiTavolo, "Vero");
        EXPECT_DOUBLE_EQ(s.percentualeServizio, 12.5);
        EXPECT_EQ(s.soloCodice, "Vero");
        EXPECT_EQ(s.servizioInUso, "Vero");
        EXPECT_EQ(s.copertoInUso, "Vero");
        EXPECT_EQ(s.importoCoperto, platform::Currency::fromText("2.35"));
        EXPECT_EQ(s.generiMenuFisso, "Primi;Secondi");
        EXPECT_EQ(s.prezzoMenuFisso, platform::Currency::fromText("25.9"));
        EXPECT_EQ(s.passwordCassetto, "Vero");
        EXPECT_DOUBLE_EQ(s.percentualeMezzaPorzione, 62.5);
        EXPECT_EQ(s.lettoreChip, "Vero");
        EXPECT_EQ(s.mantieniPortata, "Vero");
        EXPECT_EQ(companyData().fax, "06 1234");
        EXPECT_EQ(station().lastPrintFile, 14999);
        EXPECT_TRUE(site.errorLog().isEmpty());
    }
}

TEST(ZoridIni, DefaultsReadBackAsDefaults) {
    Zorid site;
    DefaultFileZorid();
    save();
    // Copied before the settings are overwritten, to keep the default picture path, which contains
    // this site's own root.
    const RestaurantSettings defaults = restaurantSettings();
    restaurantSettings() = RestaurantSettings{};
    // Moves two values off their defaults, so that finding 2 and false afterwards proves that the
    // file was read.
    restaurantSettings().coefficienteRicarico = 7;
    restaurantSettings().palmari = true;
    LeggiFileZorid();
    EXPECT_FLOAT_EQ(restaurantSettings().coefficienteRicarico, 2);
    EXPECT_FALSE(restaurantSettings().palmari);
    EXPECT_EQ(restaurantSettings().immagineSfondo, defaults.immagineSfondo);
    EXPECT_EQ(restaurantSettings().coloreSfondo, 16711680);
    EXPECT_DOUBLE_EQ(restaurantSettings().percentualeMezzaPorzione, 70);
}

// Each of the 52 lines is a step that fails on its own: a missing file logs once a line, and a file
// that cannot be made logs once a line of the write, leaving the old file as it was.
TEST(ZoridIni, MissingOrUnwritableFileKeepsTheValuesAndLogsEachLine) {
    Zorid site;
    // Differs from the default of 10, so a failed read that fell back to defaults would be
    // noticed.
    restaurantSettings().aliquotaIva = 4;
    LeggiFileZorid();
    EXPECT_EQ(restaurantSettings().aliquotaIva, 4);
    EXPECT_FLOAT_EQ(restaurantSettings().coefficienteRicarico, 2);
    EXPECT_EQ(site.errorLog().count("*-ModuloFunzioni-Leggi-]"), 52);
    // The file's place taken by a folder: it cannot be made (a site of its own: the master's log is
    // started anew past its size).
    Zorid other;
    // The inner folder x makes Zorid.ini a folder that is not empty, so it cannot simply be
    // removed or replaced by a file.
    ASSERT_TRUE(QDir().mkpath(other.path("DataBase/Zorid.ini/x")));
    QString palmari;
    SalvaFileZorid(palmari);
    EXPECT_EQ(other.errorLog().count("*-ModuloFUNZIONI-Errore di lettura file inizializzazione. SALVA-]"), 52);
    EXPECT_TRUE(QFileInfo(other.path("DataBase/Zorid.ini")).isDir());
}

TEST(ZoridIni, BadOrShortLinesLeaveTheirValues) {
    Zorid site;
    DefaultFileZorid();
    save();
    QStringList l = site.lines();
    l[8] = "due";    // 9: not a number
    l[9] = "300";    // 10: beyond 255
    l[10] = "4%";    // 11: leading number 4
    l[16] = " 65280 ";
    site.writeZorid(l.mid(0, 30));  // the file ends after line 30
    restaurantSettings().importoCoperto = platform::Currency(3);
    LeggiFileZorid();
    const RestaurantSettings& s = restaurantSettings();
    EXPECT_FLOAT_EQ(s.coefficienteRicarico, 2);
    EXPECT_EQ(s.aliquotaIva, 10);
    EXPECT_EQ(s.aliquotaIva2, 4);
    EXPECT_EQ(s.coloreSfondo, 65280);
    EXPECT_EQ(s.importoCoperto, platform::Currency(3));
    // The 22 are the 52 lines expected less the 30 left in the file; each is logged separately.
    EXPECT_EQ(site.errorLog().count("*-ModuloFunzioni-Leggi-]"), 2 + 22);  // two bad lines, 22 past the end
}

TEST(ZoridIni, HandHeldSwitch) {
    struct Case {
        const char* line;
        bool on;
    } cases[] = {{"vero", true}, {"VERO", true}, {"Vero", true}, {"Falso", false}, {"si", false}, {"", false}};
    for (const Case& c : cases) {
        Zorid site;
        DefaultFileZorid();
        save();
        QStringList l = site.lines();
        l[20] = c.line;
        site.writeZorid(l);
        // Starts from the opposite value, so the read has to change it each time. This shows that
        // "si" and an empty line switch it off and do not merely leave it as it was.
        restaurantSettings().palmari = !c.on;
        LeggiFileZorid();
        EXPECT_EQ(restaurantSettings().palmari, c.on) << c.line;
    }
}

TEST(ZoridIni, Line14BelongsToTheStationRole) {
    {
        Zorid room(SiteFixture::Options{.master = false});
        DefaultFileZorid();
        save();
        EXPECT_EQ(room.lines()[13], "Amministratore");
        QStringList l = room.lines();
        l[13] = "Testo di sala";
        room.writeZorid(l);
        LeggiFileZorid();
        save();
        EXPECT_EQ(room.lines()[13], "Testo di sala");
    }
    Zorid master;
    station().UsoPuntoCassa = "AMMINISTRATORE_REMOTO";
    DefaultFileZorid();
    save();
    QStringList l = master.lines();
    l[13] = "Altro";
    master.writeZorid(l);
    LeggiFileZorid();
    // The master does not take "Altro" from the file: the setting keeps its default, and the next
    // save writes the station's own role over the line.
    EXPECT_EQ(restaurantSettings().postazioneSala, "Amministratore");
    save();
    EXPECT_EQ(master.lines()[13], "AMMINISTRATORE_REMOTO");
}

TEST(ZoridIni, BackgroundPictureOverride) {
    Zorid site;
    DefaultFileZorid();
    save();
    site.setIni("StFisc.ini", "ImgSFONDO", "Percorso", site.path("Images/missing.jpg"));
    LeggiFileZorid();
    EXPECT_EQ(restaurantSettings().immagineSfondo, site.root() + "\\Images\\SORVENA.jpg");
    site.writeFile("Images/mine.jpg", "jpg");
    site.setIni("StFisc.ini", "ImgSFONDO", "Percorso", site.path("Images/mine.jpg"));
    LeggiFileZorid();
    EXPECT_EQ(restaurantSettings().immagineSfondo, site.path("Images/mine.jpg"));
}

TEST(ZoridIni, CopiesOfValuesKeptElsewhere) {
    Zorid site;
    DefaultFileZorid();
    CompanyData& c = companyData();
    c.NomeTitolare = "Mario Rossi";
    c.Città = QString::fromUtf8("Forlì");
    c.RagioneSociale = "Trattoria Da Mario";
    c.Indirizzo = "Via Roma 1";
    c.PartitaIVA = "01234567890";
    c.Telefono = "0543 1";
    interfaceSettings().Rigo[1] = "Buona serata";
    interfaceSettings().Rigo[2] = "Riga 3";
    interfaceSettings().Rigo[3] = "Riga 4";
    interfaceSettings().Rigo[4] = "Riga 5";
    station().UnitaBackup = "e:";
    save();
    const QStringList l = site.lines();
    // The accented letter is stored as the single Latin-1 byte EC, so the file must not be taken
    // for UTF-8.
    EXPECT_EQ(l.mid(0, 6), QStringList({"Mario Rossi", QString::fromLatin1("Forl\xec"), "Trattoria Da Mario", "Via Roma 1",
                                        "01234567890", "0543 1"}));
    EXPECT_EQ(l[21], "Trattoria Da Mario");
    EXPECT_EQ(l[33], "e:");
    EXPECT_EQ(l[37], "Buona serata");
    EXPECT_EQ(l[48], "Riga 3");
    EXPECT_EQ(l[49], "Riga 4");
    // Lines not read back do not change the values.
    resetCompanyData();
    // The owner's name goes one way, out to the file, so it stays empty after this read. The fax
    // number differs: the round-trip test gets it back.
    LeggiFileZorid();
    EXPECT_EQ(companyData().NomeTitolare, "");
    // Defaults empty closing lines 2 to 6.
    DefaultFileZorid();
    EXPECT_EQ(interfaceSettings().Rigo[4], "");
    // Setting the defaults leaves the backup drive as the station has it, although it empties the
    // closing text above.
    EXPECT_EQ(station().UnitaBackup, "e:");
}

TEST(ZoridIni, FunctionPasswordsOnlyAsHashes) {
    Zorid site;
    interfaceSettings().LevelU = "1234";
    // A value that is already a hash must be written as it stands. Hashing it again on each save
    // would make the real password fail to match.
    const QString kept = platform::hashPassword("cassa");
    interfaceSettings().LevelR = kept;
    interfaceSettings().LevelZ = "";
    save();
    const QStringList l = site.lines();
    EXPECT_TRUE(platform::isPasswordHash(l[12]));
    EXPECT_TRUE(platform::verifyPassword(l[12], "1234"));
    EXPECT_FALSE(l.join('\n').contains("1234"));
    EXPECT_EQ(l[43], kept);
    EXPECT_EQ(l[34], "");
    EXPECT_EQ(l[35], "");
    EXPECT_EQ(l[51], "");
}

TEST(CalcolaCostoReale, DividesByTheMarkUpHalfUpToTheCent) {
    Zorid site;
    // Worked cases: 9.99 / 2 is 4.995 and rounds up to 5.00; 10.01 / 2 is 5.005 and gives 5.01;
    // 0.05 / 3 is about 0.0167 and gives 0.02. A mark-up of 0 gives a cost of 0 instead of a
    // division by zero.
    struct Case {
        float coeff;
        const char *price, *cost;
    } cases[] = {
        {2, "9.99", "5"}, {2, "10.01", "5.01"}, {3, "10", "3.33"}, {3, "0.05", "0.02"}, {2, "0", "0"}, {0, "12.5", "0"},
        {1.5f, "7.5", "5"}, {2, "1234.5", "617.25"},
    };
    for (const Case& c : cases) {
        // The mark-up is not an argument: the function takes it from the shared settings.
        restaurantSettings().coefficienteRicarico = c.coeff;
        EXPECT_EQ(CalcolaCostoReale(platform::Currency::fromText(c.price)), platform::Currency::fromText(c.cost)) << c.coeff << " " << c.price;
    }
}

TEST(TableFonts, ReadFromTheStationSettings) {
    Zorid site;
    site.setIni("StFisc.ini", "FontTavoli", "Font", "Arial");
    // Only the number at the start counts, so "12.5pt" gives 12.5.
    site.setIni("StFisc.ini", "FontTavoli", "Grandezza", "12.5pt");
    site.setIni("StFisc.ini", "FontTavoli", "Grassetto", "vero");
    site.setIni("StFisc.ini", "FontPortate", "Corsivo", "VERO");
    // "Vero" in any of the cases tried switches a style on, but "Si" does not, so the course font
    // stays unbolded. Its face and size have no entry here and fall back to Verdana and 8.
    site.setIni("StFisc.ini", "FontPortate", "Grassetto", "Si");
    CaricaPersonalizzazioneTavoli();
    const TableFonts& f = tableFonts();
    EXPECT_EQ(f.tables.face, "Arial");
    EXPECT_FLOAT_EQ(f.tables.size, 12.5f);
    EXPECT_TRUE(f.tables.bold);
    EXPECT_FALSE(f.tables.italic);
    EXPECT_EQ(f.courses.face, "Verdana");
    EXPECT_FLOAT_EQ(f.courses.size, 8);
    EXPECT_FALSE(f.courses.bold);
    EXPECT_TRUE(f.courses.italic);
}

TEST(CompanyData, LoadedFromTheFirstRow) {
    Zorid site({.openDatabases = true});
    companyData().NomeTitolare = "kept";
    // With no row to read, the values in memory are left alone and not blanked.
    LeggiInformazioniUtente(DbPuntoCassa);  // empty table
    EXPECT_EQ(companyData().NomeTitolare, "kept");
    DbPuntoCassa.exec(QString::fromUtf8("INSERT INTO InformazioniUtente (NomeTitolare, RagioneSociale, Città, Indirizzo, "
                                        "PartitaIVA, CodiceFiscale, Telefono, NumeroREA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {"Mario", "Da Mario", QString::fromUtf8("Forlì"), "Via Roma 1", "0123", QVariant(), "0543", "FO-1"});
    // A second row, to show that only the first one is used.
    DbPuntoCassa.exec("INSERT INTO InformazioniUtente (NomeTitolare) VALUES ('second')");
    LeggiInformazioniUtente();
    const CompanyData& c = companyData();
    EXPECT_EQ(c.NomeTitolare, "Mario");
    EXPECT_EQ(c.RagioneSociale, "Da Mario");
    EXPECT_EQ(c.Città, QString::fromUtf8("Forlì"));
    EXPECT_EQ(c.Indirizzo, "Via Roma 1");
    EXPECT_EQ(c.PartitaIVA, "0123");
    // The tax code was inserted as NULL and must arrive as an empty text.
    EXPECT_EQ(c.CodiceFiscale, "");
    EXPECT_EQ(c.Telefono, "0543");
    EXPECT_EQ(c.NumeroREA, "FO-1");
    EXPECT_TRUE(site.errorLog().isEmpty());

    // With the table gone the query fails: the values loaded earlier stay in place and the failure
    // is logged.
    DbPuntoCassa.exec("DROP TABLE InformazioniUtente");
    LeggiInformazioniUtente();
    EXPECT_EQ(companyData().NomeTitolare, "Mario");
    EXPECT_TRUE(site.errorLog().contains("*-ModuloFunzioni-Leggi-]"));
}

namespace {

// The rewrite waits for the lock that other stations' rewrites and the INI writes of the folder
// hold, and replaces the file whole once it has it.
TEST(ZoridFile, RewriteWaitsForTheFolderLock) {
    Zorid site;
    site.writeZorid(QStringList(kZoridLines, "old"));
    // Must be the very lock file the save uses, path form included; with another name the save
    // would not wait and the test would fail.
    const QString lockFile = platform::ini::lockFileFor(platform::localPath(zoridPath()));
    // Held through a pointer so that the other thread can let go of it while this one is blocked
    // inside the save.
    auto held = std::make_unique<platform::FileLock>(lockFile);
    std::atomic<bool> released = false;
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before the lock is let go. The other way round, the save could finish while the flag
        // was still false, and a correct wait would be reported as missing.
        released = true;
        held.reset();
    });
    restaurantSettings().tempoOccupazione = "45";
    save();
    // Read before the join, because after it the flag is true whether or not the save waited.
    const bool waited = released;
    other.join();
    EXPECT_TRUE(waited);
    EXPECT_EQ(site.lines().value(19), "45");
}

}  // namespace
