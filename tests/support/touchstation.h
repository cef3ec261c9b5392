#pragma once
// The demo site started as `ordalis --home` starts it, on a touch screen of the run's size
// (ORDALIS_TEST_SCREEN), the station's interface size matching the screen.
#include "core/base/inifiles.h"
#include "core/base/stationstate.h"
#include "core/forms/controlarray.h"
#include "core/forms/form.h"
#include "core/forms/formregistry.h"
#include "core/forms/listview.h"
#include "demostation.h"
#include "layoutcheck.h"
#include "mainwindow/menulayout.h"
#include "touchscreen.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <array>
#include <QLabel>
#include <QTest>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

// A key of a skinned window as the screen shows it: the drawn caption of button k (skin element
// k - 1); nullptr when it is not shown.
inline QWidget* skinKey(Form& w, int button) {
    for (QWidget* l : w.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(l) == button - 1 && l->isVisible()) return l;
    return nullptr;
}

// The site set-up of an English station: TouchStation(mode, englishStation).
inline void englishStation(const QString& home) { ScriviIni(home + "/SetUp.ini", "UsoProgramma", "Lingua", "English"); }

// The touch screen comes up before the station starts, so the station's windows open on it.
struct TouchScreenFirst {
    TouchScreen screen;
};

struct TouchStation : TouchScreenFirst, DemoStation {
    explicit TouchStation(const QString& workingMode = "ZORID",
                          std::function<void(const QString& home)> beforeStart = {},
                          const QString& language = QStringLiteral("Italiano"),
                          std::function<bool(const QString& home, QString* error)> makeSite = {})
        : DemoStation(options(workingMode, screen, std::move(beforeStart), language, std::move(makeSite))) {}

    // A screen the program is laid out for: 1024x768 or 800x600.
    bool knownScreen() const { return screen.isLayout1024() || screen.isLayout800(); }

private:
    static DemoOptions options(const QString& mode, const TouchScreen& screen, std::function<void(const QString&)> beforeStart,
                               const QString& language, std::function<bool(const QString&, QString*)> makeSite) {
        DemoOptions o;
        o.makeSite = std::move(makeSite);
        o.language = language;
        o.beforeStart = std::move(beforeStart);
        o.mode = mode;
        o.screen = screen.isLayout800() ? QStringLiteral("800x600") : QStringLiteral("1024x768");
        o.tableLock = false;
        return o;
    }
};

#define SKIP_UNLESS_TOUCH_SCREEN(station)                                                             \
    if (!(station).knownScreen())                                                                     \
    GTEST_SKIP() << "run with ORDALIS_TEST_SCREEN=1024x768 or 800x600 (the screen is "                \
                 << (station).screen.sizeName().toStdString() << ")"

// A command key as the screen shows it: the key, or its drawn caption when the window draws the
// key numbered buttonNumber as a skin.
inline QWidget* drawnKey(Form& f, QPushButton* key, int buttonNumber) {
    if (key->isVisible()) return key;
    for (QWidget* w : f.findChildren<QWidget*>("LblPulsante"))
        if (controlIndex(w) == buttonNumber - 1 && w->isVisible()) return w;
    return key;
}

// The main menu shown in front of the station's first window, as the working mode lays it out.
inline Form* shownMainMenu() {
    Form* main = formByName("frmPrincipale");
    if (!main) return nullptr;
    main->Show();
    QCoreApplication::processEvents();
    return main;
}

// A key of the main menu as the screen shows it in the station's working mode.
inline QWidget* menuKey(Form& main, const QString& key) {
    for (const MenuEntry& e : menuEntries(station().workingMode))
        if (!e.frame && e.name == key)
            for (QWidget* w : main.findChildren<QWidget*>("LblPulsante"))
                if (controlIndex(w) == e.position - 1 && w->isVisible()) return w;
    return main.control(key);
}

// The window that a key of the main menu opens, touched on the screen, raised, checked by the layout
// check and photographed; nullptr when it did not open (the test then fails).
inline Form* openFromMainMenu(TouchScreen& screen, const char* key, const char* window, const char* screenshot) {
    Form* main = formregistry::find("frmPrincipale");
    EXPECT_NE(main, nullptr);
    if (!main) return nullptr;
    EXPECT_TRUE(screen.tap(menuKey(*main, key)));
    Form* w = formregistry::find(window);
    EXPECT_TRUE(w && w->isVisible()) << window;
    if (!w || !w->isVisible()) return nullptr;
    w->raise();
    EXPECT_EQ(layoutFaults(w, screen.screenRect()).join("\n").toStdString(), "");
    screen.saveScreenshot(screenshot);
    return w;
}

// The first product of the first department key that lists any, touched; false when none lists one.
template <size_t N>
inline bool tapFirstProduct(TouchScreen& screen, const std::array<QPushButton*, N>& departments, ListView* products) {
    for (QPushButton* department : departments) {
        if (products->model().count() > 0 || department->isHidden()) break;
        if (!screen.tap(department)) return false;
    }
    if (products->model().count() == 0) return false;
    const QRect row = products->visualRect(products->QTreeView::model()->index(0, 1));
    screen.tapAt(products->viewport()->mapToGlobal(row.center()));
    return true;
}

// The control of a window a person sees with a caption: a key, or the caption drawn on a skinned
// key; the first of them a finger can touch.
inline QWidget* shownWithCaption(TouchScreen& screen, QWidget* window, const QString& caption, QString* why) {
    const auto captionOf = [](QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        return QString();
    };
    QWidget* seenOne = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || captionOf(w).simplified().remove('&') != caption) continue;
        const QString reason = screen.untouchable(w);
        if (reason.isEmpty()) return w;
        if (!seenOne) {
            seenOne = w;
            *why = TouchScreen::describe(w) + ": " + reason;
        }
    }
    return nullptr;
}

// The hotel shell opens its planner over itself when it first becomes active, which under a window
// manager (on a busy machine, a good while) follows the shell's showing; the window manager then
// raises the planner a moment after it is mapped. The planner is waited for, up to five seconds,
// until it stands in front, before the window in front is looked at.
inline void waitForTheShellsPlanner(TouchScreen& screen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QTest::qWaitFor([&screen] {
        Form* planner = formregistry::find(QStringLiteral("FrmPrenotazioni"));
        return planner && planner->isVisible() && screen.windows().value(0) == planner;
    }, 5000);
}

inline bool tapCaption(TouchScreen& screen, QWidget* window, const QString& caption) {
    QString why = "none shown";
    QWidget* key = shownWithCaption(screen, window, caption, &why);
    if (!key) {
        ADD_FAILURE() << "no key \"" << caption.toStdString() << "\" to touch on " << window->objectName().toStdString()
                      << " (" << why.toStdString() << ")";
        return false;
    }
    return screen.tap(key);
}
