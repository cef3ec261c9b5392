#pragma once
// The error log. Every routine catches at its own boundary and logs through TracciaErrore, then
// goes on or leaves; nothing is thrown past a routine.
//
//   try { ... } catch (...) { TracciaErrore(currentError(), "frmClienti", "Form_Load"); }
//   runStep("Mod.Funz.", "apridb errtrace:9", [&] { ... });   // log a failure and go on
#include "platform/apperror.h"

#include <QString>
#include <functional>

// Number of the last logged error (other routines also use it as a status marker), and the step
// marker of long routines. Full 32-bit: errors of outside components keep their numbers.
extern int NumeroErrore;
extern int PassoErrore;

// The error being handled, which TracciaErrore logs and clears.
void setPendingError(int number, const QString& description);
AppError pendingError();

// The exception being handled (inside a catch block) as an AppError; anything that is not an
// AppError becomes error 5 with its text.
AppError currentError();

// Logs the pending error (number 0 and empty description when none) with the object and
// procedure labels. Never throws.
void TracciaErrore(const QString& oggetto, const QString& procedura);
// Makes e the pending error and logs it.
void TracciaErrore(const AppError& e, const QString& oggetto, const QString& procedura);
// The entry of form handlers; the description and number are ignored (the pending error is logged).
void SegnalaErrore(const QString& oggetto, const QString& procedura, const QString& descrizione,
                   const QString& numero);

// Runs a step; a failure is logged with the labels and false is returned.
bool runStep(const QString& oggetto, const QString& procedura, const std::function<void()>& step);

// The log line, without CR LF.
QString errorLogLine(const QString& stationName, const QDateTime& when, const QString& description,
                     int number, const QString& oggetto, const QString& procedura);

// The file the log is written to (the database root's Database\Errori.ini).
QString errorLogFile();

// On the master: the program folder's log is deleted once it is past 12,000 bytes; no copy is kept.
void ControllaFileErrori();
