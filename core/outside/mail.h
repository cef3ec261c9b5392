#pragma once
// Mail of the program: the sender accounts of the station and INVIA_MAIL, the one routine that
// mails a file (purchase orders, the print preview's PDF, the support log).
//
// Accounts live in Posta.ini of the program folder; reading them makes the file readable by the
// station's user only, since it holds the passwords:
//   [Posta]     AccountPredefinito=1
//   [Account1]  Nome, Server, Porta (25), Sicurezza ("", "starttls", "ssl"), Utente, Password,
//               Mittente, NomeMittente, Timeout (seconds, 30)
// Accounts are numbered from 1 without gaps; the first without a Server ends the list.
#include "platform/mailsender.h"

#include <QList>
#include <QString>
#include <functional>

QString mailSettingsFile();
QList<platform::MailAccount> mailAccounts();
// The account of [Posta] AccountPredefinito, else the first one. Throws AppError 2 when the
// station has none.
platform::MailAccount defaultMailAccount();

// How a message leaves: SMTP through MailSender unless a test installed another transport.
using MailTransport = std::function<void(const platform::MailAccount&, const platform::MailMessage&)>;
MailTransport& mailTransport();
// Sends the message from the account through the transport in force (AppError on failure).
void sendMail(const platform::MailAccount& account, const platform::MailMessage& message);

// Sends one mail with at most one attachment through the default account. An address that is
// blank or has no "@" shows "Indirizzo Mail Mancante o errato!  " followed by the address
// (title "Invio Mail Fornitore") and gives false. Otherwise the result is the outcome of the
// SMTP transfer: a failure is logged ("Funz. Posta", "INVIA_MAIL") and gives false. The two
// reserved texts are not read.
bool INVIA_MAIL(const QString& indirizzo, const QString& oggetto, const QString& testo, const QString& riservato1,
                const QString& riservato2, const QString& allegato);
