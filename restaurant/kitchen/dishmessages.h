#pragma once
// Dish messages and the fallbacks that keep a ticket from being lost.
//
//   InviaMsgPerPiatto("NEW", "2 Tagliata", "45", "Sala1", "12", "");   // a short ticket for the
//                                     // centre named by the dish's TabellaMessaggiPiatto row
//   EseguiCopiaComandaSuSlave(file, "3", "\\\\PC2", "Stampa7.txt");     // into PC2's InterScambioStampe
#include <QString>
#include <QStringList>

// Writes and queues the message ticket of a dish line ("PRINTER", shared queue under the flag).
// Nothing for a dish without a message row (answers true). False when the ticket was not queued:
// no active centre of that name, no port (logged), port 0 without a fallback, or a failure.
bool InviaMsgPerPiatto(const QString& stato, const QString& piatto, const QString& codPiatto, const QString& sala,
                       const QString& tavolo, const QString& attesa);

// Appends the three-line fallback notice to ticket and answers the port to use instead: the
// centre named "CUCINA" (ignoring case) of the centre state list, else the last named centre;
// 0 when the list holds none.
qint16 TrovaPortaXCentro(QStringList& ticket);

// Copies a print file into the InterScambioStampe folder of another station, as
// <station>\<program folder>\InterScambioStampe\<file>_<port>.txt with every ":" removed. The
// station must be given as "\\host" (a trailing backslash allowed) so the copy lands only in a
// share of the station's share map; file and port must be plain names. An existing copy is
// kept. A trace line is logged after every attempt. True when the copy was made.
bool EseguiCopiaComandaSuSlave(const QString& sorgente, const QString& porta, const QString& percorsoPc,
                               const QString& nomeFile);
