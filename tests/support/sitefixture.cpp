/*
 * Builds a station in a temporary folder, points the shared station state at it, and undoes both
 * on destruction. The constructor works in order: folders and INI files, home and state, clock,
 * databases, and last the company row, which needs the databases open. Since the station state is
 * shared, a second fixture alive at the same time would overwrite the first one's. File helpers
 * resolve against the program folder, apart from rootPath and the site log.
 */
#include "sitefixture.h"
#include "sitetemplate.h"

#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/base/stationstate.h"
#include "platform/paths.h"
#include "setup/settings/companyrow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
const char* const kFolders[] = {"DataBase", "Dati", "Morvik", "Stampe", "InterScambio", "Images"};
}

SiteFixture::SiteFixture() : SiteFixture(Options{}) {}

SiteFixture::SiteFixture(const Options& o) {
    program_ = dir_.path() + "/station";
    // A master station is its own root: both paths name one folder, and the second mkpath below
    // finds it already there.
    root_ = o.master ? program_ : dir_.path() + "/root";
    for (const char* f : kFolders) {
        QDir().mkpath(program_ + "/" + f);
        QDir().mkpath(root_ + "/" + f);
    }
    for (const char* ini : {"SetUp.ini", "Liste.ini"}) writeFile(ini, QByteArray());
    // A station refuses a StFisc.ini it cannot read (an empty one too): the station type it holds.
    writeFile("StFisc.ini", o.master ? "[Postazione]\r\nTipo=Amministratore\r\n" : "[Postazione]\r\nTipo=Sala\r\n");
    platform::setStationHome(program_);
    resetStationState();
    StationState& st = station();
    st.name = o.stationName;
    st.computerName = o.stationName;
    st.programFolder = program_;
    st.databaseRoot = root_;
    st.isMaster = o.master;
    st.TipoPostazione = o.master ? "Amministratore" : "Sala";
    st.PostazioneSala = !o.master;
    // scoped_ refers to clock_, so it is made second and dropped first. Without withClock both
    // stay null, and clock() must not be called.
    if (o.withClock) {
        clock_ = std::make_unique<platform::ManualClock>();
        scoped_ = std::make_unique<platform::ScopedClock>(*clock_);
    }
    if (o.withDatabases || o.openDatabases || o.withCompany) {
        // The site's empty databases are the same for every fixture of these options under the
        // test clock: the first makes them, the later ones copy them.
        const QString kind = QStringLiteral("databases-%1-%2-%3")
                                 .arg(o.master ? "master" : "room", o.withBookings ? "bookings" : "nobookings", o.stationName);
        // Files are kept and copied only under the test clock. The kind,
        // "databases-master-bookings-CASSA1" for a default master, leaves out openDatabases and
        // withCompany because the files are kept before either step touches them.
        if (!o.withClock || !KeptFiles::copyInto(kind, dir_.path())) {
            const auto before = o.withClock ? KeptFiles::filesOf(dir_.path()) : std::map<QString, QByteArray>();
            createDatabases(o.withBookings);
            if (o.withClock) KeptFiles::keep(kind, dir_.path(), before);
        }
    }
    if (o.openDatabases || o.withCompany) openDatabases();
    if (o.withCompany) writeCompanyRow({});
}

void SiteFixture::createDatabases(bool withBookings) { createSiteDatabases(withBookings); }

void SiteFixture::openDatabases() {
    apridb();
    ApriDbPuntoCassa();
}

SiteFixture::~SiteFixture() {
    // A window the code under test opened (the drawer's code pad loads the main window) goes with
    // its site: left loaded, the next site's test would find it loaded and its load never run.
    unloadAllForms();
    // deleteLater only queues a deletion, so the queued ones are carried out here, while the
    // databases are still open and the state still points at this site.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeDatabaseSet();
    scoped_.reset();
    resetStationState();
    platform::setStationHome({});
}

QString SiteFixture::path(const QString& relative) const { return program_ + "/" + relative; }
QString SiteFixture::rootPath(const QString& relative) const { return root_ + "/" + relative; }

void SiteFixture::setIni(const QString& file, const QString& section, const QString& key, const QString& value) {
    QByteArray text = readFile(file);
    QList<QByteArray> lines = text.split('\n');
    // Trimming also drops the "\r" that the split leaves, so the "\r\n" added on writing is not
    // doubled.
    for (auto& l : lines) l = l.trimmed();
    const QByteArray head = "[" + section.toLatin1() + "]";
    int s = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].compare(head, Qt::CaseInsensitive) == 0) { s = i; break; }
    const QByteArray entry = key.toLatin1() + "=" + value.toLatin1();
    if (s < 0) {
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        lines << head << entry;
    } else {
        int i = s + 1;
        bool done = false;
        for (; i < lines.size() && !lines[i].startsWith('['); ++i) {
            if (lines[i].split('=').first().trimmed().compare(key.toLatin1(), Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                done = true;
                break;
            }
        }
        // Here i is the next section's header or the end. With "[A]", "x=1", "[B]", a new y=2 goes
        // in at index 2, after x=1 and still inside [A].
        if (!done) lines.insert(i, entry);
    }
    QByteArray out;
    for (const auto& l : lines)
        if (!l.isEmpty() || !out.isEmpty()) out += l + "\r\n";
    writeFile(file, out);
}

void SiteFixture::writeFile(const QString& relative, const QByteArray& bytes) {
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

// A missing file reads as empty, which lets setIni create one from nothing.
QByteArray SiteFixture::readFile(const QString& relative) const {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString SiteFixture::errorLog() const { return QString::fromLatin1(readFile("DataBase/Errori.ini")); }

// On a master station this is the same file errorLog() reads.
QString SiteFixture::siteErrorLog() const {
    QFile f(rootPath("DataBase/Errori.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}
