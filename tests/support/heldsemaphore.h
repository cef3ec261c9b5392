#pragma once
// The database semaphore held by a live station of another machine: Semaforo.NOk naming its holder,
// so that a take waits for it through its whole wait.
#include <QFile>
#include <QString>

inline void holdSemaphoreElsewhere(const QString& nokPath) {
    QFile f(nokPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("otherhost 12 345 SALA2 1");
}
