/*
 * Starts a new label, either through the dialog or by handing the request to the plug-in whose
 * view is shown. NewLabelCommand chooses between the two. Both ways ask about saving the current
 * label, and a true result from QuerySaveLabel stops the command before that label is replaced.
 * NewLabelWithDialog gives true only once the new label stands, and only then is a roll chosen for
 * it.
 */
#include "labeldesigner/commands/newlabelcommand.h"

#include "labeldesigner/commands/activeplugin.h"
#include "labeldesigner/shellapi/shellapi.h"
#include "labeldesigner/common/newlabeldialog.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/pickers.h"
#include "labeldesigner/main/mainframe.h"
#include "platform/labelengine/labelengine.h"

#include <QRadioButton>
#include <QScrollArea>
#include <QCoreApplication>
#include <QScopeGuard>

namespace labeldesigner {

using labelengine::engine;

bool NewLabelWithDialog(TMainFrm& frm) {
    TNewLabelDlg dlg(&frm, frm.settings.metricUnits, pexaGlobals().EuroMode, pexaGlobals().RegionMode2,
                     [](const QString& text) { mainFrmDialogs().message(QMessageBox::Critical, text, QMessageBox::Ok); });
    labelengine::LabelInfo info;
    engine().GetLabelInfo(info);
    dlg.HideNonRegional = frm.settings.hideNonRegionalLabels;
    dlg.SelectLabelType(info.labelName);
    // "Show: All" chosen last time stays chosen (the current type is listed there too)
    static bool showAll = false;
    // setChecked sends no clicked signal, so the click handler is called by hand. This choice
    // lasts until the program ends, while hideNonRegionalLabels is kept in the settings.
    if (showAll) {
        dlg.OrientationButtons[TNewLabelDlg::All]->setChecked(true);
        dlg.OrientationRGrbClick();
    }
    // Runs on every return below, so Cancel also keeps the two display choices and repaints the
    // pad.
    const auto keep = qScopeGuard([&] {
        showAll = dlg.OrientationButtons[TNewLabelDlg::All]->isChecked();
        frm.settings.hideNonRegionalLabels = dlg.HideNonRegional;  // the state for the next use
        frm.repaintPad();
    });
    if (mainFrmDialogs().exec(dlg) != QDialog::Accepted || dlg.chosenType().isEmpty()) return false;
    QMessageBox::StandardButton answer;
    if (frm.QuerySaveLabel(answer)) return false;
    engine().SetModified(labelengine::kFalse);
    frm.handler().resetCascade();  // the new label's objects start at its top left
    // Events still waiting from the switch to the designer are handled before the old label is
    // replaced.
    if (!frm.DesignerMode) {
        frm.SetDesignerMode(true);
        QCoreApplication::processEvents();
    }
    engine().NewLabel(dlg.chosenType());
    frm.CurrentFile.clear();
    frm.MRULabelFilesLsb->setCurrentIndex(-1);
    frm.Pad->setFocus();
    frm.RefreshLabelView();
    // an empty text object, open for typing
    frm.handler().PendingTool = labelengine::KindText;
    frm.handler().AddNewObject(true);
    return true;
}

void NewLabelCommand(TMainFrm& frm) {
    // a shell plug-in's view starts its own new label, untitled
    if (shellapi::IMarloxShellExtensible* plugin = activePlugIn(frm)) {
        QMessageBox::StandardButton answer;
        if (frm.QuerySaveLabel(answer)) return;
        plugin->OnNew();
        frm.CurrentFile.clear();
        frm.UpdateCaptionAndStatus();
        frm.PadScrollBox->setFocus();
        plugin->SetFocus();
        return;
    }
    // Closed before the dialog reads the current label's type and before the question about saving
    // it.
    frm.handler().CloseTextEditor(true);
    if (NewLabelWithDialog(frm)) frm.SetRollSelection(frm.GetRollForLabel());
}

void installNewLabelCommand(TMainFrm& frm) { frm.commands[QStringLiteral("New Label")] = NewLabelCommand; }

}  // namespace labeldesigner
