/*
 * Checks how leggivariabilistfisc() fills stationSettings() and fiscalDevice() from StFisc.ini and
 * SetUp.ini, and which keys it writes back. On an administrator station the program folder and the
 * root are one place; on a room station they are two, and the cases then check from which file a
 * value comes and where a repair goes. The keyword list, the translations and station() are
 * global, so a case that changes the language puts it back at the end. File texts are compared as
 * well as fields, because a value may be used in one form and kept in another.
 */
#include "core/base/inifiles.h"
#include "core/base/keywords.h"
#include "core/settings/stationsettings.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "sitefixture.h"
#include "platform/paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Serves both ways: as a text to write before the load and as one to expect after it. value is a
// QString because one expected path is put together at run time.
struct Key {
    const char* section;
    const char* key;
    QString value;
};

// Goes through the whole list even after a mismatch. "<missing>" is what LeggiIni returns for an
// absent key, so a row can also require that a key was not written.
void expectKeys(const QString& file, const std::vector<Key>& keys) {
    for (const Key& k : keys)
        EXPECT_EQ(LeggiIni(file, k.section, k.key, "<missing>"), k.value) << k.section << " " << k.key;
}

// Takes one line of the log as one error.
int loggedErrors(const SiteFixture& site) { return static_cast<int>(site.siteErrorLog().count('\n')); }

}  // namespace

TEST(StationSettings, EmptyAdministratorSiteTakesDefaultsAndRepairsItsFile) {
    SiteFixture site;
    parolechiavetradotte();
    leggivariabilistfisc();
    const StationSettings& s = stationSettings();
    const FiscalDeviceSettings& f = fiscalDevice();

    EXPECT_TRUE(s.NascondiTaskbar);
    EXPECT_FALSE(s.BancoStampaCentri);
    EXPECT_FALSE(s.PrezzoPax || s.FatturaAgenzia || s.AddebitoAutomatico);
    EXPECT_EQ(s.OraAddebito.ora, 0);
    EXPECT_EQ(s.OraAddebito.minuti, 0);
    EXPECT_TRUE(s.ChiediCoperti);
    EXPECT_EQ(s.FontProdRist.Font, "Verdana");
    EXPECT_EQ(s.FontProdRist.Grandezza, 10);
    EXPECT_FALSE(s.FontProdRist.Grassetto || s.FontProdRist.Corsivo);
    EXPECT_FLOAT_EQ(s.MarginiLogo.Left, 1);
    EXPECT_FLOAT_EQ(s.MarginiLogo.Top, 32);
    EXPECT_FLOAT_EQ(s.MarginiLogo.Width, 7);
    EXPECT_FLOAT_EQ(s.MarginiLogo.Higth, 2);
    EXPECT_EQ(s.ImmagineProdottiBanco, "Intera");
    EXPECT_TRUE(s.BeepPiatto.Attivo);
    EXPECT_EQ(s.BeepPiatto.Frequenza, 1200);
    EXPECT_EQ(s.BeepPiatto.Durata, 100);
    EXPECT_FALSE(s.CheckPostazioneRete);
    EXPECT_EQ(s.FraseEccezioneRicFat, QString::fromUtf8("Menù Fisso"));
    EXPECT_TRUE(s.IncassoSala);
    EXPECT_EQ(f.NameHD, "SLIP");
    EXPECT_EQ(f.Modello, "");
    EXPECT_EQ(f.UsoModuloFiscale, "Falso");
    EXPECT_FALSE(f.RegCassaPresente);
    EXPECT_EQ(f.CassettoDaSlip, "Vero");
    EXPECT_EQ(f.CassettoFile, "Falso");
    EXPECT_EQ(s.RiepilogoProgressivo, 0);
    EXPECT_EQ(s.UnioneTavoli, "Falso");
    EXPECT_EQ(s.UnitaRemovibile, "c:");
    EXPECT_EQ(station().UnitaBackup, "c:");
    EXPECT_EQ(s.CassaConCodice, "Falso");
    EXPECT_TRUE(s.VediCoperti);
    // The same colour appears in decimal in the file list below: 0xC0FFC0 is 12648384.
    EXPECT_EQ(s.ColoreLibero, 0xC0FFC0);
    EXPECT_EQ(s.ColoreOccupato, 0xC0C0FF);
    EXPECT_EQ(s.ColorePrenotato, 0xC0FFFF);
    // The top bit makes this negative as a qint32, -2147483643, and with that sign it is written
    // to the file and must be read back.
    EXPECT_EQ(s.ColorePreconto, qint32(0x80000005u));
    EXPECT_EQ(s.ColoreNonStampato, 0xFFC0FF);
    EXPECT_TRUE(s.STAMPA_E_CHIUDI);
    EXPECT_TRUE(s.StampaElenco);
    const auto& y = s.Sincronizzazioni;
    // Joined with &&, so one switch that is off fails the check without telling which one.
    EXPECT_TRUE(y.SINCRONIZZA_SALE && y.SINCRONIZZA_TAVOLI && y.SINCRONIZZA_VARIANTI && y.SINCRONIZZA_GENERI &&
                y.SINCRONIZZA_PORTATE && y.SINCRONIZZA_ORDINI);
    EXPECT_FALSE(s.StampaProgressivo);
    EXPECT_FALSE(s.SfondoAutomatico);
    EXPECT_EQ(s.PortataAutomatica, "Falso");
    EXPECT_EQ(s.NomePortataAutomatica, "-");
    EXPECT_EQ(s.OrdiniRistorante, 100);
    EXPECT_EQ(s.InserisciCoperto, "Vero");
    // The order-list font is read from the root file after the station file's defaults are
    // written; on an administrator station both are one file.
    EXPECT_EQ(s.FontComanda.Font, "Verdana");
    EXPECT_EQ(s.FontComanda.Grandezza, "12");
    EXPECT_EQ(s.FontComanda.Grassetto, "Vero");
    EXPECT_FALSE(s.OrdineSpostato);
    EXPECT_EQ(s.OrdineComanda, "Vero");
    EXPECT_EQ(s.IntervalloTimerTarvo240, 200);

    const QString stFisc = site.programFolder() + "\\StFisc.ini";
    // These texts were written by the load itself. The last rows are the opposite check: those
    // keys have defaults in memory but must stay out of the file.
    expectKeys(stFisc, {
        {"ST", "NameHD", "SLIP"}, {"ST", "UsoModuloFiscale", "Falso"}, {"ST", "RiepilogoProgressivo", "0"},
        {"ST", "UsoIntestazioneRicFat", "Falso"}, {"ST", "RiepilogoConPw", "Falso"},
        {"Postazione", "UnioneTavoli", "Falso"}, {"Postazione", "UnitaRemovibile", "c:"},
        {"Postazione", "CassaConCodice", "Falso"}, {"Postazione", "TempoTIMER-Tarvo", "200"},
        {"Cassetto", "DaSlip", "Vero"}, {"Cassetto", "File", "Falso"},
        {"ImgSFONDO", "Percorso", platform::localPath(site.programFolder() + "\\Images\\Servizio\\Sorvena.jpg")},
        {"PerTavoli", "VediCoperti", "Vero"},
        {"ColoreTavolo", "Libero", "12648384"}, {"ColoreTavolo", "Occupato", "12632319"},
        {"ColoreTavolo", "Prenotato", "12648447"}, {"ColoreTavolo", "Preconto", "-2147483643"},
        {"CodificaVariantiTarvo", "GrandezzaFont", "10"},
        {"Sincronizzazioni", "SINCRONIZZA_SALE", "Vero"}, {"Sincronizzazioni", "SINCRONIZZA_ORDINI", "Vero"},
        {"DatiStampa", "STAMPA_E_CHIUDI", "Vero"}, {"DatiStampa", "NomeAbb", "Falso"},
        {"FontTavoli", "Font", "Comics sans MS"}, {"FontTavoli", "Grassetto", "Vero"},
        {"FontPortate", "Grandezza", "10"}, {"FontPortate", "Corsivo", "Falso"},
        {"FontComanda", "Font", "Verdana"}, {"FontComanda", "Grandezza", "12"}, {"FontComanda", "Grassetto", "Vero"},
        {"CodificaSegue", "StampaSegue", "Segue"}, {"CodificaSegue", "DescrizioneSegue1", "Aspetta Cucina"},
        {"CodificaSegue", "DescrizioneSegue4", "Vai Forno"}, {"CodificaSegue", "DescrizioneSegue3COM", "Non in uso"},
        // read only, never written
        {"ST", "FraseEccezioneRicFat", "<missing>"}, {"RegCassa", "Modello", "<missing>"},
        {"BeepPiatto", "Frequenza", "<missing>"},
    });
    // NascondiTaskbar has its default as well, yet its key is not added to SetUp.ini.
    expectKeys(site.programFolder() + "\\SetUp.ini", {{"Taskbar", "Visibile", "<missing>"}});
    // Filling in missing keys is normal work and must not reach the error log.
    EXPECT_EQ(loggedErrors(site), 0);

    // A reload reads the repaired keys back to the same values.
    resetStationSettings();
    // 300 differs from the 200 now in the file, so the checks after the reload can show which of
    // the two the field ends up with.
    stationSettings().IntervalloTimerTarvo240 = 300;
    leggivariabilistfisc();
    EXPECT_EQ(fiscalDevice().NameHD, "SLIP");
    EXPECT_EQ(stationSettings().ColorePreconto, qint32(0x80000005u));
    // With the key present, the load leaves this field at the value it had in memory, and the file
    // keeps its 200.
    EXPECT_EQ(stationSettings().IntervalloTimerTarvo240, 300);
    EXPECT_EQ(LeggiIni(stFisc, "Postazione", "TempoTIMER-Tarvo", "?"), "200");
}

// A room station: site-wide keys come from the root file; present keys are taken as they are.
TEST(StationSettings, FilledRoomStation) {
    // Being no master, this station has its own StFisc.ini beside the root's, and the three paths
    // below keep them apart.
    SiteFixture site(SiteFixture::Options{.master = false});
    const QString stFisc = site.programFolder() + "\\StFisc.ini";
    const QString rootStFisc = site.root() + "\\StFisc.ini";
    const QString rootSetUp = site.root() + "\\SetUp.ini";
    // Keys of the station's own file; the next table goes to the root file. A key moved to the
    // other table would test another source.
    for (const Key& k : std::vector<Key>{
             {"DatiStampa", "BancoStampaCentri", "falso"}, {"RegCassa", "Modello", "EPSON-T90"},
             {"ST", "NameHD", "SLIP"}, {"ST", "RiepilogoProgressivo", "12.7"}, {"PerTavoli", "VediCoperti", "no"},
             {"DatiStampa", "STAMPA_E_CHIUDI", "falso"}, {"Postazione", "UnitaRemovibile", "d:"},
             {"Sincronizzazioni", "SINCRONIZZA_SALE", "Falso"}, {"FontProdRist", "Grandezza", "14"},
             {"DatiStampa", "StampaProgressivo", "vero"}, {"Ordine", "spostato", "Vero"}})
        ScriviIni(stFisc, k.section, k.key, k.value);
    for (const Key& k : std::vector<Key>{
             {"SlaveSala", "CheckPostazioneRete", "falso"}, {"ColoreTavolo", "Libero", "abc"},
             {"ColoreTavolo", "Occupato", "255"}, {"Postazione", "UnioneTavoli", "Vero"},
             {"MarginiLogo", "Top", "30,5"}, {"Ordine", "NomePortataAutomatica", "COP"}})
        ScriviIni(rootStFisc, k.section, k.key, k.value);
    // The booking keys are read from the root's SetUp.ini; "7.30" has a point between hour and
    // minutes.
    ScriviIni(rootSetUp, "Booking", "AddebitoTime", "7.30");
    ScriviIni(rootSetUp, "Booking", "PrezzoPax", "Vero");

    leggivariabilistfisc();
    const StationSettings& s = stationSettings();
    EXPECT_TRUE(s.BancoStampaCentri);  // only the exact "Falso" turns it off
    // For this key and for STAMPA_E_CHIUDI a lower-case "falso" is enough, unlike
    // BancoStampaCentri above, so the comparison cannot be made the same for all keys without
    // changing results.
    EXPECT_FALSE(s.CheckPostazioneRete);
    // With a cash register model present the printer kind becomes FISCALE in memory, although the
    // file says SLIP and keeps saying so.
    EXPECT_EQ(fiscalDevice().NameHD, "FISCALE");
    EXPECT_EQ(fiscalDevice().Modello, "EPSON-T90");
    // "12.7" is rounded, not cut off, and its text stays in the file.
    EXPECT_EQ(s.RiepilogoProgressivo, 13);
    // "no" switches this off even though it is not spelled "Falso".
    EXPECT_FALSE(s.VediCoperti);
    EXPECT_FALSE(s.STAMPA_E_CHIUDI);
    EXPECT_EQ(s.UnitaRemovibile, "d:");
    EXPECT_EQ(station().UnitaBackup, "d:");
    EXPECT_FALSE(s.Sincronizzazioni.SINCRONIZZA_SALE);
    EXPECT_TRUE(s.Sincronizzazioni.SINCRONIZZA_TAVOLI);
    EXPECT_EQ(s.FontProdRist.Grandezza, 14);
    EXPECT_TRUE(s.StampaProgressivo);
    EXPECT_TRUE(s.OrdineSpostato);
    // "abc" in the root file is not a number, so the default is used. The repair is written to the
    // station's file and the root's text stays, as the lists below confirm.
    EXPECT_EQ(s.ColoreLibero, 0xC0FFC0);
    EXPECT_EQ(s.ColoreOccupato, 255);
    EXPECT_EQ(s.UnioneTavoli, "Vero");
    // The comma is accepted as decimal sign: "30,5" becomes 30.5.
    EXPECT_FLOAT_EQ(s.MarginiLogo.Top, 30.5f);
    EXPECT_EQ(s.NomePortataAutomatica, "COP");
    // The size is "10" here but "12" on the empty administrator site, where the load had already
    // written the section into the shared file before reading it.
    EXPECT_EQ(s.FontComanda.Grandezza, "10");  // the root file has no [FontComanda]
    EXPECT_TRUE(s.PrezzoPax);
    EXPECT_EQ(s.OraAddebito.ora, 7);
    EXPECT_EQ(s.OraAddebito.minuti, 30);

    // Values that could be read keep their spelling, and keys that came from the root file are not
    // copied into the station's file.
    expectKeys(stFisc, {
        {"ST", "NameHD", "SLIP"}, {"ST", "RiepilogoProgressivo", "12.7"}, {"PerTavoli", "VediCoperti", "no"},
        {"Postazione", "UnitaRemovibile", "d:"}, {"DatiStampa", "STAMPA_E_CHIUDI", "falso"},
        {"ColoreTavolo", "Libero", "12648384"},  // the repair goes to the station file
        {"ColoreTavolo", "Occupato", "<missing>"},
        {"Postazione", "UnioneTavoli", "<missing>"},
    });
    expectKeys(rootStFisc, {
        {"ColoreTavolo", "Libero", "abc"},
        {"CodificaSegue", "StampaSegue", "<missing>"},  // only the administrator fills the course calls
    });
    EXPECT_EQ(loggedErrors(site), 1);  // the colour that is not a number
}

TEST(StationSettings, ChargeTimeAndTicketPrinterKind) {
    // Hour and minutes are split at a point or a colon: "12:5" gives 12 and 5. Letters give 0 for
    // each part, and "8" without a separator gives 0 for both.
    struct Case {
        const char* addebito;
        qint16 ora, minuti;
    } times[] = {{"7.30", 7, 30}, {"12:5", 12, 5}, {"ab:cd", 0, 0}, {"25:70", 25, 70}, {"8", 0, 0}};
    for (const Case& c : times) {
        SiteFixture site;
        site.setIni("SetUp.ini", "Booking", "AddebitoTime", c.addebito);
        leggivariabilistfisc();
        EXPECT_EQ(stationSettings().OraAddebito.ora, c.ora) << c.addebito;
        EXPECT_EQ(stationSettings().OraAddebito.minuti, c.minuti) << c.addebito;
    }
    SiteFixture site;
    // A model made of blanks counts as none, so the printer kind is not turned into FISCALE and
    // NameHD keeps TM295.
    site.setIni("StFisc.ini", "RegCassa", "Modello", "   ");
    site.setIni("StFisc.ini", "ST", "NameHD", "TM295");
    leggivariabilistfisc();
    EXPECT_EQ(fiscalDevice().NameHD, "TM295");
}

TEST(StationSettings, RiepilogoProgressivoNotANumberIsRewritten) {
    SiteFixture site;
    site.setIni("StFisc.ini", "ST", "RiepilogoProgressivo", "abc");
    leggivariabilistfisc();
    EXPECT_EQ(stationSettings().RiepilogoProgressivo, 0);
    // The unreadable text is replaced by "0", while a readable one such as "12.7" in the room
    // station case is left alone.
    EXPECT_EQ(LeggiIni(site.programFolder() + "\\StFisc.ini", "ST", "RiepilogoProgressivo", "?"), "0");
}

// The site-wide course-call messages found missing are refilled with their Italian defaults on an
// English station too (every station reads them, the kitchen receives them as dishes of that name);
// the messages present and the centres stay.
TEST(StationSettings, MissingCourseCallsAreRefilledWithTheirDefaults) {
    SiteFixture site;
    // The translations exist so that a mix-up would show: if the load wrote translated words, the
    // file would hold "Wait Kitchen" and not "Aspetta Cucina".
    addTranslation("Aspetta Cucina", "Wait Kitchen");
    addTranslation("Vai Forno", "Go Oven");
    addTranslation("Non in uso", "Not in use");
    station().Lingua = "English";
    // Comes after the language and the translations are set, since the keywords are translated
    // during this call.
    parolechiavetradotte(Traduci);
    // One message is present with a text of its own, to show that the refill covers just the
    // missing ones.
    site.setIni("StFisc.ini", "CodificaSegue", "DescrizioneSegue4", "Forno!");
    leggivariabilistfisc();
    const QString stFisc = site.programFolder() + "\\StFisc.ini";
    expectKeys(stFisc, {{"CodificaSegue", "DescrizioneSegue1", "Aspetta Cucina"},
                        {"CodificaSegue", "DescrizioneSegue2", "Vai Cucina"},
                        {"CodificaSegue", "DescrizioneSegue3", "Aspetta Forno"},
                        {"CodificaSegue", "DescrizioneSegue4", "Forno!"},
                        {"CodificaSegue", "DescrizioneSegue1COM", "Non in uso"},
                        {"CodificaSegue", "StampaSegue", "Segue"}});
    // The translation list, language and keywords outlive the fixture's case, so they are put back
    // for the tests that follow. The keywords are rebuilt last, once the language is Italian
    // again.
    ListaTraduzioni().clear();
    station().Lingua = "Italiano";
    parolechiavetradotte();
}
