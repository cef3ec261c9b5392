/*
 * Creates a demo site in a temporary folder, starts the station on it and stops it again when the
 * object goes out of scope. A failed start leaves first null with error to print, so tests check
 * first before they touch anything. The screen size is checked earlier still, by the macro.
 */
#pragma once
// The demo site started as `ordalis --home` starts it, on a touch screen of the run's size
// (ORDALIS_TEST_SCREEN), the station's interface size matching the screen.
#include "touchscreen.h"
#include "uifixture.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/startup/restaurantwiring.h"

#include <QTemporaryDir>

class Form;

struct TouchStation {
    explicit TouchStation(const QString& workingMode = "ZORID") {
        SiteOptions options;
        options.demo = true;
        created = createSite(home, options, &error);
        if (!created) return;
        ScriviIni(home + "/SetUp.ini", "UsoProgramma", "ModalitaLavoro", workingMode);
        // A screen of neither size gets the 1024x768 layout here; the macro then skips the test.
        ScriviIni(home + "/SetUp.ini", "SchermoProdotti", "Grafica", screen.isLayout800() ? "800x600" : "1024x768");
        setPrinterNames([] { return QStringList(); });
        resetStationState();
        installRestaurantWiring();
        first = startStation(home, &error);
    }
    // This body runs before the members are destroyed, so the station stops while its folder and
    // clock still exist.
    ~TouchStation() {
        UiFixture::stopStation(home);
        setPrinterNames({});
        resetStationState();
        platform::setStationHome({});
    }
    TouchStation(const TouchStation&) = delete;
    TouchStation& operator=(const TouchStation&) = delete;

    // A screen the program is laid out for: 1024x768 or 800x600.
    bool knownScreen() const { return screen.isLayout1024() || screen.isLayout800(); }

    TouchScreen screen;
    QTemporaryDir tmp;
    // Built from tmp, so it must stay declared after it.
    QString home = tmp.path() + "/demo";
    platform::ManualClock clock;
    // In force before the constructor's body creates the site.
    platform::ScopedClock scoped{clock};
    QString error;
    bool created = false;
    Form* first = nullptr;
};

// GTEST_SKIP returns from the enclosing function only, so this belongs in the test body, not in a
// helper.
#define SKIP_UNLESS_TOUCH_SCREEN(station)                                                             \
    if (!(station).knownScreen())                                                                     \
    GTEST_SKIP() << "run with ORDALIS_TEST_SCREEN=1024x768 or 800x600 (the screen is "                \
                 << (station).screen.sizeName().toStdString() << ")"
