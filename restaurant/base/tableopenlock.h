#pragma once
// The table-open lock between stations, the one lock the table plan takes when a table is opened.
//
// The lock is root\Liste.ini [CodTavolo] <table> = "Open" / "Close", kept only while root
// StFisc.ini [SlaveSala] CheckPostazioneRete is on. Taking it is one compare-and-set under the
// INI file's lock, so of two stations pressing the same table only one finds it free. The taker
// is recorded in [CodTavoloPostazione] <table>; an entry left "Open" by a program of this machine
// that is gone (killed while the table was open), or with no holder, is taken over without a
// question.
#include <QString>

#include <functional>

// open true: takes the lock, or, when another station holds it, asks; "Conferma" answers false
// (do not open), "Annulla" true (the entry stays "Open"). open false: writes "Close". True
// also whenever the switch is off.
bool AccessoAperturaTavolo(const QString& table, bool open);

// The compare-and-set alone: true when the entry was free and is now "Open".
bool takeTableLock(const QString& table);

// The steps between the two writes of a take and of a release, where a stopped station leaves the
// entry "Open" with no holder (the kill tests stop a station there).
enum class TableLockStage { OpenBeforeHolder, HolderClearedBeforeClose };
extern std::function<void(TableLockStage)> tableLockStageHook;
