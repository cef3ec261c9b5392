#pragma once
// The station state that the whole program reads: loaded at start-up from the station's INI
// files, kept in named structures that tests reset. Fields are added by the routines that load
// them. station() is the role, folders, profile and logged-in operator; every other structure
// (station and interface settings, keywords, each area's state) lives beside its loader and
// registers its own reset:
//
//   namespace { const bool registered = registerStateReset(&resetMyState); }
//
// resetStationState() puts all of them back to their start values (tests).
#include <QString>
#include <functional>

struct StationState {
    QString name;             // NomePostazione: station name, first field of every error-log line
    QString computerName;     // NomePc: the PC's name (RicavaPcNome)
    QString programFolder;    // the station folder: SetUp.ini, StFisc.ini, Liste.ini
    QString databaseRoot;     // PathRete: program folder on the master, StFisc.ini [PercorsoDB] Dove on a room station
    bool isMaster = true;     // false on a room station ("SALA")
    QString Lingua = QStringLiteral("Italiano");  // only the exact "Italiano" counts as Italian
    QString programTitle = QStringLiteral("Ordalis");
    // Liste.ini [DatiDistributore] RagioneSociale: who sold the installation, read at start-up and
    // shown in the second panel of a status bar (FormCaptionSet); the company-data window sets it.
    QString distributorName;

    // Station profile (loadStationProfile).
    QString workingMode = QStringLiteral("ZORID");  // "ZORID", "CASSA", "ZORID_CASSA", "MAGAZZINO", "BOOKING"
    bool layout1024 = true;   // the 1024x768 windows; false: the 800x600 ones
    bool isLight = false;     // light station: keeps no databases open between operations
    bool restaurantPart = true;  // the restaurant part is enabled (on at every site)
    bool bookingPart = true;     // the booking part is enabled (on at every site)

    // Station role (CheckRete).
    QString TipoPostazione;   // StFisc.ini [Postazione] Tipo: "Amministratore", "Sala", ...; compared upper-cased
    bool PostazioneSala = false;
    QString UsoPuntoCassa;    // StFisc.ini [Postazione] UsoPuntoCassa, "?" when missing

    // Folders (PathProgramma).
    QString PathDataBase;         // root\DataBase; the database configuration dialog may change it
    QString PathDataBaseAvvio;    // root\DataBase as set at start-up
    QString PathStampe;           // root\Stampe
    QString PathFattureRicevute;  // root\Fatture-Ricevute
    QString PathMorvik;           // root\Morvik
    QString PathImmagini;         // root\Images
    QString PathHelp;             // root\Images\Help
    QString UnitaBackup;          // the backup unit, "c:" by default
    QString PathBackup;           // UnitaBackup\Vexano\BckP (on a room station the master's, see splash)
    QString TipoPostazioneCassa;  // SetUp.ini [UsoProgramma] TipoPostazione: "MASTER" or "SLAVE"

    // Logged-in operator (LoginOperatore, the shift change): a Turni code or "999".
    QString CodiceOperatore;
    QString NomeOperatore;

    qint16 lastPrintFile = 0;     // number of the last print file of the print queue

    QString databaseFolder() const { return databaseRoot + QStringLiteral("\\DataBase"); }
    bool italian() const { return Lingua == QLatin1String("Italiano"); }
    bool roomStation() const { return TipoPostazione.toUpper() == QLatin1String("SALA"); }
    bool administrator() const { return TipoPostazione.toUpper() == QLatin1String("AMMINISTRATORE"); }
};

StationState& station();
void resetStation();  // back to the defaults (tests)

// Adds a reset that resetStationState() runs; returns true so that it can initialise a static.
bool registerStateReset(std::function<void()> reset);

// station() and every registered structure back to their start values (tests).
void resetStationState();
