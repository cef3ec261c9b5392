#include "core/base/errorlog.h"

#include "core/base/messages.h"
#include "core/base/secretsettings.h"
#include "core/base/stationstate.h"
#include "core/base/translationpieces.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

int NumeroErrore = 0;
int PassoErrore = 0;

namespace {

AppError& pending() {
    static AppError e;
    return e;
}

constexpr qint64 kMasterLogLimit = 12000;

QString siteLog() { return station().databaseRoot + "\\Database\\Errori.ini"; }
QString stationLog() { return station().programFolder + "\\Database\\Errori.ini"; }
QString fallbackLog() { return station().databaseRoot + "\\Database\\Errori2.ini"; }

int depth = 0;

}  // namespace

void setPendingError(int number, const QString& description) { pending() = AppError(number, description); }

AppError pendingError() { return pending(); }

AppError currentError() {
    try {
        throw;
    } catch (const AppError& e) {
        return e;
    } catch (const std::exception& e) {
        return AppError(ErrNo::InvalidProcedureCall, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return AppError(ErrNo::InvalidProcedureCall, QStringLiteral("Unknown error"));
    }
}

QString errorLogLine(const QString& stationName, const QDateTime& when, const QString& description,
                     int number, const QString& oggetto, const QString& procedura) {
    return QStringLiteral("[") + stationName + "]-" + when.toString("dd/MM/yyyy") + "-" +
           when.toString("HH:mm:ss") + "- Des.:" + description + " Err.N.:" + QString::number(number) +
           " *-" + oggetto + "-" + procedura + "-]";
}

QString errorLogFile() { return siteLog(); }

void TracciaErrore(const QString& oggetto, const QString& procedura) {
    if (depth > 1) return;  // a failure while showing the logger's own message
    ++depth;
    const AppError e = pending();
    pending() = AppError();
    NumeroErrore = e.number;
    const StationState& st = station();
    try {
        const QString line =
            errorLogLine(st.name, platform::now(), maskSecretSettings(e.description), e.number, oggetto, procedura);
        switch (NumeroErrore) {
        case ErrNo::NetworkDisk:
        case ErrNo::InvalidPath:
            MsgBox(translatePiece("Network error. Retry! path:") + st.databaseRoot, vb::OKOnly, st.programTitle);
            platform::appendLine(stationLog(), line);
            break;
        case ErrNo::BadFileName:
            platform::appendLine(stationLog(), line);
            break;
        case ErrNo::NoDefaultPrinter:
            ThemedNotice("Nessuna Stampante A4 Predefinita!", vb::Critical);
            break;
        case ErrNo::DiskNotReady:
            ThemedNotice("Floppy Disk non pronto!", vb::Information);
            break;
        default:
            platform::appendLine(siteLog(), line);
            break;
        }
        if (st.isMaster) ControllaFileErrori();
    } catch (...) {
        const AppError failure = currentError();
        try {
            if (failure.number == ErrNo::FileAlreadyOpen)
                MsgBox(translatePiece("Il File di Tracciamento Errori ha un problema. Contattare Assistenza") +
                           st.databaseRoot,
                       vb::OKOnly, st.programTitle);
            platform::appendLine(fallbackLog(), errorLogLine(st.name, platform::now(), failure.description,
                                                             failure.number, oggetto, procedura));
        } catch (...) {
            // Both logs unreachable: the line is lost, the caller goes on.
        }
    }
    --depth;
}

void TracciaErrore(const AppError& e, const QString& oggetto, const QString& procedura) {
    pending() = e;
    TracciaErrore(oggetto, procedura);
}

void SegnalaErrore(const QString& oggetto, const QString& procedura, const QString&, const QString&) {
    TracciaErrore(oggetto, procedura);
}

bool runStep(const QString& oggetto, const QString& procedura, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        TracciaErrore(currentError(), oggetto, procedura);
        return false;
    }
}

void ControllaFileErrori() {
    try {
        const QString log = platform::localPath(stationLog());
        const QFileInfo info(log);
        // Deleted whole, not truncated: the next line starts a new file.
        if (info.isFile() && info.size() > kMasterLogLimit) QFile::remove(log);
    } catch (...) {
        // gives up silently
    }
}
