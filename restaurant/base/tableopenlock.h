#pragma once
// The table-open lock between stations, the one lock the table plan takes when a table is opened.
//
// The lock is root\Liste.ini [CodTavolo] <table> = "Open" / "Close", kept only while root
// StFisc.ini [SlaveSala] CheckPostazioneRete is on. Taking it is one compare-and-set under the
// INI file's lock, so of two stations pressing the same table only one finds it free. The taker
// is recorded in [CodTavoloPostazione] <table> in the same step. An "Open" entry warns whoever
// left it (an older station writes no holder; a program that stopped with the table open leaves
// it "Open" until some station closes the table).
#include <QString>

#include <functional>

// open true: takes the lock, or, when another station holds it, asks; "Conferma" answers false
// (do not open), "Annulla" true (the entry stays "Open", held by this program from then on). open
// false: writes "Close", in one step with the check that the hold is this program's (a hold taken
// from it meanwhile stays). True also whenever the switch is off.
bool AccessoAperturaTavolo(const QString& table, bool open);

// The compare-and-set alone: true when the entry was free and is now "Open".
bool takeTableLock(const QString& table);

// The step just before a close frees the entry (the timing tests stop a station there).
enum class TableLockStage { HolderClearedBeforeClose };
extern std::function<void(TableLockStage)> tableLockStageHook;
