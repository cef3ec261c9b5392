// Every command of the main window used once, also those enabled only later (the format commands
// while the in-place editor is open): each either works or says it is still to come, nothing
// blocks, and what is still to come is exactly the list of features_to_come.txt.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "labeldesigner/app/programstart.h"
#include "labeldesigner/commands/helpcommands.h"
#include "labeldesigner/common/tocome.h"
#include "labeldesigner/main/mainframe.h"
#include "platform/labelengine/standinlabelengine.h"
#include "platform/labelengine/twips.h"
#include "platform/registrystore.h"

using namespace labeldesigner;

namespace {
QStringList listedFeatures() {
    QFile f(QStringLiteral(ORDALIS_SOURCE_DIR "/tests/labeldesigner/features_to_come.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList names;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#')) names << QString::fromUtf8(line.split('\t').first());
    return names;
}

void walk(QMenu* menu, QList<QAction*>& actions) {
    for (QAction* a : menu->actions()) {
        if (a->menu()) walk(a->menu(), actions);
        else if (!a->isSeparator()) actions << a;
    }
}
}  // namespace

TEST(MenuWalk, OnlyFeaturesStillToComeSaySo) {
    QTemporaryDir dir;
    platform::RegistryStore store(dir.filePath("Registry"));
    labelengine::StandInLabelEngine e;
    labelengine::setEngine(&e);
    labelengine::setScreenPpi(96);
    const MainFrmDialogs saved = mainFrmDialogs();
    int dialogs = 0;
    mainFrmDialogs().message = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::No;
    };
    mainFrmDialogs().exec = [&dialogs](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    };
    featuresToldToCome().clear();
    desktopOpener() = [](const QUrl&) { return true; };
    programStarter() = [](const QString&) { return true; };
    {
        MainFrmOptions o;
        o.registry = &store;
        o.documentsFolder = dir.filePath("Marlox Label");
        o.programPath = dir.filePath("MarloxLbl");
        o.listPrinters = [] { return std::vector<SystemPrinter>{}; };
        o.terminate = [] {};
        TMainFrm frm(o);
        installMainFrmCommands(frm, store);
        frm.SetDesignerMode(true);
        // a text object made in place, then one object by each design tool
        frm.PadMouseDown(Qt::LeftButton, {}, QPoint(30, 20));
        frm.PadMouseUp(Qt::LeftButton, QPoint(30, 20));
        for (QToolBar* tb : frm.findChildren<QToolBar*>())
            for (QToolButton* b : tb->findChildren<QToolButton*>())
                if (b->isVisibleTo(&frm) && b->objectName() != "qt_toolbar_ext_button") {
                    b->setEnabled(true);
                    b->click();
                }
        frm.handler().SelectAll();
        QList<QAction*> actions;
        for (QAction* top : frm.menuBar()->actions())
            if (top->menu()) walk(top->menu(), actions);
        walk(frm.RightClickMenu, actions);
        walk(frm.SysTrayMenu, actions);
        for (QAction* a : actions)
            if (a->objectName() != "Exit1") {
                a->setEnabled(true);
                a->trigger();
            }
        frm.PadDblClick(nullptr);
        EXPECT_GE(dialogs, 3);  // about, align, resize
    }
    labelengine::setEngine(nullptr);
    labelengine::setScreenPpi(0);
    mainFrmDialogs() = saved;
    QStringList told = featuresToldToCome();
    told.removeDuplicates();
    // the settings dialogs of the object kinds count as one line
    for (QString& n : told)
        if (n.endsWith(" Settings")) n = "Object Settings";
    told.removeDuplicates();
    told.sort();
    QStringList listed = listedFeatures();
    listed.sort();
    EXPECT_EQ(told.join("\n").toStdString(), listed.join("\n").toStdString());
}
