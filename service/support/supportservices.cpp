#include "service/support/supportservices.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/secretsettings.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/data/databaseset.h"
#include "core/dialogs/msgbox.h"
#include "core/forms/formregistry.h"
#include "core/outside/mail.h"
#include "core/startup/mainroutine.h"
#include "core/startup/operatorlogin.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/privatetemp.h"
#include "platform/textfile.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {

const QString kName = QStringLiteral("OnlineService");
const QString kSection = QStringLiteral("Assistenza");

QString setUp() { return settings::filePath(settings::File::StationSetUp); }

QTimer* tillTimer() {
    for (const QString& name : {startwin::Cassa, startwin::Cassa + QStringLiteral("800x600")}) {
        Form* till = formregistry::find(name);
        if (auto* t = till ? till->findChild<QTimer*>(QStringLiteral("TimerCheck")) : nullptr) return t;
    }
    return nullptr;
}

QByteArray fileBytes(const QString& localFile) {
    QFile f(localFile);
    if (!f.open(QIODevice::ReadOnly)) throw AppError(75, localFile);
    return f.readAll();
}

QByteArray sanitisedIni(const QString& localFile) {
    return platform::encode1252(blankSecretSettings(platform::decode1252(fileBytes(localFile))));
}

// A copy of a database file with the operators' passwords (their hashes and the old password
// numbers) emptied; the file itself is only read.
QByteArray sanitisedDatabase(const QString& localFile) {
    const QString copy = platform::privateTempFolder() + QStringLiteral("/support-copy.sqlite");
    QFile::remove(copy);
    if (!QFile::copy(localFile, copy)) throw AppError(75, localFile);
    QByteArray bytes;
    try {
        {
            platform::Database db(QStringLiteral("dbCopiaAssistenza"));
            db.open(copy);
            if (db.hasTable(QStringLiteral("Turni"))) {
                db.exec(QStringLiteral("UPDATE Turni SET PasswordHash = NULL, Maggiorazione = NULL"));
                db.exec(QStringLiteral("VACUUM"));  // no old page keeps them
            }
            db.close();
        }
        bytes = fileBytes(copy);
    } catch (...) {
        QFile::remove(copy);
        throw;
    }
    QFile::remove(copy);
    return bytes;
}

}  // namespace

bool isServicePassword(const QString& typed) { return isGuestPassword(typed); }

QString supportMailAddress() {
    return LeggiIni(setUp(), kSection, QStringLiteral("MailAssistenza"), QStringLiteral("assistenza@ordalis.it"));
}

QString supportPage(SupportPage page) {
    struct Row {
        const char* key;
        const char* fallback;
    };
    static const Row rows[] = {
        {"SitoWeb", "https://www.ordalis.it"},
        {"PaginaTabacchi", "https://www.adm.gov.it/portale/monopoli/tabacchi/prezzi"},
        {"SkypeIta", "https://www.skype.com/it/get-skype/"},
        {"SkypeEng", "https://www.skype.com/en/get-skype/"},
        {"TeamViewerIta", "https://www.teamviewer.com/it/download/"},
        {"TeamViewerEng", "https://www.teamviewer.com/en/download/"},
    };
    const Row& r = rows[int(page)];
    return LeggiIni(setUp(), kSection, QString::fromLatin1(r.key), QString::fromLatin1(r.fallback));
}

WebOpener& webOpener() {
    static WebOpener f;
    return f;
}

bool openWebPage(const QString& address, const QString& procedure) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        TracciaErrore(AppError(5, QStringLiteral("Not a web address: ") + address), kName, procedure);
        return false;
    }
    return runStep(kName, procedure, [&] { webOpener()(url.toString()); });
}

SupportMail errorLogMail() {
    SupportMail m;
    m.to = supportMailAddress();
    m.subject = station().italian() ? QStringLiteral("Richiesta Intervento") : QStringLiteral("Request");
    m.text = QStringLiteral("Vexano Mail: Assistenza");
    m.attachment = errorLogFile();
    return m;
}

bool sendErrorLogToSupport() {
    bool sent = false;
    runStep(kName, QStringLiteral("CkServizi_Click"), [&] {
        const SupportMail m = errorLogMail();
        sent = INVIA_MAIL(m.to, m.subject, m.text, QString(), QString(), m.attachment);
    });
    NewMsgBox(sent ? QStringLiteral("File di Log Inviato Correttamente")
                   : QString::fromUtf8("Il File di Log NON è stato Inviato! Controllare Outlook e la propria mail di invio."),
              6, QStringLiteral("Servizi On-Line"));
    return sent;
}

QuietPeriod::QuietPeriod() {
    polling_ = TimerTarvo240().isActive();
    TimerTarvo240().stop();
    if (QTimer* t = tillTimer()) {
        till_ = t->isActive();
        t->stop();
    }
    runStep(kName, QStringLiteral("CmdInvioMailArchivi_Click"), [] { ChiudiDB(); });
}

QuietPeriod::~QuietPeriod() {
    runStep(kName, QStringLiteral("CmdInvioMailArchivi_Click"), [] { apridb(); });
    runStep(kName, QStringLiteral("CmdInvioMailArchivi_Click"), [] { ApriDbPuntoCassa(); });
    if (polling_) TimerTarvo240().start();
    if (till_)
        if (QTimer* t = tillTimer()) t->start();
}

QString supportArchivePath() { return station().programFolder + QStringLiteral("\\FileAssistenza.zip"); }

QList<platform::ZipEntry> supportArchiveEntries() {
    QList<platform::ZipEntry> entries;
    const QString program = platform::localPath(station().programFolder);
    const QDir dir(program);
    for (const QString& ini : dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        entries.append({ini, sanitisedIni(dir.filePath(ini))});
    const QString dati = platform::localPath(station().programFolder + QStringLiteral("\\Dati"));
    if (QDir(dati).exists()) {
        QStringList files;
        QDirIterator it(dati, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort(Qt::CaseInsensitive);
        for (const QString& file : files) {
            const QString inside = QStringLiteral("Dati/") + QDir(dati).relativeFilePath(file);
            const bool ini = file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
            const bool database = file.endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive);
            entries.append({inside, ini ? sanitisedIni(file) : database ? sanitisedDatabase(file) : fileBytes(file)});
        }
    }
    const QString log = platform::localPath(errorLogFile());
    if (QFile::exists(log)) entries.append({QStringLiteral("DataBase/Errori.ini"), sanitisedIni(log)});
    return entries;
}

ArchiveWriter& supportArchiveWriter() {
    static ArchiveWriter f;
    return f;
}

namespace {
void resetSupportSeams() {
    webOpener() = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    supportArchiveWriter() = [](const QString& path, const QList<platform::ZipEntry>& entries) {
        platform::writeZipArchive(path, entries);
    };
}
const bool seams = [] {
    resetSupportSeams();
    return registerStateReset(&resetSupportSeams);
}();
}  // namespace

bool makeSupportArchive(const std::function<void(bool)>& busy) {
    const QString answer =
        NewMsgBox(QStringLiteral("Vuoi inviare mail per assistenza? (accertarsi che la connessione internet sia attiva)"), 4,
                  QStringLiteral("Assistenza on line"));
    if (answer == QLatin1String("7")) return false;
    if (busy) busy(true);
    bool made = false;
    {
        QuietPeriod quiet;
        made = runStep(kName, QStringLiteral("CmdInvioMailArchivi_Click"),
                       [] { supportArchiveWriter()(supportArchivePath(), supportArchiveEntries()); });
    }
    if (busy) busy(false);
    if (!made) NewMsgBox(QStringLiteral("Archivio di assistenza NON creato: vedere il registro errori."), 0, QStringLiteral("Assistenza on line"));
    return made;
}
