#include "fiscal/startup.h"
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
    for (const Row& r : rows) {
        FiscalSite site("RCH");
        site.setIni("StFisc.ini", "RegCassa", "PortaCOM", r.port);
        site.setIni("StFisc.ini", "RegCassa", "Percorso", "C:\\Rch");
        site.setIni("StFisc.ini", "RegCassa", "Interfaccia", "");
        station().isMaster = r.master;
        RecordingDriver rch;
        installFiscalDriver(FiscalFamily::Rch, &rch);
        int hostLoads = 0;
        setDeviceHostLoader([&] { ++hostLoads; });
        LeggiImpostazioniRegCassa();
        EXPECT_EQ(rch.calls.size(), r.init ? 1 : 0) << r.port;
        EXPECT_EQ(hostLoads, r.init ? 1 : 0);
        EXPECT_EQ(fiscalDevice().Modello, r.master ? "RCH" : "");
        if (r.master) {
            EXPECT_EQ(fiscalSettings().Percorso, "C:\\Rch");
            EXPECT_EQ(fiscalSettings().VelocitaCOM, "9600");  // missing: the default
            EXPECT_EQ(fiscalSettings().Interfaccia, "");
        }
        setDeviceHostLoader({});
        installFiscalDriver(FiscalFamily::Rch, nullptr);
    }
}

}  // namespace
