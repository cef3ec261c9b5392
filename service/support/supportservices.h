#pragma once
// The support services of the online-services window as plain functions: the service password,
// the error-log mail to support, the support archive and the web pages, each with the settings it
// reads (SetUp.ini of the program folder, section [Assistenza]).
#include "platform/ziparchive.h"

#include <QList>
#include <QString>
#include <functional>

// The service password is the site's administrator password (StFisc.ini [TrasmissioneDati]
// PasswordOspite, kept as the hash of its upper-cased text): the typed text in any case matches.
bool isServicePassword(const QString& typed);

// Settings of the installation: the support address and the pages the window shows.
enum class SupportPage { Site, TobaccoPrices, SkypeIt, SkypeEn, TeamViewerIt, TeamViewerEn };
QString supportMailAddress();
QString supportPage(SupportPage page);

// Opens a web page with the desktop's browser. Only http and https addresses are opened; any
// other is refused and logged ("OnlineService", procedure). False when not opened.
bool openWebPage(const QString& address, const QString& procedure);
using WebOpener = std::function<void(const QString& url)>;
WebOpener& webOpener();  // the desktop's browser unless a test installs another

// The error-log mail: recipient, subject by language, text and the logger's file attached.
struct SupportMail {
    QString to, subject, text, attachment;
};
SupportMail errorLogMail();
// Sends it through INVIA_MAIL and shows the result (title "Servizi On-Line"); true when sent.
bool sendErrorLogToSupport();

// Holds the program quiet while files are copied whole: the polling timer and the till's timer
// stopped, every database closed; the end reopens the databases and restarts the timers that ran,
// also when the work in between failed.
class QuietPeriod {
public:
    QuietPeriod();
    ~QuietPeriod();
    QuietPeriod(const QuietPeriod&) = delete;
    QuietPeriod& operator=(const QuietPeriod&) = delete;

private:
    bool polling_ = false;
    bool till_ = false;
};

// The support archive FileAssistenza.zip in the program folder: the program folder's INI files
// and the Dati folder, with every secret setting blanked in the INI copies and the operators'
// passwords emptied in the database copies, and the error log.
QString supportArchivePath();
QList<platform::ZipEntry> supportArchiveEntries();
using ArchiveWriter = std::function<void(const QString& path, const QList<platform::ZipEntry>& entries)>;
ArchiveWriter& supportArchiveWriter();  // platform::writeZipArchive unless a test installs another
// "Invia Richiesta": asks first; on yes packs the archive in a quiet period (busy is shown on
// and off around it). True when the archive was made.
bool makeSupportArchive(const std::function<void(bool)>& busy = {});
