#pragma once
// The station state that the whole program reads: loaded at start-up from the station's INI
// files, kept in a few named structures that tests reset. Fields are added by the routines that
// load them.
#include <QString>

struct StationState {
    QString name;             // station name, first field of every error-log line
    QString computerName;     // the PC's name (RicavaPcNome)
    QString programFolder;    // the station folder: SetUp.ini, StFisc.ini, Liste.ini
    QString databaseRoot;     // program folder on the master, StFisc.ini [PercorsoDB] Dove on a room station
    bool isMaster = true;     // false on a room station ("SALA")
    QString Lingua = QStringLiteral("Italiano");  // only the exact "Italiano" counts as Italian
    QString programTitle = QStringLiteral("Ordalis");

    // Files and folders outside the databases
    QString removableUnit;    // StFisc.ini [Postazione] UnitaRemovibile, "c:" after a fall-back
    QString backupFolder;     // removableUnit + "\Vexano\BckP": pre-bill copies, Saldi.ini

    // Settings of subsystem 2 that the shared services copy or read
    QString stationRole;      // StFisc.ini [Postazione] UsoPuntoCassa
    QString NameHD;           // ticket-printer model, StFisc.ini [ST] NameHD
    QString LevelU, LevelZ, LevelS, LevelR, LevelT, LevelQ;  // function passwords, stored (hashed) form
    QString closingLines[6];  // pre-bill closing lines, SetUp.ini [FrasiFinali] Rigo1..Rigo6
    qint16 lastPrintFile = 0; // number of the last print file of the print queue

    QString databaseFolder() const { return databaseRoot + QStringLiteral("\\DataBase"); }
    bool italian() const { return Lingua == QLatin1String("Italiano"); }
};

StationState& station();
void resetStation();  // back to the defaults (tests)
