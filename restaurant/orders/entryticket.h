#pragma once
// Customer entry tickets: a new anonymous customer in TabellaClienti, its numbered ticket written
// as a print file and queued for the pre-bill printer of the order-terminal program.
//
//   const QString code = issueEntryTicket();   // "00001"; empty when no customer was registered
#include <QString>
#include <QStringList>

// The ten lines of the ticket of number n, dated now. The 1024x768 plan's ticket puts two blanks
// between the title mark and the company name; the 800x600 plan's puts none.
QStringList entryTicketLines(const QString& company, const QString& city, const QString& address, qint64 n,
                             const QDateTime& now, bool largePlan = true);
// Registers the customer (the next number over the codes read as numbers, taken inside the write),
// writes its ticket (Stampe\CodCliente<code>.txt, one file per ticket so two stations never
// overwrite each other's) and queues it. Failures are logged under the plan window's name
// ("frmnewstanza" or "frmNewStanza800x600") and "cmdIngressoClienti_Click", and the next step
// follows. Answers the code, empty when no customer was registered.
QString issueEntryTicket(const QString& planWindow = QStringLiteral("frmnewstanza"));
