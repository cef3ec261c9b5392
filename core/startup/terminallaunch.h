#pragma once
// Start of the outside programs a station works with: the order-terminal communication program
// and the fiscal device's interface program. Both are commands of the station's StFisc.ini, a
// program and its arguments started without a shell; an empty command starts nothing.
//
//   [Postazione] ComandoComunicazione   default "MorvikST.exe" (a relative program is looked up in
//                                       the program folder, then on PATH); not installed: nothing.
//   [RegCassa] Interfaccia              the interface program; not started again while the
//                                       process it started last is alive (its id and start
//                                       time are kept in Interfaccia.pid of the program folder).
//   [RegCassa] Percorso                 the fiscal device's exchange folder.
//
// A program that cannot be found or started turns the order terminals off for the run (UsoTarvo240, kept as
// restaurantSettings().palmari).
#include <QString>

extern QString ProgrammaInterfaccia;
extern QString PercorsoRegCassa;

void LanciaModuloComunicazione();
// Ends the communication program this station started (it finishes the job it is printing) and
// waits for it to be gone, up to waitMs; true when none of it runs any more. A restore calls it
// before the files are replaced, so that no program writes to them meanwhile.
bool FermaModuloComunicazione(int waitMs);

// The program and arguments of a command; a relative program is resolved in the program folder,
// else on PATH. Empty program when the command is empty.
struct LaunchCommand {
    QString program;
    QStringList arguments;
    bool found = false;
};
LaunchCommand resolveCommand(const QString& command);
