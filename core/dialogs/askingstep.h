#pragma once
// A step that asks what to do when it fails: the failure is logged, then the error box
// ("Problemi nello svolgere correttamente la funzione! " and the description, Abort, Retry and
// Ignore, title "MESSAGGIO DI ERRORE") lets the user run the step again (Retry), go on without it
// (Ignore: true) or leave (Abort: false).
//
//   if (!askingStep(name(), "CaricaModPagamento", [&] { ... })) return;
//
// The box never shows while a unit of work is open: a step writes in a unit of its own, which its
// failure has rolled back by the time the box would show; a failure inside a unit opened by the
// caller is logged and the step leaves (false) without asking.
#include <QString>
#include <functional>

bool askingStep(const QString& object, const QString& procedure, const std::function<void()>& step);
