#include "labeldesigner/commands/viewcommands.h"

#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellhost.h"
#include "labeldesigner/shellapi/shellapi.h"

#include <QScrollArea>

#include <QAction>
#include <QInputDialog>

namespace labeldesigner {

void CustomZoomMMClick(TMainFrm& frm) {
    QInputDialog box(&frm);
    box.setWindowTitle(QStringLiteral("Custom Zoom"));
    box.setLabelText(QStringLiteral("Zoom"));
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(QString::number(frm.Zoom));
    if (mainFrmDialogs().exec(box) != QDialog::Accepted) return;
    bool whole = false;
    const int percent = box.textValue().trimmed().toInt(&whole);
    if (!whole || percent <= 0) return;
    frm.SetZoomPercent(percent);
    if (shellapi::IMarloxShellExtensible* p = activePlugIn(frm)) p->OnZoom(frm.Zoom);
    frm.UpdateCaptionAndStatus();
}

void ZoomInPlugInView(TMainFrm& frm, int percent) {
    shellapi::IMarloxShellExtensible* p = activePlugIn(frm);
    if (!p) return;
    // a failing answer is shown and ends the command
    if (percent == 0) {  // To Fit: the plug-in's label in the scroll box
        if (!ShellHost::ZoomPluginToFit(frm, *p)) return;
    } else {
        const platform::com::HRESULT zoomed = p->OnZoom(frm.Zoom);
        ShellHost::check(zoomed, QStringLiteral("OnZoom"));
        if (platform::com::failed(zoomed)) return;
    }
    frm.UpdateCaptionAndStatus();
}

void DesignModeActionExecute(TMainFrm& frm, bool on) {
    if (shellapi::IMarloxShellExtensible* p = activePlugIn(frm)) {
        std::int32_t handled = 0;
        p->OnSidebarDesignClick(&handled);
        if (handled) {
            frm.DesignerModeMenu->setChecked(frm.DesignerMode);  // only the key follows
            return;
        }
    }
    frm.SetDesignerMode(on);
}

void installViewCommands(TMainFrm& frm) {
    QObject::connect(frm.CustomZoomMM, &QAction::triggered, &frm, [&frm] { CustomZoomMMClick(frm); });
    for (const auto& [percent, action] : frm.zoomActions)
        QObject::connect(action, &QAction::triggered, &frm, [&frm, percent = percent] { ZoomInPlugInView(frm, percent); });
    QObject::disconnect(frm.DesignerModeMenu, &QAction::triggered, nullptr, nullptr);
    QObject::connect(frm.DesignerModeMenu, &QAction::triggered, &frm, [&frm](bool on) { DesignModeActionExecute(frm, on); });
}

}  // namespace labeldesigner
