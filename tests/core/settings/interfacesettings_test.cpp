/*
 * Checks what LEGGIIMPOSTAZCASSA() puts into interfaceSettings() and cashDeskSettings(), and what
 * it writes back to the ini files on the way. A case builds a SiteFixture, sets station() and ini
 * keys where it needs them, runs the load, then compares fields and files. That order matters,
 * because the load takes the working mode, the language and the station type from station(). The
 * file checks tell repaired texts from those left as they were found.
 */
#include "core/base/inifiles.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "sitefixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Counts line ends, so the result is the number of errors as long as an error takes one line of
// the log.
int loggedErrors(const SiteFixture& site) { return static_cast<int>(site.siteErrorLog().count('\n')); }

}  // namespace

TEST(InterfaceSettings, EmptySiteTakesDefaultsAndRepairsSetUp) {
    SiteFixture site;
    LEGGIIMPOSTAZCASSA();
    const InterfaceSettings& i = interfaceSettings();
    const CashDeskSettings& c = cashDeskSettings();
    EXPECT_EQ(i.Prenotazione, (std::array<qint32, 5>{65280, 16777215, 16711680, 16711680, 255}));
    EXPECT_EQ(i.Rigo[0], "");
    EXPECT_EQ(i.functionPassword(6), "");
    EXPECT_EQ(i.PercorsoSfondoModuli, "");  // empty: no background picture
    EXPECT_TRUE(i.TastieraVirtualeAttiva);
    EXPECT_EQ(i.DrvSalvaDati, "f:");
    EXPECT_EQ(i.ListBackColor1, 15400959);
    EXPECT_EQ(i.ListForeColor1, 7733505);
    EXPECT_EQ(i.ListTitleColor2, 9830657);
    EXPECT_EQ(i.Sfondo2, 14671839);
    EXPECT_EQ(i.FontLista.Font, "Verdana");
    EXPECT_EQ(i.FontLista.Grandezza, 10);
    EXPECT_FALSE(i.FontLista.Grassetto || i.FontLista.Corsivo);
    EXPECT_TRUE(i.SfondoPulsante);
    EXPECT_EQ(i.Grafica, "Vero");
    EXPECT_EQ(c.QualePrezzo, "1");
    EXPECT_FALSE(c.SCONTO_PERCENTUALE);
    EXPECT_EQ(c.DetraiMagaz, "Vero");
    EXPECT_EQ(c.LimiteScontrino, "150");
    EXPECT_EQ(c.CodRepartoManualeDefault, 0);
    EXPECT_EQ(c.ImgDefault, site.programFolder() + "\\Images\\Servizio\\puntocassa.gif");
    // The unsigned literal is too large for a positive qint32; the cast gives -2147483633, the
    // signed number with the same 32 bits.
    EXPECT_EQ(c.Colore, qint32(0x8000000Fu));
    EXPECT_EQ(c.COLORE_PRODOTTI, "Nessuno");
    EXPECT_TRUE(c.OrdinaPerNome);
    EXPECT_FALSE(c.ConSubTot);
    EXPECT_EQ(c.TipoProgramma, "BAR");
    EXPECT_EQ(c.QuantiPC, "3");
    EXPECT_EQ(c.ContiMultipli, "Falso");
    EXPECT_FALSE(c.TaglieColori);
    EXPECT_EQ(c.RepartiUniciIVA, "Falso");
    EXPECT_EQ(c.FontScontrino.FontSize, "12");
    EXPECT_EQ(c.NumeroProdotti, 18);
    EXPECT_EQ(c.LarghezzaTastoProdotto, 1450);
    EXPECT_EQ(c.AltezzaTastoProdotto, 1420);
    EXPECT_EQ(c.LunghezzaNomeProdotto, 40);
    EXPECT_EQ(c.VediPrezzo, "Vero");
    EXPECT_EQ(c.MessaggioSottoScortaAttivo, "VERO");
    EXPECT_TRUE(c.ScaricoVendite);

    const QString setUp = site.programFolder() + "\\SetUp.ini";
    struct Key {
        const char* section;
        const char* key;
        // Here value is the text expected in the file after the load; in the next test the same
        // member is the text written before it.
        const char* value;
    } keys[] = {
        {"Config", "QualePrezzo", "1"}, {"Config", "CodRepartoManualeDefault", "0"},
        {"InterfacciaUtente", "COLORE_PRODOTTI", "Nessuno"}, {"InterfacciaUtente", "OrdinaPerNome", "Vero"},
        {"UsoProgramma", "RepartiUniciIVA", "Falso"}, {"FontScontrino", "FontNome", "Verdana"},
        {"FontScontrino", "FontSize", "12"}, {"FontScontrino", "Bold", "Falso"}, {"FontScontrino", "Corsivo", "Falso"},
        {"SchermoProdotti", "NumeroProdotti", "18"}, {"SchermoProdotti", "VediPrezzo", "Vero"},
        {"UsoProgramma", "Grafica", "Vero"},
        // defaults that are numbers or plain texts are not written
        {"InterfacciaUtente", "ListBackColor1", "<missing>"}, {"Palette", "Prenotazione0", "<missing>"},
        {"TastieraVirtuale", "Attiva", "<missing>"}, {"UsoProgramma", "ScaricoVendite", "<missing>"},
    };
    // LeggiIni returns its last argument when the key is absent, so a row with "<missing>" passes
    // just when the load left that key out of the file.
    for (const Key& k : keys) EXPECT_EQ(LeggiIni(setUp, k.section, k.key, "<missing>"), k.value) << k.key;
    // QuantiPC has its default "3" in memory, yet its key must stay absent from StFisc.ini.
    EXPECT_EQ(LeggiIni(site.programFolder() + "\\StFisc.ini", "Postazione", "QuantiPC", "<missing>"), "<missing>");
    EXPECT_EQ(loggedErrors(site), 0);
}

TEST(InterfaceSettings, FilledSiteAndReload) {
    SiteFixture site;
    // Set before the load, because the background picture expected further down depends on both
    // the mode and the language; "cassa" in lower case must work like "CASSA".
    station().Lingua = "English";
    station().workingMode = "cassa";
    const QString setUp = site.programFolder() + "\\SetUp.ini";
    // One load has to get through readable values, loose spellings such as "si" and texts that are
    // not numbers, without one bad key spoiling the others.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {
        {"InterfacciaUtente", "ListBackColor1", "giallo"}, {"InterfacciaUtente", "ListBackColor2", "&HFF"},
        {"Palette", "Prenotazione1", "123"}, {"Palette", "Prenotazione2", "rosso"}, {"Palette", "Prenotazione3", "7"},
        {"SchermoProdotti", "NumeroProdotti", "45"}, {"InterfacciaUtente", "OrdinaPerNome", "Falso"},
        {"Config", "CodRepartoManualeDefault", "3"}, {"UsoProgramma", "ContiMultipli", "vero"},
        {"UsoProgramma", "RepartiUniciIVA", "si"}, {"UsoProgramma", "ScaricoVendite", "falso"},
        {"FontLista", "Grandezza", "12 punti"}, {"FontLista", "Grassetto", "no"}, {"TastieraVirtuale", "Attiva", "Falso"},
        {"Config", "ImgSfondoModuli", "C:\\Immagini\\manca.jpg"}, {"FrasiFinali", "Rigo2", "Grazie"},
    };
    for (const auto& k : keys) ScriviIni(setUp, k.section, k.key, k.value);
    ScriviIni(site.programFolder() + "\\StFisc.ini", "TrasmissioneDati", "LevelR", "cassetto");

    LEGGIIMPOSTAZCASSA();
    const InterfaceSettings& i = interfaceSettings();
    const CashDeskSettings& c = cashDeskSettings();
    // "giallo" is not a number, so the field takes its default and the load replaces the text in
    // the file with 15400959.
    EXPECT_EQ(i.ListBackColor1, 15400959);
    EXPECT_EQ(LeggiIni(setUp, "InterfacciaUtente", "ListBackColor1", "?"), "15400959");
    // "&HFF" is read as hexadecimal, 15 * 16 + 15 = 255, and being readable it stays in the file
    // in its own spelling.
    EXPECT_EQ(i.ListBackColor2, 255);
    EXPECT_EQ(LeggiIni(setUp, "InterfacciaUtente", "ListBackColor2", "?"), "&HFF");
    EXPECT_EQ(i.Prenotazione[1], 123);
    EXPECT_EQ(i.Prenotazione[2], 0);  // not a number: the field keeps its value, later keys still load
    EXPECT_EQ(i.Prenotazione[3], 7);
    // Two colour texts are unreadable, "giallo" and "rosso", but one line in all reaches the log.
    EXPECT_EQ(loggedErrors(site), 1);
    EXPECT_EQ(c.NumeroProdotti, 28);  // not a listed count: the row of 28, the key kept
    EXPECT_EQ(c.LarghezzaTastoProdotto, 1240);
    EXPECT_EQ(c.LunghezzaNomeProdotto, 35);
    // The stored 45 is not replaced, so a later load goes through the same fallback to 28.
    EXPECT_EQ(LeggiIni(setUp, "SchermoProdotti", "NumeroProdotti", "?"), "45");
    EXPECT_FALSE(c.OrdinaPerNome);
    EXPECT_EQ(LeggiIni(setUp, "InterfacciaUtente", "OrdinaPerNome", "?"), "Falso");
    EXPECT_EQ(c.CodRepartoManualeDefault, 3);
    // The text fields hold the exact spelling "Vero" or "Falso": "vero" and even "si" come out as
    // "Vero", and code that compares the text can rely on it.
    EXPECT_EQ(c.ContiMultipli, "Vero");
    EXPECT_EQ(c.RepartiUniciIVA, "Vero");
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "RepartiUniciIVA", "?"), "Vero");
    EXPECT_FALSE(c.ScaricoVendite);
    EXPECT_EQ(LeggiIni(setUp, "UsoProgramma", "ScaricoVendite", "?"), "Falso");
    // The leading digits count and the rest is dropped: "12 punti" gives 12.
    EXPECT_EQ(i.FontLista.Grandezza, 12);
    // "no" does not turn bold off; a text that is not a form of "Falso" reads as true here.
    EXPECT_TRUE(i.FontLista.Grassetto);
    EXPECT_FALSE(i.TastieraVirtualeAttiva);
    EXPECT_EQ(c.LimiteScontrino, "10000");
    // The configured picture does not exist, so the path falls back to the one for the cash desk
    // mode in English, while the key keeps the user's path.
    EXPECT_EQ(i.PercorsoSfondoModuli, site.programFolder() + "\\Images\\Servizio\\puntocassa_sfondo_eng.jpg");
    EXPECT_EQ(LeggiIni(setUp, "Config", "ImgSfondoModuli", "?"), "C:\\Immagini\\manca.jpg");
    EXPECT_EQ(i.Rigo[1], "Grazie");
    // The password for function 4 comes from LevelR in StFisc.ini, not from SetUp.ini like the
    // other keys of this case.
    EXPECT_EQ(i.functionPassword(4), "cassetto");

    // The cash desk picks another number of keys and reloads.
    ScriviIni(setUp, "SchermoProdotti", "NumeroProdotti", "60");
    ScriviIni(setUp, "Palette", "Prenotazione2", "99");
    LEGGIIMPOSTAZCASSA();
    // c and i were bound before the second load, so these checks also require the load to refill
    // the same objects instead of replacing them.
    EXPECT_EQ(c.NumeroProdotti, 60);
    EXPECT_EQ(c.AltezzaTastoProdotto, 710);
    EXPECT_EQ(i.Prenotazione[2], 99);
}

TEST(InterfaceSettings, ProductKeyCountAndBackground) {
    // count is the text in the file, field the loaded number and keyAfter the text left behind.
    // "40 tasti" gives 40 and stays; "" and "tasti" have no leading number, so 18 is used and
    // written back.
    struct Case {
        const char* count;
        qint16 field;
        const char* keyAfter;
    } counts[] = {{"40 tasti", 40, "40 tasti"}, {"", 18, "18"}, {"tasti", 18, "18"}, {"50", 50, "50"}};
    for (const Case& k : counts) {
        // A new fixture for each row keeps a key repaired in one round from reaching the next.
        SiteFixture site;
        site.setIni("SetUp.ini", "SchermoProdotti", "NumeroProdotti", k.count);
        LEGGIIMPOSTAZCASSA();
        EXPECT_EQ(cashDeskSettings().NumeroProdotti, k.field) << k.count;
        EXPECT_EQ(LeggiIni(site.programFolder() + "\\SetUp.ini", "SchermoProdotti", "NumeroProdotti", "?"), k.keyAfter);
    }
    // Pairs a mode and language with the picture used when the configured one is missing. An
    // unknown mode such as "ALTRO" gets the same picture as "Magazzino", and English selects an
    // "_eng" file.
    struct Mode {
        const char* mode;
        const char* language;
        const char* picture;
    } modes[] = {
        {"ZORID", "Italiano", "ordalis_sfondo.jpg"},
        {"CASSA", "Italiano", "puntocassa_sfondo.jpg"},
        {"ZORID_CASSA", "English", "Ordalis_Puntocassa_sfondo_eng.jpg"},
        {"Magazzino", "Italiano", "quorvin_sfondo.jpg"},
        {"BOOKING", "Italiano", "Lunessa_Sfondo.jpg"},
        {"ALTRO", "Italiano", "quorvin_sfondo.jpg"},
    };
    for (const Mode& m : modes) {
        SiteFixture site;
        station().workingMode = m.mode;
        station().Lingua = m.language;
        // This name must not match an existing file, or the load would take it and the fallback
        // would go untested.
        site.setIni("SetUp.ini", "Config", "ImgSfondoModuli", "manca.jpg");
        LEGGIIMPOSTAZCASSA();
        EXPECT_EQ(interfaceSettings().PercorsoSfondoModuli, site.programFolder() + "\\Images\\Servizio\\" + m.picture);
    }
    SiteFixture site;
    site.writeFile("Images/sfondo.jpg", "x");
    // With a file that exists, the configured path is taken unchanged, whatever the mode.
    site.setIni("SetUp.ini", "Config", "ImgSfondoModuli", site.path("Images/sfondo.jpg"));
    LEGGIIMPOSTAZCASSA();
    EXPECT_EQ(interfaceSettings().PercorsoSfondoModuli, site.path("Images/sfondo.jpg"));
}

TEST(InterfaceSettings, RoomStationRestrictions) {
    for (const char* tipo : {"Sala", "Amministratore"}) {
        // Just the room station is built as a non-master, so its root and program folder differ;
        // the key below goes to the root file.
        SiteFixture site(SiteFixture::Options{.master = QString(tipo) != "Sala"});
        station().TipoPostazione = tipo;
        ScriviIni(site.root() + "\\StFisc.ini", "SlaveSala", "VariaPrezzo", "falso");
        LEGGIIMPOSTAZCASSA();
        const InterfaceSettings& i = interfaceSettings();
        const bool room = QString(tipo) == "Sala";
        SCOPED_TRACE(tipo);
        EXPECT_EQ(i.barCancelAllOrders, room);  // AOT defaults to "Falso"
        // The same "falso" in the file bars price changes on a room station and has no effect on
        // an administrator, so the station type decides before the key does.
        EXPECT_EQ(i.barPriceChange, room);
        // These three stay false on both stations, as the case writes no key for them.
        EXPECT_FALSE(i.barDeleteCourse);
        EXPECT_FALSE(i.barVariants);
        EXPECT_FALSE(i.barPrintingOff);
    }
}
