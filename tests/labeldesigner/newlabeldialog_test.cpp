// The New Label dialog: the label types by orientation and region, the preselection, the
// dimensions; and File ▸ New Label... making a new label of the chosen type.
#include <gtest/gtest.h>
#include <QScrollBar>
#include <QCoreApplication>

#include "fakeshellplugin.h"
#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/commands/newlabelcommand.h"
#include "labeldesigner/common/newlabeldialog.h"
#include "layoutcheck.h"
#include "mainframefixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace labeldesigner;

namespace {

// An engine whose label types are the test's.
struct CatalogueEngine : labelengine::RecordingLabelEngine {
    struct Type {
        QString name, paper;
        int cls, width, height;
    };
    std::vector<Type> types = {
        {"Address (30252)", "30252 Address", 1, 5040, 1620},
        {"Address (99010)", "99010 Address", 1, 5102, 1587},
        {"Badge (33030 (330))", "30857 Name Badge", 1, 5760, 3240},
        {"Shipping (14681)", "14681 Shipping", 1, 5839, 3572},
        {"Diskette (30258)", "30258 Diskette", 0, 3888, 3024},
        {"Price (11353)", "11353 Multi-Purpose", 0, 1417, 1077},
        {"Banner", "Banner", 1, 12960, 1296},
        {"Round (99999)", "99999 Round", 7, 1000, 1000},
    };
    int namesResult = 1;
    int GetLabelNames(QStringList& names) override {
        names.clear();
        for (const Type& t : types) names << t.name + "  ";
        return namesResult;
    }
    int GetLabelInfoByName(const QString& name, QString& paper, int& width, int& height) override {
        for (const Type& t : types)
            if (t.name == name) return paper = t.paper, width = t.width, height = t.height, t.cls;
        return -1;
    }
};

struct DialogFixture {
    CatalogueEngine e;
    DialogFixture() { labelengine::setEngine(&e); }
    ~DialogFixture() { labelengine::setEngine(nullptr); }
};

QStringList listed(const TNewLabelDlg& d) {
    QStringList out;
    for (int i = 0; i < d.LabelType->count(); ++i) out << d.LabelType->item(i)->text();
    return out;
}

}  // namespace

TEST(NewLabelDialog, TheRegionFilterKeepsTheSitesTypes) {
    struct Case {
        const char* name;
        bool euro, region2, filter;
        QStringList landscape;
        QString caption;
    };
    const std::vector<Case> cases = {
        {"US mode, filter on: US types only, never 14681", false, false, true,
         {"Address (30252)", "Banner"}, "Hide European Labels"},
        {"second region mode, filter on: no US types except 14681", false, true, true,
         {"Address (99010)", "Badge (33030 (330))", "Shipping (14681)"}, "Hide U.S. Labels"},
        {"filter off: every landscape type", false, false, false,
         {"Address (30252)", "Address (99010)", "Badge (33030 (330))", "Banner", "Shipping (14681)"},
         "Hide European Labels"},
        {"euro mode: the filter is hidden and off", true, false, true,
         {"Address (30252)", "Address (99010)", "Badge (33030 (330))", "Banner", "Shipping (14681)"},
         "Hide U.S. Labels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        TNewLabelDlg d(nullptr, false, c.euro, c.region2);
        d.HideNonRegional = c.filter;
        d.show();
        EXPECT_EQ(listed(d), c.landscape);
        EXPECT_EQ(d.HideLabelsCkb->text(), c.caption);
        EXPECT_EQ(d.HideLabelsCkb->isVisible(), !c.euro);
        EXPECT_TRUE(d.Shown);
        d.hide();
        EXPECT_FALSE(d.Shown);
    }
    EXPECT_TRUE(isUsLabelType("Address (30252)", " 30252 Address"));
    EXPECT_FALSE(isUsLabelType("Badge (33030 (330))", "30857 Name Badge"));  // "(330" is never a US type
    EXPECT_TRUE(isUsLabelType("Wide", "Continuous, Wide"));
}

TEST(NewLabelDialog, PreselectionOrientationAndDimensions) {
    DialogFixture f;
    TNewLabelDlg d(nullptr, false, false, false);  // US mode, filter on
    d.SelectLabelType(" Diskette (30258) ");
    EXPECT_TRUE(d.OrientationButtons[TNewLabelDlg::Portrait]->isChecked());
    EXPECT_EQ(d.chosenType(), "Diskette (30258)");
    EXPECT_EQ(d.PaperDimLbl->text(), "Dimensions: 2.70\" x 2.10\"");

    d.setOrientation(TNewLabelDlg::All);  // the selection stays when the type is still listed
    EXPECT_EQ(d.chosenType(), "Diskette (30258)");
    d.setOrientation(TNewLabelDlg::Landscape);  // not listed: the first type is chosen
    EXPECT_EQ(d.chosenType(), "Address (30252)");
    d.setOrientation(TNewLabelDlg::Portrait);
    EXPECT_EQ(d.chosenType(), "Diskette (30258)");

    d.SelectLabelType("Unknown (12345)");  // unknown to the engine: all types, the first chosen
    EXPECT_TRUE(d.OrientationButtons[TNewLabelDlg::All]->isChecked());
    EXPECT_EQ(d.chosenType(), listed(d).first());
    EXPECT_EQ(listed(d), (QStringList{"Address (30252)", "Banner", "Diskette (30258)"}));
    d.HideLabelsCkb->click();  // off: every type but the one of class 7, which has no orientation
    EXPECT_EQ(listed(d).size(), 7);
    EXPECT_FALSE(d.HideNonRegional);
}

TEST(NewLabelDialog, AnUnreadableListIsToldAndTheDialogStillOpens) {
    DialogFixture f;
    f.e.namesResult = 0;
    f.e.types.clear();
    QStringList told;
    TNewLabelDlg d(nullptr, true, false, false, [&](const QString& t) { told << t; });
    d.show();
    EXPECT_EQ(told, QStringList{"Unable to retrieve label names."});
    EXPECT_FALSE(d.OKBtn->isEnabled());
    EXPECT_FALSE(d.PaperDimLbl->isVisible());
}

namespace {
// The window on a label printer of the maker, with File ▸ New Label...
std::unique_ptr<TMainFrm> startWithNewLabel(MainFrmFixture& f) {
    f.supportDriver("MARLOX LABELWRITER", 1, 0);
    f.printers = {{"Desk", "Marlox LabelWriter"}};
    auto frm = f.start();
    installNewLabelCommand(*frm);
    return frm;
}
}  // namespace

TEST(NewLabelDialog, NewLabelMakesALabelOfTheChosenType) {
    MainFrmFixture f;
    auto frm = startWithNewLabel(f);
    frm->CurrentFile = f.dir.filePath("old.NVL");
    f.e.SetModified(labelengine::kFalse);
    int shown = 0;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* dlg = dynamic_cast<TNewLabelDlg*>(&d);
        EXPECT_TRUE(dlg);
        if (!dlg) return int(QDialog::Rejected);
        ++shown;
        showAtScreenOrigin(dlg);
        EXPECT_EQ(layoutFaults(dlg, QRect(0, 0, 1024, 768)).join("\n").toStdString(), "");
        saveWindowPicture(dlg, "TNewLabelDlg", QSize(1024, 768));
        const auto items = dlg->LabelType->findItems("Shipping (30256)", Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1);
        if (items.isEmpty()) return int(QDialog::Rejected);
        dlg->LabelType->setCurrentItem(items.first());
        dlg->HideLabelsCkb->click();  // the filter's state is kept for the next time
        dlg->OKBtn->click();
        return dlg->result();
    };
    frm->FileMenu->findChild<QAction*>("NewLabelAction")->trigger();
    EXPECT_EQ(shown, 1);
    labelengine::LabelInfo info;
    f.e.GetLabelInfo(info);
    EXPECT_EQ(info.labelName, "Shipping (30256)");
    EXPECT_TRUE(frm->CurrentFile.isEmpty());
    EXPECT_TRUE(frm->DesignerMode);
    EXPECT_FALSE(frm->settings.hideNonRegionalLabels);
    EXPECT_FALSE(f.e.callsTo("AddObject").isEmpty());  // an empty text object to type in
    EXPECT_TRUE(featuresToldToCome().isEmpty());

    // Cancel changes nothing
    mainFrmDialogs().exec = [](QDialog&) { return int(QDialog::Rejected); };
    frm->FileMenu->findChild<QAction*>("NewLabelAction")->trigger();
    f.e.GetLabelInfo(info);
    EXPECT_EQ(info.labelName, "Shipping (30256)");
}

// A new label starts its objects where the first one of any label goes, not where the last
// object of the label before it was cascaded to.
TEST(NewLabelDialog, ANewLabelsFirstObjectStartsTheCascadeAgain) {
    MainFrmFixture f;
    auto frm = startWithNewLabel(f);
    mainFrmDialogs().exec = [](QDialog& d) {
        auto* dlg = dynamic_cast<TNewLabelDlg*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        dlg->OKBtn->click();  // the current label's type
        return dlg->result();
    };
    const auto addGraphic = [&frm] {
        frm->handler().PendingTool = labelengine::KindGraphic;
        frm->handler().AddNewObject(false);
        return frm->handler().cascadePoint();
    };
    frm->FileMenu->findChild<QAction*>("NewLabelAction")->trigger();
    const QPoint first = addGraphic();
    EXPECT_NE(addGraphic(), first);  // the second one cascades
    frm->FileMenu->findChild<QAction*>("NewLabelAction")->trigger();
    EXPECT_EQ(addGraphic(), first);  // after the in-place text, as on the label before
}

namespace {

// A plug-in whose label answers as modified or not.
struct NewInPlugInView : FakeShellPlugin {
    bool modified = false;
    HRESULT IsLabelModified(std::int32_t* r) override {
        *r = modified ? 1 : 0;
        return called("IsLabelModified");
    }
};

// File ▸ New in a plug-in's view is the plug-in's new label, after the save question; the label
// engine and the New Label dialog are left alone.
// "Show: All" chosen once stays chosen at the next New Label, the current type selected in it.
TEST(NewLabelDialog, ShowAllIsKeptForTheNextNewLabel) {
    MainFrmFixture f;
    auto frm = startWithNewLabel(f);
    QList<bool> allShown;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* dlg = dynamic_cast<TNewLabelDlg*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        allShown << dlg->OrientationButtons[TNewLabelDlg::All]->isChecked();
        dlg->OrientationButtons[TNewLabelDlg::All]->click();
        EXPECT_TRUE(dlg->LabelType->currentItem());
        dlg->OKBtn->click();
        return dlg->result();
    };
    for (int i = 0; i < 2; ++i) frm->FileMenu->findChild<QAction*>("NewLabelAction")->trigger();
    EXPECT_EQ(allShown, QList<bool>({false, true}));
}

TEST(NewLabelDialog, NewInAPlugInsViewGoesToThePlugIn) {
    MainFrmFixture f;
    auto frm = startWithNewLabel(f);
    NewInPlugInView plugin;
    const auto lookup = activePlugInLookup();
    activePlugInLookup() = [&plugin](TMainFrm&) { return &plugin; };
    int dialogs = 0;
    mainFrmDialogs().exec = [&](QDialog&) { return ++dialogs, int(QDialog::Rejected); };
    const struct {
        const char* label;
        bool modified;
        QMessageBox::StandardButton answer;
        QStringList calls;
        bool untitled;
    } cases[] = {
        {"unchanged", false, QMessageBox::Ok, {"IsLabelModified", "OnNew", "SetFocus"}, true},
        {"changed, not saved", true, QMessageBox::No, {"IsLabelModified", "OnNew", "SetFocus"}, true},
        // Cancel gives the plug-in's view the keyboard back
        {"changed, cancelled", true, QMessageBox::Cancel, {"IsLabelModified", "SetFocus"}, false},
    };
    for (const auto& c : cases) {
        plugin.calls.clear();
        plugin.modified = c.modified;
        f.answer = c.answer;
        f.messages.clear();
        frm->CurrentFile = f.dir.filePath("tape.KVL");
        f.e.calls.clear();
        frm->FileMenu->findChild<QAction*>("NewLabelAction")->trigger();
        EXPECT_EQ(plugin.calls, c.calls) << c.label;
        EXPECT_EQ(frm->CurrentFile.isEmpty(), c.untitled) << c.label;
        EXPECT_EQ(f.messages.size(), c.modified ? 1 : 0) << c.label;  // the save question
        EXPECT_TRUE(f.e.callsTo("NewLabel").isEmpty()) << c.label;
    }
    EXPECT_EQ(dialogs, 0);
    activePlugInLookup() = lookup;
}

}  // namespace
// The list's scroll bar shows where the rows are: its handle at the top while the first rows
// show, at the bottom after scrolling down, and darker than the groove and the list (the plain
// style's handle was as white as the list, and its short grey groove read as the handle).
TEST(NewLabelDialog, TheListsScrollBarShowsItsHandleWhereTheRowsAre) {
    MainFrmFixture f;
    auto frm = startWithNewLabel(f);
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* dlg = dynamic_cast<TNewLabelDlg*>(&d);
        EXPECT_TRUE(dlg);
        if (!dlg) return int(QDialog::Rejected);
        showAtScreenOrigin(dlg);
        QScrollBar* bar = dlg->LabelType->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->maximum(), 0);
        const auto lightness = [bar](double at) {
            const QImage image = bar->grab().toImage();
            return QColor(image.pixel(image.width() / 2, int(image.height() * at))).lightness();
        };
        const int base = dlg->LabelType->palette().color(QPalette::Base).lightness();
        bar->setValue(bar->minimum());
        const int topAtStart = lightness(0.05), bottomAtStart = lightness(0.95);
        bar->setValue(bar->maximum());
        const int topAtEnd = lightness(0.05), bottomAtEnd = lightness(0.95);
        EXPECT_LT(topAtStart, bottomAtStart - 40) << "the handle is not seen at the top";
        EXPECT_LT(bottomAtEnd, topAtEnd - 40) << "the handle is not seen at the bottom";
        EXPECT_LT(topAtStart, base - 60) << "the handle is as light as the list";
        return int(QDialog::Rejected);
    };
    frm->FileMenu->findChild<QAction*>("NewLabelAction")->trigger();
}
