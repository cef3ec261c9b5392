/*
 * Drives the hotel's mail window through its own click handlers and checks its messages, the mail
 * handed over and the greeting template kept in an ini file. MailWindow prepares accounts, company
 * data and a transport that records mail instead of sending it; the window itself is loaded by the
 * first call of w(). Anything the load reads, such as accounts, language and translations, must
 * therefore be in place before that call. Message boxes are modal, so their answers are queued in
 * a ModalScript before the click that raises them.
 */
#include "hotel/frmmailhotel.h"

#include "core/base/inifiles.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "core/base/translation.h"
#include "core/base/wincolor.h"
#include "core/data/databaseset.h"
#include "core/forms/formregistry.h"
#include "core/outside/mail.h"
#include "modalscript.h"
#include "sitefixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One test's station, databases and window. The transport lambda holds this, so the object must
// stay where it was built while mail can be sent.
struct MailWindow {
    SiteFixture site{SiteFixture::Options{.withDatabases = true, .openDatabases = true}};
    std::vector<std::pair<QString, platform::MailMessage>> sent;
    // Passing false leaves Posta.ini without accounts, the case in which the window warns and
    // refuses to send.
    MailWindow(bool accounts = true) {
        if (accounts) {
            site.setIni("Posta.ini", "Account1", "Server", "smtp.uno.it");
            site.setIni("Posta.ini", "Account1", "Mittente", "hotel@uno.it");
            site.setIni("Posta.ini", "Account2", "Server", "smtp.due.it");
            // Account1 has no Nome while Account2 has one, and that name is what the account box
            // shows for it.
            site.setIni("Posta.ini", "Account2", "Nome", "Prenotazioni");
            site.setIni("Posta.ini", "Account2", "Mittente", "pren@due.it");
            site.setIni("Posta.ini", "Posta", "AccountPredefinito", "2");
        }
        // Citta is NULL and the second bank has no coordinates, so both the empty town and the
        // change of bank can be checked.
        dbPrenotazioni.exec("INSERT INTO DatiSocieta (NomeSocieta, Indirizzo, Citta, BancaRif, CoordB, BancaRif1) "
                            "VALUES ('Hotel Mare', 'Via Lido 1', NULL, 'Banca Uno', 'IT00A', 'Banca Due')");
        // Only the sender address and the message are recorded, enough to tell which account was
        // used.
        mailTransport() = [this](const platform::MailAccount& a, const platform::MailMessage& m) {
            sent.push_back({a.from, m});
        };
    }
    frmMail_Hotel& w() { return form<frmMail_Hotel>(); }
    // The body of the destructor runs before the members are destroyed, so the window goes while
    // the databases of site are still there. It leaves through cmdAnnulla_Click because a plain
    // close is refused, and it is looked up with find, which gives null when the test has already
    // closed it.
    ~MailWindow() {
        if (auto* f = formregistry::find("frmMail_Hotel")) {
            f->Tag.clear();
            static_cast<frmMail_Hotel*>(f)->cmdAnnulla_Click();
        }
    }
};

}  // namespace

// The accounts of the station, the default one chosen; the company's data with a Null shown empty.
TEST(FrmMailHotel, LoadsAccountsAndCompanyData) {
    MailWindow m;
    frmMail_Hotel& w = m.w();
    ASSERT_EQ(w.CboAccount->count(), 2);
    EXPECT_EQ(w.CboAccount->currentText(), "Prenotazioni");
    EXPECT_EQ(w.lblRagioneSociale->text(), "Hotel Mare");
    EXPECT_EQ(w.lblCitta->text(), "");
    EXPECT_EQ(w.lblBancaRif->text(), "Banca Uno");
    w.optBanca2->setChecked(true);
    EXPECT_EQ(w.lblBancaRif->text(), "Banca Due");
    // The second bank's missing coordinates must clear the label; otherwise the first bank's IT00A
    // would stand beside Banca Due.
    EXPECT_EQ(w.lblCoordRif->text(), "");
}

// The checks in order, then the mail through the chosen account; the window stays open.
TEST(FrmMailHotel, ChecksThenSendsThroughTheChosenAccount) {
    MailWindow m;
    frmMail_Hotel& w = m.w();
    ModalScript script;
    script.expectPlain(vb::OK);
    w.InviaMail_Click();
    w.txtDestinatario->setText("ospite@mail.it");
    script.expectPlain(vb::OK);
    w.InviaMail_Click();
    w.txtOggetto->setEditText("Conferma Prenotazione");
    // Answering No to the question about the missing text stops the send, so nothing has been
    // recorded after three presses.
    script.expectPlain(vb::No);
    w.InviaMail_Click();
    EXPECT_TRUE(m.sent.empty());
    w.txtMessaggio->setPlainText("Gentile ospite");
    script.expectPlain(vb::OK);
    w.InviaMail_Click();
    ASSERT_EQ(script.shown().size(), 4);
    EXPECT_EQ(script.shown()[0].texts["text"], "Indicare l'indirizzo del destinatario");
    EXPECT_EQ(script.shown()[1].texts["text"], "Indicare l'oggetto del messaggio");
    EXPECT_EQ(script.shown()[2].texts["text"], "Il messaggio non ha un testo, inviare lo stesso?");
    EXPECT_EQ(script.shown()[3].texts["text"], "Messaggio inviato");
    ASSERT_EQ(m.sent.size(), 1u);
    // The sender is Account2's Mittente, the default account chosen at load.
    EXPECT_EQ(m.sent[0].first, "pren@due.it");
    EXPECT_EQ(m.sent[0].second.to, "ospite@mail.it");
    EXPECT_EQ(m.sent[0].second.body, "Gentile ospite");
    EXPECT_TRUE(w.isLoaded());
}

// Only an empty subject is refused and only an empty text asks: blanks are a subject and a text.
TEST(FrmMailHotel, BlanksAreNotAnEmptySubjectOrText) {
    MailWindow m;
    frmMail_Hotel& w = m.w();
    w.txtDestinatario->setText("ospite@mail.it");
    w.txtOggetto->setEditText(" ");
    w.txtMessaggio->setPlainText("  ");
    ModalScript script;
    // A single answer is queued because the confirmation is the one box due: a subject of one
    // blank passes the check and a text of two blanks raises no question.
    script.expectPlain(vb::OK);
    w.InviaMail_Click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].texts["text"], "Messaggio inviato");
    ASSERT_EQ(m.sent.size(), 1u);
    EXPECT_EQ(m.sent[0].second.body, "  ");
}

// With no sender account the window says so as it opens, and again at a send.
TEST(FrmMailHotel, NoAccountToldAtLoadAndNoSend) {
    MailWindow m(false);
    ModalScript script;
    // Both answers are queued first, since the one statement below loads the window and presses
    // send. The recipient is empty too, yet the second box speaks of the accounts, so that check
    // comes before the recipient's.
    script.expectPlain(vb::OK);
    script.expectPlain(vb::OK);
    m.w().InviaMail_Click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].texts["text"], "Non ci sono account di posta utilizzabili associati a questa identità");
    EXPECT_EQ(script.shown()[1].texts["text"], "Non è possibile inviare messaggi, non ci sono account definiti");
    EXPECT_TRUE(m.sent.empty());
}

// The message of a window with no sender account comes up over the window itself, already in the
// station's language.
TEST(FrmMailHotel, NoAccountMessageStandsOverTheTranslatedWindow) {
    MailWindow m(false);
    station().Lingua = "English";
    for (const auto& [it, en] : {std::pair{"Invio Email", "Send Email"}, std::pair{"Destinatario", "Recipient"}})
        addTranslation(it, en);
    bool visible = false;
    QString caption, recipient;
    // The load does not return until its message box is answered, so the window is inspected from
    // a timer that fires in the box's own event loop. It has to be started before m.w(); if the
    // window were not registered yet, visible would stay false and the test would fail.
    QTimer::singleShot(0, [&] {
        frmMail_Hotel* w = static_cast<frmMail_Hotel*>(formregistry::find("frmMail_Hotel"));
        if (!w) return;
        visible = w->isVisible();
        caption = w->windowTitle();
        recipient = w->Label3->text();
    });
    ModalScript script;
    script.expectPlainKey(Qt::Key_Return);
    m.w();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(caption.contains("Send Email")) << caption.toStdString();
    EXPECT_EQ(recipient, "Recipient");
}

// The greeting template: shown on the first press, stored on the second, removed on Yes.
TEST(FrmMailHotel, GreetingTemplate) {
    MailWindow m;
    frmMail_Hotel& w = m.w();
    const QString file = m.site.programFolder() + "\\DataBase\\Imposta.ini";
    w.txtOggetto->setEditText("vecchio");
    w.cmdMsgAuguri_Click();
    // With no template stored yet, the first press clears the old subject and enters mode 1, in
    // which the next press stores what is typed.
    EXPECT_EQ(w.greetingMode(), 1);
    EXPECT_EQ(w.txtOggetto->currentText(), "");
    EXPECT_EQ(w.cmdMsgAuguri->text(), "Registra Msg di Auguri");
    EXPECT_EQ(backColor(w.cmdMsgAuguri), RGB(0, 255, 255));
    w.txtOggetto->setEditText("Auguri");
    w.txtMessaggio->setPlainText("Buon compleanno\nda noi");
    w.cmdMsgAuguri_Click();
    EXPECT_EQ(w.greetingMode(), 0);
    EXPECT_EQ(w.cmdMsgAuguri->text(), "Messaggio di Auguri");
    EXPECT_EQ(backColor(w.cmdMsgAuguri), syscolor::ButtonFace);  // no longer cyan, as if still editing
    EXPECT_EQ(LeggiIni(file, "Mail", "Oggetto", "?"), "Auguri");
    // The line break is stored as a blank, because an ini value takes one line.
    EXPECT_EQ(LeggiIni(file, "Mail", "Testo", "?"), "Buon compleanno da noi");
    w.cmdMsgAuguri_Click();
    EXPECT_EQ(w.txtOggetto->currentText(), "Auguri");
    // An empty subject at the storing press is what raises the question whether to remove the
    // template.
    w.txtOggetto->setEditText("");
    ModalScript script;
    script.expectPlain(vb::Yes);
    w.cmdMsgAuguri_Click();
    EXPECT_EQ(script.shown()[0].caption, "Prenotazioni");
    // The removed subject is stored as "?". The default passed here is empty, so the "?" read back
    // comes from the file and not from the default.
    EXPECT_EQ(LeggiIni(file, "Mail", "Oggetto", ""), "?");
    EXPECT_EQ(w.greetingMode(), 0);
}

// On an English station the ready subjects and the greeting key's captions read English, the
// caption it gets back after the template is stored too.
TEST(FrmMailHotel, EnglishStationSubjectsAndGreetingKey) {
    MailWindow m;
    station().Lingua = "English";
    for (const auto& [it, en] : {std::pair{"Conferma Prenotazione", "Booking Confirmation"}, std::pair{"In risposta !", "In Reply!"},
                                 std::pair{"Messaggio di Auguri", "Greeting Message"},
                                 std::pair{"Registra Msg di Auguri", "Save Greeting Message"}})
        addTranslation(it, en);
    frmMail_Hotel& w = m.w();
    EXPECT_EQ(w.txtOggetto->itemText(0), "Booking Confirmation");
    EXPECT_EQ(w.txtOggetto->itemText(2), "In Reply!");
    // The list is filled but no ready subject is preselected, so the check for an empty subject
    // still applies.
    EXPECT_EQ(w.txtOggetto->currentText(), "");
    w.cmdMsgAuguri_Click();
    EXPECT_EQ(w.cmdMsgAuguri->text(), "Save Greeting Message");
    w.txtOggetto->setEditText("Happy birthday");
    w.txtMessaggio->setPlainText("From all of us");
    w.cmdMsgAuguri_Click();
    EXPECT_EQ(w.cmdMsgAuguri->text(), "Greeting Message");
}

// Only Annulla closes the window; its close box is refused.
TEST(FrmMailHotel, ClosesOnlyThroughAnnulla) {
    MailWindow m;
    Form* w = formByName("frmMail_Hotel");
    ASSERT_NE(w, nullptr);
    w->close();
    EXPECT_TRUE(formregistry::find("frmMail_Hotel"));
    m.w().cmdAnnulla_Click();
    // Checked with find, since m.w() would load the window again.
    EXPECT_FALSE(formregistry::find("frmMail_Hotel"));
}
