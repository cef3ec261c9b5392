#pragma once
// A site folder in a temporary directory: the station folder (master: also the database root),
// its INI files with chosen keys, the folder layout, and the station state pointing at it.
// Restores the station state and the clock on destruction.
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "platform/clock.h"

class SiteFixture {
public:
    struct Options {
        bool master = true;               // false: a room station whose root is <tmp>/root
        QString stationName = "CASSA1";
        bool withClock = true;            // install a ManualClock (waits take no wall time)
        bool withDatabases = false;       // create every database file of the site from schema/
        bool withBookings = true;         // ... including the booking database
        bool openDatabases = false;       // ... and open the database set (apridb, ApriDbPuntoCassa)
        // The company record, as the company data window saves it with its boxes left empty
        // (databases made and opened): a site in use has one, a new site has none. Its prints
        // carry no company lines.
        bool withCompany = false;
    };
    SiteFixture();
    explicit SiteFixture(const Options& o);
    ~SiteFixture();

    QString programFolder() const { return program_; }
    QString root() const { return root_; }
    QString path(const QString& relative) const;  // under the program folder
    QString rootPath(const QString& relative) const;

    // Writes [section] key=value into an INI file of the program folder (created when missing),
    // directly as text, so tests do not depend on the INI routines they may be testing.
    void setIni(const QString& file, const QString& section, const QString& key, const QString& value);
    void writeFile(const QString& relative, const QByteArray& bytes);
    QByteArray readFile(const QString& relative) const;

    // The error logs: the program folder's (station log) and the database root's (site log).
    QString errorLog() const;
    QString siteErrorLog() const;

    platform::ManualClock& clock() { return *clock_; }

    // The site's database files (and the station's own order-terminal copy when not master).
    void createDatabases(bool withBookings = true);
    // Opens the database set as start-up does; the set is closed again on destruction.
    void openDatabases();

private:
    QTemporaryDir dir_;
    QString program_, root_;
    std::unique_ptr<platform::ManualClock> clock_;
    std::unique_ptr<platform::ScopedClock> scoped_;
};
