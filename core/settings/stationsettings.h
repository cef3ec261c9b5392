#pragma once
#include <functional>
// Station settings of StFisc.ini (station and root copies) and a few SetUp.ini keys, loaded by
// leggivariabilistfisc, and the fiscal device and ticket-printer settings it loads with them.
#include <QString>
#include <utility>
#include <vector>

struct FontRecord {
    QString Font;
    qint16 Grandezza = 0;
    bool Grassetto = false;
    bool Corsivo = false;
};

struct StationSettings {
    bool NascondiTaskbar = false;     // SetUp.ini [Taskbar] Visibile is Vero
    bool BancoStampaCentri = false;
    bool PrezzoPax = false;
    bool FatturaAgenzia = false;
    bool StampaMoreInfo = false;      // hotel invoice: extra information (the main window loads it)
    bool UsoColli = false;            // number-of-packages field of goods receipts and orders
    bool AddebitoAutomatico = false;
    struct { qint16 ora = 0, minuti = 0; } OraAddebito;  // time of the automatic daily room charge
    bool ChiediCoperti = false;
    FontRecord FontProdRist;
    struct { float Left = 0, Top = 0, Width = 0, Higth = 0; } MarginiLogo;
    QString ImmagineProdottiBanco;
    struct { bool Attivo = false; qint16 Frequenza = 0, Durata = 0; } BeepPiatto;
    bool CheckPostazioneRete = false;
    QString FraseEccezioneRicFat;
    bool IncassoSala = false;
    qint32 RiepilogoProgressivo = 0;
    QString UnioneTavoli;
    QString UnitaRemovibile;  // also station().UnitaBackup
    QString CassaConCodice;
    bool VediCoperti = false;
    qint32 ColoreLibero = 0, ColoreOccupato = 0, ColorePrenotato = 0, ColorePreconto = 0;
    qint32 ColoreNonStampato = 0;
    bool STAMPA_E_CHIUDI = false;
    bool StampaElenco = false;
    struct {
        bool SINCRONIZZA_SALE = false, SINCRONIZZA_TAVOLI = false, SINCRONIZZA_VARIANTI = false,
             SINCRONIZZA_GENERI = false, SINCRONIZZA_PORTATE = false, SINCRONIZZA_ORDINI = false;
    } Sincronizzazioni;
    bool StampaProgressivo = false;
    bool SfondoAutomatico = false;
    QString PortataAutomatica;
    QString NomePortataAutomatica;
    qint16 OrdiniRistorante = 0;
    QString InserisciCoperto;
    struct { QString Font, Grandezza, Grassetto, Corsivo; } FontComanda;
    bool OrdineSpostato = false;
    QString OrdineComanda;
    qint32 IntervalloTimerTarvo240 = 0;  // polling interval (ms); the start-up routine sets the real one
};

struct FiscalDeviceSettings {
    QString Modello;           // StFisc.ini [RegCassa] Modello; empty: no fiscal device
    QString NameHD;            // ticket-printer kind; "FISCALE" when a model is set
    bool RegCassaPresente = false;
    QString UsoModuloFiscale;
    QString CassettoDaSlip;    // "Vero": the drawer opens through the slip printer
    QString CassettoFile;      // "Vero": the drawer opens through a command file

    // The station prints its receipts on a fiscal printer.
    bool fiscalPrinter() const { return NameHD.toUpper() == QLatin1String("FISCALE"); }
};

StationSettings& stationSettings();
FiscalDeviceSettings& fiscalDevice();
void resetStationSettings();  // both structures (tests)

// Loads the fields above and repairs missing keys. Needs the root and station type (CheckRete)
// and the keyword "Non in uso". May be called again to reload.
void leggivariabilistfisc();
// The course-call messages a site starts with ([CodificaSegue] of the master's StFisc.ini): key, text.
// The messages' texts are Italian, the centres the keyword given.
std::vector<std::pair<const char*, QString>> courseCallDefaults(const QString& notInUse);
// Whether a key of those is a message's text (written in the site's language), not its centre.
bool isCourseCallMessageKey(const char* key);

// A switch of the set-up window by its name there, read as the window ticks it (the set-up area
// installs the reader when the library loads, so a window of another area reads the same test);
// with no reader installed every switch reads off.
bool setupSwitchOn(const char* name);
void installSetupSwitchReader(std::function<bool(const char* name)> reader);
