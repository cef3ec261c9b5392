#pragma once
// Entry of the Ordalis program: command line, station folder, then the start-up sequence.
#include <QString>
#include <QWidget>
#include <memory>

int runOrdalis(int argc, char** argv);

// Starts the station whose folder is home and returns its first window (not shown), or null
// with a message. The program and the start-up benchmark use it.
std::unique_ptr<QWidget> startStation(const QString& home, QString* error);
