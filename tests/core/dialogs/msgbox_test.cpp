#include "core/dialogs/msgbox.h"
#include "core/forms/controlarray.h"
#include "core/forms/formregistry.h"
#include "core/settings/interfacesettings.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Answers a box by pressing one of its three buttons (0, 1, 2) and returns what the box showed.
struct BoxRun {
    QString answer;
    ShownDialog shown;
};

BoxRun pressButton(int button, const QString& text, int style, const QString& title = QString(),
                   const QString& t1 = QString(), const QString& t2 = QString(), const QString& t3 = QString()) {
    static const char* const names[] = {"CmdOk", "CmdRiprova", "cmdAnnulla"};
    ModalScript script;
    script.expect("FrmNewMsgBox").click(names[button]);
    BoxRun r;
    r.answer = NewMsgBox(text, style, title, t1, t2, t3);
    r.shown = script.shown().value(0);
    return r;
}

}  // namespace

// Each style: the buttons it shows and the answer of each, pressed through the modal host.
TEST(MessageBox, StylesShowTheirButtonsAndAnswer) {
    UiFixture site;
    struct Case {
        int style;
        const char* texts[3];   // nullptr: hidden
        const char* answers[3];
    } cases[] = {
        {0, {nullptr, "Conferma", nullptr}, {"1", "1", "1"}},
        {1, {"Conferma", nullptr, "Annulla"}, {"1", "1", "2"}},
        {2, {"Ignora", "Riprova", "Termina"}, {"5", "4", "3"}},
        {3, {"Si", "No", "Annulla"}, {"6", "7", "2"}},
        {4, {"Si", nullptr, "No"}, {"6", "1", "7"}},
        {5, {"Riprova", nullptr, "Annulla"}, {"4", "1", "2"}},
        {6, {nullptr, "Conferma", nullptr}, {"1", "1", "1"}},
        {36, {"Si", nullptr, "No"}, {"6", "1", "7"}},    // yes/no with the question icon
        {292, {"Si", nullptr, "No"}, {"6", "1", "7"}},   // yes/no, second button default
        {17, {"Conferma", nullptr, "Annulla"}, {"1", "1", "2"}},
    };
    for (const Case& c : cases) {
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " button " << b);
            const BoxRun r = pressButton(b, "Salvare le modifiche?", c.style);
            EXPECT_EQ(r.answer, c.answers[b]);
            static const char* const skins[] = {"LblPulsante(0)", "LblPulsante(1)", "LblPulsante(2)"};
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(r.shown.visible.value(skins[k]), c.texts[k] != nullptr) << "button " << k;
                if (c.texts[k]) {
                    EXPECT_EQ(r.shown.texts.value(skins[k]), c.texts[k]);
                }
            }
            // the pressed position is in the answer file, one CR LF line
            EXPECT_EQ(site.readFile("Stampe/RispostaMsgBox.Txt"), QByteArray::number(b * 3 + 1) + "\r\n");
        }
    }
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

TEST(MessageBox, CustomTextsKeepTheStyleAnswers) {
    UiFixture site;
    site.useEnglish({{"Annulla", "Cancel"}});
    const BoxRun r = pressButton(2, "Il file esiste", 2, "", "Sovrascrivi", "Aggiungi", "Annulla");
    EXPECT_EQ(r.answer, "3");
    EXPECT_EQ(r.shown.texts.value("LblPulsante(0)"), "Sovrascrivi");  // shown as passed, not translated
    EXPECT_EQ(r.shown.texts.value("LblPulsante(2)"), "Annulla");
    EXPECT_EQ(pressButton(0, "x", 2, "", "Sovrascrivi", "Aggiungi", "Annulla").answer, "5");
    EXPECT_EQ(pressButton(1, "x", 2, "", "Sovrascrivi", "Aggiungi", "Annulla").answer, "4");

    // a blank custom text counts as passed (no standard set) but hides its button
    const BoxRun blank = pressButton(0, "x", 4, "", "Ok", "   ", "");
    EXPECT_TRUE(blank.shown.visible.value("LblPulsante(0)"));
    EXPECT_FALSE(blank.shown.visible.value("LblPulsante(1)"));
    EXPECT_FALSE(blank.shown.visible.value("LblPulsante(2)"));
    EXPECT_EQ(blank.answer, "6");
}

TEST(MessageBox, TitleLabelPlaceAndTranslation) {
    UiFixture site;
    BoxRun r = pressButton(1, "Breve", 0, "   ");
    EXPECT_EQ(r.shown.caption, "Vexano Software Message");
    EXPECT_EQ(twipsGeometry(form<FrmNewMsgBox>().LblTitolo).top, 600);

    pressButton(1, QString(56, 'a'), 0);
    EXPECT_EQ(twipsGeometry(form<FrmNewMsgBox>().LblTitolo).top, 300);
    pressButton(1, QString(166, 'a'), 0);
    EXPECT_EQ(twipsGeometry(form<FrmNewMsgBox>().LblTitolo).top, 120);

    site.useEnglish({{"Salvare le modifiche?", "Save the changes?"}, {"Attenzione", "Warning"}, {"Si", "Yes"}});
    r = pressButton(0, "  Salvare le modifiche? ", 4, "Attenzione");
    EXPECT_EQ(r.shown.texts.value("LblTitolo"), "Save the changes?");
    EXPECT_EQ(r.shown.caption, "Warning");
    EXPECT_EQ(r.shown.texts.value("LblPulsante(0)"), "Yes");
    EXPECT_EQ(r.shown.texts.value("LblPulsante(2)"), "No");  // no row: the word as it is
    r = pressButton(0, "  Senza traduzione  ", 0);
    EXPECT_EQ(r.shown.texts.value("LblTitolo"), "Senza traduzione");
}

TEST(MessageBox, KeysSkinClicksAndCloseBox) {
    UiFixture site;
    struct Case {
        int style;
        std::function<void(ModalScript::Step&)> act;
        const char* answer;
    } cases[] = {
        {4, [](ModalScript::Step& s) { s.key("TxtLeggiTasto", Qt::Key_Return); }, "6"},
        {4, [](ModalScript::Step& s) { s.key("TxtLeggiTasto", Qt::Key_Backspace); }, "7"},
        {0, [](ModalScript::Step& s) { s.key("TxtLeggiTasto", Qt::Key_Return); }, "1"},
        {0, [](ModalScript::Step& s) { s.key("TxtLeggiTasto", Qt::Key_Backspace); }, "1"},
        {4, [](ModalScript::Step& s) { s.key("TxtLeggiTasto", Qt::Key_A).key("TxtLeggiTasto", Qt::Key_Return); }, "6"},
        {3, [](ModalScript::Step& s) { s.click("ImgSfondo(1)"); }, "7"},     // skin of button 2
        {3, [](ModalScript::Step& s) { s.click("LblPulsante(2)"); }, "2"},   // caption of button 3
        {3, [](ModalScript::Step& s) { s.click("ImgPulsante(0)"); }, "6"},
        {4, [](ModalScript::Step& s) { s.closeBox(); }, "7"},               // close box: the third button
        {1, [](ModalScript::Step& s) { s.closeBox(); }, "2"},
    };
    for (const Case& c : cases) {
        ModalScript script;
        c.act(script.expect("FrmNewMsgBox"));
        EXPECT_EQ(NewMsgBox("Domanda", c.style), c.answer) << "style " << c.style;
    }
    // the background (element 41) is no button: the box stays open
    ModalScript script;
    script.expect("FrmNewMsgBox").click("ImgSfondo(41)").then([](Form& f) {
        EXPECT_TRUE(f.isVisible());
        static_cast<FrmNewMsgBox&>(f).CmdOk_Click();
    });
    EXPECT_EQ(NewMsgBox("Domanda", 4), "6");
}

// A box asked while another is waiting (a timer's error notice) gets a window of its own: its
// button answers it alone and the question under it stays on screen, unanswered.
TEST(MessageBox, BoxOverAnOpenBoxDoesNotAnswerIt) {
    UiFixture site;
    ModalScript script;
    QString inner;
    script.expect("FrmNewMsgBox").then([&](Form& f) {
        inner = NewMsgBox("Errore di stampa", 0);
        auto& outer = static_cast<FrmNewMsgBox&>(f);
        EXPECT_TRUE(outer.isVisible());
        EXPECT_EQ(outer.LblTitolo->text(), "Eliminare il tavolo?");
        EXPECT_EQ(outer.pressedPosition(), 7);
    }).click("cmdAnnulla");
    script.expect("FrmNewMsgBox").key("TxtLeggiTasto", Qt::Key_Return);
    EXPECT_EQ(NewMsgBox("Eliminare il tavolo?", 4), "7");
    EXPECT_EQ(inner, "1");
    EXPECT_EQ(script.shown().value(1).texts.value("LblTitolo"), "Errore di stampa");
    EXPECT_EQ(modalhost::depth(), 0);
}

TEST(MessageBox, PlainButtonsWhenGraphicsOff) {
    UiFixture site;
    interfaceSettings().Grafica = "falso";
    ModalScript script;
    script.expect("FrmNewMsgBox").then([](Form& f) {
        auto& box = static_cast<FrmNewMsgBox&>(f);
        EXPECT_TRUE(box.CmdOk->isVisible());
        EXPECT_FALSE(box.CmdRiprova->isVisible());
        EXPECT_EQ(box.CmdOk->text(), "Si");
        EXPECT_EQ(backColor(box.CmdOk), RGB(255, 192, 128));  // "Marrone"
        EXPECT_EQ(twipsGeometry(box.CmdOk), (TwipsRect{960, 1440, 1400, 600}));
    }).click("cmdAnnulla");
    EXPECT_EQ(NewMsgBox("Domanda", 4), "7");
}

// Without the Stampe folder the file cannot be written: every failure is logged and the answer
// is still the button pressed, never a confirmation nobody gave.
TEST(MessageBox, AnswerFileFailureIsLoggedAndNeverConfirms) {
    UiFixture site;
    QDir(site.path("Stampe")).removeRecursively();
    EXPECT_EQ(pressButton(2, "Eliminare?", 4).answer, "7");
    EXPECT_EQ(pressButton(2, "Eliminare?", 1).answer, "2");
    EXPECT_EQ(pressButton(0, "Eliminare?", 4).answer, "6");
    const QStringList log = site.logLines();
    // per box: resetting the file, writing the pressed digit, reading it back
    EXPECT_EQ(log.size(), 9) << log.join("\n").toStdString();
    EXPECT_TRUE(log[0].contains("*-ModuloFunzioni-NewMsgBox-]"));
    EXPECT_TRUE(log[1].contains("*-FrmNewMsgBox-cmdAnnulla_Click-]"));
}

TEST(MessageBox, ThemedNoticeOfTheErrorLogUsesTheBox) {
    UiFixture site;
    ModalScript script;
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    ThemedNotice("Nessuna Stampante A4 Predefinita!", vb::Critical);
    EXPECT_EQ(script.shown().value(0).texts.value("LblTitolo"), "Nessuna Stampante A4 Predefinita!");
}

TEST(MessageBox, RendersAtItsSize) {
    UiFixture site;
    ModalScript script;
    QString png;
    script.expect("FrmNewMsgBox").then([&](Form& f) {
        const QPixmap shot = f.grab();
        png = site.path("msgbox.png");
        ASSERT_TRUE(shot.save(png));
    }).click("CmdOk");
    NewMsgBox("Operazione completata", 4, "Info");
    const QImage img(png);
    EXPECT_EQ(img.size(), QSize(571, 145));  // 8565 x 2175 twips
}

namespace {

// A finger's press and lift on a control at the window system's times (milliseconds).
void fingerOn(QWidget* w, ulong pressedAt, bool press = true) {
    const QPointF at = QRectF(w->rect()).center();
    if (press) {
        QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        down.setTimestamp(pressedAt);
        QApplication::sendEvent(w, &down);
    }
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    up.setTimestamp(pressedAt + 60);
    QApplication::sendEvent(w, &up);
}

// The key of a shown box at a position (0 left, 2 right) as the screen draws it.
QWidget* boxKey(FrmNewMsgBox& box, int k) {
    for (QWidget* l : box.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(l) == k && l->isVisible()) return l;
    QPushButton* plain[] = {box.CmdOk, box.CmdRiprova, box.cmdAnnulla};
    return plain[k];
}

}  // namespace

// A question is seen before it is answered: the second tap of a double tap on a key whose first
// tap raised the question lands on the box and answered it unseen (where the box's key lies over
// the key tapped); a lift-off on a box's key whose press the box never had answers nothing either.
TEST(MessageBox, ATapThatBeganBeforeTheQuestionDoesNotAnswerIt) {
    UiFixture site;
    QWidget window;
    auto* save = new QPushButton("Salva", &window);
    window.show();
    QString answer;
    QObject::connect(save, &QPushButton::clicked, [&] { answer = NewMsgBox("Sei sicuro di voler proseguire?", 4); });
    bool openAfterDoubleTap = false, openAfterLoneLift = false;
    ModalScript script;
    script.expect("FrmNewMsgBox").then([&](Form& f) {
        auto& box = static_cast<FrmNewMsgBox&>(f);
        fingerOn(boxKey(box, 0), 100200);  // the double tap's second half, on "Si"
        openAfterDoubleTap = box.isVisible();
        fingerOn(boxKey(box, 0), 103000, false);  // a lift-off alone
        openAfterLoneLift = box.isVisible();
        if (box.isVisible()) fingerOn(boxKey(box, 2), 104000);  // "No", read and tapped
    });
    fingerOn(save, 100000);
    EXPECT_TRUE(openAfterDoubleTap) << "the double tap's second tap answered the box";
    EXPECT_TRUE(openAfterLoneLift);
    EXPECT_EQ(answer, "7");
    EXPECT_EQ(script.pending(), 0);
}
