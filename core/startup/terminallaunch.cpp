#include "core/startup/terminallaunch.h"

#include "core/base/errorlog.h"
#include "core/base/inifiles.h"
#include "core/base/settingrules.h"
#include "core/base/stationstate.h"
#include "core/settings/zoridini.h"
#include "platform/paths.h"
#include "platform/processrecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

QString ProgrammaInterfaccia;
QString PercorsoRegCassa;

namespace {

// A program that cannot be started (error 53) turns the order terminals off for the run.
void log() {
    const AppError e = currentError();
    if (e.number == ErrNo::FileNotFound) restaurantSettings().palmari = false;
    TracciaErrore(e, "ModuloRistorante", "LanciaModuloComunicazione");
}

QString stationStFisc() { return settings::filePath(settings::File::StationStFisc); }
QString pidFile() { return platform::localPath(station().programFolder) + "/Interfaccia.pid"; }

// The pid file holds "<pid> <start time>" of the process started last.
bool recordedProcessAlive(const QByteArray& record) {
    const QList<QByteArray> parts = record.simplified().split(' ');
    if (parts.size() != 2) return false;
    return platform::processAlive(parts.at(0).toLongLong(), parts.at(1));
}

// The started program learns the station's folder and the station's process (ORDALIS_HOME,
// ORDALIS_STATION_PID): the order-terminal program ends with the station.
qint64 start(const LaunchCommand& c) {
    if (!c.found) throw AppError(ErrNo::FileNotFound, "File not found: " + c.program);
    QProcess p;
    p.setProgram(c.program);
    p.setArguments(c.arguments);
    const QString folder = platform::localPath(station().programFolder);
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORDALIS_HOME", folder);
    env.insert("ORDALIS_STATION_PID", QString::number(QCoreApplication::applicationPid()));
    p.setProcessEnvironment(env);
    qint64 pid = 0;
    if (!p.startDetached(&pid)) throw AppError(ErrNo::FileNotFound, "Cannot start " + c.program);
    return pid;
}

}  // namespace

LaunchCommand resolveCommand(const QString& command) {
    LaunchCommand c;
    const QStringList parts = QProcess::splitCommand(command.trimmed());
    if (parts.isEmpty()) return c;
    c.program = parts.first();
    c.arguments = parts.mid(1);
    const bool hasFolder = c.program.contains('/') || c.program.contains('\\');
    if (hasFolder || QDir::isAbsolutePath(c.program)) {
        const QString local = platform::localPath(c.program);
        c.found = QFileInfo(local).isFile();
        if (c.found) c.program = local;
        return c;
    }
    const QString inProgram = platform::localPath(station().programFolder + "\\" + c.program);
    if (QFileInfo(inProgram).isFile()) {
        c.program = inProgram;
        c.found = true;
        return c;
    }
    // Beside this program, then on the path; a Windows name without its ".exe" as well.
    QStringList names{c.program};
    if (c.program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) names << c.program.chopped(4);
    for (const QString& name : names) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        if (QFileInfo(beside).isFile() && QFileInfo(beside).isExecutable()) {
            c.program = beside;
            c.found = true;
            return c;
        }
    }
    for (const QString& name : names) {
        const QString onPath = QStandardPaths::findExecutable(name);
        if (!onPath.isEmpty()) {
            c.program = onPath;
            c.found = true;
            return c;
        }
    }
    return c;
}

namespace {
// The communication program this station started: its id and start time.
struct Started {
    qint64 pid = 0;
    QByteArray startTime;
};
Started& communication() {
    static Started s;
    return s;
}
}  // namespace

void LanciaModuloComunicazione() {
    try {
        const QString command = LeggiIni(stationStFisc(), "Postazione", "ComandoComunicazione", "MorvikST.exe");
        const LaunchCommand c = resolveCommand(command);
        if (c.found) {  // not installed: the station works without it
            const qint64 pid = start(c);
            communication() = {pid, platform::processStartTime(pid)};
        }
    } catch (...) {
        log();
    }
    try {
        ProgrammaInterfaccia = LeggiIni(stationStFisc(), "RegCassa", "Interfaccia", "");
        PercorsoRegCassa = LeggiIni(stationStFisc(), "RegCassa", "Percorso", "");
    } catch (...) {
        log();
    }
    try {
        const LaunchCommand c = resolveCommand(ProgrammaInterfaccia);
        if (c.program.isEmpty()) return;
        QFile f(pidFile());
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray record = f.readAll();
            f.close();
            if (recordedProcessAlive(record)) return;
        }
        const qint64 pid = start(c);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray::number(pid) + ' ' + platform::processStartTime(pid) + '\n');
    } catch (...) {
        log();
    }
}

bool FermaModuloComunicazione(int waitMs) {
    const Started s = communication();
    if (s.pid <= 0) return true;
    const bool gone = platform::endProcessAndWait(s.pid, s.startTime, waitMs);
    if (gone) communication() = {};
    return gone;
}
