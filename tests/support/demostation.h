#pragma once
// The demo site created and started as the program starts it, in the working mode "ZORID", with
// the table lock between stations on; stopped and its station state reset at the end.
#include "sitetemplate.h"
#include "uifixture.h"
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/forms/form.h"
#include "core/startup/mainroutine.h"
#include "core/startup/sitecreation.h"
#include "core/startup/startup.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "restaurant/startup/restaurantwiring.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

// How the demo station starts.
struct DemoOptions {
    QString mode = "ZORID";             // "ZORID": the table plan, "CASSA": the till
    QString language = "Italiano";
    QString screen;                     // SetUp.ini [SchermoProdotti] Grafica; empty: the site's own
    bool tableLock = true;              // the table lock between stations
    bool resetFirst = true;             // false: the wiring exactly as the library installed it at load
    std::function<void(const QString& home)> beforeStart;  // on the created site, before the start
    // Makes the site in home instead of a new demo site (a copy of a kept one); false with error set
    // when it cannot.
    std::function<bool(const QString& home, QString* error)> makeSite;
};

// A demo site started in a working mode ("ZORID": the table plan, "CASSA": the till).
struct DemoStation {
    explicit DemoStation(const char* mode = "ZORID", const char* language = "Italiano")
        : DemoStation(DemoOptions{QString::fromLatin1(mode), QString::fromLatin1(language)}) {}
    explicit DemoStation(const DemoOptions& o) : resetAtEnd(o.resetFirst) {
        SiteOptions options;
        options.demo = true;
        // A fresh start resets what creating the site left in the station's state, so a copy of
        // the build's kept demo site serves as well as one made here.
        if (o.makeSite) created = o.makeSite(home, &error);
        else created = (o.resetFirst && copyDemoSite(home)) || createSite(home, options, &error);
        if (!created) return;
        if (o.tableLock) ScriviIni(home + "/StFisc.ini", "SlaveSala", "CheckPostazioneRete", "Vero");
        ScriviIni(home + "/SetUp.ini", "UsoProgramma", "ModalitaLavoro", o.mode);
        ScriviIni(home + "/SetUp.ini", "UsoProgramma", "Lingua", o.language);
        if (!o.screen.isEmpty()) ScriviIni(home + "/SetUp.ini", "SchermoProdotti", "Grafica", o.screen);
        if (o.beforeStart) o.beforeStart(home);
        setPrinterNames([] { return QStringList(); });
        if (o.resetFirst) {
            resetStationState();
            installRestaurantWiring();
        }
        first = startStation(home, &error);
    }
    ~DemoStation() {
        UiFixture::stopStation(home);
        setPrinterNames({});
        resetStationState();
        if (!resetAtEnd) installRestaurantWiring();
        platform::setStationHome({});
    }
    DemoStation(const DemoStation&) = delete;
    DemoStation& operator=(const DemoStation&) = delete;
    QString lock(int table) const { return LeggiIni(home + "\\Liste.ini", "CodTavolo", QString::number(table), "?"); }
    QString errors() const {
        QFile f(home + "/DataBase/Errori.ini");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    bool resetAtEnd = true;
    QTemporaryDir tmp;
    QString home = tmp.path() + "/demo";
    platform::ManualClock clock;
    platform::ScopedClock scoped{clock};
    QString error;
    bool created = false;
    Form* first = nullptr;
};


