// A combo's entries set in one go: its drop-down list shows the longest entry whole, within the
// screen, also after the combo's font grows.
#include "core/forms/comboentries.h"
#include "uifixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct ComboOnScreen {
    QWidget window;
    QComboBox* combo = new QComboBox(&window);
    explicit ComboOnScreen(bool editable) {
        combo->setEditable(editable);
        combo->setGeometry(10, 10, 120, 30);
        window.resize(300, 100);
        window.show();
    }
    // The width the dropped-down list gives its rows' text.
    int shownWidth() {
        combo->showPopup();
        const int w = combo->view()->viewport()->width();
        combo->hidePopup();
        return w;
    }
    int needed(const QString& entry) const { return combo->view()->fontMetrics().horizontalAdvance(entry); }
};

}  // namespace

TEST(ComboEntries, TheDropDownShowsTheLongestEntryWhole) {
    UiFixture site;
    const QString longest = "Trattoria Da Mario e Figli di Rossi Giuseppe S.n.c.";
    for (const bool editable : {true, false}) {
        ComboOnScreen c(editable);
        setComboEntries(c.combo, {"Bar", longest, "Rossi Mario", QString()});
        EXPECT_GE(c.shownWidth(), c.needed(longest)) << "editable " << editable;
        // The font grows (a window fitted to a larger screen): the list still shows it whole.
        QFont larger = c.combo->font();
        larger.setPointSize(larger.pointSize() * 2);
        c.combo->setFont(larger);
        c.combo->view()->setFont(larger);
        EXPECT_GE(c.shownWidth(), c.needed(longest)) << "editable " << editable << ", larger font";
        // New entries, all short: the list is no wider than the combo needs for them.
        setComboEntries(c.combo, {"Bar", "Pub"});
        EXPECT_LT(c.shownWidth(), c.needed(longest)) << "editable " << editable;
    }
}

// A combo filled row by row (addItem, a model of the window's own), as most windows fill theirs:
// its list holds the longest entry whole, follows the entries as they change, and stays on the
// screen when the combo stands at the screen's right edge.
TEST(ComboEntries, AComboFilledRowByRowDropsDownAsWideAsItsLongestEntry) {
    UiFixture site;
    const QString longest = "Pensione completa con bevande ai pasti";
    for (const bool editable : {true, false}) {
        ComboOnScreen c(editable);
        c.combo->addItem("BB");
        c.combo->addItem(longest);
        c.combo->addItem("HB");
        EXPECT_GE(c.shownWidth(), c.needed(longest)) << "editable " << editable;
        // An entry added once the list has dropped down, and one changed: each is held whole.
        const QString added = longest + " e spiaggia privata";
        c.combo->addItem(added);
        EXPECT_GE(c.shownWidth(), c.needed(added)) << "editable " << editable;
        const QString renamed = added + " con ombrellone";
        c.combo->setItemText(0, renamed);
        EXPECT_GE(c.shownWidth(), c.needed(renamed)) << "editable " << editable;
        c.combo->clear();
        c.combo->addItems({"BB", "HB"});
        EXPECT_LT(c.shownWidth(), c.needed(longest)) << "editable " << editable << ": short entries again";
    }
    // At the screen's right edge the list widens leftwards.
    ComboOnScreen c(false);
    const QRect screen = c.combo->screen()->availableGeometry();
    c.window.move(screen.right() - c.window.width() + 1, screen.top());
    c.combo->move(c.window.width() - c.combo->width(), 10);
    c.combo->addItems({"BB", longest});
    c.combo->showPopup();
    const QRect list = c.combo->view()->window()->frameGeometry();
    EXPECT_GE(c.combo->view()->viewport()->width(), c.needed(longest));
    EXPECT_LE(list.right(), screen.right());
    c.combo->hidePopup();
}

// Among 50,000 names the widest is found (a name as long as others but of wider letters), and a
// name longer than the screen is wide makes the list as wide as the screen, not wider.
TEST(ComboEntries, AmongManyNamesTheWidestWithinTheScreen) {
    UiFixture site;
    ComboOnScreen c(true);
    QStringList names;
    for (int i = 0; i < 50000; ++i) names << QString("Cliente %1 iiiiiiiiiiiiii").arg(i, 5, 10, QChar('0'));
    const QString wide = "Cliente WWWWW WWWWWWWWWWWWWW";  // as long as the others
    names.insert(31234, wide);
    setComboEntries(c.combo, names);
    EXPECT_GE(c.shownWidth(), c.needed(wide));

    names << QString(400, QChar('W'));
    setComboEntries(c.combo, names);
    c.combo->showPopup();
    const int screen = c.combo->screen()->availableGeometry().width();
    EXPECT_LE(c.combo->view()->window()->width(), screen);
    EXPECT_GT(c.combo->view()->window()->width(), screen / 2);
    c.combo->hidePopup();
}

// A combo whose field cuts a text shows it in a smaller font, for both kinds of combo; one whose
// texts fit keeps its font; a text too long even for the smallest font stops at that floor.
TEST(ComboEntries, ACutTextIsDrawnSmallerUntilItFits) {
    UiFixture site;
    const QString central = "Magazzino centrale";
    for (const bool editable : {true, false}) {
        ComboOnScreen c(editable);
        QFont f = c.combo->font();
        f.setPointSize(10);
        c.combo->setFont(f);
        c.combo->addItems({"Bar", "Cucina"});
        fitComboText(c.combo);
        EXPECT_EQ(c.combo->font().pointSizeF(), 10) << "editable " << editable << ": short entries keep the font";

        c.combo->addItem(central);  // an entry not shown yet is shown once picked
        EXPECT_FALSE(comboTextFits(c.combo)) << "editable " << editable;
        fitComboText(c.combo);
        EXPECT_LT(c.combo->font().pointSizeF(), 10) << "editable " << editable;
        EXPECT_TRUE(comboTextFits(c.combo)) << "editable " << editable;
        EXPECT_LE(QFontMetrics(c.combo->font()).horizontalAdvance(central), comboTextRoom(c.combo).width());

        c.combo->addItem(QString(60, QChar('W')));
        fitComboText(c.combo);
        EXPECT_EQ(c.combo->font().pointSizeF(), 6) << "editable " << editable << ": no smaller than the floor";
    }
}

// Among 50,000 names the one of wider letters (as long as the others) decides the fit, as the
// window shrunk to the screen measures them: found without measuring every name at each size.
TEST(ComboEntries, AmongManyNamesTheWidestDecidesTheFit) {
    UiFixture site;
    ComboOnScreen c(true);
    QFont f = c.combo->font();
    f.setPointSize(10);
    c.combo->setFont(f);
    QStringList names;
    for (int i = 0; i < 50000; ++i) names << QString("Cl %1 ii").arg(i, 5, 10, QChar('0'));
    setComboEntries(c.combo, names);
    c.combo->setEditText(names.first());
    ASSERT_TRUE(comboTextFits(c.combo));
    const QString wide = "WWWWWWWWWW";
    names.insert(31234, wide);
    setComboEntries(c.combo, names);
    c.combo->setEditText(names.first());
    if (QFontMetrics(c.combo->font()).horizontalAdvance(wide) <= comboTextRoom(c.combo).width()) GTEST_SKIP() << "the field holds it";
    EXPECT_FALSE(comboTextFits(c.combo));
    fitComboText(c.combo);
    EXPECT_LT(c.combo->font().pointSizeF(), 10);
    EXPECT_TRUE(comboTextFits(c.combo));
    EXPECT_LE(QFontMetrics(c.combo->font()).horizontalAdvance(wide), comboTextRoom(c.combo).width());
}
