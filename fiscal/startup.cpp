#include "fiscal/startup.h"

#include "core/base/errorlog.h"
#include "core/base/stationstate.h"
#include "core/settings/stationsettings.h"
#include "core/startup/mainroutine.h"
#include "fiscal/dispatcher.h"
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
    runStep(object, procedure, [] { loadFiscalSettings(); });
    bool numeric = false;
    fiscalSettings().PortaCOM.trimmed().toInt(&numeric);
    if (!numeric) return;
    if (!fiscalDevice().Modello.isEmpty())
        runStep(object, procedure, [] {
            if (hostLoader()) hostLoader()();
        });
    runStep(object, procedure, [] { ComandoSuRegistratoreCassa("INIT", "", "", "", ""); });
}
