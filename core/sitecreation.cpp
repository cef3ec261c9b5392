#include "core/sitecreation.h"

#include "core/databaseset.h"
#include "core/demodata.h"
#include "core/errorlog.h"
#include "core/stationstate.h"
#include "core/inifiles.h"
#include "core/zoridini.h"
#include "platform/paths.h"

#include <QDir>

namespace {

// The folder layout of a station that is also the database root.
const char* const kFolders[] = {
    "DataBase",  "Dati",          "Morvik",        "Stampe",      "InterScambio", "InterScambioStampe",
    "SbloccaTavoli", "Images",    "Images/Servizio", "ZonaScontrini", "Bilance",  "Drives/C",
};

struct IniDefault {
    const char* file;
    const char* section;
    const char* key;
    const char* value;
};

// Keys a new site starts with; everything else takes the defaults of the routines that read it.
const IniDefault kIniDefaults[] = {
    {"StFisc.ini", "Postazione", "Tipo", "Amministratore"},
    {"StFisc.ini", "Postazione", "UnitaRemovibile", "c:"},
    {"StFisc.ini", "Postazione", "CassaConCodice", "Falso"},
    {"SetUp.ini", "UsoProgramma", "Lingua", "Italiano"},
    {"Liste.ini", "Generale", "Creato", "Vero"},
};

// The demo station: a named master that opens on the table plan.
const IniDefault kDemoIniDefaults[] = {
    {"StFisc.ini", "Postazione", "NomePostazione", "CASSA1"},
    {"SetUp.ini", "UsoProgramma", "ModalitaLavoro", "ZORID"},
};

void writeMissing(const QString& home, const IniDefault& d) {
    const QString file = home + "\\" + d.file;
    if (LeggiIni(file, d.section, d.key, QStringLiteral("\x01")) == QStringLiteral("\x01"))
        ScriviIni(file, d.section, d.key, QString::fromLatin1(d.value));
}

}  // namespace

bool createSite(const QString& folder, const SiteOptions& options, QString* error) {
    const QString home = QDir(folder).absolutePath();
    if (!QDir().mkpath(home)) {
        if (error) *error = "Cannot create " + home;
        return false;
    }
    for (const char* f : kFolders) {
        if (!QDir(home).mkpath(f)) {
            if (error) *error = "Cannot create " + QDir(home).filePath(f);
            return false;
        }
    }
    platform::setStationHome(home);
    for (const IniDefault& d : kIniDefaults) writeMissing(home, d);
    if (options.demo)
        for (const IniDefault& d : kDemoIniDefaults) writeMissing(home, d);
    StationState& st = station();
    st.programFolder = home;
    st.databaseRoot = home;
    st.isMaster = true;
    try {
        // The restaurant settings file starts with its defaults.
        if (!platform::fileExists(zoridPath())) {
            resetRestaurantSettings();
            DefaultFileZorid();
            QString palmari;
            SalvaFileZorid(palmari);
        }
        createSiteDatabases(/*withBookings=*/true);  // the payment forms live in the booking file
    } catch (...) {
        const AppError e = currentError();
        if (error) *error = "Cannot create the databases: " + e.description;
        return false;
    }
    if (options.demo) {
        try {
            dbZorid.open(home + "\\DataBase\\dbristorante.mdb");
            DbBar.open(home + "\\Dati\\DbBar.mdb");
            DbPuntoCassa.open(home + "\\Dati\\DbPuntoCassa.mdb");
            fillDemoSite(home);
        } catch (...) {
            const AppError e = currentError();
            if (error) *error = "Cannot fill the demo site: " + e.description;
            closeDatabaseSet();
            return false;
        }
        closeDatabaseSet();
    }
    return true;
}
