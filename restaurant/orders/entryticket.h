#pragma once
// Customer entry tickets: a new anonymous customer in TabellaClienti, its numbered ticket written
// as a print file and queued for the pre-bill printer of the order-terminal program.
//
//   const QString code = issueEntryTicket();   // "00001"; empty when no customer was registered
#include <QString>
#include <QStringList>

// The ten lines of the ticket of number n, dated now.
QStringList entryTicketLines(const QString& company, const QString& city, const QString& address, qint64 n,
                             const QDateTime& now);
// Registers the customer (the next number over the codes read as numbers, taken inside the write),
// writes its ticket (Stampe\CodCliente<code>.txt, one file per ticket so two stations never
// overwrite each other's) and queues it. Failures are logged ("frmnewstanza",
// "cmdIngressoClienti_Click") and the next step follows. Answers the code, empty when no customer
// was registered.
QString issueEntryTicket();
