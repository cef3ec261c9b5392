// The main menu as a person sees it: the notice it shows while a window chosen from it loads, and
// at 800x600 its keys over the whole screen, beside the tree of functions of a warehouse station.
// Screenshots go to <build>/screenshots/<screen>/mainmenu-*.png.
#include "touchstation.h"

#include "core/forms/formbackground.h"
#include "core/forms/formregistry.h"
#include "modalscript.h"
#include "service/menus/functionsmenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// What the notice showed each time it was painted, and whether it still stood when a window
// came up over the menu.
class NoticeWatch : public QObject {
public:
    explicit NoticeWatch(QWidget* notice) : notice_(notice) {
        notice->installEventFilter(this);
        qApp->installEventFilter(this);
    }
    ~NoticeWatch() override { qApp->removeEventFilter(this); }
    NoticeWatch(const NoticeWatch&) = delete;
    NoticeWatch& operator=(const NoticeWatch&) = delete;

    QStringList painted;          // the texts shown, one line per paint
    QStringList standingOnShown;  // the windows that came up while the notice was still shown

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == notice_ && e->type() == QEvent::Paint) {
            QStringList texts;
            if (auto* box = qobject_cast<QGroupBox*>(notice_)) texts << box->title();
            for (QLabel* l : notice_->findChildren<QLabel*>())
                if (l->isVisibleTo(notice_)) texts << l->text();
            painted << texts.join(" | ");
        }
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* shown = qobject_cast<Form*>(o);
            if (shown && shown->isWindow() && shown != notice_->window() && notice_->isVisible())
                standingOnShown << shown->name();
        }
        return false;
    }

private:
    QWidget* notice_;
};

QList<QRect> menuKeys(Form& main) {
    QList<QRect> keys;
    for (QWidget* w : main.findChildren<QWidget*>()) {
        if (w->parentWidget() != &main || !w->isVisibleTo(&main)) continue;
        // a key: a button, or the face a skinned key is drawn on (the menu's background aside)
        const bool face = w->objectName() == QLatin1String("ImgSfondo") && controlIndex(w) != kSkinBackground;
        if (qobject_cast<QAbstractButton*>(w) || face)
            keys << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return keys;
}

}  // namespace

// While the supplier orders (shown without waiting) and the set-up (a dialog) load, the notice
// says what is going on, in the station's language from its first paint, and stands no more once
// the window has come.
TEST(TouchMainMenu, TheLoadingNoticeSaysWhatIsGoingOnAndGoesWhenTheWindowComes) {
    struct Case {
        const char* language;
        const char* texts;
    };
    for (const Case& c : {Case{"Italiano", "Caricamento | Attendere! | Caricamento in corso..."},
                          Case{"English", "Loading | Please wait! | Loading..."}}) {
        SCOPED_TRACE(c.language);
        TouchStation station("MAGAZZINO", {}, QString::fromLatin1(c.language));
        SKIP_UNLESS_TOUCH_SCREEN(station);
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        Form* main = shownMainMenu();
        ASSERT_NE(main, nullptr);
        QWidget* notice = main->control("CaricamentoInCorso");
        ASSERT_NE(notice, nullptr);
        NoticeWatch watch(notice);

        const QString orders = station.screen.isLayout800() ? "GestioneOrdini800x600" : "GestioneOrdini";
        ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdGestioneOrdini")));
        Form* opened = formregistry::find(orders);
        ASSERT_TRUE(opened && opened->isVisible()) << orders.toStdString();
        opened->Hide();
        shownMainMenu();
        {
            ModalScript script;
            script.expect("SetUpPuntoCassa").then([&](Form&) { EXPECT_FALSE(notice->isVisible()) << "behind the set-up"; }).closeBox();
            ASSERT_TRUE(station.screen.tap(menuKey(*main, "CmdSetCassa")));
            EXPECT_EQ(script.pending(), 0);
        }
        ASSERT_FALSE(watch.painted.isEmpty()) << "the notice was never drawn";
        for (const QString& p : watch.painted) EXPECT_EQ(p.toStdString(), c.texts);
        EXPECT_TRUE(notice->autoFillBackground()) << "drawn without its own background";
        EXPECT_EQ(watch.standingOnShown.join(", ").toStdString(), "");
        EXPECT_FALSE(notice->isVisible());
    }
}

// At 800x600 the keys of every working mode lie over the width of the screen, finger-sized, none
// over another, and none under the tree of functions that stands beside them on a warehouse
// station; in both languages.
TEST(TouchMainMenu, The800MenuKeysUseTheScreenBesideTheTree) {
    for (const char* language : {"Italiano", "English"})
        for (const char* mode : {"ZORID", "CASSA", "MAGAZZINO", "BOOKING"}) {
            SCOPED_TRACE(std::string(mode) + " " + language);
            TouchStation station(mode, {}, QString::fromLatin1(language));
            SKIP_UNLESS_TOUCH_SCREEN(station);
            if (!station.screen.isLayout800()) GTEST_SKIP() << "the 800x600 menu";
            ASSERT_NE(station.first, nullptr) << station.error.toStdString();
            Form* main = shownMainMenu();
            ASSERT_NE(main, nullptr);
            QRect tree;
            if (QString(mode) == "MAGAZZINO") {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<FrmMenuFunzioni*>(w) && w->isVisible()) tree = w->frameGeometry();
                EXPECT_TRUE(tree.isValid()) << "the tree of functions beside the menu";
            }
            const QList<QRect> keys = menuKeys(*main);
            ASSERT_GT(keys.size(), 10);
            int right = 0;
            for (int i = 0; i < keys.size(); ++i) {
                const QRect& k = keys[i];
                right = std::max(right, k.right());
                EXPECT_TRUE(station.screen.screenRect().contains(k)) << k.x() << "," << k.y();
                EXPECT_GE(std::min(k.width(), k.height()), 40) << "a key of " << k.width() << "x" << k.height() << " at " << k.x() << "," << k.y();
                if (tree.isValid()) EXPECT_FALSE(k.intersects(tree)) << "a key under the tree at " << k.x() << "," << k.y();
                for (int j = 0; j < i; ++j)
                    EXPECT_FALSE(k.intersects(keys[j])) << "keys over each other at " << k.x() << "," << k.y();
            }
            const int reach = tree.isValid() ? tree.left() : station.screen.screenRect().right();
            EXPECT_GT(right, reach - 60) << "the keys end at " << right;
            station.screen.saveScreenshot(QStringLiteral("mainmenu-%1%2").arg(mode, QString(language) == "English" ? "-English" : ""));
        }
}
