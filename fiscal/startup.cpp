/*
 * Runs the fiscal part of the start-up as a registered step: settings first, then the device host,
 * then INIT, since the later steps use what the earlier ones loaded.
 */
#include "fiscal/startup.h"

#include "core/base/errorlog.h"
#include "core/base/regionalforms.h"
#include "core/base/stationstate.h"
#include "core/settings/stationsettings.h"
#include "core/startup/mainroutine.h"
#include "core/startup/terminallaunch.h"
#include "fiscal/devicehost.h"
#include "fiscal/dispatcher.h"
#include "fiscal/epson.h"
#include "fiscal/fiscalsettings.h"

namespace {
std::function<void()>& hostLoader() {
    static std::function<void()> loader;
    return loader;
}
const bool registered = registerStartupStep(&StartupHooks::LeggiImpostazioniRegCassa, &LeggiImpostazioniRegCassa);
}  // namespace

void setDeviceHostLoader(std::function<void()> loader) { hostLoader() = std::move(loader); }

void LeggiImpostazioniRegCassa() {
    const QString object = QStringLiteral("Modulo_FUNZIONI"), procedure = QStringLiteral("Imp reg casa");
    if (!station().isMaster) {
        fiscalDevice().Modello.clear();
        return;
    }
    runStep(object, procedure, [] {
        loadFiscalSettings();
        PercorsoRegCassa = fiscalSettings().Percorso;
    });
    if (!readNumberWith(fiscalSettings().PortaCOM.trimmed(), regionalMarks())) return;
    if (!fiscalDevice().Modello.isEmpty())
        runStep(object, procedure, [] {
            installEpsonSimulatorWhenSet();
            // An installed loader replaces the default loadDeviceHost; the simulator call has
            // already run by then.
            if (hostLoader()) hostLoader()();
            else loadDeviceHost();
        });
    // Outside the model test: on the master station INIT is sent with an empty model too, once the
    // port text is a number.
    runStep(object, procedure, [] { ComandoSuRegistratoreCassa("INIT", "", "", "", ""); });
}
