#pragma once
// The database semaphore held by a live station of another machine: Semaforo.NOk naming its holder,
// so that a take waits for it through its whole wait (an empty Semaforo.NOk is the trace of a
// stopped station, taken over after 2 s).
#include <QFile>
#include <QString>

inline void holdSemaphoreElsewhere(const QString& nokPath) {
    QFile f(nokPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("otherhost 12 345 SALA2 1");
}
