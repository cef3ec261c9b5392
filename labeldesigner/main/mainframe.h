#pragma once
// `TMainFrm`, the one main window of MarloxLbl: start-up (`FormCreate`) and shutdown
// (`FormDestroy`) with the user settings, the printer records and the "Change Printer" menu; the
// drawing pad with zoom, designer mode and the mouse fed to the object handler; rulers; caption
// and status bar; the right-click menu and the Edit menu's state; the tray, the save question on
// closing, the recent files and pasting clipboard text into the label. Commands of later stages
// (file dialogs, printing, object dialogs, address book, plug-ins, add-ins) say they are still to
// come.
#include "labeldesigner/common/customcontrols.h"
#include "labeldesigner/main/objecthandler.h"
#include "labeldesigner/main/usersettings.h"
#include "platform/labelengine/labelrecords.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QMessageBox>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QSpinBox;
class QSystemTrayIcon;
class QToolBar;
class QToolButton;

namespace platform {
class RegistryStore;
}

namespace labeldesigner {

class THRuler3D;
class TVRuler3D;
class TTabStopSymbol;
class TMyComboBox;
class TMainFrm;
class TRTFEditFrm;
struct EditorCloseInfo;

struct TSupportedDriverInfo {
    quint32 category = 0;    // bit 0: a label printer of the label editor
    quint32 attributes = 0;  // bit 0: a twin-roll printer
};
struct TMarloxPrinterInfo {
    QString printerName;
    quint32 printerAttributes = 0;
    QString displayName;
    std::optional<TSupportedDriverInfo> driver;
    QString driverName;  // as the system lists it
};
// One printer of the system as listed: its name, its driver and its attributes (kNetworkPrinter
// for a connection to another machine's printer).
constexpr quint32 kNetworkPrinter = 0x10;
struct SystemPrinter {
    QString name, driver;
    quint32 attributes = 0;
};
// Every printer the system lists, with the category and attributes of its driver when the
// driver is listed under HKLM "SOFTWARE\Marlox\Printers". A network printer's driver is the one
// the system's entries of its connection name (NetworkPrinterDriverName), else the one listed.
std::vector<TMarloxPrinterInfo> listedPrinters(const platform::RegistryStore& store,
                                               const std::vector<SystemPrinter>& printers);
// The printers whose driver is listed there.
std::vector<TMarloxPrinterInfo> supportedPrinters(const std::vector<TMarloxPrinterInfo>& listed);
std::vector<TMarloxPrinterInfo> supportedPrinters(const platform::RegistryStore& store,
                                                  const std::vector<SystemPrinter>& printers);

// The clipboard's text as it is pasted: at most 1024 characters, line breaks dropped from both
// ends; nullopt when nothing remains.
std::optional<QString> pasteableText(const QString& clipboard);
// Adds a label file to the recent list (newest first, at most 10); answers its position. A path
// holding "|" is not added (-1): the list is handed out joined with "|".
int addRecentFile(QStringList& recent, const QString& path, bool toFront);
// Where the window is stored to stand: the place of its frame, which move() takes at the next
// start. `client` is the client area (normal geometry), `clientNow`/`frameNow` the current
// client and frame corners, whose difference is the title bar and border.
QRect storedWindowPlace(const QRect& client, const QPoint& clientNow, const QPoint& frameNow);
// The text of a label object as plain text (rich text converted, trailing blanks dropped).
QString ObjectPlainText(labelengine::Handle h);
// "name" of "/folder/name.ext" (cut before the first occurrence of the extension)
QString recentFileCaption(const QString& path);

// The shell plug-in host (shell/, given to the window by MainFrmOptions::createShellAddInMgr);
// main/ reaches it only through this.
class ShellHostLink {
public:
    virtual ~ShellHostLink() = default;
    // the deferred start stage: first the registered plug-ins are loaded and those that start and
    // support a printer kept; then, once the label printers are known, the start view is chosen
    virtual void LoadShellAddIns() {}
    virtual void ReadyToLoadAddIn() = 0;
    // the start view's plug-in failed to activate (and was removed) during ReadyToLoadAddIn
    virtual bool StartViewFailed() const { return false; }
    virtual bool PluginActive() const = 0;
    virtual QString ActiveAddInGuid() const = 0;  // empty while the label editor is shown
    // Stops the active plug-in, so the label editor is shown (its save question may keep it).
    virtual void SwitchToLabelEditorView() = 0;
    // A designer tool pressed while a plug-in is active: the plug-in is told (its On...ToolClick),
    // nothing reaches the label editor's label. `tool` is the object kind, `vertical` the V-Line.
    virtual void DesignerToolClick(int tool, bool vertical) = 0;
    // Change Printer in a plug-in's view: the entry `index` of its printers is offered to the
    // plug-in; true when it took it.
    virtual bool SelectPluginPrinter(int /*index*/) { return false; }
    // The printers the active plug-in's view offers (its Change Printer menu); empty without one.
    virtual QStringList PluginPrinters() const { return {}; }
    // Whether the active plug-in can paste now (its EnablePasteButton): the Paste button's state.
    virtual bool PluginPasteEnabled() { return false; }
    // the main window is being destroyed: stops the active plug-in and releases them all
    virtual void FormDestroy() = 0;
};

// What a start is given.
struct MainFrmOptions {
    platform::RegistryStore* registry = nullptr;  // required
    QString documentsFolder;                      // "Marlox Label"; default under the user's documents
    QString programPath;                          // the program file; default the running one
    QStringList parameters;                       // the command line without the program
    bool automationStart = false;
    int userLanguage = 0;  // 0: from the system locale (1033 US English)
    std::function<std::vector<SystemPrinter>()> listPrinters;  // default: installedPrinters(), the system's and the file printers
    // creates the shell plug-in manager (sets TMainFrm::shellHost) while the window is created,
    // before its deferred start stage; unset, the window has no plug-ins
    std::function<void(TMainFrm&)> createShellAddInMgr;
    // asks the program to end (no printer of the maker at all); default: the application quits
    std::function<void()> terminate;
    // the shell plug-ins left after the host loaded them (unset: none)
    std::function<int(TMainFrm&)> shellPlugInCount;
};

// Message boxes and modal dialogs go through here (tests script them).
struct MainFrmDialogs {
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons)>
        message;
    std::function<int(QDialog&)> exec;  // QDialog::Accepted or Rejected
};
MainFrmDialogs& mainFrmDialogs();
// Whether the desktop shows tray icons (unset: asks the desktop).
std::function<bool()>& systemTrayAvailable();

class TMainFrm : public QMainWindow, public HandlerView {
public:
    explicit TMainFrm(const MainFrmOptions& options);
    ~TMainFrm() override;

    // state
    bool UsVersion = false;
    int ScreenPpi = 96;
    int Zoom = 0;
    bool DesignerMode = false;
    QString CurrentFile;
    bool OpenFromCommandLine = false;
    std::vector<TMarloxPrinterInfo> InstalledPrinters;  // every printer of the system
    std::vector<TMarloxPrinterInfo> PrinterInfos;       // those of the maker's line, offered to the plug-ins
    // Fills InstalledPrinters and PrinterInfos at the first call (a failure leaves both empty).
    void EnumMarloxPrinters();
    // A start-up profiler line: "Profiler: " + label + the milliseconds since the last one.
    void profiler(const char* label);
    QStringList LabelPrinters;
    int selectedLabelPrinter = -1;
    bool PrintJobOpen = false;
    bool SaveSucceeded = false;
    QString LastOpenFolder;            // folder of the last label opened through the open dialog
    bool RecentSelectRunning = false;  // a choice of the recent-files box is being carried out
    bool PrintInProgress = false;
    // The picture of the Print command in the window's picture list: 2 the label editor's,
    // 16 + a plug-in's bitmap index while that plug-in's view is shown.
    int PrintPicture = 2;
    QString LastTessaroFolder;  // folder of the last text file printed by paste-and-print
    bool AutomationStart = false, HideOnClose = false;
    // File > Exit was chosen while automation drove the program (the window only hid); cleared
    // when the window shows again
    bool ExitRequested = false;
    bool PadActive = false;
    QString ObjectClipboardFormat = QStringLiteral("LabelObject");
    UserSettings settings;
    labelengine::LabelInfo labelInfo;
    QStringList DdeServiceNames;  // the names the DDE service answers to
    // the DDE items as the form holds them until the window's creation sets them
    QString DdeLastError = QStringLiteral("No Error"), DdeStatus = QStringLiteral("Busy");
    QString DdeFields, DdeVariableFields;
    bool DdeConversationOpen = false;  // a DDE client is connected: printing asks no label-size question
    bool trayIconShown = false;
    QSize logoSizeTwips{720, 720};  // the default logo's size
    bool HtmlViewerAvailable = false;

    TObjHandler& handler() { return *handler_; }
    const DesignerPaths& paths() const { return paths_; }
    // The label-file commands and Print of commands/ (installLabelFileCommands); unset, each
    // says it is still to come.
    struct FileCommands {
        std::function<void(TMainFrm&)> open, save, saveAs, revert, print, fileMenu;
        std::function<void(TMainFrm&, int)> recentSelect;
        std::function<bool(TMainFrm&, bool labelFilesOnly)> openWithDialog;
        // paste-and-print of a file (0, argument the path), the clipboard (1) or a string (2)
        std::function<bool(TMainFrm&, int source, const QString& argument)> tessaro;
        // a shell plug-in's view: its label modified (1) or not (0); -1 the label editor's view
        std::function<int(TMainFrm&)> viewModified;
        // gives the keyboard back to a shell plug-in's view (its command was cancelled)
        std::function<void(TMainFrm&)> viewFocus;
        // gives a label just loaded the address carried from label to label
        std::function<void(TMainFrm&)> applyCarriedAddress;
    };
    FileCommands fileCommands;
    // What the window asks of the address-book panel (commands/ installs it); unset: no panel.
    struct AddressBookHooks {
        std::function<bool()> bookOpen;        // a book is open
        std::function<bool()> showing;         // the panel is shown
        std::function<QString()> bookFile;     // the open book's file
        std::function<void()> offerToSave;     // unsaved memo changes: offers to save them
        std::function<void(Qt::MouseButton)> padPressed;  // the pad was used
        std::function<void()> viewCommand;     // the View Address Book command (shows or closes the panel)
    };
    AddressBookHooks addressBookHooks;
    // The names of the variable objects that take addresses, in the order they are filled;
    // collected again before the next use once stale (the label changed).
    QStringList PasteTargets;
    int PasteTargetIndex = -1;
    labelengine::Handle EditorObject = labelengine::kNoObject;  // edited in place when the list took the focus
    // Commands that the program start installs under their feature names ("New Label",
    // "Preferences", "Add-In Manager", ...); a menu entry, key or button whose command is not
    // installed says it is still to come.
    std::map<QString, std::function<void(TMainFrm&)>> commands;
    void runCommand(const QString& feature);
    // What the program start gives the window to keep (the label add-in manager, the address
    // fixer, ...): freed with the window, after its settings were written.
    std::vector<std::shared_ptr<void>> installedParts;
    // Told after the label changed (a new label, one read, the designer left): the running
    // label add-in's LabelChanged.
    std::function<void()> labelChangedHook;
    std::unique_ptr<ShellHostLink> shellHost;  // the shell plug-ins, when the start gave them
    const MainFrmOptions& options() const { return options_; }

    // controls
    QSplitter* AddrBookSplitter;  // the label view above, the address-book panel below
    // the left area: the view icons (SidebarTopPanelHolder, filled by the shell host) above the
    // sidebar's big keys (SidebarTB in SidebarScrollBox, scrolled by UpBtn and DnBtn)
    QDockWidget* LeftAreaDock;
    QWidget *LeftAreaPanel, *SidebarTopPanelHolder;
    QScrollArea* SidebarScrollBox;
    QWidget* SidebarPanel;
    QToolButton *UpBtn, *DnBtn;
    TMarloxScrollBox* PadScrollBox;
    QWidget* DrawingPad;
    QWidget* Pad;
    THRuler3D* HRuler;
    TVRuler3D* VRuler;
    QWidget *hRulerPanel, *VRulerPanel;
    TTabStopSymbol* TabStopSymbol1;
    QWidget* Corner;
    QToolBar *MainTB, *FontTB, *DesignerTB;
    QComboBox *FontNameCmb, *FontSizeCmb;
    QToolButton *BoldToolBtn, *ItalicToolBtn, *UnderlineToolBtn, *LeftAlignToolBtn, *CenterAlignToolBtn,
        *RightAlignToolBtn, *CenterBlockToolBtn, *FontSettingsToolBtn;
    QToolButton *TextTool, *AddrTool, *GraphicTool, *RectTool, *HLineTool, *VLineTool, *BarCodeTool, *CounterTool,
        *DateTimeTool, *CircularTextTool;
    QToolButton *NewBtn, *OpenBtn, *SaveBtn, *PasteBtn, *CheckAddrBtn, *PrintBtn;
    QAction* AddrFixerDivider = nullptr;  // after the check-address button, shown with the address fixer
    QSpinBox* Copies;
    // The number in the copies box as typed: its arrows stop at 1, but a 0 typed there is what
    // the print commands refuse (a text that is no number counts as the box's lowest).
    int CopiesCount() const;
    QWidget* MRUListBoxPanel;
    QLabel* MRULabelFilesLbl;
    TMyComboBox* MRULabelFilesLsb;
    QWidget* DualRollPanel;
    QComboBox* RollSelectCmb;
    QLabel* StatusPanels[4];
    QMenu *FileMenu, *EditMenu, *ViewMenu, *LabelEditorMenu, *FormatMenu, *AddressMenu, *HelpMenu, *MChangePrinter, *ZoomMenu;
    QMenu* TessaroMenu;  // Edit > Tessaro: paste and print from the clipboard or a file
    QMenu* RightClickMenu;
    QMenu* SysTrayMenu;
    QSystemTrayIcon* trayIcon = nullptr;
    QAction *Undo1, *Redo1, *Cut1, *Copy1, *Paste1, *Delete1, *SelectAll1, *Tessaro1;
    QAction *EditBringToFrontAction, *EditSendToBackAction, *EditAlignObjAction, *EditResizeObjAction;
    QAction *ObjectProperties1, *ObjectSettings1, *DesignerModeMenu, *ZoomToFitAction, *CustomZoomMM, *SelfTestMM;
    QAction *Bold1, *Italic1, *Underline1, *AlignLeft1, *AlignCenter1, *AlignRight1, *CenterBlock1, *Font1;
    QAction *CheckAddress1, *PCPostageMM, *HelpUserGuideAction, *NewAndDuplicateEntry, *ClipboardTessaroAction;
    QAction *AddtoAddressBook1, *InsertDefaultReturnAddress1, *FixedAddress1, *PUPaste, *PURestore;
    QAction *RightCut, *RightCopy, *RightPaste, *RightSeparator1, *RightSeparator2, *RightObjectProperties,
        *RightObjectSettings;
    std::vector<std::pair<int, QAction*>> zoomActions;  // percent (0 "To Fit") and action

    // View settings and the printer menu
    void SetShowRulers(bool flag);
    void SetShowShadows(bool flag);
    void SetDefaultLogoFile(const QString& path);
    struct PrinterEntry {
        QString name;
        bool selected = false;
    };
    void BuildPrinterMenu(std::vector<PrinterEntry> list);
    void PrinterMenuItemClick(QAction* item);
    bool HasPrintDatabaseAddIn() const;
    QString currentPrinter() const { return currentPrinter_; }
    // Zoom, the drawing pad and its objects
    void SetZoomPercent(int percent);
    void ZoomToFit();
    // The zoom at which a label of `width` x `height` pixels at 100 % fits the pad's scroll box
    // less the vertical ruler's width and the horizontal ruler's height (rounded multiply-divide;
    // SetZoomPercent holds it to 20..400). 0 for an empty label.
    int FitZoomPercent(int width, int height) const;
    void RefreshLabelView();
    void labelObjectsStepped();  // after an undo or redo
    void SizeDrawingPad();
    void UpdateCaptionAndStatus();
    void SetDesignerMode(bool flag);
    void PadMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pixel);
    void PadMouseMove(Qt::KeyboardModifiers shift, QPoint pixel);
    void PadMouseUp(Qt::MouseButton button, QPoint pixel);
    void PadDblClick(QObject* sender);
    void EditObjectSettings(const labelengine::LabelObjectInfo& info);
    std::optional<labelengine::LabelObjectInfo> objectForCommand() const;
    void ObjectProperties1Click();
    static bool IsObjectNameFree(const QString& name, labelengine::Handle h);
    bool AddressTargetsStale = false;
    void DesignButtonlClick(QObject* sender);
    QString padHint(QPoint pixel);
    void Edit1Click();
    bool CanPasteIntoLabel() const;
    void CMDialogKey(int key, Qt::KeyboardModifiers shift);
    // Saving and the recent files
    bool QuerySaveLabel(QMessageBox::StandardButton& answer);
    void AddRecentFile(const QString& path, bool toFront);
    // The hint below the recent files' list, for the item of the row (hidden when it fits the box).
    void ShowRecentFileHint(int row);
    void FillRecentFilesCombo();
    bool GetClipboardText(QString& text);
    void PasteBtnClick();
    void EnableFormatControls();
    void DisableFormatControls();
    void WMMinimizeToTray();
    void RestoreFromTray();
    void trayActivated(int reason);
    // The tray menu's default item: Paste & Print with Quick Print, else Restore.
    void UpdateTrayDefault();
    // object commands of the Edit menu
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditUndo();
    void EditRedo();
    void EditAlign();
    void EditResize();
    void UpdatePasteButton();
    // The Tessaro submenu and its file item, enabled or disabled together.
    void enablePasteAndPrint(bool on);
    void UpdateDdeFields();
    bool HasObjectOfKind(int kind) const;
    void HelpSoftwareUpdatesActionExecute();
    void FirstRunPrompt();       // after the start: the return address and logo suggested once
    void SoftwareUpdateCheck();  // after the start: the quiet update check

    // label files, recent files, window and printer as automation and DDE use them
    // (labeloperations.cpp)
    bool LabelEditorAvailable = false;
    QString LastSavedLabelFile;
    bool SwitchToLabelEditor();
    bool OpenLabelFile(QString path);
    bool OpenLabelURL(const QString& url);
    bool SaveCurrentLabel();
    bool SaveCurrentLabelAs(const QString& path);
    bool OpenLabelOrAsk(const QString& path);
    // Paste-and-print of the clipboard (source 1), a text file (0) or a text (2); false when
    // nothing was printed.
    bool PasteAndPrint(int source, const QString& argument);
    QString GetMRULabelFilesText() const;
    QString GetMRULabelFileNameAt(int index) const;
    int GetMRUCount();
    bool OpenRecentLabel(int index);
    bool OpenRecentLabelByName(const QString& path);
    // the caller's buffer of `size` characters: the text cut to size - 1; 0 without a buffer
    int GetMRULabelFilesBuf(QString* buffer, int size) const;
    // The shown name of recent file `index` into the caller's buffer of `size` characters (the
    // last one kept for the terminator); 0 when the label editor is not available.
    int GetMRULabelFileNameBuf(int index, QString* buffer, int size);
    int GetLabelFileNameBuf(QString* buffer);
    void ShowLabelEditor();
    void HideForAutomation();
    void QuitProgram();
    void SetSysTrayState(bool state);
    // Names match in any letter case and without the blanks around them; with `colonFree` a
    // trailing colon does not count either, on both sides.
    bool SelectLabelPrinter(const QString& name, bool colonFree = false);
    // every variable address object takes the five-digit barcode preference; the label stays
    // as modified as it was
    void ApplyZip9OnlyToAddresses();
    void SaveLastLabelFileSetting();  // "Label File" in the user's Settings key
    const TMarloxPrinterInfo* FindMarloxPrinter(const QString& displayName) const;
    bool PrinterIsHalvex(const QString& displayName) const;  // a twin-roll printer of the maker
    // print jobs, the label-size check and the twin-roll memory (settings.lastPrinted: per
    // printer the label type last printed on the left roll, paperName1, and the right, paperName2)
    bool PrintJobActive = false;
    bool ConfirmLabelForPrinter(bool force, int& roll);
    bool CheckLabelRoll(TLastPrintedRec& record, const QString& labelName, int& roll, bool force);
    int GetRollForLabel();
    bool rollSelectorInUse() const;  // the roll panel shown and its selector enabled
    void SetRollSelection(int index);
    // The selector of a printer of the maker: enabled for a twin-roll one, on the roll this label
    // type was last printed on there (the prompt when none).
    void ShowRollOfPrinter(const QString& displayName);
    // The roll panel for the printers of the view shown: shown when one of them is a twin-roll
    // printer, its selector usable when the first marked one is.
    void UpdateRollPanel(const std::vector<PrinterEntry>& printers);
    // The label editor's printers, the current one marked.
    std::vector<PrinterEntry> labelPrinterEntries() const;
    void BeginPrintJob();
    void FinishPrintJob();
    bool PrintCurrentLabel(int copies, bool showDialog);
    // label objects by name or position
    bool SetObjectText(labelengine::Handle h, const QString& text);
    bool SetObjectField(const QString& name, const QString& text);
    bool SetAddressText(int n, const QString& text);
    bool SetPostNetPosition(int n, const QString& position);
    int CountAddressObjects();
    QString GetObjectNames(bool variableOnly);
    QString GetObjectText(const QString& name);  // plain text (rich text converted)
    // The label add-ins' forms: each answers the bytes needed, terminating NUL included, and fills
    // the caller's buffer only when it holds them all. The object text comes as stored (rich text
    // unconverted).
    int GetObjectNamesBuf(bool variableOnly, char* buffer, intptr_t size);
    int GetObjectTextBuf(const QString& name, char* buffer, intptr_t size);
    bool SetImageFile(const QString& name, const QString& file);
    // What the open dialog and the Save and Save As commands tell (the PexaEvents objects fill
    // them); the automation methods do not.
    std::function<void()> OnLabelFileSaved, OnLabelFileOpened;
    // the in-place editor and the format commands over it
    TRTFEditFrm* RTFEditor();
    void EditorPopup(QMenu* menu);
    bool addressBookShowing() const;
    void RtfEditorOpened();
    void RtfEditorClosed(const EditorCloseInfo& info);
    void RtfSelectionChanged();
    // "Bold", "Italic", "Underline", "Font Name", "Font Size", "Align Left", "Align Center",
    // "Align Right", "Center Block", "Font"
    void FormatCommand(const QString& command);
    // A Format menu command over the in-place editor (a style turns its button over first).
    void FormatMenuCommand(const QString& command);
    QString carriedRichAddress() const { return carriedRichAddress_; }
    QString& carriedRichAddressText() { return carriedRichAddress_; }  // the carried-over address's rich form

    // HandlerView
    void repaintPad() override;
    void setPadCursor(Qt::CursorShape shape) override;
    void setPadCursor(const QCursor& cursor) override;
    void updatePasteButton() override { UpdatePasteButton(); }
    void enableCheckAddress(bool flag) override;
    void removeAddressTarget(const QString& name) override { PasteTargets.removeAll(name); }
    bool hasOpenFile() const override { return !CurrentFile.isEmpty(); }
    void setPadActive(bool active) override { PadActive = active; }
    int choosePasteDestination(const QStringList& names) override;

    void paintPad(QPainter& painter);
    // While a dialog borrows the engine's label the pad shows a picture of itself; true when
    // this call froze it (the caller then unfreezes it).
    bool FreezePad();
    void UnfreezePad();
    bool PadFrozen() const { return padFrozen_; }
    // The pad's scroll box (or what lies in it, a plug-in's view) holds the window's focus.
    bool PadScrollBoxIsActiveControl() const;
    // The ruler and the pad at their least: the window's least height leaves the address book out.
    int labelViewMinimumHeight() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPointer<QLabel> recentHint_;  // while the recent files' list is down
    void FormCreate();
    void FormDestroy();
    void ReadUserSettings();
    void WriteUserSettings();
    void ReadyToLoadAddIn();
    void startUpStage();
    qint64 profilerMark_ = 0;
    bool printersEnumerated_ = false;
    bool startMessagesPending_ = false;  // the first-run prompt, update check and tray start, at the first show
    void buildMenus();
    void buildToolbars();
    void buildCentre();
    void buildLeftArea();
    void buildStatusBar();
    void log(const QString& text);
    // an item its command connects when installed
    QAction* namedAction(QMenu* menu, const QString& caption, const char* name);
    // an item running `commands[feature]`; still to come while none is installed
    QAction* toCome(QMenu* menu, const QString& caption, const QString& feature, const char* name = nullptr);
    QAction* formatCommand(QMenu* menu, const QString& caption, const QString& command, const char* name);
    void setStatusPanel(int index, const QString& text);
    void runFileCommand(std::function<void(TMainFrm&)> FileCommands::*command, const QString& feature);
    void showInToolbar(QWidget* w, bool visible);
    void updateRulerOffsets();

    MainFrmOptions options_;
    DesignerPaths paths_;
    std::unique_ptr<InPlaceEditor> editor_;
    TRTFEditFrm* rtfEditor_ = nullptr;
    QString carriedRichAddress_;
    QPixmap padSnapshot_;
    bool padFrozen_ = false;
    bool editorFroze_ = false;  // the in-place editor's opening froze the pad
    std::unique_ptr<TObjHandler> handler_;
    QPoint lastPress_;
    labelengine::Handle lastHinted_ = labelengine::kNoObject;
    QString currentPrinter_;
    bool settingsRead_ = false;
    bool destroyed_ = false;
    qint64 createdAt_ = 0;
};

}  // namespace labeldesigner
