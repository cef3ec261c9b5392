#pragma once
// Entry of the Ordalis program: command line, station folder, then the start-up sequence.
#include <QString>
#include <functional>

class Form;

int runOrdalis(int argc, char** argv);

// Starts the station whose folder is home: one copy per station folder (a second one ends at
// once, silently), the start-up window's checks, then the main routine. Returns the first working
// window (shown), or null with a reason when the start stopped or the working mode shows none. A
// start lock that cannot be written and an unknown working mode are also told in a message box.
// The program and the start-up benchmark use it.
Form* startStation(const QString& home, QString* error);

// Takes the station folder's instance lock (Ordalis.lock), held until the process ends or
// releaseStationLock. False when another live process holds it, or (with failure set to what is
// wrong) when the lock cannot be written at all, as in a read-only folder.
bool acquireStationLock(const QString& home, QString* failure = nullptr);
void releaseStationLock(const QString& home);

// The steps of a start after which a stopped station leaves its traces on the site (the kill tests
// stop it there): the start lock taken, the semaphore freed, the files brought to the program's
// schema, the databases opened, the order-terminal program started.
enum class StartupStage { LockTaken, SemaphoreFreed, SchemaUpToDate, DatabasesOpened, TerminalStarted };
extern std::function<void(StartupStage)> startupStageHook;
void reachStartupStage(StartupStage stage);
