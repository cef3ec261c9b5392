/*
 * Swaps the TZ variable for the object's lifetime, calling tzset after each change so that the C
 * library takes up the new zone.
 */
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Sets the local time zone for a scope.
struct LocalTimeZone {
    QByteArray old;
    // Tells an unset TZ from an empty one, as qgetenv returns an empty array for both.
    bool had;
    explicit LocalTimeZone(const char* tz) : old(qgetenv("TZ")), had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", tz);
        tzset();
    }
    ~LocalTimeZone() {
        if (had) qputenv("TZ", old);
        else qunsetenv("TZ");
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;
};
