#pragma once
// Storing and deleting a production centre as the set-up window frmNewCProduzione does: one
// AreeProduzione row (found by its name, case ignored, and its location) and one ListaStampanti
// row (found by its port number), written together in one unit of work.
//
// The location (SalaOperativa) is "Driver" for a printer of the master station, or
// "\\<computer>\<folder>" for one of a room station (every ":" of the folder removed). Only a
// plain computer name and a folder of plain components make a location: the printing paths open
// it as a share of the platform's share table, so nothing else is stored.
#include <QString>
#include <optional>

struct CentreEntry {
    QString name;               // as typed: CentroP and NameRpt
    bool driverPrinter = false;  // communication type "Driver windows"
    QString printer;            // the Windows printer of a driver centre
    QString communication;      // the communication type's text (COM of a port centre)
    QString port;               // the cbPorta text: "COM:3", "RAD:2" or empty
    bool fiscal = false;
    QString beeps;              // TxtNumBeep
    bool ticket80mm = false;
    bool master = true;         // "Server": a printer of the master station
    QString pcName, folder;     // the room station that prints, when not master
};

// The location of a room station's printer; nullopt when the computer name or the folder is not
// plain (blank, separators or "." / ".." in the name, empty or "." / ".." components, control
// characters).
std::optional<QString> roomStationLocation(const QString& pcName, const QString& folder);

enum class CentreSave { Saved, BlankName, BadLocation, Failed };

// Stores the centre; nothing is written unless it answers Saved. A fiscal centre also writes
// "FISCALE" into the station's StFisc.ini [ST] NameHD and the running station's printer kind.
CentreSave saveProductionCentre(const CentreEntry& entry);

// Deletes the AreeProduzione rows of that name whose port number is port, and the ListaStampanti
// rows of that port whose Status is printer; false when nothing could be deleted (logged).
bool deleteProductionCentre(const QString& name, qint16 port, const QString& printer);
