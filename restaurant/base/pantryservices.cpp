/*
 * Holds the replaceable pantry function in one table, built on first use from a placeholder and
 * then the registered installers. A reset runs the same steps again, so an installed function
 * comes back.
 */
#include "restaurant/base/pantryservices.h"

#include "core/base/featuretocome.h"
#include "core/base/stationstate.h"

namespace {

ServiceInstallers<PantryServices>& installers() {
    static ServiceInstallers<PantryServices> list;
    return list;
}

PantryServices defaults() {
    PantryServices s;
    s.MemorizzaUscita = toComeFailing<void(const QString&, const QString&, const QString&)>(QStringLiteral("MemorizzaUscita"));
    installers().apply(s);
    return s;
}

PantryServices& instance() {
    static PantryServices s = defaults();
    return s;
}

const bool registered = registerStateReset(&resetPantryServices) &&
                        registerPlaceholderLister([] { return slotsToCome(instance().MemorizzaUscita); });

}  // namespace

PantryServices& pantryServices() { return instance(); }
// Assigns into the existing object: references from pantryServices() stay valid, while an entry
// replaced by hand is lost.
void resetPantryServices() { instance() = defaults(); }
bool setDefaultPantryServices(std::function<void(PantryServices&)> install) { return installers().add(instance(), std::move(install)); }
