/*
 * Starts the station's communication module and its cash register interface from the commands in
 * StFisc.ini. Each command is first resolved to a program on disk, then started detached in the
 * program folder. The interface's process number goes to a file, so that the next launch finds a
 * running one and does not start a second.
 */
#include "core/terminallaunch.h"

#include "core/errorlog.h"
#include "core/inifiles.h"
#include "core/stationstate.h"
#include "core/zoridini.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>

QString ProgrammaInterfaccia;
QString PercorsoRegCassa;

namespace {

void log() { TracciaErrore(currentError(), "ModuloRistorante", "LanciaModuloComunicazione"); }

QString stationStFisc() { return station().programFolder + "\\StFisc.ini"; }
QString pidFile() { return platform::localPath(station().programFolder) + "/Interfaccia.pid"; }

// Signal 0 only asks whether the process exists. The test for a positive number matters because
// kill addresses whole process groups with 0 or less, and an unreadable file parses as 0.
bool processAlive(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

qint64 start(const LaunchCommand& c) {
    if (!c.found) {
        restaurantSettings().palmari = false;
        throw AppError(ErrNo::FileNotFound, "File not found: " + c.program);
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(c.program, c.arguments, platform::localPath(station().programFolder), &pid))
        throw AppError(ErrNo::FileNotFound, "Cannot start " + c.program);
    return pid;
}

}  // namespace

// A command with a folder in it is looked up there and nowhere else; a bare name is tried in the
// program folder, then on the search path. When nothing is found, program keeps the name as typed
// for the error message.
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
    const QString onPath = QStandardPaths::findExecutable(c.program);
    if (!onPath.isEmpty()) {
        c.program = onPath;
        c.found = true;
    }
    return c;
}

void LanciaModuloComunicazione() {
    try {
        const QString command = LeggiIni(stationStFisc(), "Postazione", "ComandoComunicazione", "MorvikST.exe");
        const LaunchCommand c = resolveCommand(command);
        if (c.found) start(c);  // not installed: the station works without it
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
        // A blank entry means that no interface is configured.
        if (c.program.isEmpty()) return;
        QFile f(pidFile());
        if (f.open(QIODevice::ReadOnly)) {
            const qint64 pid = f.readAll().trimmed().toLongLong();
            // Closed here because the same object is opened again for writing below.
            f.close();
            if (processAlive(pid)) return;
        }
        const qint64 pid = start(c);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QByteArray::number(pid) + "\n");
    } catch (...) {
        log();
    }
}
