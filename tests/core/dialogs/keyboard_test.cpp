#include "core/dialogs/keyboard.h"
#include "core/dialogs/keyboardcomposer.h"
#include "core/forms/formregistry.h"
#include "core/forms/twips.h"
#include "core/base/stationstate.h"
#include "modalscript.h"
#include "uifixture.h"
#include "restaurantsite.h"
#include "masterdata/staff/staffwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Keys as the composer sees them: "1" a digit or symbol, "A3" letter key 3, "E" the currency key,
// "<" "Canc", "#" "Cancella carattere", "X" "Cancella tutto".
namespace {
std::optional<QString> press(KeyboardComposer& c, const QString& key) {
    if (key.size() > 1 && key[0] == 'A') return c.letter(key.mid(1).toInt());
    if (key == "E") return c.currency();
    if (key == "<") return c.deleteAndEcho();
    if (key == "#") {
        c.deleteLast();
        return std::nullopt;
    }
    if (key == "X") {
        c.clear();
        return std::nullopt;
    }
    return c.type(key);
}
}  // namespace

TEST(KeyboardComposer, ComposingRules) {
    struct Case {
        int mode;
        QStringList keys;
        QString text;
        QStringList echoes;  // the target after each key ("" = unchanged since the last echo)
        bool caps = true;
        bool italian = true;
    } cases[] = {
        {6, {"1", "2", "3", "0", "5"}, "12:30", {"1", "12", "", "12:30", ""}},
        {5, {"2", "5", "1", "2", "2", "0", "2", "4", "9"}, "25/12/2024",
         {"2", "25", "", "25/12", "", "25/12/20", "25/12/202", "25/12/2024", ""}},
        {1, {"1", ",", "5", ","}, "1,5", {"1", "1,", "1,5", ""}},
        {1, {",", ","}, ",", {",", ""}},                   // a first comma is always taken
        {1, {"1", ",", ".", "5", "."}, "1,5", {"1", "1,", "", "1,5", ""}},  // one decimal mark, either key
        {3, {"1", ",", ".", "5"}, "1,.5", {"1", "1,", "1,.", "1,.5"}},       // a free text takes both
        {8, {"1", ",", "5", ","}, "1,5,", {"1", "1,", "1,5", "1,5,"}},
        {9, {"1", ",", ","}, "1,,", {"1", "1,", "1,,"}},   // mode 9 composes as 8
        {3, {"A0", "A27", "A28", "A26"}, "Q+\"-", {"Q", "Q+", "Q+\"", "Q+\"-"}},
        {3, {"A0", "A27", "A25"}, "q+m", {"q", "q+", "q+m"}, false},
        {3, {"E", "1"}, "\u20AC1", {"\u20AC", "\u20AC1"}},
        {1, {"E"}, "Ksh", {"Ksh"}, true, false},
        {3, {"A", "B"}, "AB", {"A", "AB"}},
        {3, {"1", "2", "3", "<", "#", "4"}, "14", {"1", "12", "123", "12", "", "14"}},
        {3, {"1", "X", "2"}, "2", {"1", "", "2"}},
        {3, {"<"}, "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " keys " << c.keys.join(' ').toStdString());
        KeyboardComposer k(c.mode);
        k.caps = c.caps;
        k.italian = c.italian;
        QStringList echoes;
        for (const QString& key : c.keys) echoes << press(k, key).value_or("");
        EXPECT_EQ(k.text, c.text);
        EXPECT_EQ(echoes, c.echoes);
    }
    EXPECT_EQ(KeyboardComposer(9).mode(), 8);
}

TEST(KeyboardComposer, ConfirmByModeAndDate) {
    const QDate today(2026, 1, 15);
    KeyboardComposer k(5);
    EXPECT_EQ(k.confirm(false, false, today).value, "15/01/2026");
    k.text = "25/12/2024";
    EXPECT_EQ(k.confirm(false, false, today).kind, KeyboardComposer::Confirmation::WriteDate);
    EXPECT_EQ(k.confirm(false, false, today).value, "25/12/2024");
    for (const char* bad : {"25/12/24", "31/02/2024", "aa/bb/cccc"}) {
        k.text = bad;
        EXPECT_EQ(k.confirm(false, false, today).kind, KeyboardComposer::Confirmation::DateError) << bad;
    }
    KeyboardComposer w(4);
    EXPECT_EQ(w.confirm(true, true, today).value, "Vero");
    EXPECT_EQ(w.confirm(true, false, today).value, "Falso");
    KeyboardComposer t(3);
    t.text = "abc";
    EXPECT_EQ(t.confirm(false, false, today).value, "abc");
}

TEST(KeyboardComposer, ModeTable) {
    struct Case {
        int mode;
        bool letters, numbers;
        std::optional<bool> comma, weight;
        bool notice;
    } cases[] = {
        {1, false, true, true, false, false},  {2, true, false, std::nullopt, false, false},
        {3, true, true, true, false, false},   {4, false, false, std::nullopt, true, false},
        {5, false, true, false, false, true},  {6, false, true, false, false, false},
        {7, false, true, false, false, false}, {8, false, true, true, false, false},
        {9, true, true, true, false, false},   {0, true, true, true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const KeyboardModeLayout l = keyboardModeLayout(c.mode);
        EXPECT_EQ(l.letters, c.letters) << c.mode;
        EXPECT_EQ(l.numbers, c.numbers) << c.mode;
        EXPECT_EQ(l.comma, c.comma) << c.mode;
        EXPECT_EQ(l.byWeight, c.weight) << c.mode;
        EXPECT_EQ(l.dateNotice, c.notice) << c.mode;
    }
}

namespace {

// A window with the controls a keyboard writes into.
class frmOspite : public Form {
    Q_OBJECT
public:
    frmOspite() {
        setClientTwips(this, 9000, 4000);
        txtOra = new QLineEdit(this);
        txtOra->setObjectName("txtOra");
        setTwipsGeometry(txtOra, 600, 600, 2000, 400);
        for (int i = 0; i < 2; ++i) {
            auto* e = new QLineEdit(this);
            e->setObjectName("TextCerca");
            e->setProperty("Index", i);
            TextCerca[i] = e;
        }
    }
    QLineEdit* txtOra;
    QLineEdit* TextCerca[2];
    int activations = 0;

    // Opens the keyboard on a control as the windows of the program do.
    void openKeyboard(int mode, const QString& target, bool password = false) {
        frmTastiera& kb = form<frmTastiera>();
        kb.AbilitaDisabilita(mode, this, target, password);
        kb.Show(vbModal);
    }

protected:
    void Form_Activate() override { ++activations; }
};

}  // namespace

TEST(OnScreenKeyboard, TimeEchoedWhileTypedThenConfirmed) {
    UiFixture site;
    frmOspite& host = form<frmOspite>();
    host.Show();
    host.txtOra->setText("vecchio");
    QStringList seen;
    ModalScript script;
    auto& step = script.expect("frmTastiera");
    step.then([&](Form& f) { seen << static_cast<frmTastiera&>(f).lblDigitazione->text(); })
        .click("ssNumeri(10)");  // "Cancella tutto"
    for (const char* k : {"ssNumeri(1)", "ssNumeri(2)", "ssNumeri(3)", "ssNumeri(0)", "ssNumeri(5)"})
        step.click(k).then([&](Form&) { seen << host.txtOra->text(); });
    step.then([](Form& f) {
        auto& kb = static_cast<frmTastiera&>(f);
        EXPECT_FALSE(kb.frAlfabeto->isEnabled());
        EXPECT_FALSE(kb.ssVirgola->isEnabled());
        EXPECT_FALSE(kb.lblAvvisoData->isVisibleTo(&kb));
        EXPECT_EQ(kb.ModoTastiera(), 6);
    }).click("ssInvio");
    const int before = host.activations;
    host.openKeyboard(6, "txtOra");
    EXPECT_EQ(seen, (QStringList{"vecchio", "1", "12", "12", "12:30", "12:30"}));
    EXPECT_EQ(host.txtOra->text(), "12:30");
    EXPECT_EQ(host.activations, before + 1);  // the owner is activated when the keyboard closes
    EXPECT_FALSE(isFormLoaded("frmTastiera"));  // unloaded by Conferma: the next use starts afresh
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
}

TEST(OnScreenKeyboard, WrongDateShowsTheBoxAndStaysOpen) {
    UiFixture site;
    frmOspite& host = form<frmOspite>();
    host.Show();
    ModalScript script;
    script.expect("frmTastiera")
        .then([](Form& f) {
            EXPECT_TRUE(static_cast<frmTastiera&>(f).lblAvvisoData->isVisibleTo(&f));
        })
        .click("ssNumeri(2)").click("ssNumeri(5)").click("ssNumeri(1)").click("ssNumeri(2)")
        .click("ssNumeri(2)").click("ssNumeri(4)")
        .click("cmdConferma")  // "Invio" lies on the letter pad, off in this mode
        .then([&](Form& f) { EXPECT_TRUE(f.isVisible()); })
        .click("ssInvio")  // 25/12/24: the box, the keyboard stays
        .then([&](Form& f) {
            EXPECT_TRUE(f.isVisible());
            // activated again after the box: the text reloaded from the target
            EXPECT_EQ(static_cast<frmTastiera&>(f).lblDigitazione->text(), "25/12/24");
        })
        .click("ssNumeri(10)")
        .click("ssInvio");  // empty: today's date
    script.expect("FrmNewMsgBox").click("CmdRiprova");
    host.openKeyboard(5, "txtOra");
    EXPECT_EQ(script.shown().value(1).texts.value("LblTitolo"), "Scrivere la data in Modo Corretto");
    EXPECT_EQ(host.txtOra->text(), "15/01/2026");  // the site's manual clock

    ModalScript again;
    again.expect("frmTastiera").type("lblDigitazione", "25/12/2024").click("ssInvio");
    host.openKeyboard(5, "txtOra");
    EXPECT_EQ(host.txtOra->text(), "25/12/2024");
    EXPECT_EQ(host.txtOra->inputMask(), "99/99/9999");
}

TEST(OnScreenKeyboard, ArrayElementWeightPasswordAndPhysicalKeys) {
    UiFixture site;
    frmOspite& host = form<frmOspite>();
    host.Show();
    {
        ModalScript script;
        script.expect("frmTastiera").click("ssAlfa(11)").click("ssAlfa(10)").click("ssPunto").key("lblDigitazione", Qt::Key_Return);
        host.openKeyboard(3, "TextCerca(1)");
        EXPECT_EQ(host.TextCerca[1]->text(), "SA.");
        EXPECT_EQ(host.TextCerca[0]->text(), "");
    }
    {
        ModalScript script;
        script.expect("frmTastiera")
            .then([](Form& f) {
                auto& kb = static_cast<frmTastiera&>(f);
                EXPECT_FALSE(kb.frNumeri->isEnabled());
                EXPECT_FALSE(kb.frAlfabeto->isEnabled());
            })
            .click("ssNumeri(4)")  // a disabled pad takes no key
            .click("ckChilo")
            .click("ssInvio");
        host.openKeyboard(4, "txtOra");
        EXPECT_EQ(host.txtOra->text(), "Vero");
    }
    host.txtOra->clear();
    {
        ModalScript script;
        script.expect("frmTastiera")
            .click("ssNumeri(4)")
            .then([&](Form& f) {
                EXPECT_EQ(host.txtOra->echoMode(), QLineEdit::Password);
                EXPECT_EQ(static_cast<frmTastiera&>(f).lblDigitazione->echoMode(), QLineEdit::Password);
                EXPECT_EQ(host.txtOra->text(), "4");
            })
            .keys("lblDigitazione", "21")  // typed on the physical keyboard: no echo
            .then([&](Form&) { EXPECT_EQ(host.txtOra->text(), "4"); })
            .click("ssInvio");
        host.openKeyboard(1, "txtOra", true);
        EXPECT_EQ(host.txtOra->text(), "421");
    }
}

TEST(OnScreenKeyboard, CapsSwitchIsKeptInSetUpIni) {
    UiFixture site;
    frmOspite& host = form<frmOspite>();
    host.Show();
    {
        ModalScript script;
        script.expect("frmTastiera")
            .then([](Form& f) { EXPECT_TRUE(static_cast<frmTastiera&>(f).ckMaiusc->isChecked()); })
            .click("ckMaiusc")
            .click("ssAlfa(0)")
            .click("ssInvio");
        host.openKeyboard(3, "txtOra");
    }
    EXPECT_EQ(host.txtOra->text(), "q");
    EXPECT_TRUE(site.readFile("SetUp.ini").contains("Falso"));
    host.txtOra->clear();
    ModalScript script;
    script.expect("frmTastiera")
        .then([](Form& f) { EXPECT_FALSE(static_cast<frmTastiera&>(f).ckMaiusc->isChecked()); })
        .click("ssAlfa(0)")
        .click("ssInvio");
    host.openKeyboard(3, "txtOra");
    EXPECT_EQ(host.txtOra->text(), "q");
}

TEST(OnScreenKeyboard, UnknownTargetIsLoggedAndNothingWritten) {
    UiFixture site;
    frmOspite& host = form<frmOspite>();
    host.Show();
    ModalScript script;
    script.expect("frmTastiera").click("ssNumeri(7)").click("ssInvio");
    host.openKeyboard(1, "txtManca");
    const QStringList log = site.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith("*-frmTastiera-Form_Activate-]")) << log[0].toStdString();
    EXPECT_EQ(host.txtOra->text(), "");
}

TEST(OnScreenKeyboard, RendersAtItsSize) {
    // 14820 x 5640 twips: as designed on a 1024 x 768 screen, shrunk to the width of an 800 x 600 one
    for (const auto& [screen, size] : {std::pair{QSize(1024, 768), QSize(988, 376)}, std::pair{QSize(800, 600), QSize(800, 304)}}) {
        UiFixture site;
        setScreenTwipsOverride(screen * kTwipsPerPixel);
        frmOspite& host = form<frmOspite>();
        host.Show();
        QString png = site.path("tastiera.png");
        ModalScript script;
        script.expect("frmTastiera").then([&](Form& f) { ASSERT_TRUE(f.grab().save(png)); }).click("ssInvio");
        host.openKeyboard(3, "txtOra");
        EXPECT_EQ(QImage(png).size(), size) << screen.width();
    }
    setScreenTwipsOverride({});
}

// What the keyboard types goes through the field's own rules, as keys typed on it: the staff
// window's postcode takes five digits only, its tax code turns letters into capitals; the keyboard
// shows what the field kept.
TEST(OnScreenKeyboard, TypesThroughTheFieldsOwnRules) {
    UiFixture site(RestaurantSite::options());
    frmCollaboratori& w = form<frmCollaboratori>();
    w.Show();
    struct Case {
        QLineEdit* field;
        const char* name;
        QStringList keys;
        QString kept;
    } cases[] = {
        {w.txtCAP, "txtCAP", {"ssNumeri(4)", "ssAlfa(0)", "ssNumeri(0)", "ssPunto", "ssNumeri(1)", "ssNumeri(2)", "ssNumeri(3)", "ssNumeri(9)"}, "40123"},
        {w.txtCodiceFiscale, "txtCodiceFiscale", {"ckMaiusc", "ssAlfa(3)", "ssAlfa(11)", "ssSpazio", "ssNumeri(8)"}, "RS8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.field->clear();
        QString shown;
        ModalScript script;
        auto& step = script.expect("frmTastiera");
        for (const QString& k : c.keys) step.click(k);
        step.then([&](Form& f) { shown = static_cast<frmTastiera&>(f).lblDigitazione->text(); }).click("ssInvio");
        frmTastiera& kb = form<frmTastiera>();
        int mode = 3;
        kb.AbilitaDisabilita(mode, &w, c.name, false);
        kb.Show(vbModal);
        EXPECT_EQ(c.field->text(), c.kept);
        EXPECT_EQ(shown, c.kept);
    }
    // Text typed on the physical keyboard into the keyboard's own box reaches the field the same way.
    w.txtCAP->setText("12");
    ModalScript script;
    script.expect("frmTastiera").keys("lblDigitazione", "3x45678").click("ssInvio");
    frmTastiera& kb = form<frmTastiera>();
    int mode = 3;
    kb.AbilitaDisabilita(mode, &w, "txtCAP", false);
    kb.Show(vbModal);
    EXPECT_EQ(w.txtCAP->text(), "12345");
    w.Unload();

    // A box that takes no keys of its own, which a window fills from the keyboard alone, gets the text.
    frmOspite& host = form<frmOspite>();
    host.Show();
    host.txtOra->setReadOnly(true);
    ModalScript readOnly;
    readOnly.expect("frmTastiera").click("ssNumeri(1)").click("ssNumeri(2)").click("ssInvio");
    host.openKeyboard(1, "txtOra");
    EXPECT_EQ(host.txtOra->text(), "12");
}

// Beside the field wherever the keyboard stood before: a keyboard as wide as an 800x600 screen
// opens with no error logged (its own place on the screen is 0), and a field gives one place.
TEST(OnScreenKeyboard, OpensBesideTheFieldOnANarrowScreen) {
    UiFixture site;
    setScreenTwipsOverride(QSize(800, 600) * kTwipsPerPixel);
    frmOspite& host = form<frmOspite>();
    host.Show();
    QList<QPoint> places;
    for (int i = 0; i < 2; ++i) {
        ModalScript script;
        script.expect("frmTastiera").then([&](Form& f) { places << f.pos(); }).click("ssInvio");
        host.openKeyboard(3, "txtOra");
    }
    setScreenTwipsOverride({});
    EXPECT_TRUE(site.logLines().isEmpty()) << site.logLines().join("\n").toStdString();
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0], places[1]);
    const QPoint field = host.txtOra->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(places[0].y(), field.y() + 1200 / kTwipsPerPixel);
}

#include "keyboard_test.moc"
