/*
 * Brings process-wide interface state back to defaults around each window test, once the base
 * fixture is built and again before it is torn down. Windows go first at teardown, so none
 * outlives the settings and translations being reset. Stopping a station follows the same order,
 * then closes its databases.
 */
#include "uifixture.h"

#include "core/forms/formregistry.h"
#include "core/forms/mainservices.h"
#include "core/forms/twips.h"
#include "core/settings/interfacesettings.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/data/databaseset.h"
#include "core/startup/mainroutine.h"
#include "core/startup/startup.h"
#include "core/forms/formtranslation.h"
#include "core/dialogs/uiinit.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
void resetUi() {
    resetInterfaceSettings();
    ListaTraduzioni().clear();
    clearTranslatedWindowName();
    setScreenTwipsOverride(QSize());
    installInterfaceServices();  // messages go through the modal host, whatever a test set before
}
}  // namespace

UiFixture::UiFixture() : UiFixture(Options{}) {}

UiFixture::UiFixture(const Options& o) : SiteFixture(o) { resetUi(); }

UiFixture::~UiFixture() {
    unloadAllForms();
    flushDeletes();
    resetUi();
}

// Delivers pending deleteLater() deletions at once for all objects, without waiting for an event
// loop to run.
void UiFixture::flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void UiFixture::stopStation(const QString& home) {
    // The lock is released last, after windows and databases are gone.
    resetMainRoutine();
    unloadAllForms();
    flushDeletes();
    closeDatabaseSet();
    releaseStationLock(home);
}

QStringList UiFixture::logLines() const {
    QStringList lines = errorLog().split("\r\n", Qt::SkipEmptyParts);
    // With a separate database root, the site's log replaces the first one; the two are never
    // merged.
    if (root() != programFolder()) lines = siteErrorLog().split("\r\n", Qt::SkipEmptyParts);
    return lines;
}

void UiFixture::useEnglish(const QList<QPair<QString, QString>>& rows) {
    station().Lingua = "English";
    for (const auto& r : rows) addTranslation(r.first, r.second);
}
