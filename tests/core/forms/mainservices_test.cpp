#include "core/forms/formbackground.h"
#include "core/forms/form.h"
#include "core/forms/listview.h"
#include "core/forms/mainservices.h"
#include "core/forms/formregistry.h"
#include "core/forms/paintnow.h"
#include "platform/clock.h"
#include "touchscreen.h"
#include "uifixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <QElapsedTimer>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

TEST(Pausa, NestedWaitsKeepTheirOwnDeadlines) {
    // The real clock: an outer wait of 300 ms runs a timer's handler that waits 30 ms itself.
    SiteFixture::Options o;
    o.withClock = false;
    UiFixture site(o);
    QElapsedTimer t;
    t.start();
    qint64 innerEnded = -1;
    QTimer::singleShot(10, [&] {
        Pausa(30);
        innerEnded = t.elapsed();
    });
    Pausa(300);
    const qint64 outer = t.elapsed();
    ASSERT_GE(innerEnded, 30);  // the handler ran inside the wait
    EXPECT_LT(innerEnded, 300);
    EXPECT_GE(outer, 300);  // the inner wait did not end the outer one
}

TEST(Pausa, FakeClockDeadlines) {
    UiFixture site;
    int nested = 0;
    site.clock().onWait = [&](int ms) {
        if (ms == 1000 && nested++ == 0) Pausa(30);  // a click handled during the wait
    };
    Pausa(1000);
    EXPECT_EQ(site.clock().waits(), 2);
    EXPECT_EQ(site.clock().waitedMs(), 1030);
    site.clock().onWait = nullptr;
    Pausa(-5);  // nothing to wait
    EXPECT_EQ(site.clock().waits(), 2);
}

// A key touched again while the routine it started waits (on the real clock, whose wait paints and
// runs timers) is handed over once the wait is over, not in the middle of it.
TEST(Pausa, ATouchMadeDuringTheWaitIsHandedOverOnceItIsOver) {
    SiteFixture::Options o;
    o.withClock = false;
    UiFixture site(o);
    TouchScreen screen;
    QWidget window;
    window.setGeometry(0, 0, 300, 200);
    auto* key = new QPushButton("Conferma", &window);
    key->setGeometry(20, 20, 120, 60);
    window.show();
    window.raise();
    bool waiting = false;
    int taken = 0, takenInTheWait = 0;
    QObject::connect(key, &QPushButton::clicked, [&] {
        ++taken;
        if (waiting) ++takenInTheWait;
    });
    const std::pair<const char*, std::function<void()>> waits[] = {
        {"Pausa", [] { Pausa(60); }},
        {"platform::pause", [] { platform::pause(60); }},
        {"paintNow", [] { paintNow(); }},
    };
    for (const auto& [name, wait] : waits) {
        SCOPED_TRACE(name);
        const int before = taken;
        takenInTheWait = 0;
        screen.tapWhileBusy(TouchScreen::screenGeometry(key).center());
        waiting = true;
        wait();
        waiting = false;
        EXPECT_EQ(takenInTheWait, 0) << "the touch ran in the middle of the wait";
        QCoreApplication::processEvents();  // the event loop once the routine has returned
        EXPECT_EQ(screen.waitingTouches(), 0);
        EXPECT_EQ(taken, before + 1) << "the touch is handed over, not lost";
    }
}

namespace {
// A window whose routine shows a notice, pauses, then goes on with its own controls.
class frmPaused : public Form {
public:
    frmPaused() { notice = namedControl<QLabel>(this, "LblAvviso"); }
    QLabel* notice;
    bool routine() {
        notice->setText("Salvato");
        const bool open = pauseOpen(3000);
        notice->setText(QString());
        return open;
    }
};

void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}  // namespace

// "Esci" touched during the pause (here inside a second wait that a click handled during it makes):
// the window unloads at once but stays until the routine that paused has returned.
TEST(Pausa, AWindowClosedDuringItsPauseOutlivesTheRoutineThatPaused) {
    UiFixture site;
    auto* made = new frmPaused;
    formregistry::adopt("frmPaused", made);
    made->Load();
    QPointer<frmPaused> w = made;
    bool aliveAfterInnerWait = false;
    site.clock().onWait = [&](int ms) {
        if (ms == 3000) {
            Pausa(30);
            runDeferredDeletes();
            aliveAfterInnerWait = !w.isNull();
        } else if (w) {
            EXPECT_TRUE(w->Unload());
            runDeferredDeletes();
        }
    };
    ASSERT_FALSE(made->routine()) << "the routine learns that its window was closed";
    site.clock().onWait = nullptr;
    EXPECT_TRUE(aliveAfterInnerWait);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_EQ(formregistry::find("frmPaused"), nullptr) << "forgotten at once: the next use builds a new one";
    runDeferredDeletes();
    EXPECT_TRUE(w.isNull()) << "deleted once the routine has returned";

    // Left open, the routine says so; a window closed with no wait running goes as before.
    auto* second = new frmPaused;
    formregistry::adopt("frmPaused", second);
    second->Load();
    QPointer<frmPaused> kept = second;
    EXPECT_TRUE(second->routine());
    second->Unload();
    runDeferredDeletes();
    EXPECT_TRUE(kept.isNull());
}

// Every wait that runs window events holds a window closed meanwhile until the routine has gone on,
// and holds the touches made meanwhile: the waits below the windows (a station lock's, a file
// copy's), Pausa and the screen's catching up, whose timers run. The wait that keeps its window live
// keeps a closed window the same way but takes the touches as they come.
TEST(Pausa, EveryWaitThatRunsEventsKeepsAWindowClosedMeanwhile) {
    UiFixture site;
    struct Case {
        const char* wait;
        bool timer;  // closed by a timer (paintNow runs timers), else by the fake clock's wait
        std::function<void()> run;
        bool takesTouches = false;
    };
    const Case cases[] = {
        {"platform::pause", false, [] { platform::pause(3000); }},
        {"Pausa", false, [] { Pausa(3000); }},
        {"paintNow", true, [] {
             EXPECT_FALSE(touchesHeld());
             paintNow();
         }},
        {"PausaTraITocchi", false, [] { PausaTraITocchi(3000); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        auto* made = new frmPaused;
        formregistry::adopt("frmPaused", made);
        made->Load();
        QPointer<frmPaused> w = made;
        bool closed = false, aliveInWait = false, held = false;
        const auto close = [&] {
            if (!w || closed) return;
            closed = true;
            held = touchesHeld();
            EXPECT_TRUE(w->Unload());
            runDeferredDeletes();
            aliveInWait = !w.isNull();
        };
        if (c.timer) QTimer::singleShot(0, close);
        else site.clock().onWait = [&](int) { close(); };
        c.run();
        site.clock().onWait = nullptr;
        ASSERT_TRUE(closed);
        EXPECT_TRUE(aliveInWait) << "deleted during the wait, under the routine that waited";
        EXPECT_EQ(held, !c.takesTouches) << "a touch made during the wait would start an act in the middle of the routine";
        EXPECT_FALSE(touchesHeld());
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isUnloaded());
        runDeferredDeletes();
        EXPECT_TRUE(w.isNull()) << "deleted once the routine has returned";
    }
}

namespace {
// A window whose "Scheda" counts its touches and whose routine waits, then closes the window (a
// check-in's notice, a room charge's).
class frmHeld : public Form {
public:
    frmHeld() {
        setObjectName("frmHeld");
        CmdScheda = namedControl<QPushButton>(this, "CmdScheda", "Scheda");
        CmdScheda->setGeometry(10, 10, 120, 40);
        connect(CmdScheda, &QPushButton::clicked, this, [this] { ++touched; });
        resize(300, 200);
    }
    QPushButton* CmdScheda;
    int touched = 0;
};

}  // namespace

// A touch made during the wait stays queued and arrives once the routine has returned: on a window
// the routine closed meanwhile it does nothing (it opened the till on a closed booking entry, where
// it stood unseen), on a window still open it acts as touched.
TEST(Pausa, ATouchHeldByTheWaitDoesNothingOnAWindowClosedMeanwhile) {
    for (const bool closes : {true, false}) {
        SCOPED_TRACE(closes ? "closed after the wait" : "left open");
        UiFixture site;
        auto* made = new frmHeld;
        formregistry::adopt("frmHeld", made);
        made->Load();
        made->Show();
        QPointer<frmHeld> w = made;
        bool held = false;
        site.clock().onWait = [&](int) { held = true; };  // touched during the wait
        Pausa(2000);
        site.clock().onWait = nullptr;
        if (closes) w->Unload();
        // The window system delivers the held touch once the routine has returned.
        ASSERT_TRUE(held);
        QTest::mouseClick(w->CmdScheda, Qt::LeftButton);
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(w->touched, closes ? 0 : 1);
        if (!closes) w->Unload();
        runDeferredDeletes();
    }
}

namespace {
class frmPress : public Form {
public:
    explicit frmPress(const QString& name) {
        setObjectName(name);
        LeggiFileSaldi(2, *this);
        setTwipsGeometry(ImgSfondo()[1], 500, 700, 1400, 600);
    }
};
}  // namespace

TEST(EffettoTasto, AnimatesAndRestoresOrStaysInert) {
    struct Case {
        const char* window;
        int index;
        qint64 waited;
        bool logs;
    };
    const Case cases[] = {
        {"frmCodice", 1, 180, false},      // six steps of 30 ms
        {"frmCodice", 41, 0, false},       // the background element: nothing
        {"FRMPRINCIPALE", 1, 0, false},    // the main menu has no press effect
        {"frmCodice", 7, 180, true},       // no such element: every move logged, pauses kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.index));
        UiFixture site;
        frmPress f(c.window);
        TwipsRect seen;
        site.clock().onWait = [&](int) {
            if (seen.width == 0 && f.ImgSfondo().exists(c.index)) seen = twipsGeometry(f.ImgSfondo()[c.index]);
        };
        EffettoTasto(c.index, &f, 1);
        EXPECT_EQ(site.clock().waitedMs(), c.waited);
        EXPECT_EQ(!site.logLines().isEmpty(), c.logs);
        for (const QString& l : site.logLines()) EXPECT_TRUE(l.endsWith("-frmPrincipale-EffettoTasto-]")) << l.toStdString();
        if (c.index == 1 && c.waited) {
            EXPECT_EQ(seen, (TwipsRect{500 - 80, 700 - 30, 1400 + 160, 600 + 60}));  // the first step out
            EXPECT_EQ(twipsGeometry(f.ImgSfondo()[1]), (TwipsRect{500, 700, 1400, 600}));
            EXPECT_TRUE(f.ImgSfondo()[1]->isVisibleTo(&f));
        }
    }
}

TEST(MainServices, PollingWorkRunsInOrderUntilRemoved) {
    UiFixture site;
    std::vector<int> ran;
    int second = 0;
    const int first = mainWindow().addPollingWork([&] {
        ran.push_back(1);
        mainWindow().removePollingWork(second);  // takes effect from the next tick
    });
    second = mainWindow().addPollingWork([&] { ran.push_back(2); });
    mainWindow().runPollingWork();
    mainWindow().runPollingWork();
    mainWindow().removePollingWork(first);
    mainWindow().runPollingWork();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 1}));
}

TEST(MainServices, HeaderIconsShowOnlyWithTheImageList) {
    UiFixture site;
    ListModel list;
    list.addColumn("Data").Icon = 5;
    list.addColumn("Nome").Icon = 4;
    ListModelAdapter adapter(&list);
    EXPECT_FALSE(adapter.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    EXPECT_EQ(adapter.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nome \u25BC");
    list.ColumnHeaderIcons = "ListaIconeIntestazione";
    EXPECT_TRUE(adapter.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    EXPECT_EQ(adapter.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Nome");
    for (int k = 1; k <= kHeaderIcons; ++k) EXPECT_FALSE(ListaIconeIntestazione(k).isNull()) << k;
}
