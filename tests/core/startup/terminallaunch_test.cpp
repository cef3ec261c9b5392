#include "core/startup/terminallaunch.h"
#include "core/settings/zoridini.h"
#include "platform/clock.h"
#include "uifixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A program of the station folder that appends a line to started.txt and stays alive a while.
void writeProgram(UiFixture& site, const QString& name, int seconds) {
    site.writeFile(name, QStringLiteral("#!/bin/sh\necho \"run:$*\" >> started.txt\nsleep %1\n").arg(seconds).toLatin1());
    QFile::setPermissions(site.path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList startedLines(UiFixture& site) {
    QElapsedTimer t;
    t.start();
    QStringList lines;
    while (t.elapsed() < 3000) {
        lines = QString::fromLatin1(site.readFile("started.txt")).split('\n', Qt::SkipEmptyParts);
        if (!lines.isEmpty()) break;
        QThread::msleep(20);
    }
    return lines;
}

}  // namespace

TEST(TerminalLaunch, StartsTheInstalledProgramsWithTheirArguments) {
    UiFixture site;
    writeProgram(site, "MorvikST.exe", 0);
    site.setIni("StFisc.ini", "RegCassa", "Interfaccia", "");
    restaurantSettings().palmari = true;
    LanciaModuloComunicazione();
    EXPECT_EQ(startedLines(site), QStringList{"run:"});
    EXPECT_TRUE(restaurantSettings().palmari);
    EXPECT_TRUE(site.logLines().isEmpty());
}

TEST(TerminalLaunch, InterfaceProgramStartsOnceWhileItRuns) {
    UiFixture site;
    writeProgram(site, "fiscale.sh", 1);
    site.setIni("StFisc.ini", "Postazione", "ComandoComunicazione", "");
    site.setIni("StFisc.ini", "RegCassa", "Interfaccia", "fiscale.sh --porta \"COM 1\"");
    site.setIni("StFisc.ini", "RegCassa", "Percorso", "C:\\Fiscale");
    LanciaModuloComunicazione();
    EXPECT_EQ(startedLines(site), QStringList{"run:--porta COM 1"});
    EXPECT_EQ(ProgrammaInterfaccia, "fiscale.sh --porta \"COM 1\"");
    EXPECT_EQ(PercorsoRegCassa, "C:\\Fiscale");
    LanciaModuloComunicazione();  // still running: not started again
    QThread::msleep(200);
    EXPECT_EQ(startedLines(site).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(site.path("Interfaccia.pid")));
}

// A pid file left from an earlier run (before a reboot, say) whose id now belongs to another
// live process does not stop the start.
TEST(TerminalLaunch, PidOfAnotherProcessDoesNotBlockTheStart) {
    UiFixture site;
    writeProgram(site, "fiscale.sh", 0);
    site.setIni("StFisc.ini", "Postazione", "ComandoComunicazione", "");
    site.setIni("StFisc.ini", "RegCassa", "Interfaccia", "fiscale.sh");
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QByteArray& record : {self + "\n", self + " 1\n"}) {
        SCOPED_TRACE(record.toStdString());
        QFile::remove(site.path("started.txt"));
        site.writeFile("Interfaccia.pid", record);
        LanciaModuloComunicazione();
        EXPECT_EQ(startedLines(site), QStringList{"run:"});
    }
}

TEST(TerminalLaunch, MissingProgramTurnsTheTerminalsOff) {
    UiFixture site;
    site.setIni("StFisc.ini", "RegCassa", "Interfaccia", "C:\\Fiscale\\NonCe.exe");
    restaurantSettings().palmari = true;
    LanciaModuloComunicazione();  // no MorvikST.exe either: that one is simply not started
    EXPECT_FALSE(restaurantSettings().palmari);
    const QStringList log = site.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("Err.N.:53"));
    EXPECT_TRUE(log[0].contains("LanciaModuloComunicazione"));
}

TEST(TerminalLaunch, ProgramThatCannotStartTurnsTheTerminalsOff) {
    UiFixture site;
    site.writeFile("fiscale.sh", "not a program");  // present, not executable
    site.setIni("StFisc.ini", "Postazione", "ComandoComunicazione", "");
    site.setIni("StFisc.ini", "RegCassa", "Interfaccia", "fiscale.sh");
    restaurantSettings().palmari = true;
    LanciaModuloComunicazione();
    EXPECT_FALSE(restaurantSettings().palmari);
    const QStringList log = site.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("Err.N.:53"));
}
