#include "labeldesigner/commands/traycommands.h"

#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shell/shellids.h"
#include "labeldesigner/shellapi/shellapi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSpinBox>
#include <QSystemTrayIcon>

namespace labeldesigner {

const QString kTapePluginClassId = QStringLiteral("{B2113B6F-760D-49CF-A3DC-F75B108CCA34}");

namespace {

// Lets the window's messages run for a while.
void pause(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, std::max(1, ms));
    } while (t.elapsed() < ms);
}

const SelfTestMenuItem* itemOf(const SelfTestTarget& target, int eventId) {
    for (const SelfTestMenuItem& m : target.menuItems)
        if (m.eventId == eventId && m.onEvent) return &m;
    return nullptr;
}

}  // namespace

void PUPasteClick(TMainFrm& frm) {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    const auto text = mime && mime->hasText() ? pasteableText(mime->text()) : std::nullopt;
    if (!text) return;
    if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) {
        plugin->OnEditSelectAll();
        plugin->OnEditPaste(frm.CopiesCount());
    } else {
        frm.handler().PasteTextIntoObject(*text);
        frm.repaintPad();
    }
    if (frm.fileCommands.print) frm.fileCommands.print(frm);
}

int ComeBackFromTray(TMainFrm& frm) {
    if (!frm.trayIconShown) return 0;
    frm.RestoreFromTray();
    return 1;
}

void ShowLabelEditorRequest(TMainFrm& frm) { frm.ShowLabelEditor(); }

void SecondCopyStarted(TMainFrm& frm) {
    if (frm.isMinimized()) {
        frm.showNormal();
    } else {
        const bool hidden = !frm.isVisible();  // as it was before coming back
        ComeBackFromTray(frm);
        if (hidden) ShowLabelEditorRequest(frm);
    }
    frm.raise();
    frm.activateWindow();
}

std::function<std::optional<SelfTestTarget>(TMainFrm&)>& selfTestTarget() {
    // the active plug-in and the menu items the host made for it, with their select events
    static std::function<std::optional<SelfTestTarget>(TMainFrm&)> f =
        [](TMainFrm& frm) -> std::optional<SelfTestTarget> {
        ShellHost* host = shellHostOf(frm);
        TShellAddIn* active = host ? host->activeAddIn() : nullptr;
        if (!active || !active->plugin) return std::nullopt;
        SelfTestTarget t;
        t.classId = active->GUID;
        t.plugin = active->plugin.get();
        const std::int32_t last = nextShellId();
        for (std::int32_t id = 10001; id < last; ++id) {
            platform::com::IUnknown* o = findShellObject(id);
            if (!o) continue;
            platform::com::ComPtr<shellapi::IMarloxShellMenu> menu;
            if (platform::com::failed(o->QueryInterface(shellapi::IMarloxShellMenu::iid, menu.out())) || !menu) continue;
            std::int32_t eventId = 0;
            shellapi::IMarloxNotifyEvent* raw = nullptr;
            if (platform::com::failed(menu->GetOnSelect(&eventId, &raw)) || !raw) continue;
            auto handler = platform::com::ComPtr<shellapi::IMarloxNotifyEvent>::adopt(raw);
            if (eventId != 1000 && eventId != 1001) continue;
            t.menuItems.push_back({eventId, id, [handler](int e, int sender) { handler->OnEvent(e, sender); }});
        }
        return t;
    };
    return f;
}

int RunSelfTest(TMainFrm& frm, const SelfTestTarget& target, int repeat, int pauseMs) {
    if (target.classId != kTapePluginClassId || !target.plugin) return 0;
    const SelfTestMenuItem* second = itemOf(target, 1001);
    const SelfTestMenuItem* first = itemOf(target, 1000);
    int rounds = 0;
    for (int i = 0; i < repeat; ++i) {
        target.plugin->OnNew();
        pause(pauseMs);
        QString name;
        std::int32_t result = 0;
        target.plugin->OnOpen(frm.CurrentFile, &name, 1, &result);
        pause(pauseMs);
        if (second) {
            second->onEvent(1001, second->senderId);
            pause(pauseMs);
        }
        if (first) {
            first->onEvent(1000, first->senderId);
            pause(pauseMs);
        }
        ++rounds;
    }
    return rounds;
}

void SelfTestMMClick(TMainFrm& frm) {
    const auto target = selfTestTarget() ? selfTestTarget()(frm) : std::nullopt;
    if (!target || target->classId != kTapePluginClassId) return;
    QInputDialog box(&frm);
    box.setWindowTitle(QStringLiteral("Repeat Test"));
    box.setLabelText(QStringLiteral("Repeat"));
    box.setInputMode(QInputDialog::TextInput);
    if (mainFrmDialogs().exec(box) != QDialog::Accepted) return;
    RunSelfTest(frm, *target, box.textValue().trimmed().toInt());  // not a number: 0
}

void installTrayCommands(TMainFrm& frm) {
    QMenu* menu = frm.SysTrayMenu;
    menu->clear();
    QAction* about = menu->addAction(QStringLiteral("&About Marlox Label..."));
    about->setObjectName(QStringLiteral("PUAbout"));
    QObject::connect(about, &QAction::triggered, &frm, [&frm] {
        if (QAction* a = frm.findChild<QAction*>(QStringLiteral("HelpAboutAction"))) a->trigger();
    });
    menu->addSeparator();
    frm.PUPaste = menu->addAction(QStringLiteral("&Paste && Print"));
    frm.PUPaste->setObjectName(QStringLiteral("PUPaste"));
    QObject::connect(frm.PUPaste, &QAction::triggered, &frm, [&frm] { PUPasteClick(frm); });
    menu->addSeparator();
    frm.PURestore = menu->addAction(QStringLiteral("&Restore"));
    frm.PURestore->setObjectName(QStringLiteral("PURestore"));
    QObject::connect(frm.PURestore, &QAction::triggered, &frm, [&frm] { frm.RestoreFromTray(); });
    QAction* close = menu->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("PUClose"));
    QObject::connect(close, &QAction::triggered, &frm, [&frm] {
        if (frm.trayIcon) frm.trayIcon->hide();
        frm.trayIconShown = false;
        if (QAction* exit = frm.findChild<QAction*>(QStringLiteral("Exit1"))) exit->trigger();
    });
    frm.UpdateTrayDefault();
    QObject::connect(frm.SelfTestMM, &QAction::triggered, &frm, [&frm] { SelfTestMMClick(frm); });
}

}  // namespace labeldesigner
