#pragma once
// Documents of the ticket printer queued for the order-terminal program: one CodaComandi row per
// sheet (the shared queue under the flag on the master, the station's own copy elsewhere).
//
//   AvvisoStampaMorvik("PRECONTO", file, "Ric_FatB", 0);   // a long pre-bill goes on two sheets
//
// Port numbering of the queue, from a centre's VirtualCom text:
//   "COM:n" -> n     "VIR:n" -> n + 10     "RAD:n" -> n + 20
#include <QString>
#include <optional>

// The queue port of a VirtualCom text: the prefix is read on the first four characters ignoring
// case, the number is the whole rest. nullopt for any other text ("NESSUNA", "", "COM:", "COM:x").
std::optional<qint16> queuePort(const QString& portText);
// The first port of a port text's kind: "VIR:" 10, "RAD:" 20, "COM:" 0 (any letter case), none for
// another text. Each reader adds the number after the four letters by its own rule.
std::optional<int> portBase(const QString& portText);

// Queues the file for the ticket printer of the pre-bill centre (kind the pre-bill keyword or
// "PRECONTO", ignoring case) or of the receipt and invoice centre (any other kind); port 1 when
// that centre has no usable port; altPort > 0 replaces the port. True when the row was added.
bool RegistraInCodaComandi(const QString& tipoDoc, const QString& file, const QString& job, qint16 altPort);

// Queues the document on one sheet, or on two when the rows counted between "______" marker
// lines pass [ST] MaxRighePRECONTO of the station's StFisc.ini (0 or missing: 50, written back).
// The sheets are written in the document's folder as PrimaParte.txt (on every call: the whole
// document when it is not cut) and SecondaParte.txt; the first sheet is queued, then 5 s pass, the
// operator is asked to put in the second sheet and, once the message is closed, the second sheet
// is queued. True when every sheet was queued.
bool AvvisoStampaMorvik(const QString& tipoDoc, const QString& file, const QString& job, qint16 altPort);
