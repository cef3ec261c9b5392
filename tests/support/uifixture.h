#pragma once
// A site folder for window tests: the SiteFixture with its manual clock, interface settings and
// translation list at their defaults, and every window unloaded and deleted at the end.
#include "sitefixture.h"

#include <QString>

class UiFixture : public SiteFixture {
public:
    UiFixture();
    explicit UiFixture(const Options& o);
    ~UiFixture();

    // The error log of the database root, as text lines.
    QStringList logLines() const;
    // The English interface with the given translation rows (Italian, translation).
    void useEnglish(const QList<QPair<QString, QString>>& rows);

    static void flushDeletes();
    // Stops a station started by startStation in folder home: timers, windows, databases, its lock.
    static void stopStation(const QString& home);
};
