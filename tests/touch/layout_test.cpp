// Every window the program registers, shown on the demo station at the screen of the run: each
// control inside the screen, no two touch controls on each other, each caption fitting in its
// control's font. A screenshot of each window goes to <build>/screenshots/<screen>/.
#include "core/forms/formtranslation.h"
#include "layoutcheck.h"
#include "modalscript.h"
#include "knownlayoutfailures.h"
#include "sourcetexts.h"
#include "touchstation.h"
#include "core/base/inifiles.h"
#include "core/base/listmodel.h"
#include "core/base/messages.h"
#include "core/base/translation.h"
#include "core/dialogs/dataentrypad.h"
#include "core/dialogs/flashnotice.h"
#include "core/dialogs/keyboard.h"
#include "core/dialogs/msgbox.h"
#include "core/dialogs/passworddialog.h"
#include "core/dialogs/stringinput.h"
#include "core/forms/formregistry.h"
#include "core/forms/modalhost.h"
#include "service/menus/functionsmenu.h"

#include <QApplication>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QLabel>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Stands in for the user in the dialogs that open while a window is shown for the check: each is
// checked and photographed like a window, then closed; plain boxes get their cautious answer.
class CheckingDriver : public ModalDriver {
public:
    CheckingDriver(TouchScreen& screen, std::map<QString, QStringList>& faults)
        : screen_(screen), faults_(faults), previous_(modalhost::driver()) {
        modalhost::setDriver(this);
    }
    ~CheckingDriver() override { modalhost::setDriver(previous_); }
    CheckingDriver(const CheckingDriver&) = delete;
    CheckingDriver& operator=(const CheckingDriver&) = delete;

    void drive(Form& dialog) override {
        if (dialog.isVisible()) {
            faults_[dialog.name()] = layoutFaults(&dialog, screen_.screenRect());
            screen_.saveScreenshot(dialog.name());
        }
        dialog.Hide();
    }
    int plainMessage(const QString&, int buttons, const QString&) override { return cautiousAnswer(buttons); }
    void leftOpen(Form&) override {}

private:
    TouchScreen& screen_;
    std::map<QString, QStringList>& faults_;
    ModalDriver* previous_;
};

bool endsWith800(const QString& name) { return name.endsWith("800x600", Qt::CaseInsensitive); }

// The registered windows of the run's layout: a window with an 800x600 twin is the 1024x768
// layout; a window without one serves both.
QStringList windowsOfLayout(bool layout1024) {
    const QStringList all = registeredFormNames();
    QStringList out;
    for (const QString& name : all) {
        if (endsWith800(name)) {
            if (!layout1024) out << name;
            continue;
        }
        const bool hasTwin = all.contains(name + "800x600", Qt::CaseInsensitive);
        if (!hasTwin || layout1024) out << name;
    }
    return out;
}

void checkShown(Form& window, TouchScreen& screen, std::map<QString, QStringList>& faults) {
    QCoreApplication::processEvents();
    if (!window.isVisible()) return;  // a window that closes itself at once has nothing to lay out
    window.raise();
    settlePlacement(window);
    faults[window.name()] = layoutFaults(&window, screen.screenRect());
    EXPECT_FALSE(screen.saveScreenshot(window.name()).isEmpty()) << window.name().toStdString();
}

// Reports the faults: a window outside the known list fails the test with each fault by name.
void report(const std::map<QString, QStringList>& faults, const QString& screen) {
    for (const auto& [name, list] : faults) {
        const QString* known = knownLayoutFailure(name, screen);
        if (!known) {
            EXPECT_TRUE(list.isEmpty()) << name.toStdString() << " at " << screen.toStdString() << ":\n  "
                                        << list.join("\n  ").toStdString();
        } else if (list.isEmpty()) {
            std::cout << "[ note ] " << name.toStdString() << " now passes at " << screen.toStdString()
                      << ": take it off the known layout failures\n";
        } else {
            std::cout << "[ known ] " << name.toStdString() << " (" << known->toStdString() << "), "
                      << list.size() << " faults at " << screen.toStdString() << ", the first:\n  "
                      << list.mid(0, 10).join("\n  ").toStdString() << "\n";
        }
    }
}

// The controls of a window whose captions are the site's data (tables, dishes, departments,
// products, rooms), not system texts.
QStringList captionsFromData(const QString& window) {
    static const std::map<QString, QStringList> names = {
        {"frmnewstanza", {"Label1", "Command1"}},
        {"frmNewStanza800x600", {"Label1", "Command1"}},
        {"PrincipaleCassa", {"CmdSelRep", "CmdProdotto", "cmdProdotto", "LblRepPag", "LblRepPag1"}},
        {"frmPortateComanda", {"txtPiattoNew", "cmdGenere", "frPortate", "lblTavolo", "txtsala"}},
        {"FrmPortateComanda800x600", {"txtPiattoNew", "cmdGenere", "frPortate", "lblTavolo", "txtsala"}},
        {"GestioneOrdini", {"cmdGenere"}},
    };
    const auto it = names.find(window);
    return it == names.end() ? QStringList() : it->second;
}

}  // namespace

// In each language: a translated caption or entry is often longer than the Italian one the window
// was drawn for.
class TouchLayoutInLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(TouchLayoutInLanguage, EveryRegisteredWindowFitsTheScreen) {
    TouchStation station("ZORID", {}, QString::fromLatin1(GetParam()));
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_TRUE(station.created) << station.error.toStdString();
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    std::map<QString, QStringList> faults;
    CheckingDriver driver(station.screen, faults);
    const QStringList names = windowsOfLayout(station.screen.isLayout1024());
    ASSERT_TRUE(names.contains("frmPrincipale"));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        Form* window = formByName(name);
        ASSERT_NE(window, nullptr);
        window->Show();
        if (window) checkShown(*window, station.screen, faults);
        if (window) window->Hide();
    }
    report(faults, station.screen.sizeName());
}

INSTANTIATE_TEST_SUITE_P(Languages, TouchLayoutInLanguage, ::testing::Values("Italiano", "English"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The shared dialogs as the program shows them: centred, keys and captions inside.
TEST(TouchLayout, SharedDialogsFitTheScreen) {
    TouchStation station;
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    std::map<QString, QStringList> faults;
    CheckingDriver driver(station.screen, faults);
    NewMsgBox("Vuoi procedere con la stampa del preconto?", 4, "Stampa Preconto");
    NewMsgBox("Vuoi uscire dal programma?", 33, "Chiusura programma");
    showFlashNotice("Modulo non utilizzabile...");
    for (Form* dialog : std::initializer_list<Form*>{&form<frmInserisciStringa>(), &form<frmInserimentoDati>(),
                                                     &form<frmTastiera>(), &form<frmCodice>()})
        dialog->Show(vbModal);
    EXPECT_GE(faults.size(), 5u);
    report(faults, station.screen.sizeName());
}

namespace {

// Every registered window of the layout shown on the English station: the system texts its captions
// still hold in Italian, as "window.control: caption". With hiddenToo, also the controls it keeps
// hidden until a key shows them; a skin element not in use keeps its design text, which the
// program never shows.
QStringList italianCaptionsOfEveryWindow(TouchStation& station, bool hiddenToo) {
    std::map<QString, QStringList> faults;
    CheckingDriver driver(station.screen, faults);
    QStringList untranslated;
    for (const QString& name : windowsOfLayout(station.screen.isLayout1024())) {
        QPointer<Form> window = formByName(name);
        if (!window) return {"no window " + name};
        window->Show();
        QCoreApplication::processEvents();
        if (!window) continue;  // a window that ran its job at opening and closed (the label sheet)
        if (window->isVisible() && !keepsFixedTexts(*window))  // not one whose texts are fixed Italian
            for (const QString& c : italianSystemTexts(window, captionsFromData(name), hiddenToo))
                if (!hiddenToo || !c.section(": ", 1).contains("Label", Qt::CaseInsensitive)) untranslated << name + "." + c;
        window->Hide();
    }
    return untranslated;
}

}  // namespace

// The same windows on a station set to English: no caption a person sees is a system text still
// in Italian. Captions that come from the site's data (dish, department and table names) are not
// system texts.
TEST(TouchLayout, EveryRegisteredWindowSpeaksEnglish) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    EXPECT_EQ(italianCaptionsOfEveryWindow(station, false).join("\n").toStdString(), "");
}

// The same for the controls a window keeps hidden until a key shows them (a panel of options, a
// frame of a second step): their captions have their English too.
TEST(TouchLayout, EveryRegisteredWindowsHiddenPanelsSpeakEnglish) {
    TouchStation station("ZORID", englishStation);
    SKIP_UNLESS_TOUCH_SCREEN(station);
    ASSERT_NE(station.first, nullptr) << station.error.toStdString();
    EXPECT_EQ(italianCaptionsOfEveryWindow(station, true).join("\n").toStdString(), "");
}

// The main menu as each working mode lays it out, on a station with the hotel: its keys and
// captions apart and on the screen.
TEST(TouchLayout, MainMenuOfEveryModeFits) {
    for (const char* mode : {"ZORID", "CASSA", "MAGAZZINO", "BOOKING"}) {
        TouchStation station(mode);
        SKIP_UNLESS_TOUCH_SCREEN(station);
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        Form* main = shownMainMenu();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(layoutFaults(main, station.screen.screenRect()).join('\n').toStdString(), "") << mode;
        // The owner's name stands clear of the keys.
        QWidget* name = main->control("LblNomeZorid");
        ASSERT_NE(name, nullptr);
        auto* label = qobject_cast<QLabel*>(name);
        ASSERT_NE(label, nullptr);
        const QRect drawn(label->pos(), QSize(label->fontMetrics().horizontalAdvance(label->text()), label->height()));
        for (QWidget* key : main->findChildren<QWidget*>())
            if ((qobject_cast<QAbstractButton*>(key) || key->objectName() == "ImgPulsante") && key->parentWidget() == main &&
                key->isVisibleTo(main) && key->geometry().intersects(drawn))
                ADD_FAILURE() << mode << ": the name under the key at " << key->x() << "," << key->y();
        station.screen.saveScreenshot(QStringLiteral("menu-%1").arg(QString::fromLatin1(mode)));
    }
}

// An 800x600 station on a larger screen: the main menu, the tree of functions beside it and the
// windows the menu opens lie in the 800x600 its layout is made for, both languages. The tree stood
// beside the whole menu, beyond its right edge, the menu got a frame where the window manager put
// it, and the stock window spread over the whole screen.
TEST(TouchLayout, SmallStationOnALargerScreenKeepsItsMenuInItsLayout) {
    for (const char* language : {"Italiano", "English"}) {
        TouchStation station(
            "MAGAZZINO", [](const QString& home) { ScriviIni(home + "/SetUp.ini", "SchermoProdotti", "Grafica", "800x600"); },
            QString::fromLatin1(language));
        if (!station.screen.isLayout1024()) GTEST_SKIP() << "needs a screen larger than 800x600";
        ASSERT_NE(station.first, nullptr) << station.error.toStdString();
        const QRect layout(0, 0, 800, 600);
        Form* main = shownMainMenu();
        ASSERT_NE(main, nullptr);
        settlePlacement(*main);
        EXPECT_EQ(layoutFaults(main, layout).join('\n').toStdString(), "") << language;
        FrmMenuFunzioni* tree = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<FrmMenuFunzioni*>(w); m && m->isVisible()) tree = m;
        ASSERT_NE(tree, nullptr) << "the tree of functions shown at start";
        settlePlacement(*tree);
        EXPECT_EQ(layoutFaults(tree, layout).join('\n').toStdString(), "") << language;
        station.screen.saveScreenshot(QStringLiteral("menu-800x600-on-larger-%1").arg(QString::fromLatin1(language)));
        // A window the menu opens, made for the larger screen, is shrunk into the 800x600 too.
        Form* stock = openFromMainMenu(station.screen, "CmdMagazzino", "Magazzino", "stock-800x600-on-larger");
        ASSERT_NE(stock, nullptr);
        settlePlacement(*stock);
        EXPECT_EQ(layoutFaults(stock, layout).join('\n').toStdString(), "") << language;
        stock->Hide();
    }
}
