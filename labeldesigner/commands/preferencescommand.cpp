#include "labeldesigner/commands/preferencescommand.h"

#include "labeldesigner/commands/sidebar.h"
#include "labeldesigner/common/preferences.h"
#include "labeldesigner/common/utilities.h"
#include "labeldesigner/dialogs/labelfiledialogs.h"
#include "labeldesigner/dialogs/rulers.h"
#include "labeldesigner/editor/rtfeditform.h"
#include "labeldesigner/main/mainframe.h"
#include "labeldesigner/shell/shellhost.h"
#include "platform/labelengine/labelengine.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>

namespace labeldesigner {

using labelengine::engine;

PreferenceValues preferencesOf(const TMainFrm& frm) {
    const UserSettings& s = frm.settings;
    PreferenceValues v;
    v.returnAddress = s.defaultReturnAddress;
    v.logoFile = s.defaultLogoFile;
    v.metric = s.metricUnits;
    v.displayRulers = s.displayRulers;
    v.showShadows = s.showShadows;
    v.showPrintDialog = s.showPrintDialog;
    v.showSidebarCaptions = s.showSidebarCaptions;
    TextToFont(v.defaultFont, s.defaultFont);
    v.copies = std::max(1, s.defaultCopyCount);
    v.minimizeToTray = s.minimizeToTray;
    v.quickPrint = s.quickPrintFromTray;
    v.noSavePrompt = s.suppressSavePrompt;
    v.launchMinimized = s.startAsTray;
    v.labelFolder = s.labelDirectory;
    v.addressBookFolder = s.addressBookDirectory;
    v.clipartFolder = s.clipartDirectory;
    v.autoPrint = s.autoPrint;
    v.noCheckLabelSize = s.suppressLabelSizePrompt;
    v.zip9Only = s.allowFiveDigitBarcodes;  // the setting kept under "Allow 5 Digit Barcodes"
    v.optimalPrint = s.setPrinterMode;
    v.alwaysOpen = s.loadLastUsedFile;
    // reopening the last saved file: the dialog shows the label open now
    v.startupLabel = !s.loadLastUsedFile && !frm.CurrentFile.isEmpty() ? frm.CurrentFile : s.startupLabel;
    return v;
}

void applyPreferences(TMainFrm& frm, const TPreferencesDlg& dlg) {
    const PreferenceValues v = dlg.values();
    UserSettings& s = frm.settings;
    frm.SetShowRulers(v.displayRulers);
    frm.SetShowShadows(v.showShadows);
    s.showPrintDialog = v.showPrintDialog;
    s.metricUnits = v.metric;
    frm.SetDefaultLogoFile(v.logoFile);
    s.autoPrint = v.autoPrint;
    s.minimizeToTray = v.minimizeToTray;
    s.quickPrintFromTray = v.quickPrint;
    s.startAsTray = v.launchMinimized;
    s.setPrinterMode = v.optimalPrint;
    engine().SetPrinterModeState(v.optimalPrint ? labelengine::kTrue : labelengine::kFalse);
    s.defaultFont = FontToText(dlg.GetDefaultFont());
    frm.handler().defaults.defaultFont = s.defaultFont;  // new objects' texts
    frm.RTFEditor()->SetDefaultFont(s.defaultFont);      // and the in-place editor's
    s.suppressSavePrompt = v.noSavePrompt;
    s.suppressLabelSizePrompt = v.noCheckLabelSize;
    SetSidebarCaptions(frm, v.showSidebarCaptions);  // the keys and the view icons rebuilt
    s.allowFiveDigitBarcodes = v.zip9Only;
    frm.handler().defaults.allowFiveDigitBarcodes = v.zip9Only;  // the addresses drawn from now on
    frm.ApplyZip9OnlyToAddresses();                             // and those on the label
    s.defaultCopyCount = v.copies;
    frm.Copies->setValue(v.copies);
    frm.HRuler->setMetric(v.metric);
    frm.VRuler->setMetric(v.metric);
    s.loadLastUsedFile = v.alwaysOpen;
    s.startupLabel = v.alwaysOpen ? v.startupLabel : QString();
    if (dlg.returnAddressChanged()) s.defaultReturnAddress = v.returnAddress;
    s.labelDirectory = v.labelFolder;
    s.addressBookDirectory = v.addressBookFolder;
    s.clipartDirectory = v.clipartFolder;
    frm.UpdateTrayDefault();
}

void EditPreferencesActionExecute(TMainFrm& frm) {
    frm.handler().CommitTextEditor();
    const bool froze = frm.FreezePad();
    ShellHost* host = shellHostOf(frm);
    TShellAddIn* active = host ? host->activeAddIn() : nullptr;
    shellapi::IMarloxShellExtensible* plugin = active ? active->plugin.get() : nullptr;
    {
        TPreferencesDlg dlg(&frm, preferencesOf(frm), plugin);
        QFont font;
        TextToFont(font, frm.settings.defaultFont);
        dlg.SetDefaultFont(font);
        dlg.LastOpenFolder = frm.LastOpenFolder;
        dlg.execHost = mainFrmDialogs().exec;
        dlg.message = [](const QString& text) { mainFrmDialogs().message(QMessageBox::Warning, text, QMessageBox::Ok); };
        TMainFrm* w = &frm;
        dlg.browseLabelFile = [w](const QString& folder) -> std::optional<QString> {
            TOpenPreviewDialog open(w);
            open.setNameFilters(dialogNameFilters(labelFileTypes()));
            open.setDefaultSuffix(QString::fromLatin1(kLabelExtension));
            open.setDirectory(folder);
            open.selectFile(QStringLiteral("*.") + QString::fromLatin1(kLabelExtension));
            LabelFilePreview preview(open, w->Zoom);  // the engine's label comes back in every case
            if (!open.Execute(mainFrmDialogs().exec) || open.selectedFiles().isEmpty()) return std::nullopt;
            return open.selectedFiles().first();
        };
        dlg.browseLogo = [w](const QString& title, const QString& folder, const QString& current,
                             const QString& filter) -> std::optional<QString> {
            TOpenPreviewDialog open(w);
            open.setWindowTitle(title);
            open.setNameFilters(dialogNameFilters(filter));
            open.setDirectory(folder);
            if (!current.isEmpty()) open.selectFile(current);
            open.OnPaintPreview = [](QWidget* box, TOpenPreviewDialog& d, QPainter& p) {
                p.fillRect(box->rect(), d.GetPreviewColor());
                const QImage picture(d.currentFile());
                if (picture.isNull()) {
                    TOpenPreviewDialog::paintNoPreview(box, p);
                    return;
                }
                const QImage shown = picture.size().boundedTo(box->size()) == picture.size()
                                         ? picture
                                         : picture.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                p.drawImage((box->width() - shown.width()) / 2, (box->height() - shown.height()) / 2, shown);
            };
            if (!open.Execute(mainFrmDialogs().exec) || open.selectedFiles().isEmpty()) return std::nullopt;
            return open.selectedFiles().first();
        };
        if (mainFrmDialogs().exec(dlg) == QDialog::Accepted) {
            applyPreferences(frm, dlg);
            if (active) host->SendPreferencesToPlugin(*active);  // a plug-in view hears them too
        }
    }
    if (froze) frm.UnfreezePad();
    frm.RefreshLabelView();
    frm.UpdateCaptionAndStatus();
    frm.repaint();
    if (plugin) plugin->SetFocus();
}

void installPreferencesCommand(TMainFrm& frm) { frm.commands[QStringLiteral("Preferences")] = EditPreferencesActionExecute; }

}  // namespace labeldesigner
