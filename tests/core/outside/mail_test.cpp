#include "core/outside/mail.h"

#include "core/base/stationstate.h"
#include "loopbackservers.h"
#include "modalscript.h"
#include "sitefixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct MailSite {
    SiteFixture site;
    FakeSmtpServer smtp;
    MailSite() {
        site.setIni("Posta.ini", "Account1", "Server", "127.0.0.1");
        site.setIni("Posta.ini", "Account1", "Porta", QString::number(smtp.port()));
        site.setIni("Posta.ini", "Account1", "Mittente", "cassa@trattoria.it");
        site.setIni("Posta.ini", "Account1", "NomeMittente", "Trattoria Da Gino");
        site.setIni("Posta.ini", "Account1", "Utente", "gino");
        site.setIni("Posta.ini", "Account1", "Password", "S3gretissima");
    }
};

}  // namespace

// A missing or malformed address is refused with the system's message, before any connection.
TEST(InviaMail, RefusedAddressShowsTheMessageAndSendsNothing) {
    MailSite s;
    for (const QString address : {"", "   ", "fornitore.it", "  nessuna chiocciola  "}) {
        ModalScript script;
        script.expect("FrmNewMsgBox").click("CmdOk");
        EXPECT_FALSE(INVIA_MAIL(address, "Ordine", "Testo", "", "", ""));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].texts["LblTitolo"], ("Indirizzo Mail Mancante o errato!  " + address).trimmed())
            << address.toStdString();
        EXPECT_EQ(script.shown()[0].caption, "Invio Mail Fornitore");
    }
    EXPECT_TRUE(s.smtp.mails().isEmpty());
}

// The mail reaches the server with its subject, text and attachment; blanks around the address
// do not stop it, and a CR LF typed into the subject or address adds no header.
TEST(InviaMail, SendsSubjectTextAndAttachmentThroughTheAccount) {
    MailSite s;
    s.site.writeFile("Stampe/Ordine.pdf", "%PDF-1.4 ordine");
    EXPECT_TRUE(INVIA_MAIL("  ufficio@fornitore.it ", "Ordine 12\r\nBcc: spia@altrove.it", "Riga 1\nRiga 2", "x", "y",
                           station().programFolder + "\\Stampe\\Ordine.pdf"))
        << (s.site.errorLog() + s.site.siteErrorLog()).toStdString();
    const auto mails = s.smtp.mails();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].from, "<cassa@trattoria.it>");
    EXPECT_EQ(mails[0].recipients, (QList<QByteArray>{"<ufficio@fornitore.it>"}));
    const QByteArray& d = mails[0].data;
    EXPECT_TRUE(d.contains("\r\nSubject: Ordine 12  Bcc: spia@altrove.it\r\n")) << d.toStdString();
    EXPECT_FALSE(d.contains("\r\nBcc:"));
    EXPECT_TRUE(d.contains("To: <ufficio@fornitore.it>\r\n"));
    EXPECT_TRUE(d.contains("Riga 1\r\nRiga 2\r\n"));
    EXPECT_TRUE(d.contains("filename=\"Ordine.pdf\""));
    EXPECT_TRUE(d.contains(QByteArray("%PDF-1.4 ordine").toBase64()));
    EXPECT_FALSE(mails[0].auth.isEmpty());  // logged in with the account's user
}

// The result is the SMTP outcome: a refused recipient or login gives false and one log line,
// and the password appears nowhere in the log.
TEST(InviaMail, FailedTransferGivesFalseAndLogsWithoutThePassword) {
    for (const bool login : {false, true}) {
        MailSite s;
        (login ? s.smtp.refuseLogin : s.smtp.refuseRecipients) = true;
        EXPECT_FALSE(INVIA_MAIL("ufficio@fornitore.it", "Ordine", "", "", "", ""));
        const QString log = s.site.errorLog() + s.site.siteErrorLog();
        EXPECT_TRUE(log.contains("Funz. Posta") && log.contains("INVIA_MAIL")) << log.toStdString();
        EXPECT_FALSE(log.contains("S3gretissima"));
    }
}

// A station without an account cannot send; a missing attachment fails the send.
TEST(InviaMail, NoAccountOrMissingAttachmentFails) {
    {
        SiteFixture site;
        EXPECT_FALSE(INVIA_MAIL("a@b.it", "x", "y", "", "", ""));
        EXPECT_TRUE((site.errorLog() + site.siteErrorLog()).contains("INVIA_MAIL"));
    }
    MailSite s;
    EXPECT_FALSE(INVIA_MAIL("a@b.it", "x", "y", "", "", station().programFolder + "\\Stampe\\Manca.pdf"));
    EXPECT_TRUE(s.smtp.mails().isEmpty());
}

TEST(MailAccounts, ReadInOrderWithTheDefaultChosen) {
    SiteFixture site;
    site.setIni("Posta.ini", "Account1", "Server", "smtp.uno.it");
    site.setIni("Posta.ini", "Account1", "Mittente", "uno@uno.it");
    site.setIni("Posta.ini", "Account2", "Server", "smtp.due.it");
    site.setIni("Posta.ini", "Account2", "Porta", "587");
    site.setIni("Posta.ini", "Account2", "Sicurezza", "starttls");
    site.setIni("Posta.ini", "Account2", "Mittente", "due@due.it");
    site.setIni("Posta.ini", "Account4", "Server", "smtp.quattro.it");  // after a gap: not read
    site.setIni("Posta.ini", "Posta", "AccountPredefinito", "2");
    const auto list = mailAccounts();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].port, 25);
    EXPECT_EQ(list[0].name, "uno@uno.it");
    EXPECT_EQ(defaultMailAccount().host, "smtp.due.it");
    EXPECT_EQ(defaultMailAccount().port, 587);
    EXPECT_EQ(defaultMailAccount().security, "starttls");
    EXPECT_EQ(QFile::permissions(site.path("Posta.ini")) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}
