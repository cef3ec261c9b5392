#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/formresize.h"
#include "core/forms/screenbackdrop.h"
#include "core/forms/screenfit.h"
#include "core/forms/modalhost.h"
#include "core/forms/placeholder.h"
#include "core/forms/twips.h"
#include "core/base/wincolor.h"
#include "core/base/messages.h"
#include "core/base/stationstate.h"
#include "modalscript.h"
#include "uifixture.h"

#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QEventLoop>
#include <memory>
#include <QScreen>
#include <QGuiApplication>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Windows used by these tests: they count their events.
class frmProvaA : public Form {
    Q_OBJECT
public:
    frmProvaA() {
        cmdApri = new QPushButton("Apri", this);
        cmdApri->setObjectName("cmdApri");
        cmdEsci = new QPushButton("Esci", this);
        cmdEsci->setObjectName("cmdEsci");
        txtNome = new QLineEdit(this);
        txtNome->setObjectName("txtNome");
        connect(cmdApri, &QPushButton::clicked, this, [this] { onOpen(); });
        connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
    }
    QPushButton* cmdApri;
    QPushButton* cmdEsci;
    QLineEdit* txtNome;
    int loads = 0, activations = 0, queries = 0, unloads = 0;
    int lastUnloadMode = -1;
    bool refuseUnload = false;
    std::function<void()> onOpen = [] {};

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
    void Form_QueryUnload(int& cancel, int mode) override {
        ++queries;
        lastUnloadMode = mode;
        if (refuseUnload) cancel = 1;
    }
    void Form_Unload(int&) override { ++unloads; }
};

class frmProvaB : public Form {
    Q_OBJECT
public:
    frmProvaB() {
        cmdOk = new QPushButton("Ok", this);
        cmdOk->setObjectName("cmdOk");
        connect(cmdOk, &QPushButton::clicked, this, [this] { Hide(); });
    }
    QPushButton* cmdOk;
    int activations = 0;

protected:
    void Form_Activate() override { ++activations; }
};

TEST(Twips, CodeSetGeometryReadsBackExactly) {
    QWidget parent;
    QWidget child(&parent);
    setTwipsGeometry(&child, 960, 1440, 1335, 615);
    EXPECT_EQ(twipsGeometry(&child), (TwipsRect{960, 1440, 1335, 615}));
    EXPECT_EQ(child.geometry(), QRect(64, 96, 89, 41));
    child.move(10, 10);  // moved by other means: position from the pixels, size still exact
    EXPECT_EQ(twipsGeometry(&child), (TwipsRect{150, 150, 1335, 615}));

    QWidget window;
    setClientTwips(&window, 8565, 2175);
    moveWindowTwips(&window, 1536, 1152);
    EXPECT_EQ(twipsGeometry(&window), (TwipsRect{1536, 1152, 8565, 2175}));
}

// A new control shows what its maker gave it: a caption, or a text box's first text.
TEST(NewControls, KeepTheirCaptionOrFirstText) {
    QWidget parent;
    EXPECT_EQ(namedControl<QLabel>(&parent, "l", "Contatore")->text(), "Contatore");
    EXPECT_EQ(namedControl<QPushButton>(&parent, "b", "Esci")->text(), "Esci");
    EXPECT_EQ(namedControl<QLineEdit>(&parent, "t", " ")->text(), " ");
    EXPECT_EQ(placedControl<QLineEdit>(&parent, "p", "0", 0, 0, 600, 300)->text(), "0");
    EXPECT_EQ(namedControl<QPlainTextEdit>(&parent, "n", "note")->toPlainText(), "note");
    auto* combo = new QComboBox(&parent);
    combo->setEditable(true);
    setInitialText(combo, "Cassa");
    EXPECT_EQ(combo->currentText(), "Cassa");
    auto* pick = new QComboBox(&parent);  // a pick list takes no text of its own
    setInitialText(pick, "Cassa");
    EXPECT_EQ(pick->currentText(), "");
}

// A window's editable combo box keeps what is typed and Enter leaves its list as it was.
TEST(NewControls, TypedTextNeverJoinsAComboList) {
    UiFixture ui;
    struct frmCombo : Form {
        frmCombo() {
            filter = namedCombo(this, "CmbFiltro", true);
            filter->addItems({"Bar", "Cucina"});
        }
        QComboBox* filter;
    } w;
    w.Load();
    w.filter->setEditText(QString());
    QTest::keyClicks(w.filter->lineEdit(), "Sala");
    QTest::keyClick(w.filter->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(w.filter->count(), 2);
    EXPECT_EQ(w.filter->currentText(), "Sala");
}

TEST(WinColors, RawNumbersDrawAsTheirColours) {
    struct Case {
        WinColor raw;
        QColor drawn;
    } cases[] = {
        {RGB(255, 0, 0), QColor(255, 0, 0)},
        {0x00FF0000, QColor(0, 0, 255)},                // BBGGRR
        {14671839, QColor(223, 223, 223)},              // Sfondo2 default
        {7733505, QColor(1, 1, 118)},                   // ListForeColor1 default
        {syscolor::ButtonFace, QColor(212, 208, 200)},  // 0x8000000F
        {syscolor::WindowBackground, QColor(255, 255, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(toQColor(c.raw), c.drawn) << std::hex << c.raw;
    QLabel l;
    setBackColor(&l, syscolor::ButtonFace);
    EXPECT_EQ(backColor(&l), 0x8000000Fu);  // the raw number is kept, not the drawn one
}

TEST(ControlArrays, LoadCopiesTemplateAndMissingElementIsLoggedError) {
    UiFixture site;
    frmProvaA f;
    ControlArray<QLabel> arr(&f, "lblCampo");
    auto* tmpl = arr.place(0, new QLabel("x"));
    tmpl->setFont(QFont("Verdana", 14));
    setTwipsGeometry(tmpl, 100, 200, 1500, 300);
    QPalette red = tmpl->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    tmpl->setPalette(red);
    tmpl->setEnabled(false);
    tmpl->setCursor(Qt::PointingHandCursor);
    QLabel* e5 = arr.load(5);
    EXPECT_EQ(e5->font().pointSize(), 14);
    EXPECT_EQ(e5->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(e5->isEnabled());
    EXPECT_EQ(e5->cursor().shape(), Qt::PointingHandCursor);
    // What the template only inherits, the element inherits too.
    tmpl->setEnabled(true);
    f.setFont(QFont("Verdana", 9));
    tmpl->setFont(QFont());
    tmpl->setAttribute(Qt::WA_SetFont, false);
    QLabel* e6 = arr.load(6);
    EXPECT_TRUE(e6->isEnabled());
    EXPECT_EQ(e6->font().pointSize(), 9);
    f.setFont(QFont("Verdana", 11));
    EXPECT_EQ(e6->font().pointSize(), 11);
    arr.unload(6);
    EXPECT_EQ(twipsGeometry(e5), (TwipsRect{100, 200, 1500, 300}));
    EXPECT_FALSE(e5->isVisibleTo(&f));
    EXPECT_EQ(arr.indices(), (std::vector<int>{0, 5}));
    EXPECT_EQ(f.control("LBLCAMPO", 5), e5);

    const auto number = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const AppError& e) {
            return e.number;
        }
        return 0;
    };
    EXPECT_EQ(number([&] { arr.at(3); }), 340);
    EXPECT_EQ(number([&] { arr.load(5); }), 360);
    EXPECT_EQ(number([&] { arr.unload(0); }), 362);
    arr.unload(5);
    EXPECT_FALSE(arr.exists(5));

    EXPECT_FALSE(f.guard("Command1_Click", [&] { arr[3]->setText("y"); }));
    const QStringList log = site.logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("Err.N.:340 *-frmProvaA-Command1_Click-]")) << log[0].toStdString();
}

TEST(FormLifecycle, LoadOnceActivateOnShowUnloadAsksFirst) {
    UiFixture site;
    frmProvaA& a = form<frmProvaA>();
    EXPECT_EQ(&a, &form<frmProvaA>());
    EXPECT_EQ(a.loads, 1);
    a.Show();
    EXPECT_EQ(a.activations, 1);
    a.Hide();
    EXPECT_TRUE(isFormLoaded("frmProvaA"));

    a.refuseUnload = true;
    EXPECT_FALSE(a.Unload());
    EXPECT_TRUE(a.isLoaded());
    EXPECT_EQ(a.unloads, 0);

    a.refuseUnload = false;
    a.Show();
    a.close();  // the close box
    EXPECT_EQ(a.lastUnloadMode, vbFormControlMenu);
    EXPECT_EQ(a.unloads, 1);
    EXPECT_FALSE(isFormLoaded("frmProvaA"));

    frmProvaA& again = form<frmProvaA>();  // a fresh window, loaded again
    EXPECT_NE(&again, &a);
    EXPECT_EQ(again.loads, 1);
}

// A window whose load finds nothing to show and unloads itself.
class frmProvaVuota : public Form {
    Q_OBJECT
public:
    int loads = 0, activations = 0;

protected:
    void Form_Load() override {
        ++loads;
        Unload();
    }
    void Form_Activate() override { ++activations; }
};

TEST(FormLifecycle, WindowUnloadedByItsOwnLoadIsNeitherShownNorLoadedTwice) {
    UiFixture site;
    ModalScript script;  // nothing may be handed over
    frmProvaVuota modal;
    modal.Show(vbModal);
    EXPECT_EQ(modal.loads, 1);
    EXPECT_EQ(modal.activations, 0);
    EXPECT_FALSE(modal.isVisible());

    frmProvaVuota modeless;
    modeless.Show();
    EXPECT_EQ(modeless.loads, 1);
    EXPECT_EQ(modeless.activations, 0);
    EXPECT_FALSE(modeless.isVisible());
}

// A window whose load runs something first (events pumped while it loads).
class frmProvaCarico : public Form {
    Q_OBJECT
public:
    std::function<void()> onLoad = [] {};

protected:
    void Form_Load() override { onLoad(); }
};

// A window opened over another returns to it when it goes, even when the window system handed the
// activation back to a window touched before while the new one was loading (a busy machine
// answering late): the hotel shell's planner went back to the table plan, behind the shell.
TEST(FormLifecycle, AWindowGoesBackToTheOneThatOpenedItNotToALateActivation) {
    UiFixture site;
    frmProvaB& touchedBefore = form<frmProvaB>();
    touchedBefore.Show();
    frmProvaA& opener = form<frmProvaA>();
    opener.Show();
    // Loaded by its show, or by the caller just before it shows it (formByName, then Show).
    for (const bool loadedFirst : {false, true}) {
        SCOPED_TRACE(loadedFirst ? "loaded by the caller, then shown" : "loaded by its show");
        opener.Show();
        frmProvaCarico opened;
        opened.onLoad = [&] {
            QEvent late(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&touchedBefore, &late);
        };
        if (loadedFirst) opened.Load();
        opened.Show();
        ASSERT_EQ(modalhost::activeForm(), &opened);
        opened.Hide();
        EXPECT_EQ(modalhost::activeForm(), &opener);
    }
    // Loaded in an earlier turn of the event loop and shown later: the window in front at the show
    // opened it, not the one in front at the load.
    frmProvaCarico later;
    later.Load();
    QCoreApplication::processEvents();
    touchedBefore.Show();
    later.Show();
    later.Hide();
    EXPECT_EQ(modalhost::activeForm(), &touchedBefore);
}

TEST(FormLifecycle, HandlerUnloadsAndReloadsItsOwnWindowAndGoesOn) {
    UiFixture site;
    frmProvaA& a = form<frmProvaA>();
    a.Show();
    a.txtNome->setText("vecchio");
    a.onOpen = [&a] {
        a.Unload();
        form<frmProvaA>().txtNome->setText("nuovo");
        a.txtNome->setText("ancora");  // the old instance is still safe to touch
    };
    a.cmdApri->click();
    EXPECT_EQ(form<frmProvaA>().txtNome->text(), "nuovo");
    EXPECT_EQ(form<frmProvaA>().loads, 1);
}

TEST(FormRegistry, PlaceholderUnderItsNameUntilTheWindowLands) {
    UiFixture site;
    registerPlaceholderForm("frmProvaB");
    Form* p = formByName("FRMPROVAB");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name(), "frmProvaB");
    EXPECT_EQ(qobject_cast<frmProvaB*>(p), nullptr);
    frmProvaB& real = form<frmProvaB>();  // the real window replaces the placeholder
    EXPECT_EQ(formByName("frmProvaB"), &real);
    EXPECT_EQ(formByName("frmNonEsiste"), nullptr);
}

// A window still to come says so and returns, opened modally or not; nothing waits for it.
TEST(FormRegistry, PlaceholderSaysItIsStillToComeAndReturns) {
    UiFixture site;
    registerPlaceholderForm("frmProvaSegnaposto");
    EXPECT_TRUE(registeredFormNames(true).contains("frmProvaSegnaposto"));
    EXPECT_FALSE(registeredFormNames().contains("frmProvaSegnaposto"));
    Form* p = formByName("frmProvaSegnaposto");
    ASSERT_NE(p, nullptr);
    {
        ModalScript script;
        script.expectPlain(vb::OK);
        p->Show();
        EXPECT_FALSE(p->isVisible());
        ASSERT_EQ(script.pending(), 0);
        EXPECT_EQ(script.shown()[0].texts["text"], featureToComeText("frmProvaSegnaposto"));
    }
    // The real modal loop: it returns at once instead of waiting for a window nobody can close.
    ModalDriver* driver = modalhost::driver();
    modalhost::setDriver(nullptr);
    QStringList told;
    setPlainMessageHandler([&](const QString& text, int, const QString&) {
        told << text;
        return vb::OK;
    });
    p->Show(vbModal);
    modalhost::setDriver(driver);
    EXPECT_EQ(told, QStringList{featureToComeText("frmProvaSegnaposto")});
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(modalhost::depth(), 0);
}

// The window system keeps a dialog above the window that opened it.
TEST(ModalHost, DialogOpensAboveTheWindowThatAsked) {
    UiFixture site;
    frmProvaA& a = form<frmProvaA>();
    a.Show();
    ModalScript script;
    script.expect("frmProvaB").then([&](Form& b) {
        ASSERT_NE(b.windowHandle(), nullptr);
        EXPECT_EQ(b.windowHandle()->transientParent(), a.windowHandle());
        b.Hide();
    });
    form<frmProvaB>().Show(vbModal);
    EXPECT_EQ(script.pending(), 0);
    // Once it returns the link is gone: no later dialog can make two windows own each other.
    EXPECT_EQ(form<frmProvaB>().windowHandle()->transientParent(), nullptr);
}

TEST(ModalHost, NestedDialogsAndOwnerActivation) {
    UiFixture site;
    frmProvaA& a = form<frmProvaA>();
    a.Show();
    const int before = a.activations;
    frmProvaB* seenB = nullptr;
    a.onOpen = [&] {
        frmProvaB& b = form<frmProvaB>();
        seenB = &b;
        b.Show(vbModal);
        a.txtNome->setText("dopo B");
    };
    ModalScript script;
    script.expect("frmProvaA").click("cmdApri").click("cmdEsci");
    script.expect("frmProvaB").click("cmdOk");
    // a is shown modally over nothing; its button opens b over a
    a.Hide();
    a.Show(vbModal);
    EXPECT_EQ(script.pending(), 0);
    ASSERT_NE(seenB, nullptr);
    EXPECT_EQ(seenB->activations, 1);
    // a: activated by its own show and again when b closed
    EXPECT_EQ(a.activations, before + 2);
    EXPECT_EQ(a.txtNome->text(), "dopo B");
    EXPECT_EQ(modalhost::depth(), 0);
}

// A dialog that unloads itself as it answers stays readable for the routine that showed it, also
// across that routine's own waits: it is deleted once the routine has returned, never at its first
// pause (the opener read freed memory).
TEST(ModalHost, ADialogUnloadedAsItAnswersOutlivesItsOpenersWaits) {
    UiFixture site;
    registerFormFactory("frmProvaRisposta", [] { return new frmProvaA; });
    QPointer<Form> answered;
    QString answer = "none";
    // Shown for real, from a handler the event loop runs, its key pressed inside its own loop.
    ModalDriver* const strict = modalhost::driver();
    modalhost::setDriver(nullptr);
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        auto* d = static_cast<frmProvaA*>(formByName("frmProvaRisposta"));
        answered = d;
        QTimer::singleShot(20, d, [d] {
            d->txtNome->setText("Sì");
            d->cmdEsci->click();  // its own key unloads it
        });
        d->Show(vbModal);
        QCoreApplication::processEvents();  // the opener's wait, as a pause runs events
        QCoreApplication::processEvents();
        if (answered) answer = static_cast<frmProvaA*>(answered.data())->txtNome->text();
        outer.quit();
    });
    QTimer::singleShot(5000, &outer, [&] { outer.quit(); });
    outer.exec();
    modalhost::setDriver(strict);
    EXPECT_EQ(answer, "Sì");
    UiFixture::flushDeletes();
    EXPECT_TRUE(answered.isNull());  // and it does go once the routine is over
}

TEST(ModalHost, PlainMessageBoxGoesThroughTheHost) {
    UiFixture site;
    frmProvaA& a = form<frmProvaA>();
    a.Show();
    const int before = a.activations;
    ModalScript script;
    script.expectPlain(vb::No);
    EXPECT_EQ(MsgBox("Continuare?", vb::YesNo, "Ordalis"), vb::No);
    EXPECT_EQ(script.shown().at(0).texts["text"], "Continuare?");
    EXPECT_EQ(a.activations, before + 1);
}

// Every button set of the plain box with each default its style can name, in the real message
// window: Enter answers the default button, which is also the one with the focus; a default the
// set does not have leaves the first button.
TEST(ModalHost, PlainBoxEnterAnswersTheDefaultItsStyleNames) {
    UiFixture site;
    const struct {
        int set;
        std::vector<int> answers;  // in the order the style counts the buttons
    } sets[] = {{vb::OKOnly, {vb::OK}},
                {vb::OKCancel, {vb::OK, vb::Cancel}},
                {vb::AbortRetryIgnore, {vb::Abort, vb::Retry, vb::Ignore}},
                {vb::YesNoCancel, {vb::Yes, vb::No, vb::Cancel}},
                {vb::YesNo, {vb::Yes, vb::No}},
                {vb::RetryCancel, {vb::Retry, vb::Cancel}}};
    const int defaults[] = {0, vb::DefaultButton2, vb::DefaultButton3, vb::DefaultButton4};
    for (const auto& c : sets)
        for (int k = 0; k < 4; ++k) {
            const int style = c.set + vb::Question + defaults[k];
            const int want = size_t(k) < c.answers.size() ? c.answers[size_t(k)] : c.answers[0];
            ModalScript script;
            script.expectPlainKey(Qt::Key_Return);
            EXPECT_EQ(MsgBox("Procedere?", style, "Ordalis"), want) << "style " << style;
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].buttons, style);
            EXPECT_FALSE(script.shown()[0].texts["default"].isEmpty()) << "style " << style;
            EXPECT_EQ(script.shown()[0].texts["focus"], script.shown()[0].texts["default"]) << "style " << style;
        }
}

TEST(ModalHost, UnexpectedOrUnclosedDialogFailsTheTest) {
    UiFixture site;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript script;
            form<frmProvaB>().Show(vbModal);
        },
        "unexpected dialog frmProvaB");
    EXPECT_NONFATAL_FAILURE(
        {
            ModalScript script;
            script.expect("frmProvaB");  // nobody presses anything
            form<frmProvaB>().Show(vbModal);
        },
        "left open");
    EXPECT_NONFATAL_FAILURE({ ModalScript script; script.expect("frmProvaB"); }, "never shown");
    EXPECT_NONFATAL_FAILURE(MsgBox("x", vb::OKOnly, ""), "unexpected message box");
}

// A window whose unload brings another forward, as the table plan's "Esci" brings the main menu.
class frmProvaEsce : public Form {
    Q_OBJECT
protected:
    void Form_QueryUnload(int&, int) override {
        if (Form* main = formByName("frmProvaMenu")) main->Show();
    }
};

// Unloading every window (the station stopping) leaves none loaded or shown, also the one that a
// closing window's handler made anew: it stood on the screen, out of the registry, over the next
// station's windows.
TEST(FormRegistry, UnloadingEveryWindowAlsoUnloadsTheOnesItsHandlersOpen) {
    UiFixture site;
    registerFormFactory("frmProvaEsce", [] { return new frmProvaEsce; });
    registerFormFactory("frmProvaMenu", [] { return new Form; });
    formByName("frmProvaEsce")->Show();
    unloadAllForms();
    UiFixture::flushDeletes();
    EXPECT_FALSE(isFormLoaded("frmProvaMenu"));
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w->objectName();
    EXPECT_EQ(shown, QStringList());
}

// A window within a frame's size of the screen's free area, shown where its design put it (the
// invoice window 10 px below the top, a strip of the main menu above it), fills the free area; a
// window as wide but not as tall (the on-screen keyboard), or smaller, stays as it was put.
TEST(ScreenFit, AWindowNearlyTheFreeAreaFillsIt) {
    UiFixture site;
    station().layout1024 = true;
    // The screen the layout is made for, within the free area (the test screen may be taller).
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect free(available.topLeft(), available.size().boundedTo(QSize(1024, 768)));
    struct Case {
        QSize size;
        QPoint at;
        QRect shown;
    } cases[] = {
        {free.size() - QSize(8, 24), {0, 10}, free},
        {{free.width() - 8, 300}, {6, 50}, {6, 50, free.width() - 8, 300}},
        {{400, 300}, {50, 60}, {50, 60, 400, 300}},
    };
    for (const Case& c : cases) {
        Form w;
        w.setObjectName("frmProvaSchermo");
        setClientTwips(&w, pixelsToTwips(c.size.width()), pixelsToTwips(c.size.height()));
        moveWindowTwips(&w, pixelsToTwips(c.at.x()), pixelsToTwips(c.at.y()));
        w.Show();
        EXPECT_EQ(QRect(w.pos(), w.size()), c.shown) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(twipsGeometry(&w).width, pixelsToTwips(c.shown.width()));
        w.Unload();
    }
}

// On the small screen a window made for the larger one is shrunk in proportion and leaves a band
// of the screen free, as does a small window opened from the main menu: shown modeless either
// hides the whole screen, so that no key of the menu behind it stays in reach, standing in the
// middle of a backdrop (stretched over the screen it showed bare space beside its controls);
// shown modal (it blocks the menu itself) it keeps its size and place, as does an unmarked small
// window. A window shown modally over the table plan that asks for it stands on the backdrop too:
// the plan's keys it blocks are out of sight.
TEST(ScreenFit, AShrunkOrMenuWindowStandsOnABackdropUnlessModal) {
    UiFixture site;
    station().layout1024 = false;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect screen(available.topLeft(), available.size().boundedTo(QSize(800, 600)));
    coverScreenWhenShown("FRMPROVADALMENU");
    coverScreenWhenShownModal("FRMPROVASOPRAPIANTA");
    const char* const plain = "frmProvaCopertura";
    const char* const fromMenu = "frmProvaDalMenu";
    const char* const overPlan = "frmProvaSopraPianta";
    const struct {
        QSize twips;
        const char* name;
        bool modal;
        QSize shown;
        bool backdrop;
    } cases[] = {
        {{15000, 7800}, plain, false, {800, 416}, true},  // 1000 x 520 px, shrunk to 800 x 416
        {{15000, 7800}, plain, true, {800, 416}, false},
        {{9000, 6000}, fromMenu, false, {600, 400}, true},    // 600 x 400 px
        {{9000, 6000}, fromMenu, true, {600, 400}, false},
        {{9000, 6000}, plain, false, {600, 400}, false},
        {{9000, 6000}, overPlan, true, {600, 400}, true},
        {{9000, 6000}, overPlan, false, {600, 400}, true},
    };
    for (const auto& c : cases) {
        Form w;
        w.setObjectName(c.name);
        auto* key = new QPushButton("Esci", &w);
        setTwipsGeometry(key, c.twips.width() - 2000, c.twips.height() - 800, 1800, 600);
        setClientTwips(&w, c.twips.width(), c.twips.height());
        fitFormToScreen(w);
        if (c.modal) w.setWindowModality(Qt::ApplicationModal);
        w.Show();
        const std::string what = std::to_string(c.twips.width()) + " " + c.name + (c.modal ? " modal" : "");
        EXPECT_EQ(w.size(), c.shown) << what;
        EXPECT_TRUE(w.rect().contains(key->geometry())) << what;
        QWidget* backdrop = backdropOf(w);
        EXPECT_EQ(backdrop && backdrop->isVisible(), c.backdrop) << what;
        if (c.backdrop && backdrop) {
            EXPECT_EQ(backdrop->geometry(), screen) << what;
            EXPECT_EQ(w.geometry().center() - screen.center(), QPoint(0, 0)) << what;
            // The window system keeps the window over it.
            EXPECT_EQ(w.windowHandle()->transientParent(), backdrop->windowHandle()) << what;
        }
        w.setWindowModality(Qt::NonModal);
        w.Unload();
        if (backdrop) EXPECT_FALSE(backdrop->isVisible()) << what << ": the backdrop stays after its window";
    }
}

// The backdrop goes and comes with its window, and what reaches it is for the window: a touch
// beside the window, or the window system activating the backdrop, brings the window forward.
TEST(ScreenFit, TheBackdropFollowsItsWindow) {
    UiFixture site;
    station().layout1024 = true;
    coverScreenWhenShown("FRMPROVASUSFONDO");
    Form other;
    other.setObjectName("frmProvaAltra");
    setClientTwips(&other, 3000, 3000);
    auto w = std::make_unique<Form>();
    w->setObjectName("frmProvaSuSfondo");
    setClientTwips(w.get(), 9000, 6000);
    w->Show();
    QPointer<QWidget> backdrop = backdropOf(*w);
    ASSERT_TRUE(backdrop && backdrop->isVisible());
    w->Hide();
    EXPECT_FALSE(backdrop->isVisible()) << "hidden with its window";
    w->Show();
    EXPECT_TRUE(backdrop->isVisible()) << "back with its window";
    w->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(backdrop->isVisible()) << "minimised with its window";
    w->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(backdrop->isVisible()) << "restored with its window";

    other.Show();
    ASSERT_EQ(modalhost::activeForm(), &other);
    QTest::mouseClick(backdrop, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(modalhost::activeForm(), w.get()) << "a touch beside the window brings it forward";
    other.Show();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(backdrop, &activate);
    EXPECT_EQ(modalhost::activeForm(), w.get()) << "the backdrop passes its activation on";
    other.Unload();
    w->Unload();
    w.reset();
    EXPECT_TRUE(backdrop.isNull()) << "deleted with its window";
}

#include "framework_test.moc"
