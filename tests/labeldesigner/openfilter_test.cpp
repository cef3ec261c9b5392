// The open dialog's file types with two shell plug-ins.
#include <gtest/gtest.h>

#include "labeldesigner/commands/openfilter.h"
#include "labeldesigner/shell/shelladdinmgr.h"

using namespace labeldesigner;

namespace {

TEST(OpenDialogTypes, FilterRangesWithTwoPlugIns) {
    TShellAddIn tape, badge;
    tape.openFilter = "Tape Labels (*.KVL)|*.KVL";
    tape.defaultExtension = "KVL";
    badge.openFilter = "Badges (*.BDG)|*.BDG|Old Badges (*.OBD)|*.OBD";
    badge.defaultExtension = "BDG";
    const std::vector<TShellAddIn*> both{&tape, &badge};
    struct Case {
        const char* label;
        TShellAddIn* active;
        bool labelFilesOnly, editor;
        int tapeFirst, tapeEnd, badgeFirst, badgeEnd;
        const char* extension;
        int entries;
    } cases[] = {
        // the label types 1..3, then the plug-ins in list order
        {"label editor", nullptr, false, true, 4, 5, 5, 7, "NVL", 6},
        {"label files only", nullptr, true, true, 0, 0, 0, 0, "NVL", 3},
        // the active plug-in first, the other after it, the label types last
        {"badge view", &badge, false, true, 3, 4, 1, 3, "BDG", 6},
        {"tape view, no label printer", &tape, false, false, 1, 2, 2, 4, "KVL", 3},
    };
    for (const Case& c : cases) {
        const OpenDialogTypes t = BuildOpenDialogTypes(both, c.active, c.labelFilesOnly, c.editor);
        EXPECT_EQ(tape.firstFilterIndex, c.tapeFirst) << c.label;
        EXPECT_EQ(tape.filterIndexEnd, c.tapeEnd) << c.label;
        EXPECT_EQ(badge.firstFilterIndex, c.badgeFirst) << c.label;
        EXPECT_EQ(badge.filterIndexEnd, c.badgeEnd) << c.label;
        EXPECT_EQ(t.defaultExtension, c.extension) << c.label;
        EXPECT_EQ(t.dialogAddIn, c.labelFilesOnly ? nullptr : c.active) << c.label;
        EXPECT_EQ(t.filter.count('|') / 2 + 1, c.entries) << c.label;
    }
    // choosing the second plug-in's type switches to it; a label type to none
    BuildOpenDialogTypes(both, nullptr, false, true);
    EXPECT_EQ(PlugInForFilterIndex(both, 4), &tape);
    EXPECT_EQ(PlugInForFilterIndex(both, 6), &badge);
    EXPECT_EQ(PlugInForFilterIndex(both, 6, &badge), nullptr);
    EXPECT_EQ(PlugInForFilterIndex(both, 2), nullptr);
}

}  // namespace

#include "labeldesigner/dialogs/labelfiledialogs.h"
#include "labeldesigner/shell/shellhost.h"
#include "mainframefixture.h"
#include "platform/com/registration.h"
#include "platform/paths.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QRegularExpression>

namespace {

// A label printer and two registered plug-ins of the recording module: A for "*.KVL", B for
// "*.BDG"; `behaviourA` configures A.
struct TwoPlugIns : MainFrmFixture {
    QLibrary fake{QStringLiteral(FAKE_SHELL_PLUGIN)};
    explicit TwoPlugIns(const char* behaviourA = "") {
        withShellHost = true;
        platform::setStationHome(dir.path());
        supportDriver("LABEL DRIVER", 1, 0);
        printers = {{"Label One", "LABEL DRIVER"}};
        fake.load();
        reinterpret_cast<void (*)()>(fake.resolve("FakeShellReset"))();
        const auto configure =
            reinterpret_cast<void (*)(const char*, const char*, const char*)>(fake.resolve("FakeShellConfigure"));
        const struct {
            const char* guid;
            const char* name;
            const char* filter;
            const char* behaviour;
        } plugins[] = {{"{6A1F0E11-1111-4C11-9111-00000000AAA1}", "A", "Tape Labels (*.KVL)|*.KVL", behaviourA},
                       {"{6A1F0E11-2222-4C22-9222-00000000BBB2}", "B", "Badges (*.BDG)|*.BDG", ""}};
        for (const auto& p : plugins) {
            configure(p.guid, p.name, p.behaviour);
            const QString key = labeldesigner::kShellAddInsKey + u'\\' + p.name;
            store.createKey(RegistryRoot::LocalMachine, key);
            store.setValue(RegistryRoot::LocalMachine, key, "GUID", RegistryValue::text(p.guid));
            store.setValue(RegistryRoot::LocalMachine, key, "Bitmap Index", RegistryValue::dword(0));
            store.setValue(RegistryRoot::LocalMachine, key, "AddIn Name", RegistryValue::text(p.name));
            store.setValue(RegistryRoot::LocalMachine, key, "Open File Filter", RegistryValue::text(p.filter));
            store.setValue(RegistryRoot::LocalMachine, key, "Save File Filter", RegistryValue::text(p.filter));
            store.setValue(RegistryRoot::LocalMachine, key, "Default Extension",
                           RegistryValue::text(QString::fromLatin1(p.filter).section(u'.', -1)));
            platform::com::ClassRegistration r;
            r.clsid = QUuid(p.guid);
            r.inprocServer = QStringLiteral(FAKE_SHELL_PLUGIN);
            platform::com::registerClass(r);
        }
    }
    ~TwoPlugIns() { platform::setStationHome({}); }
    QStringList& calls() { return *reinterpret_cast<QStringList* (*)()>(fake.resolve("FakeShellCalls"))(); }
    QStringList previewCalls() {
        QStringList out;
        for (const QString& c : calls())
            if (c.contains("Preview")) out << c;
        return out;
    }
    QString file(const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile(path).open(QIODevice::WriteOnly);
        return path;
    }
    // a label of the label editor saved in the folder
    QString labelFile(const char* name) {
        e.NewLabel("Shipping (30256)");
        const QString path = dir.filePath(QString::fromLatin1(name));
        e.WriteLabelFile(path);
        return path;
    }
};

// The file type chosen in the dialog's type box, as a finger chooses it.
void chooseType(QFileDialog& dlg, int index) {
    auto* box = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(box);
    box->setCurrentIndex(index);
    emit box->activated(index);
    emit box->textActivated(box->itemText(index));
}

// File ▸ Open with two registered plug-ins: their types follow the label types, and a file of
// the second one's type opens in that plug-in's view.
TEST(OpenDialogTypes, APlugInsFileOpensInItsView) {
    TwoPlugIns f;
    const QString badge = f.file("visitor.BDG");
    QStringList filters;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* dlg = dynamic_cast<labeldesigner::TOpenPreviewDialog*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        filters = dlg->nameFilters();
        dlg->selectFile(badge);
        return int(QDialog::Accepted);
    };
    {
        auto frm = f.start();
        labeldesigner::ShellHost* host = labeldesigner::shellHostOf(*frm);
        ASSERT_TRUE(host);
        ASSERT_EQ(host->manager().count(), 2);
        frm->findChild<QAction*>("OpenLabelAction")->trigger();
        EXPECT_EQ(filters.size(), 5);  // three label types, then A's and B's
        EXPECT_TRUE(filters.value(4).startsWith("Badges")) << filters.join("|").toStdString();
        ASSERT_TRUE(host->activeAddIn());
        EXPECT_EQ(host->activeAddIn()->name, "B");
        EXPECT_TRUE(f.calls().contains("B:OnOpen visitor.BDG 0")) << f.calls().join("\n").toStdString();
    }
}

// While a plug-in's type is chosen the plug-in hears the files pointed at and paints the
// preview; one that paints nothing gets "No preview available."; the label types bring the
// label files' preview back, and the label shown is the same afterwards.
TEST(OpenDialogTypes, APlugInsTypeHandsThePreviewToThatPlugIn) {
    TwoPlugIns f("paints");
    const QString tape = f.file("shelf.KVL"), badge = f.file("visitor.BDG");
    const QString label = f.labelFile("badge.NVL");
    auto frm = f.start();
    labeldesigner::ShellHost* host = labeldesigner::shellHostOf(*frm);
    ASSERT_TRUE(host);
    ASSERT_FALSE(host->activeAddIn());
    const auto centre = [](labeldesigner::TOpenPreviewDialog& dlg) {
        const QImage shot = dlg.PaintBox->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    };
    QStringList steps;
    QColor paintedByA, paintedByB;
    mainFrmDialogs().exec = [&](QDialog& d) {
        auto* dlg = dynamic_cast<labeldesigner::TOpenPreviewDialog*>(&d);
        if (!dlg) return int(QDialog::Rejected);
        dlg->screenHeight = 768;
        emit dlg->currentChanged(label);
        steps << QStringLiteral("labels: ") + f.previewCalls().join(", ");
        chooseType(*dlg, 3);  // A's type
        emit dlg->currentChanged(tape);
        paintedByA = centre(*dlg);
        steps << QStringLiteral("A: ") + f.previewCalls().join(", ");
        f.calls().clear();
        chooseType(*dlg, 4);  // B's type
        emit dlg->currentChanged(badge);
        paintedByB = centre(*dlg);
        steps << QStringLiteral("B: ") + f.previewCalls().join(", ");
        f.calls().clear();
        chooseType(*dlg, 0);  // a label type
        steps << QStringLiteral("back: ") + f.previewCalls().join(", ");
        chooseType(*dlg, 4);
        f.calls().clear();
        dlg->selectFile(badge);
        return int(QDialog::Accepted);
    };
    f.e.calls.clear();
    frm->findChild<QAction*>("OpenLabelAction")->trigger();
    EXPECT_EQ(steps, (QStringList{"labels: ",
                                  "A: A:BeforePreviewDlg, A:OnPreviewDlgSelChange shelf.KVL, A:OnPreviewDlgPaint shelf.KVL",
                                  "B: A:AfterPreviewDlg 0, B:BeforePreviewDlg, B:OnPreviewDlgSelChange visitor.BDG, "
                                  "B:OnPreviewDlgPaint visitor.BDG",
                                  "back: B:AfterPreviewDlg 0"}));
    EXPECT_EQ(paintedByA, QColor(Qt::red));
    EXPECT_NE(paintedByB, QColor(Qt::red));
    // the file chosen under B's type: B hears the dialog end with OK, then opens it in its view
    const QStringList end = f.calls().filter(QRegularExpression("^B:(AfterPreviewDlg|OnOpen)"));
    EXPECT_EQ(end, (QStringList{"B:AfterPreviewDlg 1", "B:OnOpen visitor.BDG 0"}));
    EXPECT_EQ(f.e.callsTo("SaveLastLabel").size(), 2);  // the label types, twice
    EXPECT_EQ(f.e.callsTo("LoadLastLabel").size(), 2);

    // in B's view its types come first: the dialog's preview is B's from the start
    f.e.calls.clear();
    f.calls().clear();
    mainFrmDialogs().exec = [&](QDialog& d) {
        if (auto* dlg = dynamic_cast<labeldesigner::TOpenPreviewDialog*>(&d)) {
            dlg->screenHeight = 768;
            emit dlg->currentChanged(badge);
        }
        return int(QDialog::Rejected);
    };
    frm->findChild<QAction*>("OpenLabelAction")->trigger();
    EXPECT_EQ(f.previewCalls(), (QStringList{"B:BeforePreviewDlg", "B:OnPreviewDlgSelChange visitor.BDG", "B:AfterPreviewDlg 0"}));
    EXPECT_TRUE(f.e.callsTo("SaveLastLabel").isEmpty());
}

// A failing answer to BeforePreviewDlg, or to AfterPreviewDlg(1) when a file of its type was
// chosen, is shown in the error box and ends that step: no preview from the plug-in, or no open.
TEST(OpenDialogTypes, APlugInsFailingPreviewAnswersAreShownAndEndTheStep) {
    for (const char* behaviour : {"failbeforepreview", "failafterpreview"}) {
        SCOPED_TRACE(behaviour);
        TwoPlugIns f(behaviour);
        const QString tape = f.file("shelf.KVL");
        auto frm = f.start();
        mainFrmDialogs().exec = [&](QDialog& d) {
            auto* dlg = dynamic_cast<labeldesigner::TOpenPreviewDialog*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            chooseType(*dlg, 3);  // A's type
            emit dlg->currentChanged(tape);
            dlg->selectFile(tape);
            return int(QDialog::Accepted);
        };
        f.calls().clear();
        f.messages.clear();
        frm->findChild<QAction*>("OpenLabelAction")->trigger();
        EXPECT_EQ(f.messages.size(), 1) << f.messages.join("\n").toStdString();
        const bool before = QByteArray(behaviour) == "failbeforepreview";
        EXPECT_EQ(f.calls().contains("A:OnPreviewDlgSelChange shelf.KVL"), !before) << f.calls().join("\n").toStdString();
        EXPECT_EQ(f.calls().contains("A:OnOpen shelf.KVL 0"), before) << f.calls().join("\n").toStdString();
    }
}

// Save As in a plug-in's view offers the file types of the plug-in's registration, none without
// one: the host never asks the plug-in for them (GetSaveFilter). A name typed without extension
// gets the registered one.
TEST(OpenDialogTypes, SaveAsInAPlugInsViewOffersItsRegisteredType) {
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered ? "registered filter" : "no registered filter");
        TwoPlugIns f;
        if (!registered)
            f.store.setValue(RegistryRoot::LocalMachine, labeldesigner::kShellAddInsKey + QStringLiteral("\\A"),
                             "Save File Filter", RegistryValue::text(QString()));
        auto frm = f.start();
        labeldesigner::ShellHost* host = labeldesigner::shellHostOf(*frm);
        ASSERT_TRUE(host);
        host->SwitchView(host->manager().item(0));
        ASSERT_EQ(host->activeAddIn()->name, "A");
        QStringList filters;
        QString suffix;
        mainFrmDialogs().exec = [&](QDialog& d) {
            auto* dlg = dynamic_cast<QFileDialog*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            filters = dlg->nameFilters();
            suffix = dlg->defaultSuffix();
            dlg->selectFile(f.dir.filePath("shelf"));
            return int(QDialog::Accepted);
        };
        f.calls().clear();
        frm->findChild<QAction*>("SaveLabelAsAction")->trigger();
        if (registered) {
            ASSERT_EQ(filters.size(), 1);
            EXPECT_TRUE(filters[0].startsWith("Tape Labels (*.KVL")) << filters[0].toStdString();
        } else {
            EXPECT_FALSE(filters.join("|").contains("ASK")) << filters.join("|").toStdString();
        }
        EXPECT_FALSE(f.calls().join("\n").contains("GetSaveFilter")) << f.calls().join("\n").toStdString();
        EXPECT_EQ(suffix, "KVL");
        EXPECT_TRUE(f.calls().contains("A:OnSave shelf.KVL 1")) << f.calls().join("\n").toStdString();
        EXPECT_EQ(frm->CurrentFile, f.dir.filePath("shelf.KVL"));
    }
}

// Open in a plug-in's view whose label is modified: Cancel in the save question, or in the open
// dialog, keeps the view, the plug-in gets the keyboard back and nothing is read.
TEST(OpenDialogTypes, CancelInAPlugInsSaveQuestionKeepsItsViewAndOpensNothing) {
    TwoPlugIns f("modified");
    const QString label = f.labelFile("badge.NVL");
    auto frm = f.start();
    labeldesigner::ShellHost* host = labeldesigner::shellHostOf(*frm);
    ASSERT_TRUE(host);
    const struct {
        const char* label;
        std::vector<QMessageBox::StandardButton> answers;  // the questions in turn
        bool chooses;                                      // a file is chosen in the dialog
        int dialogs;
    } cases[] = {
        {"cancelled before the dialog", {QMessageBox::Cancel}, true, 0},
        {"dialog cancelled", {QMessageBox::No}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        host->SwitchView(host->manager().item(0));
        ASSERT_EQ(host->activeAddIn(), host->manager().item(0));
        frm->CurrentFile = f.dir.filePath("shelf.KVL");
        std::size_t asked = 0;
        mainFrmDialogs().message = [&](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) {
            return asked < c.answers.size() ? c.answers[asked++] : QMessageBox::Ok;
        };
        int dialogs = 0;
        mainFrmDialogs().exec = [&](QDialog& d) {
            auto* dlg = dynamic_cast<labeldesigner::TOpenPreviewDialog*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            ++dialogs;
            if (!c.chooses) return int(QDialog::Rejected);
            dlg->selectFile(label);
            return int(QDialog::Accepted);
        };
        f.calls().clear();
        f.e.calls.clear();
        frm->findChild<QAction*>("OpenLabelAction")->trigger();
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(asked, c.answers.size());
        EXPECT_EQ(host->activeAddIn(), host->manager().item(0));
        EXPECT_FALSE(f.calls().contains("A:OnStop"));
        EXPECT_TRUE(f.calls().contains("A:SetFocus")) << f.calls().join("\n").toStdString();
        EXPECT_TRUE(f.e.callsTo("ReadLabelFile").isEmpty());
        EXPECT_EQ(frm->CurrentFile, f.dir.filePath("shelf.KVL"));
    }
}

// Opening a file of another view after answering No to the save question asks nothing more: the
// view being left is not asked about again when the window switches.
TEST(OpenDialogTypes, OneSaveQuestionWhenTheOpenedFileSwitchesTheView) {
    TwoPlugIns f("modified");
    const QString badge = f.file("visitor.BDG"), tape = f.file("shelf.KVL"), label = f.labelFile("badge.NVL");
    auto frm = f.start();
    labeldesigner::ShellHost* host = labeldesigner::shellHostOf(*frm);
    ASSERT_TRUE(host);
    f.answer = QMessageBox::No;
    const struct {
        const char* label;
        int from;  // the view shown first: -1 the label editor, else the plug-in's place
        QString file;
        const char* opensIn;
    } cases[] = {{"A's view to B's file", 0, badge, "B"},
                 {"label editor to A's file", -1, tape, "A"},
                 {"A's view to a label file", 0, label, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        host->SwitchView(c.from < 0 ? nullptr : host->manager().item(c.from));
        if (c.from < 0) f.e.SetModified(labelengine::kTrue);
        mainFrmDialogs().exec = [&](QDialog& d) {
            auto* dlg = dynamic_cast<labeldesigner::TOpenPreviewDialog*>(&d);
            if (!dlg) return int(QDialog::Rejected);
            dlg->selectFile(c.file);
            return int(QDialog::Accepted);
        };
        f.messages.clear();
        frm->findChild<QAction*>("OpenLabelAction")->trigger();
        EXPECT_EQ(f.messages.size(), 1) << f.messages.join("\n").toStdString();
        EXPECT_EQ(host->activeAddIn() ? host->activeAddIn()->name : QString(), QString(c.opensIn ? c.opensIn : ""));
    }
}

}  // namespace
