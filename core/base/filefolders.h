#pragma once
// Files and folders outside the databases: copy and move, viewers, the removable unit and its
// backup folder, the program-folder marker, the purge of old files, and the shut-down.
//
// Shut-down settings, in the station's own StFisc.ini [Postazione]:
//   SpegniPC         "Vero" lets the station power the PC off; anything else (default "Falso")
//                    leaves the PC on and the program running.
//   ComandoSpegniPC  the power-off command, a program and its arguments started without a shell
//                    (default "systemctl poweroff").
#include <QString>
#include <functional>

// Copies source to destination when the destination does not exist yet; true when the
// destination exists at the end. With move set, the source goes only after a copy was made.
bool EseguiCopiaFile(const QString& source, const QString& destination, bool& move);

// A text made fit to be one component of a path: folder separators, drive marks, wildcards and
// control characters become "_", and a name of dots alone ("." or "..") becomes underscores.
QString safeFileComponent(QString text);

// Opens a text file in the desktop's viewer, and a manual of the program folder's Manuale.
void AnteprimaFileNotepad(const QString& file);
void VediHelp(const QString& fileName);

// Reads the removable unit, makes sure its Vexano and backup folders exist and answers the unit
// in use: "c:" when the configured one cannot be used.
QString VerificaUnitaRemovibile();
// After a failed pre-bill write: says so and moves the backup unit to "c:" on this station for
// this run; no settings file is written.
void CambiaUnitàPreconto();

// Rewrites C:\DovePRG.ini with the program folder and creates the program's Bak folder.
void SavePath_CheckDB();

// Deletes the files of folder last written more than days before today (local dates). archive:
// copy each one first into the bills history of the year; textOnly: only *.txt, and a path
// holding "TAV" is kept.
void EliminaFileScaduti(const QString& folder, bool archive, qint16 days, bool textOnly);
// Copies root\Fatture-Ricevute\fileName into its StoricoYYYY subfolder. Throws on failure.
void ArchiviaFileAnno(const QString& fileName);

// Closes the order and table-plan windows, starts the power-off command and unloads the main
// window (also when the command cannot be started), when the station allows it (SpegniPC).
// Answers whether the power-off was started.
bool SpegniComputer();

QString RisoluzioneVideo();
qint32 IndirizzoCallback(qint32 value);

// The window steps of the shut-down, installed by the main window.
struct ShutdownWindows {
    std::function<void()> closeOrderAndTablePlan;
    std::function<void()> unloadMainWindow;
};
void setShutdownWindows(ShutdownWindows w);
