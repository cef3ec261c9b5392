#pragma once
// Print files on the station's own serial ticket printer: each markup line turned into ESC/POS
// bytes (FiltroTagStampa), the file sent line by line (stampafile), fed and cut.
#include <QByteArray>
#include <QString>
#include <functional>

// One markup line as the bytes to send ("|B" emphasised, "|C"/"|L"/"|R" alignment, "|N" reset,
// "|D"/"|H" double height; any other tag drops itself and the text before it), ended by CR LF.
// The line is consumed: it is left holding the text after the last tag.
QByteArray FiltroTagStampa(QString& TagLinea);

// The port a copied print file names: the number between the "_" and the "." of the file name
// (not of its folders); 0 when there is none.
qint16 portFromPrintFileName(const QString& path);

// Prints the file on port (0: taken from the file name, written back) and deletes it once every
// byte was written; a file that could not be printed (the port did not open, a write failed)
// stays for a later pass and the user is told which port's printer failed (once, until it prints
// again), one whose name carries no port is deleted unprinted (both logged "stampafile, ma di
// porta"). An error deleting the file is shown and logged. True when printed.
bool stampafile(const QString& path, qint16& port);

// Closes the serial line stampafile opened (the argument is not used: there is one such line); an
// error is logged ("PortToClose") and goes no further.
void ClosePort(qint16& PortToClose);

// Kept for the callers of the main window's print procedures: it prints nothing and returns at once.
void ProcStampa(const QString& sNomeDb, const QString& sQuery, const QString& TitoloStampa);

// The serial line stampafile writes to; the station's serial line by default. Tests record.
struct LocalPortServices {
    std::function<bool(qint16 port)> open;
    std::function<bool(const QByteArray& bytes)> write;
    std::function<void()> close;
};
LocalPortServices& localPortServices();
