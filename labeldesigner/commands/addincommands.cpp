#include "labeldesigner/commands/addincommands.h"

#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/addins/addindialog.h"
#include "labeldesigner/shell/addins/addinmanager.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace labeldesigner {

namespace {

// The running add-in's window (a widget of this process, found by its native id) goes with the
// main window when that is minimised or hidden behind the tray icon, and comes back with it, if it
// was shown.
class AddInWindowFollower : public QObject {
public:
    AddInWindowFollower(std::weak_ptr<TAddInMgr> m, QObject* parent) : QObject(parent), m_(std::move(m)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::WindowStateChange && type != QEvent::Hide && type != QEvent::Show) return false;
        const std::shared_ptr<TAddInMgr> m = m_.lock();
        if (!m || !m->started || m->addInWindow <= 0) return false;
        QWidget* frm = static_cast<QWidget*>(watched);
        QWidget* window = QWidget::find(WId(m->addInWindow));
        if (!window) return false;
        const bool away = type == QEvent::Hide || (type == QEvent::WindowStateChange && frm->isMinimized());
        if (away) {
            if (window->isVisible()) {
                wasShown_ = true;
                window->hide();
            }
        } else if (wasShown_ && frm->isVisible() && !frm->isMinimized()) {
            window->show();
            wasShown_ = false;
        }
        return false;
    }

private:
    std::weak_ptr<TAddInMgr> m_;
    bool wasShown_ = false;
};

QString text(intptr_t p) { return p ? QString::fromLocal8Bit(reinterpret_cast<const char*>(p)) : QString(); }
char* buffer(intptr_t p) { return reinterpret_cast<char*>(p); }

}  // namespace

void setAddInHandlers(TAddInMgr& m, TMainFrm& frm) {
    TMainFrm* w = &frm;
    // commands of the label editor answer 0 when the computer has no label printer of the line
    auto editor = [w](auto run) {
        return [w, run](intptr_t a1, intptr_t a2, intptr_t a3) -> int { return w->SwitchToLabelEditor() ? run(a1, a2, a3) : 0; };
    };
    auto& h = m.handlers;
    h[MarloxAddInOpen] = editor([w](intptr_t a1, intptr_t, intptr_t) { return int(w->OpenLabelFile(text(a1))); });
    h[MarloxAddInSave] = editor([w](intptr_t, intptr_t, intptr_t) { return int(w->SaveCurrentLabel()); });
    h[MarloxAddInSaveAs] = editor([w](intptr_t a1, intptr_t, intptr_t) { return int(w->SaveCurrentLabelAs(text(a1))); });
    h[MarloxAddInFileName] = editor([w](intptr_t a1, intptr_t a2, intptr_t) {
        QString name;
        const int n = w->GetLabelFileNameBuf(&name);
        const QByteArray bytes = name.toLocal8Bit();
        // an add-in that gives the buffer alone gets the whole name; a size given bounds it
        copyToAddInBuffer(bytes, buffer(a1), a2 > 0 ? a2 : bytes.size() + 1);
        return n > 0 ? int(bytes.size()) : 0;
    });
    h[MarloxAddInPrint] = editor([w](intptr_t a1, intptr_t a2, intptr_t) { return int(w->PrintCurrentLabel(int(a1), a2 != 0)); });
    h[MarloxAddInHide] = [w](intptr_t, intptr_t, intptr_t) {
        if (w->AutomationStart) w->HideForAutomation();
        return 0;
    };
    h[MarloxAddInQuit] = [w](intptr_t, intptr_t, intptr_t) {
        w->QuitProgram();
        return 0;
    };
    h[MarloxAddInShow] = editor([w](intptr_t, intptr_t, intptr_t) {
        w->ShowLabelEditor();
        return 0;
    });
    h[MarloxAddInTray] = [w](intptr_t a1, intptr_t, intptr_t) {
        w->SetSysTrayState(a1 != 0);
        return 0;
    };
    h[MarloxAddInObjectNames] = editor([w](intptr_t a1, intptr_t a2, intptr_t a3) {
        return w->GetObjectNamesBuf(a1 != 0, buffer(a2), a3);
    });
    h[MarloxAddInObjectText] = editor([w](intptr_t a1, intptr_t a2, intptr_t a3) {
        return w->GetObjectTextBuf(text(a1), buffer(a2), a3);
    });
    h[MarloxAddInSetAddress] = editor([w](intptr_t a1, intptr_t a2, intptr_t) { return int(w->SetAddressText(int(a1), text(a2))); });
    h[MarloxAddInSetField] = editor([w](intptr_t a1, intptr_t a2, intptr_t) { return int(w->SetObjectField(text(a1), text(a2))); });
    h[MarloxAddInPostNet] = editor([w](intptr_t a1, intptr_t a2, intptr_t) { return int(w->SetPostNetPosition(int(a1), text(a2))); });
    h[MarloxAddInAddressCount] = editor([w](intptr_t, intptr_t, intptr_t) { return w->CountAddressObjects(); });
    h[MarloxAddInOpenOrAsk] = editor([w](intptr_t a1, intptr_t, intptr_t) { return int(w->OpenLabelOrAsk(text(a1))); });
    h[MarloxAddInRecentFiles] = [w](intptr_t a1, intptr_t a2, intptr_t) {
        return copyToAddInBuffer(w->GetMRULabelFilesText().toLocal8Bit(), buffer(a1), a2);
    };
    h[MarloxAddInStartPrintJob] = [w](intptr_t, intptr_t, intptr_t) {
        w->BeginPrintJob();
        return 0;
    };
    h[MarloxAddInEndPrintJob] = [w](intptr_t, intptr_t, intptr_t) {
        w->FinishPrintJob();
        return 0;
    };
}

TAddInMgr& installLabelAddIns(TMainFrm& frm, const platform::RegistryStore& registry) {
    auto manager = std::make_shared<TAddInMgr>(intptr_t(frm.winId()), registry);
    TAddInMgr* m = manager.get();
    frm.installedParts.push_back(manager);
    m->message = [](const QString& text) { mainFrmDialogs().message(QMessageBox::NoIcon, text, QMessageBox::Ok); };
    setAddInHandlers(*m, frm);
    frm.labelChangedHook = [m] { m->NotifyLabelChanged(); };
    // back in front: a plug-in's view with the keyboard in it takes the focus (the shell host),
    // otherwise the running label add-in redraws its label
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &frm, [m, &frm](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) return;
        if (frm.shellHost && frm.shellHost->PluginActive() && frm.PadScrollBoxIsActiveControl()) return;
        m->NotifyRefresh();
    });
    frm.commands[QStringLiteral("Add-In Manager")] = [m](TMainFrm& w) {
        TAddInDlg dlg(*m, &w);
        mainFrmDialogs().exec(dlg);
    };
    // one File-menu entry per add-in with a caption, right after the manager's entry; the manager's
    // entry shows only with label printers (the label editor), beside a "Print Database" add-in
    QAction* managerItem = frm.FileMenu->findChild<QAction*>(QStringLiteral("Manager1"));
    if (managerItem) managerItem->setVisible(!frm.LabelPrinters.isEmpty() && frm.HasPrintDatabaseAddIn());
    const QList<QAction*> items = frm.FileMenu->actions();
    const qsizetype at = managerItem ? items.indexOf(managerItem) : -1;
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    for (size_t i = 0; i < m->addIns.size(); ++i) {
        AddInRecord& r = m->addIns[i];
        if (r.description.isEmpty()) continue;
        auto* item = new QAction(r.description, frm.FileMenu);
        item->setObjectName(QStringLiteral("AddIn_") + r.key);
        item->setData(int(i));
        const QString name = r.name;
        QObject::connect(item, &QAction::triggered, &frm, [m, name] { m->ActivateByName(name, false, true); });
        frm.FileMenu->insertAction(before, item);
        r.menuItem = item;
    }
    frm.installEventFilter(new AddInWindowFollower(manager, &frm));
    // the add-ins' entries wait while a shell plug-in's view is shown
    QObject::connect(frm.FileMenu, &QMenu::aboutToShow, &frm, [m, w = &frm] {
        const bool plugin = w->shellHost && w->shellHost->PluginActive();
        for (const AddInRecord& r : m->addIns)
            if (r.menuItem) r.menuItem->setEnabled(!plugin);
    });
    return *m;
}

QString addInKeyOnCommandLine(const platform::RegistryStore& registry, const QStringList& parameters) {
    const std::vector<AddInRecord> list = readAddInList(registry);
    // read from the first option to the last: each known one selects its add-in, so the last holds
    QString selected;
    for (const QString& p : parameters) {
        if (!p.startsWith(u'-') && !p.startsWith(u'/')) continue;
        const QString key = p.mid(1).trimmed().toUpper();
        for (const AddInRecord& r : list)
            if (!key.isEmpty() && r.key == key) selected = key;
    }
    return selected;
}

}  // namespace labeldesigner
