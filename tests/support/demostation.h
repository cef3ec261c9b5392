#pragma once
// The demo site created and started as the program starts it, in the working mode "ZORID", with
// the table lock between stations on; stopped and its station state reset at the end.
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

// A demo site started in a working mode ("ZORID": the table plan, "CASSA": the till), with the
// table lock between stations on.
struct DemoStation {
    explicit DemoStation(const char* mode = "ZORID", const char* language = "Italiano") {
        SiteOptions options;
        options.demo = true;
        created = createSite(home, options, &error);
        if (!created) return;
        ScriviIni(home + "/StFisc.ini", "SlaveSala", "CheckPostazioneRete", "Vero");
        ScriviIni(home + "/SetUp.ini", "UsoProgramma", "ModalitaLavoro", QString::fromLatin1(mode));
        ScriviIni(home + "/SetUp.ini", "UsoProgramma", "Lingua", QString::fromLatin1(language));
        setPrinterNames([] { return QStringList(); });
        resetStationState();
        installRestaurantWiring();
        first = startStation(home, &error);
    }
    ~DemoStation() {
        UiFixture::stopStation(home);
        setPrinterNames({});
        resetStationState();
        platform::setStationHome({});
    }
    QString lock(int table) const { return LeggiIni(home + "\\Liste.ini", "CodTavolo", QString::number(table), "?"); }
    QString errors() const {
        QFile f(home + "/DataBase/Errori.ini");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir tmp;
    QString home = tmp.path() + "/demo";
    platform::ManualClock clock;
    platform::ScopedClock scoped{clock};
    QString error;
    bool created = false;
    Form* first = nullptr;
};


