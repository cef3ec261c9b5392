/*
 * Checks how LeggiImpostazioniRegCassa turns the RegCassa section of StFisc.ini into the global
 * fiscal settings and whether it then starts the link to the device. On the master station it
 * reads the keys, fills in defaults for missing ones and, if the port is a number and a model is
 * set, loads the host form and sends INIT through the dispatcher. Recording drivers and a
 * replaceable host loader make both steps and their order visible. These hooks are global, so each
 * test removes what it installed.
 */
#include "fiscal/startup.h"
#include "fiscal/devicehost.h"
#include "core/forms/formregistry.h"
#include "core/startup/terminallaunch.h"
#include "core/base/stationstate.h"
#include "core/settings/stationsettings.h"
#include "fiscalsite.h"

#include <gtest/gtest.h>

namespace {

TEST(FiscalStartup, ReadsTheSettingsAndSendsInitOnlyWithANumericPort) {
    struct Row {
        bool master;
        const char* port;
        bool init;
    } rows[] = {{true, "3", true}, {true, "USB", false}, {false, "3", false}};
    // Only the first row meets both conditions, a master station and a numeric port. "USB" still
    // has its settings read but causes no INIT, and the third row fails on the station alone.
    for (const Row& r : rows) {
        FiscalSite site("RCH");
        site.setIni("StFisc.ini", "RegCassa", "PortaCOM", r.port);
        site.setIni("StFisc.ini", "RegCassa", "Percorso", "C:\\Rch");
        // A key that is present but empty stays empty, whereas the missing VelocitaCOM gets its
        // default of 9600.
        site.setIni("StFisc.ini", "RegCassa", "Interfaccia", "");
        station().isMaster = r.master;
        RecordingDriver rch;
        installFiscalDriver(FiscalFamily::Rch, &rch);
        int hostLoads = 0;
        setDeviceHostLoader([&] { ++hostLoads; });
        LeggiImpostazioniRegCassa();
        EXPECT_EQ(rch.calls.size(), r.init ? 1 : 0) << r.port;
        EXPECT_EQ(hostLoads, r.init ? 1 : 0);
        // On a station that is not the master the model is emptied, although the site was made
        // with RCH.
        EXPECT_EQ(fiscalDevice().Modello, r.master ? "RCH" : "");
        if (r.master) {
            EXPECT_EQ(fiscalSettings().Percorso, "C:\\Rch");
            EXPECT_EQ(fiscalSettings().VelocitaCOM, "9600");  // missing: the default
            EXPECT_EQ(fiscalSettings().Interfaccia, "");
        }
        // The loader and the driver refer to locals of this pass, so both are removed before those
        // go out of scope.
        setDeviceHostLoader({});
        installFiscalDriver(FiscalFamily::Rch, nullptr);
    }
}

}  // namespace

namespace {

// The port setting decides the link: defaults on an empty section, a present empty value or a
// word keep the device untouched; with a model the host form is loaded before INIT.
TEST(FiscalStartup, PortSettingAndOrderOfTheLink) {
    struct Row {
        const char* port;  // nullptr: no key
        const char* model;
        QStringList expected;
    } rows[] = {
        {nullptr, "", {}},
        {"", "RCH", {}},
        {"COM1", "RCH", {}},
        {" 2 ", "RCH", {"HOST", "INIT"}},
    };
    for (const Row& r : rows) {
        FiscalSite site(r.model);
        // A missing key and an empty one differ: without the key the port becomes "1", while an
        // empty value stays empty and no link is made.
        if (r.port) site.setIni("StFisc.ini", "RegCassa", "PortaCOM", r.port);
        site.setIni("StFisc.ini", "RegCassa", "Percorso", "C:\\Cassa");
        QStringList events;
        RecordingDriver rch;
        // Notes every call of the driver, whatever its command, so a second call would show up as
        // an extra entry.
        rch.onCall = [&](const FiscalCall&) { events << "INIT"; };
        installFiscalDriver(FiscalFamily::Rch, &rch);
        setDeviceHostLoader([&] { events << "HOST"; });
        LeggiImpostazioniRegCassa();
        SCOPED_TRACE(r.port ? r.port : "<none>");
        // Without a model the dispatcher sends nothing: INIT reaches no driver.
        EXPECT_EQ(events, r.expected);
        // The spaces are trimmed before the port is judged: " 2 " becomes "2" and counts as a
        // number, while "COM1" is kept as text and starts nothing.
        EXPECT_EQ(fiscalSettings().PortaCOM, r.port ? QString(r.port).trimmed() : "1");
        EXPECT_EQ(fiscalSettings().ParitaDatiCOM, "n");
        EXPECT_EQ(fiscalSettings().FlussoDatiCOM, "None");
        EXPECT_EQ(fiscalSettings().Seriale_USB, "Seriale");
        EXPECT_EQ(fiscalSettings().PID_USB, "001C");
        // The path is taken over in every row, also where no link is started.
        EXPECT_EQ(PercorsoRegCassa, "C:\\Cassa");
        setDeviceHostLoader({});
        installFiscalDriver(FiscalFamily::Rch, nullptr);
    }
}

// Through the installed loader: the hidden form of the device controls is there when INIT goes out.
TEST(FiscalStartup, TheDeviceFormIsLoadedBeforeInit) {
    FiscalSite site("RCH");
    site.setIni("StFisc.ini", "RegCassa", "PortaCOM", "2");
    // With no test loader installed, the startup has to load the form itself.
    setDeviceHostLoader({});
    // A form left loaded by an earlier test would satisfy the check below even if the startup
    // loaded nothing.
    if (formregistry::find(QStringLiteral("FrmRegCassa"))) form<FrmRegCassa>().Unload();
    QList<bool> loadedAtInit;
    RecordingDriver rch;
    // The state is taken during the call, because a look at the form afterwards could not tell
    // which came first.
    rch.onCall = [&](const FiscalCall&) {
        Form* host = formregistry::find(QStringLiteral("FrmRegCassa"));
        loadedAtInit << (host && host->isLoaded());
    };
    installFiscalDriver(FiscalFamily::Rch, &rch);
    LeggiImpostazioniRegCassa();
    // A list with the single value true means exactly one call, with the form already loaded.
    EXPECT_EQ(loadedAtInit, QList<bool>{true});
    installFiscalDriver(FiscalFamily::Rch, nullptr);
}

TEST(FiscalStartup, AnotherStationReadsNothing) {
    FiscalSite site("RCH");
    site.setIni("StFisc.ini", "RegCassa", "Percorso", "C:\\Cassa");
    site.setIni("StFisc.ini", "RegCassa", "VelocitaCOM", "19200");
    station().isMaster = false;
    LeggiImpostazioniRegCassa();
    EXPECT_EQ(fiscalDevice().Modello, "");
    EXPECT_NE(fiscalSettings().Percorso, "C:\\Cassa");
    // The speed is the default and not the 19200 written to the file above.
    EXPECT_EQ(fiscalSettings().VelocitaCOM, "9600");
}

}  // namespace
